// The directional movement panes (DMI, ADX) and the average true range: their start, the flat
// price case, hidden lines, period keys, and TA-Lib's PLUS_DI, MINUS_DI, ADX, ADXR and TRANGE.
#include <cmath>
#include <set>

#include "CTAIndicator_DMI.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OscDMITest : public EngineTest {
 protected:
  // Sets the pane up with a parameter file, hands it the bars and shows records first..last.
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, const std::string& file,
            long first, long last) {
    ShowRecords(p, type, bars, "TaConfig/DMI.ini", file, first, last, 0);
  }
  // Each bar's high and low 10 above the previous one.
  static std::vector<_StTa> Rising(int count) {
    std::vector<_StTa> bars = DailyBars(2024, 1, 1, count);
    for (int k = 0; k < count; ++k) {
      bars[k].high = 1000 + 10 * k + 5;
      bars[k].low = 1000 + 10 * k - 5;
      bars[k].close = 1000 + 10 * k;
    }
    return bars;
  }
};

TEST_F(OscDMITest, RisingSeriesStartsAtThePeriod) {
  CTAIndicator_DMI dmi;
  Show(dmi, IT_DMI, Rising(20), "", 0, 19);
  const auto& s = dmi.GetSeries();
  ASSERT_EQ(s.size(), 4u);
  ASSERT_EQ(s.at("+DI").size(), 20u);
  for (int k = 0; k < 3; ++k)
    for (const char* name : {"+DI", "-DI", "ADX", "ADXR"}) EXPECT_EQ(s.at(name)[k], TAValue::kNoValue) << name << k;
  for (int k = 3; k < 20; ++k) {
    EXPECT_EQ(s.at("-DI")[k], 0) << k;
    EXPECT_GT(s.at("+DI")[k], 0) << k;
    EXPECT_EQ(s.at("ADX")[k], k < 6 ? 0 : 10000) << "published 0 before 2N: " << k;
    if (k < 8) { EXPECT_EQ(s.at("ADXR")[k], 0) << "published 0 before 3N - 1: " << k; }
  }
  EXPECT_EQ(s.at("ADXR")[8], 10000);
}

TEST_F(OscDMITest, EqualMovesCountDown) {
  // Bar 1 reaches 10 higher and 10 lower than bar 0.
  std::vector<_StTa> bars = {MakeBar(2024, 1, 2, 0, 0, 100, 110, 90, 100), MakeBar(2024, 1, 3, 0, 0, 100, 120, 80, 100)};
  CTAIndicator_DMI dmi;
  Show(dmi, IT_DMI, bars, "[DMI]\na1=1\n", 0, 1);
  EXPECT_EQ(dmi.GetSeries().at("+DI")[1], 0);
  EXPECT_EQ(dmi.GetSeries().at("-DI")[1], 10 * 10000 / 40) << "down 10 of a range of 40";
}

TEST_F(OscDMITest, FlatPricesThenMovementStayDefined) {
  // 30 equal bars, then a rise: the smoothed range is 0 until bar 30.
  std::vector<_StTa> bars;
  _StTa bar = MakeDay(2024, 1, 1, 1000);
  for (int k = 0; k < 60; ++k) {
    const int32_t c = k < 30 ? 1000 : 1000 + 10 * (k - 29);
    bar.open = bar.high = bar.low = bar.close = c;
    if (k >= 30) bar.high = c + 3;
    bars.push_back(bar);
    HistoryRecord::StepRecordDate(bar, 1);
  }
  CTAIndicator_DMI dmi;
  Show(dmi, IT_DMI, bars, "", 0, 59);
  CTAIndicator_ADX adx;
  Show(adx, IT_ADX, bars, "", 0, 59);
  for (int k = 0; k < 30; ++k) {
    EXPECT_EQ(dmi.GetSeries().at("ADX")[k], TAValue::kNoValue) << k;
    EXPECT_EQ(adx.GetSeries().at("ADX")[k], TAValue::kNoValue) << k;
  }
  for (int k = 30; k < 60; ++k) {
    for (const char* name : {"+DI", "-DI", "ADX", "ADXR"}) {
      const int32_t v = dmi.GetSeries().at(name)[k];
      EXPECT_TRUE(v >= 0 && v <= 10000) << name << k << ": " << v;
    }
    const int32_t v = adx.GetSeries().at("ADX")[k];
    EXPECT_TRUE(v >= 0 && v <= 10000) << k << ": " << v;
  }
  EXPECT_GT(adx.GetSeries().at("ADX")[59], 0);
}

TEST_F(OscDMITest, HiddenAdxShiftsColoursButStaysInTheRange) {
  CTAIndicator_DMI dmi;
  Show(dmi, IT_DMI, Rising(20), "[DMI]\nShowADX=0\nShowADXR=1\n", 0, 19);
  dmi.SetQueryLinePos(19);
  long maximum = 0, minimum = 0;
  dmi.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 10000) << "the hidden ADX of 100.00";
  Reset();
  dmi.DrawIndicator(&dc);
  const auto rec = Recorded();
  std::set<COLORREF> colours;
  for (const auto& l : rec.lines) colours.insert(l.color);
  // (-DI is 0 throughout, a line along the bottom edge.)
  for (unsigned c : {80u, 81u}) EXPECT_TRUE(colours.count(Palette()->GetLayoutColor(c))) << c;
  EXPECT_FALSE(colours.count(Palette()->GetLayoutColor(82))) << "ADXR takes the third colour";
  EXPECT_NE(rec.FindText("+DI"), nullptr);
  EXPECT_NE(rec.FindText("-DI"), nullptr);
  EXPECT_NE(rec.FindText("ADXR"), nullptr);
  EXPECT_EQ(rec.FindText("ADX"), nullptr);
  const auto* minus = rec.FindText("-DI");
  EXPECT_NE(rec.FindText("-"), nullptr) << "-DI of 0 reads -";
  EXPECT_EQ(minus->color, Palette()->GetLayoutColor(79));
}

