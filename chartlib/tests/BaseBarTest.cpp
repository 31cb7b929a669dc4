// The bar element: bar positions, volume, up/down and fit-scale bars, tick lines and the layered
// multi-bar chart, drawn on the recording surface.
#include <gtest/gtest.h>

#include <algorithm>

#include "CVeskBaseBar.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ChartTestSupport.h"

namespace {


class ProbeBar : public CVeskBaseBar {
 public:
  ProbeBar() { SetFontSize(14, 7); }
  using CVeskBaseBar::m_vecBarPos;
  // The width and height of a layer's bitmap; 0 x 0 while it has none.
  static std::pair<LONG, LONG> SizeOf(const CBitmap& bmp) {
    BITMAP info{};
    if (!bmp.m_hObject || !bmp.GetBitmap(&info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
  }
  std::pair<LONG, LONG> BaseSize() const { return SizeOf(m_bmpBase); }
  std::pair<LONG, LONG> BarSize() const { return SizeOf(m_bmpBar); }
};

// Outer, inner and not-confirmed bars in red, green and blue one shade off full.
void SetStateColours(ProbeBar& bar) {
  bar.SetOuterBarColor(Gdiplus::Color(0xFFFE0000u));
  bar.SetInnerBarColor(Gdiplus::Color(0xFF00FE00u));
  bar.SetNonConfirmBarColor(Gdiplus::Color(0xFF0000FEu));
}

std::vector<RECT> RectsOf(const Platform::Recording& rec, COLORREF color) {
  std::vector<RECT> out;
  for (const auto& r : rec.rects)
    if (r.color == color) out.push_back(r.rect);
  return out;
}

CVeskPalette& Palette() { return *CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

using BaseBar = ChartSurfaceTest;

TEST_F(BaseBar, SettersClampAndAppend) {
  ProbeBar bar;
  bar.SetMultiBarSize(5);
  EXPECT_EQ(bar.GetMultiBarSize(), 3u);
  bar.SetMultiBarSize(0);
  EXPECT_EQ(bar.GetMultiBarSize(), 0u);
  ASSERT_EQ(bar.GetBarBrushes().size(), 5u);
  Gdiplus::SolidBrush mine(Gdiplus::Color(0xFF010203u));
  bar.SetBarColors(7, &mine);
  ASSERT_EQ(bar.GetBarBrushes().size(), 6u);
  EXPECT_EQ(bar.GetBarBrushes()[5], &mine);
  bar.SetBarColors(1, &mine);
  EXPECT_EQ(bar.GetBarBrushes()[1], &mine);
  EXPECT_EQ(bar.GetYCells(), 5);
  EXPECT_EQ(DeflatePixels(bar), (std::array<int, 4>{42, 14, 42, 28}));
}

TEST_F(BaseBar, BarPositionsAndTheirCache) {
  ProbeBar bar;
  const CRect rc(0, 0, 100, 100);
  bar.DrawBarChart(&dc, rc, 100, 0, 50, std::vector<LONG>(50, 10));
  EXPECT_EQ(bar.m_vecBarPos[3], std::make_pair(6, 8));  // step 2: no gap
  bar.DrawBarChart(&dc, rc, 100, 0, 20, std::vector<LONG>(20, 10));
  EXPECT_EQ(bar.m_vecBarPos[3], std::make_pair(15, 19));  // step 5: one-pixel gap
  bar.DrawBarChart(&dc, rc, 100, 0, 20, std::vector<LONG>(30, 10));
  bar.DrawBarChart(&dc, rc, 100, 0, 20, std::vector<LONG>(10, 10));
  EXPECT_EQ(bar.m_vecBarPos.size(), 30u);
  bar.DrawBarChart(&dc, rc, 100, 0, 20, std::vector<LONG>(40, 10));
  EXPECT_EQ(bar.m_vecBarPos.size(), 40u);
  Reset();
  bar.DrawBarChart(&dc, CRect(0, 0, 300, 100), 100, 100, 20, std::vector<LONG>(5, 10));
  EXPECT_TRUE(Recorded().Empty());
  EXPECT_EQ(bar.m_vecBarPos.size(), 40u);  // a flat range leaves the cache alone
}

TEST_F(BaseBar, NegativeValueDrawsItsMagnitude) {
  ProbeBar bar;
  bar.DrawBarChart(&dc, CRect(0, 0, 100, 100), 100, 0, 10, {40, -40});
  const auto rec = Recorded();
  ASSERT_EQ(rec.rects.size(), 2u);
  EXPECT_EQ(rec.rects[0].rect.top, 60);
  EXPECT_EQ(rec.rects[1].rect.top, 60);
}

TEST_F(BaseBar, UpDownBarsFromTheMiddleLine) {
  ProbeBar bar;
  const COLORREF up = RGB(250, 0, 0), down = RGB(0, 250, 0), zero = Palette().GetColor(298);
  bar.SetUpDownBarColor(up, down);
  CVeskBaseChart::_SDataInfor info;
  info.lMax = 50, info.lMin = -50, info.nCount = 10;
  info.vecLevels = {30, 0, 1, -1, -20};
  bar.DrawBarChartUpDown(&dc, CRect(0, 0, 200, 100), info);
  const auto rec = Recorded();
  struct Case {
    int index;
    int top, bottom;
    COLORREF color;
  };
  const Case cases[] = {{0, 20, 50, up}, {1, 50, 51, zero}, {2, 49, 50, up}, {3, 50, 51, down}, {4, 50, 70, down}};
  ASSERT_EQ(rec.rects.size(), 5u);
  for (const Case& c : cases) {
    const auto& r = rec.rects[c.index];
    EXPECT_EQ(r.rect.top, c.top) << c.index;
    EXPECT_EQ(r.rect.bottom, c.bottom) << c.index;
    EXPECT_EQ(r.color, c.color) << c.index;
    EXPECT_EQ(r.rect.left, 20 * c.index + 2);  // two-pixel gap left, one right
    EXPECT_EQ(r.rect.right, 20 * c.index + 18);
  }
}

TEST_F(BaseBar, FitScaleBarsShareTheHeightByBreakInterval) {
  ProbeBar bar;
  bar.DrawBarChartByRatio(&dc, CRect(0, 0, 100, 100), 1200, 0, 5, 10, {10, 300, 1000}, RGB(1, 2, 3));
  const auto rects = RectsOf(Recorded(), RGB(1, 2, 3));
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(100 - rects[0].top, 13);
  EXPECT_EQ(100 - rects[1].top, 70);
  EXPECT_EQ(100 - rects[2].top, 90);
  Reset();
  EXPECT_EQ(bar.DrawBarCharByRatiotWithState(&dc, CRect(0, 0, 100, 100), 2000000, 5, 10, {{10, 1}}), 0);
  bar.DrawBarChartByRatio(&dc, CRect(0, 0, 100, 100), 2000000, 0, 5, 10, {10}, RGB(1, 2, 3));
  bar.DrawBarChartByRatio(&dc, CRect(0, 0, 100, 100), 1200, 0, 0, 10, {10}, RGB(1, 2, 3));  // no segments
  bar.DrawBarChartByRatio(&dc, CRect(0, 0, 100, 100), 1200, 0, 5, 10, {9000}, RGB(1, 2, 3));  // past the scale
  EXPECT_TRUE(Recorded().rects.empty());
}

TEST_F(BaseBar, StateBarsTakeTheSideColours) {
  ProbeBar bar;
  bar.DrawBarChartWithState(&dc, CRect(0, 0, 100, 100), 100, 0, 10, {{50, 1}, {50, 0}, {50, 2}});
  const auto rec = Recorded();
  ASSERT_EQ(rec.rects.size(), 3u);
  EXPECT_EQ(rec.rects[0].color, Palette().GetColor(18));
  EXPECT_EQ(rec.rects[1].color, Palette().GetColor(16));
  EXPECT_EQ(rec.rects[2].color, Palette().GetColor(16));
  // the solid fills change the DC's background colour: each GDI drawer leaves the chart's own
  bar.SetBkColor(RGB(1, 2, 3));
  bar.DrawBarChartWithState(&dc, CRect(0, 0, 100, 100), 100, 0, 10, {{50, 1}});
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
  dc.SetBkColor(0);
  CVeskBaseChart::_SDataInfor info;
  info.lMax = 50, info.lMin = -50, info.nCount = 10, info.vecLevels = {30};
  bar.DrawBarChartUpDown(&dc, CRect(0, 0, 100, 100), info);
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
  dc.SetBkColor(0);
  bar.DrawBarChartByRatio(&dc, CRect(0, 0, 100, 100), 1200, 0, 5, 10, {10}, RGB(7, 7, 7));
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
}

TEST_F(BaseBar, GroupsOfBarsSideBySide) {
  ProbeBar bar;
  std::vector<CVeskBaseBar::BarGroupData> groups(10);
  for (auto& g : groups) g.lValue[0] = 50, g.lValue[1] = 80;
  bar.DrawMultiBar(&dc, CRect(0, 0, 330, 100), 100, 0, 10, groups);
  const auto rec = Recorded();
  ASSERT_EQ(rec.rects.size(), 20u);
  EXPECT_EQ(rec.rects[0].rect.left, 5);
  EXPECT_EQ(rec.rects[0].rect.right, 16);
  EXPECT_EQ(rec.rects[1].rect.left, 16);
  EXPECT_EQ(rec.rects[1].rect.right, 27);
  EXPECT_EQ(rec.rects[2].rect.left, 38);
  EXPECT_EQ(rec.rects[3].rect.right, 60);
  EXPECT_EQ(rec.rects[0].rect.top, 50);
  Reset();
  groups[0].lValue[0] = 0, groups[0].lValue[1] = -5;
  bar.DrawMultiBar(&dc, CRect(0, 0, 330, 100), 100, 0, 10, {groups[0]});
  const auto stubs = Recorded();
  ASSERT_EQ(stubs.rects.size(), 2u);
  EXPECT_EQ(stubs.rects[0].rect.top, 99);  // zero: one-pixel stub
  EXPECT_EQ(stubs.rects[1].rect.top, 98);  // negative: two-pixel stub
  Reset();
  bar.DrawMultiBar(&dc, CRect(0, 0, 330, 100), 100, 0, 0, groups);
  EXPECT_TRUE(Recorded().Empty());
}

TEST_F(BaseBar, GroupsOfThreeOwnFourSlotsEach) {
  ProbeBar bar;
  Gdiplus::SolidBrush b0(Gdiplus::Color(0xFF0000FEu)), b1(Gdiplus::Color(0xFF00FE00u)), b2(Gdiplus::Color(0xFFFE0000u));
  bar.SetBarColors(0, &b0);
  bar.SetBarColors(1, &b1);
  bar.SetBarColors(2, &b2);
  bar.SetMultiBarSize(3);
  std::vector<CVeskBaseBar::BarGroupData> groups(10);
  for (auto& g : groups) g.lValue[0] = 50, g.lValue[1] = 60, g.lValue[2] = 70;
  bar.DrawMultiBar(&dc, CRect(0, 0, 400, 100), 100, 0, 10, groups);  // slots of 10
  const auto rec = Recorded();
  ASSERT_EQ(rec.rects.size(), 30u);
  struct Case {
    size_t index;
    int left, right, top;
    COLORREF color;
  };
  const Case cases[] = {{0, 5, 15, 50, RGB(0, 0, 0xFE)},  {1, 15, 25, 40, RGB(0, 0xFE, 0)},
                        {2, 25, 35, 30, RGB(0xFE, 0, 0)}, {3, 45, 55, 50, RGB(0, 0, 0xFE)}};
  for (const Case& c : cases) {
    EXPECT_EQ(rec.rects[c.index].rect.left, c.left) << c.index;
    EXPECT_EQ(rec.rects[c.index].rect.right, c.right) << c.index;
    EXPECT_EQ(rec.rects[c.index].rect.top, c.top) << c.index;
    EXPECT_EQ(rec.rects[c.index].color, c.color) << c.index;
  }
}

TEST_F(BaseBar, LayeredUpDownChartWritesItsSymmetricScaleWithTheBars) {
  ProbeBar bar;
  const COLORREF up = RGB(250, 0, 1), down = RGB(1, 250, 0);
  bar.SetUpDownBarColor(up, down);
  const CRect client(0, 0, 500, 300);
  CVeskBaseChart::_SDataInfor info;
  info.lMax = 250, info.lMin = -250, info.nCount = 5, info.nDivisor = 100;
  info.vecLevels = {100, -50};
  bar.DrawEasyUpDownBarChart(&dc, client, info);
  EXPECT_FALSE(bar.IsRedrawBase());
  auto texts = Texts();
  for (const char* t : {"+2.50", "-2.50", "0.00", "+1.50", "-1.50"}) EXPECT_TRUE(Contains(texts, t)) << t;
  const auto firstUp = RectsOf(Recorded(), up);
  ASSERT_EQ(firstUp.size(), 1u);
  EXPECT_EQ(RectsOf(Recorded(), down).size(), 1u);
  // a current base: the paint shows the bar layer as it stands
  Reset();
  CVeskBaseChart::_SDataInfor later = info;
  later.lMax = 500, later.lMin = -500, later.vecLevels = {200, 200};
  bar.DrawEasyUpDownBarChart(&dc, client, later);
  EXPECT_EQ(RectsOf(Recorded(), up).size(), 1u);
  EXPECT_TRUE(Contains(Texts(), "+2.50"));
  // an update redraws the bars and the scale that follows them
  Reset();
  bar.UpdateUpDownBarChart(&dc, client, later);
  bar.DrawEasyUpDownBarChart(&dc, client, later);
  EXPECT_EQ(RectsOf(Recorded(), up).size(), 2u);
  texts = Texts();
  EXPECT_TRUE(Contains(texts, "+5.00"));
  EXPECT_FALSE(Contains(texts, "+2.50"));
}

TEST_F(BaseBar, LayeredMultiBarPaintKeepsTheBarLayerUntilUpdated) {
  ProbeBar bar;
  const CRect client(0, 0, 500, 300);
  Gdiplus::SolidBrush first(Gdiplus::Color(0xFF0000FEu)), second(Gdiplus::Color(0xFF00FE00u));
  bar.SetBarColors(0, &first);
  bar.SetBarColors(1, &second);
  std::vector<CVeskBaseBar::BarGroupData> a(4), b(4);
  for (auto& g : a) g.lValue[0] = 50, g.lValue[1] = 50;
  for (auto& g : b) g.lValue[0] = 90, g.lValue[1] = 90;
  bar.DrawEasyMultiBarChart(&dc, client, 100, 0, 4, a, 1);
  EXPECT_FALSE(bar.IsRedrawBase());
  const auto firstPaint = RectsOf(Recorded(), RGB(0, 0, 0xFE));
  ASSERT_EQ(firstPaint.size(), 4u);
  Reset();
  bar.DrawEasyMultiBarChart(&dc, client, 100, 0, 4, b, 1);  // base current: b is not drawn
  const auto secondPaint = RectsOf(Recorded(), RGB(0, 0, 0xFE));
  ASSERT_EQ(secondPaint.size(), 4u);
  EXPECT_EQ(secondPaint[0].top, firstPaint[0].top);
  Reset();
  bar.UpdateMultiBarData(&dc, client, 100, 0, 4, b);
  bar.DrawEasyMultiBarChart(&dc, client, 100, 0, 4, b, 1);
  const auto updated = RectsOf(Recorded(), RGB(0, 0, 0xFE));
  ASSERT_EQ(updated.size(), 4u);
  EXPECT_LT(updated[0].top, firstPaint[0].top);
  // appended groups come out in their own brushes and leave the ordinary ones as they were
  Gdiplus::SolidBrush extra(Gdiplus::Color(0xFFFE00FEu));
  bar.SetAppenedBarColor(&extra, &extra, &extra);
  bar.SetAppenedBarData(a);
  bar.ShowAppendedBmp(1);
  bar.OnChangeSize();
  Reset();
  bar.DrawEasyMultiBarChart(&dc, client, 100, 0, 4, b, 1);
  EXPECT_EQ(RectsOf(Recorded(), RGB(0xFE, 0, 0xFE)).size(), 8u);
  EXPECT_EQ(bar.GetBarBrushes()[0], &first);
  EXPECT_EQ(bar.GetBarBrushes()[1], &second);
  // a chart smaller than its margins only clears
  Reset();
  bar.DrawEasyMultiBarChart(&dc, CRect(0, 0, 50, 30), 100, 0, 4, b, 1);
  const auto rec = Recorded();
  ASSERT_EQ(rec.rects.size(), 1u);
  EXPECT_EQ(rec.rects[0].color, Palette().GetLayoutColor(4));
}

TEST_F(BaseBar, AfterASizeChangeTheLayersComeBackInTheNewSize) {
  ProbeBar bar;
  std::vector<CVeskBaseBar::BarGroupData> groups(4);
  for (auto& g : groups) g.lValue[0] = 50, g.lValue[1] = 50;
  bar.DrawEasyMultiBarChart(&dc, CRect(0, 0, 500, 300), 100, 0, 4, groups, 1);
  EXPECT_EQ(bar.BaseSize(), std::make_pair(500, 300));
  EXPECT_EQ(bar.BarSize(), std::make_pair(500, 300));
  bar.OnChangeSize();
  EXPECT_TRUE(bar.IsRedrawBase());
  EXPECT_EQ(bar.BaseSize(), std::make_pair(0, 0));  // dropped until the next paint
  bar.DrawEasyMultiBarChart(&dc, CRect(0, 0, 700, 400), 100, 0, 4, groups, 1);
  EXPECT_EQ(bar.BaseSize(), std::make_pair(700, 400));
  EXPECT_EQ(bar.BarSize(), std::make_pair(700, 400));
  EXPECT_FALSE(bar.IsRedrawBase());
}

TEST_F(BaseBar, TickLinesByState) {
  ProbeBar bar;
  SetStateColours(bar);
  CVeskBaseBar::SDrawRange range{Packed(9, 0), Packed(13, 30), 0, 100, Packed(13, 30)};
  std::vector<CVeskBaseBar::STickVolume> ticks(3);
  for (int i = 0; i < 3; ++i) ticks[i].lTime = Packed(9, i), ticks[i].llVolume = 50, ticks[i].nState = i;
  const CRect rc(0, 0, 270, 100);
  bar.DrawTickVolumeWithState(&dc, rc, range, ticks, CVeskBaseChart::TICK_MINUTE);
  auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 3u);
  EXPECT_EQ(rec.lines[0].color, RGB(0xFE, 0, 0));
  EXPECT_EQ(rec.lines[1].color, RGB(0, 0xFE, 0));
  EXPECT_EQ(rec.lines[2].color, RGB(0, 0, 0xFE));
  EXPECT_EQ(rec.lines[0].from.x, 1);
  EXPECT_EQ(rec.lines[0].to.y, 50);
  Reset();
  EXPECT_EQ(bar.DrawTickVolumeByRatioWithState(&dc, rc, 1200, range, ticks, CVeskBaseChart::TICK_MINUTE), 1);
  rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 3u);
  EXPECT_EQ(rec.lines[2].color, RGB(0, 0xFE, 0));  // undetermined drawn as inner here
  Reset();
  EXPECT_EQ(bar.DrawTickVolumeByRatio(&dc, rc, 2000000, range, ticks, CVeskBaseChart::TICK_MINUTE), 0);
  range.lEndTime = range.lStartTime;
  bar.DrawTickVolume(&dc, rc, range, ticks, CVeskBaseChart::TICK_MINUTE);
  bar.DrawTickInnerOuterChart(&dc, rc, range, ticks, 0);
  EXPECT_TRUE(Recorded().Empty());
}

TEST_F(BaseBar, FitScaleTickLinesShareTheHeightByBreakInterval) {
  ProbeBar bar;
  CVeskBaseBar::SDrawRange range{Packed(9, 0), Packed(13, 30), 0, 100, Packed(13, 30)};
  std::vector<CVeskBaseBar::STickVolume> ticks(3);
  const int64_t volumes[] = {10, 300, 1000};  // on the scale of 1200: 15, 50, 100, 500, 1500, ...
  for (int i = 0; i < 3; ++i) ticks[i].lTime = Packed(9, i), ticks[i].llVolume = volumes[i];
  ASSERT_EQ(bar.GetDrawTickVolumeByRatioIsCorrect(1200, range, ticks), 1);
  ASSERT_EQ(bar.DrawTickVolumeByRatio(&dc, CRect(0, 0, 270, 100), 1200, range, ticks, CVeskBaseChart::TICK_MINUTE), 1);
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 3u);
  const int heights[] = {13, 70, 90};  // segments of 20 pixels, one per break interval
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rec.lines[i].from.y, 100) << i;
    EXPECT_EQ(rec.lines[i].to.y, 100 - heights[i]) << i;
  }
  EXPECT_EQ(bar.GetDrawTickVolumeByRatioIsCorrect(2000000, range, ticks), 0);
  EXPECT_EQ(bar.GetDrawTickVolumeByRatioIsCorrect(1200, range, {}), 0);
}

