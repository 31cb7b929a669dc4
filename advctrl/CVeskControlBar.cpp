#include "CVeskControlBar.h"

#include <algorithm>

#include "CVeskMemDC.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

namespace {

constexpr int kSizingBarShareLength = 115;  // what each sizing bar after the first of a row gets

bool IsDockBarIdOfSizingBar(UINT id) {
  return id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT ||
         id == AFX_IDW_DOCKBAR_BOTTOM;
}

}  // namespace

// ---- dock context --------------------------------------------------------------------------

void CVeskBarDockContext::StartDrag(CPoint pt) {
  // The drag loop docks the bar where it is dropped and leaves it alone over no dock bar.
  m_uMRUDockID = 0;
  CDockContext::StartDrag(pt);
  if (IsDockBarIdOfSizingBar(m_uMRUDockID)) {
    m_uLastDockBarID = m_uMRUDockID;
    m_rectLastDrop = m_rectMRUDockPos;
  }
}

// ---- control bar ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CVeskControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CVeskControlBar, CControlBar)
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_NCHITTEST()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVeskControlBar::CVeskControlBar()
    : m_szHorz(400, 28), m_szVert(28, 400), m_szMinHorz(28, 28), m_szMinVert(28, 28), m_crBk(GetSysColor(COLOR_BTNFACE)) {}

BOOL CVeskControlBar::Create(LPCSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
  return CreateEx(lpszWindowName, pParentWnd, nID, dwStyle, 0);
}

BOOL CVeskControlBar::CreateEx(LPCSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle, DWORD dwExStyle) {
  m_dwStyle = dwStyle & 0xAA00;
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                   reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  const DWORD style = (dwStyle & 0xAFBF0004) | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x4;
  return CWnd::CreateEx(dwExStyle, cls, lpszWindowName ? lpszWindowName : "", style, CRect(0, 0, 0, 0), pParentWnd,
                        nID);
}

void CVeskControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  if (!m_pDockContext) m_pDockContext = new CVeskBarDockContext(this);
  if (m_hWnd && !GetOwner()) SetOwner(GetParent());
}

BOOL CVeskControlBar::IsFloating() const { return !IsDockBarIdOfSizingBar(m_nDockBarID); }

BOOL CVeskControlBar::IsHorzDocked() const {
  return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
}

BOOL CVeskControlBar::IsVertDocked() const {
  return m_nDockBarID == AFX_IDW_DOCKBAR_LEFT || m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
}

void CVeskControlBar::GetRowInfo(int& nFirst, int& nLast, int& nThis) {
  nFirst = nLast = nThis = -1;
  if (!m_pDockBar) return;
  CPtrArray& bars = m_pDockBar->m_arrBars;
  nThis = m_pDockBar->FindBar(this);
  if (nThis < 0) return;
  const int count = static_cast<int>(bars.GetSize());
  int first = nThis;
  while (first > 0 && bars[first - 1]) --first;
  int last = nThis;
  while (last + 1 < count && bars[last + 1]) ++last;
  nFirst = first;
  nLast = last;
}

void CVeskControlBar::GetRowSizingBars(std::vector<CVeskControlBar*>& result) {
  int first = 0, last = 0, self = 0;
  GetRowInfo(first, last, self);
  if (self < 0) return;
  for (int i = first; i <= last; ++i) {
    auto* bar = static_cast<CControlBar*>(m_pDockBar->m_arrBars[i]);
    if (bar && bar->IsKindOf(RUNTIME_CLASS(CVeskControlBar))) result.push_back(static_cast<CVeskControlBar*>(bar));
  }
}

CSize CVeskControlBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  if (nLength == -1) m_bParentSizing = TRUE;
  return CControlBar::CalcDynamicLayout(nLength, nMode);
}

CSize CVeskControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (bStretch) return bHorz ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);

  std::vector<CVeskControlBar*> row;
  GetRowSizingBars(row);
  for (CVeskControlBar* bar : row) {
    if (bar->m_nStateFlags & (delayHide | delayShow)) bar->RecalcDelayShow(nullptr);
  }

  CRect room;
  if (m_pDockBar) room = m_pDockBar->m_rectLayout;
  if (room.IsRectEmpty() && m_pDockSite && m_pDockSite->GetSafeHwnd()) m_pDockSite->GetClientRect(&room);
  const int available = bHorz ? room.Width() + 2 : room.Height();

  if (IsVisible() && !IsFloating() && m_bParentSizing && !row.empty() && row.front() == this) {
    if (NegotiateSpace(available, bHorz)) AlignControlBars();
  }
  m_bParentSizing = FALSE;
  if (bHorz) return CSize(std::max(m_szMinHorz.cx, m_szHorz.cx), std::max(m_szMinHorz.cy, m_szHorz.cy));
  return CSize(std::max(m_szMinVert.cx, m_szVert.cx), std::max(m_szMinVert.cy, m_szVert.cy));
}

