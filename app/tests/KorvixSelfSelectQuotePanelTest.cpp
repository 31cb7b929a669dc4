// The favourites quote panel 3_1_Ex in the program's frame, opened through the panel registry over
// favourites groups of the data library: tabs, menu and page indicator without groups, the
// switching submenu's twenty commands, typed insertion after the focused row, deletion, the trend
// area and its user setting, the lock flag and the one-shot group hand-over; then in a frame over
// the quote-server peer's day with live rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixFadeMessageDlg.h"
#include "CUserSetting.h"
#include "KorvixCtrlMessages.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixSelfSelectQuotePanel.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::PanelMenuItem;

using KorvixTest::FindPanelMenuItem;

void SelfSelectResetSettings() {
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  global.SetLastSelGroup(0);
  global.SetLastSelSymbol("");
  global.SetAPSelGroup(-1);
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(0, "SelfQuota_Space", "F3");
  user.SetInt(1, "SelfQuota_LockSort", "F3");
  user.SetInt(0x1BFFFF, "SortedField", "SelfReport");
}

class SelfSelectPanel : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    SelfSelectResetSettings();
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    Platform::SetMessageBoxHandler(nullptr);
    SelfSelectResetSettings();
    QuotePanelFixture::TearDown();
  }
  void AddGroups() {
    std::vector<uint32_t> first{Id("1101"), Id("1102"), Id("1103")}, second{Id("2303")};
    ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("長線", &first, 0), 1);
    ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("短線", &second, 0), 1);
  }
  std::vector<uint32_t> Members(const char* group) const {
    std::vector<uint32_t> ids;
    VeskDataLib::GetSimpleSelCommodityList(group, ids);
    return ids;
  }
  CKorvix_3_1_Ex_Panel* OpenSelf() { return OpenAs<CKorvix_3_1_Ex_Panel>(CKorvix_3_1_Ex_Panel::kPanelId); }
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) {
    return KorvixTest::RightClickMenu(Shown(), choose, 50, 200);
  }
};

TEST_F(SelfSelectPanel, WithoutGroupsTheTabsAreEmptyTheSwitchIsGrayedAndThePageReadsZero) {
  auto* panel = OpenSelf();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 0);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "0/0頁");
  EXPECT_EQ(panel->GetDisplayType(), 4);
  auto menu = RightClick();
  const PanelMenuItem* groups = FindPanelMenuItem(menu, "切換自選股\t\t\t/");
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->sub.empty());
  EXPECT_NE(groups->state & MF_GRAYED, 0u);
}

TEST_F(SelfSelectPanel, TheSubmenuListsEveryGroupButOnlyTheFirstTwentySwitch) {
  AddFavouritesGroups(22);
  auto* panel = OpenSelf();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentGroup(), 0);
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 22);
  auto menu = RightClick();
  const PanelMenuItem* groups = FindPanelMenuItem(menu, "切換自選股\t\t\t/");
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->sub.size(), 22u);
  for (size_t i = 0; i < groups->sub.size(); ++i)
    EXPECT_EQ(groups->sub[i].id, i < 20 ? 20081u + i : 0u) << i;
  EXPECT_NE(groups->sub[0].state & MF_CHECKED, 0u);
  RightClick(20100);
  EXPECT_EQ(panel->GetCurrentGroup(), 19);
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemSel(), 19);
  Char('/');
  Char('/');
  EXPECT_EQ(panel->GetCurrentGroup(), 21);
  Char('>');
  EXPECT_EQ(panel->GetCurrentGroup(), 0) << "'>' on the last tab wraps";
  Char('<');
  EXPECT_EQ(panel->GetCurrentGroup(), 21);
}

TEST_F(SelfSelectPanel, InsertAddsATypedSymbolAfterTheFocusedRowAndTheSelectedRowsSymbolAddsNothing) {
  AddGroups();
  auto* panel = OpenSelf();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("1101"), Id("1102"), Id("1103")}));
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/1頁");
  panel->GetReport().MoveToCommodityIDPosition(Id("1102"), TRUE);
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvix_3_1_Ex_Panel::kReportId, 1),
                     reinterpret_cast<LPARAM>(panel->GetReport().GetSafeHwnd()));
  EXPECT_EQ(panel->GetSelectedCommodity(), Id("1102"));
  // The input box shows the selected row: Insert goes to the group dialog, not to the group.
  Platform::ClearDialogLog();
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  ASSERT_EQ(Platform::DialogLog().size(), 1u);
  EXPECT_EQ(std::string(Platform::DialogLog()[0].caption), "自選股設定");
  EXPECT_EQ(Platform::DialogLog()[0].result, IDCANCEL);
  EXPECT_EQ(Members("長線").size(), 3u);
  panel->SetInputText(4, "2330");
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  EXPECT_EQ(Members("長線"), (std::vector<uint32_t>{Id("1101"), Id("1102"), Id("2330"), Id("1103")}));
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("2330")) << "the report moves to the added row";
}

