// A program's first paint races the drawing warm-up that starts with it (pixel memory and fonts
// made ready on other threads): whenever the paint comes, early, midway or without any warm-up,
// it must give the same pixels. Each paint runs in a fresh process of this test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "GdiTestSupport.h"
#include "platform/Gdi.h"
#include "platform/Process.h"
#include "platform/Sync.h"
#include "platform/WinApp.h"
#include "platform/WindowSurface.h"

namespace {

constexpr int kPageWidth = 1920, kPageHeight = 1080;

uint64_t HashBitmap(HDC dc, HBITMAP bitmap, int* inked) {
  std::vector<uint32_t> pixels(size_t(kPageWidth) * kPageHeight);
  BITMAPINFO info = TopDown32BitInfo(kPageWidth, kPageHeight);
  GetDIBits(dc, bitmap, 0, kPageHeight, pixels.data(), &info, DIB_RGB_COLORS);
  uint64_t hash = 14695981039346656037ull;
  *inked = 0;
  for (uint32_t pixel : pixels) {
    pixel &= 0xFFFFFF;
    *inked += pixel != 0;
    for (int i = 0; i < 3; ++i) hash = (hash ^ ((pixel >> (8 * i)) & 0xFF)) * 1099511628211ull;
  }
  return hash;
}

// A full-HD window and its double buffer, painted with cells in the warmed faces and others
// (digits, Latin, CJK, sizes and weights), as a quote screen's first paint. Prints the hashes of
// the page, of the window after the blit, the inked pixel count and the texts' widths.
std::string PaintFirstPage() {
  auto surface = Platform::CreateWindowSurface(kPageWidth, kPageHeight);
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xF1F5));
  HDC window = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, kPageWidth, kPageHeight});
  HDC memory = CreateCompatibleDC(window);
  HBITMAP page = CreateCompatibleBitmap(window, kPageWidth, kPageHeight);
  SelectObject(memory, page);
  SetBkMode(memory, TRANSPARENT);
  struct Face {
    const char* name;
    int height;
    int weight;
  } faces[] = {{"細明體", -16, 500}, {"細明體", -16, FW_NORMAL}, {"新細明體", -15, FW_NORMAL}, {"微軟正黑體", -16, FW_BOLD},
               {"Arial", -13, FW_NORMAL}};
  const char* names[] = {"台積電", "鴻海", "聯發科", "AVWAY", "Tyrant"};
  std::string widths;
  for (int i = 0; i < 2000; ++i) {
    const Face& face = faces[i / 400];
    if (i % 400 == 0) {
      HFONT font = SurfaceDcTest::MakeFont(face.name, face.height, face.weight);
      DeleteObject(SelectObject(memory, font));
    }
    char text[32];
    if (i % 40 == 0) std::snprintf(text, sizeof text, "%s", names[i / 40 % 5]);
    else std::snprintf(text, sizeof text, "%d.%02d%%", 10 + (i * 37) % 990, (i * 13) % 100);
    const int x = (i % 40) * 48, y = (i / 40) * 21;
    RECT cell{x, y, x + 48, y + 21};
    SetTextColor(memory, RGB(255, i % 3 * 120, i % 7 * 40));
    DrawTextA(memory, text, -1, &cell, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX);
    if (i % 97 == 0) {
      SIZE size{};
      GetTextExtentPoint32A(memory, text, int(std::strlen(text)), &size);
      widths += std::to_string(size.cx) + ",";
    }
  }
  int inked = 0;
  const uint64_t pageHash = HashBitmap(memory, page, &inked);
  BitBlt(window, 0, 0, kPageWidth, kPageHeight, memory, 0, 0, SRCCOPY);
  HBITMAP copy = CreateCompatibleBitmap(window, kPageWidth, kPageHeight);
  HDC copyDc = CreateCompatibleDC(window);
  SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, kPageWidth, kPageHeight, window, 0, 0, SRCCOPY);
  int windowInked = 0;
  const uint64_t windowHash = HashBitmap(copyDc, copy, &windowInked);
  DeleteObject(SelectObject(memory, GetStockObject(SYSTEM_FONT)));
  DeleteDC(copyDc);
  DeleteDC(memory);
  DeleteObject(copy);
  DeleteObject(page);
  Platform::DeleteSurfaceDC(window);
  return std::to_string(pageHash) + " " + std::to_string(windowHash) + " " + std::to_string(inked) + " " + widths;
}

class FirstPaintTestApp : public CWinApp {
 public:
  explicit FirstPaintTestApp(int delayMs) : CWinApp("FirstPaintTest"), m_delayMs(delayMs) {}
  BOOL InitInstance() override {
    if (m_delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
    const std::string seen = PaintFirstPage();
    std::printf("PAGE %s\n", seen.c_str());
    return FALSE;
  }

 private:
  int m_delayMs;
};

std::string FirstPaintSelfPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

}  // namespace

// Run by FirstPaint.RacingTheWarmUpDrawsWhatAColdStartDraws in a process of its own: "cold"
// paints without starting as a program (no warm-up), a number starts as a program and paints
// that many milliseconds into its start.
TEST(FirstPaintChild, PaintsThePage) {
  const char* mode = std::getenv("VESK_FIRST_PAINT_CHILD");
  if (!mode) GTEST_SKIP() << "run by FirstPaint.RacingTheWarmUpDrawsWhatAColdStartDraws";
  std::fflush(nullptr);
  if (std::strcmp(mode, "cold") == 0) {
    std::printf("PAGE %s\n", PaintFirstPage().c_str());
  } else {
    FirstPaintTestApp app(std::atoi(mode));
    char name[] = "first-paint";
    char* argv[] = {name, nullptr};
    AfxWinMain(1, argv);
  }
  std::fflush(nullptr);
  _exit(0);
}

TEST(FirstPaint, RacingTheWarmUpDrawsWhatAColdStartDraws) {
  auto paint = [](const char* mode) {
    Platform::SpawnOptions options;
    options.captureOutput = true;
    options.extraEnvironment = {std::string("VESK_FIRST_PAINT_CHILD=") + mode};
    HANDLE child = Platform::SpawnProcess({FirstPaintSelfPath(), "--gtest_filter=FirstPaintChild.*"}, options);
    EXPECT_NE(child, nullptr);
    if (!child) return std::string();
    std::string output;
    while (Platform::ReadProcessOutput(child, output, 30000) == 1) {
    }
    EXPECT_EQ(WaitForSingleObject(child, 30000), WAIT_OBJECT_0);
    CloseHandle(child);
    const size_t at = output.find("PAGE ");
    return at == std::string::npos ? output : output.substr(at, output.find('\n', at) - at);
  };
  const std::string cold = paint("cold");
  ASSERT_EQ(cold.rfind("PAGE ", 0), 0u) << cold;
  // something was drawn: the inked pixel count is the third figure
  char pageHash[32], windowHash[32];
  int inked = 0;
  ASSERT_EQ(std::sscanf(cold.c_str(), "PAGE %31s %31s %d", pageHash, windowHash, &inked), 3);
  EXPECT_STREQ(pageHash, windowHash);
  EXPECT_GT(inked, 20000);
  // at once (the paint overtakes the warm-up), a little later (midway), after the warm-up
  for (const char* mode : {"0", "0", "4", "12", "400"}) EXPECT_EQ(paint(mode), cold) << "after " << mode << " ms";
}
