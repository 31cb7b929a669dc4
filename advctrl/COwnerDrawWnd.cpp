#include "COwnerDrawWnd.h"

#include "CVeskMemDC.h"
#include "GroupedNumberFormat.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(COwnerDrawWnd, CWnd)

BEGIN_MESSAGE_MAP(COwnerDrawWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

COwnerDrawWnd::COwnerDrawWnd()
    : m_hFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))),
      m_crText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crBk(GetSysColor(COLOR_WINDOW)) {}

LPCSTR COwnerDrawWnd::RegisterWndClass() {
  WNDCLASS wc{};
  HINSTANCE instance = AfxGetInstanceHandle();
  if (GetClassInfo(instance, WndClassName, &wc)) return WndClassName;
  wc = WNDCLASS{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = WndClassName;
  return AfxRegisterClass(&wc) ? WndClassName : nullptr;
}

BOOL COwnerDrawWnd::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  LPCSTR cls = RegisterWndClass();
  if (!cls) return FALSE;
  return CWnd::Create(cls, lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
}

COLORREF COwnerDrawWnd::SetTextColor(COLORREF color) {
  const COLORREF old = m_crText;
  m_crText = color;
  return old;
}

COLORREF COwnerDrawWnd::SetBkColor(COLORREF color) {
  const COLORREF old = m_crBk;
  m_crBk = color;
  return old;
}

UINT COwnerDrawWnd::SetDrawTextFormat(UINT format) {
  const UINT old = m_uFormat;
  m_uFormat = format;
  return old;
}

UINT COwnerDrawWnd::ModityDrawTextFormat(UINT remove, UINT add) {
  const UINT old = m_uFormat;
  m_uFormat = (m_uFormat & ~remove) | add;
  return old;
}

BOOL COwnerDrawWnd::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT COwnerDrawWnd::OnSetText(WPARAM, LPARAM) {
  const LRESULT result = Default();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return result;
}

LRESULT COwnerDrawWnd::OnSetFont(WPARAM wParam, LPARAM lParam) {
  m_hFont = reinterpret_cast<HFONT>(wParam);
  if (LOWORD(lParam)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
}

LRESULT COwnerDrawWnd::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }

void COwnerDrawWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_crBk);
  CString text;
  GetWindowText(text);
  if (text.IsEmpty()) return;
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ oldFont = font ? dc.SelectObject(static_cast<HGDIOBJ>(font)) : nullptr;
  const COLORREF oldText = dc.SetTextColor(m_crText);
  const COLORREF oldBk = dc.SetBkColor(m_crBk);
  dc.DrawText(text, &client, m_uFormat);
  dc.SetTextColor(oldText);
  dc.SetBkColor(oldBk);
  if (oldFont) dc.SelectObject(oldFont);
}

IMPLEMENT_DYNAMIC(CSimpleBar, CWnd)

BEGIN_MESSAGE_MAP(CSimpleBar, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CSimpleBar::SetBarValue(double first, double second) {
  if (first == m_dFirst && second == m_dSecond) return;
  m_dFirst = first;
  m_dSecond = second;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CSimpleBar::SetBarColor(COLORREF first, COLORREF second) {
  if (first == m_crFirst && second == m_crSecond) return;
  m_crFirst = first;
  m_crSecond = second;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

BOOL CSimpleBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CSimpleBar::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  const double total = m_dFirst + m_dSecond;
  if (total == 0) {
    dc.FillSolidRect(&client, m_crBk);
    return;
  }
  const int w = client.Width(), h = client.Height();
  if (m_dSecond > 0) dc.FillSolidRect(0, 0, w, h, m_crSecond);
  if (m_dFirst > 0) dc.FillSolidRect(0, 0, static_cast<int>(m_dFirst * w / total), h, m_crFirst);
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  CRect text = client;
  text.DeflateRect(2, 0);
  CString value;
  VeskUtility::VolumeFormatA(value, static_cast<int64_t>(m_dFirst), 1);
  dc.DrawText(value, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  VeskUtility::VolumeFormatA(value, static_cast<int64_t>(m_dSecond), 1);
  dc.DrawText(value, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
