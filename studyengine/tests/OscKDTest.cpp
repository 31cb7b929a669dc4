// The stochastic pane: its window, smoothing, colours of K - D, painting and TA-Lib's STOCH.
#include <cmath>
#include <set>

#include "CTAIndicator_KD.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"

namespace {

class OscKDTest : public EngineTest {
 protected:
  const TAValueSeries& Series(const char* name) { return pane.GetSeries().at(name); }
  // Nine bars: eight of the range 100-200, then the bar under test.
  static std::vector<_StTa> Window(int32_t high, int32_t low, int32_t close) {
    std::vector<_StTa> bars;
    for (int d = 1; d <= 8; ++d) bars.push_back(MakeBar(2024, 1, d, 0, 0, 150, 200, 100, 150));
    bars.push_back(MakeBar(2024, 1, 9, 0, 0, close, high, low, close));
    return bars;
  }
  void Show(const std::vector<_StTa>& bars, const std::string& parameters = "") {
    pane.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(pane, IT_KD, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
              parameters.empty() ? "" : WriteParameterFile("TaConfig/KD.ini", parameters));
    Deliver(pane, bars, StdDay);
    pane.SetQueryLinePos(static_cast<long>(bars.size()) - 1 - pane.GetPosStart());
  }
  CTAIndicator_KD pane;
};

TEST_F(OscKDTest, FirstValuesSmoothFromFifty) {
  Show(Window(190, 120, 180));  // HH 200, LL 100: RSV 8000
  for (int r = 0; r < 8; ++r)
    for (const char* name : CTAIndicator_KD::kSeriesNames) EXPECT_EQ(Series(name)[r], TAValue::kNoValue) << name << r;
  EXPECT_EQ(Series("RSV")[8], 8000);
  EXPECT_EQ(Series("K")[8], 6000) << "(15000 + 8000 - 5000) / 3";
  EXPECT_EQ(Series("D")[8], 5333) << "(15000 + 6000 - 5000) / 3";
  EXPECT_EQ(Series("差(K-D)")[8], 667);
  EXPECT_EQ(Series("3K-2D(J)")[8], 3 * 6000 - 2 * 5333);
  EXPECT_EQ(Series("3D-2K")[8], 3 * 5333 - 2 * 6000);
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 10000);
  EXPECT_EQ(minimum, 0);
}

TEST_F(OscKDTest, WindowEdgeCases) {
  const struct {
    const char* what;
    int32_t high, low, close;
    int32_t rsv;
  } cases[] = {
      {"a close below the lowest low lowers it", 190, 120, 90, 0},
      {"the top of the window", 190, 120, 200, 10000},
      {"the window's own extremes", 250, 50, 100, 2500},
  };
  for (const auto& c : cases) {
    CTAIndicator_KD p;
    SetUpPane(p, IT_KD, CRect(0, 0, 900, 300));
    Deliver(p, Window(c.high, c.low, c.close), StdDay);
    EXPECT_EQ(p.GetSeries().at("RSV")[8], c.rsv) << c.what;
  }
  // A flat window gives RSV 0; a zero close leaves its bar empty and restarts K and D at 0.
  std::vector<_StTa> bars;
  for (int d = 1; d <= 12; ++d) bars.push_back(MakeBar(2024, 1, d, 0, 0, 100, 100, 100, 100));
  bars[10].close = 0;
  CTAIndicator_KD flat;
  SetUpPane(flat, IT_KD, CRect(0, 0, 900, 300));
  Deliver(flat, bars, StdDay);
  EXPECT_EQ(flat.GetSeries().at("RSV")[8], 0);
  EXPECT_EQ(flat.GetSeries().at("K")[8], 3333);
  EXPECT_EQ(flat.GetSeries().at("K")[10], TAValue::kNoValue);
  EXPECT_EQ(flat.GetSeries().at("K")[11], 0);
  EXPECT_EQ(flat.GetSeries().at("D")[11], 0);
}

