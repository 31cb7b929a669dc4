// The close line and price oscillator panes: shown averages with and without the section, the
// direction colours of the close, the averages against TA-Lib's SMA (rounded, and truncated from
// record D for the oscillator) and the oscillator's values.
#include <algorithm>
#include <climits>
#include <cmath>

#include "CTAIndicator_CloseLine.h"
#include "CTAIndicator_PMAO.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class PricePaneCloseTest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, long first, long last,
            const std::string& file = "", int leftInfo = 0) {
    ShowRecords(p, type, bars, "TaConfig/Close.ini", file, first, last, 2, CRect(0, 0, 1100, 300), leftInfo);
  }
  static size_t PricePaneCount(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
  }
};

TEST_F(PricePaneCloseTest, ShownAverages) {
  const std::vector<_StTa> bars = DailyBars(2024, 1, 2, 40, 1000);
  CTAIndicator_CloseLine plain;
  Show(plain, IT_CLOSELINE, bars, 0, 39);
  EXPECT_EQ(plain.GetShowFlags(), (std::vector<int>{1, 1, 0, 0, 0, 0})) << "no section: averages 1 and 2";
  EXPECT_EQ(plain.GetAverages().size(), 6u) << "all six are computed";
  plain.SetQueryLinePos(30);
  Reset();
  plain.DrawIndicator(&dc);
  EXPECT_EQ(PricePaneCount(Texts(), "[MA5]"), 2u);
  CTAIndicator_CloseLine edited;
  Show(edited, IT_CLOSELINE, bars, 0, 39, "[CloseLine]\nShowAvg3=1\na3=0\na4=20\n");
  EXPECT_EQ(edited.GetShowFlags(), (std::vector<int>{1, 1, 0, 1, 1, 1})) << "a3 below 1 hides that average";
  EXPECT_EQ(edited.GetPeriods()[2], 5);
  EXPECT_EQ(edited.GetPeriods()[3], 20);
  edited.SetQueryLinePos(30);
  Reset();
  edited.DrawIndicator(&dc);
  EXPECT_EQ(PricePaneCount(Texts(), "[MA5]"), 4u);
  EXPECT_EQ(PricePaneCount(Texts(), "[MA20]"), 1u);
  // The close of every record; the averages per slot, rounded.
  EXPECT_EQ(edited.GetLines().at("收價線").size(), 40u);
  EXPECT_EQ(edited.GetAverages().at(3)[18], TAValue::kNoValue);
  EXPECT_EQ(edited.GetAverages().at(3)[19], 1010) << "(1000 + ... + 1019) / 20 = 1009.5 rounds up";
}

// A page moved back to the first records after a later one: the slots before each average's
// first whole window have no value again, the rest the page's own means.
TEST_F(PricePaneCloseTest, AveragesOfAPageMovedBackToTheStart) {
  const std::vector<_StTa> bars = DailyBars(2024, 1, 2, 60, 1000);
  CTAIndicator_CloseLine p;
  Show(p, IT_CLOSELINE, bars, 30, 59, "[CloseLine]\na1=5\na2=20\n");
  ASSERT_EQ(p.GetAverages().at(1).size(), 30u);
  ASSERT_EQ(p.GetAverages().at(1)[0], 1021) << "(1011 + ... + 1030) / 20 = 1020.5 rounds up";
  p.SetDataRange(0, 29);
  for (const auto& [j, n] : {std::pair{0, 5}, std::pair{1, 20}}) {
    const TAValueSeries& average = p.GetAverages().at(j);
    ASSERT_EQ(average.size(), 30u) << n;
    for (int k = 0; k < 30; ++k) {
      const int32_t want = k < n - 1 ? TAValue::kNoValue
                                     : static_cast<int32_t>(std::floor(1000 + k - (n - 1) / 2.0 + 0.5));
      EXPECT_EQ(average[static_cast<size_t>(k)], want) << "MA" << n << " slot " << k;
    }
  }
  // The price oscillator's averages start at record D; a page past the last record has none
  // there.
  CTAIndicator_PMAO pmao;
  Show(pmao, IT_PMAO, bars, 30, 59, "[PMAO]\nDay1=3\nDay2=12\n");
  ASSERT_NE(pmao.GetSeries().at("MA2")[0], TAValue::kNoValue);
  pmao.SetDataRange(0, 29);
  for (const auto& [name, d] : {std::pair{"MA1", 3}, std::pair{"MA2", 12}}) {
    const TAValueSeries& average = pmao.GetSeries().at(name);
    ASSERT_EQ(average.size(), 30u) << name;
    for (int k = 0; k < 30; ++k) {
      const int32_t mean = static_cast<int32_t>(1000 + k - (d - 1) / 2.0);
      EXPECT_EQ(average[static_cast<size_t>(k)], k < d ? TAValue::kNoValue : mean) << name << " slot " << k;
    }
  }
  pmao.SetDataRange(45, 74);
  for (const char* name : {"MA1", "MA2", "PMAO"}) {
    const TAValueSeries& line = pmao.GetSeries().at(name);
    ASSERT_EQ(line.size(), 30u) << name;
    EXPECT_NE(line[14], TAValue::kNoValue) << name << ": the last record";
    for (int k = 15; k < 30; ++k) EXPECT_EQ(line[static_cast<size_t>(k)], TAValue::kNoValue) << name << " slot " << k;
  }
}

