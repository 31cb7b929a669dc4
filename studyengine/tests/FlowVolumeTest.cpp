// The volume pane and the futures panes: averages, the rounded scale, amount labels and the
// pane's name, TA-Lib's volume average; open interest and the futures spread bars.
#include <set>
#include <sstream>

#include "CTAIndicator_FuturesPanes.h"
#include "CellTextFit.h"
#include "CTAIndicator_MACD.h"
#include "CTAIndicator_Volume.h"
#include "CTAIndicator_VolumeFlow.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "GroupedNumberFormat.h"
#include "HistoryRecords.h"
#include "NumberDisplayFormat.h"
#include "TextFitCapture.h"

namespace {

class FlowVolumeTest : public EngineTest {
 protected:
  static std::vector<_StTa> Volumes(const std::vector<int64_t>& volumes) {
    return BarsByDay(MakeDay(2021, 3, 1, 100), volumes, [](_StTa& bar, int64_t v) { bar.volume = v; });
  }
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, long start, int page,
            const std::string& parameters = "", uint32_t commodity = 0, const CRect& rect = CRect(0, 0, 900, 300)) {
    p.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(p, type, rect, OrderType::ETA_MODE_MAIN, WriteParameterFile("TaConfig/Vol.ini", parameters));
    p.SetPerPageNum(page);
    TestBarStore store(commodity ? commodity : stock, bars);
    p.SetHistoryData(&store, StdDay);
    p.ReCalcParameter();
    p.SetDataRange(start, start + page - 1);
  }
  std::set<COLORREF> LineColours() const {
    std::set<COLORREF> out;
    for (const auto& l : Recorded().lines) out.insert(l.color);
    return out;
  }
};

TEST_F(FlowVolumeTest, AveragesAndShowFlags) {
  std::vector<int64_t> volumes(30, 100);
  volumes[0] = 1000000;  // before the page: only the long average reaches it
  volumes[17] = 400;
  std::vector<_StTa> bars = Volumes(volumes);
  bars[22].close = 0;
  CTAIndicator_Volume p;
  Show(p, IT_VOLUME, bars, 8, 20, "[VOL]\nShowAvg1=1\na1=3\na2=0\na3=9\n");
  EXPECT_EQ(p.GetPeriods(), (std::vector<int>{3, 5, 9})) << "a 0 stands for 5";
  const auto& lines = p.GetSeries();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.at(0)[9], (400 + 100 + 100) / 3) << "bars 15-17";
  EXPECT_EQ(lines.at(2)[0], (1000000 + 8 * 100) / 9) << "bars 0-8";
  for (int slot = 14; slot <= 16; ++slot)
    EXPECT_EQ(lines.at(0)[slot], CTAIndicator_Volume::kNoValue) << "bar 22 has no trade";
  int64_t maximum = 0, minimum = 0;
  int intervals = 0;
  p.GetScale(maximum, minimum, intervals);
  EXPECT_GE(maximum, lines.at(2)[0]) << "a hidden line still widens the scale";
  p.SetQueryLinePos(9);
  Reset();
  p.DrawIndicator(&dc);
  const auto colours = LineColours();
  EXPECT_TRUE(colours.count(Palette()->GetLayoutColor(43)));
  EXPECT_FALSE(colours.count(Palette()->GetLayoutColor(45))) << "ShowAvg3 is 0";
  EXPECT_NE(Recorded().FindText("[ 單位 ]"), nullptr);
  // A page whose first slots lie before bar 0 has no average there.
  p.SetDataRange(-2, 17);
  EXPECT_EQ(p.GetSeries().at(0)[2], CTAIndicator_Volume::kNoValue);
  EXPECT_NE(p.GetSeries().at(0)[4], CTAIndicator_Volume::kNoValue);
}

