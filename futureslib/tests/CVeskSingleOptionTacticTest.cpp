// Expected figures are worked by hand from the strike, the premium (trade price over ten, since
// the options have one price decimal, truncated) and the multiplier 50.
#include "CVeskSingleOptionTactic.h"
#include "CommodityHelper.h"
#include "FuturesTestSupport.h"

using namespace VeskFuturesType;

namespace {

class SingleOptionTactic : public FuturesFixture {
 protected:
  void SetUp() override {
    FuturesFixture::SetUp();
    // Calls and puts at 8500 to 9500 every 100, and a call of another series.
    for (LONG k = 8500; k <= 9500; k += 100) {
      SOption call;
      call.strike = k;
      const uint32_t c = AddOption(call);
      SOption put = call;
      put.callPut = 'P';
      const uint32_t p = AddOption(put);
      calls[k] = c;
      puts[k] = p;
      for (uint32_t id : {c, p}) SetMargins(id, 40000, 20000);
    }
    SOption other;
    other.strike = 9200;
    other.series = 202701;
    otherSeries = AddOption(other);
  }
  std::vector<LONG> Strikes(const CTacticBase& tactic) {
    std::vector<LONG> strikes;
    for (int row = 0; row < tactic.GetTacticCount(); ++row) {
      const std::vector<uint32_t> ids = Row(tactic, row);
      EXPECT_EQ(ids.size(), 1u);
      strikes.push_back(CommodityHelper::GetStrikePrice(Repo().FindCommodity(ids[0])));
    }
    return strikes;
  }

  std::map<LONG, uint32_t> calls, puts;
  uint32_t otherSeries = 0;
};

TEST_F(SingleOptionTactic, EachKeepsItsSideOfTheThreshold) {
  CVeskTacticBC bc;
  CVeskTacticSC sc;
  CVeskTacticBP bp;
  CVeskTacticSP sp;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bc, &sc, &bp, &sp})
    Build(*tactic, sector, 8500, 9000, 9500);
  EXPECT_EQ(Strikes(bc), (std::vector<LONG>{9100, 9200, 9300, 9400, 9500}));
  EXPECT_EQ(Strikes(sc), (std::vector<LONG>{9000, 9100, 9200, 9300, 9400, 9500}));
  EXPECT_EQ(Strikes(bp), (std::vector<LONG>{8500, 8600, 8700, 8800, 8900}));
  EXPECT_EQ(Strikes(sp), (std::vector<LONG>{8500, 8600, 8700, 8800, 8900, 9000}));
  EXPECT_EQ(RowOf(bc, {otherSeries}), -1);
  EXPECT_EQ(RowOf(bc, {puts[9200]}), -1);
  EXPECT_EQ(bc.GetTacticLegCount(), 1);
  EXPECT_EQ(bc.IsSecondCommodityId(0, calls[9100]), 0);
  const uint32_t key = bc.TransOptionInfoIndex(0, calls[9100]);
  EXPECT_STREQ(bc.GetTacticActionString(key), "買進買權");
  EXPECT_STREQ(sc.GetTacticActionString(sc.TransOptionInfoIndex(0, calls[9000])), "賣出買權");
  EXPECT_STREQ(bp.GetTacticActionString(bp.TransOptionInfoIndex(0, puts[8500])), "買進賣權");
  EXPECT_STREQ(sp.GetTacticActionString(sp.TransOptionInfoIndex(5, puts[9000])), "賣出賣權");
}

