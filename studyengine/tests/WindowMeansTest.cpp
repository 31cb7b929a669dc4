// The page kernels many values to an instruction give every value the panes' one-at-a-time
// rules give: window means truncated and rounded (in and past the exact range, past 32 bits),
// the bias ratios (zeros, quotients that wrap), the channel bands, the page extremes passing the
// marks, and the Bollinger bands against their defined route. Series of lengths that leave a
// tail for the narrow lanes, with negative, zero and extreme values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "LaneSets.h"
#include "TALaneVectors.h"
#include "TAPriceLayers.h"
#include "TAValueSeries.h"
#include "TAWindowMeans.h"

namespace {

struct SValues {
  const char* name;
  std::vector<int64_t> values;
};

// Values of the kinds the panes meet: a random walk of prices, one below zero, one with zeros,
// 32-bit extremes, and volumes whose sums pass the exact range and whose means pass 32 bits.
std::vector<SValues> ValueTables() {
  std::vector<SValues> out;
  uint32_t seed = 3;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  SValues walk{"walk", {}}, negative{"below zero", {}}, zeros{"zeros", {}}, extreme{"32-bit extremes", {}},
      huge{"volumes past the exact range", {}};
  int64_t close = 10000, low = -500;
  for (int k = 0; k < 1237; ++k) {
    close += static_cast<int64_t>(next() % 61) - 30;
    low += static_cast<int64_t>(next() % 41) - 20;
    walk.values.push_back(close);
    negative.values.push_back(low);
    zeros.values.push_back(k % 5 == 2 ? 0 : static_cast<int64_t>(next() % 9) - 4);
    extreme.values.push_back(next() % 2 ? INT32_MAX - static_cast<int64_t>(next() % 3) : INT32_MIN + static_cast<int64_t>(next() % 3));
    huge.values.push_back((int64_t{1} << 47) + static_cast<int64_t>(next()));
  }
  out.push_back(walk);
  out.push_back(negative);
  out.push_back(zeros);
  out.push_back(extreme);
  out.push_back(huge);
  return out;
}

std::vector<int64_t> RunningSums(const std::vector<int64_t>& values) {
  std::vector<int64_t> sums{0};
  for (int64_t v : values) sums.push_back(sums.back() + v);
  return sums;
}

TEST(WindowMeansTest, MeansEqualTheIntegerQuotientAndTheRoundedDouble) {
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    SCOPED_TRACE("lanes " + std::to_string(set));
    for (const SValues& table : ValueTables()) {
      const std::vector<int64_t> sums = RunningSums(table.values);
      const bool inRange = TAWindowMeans::SumsInExactRange(sums.data(), 0, sums.size());
      for (long n : {1L, 3L, 20L, 240L}) {
        SCOPED_TRACE(std::string(table.name) + ", period " + std::to_string(n));
        const size_t firstEnd = static_cast<size_t>(n), count = sums.size() - firstEnd;
        std::vector<int64_t> wide(count);
        std::vector<int32_t> narrow(count), rounded(count);
        TAWindowMeans::WindowMeans(sums.data(), n, firstEnd, count, false, inRange, wide.data());
        TAWindowMeans::WindowMeans(sums.data(), n, firstEnd, count, false, inRange, narrow.data());
        bool of32Bits = true;
        for (int64_t v : table.values) of32Bits = of32Bits && v >= INT32_MIN && v <= INT32_MAX;
        if (of32Bits) TAWindowMeans::WindowMeans(sums.data(), n, firstEnd, count, true, inRange, rounded.data());
        for (size_t p = 0; p < count; ++p) {
          const int64_t d = sums[firstEnd + p] - sums[firstEnd + p - static_cast<size_t>(n)];
          ASSERT_EQ(wide[p], TAValue::TruncatedQuotient(d, n)) << p;
          ASSERT_EQ(narrow[p], static_cast<int32_t>(TAValue::TruncatedQuotient(d, n))) << p;
          if (!of32Bits) continue;
          const double mean = static_cast<double>(d) / static_cast<double>(n);
          ASSERT_EQ(rounded[p], static_cast<int32_t>(static_cast<long>(mean >= 0 ? mean + 0.5 : mean - 0.5))) << p;
        }
      }
    }
    // Halves: the means of 1, 2 and of -1, -2 round away from zero.
    const std::vector<int64_t> halves = RunningSums({1, 2, -1, -2, 1, 2, -1, -2, 3, 4});
    std::vector<int32_t> rounded(9);
    TAWindowMeans::WindowMeans(halves.data(), 2, 2, 9, true, true, rounded.data());
    EXPECT_EQ(rounded, (std::vector<int32_t>{2, 1, -2, -1, 2, 1, -2, 1, 4}));
    // Means of 32-bit values one step either side of a half and on it, as far from zero as such
    // values take them, for periods up to and past the largest the divide-free lanes take: the
    // double rule's two roundings come nearest to crossing the half there.
    for (long n : {2L, 3L, 240L, 65536L, 131071L, 131072L, 262143L}) {
      SCOPED_TRACE("means by a half, period " + std::to_string(n));
      std::vector<int64_t> windows;
      for (int64_t whole : {int64_t{INT32_MAX} - 1, int64_t{12345}, int64_t{0}, int64_t{INT32_MIN} + 1})
        for (int64_t rest : {n / 2 - 1, n / 2, n / 2 + 1, (n + 1) / 2, n - 1, int64_t{0}})
          for (int64_t side : {1, -1}) windows.push_back(side * (whole * n + rest));
      windows.push_back(int64_t{INT32_MIN} * n);
      windows.push_back(int64_t{INT32_MAX} * n);
      // Window p ends at entry n + p: each entry n back from it makes its sum.
      std::vector<int64_t> sums(static_cast<size_t>(n), 0);
      for (size_t p = 0; p < windows.size(); ++p) sums.push_back(sums[p] + windows[p]);
      ASSERT_TRUE(TAWindowMeans::SumsInExactRange(sums.data(), 0, sums.size()));
      std::vector<int32_t> got(windows.size());
      TAWindowMeans::WindowMeans(sums.data(), n, static_cast<size_t>(n), got.size(), true, true, got.data());
      for (size_t p = 0; p < windows.size(); ++p) {
        const double mean = static_cast<double>(windows[p]) / static_cast<double>(n);
        ASSERT_EQ(got[p], static_cast<int32_t>(static_cast<long>(mean >= 0 ? mean + 0.5 : mean - 0.5)))
            << p << ": " << windows[p];
      }
    }
    // Sums swinging between the exact range's edges: window sums near 2^50 either way, where a
    // quotient found without the divide is furthest from it.
    const int64_t edge = TAWindowMeans::kExactSums;
    std::vector<int64_t> swing{0};
    for (int k = 0; k < 61; ++k) swing.push_back((k % 2 ? -1 : 1) * (edge - 1 - (k * 7919) % 100003));
    ASSERT_TRUE(TAWindowMeans::SumsInExactRange(swing.data(), 0, swing.size()));
    for (long n : {1L, 3L, 7L, 11L}) {
      SCOPED_TRACE("swinging sums, period " + std::to_string(n));
      const size_t count = swing.size() - static_cast<size_t>(n);
      std::vector<int64_t> wide(count);
      TAWindowMeans::WindowMeans(swing.data(), n, static_cast<size_t>(n), count, false, true, wide.data());
      for (size_t p = 0; p < count; ++p)
        ASSERT_EQ(wide[p], TAValue::TruncatedQuotient(swing[p + static_cast<size_t>(n)] - swing[p], n)) << p;
    }
    // Window sums as far from zero as the range lets them be that are whole multiples of the
    // period or one short of the next: a quotient found from the product with 1/n is then
    // nearest to the integers either side of it.
    for (long n : {1L, 2L, 3L, 7L, 20L, 240L, 1000003L}) {
      SCOPED_TRACE("sums at the range's edge, period " + std::to_string(n));
      std::vector<int64_t> edges(static_cast<size_t>(n), -edge + 5);
      for (size_t p = 0; p < 96; ++p) {
        const int64_t s = edges[p];
        const int64_t most = s < 0 ? edge - 1 - s : s + edge;
        const int64_t whole = (most / n - static_cast<int64_t>(p % 3)) * n;
        const int64_t d = p % 2 == 0 || whole + n - 1 > most ? whole : whole + n - 1;
        edges.push_back(s < 0 ? s + d : s - d);
      }
      ASSERT_TRUE(TAWindowMeans::SumsInExactRange(edges.data(), 0, edges.size()));
      const size_t count = edges.size() - static_cast<size_t>(n);
      std::vector<int64_t> wide(count);
      std::vector<int32_t> narrow(count);
      TAWindowMeans::WindowMeans(edges.data(), n, static_cast<size_t>(n), count, false, true, wide.data());
      TAWindowMeans::WindowMeans(edges.data(), n, static_cast<size_t>(n), count, false, true, narrow.data());
      for (size_t p = 0; p < count; ++p) {
        const int64_t want = TAValue::TruncatedQuotient(edges[p + static_cast<size_t>(n)] - edges[p], n);
        ASSERT_EQ(wide[p], want) << p;
        ASSERT_EQ(narrow[p], static_cast<int32_t>(want)) << p;
      }
    }
  }
  TALimitLanes(kTAAvx512Lanes);
}

