// The favourites chart panel 3_1_7 in the program's frame, opened through the panel registry over
// favourites groups of the data library: the tabs and the page indicator, paging by key, wheel
// and the ten-second auto paging shared through the user setting, the stock-name state kept in
// the pane history and the context menu without a chart under the cursor.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixDrawButton.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixMainFrame.h"
#include "CSelfStockDialog.h"
#include "CUserSetting.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixSelfChartPanel.h"
#include "VeskDataInterface.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/PaintDC.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::QuotePanelFixture;

class SelfChartPanel : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    VeskConfig::CUserSetting::Instance().SetInt(0, "AutoPage", "UserSetting");
    // The chart control starts on the group and page last chosen in this process.
    VeskConfig::CGlobalSetting::Instance().SetLastSelGroup(0);
    VeskConfig::CGlobalSetting::Instance().SetLastSel9ChartPage(0);
  }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    VeskConfig::CUserSetting::Instance().SetInt(0, "AutoPage", "UserSetting");
    VeskConfig::CGlobalSetting::Instance().SetLastSelGroup(0);
    VeskConfig::CGlobalSetting::Instance().SetLastSel9ChartPage(0);
    QuotePanelFixture::TearDown();
  }
  // A favourites group of twelve stocks: two pages of nine.
  void AddTwoPageGroup() {
    std::vector<uint32_t> ids;
    for (const char* symbol : {"1101", "1102", "1103", "1201", "1210", "1215", "1216", "2303", "2330", "1409",
                               "1264", "4205"})
      ids.push_back(Id(symbol));
    ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("長線", &ids, 0), 1);
    ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("短線", nullptr, 0), 1);
  }
  CKorvix_3_1_7_Panel* OpenCharts() {
    auto* panel = OpenAs<CKorvix_3_1_7_Panel>(CKorvix_3_1_7_Panel::kPanelId);
    // The start timer (10 ms) loads the charts.
    Platform::AdvanceClockAndPump(clock, 20);
    return panel;
  }
  std::vector<std::pair<std::string, UINT>> RightClick(UINT choose = 0) {
    std::vector<std::pair<std::string, UINT>> items;
    for (const KorvixTest::PanelMenuItem& item : KorvixTest::RightClickMenu(Shown(), choose, 5, 5))
      items.emplace_back(item.text, item.state);
    return items;
  }
  static bool HasItem(const std::vector<std::pair<std::string, UINT>>& items, const std::string& text) {
    for (const auto& item : items)
      if (item.first == text) return true;
    return false;
  }
};

TEST_F(SelfChartPanel, WithoutAGroupTheTabsAreEmptyAndThePageReadsZeroOfZero) {
  auto* panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownPanelId(), MakePanelId(3, 1, 7));
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 0);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "0/0頁");
  Char('/');
  EXPECT_EQ(panel->GetCurrentGroup(), 0);
}

TEST_F(SelfChartPanel, TheKeysTheWheelAndTheTabsPageThroughTheGroups) {
  AddTwoPageGroup();
  auto* panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 2);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/2頁");
  Key(VK_NEXT);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "2/2頁");
  // A wheel turned forward pages up.
  MSG wheel{panel->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, 0, {0, 0}};
  panel->PreTranslateMessage(&wheel);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/2頁");
  wheel.wParam = MAKEWPARAM(0, static_cast<WORD>(-120));
  panel->PreTranslateMessage(&wheel);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "2/2頁");
  Key(VK_HOME);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/2頁");
  // '/' steps to the next group and wraps.
  Char('/');
  EXPECT_EQ(panel->GetCurrentGroup(), 1);
  EXPECT_EQ(panel->GetChartCtrl().GetGroupIdx(), 1);
  Char('/');
  EXPECT_EQ(panel->GetCurrentGroup(), 0);
  panel->SendMessage(WM_KORVIX_TAB_CHANGE, 1, 0);
  EXPECT_EQ(panel->GetChartCtrl().GetGroupIdx(), 1);
  panel->SendMessage(WM_KORVIX_TAB_CHANGE, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(panel->GetCurrentGroup(), 1);
}

// The edit button and the menu's "設定" open the favourites dialog on the shown group; a rename
// there shows on the tabs and the charts after OK, Cancel changes nothing.
TEST_F(SelfChartPanel, TheEditButtonAndMenuOpenTheFavouritesDialogOnTheShownGroup) {
  AddTwoPageGroup();
  auto* panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  const auto tabText = [panel](int index) {
    char text[64] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    panel->GetTabCtrl().GetTabCtrl().GetItem(index, &item);
    return std::string(text);
  };
  ASSERT_EQ(tabText(0), "長線");
  std::string startedOn;
  Platform::DialogHandler previous = Platform::SetDialogHandler([&](HWND dialog) {
    char group[64] = {};
    ::GetDlgItemText(dialog, CSelfStockDialog::IDC_GROUP, group, sizeof group);
    startedOn = group;
    ::SetDlgItemText(dialog, CSelfStockDialog::IDC_RENAME, "改名");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  panel->SendMessage(WM_COMMAND, 20105, 0);
  EXPECT_EQ(startedOn, "長線");
  EXPECT_EQ(tabText(0), "長線") << "cancelled";
  Platform::SetDialogHandler([&](HWND dialog) {
    ::SetDlgItemText(dialog, CSelfStockDialog::IDC_RENAME, "改名");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(-1), 0);
  Platform::SetDialogHandler(previous);
  EXPECT_EQ(tabText(0), "改名");
  EXPECT_EQ(std::string(panel->GetChartCtrl().GetCurGroupName().GetString()), "改名");
}

TEST_F(SelfChartPanel, AutoPagingTurnsEveryTenSecondsAndIsSharedThroughTheUserSetting) {
  AddTwoPageGroup();
  auto* panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->IsAutoPaging(), 0);
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, static_cast<WPARAM>(-2), 0);
  EXPECT_EQ(panel->IsAutoPaging(), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AutoPage", 0, "UserSetting"), 1);
  Platform::AdvanceClockAndPump(clock, 9000);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "1/2頁");
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "2/2頁");

  // Another chart panel switched it off: this one follows the change message.
  VeskConfig::CUserSetting::Instance().SetInt(0, "AutoPage", "UserSetting");
  panel->SendMessage(WM_VESK_USER_SETTING_CHANGED, 0, 0);
  EXPECT_EQ(panel->IsAutoPaging(), 0);
  Platform::AdvanceClockAndPump(clock, 10000);
  EXPECT_EQ(std::string(panel->PageIndicatorText()), "2/2頁");

  // Opened again with the setting on, the panel pages by itself from the start.
  VeskConfig::CUserSetting::Instance().SetInt(1, "AutoPage", "UserSetting");
  Open(MakePanelId(3, 1, 3));
  panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->IsAutoPaging(), 1);
  auto menu = RightClick();
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.front().first, "輪播");
  EXPECT_TRUE(menu.front().second & MF_CHECKED);
}

