// The index chart and its information strip on the recording surface, fed through the data
// library: the strip's cells and colours, the predicted value, the feed time, the name font, the
// tick-by-tick query line, the ±3.5 % limits and the daily clear of each chart.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixMarketPVCtrl.h"
#include "CUserSetting.h"
#include "CVeskPalette.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "ChartTestSupport.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataMessages.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "CLineFont.h"
#include "TextFitCapture.h"

namespace {

using ChartTest::kNoPrice;
using ChartTest::PackedTime;

class MarketChartHost : public ChartTest::NoticeParentFixture<WPARAM> {
 protected:
  MarketChartHost()
      : NoticeParentFixture("panel", 900, 700, {}, {eMarketTSEI, eMarketOTCI, eMarketNTWI, eMarketOTCNTWI}) {}
};

class MarketChartFixture : public ChartTest::WithChart<MarketChartHost, CKorvixMarketPVCtrl> {
 protected:
  MarketChartFixture() : WithChart(CRect(0, 0, 800, 600), 11) {}
  void BeforeChart() override {
    weighted = session.Add(eMarketTSEI, "^TSEWEI");
    otc = session.Add(eMarketOTCI, "^OTCWEI");
  }
  std::string Cell(int row, int column) { return chart->GetStrip().GetCell(row, column).GetString(); }
  COLORREF CellColor(int row, int column) { return chart->GetStrip().GetCellColor(row, column); }
  static COLORREF Status(uint32_t status) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetPriceStatusFgColor(status);
  }
  void Show(CVeskCommodity* index) {
    Reference(index, 1700000);
    ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  }

  Platform::VirtualClock clock{1718000000000};
  CVeskCommodity* weighted = nullptr;
  CVeskCommodity* otc = nullptr;
};

TEST_F(MarketChartFixture, LeftCharactersByIndexTypeAndLimitsOfThreeAndAHalfPercent) {
  struct {
    EMarketType market;
    const char* symbol;
    int chars;
  } rows[] = {{eMarketTSEI, "IDX1", 8}, {eMarketOTCI, "IDX2", 6}, {eMarketNTWI, "IDX3", 8}, {eMarketOTCNTWI, "IDX4", 8}};
  CVeskCommodity* index = nullptr;
  for (const auto& row : rows) {
    index = session.Add(row.market, row.symbol);
    Reference(index, 1000000);
    ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
    EXPECT_EQ(chart->GetLeftCharCount(), row.chars) << row.symbol;
    const auto& item = chart->GetItems()[0];
    EXPECT_EQ(item.lCeilingPrice, 1035000) << row.symbol;
    EXPECT_EQ(item.lFloorPrice, 965000) << row.symbol;
    EXPECT_TRUE(item.bAssignPrice);
    EXPECT_EQ(chart->GetDisplayRangeScale(), CVeskPriceVolumeChart::eDayRange);
  }
  EXPECT_FALSE(chart->SetCommodityID(chart->GetCurCommodityID())) << "the index shown already";
  // A later passive trigger sets the count from the reference's text again: "10000.00" and one.
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData);
  EXPECT_EQ(chart->GetLeftCharCount(), 9);
  EXPECT_STREQ(CString(Cell(1, 1).c_str()).GetString(), "10000.00");
  // Real limits are kept.
  Reference(weighted, 1000000, 1100000, 900000);
  ASSERT_TRUE(chart->SetCommodityID(weighted->GetCommodityID()));
  EXPECT_EQ(chart->GetItems()[0].lCeilingPrice, 1100000);
  EXPECT_FALSE(chart->GetItems()[0].bAssignPrice);
  EXPECT_EQ(Registrations(weighted, VeskDataGroup::eSectorForeIndicatorData), 1u);
  EXPECT_EQ(Registrations(weighted, VeskDataGroup::eMarketBidAskCommonData), 1u);
  EXPECT_EQ(Registrations(weighted, VeskDataGroup::eCommodityWarningData), 0u);
}

