#include <cmath>

#include "CVeskCommodity.h"
#include "MDLibTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataMsgHandler.h"
#include "VeskSelfOperationData.h"
#include "CVeskCommodityGroupRepository.h"
#include "CommodityReferenceHelper.h"

using namespace VeskDataLib;
using namespace VeskDataGroup;

namespace {

class Valuation : public MDLibFixture {
 protected:
  void SetUp() override {
    MDLibFixture::SetUp();
    ASSERT_TRUE(w.CreateTop());
  }
  void TearDown() override {
    w.DestroyWindow();
    MDLibFixture::TearDown();
  }
  void Prices(CVeskCommodity* c, LONG trade, LONG bid, LONG ask) {
    auto* record = static_cast<CCommonPriceVolumeData*>(c->CreateData(eCommonPriceVolumeData));
    ASSERT_NE(record, nullptr);
    record->TradePrice = trade;
    record->BidPrice = bid;
    record->AskPrice = ask;
  }
  CVeskCommodity* Option(const char* symbol, char callPut) {
    CVeskCommodity* o = Add(eMarketTFO, symbol, 0);
    o->SetProperty(eCPUnderlyingSymbol, "TXF");
    o->SetProperty(eCPCallPut, static_cast<LONG>(callPut));
    o->SetProperty(eCPStrikePrice, static_cast<LONG>(1000));
    o->SetProperty(eCPStrikePriceDot, static_cast<LONG>(0));
    o->SetProperty(eCPContractDate, "202401");
    o->SetProperty(eCPTradeContractMultiplier, static_cast<LONG>(50));
    o->SetProperty(eCPDayRemain, static_cast<LONG>(30));
    o->SetProperty(eCPRefPrice, static_cast<LONG>(48));
    return o;
  }
  LRESULT Request(uint32_t id, int group) {
    HWND sink = CVeskDataHolder::Instance()->GetSelfOperationData()->GetNotifyWnd();
    return ::SendMessage(sink, WM_VESK_VALUATION_REQUEST, id, group);
  }
  CRecordingWnd w;
};

}  // namespace

// A put with ask 50 and strike 1000, its call's bid 60 and the month's futures ask 1015; the
// underlying is the continuous contract, whose product code names the month's futures.
TEST_F(Valuation, PutComposeAndArbitrageSpreadFromThePair) {
  CVeskCommodity* underlying = Add(eMarketFUT, "TXF00", 0);
  underlying->SetProperty(eCPRefPrice, static_cast<LONG>(1010));
  underlying->SetProperty(eCPCommId, "TXF");
  CVeskCommodity* futures = Add(eMarketFUT, "TXFF", 0);  // January
  Prices(futures, 1012, 1013, 1015);
  CVeskCommodity* put = Option("TXO1000P4", 'P');
  Prices(put, 49, 48, 50);
  CVeskCommodity* call = Option("TXO1000C4", 'C');
  Prices(call, 61, 60, 62);
  for (CVeskCommodity* option : {put, call}) option->SetProperty(eCPUnderlyingSymbol, "TXF00");

  ASSERT_EQ(RegisterTrigger(w, put->GetCommodityID(), eOptionAnalyticValuationData), 1);
  EXPECT_EQ(Request(put->GetCommodityID(), eOptionAnalyticValuationData), 1);
  auto* record = static_cast<COptionAnalyticValuationData*>(put->GetData(eOptionAnalyticValuationData));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Compose, 1010);
  EXPECT_EQ(record->ArbitrageSpread, -5);
  EXPECT_EQ(record->Premium, 49 * 50);
  // 1000 - 1012 is no intrinsic value for the put.
  EXPECT_EQ(record->EmbeddedValue, static_cast<int32_t>(0x80000001u));
  ASSERT_EQ(w.Count(WM_VESK_DATA_TRIGGER), 1);
  const uint32_t mask = DataTriggerMask(w.calls.back().lParam);
  EXPECT_EQ(DataTriggerGroup(w.calls.back().lParam), eOptionAnalyticValuationData);
  EXPECT_TRUE(mask & (1u << 14));
  EXPECT_TRUE(mask & (1u << 15));
  EXPECT_TRUE(mask & (1u << 11));
}

