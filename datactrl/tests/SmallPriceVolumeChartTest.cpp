// The cell charts on the recording surface, fed through the data library: the small chart's
// empty picture, name label, limits and scale memory; the international small chart's hours,
// volume top and grid density; the titled chart's title, tooltip, click and scale marks.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixGlobalSmallChart.h"
#include "CKorvixPVSmallCtrl.h"
#include "CKorvixPVSmallINTCtrl.h"
#include "CUserSetting.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "ChartTestSupport.h"
#include "QuoteDisplayTestSupport.h"
#include "TextFitCapture.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using ChartTest::kNoPrice;
using ChartTest::PackedTime;

class SmallChartFixture : public ChartTest::NoticeParentFixture<WPARAM> {
 protected:
  static Platform::Recording Painted(CWnd& window) {
    Platform::ResetRecording(window.GetSafeHwnd());
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Platform::GetRecording(window.GetSafeHwnd());
  }
  SmallChartFixture()
      : NoticeParentFixture("cells", 800, 600,
                            {WM_KORVIX_CHART_TITLE_CLICK, WM_KORVIX_CHART_NOTIFY, WM_KORVIX_UPDATE_STOCK_COLOR}) {}
  void SetUp() override {
    NoticeParentFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetLastF7RangeScale(0);
    session.Handler().marketProfiles[{eMarketTSE, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
  }
  CVeskCommodity* International(const char* symbol, LONG open, LONG close, int offset) {
    CVeskCommodity* commodity = NoticeParentFixture::International(symbol, open, close, offset);
    session.Handler().intProfiles[{commodity->GetCommodityID(), 0}] = CDataLibSession::PackedDate(2026, 12, 16);
    return commodity;
  }
};

// ---- the small chart ----

class SmallChart : public ChartTest::WithChart<SmallChartFixture, CKorvixPVSmallCtrl> {
 protected:
  SmallChart() : WithChart(CRect(0, 0, 400, 300), 1) {}
  void BeforeChart() override { stock = session.Add(eMarketTSE, "2330"); }
  CVeskCommodity* stock = nullptr;
};

class SmallChartLog : public SmallChart {
 protected:
  void SetUp() override {
    ASSERT_TRUE(log.Started());
    SmallChart::SetUp();
  }
  QuoteDisplayTest::MDLibLogFile log{"small_chart_mdlib.log"};
};

TEST_F(SmallChartLog, ABrokenMergeIsLoggedWithTheSmallChartsOwnText) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{PackedTime(9, 0) | 1, kNoPrice, 0}, {PackedTime(9, 0) | 2, kNoPrice, 0}});
  const std::string text = log.Text();
  EXPECT_NE(text.find("[F3]商品2330 Tick MergeData 有誤!"), std::string::npos) << text;
  EXPECT_EQ(text.find("[F7]"), std::string::npos) << text;
}

TEST_F(SmallChart, WithoutACommodityAnEmptyGridOfTheDayAndNoLabel) {
  const auto shown = Painted(*chart);
  EXPECT_EQ(chart->GetStartTime(), PackedTime(9, 0));
  EXPECT_EQ(chart->GetEndTime(), PackedTime(13, 30));
  EXPECT_NE(shown.FindText("09"), nullptr);
  EXPECT_NE(shown.FindText("13"), nullptr);
  EXPECT_TRUE(shown.TextsContaining("( ").empty()) << "no name label";
}

TEST_F(SmallChart, TheNameLabelAndTheEmptyPictureAfterIt) {
  Passive(stock, 10000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  const auto shown = Painted(*chart);
  const auto* label = shown.FindText("( 2330 )   2330");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->color, Palette(324));
  // Centred over the window's middle.
  EXPECT_NEAR((label->bounds.left + label->bounds.right) / 2, 200, 2);
  EXPECT_FALSE(chart->SetCommodityID(stock->GetCommodityID())) << "the same commodity again";

  chart->ShowEmptyUI();
  EXPECT_EQ(chart->GetItems()[0].dwCommodityID, CKorvixControlWnd::kNoCommodity);
  EXPECT_STREQ(chart->GetStockName().GetString(), "( 2330 )   2330") << "the name is kept";
  for (auto group : {VeskDataGroup::eCommonAskBidPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                     VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommodityWarningData})
    EXPECT_EQ(Registrations(stock, group), 0u) << group;
  EXPECT_TRUE(Painted(*chart).TextsContaining("2330").empty()) << "but no label is drawn";
}

