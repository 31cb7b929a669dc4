// links: platform pkg:pangocairo
// Paint of a full-HD quote page: 2,000 text cells (short numbers and CJK names in several
// colours) into a 1920 x 1080 memory DC, then one blit to a window surface, as a
// double-buffered grid repaints. References measured beside it: the same page's fills and blit
// without any text, and the same page drawn with bare cairo from glyph runs shaped beforehand
// (cairo_show_glyphs into a surface of the same size and format, same colours and places).
// First paint: a new full-HD window painting the page, in this process (fonts warm) and as the
// first paint of a fresh process, each against a repaint of a window that has painted before.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

extern char** environ;

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kCells = 2000, kColumns = 40, kCellWidth = 48, kCellHeight = 21;
const COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 255), RGB(255, 255, 0)};

std::vector<std::string> PageTexts() {
  const char* names[] = {"台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台塑", "南亞", "中鋼", "統一"};
  // 50 rows of 40 cells: a name column and numbers of varying digits
  std::vector<std::string> texts;
  for (int i = 0; i < kCells; ++i) {
    char buffer[32];
    if (i % kColumns == 0) std::snprintf(buffer, sizeof buffer, "%s", names[(i / kColumns) % 10]);
    else std::snprintf(buffer, sizeof buffer, "%d.%02d", 10 + (i * 37) % 990, (i * 13) % 100);
    texts.emplace_back(buffer);
  }
  return texts;
}

RECT CellRect(int i) {
  const int x = (i % kColumns) * kCellWidth, y = (i / kColumns) * kCellHeight;
  return RECT{x, y, x + kCellWidth, y + kCellHeight};
}

HFONT PageFont() {
  LOGFONTA lf{};
  lf.lfHeight = -16;
  lf.lfWeight = 500;
  lf.lfCharSet = CHINESEBIG5_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(lf.lfFaceName, "細明體");
  return CreateFontIndirectA(&lf);
}

// The page's drawing on any DC: background, 2,000 right-aligned cells.
void DrawPage(HDC dc, HFONT font, HBRUSH background, const std::vector<std::string>& texts) {
  RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, background);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < kCells; ++i) {
    RECT cell = CellRect(i);
    SetTextColor(dc, kColours[i % 4]);
    DrawTextA(dc, texts[size_t(i)].c_str(), -1, &cell, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX);
  }
  SelectObject(dc, old);
}

struct Page {
  std::shared_ptr<Platform::WindowSurface> surface = Platform::CreateWindowSurface(kWidth, kHeight);
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xBE0C));
  HDC window = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
  HFONT font = PageFont();
  HBRUSH background = CreateSolidBrush(RGB(0, 0, 0));
  std::vector<std::string> texts = PageTexts();
  Page() { SelectObject(memory, bitmap); }
  ~Page() {
    DeleteDC(memory);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteObject(background);
    Platform::DeleteSurfaceDC(window);
  }
  void Paint(bool withText) {
    Platform::ResetRecording(owner);
    if (withText) {
      DrawPage(memory, font, background, texts);
    } else {
      RECT all{0, 0, kWidth, kHeight};
      FillRect(memory, &all, background);
    }
    BitBlt(window, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
  }
  // The memory bitmap's pixels, 0x00RRGGBB top-down.
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    GetDIBits(memory, bitmap, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
  }
};

void BM_PaintFullHdGrid(benchmark::State& state) {
  Page page;
  page.Paint(true);  // fonts and shaped texts warm
  for (auto _ : state) page.Paint(true);
  state.counters["cells"] = kCells;
  state.counters["recorded"] = double(Platform::GetRecording(page.owner).texts.size());
}
BENCHMARK(BM_PaintFullHdGrid)->Unit(benchmark::kMillisecond);

void BM_PaintFullHdFillAndBlitOnly(benchmark::State& state) {
  Page page;
  for (auto _ : state) page.Paint(false);
}
BENCHMARK(BM_PaintFullHdFillAndBlitOnly)->Unit(benchmark::kMillisecond);