// A stock already in the group selects it and says so; a full group (200) says it is full, in
// the layout's colours. Each notice replaces the last.
TEST_F(SelfSelectPanel, InsertTellsOfAStockAlreadyThereAndOfAFullGroup) {
  AddGroups();
  std::vector<uint32_t> full;
  for (int i = 0; i < 200; ++i) full.push_back(session.Add(eMarketTSE, std::to_string(8000 + i).c_str())->GetCommodityID());
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("滿", &full, 0), 1);
  auto* panel = OpenSelf();
  ASSERT_NE(panel, nullptr);
  const auto shownText = [&]() -> std::string {
    CKorvixFadeMessageDlg* fade = panel->GetFadeMessage();
    if (!fade || !::IsWindow(fade->GetSafeHwnd())) return "";
    CString text;
    fade->GetDlgItemText(1000, text);
    return text.GetString();
  };
  panel->SetInputText(4, "1103");
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  EXPECT_EQ(Members("長線").size(), 3u);
  EXPECT_EQ(panel->GetSelectedCommodity(), Id("1103"));
  EXPECT_EQ(shownText(), " 「1103」 已存在 「長線」 群組中");
  CKorvixFadeMessageDlg* first = panel->GetFadeMessage();
  const HWND firstWindow = first ? first->GetSafeHwnd() : nullptr;

  panel->SendMessage(WM_KORVIX_TAB_CHANGE, 2, 0);
  ASSERT_EQ(panel->GetCurrentGroup(), 2);
  panel->SetInputText(4, "2330");
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  EXPECT_EQ(Members("滿").size(), 200u);
  EXPECT_EQ(shownText(), "「滿」群組之商品數已達設定上限");
  EXPECT_FALSE(::IsWindow(firstWindow)) << "the earlier notice is gone";
  ASSERT_NE(panel->GetFadeMessage(), nullptr);
  COLORREF background = 0, text = 0;
  panel->GetFadeMessage()->GetDlgColor(background, text);
  EXPECT_EQ(background, PanelLayoutColor(3));
  EXPECT_EQ(text, PanelLayoutColor(9));
  // It goes after a second and a half.
  const HWND fullWindow = panel->GetFadeMessage()->GetSafeHwnd();
  Platform::AdvanceClockAndPump(clock, 1600);
  EXPECT_FALSE(::IsWindow(fullWindow));
}

// A future whose underlying has options: ',' opens the night-session options for one of the
// second futures market and the regular ones otherwise; the menu's entry always the regular ones.
TEST_F(SelfSelectPanel, TheOptionsOfAFuturesRowByKeyAndByMenu) {
  CVeskCommodity* underlying = session.Add(eMarketTSE, "IX0001");
  underlying->SetProperty(eCPRelativeOption, LONG(1));
  CVeskCommodity* regular = session.Add(eMarketFUT, "TXF07");
  CVeskCommodity* night = session.Add(eMarketFUT2, "TXF07N");
  for (CVeskCommodity* future : {regular, night}) future->SetProperty(eCPUnderlyingSymbol, "IX0001");
  std::vector<uint32_t> ids{regular->GetCommodityID(), night->GetCommodityID()};
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("期貨", &ids, 0), 1);
  const struct {
    uint32_t row;
    bool byKey;
    PanelId opened;
  } cases[] = {{night->GetCommodityID(), true, MakePanelId(6, 4, 1)},
               {night->GetCommodityID(), false, MakePanelId(6, 2, 1)},
               {regular->GetCommodityID(), true, MakePanelId(6, 2, 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << (c.byKey ? " key" : " menu"));
    auto* panel = OpenSelf();
    ASSERT_NE(panel, nullptr);
    panel->GetReport().MoveToCommodityIDPosition(c.row, TRUE);
    if (c.byKey) {
      EXPECT_TRUE(Char(','));
    } else {
      const auto menu = RightClick();
      const PanelMenuItem* options = FindPanelMenuItem(menu, "期貨商品進選擇權畫面\t\t,");
      ASSERT_NE(options, nullptr);
      EXPECT_EQ(options->state & MF_GRAYED, 0u);
      RightClick(20997);
    }
    EXPECT_EQ(ShownPanelId(), c.opened);
  }
}

