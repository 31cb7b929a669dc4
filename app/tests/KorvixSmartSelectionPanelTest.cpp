// The smart stock selection panel 3_7_1 in the program's frame over the data library: the built-in
// pages and the adviser's page (from the data library, from the cache, the empty list), one
// strategy registered at a time and its answer shown only while it is the registered one, the
// result's unknown symbols dropped, the remembered commodity focused, page and tab memory, the
// keys (throttle, tab stepping, Alt+Z), the context menu and the two layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixMainFrame.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskSerializableMap.h"
#include "KorvixQuotePanelFixture.h"
#include "KorvixSmartSelectionPanel.h"
#include "ServiceRecords.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "VeskStreamRegistry.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using KorvixTest::QuotePanelFixture;

// A report panel to leave 3_7_1 for.
constexpr PanelId kSmartSelectOtherPanel = 0x20101;  // 1_1_2

CVeskStreamRegistry& SmartSelectStreams() { return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams(); }

class SmartSelectionPanel : public QuotePanelFixture {
 protected:
  void SetUp() override {
    QuotePanelFixture::SetUp();
    auto& settings = VeskConfig::CGlobalSetting::Instance();
    settings.SetInvestAcc("9801234");
    settings.SetBrokerInvestDQ({});
    settings.SetInvestGroupIndex(1);
    settings.SetInvestTabIndex(0);
  }
  void TearDown() override {
    auto& settings = VeskConfig::CGlobalSetting::Instance();
    settings.SetBrokerInvestDQ({});
    settings.SetInvestGroupIndex(1);
    settings.SetInvestTabIndex(0);
    QuotePanelFixture::TearDown();
  }
  CKorvix_3_7_1_Panel* OpenPanel() {
    auto* panel = OpenAs<CKorvix_3_7_1_Panel>(CKorvix_3_7_1_Panel::kPanelId);
    // Timer 1234 (10 ms after the restore) fills the tabs and registers.
    Platform::AdvanceClockAndPump(clock, 20);
    return panel;
  }
  static bool Registered(CKorvix_3_7_1_Panel& panel, const char* key) {
    for (HWND window : SmartSelectStreams().Windows(eStreamInvestReport, key))
      if (window == panel.GetSafeHwnd()) return true;
    return false;
  }
  // The answer as the data library delivers it to the strategy's windows.
  static int Deliver(const char* key, std::vector<const char*> symbols, const char* condition = "條件") {
    PSC::SInvestReport report;
    report.strTitle = condition;
    for (const char* symbol : symbols) report.lines.push_back(symbol);
    report.strDate = "2026/12/17";
    const int got = SmartSelectStreams().Send(eStreamInvestReport, key, reinterpret_cast<WPARAM>(key),
                                              reinterpret_cast<LPARAM>(&report));
    Platform::PumpUntilIdle();
    return got;
  }
  static std::string CountText(CKorvix_3_7_1_Panel& panel) {
    CString text;
    panel.GetInfoBar().GetStringText(101, text);
    return text.GetString();
  }
  static std::string TitleText(CKorvix_3_7_1_Panel& panel) {
    CString text;
    panel.GetInfoBar().GetStringText(100, text);
    return text.GetString();
  }
  // Past the 200 ms key throttle.
  void NextKeyTime() { Platform::AdvanceClockAndPump(clock, 250); }
};

