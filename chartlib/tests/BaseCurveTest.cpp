// The curve element: styles and tables, tick price curves with their high/low records, figure
// and group curves, XY charts, regions and points, drawn on the recording surface.
#include <gtest/gtest.h>

#include <algorithm>

#include "CVeskBaseCurve.h"
#include "ChartTestSupport.h"

namespace {

const COLORREF kUp = RGB(255, 0, 0), kDown = RGB(0, 255, 0);

class ProbeCurve : public CVeskBaseCurve {
 public:
  ProbeCurve() { SetFontSize(12, 6); }
};

CVeskBaseCurve::STickPrice Tick(LONG time, LONG open, LONG high, LONG low, LONG close) {
  CVeskBaseCurve::STickPrice t;
  t.lTime = time, t.lOpen = open, t.lHigh = high, t.lLow = low, t.lClose = close;
  t.lHighTime = time + 1, t.lLowTime = time + 2;
  return t;
}

struct Seg {
  int x1, y1, x2, y2;
  COLORREF color;
  bool operator==(const Seg&) const = default;
};

std::vector<Seg> Segments(const Platform::Recording& rec) {
  std::vector<Seg> out;
  for (const auto& l : rec.lines) out.push_back({l.from.x, l.from.y, l.to.x, l.to.y, l.color});
  return out;
}

}  // namespace

using BaseCurve = ChartSurfaceTest;

TEST_F(BaseCurve, DefaultsTablesAndMargins) {
  ProbeCurve curve;
  EXPECT_EQ(curve.GetYCells(), 10);
  EXPECT_EQ(curve.GetCurveColors(0).GetValue(), 0xFFFFFF00u);
  EXPECT_EQ(curve.GetCurveColors(10).GetValue(), 0xFFFFFF00u);
  EXPECT_FALSE(curve.SetCurveNumColor(10, Gdiplus::Color(0xFF000001u)));
  EXPECT_TRUE(curve.SetCurveNumColor(9, Gdiplus::Color(0xFF000001u)));
  EXPECT_FALSE(curve.SetROICurveNumWidth(3, 2.0f));
  int l, t, r, b;
  curve.GetBmpDeflate(l, t, r, b);
  EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({48, 12, 18, 24}));
  curve.SetBmpDeflate(2, 1, 2, 1);
  curve.GetBmpDeflate(l, t, r, b);
  EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({12, 12, 12, 12}));
  curve.ReDoBmp();
  EXPECT_TRUE(curve.IsRedrawBase());
  curve.SetRgnPointsValue(std::vector<std::vector<CVeskBaseCurve::XYValue>>(2));
  EXPECT_EQ(curve.GetROIStyleCount(), 3u);
  curve.SetRgnPointsValue(std::vector<std::vector<CVeskBaseCurve::XYValue>>(5));
  EXPECT_EQ(curve.GetROIStyleCount(), 5u);
  EXPECT_TRUE(curve.SetROICurveNumWidth(4, 2.0f));
  curve.SetUpCurveColor(Gdiplus::Color(0xFF123456u));
  EXPECT_EQ(curve.GetUpCurveColor().GetValue(), 0xFF123456u);
}

TEST_F(BaseCurve, PriceScaleSplitsAtTheReference) {
  ProbeCurve curve;
  const CVeskBaseCurve::SDrawRange range{Packed(9, 0), Packed(13, 30), 90, 100, 110, Packed(13, 30)};
  struct Case {
    LONG price;
    int y;
  };
  const Case cases[] = {{110, 0}, {100, 100}, {90, 200}, {105, 50}, {95, 150}};
  for (const Case& c : cases) {
    Reset();
    curve.DrawTickPrice(&dc, CRect(0, 0, 270, 200), range, {Tick(Packed(9, 0), c.price, c.price, c.price, c.price)},
                        CVeskBaseChart::TICK_MINUTE, 0);
    const auto segs = Segments(Recorded());
    ASSERT_FALSE(segs.empty()) << c.price;
    EXPECT_EQ(segs[0].y2, c.y) << c.price;  // from the middle line to the open
  }
}

