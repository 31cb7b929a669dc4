// The candlestick pane: its parameters, averages, axis steps, candles, caption and query line.
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "CTAIndicator_KLine.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "TextFitCapture.h"

namespace {

class KLineTest : public EngineTest {
 protected:
  // The colours of the lines drawn since the last Reset.
  std::set<COLORREF> LineColours() const {
    std::set<COLORREF> out;
    for (const auto& l : Recorded().lines) out.insert(l.color);
    return out;
  }
  CTAIndicator_KLine pane;
};

TEST_F(KLineTest, AnAveragePeriodBelowOneIsFiveAndHiddenButStillCaptioned) {
  const std::string file =
      WriteParameterFile("TaConfig/KDay.ini", "[K]\na1=3\na2=10\na3=0\na4=20\na5=60\na6=120\nShowAvg6=0\n");
  pane.SetEnableAppearLeftKBarInfo(0);
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 300), OrderType::ETA_MODE_MAIN, file);
  EXPECT_EQ(pane.GetAveragePeriods(), (std::vector<int>{3, 10, 5, 20, 60, 120}));
  EXPECT_EQ(pane.GetAverageSwitches(), (std::vector<int>{1, 1, 0, 1, 1, 0}));
  Deliver(pane, DailyBars(2023, 1, 1, 300), StdDay);
  Reset();
  pane.PaintIndicator(&dc);
  const auto rec = Recorded();
  EXPECT_NE(rec.FindText("[MA5]"), nullptr) << "captioned although hidden";
  EXPECT_NE(rec.FindText("[MA3]"), nullptr);
  const auto colours = LineColours();
  EXPECT_TRUE(colours.count(Palette()->GetLayoutColor(35))) << "average 1 drawn";
  EXPECT_FALSE(colours.count(Palette()->GetLayoutColor(37))) << "average 3 not drawn";
  EXPECT_FALSE(colours.count(Palette()->GetLayoutColor(40))) << "average 6 switched off";
}

// Each caption text takes its width and 10 pixels, and 1 more after a label, 5 after a value:
// an average's value stands 11 pixels after its label, not 1 ("[MA60]54.29" read as one).
TEST_F(KLineTest, ACaptionsValueStandsClearOfItsLabel) {
  pane.SetEnableAppearLeftKBarInfo(0);
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 1200, 300));
  Deliver(pane, DailyBars(2023, 1, 1, 300), StdDay);
  Reset();
  pane.PaintIndicator(&dc);
  const auto rec = Recorded();
  int labels = 0;
  for (size_t i = 0; i + 1 < rec.texts.size(); ++i) {
    if (rec.texts[i].text.rfind("[MA", 0) != 0) continue;
    ++labels;
    const auto& label = rec.texts[i];
    const auto& value = rec.texts[i + 1];
    EXPECT_EQ(value.bounds.left - label.bounds.right, 11) << label.text << " " << value.text;
    if (i + 2 < rec.texts.size() && rec.texts[i + 2].text.rfind("[MA", 0) == 0) {
      EXPECT_GE(rec.texts[i + 2].bounds.left - value.bounds.right, 15 + 10) << value.text;
    }
  }
  EXPECT_GE(labels, 2);
}

TEST_F(KLineTest, AveragesAreRoundedHalfAwayFromZeroOverThePageOnly) {
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 300));
  // Closes 1, 2, 3, ...: the 2-bar average of k and k + 1 is k + 0.5, shown as k + 1.
  std::vector<_StTa> bars = DailyBars(2023, 1, 1, 8, 1);
  pane.SetUserWishPerPageNum(5);
  pane.ResetParameter();
  Deliver(pane, bars, StdDay);
  pane.SetDataRange(3, 7);  // the first slot lies 3 bars after the first record
  const auto& values = pane.GetAverageValues();
  ASSERT_EQ(values.size(), 6u);
  const TAValueSeries& five = values.at(0);
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(five[0], TAValue::kNoValue) << "record 3 has only 4 bars";
  EXPECT_EQ(five[1], 3) << "(1+2+3+4+5)/5";
  EXPECT_EQ(five[4], 6);
  // A period of 2 through the parameter file.
  CTAIndicator_KLine two;
  SetUpPane(two, IT_KLINE, CRect(0, 0, 800, 300), OrderType::ETA_MODE_MAIN,
            WriteParameterFile("TaConfig/KTwo.ini", "[K]\na1=2\n"));
  two.SetUserWishPerPageNum(5);
  two.ResetParameter();
  Deliver(two, bars, StdDay);
  for (long i = 0; i < 5; ++i) {
    const long r = two.GetPosStart() + i;
    const double mean = (bars[r].close + bars[r - 1].close) / 2.0;
    EXPECT_EQ(two.GetAverageValues().at(0)[i], static_cast<int32_t>(std::floor(mean + 0.5))) << r;
  }
}

