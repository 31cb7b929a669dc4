// The four-chart technical-analysis panels 7_4_2 and 7_4_3 in a main frame over the bundled
// trading day: the quote peer's market and the TA peer's history bars. Opened by their quick codes
// through the panel registry, they show the day's commodities in four windows, keep the user's
// choices made past the ends of their saved lists, and act on one or all windows by key.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CHistoryDataMgr.h"
#include "CKorvixMainFrame.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTAToolBar.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "PanelViewMessages.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixMultiChartTAPanels.h"
#include "KorvixHistoryPeerFrameFixture.h"
#include "KorvixQuotePanelFixture.h"
#include "LocalPythonServer.h"
#include "TAArrangementLayout.h"
#include "TestSupport.h"
#include "TextFitCapture.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

class MultiChartTAPanelsInProgram : public KorvixTest::HistoryPeerFrameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HistoryPeerFrameFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(StartHistoryPeer());
    ASSERT_EQ(taPeer.Control("bars 300").at(0), "ok");
    // One commodity with fewer day bars than the others.
    ASSERT_EQ(taPeer.Control("closes 1103 " + MultiChartCloses(250)).at(0), "ok");
    ASSERT_NO_FATAL_FAILURE(ConnectHistory());
    ASSERT_NO_FATAL_FAILURE(AwaitMarket({"1104", "1103"}));
  }
  static std::string MultiChartCloses(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + std::to_string(100 + i % 7);
    return text;
  }
  size_t Asked(const std::string& symbol) {
    size_t n = 0;
    for (const std::string& line : taPeer.Control("requests"))
      if (line.rfind("sendQUERY:57*", 0) == 0 && line.size() > symbol.size() &&
          line.compare(line.size() - symbol.size() - 1, std::string::npos, "*" + symbol) == 0)
        ++n;
    return n;
  }
  // How many of `symbol`'s history kinds were asked more than once: a reload asks again for what
  // the windows hold, while a window's late first request for a new period never repeats a kind.
  size_t AskedAgain(const std::string& symbol) {
    std::map<std::string, int> kinds;
    const std::string tail = "*" + symbol;
    for (const std::string& line : taPeer.Control("requests"))
      if (line.rfind("sendQUERY:57*", 0) == 0 && line.size() > tail.size() &&
          line.compare(line.size() - tail.size(), std::string::npos, tail) == 0)
        ++kinds[line.substr(13, line.size() - 13 - tail.size())];
    size_t again = 0;
    for (const auto& [kind, n] : kinds) again += n > 1;
    return again;
  }
  static std::string PlaceOf(CWnd& panel, int index, CKorvixMultiChartTAPanel& owner) {
    CRect rect;
    owner.GetCell(index)->GetWindowRect(&rect);
    panel.ScreenToClient(&rect);
    return Text(rect);
  }
  static std::string Text(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
  // The multi-period page opened by its quick code, once its four windows show 1101's bars.
  void OpenMultiPeriodOn1101(CKorvix_7_TA_2_Panel*& panel) {
    panel = Open<CKorvix_7_TA_2_Panel>("10742");
    ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
    ASSERT_TRUE(Platform::PumpUntil([&] {
      for (int i = 0; i < 4; ++i)
        if (!ShowsBars(*panel, i, Id("1101"))) return false;
      return true;
    }, 60000));
  }
  // Every window shows `symbol`'s bars.
  static bool ShowsBars(CKorvixMultiChartTAPanel& panel, int index, uint32_t id) {
    CKorvixTAMainWnd* chart = panel.GetChart(index);
    return chart->GetRegisterCommodity() == id && chart->GetTickDataCount() > 0;
  }
  // The panel in `arrangement`, drawn as it comes, writes no text-fit line.
  static void ExpectArrangementFits(CKorvixMultiChartTAPanel& panel, int arrangement) {
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      panel.SendMessage(WM_KORVIX_INFOBAR_COMBO_SELECT, CKorvixMultiChartTAPanel::kArrangementCombo, arrangement);
      Platform::PumpUntilIdle();
    });
    EXPECT_EQ(lines, "") << "arrangement " << arrangement;
  }
  // The info bar's title, 125 pixels in the layout, is as wide as its text at least.
  static void ExpectTitleHoldsItsText(CKorvixMultiChartTAPanel& panel) {
    CKorvixInfoBarEx& bar = panel.GetInfoBar();
    const int textWidth = bar.GetStringCtrlWidth(CKorvixMultiChartTAPanel::kTitleText);
    EXPECT_GT(textWidth, 5) << "the title is measured";
    EXPECT_GE(bar.GetObjectRect(CKorvixMultiChartTAPanel::kTitleText).Width(), std::max(125, textWidth));
  }
  static void SetSection(const char* section, std::initializer_list<std::pair<const char*, int>> values) {
    for (const auto& [key, value] : values) VeskConfig::CUserSetting::Instance().SetInt(value, key, section);
  }
};

