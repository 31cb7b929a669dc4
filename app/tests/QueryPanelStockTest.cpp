// The broker edition's stock order and trade query panels 11_1_8 to 11_1_11 and the balance query
// 11_1_14 in the program's frame with the report-host peer: their quick codes, the peer's rows
// for the current stock account, the sort settings as each panel reads them, the totals strips,
// the menus, and Space, '/' and Alt+Z walking to the siblings with the account handed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvix_11_1_14_Panel.h"
#include "CUserSetting.h"
#include "KorvixAccountPanelFixture.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixStockQueryPanels.h"
#include "OTRTestLines.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/TestUi.h"

namespace {

using KorvixTest::PanelMenuItem;

constexpr PanelId kQueryStockTrades = 524555, kQueryStockSummed = 590091, kQueryStockCombined = 655627,
                  kQueryStockOpen = 721163, kQueryStockBalance = 917771, kQueryFutureOrders = 786699,
                  kQueryFutureTrades = 852235;

std::string QueryStockText(const CString& text) { return text.GetString(); }

// The customer summary line of a real-time balance answer ('E'), column by column.
std::string QueryStockCustomerLine() {
  std::string l;
  OTRTest::Put(l, 0, "9A95   ");
  OTRTest::Put(l, 7, "123456");
  OTRTest::Put(l, 13, "CUSTOMER01  ");
  OTRTest::Put(l, 25, "0");
  OTRTest::Put(l, 26, "A");
  OTRTest::Put(l, 27, OTRTest::Num(500000, 10, 0));
  OTRTest::Put(l, 37, OTRTest::Num(300000, 10, 0));
  OTRTest::Put(l, 47, OTRTest::Num(180, 6, 2));
  OTRTest::Put(l, 53, OTRTest::Num(0, 12, 0));
  return l;
}

class QueryPanelStock : public KorvixTest::QvAccountPanelFixture {
 protected:
  QueryPanelStock() { withBalancePage = true; }
  static void Set(const char* section, const char* key, int value) {
    VeskConfig::CUserSetting::Instance().SetInt(value, key, section);
  }
  CKorvixStockQueryPanel* OpenQuery(PanelId id) { return dynamic_cast<CKorvixStockQueryPanel*>(OpenAndSettle(id)); }
  // The peer's answer for account 123456: an order and its trade bought, a sell order and its trade.
  void ReplyDay() {
    Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, 580, "123456"),
                    StockLine("A0001", 'T', "2330", 'B', 1000, 580, "123456"),
                    StockLine("A0002", 'O', "2303", 'S', 2000, 50.5, "123456"),
                    StockLine("A0002", 'T', "2303", 'S', 2000, 50.5, "123456")});
  }
  static void SetStockAccount(const char* account) {
    KorvixOTR::GetOTRComm()->SetCurAcc(account);
    KorvixOTR::GetOTRComm()->SetCurPwd("");
  }
  bool WaitRows(CKorvixStockQueryPanel* panel) {
    return SettleUntil([&] { return panel->Report().GetRowCount() > 0; });
  }
  static std::string Cell(CVeskDisplay& strip, int column) {
    CString text;
    strip.GetString(0, static_cast<unsigned long>(column), text);
    return text.GetString();
  }
};

TEST_F(QueryPanelStock, TheQuickCodesOpenTheStockQueriesWithThePeersRowsForTheCurrentAccount) {
  ReplyDay();
  SetStockAccount("123456");
  struct Case {
    const char* code;
    PanelId panel;
  };
  for (const Case& c : {Case{"11114", kQueryStockTrades}, Case{"11115", kQueryStockSummed},
                        Case{"11116", kQueryStockCombined}, Case{"11117", kQueryStockOpen}}) {
    Open(0x10101);  // the account goes with the report that logs it out
    SetStockAccount("123456");
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(c.panel)) << c.code;
    ASSERT_TRUE(TypeCode(c.code)) << c.code;
    ASSERT_EQ(ShownPanelId(), c.panel) << c.code;
    auto* panel = dynamic_cast<CKorvixStockQueryPanel*>(Shown());
    ASSERT_NE(panel, nullptr) << c.code;
    if (c.panel == kQueryStockCombined) {
      ASSERT_TRUE(WaitRows(panel)) << ::testing::PrintToString(RequestCodes());
      EXPECT_GE(panel->Report().GetRowCount(), 2);
    } else {
      ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); })) << c.code;
    }
    EXPECT_NE(QueryStockText(panel->AccountLineText()).find("123456"), std::string::npos) << c.code;
    ASSERT_FALSE(RequestAccounts("SO").empty());
    EXPECT_EQ(RequestAccounts("SO").back(), "123456");
  }
}

