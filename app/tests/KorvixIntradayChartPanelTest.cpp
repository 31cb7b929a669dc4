// The composite price-volume chart in a panel of the program: a probe panel in the frame's pane
// shows a listed stock and then an international commodity, fed through the market data library
// as the decoders feed it; the test reads what the chart's layers hold.
#include <gtest/gtest.h>

#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixCompositePriceVolumeChart.h"
#include "CKorvixMainFrame.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "ElementArrayData.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProbePanel.h"
#include "KorvixProbePanelFixture.h"
#include "SnapshotData.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

using KorvixTest::CProbePanel;

constexpr int kChart = 1;
LONG ChartTime(int h, int m) { return (h << 16) | (m << 8); }

class KorvixIntradayChartPanelTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    auto& profiles = session.Handler().marketProfiles;
    profiles[{eMarketTSE, 1}] = ChartTime(9, 0);
    profiles[{eMarketTSE, 2}] = ChartTime(13, 30);
    profiles[{eMarketTSE, 3}] = 15;
    stock = session.Add(eMarketTSE, "2330");
    abroad = session.Add(eMarketINT, "DJI");
    auto& intProfiles = session.Handler().intProfiles;
    intProfiles[{abroad->GetCommodityID(), 0}] = CDataLibSession::PackedDate(2024, 6, 10);
    intProfiles[{abroad->GetCommodityID(), 1}] = ChartTime(9, 30);
    intProfiles[{abroad->GetCommodityID(), 2}] = ChartTime(16, 0);
    intProfiles[{abroad->GetCommodityID(), 3}] = 720;
    CProbePanel::Prepare({
        {[] { return std::make_unique<CKorvixCompositePriceVolumeChart>(); }, kChart, CPoint(0, 0), CPoint(100, 100)},
    });
    OpenFrame();
  }

  Platform::VirtualClock clock{1718000000000};
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* abroad = nullptr;
};

TEST_F(KorvixIntradayChartPanelTest, TheCompositeChartShowsAStockThenAnInternationalCommodity) {
  Reference(stock, 10000);
  CProbePanel* probe = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProbeOn(stock, probe));
  auto* chart = probe->DisplayAs<CKorvixCompositePriceVolumeChart>(kChart);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetShownChart(), &chart->GetStockChart());
  CRect panel, area;
  probe->GetClientRect(&panel);
  chart->GetStockChart().GetWindowRect(&area);
  EXPECT_EQ(area.Width(), panel.Width());

  Ticks(stock, {{ChartTime(9, 0) | 3, 10050}, {ChartTime(9, 30), 10100}, {ChartTime(10, 0), 9950}});
  Platform::AdvanceClockAndPump(clock, 1100);
  CVeskPriceVolumeChart& stockChart = chart->GetStockChart();
  EXPECT_EQ(stockChart.GetItems()[0].vecPrice.size(), 3u);
  const auto base = Platform::GetBitmapRecording(stockChart.GetBaseLayer());
  EXPECT_NE(base.FindText("09"), nullptr);
  const auto data = Platform::GetBitmapRecording(stockChart.GetDataLayer());
  EXPECT_FALSE(data.lines.empty());
  EXPECT_NE(data.FindText("101"), nullptr) << "the day's high";
  EXPECT_NE(data.FindText("107.00"), nullptr) << "the limit-up grid price";

  // An international commodity of the peer's trading day: the international chart takes over.
  Reference(abroad, 390000);
  ASSERT_TRUE(chart->SetCommodityID(abroad->GetCommodityID()));
  EXPECT_EQ(chart->GetShownChart(), &chart->GetINTChart());
  Ticks(abroad, {{ChartTime(9, 30), 390500}, {ChartTime(9, 45), 391000}, {ChartTime(10, 0), 389000}});
  CVeskPriceVolumeINTChart& international = chart->GetINTChart();
  ASSERT_EQ(international.GetItems()[0].vecPrice.size(), 3u);
  EXPECT_EQ(international.GetItems()[0].vecPrice.front().lTime, ChartTime(21, 30)) << "in Taiwan time";
  EXPECT_FALSE(Platform::GetBitmapRecording(international.GetDataLayer()).lines.empty());
  // 21:30 to 04:00 in Taiwan: the hours run on past midnight.
  const auto hours = Platform::GetBitmapRecording(international.GetBaseLayer());
  EXPECT_NE(hours.FindText("22"), nullptr);
  EXPECT_NE(hours.FindText("00"), nullptr);
  EXPECT_NE(hours.FindText("04"), nullptr);

  // Closing the pane's panel ends the charts' subscriptions.
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0, nullptr), 1);
  Platform::PumpUntilIdle();
  auto* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  for (CVeskCommodity* c : {stock, abroad})
    EXPECT_EQ(handler->GetRegistrationCount(c->GetCommodityID(), VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
}

}  // namespace
