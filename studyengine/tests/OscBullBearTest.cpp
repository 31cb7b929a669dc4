// The long-short pane: the averages' start, the two ranges, the C-A colours and text, edited
// periods, and TA-Lib's SMA for the averages.
#include <cmath>

#include "CTAIndicator_BullBear.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OscBullBearTest : public EngineTest {
 protected:
  void Show(CTAIndicator_BullBear& p, const std::vector<_StTa>& bars, const std::string& file, long dot = 2) {
    ShowRecords(p, IT_BULLBEAR, bars, "TaConfig/M3.ini", file, 0, static_cast<long>(bars.size()) - 1, dot);
  }
  static std::vector<_StTa> Flat(int count, int32_t close) {
    std::vector<_StTa> bars = DailyBars(2024, 1, 1, count);
    for (_StTa& b : bars) b.open = b.high = b.low = b.close = close;
    return bars;
  }
};

TEST_F(OscBullBearTest, AveragesStartWithTheirWindows) {
  CTAIndicator_BullBear p;
  Show(p, DailyBars(2024, 1, 1, 30, 1000), "");
  const auto& s = p.GetSeries();
  EXPECT_EQ(s.at("MA1")[1], TAValue::kNoValue);
  EXPECT_EQ(s.at("MA1")[2], 1001);
  EXPECT_EQ(s.at("MA4")[22], TAValue::kNoValue);
  EXPECT_EQ(s.at("MA4")[23], (1000 + 1023) * 24 / 2 / 24);
  for (int b = 0; b < 23; ++b) {
    EXPECT_EQ(s.at("Avg")[b], TAValue::kNoValue) << b;
    EXPECT_EQ(p.GetDiff()[b], TAValue::kNoValue) << b;
  }
  const int32_t avg = (1022 + 1020 + 1017 + 1011) / 4;  // the four averages at bar 23, truncated
  EXPECT_EQ(s.at("Avg")[23], avg);
  EXPECT_EQ(p.GetDiff()[23], 1023 - avg);
}

TEST_F(OscBullBearTest, RangesAndZeroDifference) {
  // Four 11-bar averages of closes rising by 1 lie 5 below the close: C-A 5 everywhere.
  CTAIndicator_BullBear five;
  Show(five, DailyBars(2024, 1, 1, 30, 1000), "[M3]\na1=11\na2=11\na3=11\na4=11\n");
  long maximum = 0, minimum = 0;
  five.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 15);
  EXPECT_EQ(minimum, -15);
  // A close that never changes: lines at the close +-10, C-A 0 with the range 10 / -10.
  CTAIndicator_BullBear flat;
  Show(flat, Flat(30, 500), "");
  flat.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 10);
  EXPECT_EQ(minimum, -10);
  flat.GetLineRange(maximum, minimum);
  EXPECT_EQ(maximum, 510);
  EXPECT_EQ(minimum, 490);
  flat.SetQueryLinePos(29);
  Reset();
  flat.DrawIndicator(&dc);
  const auto rec = Recorded();
  const auto* ca = rec.FindText("C-A");
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->color, Palette()->GetLayoutColor(91)) << "a zero difference in the falling colour";
  EXPECT_NE(rec.FindText("0.00"), nullptr);
  int risingBars = 0, fallingBars = 0;
  for (const auto& l : rec.lines) {
    risingBars += l.color == Palette()->GetLayoutColor(92);
    fallingBars += l.color == Palette()->GetLayoutColor(91);
  }
  EXPECT_GT(risingBars, 0) << "its bar in the rising colour";
  EXPECT_EQ(fallingBars, 0);
}

TEST_F(OscBullBearTest, DifferenceTextInPriceUnitsWithTwoDecimals) {
  // Price decimals 0: a difference of 46 reads 46.00.
  std::vector<_StTa> bars = Flat(30, 500);
  bars[29].close = 548;  // each 24-bar average (and Avg) is 12048 / 24 = 502
  CTAIndicator_BullBear p;
  Show(p, bars, "[M3]\na1=24\na2=24\na3=24\na4=24\n", 0);
  EXPECT_EQ(p.GetDiff()[29], 46);
  p.SetQueryLinePos(29);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("46.00"), nullptr);
  // Edited periods below 1 take the keys' defaults.
  CTAIndicator_BullBear edited;
  Show(edited, bars, "[M3]\na1=0\na2=-6\n");
  EXPECT_EQ(edited.GetPeriods(), (std::vector<int>{3, 6, 12, 24}));
}

