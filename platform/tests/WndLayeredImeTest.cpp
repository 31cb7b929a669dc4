// Layered windows keep a constant alpha and take a source picture as their image; the input
// method's open status is kept per window.
#include <gtest/gtest.h>

#include "platform/Gdi.h"
#include "platform/Imm.h"
#include "platform/Layered.h"
#include "platform/Messages.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

HWND MakeLayeredPopup(DWORD exStyle) {
  return CreateWindowEx(exStyle, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 40, 20, nullptr, nullptr, nullptr,
                        nullptr);
}

TEST(LayeredWindow, ConstantAlphaIsKeptAndOnlyLayeredWindowsTakeIt) {
  HWND layered = MakeLayeredPopup(WS_EX_LAYERED | WS_EX_TOOLWINDOW);
  HWND plain = MakeLayeredPopup(0);
  ASSERT_TRUE(layered && plain);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(layered, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 255);

  BLENDFUNCTION blend{AC_SRC_OVER, 0, 120, 0};
  EXPECT_TRUE(UpdateLayeredWindow(layered, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA));
  ASSERT_TRUE(GetLayeredWindowAttributes(layered, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 120);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  EXPECT_TRUE(SetLayeredWindowAttributes(layered, 0, 30, LWA_ALPHA));
  ASSERT_TRUE(GetLayeredWindowAttributes(layered, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 30);

  EXPECT_FALSE(UpdateLayeredWindow(plain, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA));
  EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 30, LWA_ALPHA));
  EXPECT_FALSE(GetLayeredWindowAttributes(plain, nullptr, &alpha, nullptr));
  DestroyWindow(layered);
  DestroyWindow(plain);
}

TEST(LayeredWindow, SourcePictureBecomesTheWindowsImage) {
  HWND layered = MakeLayeredPopup(WS_EX_LAYERED);
  ASSERT_TRUE(layered);
  Platform::PumpUntilIdle();
  HDC screen = GetDC(nullptr);
  HDC source = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 40, 20);
  HGDIOBJ old = SelectObject(source, picture);
  HBRUSH red = CreateSolidBrush(RGB(200, 10, 20));
  RECT all{0, 0, 40, 20};
  FillRect(source, &all, red);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
  POINT origin{0, 0};
  ASSERT_TRUE(UpdateLayeredWindow(layered, screen, nullptr, nullptr, source, &origin, 0, &blend, ULW_ALPHA));
  Platform::PumpUntilIdle();
  HDC own = GetWindowDC(layered);
  EXPECT_EQ(GetPixel(own, 5, 5), RGB(200, 10, 20));
  EXPECT_EQ(GetPixel(own, 39, 19), RGB(200, 10, 20));
  ReleaseDC(layered, own);
  SelectObject(source, old);
  DeleteObject(red);
  DeleteObject(picture);
  DeleteDC(source);
  ReleaseDC(nullptr, screen);
  DestroyWindow(layered);
}

TEST(InputMethod, OpenStatusIsPerWindowAndStartsOpen) {
  HWND a = MakeLayeredPopup(0);
  HWND b = MakeLayeredPopup(0);
  HIMC ca = ImmGetContext(a);
  ASSERT_NE(ca, nullptr);
  EXPECT_TRUE(ImmGetOpenStatus(ca));
  EXPECT_TRUE(ImmSetOpenStatus(ca, FALSE));
  EXPECT_FALSE(ImmGetOpenStatus(ca));
  EXPECT_FALSE(Platform::InputMethodOpenFor(a));
  EXPECT_TRUE(Platform::InputMethodOpenFor(b));
  EXPECT_TRUE(ImmReleaseContext(a, ca));
  DestroyWindow(a);
  EXPECT_EQ(ImmGetContext(a), nullptr);
  EXPECT_FALSE(ImmSetOpenStatus(ca, TRUE));
  DestroyWindow(b);
}

}  // namespace
