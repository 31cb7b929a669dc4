// Stock order and trade totals: merged trades per order, per-order and tiered fees, taxes by
// instrument, funded amounts and sides of short-class trades, order amounts by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AcctListTestSupport.h"
#include "CCalTotalData.h"
#include "DataHandlerDouble.h"
#include "KorvixOTRFee.h"
#include "OTRTestSupport.h"

using KorvixOTRProtocol::TCalTotal;
using KorvixOTRProtocol::TStockOT;

namespace {

// Bounds in units of 10,000: the first bracket ends at 100,000, the second at 1,000,000.
const char* kStockTotalsFeeRates =
    "[TSEdExchangeFeeRate]\n1=10,0.001425\n2=100,0.001\n"
    "[TSEdDebentureFeeRate]\n1=10,0.0005\n"
    "[OTCdExchangeFeeRate]\n1=10,0.002\n"
    "[OTCdDebentureFeeRate]\n1=10,0.0004\n"
    "[dMaxCreditRate]\nTSERate=0.6\nOTCRate=0.5\n"
    "[dMinLendBondSecurityRate]\nTSERate=0.9\nOTCRate=0.8\n"
    "[TSEdExchangeTaxRate]\nCBRights=0.002\n";

struct StockTotalsRow {
  char kind;
  const char* orderNo;
  const char* symbol;
  char side;
  char orderType;
  char action;
  int lots;
  int shares;
  double price;
  char lotType = '0';
  int group = 1;
  double prevPrice = 0;
  char priceType = '2';
  int market = 5;
};

TStockOT StockTotalsMake(const StockTotalsRow& s) {
  return {.RecKind = s.kind, .OrderStatus = s.action, .OrderNo = s.orderNo, .Symbol = s.symbol,
          .OrderType = s.orderType, .BSType = s.side, .Num39 = s.shares, .Price = s.price,
          .Value56 = s.shares * s.price, .UnitKind = s.lotType, .Qty = s.lots, .PriceType = s.priceType,
          .Work4 = s.market, .Work5 = 1000, .Work6 = s.group, .WorkValue = s.prevPrice};
}

std::vector<TStockOT> StockTotalsRows(const std::vector<StockTotalsRow>& wanted) {
  std::vector<TStockOT> out;
  for (const StockTotalsRow& s : wanted) out.push_back(StockTotalsMake(s));
  return out;
}

class AcctListStockTotals : public AcctListTest::AcctListFixture {
 protected:
  void SetUp() override {
    AcctListFixture::SetUp();
    WriteBasic("FEERATE.INI", kStockTotalsFeeRates);
    ASSERT_EQ(KorvixOTRProtocol::LoadStockFeeRate(), 1);
  }
  void TearDown() override {
    VeskConfig::CGlobalSettingTestLoader::SetOTRRoundType(0);
    VeskConfig::CGlobalSettingTestLoader::SetEnable_Summary_BuySel(FALSE);
    AcctListFixture::TearDown();
  }
};

TEST_F(AcctListStockTotals, TotalsPerRecordSequence) {
  struct Case {
    const char* name;
    std::vector<StockTotalsRow> rows;
    int roundType;
    int crossKind;
    int percentPos;
    int calTypePos;
    TCalTotal want;
  };
  const std::vector<Case> cases = {
      {"two trades of one order merge",
       {{'T', "A0001", "2330", 'B', '0', '1', 3, 3000, 10.0}, {'T', "A0001", "2330", 'B', '0', '1', 1, 1000, 11.0}},
       0, 0, 1, 1, {0, 0, 0, 41000, 0, 0, 58, 0, -41058}},
      {"per-order fee floored", {{'T', "A0002", "2330", 'B', '0', '1', 1, 1000, 41.4}}, 0, 0, 1, 1,
       {0, 0, 0, 41400, 0, 0, 58, 0, -41458}},
      {"per-order fee rounded", {{'T', "A0002", "2330", 'B', '0', '1', 1, 1000, 41.4}}, 1, 0, 1, 1,
       {0, 0, 0, 41400, 0, 0, 59, 0, -41459}},
      {"minimum fee", {{'T', "A0003", "2330", 'B', '0', '1', 1, 1000, 1.0}}, 0, 0, 1, 1,
       {0, 0, 0, 1000, 0, 0, 20, 0, -1020}},
      {"day at the first bound is charged per order", {{'T', "A0004", "2330", 'B', '0', '1', 1, 1000, 100.0}}, 0, 0,
       1, 1, {0, 0, 0, 100000, 0, 0, 142, 0, -100142}},
      {"one unit past the bound takes the schedule",
       {{'T', "A0004", "2330", 'B', '0', '1', 1, 1000, 100.0}, {'T', "A0005", "2330", 'B', '0', '1', 0, 1, 1.0, '2'}},
       0, 0, 1, 1, {0, 0, 0, 100001, 0, 0, 142.502425, 0, -100143}},
      {"taxes by instrument",
       {{'T', "A0006", "2330", 'S', '0', '1', 1, 1000, 10.0},
        {'T', "A0007", "7123l", 'S', '0', '1', 1, 1000, 10.0},
        {'T', "A0008", "0050", 'S', '0', '1', 1, 1000, 10.0, '0', 8}},
       0, 0, 1, 1, {0, 0, 0, 0, 30000, 60, 60, 0, 29880}},
      {"funded amounts, own sides",
       {{'T', "A0009", "2330", 'B', '1', '1', 0, 123456, 1.0, '2'},
        {'T', "A0010", "2330", 'S', '2', '1', 0, 123456, 1.0, '2'}},
       0, 0, 0, 1, {0, 0, 0, 50000, 111200, 370, 289.413425, 98.7648, 60541}},
      {"funded amounts, short trades on the opposite side",
       {{'T', "A0009", "2330", 'B', '1', '1', 0, 123456, 1.0, '2'},
        {'T', "A0010", "2330", 'S', '2', '1', 0, 123456, 1.0, '2'}},
       0, 0, 0, 0, {0, 0, 0, 161200, 0, 370, 289.413425, 98.7648, -161859}},
      {"full amounts, short cover with the sells",
       {{'T', "A0009", "2330", 'B', '1', '1', 0, 123456, 1.0, '2'},
        {'T', "A0011", "2330", 'B', '2', '1', 0, 1000, 1.0, '2'}},
       0, 0, 1, 0, {0, 0, 0, 123456, 1000, 0, 166.957425, 0.8, -122622}},
      {"order amounts, cross kinds off",
       {{'O', "B0011", "2330", 'B', '0', '1', 2, 2000, 50.0},
        {'O', "B0011", "2330", 'B', '0', '6', 2, 2000, 55.0, '0', 1, 50.0},
        {'O', "B0012", "2330", 'B', '0', '1', 5, 5000, 0, '0', 1, 0, '1'},
        {'O', "B0013", "2330", 'S', '1', '1', 1, 1000, 40.0},
        {'O', "B0014", "2330", 'B', '2', '1', 1, 1000, 25.0},
        {'O', "B0015", "2330", 'S', '2', '1', 1, 1000, 20.0},
        {'O', "B0016", "2330", 'B', '1', '1', 1, 1000, 30.0},
        {'O', "B0016", "2330", 'B', '1', '3', 1, 1000, 30.0},
        {'O', "B0017", "2330", 'B', '5', '1', 1, 1000, 30.0}},
       0, 0, 1, 1, {110000, 0, 20000, 0, 0, 0, 0, 0, 0}},
      {"order amounts, cross kinds on",
       {{'O', "B0013", "2330", 'S', '1', '1', 1, 1000, 40.0},
        {'O', "B0014", "2330", 'B', '2', '1', 1, 1000, 25.0},
        {'O', "B0015", "2330", 'S', '2', '1', 1, 1000, 20.0}},
       0, 1, 1, 1, {0, 40000, 45000, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VeskConfig::CGlobalSettingTestLoader::SetOTRRoundType(c.roundType);
    VeskConfig::CGlobalSettingTestLoader::SetEnable_Summary_BuySel(c.crossKind);
    CCalTotalData totals;
    if (c.percentPos == 0) {
      EXPECT_EQ(totals.movePriorPercentPos(), 0);
    }
    if (c.calTypePos == 0) {
      EXPECT_EQ(totals.moveNextCalTypePos(), 0);
    }
    totals.fill(StockTotalsRows(c.rows));
    const TCalTotal got = totals.getCalTotalData();
    EXPECT_DOUBLE_EQ(got.OrderCashAmt, c.want.OrderCashAmt);
    EXPECT_DOUBLE_EQ(got.OrderMarginAmt, c.want.OrderMarginAmt);
    EXPECT_DOUBLE_EQ(got.OrderShortAmt, c.want.OrderShortAmt);
    EXPECT_DOUBLE_EQ(got.BuyAmt, c.want.BuyAmt);
    EXPECT_DOUBLE_EQ(got.SellAmt, c.want.SellAmt);
    EXPECT_DOUBLE_EQ(got.TaxAmt, c.want.TaxAmt);
    EXPECT_NEAR(got.FeeAmt, c.want.FeeAmt, 1e-6);
    EXPECT_NEAR(got.BorrowFeeAmt, c.want.BorrowFeeAmt, 1e-6);
    EXPECT_DOUBLE_EQ(got.NetAmt, c.want.NetAmt);
  }
}

TEST_F(AcctListStockTotals, FeeRecordsAndPositions) {
  CCalTotalData totals;
  totals.fill(StockTotalsRows({{'T', "A0001", "2330", 'B', '0', '1', 3, 3000, 10.0},
                               {'T', "A0001", "2330", 'B', '0', '1', 1, 1000, 11.0},
                               {'T', "A0002", "2330", 'B', '0', '1', 1, 1000, 10.0},
                               {'T', "A0003", "2330", 'S', '0', '1', 0, 0, 10.0, '2'},
                               {'T', "A0003", "2330", 'S', '0', '1', 0, 0, 12.0, '2'}}));
  const auto merged = totals.getStockFeeInfo("A0001");
  EXPECT_EQ(merged.Qty, 4000);
  EXPECT_DOUBLE_EQ(merged.Price, 10.25);
  EXPECT_DOUBLE_EQ(merged.Amount, 41000);
  // Two trades of no quantity average to 0, not to a division by zero.
  EXPECT_DOUBLE_EQ(totals.getStockFeeInfo("A0003").Price, 0);
  const auto missing = totals.getStockFeeInfo("A9999");
  EXPECT_EQ(missing.Side, ' ');
  EXPECT_EQ(missing.OrderType, ' ');
  EXPECT_TRUE(missing.OrderNo.IsEmpty());
  // One key per symbol, side and order type sums its orders' fees.
  EXPECT_NEAR(totals.getStockFeeInfoEx("2330", 'B', '0').Fee, 58.425 + 20, 1e-9);
  EXPECT_DOUBLE_EQ(totals.getStockFeeInfoEx("2330", 'S', '1').Fee, 0);
  totals.clear();
  EXPECT_DOUBLE_EQ(totals.getCalTotalData().BuyAmt, 0);
  EXPECT_NEAR(totals.getStockFeeInfoEx("2330", 'B', '0').Fee, 78.425, 1e-9);  // kept until the next fill

  EXPECT_EQ(totals.getCurrentPercentPos(), 1);
  EXPECT_EQ(totals.movePriorPercentPos(), 0);
  EXPECT_EQ(totals.movePriorPercentPos(), 1);
  EXPECT_EQ(totals.moveNextPercentPos(), 0);
  EXPECT_EQ(totals.moveNextPercentPos(), 1);
  EXPECT_EQ(totals.movePriorCalTypePos(), 0);
  EXPECT_EQ(totals.getCurrentCalTypePos(), 0);
  EXPECT_EQ(totals.moveNextCalTypePos(), 1);

  EXPECT_DOUBLE_EQ(totals.GetOverFeePrice(0, 100001), 142.502425);
  EXPECT_DOUBLE_EQ(totals.GetOverFeePrice(1, 1000), 1001 * 0.0005);
  EXPECT_DOUBLE_EQ(totals.GetOverFeePrice(7, 1000), 0);
}

TEST_F(AcctListStockTotals, FeeQuoteOfOneAmount) {
  CDataLibSession session;
  session.Start();
  CCalTotalData totals;
  // A symbol the market data model does not list takes the over-the-counter rate.
  const auto quote = totals.getTradeFee("9999", '2', 'S', 1000000);
  EXPECT_DOUBLE_EQ(quote.Fee, 2000);
  EXPECT_DOUBLE_EQ(quote.Tax, 0);
  EXPECT_DOUBLE_EQ(quote.BorrowFee, 800);
  EXPECT_DOUBLE_EQ(totals.getTradeFee("9999", '0', 'B', 100).Fee, 20);
  session.Stop();
}

}  // namespace