TEST_F(MultiChartTAPanelsInProgram, TheMultiPeriodPanelShowsOneCommodityInFourPeriodsAndArrangesItsWindows) {
  CKorvix_7_TA_2_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenMultiPeriodOn1101(panel));
  const uint32_t id = Id("1101");
  EXPECT_GT(Asked("1101"), 0u);
  EXPECT_EQ(panel->GetPeriodCodes(), (std::vector<int>{59, 60, 61, 55}));
  const int periods[] = {7, 8, 9, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(panel->GetChart(i)->GetCurPeriod(), periods[i]) << i;
    EXPECT_EQ(panel->GetChart(i)->GetUserPageNum(), 100) << i;
  }
  EXPECT_EQ(panel->GetTickNumLocked(), 1);
  EXPECT_EQ(panel->GetArrangement(), 2);
  ExpectTitleHoldsItsText(*panel);

  // A client area of 800 x 434 (the panel's status bar lies outside it).
  CRect outer, inner;
  panel->GetWindowRect(&outer);
  panel->GetClientRect(&inner);
  panel->MoveWindow(0, 0, 800 + outer.Width() - inner.Width(), 434 + outer.Height() - inner.Height());
  CRect expected[4];
  ASSERT_TRUE(TAArrangementLayout::Place(2, 800, 434, 434, expected));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PlaceOf(*panel, i, *panel), Text(expected[i])) << i;
  // "二圖上下": the split at half the whole height; windows 3 and 4 keep their commodity.
  ExpectArrangementFits(*panel, 0);
  EXPECT_EQ(PlaceOf(*panel, 0, *panel), "0,34-800,217");
  EXPECT_EQ(PlaceOf(*panel, 1, *panel), "0,217-800,434");
  EXPECT_EQ(PlaceOf(*panel, 2, *panel), "0,0-0,0");
  EXPECT_EQ(panel->GetChart(3)->GetRegisterCommodity(), id);
  ExpectArrangementFits(*panel, 1);
  EXPECT_EQ(panel->GetChart(0)->GetAssignedIndicatorCount(), 2);
  ExpectArrangementFits(*panel, 2);
  EXPECT_EQ(panel->GetChart(0)->GetAssignedIndicatorCount(), 1);

  // Bars per page: locked, every window; unlocked, the window's own.
  panel->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, 80, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->GetChart(i)->GetUserPageNum(), 80) << i;
  panel->SendMessage(WM_KORVIX_TA_LOCK_TICKNUM, 0, 0);
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, 60, 2), 0);
  EXPECT_EQ(panel->GetChart(2)->GetUserPageNum(), 80);

  // A typed symbol goes to every window; a typed page code opens its page.
  CString typed = "1102";
  ASSERT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(panel->GetSymbol(), "1102");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->GetChart(i)->GetRegisterCommodity(), Id("1102")) << i;
  typed = "10743";
  EXPECT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_NE(dynamic_cast<CKorvix_7_TA_3_Panel*>(Shown()), nullptr) << std::hex << ShownPanelId();
}

