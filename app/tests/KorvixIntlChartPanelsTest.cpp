// The international index chart panels in the program's frame over a small market with
// international indices: the rotation shared by every multi-chart panel through the settings
// message, paging by key and wheel, the context menu with and without a chart under the cursor,
// and the compare panel's blocks (first start, the user's picks kept, the block pop-ups held to
// their own hundred commands) and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixGlobalSmallChart.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixIntlChartPanels.h"
#include "KorvixPagePicture.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;

using KorvixTest::FindPanelMenuItem;

class IntlChartPanels : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    ResetSettings();
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    ResetSettings();
    app.m_pMainWnd = nullptr;
    QuotePanelFixture::TearDown();
  }
  // The user settings start empty in every test (the fixture); the last pages are the process's.
  static void ResetSettings() {
    VeskConfig::CGlobalSetting::Instance().SetLastINT4ChartPage(0);
    VeskConfig::CGlobalSetting::Instance().SetLastINT9ChartPage(0);
  }
  std::vector<uint32_t> AddIntl(const std::vector<std::string>& symbols) {
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    CVeskCommodityGroup* group = groups->GetMarketGroup(eMarketINT);
    if (!group) group = groups->AddMarketGroup(eMarketINT, "INT", "international");
    std::vector<uint32_t> ids;
    for (const std::string& symbol : symbols) {
      ids.push_back(session.Add(eMarketINT, symbol.c_str())->GetCommodityID());
      group->Add(ids.back());
    }
    return ids;
  }
  template <class T>
  T* OpenLoaded(PanelId panel) {
    T* shown = OpenAs<T>(panel);
    Platform::AdvanceClockAndPump(clock, 20);  // the 10 ms load timer
    return shown;
  }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) {
    return KorvixTest::RightClickMenu(Shown(), choose, 5, 5);
  }
  static void Wheel(CWnd& panel, WORD delta) {
    MSG wheel{panel.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0, 0, {0, 0}};
    panel.PreTranslateMessage(&wheel);
  }
  CWinApp app{"IntlChartPanelsTest"};
};

TEST_F(IntlChartPanels, TheRotationSwitchedOnInOnePanelSwitchesTheOthersWithoutASecondNotice) {
  AddIntl({"NIXI", "HSI", "XAF"});
  app.m_pMainWnd = frame;
  auto* nine = OpenLoaded<CKorvix_10_4_1_Panel>(CKorvix_10_4_1_Panel::kRow.panelId);
  ASSERT_NE(nine, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_10_4_1_Panel::kRow.panelId));
  auto* four = new CKorvix_10_4_3_Panel;
  ASSERT_TRUE(four->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 0xE9F3, nullptr));
  CVeskSerializableMap history;
  four->SendMessage(WM_KORVIX_LOAD_PANEL_STATE, 0, reinterpret_cast<LPARAM>(&history));
  Platform::AdvanceClockAndPump(clock, 20);
  ASSERT_EQ(four->GetChart().GetTotalPage(), 2) << "two market indices and three international ones, four a page";
  EXPECT_EQ(nine->IsAutoPaging(), 0);
  EXPECT_EQ(four->IsAutoPaging(), 0);

  // The "AutoPage" button of the shown panel: stored, noticed, taken by the other, and drawn
  // pressed while the rotation runs.
  const uint32_t pressed = KorvixTest::InstalledPictureFill("AutoPageClick.png");
  ASSERT_NE(pressed, KorvixTest::InstalledPictureFill("AutoPage.png"));
  EXPECT_LT(KorvixTest::InfoBarObjectShareOf(nine->GetInfoBar(), -1, pressed), 0.02);
  nine->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(-1), 0);
  Platform::PumpUntilIdle();
  EXPECT_GT(KorvixTest::InfoBarObjectShareOf(nine->GetInfoBar(), -1, pressed), 0.25);
  EXPECT_EQ(nine->IsAutoPaging(), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AutoPage", 0, "UserSetting"), 1);
  EXPECT_EQ(four->IsAutoPaging(), 1);
  EXPECT_EQ(four->GetRotationTimer(), CKorvixIntlMultiChartPanel::kRotationTimer);
  Platform::AdvanceClockAndPump(clock, 9900);
  EXPECT_EQ(four->GetChart().GetCurPage(), 0);
  Platform::AdvanceClockAndPump(clock, 200);
  EXPECT_EQ(four->GetChart().GetCurPage(), 1) << "the rotation pages every ten seconds";

  // A panel that takes the change message gives no notice of its own: the other stays on.
  VeskConfig::CUserSetting::Instance().SetInt(0, "AutoPage", "UserSetting");
  four->SendMessage(WM_VESK_USER_SETTING_CHANGED, 0, 0);
  EXPECT_EQ(four->IsAutoPaging(), 0);
  EXPECT_EQ(four->GetRotationTimer(), 0u);
  EXPECT_EQ(nine->IsAutoPaging(), 1);
  Platform::AdvanceClockAndPump(clock, 10000);
  EXPECT_EQ(four->GetChart().GetCurPage(), 1);

  // The menu item switches it off everywhere.
  const std::vector<PanelMenuItem> items = RightClick(20106);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().text, "輪播");
  EXPECT_TRUE(items.front().state & MF_CHECKED);
  EXPECT_EQ(nine->IsAutoPaging(), 0);
  Platform::PumpUntilIdle();
  EXPECT_LT(KorvixTest::InfoBarObjectShareOf(nine->GetInfoBar(), -1, pressed), 0.02) << "plain again";
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AutoPage", 1, "UserSetting"), 0);
  four->DestroyWindow();
}

