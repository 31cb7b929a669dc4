// links: VeskChartLib VeskLib VeskUtilityLib platform cairo
// Chart paints on a 1000 x 400 memory DC: one price-volume paint (tick price curve, tick volume
// lines by side, X and Y labels) with 270 and with 1,440 one-minute ticks, and a layered
// repaint that only composes the kept layers. References in the same run: the same number of
// segments stroked with bare cairo on an image surface of that size, and two plain BitBlts.
#include <benchmark/benchmark.h>

#include <cairo/cairo.h>

#include <cstdint>
#include <vector>

#include "CVeskBaseBar.h"
#include "CVeskBaseCurve.h"
#include "ChartBenchCanvas.h"
#include "platform/Gdi.h"
#include "platform/WindowSurface.h"

namespace {

constexpr int kWidth = 1000, kHeight = 400;
constexpr LONG PackedTime(int h, int m) { return (h << 16) | (m << 8); }

struct ChartCanvas : ChartBenchCanvas {
  ChartCanvas() : ChartBenchCanvas(kWidth, kHeight, 0xC4A7) {}
};

struct Session {
  LONG start, end;
  std::vector<CVeskBaseCurve::STickPrice> prices;
  std::vector<CVeskBaseBar::STickVolume> volumes;
};

Session MakeSession(int ticks) {
  Session s;
  s.start = ticks > 300 ? PackedTime(0, 0) : PackedTime(9, 0);
  const int startMinute = ticks > 300 ? 0 : 9 * 60;
  s.end = PackedTime((startMinute + ticks) / 60 % 24, (startMinute + ticks) % 60);
  if (ticks >= 1440) s.end = (23 << 16) | (59 << 8) | 59;
  uint32_t seed = 12345;
  LONG price = 10000;
  for (int i = 0; i < ticks; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int move = static_cast<int>((seed >> 16) % 21) - 10;
    CVeskBaseCurve::STickPrice p;
    p.lTime = PackedTime((startMinute + i) / 60, (startMinute + i) % 60);
    p.lOpen = price;
    price = std::max<LONG>(9100, std::min<LONG>(10900, price + move * 5));
    p.lClose = price;
    p.lHigh = std::max(p.lOpen, p.lClose) + 10;
    p.lLow = std::min(p.lOpen, p.lClose) - 10;
    s.prices.push_back(p);
    CVeskBaseBar::STickVolume v;
    v.lTime = p.lTime;
    v.llVolume = (seed >> 8) % 900 + 100;
    v.nState = static_cast<LONG>(seed % 3);
    s.volumes.push_back(v);
  }
  return s;
}

void PriceVolumePaint(benchmark::State& state) {
  ChartCanvas canvas;
  const Session s = MakeSession(static_cast<int>(state.range(0)));
  CVeskBaseCurve curve;
  CVeskBaseBar bar;
  curve.SetFontSize(14, 7);
  bar.SetFontSize(14, 7);
  const CRect priceRc(60, 10, 980, 270), volumeRc(60, 290, 980, 380);
  CVeskBaseChart::_SDataInfor info;
  info.lMax = 11000, info.lRef = 10000, info.lMin = 9000, info.nDivisor = 100;
  for (LONG v = 9000; v <= 11000; v += 200) info.vecLevels.push_back(v);
  std::vector<CVeskBaseChart::STimeString> labels;
  for (int h = 0; h < 24; ++h) labels.push_back({PackedTime(h, 0), CString("00:00"), FALSE});
  curve.SetXInfor(labels);
  const CVeskBaseCurve::SDrawRange priceRange{s.start, s.end, 9000, 10000, 11000, s.end};
  const CVeskBaseBar::SDrawRange volumeRange{s.start, s.end, 0, 1000, s.end};
  const COLORREF background = RGB(0, 0, 0);
  for (auto _ : state) {
    canvas.memDC.FillSolidRect(0, 0, kWidth, kHeight, background);
    curve.DrawHorizontalLineWithTextByRange(&canvas.memDC, priceRc, info, 0xFFFFFFFFu);
    curve.DrawXGridTextByTime(&canvas.memDC, volumeRc, s.end, s.start, 0, CVeskBaseChart::TICK_MINUTE);
    curve.DrawTickPrice(&canvas.memDC, priceRc, priceRange, s.prices, CVeskBaseChart::TICK_MINUTE, 1);
    bar.DrawTickVolumeWithState(&canvas.memDC, volumeRc, volumeRange, s.volumes, CVeskBaseChart::TICK_MINUTE);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PriceVolumePaint)->Arg(270)->Arg(1440)->Unit(benchmark::kMicrosecond);

// The same number of segments (five per tick: four price strokes and one volume line), stroked
// with antialiasing straight on a cairo image surface.
void ReferenceCairoSegments(benchmark::State& state) {
  const Session s = MakeSession(static_cast<int>(state.range(0)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_width(cr, 1.5);
  const double step = 920.0 / s.prices.size();
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    double prevX = 60, prevY = 140;
    for (size_t i = 0; i < s.prices.size(); ++i) {
      const auto& p = s.prices[i];
      const double x = 60 + (i + 1) * step;
      auto y = [](LONG v) { return 140 - (v - 10000) * 0.13; };
      auto segment = [cr](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
      };
      cairo_set_source_rgb(cr, 1, 0, 0);
      segment(prevX, prevY, x, y(p.lOpen));
      segment(x, y(p.lClose), x, y(p.lOpen));
      cairo_set_source_rgb(cr, 0, 1, 0);
      segment(x, y(p.lClose), x, y(p.lHigh));
      segment(x, y(p.lClose), x, y(p.lLow));
      cairo_set_source_rgb(cr, 1, 1, 0);
      segment(x, 380, x, 380 - s.volumes[i].llVolume * 0.09);
      prevX = x, prevY = y(p.lClose);
    }
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReferenceCairoSegments)->Arg(270)->Arg(1440)->Unit(benchmark::kMicrosecond);

// Exposes the layer composition of the bar element.
class LayeredBar : public CVeskBaseBar {
 public:
  using CVeskBaseBar::BindBmp;
};

void LayeredRepaint(benchmark::State& state) {
  ChartCanvas canvas;
  LayeredBar bar;
  bar.SetFontSize(14, 7);
  const CRect client(0, 0, kWidth, kHeight);
  std::vector<CVeskBaseBar::BarGroupData> groups(30);
  for (size_t i = 0; i < groups.size(); ++i) groups[i].lValue[0] = 10 + 3 * i, groups[i].lValue[1] = 90 - 2 * i;
  bar.DrawEasyMultiBarChart(&canvas.windowDC, client, 100, 0, 30, groups, 1);  // builds the layers
  for (auto _ : state) {
    bar.BindBmp(&canvas.windowDC, client);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(LayeredRepaint)->Unit(benchmark::kMicrosecond);

void ReferenceTwoBitBlts(benchmark::State& state) {
  ChartCanvas canvas;
  CDC second;
  CBitmap secondBitmap;
  second.CreateCompatibleDC(&canvas.windowDC);
  secondBitmap.CreateCompatibleBitmap(&canvas.windowDC, kWidth, kHeight);
  second.SelectObject(&secondBitmap);
  canvas.memDC.FillSolidRect(0, 0, kWidth, kHeight, RGB(10, 10, 10));
  second.FillSolidRect(0, 0, kWidth, kHeight, RGB(20, 20, 20));
  for (auto _ : state) {
    canvas.windowDC.BitBlt(0, 0, kWidth, kHeight, &canvas.memDC, 0, 0, SRCCOPY);
    canvas.windowDC.BitBlt(0, 0, kWidth, kHeight, &second, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  second.DeleteDC();
}
BENCHMARK(ReferenceTwoBitBlts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
