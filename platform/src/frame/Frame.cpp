// CFrameWnd, CMiniFrameWnd, the views and CDocument.
#include <algorithm>
#include <string>
#include <vector>

#include "dlg/DialogInternal.h"
#include "frame/MenuInternal.h"
#include "gdi/GdiInternal.h"
#include "platform/CommonDialogs.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"
#include "platform/Printing.h"
#include "platform/WinApp.h"
#include "wnd/WindowSystem.h"

namespace {
// The thumb's position in full (the message carries only 16 bits of it).
LONG TrackPosOf(HWND hwnd, int bar, UINT fallback) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  return ::GetScrollInfo(hwnd, bar, &info) ? info.nTrackPos : static_cast<LONG>(fallback);
}

// Moves one coordinate of the scroll position as a bar's code asks; the codes of both bars share
// their values (line up = line left, top = left, ...). False for a code that does not scroll.
bool ScrolledTo(HWND hwnd, int bar, UINT code, UINT pos, LONG line, LONG page, LONG total, LONG& at) {
  switch (code) {
    case SB_LINEUP: at -= line; return true;
    case SB_LINEDOWN: at += line; return true;
    case SB_PAGEUP: at -= page; return true;
    case SB_PAGEDOWN: at += page; return true;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: at = TrackPosOf(hwnd, bar, pos); return true;
    case SB_TOP: at = 0; return true;
    case SB_BOTTOM: at = total; return true;
    default: return false;
  }
}

int ClientWidthOf(HWND hwnd) {
  RECT r{};
  ::GetClientRect(hwnd, &r);
  return r.right;
}
}  // namespace

// ---- deferred window positions (moved at once here) ---------------------------------------------------------

HDWP BeginDeferWindowPos(int) { return reinterpret_cast<HDWP>(static_cast<uintptr_t>(1)); }
HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  ::SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
  return info;
}
BOOL EndDeferWindowPos(HDWP) { return TRUE; }

// ---- CDocument ------------------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

CDocument::~CDocument() {
  for (CView* v : m_views) v->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView) {
  if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  m_views.erase(it);
  pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (CView* v : std::vector<CView*>(m_views))
    if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
}

// ---- CFrameWnd ------------------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_INITMENUPOPUP()
  ON_WM_MENUSELECT()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_WM_SYSCOMMAND()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_ACTIVATE()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_NCHITTEST()
  ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  if (lpszMenuName) {
    CMenu menu;
    if (menu.LoadMenu(lpszMenuName)) m_hMenuDefault = menu.Detach();
  }
  // rectDefault's left is the most negative int: its width is not to be taken.
  int x = 0, y = 0, cx = 800, cy = 600;
  if (rect.left != CW_USEDEFAULT) x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
  m_pCreateContext = pContext;
  const BOOL made = CreateEx(dwExStyle, lpszClassName ? lpszClassName : AfxRegisterWndClass(CS_DBLCLKS, nullptr,
                                                                                            reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1))),
                             lpszWindowName ? lpszWindowName : "", dwStyle, x, y, cx, cy,
                             pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr, pContext);
  m_pCreateContext = nullptr;
  if (!made) {
    if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault), m_hMenuDefault = nullptr;
    return FALSE;
  }
  if (m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  CString title = AfxGetAppName() ? AfxGetAppName() : "";
  return Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd,
                reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(nIDResource)), 0, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (!OnCreateClient(lpcs, context)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  CWnd* view = object ? DYNAMIC_DOWNCAST(CWnd, object) : nullptr;
  if (!view) {
    delete object;
    return nullptr;
  }
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext)) {
    return nullptr;  // a view that failed to be made has deleted itself
  }
  return view;
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (pViewNew == old) return;
  m_pViewActive = nullptr;  // no routing to a view on its way out
  if (bNotify && old) old->OnActivateView(FALSE, pViewNew, old);
  // The view on its way out may have named the active view itself (a container keeping the frame's
  // messages): that choice stands.
  if (m_pViewActive) return;
  m_pViewActive = pViewNew;
  if (bNotify && pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  CView* view = m_pViewActive;
  if (!view) {
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) view = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(pane->GetSafeHwnd()));
    if (view) SetActiveView(view, FALSE);
  }
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  if (bMakeVisible) {
    ActivateFrame();
    UpdateWindow();
  }
  RecalcLayout();
  // The first view becomes active once it has its data.
  if (view && m_pViewActive == view) view->OnActivateView(TRUE, view, view);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
  ShowWindow(nCmdShow);
  if (!(GetStyle() & WS_CHILD)) BringWindowToTop();
}

