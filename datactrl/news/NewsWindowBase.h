// NewsWindowBase: what the news lists and content views have in common: they paint their whole
// client themselves, redraw where a draw button asks, tell their panel through SendMessage, and
// own the line font of their title band and the skin of their scroll bar. The skin is freed when
// the window is destroyed, the font with the object. UI thread.
#pragma once

#include "CKorvixControlWnd.h"

class CLineFont;

class NewsWindowBase : public CKorvixControlWnd {
  DECLARE_DYNAMIC(NewsWindowBase)
 public:
  ~NewsWindowBase() override;

 protected:
  BOOL OnEraseBkgnd(CDC* dc);
  LRESULT OnButtonRedraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);
  // Creates the window as `windowName` in the news windows' class (double clicks, arrow cursor).
  BOOL CreateNewsWindow(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Puts the news scroll bar skin on a child that scrolls.
  void SkinScrollBars(CWnd* scrolled);
  void ReleaseScrollSkin();
  // The window to move for a child the skin may have put in a scroll frame.
  static CWnd* ScrollFrameOf(CWnd* scrolled);

  CLineFont* m_pLineFont = nullptr;

 private:
  HBITMAP m_hSkin = nullptr;
};
