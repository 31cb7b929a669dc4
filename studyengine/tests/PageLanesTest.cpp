// The line panes' page kernels many values to an instruction give every value the panes'
// one-at-a-time rules give: the page extremes passing the marks and the kept-out slot, and the
// true ranges of bars whose high lies below their low, with zeros and 32-bit extremes, and the
// volume ratios of windows with idle bars, no falling volume, negative volumes and sums past
// the exact range, and the momentum's window averages with missing values and sums that wrap in
// 32 bits, and the psychological line's shares next to idle bars, Williams %R of flat and
// wrapping windows and the relative strengths of unmoved pairs, and the windows of the records
// before each record for widths that take one, some or many widening steps. Lengths that leave a
// tail, and starts at every lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "HistoryRecords.h"
#include "LaneSets.h"
#include "TABarRanges.h"
#include "TALaneVectors.h"
#include "TALineLanes.h"
#include "TAPageLanes.h"
#include "TAPriorWindows.h"
#include "TARelativeStrength.h"
#include "TAValueSeries.h"

namespace {

uint32_t NextRandom(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

// The pane's rule: the true range's plain form cut to 32 bits, none without a high or a low.
int32_t TrueRangeRule(const std::vector<_StTa>& bars, size_t j) {
  const _StTa& bar = bars[j];
  return bar.high == 0 || bar.low == 0 ? TAValue::kNoValue
                                       : static_cast<int32_t>(TABarRanges::TrueRange(bar.high, bar.low, bars[j - 1].close));
}

struct SBars {
  const char* name;
  std::vector<_StTa> bars;
};

std::vector<SBars> BarTables() {
  std::vector<SBars> out;
  uint32_t seed = 5;
  SBars walk{"a walk", {}}, broken{"highs below lows and zeros", {}}, extreme{"32-bit extremes", {}};
  int32_t close = 10000;
  for (int k = 0; k < 1031; ++k) {
    close += static_cast<int32_t>(NextRandom(seed) % 61) - 30;
    _StTa bar{};
    bar.close = close;
    bar.high = close + static_cast<int32_t>(NextRandom(seed) % 40);
    bar.low = close - static_cast<int32_t>(NextRandom(seed) % 40);
    walk.bars.push_back(bar);
    if (k % 17 == 3) std::swap(bar.high, bar.low);
    if (k % 23 == 5) bar.high = 0;
    if (k % 29 == 7) bar.low = 0;
    if (k % 31 == 9) bar.close = 0;
    broken.bars.push_back(bar);
    const int32_t edges[] = {INT32_MAX, INT32_MIN, INT32_MIN + 1, -1, 1};
    bar.high = edges[NextRandom(seed) % 5];
    bar.low = edges[NextRandom(seed) % 5];
    bar.close = edges[NextRandom(seed) % 5];
    extreme.bars.push_back(bar);
  }
  out.push_back(walk);
  out.push_back(broken);
  out.push_back(extreme);
  return out;
}

TEST(PageLanesTest, TrueRangesEqualThePlainFormInEachLaneSet) {
  const std::vector<TALaneSet> sets = WideLaneSets();
  if (sets.empty()) GTEST_SKIP() << "this build has the plain loops alone";
  for (TALaneSet set : sets)
  for (const SBars& table : BarTables()) {
    LaneSetLimit limit(set);
    for (size_t from : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{500}}) {
      for (size_t to : {table.bars.size(), table.bars.size() - 1, table.bars.size() - 2, table.bars.size() - 3, from + 2}) {
        SCOPED_TRACE(std::string(table.name) + ", records " + std::to_string(from) + " to " + std::to_string(to) +
                     ", lane set " + std::to_string(set));
        // As the pane takes it: the kernel as far as it goes, the bar it stops at by the rule.
        std::vector<int32_t> out(table.bars.size(), 77);
        for (long j = static_cast<long>(from); j < static_cast<long>(to);) {
          j = TAPageLanes::TrueRanges(table.bars.data(), j, static_cast<long>(to), TAValue::kNoValue, out.data());
          if (j < static_cast<long>(to)) {
            out[static_cast<size_t>(j)] = TrueRangeRule(table.bars, static_cast<size_t>(j));
            ++j;
          }
        }
        for (size_t j = 0; j < out.size(); ++j)
          ASSERT_EQ(out[j], j >= from && j < to ? TrueRangeRule(table.bars, j) : 77) << j;
      }
    }
  }
}

TEST(PageLanesTest, PriorWindowsEqualAScanOfTheRecordsBefore) {
  std::vector<int32_t> scratch;
  for (const SBars& table : BarTables()) {
    const long count = static_cast<long>(table.bars.size());
    for (long n : {1L, 2L, 3L, 4L, 5L, 8L, 13L, 33L}) {
      for (long from : {n, n + 1, n + 7, n + 500}) {
        SCOPED_TRACE(std::string(table.name) + ", width " + std::to_string(n) + " from " + std::to_string(from));
        const long windows = count - from;
        std::vector<int32_t> highs(static_cast<size_t>(windows)), lows(highs.size()), closes(highs.size());
        TAPriorWindows::HighsAndLowsBefore(table.bars.data(), from, count, n, highs.data(), lows.data(),
                                           closes.data(), scratch);
        long wrong = 0;
        for (long i = from; i < count; ++i) {
          int32_t high = INT32_MIN, low = INT32_MAX;
          for (long k = i - n; k < i; ++k) {
            high = std::max(high, table.bars[static_cast<size_t>(k)].high);
            low = std::min(low, table.bars[static_cast<size_t>(k)].low);
          }
          const size_t at = static_cast<size_t>(i - from);
          wrong += highs[at] != high || lows[at] != low || closes[at] != table.bars[static_cast<size_t>(i)].close;
        }
        EXPECT_EQ(wrong, 0);
      }
    }
  }
}

TEST(PageLanesTest, TrueRangesStopAtAHighBelowItsLow) {
  std::vector<_StTa> bars(40);
  for (size_t k = 0; k < bars.size(); ++k) {
    bars[k].close = 1000 + static_cast<int32_t>(k);
    bars[k].high = bars[k].close + 5;
    bars[k].low = bars[k].close - 5;
  }
  std::swap(bars[21].high, bars[21].low);
  std::vector<int32_t> out(bars.size(), 77);
  const long stop = TAPageLanes::TrueRanges(bars.data(), 1, 40, TAValue::kNoValue, out.data());
  EXPECT_LE(stop, 21);
  // The plain loops leave every bar to the caller.
  if (TAAnyLanes()) EXPECT_GT(stop, 21 - 8) << "stops at the group holding the bar, not before";
  else EXPECT_EQ(stop, 1);
  for (long j = stop; j < 40; ++j) EXPECT_EQ(out[static_cast<size_t>(j)], 77) << "left to the caller: " << j;
}

// The extremes as CPageExtremes gathers them, compared through the range it gives.
std::vector<long> RangeOf(const TALineLanes::CPageExtremes& extremes) {
  long maximum = 0, minimum = 0;
  const bool found = extremes.RangeWith({}, maximum, minimum);
  return {found ? 1L : 0L, maximum, minimum};
}

TEST(PageLanesTest, PageExtremesEqualTheKitsScan) {
  uint32_t seed = 8;
  std::vector<int32_t> values;
  for (int k = 0; k < 301; ++k) {
    const uint32_t r = NextRandom(seed);
    values.push_back(r % 7 == 0 ? TAValue::kNoValue : r % 11 == 0 ? TAValue::kRangeSkip : static_cast<int32_t>(r % 20001) - 10000);
  }
  const std::vector<int32_t> marks(37, TAValue::kNoValue), skips(21, TAValue::kRangeSkip), one = {42};
  for (const std::vector<int32_t>* v : std::vector<const std::vector<int32_t>*>{&values, &marks, &skips, &one}) {
    const long count = static_cast<long>(v->size());
    for (long apart : {-1L, 0L, 1L, count / 2, count - 1, count, count + 5}) {
      for (long length : {count, count - 1, 0L}) {
        if (length < 0) continue;
        SCOPED_TRACE("values " + std::to_string(count) + ", apart " + std::to_string(apart) + ", length " + std::to_string(length));
        TALineLanes::CPageExtremes kit, wide;
        kit.Begin(apart);
        wide.Begin(apart);
        kit.AddSlots(v->data(), length);
        TAPageLanes::AddSlots(wide, v->data(), length);
        EXPECT_EQ(RangeOf(wide), RangeOf(kit));
        // A second page of values taken in on top.
        kit.AddSlots(values.data() + 100, 50);
        TAPageLanes::AddSlots(wide, values.data() + 100, 50);
        EXPECT_EQ(RangeOf(wide), RangeOf(kit));
      }
    }
  }
}

TEST(PageLanesTest, WindowAveragesEqualTheTruncatedQuotientOf32BitSums) {
  for (const bool large : {false, true}) {
    uint32_t seed = 6;
    std::vector<int64_t> sums{0}, missing{0};
    for (int k = 0; k < 1009; ++k) {
      const uint32_t r = NextRandom(seed);
      const bool gone = r % 53 == 7;
      // Large momenta wrap the window's 32-bit sum, and some windows sum to INT32_MIN exactly.
      const int64_t v = gone ? 0 : large ? (r % 2 ? INT32_MAX : INT32_MIN + 1) - static_cast<int64_t>(r % 5) :
                                           static_cast<int64_t>(r % 121) - 60;
      sums.push_back(sums.back() + v);
      missing.push_back(missing.back() + (gone ? 1 : 0));
    }
    // Every lane set, the plain one too, takes all but fewer than a register's windows.
    std::vector<TALaneSet> sets = WideLaneSets();
    sets.insert(sets.begin(), kTAPlainLanes);
    for (const TALaneSet set : sets) {
      const LaneSetLimit limit(set);
      for (int32_t m : {1, 2, 3, 10, 97}) {
        for (size_t first : {size_t{0}, size_t{5}}) {
          SCOPED_TRACE(std::string(large ? "large" : "small") + " momenta, length " + std::to_string(m) +
                       ", first window " + std::to_string(first) + ", lanes " + std::to_string(set));
          const size_t hi = first + static_cast<size_t>(m), count = sums.size() - hi;
          std::vector<int32_t> out(count, 77);
          const size_t done =
              TAPageLanes::WindowAverages(sums.data(), missing.data(), first, hi, count, m, TAValue::kNoValue, out.data());
          ASSERT_LE(done, count);
          EXPECT_GT(done + 8, count);
          for (size_t p = 0; p < count; ++p) {
            if (p >= done) {
              ASSERT_EQ(out[p], 77) << "left to the caller: " << p;
              continue;
            }
            const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(sums[hi + p] - sums[first + p]));
            const int32_t want = missing[hi + p] != missing[first + p] || sum == INT32_MIN
                                     ? TAValue::kNoValue
                                     : static_cast<int32_t>(TAValue::TruncatedQuotient(sum, m));
            ASSERT_EQ(out[p], want) << p;
          }
        }
      }
    }
  }
}

