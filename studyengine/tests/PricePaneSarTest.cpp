// The stop-and-reverse and tower-line panes: the defaults, the factor's steps, the look-back
// window of a reversal, the scale, and the tower's states, breakouts and state words.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CTAIndicator_SAR.h"
#include "CTAIndicator_TOWER.h"
#include "EngineTestSupport.h"
#include "NumberDisplayFormat.h"
#include "LaneSets.h"

namespace {

class PricePaneSarTest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars,
            const std::string& file = "") {
    ShowRecords(p, type, bars, "TaConfig/Sar.ini", file, 0, static_cast<long>(bars.size()) - 1, 2);
  }
  static _StTa PricePaneBar(int day, int32_t high, int32_t low, int32_t close = 0) {
    return MakeBar(2024, 3, day, 0, 0, low, high, low, close ? close : low);
  }
  // What the pane draws of `bars` on the caption line with the query line on `query`.
  Platform::Recording Drawn(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars,
                            long query) {
    p.SetEnableAppearLeftKBarInfo(0);
    Show(p, type, bars);
    p.SetQueryLinePos(query);
    Reset();
    p.DrawIndicator(&dc);
    return Recorded();
  }
  // Towers of three bars' look-back: none on bars 0-2, 0 on bar 3, red on 4-5, black on 6-7.
  static std::vector<_StTa> TowerBars() {
    return {PricePaneBar(1, 10, 5, 8),  PricePaneBar(2, 12, 6, 9),  PricePaneBar(3, 11, 7, 10),
            PricePaneBar(4, 12, 8, 12), PricePaneBar(5, 14, 9, 13), PricePaneBar(6, 15, 9, 14),
            PricePaneBar(7, 14, 3, 4),  PricePaneBar(8, 13, 2, 3)};
  }
};

TEST_F(PricePaneSarTest, DefaultsAndFactorSteps) {
  std::vector<_StTa> bars;
  for (int i = 0; i < 12; ++i) bars.push_back(PricePaneBar(1 + i, 200 + 10 * i, 100 + 10 * i));
  CTAIndicator_SAR p;
  Show(p, IT_SAR, bars);
  EXPECT_EQ(p.GetBF(), 2);
  EXPECT_EQ(p.GetIF(), 2);
  EXPECT_EQ(p.GetMF(), 20);
  EXPECT_EQ(p.GetLookBack(), 4);
  EXPECT_EQ(p.GetFactors(), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 20}));
  EXPECT_EQ(p.GetSARValues()[0], 100) << "the first bar's low";
  for (size_t i = 1; i < bars.size(); ++i) EXPECT_LE(p.GetSARValues()[i], bars[i].low) << i;
  CTAIndicator_SAR one;
  Show(one, IT_SAR, {PricePaneBar(1, 120, 95)});
  EXPECT_EQ(one.GetSARValues(), (std::vector<int32_t>{95}));
  CTAIndicator_SAR edited;
  Show(edited, IT_SAR, bars, "[SAR]\nPeriod=0\n");
  EXPECT_EQ(edited.GetLookBack(), 4) << "a look-back below 1 takes the default";
}

