// The dual-line divergence pane: the lines' start, idle bars, captions and edited periods.
#include "CTAIndicator_DualLineDivergence.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "LaneSets.h"

namespace {

class OscDualLineTest : public EngineTest {
 protected:
  void Show(CTAIndicator_DualLineDivergence& p, const std::vector<_StTa>& bars, const std::string& file) {
    ShowRecords(p, IT_DUALLINE_DIVERGENCE, bars, "TaConfig/DBLINE.ini", file, 0, static_cast<long>(bars.size()) - 1, 2);
  }
};

TEST_F(OscDualLineTest, LinesStartAndIdleBars) {
  std::vector<_StTa> bars = DailyBars(2024, 1, 1, 30, 1000);
  CTAIndicator_DualLineDivergence p;
  Show(p, bars, "");
  const TAValueSeries& zero = p.GetSeries().at(0);
  const TAValueSeries& one = p.GetSeries().at(1);
  EXPECT_EQ(zero[4], TAValue::kNoValue);
  EXPECT_EQ(zero[5], 1004 - 1002) << "closes 1003-1005 against 1000-1005";
  EXPECT_EQ(one[10], TAValue::kNoValue);
  EXPECT_EQ(one[11], 1008 - 1005) << "closes 1006-1011 against 1000-1011, truncated";
  // A zero close among the six bars ending at a slot empties both lines there.
  bars[20].close = 0;
  CTAIndicator_DualLineDivergence idle;
  Show(idle, bars, "");
  for (int k = 20; k <= 25; ++k) {
    EXPECT_EQ(idle.GetSeries().at(0)[k], TAValue::kNoValue) << k;
    EXPECT_EQ(idle.GetSeries().at(1)[k], TAValue::kNoValue) << k;
  }
  EXPECT_NE(idle.GetSeries().at(0)[26], TAValue::kNoValue);
}

// Each line is the difference of its two truncated close averages, none where a window misses a
// close, over a page of many records in each lane set, with and without idle bars and with a
// period both lines take.
TEST_F(OscDualLineTest, LinesEqualTheAveragesRuleOverALongPage) {
  std::vector<_StTa> walk = DailyBars(2020, 1, 1, 260, 1000);
  for (size_t i = 0; i < walk.size(); ++i) walk[i].close = 5000 + static_cast<int32_t>(i * 37 % 211) * (i % 3 ? -7 : 9);
  const struct {
    const char* file;
    int periods[4];
    int idle;  // the bar without a close (-1 none)
  } cases[] = {
      {"", {3, 6, 6, 12}, -1},
      {"[DBLINE]\na11=5\na12=20\na21=10\na22=60\n", {5, 20, 10, 60}, -1},
      {"[DBLINE]\na11=5\na12=20\na21=10\na22=60\n", {5, 20, 10, 60}, 140},
      {"[DBLINE]\na11=1\na12=300\na21=7\na22=7\n", {1, 300, 7, 7}, 3},
  };
  const auto mean = [](const std::vector<_StTa>& bars, long end, int n) {
    if (end + 1 < n) return INT64_MIN;
    int64_t sum = 0;
    for (long k = end + 1 - n; k <= end; ++k) {
      if (bars[static_cast<size_t>(k)].close == 0) return INT64_MIN;
      sum += bars[static_cast<size_t>(k)].close;
    }
    return sum / n;
  };
  std::vector<TALaneSet> sets = WideLaneSets();
  sets.insert(sets.begin(), kTAPlainLanes);
  for (TALaneSet set : sets)
    for (const auto& c : cases) {
      SCOPED_TRACE("lanes " + std::to_string(set) + ", periods " + std::to_string(c.periods[0]) + " " +
                   std::to_string(c.periods[1]) + ", idle " + std::to_string(c.idle));
      LaneSetLimit limit(set);
      std::vector<_StTa> bars = walk;
      if (c.idle >= 0) bars[static_cast<size_t>(c.idle)].close = 0;
      CTAIndicator_DualLineDivergence p;
      Show(p, bars, c.file);
      for (unsigned line = 0; line < 2; ++line) {
        const TAValueSeries& got = p.GetSeries().at(line);
        ASSERT_EQ(got.size(), bars.size());
        for (long k = 0; k < static_cast<long>(bars.size()); ++k) {
          const int64_t f = mean(bars, k, c.periods[2 * line]), s = mean(bars, k, c.periods[2 * line + 1]);
          const int32_t want = f == INT64_MIN || s == INT64_MIN ? TAValue::kNoValue : static_cast<int32_t>(f - s);
          ASSERT_EQ(got[static_cast<size_t>(k)], want) << "line " << line << ", slot " << k;
        }
      }
    }
}

TEST_F(OscDualLineTest, CaptionTexts) {
  // Equal averages of a flat close: 0, shown "-"; a missing line shows "0".
  std::vector<_StTa> bars = DailyBars(2024, 1, 1, 8, 1000);
  for (_StTa& b : bars) b.close = 500;
  CTAIndicator_DualLineDivergence p;
  Show(p, bars, "");
  p.SetQueryLinePos(7);
  Reset();
  p.DrawIndicator(&dc);
  const auto rec = Recorded();
  EXPECT_NE(rec.FindText("3-6"), nullptr);
  EXPECT_NE(rec.FindText("6-12"), nullptr);
  EXPECT_NE(rec.FindText("-"), nullptr) << "line 0 is 0";
  EXPECT_NE(rec.FindText("0"), nullptr) << "line 1 has no value yet";
  CTAIndicator_DualLineDivergence edited;
  Show(edited, bars, "[DBLINE]\na11=0\na12=-2\na21=5\n");
  EXPECT_EQ(edited.GetPeriods(), (std::vector<int>{3, 6, 5, 12}));
}

// A narrow left column with room for one row shows line 0 only; with room for both, both.
TEST_F(OscDualLineTest, NarrowLeftColumnShowsTheLinesThatFit) {
  bool one = false, two = false;
  for (int height = 20; height < 200 && !(one && two); ++height) {
    CTAIndicator_DualLineDivergence p;
    ShowRecords(p, IT_DUALLINE_DIVERGENCE, DailyBars(2024, 1, 1, 30, 1000), "TaConfig/DBLINE.ini", "", 0, 29, 2,
                CRect(0, 0, 900, height), 1);
    const int fit = p.GetCanShowTextNum(2);
    if (fit < 1 || (fit == 1 && one) || (fit == 2 && two)) continue;
    p.SetQueryLinePos(29);
    Reset();
    p.DrawIndicator(&dc);
    const auto rec = Recorded();
    EXPECT_NE(rec.FindText("3-6"), nullptr) << height;
    EXPECT_EQ(rec.FindText("6-12") != nullptr, fit == 2) << height;
    (fit == 1 ? one : two) = true;
  }
  EXPECT_TRUE(one && two);
}

}  // namespace