TEST_F(BaseCurve, FirstTickStrokesAndHighLowRecords) {
  ProbeCurve curve;
  const CVeskBaseCurve::SDrawRange range{Packed(9, 0), Packed(13, 30), 90, 100, 110, Packed(13, 30)};
  curve.DrawTickPrice(&dc, CRect(0, 0, 270, 200), range, {Tick(Packed(9, 0), 101, 105, 99, 103)},
                      CVeskBaseChart::TICK_MINUTE, 1);
  const int x = 1;
  const std::vector<Seg> expected = {{x, 100, x, 90, kUp},  {x, 70, x, 90, kUp},  {x, 70, x, 50, kDown},
                                     {x, 100, x, 70, kUp},  {x, 70, x, 110, kUp}};
  EXPECT_EQ(Segments(Recorded()), expected);
  int hx, hy;
  LONG time, price;
  curve.GetHighLowPointXY(1, hx, hy, time, price);
  EXPECT_EQ(price, 105);
  EXPECT_EQ(hy, 50);
  EXPECT_EQ(time, Packed(9, 0) + 1);
  curve.GetHighLowPointXY(0, hx, hy, time, price);
  EXPECT_EQ(price, 99);
  EXPECT_EQ(time, Packed(9, 0) + 2);
}

TEST_F(BaseCurve, GapsLateTicksAndBackwardTicks) {
  ProbeCurve curve;
  const CVeskBaseCurve::SDrawRange range{Packed(9, 0), Packed(13, 30), 90, 100, 110, Packed(13, 29)};
  const CRect rc(0, 0, 270, 200);
  curve.DrawTickPrice(&dc, rc, range, {Tick(Packed(9, 0), 100, 100, 100, 100), Tick(Packed(9, 3), 100, 100, 100, 100)},
                      CVeskBaseChart::TICK_MINUTE, 0);
  auto segs = Segments(Recorded());
  // a flat line at the previous close up to the minute before the second tick
  EXPECT_NE(std::find(segs.begin(), segs.end(), Seg{1, 100, 3, 100, kUp}), segs.end());
  Reset();
  curve.DrawTickPrice(&dc, rc, range,
                      {Tick(Packed(13, 29), 100, 100, 100, 100), Tick(Packed(13, 35), 104, 104, 104, 104)},
                      CVeskBaseChart::TICK_MINUTE, 0);
  segs = Segments(Recorded());
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs.back().x1, 270);  // drawn at the clamp time's x
  Reset();
  curve.DrawTickPrice(&dc, rc, range, {Tick(Packed(10, 0), 100, 100, 100, 100), Tick(Packed(9, 30), 104, 104, 104, 104)},
                      CVeskBaseChart::TICK_MINUTE, 0);
  for (const auto& s : Segments(Recorded())) EXPECT_NE(s.y2, 60) << "the backward tick is skipped";
}

TEST_F(BaseCurve, OneSidedScaleDrawsTheEmptyHalfOnTheMiddleLine) {
  ProbeCurve curve;
  const CVeskBaseCurve::SDrawRange range{Packed(9, 0), Packed(13, 30), 90, 110, 110, Packed(13, 30)};
  curve.DrawTickPrice(&dc, CRect(0, 0, 270, 200), range, {Tick(Packed(9, 0), 110, 110, 100, 110)},
                      CVeskBaseChart::TICK_MINUTE, 0);
  const auto segs = Segments(Recorded());
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs[0].y2, 100);
  bool low = false;
  for (const auto& s : segs) low = low || s.y2 == 150;  // 100 is half-way down the lower half
  EXPECT_TRUE(low);
}

TEST_F(BaseCurve, SpecialPricesAndSingleColour) {
  VeskDataGroup::CVeskDataMerge::SPriceData in;
  in.Open = 1, in.High = 2, in.Low = static_cast<int32_t>(0x80000002u), in.Close = 3;
  CVeskBaseCurve::SPrice out;
  out.lOpen = 77;
  EXPECT_EQ(CVeskBaseCurve::ConverPriceStruct(in, out), 0);
  EXPECT_EQ(out.lOpen, 77);
  in.Low = 1, in.HighTime = 5;
  EXPECT_EQ(CVeskBaseCurve::ConverPriceStruct(in, out), 1);
  EXPECT_EQ(out.lHighTime, 5);

  ProbeCurve curve;
  const CVeskBaseCurve::SDrawRange range{Packed(9, 0), Packed(13, 30), 90, 100, 110, Packed(13, 30)};
  curve.DrawTickPrice(&dc, CRect(0, 0, 270, 200), range, {Tick(Packed(9, 0), 101, 105, 99, 103)},
                      Gdiplus::Color(0xFF0000FEu), CVeskBaseChart::TICK_MINUTE, 0);
  for (const auto& s : Segments(Recorded())) EXPECT_EQ(s.color, RGB(0, 0, 0xFE));
  EXPECT_EQ(curve.GetUpCurveColor().GetValue(), 0xFFFF0000u);
  EXPECT_EQ(curve.GetDownCurveColor().GetValue(), 0xFF00FF00u);
  Reset();
  curve.DrawTickPriceCombine(&dc, {});
  EXPECT_TRUE(Recorded().Empty());
}