TEST_F(QueryPanelStock, EachPanelReadsItsStoredSortItsOwnWay) {
  const StoredSortCase cases[] = {{kQueryStockCombined, "F11_10_QV", 3, 2, 6, "3. 委託時間"},
                        {kQueryStockCombined, "F11_10_QV", 1, 1, 1, "2. 股名 + 委託書號"},
                        {kQueryStockCombined, "F11_10_QV", 7, 0, 0, "1. 委託書號"},
                        {kQueryStockCombined, "F11_10_QV", -99, 2, 6, "3. 委託時間"},
                        {kQueryStockOpen, "F11_11_QV", 5, 1, 1, ""},
                        {kQueryStockTrades, "F11_8_QV", -99, 0, 0, ""},
                        {kQueryStockSummed, "F11_9_QV", 4, 4, 4, ""}};
  for (const StoredSortCase& c : cases) {
    auto* panel = dynamic_cast<CKorvixStockQueryPanel*>(OpenWithStoredSort(c));
    ASSERT_NE(panel, nullptr);
    ExpectSort(*panel, c);
    EXPECT_EQ(QueryStockText(panel->SortLabel()), c.text) << c.section << " " << c.stored;
    Open(0x10101);
  }
}

TEST_F(QueryPanelStock, TheSortKeysWrapAndBothItemsOfATwoWaySortToggleIt) {
  CKorvixStockQueryPanel* panel = OpenQuery(kQueryStockCombined);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->SortIdx(), 2);
  panel->OnPanelKey(14);
  EXPECT_EQ(panel->SortIdx(), 0);
  EXPECT_EQ(QueryStockText(panel->SortLabel()), "1. 委託書號");
  panel->OnPanelKey(15);
  EXPECT_EQ(panel->SortIdx(), 2);
  RightClick(20205);
  EXPECT_EQ(panel->SortIdx(), 1);
  EXPECT_EQ(panel->SortMethod(), 1);

  panel = OpenQuery(kQueryStockTrades);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->SortIdx(), 0);
  std::vector<PanelMenuItem> menu = RightClick(20204);  // the ticked item switches to the other
  EXPECT_EQ(panel->SortIdx(), 1);
  RightClick(20205);
  EXPECT_EQ(panel->SortIdx(), 0);
  std::vector<std::string> texts;
  for (const PanelMenuItem& item : menu) texts.push_back(item.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "股名+委託書號\t\t\t+/-"), texts.end());
  Open(0x10101);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("SORT", -99, "F11_8_QV"), 0);

  // The summed trades offer no sort at all.
  panel = OpenQuery(kQueryStockSummed);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->OnPanelKey(14), 0);
  for (const PanelMenuItem& item : RightClick()) EXPECT_EQ(item.text.find("委託書號"), std::string::npos) << item.text;
}

// Each stock query's menu in its order; the market item opens the futures sibling without taking F11.
TEST_F(QueryPanelStock, EachMenuListsItsItemsInOrderAndTheMarketItemLeavesF11) {
  const std::vector<std::string> head = {"反向計算\t\t\t=", "", "即時價\t\t\tDel", "漲跌價\t\t\tDel", ""};
  const std::vector<std::string> name = {"顯示股名\t\t\tShift+S", "", "切換市場別\t\t\t/", "集保餘額\t\t\tSPACE", ""};
  const std::vector<std::string> tail = {"警示帳號", "匯出至檔案", "委成回顏色設定", "", "上一頁", "下一頁", "第一頁",
                                         "最後一頁", "", "回上一畫面\t\tEsc"};
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  const MenuCase cases[] = {
      {kQueryStockCombined,
       join({head, {"1. 委託書號\t\t\t+/-", "2. 股名+委託書號\t\t\t+/-", "3. 委託時間\t\t\t+/-", ""}, name, tail}),
       20209, kQueryFutureOrders},
      {kQueryStockOpen, join({head, {"委託書號\t\t\t+/-", "股名+委託書號\t\t\t+/-", ""}, name, {""}, tail}), 20208,
       kQueryFutureOrders},
      {kQueryStockTrades, join({head, {"委託書號\t\t\t+/-", "股名+委託書號\t\t\t+/-", ""}, name, tail}), 20208,
       kQueryFutureTrades},
      {kQueryStockSummed, join({head, name, tail}), 20208, kQueryFutureTrades}};
  for (const MenuCase& c : cases) {
    PanelCommandTable::Instance().SetCommandPanel(FunctionKeyGroupCommand(11), c.panel);
    ExpectMenuAndItsPage(c);
    const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
    ASSERT_NE(f11, nullptr);
    EXPECT_NE(f11->current, c.opens) << c.panel;
  }
}

