// The international chart and the composite that shows it or the stock chart: Taiwan-time shifts
// of the trading hours, the international series, estimated limits, the commodity filter, the
// exchange clear; the composite's choice of child, relays and daily clear.
#include <gtest/gtest.h>

#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixCompositePriceVolumeChart.h"
#include "CUserSetting.h"
#include "CVeskFieldDisplay.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "ChartTestSupport.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/Recording.h"
#include "VeskLayoutColorConvert.h"

namespace {

using ChartTest::kNoPrice;
using ChartTest::PackedTime;

class INTChartFixture : public ChartTest::NoticeParentFixture<LPARAM> {
 protected:
  INTChartFixture()
      : NoticeParentFixture("panel", 640, 480,
                            {WM_KORVIX_CROSS_LINE, WM_KORVIX_UPDATE_STOCK_COLOR, WM_KORVIX_CHANGE_PRODUCT}) {}
  CVeskCommodity* International(const char* symbol, LONG open, LONG close, int offset, LONG exchange = 7) {
    CVeskCommodity* commodity = NoticeParentFixture::International(symbol, open, close, offset);
    commodity->SetProperty(eCPStrikePriceDot, exchange);
    return commodity;
  }
  // The limits on the commodity only: the passive record keeps its own.
  void Reference(CVeskCommodity* commodity, LONG ref, LONG ceiling = kNoPrice, LONG floor = kNoPrice) {
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(commodity);
    passive.RefPrice = ref;
    commodity->SetProperty(eCPRefPrice, ref);
    commodity->SetProperty(eCPCeilingPrice, ceiling);
    commodity->SetProperty(eCPFloorPrice, floor);
    Arrive(commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
};

class INTChart : public ChartTest::WithChart<INTChartFixture, CVeskPriceVolumeINTChart> {
 protected:
  INTChart() : WithChart(CRect(0, 0, 600, 440), 9) {}
};

TEST_F(INTChart, HoursAcrossMidnightInTaiwanTime) {
  // 09:00-16:00 in the market, 13 hours behind: 22:00 to 05:00 in Taiwan.
  CVeskCommodity* index = International("DJI", PackedTime(9, 0), PackedTime(16, 0), 780);
  Reference(index, 10000, 10500, 9500);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  EXPECT_TRUE(chart->IsReady());
  EXPECT_EQ(chart->GetINTOffsetTime(PackedTime(22, 0)), PackedTime(11, 0));
  EXPECT_EQ(chart->GetOffsetMinTick(), 1320);
  const auto& item = chart->GetItems()[0];
  EXPECT_EQ(item.lOpenTime, 0);
  EXPECT_EQ(item.lCloseTime, PackedTime(7, 0));
  EXPECT_EQ(item.lMergeStartTime, PackedTime(9, 0));
  EXPECT_EQ(chart->GetStartTime(), 0);
  EXPECT_EQ(chart->GetEndTime(), PackedTime(7, 15));
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommodityWarningData), 0u);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);

  // A market ahead of Taiwan: 01:00 two hours earlier is 23:00 of the day before.
  CVeskCommodity* early = International("N225", PackedTime(1, 0), PackedTime(6, 0), -120);
  Reference(early, 10000, 10500, 9500);
  ASSERT_TRUE(chart->SetCommodityID(early->GetCommodityID()));
  EXPECT_EQ(chart->GetINTOffsetTime(PackedTime(1, 0)), PackedTime(23, 0));
  EXPECT_EQ(chart->GetOffsetMinTick(), 1380);

  // The market's own time keeps the profile's hours.
  chart->SetTWTimeDisplay(FALSE);
  EXPECT_EQ(chart->GetItems()[0].lOpenTime, PackedTime(1, 0));
  EXPECT_EQ(chart->GetOffsetMinTick(), 0);
  EXPECT_EQ(chart->GetINTOffsetTime(PackedTime(22, 0)), PackedTime(22, 0));
}