// The means with their extremes carried along: the same means as WindowMeans, and where the lane
// set carries them, the extremes widened by exactly the means written (short series and period 1
// included, from starting extremes inside and outside the means).
TEST(WindowMeansTest, MeansWithExtremesEqualTheMeansAndTheirExtremes) {
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    LaneSetLimit limit(set);
    for (const SValues& table : ValueTables()) {
      const std::vector<int64_t> sums = RunningSums(table.values);
      const bool inRange = TAWindowMeans::SumsInExactRange(sums.data(), 0, sums.size());
      for (long n : {1L, 3L, 20L}) {
        for (size_t count : {size_t{1}, size_t{3}, size_t{6}, size_t{77}, sums.size() - static_cast<size_t>(n)}) {
          SCOPED_TRACE(std::string(table.name) + ", lanes " + std::to_string(set) + ", period " + std::to_string(n) +
                       ", " + std::to_string(count) + " windows");
          const size_t firstEnd = static_cast<size_t>(n);
          std::vector<int64_t> want(count), got(count, 77);
          TAWindowMeans::WindowMeans(sums.data(), n, firstEnd, count, false, inRange, want.data());
          for (const auto& [startHigh, startLow] : {std::pair{INT64_MIN, INT64_MAX}, std::pair{want[0], want[0]}}) {
            int64_t high = startHigh, low = startLow;
            const bool carried = TAWindowMeans::WindowMeansWithExtremes(sums.data(), n, firstEnd, count, inRange,
                                                                        got.data(), high, low);
            ASSERT_EQ(got, want);
            if (!carried) {
              EXPECT_EQ(high, startHigh);
              EXPECT_EQ(low, startLow);
              continue;
            }
            EXPECT_EQ(high, std::max(startHigh, *std::max_element(want.begin(), want.end())));
            EXPECT_EQ(low, std::min(startLow, *std::min_element(want.begin(), want.end())));
          }
        }
      }
    }
  }
}

