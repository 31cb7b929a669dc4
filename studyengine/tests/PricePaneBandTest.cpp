// The Bollinger band and bias panes: the bands against TA-Lib's BBANDS, flat closes, the
// multipliers and their rows, the price axis and grid snapped per market, the turning points,
// and the bias lines, their colours, texts and values against TA-Lib's SMA.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CTAIndicator_BBand.h"
#include "CTAIndicator_BIAS.h"
#include "CTAIndicator_TLINE.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "LaneSets.h"
#include "TAPriceLayers.h"

namespace {

class PricePaneOpenBBand : public CTAIndicator_BBand {
 public:
  void SetValueDotForTest(long dot) { m_nValueDot = dot; }
};

class PricePaneBandTest : public EngineTest {
 protected:
  void Show(CTAIndicatorBaseClass& p, EIndicatorType type, const std::vector<_StTa>& bars, long first, long last,
            const std::string& file = "", const CRect& rect = CRect(0, 0, 900, 300), uint32_t commodity = 0) {
    p.SetEnableAppearLeftKBarInfo(0);
    SetUpPane(p, type, rect, OrderType::ETA_MODE_MAIN,
              file.empty() ? "" : WriteParameterFile("TaConfig/Band.ini", file));
    p.SetUserWishPerPageNum(static_cast<int>(last - first + 1));
    p.ResetParameter();
    TestBarStore store(commodity ? commodity : stock, bars);
    p.SetHistoryData(&store, StdDay);
    p.SetPriceDot(2);
    p.ReCalcParameter();
    p.SetDataRange(first, last);
  }
  static long PricePaneRound(double v) { return static_cast<long>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }
  // What the defined route takes of a window of closes: its mean, the middle (the mean rounded
  // half away from zero) and the squared deviations around the middle in 128 bits.
  struct SWindow {
    double mean;
    long middle;
    __int128 deviations;
  };
  template <class Close>
  static SWindow WindowOf(const Close* closes, int period) {
    long long sum = 0;
    for (int k = 0; k < period; ++k) sum += closes[k];
    SWindow w{static_cast<double>(sum) / period, 0, 0};
    w.middle = PricePaneRound(w.mean);
    for (int k = 0; k < period; ++k) w.deviations += static_cast<__int128>(closes[k] - w.middle) * (closes[k] - w.middle);
    return w;
  }
};

TEST_F(PricePaneBandTest, BandsAgainstTaLib) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  ASSERT_EQ(bars.size(), 400u);
  CTAIndicator_BBand p;
  Show(p, IT_BBAND, bars, 0, 399);
  const STaLibSeries ref = TaLib(Dir(), "BBANDS:25,2,2,0");
  ASSERT_EQ(ref.begin, 24);
  const auto& bands = p.GetBands();
  for (int k = 0; k < 24; ++k) EXPECT_EQ(bands.at(0)[k], TAValue::kNoValue) << k;
  for (size_t j = 0; j < ref.outputs[1].size(); ++j) {
    const size_t r = 24 + j;
    EXPECT_EQ(bands.at(0)[r], PricePaneRound(ref.outputs[1][j])) << r;
    // The deviation is taken around the rounded mean: within one price unit of TA-Lib's.
    EXPECT_LE(std::fabs(bands.at(1)[r] - ref.outputs[0][j]), 1.0) << r;
    EXPECT_LE(std::fabs(bands.at(2)[r] - ref.outputs[2][j]), 1.0) << r;
  }
}

// The bands' deviation is defined in long doubles; the double route taken away from rounding
// edges must give the same integers everywhere, including where the two roots differ in their
// last bit right at an edge, on exact halves and past 2^53.
TEST_F(PricePaneBandTest, BandsRoundAsTheLongDoubleDeviationDoes) {
  auto longDouble = [](double mean, __int128 deviations, int period, double upper, double lower) {
    const double sd = static_cast<double>(std::sqrt(static_cast<long double>(deviations) / period));
    return std::pair<long, long>(PricePaneRound(mean + sd * upper), PricePaneRound(mean - sd * lower));
  };
  struct SCase {
    double mean;
    long long deviations;
    int period;
    double upper, lower;
  };
  // The first three: the double and the long-double root differ by one unit in the last place and
  // the band sits on the edge between 10000 and 10001, so the two routes round apart.
  const SCase edges[] = {
      {0x1.3825e868a255cp+13, 415, 3, 1.0, 1.0},
      {0x1.3798e4f41ef5dp+13, 2591, 3, 1.0, 1.0},
      {0x1.36ee555e4ef3fp+13, 7714, 3, 1.0, 1.0},
      {10000.5, 4, 4, 2.0, 2.0},           // exact halves: 10002.5 and 9998.5
      {-3.5, 16, 4, 0.5, 0.5},             // negative halves: -2.5 and -4.5
      {0.25, 1, 16, 1.0, 3.0},             // across zero: 0.5 and -0.5
      {2.5e6, 1LL << 62, 25, 2.0, 2.0},    // past 2^53
  };
  for (const SCase& c : edges) {
    int32_t values[3];
    TAPriceLayers::BollingerBandsOf(c.mean, 7, c.deviations, c.period, c.upper, c.lower, values);
    const auto [high, low] = longDouble(c.mean, c.deviations, c.period, c.upper, c.lower);
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], high) << c.deviations;
    EXPECT_EQ(values[2], low) << c.deviations;
  }
  // Windows of closes as the pane makes them.
  uint32_t seed = 11;
  for (int k = 0; k < 20000; ++k) {
    seed = seed * 1103515245u + 12345u;
    const int period = 2 + static_cast<int>(seed >> 24) % 40;
    const double multiples[] = {0.1, 1.5, 2.0, 2.5, 100.0};
    const double upper = multiples[(seed >> 4) % 5], lower = multiples[(seed >> 8) % 5];
    std::vector<long> closes(static_cast<size_t>(period));
    for (long& close : closes) {
      seed = seed * 1103515245u + 12345u;
      close = 100000 + static_cast<long>(seed >> 16) % 400 - 200;
    }
    const SWindow w = WindowOf(closes.data(), period);
    int32_t values[3];
    TAPriceLayers::BollingerBandsOf(w.mean, w.middle, w.deviations, period, upper, lower, values);
    const auto [high, low] = longDouble(w.mean, w.deviations, period, upper, lower);
    ASSERT_EQ(values[1], high) << k;
    ASSERT_EQ(values[2], low) << k;
  }
}

