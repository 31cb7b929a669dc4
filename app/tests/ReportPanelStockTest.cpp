// The stock order/trade report panel 11_1_1 in the program's frame with the report-host peer:
// trade-only kinds, display mode 2's sorts and slots, its settings rules, the two totals lines,
// the phone-call pick-up, the panel log, the account switch, and the rows of the account; and the
// totals lines of the stock panels as a table over their layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvix_11_1_15_Panel.h"
#include "CKorvix_11_1_16_Panel.h"
#include "CKorvix_11_1_1_Panel.h"
#include "CKorvix_11_1_2_Panel.h"
#include "CVeskCommodity.h"
#include "CUserSetting.h"
#include "CVeskDisplay.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelCommandTable.h"
#include "PanelViewMessages.h"
#include "TextFitCapture.h"
#include "VeskDataInterface.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::PanelMenuItem;

constexpr PanelId kReportPanelStockQuotePanel = 0x10101;  // 1_1_1

std::string ReportPanelStockCell(const CVeskDisplay& line, int column) {
  CString text;
  line.GetString(0, static_cast<unsigned long>(column), text);
  return text.GetString();
}

class ReportPanelStock : public KorvixTest::AccountPanelFixture {
 protected:
  static void Set(const char* key, int value) { VeskConfig::CUserSetting::Instance().SetInt(value, key, "F11"); }
  static int Get(const char* key) { return VeskConfig::CUserSetting::Instance().GetInt(key, -99, "F11"); }
  CKorvix_11_1_1_Panel* OpenStock() { return dynamic_cast<CKorvix_11_1_1_Panel*>(OpenAndSettle(CKorvix_11_1_1_Panel::kPanelId)); }
  void Close() { Open(kReportPanelStockQuotePanel); }
};

TEST_F(ReportPanelStock, TradeOnlyKeepsTradesAndOddSharesAndOpensSavedKindsAsThem) {
  VeskConfig::CGlobalSettingLoader::SetOTRTradeOnly(true);
  struct Case {
    int saved, opened;
  };
  for (const Case& c : {Case{0, 1}, Case{2, 3}}) {
    Set("GROUP_IDX_1", c.saved);
    CKorvix_11_1_1_Panel* panel = OpenStock();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GroupIdx(), c.opened) << c.saved;
    EXPECT_EQ(panel->ImageButtons(), (std::deque<int>{3, 5}));
    std::vector<std::string> kinds;
    for (const PanelMenuItem& item : Submenu(RightClick(), "顯示種類")) kinds.push_back(item.text);
    EXPECT_EQ(kinds, (std::vector<std::string>{"成交", "零股"}));
    for (int key : {10, 12, 10}) {
      panel->OnPanelKey(key);
      EXPECT_TRUE(panel->GroupIdx() == 1 || panel->GroupIdx() == 3) << panel->GroupIdx();
    }
    Close();
  }
}

TEST_F(ReportPanelStock, DisplayModeTwoAlternatesSortsTwoAndFiveWithTheirOwnSlots) {
  Set("DATA_IDX_1", 2);
  Set("DATASORT_1_1_IDX_1", 0);
  Set("SORTCURRENCY_1_1_IDX_1", 1);
  Set("DATASORT_1_1_IDX_3", 1);  // below 2: read as 2
  Set("SORTCURRENCY_1_1_IDX_11", 3);
  Set("SORTCURRENCY_1_1_IDX_12", 2);
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SortIdx(), 2);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
  CString item;
  panel->InfoBar().GetComboboxItemName(1, 1, item);
  EXPECT_EQ(std::string(item), "2.股名+類別");
  panel->InfoBar().GetComboboxItemName(1, 2, item);
  EXPECT_TRUE(item.IsEmpty());
  panel->OnPanelKey(14);
  EXPECT_EQ(panel->SortIdx(), 5);
  EXPECT_EQ(panel->CurrencyIdx(), 2);
  panel->OnPanelKey(15);
  EXPECT_EQ(panel->SortIdx(), 2);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
}

