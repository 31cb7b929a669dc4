#include "CVeskButton.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Gdi.h"

namespace {

const COLORREF kButtonNoColor = 0xFFFFFFFF;

COLORREF ButtonStyleColor(uint32_t style) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetStyleColor(style) : kButtonNoColor;
}

}  // namespace

IMPLEMENT_DYNCREATE(CVeskButton, CButton)

BEGIN_MESSAGE_MAP(CVeskButton, CButton)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskButton::CVeskButton() : m_crBk(kButtonNoColor), m_crText(GetSysColor(COLOR_WINDOWTEXT)) {}

CVeskButton::~CVeskButton() {
  if (m_hBrush) DeleteObject(m_hBrush);
}

BOOL CVeskButton::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                         CCreateContext*) {
  return CButton::Create(lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CVeskButton::RemakeBrush() {
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = m_crBk <= 0xFFFFFF ? CreateSolidBrush(m_crBk) : nullptr;
}

void CVeskButton::SetBKColor(COLORREF color) {
  m_crBk = color;
  RemakeBrush();
}

void CVeskButton::SetBeShinyButton(BOOL shiny) {
  m_crBk = ButtonStyleColor(shiny ? 5 : 3);
  m_crText = ButtonStyleColor(shiny ? 4 : 2);
}

HBRUSH CVeskButton::CtlColor(CDC* pDC, UINT) {
  if (!m_hBrush) return nullptr;
  pDC->SetBkMode(TRANSPARENT);
  return m_hBrush;
}

int CVeskButton::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CButton::OnCreate(lpCreateStruct) == -1) return -1;
  m_crBk = ButtonStyleColor(3);
  m_crText = ButtonStyleColor(2);
  if (m_crBk <= 0xFFFFFF) RemakeBrush();
  return 0;
}

void CVeskButton::PreSubclassWindow() {
  if (m_crBk <= 0xFFFFFF) RemakeBrush();
  CButton::PreSubclassWindow();
}

void CVeskButton::OnDestroy() {
  CButton::OnDestroy();
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = nullptr;
}

void CVeskButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect r(dis->rcItem);
  if (m_crBk <= 0xFFFFFF) dc->FillSolidRect(&r, m_crBk);
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  dc->DrawEdge(&r, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  dc->SetTextColor(m_crText);
  CString text;
  GetWindowText(text);
  if (dis->itemState & ODS_DISABLED) {
    const CSize size = dc->GetTextExtent(text);
    int x = (r.left + r.right) / 2 - size.cx / 2;
    int y = (r.top + r.bottom) / 2 - size.cy / 2;
    if (selected) {
      ++x;
      ++y;
    }
    dc->DrawState(CPoint(x, y), CSize(0, 0), text, DSS_DISABLED | DST_PREFIXTEXT, TRUE, 0, nullptr);
  } else {
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
  }
  if (dis->itemState & ODS_FOCUS) {
    CRect focus = r;
    focus.DeflateRect(3, 3);
    dc->DrawFocusRect(&focus);
  }
}