// The pane's bands, window by window, against the defined route (the deviations summed in 128
// bits) on each side of the bound where the squares' sums are kept in 64 bits: closes just below
// 2^20, and records past it, at even and at odd records, some so large that 64-bit sums of their
// squares would wrap.
TEST_F(PricePaneBandTest, LargeClosesGiveTheDefinedBandsOnEachSideOfTheNarrowSums) {
  auto huge = [](size_t first) {
    return [first](std::vector<int32_t>& closes) {
      for (size_t k = first; k < first + 16; k += 2) closes[k] = INT32_MAX - static_cast<int32_t>(k);
    };
  };
  const struct {
    const char* what;
    std::function<void(std::vector<int32_t>&)> edit;
  } cases[] = {
      {"every close just below 2^20", [](std::vector<int32_t>& closes) {
         for (size_t k = 0; k < closes.size(); ++k) closes[k] = (1 << 20) - 1 - static_cast<int32_t>(closes[k] % 7);
       }},
      {"one close of 2^20", [](std::vector<int32_t>& closes) { closes[151] = 1 << 20; }},
      {"closes near 2^31 at odd records", huge(141)},
      {"closes near 2^31 at even records", huge(160)},
  };
  std::vector<TALaneSet> sets = WideLaneSets();
  sets.insert(sets.begin(), kTAPlainLanes);
  for (const auto& c : cases) {
    std::vector<int32_t> closes;
    uint32_t seed = 5;
    for (int k = 0; k < 300; ++k) {
      seed = seed * 1103515245u + 12345u;
      closes.push_back(5000 + static_cast<int32_t>((seed >> 16) % 40));
    }
    c.edit(closes);
    std::vector<_StTa> bars;
    for (size_t k = 0; k < closes.size(); ++k)
      bars.push_back(MakeBar(2020 + static_cast<int>(k / 280), 1 + static_cast<int>(k / 28 % 10),
                             1 + static_cast<int>(k % 28), 0, 0, closes[k], closes[k], closes[k] - 3, closes[k]));
    for (TALaneSet set : sets) {
      SCOPED_TRACE(std::string(c.what) + ", lane set " + std::to_string(set));
      LaneSetLimit limit(set);
      CTAIndicator_BBand p;
      Show(p, IT_BBAND, bars, 0, static_cast<long>(bars.size()) - 1);
      const int period = p.GetBandPeriod();
      const double upper = p.GetUpperMultiplier(), lower = p.GetLowerMultiplier();
      ASSERT_EQ(p.GetBands().size(), 3u);
      for (size_t r = 0; r < bars.size(); ++r) {
        int32_t values[3] = {TAValue::kNoValue, TAValue::kNoValue, TAValue::kNoValue};
        if (r + 1 >= static_cast<size_t>(period)) {
          const SWindow w = WindowOf(closes.data() + r + 1 - period, period);
          TAPriceLayers::BollingerBandsOf(w.mean, w.middle, w.deviations, period, upper, lower, values);
        }
        for (int b = 0; b < 3; ++b) ASSERT_EQ(p.GetBands().at(b)[r], values[b]) << "band " << b << " at " << r;
      }
    }
  }
}