TEST_F(KLineTest, AxisStepRule) {
  const struct {
    int paneHeight;  // keep space off: data height = pane height - 7
    int step, divisions;
    long maximum, minimum;
  } cases[] = {{77, 10, 2, 1020, 1000}, {37, 20, 1, 1020, 1000}};
  for (const auto& c : cases) {
    CTAIndicator_KLine p;
    SetUpPane(p, IT_KLINE, CRect(0, 0, 800, c.paneHeight));
    p.SetIsDrawKeepSpace(0);
    Deliver(p, {MakeBar(2024, 1, 2, 0, 0, 1005, 1020, 1000, 1010), MakeBar(2024, 1, 3, 0, 0, 1010, 1015, 1002, 1012)},
            StdDay);
    EXPECT_EQ(p.GetAxisStep(), c.step) << c.paneHeight;
    EXPECT_EQ(p.GetValueDivisions(), c.divisions) << c.paneHeight;
    long maximum = 0, minimum = 0;
    p.GetPriceRange(maximum, minimum);
    EXPECT_EQ(maximum, c.maximum);
    EXPECT_EQ(minimum, c.minimum);
    EXPECT_EQ(p.GetAxisValid(), 1);
  }
  // Many lines are halved: 1000 to 1240 over 600 pixels.
  CTAIndicator_KLine tall;
  SetUpPane(tall, IT_KLINE, CRect(0, 0, 800, 607));
  tall.SetIsDrawKeepSpace(0);
  Deliver(tall, {MakeBar(2024, 1, 2, 0, 0, 1100, 1240, 1000, 1100)}, StdDay);
  // 24 rows of 25 pixels: raw 10, step 10, 24 lines; halved to 12 (step 20) and again to 6 (step 40).
  EXPECT_EQ(tall.GetAxisStep(), 40);
  EXPECT_EQ(tall.GetValueDivisions(), 6);
}

TEST_F(KLineTest, RangeWithoutRecordsIsEmpty) {
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 300));
  Deliver(pane, {MakeBar(2024, 1, 2, 0, 0, 0, 0, 0, 0)}, StdDay);
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 100);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(pane.IsCalcResultEmpty(), 1);
}

TEST_F(KLineTest, CandlesByDirection) {
  pane.SetKBarBursh(0);
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 300));
  pane.SetUserWishPerPageNum(5);
  pane.ResetParameter();
  Deliver(pane,
          {MakeBar(2024, 1, 2, 0, 0, 100, 120, 90, 110),   // rising, hollow
           MakeBar(2024, 1, 3, 0, 0, 110, 115, 95, 100),   // falling
           MakeBar(2024, 1, 4, 0, 0, 105, 108, 101, 105),  // flat: a horizontal line
           MakeBar(2024, 1, 5, 0, 0, 105, 108, 101, 0),    // no close: nothing
           MakeBar(2024, 1, 6, 0, 0, 100, 120, 90, 110)},
          StdDay);
  Reset();
  pane.DrawIndicator(&dc);
  const auto rec = Recorded();
  const COLORREF rise = Palette()->GetLayoutColor(34), fall = Palette()->GetLayoutColor(32),
                 flat = Palette()->GetLayoutColor(33);
  int wicks = 0;
  for (const auto& l : rec.lines)
    if (l.from.x == l.to.x && (l.color == rise || l.color == fall || l.color == flat)) ++wicks;
  EXPECT_EQ(wicks, 4 + 3 * 2) << "one wick per candle, and two upright edges per body; the flat bar has none";
  bool flatLine = false, fallFill = false, hollow = true;
  for (const auto& l : rec.lines) flatLine |= l.color == flat && l.from.y == l.to.y;
  for (const auto& r : rec.rects) {
    fallFill |= r.color == fall;
    hollow &= r.color != rise;
  }
  EXPECT_TRUE(flatLine);
  EXPECT_TRUE(fallFill);
  EXPECT_TRUE(hollow) << "rising bodies are filled with the back colour while the K-bar switch is off";
}

