#include "CFontPreviewButton.h"

void CFontPreviewButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct) return;
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!dc) return;
  CRect face(lpDrawItemStruct->rcItem);
  dc->FillSolidRect(&face, m_bkColor);
  CString caption;
  GetWindowText(caption);
  CFont* font = GetFont();
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(m_textColor);
  dc->DrawText(caption, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  if (old) dc->SelectObject(old);
  ::DrawEdge(dc->GetSafeHdc(), &face, EDGE_SUNKEN, BF_RECT);
}