TEST(PageLanesTest, RisingSharesEqualTheTruncatedQuotient) {
  uint32_t seed = 2;
  std::vector<int64_t> rising{0}, idle{0};
  for (int k = 0; k < 1003; ++k) {
    const uint32_t r = NextRandom(seed);
    rising.push_back(rising.back() + (r % 3 == 0 ? 0 : 1));
    idle.push_back(idle.back() + (r % 89 == 4 ? 1 : 0));
  }
  for (long n : {1L, 3L, 7L, 12L, 36L, 999L}) {
    SCOPED_TRACE("period " + std::to_string(n));
    const size_t first = 1, hi = first + static_cast<size_t>(n), count = rising.size() - hi;
    std::vector<int32_t> out(count, 77);
    const size_t done = TAPageLanes::RisingShares(rising.data(), idle.data(), first, hi, count, n, TAValue::kNoValue, out.data());
    ASSERT_LE(done, count);
    for (size_t p = 0; p < count; ++p) {
      const int64_t up = rising[hi + p] - rising[first + p];
      const int32_t want = idle[hi + p] != idle[first + p] ? TAValue::kNoValue
                                                          : static_cast<int32_t>(TAValue::TruncatedQuotient(up * 10000, n));
      ASSERT_EQ(out[p], p < done ? want : 77) << p;
    }
  }
}

