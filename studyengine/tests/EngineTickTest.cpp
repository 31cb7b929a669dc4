// Live ticks: a pane that keeps one store across deliveries updates only from the newest record
// on, and every series it then holds equals, bit for bit, a whole calculation of a fresh pane
// over a fresh copy of the same records - through ticks of the newest bar, an appended bar and
// a reload of settled bars.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "CTAIndicatorMgr.h"
#include "CTAIndicator_ADLine.h"
#include "CTAIndicator_AR.h"
#include "CTAIndicator_BBand.h"
#include "CTAIndicator_BullBear.h"
#include "CTAIndicator_CloseLine.h"
#include "CTAIndicator_KD.h"
#include "CTAIndicator_KLine.h"
#include "CTAIndicator_MACD.h"
#include "CTAIndicator_Momentum.h"
#include "CTAIndicator_RSI.h"
#include "CTAIndicator_SAR.h"
#include "CTAIndicator_TLINE.h"
#include "CTAIndicator_TOWER.h"
#include "CTAIndicator_TimeAxis.h"
#include "CTAIndicator_Volume.h"
#include "CTAIndicator_VolumeFlow.h"
#include "CTAIndicator_TR.h"
#include "CTAOscillatorPane.h"
#include "CTAPriceLayerPane.h"
#include "TALaneVectors.h"
#include "TAPriceLayers.h"
#include "EngineTestSupport.h"
#include "LaneSets.h"

namespace {

// A store the test changes as the history feed would, with the feed's settled serial.
class TickTestStore : public CTAHistoryDataMemory {
 public:
  TickTestStore(uint32_t commodity, const std::vector<_StTa>& bars) {
    SetCommodityKey(commodity);
    m_dqHistoryData.assign(bars.begin(), bars.end());
  }
  _StTa& Newest() { return m_dqHistoryData.back(); }
  void Append(const _StTa& bar) { m_dqHistoryData.push_back(bar); }
  // A settled record corrected; `announce` false breaks the feed's promise on purpose.
  void Rewrite(size_t index, int32_t close, bool announce = true) {
    m_dqHistoryData[index].close = close;
    if (announce) NoteSettledRecordsChanged();
  }
  std::vector<_StTa> Bars() const { return {m_dqHistoryData.begin(), m_dqHistoryData.end()}; }
};

// Day bars with moving prices and volumes, a few of them without trades; `drift` is added to
// every close's step (a falling market ends with falling trends).
std::vector<_StTa> TickTestBars(int count, int32_t drift = 0) {
  std::vector<_StTa> bars;
  uint32_t seed = 11;
  int32_t close = 10000;
  _StTa bar = MakeDay(2020, 1, 1, close);
  for (int k = 0; k < count; ++k) {
    seed = seed * 1103515245u + 12345u;
    const int32_t previous = close;
    close += static_cast<int32_t>((seed >> 16) % 61) - 30 + drift;
    bar.open = close - static_cast<int32_t>((seed >> 8) % 9);
    bar.high = close + static_cast<int32_t>((seed >> 12) % 25);
    bar.low = close - static_cast<int32_t>((seed >> 20) % 25);
    bar.close = close;
    bar.change = close - previous;
    bar.volume = 500 + static_cast<int64_t>((seed >> 4) % 900);
    if (k % 97 == 50) bar.open = bar.high = bar.low = bar.close = 0;  // a bar without trades
    bars.push_back(bar);
    HistoryRecord::StepRecordDate(bar, 1);
  }
  return bars;
}

// Every series a pane holds, as bit patterns, named for the failure message.
struct STickSeries {
  std::string name;
  std::vector<uint64_t> bits;
};

template <class Values>
void AddTickSeries(std::vector<STickSeries>& out, const std::string& name, const Values& s) {
  STickSeries series{name, {}};
  for (int32_t v : s) series.bits.push_back(static_cast<uint32_t>(v));
  out.push_back(std::move(series));
}

// A series of wider integers (64-bit values, factors), each value's bits as they are.
template <class Values>
void AddTickValues(std::vector<STickSeries>& out, const std::string& name, const Values& values) {
  STickSeries series{name, {}};
  for (auto v : values) series.bits.push_back(static_cast<uint64_t>(v));
  out.push_back(std::move(series));
}

template <class Key>
void AddTickSeriesMap(std::vector<STickSeries>& out, const std::string& prefix, const std::map<Key, TAValueSeries>& m) {
  int i = 0;
  for (const auto& [key, s] : m) AddTickSeries(out, prefix + std::to_string(i++), s);
}

std::vector<STickSeries> TickSeriesOf(CTAIndicatorBaseClass& pane) {
  std::vector<STickSeries> out;
  if (auto* p = dynamic_cast<CTAIndicator_KLine*>(&pane)) {
    AddTickSeriesMap(out, "average ", p->GetAverageValues());
    AddTickSeriesMap(out, "band ", p->GetBandValues());
    if (const TAValueSeries* closes = p->GetCloseLineValues()) AddTickSeries(out, "close line", *closes);
  } else if (auto* p = dynamic_cast<CTAIndicator_MACD*>(&pane)) {
    for (const auto& [name, s] : p->GetSeries()) {
      STickSeries series{static_cast<const char*>(name), {}};
      for (double v : s) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        series.bits.push_back(bits);
      }
      out.push_back(std::move(series));
    }
    long lineMax = 0, lineMin = 0;
    p->GetLineRange(lineMax, lineMin);
    out.push_back({"line range", {static_cast<uint64_t>(lineMax), static_cast<uint64_t>(lineMin),
                                  static_cast<uint64_t>(p->GetScaleFactor())}});
  } else if (auto* p = dynamic_cast<CTAIndicator_KD*>(&pane)) {
    AddTickSeriesMap(out, "KD ", p->GetSeries());
  } else if (auto* p = dynamic_cast<CTAIndicator_RSI*>(&pane)) {
    AddTickSeriesMap(out, "RSI ", p->GetSeries());
  } else if (auto* p = dynamic_cast<CTAIndicator_BullBear*>(&pane)) {
    AddTickSeriesMap(out, "line ", p->GetSeries());
    AddTickSeries(out, "difference", p->GetDiff());
  } else if (auto* p = dynamic_cast<CTAIndicator_MTM1*>(&pane)) {
    AddTickSeries(out, "momentum", p->GetMomentum());
    AddTickSeries(out, "average", p->GetAverage());
  } else if (auto* p = dynamic_cast<CTAIndicator_ARMAR*>(&pane)) {
    AddTickSeries(out, "AR", p->GetAR());
    AddTickSeriesMap(out, "average ", p->GetAverages());
  } else if (auto* p = dynamic_cast<CTAIndicator_TAPI*>(&pane)) {
    AddTickSeries(out, "TAPI", p->GetSeries());
  } else if (auto* p = dynamic_cast<CTAIndicator_BBand*>(&pane)) {
    AddTickSeriesMap(out, "band ", p->GetBands());
  } else if (auto* p = dynamic_cast<CTAPeriodLinesPane*>(&pane)) {
    AddTickSeriesMap(out, "line ", p->GetSeries());
  } else if (auto* p = dynamic_cast<CTANamedLinesPane*>(&pane)) {
    AddTickSeriesMap(out, "line ", p->GetSeries());
  } else if (auto* p = dynamic_cast<CTAIndicator_SAR*>(&pane)) {
    AddTickSeries(out, "stop", p->GetSARValues());
    AddTickValues(out, "factor", p->GetFactors());
  } else if (auto* p = dynamic_cast<CTAIndicator_CloseLine*>(&pane)) {
    AddTickSeriesMap(out, "close ", p->GetLines());
    AddTickSeriesMap(out, "average ", p->GetAverages());
  } else if (auto* p = dynamic_cast<CTAIndicator_TLINE*>(&pane)) {
    AddTickSeriesMap(out, "channel ", p->GetLines());
  } else if (auto* p = dynamic_cast<CTAIndicator_TOWER*>(&pane)) {
    STickSeries states{"states", {}}, closes{"closes", {}};
    for (const auto& [bar, state] : p->GetStates()) states.bits.push_back(static_cast<uint64_t>(bar) << 8 | (state + 1));
    for (const auto& [bar, close] : p->GetCloses())
      closes.bits.push_back(static_cast<uint64_t>(bar) << 32 | static_cast<uint32_t>(close));
    out.push_back(std::move(states));
    out.push_back(std::move(closes));
  } else if (auto* p = dynamic_cast<CTAIndicator_ADLine*>(&pane)) {
    AddTickValues(out, "A/D line", p->GetLine());
  } else if (auto* p = dynamic_cast<CTAIndicator_OBV*>(&pane)) {
    for (const auto& [k, s] : p->GetSeries()) AddTickValues(out, "OBV line " + std::to_string(k), s);
  } else if (auto* p = dynamic_cast<CTAFlowLinePane*>(&pane)) {
    AddTickSeries(out, "flow line", p->GetSeries());
  } else if (auto* p = dynamic_cast<CTAIndicator_Volume*>(&pane)) {
    for (const auto& [k, s] : p->GetSeries()) AddTickValues(out, "volume average " + std::to_string(k), s);
    int64_t maximum = 0, minimum = 0;
    int intervals = 0;
    p->GetScale(maximum, minimum, intervals);
    out.push_back({"volume scale", {static_cast<uint64_t>(maximum), static_cast<uint64_t>(minimum),
                                    static_cast<uint64_t>(intervals)}});
  }
  if (auto* p = dynamic_cast<CTAPriceLayerPane*>(&pane)) {
    const TAPriceLayers::STurningPoints& tp = p->GetTurningPoints();
    STickSeries turning{"turning points", {}};
    for (const auto& [slot, kind] : tp.points) turning.bits.push_back(static_cast<uint64_t>(slot) << 8 | (kind + 1));
    turning.bits.push_back(static_cast<uint64_t>(tp.highSlot));
    turning.bits.push_back(static_cast<uint64_t>(tp.lowSlot));
    out.push_back(std::move(turning));
  }
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  out.push_back({"range", {static_cast<uint64_t>(maximum), static_cast<uint64_t>(minimum)}});
  return out;
}

