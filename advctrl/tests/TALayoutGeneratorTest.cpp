#include <gtest/gtest.h>

#include "CTALayoutGenerator.h"

namespace {

class ExposedTALayout : public CTALayoutGenerator {
 public:
  CRect Virtual(int layout, int pane) {
    CRect r;
    CalcAreaPosition(r, layout, pane);
    return r;
  }
  BOOL TwoColumns() const { return m_bTwoColumns; }
};

}  // namespace

TEST(TALayout, VirtualSpacePlacementTable) {
  struct Case {
    int layout, pane;
    CRect expected;
  } cases[] = {
      {0, 0, {0, 0, 1024, 768}},
      {3, 0, {0, 0, 1024, 384}},
      {3, 1, {0, 384, 1024, 512}},
      {3, 2, {0, 512, 1024, 640}},
      {3, 3, {0, 640, 1024, 767}},
      {9, 0, {0, 0, 512, 512}},
      {9, 1, {0, 512, 512, 768}},
      {9, 2, {512, 0, 1024, 256}},
      {9, 3, {512, 256, 1024, 512}},
      {9, 4, {512, 512, 1024, 768}},
      {7, 4, {512, 0, 1024, 307}},
      {8, 2, {512, 0, 1024, 512}},
  };
  for (const auto& c : cases) {
    ExposedTALayout g;
    EXPECT_EQ(g.Virtual(c.layout, c.pane), c.expected) << c.layout << "/" << c.pane;
  }
}

TEST(TALayout, ColumnSplitPerLayout) {
  const int panes[14] = {1, 2, 3, 4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 9};
  const int split[14] = {0, 0, 0, 0, 0, 3, 3, 4, 2, 2, 3, 3, 3, 3};
  for (int layout = 0; layout < 14; ++layout) {
    ExposedTALayout g;
    g.Virtual(layout, 0);
    EXPECT_EQ(g.TwoColumns(), split[layout] ? TRUE : FALSE) << layout;
    int firstRight = 0;
    for (int pane = 0; pane < panes[layout]; ++pane)
      if (g.Virtual(layout, pane).left == 512 && !firstRight) firstRight = pane;
    EXPECT_EQ(firstRight, split[layout]) << layout;
    CRect last = g.Virtual(layout, panes[layout] - 1);
    EXPECT_GE(last.bottom, 767) << layout;  // every column fills the height
  }
}

TEST(TALayout, ScaledPanesPullTheLastBottomDown) {
  CTALayoutGenerator g;
  CRect out;
  g.GetDisplayRect(CRect(0, 0, 1000, 518), 3, 3, out);  // pane area 500 high
  EXPECT_EQ(out.bottom, 500);
  EXPECT_EQ(out.top, static_cast<int>(640 / 768.0 * 500));
  EXPECT_EQ(out.right, 1000);
  g.GetDisplayRect(CRect(0, 0, 1000, 518), 0, 0, out);
  EXPECT_EQ(out, CRect(0, 0, 1000, 500));
  g.GetDisplayRect(CRect(0, 0, 1000, 10), 0, 0, out);  // smaller than the date strip: not corrected
  EXPECT_EQ(out.bottom, -8);
}

TEST(TALayout, DateRegionsFollowTheLastLayout) {
  CTALayoutGenerator g;
  CRect out;
  std::deque<CRect> regions{CRect(1, 1, 2, 2)};
  g.GetDisplayRect(CRect(0, 0, 801, 400), 8, 0, out);
  g.GetDateRegion(CRect(0, 0, 801, 400), regions);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0], CRect(0, 382, 400, 400));
  EXPECT_EQ(regions[1], CRect(400, 382, 801, 400));
  g.GetDateRegion(CRect(100, 0, 801, 400), regions);  // the split halves the right edge, not the width
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0], CRect(100, 382, 400, 400));
  EXPECT_EQ(regions[1], CRect(400, 382, 801, 400));
  g.GetDisplayRect(CRect(0, 0, 801, 400), 4, 0, out);
  g.GetDateRegion(CRect(0, 0, 801, 400), regions);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0], CRect(0, 382, 801, 400));
}
