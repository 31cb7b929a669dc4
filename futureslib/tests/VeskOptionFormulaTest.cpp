// Expected values are hand calculations from the exchange's rules (strike, premium and margin
// arithmetic written out in the comments), not the library's own formulas.
#include "FuturesTestSupport.h"
#include "VeskOptionFormula.h"

using namespace VeskFuturesType;
using namespace VeskOptionFormula;

namespace {

class OptionFormula : public FuturesFixture {
 protected:
  void SetUp() override {
    FuturesFixture::SetUp();
    CVeskCommodity* futures = Repo().FindCommodity(Repo().QueryCommodityIDBySymbol("TXFL6"));
    ASSERT_NE(futures, nullptr);
    futures->SetProperty(eCPBlanceMargin, static_cast<LONG>(83000));
  }
  // An index option with margin amounts A 40000 and B 20000, multiplier 50, price dot 1.
  uint32_t IndexOption(unsigned char callPut, LONG strike, LONG strikeDot = 0) {
    SOption o;
    o.callPut = callPut;
    o.strike = strike;
    o.strikeDot = strikeDot;
    const uint32_t id = AddOption(o);
    CVeskCommodity* option = Repo().FindCommodity(id);
    option->SetProperty(eCPTradeMarginA, static_cast<LONG>(40000));
    option->SetProperty(eCPTradeMarginB, static_cast<LONG>(20000));
    return id;
  }
  static SOptionInfo Leg(uint32_t id, ETacticAction action, LONG trade, LONG underlying = 0) {
    return SOptionInfo{id, action, trade, underlying, 0, 0};
  }
};

TEST_F(OptionFormula, BreakEvenTruncatesThePremiumToPoints) {
  const uint32_t call = IndexOption('C', 8000);
  // 125.5 points of premium count as 125.
  EXPECT_EQ(PLB_Call(Leg(call, eTacticBuyCall, 1255)), 8125);
  EXPECT_EQ(PLB_Put(Leg(call, eTacticBuyPut, 1255)), 7875);
  EXPECT_EQ(PLB_Call(Leg(0xFFFFFFFFu, eTacticBuyCall, 1255)), 0);
}

TEST_F(OptionFormula, PayoffAtExpiryOfEachActionAcrossPrices) {
  const SOptionInfo leg = Leg(IndexOption('C', 9000), eTacticBuyCall, 1505);  // strike 9000, premium 150
  struct SCase {
    LONG price, buyCall, sellCall, buyPut, sellPut;
  };
  // Long call max(S - K, 0) - c; long put max(K - S, 0) - c; the sold legs the negatives.
  const SCase cases[] = {
      {8500, -150, 150, 350, -350}, {8850, -150, 150, 0, 0}, {8999, -150, 150, -149, 149}, {9000, -150, 150, -150, 150},
      {9100, -50, 50, -150, 150},   {9150, 0, 0, -150, 150}, {9400, 250, -250, -150, 150},
  };
  for (const SCase& c : cases) {
    double buyCall = 1, sellCall = 1, buyPut = 1, sellPut = 1;
    Premium_BuyCall(leg, c.price, buyCall);
    Premium_SellCall(leg, c.price, sellCall);
    Premium_BuyPut(leg, c.price, buyPut);
    Premium_SellPut(leg, c.price, sellPut);
    EXPECT_EQ(buyCall, c.buyCall) << c.price;
    EXPECT_EQ(sellCall, c.sellCall) << c.price;
    EXPECT_EQ(buyPut, c.buyPut) << c.price;
    EXPECT_EQ(sellPut, c.sellPut) << c.price;
  }
}

TEST_F(OptionFormula, PayoffReadsADecimalStrikeInPointsLikeTheBreakEven) {
  // Strike 9000.5 stored as 90005 with one strike decimal: 9000 points, as every other figure
  // counts it; the payoff at the break-even is zero.
  const SOptionInfo leg = Leg(IndexOption('C', 90005, 1), eTacticBuyCall, 1505);
  EXPECT_EQ(PLB_Call(leg), 9150);
  double value = 1;
  Premium_BuyCall(leg, 9150, value);
  EXPECT_EQ(value, 0);
  Premium_BuyCall(leg, 9100, value);
  EXPECT_EQ(value, -50);
}

TEST_F(OptionFormula, IndexOptionMarginsUseTheFixedAmountsLessTheOutOfTheMoneyAmount) {
  const uint32_t call = IndexOption('C', 9000), put = IndexOption('P', 9000);
  // Call 200 points out of the money: 40000 - 200 * 50 = 30000 > 20000.
  EXPECT_EQ(GetCallMargin(Leg(call, eTacticSellCall, 0, 8800)), 30000);
  EXPECT_EQ(GetCallMargin(Leg(call, eTacticSellCall, 0, 9200)), 40000);  // in the money: A
  EXPECT_EQ(GetCallMargin(Leg(call, eTacticSellCall, 0, 8000)), 20000);  // 40000 - 50000 < B
  EXPECT_EQ(GetPutMargin(Leg(put, eTacticSellPut, 0, 9200)), 30000);
  EXPECT_EQ(GetPutMargin(Leg(put, eTacticSellPut, 0, 8800)), 40000);
  EXPECT_EQ(GetPutMargin(Leg(put, eTacticSellPut, 0, 9700)), 20000);
  // With its premium value 1505 * 50 / 10 = 7525.
  EXPECT_EQ(GetMargin_Single(Leg(call, eTacticSellCall, 1505, 8800)), 37525);
  EXPECT_EQ(GetMargin_Single(Leg(call, eTacticBuyCall, 1505, 8800)), 0);
  EXPECT_EQ(GetMargin_Single(Leg(call, eTacticNone, 1505, 8800)), 0);
}

TEST_F(OptionFormula, StockOptionMarginsFollowTheRatios) {
  CVeskCommodity* stock = AddCommodity(eMarketTSE, "2330", 2);
  ASSERT_NE(stock, nullptr);
  SOption o;
  o.strike = 62000;  // 620.00
  o.strikeDot = 2;
  o.dot = 2;
  o.multiplier = 2000;
  o.underlying = "2330";
  const uint32_t call = AddOption(o);
  Repo().FindCommodity(call)->SetProperty(eCPTradeMarginRatioA, static_cast<LONG>(1350));
  Repo().FindCommodity(call)->SetProperty(eCPTradeMarginRatioB, static_cast<LONG>(700));
  // Underlying 600.05: A = 13.5% * 2000 * 600.05 = 162013.5 -> 162014; B = 7% -> 84007;
  // out of the money (620 - 600.05) * 2000 = 39900; 162014 - 39900 = 122114.
  EXPECT_EQ(GetCallMargin(Leg(call, eTacticSellCall, 0, 60005)), 122114);

  o.callPut = 'P';
  o.strike = 62050;  // 620.50
  const uint32_t put = AddOption(o);
  Repo().FindCommodity(put)->SetProperty(eCPTradeMarginRatioA, static_cast<LONG>(500));
  Repo().FindCommodity(put)->SetProperty(eCPTradeMarginRatioB, static_cast<LONG>(705));
  // A = 5% * 2000 * 600.05 = 60005; B = 620.50 * 2000 * 7.05% = 87490.5 -> 87491 (the strike with
  // its decimals); in the money, so nothing is taken off A; B is the larger.
  EXPECT_EQ(GetPutMargin(Leg(put, eTacticSellPut, 0, 60005)), 87491);
}

TEST_F(OptionFormula, UnknownUnderlyingGivesNoMargin) {
  SOption o;
  o.underlying = "NOPE";
  const uint32_t call = AddOption(o);
  EXPECT_EQ(GetCallMargin(Leg(call, eTacticSellCall, 100, 9000)), 0);
  EXPECT_EQ(GetPutMargin(Leg(call, eTacticSellPut, 100, 9000)), 0);
}

TEST_F(OptionFormula, PairMargins) {
  const uint32_t call9000 = IndexOption('C', 9000), call9200 = IndexOption('C', 9200);
  const uint32_t put9000 = IndexOption('P', 9000);
  // Vertical spread: 200 points * 50.
  EXPECT_EQ(GetSpreadeMargin(Leg(call9200, eTacticBuyCall, 0), Leg(call9000, eTacticSellCall, 0)), 10000);
  EXPECT_EQ(GetSpreadeMargin(Leg(call9000, eTacticBuyCall, 0), Leg(call9200, eTacticSellCall, 0)), 10000);

  // Time spread: max(83000 / 10, |1500 - 1200| * 50 * 2) = 30000; equal prices count 150 whole.
  EXPECT_EQ(GetTimeSpreadeMargin(Leg(call9000, eTacticBuyCall, 1500), Leg(call9000, eTacticSellCall, 1200)), 30000);
  EXPECT_EQ(GetTimeSpreadeMargin(Leg(call9000, eTacticBuyCall, 150), Leg(call9000, eTacticSellCall, 150)), 15000);
  EXPECT_EQ(GetTimeSpreadeMargin(Leg(call9000, eTacticBuyCall, 10), Leg(call9000, eTacticSellCall, 40)), 8300);

  // Sold straddle at 8800: call 30000 + 5000 premium, put 40000 + 4000; the larger (44000) plus
  // the call's premium value 5000.
  const SOptionInfo soldCall = Leg(call9000, eTacticSellCall, 1000, 8800);
  const SOptionInfo soldPut = Leg(put9000, eTacticSellPut, 800, 8800);
  EXPECT_EQ(GetBoxSpreadeMargin(soldCall, soldPut), 49000);
  EXPECT_EQ(GetBoxSpreadeMargin(soldPut, soldCall), 49000);
  EXPECT_EQ(GetBoxSpreadeMargin(Leg(call9000, eTacticBuyCall, 1000, 8800), soldPut), 0);
  // At 9200 the call's margin is the larger (40000 + 5000 vs 30000 + 4000): plus the put's 4000.
  EXPECT_EQ(GetBoxSpreadeMargin(Leg(call9000, eTacticSellCall, 1000, 9200), Leg(put9000, eTacticSellPut, 800, 9200)),
            49000);

  // By kind.
  const SOptionInfo boughtCall = Leg(call9000, eTacticBuyCall, 1000, 8800);
  const SOptionInfo boughtPut = Leg(put9000, eTacticBuyPut, 800, 8800);
  EXPECT_EQ(GetMargin_Compose(eOptionBullCallSpread, soldCall, soldPut), 0);
  EXPECT_EQ(GetMargin_Compose(eOptionBuyStraddle, boughtCall, boughtPut), 0);
  EXPECT_EQ(GetMargin_Compose(eOptionBearCallSpread, Leg(call9200, eTacticBuyCall, 0), soldCall), 10000);
  EXPECT_EQ(GetMargin_Compose(eOptionSellStraddle, soldCall, soldPut), 49000);
  EXPECT_EQ(GetMargin_Compose(eOptionSellCall, soldCall, soldPut), 35000 + 44000);
}

TEST(OptionKinds, SingleLegsAndOrderSides) {
  EXPECT_EQ(QueryOptionType_Single({1, eTacticSellCall, 0, 0, 0, 0}), eOptionSellCall);
  EXPECT_EQ(QueryOptionType_Single({1, eTacticSellPut, 0, 0, 0, 0}), eOptionSellPut);
  EXPECT_EQ(QueryOptionType_Single({1, eTacticBuyPut, 0, 0, 0, 0}), eOptionOther);
  EXPECT_EQ(QueryTacticAction_Single(OrderType::eSideBuy, OrderType::eCall), eTacticBuyCall);
  EXPECT_EQ(QueryTacticAction_Single(OrderType::eSideSell, OrderType::eCall), eTacticSellCall);
  EXPECT_EQ(QueryTacticAction_Single(OrderType::eSideBuy, OrderType::ePut), eTacticBuyPut);
  EXPECT_EQ(QueryTacticAction_Single(OrderType::eSideSell, OrderType::ePut), eTacticSellPut);
  EXPECT_EQ(QueryTacticAction_Single(static_cast<OrderType::ESide>('X'), OrderType::eCall), eTacticNone);
  EXPECT_EQ(QueryTacticAction_Single(OrderType::eSideBuy, static_cast<OrderType::ECallPut>('F')), eTacticNone);
}

TEST(OptionKinds, PairsByActionsStrikesAndExpiries) {
  struct SCase {
    ETacticAction a1;
    LONG k1;
    const char* t1;
    ETacticAction a2;
    LONG k2;
    const char* t2;
    EOptionContract kind;
  };
  const SCase cases[] = {
      {eTacticBuyCall, 9000, "202612", eTacticSellCall, 9200, "202612", eOptionBullCallSpread},
      {eTacticBuyCall, 9200, "202612", eTacticSellCall, 9000, "202612", eOptionBearCallSpread},
      {eTacticBuyCall, 9000, "202612", eTacticSellCall, 9000, "202612", eOptionOther},
      {eTacticSellPut, 9000, "202612", eTacticBuyPut, 9100, "202612", eOptionBearPutSpread},
      {eTacticSellPut, 9100, "202612", eTacticBuyPut, 9000, "202612", eOptionBullPutSpread},
      {eTacticSellPut, 9000, "202612", eTacticBuyPut, 9100, "202701", eOptionOther},
      {eTacticBuyCall, 9000, "202612", eTacticSellCall, 9000, "202701", eOptionCallTimeSpread},
      {eTacticSellPut, 9000, "202612", eTacticBuyPut, 9000, "202701", eOptionPutTimeSpread},
      {eTacticBuyCall, 9000, "202612", eTacticBuyCall, 9000, "202701", eOptionOther},
      {eTacticBuyCall, 9000, "202612", eTacticSellCall, 9100, "202701", eOptionOther},
      {eTacticBuyPut, 9000, "202612", eTacticBuyCall, 9000, "202612", eOptionBuyStraddle},
      {eTacticBuyCall, 9100, "202612", eTacticBuyPut, 9000, "202612", eOptionBuyStrangle},
      {eTacticSellCall, 9000, "202612", eTacticSellPut, 9000, "202612", eOptionSellStraddle},
      {eTacticSellPut, 8900, "202612", eTacticSellCall, 9000, "202612", eOptionSellStrangle},
      {eTacticBuyPut, 9000, "202612", eTacticSellCall, 9000, "202612", eOptionBuyPutSellCall},
      {eTacticBuyPut, 9000, "202612", eTacticSellCall, 9100, "202612", eOptionOther},
      {eTacticSellPut, 9000, "202612", eTacticBuyCall, 9000, "202612", eOptionBuyCallSellPut},
      {eTacticSellPut, 9000, "202612", eTacticBuyCall, 9100, "202612", eOptionOther},
      {eTacticSellPut, 9000, "202612", eTacticSellPut, 9100, "202612", eOptionOther},
      {eTacticNone, 9000, "202612", eTacticSellPut, 9100, "202612", eOptionOther},
      {eTacticBuyCall, 9000, "a", eTacticSellCall, 9000, "A", eOptionCallTimeSpread},  // case-sensitive
  };
  for (const SCase& c : cases) {
    const STacticFieldInfo one{c.a1, c.k1, c.t1}, two{c.a2, c.k2, c.t2};
    EXPECT_EQ(QueryTacticAction_Compose(one, two), c.kind) << c.a1 << " " << c.k1 << " " << c.a2 << " " << c.k2;
    EXPECT_EQ(QueryTacticAction_Compose(two, one), c.kind) << "swapped";
  }
}

}  // namespace
