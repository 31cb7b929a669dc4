// The channel index and pivot panes: the index's first slots, flat prices, the average against
// TA-Lib's TYPPRICE, and the pivot levels with their texts.
#include "CTAIndicator_CCI.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OpenCCI : public CTAIndicator_CCI {
 public:
  using CTAIndicator_CCI::TypicalAverage;
};

class OscCCITest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, long first, long last,
            const std::string& file = "") {
    ShowRecords(p, type, bars, "TaConfig/CCI.ini", file, first, last, 2);
  }
};

TEST_F(OscCCITest, FirstSlotsOfTheIndex) {
  std::vector<_StTa> bars = DailyBars(2024, 1, 1, 40, 1000);
  CTAIndicator_CCI p;
  Show(p, IT_CCI, bars, 0, 39);
  const TAValueSeries& s = p.GetSeries().at("CCI");
  ASSERT_EQ(s.size(), 40u);
  EXPECT_EQ(s[0], TAValue::kNoValue);
  for (int k = 1; k <= 18; ++k) EXPECT_EQ(s[k], 0) << k;
  EXPECT_EQ(s[19], 6666) << "a one-term deviation |u - t|, rising prices";
  // Constant prices: every value 0, the range -10 to 10.
  CTAIndicator_CCI flat;
  std::vector<_StTa> same(40, MakeBar(2024, 1, 1, 0, 0, 100, 100, 100, 100));
  for (size_t k = 1; k < same.size(); ++k) {
    same[k] = same[k - 1];
    HistoryRecord::StepRecordDate(same[k], 1);
  }
  Show(flat, IT_CCI, same, 0, 39);
  for (int k = 1; k < 40; ++k) EXPECT_EQ(flat.GetSeries().at("CCI")[k], 0) << k;
  long maximum = 0, minimum = 0;
  flat.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 10);
  EXPECT_EQ(minimum, -10);
  // An edited period below 1 takes the default.
  CTAIndicator_CCI edited;
  Show(edited, IT_CCI, bars, 0, 39, "[CCI]\nCCI=0\n");
  EXPECT_EQ(edited.GetPeriod(), 20);
}

TEST_F(OscCCITest, AverageEqualsTaLibTypicalPriceSma) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  OpenCCI p;
  Show(p, IT_CCI, bars, 0, 399);
  // The index itself takes each record's deviation from its own average, unlike TA-Lib's CCI.
  const STaLibSeries ref = TaLib(Dir(), "SMA/TYPPRICE:20");
  ASSERT_EQ(ref.begin, 19);
  for (size_t j = 0; j < ref.outputs[0].size(); ++j)
    EXPECT_NEAR(p.TypicalAverage(static_cast<long>(19 + j)), ref.outputs[0][j], 1e-6) << 19 + j;
}

TEST_F(OscCCITest, PivotLevels) {
  CTAIndicator_CDP p;
  Show(p, IT_CDP,
       {MakeBar(2024, 1, 2, 0, 0, 100, 110, 90, 100), MakeBar(2024, 1, 3, 0, 0, 1, 1, -8, 1),
        MakeBar(2024, 1, 4, 0, 0, 100, 500, 100, 0), MakeBar(2024, 1, 5, 0, 0, 1, 300, 50, -175),
        MakeBar(2024, 1, 6, 0, 0, 1, 1, 1, 1)},
       0, 4);
  const auto& s = p.GetSeries();
  for (const char* line : CTAIndicator_CDP::kLineOrder)
    EXPECT_EQ(s.at(line)[0], TAValue::kNoValue) << "the first record has no previous one";
  const struct {
    const char* line;
    int32_t value;
  } levels[] = {{"CDP", 100}, {"AH", 120}, {"NH", 110}, {"NL", 90}, {"AL", 80}};
  for (const auto& l : levels) EXPECT_EQ(s.at(l.line)[1], l.value) << l.line;
  EXPECT_EQ(s.at("CDP")[2], -1) << "(1 - 8 + 2) / 4 truncates toward zero";
  EXPECT_EQ(s.at("NH")[3], TAValue::kNoValue) << "a previous close of 0";
  EXPECT_EQ(s.at("AL")[4], -250);
  p.SetQueryLinePos(4);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("-2.50"), nullptr);
  p.SetQueryLinePos(3);
  Reset();
  p.DrawIndicator(&dc);
  int zeros = 0;
  for (const auto& t : Recorded().texts) zeros += t.text == "0";
  EXPECT_GE(zeros, 5) << "each missing level reads 0";
  EXPECT_NE(Recorded().FindText("AL"), nullptr) << "listed without a value";
}

// The query items: the index's value in hundredths in its colour, its sign against a slot
// without value the rising one; a pivot level whose slot before has no value lists its name and
// value without a sign.
TEST_F(OscCCITest, CaptionValuesAndSigns) {
  CTAIndicator_CCI cci;
  Show(cci, IT_CCI, DailyBars(2024, 1, 1, 40, 1000), 0, 39);
  const TAValueSeries& s = cci.GetSeries().at("CCI");
  ASSERT_EQ(s[0], TAValue::kNoValue);
  ASSERT_EQ(s[19], 6666);
  cci.SetQueryLinePos(19);
  Reset();
  cci.DrawIndicator(&dc);
  bool shown = false;  // the axis's top label reads the same
  for (const auto& t : Recorded().texts) shown = shown || (t.text == "66.66" && t.color == Palette()->GetLayoutColor(170));
  EXPECT_TRUE(shown) << "two decimals, in the line's colour";
  EXPECT_EQ(Signs(true), 1);
  cci.SetQueryLinePos(1);
  Reset();
  cci.DrawIndicator(&dc);
  EXPECT_EQ(Signs(true), 1) << "slot 0 has no value: the rising sign";
  EXPECT_EQ(Signs(false), 0);

  CTAIndicator_CDP cdp;
  Show(cdp, IT_CDP,
       {MakeBar(2024, 1, 2, 0, 0, 100, 110, 90, 100), MakeBar(2024, 1, 3, 0, 0, 100, 120, 100, 110),
        MakeBar(2024, 1, 4, 0, 0, 100, 130, 100, 0), MakeBar(2024, 1, 5, 0, 0, 100, 140, 110, 130),
        MakeBar(2024, 1, 8, 0, 0, 100, 140, 110, 130)},
       0, 4);
  ASSERT_EQ(cdp.GetSeries().at("CDP")[2], 110);
  cdp.SetQueryLinePos(2);
  Reset();
  cdp.DrawIndicator(&dc);
  EXPECT_EQ(Signs(true), 5) << "every level rose from slot 1";
  cdp.SetQueryLinePos(4);
  Reset();
  cdp.DrawIndicator(&dc);
  for (const char* line : CTAIndicator_CDP::kLineOrder) EXPECT_NE(Recorded().FindText(line), nullptr) << line;
  EXPECT_EQ(Signs(true) + Signs(false), 0) << "slot 3 follows a close of 0: no value, so no sign";
  // The five levels are listed whatever the pane's width.
  CTAIndicator_CDP narrow;
  ShowRecords(narrow, IT_CDP, DailyBars(2024, 1, 1, 10, 1000), "TaConfig/CCI.ini", "", 0, 9, 2,
              CRect(0, 0, 300, 300));
  narrow.SetQueryLinePos(9);
  Reset();
  narrow.DrawIndicator(&dc);
  ASSERT_LT(narrow.GetDataWidth(), 300);
  for (const char* line : CTAIndicator_CDP::kLineOrder) EXPECT_NE(Recorded().FindText(line), nullptr) << line;
}

}  // namespace
