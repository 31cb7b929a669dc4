// Second-layout stock order/trade list: traded and changed quantities per order, order times on
// trades, groups, merged detail, working orders, buy and sell subtotals, spacing, pages, copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "AcctListTestSupport.h"
#include "CSOList_QV.h"
#include "DataHandlerDouble.h"
#include "KorvixOTRFee.h"

using KorvixOTRProtocol::TStockOT;

namespace {

TStockOT SOQVRow(char kind, const char* orderNo, char action, char side, int lots, double price, const char* time,
                 char lotType = '0', const char* symbol = "2330") {
  TStockOT r = AcctListTest::StockRow(kind, orderNo, action, symbol, side, lots, price, time, lotType);
  r.OrderType = '0';
  r.Num32 = r.Num39;
  r.OrderTime = kind == 'O' ? CString(time) : CString();
  return r;
}

std::string SOQVShown(const CSOList_QV& list) {
  std::string out;
  for (int i = 0; i < list.size(); ++i) {
    const TStockOT r = list.getRecNo(i);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%c%s%c%c %d@%g d%d s%d c%d t%s;", r.RecKind, r.OrderNo.GetString(), r.OrderStatus,
                  r.BSType, r.Qty, r.Price, r.Work2, r.Work3, r.Work1, r.OrderTime.GetString());
    out += buf;
  }
  return out;
}

class AcctListStockOrdersQV : public AcctListTest::AcctListMarketFixture {
 protected:
  void SetUp() override {
    AcctListMarketFixture::SetUp();
    KorvixOTRProtocol::LoadStockFeeRate();
    for (const char* symbol : {"1101", "2330"}) AddTraded(eMarketTSE, symbol, "");
  }
};

TEST_F(AcctListStockOrdersQV, ShownRowsPerRecordSequence) {
  struct Case {
    const char* name;
    std::vector<TStockOT> rows;
    int group, dataType, method;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"the order's traded figures on the order and its trades",
       {SOQVRow('O', "A1", '1', 'B', 5, 50, "090000"), SOQVRow('T', "A1", '1', 'B', 2, 50, "090100")}, 2, 1, 0,
       "OA11B 5@50 d2 s2000 c2000 t090000;TA11B 2@50 d2 s2000 c0 t090000;"},
      {"traded figures capped at a board-lot order",
       {SOQVRow('O', "A2", '1', 'B', 2, 50, "090000"), SOQVRow('T', "A2", '1', 'B', 3, 50, "090100")}, 0, 1, 0,
       "OA21B 2@50 d2 s2000 c2000 t090000;"},
      {"an odd-lot trade without its order heads itself",
       {SOQVRow('T', "A3", '1', 'B', 300, 50, "090100", '2')}, 1, 1, 0, "TA31B 0@50 d0 s300 c300 t090100;"},
      {"a trade carries the time of its order's latest row",
       {SOQVRow('O', "A4", '1', 'B', 2, 50, "090000"), SOQVRow('T', "A4", '1', 'B', 1, 50, "090300"),
        SOQVRow('O', "A4", '6', 'B', 2, 52, "090500")},
       1, 1, 0, "TA41B 1@50 d1 s1000 c0 t090500;"},
      {"an untouched cancelled order shows its cancel only",
       {SOQVRow('O', "A5", '1', 'S', 2, 60, "090000"), SOQVRow('O', "A5", '3', 'S', 2, 60, "090500")}, 0, 1, 0,
       "OA53S 2@60 d0 s0 c0 t090500;"},
      {"detail: a reduction folds into the order row",
       {SOQVRow('O', "A6", '1', 'B', 10, 50, "090000"), SOQVRow('O', "A6", '2', 'B', 3, 50, "090500")}, 0, 0, 0,
       "OA62B 7@50 d0 s0 c3000 t090500;"},
      {"detail: a cancel after a partial trade shows the traded part",
       {SOQVRow('O', "A7", '1', 'B', 10, 50, "090000"), SOQVRow('T', "A7", '1', 'B', 4, 50, "090500"),
        SOQVRow('O', "A7", '3', 'B', 6, 50, "091000")},
       2, 0, 0, "OA73B 4@50 d4 s4000 c10000 t091000;TA71B 4@50 d4 s4000 c0 t091000;"},
      {"working orders only",
       {SOQVRow('O', "A8", '1', 'B', 2, 50, "090000"), SOQVRow('T', "A8", '1', 'B', 2, 50, "090100"),
        SOQVRow('O', "A9", '1', 'B', 2, 50, "090000"), SOQVRow('O', "A9", '3', 'B', 2, 50, "090100"),
        SOQVRow('O', "B1", '1', 'B', 3, 50, "090000"), SOQVRow('T', "B1", '1', 'B', 1, 50, "090100")},
       4, 0, 0, "OB11B 3@50 d1 s1000 c1000 t090000;"},
      {"detail: consecutive trades at one price fold",
       {SOQVRow('T', "B2", '1', 'B', 1, 10, "090100"), SOQVRow('T', "B2", '1', 'B', 1, 10, "090200"),
        SOQVRow('T', "B2", '1', 'B', 1, 11, "090300"), SOQVRow('T', "B3", '1', 'B', 1, 10, "090100"),
        SOQVRow('T', "B3", '1', 'B', 1, 11, "090200"), SOQVRow('T', "B3", '1', 'B', 1, 10, "090300")},
       1, 0, 0,
       "TB21B 2@10 d0 s0 c0 t090200;TB21B 1@11 d0 s0 c0 t090300;TB31B 1@10 d0 s0 c0 t090100;"
       "TB31B 1@11 d0 s0 c0 t090200;TB31B 1@10 d0 s0 c0 t090300;"},
      {"sums: buy and sell subtotals",
       {SOQVRow('T', "C1", '1', 'B', 1, 50, "090100"), SOQVRow('T', "C2", '1', 'B', 1, 52, "090200"),
        SOQVRow('T', "C3", '1', 'S', 1, 51, "090300")},
       1, 2, 2,
       "TC11B 1@50 d0 s0 c0 t090100;TC21B 1@52 d0 s0 c0 t090200;TC31S 1@51 d0 s0 c0 t090300;"
       "YC11B 2@51 d0 s0 c0 t090100;ZC31S 1@51 d0 s0 c0 t090300;"},
      {"by order time: a trade follows its order's time, not its own",
       {SOQVRow('O', "G2", '1', 'B', 1, 50, "090000"), SOQVRow('T', "G1", '1', 'B', 1, 50, "090200"),
        SOQVRow('O', "G1", '1', 'B', 1, 50, "090100"), SOQVRow('O', "G3", '1', 'B', 1, 50, "090150")},
       2, 1, 6,
       "OG21B 1@50 d0 s0 c0 t090000;OG11B 1@50 d1 s1000 c1000 t090100;TG11B 1@50 d1 s1000 c0 t090100;"
       "OG31B 1@50 d0 s0 c0 t090150;"},
      {"sums: an untraded cancelled order vanishes",
       {SOQVRow('O', "C4", '1', 'B', 1, 50, "090000"), SOQVRow('O', "C4", '3', 'B', 1, 50, "090100")}, 2, 2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSOList_QV list;
    list.SetALL(c.group, c.dataType, c.method);
    std::vector<TStockOT> rows = c.rows;
    list.fill(rows.data(), static_cast<int>(rows.size()));
    EXPECT_EQ(SOQVShown(list), c.shown);
  }
}