TEST_F(SmartSelectionPanel, RegistersTheFirstStrategyShowsItsKnownSymbolsAndDropsALateAnswer) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  EXPECT_EQ(panel->GetInvestAccount(), CString("9801234"));
  // Built-in pages 10, 8, 8; without the adviser's list by the timer, page 4 has the seven defaults.
  EXPECT_EQ(panel->GetPage(1).size(), 10u);
  EXPECT_EQ(panel->GetPage(2).size(), 8u);
  EXPECT_EQ(panel->GetPage(3).size(), 8u);
  ASSERT_EQ(panel->GetPage(4).size(), 7u);
  EXPECT_EQ(panel->GetPage(4).at(6).Name, CString("KD買訊"));
  EXPECT_EQ(panel->GetPage(4).at(6).Item, 13);
  // The adviser list was asked for under the invest account.
  EXPECT_EQ(SmartSelectStreams().Count(eStreamBrokerInvestItem, "9801234"), 1u);
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 10);
  EXPECT_TRUE(Registered(*panel, "1_1_1"));
  EXPECT_EQ(TitleText(*panel), "《 嵐碩智慧選 》投信連買");

  // Five symbols, four of them known: four rows, "共 4 檔", the first focused.
  ASSERT_EQ(Deliver("1_1_1", {"1102", "1101", "9999", "1201", "1264"}), 1);
  const std::vector<UINT> expected = {Id("1102"), Id("1101"), Id("1201"), Id("1264")};
  EXPECT_EQ(panel->GetReport().GetShownList(), expected);
  EXPECT_EQ(panel->GetResultCount(), 4);
  EXPECT_EQ(CountText(*panel), "共 4 檔");
  EXPECT_EQ(panel->GetFocusCommodity(), Id("1102"));
  EXPECT_EQ(panel->GetReport().GetCurrentCommodityID(), Id("1102"));

  // Tab 3 ("投信連賣"): the old strategy is withdrawn, the list and the count cleared.
  ASSERT_EQ(panel->OnTabSelect(3, 0), 1);
  EXPECT_FALSE(Registered(*panel, "1_1_1"));
  EXPECT_TRUE(Registered(*panel, "1_2_1"));
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  EXPECT_EQ(CountText(*panel), "");
  EXPECT_EQ(panel->GetFocusCommodity(), 0xFFFFFFFFu);
  // A late answer of the strategy just left changes nothing.
  PSC::SInvestReport late;
  late.lines = {"1101"};
  const char* lateKey = "1_1_1";
  panel->SendMessage(WM_VESK_INVEST_REPORT_IN, reinterpret_cast<WPARAM>(lateKey), reinterpret_cast<LPARAM>(&late));
  EXPECT_TRUE(panel->GetReport().GetShownList().empty());
  EXPECT_EQ(panel->GetResultCount(), 0);
  // An empty result shows no count; the new strategy's first commodity is focused by the next.
  ASSERT_EQ(Deliver("1_2_1", {}), 1);
  EXPECT_EQ(CountText(*panel), "");
  ASSERT_EQ(Deliver("1_2_1", {"1215", "1216"}), 1);
  EXPECT_EQ(panel->GetFocusCommodity(), Id("1215"));
  EXPECT_EQ(CountText(*panel), "共 2 檔");

  // Gone, the panel leaves no registration behind.
  ASSERT_NE(Open(kSmartSelectOtherPanel), nullptr);
  EXPECT_EQ(SmartSelectStreams().Count(eStreamInvestReport, "1_2_1"), 0u);
  EXPECT_EQ(SmartSelectStreams().Count(eStreamBrokerInvestItem, "9801234"), 0u);
}

// The answer's condition text and label are what the condition display draws beside the list.
TEST_F(SmartSelectionPanel, TheAnswersConditionAndLabelAreDrawnInTheConditionDisplay) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const HWND display = panel->GetConditionDisplay().GetSafeHwnd();
  Platform::ClearAllRecordings();
  ASSERT_EQ(Deliver("1_1_1", {"1101"}, "投信買超三日"), 1);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(display);
  EXPECT_FALSE(drawn.TextsContaining("投信買超三日").empty());
  EXPECT_FALSE(drawn.TextsContaining("( 2026/12/17 )").empty());
}

TEST_F(SmartSelectionPanel, AdviserListFillsPageFourAndTheCacheServesTheNextPanel) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  PSC::SInvestReportIndex index;
  index.entries.push_back({4, 2, 5, "顧問甲"});
  index.entries.push_back({4, 2, 6, "顧問乙"});
  index.nCount = 2;
  ASSERT_EQ(SmartSelectStreams().Send(eStreamBrokerInvestItem, "9801234", 0, reinterpret_cast<LPARAM>(&index)), 1);
  Platform::AdvanceClockAndPump(clock, 20);
  ASSERT_EQ(panel->GetPage(4).size(), 2u);
  EXPECT_EQ(panel->GetPage(4).at(1).Name, CString("顧問乙"));
  const auto cache = VeskConfig::CGlobalSetting::Instance().GetBrokerInvestDQ();
  ASSERT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache[0].strName, CString("顧問甲"));
  EXPECT_EQ(cache[0].nValue3, 5);
  ASSERT_EQ(panel->OnInfoBarButton(4, 0), 1);
  EXPECT_TRUE(Registered(*panel, "4_2_5"));
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 2);

  // The next panel: page 4 from the cache, no adviser query.
  ASSERT_NE(Open(kSmartSelectOtherPanel), nullptr);
  CKorvix_3_7_1_Panel* second = OpenPanel();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(SmartSelectStreams().Count(eStreamBrokerInvestItem, "9801234"), 0u);
  ASSERT_EQ(second->GetPage(4).size(), 2u);
  EXPECT_EQ(second->GetPage(4).at(0).Category, 4);
  EXPECT_EQ(second->GetPage(4).at(0).Item, 5);
  // Page and tab follow through the global settings: page 4 again.
  EXPECT_EQ(second->GetCurrentPage(), 4);
  EXPECT_TRUE(Registered(*second, "4_2_5"));
}

