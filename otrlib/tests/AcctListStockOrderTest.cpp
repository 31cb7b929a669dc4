// Stock order/trade list: duplicates, settled quantities, cancelled orders, groups and currency
// filters, merging by price, summing with subtotals, order/trade pairs, time orders, spacing,
// pages and the totals a copy keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CSOList.h"
#include "DataHandlerDouble.h"
#include "KorvixOTRFee.h"
#include "OTRTestSupport.h"

using KorvixOTRProtocol::TStockCmbOT;
using KorvixOTRProtocol::TStockOT;

namespace {

TStockOT SORow(char kind, const char* orderNo, char action, const char* symbol, char side, int lots, double price,
               const char* time, char lotType = '0', char cond = '0', char orderType = '0') {
  TStockOT r = AcctListTest::StockRow(kind, orderNo, action, symbol, side, lots, price, time, lotType);
  r.OrderType = orderType;
  r.OrderCond = cond;
  return r;
}

std::string SOHalf(const TStockOT& r) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%c%s%c%c %d@%g d%d c%d", r.RecKind, r.OrderNo.GetString(), r.OrderStatus, r.BSType,
                r.Work4 == 7 ? r.Num39 : r.Qty, r.Price, r.Work2, r.Work1);
  return buf;
}

std::string SOShown(const CSOList& list) {
  std::string out;
  for (int i = 0; i < list.size(); ++i) out += SOHalf(list.getRecNo(i)) + ";";
  return out;
}

std::string SOPairs(const CSOList& list) {
  std::string out;
  for (int i = 0; i < list.size(); ++i) {
    const TStockCmbOT c = list.getCmbRecNo(i);
    out += SOHalf(c.OrderPart) + "|" + SOHalf(c.TradePart) + ";";
  }
  return out;
}

class AcctListStockOrders : public AcctListTest::AcctListMarketFixture {
 protected:
  AcctListStockOrders() : AcctListMarketFixture(true) {}
  void SetUp() override {
    AcctListMarketFixture::SetUp();
    ASSERT_EQ(KorvixOTRProtocol::LoadStockFeeRate(), 0);  // no file: the table's defaults
    for (const char* symbol : {"1101", "2330"}) AddTraded(eMarketTSE, symbol, "");
    AddTraded(eMarketREG, "7777", "USD");
    AddTraded(eMarketTSE, "8888", "USD");
  }
  void Load(CSOList& list, std::vector<TStockOT> rows) { list.fill(rows.data(), static_cast<int>(rows.size())); }
};