TEST_F(PricePaneSarTest, ReversalTakesTheLookBackWindow) {
  CTAIndicator_SAR p;
  // Bar 2 falls below the stop: the new stop is the highest high of bars 0 and 1 (125), not of
  // bar 1 alone (120) or of a window holding bar 2.
  Show(p, IT_SAR,
       {PricePaneBar(1, 125, 100), PricePaneBar(2, 120, 105), PricePaneBar(3, 115, 90), PricePaneBar(4, 112, 88)});
  EXPECT_EQ(p.GetSARValues()[1], 100);
  EXPECT_EQ(p.GetSARValues()[2], 125);
  EXPECT_EQ(p.GetFactors()[2], 2) << "a reversal starts the factor again";
  const struct {
    long bar, first, last;
  } windows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 1, 3}, {10, 7, 9}};
  for (const auto& w : windows) {
    long first = -1, last = -1;
    p.LookBackWindow(w.bar, first, last);
    EXPECT_EQ(first, w.first) << w.bar;
    EXPECT_EQ(last, w.last) << w.bar;
  }
  // The scale takes the stops and leaves out the high and low of a bar with close 0.
  std::vector<_StTa> bars = {PricePaneBar(1, 125, 100), PricePaneBar(2, 120, 105), PricePaneBar(3, 900, 110)};
  bars[2].close = 0;
  CTAIndicator_SAR scale;
  Show(scale, IT_SAR, bars);
  long maximum = 0, minimum = 0;
  scale.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 125);
  EXPECT_EQ(minimum, 100);
}

// The candles in the rising, falling and unchanged colours, a "+" in the mark colour on every
// bar's stop (its 6 by 4 box centred on the stop), and the caption "SAR4" with the stop at the
// query line in the mark colour.
TEST_F(PricePaneSarTest, CandlesAndStopMarksInTheirColours) {
  std::vector<_StTa> bars;
  for (int i = 0; i < 9; ++i) {
    const int32_t base = 1000 + 20 * i;
    const int32_t open = i % 3 == 0 ? base : (i % 3 == 1 ? base + 10 : base + 5);
    const int32_t close = i % 3 == 0 ? base + 10 : (i % 3 == 1 ? base : base + 5);
    bars.push_back(MakeBar(2024, 3, 1 + i, 0, 0, open, base + 15, base - 5, close));
  }
  CTAIndicator_SAR p;
  const auto rec = Drawn(p, IT_SAR, bars, 8);
  const COLORREF mark = Palette()->GetLayoutColor(167);
  int marks = 0;
  for (const auto& t : rec.texts) {
    if (t.text != "+") continue;
    ++marks;
    EXPECT_EQ(t.color, mark);
  }
  EXPECT_EQ(marks, 9) << "one mark a bar";
  for (long k = 0; k < 9; ++k) {
    const long x = p.GetSlotCenterX(k), y = p.GetInRectY(p.GetSARValues()[static_cast<size_t>(k)], 1, 0);
    bool found = false;
    for (const auto& t : rec.texts)
      found = found ||
              (t.text == "+" && t.position.x == x - 3 && std::abs((t.bounds.top + t.bounds.bottom) / 2 - y) <= 1);
    EXPECT_TRUE(found) << "slot " << k;
  }
  const unsigned wicks[3] = {166, 164, 165};
  for (long k = 0; k < 3; ++k) {
    bool wick = false;
    for (const auto& l : rec.lines)
      wick = wick || (l.color == Palette()->GetLayoutColor(wicks[k]) && l.from.x == l.to.x &&
                      l.from.y == p.GetInRectY(bars[static_cast<size_t>(k)].high, 1, 0));
    EXPECT_TRUE(wick) << "candle " << k << " in layout colour " << wicks[k];
  }
  const auto* label = rec.FindText("SAR4");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->color, mark);
  CString stop;
  VeskUtility::NumberFormatA(stop, p.GetSARValues()[8], 2, 100, 1);
  const auto* value = rec.FindText(static_cast<const char*>(stop));
  ASSERT_NE(value, nullptr) << static_cast<const char*>(stop);
  EXPECT_EQ(value->color, mark);
}

