// Frames, views and control bars: CFrameWnd with its menu bar, command routing (view, then frame,
// then application), idle command-state updates and the layout of its bars around the view;
// CView / CScrollView / CFormView and a minimal CDocument; control bars that dock in the frame's
// dock bars (CControlBar, CDockBar, CDockContext), the status bar and the tool bar.
//
// Everything lives on the UI thread of the frame. A frame made by LoadFrame/Create deletes itself
// when its window ends (PostNcDestroy), as do views, unless made on the stack by a caller that
// says otherwise (m_bAutoDelete for bars).
#pragma once

#include <vector>

#include "platform/Collections.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Wnd.h"

class CControlBar;
class CDocument;
class CImageList;
class CToolBar;
class CDockBar;
class CDockContext;
class CPrintInfo;
class CView;

// ---- ids, styles and messages of the framework ------------------------------------------------------
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDS_IDLEMESSAGE 0xE001
#define ID_SEPARATOR 0
#define ID_INDICATOR_CAPS 0xE700
#define ID_INDICATOR_NUM 0xE701
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108

#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_INITIALUPDATE 0x0364

#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBBS_BUTTON TBSTYLE_BUTTON
#define TBBS_SEPARATOR TBSTYLE_SEP
#define TBBS_CHECKBOX TBSTYLE_CHECK
#define TBBS_CHECKED 0x0100
#define TBBS_PRESSED 0x0200
#define TBBS_DISABLED 0x0400
#define TBBS_INDETERMINATE 0x0800

// Button states and styles of the tool-bar control (TBBUTTON).
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define BTNS_BUTTON 0x00
#define BTNS_SEP 0x01
#define BTNS_CHECK 0x02
#define BTNS_AUTOSIZE 0x10
#define I_IMAGENONE (-2)

// One button as the tool-bar control takes it. iString is the caption itself (a pointer), or 0
// (-1) for none; string pools by index are not kept.
struct TBBUTTON {
  int iBitmap;  // index in the image list, I_IMAGENONE or -1 for none
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  DWORD_PTR dwData;
  INT_PTR iString;
};
typedef TBBUTTON* LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

// WM_SIZEPARENT: the rectangle still free of bars, each bar taking its side.
struct AFX_SIZEPARENTPARAMS {
  void* hDWP;  // unused: bars are moved at once
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
};

typedef void* HDWP;
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP info);

// What a frame passes to the views it makes.
class CCreateContext {
 public:
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
  void* m_pNewDocTemplate = nullptr;
};

// The data a view shows; views register with it. Minimal: title, path, modified flag, views.
class CDocument : public CCmdTarget {
  DECLARE_DYNCREATE(CDocument)
 public:
  CDocument() = default;
  ~CDocument() override;
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCSTR lpszPathName, BOOL = TRUE) { m_strPathName = lpszPathName ? lpszPathName : ""; }
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
  int GetViewCount() const { return static_cast<int>(m_views.size()); }
  CView* GetView(int i) const { return m_views[static_cast<size_t>(i)]; }
  virtual BOOL OnNewDocument() { return TRUE; }

 protected:
  CString m_strTitle;
  CString m_strPathName;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_views;
};

// ---- frames ----------------------------------------------------------------------------------------------

// A top-level (or child) frame: its menu bar, the view and the control bars laid out in it, and
// the routing of commands to the active view, the frame and the application. UI thread; made
// with new it deletes itself in PostNcDestroy (m_bAutoDelete), a frame on the stack clears that.
class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
  static const CRect rectDefault;

  // A top-level frame (WS_OVERLAPPEDWINDOW by default); with a context, its view is made too.
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                      DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  using CWnd::Create;
  // A frame whose menu is the registered menu template nIDResource (when there is one).
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL IsFrameWnd() const override { return TRUE; }

  // -- views
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  virtual CDocument* GetActiveDocument();
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // Shows the frame (nCmdShow -1: as it is, else ShowWindow's command) and brings it to the top.
  virtual void ActivateFrame(int nCmdShow = -1);

  // -- layout and bars
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  void EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  CControlBar* GetControlBar(UINT nID);
  void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0); }
  // Bars of this frame, docked or not (kept for the idle update and the layout).
  std::vector<CControlBar*> m_listControlBars;
  DWORD m_dwDockStyle = 0;
  UINT m_nIdleFlags = 0;
  CRect m_rectBorder;
  BOOL m_bAutoMenuEnable = TRUE;

  // -- status bar text
  virtual void SetMessageText(LPCSTR lpszText);
  virtual void GetMessageString(UINT nID, CString& rMessage) const;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  virtual void OnUpdateFrameTitle(BOOL) {}
  void PostNcDestroy() override;
  // Frames made with new delete themselves at the end (the default); a frame on the stack clears it.
  BOOL m_bAutoDelete = TRUE;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  // The menu bar: a row of the non-client area above the client, drawn and clicked here.
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  DECLARE_MESSAGE_MAP()

 public:
  // The menu bar's items in window coordinates (empty without a menu bar).
  std::vector<CRect> MenuBarItemRects() const;

 protected:
  CView* m_pViewActive = nullptr;
  HMENU m_hMenuDefault = nullptr;

 private:
  CCreateContext* m_pCreateContext = nullptr;
  friend class CView;
};