TEST_F(BaseCurve, BaseLayerFullOrFrameOnlyAndWithTimedGridLines) {
  ProbeCurve curve;
  curve.SetXCells(4);
  curve.SetYCells(4);
  curve.SetMidYLinePen(PS_SOLID, 1, RGB(3, 3, 0xF3));
  curve.SetXInfor(std::vector<CString>{"a", "b", "c", "d"});
  const CRect rc(100, 0, 500, 200);
  auto verticalAt = [&](int x) {
    for (const auto& l : Recorded().lines)
      if (l.from.x == x && l.to.x == x && l.from.y != l.to.y) return true;
    return false;
  };
  auto lineIn = [&](COLORREF color) {
    for (const auto& l : Recorded().lines)
      if (l.color == color) return true;
    return false;
  };
  curve.DrawBase(&dc, rc, 0, 0);
  EXPECT_NE(Recorded().FindText("b"), nullptr);  // x labels
  EXPECT_TRUE(verticalAt(150));                  // the x grid, half a cell in
  EXPECT_TRUE(verticalAt(500));                  // the full axis has its right edge
  EXPECT_FALSE(lineIn(RGB(3, 3, 0xF3)));
  Reset();
  curve.DrawBase(&dc, rc, 0, 1);
  EXPECT_EQ(Recorded().FindText("b"), nullptr);
  EXPECT_FALSE(verticalAt(500));      // left and bottom axis only
  EXPECT_TRUE(lineIn(RGB(3, 3, 0xF3)));  // the plain grid with its middle line
  // the x grid on the labels' own times: one unit of 30 minutes is 60 pixels here
  Reset();
  curve.SetXInforNew({"09:00", "09:30", "10:00"});
  curve.DrawBaseNew(&dc, rc, 0, 1800, 5, 0);
  for (int x : {150, 210, 270}) EXPECT_TRUE(verticalAt(x)) << x;
  const auto* label = Recorded().FindText("09:30");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR((label->bounds.left + label->bounds.right) / 2, 210, 2);
}

TEST_F(BaseCurve, FigureCurves) {
  ProbeCurve curve;
  curve.SetDefaultCurveColor(Gdiplus::Color(0xFF0000FEu));
  curve.DrawFigureCurve(&dc, CRect(0, 0, 100, 100), 100, 0, 4, {0, 50, 100}, 0);
  const COLORREF def = RGB(0, 0, 0xFE);
  EXPECT_EQ(Segments(Recorded()), (std::vector<Seg>{{0, 100, 25, 50, def}, {25, 50, 50, 0, def}}));
  EXPECT_DOUBLE_EQ(curve.GetXRatio(), 25.0);
  EXPECT_EQ(curve.GetFirstTickPos(), 0);
  EXPECT_EQ(curve.GetEndTickPos(), 50);
  Reset();
  curve.DrawFigureCurve(&dc, CRect(0, 0, 100, 100), 100, 0, 4, {0, 50, 100}, 1);
  auto segs = Segments(Recorded());
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[0], (Seg{0, 50, 0, 100, def}));
  Reset();
  curve.DrawFigureCurve(&dc, CRect(0, 0, 100, 100), 100, 0, 4, {0, 150, 100}, 0);  // 150 is off the scale
  EXPECT_EQ(Segments(Recorded()), (std::vector<Seg>{{25, -50, 50, 0, def}}));
  Reset();
  curve.DrawFigureCurveEx(&dc, CRect(0, 0, 100, 100), 100, 0, 4, {50, 20, 20, 60}, 0);
  segs = Segments(Recorded());
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[0].color, kDown);
  EXPECT_EQ(segs[1].color, kDown);  // flat keeps the last direction
  EXPECT_EQ(segs[2].color, kUp);
  Reset();
  curve.DrawFigureCurve(&dc, CRect(0, 0, 100, 100), 100, 0, 0, {0, 50}, 0);  // no slots
  EXPECT_TRUE(Recorded().Empty());
}

