// The single-leg option report panel 11_1_3, the option combination panel 11_1_5 and the
// sub-brokerage panel 11_1_7 in the program's frame with the report-host peer: their settings
// (old keys, per-sort currencies, per-slot markets), the caption's kind word, the legs strip, the
// totals strip, the siblings they lead to and the rows of the current account.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CKORVIX_11_1_17_Panel.h"
#include "CKorvix_11_1_18_Panel.h"
#include "CKorvix_11_1_3_Panel.h"
#include "CKorvix_11_1_5_Panel.h"
#include "CKorvix_11_1_7_Panel.h"
#include "CUserSetting.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixAppTestSupport.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRTestLines.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

constexpr PanelId kReportPanelOptionQuotePanel = 0x10101;  // 1_1_1, to close an account panel

class ReportPanelOptionBase : public KorvixTest::AccountPanelFixture {
 protected:
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().SetOTRSubMatket({});
    VeskConfig::CGlobalSetting::Instance().EnableOPBALPage(FALSE);
    VeskConfig::CGlobalSetting::Instance().EnableHKBALPage(FALSE);
    AccountPanelFixture::TearDown();
  }
  static void Set(const char* key, int value) { VeskConfig::CUserSetting::Instance().SetInt(value, key, "F11"); }
  static int Get(const char* key) { return VeskConfig::CUserSetting::Instance().GetInt(key, -99, "F11"); }
  void Close() { Open(kReportPanelOptionQuotePanel); }
  // The markets the sub-brokerage report takes when it is made: all (no ID), Hong Kong, Shanghai.
  static void SubMarkets() {
    std::list<VeskConfig::SSUB_MARKET_INFO> markets{{"綜合", -1}, {"香港", 0}, {"上海", 2}};
    VeskConfig::CGlobalSetting::Instance().SetOTRSubMatket(markets);
  }
  // A sub-brokerage order or trade line (market '0' Hong Kong).
  static std::string SubBrokerLine(const std::string& orderNo, char kind, char side, int qty, double price,
                                   const std::string& account = "123456") {
    using OTRTest::Put;
    std::string l;
    Put(l, 0, "0");
    Put(l, 1, "9A95   ");
    Put(l, 8, account);
    Put(l, 14, "5");
    Put(l, 15, std::string(1, kind));
    Put(l, 16, "1");
    Put(l, 17, orderNo + std::string(14 - std::min<size_t>(14, orderNo.size()), ' '));
    Put(l, 31, " ");
    Put(l, 32, "00005" + std::string(15, ' '));
    Put(l, 52, "TXT520");
    Put(l, 58, " ");
    Put(l, 59, OTRTest::Num(price, 10, 3));
    Put(l, 69, std::string(1, side));
    Put(l, 70, "0");
    Put(l, 71, " ");
    Put(l, 72, OTRTest::Int(qty, 8));
    Put(l, 80, OTRTest::Int(qty, 8));
    Put(l, 88, OTRTest::Int(0, 8));
    Put(l, 96, OTRTest::Num(price * qty, 15, 2));
    Put(l, 111, std::string(107, ' '));
    Put(l, 218, "    ");
    Put(l, 222, "TXT22200");
    Put(l, 230, "10:00:00");
    Put(l, 238, "TXT2380");
    Put(l, 245, "TXT2450");
    Put(l, 252, std::string(32, ' '));
    Put(l, 284, "HKSE      ");
    Put(l, 294, std::string(40, ' '));
    return l;
  }
};

// ---- 11_1_3 ----------------------------------------------------------------------------------

class ReportPanelOption : public ReportPanelOptionBase {
 protected:
  CKorvix_11_1_3_Panel* OpenOption() {
    return dynamic_cast<CKorvix_11_1_3_Panel*>(OpenAndSettle(CKorvix_11_1_3_Panel::kPanelId));
  }
};