// Williams %R from the flat prices in every lane set, the plain one's generic vectors too: flat
// windows, idle bars, closes outside their bar and 32-bit extremes whose scaled quotient wraps
// when cut, for windows of one bar up to the longest the lanes take; a longer window is left to
// the caller.
TEST(PageLanesTest, WilliamsValuesEqualTheTruncatedQuotient) {
  uint32_t seed = 5;
  std::vector<int32_t> highs, lows, closes;
  std::vector<int64_t> idle{0};
  for (int k = 0; k < 1203; ++k) {
    const uint32_t r = NextRandom(seed);
    int32_t low = 1000 + static_cast<int32_t>(r % 200), high = low + static_cast<int32_t>(r / 200 % 40);
    int32_t close = low + static_cast<int32_t>(r / 9000 % 41);  // at times above its high
    if (k % 300 < 30) high = low = close = 500;                    // flat: no spread
    if (k % 500 == 250) close = INT32_MIN;  // far below: the scaled quotient wraps when cut
    if (k % 400 == 77) {
      high = INT32_MAX;
      low = INT32_MIN;
      close = k % 800 == 77 ? INT32_MIN : 0;
    }
    highs.push_back(high);
    lows.push_back(low);
    closes.push_back(close);
    idle.push_back(idle.back() + (r % 97 == 3 ? 1 : 0));
  }
  for (long n : {1L, 2L, 5L, 14L, 20L, TAPageLanes::kWilliamsLanesMost, TAPageLanes::kWilliamsLanesMost + 1}) {
    SCOPED_TRACE("period " + std::to_string(n));
    std::vector<TALaneSet> sets = WideLaneSets();
    sets.insert(sets.begin(), kTAPlainLanes);
    for (size_t firstEnd : {static_cast<size_t>(n - 1), static_cast<size_t>(n + 4)}) {
      const size_t count = highs.size() - firstEnd;
      for (TALaneSet set : sets) {
        LaneSetLimit limit(set);
        std::vector<int32_t> out(count, 77);
        const size_t done = TAPageLanes::WilliamsValues(highs.data(), lows.data(), closes.data(), idle.data(),
                                                        firstEnd, count, n, TAValue::kNoValue, out.data());
        ASSERT_LE(done, count);
        if (n > TAPageLanes::kWilliamsLanesMost) {
          EXPECT_EQ(done, 0u);
        } else {
          EXPECT_GT(done + 8, count) << set << " lanes";  // the widest set takes eight windows a step
        }
        for (size_t p = 0; p < count; ++p) {
          const size_t e = firstEnd + p, w = e + 1 - static_cast<size_t>(n);
          int64_t h = highs[w], l = lows[w];
          for (size_t k = w + 1; k <= e; ++k) {
            h = std::max<int64_t>(h, highs[k]);
            l = std::min<int64_t>(l, lows[k]);
          }
          const int32_t want = idle[e + 1] != idle[w] || h == l
                                   ? TAValue::kNoValue
                                   : static_cast<int32_t>(-TAValue::TruncatedQuotient((h - closes[e]) * 10000, h - l));
          ASSERT_EQ(out[p], p < done ? want : 77) << set << " lanes, window " << p;
        }
      }
    }
  }
}