TEST_F(PricePaneBandTest, FlatClosesAndParameters) {
  std::vector<_StTa> bars;
  for (int k = 0; k < 40; ++k) bars.push_back(MakeBar(2024, 1, 1 + k % 28, 0, 0, 10, 12 + k % 3, 8, 10));
  PricePaneOpenBBand p;
  Show(p, IT_BBAND, bars, 0, 39, "[BOLL]\nAvg=0\nBBand_UpPercent=25\n");
  EXPECT_EQ(p.GetBandPeriod(), 25) << "a period below 1 takes the default";
  EXPECT_FLOAT_EQ(p.GetUpperMultiplier(), 2.5f);
  EXPECT_FLOAT_EQ(p.GetLowerMultiplier(), 2.0f);
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(p.GetBands().at(b)[23], TAValue::kNoValue);
    for (int r = 24; r < 40; ++r) EXPECT_EQ(p.GetBands().at(b)[r], 10) << b << " " << r;
  }
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 14) << "the range comes from the highs and lows";
  EXPECT_EQ(minimum, 8);
  // The left column lists the upper multiplier with one decimal.
  p.SetEnableAppearLeftKBarInfo(1);
  p.SetQueryLinePos(30);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("上率 2.5 "), nullptr);
  EXPECT_NE(Recorded().FindText("均線 25 "), nullptr);
  // Bands beyond the candles widen the range.
  std::vector<_StTa> swing = bars;
  for (int k = 0; k < 40; ++k) swing[k].close = swing[k].open = (k % 2) ? 20 : 2, swing[k].high = 21, swing[k].low = 1;
  CTAIndicator_BBand wide;
  Show(wide, IT_BBAND, swing, 0, 39);
  wide.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, wide.GetBandMaximum());
  EXPECT_GT(maximum, 21);
  EXPECT_LT(minimum, 1);
}

TEST_F(PricePaneBandTest, PriceAxisAndGridPerMarket) {
  const struct {
    bool index;
    std::vector<std::string> labels;
  } cases[] = {{true, {"0", "2", "5", "7", "10"}}, {false, {"0", "2.50", "5.00", "7.50", "10.00"}}};
  for (const auto& c : cases) {
    PricePaneOpenBBand p;
    Show(p, IT_BBAND, DailyBars(2024, 1, 2, 60, 500), 0, 59, "", CRect(0, 0, 900, 300), c.index ? index : stock);
    p.SetValueDotForTest(2);
    p.SetPriceRange(1000, 0);
    p.SetValueDivisions(4);
    Reset();
    p.DrawPriceData(&dc);
    const auto rec = Recorded();
    for (size_t k = 0; k < c.labels.size(); ++k) {
      const Platform::RecordedText* t = rec.FindText(c.labels[k]);
      ASSERT_NE(t, nullptr) << c.labels[k];
      const long y = p.GetInRectY(static_cast<long>(250 * k), p.GetIsDrawKeepSpace(), 0);
      EXPECT_NEAR((t->bounds.top + t->bounds.bottom) / 2.0, y, 2.0) << c.labels[k] << " sits at its unsnapped height";
    }
    if (!c.index) continue;
    // The grid step 250 is cut to 200 on the index: lines at 0 ... 800, none at 1000.
    Reset();
    p.DrawGrid(&dc);
    const auto grid = Recorded();
    const CRect data = p.GetDataRect();
    auto hasLineAt = [&](long v) {
      const long y = p.GetInRectY(v, p.GetIsDrawKeepSpace(), 0);
      for (const auto& l : grid.lines)
        if (l.from.y == y && l.to.y == y && std::labs(l.to.x - l.from.x) > data.Width() / 2) return true;
      return false;
    };
    for (long v : {0L, 200L, 400L, 600L, 800L}) EXPECT_TRUE(hasLineAt(v)) << v;
    EXPECT_FALSE(hasLineAt(1000));
    EXPECT_FALSE(hasLineAt(250));
  }
}