// A frame with a small caption (floating bars); CalcBorders gives the frame widths around a client.
class CMiniFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniFrameWnd)
 public:
  static void CalcBorders(LPRECT lpClientRect, DWORD dwStyle = WS_THICKFRAME | WS_CAPTION, DWORD dwExStyle = 0);
};

// ---- views -----------------------------------------------------------------------------------------------

// A window showing a document's data in a frame: OnDraw paints it, the frame routes commands to
// the active view first, ID_FILE_PRINT prints it. UI thread; made by the frame from its run-time
// class, it deletes itself when its window ends (PostNcDestroy).
class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT, CFrameWnd*) {}
  // Printing (ID_FILE_PRINT): a view that prints answers OnPreparePrinting with DoPreparePrinting.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  BOOL DoPreparePrinting(CPrintInfo* pInfo);

  CDocument* m_pDocument = nullptr;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
  afx_msg void OnFilePrint();
  DECLARE_MESSAGE_MAP()
};

// A view with scroll bars over a larger logical area.
class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = CSize(0, 0),
                      const SIZE& sizeLine = CSize(0, 0));
  CPoint GetScrollPosition() const { return m_ptScroll; }
  void ScrollToPosition(POINT pt);
  CSize GetTotalSize() const { return m_totalLog; }
  // Sizes the parent frame so that this view's client area is its total size (with bShrinkOnly
  // the frame only ever gets smaller in each direction).
  void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

 protected:
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
  // Shows the scroll bars the area needs (and hides those it does not) with its range and page.
  void UpdateBars();
  bool m_bInsideUpdate = false;
  CSize m_totalLog;
  CSize m_pageDev;
  CSize m_lineDev;
  CPoint m_ptScroll;
  int m_nMapMode = 1;
};

// A view made from a dialog template (a child dialog without a frame).
class CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)
 public:
  explicit CFormView(UINT nIDTemplate);
  explicit CFormView(LPCSTR lpszTemplateName);
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  void OnDraw(CDC*) override {}
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  LPCSTR m_lpszTemplateName = nullptr;

 protected:
  afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// ---- control bars --------------------------------------------------------------------------------------

// A bar along an edge of a frame (or dialog): it takes its side in the frame's layout
// (WM_SIZEPARENT), updates its items when idle and, docked, can be dragged to another side.
// UI thread; owned by whoever made it (m_bAutoDelete: it deletes itself with its window).
class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  CControlBar();
  ~CControlBar() override;

  enum StateFlags { delayHide = 1, delayShow = 2, tempHide = 4, statusSet = 8 };

  // Its size in the layout: bStretch asks for the full length of its side.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
  // The idle update: asks pTarget for the state of the bar's items.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
  virtual void DoPaint(CDC* pDC);
  virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override;

  void EnableDocking(DWORD dwDockStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  BOOL IsFloating() const;
  BOOL IsDockBar() const { return m_bDockBar; }
  CFrameWnd* GetDockingFrame() const;
  BOOL IsVisible() const;
  int GetCount() const { return 0; }
  BOOL SetStatusText(int nHit);
  void ResetTimer(UINT, UINT) {}
  // Applies a pending delayed show or hide now.
  void DelayShow(BOOL bShow);
  void RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);

  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  CFrameWnd* m_pDockSite = nullptr;
  CDockBar* m_pDockBar = nullptr;
  CDockContext* m_pDockContext = nullptr;
  UINT m_nStateFlags = 0;
  BOOL m_bAutoDelete = FALSE;
  int m_cxLeftBorder = 6;
  int m_cxRightBorder = 0;
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;
  int m_cxDefaultGap = 2;
  int m_nMRUWidth = 32767;

 protected:
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt);
  DECLARE_MESSAGE_MAP()

  BOOL m_bDockBar = FALSE;
  friend class CFrameWnd;
  friend class CDockBar;
};

// One side of a frame where bars dock: a child of the frame with an array of its bars in rows
// (a null entry ends a row; entry 0 is always null).
class CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)
 public:
  explicit CDockBar(BOOL bFloating = FALSE);
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  using CControlBar::Create;

  CPtrArray m_arrBars;
  BOOL m_bFloating;
  CRect m_rectLayout;  // the room it was given at the last layout

  int FindBar(CControlBar* pBar, int nPosExclude = -1);
  void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
  BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
  int GetDockedCount() const;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC*) override {}

 protected:
  afx_msg LRESULT OnDockSizeParent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// The drag of a docked bar to another side of its frame. StartDrag runs the whole drag.
