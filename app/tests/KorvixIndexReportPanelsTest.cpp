// The index report panels in the program's frame over a small market: 5_3_1's three index groups
// (buttons, menu, Alt+Z, the market kept for the next opening), the display types, and 10_1_2's
// favourites item and its long-symbol rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskSerializableMap.h"
#include "KorvixIndexReportPanels.h"
#include "KorvixQuotePanelFixture.h"
#include "PanelRegistry.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskViewMessages.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;

using KorvixTest::FindPanelMenuItem;

class IndexReportPanelsTest : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetLastF5IndexMarketType(1);
  }
  std::vector<uint32_t> AddIndices(int market, const char* prefix, int count) {
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    const auto type = static_cast<EMarketType>(market);
    CVeskCommodityGroup* group = groups->GetMarketGroup(type);
    if (!group) group = groups->AddMarketGroup(type, std::to_string(market).c_str(), "indices");
    std::vector<uint32_t> ids;
    for (int i = 0; i < count; ++i) {
      const std::string symbol = std::string(prefix) + std::to_string(i);
      ids.push_back(session.Add(type, symbol.c_str())->GetCommodityID());
      group->Add(ids.back());
    }
    return ids;
  }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) { return KorvixTest::RightClickMenu(Shown(), choose); }
  bool SysChar(char c) {
    Platform::SendKeyInput(VK_MENU, true);
    Platform::PumpUntilIdle();
    MSG msg{Shown()->GetSafeHwnd(), WM_SYSCHAR, static_cast<WPARAM>(c), 0, 0, {0, 0}};
    const bool taken = Shown()->PreTranslateMessage(&msg) != FALSE;
    Platform::SendKeyInput(VK_MENU, false);
    Platform::PumpUntilIdle();
    return taken;
  }
  static int ReportType(CKorvixIndexReportPanel& panel) {
    CKorvixINTReportBase::enDisplayType type = CKorvixINTReportBase::eDisplay0;
    panel.GetReport().GetDisplayType(type);
    return static_cast<int>(type);
  }
};

using IndexReportPanels = IndexReportPanelsTest;

TEST_F(IndexReportPanels, TheSectorIndexPanelSwitchesItsThreeGroupsAndKeepsTheMarket) {
  const std::vector<uint32_t> listed = AddIndices(1, "TI", 3);
  const std::vector<uint32_t> otc = AddIndices(2, "OI", 2);
  const std::vector<uint32_t> newListed = AddIndices(3, "NI", 2);
  const std::vector<uint32_t> newOtc = AddIndices(4, "NO", 1);
  auto* panel = OpenAs<CKorvix_5_3_1_Panel>(CKorvix_5_3_1_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_5_3_1_Panel::kRow.panelId));
  EXPECT_EQ(panel->GetMarket(), 1) << "first in the process: the listed market";
  EXPECT_EQ(panel->GetCommodityList(), std::vector<UINT>(listed.begin(), listed.end()));
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(0));

  // The new-index market: groups 3 then 4.
  std::vector<PanelMenuItem> items = RightClick(20103);
  EXPECT_TRUE(FindPanelMenuItem(items, "集中市場")->state & MF_CHECKED);
  ASSERT_NE(FindPanelMenuItem(items, "新編指數"), nullptr);
  EXPECT_EQ(panel->GetMarket(), 3);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(2));
  const std::vector<UINT> expected = {newListed[0], newListed[1], newOtc[0]};
  EXPECT_EQ(panel->GetCommodityList(), expected);
  EXPECT_EQ(panel->GetReport().GetDisplayList().size(), 3u);

  // Alt+Z: new indices → listed → OTC; left on OTC, the next opening starts there.
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(panel->GetMarket(), 1);
  EXPECT_TRUE(SysChar('Z'));
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));
  Open(MakePanelId(1, 1, 4));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastF5IndexMarketType(), 2u);
  panel = OpenAs<CKorvix_5_3_1_Panel>(CKorvix_5_3_1_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetMarket(), 2);
  EXPECT_EQ(panel->GetCommodityList(), std::vector<UINT>(otc.begin(), otc.end()));
  EXPECT_TRUE(panel->GetTitleBar().IsBtnPressed(1));
}

TEST_F(IndexReportPanels, DisplayTypesWrapAndTheMenuSetsEvenTheCurrentOne) {
  AddIndices(1, "TI", 3);
  auto* panel = OpenAs<CKorvix_5_3_1_Panel>(CKorvix_5_3_1_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetDisplayType(), 0);
  EXPECT_TRUE(Char('-'));
  EXPECT_EQ(panel->GetDisplayType(), 3);
  EXPECT_EQ(ReportType(*panel), 3);
  EXPECT_TRUE(Char('+'));
  EXPECT_EQ(panel->GetDisplayType(), 0);
  EXPECT_EQ(ReportType(*panel), 0);
  std::vector<PanelMenuItem> items = RightClick(20012);
  const PanelMenuItem* types = FindPanelMenuItem(items, "畫面模式\t\t+-");
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->sub.size(), 4u);
  EXPECT_TRUE(types->sub[0].state & MF_CHECKED);
  EXPECT_EQ(panel->GetDisplayType(), 1);
  EXPECT_EQ(ReportType(*panel), 1);
  EXPECT_EQ(FindPanelMenuItem(items, "走勢圖\t\tEnter")->id, 20021u);
  EXPECT_EQ(items.back().id, 20999u);
}

