// links: StudyEngineLib HistoryFeedLib VeskDataLib VeskLib VeskConfig VeskUtilityLib platform
// Indicator panes over long histories. Each indicator's whole recalculation with the page
// covering all bars (10,000), next to one pass over the same bars computing one exponential
// average of the close into a plain vector (the reference, same run). And the update after one
// live tick (the newest bar changed, the store delivered again) at 1,000 and 10,000 bars: the
// goal is no growth with the bar count; the candlestick pane's tick with the store reporting a
// reload each time (every record copied and every kept sum redone) is its reference.
// Every pane reads the fixed parameters below, not the installation's defaults, so that
// scripts/bench-indicators can give the outside reference the same ones. With --write-bars=FILE
// the program writes the 10,000 bars it measures on (packed records) and with
// --write-series=FILE every pane's series over them and its scale (JSON), then ends.
// --lanes=plain|sse2|avx2|avx512 limits the engine's kernels to that lane set (the widest the
// processor has by default), so each narrower path is measured on the processor at hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "CMarStockHistoryDataMemory.h"
#include "CTAHistoryDataMemory.h"
#include "CTAIndicatorMgr.h"
#include "CTAIndicator_ADLine.h"
#include "CTAIndicator_AR.h"
#include "CTAIndicator_BBand.h"
#include "CTAIndicator_KD.h"
#include "CTAIndicator_KLine.h"
#include "CTAIndicator_MACD.h"
#include "CTAIndicator_TLINE.h"
#include "CTAIndicator_TOWER.h"
#include "CTAIndicator_Volume.h"
#include "CTAIndicator_VolumeFlow.h"
#include "CTAOscillatorPane.h"
#include "CVeskPalette.h"
#include "CTAIndicator_BullBear.h"
#include "CTAIndicator_CloseLine.h"
#include "CTAIndicator_Momentum.h"
#include "CTAIndicator_SAR.h"
#include "CTAIndicator_TR.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "RandomWalkBars.h"
#include "TALaneVectors.h"
#include "platform/GdiPlus.h"
#include "platform/WindowSurface.h"

