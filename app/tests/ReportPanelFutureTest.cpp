// The futures order/trade report panel 11_1_4, the anchor of the account report panels, in the
// program's frame with the report-host peer: its choices and their settings (old keys, slots,
// values outside their tables), trade-only, the totals strip, Esc/Enter, the layout, the account
// switch and hand-over to siblings, the password echo, and the report's rows for the account.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AccountPanelKit.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvix_11_1_18_Panel.h"
#include "CKorvix_11_1_4_Panel.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixAccountPanelFixture.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelCommandTable.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::PanelMenuItem;

constexpr PanelId kReportPanelFutureQuotePanel = 0x10101;  // 1_1_1, to close the account panel

std::vector<std::string> ReportPanelFutureTexts(const std::vector<PanelMenuItem>& items) {
  std::vector<std::string> out;
  for (const PanelMenuItem& item : items) out.push_back(item.text);
  return out;
}

class ReportPanelTemplate : public KorvixTest::AccountPanelFixture {
 protected:
  static void Set(const char* key, int value) { VeskConfig::CUserSetting::Instance().SetInt(value, key, "F11"); }
  static int Get(const char* key) { return VeskConfig::CUserSetting::Instance().GetInt(key, -99, "F11"); }
  CKorvix_11_1_4_Panel* OpenFuture() { return dynamic_cast<CKorvix_11_1_4_Panel*>(OpenAndSettle(CKorvix_11_1_4_Panel::kPanelId)); }
  void Close() { Open(kReportPanelFutureQuotePanel); }
  // The futures account the client holds as current.
  static void SetFutureAccount(const char* account) { KorvixOTR::GetOTRComm()->SetCurFutureAcc(account); }
};

TEST_F(ReportPanelTemplate, TradeOnlyOffersOnlyTradesAndOpensASavedOrdersOrMergedKindAsTrades) {
  VeskConfig::CGlobalSettingLoader::SetOTRTradeOnly(true);
  for (int saved : {0, 2}) {
    Set("GROUP_IDX_4", saved);
    CKorvix_11_1_4_Panel* panel = OpenFuture();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GroupIdx(), 1) << saved;
    EXPECT_EQ(std::string(panel->Title()), "《期貨成交回報》");
    EXPECT_EQ(panel->ImageButtons(), std::deque<int>{1});
    EXPECT_EQ(ReportPanelFutureTexts(Submenu(RightClick(), "顯示種類")), std::vector<std::string>{"成交"});
    // Left and Right cannot leave the trades either.
    panel->OnPanelKey(10);
    EXPECT_EQ(panel->GroupIdx(), 1);
    Close();
  }
}

TEST_F(ReportPanelTemplate, DisplayModeTwoOffersOneSortKeepsItAndTakesTheCurrencyOfSlotEight) {
  Set("DATA_IDX_4", 2);
  Set("DATASORT_1_4_IDX_3", 0);
  Set("SORTCURRENCY_1_4_IDX_1", 1);
  Set("SORTCURRENCY_1_4_IDX_9", 3);
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DataIdx(), 2);
  EXPECT_EQ(panel->SortIdx(), 2);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
  EXPECT_EQ(panel->TitleBar().GetDropDownItemIndexByID(4, 2), 0);
  EXPECT_LT(panel->TitleBar().GetDropDownItemIndexByID(4, 0), 0);
  for (int key : {14, 15}) {
    panel->OnPanelKey(key);
    EXPECT_EQ(panel->SortIdx(), 2) << key;
  }
  for (const PanelMenuItem& item : Submenu(RightClick(), "排序方式"))
    EXPECT_EQ((item.state & MF_GRAYED) != 0, item.text != "商品+類別+價位") << item.text;
}

TEST_F(ReportPanelTemplate, ACurrencyIsKeptPerModeAndSortSlot) {
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->DataIdx(), 0);
  panel->ApplyChoice(5, 3);  // mode 0, sort 0: slot 0
  panel->ApplyChoice(3, 1);  // mode 1 brings back its own
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  panel->ApplyChoice(5, 2);  // slot 4
  panel->ApplyChoice(3, 0);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
  panel->ApplyChoice(5, 7);  // above 4: stored as 0
  EXPECT_EQ(panel->CurrencyIdx(), 0);
  EXPECT_EQ(panel->CurrencyBySlot(), (std::deque<int>{0, 1, 1, 1, 2, 1, 1, 1, 1}));
}

