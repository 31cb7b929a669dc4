// The market index display: the index a commodity selects, the tick interval, the scale around
// the reference, the series bridging missing closes, the information pane's cells and the query
// line that follows the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "CCommodityProperty.h"
#include "CGlobalSetting.h"
#include "CKorvixSectorChartCtrl.h"
#include "ElementArrayData.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class MarketIndexChart : public QuoteDisplayTest::MarketIndicesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MarketIndicesFixture::SetUp());
    for (CVeskCommodity* index : {listedIndex, otcIndex}) {
      index->SetProperty(eCPOpenTime, CDataLibSession::PackedTime(9, 0, 0));
      index->SetProperty(eCPCloseTime, CDataLibSession::PackedTime(13, 30, 0));
    }
  }
  // (packed time, close) ticks of the listed index.
  void IndexTicks(const std::vector<std::pair<LONG, LONG>>& ticks, LONG high, LONG low) {
    Ticks(listedIndex, ticks, high, low);
  }
  // The listed market's chart at one-minute ticks.
  bool MakeMinuteChart(CKorvixSectorChartCtrl& control, int width, int height) {
    if (!control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &host, -7)) return false;
    control.SetTickUnit(60, 1);
    control.SetMarketType(eMarketTSE);
    return true;
  }
};

TEST_F(MarketIndexChart, ACommoditySelectsItsMarketsIndex) {
  CKorvixSectorChartCtrl control;
  ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 190), &host, -7));
  EXPECT_EQ(control.GetTickUnit(), 300);
  EXPECT_EQ(control.GetChart().GetXPositions(), 55) << "the chart starts on the 300-second interval";
  const std::vector<std::pair<EMarketType, const char*>> rows = {
      {eMarketOTC, "^OTCWEI"}, {eMarketTSEI, "^TSEWEI"}, {eMarketOTCI, "^OTCWEI"}, {eMarketTSE, "^TSEWEI"},
      {eMarketOTC, "^OTCWEI"}, {eMarketTSE_ODD, "^TSEWEI"}, {eMarketOTC, "^OTCWEI"}, {eMarketFUT, "^TSEWEI"}};
  int serial = 0;
  for (const auto& [market, symbol] : rows) {
    CVeskCommodity* c = session.Add(market, ("M" + std::to_string(++serial)).c_str());
    EXPECT_TRUE(control.SetCommodityID(c->GetCommodityID()));
    EXPECT_EQ(control.GetChart().GetTitleText().str(), symbol) << "market " << market;
    EXPECT_EQ(control.GetInfo().GetCommodityID(), std::string(symbol) == "^OTCWEI" ? 2u : 1u);
  }
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eMarketEntrustData), 1u);
  EXPECT_EQ(Registrations(otcIndex, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  EXPECT_FALSE(control.SetCommodityID(0x7FFF0001u));

  control.SetTickUnit(60, 1);
  EXPECT_EQ(control.GetChart().GetXPositions(), 271);
  control.SetTickUnit(120, 1);
  EXPECT_EQ(control.GetChart().GetTickUnit(), 60);
  control.SetTickUnit(300, 1);
  EXPECT_EQ(control.GetChart().GetXPositions(), 55);
  control.DestroyWindow();
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eMarketEntrustData), 0u);
}

TEST_F(MarketIndexChart, TheScaleWidensToStepsOfTwoPointsAroundTheReference) {
  struct Row {
    LONG r, high, low, top, bottom;
  };
  const Row rows[] = {{10000, 12500, 9000, 12600, 7400},
                      {10000, 15000, 9000, 15000, 5000},
                      {10000, 10000, 10000, 10000, 10000},
                      {0, 12500, 9000, 0, 0}};
  for (const Row& row : rows) {
    LONG top = -1, bottom = -1;
    CKorvixSectorChart::ComputeScale(row.r, row.high, row.low, top, bottom);
    EXPECT_EQ(top, row.top) << row.r << " " << row.high;
    EXPECT_EQ(bottom, row.bottom) << row.r << " " << row.high;
  }
}

