// A view divided into at most four module panes with draggable 2-pixel bars between them, and
// the bar window. The geometry is the splitter layout engine; the view creates the pane views
// and bars, keeps the bar positions in its settings and relays module events between its panes.
#pragma once

#include <map>

#include "CSplitterImpl.h"
#include "platform/Controls.h"
#include "platform/FrameWnd.h"

class CSplitterControl;

// Splitter view. UI thread; created by its frame or parent as a view (it deletes itself with its
// window, as views do); its pane views are child windows that end with it; it destroys and
// deletes its bar windows in its destructor.
class CVeskSplitterView : public CView {
  DECLARE_DYNAMIC(CVeskSplitterView)

 public:
  typedef CSplitterImpl<CVeskSplitterView> Layout;

  CVeskSplitterView();
  ~CVeskSplitterView() override;

  void Initilizeal(CRuntimeClass* viewClass);
  int SplitterWindow(int paneId, ESplitterType type, CRuntimeClass* viewClass);

  long FindViewByWndId(int id) const;
  long FindBarByWndId(int id) const;
  long FindActiveView(CPoint clientPoint) const;
  unsigned GetViewCountFormContainer() const { return static_cast<unsigned>(m_views.size()); }
  unsigned GetBarCountFormContainer() const { return static_cast<unsigned>(m_bars.size()); }
  CView* GetViewFormContainer(long key) const;
  CSplitterControl* GetBarFormContainer(long key) const;
  void SendMessageToViews(UINT message, WPARAM wParam, LPARAM lParam);
  void SendMessageToViewsExcept(const CView* excluded, UINT message, WPARAM wParam, LPARAM lParam);

  int NotifyPositionChanged(long key, Layout::ECtrlWnd kind);
  int DeleteCtrlWnd(long key, Layout::ECtrlWnd kind);
  int NotifyRePaintStatusBar();

  long GetActivePane() const { return m_lActivePane; }
  Layout& GetLayout() { return m_layout; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnDraw(CDC*) override {}

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg LRESULT OnSaveSetting(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLoadSetting(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSendModuleEventDup(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRecvModuleEvent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSplitterMove(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskProcessCommandDialog(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // A pane view of that class, created as a hidden child with the next pane id; null on failure.
  CView* CreatePaneView(CRuntimeClass* viewClass);
  // Tells a new pane's view where it starts, then places and shows it in its area.
  void ShowPaneView(long key, CView* view);
  // Pane views in pane id order.
  std::map<int, long> PanesById() const;

  Layout m_layout;
  std::map<long, CView*> m_views;
  std::map<long, CSplitterControl*> m_bars;
  int m_nNextViewId = 0;
  int m_nNextBarId = 0;
  long m_lActivePane = 0;
  BOOL m_bInitialized = FALSE;
};

extern template class CSplitterImpl<CVeskSplitterView>;

// The 2-pixel bar between two panes: dragged with the left button, it draws an inverting tracker
// and, on release, asks its parent to move it (WM_SPLITTER_MOVE). UI thread; made and deleted by
// its splitter view.
class CSplitterControl : public CButton {
  DECLARE_DYNAMIC(CSplitterControl)

 public:
  CSplitterControl() = default;
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id, ESplitterType type);
  ESplitterType GetSplitterType() const { return m_eType; }
  BOOL IsDragging() const { return m_bDragging; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawTracker();

  BOOL m_bDragging = FALSE;
  ESplitterType m_eType = eSplitterVertical;
  int m_nTrackX = 0;
  int m_nTrackY = 0;
};
