// The technical-analysis panel kind as 7_4_1 runs it in the main frame: the "AF7" settings reach
// the chart and come back from it, the six controls' places with and without the news strip, the
// commodity steps and typed commodities, the keys and messages the kind routes, and the menu's
// self-select entries.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "CCommandDialog.h"
#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTAPanel.h"
#include "CUserSetting.h"
#include "CVeskSerializableMap.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixTAPanels.h"
#include "KorvixTATypes.h"
#include "KorvixCtrlMessages.h"
#include "TAPanelSettings.h"
#include "VeskDataInterface.h"
#include "VeskViewMessages.h"
#include "platform/Geometry.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

std::deque<EIndicatorType> TAPanelKindTypes(std::initializer_list<int> types) {
  std::deque<EIndicatorType> list;
  for (int t : types) list.push_back(static_cast<EIndicatorType>(t));
  return list;
}

class TAPanelKind : public KorvixTest::QuotePanelFixture {
 protected:
  void SetUp() override {
    VeskConfig::CUserSetting::Instance().ResetToStart();
    ASSERT_NO_FATAL_FAILURE(QuotePanelFixture::SetUp());
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList({});
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("2330"), eMarketTSE);
  }
  void TearDown() override {
    QuotePanelFixture::TearDown();
    VeskConfig::CUserSetting::Instance().ResetToStart();
  }
  static void Set(const char* key, int value) {
    VeskConfig::CUserSetting::Instance().SetInt(value, key, TAPanelSettings::kSection);
  }
  CKorvix_7_TA_1_Panel* OpenTA() {
    auto* panel = OpenAs<CKorvix_7_TA_1_Panel>(CKorvix_7_TA_1_Panel::kPanelId);
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // A control's rectangle in the panel's client coordinates.
  static CRect Place(CWnd& panel, CWnd& control) {
    CRect r;
    control.GetWindowRect(&r);
    panel.ScreenToClient(&r);
    return r;
  }
  static std::deque<EIndicatorType> Shown(CKorvixTAMainWnd& chart) {
    std::deque<EIndicatorType> types;
    chart.GetIndicatorIndexDQ(types);
    return types;
  }
};

TEST_F(TAPanelKind, NoSettingsShowLayoutThreeOfTheNineDefaultsAHundredBarsAndTheDayPeriod) {
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  CKorvixTAMainWnd& chart = panel->GetMainWnd();
  EXPECT_EQ(chart.GetLayoutType(), 3u);
  EXPECT_EQ(Shown(chart), TAPanelKindTypes({101, 102, 103, 104}));
  EXPECT_EQ(chart.GetMapLayoutDQIndType().at(13), TAPanelKindTypes({101, 102, 103, 104, 105, 106, 107, 108, 109}));
  EXPECT_EQ(panel->GetPageSize(), 100);
  EXPECT_EQ(chart.GetUserPageNum(), 100);
  EXPECT_EQ(chart.GetCurPeriod(), 7);
  // The first commodity is the last one, shown by the timer after creation.
  EXPECT_EQ(panel->GetTACommodity(), Id("2330"));
  EXPECT_EQ(chart.GetRegisterCommodity(), Id("2330"));
  EXPECT_TRUE(panel->IsTAPanel());
}

TEST_F(TAPanelKind, StoredDefaultEntriesReachTheChartAndLayoutZeroShowsTheFirst) {
  Set("DrawIndicatorCount", 2);
  Set("DrawIndicator0", 120);
  Set("DrawIndicator1", 101);
  Set("IndicatorLayoutType", 0);
  Set("PageNum", 60);
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  CKorvixTAMainWnd& chart = panel->GetMainWnd();
  EXPECT_EQ(chart.GetMapLayoutDQIndType().at(13), TAPanelKindTypes({120, 101, 102, 103, 104, 105, 106, 107, 108}));
  EXPECT_EQ(chart.GetLayoutType(), 0u);
  EXPECT_EQ(Shown(chart), TAPanelKindTypes({120}));
  EXPECT_EQ(chart.GetUserPageNum(), 60);
}

TEST_F(TAPanelKind, SavedOnLeavingAndLoadedOnReturnGiveTheSameLayoutsAndOptions) {
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  CKorvixTAMainWnd& chart = panel->GetMainWnd();
  chart.ReSetNewIndicatorTypeIndex(1);
  chart.SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, 70, 2);
  chart.SetKCloseShow(1);
  chart.SetCurPeriod(StdWeek);
  const auto layouts = chart.GetMapLayoutDQIndType();
  const auto shown = Shown(chart);

  Open(0x10101);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("PageNum", 0, TAPanelSettings::kSection), 70);
  CKorvix_7_TA_1_Panel* again = OpenTA();
  ASSERT_NE(again, nullptr);
  CKorvixTAMainWnd& back = again->GetMainWnd();
  EXPECT_EQ(back.GetLayoutType(), 1u);
  EXPECT_EQ(back.GetMapLayoutDQIndType(), layouts);
  EXPECT_EQ(Shown(back), shown);
  EXPECT_EQ(back.GetUserPageNum(), 70);
  EXPECT_EQ(back.GetKCloseShow(), 1);
  EXPECT_EQ(back.GetCurPeriod(), StdWeek);
}

