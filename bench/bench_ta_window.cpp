// links: KorvixDataCtrl KorvixAdvCtrl StudyEngineLib HistoryFeedLib VeskDataLib VeskConfig VeskLib VeskUtilityLib platform cairo
// The full technical-analysis window in layout 13 (nine panes) over 10,000 day bars, with its
// companions as the panel makes them. (1) One live tick: the store delivered again with its newest
// bar changed, the window's whole handling without painting (the window is hidden), beside the
// same nine panes' full recalculation in the same run (goal: under 1/20 of it). (2) One paint of
// the nine panes showing 1,000 bars on a 1920 x 1080 recording surface, beside stroking the same
// polylines and filling the same bar rectangles with bare cairo (goal: within 3x).
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchHostWindow.h"
#include "CGlobalSetting.h"
#include "CKorvixTADisplayManager.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CTAHistoryDataMemory.h"
#include "CTAIndicatorBaseClass.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "HistoryMessages.h"
#include "KorvixCtrlMessages.h"
#include "QuietDataHandler.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"
#include "QuietDataLibSession.h"
#include "RandomWalkBars.h"

namespace {

constexpr int kTABenchBars = 10000;
constexpr int kTABenchShown = 1000;
constexpr int kTABenchWidth = 1920;
constexpr int kTABenchHeight = 1080;
constexpr int kTABenchPanes = 9;

class CTABenchBars : public CTAHistoryDataMemory {
 public:
  CTABenchBars(int count, uint32_t commodity) {
    SetCommodityKey(commodity);
    uint32_t seed = 11;
    int32_t close = 10000;
    for (int k = 0; k < count; ++k) {
      _StTa bar = NextRandomWalkBar(seed, close, k, 75);
      bar.volume = 1000 + (seed >> 20);
      m_dqHistoryData.push_back(bar);
    }
  }
  _StTa& Newest() { return m_dqHistoryData.back(); }
  // As a reload from the history host: every record may have changed, nothing kept holds.
  void Reloaded() { NoteSettledRecordsChanged(); }
};

using CTABenchHost = CBenchHostWindow<kTABenchWidth + 40, kTABenchHeight + 200>;

// A started data library with one listed stock, the configuration folders in a temporary folder,
// and the window with its display, scroll bar, indicator menu bar and tool bar in layout 13.
struct STABenchWindow {
  explicit STABenchWindow(bool visible) {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    const uint32_t id = static_cast<uint32_t>(eMarketTSE) | (1u << 16);
    CVeskCommodity* c = nullptr;
    CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSE, id, "2330", "2330", "2330", "", 2, &c);
    commodity = id;

    root = std::filesystem::temp_directory_path() / ("bench_ta_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "App" / "etc");
    VeskConfig::SetPublicDir((root / "App").c_str());
    VeskConfig::SetPrivateLoginID("TA");
    VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, (root / "user").c_str(), TRUE);
    VeskConfig::CGlobalSetting::Instance().SetTAHistoryTickNumForSetup(kTABenchBars);

    const DWORD style = WS_CHILD | (visible ? WS_VISIBLE : 0);
    display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kTABenchWidth, 48), &host, 0xD001);
    window.Create(style, CRect(0, 48, kTABenchWidth, 48 + kTABenchHeight), &host, 0xD000);
    scroll.Create(WS_CHILD | WS_VISIBLE, CRect(0, 48 + kTABenchHeight, kTABenchWidth, 68 + kTABenchHeight), &host,
                  0xD002);
    menu.Create(WS_CHILD, CRect(), &host, 0xD003);
    tools.Create(WS_CHILD | WS_VISIBLE, CRect(0, 70 + kTABenchHeight, kTABenchWidth, 100 + kTABenchHeight), &host,
                 0xD004);
    scroll.SetNotifyWnd(window.GetSafeHwnd());
    display.SetNotifyWnd(&window);
    window.SetTAPbjectPointer(&display, &scroll, &menu, &tools, nullptr);
    window.SetLayoutType(13);
    window.ChangePlacement();
    window.RegisterHistoryData(commodity, StdDay, FALSE);
    // The registration runs from a timer; with no history server it asks nothing and clears the panes.
    ::usleep(30000);
    Platform::PumpUntilIdle();
    bars = std::make_unique<CTABenchBars>(kTABenchBars, commodity);
    window.SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(bars.get()));
    // 1,000 bars a page: the window lays out and registers again, and the feed delivers again.
    window.SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, kTABenchShown, 2);
    ::usleep(30000);
    Platform::PumpUntilIdle();
    window.SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(bars.get()));
  }
  ~STABenchWindow() {
    window.DestroyWindow();
    display.DestroyWindow();
    scroll.DestroyWindow();
    menu.DestroyWindow();
    tools.DestroyWindow();
    host.DestroyWindow();
    StopQuietDataLib();
    Platform::PumpUntilIdle();
    std::filesystem::remove_all(root);
  }
  uint32_t commodity = 0;
  std::filesystem::path root;
  CTABenchHost host;
  CKorvixTADisplayManager display;
  CKorvixTAMainWnd window;
  CKorvixTAHScrollBarWnd scroll;
  CKorvixTaMenuCtrlBar menu;
  CKorvixTAToolBar tools;
  std::unique_ptr<CTABenchBars> bars;
};