TEST_F(QueryPanelStock, TheTotalsShowTheNetBySignTheAbsoluteDifferenceAndReverse) {
  // A day that buys more than it sells, then one that sells more: the net takes both signs.
  struct Day {
    double buyPrice, sellPrice;
  };
  std::vector<std::string> labels;
  CKorvixStockQueryPanel* panel = nullptr;
  for (const Day& day : {Day{580, 50.5}, Day{10, 900}}) {
    Open(0x10101);
    Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, day.buyPrice, "123456"),
                    StockLine("A0001", 'T', "2330", 'B', 1000, day.buyPrice, "123456"),
                    StockLine("A0002", 'O', "2303", 'S', 2000, day.sellPrice, "123456"),
                    StockLine("A0002", 'T', "2303", 'S', 2000, day.sellPrice, "123456")});
    SetStockAccount("123456");
    panel = OpenQuery(kQueryStockTrades);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitRows(panel));
    panel->SendMessage(WM_KORVIX_OTR_TOTAL_INFO, 0, 0);
    const auto totals = panel->Report().GetCalTotalData();
    const long long buy = static_cast<long long>(totals.BuyAmt), sell = static_cast<long long>(totals.SellAmt);
    const long long net = static_cast<long long>(totals.NetAmt);
    ASSERT_GT(buy, 0);
    ASSERT_GT(sell, 0);
    EXPECT_EQ(Cell(panel->BuyStrip(), 2), AmountText(buy));
    EXPECT_EQ(Cell(panel->SellStrip(), 2), AmountText(sell));
    EXPECT_EQ(Cell(panel->SellStrip(), 3), "B/S差額a:");
    EXPECT_EQ(Cell(panel->SellStrip(), 4), AmountText(buy > sell ? buy - sell : sell - buy));
    EXPECT_EQ(Cell(panel->SellStrip(), 5), net < 0 ? "淨收a+b+c:" : "淨付a-b-c:");
    EXPECT_EQ(Cell(panel->SellStrip(), 6), AmountText(net < 0 ? -net : net));
    const COLORREF netColour = AccountPanelTables::Palette(net < 0 ? 318 : 324);
    for (int column : {4, 5, 6}) EXPECT_EQ(panel->SellStrip().GetFieldTextColor(0, column), netColour) << column;
    labels.push_back(Cell(panel->SellStrip(), 5));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"淨收a+b+c:", "淨付a-b-c:"}));

  // A zero record: every amount from zeros, the payment label.
  panel->SendMessage(WM_KORVIX_OTR_TOTAL_INFO, 1, 0);
  EXPECT_EQ(Cell(panel->BuyStrip(), 2), AmountText(0));
  EXPECT_EQ(Cell(panel->SellStrip(), 4), AmountText(0));
  EXPECT_EQ(Cell(panel->SellStrip(), 5), "淨付a-b-c:");
  EXPECT_EQ(panel->SellStrip().GetFieldTextColor(0, 6), AccountPanelTables::Palette(324));

  // '=' flips 正/反 and draws the totals at once.
  const std::string before = Cell(panel->BuyStrip(), 0);
  panel->OnPanelKey(21);
  EXPECT_NE(Cell(panel->BuyStrip(), 0), before);
  EXPECT_EQ(Cell(panel->BuyStrip(), 0), panel->Report().GetCurrentCalTypePos() != 0 ? "反" : "正");
  EXPECT_EQ(Cell(panel->BuyStrip(), 2), AmountText(static_cast<long long>(panel->Report().GetCalTotalData().BuyAmt)));
  panel->OnPanelKey(21);
  EXPECT_EQ(Cell(panel->BuyStrip(), 0), before);
}