// A tail drawn alone over a curve without it: the segments from `first` on, and the whole curve's
// pixels, antialiased ends and all.
TEST_F(BaseCurve, FigureCurveTailOverTheRestGivesTheWholeCurve) {
  ProbeCurve curve;
  curve.SetDefaultCurveColor(Gdiplus::Color(0xFF0000FEu));
  curve.SetCurveStyle(Gdiplus::DashStyleSolid, 2.0f);
  const COLORREF def = RGB(0, 0, 0xFE);
  const std::vector<LONG> values{0, 50, 100, 30, 64};
  const struct {
    size_t first;
    std::vector<Seg> drawn;
  } cases[] = {
      {0, {{0, 100, 20, 50, def}, {20, 50, 40, 0, def}, {40, 0, 60, 70, def}, {60, 70, 80, 36, def}}},
      {3, {{40, 0, 60, 70, def}, {60, 70, 80, 36, def}}},
      {4, {{60, 70, 80, 36, def}}},
      {5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    Reset();
    curve.DrawFigureCurveFrom(&dc, CRect(0, 0, 100, 100), 100, 0, 5, values, 0, c.first);
    EXPECT_EQ(Segments(Recorded()), c.drawn);
    EXPECT_EQ(curve.GetEndTickPos(), 80);
  }
  auto pixels = [&](int x0) {
    std::vector<COLORREF> out;
    for (int y = 0; y < 110; ++y)
      for (int x = x0; x < x0 + 110; ++x) out.push_back(GetPixel(hdc, x, y));
    return out;
  };
  const CRect whole(200, 0, 300, 100), parts(400, 0, 500, 100);
  dc.FillSolidRect(CRect(190, 0, 600, 110), RGB(255, 255, 255));
  curve.DrawFigureCurve(&dc, whole, 100, 0, 5, values, 1);
  curve.DrawFigureCurve(&dc, parts, 100, 0, 5, std::vector<LONG>(values.begin(), values.end() - 1), 1);
  curve.DrawFigureCurveFrom(&dc, parts, 100, 0, 5, values, 1, 4);
  EXPECT_EQ(pixels(195), pixels(395));
  EXPECT_NE(GetPixel(hdc, 470, 53), RGB(255, 255, 255)) << "the tail is drawn";
}

// A part of a curve drawn with only some segments recorded: the record holds those with both ends
// in the given rectangle, and the pixels are those of the part drawn with all recorded.
TEST_F(BaseCurve, SegmentsLeftOutOfTheRecordDrawTheSamePixels) {
  ProbeCurve curve;
  curve.SetDefaultCurveColor(Gdiplus::Color(0xFF0000FEu));
  curve.SetCurveStyle(Gdiplus::DashStyleSolid, 2.0f);
  const COLORREF def = RGB(0, 0, 0xFE);
  const std::vector<LONG> values{0, 50, 100, 30, 64};  // points (0,100) (20,50) (40,0) (60,70) (80,36)
  const CRect within(30, 0, 70, 100);
  const struct {
    CRect recorded;
    std::vector<Seg> kept;
  } cases[] = {
      {CRect(0, 0, 100, 101), {{20, 50, 40, 0, def}, {40, 0, 60, 70, def}, {60, 70, 80, 36, def}}},
      {CRect(20, 0, 61, 71), {{20, 50, 40, 0, def}, {40, 0, 60, 70, def}}},
      {CRect(20, 0, 60, 71), {{20, 50, 40, 0, def}}},
      {CRect(21, 0, 60, 71), {}},
  };
  auto pixels = [&](int y0) {
    std::vector<COLORREF> out;
    for (int y = y0; y < y0 + 110; ++y)
      for (int x = 0; x < 110; ++x) out.push_back(GetPixel(hdc, x, y));
    return out;
  };
  dc.FillSolidRect(CRect(0, 0, 600, 600), RGB(255, 255, 255));
  curve.DrawFigureCurveWithin(&dc, CRect(0, 0, 100, 100), 100, 0, 5, values, 0, within);
  const std::vector<COLORREF> all = pixels(0);
  EXPECT_NE(all, pixels(200));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recorded.right);
    dc.FillSolidRect(CRect(0, 190, 600, 320), RGB(255, 255, 255));
    Reset();
    CRect recorded = c.recorded;
    recorded.OffsetRect(0, 200);
    CRect moved = within;
    moved.OffsetRect(0, 200);
    curve.DrawFigureCurveWithin(&dc, CRect(0, 200, 100, 300), 100, 0, 5, values, 0, moved, &recorded);
    std::vector<Seg> kept = c.kept;
    for (Seg& k : kept) k.y1 += 200, k.y2 += 200;
    EXPECT_EQ(Segments(Recorded()), kept);
    EXPECT_EQ(pixels(200), all);
  }
}

