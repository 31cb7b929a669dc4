#include "OTRCellText.h"

void DrawOTRCellText(CDC* dc, const CString& text, CRect rect, UINT format, bool underline) {
  if (!underline) {
    dc->DrawText(text, &rect, format);
    return;
  }
  CFont* current = dc->GetCurrentFont();
  LOGFONT lf{};
  if (!current || !current->GetLogFont(&lf)) {
    dc->DrawText(text, &rect, format);
    return;
  }
  lf.lfUnderline = 1;
  CFont copy;
  copy.CreateFontIndirect(&lf);
  CFont* old = dc->SelectObject(&copy);
  dc->DrawText(text, &rect, format);
  dc->SelectObject(old);
}

CRect FillOTRCellBack(CDC* dc, const RECT& cell, COLORREF back) {
  CRect fill(cell.left + 1, cell.top + 1, cell.right, cell.bottom);
  dc->FillSolidRect(&fill, back);
  return CRect(cell.left + 1, cell.top, cell.right - 1, cell.bottom);
}