TEST_F(ReportPanelOption, TradeOnlyOpensASavedKindAsTradesAndOnlyStoresItsWordUntilTheNextChange) {
  VeskConfig::CGlobalSettingLoader::SetOTRTradeOnly(true);
  for (int saved : {0, 2}) {
    Set("GROUP_IDX_3", saved);
    CKorvix_11_1_3_Panel* panel = OpenOption();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GroupIdx(), 1) << saved;
    EXPECT_EQ(std::string(panel->Title()), "《選擇權單式 成交回報》");
    EXPECT_EQ(std::string(panel->SubTitle()), "成交");
    EXPECT_FALSE(panel->FirstGroupChange());
    Close();
  }
  VeskConfig::CGlobalSettingLoader::SetOTRTradeOnly(false);
  CKorvix_11_1_3_Panel* panel = OpenOption();
  ASSERT_NE(panel, nullptr);
  CString caption;
  frame->GetWindowText(caption);
  EXPECT_EQ(std::string(caption).find("委託"), std::string::npos);
  // Later changes reach the caption at once.
  panel->ApplyChoice(0, 0);
  frame->GetWindowText(caption);
  EXPECT_NE(std::string(caption).find("( 委託 )"), std::string::npos) << caption.GetString();
  EXPECT_EQ(std::string(panel->SubTitle()), "委託");
}

TEST_F(ReportPanelOption, TheOlderCurrencyKeyIsReadOnlyWithoutTheNewOneAndACurrencyOutsideItsTableIsZero) {
  Set("CURRENCY_IDX_3", 3);
  CKorvix_11_1_3_Panel* panel = OpenOption();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
  Close();
  EXPECT_EQ(Get("SORTCURRENCY_1_3_IDX_1"), 3);
  Set("CURRENCY_IDX_3", 2);
  panel = OpenOption();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CurrencyIdx(), 3);
  // Unlike the futures anchor, a currency outside 0-4 becomes 0 here.
  panel->ChangeCurrency(9);
  EXPECT_EQ(panel->CurrencyIdx(), 0);
  panel->ApplyChoice(5, -2);
  EXPECT_EQ(panel->CurrencyIdx(), 0);
  EXPECT_EQ(panel->CurrencyBySlot()[0], 0);
}

TEST_F(ReportPanelOption, TheReportShowsThePeersOptionRowsAndSpaceHandsTheAccountToTheBalancePage) {
  Set("SORTCURRENCY_1_3_IDX_1", 0);
  Reply("OO", 0, {OTRTest::OptionLine("F001000", "123456", 'O', "P0001"), OTRTest::OptionLine("F001000", "123456", 'T', "P0001")});
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  CKorvix_11_1_3_Panel* panel = OpenOption();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().RowCount() >= 2; })) << ::testing::PrintToString(RequestCodes());
  EXPECT_NE(std::string(panel->AccountLineText()).find("123456"), std::string::npos);
  ASSERT_FALSE(RequestAccounts("OO").empty());
  EXPECT_EQ(RequestAccounts("OO").back(), "123456");

  VeskConfig::CGlobalSetting::Instance().EnableOPBALPage(TRUE);
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("999999");
  panel->OnPanelKey(2);
  Settle();
  EXPECT_EQ(ShownPanelId(), 132107u);
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "123456");
}

TEST_F(ReportPanelOption, SlashOpensTheCombinationPanelAndRetargetsF11) {
  CKorvix_11_1_3_Panel* panel = OpenOption();
  ASSERT_NE(panel, nullptr);
  panel->OnPanelKey(16);
  Settle();
  EXPECT_EQ(ShownPanelId(), CKorvix_11_1_5_Panel::kPanelId);
  const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
  ASSERT_NE(f11, nullptr);
  EXPECT_EQ(f11->current, CKorvix_11_1_5_Panel::kPanelId);
}

// ---- 11_1_5 ----------------------------------------------------------------------------------

class ReportPanelCombo : public ReportPanelOptionBase {
 protected:
  CKorvix_11_1_5_Panel* OpenCombo() {
    return dynamic_cast<CKorvix_11_1_5_Panel*>(OpenAndSettle(CKorvix_11_1_5_Panel::kPanelId));
  }
  static std::string Cell(CKorvix_11_1_5_Panel& panel, int row, int column) {
    CString text;
    panel.Legs().GetString(static_cast<unsigned long>(row), static_cast<unsigned long>(column), text);
    return text.GetString();
  }
};

