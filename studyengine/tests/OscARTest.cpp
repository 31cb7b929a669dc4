// The AR family: default lines, ratio values and texts, BR against the previous close, the
// averages of AR, large sums, and edited periods.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CTAIndicator_AR.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "LaneSets.h"

namespace {

class OscARTest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, const std::string& file) {
    ShowRecords(p, type, bars, "TaConfig/AR.ini", file, 0, static_cast<long>(bars.size()) - 1, 2);
  }
  // Bars opening at `open` with the given distances up to the high and down to the low.
  static std::vector<_StTa> Swings(int count, int32_t open, int32_t up, int32_t down) {
    std::vector<_StTa> bars = DailyBars(2024, 1, 1, count);
    for (_StTa& b : bars) {
      b.open = open;
      b.high = open + up;
      b.low = open - down;
      b.close = open;
    }
    return bars;
  }
};

TEST_F(OscARTest, DefaultLinesAndRatios) {
  CTAIndicator_AR p;
  Show(p, IT_AR, Swings(10, 1000, 30, 20), "");
  EXPECT_EQ(p.GetColours(), (std::vector<COLORREF>{Palette()->GetLayoutColor(55), Palette()->GetLayoutColor(56),
                                                   Palette()->GetLayoutColor(57)}));
  const TAValueSeries& s = p.GetSeries().at(0);
  for (int b = 0; b < 4; ++b) EXPECT_EQ(s[b], TAValue::kNoValue) << b;
  EXPECT_EQ(s[4], 15000) << "up 150, down 100";
  p.SetQueryLinePos(4);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_EQ(Recorded().TextsContaining("150.00").size(), 3u);
  // Highs at the opens: AR 0, shown "-".
  CTAIndicator_AR flat;
  Show(flat, IT_AR, Swings(10, 1000, 0, 20), "[AR]\na1=5\na2=0\na3=0\n");
  EXPECT_EQ(flat.GetSeries().at(0)[4], 0);
  // Sums too large for a 32-bit product: up 300,000 against down 100,000.
  CTAIndicator_AR large;
  Show(large, IT_AR, Swings(10, 1000000, 60000, 20000), "[AR]\na1=5\na2=0\na3=0\n");
  EXPECT_EQ(large.GetSeries().at(0)[4], 30000);
}

TEST_F(OscARTest, BrStartsOneBarLaterAndTakesTheAbsoluteValue) {
  std::vector<_StTa> bars = Swings(14, 1000, 30, 20);
  CTAIndicator_ARBR p;
  Show(p, IT_ARBR, bars, "");
  const auto& s = p.GetSeries();
  EXPECT_EQ(s.at("AR")[8], TAValue::kNoValue);
  EXPECT_NE(s.at("AR")[9], TAValue::kNoValue);
  EXPECT_EQ(s.at("BR")[9], TAValue::kNoValue);
  EXPECT_EQ(s.at("BR")[10], 15000) << "up 30, down 20 against each previous close";
  // A gap up above the previous close: down negative, BR positive.
  std::vector<_StTa> gap = Swings(4, 1000, 30, 20);
  for (int k = 1; k < 4; ++k) {
    gap[k].open = gap[k].close = 1000 + 100 * k;
    gap[k].high = gap[k].open + 10;
    gap[k].low = gap[k].open - 10;
  }
  CTAIndicator_ARBR up;
  Show(up, IT_ARBR, gap, "[ARBR]\na1=1\na2=1\n");
  EXPECT_EQ(up.GetSeries().at("BR")[1], 110 * 10000 / 90) << "|110 / -90|";
  // Periods 0 and below: lines without values.
  CTAIndicator_ARBR none;
  Show(none, IT_ARBR, bars, "[ARBR]\na1=0\na2=-3\n");
  EXPECT_EQ(none.GetPeriods().at("BR"), 0);
  EXPECT_TRUE(none.GetSeries().empty()) << "no value on the page";
}

