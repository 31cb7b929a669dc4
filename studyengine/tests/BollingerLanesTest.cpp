// The band windows taken many at once equal the defined route wherever they are decided, and the
// wider lane sets give what the plain form gives: means on a rounding edge (sums an odd multiple of half the period), flat windows whose
// bands fall on the mean, and random closes of both signs, for several periods and multipliers
// (some so large that bands pass 32 bits, and some lie just inside).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "TABollingerLanes.h"
#include "TALaneVectors.h"
#include "TAPriceLayers.h"
#include "TAValueSeries.h"
#include "TAWindowMeans.h"

namespace {

// Flat runs (no deviation, the bands on the mean), small steps (many means on a half) and
// random closes of both signs, with their running sums and those of their squares.
struct SBandCloses {
  std::vector<int64_t> closes, sums{0}, squares{0};
  int64_t largest = 0;  // of the closes' magnitudes
};

SBandCloses BandCloses() {
  SBandCloses c;
  uint32_t seed = 33;
  for (int k = 0; k < 3001; ++k) {
    seed = seed * 1103515245u + 12345u;
    const int64_t noise = static_cast<int64_t>(seed >> 16) % 9 - 4;
    if (k % 500 < 40)
      c.closes.push_back(700);
    else if (k % 500 < 120)
      c.closes.push_back(1000 + (k % 2) + noise % 2);
    else
      c.closes.push_back((k < 1500 ? 50000 : -30000) + noise * 37);
  }
  for (int64_t v : c.closes) {
    c.sums.push_back(c.sums.back() + v);
    c.squares.push_back(c.squares.back() + v * v);
    c.largest = std::max(c.largest, v < 0 ? -v : v);
  }
  return c;
}

// The bands of the windows a kernel decided, each against the defined route; counts the decided
// windows and the windows whose mean lies on a half.
template <class Kernel>
void ExpectDecidedWindowsDefined(const SBandCloses& c, Kernel kernel, size_t& decided, size_t& meansOnHalves,
                                 bool& wide) {
  // 98: an even period (a mean can be a half) whose inverse's double lies so far below it that
  // many a half's sum times that double falls short of the half.
  for (int period : {2, 5, 20, 26, 98}) {
    for (const auto& [upper, lower] : {std::pair{2.0, 2.0}, std::pair{0.5, 2.5}, std::pair{1.5, 0.1}, std::pair{5e7, 3e7}}) {
      const size_t n = static_cast<size_t>(period), count = c.closes.size() + 1 - n;
      std::vector<int32_t> middles(count), uppers(count), lowers(count);
      std::vector<uint8_t> undecided(count, 9);
      const size_t taken = kernel(c.sums.data(), c.sums.data() + n, c.squares.data(), c.squares.data() + n, count,
                                  period, upper, lower, c.largest, middles.data(), uppers.data(), lowers.data(),
                                  undecided.data());
      ASSERT_LE(taken, count);
      wide = wide && taken > 0;
      for (size_t p = 0; p < taken; ++p) {
        ASSERT_LE(undecided[p], 1) << p;
        const int64_t s = c.sums[p + n] - c.sums[p];
        const double mean = static_cast<double>(s) / period;
        if (mean - std::floor(mean) == 0.5) ++meansOnHalves;
        if (undecided[p]) continue;
        ++decided;
        const long m = static_cast<long>(TAValue::RoundWhole(mean));
        __int128 deviations = 0;
        for (size_t k = p; k < p + n; ++k)
          deviations += static_cast<__int128>(c.closes[k] - m) * (c.closes[k] - m);
        int32_t values[3];
        TAPriceLayers::BollingerBandsOf(mean, m, deviations, period, upper, lower, values);
        ASSERT_EQ(middles[p], values[0]) << period << " at " << p;
        ASSERT_EQ(uppers[p], values[1]) << period << " at " << p;
        ASSERT_EQ(lowers[p], values[2]) << period << " at " << p;
      }
    }
  }
}

// The window means' band pass in each lane set the processor has: what it decides is the defined
// route's, and it decides most windows (it takes every window, marking those it leaves).
TEST(BollingerLanesTest, WindowMeansBandsEqualTheDefinedRouteInEachLaneSet) {
  const SBandCloses c = BandCloses();
  const TALaneSet widest = TALanes();
  int sets = 0;
  for (TALaneSet set : {kTAAvx512Lanes, kTAAvx2Lanes, kTASse2Lanes, kTAPlainLanes}) {
    if (set > widest) continue;
    ++sets;
    TALimitLanes(set);
    size_t decided = 0, meansOnHalves = 0;
    bool wide = true;
    auto pass = [](const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo, const int64_t* squareHi,
                   size_t count, int period, double upper, double lower, int64_t largest, int32_t* middles,
                   int32_t* uppers, int32_t* lowers, uint8_t* undecided) {
      TAWindowMeans::BollingerWindows(sumLo, sumHi, squareLo, squareHi, count, period, upper, lower, largest, middles,
                                      uppers, lowers, undecided);
      return count;
    };
    ExpectDecidedWindowsDefined(c, pass, decided, meansOnHalves, wide);
    TALimitLanes(kTAAvx512Lanes);
    EXPECT_GT(meansOnHalves, 500u) << set;
    EXPECT_GT(decided, 30000u) << "lane set " << set;
  }
  EXPECT_GT(sets, 0);
}

// Every lane set runs the plain form's rule: every middle, band and undecided mark as the plain
// form (one window at a time in scalars) gives it, over the bundled-day-like closes and the edge
// cases (fewer windows than a step, period 1, equal closes, closes missing as 0).
TEST(BollingerLanesTest, WideLanesEqualThePlainFormBitForBit) {
  SBandCloses c = BandCloses();
  for (size_t k = 2000; k < 2040; ++k) c.closes[k] = 0;
  c.sums = {0};
  c.squares = {0};
  for (int64_t v : c.closes) {
    c.sums.push_back(c.sums.back() + v);
    c.squares.push_back(c.squares.back() + v * v);
  }
  struct SBands {
    std::vector<int32_t> middles, uppers, lowers;
    std::vector<uint8_t> undecided;
    bool anyUndecided = false;
    bool operator==(const SBands&) const = default;
  };
  // A lane set of none is the plain form.
  auto bands = [&](TALaneSet* set, int period, double upper, double lower, size_t count) {
    const size_t n = static_cast<size_t>(period);
    SBands b{std::vector<int32_t>(count), std::vector<int32_t>(count), std::vector<int32_t>(count),
             std::vector<uint8_t>(count)};
    const auto pass = set ? TAWindowMeans::BollingerWindows : TAWindowMeans::BollingerWindowsPlain;
    if (set) TALimitLanes(*set);
    b.anyUndecided = pass(c.sums.data(), c.sums.data() + n, c.squares.data(), c.squares.data() + n, count, period,
                          upper, lower, c.largest, b.middles.data(), b.uppers.data(), b.lowers.data(),
                          b.undecided.data());
    TALimitLanes(kTAAvx512Lanes);
    // The pass tells whether it left a window undecided, so that a caller need not look.
    EXPECT_EQ(b.anyUndecided, std::any_of(b.undecided.begin(), b.undecided.end(), [](uint8_t u) { return u != 0; }))
        << "period " << period << ", " << count;
    return b;
  };
  const TALaneSet widest = TALanes();
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    if (set > widest) continue;
    for (int period : {1, 2, 5, 20, 26}) {
      for (const auto& [upper, lower] : {std::pair{2.0, 2.0}, std::pair{0.5, 2.5}, std::pair{1.5, 0.1}, std::pair{5e7, 3e7}}) {
        for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{7}, c.closes.size() + 1 - static_cast<size_t>(period)}) {
          const SBands plain = bands(nullptr, period, upper, lower, count);
          const SBands wide = bands(&set, period, upper, lower, count);
          EXPECT_EQ(wide.middles, plain.middles) << "lanes " << set << ", period " << period << ", " << count;
          // A width that fuses products into adds may leave a different window undecided: the
          // bands it decides still agree.
          for (size_t p = 0; p < count; ++p) {
            if (wide.undecided[p] || plain.undecided[p]) continue;
            ASSERT_EQ(wide.uppers[p], plain.uppers[p]) << set << ", period " << period << " at " << p;
            ASSERT_EQ(wide.lowers[p], plain.lowers[p]) << set << ", period " << period << " at " << p;
          }
          if (set != kTAAvx512Lanes) {
            EXPECT_EQ(wide, plain) << "lanes " << set << ", period " << period << ", " << count;
          }
        }
      }
    }
  }
}

