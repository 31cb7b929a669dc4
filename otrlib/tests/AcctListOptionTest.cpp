// Option order/trade list and option position list: loading by kind, done quantities, cancel
// take-overs, merging by price, product totals with summary rows, sort keys, running traded
// quantities, currency filters, and positions moved by single-leg and combination trades.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "COBList.h"
#include "COOList.h"
#include "DataHandlerDouble.h"
#include "KorvixOTRUtiTools.h"
#include "OTRTestSupport.h"

using KorvixOTRProtocol::TOptionBalance;
using KorvixOTRProtocol::TOptionOT;

namespace {

// kind, order number, action, quantity, price, time; a single-leg TXO call at 22000.
TOptionOT OptEntry(char kind, const char* orderNo, char action, int qty, double price, const char* time,
                   char side = 'B', char openClose = '0', double strike = 22000, const char* symbol = "TXO22000L4") {
  TOptionOT e = AcctListTest::OrderRow<TOptionOT>(kind, orderNo, action, qty, price, time);
  e.BrokerId = "9A00";
  e.Account = "123456";
  e.OrderPrice = kind == 'O' ? price : 0;
  AcctListTest::ContractLeg(e, "TXO", side, openClose);
  e.CallPut = 'C';
  e.Strike = strike;
  e.OptSymbol = symbol;
  e.Flag105 = '2';
  return e;
}

std::string OptRows(const COOList& list) {
  return AcctListTest::ShownRows(list, [](const TOptionOT& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%c%s%c%c %d@%g d%d c%d", r.RecKind, r.OrderNo.GetString(), r.OrderStatus,
                  r.BSType, r.Qty, r.RecKind == 'O' ? r.OrderPrice : r.Price, r.DoneQty, r.RunningQty);
    return std::string(buf);
  });
}

std::string OptPositions(const COBList& list) {
  return AcctListTest::ShownRows(list, [](const TOptionBalance& p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %c%c %d %s", p.OptSymbol.GetString(), p.BSType, p.BSType2 == ' ' ? '_' : p.BSType2,
                  p.Qty, p.Date.GetString());
    return std::string(buf);
  });
}

class AcctListOptions : public AcctListTest::AcctListMarketFixture {
 protected:
  AcctListOptions() : AcctListMarketFixture(true) {}
  void SetUp() override {
    AcctListMarketFixture::SetUp();
    // The 23000 call trades in US dollars; every other option is unknown (no currency).
    AddTraded(eMarketTFO, KorvixOTRUtiTools::GetOptionSymbol("TXO", 23000, "202412", 'C').GetString(), "USD", 0);
  }
};