TEST_F(OscARTest, AveragesOfAr) {
  std::vector<_StTa> bars = Swings(40, 1000, 30, 20);
  for (int k = 0; k < 40; ++k) bars[k].high += k;
  CTAIndicator_ARMAR p;
  Show(p, IT_ARMAR, bars, "[ARMAR]\na1=5\na2=0\na3=0\n");
  EXPECT_EQ(p.GetARPeriod(), 26);
  ASSERT_EQ(p.GetAverages().size(), 1u);
  const TAValueSeries& avg = p.GetAverages().at(0);
  ASSERT_EQ(avg.size(), 40u) << "one value per slot";
  EXPECT_EQ(avg[28], TAValue::kNoValue);
  const TAValueSeries& ar = p.GetAR();
  EXPECT_EQ(ar[24], TAValue::kNoValue);
  int64_t sum = 0;
  for (int b = 25; b <= 29; ++b) sum += ar[b];
  EXPECT_EQ(avg[29], sum / 5) << "the first average of five AR values";
  CTAIndicator_ARMAR edited;
  Show(edited, IT_ARMAR, bars, "[ARMAR]\nar=0\na1=-1\na2=3\n");
  EXPECT_EQ(edited.GetARPeriod(), 26);
  EXPECT_EQ(edited.GetAveragePeriods(), (std::deque<int>{3, 5}));
}

// In the wide left column an AR line keeps the cell of its place, and an average of AR the cell
// after its place: a line without a value on the query bar leaves its cell free.
TEST_F(OscARTest, LeftColumnLinesKeepTheirRows) {
  const std::vector<_StTa> bars = Swings(30, 1000, 30, 20);
  auto box = [&](CTAIndicatorBaseClass& p, long q, const char* label) {
    p.SetQueryLinePos(q);
    Reset();
    p.DrawIndicator(&dc);
    const auto* text = Recorded().FindText(label);
    return text ? CRect(text->bounds) : CRect(-1, -1, -1, -1);
  };
  CTAIndicator_AR ar;
  ar.SetIndicatorDOHLShowType(LKS_WIDE);
  ShowRecords(ar, IT_AR, bars, "TaConfig/ARl.ini", "[AR]\na1=10\na2=5\na3=0\n", 0, 29, 2, CRect(0, 0, 900, 400), 1);
  const CRect both = box(ar, 20, "AR  5");
  ASSERT_GE(both.left, 0);
  EXPECT_EQ(box(ar, 6, "AR  5"), both) << "the 10-bar line has no value on bar 6";
  CTAIndicator_ARMAR armar;
  armar.SetIndicatorDOHLShowType(LKS_WIDE);
  ShowRecords(armar, IT_ARMAR, bars, "TaConfig/ARMARl.ini", "[ARMAR]\nar=5\na1=10\na2=3\na3=0\n", 0, 29, 2,
              CRect(0, 0, 900, 400), 1);
  ASSERT_EQ(armar.GetAveragePeriods(), (std::deque<int>{10, 3}));
  const CRect averages = box(armar, 25, "MAR  3");
  ASSERT_GE(averages.left, 0);
  ASSERT_EQ(armar.GetAverages().at(0)[9], TAValue::kNoValue);
  EXPECT_EQ(box(armar, 9, "MAR  3"), averages) << "the 10-bar average has no value on bar 9";
  auto top = [&](CTAIndicatorBaseClass& p, long q, const char* label) { return box(p, q, label).top; };
  // AR/BR's two rows are not cut to a low column.
  for (int height = 20; height < 200; ++height) {
    CTAIndicator_ARBR arbr;
    ShowRecords(arbr, IT_ARBR, bars, "TaConfig/ARBRl.ini", "", 0, 29, 2, CRect(0, 0, 900, height), 1);
    if (arbr.GetCanShowTextNum(2) != 1) continue;
    EXPECT_GE(top(arbr, 20, "BR 10"), 0) << height;
    return;
  }
  FAIL() << "no pane height fits one row";
}