TEST_F(ReportPanelCombo, OrderLegsShareOneColourTradeLegsTakeTheirSidesAndAClearKeepsTheLabels) {
  Set("SORTCURRENCY_1_5_IDX_1", 0);
  Reply("OO", 0, {OTRTest::OptionComboLine("P0001", 'O', 2), OTRTest::OptionComboLine("P0001", 'T', 1)});
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  CKorvix_11_1_5_Panel* panel = OpenCombo();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().RowCount() >= 2; })) << ::testing::PrintToString(RequestCodes());
  bool sawOrder = false, sawTrade = false;
  for (int row = 0; row < panel->Report().RowCount(); ++row) {
    panel->Report().ShowSelectedInfo(row);  // notifies the panel
    const char kind = panel->Report().GetProductInfo(1).cRecKind;
    if (kind != 'O' && kind != 'T') continue;
    EXPECT_EQ(Cell(*panel, 0, 0), "商品一");
    EXPECT_FALSE(Cell(*panel, 0, 2).empty()) << row;
    EXPECT_FALSE(Cell(*panel, 0, 4).empty()) << row;
    if (kind == 'O') {
      sawOrder = true;
      EXPECT_EQ(panel->Legs().GetFieldTextColor(0, 4), AccountPanelTables::Palette(298));
      EXPECT_EQ(panel->Legs().GetFieldTextColor(1, 4), AccountPanelTables::Palette(298));
    } else {
      sawTrade = true;
      EXPECT_EQ(panel->Legs().GetFieldTextColor(0, 4), AccountPanelTables::Palette(30));  // bought
      EXPECT_EQ(panel->Legs().GetFieldTextColor(1, 4), AccountPanelTables::Palette(32));  // sold
    }
  }
  EXPECT_TRUE(sawOrder);
  EXPECT_TRUE(sawTrade);
  panel->Report().ClearProductInfo();
  panel->SendMessage(WM_KORVIX_OTR_PRODUCT_INFO, 0, 0);
  EXPECT_EQ(Cell(*panel, 0, 0), "商品一");
  EXPECT_EQ(Cell(*panel, 1, 0), "商品二");
  for (int column : {2, 4}) {
    EXPECT_EQ(Cell(*panel, 0, column), "") << column;  // a zero quantity leaves its cell empty
    EXPECT_EQ(Cell(*panel, 1, column), "") << column;
  }
  // Up and Down move the selection (and the legs follow), not a display mode.
  panel->OnPanelKey(11);
  const int first = panel->Report().GetSelectedRow();
  panel->OnPanelKey(13);
  EXPECT_NE(panel->Report().GetSelectedRow(), first);
  EXPECT_FALSE(Cell(*panel, 0, 2).empty());
  panel->OnPanelKey(11);
  EXPECT_EQ(panel->Report().GetSelectedRow(), first);
}

TEST_F(ReportPanelCombo, TheCurrencyIsRememberedPerSortAndTheOlderKeyReadOnlyWithoutTheNewOnes) {
  Set("Currency_IDX_5", 2);
  Set("SORT_IDX_5", 1);
  CKorvix_11_1_5_Panel* panel = OpenCombo();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SortIdx(), 1);
  EXPECT_EQ(panel->CurrencyIdx(), 2);
  EXPECT_EQ(panel->CurrencyBySort(), (std::deque<int>{1, 2, 1, 1}));
  panel->OnPanelKey(14);  // '+': sort 2 brings back its own currency
  EXPECT_EQ(panel->SortIdx(), 2);
  EXPECT_EQ(panel->CurrencyIdx(), 1);
  panel->ApplyChoice(4, 3);
  panel->OnPanelKey(15);
  EXPECT_EQ(panel->CurrencyIdx(), 2);
  panel->ApplyChoice(4, 7);  // outside 0-4: 0
  EXPECT_EQ(panel->CurrencyIdx(), 0);
  Close();
  EXPECT_EQ(Get("SORTCURRENCY_1_5_IDX_2"), 0);
  EXPECT_EQ(Get("SORTCURRENCY_1_5_IDX_3"), 3);
  Set("Currency_IDX_5", 4);
  panel = OpenCombo();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->CurrencyIdx(), 0);
}

TEST_F(ReportPanelCombo, SlashGoesToTheFirstEnabledReportPage) {
  struct Case {
    bool subBroker, stock;
    PanelId target;
  };
  const Case cases[] = {{true, true, 459019}, {false, true, 65803}, {false, false, 262411}};
  for (const Case& c : cases) {
    VeskConfig::CGlobalSetting::Instance().EnableHKOTRPage(c.subBroker);
    VeskConfig::CGlobalSetting::Instance().EnableOTRPage(c.stock);
    CKorvix_11_1_5_Panel* panel = OpenCombo();
    ASSERT_NE(panel, nullptr);
    panel->OnPanelKey(16);
    Settle();
    EXPECT_EQ(ShownPanelId(), c.target);
    EXPECT_EQ(PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11))->current, c.target);
  }
}

// ---- 11_1_7 ----------------------------------------------------------------------------------