TEST_F(FlowVolumeTest, ScaleInLeadingDigitSteps) {
  EXPECT_EQ(CTAIndicator_Volume::RoundLeadingDown(34567), 30000);
  EXPECT_EQ(CTAIndicator_Volume::RoundLeadingUp(34567), 40000);
  EXPECT_EQ(CTAIndicator_Volume::RoundLeadingUp(11189), 20000);
  EXPECT_EQ(CTAIndicator_Volume::RoundLeadingUp(20000), 20000);
  EXPECT_EQ(CTAIndicator_Volume::RoundLeadingDown(0), 0);
  const struct {
    std::vector<int64_t> volumes;
    int64_t maximum, minimum;
  } cases[] = {
      {{1234, 34567, 20000, 20000, 20000}, 61000, 1000},
      {{500, 500, 500, 500, 500}, 600, 0},
  };
  for (const auto& c : cases) {
    CTAIndicator_Volume p;
    Show(p, IT_VOLUME, Volumes(c.volumes), 0, 5);
    int64_t maximum = 0, minimum = 0;
    int intervals = 0;
    p.GetScale(maximum, minimum, intervals);
    EXPECT_EQ(maximum, c.maximum);
    EXPECT_EQ(minimum, c.minimum);
    EXPECT_EQ(intervals, 3);
  }
}

// Volumes past 32 bits: the scale's whole span places the bars, so they stay inside the pane.
TEST_F(FlowVolumeTest, BarsOfVolumesPast32BitsStayInsideThePane) {
  const std::vector<int64_t> volumes = {3000000000LL, 6000000000LL, 9000000000LL, 12000000000LL};
  CTAIndicator_Volume p;
  Show(p, IT_VOLUME, Volumes(volumes), 0, 4);
  int64_t maximum = 0, minimum = 0;
  int intervals = 0;
  p.GetScale(maximum, minimum, intervals);
  ASSERT_EQ(maximum, 12000000000LL);
  ASSERT_EQ(minimum, 3000000000LL);
  const long h = p.GetDataHeight();
  ASSERT_GT(h, 100);
  // (v - 3e9) * 1000 / 9e9 is 0, 333, 666 and 1000 of the data height less 8.
  const long expected[] = {h, h - 333 * (h - 8) / 1000, h - 666 * (h - 8) / 1000, 8};
  for (long bar = 0; bar < 4; ++bar) {
    CPoint point;
    ASSERT_TRUE(p.GetFlagPoint(bar, point));
    EXPECT_EQ(point.y, expected[bar]) << "bar " << bar;
  }
  Reset();
  p.DrawIndicator(&dc);
  const std::set<COLORREF> bars = {Palette()->GetLayoutColor(46), Palette()->GetLayoutColor(47),
                                   Palette()->GetLayoutColor(48)};
  int drawn = 0;
  for (const auto& r : Recorded().rects) {
    if (!bars.count(r.color)) continue;
    ++drawn;
    EXPECT_GE(r.rect.top, 0) << "a bar above the pane";
    EXPECT_LE(r.rect.bottom, 300);
  }
  EXPECT_GE(drawn, 3) << "the lowest bar has no height";
}

