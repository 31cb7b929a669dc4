// The leading-indicator chart: the market index a commodity selects and its subscriptions, the
// curve scale from the day's extreme differences, the middle of the axis before and after the
// first trade, and the history read into curve and bars.
#include <gtest/gtest.h>

#include <vector>

#include "CCommodityProperty.h"
#include "CGlobalSetting.h"
#include "CVeskSFICtrl.h"
#include "ElementArrayData.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

class LeadingIndicatorChart : public QuoteDisplayTest::MarketIndicesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MarketIndicesFixture::SetUp());
    listedIndex->SetProperty(eCPOpenTime, CDataLibSession::PackedTime(9, 0, 0));
    stock = session.Add(eMarketTSE, "2330");
    otcStock = session.Add(eMarketOTC, "6488");
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(listedIndex);
    passive.RefPrice = 1700000;
    passive.CeilingPrice = 1870000;
    passive.FloorPrice = 1530000;
  }
  void History(const std::vector<std::pair<int32_t, int32_t>>& points, int32_t high, int32_t low, int32_t top) {
    auto& history = Data<VeskDataGroup::CSectorForeIndicatorHistoryData>(listedIndex);
    ASSERT_TRUE(history.ReserveElements(static_cast<int32_t>(points.size())));
    history.Size = static_cast<int32_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      history.Element[i].DiffForeIndicator = points[i].first;
      history.Element[i].ForeIndicatorValue = points[i].second;
    }
    history.HighDiffForeIndicator = high;
    history.LowDiffForeIndicator = low;
    history.HighForeIndicatorValue = top;
  }
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* otcStock = nullptr;
};

TEST_F(LeadingIndicatorChart, TheCurveScaleRoundsTheExtremesUpTo500) {
  struct Row {
    LONG high, low, half;
  };
  const Row rows[] = {{730, -1210, 1500}, {0, 0, 500}, {1000, -200, 1000}, {501, 0, 1000}, {0, -500, 500}};
  for (const Row& row : rows)
    EXPECT_EQ(CVeskSFICtrl::CurveHalfHeight(row.high, row.low), row.half) << row.high << " " << row.low;
}

TEST_F(LeadingIndicatorChart, ACommoditySelectsItsMarketsIndex) {
  VeskConfig::CGlobalSetting::Instance().SetIsCanReRegisterSameID(FALSE);
  CVeskSFICtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 190), &host, -8));
  EXPECT_FALSE(chart.SetCommodityID(0x7FFF0001u));
  EXPECT_TRUE(chart.SetCommodityID(otcStock->GetCommodityID()));
  EXPECT_EQ(chart.GetIndexID(), otcIndex->GetCommodityID());
  EXPECT_TRUE(chart.SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(chart.GetIndexID(), listedIndex->GetCommodityID());
  EXPECT_EQ(Registrations(otcIndex, VeskDataGroup::eSectorForeIndicatorHistoryData), 0u);
  EXPECT_TRUE(chart.SetCommodityID(stock->GetCommodityID())) << "a stock never equals its index: subscribed again";
  for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eSectorForeIndicatorHistoryData,
                     VeskDataGroup::eCommonPassivatePriceVolumeData})
    EXPECT_EQ(Registrations(listedIndex, group), 1u) << group;
  EXPECT_TRUE(chart.SetCommodityID(listedIndex->GetCommodityID())) << "the shown index: nothing to do";
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eCommonPriceVolumeData), 1u);
  chart.DestroyWindow();
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eSectorForeIndicatorHistoryData), 0u);
}

TEST_F(LeadingIndicatorChart, TheMiddleOfTheAxisBeforeAndAfterTheFirstTrade) {
  CVeskSFICtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 190), &host, -8));
  Data<VeskDataGroup::CCommonPriceVolumeData>(listedIndex).TradePrice = VeskDataGroup::kNoPrice;
  session.Handler().pushTime = CDataLibSession::PackedTime(9, 0, 30);
  chart.SetCommodityID(stock->GetCommodityID());
  EXPECT_TRUE(chart.IsDataReady());
  EXPECT_EQ(chart.GetCurrentPrice(), 1700000) << "the reference until a minute after the open";

  session.Handler().pushTime = CDataLibSession::PackedTime(9, 1, 1);
  Arrive(listedIndex, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  EXPECT_EQ(chart.GetCurrentPrice(), 0);

  Data<VeskDataGroup::CCommonPriceVolumeData>(listedIndex).TradePrice = 1750000;
  Arrive(listedIndex, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(3));
  EXPECT_EQ(chart.GetCurrentPrice(), 0) << "only a new trade price is read";
  Arrive(listedIndex, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  EXPECT_EQ(chart.GetCurrentPrice(), 1750000);
  EXPECT_EQ(chart.GetMidTextColorIndex(), 4) << "above the reference: the up colour";
  const Platform::Recording painted = Platform::GetRecording(chart.GetSafeHwnd());
  EXPECT_FALSE(painted.TextsContaining("17500").empty()) << "the axis is labelled around the index price";
}

TEST_F(LeadingIndicatorChart, TheHistoryGivesCurveAndBars) {
  CVeskSFICtrl chart;
  ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 190), &host, -8));
  chart.SetCommodityID(stock->GetCommodityID());
  EXPECT_EQ(chart.GetHalfHeight(), 500);
  History({{100, 40}, {730, 60}, {-1210, 20}}, 730, -1210, 60);
  Arrive(listedIndex, VeskDataGroup::eSectorForeIndicatorHistoryData);
  EXPECT_EQ(chart.GetCurveValues(), (std::vector<LONG>{100, 730, -1210}));
  EXPECT_EQ(chart.GetBarValues(), (std::vector<LONG>{40, 60, 20}));
  EXPECT_EQ(chart.GetHalfHeight(), 1500);
  const Platform::Recording painted = Platform::GetRecording(chart.GetSafeHwnd());
  for (const char* label : {"0", "2", "4", "6", "8", "10"}) EXPECT_NE(painted.FindText(label), nullptr) << label;
}

}  // namespace