TEST_F(QueryPanelStock, SpaceOpensTheBalanceQueryWhoseSpaceLeadsBackWithTheAccount) {
  ReplyDay();
  SetStockAccount("123456");
  CKorvixStockQueryPanel* panel = OpenQuery(kQueryStockCombined);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WaitRows(panel));
  SetStockAccount("999999");  // the report's own account is handed on
  panel->OnPanelKey(2);
  Settle();
  ASSERT_EQ(ShownPanelId(), kQueryStockBalance);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastOTRPanelID(), kQueryStockCombined);
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurAcc()), "123456");
  Shown()->OnPanelKey(2);
  Settle();
  EXPECT_EQ(ShownPanelId(), kQueryStockCombined);

  // A recorded panel outside the stock queries (the futures query recorded itself) leads to 11_1_8.
  VeskConfig::CGlobalSetting::Instance().SetLastOTRPanelID(kQueryFutureOrders);
  ASSERT_TRUE(TypeCode("11120"));
  ASSERT_EQ(ShownPanelId(), kQueryStockBalance);
  Shown()->OnPanelKey(2);
  Settle();
  EXPECT_EQ(ShownPanelId(), kQueryStockTrades);
}

TEST_F(QueryPanelStock, SlashAndAltZLeadToTheFuturesSiblings) {
  ReplyDay();
  SetStockAccount("123456");
  struct Case {
    PanelId from;
    int key;  // a panel key, or 'Z' for Alt+Z
    PanelId to;
    bool f11;          // F11 retargeted
    int handedMarket;  // -1 none, 0 stock, 1 futures
  };
  const Case cases[] = {{kQueryStockCombined, 16, kQueryFutureOrders, true, -1},
                        {kQueryStockOpen, 16, kQueryFutureOrders, true, -1},
                        {kQueryStockTrades, 16, kQueryFutureTrades, true, -1},
                        {kQueryStockSummed, 16, kQueryFutureTrades, true, 0},
                        {kQueryStockCombined, 'Z', kQueryFutureOrders, false, 1},
                        {kQueryStockTrades, 'Z', kQueryFutureTrades, false, 1}};
  for (const Case& c : cases) {
    Open(0x10101);  // the account goes with the report that logs it out
    SetStockAccount("123456");
    KorvixOTR::GetOTRComm()->SetCurFutureAcc("");
    PanelCommandTable::Instance().SetCommandPanel(FunctionKeyGroupCommand(11), c.from);
    CKorvixStockQueryPanel* panel = OpenQuery(c.from);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
    SetStockAccount("999999");
    if (c.key == 'Z') EXPECT_TRUE(SysChar('z'));
    else EXPECT_EQ(panel->OnPanelKey(c.key), 1);
    Settle();
    EXPECT_EQ(ShownPanelId(), c.to) << c.from << " " << c.key;
    const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
    ASSERT_NE(f11, nullptr);
    EXPECT_EQ(f11->current == c.to, c.f11) << c.from << " " << c.key;
    if (c.handedMarket == 0) { EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurAcc()), "123456") << c.from; }
    if (c.handedMarket == 1) { EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "123456"); }
  }
  // Alt+Z is not a key of 11_1_11.
  OpenQuery(kQueryStockOpen);
  EXPECT_FALSE(SysChar('z'));
  EXPECT_EQ(ShownPanelId(), kQueryStockOpen);
}

TEST_F(QueryPanelStock, TheBalanceQueryShowsThePeersPositionsOfTheCurrentAccount) {
  const std::string reply = "SI0\r\nSE" + QueryStockCustomerLine() + "\r\nSB" +
                            OTRTest::StockBalanceLine("9A95   ", "123456", "2330", '0', 2000) + "\r\nSB" +
                            OTRTest::StockBalanceLine("9A95   ", "123456", "2303", '0', 1000) + "\r\n";
  ASSERT_EQ(reportPeer.Control("reply SI " + Hex(reply)), std::vector<std::string>{"ok"});
  SetStockAccount("123456");
  ASSERT_TRUE(TypeCode("11120"));
  auto* panel = dynamic_cast<CKorvix_11_1_14_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetRowCount() == 2; }))
      << ::testing::PrintToString(RequestCodes());
  EXPECT_NE(QueryStockText(panel->AccountLineText()).find("123456"), std::string::npos);
  ASSERT_FALSE(RequestAccounts("SI").empty());
  EXPECT_EQ(RequestAccounts("SI").back(), "123456");
  // Enter with rows and an empty box opens the price-volume chart.
  EXPECT_TRUE(Key(VK_RETURN));
  Settle();
  EXPECT_EQ(ShownPanelId(), 0x10107u);
}

