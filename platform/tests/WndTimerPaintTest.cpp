// Timers on the virtual clock, paint coalescing, geometry, focus and message boxes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

namespace {

class CProbeWnd : public CWnd {
 public:
  std::vector<std::pair<UINT_PTR, uint64_t>> timers;  // id, ms since the test began
  std::vector<RECT> paints;
  std::vector<std::string> focus;
  uint64_t start = 0;
  bool eraseSeen = false;

 protected:
  afx_msg void OnTimer(UINT_PTR id) { timers.emplace_back(id, GetTickCount64() - start); }
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    paints.push_back(dc.m_ps.rcPaint);
    dc.TextOut(2, 3, "paint", 5);
  }
  afx_msg BOOL OnEraseBkgnd(CDC*) {
    eraseSeen = true;
    return TRUE;
  }
  afx_msg void OnSetFocus(CWnd* old) { focus.push_back(std::string("set:") + (old ? "old" : "none")); }
  afx_msg void OnKillFocus(CWnd* next) { focus.push_back(std::string("kill:") + (next ? "next" : "none")); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

class WndClockTest : public ::testing::Test {
 protected:
  Platform::VirtualClock clock{1'700'000'000'000};
};

std::vector<std::pair<UINT_PTR, uint64_t>> g_callbacks;
uint64_t g_callbackStart = 0;
void TimerCallback(HWND, UINT, UINT_PTR id, DWORD) { g_callbacks.emplace_back(id, GetTickCount64() - g_callbackStart); }

}  // namespace

TEST_F(WndClockTest, TimersFireInVirtualClockOrder) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "t", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr));
  wnd.start = GetTickCount64();
  wnd.SetTimer(1, 30, nullptr);
  wnd.SetTimer(2, 20, nullptr);
  Platform::AdvanceClockAndPump(clock, 100);
  // By hand: id 2 at 20, 40, 60, 80, 100; id 1 at 30, 60, 90; at 60 the older timer goes first.
  const std::vector<std::pair<UINT_PTR, uint64_t>> expected{{2, 20}, {1, 30}, {2, 40}, {1, 60}, {2, 60},
                                                            {2, 80}, {1, 90}, {2, 100}};
  EXPECT_EQ(wnd.timers, expected);
  wnd.KillTimer(2);
  wnd.timers.clear();
  Platform::AdvanceClockAndPump(clock, 30);
  EXPECT_EQ(wnd.timers, (std::vector<std::pair<UINT_PTR, uint64_t>>{{1, 120}}));
}

TEST_F(WndClockTest, UnpumpedPeriodsCollapseIntoOneTimerMessage) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "t", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr));
  wnd.start = GetTickCount64();
  wnd.SetTimer(7, 10, nullptr);
  // Time passes on another thread, so nobody pumps this one meanwhile.
  std::thread other([&] { clock.Advance(55); });
  other.join();
  Platform::PumpUntilIdle();
  ASSERT_EQ(wnd.timers.size(), 1u);
  EXPECT_EQ(wnd.timers[0].first, 7u);
}

TEST_F(WndClockTest, ThreadTimersCallTheirCallback) {
  g_callbacks.clear();
  g_callbackStart = GetTickCount64();
  const UINT_PTR id = SetTimer(nullptr, 0, 25, TimerCallback);
  ASSERT_NE(id, 0u);
  Platform::AdvanceClockAndPump(clock, 60);
  EXPECT_EQ(g_callbacks, (std::vector<std::pair<UINT_PTR, uint64_t>>{{id, 25}, {id, 50}}));
  EXPECT_TRUE(KillTimer(nullptr, id));
  EXPECT_FALSE(KillTimer(nullptr, id));
}

// A window's put-off work: a short timer of it or of a child waits until it fired once; a longer
// one does not count, and setting a fired timer again makes it wait again.
TEST_F(WndClockTest, ATimerWaitsBelowAWindowUntilItFired) {
  CProbeWnd parent, child;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "c", WS_CHILD, 0, 0, 5, 5, parent.GetSafeHwnd(), nullptr));
  EXPECT_FALSE(Platform::TimerWaitingBelow(parent.GetSafeHwnd(), 1000));
  parent.SetTimer(1, 5000, nullptr);
  EXPECT_FALSE(Platform::TimerWaitingBelow(parent.GetSafeHwnd(), 1000)) << "a timer longer than asked";
  child.SetTimer(2, 10, nullptr);
  EXPECT_TRUE(Platform::TimerWaitingBelow(parent.GetSafeHwnd(), 1000)) << "the child's";
  EXPECT_FALSE(Platform::TimerWaitingBelow(HWND_MESSAGE, 1000)) << "another window's";
  Platform::AdvanceClockAndPump(clock, 5);
  EXPECT_TRUE(Platform::TimerWaitingBelow(parent.GetSafeHwnd(), 1000)) << "not due yet";
  Platform::AdvanceClockAndPump(clock, 10);
  ASSERT_EQ(child.timers.size(), 1u);
  EXPECT_FALSE(Platform::TimerWaitingBelow(parent.GetSafeHwnd(), 1000)) << "fired, still set";
  child.SetTimer(2, 10, nullptr);
  EXPECT_TRUE(Platform::TimerWaitingBelow(parent.GetSafeHwnd(), 1000)) << "set again";
  child.KillTimer(2);
  EXPECT_FALSE(Platform::TimerWaitingBelow(parent.GetSafeHwnd(), 1000)) << "killed";
}

