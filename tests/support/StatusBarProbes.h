// Windows that stand around a status bar in its tests: a pane control, a view and a frame, each
// keeping what the bar sent it.
#pragma once

#include <vector>

#include "CVeskStatusBar.h"
#include "platform/FrameWnd.h"
#include "platform/Wnd.h"

namespace {

// A pane control that remembers the fonts it was given.
class StatusPaneProbe : public CWnd {
  DECLARE_DYNCREATE(StatusPaneProbe)

 public:
  std::vector<WPARAM> fonts;

 protected:
  LRESULT OnSetFont(WPARAM wParam, LPARAM) {
    fonts.push_back(wParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(StatusPaneProbe, CWnd)

BEGIN_MESSAGE_MAP(StatusPaneProbe, CWnd)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

// The frame's view: where the bar hands its right clicks.
class StatusProbeView : public CView {
  DECLARE_DYNCREATE(StatusProbeView)

 public:
  std::vector<LPARAM> rightClicks;
  void OnDraw(CDC*) override {}

 protected:
  afx_msg void OnRButtonDown(UINT, CPoint point) { rightClicks.push_back(MAKELPARAM(point.x, point.y)); }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(StatusProbeView, CView)

BEGIN_MESSAGE_MAP(StatusProbeView, CView)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

// The main window: where the bar hands Enter.
class StatusProbeFrame : public CFrameWnd {
 public:
  std::vector<WPARAM> enters;

 protected:
  LRESULT OnStatusEnter(WPARAM wParam, LPARAM) {
    enters.push_back(wParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StatusProbeFrame, CFrameWnd)
  ON_MESSAGE(WM_VESK_STATUSBAR_ENTER, OnStatusEnter)
END_MESSAGE_MAP()

}  // namespace