class ReportPanelSubBroker : public ReportPanelOptionBase {
 protected:
  CKorvix_11_1_7_Panel* OpenSubBroker() {
    SubMarkets();
    return dynamic_cast<CKorvix_11_1_7_Panel*>(OpenAndSettle(CKorvix_11_1_7_Panel::kPanelId));
  }
  static std::string Cell(CKorvix_11_1_7_Panel& panel, int column) {
    CString text;
    panel.Totals().GetString(0, static_cast<unsigned long>(column), text);
    return text.GetString();
  }
};

TEST_F(ReportPanelSubBroker, ARememberedMarketPastEitherEndOpensTheFirstOrTheLast) {
  struct Case {
    int stored, opened;
  };
  for (const Case& c : {Case{3, 0}, Case{-1, 2}, Case{1, 1}}) {
    Set("SORTMARKET_1_7_IDX_1", c.stored);
    CKorvix_11_1_7_Panel* panel = OpenSubBroker();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Report().GetCurMarketIdx(), c.opened) << c.stored;
    EXPECT_EQ(panel->MarketIdx(), c.opened) << c.stored;
    EXPECT_EQ(panel->TitleBar().GetDropDownSelectedID(5, c.opened), c.opened);
    Close();
  }
  // Without the new keys the older one is read: -1 is the last market.
  VeskConfig::CUserSetting::Instance().ResetToStart();
  Set("MARKET_IDX_7", -1);
  CKorvix_11_1_7_Panel* panel = OpenSubBroker();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Report().GetCurMarketIdx(), 2);
}

TEST_F(ReportPanelSubBroker, ModeAndSortBringBackTheirSlotsMarketAndMCyclesMarkets) {
  CKorvix_11_1_7_Panel* panel = OpenSubBroker();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Report().GetMarketCount(), 3);
  panel->ApplyChoice(5, 1, 5);  // slot 0
  panel->ApplyChoice(3, 1, 3);  // slot 4: its own market
  EXPECT_EQ(panel->Report().GetCurMarketIdx(), 0);
  panel->ApplyChoice(4, 2, 4);  // slot 6
  panel->ApplyChoice(5, 2, 5);
  panel->ApplyChoice(3, 0, 3);
  EXPECT_EQ(panel->Report().GetCurMarketIdx(), 1);
  EXPECT_EQ(panel->MarketIdx(), 1);
  panel->ApplyChoice(3, 1, 3);
  EXPECT_EQ(panel->Report().GetCurMarketIdx(), 2);
  // 'M' steps to the next market and wraps; the slot keeps the value as chosen.
  MSG m{panel->GetSafeHwnd(), WM_CHAR, 'M', 0, 0, {0, 0}};
  EXPECT_TRUE(panel->PreTranslateMessage(&m));
  EXPECT_EQ(panel->Report().GetCurMarketIdx(), 0);
  EXPECT_EQ(panel->MarketBySlot()[6], 3);
  Close();
  EXPECT_EQ(Get("SORTMARKET_1_7_IDX_7"), 3);
  EXPECT_EQ(Get("SORTMARKET_1_7_IDX_1"), 1);
}

TEST_F(ReportPanelSubBroker, TheTotalsStripFollowsTheKindAndAClearEmptiesOnlyTheAmounts) {
  Reply("KD", 0, {SubBrokerLine("B00000000001", 'T', 'S', 1000, 12.5)});
  // The sub-brokerage report enters the client's sub-brokerage account.
  KorvixOTR::GetOTRComm()->SetCurBOAcc("123456");
  Set("SORTMARKET_1_7_IDX_1", 1);  // Hong Kong, a market with an ID
  CKorvix_11_1_7_Panel* panel = OpenSubBroker();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetRowCount() >= 1; }))
      << ::testing::PrintToString(RequestCodes());
  EXPECT_NE(std::string(panel->AccountLineText()).find("123456"), std::string::npos);
  panel->ApplyChoice(1, 0, 1);
  EXPECT_EQ(Cell(*panel, 0), "買進 : ");
  EXPECT_EQ(Cell(*panel, 6), "淨值 : ");
  EXPECT_EQ(Cell(*panel, 3), "12500.000");
  EXPECT_EQ(Cell(*panel, 1), "");  // nothing bought: an empty cell
  // Sold above bought: the net in 30; equal amounts (after the clear) in 32.
  EXPECT_EQ(panel->Totals().GetFieldTextColor(0, 7), AccountPanelTables::Palette(30));
  panel->SendMessage(WM_KORVIX_OTR_ORDER_TOTAL_INFO, 1, 0);
  for (int column : {1, 3, 5, 7}) EXPECT_EQ(Cell(*panel, column), "") << column;
  EXPECT_EQ(Cell(*panel, 2), "賣出 : ");
  EXPECT_EQ(panel->Totals().GetFieldTextColor(0, 7), AccountPanelTables::Palette(32));
  // The orders kind shows only the cash and sum lines; a colour change leaves them.
  panel->ApplyChoice(0, 0, 0);
  EXPECT_EQ(Cell(*panel, 0), "現股 : ");
  EXPECT_EQ(Cell(*panel, 2), "");
  EXPECT_EQ(Cell(*panel, 4), "");
  EXPECT_EQ(Cell(*panel, 6), "合計 : ");
  const COLORREF before = panel->Totals().GetFieldTextColor(0, 2);
  panel->SendMessage(WM_KORVIX_COLOR_CHANGED, 0, 0);
  EXPECT_EQ(panel->Totals().GetFieldTextColor(0, 2), before);
}

