// Sub-brokerage holdings, order/trade list and order totals over record sequences.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CBBList.h"
#include "CBOList.h"

using KorvixOTRProtocol::TSBL_Data;
using KorvixOTRProtocol::TSubBrokerageBA;
using KorvixOTRProtocol::TSubBrokerageOT;

namespace {

TSubBrokerageBA Holding(const char* symbol, double qty) {
  return {.MarketName = "HK", .Symbol = symbol, .Qty = qty, .StockName = CString("name ") + symbol};
}

TSubBrokerageOT Rec(char kind, const char* orderNo, const char* symbol, char side, char type, int qty, double price,
                    char status = '1', const char* time = "09:00:00") {
  return {.MarketCode = '2', .RecKind = kind, .BrokerId = "9A95", .Account = "123456", .OrderStatus = status,
          .OrderNo = orderNo, .Symbol = symbol, .Price = price, .BSType = side, .OrderType = type, .Qty = qty,
          .Amount = qty * price, .Note = CString(kind, 1) + orderNo + time + CString(status, 1), .Time = time,
          .MarketName = "HK"};
}

std::string BalanceRows(const CBBList& list) {
  std::string out;
  for (int i = 0; i < list.Size(); ++i) {
    const TSBL_Data row = list.GetRecNo(i);
    out += std::string(row.Symbol.view()) + " " + std::to_string(static_cast<int>(row.CashQty)) + ";";
  }
  return out;
}

class AcctListSubBrokerage : public AcctListTest::AcctListFixture {};

TEST_F(AcctListSubBrokerage, HoldingsCorrectedByTrades) {
  struct Case {
    const char* name;
    std::vector<TSubBrokerageBA> holdings;
    std::vector<TSubBrokerageOT> trades;
    bool finish;  // Fill with the trades (or none), else push them with Add
    std::string rows;
  };
  TSubBrokerageOT firstFill = Rec('T', "A1", "C", 'B', '0', 100, 0);
  firstFill.Amount = 1000;
  TSubBrokerageOT us = Rec('T', "U1", "A", 'S', '0', 50, 10);
  us.MarketName = "  US ";
  const std::vector<Case> cases = {
      {"consecutive holdings merge", {Holding("A", 100), Holding("A", 50), Holding("B", 30)}, {}, false, "A 150;B 30;"},
      {"apart they stay two rows, sorted at the end",
       {Holding("A", 100), Holding("B", 30), Holding("A", 50)}, {}, true, "A 100;A 50;B 30;"},
      {"a zero holding makes no row", {Holding("A", 0), Holding("B", 5)}, {}, false, "B 5;"},
      {"a sold cash trade removes the holding", {Holding("A", 200), Holding("B", 1)},
       {Rec('T', "S1", "A", 'S', '0', 200, 10)}, true, "B 1;"},
      {"pushed, the emptied row stays", {Holding("A", 200)}, {Rec('T', "S1", "A", 'S', '0', 200, 10)}, false,
       "A 0;"},
      {"two trades of one order fold before they apply", {},
       {firstFill, Rec('T', "A1", "C", 'B', '0', 300, 12)}, true, "C 400;"},
      {"margin trade of a held stock changes nothing; of another stock no row stays", {Holding("A", 10)},
       {Rec('T', "M1", "A", 'B', '1', 5, 10), Rec('T', "M2", "Z", 'B', '1', 5, 10)}, true, "A 10;"},
      {"orders never change a row", {Holding("A", 10)}, {Rec('O', "O1", "A", 'B', '0', 5, 10)}, true, "A 10;"},
      {"US trades are left to the push", {Holding("A", 100)}, {us}, true, "A 100;"},
      {"a pushed US trade applies", {Holding("A", 100)}, {us}, false, "A 50;"},
  };
  for (const Case& c : cases) {
    CBBList list;
    list.Clear();
    std::vector<TSubBrokerageBA> holdings = c.holdings;
    list.Fill(holdings.data(), static_cast<int>(holdings.size()));
    std::vector<TSubBrokerageOT> trades = c.trades;
    if (c.finish) list.Fill(trades.data(), static_cast<int>(trades.size()));
    else
      for (const TSubBrokerageOT& t : trades) list.Add(t);
    EXPECT_EQ(BalanceRows(list), c.rows) << c.name;
    EXPECT_EQ(list.GetSNG_CRLT(), 0) << c.name;
    EXPECT_EQ(list.GetSNG_DBLT(), 0) << c.name;
  }
}

TEST_F(AcctListSubBrokerage, RowsMadeByTradesAndTheirOrder) {
  CBBList list;
  std::vector<TSubBrokerageOT> trades = {Rec('T', "A1", "C", 'B', '0', 100, 0), Rec('T', "A1", "C", 'B', '0', 300, 12),
                                         Rec('T', "B1", "0700", 'S', '0', 30, 300)};
  trades[0].Amount = 1000;
  list.Fill(trades.data(), 3);
  ASSERT_EQ(list.Size(), 2);
  const TSBL_Data sold = list.GetRecNo(0);  // "0700 " sorts ahead of "C    "
  EXPECT_EQ(sold.Symbol, "0700");
  EXPECT_EQ(sold.CashQty, -30);
  const TSBL_Data bought = list.GetRecNo(1);
  EXPECT_EQ(bought.CashQty, 400);
  EXPECT_DOUBLE_EQ(bought.Price, 11.5);
  EXPECT_EQ(bought.Kind, '0');
  EXPECT_EQ(bought.DealDate, "20241205");
  EXPECT_TRUE(bought.ChangedToday);
  EXPECT_EQ(bought.StockName, "");
  EXPECT_THROW(list.GetRecNo(2), std::out_of_range);
  EXPECT_THROW(list.GetRecNo(-1), std::out_of_range);

  TSBL_Data a, b;
  a.Symbol = "ABCDEF";
  b.Symbol = "ABCDEZ";
  EXPECT_FALSE(a < b);  // equal in their first five characters
  EXPECT_FALSE(b < a);
  b.Kind = '0';
  EXPECT_TRUE(a < b);  // ' ' before '0'
}

// One row per record sequence: the totals strip of the sub-brokerage order list.
TEST_F(AcctListSubBrokerage, OrderTotals) {
  struct Case {
    const char* name;
    std::vector<TSubBrokerageOT> records;
    double cash, buyCredit, sellCredit, bought, sold, fee, net;
  };
  TSubBrokerageOT reduce = Rec('O', "B1", "A", 'B', '0', 0, 10.5, '2', "09:01:00");
  reduce.Num80 = 400;
  const std::vector<Case> cases = {
      {"empty", {}, 0, 0, 0, 0, 0, 0, 0},
      {"cash order reduced", {Rec('O', "B1", "A", 'B', '0', 1000, 10.5), reduce}, 6300, 0, 0, 0, 0, 0, 0},
      {"two trades of one order", {Rec('T', "T1", "A", 'B', '0', 1000, 10), Rec('T', "T1", "A", 'B', '0', 1000, 11, '1', "09:02:00")},
       0, 0, 0, 21000, 0, 0, -21000},
      {"sold short trade pays borrowing fee", {Rec('T', "S1", "A", 'S', '2', 1000, 20)}, 0, 0, 0, 0, 20000, 16, 20000},
      {"type 8 pays none", {Rec('T', "S1", "A", 'S', '8', 1000, 20)}, 0, 0, 0, 0, 20000, 0, 20000},
      {"types 5 and 6 count nowhere", {Rec('T', "S1", "A", 'S', '5', 1000, 20), Rec('T', "S2", "A", 'B', '6', 10, 2)},
       0, 0, 0, 0, 0, 0, 0},
      {"credit orders", {Rec('O', "C1", "A", 'B', '3', 10, 5), Rec('O', "C2", "A", 'S', '4', 10, 7),
                          Rec('O', "C3", "A", 'S', '1', 10, 9)}, 0, 50, 70, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CBOList list;
    std::vector<TSubBrokerageOT> records = c.records;
    list.Fill(records.data(), static_cast<int>(records.size()), -1);
    const auto t = list.GetCalTotalData();
    EXPECT_DOUBLE_EQ(t.CashOrderAmt, c.cash) << c.name;
    EXPECT_DOUBLE_EQ(t.BuyCreditOrderAmt, c.buyCredit) << c.name;
    EXPECT_DOUBLE_EQ(t.SellCreditOrderAmt, c.sellCredit) << c.name;
    EXPECT_DOUBLE_EQ(t.BoughtAmt, c.bought) << c.name;
    EXPECT_DOUBLE_EQ(t.SoldAmt, c.sold) << c.name;
    EXPECT_DOUBLE_EQ(t.BorrowFee, c.fee) << c.name;
    EXPECT_DOUBLE_EQ(t.NetAmt, c.net) << c.name;
    EXPECT_EQ(t.Value6 + t.Value7, 0) << c.name;
  }
}

std::string OrderRowsShown(const CBOList& list) {
  std::string out;
  for (int i = 0; i < list.Size(); ++i) {
    const TSubBrokerageOT r = list.GetRecNo(i);
    out += std::string(1, r.RecKind);
    if (r.RecKind != ' ') {
      out += std::string(r.OrderNo.view()) + "/" + std::string(r.Symbol.view()) + ":" + std::to_string(r.Qty);
      char price[32];
      snprintf(price, sizeof price, "@%g", r.Price);
      out += price;
      out += " d" + std::to_string(r.DoneQty) + " r" + std::to_string(r.RunningQty);
    }
    out += ";";
  }
  return out;
}

TEST_F(AcctListSubBrokerage, OrderListViews) {
  TSubBrokerageOT cancel = Rec('O', "A1", "X", 'B', '0', 0, 10, '3', "09:05:00");
  cancel.Num80 = 400;
  TSubBrokerageOT lone = Rec('O', "Q1", "Y", 'B', '0', 0, 8, '3', "09:06:00");
  lone.Num80 = 500;
  struct Case {
    const char* name;
    std::vector<TSubBrokerageOT> records;
    int group, type, sort;
    bool space;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"traded quantity: trades and cancellation, bounded by the order",
       {Rec('O', "A1", "X", 'B', '0', 1000, 10), Rec('T', "A1", "X", 'B', '0', 600, 10, '1', "09:01:00"), cancel},
       2, 1, 0, false, "OA1/X:1000@10 d1000 r0;OA1/X:400@10 d1000 r0;TA1/X:600@10 d1000 r600;"},
      {"traded quantity never above the order",
       {Rec('O', "A1", "X", 'B', '0', 1000, 10), Rec('T', "A1", "X", 'B', '0', 1500, 10, '1', "09:01:00")}, 0, 1, 0,
       false, "OA1/X:1000@10 d1000 r0;"},
      {"a cancelled untraded order shows only its cancellation",
       {Rec('O', "Q1", "Y", 'B', '0', 500, 8), lone}, 0, 1, 0, false, "OQ1/Y:500@8 d500 r0;"},
      {"fills merged per price",
       {Rec('T', "A1", "X", 'B', '0', 100, 10.5), Rec('T', "A1", "X", 'B', '0', 200, 10.5, '1', "09:01:00"),
        Rec('T', "A1", "X", 'B', '0', 300, 10.6, '1', "09:02:00")},
       1, 0, 0, false, "TA1/X:300@10.5 d0 r300;TA1/X:300@10.6 d0 r600;"},
      {"summed per stock with a subtotal row",
       {Rec('T', "A1", "X", 'B', '0', 100, 10), Rec('T', "A2", "X", 'B', '0', 300, 12, '1', "09:01:00"),
        Rec('T', "B1", "Y", 'S', '0', 50, 3)},
       1, 2, 0, false, "TA1/X:100@10 d0 r100;TA2/X:300@12 d0 r400;ZA1/X:400@11.5 d0 r400;TB1/Y:50@3 d0 r50;"},
      {"summed view drops an untraded cancelled order", {Rec('O', "Q1", "Y", 'B', '0', 500, 8), lone}, 2, 2, 0,
       false, ""},
      {"blank rows between stocks",
       {Rec('T', "A1", "A", 'B', '0', 1, 1), Rec('T', "A2", "A", 'B', '0', 2, 1, '1', "09:01:00"),
        Rec('T', "B1", "B", 'B', '0', 3, 1, '1', "09:02:00")},
       1, 1, 0, true, "TA1/A:1@1 d0 r1;TA2/A:2@1 d0 r3; ;TB1/B:3@1 d0 r3;"},
      {"sort by time: an order ahead of its trade at the same time, then by order number",
       {Rec('T', "B2", "A", 'B', '0', 1, 1, '1', "09:00:00"), Rec('O', "B2", "A", 'B', '0', 5, 1, '1', "09:00:00"),
        Rec('T', "A9", "A", 'B', '0', 2, 1, '1', "09:00:00"), Rec('O', "C1", "A", 'B', '0', 9, 1, '1', "08:59:00")},
       2, 1, 3, false, "OC1/A:9@1 d0 r0;TA9/A:2@1 d0 r2;OB2/A:5@1 d1 r0;TB2/A:1@1 d1 r3;"},
      {"an unknown sort position sorts by order number",
       {Rec('T', "B1", "A", 'B', '0', 1, 1), Rec('T', "A1", "Z", 'B', '0', 1, 1, '1', "09:01:00")}, 1, 1, 9, false,
       "TA1/Z:1@1 d0 r1;TB1/A:1@1 d0 r1;"},
  };
  for (const Case& c : cases) {
    CBOList list;
    list.SetALL(c.group, c.type, c.sort);
    if (c.space) list.setInsertSpaceMode(true);
    std::vector<TSubBrokerageOT> records = c.records;
    list.Fill(records.data(), static_cast<int>(records.size()), -1);
    EXPECT_EQ(OrderRowsShown(list), c.shown) << c.name;
  }
}

TEST_F(AcctListSubBrokerage, OrderListIntakeAndMenus) {
  CBOList list;
  EXPECT_EQ(list.GetCurSubMenuPos(), 2);
  EXPECT_EQ(list.GetCurMainMenuPos(), 0);
  list.SetALL(2, 1, 0);
  TSubBrokerageOT e = Rec('T', "E1", "A", 'B', '0', 1, 1);
  e.MarketCode = 'E';
  std::vector<TSubBrokerageOT> batch = {e};
  list.Fill(batch.data(), 1, 2);
  EXPECT_EQ(list.SrcSize(), 1);
  EXPECT_EQ(batch[0].MarketCode, '2');  // changed in the caller's array
  list.Clear();
  EXPECT_EQ(list.Add(e, 2), 0);
  EXPECT_EQ(list.SrcSize(), 0);
  EXPECT_EQ(list.Add(e, -1), 1);
  EXPECT_EQ(list.GetRecNo(0).MarketCode, '2');
  TSubBrokerageOT twin = e;
  twin.Price = 99;
  EXPECT_EQ(list.Add(twin, -1), 1);
  EXPECT_EQ(list.SrcSize(), 1);  // the first copy stays
  EXPECT_EQ(list.GetRecNo(0).Price, 1);
  EXPECT_THROW(list.GetRecNo(1), std::out_of_range);

  list.SetDataType(2);
  EXPECT_EQ(list.moveNextSortMenuPos(), 2);  // data type 2 pins the position
  EXPECT_EQ(list.movePriorSortMenuPos(), 2);
  list.SetDataType(1);
  list.SetSortMethod(3);
  EXPECT_EQ(list.moveNextSortMenuPos(), 0);
  EXPECT_EQ(list.movePriorSortMenuPos(), 3);
  list.SetDataGroup(5);
  EXPECT_EQ(list.Size(), 0);
  list.setInsertSpaceMode(true);
  EXPECT_EQ(list.GetCurMainMenuPos(), 0);
  EXPECT_TRUE(list.getInsertSpaceMode());
}

}  // namespace