// A page whose lowest low is the range's minimum: the low's label stays above the caption row,
// which starts at that minimum under the data area, and writes over none of its captions.
TEST_F(KLineTest, ThePageLowsLabelStaysClearOfTheCaptionRow) {
  for (OrderType::ETAMode mode : {OrderType::ETA_MODE_PERIODS, OrderType::ETA_MODE_MAIN}) {
    CTAIndicator_KLine k;
    k.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(k, IT_KLINE, CRect(0, 0, 500, 250), mode);
    k.SetUserWishPerPageNum(40);
    k.ResetParameter();
    std::vector<_StTa> bars;
    for (int i = 0; i < 40; ++i) {
      const int32_t close = 5000 + (i == 25 ? -1400 : 40 * (i % 7));
      bars.push_back(MakeBar(2024, 1 + i / 28, 1 + i % 28, 0, 0, close, close + 100, close - 100, close));
    }
    Deliver(k, bars, StdWeek, 2);
    long maximum = 0, minimum = 0;
    k.GetPriceRange(maximum, minimum);
    ASSERT_EQ(minimum, 3500) << "the page's low is the range's bottom " << mode;
    Reset();
    k.DrawIndicator(&dc);
    const auto rec = Recorded();
    const Platform::RecordedText* low = nullptr;
    for (const auto& t : rec.texts)
      if (t.text == "35.00" && t.color == Palette()->GetLayoutColor(32)) low = &t;
    ASSERT_NE(low, nullptr) << mode;
    const long row = k.GetInRectY(minimum, k.GetIsDrawKeepSpace(), k.GetHalfLog());
    EXPECT_LE(low->bounds.bottom, row) << mode;
    for (const auto& t : rec.texts) {
      if (&t == low || t.bounds.top < row - 1) continue;
      CRect overlap;
      EXPECT_FALSE(overlap.IntersectRect(&low->bounds, &t.bounds)) << "over \"" << t.text << "\" " << mode;
    }
  }
}

// Turning points a label window apart, the page's first a low whose label the data area's left
// edge moves right: over narrow bar pitches no label is drawn into another's figures, and the
// page's high and low stay labelled.
TEST_F(KLineTest, TurningPointLabelsStandApart) {
  for (const int period : {4, 5, 8}) {
    std::vector<_StTa> bars;
    for (int i = 0; i < 200; ++i) {
      const int phase = i % period;
      const int32_t close = 5000 + 30 * std::min(phase, period - phase) + (i == 150 ? 200 : 0) - (i == 120 ? 90 : 0);
      bars.push_back(MakeBar(2023 + i / 336, 1 + i / 28 % 12, 1 + i % 28, 0, 0, close, close + 20, close - 20, close));
    }
    for (long width = 640; width <= 1000; width += 24) {
      SCOPED_TRACE(testing::Message() << "every " << period << " bars, " << width << " pixels");
      CTAIndicator_KLine k;
      k.SetEnableAppearLeftKBarInfo(0);
      SetUpPane(k, IT_KLINE, CRect(0, 0, width, 300));
      k.SetUserWishPerPageNum(100);
      k.ResetParameter();
      Deliver(k, bars, StdDay, 2);
      Reset();
      const std::string lines = TestSupport::TextFitLinesWhile([&] { k.DrawIndicator(&dc); }, "text-fit",
                                                               TestSupport::FitLines::CutAndMeeting);
      const auto rec = Recorded();
      int32_t high = 0, low = 1 << 30;
      for (long slot = 0; slot < k.GetPerPageNum(); ++slot)
        if (const _StTa* bar = k.GetPriceRecord(k.GetPosStart() + slot)) {
          high = std::max(high, bar->high);
          low = std::min(low, bar->low);
        }
      for (const int32_t extreme : {high, low}) {
        CString text;
        text.Format("%d.%.2d", extreme / 100, extreme % 100);
        EXPECT_NE(rec.FindText(static_cast<const char*>(text)), nullptr) << "the page's high and low: " << text;
      }
      std::istringstream in(lines);
      for (std::string line; std::getline(in, line);) {
        const auto field = [&](int n) {
          size_t at = 0;
          for (int k = 0; k < n; ++k) at = line.find('\t', at) + 1;
          return line.substr(at, line.find('\t', at) - at);
        };
        // the labels are bars' prices, two figures and two decimals
        const std::string below = field(1);
        EXPECT_FALSE(below.size() == 5 && below[2] == '.') << line;
      }
    }
  }
}

