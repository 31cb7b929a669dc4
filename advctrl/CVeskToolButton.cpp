#include "CVeskToolButton.h"

#include <algorithm>

#include "platform/PaintDC.h"

namespace {

constexpr UINT_PTR kTipShowTimer = 100;
constexpr UINT_PTR kTipWatchTimer = 101;
constexpr UINT kTipWatchInterval = 2000;

struct SToolButtonSizes {
  int iconWidth, iconHeight, buttonWidth, buttonHeight;
  DWORD style;
};

const SToolButtonSizes kToolButtonSizes[] = {
    {16, 16, 20, 20, BS_ICON | BS_OWNERDRAW},
    {20, 20, 24, 24, BS_ICON | BS_OWNERDRAW},
    {62, 20, 66, 24, BS_BITMAP},
};

}  // namespace

// ---- tool button ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskToolButton, CButton)

BEGIN_MESSAGE_MAP(CVeskToolButton, CButton)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CVeskToolButton::SetToolButtonType(EToolButtonType type) {
  const int index = std::clamp(static_cast<int>(type), 0, 2);
  m_eType = static_cast<EToolButtonType>(index);
  m_nIconWidth = kToolButtonSizes[index].iconWidth;
  m_nIconHeight = kToolButtonSizes[index].iconHeight;
  m_nButtonWidth = kToolButtonSizes[index].buttonWidth;
  m_nButtonHeight = kToolButtonSizes[index].buttonHeight;
}

BOOL CVeskToolButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT&, CWnd* pParentWnd, UINT nID) {
  const DWORD style = dwStyle | kToolButtonSizes[static_cast<int>(m_eType)].style;
  if (!CButton::Create(lpszCaption, style, CRect(0, 0, m_nButtonWidth, m_nButtonHeight), pParentWnd, nID))
    return FALSE;
  m_crText = GetSysColor(COLOR_WINDOWTEXT);
  m_crBk = GetSysColor(COLOR_BTNFACE);
  m_brushBk.DeleteObject();
  m_brushBk.CreateSolidBrush(m_crBk);
  if (m_toolTip.Create(this)) {
    m_toolTip.AddTool(this, lpszCaption ? lpszCaption : "");
    m_toolTip.UpdateTipText(lpszCaption ? lpszCaption : "", this);
    m_toolTip.Activate(TRUE);
  }
  return TRUE;
}

BOOL CVeskToolButton::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
  return CButton::PreTranslateMessage(pMsg);
}

HBRUSH CVeskToolButton::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(m_brushBk.GetSafeHandle()); }

void CVeskToolButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (dis->itemAction != ODA_DRAWENTIRE) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect item(dis->rcItem);
  CPoint corner(2, 2);
  if (!IsDropDown())
    corner = CPoint((item.Width() - m_nIconWidth) / 2, (item.Height() - m_nIconHeight) / 2);
  if (m_bFrameEdge) {
    CRect frame(corner.x, corner.y, item.right, item.bottom);
    dc->DrawFrameControl(&frame, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
  if (HICON icon = reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON, 0)))
    ::DrawIconEx(dc->GetSafeHdc(), corner.x, corner.y, icon, m_nIconWidth, m_nIconHeight, 0, nullptr,
                 DI_NORMAL | DI_COMPAT);
  if (!IsDropDown()) return;
  const CRect part(corner.x, corner.y, item.right, item.bottom);
  const int x = (part.right - part.left) * 2 / 3 + 1;
  if (m_ePushType == ePushDropDownLine) {
    CRect line(x, 4, x + 2, part.bottom - 4);
    dc->DrawEdge(&line, BDR_SUNKENOUTER, BF_RECT);
  }
  const int y0 = part.bottom - (part.bottom - part.top) / 2;
  for (int k = 0; k < 3; ++k) {
    dc->MoveTo(x + 2 + k, y0 + k);
    dc->LineTo(x + 7 - k, y0 + k);
  }
}

