// Control bars, the frame's dock bars and their layout, the drag between dock sides, the status
// bar and the tool bar.
#include <algorithm>
#include <cstring>

#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"
#include "wnd/DisplayBackend.h"

namespace {

constexpr int kBarOverlap = 2;  // docked bars overlap their neighbours and the dock bar's edge by this much

LPCSTR ControlBarClass() {
  return AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
}

CDockBar* DockBarOf(CFrameWnd* frame, UINT id) {
  if (!frame || !frame->GetSafeHwnd()) return nullptr;
  HWND h = ::GetDlgItem(frame->GetSafeHwnd(), static_cast<int>(id));
  return h ? DYNAMIC_DOWNCAST(CDockBar, CWnd::FromHandlePermanent(h)) : nullptr;
}

UINT DockBarIdFor(DWORD align) {
  if (align & CBRS_ALIGN_TOP) return AFX_IDW_DOCKBAR_TOP;
  if (align & CBRS_ALIGN_BOTTOM) return AFX_IDW_DOCKBAR_BOTTOM;
  if (align & CBRS_ALIGN_LEFT) return AFX_IDW_DOCKBAR_LEFT;
  if (align & CBRS_ALIGN_RIGHT) return AFX_IDW_DOCKBAR_RIGHT;
  return 0;
}

bool HeadlessQueueEmpty() {
  return !Platform::CurrentDisplayBackend().HasEventLoop() && ::GetQueueStatus(QS_ALLINPUT) == 0;
}

// Sets or clears one style bit of a bar's pane or button.
template <class Bar>
void SwitchStyleBit(Bar* bar, UINT (Bar::*get)(int) const, void (Bar::*set)(int, UINT), int index, UINT bit, bool on) {
  const UINT style = (bar->*get)(index);
  (bar->*set)(index, on ? (style | bit) : (style & ~bit));
}

// Update-UI of one status-bar pane.
class CStatusPaneCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    Switch(SBPS_DISABLED, !bOn);
  }
  void SetCheck(int nCheck) override { Switch(SBPS_POPOUT, nCheck != 0); }
  void SetText(LPCSTR lpszText) override {
    static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
  }

 private:
  void Switch(UINT bit, bool on) {
    SwitchStyleBit(static_cast<CStatusBar*>(m_pOther), &CStatusBar::GetPaneStyle, &CStatusBar::SetPaneStyle,
                   static_cast<int>(m_nIndex), bit, on);
  }
};

// Update-UI of one tool-bar button.
class CToolButtonCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    SwitchStyleBit(static_cast<CToolBar*>(m_pOther), &CToolBar::GetButtonStyle, &CToolBar::SetButtonStyle,
                   static_cast<int>(m_nIndex), TBBS_DISABLED, !bOn);
  }
  void SetCheck(int nCheck) override {
    auto* bar = static_cast<CToolBar*>(m_pOther);
    UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~static_cast<UINT>(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) style |= TBBS_CHECKED;
    if (nCheck == 2) style |= TBBS_INDETERMINATE;
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
  }
  void SetText(LPCSTR) override {}
};

// A docked bar's side as one axis: its depth runs across the side, its length along it.
struct DockAxis {
  LONG SIZE::*depth;
  LONG SIZE::*length;
  LONG RECT::*nearEdge;
  LONG RECT::*farEdge;
  LONG RECT::*lengthStart;
  LONG RECT::*lengthEnd;
  DWORD nearStyle;  // the alignment that docks at the near edge
};
constexpr DockAxis kHorizontalDock{&SIZE::cy, &SIZE::cx, &RECT::top, &RECT::bottom, &RECT::left, &RECT::right, CBRS_ALIGN_TOP};
constexpr DockAxis kVerticalDock{&SIZE::cx, &SIZE::cy, &RECT::left, &RECT::right, &RECT::top, &RECT::bottom, CBRS_ALIGN_LEFT};

}  // namespace

