// links: VeskUtilityLib platform
// One owner-drawn paint of a full-HD window through CVeskMemDC: construction (off-screen DC and
// bitmap, background fill), a page of fills and 400 short texts, and the single transfer to the
// window at destruction. "EmptyPaint" is the cost of the memory DC itself (no drawing).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "CVeskMemDC.h"
#include "PaintBench.h"
#include "platform/Gdi.h"
#include "platform/WindowSurface.h"

namespace {

void EmptyPaint(benchmark::State& state) {
  PaintBench::SSurface window(1920, 1080, 0xBE0E);
  const RECT client{0, 0, 1920, 1080};
  PaintBench::TimeMemDCPaint(state, window.dc, window.owner, client, [&](CVeskMemDC& memory) {
    benchmark::DoNotOptimize(memory.m_hDC);
  });
}
BENCHMARK(EmptyPaint)->Unit(benchmark::kMillisecond);

void PagePaint(benchmark::State& state) {
  PaintBench::SSurface window(1920, 1080, 0xBE0E);
  const RECT client{0, 0, 1920, 1080};
  CFont font;
  font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "細明體");
  char text[16];
  PaintBench::TimeMemDCPaint(state, window.dc, window.owner, client, [&](CVeskMemDC& memory) {
    CFont* old = memory.SelectObject(&font);
    memory.SetBkMode(TRANSPARENT);
    for (int row = 0; row < 40; ++row) {
      memory.FillSolidRect(0, row * 27, 1920, 26, row % 2 ? RGB(16, 16, 16) : RGB(0, 0, 0));
      memory.SetTextColor(row % 3 ? RGB(255, 0, 0) : RGB(0, 255, 0));
      for (int column = 0; column < 10; ++column) {
        std::snprintf(text, sizeof text, "%d.%02d", 100 + row * 10 + column, column * 7);
        memory.TextOut(column * 190 + 8, row * 27 + 4, text);
      }
    }
    memory.SelectObject(old);
  });
}
BENCHMARK(PagePaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