TEST_F(BaseCurve, SplitScaleFigureWithAndWithoutLeadIn) {
  ProbeCurve curve;
  CVeskBaseChart::_SDataInfor info;
  info.lMax = 110, info.lRef = 100, info.lMin = 90, info.nCount = 10;
  info.vecLevels = {100, 102, 98};
  curve.DrawDivideFigureCurve(&dc, CRect(0, 0, 100, 200), info, 1);
  auto segs = Segments(Recorded());
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0].x1, 0);
  EXPECT_EQ(segs[0].x2, 0);  // the lead-in rises at the first slot
  EXPECT_EQ(segs[0].y2, 80);
  EXPECT_EQ(segs[1].x2, 10);
  EXPECT_EQ(segs[1].y2, 120);
  Reset();
  curve.DrawDivideFigureCurve(&dc, CRect(0, 0, 100, 200), info, 0);
  segs = Segments(Recorded());
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0].x2, 10);
  EXPECT_EQ(segs[1].x2, 20);
}

TEST_F(BaseCurve, GroupChartLayers) {
  ProbeCurve curve;
  const CRect client(0, 0, 600, 300);
  curve.DrawEasyCurveGroupChart(&dc, client, 100, 0, 10, {{10, 20}}, 0);
  EXPECT_TRUE(Recorded().Empty());
  curve.DrawEasyCurveGroupChart(&dc, CRect(0, 0, 40, 20), 100, 0, 10, {{10, 20}}, 1);
  ASSERT_EQ(Recorded().rects.size(), 1u);
  Reset();
  std::vector<std::vector<LONG>> curves(12, std::vector<LONG>{10, 90});
  curve.DrawEasyCurveGroupChart(&dc, client, 100, 0, 10, curves, 1);
  std::vector<COLORREF> colours;
  for (const auto& l : Recorded().lines)
    if (l.from.x != l.to.x && l.from.y != l.to.y) colours.push_back(l.color);  // the sloped curve segments
  ASSERT_EQ(colours.size(), 12u);
  EXPECT_EQ(colours[10], RGB(255, 255, 0));
  EXPECT_EQ(colours[11], RGB(32, 255, 32));
  EXPECT_FALSE(curve.IsRedrawBase());
}

TEST_F(BaseCurve, GroupChartScaleByDivisorAndLayersKeptUntilUpdated) {
  const CRect client(0, 0, 600, 300);
  auto sloped = [&] {
    size_t n = 0;
    for (const auto& l : Recorded().lines) n += l.from.x != l.to.x && l.from.y != l.to.y;
    return n;
  };
  {
    ProbeCurve whole;  // a whole top: integer labels
    whole.DrawEasyCurveGroupChart(&dc, client, 1000, 0, 10, {{100, 900}}, 100);
    EXPECT_TRUE(Contains(Texts(), "10"));
    EXPECT_FALSE(Contains(Texts(), "10.50"));
  }
  Reset();
  ProbeCurve curve;  // a top between whole units: two decimals
  curve.DrawEasyCurveGroupChart(&dc, client, 1050, 0, 10, {{100, 900}}, 100);
  EXPECT_TRUE(Contains(Texts(), "10.50"));
  EXPECT_EQ(sloped(), 1u);
  Reset();
  const std::vector<std::vector<LONG>> more = {{900, 100}, {100, 900}};
  curve.DrawEasyCurveGroupChart(&dc, client, 1050, 0, 10, more, 100);  // layers current: only composed
  EXPECT_EQ(sloped(), 1u);
  Reset();
  curve.UpdateCurveGroupData(&dc, client, 1050, 0, 10, more, 100);
  curve.DrawEasyCurveGroupChart(&dc, client, 1050, 0, 10, more, 100);
  EXPECT_EQ(sloped(), 2u);
}