TEST_F(TAPanelKind, NewsStripTakesTheLastHundredFiftyPixelsAndATooLowPanelKeepsItsLayout) {
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  panel->MoveWindow(0, 0, 800, 600);
  CRect client;
  panel->GetClientRect(&client);
  const int h = client.Height();
  EXPECT_EQ(Place(*panel, panel->GetMainWnd()), CRect(0, 86, client.Width(), h - 20));
  EXPECT_EQ(Place(*panel, panel->GetScrollBar()), CRect(0, h - 20, client.Width(), h));
  EXPECT_EQ(Place(*panel, panel->GetToolBar()), CRect(0, 0, client.Width(), 36));
  EXPECT_EQ(Place(*panel, panel->GetDisplayManager()), CRect(0, 36, client.Width(), 86));

  panel->GetMainWnd().SetIsAppearNewsInfo(1);
  EXPECT_EQ(Place(*panel, panel->GetMainWnd()).bottom, h - 170);
  EXPECT_EQ(Place(*panel, panel->GetScrollBar()), CRect(0, h - 170, client.Width(), h - 150));
  EXPECT_EQ(Place(*panel, panel->GetNewsManager()), CRect(0, h - 150, client.Width(), h));

  // The strip's close button.
  panel->SendMessage(WM_KORVIX_F7NEWS_CLOSE, 0, 0);
  EXPECT_EQ(panel->GetMainWnd().GetIsAppearNewsInfo(), 0);
  EXPECT_EQ(Place(*panel, panel->GetScrollBar()).bottom, h);

  const CRect before = Place(*panel, panel->GetMainWnd());
  const CRect window = [&] {
    CRect r;
    panel->GetWindowRect(&r);
    return r;
  }();
  panel->MoveWindow(0, 0, window.Width(), 15 + (window.Height() - h));
  panel->GetClientRect(&client);
  ASSERT_LE(client.Height(), 19);
  EXPECT_EQ(Place(*panel, panel->GetMainWnd()), before);
}

TEST_F(TAPanelKind, ArrowKeysStepTheLastViewedListAndNothingWithoutACommodity) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList({Id("2330"), Id("1101"), Id("2303")});
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->OnPanelKey(13), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("1101"));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), Id("1101"));
  EXPECT_EQ(panel->OnPanelKey(11), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("2330"));
  // The chart's previous/next items come the same way.
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_TA_STEP_COMMODITY, 0, 0), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("1101"));
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_TA_STEP_COMMODITY, 0, 1), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("2330"));

  // The chart without a commodity has none to step to: nothing changes.
  Open(0x10101);
  frame->GetParamMap()->AddInteger("CommodityID", 0x7FFFFFF0);
  CKorvix_7_TA_1_Panel* none = OpenTA();
  ASSERT_NE(none, nullptr);
  ASSERT_EQ(none->GetMainWnd().GetRegisterCommodity(), 0xFFFFFFFFu);
  EXPECT_EQ(none->OnPanelKey(11), 0);
  EXPECT_EQ(none->SendMessage(WM_KORVIX_TA_STEP_COMMODITY, 0, 1), 0);
  EXPECT_EQ(none->GetTACommodity(), 0x7FFFFFF0u);
}

// Around the daily clear the chart names its commodity in the frame's map; afterwards it takes the
// commodity the map names, and refuses one the data library does not know.
TEST_F(TAPanelKind, TheClearNamesTheCommodityAndTheMapsSymbolBringsItBack) {
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetMainWnd().GetRegisterCommodity(), Id("2330"));
  CVeskSerializableMap clear;
  EXPECT_EQ(panel->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&clear)), 1);
  EXPECT_STREQ(clear.QueryString("StockSymbol"), "2330");
  EXPECT_EQ(panel->GetTACommodity(), Id("2330"));

  CVeskSerializableMap unknown;
  unknown.AddString("StockSymbol", "ZZZZ");
  EXPECT_EQ(panel->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&unknown)), 0);
  EXPECT_EQ(panel->GetTACommodity(), Id("2330"));
  CVeskSerializableMap other;
  other.AddString("StockSymbol", "1101");
  EXPECT_EQ(panel->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&other)), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("1101"));
  EXPECT_EQ(panel->GetMainWnd().GetRegisterCommodity(), Id("1101"));
}

TEST_F(TAPanelKind, ATypedSymbolChangesTheChartAndTheFramesLinkedCommodity) {
  Open(0x10101);
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  CString typed = "2303";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(panel->GetTACommodity(), Id("2303"));
  EXPECT_EQ(panel->GetMainWnd().GetRegisterCommodity(), Id("2303"));
  ASSERT_NE(frame->GetPanelDocument(), nullptr);
  EXPECT_EQ(frame->GetPanelDocument()->GetSharedCommodity(), Id("2303"));
  // Text that names no commodity goes to the general interpretation: ".." goes back.
  CString back = "..";
  EXPECT_NE(panel->OnInputCommand(&back), 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), 0x10101u);
}