// The exchange quotes the index options' premium on one decimal and the futures on whole points:
// a call struck at 18000 over the month's futures at 18030 (bid 18029) is worth 30.0 inside, the
// rest of its 104.5 is time, and its composed futures and spread are at its own decimal.
TEST_F(Valuation, TheMonthsFuturesAreReadAtTheirOwnDecimals) {
  CVeskCommodity* underlying = Add(eMarketFUT, "TXF00", 0);
  underlying->SetProperty(eCPRefPrice, static_cast<LONG>(18010));
  underlying->SetProperty(eCPCommId, "TXF");
  CVeskCommodity* futures = Add(eMarketFUT, "TXFF", 0);  // January
  Prices(futures, 18030, 18029, 18031);
  CVeskCommodity* call = Add(eMarketTFO, "TXO18000C4", 1);
  CVeskCommodity* put = Add(eMarketTFO, "TXO18000P4", 1);
  for (CVeskCommodity* option : {call, put}) {
    option->SetProperty(eCPUnderlyingSymbol, "TXF00");
    option->SetProperty(eCPCallPut, static_cast<LONG>(option == call ? 'C' : 'P'));
    option->SetProperty(eCPStrikePrice, static_cast<LONG>(18000));
    option->SetProperty(eCPStrikePriceDot, static_cast<LONG>(0));
    option->SetProperty(eCPContractDate, "202401");
    option->SetProperty(eCPTradeContractMultiplier, static_cast<LONG>(50));
    option->SetProperty(eCPDayRemain, static_cast<LONG>(30));
    option->SetProperty(eCPRefPrice, static_cast<LONG>(1000));
  }
  Prices(call, 1045, 1040, 1050);
  Prices(put, 895, 890, 900);
  ASSERT_NE(call->CreateData(eOptionAnalyticValuationData), nullptr);

  EXPECT_EQ(Request(call->GetCommodityID(), eOptionAnalyticValuationData), 1);
  const auto* record = static_cast<COptionAnalyticValuationData*>(call->GetData(eOptionAnalyticValuationData));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->EmbeddedValue, 300);
  EXPECT_EQ(record->TimeValue, 745);
  EXPECT_EQ(record->Compose, 180000 + 1050 - 890);
  EXPECT_EQ(record->ArbitrageSpread, 180290 + 890 - 180000 - 1050);
}

TEST_F(Valuation, RequestsWithoutARecordChangeNothing) {
  CVeskCommodity* put = Option("TXO1000P4", 'P');
  EXPECT_EQ(Request(put->GetCommodityID(), eOptionAnalyticValuationData), 1);
  EXPECT_EQ(Request(0xFFFFFFFFu, eOptionAnalyticValuationData), 1);
  EXPECT_EQ(Request(put->GetCommodityID(), 3), 1);
  EXPECT_FALSE(put->ExistData(eOptionAnalyticValuationData));
}

// F = S e^(rT) with S 100.00, r 0.015 (the default rate) and a year: 101.5113... -> 10151.
TEST_F(Valuation, FuturesTheoreticalPriceAtItsDot) {
  Add(eMarketTSEI, "TSEA", 2);
  CVeskCommodity* futures = Add(eMarketFUT, "TXFF", 2);
  futures->SetProperty(eCPRefPrice, static_cast<LONG>(10000));
  futures->SetProperty(eCPDayRemain, static_cast<LONG>(365));
  auto* record = static_cast<CFuturesAnalyticValuationData*>(futures->CreateData(eFuturesAnalyticValuationData));
  ASSERT_NE(record, nullptr);
  // No underlying named: untouched.
  Request(futures->GetCommodityID(), eFuturesAnalyticValuationData);
  EXPECT_EQ(record->TheoreticalPrice, static_cast<int32_t>(0x80000001u));
  futures->SetProperty(eCPUnderlyingSymbol, "TSEA");
  Request(futures->GetCommodityID(), eFuturesAnalyticValuationData);
  EXPECT_EQ(record->TheoreticalPrice, 10151);
}