TEST_F(ReportPanelSubBroker, AColourChangeRecoloursTheBuyAndSellCellsOfTheTradesKinds) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  const COLORREF buy = palette->GetColor(30), sell = palette->GetColor(32);
  CKorvix_11_1_7_Panel* panel = OpenSubBroker();
  ASSERT_NE(panel, nullptr);
  for (int kind : {1, 2}) {
    panel->ApplyChoice(kind, 0, kind);
    panel->ShowTotals(false);
    palette->SetColor(30, RGB(1, 2, 3));
    palette->SetColor(32, RGB(4, 5, 6));
    panel->SendMessage(WM_KORVIX_COLOR_CHANGED, 0, 0);
    palette->SetColor(30, buy);
    palette->SetColor(32, sell);
    for (unsigned long column : {0ul, 1ul}) EXPECT_EQ(panel->Totals().GetFieldTextColor(0, column), RGB(1, 2, 3)) << kind;
    for (unsigned long column : {2ul, 3ul}) EXPECT_EQ(panel->Totals().GetFieldTextColor(0, column), RGB(4, 5, 6)) << kind;
  }
}

TEST_F(ReportPanelSubBroker, ASwitchedAccountBecomesTheSubBrokerageOneAndItsRowsAreShown) {
  ReplyFor("KD", "123456", 0, {SubBrokerLine("B00000000001", 'T', 'S', 1000, 12.5)});
  ReplyFor("KD", "654321", 0, {SubBrokerLine("B00000000002", 'T', 'S', 200, 10, "654321")});
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  comm->SetCurAcc("1234567");
  comm->SetCurBOAcc("123456");
  Set("GROUP_IDX_7", 1);
  Set("SORTMARKET_1_7_IDX_1", 1);  // Hong Kong
  CKorvix_11_1_7_Panel* panel = OpenSubBroker();
  ASSERT_NE(panel, nullptr);
  const auto shows = [&](const char* orderNo, const char* sold) {
    return Platform::PumpUntil([&] {
      Settle(1);
      return panel->Report().GetRowCount() >= 1 && CString(panel->Report().GetRecNo(0).OrderNo).Trim() == orderNo &&
             Cell(*panel, 3) == sold;
    });
  };
  ASSERT_TRUE(shows("B00000000001", "12500.000")) << ::testing::PrintToString(RequestCodes());
  // A futures switch is not this page's; the stock account's own switch is.
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("654321"));
  EXPECT_EQ(std::string(comm->GetCurBOAcc()), "123456");
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  EXPECT_EQ(std::string(comm->GetCurBOAcc()), "654321");
  EXPECT_EQ(std::string(comm->GetCurAcc()), "1234567");
  EXPECT_TRUE(shows("B00000000002", "2000.000")) << ::testing::PrintToString(RequestAccounts("KD", 56));
  EXPECT_EQ(RequestAccounts("KD", 56).back(), "654321");
  // Space hands the report's account to the holdings page, which reads the same account.
  const std::string account = panel->Report().GetCurAcc().GetString();
  ASSERT_FALSE(account.empty());
  VeskConfig::CGlobalSetting::Instance().EnableHKBALPage(TRUE);
  comm->SetCurBOAcc("");
  panel->OnPanelKey(2);
  Settle();
  EXPECT_EQ(ShownPanelId(), 263179u);
  EXPECT_EQ(std::string(comm->GetCurBOAcc()), account);
}