TEST_F(TAPanelKind, KeysAndMessagesRoutedToTheChart) {
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  CKorvixTAMainWnd& chart = panel->GetMainWnd();
  // Tab (no extra-information strip shown): the next pane becomes the active one.
  ASSERT_EQ(chart.GetIndicatorActive(), 0);
  Key(VK_TAB);
  EXPECT_EQ(chart.GetIndicatorActive(), 1);
  // 1264 acts as '[': the period steps back from the day.
  clock.Advance(200);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_TA_PREV_PERIOD_KEY, 0, 0), 1);
  EXPECT_NE(chart.GetCurPeriod(), StdDay);
  // ';' switches the dividend adjustment.
  const BOOL recovery = chart.GetRecoveryDividend();
  clock.Advance(200);
  Key(VK_OEM_1);
  EXPECT_NE(chart.GetRecoveryDividend(), recovery);
}

// Alt gives the chart the panel's keys; the search box that Alt+H opens over the chart keeps them
// in its edit line while the Alt still held lets the chart's messages (its mouse, its timers) pass
// the panel's filter.
TEST_F(TAPanelKind, AltStillHeldAfterAltHLeavesTheKeysInTheSearchBox) {
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  const HWND chart = panel->GetMainWnd().GetSafeHwnd();
  // What the program's loop hands the panel's filter for a message to the chart.
  const auto messageToTheChart = [&] {
    MSG msg{chart, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {0, 0}};
    panel->PreTranslateMessage(&msg);
    Platform::PumpUntilIdle();
  };
  panel->SetFocus();
  Platform::SendKeyInput(VK_MENU, true);
  Platform::PumpUntilIdle();
  messageToTheChart();
  EXPECT_EQ(::GetFocus(), chart);
  frame->SendMessage(WM_COMMAND, CKorvixMainFrame::kAssistedSearchCommand, 0);  // what Alt+H asks
  Platform::PumpUntilIdle();
  CCommandDialog* box = frame->GetCommandBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsWindowVisible());
  const HWND edit = box->GetCommandEdit().GetSafeHwnd();
  ASSERT_EQ(::GetFocus(), edit);
  messageToTheChart();
  EXPECT_EQ(::GetFocus(), edit);
  EXPECT_TRUE(box->IsWindowVisible());
  Platform::SendKeyInput(VK_MENU, false);
  Platform::SendTextInput("1101");
  Platform::PumpUntilIdle();
  CString typed;
  box->GetCommandEdit().GetWindowText(typed);
  EXPECT_EQ(typed, CString("1101"));
}

TEST_F(TAPanelKind, SelfSelectEntriesAddTheShownSymbolAndNothingWithoutACommodity) {
  AddFavouritesGroups(2);
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  ASSERT_EQ(groups.size(), 2u);
  panel->SendMessage(WM_COMMAND, CKorvixTAPanel::kFirstSelfSelectCommand + 1, 0);
  std::vector<uint32_t> members;
  VeskDataLib::GetSimpleSelCommodityList(groups[1], members);
  EXPECT_EQ(members, std::vector<uint32_t>{Id("2330")});
  EXPECT_EQ(::GetFocus(), panel->GetMainWnd().GetSafeHwnd());

  // A panel whose commodity the data library does not know adds nothing.
  Open(0x10101);
  const uint32_t lastBefore = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
  frame->GetParamMap()->AddInteger("CommodityID", 0x7FFFFFF0);
  CKorvix_7_TA_1_Panel* unknown = OpenTA();
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->GetTACommodity(), 0x7FFFFFF0u);
  unknown->GetToolBar().SetFocus();
  unknown->SendMessage(WM_COMMAND, CKorvixTAPanel::kLastSelfSelectCommand, 0);
  unknown->SendMessage(WM_COMMAND, CKorvixTAPanel::kFirstSelfSelectCommand, 0);
  members.clear();
  VeskDataLib::GetSimpleSelCommodityList(groups[0], members);
  EXPECT_TRUE(members.empty());
  EXPECT_EQ(::GetFocus(), unknown->GetMainWnd().GetSafeHwnd());
  // An unknown commodity is not remembered as the last one.
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID(), lastBefore);
}

TEST_F(TAPanelKind, TheContextMenuIsTheChartsAndItsGoBackItemReturnsToThePreviousPanel) {
  Open(0x10101);
  CKorvix_7_TA_1_Panel* panel = OpenTA();
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_RBUTTONDOWN, 0, 0);
  Platform::PumpUntilIdle();
  ASSERT_NE(panel->GetPopupMenu().GetSafeHmenu(), nullptr);
  const auto items = KorvixTest::ReadPanelMenu(panel->GetPopupMenu().GetSafeHmenu());
  ASSERT_FALSE(items.empty());
  bool allAboveBase = true;
  for (const auto& item : items)
    if (item.id != 0 && item.sub.empty() && item.id <= CKorvixTAPanel::kMenuBase) allAboveBase = false;
  EXPECT_TRUE(allAboveBase);
  panel->SendMessage(WM_COMMAND, CKorvixTAPanel::kMenuBase + CKorvixTAPanel::kGoBackItem, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), 0x10101u);
}

}  // namespace