TEST(WindowMeansTest, RangeCheckFindsSumsPastTheExactRange) {
  std::vector<int64_t> sums(37, 5);
  EXPECT_TRUE(TAWindowMeans::SumsInExactRange(sums.data(), 0, sums.size()));
  for (int64_t outside : {TAWindowMeans::kExactSums, -TAWindowMeans::kExactSums - 1, INT64_MIN, INT64_MAX}) {
    for (size_t at : {size_t{0}, size_t{17}, size_t{36}}) {
      std::vector<int64_t> s = sums;
      s[at] = outside;
      EXPECT_FALSE(TAWindowMeans::SumsInExactRange(s.data(), 0, s.size())) << outside << " at " << at;
    }
  }
  sums[20] = -TAWindowMeans::kExactSums;
  EXPECT_TRUE(TAWindowMeans::SumsInExactRange(sums.data(), 0, sums.size()));
}

TEST(WindowMeansTest, BiasRatiosEqualTheTruncatedQuotient) {
  std::vector<int32_t> values, bases;
  uint32_t seed = 9;
  for (int k = 0; k < 1001; ++k) {
    seed = seed * 1103515245u + 12345u;
    values.push_back(k % 7 == 3 ? 0 : 9000 + static_cast<int32_t>(seed >> 20));
    bases.push_back(k % 11 == 4 ? 0 : (k % 13 == 5 ? -(1 + static_cast<int32_t>(seed >> 24)) : 9500 + static_cast<int32_t>(seed >> 22)));
  }
  // Quotients past 32 bits wrap as the 64-bit one cut to 32 bits.
  values[500] = INT32_MAX;
  bases[500] = 1;
  values[501] = INT32_MIN + 1;
  bases[501] = 3;
  // Quotients at the edges of 32 bits: just below 2^31 and just past it, just past -2^31, -2^31
  // itself and just inside it.
  const std::pair<int32_t, int32_t> edges[] = {
      {18253696, 85}, {15891453, 74}, {-15891305, 74}, {-134217103, 625}, {-18253526, 85}};
  for (size_t k = 0; k < std::size(edges); ++k) std::tie(values[502 + k], bases[502 + k]) = edges[k];
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    std::vector<int32_t> out(values.size(), 0);
    TAWindowMeans::ScaledDifferenceRatios(values.data(), bases.data(), values.size(), 10000, 77, out.data());
    for (size_t p = 0; p < values.size(); ++p) {
      if (values[p] == 0 || bases[p] == 0) {
        EXPECT_EQ(out[p], 77) << "no value, " << p << ", lanes " << set;
        continue;
      }
      const int64_t x = (static_cast<int64_t>(values[p]) - bases[p]) * 10000;
      ASSERT_EQ(out[p], static_cast<int32_t>(TAValue::TruncatedQuotient(x, bases[p]))) << p << ", lanes " << set;
    }
  }
  TALimitLanes(kTAAvx512Lanes);
}