TEST_F(OscBullBearTest, AveragesAreTruncatedTaLibSma) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  CTAIndicator_BullBear p;
  Show(p, bars, "");
  const char* names[4] = {"MA1", "MA2", "MA3", "MA4"};
  for (int a = 0; a < 4; ++a) {
    const int period = p.GetPeriods()[a];
    const STaLibSeries sma = TaLib(Dir(), "SMA:" + std::to_string(period));
    ASSERT_EQ(sma.begin, period - 1);
    for (size_t j = 0; j < sma.outputs[0].size(); ++j)
      EXPECT_EQ(p.GetSeries().at(names[a])[period - 1 + j], static_cast<int32_t>(std::floor(sma.outputs[0][j] + 1e-7)))
          << period << "@" << period - 1 + j;
  }
}

// A long page with untraded records among traded ones, some windows ending on negative closes:
// each line's slot is its window's truncated mean or none where the window holds an untraded
// record, and the mean line and the difference are none wherever one of the four is.
TEST_F(OscBullBearTest, SlotsWithAnUntradedRecordInAWindow) {
  std::vector<_StTa> bars = DailyBars(2024, 1, 1, 300, 1000);
  for (size_t i = 0; i < bars.size(); ++i) bars[i].close = static_cast<int32_t>((i * 7919) % 401) - 120;
  for (size_t i : {0u, 1u, 60u, 61u, 150u, 299u}) bars[i].close = bars[i].open = bars[i].high = bars[i].low = 0;
  CTAIndicator_BullBear p;
  Show(p, bars, "");
  const char* names[4] = {"MA1", "MA2", "MA3", "MA4"};
  const std::vector<int>& periods = p.GetPeriods();
  for (long r = 0; r < 300; ++r) {
    bool missing = false;
    int64_t total = 0;
    for (int a = 0; a < 4; ++a) {
      const long n = periods[static_cast<size_t>(a)];
      int64_t sum = 0;
      bool idle = r - n + 1 < 0;
      for (long k = std::max(r - n + 1, 0L); k <= r; ++k) {
        idle = idle || bars[static_cast<size_t>(k)].close == 0;
        sum += bars[static_cast<size_t>(k)].close;
      }
      const int32_t mean = static_cast<int32_t>(sum / n);
      EXPECT_EQ(p.GetSeries().at(names[a])[static_cast<size_t>(r)], idle ? TAValue::kNoValue : mean)
          << names[a] << " slot " << r;
      missing = missing || idle;
      total += idle ? 0 : mean;
    }
    const int32_t avg = static_cast<int32_t>(total / 4);
    ASSERT_GT(p.GetDiff().size(), static_cast<size_t>(r));
    EXPECT_EQ(p.GetSeries().at("Avg")[static_cast<size_t>(r)], missing ? TAValue::kNoValue : avg) << r;
    const int32_t close = bars[static_cast<size_t>(r)].close;
    EXPECT_EQ(p.GetDiff()[static_cast<size_t>(r)], missing ? TAValue::kNoValue : close - avg) << r;
  }
}

// In a low narrow column only the averages are cut to the rows that fit; close, Avg and C-A
// follow them in the next rows all the same.
TEST_F(OscBullBearTest, LowLeftColumnCutsOnlyTheAverages) {
  for (int height = 30; height < 200; ++height) {
    CTAIndicator_BullBear p;
    ShowRecords(p, IT_BULLBEAR, DailyBars(2024, 1, 1, 30, 1000), "TaConfig/M3.ini", "", 0, 29, 2,
                CRect(0, 0, 900, height), 1);
    if (p.GetCanShowTextNum(4) != 2) continue;
    Reset();
    p.DrawIndicator(&dc);
    const auto rec = Recorded();
    const auto* first = rec.FindText("MA  3");
    const auto* second = rec.FindText("MA  6");
    const auto* close = rec.FindText("Close");
    ASSERT_TRUE(first && second) << height;
    EXPECT_EQ(rec.FindText("MA 12"), nullptr) << "the third average does not fit";
    ASSERT_NE(close, nullptr) << "close, Avg and C-A are not cut";
    EXPECT_NE(rec.FindText("Avg"), nullptr);
    EXPECT_NE(rec.FindText("C-A"), nullptr);
    EXPECT_EQ(close->bounds.top - first->bounds.top, 2 * (second->bounds.top - first->bounds.top));
    return;
  }
  FAIL() << "no pane height fits two rows";
}

}  // namespace
