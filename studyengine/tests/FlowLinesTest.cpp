// The volume-flow lines of the price bars: A/D, NVI, PVI, OBP, MFI and OBV - their sums over the
// whole history or the page, the 64-bit totals, parameters, captions, ranges and TA-Lib's series.
#include <set>

#include "CTAIndicator_ADLine.h"
#include "CTAIndicator_VolumeFlow.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "HistoryRecords.h"

namespace {

struct FlowLinesBar {
  int32_t high, low, close;
  int64_t volume;
  int32_t change;
};

class FlowLinesTest : public EngineTest {
 protected:
  static std::vector<_StTa> Bars(const std::vector<FlowLinesBar>& rows) {
    return BarsByDay(MakeDay(2020, 1, 1, 100), rows, [](_StTa& bar, const FlowLinesBar& r) {
      bar.open = r.close;
      bar.high = r.high;
      bar.low = r.low;
      bar.close = r.close;
      bar.volume = r.volume;
      bar.change = r.change;
    });
  }
  // `count` bars of one volume, each closing at its high and one tick above the one before.
  static std::vector<_StTa> Rising(int count, int64_t volume) {
    std::vector<FlowLinesBar> rows;
    for (int k = 0; k < count; ++k) rows.push_back({1010 + k, 1000 + k, 1010 + k, volume, 1});
    return Bars(rows);
  }
  // The pane set up with its parameter file, the bars delivered, a page of `page` slots from `start`.
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, long start, int page,
            const std::string& parameters = "") {
    p.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(p, type, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
              WriteParameterFile("TaConfig/Flow.ini", parameters));
    p.SetPerPageNum(page);
    Deliver(p, bars, StdDay);
    p.SetDataRange(start, start + page - 1);
  }
  std::vector<std::string> DrawnTexts(CTAIndicatorBaseClass& p, long query) {
    p.SetQueryLinePos(query);
    Reset();
    p.DrawIndicator(&dc);
    return Texts();
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  }
};

TEST_F(FlowLinesTest, AccumulationDistributionCases) {
  // Bar 0 with high = low, then a close at the high, at the low, at the midpoint, high = low.
  CTAIndicator_ADLine p;
  Show(p, IT_ADLINE,
       Bars({{100, 100, 100, 70, 0},
             {110, 100, 110, 1234567, 0},
             {110, 100, 100, 40, 0},
             {110, 100, 105, 999, 0},
             {105, 105, 105, 500, 0}}),
       0, 5);
  EXPECT_EQ(p.GetLine(), (std::vector<int64_t>{0, 1234567, 1234527, 1234527, 1234527}));
  EXPECT_EQ(p.GetLineColor(), Palette()->GetLayoutColor(168));
  auto texts = DrawnTexts(p, 1);
  EXPECT_TRUE(Has(texts, "A/D"));
  EXPECT_TRUE(Has(texts, "A/D Line")) << "the name box";
  EXPECT_TRUE(Has(texts, "1,234,567"));
  EXPECT_TRUE(Has(DrawnTexts(p, 0), "-")) << "0 reads -";
  // A page of equal values: the range is that value +- 10.
  p.SetPerPageNum(5);
  p.SetDataRange(2, 6);
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 1234537);
  EXPECT_EQ(minimum, 1234517);
}

TEST_F(FlowLinesTest, RunningTotalsPassThirtyTwoBits) {
  CTAIndicator_ADLine ad;
  Show(ad, IT_ADLINE, Rising(400, 10000000), 300, 100);
  EXPECT_EQ(ad.GetLine()[399], 4000000000LL);
  long maximum = 0, minimum = 0;
  ad.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 4000000000L);
  EXPECT_EQ(minimum, 3010000000L);
  EXPECT_TRUE(Has(DrawnTexts(ad, 99), "4,000,000,000"));
  EXPECT_TRUE(Has(Texts(), "4000000000")) << "the axis label of the top of the range";
  for (const auto& l : Recorded().lines)
    if (l.color == ad.GetLineColor()) { EXPECT_GE(l.from.y, l.to.y) << "a rising line never turns down"; }

  CTAIndicator_OBV obv;
  Show(obv, IT_OBV, Rising(400, 10000000), 300, 100, "[OBV]\nOBV=1\na2=0\na3=0\n");
  EXPECT_EQ(obv.GetSeries().at(0)[99], 3990000000LL);
  EXPECT_TRUE(Has(DrawnTexts(obv, 99), "3,990,000,000"));
}