TEST_F(MultiChartTAPanelsInProgram, TheMultiPeriodPanelsKeysActOnTheFocusedWindowOrOnAll) {
  CKorvix_7_TA_2_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenMultiPeriodOn1101(panel));
  // ']' on the focused "月" window: "1分", only there, and that code is saved.
  panel->SendMessage(WM_KORVIX_TA_PERIODS_CLICK, CKorvixMultiChartTAPanel::kFirstCellId + 2, 0);
  EXPECT_EQ(panel->GetFocusedWindow(), 2);
  panel->OnPanelKey(25);
  EXPECT_EQ(panel->GetChart(2)->GetCurPeriod(), 0);
  EXPECT_EQ(panel->GetPeriodCodes(), (std::vector<int>{59, 60, 52, 55}));
  panel->SaveStateToHistory(nullptr);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("Period_3", 0, "AF7_2"), 52);

  // Alt+K fills every window's bars, not with Shift; Ctrl+Delete toggles every query line, Delete alone nothing.
  std::vector<int> fill;
  for (int i = 0; i < 4; ++i) fill.push_back(panel->GetChart(i)->GetKBarBursh());
  MSG altK{panel->GetSafeHwnd(), WM_SYSCHAR, 'k', 0, 0, {0, 0}};
  panel->PreTranslateMessage(&altK);
  for (int i = 0; i < 4; ++i) EXPECT_NE(panel->GetChart(i)->GetKBarBursh(), fill[i]) << i;
  Platform::SendKeyInput(VK_SHIFT, true);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(panel->PreTranslateMessage(&altK));
  Platform::SendKeyInput(VK_SHIFT, false);
  Platform::PumpUntilIdle();
  for (int i = 0; i < 4; ++i) EXPECT_NE(panel->GetChart(i)->GetKBarBursh(), fill[i]) << i;
  std::vector<int> lines;
  for (int i = 0; i < 4; ++i) lines.push_back(panel->GetChart(i)->GetFindPriceLineEnable());
  panel->OnPanelKey(8);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->GetChart(i)->GetFindPriceLineEnable(), lines[i]) << i;
  Platform::SendKeyInput(VK_CONTROL, true);
  Platform::PumpUntilIdle();
  ASSERT_LT(::GetKeyState(VK_CONTROL), 0);
  panel->OnPanelKey(8);
  for (int i = 0; i < 4; ++i) EXPECT_NE(panel->GetChart(i)->GetFindPriceLineEnable(), lines[i]) << i;
  Platform::SendKeyInput(VK_CONTROL, false);
  Platform::PumpUntilIdle();

  // The market reload: another market nothing, the panel's own asks the history again. Counted by
  // kinds asked twice: the "1分" window may still be asking for its first bars.
  ASSERT_EQ(AskedAgain("1101"), 0u);
  panel->SendMessage(WM_KORVIX_REGET_MARKET, 99, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(AskedAgain("1101"), 0u);
  const CVeskCommodity* shown = VeskDataLib::QueryCommodity(Id("1101"));
  ASSERT_NE(shown, nullptr);
  panel->SendMessage(WM_KORVIX_REGET_MARKET, 32, CommodityHelper::GetStrikePriceDot(shown));
  EXPECT_TRUE(Platform::PumpUntil([&] { return AskedAgain("1101") > 0; }, 60000));
  EXPECT_FALSE(VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID());
}