TEST_F(KLineTest, QueryPriceKindCyclesAndTagsThePrice) {
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 300));
  Deliver(pane, {MakeBar(2024, 1, 2, 0, 0, 1234, 1300, 1200, 1250)}, StdDay, 2);
  EXPECT_EQ(pane.GetQueryPriceKind(), 2) << "the close";
  for (int k = 0; k < 3; ++k) pane.SetQueryHLinePos();
  EXPECT_EQ(pane.GetQueryPriceKind(), 1) << "close, high, low, open";
  Reset();
  pane.DrawQueryHLine(&dc);
  EXPECT_NE(Recorded().FindText("12.34"), nullptr);
  pane.SetQueryHLinePos();
  Reset();
  pane.DrawQueryHLine(&dc);
  EXPECT_NE(Recorded().FindText("12.5"), nullptr) << "trailing zeros trimmed";
}

TEST_F(KLineTest, BandModeDrawsNoAverages) {
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 300));
  pane.SetKMode(CTAIndicatorBaseClass::KM_BBAND);
  Deliver(pane, DailyBars(2023, 1, 1, 300), StdDay);
  pane.SetDataRange(0, 99);  // a page without the averages' deduction marks, drawn in their colours
  Reset();
  pane.DrawIndicator(&dc);
  const auto colours = LineColours();
  // The bands themselves are drawn here; averages whose colour is a band's are told by it.
  const std::set<COLORREF> bands = {0xFF8000, 0x00FFFF, 0xFF00FF};
  EXPECT_TRUE(colours.count(0x00FFFF)) << "the upper band";
  for (uint32_t c = 35; c <= 40; ++c)
    if (!bands.count(Palette()->GetLayoutColor(c))) { EXPECT_FALSE(colours.count(Palette()->GetLayoutColor(c))) << c; }
  for (const auto& t : Recorded().texts) EXPECT_EQ(t.text.rfind("MA", 0), std::string::npos) << t.text;
}

// The band lines are 1 pixel wide in the bands-only mode and 2 with the averages beside them.
TEST_F(KLineTest, BandLinesAreWiderBesideTheAverages) {
  for (CTAIndicatorBaseClass::EKMode mode : {CTAIndicatorBaseClass::KM_BBAND, CTAIndicatorBaseClass::KM_BOTH}) {
    CTAIndicator_KLine k;
    SetUpPane(k, IT_KLINE, CRect(0, 0, 800, 300));
    k.SetKMode(mode);
    Deliver(k, DailyBars(2023, 1, 1, 300), StdDay);
    k.SetDataRange(0, 99);
    Reset();
    k.DrawIndicator(&dc);
    // The upper band's yellow (an average may be yellow too, 1 pixel wide).
    std::set<int> widths;
    for (const auto& l : Recorded().lines)
      if (l.color == 0x00FFFF) widths.insert(l.width);
    const std::set<int> expected = mode == CTAIndicatorBaseClass::KM_BBAND ? std::set<int>{1} : std::set<int>{1, 2};
    EXPECT_EQ(widths, expected) << mode;
  }
}

TEST_F(KLineTest, LeftColumnRowsForShownAverages) {
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 400), OrderType::ETA_MODE_MAIN,
            WriteParameterFile("TaConfig/KLeft.ini", "[K]\na1=3\na2=0\n"));
  Deliver(pane, DailyBars(2023, 1, 1, 300), StdDay);
  Reset();
  pane.DrawIndicator(&dc);
  const auto rec = Recorded();
  EXPECT_NE(rec.FindText("MA  3"), nullptr);
  EXPECT_EQ(rec.TextsContaining("MA  5").size(), 4u) << "averages 3 to 6; average 2 is hidden";
  EXPECT_EQ(rec.FindText("[MA3]"), nullptr) << "no caption line while the left column shows";
}

