// links: KorvixDataCtrl VeskChartLib VeskDataLib VeskLib VeskUtilityLib platform
// The market charts: (1) the inner/outer chart's rebuild after a history update (merge of a
// 270-minute group-11 day, series, averages, layers) in each draw style, beside the data
// library's merge of the same history plus the chart library's inner/outer bar paint of the
// same values; (2) one group-10 update on a two-market chart (unthrottled: series, layers,
// readout) beside the throttled frame's rebuild of the same day on its redraw timer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchHostWindow.h"
#include "CKorvixMarketPVInOutCtrl.h"
#include "CKorvixTwoMarketChart.h"
#include "CVeskBaseBar.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskPriceVolumeChart.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ChartBenchCanvas.h"
#include "ElementArrayData.h"
#include "QuietDataHandler.h"
#include "RandomWalkTicks.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Gdi.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"
#include "platform/Wnd.h"
#include "QuietDataLibSession.h"

using namespace VeskDataGroup;

namespace {

constexpr int kMarketWidth = 1200, kMarketHeight = 600, kMinutes = 270;
constexpr LONG MarketPacked(int h, int m) { return (h << 16) | (m << 8); }

// A started library with the listed index: a day of history (group 11) and of ticks (group 10),
// one element a minute from 9:00.
struct SMarketDay {
  SMarketDay() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    id = eMarketTSEI | (1u << 16);
    CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSEI, id, "^TSEWEI", "^TSEWEI", "^TSEWEI", "", 2,
                                                               &index);
    index->SetProperty(eCPOpenTime, MarketPacked(9, 0));
    index->SetProperty(eCPCloseTime, MarketPacked(13, 30));
    index->SetProperty(eCPRefPrice, LONG(1700000));
    history = dynamic_cast<CMarketPriceVolumeHistoryData*>(index->CreateData(CMarketPriceVolumeHistoryData::sm_tType));
    ticks = dynamic_cast<CCommonAskBidPriceVolumeData*>(index->CreateData(CCommonAskBidPriceVolumeData::sm_tType));
    history->ReserveElements(kMinutes + 2);
    ticks->ReserveElements(kMinutes + 2);
    uint32_t seed = 4242;
    LONG price = 1700000;
    int32_t inner = 0, outer = 0, other = 0, volume = 0;
    int64_t total = 0;
    for (int i = 0; i < kMinutes; ++i) {
      price = NextRandomWalkPrice(seed, price, 100, 1650000, 1750000);
      const int m = 9 * 60 + i;
      auto& h = history->Element[i];
      h = CMarketPriceVolumeHistoryData::SElement();
      h.Time = MarketPacked(m / 60, m % 60) | 30;
      h.Index = price;
      inner += static_cast<int32_t>((seed >> 8) % 500), outer += static_cast<int32_t>((seed >> 4) % 500), other += 7;
      volume = inner + outer + other;
      h.InnerVolume = inner, h.OuterVolume = outer, h.NonConfirmVolume = other, h.TradeVolume = volume;
      h.InnerCount = static_cast<int32_t>((seed >> 3) % 400), h.OuterCount = static_cast<int32_t>((seed >> 5) % 400);
      SetRandomWalkTick(ticks->Element[i], h.Time, price, seed, total);
    }
    history->Size = ticks->Size = kMinutes;
    history->HighPrice = ticks->HighPrice = 1750000;
    history->LowPrice = ticks->LowPrice = 1650000;
    history->SetTimeStamp();
    ticks->SetTimeStamp();
  }
  ~SMarketDay() {
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  // One more update of the last minute.
  void Touch(int n) {
    history->Element[kMinutes - 1].Index = 1700000 + (n % 40) * 100;
    history->SetTimeStamp();
    ticks->Element[kMinutes - 1].TradePrice = 1700000 + (n % 40) * 100;
    ticks->Element[kMinutes - 1].TradeVolume += 1;
    ticks->SetTimeStamp();
  }
  uint32_t id = 0;
  CVeskCommodity* index = nullptr;
  CMarketPriceVolumeHistoryData* history = nullptr;
  CCommonAskBidPriceVolumeData* ticks = nullptr;
};

