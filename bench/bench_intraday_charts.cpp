// links: KorvixDataCtrl VeskChartLib VeskDataLib VeskLib VeskUtilityLib platform cairo
// The intraday price-volume chart on 1000 x 400: (1) the rebuild and data-layer redraw after one
// tick (merge read, series, scale, data layer, composition) for a 270-minute and a 1,440-minute
// day, beside the chart library's paint of the same series and a bare cairo stroke of the same
// segments; (2) a query-line move (query layer only, then composition) beside two plain BitBlts
// of that size.
#include <benchmark/benchmark.h>
#include <cairo/cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchHostWindow.h"
#include "CVeskBaseBar.h"
#include "CVeskBaseCurve.h"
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
#include "platform/Gdi.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"
#include "platform/Wnd.h"
#include "QuietDataLibSession.h"

using namespace VeskDataGroup;

namespace {

constexpr int kWidth = 1000, kHeight = 400;
constexpr LONG Packed(int h, int m) { return (h << 16) | (m << 8); }

// A started library with one listed stock whose day has one tick per minute from its open.
struct SDay {
  explicit SDay(int minutes) {
    CVeskUIObjectSingletonPool::Instance().Initialize();
    StartQuietDataLib();
    id = eMarketTSE | (1u << 16);
    CVeskDataHolder::Instance()->GetRepository()->AddCommodity(eMarketTSE, id, "2330", "2330", "2330", "", 2, &stock);
    const int open = minutes >= 1440 ? 0 : 9 * 60;
    const int close = minutes >= 1440 ? 1439 : open + minutes;
    stock->SetProperty(eCPOpenTime, Packed(open / 60, open % 60));
    stock->SetProperty(eCPCloseTime, Packed(close / 60, close % 60));
    stock->SetProperty(eCPRefPrice, LONG(10000));
    stock->SetProperty(eCPCeilingPrice, LONG(11000));
    stock->SetProperty(eCPFloorPrice, LONG(9000));
    auto* data = stock->CreateData(CCommonAskBidPriceVolumeData::sm_tType);
    record = dynamic_cast<CCommonAskBidPriceVolumeData*>(data);
    record->ReserveElements(minutes + 2);
    FillRandomWalkDay(*record, minutes, 12345, 10000, 5, 9100, 10900, [&](int i) {
      const int m = open + i;
      return Packed(m / 60, m % 60) | 5;
    });
    last = minutes - 1;
  }
  ~SDay() {
    StopQuietDataLib();
    Platform::PumpUntilIdle();
  }
  // One more trade in the last minute.
  void Tick(int n) {
    record->Element[last].TradePrice = 10000 + (n % 40) * 5;
    record->Element[last].TradeVolume += 1;
    record->SetTimeStamp();
  }
  uint32_t id = 0;
  int last = 0;
  CVeskCommodity* stock = nullptr;
  CCommonAskBidPriceVolumeData* record = nullptr;
};

using CHost = CBenchHostWindow<1100, 500>;

// The chart's rebuild and data-layer redraw as its one-shot redraw timer does it after a tick.
void ChartTickRedraw(benchmark::State& state) {
  SDay day(static_cast<int>(state.range(0)));
  CHost host;
  CVeskPriceVolumeChart chart;
  chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 1);
  chart.SetCommodityID(day.id);
  int n = 0;
  for (auto _ : state) {
    day.Tick(++n);
    chart.SendMessage(WM_TIMER, CVeskPriceVolumeChart::kRedrawTimer, 0);
    benchmark::ClobberMemory();
  }
  state.counters["points"] = static_cast<double>(chart.GetItems()[0].vecPrice.size());
}
BENCHMARK(ChartTickRedraw)->Arg(270)->Arg(1440)->Unit(benchmark::kMicrosecond);

// With a second memory DC of the same size, for the reference transfers.
struct ChartCanvas : ChartBenchCanvas {
  ChartCanvas() : ChartBenchCanvas(kWidth, kHeight, 0xC4A8) {
    otherDC.CreateCompatibleDC(&windowDC);
    other.CreateCompatibleBitmap(&windowDC, kWidth, kHeight);
    otherDC.SelectObject(&other);
  }
  ~ChartCanvas() { otherDC.DeleteDC(); }

  CDC otherDC;
  CBitmap other;
};