// The passive record, a quote and ticks before the index's reference (still 0 on the record): no
// scale laid about a reference of zero, whose lower half would read as negative index prices, no
// change against it in the strip (the index itself, 154 px, overran the change's cell), and the
// market's width for the scale kept, not the two characters a reference of 0 would give (the
// volume's unit and figures at the page's 42-px font overran them); all come with the reference.
TEST_F(MarketChartFixture, NeitherScaleNorChangeIsShownBeforeTheReferenceComes) {
  CLineFont fonts(&parent, true, true);
  chart->SetFont(fonts.GetLevelFont(42), 42);
  CVeskCommodity* early = session.Add(eMarketTSEI, "IDX0");
  early->SetProperty(eCPRefPrice, 0);
  ASSERT_TRUE(chart->SetCommodityID(early->GetCommodityID()));
  const auto prices = [&] {
    std::vector<std::string> shown;
    for (const auto& text : Platform::GetBitmapRecording(chart->GetDataLayer()).texts)
      if (text.text.find('.') != std::string::npos && text.text.find(" = ") == std::string::npos)
        shown.push_back(text.text);
    return shown;
  };
  const auto day = [&] {
    Ticks(early, {{PackedTime(9, 0, 5), 1813958, 10}, {PackedTime(9, 1, 5), 1812000, 20}});
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  };
  // The quote as the decoder derives it: the change taken against the reference it has.
  const auto quote = [&](LONG change) {
    auto& record = Data<VeskDataGroup::CCommonPriceVolumeData>(early);
    record.TradePrice = 1813958;
    record.PriceStatus = 2;
    record.DiffPrice = change;
    Arrive(early, VeskDataGroup::eCommonPriceVolumeData);
  };
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    Reference(early, 0);
    quote(1813958);
    day();
  });
  EXPECT_EQ(Cell(1, 5), "-") << "no change against a reference of 0";
  EXPECT_NE(Cell(1, 3).find("18139.58"), std::string::npos) << "the index itself shows";
  const auto layer = Platform::GetBitmapRecording(chart->GetDataLayer());
  EXPECT_EQ(lines, "");
  EXPECT_EQ(chart->GetLeftCharCount(), 8) << "the listed index's width";
  // the layer was drawn: an empty one would pass the checks below whatever the scale did
  ASSERT_NE(layer.FindText("百萬"), nullptr) << "the volume scale is drawn";
  for (const std::string& text : prices()) EXPECT_NE(text.rfind('-', 0), 0u) << text;
  EXPECT_TRUE(prices().empty()) << prices().front();

  Reference(early, 1800000);
  quote(13958);
  EXPECT_NE(Cell(1, 5).find("139.58"), std::string::npos) << Cell(1, 5);
  day();
  EXPECT_EQ(chart->GetLeftCharCount(), 9) << "then the reference's width, 18000.00 and one";
  EXPECT_FALSE(prices().empty()) << "the scale once the reference is known";
  // the wider scale moves the plot right, its frame with it: the left axis stands where the
  // price lines begin, not where the narrower scale left it
  const int left = chart->GetPriceArea().left;
  bool axisAtThePlot = false;
  for (const auto& line : Platform::GetBitmapRecording(chart->GetBaseLayer()).lines)
    if (line.from.x == left && line.to.x == left && std::abs(line.to.y - line.from.y) > 100) axisAtThePlot = true;
  EXPECT_TRUE(axisAtThePlot) << "no left axis at x " << left;
  for (const std::string& text : prices()) EXPECT_NE(text.rfind('-', 0), 0u) << text;
  chart.reset();  // before the fonts it was given
}