TEST_F(FlowLinesTest, VolumeIndicesStartAThousandBarsBack) {
  std::vector<FlowLinesBar> rows;
  for (int k = 0; k < 1500; ++k) rows.push_back({5000, 5000, 5000 + (k % 7) * 10, 1000 - (k % 3) * 100, 0});
  const std::vector<_StTa> bars = Bars(rows);
  CTAIndicator_NVI nvi;
  Show(nvi, IT_NVI, bars, 1400, 100);
  const TAValueSeries& s = nvi.GetSeries();
  ASSERT_EQ(s.size(), 1500u);
  for (int k = 0; k < 500; ++k) ASSERT_EQ(s[k], TAValue::kNoValue) << k;
  EXPECT_EQ(s[500], 10000);
  for (int k = 501; k < 1500; ++k)
    if (bars[k].volume >= bars[k - 1].volume) { EXPECT_EQ(s[k], s[k - 1]) << "volume did not fall: " << k; }
  EXPECT_NE(s[502], s[501]) << "bar 502 has less volume than 501 and another close";
  EXPECT_EQ(nvi.GetLineColor(), Palette()->GetLayoutColor(174));

  CTAIndicator_PVI pvi;
  Show(pvi, IT_PVI, Bars({{5000, 5000, 5000, 100, 0}, {5500, 5500, 5500, 200, 500}}), 0, 5);
  EXPECT_EQ(pvi.GetSeries(), (TAValueSeries{10000, 11000}));
  EXPECT_TRUE(Has(DrawnTexts(pvi, 1), "110.00"));
  EXPECT_TRUE(Has(Texts(), "PVI"));
}

// A volume index past a bar whose previous close is 0 has no ratio: no value from there on. On a
// page that starts after the first bar the line enters from the bar before the page.
TEST_F(FlowLinesTest, VolumeIndexAfterAZeroCloseAndItsEntryFromTheBarBeforeThePage) {
  CTAIndicator_PVI broken;
  Show(broken, IT_PVI,
       Bars({{5000, 5000, 5000, 100, 0}, {0, 0, 0, 200, -5000}, {5500, 5500, 5500, 300, 5500},
             {6000, 6000, 6000, 400, 500}}),
       0, 4);
  EXPECT_EQ(broken.GetSeries(), (TAValueSeries{10000, 0, TAValue::kNoValue, TAValue::kNoValue}));
  CTAIndicator_PVI p;
  Show(p, IT_PVI,
       Bars({{5000, 5000, 5000, 100, 0}, {5500, 5500, 5500, 200, 500}, {6000, 6000, 6000, 300, 500},
             {6600, 6600, 6600, 400, 600}, {6000, 6000, 6000, 500, -600}}),
       2, 3);
  Reset();
  p.DrawIndicator(&dc);
  long firstX = 1 << 20;
  for (const auto& l : Recorded().lines)
    if (l.color == p.GetLineColor()) firstX = std::min<long>(firstX, std::min(l.from.x, l.to.x));
  EXPECT_EQ(firstX, p.GetSlotCenterX(-1)) << "from bar 1, the bar before the page";
}

TEST_F(FlowLinesTest, RisingBarCountAndPagesBeforeTheFirstBar) {
  CTAIndicator_OBP p;
  Show(p, IT_OBP,
       Bars({{10, 10, 10, 1, 1}, {10, 10, 10, 1, -2}, {10, 10, 10, 1, 0}, {10, 10, 10, 1, 3}, {10, 10, 10, 1, 1}}), -3,
       8);
  EXPECT_EQ(p.GetSeries(), (TAValueSeries{1, 0, 0, 1, 2}));
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 2);
  EXPECT_EQ(minimum, 0);
  Reset();
  p.DrawIndicator(&dc);
  // The line starts at the slot of bar 0 (the flat part at the bottom lies under the caption box).
  long firstX = 1 << 20;
  int segments = 0;
  for (const auto& l : Recorded().lines)
    if (l.color == p.GetLineColor()) {
      firstX = std::min<long>(firstX, l.from.x);
      ++segments;
    }
  EXPECT_EQ(firstX, p.GetSlotCenterX(3));
  EXPECT_GE(segments, 3);
}