TEST_F(ReportPanelStock, AStoredSlotCurrencyOutsideItsTableIsWrittenBackAsZero) {
  Set("SORTCURRENCY_1_1_IDX_1", 1);
  Set("SORTCURRENCY_1_1_IDX_3", 7);
  Set("GROUP_IDX_1", 9);
  Set("DATA_IDX_1", -3);
  Set("DATASORT_1_1_IDX_1", 40);
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GroupIdx(), 2);
  EXPECT_EQ(panel->DataIdx(), 0);
  EXPECT_EQ(panel->SortIdx(), 0);
  Close();
  EXPECT_EQ(Get("SORTCURRENCY_1_1_IDX_3"), 0);
  EXPECT_EQ(Get("GROUP_IDX_1"), 2);
}

TEST_F(ReportPanelStock, TheTotalsLinesFollowKindCurrencyAndSign) {
  using AccountPanelTables::StockTotals;
  CVeskDisplay upper, lower;
  upper.SetFiledSize(1, 9, 1);
  lower.SetFiledSize(1, 9, 1);
  // cash, margin, short, buy, sell, tax, fee, net: a buy beyond 32 bits and a net payment.
  const StockTotals totals{100, 200, 300, 3000000000.0, 1000, 5, 7, -2999999000.0};
  struct Case {
    int kind;
    const char* lowerLabel;  // cells 1-2 of the lower line
    const char* lowerValue;
  };
  for (const Case& c : {Case{2, "委託合計:", "600"}, Case{1, "", ""}}) {
    AccountPanelTables::FillStockTotals(upper, lower, AccountPanelTables::kStockReportTotals, totals, c.kind, true, true);
    EXPECT_EQ(ReportPanelStockCell(upper, 0), "反");
    EXPECT_EQ(ReportPanelStockCell(upper, 1), "買進:");
    EXPECT_EQ(ReportPanelStockCell(upper, 2), "3,000,000,000");
    EXPECT_EQ(ReportPanelStockCell(upper, 8), "2,999,999,000");
    EXPECT_EQ(ReportPanelStockCell(lower, 0), "成");
    EXPECT_EQ(ReportPanelStockCell(lower, 1), c.lowerLabel);
    EXPECT_EQ(ReportPanelStockCell(lower, 2), c.lowerValue);
    EXPECT_EQ(ReportPanelStockCell(lower, 7), "淨付:");
    EXPECT_EQ(ReportPanelStockCell(lower, 8), "2,999,999,000");
    EXPECT_EQ(lower.GetFieldTextColor(0, 8), AccountPanelTables::Palette(306));
  }
  AccountPanelTables::FillStockTotals(upper, lower, AccountPanelTables::kStockReportTotals, totals, 0, false, false);
  EXPECT_EQ(ReportPanelStockCell(upper, 1), "現股:");
  EXPECT_EQ(ReportPanelStockCell(upper, 7), "合計:");
  EXPECT_EQ(ReportPanelStockCell(upper, 8), "600");
  for (int column = 0; column < 9; ++column) EXPECT_EQ(ReportPanelStockCell(lower, column), "") << column;
}

TEST_F(ReportPanelStock, TheAllCurrenciesViewShowsEveryTotalAsZero) {
  Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, 500), StockLine("A0001", 'T', "2330", 'B', 1000, 500)});
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  Set("GROUP_IDX_1", 1);
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetRowCount() > 0; }));
  panel->ApplyChoice(0, 7);
  panel->SendMessage(WM_KORVIX_OTR_TOTAL_INFO, 0, 0);
  const std::string zero = KorvixTest::AccountPanelFixture::AmountText(0);
  for (int column : {2, 4, 6, 8}) EXPECT_EQ(ReportPanelStockCell(panel->Totals1(), column), zero) << column;
}

TEST_F(ReportPanelStock, APhoneLineOutsideOneToEightIsRefusedWithoutADialog) {
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  int dialogs = 0;
  Platform::SetDialogHandler([&](HWND hwnd) {
    ++dialogs;
    ::EndDialog(hwnd, IDCANCEL);
  });
  for (LPARAM line : {0, 9}) EXPECT_EQ(panel->SendMessage(WM_KORVIX_ORDER_REPORT_PAGE, 0, line), 0) << line;
  Platform::SetDialogHandler(nullptr);
  EXPECT_EQ(dialogs, 0);
}