// The reference: each cell's glyph runs shaped once with pango (the face, size, weight and font
// options the layer uses for the page's font), then drawn with bare cairo.
class BareCairoPage {
 public:
  BareCairoPage() {
    m_memory = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    m_window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(context, options);
    pango_cairo_context_set_resolution(context, 96);
    cairo_font_options_destroy(options);
    PangoFontDescription* description = pango_font_description_from_string("Noto Sans Mono CJK TC");
    pango_font_description_set_absolute_size(description, 16 * PANGO_SCALE);
    pango_font_description_set_weight(description, PangoWeight(500));
    const std::vector<std::string> texts = PageTexts();
    const int ascent = 14;  // 0.88 of the 16-pixel em, as the layer places CJK faces' baselines
    for (int i = 0; i < kCells; ++i) {
      PangoLayout* layout = pango_layout_new(context);
      pango_layout_set_font_description(layout, description);
      pango_layout_set_text(layout, texts[size_t(i)].c_str(), -1);
      PangoRectangle logical;
      pango_layout_get_pixel_extents(layout, nullptr, &logical);
      const RECT cell = CellRect(i);
      const double x = cell.right - logical.width;
      const double baseline = cell.top + (kCellHeight - 16) / 2 + ascent;
      double pen = x;
      for (GSList* l = pango_layout_get_line_readonly(layout, 0)->runs; l; l = l->next) {
        auto* run = static_cast<PangoGlyphItem*>(l->data);
        Run out;
        out.font = cairo_scaled_font_reference(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font)));
        out.colour = kColours[i % 4];
        for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
          const PangoGlyphInfo& info = run->glyphs->glyphs[g];
          out.glyphs.push_back(cairo_glyph_t{info.glyph, pen + double(info.geometry.x_offset) / PANGO_SCALE,
                                             baseline + double(info.geometry.y_offset) / PANGO_SCALE});
          pen += double(info.geometry.width) / PANGO_SCALE;
        }
        m_runs.push_back(std::move(out));
      }
      g_object_unref(layout);
    }
    pango_font_description_free(description);
    g_object_unref(context);
    g_object_unref(map);
  }
  ~BareCairoPage() {
    for (auto& run : m_runs) cairo_scaled_font_destroy(run.font);
    cairo_surface_destroy(m_memory);
    cairo_surface_destroy(m_window);
  }
  void Paint() {
    cairo_t* cr = cairo_create(m_memory);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (const Run& run : m_runs) {
      cairo_set_source_rgb(cr, GetRValue(run.colour) / 255.0, GetGValue(run.colour) / 255.0, GetBValue(run.colour) / 255.0);
      cairo_set_scaled_font(cr, run.font);
      cairo_show_glyphs(cr, run.glyphs.data(), int(run.glyphs.size()));
    }
    cairo_destroy(cr);
    cr = cairo_create(m_window);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, m_memory, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // Pixels of the drawn page that differ from `other` (0x00RRGGBB top-down).
  int Differences(const std::vector<uint32_t>& other) {
    cairo_surface_flush(m_memory);
    const unsigned char* data = cairo_image_surface_get_data(m_memory);
    const int stride = cairo_image_surface_get_stride(m_memory);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, data + y * stride + x * 4, 4);
        differing += (pixel & 0xFFFFFF) != (other[size_t(y) * kWidth + size_t(x)] & 0xFFFFFF);
      }
    return differing;
  }

 private:
  struct Run {
    cairo_scaled_font_t* font = nullptr;
    COLORREF colour = 0;
    std::vector<cairo_glyph_t> glyphs;
  };
  cairo_surface_t* m_memory = nullptr;
  cairo_surface_t* m_window = nullptr;
  std::vector<Run> m_runs;
};

void BM_PaintFullHdBareCairoGlyphs(benchmark::State& state) {
  BareCairoPage reference;
  reference.Paint();
  for (auto _ : state) reference.Paint();
  // the layer's page must show the same pixels, drawn the first time and repainted
  Page page;
  page.Paint(true);
  state.counters["differingFirstPaint"] = reference.Differences(page.Pixels());
  page.Paint(true);
  state.counters["differingPixels"] = reference.Differences(page.Pixels());
}
BENCHMARK(BM_PaintFullHdBareCairoGlyphs)->Unit(benchmark::kMillisecond);