TEST_F(FlowLinesTest, MoneyFlowWindows) {
  // Typical prices 100, 150, 100, 100, 200 (high = low = close).
  const std::vector<_StTa> bars = Bars({{100, 100, 100, 1, 0},
                                        {150, 150, 150, 2, 0},
                                        {100, 100, 100, 1, 0},
                                        {100, 100, 100, 1, 0},
                                        {200, 200, 200, 1, 0}});
  CTAIndicator_MFI two;
  Show(two, IT_MFI, bars, 0, 5, "[MFI]\nMFI=2\n");
  EXPECT_EQ(two.GetPeriod(), 2);
  // Bar 2: flows 300 up and 100 down; bar 3: both down (the unchanged price is negative);
  // bar 4: 100 down, 200 up.
  EXPECT_EQ(two.GetSeries(), (TAValueSeries{TAValue::kNoValue, 10000 * 0 + 0, 7500, 0, 6666}));
  CTAIndicator_MFI rising;
  Show(rising, IT_MFI, Bars({{100, 100, 100, 1, 0}, {110, 110, 110, 1, 0}, {120, 120, 120, 1, 0}}), 0, 5,
       "[MFI]\nMFI=3\n");
  EXPECT_EQ(rising.GetSeries()[2], 0) << "no negative flow: 0, not 100";
  CTAIndicator_MFI none;
  Show(none, IT_MFI, bars, 0, 5, "[MFI]\nMFI=0\n");
  EXPECT_EQ(none.GetSeries(), (TAValueSeries{0, 0, 0, 0, 0}));
  CTAIndicator_MFI defaults;
  Show(defaults, IT_MFI, bars, 0, 5);
  EXPECT_EQ(defaults.GetPeriod(), 14);
}

// The range spans every value of every line on the page: averages whose windows reach before the
// page or past the last record lie outside the totals the page shows.
TEST_F(FlowLinesTest, OnBalanceVolumeRangeHoldsEveryLinesValues) {
  std::vector<FlowLinesBar> rows;
  for (int k = 0; k < 60; ++k) rows.push_back({10, 10, 10, 1000, k < 20 ? 1 : -1});
  const std::vector<_StTa> bars = Bars(rows);
  const struct {
    long start;
    int page;
  } pages[] = {{22, 20}, {50, 20}, {40, 20}, {0, 60}, {-5, 30}};
  for (const auto& page : pages) {
    SCOPED_TRACE("page from " + std::to_string(page.start));
    CTAIndicator_OBV p;
    Show(p, IT_OBV, bars, page.start, page.page, "[OBV]\nOBV=1\na2=5\na3=10\n");
    int64_t most = INT64_MIN, least = INT64_MAX;
    for (const auto& [k, line] : p.GetSeries())
      for (const int64_t v : line)
        if (v != CTAIndicator_OBV::kNoValue) {
          most = std::max(most, v);
          least = std::min(least, v);
        }
    ASSERT_LT(least, most);
    long maximum = 0, minimum = 0;
    p.GetPriceRange(maximum, minimum);
    EXPECT_EQ(maximum, most);
    EXPECT_EQ(minimum, least);
  }
}