TEST_F(QueryPanelStock, TheBalanceQuerysMenuAndAltZOpenTheirPages) {
  struct Case {
    UINT command;
    PanelId to;
  };
  // The chart, the technical analysis and the quick view (placeholders until their pages land).
  for (const Case& c : {Case{20208, 0x10107}, Case{20209, 66567}, Case{20210, 66057}}) {
    ASSERT_NE(OpenAndSettle(kQueryStockBalance), nullptr);
    RightClick(c.command);
    Settle();
    EXPECT_EQ(ShownPanelId(), c.to) << c.command;
  }
  // "相關新聞" with no current row opens nothing.
  ASSERT_NE(OpenAndSettle(kQueryStockBalance), nullptr);
  RightClick(20211);
  Settle();
  EXPECT_EQ(ShownPanelId(), kQueryStockBalance);
  // Alt+Z leads to the futures order query and hands the report's account on.
  const std::string reply = "SI0\r\nSE" + QueryStockCustomerLine() + "\r\nSB" +
                            OTRTest::StockBalanceLine("9A95   ", "123456", "2330", '0', 2000) + "\r\n";
  ASSERT_EQ(reportPeer.Control("reply SI " + Hex(reply)), std::vector<std::string>{"ok"});
  Open(0x10101);
  SetStockAccount("123456");
  auto* panel = dynamic_cast<CKorvix_11_1_14_Panel*>(OpenAndSettle(kQueryStockBalance));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().IsAccActive(); }));
  SetStockAccount("999999");
  EXPECT_TRUE(SysChar('z'));
  EXPECT_EQ(ShownPanelId(), kQueryFutureOrders);
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurAcc()), "123456");
}

TEST_F(QueryPanelStock, EnterWhileLoggedInOpensTheWarningAccountsOfThePanelsMarket) {
  struct Case {
    PanelId panel;
    char letter;
    int mode;
  };
  for (const Case& c : {Case{kQueryStockTrades, 'S', 0}, Case{kQueryStockCombined, 'S', 0},
                        Case{kQueryFutureOrders, 'F', 4}, Case{kQueryFutureTrades, 'F', 4}}) {
    ASSERT_NE(OpenAndSettle(c.panel), nullptr);
    const EnterWarning warning = EnterOpensWarning();
    EXPECT_TRUE(warning.taken);
    EXPECT_EQ(warning.letter, c.letter) << c.panel;
    EXPECT_EQ(warning.mode, c.mode) << c.panel;
  }
}

TEST_F(QueryPanelStock, ATypedPasswordShowsStarsAndReachesNoFile) {
  CKorvixStockQueryPanel* panel = OpenQuery(kQueryStockCombined);
  ASSERT_NE(panel, nullptr);
  Reply("SO", 1, {});  // the host asks for the password
  CString account("123456");
  panel->OnInputCommand(&account);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetEnterStatus() == 1; }));
  EXPECT_TRUE(panel->Kit().PasswordEcho());
  for (char c : std::string("STOCKPW7")) panel->OnInputChar(c);
  EXPECT_EQ(QueryStockText(panel->Kit().ShownInput()), "********");
  ReplyDay();
  panel->OnInputChar(13);
  ASSERT_TRUE(WaitRows(panel));
  EXPECT_FALSE(panel->Kit().PasswordEcho());
  Open(0x10101);
  frame->DestroyWindow();
  Platform::PumpUntilIdle();
  VeskConfig::CUserSetting::Instance().SaveOnExit();
  EXPECT_TRUE(FilesHolding("STOCKPW7").empty());
}