// A top-level full-HD window whose paint is the double-buffered page.
struct PageWindow {
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    const std::vector<std::string>& texts = Texts();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HFONT font = PageFont();
    HBRUSH background = CreateSolidBrush(RGB(0, 0, 0));
    DrawPage(memory, font, background, texts);
    BitBlt(dc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteObject(background);
    DeleteDC(memory);
    EndPaint(hwnd, &paint);
    return 0;
  }
  static HWND Create() {
    static bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "BenchPaintPage";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    HWND hwnd = CreateWindowEx(0, "BenchPaintPage", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                               nullptr, nullptr, nullptr);
    UpdateWindow(hwnd);
    return hwnd;
  }
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts = PageTexts();
    return texts;
  }
  // The page's numbers moved to a range of their own for window `serial` (0: the usual page);
  // no two windows up to the 49th share a number.
  static void NewTexts(int serial) {
    Texts() = PageTexts();
    if (serial == 0) return;
    for (int i = 0; i < kCells; ++i) {
      if (i % kColumns == 0) continue;
      const int k = serial * kCells + i;
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%d.%d", k % 10000, (k / 10000) % 10);
      Texts()[size_t(i)] = buffer;
    }
  }
  static void Repaint(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
  }
};

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Creation and first paint of a new window in a process that has painted before. Arg 0: the
// window shows the texts the last one showed; 1: texts never drawn before (other prices).
void BM_FirstPaintNewWindow(benchmark::State& state) {
  DestroyWindow(PageWindow::Create());
  int window = 0;
  for (auto _ : state) {
    if (state.range(0)) PageWindow::NewTexts(++window);
    const auto start = std::chrono::steady_clock::now();
    HWND hwnd = PageWindow::Create();
    state.SetIterationTime(Seconds(start));
    DestroyWindow(hwnd);
  }
  PageWindow::NewTexts(0);
}
BENCHMARK(BM_FirstPaintNewWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

void BM_WarmRepaint(benchmark::State& state) {
  HWND hwnd = PageWindow::Create();
  for (auto _ : state) PageWindow::Repaint(hwnd);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_WarmRepaint)->Unit(benchmark::kMillisecond);

// The process's first window: a child process of this program starts as a program does
// (through AfxWinMain, which starts the layer's drawing warm-up: pixel memory, fontconfig and
// the mapped faces at the default 16-pixel size, nothing of the page's own texts); its
// InitInstance creates the window and paints it (timed), at once or after `startupMs` of the
// program's own start-up (settings, log-in, connections), then repaints it (the median of a
// few, timed). It prints both in microseconds. 0 models a program whose first window comes
// before any work of its own; 300 a short start-up (the terminal's own takes longer).
class FirstPaintApp : public CWinApp {
 public:
  explicit FirstPaintApp(int startupMs) : m_startupMs(startupMs) {}
  BOOL InitInstance() override {
    if (m_startupMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_startupMs));
    const auto start = std::chrono::steady_clock::now();
    HWND hwnd = PageWindow::Create();
    const double first = Seconds(start);
    std::vector<double> warm;
    for (int i = 0; i < 9; ++i) {
      const auto again = std::chrono::steady_clock::now();
      PageWindow::Repaint(hwnd);
      warm.push_back(Seconds(again));
    }
    std::nth_element(warm.begin(), warm.begin() + 4, warm.end());
    std::printf("%.0f %.0f\n", first * 1e6, warm[4] * 1e6);
    DestroyWindow(hwnd);
    return FALSE;
  }

 private:
  int m_startupMs;
};

int FirstPaintChild(int argc, char** argv) {
  FirstPaintApp app(argc > 2 ? std::atoi(argv[2]) : 0);
  AfxWinMain(argc, argv);
  return 0;
}

// Arg: how long the program's own start-up takes before it opens the window (ms).
void BM_FirstPaintNewProcess(benchmark::State& state) {
  double warmTotal = 0, ratioTotal = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) return state.SkipWithError("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char self[] = "/proc/self/exe", flag[] = "--first-paint-child";
    std::string startup = std::to_string(state.range(0));
    char* argv[] = {self, flag, startup.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[128];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    double first = 0, warm = 0;
    if (spawned != 0 || std::sscanf(text.c_str(), "%lf %lf", &first, &warm) != 2 || warm <= 0)
      return state.SkipWithError("the child did not report");
    state.SetIterationTime(first / 1e6);
    warmTotal += warm / 1e3;
    ratioTotal += first / warm;
  }
  state.counters["warmRepaintMs"] = warmTotal / double(state.iterations());
  state.counters["firstOverWarm"] = ratioTotal / double(state.iterations());
}
BENCHMARK(BM_FirstPaintNewProcess)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--first-paint-child") == 0) return FirstPaintChild(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
