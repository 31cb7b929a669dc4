// The psychological line: shares of rising bars, unchanged and idle bars, default lines.
#include <set>

#include "CTAIndicator_PSY.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OscPSYTest : public EngineTest {
 protected:
  // Bars with the given changes (closes 100 plus the running change).
  static std::vector<_StTa> Changes(const std::vector<int32_t>& changes) {
    return BarsByDay(MakeDay(2024, 1, 1, 100), changes, [](_StTa& bar, int32_t c) {
      bar.close += c;
      bar.open = bar.high = bar.low = bar.close;
      bar.change = c;
    });
  }
  void Show(CTAIndicator_PSY& p, const std::vector<_StTa>& bars, const std::string& file) {
    ShowRecords(p, IT_PSY, bars, "TaConfig/PSY.ini", file, 0, static_cast<long>(bars.size()) - 1, 0);
  }
};

TEST_F(OscPSYTest, SharesOfRisingBars) {
  CTAIndicator_PSY p;
  // Twelve bars: six rising, three falling, three unchanged (which do not rise).
  Show(p, Changes({1, -1, 1, 0, 1, -1, 1, 0, 1, -1, 1, 0, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1}),
       "[PSY]\na1=12\na2=5\na3=0\n");
  ASSERT_EQ(p.GetSeries().size(), 2u);
  const TAValueSeries& twelve = p.GetSeries().at(0);
  EXPECT_EQ(twelve[10], TAValue::kNoValue);
  EXPECT_EQ(twelve[11], 5000);
  const TAValueSeries& five = p.GetSeries().at(1);
  EXPECT_EQ(five[3], TAValue::kNoValue);
  EXPECT_EQ(five[16], 10000) << "bars 12-16 all rise";
  EXPECT_EQ(five[21], 0) << "bars 17-21 all fall";
  p.SetQueryLinePos(11);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("50.00"), nullptr);
  EXPECT_NE(Recorded().FindText("PSY 12"), nullptr);
  p.SetQueryLinePos(21);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("-"), nullptr) << "0 reads -";
}

TEST_F(OscPSYTest, DefaultsAndIdleBars) {
  std::vector<int32_t> changes(12, 1);
  std::vector<_StTa> bars = Changes(changes);
  bars[7].close = 0;
  CTAIndicator_PSY p;
  Show(p, bars, "");
  EXPECT_EQ(p.GetPeriods(), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(p.GetColours(), (std::vector<COLORREF>{Palette()->GetLayoutColor(148), Palette()->GetLayoutColor(149),
                                                   Palette()->GetLayoutColor(150)}));
  const TAValueSeries& line = p.GetSeries().at(0);
  EXPECT_EQ(line[3], TAValue::kNoValue);
  EXPECT_EQ(line[4], 10000) << "the first value at bar 4";
  for (int b = 7; b <= 11; ++b) EXPECT_EQ(line[b], TAValue::kNoValue) << "a window holding an idle bar: " << b;
  // Slots past the last record: those bars neither rise nor shorten the divisor.
  p.SetDataRange(8, 8 + p.GetPerPageNum() - 1);
  const TAValueSeries& later = p.GetSeries().at(0);
  EXPECT_EQ(later[4], 4 * 10000 / 5) << "bars 8-11 rise, bar 12 lies past the last record";
  EXPECT_EQ(later[7], 1 * 10000 / 5) << "only bar 11 of bars 11-15 exists";
}

// The caption line lists the lines while its pen lies before the pane's width - 100: a third
// line whose item starts past the data width - 100 but before that is still listed.
TEST_F(OscPSYTest, CaptionListsLinesUpToThePaneWidthLess100) {
  const std::vector<_StTa> bars = Changes(std::vector<int32_t>(20, 1));
  const std::string file = "[PSY]\na1=5\na2=6\na3=7\n";
  CTAIndicator_PSY wide;
  ShowRecords(wide, IT_PSY, bars, "TaConfig/PSY.ini", file, 0, 19, 0, CRect(0, 0, 1200, 300));
  wide.SetQueryLinePos(19);
  Reset();
  wide.DrawIndicator(&dc);
  const Platform::RecordedText* third = Recorded().FindText("PSY  7");
  ASSERT_NE(third, nullptr);
  const long start = third->bounds.left;  // the pen's x before the third item
  CTAIndicator_PSY p;
  ShowRecords(p, IT_PSY, bars, "TaConfig/PSY.ini", file, 0, 19, 0, CRect(0, 0, start + 130, 300));
  ASSERT_LE(p.GetDataWidth() - 100, start) << "the third item starts past the data width - 100";
  p.SetQueryLinePos(19);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("PSY  7"), nullptr);
  CTAIndicator_PSY narrow;
  ShowRecords(narrow, IT_PSY, bars, "TaConfig/PSY.ini", file, 0, 19, 0, CRect(0, 0, start + 100, 300));
  narrow.SetQueryLinePos(19);
  Reset();
  narrow.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("PSY  6"), nullptr);
  EXPECT_EQ(Recorded().FindText("PSY  7"), nullptr) << "the pen reached the pane's width - 100";
}

}  // namespace
