// The broker edition's futures and options query panels 11_1_12 and 11_1_13 in the program's frame
// with the report-host peer: their quick codes and the peer's rows, the sort settings, the sort
// keys and menus, the password typed after the report's enter-mode notice, and Space, '/' and
// Alt+Z walking to the siblings with the account handed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRCOMM.h"
#include "CUserSetting.h"
#include "KorvixAccountPanelFixture.h"
#include "PanelViewMessages.h"
#include "KorvixFutureQueryPanels.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"

namespace {

using KorvixTest::PanelMenuItem;

constexpr PanelId kFutureQueryOrders = 786699, kFutureQueryTrades = 852235, kFutureQueryStockCombined = 655627,
                  kFutureQueryStockTrades = 524555, kFutureQueryPositions = 328715;

class QueryPanelFuture : public KorvixTest::QvAccountPanelFixture {
 protected:
  CKorvixFutureQueryPanel* OpenQuery(PanelId id) { return dynamic_cast<CKorvixFutureQueryPanel*>(OpenAndSettle(id)); }
  static void SetFutureAccount(const char* account) {
    KorvixOTR::GetOTRComm()->SetCurFutureAcc(account);
    KorvixOTR::GetOTRComm()->SetCurFuturePwd("");
  }
  bool WaitActive(CKorvixFutureQueryPanel* panel) {
    return SettleUntil([&] { return panel->Report().IsAccActive(); });
  }
};

TEST_F(QueryPanelFuture, TheQuickCodesOpenBothQueriesWithThePeersRows) {
  Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500), FutureLine("F0001", 'T', 2, 17500)});
  SetFutureAccount("123456");
  struct Case {
    const char* code;
    PanelId panel;
  };
  for (const Case& c : {Case{"11118", kFutureQueryOrders}, Case{"11119", kFutureQueryTrades}}) {
    Open(0x10101);  // the account goes with the report that logs it out
    SetFutureAccount("123456");
    EXPECT_TRUE(PanelRegistry::Instance().HasOwnViewClass(c.panel));
    ASSERT_TRUE(TypeCode(c.code)) << c.code;
    ASSERT_EQ(ShownPanelId(), c.panel);
    auto* panel = dynamic_cast<CKorvixFutureQueryPanel*>(Shown());
    ASSERT_NE(panel, nullptr);
    // The order query lists the order and its trade, the trade query the trade.
    ASSERT_TRUE(SettleUntil([&] { return panel->Report().RowCount() == (c.panel == kFutureQueryOrders ? 2 : 1); }))
        << c.code << " " << ::testing::PrintToString(RequestCodes());
    for (int row = 0; row < panel->Report().RowCount(); ++row)
      EXPECT_EQ(std::string(panel->Report().GetRecNo(row).OrderNo), "F0001");
    EXPECT_NE(std::string(panel->AccountLineText()).find("123456"), std::string::npos) << c.code;
    ASSERT_FALSE(RequestAccounts("FS").empty());
    EXPECT_EQ(RequestAccounts("FS").back(), "123456");
  }
}

TEST_F(QueryPanelFuture, EachPanelReadsItsStoredSortItsOwnWay) {
  const StoredSortCase cases[] = {{kFutureQueryTrades, "F11_13_QV", -99, 0, 3, "回報時間\t\t\t+/-"},
                        {kFutureQueryTrades, "F11_13_QV", 1, 1, 2, "委託書號\t\t\t+/-"},
                        {kFutureQueryTrades, "F11_13_QV", 3, 0, 3, "回報時間\t\t\t+/-"},
                        {kFutureQueryOrders, "F11_12_QV", -2, 1, -2, "委託書號\t\t\t+/-"},
                        {kFutureQueryOrders, "F11_12_QV", 7, 2, 2, "股名+類別\t\t\t+/-"},
                        {kFutureQueryOrders, "F11_12_QV", 3, 0, 5, "委託時間\t\t\t+/-"}};
  for (const StoredSortCase& c : cases) {
    auto* panel = dynamic_cast<CKorvixFutureQueryPanel*>(OpenWithStoredSort(c));
    ASSERT_NE(panel, nullptr);
    ExpectSort(*panel, c);
    std::vector<std::string> ticked;
    for (const PanelMenuItem& item : RightClick())
      if (item.state & MF_CHECKED) ticked.push_back(item.text);
    EXPECT_NE(std::find(ticked.begin(), ticked.end(), c.text), ticked.end()) << ::testing::PrintToString(ticked);
    Open(0x10101);
  }
}

// Each futures query's menu in its order; its market item opens the stock sibling.
TEST_F(QueryPanelFuture, EachMenuListsItsItemsInOrderAndTheMarketItemOpensTheStockSibling) {
  const std::vector<std::string> tail = {"", "切換市場別\t\t\t/", "", "警示帳號", "匯出至檔案", "委成回顏色設定", "",
                                         "上一頁", "下一頁", "第一頁", "最後一頁", "", "回上一畫面\t\tEsc"};
  const auto menu = [&](std::vector<std::string> sorts) {
    std::vector<std::string> texts = {"即時價\t\t\tDel", "漲跌價\t\t\tDel", ""};
    texts.insert(texts.end(), sorts.begin(), sorts.end());
    texts.insert(texts.end(), tail.begin(), tail.end());
    return texts;
  };
  ExpectMenuAndItsPage({kFutureQueryOrders, menu({"委託時間\t\t\t+/-", "委託書號\t\t\t+/-", "股名+類別\t\t\t+/-"}),
                        20208, 655627});
  ExpectMenuAndItsPage({kFutureQueryTrades, menu({"回報時間\t\t\t+/-", "委託書號\t\t\t+/-"}), 20207, 524555});
}