struct TickPaneDeleter {
  void operator()(CTAIndicatorBaseClass* pane) const { CTAIndicatorMgr::Instance().DestoryIndicator(pane); }
};
using TickPane = std::unique_ptr<CTAIndicatorBaseClass, TickPaneDeleter>;

class EngineTickTest : public EngineTest {
 protected:
  TickPane MakePane(EIndicatorType type) {
    TickPane pane(CTAIndicatorMgr::Instance().CreateIndicator(type));
    if (pane) SetUpPane(*pane, type, CRect(0, 0, 1200, 400));
    return pane;
  }
  static void Tick(CTAIndicatorBaseClass& pane, TickTestStore& store) {
    pane.SetHistoryData(&store, StdDay);
    pane.ReCalcParameter();
  }
  // The same records in a fresh store, calculated whole by a fresh pane.
  std::vector<STickSeries> Whole(EIndicatorType type, const TickTestStore& live) {
    TickPane pane = MakePane(type);
    TickTestStore copy(stock, live.Bars());
    Tick(*pane, copy);
    return TickSeriesOf(*pane);
  }
  void ExpectSameAsWhole(CTAIndicatorBaseClass& pane, EIndicatorType type, const TickTestStore& store,
                         const char* step) {
    const std::vector<STickSeries> held = TickSeriesOf(pane), whole = Whole(type, store);
    ASSERT_EQ(held.size(), whole.size()) << step;
    for (size_t i = 0; i < held.size(); ++i) {
      EXPECT_EQ(held[i].name, whole[i].name) << step;
      EXPECT_EQ(held[i].bits, whole[i].bits) << step << ": " << held[i].name;
    }
  }
};