void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
}

void CFrameWnd::OnSize(UINT nType, int, int) {
  Default();
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive && m_pViewActive->GetSafeHwnd())
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  if (nState != WA_INACTIVE && m_pViewActive) m_pViewActive->OnActivateFrame(nState, this);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active view first (it passes on to its document), then the frame, then the application.
  if (CView* view = m_pViewActive; view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A command the frame sends itself from the keyboard reaches the view first through OnCmdMsg.
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // F10 opens the menu bar at its first pop-up.
  if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam == VK_F10 && m_hWnd &&
      ::GetMenu(m_hWnd)) {
    Platform::TrackMenuBarItem(m_hWnd, 0, true);
    return TRUE;
  }
  // Alt + a letter opens the menu bar's pop-up whose caption carries it.
  if (pMsg->message == WM_SYSKEYDOWN && m_hWnd && ::GetMenu(m_hWnd)) {
    const UINT key = static_cast<UINT>(pMsg->wParam);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
      const auto items = Platform::MenuItemsOf(::GetMenu(m_hWnd));
      for (UINT i = 0; i < items.size(); ++i) {
        if (static_cast<UINT>(std::toupper(Platform::Gdi::MnemonicOf(items[i].text))) != key) continue;
        Platform::TrackMenuBarItem(m_hWnd, i, true);
        return TRUE;
      }
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pMenu) return;
  // Each item asks the command handlers for its state; items without a handler are greyed.
  CCmdUI state;
  state.m_pMenu = pMenu;
  state.m_nIndexMax = pMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
    if (state.m_nID == 0) continue;  // separator
    state.m_pSubMenu = nullptr;
    if (state.m_nID == static_cast<UINT>(-1)) {
      // A pop-up item takes the state of its first command.
      CMenu* sub = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
      if (!sub || sub->GetMenuItemCount() == 0) continue;
      state.m_nID = sub->GetMenuItemID(0);
      if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
      state.m_pSubMenu = sub;
      state.DoUpdate(this, FALSE);
    } else {
      state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
    state.m_nIndexMax = pMenu->GetMenuItemCount();  // a handler may have changed the menu
  }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU) {
  if (nFlags == 0xFFFF) {
    SetMessageText(nullptr);
    return;
  }
  if (!(nFlags & (MF_POPUP | MF_SEPARATOR)) && nItemID) {
    CString message;
    GetMessageString(nItemID, message);
    SetMessageText(message);
  }
}

void CFrameWnd::GetMessageString(UINT, CString& rMessage) const { rMessage.Empty(); }

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
  if (CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR)) bar->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  if (m_nIdleFlags & (idleLayout | idleNotify)) RecalcLayout(m_nIdleFlags & idleNotify);
  return 0;
}

void CFrameWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  // F10 or Alt alone: the first pop-up of the menu bar.
  if ((nID & 0xFFF0) == SC_KEYMENU && lParam == 0 && ::GetMenu(m_hWnd)) {
    Platform::TrackMenuBarItem(m_hWnd, 0, true);
    return;
  }
  CWnd::OnSysCommand(nID, lParam);
}

void CFrameWnd::OnClose() {
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
    // Closing the main window ends the application's message loop (OnNcDestroy posts WM_QUIT).
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  for (CControlBar* bar : m_listControlBars) bar->m_pDockSite = nullptr;
  m_listControlBars.clear();
  m_pViewActive = nullptr;
  CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
  if (m_hMenuDefault && ::IsMenu(m_hMenuDefault)) ::DestroyMenu(m_hMenuDefault);
  m_hMenuDefault = nullptr;
  if (m_bAutoDelete) delete this;
}

// ---- the menu bar ------------------------------------------------------------------------------------------------

void CFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
  if (!lpncsp || !::GetMenu(m_hWnd) || (GetStyle() & WS_CHILD)) return;
  RECT& client = lpncsp->rgrc[0];
  client.top = std::min<LONG>(client.top + GetSystemMetrics(SM_CYMENU), client.bottom);
}

