// The MACD pane: its averages' start, the symmetric scaled range, histogram and caption colours,
// the series kept on a back page, and TA-Lib's MACDEXT on the weighted price.
#include <cmath>

#include "CTAIndicator_MACD.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OscMACDTest : public EngineTest {
 protected:
  static std::vector<_StTa> Flat(int count, int32_t price) {
    std::vector<_StTa> bars;
    _StTa bar = MakeDay(2024, 1, 1, price);
    for (int k = 0; k < count; ++k) {
      bars.push_back(bar);
      HistoryRecord::StepRecordDate(bar, 1);
    }
    return bars;
  }
  void SetUp() override {
    EngineTest::SetUp();
    pane.SetEnableAppearLeftKBarInfo(0);
  }
  CTAIndicator_MACD pane;
};

TEST_F(OscMACDTest, AveragesStartAtZeroOnTheLongerPeriod) {
  SetUpPane(pane, IT_MACD, CRect(0, 0, 900, 300));
  Deliver(pane, DailyBars(2024, 1, 1, 40, 1000), StdDay);
  const auto& s = pane.GetSeries();
  ASSERT_EQ(s.at("EMA1").size(), 40u);
  for (int r = 0; r < 25; ++r)
    for (const char* name : {"EMA1", "EMA2", "DIF", "MACD"})
      EXPECT_EQ(s.at(name)[r], CTAIndicator_MACD::kNoValue) << name << r;
  for (const char* name : {"EMA1", "EMA2", "DIF", "MACD"}) EXPECT_EQ(s.at(name)[25], 0.0) << name;
  // Record 26: both averages step from 0 towards the weighted price (2C + H + L) / 4.
  const double p = (2 * 10.26 + 10.28 + 10.23) / 4;
  EXPECT_NEAR(s.at("EMA1")[26], p * 2 / 13 * 100, 1e-9);
  EXPECT_NEAR(s.at("DIF")[26], (p * 2 / 13 - p * 2 / 27) * 100, 1e-9);
  EXPECT_NEAR(s.at("MACD")[26], s.at("DIF")[26] * 2 / 10, 1e-9);
}

TEST_F(OscMACDTest, ZeroHistogramIsRisingColourButZeroCaptionFalling) {
  SetUpPane(pane, IT_MACD, CRect(0, 0, 900, 300));
  Deliver(pane, Flat(60, 0), StdDay);  // every average stays 0
  pane.SetQueryLinePos(59 - pane.GetPosStart());
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 100) << "flat 0 widened to 10, scaled by 10";
  EXPECT_EQ(minimum, -100);
  EXPECT_EQ(pane.GetScaleFactor(), 10);
  Reset();
  pane.DrawIndicator(&dc);
  const auto rec = Recorded();
  const COLORREF up = Palette()->GetLayoutColor(103), down = Palette()->GetLayoutColor(102);
  int upBars = 0, downBars = 0;
  // A bar of height 0 is its base line.
  for (const auto& l : rec.lines) {
    upBars += l.color == up;
    downBars += l.color == down;
  }
  EXPECT_GT(upBars, 0);
  EXPECT_EQ(downBars, 0);
  const auto* dm = rec.FindText("D-M");
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->color, down);
  EXPECT_NE(rec.FindText("0.00"), nullptr);
}

TEST_F(OscMACDTest, SmallRangeIsScaledByFifteenAndLabelledWithTrueValues) {
  // a1 1, a2 3, signal 3 over a price of 0.17: DIF 8.5 on record 3, the page's largest value.
  SetUpPane(pane, IT_MACD, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
            WriteParameterFile("TaConfig/MACDs.ini", "[MACD]\na1=1\na2=3\namacd=3\n"));
  Deliver(pane, Flat(20, 17), StdDay, 2);
  ASSERT_LE(pane.GetPosStart(), 0) << "every record on the page";
  EXPECT_NEAR(pane.GetSeries().at("DIF")[3], 8.5, 1e-9);
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  EXPECT_EQ(pane.GetScaleFactor(), 15);
  EXPECT_EQ(maximum, 8 * 15);
  EXPECT_EQ(minimum, -8 * 15);
  pane.GetLineRange(maximum, minimum);
  EXPECT_EQ(maximum, 8 * 15);
  Reset();
  pane.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("0.08"), nullptr) << "axis label divided by the scale factor again";
}

