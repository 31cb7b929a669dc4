// Expected figures are worked by hand: premiums are trade prices over ten (one price decimal),
// truncated; money is points times the multiplier 50.
#include "CVeskCallPutPairTactic.h"
#include "FuturesTestSupport.h"

using namespace VeskFuturesType;

namespace {

class CallPutPairTactic : public FuturesFixture {
 protected:
  uint32_t Option(unsigned char callPut, LONG strike) {
    SOption o;
    o.callPut = callPut;
    o.strike = strike;
    const uint32_t id = AddOption(o);
    SetMargins(id, 40000, 20000);
    return id;
  }
  static void ExpectNotBuilt(const CTacticBase& tactic, uint32_t anyId) {
    EXPECT_EQ(tactic.GetTacticCount(), 0);
    EXPECT_EQ(tactic.GetTacticLegCount(), 0);
    EXPECT_EQ(BreakEvens(tactic, 0), std::vector<LONG>{0});
    int flag = 7;
    EXPECT_EQ(tactic.GetPremium(0, flag), -1);
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(tactic.GetMaxLost(0), -1);
    EXPECT_EQ(tactic.GetMaxProfit(0), -1);
    EXPECT_EQ(tactic.GetMargin(0), -1);
    EXPECT_EQ(tactic.GetLegTargetPrice(0, anyId), -1);
    EXPECT_EQ(tactic.IsSecondCommodityId(0, anyId), 0);
    CImage image;
    EXPECT_EQ(tactic.DrawTacticPicture(0, &image), 0);
  }
};

TEST_F(CallPutPairTactic, StraddlesPairEachCallWithThePutOfItsStrike) {
  std::map<LONG, uint32_t> calls, puts;
  for (LONG k = 8900; k <= 9500; k += 100) calls[k] = Option('C', k);
  for (LONG k = 8900; k <= 9500; k += 100) puts[k] = Option('P', k);
  CVeskTacticEBCEBP tactic;
  Build(tactic, sector, 8000, 9000, 9500);
  std::vector<std::vector<uint32_t>> expected;
  for (LONG k = 9000; k <= 9500; k += 100) expected.push_back({calls[k], puts[k]});
  EXPECT_EQ(Rows(tactic), expected);
  EXPECT_EQ(tactic.GetTacticLegCount(), 2);
  EXPECT_EQ(tactic.IsSecondCommodityId(0, puts[9000]), 1);
  EXPECT_EQ(tactic.IsSecondCommodityId(0, calls[9000]), 0);
  EXPECT_STREQ(tactic.GetTacticActionString(tactic.TransOptionInfoIndex(2, calls[9200])), "買進買權");
  EXPECT_STREQ(tactic.GetTacticActionString(tactic.TransOptionInfoIndex(2, puts[9200])), "買進賣權");

  // A second put of one strike pairs with that call again.
  const uint32_t secondPut = Option('P', 9200);
  tactic.UpdateTacticCommodity();
  EXPECT_EQ(tactic.GetTacticCount(), 7);
  EXPECT_EQ(Row(tactic, 2), (std::vector<uint32_t>{calls[9200], puts[9200]}));
  EXPECT_EQ(Row(tactic, 3), (std::vector<uint32_t>{calls[9200], secondPut}));
}

TEST_F(CallPutPairTactic, LongAndShortStraddleFigures) {
  const uint32_t call = Option('C', 9200), put = Option('P', 9200);
  CVeskTacticEBCEBP longStraddle;
  CVeskTacticESCESP shortStraddle;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&longStraddle, &shortStraddle}) {
    Build(*tactic, sector, 8000, 9000, 9500);
    ASSERT_EQ(tactic->GetTacticCount(), 1);
    SetTradePrices(*tactic, {{call, 1500}, {put, 1300}});
    tactic->SetUnderlyingPrice(call, 9000);
    tactic->SetUnderlyingPrice(put, 9000);
  }
  EXPECT_EQ(BreakEvens(longStraddle, 0), (std::vector<LONG>{9480, 8920}));
  EXPECT_EQ(BreakEvens(shortStraddle, 0), (std::vector<LONG>{9480, 8920}));
  int flag = -1;
  EXPECT_EQ(longStraddle.GetPremium(0, flag), 14000);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(shortStraddle.GetPremium(0, flag), 14000);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(longStraddle.GetMaxLost(0), 280);
  EXPECT_EQ(longStraddle.GetMaxProfit(0), -1);
  EXPECT_EQ(longStraddle.GetMargin(0), -1);
  EXPECT_EQ(shortStraddle.GetMaxProfit(0), 280);
  EXPECT_EQ(shortStraddle.GetMaxLost(0), -1);
  // Sold call 200 out of the money: 30000 + 7500 premium; sold put in the money: 40000 + 6500;
  // the larger 46500 plus the call's 7500 = 54000; with the premiums 7500 + 6500: 68000.
  EXPECT_EQ(shortStraddle.GetMargin(0), 68000);
  // Targets: the break-even of the leg's side raised by 3.5%: 9480 + 331, 8920 + 312.
  EXPECT_EQ(longStraddle.GetLegTargetPrice(0, call), 9811);
  EXPECT_EQ(longStraddle.GetLegTargetPrice(0, put), 9232);
  EXPECT_EQ(shortStraddle.GetLegTargetPrice(0, call), 9200);
  EXPECT_EQ(shortStraddle.GetLegTargetPrice(0, put), -1);
  EXPECT_EQ(shortStraddle.GetLegTargetPrice(0, 0x12345u), 0);  // no leg of the row
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&longStraddle, &shortStraddle}) {
    EXPECT_EQ(tactic->GetExpectedReturn(0), -1);
    EXPECT_EQ(tactic->CalcTacticProbability(0), 0);
    EXPECT_EQ(tactic->CalcTacticProfitMultiple(0), 0);
  }
}

