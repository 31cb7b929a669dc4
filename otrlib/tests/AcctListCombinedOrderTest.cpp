// The combined futures/options order list: conversion into one row type, market-type and
// currency filters, done quantities, subtotals and the group-dependent sort key.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CFutOptList.h"
#include "KorvixOTRUtiTools.h"
#include "OTRTestSupport.h"

using KorvixOTRProtocol::TFutureOT;
using KorvixOTRProtocol::TFutureOT3;
using KorvixOTRProtocol::TOptionOT;

namespace {

TFutureOT CFut(char kind, const char* orderNo, char status, int qty, double price, const char* time,
               const char* symbol2 = "") {
  TFutureOT r = AcctListTest::OrderRow<TFutureOT>(kind, orderNo, status, qty, price, time);
  AcctListTest::ContractLeg(r, "TXF", 'B', '0');
  r.Symbol2 = symbol2;
  if (*symbol2) r.ComboName = "TXF/SPREAD";
  return r;
}

TOptionOT COpt(char kind, const char* orderNo, char status, int qty, double price, const char* time,
               const char* optSymbol = "TXO22000L4", const char* symbol2 = "") {
  TOptionOT r = AcctListTest::OrderRow<TOptionOT>(kind, orderNo, status, qty, price, time);
  r.OrderPrice = price;
  r.OptSymbol = optSymbol;
  AcctListTest::ContractLeg(r, "TXO", 'S', '0');
  r.Strike = 22000;
  r.CallPut = 'C';
  r.Symbol2 = symbol2;
  return r;
}

std::string CombinedRows(const CFutOptList& list) {
  return AcctListTest::ShownRows(list, [](const TFutureOT3& r) {
    return std::to_string(r.MarketType) + AcctListTest::OrderText(r) + " r" + std::to_string(r.RunningQty);
  });
}

class AcctListCombinedOrders : public AcctListTest::AcctListFixture {
 protected:
  void SetUp() override {
    AcctListFixture::SetUp();
    VeskConfig::CGlobalSettingTestLoader::SetOTRSummarizeSingleItem(FALSE);
  }
  void TearDown() override {
    VeskConfig::CGlobalSettingTestLoader::SetOTRSummarizeSingleItem(TRUE);
    AcctListFixture::TearDown();
  }
};

TEST_F(AcctListCombinedOrders, ConversionMarketTypes) {
  const TFutureOT3 single = CFutOptList::ConvertFutureData(CFut('O', "A1", '1', 1, 1, "09:00"));
  EXPECT_EQ(single.MarketType, 1);
  EXPECT_EQ(single.ContractId, KorvixOTRUtiTools::GetFutureID("TXF", "202412"));
  const TFutureOT3 spread = CFutOptList::ConvertFutureData(CFut('O', "A1", '1', 1, 1, "09:00", " TXF "));
  EXPECT_EQ(spread.MarketType, 3);
  EXPECT_EQ(spread.ContractId, "TXF/SPREAD");
  EXPECT_EQ(spread.Symbol2, "TXF");
  struct Case {
    const char* symbol;
    const char* symbol2;
    int marketType;
  };
  const Case cases[] = {{"TXO22000L4", "", 2}, {"TXO/TXO", "TXO", 4}, {"TXO:X", "", -1}, {"TXO22000L4", "TXO", -1},
                        {"-TXO", "", 2}};
  for (const Case& c : cases)
    EXPECT_EQ(CFutOptList::ConvertOPTIONData(COpt('O', "A", '1', 1, 1, "09:00", c.symbol, c.symbol2)).MarketType,
              c.marketType)
        << c.symbol;
  const TFutureOT3 empty = CFutOptList::ConvertOPTIONData(COpt('T', "A", '1', 0, 1, "09:00"));
  EXPECT_EQ(empty.RecKind, 'O');
  EXPECT_EQ(empty.OrderStatus, '3');
}

TEST_F(AcctListCombinedOrders, RecordSequences) {
  struct Case {
    const char* name;
    std::vector<TFutureOT> futures;
    std::vector<TOptionOT> options;
    int group, dataType, sort, marketType;
    std::string rows;
  };
  const std::vector<Case> cases = {
      {"done quantity bounded by the order",
       {CFut('O', "A1", '1', 10, 100, "09:00"), CFut('T', "A1", '1', 6, 100, "09:01"),
        CFut('O', "A1", '3', 0, 0, "09:05")},
       {}, 0, 1, 0, 0, "1OA11 10@100 d10 r0;1OA13 0@100 d0 r0;"},
      {"market type 3 shows only spreads",
       {CFut('O', "A1", '1', 1, 100, "09:00"), CFut('O', "B1", '1', 1, 100, "09:00", "TXF")},
       {COpt('O', "C1", '1', 1, 5, "09:00")}, 2, 1, 0, 3, "3OB11 1@100 d0 r0;"},
      {"subtotal of one option contract",
       {},
       {COpt('T', "A1", '1', 2, 100, "09:00"), COpt('T', "B1", '1', 3, 105, "09:01")}, 1, 2, 0, 0,
       "2TA11 2@100 d0 r2;2TB11 3@105 d0 r5;2ZA11 5@103 d0 r10;"},
      {"fills merge only at equal prices of both legs",
       {},
       {COpt('T', "A1", '1', 2, 100, "09:00"), COpt('T', "A1", '1', 3, 100, "09:01")}, 1, 0, 0, 0,
       "2TA11 5@100 d0 r5;"},
      {"a closing '5' row keeps its own status and price",
       {CFut('O', "A1", '1', 4, 100, "09:00"), CFut('O', "A1", '5', 0, 0, "09:05")}, {}, 0, 1, 0, 0,
       "1OA15 4@0 d0 r0;"},
  };
  for (const Case& c : cases) {
    CFutOptList list;
    list.SetDataType(c.dataType, c.sort, 0, c.marketType);
    list.SetOOGroup(c.group);
    list.FillFut(c.futures.data(), static_cast<int>(c.futures.size()));
    list.FillOPT(c.options.data(), static_cast<int>(c.options.size()));
    EXPECT_EQ(CombinedRows(list), c.rows) << c.name;
  }
}

TEST_F(AcctListCombinedOrders, FillingOrderFiltersAndGroupKey) {
  CFutOptList list;
  std::vector<TFutureOT> futures = {CFut('O', "B1", '1', 1, 100, "09:00"), CFut('T', "A1", '1', 1, 100, "09:02")};
  list.FillFut(futures.data(), 2);
  EXPECT_EQ(list.Size(), 0);  // futures wait for the options
  list.SetMarketType(0);
  EXPECT_EQ(list.Size(), 0);
  list.FillOPT(nullptr, 0);
  // No data library: every currency is empty, which the first filter ("台") shows.
  EXPECT_EQ(list.Size(), 2);
  list.SetCurrency(3);
  EXPECT_EQ(list.Size(), 0);
  list.SetCurrency(0);
  EXPECT_EQ(list.Size(), 2);

  // Key 2: with group 2 by order number first, with group 0 or 1 as key -3 (kind before number).
  list.SetSortMethod(2, 0, 0);
  EXPECT_EQ(CombinedRows(list), "1TA11 1@100 d0 r1;1OB11 1@100 d0 r0;");
  std::vector<TFutureOT> more = {CFut('O', "A1", '1', 1, 100, "09:01")};
  list.AddFut(more[0]);
  EXPECT_EQ(CombinedRows(list), "1OA11 1@100 d1 r0;1TA11 1@100 d0 r1;1OB11 1@100 d0 r0;");
  EXPECT_EQ(list.SetOOGroup(0), 0);
  EXPECT_EQ(CombinedRows(list), "1OA11 1@100 d1 r0;1OB11 1@100 d0 r0;");
  EXPECT_THROW(list.GetRecNo(2), std::out_of_range);
  EXPECT_EQ(list.GetCurrentSortMenuPos(), 2);
  EXPECT_EQ(list.GetCurrentMainMenuPos(), 0);
  list.Clear();
  EXPECT_EQ(list.SrcSize(), 0);
}

// Every shown field the report reads, row by row.
std::string CombinedFullRows(const CFutOptList& list) {
  return AcctListTest::ShownRows(list, [](const TFutureOT3& r) {
    char text[160];
    std::snprintf(text, sizeof text, " m%d r%d oc%c f%c t%s p2=%g c%s %c", r.MarketType, r.RunningQty, r.OpenClose,
                  r.Flag43, r.Time.GetString(), r.Price2, r.ContractId.GetString(), r.BSType);
    return AcctListTest::OrderText(r) + text;
  });
}

// A day of records over `orders` order numbers, each order of one market type and contract:
// its entry, then trades, changes with and without a price, cancellations and closings.
struct CombinedDay {
  std::vector<TFutureOT> futures;
  std::vector<TOptionOT> options;
  std::vector<std::pair<bool, size_t>> arrival;  // (option, index) in arrival order
};

CombinedDay CombinedRandomDay(unsigned seed, int orders, bool longNumbers) {
  std::mt19937 random(seed);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  CombinedDay day;
  int second = 0;
  auto nextTime = [&second] {
    char time[16];
    std::snprintf(time, sizeof time, "09:%02d:%02d", second / 60 % 60, second % 60);
    ++second;
    return std::string(time);
  };
  struct Order {
    std::string number;
    int market;  // 0 future, 1 spread, 2 option, 3 combination
    const char* symbol;
    char side, openClose;
    double price;
    int qty;
  };
  std::vector<Order> book;
  for (int o = 0; o < orders; ++o) {
    char number[16];
    std::snprintf(number, sizeof number, longNumbers ? "%07d" : "%05d", longNumbers ? 1000000 + o * 3 : 100 + o * 7);
    const char* symbols[] = {"TXF", "MXF", "TXO"};
    const int market = pick(4);
    book.push_back({number, market, market >= 2 ? symbols[2] : symbols[pick(2)], pick(2) ? 'B' : 'S', "012"[pick(3)],
                    100.0 + pick(5) * 0.5, 1 + pick(6)});
  }
  std::vector<int> steps(static_cast<size_t>(orders), 0);
  const int records = orders * 5;
  for (int n = 0; n < records; ++n) {
    const int o = pick(orders);
    Order& order = book[static_cast<size_t>(o)];
    char kind = 'O', status = '1';
    double price = order.price;
    int qty = order.qty;
    if (steps[static_cast<size_t>(o)]++ > 0) {
      switch (pick(6)) {
        case 0:
        case 1:
        case 2:
          kind = 'T';
          qty = 1 + pick(order.qty);
          price = order.price + pick(3) * 0.5;
          break;
        case 3:
          status = '2';
          price = pick(2) ? 0 : order.price + 1;
          qty = 0;
          break;
        case 4:
          status = pick(2) ? '3' : '5';
          price = 0;
          qty = 0;
          break;
        default: status = '6'; break;
      }
    }
    const std::string time = nextTime();
    if (order.market < 2) {
      TFutureOT r = AcctListTest::OrderRow<TFutureOT>(kind, order.number.c_str(), status, qty, price, time.c_str());
      AcctListTest::ContractLeg(r, order.symbol, order.side, order.openClose);
      r.Num63 = status == '2' ? 2 : 0;
      if (order.market == 1) {
        r.Symbol2 = order.symbol;
        r.ComboName = "SPREAD";
        r.Price2 = price / 2;
      }
      day.arrival.push_back({false, day.futures.size()});
      day.futures.push_back(r);
    } else {
      TOptionOT r = AcctListTest::OrderRow<TOptionOT>(kind, order.number.c_str(), status, qty, price, time.c_str());
      AcctListTest::ContractLeg(r, order.symbol, order.side, order.openClose);
      r.Strike = 22000 + 100 * (o % 3);
      r.CallPut = o % 2 ? 'C' : 'P';
      r.OptSymbol = order.market == 3 ? "TXO/TXO" : "TXO22000L4";
      if (order.market == 3) r.Symbol2 = "TXO";
      r.Num123 = status == '2' ? 1 : 0;
      day.arrival.push_back({true, day.options.size()});
      day.options.push_back(r);
    }
  }
  return day;
}

// A pushed record leaves the list as a rebuild from all the records would: row order, merged
// fills, closings, done and running quantities, under every group, data type, sort and market.
TEST_F(AcctListCombinedOrders, PushedRecordsMatchARebuildFromAllRecords) {
  struct Mode {
    int group, dataType, sort, market;
  };
  std::vector<Mode> modes;
  for (int group : {0, 1, 2})
    for (int dataType : {0, 1, 2})
      for (int sort : {0, 1, 2, 3}) modes.push_back({group, dataType, sort, 0});
  modes.push_back({2, 0, 1, 1});
  modes.push_back({2, 1, 0, 2});
  modes.push_back({2, 0, 2, 4});
  for (unsigned seed = 1; seed <= 3; ++seed) {
    for (bool longNumbers : {false, true}) {
      const CombinedDay day = CombinedRandomDay(seed, 9, longNumbers);
      for (const Mode& m : modes) {
        const std::string name = "seed " + std::to_string(seed) + (longNumbers ? " long" : "") + " group " +
                                 std::to_string(m.group) + " type " + std::to_string(m.dataType) + " sort " +
                                 std::to_string(m.sort) + " market " + std::to_string(m.market);
        auto setUp = [&m](CFutOptList& list) {
          list.SetDataType(m.dataType, m.sort, 0, m.market);
          list.SetOOGroup(m.group);
        };
        CFutOptList pushed;
        setUp(pushed);
        const size_t loaded = day.arrival.size() / 3;
        std::vector<TFutureOT> futures;
        std::vector<TOptionOT> options;
        for (size_t n = 0; n < loaded; ++n) {
          if (day.arrival[n].first)
            options.push_back(day.options[day.arrival[n].second]);
          else
            futures.push_back(day.futures[day.arrival[n].second]);
        }
        pushed.FillFut(futures.data(), static_cast<int>(futures.size()));
        pushed.FillOPT(options.data(), static_cast<int>(options.size()));
        for (size_t n = loaded; n < day.arrival.size(); ++n) {
          if (day.arrival[n].first) {
            options.push_back(day.options[day.arrival[n].second]);
            pushed.AddOPT(options.back());
          } else {
            futures.push_back(day.futures[day.arrival[n].second]);
            pushed.AddFut(futures.back());
          }
          CFutOptList rebuilt;
          setUp(rebuilt);
          rebuilt.FillFut(futures.data(), static_cast<int>(futures.size()));
          rebuilt.FillOPT(options.data(), static_cast<int>(options.size()));
          ASSERT_EQ(CombinedFullRows(pushed), CombinedFullRows(rebuilt)) << name << " after record " << n;
          ASSERT_EQ(pushed.SrcSize(), rebuilt.SrcSize()) << name;
        }
        // A mode change afterwards refilters the rows kept: those of the pushes match too.
        CFutOptList rebuilt;
        setUp(rebuilt);
        rebuilt.FillFut(futures.data(), static_cast<int>(futures.size()));
        rebuilt.FillOPT(options.data(), static_cast<int>(options.size()));
        pushed.SetOOGroup((m.group + 1) % 3);
        rebuilt.SetOOGroup((m.group + 1) % 3);
        ASSERT_EQ(CombinedFullRows(pushed), CombinedFullRows(rebuilt)) << name << " after a mode change";
      }
    }
  }
}

// Pushes into a list sorted by contract, side and order (sort 2 with group 2): each pushed row
// takes its place among the others, a change without a price takes the entry's, a cancellation
// of a traded order stands as its own row and completes the entry's done quantity, one of an
// untraded order replaces the entry, and the running quantities follow.
TEST_F(AcctListCombinedOrders, PushesFindTheirPlaceAndTotals) {
  CFutOptList list;
  list.SetDataType(1, 2, 0, 0);
  list.SetOOGroup(2);
  std::vector<TFutureOT> day = {CFut('O', "00001", '1', 5, 100, "09:00"), CFut('O', "00002", '1', 3, 101, "09:01"),
                                CFut('T', "00001", '1', 2, 100, "09:02")};
  list.FillFut(day.data(), 3);
  list.FillOPT(nullptr, 0);
  EXPECT_EQ(CombinedRows(list), "1O000011 5@100 d2 r0;1T000011 2@100 d0 r2;1O000021 3@101 d0 r0;");
  list.AddFut(CFut('T', "00002", '1', 1, 99.5, "09:03"));
  EXPECT_EQ(CombinedRows(list),
            "1O000011 5@100 d2 r0;1T000011 2@100 d0 r2;1O000021 3@101 d1 r0;1T000021 1@99.5 d0 r3;");
  list.AddFut(CFut('O', "00002", '2', 0, 0, "09:04"));
  EXPECT_EQ(
      CombinedRows(list),
      "1O000011 5@100 d2 r0;1T000011 2@100 d0 r2;1O000021 3@101 d1 r0;1O000022 0@101 d0 r0;1T000021 1@99.5 d0 r3;");
  list.AddFut(CFut('O', "00001", '3', 0, 0, "09:05"));
  EXPECT_EQ(CombinedRows(list),
            "1O000011 5@100 d5 r0;1O000013 0@100 d0 r0;1T000011 2@100 d0 r2;1O000021 3@101 d1 r0;"
            "1O000022 0@101 d0 r0;1T000021 1@99.5 d0 r3;");
  list.AddFut(CFut('O', "00000", '1', 4, 102, "09:06"));
  list.AddFut(CFut('O', "00000", '3', 0, 0, "09:07"));
  EXPECT_EQ(CombinedRows(list),
            "1O000003 4@102 d4 r0;1O000011 5@100 d5 r0;1O000013 0@100 d0 r0;1T000011 2@100 d0 r2;"
            "1O000021 3@101 d1 r0;1O000022 0@101 d0 r0;1T000021 1@99.5 d0 r3;");
}

}  // namespace