// The relative strengths from smoothed gains and losses side by side: no movement (0), gains
// or losses alone, and fractions that truncate, for counts that leave a tail.
TEST(PageLanesTest, RelativeStrengthsEqualTheShareOfTheGains) {
  uint32_t seed = 13;
  std::vector<double> pairs;
  for (int k = 0; k < 203; ++k) {
    const uint32_t r = NextRandom(seed);
    double up = (r % 10000) / 7.0, down = (r / 10000 % 10000) / 3.0;
    if (k % 9 == 2) up = 0;
    if (k % 11 == 5) down = 0;
    if (k % 13 == 7) up = down = 0;
    pairs.push_back(up);
    pairs.push_back(down);
  }
  for (size_t count : {7u, 16u, 203u}) {
    SCOPED_TRACE("pairs " + std::to_string(count));
    std::vector<int32_t> out(count, 77);
    for (TALaneSet set : WideLaneSets()) {
      LaneSetLimit limit(set);
      std::fill(out.begin(), out.end(), 77);
      const size_t done = TAPageLanes::RelativeStrengths(pairs.data(), count, out.data());
      ASSERT_LE(done, count);
      for (size_t p = 0; p < count; ++p) {
        const int32_t want = TARelativeStrength::Strength({pairs[2 * p], pairs[2 * p + 1]});
        ASSERT_EQ(out[p], p < done ? want : 77) << set << " lanes, pair " << p;
      }
    }
  }
}

}  // namespace
