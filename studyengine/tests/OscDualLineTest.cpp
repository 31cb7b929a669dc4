// The dual-line divergence pane: the lines' start, idle bars, captions and edited periods.
#include "CTAIndicator_DualLineDivergence.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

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

}  // namespace