TEST_F(MarketChartFixture, TheStripsFiguresLeadingIndicatorAndPredictedValue) {
  Show(weighted);
  EXPECT_EQ(Cell(0, 1), "^TSEWEI");
  EXPECT_EQ(Cell(0, 2), "領先指標");
  EXPECT_EQ(Cell(1, 0), "昨收指數");

  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(weighted);
  quote.TradePrice = 1710000;
  quote.PriceStatus = 2;
  quote.DiffPrice = 10000;
  quote.TradeValue = 250000;
  Arrive(weighted, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_NE(Cell(1, 3).find("17100.00"), std::string::npos);
  EXPECT_EQ(CellColor(1, 5), Status(2));
  EXPECT_EQ(Cell(2, 5), "2500.00億");
  const COLORREF kept = CellColor(1, 5);
  quote.DiffPrice = kNoPrice;
  Arrive(weighted, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_EQ(Cell(1, 5), "-");
  EXPECT_EQ(CellColor(1, 5), kept) << "the colour stays";

  auto& lead = Data<VeskDataGroup::CSectorForeIndicatorData>(weighted);
  for (auto [value, status] : {std::pair<LONG, uint32_t>{0, 3}, {-1500, 4}, {2500, 2}}) {
    lead.ForeIndicator = value;
    lead.DiffForeIndicator = 100;
    lead.DiffForeIndicatorStatus = 2;
    Arrive(weighted, VeskDataGroup::eSectorForeIndicatorData);
    EXPECT_EQ(CellColor(0, 3), Status(status)) << value;
    EXPECT_EQ(CellColor(0, 5), Status(2)) << value;
  }
  lead.ForeIndicator = kNoPrice;
  Arrive(weighted, VeskDataGroup::eSectorForeIndicatorData);
  EXPECT_EQ(Cell(0, 3), "-");
  EXPECT_EQ(Cell(0, 5), "-");

  // The predicted value from element 6 of group 21, shown over the chart with "估" and "億".
  auto& book = Data<VeskDataGroup::CMarketBidAskCommonData>(weighted);
  book.PredictValue = 312345;
  Arrive(weighted, VeskDataGroup::eMarketBidAskCommonData, 1u << 6);
  EXPECT_STREQ(chart->GetStrip().GetPredictValue().GetString(), "3123.45");
  book.PredictValue = 1;
  Arrive(weighted, VeskDataGroup::eMarketBidAskCommonData, 1u << 2);
  EXPECT_STREQ(chart->GetStrip().GetPredictValue().GetString(), "3123.45") << "other elements leave it";
  Ticks(weighted, {{PackedTime(9, 0, 5), 1701000, 10}, {PackedTime(9, 1, 5), 1702000, 20}});
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  EXPECT_NE(data.FindText("估"), nullptr);
  EXPECT_NE(data.FindText("3123.45"), nullptr);
  EXPECT_FALSE(data.TextsContaining(" = ").empty()) << "the fixed high and low texts";

  // The feed clock, system event 1 only.
  chart->SendMessage(WM_VESK_SYS_EVENT, 1, PackedTime(10, 11, 12));
  EXPECT_EQ(Cell(0, 0), "10:11:12");
  chart->SendMessage(WM_VESK_SYS_EVENT, 2, PackedTime(11, 0, 0));
  EXPECT_EQ(Cell(0, 0), "10:11:12");
}

// The market charts' own colours: axes of three pixels in palette 326, the special lines in it.
TEST_F(MarketChartFixture, AxesAndSpecialLinesInTheMarketChartsColours) {
  Show(weighted);
  Ticks(weighted, {{PackedTime(9, 0, 5), 1701000, 10}, {PackedTime(9, 1, 5), 1702000, 20}});
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto base = Platform::GetBitmapRecording(chart->GetBaseLayer());
  EXPECT_GE(ChartTest::LinesInPalette(base, 326, 3), 2u) << "the left and bottom axes";
  EXPECT_GE(ChartTest::LinesInPalette(base, 326, 2), 1u) << "the line above the predicted value";
  EXPECT_EQ(ChartTest::LinesInPalette(base, 300), 0u) << "the stock chart's axis colour";
  // A layout change keeps them; the day range keeps its top and bottom colour.
  chart->SendMessage(WM_VESK_LAYOUT_COLOR_CHANGED);
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GE(ChartTest::LinesInPalette(Platform::GetBitmapRecording(chart->GetBaseLayer()), 326, 3), 2u);
}

// Another commodity blanks the strip's values; the captions and the feed's clock stay, and the
// name is the new one.
TEST_F(MarketChartFixture, AChangeOfCommodityBlanksTheValuesButNotTheCaptionsOrTheClock) {
  Show(weighted);
  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(weighted);
  quote.TradePrice = 1710000, quote.PriceStatus = 2, quote.DiffPrice = 10000, quote.TradeValue = 250000;
  Arrive(weighted, VeskDataGroup::eCommonPriceVolumeData);
  auto& lead = Data<VeskDataGroup::CSectorForeIndicatorData>(weighted);
  lead.ForeIndicator = 2500, lead.DiffForeIndicator = 100, lead.DiffForeIndicatorStatus = 2;
  Arrive(weighted, VeskDataGroup::eSectorForeIndicatorData);
  chart->SendMessage(WM_VESK_SYS_EVENT, 1, PackedTime(10, 11, 12));
  Ticks(weighted, {{PackedTime(9, 0, 10), 1701000, 10}, {PackedTime(9, 1, 5), 1703000, 30}});
  Platform::AdvanceClockAndPump(clock, 1100);
  chart->MoveCursorLineHome();
  ASSERT_NE(Cell(1, 3), " ");
  ASSERT_NE(Cell(2, 0), " ");
  ASSERT_TRUE(chart->SetCommodityID(otc->GetCommodityID()));  // no reference and no figures yet
  for (auto [r, c] : {std::pair{0, 3}, {0, 5}, {1, 1}, {1, 3}, {1, 5}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 5}})
    EXPECT_EQ(Cell(r, c), " ") << r << "," << c;
  EXPECT_EQ(Cell(0, 0), "10:11:12");
  EXPECT_EQ(Cell(0, 1), "^OTCWEI");
  for (auto [r, c, caption] : {std::tuple{0, 2, "領先指標"}, {0, 4, "指標差"}, {1, 0, "昨收指數"}, {1, 2, "最新指數"},
                                {1, 4, "漲跌"}, {2, 4, "總值"}})
    EXPECT_EQ(Cell(r, c), caption);
}

TEST_F(MarketChartFixture, TheQueryLineStepsThroughTheTicksOfAMinute) {
  Show(weighted);
  Ticks(weighted, {{PackedTime(9, 0, 10), 1701000, 10},
                   {PackedTime(9, 0, 40), 1702000, 20},
                   {PackedTime(9, 1, 5), 1703000, 30},
                   {PackedTime(9, 1, 25), 1704000, 40},
                   {PackedTime(9, 1, 45), 1705000, 50}});
  Platform::AdvanceClockAndPump(clock, 1100);
  const auto& minutes = chart->GetMinuteRecords();
  ASSERT_EQ(minutes.size(), 2u);
  ASSERT_EQ(minutes[0].vecTick.size(), 2u);
  ASSERT_EQ(minutes[1].vecTick.size(), 3u);

  struct {
    void (CKorvixMarketPVCtrl::*move)();
    int slot, tick;
    const char* time;
  } steps[] = {
      {&CKorvixMarketPVCtrl::MoveCursorLineHome, 0, 0, "09:00:10"},
      {&CKorvixMarketPVCtrl::MoveCursorLineRight, 0, 1, "09:00:40"},
      {&CKorvixMarketPVCtrl::MoveCursorLineRight, 1, 0, "09:01:05"},
      {&CKorvixMarketPVCtrl::MoveCursorLineRight, 1, 1, "09:01:25"},
      {&CKorvixMarketPVCtrl::MoveCursorLineRight, 1, 2, "09:01:45"},
      {&CKorvixMarketPVCtrl::MoveCursorLineLeft, 1, 1, "09:01:25"},
      // Tick 1 is the last stop; then the minute before, positioned from this minute's count.
      {&CKorvixMarketPVCtrl::MoveCursorLineLeft, 0, 2, "09:00:10"},
  };
  for (const auto& step : steps) {
    (chart.get()->*step.move)();
    EXPECT_EQ(chart->GetQueryIndex(), step.slot) << step.time;
    EXPECT_EQ(chart->GetQueryTickPos(), step.tick) << step.time;
    EXPECT_EQ(Cell(2, 0), step.time);
  }
  EXPECT_EQ(Cell(2, 1), "17010.00");
  EXPECT_EQ(Cell(2, 3), "0.10億");

  // The mouse over the third minute puts the line on the second, on its last tick.
  const int x = chart->GetOpenX() + static_cast<int>(2.5 * chart->GetXStep());
  Platform::AdvanceClockAndPump(clock, 20);
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, 300));
  EXPECT_EQ(chart->GetQueryIndex(), 1);
  EXPECT_EQ(chart->GetQueryTickPos(), 2);
  EXPECT_EQ(Cell(2, 0), "09:01:45");
  // Left of the chart area the line goes.
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 300));
  EXPECT_FALSE(chart->IsShowQueryLine());
}