TEST_F(QueryPanelStock, TheBalanceQueryShowsATypedPasswordAsStars) {
  auto* panel = dynamic_cast<CKorvix_11_1_14_Panel*>(OpenAndSettle(kQueryStockBalance));
  ASSERT_NE(panel, nullptr);
  Reply("SI", 1, {});  // the host asks for the password
  CString account("123456");
  panel->OnInputCommand(&account);
  ASSERT_TRUE(SettleUntil([&] { return panel->Report().GetEnterStatus() == 1; }));
  EXPECT_TRUE(panel->Kit().PasswordEcho());
  for (char c : std::string("BALPW55")) panel->OnInputChar(c);
  EXPECT_EQ(QueryStockText(panel->Kit().ShownInput()), "*******");
}

// '/' in the balance query takes F11 to the futures open positions and opens them; Up and Down
// are the balance query's own keys.
TEST_F(QueryPanelStock, TheBalanceQuerysSlashTakesF11ToTheFuturesPositions) {
  constexpr PanelId kFuturesPositions = 328715;  // 11_4_5
  ASSERT_NE(OpenAndSettle(kQueryStockBalance), nullptr);
  EXPECT_EQ(Shown()->OnPanelKey(11), 1);
  EXPECT_EQ(Shown()->OnPanelKey(13), 1);
  EXPECT_EQ(Shown()->OnPanelKey(16), 1);
  Settle();
  EXPECT_EQ(ShownPanelId(), kFuturesPositions);
  const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
  ASSERT_NE(f11, nullptr);
  EXPECT_EQ(f11->current, kFuturesPositions);
}

TEST_F(QueryPanelStock, OnlyAnotherStockAccountIsTakenFromTheSwitch) {
  ReplyDay();
  SetStockAccount("123456");
  CKorvixStockQueryPanel* panel = OpenQuery(kQueryStockOpen);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SettleUntil([&] { return !RequestAccounts("SO").empty(); }));
  const size_t before = RequestAccounts("SO").size();
  ExpectStockSwitchesIgnored(*panel, "SO");
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  Settle();
  ASSERT_GT(RequestAccounts("SO").size(), before);
  EXPECT_EQ(RequestAccounts("SO").back(), "654321");
}

TEST_F(QueryPanelStock, TheBalanceQuerySwitchesOneDisplayModeFromEveryControl) {
  auto* panel = dynamic_cast<CKorvix_11_1_14_Panel*>(OpenAndSettle(kQueryStockBalance));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Report().GetDisplayMode(), 0);
  EXPECT_TRUE(panel->ModeButtonChosen());
  panel->OnPanelKey(7);
  EXPECT_EQ(panel->Report().GetDisplayMode(), 1);
  EXPECT_FALSE(panel->ModeButtonChosen());
  panel->SendMessage(WM_KORVIX_INFOBAR_BUTTON, CKorvix_11_1_14_Panel::kModeButton, 1);
  EXPECT_EQ(panel->Report().GetDisplayMode(), 0);
  EXPECT_TRUE(panel->ModeButtonChosen());
  std::vector<PanelMenuItem> menu = RightClick(20207);
  EXPECT_EQ(panel->Report().GetDisplayMode(), 1);
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[0].text, "完整顯示\t\tIns");
  EXPECT_NE(menu[0].state & MF_CHECKED, 0u);
  menu = RightClick(20206);
  EXPECT_EQ(panel->Report().GetDisplayMode(), 0);
  EXPECT_NE(menu[1].state & MF_CHECKED, 0u);
  // Either price item switches the price field; "即時價" is ticked while it is nonzero.
  const int price = panel->Report().GetPriceFieldType();
  menu = RightClick(20213);
  EXPECT_NE(panel->Report().GetPriceFieldType(), price);
  for (const PanelMenuItem& item : menu)
    if (item.text == "即時價\t\tDel") { EXPECT_EQ((item.state & MF_CHECKED) != 0, price != 0); }
  // With no rows Enter leaves the chart closed and goes to the base.
  Key(VK_RETURN);
  EXPECT_EQ(ShownPanelId(), kQueryStockBalance);
}