TEST_F(QueryPanelFuture, TheTradeQuerysSortItemsBothToggleAndTheOrderQueryWrapsThree) {
  CKorvixFutureQueryPanel* panel = OpenQuery(kFutureQueryTrades);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->SortIdx(), 0);
  RightClick(20204);  // the ticked one
  EXPECT_EQ(panel->SortIdx(), 1);
  RightClick(20205);
  EXPECT_EQ(panel->SortIdx(), 0);
  EXPECT_EQ(panel->SortMethod(), 3);
  panel->OnPanelKey(15);
  EXPECT_EQ(panel->SortMethod(), 2);

  panel = OpenQuery(kFutureQueryOrders);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->SortIdx(), 0);
  panel->OnPanelKey(15);
  EXPECT_EQ(panel->SortIdx(), 2);
  panel->OnPanelKey(14);
  panel->OnPanelKey(14);
  EXPECT_EQ(panel->SortIdx(), 1);
  EXPECT_EQ(panel->SortMethod(), -2);
  RightClick(20206);
  EXPECT_EQ(panel->SortIdx(), 2);
  Open(0x10101);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("SORT", -99, "F11_12_QV"), 2);
}

TEST_F(QueryPanelFuture, AfterTheEnterModeNoticeTheBoxShowsStarsAndThePasswordGoesToTheReportOnly) {
  for (PanelId id : {kFutureQueryOrders, kFutureQueryTrades}) {
    CKorvixFutureQueryPanel* panel = OpenQuery(id);
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(EnterWithPassword(panel, panel->Report(), panel->Kit(), {"FS", "OO"}, "SECRET9")) << id;
    panel->Report().SetAccUnActive();
    Settle();
  }
  Open(0x10101);
  frame->DestroyWindow();
  Platform::PumpUntilIdle();
  VeskConfig::CUserSetting::Instance().SaveOnExit();
  EXPECT_TRUE(FilesHolding("SECRET9").empty());
}

TEST_F(QueryPanelFuture, SpaceSlashAndAltZWalkToTheSiblingsWithTheAccount) {
  Reply("FS", 0, {FutureLine("F0001", 'O', 2, 17500)});
  struct Case {
    PanelId from;
    int key;  // a panel key, or 'Z' for Alt+Z
    bool keepAccount;
    PanelId to;
    bool f11;
    int handedMarket;  // -1 none, 0 stock, 1 futures
  };
  const Case cases[] = {{kFutureQueryOrders, 2, false, kFutureQueryPositions, false, 1},
                        {kFutureQueryTrades, 2, true, kFutureQueryPositions, false, -1},
                        {kFutureQueryOrders, 16, false, kFutureQueryStockCombined, false, -1},
                        {kFutureQueryTrades, 16, false, kFutureQueryStockTrades, true, -1},
                        {kFutureQueryOrders, 'Z', false, kFutureQueryStockCombined, false, 0},
                        {kFutureQueryOrders, 'Z', true, kFutureQueryStockCombined, false, -1},
                        {kFutureQueryTrades, 'Z', false, kFutureQueryStockTrades, false, 0}};
  for (const Case& c : cases) {
    VeskConfig::CGlobalSetting::Instance().SetOTRKeepAccount(c.keepAccount ? TRUE : FALSE);
    SetFutureAccount("123456");
    KorvixOTR::GetOTRComm()->SetCurAcc("");
    PanelCommandTable::Instance().SetCommandPanel(FunctionKeyGroupCommand(11), c.from);
    CKorvixFutureQueryPanel* panel = OpenQuery(c.from);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitActive(panel));
    SetFutureAccount("777777");
    if (c.key == 'Z') EXPECT_TRUE(SysChar('Z'));
    else EXPECT_EQ(panel->OnPanelKey(c.key), 1);
    Settle();
    EXPECT_EQ(ShownPanelId(), c.to) << c.from << " " << c.key;
    if (c.key == 2) { EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastOTRPanelID(), c.from); }
    const PanelRotation* f11 = PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(11));
    ASSERT_NE(f11, nullptr);
    EXPECT_EQ(f11->current == c.to, c.f11) << c.from << " " << c.key;
    EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurAcc()), c.handedMarket == 0 ? "123456" : "") << c.from;
    if (c.handedMarket == 1) { EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "123456"); }
    Open(0x10101);
  }
}

TEST_F(QueryPanelFuture, OnlyAnotherFuturesAccountIsTakenFromTheSwitch) {
  SetFutureAccount("123456");
  CKorvixFutureQueryPanel* panel = OpenQuery(kFutureQueryTrades);
  ASSERT_NE(panel, nullptr);
  const size_t before = RequestAccounts("FS").size();
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 0, reinterpret_cast<LPARAM>("654321"));
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("123456"));
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>(""));
  Settle();
  EXPECT_EQ(RequestAccounts("FS").size(), before);
  panel->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, 1, reinterpret_cast<LPARAM>("654321"));
  Settle();
  EXPECT_EQ(std::string(KorvixOTR::GetOTRComm()->GetCurFutureAcc()), "654321");
  ASSERT_GT(RequestAccounts("FS").size(), before);
  EXPECT_EQ(RequestAccounts("FS").back(), "654321");
}

}  // namespace