TEST_F(ReportPanelStock, APhoneCustomerWithoutAnAccountEmptiesTheCurrentStockAccount) {
  VeskConfig::CTILINE call;
  call.nLine = 3;
  call.strField[2] = "王小明";
  call.strField[3] = "(null)";
  ASSERT_TRUE(VeskConfig::CGlobalSetting::Instance().SetCTIData(3, call));
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  int shown = 0;
  Platform::SetDialogHandler([&](HWND hwnd) {
    if (shown++ > 0) return;
    ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);  // the first customer, focused at the start
  });
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_ORDER_REPORT_PAGE, 0, 3), 1);
  Platform::SetDialogHandler(nullptr);
  EXPECT_EQ(shown > 0, true);
  EXPECT_TRUE(KorvixOTR::GetOTRComm()->GetCurAcc().IsEmpty());
  VeskConfig::CGlobalSetting::Instance().SetCTIData(3, VeskConfig::CTILINE{});
}

TEST_F(ReportPanelStock, TheReportShowsTheAccountsRowsAndTheSwitchIsLoggedAndFollowed) {
  Set("SORTCURRENCY_1_1_IDX_1", 0);
  Set("SORTCURRENCY_1_1_IDX_2", 0);
  Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, 500)});
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetRowCount() > 0; }))
      << ::testing::PrintToString(RequestCodes()) << " " << panel->Report().GetEnterStatusMsg().GetString();
  EXPECT_TRUE(panel->Report().IsAccActive());
  const size_t before = RequestAccounts("SO", 9).size();
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("654321"));
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("123456"));
  Settle();
  EXPECT_EQ(RequestAccounts("SO", 9).size(), before);
  EXPECT_EQ(std::string(panel->Report().GetCurAcc()), "123456");
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  // The account is the current one and the report asks again (the host's answer then names the
  // logged-in account, which the report takes over).
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurAcc()), "654321");
  Settle();
  EXPECT_GT(RequestAccounts("SO", 9).size(), before);
}

// The panel log holds a typed account and the account a switch brought, but never the password
// typed while the host asks for one.
TEST_F(ReportPanelStock, TheLogHoldsTypedAccountsAndSwitchesButNeverThePassword) {
  Reply("SO", 1, {});
  KorvixOTR::GetOTRComm()->SetCurAcc("");
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  const size_t from = panelLog.size();
  CString account("123456");
  panel->OnInputCommand(&account);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetEnterStatus() == 1; }))
      << ::testing::PrintToString(RequestCodes());
  CString password("pw4321");
  panel->OnInputCommand(&password);
  Settle();
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("7654321"));
  const std::vector<std::string> lines(panelLog.begin() + static_cast<std::ptrdiff_t>(from), panelLog.end());
  const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("[委託成交回報] 手動輸入帳號: 123456")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has("[委託成交回報] 帳號連動: 7654321")) << ::testing::PrintToString(lines);
  for (const std::string& line : lines) EXPECT_EQ(line.find("pw4321"), std::string::npos) << line;
}

// Esc on an active stock account forgets the kept account and password as well, and blanks the
// bar's customer and account cells.
TEST_F(ReportPanelStock, EscOnAnActiveAccountAlsoForgetsTheKeptAccountAndBlanksTheAccountCells) {
  Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, 500)});
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
  const auto cell = [&](int id) {
    CString text;
    panel->InfoBar().GetStringText(id, text);
    return std::string(text.GetString());
  };
  EXPECT_NE(cell(-4), "");
  EXPECT_TRUE(EscForgetsTheKeptAccount());
  EXPECT_FALSE(panel->Report().IsAccActive());
  EXPECT_EQ(cell(-4), "");
  EXPECT_EQ(cell(-2), "");
}