// The adviser's numbers are unsigned 16-bit: one above 32767 keeps its key through the cache.
TEST_F(SmartSelectionPanel, AdviserNumbersAbove32767KeepTheirKeyThroughTheCache) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  PSC::SInvestReportIndex index;
  index.entries.push_back({40000, 2, 65535, "顧問丙"});
  index.nCount = 1;
  ASSERT_EQ(SmartSelectStreams().Send(eStreamBrokerInvestItem, "9801234", 0, reinterpret_cast<LPARAM>(&index)), 1);
  Platform::AdvanceClockAndPump(clock, 20);
  ASSERT_EQ(panel->OnInfoBarButton(4, 0), 1);
  EXPECT_TRUE(Registered(*panel, "40000_2_65535"));

  ASSERT_NE(Open(kSmartSelectOtherPanel), nullptr);
  CKorvix_3_7_1_Panel* second = OpenPanel();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->GetPage(4).size(), 1u);
  EXPECT_EQ(second->GetPage(4).at(0).Category, 40000);
  EXPECT_EQ(second->GetPage(4).at(0).Item, 65535);
  EXPECT_TRUE(Registered(*second, "40000_2_65535"));
  ASSERT_EQ(Deliver("40000_2_65535", {"1101"}), 1);
  EXPECT_EQ(second->GetResultCount(), 1);
}

TEST_F(SmartSelectionPanel, AnEmptyAdviserListGivesOneUnconditionalTabNeverRegistered) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  PSC::SInvestReportIndex empty;
  ASSERT_EQ(SmartSelectStreams().Send(eStreamBrokerInvestItem, "9801234", 0, reinterpret_cast<LPARAM>(&empty)), 1);
  Platform::AdvanceClockAndPump(clock, 20);
  ASSERT_EQ(panel->GetPage(4).size(), 1u);
  EXPECT_EQ(panel->GetPage(4).at(0).Name, CString("(無條件)"));
  const auto cache = VeskConfig::CGlobalSetting::Instance().GetBrokerInvestDQ();
  ASSERT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache[0].strName, CString(""));
  ASSERT_EQ(panel->OnInfoBarButton(4, 0), 1);
  int c = -1, g = -1, i = -1;
  panel->GetRegisteredNumbers(c, g, i);
  EXPECT_EQ(c + g + i, 0);
  EXPECT_TRUE(SmartSelectStreams().Windows(eStreamInvestReport, "0_0_0").empty());
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemCount(), 1);
}

TEST_F(SmartSelectionPanel, PagesRememberTheirTabAndSavedStateIsBounded) {
  // A saved page 7 opens page 1; a saved tab 12 on a page of 8 opens tab 0.
  VeskConfig::CGlobalSetting::Instance().SetInvestGroupIndex(7);
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentPage(), 1);
  ASSERT_EQ(panel->OnInfoBarButton(2, 0), 1);
  ASSERT_EQ(panel->OnTabSelect(5, 0), 1);
  EXPECT_TRUE(Registered(*panel, "2_2_3"));
  ASSERT_EQ(panel->OnInfoBarButton(3, 0), 1);
  EXPECT_EQ(panel->GetCurrentTab(), 0);
  ASSERT_EQ(panel->OnInfoBarButton(2, 0), 1);
  EXPECT_EQ(panel->GetCurrentTab(), 5);
  EXPECT_EQ(panel->GetTabCtrl().GetTabItemSel(), 5);
  EXPECT_EQ(panel->OnInfoBarButton(5, 0), 0);
  EXPECT_EQ(panel->OnInfoBarButton(0, 0), 0);
  EXPECT_EQ(panel->OnTabSelect(static_cast<WPARAM>(-1), 0), 0);

  ASSERT_NE(Open(kSmartSelectOtherPanel), nullptr);
  VeskConfig::CGlobalSetting::Instance().SetInvestGroupIndex(3);
  VeskConfig::CGlobalSetting::Instance().SetInvestTabIndex(12);
  panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentPage(), 3);
  EXPECT_EQ(panel->GetCurrentTab(), 0);
  EXPECT_TRUE(Registered(*panel, "3_1_0"));
}