std::vector<CRect> CFrameWnd::MenuBarItemRects() const {
  std::vector<CRect> out;
  HMENU bar = ::GetMenu(m_hWnd);
  if (!bar) return out;
  CRect window;
  GetWindowRect(&window);
  CPoint clientOrigin(0, 0);
  ClientToScreen(&clientOrigin);
  const int left = clientOrigin.x - window.left;
  const int bottom = clientOrigin.y - window.top;
  const int top = bottom - GetSystemMetrics(SM_CYMENU);
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  int x = left;
  for (const auto& item : Platform::MenuItemsOf(bar)) {
    if (item.type & MFT_OWNERDRAW) {
      // The owner gives the width; the row's height is the bar's.
      MEASUREITEMSTRUCT measure{ODT_MENU, 0, item.id, 0, 0, item.data};
      Platform::MeasureMenuItemFor(m_hWnd, bar, &measure);
      out.emplace_back(x, top, x + static_cast<int>(measure.itemWidth), bottom);
      x += static_cast<int>(measure.itemWidth);
      continue;
    }
    const std::string shown = Platform::Gdi::StripPrefixes(item.text);
    SIZE size{};
    ::GetTextExtentPoint32(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    out.emplace_back(x, top, x + size.cx + 16, bottom);
    x += size.cx + 16;
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return out;
}

void CFrameWnd::OnNcPaint() {
  Default();
  HMENU bar = ::GetMenu(m_hWnd);
  if (!bar || (GetStyle() & WS_CHILD)) return;
  const std::vector<CRect> rects = MenuBarItemRects();
  CRect window;
  GetWindowRect(&window);
  CPoint clientOrigin(0, 0);
  ClientToScreen(&clientOrigin);
  HDC dc = ::GetWindowDC(m_hWnd);
  const int bottom = clientOrigin.y - window.top;
  RECT row{clientOrigin.x - window.left, bottom - GetSystemMetrics(SM_CYMENU),
           clientOrigin.x - window.left + ClientWidthOf(m_hWnd), bottom};
  ::FillRect(dc, &row, Platform::MenuBackgroundBrush(bar));
  HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  const auto items = Platform::MenuItemsOf(bar);
  for (size_t i = 0; i < items.size() && i < rects.size(); ++i) {
    if (items[i].type & MFT_OWNERDRAW) {
      UINT state = 0;
      if (items[i].state & MF_GRAYED) state |= ODS_GRAYED | ODS_DISABLED;
      if (items[i].state & MF_HILITE) state |= ODS_SELECTED;
      DRAWITEMSTRUCT draw{ODT_MENU, 0, items[i].id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(bar), dc, rects[i],
                          items[i].data};
      const int saved = ::SaveDC(dc);
      Platform::DrawMenuItemFor(m_hWnd, &draw);
      ::RestoreDC(dc, saved);
      continue;
    }
    ::SetTextColor(dc, ::GetSysColor((items[i].state & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    RECT r = rects[i];
    ::DrawText(dc, items[i].text.c_str(), static_cast<int>(items[i].text.size()), &r,
               DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
}

LRESULT CFrameWnd::OnNcHitTest(CPoint point) {
  const LRESULT hit = CWnd::OnNcHitTest(point);
  if (hit == HTCLIENT || !::GetMenu(m_hWnd)) return hit;
  CRect window;
  GetWindowRect(&window);
  for (CRect r : MenuBarItemRects()) {
    r.OffsetRect(window.TopLeft());
    if (r.PtInRect(point)) return HTMENU;
  }
  return hit;
}

void CFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  if (nHitTest != HTMENU) {
    CWnd::OnNcLButtonDown(nHitTest, point);
    return;
  }
  CRect window;
  GetWindowRect(&window);
  const std::vector<CRect> rects = MenuBarItemRects();
  for (UINT i = 0; i < rects.size(); ++i) {
    CRect r = rects[i];
    r.OffsetRect(window.TopLeft());
    if (r.PtInRect(point)) {
      Platform::TrackMenuBarItem(m_hWnd, i);
      return;
    }
  }
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  for (CControlBar* bar : m_listControlBars)
    if (bar->GetSafeHwnd() && static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar) return;
  if (bDelay) {
    pBar->DelayShow(bShow);
    DelayRecalcLayout();
    return;
  }
  pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  RecalcLayout();
}

void CMiniFrameWnd::CalcBorders(LPRECT lpClientRect, DWORD dwStyle, DWORD dwExStyle) {
  const RECT insets = Platform::ComputeInsets(dwStyle | WS_POPUP, dwExStyle | WS_EX_TOOLWINDOW);
  lpClientRect->left -= insets.left;
  lpClientRect->top -= insets.top;
  lpClientRect->right += insets.right;
  lpClientRect->bottom += insets.bottom;
}

// ---- views ---------------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
END_MESSAGE_MAP()

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1)));
  cs.style |= WS_CLIPSIBLINGS;
  return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams); context && context->m_pCurrentDoc)
    context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  const int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
  // A click in a view makes it the frame's active view.
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this) frame->SetActiveView(this);
  return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  if (bActivate && pActivateView == this && m_hWnd) {
    // Take the focus unless a child of the view already has it.
    HWND focus = ::GetFocus();
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) SetFocus();
  }
}

