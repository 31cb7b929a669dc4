// links: KorvixDataCtrl VeskDataLib VeskLib VeskUtilityLib platform
// The market-statistics hot paths. (1) The entrust report's update over a day's order-book
// history of 16,000 elements of all fifteen kinds (base rows and the three period lists rebuilt),
// beside a plain copy of the same elements: goal within 5x. (2) One trigger relayed to the three
// bid/ask charts of a panel, which take their curves from the panel's cache, beside one chart's
// build of the same history: goal within 1.3x. (3) Twenty visible sector chart cells each taking a
// tick-history update (merge, data layer, window painted), beside the merges of the same records
// alone: goal within 2x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BaseData.h"
#include "CCommodityProperty.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskTWTNoCtrl.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ElementArrayData.h"
#include "MarketEntrustKinds.h"
#include "QuietDataLibSession.h"
#include "RandomWalkTicks.h"
#include "SectorSettingFile.h"
#include "TidewaveSeries.h"
#include "VeskDataHolder.h"
#include "VeskDataMerge.h"
#include "VeskDataMessages.h"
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

constexpr int kSectorCells = 20, kSectorMinutes = 270, kSectorTicksPerMinute = 8;
constexpr LONG SectorBenchTime(int minute, int second) { return (minute / 60) << 16 | (minute % 60) << 8 | second; }

// Twenty listed sectors and the market index, each with a day of ticks from 9:00.
struct SSectorDay {
  SSectorDay() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    CVeskCommodityRepository* repo = CVeskDataHolder::Instance()->GetRepository();
    CVeskCommodity* index = nullptr;
    repo->AddCommodity(eMarketTSEI, 1, "^TSEWEI", "^TSEWEI", "^TSEWEI", "", 2, &index);
    Fill(index, 1);
    for (int i = 0; i < kSectorCells; ++i) {
      CVeskCommodity* sector = nullptr;
      const char* symbol = SectorSetting::BuiltInGridList(1)[static_cast<size_t>(i)];
      repo->AddCommodity(eMarketTSEI, static_cast<uint32_t>(eMarketTSEI) | static_cast<uint32_t>(i + 10) << 16, symbol,
                         symbol, symbol, "", 2, &sector);
      sectors.push_back(sector);
      records.push_back(Fill(sector, static_cast<uint32_t>(i + 2)));
    }
  }
  ~SSectorDay() {
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  static VeskDataGroup::CCommonAskBidPriceVolumeData* Fill(CVeskCommodity* c, uint32_t seed) {
    c->SetProperty(eCPOpenTime, SectorBenchTime(9 * 60, 0));
    c->SetProperty(eCPCloseTime, SectorBenchTime(13 * 60 + 30, 0));
    auto* ticks = dynamic_cast<VeskDataGroup::CCommonAskBidPriceVolumeData*>(
        c->CreateData(VeskDataGroup::eCommonAskBidPriceVolumeData));
    const int n = kSectorMinutes * kSectorTicksPerMinute;
    ticks->ReserveElements(n + 1);
    FillRandomWalkDay(*ticks, n, seed, 1000000, 100, 950000, 1050000, [](int i) {
      return SectorBenchTime(9 * 60 + i / kSectorTicksPerMinute, (i % kSectorTicksPerMinute) * 7);
    });
    return ticks;
  }
  // One more trade on the last tick of each sector.
  void Touch(int k) {
    for (auto* ticks : records) {
      ticks->Element[ticks->Size - 1].TradePrice = 1000000 + (k % 40) * 100;
      ticks->Element[ticks->Size - 1].TradeVolume += 1;
      ticks->SetTimeStamp();
    }
  }
  std::vector<CVeskCommodity*> sectors;
  std::vector<VeskDataGroup::CCommonAskBidPriceVolumeData*> records;
};

class CSectorBenchGrid : public CWnd {
 public:
  CSectorBenchGrid() {
    CreateEx(0, AfxRegisterWndClass(0), "grid", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, nullptr, nullptr);
  }
  ~CSectorBenchGrid() override { DestroyWindow(); }
};

// Twenty small cells on a page, each answering its sector's tick notice.
void BM_TwentySectorCellsUpdate(benchmark::State& state) {
  SSectorDay day;
  CSectorBenchGrid grid;
  std::vector<std::unique_ptr<CVeskTWTNoCtrl>> cells;
  for (int i = 0; i < kSectorCells; ++i) {
    auto cell = std::make_unique<CVeskTWTNoCtrl>();
    cell->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &grid, static_cast<UINT>(i));
    cell->ShowYGridText(0, 0);
    cell->ShowTitleInfo(0);
    cell->MoveWindow(3 + (i % 5) * 198, 3 + (i / 5) * 148, 198, 148, TRUE);
    cell->SetSymbol(day.sectors[static_cast<size_t>(i)]->GetSymbol());
    cells.push_back(std::move(cell));
  }
  Platform::PumpUntilIdle();
  int k = 0;
  for (auto _ : state) {
    day.Touch(++k);
    for (int i = 0; i < kSectorCells; ++i)
      cells[static_cast<size_t>(i)]->SendMessage(
          WM_VESK_DATA_TRIGGER, day.sectors[static_cast<size_t>(i)]->GetCommodityID(),
          MakeDataTriggerParam(VeskDataGroup::eCommonAskBidPriceVolumeData, 0xFFFFFF));
    benchmark::ClobberMemory();
  }
  state.counters["bars"] = static_cast<double>(cells.front()->GetSectorPrices().size());
  cells.clear();
}
BENCHMARK(BM_TwentySectorCellsUpdate)->Unit(benchmark::kMicrosecond);

// Reference: the merges of the same twenty records alone.
void BM_TwentySectorMerges(benchmark::State& state) {
  SSectorDay day;
  int k = 0;
  size_t bars = 0;
  for (auto _ : state) {
    day.Touch(++k);
    for (auto* ticks : day.records) {
      VeskDataGroup::CBaseDataLock lock(ticks);
      const auto* merged = ticks->GetMergeData(SectorBenchTime(9 * 60, 0), SectorBenchTime(13 * 60 + 30, 0), 60, -1);
      bars = merged ? merged->GetMergeData().size() : 0;
      benchmark::DoNotOptimize(bars);
    }
  }
  state.counters["bars"] = static_cast<double>(bars);
}
BENCHMARK(BM_TwentySectorMerges)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
