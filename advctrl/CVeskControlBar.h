// Dockable control bar whose length and thickness the kit manages itself: bars in one dock row
// share the row, a gripper shows while docked, and dragging moves a bar between dock sides but
// never floats it.
#pragma once

#include <vector>

#include "platform/FrameWnd.h"
#include "platform/Gdi.h"

// The drag of a CVeskControlBar: docks it where it is dropped, never floats it. UI thread;
// owned by its bar (CControlBar deletes its dock context).
class CVeskBarDockContext : public CDockContext {
 public:
  explicit CVeskBarDockContext(CControlBar* pBar) : CDockContext(pBar) {}
  void StartDrag(CPoint pt) override;

  UINT m_uLastDockBarID = 0;
  CRect m_rectLastDrop;  // in the last dock bar's client coordinates
};

// Dockable bar with its own horizontal and vertical sizes and minimums, negotiating its row's
// length with the other sizing bars of the row. UI thread; created and owned by its frame's
// owner; ends with its window.
class CVeskControlBar : public CControlBar {
  DECLARE_DYNAMIC(CVeskControlBar)

 public:
  CVeskControlBar();

  virtual BOOL Create(LPCSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle);
  using CControlBar::Create;
  virtual BOOL CreateEx(LPCSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle, DWORD dwExStyle);
  using CControlBar::CreateEx;
  virtual void EnableDocking(DWORD dwDockStyle);
  virtual BOOL PreClearData() = 0;
  virtual BOOL PostClearData() = 0;
  virtual void OnWindowPosChanging(WINDOWPOS* lpwndpos);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

  BOOL IsFloating() const;
  BOOL IsHorzDocked() const;
  BOOL IsVertDocked() const;
  void GetRowInfo(int& nFirst, int& nLast, int& nThis);
  void GetRowSizingBars(std::vector<CVeskControlBar*>& bars);

  UINT GetDockBarID() const { return m_nDockBarID; }
  CSize m_szHorz;
  CSize m_szVert;
  CSize m_szMinHorz;
  CSize m_szMinVert;
  int m_cxEdge = 8;
  BOOL m_bKeepSize = FALSE;
  COLORREF m_crBk;

 protected:
  BOOL NegotiateSpace(int nLengthTotal, BOOL bHorz);
  void AlignControlBars();

  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  UINT m_nDockBarID = 0;
  BOOL m_bParentSizing = FALSE;
};