// The orders kind split into two blocks a page: an arrow of the scroll bar moves the report a
// whole page and dragging the thumb moves nothing; on one block a page the arrow moves one line.
TEST_F(ReportPanelStock, OnTwoBlocksAPageAnArrowMovesAWholePageAndTheThumbStays) {
  Set("SORTCURRENCY_1_1_IDX_1", 0);
  Set("SORTCURRENCY_1_1_IDX_2", 0);
  Set("GROUP_IDX_1", 0);
  Set("OrderScrType", 0);
  std::vector<std::string> lines;
  for (int i = 0; i < 90; ++i) {
    char orderNo[8];
    std::snprintf(orderNo, sizeof orderNo, "A%04d", i);
    lines.push_back(StockLine(orderNo, 'O', "2330", 'B', 1000, 500));
  }
  Reply("SO", 0, lines);
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_SIZE, 0, MAKELPARAM(700, 420));
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetTotalPage() >= 3; }))
      << panel->Report().GetTotalPage() << " " << ::testing::PrintToString(RequestCodes());
  ASSERT_EQ(panel->GroupIdx(), 0);
  ASSERT_GE(panel->Report().GetDMPerPageBlockCount(), 2);
  CKorvixSkinScrollBar& bar = panel->ScrollBar();
  const auto scroll = [&](UINT code, int pos) {
    panel->SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
  };
  panel->OnPanelKey(3);  // Home: the first page
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  bar.GetScrollInfo(&info, SIF_ALL);
  ASSERT_GT(info.nPage, 1u);
  ASSERT_EQ(panel->Report().GetCurPage(), 1);
  ASSERT_EQ(info.nPos, info.nMin);
  scroll(SB_LINEDOWN, 0);
  EXPECT_EQ(bar.GetScrollPos(), std::min(info.nPos + static_cast<int>(info.nPage), info.nMax));
  EXPECT_EQ(panel->Report().GetCurPage(), 2);
  const int pos = bar.GetScrollPos();
  scroll(SB_THUMBPOSITION, info.nMin);
  scroll(SB_THUMBTRACK, info.nMin);
  EXPECT_EQ(bar.GetScrollPos(), pos);
  EXPECT_EQ(panel->Report().GetCurPage(), 2);
  scroll(SB_LINEUP, 0);
  EXPECT_EQ(panel->Report().GetCurPage(), 1);

  // Not split (";"): the arrow moves the thumb by one.
  panel->OnPanelKey(26);
  ASSERT_LT(panel->Report().GetDMPerPageBlockCount(), 2);
  bar.GetScrollInfo(&info, SIF_ALL);
  scroll(SB_LINEDOWN, 0);
  EXPECT_EQ(bar.GetScrollPos(), info.nPos + 1);
}

TEST_F(ReportPanelStock, TheChoiceLogLineBracketsWhatChanged) {
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(std::string(panel->ChoiceLogLine(-1)), " [委託成交回報] 合併 1.分價 2.股名+委託書號 2.台　幣 分割");
  EXPECT_EQ(std::string(panel->ChoiceLogLine(7)), " [委託成交回報] 合併 1.分價 2.股名+委託書號 [2.台　幣] 分割");
  panel->ApplyChoice(0, 3);  // display kind 1: no split text
  EXPECT_EQ(std::string(panel->ChoiceLogLine(3)), " [委託成交回報] [成交] 1.分價 2.股名+委託書號 2.台　幣 ");
}

}  // namespace

namespace {

TEST_F(ReportPanelStock, SpaceOpensTheBalancePageAndHandsTheAccountOnUnlessKept) {
  VeskConfig::CGlobalSetting::Instance().EnableTWBALPage(TRUE);
  Set("SORTCURRENCY_1_1_IDX_1", 0);
  Set("SORTCURRENCY_1_1_IDX_2", 0);
  Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, 500)});
  struct Case {
    bool keep;
    const char* after;
  };
  for (const Case& c : {Case{false, "123456"}, Case{true, "777777"}}) {
    VeskConfig::CGlobalSetting::Instance().SetOTRKeepAccount(c.keep);
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    CKorvix_11_1_1_Panel* panel = OpenStock();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
    KorvixOTR::GetOTRComm()->SetCurAcc("777777");
    panel->OnPanelKey(2);
    Settle();
    EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurAcc()), c.after) << c.keep;
    const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
    ASSERT_NE(f11, nullptr);
    EXPECT_EQ(f11->current, 131339u);
    Close();
  }
}

}  // namespace