using CMarketHost = CBenchHostWindow<1300, 700>;

// (1) The inner/outer chart's rebuild and data-layer redraw on its redraw timer, per draw style.
void InOutRebuild(benchmark::State& state) {
  SMarketDay day;
  CMarketHost host;
  CKorvixMarketPVInOutCtrl chart;
  chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kMarketWidth, kMarketHeight), &host, 1);
  chart.SetCommodityID(day.id);
  chart.SetDrawStyle(static_cast<int>(state.range(0)), TRUE);
  int n = 0;
  for (auto _ : state) {
    day.Touch(++n);
    chart.SendMessage(WM_TIMER, CVeskPriceVolumeChart::kRedrawTimer, 0);
    benchmark::ClobberMemory();
  }
  state.counters["minutes"] = static_cast<double>(chart.GetVolumes().size());
}
BENCHMARK(InOutRebuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Reference for (1): the data library's merge of the same history and the chart library's
// inner/outer bars and net bars of the same values.
void ReferenceMergeAndBars(benchmark::State& state) {
  SMarketDay day;
  ChartBenchCanvas canvas(kMarketWidth, kMarketHeight, 0xC4B1);
  CVeskBaseBar bar;
  bar.SetFontSize(14, 7);
  const LONG start = MarketPacked(8, 45), end = MarketPacked(13, 45);
  int n = 0;
  for (auto _ : state) {
    day.Touch(++n);
    std::vector<CVeskBaseBar::STickVolume> records;
    const auto* merged = day.history->GetMergeData(MarketPacked(9, 0), MarketPacked(23, 59), 60, -1);
    for (const auto& period : merged->GetMergeData()) {
      CVeskBaseBar::STickVolume r;
      r.lTime = period.Time;
      r.llInnerVolume = period.InnerVolume, r.llOuterVolume = period.OuterVolume;
      r.llOtherVolume = period.NonConfirmVolume, r.llVolume = period.TradeVolume;
      r.llUpDownValue = period.OuterVolume - period.InnerVolume;
      records.push_back(r);
    }
    canvas.memDC.FillSolidRect(0, 0, kMarketWidth, kMarketHeight, RGB(0, 0, 0));
    const CVeskBaseBar::SDrawRange range{start, end, -1000, 1000, end};
    bar.DrawTickInnerOuterUpDownChart(&canvas.memDC, CRect(60, 230, 860, 380), range, records, 0, 3, 6);
    bar.DrawTickInnerOuterChart(&canvas.memDC, CRect(60, 380, 860, 560), range, records, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ReferenceMergeAndBars)->Unit(benchmark::kMicrosecond);

// A chart of that kind on the day, its day moved on a second each round and the message sent to it.
template <class Chart>
void UpdateEachRound(benchmark::State& state, UINT message, WPARAM (*wParam)(const SMarketDay&), LPARAM lParam) {
  SMarketDay day;
  CMarketHost host;
  Chart chart;
  chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kMarketWidth, kMarketHeight / 2), &host, 1);
  chart.SetCommodityID(day.id);
  int n = 0;
  for (auto _ : state) {
    day.Touch(++n);
    chart.SendMessage(message, wParam(day), lParam);
    benchmark::ClobberMemory();
  }
}

// (2) One group-10 update on a two-market chart: it rebuilds and redraws at once.
void TwoMarketTick(benchmark::State& state) {
  UpdateEachRound<CKorvixTwoMarketChartCtrl>(
      state, WM_VESK_DATA_TRIGGER, [](const SMarketDay& day) -> WPARAM { return day.id; },
      MakeDataTriggerParam(eCommonAskBidPriceVolumeData, 0xFFFFFF));
}
BENCHMARK(TwoMarketTick)->Unit(benchmark::kMicrosecond);

// Reference for (2): the throttled frame's rebuild of the same day on its redraw timer.
void ReferenceFrameRebuild(benchmark::State& state) {
  UpdateEachRound<CVeskPriceVolumeChart>(
      state, WM_TIMER, [](const SMarketDay&) -> WPARAM { return CVeskPriceVolumeChart::kRedrawTimer; }, 0);
}
BENCHMARK(ReferenceFrameRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
