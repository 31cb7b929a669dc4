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
