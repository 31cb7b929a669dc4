// links: KorvixDataCtrl VeskDataLib VeskLib VeskUtilityLib
// The market-statistics hot paths. (1) The entrust report's update over a day's order-book
// history of 16,000 elements of all fifteen kinds (base rows and the three period lists rebuilt),
// beside a plain copy of the same elements: goal within 5x. (2) One trigger relayed to the three
// bid/ask charts of a panel, which take their curves from the panel's cache, beside one chart's
// build of the same history: goal within 1.3x.
#include <benchmark/benchmark.h>

#include <vector>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "ElementArrayData.h"
#include "MarketEntrustKinds.h"
#include "QuietDataLibSession.h"
#include "TidewaveSeries.h"
#include "VeskDataHolder.h"
#include "platform/TestUi.h"

namespace {

constexpr int kMarketStatsElements = 16000;

void MarketStatsFill(VeskDataGroup::CMarketEntrustFullData& record) {
  record.ReserveElements(kMarketStatsElements);
  for (int i = 0; i < kMarketStatsElements; ++i) {
    // Fifteen kinds per 15-second step through the day from 09:00:15.
    const int s = 9 * 3600 + 15 * (i / 15 + 1);
    record.Element[i] = VeskDataGroup::CMarketEntrustFullData::SElement(
        0x7FF, (s / 3600) << 16 | (s / 60 % 60) << 8 | s % 60, 100 + i % 7, 3 + i % 5, 90 + i % 11, 2 + i % 3,
        50 + i % 13, 1 + i % 4, 1700000 + i, 1000, 0, 1 + i % 15);
  }
  record.Size = kMarketStatsElements;
  record.SetTimeStamp();
}

void BM_EntrustReportUpdate(benchmark::State& state) {
  VeskDataGroup::CMarketEntrustFullData record;
  MarketStatsFill(record);
  CMarketEntrustPeriods periods;
  for (auto _ : state) {
    periods.Update(record, 1);
    benchmark::DoNotOptimize(periods.Period(CMarketEntrustPeriods::ePeriod15Sec).size());
  }
}
BENCHMARK(BM_EntrustReportUpdate);

void BM_EntrustHistoryCopy(benchmark::State& state) {
  VeskDataGroup::CMarketEntrustFullData record;
  MarketStatsFill(record);
  std::vector<VeskDataGroup::CMarketEntrustFullData::SElement> copy;
  for (auto _ : state) {
    copy.assign(record.Element, record.Element + record.Size);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_EntrustHistoryCopy);

struct SMarketStatsLibrary {
  SMarketStatsLibrary() {
    StartQuietDataLib();
    CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSEI, 1, "^TSE", "^TSE", "^TSE", "", 2, &index);
    auto* record = dynamic_cast<VeskDataGroup::CMarketEntrustFullData*>(
        index->CreateData(VeskDataGroup::eMarketEntrustFullData));
    if (record) MarketStatsFill(*record);
  }
  ~SMarketStatsLibrary() {
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  CVeskCommodity* index = nullptr;
};

void BM_ThreeChartsOneRelayedTrigger(benchmark::State& state) {
  SMarketStatsLibrary library;
  auto* record = dynamic_cast<VeskDataGroup::CMarketEntrustFullData*>(
      library.index->GetData(VeskDataGroup::eMarketEntrustFullData));
  TidewaveSeries::CCache cache;
  TidewaveSeries::SWindow windows[3];
  for (auto _ : state) {
    record->SetTimeStamp();
    for (auto& window : windows) benchmark::DoNotOptimize(&cache.Get(1, 1, 4, false, window));
  }
}
BENCHMARK(BM_ThreeChartsOneRelayedTrigger);

void BM_OneChartBuild(benchmark::State& state) {
  VeskDataGroup::CMarketEntrustFullData record;
  MarketStatsFill(record);
  TidewaveSeries::SWindow window;
  TidewaveSeries::SBuilt built;
  for (auto _ : state) {
    TidewaveSeries::Build(&record, 1, 4, false, window, built);
    benchmark::DoNotOptimize(built.times.size());
  }
}
BENCHMARK(BM_OneChartBuild);

}  // namespace

BENCHMARK_MAIN();