TEST_F(PricePaneSarTest, TowerStates) {
  std::vector<_StTa> bars = TowerBars();
  CTAIndicator_TOWER p;
  Show(p, IT_TOWER, bars);
  EXPECT_EQ(p.GetLookBack(), 3);
  const auto& states = p.GetStates();
  for (long i = 0; i < 3; ++i) EXPECT_EQ(states.count(i), 0u) << "bars 0-2 only fill the windows";
  EXPECT_EQ(states.at(3), 0) << "a close equal to the highest high does not turn red";
  EXPECT_EQ(states.at(4), 1);
  EXPECT_EQ(states.at(5), 1);
  EXPECT_EQ(states.at(6), -1);
  const struct {
    long bar;
    const char* words;
  } words[] = {{0, "-"}, {3, "-"}, {4, "翻紅"}, {5, "續紅"}, {6, "翻黑"}, {7, "續黑"}};
  for (const auto& w : words) EXPECT_EQ(std::string(p.GetStateWords(w.bar)), w.words) << w.bar;
  p.SetQueryLinePos(4);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("翻紅"), nullptr);
  EXPECT_NE(Recorded().FindText("寶塔線 3"), nullptr);
  CTAIndicator_TOWER edited;
  Show(edited, IT_TOWER, bars, "[TOWER]\nTOWER_Day=-2\n");
  EXPECT_EQ(edited.GetLookBack(), 3) << "a look-back below 1 takes the default";
  // A close of 0 leaves no tower on its bar and the next.
  std::vector<_StTa> gap = bars;
  gap[4].close = 0;
  CTAIndicator_TOWER holed;
  Show(holed, IT_TOWER, gap);
  EXPECT_EQ(holed.GetCloses().at(4), TAValue::kNoValue);
}

// Each tower spans the close before to its close, three eighths of a bar either side of the slot:
// a red one hollow (the pane's background inside its red frame), a black one filled, one without
// state in the neutral colour; the caption names the state in the state's colour.
TEST_F(PricePaneSarTest, TowersHollowRedFilledBlackAndNeutral) {
  const std::vector<_StTa> bars = TowerBars();
  CTAIndicator_TOWER p;
  const auto rec = Drawn(p, IT_TOWER, bars, 6);
  const COLORREF red = Palette()->GetLayoutColor(120), black = Palette()->GetLayoutColor(119);
  const COLORREF neutral = Palette()->GetDefaultLayoutColor(19);
  const double w = p.GetTickIntervalPixels();
  double q = w / 8;
  if (static_cast<long>(q) == 0) q = 1;
  const long offset = p.GetIndicatorFrameRect().left + p.GetLeftOffsetWidth();
  const struct {
    long bar;
    COLORREF frame, fill;
  } towers[] = {{1, neutral, neutral}, {3, neutral, neutral}, {4, red, p.GetBackColor()}, {5, red, p.GetBackColor()},
                {6, black, black},     {7, black, black}};
  for (const auto& t : towers) {
    const double c = t.bar * w + w / 2;
    const long left = static_cast<long>(c - 3 * q + w) + offset;
    const long top = std::min(p.GetInRectY(bars[static_cast<size_t>(t.bar - 1)].close, 1, 0),
                              p.GetInRectY(bars[static_cast<size_t>(t.bar)].close, 1, 0));
    bool filled = false, framed = false;
    for (const auto& r : rec.rects) filled = filled || (r.rect.left == left && r.rect.top == top && r.color == t.fill);
    for (const auto& l : rec.lines) framed = framed || (l.from.x == left && l.from.y == top && l.color == t.frame);
    EXPECT_TRUE(filled) << "tower " << t.bar;
    EXPECT_TRUE(framed) << "tower " << t.bar;
  }
  for (const auto& r : rec.rects)
    EXPECT_NE(r.rect.left, static_cast<long>(w / 2 - 3 * q + w) + offset) << "no tower on bar 0";
  const auto* words = rec.FindText("翻黑");
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->color, black);
  EXPECT_EQ(rec.FindText("寶塔線 3")->color, black);
}