const EIndicatorType kTickTestTypes[] = {
    IT_KLINE, IT_KD,  IT_MACD,  IT_RSI, IT_DMI,   IT_ADX, IT_AVGTR, IT_BULLBEAR, IT_DUALLINE_DIVERGENCE,
    IT_CCI,   IT_CDP, IT_MOMENTUM, IT_MTM1, IT_PSY, IT_VR,  IT_WMSR,  IT_TR,       IT_TAPI,
    IT_AR,    IT_ARBR, IT_ARMAR, IT_BBAND, IT_BIAS, IT_VOLUME, IT_ADLINE, IT_OBV, IT_SAR, IT_TOWER, IT_PMAO, IT_CLOSELINE, IT_TRACKLINE, IT_MFI};

TEST_F(EngineTickTest, EveryTickEqualsAWholeCalculation) {
  for (int32_t drift : {0, -8}) {
    for (EIndicatorType type : kTickTestTypes) {
      SCOPED_TRACE("indicator type " + std::to_string(static_cast<int>(type)) + ", drift " + std::to_string(drift));
      TickTestStore store(stock, TickTestBars(400, drift));
      TickPane pane = MakePane(type);
      ASSERT_NE(pane, nullptr);
      Tick(*pane, store);
      const std::vector<STickSeries> first = TickSeriesOf(*pane);
      size_t values = 0;
      for (const STickSeries& s : first) values += s.bits.size();
      ASSERT_GT(values, 100u) << "the pane computed its series";
      ExpectSameAsWhole(*pane, type, store, "first delivery");

      // Close, high, low, volume: the third makes the page's largest volume, the fourth takes it
      // back; the fifth makes the page's highest high and lowest low, the sixth takes them back.
      const int32_t moves[6][4] = {{+40, +55, -5, 37}, {-70, +10, -90, 37},     {+5, +5, +5, 6000},
                                   {+1, 0, 0, -6000},  {0, +5000, -5000, 0}, {0, -5000, +5000, 0}};
      for (const auto& move : moves) {
        _StTa& newest = store.Newest();
        newest.close += move[0];
        newest.high += move[1];
        newest.low += move[2];
        newest.change += move[0];
        newest.volume += move[3];
        Tick(*pane, store);
        ExpectSameAsWhole(*pane, type, store, "tick of the newest bar");
      }
      _StTa next = store.Newest();
      HistoryRecord::StepRecordDate(next, 1);
      next.change = 25;
      next.close += 25;
      next.high = next.close + 30;
      next.low = next.close - 10;
      next.open = next.close - 5;
      next.volume = 999;
      store.Append(next);
      Tick(*pane, store);
      ExpectSameAsWhole(*pane, type, store, "appended bar");
      store.Newest().close -= 12;
      Tick(*pane, store);
      ExpectSameAsWhole(*pane, type, store, "tick of the appended bar");

      // The feed reloads: a settled bar inside the page and one long before it change.
      store.Rewrite(395, store.Bars()[395].close + 200);
      store.Rewrite(3, store.Bars()[3].close - 150);
      Tick(*pane, store);
      ExpectSameAsWhole(*pane, type, store, "settled bars reloaded");
      store.Newest().close += 3;
      Tick(*pane, store);
      ExpectSameAsWhole(*pane, type, store, "tick after the reload");

      // A tick while the page is scrolled back, then the page at the newest bar again.
      long start = 0, end = 0;
      pane->GetDataRange(start, end);
      pane->SetDataRange(start - 200, end - 200);
      store.Newest().close -= 60;
      store.Newest().change -= 60;
      Tick(*pane, store);
      pane->SetDataRange(start, end);
      ExpectSameAsWhole(*pane, type, store, "page back at the newest bar");
      store.Newest().close += 2;
      Tick(*pane, store);
      ExpectSameAsWhole(*pane, type, store, "tick after paging back");
    }
  }
}

// The volume pane keeps the extremes its averages' kernel found for the range scan where the
// lane set carries them: ticks that make and take back the page's largest average on the newest
// bar, an appended bar and a page scrolled back still give a whole calculation's scale, in every
// lane set.
TEST_F(EngineTickTest, VolumeTicksEqualAWholeCalculationInEveryLaneSet) {
  std::vector<TALaneSet> sets = WideLaneSets();
  sets.insert(sets.begin(), kTAPlainLanes);
  for (TALaneSet set : sets) {
    SCOPED_TRACE("lanes " + std::to_string(set));
    LaneSetLimit limit(set);
    TickTestStore store(stock, TickTestBars(400));
    TickPane pane = MakePane(IT_VOLUME);
    ASSERT_NE(pane, nullptr);
    Tick(*pane, store);
    ExpectSameAsWhole(*pane, IT_VOLUME, store, "first delivery");
    for (int64_t volume : {int64_t{60000}, int64_t{-59990}, int64_t{-400}, int64_t{400}}) {
      store.Newest().volume += volume;
      Tick(*pane, store);
      ExpectSameAsWhole(*pane, IT_VOLUME, store, "tick of the newest bar");
    }
    _StTa next = store.Newest();
    HistoryRecord::StepRecordDate(next, 1);
    next.volume = 70000;
    store.Append(next);
    Tick(*pane, store);
    ExpectSameAsWhole(*pane, IT_VOLUME, store, "appended bar");
    long start = 0, end = 0;
    pane->GetDataRange(start, end);
    pane->SetDataRange(start - 150, end - 150);
    store.Newest().volume = 10;
    Tick(*pane, store);
    pane->SetDataRange(start, end);
    ExpectSameAsWhole(*pane, IT_VOLUME, store, "page back at the newest bar");

    // A bar without trades or volume: the averages over it have no value, so the least average
    // shown (at least 1000) keeps the scale's floor above what one over the empty bar would be.
    std::vector<_StTa> bars = TickTestBars(300);
    for (size_t k = 0; k < bars.size(); ++k) bars[k].volume = 1000 + static_cast<int64_t>(k % 7) * 10;
    bars[295].open = bars[295].high = bars[295].low = bars[295].close = 0;
    bars[295].volume = 0;
    TickTestStore empty(stock, bars);
    TickPane idle = MakePane(IT_VOLUME);
    Tick(*idle, empty);
    int64_t maximum = 0, minimum = 0;
    int intervals = 0;
    static_cast<CTAIndicator_Volume&>(*idle).GetScale(maximum, minimum, intervals);
    EXPECT_GT(minimum, 900) << "the scale's floor";
    EXPECT_GE(maximum, 1060) << "the scale's top";
  }
}