TEST_F(SelfChartPanel, ARightClickWithoutAChartLeavesTheMenuWithoutChartEntries) {
  auto* panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  auto menu = RightClick();
  EXPECT_EQ(panel->GetChartCommodity(), 0xFFFFFFFFu);
  EXPECT_TRUE(HasItem(menu, "輪播"));
  EXPECT_TRUE(HasItem(menu, "顯示股名\t\tShift+S"));
  EXPECT_FALSE(HasItem(menu, "走勢圖\t\tEnter"));
  EXPECT_FALSE(HasItem(menu, "技術分析\t\tAlt+F7"));
}

// A right click on a chart offers that stock's panels and hands the stock to the one chosen;
// a click on a chart's title opens the trend panel on its stock.
TEST_F(SelfChartPanel, AChartUnderTheCursorOrItsTitleOpensTheTrendPanelOnItsStock) {
  AddTwoPageGroup();
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  global.SetLastCommodityID(0xFFFFFFFFu, 0);
  auto* panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  CRect grid;
  panel->GetChartCtrl().GetWindowRect(&grid);
  ::SetCursorPos(grid.left + grid.Width() / 6, grid.top + grid.Height() / 6);
  std::vector<std::string> texts;
  for (const auto& item : RightClick()) texts.push_back(item.first);
  EXPECT_EQ(panel->GetChartCommodity(), Id("1101"));
  const std::vector<std::string> chartEntries = {"走勢圖\t\tEnter", "技術分析\t\tAlt+F7", "個股速覽", "相關新聞"};
  const auto first = std::find(texts.begin(), texts.end(), chartEntries[0]);
  ASSERT_NE(first, texts.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 4), chartEntries);
  RightClick(20107);
  EXPECT_EQ(ShownPanelId(), MakePanelId(7, 1, 1));
  EXPECT_EQ(global.GetLastCommodityID(), Id("1101"));
  ::SetCursorPos(0, 0);

  panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_KORVIX_CHART_TITLE_CLICK, Id("1102"), 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), MakePanelId(7, 1, 1));
  EXPECT_EQ(global.GetLastCommodityID(), Id("1102"));
  global.SetLastCommodityID(0xFFFFFFFFu, 0);
}

TEST_F(SelfChartPanel, ThePaneHistoryKeepsTheStockNameStateAndShiftSFollowsIt) {
  AddTwoPageGroup();
  auto* panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->IsShowingNames(), 1);
  RightClick(20111);
  EXPECT_EQ(panel->IsShowingNames(), 0);
  Open(MakePanelId(3, 1, 3));
  Shown()->GoBackPanel();
  Platform::AdvanceClockAndPump(clock, 20);
  panel = dynamic_cast<CKorvix_3_1_7_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->IsShowingNames(), 0);
  auto menu = RightClick();
  for (const auto& item : menu) {
    if (item.first == "顯示股名\t\tShift+S") {
      EXPECT_FALSE(item.second & MF_CHECKED);
    }
  }
  Platform::SendKeyInput(VK_LSHIFT, true);
  Platform::PumpUntilIdle();
  MSG shiftS{panel->GetSafeHwnd(), WM_CHAR, 'S', 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&shiftS));
  Platform::SendKeyInput(VK_LSHIFT, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->IsShowingNames(), 1);
}

}  // namespace

namespace {

// The info bar's edit and auto-paging buttons show the installed "NewsSetting" and "AutoPage"
// pictures (58 x 20, centred in their buttons): each one's grey edge and dark face.
TEST_F(SelfChartPanel, TheEditAndAutoPagingButtonsShowTheirInstalledPictures) {
  AddTwoPageGroup();
  auto* panel = OpenCharts();
  ASSERT_NE(panel, nullptr);
  CKorvixInfoBarEx& bar = panel->GetInfoBar();
  for (int id : {-1, -2}) {
    SCOPED_TRACE(id);
    CKorvixDrawButton* button = bar.GetButtonPointer(id);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Platform::PumpUntil(
        [&] {
          CRect rect;
          button->GetBtnPos(rect);
          if (rect.Width() < 58 || rect.Height() < 20) return false;
          const int left = rect.left + (rect.Width() - 58) / 2, top = rect.top + (rect.Height() - 20) / 2;
          CClientDC dc(&bar);
          return dc.GetPixel(left + 1, top) == RGB(150, 150, 150) && dc.GetPixel(left + 2, top + 2) == RGB(70, 70, 70);
        },
        20000));
  }
}

}  // namespace