TEST(WndPaint, InvalidationsCoalesceIntoOnePaintOfTheirBounds) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "p", WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  Platform::PumpUntilIdle();
  ASSERT_EQ(wnd.paints.size(), 1u);  // the first paint after showing covers the client area
  EXPECT_TRUE(EqualRect(&wnd.paints[0], CRect(0, 0, 200, 100)));
  EXPECT_TRUE(wnd.eraseSeen);  // showing erases
  wnd.eraseSeen = false;
  wnd.paints.clear();
  wnd.InvalidateRect(CRect(10, 10, 20, 20), FALSE);
  wnd.InvalidateRect(CRect(50, 5, 60, 15), FALSE);
  wnd.InvalidateRect(CRect(150, 80, 400, 400), FALSE);  // clipped to the client area
  Platform::PumpUntilIdle();
  ASSERT_EQ(wnd.paints.size(), 1u);
  EXPECT_TRUE(EqualRect(&wnd.paints[0], CRect(10, 5, 200, 100)));
  EXPECT_FALSE(wnd.eraseSeen);
  // Nothing left to paint, and a hidden window ignores invalidation.
  EXPECT_EQ(Platform::PumpUntilIdle(), 0);
  wnd.ShowWindow(SW_HIDE);
  wnd.paints.clear();
  wnd.Invalidate();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(wnd.paints.empty());
}

TEST(WndPaint, ChildrenPaintInTheirParentsSurfaceAfterTheParent) {
  CProbeWnd parent, child;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "child", WS_VISIBLE, CRect(40, 30, 140, 80), &parent, 1));
  Platform::PumpUntilIdle();
  ASSERT_EQ(child.paints.size(), 1u);
  EXPECT_TRUE(EqualRect(&child.paints[0], CRect(0, 0, 100, 50)));
  // Invalidating part of the parent over the child repaints that part of the child too.
  parent.paints.clear();
  child.paints.clear();
  parent.InvalidateRect(CRect(100, 50, 200, 150), TRUE);
  Platform::PumpUntilIdle();
  ASSERT_EQ(parent.paints.size(), 1u);
  ASSERT_EQ(child.paints.size(), 1u);
  EXPECT_TRUE(EqualRect(&child.paints[0], CRect(60, 20, 100, 50)));
  EXPECT_TRUE(parent.eraseSeen);
  // What each paint drew is recorded for its window, in client coordinates, and a new paint
  // starts the window's recording afresh (the last paint clipped the text away).
  EXPECT_TRUE(Platform::GetRecording(child.GetSafeHwnd()).texts.empty());
  child.Invalidate(FALSE);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(child.GetSafeHwnd());
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].text, "paint");
  EXPECT_EQ(drawn.texts[0].position.x, 2);
  EXPECT_EQ(drawn.texts[0].position.y, 3);
}

TEST(WndGeometry, ClientAreaScreenMappingAndZOrder) {
  CProbeWnd top, a, b;
  ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_BORDER, 100, 50, 300, 200, nullptr, nullptr));
  CRect client;
  top.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 298, 198));  // a one-pixel border all round
  ASSERT_TRUE(a.Create(AfxRegisterWndClass(0), "a", 0, CRect(10, 20, 30, 40), &top, 1));
  ASSERT_TRUE(b.Create(AfxRegisterWndClass(0), "b", 0, CRect(0, 0, 5, 5), &top, 2));
  CRect rect;
  a.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(111, 71, 131, 91));  // 100 + 1 + 10, 50 + 1 + 20
  CPoint p(115, 75);
  a.ScreenToClient(&p);
  EXPECT_EQ(p, CPoint(4, 4));
  // Children in creation order; moving one to the top changes that.
  EXPECT_EQ(top.GetWindow(GW_CHILD)->GetSafeHwnd(), a.GetSafeHwnd());
  b.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(top.GetWindow(GW_CHILD)->GetSafeHwnd(), b.GetSafeHwnd());
  EXPECT_EQ(b.GetWindow(GW_HWNDNEXT)->GetSafeHwnd(), a.GetSafeHwnd());
  a.MoveWindow(0, 0, 60, 70);
  a.GetClientRect(&rect);
  EXPECT_EQ(rect, CRect(0, 0, 60, 70));
}

