#include "CResizableFormView.h"

void CResizableLayout::AddAnchor(UINT id, SIZE topLeft, SIZE bottomRight) {
  CFormView* wnd = GetResizableWnd();
  if (!wnd || !wnd->GetSafeHwnd()) return;
  AddAnchor(::GetDlgItem(wnd->GetSafeHwnd(), static_cast<int>(id)), topLeft, bottomRight);
}

void CResizableLayout::AddAnchor(HWND hWnd, SIZE topLeft, SIZE bottomRight) {
  CFormView* wnd = GetResizableWnd();
  if (!hWnd || !wnd || !wnd->GetSafeHwnd()) return;
  if (bottomRight.cx == -1 && bottomRight.cy == -1) bottomRight = topLeft;
  CRect client;
  wnd->GetClientRect(&client);
  CRect r;
  ::GetWindowRect(hWnd, &r);
  wnd->ScreenToClient(&r);
  SAnchor anchor;
  anchor.hWnd = hWnd;
  anchor.topLeft = topLeft;
  anchor.bottomRight = bottomRight;
  anchor.leftOffset = r.left - topLeft.cx * client.Width() / m_nXBase;
  anchor.topOffset = r.top - topLeft.cy * client.Height() / m_nYBase;
  anchor.rightOffset = r.right - bottomRight.cx * client.Width() / m_nXBase;
  anchor.bottomOffset = r.bottom - bottomRight.cy * client.Height() / m_nYBase;
  anchor.savedLeft = r.left;
  anchor.savedTop = r.top;
  anchor.savedRight = r.right;
  anchor.savedBottom = r.bottom;
  m_anchors.push_back(anchor);
}

void CResizableLayout::LayoutInitialUpdate() {
  CFormView* wnd = GetResizableWnd();
  if (!wnd || !wnd->GetSafeHwnd()) return;
  CRect client;
  wnd->GetClientRect(&client);
  m_nMinWidth = client.Width();
  m_nMinHeight = client.Height();
}

void CResizableLayout::SetDefaultUnit(int unitWidth, int unitHeight) {
  // A zero unit would later be divided by: the previous unit stays.
  if (unitWidth == 0 || unitHeight == 0) return;
  m_nUnitWidth = unitWidth;
  m_nUnitHeight = unitHeight;
}

void CResizableLayout::SetXYBase(int xBase, int yBase) {
  m_nXBase = xBase <= 0 ? 1 : xBase;
  m_nYBase = yBase <= 0 ? 1 : yBase;
}

BOOL CResizableLayout::ArrangeLayout() {
  if (!m_bInitDone) return FALSE;
  CFormView* wnd = GetResizableWnd();
  if (!wnd || !wnd->GetSafeHwnd()) return FALSE;
  CRect client;
  wnd->GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  const bool clipX = w < m_nMinWidth;
  const bool clipY = h < m_nMinHeight;
  if (clipX) wnd->SetScrollPos(SB_HORZ, 0, FALSE);
  if (clipY) wnd->SetScrollPos(SB_VERT, 0, FALSE);
  HDWP defer = BeginDeferWindowPos(static_cast<int>(m_anchors.size()));
  for (const SAnchor& a : m_anchors) {
    if (!::IsWindow(a.hWnd)) continue;
    CRect now;
    ::GetWindowRect(a.hWnd, &now);
    wnd->ScreenToClient(&now);
    CRect r;
    if (clipX) {
      r.left = a.savedLeft;
      r.right = a.savedRight;
    } else {
      r.left = a.topLeft.cx * w / m_nXBase + a.leftOffset;
      r.right = a.bottomRight.cx * w / m_nXBase + a.rightOffset;
    }
    if (clipY) {
      r.top = a.savedTop;
      r.bottom = a.savedBottom;
    } else {
      r.top = a.topLeft.cy * h / m_nYBase + a.topOffset;
      r.bottom = a.bottomRight.cy * h / m_nYBase + a.bottomOffset;
    }
    if (r == now) continue;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (r.left == now.left && r.top == now.top) flags |= SWP_NOMOVE;
    if (r.Width() == now.Width() && r.Height() == now.Height()) flags |= SWP_NOSIZE;
    defer = DeferWindowPos(defer, a.hWnd, nullptr, r.left, r.top, r.Width(), r.Height(), flags);
  }
  EndDeferWindowPos(defer);
  return TRUE;
}

void CResizableLayout::ChangeControlSize(int unitWidth, int unitHeight) {
  // Without a current unit there is nothing to scale from, and a zero unit is refused.
  if (unitWidth == 0 || unitHeight == 0) return;
  if (m_nUnitWidth == 0 || m_nUnitHeight == 0) {
    m_nUnitWidth = unitWidth;
    m_nUnitHeight = unitHeight;
    return;
  }
  const double fx = static_cast<double>(unitWidth) / m_nUnitWidth;
  const double fy = static_cast<double>(unitHeight) / m_nUnitHeight;
  m_nMinWidth = static_cast<int>(m_nMinWidth * fx);
  m_nMinHeight = static_cast<int>(m_nMinHeight * fy);
  if (CFormView* wnd = GetResizableWnd()) {
    if (wnd->GetSafeHwnd()) wnd->SetScrollSizes(MM_TEXT, CSize(m_nMinWidth, m_nMinHeight));
  }
  m_nUnitWidth = unitWidth;
  m_nUnitHeight = unitHeight;
  for (SAnchor& a : m_anchors) {
    a.savedLeft = static_cast<int>(a.savedLeft * fx);
    a.savedRight = static_cast<int>(a.savedRight * fx);
    a.savedTop = static_cast<int>(a.savedTop * fy);
    a.savedBottom = static_cast<int>(a.savedBottom * fy);
    a.leftOffset = a.savedLeft - a.topLeft.cx * m_nMinWidth / m_nXBase;
    a.topOffset = a.savedTop - a.topLeft.cy * m_nMinHeight / m_nYBase;
    a.rightOffset = a.savedRight - a.bottomRight.cx * m_nMinWidth / m_nXBase;
    a.bottomOffset = a.savedBottom - a.bottomRight.cy * m_nMinHeight / m_nYBase;
  }
  ArrangeLayout();
}

IMPLEMENT_DYNAMIC(CResizableFormView, CFormView)

BEGIN_MESSAGE_MAP(CResizableFormView, CFormView)
  ON_WM_SIZE()
  ON_MESSAGE(WM_VESK_SET_UNIT, OnVeskSetUnit)
END_MESSAGE_MAP()

void CResizableFormView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
  ResizeParentToFit(FALSE);
  LayoutInitialUpdate();
  SetInitDone();
}

void CResizableFormView::ChangeControlSize(int unitWidth, int unitHeight) {
  CResizableLayout::ChangeControlSize(unitWidth, unitHeight);
}

void CResizableFormView::OnSize(UINT nType, int cx, int cy) {
  CFormView::OnSize(nType, cx, cy);
  if (ArrangeLayout()) Invalidate(TRUE);
}

LRESULT CResizableFormView::OnVeskSetUnit(WPARAM, LPARAM lParam) {
  ChangeControlSize(HIWORD(lParam), LOWORD(lParam));
  return 0;
}