TEST_F(IndexReportPanels, TheHongKongIndexPanelSkipsLongSymbolsAndGraysAnEmptyFavouritesItem) {
  const std::vector<uint32_t> hk = AddIndices(16, "HSI", 1);
  CVeskCommodityGroup* group = CVeskDataHolder::Instance()->GetGroupRepository()->GetMarketGroup(static_cast<EMarketType>(16));
  ASSERT_NE(group, nullptr);
  const uint32_t longOne = session.Add(static_cast<EMarketType>(16), "HKLONGSYMBOL1")->GetCommodityID();
  group->Add(longOne);
  auto* panel = OpenAs<CKorvix_10_1_2_Panel>(CKorvix_10_1_2_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(CKorvix_10_1_2_Panel::kRow.panelId));
  ASSERT_EQ(panel->GetReport().GetDisplayList().size(), 2u);

  std::vector<PanelMenuItem> items = RightClick();
  const PanelMenuItem* favourites = FindPanelMenuItem(items, "加入自選股\t\t\tInsert");
  ASSERT_NE(favourites, nullptr);
  EXPECT_TRUE(favourites->state & MF_GRAYED);
  EXPECT_TRUE(favourites->sub.empty());

  const auto selected = [&](uint32_t id) {
    panel->GetReport().MoveToCommodityIDPosition(id);
    ASSERT_EQ(panel->GetReport().GetCurrentCommodityID(), id);
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvixIndexReportPanel::kReportId, 1),
                       reinterpret_cast<LPARAM>(panel->GetReport().GetSafeHwnd()));
  };
  panel->ClearInputText();
  selected(longOne);
  EXPECT_TRUE(panel->GetInputText().IsEmpty()) << "a 13-character symbol leaves the input box alone";
  // Up to the short symbol: taken.
  EXPECT_TRUE(Key(VK_UP));
  ASSERT_EQ(panel->GetReport().GetCurrentCommodityID(), hk[0]);
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvixIndexReportPanel::kReportId, 1),
                     reinterpret_cast<LPARAM>(panel->GetReport().GetSafeHwnd()));
  EXPECT_EQ(panel->GetInputText(), "HSI0");
}

// A foreign index panel keeps its row in the pane's history and its remembered index over the
// daily clear; it tells the next panel the row it stood on.
TEST_F(IndexReportPanels, AForeignIndexPanelKeepsItsRowInThePaneHistoryAndOverTheDailyClear) {
  const std::vector<uint32_t> sh = AddIndices(18, "SH", 3);
  auto* panel = OpenAs<CKorvix_10_1_3_Panel>(CKorvix_10_1_3_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetReport().GetDisplayList().size(), 3u);
  panel->GetReport().MoveToCommodityIDPosition(sh[2]);
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvixIndexReportPanel::kReportId, 1),
                     reinterpret_cast<LPARAM>(panel->GetReport().GetSafeHwnd()));
  EXPECT_EQ(panel->GetInputText(), "SH2");
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), sh[2]);
  CVeskSerializableMap next;
  panel->SavePanelState(&next);
  EXPECT_STREQ(next.QueryString("CommoditySymbol"), "SH2");
  EXPECT_EQ(static_cast<uint32_t>(next.QueryInteger("CommodityID", -1)), sh[2]);

  // Away and back through the pane's history: the same row.
  panel = dynamic_cast<CKorvix_10_1_3_Panel*>(AwayAndBack(MakePanelId(1, 1, 4)));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), sh[2]);

  // The daily clear: an unknown "StockSymbol" is refused; the remembered index goes out as
  // "StockSymbol" and the panel made anew after the clear comes back to it.
  CVeskSerializableMap unknown;
  unknown.AddString("StockSymbol", "NOPE");
  EXPECT_EQ(panel->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&unknown)), 0);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), sh[2]);
  ASSERT_EQ(panel->SelectCommodity(sh[1]), 1);
  CVeskSerializableMap clear;
  EXPECT_EQ(panel->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&clear)), 1);
  EXPECT_STREQ(clear.QueryString("StockSymbol"), "SH1");
  Open(MakePanelId(1, 1, 4));
  panel = OpenAs<CKorvix_10_1_3_Panel>(CKorvix_10_1_3_Panel::kRow.panelId);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetReport().GetCurrentCommodityID(), sh[0]);
  EXPECT_EQ(panel->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&clear)), 1);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), sh[1]);
}

}  // namespace