namespace {

// The bottom bar's display-kind buttons show the installed kind pictures, the current kind's
// pressed ("Kb02_0N.bmp", lit face) and the others normal ("Kb01_0N.bmp").
TEST_F(ReportPanelStock, TheKindButtonsShowTheirInstalledPicturesTheCurrentOnePressed) {
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  CKorvixTitleBarEx* bar = panel->ButtonBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(panel->ImageButtons().size(), 4u);
  auto face = [&](int id) {
    const CRect button = bar->GetButtonRect(id);
    CClientDC dc(bar);
    return dc.GetPixel(button.left + 3, button.top + 3);
  };
  const COLORREF normal = RGB(70, 70, 70), pressed = RGB(40, 90, 170);
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        int lit = 0, plain = 0;
        for (int id : panel->ImageButtons()) {
          const COLORREF shown = face(id);
          lit += shown == pressed;
          plain += shown == normal;
        }
        return lit == 1 && plain == 3;
      },
      20000))
      << "faces " << face(2) << " " << face(3) << " " << face(4) << " " << face(5);
}

// The totals strip under each report and the balance page's customer summary, as the panel paints
// them when it opens: every label and figure drawn where it fits whole, its font's cell included.
TEST_F(ReportPanelStock, TheTotalsStripsAndTheSummaryHoldTheirTexts) {
  struct Case {
    PanelId panel;
    const char* className;
    int top, bottom;        // the band: client rows, counted from the bottom when negative
    uint32_t labelColour;   // palette colour of a label the band always shows
  };
  const Case cases[] = {{CKorvix_11_1_1_Panel::kPanelId, "CKorvix_11_1_1_Panel", -90, -30, 30},
                        {CKorvix_11_1_15_Panel::kPanelId, "CKorvix_11_1_15_Panel", -90, -30, 30},
                        {CKorvix_11_1_16_Panel::kPanelId, "CKorvix_11_1_16_Panel", -60, 0, 30},
                        {CKorvix_11_1_2_Panel::kPanelId, "CKorvix_11_1_2_Panel", 30, 150, 324}};
  // The strips' and the summary's labels and the dash of an empty amount.
  const std::string kStripTexts[] = {"反", "成", "買進:", "賣出:", "成交:", "淨值:", "稅:", "費:", "淨收:", "淨付:",
                                     "委託合計:", "現股:", "融資:", "融券:", "合計:", "新倉:", "平倉:", "交易稅:",
                                     "手續費:", "-", "客戶帳號 : ", "客戶姓名 : ", "信用狀況 : ", "資券等級 : ",
                                     "總市值 : ", "交割金額 : ", "整戶維持率 : ", "(未更新)", "融資可用額度 : ",
                                     "融券可用額度 : ", "融資已用額度 : ", "融券已用額度 : "};
  for (const Case& c : cases) {
    CKorvixBaseView* panel = nullptr;
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      panel = OpenAndSettle(c.panel);
      if (!panel) return;
      // the band's labels as they reach the screen
      const COLORREF label = AccountPanelTables::Palette(c.labelColour);
      auto shown = [&] {
        CRect client;
        panel->GetClientRect(&client);
        const int top = c.top < 0 ? client.bottom + c.top : c.top;
        const int bottom = c.bottom <= 0 && c.top < 0 ? client.bottom + c.bottom : c.bottom;
        CClientDC dc(panel);
        for (int y = top; y < bottom; ++y)
          for (int x = 0; x < client.right; x += 1)
            if (dc.GetPixel(x, y) == label) return true;
        return false;
      };
      EXPECT_TRUE(Platform::PumpUntil(shown)) << c.className << " showed no labels";
      Platform::PumpUntilIdle();
    });
    ASSERT_NE(panel, nullptr) << c.className;
    std::vector<std::string> cut;
    for (const std::string& line : TestSupport::TextFitLinesOf(lines, c.className)) {
      const size_t from = std::strlen(c.className) + 1;
      const std::string text = line.substr(from, line.find('\t', from) - from);
      if (std::find(std::begin(kStripTexts), std::end(kStripTexts), text) != std::end(kStripTexts)) cut.push_back(line);
    }
    EXPECT_TRUE(cut.empty()) << c.className << ": " << cut.size() << " texts cut, the first: "
                             << (cut.empty() ? "" : cut[0]);
  }
}

}  // namespace

