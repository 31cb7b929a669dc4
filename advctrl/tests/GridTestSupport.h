// A recorded drawing surface with a class-library DC on it for the cell grid and control tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