TEST_F(AcctListStockOrders, ShownRowsPerRecordSequence) {
  struct Case {
    const char* name;
    std::vector<TStockOT> rows;
    int group, dataType, sortMethod, currency;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"settled: a trade and a reduction",
       {SORow('O', "A0001", '1', "2330", 'B', 5, 50, "090000"), SORow('T', "A0001", '1', "2330", 'B', 2, 50, "090100"),
        SORow('O', "A0001", '2', "2330", 'B', 1, 50, "090200")},
       0, 1, 0, 1, "OA00011B 5@50 d3 c0;OA00012B 1@50 d0 c0;"},
      {"settled: capped at the order",
       {SORow('O', "A0001", '1', "2330", 'B', 5, 50, "090000"), SORow('T', "A0001", '1', "2330", 'B', 2, 50, "090100"),
        SORow('O', "A0001", '2', "2330", 'B', 1, 50, "090200"), SORow('T', "A0001", '1', "2330", 'B', 4, 50, "090300")},
       0, 1, 0, 1, "OA00011B 5@50 d5 c0;OA00012B 1@50 d0 c0;"},
      {"settled on the emerging board in shares, currency taken as Taiwan dollars",
       {SORow('O', "A0002", '1', "7777", 'B', 3, 10, "090000"), SORow('T', "A0002", '1', "7777", 'B', 1, 10, "090100")},
       1, 1, 0, 1, "TA00021B 1000@10 d0 c1000;"},
      {"a duplicate record is kept once; running traded lots",
       {SORow('T', "A0003", '1', "2330", 'B', 2, 50, "090100"), SORow('T', "A0003", '1', "2330", 'B', 2, 50, "090100"),
        SORow('T', "A0003", '1', "2330", 'B', 3, 51, "090200")},
       1, 1, 0, 1, "TA00031B 2@50 d0 c2;TA00031B 3@51 d0 c5;"},
      {"an untouched cancelled order shows its cancellation only",
       {SORow('O', "A0004", '1', "2330", 'S', 2, 60, "090000"), SORow('O', "A0004", '3', "2330", 'S', 2, 60, "090500")},
       0, 1, 0, 1, "OA00043S 2@60 d0 c0;"},
      {"odd lots off the emerging board",
       {SORow('O', "A0005", '1', "2330", 'B', 300, 50, "090000", '2'), SORow('O', "A0006", '1', "2330", 'B', 1, 50, "090000")},
       3, 1, 0, 1, "OA00051B 0@50 d0 c0;"},
      {"currency: US dollars only",
       {SORow('O', "A0007", '1', "8888", 'B', 1, 5, "090000"), SORow('O', "A0008", '1', "2330", 'B', 1, 5, "090000")},
       0, 1, 0, 3, "OA00071B 1@5 d0 c0;"},
      {"by price: trades of one order merge at one price",
       {SORow('T', "A0009", '1', "2330", 'B', 1, 50.5, "090100"), SORow('T', "A0009", '1', "2330", 'B', 2, 50.5, "090200"),
        SORow('T', "A0009", '1', "2330", 'B', 1, 51, "090300"), SORow('T', "A0010", '1', "2330", 'B', 1, 50.5, "090300")},
       1, 0, 0, 1, "TA00091B 3@50.5 d0 c3;TA00091B 1@51 d0 c4;TA00101B 1@50.5 d0 c5;"},
      {"summed at one price, IOC apart, with a subtotal",
       {SORow('O', "B0001", '1', "2330", 'B', 1, 50, "090000"), SORow('O', "B0002", '1', "2330", 'B', 2, 50, "090100"),
        SORow('O', "B0003", '1', "2330", 'B', 1, 51, "090200"), SORow('O', "B0004", '1', "2330", 'B', 1, 50, "090300", '0', '3')},
       0, 2, 2, 1, "OB00011B 3@50 d0 c0;OB00041B 1@50 d1 c0;OB00031B 1@51 d0 c0;PB00011B 5@50.2 d1 c5;"},
      {"summed: a price change moves the amount",
       {SORow('O', "B0005", '1', "2330", 'B', 1, 50, "090000"), SORow('O', "B0005", '6', "2330", 'B', 1, 52, "090100")},
       0, 2, 5, 1, "OB00051B 1@52 d0 c0;"},
      {"summed: an untouched cancelled order disappears, a reduced one stays",
       {SORow('O', "B0006", '1', "2330", 'B', 10, 50, "090000"), SORow('O', "B0006", '3', "2330", 'B', 10, 50, "090100"),
        SORow('O', "B0007", '1', "2330", 'S', 5, 50, "090000"), SORow('T', "B0007", '1', "2330", 'S', 2, 50, "090100"),
        SORow('O', "B0007", '3', "2330", 'S', 3, 50, "090200")},
       0, 2, 5, 1, "OB00071S 2@50 d2 c0;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSOList list;
    list.SetALL(c.group, c.dataType, c.sortMethod, c.currency);
    list.SetScrType(1);
    list.SetZeroScrType(1);
    Load(list, c.rows);
    EXPECT_EQ(SOShown(list), c.shown);
  }
}