TEST_F(SmartSelectionPanel, RememberedCommodityIsFocusedByEveryResult) {
  CVeskSerializableMap params;
  params.AddString("CommoditySymbol", "1216");
  frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvix_3_7_1_Panel::kPanelId, &params);
  Platform::AdvanceClockAndPump(clock, 40);
  auto* panel = dynamic_cast<CKorvix_3_7_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetRememberedCommodity(), Id("1216"));
  ASSERT_EQ(Deliver("1_1_1", {"1101", "1216"}), 1);
  EXPECT_EQ(panel->GetFocusCommodity(), Id("1216"));
  ASSERT_EQ(panel->OnTabSelect(1, 0), 1);
  // Also when it is not in the list.
  ASSERT_EQ(Deliver("1_1_2", {"1101", "1102"}), 1);
  EXPECT_EQ(panel->GetFocusCommodity(), Id("1216"));
}

TEST_F(SmartSelectionPanel, KeysThrottleStepTabsAndAltZ) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  NextKeyTime();
  // Space twice within 200 ms: one toggle.
  EXPECT_EQ(panel->OnPanelKey(2), 1);
  Platform::AdvanceClockAndPump(clock, 100);
  EXPECT_EQ(panel->OnPanelKey(2), 0);
  EXPECT_EQ(panel->IsReportOnly(), 1);
  EXPECT_EQ(panel->GetConditionDisplay().GetIsOnlyShowReport(), 1);
  CRect tab;
  panel->GetTabCtrl().GetWindowRect(&tab);
  panel->ScreenToClient(&tab);
  EXPECT_EQ(tab.top, 65);
  EXPECT_EQ(tab.bottom, 85);
  NextKeyTime();
  EXPECT_EQ(panel->OnPanelKey(2), 1);
  EXPECT_EQ(panel->IsReportOnly(), 0);

  // '<' on tab 0 of page 1: tab 9, "土洋對作(空)" registered.
  NextKeyTime();
  EXPECT_EQ(panel->OnPanelKey(20), 1);
  EXPECT_EQ(panel->GetCurrentTab(), 9);
  EXPECT_TRUE(Registered(*panel, "1_5_2"));
  EXPECT_EQ(TitleText(*panel), "《 嵐碩智慧選 》土洋對作(空)");
  NextKeyTime();
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  EXPECT_EQ(panel->GetCurrentTab(), 0);
  // '+' then '-' step the display type round.
  const int type = panel->GetDisplayType();
  NextKeyTime();
  EXPECT_EQ(panel->OnPanelKey(15), 1);
  EXPECT_EQ(panel->GetDisplayType(), type == 0 ? 5 : type - 1);
  // Insert with an empty input box: no group changes.
  AddFavouritesGroups(1);
  NextKeyTime();
  EXPECT_EQ(panel->OnPanelKey(7), 1);
  std::vector<uint32_t> members;
  VeskDataLib::GetSimpleSelCommodityList("自選1", members);
  EXPECT_TRUE(members.empty());

  // Alt+Shift+Z: nothing; Alt+Z: the next page, 4 wraps to 1.
  MSG sys{panel->GetSafeHwnd(), WM_SYSCHAR, 'z', 0, 0, {0, 0}};
  Platform::SendKeyInput(VK_SHIFT, true);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(panel->PreTranslateMessage(&sys));
  Platform::SendKeyInput(VK_SHIFT, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->GetCurrentPage(), 1);
  for (int expected : {2, 3, 4, 1}) {
    EXPECT_TRUE(panel->PreTranslateMessage(&sys));
    EXPECT_EQ(panel->GetCurrentPage(), expected);
  }
}

