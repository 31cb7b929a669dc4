// links: KorvixDataCtrl VeskChartLib VeskDataLib VeskLib VeskUtilityLib platform
// The market index chart's update after one index tick on a 270-minute day (merge read, points,
// data layer and the composition of its layers on the window) beside the chart library's figure
// curve of the same 271 points drawn into a memory DC of the same size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BenchHostWindow.h"
#include "CKorvixSectorChartCtrl.h"
#include "CVeskBaseCurve.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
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

constexpr int kIndexWidth = 900, kIndexHeight = 300, kIndexMinutes = 270;
constexpr LONG IndexPacked(int h, int m) { return (h << 16) | (m << 8); }

// A started library with the listed index and a day of ticks, one a minute from 9:00.
struct SIndexDay {
  SIndexDay() {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSEI, 1, "^TSEWEI", "^TSEWEI", "^TSEWEI", "", 2,
                                                               &index);
    index->SetProperty(eCPOpenTime, IndexPacked(9, 0));
    index->SetProperty(eCPCloseTime, IndexPacked(13, 30));
    ticks = dynamic_cast<CCommonAskBidPriceVolumeData*>(index->CreateData(CCommonAskBidPriceVolumeData::sm_tType));
    ticks->ReserveElements(kIndexMinutes + 2);
    FillRandomWalkDay(*ticks, kIndexMinutes, 977, 1700000, 100, 1650000, 1750000, [](int i) {
      const int m = 9 * 60 + i;
      return IndexPacked(m / 60, m % 60) | 30;
    });
    for (int i = 0; i < kIndexMinutes; ++i) closes.push_back(ticks->Element[i].TradePrice);
  }
  ~SIndexDay() {
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  // One more tick price of the last minute.
  void Touch(int n) {
    ticks->Element[kIndexMinutes - 1].TradePrice = 1700000 + (n % 40) * 100;
    ticks->Element[kIndexMinutes - 1].TradeVolume += 1;
    ticks->SetTimeStamp();
  }
  CVeskCommodity* index = nullptr;
  CCommonAskBidPriceVolumeData* ticks = nullptr;
  std::vector<LONG> closes;
};

using CIndexHost = CBenchHostWindow<kIndexWidth, kIndexHeight * 3>;

// The chart's answer to one group-10 notice, painted through to the window.
void IndexChartTick(benchmark::State& state) {
  SIndexDay day;
  CIndexHost host;
  CKorvixSectorChartCtrl control;
  control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kIndexWidth, kIndexHeight * 3), &host, 1);
  control.SetTickUnit(60, 0);
  control.SetMarketType(eMarketTSE);
  CKorvixSectorChart& chart = control.GetChart();
  const UINT id = day.index->GetCommodityID();
  int n = 0;
  for (auto _ : state) {
    day.Touch(++n);
    chart.SendMessage(WM_VESK_DATA_TRIGGER, id, MakeDataTriggerParam(eCommonAskBidPriceVolumeData, 0xFFFFFF));
    chart.UpdateWindow();
    benchmark::ClobberMemory();
  }
  state.counters["points"] = static_cast<double>(chart.GetPrices().size());
}
BENCHMARK(IndexChartTick)->Unit(benchmark::kMicrosecond);

// Reference: the chart library's figure curve of the same 271 points into a memory DC.
void ReferenceFigureCurve(benchmark::State& state) {
  SIndexDay day;
  ChartBenchCanvas canvas(kIndexWidth, kIndexHeight, 0xC4B3);
  CVeskBaseCurve curve;
  curve.SetFontSize(14, 7);
  std::vector<LONG> points = day.closes;
  points.push_back(points.back());
  const CRect plot(60, 30, kIndexWidth - 5, kIndexHeight - 3);
  for (auto _ : state) {
    canvas.memDC.FillSolidRect(0, 0, kIndexWidth, kIndexHeight, RGB(0, 0, 0));
    curve.DrawFigureCurve(&canvas.memDC, plot, 1760000, 1640000, 271, points, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ReferenceFigureCurve)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