TEST_F(BaseCurve, MultiAreaGroupChartSkipsAnAreaWithoutDivisor) {
  ProbeCurve curve;
  CVeskBaseCurve::SGroupCurveEx top{CRect(0, 0, 600, 150), 2, "A", 100, 0, 10, {{10, 90}, {90, 10}}, 1};
  CVeskBaseCurve::SGroupCurveEx bottom{CRect(0, 150, 600, 300), 4, "B", 100, 0, 10, {{10, 90}}, 0};
  curve.DrawEasyCurveGroupChartEx(&dc, CRect(0, 0, 600, 300), {top, bottom});
  EXPECT_FALSE(curve.IsRedrawBase());
  const auto texts = Texts();
  EXPECT_TRUE(Contains(texts, "A"));
  EXPECT_FALSE(Contains(texts, "B"));
  std::vector<COLORREF> colours;
  for (const auto& l : Recorded().lines)
    if (l.from.x != l.to.x && l.from.y != l.to.y) colours.push_back(l.color);
  EXPECT_EQ(colours, (std::vector<COLORREF>{RGB(255, 255, 0), RGB(32, 255, 32)}));
  EXPECT_EQ(curve.GetLineOffSet(), 26);  // half an x cell of the 534-pixel plot: points in mid-cell
  Reset();
  curve.DrawEasyCurveGroupChartEx(&dc, CRect(0, 0, 600, 300), {});
  EXPECT_TRUE(Recorded().Empty());
}

TEST_F(BaseCurve, XYCurveAndOutOfRangePairs) {
  ProbeCurve curve;
  curve.SetDefaultCurveColor(Gdiplus::Color(0xFF0000FEu));
  const COLORREF def = RGB(0, 0, 0xFE);
  curve.DrawXYCurve(&dc, CRect(0, 0, 200, 100), 100, 0, 100, 0, {{0, 100}, {50, 50}, {100, 0}});
  EXPECT_EQ(Segments(Recorded()), (std::vector<Seg>{{0, 0, 100, 50, def}, {100, 50, 200, 100, def}}));
  Reset();
  curve.DrawXYCurve(&dc, CRect(0, 0, 200, 100), 100, 0, 100, 0, {{0, 100}, {50, 150}, {100, 0}});
  EXPECT_EQ(Segments(Recorded()), (std::vector<Seg>{{100, -50, 200, 100, def}}));
  Reset();
  curve.DrawXYCurve(&dc, CRect(0, 0, 200, 100), 100, 0, 100, 0, {});
  curve.DrawXYCurve(&dc, CRect(0, 0, 200, 100), 100, 100, 100, 0, {{0, 0}, {1, 1}});
  EXPECT_TRUE(Recorded().Empty());
}

TEST_F(BaseCurve, RegionsAndPoints) {
  ProbeCurve curve;
  curve.DrawROIRgn(&dc, CRect(0, 0, 200, 100), 100, 0, 100, 0, {{0, 0}, {100, 0}, {50, 100}});
  const COLORREF outside = GetPixel(hdc, 5, 5), inside = GetPixel(hdc, 100, 60), edge = GetPixel(hdc, 50, 50);
  EXPECT_NE(inside, outside);  // filled with the half-transparent brush: the background shows through
  EXPECT_GT(GetGValue(inside), 60);
  EXPECT_GT(GetRValue(edge), 150);  // outlined with the opaque ROI pen
  EXPECT_LT(GetGValue(edge), 60);
  Reset();
  curve.SetEasyPoints({{50.0f, 50.0f, Gdiplus::Color(0xFF0000FEu), 6.0f}});
  curve.DrawEasyPoints(&dc, CRect(300, 0, 500, 100), 100, 0, 100, 0);
  EXPECT_EQ(GetPixel(hdc, 400, 50), RGB(0, 0, 0xFE));
  EXPECT_NE(GetPixel(hdc, 404, 50), RGB(0, 0, 0xFE));
}