TEST_F(AcctListOptions, OrderRowsPerEntrySequence) {
  struct Case {
    const char* name;
    std::vector<TOptionOT> entries;
    int group, dataType, sortMethod;
    bool singleItem;
    std::string shown;
  };
  TOptionOT change = OptEntry('O', "A0001", '2', 0, 0, "09:01");
  change.Num123 = 5;
  change.Num127 = 4;
  const std::vector<Case> cases = {
      {"a trade of quantity 0 is a cancel", {OptEntry('T', "A0001", '1', 0, 18.5, "09:00")}, 2, 1, 0, false,
       "OA00013B 0@0 d0 c0;"},
      {"done: a trade and a reduction",
       {OptEntry('O', "A0001", '1', 5, 18.5, "09:00"), change, OptEntry('T', "A0001", '1', 2, 18.5, "09:02")}, 2, 1, 0,
       false, "OA00011B 5@18.5 d3 c0;OA00012B 0@18.5 d0 c0;TA00011B 2@18.5 d0 c2;"},
      {"a cancel replaces the changes before it, trades still add",
       {OptEntry('O', "A0001", '1', 5, 18.5, "09:00"), change, OptEntry('O', "A0001", '3', 2, 18.5, "09:03"),
        OptEntry('T', "A0001", '1', 1, 18.5, "09:02")},
       2, 1, 0, false, "OA00011B 5@18.5 d3 c0;OA00012B 0@18.5 d0 c0;OA00013B 2@18.5 d0 c0;TA00011B 1@18.5 d0 c1;"},
      {"an untouched cancelled order shows as its cancel",
       {OptEntry('O', "A0002", '1', 3, 20, "09:00"), OptEntry('O', "A0002", '3', 3, 0, "09:05", 'B', '1')}, 2, 1, 0,
       false, "OA00023B 3@20 d3 c0;"},
      {"by price: trades of one order merge per price",
       {OptEntry('O', "A0003", '1', 9, 19, "09:00"), OptEntry('T', "A0003", '1', 2, 18.5, "09:01"),
        OptEntry('T', "A0003", '1', 3, 18.5, "09:02"), OptEntry('T', "A0003", '1', 4, 19.0, "09:03")},
       1, 0, 0, false, "TA00031B 5@18.5 d0 c5;TA00031B 4@19 d0 c9;"},
      {"totals: a summary row per group of several trades",
       {OptEntry('T', "A0004", '1', 2, 10, "09:01"), OptEntry('T', "A0005", '1', 2, 20, "09:02"),
        OptEntry('T', "A0006", '1', 1, 30, "09:03", 'S')},
       1, 2, 0, false, "TA00041B 2@10 d0 c2;TA00051B 2@20 d0 c4;ZA00041O 4@15 d0 c4;TA00061S 1@30 d0 c1;"},
      {"totals: a single trade gets a summary with the option on",
       {OptEntry('T', "A0006", '1', 1, 30, "09:03", 'S')}, 1, 2, 0, true, "TA00061S 1@30 d0 c1;ZA00061S 1@30 d0 c2;"},
      {"totals in the order group show orders only",
       {OptEntry('O', "A0007", '1', 1, 30, "09:03"), OptEntry('T', "A0007", '1', 1, 30, "09:04")}, 0, 2, 0, true,
       "OA00071B 1@30 d1 c0;"},
      {"product order: strikes of 100000 and more leave the key without their strike",
       {OptEntry('O', "A0008", '1', 1, 5, "09:00", 'B', '0', 130000, "TXO130000L4"),
        OptEntry('O', "A0009", '1', 1, 5, "09:01", 'B', '0', 120000, "TXO120000L4")},
       0, 1, 1, false, "OA00081B 1@5 d0 c0;OA00091B 1@5 d0 c0;"},
      {"report-time order", {OptEntry('O', "A0010", '1', 1, 5, "09:09"), OptEntry('O', "A0011", '1', 1, 5, "09:01")},
       0, 1, 3, false, "OA00111B 1@5 d0 c0;OA00101B 1@5 d0 c0;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VeskConfig::CGlobalSettingTestLoader::SetOTRSummarizeSingleItem(c.singleItem);
    COOList list;
    list.SetALL(c.group, c.dataType, c.sortMethod, 1);
    std::vector<TOptionOT> entries = c.entries;
    list.Fill(entries.data(), static_cast<int>(entries.size()), KorvixOTRProtocol::Single);
    EXPECT_EQ(OptRows(list), c.shown);
  }
}

TEST_F(AcctListOptions, LoadingKindsDuplicatesAndCurrency) {
  EXPECT_TRUE(COOList::IsDualOption("TXO/TXO"));
  EXPECT_TRUE(COOList::IsDualOption("TXO:1"));
  EXPECT_FALSE(COOList::IsDualOption("-TXO"));
  std::vector<TOptionOT> entries = {OptEntry('O', "B0001", '1', 1, 5, "09:00"),
                                    OptEntry('O', "B0002", '1', 1, 5, "09:00", 'B', '0', 22000, "TXO-TXO"),
                                    OptEntry('O', "B0003", '1', 1, 5, "09:00", 'B', '0', 22000, "-TXO")};
  COOList list;
  list.SetALL(2, 1, 0, 1);
  list.Fill(entries.data(), 3, KorvixOTRProtocol::Single);
  EXPECT_EQ(list.SrcSize(), 2);
  std::vector<TOptionOT> again = entries;
  again[0].Price = 99;  // prices are not part of the entry order
  list.Fill(again.data(), 3, KorvixOTRProtocol::Single);
  EXPECT_EQ(list.SrcSize(), 2);
  // A pushed combination does not belong in a single-leg list.
  list.Add(OptEntry('O', "B0004", '1', 1, 5, "09:00", 'B', '0', 22000, "TXO/TXO"));
  EXPECT_EQ(list.SrcSize(), 2);
  list.Add(OptEntry('O', "B0005", '1', 1, 5, "09:00"));
  EXPECT_EQ(list.SrcSize(), 3);

  list.Add(OptEntry('O', "B0006", '1', 1, 5, "09:00", 'B', '0', 23000, "TXO23000L4"));
  EXPECT_EQ(list.Size(), 3);  // "台" keeps the entries of no currency only
  list.SetCurrency(3);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list.GetRecNo(0).OrderNo, "B0006");
  EXPECT_EQ(list.GetRecNo(0).Currency, "美");
  list.SetCurrency(0);
  EXPECT_EQ(list.Size(), 4);
  EXPECT_THROW(list.GetRecNo(4), std::out_of_range);
  EXPECT_EQ(list.SetOOGroup(1), 1);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.SetDataType(2, 1, 0), 2);
  EXPECT_EQ(list.SetSortMethod(3, 0), 3);
  EXPECT_EQ(list.GetCurrentMainMenuPos(), 1);
  EXPECT_EQ(list.GetCurrentSubMenuPos(), 2);
  EXPECT_EQ(list.GetCurrentSortMenuPos(), 3);

  // An untouched cancelled order shows as one row: the order's product, side and quantity with
  // the cancel's action and time, and the order's price and open/close code.
  std::vector<TOptionOT> cancelled = {OptEntry('O', "B0007", '1', 3, 20, "09:00"),
                                      OptEntry('O', "B0007", '3', 3, 0, "09:05", 'B', '1')};
  COOList one;
  one.SetALL(2, 1, 0, 0);
  one.Fill(cancelled.data(), 2, KorvixOTRProtocol::Single);
  ASSERT_EQ(one.Size(), 1);
  const TOptionOT shown = one.GetRecNo(0);
  EXPECT_EQ(shown.OrderStatus, '3');
  EXPECT_EQ(shown.Time, "09:05");
  EXPECT_DOUBLE_EQ(shown.OrderPrice, 20);
  EXPECT_EQ(shown.OpenClose, '0');

  // A copy keeps its own rows.
  COOList copy = list;
  list.Clear();
  EXPECT_EQ(copy.SrcSize(), 4);
  EXPECT_EQ(list.SrcSize(), 0);
}