// With the close line asked for, the candles give way to one segment per pair of neighbouring
// closes, rising ones in "Close+" and the others in "Close-"; the caption and the left column
// carry the close, the column in the direction's colour.
TEST_F(KLineTest, CloseLineInsteadOfCandles) {
  for (int left : {0, 1}) {
    CTAIndicator_KLine k;
    k.SetKCloseShow(1);
    k.SetEnableAppearLeftKBarInfo(left);
    SetUpPane(k, IT_KLINE, CRect(0, 0, 800, 400));
    k.SetUserWishPerPageNum(4);
    k.ResetParameter();
    Deliver(k, ClosingBars({1000, 1100, 1050, 1050}), StdDay);
    Reset();
    k.DrawIndicator(&dc);
    const auto rec = Recorded();
    const COLORREF up = Palette()->GetLayoutColor(193), down = Palette()->GetLayoutColor(192);
    std::vector<COLORREF> segments;
    for (const auto& l : rec.lines)
      if (l.color == up || l.color == down) segments.push_back(l.color);
    EXPECT_EQ(segments, (std::vector<COLORREF>{up, down, down})) << "rising, falling, unchanged";
    for (const auto& l : rec.lines)
      EXPECT_FALSE(l.from.x == l.to.x && l.color == Palette()->GetLayoutColor(33)) << "no candle wick";
    const Platform::RecordedText* close = rec.FindText("收價線");
    ASSERT_NE(close, nullptr) << left;
    EXPECT_EQ(close->color, Palette()->GetColor(308)) << left;
    if (left) {
      const Platform::RecordedText* value = rec.FindText("1,050");
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->color, Palette()->GetLayoutColor(33)) << "unchanged from the record before";
      const Platform::RecordedText* dash = rec.FindText("-");
      ASSERT_NE(dash, nullptr) << "the unchanged mark in the sign's place";
      EXPECT_EQ(dash->color, Palette()->GetLayoutColor(33));
      EXPECT_GT(dash->bounds.right, value->bounds.right);
    }
  }
}

}  // namespace

namespace {

TEST_F(KLineTest, AveragesEqualTaLibSmaRoundedHalfAwayFromZero) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 1200, 400), OrderType::ETA_MODE_MAIN,
            WriteParameterFile("TaConfig/KRef.ini", "[K]\na1=5\na2=10\na3=20\na4=60\na5=120\na6=3\n"));
  pane.SetUserWishPerPageNum(400);
  pane.ResetParameter();
  Deliver(pane, bars, StdDay);
  ASSERT_EQ(pane.GetPosStart(), 0);
  const auto& values = pane.GetAverageValues();
  for (int j = 0; j < CTAIndicator_KLine::kAverageCount; ++j) {
    const int period = pane.GetAveragePeriods()[static_cast<size_t>(j)];
    const STaLibSeries sma = TaLib(Dir(), "SMA:" + std::to_string(period));
    ASSERT_EQ(sma.begin, period - 1);
    ASSERT_EQ(sma.outputs.size(), 1u);
    const TAValueSeries& ours = values.at(j);
    ASSERT_EQ(ours.size(), 400u);
    for (int r = 0; r < period - 1; ++r) EXPECT_EQ(ours[static_cast<size_t>(r)], TAValue::kNoValue) << period << "@" << r;
    for (size_t k = 0; k < sma.outputs[0].size(); ++k) {
      const size_t r = static_cast<size_t>(sma.begin) + k;
      EXPECT_EQ(ours[r], static_cast<int32_t>(std::floor(sma.outputs[0][k] + 0.5))) << period << "@" << r;
    }
  }
}

}  // namespace

namespace {

// The narrow left column's change row: the change with its percent right of its label "差 ",
// however wide the figures grow (an index moving by tens of points), never drawn over it.
TEST_F(KLineTest, TheLeftColumnsChangeStandsRightOfItsLabel) {
  for (const std::vector<int32_t>& closes : {std::vector<int32_t>{1000, 1100}, std::vector<int32_t>{1793223, 1788148},
                                             std::vector<int32_t>{99999999, 1}}) {
    SCOPED_TRACE(closes.back());
    CTAIndicator_KLine k;
    k.SetEnableAppearLeftKBarInfo(1);
    SetUpPane(k, IT_KLINE, CRect(0, 0, 800, 400));
    k.SetUserWishPerPageNum(2);
    k.ResetParameter();
    Deliver(k, ClosingBars(closes), StdDay);
    k.SetQueryLinePos(1);  // the data box of the last record, against the one before
    Reset();
    k.DrawQueryOHDC(&dc);
    const auto rec = Recorded();
    const Platform::RecordedText* label = rec.FindText("差 ");
    ASSERT_NE(label, nullptr);
    int figures = 0;
    for (const Platform::RecordedText& text : rec.texts) {
      if (&text == label || text.bounds.top >= label->bounds.bottom || label->bounds.top >= text.bounds.bottom) continue;
      ++figures;
      EXPECT_GE(text.bounds.left, label->bounds.right) << text.text;
    }
    EXPECT_EQ(figures, 1) << "the change row holds its figure";
  }
}

}  // namespace