namespace {

class BenchBarStore : public CTAHistoryDataMemory {
 public:
  explicit BenchBarStore(int count) {
    uint32_t seed = 7;
    int32_t close = 10000;
    for (int k = 0; k < count; ++k) {
      const int32_t previous = close;
      _StTa bar = NextRandomWalkBar(seed, close, k, 80);
      bar.change = close - previous;  // as the feed gives it
      bar.volume = 1000 + k;
      m_dqHistoryData.push_back(bar);
    }
  }
  _StTa& Newest() { return m_dqHistoryData.back(); }
  void Reload() { NoteSettledRecordsChanged(); }
};

// The parameters every pane of this program reads (scripts/bench-indicators gives the
// reference functions the same ones).
constexpr const char* kBenchParameterFile = "TaConfig/Bench.ini";
constexpr const char* kBenchParameters =
    "[K]\na1=5\nShowAvg1=1\na2=10\nShowAvg2=1\na3=20\nShowAvg3=1\na4=60\nShowAvg4=1\na5=120\nShowAvg5=1\n"
    "a6=240\nShowAvg6=1\nK_MB=20\nBBand_UpPercent=20\nBBand_DownPercent=20\nPricePartition=15\n"
    "[VOL]\na1=5\nShowAvg1=1\na2=10\nShowAvg2=1\na3=20\nShowAvg3=1\n"
    "[KD]\nKD=9\nK=3\nD=3\nShowJ=1\nShow3D2K=1\nShowRSV=1\n"
    "[RSI]\na1=6\na2=12\na3=24\n"
    "[MACD]\na1=12\na2=26\namacd=9\n"
    "[BIAS]\na1=6\na2=12\na3=24\n"
    "[AR]\na1=26\na2=13\na3=52\n"
    "[ARMAR]\nar=26\na1=5\na2=10\na3=20\n"
    "[VR]\na1=26\na2=13\na3=52\n"
    "[ARBR]\na1=26\na2=26\n"
    "[MTM]\na1=10\na2=12\na3=24\n"
    "[MTM1]\nParam=10\nAvg=10\n"
    "[PSY]\na1=12\na2=24\na3=36\n"
    "[OBV]\nOBV=1\na2=5\na3=20\n"
    "[DMI]\na1=14\nShowADX=1\nShowADXR=1\n"
    "[ADX]\nADX=14\n"
    "[WMS]\na1=5\na2=10\na3=20\n"
    "[TOWER]\nTOWER_Day=3\n"
    "[M3]\na1=3\na2=6\na3=12\na4=24\n"
    "[DBLINE]\na11=5\na12=20\na21=10\na22=60\n"
    "[SAR]\nBF=2\nIF=2\nMF=20\nPeriod=10\n"
    "[CCI]\nCCI=20\n"
    "[ATR]\nATR=14\n"
    "[MFI]\nMFI=14\n"
    "[PMAO]\nDay1=10\nDay2=20\n"
    "[TLINE]\nAvg=20\nTop=5\nBottom=5\n"
    "[BOLL]\nAvg=20\nBBand_UpPercent=20\nBBand_DownPercent=20\n"
    "[CloseLine]\na1=5\nShowAvg1=1\na2=10\nShowAvg2=1\na3=20\nShowAvg3=1\na4=60\nShowAvg4=1\n"
    "a5=120\nShowAvg5=1\na6=240\nShowAvg6=1\n";

// A private configuration folder holding only the parameter file, removed at the end.
class BenchConfiguration {
 public:
  BenchConfiguration() {
    char pattern[] = "/tmp/bench_indicators.XXXXXX";
    if (!mkdtemp(pattern)) return;
    m_folder = pattern;
    std::filesystem::create_directories(m_folder + "/App/etc");
    VeskConfig::SetPublicDir((m_folder + "/App").c_str());
    VeskConfig::SetPrivateMAC("001122AABBCC");
    VeskConfig::SetPrivateLoginID("BENCH");
    VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE);
    char path[260] = {0};
    if (!VeskConfig::GetPrivateConfigFilePath(kBenchParameterFile, path, sizeof(path))) return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << kBenchParameters;
  }
  ~BenchConfiguration() {
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
  }

 private:
  std::string m_folder;
};

void SetUpWholePage(CTAIndicatorBaseClass& pane, BenchBarStore& store, EIndicatorType type = IT_KLINE) {
  CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->Initialize();
  pane.SetConfigFieldPath(kBenchParameterFile);
  pane.SetIndicatorType(type);
  pane.Initialize();
  pane.SetRectSize(CRect(0, 0, 1200, 400));
  pane.ResetParameter();
  pane.SetHistoryData(&store, StdDay);
  const long n = static_cast<long>(store.GetDataCount());
  pane.SetPerPageNum(static_cast<int>(n));
  pane.SetDataRange(0, n - 1);
}

// The store delivered again as reloaded (every record may have changed), then the pane's whole
// recalculation timed by the steady clock around its two calls alone: a pane keeps its results
// across deliveries that change only the newest bar, so the recalculation is measured after a
// delivery that keeps nothing. (The framework's pause and resume read the thread's CPU clock by
// a system call, about a microsecond an iteration inside the timed span: 5 % of the shortest
// panes' time, which is not theirs.) Registered with UseManualTime.
//
// Besides the framework's mean, the least mean of bursts of kBurst recalculations in a row goes
// out as the counter "least_burst_ns": the reference is timed so, as the least of its bursts of
// calls, and on a core that other work shares the mean over a whole repetition holds the other
// work's time slices that fell inside the spans, which a burst clear of them leaves out.
class CWholeRecalculationTimer {
 public:
  CWholeRecalculationTimer(benchmark::State& state, CTAIndicatorBaseClass& pane, BenchBarStore& store)
      : m_state(state), m_pane(pane), m_store(store) {}
  ~CWholeRecalculationTimer() {
    if (m_dLeast < std::numeric_limits<double>::infinity()) m_state.counters["least_burst_ns"] = m_dLeast * 1e9;
  }