// The chart library's paint of the same series, as a control without layers would paint it.
void ChartLibraryPaint(benchmark::State& state) {
  SDay day(static_cast<int>(state.range(0)));
  std::vector<CVeskBaseCurve::STickPrice> prices;
  std::vector<CVeskBaseBar::STickVolume> volumes;
  {
    const auto* merged = day.record->GetMergeData(day.record->Element[0].Time & 0xFFFF00, Packed(23, 59), 60, -1);
    for (const auto& period : merged->GetMergeData()) {
      CVeskBaseCurve::SPrice p;
      if (CVeskBaseCurve::ConverPriceStruct(period.Price, p))
        prices.push_back({period.Time, p.lOpen, p.lHigh, p.lLow, p.lClose, 0, 0, 0});
      CVeskBaseBar::STickVolume v;
      v.lTime = period.Time;
      v.llVolume = period.TradeVolume;
      volumes.push_back(v);
    }
  }
  ChartCanvas canvas;
  CVeskBaseCurve curve;
  CVeskBaseBar bar;
  curve.SetFontSize(14, 7);
  bar.SetFontSize(14, 7);
  const LONG start = prices.front().lTime & 0xFFFF00, end = prices.back().lTime & 0xFFFF00;
  const CRect priceRc(60, 10, 980, 250), volumeRc(60, 254, 980, 380);
  CVeskBaseChart::_SDataInfor info;
  info.lMax = 11000, info.lRef = 10000, info.lMin = 9000, info.nDivisor = 100;
  for (LONG v = 9000; v <= 11000; v += 250) info.vecLevels.push_back(v);
  info.nCount = static_cast<LONG>(info.vecLevels.size());
  const CVeskBaseCurve::SDrawRange priceRange{start, end, 9000, 10000, 11000, end};
  const CVeskBaseBar::SDrawRange volumeRange{start, end, 0, 1000, end};
  for (auto _ : state) {
    canvas.memDC.FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
    curve.DrawHorizontalLineWithTextByRange(&canvas.memDC, priceRc, info, 0xFFFFFFFFu);
    curve.DrawTickPrice(&canvas.memDC, priceRc, priceRange, prices, CVeskBaseChart::TICK_MINUTE, 1);
    bar.DrawTickVolumeWithState(&canvas.memDC, volumeRc, volumeRange, volumes, CVeskBaseChart::TICK_MINUTE);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ChartLibraryPaint)->Arg(270)->Arg(1440)->Unit(benchmark::kMicrosecond);

// The same number of segments (four price strokes and one volume line a minute) with bare cairo.
void ReferenceCairoSegments(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_width(cr, 1.5);
  const double step = 920.0 / minutes;
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    double prevX = 60, prevY = 140;
    for (int i = 0; i < minutes; ++i) {
      const double x = 60 + (i + 1) * step, y = 140 + (i % 40) - 20;
      cairo_set_source_rgb(cr, 1, 0, 0);
      cairo_move_to(cr, prevX, prevY);
      cairo_line_to(cr, x, y);
      cairo_stroke(cr);
      cairo_move_to(cr, x, y - 3);
      cairo_line_to(cr, x, y + 3);
      cairo_stroke(cr);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y - 6);
      cairo_stroke(cr);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 6);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 1, 1, 0);
      cairo_move_to(cr, x, 380);
      cairo_line_to(cr, x, 380 - (i % 90));
      cairo_stroke(cr);
      prevX = x, prevY = y;
    }
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(ReferenceCairoSegments)->Arg(270)->Arg(1440)->Unit(benchmark::kMicrosecond);

// A query-line move: the query layer alone is drawn again, then the layers are composed.
void ChartQueryLineMove(benchmark::State& state) {
  SDay day(270);
  CHost host;
  CVeskPriceVolumeChart chart;
  chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 1);
  chart.SetCommodityID(day.id);
  chart.SendMessage(WM_TIMER, CVeskPriceVolumeChart::kRedrawTimer, 0);
  chart.MoveCursorLineHome();
  bool right = true;
  for (auto _ : state) {
    if (right)
      chart.MoveCursorLineRight();
    else
      chart.MoveCursorLineLeft();
    right = !right;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ChartQueryLineMove)->Unit(benchmark::kMicrosecond);

void ReferenceTwoBitBlts(benchmark::State& state) {
  ChartCanvas canvas;
  for (auto _ : state) {
    canvas.windowDC.BitBlt(0, 0, kWidth, kHeight, &canvas.memDC, 0, 0, SRCCOPY);
    canvas.memDC.BitBlt(0, 0, kWidth, kHeight, &canvas.otherDC, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ReferenceTwoBitBlts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
