// The four-chart arrangements of the multi-period and multi-stock technical-analysis panels: the
// split of "二圖上下" at half the client (multi-period) or half the band above the shared scroll
// bar (multi-stock), the side-by-side pair, the quadrants split from the full height, and the
// panes per window.
#include <gtest/gtest.h>

#include "TAArrangementLayout.h"
#include "platform/Geometry.h"

namespace {

using TAArrangementWindows = CRect[TAArrangementLayout::kWindowCount];
const CRect kTAArrangementNone(0, 0, 0, 0);

TEST(MultiPeriodTAPanelLayout, ArrangementsAtHeight434) {
  TAArrangementWindows w;
  ASSERT_TRUE(TAArrangementLayout::Place(0, 800, 434, 434, w));
  EXPECT_EQ(w[0], CRect(0, 34, 800, 217));
  EXPECT_EQ(w[1], CRect(0, 217, 800, 434));
  EXPECT_EQ(w[2], kTAArrangementNone);
  EXPECT_EQ(w[3], kTAArrangementNone);

  ASSERT_TRUE(TAArrangementLayout::Place(1, 800, 434, 434, w));
  EXPECT_EQ(w[0], CRect(0, 34, 400, 434));
  EXPECT_EQ(w[1], CRect(400, 34, 800, 434));
  EXPECT_EQ(w[2], kTAArrangementNone);

  ASSERT_TRUE(TAArrangementLayout::Place(2, 800, 434, 434, w));
  EXPECT_EQ(w[0], CRect(0, 34, 400, 234));
  EXPECT_EQ(w[1], CRect(400, 34, 800, 234));
  EXPECT_EQ(w[2], CRect(0, 234, 400, 434));
  EXPECT_EQ(w[3], CRect(400, 234, 800, 434));

  // Another arrangement value leaves the windows where they were.
  EXPECT_FALSE(TAArrangementLayout::Place(3, 800, 434, 434, w));
  EXPECT_FALSE(TAArrangementLayout::Place(-1, 800, 434, 434, w));
  EXPECT_EQ(w[3], CRect(400, 234, 800, 434));
}

TEST(MultiStockTAPanelLayout, ArrangementsAboveTheSharedScrollBar) {
  TAArrangementWindows w;
  ASSERT_TRUE(TAArrangementLayout::Place(0, 800, 434, 414, w));
  EXPECT_EQ(w[0], CRect(0, 34, 800, 207));
  EXPECT_EQ(w[1], CRect(0, 207, 800, 414));
  ASSERT_TRUE(TAArrangementLayout::Place(2, 800, 434, 414, w));
  EXPECT_EQ(w[0], CRect(0, 34, 400, 234));
  EXPECT_EQ(w[2], CRect(0, 234, 400, 414));
  EXPECT_EQ(w[3], CRect(400, 234, 800, 414));
}

TEST(MultiPeriodTAPanelLayout, SideBySideWindowsShowTwoPanes) {
  EXPECT_EQ(TAArrangementLayout::AssignedIndicatorCount(1), 2);
  EXPECT_EQ(TAArrangementLayout::AssignedIndicatorCount(0), 1);
  EXPECT_EQ(TAArrangementLayout::AssignedIndicatorCount(2), 1);
}

}  // namespace
