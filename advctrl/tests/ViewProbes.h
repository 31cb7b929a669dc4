// Module views for the container view tests: they log the container messages they receive and
// keep one integer setting of their own.
#pragma once

#include <vector>

#include "platform/FrameWnd.h"

class ViewProbe : public CView {
  DECLARE_DYNAMIC(ViewProbe)

 public:
  struct Received {
    HWND view;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Every logged message of every probe, in arrival order.
  static std::vector<Received>& Log();
  static int CountOf(HWND view, UINT message);

  void OnDraw(CDC*) override {}
  int m_setting = 0;         // saved under "value"
  int m_loaded = -1;         // the "value" of the last load (-1: absent)
  int m_loads = 0;           // load messages received
  LRESULT m_commandAnswer = 0;
  std::vector<int> m_paneLefts;  // the last pane positions notice
  int m_preTranslated = 0;       // messages offered to PreTranslateMessage
  BOOL m_swallowKeys = FALSE;    // PreTranslateMessage takes WM_KEYDOWN
  BOOL PreTranslateMessage(MSG* msg) override {
    ++m_preTranslated;
    return (m_swallowKeys && msg->message == WM_KEYDOWN) || CView::PreTranslateMessage(msg);
  }

 protected:
  afx_msg LRESULT OnProbeMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnProbeSave(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnProbeLoad(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnProbeCommand(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnProbePanes(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class ProbeViewA : public ViewProbe {
  DECLARE_DYNCREATE(ProbeViewA)
};
class ProbeViewB : public ViewProbe {
  DECLARE_DYNCREATE(ProbeViewB)
};
class ProbeViewC : public ViewProbe {
  DECLARE_DYNCREATE(ProbeViewC)
};

// A frame on the stack around a container view; it leaves its own deletion to the test.
class ProbeFrameWnd : public CFrameWnd {
 public:
  ProbeFrameWnd() { m_bAutoDelete = FALSE; }
  BOOL Make(int width, int height) {
    return Create(nullptr, "probe", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height));
  }
};

// A top-level window to hold a container view.
class ProbeHostWnd : public CWnd {
 public:
  BOOL Make(int width, int height) {
    return CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
  }
};