TEST_F(SmallChart, ANameWiderThanHalfTheWindowWidensItsBoxAboutTheCentre) {
  CVeskCommodity* wide = session.Add(eMarketTSE, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  Passive(wide, 10000);
  ASSERT_TRUE(chart->SetCommodityID(wide->GetCommodityID()));
  const auto shown = Painted(*chart);
  const auto labels = shown.TextsContaining("ABCDEFGHIJ");
  ASSERT_EQ(labels.size(), 1u);
  const RECT& box = labels[0]->bounds;
  EXPECT_GT(box.right - box.left, 200) << "wider than half of 400";
  EXPECT_NEAR((box.left + box.right) / 2, 200, 2);
}

TEST_F(SmallChart, LimitsOfThreeAndAHalfPercentFromTheReferenceTheOpenOrAnAssumedOne) {
  struct {
    const char* symbol;
    bool newListing;
    LONG ref, open;
    LONG wantRef, wantCeiling, wantFloor;
  } rows[] = {
      {"1101", false, 20000, kNoPrice, 20000, 20700, 19300},
      {"1102", false, kNoPrice, 30000, 30000, 31050, 28950},  // the open stands in
      {"1103", true, kNoPrice, kNoPrice, 1000, 1035, 965},    // a new listing
  };
  for (const auto& row : rows) {
    CVeskCommodity* commodity = session.Add(eMarketTSE, row.symbol);
    if (row.newListing) commodity->SetProperty(eCPNewStock, true);
    Passive(commodity, row.ref, kNoPrice, kNoPrice, row.open);
    ASSERT_TRUE(chart->SetCommodityID(commodity->GetCommodityID()));
    Arrive(commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
    const auto& item = chart->GetItems()[0];
    EXPECT_EQ(item.lRefPrice, row.wantRef) << row.symbol;
    EXPECT_EQ(item.lCeilingPrice, row.wantCeiling) << row.symbol;
    EXPECT_EQ(item.lFloorPrice, row.wantFloor) << row.symbol;
    EXPECT_TRUE(chart->IsAssignPrice()) << row.symbol;
  }
  EXPECT_TRUE(parent.notices.empty()) << "a cell tells its container nothing";
}

// A round reference ("535.00") keeps its decimals in the left axis's width: the limits beside it
// ("553.72") are as long, and a width of the reference without them cut their first digits.
TEST_F(SmallChart, TheLeftAxisHoldsTheReferencesDecimals) {
  Passive(stock, 53500, kNoPrice, kNoPrice, kNoPrice);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData);
  EXPECT_EQ(chart->GetLeftCharCount(), 7);
  const Platform::Recording drawn = Painted(*chart);
  ASSERT_NE(drawn.FindText("553.72"), nullptr) << "the limit on the axis";
  EXPECT_GE(drawn.FindText("553.72")->bounds.left, 0);
}

TEST_F(SmallChart, ACommodityWithoutHoursLaysOutItsOwnEmptyDayNotThePreviousOne) {
  Passive(stock, 10000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  const LONG stockEnd = chart->GetEndTime();
  // A market whose hours are not given yet: open and close come as 0.
  auto& profiles = session.Handler().marketProfiles;
  profiles[{eMarketOTC, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
  profiles[{eMarketOTC, 1}] = 0;
  profiles[{eMarketOTC, 2}] = 0;
  CVeskCommodity* unknown = session.Add(eMarketOTC, "6488");
  Passive(unknown, 5000);
  ASSERT_TRUE(chart->SetCommodityID(unknown->GetCommodityID()));
  ASSERT_EQ(chart->GetItems()[0].lOpenTime, 0);
  ASSERT_EQ(chart->GetItems()[0].lCloseTime, 0);
  EXPECT_NE(chart->GetEndTime(), stockEnd) << "not the previous stock's day";
  EXPECT_EQ(chart->GetStartTime(), 0);
  EXPECT_EQ(chart->GetEndTime(), PackedTime(0, 15)) << "the quarter-hour margin after a 00:00 close";
}

// A notice of the trading hours lays the axis out anew from the hours the commodity now has.
TEST_F(SmallChart, ANoticeOfNewHoursMovesTheAxis) {
  Passive(stock, 10000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  ASSERT_EQ(chart->GetEndTime(), PackedTime(13, 45));
  session.Handler().marketProfiles[{eMarketTSE, 2}] = PackedTime(14, 30);
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData, 1u << 8);  // the close time
  EXPECT_EQ(chart->GetItems()[0].lCloseTime, PackedTime(14, 30));
  EXPECT_EQ(chart->GetEndTime(), PackedTime(14, 45));
}

TEST_F(SmallChart, TheScaleChosenIsTheScaleOfTheNextSmallChart) {
  chart->SetPriceRangeScale(CVeskPriceVolumeChart::eDayRange);
  CKorvixPVSmallCtrl next;
  ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 2));
  EXPECT_EQ(next.GetDisplayRangeScale(), CVeskPriceVolumeChart::eDayRange);
  next.SetPriceRangeScale(CVeskPriceVolumeChart::eLimitRange);
  CKorvixPVSmallCtrl third;
  ASSERT_TRUE(third.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 3));
  EXPECT_EQ(third.GetDisplayRangeScale(), CVeskPriceVolumeChart::eLimitRange);
}

TEST_F(SmallChart, TicksDrawTheCurveAndTheThrottleHoldsTheThirdUpdate) {
  Platform::VirtualClock clock{1718000000000};
  Passive(stock, 10000, 10700, 9300);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{PackedTime(9, 0), 10050, 5}, {PackedTime(9, 1), 10100, 3}});
  EXPECT_EQ(chart->GetItems()[0].vecPrice.size(), 2u);
  const UINT redraws = chart->GetRedrawCount();
  Ticks(stock, {{PackedTime(9, 0), 10050, 5}, {PackedTime(9, 1), 10100, 3}, {PackedTime(9, 2), 9950, 4}});
  Ticks(stock, {{PackedTime(9, 0), 10050, 5}, {PackedTime(9, 1), 10100, 3}, {PackedTime(9, 2), 9950, 4}});
  EXPECT_EQ(chart->GetRedrawCount(), redraws + 1) << "the second update after the registration redraws, the third waits";
  Platform::AdvanceClockAndPump(clock, 1100);
  EXPECT_EQ(chart->GetRedrawCount(), redraws + 2);
  EXPECT_EQ(chart->GetItems()[0].vecPrice.size(), 3u);
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  EXPECT_FALSE(data.lines.empty());
  EXPECT_NE(data.FindText("101"), nullptr) << "the day's high";
  // The low's price a full text height below its arrow, at the arrow's x in the left half.
  const auto* arrow = data.FindText("↑");
  const auto* low = data.FindText("99.5");
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(low, nullptr);
  const LONG h = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallUnitHeight();
  EXPECT_EQ(low->position.y - arrow->position.y, h);
  EXPECT_LE(std::abs(low->position.x - arrow->position.x), 6);
}

