// The true-range and TAPI panes: first bar, gaps, bars without prices or close, captions, and
// TA-Lib's TRANGE.
#include "CTAIndicator_TR.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OscTRTest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars) {
    ShowRecords(p, type, bars, "", "", 0, static_cast<long>(bars.size()) - 1, 2);
  }
};

TEST_F(OscTRTest, TrueRangeCases) {
  CTAIndicator_TR p;
  Show(p, IT_TR,
       {MakeBar(2024, 1, 2, 0, 0, 100, 110, 90, 100),    // first bar: none
        MakeBar(2024, 1, 3, 0, 0, 100, 105, 95, 100),    // inside: high - low
        MakeBar(2024, 1, 4, 0, 0, 120, 125, 118, 122),   // gap up: high - previous close
        MakeBar(2024, 1, 5, 0, 0, 100, 124, 0, 110),     // no low: none
        MakeBar(2024, 1, 6, 0, 0, 100, 101, 99, 100)});  // gap down: previous close - low
  EXPECT_EQ(p.GetSeries().at("TR"), (TAValueSeries{TAValue::kNoValue, 10, 25, TAValue::kNoValue, 11}));
  p.SetQueryLinePos(2);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("0.25"), nullptr) << "in the price decimals";
  EXPECT_NE(Recorded().FindText("TR"), nullptr);
}

TEST_F(OscTRTest, TapiPerUnitOfPrice) {
  CTAIndicator_TAPI p;
  std::vector<_StTa> bars = {MakeBar(2024, 1, 2, 0, 0, 100, 100, 100, 250, 1000),
                             MakeBar(2024, 1, 3, 0, 0, 100, 100, 100, 0, 1000),
                             MakeBar(2024, 1, 4, 0, 0, 100, 100, 100, 3, 10)};
  Show(p, IT_TAPI, bars);
  EXPECT_EQ(p.GetSeries(), (TAValueSeries{400, TAValue::kNoValue, 333}));
  p.SetQueryLinePos(1);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("0"), nullptr) << "a missing value reads 0";
  p.SetQueryLinePos(0);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("4.00"), nullptr);
}

TEST_F(OscTRTest, TrueRangeEqualsTaLib) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  CTAIndicator_TR p;
  Show(p, IT_TR, bars);
  const STaLibSeries tr = TaLib(Dir(), "TRANGE");
  ASSERT_EQ(tr.begin, 1);
  const TAValueSeries& ours = p.GetSeries().at("TR");
  EXPECT_EQ(ours[0], TAValue::kNoValue);
  for (size_t j = 0; j < tr.outputs[0].size(); ++j) EXPECT_EQ(ours[j + 1], tr.outputs[0][j]) << j + 1;
}

}  // namespace