// ---- RepositionBars ---------------------------------------------------------------------------------------

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
  AFX_SIZEPARENTPARAMS layout{};
  if (lpRectClient)
    layout.rect = *lpRectClient;
  else
    ::GetClientRect(m_hWnd, &layout.rect);
  layout.bStretch = bStretch;
  layout.hDWP = (nFlag & reposQuery) ? nullptr : BeginDeferWindowPos(8);
  HWND leftOver = nullptr;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    if (id == nIDLeftOver)
      leftOver = child;
    else if (id >= nIDFirst && id <= nIDLast && CWnd::FromHandlePermanent(child))
      ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  }
  if ((nFlag & ~static_cast<UINT>(reposNoPosLeftOver)) == reposQuery) {
    if (lpRectParam) {
      if (bStretch)
        *lpRectParam = layout.rect;
      else
        *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
    }
    return;
  }
  if ((nFlag & reposExtra) && lpRectParam) {
    layout.rect.left += lpRectParam->left;
    layout.rect.top += lpRectParam->top;
    layout.rect.right -= lpRectParam->right;
    layout.rect.bottom -= lpRectParam->bottom;
  }
  if (leftOver && !(nFlag & reposNoPosLeftOver)) {
    const RECT& r = layout.rect;
    ::SetWindowPos(leftOver, nullptr, r.left, r.top, std::max<LONG>(0, r.right - r.left),
                   std::max<LONG>(0, r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  EndDeferWindowPos(layout.hDWP);
}

// ---- CControlBar -------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_WM_PAINT()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
  if (m_hWnd) DestroyWindow();
  delete m_pDockContext;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (CFrameWnd* frame = GetParentFrame()) {
    m_pDockSite = frame;
    if (std::find(frame->m_listControlBars.begin(), frame->m_listControlBars.end(), this) ==
        frame->m_listControlBars.end())
      frame->m_listControlBars.push_back(this);
  }
  return 0;
}

void CControlBar::OnDestroy() {
  if (m_pDockBar && !m_bDockBar) m_pDockBar->RemoveControlBar(this);
  m_pDockBar = nullptr;
  if (m_pDockSite) {
    auto& list = m_pDockSite->m_listControlBars;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

BOOL CControlBar::PreTranslateMessage(MSG*) { return FALSE; }

void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  if (!m_pDockContext) m_pDockContext = new CDockContext(this);
  if (m_hWnd && !GetOwner()) SetOwner(GetParent());
}

BOOL CControlBar::IsFloating() const { return m_pDockBar && m_pDockBar->m_bFloating; }

CFrameWnd* CControlBar::GetDockingFrame() const {
  CFrameWnd* frame = GetParentFrame();
  return frame ? frame : m_pDockSite;
}

BOOL CControlBar::IsVisible() const {
  if (m_nStateFlags & delayHide) return FALSE;
  return (m_nStateFlags & delayShow) || (m_hWnd && (GetStyle() & WS_VISIBLE));
}

BOOL CControlBar::SetStatusText(int) { return FALSE; }

void CControlBar::DelayShow(BOOL bShow) {
  m_nStateFlags &= ~static_cast<UINT>(delayHide | delayShow);
  const bool shown = m_hWnd && (GetStyle() & WS_VISIBLE);
  if (bShow && !shown) m_nStateFlags |= delayShow;
  if (!bShow && shown) m_nStateFlags |= delayHide;
}

void CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS*) {
  if (m_nStateFlags & delayShow) ShowWindow(SW_SHOWNA);
  if (m_nStateFlags & delayHide) ShowWindow(SW_HIDE);
  m_nStateFlags &= ~static_cast<UINT>(delayHide | delayShow);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += 2;
  if (m_dwStyle & CBRS_BORDER_TOP) rect.top += 2;
  if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= 2;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= 2;
  if (bHorz) {
    rect.left += m_cxLeftBorder, rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder, rect.bottom -= m_cyBottomBorder;
  } else {
    rect.left += m_cyTopBorder, rect.top += m_cxLeftBorder;
    rect.right -= m_cyBottomBorder, rect.bottom -= m_cxRightBorder;
  }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, bHorz);
  // A bar with nothing in it is as thick as its borders; stretched it takes its whole side.
  CSize size(-inside.Width(), -inside.Height());
  if (bStretch && bHorz) size.cx = 32767;
  if (bStretch && !bHorz) size.cy = 32767;
  return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  if (!layout) return 0;
  RecalcDelayShow(layout);
  if (!(GetStyle() & WS_VISIBLE) || !(m_dwStyle & CBRS_ALIGN_ANY)) return 0;
  const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  DWORD mode = layout->bStretch ? LM_STRETCH : 0;
  mode |= horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
  CRect rect(layout->rect);
  const CSize avail = rect.Size();
  CSize size = CalcDynamicLayout(-1, mode);
  size.cx = std::min(size.cx, avail.cx);
  size.cy = std::min(size.cy, avail.cy);
  // The bar takes its depth off the near or far edge of what is left and keeps its own length.
  const DockAxis& axis = horz ? kHorizontalDock : kVerticalDock;
  const LONG depth = size.*axis.depth;
  layout->sizeTotal.*axis.depth += depth;
  layout->sizeTotal.*axis.length = std::max(layout->sizeTotal.*axis.length, size.*axis.length);
  if (m_dwStyle & axis.nearStyle) {
    layout->rect.*axis.nearEdge += depth;
    rect.*axis.farEdge = rect.*axis.nearEdge + depth;
  } else {
    layout->rect.*axis.farEdge -= depth;
    rect.*axis.nearEdge = rect.*axis.farEdge - depth;
  }
  rect.*axis.lengthEnd = rect.*axis.lengthStart + size.*axis.length;
  if (layout->hDWP) ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  CWnd* owner = GetOwner();
  CFrameWnd* target = owner && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : GetParentFrame();
  if (target) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  return 0;
}

void CControlBar::DoPaint(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
}

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CControlBar::OnLButtonDown(UINT, CPoint pt) {
  if (m_pDockContext && m_pDockBar && !m_pDockBar->m_bFloating) {
    ClientToScreen(&pt);
    m_pDockContext->StartDrag(pt);
    return;
  }
  Default();
}

void CControlBar::OnLButtonDblClk(UINT, CPoint) {
  if (m_pDockContext) {
    m_pDockContext->ToggleDocking();
    return;
  }
  Default();
}

// ---- CDockBar -------------------------------------------------------------------------------------------------

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {
  m_bDockBar = TRUE;
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
  m_arrBars.Add(nullptr);
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_dwStyle = dwStyle & CBRS_ALL;
  return CWnd::CreateEx(0, ControlBarClass(), nullptr, (dwStyle & ~static_cast<DWORD>(CBRS_ALL)) | WS_CHILD | WS_VISIBLE |
                                                           WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) {
  for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i)
    if (i != nPosExclude && m_arrBars[i] == pBar) return i;
  return -1;
}