// A new current row moves the chart and the five levels to it and writes its symbol into the
// input box (not while the user types there); Enter on a row opens its commodity.
TEST_F(SmartSelectionPanel, TheCurrentRowLeadsTheChartTheFiveLevelsAndTheInputBox) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Deliver("1_1_1", {"1101", "1102", "1216"}), 1);
  const auto notify = [&](int code) {
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKorvix_3_7_1_Panel::kReportId, code),
                       reinterpret_cast<LPARAM>(panel->GetReport().GetSafeHwnd()));
    Platform::PumpUntilIdle();
  };
  panel->GetReport().MoveToCommodityIDPosition(Id("1102"), TRUE);
  notify(1);
  EXPECT_EQ(panel->GetSmallChart().GetCommodityID(), Id("1102"));
  EXPECT_EQ(panel->GetFiveLevel().GetCommodityID(), Id("1102"));
  EXPECT_EQ(std::string(panel->GetInputText()), "1102");
  // While the user types in the box, the row leaves the text alone but the displays follow.
  ASSERT_TRUE(Char('2'));
  panel->GetReport().MoveToCommodityIDPosition(Id("1216"), TRUE);
  notify(1);
  EXPECT_EQ(panel->GetSmallChart().GetCommodityID(), Id("1216"));
  EXPECT_EQ(std::string(panel->GetInputText()), "2");
  // Enter on the row: its commodity opens as a typed symbol would open it.
  notify(0);
  EXPECT_NE(ShownPanelId(), CKorvix_3_7_1_Panel::kPanelId);
}

// What the panel hands on: the opened panel's map gets the row, the display type and the sort;
// the pane history gets the row and the type, and the page and tab go to the global settings.
TEST_F(SmartSelectionPanel, TheStateMapsCarryTheRowTheSortAndThePageGoesGlobal) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Deliver("1_1_1", {"1101", "1216"}), 1);
  panel->GetReport().MoveToCommodityIDPosition(Id("1216"), TRUE);
  ASSERT_EQ(panel->OnInfoBarButton(2, 0), 1);
  ASSERT_EQ(panel->OnTabSelect(4, 0), 1);
  ASSERT_EQ(Deliver("2_2_2", {"1101", "1216"}), 1);
  panel->GetReport().MoveToCommodityIDPosition(Id("1216"), TRUE);

  CVeskSerializableMap opened;
  panel->SavePanelState(&opened);
  EXPECT_EQ(std::string(opened.QueryString("CommoditySymbol")), "1216");
  EXPECT_EQ(opened.QueryInteger("CommodityID", -1), static_cast<int>(Id("1216")));
  EXPECT_EQ(opened.QueryInteger("DisplayType", -1), panel->GetDisplayType());
  EXPECT_EQ(opened.QueryInteger("IsSetSort", -1), 1);
  EXPECT_EQ(opened.QueryInteger("SortedField", -1), static_cast<int>(panel->GetReport().GetSortedField()));
  EXPECT_EQ(opened.QueryInteger("SortType", -99), panel->GetReport().GetSortType());

  CVeskSerializableMap history;
  panel->SaveStateToHistory(&history);
  EXPECT_EQ(std::string(history.QueryString("CommoditySymbol")), "1216");
  EXPECT_EQ(history.QueryInteger("DisplayType", -1), panel->GetDisplayType());
  EXPECT_TRUE(history.IsExist("SortedField"));
  EXPECT_FALSE(history.IsExist("IsSetSort"));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetInvestGroupIndex(), 2);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetInvestTabIndex(), 4);
}

TEST_F(SmartSelectionPanel, MenuListsEveryGroupButOnlyTheFirstTwentyAct) {
  AddFavouritesGroups(25);
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Deliver("1_1_1", {"1101", "1102"}), 1);
  std::vector<KorvixTest::PanelMenuItem> items;
  const auto rightClick = [&](UINT choose) { items = KorvixTest::RightClickMenu(panel, choose); };
  rightClick(0);
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0].text, "加入自選股\t\t\tInsert");
  ASSERT_EQ(items[0].sub.size(), 25u);
  EXPECT_EQ(items[0].sub[20].id, 20050u);
  EXPECT_EQ(items[2].id, 20020u);
  EXPECT_EQ(items.back().id, 20005u);
  // Group 21 does nothing; group 1 takes the current commodity.
  rightClick(20050);
  EXPECT_EQ(VeskDataLib::QuerySimpleSelCommodityListCount("自選21"), 0u);
  rightClick(20030);
  std::vector<uint32_t> members;
  VeskDataLib::GetSimpleSelCommodityList("自選1", members);
  EXPECT_EQ(members, (std::vector<uint32_t>{Id("1101")}));
  // 20020 toggles the report-only mode as Space does.
  rightClick(20020);
  EXPECT_EQ(panel->IsReportOnly(), 1);
}