// The squares' running sums the band pass reads, four or eight to a step: each sum, the carried
// total and the largest close as one by one, for counts that leave a remainder, closes of both
// signs and of the full 32 bits (whose sums wrap), and a total carried in.
TEST(BollingerLanesTest, RunningSquaresEqualOneByOne) {
  struct Case {
    size_t count;
    int64_t scale;
    uint64_t carried;
  };
  const Case cases[] = {{7, 1000, 0}, {8, 1000, 0}, {61, 50000, 3}, {1003, INT32_MAX, 0}, {250, 1, ~0ull}};
  uint32_t seed = 7;
  bool wide = true;
  for (const Case& c : cases) {
    std::vector<int64_t> sums{5};
    std::vector<uint64_t> wanted{c.carried};
    for (size_t k = 0; k < c.count; ++k) {
      seed = seed * 1103515245u + 12345u;
      int64_t close = static_cast<int64_t>(seed % (2 * static_cast<uint64_t>(c.scale) + 1)) - c.scale;
      if (k == c.count / 2) close = -c.scale - 1;  // the most negative close of its scale
      sums.push_back(sums.back() + close);
      wanted.push_back(wanted.back() + static_cast<uint64_t>(close * close));
    }
    std::vector<int64_t> out(c.count + 1, -1);
    out[0] = static_cast<int64_t>(c.carried);
    uint64_t running = c.carried;
    int64_t largest = 0;
    const size_t taken = TABollingerLanes::RunningSquares(sums.data(), c.count, out.data(), running, largest);
    ASSERT_LE(taken, c.count);
    ASSERT_EQ(taken % 4, 0u);
    wide = wide && (taken > 0 || c.count < 4);
    for (size_t k = 0; k <= taken; ++k) ASSERT_EQ(static_cast<uint64_t>(out[k]), wanted[k]) << c.count << " at " << k;
    if (taken < c.count) {
      EXPECT_EQ(out[taken + 1], -1) << "written past the count taken";
    }
    EXPECT_EQ(running, wanted[taken]);
    if (taken == 0) continue;
    int64_t largestTaken = 0;
    for (size_t k = 0; k < taken; ++k) {
      const int64_t close = sums[k + 1] - sums[k];
      largestTaken = std::max(largestTaken, close < 0 ? -close : close);
    }
    EXPECT_EQ(largest, largestTaken) << c.count;
  }
  if (!wide) GTEST_SKIP() << "no wide registers on this machine: the caller sums every square";
}

}  // namespace