// A short history: the ticks and appended bars fall inside the first windows of the panes'
// averages and smoothings (ADX: 2 x 14 bars), where those are still being started.
TEST_F(EngineTickTest, TicksWithinTheFirstWindowsEqualAWholeCalculation) {
  for (EIndicatorType type : kTickTestTypes) {
    SCOPED_TRACE("indicator type " + std::to_string(static_cast<int>(type)));
    TickTestStore store(stock, TickTestBars(12));
    TickPane pane = MakePane(type);
    ASSERT_NE(pane, nullptr);
    Tick(*pane, store);
    for (int step = 0; step < 24; ++step) {
      if (step % 3 == 2) {
        _StTa next = store.Newest();
        HistoryRecord::StepRecordDate(next, 1);
        next.close += 9 - step;
        next.high = next.close + 4 + step % 5;
        next.low = next.close - 6;
        next.change = 9 - step;
        store.Append(next);
      } else {
        store.Newest().close += step % 2 ? -7 : 11;
        store.Newest().high += 3;
        store.Newest().change += step % 2 ? -7 : 11;
      }
      Tick(*pane, store);
      ExpectSameAsWhole(*pane, type, store, ("step " + std::to_string(step)).c_str());
    }
  }
}

// The panes that keep their page and its range across live ticks, through ticks that take the
// newest bar's trades away and give them back (its close, high and low 0, as a bar without
// trades), that make the newest bar the page's extreme of every line and take it back, in a
// page ending on the newest bar and in one scrolled back from it.
TEST_F(EngineTickTest, KeptPagesEqualAWholeCalculationThroughABarWithoutTrades) {
  const EIndicatorType types[] = {IT_SAR, IT_TOWER, IT_BULLBEAR, IT_DUALLINE_DIVERGENCE, IT_PMAO};
  for (EIndicatorType type : types) {
    for (int back : {0, 30}) {
      SCOPED_TRACE("indicator type " + std::to_string(static_cast<int>(type)) + ", page scrolled back " +
                   std::to_string(back));
      TickTestStore store(stock, TickTestBars(300, -3));
      TickPane pane = MakePane(type);
      ASSERT_NE(pane, nullptr);
      pane->SetPerPageNum(80);
      Tick(*pane, store);
      pane->SetDataRange(300 - 80 - back, 300 - 1 - back);
      Tick(*pane, store);
      auto expectWhole = [&](const char* step) {
        TickPane whole = MakePane(type);
        whole->SetPerPageNum(80);
        TickTestStore copy(stock, store.Bars());
        Tick(*whole, copy);
        whole->SetDataRange(300 - 80 - back, 300 - 1 - back);
        const std::vector<STickSeries> held = TickSeriesOf(*pane), expected = TickSeriesOf(*whole);
        ASSERT_EQ(held.size(), expected.size()) << step;
        for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].bits, expected[i].bits) << step << ": " << held[i].name;
      };
      const _StTa settled = store.Newest();
      struct {
        int32_t close, high, low;
        const char* step;
      } const ticks[] = {{0, 0, 0, "the newest bar without trades"},
                         {settled.close, settled.high, settled.low, "its trades back"},
                         {settled.close + 4000, settled.high + 4100, settled.low + 3900, "far above the page"},
                         {settled.close - 4000, settled.high - 3900, settled.low - 4100, "far below the page"},
                         {settled.close + 1, settled.high, settled.low, "back inside the page"},
                         {0, 0, 0, "without trades again"},
                         {settled.close - 1, settled.high, settled.low, "traded again"}};
      for (const auto& t : ticks) {
        store.Newest().close = t.close;
        store.Newest().high = t.high;
        store.Newest().low = t.low;
        store.Newest().open = t.low;
        Tick(*pane, store);
        expectWhole(t.step);
      }
    }
  }
}

// While the serial holds, the pane reads the store from its newest held record on only: a
// settled record changed without the feed's word stays as the pane copied it.
TEST_F(EngineTickTest, PaneRereadsOnlyFromItsNewestRecordWhileTheSerialHolds) {
  TickTestStore store(stock, TickTestBars(50));
  TickPane pane = MakePane(IT_KLINE);
  Tick(*pane, store);
  auto* prices = dynamic_cast<CTAPriceIndicatorBase*>(pane.get());
  ASSERT_NE(prices, nullptr);
  const int32_t settled = store.Bars()[10].close;
  store.Rewrite(10, settled + 500, false);
  store.Newest().close += 7;
  Tick(*pane, store);
  EXPECT_EQ(+prices->GetPriceRecord(10)->close, settled);
  EXPECT_EQ(+prices->GetPriceRecord(49)->close, store.Bars()[49].close);
  store.Rewrite(10, settled + 500);
  Tick(*pane, store);
  EXPECT_EQ(+prices->GetPriceRecord(10)->close, settled + 500);

  // Another store (even of the same records) and an emptied pane are copied whole.
  TickTestStore other(stock, store.Bars());
  other.Rewrite(20, 1, false);
  Tick(*pane, other);
  EXPECT_EQ(+prices->GetPriceRecord(20)->close, 1);
}