TEST_F(BaseBar, LateTickIsClampedWithoutAMinuteOffset) {
  ProbeBar bar;
  CVeskBaseBar::SDrawRange range{Packed(9, 0), Packed(13, 30), 0, 100, Packed(13, 29)};
  std::vector<CVeskBaseBar::STickVolume> ticks(1);
  ticks[0].lTime = Packed(13, 31);
  ticks[0].llVolume = 10;
  const CRect rc(0, 0, 270, 100);
  bar.DrawTickVolume(&dc, rc, range, ticks, CVeskBaseChart::TICK_MINUTE);
  ASSERT_EQ(Recorded().lines.size(), 1u);
  EXPECT_EQ(Recorded().lines[0].from.x, 270);  // the slot of 13:29
}

TEST_F(BaseBar, InnerOuterOverlapInTheThirdColour) {
  ProbeBar bar;
  SetStateColours(bar);
  CVeskBaseBar::SDrawRange range{Packed(9, 0), Packed(13, 30), 0, 400, Packed(13, 30)};
  std::vector<CVeskBaseBar::STickVolume> ticks(1);
  ticks[0].lTime = Packed(9, 0);
  ticks[0].llInnerVolume = 300;
  ticks[0].llOuterVolume = 100;
  bar.DrawTickInnerOuterChart(&dc, CRect(0, 0, 270, 100), range, ticks, 0);
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 3u);
  EXPECT_EQ(rec.lines[0].to.y, 25);  // inner up to 300
  EXPECT_EQ(rec.lines[2].color, RGB(0, 0, 0xFE));
  EXPECT_EQ(rec.lines[2].to.y, 75);  // overlap up to 100
}

