// The money-flow split many bars to an instruction gives every bar the bits the one-bar rule
// gives: rising, falling and unchanged typical prices (an unchanged one counts as falling),
// volumes past 2^63 read unsigned, a start inside the records and lengths that leave a tail. The
// accumulation/distribution line likewise, with bars that have no spread and volumes the lanes
// take as doubles and those they hand on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "HistoryRecords.h"
#include "LaneSets.h"
#include "TAMoneyFlows.h"
#include "TAWindowMeans.h"

namespace {

uint32_t NextFlowSeed(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

std::vector<_StTa> SplitTestBars(int count) {
  std::vector<_StTa> bars(static_cast<size_t>(count));
  uint32_t seed = 11;
  int32_t close = 5000;
  for (int k = 0; k < count; ++k) {
    _StTa& bar = bars[static_cast<size_t>(k)];
    std::memset(&bar, 0, sizeof bar);
    // Every third bar repeats the one before, so its typical price is unchanged.
    if (k % 3 != 2) close += static_cast<int32_t>(NextFlowSeed(seed) % 41) - 20;
    bar.close = close;
    bar.high = close + (k % 3 == 2 ? 7 : static_cast<int32_t>(NextFlowSeed(seed) % 9));
    bar.low = close - (k % 3 == 2 ? 4 : static_cast<int32_t>(NextFlowSeed(seed) % 9));
    if (k % 3 == 2) {
      bar.high = bars[static_cast<size_t>(k) - 1].high;
      bar.low = bars[static_cast<size_t>(k) - 1].low;
      bar.close = bars[static_cast<size_t>(k) - 1].close;
    }
    // Volumes whose top bit is set are counts past 2^63, not negative ones.
    bar.volume = k % 7 == 4 ? static_cast<int64_t>(0x8000000000000801ull + k) : 1000 + NextFlowSeed(seed) % 90000;
  }
  return bars;
}

// The plain loops and each vector lane set the processor has.
std::vector<TALaneSet> EveryLaneSet() {
  std::vector<TALaneSet> sets = WideLaneSets();
  sets.insert(sets.begin(), kTAPlainLanes);
  return sets;
}

uint64_t DoubleBits(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// `body` for records [from, to) of a history of `n` bars, in every lane set: page starts on and
// after the first bar, ends at the last, before it and past a step of lanes.
template <class Body>
void ForEachLaneSetAndRange(size_t n, Body body) {
  for (const TALaneSet set : EveryLaneSet()) {
    for (size_t from : {size_t{0}, size_t{1}, size_t{5}, size_t{9}}) {
      for (size_t to : {n, n - 3, from + 8, from + 3}) {
        const LaneSetLimit limit(set);
        SCOPED_TRACE("records " + std::to_string(from) + " to " + std::to_string(to) + ", lanes " +
                     std::to_string(set));
        body(from, to);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

// The split's bars: as SplitTestBars gives them, with volumes the lanes take as doubles (none past
// 2^52), and with those and prices whose sums pass 2^31 (which 32-bit sums would wrap), the first
// and last of which the lanes hand on to the one-bar rule.
std::vector<std::vector<_StTa>> SplitBarSets() {
  std::vector<std::vector<_StTa>> sets(3, SplitTestBars(61));
  for (size_t k = 0; k < sets[1].size(); ++k) {
    sets[1][k].volume = 1000 + static_cast<int64_t>(k) * 37;
    sets[2][k].volume = sets[1][k].volume;
  }
  for (_StTa& bar : sets[2]) {
    bar.high += 800000000;
    bar.low += 800000000;
    bar.close += 800000000;
  }
  return sets;
}

TEST(MoneyFlowsTest, SplitGivesEachBarTheOneBarRulesBits) {
  for (const std::vector<_StTa>& bars : SplitBarSets()) {
    SCOPED_TRACE("prices from " + std::to_string(bars[0].low) + ", volumes from " + std::to_string(bars[0].volume));
    ForEachLaneSetAndRange(bars.size(), [&](size_t from, size_t to) {
      const double before = from == 0 ? 0 : TAMoneyFlows::TypicalPrice(bars[from - 1]);
      std::vector<double> ups(bars.size(), -1.0), downs(bars.size(), -1.0);
      TAMoneyFlows::SplitFlows(bars.data(), from, to, before, ups.data(), downs.data());
      double reference = before;
      size_t rising = 0, falling = 0, flat = 0;
      for (size_t k = 0; k < bars.size(); ++k) {
        if (k < from || k >= to) {
          ASSERT_EQ(ups[k], -1.0) << "bar " << k << " lies outside and is not written";
          ASSERT_EQ(downs[k], -1.0) << "bar " << k;
          continue;
        }
        const _StTa& bar = bars[k];
        const double t = (static_cast<double>(bar.low) + bar.high + bar.close) / 3;
        const double flow = t * static_cast<double>(static_cast<uint64_t>(bar.volume));
        const double up = t > reference ? flow : 0.0;
        (t > reference ? rising : t == reference ? flat : falling)++;
        ASSERT_EQ(DoubleBits(ups[k]), DoubleBits(up)) << "bar " << k;
        ASSERT_EQ(DoubleBits(downs[k]), DoubleBits(flow - up)) << "bar " << k;
        reference = t;
      }
      if (to - from >= 8) {
        EXPECT_GT(rising, 0u);
        EXPECT_GT(falling, 0u);
        EXPECT_GT(flat, 0u);
      }
    });
  }
}

TEST(MoneyFlowsTest, AccumulationGivesEachBarTheOneBarLoopsSum) {
  std::vector<_StTa> bars = SplitTestBars(61);
  // Bars with no spread add nothing; one closes outside its range, as bad records do.
  for (size_t k = 3; k < bars.size(); k += 5) bars[k].high = bars[k].low = bars[k].close;
  bars[12].close = bars[12].high + 40;
  // The volumes past 2^63 on every seventh bar, all of them below 2^52 (which the lanes take as
  // doubles through the exponent), and one bar of 2^52 among those.
  std::vector<_StTa> exact = bars, edge = bars;
  for (size_t k = 0; k < bars.size(); ++k)
    exact[k].volume = edge[k].volume = 1000 + static_cast<int64_t>(k * 7919);
  edge[37].volume = int64_t{1} << 52;
  for (const std::vector<_StTa>* history : {&bars, &exact, &edge}) {
    SCOPED_TRACE(history == &bars ? "volumes past 2^63" : history == &exact ? "volumes below 2^52" : "a volume of 2^52");
    const std::vector<_StTa>& record = *history;
    ForEachLaneSetAndRange(record.size(), [&](size_t from, size_t to) {
      const double start = from == 0 ? 0.0 : -12345.678;
      std::vector<double> sums(record.size(), -1.0);
      std::vector<int64_t> line(record.size(), -1);
      const double last = TAMoneyFlows::AccumulateLocations(record.data(), from, to, start, sums.data(), line.data());
      double sum = start;
      for (size_t k = 0; k < record.size(); ++k) {
        if (k < from || k >= to) {
          ASSERT_EQ(sums[k], -1.0) << "bar " << k << " lies outside and is not written";
          ASSERT_EQ(line[k], -1) << "bar " << k;
          continue;
        }
        const _StTa& bar = record[k];
        const int32_t spread = bar.high - bar.low;
        if (spread != 0)
          sum += static_cast<double>(2 * bar.close - bar.high - bar.low) / spread *
                 static_cast<double>(static_cast<uint64_t>(bar.volume));
        ASSERT_EQ(DoubleBits(sums[k]), DoubleBits(sum)) << "bar " << k;
        // Sums past 64 bits (the volumes past 2^63) have no cut to compare in the language.
        if (std::fabs(sum) < 9.0e18) {
          ASSERT_EQ(line[k], static_cast<int64_t>(sum)) << "bar " << k;
        }
      }
      EXPECT_EQ(DoubleBits(last), DoubleBits(sum));
    });
  }
}

// The A/D pane's range by the sums its line was cut from: the line's extremes as the 64-bit scan
// finds them, and a refusal, touching nothing, where a sum cuts to the no-value mark or past it.
TEST(MoneyFlowsTest, WideningBySumsGivesTheCutLinesExtremes) {
  std::vector<_StTa> bars = SplitTestBars(67);
  for (size_t k = 0; k < bars.size(); ++k) bars[k].volume = static_cast<int64_t>(1000 + 7919 * k);
  std::vector<double> adSums(bars.size());
  std::vector<int64_t> adLine(bars.size());
  TAMoneyFlows::AccumulateLocations(bars.data(), 0, bars.size(), 0.0, adSums.data(), adLine.data());
  const double edge = 0x1p63, inside = 0x1p63 - 1024;
  const struct {
    const char* name;
    std::vector<double> sums;
    bool inRange;
  } kCases[] = {
      {"none", {}, true},
      {"one", {5.75}, true},
      {"fractions about zero, a tail", {-0.5, 0.5, -1.5, 2.75, 3.999, -3.999, 7.0}, true},
      {"the largest on each side", {1.0, inside, 2.0, -inside, 3.0, 4.0, 5.0, 6.0, 7.0}, true},
      {"the bundled bars' line", adSums, true},
      {"a sum on the low edge", {1.0, 2.0, 3.0, 4.0, -edge, 6.0}, false},
      {"a sum on the high edge", {1.0, 2.0, 3.0, 4.0, 5.0, edge}, false},
      {"a sum past the low edge in the tail", {1.0, 2.0, 3.0, 4.0, 5.0, -4 * edge}, false},
  };
  const struct {
    int64_t high, low;
  } kStarts[] = {{INT64_MIN, INT64_MAX}, {3, 2}, {-8, -9}};
  for (const auto& c : kCases) {
    for (const auto& start : kStarts) {
      SCOPED_TRACE(std::string(c.name) + ", from " + std::to_string(start.high) + " and " + std::to_string(start.low));
      // The cut the x86-64 conversion gives: the mark for a sum outside the range.
      std::vector<int64_t> line;
      for (double v : c.sums) line.push_back(v > -edge && v < edge ? static_cast<int64_t>(v) : INT64_MIN);
      int64_t high = start.high, low = start.low;
      {
        const LaneSetLimit plain(kTAPlainLanes);
        TAWindowMeans::WidenByValues64(line.data(), line.size(), high, low);
      }
      int64_t byHigh = start.high, byLow = start.low;
      ASSERT_EQ(TAMoneyFlows::WidenBySums(c.sums.data(), c.sums.size(), byHigh, byLow), c.inRange);
      if (c.inRange) {
        EXPECT_EQ(byHigh, high);
        EXPECT_EQ(byLow, low);
      } else {
        EXPECT_EQ(byHigh, start.high);
        EXPECT_EQ(byLow, start.low);
      }
    }
  }
}

}  // namespace
