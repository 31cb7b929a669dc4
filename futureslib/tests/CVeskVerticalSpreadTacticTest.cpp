// Expected figures are worked by hand: premiums are trade prices over ten (one price decimal),
// money is points times the multiplier 50.
#include "CVeskVerticalSpreadTactic.h"
#include "FuturesTestSupport.h"

using namespace VeskFuturesType;

namespace {

class VerticalSpreadTactic : public FuturesFixture {
 protected:
  uint32_t Option(unsigned char callPut, LONG strike, uint32_t id = 0) {
    SOption o;
    o.callPut = callPut;
    o.strike = strike;
    o.id = id;
    return AddOption(o);
  }
};

TEST_F(VerticalSpreadTactic, CombinationsInListOrder) {
  const uint32_t c9800 = Option('C', 9800), c9900 = Option('C', 9900), c10000 = Option('C', 10000);
  Option('C', 9700);  // below the threshold
  CVeskTacticHBCLSC bearCall;
  CVeskTacticLBCHSC bullCall;
  Build(bearCall, sector, 9000, 9800, 10000);
  Build(bullCall, sector, 9000, 9800, 10000);
  EXPECT_EQ(Rows(bearCall), (std::vector<std::vector<uint32_t>>{{c9900, c9800}, {c10000, c9800}, {c10000, c9900}}));
  EXPECT_EQ(Rows(bullCall), (std::vector<std::vector<uint32_t>>{{c9800, c9900}, {c9800, c10000}, {c9900, c10000}}));
  EXPECT_STREQ(bearCall.GetTacticActionString(bearCall.TransOptionInfoIndex(0, c9900)), "買進買權");
  EXPECT_STREQ(bearCall.GetTacticActionString(bearCall.TransOptionInfoIndex(0, c9800)), "賣出買權");
  EXPECT_EQ(bearCall.IsSecondCommodityId(0, c9800), 1);
  EXPECT_EQ(bearCall.GetTacticLegCount(), 2);
}

TEST_F(VerticalSpreadTactic, PutSpreadsLeaveOutThePutAtTheThreshold) {
  const uint32_t p9600 = Option('P', 9600), p9700 = Option('P', 9700);
  Option('P', 9800);
  Option('P', 8900);  // below the lower bound
  CVeskTacticHBPLSP bearPut;
  CVeskTacticLBPHSP bullPut;
  Build(bearPut, sector, 9000, 9800, 10000);
  Build(bullPut, sector, 9000, 9800, 10000);
  EXPECT_EQ(Rows(bearPut), (std::vector<std::vector<uint32_t>>{{p9700, p9600}}));
  EXPECT_EQ(Rows(bullPut), (std::vector<std::vector<uint32_t>>{{p9600, p9700}}));
  EXPECT_STREQ(bullPut.GetTacticActionString(bullPut.TransOptionInfoIndex(0, p9600)), "買進賣權");
  EXPECT_STREQ(bullPut.GetTacticActionString(bullPut.TransOptionInfoIndex(0, p9700)), "賣出賣權");
}

TEST_F(VerticalSpreadTactic, CallSpreadFigures) {
  const uint32_t c9800 = Option('C', 9800), c10000 = Option('C', 10000);
  CVeskTacticHBCLSC bearCall;
  CVeskTacticLBCHSC bullCall;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bearCall, &bullCall}) {
    Build(*tactic, sector, 9000, 9800, 10000);
    ASSERT_EQ(tactic->GetTacticCount(), 1);
    SetTradePrices(*tactic, {{c9800, 1500}, {c10000, 600}});
  }
  // Bear call: sell 9800 for 150, buy 10000 for 60: credit 90, break-even 9890, loss 200 - 90,
  // margin 200 points * 50. Bull call: the same legs bought and sold the other way round.
  ExpectFigures(bearCall, 0, {{9890}, 90, 110, 4500, 1, 10000});
  ExpectFigures(bullCall, 0, {{9890}, 110, 90, 4500, 0, -1});
  EXPECT_EQ(bearCall.GetLegTargetPrice(0, c10000), 9800);
  EXPECT_EQ(bearCall.GetLegTargetPrice(0, c9800), -1);
  EXPECT_EQ(bullCall.GetLegTargetPrice(0, c9800), 10000);
  EXPECT_EQ(bullCall.GetLegTargetPrice(0, c10000), -1);
  EXPECT_EQ(bullCall.GetExpectedReturn(0), -1);
  EXPECT_EQ(bullCall.CalcTacticProbability(0), 0);
  EXPECT_EQ(bullCall.CalcTacticProfitMultiple(0), 0);

  // The bought call dearer than the sold one: the value 9710 lies outside 9800..10000, so the
  // bear call's break-even falls back to the sold strike.
  SetTradePrices(bearCall, {{c9800, 600}, {c10000, 1500}});
  EXPECT_EQ(BreakEvens(bearCall, 0), std::vector<LONG>{9800});
  EXPECT_EQ(bearCall.GetMaxProfit(0), 0);
  EXPECT_EQ(bearCall.GetMaxLost(0), 200);
}