TEST_F(PricePaneBandTest, TurningPointsAndLabels) {
  // Wide bars: the label window is 0 and every bar is a turning high.
  CTAIndicator_BBand wide;
  Show(wide, IT_BBAND, DailyBars(2024, 1, 2, 5, 10000), 0, 4, "", CRect(0, 0, 1000, 300));
  ASSERT_GT(wide.GetTickIntervalPixels(), 60.0);
  for (long s = 0; s < 5; ++s) EXPECT_EQ(TAPriceLayers::ClassifyTurningPoint(wide, s), 1) << s;
  // Narrow bars with a window of one: of two equal highs the earlier is the turning point.
  std::vector<_StTa> bars;
  const int32_t highs[] = {10, 20, 20, 10, 5, 6, 9, 7, 3, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
  const int32_t lows[] = {5, 6, 7, 4, 2, 3, 4, 5, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  for (int k = 0; k < 20; ++k) bars.push_back(MakeBar(2024, 2, 1 + k, 0, 0, lows[k], highs[k], lows[k], lows[k]));
  CTAIndicator_BBand p;
  Show(p, IT_BBAND, bars, 0, 19);
  ASSERT_EQ(TAPriceLayers::LabelWindowBars(p, "0.20"), 1);
  EXPECT_EQ(TAPriceLayers::ClassifyTurningPoint(p, 1), 1);
  EXPECT_EQ(TAPriceLayers::ClassifyTurningPoint(p, 2), 0);
  EXPECT_EQ(TAPriceLayers::ClassifyTurningPoint(p, 4), -1);
  const auto& tp = p.GetTurningPoints();
  EXPECT_EQ(tp.highSlot, 1);
  EXPECT_EQ(tp.lowSlot, 8);
  // Mode 1 labels only the page's extremes; mode 2 none.
  const struct {
    ERegionHLPriceMode mode;
    bool others;
    bool extremes;
  } modes[] = {{RHL_ALL, true, true}, {RHL_PAGE_ONLY, false, true}, {RHL_NONE, false, false}};
  for (const auto& m : modes) {
    p.SetRegionHLPriceMode(m.mode);
    Reset();
    TAPriceLayers::DrawHighLowLabels(&dc, p, tp, 0x0000FF, 0x00FF00);
    const auto rec = Recorded();
    EXPECT_EQ(rec.FindText("0.20") != nullptr, m.extremes) << m.mode;
    EXPECT_EQ(rec.FindText("0.01") != nullptr, m.extremes) << m.mode;
    EXPECT_EQ(rec.FindText("0.09") != nullptr, m.others) << m.mode;
  }
}

// A label box is its text's width centred on the slot, from 20 pixels above the value to one
// below; at either edge of the data area it is moved inside, its width kept.
TEST_F(PricePaneBandTest, LabelBoxesStayInsideTheDataArea) {
  CTAIndicator_BBand p;
  Show(p, IT_BBAND, DailyBars(2024, 1, 2, 200, 1000), 0, 199);
  const CRect data = p.GetDataRect();
  CFont* before = dc.SelectObject(&taFont);
  const long value = 1234567;  // "12345.67"
  const long y = p.GetInRectY(value, p.GetIsDrawKeepSpace(), 0);
  const CRect middle = TAPriceLayers::GetLabelBox(p, &dc, 100, value);
  const long width = middle.Width();
  ASSERT_GT(width / 2, p.GetSlotCenterX(0) - data.left) << "the first slot's label would cross the left edge";
  ASSERT_GT(width / 2, data.right - p.GetSlotCenterX(199)) << "the last slot's label would cross the right edge";
  EXPECT_NEAR((middle.left + middle.right) / 2.0, p.GetSlotCenterX(100), 1.0);
  EXPECT_EQ(middle.top, y - 20);
  EXPECT_EQ(middle.bottom, y + 1);
  const CRect left = TAPriceLayers::GetLabelBox(p, &dc, 0, value);
  EXPECT_EQ(left.left, data.left);
  EXPECT_EQ(left.Width(), width);
  const CRect right = TAPriceLayers::GetLabelBox(p, &dc, 199, value);
  EXPECT_EQ(right.right, data.right);
  EXPECT_EQ(right.Width(), width);
  dc.SelectObject(before);
}

// The page's turning points found in one pass equal each slot's own window scan: bars with many
// equal highs and lows and a steady rise at the end, label windows from one to over twenty bars
// wide (and, prices of one digit count, many blocks of records wide), pages before the first
// record, past the last and ending before the last slot's record.
TEST_F(PricePaneBandTest, PageTurningPointsEqualEachSlotsScan) {
  const CRect rects[] = {CRect(0, 0, 2400, 300), CRect(0, 0, 900, 300), CRect(0, 0, 250, 300), CRect(0, 0, 160, 300),
                         CRect(0, 0, 70, 300)};
  const struct {
    long first, last, start, end;
  } pages[] = {{40, 119, 40, 119}, {0, 79, -20, 59}, {100, 179, 100, 179}, {60, 139, 60, 120}, {0, 159, 0, 159}, {0, 159, 0, 140}};
  int widest = 0;
  // The widths of pages whose prices all take one label window, and of pages of two.
  std::set<int> uniform, mixed;
  for (const int32_t base : {900, 5000}) {
    std::vector<_StTa> bars;
    uint32_t seed = 5;
    int32_t close = base, top = 0;
    for (int k = 0; k < 160; ++k) {
      seed = seed * 1103515245u + 12345u;
      close += static_cast<int32_t>((seed >> 16) % 7) - 3;  // small steps: many equal prices
      if (k >= 130) close = top + 5;  // a steady rise past the end of the shortened pages
      const int32_t high = close + static_cast<int32_t>((seed >> 8) % 3), low = close - static_cast<int32_t>((seed >> 12) % 3);
      top = std::max(top, high);
      bars.push_back(MakeBar(2024, 1 + k / 28, 1 + k % 28, 0, 0, close, high, low, close));
    }
    for (const CRect& rect : rects) {
      for (const auto& page : pages) {
        SCOPED_TRACE("prices from " + std::to_string(base) + ", width " + std::to_string(rect.Width()) +
                     ", page from " + std::to_string(page.start));
        CTAIndicator_BBand p;
        Show(p, IT_BBAND, bars, page.first, page.last, "", rect);
        p.SetDataRange(page.start, page.end);
        const TAPriceLayers::STurningPoints& tp = p.GetTurningPoints();
        std::vector<std::pair<int, int>> scanned;
        for (long s = 0; s < p.GetPerPageNum(); ++s)
          if (const int c = TAPriceLayers::ClassifyTurningPoint(p, s)) scanned.emplace_back(static_cast<int>(s), c);
        EXPECT_FALSE(scanned.empty());
        const std::vector<std::pair<int, int>> found(tp.points.begin(), tp.points.end());
        EXPECT_EQ(found, scanned);
        widest = std::max(widest, tp.widest);
        (base == 5000 ? uniform : mixed).insert(tp.widest);
      }
    }
  }
  EXPECT_GT(widest, 20) << "a window many bars wide";
  std::string seen;
  for (int w : uniform) seen += " " + std::to_string(w);
  // Narrow windows, middling ones and those many blocks of records wide are classified apart.
  EXPECT_TRUE(uniform.count(3) && uniform.count(15) && *uniform.rbegin() >= 40) << "window widths" << seen;
  // Prices across 999 and 1000: each record's own windows, narrow ones and ones many blocks wide.
  seen.clear();
  for (int w : mixed) seen += " " + std::to_string(w);
  EXPECT_TRUE(*mixed.begin() < 16 && *mixed.rbegin() >= 40) << "window widths" << seen;
}

// Highs of four digits and lows of three on a page of thin bars, so each side's records take their
// own wide windows: rising peaks (the first exactly 1000) and falling troughs at gaps from well
// inside the narrower window to past the wider one, so that a window of the other side's width,
// or of the wrong digit count, finds other turning points.
TEST_F(PricePaneBandTest, PageTurningPointsAcrossAPowerOfTenEqualEachSlotsScan) {
  const int gaps[] = {40, 50, 58, 64, 70, 76, 84, 96, 130, 160, 190};
  std::vector<_StTa> bars(900);
  for (size_t k = 0; k < bars.size(); ++k)
    bars[k] = MakeBar(2024, 1 + static_cast<int>(k / 28 % 12), 1 + static_cast<int>(k % 28), 0, 0, 993, 996, 990, 993);
  int32_t peak = 1000, trough = 989;
  for (size_t k = 5, g = 0; k < bars.size(); k += static_cast<size_t>(gaps[g++ % std::size(gaps)])) {
    bars[k].high = peak++;
    bars[k + 2].low = trough--;
  }
  for (const CRect& rect : {CRect(0, 0, 120, 300), CRect(0, 0, 200, 300), CRect(0, 0, 320, 300)}) {
    for (long first : {0L, 37L}) {
      SCOPED_TRACE("width " + std::to_string(rect.Width()) + ", page from " + std::to_string(first));
      CTAIndicator_BBand p;
      Show(p, IT_BBAND, bars, first, first + 799, "", rect);
      std::vector<std::pair<int, int>> scanned;
      for (long s = 0; s < p.GetPerPageNum(); ++s)
        if (const int c = TAPriceLayers::ClassifyTurningPoint(p, s)) scanned.emplace_back(static_cast<int>(s), c);
      const TAPriceLayers::STurningPoints& tp = p.GetTurningPoints();
      EXPECT_GE(tp.widest, 32) << "windows many blocks wide";
      EXPECT_GE(scanned.size(), 2u);
      const std::vector<std::pair<int, int>> found(tp.points.begin(), tp.points.end());
      EXPECT_EQ(found, scanned);
    }
  }
}

// The same at the top of the 32-bit range, where the complemented lows reach the least value and
// the first record has no window before it: every price of one width, highs and lows within a
// few units of the largest value.
TEST_F(PricePaneBandTest, PageTurningPointsAtThePriceExtremesEqualEachSlotsScan) {
  std::vector<_StTa> bars;
  uint32_t seed = 8;
  for (int k = 0; k < 120; ++k) {
    seed = seed * 1103515245u + 12345u;
    const int32_t high = INT32_MAX - static_cast<int32_t>((seed >> 12) % 3);
    const int32_t low = high - static_cast<int32_t>((seed >> 16) % 3);
    bars.push_back(MakeBar(2024, 1 + k / 28, 1 + k % 28, 0, 0, low, high, low, low));
  }
  bars[0].high = bars[0].low = INT32_MAX;
  for (const CRect& rect : {CRect(0, 0, 2400, 300), CRect(0, 0, 400, 300)}) {
    for (long first : {0L, 30L}) {
      SCOPED_TRACE("width " + std::to_string(rect.Width()) + ", page from " + std::to_string(first));
      CTAIndicator_BBand p;
      Show(p, IT_BBAND, bars, first, first + 89, "", rect);
      std::vector<std::pair<int, int>> scanned;
      for (long s = 0; s < p.GetPerPageNum(); ++s)
        if (const int c = TAPriceLayers::ClassifyTurningPoint(p, s)) scanned.emplace_back(static_cast<int>(s), c);
      const TAPriceLayers::STurningPoints& tp = p.GetTurningPoints();
      EXPECT_FALSE(scanned.empty());
      const std::vector<std::pair<int, int>> found(tp.points.begin(), tp.points.end());
      EXPECT_EQ(found, scanned);
    }
  }
}

// The band and channel panes' ranges come from the page's bars that traded: a bar without a
// close (its high and low far outside the others) is passed over.
TEST_F(PricePaneBandTest, PageRangesPassOverBarsWithoutTrades) {
  std::vector<_StTa> bars;
  for (int k = 0; k < 60; ++k) {
    const int32_t close = 1000 + (k * 37) % 23;
    bars.push_back(MakeBar(2024, 1 + k / 28, 1 + k % 28, 0, 0, close, close + 4, close - 3, close));
  }
  bars[30].open = bars[30].close = 0;
  bars[30].high = 5000;
  bars[30].low = 1;
  long high = LONG_MIN, low = LONG_MAX;
  for (const _StTa& bar : bars) {
    if (bar.close == 0) continue;
    high = std::max<long>(high, bar.high);
    low = std::min<long>(low, bar.low);
  }
  long maximum = 0, minimum = 0;
  CTAIndicator_BBand bands;
  Show(bands, IT_BBAND, bars, 0, 59);
  bands.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, std::max(high, bands.GetBandMaximum()));
  EXPECT_EQ(minimum, std::min(low, bands.GetBandMinimum()));
  CTAIndicator_TLINE channel;
  Show(channel, IT_TRACKLINE, bars, 0, 59);
  channel.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, static_cast<long>(high + static_cast<double>(high) * channel.GetTop() / 100));
  EXPECT_EQ(minimum, static_cast<long>(low - static_cast<double>(low) * channel.GetBottom() / 100));
}