TEST_F(ReportPanelTemplate, TheOlderKeysAreReadOnlyWithoutTheNewOnesAndNeverWritten) {
  Set("SORT_IDX_4", 3);
  Set("Currency_IDX_4", 2);
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SortIdx(), 3);
  EXPECT_EQ(panel->CurrencyIdx(), 2);
  EXPECT_EQ(panel->CurrencyBySlot()[3], 2);
  Close();
  EXPECT_EQ(Get("DATASORT_1_4_IDX_1"), 3);
  EXPECT_EQ(Get("SORTCURRENCY_1_4_IDX_4"), 2);
  EXPECT_EQ(Get("SORT_IDX_4"), 3);
  EXPECT_EQ(Get("Currency_IDX_4"), 2);
  // With the new keys the older ones are not read.
  Set("SORT_IDX_4", 1);
  panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SortIdx(), 3);
}

TEST_F(ReportPanelTemplate, StoredValuesOutsideTheirTablesOpenAsTheKeysDefaults) {
  CString path;
  ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(path, "UserSetting.ini"));
  {
    std::ofstream ini(path.GetString());
    ini << "[F11]\nGROUP_IDX_4=9\nDATA_IDX_4=-3\nDATASORT_1_4_IDX_1=40\nDATASORT_1_4_IDX_2=9\nDATASORT_1_4_IDX_3=-3\n";
    for (int i = 1; i <= 9; ++i) ini << "SORTCURRENCY_1_4_IDX_" << i << "=" << (i % 2 ? 40 : -3) << "\n";
  }
  ASSERT_TRUE(VeskConfig::CUserSetting::Instance().ResetAndLoadContent());
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GroupIdx(), 2);
  EXPECT_EQ(panel->DataIdx(), 0);
  EXPECT_EQ(panel->SortIdx(), 0);
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  EXPECT_EQ(panel->SortByData(), (std::deque<int>{0, 0, 0}));
  EXPECT_EQ(panel->CurrencyBySlot(), std::deque<int>(9, 1));
  Close();
  EXPECT_EQ(Get("GROUP_IDX_4"), 2);
  EXPECT_EQ(Get("SORTCURRENCY_1_4_IDX_1"), 1);
}

TEST_F(ReportPanelTemplate, TotalsShowOnlyForNewTaiwanDollars) {
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  struct Case {
    int currency;
    bool shown;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{3, false}}) {
    panel->ApplyChoice(5, c.currency);
    panel->SendMessage(WM_KORVIX_OTR_ORDER_TOTAL_INFO, 0, 0);
    CString tax, fee, first;
    panel->Totals().GetString(1, 5, tax);
    panel->Totals().GetString(1, 7, fee);
    panel->Totals().GetString(0, 1, first);
    EXPECT_EQ(!tax.IsEmpty(), c.shown) << c.currency;
    EXPECT_EQ(!fee.IsEmpty(), c.shown) << c.currency;
    EXPECT_TRUE(first.IsEmpty());
  }
}

TEST_F(ReportPanelTemplate, TheReportShowsThePeersRowsOfTheCurrentFuturesAccount) {
  // All currencies: the peer's contract is not in the data library, so it has none.
  Set("SORTCURRENCY_1_4_IDX_1", 0);
  Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500), FutureLine("F0001", 'T', 1, 17510)});
  SetFutureAccount("123456");
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().RowCount() >= 2; }))
      << ::testing::PrintToString(RequestCodes()) << " " << panel->Report().GetEnterStatusMsg().GetString() << " "
      << panel->Report().GetEnterStatus();
  EXPECT_TRUE(panel->Report().IsAccActive());
  EXPECT_NE(std::string(panel->AccountLineText()).find("123456"), std::string::npos);
  const std::vector<std::string> accounts = RequestAccounts("FS");
  ASSERT_FALSE(accounts.empty());
  EXPECT_EQ(accounts.back(), "123456");
}

