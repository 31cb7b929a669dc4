// The two range rules the line indicators share, their truncating divide, and the page
// extremes and fixed divisor of the panes that fill their pages in one pass.
#include "TAValueSeries.h"
#include "TALineLanes.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

constexpr int32_t kNo = TAValue::kNoValue;
constexpr int32_t kSkip = TAValue::kRangeSkip;

TEST(EngineRange, CommonRule) {
  const struct {
    TAValueSeries a, b;
    long maximum, minimum;
    bool emptied;
  } cases[] = {
      {{5, kNo, 9}, {-3, kSkip}, 9, -3, false},
      {{7, 7}, {kNo}, 17, -3, false},  // flat: widened by 10 each side
      {{kNo, kSkip}, {}, 100, 0, true},
      {{}, {}, 100, 0, true},
  };
  for (const auto& c : cases) {
    TAValueSeries a = c.a, b = c.b;
    long maximum = 0, minimum = 0;
    EXPECT_EQ(TAValue::CalcCommonRange({&a, &b}, maximum, minimum), !c.emptied);
    EXPECT_EQ(maximum, c.maximum);
    EXPECT_EQ(minimum, c.minimum);
    EXPECT_EQ(a.empty() && b.empty(), c.emptied || (c.a.empty() && c.b.empty()));
  }
}

TEST(EngineRange, SymmetricRule) {
  const struct {
    TAValueSeries a;
    long maximum, minimum;
  } cases[] = {{{5, -12, 3}, 12, -12}, {{40, 2}, 40, -40}, {{-6, -6}, 16, -16}, {{kNo}, 100, 0}};
  for (const auto& c : cases) {
    TAValueSeries a = c.a;
    long maximum = 0, minimum = 0;
    TAValue::CalcSymmetricRange({&a}, maximum, minimum);
    EXPECT_EQ(maximum, c.maximum) << c.a.size();
    EXPECT_EQ(minimum, c.minimum);
  }
}

// The divide the averages take: the integer division's result for every sign, near the double's
// exact range and past it, where a double quotient alone would round.
TEST(EngineRange, TruncatedQuotientIsTheIntegerDivision) {
  constexpr int64_t big = int64_t{1} << 53;
  const struct {
    int64_t sum, n;
  } cases[] = {
      {7, 2},          {-7, 2},       {7, -2},         {-7, -2},        {0, 5},           {1, 3},
      {-1, 3},         {big - 1, 1},  {big - 1, 3},    {big - 2, big - 1}, {-(big - 1), 7}, {big, 1},
      {big + 1, 1},    {big + 1, 3},  {-(big + 1), 1}, {INT64_MAX, 1},  {INT64_MAX, 10},  {INT64_MIN + 1, 10},
      {big * 4 - 1, big * 2}, {999999999999999LL, 999999999999998LL}, {12000000000LL * 20 + 19, 20},
  };
  for (const auto& c : cases) EXPECT_EQ(TAValue::TruncatedQuotient(c.sum, c.n), c.sum / c.n) << c.sum << " / " << c.n;
  std::mt19937_64 random(7);
  for (int k = 0; k < 200000; ++k) {
    const int64_t scale = int64_t{1} << (random() % 54);
    const int64_t sum = static_cast<int64_t>(random() % static_cast<uint64_t>(scale)) * (k % 2 ? -1 : 1);
    const int64_t n = static_cast<int64_t>(random() % 300 + 1) * (k % 3 ? 1 : -1);
    ASSERT_EQ(TAValue::TruncatedQuotient(sum, n), sum / n) << sum << " / " << n;
  }
}

// The page extremes give CalcCommonRange's range of the same lines; the newest record's slot
// is read from the lines as they are at the range, not as they were gathered.
TEST(EngineRange, PageExtremesGiveTheCommonRange) {
  const struct {
    TAValueSeries a, b;
    long apart;
  } cases[] = {
      {{5, kNo, 9, 4, 1, 8}, {-3, kSkip, 2, 0, 0, 0}, -1},
      {{5, kNo, 9, 4, 1, 8}, {-3, kSkip, 2, 0, 0, 0}, 2},  // the newest slot holds both extremes' 9
      {{7, 7, 7, 7, 7}, {kNo, kNo, kNo, kNo, kNo}, 4},   // flat
      {{kNo, kSkip, kNo, kNo, kNo, kNo, kNo}, {}, 0},    // nothing
      {{kNo, kNo, kNo, kNo, kNo, 3}, {kNo, kNo, kNo, kNo, kNo, kNo}, 5},  // only the newest slot
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, -40}, {50, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
  };
  for (const auto& c : cases) {
    std::map<unsigned, TAValueSeries> lines{{0, c.a}, {1, c.b}};
    TALineLanes::CPageExtremes extremes;
    extremes.Begin(c.apart);
    for (const auto& [k, line] : lines) extremes.AddSlots(line.data(), static_cast<long>(line.size()));
    // A live tick then changes the newest slot: the kept extremes must not hold its old value.
    if (c.apart >= 0) lines[0][static_cast<size_t>(c.apart)] = 6;
    TAValueSeries a = lines[0], b = lines[1];
    long wantMaximum = 0, wantMinimum = 0, maximum = 0, minimum = 0;
    const bool want = TAValue::CalcCommonRange({&a, &b}, wantMaximum, wantMinimum);
    EXPECT_EQ(extremes.Range(lines, maximum, minimum), want) << c.apart;
    EXPECT_EQ(maximum, wantMaximum) << c.apart;
    EXPECT_EQ(minimum, wantMinimum) << c.apart;
  }
}

// The multiply and shift give the truncated quotient of every 32-bit value, at the multiples of
// the divisor and next to them, for small, odd, power-of-two and the largest divisors.
TEST(EngineRange, FixedDivisorIsTheTruncatedQuotient) {
  std::vector<int32_t> divisors{1, 2, 3, 5, 7, 10, 12, 13, 24, 26, 52, 100, 641, 1 << 16, (1 << 16) + 1,
                                (1 << 30) + 1, INT32_MAX - 1, INT32_MAX};
  std::mt19937_64 random(3);
  for (int k = 0; k < 200; ++k) divisors.push_back(static_cast<int32_t>(random() % 100000 + 1));
  for (const int32_t d : divisors) {
    const TALineLanes::CFixedDivisor divisor(d);
    std::vector<int64_t> values{0, 1, -1, d, -static_cast<int64_t>(d), INT32_MAX, INT32_MIN, INT32_MIN + 1};
    for (int k = 0; k < 400; ++k) {
      const int64_t multiple = static_cast<int64_t>(random() % (INT32_MAX / static_cast<uint64_t>(d) + 1)) * d;
      for (int64_t v : {multiple - 1, multiple, multiple + 1, -multiple + 1, -multiple, -multiple - 1})
        values.push_back(v);
      values.push_back(static_cast<int32_t>(random()));
    }
    for (const int64_t v : values) {
      if (v < INT32_MIN || v > INT32_MAX) continue;
      ASSERT_EQ(divisor.Quotient(static_cast<int32_t>(v)), TAValue::TruncatedQuotient(v, d)) << v << " / " << d;
    }
  }
}

}  // namespace