// A new historical volatility of an underlying asks for the valuation of each option of its series
// that holds a valuation record, and of none other.
TEST_F(Valuation, NewHistoryVolatilityRevaluesTheSeriesOptionsThatHoldARecord) {
  CVeskCommodity* underlying = Add(eMarketFUT, "TXF00", 0);
  underlying->SetProperty(eCPRefPrice, static_cast<LONG>(1010));
  underlying->SetProperty(eCPCommId, "TXF");
  Prices(Add(eMarketFUT, "TXFF", 0), 1012, 1013, 1015);
  CVeskCommodity* put = Option("TXO1000P4", 'P');
  Prices(put, 49, 48, 50);
  CVeskCommodity* call = Option("TXO1000C4", 'C');
  Prices(call, 61, 60, 62);
  for (CVeskCommodity* option : {put, call}) option->SetProperty(eCPUnderlyingSymbol, "TXF00");
  CVeskCommodityGroup* series = CVeskDataHolder::Instance()->GetGroupRepository()->AddRelatedGroup(
      6, 0x5754, nullptr, "TXF00", "TXF00");
  ASSERT_NE(series, nullptr);
  series->Add(call->GetCommodityID());
  series->Add(0xFFFFFFFFu);
  series->Add(put->GetCommodityID());
  ASSERT_EQ(RegisterTrigger(w, put->GetCommodityID(), eOptionAnalyticValuationData), 1);
  w.calls.clear();

  EXPECT_EQ(SetHistoryVolatilityToCommodityProperty(underlying->GetCommodityID(), 2500), 1);
  EXPECT_EQ(CommodityHelper::GetHistoryVolatility(underlying), 2500);
  ASSERT_EQ(w.Count(WM_VESK_DATA_TRIGGER), 1);
  EXPECT_EQ(w.calls.back().wParam, put->GetCommodityID());
  EXPECT_FALSE(call->ExistData(eOptionAnalyticValuationData));
  EXPECT_EQ(SetHistoryVolatilityToCommodityProperty(0xFFFFFFFFu, 2500), 0);
}