TEST_F(INTChart, SeriesInTaiwanTimeWithEveryTickRedrawn) {
  CVeskCommodity* index = International("DJI", PackedTime(9, 0), PackedTime(16, 0), 60);
  Reference(index, 10000);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  // Estimated limits 1035/965 with the day range chosen.
  EXPECT_EQ(chart->GetItems()[0].lCeilingPrice, 10350);
  EXPECT_EQ(chart->GetItems()[0].lFloorPrice, 9650);
  EXPECT_TRUE(chart->IsAssignPrice());
  EXPECT_EQ(chart->GetDisplayRangeScale(), CVeskPriceVolumeChart::eDayRange);
  chart->ShowAvgPriceLine(TRUE);
  const UINT start = chart->GetRedrawCount();
  for (int n = 1; n <= 4; ++n) {
    std::vector<std::tuple<LONG, LONG, int>> ticks;
    for (int i = 0; i < n; ++i) ticks.emplace_back(PackedTime(9, i) | 5, 10000 + 10 * i, i == 1 ? 1234 : 100);
    Ticks(index, ticks);
    EXPECT_EQ(chart->GetRedrawCount(), start + static_cast<UINT>(n)) << "no throttle";
  }
  const auto& points = chart->GetItems()[0].vecPrice;
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].lTime, PackedTime(10, 0)) << "shifted into Taiwan time";
  EXPECT_EQ(chart->GetMaxVolume(), 1320) << "rounded up to a multiple of 120";
  ASSERT_EQ(chart->GetAvgPrices().size(), 4u);
  EXPECT_EQ(chart->GetAvgPrices()[1].lClose, 10005);
  EXPECT_EQ(chart->GetAvgPrices()[3].lClose, 10015);
  EXPECT_TRUE(chart->GetVolumes().back().nState == 0);
}

// The figures strip over the chart: price, change, change percentage and traded value, centred,
// at widths of 8, 7, 7 and 8 characters, fed by the quote of the commodity shown.
TEST_F(INTChart, TheFiguresStripShowsPriceChangePercentageAndValue) {
  CVeskCommodity* index = International("DJI", PackedTime(9, 0), PackedTime(16, 0), 60);
  Reference(index, 10000);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  const CVeskFieldDisplay& strip = chart->GetFieldDisplay();
  auto column = [&](int field) {
    int row = -1, col = -1;
    if (!strip.GetFieldClassPos(static_cast<CVeskFieldsClass::enumFieldType>(field), row, col) || row != 0) return -1;
    return col;
  };
  EXPECT_EQ(chart->GetFieldWidths(), (std::vector<int>{8, 7, 7, 8}));
  EXPECT_EQ(column(0x20000), 0);
  EXPECT_EQ(column(0x40000), 1);
  EXPECT_EQ(column(0x110000), 2);
  EXPECT_EQ(column(0x120000), 3);
  EXPECT_EQ(column(0x30000), -1) << "no traded volume";
  EXPECT_EQ(strip.GetFieldDrawTextStyle(0, 0), 2085u);
  const CRect field = chart->GetFieldRect();
  EXPECT_FALSE(field.IsRectEmpty());
  EXPECT_LT(field.bottom, chart->GetPriceArea().top) << "above the price grid";
  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(index);
  quote.TradePrice = 10150;
  Platform::ResetRecording(chart->GetSafeHwnd());
  Arrive(index, VeskDataGroup::eCommonPriceVolumeData);
  const auto* price = Platform::GetRecording(chart->GetSafeHwnd()).FindText("101.50");
  ASSERT_NE(price, nullptr) << "the price reaches its cell";
  EXPECT_TRUE(field.PtInRect(price->position)) << price->position.x << "," << price->position.y;
}

TEST_F(INTChart, TheCursorReadoutHasNoHighAndLowLinesAndTheAverageOnlyWhenShown) {
  CVeskCommodity* index = International("DJI", PackedTime(9, 0), PackedTime(16, 0), 60);
  Reference(index, 10000);
  ASSERT_TRUE(chart->SetCommodityID(index->GetCommodityID()));
  Ticks(index, {{PackedTime(9, 0) | 5, 10010, 4}, {PackedTime(9, 1) | 5, 10030, 6}});
  for (const bool average : {false, true}) {
    chart->ShowAvgPriceLine(average);
    chart->MoveCursorLineHome();
    chart->MoveCursorLineRight();
    std::vector<std::string> lines;
    for (const auto& text : Platform::GetBitmapRecording(chart->GetQueryLayer()).texts) lines.push_back(text.text);
    std::string all;
    for (const std::string& line : lines) all += line + "|";
    std::vector<std::string> heads;
    for (const char* head : {"時間:", "最高:", "最低:", "價:", "量:", "漲跌:", "均價:"})
      if (all.find(head) != std::string::npos) heads.push_back(head);
    const std::vector<std::string> expected =
        average ? std::vector<std::string>{"時間:", "價:", "量:", "漲跌:", "均價:"}
                : std::vector<std::string>{"時間:", "價:", "量:", "漲跌:"};
    EXPECT_EQ(heads, expected) << all;
    EXPECT_NE(all.find("10:01"), std::string::npos) << "the minute in Taiwan time: " << all;
    EXPECT_NE(all.find("100.30"), std::string::npos) << "its close: " << all;
    const size_t change = all.find("漲跌:");
    ASSERT_NE(change, std::string::npos);
    EXPECT_NE(all.substr(change, all.find('|', change) - change).find("0.30"), std::string::npos)
        << "the change from the reference: " << all;
  }
}

