// Display monitors under the multi-monitor names the system uses. Headless there is one fixed
// monitor: (0, 0) to the screen size of GetSystemMetrics (1920 x 1080 unless set), its work area
// the same rectangle, primary, named "\\.\DISPLAY1", 32 bits per pixel. A display backend
// feeds its monitors in through SetMonitorLayouts (and again when they change); tests put in
// layouts of their own. A monitor handle stays valid while the layout is unchanged. UI thread.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

#define MONITORINFOF_PRIMARY 0x00000001
#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define CCHDEVICENAME 32

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;
struct MONITORINFOEXA : MONITORINFO {
  char szDevice[CCHDEVICENAME];
};
typedef MONITORINFOEXA MONITORINFOEX;

typedef BOOL (*MONITORENUMPROC)(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);

HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
// cbSize says which record is passed (MONITORINFO or MONITORINFOEX).
BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info);
BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data);

namespace Platform {

struct MonitorLayout {
  RECT monitor;
  RECT work;
  bool primary;
  std::string deviceName;
  int bitsPerPixel = 32;
};

// The monitors in enumeration order.
std::vector<MonitorLayout> GetMonitorLayouts();
// Replaces the layout (empty: back to the default single monitor).
void SetMonitorLayouts(const std::vector<MonitorLayout>& monitors);
// The bounding rectangle of all monitors.
RECT GetVirtualScreenRect();
// Whether every monitor has the same colour format.
bool MonitorsShareDisplayFormat();

}  // namespace Platform
