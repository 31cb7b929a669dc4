// Stock position list: position records merged per stock or kept per record, the day's trades
// moving the quantities and credit amounts, maintenance rates, sums and the currency filter.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CSBList.h"
#include "DataHandlerDouble.h"
#include "KorvixOTRFee.h"
#include "OTRTestSupport.h"
#include "SnapshotData.h"

using KorvixOTRProtocol::TSBL_Data;
using KorvixOTRProtocol::TStockBalance;
using KorvixOTRProtocol::TStockOT;

namespace {

TStockBalance StockBalHeld(const char* symbol, char kind, double qty, double creditQty = 0, double creditLots = 0,
                           double creditAmt = 0, const char* date = "20241204", double price = 0) {
  return {.Symbol = symbol, .Text20 = date, .Value35 = price, .Value57 = qty, .OrderType = kind, .Value95 = creditQty,
          .Value108 = creditAmt, .Value187 = creditLots};
}

TStockOT StockBalTrade(const char* orderNo, const char* symbol, char side, char orderType, int shares, double price,
                       char kind = 'T') {
  return {.RecKind = kind, .OrderNo = orderNo, .Symbol = symbol, .OrderType = orderType, .BSType = side,
          .Num39 = shares, .Price = price, .Value56 = shares * price, .Qty = shares / 1000};
}

std::string StockBalLine(const TSBL_Data& r) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s%c c%g m%d/%d s%d/%d ma%g sa%g k%g%s", r.Symbol.GetString(), r.Kind, r.CashQty,
                r.MarginQty, r.MarginLots, r.ShortQty, r.ShortLots, r.MarginAmt, r.ShortAmt, r.KeepRate,
                r.KeepRateMark == 1 ? " *" : "");
  return buf;
}

std::string StockBalShown(const CSBList& list) { return AcctListTest::ShownRows(list, StockBalLine); }

class AcctListStockBalance : public AcctListTest::AcctListMarketFixture {
 protected:
  void SetUp() override {
    AcctListMarketFixture::SetUp();
    WriteBasic("FEERATE.INI", "[dMaxCreditRate]\nTSERate=0.6\nOTCRate=0.5\n");
    ASSERT_EQ(KorvixOTRProtocol::LoadStockFeeRate(), 1);
    AddStock(eMarketTSE, "2330", "", 5000);
    AddStock(eMarketOTC, "6488", "", 0);
    AddStock(eMarketREG, "7777", "USD", 0);
    AddStock(eMarketTSE, "8888", "USD", 0);
  }
  void AddStock(EMarketType market, const char* symbol, const char* currency, int32_t price) {
    CVeskCommodity* c = AddTraded(market, symbol, currency);
    if (!c || !price) return;
    auto* pv = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::eCommonPriceVolumeData));
    ASSERT_NE(pv, nullptr);
    pv->TradePrice = price;
  }
};