TEST(WindowMeansTest, PercentBandsEqualTheDoubleFormula) {
  std::vector<int32_t> means;
  for (int k = -600; k < 613; ++k) means.push_back(k * 997 + (k % 3));
  means.push_back(INT32_MAX);
  means.push_back(INT32_MIN + 1);
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    for (const auto& [top, bottom] : {std::pair{5, 5}, std::pair{13, 7}, std::pair{250, 99}}) {
      std::vector<int32_t> upper(means.size()), lower(means.size());
      TAWindowMeans::PercentBands(means.data(), means.size(), top, bottom, upper.data(), lower.data());
      for (size_t p = 0; p + 2 < means.size(); ++p) {
        const int32_t m = means[p];
        ASSERT_EQ(upper[p], static_cast<int32_t>(m + static_cast<double>(m) * top / 100)) << p << ", lanes " << set;
        ASSERT_EQ(lower[p], static_cast<int32_t>(m - static_cast<double>(m) * bottom / 100)) << p << ", lanes " << set;
      }
    }
  }
  TALimitLanes(kTAAvx512Lanes);
}

// Bands that are whole (m (100 + t) a multiple of 100, where a product that strays below the
// quotient truncates one short), quotients a hundredth off whole, bands beside and past the
// 32-bit edges, percentages below -100 and at the largest sizes, each against the exact
// integer quotient; a band past 32 bits is INT32_MIN, as the double formula's cast gives it.
TEST(WindowMeansTest, PercentBandsOnWholeQuotientsAndAtTheEdges) {
  for (const auto& [top, bottom] :
       {std::pair{5, 5}, std::pair{13, 7}, std::pair{3, 17}, std::pair{29, 41}, std::pair{113, 87}, std::pair{1, 99},
        std::pair{0, 100}, std::pair{-150, 250}, std::pair{65536, -65536}, std::pair{-65536, 65535},
        std::pair{70001, 3}}) {
    std::vector<int32_t> means;
    for (const int t : {top, -bottom}) {
      // m (100 + t) / 100 = q exactly and a hundredth either side of q, for small and large q.
      const int64_t factor = 100 + t;
      // Whole quotients: m a multiple of 100 / gcd(100, 100 + t).
      const int64_t step = 100 / std::gcd(int64_t{100}, factor);
      for (const int64_t k : {int64_t{1}, int64_t{-3}, int64_t{12345}, INT32_MAX / step, INT32_MIN / step})
        means.push_back(static_cast<int32_t>(k * step));
      for (const int64_t q : {int64_t{1}, int64_t{7}, int64_t{123457}, int64_t{2147483647}, int64_t{-2147483648},
                              int64_t{1} << 40, int64_t{-3} << 38}) {
        if (factor == 0) break;
        for (const int64_t n : {100 * q, 100 * q + 1, 100 * q - 1}) {
          for (const int64_t m : {n / factor - 1, n / factor, n / factor + 1})
            if (m >= INT32_MIN && m <= INT32_MAX) means.push_back(static_cast<int32_t>(m));
        }
      }
    }
    for (const int32_t m : {0, 1, -1, 20, -20, 2045222520, -2045222520, INT32_MAX, INT32_MIN}) means.push_back(m);
    // Every residue of small means, and large means of both signs.
    for (int32_t m = -5000; m <= 5000; ++m) means.push_back(m);
    for (int32_t k = 0; k < 2000; ++k) {
      means.push_back(INT32_MAX - k * 7919);
      means.push_back(INT32_MIN + 1 + k * 104729);
    }
    auto cut = [](int64_t m, int64_t percent) {
      const int64_t q = m * (100 + percent) / 100;  // truncated toward zero
      return q >= INT32_MIN && q <= INT32_MAX ? static_cast<int32_t>(q) : INT32_MIN;
    };
    for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
      LaneSetLimit limit(set);
      std::vector<int32_t> upper(means.size()), lower(means.size());
      TAWindowMeans::PercentBands(means.data(), means.size(), top, bottom, upper.data(), lower.data());
      for (size_t p = 0; p < means.size(); ++p) {
        ASSERT_EQ(upper[p], cut(means[p], top)) << means[p] << " + " << top << "%, lanes " << set;
        ASSERT_EQ(lower[p], cut(means[p], -bottom)) << means[p] << " - " << bottom << "%, lanes " << set;
      }
    }
  }
}