void TAWindowOneTick(benchmark::State& state) {
  STABenchWindow bench(false);
  long first = 0, last = 0;
  if (bench.window.GetIndicatorCount() == kTABenchPanes) bench.window.GetIndicators()[0].indicator->GetDataRange(first, last);
  if (bench.window.GetIndicatorCount() != kTABenchPanes || bench.window.GetTickDataCount() != kTABenchBars ||
      last - first + 1 != kTABenchShown) {
    state.SkipWithError("the window did not take the nine panes, the bars and the 1,000-bar page");
    return;
  }
  int32_t step = 1;
  for (auto _ : state) {
    bench.bars->Newest().close += step;
    step = -step;
    bench.window.SendMessage(WM_HISTORY_DATA_IN, StdDay, reinterpret_cast<LPARAM>(bench.bars.get()));
  }
}
BENCHMARK(TAWindowOneTick)->Unit(benchmark::kMicrosecond);

// The reference: every pane of the same window recalculated over all 10,000 bars, from a store
// that says its records were reloaded (the panes keep nothing from the last pass).
void TAWindowNinePanesRecalculated(benchmark::State& state) {
  STABenchWindow bench(false);
  for (auto _ : state) {
    bench.bars->Reloaded();
    for (const auto& info : bench.window.GetIndicators()) {
      info.indicator->SetHistoryData(bench.bars.get(), StdDay);
      info.indicator->Calculate();
      info.indicator->CalcRangerLimit();
    }
  }
}
BENCHMARK(TAWindowNinePanesRecalculated)->Unit(benchmark::kMicrosecond);

void TAWindowPaint(benchmark::State& state) {
  STABenchWindow bench(true);
  for (auto _ : state) bench.window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
BENCHMARK(TAWindowPaint)->Unit(benchmark::kMicrosecond);

// The reference: for each of the nine pane bands, three 1,000-point polylines through the shown
// bars' closes, highs and lows; the K-line band adds 1,000 filled bodies and 1,000 wicks, the
// volume band 1,000 filled bars; 1-pixel strokes.
void TAWindowPaintReferenceCairo(benchmark::State& state) {
  CTABenchBars bars(kTABenchBars, 0);
  const int first = kTABenchBars - kTABenchShown;
  int32_t lowest = INT32_MAX, highest = INT32_MIN;
  for (int i = first; i < kTABenchBars; ++i) {
    lowest = std::min(lowest, bars.GetHistoryData(static_cast<unsigned>(i))->low);
    highest = std::max(highest, bars.GetHistoryData(static_cast<unsigned>(i))->high);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kTABenchWidth, kTABenchHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_width(cr, 1.0);
  const double band = static_cast<double>(kTABenchHeight) / kTABenchPanes;
  const double step = (kTABenchWidth - 200.0) / kTABenchShown;
  auto y = [&](double top, int32_t v) { return top + band * 0.9 - (v - lowest) * band * 0.8 / (highest - lowest + 1); };
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (int p = 0; p < kTABenchPanes; ++p) {
      const double top = p * band;
      for (int line = 0; line < 3; ++line) {
        cairo_set_source_rgb(cr, 0.3 * line, 1.0, 0.5);
        for (int i = 0; i < kTABenchShown; ++i) {
          const _StTa* bar = bars.GetHistoryData(static_cast<unsigned>(first + i));
          const double x = 100 + i * step;
          const double v = y(top, line == 0 ? bar->close : line == 1 ? bar->high : bar->low);
          if (i == 0)
            cairo_move_to(cr, x, v);
          else
            cairo_line_to(cr, x, v);
        }
        cairo_stroke(cr);
      }
      if (p > 1) continue;
      for (int i = 0; i < kTABenchShown; ++i) {
        const _StTa* bar = bars.GetHistoryData(static_cast<unsigned>(first + i));
        const double x = 100 + i * step;
        cairo_set_source_rgb(cr, 1.0, 0.2, 0.2);
        if (p == 0) {
          const double o = y(top, bar->open), c = y(top, bar->close);
          cairo_rectangle(cr, x - step * 0.3, std::min(o, c), step * 0.6, std::max(1.0, std::abs(o - c)));
          cairo_fill(cr);
          cairo_move_to(cr, x, y(top, bar->high));
          cairo_line_to(cr, x, y(top, bar->low));
          cairo_stroke(cr);
        } else {
          const double h = band * 0.8 * (bar->volume % 1000) / 1000.0;
          cairo_rectangle(cr, x - step * 0.3, top + band * 0.9 - h, step * 0.6, h);
          cairo_fill(cr);
        }
      }
    }
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(TAWindowPaintReferenceCairo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
