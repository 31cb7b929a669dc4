// The intraday charts' arithmetic: limits, session end, time axis from the slot counts, labels
// and grid lines, international shifts, grid prices, high/low text placement, volume tops,
// averages and the redraw throttle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IntradayChartMath.h"

namespace {

using namespace IntradayChart;

TEST(IntradayChartMath, EstimatedLimitsTruncateThousandthsOfTheReference) {
  struct SCase {
    LONG reference;
    int up, down;
    LONG ceiling, floor;
  };
  const SCase cases[] = {{1001, 1070, 930, 1071, 930}, {1000, 1070, 930, 1070, 930}, {10000, 1035, 965, 10350, 9650},
                         {1001, 1035, 965, 1036, 965}, {-1001, 1070, 930, -1071, -930}};
  for (const SCase& c : cases) {
    LONG ceiling = 0, floor = 0;
    EstimateLimits(c.reference, c.up, c.down, ceiling, floor);
    EXPECT_EQ(ceiling, c.ceiling) << c.reference;
    EXPECT_EQ(floor, c.floor) << c.reference;
  }
}

TEST(IntradayChartMath, TheEndOfTradingIsCountedInMinutes) {
  struct SCase {
    int h, m, post, endH, endM;
  };
  const SCase cases[] = {{13, 50, 15, 14, 5}, {13, 30, 15, 13, 45}, {13, 30, 0, 13, 30}, {13, 30, -5, 13, 30},
                         {23, 50, 30, 24, 20}};
  for (const SCase& c : cases)
    EXPECT_EQ(ExtendedCloseTime((c.h << 16) | (c.m << 8), c.post), (c.endH << 16) | (c.endM << 8))
        << c.h << ":" << c.m << "+" << c.post;
}

TEST(IntradayChartMath, InternationalTimesWrapAroundMidnight) {
  struct SCase {
    LONG minutes, offset, shifted;
  };
  const SCase cases[] = {{60, -120, 1380},  {1320, 780, 660}, {1320, 120, 1440}, {1320, 121, 1},
                         {540, 0, 540},     {0, -1, 1439},    {1439, 1, 1440},   {100, 2880, 100}};
  for (const SCase& c : cases) EXPECT_EQ(ShiftMinutes(c.minutes, c.offset), c.shifted) << c.minutes << c.offset;
}

TEST(IntradayChartMath, TheAxisCoversTheCountedSessionsWithMargins) {
  CTimeSlots slots;
  // 09:00-13:30 with 15 after-close minutes: 08:45 to 13:45.
  auto r = slots.Count(540, 810, true, false, 15, ECloseSlot::Stock);
  EXPECT_EQ(r.first, 525);
  EXPECT_EQ(r.last, 825);
  // A second session 08:30-13:45 widens the union; the margin follows the market's minutes.
  r = slots.Count(510, 825, true, false, 15, ECloseSlot::Stock);
  EXPECT_EQ(r.first, 495);
  EXPECT_EQ(slots.CountAt(510), 1);
  EXPECT_EQ(slots.CountAt(810), 2) << "13:45 less the margin falls in the 13:30 slot";
  // Releasing it brings the first session's axis back; releasing both leaves that session's own.
  r = slots.Count(510, 825, false, false, 15, ECloseSlot::Stock);
  EXPECT_EQ(r.first, 525);
  EXPECT_EQ(r.last, 825);
  r = slots.Count(540, 810, false, false, 15, ECloseSlot::Stock);
  EXPECT_EQ(r.first, 525);
  EXPECT_EQ(slots.CountAt(540), 0);
  // A session across midnight shifted to minute 0 (22:00-05:00 Taiwan time): 0 to 435.
  CTimeSlots abroad;
  r = abroad.Count(0, 420, true, false, 0, ECloseSlot::International);
  EXPECT_EQ(r.first, 0);
  EXPECT_EQ(r.last, 435);
}

TEST(IntradayChartMath, OpenAndCloseSlots) {
  struct SCase {
    LONG minutes, margin;
    bool cut;
    ECloseSlot rule;
    LONG open, close;
  };
  const SCase cases[] = {
      {545, 15, false, ECloseSlot::Stock, 540, 510},         {545, 15, true, ECloseSlot::Stock, 540, 540},
      {1435, 15, false, ECloseSlot::Stock, 1410, 1410},       {10, 15, false, ECloseSlot::Stock, 0, 0},
      {835, 15, false, ECloseSlot::International, 840, 810},  {850, 15, false, ECloseSlot::International, 840, 840},
      {10, 15, false, ECloseSlot::International, 0, 0},       {830, 20, false, ECloseSlot::International, 840, 810},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CTimeSlots::OpenSlot(c.minutes, c.margin), c.open) << c.minutes;
    EXPECT_EQ(CTimeSlots::CloseSlot(c.minutes, c.margin, c.cut, c.rule), c.close) << c.minutes;
  }
}

