// The RSI pane: its period keys, Wilder averages from bar 0, scale, painting and TA-Lib's RSI.
#include <cmath>
#include <set>

#include "CTAIndicator_RSI.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OscRSITest : public EngineTest {
 protected:
  void Show(CTAIndicator_RSI& p, const std::vector<_StTa>& bars, const std::string& parameters, long start, long end) {
    p.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(p, IT_RSI, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
              WriteParameterFile("TaConfig/RSI.ini", parameters));
    Deliver(p, bars, StdDay);
    p.SetDataRange(start, end);
  }
  static std::vector<_StTa> Closes(const std::vector<int32_t>& closes) { return ClosingBars(closes); }
};

TEST_F(OscRSITest, KeysDropLinesAndKeepTheirColours) {
  const struct {
    const char* file;
    std::vector<int> periods;
    std::vector<unsigned> colours;
  } cases[] = {
      {"[RSI]\na1=6\na2=0\na3=24\n", {6, 24}, {49, 51}},
      {"", {5, 5, 5}, {49, 50, 51}},
      {"[RSI]\na1=-3\na2=9\n", {9, 5}, {50, 51}},  // a negative period is dropped like 0
  };
  for (const auto& c : cases) {
    CTAIndicator_RSI p;
    SetUpPane(p, IT_RSI, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN, WriteParameterFile("TaConfig/RSIk.ini", c.file));
    EXPECT_EQ(p.GetPeriods(), c.periods) << c.file;
    std::vector<COLORREF> colours;
    for (unsigned k : c.colours) colours.push_back(Palette()->GetLayoutColor(k));
    EXPECT_EQ(p.GetColours(), colours) << c.file;
  }
}

TEST_F(OscRSITest, FirstValueAtBarNAndRangeIndependent) {
  CTAIndicator_RSI p;
  const std::vector<int32_t> closes = {100, 103, 101, 104, 104, 102, 106, 105, 107, 110};
  Show(p, Closes(closes), "[RSI]\na1=6\na2=0\na3=0\n", 0, 9);
  ASSERT_EQ(p.GetSeries().size(), 1u);
  const TAValueSeries& six = p.GetSeries().at(0);
  ASSERT_EQ(six.size(), 10u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(six[i], TAValue::kNoValue) << i;
  // Bar 0's change is its stored change (0 here); bars 0-5: gains 3+3+0+0 = 6, losses 2+2 = 4.
  double u = 6.0 / 100 / 6, d = 4.0 / 100 / 6;
  u = (5 * u + 0.04) / 6;  // bar 6 rises by 4
  d = 5 * d / 6;
  EXPECT_EQ(six[6], static_cast<int32_t>(100 * (100 * u / (u + d))));
  // The same bars seen from a range starting at bar 4.
  CTAIndicator_RSI later;
  Show(later, Closes(closes), "[RSI]\na1=6\na2=0\na3=0\n", 4, 9);
  const TAValueSeries& part = later.GetSeries().at(0);
  ASSERT_EQ(part.size(), 6u);
  for (size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i], six[i + 4]) << i;
}

TEST_F(OscRSITest, PeriodOneAndFlatCloses) {
  CTAIndicator_RSI p;
  Show(p, Closes({100, 101, 100, 100, 102}), "[RSI]\na1=1\na2=0\na3=0\n", 0, 4);
  EXPECT_EQ(p.GetSeries().at(0), (TAValueSeries{TAValue::kNoValue, 10000, 0, 0, 10000}));
  CTAIndicator_RSI flat;
  Show(flat, Closes(std::vector<int32_t>(12, 100)), "[RSI]\na1=5\na2=0\na3=0\n", 0, 11);
  for (size_t i = 5; i < 12; ++i) EXPECT_EQ(flat.GetSeries().at(0)[i], 0) << "no gain and no loss: 0, " << i;
  long maximum = 0, minimum = 0;
  flat.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 10000);
  EXPECT_EQ(minimum, 0);
}