  void TimeOne() {
    m_store.Reload();
    m_pane.SetHistoryData(&m_store, StdDay);
    const auto start = std::chrono::steady_clock::now();
    m_pane.Calculate();
    m_pane.CalcRangerLimit();
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    m_state.SetIterationTime(seconds);
    m_dBurst += seconds;
    if (++m_nInBurst == kBurst) {
      m_dLeast = std::min(m_dLeast, m_dBurst / kBurst);
      m_dBurst = 0;
      m_nInBurst = 0;
    }
  }

 private:
  static constexpr int kBurst = 20;  // the reference's calls a burst (scripts/bench-indicators)
  benchmark::State& m_state;
  CTAIndicatorBaseClass& m_pane;
  BenchBarStore& m_store;
  double m_dLeast = std::numeric_limits<double>::infinity();
  double m_dBurst = 0;
  int m_nInBurst = 0;
};

void BM_ReferenceOneEmaPass(benchmark::State& state) {
  BenchBarStore store(static_cast<int>(state.range(0)));
  std::vector<double> ema(store.GetDataCount());
  for (auto _ : state) {
    double e = store.GetHistoryData(0)->close;
    for (unsigned k = 0; k < store.GetDataCount(); ++k) {
      e += (store.GetHistoryData(k)->close - e) * (2.0 / 13.0);
      ema[k] = e;
    }
    benchmark::DoNotOptimize(ema.data());
  }
}
BENCHMARK(BM_ReferenceOneEmaPass)->Arg(1000)->Arg(10000);

// The same pass over the bars as a pane holds them (one contiguous copy, read by index): what the
// panes' plain loops pay, where the pass above pays the store's call and deque a record.
void BM_ReferenceOneEmaPassOverPaneBars(benchmark::State& state) {
  BenchBarStore store(static_cast<int>(state.range(0)));
  std::vector<_StTa> bars;
  for (unsigned k = 0; k < store.GetDataCount(); ++k) bars.push_back(*store.GetHistoryData(k));
  std::vector<double> ema(bars.size());
  for (auto _ : state) {
    double e = bars[0].close;
    for (size_t k = 0; k < bars.size(); ++k) {
      e += (bars[k].close - e) * (2.0 / 13.0);
      ema[k] = e;
    }
    benchmark::DoNotOptimize(ema.data());
  }
}
BENCHMARK(BM_ReferenceOneEmaPassOverPaneBars)->Arg(10000);

// Six averages: compare with six reference passes.
void BM_KLineWholeRecalculation(benchmark::State& state) {
  BenchBarStore store(static_cast<int>(state.range(0)));
  CTAIndicator_KLine pane;
  SetUpWholePage(pane, store);
  CWholeRecalculationTimer timer(state, pane, store);
  for (auto _ : state) {
    timer.TimeOne();
    benchmark::DoNotOptimize(pane.GetAverageValues().size());
  }
}
BENCHMARK(BM_KLineWholeRecalculation)->Arg(10000)->UseManualTime();

void KLineTicks(benchmark::State& state, bool reload) {
  BenchBarStore store(static_cast<int>(state.range(0)));
  CTAIndicator_KLine pane;
  SetUpWholePage(pane, store);
  pane.SetPerPageNum(100);
  pane.SetDataRange(store.GetDataCount() - 100, store.GetDataCount() - 1);
  int32_t step = 1;
  for (auto _ : state) {
    store.Newest().close += step;
    step = -step;
    if (reload) store.Reload();
    pane.SetHistoryData(&store, StdDay);
    pane.ReCalcParameter();
  }
  state.counters["bars"] = static_cast<double>(store.GetDataCount());
}
void BM_KLineOneTick(benchmark::State& state) { KLineTicks(state, false); }
BENCHMARK(BM_KLineOneTick)->Arg(1000)->Arg(10000);
void BM_ReferenceKLineTickReloadingAll(benchmark::State& state) { KLineTicks(state, true); }
BENCHMARK(BM_ReferenceKLineTickReloadingAll)->Arg(1000)->Arg(10000);