TEST_F(PricePaneCloseTest, CloseDirectionColours) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  CTAIndicator_CloseLine p;
  Show(p, IT_CLOSELINE, {MakeDay(2024, 1, 2, 1000), MakeDay(2024, 1, 3, 1100), MakeDay(2024, 1, 4, 1100)}, 0, 2, "", 1);
  p.SetQueryLinePos(2);
  Reset();
  p.DrawIndicator(&dc);
  const auto rec = Recorded();
  const COLORREF rising = palette->GetLayoutColor(193), falling = palette->GetLayoutColor(192);
  ASSERT_NE(rising, falling);
  int up = 0, down = 0;
  for (const auto& l : rec.lines) {
    if (l.color == rising) ++up;
    if (l.color == falling) ++down;
  }
  EXPECT_GT(up, 0);
  EXPECT_GT(down, 0) << "equal closes take the falling colour";
  const Platform::RecordedText* value = rec.FindText("11.00");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->color, palette->GetLayoutColor(33)) << "unchanged close in the left row";
  const Platform::RecordedText* dash = rec.FindText("-");
  ASSERT_NE(dash, nullptr);
  EXPECT_EQ(dash->color, palette->GetLayoutColor(33));
}

// The averages take no part in the range: one that starts above the page's closes is drawn from
// the right back to its first point inside the range. In the element modes only the first two
// are drawn, while the caption line lists every shown one.
TEST_F(PricePaneCloseTest, AveragesFromTheRightAndTheFirstTwoInElementModes) {
  std::vector<int32_t> closes(10, 2000);
  for (int k = 0; k < 20; ++k) closes.push_back(1000 + k);
  const std::string file = "[CloseLine]\nShowAvg3=1\na1=5\na2=6\na3=7\n";
  auto segmentsOf = [this](COLORREF colour, long& leftmost) {
    int n = 0;
    leftmost = LONG_MAX;
    for (const auto& l : Recorded().lines)
      if (l.color == colour) {
        ++n;
        leftmost = std::min<long>(leftmost, std::min(l.from.x, l.to.x));
      }
    return n;
  };
  const COLORREF first = Palette()->GetLayoutColor(194), third = Palette()->GetLayoutColor(196);
  ASSERT_NE(first, third);
  ASSERT_NE(first, Palette()->GetLayoutColor(193)) << "the rising close";
  CTAIndicator_CloseLine p;
  Show(p, IT_CLOSELINE, ClosingBars(closes), 10, 29, file);
  ASSERT_GT(p.GetAverages().at(0)[3], 1019) << "slots 0-3 average closes of 2000";
  ASSERT_LE(p.GetAverages().at(0)[4], 1019);
  p.SetQueryLinePos(19);
  Reset();
  p.DrawIndicator(&dc);
  long leftmost = 0;
  EXPECT_EQ(segmentsOf(first, leftmost), 15) << "slots 19 back to 4";
  EXPECT_EQ(leftmost, p.GetSlotCenterX(4));
  EXPECT_GT(segmentsOf(third, leftmost), 0);
  CTAIndicator_CloseLine element;
  ShowRecords(element, IT_CLOSELINE, ClosingBars(closes), "TaConfig/Close.ini", file, 10, 29, 2,
              CRect(0, 0, 1100, 300), 0, OrderType::ETA_MODE_PERIODS);
  element.SetQueryLinePos(19);
  Reset();
  element.DrawIndicator(&dc);
  EXPECT_GT(segmentsOf(first, leftmost), 0);
  EXPECT_EQ(segmentsOf(third, leftmost), 0) << "the third average is not drawn in mode 2";
  EXPECT_NE(Recorded().FindText("[MA7]"), nullptr) << "but listed";
}

