// CKorvixFrameStatusBar: the base kit's pane status bar for frame windows, with a solid
// background of its own; a right-click goes to the frame's active view, Enter to the main
// window, and a system-font change to every pane control. UI thread; owned by its frame's owner.
#pragma once

#include "CVeskStatusBar.h"
#include "KorvixCtrlMessages.h"

class CKorvixFrameStatusBar : public CVeskStatusBar {
  DECLARE_DYNAMIC(CKorvixFrameStatusBar)

 public:
  CKorvixFrameStatusBar();

  void SetStatusBarBkColor(COLORREF colour) { m_crBackground = colour; }
  COLORREF GetStatusBarBkColor() const { return m_crBackground; }
  BOOL PreClearData() override { return 1; }
  BOOL PostClearData() override { return 1; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg LRESULT OnKorvixSetSysFont(WPARAM font, LPARAM redraw);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_crBackground;
};