// The number of series a pane computed, where its kind tells them apart (0 otherwise): the
// goal of its whole recalculation is two reference passes per series.
size_t ComputedSeries(CTAIndicatorBaseClass& pane) {
  if (auto* p = dynamic_cast<CTAPeriodLinesPane*>(&pane)) return p->GetSeries().size();
  if (auto* p = dynamic_cast<CTANamedLinesPane*>(&pane)) return p->GetSeries().size();
  if (auto* p = dynamic_cast<CTAIndicator_KD*>(&pane)) return p->GetSeries().size();
  if (auto* p = dynamic_cast<CTAIndicator_MACD*>(&pane)) return p->GetSeries().size();
  if (auto* p = dynamic_cast<CTAIndicator_ARMAR*>(&pane)) return 1 + p->GetAverages().size();
  if (auto* p = dynamic_cast<CTAIndicator_Volume*>(&pane)) return p->GetSeries().size();
  if (auto* p = dynamic_cast<CTAIndicator_OBV*>(&pane)) return p->GetSeries().size();
  if (auto* p = dynamic_cast<CTAIndicator_ADLine*>(&pane)) return p->GetLine().empty() ? 0 : 1;
  if (auto* p = dynamic_cast<CTAIndicator_BBand*>(&pane)) return p->GetBands().size();
  if (auto* p = dynamic_cast<CTAIndicator_TLINE*>(&pane)) return p->GetLines().size();
  if (auto* p = dynamic_cast<CTAIndicator_TOWER*>(&pane)) return p->GetStates().empty() ? 0 : 1;
  if (auto* p = dynamic_cast<CTAFlowLinePane*>(&pane)) return p->GetSeries().empty() ? 0 : 1;
  return 0;
}

// The oscillator panes, created by type number: the whole recalculation (two reference passes
// per series is the goal) and the update after one live tick.
void BM_OscillatorWholeRecalculation(benchmark::State& state, EIndicatorType type) {
  BenchBarStore store(static_cast<int>(state.range(0)));
  CTAIndicatorBaseClass* pane = CTAIndicatorMgr::Instance().CreateIndicator(type);
  SetUpWholePage(*pane, store, type);
  {
    CWholeRecalculationTimer timer(state, *pane, store);
    for (auto _ : state) {
      timer.TimeOne();
      benchmark::DoNotOptimize(pane->IsCalcResultEmpty());
    }
  }
  if (const size_t series = ComputedSeries(*pane)) state.counters["series"] = static_cast<double>(series);
  CTAIndicatorMgr::Instance().DestoryIndicator(pane);
}

void BM_OscillatorOneTick(benchmark::State& state, EIndicatorType type) {
  BenchBarStore store(static_cast<int>(state.range(0)));
  CTAIndicatorBaseClass* pane = CTAIndicatorMgr::Instance().CreateIndicator(type);
  SetUpWholePage(*pane, store, type);
  pane->SetPerPageNum(100);
  pane->SetDataRange(store.GetDataCount() - 100, store.GetDataCount() - 1);
  int32_t step = 1;
  for (auto _ : state) {
    store.Newest().close += step;
    step = -step;
    pane->SetHistoryData(&store, StdDay);
    pane->ReCalcParameter();
  }
  state.counters["bars"] = static_cast<double>(store.GetDataCount());
  CTAIndicatorMgr::Instance().DestoryIndicator(pane);
}

#define OSCILLATOR_BENCHMARKS(type)                                                            \
  BENCHMARK_CAPTURE(BM_OscillatorWholeRecalculation, type, type)->Arg(10000)->UseManualTime(); \
  BENCHMARK_CAPTURE(BM_OscillatorOneTick, type, type)->Arg(1000)->Arg(10000)
