// The window-sum kernels many windows to an instruction give every value the panes' one-at-a-time
// rules give: the AR ratios (sums that wrap at 32 bits, an up sum on the no-value pattern, zero
// downs, quotients past 32 bits, records without a close in and before the window) and the
// money-flow shares (zero sides, flows summed in record order). Lengths leave a tail for the
// narrow lanes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TALaneVectors.h"
#include "TAWindowSums.h"

namespace {

constexpr int32_t kNone = INT32_MIN;

struct SRatioCase {
  const char* name;
  std::vector<int64_t> ups, downs, idle;  // per record; running sums are made below
};

std::vector<int64_t> Running(const std::vector<int64_t>& parts) {
  std::vector<int64_t> sums{0};
  for (int64_t v : parts) sums.push_back(sums.back() + v);
  return sums;
}

uint32_t Next(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

std::vector<SRatioCase> RatioCases() {
  std::vector<SRatioCase> out;
  uint32_t seed = 7;
  SRatioCase walk{"price moves", {}, {}, {}}, zeros{"zero downs and idle records", {}, {}, {}},
      wide{"sums past 32 bits", {}, {}, {}}, tiny{"quotients past 32 bits", {}, {}, {}},
      negative{"negative parts", {}, {}, {}};
  for (int k = 0; k < 203; ++k) {
    walk.ups.push_back(Next(seed) % 40);
    walk.downs.push_back(Next(seed) % 40 + 1);
    walk.idle.push_back(0);
    zeros.ups.push_back(Next(seed) % 5);
    zeros.downs.push_back(k % 11 < 6 ? 0 : Next(seed) % 3);
    zeros.idle.push_back(k % 37 == 5 ? 1 : 0);
    wide.ups.push_back(int64_t{700000000} + Next(seed) % 1000);
    wide.downs.push_back(int64_t{900000000} - Next(seed) % 1000);
    wide.idle.push_back(0);
    tiny.ups.push_back(int64_t{1} << 26);
    tiny.downs.push_back(k % 3 == 0 ? 1 : 0);
    tiny.idle.push_back(0);
    negative.ups.push_back(static_cast<int64_t>(Next(seed) % 61) - 30);
    negative.downs.push_back(static_cast<int64_t>(Next(seed) % 61) - 30);
    negative.idle.push_back(0);
  }
  // An up window summing to the no-value pattern: 2^31 in 32-bit arithmetic.
  for (int k = 0; k < 4; ++k) wide.ups[100 + k] = int64_t{1} << 29;
  out.push_back(walk);
  out.push_back(zeros);
  out.push_back(wide);
  out.push_back(tiny);
  out.push_back(negative);
  return out;
}

// The rule as the panes wrote it: the 64-bit integer division.
int32_t RatioByRule(const std::vector<int64_t>& ups, const std::vector<int64_t>& downs, const std::vector<int64_t>* idle,
                    size_t lead, long n, size_t end, int32_t scale, bool absolute) {
  const size_t start = end - static_cast<size_t>(n);
  if (idle && (*idle)[end] != (*idle)[start - lead]) return kNone;
  const int32_t up = static_cast<int32_t>(static_cast<uint32_t>(ups[end] - ups[start]));
  const int32_t down = static_cast<int32_t>(static_cast<uint32_t>(downs[end] - downs[start]));
  if (up == kNone || down == 0) return kNone;
  int64_t v = static_cast<int64_t>(up) * scale / down;
  if (absolute && v < 0) v = -v;
  return static_cast<int32_t>(v);
}

TEST(WindowSumsTest, RatiosEqualTheIntegerRuleOfEachWindow) {
  for (const SRatioCase& c : RatioCases()) {
    const std::vector<int64_t> ups = Running(c.ups), downs = Running(c.downs), idle = Running(c.idle);
    for (long n : {1L, 4L, 13L, 26L}) {
      for (size_t lead : {0u, 1u}) {
        for (bool absolute : {false, true}) {
          for (bool withIdle : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + ", n " + std::to_string(n) + ", lead " + std::to_string(lead) +
                         (absolute ? ", absolute" : "") + (withIdle ? ", idle" : ""));
            TAWindowSums::SRatioSums sums;
            sums.ups = ups.data();
            sums.downs = downs.data();
            sums.idle = withIdle ? idle.data() : nullptr;
            sums.idleLead = lead;
            const size_t firstEnd = static_cast<size_t>(n) + lead + 3, count = ups.size() - firstEnd;
            std::vector<int32_t> out(count, 12345);
            TAWindowSums::WindowSumRatios(sums, n, firstEnd, count, 10000, absolute, kNone, out.data());
            size_t values = 0;
            for (size_t p = 0; p < count; ++p) {
              const int32_t want =
                  RatioByRule(ups, downs, withIdle ? &idle : nullptr, lead, n, firstEnd + p, 10000, absolute);
              ASSERT_EQ(out[p], want) << "window ending at " << firstEnd + p;
              values += want != kNone ? 1 : 0;
            }
            EXPECT_GT(values, 0u) << "the case has values";
          }
        }
      }
    }
  }
}

TEST(WindowSumsTest, RatiosOfTheEdgeWindowsInOneTable) {
  // One window of n = 1 per row: up part, down part -> the value.
  struct SRow {
    int64_t up, down;
    bool absolute;
    int32_t value;
  } const rows[] = {
      // The first eight go through the wide lanes, the rest through the tail.
      {1000000, 1, false, static_cast<int32_t>(10000000000LL)},  // past 32 bits, cut
      {-1000000, 1, true, static_cast<int32_t>(10000000000LL)},
      {214748, 1, false, 2147480000},
      {-214749, 1, false, static_cast<int32_t>(-2147490000LL)},
      {int64_t{1} << 31, 1, true, kNone},  // the no-value pattern
      {int64_t{1} << 32, 5, true, 0},      // wraps to 0
      {5, 0, true, kNone},
      {-150, 100, true, 15000},
      {150, 100, true, 15000},
      {-150, 100, false, -15000},
      {7, 3, false, 23333},
      {-7, 3, false, -23333},
      {-1000000, 1, false, static_cast<int32_t>(-10000000000LL)},
  };
  std::vector<int64_t> ups{0}, downs{0};
  for (const SRow& r : rows) {
    ups.push_back(ups.back() + r.up);
    downs.push_back(downs.back() + r.down);
  }
  for (bool absolute : {false, true}) {
    TAWindowSums::SRatioSums sums;
    sums.ups = ups.data();
    sums.downs = downs.data();
    std::vector<int32_t> out(std::size(rows));
    TAWindowSums::WindowSumRatios(sums, 1, 1, out.size(), 10000, absolute, kNone, out.data());
    for (size_t k = 0; k < out.size(); ++k)
      if (rows[k].absolute == absolute) {
        EXPECT_EQ(out[k], rows[k].value) << "row " << k;
      }
  }
}

TEST(WindowSumsTest, SharesSumEachWindowInRecordOrder) {
  uint32_t seed = 5;
  std::vector<double> ups, downs;
  for (int k = 0; k < 157; ++k) {
    // Typical prices times volumes: fractions whose sums round differently in another order.
    const double flow = (static_cast<double>(Next(seed) % 90000) + 10000) / 3 * static_cast<double>(Next(seed) % 5000);
    // Records 60 to 99 all rise: windows there have no falling flow.
    const bool up = (k >= 60 && k < 100) || Next(seed) % 3 != 0;
    ups.push_back(up ? flow : 0.0);
    downs.push_back(up ? 0.0 : flow);
  }
  for (TALaneSet set : {kTAPlainLanes, kTASse2Lanes, kTAAvx2Lanes, kTAAvx512Lanes}) {
    TALimitLanes(set);
    SCOPED_TRACE("lanes " + std::to_string(set));
    for (long n : {2L, 5L, 14L, 30L}) {
      SCOPED_TRACE("n " + std::to_string(n));
      const size_t first = 2, count = ups.size() - first - static_cast<size_t>(n) + 1;
      std::vector<int32_t> out(count, 12345);
      TAWindowSums::WindowShares(ups.data(), downs.data(), n, first, count, out.data());
      size_t zeros = 0, values = 0;
      for (size_t p = 0; p < count; ++p) {
        double up = 0, down = 0;
        for (long i = 0; i < n; ++i) {
          up += ups[first + p + static_cast<size_t>(i)];
          down += downs[first + p + static_cast<size_t>(i)];
        }
        const int32_t want = up == 0 || down == 0 ? 0 : static_cast<int32_t>(up * 100 / (up + down) * 100);
        ASSERT_EQ(out[p], want) << "window from " << first + p;
        (want == 0 ? zeros : values)++;
      }
      EXPECT_GT(zeros, 0u);
      EXPECT_GT(values, 0u);
    }
  }
  TALimitLanes(kTAAvx512Lanes);
}

}  // namespace