CRect CVeskToolButton::DropDownRect() const {
  CRect client;
  GetClientRect(&client);
  client.left += (client.Width() / 3) * 2;
  return client;
}

void CVeskToolButton::DrawBorder(const CRect& rect, BOOL raised) {
  CClientDC dc(this);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  dc.Draw3dRect(&rect, raised ? light : shadow, raised ? shadow : light);
}

void CVeskToolButton::DrawFaceBorder(const CRect& rect) {
  CClientDC dc(this);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  dc.Draw3dRect(&rect, face, face);
}

void CVeskToolButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (IsDropDown() || !m_bTracking) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_HOVER | TME_LEAVE;
    tme.hwndTrack = GetSafeHwnd();
    tme.dwHoverTime = 10;
    m_bTracking = TrackMouseEvent(&tme);
  }
  CButton::OnMouseMove(nFlags, point);
}

void CVeskToolButton::OnMouseHover(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  const CRect drop = DropDownRect();
  if (IsDropDown() && drop.PtInRect(point)) {
    DrawBorder(drop, TRUE);
    DrawFaceBorder(CRect(client.left, client.top, drop.left, client.bottom));
  } else {
    DrawBorder(client, TRUE);
  }
  Default();
}

void CVeskToolButton::OnMouseLeave() {
  if (IsDropDown()) {
    Invalidate(TRUE);
  } else {
    CRect client;
    GetClientRect(&client);
    DrawFaceBorder(client);
  }
  m_bTracking = FALSE;
  Default();
}

void CVeskToolButton::OnLButtonDown(UINT nFlags, CPoint point) {
  if (IsDropDown()) {
    const CRect drop = DropDownRect();
    if (drop.PtInRect(point)) DrawBorder(drop, FALSE);
  } else {
    CRect client;
    GetClientRect(&client);
    DrawBorder(client, FALSE);
  }
  CButton::OnLButtonDown(nFlags, point);
}

void CVeskToolButton::OnLButtonUp(UINT nFlags, CPoint point) {
  if (IsDropDown()) {
    const CRect drop = DropDownRect();
    if (drop.PtInRect(point)) DrawBorder(drop, TRUE);
  } else {
    CRect client;
    GetClientRect(&client);
    DrawBorder(client, TRUE);
  }
  CButton::OnLButtonUp(nFlags, point);
}

// ---- separator -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CVeskSepButton, CButton)

BOOL CVeskSepButton::Create(LPCSTR, DWORD, const RECT&, CWnd* pParentWnd, UINT) {
  return CButton::Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 6, 20), pParentWnd, 0xFFFF);
}

void CVeskSepButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect r(dis->rcItem);
  r.DeflateRect(2, 2);
  dc->Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

// ---- balloon tip ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVeskToolTip, CWnd)
  ON_WM_PAINT()
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskToolTip::~CVeskToolTip() {
  if (GetSafeHwnd()) DestroyWindow();
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

BOOL CVeskToolTip::Create(CWnd* pParentWnd) {
  LPCSTR cls = AfxRegisterWndClass(0);
  const BOOL created = CreateEx(0, cls, "", WS_POPUP, 0, 0, 0, 0, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                                nullptr);
  m_pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  return created;
}

int CVeskToolTip::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  return 0;
}

void CVeskToolTip::Show(CString text, CPoint* point) {
  if (!point) return;
  m_x = point->x;
  m_y = point->y;
  m_strText = text;
  if (GetSafeHwnd()) {
    // A second Show before the delay ends starts the delay again.
    KillTimer(kTipShowTimer);
    m_nTimer = static_cast<UINT>(SetTimer(kTipShowTimer, static_cast<UINT>(m_nShowDelay), nullptr));
  }
}