OSCILLATOR_BENCHMARKS(IT_KD);
OSCILLATOR_BENCHMARKS(IT_MACD);
OSCILLATOR_BENCHMARKS(IT_RSI);
OSCILLATOR_BENCHMARKS(IT_DMI);
OSCILLATOR_BENCHMARKS(IT_ADX);
OSCILLATOR_BENCHMARKS(IT_AVGTR);
OSCILLATOR_BENCHMARKS(IT_BULLBEAR);
OSCILLATOR_BENCHMARKS(IT_DUALLINE_DIVERGENCE);
OSCILLATOR_BENCHMARKS(IT_CCI);
OSCILLATOR_BENCHMARKS(IT_CDP);
OSCILLATOR_BENCHMARKS(IT_MOMENTUM);
OSCILLATOR_BENCHMARKS(IT_MTM1);
OSCILLATOR_BENCHMARKS(IT_PSY);
OSCILLATOR_BENCHMARKS(IT_VR);
OSCILLATOR_BENCHMARKS(IT_WMSR);
OSCILLATOR_BENCHMARKS(IT_TR);
OSCILLATOR_BENCHMARKS(IT_TAPI);
OSCILLATOR_BENCHMARKS(IT_AR);
OSCILLATOR_BENCHMARKS(IT_ARBR);
OSCILLATOR_BENCHMARKS(IT_ARMAR);
OSCILLATOR_BENCHMARKS(IT_BIAS);
OSCILLATOR_BENCHMARKS(IT_BBAND);
OSCILLATOR_BENCHMARKS(IT_CLOSELINE);
OSCILLATOR_BENCHMARKS(IT_PMAO);
OSCILLATOR_BENCHMARKS(IT_SAR);
OSCILLATOR_BENCHMARKS(IT_TOWER);
OSCILLATOR_BENCHMARKS(IT_TRACKLINE);

// The drawing objects of a full-HD pane: twenty objects composed into one bitmap and blended
// over the pane with the transparency, next to one plain alpha blit of a bitmap that size.
struct BenchFullHdWindow {
  std::shared_ptr<Platform::WindowSurface> surface = Platform::CreateWindowSurface(1920, 1080);
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xBE69));
  HDC dc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 1920, 1080});
  ~BenchFullHdWindow() { Platform::DeleteSurfaceDC(dc); }
};

class BenchObjectPane : public CTAIndicator_KLine {
 public:
  using CTAIndicatorBaseClass::DrawObject;
};

void BM_DrawObjectsFullHdPaint(benchmark::State& state) {
  BenchFullHdWindow window;
  BenchBarStore store(2000);
  BenchObjectPane pane;
  CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->Initialize();
  pane.SetIndicatorType(IT_KLINE);
  pane.Initialize();
  pane.SetRectSize(CRect(0, 0, 1920, 1080));
  pane.ResetParameter();
  pane.SetHistoryData(&store, StdDay);
  pane.SetPriceDot(2);
  pane.ReCalcParameter();
  const CRect data = pane.GetDataRect();
  const CTAObject::ETaDrawType kinds[] = {CTAObject::DRAW_LINE, CTAObject::DRAW_LINE_SEGMENT,
                                          CTAObject::DRAW_RECTANGLE, CTAObject::DRAW_ELLIPSE,
                                          CTAObject::DRAW_GOLDEN_SECTION};
  for (int k = 0; k < 20; ++k) {
    CTAObject* object = pane.CreateDrawObject(kinds[k % 5]);
    pane.AddPointToObject(object, CPoint(pane.GetSlotCenterX(5 + 3 * k), data.top + 40 + 20 * k));
    pane.AddPointToObject(object, CPoint(pane.GetSlotCenterX(40 + 2 * k), data.top + 300 + 10 * k));
    pane.InsertDrawObject(object, Gdiplus::Color(0xFF00C0FFu), 1.0f);
  }
  pane.ChangeTransparency(60);
  CDC target;
  target.Attach(window.dc);
  for (auto _ : state) {
    Platform::ResetRecording(window.owner);
    pane.DrawObject(&target);
  }
  target.Detach();
  state.counters["objects"] = static_cast<double>(pane.GetDarwObjectCount());
  pane.DeleteDrawObjectAll();
}
BENCHMARK(BM_DrawObjectsFullHdPaint)->Unit(benchmark::kMillisecond);

void BM_ReferenceFullHdAlphaBlit(benchmark::State& state) {
  BenchFullHdWindow window;
  Gdiplus::Bitmap bitmap(1920, 1080, PixelFormat32bppARGB);
  Gdiplus::ColorMatrix matrix{};
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
  matrix.m[3][3] = 0.6f;
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&matrix);
  for (auto _ : state) {
    Platform::ResetRecording(window.owner);
    Gdiplus::Graphics graphics(window.dc);
    graphics.DrawImage(&bitmap, Gdiplus::Rect(0, 0, 1920, 1080), 0, 0, 1920, 1080, Gdiplus::UnitPixel, &attributes);
  }
}
BENCHMARK(BM_ReferenceFullHdAlphaBlit)->Unit(benchmark::kMillisecond);