// ---- the international small chart ----

class SmallINTChart : public ChartTest::WithChart<SmallChartFixture, CKorvixPVSmallINTCtrl> {
 protected:
  SmallINTChart() : WithChart(CRect(0, 0, 400, 300), 2) {}
  void AfterChart() override { chart->ShowEmptyUI(); }
};

TEST_F(SmallINTChart, OtherMarketsAreSubscribedButNotDrawnAndTheFilterRefusesThem) {
  CVeskCommodity* hk = session.Add(eMarketHKS, "0700");
  Passive(hk, 30000);
  EXPECT_TRUE(chart->SetCommodityID(hk->GetCommodityID()));
  EXPECT_FALSE(chart->IsReady());
  EXPECT_EQ(Registrations(hk, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(hk, VeskDataGroup::eCommodityWarningData), 0u);
  EXPECT_FALSE(chart->FilterCommodityID(hk->GetCommodityID()));
  EXPECT_FALSE(chart->SetCommodityID(CKorvixControlWnd::kNoCommodity));
}

TEST_F(SmallINTChart, EstimatedLimitsChooseTheDayRange) {
  CVeskCommodity* index = International("DJI", PackedTime(9, 30), PackedTime(16, 0), 0);
  Passive(index, 10000);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  const auto& item = chart->GetItems()[0];
  EXPECT_EQ(item.lCeilingPrice, 10350);
  EXPECT_EQ(item.lFloorPrice, 9650);
  EXPECT_TRUE(item.bAssignPrice);
  EXPECT_EQ(chart->GetDisplayRangeScale(), CVeskPriceVolumeChart::eDayRange);
  EXPECT_EQ(chart->GetLeftCharCount(), 9);
  EXPECT_NE(Painted(*chart).FindText("( DJI )   DJI"), nullptr);
  const auto* top = Platform::GetBitmapRecording(chart->GetDataLayer()).FindText("103.50");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->color, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(5));
  // Empty again: the international cell drops groups 10, 3 and 0 and keeps no label.
  chart->ShowEmptyUI();
  for (auto group : {VeskDataGroup::eCommonAskBidPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                     VeskDataGroup::eCommonPriceVolumeData})
    EXPECT_EQ(Registrations(index, group), 0u) << group;
}

