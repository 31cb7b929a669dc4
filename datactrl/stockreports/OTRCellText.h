// The text of one account-report cell, underlined or not, in the DC's current font.
#pragma once

#include "platform/CString.h"
#include "platform/Gdi.h"

void DrawOTRCellText(CDC* dc, const CString& text, CRect rect, UINT format, bool underline);

// Fills a cell's background, all but the grid lines along its top and left, with `back`, and
// returns the rectangle its text goes in: one pixel in from the left and the right.
CRect FillOTRCellBack(CDC* dc, const RECT& cell, COLORREF back);

// A cell's own background where its style has one, then the style's text colour.
template <class Style>
void SetOTRCellColours(CDC* dc, const CRect& text, const Style& s) {
  if (s.fillBack) dc->FillSolidRect(&text, s.crBack);
  dc->SetTextColor(s.crText);
}

// The columns that stand on their own ground (terms, currency, channel): centred text.
template <class Style>
void SetOTRGroundCellLook(Style& s, COLORREF text, COLORREF back) {
  s.crText = text;
  s.crBack = back;
  s.fillBack = true;
  s.format = DT_CENTER;
}

// A drawn cell's ground, its style's colours over it and a transparent text background; returns
// the rectangle its text goes in.
template <class Style>
CRect BeginOTRCell(CDC* dc, const RECT& cell, COLORREF back, const Style& s) {
  const CRect text = FillOTRCellBack(dc, cell, back);
  SetOTRCellColours(dc, text, s);
  dc->SetBkMode(TRANSPARENT);
  return text;
}

// A plain cell's colours and text, in its style's alignment and underlined where the style says.
template <class Style>
void DrawOTRStyledCell(CDC* dc, const CRect& text, const Style& s) {
  SetOTRCellColours(dc, text, s);
  DrawOTRCellText(dc, s.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | s.format, s.underline);
}