TEST(WindowMeansTest, ExtremesPassOverTheMarks) {
  std::vector<int32_t> v32;
  std::vector<int64_t> v64;
  for (int k = 0; k < 203; ++k) {
    const int32_t v = (k * 7919) % 1000 - 500;
    v32.push_back(k % 9 == 1 ? TAValue::kNoValue : (k % 10 == 2 ? TAValue::kRangeSkip : v));
    v64.push_back(k % 9 == 1 ? INT64_MIN : (k % 10 == 2 ? INT64_MAX : int64_t{v} << 33));
  }
  for (size_t count : {size_t{0}, size_t{3}, size_t{17}, v32.size()}) {
    int32_t high = TAValue::kNoValue, low = TAValue::kRangeSkip, wantHigh = high, wantLow = low;
    TAWindowMeans::WidenByValues(v32.data(), count, high, low);
    TAValue::WidenByValues(v32.data(), count, wantHigh, wantLow);
    EXPECT_EQ(high, wantHigh) << count;
    EXPECT_EQ(low, wantLow) << count;
  }
  // The 64-bit scan in each lane set, from the marks and from values beside them.
  v64[5] = INT64_MAX - 1;
  v64[6] = INT64_MIN + 1;
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    for (size_t count : {size_t{0}, size_t{3}, size_t{6}, size_t{17}, v64.size()})
      for (const auto& [start64High, start64Low] :
           {std::pair{INT64_MIN, INT64_MAX}, std::pair{int64_t{0}, int64_t{0}}, std::pair{INT64_MAX, INT64_MIN}}) {
        int64_t high64 = start64High, low64 = start64Low, want64High = high64, want64Low = low64;
        TAWindowMeans::WidenByValues64(v64.data(), count, high64, low64);
        for (size_t k = 0; k < count; ++k) {
          if (v64[k] != INT64_MAX) want64High = std::max(want64High, v64[k]);
          if (v64[k] != INT64_MIN) want64Low = std::min(want64Low, v64[k]);
        }
        EXPECT_EQ(high64, want64High) << set << " " << count << " " << start64High;
        EXPECT_EQ(low64, want64Low) << set << " " << count << " " << start64Low;
      }
  }
  TALimitLanes(kTAAvx512Lanes);
}