// A price pane that tells how many pages it calculated whole.
template <class Pane>
class WholePageCounting : public Pane {
 public:
  unsigned WholePages() const { return this->WholePageSerial(); }
};

// The price panes that keep their page across live ticks calculate no page whole on a tick,
// also when the newest bar makes the page's highest or lowest close and takes it back, and
// still show what a whole calculation shows; a page moved is calculated whole.
TEST_F(EngineTickTest, PricePaneTicksCalculateNoPageWhole) {
  auto check = [&](auto& pane, EIndicatorType type) {
    SCOPED_TRACE("indicator type " + std::to_string(static_cast<int>(type)));
    SetUpPane(pane, type, CRect(0, 0, 1200, 400));
    TickTestStore store(stock, TickTestBars(300));
    Tick(pane, store);
    const unsigned pages = pane.WholePages();
    ASSERT_GT(pages, 0u);
    int32_t most = INT32_MIN, least = INT32_MAX;
    const std::vector<_StTa> bars = store.Bars();
    for (const _StTa& bar : bars) {
      if (bar.close == 0) continue;  // a bar without trades
      most = std::max(most, bar.close);
      least = std::min(least, bar.close);
    }
    const _StTa settled = store.Newest();
    const int32_t closes[] = {settled.close + 3, most + 500, settled.close, least - 500, settled.close - 2};
    for (const int32_t close : closes) {
      store.Newest().close = close;
      store.Newest().high = std::max(settled.high, close);
      store.Newest().low = std::min(settled.low, close);
      Tick(pane, store);
      EXPECT_EQ(pane.WholePages(), pages) << "close " << close;
      ExpectSameAsWhole(pane, type, store, ("tick to close " + std::to_string(close)).c_str());
    }
    long start = 0, end = 0;
    pane.GetDataRange(start, end);
    pane.SetDataRange(start - 10, end - 10);
    Tick(pane, store);
    EXPECT_GT(pane.WholePages(), pages) << "the page moved";
  };
  WholePageCounting<CTAIndicator_CloseLine> closeLine;
  check(closeLine, IT_CLOSELINE);
  WholePageCounting<CTAIndicator_BBand> bands;
  check(bands, IT_BBAND);
  WholePageCounting<CTAIndicator_TLINE> channel;
  check(channel, IT_TRACKLINE);
}

// The candlestick pane's whole drawn state: series, range and axis, turning points, date tags.
std::vector<STickSeries> KLineTickDrawnState(CTAIndicatorBaseClass& pane) {
  std::vector<STickSeries> out = TickSeriesOf(pane);
  auto* k = dynamic_cast<CTAIndicator_KLine*>(&pane);
  if (!k) return out;
  out.push_back({"axis", {static_cast<uint64_t>(k->GetAxisStep()), static_cast<uint64_t>(k->GetValueDivisions())}});
  STickSeries turning{"turning points", {}};
  for (const auto& [slot, kind] : k->GetTurningPoints().points)
    turning.bits.push_back(static_cast<uint64_t>(slot) << 8 | static_cast<uint64_t>(kind + 1));
  out.push_back(std::move(turning));
  out.push_back({"extreme slots", {static_cast<uint64_t>(k->GetTurningPoints().highSlot),
                                   static_cast<uint64_t>(k->GetTurningPoints().lowSlot)}});
  STickSeries tags{"date tags", {}};
  for (long t : pane.GetDateTagPos()) tags.bits.push_back(static_cast<uint64_t>(t));
  out.push_back(std::move(tags));
  return out;
}

// In the averages-only mode the bands are neither drawn nor in the range: the pane leaves them
// until a mode that shows them asks. Ticked in that mode (closes beyond either band included)
// and then switched, the pane shows what a fresh pane calculating the same records whole in the
// new mode shows: bands, range and all.
TEST_F(EngineTickTest, KLineBandsFoundWhenAModeShowingThemAsksEqualAWholeCalculation) {
  const CTAIndicatorBaseClass::EKMode shown[] = {CTAIndicatorBaseClass::KM_BBAND, CTAIndicatorBaseClass::KM_BOTH};
  for (const CTAIndicatorBaseClass::EKMode mode : shown) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
    TickTestStore store(stock, TickTestBars(400));
    TickPane pane = MakePane(IT_KLINE);
    ASSERT_EQ(pane->GetKMode(), CTAIndicatorBaseClass::KM_AVERAGE);
    Tick(*pane, store);
    const _StTa settled = store.Newest();
    for (const int32_t move : {3, 20000, -40000}) {
      store.Newest().close = settled.close + move;
      Tick(*pane, store);
    }
    pane->SetKMode(mode);
    pane->ReCalcParameter();
    TickPane whole = MakePane(IT_KLINE);
    whole->SetKMode(mode);
    TickTestStore copy(stock, store.Bars());
    Tick(*whole, copy);
    long heldMax = 0, heldMin = 0, wholeMax = 0, wholeMin = 0;
    pane->GetPriceRange(heldMax, heldMin);
    whole->GetPriceRange(wholeMax, wholeMin);
    EXPECT_EQ(heldMax, wholeMax);
    EXPECT_EQ(heldMin, wholeMin);
    const std::vector<STickSeries> held = KLineTickDrawnState(*pane), expected = KLineTickDrawnState(*whole);
    ASSERT_EQ(held.size(), expected.size());
    for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].bits, expected[i].bits) << held[i].name;
  }
}

