// Two main frames on a display of the test's own: the second (Ctrl+N) closed by the close box its
// caption draws, clicked with the X server's pointer, leaves the first active without a click:
// its caption is drawn active, and F2 and a typed page code open pages in it. Also when Alt+H was
// used in the second frame first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvixProgramFixture.h"
#include "TestSupport.h"
#include "platform/Gdi.h"
#include "platform/WindowApi.h"

namespace {

using ClosedFrameInProgramOnADisplay = KorvixTest::KorvixProgram;

#if KORVIX_X_TESTS
// Where the caption's close box of a main frame of this size lies in its window: a frame of the
// same style and size made in the test's process, asked where its hit test says close.
POINT CloseBoxOf(int width, int height) {
  const HWND probe = ::CreateWindowEx(0, AfxRegisterWndClass(0), "probe", WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                                      nullptr, nullptr, nullptr, nullptr);
  POINT found{-1, -1};
  for (int y = 1; y < 48 && found.x < 0; ++y)
    for (int x = width - 2; x > width / 2 && found.x < 0; --x)
      if (::SendMessage(probe, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) found = POINT{x - 6, y + 6};
  ::DestroyWindow(probe);
  return found;
}

// How many pixels of the caption band (the top rows below the border) carry the active caption's
// colour.
int ActiveCaptionPixels(KorvixTest::XDisplay& display, unsigned long frame) {
  int width = 0, height = 0;
  const std::vector<uint32_t> picture = display.Capture(frame, width, height);
  const COLORREF active = ::GetSysColor(COLOR_ACTIVECAPTION);
  const uint32_t wanted = (static_cast<uint32_t>(GetRValue(active)) << 16) |
                          (static_cast<uint32_t>(GetGValue(active)) << 8) | GetBValue(active);
  int count = 0;
  const int top = ::GetSystemMetrics(SM_CYFRAME);
  for (int y = top; y < top + 6 && y < height; ++y)
    for (int x = 0; x < width; ++x) count += picture[static_cast<size_t>(y * width + x)] == wanted ? 1 : 0;
  return count;
}

size_t PagesOpened(const std::string& panelLog) {
  size_t count = 0;
  for (size_t at = panelLog.find(" 開啟"); at != std::string::npos; at = panelLog.find(" 開啟", at + 1)) ++count;
  return count;
}
#endif

TEST_F(ClosedFrameInProgramOnADisplay, TheFrameLeftTakesTheKeysAndShowsItselfActiveOnceTheOtherIsClosedByItsBox) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  KorvixTest::XDisplay& display = run.display;
  const unsigned long first = run.shown ? SettledFrame(display) : 0;
  const auto panelLog = [this] { return ReadLog("Panel"); };
  // Without and with Alt+H used in the second frame before it closes.
  for (const bool altH : {false, true}) {
    if (!first) break;
    SCOPED_TRACE(altH ? "after Alt+H" : "plain");
    display.PressWith("Control_L", "n");
    ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows("Korvix") == 2; }, 60000));
    unsigned long second = 0;
    KorvixTest::KorvixWaitUntil([&] {
      second = display.WaitForWindow("Korvix", 1000);
      return second != first;
    });
    ASSERT_NE(second, first);
    KorvixTest::KorvixWaitUntil([&] { return ActiveCaptionPixels(display, second) > 0; });
    if (altH) {
      display.PressWith("Alt_L", "h");
      ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows("輔助選股") == 1; }))
          << "Alt+H did not open the assisted search box";
    }
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(display.RootGeometry(second, x, y, width, height));
    const POINT close = CloseBoxOf(width, height);
    ASSERT_GE(close.x, 0);
    display.Click(second, close.x, close.y);
    ASSERT_TRUE(KorvixTest::KorvixWaitUntil([&] { return display.CountWindows("Korvix") == 1; }, 60000))
        << "the second frame did not close";
    // Whatever opens from here on opens in the frame left.
    const size_t mark = panelLog().size();
    const auto opened = [&] { return PagesOpened(panelLog().substr(mark)); };
    EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return ActiveCaptionPixels(display, first) > 0; }, 30000))
        << "the frame left is not drawn active";
    // No click: the keys go to the frame left.
    display.Press("F2");
    EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return opened() >= 1; }, 60000)) << "F2 opened nothing";
    const size_t afterF2 = opened();
    display.Type("10101");
    display.Press("Return");
    EXPECT_TRUE(KorvixTest::KorvixWaitUntil([&] { return opened() > afterF2; }, 60000)) << "10101 opened nothing";
  }
  if (first) display.AskToClose(first);
  WaitForEnd(run.child);
  EXPECT_TRUE(run.shown) << VeskTest::ReadFile(run.outputPath);
#endif
}

}  // namespace
