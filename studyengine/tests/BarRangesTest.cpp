// The running sums of the true ranges eight bars at a time equal the one-bar rule's: bars without a
// high or low, gaps against the previous close either way, prices below zero and far apart, the
// first bar, and sums continued from a kept record with a tail for the narrow loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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
    bars.push_back(b);
  }
  return bars;
}

int64_t RangeByRule(const std::vector<_StTa>& bars, size_t j) {
  const _StTa& b = bars[j];
  if (j == 0 || b.high == 0 || b.low == 0) return 0;
  const int64_t cp = bars[j - 1].close;
  return std::max({static_cast<int64_t>(b.high) - b.low, static_cast<int64_t>(std::llabs(b.high - cp)),
                   static_cast<int64_t>(std::llabs(b.low - cp))});
}

TEST(BarRangesTest, SumsEqualTheOneBarRuleFromAnyKeptRecord) {
  const std::vector<_StTa> bars = RangeBars();
  for (size_t from : {0u, 1u, 5u, 97u, 170u}) {
    SCOPED_TRACE("from " + std::to_string(from));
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
