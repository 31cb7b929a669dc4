// The order-book kinds, the entrust report's base and period rows, and the relation pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementArrayData.h"
#include "MarketEntrustKinds.h"

namespace {

struct SMarketEntrustPeriodsElement {
  int h, m, s;
  int bidOrders, bidVolume, askOrders, askVolume, tradeOrders, tickVolume;
  int kind = 1;
  int index = 1700000, value = 100;
};

// A history record as the decoders leave it: the kind in the element's flag, the count in Size.
void MarketEntrustPeriodsFill(VeskDataGroup::CMarketEntrustFullData& record,
                              const std::vector<SMarketEntrustPeriodsElement>& elements, bool dummy) {
  const int count = static_cast<int>(elements.size()) + (dummy ? 1 : 0);
  ASSERT_TRUE(record.ReserveElements(count));
  int i = 0;
  if (dummy) record.Element[i++] = VeskDataGroup::CMarketEntrustFullData::SElement(0x7FF, 9 << 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  for (const auto& e : elements)
    record.Element[i++] = VeskDataGroup::CMarketEntrustFullData::SElement(
        0x7FF, e.h << 16 | e.m << 8 | e.s, e.bidVolume, e.bidOrders, e.askVolume, e.askOrders, e.tickVolume,
        e.tradeOrders, e.index, e.value, 0, e.kind);
  record.DummyDataFlag = dummy ? 1 : 0;
  record.Size = count;
}

TEST(MarketEntrustPeriods, KindsHaveTheirCaptionsAndOnlyTheFirstFiveCountTrades) {
  EXPECT_STREQ(MarketEntrust::KindCaption(1), "綜合委買賣");
  EXPECT_STREQ(MarketEntrust::KindCaption(7), "綜合跌停委買賣");
  EXPECT_STREQ(MarketEntrust::KindCaption(15), "認售權證跌停委買賣");
  EXPECT_STREQ(MarketEntrust::KindCaption(0), "");
  EXPECT_STREQ(MarketEntrust::KindCaption(16), "");
  EXPECT_TRUE(MarketEntrust::KindHasTrades(5));
  EXPECT_FALSE(MarketEntrust::KindHasTrades(6));
  EXPECT_FALSE(MarketEntrust::KindHasTrades(0));
}

TEST(MarketEntrustPeriods, DummyElementIsSkippedAndMinuteRowsOnlyOnAWholeMinute) {
  VeskDataGroup::CMarketEntrustFullData record;
  CMarketEntrustPeriods periods;
  MarketEntrustPeriodsFill(record, {{9, 0, 15, 1, 10, 1, 10, 1, 10}}, true);
  periods.Update(record, 1);
  EXPECT_EQ(periods.Base().size(), 1u);
  EXPECT_EQ(periods.Period(CMarketEntrustPeriods::ePeriod15Sec).size(), 1u);
  EXPECT_EQ(periods.Period(CMarketEntrustPeriods::ePeriod1Min).size(), 0u);

  CMarketEntrustPeriods onMinute;
  MarketEntrustPeriodsFill(record, {{9, 1, 0, 1, 10, 1, 10, 1, 10}}, true);
  onMinute.Update(record, 1);
  EXPECT_EQ(onMinute.Period(CMarketEntrustPeriods::ePeriod1Min).size(), 1u);
  EXPECT_EQ(onMinute.Period(CMarketEntrustPeriods::ePeriod5Min).size(), 0u);
}

TEST(MarketEntrustPeriods, MinuteRowSumsItsQuarterRowsAndLaterRowsWaitForTheNextMinute) {
  VeskDataGroup::CMarketEntrustFullData record;
  CMarketEntrustPeriods periods;
  // Elements of another kind in between change nothing.
  MarketEntrustPeriodsFill(record,
                           {{9, 0, 15, 1, 100, 2, 200, 3, 30},
                            {9, 0, 20, 50, 50, 50, 50, 50, 50, 2},
                            {9, 0, 30, 2, 100, 2, 200, 3, 30},
                            {9, 0, 45, 3, 100, 2, 200, 3, 30},
                            {9, 1, 0, 4, 101, 2, 200, 3, 30, 1, 1710000},
                            {9, 1, 15, 5, 100, 2, 200, 3, 30}},
                           false);
  periods.Update(record, 1);
  const auto& quarter = periods.Period(CMarketEntrustPeriods::ePeriod15Sec);
  const auto& minute = periods.Period(CMarketEntrustPeriods::ePeriod1Min);
  ASSERT_EQ(quarter.size(), 5u);
  ASSERT_EQ(minute.size(), 1u);
  EXPECT_EQ(minute[0].Time, (9 << 16) | (1 << 8));
  EXPECT_EQ(minute[0].BidOrders, 10);
  EXPECT_EQ(minute[0].BidVolume, 401);
  EXPECT_EQ(minute[0].AskOrders, 8);
  EXPECT_EQ(minute[0].TradeVolume, 120);
  EXPECT_EQ(minute[0].TradeValue, 400);
  EXPECT_EQ(minute[0].TotalValue, 400);
  EXPECT_EQ(minute[0].AvgBidVolume, 4010) << "401 x 100 / 10";
  EXPECT_EQ(minute[0].Index, 1710000);
  EXPECT_EQ(minute[0].PreIndex, 0) << "the first minute row has no previous row";
  EXPECT_EQ(quarter[3].PreIndex, 1700000);
  EXPECT_EQ(quarter[4].TotalValue, 500);
  EXPECT_EQ(quarter[0].AvgBidVolume, 10000);

  // The lists only grow: a later update of the same history rewrites the rows in place.
  periods.Update(record, 1);
  EXPECT_EQ(quarter.size(), 5u);
  EXPECT_EQ(minute.size(), 1u);
  periods.Reset();
  EXPECT_TRUE(quarter.empty());
}

// A history that grew since the last update: its rows land on the seconds already listed, in
// place, and the new ones after them, as an update of a fresh list gives them; a row of an
// earlier second than the one before it is written on its own second's row.
TEST(MarketEntrustPeriods, AGrownHistoryRewritesItsSecondsInPlaceAndAppendsTheNewOnes) {
  VeskDataGroup::CMarketEntrustFullData first, grown;
  std::vector<SMarketEntrustPeriodsElement> elements;
  for (int k = 0; k < 40; ++k) {
    const int t = 15 * (k + 1);
    elements.push_back({9, t / 60, t % 60, 1 + k % 3, 100 + k, 2, 200, 3, 30 + k});
  }
  MarketEntrustPeriodsFill(first, std::vector<SMarketEntrustPeriodsElement>(elements.begin(), elements.begin() + 25),
                           false);
  elements[10].bidVolume = 999;  // a corrected second
  MarketEntrustPeriodsFill(grown, elements, false);
  CMarketEntrustPeriods kept, fresh;
  kept.Update(first, 1);
  kept.Update(grown, 1);
  fresh.Update(grown, 1);
  for (auto period : {CMarketEntrustPeriods::ePeriod15Sec, CMarketEntrustPeriods::ePeriod1Min,
                      CMarketEntrustPeriods::ePeriod5Min}) {
    SCOPED_TRACE(period);
    const auto &a = kept.Period(period), &b = fresh.Period(period);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].Time, b[i].Time) << i;
      EXPECT_EQ(a[i].BidVolume, b[i].BidVolume) << i;
      // A minute row takes its previous index from the row before it in the list, its own
      // earlier self for the first: only the quarter rows' come from the history alone.
      if (period == CMarketEntrustPeriods::ePeriod15Sec) { EXPECT_EQ(a[i].PreIndex, b[i].PreIndex) << i; }
      EXPECT_EQ(a[i].TotalValue, b[i].TotalValue) << i;
    }
  }
  EXPECT_EQ(kept.Period(CMarketEntrustPeriods::ePeriod15Sec).size(), 40u);
  EXPECT_EQ(kept.Period(CMarketEntrustPeriods::ePeriod15Sec)[10].BidVolume, 999);

  VeskDataGroup::CMarketEntrustFullData back;
  MarketEntrustPeriodsFill(back, {{9, 0, 30, 1, 10, 1, 10, 1, 10}, {9, 0, 15, 1, 77, 1, 10, 1, 10}}, false);
  kept.Update(back, 1);
  const auto& quarter = kept.Period(CMarketEntrustPeriods::ePeriod15Sec);
  ASSERT_EQ(quarter.size(), 40u);
  EXPECT_EQ(quarter[0].BidVolume, 77) << "09:00:15 after 09:00:30";
  EXPECT_EQ(quarter[1].BidVolume, 10);
}