TEST_F(MarketIndexChart, MissingClosesAreBridgedAndTheFirstPointIsTheReference) {
  const LONG none = VeskDataGroup::kNoPrice;
  IndexTicks({{CDataLibSession::PackedTime(9, 0, 5), none},
              {CDataLibSession::PackedTime(9, 1, 5), none},
              {CDataLibSession::PackedTime(9, 2, 5), 10000},
              {CDataLibSession::PackedTime(9, 3, 5), none},
              {CDataLibSession::PackedTime(9, 4, 5), 12500}},
             12500, 9000);
  CKorvixSectorChartCtrl control;
  ASSERT_TRUE(MakeMinuteChart(control, 480, 190));
  CKorvixSectorChart& chart = control.GetChart();
  ASSERT_GE(chart.GetPrices().size(), 5u);
  EXPECT_EQ(std::vector<LONG>(chart.GetPrices().begin(), chart.GetPrices().begin() + 5),
            (std::vector<LONG>{0, 0, 10000, 10000, 12500}));
  EXPECT_EQ(chart.GetRefPrice(), 0) << "the first point is 0: no reference yet";

  auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(listedIndex);
  passive.RefPrice = 10000;
  Arrive(listedIndex, VeskDataGroup::eCommonPassivatePriceVolumeData);
  EXPECT_EQ(chart.GetRefPrice(), 10000);
  IndexTicks({{CDataLibSession::PackedTime(9, 0, 5), 10000}, {CDataLibSession::PackedTime(9, 4, 5), 12500}}, 12500,
             9000);
  EXPECT_EQ(chart.GetTop(), 12600);
  EXPECT_EQ(chart.GetBottom(), 7400);
}

// With its y texts on, the chart labels the scale in index points around the reference, or in
// percent from it with the "%" unit (12600 over a reference of 10000 is 26 %).
TEST_F(MarketIndexChart, TheScaleIsLabelledInPointsOrInPercentOfTheReference) {
  auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(listedIndex);
  passive.RefPrice = 10000;
  Arrive(listedIndex, VeskDataGroup::eCommonPassivatePriceVolumeData);
  IndexTicks({{CDataLibSession::PackedTime(9, 0, 5), 10000}, {CDataLibSession::PackedTime(9, 4, 5), 12500}}, 12500,
             9000);
  CKorvixSectorChartCtrl control;
  ASSERT_TRUE(MakeMinuteChart(control, 480, 400));
  CKorvixSectorChart& chart = control.GetChart();
  chart.ShowYGridText(1, 1);
  const auto labels = [&] {
    Platform::ResetRecording(chart.GetSafeHwnd());
    chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<std::string> texts;
    for (const Platform::RecordedText& t : Platform::GetRecording(chart.GetSafeHwnd()).texts) texts.push_back(t.text);
    return texts;
  };
  const auto holds = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  const auto percents = [](const std::vector<std::string>& texts) {
    return std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty() && t.back() == '%'; });
  };
  const std::vector<std::string> points = labels();
  EXPECT_TRUE(holds(points, "100.00")) << "the reference in the middle";
  EXPECT_TRUE(holds(points, "+20.80")) << "four fifths of the 26 points above it";
  EXPECT_EQ(percents(points), 0);
  chart.SetYValueType(1);
  const std::vector<std::string> percent = labels();
  EXPECT_TRUE(holds(percent, "0.00%"));
  EXPECT_TRUE(holds(percent, "+20.80%"));
  EXPECT_TRUE(holds(percent, "-20.80%"));
  EXPECT_FALSE(holds(percent, "100.00"));
  chart.SetYValueType(0);
  EXPECT_EQ(percents(labels()), 0) << "back to points, the unit goes";
}

// Every tick redraws the data layer with the title's cells; what a tick drew before must not stay
// behind in the layer (a title text reaching past its cell once piled up four texts a tick).
TEST_F(MarketIndexChart, RepeatedTicksLeaveTheSameTextsOnTheWindow) {
  IndexTicks({{CDataLibSession::PackedTime(9, 0, 5), 10000}, {CDataLibSession::PackedTime(9, 1, 5), 10100}}, 10100,
             10000);
  CKorvixSectorChartCtrl control;
  ASSERT_TRUE(MakeMinuteChart(control, 900, 900));
  CKorvixSectorChart& chart = control.GetChart();
  chart.UpdateWindow();
  const size_t once = Platform::GetRecording(chart.GetSafeHwnd()).texts.size();
  ASSERT_GT(once, 0u);
  for (int i = 0; i < 10; ++i) {
    IndexTicks({{CDataLibSession::PackedTime(9, 0, 5), 10000}, {CDataLibSession::PackedTime(9, 1, 5), 10100 + i}},
               10110, 10000);
    chart.UpdateWindow();
  }
  EXPECT_EQ(Platform::GetRecording(chart.GetSafeHwnd()).texts.size(), once);
}