TEST_F(MultiChartTAPanelsInProgram, TheMultiPeriodPanelsMenuAndToolBarActOnTheFocusedWindowOrOnAll) {
  CKorvix_7_TA_2_Panel* panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenMultiPeriodOn1101(panel));
  panel->SendMessage(WM_KORVIX_TA_PERIODS_CLICK, CKorvixMultiChartTAPanel::kFirstCellId + 1, 0);
  ASSERT_EQ(panel->GetFocusedWindow(), 1);
  // The focused "週" window's menu: its period checked among the ten; "5分" switches only that window.
  std::vector<KorvixTest::PanelMenuItem> items;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    items = KorvixTest::ReadPanelMenu(tracking.Menu());
    return 20103;
  });
  MSG click{panel->GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(40, 60), 0, {0, 0}};
  panel->PreTranslateMessage(&click);
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(nullptr);
  const KorvixTest::PanelMenuItem* periods = KorvixTest::FindPanelMenuItem(items, "切換週期\t\t]");
  ASSERT_NE(periods, nullptr);
  ASSERT_EQ(periods->sub.size(), 10u);
  for (size_t i = 0; i < periods->sub.size(); ++i) {
    EXPECT_EQ(periods->sub[i].id, 20102u + i) << i;
    EXPECT_EQ((periods->sub[i].state & MF_CHECKED) != 0, i == 8) << i;
  }
  EXPECT_NE(KorvixTest::FindPanelMenuItem(items, "回上一畫面\t\tEsc"), nullptr);
  EXPECT_EQ(panel->GetChart(1)->GetCurPeriod(), 1);
  EXPECT_EQ(panel->GetPeriodCodes(), (std::vector<int>{59, 53, 61, 55}));
  EXPECT_EQ(panel->GetChart(0)->GetCurPeriod(), 7);

  // The tool bar's dividend switch goes to every window.
  std::vector<BOOL> recovered;
  for (int i = 0; i < 4; ++i) recovered.push_back(panel->GetChart(i)->GetRecoveryDividend());
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_BTN_CLICK, 2, 0), 1);
  for (int i = 0; i < 4; ++i) EXPECT_NE(panel->GetChart(i)->GetRecoveryDividend(), recovered[i]) << i;
}

TEST_F(MultiChartTAPanelsInProgram, APeriodChosenInAWindowPastTheSavedCodesIsKeptAndSaved) {
  SetSection("AF7_2", {{"IsSavePeriod", 2}, {"Period_1", 59}, {"Period_2", 60}});
  auto* panel = Open<CKorvix_7_TA_2_Panel>("10742");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return ShowsBars(*panel, 1, Id("1101")); }, 60000));
  EXPECT_EQ(panel->GetPeriodCodes(), (std::vector<int>{59, 60}));
  // Only the windows with a code get the commodity.
  EXPECT_NE(panel->GetChart(3)->GetRegisterCommodity(), Id("1101"));
  const int before = panel->GetChart(3)->GetCurPeriod();
  panel->SendMessage(WM_KORVIX_TA_PERIODS_CLICK, CKorvixMultiChartTAPanel::kFirstCellId + 3, 0);
  panel->OnPanelKey(25);
  const int after = panel->GetChart(3)->GetCurPeriod();
  EXPECT_EQ(after, before == 9 ? 0 : before + 1);
  EXPECT_EQ(panel->GetChart(3)->GetRegisterCommodity(), Id("1101")) << "the window with a code now shows the commodity";
  ASSERT_EQ(panel->GetPeriodCodes().size(), 4u);
  EXPECT_EQ(panel->GetPeriodCodes()[2], panel->GetChart(2)->GetCurPeriod() + 52);
  EXPECT_EQ(panel->GetPeriodCodes()[3], after + 52);
  panel->SaveStateToHistory(nullptr);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("IsSavePeriod", 0, "AF7_2"), 4);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("Period_4", 0, "AF7_2"), after + 52);
}