TEST_F(OscMACDTest, BackPageKeepsSeriesUntilPeriodsChange) {
  const std::string file = WriteParameterFile("TaConfig/MACDp.ini", "[MACD]\na1=12\n");
  SetUpPane(pane, IT_MACD, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN, file);
  Deliver(pane, DailyBars(2024, 1, 1, 300, 1000), StdDay);
  ASSERT_EQ(pane.GetSeries().at("EMA1").size(), 300u);
  const double before = pane.GetSeries().at("EMA1")[100];
  pane.SetDataRange(50, 149);
  EXPECT_EQ(pane.GetSeries().at("EMA1").size(), 300u) << "a back page keeps the newest calculation";
  EXPECT_EQ(pane.GetSeries().at("EMA1")[100], before);
  // New periods on the back page: the values under the new labels are recomputed.
  WriteParameterFile("TaConfig/MACDp.ini", "[MACD]\na1=5\n");
  pane.ReLoadConfig();
  pane.ReCalcParameter();
  ASSERT_EQ(pane.GetPeriods()[0], 5);
  ASSERT_FALSE(pane.GetSeries().empty());
  EXPECT_NE(pane.GetSeries().at("EMA1")[100], before);
  CTAIndicator_MACD fresh;
  SetUpPane(fresh, IT_MACD, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN, file);
  Deliver(fresh, DailyBars(2024, 1, 1, 300, 1000), StdDay);
  EXPECT_EQ(pane.GetSeries().at("EMA1")[100], fresh.GetSeries().at("EMA1")[100]);
}

TEST_F(OscMACDTest, PeriodsBelowOneTakeTheirDefaults) {
  const std::string file = WriteParameterFile("TaConfig/MACDbad.ini", "[MACD]\na1=-1\na2=0\namacd=-5\n");
  SetUpPane(pane, IT_MACD, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN, file);
  Deliver(pane, DailyBars(2024, 1, 1, 60, 1000), StdDay);
  EXPECT_EQ(pane.GetPeriods(), (std::vector<int>{12, 26, 9}));
  for (const auto& [name, series] : pane.GetSeries())
    for (double v : series) ASSERT_TRUE(std::isfinite(v)) << name;
}

// The left column: MACD, DIF, D-M, then the two averages, one under another, each in its colour,
// D-M in its direction's colour and in price units with two decimals.
TEST_F(OscMACDTest, LeftColumnRowsInOrder) {
  CTAIndicator_MACD p;
  p.SetEnableAppearLeftKBarInfo(1);
  SetUpPane(p, IT_MACD, CRect(0, 0, 900, 400));
  Deliver(p, DailyBars(2024, 1, 1, 60, 1000), StdDay);
  const long t = p.GetPosStart() + p.GetQueryLinePos();
  const double dif = p.GetSeries().at("DIF")[static_cast<size_t>(t)], macd = p.GetSeries().at("MACD")[static_cast<size_t>(t)];
  Reset();
  p.DrawIndicator(&dc);
  const auto rec = Recorded();
  const struct {
    const char* label;
    unsigned colour;
  } rows[] = {{"MACD  9", 106}, {"DIF", 101}, {"D-M", dif - macd > 0 ? 103u : 102u}, {"EMA 12", 104}, {"EMA 26", 105}};
  long top = -1;
  for (const auto& row : rows) {
    const auto* text = rec.FindText(row.label);
    ASSERT_NE(text, nullptr) << row.label;
    EXPECT_EQ(text->color, Palette()->GetLayoutColor(row.colour)) << row.label;
    EXPECT_GT(text->bounds.top, top) << row.label << " under the row before";
    top = text->bounds.top;
  }
  CString dm;
  dm.Format("%.2f", static_cast<float>((dif - macd) / 100));
  EXPECT_NE(rec.FindText(static_cast<const char*>(dm)), nullptr) << static_cast<const char*>(dm);
  EXPECT_EQ(rec.FindText("EMA1"), nullptr) << "no caption line";
}

TEST_F(OscMACDTest, AgreesWithTaLibMacdOnWeightedPrice) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  SetUpPane(pane, IT_MACD, CRect(0, 0, 1200, 400));
  Deliver(pane, bars, StdDay);
  // TA-Lib seeds its averages with a simple mean; ours start at 0 on record 25, which has
  // decayed below the tolerance by record 250.
  const STaLibSeries ref = TaLib(Dir(), "MACDEXT/WCLPRICE:12,1,26,1,9,1");
  ASSERT_EQ(ref.outputs.size(), 3u);
  const auto& dif = pane.GetSeries().at("DIF");
  const auto& macd = pane.GetSeries().at("MACD");
  ASSERT_EQ(dif.size(), 400u);
  for (size_t k = 0; k < ref.outputs[0].size(); ++k) {
    const size_t r = static_cast<size_t>(ref.begin) + k;
    if (r < 250) continue;
    // 0.001 price units of a price with 2 decimals: 0.1 of a stored unit.
    EXPECT_NEAR(dif[r], ref.outputs[0][k], 0.1) << r;
    EXPECT_NEAR(macd[r], ref.outputs[1][k], 0.1) << r;
  }
}

}  // namespace
