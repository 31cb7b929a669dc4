// links: KorvixDataCtrl VeskChartLib VeskDataLib VeskLib VeskUtilityLib platform
// The cell charts on one trading day of four ticks a minute: (1) one tick on one titled chart of
// a nine-chart favourites page (the chart redraws on every update: series rebuild, data layer,
// quote cells, composition), beside the full-size stock chart's rebuild of the same day (goal:
// at most 1x); (2) the index chart's rebuild after one tick with its per-minute tick lists on a
// 270-minute day, beside the stock chart's rebuild of the same day (goal: within 1.5x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHostWindow.h"
#include "CKorvixGlobalSmallChart.h"
#include "CKorvixMarketPVCtrl.h"
#include "CKorvixSelfChartCtrl.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskPriceVolumeChart.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ElementArrayData.h"
#include "QuietDataHandler.h"
#include "RandomWalkTicks.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"
#include "services/CVeskSelfSelectRepository.h"
#include "QuietDataLibSession.h"

using namespace VeskDataGroup;

namespace {

constexpr int kMinutes = 270;
constexpr int kTicksPerMinute = 4;
constexpr int kCells = 9;
constexpr LONG Packed(int h, int m, int s = 0) { return (h << 16) | (m << 8) | s; }

// A started library with nine listed stocks and the market's index, each with the same day of
// four trades a minute from 09:00, and a favourites group of the nine stocks.
struct SSmallChartsDay {
  SSmallChartsDay() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    auto* repository = CVeskDataHolder::Instance()->GetRepository();
    for (int i = 0; i <= kCells; ++i) {
      const bool index = i == kCells;
      const EMarketType market = index ? eMarketTSEI : eMarketTSE;
      const uint32_t id = static_cast<uint32_t>(market) | (static_cast<uint32_t>(i + 1) << 16);
      const std::string symbol = index ? "^TSEWEI" : std::to_string(2300 + i);
      CVeskCommodity* c = nullptr;
      repository->AddCommodity(market, id, symbol.c_str(), symbol.c_str(), symbol.c_str(), "", 2, &c);
      c->SetProperty(eCPOpenTime, Packed(9, 0));
      c->SetProperty(eCPCloseTime, Packed(13, 30));
      c->SetProperty(eCPRefPrice, LONG(10000));
      c->SetProperty(eCPCeilingPrice, LONG(11000));
      c->SetProperty(eCPFloorPrice, LONG(9000));
      auto* record = dynamic_cast<CCommonAskBidPriceVolumeData*>(c->CreateData(CCommonAskBidPriceVolumeData::sm_tType));
      Fill(*record);
      ids.push_back(id);
      records.push_back(record);
    }
    root = std::filesystem::temp_directory_path() / ("bench_small_charts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "tpl");
    std::filesystem::create_directories(root / "pub");
    SVeskDataServices services;
    services.pSelfSelect =
        new CVeskSelfSelectRepository((root / "tpl").c_str(), (root / "pub").c_str(), repository);
    CVeskDataHolder::Instance()->InstallServices(services);
    VeskDataLib::ClearAllSimpleSelGroup();
    std::vector<uint32_t> stocks(ids.begin(), ids.begin() + kCells);
    VeskDataLib::InsertSimpleSelGroup("Bench", &stocks, 0);
  }
  ~SSmallChartsDay() {
    CVeskDataHolder::Instance()->InstallServices(SVeskDataServices());
    StopQuietDataLib();
    Platform::PumpUntilIdle();
    std::filesystem::remove_all(root);
  }
  static void Fill(CCommonAskBidPriceVolumeData& record) {
    const int count = kMinutes * kTicksPerMinute;
    record.ReserveElements(count + 2);
    uint32_t seed = 12345;
    LONG price = 10000;
    int64_t total = 0;
    for (int i = 0; i < count; ++i) {
      price = NextRandomWalkPrice(seed, price, 5, 9100, 10900);
      const int m = 9 * 60 + i / kTicksPerMinute;
      auto& e = record.Element[i];
      SetRandomWalkTick(e, Packed(m / 60, m % 60, 5 + 12 * (i % kTicksPerMinute)), price, seed, total);
      e.BidPrice = e.AskPrice = price;
    }
    record.Size = count;
    record.HighPrice = 10900;
    record.LowPrice = 9100;
    record.SetTimeStamp();
  }
  // One more trade in the last tick of commodity i.
  void Tick(size_t i, int n) {
    CCommonAskBidPriceVolumeData& record = *records[i];
    auto& e = record.Element[record.Size - 1];
    e.TradePrice = 10000 + (n % 40) * 5;
    e.TradeVolume += 1;
    record.SetTimeStamp();
  }
  std::vector<uint32_t> ids;
  std::vector<CCommonAskBidPriceVolumeData*> records;
  std::filesystem::path root;
};

using CSmallChartsHost = CBenchHostWindow<1300, 800>;

// One tick on one titled chart of the page: the commodities take their ticks in turn.
void TitledChartTickOnAPage(benchmark::State& state) {
  SSmallChartsDay day;
  CSmallChartsHost host;
  CKorvixSelfChartCtrl page;
  page.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 760), &host, 1);
  page.LoadCommodity(0);
  Platform::PumpUntilIdle();
  const LPARAM ticks = MakeDataTriggerParam(eCommonAskBidPriceVolumeData, 0xFFFFFF);
  int n = 0;
  for (auto _ : state) {
    const size_t cell = static_cast<size_t>(n % kCells);
    day.Tick(cell, ++n);
    page.GetSmallChart(cell)->SendMessage(WM_VESK_DATA_TRIGGER, day.ids[cell], ticks);
    benchmark::ClobberMemory();
  }
  state.counters["charts"] = static_cast<double>(page.GetChartCount());
  state.counters["points"] = static_cast<double>(page.GetSmallChart(0)->GetItems()[0].vecPrice.size());
}
BENCHMARK(TitledChartTickOnAPage)->Unit(benchmark::kMicrosecond);

// A full-size chart of that kind on the day's commodity in `cell`, its rebuild and redraw on the
// redraw timer after each tick of the cell; `count` sets the counters from the chart.
template <class Chart, class Count>
void TickAndRedraw(benchmark::State& state, int cell, Count count) {
  SSmallChartsDay day;
  CSmallChartsHost host;
  Chart chart;
  chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 600), &host, 1);
  chart.SetCommodityID(day.ids[cell]);
  int n = 0;
  for (auto _ : state) {
    day.Tick(cell, ++n);
    chart.SendMessage(WM_TIMER, CVeskPriceVolumeChart::kRedrawTimer, 0);
    benchmark::ClobberMemory();
  }
  count(chart);
}

// The reference: the full-size stock chart's rebuild and redraw of the same day after a tick.
void StockChartTickRedraw(benchmark::State& state) {
  TickAndRedraw<CVeskPriceVolumeChart>(state, 0, [&](CVeskPriceVolumeChart& chart) {
    state.counters["points"] = static_cast<double>(chart.GetItems()[0].vecPrice.size());
  });
}
BENCHMARK(StockChartTickRedraw)->Unit(benchmark::kMicrosecond);

// The index chart's rebuild after a tick, keeping every minute's ticks, and its redraw.
void IndexChartTickRedraw(benchmark::State& state) {
  TickAndRedraw<CKorvixMarketPVCtrl>(state, kCells, [&](CKorvixMarketPVCtrl& chart) {
    state.counters["minutes"] = static_cast<double>(chart.GetMinuteRecords().size());
  });
}
BENCHMARK(IndexChartTickRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