TEST_F(MultiChartTAPanelsInProgram, TheMultiStockPanelShowsFourCommoditiesOnOneTimeAxis) {
  auto* panel = Open<CKorvix_7_TA_3_Panel>("10743");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  // The bundled market lists all four of the list's symbols, 2330 last.
  const uint32_t ids[] = {Id("1101"), Id("1102"), Id("1103"), Id("2330")};
  EXPECT_NE(ids[3], 0xFFFFFFFFu);
  EXPECT_EQ(panel->GetCommodities(), std::vector<UINT>(std::begin(ids), std::end(ids)));
  EXPECT_EQ(panel->GetPeriod(), 7);
  EXPECT_EQ(panel->GetBarsPerPage(), 120);
  // Before the data-count timer the range stands on the global limit.
  EXPECT_EQ(panel->GetLargestDataCount(), -1);
  EXPECT_EQ(panel->GetScrollRange(),
            static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetTARecevedLimitCount()) + 6);
  ASSERT_NE(panel->GetPeriodToolBar(), nullptr);
  EXPECT_TRUE(panel->GetPeriodToolBar()->GetButton(15).GetIsChoiced());
  ASSERT_TRUE(Platform::PumpUntil([&] {
    for (int i = 0; i < 4; ++i)
      if (!ShowsBars(*panel, i, ids[i])) return false;
    return true;
  }, 60000));
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetLargestDataCount() == 300; }, 60000));
  EXPECT_EQ(panel->GetChart(2)->GetTickDataCount(), 250);
  ExpectTitleHoldsItsText(*panel);

  // The shared bar 10 bars back from the newest: every window shows the page ending 10 bars
  // before its own newest bar.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  panel->GetSharedScrollBar().GetScrollPosInfo(info);
  panel->SendMessage(WM_KORVIX_TA_SCROLLBAR_CHANGE, 0, info.nMax - 10);
  for (int i = 0; i < 4; ++i) {
    long first = 0, last = 0;
    panel->GetChart(i)->GetIndicators()[0].indicator->GetDataRange(first, last);
    EXPECT_EQ(last, panel->GetChart(i)->GetTickDataCount() - 11) << i;
  }

  // With the query lines on, the mouse over window 3 puts every line the same number of bars
  // before its own newest bar.
  for (int i = 0; i < 4; ++i) panel->GetChart(i)->SetFindPriceLine();
  CRect area;
  panel->GetChart(2)->GetIndicators()[0].indicator->GetPaintArea(area);
  CPoint over(area.left + area.Width() / 3, area.top + area.Height() / 2);
  panel->GetChart(2)->ClientToScreen(&over);
  ::SetCursorPos(over.x, over.y);
  MSG move{panel->GetChart(2)->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, {over.x, over.y}};
  panel->PreTranslateMessage(&move);
  const auto fromNewest = [&](int i) {
    CKorvixTAMainWnd* chart = panel->GetChart(i);
    return chart->GetTickDataCount() - chart->GetQueryLinePos() - chart->GetQueryLineStartPos() - 1;
  };
  EXPECT_GT(fromNewest(2), 10);
  EXPECT_EQ(fromNewest(0), fromNewest(2));
  EXPECT_EQ(fromNewest(1), fromNewest(2));
  EXPECT_EQ(panel->GetQueryLineEnd(), fromNewest(2));

  // Height 434: the charts end above the shared scroll bar, the four-way split from the full height.
  CRect outer, inner;
  panel->GetWindowRect(&outer);
  panel->GetClientRect(&inner);
  panel->MoveWindow(0, 0, 800 + outer.Width() - inner.Width(), 434 + outer.Height() - inner.Height());
  EXPECT_EQ(PlaceOf(*panel, 0, *panel), "0,34-400,234");
  EXPECT_EQ(PlaceOf(*panel, 2, *panel), "0,234-400,414");
  ExpectArrangementFits(*panel, 1);
  ExpectArrangementFits(*panel, 0);
  EXPECT_EQ(PlaceOf(*panel, 0, *panel), "0,34-800,207");
  EXPECT_EQ(PlaceOf(*panel, 1, *panel), "0,207-800,414");
  CRect bar;
  panel->GetSharedScrollBar().GetWindowRect(&bar);
  panel->ScreenToClient(&bar);
  EXPECT_EQ(Text(bar), "0,414-800,434");

  // A typed symbol goes to the focused window only.
  panel->SendMessage(WM_KORVIX_TA_STOCKS_CLICK, CKorvixMultiChartTAPanel::kFirstCellId + 1, 0);
  CString typed = "1103";
  ASSERT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(panel->GetCommodities()[1], Id("1103"));
  EXPECT_EQ(panel->GetChart(1)->GetRegisterCommodity(), Id("1103"));
  EXPECT_EQ(panel->GetChart(0)->GetRegisterCommodity(), ids[0]);
  EXPECT_EQ(panel->GetChart(2)->GetRegisterCommodity(), ids[2]);

  // ']' on "月" wraps every window to "1分"; the range grows by 605 over the data.
  panel->ApplyPeriod(9);
  panel->OnPanelKey(25);
  EXPECT_EQ(panel->GetPeriod(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->GetChart(i)->GetCurPeriod(), 0) << i;
  EXPECT_EQ(panel->GetScrollRange(), panel->GetLargestDataCount() + 605);
  // The wheel does nothing here.
  MSG wheel{panel->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&wheel));
}