TEST_F(PricePaneBandTest, BiasLinesAndTexts) {
  std::vector<_StTa> bars = DailyBars(2024, 1, 2, 40, 1000);
  CTAIndicator_BIAS p;
  Show(p, IT_BIAS, bars, 0, 39, "[BIAS]\na1=6\na2=0\na3=24\n");
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  EXPECT_EQ(p.GetPeriods(), (std::vector<int>{6, 24}));
  EXPECT_EQ(p.GetColours(), (std::vector<COLORREF>{palette->GetLayoutColor(52), palette->GetLayoutColor(54)}));
  p.SetQueryLinePos(30);
  Reset();
  p.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("BIAS  6"), nullptr);
  EXPECT_NE(Recorded().FindText("BIAS 24"), nullptr);
  EXPECT_EQ(p.GetSeries().at(0)[4], TAValue::kNoValue);
  EXPECT_NE(p.GetSeries().at(0)[5], TAValue::kNoValue);
  // Closes 5617 and 4383 over two bars: average 5000, bias -1234 read as -12.34.
  CTAIndicator_BIAS two;
  Show(two, IT_BIAS, {MakeDay(2024, 1, 2, 5617), MakeDay(2024, 1, 3, 4383), MakeDay(2024, 1, 4, 0)}, 0, 2,
       "[BIAS]\na1=2\na2=0\na3=0\n");
  ASSERT_EQ(two.GetSeries().at(0)[1], -1234);
  EXPECT_EQ(two.GetSeries().at(0)[2], TAValue::kNoValue) << "a close of 0 in the window";
  two.SetQueryLinePos(1);
  Reset();
  two.DrawIndicator(&dc);
  EXPECT_NE(Recorded().FindText("-12.34"), nullptr);
}