// The day's opening in a cell of the nine- and four-chart pages: an index's tick list made before
// its reference came opens on a price of 0, and the first minute's curve ran from the reference
// down through the cell's time axis. Every line of the curve stays in the chart.
TEST_F(SmallINTChart, AnOpeningTickOfPriceZeroDrawsNothingBelowTheChart) {
  CVeskCommodity* index = International("IXO", PackedTime(9, 0), PackedTime(13, 30), 0);
  Passive(index, 1800000);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  TicksAfterZeroOpening(index, PackedTime(9, 0),
                        {{PackedTime(9, 0) | 5, 1799794, 35}, {PackedTime(9, 0) | 10, 1800508, 176}});
  ASSERT_FALSE(chart->GetItems()[0].vecPrice.empty()) << "the first minute charted";
  const CRect area = chart->GetChartArea();
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  ASSERT_FALSE(data.lines.empty());
  EXPECT_EQ(ChartTest::LinesBelow(data, area.bottom), "") << "below the chart's foot at " << area.bottom;
}

TEST_F(SmallINTChart, TradingHoursOnTheAxis) {
  struct {
    LONG open, close;
    int offset;
    LONG wantOffsetTick, wantOpen, wantClose, wantStart, wantEnd;
  } rows[] = {
      // 09:00-16:00 thirteen hours behind: 22:00 to 05:00 in Taiwan, the axis from minute 0 to 435.
      {PackedTime(9, 0), PackedTime(16, 0), 780, 1320, 0, PackedTime(7, 0), 0, PackedTime(7, 15)},
      {PackedTime(9, 0), PackedTime(13, 45), 0, 0, PackedTime(9, 0), PackedTime(13, 45),
       PackedTime(8, 45), PackedTime(13, 45)},
      {PackedTime(9, 0), PackedTime(16, 0), 0, 0, PackedTime(9, 0), PackedTime(16, 0),
       PackedTime(8, 45), PackedTime(16, 15)},
  };
  int n = 0;
  for (const auto& row : rows) {
    CString symbol;
    symbol.Format("IX%d", n++);
    CVeskCommodity* index = International(symbol, row.open, row.close, row.offset);
    Passive(index, 10000, 10500, 9500);
    ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
    const auto& item = chart->GetItems()[0];
    EXPECT_EQ(chart->GetOffsetMinTick(), row.wantOffsetTick) << symbol;
    EXPECT_EQ(item.lOpenTime, row.wantOpen) << symbol;
    EXPECT_EQ(item.lCloseTime, row.wantClose) << symbol;
    EXPECT_EQ(chart->GetStartTime(), row.wantStart) << symbol;
    EXPECT_EQ(chart->GetEndTime(), row.wantEnd) << symbol;
    if (row.offset == 780) {
      EXPECT_EQ(chart->GetINTOffsetTime(PackedTime(22, 0)), PackedTime(11, 0));
    }
  }
}