TEST_F(INTChart, CurvesInTheLayoutsBidAndAskColours) {
  EXPECT_EQ(chart->GetPriceChart().GetUpCurveColor().GetValue(), VeskLayoutColorConvert::GetBidCurveColor().GetValue());
  EXPECT_EQ(chart->GetPriceChart().GetDownCurveColor().GetValue(), VeskLayoutColorConvert::GetAskCurveColor().GetValue());
  CVeskPriceVolumeChart stockChart;
  ASSERT_TRUE(stockChart.Create(WS_CHILD, CRect(0, 0, 200, 100), chart->GetParent(), 91));
  EXPECT_NE(stockChart.GetPriceChart().GetUpCurveColor().GetValue(),
            VeskLayoutColorConvert::GetBidCurveColor().GetValue())
      << "the stock chart keeps the palette's rise colour";
}

TEST_F(INTChart, FilterAndExchangeClear) {
  CVeskCommodity* index = International("DJI", PackedTime(9, 0), PackedTime(16, 0), 780, 7);
  CVeskCommodity* dini = International("DINI", PackedTime(9, 0), PackedTime(16, 0), 780);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  EXPECT_FALSE(chart->FilterCommodityID(CKorvixControlWnd::kNoCommodity));
  EXPECT_FALSE(chart->FilterCommodityID(0x7777));
  EXPECT_FALSE(chart->FilterCommodityID(stock->GetCommodityID()));
  EXPECT_FALSE(chart->FilterCommodityID(dini->GetCommodityID()));
  EXPECT_FALSE(chart->IsValidCommodityID());
  EXPECT_TRUE(chart->FilterCommodityID(index->GetCommodityID()));
  EXPECT_TRUE(chart->IsReady());
  // A clear of another exchange leaves the chart; its own exchange registers it again.
  EXPECT_EQ(chart->SendMessage(WM_KORVIX_CLEAR_INT_DATA, 8, 0), 1);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  chart->UnregisterTrigger();
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  EXPECT_EQ(chart->SendMessage(WM_KORVIX_CLEAR_INT_DATA, 8, 0), 1);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  EXPECT_EQ(chart->SendMessage(WM_KORVIX_CLEAR_INT_DATA, 7, 0), 1);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  // Another market is subscribed but not made ready.
  chart->SetCommodityID(stock->GetCommodityID());
  EXPECT_FALSE(chart->IsReady());
}

class CompositeChart : public ChartTest::WithChart<INTChartFixture, CKorvixCompositePriceVolumeChart> {
 protected:
  CompositeChart() : WithChart(CRect(0, 0, 600, 440), 11) {}
  void AfterChart() override {
    stock = session.Add(eMarketTSE, "2330");
    Reference(stock, 1000, 1070, 930);
  }
  CVeskCommodity* stock = nullptr;
};

TEST_F(CompositeChart, ShowsTheChartForTheMarket) {
  EXPECT_EQ(chart->GetShownChart(), &chart->GetStockChart());
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(chart->GetShownChart(), &chart->GetStockChart());
  int tw = -1;
  EXPECT_FALSE(chart->GetIsTWTime(tw));
  EXPECT_EQ(tw, -1);
  VeskConfig::CUserSetting::Instance().SetInt(1, "AvgLine", "F7");
  CVeskCommodity* dji = International("DJI", PackedTime(9, 0), PackedTime(16, 0), 780);
  ASSERT_TRUE(chart->SetCommodityID(dji->GetCommodityID()));
  EXPECT_EQ(chart->GetShownChart(), &chart->GetINTChart());
  EXPECT_TRUE(chart->GetINTChart().IsWindowVisible());
  EXPECT_FALSE(chart->GetStockChart().IsWindowVisible());
  EXPECT_TRUE(chart->GetINTChart().IsShowAvgLine());
  EXPECT_TRUE(chart->IsInitializeINTChartMenu());
  CRect area;
  chart->GetINTChart().GetWindowRect(&area);
  EXPECT_EQ(area.Width(), 600);
  EXPECT_TRUE(chart->GetIsTWTime(tw));
  EXPECT_EQ(tw, 1);
  EXPECT_EQ(chart->GetIsStockAppended(stock->GetCommodityID()), -1);
  // A second international commodity switches nothing; the hidden stock chart keeps its own.
  CVeskCommodity* nikkei = International("N225", PackedTime(8, 0), PackedTime(14, 0), 60);
  ASSERT_TRUE(chart->SetCommodityID(nikkei->GetCommodityID()));
  EXPECT_EQ(chart->GetShownChart(), &chart->GetINTChart());
  EXPECT_EQ(chart->GetINTChart().GetItems()[0].dwCommodityID, nikkei->GetCommodityID());
  EXPECT_EQ(chart->GetStockChart().GetItems()[0].dwCommodityID, stock->GetCommodityID());
  EXPECT_FALSE(CKorvixCompositePriceVolumeChart::IsCanShowStockReview(16));
  EXPECT_TRUE(CKorvixCompositePriceVolumeChart::IsCanShowStockReview(17));
  EXPECT_FALSE(chart->SetCommodityID(CKorvixControlWnd::kNoCommodity));
}