TEST_F(AcctListStockOrdersQV, IntakeSpacingPagesAndCopies) {
  CSOList_QV list;
  list.setOnePageCount(10);
  list.fill(nullptr, 0);
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(list.srcSize(), 0);
  EXPECT_EQ(list.getPagesTotalCount(), 0);
  list.SetALL(2, 1, 1);
  const TStockOT first = SOQVRow('O', "D1", '1', 'B', 1, 50, "090000");
  list.add(first);
  list.add(first);
  EXPECT_EQ(list.srcSize(), 1);
  list.add(SOQVRow('O', "D2", '1', 'B', 1, 20, "090100", '0', "1101"));
  // A pushed odd-lot reduction carries what is left, not what was taken off.
  TStockOT cut = SOQVRow('O', "D3", '2', 'B', 0, 50, "090200", '2');
  cut.Num32 = 500;
  cut.Qty = 200;
  list.add(cut);
  EXPECT_EQ(list.srcSize(), 3);
  list.setInsertSpaceMode(true);
  EXPECT_TRUE(list.getInsertSpaceMode());
  EXPECT_EQ(list.size(), 5);  // by order number: a blank row at each change of symbol
  EXPECT_EQ(list.getRecNo(1).RecKind, ' ');
  EXPECT_EQ(list.getRecNo(3).RecKind, ' ');
  EXPECT_EQ(list.getRecNo(4).Qty, 300);
  list.SetSortMethod(0);
  EXPECT_EQ(list.size(), 3);  // blank rows last until another rebuild

  EXPECT_EQ(list.SetScrType(), 1);
  EXPECT_EQ(list.SetScrType(), 0);
  std::vector<TStockOT> many;
  for (int i = 0; i < 25; ++i) {
    char no[8];
    std::snprintf(no, sizeof no, "E%03d", i);
    many.push_back(SOQVRow('T', no, '1', 'B', 1, 50, "090000"));
  }
  CSOList_QV pages;
  pages.setOnePageCount(10);
  pages.SetALL(1, 1, 0);
  pages.fill(many.data(), 25);
  EXPECT_EQ(pages.getPagesTotalCount(), 2);
  pages.SetDataGroup(2);
  EXPECT_EQ(pages.getPagesTotalCount(), 3);
  pages.SetDataGroup(1);
  pages.SetScrType();
  EXPECT_EQ(pages.getPagesTotalCount(), 3);

  EXPECT_DOUBLE_EQ(pages.GetCalTotalData().BuyAmt, 25 * 50000);
  CSOList_QV copy = pages;
  pages.clear();
  EXPECT_DOUBLE_EQ(copy.GetCalTotalData().BuyAmt, 25 * 50000);
  EXPECT_DOUBLE_EQ(pages.GetCalTotalData().BuyAmt, 0);
  EXPECT_EQ(copy.movePriorCalTypePos(), 0);
  EXPECT_EQ(copy.movePriorCalTypePos(), 1);
  EXPECT_EQ(copy.moveNextPercentPos(), 0);
  EXPECT_EQ(pages.getCurrentPercentPos(), 1);

  // The time order keeps an order ahead of a trade stamped before it, from either input order.
  std::vector<TStockOT> timed = {SOQVRow('T', "F1", '1', 'B', 1, 50, "085900"),
                                 SOQVRow('O', "F1", '1', 'B', 1, 50, "090000")};
  for (int round = 0; round < 2; ++round) {
    std::vector<TStockOT> sorted = timed;
    CSOList_QV::sortData(sorted, 3);
    EXPECT_EQ(sorted.front().RecKind, 'O');
    std::swap(timed[0], timed[1]);
  }
}

}  // namespace