int CDockBar::GetDockedCount() const {
  int n = 0;
  for (void* p : m_arrBars)
    if (p) ++n;
  return n;
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int) {
  const int at = FindBar(pBar, nPosExclude);
  if (at < 0) return FALSE;
  m_arrBars.RemoveAt(at);
  // A row left empty loses its break too.
  if (at < static_cast<int>(m_arrBars.GetSize()) && at > 0 && !m_arrBars[at] && !m_arrBars[at - 1]) m_arrBars.RemoveAt(at);
  if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
  return TRUE;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (!pBar || !pBar->GetSafeHwnd()) return;
  if (pBar->m_pDockBar && pBar->m_pDockBar != this) pBar->m_pDockBar->RemoveControlBar(pBar);
  if (pBar->m_pDockBar == this) RemoveControlBar(pBar);
  const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  CRect rect;
  if (lpRect) {
    rect = *lpRect;
    ScreenToClient(&rect);
  }
  // Where it goes: with a rectangle, into the row it lies over (by its middle across the rows),
  // before the first bar that starts after it; a rectangle past every row starts a new last row.
  int insertAt = static_cast<int>(m_arrBars.GetSize());
  bool newRow = true;
  if (lpRect) {
    const int across = horz ? rect.CenterPoint().y : rect.CenterPoint().x;
    const int along = horz ? rect.left : rect.top;
    int rowStart = 1;
    for (int i = 1; i <= static_cast<int>(m_arrBars.GetSize()); ++i) {
      if (i < static_cast<int>(m_arrBars.GetSize()) && m_arrBars[i]) continue;
      // Row [rowStart, i): its extent across.
      int lo = INT32_MAX, hi = INT32_MIN;
      for (int k = rowStart; k < i; ++k) {
        auto* bar = static_cast<CControlBar*>(m_arrBars[k]);
        CRect r;
        bar->GetWindowRect(&r);
        ScreenToClient(&r);
        lo = std::min<int>(lo, horz ? r.top : r.left);
        hi = std::max<int>(hi, horz ? r.bottom : r.right);
      }
      if (rowStart < i && across >= lo && across < hi) {
        insertAt = i;
        for (int k = rowStart; k < i; ++k) {
          CRect r;
          static_cast<CControlBar*>(m_arrBars[k])->GetWindowRect(&r);
          ScreenToClient(&r);
          if ((horz ? r.left : r.top) > along) {
            insertAt = k;
            break;
          }
        }
        newRow = false;
        break;
      }
      rowStart = i + 1;
    }
  }
  if (newRow) {
    if (m_arrBars.GetSize() == 0 || m_arrBars[m_arrBars.GetSize() - 1] != nullptr) m_arrBars.Add(nullptr);
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
  } else {
    m_arrBars.InsertAt(insertAt, pBar);
  }
  pBar->SetParent(this);
  pBar->m_pDockBar = this;
  if (CFrameWnd* frame = GetParentFrame()) pBar->m_pDockSite = frame;
  pBar->m_dwStyle = (pBar->m_dwStyle & ~static_cast<DWORD>(CBRS_ALIGN_ANY)) | (m_dwStyle & CBRS_ALIGN_ANY);
  if (lpRect)
    pBar->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  else
    pBar->SetWindowPos(nullptr, -kBarOverlap, -kBarOverlap, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (pBar->m_pDockSite) pBar->m_pDockSite->DelayRecalcLayout();
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CRect room = m_rectLayout;
  if (room.IsRectEmpty())
    if (CFrameWnd* frame = GetParentFrame()) frame->GetClientRect(&room);
  const int limit = bHorz ? room.Width() : room.Height();
  // Rows of bars, each bar after the one before it (overlapping by the border), a bar moved
  // further on by the user keeping its place, a bar running past the end pulled back.
  int across = -kBarOverlap;
  int extent = 0;
  int rowThickness = 0;
  int along = -kBarOverlap;
  bool rowHasBars = false;
  for (int i = 0; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
    auto* bar = static_cast<CControlBar*>(m_arrBars[i]);
    if (!bar) {
      if (rowHasBars) across += rowThickness - kBarOverlap;
      rowThickness = 0;
      along = -kBarOverlap;
      rowHasBars = false;
      continue;
    }
    if (!bar->IsVisible()) continue;
    const DWORD mode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    const CSize size = bar->CalcDynamicLayout(-1, mode);
    const int length = bHorz ? size.cx : size.cy;
    const int thickness = bHorz ? size.cy : size.cx;
    CRect current;
    bar->GetWindowRect(&current);
    ScreenToClient(&current);
    int start = along;
    const int now = bHorz ? current.left : current.top;
    if (now > start) start = now;
    if (start + length > limit + kBarOverlap) start = std::max(along, limit + kBarOverlap - length);
    const CRect place = bHorz ? CRect(start, across, start + length, across + thickness)
                              : CRect(across, start, across + thickness, start + length);
    if (place != current)
      bar->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    along = start + length - kBarOverlap;
    rowThickness = std::max(rowThickness, thickness);
    rowHasBars = true;
    extent = std::max(extent, across + thickness);
  }
  CSize size = bStretch ? (bHorz ? CSize(32767, extent) : CSize(extent, 32767)) : (bHorz ? CSize(limit, extent) : CSize(extent, limit));
  if (extent <= 0) size = CSize(0, 0);
  return size;
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
  ON_MESSAGE(WM_SIZEPARENT, OnDockSizeParent)
END_MESSAGE_MAP()

LRESULT CDockBar::OnDockSizeParent(WPARAM wParam, LPARAM lParam) {
  // The room left for this side is what its bars are laid out in.
  if (auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam)) m_rectLayout = layout->rect;
  return OnSizeParent(wParam, lParam);
}

// ---- CDockContext ------------------------------------------------------------------------------------------------

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar), m_pDockSite(pBar ? pBar->m_pDockSite : nullptr) {}