std::vector<std::string> Texts(const std::vector<SLabel>& labels) {
  std::vector<std::string> texts;
  for (const SLabel& l : labels) texts.push_back(l.text.GetString());
  return texts;
}

TEST(IntradayChartMath, TimeLabelsEveryHalfHour) {
  const auto day = TimeLabels(525, 825, 0, false);
  ASSERT_FALSE(day.empty());
  EXPECT_EQ(day.front().minutes, 540);
  EXPECT_EQ(Texts(day), (std::vector<std::string>{"09", "09", "10", "10", "11", "11", "12", "12", "13", "13"}));
  EXPECT_FALSE(day[0].bHalfHour);
  EXPECT_TRUE(day[1].bHalfHour);
  // Across midnight: from the offset to 23:30, then on at 00.
  const auto night = TimeLabels(0, 435, 1320, false);
  EXPECT_EQ(Texts(night), (std::vector<std::string>{"22", "22", "23", "23", "00", "00", "01", "01", "02", "02",
                                                    "03", "03", "04", "04", "05"}));
  // An offset off the quarter hour: rounded up to 15 here, kept by the international form.
  EXPECT_EQ(TimeLabels(0, 100, 1330, false).front().minutes, 1335);
  EXPECT_EQ(TimeLabels(0, 100, 1330, true).front().minutes, 1330);
}

TEST(IntradayChartMath, TimeGridLines) {
  const auto day = TimeGridLines(525, 825, 0, false);
  ASSERT_EQ(day.size(), 11u);
  EXPECT_EQ(day.front().minutes, 510);
  EXPECT_TRUE(day.front().bHalfHour);
  EXPECT_FALSE(day[1].bHalfHour);
  EXPECT_TRUE(TimeGridLines(100, 50, 0, true).empty());
  EXPECT_EQ(TimeGridLines(100, 50, 0, false).size(), 0u);
  // Axis minute 0 standing for a real half hour: whole axis hours carry the flag.
  const auto shifted = TimeGridLines(0, 90, 1350, true);
  ASSERT_EQ(shifted.size(), 4u);
  EXPECT_TRUE(shifted[0].bHalfHour);
  EXPECT_FALSE(shifted[1].bHalfHour);
  EXPECT_FALSE(TimeGridLines(0, 90, 1320, true)[0].bHalfHour);
}

