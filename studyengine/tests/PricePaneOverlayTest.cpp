// The candlestick pane's overlays: the bands against TA-Lib's BBANDS and their rows, the price
// partition's bins and counting, and the average deduction marks.
#include <algorithm>
#include <limits>
#include <cmath>

#include "CTAIndicator_BBand.h"
#include "CTAIndicator_KLine.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "TextFitCapture.h"

namespace {

class PricePaneOverlayTest : public EngineTest {
 protected:
  void Show(CTAIndicator_KLine& p, const std::vector<_StTa>& bars, long first, long last, const std::string& file = "",
            int leftInfo = 0) {
    ShowRecords(p, IT_KLINE, bars, "TaConfig/KOverlay.ini", file, first, last, 2, CRect(0, 0, 900, 400), leftInfo);
  }
};

TEST_F(PricePaneOverlayTest, BandsAgainstTaLib) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  CTAIndicator_KLine p;
  p.SetKMode(CTAIndicatorBaseClass::KM_BOTH);
  Show(p, bars, 0, 399);
  const STaLibSeries ref = TaLib(Dir(), "BBANDS:25,2,2,0");
  ASSERT_EQ(ref.begin, 24);
  const auto& bands = p.GetBandValues();
  EXPECT_EQ(bands.at(0)[23], TAValue::kNoValue);
  for (size_t j = 0; j < ref.outputs[1].size(); ++j) {
    const size_t r = 24 + j;
    const double m = ref.outputs[1][j];
    EXPECT_EQ(bands.at(0)[r], static_cast<int32_t>(m < 0 ? std::ceil(m - 0.5) : std::floor(m + 0.5))) << r;
    EXPECT_LE(std::fabs(bands.at(1)[r] - ref.outputs[0][j]), 1.0) << r;
    EXPECT_LE(std::fabs(bands.at(2)[r] - ref.outputs[2][j]), 1.0) << r;
  }
  // With the bands shown the range covers them.
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  for (int b = 1; b <= 2; ++b)
    for (int32_t v : bands.at(b))
      if (v != TAValue::kNoValue) { EXPECT_TRUE(v <= maximum && v >= minimum) << v; }
}

TEST_F(PricePaneOverlayTest, BandRowsAndParameters) {
  CTAIndicator_KLine p;
  p.SetKMode(CTAIndicatorBaseClass::KM_BBAND);
  Show(p, DailyBars(2024, 1, 2, 60), 0, 59, "[K]\nK_MB=0\nBBand_UpPercent=25\n", 1);
  EXPECT_EQ(p.GetBandPeriod(), 25) << "a period below 1 takes the default";
  EXPECT_FLOAT_EQ(p.GetBandUpMultiplier(), 2.5f);
  p.SetQueryLinePos(40);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("上率 2.5 "), nullptr);
  EXPECT_NE(Recorded().FindText("下率 2.0 "), nullptr);
}

TEST_F(PricePaneOverlayTest, PricePartition) {
  std::vector<_StTa> bars = {MakeBar(2024, 1, 2, 0, 0, 1100, 1150, 1000, 1100, 7),
                             MakeBar(2024, 1, 3, 0, 0, 1135, 1140, 1130, 1135, 100),
                             MakeBar(2024, 1, 4, 0, 0, 1005, 1010, 1000, 1005, 50)};
  CTAIndicator_KLine p;
  p.SetIsPressureSupportPriceMode(1);
  Show(p, bars, 0, 2);
  const auto& bins = p.GetPartitionBins();
  ASSERT_EQ(bins.size(), 15u);
  int key = 995;
  for (const auto& [k, volume] : bins) {
    EXPECT_EQ(k, key);
    key += 10;
  }
  EXPECT_EQ(bins.at(1075), 7) << "mid 1075 opens its own bin";
  EXPECT_EQ(bins.at(1005), 50);
  EXPECT_EQ(bins.at(1135), 0) << "a mid at the highest key is not counted";
  int total = 0;
  for (const auto& [k, volume] : bins) total += volume;
  EXPECT_EQ(total, 57);
  Reset();
  p.DrawIndicator(&dc);
  bool largest = false;
  for (const auto& r : Recorded().rects) largest |= r.color == RGB(96, 0, 191);
  EXPECT_TRUE(largest) << "the bin with the most volume";
  CTAIndicator_KLine none;
  Show(none, bars, 0, 2, "[K]\nPricePartition=0\n");
  none.SetIsPressureSupportPriceMode(1);
  none.CalcRangerLimit();
  EXPECT_TRUE(none.GetPartitionBins().empty());
}