TEST_F(SingleOptionTactic, CallFigures) {
  CVeskTacticBC bc;
  CVeskTacticSC sc;
  Build(bc, sector, 8500, 9000, 9500);
  Build(sc, sector, 8500, 9000, 9500);
  const uint32_t id = calls[9200];
  const unsigned rowB = RowOf(bc, {id}), rowS = RowOf(sc, {id});
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bc, &sc}) {
    tactic->SetOptionTradePrcie(id, 1255);  // 125.5 -> 125 points
    tactic->SetUnderlyingPrice(id, 8800);
  }
  // Break-even 9200 + 125; premium 125 * 50.
  EXPECT_EQ(BreakEvens(bc, rowB), std::vector<LONG>{9325});
  EXPECT_EQ(BreakEvens(sc, rowS), std::vector<LONG>{9325});
  int flag = -1;
  EXPECT_EQ(bc.GetPremium(rowB, flag), 6250);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(sc.GetPremium(rowS, flag), 6250);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(bc.GetMaxLost(rowB), 125);
  EXPECT_EQ(bc.GetMaxProfit(rowB), -1);
  EXPECT_EQ(sc.GetMaxProfit(rowS), 125);
  EXPECT_EQ(sc.GetMaxLost(rowS), -1);
  EXPECT_EQ(bc.GetMargin(rowB), -1);
  // Sold call 400 points out of the money at 8800: 40000 - 400 * 50 = 20000 = B.
  EXPECT_EQ(sc.GetMargin(rowS), 20000);
  sc.SetUnderlyingPrice(id, 9000);
  EXPECT_EQ(sc.GetMargin(rowS), 30000);
  // Target: (9200 - 125) raised by 3.5%: 9075 + 317; the sold call's is its strike.
  EXPECT_EQ(bc.GetLegTargetPrice(rowB, id), 9392);
  EXPECT_EQ(sc.GetLegTargetPrice(rowS, id), 9200);
  EXPECT_EQ(bc.GetExpectedReturn(rowB), -1);
  EXPECT_EQ(sc.GetExpectedReturn(rowS), -1);
  EXPECT_EQ(bc.CalcTacticProbability(rowB), 0);
  EXPECT_EQ(sc.CalcTacticProbability(rowS), 1);
  EXPECT_EQ(bc.CalcTacticProfitMultiple(rowB), -1);
}

TEST_F(SingleOptionTactic, PutFigures) {
  CVeskTacticBP bp;
  CVeskTacticSP sp;
  Build(bp, sector, 8500, 9000, 9500);
  Build(sp, sector, 8500, 9000, 9500);
  const uint32_t id = puts[8800];
  const unsigned rowB = RowOf(bp, {id}), rowS = RowOf(sp, {id});
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bp, &sp}) {
    tactic->SetOptionTradePrcie(id, 905);  // 90 points
    tactic->SetUnderlyingPrice(id, 9000);
  }
  EXPECT_EQ(BreakEvens(bp, rowB), std::vector<LONG>{8710});
  EXPECT_EQ(BreakEvens(sp, rowS), std::vector<LONG>{8710});
  int flag = -1;
  EXPECT_EQ(bp.GetPremium(rowB, flag), 4500);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(sp.GetPremium(rowS, flag), 4500);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(bp.GetMaxLost(rowB), 90);
  EXPECT_EQ(sp.GetMaxProfit(rowS), 90);
  // Sold put 200 points out of the money: 40000 - 10000.
  EXPECT_EQ(sp.GetMargin(rowS), 30000);
  EXPECT_EQ(bp.GetMargin(rowB), -1);
  // 8710 * 1.035 = 9014.85 -> 9014.
  EXPECT_EQ(bp.GetLegTargetPrice(rowB, id), 9014);
  EXPECT_EQ(sp.GetLegTargetPrice(rowS, id), 8800);
}

TEST_F(SingleOptionTactic, PayoffAtExpiry) {
  CVeskTacticBC bc;
  CVeskTacticSC sc;
  CVeskTacticBP bp;
  CVeskTacticSP sp;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bc, &sc, &bp, &sp}) {
    Build(*tactic, sector, 8500, 9000, 9500);
    SetTradePrices(*tactic, {{calls[9200], 1255}, {puts[8800], 905}});
  }
  struct SCase {
    LONG price, buyCall, buyPut;
  };
  // Long call 9200 for 125: max(S - 9200, 0) - 125; long put 8800 for 90: max(8800 - S, 0) - 90.
  const SCase cases[] = {{8000, -125, 710}, {8710, -125, 0},  {8800, -125, -90}, {9200, -125, -90},
                         {9325, 0, -90},    {9500, 175, -90}, {10000, 675, -90}};
  for (const SCase& c : cases) {
    EXPECT_EQ(Payoff(bc, RowOf(bc, {calls[9200]}), c.price), c.buyCall) << c.price;
    EXPECT_EQ(Payoff(sc, RowOf(sc, {calls[9200]}), c.price), -c.buyCall) << c.price;
    EXPECT_EQ(Payoff(bp, RowOf(bp, {puts[8800]}), c.price), c.buyPut) << c.price;
    EXPECT_EQ(Payoff(sp, RowOf(sp, {puts[8800]}), c.price), -c.buyPut) << c.price;
  }
}

