// The number of a panel: its menu position x_y_z packed as x | y << 8 | z << 16, and the
// five-digit quick codes of the function-key pages. Plain values, any thread.
#pragma once

#include <cstdint>

using PanelId = uint32_t;

constexpr PanelId MakePanelId(unsigned x, unsigned y, unsigned z) {
  return (x & 0xFFu) | ((y & 0xFFu) << 8) | ((z & 0xFFFFu) << 16);
}
constexpr unsigned PanelIdX(PanelId id) { return id & 0xFFu; }
constexpr unsigned PanelIdY(PanelId id) { return (id >> 8) & 0xFFu; }
constexpr unsigned PanelIdZ(PanelId id) { return id >> 16; }

// Valid quick codes: 1, the group 01 to 12, the page 00 to 99.
constexpr int kFirstQuickCode = 10100;
constexpr int kLastQuickCode = 11299;
constexpr bool IsQuickCodeInRange(long long code) { return code >= kFirstQuickCode && code <= kLastQuickCode; }
