// The two range rules the line indicators share.
#include "TAValueSeries.h"

#include <gtest/gtest.h>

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

}  // namespace