TEST_F(SmallINTChart, VolumeTopsInStepsOf120AndGroupZeroNeverRedraws) {
  CVeskCommodity* index = International("SPX", PackedTime(9, 30), PackedTime(16, 0), 0);
  Passive(index, 10000, 10500, 9500);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  for (auto [volume, top] : {std::pair<int, int64_t>{1234, 1320}, {1200, 1200}}) {
    Ticks(index, {{PackedTime(9, 30), 10010, volume}, {PackedTime(9, 31), 10020, 10}});
    EXPECT_EQ(chart->GetMaxVolume(), top) << volume;
  }
  const UINT redraws = chart->GetRedrawCount();
  Arrive(index, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_EQ(chart->GetRedrawCount(), redraws);
  // A single tick without a high or low adds no minute.
  auto& record = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(index);
  record.Size = 1;
  record.HighPrice = record.LowPrice = kNoPrice;
  record.SetTimeStamp();
  Arrive(index, VeskDataGroup::eCommonAskBidPriceVolumeData);
  EXPECT_TRUE(chart->GetItems()[0].vecPrice.empty());
}

// Re-registering the commodity shown is a setting of the full charts; a cell keeps what it shows.
TEST_F(SmallINTChart, TheCommodityShownIsNotRegisteredAgainEvenWhereTheSettingAllowsIt) {
  CVeskCommodity* index = International("SOX", PackedTime(9, 30), PackedTime(16, 0), 0);
  Passive(index, 10000, 10500, 9500);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  Ticks(index, {{PackedTime(9, 30), 10010, 5}, {PackedTime(9, 31), 10020, 10}});
  Painted(*chart);
  struct AllowedWhileHere {
    AllowedWhileHere() { VeskConfig::CGlobalSetting::Instance().SetIsCanReRegisterSameID(TRUE); }
    ~AllowedWhileHere() { VeskConfig::CGlobalSetting::Instance().SetIsCanReRegisterSameID(FALSE); }
  } allowed;
  const UINT redraws = chart->GetRedrawCount();
  EXPECT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  EXPECT_TRUE(chart->FilterCommodityID(index->GetCommodityID()));
  EXPECT_FALSE(chart->SetDataSource(index->GetCommodityID(), FALSE));
  Painted(*chart);
  EXPECT_EQ(chart->GetRedrawCount(), redraws) << "registered and drawn anew";
  EXPECT_TRUE(chart->SetDataSource(index->GetCommodityID(), TRUE)) << "forced, as the exchange's clear does";
  Painted(*chart);
  EXPECT_EQ(chart->GetRedrawCount(), redraws + 1);
}

TEST_F(SmallINTChart, PriceIntervalsFollowTheHeightOfThePricePart) {
  CVeskCommodity* index = International("NDX", PackedTime(9, 30), PackedTime(16, 0), 0);
  Passive(index, 10000, 10400, 9600);
  chart->SetIsShowStockName(FALSE);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  chart->SetPriceRangeScale(CVeskPriceVolumeChart::eLimitRange);
  // The price part is five ninths of the height: 216 -> 120, 218 -> 121, 326 -> 181, 452 -> 251.
  for (auto [height, steps] : {std::pair<int, size_t>{216, 1}, {218, 2}, {326, 3}, {452, 4}}) {
    chart->MoveWindow(0, 0, 400, height, TRUE);
    Painted(*chart);
    EXPECT_EQ(chart->GetGridPrices().size(), 2 * steps + 1) << height;
  }
}

// The base layer's grid frame: the filled rectangle that starts right of the left margin.
const Platform::RecordedRect* SmallChartGridFrame(const Platform::Recording& base) {
  const COLORREF key = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(4);
  for (const auto& r : base.rects)
    if (r.color == key && r.rect.left > 0) return &r;
  return nullptr;
}

template <class Chart>
class SmallChartMarginProbe : public Chart {
 public:
  int TopMargin() const { return this->m_nTopMargin; }
};

TEST_F(SmallINTChart, ThePriceGridStartsTwoThirdsOfTheTopMarginDown) {
  SmallChartMarginProbe<CKorvixPVSmallINTCtrl> international;
  SmallChartMarginProbe<CKorvixPVSmallCtrl> stock;
  ASSERT_TRUE(international.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 21));
  ASSERT_TRUE(stock.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 22));
  international.ShowEmptyUI();
  Painted(international);
  Painted(stock);
  const auto intBase = Platform::GetBitmapRecording(international.GetBaseLayer());
  const auto stockBase = Platform::GetBitmapRecording(stock.GetBaseLayer());
  const auto* intFrame = SmallChartGridFrame(intBase);
  const auto* stockFrame = SmallChartGridFrame(stockBase);
  ASSERT_NE(intFrame, nullptr);
  ASSERT_NE(stockFrame, nullptr);
  ASSERT_GE(international.TopMargin(), 3);
  EXPECT_EQ(intFrame->rect.top, international.TopMargin() / 3 * 2);
  EXPECT_EQ(stockFrame->rect.top, stock.TopMargin()) << "the stock cell keeps the whole margin";
}

// ---- the titled small chart ----

class TitledChart : public ChartTest::WithChart<SmallChartFixture, CKorvixGlobalSmallChart> {
 protected:
  TitledChart() : WithChart(CRect(0, 0, 0, 0), 4) {}
};

TEST_F(TitledChart, RowHeightAndTitleFontFollowTheClientHeight) {
  EXPECT_EQ(chart->GetTitleFontLevel(), 24) << "before the first resize";
  // nine tenths of the row, at most the cell a row's text box holds (the row less five pixels)
  for (auto [height, row, level] : {std::tuple<int, int, int>{250, 22, 17}, {249, 26, 21}, {440, 40, 35}}) {
    chart->MoveWindow(0, 0, 300, height, TRUE);
    EXPECT_EQ(chart->GetRowHeight(), row) << height;
    EXPECT_EQ(chart->GetTitleFontLevel(), level) << height;
  }
}

