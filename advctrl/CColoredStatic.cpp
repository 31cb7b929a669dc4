#include "CColoredStatic.h"

#include "platform/Gdi.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CColoredStatic, CStatic)

BEGIN_MESSAGE_MAP(CColoredStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CColoredStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CColoredStatic::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect text = client;
  CFont* font = GetFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  const COLORREF oldText = dc.GetTextColor();
  const COLORREF oldBk = dc.GetBkColor();
  const int oldMode = dc.GetBkMode();
  if (m_crBk > 0xFFFFFF) {
    dc.SetBkMode(TRANSPARENT);
  } else {
    dc.SetBkColor(m_crBk);
    dc.FillSolidRect(&client, m_crBk);
  }
  if (m_crRect <= 0xFFFFFF && m_crRect != m_crBk) {
    CPen pen(PS_SOLID, 1, m_crRect);
    CPen* oldPen = dc.SelectObject(&pen);
    if (m_uRectMask & 1) {
      dc.MoveTo(client.left, client.top);
      dc.LineTo(client.left, client.bottom);
      text.left += 1;
    }
    if (m_uRectMask & 2) {
      dc.MoveTo(client.left, client.top);
      dc.LineTo(client.right, client.top);
      text.top += 1;
    }
    if (m_uRectMask & 4) {
      dc.MoveTo(client.right - 1, client.top);
      dc.LineTo(client.right - 1, client.bottom);
      text.right -= 1;
    }
    if (m_uRectMask & 8) {
      dc.MoveTo(client.left, client.bottom - 1);
      dc.LineTo(client.right, client.bottom - 1);
      text.bottom -= 1;
    }
    dc.SelectObject(oldPen);
  }
  if (m_crText <= 0xFFFFFF) dc.SetTextColor(m_crText);
  CString caption;
  GetWindowText(caption);
  if (!caption.IsEmpty() && !client.IsRectEmpty()) {
    const DWORD style = GetStyle();
    UINT format = DT_VCENTER | DT_SINGLELINE;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    switch (style & 0x3) {
      case SS_CENTER:
        format |= DT_CENTER;
        break;
      case SS_RIGHT:
        format |= DT_RIGHT;
        break;
      default:
        format |= DT_LEFT;
        break;
    }
    dc.DrawText(caption, &text, format);
  }
  dc.SetTextColor(oldText);
  dc.SetBkColor(oldBk);
  dc.SetBkMode(oldMode);
  if (oldFont) dc.SelectObject(oldFont);
}