// The horizontal query line: unset, at the query bar's volume; set, at the volume of its height;
// a line across the data area in layout colour 30 and the volume on a tag at the right scale.
TEST_F(FlowVolumeTest, HorizontalQueryLineAtTheBarsVolumeOrItsHeight) {
  CTAIndicator_Volume p;
  Show(p, IT_VOLUME, Volumes({1000, 3000, 2000, 4000, 2500}), 0, 5);
  int64_t maximum = 0, minimum = 0;
  int intervals = 0;
  p.GetScale(maximum, minimum, intervals);
  p.SetQueryLinePos(3);
  const CRect data = p.GetDataRect();
  const long tagLeft = p.GetIndicatorFrameRect().left + p.GetLeftOffsetWidth() + p.GetDataWidth() + 5;
  const long keep = p.GetKeepSpaceMargin(), span = p.GetDataHeight() - 2 * keep;
  const long height = 60;
  const int64_t atHeight =
      maximum - (maximum - minimum) * ((p.GetTopOFFSET() / 2 + height - keep - data.top) * 100 / span) / 100;
  const struct {
    long packed;
    int64_t volume;
  } cases[] = {{static_cast<long>(INT32_MIN), 4000}, {(height << 16) | 300, atHeight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    p.SetHQueryLinePos(c.packed);
    Reset();
    p.DrawQueryHLine(&dc);
    const long y = p.GetInRectY_OverThreshold(maximum, minimum, c.volume, 1);
    bool line = false;
    for (const auto& l : Recorded().lines)
      line = line || (l.color == Palette()->GetLayoutColor(30) && l.from.y == y && l.to.y == y &&
                      l.from.x == data.left && l.to.x == data.right);
    EXPECT_TRUE(line);
    CString text;
    VeskUtility::CommaFormatWithDotA(text, c.volume, 0, static_cast<int64_t>(1), 1);
    const auto* tag = Recorded().FindText(static_cast<const char*>(text));
    ASSERT_NE(tag, nullptr) << static_cast<const char*>(text);
    EXPECT_GE(tag->bounds.left, tagLeft);
    EXPECT_LE(std::abs((tag->bounds.top + tag->bounds.bottom) / 2 - y), 2);
  }
}

TEST_F(FlowVolumeTest, AmountModeLabelsAndName) {
  CTAIndicator_Volume p;
  // Amounts in hundredths: 500.00 ... 900.00 on the index.
  Show(p, IT_VOLUME, Volumes({50000, 60000, 70000, 80000, 90000}), 0, 5, "", index);
  ASSERT_EQ(p.GetIsVolumnShowAmountFlag(), 1);
  p.SetQueryLinePos(4);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_EQ(p.GetIndicatorName(), CString("成交金額(億)"));
  EXPECT_NE(Recorded().FindText("[ 金額 ]"), nullptr);
  // The scale runs 500.00 to 1,100.00 in steps of 200.00; every label is whole.
  for (const char* label : {"1,100", "900", "700", "500"}) EXPECT_NE(Recorded().FindText(label), nullptr) << label;
  EXPECT_NE(Recorded().FindText("900.00"), nullptr) << "the queried amount keeps its decimals";
  // Back on a stock the name returns.
  TestBarStore store(stock, Volumes({5, 6, 7, 8, 9}));
  p.SetHistoryData(&store, StdDay);
  p.ReCalcParameter();
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_EQ(p.GetIndicatorName(), CString("成交量(VOLUME)"));
}

TEST_F(FlowVolumeTest, AveragesAreTaLibsTruncatedSma) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  CTAIndicator_Volume p;
  Show(p, IT_VOLUME, bars, 0, 400, "[VOL]\na1=5\na2=10\na3=20\n");
  for (unsigned k = 0; k < 3; ++k) {
    const int n = p.GetPeriods()[k];
    const STaLibSeries ref = TaLib(Dir(), "SMA!volume:" + std::to_string(n));
    for (size_t j = 0; j < ref.outputs[0].size(); ++j) {
      const size_t b = static_cast<size_t>(ref.begin) + j;
      EXPECT_EQ(p.GetSeries().at(k)[b], static_cast<int64_t>(ref.outputs[0][j])) << n << "@" << b;
    }
  }
}

class FlowFuturesTest : public FlowVolumeTest {
 protected:
  static std::vector<_StTa> Fields(const std::vector<int32_t>& values, bool spread) {
    std::vector<_StTa> bars = Volumes(std::vector<int64_t>(values.size(), 10));
    for (size_t k = 0; k < values.size(); ++k) (spread ? bars[k].basis : bars[k].openInterest) = values[k];
    return bars;
  }
  uint32_t Future() { return session.Add(eMarketFUT, "TXF1", 0)->GetCommodityID(); }
};

