// links: VeskDataLib
// Record hot paths: appending trade ticks as the tick decoder does, merging a day's ticks into
// minute bars (whole day and the incremental repaint after one new tick), and a reader's
// pin + lock + read of a snapshot record through its store.
#include <benchmark/benchmark.h>

#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "VeskDataMerge.h"
#include "VeskDataMgr.h"

using namespace VeskDataGroup;

namespace {

constexpr int32_t k0900 = 9 << 16;
constexpr int32_t k1330 = 13 << 16 | 30 << 8;

void AppendTick(CCommonAskBidPriceVolumeData& record, int i) {
  record.ReserveElements(record.Size + 1);
  CCommonAskBidPriceVolumeData::SElement e;
  const int seconds = 9 * 3600 + i * 16200 / 100000;  // spread over the session
  e.ElementMask = 0xBFF;
  e.Time = (seconds / 3600) << 16 | (seconds / 60 % 60) << 8 | seconds % 60;
  e.TradePrice = 10000 + (i * 7919) % 50;
  e.BidPrice = e.TradePrice - 1;
  e.AskPrice = e.TradePrice + 1;
  e.TickVolume = 1 + i % 5;
  e.TradeVolume = (record.Size ? record.Element[record.Size - 1].TradeVolume : 0) + e.TickVolume;
  e.PriceStatus = 2;
  record.Element[record.Size++] = e;
  record.SetTimeStamp();
}

void BM_AppendTicks(benchmark::State& state) {
  for (auto _ : state) {
    CCommonAskBidPriceVolumeData record;
    for (int i = 0; i < 50000; ++i) {
      record.Lock();
      AppendTick(record, i);
      record.Unlock();
    }
    benchmark::DoNotOptimize(record.Element);
  }
  state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_AppendTicks)->Unit(benchmark::kMillisecond);

// The whole day merged again (an early tick changed, so nothing can be kept).
void BM_MergeTicksFull(benchmark::State& state) {
  CCommonAskBidPriceVolumeData record;
  for (int i = 0; i < state.range(0); ++i) AppendTick(record, i);
  int flip = 0;
  for (auto _ : state) {
    record.Element[0].TradePrice = 10000 + (flip ^= 1);
    record.SetTimeStamp();
    benchmark::DoNotOptimize(record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MergeTicksFull)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A repaint after one more tick: the cached bars are brought up to date.
void BM_MergeTicksAfterOneTick(benchmark::State& state) {
  CCommonAskBidPriceVolumeData record;
  int i = 0;
  for (; i < state.range(0); ++i) AppendTick(record, i);
  record.GetMergeData(k0900, k1330, 60, -1);
  for (auto _ : state) {
    state.PauseTiming();
    AppendTick(record, i % 100000);
    ++i;
    state.ResumeTiming();
    benchmark::DoNotOptimize(record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData().size());
  }
}
BENCHMARK(BM_MergeTicksAfterOneTick)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PinLockReadSnapshot(benchmark::State& state) {
  CVeskDataMgr* store = new CVeskDataMgr;
  static_cast<CCommonPriceVolumeData*>(store->CreateData(eCommonPriceVolumeData))->TradePrice = 12345;
  int64_t sum = 0;
  for (auto _ : state) {
    CPinnedData pinned(store, eCommonPriceVolumeData);
    sum += static_cast<const CCommonPriceVolumeData*>(pinned.Get())->TradePrice;
  }
  benchmark::DoNotOptimize(sum);
  store->Release();
}
BENCHMARK(BM_PinLockReadSnapshot);

void BM_PinLockReadRecordOnly(benchmark::State& state) {
  CCommonPriceVolumeData record;
  record.TradePrice = 12345;
  int64_t sum = 0;
  for (auto _ : state) {
    CBaseDataLock lock(&record);
    sum += record.TradePrice;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PinLockReadRecordOnly);

}  // namespace

BENCHMARK_MAIN();
