// The two range rules the line indicators share, and their truncating divide.
#include "TAValueSeries.h"

#include <gtest/gtest.h>

#include <random>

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

}  // namespace