TEST_F(AcctListStockOrders, OrderTradePairs) {
  struct Case {
    const char* name;
    std::vector<TStockOT> rows;
    int dataType, sortMethod;
    std::string pairs;
  };
  const std::vector<Case> cases = {
      {"an order and three trades",
       {SORow('O', "C0001", '1', "2330", 'B', 3, 50, "090000"), SORow('T', "C0001", '1', "2330", 'B', 1, 50, "090100"),
        SORow('T', "C0001", '1', "2330", 'B', 1, 50, "090200"), SORow('T', "C0001", '1', "2330", 'B', 1, 50, "090300")},
       1, 0,
       "OC00011B 3@50 d3 c0|TC00011B 1@50 d0 c1;    0@0 d0 c0|TC00011B 1@50 d0 c2;    0@0 d0 c0|TC00011B 1@50 d0 c3;"},
      {"a trade without its order gets a made-up order half",
       {SORow('T', "C0002", '1', "2330", 'S', 1, 50, "090100")}, 1, 0, "OC0002 S 0@0 d0 c0|TC00021S 1@50 d0 c1;"},
      {"by order time: a price change starts its own pair and takes the later trades",
       {SORow('O', "C0003", '1', "2330", 'B', 2, 50, "090000"), SORow('O', "C0003", '6', "2330", 'B', 2, 51, "090100"),
        SORow('T', "C0003", '1', "2330", 'B', 2, 51, "090200")},
       1, 3, "OC00031B 2@50 d2 c0|    0@0 d0 c0;OC00036B 2@51 d0 c0|TC00031B 2@51 d0 c2;"},
      {"summed pairs: orders left, trades right, subtotals on both sides",
       {SORow('O', "C0004", '1', "2330", 'B', 2, 50, "090000"), SORow('O', "C0005", '1', "2330", 'B', 1, 51, "090100"),
        SORow('T', "C0004", '1', "2330", 'B', 2, 50, "090200")},
       2, 2,
       "OC00041B 2@50 d2 c0|TC00041B 2@50 d0 c2;OC00051B 1@51 d0 c0|    0@0 d0 c0;"
       "PC00041B 3@50.3333 d2 c0|ZC00041B 2@50 d0 c2;"},
      {"summed pairs: a trade no order row holds gets a row of its own",
       {SORow('O', "C0006", '1', "1101", 'B', 1, 20, "090000"), SORow('T', "C0007", '1', "2330", 'S', 1, 50, "090200")},
       2, 0, "OC00061B 1@20 d0 c0|    0@0 d0 c0;    0@0 d0 c0|TC00071S 1@50 d0 c1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSOList list;
    list.SetALL(2, c.dataType, c.sortMethod, 1);
    Load(list, c.rows);
    EXPECT_EQ(SOPairs(list), c.pairs);
  }
}

TEST_F(AcctListStockOrders, TimeOrdersAreStrictAndTotal) {
  // A trade stamped before its own order row: the order still comes first, whatever the input.
  std::vector<TStockOT> rows = {SORow('T', "D0001", '1', "2330", 'B', 1, 50, "085900"),
                                SORow('O', "D0001", '1', "2330", 'B', 1, 50, "090000"),
                                SORow('O', "D0002", '1', "1101", 'B', 1, 20, "085930"),
                                SORow('T', "D0002", '1', "1101", 'B', 1, 20, "090100"),
                                SORow('O', "D0003", '1', "2330", 'S', 1, 50, "090000")};
  for (int selector : {3, 4}) {
    std::vector<std::string> results;
    std::vector<TStockOT> perm = rows;
    std::sort(perm.begin(), perm.end());
    do {
      std::vector<TStockOT> sorted = perm;
      CSOList::SortRows(sorted, selector);
      std::string out;
      for (const TStockOT& r : sorted) out += std::string(1, r.RecKind) + std::string(r.OrderNo.view()) + " ";
      results.push_back(out);
    } while (std::next_permutation(perm.begin(), perm.end()));
    for (const std::string& r : results) EXPECT_EQ(r, results.front()) << selector;
    EXPECT_EQ(results.front(), selector == 3 ? "OD0002 OD0001 OD0003 TD0001 TD0002 "
                                             : "OD0002 TD0002 OD0001 OD0003 TD0001 ");
  }
  // At one second an order row comes ahead of another order's trade, whatever the numbers.
  for (int selector : {3, 4}) {
    std::vector<TStockOT> tie = {SORow('T', "H0001", '1', "2330", 'B', 1, 50, "090000"),
                                 SORow('O', "H0002", '1', "2330", 'B', 1, 50, "090000"),
                                 SORow('O', "H0001", '1', "2330", 'B', 1, 50, "085000")};
    CSOList::SortRows(tie, selector);
    std::string out;
    for (const TStockOT& r : tie) out += std::string(1, r.RecKind) + std::string(r.OrderNo.view()) + " ";
    EXPECT_EQ(out, "OH0001 OH0002 TH0001 ") << selector;
  }
}

TEST_F(AcctListStockOrders, ViewsSpacesPagesAndTotals) {
  std::vector<TStockOT> rows = {SORow('O', "E0001", '1', "2330", 'B', 1, 50, "090000"),
                                SORow('O', "E0002", '1', "2330", 'S', 1, 50, "090100"),
                                SORow('O', "E0003", '1', "1101", 'B', 1, 20, "090200"),
                                SORow('T', "E0001", '1', "2330", 'B', 1, 50, "090300")};
  CSOList list;
  list.SetALL(0, 1, 1, 1);
  Load(list, rows);
  EXPECT_EQ(list.size(), 3);
  list.setInsertSpaceMode(1);
  EXPECT_EQ(SOShown(list), "OE00031B 1@20 d0 c0;    0@0 d0 c0;OE00011B 1@50 d1 c0;    0@0 d0 c0;OE00021S 1@50 d0 c0;");
  list.setInsertSpaceMode(0);
  EXPECT_THROW(list.getRecNo(3), std::out_of_range);

  EXPECT_EQ(list.SetDataGroup(2), 2);
  EXPECT_EQ(list.size(), 3);  // split: three pairs
  list.SetScrType(1);
  EXPECT_EQ(list.size(), 4);  // full screen: every record
  list.SetScrType(0);

  std::vector<TStockOT> many;
  for (int i = 0; i < 21; ++i) {
    char no[8];
    std::snprintf(no, sizeof no, "F%04d", i);
    many.push_back(SORow('T', no, '1', "2330", 'B', 1, 50, "090000"));
  }
  CSOList pages;
  pages.SetALL(1, 1, 0, 1);
  pages.setOnePageCount(10);
  Load(pages, many);
  EXPECT_EQ(pages.getPagesTotalCount(), 2);
  pages.SetScrType(1);
  EXPECT_EQ(pages.getPagesTotalCount(), 3);

  // The totals follow the whole source; a copy keeps totals of its own.
  EXPECT_DOUBLE_EQ(list.GetCalTotalData().BuyAmt, 50000);
  CSOList copy = list;
  list.clear();
  EXPECT_DOUBLE_EQ(list.GetCalTotalData().BuyAmt, 0);
  EXPECT_DOUBLE_EQ(copy.GetCalTotalData().BuyAmt, 50000);
  EXPECT_EQ(copy.movePriorCalTypePos(), 0);
  EXPECT_EQ(list.getCurrentCalTypePos(), 1);
  // Records pushed without a rebuild wait for addCal.
  list.add(SORow('T', "E0009", '1', "2330", 'S', 2, 40, "091000"), 0);
  EXPECT_EQ(list.srcSize(), 1);
  EXPECT_DOUBLE_EQ(list.GetCalTotalData().SellAmt, 0);
  list.addCal();
  EXPECT_DOUBLE_EQ(list.GetCalTotalData().SellAmt, 80000);
}

TEST_F(AcctListStockOrders, CancellationChannelAndPriceChangeMarks) {
  // An untouched cancelled order keeps the channel of the new-order row it replaces; a price
  // change marks every row of its order and remembers the price before it.
  TStockOT placed = SORow('O', "G0001", '1', "2330", 'B', 2, 60, "090000");
  placed.Flag121 = '7';
  TStockOT cancelled = SORow('O', "G0001", '3', "2330", 'B', 2, 60, "090500");
  cancelled.Flag121 = '0';
  const std::vector<TStockOT> rows = {placed, cancelled, SORow('O', "G0002", '1', "1101", 'S', 1, 20, "090000"),
                                      SORow('O', "G0002", '6', "1101", 'S', 1, 21, "090100")};
  for (bool pushed : {false, true}) {
    SCOPED_TRACE(pushed ? "pushed" : "filled");
    CSOList list;
    list.SetALL(0, 1, 0, 1);
    if (pushed) {
      for (const TStockOT& r : rows) list.add(r, 0);
      list.addCal();
    } else {
      Load(list, rows);
    }
    std::string out;
    for (int i = 0; i < list.size(); ++i) {
      const TStockOT r = list.getRecNo(i);
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s%c ch%c prev%g m%d;", r.OrderNo.GetString(), r.OrderStatus, r.Flag121,
                    r.WorkValue, r.Work7);
      out += buf;
    }
    // A pushed record remembers the earlier price on every later order row of its order.
    EXPECT_EQ(out, pushed ? "G00013 ch7 prev60 m0;G00021 ch  prev0 m1;G00026 ch  prev20 m1;"
                          : "G00013 ch7 prev0 m0;G00021 ch  prev0 m1;G00026 ch  prev20 m1;");
  }
}