// In the wide left column a BIAS line keeps the cell of its place: with the 10-bar line not yet
// valued, the 5-bar line stays in the second cell.
TEST_F(PricePaneBandTest, BiasLeftColumnLinesKeepTheirCells) {
  CTAIndicator_BIAS p;
  p.SetIndicatorDOHLShowType(LKS_WIDE);
  ShowRecords(p, IT_BIAS, DailyBars(2024, 1, 2, 30, 1000), "TaConfig/BIASl.ini", "[BIAS]\na1=10\na2=5\na3=0\n", 0,
              29, 2, CRect(0, 0, 900, 400), 1);
  auto box = [&](long q) {
    p.SetQueryLinePos(q);
    Reset();
    p.DrawIndicator(&dc);
    const auto* text = Recorded().FindText("BIAS  5");
    return text ? CRect(text->bounds) : CRect(-1, -1, -1, -1);
  };
  const CRect both = box(20);
  ASSERT_GE(both.left, 0);
  EXPECT_EQ(box(6), both) << "the 10-bar line has no value on bar 6";
}

// A negative period's window holds no record: its average is 0 and the line has no value
// anywhere (the window must not reach past the records to find one), so the pane is empty.
TEST_F(PricePaneBandTest, BiasOfANegativePeriodHasNoValue) {
  CTAIndicator_BIAS p;
  Show(p, IT_BIAS, DailyBars(2024, 1, 2, 30, 1000), 0, 29, "[BIAS]\na1=-3\na2=0\na3=0\n");
  ASSERT_EQ(p.GetPeriods(), (std::vector<int>{-3}));
  EXPECT_EQ(p.IsCalcResultEmpty(), 1);
  long maximum = 0, minimum = 0;
  p.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 100);
  EXPECT_EQ(minimum, 0);
}

