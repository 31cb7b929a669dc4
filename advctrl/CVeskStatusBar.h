// Docked status bars whose panes hold child windows: side by side with one flexible pane, or
// scaled in proportion to the widths first given; child-frame versions follow the system font
// and pass right clicks on to the frame's view.
#pragma once

#include <deque>
#include <vector>

#include "CVeskControlBar.h"
#include "VeskViewMessages.h"


struct SVeskStatusPane {
  UINT nID;
  CWnd* pWnd;  // owned by the bar
  int nWidth;
};

// Status bar laying its pane controls out from the left, one flexible pane taking the frame's
// remaining width. UI thread; created and owned by its frame's owner; destroys and deletes the
// pane controls with its window.
class CVeskStatusBar : public CVeskControlBar {
  DECLARE_DYNAMIC(CVeskStatusBar)

 public:
  CVeskStatusBar();
  ~CVeskStatusBar() override;

  static int GetDefaultGriper() { return 2; }

  void SetPane(int count, const UINT* ids);
  CWnd* AddControl(int index, CRuntimeClass* pClass, int width, DWORD style, BOOL flexible);
  CWnd* AddControl(CRuntimeClass* pClass, int width, DWORD style, BOOL flexible);
  void RemoveControl(int index);
  BOOL SetControlWidth(int index, int width);
  BOOL SetFlexPane(int index);
  void SetPaneWidth(int index, int width);
  int GetPaneWidth(int index) const;
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  int GetFlexPane() const { return m_nFlexPane; }
  CWnd* GetWndCtrl(int index) const;
  void SetCmdTarget(CCmdTarget* target) { m_pCmdTarget = target; }
  void SetSatrtPosition(int x) { m_nStartPosition = x; }
  void SetUpdateAllPane(BOOL update) { m_bUpdateAllPane = update; }
  BOOL Clear();

  void EnableDocking(DWORD dwDockStyle) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  virtual void UpdateAllPane();

 protected:
  void DestroyPaneControls();
  CWnd* CreatePaneControl(CRuntimeClass* pClass, DWORD style, UINT id);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  std::vector<SVeskStatusPane> m_panes;
  int m_nFlexPane = -1;
  CCmdTarget* m_pCmdTarget = nullptr;
  int m_nStartPosition = 2;
  BOOL m_bUpdateAllPane = TRUE;
};

// Status bar scaling every pane in proportion to the widths it had when first laid out. UI
// thread; owned as its base.
class CVeskResizeStatusBar : public CVeskStatusBar {
 public:
  void UpdateAllPane() override;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  BOOL m_bCaptured = FALSE;
  int m_nReferenceTotal = 0;
  std::vector<int> m_referenceWidths;
};

// Status bar of a child frame: right clicks go to the frame's view, Enter to the main window,
// and the system-font broadcast reaches the pane controls. UI thread; owned by its child frame.
class CVeskChildFrameStatusBar : public CVeskStatusBar {
  DECLARE_DYNAMIC(CVeskChildFrameStatusBar)

 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL PreClearData() override { return TRUE; }
  BOOL PostClearData() override { return TRUE; }
  void SetSmallFontCtrl(CWnd* pWnd);

 protected:
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  std::deque<CWnd*> m_smallFontCtrls;  // not owned
};

// Proportional status bar of a child frame: right clicks go to the frame's view and the
// system-font broadcast reaches the pane controls. UI thread; owned by its child frame.
class CVeskChildFrameResizeStatusBar : public CVeskResizeStatusBar {
  DECLARE_DYNAMIC(CVeskChildFrameResizeStatusBar)

 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL PreClearData() override { return TRUE; }
  BOOL PostClearData() override { return TRUE; }

 protected:
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};
