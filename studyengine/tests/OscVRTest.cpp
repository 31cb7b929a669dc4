// The volume-ratio and Williams panes: ratio cases, VR in every lane set against the rule, %R at
// the extremes, flat windows, labels without the sign, keys, and TA-Lib's WILLR.
#include <string>
#include <vector>

#include "CTAIndicator_VR.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "LaneSets.h"

namespace {

class OscVRTest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, const std::string& file) {
    ShowRecords(p, type, bars, "TaConfig/VR.ini", file, 0, static_cast<long>(bars.size()) - 1, 0);
  }
  // Bars of the given change and volume.
  static std::vector<_StTa> Moves(const std::vector<std::pair<int32_t, int64_t>>& moves) {
    return BarsByDay(MakeDay(2024, 1, 1, 100), moves, [](_StTa& bar, const std::pair<int32_t, int64_t>& move) {
      bar.close += move.first;
      bar.open = bar.high = bar.low = bar.close;
      bar.change = move.first;
      bar.volume = move.second;
    });
  }
};

TEST_F(OscVRTest, VolumeRatioCases) {
  CTAIndicator_VR p;
  Show(p,
       IT_VR,
       Moves({{1, 100}, {1, 200}, {-1, 300}, {1, 50}, {-1, 50}, {0, 40}, {0, 20}}),
       "[VR]\na1=2\na2=0\na3=0\n");
  EXPECT_EQ(p.GetPeriods(), (std::vector<int>{2}));
  EXPECT_EQ(p.GetColours(), (std::vector<COLORREF>{Palette()->GetLayoutColor(116)}));
  const TAValueSeries& s = p.GetSeries().at(0);
  EXPECT_EQ(s[0], TAValue::kNoValue);
  EXPECT_EQ(s[1], 0) << "only rising bars";
  EXPECT_EQ(s[4], 10000) << "UV = DV, FV 0";
  EXPECT_EQ(s[5], (0 + 20) * 10000 / (50 + 20)) << "half the unchanged volume on each side";
  EXPECT_EQ(s[6], 10000) << "only unchanged bars";
  p.SetQueryLinePos(1);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("0.00"), nullptr) << "a VR of 0 reads 0.00";
  EXPECT_NE(Recorded().FindText("VR  2"), nullptr);
}

// VR in every lane set, the plain one too (which pairs its windows), against the rule itself
// over bars that rise, fall and stay, lack a close (whose windows have no value), trade nothing,
// and trade volumes whose sums leave the doubles' exact range.
TEST_F(OscVRTest, VolumeRatiosInEveryLaneSetFollowTheRule) {
  for (const bool large : {false, true}) {
    std::vector<_StTa> bars = DailyBars(2024, 1, 1, 431);
    uint32_t seed = 8;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int32_t>(seed >> 8);
    };
    for (size_t k = 0; k < bars.size(); ++k) {
      _StTa& b = bars[k];
      b.change = next() % 3 - 1;
      b.close = k % 89 == 40 ? 0 : 1000 + next() % 50;
      b.volume = k % 31 == 7 ? 0 : large ? (int64_t{1} << 45) + next() % 1000 : 100 + next() % 5000;
    }
    auto rule = [&](long b, long n) {
      const long w = b - n + 1;
      if (w < 0) return TAValue::kNoValue;
      int64_t up = 0, down = 0, flat = 0;
      for (long k = w; k <= b; ++k) {
        const _StTa& bar = bars[static_cast<size_t>(k)];
        if (bar.close == 0) return TAValue::kNoValue;
        (bar.change > 0 ? up : bar.change < 0 ? down : flat) += bar.volume;
      }
      const int64_t h = flat / 2, dv = down + h;
      return dv != 0 ? static_cast<int32_t>(TAValue::TruncatedQuotient((up + h) * 10000, dv)) : 0;
    };
    std::vector<TALaneSet> sets = WideLaneSets();
    sets.insert(sets.begin(), kTAPlainLanes);
    for (const TALaneSet set : sets) {
      SCOPED_TRACE(std::string(large ? "large" : "small") + " volumes, lanes " + std::to_string(set));
      const LaneSetLimit limit(set);
      CTAIndicator_VR p;
      Show(p, IT_VR, bars, "[VR]\na1=26\na2=1\na3=52\n");
      ASSERT_EQ(p.GetSeries().size(), 3u);
      for (size_t line = 0; line < 3; ++line) {
        const TAValueSeries& s = p.GetSeries().at(static_cast<unsigned>(line));
        ASSERT_EQ(s.size(), bars.size());
        for (long b = 0; b < static_cast<long>(bars.size()); ++b)
          ASSERT_EQ(s[static_cast<size_t>(b)], rule(b, p.GetPeriods()[line])) << "line " << line << ", bar " << b;
      }
    }
  }
}

TEST_F(OscVRTest, WilliamsAtTheExtremes) {
  std::vector<_StTa> bars = {MakeBar(2024, 1, 2, 0, 0, 100, 120, 80, 100), MakeBar(2024, 1, 3, 0, 0, 100, 110, 90, 120),
                             MakeBar(2024, 1, 4, 0, 0, 100, 110, 80, 80), MakeBar(2024, 1, 5, 0, 0, 95, 95, 95, 95),
                             MakeBar(2024, 1, 6, 0, 0, 95, 95, 95, 95)};
  CTAIndicator_WMSR p;
  Show(p, IT_WMSR, bars, "[WMS]\na1=2\na2=0\na3=0\n");
  EXPECT_EQ(p.GetColours(), (std::vector<COLORREF>{Palette()->GetLayoutColor(126)}));
  EXPECT_EQ(p.GetSeries().at(0), (TAValueSeries{TAValue::kNoValue, 0, -10000, -5000, TAValue::kNoValue}))
      << "close at the highest high, at the lowest low, midway, a flat window";
  p.SetQueryLinePos(2);
  Reset();
  p.DrawIndicator(&dc);
  const auto rec = Recorded();
  EXPECT_NE(rec.FindText("100.00"), nullptr) << "shown without the sign";
  EXPECT_TRUE(rec.TextsContaining("-100").empty()) << "no negative text, axis labels included";
  // The sign compares the shown values: 100.00, then 50.00 falls (though -5000 is above -10000).
  p.SetQueryLinePos(3);
  Reset();
  p.DrawIndicator(&dc);
  const auto signs = [this](int colour) {
    int n = 0;
    for (const auto& r : Recorded().rects)
      n += r.color == Palette()->GetColor(colour) && r.rect.right - r.rect.left == 4;
    return n;
  };
  EXPECT_NE(Recorded().FindText("50.00"), nullptr);
  EXPECT_EQ(signs(8), 1) << "falling";
  EXPECT_EQ(signs(4), 0);
}

TEST_F(OscVRTest, WilliamsEqualsTaLib) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  CTAIndicator_WMSR p;
  Show(p, IT_WMSR, bars, "");
  const STaLibSeries ref = TaLib(Dir(), "WILLR:5");
  ASSERT_EQ(ref.begin, 4);
  const TAValueSeries& ours = p.GetSeries().at(0);
  for (size_t j = 0; j < ref.outputs[0].size(); ++j) EXPECT_NEAR(ours[4 + j], ref.outputs[0][j] * 100, 1) << 4 + j;
}

}  // namespace