void CDockContext::InitLoop() {
  m_bDragging = TRUE;
  m_bFlip = FALSE;
  m_bForceFrame = FALSE;
  m_dwOverDockStyle = 0;
  m_rectLast.SetRectEmpty();
  if (!m_pDockSite && m_pBar) m_pDockSite = m_pBar->GetDockingFrame();
  m_dwDockStyle = m_pBar ? m_pBar->m_dwDockStyle : 0;
  m_dwStyle = m_pBar ? m_pBar->m_dwStyle : 0;
}

void CDockContext::CancelLoop() {
  if (m_pBar && ::GetCapture() == m_pBar->GetSafeHwnd()) ::ReleaseCapture();
  m_bDragging = FALSE;
}

void CDockContext::StartDrag(CPoint pt) {
  InitLoop();
  m_ptLast = pt;
  CRect window;
  m_pBar->GetWindowRect(&window);
  const CSize horz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
  const CSize vert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
  m_rectDragHorz = CRect(window.TopLeft(), horz);
  m_rectDragVert = CRect(window.TopLeft(), vert);
  m_rectFrameDragHorz = window;
  CMiniFrameWnd::CalcBorders(&m_rectFrameDragHorz, WS_THICKFRAME);
  m_rectFrameDragHorz.DeflateRect(2, 2);
  m_rectFrameDragVert = m_rectFrameDragHorz;
  // Each rectangle is moved just enough to hold the point.
  for (CRect* r : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert}) {
    if (pt.x < r->left) r->OffsetRect(pt.x - r->left, 0);
    if (pt.x >= r->right) r->OffsetRect(pt.x - r->right + 1, 0);
    if (pt.y < r->top) r->OffsetRect(0, pt.y - r->top);
    if (pt.y >= r->bottom) r->OffsetRect(0, pt.y - r->bottom + 1);
  }
  m_dwOverDockStyle = CanDock();
  Move(pt);
  Track();
}

void CDockContext::Move(CPoint pt) {
  const CPoint offset = pt - m_ptLast;
  m_rectDragHorz.OffsetRect(offset);
  m_rectDragVert.OffsetRect(offset);
  m_rectFrameDragHorz.OffsetRect(offset);
  m_rectFrameDragVert.OffsetRect(offset);
  m_ptLast = pt;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
}

DWORD CDockContext::CanDock() {
  if (!m_pDockSite) return 0;
  const DWORD allowed = m_dwDockStyle & m_pDockSite->m_dwDockStyle;
  CRect client;
  m_pDockSite->GetClientRect(&client);
  m_pDockSite->ClientToScreen(&client);
  for (DWORD side : {static_cast<DWORD>(CBRS_ALIGN_TOP), static_cast<DWORD>(CBRS_ALIGN_BOTTOM),
                     static_cast<DWORD>(CBRS_ALIGN_LEFT), static_cast<DWORD>(CBRS_ALIGN_RIGHT)}) {
    if (!(allowed & side)) continue;
    CDockBar* dock = DockBarOf(m_pDockSite, DockBarIdFor(side));
    if (!dock) continue;
    CRect r;
    dock->GetWindowRect(&r);
    // An empty or thin dock bar still catches a drop along its edge of the frame.
    constexpr int kEdge = 8;
    CRect band = client;
    if (side == CBRS_ALIGN_TOP) band.bottom = band.top + kEdge;
    if (side == CBRS_ALIGN_BOTTOM) band.top = band.bottom - kEdge;
    if (side == CBRS_ALIGN_LEFT) band.right = band.left + kEdge;
    if (side == CBRS_ALIGN_RIGHT) band.left = band.right - kEdge;
    if (band.PtInRect(m_ptLast)) return side;
    if (r.PtInRect(m_ptLast)) return side;
  }
  return 0;
}

CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle) {
  return DockBarOf(m_pDockSite, DockBarIdFor(dwOverDockStyle));
}

BOOL CDockContext::Track() {
  if (::GetCapture()) return FALSE;  // another window holds the mouse
  m_pBar->SetCapture();
  HWND bar = m_pBar->GetSafeHwnd();
  while (m_bDragging && ::GetCapture() == bar) {
    // Headless, input that has run out means the user let go of nothing more: the drag ends.
    if (HeadlessQueueEmpty()) {
      CancelLoop();
      return FALSE;
    }
    MSG msg;
    if (::GetMessage(&msg, nullptr, 0, 0) <= 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      CancelLoop();
      return FALSE;
    }
    switch (msg.message) {
      case WM_MOUSEMOVE: {
        CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        ::ClientToScreen(msg.hwnd, &pt);
        Move(pt);
        break;
      }
      case WM_LBUTTONUP: {
        CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        ::ClientToScreen(msg.hwnd, &pt);
        Move(pt);
        EndDrag();
        return TRUE;
      }
      case WM_KEYDOWN:
      case WM_KEYUP:
        OnKey(static_cast<int>(msg.wParam), msg.message == WM_KEYDOWN);
        break;
      case WM_RBUTTONDOWN:
      case WM_CANCELMODE:
        CancelLoop();
        return FALSE;
      default:
        ::DispatchMessage(&msg);
        break;
    }
  }
  CancelLoop();
  return FALSE;
}