// The day's opening on the market pages: the index's tick list, made before its reference came,
// opens on a price of 0, and the first minute's curve ran from the reference down through the
// "09:00" label to the window's foot. Every line of the data stays in the chart.
TEST_F(MarketChartFixture, AnOpeningTickOfPriceZeroDrawsNothingBelowTheChart) {
  Show(weighted);
  TicksAfterZeroOpening(weighted, PackedTime(9, 0),
                        {{PackedTime(9, 0, 5), 1701000, 10}, {PackedTime(9, 0, 40), 1699000, 20}});
  Platform::AdvanceClockAndPump(clock, 1100);
  ASSERT_FALSE(chart->GetItems()[0].vecPrice.empty()) << "the first minute charted";
  const CRect area = chart->GetChartArea();
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  ASSERT_FALSE(data.lines.empty());
  EXPECT_EQ(ChartTest::LinesBelow(data, area.bottom), "") << "below the chart's foot at " << area.bottom;
}

// In the last four slots of the minute table the arrow keys move by whole minutes, even over a
// minute of several ticks.
TEST_F(MarketChartFixture, TheLastFourSlotsAreSteppedByWholeMinutes) {
  Show(weighted);
  Ticks(weighted, {{PackedTime(13, 29, 10), 1701000, 10},
                   {PackedTime(13, 43, 5), 1702000, 20},
                   {PackedTime(13, 43, 30), 1703000, 30},
                   {PackedTime(13, 43, 50), 1704000, 40}});
  Platform::AdvanceClockAndPump(clock, 1100);
  const int slots = static_cast<int>(chart->GetMinuteTable().size());
  ASSERT_GE(slots, 4);
  ASSERT_EQ(chart->GetMinuteTable()[static_cast<size_t>(slots - 3)], 13 * 60 + 43);
  chart->MoveCursorLineEnd();
  ASSERT_EQ(chart->GetQueryIndex(), slots - 1);
  for (int i = 2; i <= 4; ++i) {
    chart->MoveCursorLineLeft();
    EXPECT_EQ(chart->GetQueryIndex(), slots - i);
  }
  chart->MoveCursorLineRight();
  EXPECT_EQ(chart->GetQueryIndex(), slots - 3) << "13:43";
  chart->MoveCursorLineRight();
  EXPECT_EQ(chart->GetQueryIndex(), slots - 2) << "past 13:43's three ticks at once";
}