TEST_F(AcctListStockBalance, RowsPerRecordSequence) {
  struct Case {
    const char* name;
    CSBList::TSBType type;
    std::vector<TStockBalance> held;
    std::vector<TStockOT> trades;
    std::string shown;
    double crlt;
    double dblt;
  };
  const std::vector<Case> cases = {
      {"records of one stock merge",
       CSBList::SB_STOCK,
       {StockBalHeld("2330", '0', 2000), StockBalHeld("2330", '1', 3000, 3000, 3, 1200000),
        StockBalHeld("2330", '2', 1000, 1000, 1, 0)},
       {},
       "23300 c2000 m3000/3 s1000/1 ma1.2e+06 sa0 k12;",
       1200000,
       0},
      {"one row per record",
       CSBList::SB_RECORD,
       {StockBalHeld("2330", '0', 2000), StockBalHeld("2330", '1', 3000, 3000, 3, 1200000),
        StockBalHeld("2330", '2', 1000, 1000, 1, 0)},
       {},
       "23300 c2000 m0/0 s0/0 ma0 sa0 k0;23301 c0 m3000/3 s0/0 ma1.2e+06 sa0 k12.5;23302 c0 m0/0 s1000/1 ma0 sa0 k0;",
       1200000,
       0},
      {"margin buy lends the ratio in whole thousands",
       CSBList::SB_STOCK,
       {StockBalHeld("2330", '0', 1000)},
       {StockBalTrade("A0001", "2330", 'B', '1', 1000, 100.5)},
       "23300 c1000 m1000/1 s0/0 ma60000 sa0 k83.33 *;",
       60000,
       0},
      {"short sale in whole hundreds",
       CSBList::SB_STOCK,
       {},
       {StockBalTrade("A0002", "2330", 'S', '2', 1000, 55.55)},
       "23302 c0 m0/0 s1000/1 ma0 sa55500 k0 *;",
       0,
       55500},
      {"trades of one order merge, orders ignored",
       CSBList::SB_STOCK,
       {StockBalHeld("6488", '0', 1000)},
       {StockBalTrade("A0003", "6488", 'B', '0', 1000, 10), StockBalTrade("A0003", "6488", 'B', '0', 1000, 12),
        StockBalTrade("A0004", "6488", 'B', '0', 5000, 12, 'O')},
       "64880 c3000 m0/0 s0/0 ma0 sa0 k0 *;",
       0,
       0},
      {"positions dated today take no trade",
       CSBList::SB_STOCK,
       {StockBalHeld("6488", '0', 1000, 0, 0, 0, "20241205"), StockBalHeld("8888", '0', 0)},
       {StockBalTrade("A0005", "6488", 'B', '0', 1000, 10)},
       "64880 c1000 m0/0 s0/0 ma0 sa0 k0;",
       0,
       0},
      {"margin sold out keeps the cash row without a loan",
       CSBList::SB_STOCK,
       {StockBalHeld("2330", '0', 1000), StockBalHeld("2330", '1', 2000, 2000, 2, 80000)},
       {StockBalTrade("A0006", "2330", 'S', '1', 2000, 50)},
       "23300 c1000 m0/0 s0/0 ma0 sa0 k0 *;",
       0,
       0},
      {"maintenance rate at the reference price",
       CSBList::SB_STOCK,
       {StockBalHeld("2330", '1', 2000, 2000, 2, 60000)},
       {},
       "23301 c0 m2000/2 s0/0 ma60000 sa0 k166.66;",
       60000,
       0},
      {"a record with nothing held is dropped, rows sorted by code",
       CSBList::SB_STOCK,
       {StockBalHeld("6488", '0', 1000), StockBalHeld("2330", '1', 0, 2000, 2, 60000),
        StockBalHeld("2330", '0', 500)},
       {},
       "23300 c500 m0/0 s0/0 ma0 sa0 k0;64880 c1000 m0/0 s0/0 ma0 sa0 k0;",
       0,
       0},
      {"per-record view: a trade joins today's row of its price and kind",
       CSBList::SB_RECORD,
       {StockBalHeld("6488", '0', 1000, 0, 0, 0, "20241204", 10)},
       {StockBalTrade("A0007", "6488", 'B', '0', 1000, 10), StockBalTrade("A0008", "6488", 'B', '0', 2000, 10),
        StockBalTrade("A0009", "6488", 'B', '7', 1000, 10)},
       "64880 c1000 m0/0 s0/0 ma0 sa0 k0;64880 c3000 m0/0 s0/0 ma0 sa0 k0 *;64887 c0 m1000/1 s0/0 ma5000 sa0 k0 *;",
       5000,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSBList list;
    list.SetSBType(c.type);
    std::vector<TStockBalance> held = c.held;
    std::vector<TStockOT> trades = c.trades;
    list.Clear();
    list.Fill(held.data(), static_cast<int>(held.size()), CSBList::CUR_ALL);
    list.Fill(trades.data(), static_cast<int>(trades.size()), CSBList::CUR_ALL);
    EXPECT_EQ(StockBalShown(list), c.shown);
    EXPECT_DOUBLE_EQ(list.GetSNG_CRLT(), c.crlt);
    EXPECT_DOUBLE_EQ(list.GetSNG_DBLT(), c.dblt);
  }
}

TEST_F(AcctListStockBalance, CurrencyFilterAndLiveUpdates) {
  std::vector<TStockBalance> held = {StockBalHeld("2330", '0', 1000), StockBalHeld("7777", '0', 1000),
                                     StockBalHeld("8888", '0', 1000), StockBalHeld("9999", '0', 1000)};
  struct Case {
    CSBList::TCURRENCY currency;
    std::string codes;
  };
  const Case cases[] = {{CSBList::CUR_ALL, "2330 7777 8888 9999 "},
                        {CSBList::CUR_TWD, "2330 7777 9999 "},
                        {CSBList::CUR_USD, "8888 "},
                        {CSBList::CUR_CNY, ""}};
  for (const Case& c : cases) {
    CSBList list;
    list.Fill(held.data(), static_cast<int>(held.size()), c.currency);
    list.Fill(static_cast<TStockOT*>(nullptr), 0, c.currency);
    std::string codes;
    for (int i = 0; i < list.Size(); ++i) codes += std::string(list.GetRecNo(i).Symbol.view()) + " ";
    EXPECT_EQ(codes, c.codes) << c.currency;
  }

  CSBList list;
  std::vector<TStockBalance> margin = {StockBalHeld("2330", '1', 2000, 2000, 2, 60000)};
  list.Fill(margin.data(), 1, CSBList::CUR_ALL);
  list.Fill(static_cast<TStockOT*>(nullptr), 0, CSBList::CUR_ALL);
  list.UpdateKEEP_RATE("2330", 60);
  EXPECT_DOUBLE_EQ(list.GetRecNo(0).KeepRate, 200);
  EXPECT_NE(list.GetRecNo(0).KeepRateMark, 1);
  // A live trade moves the quantities now at once, and its loan reaches the sum.
  list.Add(StockBalTrade("A0010", "2330", 'B', '1', 1000, 100));
  EXPECT_EQ(list.GetRecNo(0).MarginQty, 3000);
  EXPECT_DOUBLE_EQ(list.GetSNG_CRLT(), 120000);
  EXPECT_EQ(list.GetRecNo(0).KeepRateMark, 1);
  // Borrowed stock changes a merged row without marking it.
  CSBList lent;
  std::vector<TStockBalance> cash = {StockBalHeld("6488", '0', 1000)};
  lent.Fill(cash.data(), 1, CSBList::CUR_ALL);
  lent.Fill(static_cast<TStockOT*>(nullptr), 0, CSBList::CUR_ALL);
  lent.Add(StockBalTrade("A0011", "6488", 'S', '5', 1000, 10));
  EXPECT_DOUBLE_EQ(lent.GetRecNo(0).BorrowedQty, -1000);
  EXPECT_NE(lent.GetRecNo(0).KeepRateMark, 1);
  EXPECT_THROW(lent.GetRecNo(1), std::out_of_range);
}

TEST_F(AcctListStockBalance, SecondLayoutRecordsCountShares) {
  VeskConfig::CGlobalSettingTestLoader::SetIsQVStyle(TRUE);
  TStockBalance m = StockBalHeld("2330", '1', 2000, 999, 9, 60000);
  m.Value200 = 5000;
  std::vector<TStockBalance> held = {m, StockBalHeld("6488", '0', 0), StockBalHeld("6488", '0', 0)};
  held[1].Value213 = 1000;  // borrowed shares alone do not keep a record of this layout
  CSBList list;
  list.Fill(held.data(), static_cast<int>(held.size()), CSBList::CUR_ALL);
  list.Fill(static_cast<TStockOT*>(nullptr), 0, CSBList::CUR_ALL);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list.GetRecNo(0).MarginQty, 2000);
  EXPECT_EQ(list.GetRecNo(0).MarginLots, 2000);
  EXPECT_DOUBLE_EQ(list.GetRecNo(0).GuaranteeQty, 0);
}

}  // namespace
