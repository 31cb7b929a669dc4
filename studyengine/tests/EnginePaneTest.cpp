// The pane base: display modes, reset, layout, paging, zoom, the query line and the value scale.
#include <tuple>

#include "EngineTestSupport.h"

namespace {

class EnginePaneTest : public EngineTest {
 protected:
  // A plain pane of type 103 in the full window, 600 x 200 at (0, 0).
  void Make(OrderType::ETAMode mode = OrderType::ETA_MODE_MAIN, CRect rect = CRect(0, 0, 600, 200)) {
    SetUpPane(pane, IT_KD, rect, mode);
  }
  PlainPricePane pane;
};

TEST_F(EnginePaneTest, ModesSetTheColumnsAndOffsets) {
  const struct {
    OrderType::ETAMode mode;
    int enableLeft;
    ELeftKBarDOHLShowType layout;
    int leftWidth, topOffset, reserved;
  } cases[] = {
      {OrderType::ETA_MODE_MAIN, 1, LKS_NARROW, 150, 2, 5}, {OrderType::ETA_MODE_MAIN, 1, LKS_WIDE, 250, 2, 5},
      {OrderType::ETA_MODE_MAIN, 0, LKS_WIDE, 0, 2, 5},     {OrderType::ETA_MODE_SIMPLE_KLINE, 1, LKS_NARROW, 2, 30, 2},
      {OrderType::ETA_MODE_PERIODS, 1, LKS_NARROW, 2, 45, 2}, {OrderType::ETA_MODE_STOCKS, 1, LKS_NARROW, 2, 52, 2},
  };
  for (const auto& c : cases) {
    PlainPricePane p;
    p.SetTAMode(c.mode);
    p.SetIndicatorDOHLShowType(c.layout);
    p.SetEnableAppearLeftKBarInfo(c.enableLeft);
    EXPECT_EQ(p.GetLeftOffsetWidth(), c.leftWidth) << c.mode << "," << c.enableLeft << "," << c.layout;
    EXPECT_EQ(p.GetTopOFFSET(), c.topOffset) << c.mode;
    EXPECT_EQ(p.GetReservedTickNum(), c.reserved) << c.mode;
    EXPECT_EQ(p.GetRightAxisWidth(), 68);
  }
}

TEST_F(EnginePaneTest, ResetChoosesThePageSize) {
  const struct {
    OrderType::ETAMode mode;
    int user, perPage;
    int pitchSlots;  // bars the data width is divided by
  } cases[] = {{OrderType::ETA_MODE_MAIN, 0, 100, 105}, {OrderType::ETA_MODE_SIMPLE_KLINE, 0, 30, 32},
               {OrderType::ETA_MODE_MAIN, 3, 3, 10},    {OrderType::ETA_MODE_MAIN, 60, 60, 65}};
  for (const auto& c : cases) {
    PlainPricePane p;
    SetUpPane(p, IT_KD, CRect(0, 0, 600, 200), c.mode);
    p.SetUserWishPerPageNum(c.user);
    p.ResetParameter();
    EXPECT_EQ(p.GetPerPageNum(), c.perPage) << c.user;
    EXPECT_EQ(p.GetQueryLinePos(), c.perPage - 1);
    EXPECT_DOUBLE_EQ(p.GetTickIntervalPixels(), static_cast<double>(p.GetDataWidth()) / c.pitchSlots) << c.user;
    long maximum = 0, minimum = 0;
    p.GetPriceRange(maximum, minimum);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(p.GetNeedReset(), 1);
  }
}

TEST_F(EnginePaneTest, HalfLogOnlyForPricePanes) {
  const struct {
    EIndicatorType type;
    int stored;
  } cases[] = {{IT_RSI, 0}, {IT_KLINE, 1}, {IT_TOWER, 1}, {IT_SAR, 1}, {IT_VOLUME, 0}};
  for (const auto& c : cases) {
    PlainPricePane p;
    p.SetIndicatorType(c.type);
    p.SetHalfLog(1);
    EXPECT_EQ(p.GetHalfLog(), c.stored) << c.type;
  }
  EXPECT_EQ(CTAIndicatorBaseClass::GetStringFromPeriodType(10), "");
  EXPECT_EQ(CTAIndicatorBaseClass::GetStringFromPeriodType(7), "日");
  EXPECT_EQ(CTAIndicatorBaseClass::GetStringFromPeriodType(0), "1分");
}

TEST_F(EnginePaneTest, LayoutOfAFullWindowPane) {
  Make();
  EXPECT_EQ(pane.GetLeftOffsetWidth(), 150);
  EXPECT_EQ(pane.GetDataWidth(), 382);
  EXPECT_EQ(pane.GetDataHeight(), 193);
  EXPECT_EQ(pane.GetTimeDivisions(), 4);
  EXPECT_EQ(pane.GetDataRect(), CRect(151, 3, 532, 200));
  EXPECT_EQ(pane.GetBoundFrameRect(), CRect(150, 2, 532, 195));
}

TEST_F(EnginePaneTest, PageRecalculationAndTheOtherMappings) {
  Make();
  Deliver(pane, DailyBars(2020, 1, 1, 400), StdDay);
  pane.SetDataRange(10, 109);
  pane.SetQueryLinePos(150);
  pane.AdjustPosNow();
  EXPECT_EQ(pane.GetQueryLinePos(), 99) << "back inside the page";
  const int calculations = pane.calculations;
  pane.ReCalcStartEndPos();
  EXPECT_EQ(std::make_tuple(pane.GetPosStart(), pane.GetPosEnd(), pane.GetQueryLinePos()),
            std::make_tuple(300L, 399L, 99L));
  EXPECT_EQ(pane.calculations, calculations + 1);
  PlainPricePane few;
  SetUpPane(few, IT_KD, CRect(0, 0, 600, 200));
  Deliver(few, DailyBars(2020, 1, 1, 30), StdDay);
  few.ReCalcStartEndPos();
  EXPECT_EQ(std::make_tuple(few.GetPerPageNum(), few.GetPosStart(), few.GetPosEnd(), few.GetQueryLinePos()),
            std::make_tuple(30, 0L, 29L, 29L)) << "fewer records than the page: the page shrinks to them";
  const struct {
    OrderType::ETAMode mode;
    int user, perPage;
  } sizes[] = {{OrderType::ETA_MODE_MAIN, 0, 100}, {OrderType::ETA_MODE_SIMPLE_KLINE, 0, 30},
               {OrderType::ETA_MODE_MAIN, 3, 5}, {OrderType::ETA_MODE_MAIN, 60, 60}};
  for (const auto& c : sizes) {
    PlainPricePane p;
    p.SetTAMode(c.mode);
    p.SetUserWishPerPageNum(c.user);
    p.CalcPrePageNumber();
    EXPECT_EQ(p.GetPerPageNum(), c.perPage) << c.user;
  }
  // Horizontal pixel offsets, the name box, and the detect area of an element.
  const double w = pane.GetTickIntervalPixels();
  EXPECT_EQ(pane.GetInRectX(10), static_cast<long>(w + 10) + 150);
  EXPECT_EQ(pane.fromX(10), static_cast<long>(10 - w));
  EXPECT_EQ(pane.GetDrawNameRect(), CRect(0, 2, 148, 2 + pane.GetTextHeight() - 2));
  EXPECT_EQ(pane.GetDetectRect(), pane.GetDataRect());
  PlainPricePane element;
  SetUpPane(element, IT_KD, CRect(0, 0, 600, 200), OrderType::ETA_MODE_PERIODS);
  EXPECT_EQ(element.GetDetectRect(), CRect(2, 2, 2 + element.GetDataWidth(), 45 + element.GetDataHeight()));
  EXPECT_EQ(element.IsIllegalPoint(CPoint(2, 45 + element.GetDataHeight())), 0);
  EXPECT_EQ(element.IsIllegalPoint(CPoint(2, 46 + element.GetDataHeight())), 1);
  // Values past 32 bits: the whole span, with or without the 8-pixel margin, no top offset.
  const long h = pane.GetDataHeight();
  EXPECT_EQ(pane.GetInRectY_OverThreshold(5000000000LL, 0, 2500000000LL, 1), h - 500 * (h - 8) / 1000);
  EXPECT_EQ(pane.GetInRectY_OverThreshold(5000000000LL, 0, 2500000000LL, 0), h + 4 - 500 * h / 1000);
  EXPECT_EQ(pane.GetInRectY_OverThreshold(5000000000LL, 0, 0, 1), h) << "0 sits on the bottom";
}

TEST_F(EnginePaneTest, ValueMappingKeepsAMarginAndInverts) {
  // Data height 100: pane height 107 (offset 2, reserve 5).
  Make(OrderType::ETA_MODE_MAIN, CRect(0, 0, 600, 107));
  ASSERT_EQ(pane.GetDataHeight(), 100);
  pane.SetPriceRange(100, 0);
  EXPECT_EQ(pane.GetInRectY(100, 1, 0), 0 + 2 + 15);
  EXPECT_EQ(pane.GetKeepSpaceMargin(), 15);
  EXPECT_EQ(pane.GetInRectY(0, 1, 0), 2 + 15 + 70);
  EXPECT_EQ(pane.GetInRectY(50, 0, 0), 2 + 50);
  pane.SetIsDrawKeepSpace(0);
  EXPECT_EQ(pane.ConvertPointToPrice(CPoint(200, pane.GetDataRect().top)), 99);
  EXPECT_EQ(pane.ConvertPointToPrice(CPoint(200, pane.GetDataRect().top + 50)), 49);
  // Half-log: the height of a value goes by its logarithm, and back within a hundredth of the range.
  PlainPricePane log;
  SetUpPane(log, IT_KLINE, CRect(0, 0, 600, 107));
  log.SetHalfLog(1);
  log.SetIsDrawKeepSpace(0);
  log.SetPriceRange(10000, 100);
  EXPECT_EQ(log.GetInRectY(1000, 0, 1), 2 + 50) << "1000 lies halfway between 100 and 10000 on a log scale";
}

TEST_F(EnginePaneTest, FewRecordsFillTheRightEndOfThePage) {
  Make();
  Deliver(pane, DailyBars(2024, 1, 1, 30), StdDay);
  long s = 0, e = 0;
  pane.GetDataRange(s, e);
  EXPECT_EQ(s, -70);
  EXPECT_EQ(e, 29);
  EXPECT_EQ(pane.GetMinLeftPos(), 70);
  pane.QueryLineMoveToFirst();
  EXPECT_EQ(pane.GetQueryLinePos(), 70);
  EXPECT_EQ(pane.GetNeedReset(), 0);
}

TEST_F(EnginePaneTest, PagingAndScrollingRanges) {
  Make();
  Deliver(pane, DailyBars(2020, 1, 1, 400), StdDay);
  const long n = 400;
  const struct {
    long start;
    int result;
    long from, to;
  } up[] = {{150, 1, 50, 150}, {40, 1, 0, 100}, {100, 1, 0, 100}, {-10, 0, 0, 0}};
  for (const auto& c : up) {
    pane.SetDataRange(c.start, c.start + 99);
    long a = 0, b = 0;
    EXPECT_EQ(pane.OnPageUp(a, b), c.result) << c.start;
    if (c.result) {
      EXPECT_EQ(std::make_pair(a, b), std::make_pair(c.from, c.to)) << c.start;
    }
  }
  const struct {
    long end;
    int result;
    long from, to;
  } down[] = {{n - 1, 0, 0, 0}, {n - 60, 1, n - 100, n - 1}, {199, 1, 200, 299}};
  for (const auto& c : down) {
    pane.SetDataRange(c.end - 99, c.end);
    long a = 0, b = 0;
    EXPECT_EQ(pane.OnPageDown(a, b), c.result) << c.end;
    if (c.result) {
      EXPECT_EQ(std::make_pair(a, b), std::make_pair(c.from, c.to)) << c.end;
    }
  }
  // Drag scrolling: shift d = Q + a - c; a positive shift shows earlier bars, a negative one later bars.
  const struct {
    long a, c;
    int result;
    long from, to;
  } drags[] = {{40, 50, 1, 60, 159}, {-20, 50, 1, 120, 219}, {0, 50, 0, 0, 0}, {-400, 50, 1, n - 100, n - 1}};
  for (const auto& c : drags) {
    pane.SetDataRange(100, 199);
    pane.SetQueryLinePos(50);
    long a = c.a, b = 0;
    EXPECT_EQ(pane.ScrollData(a, b, c.c), c.result) << c.a;
    if (c.result) {
      EXPECT_EQ(std::make_pair(a, b), std::make_pair(c.from, c.to)) << c.a;
    }
  }
}

TEST_F(EnginePaneTest, ZoomKeepsTheQueriedBarAndRefusesBelowFiveBars) {
  Make();
  Deliver(pane, DailyBars(2020, 1, 1, 400), StdDay);
  pane.SetUserWishPerPageNum(6);
  pane.ResetParameter();
  Deliver(pane, DailyBars(2020, 1, 1, 400), StdDay);
  ASSERT_EQ(pane.GetPerPageNum(), 6);
  EXPECT_EQ(pane.DoEnlarge(3), 0) << "only 3 bars would remain";
  pane.SetPerPageNum(5);
  EXPECT_EQ(pane.DoEnlarge(4), 0) << "five bars are the least";
  pane.SetUserWishPerPageNum(100);
  pane.ResetParameter();
  Deliver(pane, DailyBars(2020, 1, 1, 400), StdDay);
  pane.SetQueryLinePos(80);  // record 380
  const uint64_t queried = pane.GetHistoryDataTime(380);
  EXPECT_EQ(pane.ChangePageNum(50), 1);
  EXPECT_EQ(pane.GetPerPageNum(), 50);
  EXPECT_EQ(pane.GetPosStart(), 350);
  EXPECT_EQ(pane.GetHistoryDataTime(pane.GetPosStart() + pane.GetQueryLinePos()), queried);
  EXPECT_EQ(pane.ChangePageNum(200), 1);
  EXPECT_EQ(pane.GetPerPageNum(), 200);
  EXPECT_EQ(pane.GetPosStart(), 200);
  EXPECT_EQ(pane.GetHistoryDataTime(pane.GetPosStart() + pane.GetQueryLinePos()), queried);
  EXPECT_EQ(pane.ChangePageNum(200), 0);
}

TEST_F(EnginePaneTest, QueryLineMovesAndScrollsAtTheEdges) {
  Make();
  Deliver(pane, DailyBars(2020, 1, 1, 400), StdDay);
  pane.SetDataRange(200, 299);
  pane.SetQueryLinePos(97);
  EXPECT_EQ(pane.MoveQueryRight(2), 1);
  EXPECT_EQ(pane.GetQueryLinePos(), 99);
  EXPECT_EQ(pane.MoveQueryRight(1), 0) << "scrolls";
  EXPECT_EQ(pane.GetPosStart(), 201);
  EXPECT_EQ(pane.GetQueryLinePos(), 99);
  pane.SetQueryLinePos(0);
  EXPECT_EQ(pane.MoveQueryLeft(5), 0);
  EXPECT_EQ(pane.GetPosStart(), 196);
  pane.SetDataRange(2, 101);
  pane.SetQueryLinePos(0);
  EXPECT_EQ(pane.MoveQueryLeft(5), 0);
  EXPECT_EQ(pane.GetPosStart(), 0) << "the shift shrinks to the first record";
}

TEST_F(EnginePaneTest, NewDataFollowsTheNewestEdgeUnlessScrolledBack) {
  Make();
  auto bars = DailyBars(2020, 1, 1, 300);
  Deliver(pane, bars, StdDay);
  EXPECT_EQ(pane.GetPosStart(), 200);
  bars.push_back(MakeDay(2021, 1, 1, 5));
  Deliver(pane, bars, StdDay);
  EXPECT_EQ(pane.GetPosStart(), 201) << "at the newest edge the page follows";
  pane.SetDataRange(100, 199);
  bars.push_back(MakeDay(2021, 1, 2, 5));
  Deliver(pane, bars, StdDay);
  EXPECT_EQ(pane.GetPosStart(), 100) << "a page scrolled back stays";
}

TEST_F(EnginePaneTest, ClickPositionsAndIllegalPoints) {
  Make();
  Deliver(pane, DailyBars(2020, 1, 1, 400), StdDay);
  const double w = pane.GetTickIntervalPixels();
  const CRect data = pane.GetDataRect();
  const struct {
    CPoint point;
    int rightEdge;
    long slot;
  } cases[] = {
      {CPoint(data.left + static_cast<int>(w * 1.5), 50), 0, 0},
      {CPoint(data.left + static_cast<int>(w * 11.5), 50), 0, 10},
      {CPoint(data.left - 10, 50), 0, -1},
      {CPoint(data.right - 2, 50), 1, 99},
      {CPoint(data.left + 50, data.top - 5), 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(pane.GetClickPos(c.point, c.rightEdge), c.slot) << c.point.x;
  EXPECT_EQ(pane.IsIllegalPoint(CPoint(data.left, data.top)), 0);
  EXPECT_EQ(pane.IsIllegalPoint(CPoint(data.left - 1, data.top)), 1);
}

TEST_F(EnginePaneTest, LeftColumnRowsAndHowManyFit) {
  Make();
  pane.SetMainWindow(1);
  const int h = pane.GetTextHeight();
  EXPECT_EQ(pane.GetLeftDataDrawRect(0, 0, 30, 11, 0), CRect(2, 25, 150 - 16, 25 + h));
  pane.SetIndicatorDOHLShowType(LKS_WIDE);
  const int half = (250 - 33 - 4) / 2;
  EXPECT_EQ(pane.GetLeftDataDrawRect(0, 0, 30, 11, 0), CRect(2, 25, 2 + half, 25 + h));
  EXPECT_EQ(pane.GetLeftDataDrawRect(0, 3, 30, 11, 0),
            CRect(22 + half + 2, 25 + h - 2, 250 - 11 - 2, 25 + h - 2 + h));
  // Rows that fit in 200 pixels at the text height (main window: 1.2 pixels more per row).
  const int fit = static_cast<int>(200 / (h + 1.2));
  EXPECT_EQ(pane.GetCanShowTextNum(2), std::min(2, std::max(0, fit - 5)));
  EXPECT_EQ(pane.GetCanShowTextNum(100), std::min(100, std::max(0, fit - 5)));
  EXPECT_EQ(pane.GetCanShowTextNum(8), std::min(8, std::max(0, fit - 5)));
}

TEST_F(EnginePaneTest, PrintingPaintsWhiteAndBlack) {
  Make();
  pane.SetPrintStatus(1);
  EXPECT_EQ(pane.GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(pane.GetGridColor(), 0u);
  EXPECT_EQ(pane.GetFrameColor(), 0u);
  Reset();
  pane.PaintIndicator(&dc);
  bool white = false;
  for (const auto& r : Recorded().rects) white |= r.color == 0xFFFFFF && r.rect.right - r.rect.left == 600;
  EXPECT_TRUE(white) << "the pane's background";
  const int loads = pane.loads;
  pane.SetPrintStatus(0);
  EXPECT_NE(pane.GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(pane.loads, loads + 1) << "parameters are reloaded with the layout colours";
}

TEST_F(EnginePaneTest, ConstructionDefaultsThenTheLayoutColours) {
  PlainPricePane p;
  EXPECT_EQ(p.GetBackColor(), 0x282828u);
  EXPECT_EQ(p.GetGridColor(), Palette()->GetLayoutColor(6));
  EXPECT_EQ(p.GetFrameColor(), Palette()->GetLayoutColor(26));
  EXPECT_EQ(p.GetPerPageNum(), 5);
  EXPECT_EQ(p.GetUserWishPerPageNum(), 0);
  EXPECT_EQ(p.GetQueryLinePos(), 0);
  EXPECT_EQ(p.GetValueDot(), 2);
  EXPECT_EQ(p.GetPriceDot(), 0);
  EXPECT_EQ(p.GetNeedReset(), 1);
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  EXPECT_EQ(std::make_pair(maximum, minimum), std::make_pair(100L, 0L));
  EXPECT_EQ(p.GetHQueryLinePos(), static_cast<long>(INT32_MIN));
  EXPECT_EQ(p.GetCommodityId(), 0xFFFFFFFFu);
  EXPECT_EQ(p.GetIndicatorType(), IT_NONE);
  EXPECT_EQ(p.GetTimeRegion(), OrderType::ETR_TAIWAN);
  EXPECT_EQ(p.GetTAMode(), OrderType::ETA_MODE_MAIN);
  EXPECT_EQ(std::make_tuple(p.GetLeftOffsetWidth(), p.GetTopOFFSET(), p.GetRightAxisWidth(), p.GetReservedTickNum()),
            std::make_tuple(150, 2, 68, 5));
  EXPECT_EQ(std::make_tuple(p.GetKBarBursh(), p.GetKAvgHide(), p.GetKCloseShow(), p.GetKAvgVerLineShow(),
                            p.GetShowQueryLine()),
            std::make_tuple(1, 0, 0, 0, 0));
  EXPECT_EQ(std::make_tuple(p.GetEnableAppearLeftKBarInfo(), p.GetIsDrawKeepSpace(), p.GetAvgLinePixel(),
                            p.GetMainWindow(), p.GetRecoveryDividend(), p.GetHalfLog()),
            std::make_tuple(1, 1, 1, 0, 0, 0));
  const sRealTimeInfo info = p.GetRealTimeInfo();
  const int32_t none = static_cast<int32_t>(0x80000001u);
  EXPECT_EQ(std::make_tuple(info.open, info.high, info.low, info.close), std::make_tuple(none, none, none, none));
  EXPECT_EQ(std::make_tuple(info.openState, info.highState, info.lowState, info.closeState), std::make_tuple(2, 2, 2, 2));
  EXPECT_EQ(info.reference, none);
  EXPECT_EQ(info.commodityId, 0xFFFFFFFFu);
  EXPECT_EQ(std::make_tuple(info.auxAmount, info.volume, info.marketType, info.basis), std::make_tuple(0, 0, 0, 0));

  EXPECT_EQ(p.SetConfigFieldPath("TA\\Day.ini"), 1);
  EXPECT_EQ(p.SetConfigFieldPath(nullptr), 0);
  EXPECT_EQ(p.GetConfigFieldPath(), CString("TA\\Day.ini")) << "a null path keeps the old one";
  EXPECT_EQ(p.SetIndicatorName(nullptr), 0);
  p.ReCalcParameter();
  EXPECT_EQ(p.calculations, 0) << "nothing to calculate without records";
  p.Initialize();
  EXPECT_EQ(p.GetBackColor(), Palette()->GetLayoutColor(4));
  EXPECT_EQ(p.GetGridColor(), 0x282828u);
  EXPECT_EQ(p.GetFrameColor(), Palette()->GetLayoutColor(26));
  EXPECT_EQ(p.loads, 1) << "the layout colours load the parameters";
  EXPECT_EQ(p.calculations, 0) << "a pane that waits for its reset is not recalculated";
}

// The painting steps a pane overrides, in the order the frame paints them.
class PaintOrderPane : public PlainPricePane {
 public:
  void DrawGrid(CDC*) override { steps.push_back("grid"); }
  void DrawIndicator(CDC*) override { steps.push_back("indicator"); }
  void DrawName(CDC*) override { steps.push_back("name"); }
  void DrawQueryHLine(CDC*) override { steps.push_back("query line"); }
  void DrawQueryOHDC(CDC*) override { steps.push_back("bar"); }
  void DrawQueryBarInfo(CDC*) override { steps.push_back("bar info"); }
  std::vector<std::string> steps;
};

TEST_F(EnginePaneTest, PaintingStepsByMode) {
  using Steps = std::vector<std::string>;
  const struct {
    OrderType::ETAMode mode;
    int queryLine;
    Steps steps;
  } cases[] = {
      {OrderType::ETA_MODE_MAIN, 1, {"grid", "indicator", "name", "query line", "bar"}},
      {OrderType::ETA_MODE_MAIN, 0, {"grid", "indicator", "name", "bar"}},
      {OrderType::ETA_MODE_SIMPLE_KLINE, 1, {"indicator", "name", "query line", "bar info"}},
      {OrderType::ETA_MODE_SIMPLE_KLINE, 0, {"indicator", "name"}},
      {OrderType::ETA_MODE_PERIODS, 1, {"indicator", "name", "bar info", "query line"}},
      {OrderType::ETA_MODE_STOCKS, 0, {"indicator", "name", "bar info"}},
  };
  for (const auto& c : cases) {
    PaintOrderPane p;
    SetUpPane(p, IT_KD, CRect(0, 0, 600, 200), c.mode);
    p.SetMainWindow(1);
    Deliver(p, DailyBars(2024, 1, 1, 30), StdDay);
    p.SetShowQueryLine(c.queryLine);
    p.PaintIndicator(&dc);
    EXPECT_EQ(p.steps, c.steps) << c.mode << "," << c.queryLine;
    p.steps.clear();
    p.PaintQueryLine(&dc);
    EXPECT_EQ(p.steps, c.queryLine ? Steps{"query line"} : Steps{}) << c.mode;
  }
  // Without records the frame still paints, but neither the query line nor the bar under it.
  PaintOrderPane empty;
  SetUpPane(empty, IT_KD, CRect(0, 0, 600, 200));
  empty.SetMainWindow(1);
  empty.SetShowQueryLine(1);
  empty.PaintIndicator(&dc);
  EXPECT_EQ(empty.steps, (Steps{"grid", "indicator", "name"}));
}

}  // namespace