// The left column lists every shown DMI line with its period, even where fewer rows fit.
TEST_F(OscDMITest, LeftColumnKeepsEveryShownLineInALowPane) {
  for (int height = 30; height < 200; ++height) {
    CTAIndicator_DMI dmi;
    ShowRecords(dmi, IT_DMI, Rising(20), "TaConfig/DMI.ini", "", 0, 19, 0, CRect(0, 0, 900, height), 1);
    if (dmi.GetCanShowTextNum(4) != 2) continue;
    dmi.SetQueryLinePos(19);
    Reset();
    dmi.DrawIndicator(&dc);
    const auto rec = Recorded();
    for (const char* label : {"+DI 3", "-DI 3", "ADX 3", "ADXR 3"}) EXPECT_NE(rec.FindText(label), nullptr) << label;
    return;
  }
  FAIL() << "no pane height fits two rows";
}

TEST_F(OscDMITest, PeriodBelowOneTakesTheDefault) {
  CTAIndicator_DMI dmi;
  Show(dmi, IT_DMI, Rising(20), "[DMI]\na1=0\n[ADX]\nADX=-1\n[ATR]\nATR=0\n", 0, 19);
  EXPECT_EQ(dmi.GetPeriod(), 3);
  CTAIndicator_ADX adx;
  Show(adx, IT_ADX, Rising(20), "[DMI]\na1=0\n[ADX]\nADX=-1\n[ATR]\nATR=0\n", 0, 19);
  EXPECT_EQ(adx.GetPeriod(), 14);
  CTAIndicator_AvgTR atr;
  Show(atr, IT_AVGTR, Rising(20), "[DMI]\na1=0\n[ADX]\nADX=-1\n[ATR]\nATR=0\n", 0, 19);
  EXPECT_EQ(atr.GetPeriod(), 14);
}

TEST_F(OscDMITest, AverageTrueRangeWindows) {
  // Ranges: bar 1 20 (high - low), bar 2 and later 0 ... a flat run.
  std::vector<_StTa> bars = {MakeBar(2024, 1, 2, 0, 0, 100, 100, 100, 100), MakeBar(2024, 1, 3, 0, 0, 100, 110, 90, 100)};
  for (int d = 4; d < 20; ++d) bars.push_back(MakeBar(2024, 1, d, 0, 0, 100, 100, 100, 100));
  CTAIndicator_AvgTR atr;
  Show(atr, IT_AVGTR, bars, "[ATR]\nATR=4\n", -2, 17);
  const TAValueSeries& s = atr.GetSeries().at("ATR");
  ASSERT_EQ(static_cast<long>(s.size()), atr.GetPerPageNum());
  EXPECT_EQ(s[0], TAValue::kNoValue) << "before the first record";
  EXPECT_EQ(s[1], TAValue::kNoValue);
  EXPECT_EQ(s[2], TAValue::kNoValue) << "bar 0 has no previous bar";
  EXPECT_EQ(s[3], 5) << "a partial window still divides by N: 20 / 4";
  EXPECT_EQ(s[6], 5);
  EXPECT_EQ(s[7], TAValue::kNoValue) << "a window of zero ranges";
}

TEST_F(OscDMITest, AgreesWithTaLib) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  // TA-Lib counts a bar of equal up and down moves as neither; ours counts it as a down move.
  for (const auto& [period, from, file] : {std::tuple{3, 40, "[DMI]\na1=3\n"}, std::tuple{14, 150, "[DMI]\na1=14\n"}}) {
    CTAIndicator_DMI dmi;
    Show(dmi, IT_DMI, bars, file, 0, 399);
    const std::string p = std::to_string(period);
    const struct {
      const char* line;
      std::string request;
    } refs[] = {{"+DI", "PLUS_DI!ties:" + p}, {"-DI", "MINUS_DI!ties:" + p}, {"ADX", "ADX!ties:" + p},
                {"ADXR", "ADXR!ties:" + p}};
    for (const auto& ref : refs) {
      const STaLibSeries t = TaLib(Dir(), ref.request);
      const TAValueSeries& ours = dmi.GetSeries().at(ref.line);
      ASSERT_EQ(ours.size(), 400u);
      for (size_t j = 0; j < t.outputs[0].size(); ++j) {
        const size_t r = static_cast<size_t>(t.begin) + j;
        if (static_cast<int>(r) < from) continue;
        EXPECT_NEAR(ours[r], t.outputs[0][j] * 100, 1) << ref.request << "@" << r;
      }
    }
  }
  // The average true range is a plain truncated mean of TRANGE, not Wilder's.
  CTAIndicator_AvgTR atr;
  Show(atr, IT_AVGTR, bars, "", 0, 399);
  const TAValueSeries& ours = atr.GetSeries().at("ATR");
  ASSERT_EQ(ours.size(), 400u);
  const STaLibSeries tr = TaLib(Dir(), "TRANGE");
  ASSERT_EQ(tr.begin, 1);
  for (size_t r = 14; r < 400; ++r) {
    double sum = 0;
    for (size_t j = r - 13; j <= r; ++j) sum += tr.outputs[0][j - 1];
    EXPECT_EQ(ours[r], static_cast<int32_t>(sum / 14)) << r;
  }
}

}  // namespace