TEST_F(SelfSelectPanel, DeleteAnsweredNoStillMovesTheSelectionToTheNextRow) {
  AddGroups();
  auto* panel = OpenSelf();
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> asked;
  Platform::SetMessageBoxHandler([&](const Platform::MessageBoxRecord& box) {
    asked.emplace_back(box.text.GetString());
    return IDNO;
  });
  panel->GetReport().MoveToCommodityIDPosition(Id("1101"), TRUE);
  EXPECT_EQ(panel->OnPanelKey(8), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("是否要從自選股群組「長線」中刪除"), std::string::npos) << asked[0];
  EXPECT_EQ(Members("長線").size(), 3u);
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("1102"));
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDYES; });
  EXPECT_EQ(panel->OnPanelKey(8), 1);
  EXPECT_EQ(Members("長線"), (std::vector<uint32_t>{Id("1101"), Id("1103")}));
}

TEST_F(SelfSelectPanel, SpaceWritesTheTrendSettingAtOnceAndTheDropDownNeedsTheTrendArea) {
  AddGroups();
  auto* panel = OpenSelf();
  ASSERT_NE(panel, nullptr);
  RightClick(20055);
  EXPECT_EQ(panel->GetTabCtrl().GetDropDownDlg(), nullptr) << "hidden trend area: no drop-down";
  EXPECT_EQ(panel->OnPanelKey(2), 1);
  EXPECT_EQ(panel->IsTrendAreaShown(), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("SelfQuota_Space", 0, "F3"), 1);
  EXPECT_EQ(std::string(panel->GetSubTitle()), "長線[含走勢]");
  // The lock flag is stored only when the panel goes.
  panel->SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(CKorvixTabCtrlWnd::kLockBoxId), 0);
  EXPECT_EQ(panel->IsSortLocked(), 0);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("SelfQuota_LockSort", 1, "F3"), 1);
  Open(MakePanelId(1, 1, 1));
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("SelfQuota_LockSort", 1, "F3"), 0);
}

TEST_F(SelfSelectPanel, TheHandedOverGroupIsUsedOnceAndASavedSortStartsUnlocked) {
  AddGroups();
  VeskConfig::CGlobalSetting::Instance().SetAPSelGroup(2);
  VeskConfig::CUserSetting::Instance().SetInt(0x30000, "SortedField", "SelfReport");
  auto* panel = OpenSelf();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentGroup(), 1);
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("2303")}));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetAPSelGroup(), -1);
  panel->RefillGroupTabs();
  EXPECT_EQ(panel->GetCurrentGroup(), 1);
  EXPECT_EQ(panel->IsSortLocked(), 0);
}

class SelfSelectPanelWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void TearDown() override {
    VeskDataLib::ClearAllSimpleSelGroup();
    SelfSelectResetSettings();
    PeerFrameFixture::TearDown();
  }
};

TEST_F(SelfSelectPanelWithPeer, TypedCodeShowsAGroupOfTheDataLibraryWithLiveRows) {
  SelfSelectResetSettings();
  std::vector<uint32_t> ids{Id("1101"), Id("1104")};
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("觀察", &ids, 0), 1);
  // The user's own groups come first: the panel starts on the group last chosen.
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i] == "觀察") VeskConfig::CGlobalSetting::Instance().SetLastSelGroup(static_cast<unsigned>(i));
  ASSERT_TRUE(Type("10301"));
  auto* panel = dynamic_cast<CKorvix_3_1_Ex_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), CKorvix_3_1_Ex_Panel::kPanelId);
  EXPECT_EQ(panel->GetReport().GetShownList(), (std::vector<UINT>{Id("1101"), Id("1104")}));
  CString caption;
  frame->GetWindowText(caption);
  EXPECT_NE(caption.Find("自選股報價"), -1) << caption.GetString();
  // 1104 is the fourth listed stock of the market (server market 32, system number 4).
  ASSERT_EQ(Control("quote 32 4 5230 31").at(0), "ok");
  EXPECT_TRUE(RepaintShows(panel->GetReport(), "52.30")) << "the row shows the trade";
  panel->SetInputText(4, "1102");
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  std::vector<uint32_t> members;
  VeskDataLib::GetSimpleSelCommodityList("觀察", members);
  EXPECT_EQ(members.size(), 3u);
}

}  // namespace