// The averages of AR are cut to the rows that fit in either layout; the AR row is not counted.
TEST_F(OscARTest, AveragesOfArAreCutToTheRowsThatFit) {
  const std::vector<_StTa> bars = Swings(40, 1000, 30, 20);
  for (ELeftKBarDOHLShowType layout : {LKS_WIDE, LKS_NARROW}) {
    bool seen = false;
    for (int height = 20; height < 200 && !seen; ++height) {
      CTAIndicator_ARMAR p;
      p.SetIndicatorDOHLShowType(layout);
      ShowRecords(p, IT_ARMAR, bars, "TaConfig/ARMARc.ini", "[ARMAR]\nar=5\na1=3\na2=4\na3=6\n", 0, 39, 2,
                  CRect(0, 0, 900, height), 1);
      if (p.GetCanShowTextNum(3) != 2) continue;
      seen = true;
      p.SetQueryLinePos(30);
      Reset();
      p.DrawIndicator(&dc);
      const auto rec = Recorded();
      EXPECT_NE(rec.FindText("AR  5"), nullptr) << layout;
      EXPECT_NE(rec.FindText("MAR  3"), nullptr) << layout;
      EXPECT_NE(rec.FindText("MAR  4"), nullptr) << layout;
      EXPECT_EQ(rec.FindText("MAR  6"), nullptr) << layout << ": the third average does not fit";
    }
    EXPECT_TRUE(seen) << layout;
  }
}

// AR and BR in every lane set, the plain one too (which pairs its windows), against the rule
// itself over bars that rise and fall, gap past the close before, lack a close (whose windows
// have no value) and repeat the open (a window whose down sum is 0).
TEST_F(OscARTest, ArbrWindowsInEveryLaneSetFollowTheRule) {
  std::vector<_StTa> bars = DailyBars(2024, 1, 1, 97);
  uint32_t seed = 5;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>(seed >> 8);
  };
  int32_t price = 5000;
  for (size_t k = 0; k < bars.size(); ++k) {
    _StTa& b = bars[k];
    price += next() % 301 - 150;
    b.open = price;
    b.high = price + next() % 40;
    b.low = k >= 60 && k < 68 ? price : price - next() % 40;
    b.close = k % 23 == 11 ? 0 : b.low + next() % (b.high - b.low + 1);
  }
  auto rule = [&](long b, long p, bool br) {
    const long start = b - p + 1;
    if (p < 1 || start < (br ? 1 : 0)) return TAValue::kNoValue;
    for (long k = start - (br ? 1 : 0); k <= b; ++k)
      if (bars[static_cast<size_t>(k)].close == 0) return TAValue::kNoValue;
    uint32_t up = 0, down = 0;
    for (long k = start; k <= b; ++k) {
      const _StTa& bar = bars[static_cast<size_t>(k)];
      const uint32_t base = static_cast<uint32_t>(br ? bars[static_cast<size_t>(k) - 1].close : bar.open);
      up += static_cast<uint32_t>(bar.high) - base;
      down += base - static_cast<uint32_t>(bar.low);
    }
    if (static_cast<int32_t>(up) == TAValue::kNoValue || down == 0) return TAValue::kNoValue;
    const int64_t v = static_cast<int64_t>(static_cast<int32_t>(up)) * 10000 / static_cast<int32_t>(down);
    return static_cast<int32_t>(br ? std::llabs(v) : v);
  };
  std::vector<TALaneSet> sets = WideLaneSets();
  sets.insert(sets.begin(), kTAPlainLanes);
  for (const TALaneSet set : sets) {
    for (const auto& [ar, br] : {std::pair{5, 7}, std::pair{1, 2}, std::pair{12, 12}}) {
      SCOPED_TRACE("lanes " + std::to_string(set) + ", periods " + std::to_string(ar) + " and " + std::to_string(br));
      const LaneSetLimit limit(set);
      CTAIndicator_ARBR p;
      Show(p, IT_ARBR, bars, "[ARBR]\na1=" + std::to_string(ar) + "\na2=" + std::to_string(br) + "\n");
      ASSERT_EQ(p.GetSeries().size(), 2u);
      const TAValueSeries& a = p.GetSeries().at("AR");
      const TAValueSeries& b = p.GetSeries().at("BR");
      ASSERT_EQ(a.size(), bars.size());
      ASSERT_EQ(b.size(), bars.size());
      for (long k = 0; k < static_cast<long>(bars.size()); ++k) {
        ASSERT_EQ(a[static_cast<size_t>(k)], rule(k, ar, false)) << "AR at bar " << k;
        ASSERT_EQ(b[static_cast<size_t>(k)], rule(k, br, true)) << "BR at bar " << k;
      }
    }
  }
}

}  // namespace
