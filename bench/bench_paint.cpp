// links: platform
// Paint of a full-HD quote page: 2,000 text cells (short numbers and CJK names in several
// colours) into a 1920 x 1080 memory DC, then one blit to a window surface, as a
// double-buffered grid repaints. Reference: the same page's fills and blit without any text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

struct Page {
  std::shared_ptr<Platform::WindowSurface> surface = Platform::CreateWindowSurface(1920, 1080);
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xBE0C));
  HDC window = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 1920, 1080});
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, 1920, 1080);
  HFONT font;
  HBRUSH background = CreateSolidBrush(RGB(0, 0, 0));
  std::vector<std::string> texts;
  Page() {
    SelectObject(memory, bitmap);
    LOGFONTA lf{};
    lf.lfHeight = -16;
    lf.lfWeight = 500;
    lf.lfCharSet = CHINESEBIG5_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::strcpy(lf.lfFaceName, "細明體");
    font = CreateFontIndirectA(&lf);
    SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    const char* names[] = {"台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台塑", "南亞", "中鋼", "統一"};
    // 50 rows of 40 cells: a name column and numbers of varying digits
    for (int i = 0; i < 2000; ++i) {
      char buffer[32];
      if (i % 40 == 0) std::snprintf(buffer, sizeof buffer, "%s", names[(i / 40) % 10]);
      else std::snprintf(buffer, sizeof buffer, "%d.%02d", 10 + (i * 37) % 990, (i * 13) % 100);
      texts.emplace_back(buffer);
    }
  }
  ~Page() {
    DeleteDC(memory);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteObject(background);
    Platform::DeleteSurfaceDC(window);
  }
  void Paint(bool withText) {
    Platform::ResetRecording(owner);
    RECT all{0, 0, 1920, 1080};
    FillRect(memory, &all, background);
    static const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 255), RGB(255, 255, 0)};
    for (int i = 0; i < 2000; ++i) {
      RECT cell{(i % 40) * 48, (i / 40) * 21, (i % 40) * 48 + 48, (i / 40) * 21 + 21};
      if (!withText) continue;
      SetTextColor(memory, colours[i % 4]);
      DrawTextA(memory, texts[size_t(i)].c_str(), -1, &cell, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX);
    }
    BitBlt(window, 0, 0, 1920, 1080, memory, 0, 0, SRCCOPY);
  }
};

void BM_PaintFullHdGrid(benchmark::State& state) {
  Page page;
  page.Paint(true);  // fonts and layouts warm
  for (auto _ : state) page.Paint(true);
  state.counters["cells"] = 2000;
  state.counters["recorded"] = double(Platform::GetRecording(page.owner).texts.size());
}
BENCHMARK(BM_PaintFullHdGrid)->Unit(benchmark::kMillisecond);

void BM_PaintFullHdFillAndBlitOnly(benchmark::State& state) {
  Page page;
  for (auto _ : state) page.Paint(false);
}
BENCHMARK(BM_PaintFullHdFillAndBlitOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