TEST_F(TitledChart, AStoppedCommodityTitleTooltipAndTitleClick) {
  chart->MoveWindow(0, 0, 300, 250, TRUE);
  CVeskCommodity* stopped = session.Add(eMarketTSE, "2303");
  stopped->SetProperty(eCPStopBusiness, 1);
  Passive(stopped, 5000, 5350, 4650);
  ASSERT_TRUE(chart->SetCommodityID(stopped->GetCommodityID()));
  chart->ChangeTitalInfo(stopped->GetCommodityID(), TRUE);
  const auto shown = Painted(*chart);
  EXPECT_STREQ(chart->GetTitleText(0).GetString(), "2303(休)");
  EXPECT_STREQ(chart->GetTitleText(1).GetString(), "12/17") << "the market's trading date";
  EXPECT_NE(shown.FindText("2303(休)"), nullptr);

  const CRect title = chart->GetTitleCellRect(0);
  ASSERT_FALSE(title.IsRectEmpty());
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(title.left + 2, title.CenterPoint().y));
  EXPECT_STREQ(chart->GetToolTipText().GetString(), "前往走勢圖頁面 \n2303(休)");
  {
    // The pointer resting on the title shows the tip with both its lines inside it.
    Platform::VirtualClock clock{1'700'000'000'000};
    CPoint at(title.left + 3, title.CenterPoint().y);
    chart->ClientToScreen(&at);
    Platform::SendMouseInput(WM_MOUSEMOVE, at);
    Platform::AdvanceClockAndPump(clock, 1000);
    HWND tip = nullptr;
    for (HWND h : Platform::FindWindows(TOOLTIPS_CLASS, nullptr))
      if (::IsWindowVisible(h)) tip = h;
    ASSERT_NE(tip, nullptr) << "no tip showed over the title";
    CRect client;
    ::GetClientRect(tip, &client);
    const Platform::Recording drawn = Platform::GetRecording(tip);
    for (const char* line : {"前往走勢圖頁面", "2303(休)"}) {
      const Platform::RecordedText* text = drawn.FindText(line);
      ASSERT_NE(text, nullptr) << line;
      EXPECT_TRUE(client.PtInRect(CPoint(text->bounds.left, text->bounds.top)) && text->bounds.bottom <= client.bottom &&
                  text->bounds.right <= client.right)
          << line << " drawn outside the tip";
    }
    Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(at.x, at.y + 200));
    Platform::PumpUntilIdle();
  }

  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(title.left + 2, title.CenterPoint().y));
  ASSERT_EQ(parent.notices.size(), 1u);
  EXPECT_EQ(parent.notices[0], std::make_pair(static_cast<UINT>(WM_KORVIX_CHART_TITLE_CLICK),
                                              static_cast<WPARAM>(stopped->GetCommodityID())));
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(title.right + 5, title.CenterPoint().y));
  EXPECT_EQ(parent.notices.size(), 1u) << "a click outside the title cell sends nothing";
}

// Over the title the hand cursor shows, elsewhere the arrow.
TEST_F(TitledChart, TheHandOverTheTitleAndTheArrowElsewhere) {
  chart->MoveWindow(0, 0, 300, 250, TRUE);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2308");
  Passive(stock, 5000, 5350, 4650);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Painted(*chart);
  const CRect title = chart->GetTitleCellRect(0);
  ASSERT_FALSE(title.IsRectEmpty());
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(title.left + 2, title.CenterPoint().y));
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND));
  EXPECT_STREQ(chart->GetToolTipText().GetString(), "前往走勢圖頁面 \n2308");
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 150));
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(title.left + 3, title.CenterPoint().y));
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND));
}