OSCILLATOR_BENCHMARKS(IT_VOLUME);
OSCILLATOR_BENCHMARKS(IT_ADLINE);
OSCILLATOR_BENCHMARKS(IT_OBV);
OSCILLATOR_BENCHMARKS(IT_MFI);

// The statistic panes compute the visible page only: one page step of 100 records over a long
// history (the price bars of the same days go with the price-and-statistic kinds).
class BenchStatStore : public CMarStockHistoryDataMemory {
 public:
  explicit BenchStatStore(int count) {
    for (int k = 0; k < count; ++k) {
      _MarSt r{};
      r.year = static_cast<uint8_t>(80 + k / 240);
      r.month = static_cast<uint8_t>(1 + (k / 20) % 12);
      r.day = static_cast<uint8_t>(1 + k % 20);
      r.marginBalance = 5000 + k % 300;
      r.marginBuy = 300 + k % 50;
      r.marginSell = 280 + k % 40;
      r.shortBalance = 900 + k % 90;
      r.shortBuy = 40 + k % 7;
      r.shortSell = 45 + k % 9;
      r.dayTradeVolume = 100 + k % 30;
      r.foreignNet = k % 200 - 100;
      r.trustNet = k % 60 - 30;
      r.dealerNet = k % 40 - 20;
      r.institutionalNet = r.foreignNet + r.trustNet + r.dealerNet;
      r.marginUsage = static_cast<uint16_t>(1000 + k % 500);
      r.trustHolding = 10000 + k;
      r.brokerBuyCount = static_cast<uint16_t>(100 + k % 30);
      r.brokerSellCount = static_cast<uint16_t>(90 + k % 40);
      m_dqMarData.push_back(r);
    }
  }
};

void BM_StatisticPageStep(benchmark::State& state, EIndicatorType type) {
  const int count = static_cast<int>(state.range(0));
  BenchBarStore bars(count);
  BenchStatStore stats(count);
  CTAIndicatorBaseClass* pane = CTAIndicatorMgr::Instance().CreateIndicator(type);
  CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->Initialize();
  pane->SetIndicatorType(type);
  pane->Initialize();
  pane->SetRectSize(CRect(0, 0, 1200, 400));
  pane->ResetParameter();
  if (pane->GetIndicatorDataType() == IDT_PRICE_STATISTIC) pane->SetHistoryData(&bars, StdDay);
  pane->SetHistoryData(&stats, StdMarDay);
  pane->SetPerPageNum(100);
  long start = 0;
  for (auto _ : state) {
    start = (start + 37) % (count - 100);
    pane->SetDataRange(start, start + 99);
    benchmark::DoNotOptimize(pane->IsCalcResultEmpty());
  }
  CTAIndicatorMgr::Instance().DestoryIndicator(pane);
}
#define STATISTIC_BENCHMARK(type) BENCHMARK_CAPTURE(BM_StatisticPageStep, type, type)->Arg(10000)
STATISTIC_BENCHMARK(IT_MARGIN_BALANCE);
STATISTIC_BENCHMARK(IT_SHORT_BALANCE);
STATISTIC_BENCHMARK(IT_MARGIN_INCREASE);
STATISTIC_BENCHMARK(IT_MARGIN_NETBUY);
STATISTIC_BENCHMARK(IT_MARGIN_VOLUME_RATIO);
STATISTIC_BENCHMARK(IT_DAYTRADE_VOLUME);
STATISTIC_BENCHMARK(IT_NET_VOLUME);
STATISTIC_BENCHMARK(IT_FOREIGN_NETBUY);
STATISTIC_BENCHMARK(IT_INSTITUTIONAL_NETBUY);
STATISTIC_BENCHMARK(IT_TRUST_HOLDING);
STATISTIC_BENCHMARK(IT_BROKER_COUNT);

// Every series a pane holds, one value per bar (NaN for no value), named for the comparison.
struct SNamedSeries {
  std::string name;
  std::vector<double> values;
};