// ---- printing ---------------------------------------------------------------------------------------------------

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // A document of unknown length prints one page.
  if (pInfo) pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo*) { return FALSE; }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  if (!pInfo) return FALSE;
  pInfo->m_pPD->m_pParentWnd = this;
  return pInfo->m_pPD->DoModal() == IDOK;
}

void CView::OnFilePrint() {
  CPrintInfo info;
  if (const MSG* msg = GetCurrentMessage(); msg && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT) info.m_bDirect = TRUE;
  if (!OnPreparePrinting(&info)) return;
  Platform::PdfPrintJob job;
  CString title;
  if (CFrameWnd* frame = GetParentFrame()) frame->GetWindowText(title);
  if (!job.Start(info.m_pPD->GetPdfPath().GetString(), info.m_pPD->IsPortrait() != FALSE, title.GetString())) return;
  const int width = job.Width(), height = job.Height();
  // Each page is drawn into a picture of the page and handed to the job.
  CDC dc;
  HDC screen = ::GetDC(nullptr);
  dc.Attach(::CreateCompatibleDC(screen));
  HBITMAP page = ::CreateCompatibleBitmap(screen, width, height);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = ::SelectObject(dc.GetSafeHdc(), page);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  OnBeginPrinting(&dc, &info);
  const UINT last = info.GetToPage() ? info.GetToPage() : info.GetMaxPage();
  constexpr UINT kMostPages = 1000;  // a view that never says it is done cannot print forever
  for (info.m_nCurPage = std::max<UINT>(1, info.GetFromPage()); info.m_nCurPage <= last && info.m_nCurPage <= kMostPages;
       ++info.m_nCurPage) {
    info.m_rectDraw = CRect(0, 0, width, height);
    const int saved = ::SaveDC(dc.GetSafeHdc());
    OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) {
      ::RestoreDC(dc.GetSafeHdc(), saved);
      break;
    }
    RECT all{0, 0, width, height};
    ::FillRect(dc.GetSafeHdc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    OnPrint(&dc, &info);
    ::RestoreDC(dc.GetSafeHdc(), saved);
    ::GetBitmapBits(page, static_cast<LONG>(pixels.size() * 4), pixels.data());
    job.StartPage();
    job.DrawPicture(pixels.data(), width, height, width * 4, all, false);
    job.EndPage();
  }
  OnEndPrinting(&dc, &info);
  job.End();
  ::SelectObject(dc.GetSafeHdc(), oldBitmap);
  ::DeleteObject(page);
  ::DeleteDC(dc.Detach());
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_SIZE()
END_MESSAGE_MAP()

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
  CFrameWnd* frame = GetParentFrame();
  if (!frame || !frame->GetSafeHwnd()) return;
  CRect client, window;
  GetClientRect(&client);
  frame->GetWindowRect(&window);
  // Fitted, the view needs no scroll bars: their room counts as client area.
  const int width = client.Width() + ((GetStyle() & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  const int height = client.Height() + ((GetStyle() & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  int dx = m_totalLog.cx - width;
  int dy = m_totalLog.cy - height;
  if (bShrinkOnly) {
    dx = std::min(dx, 0);
    dy = std::min(dy, 0);
  }
  if (dx == 0 && dy == 0) return;
  frame->SetWindowPos(nullptr, 0, 0, window.Width() + dx, window.Height() + dy,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame->RecalcLayout();
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  m_nMapMode = nMapMode;
  m_totalLog = sizeTotal;
  m_pageDev = sizePage;
  m_lineDev = sizeLine;
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  if (m_pageDev.cx == 0) m_pageDev.cx = std::max<LONG>(1, client.Width());
  if (m_pageDev.cy == 0) m_pageDev.cy = std::max<LONG>(1, client.Height());
  if (m_lineDev.cx == 0) m_lineDev.cx = std::max<LONG>(1, m_pageDev.cx / 10);
  if (m_lineDev.cy == 0) m_lineDev.cy = std::max<LONG>(1, m_pageDev.cy / 10);
  UpdateBars();
  ScrollToPosition(m_ptScroll);
}

void CScrollView::ScrollToPosition(POINT pt) {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  const LONG maxX = std::max<LONG>(0, m_totalLog.cx - client.Width());
  const LONG maxY = std::max<LONG>(0, m_totalLog.cy - client.Height());
  CPoint next(std::clamp<LONG>(pt.x, 0, maxX), std::clamp<LONG>(pt.y, 0, maxY));
  if (next == m_ptScroll) return;
  const CPoint delta = next - m_ptScroll;
  m_ptScroll = next;
  if (!m_hWnd) return;
  // The contents move the other way: drawn ones by the DC's origin, child windows here.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CRect r;
    ::GetWindowRect(child, &r);
    ScreenToClient(&r);
    ::SetWindowPos(child, nullptr, r.left - delta.x, r.top - delta.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (GetStyle() & WS_HSCROLL) ::SetScrollPos(m_hWnd, SB_HORZ, m_ptScroll.x, TRUE);
  if (GetStyle() & WS_VSCROLL) ::SetScrollPos(m_hWnd, SB_VERT, m_ptScroll.y, TRUE);
  Invalidate();
}

void CScrollView::UpdateBars() {
  if (!m_hWnd || m_bInsideUpdate) return;
  m_bInsideUpdate = true;
  // Decide on the room without bars, then again once a bar has taken some of it.
  for (int pass = 0; pass < 2; ++pass) {
    CRect client;
    GetClientRect(&client);
    const bool needH = m_totalLog.cx > client.Width() + ((GetStyle() & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const bool needV = m_totalLog.cy > client.Height() + ((GetStyle() & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    if (needH != ((GetStyle() & WS_HSCROLL) != 0)) ::ShowScrollBar(m_hWnd, SB_HORZ, needH);
    if (needV != ((GetStyle() & WS_VSCROLL) != 0)) ::ShowScrollBar(m_hWnd, SB_VERT, needV);
  }
  CRect client;
  GetClientRect(&client);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  if (GetStyle() & WS_HSCROLL) {
    info.nMax = m_totalLog.cx - 1, info.nPage = static_cast<UINT>(client.Width()), info.nPos = m_ptScroll.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
  }
  if (GetStyle() & WS_VSCROLL) {
    info.nMax = m_totalLog.cy - 1, info.nPage = static_cast<UINT>(client.Height()), info.nPos = m_ptScroll.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
  }
  m_bInsideUpdate = false;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateBars();
  ScrollToPosition(m_ptScroll);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnPrepareDC(pDC, pInfo);
  if (pDC && !pInfo) ::SetViewportOrgEx(pDC->GetSafeHdc(), -m_ptScroll.x, -m_ptScroll.y, nullptr);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CPoint pt = m_ptScroll;
  if (ScrolledTo(m_hWnd, SB_VERT, nSBCode, nPos, m_lineDev.cy, m_pageDev.cy, m_totalLog.cy, pt.y)) ScrollToPosition(pt);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  CPoint pt = m_ptScroll;
  if (ScrolledTo(m_hWnd, SB_HORZ, nSBCode, nPos, m_lineDev.cx, m_pageDev.cx, m_totalLog.cx, pt.x)) ScrollToPosition(pt);
}

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(nIDTemplate))) {}
CFormView::CFormView(LPCSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext) {
  LPCDLGTEMPLATE t = Platform::FindDialogTemplate(m_lpszTemplateName);
  if (!t || !pParentWnd) return FALSE;
  // The form is its template made a child dialog, placed where the caller asks.
  DLGTEMPLATE_TABLE child = *t;
  child.style = (t->style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                                                  WS_VISIBLE)) |
                WS_CHILD | DS_CONTROL;
  child.x = child.y = 0;
  if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
  HWND hwnd = Platform::CreateDialogWindow(&child, pParentWnd->GetSafeHwnd(), nullptr, 0, this);
  if (!hwnd) return FALSE;
  auto state = Platform::FindDialogState(hwnd);
  if (state) state->dialogTemplate = nullptr;  // the copy above does not outlive this call
  CSize total(MulDiv(t->cx, state ? state->baseX : 1, 4), MulDiv(t->cy, state ? state->baseY : 1, 8));
  ::SetWindowLongPtr(hwnd, GWLP_ID, static_cast<LONG_PTR>(nID));
  ::SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  SetScrollSizes(1, total);
  ::SendMessage(hwnd, WM_INITDIALOG, 0, 0);
  if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOWNA);
  return TRUE;
}

LRESULT CFormView::HandleInitDialog(WPARAM, LPARAM) {
  Default();
  return FALSE;  // the data goes in at OnInitialUpdate, as forms do
}

void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !m_hWnd) return FALSE;
  // The form works its controls with the dialog keys (Tab, arrows, mnemonics).
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ::IsDialogMessage(m_hWnd, pMsg);
}