TEST_F(TitledChart, TheScaleMarkOfFixedAndDefaultScales) {
  chart->MoveWindow(0, 0, 300, 250, TRUE);
  auto day = [&](CVeskCommodity* c) {
    Ticks(c, {{PackedTime(9, 0), 5100, 5}, {PackedTime(9, 5), 4950, 5}});
  };
  // Fixed on the day range: real limits still span the day's high and low.
  CVeskCommodity* fixed = session.Add(eMarketTSE, "2317");
  Passive(fixed, 5000, 5350, 4650);
  chart->SetFixRangScale(TRUE, CVeskPriceVolumeChart::eDayRange);
  ASSERT_TRUE(chart->SetCommodityID(fixed->GetCommodityID()));
  day(fixed);
  Painted(*chart);
  EXPECT_EQ(chart->GetItems()[0].lDisplayMax, 5100);
  EXPECT_EQ(chart->GetItems()[0].lDisplayMin, 4900) << "symmetric about the reference";
  EXPECT_STREQ(chart->GetTitleText(3).GetString(), "頂");
  EXPECT_STREQ(chart->GetTitleText(2).GetString(), "09:05") << "the last minute";

  struct {
    const char* symbol;
    EMarketType market;
    LONG ceiling, floor;
    const char* mark;
    LONG wantCeiling, wantFloor;
  } rows[] = {
      {"2412", eMarketTSE, 5350, 4650, "漲", 5350, 4650},
      {"2882", eMarketTSE, kNoPrice, kNoPrice, "頂", 5175, 4825},
      {"TXO1", eMarketTFO, 5350, 4650, "頂", 5175, 4825},   // options: always estimated
      {"TXO2", eMarketTFO2, 5350, 4650, "頂", 5175, 4825},
  };
  for (const auto& row : rows) {
    auto next = std::make_unique<CKorvixGlobalSmallChart>();
    ASSERT_TRUE(next->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 250), &parent, 5));
    next->SetDefaultRangScale(CVeskPriceVolumeChart::eLimitRange);
    CVeskCommodity* c = session.Add(row.market, row.symbol);
    Passive(c, 5000, row.ceiling, row.floor);
    ASSERT_TRUE(next->SetCommodityID(c->GetCommodityID()));
    day(c);
    Painted(*next);
    EXPECT_STREQ(next->GetTitleText(3).GetString(), row.mark) << row.symbol;
    EXPECT_EQ(next->GetItems()[0].lCeilingPrice, std::max<LONG>(row.wantCeiling, 5100)) << row.symbol;
    EXPECT_EQ(next->GetItems()[0].lFloorPrice, std::min<LONG>(row.wantFloor, 4950)) << row.symbol;
  }
}

TEST_F(TitledChart, AnInternationalCommodityInTaiwanTimeAndTheQuoteLine) {
  chart->MoveWindow(0, 0, 300, 250, TRUE);
  CVeskCommodity* index = International("DJI", PackedTime(9, 30), PackedTime(16, 0), 720);
  Passive(index, 390000, 400000, 380000);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  Ticks(index, {{PackedTime(9, 30), 390500, 5}, {PackedTime(9, 45), 391000, 5}});
  const auto shown = Painted(*chart);
  ASSERT_EQ(chart->GetItems()[0].vecPrice.size(), 2u);
  EXPECT_EQ(chart->GetItems()[0].vecPrice.front().lTime, PackedTime(21, 30));
  EXPECT_STREQ(chart->GetTitleText(1).GetString(), "12/16") << "the international profile's date";
  EXPECT_STREQ(chart->GetTitleText(2).GetString(), "21:45");
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommodityWarningData), 1u);
  // A quote update redraws the quote line only, not the chart.
  const UINT redraws = chart->GetRedrawCount();
  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(index);
  quote.TradePrice = 391500;
  quote.DiffPrice = 1500;
  quote.PriceStatus = 2;
  Platform::ResetRecording(chart->GetSafeHwnd());
  Arrive(index, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_EQ(chart->GetRedrawCount(), redraws);
  const auto quoteLine = Platform::GetRecording(chart->GetSafeHwnd());
  EXPECT_FALSE(quoteLine.TextsContaining("3915").empty()) << "the trade price in the quote line";
}

