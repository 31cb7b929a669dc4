// Price-axis scaling on the tick bands.
#include <gtest/gtest.h>

#include "VeskChartCalculate.h"

namespace VC = VeskChartCalculate;

TEST(ChartCalculate, RoundsToTheTickOfTheBand) {
  struct Case {
    LONG price;
    bool up;
    LONG expected;
  };
  const Case cases[] = {{10750, false, 10750}, {10749, false, 10700}, {9301, true, 9310},
                        {930, true, 930},      {1001, true, 1005},    {1000, true, 1000}};
  for (const Case& c : cases) {
    const LONG got = c.up ? VC::GetReasonableMinPrice(c.price, 100, VC::GetNormalStockIndex())
                          : VC::GetReasonableMaxPrice(c.price, 100, VC::GetNormalStockIndex());
    EXPECT_EQ(got, c.expected) << c.price;
  }
}

TEST(ChartCalculate, StepBelowOneUnitOrUnknownClassLeavesThePrice) {
  // tick 0.01 on a divisor of 10 has no whole step
  EXPECT_EQ(VC::GetReasonableMaxPrice(93, 10, 0), 93);
  EXPECT_EQ(VC::GetReasonableMinPrice(93, 10, 0), 93);
  EXPECT_EQ(VC::GetReasonableMaxPrice(12345, 100, 17), 12345);
}

TEST(ChartCalculate, BandEdgesAndBoundaries) {
  struct Case {
    double price;
    unsigned cls;
    double tick;
    double boundary;
  };
  const Case cases[] = {{10.0, 0, 0.01, 10},   {10.0, 13, 0.5, 50},   {1500, 0, 5, 9995},   {7.5, 14, 0.05, 25},
                        {250, 7, 0.2, 9995},   {0.4, 14, 0.005, 0.5}, {1000, 16, 5, 9995},  {150, 2, 0.05, 150}};
  for (const Case& c : cases) {
    double boundary = -1;
    EXPECT_DOUBLE_EQ(VC::FindOneSideJumpPrice(c.price, c.cls, boundary), c.tick) << c.price << " class " << c.cls;
    EXPECT_DOUBLE_EQ(boundary, c.boundary);
  }
  double untouched = 42;
  EXPECT_EQ(VC::FindOneSideJumpPrice(10, 17, untouched), 0.0);
  EXPECT_EQ(untouched, 42);
}

TEST(ChartCalculate, AxisLevelsSplitEachSideInFiveTickParts) {
  std::vector<LONG> levels;
  EXPECT_DOUBLE_EQ(VC::GetReasonablePrice(21400, 20000, 18600, 100, 0, levels), 0.5);
  EXPECT_EQ(levels, (std::vector<LONG>{18600, 18900, 19200, 19500, 19750, 20000, 20250, 20500, 20800, 21100, 21400}));
  // a side shorter than five ticks gets one level per tick
  EXPECT_DOUBLE_EQ(VC::GetReasonablePrice(20300, 20000, 19800, 100, 0, levels), 0.5);
  EXPECT_EQ(levels, (std::vector<LONG>{19800, 19850, 19900, 19950, 20000, 20050, 20100, 20150, 20200, 20300}));
  EXPECT_DOUBLE_EQ(VC::GetReasonablePrice(10150, 10000, 9900, 100, 4, levels), 1.0);
  EXPECT_EQ(levels, (std::vector<LONG>{9900, 10000, 10150}));
}

TEST(ChartCalculate, BandChoiceByClass) {
  std::vector<LONG> levels;
  EXPECT_DOUBLE_EQ(VC::GetReasonablePrice(90000, 50000, 20000, 100, 2, levels), 1.0);
  EXPECT_DOUBLE_EQ(VC::GetReasonablePrice(150000, 130000, 120000, 100, 2, levels), 5.0);
  EXPECT_DOUBLE_EQ(VC::GetReasonablePrice(300, 200, 100, 100, 17, levels), 0.0);
  EXPECT_EQ(levels, (std::vector<LONG>{100, 200, 300}));
}

TEST(ChartCalculate, RangeAcrossBandsSnapsEachLevelToItsOwnTick) {
  std::vector<LONG> direct, overlap;
  const double tick = VC::GetReasonablePrice(10500, 10000, 9500, 100, 0, direct);
  const double tick2 = VC::GetOverlapReasonablePrice(10500, 10000, 9500, 100, 0, overlap);
  EXPECT_EQ(direct, overlap);
  EXPECT_DOUBLE_EQ(tick, tick2);
  ASSERT_EQ(direct.size(), 11u);
  EXPECT_EQ(direct[0], 9500);
  EXPECT_EQ(direct[5], 10000);
  EXPECT_EQ(direct[10], 10500);
  // below 100 the tick is 0.1 (10 units), from 100 on it is 0.5 (50 units)
  EXPECT_EQ(direct[1], 9600);
  EXPECT_EQ(direct[6], 10100);
  EXPECT_EQ(direct[9] % 50, 0);
  EXPECT_DOUBLE_EQ(tick, 0.5);
}