TEST_F(MarketChartFixture, AfterTheCloseTheReadoutUsesMinuteDataAndAZeroCloseLeavesTheChangeEmpty) {
  Show(weighted);
  Ticks(weighted, {{PackedTime(13, 29, 10), 1701000, 10},
                   {PackedTime(13, 31, 10), 1702000, 20},
                   {PackedTime(13, 31, 40), 1703000, 30}});
  Platform::AdvanceClockAndPump(clock, 1100);
  const auto& table = chart->GetMinuteTable();
  int after = -1;
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == 13 * 60 + 31) after = static_cast<int>(i);
  ASSERT_GE(after, 0);
  chart->MoveCursorLineHome();
  while (chart->GetQueryIndex() < after) chart->MoveCursorLineRight();
  EXPECT_EQ(Cell(2, 0), "13:31:00") << "the minute, not a tick";
  EXPECT_EQ(Cell(2, 1), "17030.00") << "the minute's close";
  EXPECT_EQ(Cell(2, 3), "0.50億") << "the minute's value";

  // A close of 0 at the query line: no change, the value still with its unit.
  CKorvixMarketInfoStrip strip;
  strip.InitInfoSetting(1);
  strip.SetQueryLineRow("09:00:00", true, 0, 1234, 1000, 2);
  EXPECT_STREQ(strip.GetCell(2, 2).GetString(), "");
  EXPECT_STREQ(strip.GetCell(2, 3).GetString(), "12.34億");
}