TEST_F(CallPutPairTactic, StranglesPairEachCallWithEveryLowerPut) {
  const uint32_t c1 = Option('C', 10000), c2 = Option('C', 10100);
  const uint32_t p1 = Option('P', 9800), p2 = Option('P', 9900);
  Option('P', 9700);  // below the threshold, though above the lower bound
  Option('C', 9700);
  CVeskTacticDBCDBP tactic;
  Build(tactic, sector, 9000, 9800, 10100);
  EXPECT_EQ(Rows(tactic), (std::vector<std::vector<uint32_t>>{{c1, p1}, {c1, p2}, {c2, p1}, {c2, p2}}));
  // A put at a call's strike is no strangle.
  const uint32_t p3 = Option('P', 10000);
  tactic.UpdateTacticCommodity();
  EXPECT_EQ(Rows(tactic), (std::vector<std::vector<uint32_t>>{{c1, p1}, {c1, p2}, {c2, p1}, {c2, p2}, {c2, p3}}));
}

TEST_F(CallPutPairTactic, LongAndShortStrangleFigures) {
  const uint32_t call = Option('C', 10000), put = Option('P', 9800);
  CVeskTacticDBCDBP longStrangle;
  CVeskTacticDSCDSP shortStrangle;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&longStrangle, &shortStrangle}) {
    Build(*tactic, sector, 9000, 9800, 10100);
    ASSERT_EQ(tactic->GetTacticCount(), 1);
    // Before any price: the break-evens are the strikes.
    EXPECT_EQ(BreakEvens(*tactic, 0), (std::vector<LONG>{10000, 9800}));
    int flag = -1;
    EXPECT_EQ(tactic->GetPremium(0, flag), 0);
    SetTradePrices(*tactic, {{call, 1200}, {put, 800}});
    tactic->SetUnderlyingPrice(call, 9900);
    tactic->SetUnderlyingPrice(put, 9900);
  }
  EXPECT_EQ(BreakEvens(longStrangle, 0), (std::vector<LONG>{10200, 9600}));
  EXPECT_EQ(longStrangle.GetMaxLost(0), 200);
  int flag = -1;
  EXPECT_EQ(longStrangle.GetPremium(0, flag), 10000);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(longStrangle.GetLegTargetPrice(0, call), 10557);
  EXPECT_EQ(longStrangle.GetLegTargetPrice(0, put), 9936);
  EXPECT_EQ(shortStrangle.GetMaxProfit(0), 200);
  EXPECT_EQ(shortStrangle.GetPremium(0, flag), 10000);
  EXPECT_EQ(flag, 1);
  // Each sold leg 100 out of the money: 35000; with premiums 6000 and 4000: 41000 and 39000;
  // 41000 + the put's 4000 = 45000; with both premiums again: 55000.
  EXPECT_EQ(shortStrangle.GetMargin(0), 55000);
  EXPECT_EQ(shortStrangle.GetLegTargetPrice(0, call), 10000);
  EXPECT_EQ(shortStrangle.GetLegTargetPrice(0, put), 9800);
  EXPECT_EQ(shortStrangle.GetLegTargetPrice(0, 0x12345u), 0);
}