// The decided windows equal the defined route (the mean rounded, the deviation around it in long
// doubles); windows of 0, 0, 0, 2 put a band of two deviations on an exact half, left undecided.
TEST(WindowMeansTest, BollingerWindowsEqualTheDefinedRoute) {
  uint32_t seed = 21;
  std::vector<int64_t> closes;
  for (int k = 0; k < 2003; ++k) {
    seed = seed * 1103515245u + 12345u;
    if (k % 400 < 16)
      closes.push_back(k % 4 == 3 ? 2 : 0);  // mean 0.5, deviation 1: bands at 2.5 and -1.5
    else
      closes.push_back((k < 1000 ? 10000 : -20000) + static_cast<int64_t>(seed >> 16) % 400 - 200);
  }
  const std::vector<int64_t> sums = RunningSums(closes);
  std::vector<int64_t> squares{0};
  int64_t largest = 0;
  for (int64_t c : closes) {
    squares.push_back(squares.back() + c * c);
    largest = std::max(largest, c < 0 ? -c : c);
  }
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    size_t halves = 0, decidedWindows = 0;
    for (int period : {2, 4, 5, 20, 25}) {
      for (const auto& [upper, lower] : {std::pair{2.0, 2.0}, std::pair{0.5, 2.5}, std::pair{1.5, 0.1}}) {
        const size_t n = static_cast<size_t>(period), count = closes.size() + 1 - n;
        std::vector<int32_t> middles(count), uppers(count), lowers(count);
        std::vector<uint8_t> undecided(count, 9);
        TAWindowMeans::BollingerWindows(sums.data(), sums.data() + n, squares.data(), squares.data() + n, count, period,
                                        upper, lower, largest, middles.data(), uppers.data(), lowers.data(),
                                        undecided.data());
        for (size_t p = 0; p < count; ++p) {
          ASSERT_LE(undecided[p], 1) << p;
          const int64_t s = sums[p + n] - sums[p];
          const double mean = static_cast<double>(s) / period;
          const long m = static_cast<long>(TAValue::RoundWhole(mean));
          __int128 deviations = 0;
          for (size_t k = p; k < p + n; ++k) deviations += static_cast<__int128>(closes[k] - m) * (closes[k] - m);
          const double sd = static_cast<double>(std::sqrt(static_cast<long double>(deviations) / period));
          const double high = mean + sd * upper;
          if (high - std::floor(high) == 0.5) {
            EXPECT_EQ(undecided[p], 1) << "a band on a half, " << period << " at " << p;
            ++halves;
          }
          if (undecided[p]) continue;
          ++decidedWindows;
          int32_t values[3];
          TAPriceLayers::BollingerBandsOf(mean, m, deviations, period, upper, lower, values);
          ASSERT_EQ(middles[p], values[0]) << period << " at " << p;
          ASSERT_EQ(uppers[p], values[1]) << period << " at " << p;
          ASSERT_EQ(lowers[p], values[2]) << period << " at " << p;
        }
      }
    }
    // The plain loop decides windows too: left to the defined route, the bands took twice as long.
    EXPECT_GT(decidedWindows, 20000u) << set;
    EXPECT_GT(halves, 10u) << "windows with a band on a half";
  }
  TALimitLanes(kTAAvx512Lanes);
}

}  // namespace