// A live tick on the newest bar updates only what it changes; after every step the pane shows
// what a fresh pane calculating the same records whole over the same page shows - in a wide
// pane and in a narrow one (label windows many bars wide), with the Bollinger bands widening the
// range, through ticks that make a new high and a new low of the page and take them back, a bar
// that opens, a page scrolled back from the newest bar and a newest bar whose date moves.
TEST_F(EngineTickTest, KLineTicksEqualAWholeCalculationOfThePage) {
  const CRect rects[] = {CRect(0, 0, 1200, 400), CRect(0, 0, 420, 300)};
  for (const CRect& rect : rects) {
    SCOPED_TRACE("pane width " + std::to_string(rect.Width()));
    auto makePane = [&]() {
      TickPane pane = MakePane(IT_KLINE);
      pane->SetKMode(CTAIndicatorBaseClass::KM_BOTH);
      return pane;
    };
    TickTestStore store(stock, TickTestBars(400));
    TickPane pane = makePane();
    Tick(*pane, store);
    auto expectWhole = [&](const char* step) {
      TickPane whole = makePane();
      TickTestStore copy(stock, store.Bars());
      Tick(*whole, copy);
      // A page moved from the newest bar's is calculated whole again (the page changed).
      long first = 0, last = 0, wholeFirst = 0, wholeLast = 0;
      pane->GetDataRange(first, last);
      whole->GetDataRange(wholeFirst, wholeLast);
      if (first != wholeFirst || last != wholeLast) whole->SetDataRange(first, last);
      const std::vector<STickSeries> held = KLineTickDrawnState(*pane), expected = KLineTickDrawnState(*whole);
      ASSERT_EQ(held.size(), expected.size()) << step;
      for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].bits, expected[i].bits) << step << ": " << held[i].name;
    };
    auto pageExtremes = [&](int32_t& high, int32_t& low) {
      const std::vector<_StTa> bars = store.Bars();
      high = INT32_MIN;
      low = INT32_MAX;
      for (size_t k = bars.size() - 100; k < bars.size(); ++k) {
        if (bars[k].close == 0) continue;
        high = std::max(high, bars[k].high);
        low = std::min(low, bars[k].low);
      }
    };
    ASSERT_FALSE(dynamic_cast<CTAIndicator_KLine*>(pane.get())->GetTurningPoints().points.empty());
    ASSERT_GE(pane->GetDateTagPos().size(), 2u);
    expectWhole("first delivery");

    const _StTa settled = store.Newest();
    int32_t high = 0, low = 0;
    store.Newest().close += 3;
    Tick(*pane, store);
    expectWhole("a small tick");
    pageExtremes(high, low);
    store.Newest().high = high + 400;
    store.Newest().close = high + 350;
    Tick(*pane, store);
    expectWhole("a new high of the page");
    EXPECT_EQ(dynamic_cast<CTAIndicator_KLine*>(pane.get())->GetTurningPoints().highSlot, 99);
    store.Newest() = settled;
    store.Newest().low = low - 400;
    store.Newest().close = low - 300;
    store.Newest().open = low - 290;
    store.Newest().high = low - 280;
    Tick(*pane, store);
    expectWhole("a new low of the page");
    EXPECT_EQ(dynamic_cast<CTAIndicator_KLine*>(pane.get())->GetTurningPoints().points.count(99), 1u);
    EXPECT_EQ(dynamic_cast<CTAIndicator_KLine*>(pane.get())->GetTurningPoints().points.at(99), -1);
    // Closes outside the bars' own range: the bands alone widen the range, then narrow it again.
    store.Newest() = settled;
    store.Newest().close = high + 20000;
    Tick(*pane, store);
    expectWhole("the upper band above the page");
    store.Newest().close = low - 20000;
    Tick(*pane, store);
    expectWhole("the lower band below the page");
    store.Newest() = settled;
    Tick(*pane, store);
    expectWhole("the high and the low taken back");

    _StTa next = store.Newest();
    HistoryRecord::StepRecordDate(next, 1);
    next.close += 40;
    next.open = next.close - 5;
    next.high = next.close + 900;
    next.low = next.close - 10;
    store.Append(next);
    Tick(*pane, store);
    expectWhole("a bar that opens");
    store.Newest().high -= 880;
    store.Newest().close -= 12;
    Tick(*pane, store);
    expectWhole("a tick of the new bar");

    long first = 0, last = 0;
    pane->GetDataRange(first, last);
    pane->SetDataRange(first - 30, last - 30);
    store.Newest().close += 60;
    store.Newest().high += 60;
    Tick(*pane, store);
    expectWhole("a tick beside a page scrolled back");
    pane->SetDataRange(first, last);
    expectWhole("the page back at the newest bar");

    HistoryRecord::StepRecordDate(store.Newest(), 40);
    Tick(*pane, store);
    expectWhole("the newest bar's date moved on");
  }
}

// The date strip keeps its page of bars the same way.
TEST_F(EngineTickTest, TimeAxisTicksEqualAWholeCopyOfThePage) {
  TickTestStore store(stock, TickTestBars(300));
  CTAIndicator_TimeAxis axis;
  SetUpPane(axis, IT_NONE, CRect(0, 0, 1200, 30));
  Tick(axis, store);
  auto expectWhole = [&](const char* step) {
    CTAIndicator_TimeAxis whole;
    SetUpPane(whole, IT_NONE, CRect(0, 0, 1200, 30));
    TickTestStore copy(stock, store.Bars());
    Tick(whole, copy);
    ASSERT_EQ(axis.GetPageBars().size(), whole.GetPageBars().size()) << step;
    for (size_t k = 0; k < axis.GetPageBars().size(); ++k)
      EXPECT_EQ(std::memcmp(&axis.GetPageBars()[k], &whole.GetPageBars()[k], sizeof(_StTa)), 0) << step << " slot " << k;
    EXPECT_EQ(axis.GetDateTagPos(), whole.GetDateTagPos()) << step;
  };
  store.Newest().close += 9;
  Tick(axis, store);
  expectWhole("a tick");
  _StTa next = store.Newest();
  HistoryRecord::StepRecordDate(next, 1);
  store.Append(next);
  Tick(axis, store);
  expectWhole("a bar that opens");
  HistoryRecord::StepRecordDate(store.Newest(), 30);
  Tick(axis, store);
  expectWhole("the newest bar's date moved on");
}