TEST_F(MarketIndexChart, ADragBeyondTheLastTickPinsTheQueryLine) {
  IndexTicks({{CDataLibSession::PackedTime(9, 0, 5), 10000},
              {CDataLibSession::PackedTime(9, 1, 5), 10100},
              {CDataLibSession::PackedTime(9, 2, 5), 10050}},
             10100, 10000);
  CKorvixSectorChartCtrl control;
  ASSERT_TRUE(MakeMinuteChart(control, 480, 570));
  CKorvixSectorChart& chart = control.GetChart();
  chart.UpdateChart();
  ASSERT_EQ(chart.GetPrices().size(), 3u);
  const int first = chart.GetFirstTickPos();
  const CRect plot = chart.GetPlotArea();
  ASSERT_FALSE(plot.IsRectEmpty());
  const int y = plot.CenterPoint().y;
  chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(plot.right - 2, y));
  EXPECT_FALSE(chart.IsQueryActive()) << "a click beyond the series";
  chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first - 3, y));
  EXPECT_FALSE(chart.IsQueryActive()) << "a click left of the first tick";
  chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first + 1, y));
  ASSERT_TRUE(chart.IsQueryActive());
  EXPECT_EQ(chart.GetQueryIndex(), 0);
  clock.Advance(20);
  chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(plot.right - 2, y));
  EXPECT_EQ(chart.GetQueryIndex(), 2);
  chart.UpdateWindow();
  EXPECT_NE(chart.GetQueryLayer(), nullptr);
  chart.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(chart.IsQueryActive());
}

TEST_F(MarketIndexChart, ThePaneFillsItsCellsAndKeepsAveragesBlankWithoutBothNumbers) {
  CKorvixSectorChartInfo info;
  ASSERT_TRUE(info.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 190), &host, -3));
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  ASSERT_TRUE(info.SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(info.GetCommodityID(), listedIndex->GetCommodityID());
  EXPECT_EQ(info.GetCellText(0, 0, 0).str(), "加權指數");
  EXPECT_EQ(info.GetCellColor(2, 0, 1), Palette(318)) << "buy in red";
  EXPECT_EQ(info.GetCellColor(3, 1, 3), Palette(306)) << "fall in yellow";

  auto& entrust = Data<VeskDataGroup::CMarketEntrustData>(listedIndex);
  entrust.BidVolume = 5000;
  entrust.AskOrders = 40;
  Arrive(listedIndex, VeskDataGroup::eMarketEntrustData,
         VeskDataGroup::OrderToMask(4) | VeskDataGroup::OrderToMask(3));
  EXPECT_FALSE(info.GetCellText(2, 0, 2).IsEmpty());
  EXPECT_TRUE(info.GetCellText(2, 2, 2).IsEmpty()) << "no bid orders yet";
  EXPECT_TRUE(info.GetCellText(2, 2, 4).IsEmpty()) << "no ask volume yet";
  entrust.BidOrders = 400;
  Arrive(listedIndex, VeskDataGroup::eMarketEntrustData, VeskDataGroup::OrderToMask(2));
  EXPECT_EQ(info.GetCellText(2, 2, 2).str(), "12.50");

  auto& counts = Data<VeskDataGroup::CMarketPriceStatusCount>(listedIndex);
  counts.CeilingCount = 7;
  counts.NonDealCount = 3;
  Arrive(listedIndex, VeskDataGroup::eMarketPriceStatusCount);
  EXPECT_EQ(info.GetCellText(3, 0, 2).str(), "7 ");
  EXPECT_EQ(info.GetCellText(3, 1, 6).str(), "3 ");

  auto& fore = Data<VeskDataGroup::CSectorForeIndicatorData>(listedIndex);
  fore.ForeIndicator = VeskDataGroup::kNoPrice;
  Arrive(listedIndex, VeskDataGroup::eSectorForeIndicatorData);
  EXPECT_EQ(info.GetCellText(1, 0, 1).str(), "-");
  EXPECT_EQ(info.GetCellText(1, 0, 3).str(), "-");
}

}  // namespace