TEST_F(FlowFuturesTest, OpenInterestOnFuturesOnly) {
  CTAIndicator_OpenInterest p;
  Show(p, IT_OPEN_INTEREST, Fields({1200, 1250, 0, 1300, 1310}, false), 0, 5, "", Future());
  EXPECT_EQ(p.GetSeries(), (TAValueSeries{1200, 1250, TAValue::kNoValue, 1300, 1310}));
  p.SetQueryLinePos(4);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("口數"), nullptr);
  EXPECT_NE(Recorded().FindText("1310"), nullptr);
  CTAIndicator_OpenInterest onStock;
  Show(onStock, IT_OPEN_INTEREST, Fields({1200, 1250, 1, 1300, 1310}, false), 0, 5);
  EXPECT_EQ(onStock.IsCalcResultEmpty(), 1);
  Reset();
  onStock.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("未平倉口數"), nullptr);
  EXPECT_EQ(Recorded().FindText("口數"), nullptr) << "the caption only";
}

// The open interest's sign against the slot before (none on slot 0), and a page whose end
// position lies before its last slot: no values, the caption only.
TEST_F(FlowFuturesTest, OpenInterestSignsAndAPageEndingBeforeItsLastSlot) {
  CTAIndicator_OpenInterest p;
  Show(p, IT_OPEN_INTEREST, Fields({1200, 1250, 1240, 1300, 1310}, false), 0, 5, "", Future());
  const struct {
    long query;
    int rising, falling;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}};
  for (const auto& c : cases) {
    p.SetQueryLinePos(c.query);
    Reset();
    p.DrawIndicator(&dc);
    EXPECT_EQ(Signs(true), c.rising) << c.query;
    EXPECT_EQ(Signs(false), c.falling) << c.query;
  }
  p.SetDataRange(0, 3);
  EXPECT_EQ(p.IsCalcResultEmpty(), 1) << "the end lies before slot 4";
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("未平倉口數"), nullptr);
  EXPECT_EQ(Recorded().FindText("口數"), nullptr);
}

TEST_F(FlowFuturesTest, SpreadBarsAndRanges) {
  const uint32_t future = Future();
  CTAIndicator_FuturesSpread p;
  // Pitch 16: a data width of 240 over 10 + 5 slots (no left column, axis 68).
  Show(p, IT_FUTURES_SPREAD, Fields({-125, 7, 300, -300, 500, 250, 100, 50, 20, 10}, true), 0, 10, "", future,
       CRect(0, 0, 308, 300));
  ASSERT_DOUBLE_EQ(p.GetTickIntervalPixels(), 16.0);
  EXPECT_EQ(p.GetSeries()[0], -12);
  EXPECT_EQ(p.GetSeries()[1], TAValue::kNoValue) << "7 / 10 is 0: no value";
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 50);
  EXPECT_EQ(minimum, -50);
  p.SetQueryLinePos(0);
  Reset();
  p.DrawIndicator(&dc);
  CString minus;
  VeskUtility::NumberFormatA(minus, static_cast<LONG>(-12), 2, 100, 1);
  const auto* value = Recorded().FindText(static_cast<const char*>(minus));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->color, Palette()->GetLayoutColor(187));
  int bars = 0;
  for (const auto& r : Recorded().rects) {
    if (r.color != Palette()->GetLayoutColor(186) && r.color != Palette()->GetLayoutColor(187)) continue;
    ++bars;
    EXPECT_EQ(r.rect.right - r.rect.left, 12) << "three quarters of the pitch";
  }
  EXPECT_EQ(bars, 9) << "no bar for the slot without value";

  const struct {
    std::vector<int32_t> fields;
    long maximum, minimum;
  } cases[] = {
      {{-3000, 5000, 1000, 2000, 4000}, 500, -500},
      {{2000, 2000, 2000, 2000, 2000}, 210, 190},
  };
  for (const auto& c : cases) {
    CTAIndicator_FuturesSpread s;
    Show(s, IT_FUTURES_SPREAD, Fields(c.fields, true), 0, 5, "", future);
    s.GetPriceRange(maximum, minimum);
    EXPECT_EQ(maximum, c.maximum);
    EXPECT_EQ(minimum, c.minimum);
  }
}

}  // namespace