namespace {

// The report host's demo day on the trades view: each trade's time as the host put it on the line,
// and the totals the sums of the rows shown (buys, sells and both), added up here from the cells.
TEST_F(ReportPanelStock, TheDemoDaysTradesReadTheirTimeAndTheTotalsAreTheSumsOfTheRowsShown) {
  ASSERT_EQ(reportPeer.Control("demo 123456"), std::vector<std::string>{"ok"});
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  Set("GROUP_IDX_1", 1);
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetRowCount() > 0; }));
  Settle(3);
  CKorvixOTRReport& report = panel->Report();
  std::map<std::string, UINT> columns;
  for (UINT c = 0; c < 32; ++c) {
    LVCOLUMN column{};
    char name[64] = {};
    column.mask = LVCF_TEXT;
    column.pszText = name;
    column.cchTextMax = 63;
    if (report.GetColumn(static_cast<int>(c), &column) && name[0]) columns[name] = c;
  }
  for (const char* name : {"類別", "成交金額", "成交時間"}) ASSERT_TRUE(columns.count(name)) << name;
  const auto cell = [&](int row, const char* name) {
    _FIELDINDIRECT field;
    field.strText.Empty();
    report.OnGetDisplayInfo(static_cast<UINT>(row), columns[name], field);
    return std::string(field.strText.GetString());
  };
  long long buys = 0, sells = 0;
  for (int row = 0; row < report.GetRowCount(); ++row) {
    std::string amount = cell(row, "成交金額");
    amount.erase(std::remove(amount.begin(), amount.end(), ','), amount.end());
    const std::string kind = cell(row, "類別");
    (kind.size() >= 3 && kind.compare(kind.size() - 3, 3, "賣") == 0 ? sells : buys) += std::atoll(amount.c_str());
    const std::string time = cell(row, "成交時間");
    EXPECT_TRUE(time.size() == 8 && time[2] == ':' && time[5] == ':') << "row " << row << ": " << time;
  }
  EXPECT_GT(buys, 0) << "the demo day's trade of 2330";
  EXPECT_EQ(ReportPanelStockCell(panel->Totals1(), 2), AmountText(buys));
  EXPECT_EQ(ReportPanelStockCell(panel->Totals1(), 4), AmountText(sells));
  EXPECT_EQ(ReportPanelStockCell(panel->Totals1(), 6), AmountText(buys + sells));
}

}  // namespace