TEST_F(BaseCurve, PointsSitInThePlotAreaAndSpecialPointsCanBeHidden) {
  ProbeCurve curve;
  dc.FillSolidRect(CRect(0, 0, 600, 300), RGB(0, 0, 0));
  // plot (48, 12, 582, 276): the pair (50, 50) at (315, 144), dots 8 pixels across in the point brush
  curve.DrawPoints(&dc, CRect(0, 0, 600, 300), 100, 0, 100, 0, {{50, 50}});
  EXPECT_EQ(GetPixel(hdc, 315, 144), RGB(255, 255, 255));
  EXPECT_NE(GetPixel(hdc, 321, 144), RGB(255, 255, 255));
  // an easy point leaves its colour in the point brush
  Reset();
  curve.SetEasyPoints({{40.0f, 45.0f, Gdiplus::Color(0xFF0000FEu), 6.0f}});
  curve.DrawEasyPoints(&dc, CRect(48, 12, 582, 276), 100, 0, 100, 0);
  const int ex = 48 + static_cast<int>(40 * 5.34), ey = 276 - static_cast<int>(45 * 2.64);
  EXPECT_EQ(GetPixel(hdc, ex, ey), RGB(0, 0, 0xFE));
  curve.DrawPoints(&dc, CRect(0, 0, 600, 300), 100, 0, 100, 0, {{80, 20}});
  EXPECT_EQ(GetPixel(hdc, 48 + static_cast<int>(80 * 5.34), 276 - static_cast<int>(20 * 2.64)), RGB(0, 0, 0xFE));
  // the whole chart draws the easy points only while they are shown; its x grid insets the
  // plot by half a cell (26 pixels)
  const int cx = 48 + 26 + static_cast<int>(40 * 4.82);
  Reset();
  curve.DrawEasyXYChart(&dc, CRect(0, 0, 600, 300), 100, 0, 5, 100, 0, 5, {});
  EXPECT_EQ(GetPixel(hdc, cx, ey), RGB(0, 0, 0xFE));
  Reset();
  curve.SetShowSpecialPoints(0);
  curve.DrawEasyXYChart(&dc, CRect(0, 0, 600, 300), 100, 0, 5, 100, 0, 5, {});
  EXPECT_NE(GetPixel(hdc, cx, ey), RGB(0, 0, 0xFE));
}

TEST_F(BaseCurve, SplitScaleCurveByDirection) {
  ProbeCurve curve;
  CVeskBaseChart::_SDataInfor info;
  info.lMax = 110, info.lRef = 100, info.lMin = 90, info.nCount = 10;
  info.vecLevels = {100, 104, 104, 96, 120, 90};
  curve.DrawDivideFigureUpDownCurve(&dc, CRect(0, 0, 100, 200), info, 0);
  std::vector<COLORREF> colours;
  for (const auto& seg : Segments(Recorded())) colours.push_back(seg.color);
  // up, level (keeps up), down, off the scale (not drawn, but rising), then down from it
  EXPECT_EQ(colours, (std::vector<COLORREF>{kUp, kUp, kDown, kDown}));
}

TEST_F(BaseCurve, EasyXYChartHonoursItsSwitches) {
  ProbeCurve curve;
  curve.SetRgnPointsValue({{{0, 0}, {100, 0}, {50, 100}}});
  curve.SetShowROI(0);
  curve.DrawEasyXYChart(&dc, CRect(0, 0, 600, 300), 100, 0, 5, 100, 0, 5, {{{0, 0}, {100, 100}}});
  const COLORREF without = GetPixel(hdc, 315, 231);  // inside the region, off the grid and the curve
  Reset();
  curve.SetShowROI(1);
  curve.DrawEasyXYChart(&dc, CRect(0, 0, 600, 300), 100, 0, 5, 100, 0, 5, {{{0, 0}, {100, 100}}});
  EXPECT_NE(GetPixel(hdc, 315, 231), without);
  EXPECT_NE(Recorded().FindText("100"), nullptr);
}