namespace {

class FlowLeftRowsTest : public FlowVolumeTest {
 protected:
  // The pane in the full window with the left information column on.
  void ShowLeft(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars,
                const std::string& parameters, uint32_t commodity = 0) {
    SetUpPane(p, type, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
              WriteParameterFile("TaConfig/Left.ini", parameters));
    p.SetEnableAppearLeftKBarInfo(1);
    p.SetPerPageNum(static_cast<int>(bars.size()));
    TestBarStore store(commodity ? commodity : stock, bars);
    p.SetHistoryData(&store, StdDay);
    p.SetDataRange(0, static_cast<long>(bars.size()) - 1);
  }
};

TEST_F(FlowLeftRowsTest, VolumeRowsOfShownLinesOnly) {
  std::vector<int64_t> volumes(12, 100);
  volumes[11] = 700;
  CTAIndicator_Volume p;
  ShowLeft(p, IT_VOLUME, Volumes(volumes), "[VOL]\nShowAvg1=0\nShowAvg2=1\nShowAvg3=0\na1=3\na2=4\na3=6\n");
  ASSERT_TRUE(p.GetIsDrawLeftInfo());
  p.SetQueryLinePos(11);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("MV  4"), nullptr);
  EXPECT_NE(Recorded().FindText("250"), nullptr) << "(100 * 3 + 700) / 4";
  EXPECT_EQ(Recorded().FindText("MV  3"), nullptr);
  EXPECT_EQ(Recorded().FindText("[ 單位 ]"), nullptr) << "no caption items in the left column mode";
  // Outside the full window no average is shown.
  CTAIndicator_Volume small;
  SetUpPane(small, IT_VOLUME, CRect(0, 0, 900, 300), OrderType::ETA_MODE_SIMPLE_KLINE,
            WriteParameterFile("TaConfig/Left.ini", "[VOL]\nShowAvg1=1\nShowAvg2=1\nShowAvg3=1\n"));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(small.GetShowAvg(k), 0) << k;
}

// A market that writes volumes short ("1234萬" for 12.34萬) underlines their fraction digits: on
// the caption line in colour 324 of the palette, in the left column in the line's colour; a Taiwan
// stock's volumes have no underline.
TEST_F(FlowLeftRowsTest, ShortVolumesUnderlineTheirFraction) {
  const uint32_t hongKong = session.Add(eMarketHKS, "0005")->GetCommodityID();
  const std::vector<int64_t> volumes(6, 12345678);
  const auto underlines = [this](const char* value, COLORREF colour) {
    int n = 0;
    for (const auto& t : Recorded().texts) {
      if (t.text != value) continue;
      for (const auto& l : Recorded().lines)
        n += l.color == colour && l.from.y == l.to.y && std::min(l.from.x, l.to.x) > t.bounds.left &&
             std::max(l.from.x, l.to.x) <= t.bounds.right && std::abs(l.from.y - t.bounds.bottom) <= 4;
    }
    return n;
  };
  CString shortText;
  CRect fraction;
  ASSERT_TRUE(VeskUtility::GetShortVolumeFormateString(&dc, CRect(0, 0, 200, 20), volumes[0], shortText, fraction, 1));
  const COLORREF captionEdge = Palette()->GetColor(324), lineColour = Palette()->GetLayoutColor(43);
  for (const uint32_t commodity : {hongKong, stock}) {
    SCOPED_TRACE(commodity == stock ? "Taiwan stock" : "Hong Kong stock");
    CTAIndicator_Volume caption;
    Show(caption, IT_VOLUME, Volumes(volumes), 0, 6, "", commodity);
    caption.SetQueryLinePos(5);
    Reset();
    caption.DrawIndicator(&dc);
    ASSERT_NE(Recorded().FindText("[ 單位 ]"), nullptr);
    EXPECT_EQ(underlines(shortText, captionEdge), commodity == stock ? 0 : 1);
    EXPECT_EQ(Recorded().FindText(static_cast<const char*>(shortText)) != nullptr, commodity != stock);
    CTAIndicator_Volume left;
    ShowLeft(left, IT_VOLUME, Volumes(volumes), "[VOL]\nShowAvg1=1\n", commodity);
    left.SetQueryLinePos(5);
    Reset();
    left.DrawIndicator(&dc);
    ASSERT_NE(Recorded().FindText("MV  5"), nullptr);
    EXPECT_EQ(underlines(shortText, lineColour), commodity == stock ? 0 : 1);
  }
}