TEST_F(MultiChartTAPanelsInProgram, ACommodityTypedInAWindowPastTheSavedListIsKeptAndSaved) {
  VeskConfig::CUserSetting::Instance().SetInt(2, "IsSaveCID", "AF7_3");
  VeskConfig::CUserSetting::Instance().SetString("1101", "Symbol_1", "AF7_3");
  VeskConfig::CUserSetting::Instance().SetString("1102", "Symbol_2", "AF7_3");
  auto* panel = Open<CKorvix_7_TA_3_Panel>("10743");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return ShowsBars(*panel, 1, Id("1102")); }, 60000));
  EXPECT_EQ(panel->GetCommodities(), (std::vector<UINT>{Id("1101"), Id("1102")}));
  panel->SendMessage(WM_KORVIX_TA_STOCKS_CLICK, CKorvixMultiChartTAPanel::kFirstCellId + 3, 0);
  CString typed = "1104";
  ASSERT_EQ(panel->OnInputCommand(&typed), 1);
  EXPECT_EQ(panel->GetCommodities(), (std::vector<UINT>{Id("1101"), Id("1102"), 0xFFFFFFFFu, Id("1104")}));
  EXPECT_TRUE(Platform::PumpUntil([&] { return ShowsBars(*panel, 3, Id("1104")); }, 60000));
  VeskConfig::CUserSetting::Instance().SetString("", "Symbol_3", "AF7_3");
  panel->SaveStateToHistory(nullptr);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("IsSaveCID", 0, "AF7_3"), 4);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetString("Symbol_4", "", "AF7_3"), "1104");
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetString("Symbol_3", "", "AF7_3"), "");
}

TEST_F(MultiChartTAPanelsInProgram, TheMultiStockPanelsPeriodButtonsAndMenuSwitchEveryWindow) {
  auto* panel = Open<CKorvix_7_TA_3_Panel>("10743");
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  ASSERT_NE(panel->GetPeriodToolBar(), nullptr);
  // The "5分" button (9): the period of every window, only that button pressed.
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_BTN_CLICK, 9, 0), 1);
  EXPECT_EQ(panel->GetPeriod(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->GetChart(i)->GetCurPeriod(), 1) << i;
  for (int button = 8; button <= 17; ++button)
    EXPECT_EQ(panel->GetPeriodToolBar()->GetButton(button).GetIsChoiced(), button == 9) << button;
  EXPECT_EQ(panel->GetScrollRange(), (panel->GetLargestDataCount() == -1
                                          ? static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetTARecevedLimitCount())
                                          : panel->GetLargestDataCount()) + 125);
  // The period menu: "15分" for every window, its button pressed.
  Platform::SetMenuChooser([](Platform::MenuTracking&) -> UINT { return 20102 + 3; });
  MSG click{panel->GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(40, 60), 0, {0, 0}};
  panel->PreTranslateMessage(&click);
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(nullptr);
  EXPECT_EQ(panel->GetPeriod(), 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->GetChart(i)->GetCurPeriod(), 3) << i;
  EXPECT_TRUE(panel->GetPeriodToolBar()->GetButton(11).GetIsChoiced());
  EXPECT_FALSE(panel->GetPeriodToolBar()->GetButton(9).GetIsChoiced());
}

}  // namespace
