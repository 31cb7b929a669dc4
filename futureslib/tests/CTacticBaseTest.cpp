#include "CVeskSingleOptionTactic.h"
#include "CVeskVerticalSpreadTactic.h"
#include "FuturesTestSupport.h"

using namespace VeskFuturesType;

namespace {

// Reaches the leg container and the target-price rule that the strategies use.
class CProbeTactic : public CVeskTacticBC {
 public:
  using CTacticBase::CalcTargetPrice;
  using CTacticBase::GetOptionCommodityList;
  using CTacticBase::InsertTacticToContainer;
  using CTacticBase::IsCommodityReady;
  using CTacticBase::IssueLegKey;
  using CTacticBase::QueryOptionData;
};

class TacticBase : public FuturesFixture {};

TEST_F(TacticBase, StrikeRangeAndRebuilds) {
  Call(9100);
  Call(9200);
  CVeskTacticBC tactic;
  EXPECT_EQ(tactic.UpdateTacticCommodity(), 0);  // range 0..0 is empty
  EXPECT_EQ(Build(tactic, sector, 8500, 9000, 9500), 1);
  EXPECT_EQ(tactic.GetTacticCount(), 2);
  EXPECT_EQ(tactic.SetStrikeRange(8000, 9000), 0);  // inverted: kept 8500..9500
  EXPECT_EQ(tactic.UpdateTacticCommodity(), 1);
  EXPECT_EQ(tactic.GetTacticCount(), 2);
  EXPECT_EQ(tactic.SetStrikeRange(9000, 9000), 1);
  EXPECT_EQ(tactic.UpdateTacticCommodity(), 0);
  EXPECT_EQ(tactic.GetTacticCount(), 2);  // the rows of the last build stay
  // A build that keeps nothing still reports 1 and leaves the object not ready.
  tactic.SetStrikeRange(9600, 9300);
  tactic.SetStrikePriceThreshold(9400);
  EXPECT_EQ(tactic.UpdateTacticCommodity(), 1);
  EXPECT_EQ(tactic.GetTacticCount(), 0);
  EXPECT_EQ(tactic.GetTacticLegCount(), 0);
}

TEST_F(TacticBase, RebuildDropsThePrices) {
  const uint32_t call = Call(9100);
  CVeskTacticBC tactic;
  Build(tactic, sector, 8500, 9000, 9500);
  tactic.SetOptionTradePrcie(call, 1000);
  EXPECT_EQ(BreakEvens(tactic, 0), std::vector<LONG>{9200});
  tactic.UpdateTacticCommodity();
  EXPECT_EQ(BreakEvens(tactic, 0), std::vector<LONG>{9100});
}

TEST_F(TacticBase, LegKeysOfDifferentRowsNeverShareARecord) {
  // Row 0 with identifier 101 and row 1 with identifier 100: a key of row plus identifier would
  // be 101 for both, and row 1 would read row 0's leg.
  CProbeTactic tactic;
  tactic.InsertTacticToContainer(tactic.IssueLegKey(0, 101), SOptionInfo{101, eTacticBuyCall, 10, 0, 0, 0});
  tactic.InsertTacticToContainer(tactic.IssueLegKey(1, 100), SOptionInfo{100, eTacticSellPut, 20, 0, 0, 0});
  const uint32_t first = tactic.TransOptionInfoIndex(0, 101), second = tactic.TransOptionInfoIndex(1, 100);
  EXPECT_NE(first, second);
  SOptionInfo leg{0xFFFFFFFFu, eTacticNone, 0, 0, 0, 0};
  ASSERT_EQ(tactic.QueryOptionData(second, leg), 1);
  EXPECT_EQ(leg.nCommodityID, 100u);
  EXPECT_EQ(leg.eAction, eTacticSellPut);
  EXPECT_STREQ(tactic.GetTacticActionString(first), "買進買權");
  EXPECT_STREQ(tactic.GetTacticActionString(second), "賣出賣權");
  // A row and identifier that name no leg have no key, and a lookup leaves the record alone.
  EXPECT_EQ(tactic.TransOptionInfoIndex(0, 100), CTacticBase::kNoLegKey);
  EXPECT_EQ(tactic.TransOptionInfoIndex(2, 99), CTacticBase::kNoLegKey);
  SOptionInfo untouched{0xFFFFFFFFu, eTacticNone, 7, 8, 0, 0};
  EXPECT_EQ(tactic.QueryOptionData(CTacticBase::kNoLegKey, untouched), 0);
  EXPECT_EQ(untouched.nTradePrice, 7);
  // The same leg keyed again keeps its key and its first record.
  EXPECT_EQ(tactic.IssueLegKey(0, 101), first);
  tactic.InsertTacticToContainer(first, SOptionInfo{101, eTacticSellCall, 30, 0, 0, 0});
  EXPECT_STREQ(tactic.GetTacticActionString(first), "買進買權");
}

TEST_F(TacticBase, ActionTexts) {
  CProbeTactic tactic;
  EXPECT_EQ(tactic.IsCommodityReady(), 0);
  const char* texts[] = {"買進買權", "賣出買權", "買進賣權", "賣出賣權", nullptr};
  for (int action = 0; action <= 4; ++action) {
    const uint32_t key = tactic.IssueLegKey(static_cast<unsigned>(action), 500);
    tactic.InsertTacticToContainer(key, SOptionInfo{500, static_cast<ETacticAction>(action), 0, 0, 0, 0});
    if (texts[action])
      EXPECT_STREQ(tactic.GetTacticActionString(key), texts[action]);
    else
      EXPECT_EQ(tactic.GetTacticActionString(key), nullptr);
  }
  EXPECT_EQ(tactic.IsCommodityReady(), 1);
  EXPECT_EQ(tactic.GetTacticActionString(12345), nullptr);
}

TEST_F(TacticBase, PricesReachEveryLegOfTheOptionInEveryRow) {
  // Bull call spreads over 9800, 9900, 10000: 9800 is the bought leg of rows 0 and 1.
  const uint32_t c9800 = Call(9800), c9900 = Call(9900), c10000 = Call(10000);
  CVeskTacticLBCHSC spread;
  Build(spread, sector, 9000, 9800, 10000);
  ASSERT_EQ(spread.GetTacticCount(), 3);
  EXPECT_EQ(spread.SetOptionTradePrcie(c9800, 1500), 1);
  EXPECT_EQ(spread.SetOptionTradePrcie(c9900, 900), 1);
  EXPECT_EQ(spread.SetOptionTradePrcie(c10000, 500), 1);
  EXPECT_EQ(spread.SetUnderlyingPrice(0xABCDu, 9000), 1);  // no such leg
  // Bull call break-even = bought strike + debit: 9800 + 150 - 90, 9800 + 150 - 50, 9900 + 90 - 50.
  EXPECT_EQ(BreakEvens(spread, 0), std::vector<LONG>{9860});
  EXPECT_EQ(BreakEvens(spread, 1), std::vector<LONG>{9900});
  EXPECT_EQ(BreakEvens(spread, 2), std::vector<LONG>{9940});
}

TEST_F(TacticBase, TargetPriceRaisesBoughtLegsByThreeAndAHalfPercent) {
  const uint32_t call = Call(9200);
  CProbeTactic tactic;
  EXPECT_EQ(tactic.CalcTargetPrice(SOptionInfo{call, eTacticBuyCall, 0, 0, 0, 0}, 8000), 8280);
  EXPECT_EQ(tactic.CalcTargetPrice(SOptionInfo{call, eTacticBuyPut, 0, 0, 0, 0}, 8000), 8280);
  EXPECT_EQ(tactic.CalcTargetPrice(SOptionInfo{call, eTacticBuyCall, 0, 0, 0, 0}, -100), -103);  // -3.5 -> -3
  EXPECT_EQ(tactic.CalcTargetPrice(SOptionInfo{call, eTacticBuyCall, 0, 0, 0, 0}, 9075), 9392);
  // Other legs: the strike in points, whatever the value.
  EXPECT_EQ(tactic.CalcTargetPrice(SOptionInfo{call, eTacticSellCall, 0, 0, 0, 0}, 8000), 9200);
  EXPECT_EQ(tactic.CalcTargetPrice(SOptionInfo{call, eTacticNone, 0, 0, 0, 0}, 8000), 9200);
  EXPECT_EQ(tactic.CalcTargetPrice(SOptionInfo{0xFFFFFFFFu, eTacticNone, 0, 0, 0, 0}, 8000), 0);
}

TEST_F(TacticBase, OptionListOfTheSector) {
  const uint32_t a = Call(9100), b = Put(9000);
  CProbeTactic tactic;
  std::list<uint32_t> options = {7};
  tactic.SetOptionSector(sector);
  EXPECT_EQ(tactic.GetOptionCommodityList(options), 1);
  EXPECT_EQ(options, (std::list<uint32_t>{a, b}));
  tactic.SetOptionSector(sector + 1);  // no such sector
  EXPECT_EQ(tactic.GetOptionCommodityList(options), 0);
  EXPECT_TRUE(options.empty());
}

TEST_F(TacticBase, PayoffOfARowThatDoesNotExist) {
  Call(9100);
  CVeskTacticBC tactic;
  LONG payoff = 5;
  EXPECT_EQ(tactic.GetPayoffAtExpiry(0, 9000, payoff), 0);
  Build(tactic, sector, 8500, 9000, 9500);
  EXPECT_EQ(tactic.GetPayoffAtExpiry(1, 9000, payoff), 0);
  EXPECT_EQ(tactic.GetPayoffAtExpiry(0xFFFFFFFFu, 9000, payoff), 0);
  EXPECT_EQ(payoff, 5);
  EXPECT_EQ(tactic.GetPayoffAtExpiry(0, 9000, payoff), 1);
}

}  // namespace
