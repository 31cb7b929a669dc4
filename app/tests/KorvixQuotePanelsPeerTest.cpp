// The quote panels in a frame of the program over the quote-server peer: opened by quick code,
// function key and keys, filled from the simulated market's groups and rankings, and following
// the quotes the peer pushes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixMainFrame.h"
#include "CKorvixRankQuotaReport.h"
#include "KorvixAppTestSupport.h"
#include "KorvixGroupQuotePanels.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixRankingPanels.h"
#include "KorvixSectorQuotePanels.h"
#include "KorvixSpecialQuotePanels.h"
#include "KorvixCtrlMessages.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class QuotePanelsInProgramWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  bool AltZ() {
    Platform::SendKeyInput(VK_MENU, true);
    Platform::PumpUntilIdle();
    MSG msg{Shown()->GetSafeHwnd(), WM_SYSCHAR, 'z', 0, 0, {0, 0}};
    const bool taken = Shown()->PreTranslateMessage(&msg) != FALSE;
    Platform::SendKeyInput(VK_MENU, false);
    Platform::PumpUntilIdle();
    return taken;
  }
};

TEST_F(QuotePanelsInProgramWithPeer, TheFoodSectorListsThePeersFoodStocksAndFollowsAPushedQuote) {
  ASSERT_TRUE(Type("10102"));
  auto* panel = dynamic_cast<CKorvixQuotationPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_1_1_2_Panel::kPanelId);
  const std::vector<UINT> food = {Id("1103"), Id("1104"), Id("1105")};
  ASSERT_NE(food[0], 0xFFFFFFFFu);
  EXPECT_EQ(panel->GetReport().GetShownList(), food);
  EXPECT_EQ(panel->GetCounterpartCode(), "102");
  CString caption;
  frame->GetWindowText(caption);
  EXPECT_NE(caption.Find(" - F1 - 報價畫面-食品工業(集)"), -1) << caption.GetString();

  // 1104 is the fourth listed stock of the market (server market 32, system number 4).
  ASSERT_EQ(Control("quote 32 4 5230 31").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().IsUpdated(Id("1104")) != FALSE; }, 60000));
  EXPECT_TRUE(RepaintShows(panel->GetReport(), "52.30")) << "the row shows the trade";

  // Alt+Z opens the OTC namesake and makes it F1's panel: after another group's key, F1 opens it
  // again.
  EXPECT_TRUE(AltZ());
  EXPECT_EQ(ShownPanelId(), CKorvix_1_2_1_Panel::kPanelId);
  auto* otc = dynamic_cast<CKorvixQuotationPanel*>(Shown());
  ASSERT_NE(otc, nullptr);
  EXPECT_EQ(otc->GetReport().GetShownList(), (std::vector<UINT>{Id("3101"), Id("3102"), Id("3103")}));
  KorvixTest::PressThroughFrame(*frame, VK_F2);
  EXPECT_EQ(PanelIdX(ShownPanelId()), 2u);
  KorvixTest::PressThroughFrame(*frame, VK_F1);
  EXPECT_EQ(ShownPanelId(), CKorvix_1_2_1_Panel::kPanelId);
}

TEST_F(QuotePanelsInProgramWithPeer, TheVolumeRankingListsThePeersOrder) {
  // Server codes: the ranking as it is, the market less one.
  ASSERT_EQ(Control("ranking 3 0 star 1105,1101,1108").at(0), "ok");
  ASSERT_TRUE(Type("10201"));
  auto* panel = dynamic_cast<CKorvixRankPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), MakePanelId(2, 1, 1));
  const std::vector<UINT> order = {Id("1105"), Id("1101"), Id("1108")};
  EXPECT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().GetShownList() == order; }, 60000));
}

TEST_F(QuotePanelsInProgramWithPeer, TheBusinessGroupsAndTheSpecialListsComeFromThePeersGroups) {
  ASSERT_TRUE(Type("10302"));
  auto* groups = dynamic_cast<KorvixGroupQuotePanelFamily*>(Shown());
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(static_cast<uint32_t>(groups->GetGroupCount()), VeskDataLib::GetRelatedGroupCount(1, 0x5754));
  ASSERT_GE(groups->GetGroupCount(), 3);
  bool named = false;
  for (const CString& name : groups->GetGroupNames()) {
    named = named || name.Find("宏泰") > 0;
    // The page adds "集團" to each name: a name holding it would read doubled.
    EXPECT_LT(name.Find("集團"), 0) << name.GetString();
  }
  EXPECT_TRUE(named);
  EXPECT_FALSE(groups->GetReport().GetShownList().empty());

  ASSERT_TRUE(Type("10310"));
  auto* special = dynamic_cast<CKorvixSpecialQuotationPanel*>(Shown());
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_3_1_10_Panel::kPanelId);
  EXPECT_EQ(special->GetTabTitles().size(), 8u);
  EXPECT_EQ(special->GetCurrentTab(), 6);
  EXPECT_EQ(special->GetReport().GetShownList(), (std::vector<UINT>{Id("1102"), Id("1103")}));
  special->SendMessage(WM_KORVIX_TAB_CHANGE, 7, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_3_1_11_Panel::kPanelId);
  auto* treasury = dynamic_cast<CKorvixSpecialQuotationPanel*>(Shown());
  ASSERT_NE(treasury, nullptr);
  EXPECT_EQ(treasury->GetReport().GetShownList(), (std::vector<UINT>{Id("3101"), Id("3102")}));
}

}  // namespace
