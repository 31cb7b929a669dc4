// The bid/ask chart curves: sums per chart type, minute sampling, the 15-second window and the
// shared cache.
#include <gtest/gtest.h>

#include <vector>

#include "ElementArrayData.h"
#include "QuoteDisplayTestSupport.h"
#include "TidewaveSeries.h"

namespace {

struct STidewaveSeriesElement {
  int h, m, s;
  int bidOrders = 1, bidVolume = 10, askOrders = 1, askVolume = 10, tradeOrders = 1, tickVolume = 10;
  int kind = 1;
};

long TidewaveSeriesTime(int h, int m, int s) { return (h << 16) | (m << 8) | s; }

void TidewaveSeriesFill(VeskDataGroup::CMarketEntrustFullData& record,
                        const std::vector<STidewaveSeriesElement>& elements) {
  ASSERT_TRUE(record.ReserveElements(static_cast<int>(elements.size())));
  int i = 0;
  for (const auto& e : elements)
    record.Element[i++] = VeskDataGroup::CMarketEntrustFullData::SElement(
        0x7FF, TidewaveSeriesTime(e.h, e.m, e.s), e.bidVolume, e.bidOrders, e.askVolume, e.askOrders, e.tickVolume,
        e.tradeOrders, 1700000, 100, 0, e.kind);
  record.DummyDataFlag = 0;
  record.Size = static_cast<int>(elements.size());
  record.SetTimeStamp();
}

TEST(TidewaveSeries, CapacitiesAndSlotSecondsPerJumpTick) {
  EXPECT_EQ(TidewaveSeries::Capacity(1), 361);
  EXPECT_EQ(TidewaveSeries::Capacity(4), 271);
  EXPECT_EQ(TidewaveSeries::Capacity(20), 55);
  EXPECT_EQ(TidewaveSeries::Capacity(5), 0);
  EXPECT_EQ(TidewaveSeries::SecondsPerSlot(20), 300);
  EXPECT_EQ(TidewaveSeries::SecondsPerSlot(1), 10);
}

TEST(TidewaveSeries, CumulativeOrdersSkipNegativeValuesButVolumesTakeThem) {
  VeskDataGroup::CMarketEntrustFullData record;
  TidewaveSeriesFill(record, {{9, 0, 10, 5, 100}, {9, 0, 20, -3, -3}});
  TidewaveSeries::SWindow window;
  TidewaveSeries::SBuilt built;
  TidewaveSeries::Build(&record, 1, 1, false, window, built);
  ASSERT_TRUE(built.kindMatches);
  EXPECT_EQ(built.curves[0].bid, (std::vector<long>{5, 5}));
  EXPECT_EQ(built.curves[1].bid, (std::vector<long>{100, 97}));
  EXPECT_EQ(built.curves[3].bid, (std::vector<long>{5, -3})) << "per period: each element on its own";
  EXPECT_EQ(built.minimum[3], -3);
  EXPECT_EQ(built.maximum[1], 100);
}

TEST(TidewaveSeries, MinuteViewsSampleTheFirstElementOfANewMinute) {
  VeskDataGroup::CMarketEntrustFullData record;
  TidewaveSeriesFill(record, {{9, 0, 10, 1}, {9, 0, 20, 2}, {9, 1, 0, 4}, {9, 1, 10, 8}});
  TidewaveSeries::SWindow window;
  TidewaveSeries::SBuilt built;
  TidewaveSeries::Build(&record, 1, 4, false, window, built);
  EXPECT_EQ(built.times, (std::vector<long>{TidewaveSeriesTime(9, 0, 10), TidewaveSeriesTime(9, 1, 0)}));
  EXPECT_EQ(built.curves[3].bid, (std::vector<long>{1, 6})) << "the second point carries 09:00:20 and 09:01:00";
  EXPECT_EQ(built.curves[0].bid, (std::vector<long>{1, 7}));

  TidewaveSeriesFill(record, {{9, 0, 10, 1}, {9, 1, 0, 2}, {9, 2, 0, 4}, {9, 4, 59, 8}, {9, 5, 0, 16}});
  TidewaveSeries::Build(&record, 1, 20, false, window, built);
  EXPECT_EQ(built.times, (std::vector<long>{TidewaveSeriesTime(9, 0, 10), TidewaveSeriesTime(9, 5, 0)}));
  EXPECT_EQ(built.curves[3].bid, (std::vector<long>{1, 30}));
}

TEST(TidewaveSeries, WindowFollowsTheHalfHourBoundaries) {
  struct SCase {
    long start, last;
    bool query;
    long wantStart, wantEnd;
  } cases[] = {
      {0, TidewaveSeriesTime(10, 10, 0), false, TidewaveSeriesTime(10, 0, 0), TidewaveSeriesTime(11, 0, 0)},
      {0, TidewaveSeriesTime(10, 0, 0), false, TidewaveSeriesTime(9, 30, 0), TidewaveSeriesTime(10, 30, 0)},
      {TidewaveSeriesTime(10, 0, 0), TidewaveSeriesTime(10, 40, 0), false, TidewaveSeriesTime(10, 0, 0),
       TidewaveSeriesTime(10, 40, 0)},
      {TidewaveSeriesTime(10, 0, 0), TidewaveSeriesTime(11, 0, 0), false, TidewaveSeriesTime(10, 30, 0),
       TidewaveSeriesTime(11, 30, 0)},
      {TidewaveSeriesTime(12, 0, 0), TidewaveSeriesTime(14, 20, 0), false, TidewaveSeriesTime(12, 0, 0),
       TidewaveSeriesTime(11, 0, 0)},
      {0, TidewaveSeriesTime(8, 50, 0), false, TidewaveSeriesTime(9, 0, 0), TidewaveSeriesTime(10, 0, 0)},
      {0, TidewaveSeriesTime(14, 0, 0), false, TidewaveSeriesTime(13, 0, 0), TidewaveSeriesTime(14, 0, 0)},
      {TidewaveSeriesTime(10, 0, 0), TidewaveSeriesTime(10, 40, 0), true, TidewaveSeriesTime(10, 30, 0),
       TidewaveSeriesTime(11, 30, 0)},
  };
  for (const SCase& c : cases) {
    TidewaveSeries::SWindow window{c.start, TidewaveSeriesTime(11, 0, 0)};
    TidewaveSeries::GetTimeBetween(c.last, c.query, window);
    EXPECT_EQ(window, (TidewaveSeries::SWindow{c.wantStart, c.wantEnd})) << std::hex << c.last;
  }
  TidewaveSeries::SWindow paged{TidewaveSeriesTime(9, 30, 0), TidewaveSeriesTime(10, 30, 0)};
  TidewaveSeries::GetStartEndTime(TidewaveSeriesTime(13, 0, 0), true, paged);
  EXPECT_EQ(paged.start, TidewaveSeriesTime(9, 30, 0)) << "query mode keeps the paged window";
}

TEST(TidewaveSeries, QuarterViewTakesPointsInTheWindowButRangeOverTheDay) {
  VeskDataGroup::CMarketEntrustFullData record;
  TidewaveSeriesFill(record, {{9, 0, 15, 1, 900}, {10, 5, 0, 1, 10}, {10, 10, 0, 1, 20}});
  TidewaveSeries::SWindow window;
  TidewaveSeries::SBuilt built;
  TidewaveSeries::Build(&record, 1, 1, false, window, built);
  EXPECT_EQ(window, (TidewaveSeries::SWindow{TidewaveSeriesTime(10, 0, 0), TidewaveSeriesTime(11, 0, 0)}));
  EXPECT_EQ(built.curves[4].bid, (std::vector<long>{10, 20}));
  EXPECT_EQ(built.maximum[4], 900) << "an element before the window still widens the range";
  EXPECT_EQ(built.curves[1].bid, (std::vector<long>{910, 930}));
}

TEST(TidewaveSeries, AveragesNeverDivideByZeroOrders) {
  VeskDataGroup::CMarketEntrustFullData record;
  TidewaveSeriesFill(record, {{9, 0, 10, 0, 5, 0, 5, 0, 5},
                              {9, 0, 20, 0, 5, 0, 5, 0, 5},
                              {9, 0, 30, 0, 5, 0, 5, 0, 5},
                              {9, 0, 40, 3, 10, 1, 1, 1, 1},
                              {9, 0, 50, -3, 0, 0, 0, 0, 0}});
  TidewaveSeries::SWindow window;
  TidewaveSeries::SBuilt built;
  TidewaveSeries::Build(&record, 1, 1, false, window, built);
  EXPECT_EQ(built.curves[2].bid, (std::vector<long>{0, 0, 0, 8333, 8333})) << "25 / 3 x 1000, then repeated";
  EXPECT_EQ(built.curves[5].bid, (std::vector<long>{0, 0, 0, 3333, 0}));
}

TEST(TidewaveSeries, AnotherKindFirstLeavesNoCurvesAndNoRecordNothing) {
  VeskDataGroup::CMarketEntrustFullData record;
  TidewaveSeriesFill(record, {{9, 0, 10, 1, 1, 1, 1, 1, 1, 2}, {9, 0, 20}});
  TidewaveSeries::SWindow window;
  TidewaveSeries::SBuilt built;
  TidewaveSeries::Build(&record, 1, 1, false, window, built);
  EXPECT_TRUE(built.hasRecord);
  EXPECT_FALSE(built.kindMatches);
  EXPECT_TRUE(built.curves[0].bid.empty());
  EXPECT_EQ(window, TidewaveSeries::SWindow{}) << "the window is not touched";
  TidewaveSeries::Build(nullptr, 1, 1, false, window, built);
  EXPECT_FALSE(built.hasRecord);
  TidewaveSeriesFill(record, {});
  TidewaveSeries::Build(&record, 1, 4, false, window, built);
  EXPECT_TRUE(built.kindMatches);
  EXPECT_TRUE(built.times.empty());
}

class TidewaveSeriesCache : public QuoteDisplayTest::Fixture {};

TEST_F(TidewaveSeriesCache, ChartsOfOnePanelShareOneBuildUntilTheRecordChanges) {
  CVeskCommodity* index = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSE", "^TSE", "^TSE", "", 2, &index));
  auto& record = Data<VeskDataGroup::CMarketEntrustFullData>(index);
  TidewaveSeriesFill(record, {{9, 0, 10}, {9, 0, 20}});
  TidewaveSeries::CCache cache;
  TidewaveSeries::SWindow windows[3];
  for (auto& w : windows) cache.Get(1, 1, 1, false, w);
  EXPECT_EQ(cache.Builds(), 1) << "three charts of one window, one build";
  for (auto& w : windows) EXPECT_EQ(w, (TidewaveSeries::SWindow{TidewaveSeriesTime(9, 0, 0), TidewaveSeriesTime(10, 0, 0)}));
  for (auto& w : windows) cache.Get(1, 1, 1, false, w);
  EXPECT_EQ(cache.Builds(), 2) << "the moved window is a new key once";
  TidewaveSeriesFill(record, {{9, 0, 10}, {9, 0, 20}, {9, 0, 30}});
  for (auto& w : windows) EXPECT_EQ(cache.Get(1, 1, 1, false, w).times.size(), 3u);
  EXPECT_EQ(cache.Builds(), 3);
  cache.Get(1, 1, 4, false, windows[0]);
  EXPECT_EQ(cache.Builds(), 4) << "another jump tick";
}

}  // namespace