TEST_F(PricePaneCloseTest, OscillatorValues) {
  CTAIndicator_PMAO p;
  Show(p, IT_PMAO,
       {MakeDay(2024, 1, 2, 500), MakeDay(2024, 1, 3, 90), MakeDay(2024, 1, 4, 110), MakeDay(2024, 1, 5, 0)}, 0, 3,
       "[PMAO]\nDay1=1\nDay2=2\n");
  const auto& lines = p.GetSeries();
  EXPECT_EQ(lines.at("MA2")[1], TAValue::kNoValue) << "the first D records have no average";
  EXPECT_EQ(lines.at("MA2")[2], 100);
  EXPECT_EQ(lines.at("PMAO")[1], TAValue::kNoValue);
  EXPECT_EQ(lines.at("PMAO")[2], 909) << "110 over 100";
  EXPECT_EQ(lines.at("PMAO")[3], TAValue::kNoValue) << "a short average of 0";
  p.SetQueryLinePos(2);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("9.09"), nullptr);
  CTAIndicator_PMAO edited;
  Show(edited, IT_PMAO, DailyBars(2024, 1, 2, 20), 0, 19, "[PMAO]\nDay1=0\nDay2=-3\n");
  EXPECT_EQ(edited.GetPeriods().at("MA1"), 10) << "a period below 1 takes the default";
  EXPECT_EQ(edited.GetPeriods().at("MA2"), 100);
}

TEST_F(PricePaneCloseTest, AveragesAgainstTaLib) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  CTAIndicator_CloseLine close;
  Show(close, IT_CLOSELINE, bars, 0, 399, "[CloseLine]\na1=5\na2=10\na3=20\na4=60\na5=120\na6=240\n");
  for (int j = 0; j < 6; ++j) {
    const int n = close.GetPeriods()[static_cast<size_t>(j)];
    const STaLibSeries ref = TaLib(Dir(), "SMA:" + std::to_string(n));
    ASSERT_EQ(ref.begin, n - 1);
    const TAValueSeries& average = close.GetAverages().at(j);
    EXPECT_EQ(average[static_cast<size_t>(n - 2)], TAValue::kNoValue);
    for (size_t k = 0; k < ref.outputs[0].size(); ++k) {
      const double v = ref.outputs[0][k];
      EXPECT_EQ(average[n - 1 + k], static_cast<int32_t>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5))) << n;
    }
  }
  CTAIndicator_PMAO pmao;
  Show(pmao, IT_PMAO, bars, 0, 399);
  for (const char* name : {"MA1", "MA2"}) {
    const int d = pmao.GetPeriods().at(name);
    const STaLibSeries ref = TaLib(Dir(), "SMA:" + std::to_string(d));
    const TAValueSeries& average = pmao.GetSeries().at(name);
    // TA-Lib's first average is at record D - 1; this one starts at record D.
    EXPECT_EQ(average[static_cast<size_t>(d - 1)], TAValue::kNoValue) << name;
    for (size_t k = 1; k < ref.outputs[0].size(); ++k)
      EXPECT_EQ(average[d - 1 + k], static_cast<int32_t>(std::trunc(ref.outputs[0][k]))) << name << " " << d - 1 + k;
  }
}

}  // namespace
