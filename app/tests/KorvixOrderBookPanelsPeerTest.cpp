// The order-book statistics panels in a frame of the program over the quote-server peer: opened
// by quick code and the F8 group key, and drawing the order-book history the peer sends.
#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "KorvixAppTestSupport.h"
#include "KorvixOrderBookPanels.h"
#include "KorvixPeerFrameFixture.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using OrderBookPanelsWithPeer = KorvixTest::PeerFrameFixture;

TEST_F(OrderBookPanelsWithPeer, TheReportOpensByCodeAndF8ReopensTheCategoryChosenLast) {
  ASSERT_TRUE(Type("10801"));
  auto* panel = dynamic_cast<CKorvixMarketEntrustPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_8_1_1_Panel::kPanelId);
  EXPECT_EQ(panel->GetTitleText(), "《集中市場》 綜合委買賣");
  EXPECT_EQ(panel->GetReport().GetKind(), eMarketEntrustAll);
  EXPECT_EQ(panel->GetReport().GetCommodityID(), VeskDataLib::GetMarketIndexCommodityID(eMarketTSE));
  CString caption;
  frame->GetWindowText(caption);
  EXPECT_NE(caption.Find("綜合委買委賣"), -1) << caption.GetString();

  MSG plus{panel->GetSafeHwnd(), WM_CHAR, '+', 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&plus));
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_8_1_2_Panel::kPanelId);
  ASSERT_TRUE(Type("10102"));
  EXPECT_NE(ShownPanelId(), CKorvix_8_1_2_Panel::kPanelId);
  KorvixTest::PressThroughFrame(*frame, VK_F8);
  EXPECT_EQ(ShownPanelId(), CKorvix_8_1_2_Panel::kPanelId) << "F8 opens the category chosen last";
}

TEST_F(OrderBookPanelsWithPeer, TheChartsDrawThePeersHistoryAndMoveTogetherOnAnUpdate) {
  // One-minute periods, whatever an earlier panel left.
  VeskConfig::CGlobalSetting::Instance().SetLastJumpTick(4);
  ASSERT_TRUE(Type("10821"));
  auto* panel = dynamic_cast<CKorvixEntrustChartPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetCategory(), 1);
  ASSERT_EQ(panel->GetInterval(), 4);
  ASSERT_EQ(Control("play case-c50m1").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        for (int i = 0; i < 3; ++i)
          if (panel->GetChart(i).GetTimes().empty()) return false;
        return true;
      },
      60000))
      << "the three charts draw the history";
  size_t before[3];
  for (int i = 0; i < 3; ++i) before[i] = panel->GetChart(i).GetTimes().size();

  // An element of category 1 in the next minute reaches the panel's subscription and every chart.
  ASSERT_EQ(Control("play case-c50m2-next").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil(
      [&] {
        for (int i = 0; i < 3; ++i)
          if (panel->GetChart(i).GetTimes().size() <= before[i]) return false;
        return true;
      },
      60000))
      << "interval " << panel->GetInterval() << ": " << before[0] << " periods before, "
      << panel->GetChart(0).GetTimes().size() << " after";
}

}  // namespace