// The peer's contract is not in the data library: its product cell shows the futures identifier
// in the cell's own text colour, not in black on the black cell.
TEST_F(ReportPanelTemplate, AContractTheDataLibraryLacksShowsItsProductInTheCellsTextColour) {
  struct Case {
    const char* name;
    PanelId panel;
    const char* allCurrencies;  // the first slot's currency key: all currencies, as the contract has none
    std::vector<std::string> also;  // further codes the page asks for, answered empty
  };
  const Case cases[] = {{"11_1_4", CKorvix_11_1_4_Panel::kPanelId, "SORTCURRENCY_1_4_IDX_1", {}},
                        {"11_1_18", CKorvix_11_1_18_Panel::kPanelId, "SORTCURRENCY_1_18_IDX_1", {"OO"}}};
  CVeskPalette& palette = *CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.allCurrencies, 0);
    Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500)});
    for (const std::string& code : c.also) Reply(code, 0, {});
    SetFutureAccount("123456");
    CKorvixBaseView* shown = OpenAndSettle(c.panel);
    ASSERT_NE(shown, nullptr);
    CKorvixOTRFuturesBase* report = nullptr;
    if (auto* future = dynamic_cast<CKorvix_11_1_4_Panel*>(shown)) report = &future->Report();
    if (auto* combined = dynamic_cast<CKorvix_11_1_18_Panel*>(shown)) report = &combined->Report();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return report->RowCount() >= 1; })) << ::testing::PrintToString(RequestCodes());
    const std::string product = report->CellText(0, 1).GetString();
    ASSERT_FALSE(product.empty());
    Platform::PumpUntilIdle();
    const Platform::RecordedText* drawn = Platform::GetRecording(report->GetSafeHwnd()).FindText(product);
    ASSERT_NE(drawn, nullptr) << product;
    EXPECT_EQ(drawn->color, palette.GetLayoutColor(5)) << product;
    EXPECT_NE(drawn->color, palette.GetLayoutColor(4)) << product;
    Close();
  }
}

TEST_F(ReportPanelTemplate, EscLogsOutThenLeavesPasswordEntryThenGoesToTheBase) {
  Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500)});
  SetFutureAccount("123456");
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
  EXPECT_TRUE(Key(VK_ESCAPE));
  EXPECT_FALSE(panel->Report().IsAccActive());
  // Nothing active and no password asked for: the key goes on to the base.
  MSG esc{panel->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_EQ(panel->Report().GetEnterStatus() == 1, panel->PreTranslateMessage(&esc) != FALSE);
}

TEST_F(ReportPanelTemplate, EnterWithAnEmptyBoxWhileLoggedInOpensTheFuturesWarningDialog) {
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  const EnterWarning warning = EnterOpensWarning();
  EXPECT_TRUE(warning.taken);
  EXPECT_EQ(warning.letter, 'F');
  EXPECT_EQ(warning.mode, 1);
}

TEST_F(ReportPanelTemplate, ASmallClientAreaLeavesTheReportNoHeightAndAZeroSizeChangesNothing) {
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  panel->SendMessage(WM_SIZE, 0, MAKELPARAM(400, 70));
  CRect report;
  panel->Report().GetWindowRect(&report);
  EXPECT_EQ(report.Height(), 0);
  panel->SendMessage(WM_SIZE, 0, MAKELPARAM(400, 300));
  panel->Report().GetWindowRect(&report);
  EXPECT_EQ(report.Height(), 300 - kTotalsStripHeight - 25 - 30);
  EXPECT_EQ(report.Width(), 400 - 17);
  panel->SendMessage(WM_SIZE, 0, MAKELPARAM(0, 200));
  panel->Report().GetWindowRect(&report);
  EXPECT_EQ(report.Height(), 300 - kTotalsStripHeight - 25 - 30);
}

