// The slide-out notice: the edge it takes from the work area, its slide in steps of the virtual
// clock, the single notice at a time, and the click on its text.
#include <gtest/gtest.h>

#include "CVeskStatusBarMsgWnd.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskPalette.h"
#include "platform/Monitors.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

class StatusBarMsg : public ::testing::Test {
 protected:
  void SetUp() override {
    Taskbar(RECT{0, 0, 1920, 1040});
    owner.Create(nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    Platform::AdvanceClockAndPump(clock, 60'000);  // every notice slides back and closes
    owner.DestroyWindow();
    Platform::SetMonitorLayouts({});
  }
  static void Taskbar(RECT work) {
    Platform::SetMonitorLayouts({Platform::MonitorLayout{RECT{0, 0, 1920, 1080}, work, true, "\\\\.\\DISPLAY1"}});
  }
  CVeskStatusBarMsgWnd* Notice() {
    return CVeskStatusBarMsgWnd::CreateObject("新訊息", 200, 80, 3000, 10, CRect(0, 10, 190, 70), &owner);
  }
  static CRect WindowRect(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return CRect(r);
  }

  Platform::VirtualClock clock{1'700'000'000'000};
  struct COwnerFrame : CFrameWnd {
    COwnerFrame() { m_bAutoDelete = FALSE; }
  } owner;
};

TEST_F(StatusBarMsg, RisesStaysAndSinksAtTheBottomEdge) {
  CVeskStatusBarMsgWnd* notice = Notice();
  notice->PopMsg();
  ASSERT_NE(notice->GetSafeHwnd(), nullptr);
  const HWND hwnd = notice->GetSafeHwnd();
  EXPECT_EQ(notice->GetEdge(), CVeskStatusBarMsgWnd::eEdgeBottom);
  Platform::AdvanceClockAndPump(clock, 10);
  EXPECT_EQ(WindowRect(hwnd), CRect(1720, 1040 - 1 - 5, 1720 + 190, 1040 - 5));
  EXPECT_TRUE(CVeskStatusBarMsgWnd::IsPopuping());
  Platform::AdvanceClockAndPump(clock, 790);
  EXPECT_EQ(WindowRect(hwnd), CRect(1720, 1040 - 80 - 5, 1720 + 190, 1040 - 5));

  // A second notice while this one shows does nothing.
  CVeskStatusBarMsgWnd* second = Notice();
  second->PopMsg();
  EXPECT_EQ(second->GetSafeHwnd(), nullptr);
  delete second;

  Platform::AdvanceClockAndPump(clock, 10 + 3000);  // past the top, then the stay
  EXPECT_EQ(WindowRect(hwnd).Height(), 80);
  Platform::AdvanceClockAndPump(clock, 400);
  EXPECT_EQ(WindowRect(hwnd).Height(), 41);  // it sinks from one step above its height
  Platform::AdvanceClockAndPump(clock, 400);
  EXPECT_TRUE(::IsWindow(hwnd));
  Platform::AdvanceClockAndPump(clock, 10);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_FALSE(CVeskStatusBarMsgWnd::IsPopuping());
}

TEST_F(StatusBarMsg, EdgeFollowsTheWorkArea) {
  struct Case {
    RECT work;
    int edge;
    CRect afterOneStep;
  } cases[] = {
      {{0, 40, 1920, 1080}, CVeskStatusBarMsgWnd::eEdgeTop, CRect(1720, 40, 1910, 41)},
      {{60, 0, 1920, 1080}, CVeskStatusBarMsgWnd::eEdgeLeft, CRect(70, 1074, 270, 1075)},
      {{0, 0, 1860, 1080}, CVeskStatusBarMsgWnd::eEdgeRight, CRect(1660, 1074, 1850, 1075)},
  };
  for (const Case& c : cases) {
    Taskbar(c.work);
    CVeskStatusBarMsgWnd* notice = Notice();
    notice->PopMsg();
    ASSERT_NE(notice->GetSafeHwnd(), nullptr);
    const HWND hwnd = notice->GetSafeHwnd();
    EXPECT_EQ(notice->GetEdge(), c.edge);
    Platform::AdvanceClockAndPump(clock, 10);
    EXPECT_EQ(WindowRect(hwnd), c.afterOneStep) << c.edge;
    Platform::AdvanceClockAndPump(clock, 10'000);
    Platform::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
  }
}

TEST_F(StatusBarMsg, ClickOnTheTextRestoresTheOwnerAndCloses) {
  CVeskStatusBarMsgWnd* notice = Notice();
  notice->PopMsg();
  const HWND hwnd = notice->GetSafeHwnd();
  Platform::AdvanceClockAndPump(clock, 800);
  owner.ShowWindow(SW_MINIMIZE);
  ASSERT_TRUE(owner.IsIconic());
  const CRect at = WindowRect(hwnd);
  Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{at.left + 100, at.bottom - 2});  // below the text
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{at.left + 100, at.bottom - 2});
  Platform::PumpUntilIdle();
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_TRUE(owner.IsIconic());
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{at.left + 100, at.top + 30});
  Platform::PumpUntilIdle();
  EXPECT_EQ(::WindowFromPoint(POINT{at.left + 100, at.top + 30}), hwnd);
  // Hover and leave come from the display's pointer tracking; headless the test sends them.
  ::SendMessage(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(100, 30));
  EXPECT_TRUE(notice->IsHovered());
  ::SendMessage(hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(notice->IsHovered());
  Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{at.left + 100, at.top + 30});
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{at.left + 100, at.top + 30});
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_FALSE(owner.IsIconic());
  EXPECT_FALSE(CVeskStatusBarMsgWnd::IsPopuping());
}