template <typename Container, typename NoValue>
SNamedSeries Named(std::string name, const Container& series, NoValue none) {
  SNamedSeries out{std::move(name), {}};
  for (const auto v : series) out.values.push_back(v == none ? NAN : static_cast<double>(v));
  return out;
}
template <typename Key, typename Container, typename NoValue>
void AddAll(std::vector<SNamedSeries>& out, const std::map<Key, Container>& lines, NoValue none) {
  for (const auto& [key, series] : lines) {
    if constexpr (std::is_same_v<Key, CString>)
      out.push_back(Named(std::string(static_cast<const char*>(key)), series, none));
    else
      out.push_back(Named(std::to_string(key), series, none));
  }
}

std::vector<SNamedSeries> PaneSeries(CTAIndicatorBaseClass& pane) {
  std::vector<SNamedSeries> out;
  const int32_t none = TAValue::kNoValue;
  if (auto* p = dynamic_cast<CTAIndicator_KLine*>(&pane)) AddAll(out, p->GetAverageValues(), none);
  else if (auto* p = dynamic_cast<CTAPeriodLinesPane*>(&pane)) AddAll(out, p->GetSeries(), none);
  else if (auto* p = dynamic_cast<CTANamedLinesPane*>(&pane)) AddAll(out, p->GetSeries(), none);
  else if (auto* p = dynamic_cast<CTAIndicator_KD*>(&pane)) AddAll(out, p->GetSeries(), none);
  else if (auto* p = dynamic_cast<CTAIndicator_MACD*>(&pane)) AddAll(out, p->GetSeries(), CTAIndicator_MACD::kNoValue);
  else if (auto* p = dynamic_cast<CTAIndicator_ARMAR*>(&pane)) {
    out.push_back(Named("AR", p->GetAR(), none));
    AddAll(out, p->GetAverages(), none);
  } else if (auto* p = dynamic_cast<CTAIndicator_Volume*>(&pane)) AddAll(out, p->GetSeries(), CTAIndicator_Volume::kNoValue);
  else if (auto* p = dynamic_cast<CTAIndicator_OBV*>(&pane)) AddAll(out, p->GetSeries(), CTAIndicator_OBV::kNoValue);
  else if (auto* p = dynamic_cast<CTAIndicator_ADLine*>(&pane)) out.push_back(Named("AD", p->GetLine(), CTAIndicator_ADLine::kNoValue));
  else if (auto* p = dynamic_cast<CTAIndicator_BBand*>(&pane)) AddAll(out, p->GetBands(), none);
  else if (auto* p = dynamic_cast<CTAIndicator_TLINE*>(&pane)) AddAll(out, p->GetLines(), none);
  else if (auto* p = dynamic_cast<CTAIndicator_CloseLine*>(&pane)) AddAll(out, p->GetAverages(), none);
  else if (auto* p = dynamic_cast<CTAIndicator_BullBear*>(&pane)) {
    AddAll(out, p->GetSeries(), none);
    out.push_back(Named("diff", p->GetDiff(), none));
  } else if (auto* p = dynamic_cast<CTAIndicator_MTM1*>(&pane)) {
    out.push_back(Named("MTM", p->GetMomentum(), none));
    out.push_back(Named("MA", p->GetAverage(), none));
  } else if (auto* p = dynamic_cast<CTAIndicator_TAPI*>(&pane)) out.push_back(Named("TAPI", p->GetSeries(), none));
  else if (auto* p = dynamic_cast<CTAIndicator_SAR*>(&pane)) out.push_back(Named("SAR", p->GetSARValues(), none));
  else if (auto* p = dynamic_cast<CTAFlowLinePane*>(&pane)) out.push_back(Named("line", p->GetSeries(), none));
  return out;
}