// A whole page's closes, the first records' taken from the bars and the others from the states'
// reading (many to an instruction): each the bar's close, none where the bar has no trade.
TEST_F(PricePaneSarTest, TowerClosesOfAWholePage) {
  std::vector<_StTa> bars;
  for (int i = 0; i < 45; ++i) bars.push_back(PricePaneBar(1 + i % 28, 120 + i % 7, 100 - i % 5, 110 + i % 11));
  for (long untraded : {1, 3, 20, 44}) bars[static_cast<size_t>(untraded)].close = 0;
  CTAIndicator_TOWER p;
  Show(p, IT_TOWER, bars);
  ASSERT_EQ(p.GetCloses().First(), 0);
  ASSERT_EQ(p.GetCloses().ValueCount(), bars.size());
  for (long i = 0; i < static_cast<long>(bars.size()); ++i)
    EXPECT_EQ(p.GetCloses().at(i), bars[static_cast<size_t>(i)].close == 0 ? TAValue::kNoValue
                                                                            : bars[static_cast<size_t>(i)].close)
        << i;
}

// The stops by the rule written plainly (the step's quotient by an integer divide), over bars
// whose moves reach far and factors past the usual ones: the pane's faster step gives the same.
std::vector<int32_t> PlainStops(const std::vector<_StTa>& bars, int bf, int step, int most, long period) {
  std::vector<int32_t> out;
  int64_t sar = bars[0].low;
  bool rising = true;
  int af = bf;
  out.push_back(static_cast<int32_t>(sar));
  for (long i = 1; i < static_cast<long>(bars.size()); ++i) {
    const _StTa& bar = bars[static_cast<size_t>(i)];
    const _StTa& before = bars[static_cast<size_t>(i - 1)];
    if (rising ? bar.low < sar : bar.high > sar) {
      int64_t extreme = rising ? INT32_MIN : INT32_MAX;
      for (long k = std::max(i - period + 1, 0L); k <= i - 1; ++k)
        extreme = rising ? std::max<int64_t>(extreme, bars[static_cast<size_t>(k)].high)
                         : std::min<int64_t>(extreme, bars[static_cast<size_t>(k)].low);
      sar = extreme;
      rising = !rising;
      af = bf;
    } else {
      if (rising ? bar.high > before.high : bar.low < before.low) af = std::min(af + step, most);
      sar = sar + ((rising ? before.high : before.low) - sar) * af / 100;
    }
    if (rising) {
      if (sar > bar.low) sar = bar.low;
      else if (sar > before.low) sar = before.low;
    } else {
      if (sar < bar.high) sar = bar.high;
      else if (sar < before.high) sar = before.high;
    }
    out.push_back(static_cast<int32_t>(sar));
  }
  return out;
}