// The cell shows every market: the time switch and the exchange's clear register it again as
// the commodity switch does, and the filter takes a Taiwan stock too.
TEST_F(TitledChart, ATaiwanStockStaysDrawnThroughTheTimeSwitchAndTheFilter) {
  chart->MoveWindow(0, 0, 300, 250, TRUE);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  Passive(stock, 5000, 5350, 4650);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{PackedTime(9, 0), 5100, 5}, {PackedTime(9, 5), 4950, 5}});
  Painted(*chart);
  ASSERT_EQ(chart->GetItems()[0].vecPrice.size(), 2u);
  const LONG start = chart->GetStartTime(), end = chart->GetEndTime();
  chart->SetTWTimeDisplay(FALSE);
  EXPECT_TRUE(chart->IsReady());
  // Registered anew, the day's ticks come again.
  Ticks(stock, {{PackedTime(9, 0), 5100, 5}, {PackedTime(9, 5), 4950, 5}});
  Painted(*chart);
  EXPECT_EQ(chart->GetItems()[0].vecPrice.size(), 2u) << "the curve after the time switch";
  EXPECT_EQ(chart->GetStartTime(), start);
  EXPECT_EQ(chart->GetEndTime(), end);
  EXPECT_EQ(chart->GetLeftCharCount(), 8);
  EXPECT_STREQ(chart->GetTitleText(2).GetString(), "09:05");
  chart->SetTWTimeDisplay(TRUE);

  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  Passive(other, 8000, 8560, 7440);
  EXPECT_TRUE(chart->FilterCommodityID(other->GetCommodityID()));
  EXPECT_EQ(chart->GetCurCommodity(), other->GetCommodityID());
  EXPECT_EQ(Registrations(other, VeskDataGroup::eCommodityWarningData), 1u);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  EXPECT_TRUE(chart->IsReady());
  EXPECT_STREQ(chart->GetTitleText(0).GetString(), other->GetName());
  EXPECT_EQ(chart->GetCommodityID(), CKorvixControlWnd::kNoCommodity) << "the base window's identifier stays";
  EXPECT_FALSE(chart->FilterCommodityID(CKorvixControlWnd::kNoCommodity));

  // An international one keeps the cell's eight characters of scale through the switch.
  CVeskCommodity* index = International("DJI", PackedTime(9, 30), PackedTime(16, 0), 720);
  Passive(index, 390000, 400000, 380000);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  chart->SetTWTimeDisplay(FALSE);
  EXPECT_EQ(chart->GetLeftCharCount(), 8);
  EXPECT_TRUE(chart->IsReady());
}

// A cell has no query line: a click in its chart shows none, and no readout is drawn for it, not
// even into a layer that is never shown (its lines overran the readout's box).
TEST_F(TitledChart, AClickInTheChartShowsNoQueryLineAndNoReadoutIsDrawn) {
  chart->MoveWindow(0, 0, 300, 250, TRUE);
  CVeskCommodity* index = International("DJI", PackedTime(9, 30), PackedTime(16, 0), 720);
  Passive(index, 390000, 400000, 380000);
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    chart->SetCommodityID(index->GetCommodityID());
    Ticks(index, {{PackedTime(9, 30), 390500, 5}, {PackedTime(9, 45), 391000, 8472}});
    Painted(*chart);
    chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 120));
    chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 120));
    Painted(*chart);
  });
  EXPECT_FALSE(chart->IsShowQueryLine()) << "the click";
  EXPECT_TRUE(parent.notices.empty());
  EXPECT_EQ(chart->GetQueryLayer(), nullptr) << "a query layer drawn for a cell";
  for (const auto& text : Platform::GetRecording(chart->GetSafeHwnd()).texts)
    EXPECT_EQ(text.text.find("時間:"), std::string::npos) << text.text;
  EXPECT_EQ(lines, "");
}

// Ticks before the reference: no scale about a reference of zero, whose lower half would read as
// negative prices (and overrun the scale's boxes); the scale comes with the reference.
TEST_F(TitledChart, NoScaleIsDrawnBeforeTheReferenceIsKnown) {
  chart->MoveWindow(0, 0, 300, 250, TRUE);
  CVeskCommodity* index = International("N225", PackedTime(8, 0), PackedTime(14, 0), 60);
  Passive(index, 0);
  auto prices = [&] {
    std::vector<std::string> shown;
    for (const auto& text : Platform::GetBitmapRecording(chart->GetDataLayer()).texts)
      if (text.text.find('.') != std::string::npos) shown.push_back(text.text);
    return shown;
  };
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    chart->SetCommodityID(index->GetCommodityID());
    Ticks(index, {{PackedTime(8, 0), 3915000, 5}, {PackedTime(8, 15), 3916000, 8}});
    Painted(*chart);
  });
  EXPECT_EQ(lines, "");
  for (const std::string& text : prices()) EXPECT_NE(text.rfind('-', 0), 0u) << text;
  EXPECT_TRUE(prices().empty()) << prices().front();

  Passive(index, 3915020);
  Arrive(index, VeskDataGroup::eCommonPassivatePriceVolumeData);
  Ticks(index, {{PackedTime(8, 0), 3915000, 5}, {PackedTime(8, 15), 3916000, 8}, {PackedTime(8, 16), 3916100, 2}});
  Painted(*chart);
  EXPECT_FALSE(prices().empty()) << "the scale once the reference is known";
  for (const std::string& text : prices()) EXPECT_NE(text.rfind('-', 0), 0u) << text;
}

}  // namespace