TEST_F(MarketChartFixture, TheNameFontShrinksWithTheWindowAndFallsBackBelowLevelTwenty) {
  CVeskCommodity* longName = session.Add(eMarketTSEI, "^LONGNAMEDINDEXOFTHEMARKET");
  Show(longName);
  CFont* chartFont = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetFont();
  LONG previous = 1000;
  for (int width : {3000, 1600, 1200}) {
    chart->MoveWindow(0, 0, width, 600, TRUE);
    CFont* font = chart->GetStrip().GetNameFont();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font, chartFont) << width;
    LOGFONT lf{};
    font->GetLogFont(&lf);
    EXPECT_LE(std::abs(lf.lfHeight), previous) << width;
    previous = std::abs(lf.lfHeight);
  }
  chart->MoveWindow(0, 0, 200, 600, TRUE);
  CFont* fallback = chart->GetStrip().GetNameFont();
  ASSERT_NE(fallback, nullptr);
  LOGFONT lf{};
  fallback->GetLogFont(&lf);
  EXPECT_LT(lf.lfHeight, 20) << "too narrow for level 20: the strip's font, fitted to the narrow strip";
}

TEST_F(MarketChartFixture, EachChartComesBackOnItsOwnIndexAfterTheDailyClear) {
  Show(weighted);
  CKorvixMarketPVCtrl second, never;
  ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 12));
  ASSERT_TRUE(never.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 13));
  Reference(otc, 200000);
  ASSERT_TRUE(second.SetCommodityID(otc->GetCommodityID()));
  for (CWnd* w : std::initializer_list<CWnd*>{chart.get(), &second, &never}) w->SendMessage(WM_KORVIX_SAVE_BEFORE_CLEAR);
  EXPECT_EQ(chart->GetCurCommodityID(), CKorvixControlWnd::kNoCommodity);
  EXPECT_EQ(Registrations(weighted, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  for (CWnd* w : std::initializer_list<CWnd*>{chart.get(), &second, &never}) w->SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR);
  EXPECT_EQ(chart->GetCurSymbol(), CString("^TSEWEI"));
  EXPECT_EQ(second.GetCurSymbol(), CString("^OTCWEI"));
  EXPECT_EQ(never.GetCurSymbol(), CString("^TSEWEI")) << "a chart that never had a commodity";
}

TEST_F(MarketChartFixture, TimeLabelsInTheGridTimeFontAndTheBottomMarginFromItsHeight) {
  CFont timeFont;
  timeFont.CreateFont(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "細明體");
  chart->SetGridTimeFont(&timeFont, 20);
  Show(weighted);
  chart->MoveWindow(0, 0, 800, 600, TRUE);
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto base = Platform::GetBitmapRecording(chart->GetBaseLayer());
  const auto* nine = base.FindText("09:00");
  EXPECT_NE(base.FindText("10:00"), nullptr);
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->face, "細明體");
  EXPECT_EQ(nine->height, 20);
  EXPECT_EQ(chart->GetPriceArea().top, 3 * 36 + 26) << "below the strip of three rows and the high point's band";
}

TEST_F(MarketChartFixture, TheAverageLineAndHighLowSwitchesAreKeptUnderTheIndexChartsSection) {
  EXPECT_FALSE(chart->IsShowAvgLineSetting());
  EXPECT_FALSE(chart->IsShowHighLowPrice());
  chart->ShowAvgPriceLine(TRUE);
  chart->ShowHighLowPrice(TRUE);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, "F4_1_1"), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("HighLowText", 0, "F4_1_1"), 1);
  CKorvixMarketPVCtrl next;
  ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 14));
  EXPECT_TRUE(next.IsShowAvgLineSetting());
  EXPECT_TRUE(next.IsShowHighLowPrice());
}

}  // namespace