TEST_F(SingleOptionTactic, BeforeABuild) {
  CVeskTacticBC bc;
  CVeskTacticSC sc;
  CVeskTacticBP bp;
  CVeskTacticSP sp;
  for (CTacticBase* tactic : std::initializer_list<CTacticBase*>{&bc, &sc, &bp, &sp}) {
    EXPECT_EQ(tactic->GetTacticCount(), 0);
    EXPECT_EQ(tactic->GetTacticLegCount(), 0);
    EXPECT_EQ(BreakEvens(*tactic, 0), std::vector<LONG>{0});
    EXPECT_EQ(tactic->GetLegTargetPrice(0, calls[9200]), -1);
    EXPECT_EQ(tactic->GetMargin(0), -1);
    CImage image;
    EXPECT_EQ(tactic->DrawTacticPicture(0, &image), 0);
    EXPECT_TRUE(image.IsNull());
  }
  int flag = 7;
  EXPECT_EQ(bc.GetPremium(0, flag), -1);
  EXPECT_EQ(bp.GetPremium(0, flag), -1);
  EXPECT_EQ(sc.GetPremium(0, flag), -1);
  EXPECT_EQ(sp.GetPremium(0, flag), 0);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(bc.GetMaxLost(0), 0);
  EXPECT_EQ(sc.GetMaxProfit(0), 0);
  EXPECT_EQ(bc.GetExpectedReturn(0), 0);
  EXPECT_EQ(sc.GetExpectedReturn(0), -1);
  EXPECT_EQ(bc.CalcTacticProbability(0), 0);
  EXPECT_EQ(sp.CalcTacticProbability(0), 1);
}

TEST_F(SingleOptionTactic, UnsetMultiplierGivesNoPremium) {
  SOption o;
  o.strike = 9300;
  o.multiplier = -1;
  o.series = 202703;
  const uint32_t id = AddOption(o);
  CVeskTacticBC bc;
  Build(bc, sector, 8500, 9000, 9500, 202703);
  ASSERT_EQ(bc.GetTacticCount(), 1);
  bc.SetOptionTradePrcie(id, 500);
  int flag = 7;
  EXPECT_EQ(bc.GetPremium(0, flag), -1);
  EXPECT_EQ(flag, 0);
}

TEST_F(SingleOptionTactic, PicturesCarryTheBreakEvenAndTheStrike) {
  struct SCase {
    CTacticBase* tactic;
    uint32_t id;
    LONG trade;
    LONG breakEven;
    LONG strike;
    RECT breakEvenBox;
    RECT strikeBox;
  };
  CVeskTacticBC bc;
  CVeskTacticSC sc;
  CVeskTacticBP bp;
  CVeskTacticSP sp;
  const SCase cases[] = {
      {&bc, calls[9200], 1255, 9325, 9200, {190, 75, 230, 95}, {177, 185, 217, 205}},
      {&bp, puts[8800], 905, 8710, 8800, {150, 80, 190, 100}, {165, 188, 205, 208}},
      {&sc, calls[9300], 1105, 9410, 9300, {210, 150, 250, 170}, {205, 40, 245, 60}},
      {&sp, puts[8700], 555, 8645, 8700, {125, 153, 165, 173}, {145, 45, 185, 65}},
  };
  for (const SCase& c : cases) {
    Build(*c.tactic, sector, 8500, 9000, 9500);
    c.tactic->SetOptionTradePrcie(c.id, c.trade);
    CImage image;
    EXPECT_EQ(c.tactic->DrawTacticPicture(RowOf(*c.tactic, {c.id}), &image), 1);
    EXPECT_EQ(image.GetWidth(), 320);
    EXPECT_EQ(image.GetHeight(), 220);
    ExpectNumberIn(image, c.breakEven, c.breakEvenBox);
    ExpectNumberIn(image, c.strike, c.strikeBox);
    CImage icon;
    EXPECT_EQ(c.tactic->LoadTacticIcon(&icon), 1);
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(c.tactic->DrawTacticPicture(0, nullptr), 0);
    EXPECT_EQ(c.tactic->LoadTacticIcon(nullptr), 0);
  }
}

TEST_F(SingleOptionTactic, MissingPicturesLeaveTheImageAsItWas) {
  CVeskTacticBC bc;
  Build(bc, sector, 8500, 9000, 9500);
  UseFolderWithoutPictures();
  CImage image;
  ASSERT_TRUE(image.Create(10, 10, 32));
  EXPECT_EQ(bc.DrawTacticPicture(0, &image), 0);
  EXPECT_EQ(bc.LoadTacticIcon(&image), 0);
  EXPECT_EQ(image.GetWidth(), 10);
  // A file that is no picture is refused the same way.
  VeskTest::WriteFile(PathIn("install/etc/Template/VeskFuturesLib/TacticBC.bmp"), "not a bitmap");
  EXPECT_EQ(bc.DrawTacticPicture(0, &image), 0);
  EXPECT_EQ(image.GetWidth(), 10);
}

}  // namespace