TEST_F(VerticalSpreadTactic, PutSpreadFigures) {
  const uint32_t p9600 = Option('P', 9600), p9800 = Option('P', 9800);
  CVeskTacticHBPLSP bearPut;
  CVeskTacticLBPHSP bullPut;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bearPut, &bullPut}) {
    Build(*tactic, sector, 9000, 9900, 10000);
    ASSERT_EQ(tactic->GetTacticCount(), 1);
    SetTradePrices(*tactic, {{p9600, 500}, {p9800, 1200}});
  }
  // Bull put: buy 9600 for 50, sell 9800 for 120: credit 70, break-even 9730, loss 200 - 70.
  // Bear put: buy 9800 for 120, sell 9600 for 50: debit 70, break-even 9730, profit 200 - 70.
  ExpectFigures(bullPut, 0, {{9730}, 70, 130, 3500, 1, 10000});
  ExpectFigures(bearPut, 0, {{9730}, 130, 70, 3500, 0, -1});
  EXPECT_EQ(bearPut.GetLegTargetPrice(0, p9800), 9600);
  EXPECT_EQ(bearPut.GetLegTargetPrice(0, p9600), -1);
}

TEST_F(VerticalSpreadTactic, BeforeAnyPriceTheBreakEvenIsAStrike) {
  const uint32_t c9800 = Option('C', 9800), c10000 = Option('C', 10000);
  const uint32_t p9600 = Option('P', 9600), p9800 = Option('P', 9800);
  CVeskTacticHBCLSC bearCall;
  CVeskTacticLBCHSC bullCall;
  CVeskTacticLBPHSP bullPut;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bearCall, &bullCall, &bullPut})
    Build(*tactic, sector, 9000, 9800, 10000);
  EXPECT_EQ(Row(bearCall, 0), (std::vector<uint32_t>{c10000, c9800}));
  EXPECT_EQ(BreakEvens(bearCall, 0), std::vector<LONG>{9800});
  EXPECT_EQ(bearCall.GetMaxProfit(0), 0);
  EXPECT_EQ(bearCall.GetMaxLost(0), 200);
  EXPECT_EQ(BreakEvens(bullCall, 0), std::vector<LONG>{9800});
  EXPECT_EQ(bullCall.GetMaxLost(0), 0);
  Build(bullPut, sector, 9000, 9900, 10000);
  EXPECT_EQ(Row(bullPut, 0), (std::vector<uint32_t>{p9600, p9800}));
  EXPECT_EQ(BreakEvens(bullPut, 0), std::vector<LONG>{9800});
  EXPECT_EQ(bullPut.GetMaxProfit(0), 0);
}