// The lines kept one value per page slot, of the panes whose slot value depends only on its
// record: each as 64-bit values, named for the failure message.
std::vector<std::pair<std::string, std::vector<int64_t>>> SlotLinesOf(CTAIndicatorBaseClass& pane) {
  std::vector<std::pair<std::string, std::vector<int64_t>>> out;
  auto add = [&out](const std::string& name, const auto& values) { out.push_back({name, {values.begin(), values.end()}}); };
  auto addAll = [&add](const std::string& prefix, const auto& lines) {
    for (const auto& [key, values] : lines) {
      if constexpr (std::is_integral_v<std::decay_t<decltype(key)>>)
        add(prefix + std::to_string(key), values);
      else
        add(prefix + static_cast<const char*>(key), values);
    }
  };
  if (auto* p = dynamic_cast<CTAIndicator_Volume*>(&pane)) addAll("average ", p->GetSeries());
  else if (auto* p = dynamic_cast<CTAIndicator_OBV*>(&pane)) addAll("line ", p->GetSeries());
  else if (auto* p = dynamic_cast<CTAIndicator_CloseLine*>(&pane)) addAll("average ", p->GetAverages());
  else if (auto* p = dynamic_cast<CTAIndicator_BullBear*>(&pane)) {
    addAll("line ", p->GetSeries());
    add("difference", p->GetDiff());
  } else if (auto* p = dynamic_cast<CTAIndicator_ARMAR*>(&pane)) {
    add("AR", p->GetAR());
    addAll("average ", p->GetAverages());
  } else if (auto* p = dynamic_cast<CTAPeriodLinesPane*>(&pane)) addAll("line ", p->GetSeries());
  else if (auto* p = dynamic_cast<CTANamedLinesPane*>(&pane)) addAll("line ", p->GetSeries());
  return out;
}

// A page placed anywhere - reaching before the first record, in the middle, past the last -
// shows on each slot of a record the value a page of every record gives that record, and no
// value on a slot before the first record.
TEST_F(EngineTickTest, PagesPlacedAnywhereShowTheirRecordsValues) {
  const EIndicatorType types[] = {IT_BIAS, IT_MOMENTUM, IT_VR, IT_WMSR, IT_AR, IT_ARBR, IT_ARMAR, IT_PSY,
                                  IT_DUALLINE_DIVERGENCE, IT_TR, IT_BULLBEAR, IT_VOLUME, IT_OBV, IT_CLOSELINE,
                                  IT_RSI, IT_CDP};
  const long count = 300;
  for (EIndicatorType type : types) {
    SCOPED_TRACE("indicator type " + std::to_string(static_cast<int>(type)));
    TickTestStore store(stock, TickTestBars(static_cast<int>(count)));
    TickPane whole = MakePane(type);
    ASSERT_NE(whole, nullptr);
    whole->SetPerPageNum(static_cast<int>(count));
    Tick(*whole, store);
    whole->SetDataRange(0, count - 1);
    const auto reference = SlotLinesOf(*whole);
    ASSERT_FALSE(reference.empty());
    const struct {
      long start;
      int page;
    } pages[] = {{-7, 30}, {-27, 30}, {100, 50}, {count - 20, 30}, {count - 1, 12}};
    for (const auto& placed : pages) {
      SCOPED_TRACE("page from " + std::to_string(placed.start));
      TickPane pane = MakePane(type);
      pane->SetPerPageNum(placed.page);
      Tick(*pane, store);
      pane->SetDataRange(placed.start, placed.start + placed.page - 1);
      // A line the page leaves out (its range found no value) has none on the page's records.
      std::map<std::string, std::vector<int64_t>> lines;
      for (auto& [name, values] : SlotLinesOf(*pane)) lines[name] = std::move(values);
      for (const auto& [name, all] : reference) {
        const auto it = lines.find(name);
        const long from = std::max(placed.start, 0L), to = std::min(count, placed.start + placed.page);
        if (it == lines.end()) {
          for (long r = from; r < to; ++r)
            EXPECT_TRUE(all[static_cast<size_t>(r)] == TAValue::kNoValue || all[static_cast<size_t>(r)] == INT64_MIN)
                << name << " left out with a value on record " << r;
          continue;
        }
        const std::vector<int64_t>& values = it->second;
        ASSERT_LE(values.size(), static_cast<size_t>(placed.page)) << name;
        for (size_t j = 0; j < values.size(); ++j) {
          const long r = placed.start + static_cast<long>(j);
          if (r < 0) {
            EXPECT_TRUE(values[j] == TAValue::kNoValue || values[j] == INT64_MIN) << name << " slot " << j;
          } else if (r < count) {
            EXPECT_EQ(values[j], all[static_cast<size_t>(r)]) << name << " record " << r;
          }
        }
      }
    }
  }
}

// The window kernels' lane sets: every pane's series in each lane set the processor has are, bit
// for bit, those of the plain loops, over the bundled bars and over the edges the vector passes
// leave to their tails - a history shorter than the periods, windows of one bar, prices that
// never move, bars without trades and without volume.