TEST_F(OscRSITest, PaintsLinesLevelsAndCaption) {
  CTAIndicator_RSI p;
  Show(p, DailyBars(2024, 1, 1, 80), "[RSI]\na1=6\na2=0\na3=24\n", 20, 79);
  p.SetQueryLinePos(50);
  Reset();
  p.DrawIndicator(&dc);
  const auto rec = Recorded();
  std::set<COLORREF> colours;
  for (const auto& l : rec.lines) colours.insert(l.color);
  EXPECT_TRUE(colours.count(Palette()->GetLayoutColor(49)));
  EXPECT_TRUE(colours.count(Palette()->GetLayoutColor(51)));
  EXPECT_FALSE(colours.count(Palette()->GetLayoutColor(50)));
  const auto* six = rec.FindText("RSI  6");
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->color, Palette()->GetLayoutColor(49));
  EXPECT_NE(rec.FindText("RSI 24"), nullptr);
  EXPECT_NE(rec.FindText("100.00"), nullptr) << "closes only rise";
  for (const char* level : {"20.00", "50.00", "80.00"}) EXPECT_NE(rec.FindText(level), nullptr) << level;
  // Without lines only the name is drawn.
  CTAIndicator_RSI none;
  Show(none, DailyBars(2024, 1, 1, 80), "[RSI]\na1=0\na2=0\na3=0\n", 20, 79);
  EXPECT_EQ(none.IsCalcResultEmpty(), 1);
  Reset();
  none.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("強弱指標(RSI)"), nullptr);
  for (const auto& l : Recorded().lines) EXPECT_NE(l.color, Palette()->GetLayoutColor(49)) << "no line";
}

// The levels 20, 50 and 80 as dotted lines across the data area in the grid colour, their labels
// centred on them; in a pane too low for three labels the lowest sits above the foot, the highest
// below the top and the middle one 8 pixels lower.
TEST_F(OscRSITest, DottedLevelLinesAndLabelsMovedApartInALowPane) {
  for (const int height : {300, 60}) {
    SCOPED_TRACE("pane height " + std::to_string(height));
    CTAIndicator_RSI p;
    p.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(p, IT_RSI, CRect(0, 0, 900, height), OrderType::ETA_MODE_MAIN,
              WriteParameterFile("TaConfig/RSIg.ini", "[RSI]\na1=6\na2=0\na3=0\n"));
    Deliver(p, DailyBars(2024, 1, 1, 80), StdDay);
    p.SetDataRange(20, 79);
    const long left = p.GetIndicatorFrameRect().left + p.GetLeftOffsetWidth(), right = left + p.GetDataWidth();
    Reset();
    p.DrawGrid(&dc);
    const auto grid = Recorded();
    for (const long level : {2000L, 5000L, 8000L}) {
      const long y = p.GetInRectY(level, 0, 0);
      bool drawn = false;
      for (const auto& l : grid.lines)
        drawn = drawn || (l.color == p.GetGridColor() && l.from.y == y && l.to.y == y && l.from.x == left &&
                          l.to.x == right);
      EXPECT_TRUE(drawn) << "level " << level;
      // Dotted: along the line some pixels are the grid's and some are not.
      int on = 0;
      for (long x = left + 1; x < left + 41; ++x)
        on += dc.GetPixel(static_cast<int>(x), static_cast<int>(y)) == p.GetGridColor();
      EXPECT_GT(on, 5) << level;
      EXPECT_LT(on, 35) << "a dotted line, level " << level;
    }
    Reset();
    p.DrawPriceData(&dc);
    const auto labels = Recorded();
    const long th = p.GetTextHeight();
    const long yMin = p.GetInRectY(0, 0, 0), yMax = p.GetInRectY(10000, 0, 0);
    const bool low = yMin - yMax < static_cast<long>(3.5 * th);
    EXPECT_EQ(low, height == 60);
    const struct {
      const char* text;
      long level;
      long lowCentre;
    } cases[] = {{"20.00", 2000, yMin - 15 + th},
                 {"50.00", 5000, p.GetInRectY(5000, 0, 0) + 8},
                 {"80.00", 8000, yMax - 10 + th}};
    for (const auto& c : cases) {
      const auto* t = labels.FindText(c.text);
      ASSERT_NE(t, nullptr) << c.text;
      const long centre = (t->bounds.top + t->bounds.bottom) / 2;
      EXPECT_NEAR(centre, low ? c.lowCentre : p.GetInRectY(c.level, 0, 0), 1) << c.text;
      EXPECT_GE(t->bounds.left, right + 3) << c.text;
    }
  }
}