TEST_F(ReportPanelSubBroker, SlashOpensTheStockReport) {
  CKorvix_11_1_7_Panel* panel = OpenSubBroker();
  ASSERT_NE(panel, nullptr);
  panel->OnPanelKey(16);
  Settle();
  EXPECT_EQ(ShownPanelId(), 65803u);
}

// ---- the three together -------------------------------------------------------------------------

class ReportPanelOptionFamily : public ReportPanelOptionBase {};

TEST_F(ReportPanelOptionFamily, EachOpensByNumberAndQuickCodeWithItsLayoutWarningDialogAndPasswordNotice) {
  VeskConfig::CGlobalSetting::Instance().EnableHKOTRPage(TRUE);
  KorvixTest::RetakeQuickCodes(*frame);
  SubMarkets();
  struct Case {
    PanelId panel;
    const char* code;
    int reportBelow;  // pixels under the report
    char letter;
    int mode;
    UINT passwordNotice, otherNotice;
  };
  const Case cases[] = {{196875, "11104", 30, 'F', 2, 2136, 2137},
                        {327947, "11105", 90, 'F', 2, 2136, 2137},
                        {459019, "11106", 60, 'S', 3, 2137, 2136}};
  for (const Case& c : cases) {
    EXPECT_TRUE(GetPanelRegistry()->HasOwnViewClass(c.panel)) << c.panel;
    Open(kReportPanelOptionQuotePanel);
    EXPECT_TRUE(TypeCode(c.code)) << c.code;
    EXPECT_EQ(ShownPanelId(), c.panel) << c.code;
    Open(kReportPanelOptionQuotePanel);
    CKorvixBaseView* view = OpenAndSettle(c.panel);
    ASSERT_NE(view, nullptr) << c.panel;

    view->SendMessage(WM_SIZE, 0, MAKELPARAM(400, 300));
    CWnd* report = view->GetDlgItem(AccountPanelTables::kReportId);
    ASSERT_NE(report, nullptr);
    CRect rect;
    report->GetWindowRect(&rect);
    view->ScreenToClient(&rect);
    EXPECT_EQ(rect.top, 30) << c.panel;
    EXPECT_EQ(rect.bottom, 300 - c.reportBelow) << c.panel;
    EXPECT_EQ(rect.Width(), 400 - 17) << c.panel;

    const EnterWarning warning = EnterOpensWarning();
    EXPECT_TRUE(warning.taken);
    EXPECT_EQ(warning.letter, c.letter) << c.panel;
    EXPECT_EQ(warning.mode, c.mode) << c.panel;

    AccountPanelKit* kit = nullptr;
    if (auto* p = dynamic_cast<CKorvix_11_1_3_Panel*>(view)) kit = &p->Kit();
    if (auto* p = dynamic_cast<CKorvix_11_1_5_Panel*>(view)) kit = &p->Kit();
    if (auto* p = dynamic_cast<CKorvix_11_1_7_Panel*>(view)) kit = &p->Kit();
    ASSERT_NE(kit, nullptr);
    view->SendMessage(c.otherNotice, 1, 0);
    EXPECT_FALSE(kit->PasswordEcho()) << c.panel;
    view->SendMessage(c.passwordNotice, 1, 0);
    EXPECT_TRUE(kit->PasswordEcho()) << c.panel;
    view->SendMessage(c.passwordNotice, 0, 0);
  }
}

// Unlike the futures report, the option pages and the combined futures/options pages take a
// switched futures account as it comes: not trimmed, and a text of blanks counts as an account; a
// stock switch or an empty text changes nothing.
TEST_F(ReportPanelOptionFamily, TheOptionAndCombinedPagesTakeASwitchedAccountUntrimmedAndBlanksAsAnAccount) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  for (const PanelId id : {CKorvix_11_1_3_Panel::kPanelId, CKorvix_11_1_5_Panel::kPanelId, CKORVIX_11_1_17_Panel::kPanelId,
                           CKorvix_11_1_18_Panel::kPanelId}) {
    comm->SetCurFutureAcc("123456");
    CKorvixBaseView* view = OpenAndSettle(id);
    ASSERT_NE(view, nullptr) << id;
    view->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
    EXPECT_EQ(std::string(comm->GetCurFutureAcc()), "123456") << id;
    view->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>(" 654321 "));
    EXPECT_EQ(std::string(comm->GetCurFutureAcc()), " 654321 ") << id;
    view->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("   "));
    EXPECT_EQ(std::string(comm->GetCurFutureAcc()), "   ") << id;
    view->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(std::string(comm->GetCurFutureAcc()), "   ") << id;
    Close();
  }
}

}  // namespace