// The combined stock query page open over the report-host peer while the host answers badly:
// lines cut short, bytes that are no text, a frame with a wrong check byte, a frame that never
// ends, a live line of garbage. The page and the client come through each, and the next good
// answer shows its rows.
class AccountPagesBadReplies : public KorvixTest::AccountPanelFixture {
 protected:
  CKorvixStockQueryPanel* OpenCombined() {
    Open(0x10101);
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    KorvixOTR::GetOTRComm()->SetCurPwd("");
    return dynamic_cast<CKorvixStockQueryPanel*>(OpenAndSettle(kQueryStockCombined));
  }
  void ReplyGood() {
    Reply("SO", 0, {StockLine("A0001", 'O', "2330", 'B', 1000, 580, "123456"),
                    StockLine("A0001", 'T', "2330", 'B', 1000, 580, "123456")});
  }
};

TEST_F(AccountPagesBadReplies, ThePageAndTheClientComeThroughEachBadAnswerAndShowTheNextGoodOne) {
  struct Case {
    const char* what;
    std::vector<std::string> controls;  // peer control lines before the page asks
  };
  const std::string cut = "SO0\r\nSO" + StockLine("A0009", 'O', "2330", 'B', 1000, 580, "123456").substr(0, 20) + "\r\n";
  std::string binary = "SO0\r\nSO";
  for (int i = 4; i < 256; ++i) binary += static_cast<char>(i);
  binary += "\r\n";
  const std::string longLine = "SO0\r\nSO" + std::string(70000, '9') + "\r\n";
  const Case cases[] = {
      {"lines cut short", {"reply SO " + Hex(cut)}},
      {"bytes that are no text", {"reply SO " + Hex(binary)}},
      {"a line far longer than any record", {"reply SO " + Hex(longLine)}},
      {"a wrong check byte", {"garble"}},
      {"a frame that never ends", {"noend " + Hex("SO0\r\nSO12")}},
      {"a live line of garbage", {"push " + Hex("RS0\r\nRS\x7f\x80 garbage\r\n")}},
      {"an answer in one-byte pieces", {"split 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& control : c.controls) ASSERT_EQ(reportPeer.Control(control).at(0), "ok");
    CKorvixStockQueryPanel* panel = OpenCombined();
    ASSERT_NE(panel, nullptr);
    Settle(6);
    ASSERT_EQ(reportPeer.Control("split 0").at(0), "ok");
    // The client may have dropped the link over a broken frame; it is back and logged in again.
    ASSERT_TRUE(Platform::PumpUntil([] {
      return KorvixOTR::GetOTRDM()->IsSocketConnected() != 0 && KorvixOTR::GetOTRDM()->IsLogin() != 0;
    }, 60000));
    ReplyGood();
    panel = OpenCombined();
    ASSERT_NE(panel, nullptr);
    const bool rows = Platform::PumpUntil([&] {
      Settle(1);
      return panel->Report().GetRowCount() >= 2;
    }, 60000);
    EXPECT_TRUE(rows) << ::testing::PrintToString(RequestCodes());
  }
}

// The pages' own stored settings damaged: sort keys far outside their range, or no number at
// all. Each page with sorts opens on one it has (the summed trades have none and keep the value
// as stored), and the host's rows show.
TEST_F(QueryPanelStock, StoredSortKeysOutOfRangeOrNotNumbersOpenOnASortThePageHas) {
  ReplyDay();
  const char* const sections[] = {"F11_8_QV", "F11_9_QV", "F11_10_QV", "F11_11_QV"};
  const PanelId panels[] = {kQueryStockTrades, kQueryStockSummed, kQueryStockCombined, kQueryStockOpen};
  for (const char* stored : {"-1", "-2147483648", "2147483647", "99999", "x7", ""}) {
    SCOPED_TRACE(stored);
    VeskConfig::CUserSetting::Instance().ResetToStart();
    for (const char* section : sections) VeskConfig::CUserSetting::Instance().SetString(stored, "SORT", section);
    for (size_t i = 0; i < 4; ++i) {
      Open(0x10101);
      SetStockAccount("123456");
      CKorvixStockQueryPanel* panel = OpenQuery(panels[i]);
      ASSERT_NE(panel, nullptr) << sections[i];
      if (panels[i] != kQueryStockSummed) {
        EXPECT_GE(panel->SortIdx(), 0) << sections[i];
        EXPECT_LT(panel->SortIdx(), 3) << sections[i];
      }
      if (panels[i] == kQueryStockCombined) {
        EXPECT_TRUE(WaitRows(panel)) << sections[i];
      }
    }
  }
  Open(0x10101);
}

}  // namespace