TEST(IntradayChartMath, PriceGridDensityAndPrices) {
  struct SCase {
    int height, steps;
  };
  const SCase cases[] = {{120, 1}, {121, 2}, {180, 2}, {181, 3}, {250, 3}, {251, 4}};
  for (const SCase& c : cases) EXPECT_EQ(GridStepsForHeight(c.height), c.steps) << c.height;

  // Tick of 5 for this commodity: the lower half rounds up, the upper half down.
  const NearestPrice fives = [](LONG price, int direction, LONG& out) {
    out = direction == 1 ? (price + 4) / 5 * 5 : price / 5 * 5;
    return true;
  };
  EXPECT_EQ(GridPrices(930, 1000, 1070, 1, fives), (std::vector<LONG>{930, 1000, 1070}));
  EXPECT_EQ(GridPrices(930, 1000, 1070, 3, fives), (std::vector<LONG>{930, 955, 980, 1000, 1020, 1045, 1070}));
  EXPECT_EQ(GridPrices(930, 1000, 1070, 4, fives),
            (std::vector<LONG>{930, 950, 965, 985, 1000, 1015, 1030, 1050, 1070}));
  // Steps that land on the same tick are kept once; a failed lookup keeps the raw price.
  EXPECT_EQ(GridPrices(99, 100, 101, 4, fives), (std::vector<LONG>{99, 100, 100, 100, 101}));
  const NearestPrice none = [](LONG, int, LONG&) { return false; };
  EXPECT_EQ(GridPrices(930, 1000, 1070, 3, none), (std::vector<LONG>{930, 953, 976, 1000, 1023, 1046, 1070}));
}

TEST(IntradayChartMath, HighAndLowTextPlacement) {
  const SHighLowRule stock{50, 100}, international{100, 180};
  struct SCase {
    bool high;
    int xLessU, y;
    int stock, international;
  };
  const SCase cases[] = {{true, 80, 40, 3, 3},   {true, 300, 40, 2, 2},  {true, 150, 40, 2, 3},
                         {true, 80, 50, 0, 3},   {true, 80, 99, 0, 3},   {true, 80, 100, 0, 0},
                         {true, 100, 10, 3, 3},  {true, 101, 10, 2, 3},  {true, 181, 10, 2, 2},
                         {false, 300, 10, 1, 1}, {false, 10, 300, 1, 1}};
  for (const SCase& c : cases) {
    EXPECT_EQ(TextDirection(c.high, c.xLessU, c.y, stock), c.stock) << c.xLessU << "," << c.y;
    EXPECT_EQ(TextDirection(c.high, c.xLessU, c.y, international), c.international) << c.xLessU << "," << c.y;
  }
}

TEST(IntradayChartMath, VolumeTopsAndAverages) {
  struct SCase {
    int64_t volume, top;
  };
  const SCase cases[] = {{1234, 1320}, {121, 240}, {120, 120}, {1, 120}, {0, 0}};
  for (const SCase& c : cases) EXPECT_EQ(RoundVolumeTop(c.volume), c.top) << c.volume;

  // The stock average counts only minutes with volume and shows the reference until it has one.
  CStockAverage stock;
  EXPECT_EQ(stock.Add(1010, 0, 1000), 1000);
  EXPECT_EQ(stock.Add(1010, 5, 1000), 1010);
  EXPECT_EQ(stock.Add(1020, 0, 1000), 1010);
  EXPECT_EQ(stock.Add(1021, 3, 1000), 1015);
  // The international average runs over every period, skipped ones included.
  CInternationalAverage abroad;
  EXPECT_EQ(abroad.Add(100), 100);
  EXPECT_EQ(abroad.Add(110), 105);
  abroad.Skip();
  EXPECT_EQ(abroad.Add(125), 110);  // 105 + (125 − 105) / 4
}

TEST(IntradayChartMath, RedrawThrottle) {
  struct SCase {
    DWORD now, last;
    UINT triggers;
    size_t items;
    bool redraw;
  };
  const SCase cases[] = {{500, 0, 0, 1, true},     {500, 0, 1, 1, true},    {500, 0, 2, 1, false},
                         {1000, 0, 2, 1, false},   {1001, 0, 2, 1, true},   {500, 0, 3, 2, true},
                         {500, 0, 4, 2, false},    {5, 4294967000u, 9, 1, false}};
  for (const SCase& c : cases)
    EXPECT_EQ(RedrawNow(c.now, c.last, 1000, c.triggers, c.items), c.redraw) << c.now << "/" << c.triggers;
}

}  // namespace