TEST_F(FlowLeftRowsTest, FlowAndFuturesRows) {
  std::vector<_StTa> bars = Volumes(std::vector<int64_t>(8, 100));
  for (size_t k = 0; k < bars.size(); ++k) {
    bars[k].change = 1;
    bars[k].openInterest = 1000 + static_cast<int32_t>(k);
  }
  CTAIndicator_OBV obv;
  ShowLeft(obv, IT_OBV, bars, "[OBV]\nOBV=1\na2=3\na3=0\n");
  obv.SetQueryLinePos(7);
  Reset();
  obv.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("OBV"), nullptr);
  EXPECT_NE(Recorded().FindText("700"), nullptr);
  EXPECT_NE(Recorded().FindText("MA  3"), nullptr);
  EXPECT_NE(Recorded().FindText("600"), nullptr) << "(500 + 600 + 700) / 3";
  EXPECT_EQ(Recorded().FindText("能量潮(OBV)"), nullptr) << "no caption line";
  CTAIndicator_OpenInterest oi;
  ShowLeft(oi, IT_OPEN_INTEREST, bars, "", session.Add(eMarketTFO, "TXO1", 0)->GetCommodityID());
  oi.SetQueryLinePos(3);
  Reset();
  oi.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("口數"), nullptr);
  EXPECT_NE(Recorded().FindText("1003"), nullptr);
}

// An index's averages beside their labels in the left column: "EMA 12" and 17,245.74 do not
// run together; the value is drawn narrower where the row cannot hold both.
TEST_F(FlowLeftRowsTest, AnIndexsValuesStandClearOfTheirLabels) {
  std::vector<_StTa> bars;
  _StTa bar = MakeDay(2024, 1, 1, 1724574);
  for (int k = 0; k < 60; ++k) {
    bar.close = bar.open = bar.high = bar.low = 1724574 + (k % 7) * 1000;
    bars.push_back(bar);
    HistoryRecord::StepRecordDate(bar, 1);
  }
  CTAIndicator_MACD p;
  ShowLeft(p, IT_MACD, bars, "");
  ASSERT_TRUE(p.GetIsDrawLeftInfo());
  p.SetQueryLinePos(59);
  // the TA window's text font at a large text level
  CFont large;
  large.CreateFont(-22, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
  CFont* old = dc.SelectObject(&large);
  Reset();
  const std::string lines = TestSupport::TextFitLinesWhile([&] { p.DrawIndicator(&dc); }, "text-fit",
                                                           TestSupport::FitLines::CutAndMeeting);
  dc.SelectObject(old);
  int labels = 0;
  for (const auto& t : Recorded().texts) labels += t.text.rfind("EMA", 0) == 0;
  EXPECT_EQ(labels, 2);
  std::istringstream split(lines);
  for (std::string line; std::getline(split, line);)
    EXPECT_FALSE(line.find("\tmeets\t") != std::string::npos && line.find("EMA") != std::string::npos) << line;
}

}  // namespace