TEST_F(CallPutPairTactic, PayoffAtExpiry) {
  const uint32_t call9200 = Option('C', 9200), put9200 = Option('P', 9200);
  const uint32_t call10000 = Option('C', 10000), put9800 = Option('P', 9800);
  CVeskTacticEBCEBP longStraddle;
  CVeskTacticESCESP shortStraddle;
  CVeskTacticDBCDBP longStrangle;
  CVeskTacticDSCDSP shortStrangle;
  for (CTacticBase* tactic :
       std::initializer_list<CTacticBase*>{&longStraddle, &shortStraddle, &longStrangle, &shortStrangle}) {
    Build(*tactic, sector, 8000, 9000, 10000);
    SetTradePrices(*tactic, {{call9200, 1500}, {put9200, 1300}, {call10000, 1200}, {put9800, 800}});
  }
  // Straddle at 9200 for 280: |S - 9200| - 280.
  ASSERT_EQ(Row(longStraddle, 0), (std::vector<uint32_t>{call9200, put9200}));
  const LONG straddle[][2] = {{8500, 420}, {8920, 0}, {9100, -180}, {9200, -280}, {9480, 0}, {9800, 320}};
  for (const auto& [price, payoff] : straddle) {
    EXPECT_EQ(Payoff(longStraddle, 0, price), payoff) << price;
    EXPECT_EQ(Payoff(shortStraddle, 0, price), -payoff) << price;
  }
  // Strangle 10000/9800 for 200: max(9800 - S, 0) + max(S - 10000, 0) - 200.
  const int row = RowOf(longStrangle, {call10000, put9800});
  ASSERT_GE(row, 0);
  const LONG strangle[][2] = {{9400, 200},   {9600, 0},  {9800, -200}, {9900, -200},
                              {10000, -200}, {10200, 0}, {10500, 300}};
  for (const auto& [price, payoff] : strangle) {
    EXPECT_EQ(Payoff(longStrangle, row, price), payoff) << price;
    EXPECT_EQ(Payoff(shortStrangle, row, price), -payoff) << price;
  }
}

TEST_F(CallPutPairTactic, WindowsWithoutAPair) {
  const uint32_t call = Option('C', 9000);
  CVeskTacticEBCEBP straddle;
  CVeskTacticDSCDSP strangle;
  Build(straddle, sector, 8000, 9000, 9500);  // calls only
  ExpectNotBuilt(straddle, call);
  Option('P', 9100);  // a put above every call
  Build(strangle, sector, 8000, 9000, 9500);
  ExpectNotBuilt(strangle, call);
  Build(straddle, sector, 8000, 9000, 9500);  // no put at a call's strike
  ExpectNotBuilt(straddle, call);
}

TEST_F(CallPutPairTactic, PicturesCarryStrikesAndSortedBreakEvens) {
  const uint32_t call9200 = Option('C', 9200), put9200 = Option('P', 9200);
  const uint32_t call10000 = Option('C', 10000), put9800 = Option('P', 9800);
  struct SCase {
    CTacticBase* tactic;
    uint32_t call, put;
    std::vector<std::pair<LONG, RECT>> numbers;
  };
  CVeskTacticEBCEBP longStraddle;
  CVeskTacticESCESP shortStraddle;
  CVeskTacticDBCDBP longStrangle;
  CVeskTacticDSCDSP shortStrangle;
  const SCase cases[] = {
      {&longStraddle,
       call9200,
       put9200,
       {{9200, {177, 187, 217, 207}}, {8920, {90, 150, 130, 170}}, {9480, {255, 150, 305, 170}}}},
      {&shortStraddle,
       call9200,
       put9200,
       {{9200, {180, 20, 220, 40}}, {8920, {86, 75, 126, 95}}, {9480, {265, 75, 305, 95}}}},
      {&longStrangle,
       call10000,
       put9800,
       {{10000, {215, 190, 255, 210}},
        {9800, {145, 190, 185, 210}},
        {9600, {132, 75, 172, 95}},
        {10200, {217, 75, 257, 95}}}},
      {&shortStrangle,
       call10000,
       put9800,
       {{10000, {205, 35, 245, 55}},
        {9800, {130, 35, 170, 55}},
        {9600, {95, 186, 135, 206}},
        {10200, {225, 186, 265, 206}}}},
  };
  for (const SCase& c : cases) {
    Build(*c.tactic, sector, 8000, 9000, 10000);
    SetTradePrices(*c.tactic, {{call9200, 1500}, {put9200, 1300}, {call10000, 1200}, {put9800, 800}});
    const int row = RowOf(*c.tactic, {c.call, c.put});
    ASSERT_GE(row, 0);
    CImage image;
    ASSERT_EQ(c.tactic->DrawTacticPicture(row, &image), 1);
    for (const auto& [number, box] : c.numbers) ExpectNumberIn(image, number, box);
    EXPECT_EQ(Platform::GetBitmapRecording(static_cast<HBITMAP>(image)).texts.size(), c.numbers.size());
    CImage icon;
    EXPECT_EQ(c.tactic->LoadTacticIcon(&icon), 1);
  }
  UseFolderWithoutPictures();
  CImage image;
  EXPECT_EQ(longStraddle.DrawTacticPicture(0, &image), 0);
  EXPECT_EQ(longStraddle.LoadTacticIcon(&image), 0);
  EXPECT_TRUE(image.IsNull());
}

}  // namespace