TEST_F(IntlChartPanels, TheWheelTheKeysAndThePageIndicatorPageTheCharts) {
  AddIntl({"NIXI", "HSI", "XAF"});
  auto* panel = OpenLoaded<CKorvix_10_4_3_Panel>(CKorvix_10_4_3_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/2頁");
  Wheel(*panel, static_cast<WORD>(-120));
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "2/2頁") << "-120, read as 65416, pages down";
  Wheel(*panel, 120);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/2頁");
  Wheel(*panel, 60);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/2頁") << "less than a notch forward: nothing";
  Key(VK_END);
  EXPECT_EQ(panel->GetChart().GetCurPage(), 1);
  Key(VK_HOME);
  EXPECT_EQ(panel->GetChart().GetCurPage(), 0);
  Key(VK_NEXT);
  EXPECT_EQ(panel->GetChart().GetCurPage(), 1);
  Key(VK_PRIOR);
  EXPECT_EQ(panel->GetChart().GetCurPage(), 0);

  // The page is the process's last 4-chart page for the next opening.
  Key(VK_NEXT);
  Open(MakePanelId(1, 1, 4));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastINT4ChartPage(), 1);
  panel = OpenLoaded<CKorvix_10_4_3_Panel>(CKorvix_10_4_3_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "2/2頁");
}

TEST_F(IntlChartPanels, TheMenuOffersTheChartsPanelsOnlyWithAChartUnderTheCursor) {
  const std::vector<uint32_t> intl = AddIntl({"NIXI", "HSI"});
  auto* panel = OpenLoaded<CKorvix_10_4_1_Panel>(CKorvix_10_4_1_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);

  // Beside the small charts (on the info bar).
  CRect bar;
  panel->GetInfoBar().GetWindowRect(&bar);
  ::SetCursorPos(bar.left + 2, bar.top + 2);
  std::vector<PanelMenuItem> items = RightClick();
  EXPECT_EQ(panel->GetChartCommodity(), 0xFFFFFFFFu);
  EXPECT_NE(FindPanelMenuItem(items, "商品順序設定"), nullptr);
  EXPECT_NE(FindPanelMenuItem(items, "顯示股名\t\tShift+S"), nullptr);
  EXPECT_EQ(FindPanelMenuItem(items, "走勢圖\t\tEnter"), nullptr);
  EXPECT_EQ(FindPanelMenuItem(items, "技術分析\t\tAlt+F7"), nullptr);

  // Over the third chart: its commodity, handed to the trend panel.
  ASSERT_GE(panel->GetChart().GetChartCount(), 3u);
  CRect third;
  panel->GetChart().GetSmallChart(2)->GetWindowRect(&third);
  ::SetCursorPos(third.CenterPoint().x, third.CenterPoint().y);
  items = RightClick(20107);
  EXPECT_NE(FindPanelMenuItem(items, "技術分析\t\tAlt+F7"), nullptr);
  EXPECT_EQ(ShownPanelId(), 0x10107u);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), intl[0]);
}