TEST_F(ReportPanelTemplate, OnlyAnotherFuturesAccountIsTakenFromTheSwitchAndATitleButtonAboveFiveIsIgnored) {
  SetFutureAccount("123456");
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  const size_t before = RequestAccounts("FS").size();
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>(" 123456 "));
  Settle();
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "123456");
  EXPECT_EQ(RequestAccounts("FS").size(), before);
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("  654321"));
  Settle();
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "654321");
  ASSERT_GT(RequestAccounts("FS").size(), before);
  EXPECT_EQ(RequestAccounts("FS").back(), "654321");

  const int group = panel->GroupIdx(), mode = panel->DataIdx();
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 6, 0);
  EXPECT_EQ(panel->GroupIdx(), group);
  EXPECT_EQ(panel->DataIdx(), mode);
}

TEST_F(ReportPanelTemplate, SlashOpensTheSpreadPanelAndRetargetsF11) {
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  panel->OnPanelKey(16);
  Settle();
  EXPECT_EQ(ShownPanelId(), 393483u);
  const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
  ASSERT_NE(f11, nullptr);
  EXPECT_EQ(f11->current, 393483u);
  // F11 then goes on from the spread panel to the next page of its group (its pages enabled by the
  // login, as the frame enables them).
  PanelCommandTable::Instance().RefreshOrderFunctionKeyPanels(true);
  Shown()->SendMessage(WM_COMMAND, static_cast<WPARAM>(FunctionKeyGroupCommand(11)), 0);
  Settle();
  EXPECT_NE(ShownPanelId(), 393483u);
  EXPECT_EQ(ShownPanelId() & 0xFFu, 0x0Bu) << ShownPanelId();  // menu group 11
  EXPECT_EQ(f11->current, ShownPanelId());
}

TEST_F(ReportPanelTemplate, ATypedPasswordGoesToTheReportOnlyAndTheBoxShowsStars) {
  Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500)});
  CKorvix_11_1_4_Panel* panel = OpenFuture();
  ASSERT_NE(panel, nullptr);
  ASSERT_NO_FATAL_FAILURE(EnterWithPassword(panel, panel->Report(), panel->Kit(), {"FS"}, "SECRET9"));
  Close();
  frame->DestroyWindow();
  Platform::PumpUntilIdle();
  VeskConfig::CUserSetting::Instance().SaveOnExit();
  EXPECT_TRUE(FilesHolding("SECRET9").empty());
}

// The scroll bar's arithmetic on its range [0, 10] with a page of 3: arrows step one within the
// range (down only while the page's last line is above the end), pages step a page and clamp,
// top and bottom go to the ends, the thumb goes where it is put; only the page steps are marked
// as moving the thumb alone.
TEST(ReportPanelScrollBar, EachCodeMovesThePositionAsTheBarsRangeAndPageAllow) {
  struct Case {
    UINT code;
    int pos, thumb, expected;
    bool pageStep;
  };
  const Case cases[] = {
      {SB_LINEUP, 0, 0, 0, false},     {SB_LINEUP, 5, 0, 4, false},      {SB_LINEDOWN, 5, 0, 6, false},
      {SB_LINEDOWN, 7, 0, 8, false},   {SB_LINEDOWN, 8, 0, 8, false},    {SB_PAGEUP, 5, 0, 2, true},
      {SB_PAGEUP, 2, 0, 0, true},      {SB_PAGEUP, 0, 0, 0, true},       {SB_PAGEDOWN, 5, 0, 8, true},
      {SB_PAGEDOWN, 9, 0, 10, true},   {SB_PAGEDOWN, 10, 0, 10, true},   {SB_TOP, 6, 0, 0, false},
      {SB_BOTTOM, 6, 0, 10, false},    {SB_THUMBTRACK, 2, 7, 7, false},  {SB_THUMBPOSITION, 2, 4, 4, false},
      {SB_ENDSCROLL, 6, 9, 6, false},
  };
  for (const Case& c : cases) {
    bool pageStep = !c.pageStep;
    EXPECT_EQ(AccountPanelKit::ScrollPosition(c.code, c.thumb, 0, 10, 3, c.pos, &pageStep), c.expected)
        << c.code << " at " << c.pos;
    EXPECT_EQ(pageStep, c.pageStep) << c.code;
  }
}

}  // namespace