TEST_F(CompositeChart, QueryLineStateAndRelayedNotices) {
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{PackedTime(9, 0) | 5, 1010, 3}, {PackedTime(9, 10) | 5, 1020, 4}});
  chart->ChangeQuryLineState(3);
  EXPECT_TRUE(chart->IsShowQueryLine());
  EXPECT_EQ(chart->GetStockChart().GetQueryIndex(), 10) << "the last minute of data";
  ASSERT_FALSE(parent.notices.empty());
  EXPECT_EQ(parent.notices.back().first, static_cast<UINT>(WM_KORVIX_CROSS_LINE)) << "relayed to the panel";
  chart->ChangeQuryLineState(3);
  EXPECT_FALSE(chart->IsShowQueryLine());
}

// The panel's menu toggles the main index overlay by what the composite reports: the second toggle
// removes it again, and the international chart, having no overlays, leaves the stock chart's alone.
TEST_F(CompositeChart, TheMainIndexOverlayTogglesOnAndOff) {
  CVeskCommodity* index = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSEWEI", "加權指數", "^TSEWEI", "", 2, &index));
  Reference(index, 2000000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  auto toggle = [&] { chart->SetAppendTwIndex(!chart->GetOverLapTwIndexID()); };
  toggle();
  EXPECT_EQ(chart->GetOverLapTwIndexID(), 1);
  ASSERT_EQ(chart->GetStockChart().GetItems().size(), 2u);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  toggle();
  EXPECT_EQ(chart->GetOverLapTwIndexID(), 0);
  EXPECT_EQ(chart->GetStockChart().GetItems().size(), 1u);
  EXPECT_EQ(Registrations(index, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  toggle();
  CVeskCommodity* dji = International("DJI", PackedTime(9, 0), PackedTime(16, 0), 780);
  ASSERT_TRUE(chart->SetCommodityID(dji->GetCommodityID()));
  EXPECT_EQ(chart->GetOverLapTwIndexID(), 0) << "the international chart has none";
  chart->SetAppendTwIndex(0);
  EXPECT_EQ(chart->GetStockChart().GetOverLapTwIndexID(), 1) << "kept for the hidden stock chart";
}

TEST_F(CompositeChart, EachCompositeKeepsItsSymbolThroughTheDailyClear) {
  CVeskCommodity* other = session.Add(eMarketTSE, "2303");
  CVeskCommodity* first = session.Add(eMarketTSE, "1101");
  auto second = std::make_unique<CKorvixCompositePriceVolumeChart>();
  ASSERT_TRUE(second->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 12));
  auto third = std::make_unique<CKorvixCompositePriceVolumeChart>();
  ASSERT_TRUE(third->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 13));
  chart->SetCommodityID(stock->GetCommodityID());
  second->SetCommodityID(other->GetCommodityID());
  for (auto* c : {chart.get(), second.get(), third.get()}) EXPECT_EQ(c->SendMessage(WM_KORVIX_SAVE_BEFORE_CLEAR), 1);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  for (auto* c : {chart.get(), second.get(), third.get()})
    EXPECT_EQ(c->SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR), 1);
  EXPECT_EQ(chart->GetStockChart().GetItems()[0].dwCommodityID, stock->GetCommodityID());
  EXPECT_EQ(second->GetStockChart().GetItems()[0].dwCommodityID, other->GetCommodityID());
  EXPECT_EQ(third->GetStockChart().GetItems()[0].dwCommodityID, first->GetCommodityID());
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
}

}  // namespace