// Every window and period of one bar (the factors of the stop as shipped).
constexpr const char* kOneBarParameters =
    "[K]\na1=1\nShowAvg1=1\na2=1\nShowAvg2=1\na3=1\nShowAvg3=1\na4=1\nShowAvg4=1\na5=1\nShowAvg5=1\n"
    "a6=1\nShowAvg6=1\nK_MB=1\nBBand_UpPercent=20\nBBand_DownPercent=20\nPricePartition=15\n"
    "[VOL]\na1=1\nShowAvg1=1\na2=1\nShowAvg2=1\na3=1\nShowAvg3=1\n"
    "[KD]\nKD=1\nK=1\nD=1\nShowJ=1\nShow3D2K=1\nShowRSV=1\n[RSI]\na1=1\na2=1\na3=1\n[MACD]\na1=1\na2=1\namacd=1\n"
    "[BIAS]\na1=1\na2=1\na3=1\n[AR]\na1=1\na2=1\na3=1\n[ARMAR]\nar=1\na1=1\na2=1\na3=1\n[VR]\na1=1\na2=1\na3=1\n"
    "[ARBR]\na1=1\na2=1\n[MTM]\na1=1\na2=1\na3=1\n[MTM1]\nParam=1\nAvg=1\n[PSY]\na1=1\na2=1\na3=1\n"
    "[OBV]\nOBV=1\na2=1\na3=1\n[DMI]\na1=1\nShowADX=1\nShowADXR=1\n[ADX]\nADX=1\n[WMS]\na1=1\na2=1\na3=1\n"
    "[TOWER]\nTOWER_Day=1\n[M3]\na1=1\na2=1\na3=1\na4=1\n[DBLINE]\na11=1\na12=1\na21=1\na22=1\n"
    "[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=1\n[CCI]\nCCI=1\n[ATR]\nATR=1\n[MFI]\nMFI=1\n[PMAO]\nDay1=1\nDay2=1\n"
    "[TLINE]\nAvg=1\nTop=1\nBottom=1\n[BOLL]\nAvg=1\nBBand_UpPercent=20\nBBand_DownPercent=20\n"
    "[CloseLine]\na1=1\nShowAvg1=1\na2=1\nShowAvg2=1\na3=1\nShowAvg3=1\na4=1\nShowAvg4=1\na5=1\nShowAvg5=1\n"
    "a6=1\nShowAvg6=1\n";

TEST_F(EngineTickTest, EveryLaneSetGivesThePlainLoopsValues) {
  const std::vector<TALaneSet> sets = WideLaneSets();
  if (sets.empty()) GTEST_SKIP() << "this build has the plain loops alone";

  std::vector<std::pair<std::string, std::vector<_StTa>>> histories;
  histories.emplace_back("bundled bars", ReferenceBars(Dir()));
  ASSERT_GT(histories.back().second.size(), 300u);
  histories.emplace_back("moving bars", TickTestBars(400));
  histories.emplace_back("falling bars", TickTestBars(400, -8));
  histories.emplace_back("shorter than the periods", TickTestBars(7));
  std::vector<_StTa> still = TickTestBars(300);
  for (_StTa& bar : still) {
    bar.open = bar.high = bar.low = bar.close = 5000;
    bar.change = 0;
    bar.volume = 700;
  }
  histories.emplace_back("equal prices", still);
  std::vector<_StTa> gaps = TickTestBars(300);
  for (size_t k = 0; k < gaps.size(); ++k) {
    if (k % 5 == 2 || (k >= 100 && k < 140)) gaps[k].open = gaps[k].high = gaps[k].low = gaps[k].close = 0;
    if (k % 7 == 3) gaps[k].volume = 0;
  }
  histories.emplace_back("missing prices and volumes", gaps);
  // Sums past the doubles' exact range and ratios past 32 bits: the lanes hand those windows on.
  std::vector<_StTa> lopsided = TickTestBars(300);
  for (size_t k = 0; k < lopsided.size(); ++k) {
    _StTa& bar = lopsided[k];
    bar.volume = (k / 50) % 2 ? int64_t{1} << 50 : int64_t{3} << 38;
    if (k % 3 == 0) bar.low = bar.open;
    if (k % 4 == 1) bar.high = bar.open + 2000000000;
  }
  histories.emplace_back("large volumes and lopsided bars", lopsided);

  const std::string oneBar = WriteParameterFile("LaneOneBar.ini", kOneBarParameters);
  for (const std::string& parameters : {std::string(), oneBar}) {
    for (const auto& [what, bars] : histories) {
      for (EIndicatorType type : kTickTestTypes) {
        SCOPED_TRACE(what + (parameters.empty() ? "" : ", periods of one bar") + ", indicator type " +
                     std::to_string(static_cast<int>(type)));
        // The page as shown, then every record on one page.
        auto series = [&](TALaneSet set, bool whole) {
          LaneSetLimit limit(set);
          TickPane pane(CTAIndicatorMgr::Instance().CreateIndicator(type));
          SetUpPane(*pane, type, CRect(0, 0, 1200, 400), OrderType::ETA_MODE_MAIN, parameters);
          TickTestStore store(stock, bars);
          pane->SetHistoryData(&store, StdDay);
          if (whole) {
            pane->SetPerPageNum(static_cast<int>(bars.size()));
            pane->SetDataRange(0, static_cast<long>(bars.size()) - 1);
          }
          pane->ReCalcParameter();
          return TickSeriesOf(*pane);
        };
        for (bool whole : {false, true}) {
          const std::vector<STickSeries> plain = series(kTAPlainLanes, whole);
          for (TALaneSet set : sets) {
            const std::vector<STickSeries> wide = series(set, whole);
            ASSERT_EQ(wide.size(), plain.size());
            for (size_t i = 0; i < wide.size(); ++i)
              EXPECT_EQ(wide[i].bits, plain[i].bits)
                  << set << " lanes, " << (whole ? "every record on the page" : "the page shown") << ": "
                  << wide[i].name;
          }
        }
      }
    }
  }
}

// The test program runs once more against the engine built with the plain loops alone, which
// the loader must then have found.
TEST(EngineLaneSets, TheEngineBuiltWithThePlainLoopsTakesThem) {
  const char* expected = std::getenv("VESK_TA_EXPECT_LANES");
  if (!expected) GTEST_SKIP() << "the engine built as usual";
  EXPECT_STREQ(expected, "plain");
  EXPECT_EQ(TALanes(), kTAPlainLanes);
}

}  // namespace
