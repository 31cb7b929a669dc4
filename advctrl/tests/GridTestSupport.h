// A recorded drawing surface with a class-library DC on it for the cell grid and control tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "RecordedSurfaceTest.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"

class GridSurfaceTest : public RecordedSurfaceTest {
 protected:
  GridSurfaceTest() : RecordedSurfaceTest(1000, 400, 0x6a1d) {}
  std::vector<RECT> RectsOfColor(COLORREF color) const {
    std::vector<RECT> out;
    for (const auto& r : Recorded().rects)
      if (r.color == color) out.push_back(r.rect);
    return out;
  }
};

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// One palette colour set for the length of a test and put back after it (the palette of a test
// run holds no colours, so colours read by index are all alike).
class ScopedPaletteColour {
 public:
  ScopedPaletteColour(uint32_t index, COLORREF color)
      : m_palette(*CVeskUIObjectSingletonPool::Instance().GetVeskPalette()), m_index(index),
        m_before(m_palette.GetColor(index)) {
    m_palette.SetColor(index, color);
  }
  ~ScopedPaletteColour() { m_palette.SetColor(m_index, m_before); }
  ScopedPaletteColour(const ScopedPaletteColour&) = delete;
  ScopedPaletteColour& operator=(const ScopedPaletteColour&) = delete;

 private:
  CVeskPalette& m_palette;
  uint32_t m_index;
  COLORREF m_before;
};
