// The running sums of the true ranges four or eight bars at a time, in each lane set, equal the plain
// form's: bars without a high or low, gaps against the previous close either way, prices below zero
// and far apart, the first bar, and sums continued from a kept record with a tail for the narrow loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "LaneSets.h"
#include "TABarRanges.h"

namespace {

std::vector<_StTa> RangeBars() {
  std::vector<_StTa> bars;
  uint32_t seed = 9;
  int32_t close = 5000;
  for (int k = 0; k < 173; ++k) {
    seed = seed * 1103515245u + 12345u;
    _StTa b{};
    close += static_cast<int32_t>((seed >> 16) % 401) - 200;
    b.close = close;
    b.high = close + static_cast<int32_t>((seed >> 8) % 50);
    b.low = close - static_cast<int32_t>((seed >> 20) % 50);
    if (k % 13 == 4) b.high = 0;                       // no high
    if (k % 17 == 9) b.low = 0;                        // no low
    if (k % 19 == 7) b.low = b.high = b.close + 900;   // a gap up
    if (k % 23 == 11) b.low = b.high = b.close - 900;  // a gap down
    if (k >= 100 && k < 110) {                         // below zero
      b.close = -close;
      b.high = -close + 30;
      b.low = -close - 30;
    }
    if (k == 150) b.high = INT32_MAX, b.low = INT32_MIN + 1;  // far apart
    if (k % 29 == 3) std::swap(b.high, b.low);                // a high below its low
    if (k == 160) b.high = INT32_MIN + 1, b.low = INT32_MAX;   // the same far apart
    bars.push_back(b);
  }
  return bars;
}

int64_t RangeByRule(const std::vector<_StTa>& bars, size_t j) {
  const _StTa& b = bars[j];
  if (j == 0 || b.high == 0 || b.low == 0) return 0;
  return TABarRanges::TrueRange(b.high, b.low, bars[j - 1].close);
}

// The plain form itself: a gap either way and a high below its low.
TEST(BarRangesTest, TrueRangeIsTheLargestDistance) {
  EXPECT_EQ(TABarRanges::TrueRange(120, 100, 110), 20);
  EXPECT_EQ(TABarRanges::TrueRange(120, 115, 100), 20);
  EXPECT_EQ(TABarRanges::TrueRange(90, 80, 100), 20);
  EXPECT_EQ(TABarRanges::TrueRange(100, 120, 110), 10);
  EXPECT_EQ(TABarRanges::TrueRange(100, 120, 130), 30);
  EXPECT_EQ(TABarRanges::TrueRange(100, 120, 90), 30);
  EXPECT_EQ(TABarRanges::TrueRange(INT32_MAX, INT32_MIN, 0), int64_t{UINT32_MAX});
  EXPECT_EQ(TABarRanges::TrueRange(INT32_MAX, INT32_MIN, INT32_MIN), int64_t{UINT32_MAX});
  EXPECT_EQ(TABarRanges::TrueRange(INT32_MIN, INT32_MAX, INT32_MAX), int64_t{UINT32_MAX});
  EXPECT_EQ(TABarRanges::TrueRange(INT32_MIN, INT32_MAX, 0), int64_t{INT32_MAX} + 1);
}

TEST(BarRangesTest, SumsEqualTheOneBarRuleFromAnyKeptRecordInEachLaneSet) {
  const std::vector<_StTa> bars = RangeBars();
  std::vector<TALaneSet> sets = WideLaneSets();
  sets.insert(sets.begin(), kTAPlainLanes);
  for (TALaneSet set : sets)
    for (size_t from : {0u, 1u, 5u, 97u, 170u}) {
      SCOPED_TRACE("from " + std::to_string(from) + ", lane set " + std::to_string(set));
      LaneSetLimit limit(set);
      std::vector<int64_t> sums(bars.size() + 1, -7);
      sums[from] = 123456789;
      TABarRanges::RangeSums(bars.data(), from, bars.size(), sums.data());
      int64_t want = 123456789;
      for (size_t j = from; j < bars.size(); ++j) {
        want += RangeByRule(bars, j);
        ASSERT_EQ(sums[j + 1], want) << "bar " << j;
      }
    }
}

}  // namespace