// An option priced at its own model price implies the volatility it was priced with, is fairly
// valued, and its leverage is its delta times the underlying over its price.
TEST_F(Valuation, AnOptionAtItsModelPriceImpliesItsVolatility) {
  CVeskCommodity* underlying = Add(eMarketFUT, "TXF", 0);
  underlying->SetProperty(eCPRefPrice, static_cast<LONG>(1010));
  underlying->SetProperty(eCPHistoryVolatility, static_cast<LONG>(20));  // 20 %
  CVeskCommodity* call = Add(eMarketTFO, "TXO01000C4", 2);
  call->SetProperty(eCPUnderlyingSymbol, "TXF");
  call->SetProperty(eCPCallPut, static_cast<LONG>('C'));
  call->SetProperty(eCPStrikePrice, static_cast<LONG>(1000));
  call->SetProperty(eCPStrikePriceDot, static_cast<LONG>(0));
  call->SetProperty(eCPTradeContractMultiplier, static_cast<LONG>(50));
  call->SetProperty(eCPDayRemain, static_cast<LONG>(30));
  call->SetProperty(eCPRefPrice, static_cast<LONG>(2000));
  call->SetProperty(eCPTradeMarginA, static_cast<LONG>(20000));
  call->SetProperty(eCPTradeMarginB, static_cast<LONG>(10000));
  ASSERT_EQ(RegisterTrigger(w, call->GetCommodityID(), eOptionAnalyticValuationData), 1);
  auto* record = static_cast<COptionAnalyticValuationData*>(call->GetData(eOptionAnalyticValuationData));
  ASSERT_NE(record, nullptr);

  EXPECT_EQ(Request(call->GetCommodityID(), eOptionAnalyticValuationData), 1);
  const LONG model = record->TheoreticalPrice;
  ASSERT_GT(model, 1000);  // more than its intrinsic value of 10 points
  EXPECT_EQ(record->DeviationPrice, 2000 - model);
  EXPECT_EQ(record->OptionEvaluate, 2000 > model ? 1 : 2);
  EXPECT_GT(record->Delta, 5000);  // a call a little in the money
  EXPECT_LT(record->Delta, 7000);
  EXPECT_GT(record->Gamma, 0);
  EXPECT_LT(record->Theta, 0);
  EXPECT_GT(record->Margin, record->Premium);
  ASSERT_GE(w.Count(WM_VESK_DATA_TRIGGER), 1);
  const uint32_t mask = DataTriggerMask(w.calls.back().lParam);
  for (int bit : {0, 1, 3, 4, 5, 6, 7, 10, 11, 18, 19}) EXPECT_TRUE(mask & (1u << bit)) << bit;

  Prices(call, model, model - 10, model + 10);
  EXPECT_EQ(Request(call->GetCommodityID(), eOptionAnalyticValuationData), 1);
  EXPECT_NEAR(record->ImpliedVolatility, 2000, 5);
  EXPECT_LT(record->BidPriceIV, record->ImpliedVolatility);
  EXPECT_GT(record->AskPriceIV, record->ImpliedVolatility);
  EXPECT_EQ(record->DeviationPrice, 0);
  EXPECT_EQ(record->OptionEvaluate, 0);
  EXPECT_EQ(record->Premium, static_cast<int32_t>(std::lround(model / 100.0 * 50)));
  EXPECT_NEAR(record->RealLeverage, record->Delta / 10000.0 * 1010 * 100 / (model / 100.0), 1.0);
}

// A warrant is valued on its target stock; its delta counts its exercise ratio.
TEST_F(Valuation, AWarrantsDeltaCountsItsExerciseRatio) {
  CVeskCommodity* stock = Add(eMarketTSE, "2330", 2);
  stock->SetProperty(eCPRefPrice, static_cast<LONG>(60000));
  stock->SetProperty(eCPHistoryVolatility, static_cast<LONG>(3000));  // 30.00 %
  int32_t deltas[2] = {};
  const char* symbols[2] = {"03001C", "03002C"};
  const LONG ratios[2] = {1000, 500};
  for (int i = 0; i < 2; ++i) {
    CVeskCommodity* warrant = Add(eMarketTSE, symbols[i], 2);
    warrant->SetProperty(eCPStockType, static_cast<LONG>(9));
    warrant->SetProperty(eCPTargetSymbol, "2330");
    warrant->SetProperty(eCPWarrantStrikePrice, static_cast<LONG>(60000));  // 600.00
    warrant->SetProperty(eCPExchangeRatio, ratios[i]);
    warrant->SetProperty(eCPDayRemain, static_cast<LONG>(90));
    warrant->SetProperty(eCPRefPrice, static_cast<LONG>(4000));
    auto* record = static_cast<COptionAnalyticValuationData*>(warrant->CreateData(eOptionAnalyticValuationData));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Request(warrant->GetCommodityID(), eOptionAnalyticValuationData), 1);
    EXPECT_NE(record->TheoreticalPrice, static_cast<int32_t>(0x80000001u)) << symbols[i];
    deltas[i] = record->Delta;
  }
  EXPECT_GT(deltas[0], 4000);  // an at-the-money call
  EXPECT_NEAR(deltas[1], deltas[0] / 2, 1);
}