void CVeskToolTip::Hide() {
  if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

void CVeskToolTip::SetFont(CFont* font) {
  m_pFont = font;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskToolTip::SetIcon(HICON icon) {
  if (m_hIcon && m_hIcon != icon) ::DestroyIcon(m_hIcon);
  m_hIcon = icon;
  m_nIconWidth = m_nIconHeight = 0;
  if (icon) {
    ICONINFO info{};
    if (::GetIconInfo(icon, &info)) {
      m_nIconWidth = static_cast<BYTE>(info.xHotspot * 2);
      m_nIconHeight = static_cast<BYTE>(info.yHotspot * 2);
      if (info.hbmMask) ::DeleteObject(info.hbmMask);
      if (info.hbmColor) ::DeleteObject(info.hbmColor);
    }
  }
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskToolTip::GetWindowRegion(CDC* pDC, HRGN* region, CSize* size) {
  CRect text(0, 0, 0, 0);
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  pDC->DrawText(m_strText, &text, DT_CALCRECT);
  if (oldFont) pDC->SelectObject(oldFont);
  text.InflateRect(12, 10);
  int w = text.Width();
  int h = text.Height();
  if (m_hIcon) {
    w += m_nIconWidth + 5;
    h = std::max(h, m_nIconHeight);
  }
  if (size) *size = CSize(w, h);
  if (!region) return;
  HRGN box = ::CreateRoundRectRgn(0, 0, w, h, 12, 10);
  const POINT pointer[3] = {{w - 12, h - 10}, {w - 12, h + 15}, {w - 37, h - 10}};
  HRGN tail = ::CreatePolygonRgn(pointer, 3, ALTERNATE);
  ::CombineRgn(box, box, tail, RGN_OR);
  ::DeleteObject(tail);
  *region = box;
}

void CVeskToolTip::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTipShowTimer) {
    KillTimer(kTipShowTimer);
    CClientDC dc(this);
    HRGN region = nullptr;
    CSize size;
    GetWindowRegion(&dc, &region, &size);
    SetWindowRgn(region, TRUE);
    SetWindowPos(&CWnd::wndTop, m_x - size.cx + 12, m_y - (size.cy + 25) + 10, size.cx, size.cy + 25,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_nTimer = static_cast<UINT>(SetTimer(kTipWatchTimer, kTipWatchInterval, nullptr));
  } else if (nIDEvent == kTipWatchTimer) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (cursor.x != m_x || cursor.y != m_y) {
      KillTimer(kTipWatchTimer);
      ShowWindow(SW_HIDE);
    }
  }
  CWnd::OnTimer(nIDEvent);
}

void CVeskToolTip::OnPaint() {
  CPaintDC dc(this);
  HRGN region = nullptr;
  CSize size;
  GetWindowRegion(&dc, &region, &size);
  HBRUSH window = ::CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  HBRUSH scroll = ::CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
  HBRUSH text = ::CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
  ::FillRgn(dc.GetSafeHdc(), region, window);
  ::FrameRgn(dc.GetSafeHdc(), region, scroll, 3, 3);
  ::FrameRgn(dc.GetSafeHdc(), region, text, 1, 1);
  ::DeleteObject(window);
  ::DeleteObject(scroll);
  ::DeleteObject(text);
  ::DeleteObject(region);
  CFont* oldFont = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  CRect textRect(m_hIcon ? 17 + m_nIconWidth : 12, 10, size.cx, size.cy);
  dc.DrawText(m_strText, &textRect, 0);
  dc.SetBkMode(oldMode);
  if (oldFont) dc.SelectObject(oldFont);
  if (m_hIcon) ::DrawIconEx(dc.GetSafeHdc(), 12, 10, m_hIcon, m_nIconWidth, m_nIconHeight, 0, nullptr, DI_NORMAL);
}

void CVeskToolTip::OnDestroy() {
  KillTimer(kTipShowTimer);
  KillTimer(kTipWatchTimer);
  if (m_hIcon) {
    ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
  }
  CWnd::OnDestroy();
}