TEST_F(IntlChartPanels, TheComparePanelStartsOnItsDefaultsAndKeepsTheUsersBlocks) {
  const std::vector<uint32_t> intl = AddIntl({"NIXI", "HSI", "DAXI", "XAF", "XBF"});
  const uint32_t weighted = session.Add(eMarketTSEI, "^TSEWEI")->GetCommodityID();
  auto* panel = OpenLoaded<CKorvix_10_4_2_Panel>(CKorvix_10_4_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_10_4_2_Panel::kPanelId));
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(0), intl[0]);
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(1), intl[1]);
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(2), weighted);
  ASSERT_EQ(panel->GetBlockList().size(), 4u) << "DAXI is left out";
  EXPECT_EQ(panel->GetBlockList()[2].first, intl[3]);
  EXPECT_EQ(panel->GetBlockList()[2].second, "XAF");

  std::vector<PanelMenuItem> items = RightClick(20102);
  ASSERT_NE(FindPanelMenuItem(items, "切換第一區塊"), nullptr);
  const std::vector<PanelMenuItem>& first = FindPanelMenuItem(items, "切換第一區塊")->sub;
  ASSERT_EQ(first.size(), 4u);
  EXPECT_TRUE(first[0].state & MF_CHECKED);
  EXPECT_EQ(first[3].id, 20103u);
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(0), intl[3]);
  RightClick(20203);
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(1), intl[4]);

  // Closed (replaced in the pane): the picks return on the next opening, the third stays.
  Open(MakePanelId(1, 1, 4));
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetString("FirstAreaSymbol", "", "F10"), "XAF");
  panel = OpenLoaded<CKorvix_10_4_2_Panel>(CKorvix_10_4_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(0), intl[3]);
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(1), intl[4]);
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(2), weighted);

  // Delete alone is consumed and leaves the query line; with Control it cancels it.
  Key(VK_RIGHT);
  ASSERT_GT(panel->GetChart().GetChartCount(), 0u);
  ASSERT_TRUE(panel->GetChart().Chart(0)->IsQueryLineShowing());
  EXPECT_EQ(panel->OnPanelKey(8), 1);
  EXPECT_TRUE(panel->GetChart().Chart(0)->IsQueryLineShowing());
  Key(VK_DELETE, {VK_CONTROL});
  EXPECT_FALSE(panel->GetChart().Chart(0)->IsQueryLineShowing());
  EXPECT_EQ(panel->OnPanelKey(9), 0);
}

TEST_F(IntlChartPanels, EachBlockPopupListsAtMostAHundredEntries) {
  std::vector<std::string> symbols;
  for (int i = 0; i < 101; ++i) symbols.push_back("IX" + std::to_string(100 + i));
  const std::vector<uint32_t> intl = AddIntl(symbols);
  VeskConfig::CUserSetting::Instance().SetString("IX101", "SecondAreaSymbol", "F10");
  auto* panel = OpenLoaded<CKorvix_10_4_2_Panel>(CKorvix_10_4_2_Panel::kPanelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetBlockList().size(), 101u);
  const std::vector<PanelMenuItem> items = RightClick(20199);
  ASSERT_NE(FindPanelMenuItem(items, "切換第一區塊"), nullptr);
  ASSERT_NE(FindPanelMenuItem(items, "切換第二區塊"), nullptr);
  const std::vector<PanelMenuItem>& first = FindPanelMenuItem(items, "切換第一區塊")->sub;
  const std::vector<PanelMenuItem>& second = FindPanelMenuItem(items, "切換第二區塊")->sub;
  ASSERT_EQ(first.size(), 100u);
  ASSERT_EQ(second.size(), 100u);
  EXPECT_EQ(first.back().id, 20199u);
  EXPECT_EQ(second.front().id, 20200u);
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(0), intl[99]) << "item 100 selects entry 99";
  EXPECT_EQ(panel->GetChart().GetBlockCommodity(1), intl[1]) << "the second block is left alone";
}

}  // namespace