// The text in fixed black on fixed white, bold; underlined while the pointer rests on it, which
// the notice asks to hear of after 1 ms.
TEST_F(StatusBarMsg, HoverUnderlinesTheText) {
  CVeskStatusBarMsgWnd* notice = Notice();
  notice->PopMsg();
  const HWND hwnd = notice->GetSafeHwnd();
  Platform::AdvanceClockAndPump(clock, 800);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const auto textNow = [&]() -> Platform::RecordedText {
    const Platform::Recording drawn = Platform::GetRecording(hwnd);
    for (auto it = drawn.texts.rbegin(); it != drawn.texts.rend(); ++it)
      if (it->text == "新訊息") return *it;
    ADD_FAILURE() << "the text was not drawn";
    return {};
  };
  const Platform::RecordedText plain = textNow();
  EXPECT_FALSE(plain.underline);
  EXPECT_EQ(plain.color, palette->GetColor(304));
  EXPECT_GE(plain.weight, FW_BOLD);
  EXPECT_EQ(plain.face, "細明體");
  const CRect at = WindowRect(hwnd);
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{at.left + 100, at.top + 30});
  Platform::PumpUntilIdle();
  TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(::TrackMouseEvent(&query));
  EXPECT_EQ(query.hwndTrack, hwnd);
  EXPECT_EQ(query.dwFlags & (TME_HOVER | TME_LEAVE), DWORD(TME_HOVER | TME_LEAVE));
  EXPECT_EQ(query.dwHoverTime, 1u);
  ::SendMessage(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(100, 30));
  EXPECT_TRUE(textNow().underline);
  ::SendMessage(hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(textNow().underline);
}

TEST_F(StatusBarMsg, WithoutOwnerNothingIsCreated) {
  CVeskStatusBarMsgWnd* notice = CVeskStatusBarMsgWnd::CreateObject("x", 200, 80, 3000, 10, CRect(), nullptr);
  notice->PopMsg();
  EXPECT_EQ(notice->GetSafeHwnd(), nullptr);
  EXPECT_EQ(notice->GetEdge(), CVeskStatusBarMsgWnd::eEdgeBottom);
  delete notice;
}

}  // namespace