// The five levels of the focus stock stand in the upper band with rows their line font fits: six
// lines would leave them five pixels a row under the header and the in/out strip.
TEST_F(SmartSelectionPanel, TheFiveLevelsHaveRowsTheirFontFits) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Deliver("1_1_1", {"1101", "1216"}), 1);
  CKorvixCompositeSmall5W& five = panel->GetFiveLevel();
  unsigned line = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->ConvertReportLevelToSize(
      CLineFont::ReportFontLevel2);
  CRect shown;
  five.GetClientRect(&shown);
  EXPECT_GE(shown.Height(), five.GetFiveLevel().LeastHeightFor(static_cast<int>(line)));
  // the tab control and the report follow the band down
  CRect tab;
  panel->GetTabCtrl().GetWindowRect(&tab);
  five.GetWindowRect(&shown);
  EXPECT_GE(tab.top, shown.bottom);
}

// The gap between the upper band and the tab strip is the panel's own dark grey, as painted.
TEST_F(SmartSelectionPanel, TheGapAboveTheTabsIsDarkGrey) {
  CKorvix_3_7_1_Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  CRect five, tab;
  panel->GetFiveLevel().GetWindowRect(&five);
  panel->ScreenToClient(&five);
  panel->GetTabCtrl().GetWindowRect(&tab);
  panel->ScreenToClient(&tab);
  ASSERT_GT(tab.top, five.bottom);
  Platform::PumpUntilIdle();
  CDC* dc = panel->GetDC();
  for (int x : {2, five.left + 3, five.right - 3})
    EXPECT_EQ(::GetPixel(dc->GetSafeHdc(), x, five.bottom + 1), RGB(30, 30, 30)) << x;
  panel->ReleaseDC(dc);
}

TEST(SmartSelectionPanelLayout, NormalAndReportOnlyRectangles) {
  struct Row {
    UINT id;
    bool reportOnly;
    CRect expected;
  };
  const int s = 12;  // line size
  const Row rows[] = {
      {CKorvix_3_7_1_Panel::kInfoBarId, false, {0, 0, 700, 35}},
      {CKorvix_3_7_1_Panel::kConditionId, false, {0, 35, 200, 6 * s + 35}},
      {CKorvix_3_7_1_Panel::kChartId, false, {200, 35, 400, 6 * s + 35}},
      {CKorvix_3_7_1_Panel::kFiveLevelId, false, {400, 35, 700, 6 * s + 35}},
      {CKorvix_3_7_1_Panel::kTabId, false, {0, 6 * s + 38, 700, 6 * s + 58}},
      {CKorvix_3_7_1_Panel::kReportId, false, {0, 6 * s + 58, 700, 500}},
      {CKorvix_3_7_1_Panel::kConditionId, true, {0, 35, 700, 65}},
      {CKorvix_3_7_1_Panel::kTabId, true, {0, 65, 700, 85}},
      {CKorvix_3_7_1_Panel::kReportId, true, {0, 85, 700, 500}},
      {CKorvix_3_7_1_Panel::kChartId, true, {0, 0, 0, 0}},
      {CKorvix_3_7_1_Panel::kFiveLevelId, true, {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    CRect got;
    ASSERT_TRUE(CKorvix_3_7_1_Panel::LayoutRect(row.id, 700, 500, s, row.reportOnly, got)) << row.id;
    EXPECT_EQ(got, row.expected) << std::hex << row.id << " report-only " << row.reportOnly;
  }
  CRect none;
  EXPECT_FALSE(CKorvix_3_7_1_Panel::LayoutRect(0xD009, 700, 500, s, false, none));
  // A band the five levels need beyond six lines moves everything below it down.
  CRect five, tab, report;
  ASSERT_TRUE(CKorvix_3_7_1_Panel::LayoutRect(CKorvix_3_7_1_Panel::kFiveLevelId, 700, 500, s, false, five, 110));
  ASSERT_TRUE(CKorvix_3_7_1_Panel::LayoutRect(CKorvix_3_7_1_Panel::kTabId, 700, 500, s, false, tab, 110));
  ASSERT_TRUE(CKorvix_3_7_1_Panel::LayoutRect(CKorvix_3_7_1_Panel::kReportId, 700, 500, s, false, report, 110));
  EXPECT_EQ(five, CRect(400, 35, 700, 145));
  EXPECT_EQ(tab, CRect(0, 148, 700, 168));
  EXPECT_EQ(report, CRect(0, 168, 700, 500));
}

}  // namespace
