// The combined futures/options order list: conversion into one row type, market-type and
// currency filters, done quantities, subtotals and the group-dependent sort key.
#include <gtest/gtest.h>

#include <cstdio>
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
  std::string out;
  for (int i = 0; i < list.Size(); ++i) {
    const TFutureOT3 r = list.GetRecNo(i);
    out += std::to_string(r.MarketType) + AcctListTest::OrderText(r) + " r" + std::to_string(r.RunningQty) + ";";
  }
  return out;
}

class AcctListCombinedOrders : public AcctListTest::AcctListFixture {
 protected:
  void SetUp() override {
    AcctListFixture::SetUp();
    VeskConfig::CGlobalSettingLoader::SetOTRSummarizeSingleItem(FALSE);
  }
  void TearDown() override {
    VeskConfig::CGlobalSettingLoader::SetOTRSummarizeSingleItem(TRUE);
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

}  // namespace