TEST_F(AcctListOptions, PositionsPerTradeSequence) {
  auto held = [](const char* symbol, char side, int qty, char side2 = ' ', double strike = 22000) -> TOptionBalance {
    return {.OptSymbol = symbol, .Symbol = "TXO", .Month = "202412", .CallPut = 'C', .Strike = strike, .BSType = side,
            .Symbol2 = side2 == ' ' ? "" : "TXO", .BSType2 = side2, .Qty = qty, .Date = "20241204"};
  };
  auto dual = [](const char* symbol, char side, char side2, char openClose, int qty) {
    TOptionOT t = OptEntry('T', "C0001", '1', qty, 1, "09:00", side, openClose, 22000, symbol);
    t.Symbol2 = "TXO";
    t.BSType2 = side2;
    return t;
  };
  struct Case {
    const char* name;
    KorvixOTRProtocol::TOptionType kind;
    std::vector<TOptionBalance> positions;
    std::vector<TOptionOT> trades;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"a closing buy without a position opens a negative short",
       KorvixOTRProtocol::Single,
       {held("TXO21000L4", 'B', 2, ' ', 21000)},
       {OptEntry('T', "C1", '1', 3, 1, "09:00", 'B', '1')},
       "TXO21000L4 B_ 2 20241204;TXO22000L4 S_ -3 20241205;"},
      {"selling a whole long position removes it",
       KorvixOTRProtocol::Single,
       {held("TXO22000L4", 'B', 2)},
       {OptEntry('T', "C1", '1', 2, 1, "09:00", 'S', '0')},
       ""},
      {"a matching position moves whatever the open/close code",
       KorvixOTRProtocol::Single,
       {held("TXO22000L4", 'S', 2)},
       {OptEntry('T', "C1", '1', 1, 1, "09:00", 'S', '1'), OptEntry('O', "C2", '1', 5, 1, "09:00", 'S', '0')},
       "TXO22000L4 S_ 3 20241205;"},
      {"a combination close reduces the opposite pair only",
       KorvixOTRProtocol::Dual,
       {held("TXO/TXO", 'B', 2, 'B'), held("TXO/TXO", 'B', 2, 'S')},
       {dual("TXO/TXO", 'S', 'B', '1', 1)},
       "TXO/TXO BB 2 20241204;TXO/TXO BS 1 20241205;"},
      {"a combination open of new sides adds a position",
       KorvixOTRProtocol::Dual,
       {held("TXO/TXO", 'B', 2, 'B')},
       {dual("TXO/TXO", 'B', 'S', '0', 4)},
       "TXO/TXO BB 2 20241204;TXO/TXO BS 4 20241205;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COBList list;
    std::vector<TOptionBalance> positions = c.positions;
    std::vector<TOptionOT> trades = c.trades;
    list.Fill(positions.data(), static_cast<int>(positions.size()), c.kind);
    list.Fill(trades.data(), static_cast<int>(trades.size()), c.kind);
    EXPECT_EQ(OptPositions(list), c.shown);
  }
}