TEST_F(BaseBar, SignedTickLinesWithTheMiddleLineLast) {
  ProbeBar bar;
  CVeskBaseBar::SDrawRange range{Packed(9, 0), Packed(13, 30), -200, 100, Packed(13, 30)};
  std::vector<CVeskBaseBar::STickVolume> ticks(2);
  ticks[0].lTime = Packed(9, 0), ticks[0].llUpDownValue = 100;
  ticks[1].lTime = Packed(9, 1), ticks[1].llUpDownValue = 0;
  bar.DrawTickInnerOuterUpDownChart(&dc, CRect(0, 0, 270, 400), range, ticks, 0, 3, 6);
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 2u);  // the up line and the middle line; zero draws none
  EXPECT_EQ(rec.lines[0].to.y, 100);  // 100 on a scale of 400 (twice 200) in 400 px
  EXPECT_EQ(rec.lines[1].from.y, 200);
  EXPECT_EQ(rec.lines[1].from.x, 0);
}

TEST_F(BaseBar, PolylineStartingAtTheFirstTickBeginsThere) {
  ProbeBar bar;
  CVeskBaseBar::SDrawRange range{Packed(9, 0), Packed(13, 30), -100, 100, Packed(13, 30)};
  std::vector<CVeskBaseBar::STickVolume> ticks(2);
  ticks[0].lTime = Packed(9, 0), ticks[0].llFirstLineValue = 50;
  ticks[1].lTime = Packed(9, 1), ticks[1].llFirstLineValue = -50;
  bar.SetUpBarColor(Gdiplus::Color(0xFF000001u));
  bar.DrawTickInnerOuterUpDownChart(&dc, CRect(0, 0, 270, 200), range, ticks, 0, 0, 9);
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 2u);  // one polyline segment and the middle line
  EXPECT_EQ(rec.lines[0].from.x, 1);
  EXPECT_EQ(rec.lines[0].from.y, 50);
  EXPECT_EQ(rec.lines[0].to.x, 2);
  EXPECT_EQ(rec.lines[0].to.y, 150);
}
