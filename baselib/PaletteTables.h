// The palette's fixed name tables: layout items and indicator lines with their built-in colours,
// the default-layout entry map and the keys of the older indicator colour file. Internal to the
// library; constant data, any thread.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

namespace PaletteTables {

constexpr uint32_t kFirstLayoutItem = 1;
constexpr uint32_t kLastLayoutItem = 199;
constexpr uint32_t kFirstIndicator = 32;  // indicator lines share the layout numbers 32 to 199
constexpr uint32_t kLayoutItemCount = 200;  // indexed by item number; 0 unused
constexpr uint32_t kStyleCount = 6;

struct NamedColor {
  const char* name;
  COLORREF color;
};

// Item 1 to 199 (index item - 1): name and built-in colour of layouts 1 to 3; for 32 to 199 also
// the indicator line's default colour.
extern const NamedColor kLayoutItems[kLastLayoutItem];
// Palette entry whose colour the default layout shows for items 1 to 31 (index item).
extern const int16_t kDefaultLayoutEntry[32];
extern const char* const kStyleNames[kStyleCount];

struct OldIndicatorKey {
  uint32_t index;
  const char* section;
  const char* key;
};
constexpr uint32_t kOldIndicatorKeyCount = 138;
extern const OldIndicatorKey kOldIndicatorKeys[kOldIndicatorKeyCount];

inline const char* LayoutItemName(uint32_t item) {
  return item >= kFirstLayoutItem && item <= kLastLayoutItem ? kLayoutItems[item - 1].name : nullptr;
}

}  // namespace PaletteTables