TEST_F(AcctListOptions, PositionSortsAndCurrency) {
  std::vector<TOptionBalance> positions(3);
  const double strikes[] = {130000, 12000, 23000};
  const char* dates[] = {"20241203", "20241204", "20241202"};
  for (int i = 0; i < 3; ++i) {
    TOptionBalance& p = positions[i];
    p.Symbol = "TXO";
    p.Month = "202412";
    p.CallPut = 'C';
    p.Strike = strikes[i];
    p.OptSymbol.Format("S%.0f", strikes[i]);
    p.BSType = 'B';
    p.Qty = 1;
    p.Date = dates[i];
  }
  auto order = [](const COBList& list) {
    std::string out;
    for (int i = 0; i < list.SrcSize(); ++i) out += std::string(list.GetRecSrcNo(i).OptSymbol.view()) + " ";
    return out;
  };
  COBList list;
  list.Fill(positions.data(), 3, KorvixOTRProtocol::Single);
  // Product key: a strike of 100000 or more does not fit its eight places and leaves the key.
  EXPECT_EQ(order(list), "S130000 S12000 S23000 ");
  EXPECT_EQ(list.Size(), 2);  // the US-dollar option is not "台"
  EXPECT_EQ(list.SetSortType(2, 0), 2);
  EXPECT_EQ(order(list), "S23000 S130000 S12000 ");
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list.SetSortType(1, 3), 1);  // by strike: by value
  EXPECT_EQ(order(list), "S12000 S23000 S130000 ");
  EXPECT_EQ(list.Size(), 1);
  EXPECT_EQ(list.SetSortType(3, 0), 1);
  EXPECT_EQ(list.SetSortType(-1, 0), 1);
  EXPECT_EQ(list.Size(), 1);  // the currency stays "美"
  list.SetCurrencyType(0);
  EXPECT_EQ(list.Size(), 3);
  // A position a trade opens stays last until the next sort.
  list.Add(OptEntry('T', "D1", '1', 1, 1, "09:00", 'B', '0', 1000, "S1000"), KorvixOTRProtocol::Single);
  EXPECT_EQ(order(list), "S12000 S23000 S130000 S1000 ");
  EXPECT_THROW(list.GetRecSrcNo(4), std::out_of_range);
  // A pushed trade of the other kind opens nothing here: a combination in the single-leg list,
  // a single leg in the combination list.
  TOptionOT combination = OptEntry('T', "D2", '1', 1, 1, "09:01", 'B', '0', 22000, "TXO/TXO");
  combination.Symbol2 = "TXO";
  combination.BSType2 = 'S';
  list.Add(combination, KorvixOTRProtocol::Single);
  EXPECT_EQ(order(list), "S12000 S23000 S130000 S1000 ");
  COBList dual;
  dual.Add(OptEntry('T', "D3", '1', 1, 1, "09:02"), KorvixOTRProtocol::Dual);
  EXPECT_EQ(dual.SrcSize(), 0);
  dual.Add(combination, KorvixOTRProtocol::Dual);
  EXPECT_EQ(order(dual), "TXO/TXO ");
}

}  // namespace
