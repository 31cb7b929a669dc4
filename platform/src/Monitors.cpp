#include "platform/Monitors.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "platform/Gdi.h"
#include "platform/WindowApi.h"

namespace Platform {
namespace {
std::mutex g_monitorsLock;
std::vector<MonitorLayout> g_custom;
unsigned g_generation = 1;

constexpr uintptr_t kHandleBase = 0x4D000000u;

MonitorLayout DefaultMonitor() {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  return {{0, 0, width, height}, {0, 0, width, height}, true, "\\\\.\\DISPLAY1", 32};
}

// Handles carry the layout generation so one from an earlier layout names nothing.
HMONITOR MonitorHandleOf(size_t index) {
  return reinterpret_cast<HMONITOR>(kHandleBase + (static_cast<uintptr_t>(g_generation & 0xFFF) << 8) + index + 1);
}

bool IndexOf(HMONITOR monitor, size_t count, size_t* index) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(monitor);
  if (value <= kHandleBase) return false;
  const uintptr_t rest = value - kHandleBase;
  if ((rest >> 8) != (g_generation & 0xFFF)) return false;
  const size_t i = (rest & 0xFF);
  if (i == 0 || i > count) return false;
  *index = i - 1;
  return true;
}

long DistanceSquared(const RECT& r, POINT p) {
  const long dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  const long dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

long Overlap(const RECT& a, const RECT& b) {
  const long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

HMONITOR Fallback(const std::vector<MonitorLayout>& all, DWORD flags, long (*distance)(const MonitorLayout&, const void*),
                  const void* what) {
  if (flags == MONITOR_DEFAULTTOPRIMARY) {
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].primary) return MonitorHandleOf(i);
    return all.empty() ? nullptr : MonitorHandleOf(0);
  }
  if (flags == MONITOR_DEFAULTTONEAREST && !all.empty()) {
    size_t best = 0;
    long bestDistance = LONG_MAX;
    for (size_t i = 0; i < all.size(); ++i) {
      const long d = distance(all[i], what);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    return MonitorHandleOf(best);
  }
  return nullptr;
}
}  // namespace

std::vector<MonitorLayout> GetMonitorLayouts() {
  std::lock_guard<std::mutex> guard(g_monitorsLock);
  return g_custom.empty() ? std::vector<MonitorLayout>{DefaultMonitor()} : g_custom;
}

void SetMonitorLayouts(const std::vector<MonitorLayout>& monitors) {
  std::lock_guard<std::mutex> guard(g_monitorsLock);
  g_custom = monitors;
  ++g_generation;
}

RECT GetVirtualScreenRect() {
  const auto all = GetMonitorLayouts();
  RECT r{0, 0, 0, 0};
  for (size_t i = 0; i < all.size(); ++i) {
    const RECT& m = all[i].monitor;
    if (i == 0) {
      r = m;
    } else {
      r.left = std::min(r.left, m.left), r.top = std::min(r.top, m.top);
      r.right = std::max(r.right, m.right), r.bottom = std::max(r.bottom, m.bottom);
    }
  }
  return r;
}

bool MonitorsShareDisplayFormat() {
  const auto all = GetMonitorLayouts();
  for (const auto& m : all)
    if (m.bitsPerPixel != all.front().bitsPerPixel) return false;
  return true;
}

}  // namespace Platform

using Platform::MonitorLayout;

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  const auto all = Platform::GetMonitorLayouts();
  for (size_t i = 0; i < all.size(); ++i) {
    const RECT& m = all[i].monitor;
    if (point.x >= m.left && point.x < m.right && point.y >= m.top && point.y < m.bottom) return Platform::MonitorHandleOf(i);
  }
  return Platform::Fallback(
      all, flags,
      [](const MonitorLayout& m, const void* p) { return Platform::DistanceSquared(m.monitor, *static_cast<const POINT*>(p)); },
      &point);
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  if (!rect) return nullptr;
  const auto all = Platform::GetMonitorLayouts();
  long best = 0;
  HMONITOR found = nullptr;
  for (size_t i = 0; i < all.size(); ++i) {
    const long overlap = Platform::Overlap(all[i].monitor, *rect);
    if (overlap > best) best = overlap, found = Platform::MonitorHandleOf(i);
  }
  if (found) return found;
  return Platform::Fallback(
      all, flags,
      [](const MonitorLayout& m, const void* p) {
        const RECT& r = *static_cast<const RECT*>(p);
        const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return Platform::DistanceSquared(m.monitor, centre);
      },
      rect);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r{};
  if (!hwnd || !GetWindowRect(hwnd, &r)) {
    const auto all = Platform::GetMonitorLayouts();
    if (flags == MONITOR_DEFAULTTONULL) return nullptr;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].primary) return Platform::MonitorHandleOf(i);
    return all.empty() ? nullptr : Platform::MonitorHandleOf(0);
  }
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
  if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXA))) return FALSE;
  const auto all = Platform::GetMonitorLayouts();
  size_t index = 0;
  {
    std::lock_guard<std::mutex> guard(Platform::g_monitorsLock);
    if (!Platform::IndexOf(monitor, all.size(), &index)) return FALSE;
  }
  info->rcMonitor = all[index].monitor;
  info->rcWork = all[index].work;
  info->dwFlags = all[index].primary ? MONITORINFOF_PRIMARY : 0;
  if (info->cbSize == sizeof(MONITORINFOEXA)) {
    auto* ex = static_cast<MONITORINFOEXA*>(info);
    const std::string& name = all[index].deviceName;
    const size_t n = std::min(name.size(), static_cast<size_t>(CCHDEVICENAME - 1));
    name.copy(ex->szDevice, n);
    ex->szDevice[n] = '\0';
  }
  return TRUE;
}

BOOL EnumDisplayMonitors(HDC, const RECT* clip, MONITORENUMPROC proc, LPARAM data) {
  if (!proc) return FALSE;
  const auto all = Platform::GetMonitorLayouts();
  for (size_t i = 0; i < all.size(); ++i) {
    RECT r = all[i].monitor;
    if (clip && Platform::Overlap(r, *clip) == 0) continue;
    if (!proc(Platform::MonitorHandleOf(i), nullptr, &r, data)) break;
  }
  return TRUE;
}