TEST_F(PricePaneBandTest, BiasAgainstTaLibAverage) {
  if (!TaReferenceInstalled()) GTEST_SKIP() << "tests/fixtures/ta_reference is not installed (scripts/setup)";
  const std::vector<_StTa> bars = ReferenceBars(Dir());
  CTAIndicator_BIAS p;
  Show(p, IT_BIAS, bars, 0, 399, "[BIAS]\na1=6\na2=12\na3=24\n");
  const int periods[] = {6, 12, 24};
  for (unsigned k = 0; k < 3; ++k) {
    const STaLibSeries ref = TaLib(Dir(), "SMA:" + std::to_string(periods[k]));
    ASSERT_EQ(ref.begin, periods[k] - 1);
    const TAValueSeries& line = p.GetSeries().at(k);
    EXPECT_EQ(line[static_cast<size_t>(ref.begin - 1)], TAValue::kNoValue);
    for (size_t j = 0; j < ref.outputs[0].size(); ++j) {
      const size_t r = ref.begin + j;
      const int64_t a = static_cast<int64_t>(std::trunc(ref.outputs[0][j]));
      EXPECT_EQ(line[r], static_cast<int32_t>((bars[r].close - a) * 10000 / a)) << k << " " << r;
    }
  }
}

}  // namespace

// The traded bars' extremes the turning points' pass gives equal a plain scan of the asked
// records: ranges starting and ending at every lane position, bars without a close (far outside
// the others) in any lane, and a range with no traded bar at all.
TEST_F(PricePaneBandTest, TradedExtremesOfTheTurningPointsPassEqualAScan) {
  std::vector<_StTa> bars;
  uint32_t seed = 11;
  for (int k = 0; k < 64; ++k) {
    seed = seed * 1103515245u + 12345u;
    const int32_t close = 1000 + static_cast<int32_t>((seed >> 16) % 40);
    bars.push_back(MakeBar(2024, 1 + k / 28, 1 + k % 28, 0, 0, close, close + 3, close - 2, close));
  }
  for (int k : {5, 18, 19, 20, 21, 33, 47}) {
    bars[k].open = bars[k].close = 0;
    bars[k].high = 9000 + k;
    bars[k].low = 1 + k;
  }
  CTAIndicator_BBand p;
  Show(p, IT_BBAND, bars, 0, 63);
  struct {
    long from, to;
  } const ranges[] = {{0, 63}, {1, 62}, {2, 61}, {3, 60}, {5, 5}, {4, 9}, {17, 22}, {18, 21}, {6, 17}, {30, 50}};
  for (const auto& range : ranges) {
    SCOPED_TRACE("records " + std::to_string(range.from) + " to " + std::to_string(range.to));
    bool found = false;
    long high = INT32_MIN, low = INT32_MAX;
    for (long k = range.from; k <= range.to; ++k) {
      if (bars[static_cast<size_t>(k)].close == 0) continue;
      found = true;
      high = std::max<long>(high, bars[static_cast<size_t>(k)].high);
      low = std::min<long>(low, bars[static_cast<size_t>(k)].low);
    }
    TAPriceLayers::STurningPoints tp;
    TAPriceLayers::STradedExtremes traded;
    traded.from = range.from;
    traded.to = range.to;
    TAPriceLayers::FindTurningPoints(p, tp, false, &traded);
    ASSERT_TRUE(traded.given);
    EXPECT_EQ(traded.found, found);
    if (found) {
      EXPECT_EQ(traded.high, high);
      EXPECT_EQ(traded.low, low);
    }
    // The highs and lows laid out for the windows are those of the records.
    std::vector<std::pair<int, int>> scanned;
    for (long s = 0; s < p.GetPerPageNum(); ++s)
      if (const int c = TAPriceLayers::ClassifyTurningPoint(p, s)) scanned.emplace_back(static_cast<int>(s), c);
    const std::vector<std::pair<int, int>> points(tp.points.begin(), tp.points.end());
    EXPECT_EQ(points, scanned);
  }
}

