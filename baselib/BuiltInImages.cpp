#include "BuiltInImages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Image.h"

namespace {

// A 5 x 7 question mark, one row per string.
constexpr const char* kGlyph[7] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};

constexpr uint32_t kFrame = 0xFF404040u, kFill = 0xFFD8D8D8u, kInk = 0xFF2050A0u;

std::vector<uint32_t> DrawTile(int cx, int cy) {
  std::vector<uint32_t> px(size_t(cx) * size_t(cy), kFill);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x)
      if (x == 0 || y == 0 || x == cx - 1 || y == cy - 1) px[size_t(y) * cx + x] = kFrame;
  // The glyph scaled to about two thirds of the tile, centred.
  const int scale = std::max(1, std::min((cx - 2) / 7, (cy - 2) / 10));
  const int left = (cx - 5 * scale) / 2, top = (cy - 7 * scale) / 2;
  for (int gy = 0; gy < 7; ++gy)
    for (int gx = 0; gx < 5; ++gx) {
      if (kGlyph[gy][gx] != '#') continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
          const int x = left + gx * scale + dx, y = top + gy * scale + dy;
          if (x > 0 && y > 0 && x < cx - 1 && y < cy - 1) px[size_t(y) * cx + x] = kInk;
        }
    }
  return px;
}

HBITMAP TileBitmap(int cx, int cy) {
  const std::vector<uint32_t> px = DrawTile(cx, cy);
  return CreateBitmap(cx, cy, 1, 32, px.data());
}

}  // namespace

HBITMAP CreateBuiltInDefaultBitmap() { return TileBitmap(16, 16); }

HICON CreateBuiltInDefaultIcon(int cx, int cy) {
  if (cx <= 0 || cy <= 0) cx = cy = 16;
  HBITMAP color = TileBitmap(cx, cy);
  if (!color) return nullptr;
  ICONINFO info{TRUE, 0, 0, nullptr, color};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(color);
  return icon;
}