TEST(MarketEntrustPeriods, TwoElementsOfOneTimeLeaveTheLaterAndZeroOrdersAverageZero) {
  VeskDataGroup::CMarketEntrustFullData record;
  CMarketEntrustPeriods periods;
  MarketEntrustPeriodsFill(record, {{9, 0, 15, 1, 10, 1, 10, 1, 10}, {9, 0, 15, 0, 70, 0, 0, 0, 0, 1, -5}}, false);
  periods.Update(record, 1);
  ASSERT_EQ(periods.Base().size(), 1u);
  EXPECT_EQ(periods.Base()[0].BidVolume, 70);
  EXPECT_EQ(periods.Base()[0].Index, 0) << "an index below 1 is kept as 0";
  EXPECT_EQ(periods.Base()[0].TotalValue, 200) << "the running value counts both elements";
  EXPECT_EQ(periods.Period(CMarketEntrustPeriods::ePeriod15Sec)[0].AvgBidVolume, 0);
}

// A busy day's values pass what 32 bits hold (21,474,836.47 at two decimals): the running value
// keeps counting up in every period's rows, and a minute's and five minutes' sums of the quarter
// values are exact.
TEST(MarketEntrustPeriods, TheValuesOfABusyDayKeepCountingPastThirtyTwoBits) {
  VeskDataGroup::CMarketEntrustFullData record;
  CMarketEntrustPeriods periods;
  constexpr int kValue = 1500000000;  // 15,000,000.00 a quarter-minute
  std::vector<SMarketEntrustPeriodsElement> elements;
  for (int t = 15; t <= 300; t += 15)
    elements.push_back({9, t / 60, t % 60, 1, 10, 1, 10, 1, 10, 1, 1700000, kValue});
  MarketEntrustPeriodsFill(record, elements, false);
  periods.Update(record, 1);
  ASSERT_EQ(periods.Base().size(), 20u);
  for (size_t i = 0; i < 20; ++i)
    EXPECT_EQ(periods.Base()[i].TotalValue, static_cast<int64_t>(kValue) * static_cast<int64_t>(i + 1)) << i;
  const auto& minutes = periods.Period(CMarketEntrustPeriods::ePeriod1Min);
  ASSERT_EQ(minutes.size(), 5u);
  EXPECT_EQ(minutes[0].TotalValue, int64_t{4} * kValue);
  for (size_t i = 0; i < minutes.size(); ++i) EXPECT_EQ(minutes[i].TradeValue, int64_t{4} * kValue) << i;
  const auto& fives = periods.Period(CMarketEntrustPeriods::ePeriod5Min);
  ASSERT_EQ(fives.size(), 1u);
  EXPECT_EQ(fives[0].TradeValue, int64_t{20} * kValue);
  EXPECT_EQ(fives[0].TotalValue, int64_t{20} * kValue);
}