BOOL CVeskControlBar::NegotiateSpace(int nLengthTotal, BOOL bHorz) {
  int first = 0, last = 0, self = 0;
  GetRowInfo(first, last, self);
  if (self < 0) return FALSE;
  CPtrArray& bars = m_pDockBar->m_arrBars;
  int available = nLengthTotal;
  int actual = 0;
  int minimum = 2;
  for (int i = first; i <= last; ++i) {
    auto* bar = static_cast<CControlBar*>(bars[i]);
    if (!bar) continue;
    auto* sizing = bar->IsKindOf(RUNTIME_CLASS(CVeskControlBar)) ? static_cast<CVeskControlBar*>(bar) : nullptr;
    CSize barMin(0, 0);
    if (sizing) {
      barMin = CSize(sizing->m_szMinHorz.cx, sizing->m_szMinVert.cy);
    } else {
      const CSize fixed = bar->CalcFixedLayout(FALSE, bHorz);
      barMin = CSize(fixed.cx, fixed.cy);
    }
    const int barMinLength = bHorz ? barMin.cx : barMin.cy;
    minimum += barMinLength;
    if (minimum > nLengthTotal) {
      if (i < self) {
        bars.InsertAt(i + 1, nullptr);
        return FALSE;
      }
      if (i == self) {
        if (bHorz) m_szHorz.cx = m_szMinHorz.cx;
        else m_szVert.cy = m_szMinVert.cy;
        return TRUE;
      }
      bars.InsertAt(i, nullptr);
      break;
    }
    if (sizing) actual += (bHorz ? sizing->m_szHorz.cx : sizing->m_szVert.cy) - 2;
    else available -= barMinLength;
  }

  std::vector<CVeskControlBar*> row;
  GetRowSizingBars(row);
  if (row.size() == 1) {
    if (available != actual) {
      if (bHorz) row[0]->m_szHorz.cx += available - actual;
      else row[0]->m_szVert.cy += available - actual;
      row[0]->m_bKeepSize = FALSE;
    }
  } else if (row.size() > 1) {
    for (size_t k = 0; k < row.size(); ++k) {
      CVeskControlBar* bar = row[k];
      if (bHorz) {
        bar->m_szHorz.cx = k == 0 ? available - kSizingBarShareLength * static_cast<int>(row.size() - 1)
                                  : kSizingBarShareLength;
      } else {
        bar->m_szVert.cy = bar->m_szMinVert.cy;
      }
      bar->m_bKeepSize = FALSE;
    }
  }
  return TRUE;
}

void CVeskControlBar::AlignControlBars() {
  int first = 0, last = 0, self = 0;
  GetRowInfo(first, last, self);
  if (self < 0) return;
  for (int i = first; i <= last; ++i) {
    auto* bar = static_cast<CControlBar*>(m_pDockBar->m_arrBars[i]);
    if (!bar || !bar->GetSafeHwnd()) continue;
    CRect r;
    bar->GetWindowRect(&r);
    m_pDockBar->ScreenToClient(&r);
    if (bar->IsKindOf(RUNTIME_CLASS(CVeskControlBar))) {
      auto* sizing = static_cast<CVeskControlBar*>(bar);
      const CSize size = IsHorzDocked() ? sizing->m_szHorz : sizing->m_szVert;
      bar->MoveWindow(r.left, r.top, size.cx, size.cy, TRUE);
    } else {
      bar->MoveWindow(&r, TRUE);
    }
  }
  if (m_pDockSite) m_pDockSite->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
}

void CVeskControlBar::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
  if (lpwndpos) lpwndpos->flags |= SWP_FRAMECHANGED;
  CControlBar::OnWindowPosChanging(lpwndpos);
  if (CWnd* parent = GetParent()) m_nDockBarID = static_cast<UINT>(parent->GetDlgCtrlID());
}

LRESULT CVeskControlBar::OnNcHitTest(CPoint) { return HTCLIENT; }

void CVeskControlBar::OnPaint() {
  CPaintDC dc(this);
  if (IsFloating()) return;
  CRect client;
  GetClientRect(&client);
  dc.DrawEdge(&client, EDGE_BUMP, BF_RECT);
  CRect gripper = IsHorzDocked() ? CRect(m_cxEdge / 2, 3, m_cxEdge, client.bottom - 3)
                                 : CRect(3, 2, client.right - 3, m_cxEdge - 1);
  dc.Draw3dRect(&gripper, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

BOOL CVeskControlBar::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CVeskMemDC mem(*pDC, &client);
  mem.FillSolidRect(&client, m_crBk);
  return TRUE;
}

void CVeskControlBar::OnLButtonDown(UINT, CPoint point) {
  if (m_pDockBar && m_pDockContext) {
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
  }
  Default();
}

void CVeskControlBar::OnLButtonDblClk(UINT, CPoint) { Default(); }
