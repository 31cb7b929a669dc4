// links: HistoryFeedLib VeskDataLib VeskConfig VeskUtilityLib
// The per-trigger path of the history feed's live bars: one new tick on a 50,000-tick day of one
// stock with seven minute periods registered, each store holding 1,000 settled bars: the list is
// read whole and checked against what the bars were built from, today's bars of the seven
// periods brought up to date, merged into the stores
// and the registered window told. Reference, in the same run: a plain loop that folds the whole
// day's ticks into the seven periods' bars once (what a rebuild from the full tick list costs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "CPSCAsyncTAQueryData.h"
#include "CPushserverHistoryDataSource.h"
#include "CTAHistoryDataMemory.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "ElementArrayData.h"
#include "QuietDataHandler.h"
#include "QuoteBenchSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Wnd.h"

namespace {

constexpr int kDayTicks = 50000;
constexpr int kSettledBars = 1000;
constexpr EStdHistory kPeriods[] = {Std1Min, Std5Min, Std10Min, Std15Min, Std20Min, Std30Min, Std60Min};
constexpr int kPeriodMinutes[] = {1, 5, 10, 15, 20, 30, 60};

// A trading day: 09:00 to 13:30, dated 2026-12-17.
class CBenchDayHandler : public CQuietDataHandler {
 public:
  BOOL QueryMarketProfile(int, int item, LONG* value) override {
    if (!value) return FALSE;
    *value = item == 0 ? (2026 << 16 | 12 << 8 | 17) : item == 1 ? (9 << 16) : (13 << 16 | 30 << 8);
    return TRUE;
  }
};

LONG BenchTickTime(int index, int dayTicks = kDayTicks) {
  const int second = 9 * 3600 + static_cast<int>(static_cast<int64_t>(std::min(index, dayTicks - 1)) * 16199 / dayTicks);
  return (second / 3600) << 16 | (second / 60 % 60) << 8 | second % 60;
}

int32_t BenchTickPrice(int index) { return 10000 + (index * 7919 % 201) - 100; }

class CBenchSinkWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == 0x07E8 || message == 0x07EA) {
      ++count;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  long count = 0;
};

struct SLiveBarsDay {
  explicit SLiveBarsDay(int dayTicks) {
    QuoteBench::StartDataLib([]() -> IVeskDataHandler* { return new CBenchDayHandler(); });
    id = QuoteBench::AddListedStock(1, "2330")->GetCommodityID();
    sink.CreateEx(0, AfxRegisterWndClass(0), "bars", 0, 0, 0, 0, 0, nullptr, nullptr);
    // No port: nothing is fetched; the settled bars are handed in as answers.
    source.Initialize("PushServer://u:p@127.0.0.1");
    for (EStdHistory period : kPeriods) {
      source.Register(id, period, sink.GetSafeHwnd());
      CPSCAsyncTAQueryData answer;
      std::vector<_StTa> bars(kSettledBars);
      for (int i = 0; i < kSettledBars; ++i) {
        _StTa& bar = bars[static_cast<size_t>(i)];
        std::memset(&bar, 0, sizeof bar);
        bar.year = 115;
        bar.month = 12;
        bar.day = static_cast<uint8_t>(1 + i / 270 % 15);
        bar.hour = static_cast<uint8_t>(9 + i % 270 / 60);
        bar.minute = static_cast<uint8_t>(i % 60);
        bar.open = bar.high = bar.low = bar.close = 10000;
        bar.volume = 10;
      }
      answer.m_bSucceeded = TRUE;
      answer.m_nCommodityID = id;
      answer.m_nDataClass = 1;
      answer.m_nRecordSize = 42;
      answer.m_nDataLength = static_cast<uint32_t>(bars.size() * sizeof(_StTa));
      answer.m_pData = static_cast<BYTE*>(std::malloc(answer.m_nDataLength));
      std::memcpy(answer.m_pData, bars.data(), answer.m_nDataLength);
      source.OnQueryAnswer(&answer, period);
    }
    ticks = static_cast<VeskDataGroup::CCommonAskBidPriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonAskBidPriceVolumeData));
    for (int i = 0; i < dayTicks; ++i) AddTick(BenchTickTime(i, dayTicks), BenchTickPrice(i));
    Trigger();  // the day so far, taken in once
  }
  ~SLiveBarsDay() {
    source.Finalize();
    sink.DestroyWindow();
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
  }
  void AddTick(LONG time, int32_t price) {
    VeskDataGroup::CBaseDataLock lock(ticks);
    ticks->ReserveElements(ticks->Size + 1);
    auto& e = ticks->Element[ticks->Size];
    e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
    e.Time = time;
    e.TradePrice = price;
    e.TradeVolume = ++volume;
    ++ticks->Size;
  }
  void Trigger() { source.OnDataTrigger(id, MakeDataTriggerParam(VeskDataGroup::eCommonAskBidPriceVolumeData, 0x42)); }

  uint32_t id = 0;
  CBenchSinkWnd sink;
  CPushserverHistoryDataSource source;
  VeskDataGroup::CCommonAskBidPriceVolumeData* ticks = nullptr;
  int64_t volume = 0;
};

void BM_LiveBarsOneNewTick(benchmark::State& state) {
  const int dayTicks = static_cast<int>(state.range(0));
  SLiveBarsDay day(dayTicks);
  int index = dayTicks;
  for (auto _ : state) {
    day.AddTick(BenchTickTime(dayTicks - 1, dayTicks), BenchTickPrice(index++));
    day.Trigger();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["day_ticks"] = static_cast<double>(day.ticks->Size);
  state.counters["bars_1min"] = static_cast<double>(
      dynamic_cast<CTAHistoryDataMemory*>(day.source.GetDataMemory({Std1Min, day.id}))->GetDataCount());
  benchmark::DoNotOptimize(day.sink.count);
}
// The 50,000-tick day is the case measured; the 5,000-tick one shows the cost does not follow
// the length of the day.
BENCHMARK(BM_LiveBarsOneNewTick)->Arg(kDayTicks)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Reference: the whole day folded into the seven periods' bars in one plain pass each.
void BM_ReferenceFoldWholeDay(benchmark::State& state) {
  std::vector<LONG> times(kDayTicks);
  std::vector<int32_t> prices(kDayTicks);
  for (int i = 0; i < kDayTicks; ++i) {
    times[static_cast<size_t>(i)] = BenchTickTime(i);
    prices[static_cast<size_t>(i)] = BenchTickPrice(i);
  }
  struct SBar {
    int32_t open, high, low, close;
    int64_t volume;
  };
  std::vector<SBar> bars;
  for (auto _ : state) {
    for (int minutes : kPeriodMinutes) {
      bars.assign(static_cast<size_t>(270 / minutes + 1), SBar{0, 0, 0, 0, 0});
      for (int i = 0; i < kDayTicks; ++i) {
        const LONG t = times[static_cast<size_t>(i)];
        const int minute = (t >> 16) * 60 + (t >> 8 & 0xFF) - 540;
        SBar& bar = bars[static_cast<size_t>(minute / minutes)];
        const int32_t p = prices[static_cast<size_t>(i)];
        if (bar.volume == 0) bar.open = bar.high = bar.low = p;
        if (p > bar.high) bar.high = p;
        if (p < bar.low) bar.low = p;
        bar.close = p;
        bar.volume += 1;
      }
      benchmark::DoNotOptimize(bars.data());
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceFoldWholeDay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