std::string MarketEntrustPeriodsRelation(int bid, int ask, int trade) {
  static const char* const pieces[5] = {"買", "賣", "成", "＞", "＝"};
  int out[5];
  MarketEntrust::RelationPieces(bid, ask, trade, out);
  std::string text;
  for (int p : out) text += pieces[p];
  return text;
}

TEST(MarketEntrustPeriods, RelationGoesFromLargestToSmallestWithTiesInTradeAskBidOrder) {
  const struct {
    int bid, ask, trade;
    const char* text;
  } cases[] = {{3, 2, 1, "買＞賣＞成"}, {3, 1, 2, "買＞成＞賣"}, {2, 3, 1, "賣＞買＞成"}, {1, 3, 2, "賣＞成＞買"},
               {2, 1, 3, "成＞買＞賣"}, {1, 2, 3, "成＞賣＞買"}, {10, 10, 5, "賣＝買＞成"}, {2, 2, 3, "成＞賣＝買"},
               {2, 1, 2, "成＝買＞賣"}, {1, 2, 1, "賣＞成＝買"}, {1, 2, 2, "成＝賣＞買"}, {2, 1, 1, "買＞成＝賣"},
               {4, 4, 4, "成＝賣＝買"}};
  for (const auto& c : cases) EXPECT_EQ(MarketEntrustPeriodsRelation(c.bid, c.ask, c.trade), c.text);
}

}  // namespace