TEST_F(FlowLinesTest, OnBalanceVolumeKeysAndAverages) {
  std::vector<FlowLinesBar> rows;
  for (int k = 0; k < 20; ++k) rows.push_back({10, 10, 10, 100 + k, k % 4 == 3 ? -1 : 1});
  const std::vector<_StTa> bars = Bars(rows);
  CTAIndicator_OBV p;
  Show(p, IT_OBV, bars, 0, 20);
  EXPECT_EQ(p.GetPeriods(), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(p.GetKeepSpaceMargin(), 0);
  const auto& lines = p.GetSeries();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.at(0)[0], 0) << "the total starts at 0";
  EXPECT_EQ(lines.at(0)[1], 101);
  EXPECT_EQ(lines.at(0)[3], 101 + 102 - 103);
  EXPECT_EQ(lines.at(1)[5], CTAIndicator_OBV::kNoValue) << "an average needs b > its length";
  ASSERT_NE(lines.at(1)[6], CTAIndicator_OBV::kNoValue);
  int64_t sum = 0;
  for (int b = 2; b <= 6; ++b) sum += lines.at(0)[b];
  EXPECT_EQ(lines.at(1)[6], sum / 5);
  EXPECT_EQ(lines.at(2), lines.at(1));
  auto texts = DrawnTexts(p, 6);
  EXPECT_TRUE(Has(texts, "OBV"));
  EXPECT_TRUE(Has(texts, "MA  5"));
  EXPECT_TRUE(Has(DrawnTexts(p, 2), "0")) << "a missing average reads 0";

  const struct {
    const char* file;
    std::vector<int> periods;
    std::vector<unsigned> colours;
  } cases[] = {
      {"[OBV]\nOBV=0\na2=10\na3=0\n", {10}, {108}},
      {"[OBV]\nOBV=-1\na2=-3\na3=4\n", {-1, 4}, {107, 109}},  // a negative average length drops its line
  };
  for (const auto& c : cases) {
    CTAIndicator_OBV k;
    Show(k, IT_OBV, bars, 0, 20, c.file);
    EXPECT_EQ(k.GetPeriods(), c.periods) << c.file;
    std::vector<COLORREF> colours;
    for (unsigned i : c.colours) colours.push_back(Palette()->GetLayoutColor(i));
    EXPECT_EQ(k.GetColours(), colours) << c.file;
    EXPECT_EQ(k.GetSeries().at(0), lines.at(0)) << "the first entry is always the OBV itself";
  }
  CTAIndicator_OBV one;
  Show(one, IT_OBV, bars, 0, 20, "[OBV]\nOBV=0\na2=10\na3=0\n");
  texts = DrawnTexts(one, 6);
  EXPECT_TRUE(Has(texts, "OBV"));
  EXPECT_FALSE(Has(texts, "MA 10"));
  const auto* label = Recorded().FindText("OBV");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->color, Palette()->GetLayoutColor(108));

  // A page whose values are all 2500.
  CTAIndicator_OBV flat;
  Show(flat, IT_OBV,
       Bars({{10, 10, 10, 7, 0},
             {10, 10, 10, 2500, 1},
             {10, 10, 10, 9, 0},
             {10, 10, 10, 9, 0},
             {10, 10, 10, 9, 0},
             {10, 10, 10, 9, 0}}),
       1, 5, "[OBV]\nOBV=1\na2=0\na3=0\n");
  long maximum = 0, minimum = 0;
  flat.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 2510);
  EXPECT_EQ(minimum, 2490);
}

TEST_F(FlowLinesTest, AgreesWithTaLib) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);

  // A/D: TA-Lib's sum truncated.
  CTAIndicator_ADLine ad;
  Show(ad, IT_ADLINE, bars, 300, 100);
  const STaLibSeries adRef = TaLib(Dir(), "AD");
  ASSERT_EQ(adRef.outputs[0].size(), 400u);
  for (size_t i = 0; i < 400; ++i) EXPECT_NEAR(ad.GetLine()[i], adRef.outputs[0][i], 1) << i;

  // OBV: TA-Lib starts at the first bar's volume and takes the direction from the close, which
  // equals the feed's change field on these bars; ours starts at 0.
  CTAIndicator_OBV obv;
  Show(obv, IT_OBV, bars, 0, 400, "[OBV]\nOBV=1\na2=5\na3=20\n");
  const STaLibSeries obvRef = TaLib(Dir(), "OBV");
  const auto& lines = obv.GetSeries();
  for (size_t i = 0; i < 400; ++i)
    EXPECT_EQ(lines.at(0)[i], static_cast<int64_t>(obvRef.outputs[0][i]) - bars[0].volume) << i;
  for (unsigned k = 1; k <= 2; ++k) {
    const int m = obv.GetPeriods()[k];
    const STaLibSeries sma = TaLib(Dir(), "SMA/OBV:" + std::to_string(m));
    for (size_t j = 0; j < sma.outputs[0].size(); ++j) {
      const size_t b = static_cast<size_t>(sma.begin) + j;
      if (static_cast<int>(b) <= m) continue;  // ours begins after the window
      EXPECT_NEAR(lines.at(k)[b], sma.outputs[0][j] - bars[0].volume, 1) << m << "@" << b;
    }
  }

  // MFI (14): TA-Lib counts an unchanged typical price as neither flow (its input is moved so
  // that it counts as negative) and gives 100 without negative flow, ours 0.
  CTAIndicator_MFI mfi;
  Show(mfi, IT_MFI, bars, 0, 400);
  const STaLibSeries mfiRef = TaLib(Dir(), "MFI!tpties:14");
  int compared = 0;
  for (size_t j = 0; j < mfiRef.outputs[0].size(); ++j) {
    const size_t b = static_cast<size_t>(mfiRef.begin) + j;
    const double v = mfiRef.outputs[0][j];
    if (v <= 0 || v >= 100) continue;
    EXPECT_NEAR(mfi.GetSeries()[b], v * 100, 1) << b;
    ++compared;
  }
  EXPECT_GT(compared, 300);
}

}  // namespace
