// Values kept by a window class: a background changed through one window is the background every
// window of that class erases with, and windows of other classes keep theirs.
#include <gtest/gtest.h>

#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"
#include "platform/Wnd.h"

namespace {

HWND MakeClassTestWindow(LPCSTR className, HWND parent) {
  return ::CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30, parent, nullptr, nullptr, nullptr);
}

// The colour the window's class background paints when the window is erased.
COLORREF ErasedColour(HWND hwnd) {
  Platform::ResetRecording(hwnd);
  HDC dc = ::GetDC(hwnd);
  ::SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ::ReleaseDC(hwnd, dc);
  const Platform::Recording drawn = Platform::GetRecording(hwnd);
  return drawn.rects.empty() ? CLR_INVALID : drawn.rects.back().color;
}

}  // namespace

TEST(WndClassTest, ABackgroundSetThroughOneWindowReachesEveryWindowOfItsClass) {
  WNDCLASS shared{0, ::DefWindowProc, 0, 0, nullptr, nullptr, nullptr, ::CreateSolidBrush(RGB(255, 255, 255)),
                  nullptr, "ClassTestShared"};
  WNDCLASS other{0, ::DefWindowProc, 0, 0, nullptr, nullptr, nullptr, ::CreateSolidBrush(RGB(0, 128, 0)), nullptr,
                 "ClassTestOther"};
  ASSERT_NE(::RegisterClass(&shared), 0);
  ASSERT_NE(::RegisterClass(&other), 0);
  HWND top = ::CreateWindowEx(0, "ClassTestOther", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
  HWND first = MakeClassTestWindow("ClassTestShared", top);
  HWND second = MakeClassTestWindow("ClassTestShared", top);
  HWND third = MakeClassTestWindow("ClassTestOther", top);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(ErasedColour(second), RGB(255, 255, 255));

  HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(::SetClassLongPtr(first, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(black)),
            reinterpret_cast<ULONG_PTR>(shared.hbrBackground));
  EXPECT_EQ(::GetClassLongPtr(second, GCLP_HBRBACKGROUND), reinterpret_cast<ULONG_PTR>(black));
  EXPECT_EQ(ErasedColour(first), RGB(0, 0, 0));
  EXPECT_EQ(ErasedColour(second), RGB(0, 0, 0));
  EXPECT_EQ(ErasedColour(third), RGB(0, 128, 0));
  // A window made later takes the class as it is now.
  HWND later = MakeClassTestWindow("ClassTestShared", top);
  EXPECT_EQ(ErasedColour(later), RGB(0, 0, 0));
  WNDCLASS read{};
  ASSERT_TRUE(::GetClassInfo(nullptr, "ClassTestShared", &read));
  EXPECT_EQ(read.hbrBackground, black);

  // An index the class does not keep, and a window that is gone.
  ::SetLastError(0);
  EXPECT_EQ(::SetClassLongPtr(first, -999, 5), 0u);
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  ::DestroyWindow(top);
  EXPECT_EQ(::GetClassLongPtr(first, GCLP_HBRBACKGROUND), 0u);
  Platform::PumpUntilIdle();
}
