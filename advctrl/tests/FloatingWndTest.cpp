#include <gtest/gtest.h>

#include "CVeskFloatingWnd.h"
#include "GridTestSupport.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

class FloatingWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
    ASSERT_NE(holder, nullptr);
    sysFont.CreatePointFont(120, "Sans");
    holder->SetSysFont(sysFont);
    ASSERT_GT(holder->GetSysUnitWidth(), 0);
    ASSERT_GT(holder->GetSysUnitHeight(), 0);
    ASSERT_TRUE(wnd.Create());
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
  }
  void TearDown() override { wnd.DestroyWindow(); }
  CSize ExpectedSize(int widestBytes, int lines) const {
    return CSize(widestBytes * (holder->GetSysUnitWidth() + 1) + 2 * GetSystemMetrics(SM_CXBORDER),
                 lines * (holder->GetSysUnitHeight() + 1) + 2 * GetSystemMetrics(SM_CYBORDER));
  }
  CRect Placed() {
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
  }
  CVeskFontHolder* holder = nullptr;
  CFont sysFont;
  CVeskFloatingWnd wnd;
  CRect desktop;
};

}  // namespace

TEST_F(FloatingWndTest, SizedToItsLinesWithoutMoving) {
  EXPECT_EQ(wnd.GetExStyle() & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), DWORD(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
  wnd.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  const CRect before = Placed();
  wnd.SetWindowText("AB\nCDEF");
  CRect after = Placed();
  EXPECT_EQ(after.Size(), ExpectedSize(4, 2));
  EXPECT_EQ(after.TopLeft(), before.TopLeft());
  wnd.SetWindowText("AB\n\nCDEF");  // the empty line is skipped
  EXPECT_EQ(Placed().Size(), ExpectedSize(4, 2));
  // Bytes of the ANSI code page: two a Chinese character, whatever it takes in UTF-8.
  wnd.SetWindowText("成交量");
  EXPECT_EQ(Placed().Size(), ExpectedSize(6, 1));
  wnd.SetWindowText("成交 10\nAB");
  EXPECT_EQ(Placed().Size(), ExpectedSize(7, 2));
}

TEST_F(FloatingWndTest, PlacedBesideThePointerAndFlippedAtTheEdges) {
  wnd.SetWindowText("AB\nCDEF");
  const CSize size = Placed().Size();
  CRect client;
  wnd.GetClientRect(&client);
  const int cx = GetSystemMetrics(SM_CXCURSOR), cy = GetSystemMetrics(SM_CYCURSOR);
  struct Case {
    POINT cursor;
    bool left, above;
  } cases[] = {
      {{100, 100}, false, false},
      {{desktop.right - 5, 100}, true, false},
      {{100, desktop.bottom - 5}, false, true},
  };
  for (const auto& c : cases) {
    ::SetCursorPos(c.cursor.x, c.cursor.y);
    wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect r = Placed();
    const int x = c.left ? c.cursor.x + cx - (client.Width() + cx) : c.cursor.x + cx;
    const int y = c.above ? c.cursor.y + cy - (client.Height() + cy) : c.cursor.y + cy;
    EXPECT_EQ(r.left, x) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.top, y) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.Size(), size);
  }
}

TEST_F(FloatingWndTest, PaintsEveryLine) {
  ScopedPaletteColour systemText(178, RGB(20, 40, 60));
  wnd.SetWindowText("買 10\n賣 12");
  wnd.ShowWindow(SW_SHOWNOACTIVATE);
  Platform::ResetRecording(wnd.GetSafeHwnd());
  wnd.Invalidate();
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(wnd.GetSafeHwnd());
  const auto* first = rec.FindText("買 10");
  const auto* second = rec.FindText("賣 12");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_LT(first->position.y, second->position.y);
  EXPECT_EQ(first->position.x, GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(first->color, RGB(20, 40, 60));
  EXPECT_EQ(second->color, RGB(20, 40, 60));
  CRect client;
  wnd.GetClientRect(&client);
  bool filled = false;
  for (const auto& r : rec.rects)
    if (r.color == GetSysColor(COLOR_INFOBK) && r.rect.right - r.rect.left == client.Width() &&
        r.rect.bottom - r.rect.top == client.Height())
      filled = true;
  EXPECT_TRUE(filled);
}
