// CVeskFloatingWnd: a small top-most tool window that shows a few lines of text beside the mouse
// pointer, sized to its text and flipped near the screen's right or bottom edge. Created and
// destroyed by its owner on the UI thread; takes no input.
#pragma once

#include "platform/Wnd.h"

class CVeskFloatingWnd : public CWnd {
  DECLARE_DYNAMIC(CVeskFloatingWnd)

 public:
  CVeskFloatingWnd() = default;
  virtual BOOL Create();
  using CWnd::Create;

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);

  DECLARE_MESSAGE_MAP()
};
