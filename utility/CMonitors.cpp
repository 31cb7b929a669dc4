#include "CMonitors.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/Gdi.h"
#include "platform/WindowApi.h"

namespace {
bool ReadInfo(HMONITOR monitor, MONITORINFOEXA& info) {
  info = {};
  info.cbSize = sizeof(MONITORINFOEXA);
  return GetMonitorInfo(monitor, &info) != FALSE;
}

bool Intersect(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}
}  // namespace

HMONITOR CMonitor::Detach() {
  HMONITOR monitor = m_hMonitor;
  m_hMonitor = nullptr;
  return monitor;
}

HDC CMonitor::CreateDCA() const {
  MONITORINFOEXA info;
  ReadInfo(m_hMonitor, info);
  HDC dc = ::CreateDCA(info.szDevice, info.szDevice, nullptr, nullptr);
  if (!dc) dc = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);  // the layer knows the display by that name
  if (!dc) return nullptr;
  SetViewportOrgEx(dc, -info.rcMonitor.left, -info.rcMonitor.top, nullptr);
  SetViewportExtEx(dc, info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top, nullptr);
  return dc;
}

int CMonitor::GetBitsPerPixel() const {
  HDC dc = CreateDCA();
  if (!dc) return 0;
  const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  DeleteDC(dc);
  return bits;
}

void CMonitor::GetName(CString& name) const {
  MONITORINFOEXA info;
  ReadInfo(m_hMonitor, info);
  name = info.szDevice;
}

int CMonitor::IsOnMonitor(POINT point) const {
  RECT r;
  GetMonitorRect(&r);
  return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

int CMonitor::IsOnMonitor(const CWnd* window) const {
  if (!window) return 0;
  RECT w, r;
  window->GetWindowRect(&w);
  GetMonitorRect(&r);
  return Intersect(w, r);
}

int CMonitor::IsOnMonitor(const RECT* rect) const {
  if (!rect) return 0;
  RECT r;
  GetMonitorRect(&r);
  return Intersect(*rect, r);
}

void CMonitor::GetMonitorRect(RECT* rect) const {
  MONITORINFOEXA info;
  ReadInfo(m_hMonitor, info);
  *rect = info.rcMonitor;
}

void CMonitor::GetWorkAreaRect(RECT* rect) const {
  MONITORINFOEXA info;
  ReadInfo(m_hMonitor, info);
  *rect = info.rcWork;
}

void CMonitor::CenterRectToMonitor(RECT* rect, int useWorkArea) const {
  RECT target;
  useWorkArea ? GetWorkAreaRect(&target) : GetMonitorRect(&target);
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  rect->left = target.left + ((target.right - target.left) - w) / 2;
  rect->top = target.top + ((target.bottom - target.top) - h) / 2;
  rect->right = rect->left + w;
  rect->bottom = rect->top + h;
}

void CMonitor::CenterWindowToMonitor(CWnd* window, int useWorkArea) const {
  if (!window) return;
  RECT r;
  window->GetWindowRect(&r);
  CenterRectToMonitor(&r, useWorkArea);
  window->SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMonitor::ClipRectToMonitor(RECT* rect, int useWorkArea) const {
  RECT target;
  useWorkArea ? GetWorkAreaRect(&target) : GetMonitorRect(&target);
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  rect->left = std::max<LONG>(target.left, std::min<LONG>(target.right - w, rect->left));
  rect->top = std::max<LONG>(target.top, std::min<LONG>(target.bottom - h, rect->top));
  rect->right = rect->left + w;
  rect->bottom = rect->top + h;
}

int CMonitor::IsPrimaryMonitor() const {
  MONITORINFOEXA info;
  ReadInfo(m_hMonitor, info);
  return info.dwFlags == MONITORINFOF_PRIMARY;
}

int CMonitor::IsMonitor() const { return CMonitors::IsMonitor(m_hMonitor); }

// ---- CMonitors -------------------------------------------------------------------------------

CMonitors::CMonitors() {
  m_MonitorArray.assign(static_cast<size_t>(GetMonitorCount()), nullptr);
  SAddMonitor add{this, 0};
  EnumDisplayMonitors(nullptr, nullptr, &CMonitors::AddMonitorsCallBack, reinterpret_cast<LPARAM>(&add));
}

CMonitors::~CMonitors() {
  for (CMonitor* monitor : m_MonitorArray) delete monitor;
}

BOOL CMonitors::AddMonitorsCallBack(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* add = reinterpret_cast<SAddMonitor*>(data);
  if (add->index < add->list->m_MonitorArray.size()) {
    auto* entry = new CMonitor;
    entry->Attach(monitor);
    add->list->m_MonitorArray[add->index] = entry;
  }
  ++add->index;
  return TRUE;
}

BOOL CMonitors::FindMatchingMonitorHandle(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* find = reinterpret_cast<SFindMonitor*>(data);
  if (monitor != find->wanted) return TRUE;
  find->found = 1;
  return FALSE;
}

CMonitor CMonitors::GetMonitor(int index) const {
  if (index < 0 || index >= GetCount()) AfxThrowInvalidArgException();
  CMonitor copy;
  if (m_MonitorArray[static_cast<size_t>(index)]) copy = *m_MonitorArray[static_cast<size_t>(index)];
  return copy;
}

int CMonitors::GetMonitorCount() { return static_cast<int>(Platform::GetMonitorLayouts().size()); }

CMonitor CMonitors::GetPrimaryMonitor() {
  CMonitor monitor;
  monitor.Attach(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
  return monitor;
}

int CMonitors::GetPrimaryMonitorIndex() {
  const CMonitor primary = GetPrimaryMonitor();
  if (!static_cast<HMONITOR>(primary)) return -1;
  CMonitors list;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetMonitor(i) == primary) return i;
  return -1;
}

CMonitor CMonitors::GetNearestMonitor(const RECT* rect) {
  CMonitor monitor;
  monitor.Attach(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST));
  return monitor;
}

CMonitor CMonitors::GetNearestMonitor(POINT point) {
  CMonitor monitor;
  monitor.Attach(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
  return monitor;
}

CMonitor CMonitors::GetNearestMonitor(const CWnd* window) {
  CMonitor monitor;
  monitor.Attach(MonitorFromWindow(window ? window->GetSafeHwnd() : nullptr, MONITOR_DEFAULTTONEAREST));
  return monitor;
}

int CMonitors::IsOnScreen(const RECT* rect) { return MonitorFromRect(rect, MONITOR_DEFAULTTONULL) != nullptr; }
int CMonitors::IsOnScreen(POINT point) { return MonitorFromPoint(point, MONITOR_DEFAULTTONULL) != nullptr; }
int CMonitors::IsOnScreen(const CWnd* window) {
  return window && MonitorFromWindow(window->GetSafeHwnd(), MONITOR_DEFAULTTONULL) != nullptr;
}

int CMonitors::IsMonitor(HMONITOR monitor) {
  if (!monitor) return 0;
  SFindMonitor find{monitor, 0};
  EnumDisplayMonitors(nullptr, nullptr, &CMonitors::FindMatchingMonitorHandle, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

int CMonitors::AllMonitorsShareDisplayFormat() { return Platform::MonitorsShareDisplayFormat() ? 1 : 0; }

void CMonitors::GetVirtualDesktopRect(RECT* rect) { *rect = Platform::GetVirtualScreenRect(); }
