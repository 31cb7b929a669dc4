// links: VeskFieldsLib VeskAdvCtrl VeskDataLib VeskUtilityLib VeskLib platform
// The tick lists' rebuild from a day's tick record: the time-price rows and the price-volume map
// from records of 10k, 100k and 200k ticks, beside a plain copy of the same elements; then one
// new tick arriving on a 100k-tick day, beside the rebuild of that same day in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CVeskPriceVolumeReport.h"
#include "CVeskTimePriceReport.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"

namespace {

using Tick = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement;

// A day of ticks from 08:45, several per second, prices wandering over 60 ticks.
std::unique_ptr<VeskDataGroup::CCommonAskBidPriceVolumeData> MakeDay(int count, int extra = 0) {
  auto record = std::make_unique<VeskDataGroup::CCommonAskBidPriceVolumeData>();
  record->ReserveElements(count + extra + 1);
  int64_t total = 0;
  for (int i = 0; i < count; ++i) {
    const int second = 8 * 3600 + 45 * 60 + i / 4;
    Tick& e = record->Element[i];
    e = Tick();
    e.Time = ((second / 3600) << 16) | (((second / 60) % 60) << 8) | (second % 60);
    e.TradePrice = 10000 + (i * 7919 % 61) * 5;
    e.BidPrice = e.TradePrice - 5;
    e.AskPrice = e.TradePrice + 5;
    e.TickVolume = 1 + i % 13;
    total += e.TickVolume;
    e.TradeVolume = total;
    e.VolumeStatus = i % 3;
  }
  record->Size = count;
  return record;
}

void SetReference(CVeskTimePriceReport& report) {
  VeskDataGroup::CCommonPassivatePriceVolumeData passive;
  passive.RefPrice = 10100;
  passive.CeilingPrice = 11100;
  passive.FloorPrice = 9100;
  passive.OpenPrice = 10100;
  report.UpdateCommonPassivatePriceVolumeData(&passive, 1);
}

// The time-price report rebuilt from a day of `ticks` ticks each iteration.
void TimeTimePriceRebuilds(benchmark::State& state, int ticks) {
  const auto day = MakeDay(ticks);
  CVeskTimePriceReport report;
  SetReference(report);
  for (auto _ : state) {
    // Without the clear the same day again would only be looked at, not rebuilt.
    report.Clear();
    report.UpdateCommonAskBidPriceVolume(day.get());
    benchmark::DoNotOptimize(report.GetRowCount());
  }
}

void BM_TimePriceRebuild(benchmark::State& state) {
  TimeTimePriceRebuilds(state, static_cast<int>(state.range(0)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PriceVolumeRebuild(benchmark::State& state) {
  const auto day = MakeDay(static_cast<int>(state.range(0)));
  CVeskPriceVolumeReport report;
  for (auto _ : state) {
    report.UpdateCommonAskBidPriceVolume(day.get(), 1);
    benchmark::DoNotOptimize(report.GetRows().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The reference: copying the same elements once into a vector.
void BM_PlainCopy(benchmark::State& state) {
  const auto day = MakeDay(static_cast<int>(state.range(0)));
  std::vector<Tick> copy;
  for (auto _ : state) {
    copy.assign(day->Element, day->Element + day->Size);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One tick more on a 100k-tick day: what each quote update costs the list. The ticks after the
// first 100,000 are ready in the record and come one per update; when they run out the day
// starts again from 100,000 (outside the timing).
void BM_TimePriceNewTickOn100k(benchmark::State& state) {
  constexpr int kDay = 100000, kSpare = 8192;
  auto day = MakeDay(kDay + kSpare);
  CVeskTimePriceReport report;
  SetReference(report);
  day->Size = kDay;
  report.UpdateCommonAskBidPriceVolume(day.get());
  for (auto _ : state) {
    if (day->Size == kDay + kSpare) {
      state.PauseTiming();
      report.Clear();
      day->Size = kDay;
      report.UpdateCommonAskBidPriceVolume(day.get());
      state.ResumeTiming();
    }
    ++day->Size;
    report.UpdateCommonAskBidPriceVolume(day.get());
    benchmark::DoNotOptimize(report.GetRowCount());
  }
  state.SetItemsProcessed(state.iterations());
}

// The reference for it: the same report rebuilt from the same 100k-tick day on every update.
void BM_TimePriceRebuildOf100kDay(benchmark::State& state) {
  TimeTimePriceRebuilds(state, 100000);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_TimePriceRebuild)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PriceVolumeRebuild)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopy)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimePriceNewTickOn100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimePriceRebuildOf100kDay)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
