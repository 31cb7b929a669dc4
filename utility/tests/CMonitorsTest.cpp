#include "CMonitors.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

namespace {

class CMonitorsTest : public ::testing::Test {
 protected:
  void TearDown() override { Platform::SetMonitorLayouts({}); }
};

bool Same(const RECT& r, LONG l, LONG t, LONG rr, LONG b) {
  return r.left == l && r.top == t && r.right == rr && r.bottom == b;
}

}  // namespace

TEST_F(CMonitorsTest, CentringAndClippingOnTheWorkAreaOrTheMonitor) {
  Platform::SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, "\\\\.\\DISPLAY1", 32}});
  CMonitor monitor = CMonitors::GetPrimaryMonitor();
  RECT r{0, 0, 300, 200};
  monitor.CenterRectToMonitor(&r, TRUE);
  EXPECT_TRUE(Same(r, 810, 420, 1110, 620));
  r = {0, 0, 300, 200};
  monitor.CenterRectToMonitor(&r, FALSE);
  EXPECT_TRUE(Same(r, 810, 440, 1110, 640));
  r = {1800, 1000, 2100, 1200};
  monitor.ClipRectToMonitor(&r, TRUE);
  EXPECT_TRUE(Same(r, 1620, 840, 1920, 1040));
  r = {100, 100, 2500, 200};
  monitor.ClipRectToMonitor(&r, TRUE);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 2400);
  EXPECT_TRUE(monitor.IsPrimaryMonitor());
  EXPECT_EQ(CMonitors::GetPrimaryMonitorIndex(), 0);
  EXPECT_EQ(CMonitors::IsMonitor(nullptr), 0);
  EXPECT_EQ(monitor.IsMonitor(), 1);
  CString name;
  monitor.GetName(name);
  EXPECT_EQ(name, CString("\\\\.\\DISPLAY1"));
  EXPECT_EQ(monitor.GetBitsPerPixel(), 32);
}

TEST_F(CMonitorsTest, AListInEnumerationOrderAndTheVirtualDesktop) {
  Platform::SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, "\\\\.\\DISPLAY1", 32},
                               {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false, "\\\\.\\DISPLAY2", 32}});
  CMonitors list;
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(CMonitors::GetMonitorCount(), 2);
  RECT second;
  list.GetMonitor(1).GetMonitorRect(&second);
  EXPECT_TRUE(Same(second, -1280, 0, 0, 1024));
  EXPECT_FALSE(list.GetMonitor(1).IsPrimaryMonitor());
  EXPECT_EQ(CMonitors::GetPrimaryMonitorIndex(), 0);
  RECT desktop;
  CMonitors::GetVirtualDesktopRect(&desktop);
  EXPECT_TRUE(Same(desktop, -1280, 0, -1280 + 3200, 1080));
  EXPECT_EQ(CMonitors::GetNearestMonitor(POINT{-3000, 10}), list.GetMonitor(1));
  EXPECT_EQ(CMonitors::IsOnScreen(POINT{-3000, 10}), 0);
  EXPECT_EQ(CMonitors::IsOnScreen(POINT{-10, 10}), 1);
  EXPECT_EQ(CMonitors::IsOnScreen(static_cast<const CWnd*>(nullptr)), 0);
  EXPECT_EQ(CMonitors::AllMonitorsShareDisplayFormat(), 1);
  // The exceptions are heap objects the catcher deletes, as the class library's are.
  for (int index : {2, -1}) {
    bool thrown = false;
    try {
      list.GetMonitor(index);
    } catch (CInvalidArgException* e) {
      thrown = true;
      e->Delete();
    }
    EXPECT_TRUE(thrown) << index;
  }
}

TEST_F(CMonitorsTest, AWindowIsCentredOnItsMonitorKeepingItsSize) {
  Platform::SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, "\\\\.\\DISPLAY1", 32},
                               {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false, "\\\\.\\DISPLAY2", 32}});
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "w", WS_POPUP, 5, 5, 300, 200, nullptr, 0));
  CMonitors list;
  const CMonitor primary = list.GetMonitor(0), left = list.GetMonitor(1);
  primary.CenterWindowToMonitor(&window, TRUE);
  RECT r;
  window.GetWindowRect(&r);
  EXPECT_TRUE(Same(r, 810, 420, 1110, 620));
  EXPECT_TRUE(primary.IsOnMonitor(&window));
  EXPECT_FALSE(left.IsOnMonitor(&window));
  EXPECT_EQ(CMonitors::GetNearestMonitor(&window), primary);
  left.CenterWindowToMonitor(&window, FALSE);
  window.GetWindowRect(&r);
  EXPECT_TRUE(Same(r, -790, 412, -490, 612));
  EXPECT_TRUE(left.IsOnMonitor(&window));
  EXPECT_EQ(CMonitors::IsOnScreen(&window), 1);
  window.DestroyWindow();
}
