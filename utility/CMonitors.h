// CMonitor wraps one display monitor (a handle it does not own) and places rectangles and
// windows on it; CMonitors lists the monitors in the platform's enumeration order (the order
// per-monitor settings are keyed by) and answers questions about the whole desktop. A list
// reflects the monitors when it was built. UI thread.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/Monitors.h"
#include "platform/Wnd.h"

class CMonitor : public CObject {
 public:
  CMonitor() = default;
  CMonitor(const CMonitor& other) : CObject(), m_hMonitor(other.m_hMonitor) {}
  ~CMonitor() override = default;
  void operator=(const CMonitor& other) { m_hMonitor = other.m_hMonitor; }
  int operator==(const CMonitor& other) const { return m_hMonitor == other.m_hMonitor; }
  int operator!=(const CMonitor& other) const { return m_hMonitor != other.m_hMonitor; }
  operator HMONITOR() const { return m_hMonitor; }

  void Attach(HMONITOR monitor) { m_hMonitor = monitor; }
  HMONITOR Detach();

  // A display DC whose coordinates are desktop coordinates on this monitor; the caller deletes it.
  HDC CreateDCA() const;
  int GetBitsPerPixel() const;
  void GetName(CString& name) const;
  int IsOnMonitor(POINT point) const;
  int IsOnMonitor(const CWnd* window) const;
  int IsOnMonitor(const RECT* rect) const;
  void GetMonitorRect(RECT* rect) const;
  void GetWorkAreaRect(RECT* rect) const;
  void CenterRectToMonitor(RECT* rect, int useWorkArea = FALSE) const;
  void CenterWindowToMonitor(CWnd* window, int useWorkArea = FALSE) const;
  void ClipRectToMonitor(RECT* rect, int useWorkArea = FALSE) const;
  int IsPrimaryMonitor() const;
  int IsMonitor() const;

 private:
  HMONITOR m_hMonitor = nullptr;
};

class CMonitors : public CObject {
 public:
  CMonitors();
  ~CMonitors() override;
  CMonitors(const CMonitors&) = delete;
  CMonitors& operator=(const CMonitors&) = delete;

  int GetCount() const { return static_cast<int>(m_MonitorArray.size()); }
  // Raises CInvalidArgException for an index outside the list.
  CMonitor GetMonitor(int index) const;

  static int GetMonitorCount();
  static CMonitor GetPrimaryMonitor();
  static int GetPrimaryMonitorIndex();
  static CMonitor GetNearestMonitor(const RECT* rect);
  static CMonitor GetNearestMonitor(POINT point);
  static CMonitor GetNearestMonitor(const CWnd* window);
  static int IsOnScreen(const RECT* rect);
  static int IsOnScreen(POINT point);
  static int IsOnScreen(const CWnd* window);
  static int IsMonitor(HMONITOR monitor);
  static int AllMonitorsShareDisplayFormat();
  static void GetVirtualDesktopRect(RECT* rect);

 private:
  struct SAddMonitor {
    CMonitors* list;
    size_t index;
  };
  struct SFindMonitor {
    HMONITOR wanted;
    int found;
  };
  static BOOL AddMonitorsCallBack(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);
  static BOOL FindMatchingMonitorHandle(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);

  std::vector<CMonitor*> m_MonitorArray;
};