TEST_F(VerticalSpreadTactic, BeforeABuild) {
  const uint32_t call = Option('C', 9800);
  CVeskTacticHBCLSC bearCall;
  CVeskTacticHBPLSP bearPut;
  CVeskTacticLBCHSC bullCall;
  CVeskTacticLBPHSP bullPut;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bearCall, &bearPut, &bullCall, &bullPut}) {
    Build(*tactic, sector, 9000, 9800, 10000);  // one call: no pair
    EXPECT_EQ(tactic->GetTacticCount(), 0);
    EXPECT_EQ(tactic->GetTacticLegCount(), 0);
    EXPECT_EQ(BreakEvens(*tactic, 0), std::vector<LONG>{0});
    EXPECT_EQ(tactic->GetMaxProfit(0), -1);
    EXPECT_EQ(tactic->GetMargin(0), -1);
    EXPECT_EQ(tactic->GetLegTargetPrice(0, call), -1);
    CImage image;
    EXPECT_EQ(tactic->DrawTacticPicture(0, &image), 0);
  }
  int flag = 7;
  EXPECT_EQ(bearCall.GetPremium(0, flag), -1);
  EXPECT_EQ(bearPut.GetPremium(0, flag), -1);
  EXPECT_EQ(bullPut.GetPremium(0, flag), -1);
  EXPECT_EQ(bullCall.GetPremium(0, flag), 0);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(bearCall.GetMaxLost(0), -1);
  EXPECT_EQ(bullCall.GetMaxLost(0), 0);
}

TEST_F(VerticalSpreadTactic, PayoffAtExpiry) {
  const uint32_t c9800 = Option('C', 9800), c10000 = Option('C', 10000);
  const uint32_t p9600 = Option('P', 9600), p9800 = Option('P', 9800);
  CVeskTacticHBCLSC bearCall;
  CVeskTacticLBCHSC bullCall;
  CVeskTacticHBPLSP bearPut;
  CVeskTacticLBPHSP bullPut;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bearCall, &bullCall, &bearPut, &bullPut}) {
    Build(*tactic, sector, 9000, 9900, 10000);
    SetTradePrices(*tactic, {{c9800, 1500}, {c10000, 600}, {p9600, 500}, {p9800, 1200}});
  }
  // The call spreads' only row is 9800/10000 (a call at 9900 would be needed for more).
  Build(bearCall, sector, 9000, 9800, 10000);
  Build(bullCall, sector, 9000, 9800, 10000);
  SetTradePrices(bearCall, {{c9800, 1500}, {c10000, 600}});
  SetTradePrices(bullCall, {{c9800, 1500}, {c10000, 600}});
  // Bear call: 90 - max(S - 9800, 0) + max(S - 10000, 0); bull put: 70 - max(9800 - S, 0) +
  // max(9600 - S, 0); the bull call and bear put are their negatives.
  const LONG bearCallCases[][2] = {{9500, 90}, {9800, 90}, {9890, 0}, {9900, -10}, {10000, -110}, {10300, -110}};
  for (const auto& [price, payoff] : bearCallCases) {
    EXPECT_EQ(Payoff(bearCall, 0, price), payoff) << price;
    EXPECT_EQ(Payoff(bullCall, 0, price), -payoff) << price;
  }
  const LONG bullPutCases[][2] = {{9300, -130}, {9600, -130}, {9700, -30}, {9730, 0}, {9800, 70}, {10000, 70}};
  for (const auto& [price, payoff] : bullPutCases) {
    EXPECT_EQ(Payoff(bullPut, 0, price), payoff) << price;
    EXPECT_EQ(Payoff(bearPut, 0, price), -payoff) << price;
  }
  // The extremes of the curve are the maximum profit and loss.
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bearCall, &bullCall, &bearPut, &bullPut}) {
    std::vector<LONG> prices, payoffs(2001);
    for (LONG s = 9000; s <= 11000; ++s) prices.push_back(s);
    ASSERT_EQ(tactic->GetPayoffCurve(0, prices.data(), 2001, payoffs.data()), 1);
    EXPECT_EQ(*std::max_element(payoffs.begin(), payoffs.end()), tactic->GetMaxProfit(0));
    EXPECT_EQ(*std::min_element(payoffs.begin(), payoffs.end()), -tactic->GetMaxLost(0));
    EXPECT_EQ(Payoff(*tactic, 0, BreakEvens(*tactic, 0)[0]), 0);
  }
}

