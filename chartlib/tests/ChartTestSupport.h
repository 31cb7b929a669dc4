// A recorded drawing surface with a class-library DC on it for the chart tests, and helpers
// that pick recorded lines, fills and texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "CVeskBaseChart.h"
#include "RecordedSurfaceTest.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"

// A time of day packed as the records keep it: hour << 16 | minute << 8 | second.
constexpr LONG Packed(int h, int m, int s = 0) { return (h << 16) | (m << 8) | s; }

// A chart's bitmap margins as left, top, right, bottom.
inline std::array<int, 4> DeflatePixels(CVeskBaseChart& chart) {
  int l, t, r, b;
  chart.GetBmpDeflatePixel(l, t, r, b);
  return {l, t, r, b};
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

class ChartSurfaceTest : public RecordedSurfaceTest {
 protected:
  ChartSurfaceTest() : RecordedSurfaceTest(1200, 600, 0x5ca7) {}

  // The y of every horizontal recorded line, in drawing order.
  std::vector<int> HorizontalLineYs() const {
    std::vector<int> ys;
    for (const auto& l : Recorded().lines)
      if (l.from.y == l.to.y && l.from.x != l.to.x) ys.push_back(l.from.y);
    return ys;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& t : Recorded().texts) out.push_back(t.text);
    return out;
  }
};
