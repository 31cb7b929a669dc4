// Stock position list of the second layout: start-of-day holdings with the day's ordered and
// traded counters per side and holding, cancelled orders that never traded left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CSBList_QV.h"
#include "DataHandlerDouble.h"

using KorvixOTRProtocol::TSBL_Data_QV;
using KorvixOTRProtocol::TStockBalance;
using KorvixOTRProtocol::TStockOT;

namespace {

TStockBalance QVHeld(const char* symbol, char kind, double qty, double creditQty, double creditLots,
                     const char* date = "20241204") {
  return {.Symbol = symbol, .Text20 = date, .Value57 = qty, .OrderType = kind, .Value95 = creditQty,
          .Value187 = creditLots};
}

TStockOT QVRow(char kind, const char* orderNo, char action, const char* symbol, char side, char orderType, int lots,
               const char* time, char lotType = '0') {
  return {.RecKind = kind, .OrderStatus = action, .OrderNo = orderNo, .Symbol = symbol, .OrderType = orderType,
          .BSType = side, .Num39 = lots * 1000, .Price = 10, .Time = time, .UnitKind = lotType, .Qty = lots};
}

std::string QVLine(const TSBL_Data_QV& r) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s%c c%g/%g m%d s%d cb%d/%d cs%d/%d mb%d/%d ms%d/%d sb%d/%d ss%d/%d",
                r.Symbol.GetString(), r.Kind, r.CashQty, r.CashLots, r.MarginLots, r.ShortLots, r.CashBuyOrderLots,
                r.CashBuyTradeLots, r.CashSellOrderLots, r.CashSellTradeLots, r.MarginBuyOrderLots,
                r.MarginBuyTradeLots, r.MarginSellOrderLots, r.MarginSellTradeLots, r.ShortBuyOrderLots,
                r.ShortBuyTradeLots, r.ShortSellOrderLots, r.ShortSellTradeLots);
  return buf;
}

std::string QVShown(const CSBList_QV& list) { return AcctListTest::ShownRows(list, QVLine); }

class AcctListStockBalanceQV : public AcctListTest::AcctListMarketFixture {
 protected:
  void SetUp() override {
    AcctListMarketFixture::SetUp();
    ASSERT_NE(session.Add(eMarketTSE, "2330", 2), nullptr);
  }
};

TEST_F(AcctListStockBalanceQV, CountersPerRowSequence) {
  const std::vector<TStockBalance> held = {QVHeld("2330  ", '0', 3000, 0, 0), QVHeld("2330  ", '1', 2000, 2000, 2),
                                           QVHeld("6488  ", '2', 1000, 1000, 1)};
  const std::string base = "2330  c3000/3 m2 s0 ";
  const std::string other = "6488  c0/0 m0 s1 cb0/0 cs0/0 mb0/0 ms0/0 sb0/0 ss0/0;";
  struct Case {
    const char* name;
    std::vector<TStockOT> rows;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"an order cancelled untouched counts nothing",
       {QVRow('O', "A1", '1', "2330", 'B', '0', 5, "0901"), QVRow('O', "A1", '3', "2330", 'B', '0', 5, "0902")},
       base + "cb0/0 cs0/0 mb0/0 ms0/0 sb0/0 ss0/0;" + other},
      {"a trade and the rest cancelled",
       {QVRow('O', "A1", '1', "2330", 'B', '0', 5, "0901"), QVRow('T', "A1", ' ', "2330", 'B', '0', 2, "0902"),
        QVRow('O', "A1", '3', "2330", 'B', '0', 3, "0903")},
       base + "cb2/2 cs0/0 mb0/0 ms0/0 sb0/0 ss0/0;" + other},
      {"margin and short counters, a price change counts nothing",
       {QVRow('O', "B1", '1', "2330", 'S', '1', 2, "0901"), QVRow('O', "B1", '6', "2330", 'S', '1', 2, "0902"),
        QVRow('T', "B1", ' ', "2330", 'S', '1', 1, "0903"), QVRow('O', "B2", '1', "6488", 'B', '4', 1, "0904"),
        QVRow('O', "B2", '2', "6488", 'B', '4', 1, "0905")},
       base + "cb0/0 cs0/0 mb0/0 ms2/1 sb0/0 ss0/0;" + other},
      {"odd lots change nothing",
       {QVRow('T', "C1", ' ', "2330", 'B', '0', 1, "0901", '2')},
       base + "cb0/0 cs0/0 mb0/0 ms0/0 sb0/0 ss0/0;" + other},
      {"a stock with orders only is not listed",
       {QVRow('O', "D1", '1', "1101", 'B', '0', 1, "0901")},
       base + "cb0/0 cs0/0 mb0/0 ms0/0 sb0/0 ss0/0;" + other},
      {"a stock traded today without a position is listed",
       {QVRow('T', "E1", ' ', "1101", 'B', '2', 1, "0901")},
       "11012 c0/0 m0 s0 cb0/0 cs0/0 mb0/0 ms0/0 sb0/1 ss0/0;" + base + "cb0/0 cs0/0 mb0/0 ms0/0 sb0/0 ss0/0;" +
           other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSBList_QV list;
    std::vector<TStockBalance> positions = held;
    std::vector<TStockOT> rows = c.rows;
    list.Clear();
    list.Fill(positions.data(), static_cast<int>(positions.size()));
    EXPECT_EQ(list.Size(), 0);
    list.Fill(rows.data(), static_cast<int>(rows.size()));
    EXPECT_EQ(QVShown(list), c.shown);
    EXPECT_DOUBLE_EQ(list.GetSNG_CRLT(), 0);
  }
}

TEST_F(AcctListStockBalanceQV, TodaysPositionsAndPushedRows) {
  std::vector<TStockBalance> held = {QVHeld("2330", '0', 1000, 0, 0, "20241205")};
  std::vector<TStockOT> rows = {QVRow('T', "A1", ' ', "2330", 'B', '0', 2, "0901")};
  CSBList_QV list;
  list.Fill(held.data(), 1);
  list.Fill(rows.data(), 1);
  EXPECT_EQ(QVShown(list), "2330  c1000/1 m0 s0 cb0/0 cs0/0 mb0/0 ms0/0 sb0/0 ss0/0;");
  // A pushed row counts as traded and shows at once, under the stock's trimmed code.
  list.Add(QVRow('T', "A2", ' ', "2330  ", 'S', '0', 1, "0902"));
  EXPECT_EQ(QVShown(list), "2330  c1000/1 m0 s0 cb0/0 cs0/1 mb0/0 ms0/0 sb0/0 ss0/0;");
  list.UpdateKEEP_RATE("2330", 50);
  EXPECT_DOUBLE_EQ(list.GetRecNo(0).KeepRate, 0);
  EXPECT_THROW(list.GetRecNo(1), std::out_of_range);
}

}  // namespace