TEST(WndGeometry, FocusMovesWithKillBeforeSet) {
  CProbeWnd one, two;
  ASSERT_TRUE(one.CreateEx(0, AfxRegisterWndClass(0), "1", 0, 0, 0, 10, 10, nullptr, nullptr));
  ASSERT_TRUE(two.CreateEx(0, AfxRegisterWndClass(0), "2", 0, 0, 0, 10, 10, nullptr, nullptr));
  one.SetFocus();
  two.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &two);
  EXPECT_EQ(one.focus, (std::vector<std::string>{"set:none", "kill:next"}));
  EXPECT_EQ(two.focus, (std::vector<std::string>{"set:old"}));
  two.DestroyWindow();
  EXPECT_EQ(::GetFocus(), nullptr);
  EXPECT_FALSE(one.EnableWindow(FALSE));
  EXPECT_FALSE(one.IsWindowEnabled());
  EXPECT_TRUE(one.EnableWindow(TRUE));
}

TEST(WndMessageBox, HandlerAnswersAndDefaultButtonOtherwise) {
  struct Case {
    UINT type;
    int answer;
  };
  // From the button order of each box type and the MB_DEFBUTTONn index.
  const Case cases[] = {{MB_OK, IDOK},
                        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                        {MB_YESNO, IDYES},
                        {MB_YESNO | MB_DEFBUTTON2, IDNO},
                        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                        {MB_RETRYCANCEL | MB_ICONWARNING, IDRETRY},
                        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                        {MB_OK | MB_DEFBUTTON3, IDOK}};
  Platform::SetMessageBoxHandler(nullptr);
  Platform::ClearMessageBoxLog();
  for (const auto& c : cases) EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.type), c.answer) << c.type;
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord& box) {
    return box.text == "程式執行中，無法重複啟動" ? IDCANCEL : 0;
  });
  EXPECT_EQ(AfxMessageBox("程式執行中，無法重複啟動", MB_RETRYCANCEL), IDCANCEL);
  EXPECT_EQ(AfxMessageBox("other", MB_RETRYCANCEL), IDRETRY);
  Platform::SetMessageBoxHandler(nullptr);
  const auto log = Platform::MessageBoxLog();
  ASSERT_EQ(log.size(), std::size(cases) + 2);
  EXPECT_EQ(log[std::size(cases)].answer, IDCANCEL);
  EXPECT_EQ(log[std::size(cases)].text, "程式執行中，無法重複啟動");
}

namespace {
int g_ignoredPaints = 0;
}

TEST(WndPaint, AWindowThatIgnoresPaintIsNotPaintedForEver) {
  g_ignoredPaints = 0;
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_PAINT) {
      ++g_ignoredPaints;
      return 0;  // neither BeginPaint nor ValidateRect
    }
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "WndIgnoresPaint";
  RegisterClass(&wc);
  HWND hwnd = CreateWindowEx(0, "WndIgnoresPaint", "", WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hwnd);
  Platform::PumpUntilIdle();
  EXPECT_EQ(g_ignoredPaints, 1);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);  // sent at once; a sent paint that is ignored stays pending
  Platform::PumpUntilIdle();
  EXPECT_EQ(g_ignoredPaints, 3);
  DestroyWindow(hwnd);
}

namespace {

// A window that draws its own frame (a status strip below the client area).
class CFramedWnd : public CWnd {
 public:
  int ncPaints = 0;
  int paints = 0;

 protected:
  afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) { params->rgrc[0].bottom -= 20; }
  afx_msg void OnNcPaint() { ++ncPaints; }
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    ++paints;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFramedWnd, CWnd)
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST(WndPaint, OwnNonClientAreaIsSizedAndPainted) {
  CFramedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "framed", WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr));
  CRect client;
  wnd.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 100, 60));
  Platform::PumpUntilIdle();
  EXPECT_EQ(wnd.ncPaints, 1);
  EXPECT_EQ(wnd.paints, 1);
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(wnd.ncPaints, 2);
  EXPECT_EQ(wnd.paints, 2);
  wnd.Invalidate();  // the client only
  Platform::PumpUntilIdle();
  EXPECT_EQ(wnd.ncPaints, 2);
  EXPECT_EQ(wnd.paints, 3);
}