// The panes whose series --write-series writes, by the names their benchmarks carry.
const struct {
  EIndicatorType type;
  const char* name;
} kComparedPanes[] = {
    {IT_KLINE, "KLINE"},     {IT_KD, "KD"},         {IT_MACD, "MACD"},   {IT_RSI, "RSI"},
    {IT_DMI, "DMI"},         {IT_ADX, "ADX"},       {IT_AVGTR, "AVGTR"}, {IT_BULLBEAR, "BULLBEAR"},
    {IT_DUALLINE_DIVERGENCE, "DUALLINE_DIVERGENCE"}, {IT_CCI, "CCI"},    {IT_CDP, "CDP"},
    {IT_MOMENTUM, "MOMENTUM"}, {IT_MTM1, "MTM1"},   {IT_PSY, "PSY"},     {IT_VR, "VR"},
    {IT_WMSR, "WMSR"},       {IT_TR, "TR"},         {IT_TAPI, "TAPI"},   {IT_AR, "AR"},
    {IT_ARBR, "ARBR"},       {IT_ARMAR, "ARMAR"},   {IT_BIAS, "BIAS"},   {IT_BBAND, "BBAND"},
    {IT_CLOSELINE, "CLOSELINE"}, {IT_PMAO, "PMAO"}, {IT_SAR, "SAR"},     {IT_TRACKLINE, "TRACKLINE"},
    {IT_VOLUME, "VOLUME"},   {IT_ADLINE, "ADLINE"}, {IT_OBV, "OBV"},     {IT_MFI, "MFI"},
};

constexpr int kComparedBars = 10000;

bool WriteBars(const char* file) {
  BenchBarStore store(kComparedBars);
  std::ofstream out(file, std::ios::binary);
  for (unsigned k = 0; k < store.GetDataCount(); ++k)
    out.write(reinterpret_cast<const char*>(store.GetHistoryData(k)), sizeof(_StTa));
  return static_cast<bool>(out);
}

bool WriteSeries(const char* file) {
  std::ofstream out(file);
  out << "{";
  const char* paneSeparator = "";
  for (const auto& row : kComparedPanes) {
    BenchBarStore store(kComparedBars);
    CTAIndicatorBaseClass* pane = CTAIndicatorMgr::Instance().CreateIndicator(row.type);
    if (!pane) continue;
    SetUpWholePage(*pane, store, row.type);
    pane->Calculate();
    pane->CalcRangerLimit();
    out << paneSeparator << "\"" << row.name << "\":{";
    paneSeparator = ",";
    // The pane's scale goes along as the pseudo-series "range": maximum, minimum.
    long maximum = 0, minimum = 0;
    pane->GetPriceRange(maximum, minimum);
    std::vector<SNamedSeries> all = PaneSeries(*pane);
    all.push_back({"range", {static_cast<double>(maximum), static_cast<double>(minimum)}});
    const char* seriesSeparator = "";
    for (const SNamedSeries& series : all) {
      out << seriesSeparator << "\"" << series.name << "\":[";
      seriesSeparator = ",";
      for (size_t k = 0; k < series.values.size(); ++k) {
        if (k) out << ",";
        if (std::isnan(series.values[k])) out << "null";
        else {
          char text[40];
          std::snprintf(text, sizeof(text), "%.17g", series.values[k]);
          out << text;
        }
      }
      out << "]";
    }
    out << "}";
    CTAIndicatorMgr::Instance().DestoryIndicator(pane);
  }
  out << "}";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  BenchConfiguration configuration;
  // Taken out of the arguments before the benchmark library reads them.
  int kept = 1;
  for (int k = 1; k < argc; ++k) {
    if (std::strncmp(argv[k], "--lanes=", 8) != 0) {
      argv[kept++] = argv[k];
      continue;
    }
    const std::string set = argv[k] + 8;
    if (set == "plain") TALimitLanes(kTAPlainLanes);
    else if (set == "sse2") TALimitLanes(kTASse2Lanes);
    else if (set == "avx2") TALimitLanes(kTAAvx2Lanes);
    else if (set == "avx512") TALimitLanes(kTAAvx512Lanes);
    else {
      std::fprintf(stderr, "--lanes takes plain, sse2, avx2 or avx512\n");
      return 1;
    }
  }
  argc = kept;
  for (int k = 1; k < argc; ++k) {
    if (std::strncmp(argv[k], "--write-bars=", 13) == 0) return WriteBars(argv[k] + 13) ? 0 : 1;
    if (std::strncmp(argv[k], "--write-series=", 15) == 0) return WriteSeries(argv[k] + 15) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