TEST_F(OscKDTest, PeriodOrSmoothingBelowOneLeavesOnlyTheCaption) {
  for (const char* parameters : {"[KD]\nKD=0\n", "[KD]\nK=0\n", "[KD]\nD=-2\n"}) {
    CTAIndicator_KD p;
    p.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(p, IT_KD, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
              WriteParameterFile("TaConfig/KDBad.ini", parameters));
    Deliver(p, DailyBars(2024, 1, 1, 40), StdDay);
    EXPECT_EQ(p.IsCalcResultEmpty(), 1) << parameters;
    Reset();
    p.DrawIndicator(&dc);
    const auto rec = Recorded();
    EXPECT_NE(rec.FindText("KD"), nullptr) << parameters;
    for (const auto& l : rec.lines)
      EXPECT_NE(l.color, Palette()->GetLayoutColor(94)) << parameters << ": no K line";
  }
}

TEST_F(OscKDTest, DifferenceColourAndSwitchedLines) {
  // K 1, D 2: K = RSV, D = (5000 + RSV) / 2; RSV 5002 gives K - D = 1, RSV 5000 gives 0.
  const struct {
    int32_t close;
    int difference;
    int palette;
  } cases[] = {{15002, 1, 318}, {15000, 0, 310}};
  for (const auto& c : cases) {
    CTAIndicator_KD p;
    p.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(p, IT_KD, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
              WriteParameterFile("TaConfig/KDc.ini", "[KD]\nK=1\nD=2\n"));
    std::vector<_StTa> bars;
    for (int d = 1; d <= 9; ++d) bars.push_back(MakeBar(2024, 1, d, 0, 0, 15000, 20000, 10000, c.close));
    Deliver(p, bars, StdDay);
    p.SetQueryLinePos(8 - p.GetPosStart());
    EXPECT_EQ(p.GetSeries().at("差(K-D)")[8], c.difference);
    Reset();
    p.DrawIndicator(&dc);
    const auto* label = Recorded().FindText("差(K-D)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, Palette()->GetColor(c.palette)) << c.difference;
  }
  // Switches off: K and D drawn, the caption lists K, D and K - D; J switched on adds its line.
  Show(DailyBars(2024, 1, 1, 60));
  Reset();
  pane.DrawIndicator(&dc);
  auto rec = Recorded();
  std::set<COLORREF> colours;
  for (const auto& l : rec.lines) colours.insert(l.color);
  EXPECT_TRUE(colours.count(Palette()->GetLayoutColor(94)));
  EXPECT_TRUE(colours.count(Palette()->GetLayoutColor(95)));
  EXPECT_FALSE(colours.count(Palette()->GetLayoutColor(96)));
  EXPECT_FALSE(colours.count(Palette()->GetLayoutColor(97))) << "K - D is never a line";
  EXPECT_NE(rec.FindText("K  9 ( 3)"), nullptr);
  EXPECT_NE(rec.FindText("D  9 ( 3)"), nullptr);
  EXPECT_NE(rec.FindText("差(K-D)"), nullptr);
  EXPECT_EQ(rec.FindText("RSV"), nullptr);
  EXPECT_NE(rec.FindText("80.00"), nullptr) << "level labels";
  CTAIndicator_KD withJ;
  withJ.SetEnableAppearLeftKBarInfo(0);
  SetUpPane(withJ, IT_KD, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN,
            WriteParameterFile("TaConfig/KDj.ini", "[KD]\nShowJ=1\n"));
  Deliver(withJ, DailyBars(2024, 1, 1, 60), StdDay);
  Reset();
  withJ.DrawIndicator(&dc);
  rec = Recorded();
  bool jLine = false;
  for (const auto& l : rec.lines) jLine |= l.color == Palette()->GetLayoutColor(96);
  EXPECT_TRUE(jLine);
  EXPECT_NE(rec.FindText("3K-2D(J)"), nullptr);
}

// In the wide left column each series keeps the cell of its place in K, D, K - D, J, 3D - 2K,
// RSV: with J and 3D - 2K off, RSV stands in the sixth cell (right, third line); the narrow
// column stacks the rows drawn. The K - D row is filled first.
TEST_F(OscKDTest, LeftColumnRowsKeepTheSeriesPlaces) {
  for (ELeftKBarDOHLShowType layout : {LKS_WIDE, LKS_NARROW}) {
    CTAIndicator_KD p;
    p.SetIndicatorDOHLShowType(layout);
    SetUpPane(p, IT_KD, CRect(0, 0, 900, 400), OrderType::ETA_MODE_MAIN,
              WriteParameterFile("TaConfig/KDl.ini", "[KD]\nShowRSV=1\n"));
    Deliver(p, DailyBars(2024, 1, 1, 60), StdDay);
    Reset();
    p.DrawIndicator(&dc);
    const auto rec = Recorded();
    const auto* k = rec.FindText("K  9 ( 3)");
    const auto* d = rec.FindText("D  9 ( 3)");
    const auto* difference = rec.FindText("差(K-D)");
    const auto* rsv = rec.FindText("RSV");
    ASSERT_TRUE(k && d && difference && rsv) << layout;
    if (layout == LKS_WIDE) {
      const long pitch = difference->bounds.top - k->bounds.top;
      ASSERT_GT(pitch, 0);
      EXPECT_EQ(d->bounds.top, k->bounds.top);
      EXPECT_EQ(rsv->bounds.left, d->bounds.left) << "an odd row: the right cell";
      EXPECT_EQ(rsv->bounds.top - k->bounds.top, 2 * pitch) << "row 5 is on the third line";
    } else {
      const long pitch = d->bounds.top - k->bounds.top;
      EXPECT_EQ(rsv->bounds.top - difference->bounds.top, pitch) << "stacked under K - D";
    }
    bool filled = false;
    for (const auto& r : rec.rects)
      filled |= r.color == RGB(45, 45, 45) && r.rect.top <= difference->bounds.top &&
                r.rect.bottom >= difference->bounds.bottom;
    EXPECT_TRUE(filled) << "the K - D row's ground";
  }
}

// A pane lower in the window paints through an off-screen picture placed at its own corner: what
// it shows is the same as at the window's top, its left rows' rising and falling arrows whole
// (their heads are filled shapes, lost once beside their stems).
TEST_F(OscKDTest, ALowerPaneShowsTheSamePictureAsTheTopOne) {
  const std::vector<_StTa> bars = DailyBars(2024, 1, 1, 60);
  auto picture = [&](int top) {
    CTAIndicator_KD p;
    SetUpPane(p, IT_KD, CRect(0, top, 900, top + 300), OrderType::ETA_MODE_MAIN);
    Deliver(p, bars, StdDay);
    p.SetQueryLinePos(static_cast<long>(bars.size()) - 1 - p.GetPosStart());
    CRect whole(0, 0, 1200, 800);
    dc.FillSolidRect(&whole, RGB(1, 2, 3));
    p.PaintIndicator(&dc);
    std::vector<COLORREF> pixels;
    for (int y = top; y < top + 300; ++y)
      for (int x = 0; x < 200; ++x) pixels.push_back(dc.GetPixel(x, y));
    return pixels;
  };
  const std::vector<COLORREF> atTop = picture(0), lower = picture(400);
  ASSERT_EQ(atTop.size(), lower.size());
  size_t differing = 0;
  for (size_t i = 0; i < atTop.size(); ++i) differing += atTop[i] != lower[i];
  EXPECT_EQ(differing, 0u) << "pixels of the left column that differ from the top pane's";
  EXPECT_GT(Signs(true) + Signs(false), 0) << "the rows carry their signs";
}

TEST_F(OscKDTest, AgreesWithTaLibStochastic) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  SetUpPane(pane, IT_KD, CRect(0, 0, 1200, 400));
  Deliver(pane, bars, StdDay);
  // RSV is the fast %K of the same window.
  const STaLibSeries fast = TaLib(Dir(), "STOCHF:9,1,0");
  ASSERT_EQ(fast.begin, 8);
  for (size_t k = 0; k < fast.outputs[0].size(); ++k)
    EXPECT_NEAR(Series("RSV")[fast.begin + k], fast.outputs[0][k] * 100, 1) << fast.begin + k;
  // The 1/k smoothing seeded at 50.00 is an EMA of period 2k - 1 once the seed has decayed;
  // each of our steps truncates, hence the tolerance.
  const STaLibSeries slow = TaLib(Dir(), "STOCH:9,5,1,5,1");
  ASSERT_EQ(slow.outputs.size(), 2u);
  for (size_t k = 0; k < slow.outputs[0].size(); ++k) {
    const size_t r = static_cast<size_t>(slow.begin) + k;
    if (r < 60) continue;
    EXPECT_NEAR(Series("K")[r], slow.outputs[0][k] * 100, 3) << r;
    EXPECT_NEAR(Series("D")[r], slow.outputs[1][k] * 100, 6) << r;
  }
}

}  // namespace