namespace {

// The report host's demo day on the orders view: every order of a stock the market lists (its lots
// of 1,000 shares), each row's amount its lots at its price, and the total the sum of the rows
// shown, added up here from the cells.
TEST_F(ReportPanelStock, TheDemoDaysOrderTotalIsTheSumOfTheOrderRowsShown) {
  ASSERT_EQ(reportPeer.Control("demo 123456"), std::vector<std::string>{"ok"});
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  Set("GROUP_IDX_1", 0);
  CKorvix_11_1_1_Panel* panel = OpenStock();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetRowCount() >= 2; }));
  Settle(3);
  CKorvixOTRReport& report = panel->Report();
  std::map<std::string, UINT> columns;
  for (UINT c = 0; c < 40; ++c) {
    LVCOLUMN column{};
    char name[64] = {};
    column.mask = LVCF_TEXT;
    column.pszText = name;
    column.cchTextMax = 63;
    if (report.GetColumn(static_cast<int>(c), &column) && name[0]) columns[name] = c;
  }
  for (const char* name : {"委託書號", "委量", "委託價", "金額"}) ASSERT_TRUE(columns.count(name)) << name;
  const auto cell = [&](int row, const char* name) {
    _FIELDINDIRECT field;
    field.strText.Empty();
    report.OnGetDisplayInfo(static_cast<UINT>(row), columns[name], field);
    std::string text = field.strText.GetString();
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
  };
  long long sum = 0;
  for (int row = 0; row < report.GetRowCount(); ++row) {
    const long long amount = std::atoll(cell(row, "金額").c_str());
    const double lots = std::atof(cell(row, "委量").c_str()), price = std::atof(cell(row, "委託價").c_str());
    EXPECT_EQ(amount, std::llround(lots * 1000 * price)) << cell(row, "委託書號");
    sum += amount;
  }
  EXPECT_EQ(sum, 580000 + 101000) << "the demo day's buy of 2330 and sell of 1101";
  EXPECT_EQ(ReportPanelStockCell(panel->Totals1(), 7), "合計:");
  EXPECT_EQ(ReportPanelStockCell(panel->Totals1(), 8), AmountText(sum));
}

}  // namespace

namespace {

// The report host's demo holdings on the margin and depository balance page (11107, real time, its
// Taiwan-dollar choice): the cash holding and the margin and short holdings each a row with its
// shares in its own column, as the page lists and draws them once opened (a holding record with no
// shares held is no holding, and the list drops it). The stocks carry the currency the quote
// server's profiles give a Taiwan stock ("TWD", kept as no currency), which that choice keeps.
TEST_F(ReportPanelStock, TheDemoDaysHoldingsAreTheCashMarginAndShortRowsOfTheBalancePage) {
  for (const char* symbol : {"2330", "1102", "1103"})
    VeskDataLib::QueryCommodity(Id(symbol))->SetProperty(eCPCurrency, "");
  ASSERT_EQ(reportPeer.Control("demo 123456"), std::vector<std::string>{"ok"});
  VeskConfig::CGlobalSetting::Instance().EnableTWBALPage(TRUE);
  KorvixOTR::GetOTRComm()->SetCurAcc("123456");
  auto* panel = dynamic_cast<CKorvix_11_1_2_Panel*>(OpenAndSettle(CKorvix_11_1_2_Panel::kPanelId));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->DataIdx(), 1);
  ASSERT_EQ(panel->CurrencyIdx(), 1);
  CKorvixOTRDebitBalanceQry& report = panel->Report();
  ASSERT_TRUE(SettleUntil([&] { return report.GetRowCount() >= 3; }))
      << report.GetRowCount() << " rows " << ::testing::PrintToString(RequestCodes());
  Platform::PumpUntilIdle();
  std::map<std::string, int> columns;
  for (int c = 0; c < 16; ++c) {
    LVCOLUMN column{};
    char name[64] = {};
    column.mask = LVCF_TEXT;
    column.pszText = name;
    column.cchTextMax = 63;
    if (report.GetColumn(c, &column) && name[0]) columns[name] = c;
  }
  for (const char* name : {"代號", "現股股數", "融資", "融券"}) ASSERT_TRUE(columns.count(name)) << name;
  // symbol: cash shares, margin lots, short lots, as the cells read (a zero is no text)
  std::map<std::string, std::vector<std::string>> rows;
  for (int row = 0; row < report.GetRowCount(); ++row)
    rows[CString(report.CellText(row, columns["代號"])).Trim().str()] = {
        report.CellText(row, columns["現股股數"]).GetString(), report.CellText(row, columns["融資"]).GetString(),
        report.CellText(row, columns["融券"]).GetString()};
  const std::map<std::string, std::vector<std::string>> expected = {
      {"2330", {"3,000", "", ""}}, {"1102", {"", "5", ""}}, {"1103", {"", "", "2"}}};
  EXPECT_EQ(rows, expected);
  // What the page drew as it opened: each holding's symbol.
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
  for (const char* symbol : {"2330", "1102", "1103"}) EXPECT_NE(drawn.FindText(symbol), nullptr) << symbol;
}

}  // namespace