TEST_F(AcctListStockOrders, SingleSummedRowsGetASubtotalWhenTheSettingSaysSo) {
  // One order and one trade of a symbol and side: with single items summarized each gets its
  // subtotal, by price ("3.股名+類別+價格"); by symbol and type ("6.股名+類別") none at all.
  VeskConfig::CGlobalSettingTestLoader::SetOTRSummarizeSingleItem(TRUE);
  const std::vector<TStockOT> rows = {SORow('O', "J0001", '1', "2330", 'B', 2, 50, "090000"),
                                      SORow('T', "J0001", '1', "2330", 'B', 1, 50, "090100")};
  for (int method : {2, 5}) {
    SCOPED_TRACE(method);
    CSOList list;
    list.SetALL(0, 2, method, 1);
    list.SetScrType(1);
    Load(list, rows);
    EXPECT_EQ(SOShown(list), method == 2 ? "OJ00011B 2@50 d1 c0;PJ00011B 2@50 d1 c2;" : "OJ00011B 2@50 d1 c0;");
    list.SetDataGroup(1);
    EXPECT_EQ(SOShown(list), method == 2 ? "TJ00011B 1@50 d0 c1;ZJ00011B 1@50 d0 c1;" : "TJ00011B 1@50 d0 c1;");
  }
}

}  // namespace
