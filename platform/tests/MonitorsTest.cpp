#include "platform/Monitors.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Gdi.h"

namespace {

class MonitorsFixture : public ::testing::Test {
 protected:
  void TearDown() override { Platform::SetMonitorLayouts({}); }
};

BOOL Collect(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
  return TRUE;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(MonitorsFixture, HeadlessHasOnePrimaryMonitorOfTheScreenSize) {
  std::vector<HMONITOR> all;
  ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&all)));
  ASSERT_EQ(all.size(), 1u);
  MONITORINFOEX info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMonitorInfo(all[0], &info));
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_TRUE(SameRect(info.rcMonitor, screen));
  EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  EXPECT_STREQ(info.szDevice, "\\\\.\\DISPLAY1");
  EXPECT_EQ(MonitorFromPoint(POINT{5, 5}, MONITOR_DEFAULTTONULL), all[0]);
  EXPECT_EQ(MonitorFromPoint(POINT{-5, 5}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint(POINT{-5, 5}, MONITOR_DEFAULTTONEAREST), all[0]);
}

TEST_F(MonitorsFixture, LayoutsAnswerInEnumerationOrderAndOldHandlesDie) {
  std::vector<HMONITOR> before;
  EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&before));
  Platform::SetMonitorLayouts({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true, "\\\\.\\DISPLAY1", 32},
                               {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false, "\\\\.\\DISPLAY2", 16}});
  MONITORINFO info{};
  info.cbSize = sizeof info;
  EXPECT_FALSE(GetMonitorInfo(before[0], &info));  // a handle of the earlier layout

  std::vector<HMONITOR> all;
  EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&all));
  ASSERT_EQ(all.size(), 2u);
  ASSERT_TRUE(GetMonitorInfo(all[1], &info));
  EXPECT_TRUE(SameRect(info.rcMonitor, RECT{-1280, 0, 0, 1024}));
  EXPECT_EQ(info.dwFlags, 0u);
  EXPECT_EQ(MonitorFromPoint(POINT{-10, 10}, MONITOR_DEFAULTTONULL), all[1]);
  const RECT mostlyLeft{-500, 0, 100, 100};
  EXPECT_EQ(MonitorFromRect(&mostlyLeft, MONITOR_DEFAULTTONULL), all[1]);
  EXPECT_TRUE(SameRect(Platform::GetVirtualScreenRect(), RECT{-1280, 0, 1920, 1080}));
  EXPECT_FALSE(Platform::MonitorsShareDisplayFormat());
}