TEST_F(PricePaneSarTest, StopsFollowThePlainRuleOverWideMovesAndFactors) {
  const struct {
    const char* parameters;
    int bf, step, most;
    long period;
    int32_t swing;  // how far a bar's close moves at most
    int idleEvery;  // every so many bars one without trades (0 none)
  } cases[] = {
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=4\n", 2, 2, 20, 4, 300, 0},
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=10\n", 2, 2, 20, 10, 60000000, 0},  // distances past 2^32 / 100
      {"[SAR]\nBF=30\nIF=25\nMF=190\nPeriod=3\n", 30, 25, 190, 3, 400, 0},  // factors past the quick table
      {"[SAR]\nBF=5\nIF=-1\nMF=20\nPeriod=1\n", 5, -1, 20, 1, 500, 0},      // a falling factor, an empty window
      {"[SAR]\nBF=50\nIF=25\nMF=100\nPeriod=5\n", 50, 25, 100, 5, 300, 0},  // factors up to a whole step
      {"[SAR]\nBF=0\nIF=3\nMF=0\nPeriod=6\n", 0, 3, 0, 6, 300, 0},          // no step at all
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=10\n", 2, 2, 20, 10, 300, 7},      // bars without trades
      {"[SAR]\nBF=20\nIF=20\nMF=100\nPeriod=2\n", 20, 20, 100, 2, 5000, 11},
      // look-back windows of every length folded without a loop, and the first one past them
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=9\n", 2, 2, 20, 9, 300, 0},
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=13\n", 2, 2, 20, 13, 300, 0},
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=15\n", 2, 2, 20, 15, 300, 0},
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=16\n", 2, 2, 20, 16, 300, 0},
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=17\n", 2, 2, 20, 17, 300, 0},
      {"[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=18\n", 2, 2, 20, 18, 300, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    std::vector<_StTa> bars;
    uint32_t seed = 5;
    int32_t close = 4 * c.swing + 1000;
    for (int i = 0; i < 300; ++i) {
      seed = seed * 1103515245u + 12345u;
      close += static_cast<int32_t>(static_cast<int64_t>((seed >> 8) % 2001) * c.swing / 1000) - c.swing;
      close = std::max(close, c.swing + 10);
      const int32_t reach = static_cast<int32_t>((seed >> 20) % 7 + 1) * (c.swing / 8 + 1);
      bars.push_back(MakeBar(2020 + i / 240, 1 + i / 20 % 12, 1 + i % 20, 0, 0, close, close + reach, close - reach,
                             close));
      if (c.idleEvery > 0 && i % c.idleEvery == c.idleEvery - 1) bars.back().open = bars.back().high = bars.back().low =
          bars.back().close = 0;
    }
    CTAIndicator_SAR p;
    Show(p, IT_SAR, bars, c.parameters);
    EXPECT_EQ(p.GetSARValues(), PlainStops(bars, c.bf, c.step, c.most, c.period));
  }
}

// The scale of a page of every record: the traded bars' highs and lows and the stops, a bar
// without trades left out wherever it lies; a short page and one of many records, on every lane
// set.
TEST_F(PricePaneSarTest, ScaleOfAPageOfEveryRecord) {
  const std::vector<_StTa> traded = {PricePaneBar(1, 125, 100, 110), PricePaneBar(2, 130, 110, 120),
                                     PricePaneBar(3, 900, 120, 125), PricePaneBar(4, 140, 115, 130),
                                     PricePaneBar(5, 135, 112, 120)};
  std::vector<_StTa> walk;
  for (int i = 0; i < 300; ++i) {
    const int32_t close = 5000 + (i * 37 % 211) * (i % 3 == 0 ? 9 : -7);
    walk.push_back(MakeBar(2020 + i / 240, 1 + i / 20 % 12, 1 + i % 20, 0, 0, close, close + i % 13 + 1,
                           close - i % 11 - 1, close));
  }
  std::vector<TALaneSet> sets = WideLaneSets();
  sets.insert(sets.begin(), kTAPlainLanes);
  const std::vector<_StTa>* const pages[] = {&traded, &walk};
  for (TALaneSet set : sets)
    for (const std::vector<_StTa>* page : pages)
      for (int idle : {-1, 2, 0, 150}) {
        if (idle >= static_cast<int>(page->size())) continue;
        SCOPED_TRACE("lanes " + std::to_string(set) + ", " + std::to_string(page->size()) +
                     " records, bar without trades " + std::to_string(idle));
        LaneSetLimit limit(set);
        std::vector<_StTa> bars = *page;
        if (idle >= 0) bars[static_cast<size_t>(idle)].close = 0;
        CTAIndicator_SAR p;
        Show(p, IT_SAR, bars);
        int32_t high = INT32_MIN, low = INT32_MAX;
        for (size_t i = 0; i < bars.size(); ++i) {
          if (bars[i].close != 0) {
            high = std::max(high, bars[i].high);
            low = std::min(low, bars[i].low);
          }
          const int32_t stop = p.GetSARValues()[i];
          high = std::max(high, stop);
          low = std::min(low, stop);
        }
        long maximum = 0, minimum = 0;
        p.GetPriceRange(maximum, minimum);
        EXPECT_EQ(maximum, high);
        EXPECT_EQ(minimum, low);
      }
}

}  // namespace