TEST_F(PricePaneOverlayTest, DeductionMark) {
  const std::string file = "[K]\na1=20\nShowAvg2=0\nShowAvg3=0\nShowAvg4=0\nShowAvg5=0\nShowAvg6=0\n";
  CTAIndicator_KLine p;
  Show(p, DailyBars(2024, 1, 2, 100), 50, 99, file);
  Reset();
  p.DrawIndicator(&dc);
  const Platform::RecordedText* mark = nullptr;
  for (const auto& t : Recorded().texts)
    if (t.text == "20" && t.face == "Comic Sans MS") mark = &t;
  ASSERT_NE(mark, nullptr) << "record 80 is on the page";
  EXPECT_NEAR((mark->bounds.left + mark->bounds.right) / 2.0, p.GetSlotCenterX(30), 3.0);
  CTAIndicator_KLine early;
  Show(early, DailyBars(2024, 1, 2, 100), 0, 49, file);
  Reset();
  early.DrawIndicator(&dc);
  for (const auto& t : Recorded().texts) EXPECT_FALSE(t.text == "20" && t.face == "Comic Sans MS");
}

// A mark's period is written inside its triangle, its figures a row clear of the base: they stood
// on it (the base's 37 pixels ran through the foot of the "5" in the technical window's layouts).
TEST_F(PricePaneOverlayTest, TheDeductionMarksPeriodStandsClearOfItsTriangle) {
  for (const char* period : {"5", "20"}) {
    SCOPED_TRACE(period);
    const std::string file = std::string("[K]\na1=") + period +
                             "\nShowAvg2=0\nShowAvg3=0\nShowAvg4=0\nShowAvg5=0\nShowAvg6=0\n";
    CTAIndicator_KLine p;
    Show(p, DailyBars(2024, 1, 2, 100), 50, 99, file);
    Reset();
    // The log on, so that the recording knows where the figures' ink lies.
    TestSupport::TextFitLinesWhile([&] { p.DrawIndicator(&dc); });
    const Platform::Recording drawn = Recorded();
    const Platform::RecordedText* mark = nullptr;
    for (const auto& t : drawn.texts)
      if (t.text == period && t.face == "Comic Sans MS") mark = &t;
    ASSERT_NE(mark, nullptr) << "the mark is on the page";
    ASSERT_GT(mark->ink.bottom, mark->ink.top) << "its ink known";
    // The triangle: its base the one level line in the mark's colour under the figures, its apex
    // where its two sides meet.
    const Platform::RecordedLine* base = nullptr;
    LONG apex = std::numeric_limits<LONG>::max();
    for (const auto& l : drawn.lines) {
      if (l.color != mark->color || std::max(l.from.x, l.to.x) < mark->ink.left ||
          std::min(l.from.x, l.to.x) >= mark->ink.right)
        continue;
      if (l.from.y == l.to.y && l.from.y >= mark->ink.top) base = &l;
      apex = std::min({apex, l.from.y, l.to.y});
    }
    ASSERT_NE(base, nullptr) << "the triangle drawn";
    ASSERT_LT(apex, base->from.y) << "the triangle's sides rise above its base";
    EXPECT_EQ(std::abs(base->to.x - base->from.x), 36);
    EXPECT_LE(mark->ink.bottom, base->from.y - 1)
        << "the figures' foot at row " << mark->ink.bottom - 1 << ", the base at " << base->from.y;
    EXPECT_GT(mark->ink.top, apex) << "under the apex";
  }
}