TEST_F(OscRSITest, AgreesWithTaLibRsi) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  CTAIndicator_RSI p;
  Show(p, bars, "[RSI]\na1=5\na2=9\na3=14\n", 0, 399);
  // Ours seeds bar 0 with its stored change and takes a plain mean at bar n - 1; the seed has
  // decayed by record 150.
  for (size_t k = 0; k < 3; ++k) {
    const int n = p.GetPeriods()[k];
    const STaLibSeries ref = TaLib(Dir(), "RSI:" + std::to_string(n));
    const TAValueSeries& ours = p.GetSeries().at(static_cast<unsigned>(k));
    ASSERT_EQ(ours.size(), 400u);
    for (size_t j = 0; j < ref.outputs[0].size(); ++j) {
      const size_t r = static_cast<size_t>(ref.begin) + j;
      if (r < 150) continue;
      EXPECT_NEAR(ours[r], ref.outputs[0][j] * 100, 1) << n << "@" << r;
    }
  }
}

// Every line's chain over a long walk, against Wilder's steps taken one by one: the same value
// bit for bit (the lines step together after the longest one is seeded).
TEST_F(OscRSITest, LinesEqualWildersStepsOverALongWalk) {
  std::vector<int32_t> closes;
  uint32_t state = 12345;
  int32_t close = 50000;
  for (int k = 0; k < 3000; ++k) {
    state = state * 1103515245u + 12345u;
    close += static_cast<int32_t>((state >> 16) % 301) - 150;
    // An unchanged close now and then.
    closes.push_back(k % 97 == 6 ? closes.back() : close);
  }
  const std::vector<_StTa> bars = Closes(closes);
  const struct {
    const char* file;
    std::vector<int> periods;
  } cases[] = {
      {"[RSI]\na1=6\na2=12\na3=24\n", {6, 12, 24}},
      {"[RSI]\na1=1\na2=0\na3=40\n", {1, 40}},
      {"[RSI]\na1=0\na2=2999\na3=0\n", {2999}},
  };
  for (const auto& c : cases) {
    CTAIndicator_RSI p;
    Show(p, bars, c.file, 0, static_cast<long>(bars.size()) - 1);
    ASSERT_EQ(p.GetPeriods(), c.periods) << c.file;
    for (size_t k = 0; k < c.periods.size(); ++k) {
      const int n = c.periods[k];
      const TAValueSeries& ours = p.GetSeries().at(static_cast<unsigned>(k));
      ASSERT_EQ(ours.size(), bars.size()) << n;
      double up = 0, down = 0;
      for (size_t i = 0; i < bars.size(); ++i) {
        const auto change = [&](size_t j) {
          return j == 0 ? bars[0].change / 100.0 : (bars[j].close - bars[j - 1].close) / 100.0;
        };
        if (static_cast<long>(i) + 1 > n) {
          const double ch = change(i);
          up = (static_cast<double>(n - 1) * up + (ch >= 0 ? ch : 0)) / static_cast<double>(n);
          down = (static_cast<double>(n - 1) * down + (ch >= 0 ? 0 : -ch)) / static_cast<double>(n);
        } else if (static_cast<long>(i) + 1 == n && !(n == 1 && i == 0)) {
          up = down = 0;
          for (size_t j = 0; j <= i; ++j) (change(j) >= 0 ? up : down) += std::abs(change(j));
          up /= n;
          down /= n;
        } else {
          up = down = 50;
        }
        const int32_t want = static_cast<long>(i) < n ? TAValue::kNoValue
                             : up + down == 0       ? 0
                                                    : static_cast<int32_t>(100 * (100 * up / (up + down)));
        if (ours[i] != want) {
          ADD_FAILURE() << "RSI" << n << " record " << i << ": " << ours[i] << " against " << want;
          break;
        }
      }
    }
  }
}

}  // namespace