// The page's turning points in each lane set the processor has are, bit for bit, those of the
// plain loops (points, extreme slots, each slot's reach, the widest window and the traded bars'
// extremes), and those are each slot's own scan: over the bundled bars and the edges the vector
// passes leave to their tails - fewer records than a window, windows of one bar, equal prices,
// bars without prices and prices at the top of the 32-bit range - with label windows narrow,
// middling and many blocks of records wide, and pages before the first record and past the last.
TEST_F(PricePaneBandTest, TurningPointsInEachLaneSetEqualThePlainLoops) {
  std::vector<std::pair<std::string, std::vector<_StTa>>> histories;
  histories.emplace_back("bundled bars", ReferenceBars(Dir()));
  ASSERT_EQ(histories.back().second.size(), 400u);
  const std::vector<_StTa>& bundled = histories.back().second;
  histories.emplace_back("fewer records than a window", std::vector<_StTa>(bundled.begin(), bundled.begin() + 7));
  std::vector<_StTa> still = bundled;
  for (_StTa& bar : still) bar.open = bar.high = bar.low = bar.close = 5000;
  histories.emplace_back("equal prices", still);
  std::vector<_StTa> steps = bundled;
  // Few price levels: many highs and lows equal to their neighbours'.
  for (_StTa& bar : steps) {
    bar.high = bar.high / 400 * 400;
    bar.low = bar.low / 400 * 400;
  }
  histories.emplace_back("few price levels", steps);
  std::vector<_StTa> gaps = bundled;
  for (size_t k = 0; k < gaps.size(); ++k) {
    if (k % 9 == 4 || (k >= 200 && k < 230)) gaps[k].open = gaps[k].high = gaps[k].low = gaps[k].close = 0;
    if (k % 7 == 3) gaps[k].open = gaps[k].close = 0;
  }
  histories.emplace_back("bars without prices", gaps);
  std::vector<_StTa> untraded = bundled;
  for (size_t k = 0; k < untraded.size(); k += 5) untraded[k].open = untraded[k].close = 0;
  histories.emplace_back("bars without trades", untraded);
  std::vector<_StTa> top = bundled;
  for (size_t k = 0; k < top.size(); ++k) {
    top[k].high = INT32_MAX - static_cast<int32_t>((k * 7) % 3);
    top[k].low = top[k].high - static_cast<int32_t>((k * 5) % 3);
    top[k].open = top[k].close = top[k].low;
  }
  histories.emplace_back("prices at the top of 32 bits", top);

  const CRect rects[] = {CRect(0, 0, 2400, 300), CRect(0, 0, 2000, 300), CRect(0, 0, 1800, 300), CRect(0, 0, 1300, 300),
                         CRect(0, 0, 900, 300),  CRect(0, 0, 400, 300),  CRect(0, 0, 250, 300),  CRect(0, 0, 160, 300)};
  const struct {
    long first, last, start, end;
  } pages[] = {{0, 49, 0, 49}, {40, 199, 40, 199}, {0, 399, 0, 399}, {0, 99, -30, 69}, {300, 399, 330, 429},
               {100, 220, 100, 180}};
  std::set<int> widths;
  std::vector<TALaneSet> sets = WideLaneSets();
  sets.insert(sets.begin(), kTAPlainLanes);
  for (const auto& [what, bars] : histories) {
    for (const CRect& rect : rects) {
      for (const auto& page : pages) {
        SCOPED_TRACE(what + ", width " + std::to_string(rect.Width()) + ", page from " + std::to_string(page.start) +
                     " to " + std::to_string(page.end));
        CTAIndicator_BBand p;
        Show(p, IT_BBAND, bars, page.first, page.last, "", rect);
        p.SetDataRange(page.start, page.end);
        struct SFound {
          std::vector<std::pair<int, int>> points;
          int highSlot, lowSlot, widest;
          std::vector<int> reach;
          bool given, found;
          long high, low;
          bool operator==(const SFound&) const = default;
        };
        auto find = [&](TALaneSet set) {
          LaneSetLimit limit(set);
          TAPriceLayers::STurningPoints tp;
          TAPriceLayers::STradedExtremes traded;
          traded.from = std::max(0L, page.start);
          traded.to = std::min<long>(static_cast<long>(bars.size()) - 1, page.end);
          TAPriceLayers::FindTurningPoints(p, tp, false, &traded);
          return SFound{{tp.points.begin(), tp.points.end()}, tp.highSlot, tp.lowSlot, tp.widest, tp.reach,
                        traded.given, traded.found, traded.given ? traded.high : 0, traded.given ? traded.low : 0};
        };
        const SFound plain = find(kTAPlainLanes);
        std::vector<std::pair<int, int>> scanned;
        for (long s = 0; s < p.GetPerPageNum(); ++s)
          if (const int c = TAPriceLayers::ClassifyTurningPoint(p, s)) scanned.emplace_back(static_cast<int>(s), c);
        EXPECT_EQ(plain.points, scanned) << "the plain loops against each slot's scan";
        widths.insert(plain.widest);
        for (TALaneSet set : sets) {
          const SFound wide = find(set);
          EXPECT_EQ(wide.points, plain.points) << "lane set " << set;
          EXPECT_TRUE(wide == plain) << "lane set " << set;
        }
      }
    }
  }
  std::string seen;
  for (int w : widths) seen += " " + std::to_string(w);
  // Every width of the windows read directly (one bar to eight), middling ones (block maxima) and
  // windows many blocks wide.
  auto within = [&](int least, int most) {
    const auto it = widths.lower_bound(least);
    return it != widths.end() && *it <= most;
  };
  bool narrow = true;
  for (int w = 1; w <= 8; ++w) narrow = narrow && widths.count(w);
  EXPECT_TRUE(narrow && within(9, 31) && *widths.rbegin() >= 40) << "window widths" << seen;
}