// The page's low on the bar an average drops next: its label, dropped below the low, came down into
// the deduction mark's row and was written over the mark's period. It moves along its row clear of
// the mark's figures and triangle, and stays drawn.
TEST_F(PricePaneOverlayTest, ThePageLowsLabelStandsClearOfADeductionMark) {
  const std::string file = "[K]\na1=20\nShowAvg2=0\nShowAvg3=0\nShowAvg4=0\nShowAvg5=0\nShowAvg6=0\n";
  // The records before the page lie lower, so that the average's start takes the range below the
  // page's low and leaves room for its label to drop into the marks' row (the left information
  // column on: no caption row under the data area to stop it).
  std::vector<_StTa> bars = DailyBars(2024, 1, 2, 100);
  for (int r = 0; r < 50; ++r) {
    bars[r].open -= 100;
    bars[r].high -= 100;
    bars[r].low -= 100;
    bars[r].close -= 100;
  }
  for (int32_t low = 950; low <= 1000; low += 5) {
    SCOPED_TRACE(low);
    bars[80].low = low;  // record 80, the one the 20-bar average drops next
    CTAIndicator_KLine p;
    Show(p, bars, 50, 99, file, 1);
    Reset();
    const std::string lines = TestSupport::TextFitLinesWhile([&] { p.DrawIndicator(&dc); }, "text-fit",
                                                             TestSupport::FitLines::CutAndMeeting);
    const Platform::Recording drawn = Recorded();
    const Platform::RecordedText* mark = nullptr;
    for (const auto& t : drawn.texts)
      if (t.text == "20" && t.face == "Comic Sans MS") mark = &t;
    ASSERT_NE(mark, nullptr) << "the mark is on the page";
    CString text;
    text.Format("%d.%.2d", low / 100, low % 100);
    const Platform::RecordedText* label = nullptr;
    for (const auto& t : drawn.texts) {
      if (t.text == static_cast<const char*>(text) && t.face == "Comic Sans MS" && t.height == 18) label = &t;
    }
    ASSERT_NE(label, nullptr) << "the page's low stays labelled";
    ASSERT_GT(label->ink.bottom, label->ink.top) << "its ink known";
    const auto apart = [&](const RECT& a, const RECT& b) {
      return a.right + 1 <= b.left || b.right + 1 <= a.left || a.bottom + 1 <= b.top || b.bottom + 1 <= a.top;
    };
    EXPECT_TRUE(apart(label->ink, mark->ink)) << "the label's ink " << label->ink.left << "," << label->ink.top
                                              << " - " << label->ink.right << "," << label->ink.bottom;
    for (const auto& l : drawn.lines) {
      if (l.color != mark->color) continue;
      const RECT stroke{std::min(l.from.x, l.to.x), std::min(l.from.y, l.to.y), std::max(l.from.x, l.to.x) + 1,
                        std::max(l.from.y, l.to.y) + 1};
      EXPECT_TRUE(apart(label->ink, stroke)) << "the triangle's side " << l.from.x << "," << l.from.y << " - "
                                             << l.to.x << "," << l.to.y;
    }
    EXPECT_EQ(lines.find(static_cast<const char*>(text)), std::string::npos) << lines;
  }
}

TEST_F(PricePaneOverlayTest, ExDividendMarks) {
  session.Handler().marketProfiles[{5, 0}] = CDataLibSession::PackedDate(2024, 6, 28);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF arrow = palette->GetColor(306), top = palette->GetColor(326);
  ASSERT_NE(arrow, top);
  TestDividendStore dividends({20240605, 20240610});
  auto marks = [&](CTAIndicatorBaseClass& p, long slot, COLORREF colour) {
    int found = 0;
    const long x = p.GetSlotCenterX(slot);
    for (const auto& l : Recorded().lines)
      if (l.color == colour && l.from.x == x && l.to.x == x) ++found;
    return found;
  };
  // The candlestick pane: an arrow under the bar and a mark at the range top.
  CTAIndicator_KLine k;
  k.SetRecoveryDividend(1);
  Show(k, DailyBars(2024, 6, 1, 20), 4, 13);
  k.SetDividendData(&dividends);
  ASSERT_EQ(k.GetExDividendBars().size(), 2u);
  Reset();
  k.DrawIndicator(&dc);
  EXPECT_EQ(marks(k, 0, arrow), 1) << "06-05 is record 4, slot 0";
  EXPECT_EQ(marks(k, 0, top), 1);
  EXPECT_EQ(marks(k, 5, arrow), 1);
  // The band pane: the arrow only.
  CTAIndicator_BBand b;
  b.SetRecoveryDividend(1);
  b.SetEnableAppearLeftKBarInfo(0);
  SetUpPane(b, IT_BBAND, CRect(0, 0, 900, 400));
  b.SetUserWishPerPageNum(5);
  b.ResetParameter();
  Deliver(b, DailyBars(2024, 6, 1, 20), StdDay, 2);
  b.SetDataRange(4, 8);
  b.SetDividendData(&dividends);
  b.ReCalcParameter();
  Reset();
  b.DrawIndicator(&dc);
  EXPECT_EQ(marks(b, 0, arrow), 1);
  EXPECT_EQ(marks(b, 0, top), 0);
  EXPECT_EQ(marks(b, 5, arrow), 0) << "record 9 lies at S + P, off the page";
}

}  // namespace
