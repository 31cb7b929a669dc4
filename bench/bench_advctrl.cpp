// links: VeskAdvCtrl VeskUtilityLib platform
// One paint of a 40 x 15 cell grid of quote texts over 1920 x 840 pixels through
// CVeskDisplay::DrawDC (off-screen context, background, cell fills and texts, one transfer),
// against "PlainDrawText": the same 600 texts drawn with DrawText into the same kind of memory DC.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "CVeskDisplay.h"
#include "CVeskMemDC.h"
#include "PaintBench.h"
#include "platform/Gdi.h"
#include "platform/WindowSurface.h"

namespace {

const int kRows = 40, kCols = 15;
const RECT kArea{0, 0, 1920, 840};

void QuoteText(char* out, size_t size, int row, int column) {
  std::snprintf(out, size, "%d.%02d", 100 + row * 10 + column, (row + column) % 100);
}

void DisplayDrawDC(benchmark::State& state) {
  PaintBench::SSurface window(1920, 840, 0xAD7C);
  CDC target;
  target.Attach(window.dc);
  CFont font;
  font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "細明體");
  CVeskDisplay display;
  display.SetFont(&font);
  display.SetFiledSize(kRows, kCols, FALSE);
  char text[16];
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      QuoteText(text, sizeof text, r, c);
      display.SetString(r, c, text, -1);
      display.SetFieldDrawTextStyle(r, c, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      display.SetFieldTextColor(r, c, (r + c) % 3 ? RGB(255, 0, 0) : RGB(0, 255, 0));
    }
  for (auto _ : state) {
    Platform::ResetRecording(window.owner);
    display.DrawDC(&target, &kArea);
  }
  target.Detach();
}
BENCHMARK(DisplayDrawDC)->Unit(benchmark::kMillisecond);

void PlainDrawText(benchmark::State& state) {
  PaintBench::SSurface window(1920, 840, 0xAD7C);
  CFont font;
  font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "細明體");
  const int cellW = 1920 / kCols, cellH = 840 / kRows;
  char text[16];
  PaintBench::TimeMemDCPaint(state, window.dc, window.owner, kArea, [&](CVeskMemDC& memory) {
    CFont* old = memory.SelectObject(&font);
    memory.SetBkMode(TRANSPARENT);
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r) {
        QuoteText(text, sizeof text, r, c);
        memory.SetTextColor((r + c) % 3 ? RGB(255, 0, 0) : RGB(0, 255, 0));
        RECT cell{c * cellW + 1, r * cellH + 1, (c + 1) * cellW - 1, (r + 1) * cellH - 1};
        memory.DrawText(text, -1, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      }
    memory.SelectObject(old);
  });
}
BENCHMARK(PlainDrawText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