TEST_F(VerticalSpreadTactic, RowsWhoseLegKeysWouldCoincideKeepTheirOwnPrices) {
  // Identifiers 200, 100, 101: rows (200, 100), (200, 101), (100, 101). As row plus identifier,
  // row 1's sold leg 101 and row 2's bought leg 100 both come to 102.
  const uint32_t a = Option('C', 9800, 200), b = Option('C', 9900, 100), c = Option('C', 10000, 101);
  ASSERT_EQ(a, 200u);
  ASSERT_EQ(b, 100u);
  ASSERT_EQ(c, 101u);
  CVeskTacticLBCHSC bullCall;
  Build(bullCall, sector, 9000, 9800, 10000);
  ASSERT_EQ(Rows(bullCall), (std::vector<std::vector<uint32_t>>{{a, b}, {a, c}, {b, c}}));
  SetTradePrices(bullCall, {{a, 2000}, {b, 1200}, {c, 800}});
  EXPECT_STREQ(bullCall.GetTacticActionString(bullCall.TransOptionInfoIndex(1, c)), "賣出買權");
  EXPECT_STREQ(bullCall.GetTacticActionString(bullCall.TransOptionInfoIndex(2, b)), "買進買權");
  // Row 2: buy 9900 for 120, sell 10000 for 80: debit 40.
  EXPECT_EQ(BreakEvens(bullCall, 2), std::vector<LONG>{9940});
  EXPECT_EQ(bullCall.GetMaxLost(2), 40);
  EXPECT_EQ(bullCall.GetMaxProfit(2), 60);
  int flag = -1;
  EXPECT_EQ(bullCall.GetPremium(2, flag), 2000);
  EXPECT_EQ(bullCall.GetLegTargetPrice(2, b), 10000);
  EXPECT_EQ(bullCall.GetLegTargetPrice(2, c), -1);
  // Row 1: buy 9800 for 200, sell 10000 for 80.
  EXPECT_EQ(BreakEvens(bullCall, 1), std::vector<LONG>{9920});
  EXPECT_EQ(Payoff(bullCall, 2, 10000), 60);
}

TEST_F(VerticalSpreadTactic, PicturesCarryBothStrikesAndTheBreakEven) {
  const uint32_t c9800 = Option('C', 9800), c10000 = Option('C', 10000);
  const uint32_t p9600 = Option('P', 9600), p9800 = Option('P', 9800);
  struct SCase {
    CTacticBase* tactic;
    LONG threshold;
    LONG bought, breakEven, sold;
    RECT boughtBox, breakEvenBox, soldBox;
  };
  CVeskTacticHBCLSC bearCall;
  CVeskTacticLBCHSC bullCall;
  CVeskTacticHBPLSP bearPut;
  CVeskTacticLBPHSP bullPut;
  const RECT high[] = {{195, 180, 235, 200}, {220, 80, 260, 100}, {160, 45, 200, 65}};
  const RECT low[] = {{135, 180, 175, 200}, {105, 80, 145, 100}, {172, 45, 212, 65}};
  const SCase cases[] = {
      {&bearCall, 9800, 10000, 9890, 9800, high[0], high[1], high[2]},
      {&bullCall, 9800, 9800, 9890, 10000, low[0], low[1], low[2]},
      {&bearPut, 9900, 9800, 9730, 9600, high[0], high[1], high[2]},
      {&bullPut, 9900, 9600, 9730, 9800, low[0], low[1], low[2]},
  };
  for (const SCase& sc : cases) {
    Build(*sc.tactic, sector, 9000, sc.threshold, 10000);
    SetTradePrices(*sc.tactic, {{c9800, 1500}, {c10000, 600}, {p9600, 500}, {p9800, 1200}});
    CImage image;
    ASSERT_EQ(sc.tactic->DrawTacticPicture(0, &image), 1);
    ExpectNumberIn(image, sc.bought, sc.boughtBox);
    ExpectNumberIn(image, sc.breakEven, sc.breakEvenBox);
    ExpectNumberIn(image, sc.sold, sc.soldBox);
    CImage icon;
    EXPECT_EQ(sc.tactic->LoadTacticIcon(&icon), 1);
  }
}

}  // namespace