void CDockContext::OnKey(int nChar, BOOL bDown) {
  if (nChar == VK_CONTROL) m_bForceFrame = bDown;
  if (nChar == VK_ESCAPE && bDown) CancelLoop();
}

void CDockContext::EndDrag() {
  CancelLoop();
  // Only docking: a bar let go over no dock bar stays where it was (this layer has no floating frames).
  if (!m_dwOverDockStyle || !m_pDockSite) return;
  CDockBar* dock = GetDockBar(m_dwOverDockStyle);
  if (!dock) return;
  CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
  m_uMRUDockID = static_cast<UINT>(dock->GetDlgCtrlID());
  m_rectMRUDockPos = rect;
  dock->ScreenToClient(&m_rectMRUDockPos);
  m_pDockSite->DockControlBar(m_pBar, dock, &rect);
  m_pDockSite->RecalcLayout();
}

void CDockContext::StartResize(int, CPoint pt) {
  InitLoop();
  m_ptLast = pt;
}
void CDockContext::Stretch(CPoint pt) { m_ptLast = pt; }
void CDockContext::EndResize() { CancelLoop(); }
void CDockContext::ToggleDocking() {}

// ---- the frame's docking ---------------------------------------------------------------------------------------

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
  struct Side {
    DWORD align;
    UINT id;
  } sides[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
               {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
               {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
               {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
  for (const Side& s : sides) {
    if (!(dwDockStyle & s.align) || DockBarOf(this, s.id)) continue;
    auto* dock = new CDockBar(FALSE);
    dock->m_bAutoDelete = TRUE;
    if (!dock->Create(this, s.align, s.id)) delete dock;
  }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  if (!pBar) return;
  CDockBar* dock = nullptr;
  if (nDockBarID)
    dock = DockBarOf(this, nDockBarID);
  else
    for (DWORD side : {static_cast<DWORD>(CBRS_ALIGN_TOP), static_cast<DWORD>(CBRS_ALIGN_BOTTOM),
                       static_cast<DWORD>(CBRS_ALIGN_LEFT), static_cast<DWORD>(CBRS_ALIGN_RIGHT)})
      if ((pBar->m_dwDockStyle & m_dwDockStyle & side) && (dock = DockBarOf(this, DockBarIdFor(side)))) break;
  DockControlBar(pBar, dock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (!pBar || !pDockBar) return;
  pDockBar->DockControlBar(pBar, lpRect);
  pBar->m_pDockSite = this;
  if (pBar->m_pDockContext) pBar->m_pDockContext->m_pDockSite = this;
  if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
    m_listControlBars.push_back(pBar);
}

// ---- CStatusBar -------------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_GETTEXT, OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

CStatusBar::CStatusBar() {
  m_cxLeftBorder = 2;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 0;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID) {
  m_dwStyle = dwStyle & CBRS_ALL;
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC tm{};
  ::GetTextMetrics(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  m_nHeight = tm.tmHeight + 8;
  return CWnd::CreateEx(0, ControlBarClass(), nullptr, (dwStyle & ~static_cast<DWORD>(CBRS_ALL)) | WS_CHILD,
                        CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  m_panes.clear();
  for (int i = 0; i < nIDCount; ++i) {
    const UINT id = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    Pane pane{id, SBPS_NORMAL, id == ID_SEPARATOR ? GetSystemMetrics(SM_CXSCREEN) / 4 : 60, CString()};
    m_panes.push_back(pane);
  }
  // The first pane, when it is the message pane, takes what is left.
  if (!m_panes.empty() && m_panes[0].id == ID_SEPARATOR) m_panes[0].style = SBPS_NOBORDERS | SBPS_STRETCH;
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].id == nIDFind) return static_cast<int>(i);
  return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

void CStatusBar::LayOutPanes(std::vector<CRect>& out) const {
  CRect client;
  GetClientRect(&client);
  CRect inside = client;
  CalcInsideRect(inside, TRUE);
  constexpr int kGap = 2;
  int fixed = 0, stretch = -1;
  for (size_t i = 0; i < m_panes.size(); ++i) {
    fixed += m_panes[i].cx + (i ? kGap : 0);
    if ((m_panes[i].style & SBPS_STRETCH) && stretch < 0) stretch = static_cast<int>(i);
  }
  const int extra = std::max<int>(0, inside.Width() - fixed);
  int x = inside.left;
  out.clear();
  for (size_t i = 0; i < m_panes.size(); ++i) {
    int w = m_panes[i].cx + (static_cast<int>(i) == stretch ? extra : 0);
    out.emplace_back(x, inside.top, std::min<int>(x + w, inside.right), inside.bottom);
    x += w + kGap;
  }
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  std::vector<CRect> rects;
  LayOutPanes(rects);
  *lpRect = nIndex >= 0 && nIndex < static_cast<int>(rects.size()) ? RECT(rects[static_cast<size_t>(nIndex)]) : RECT{};
}

CString CStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  const CString text(lpszNewText ? lpszNewText : "");
  if (pane.text == text) return TRUE;
  pane.text = text;
  if (bUpdate && m_hWnd) {
    CRect r;
    GetItemRect(nIndex, &r);
    InvalidateRect(&r);
  }
  return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  const Pane& p = m_panes[static_cast<size_t>(nIndex)];
  nID = p.id, nStyle = p.style, cxWidth = p.cx;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Pane& p = m_panes[static_cast<size_t>(nIndex)];
  p.id = nID, p.style = nStyle, p.cx = cxWidth;
  if (m_hWnd) Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<size_t>(nIndex)].style == nStyle) return;
  m_panes[static_cast<size_t>(nIndex)].style = nStyle;
  if (m_hWnd) Invalidate();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL) {
  int width = 0;
  for (const Pane& p : m_panes) width += p.cx + 2;
  return CSize(bStretch ? 32767 : width + m_cxLeftBorder, m_nHeight);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  CStatusPaneCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(m_panes.size());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = m_panes[state.m_nIndex].id;
    if (state.m_nID == ID_SEPARATOR) continue;
    // Panes are indicators, not commands: one without a handler is not greyed.
    state.DoUpdate(pTarget, FALSE);
  }
}

void CStatusBar::DoPaint(CDC* pDC) {
  CControlBar::DoPaint(pDC);
  std::vector<CRect> rects;
  LayOutPanes(rects);
  CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  CFont* old = pDC->SelectObject(font);
  pDC->SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < m_panes.size(); ++i) {
    CRect r = rects[i];
    if (!(m_panes[i].style & SBPS_NOBORDERS))
      pDC->Draw3dRect(r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    r.DeflateRect(3, 0);
    pDC->SetTextColor(::GetSysColor((m_panes[i].style & SBPS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    if (!(m_panes[i].style & SBPS_DISABLED) && !m_panes[i].text.IsEmpty())
      pDC->DrawText(m_panes[i].text, r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  pDC->SelectObject(old);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  SetPaneText(0, reinterpret_cast<LPCSTR>(lParam));
  return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  const CString text = GetPaneText(0);
  auto* buffer = reinterpret_cast<char*>(lParam);
  const int max = static_cast<int>(wParam);
  if (!buffer || max <= 0) return 0;
  const int n = std::min(text.GetLength(), max - 1);
  std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) { return GetPaneText(0).GetLength(); }

LRESULT CStatusBar::OnSetMessageString(WPARAM, LPARAM lParam) {
  SetPaneText(0, reinterpret_cast<LPCSTR>(lParam));
  return 0;
}

// ---- CToolBar ----------------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CToolBar::CToolBar() {
  m_cxLeftBorder = 4;
  m_cxRightBorder = 4;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 2;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
  m_dwStyle = dwStyle & CBRS_ALL;
  return CWnd::CreateEx(0, ControlBarClass(), nullptr, (dwStyle & ~static_cast<DWORD>(CBRS_ALL)) | WS_CHILD,
                        CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  m_buttons.clear();
  int image = 0;
  for (int i = 0; i < nIDCount; ++i) {
    const UINT id = lpIDArray ? lpIDArray[i] : 0;
    // Buttons take the pictures of the image list in order; separators take none.
    if (id == ID_SEPARATOR)
      m_buttons.push_back(Button{id, static_cast<UINT>(TBBS_SEPARATOR), CString(), -1});
    else
      m_buttons.push_back(Button{id, static_cast<UINT>(TBBS_BUTTON), CString(), image++});
  }
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CToolBar::SetButtonText(int nIndex, LPCSTR lpszText) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_buttons[static_cast<size_t>(nIndex)].text = lpszText ? lpszText : "";
  if (m_hWnd) Invalidate();
  return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].text : CString();
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
  if (m_hWnd) Invalidate();
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Button& b = m_buttons[static_cast<size_t>(nIndex)];
  b.id = nID;
  b.style = nStyle;
  b.image = (nStyle & TBBS_SEPARATOR) ? -1 : iImage;
  if (m_hWnd) Invalidate();
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
  if (nIndex < 0 || nIndex >= GetCount()) {
    nID = 0;
    nStyle = 0;
    iImage = -1;
    return;
  }
  const Button& b = m_buttons[static_cast<size_t>(nIndex)];
  nID = b.id;
  nStyle = b.style;
  iImage = b.image;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i].id == nIDFind && !(m_buttons[i].style & TBBS_SEPARATOR)) return static_cast<int>(i);
  return -1;
}

UINT CToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

namespace {

// Where the buttons go, left to right from the inside's corner; with a right edge (above 0) a
// button that would pass it starts the next row, as a dynamic bar wraps in a narrow frame.
std::vector<CRect> ToolBarFlow(const std::vector<int>& widths, int height, const CRect& inside, int right) {
  std::vector<CRect> places;
  places.reserve(widths.size());
  int x = inside.left, y = inside.top;
  for (int w : widths) {
    if (right > 0 && x > inside.left && x + w > right) x = inside.left, y += height;
    places.emplace_back(x, y, x + w, y + height);
    x += w;
  }
  return places;
}

}  // namespace

std::vector<int> CToolBar::ButtonWidths() const {
  std::vector<int> widths;
  widths.reserve(m_buttons.size());
  for (const Button& b : m_buttons)
    widths.push_back((b.style & TBBS_SEPARATOR) ? 8 : b.width > 0 ? b.width : static_cast<int>(m_sizeButton.cx));
  return widths;
}

namespace {

// The width a dynamic horizontal bar wraps within: its side's room, else its parent's; 0 when it
// does not wrap.
int ToolBarWrapRoom(const CToolBar& bar) {
  const DWORD style = bar.GetBarStyle();
  if (!(style & CBRS_SIZE_DYNAMIC) || !(style & CBRS_ORIENT_HORZ) || !bar.GetSafeHwnd()) return 0;
  CRect room;
  if (bar.m_pDockBar && !bar.m_pDockBar->m_rectLayout.IsRectEmpty())
    room = bar.m_pDockBar->m_rectLayout;
  else if (CWnd* parent = bar.GetParent())
    parent->GetClientRect(&room);
  return room.Width();
}

}  // namespace

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  *lpRect = RECT{};
  if (nIndex < 0 || nIndex >= GetCount()) return;
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, TRUE);
  // A wrapping bar has its rows from its own width, which its last layout gave it.
  int right = 0;
  if (ToolBarWrapRoom(*this) > 0) {
    CRect client;
    GetClientRect(&client);
    if (client.Width() > 0) right = client.Width() + inside.right;
  }
  *lpRect = ToolBarFlow(ButtonWidths(), m_sizeButton.cy, inside, right)[static_cast<size_t>(nIndex)];
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount() || m_buttons[static_cast<size_t>(nIndex)].style == nStyle) return;
  m_buttons[static_cast<size_t>(nIndex)].style = nStyle;
  if (m_hWnd) {
    CRect r;
    GetItemRect(nIndex, &r);
    InvalidateRect(&r);
  }
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CRect inside(0, 0, 0, 0);
  CalcInsideRect(inside, bHorz);
  if (const int room = bHorz ? ToolBarWrapRoom(*this) : 0; room > 0 && !m_buttons.empty()) {
    // As many rows as the frame's width needs, the bar no wider than the frame.
    const std::vector<CRect> places = ToolBarFlow(ButtonWidths(), m_sizeButton.cy, inside, room + inside.right);
    int width = 0, bottom = 0;
    for (const CRect& place : places) width = std::max(width, static_cast<int>(place.right)), bottom = std::max(bottom, static_cast<int>(place.bottom));
    CSize size(std::min(room, width - inside.right), bottom - inside.bottom);
    if (bStretch) size.cx = 32767;
    return size;
  }
  int length = 0;
  for (const Button& b : m_buttons)
    length += (b.style & TBBS_SEPARATOR) ? 8 : !bHorz ? m_sizeButton.cy : b.width > 0 ? b.width : m_sizeButton.cx;
  const int thickness = bHorz ? m_sizeButton.cy : m_sizeButton.cx;
  CSize size = bHorz ? CSize(length - inside.Width(), thickness - inside.Height())
                     : CSize(thickness - inside.Width(), length - inside.Height());
  if (bStretch) (bHorz ? size.cx : size.cy) = 32767;
  return size;
}