class CDockContext {
 public:
  explicit CDockContext(CControlBar* pBar);
  virtual ~CDockContext() = default;

  virtual void StartDrag(CPoint pt);
  virtual void StartResize(int nHitTest, CPoint pt);
  virtual void ToggleDocking();

  CControlBar* m_pBar;
  CFrameWnd* m_pDockSite;
  DWORD m_dwDockStyle = 0;
  DWORD m_dwOverDockStyle = 0;
  DWORD m_dwStyle = 0;
  UINT m_uMRUDockID = 0;
  CRect m_rectMRUDockPos;
  CPoint m_ptLast;
  CRect m_rectLast;
  CRect m_rectDragHorz;
  CRect m_rectDragVert;
  CRect m_rectFrameDragHorz;
  CRect m_rectFrameDragVert;
  BOOL m_bDragging = FALSE;
  BOOL m_bFlip = FALSE;
  BOOL m_bForceFrame = FALSE;

  void InitLoop();
  void CancelLoop();
  void Move(CPoint pt);
  void EndDrag();
  void Stretch(CPoint pt);
  void EndResize();
  void OnKey(int nChar, BOOL bDown);
  // The dock sides allowed under the last point (CBRS_ALIGN_ bits), 0 over none.
  DWORD CanDock();
  // The dock bar of the frame under the point of the last move for that style; null over none.
  CDockBar* GetDockBar(DWORD dwOverDockStyle);
  // Captures the mouse and runs the drag until the button is released or the drag cancelled.
  BOOL Track();
};

// The status bar: panes of text along the bottom of a frame or dialog.
class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar();
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
  using CControlBar::Create;
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
  using CControlBar::CreateEx;
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  CString GetPaneText(int nIndex) const;
  void GetPaneText(int nIndex, CString& s) const { s = GetPaneText(nIndex); }
  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  int GetCount() const { return static_cast<int>(m_panes.size()); }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;

 protected:
  afx_msg LRESULT OnSetText(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM, LPARAM);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Pane {
    UINT id;
    UINT style;
    int cx;
    CString text;
  };
  std::vector<Pane> m_panes;
  int m_nHeight = 20;
  void LayOutPanes(std::vector<CRect>& out) const;
};

// The button-level face of a tool bar (the control inside CToolBar): buttons added and deleted
// one by one and the image list their pictures come from. It is the bar itself seen another way,
// as CToolBar::GetToolBarCtrl gives it; it lives and ends with its bar. UI thread.
class CToolBarCtrl {
 public:
  explicit CToolBarCtrl(CToolBar& bar) : m_bar(bar) {}
  CToolBarCtrl(const CToolBarCtrl&) = delete;
  CToolBarCtrl& operator=(const CToolBarCtrl&) = delete;

  int GetButtonCount() const;
  BOOL AddButtons(int nNumButtons, LPCTBBUTTON lpButtons);
  BOOL InsertButton(int nIndex, LPCTBBUTTON lpButton);
  BOOL DeleteButton(int nIndex);
  BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const;
  int CommandToIndex(UINT nID) const;
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
  // The list stays the caller's; the previous one is returned.
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
  BOOL SetButtonSize(CSize size);
  BOOL SetBitmapSize(CSize size);

 private:
  CToolBar& m_bar;
};

// The tool bar: a row of command buttons that send WM_COMMAND to the frame, each with a caption
// and a picture from the bar's image list (above the caption), their enabled / checked state from
// the idle update.
class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  CToolBar();
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  using CControlBar::Create;
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
  using CControlBar::CreateEx;
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  BOOL SetButtonText(int nIndex, LPCSTR lpszText);
  CString GetButtonText(int nIndex) const;
  void SetSizes(SIZE sizeButton, SIZE sizeImage);
  void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
  void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
  CToolBarCtrl& GetToolBarCtrl() { return m_ctrl; }
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  int GetCount() const { return static_cast<int>(m_buttons.size()); }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint pt);
  DECLARE_MESSAGE_MAP()

 private:
  struct Button {
    UINT id;
    UINT style;
    CString text;
    int image = -1;
    int width = 0;  // BTNS_AUTOSIZE: as wide as its caption needs; 0: the bar's button width
  };
  std::vector<Button> m_buttons;
  CSize m_sizeButton{40, 22};
  CSize m_sizeImage{16, 15};
  int m_nPressed = -1;
  CImageList* m_pImages = nullptr;
  CToolBarCtrl m_ctrl{*this};
  int HitTest(CPoint pt) const;
  std::vector<int> ButtonWidths() const;  // along the bar, in order
  friend class CToolBarCtrl;
};