CSize CToolBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

int CToolBar::HitTest(CPoint pt) const {
  for (int i = 0; i < GetCount(); ++i) {
    CRect r;
    GetItemRect(i, &r);
    if (r.PtInRect(pt) && !(m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR)) return i;
  }
  return -1;
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint pt) {
  const int hit = HitTest(pt);
  if (hit < 0 || (m_buttons[static_cast<size_t>(hit)].style & TBBS_DISABLED)) {
    CControlBar::OnLButtonDown(nFlags, pt);  // a press beside the buttons drags the bar
    return;
  }
  m_nPressed = hit;
  SetButtonStyle(hit, GetButtonStyle(hit) | TBBS_PRESSED);
  SetCapture();
}

void CToolBar::OnLButtonUp(UINT, CPoint pt) {
  const int pressed = m_nPressed;
  m_nPressed = -1;
  if (pressed < 0) return;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  SetButtonStyle(pressed, GetButtonStyle(pressed) & ~static_cast<UINT>(TBBS_PRESSED));
  if (HitTest(pt) != pressed) return;  // released elsewhere: no command
  Button& b = m_buttons[static_cast<size_t>(pressed)];
  if (b.style & TBBS_CHECKBOX) SetButtonStyle(pressed, b.style ^ TBBS_CHECKED);
  CWnd* owner = GetOwner();
  if (!owner || !owner->IsFrameWnd()) owner = GetParentFrame();
  if (!owner) owner = GetParent();
  if (owner) owner->SendMessage(WM_COMMAND, MAKEWPARAM(b.id, BN_CLICKED), 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CToolButtonCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    if (m_buttons[state.m_nIndex].style & TBBS_SEPARATOR) continue;
    state.m_nID = m_buttons[state.m_nIndex].id;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

void CToolBar::DoPaint(CDC* pDC) {
  CControlBar::DoPaint(pDC);
  CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  CFont* old = pDC->SelectObject(font);
  pDC->SetBkMode(TRANSPARENT);
  for (int i = 0; i < GetCount(); ++i) {
    const Button& b = m_buttons[static_cast<size_t>(i)];
    if (b.style & TBBS_SEPARATOR) continue;
    CRect r;
    GetItemRect(i, &r);
    if (b.style & (TBBS_PRESSED | TBBS_CHECKED))
      pDC->Draw3dRect(r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect textRect = r;
    if (m_pImages && b.image >= 0 && b.image < m_pImages->GetImageCount()) {
      // The picture sits at the top, centred, the caption in the room below it.
      const int x = r.left + (r.Width() - m_sizeImage.cx) / 2;
      const int y = b.text.IsEmpty() ? r.top + (r.Height() - m_sizeImage.cy) / 2 : r.top + 2;
      m_pImages->DrawEx(pDC, b.image, CPoint(x, y), m_sizeImage, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
      textRect.top = y + m_sizeImage.cy;
    }
    if (!b.text.IsEmpty()) {
      pDC->SetTextColor(::GetSysColor((b.style & TBBS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
      pDC->DrawText(b.text, textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
  }
  pDC->SelectObject(old);
}

// ---- CToolBarCtrl ------------------------------------------------------------------------------------------------

int CToolBarCtrl::GetButtonCount() const { return m_bar.GetCount(); }

BOOL CToolBarCtrl::InsertButton(int nIndex, LPCTBBUTTON lpButton) {
  if (!lpButton || nIndex < 0 || nIndex > m_bar.GetCount()) return FALSE;
  CToolBar::Button b;
  const bool separator = (lpButton->fsStyle & BTNS_SEP) != 0;
  b.id = separator ? ID_SEPARATOR : static_cast<UINT>(lpButton->idCommand);
  b.style = separator ? static_cast<UINT>(TBBS_SEPARATOR) : static_cast<UINT>(TBBS_BUTTON);
  if (!separator) {
    if (lpButton->fsStyle & BTNS_CHECK) b.style |= TBBS_CHECKBOX;
    if (lpButton->fsState & TBSTATE_CHECKED) b.style |= TBBS_CHECKED;
    if (!(lpButton->fsState & TBSTATE_ENABLED)) b.style |= TBBS_DISABLED;
    if (lpButton->fsState & TBSTATE_INDETERMINATE) b.style |= TBBS_INDETERMINATE;
  }
  b.image = separator || lpButton->iBitmap < 0 ? -1 : lpButton->iBitmap;
  // A caption is given by pointer; a small number would be an index into a string pool.
  if (lpButton->iString != -1 && !IS_INTRESOURCE(lpButton->iString))
    b.text = reinterpret_cast<LPCSTR>(lpButton->iString);
  if (!separator && (lpButton->fsStyle & BTNS_AUTOSIZE)) {
    // the caption in the bar's font with room either side, never narrower than the picture's
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{0, 0};
    if (!b.text.IsEmpty()) ::GetTextExtentPoint32A(screen, b.text, b.text.GetLength(), &extent);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    b.width = std::max(static_cast<int>(m_bar.m_sizeImage.cx), static_cast<int>(extent.cx)) + 12;
  }
  m_bar.m_buttons.insert(m_bar.m_buttons.begin() + nIndex, b);
  if (m_bar.m_nPressed >= nIndex) ++m_bar.m_nPressed;
  if (m_bar.m_hWnd) m_bar.Invalidate();
  return TRUE;
}

BOOL CToolBarCtrl::AddButtons(int nNumButtons, LPCTBBUTTON lpButtons) {
  if (nNumButtons < 0 || (nNumButtons > 0 && !lpButtons)) return FALSE;
  for (int i = 0; i < nNumButtons; ++i)
    if (!InsertButton(m_bar.GetCount(), lpButtons + i)) return FALSE;
  return TRUE;
}

BOOL CToolBarCtrl::DeleteButton(int nIndex) {
  if (nIndex < 0 || nIndex >= m_bar.GetCount()) return FALSE;
  m_bar.m_buttons.erase(m_bar.m_buttons.begin() + nIndex);
  // A press on the deleted button sends nothing when released.
  if (m_bar.m_nPressed == nIndex)
    m_bar.m_nPressed = -1;
  else if (m_bar.m_nPressed > nIndex)
    --m_bar.m_nPressed;
  if (m_bar.m_hWnd) m_bar.Invalidate();
  return TRUE;
}

BOOL CToolBarCtrl::GetButton(int nIndex, LPTBBUTTON lpButton) const {
  if (!lpButton || nIndex < 0 || nIndex >= m_bar.GetCount()) return FALSE;
  const CToolBar::Button& b = m_bar.m_buttons[static_cast<size_t>(nIndex)];
  *lpButton = TBBUTTON{};
  const bool separator = (b.style & TBBS_SEPARATOR) != 0;
  lpButton->idCommand = separator ? 0 : static_cast<int>(b.id);
  lpButton->iBitmap = b.image;
  lpButton->fsStyle = static_cast<BYTE>(separator ? BTNS_SEP : (b.style & TBBS_CHECKBOX) ? BTNS_CHECK : BTNS_BUTTON);
  BYTE state = 0;
  if (!(b.style & TBBS_DISABLED)) state |= TBSTATE_ENABLED;
  if (b.style & TBBS_CHECKED) state |= TBSTATE_CHECKED;
  if (b.style & TBBS_PRESSED) state |= TBSTATE_PRESSED;
  if (b.style & TBBS_INDETERMINATE) state |= TBSTATE_INDETERMINATE;
  lpButton->fsState = state;
  lpButton->iString = b.text.IsEmpty() ? -1 : reinterpret_cast<INT_PTR>(b.text.GetString());
  return TRUE;
}

int CToolBarCtrl::CommandToIndex(UINT nID) const { return m_bar.CommandToIndex(nID); }

BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect || nIndex < 0 || nIndex >= m_bar.GetCount()) return FALSE;
  m_bar.GetItemRect(nIndex, lpRect);
  return TRUE;
}

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList) {
  CImageList* previous = m_bar.m_pImages;
  m_bar.m_pImages = pImageList;
  if (m_bar.m_hWnd) m_bar.Invalidate();
  return previous;
}

CImageList* CToolBarCtrl::GetImageList() const { return m_bar.m_pImages; }

BOOL CToolBarCtrl::SetButtonSize(CSize size) {
  if (size.cx <= 0 || size.cy <= 0) return FALSE;
  m_bar.SetSizes(size, m_bar.m_sizeImage);
  return TRUE;
}

BOOL CToolBarCtrl::SetBitmapSize(CSize size) {
  if (size.cx <= 0 || size.cy <= 0) return FALSE;
  m_bar.SetSizes(m_bar.m_sizeButton, size);
  return TRUE;
}
