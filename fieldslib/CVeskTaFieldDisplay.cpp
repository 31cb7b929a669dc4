#include "CVeskTaFieldDisplay.h"

#include "platform/Gdi.h"

void CVeskTaFieldDisplay::DrawCell(CDC* dc, unsigned long row, unsigned long column) const {
  if (m_nPrintStatus == 0) {
    CVeskFieldDisplay::DrawCell(dc, row, column);
    return;
  }
  const int cellField = GetCellField(row, column);
  if (!IsValidCommodityID() || cellField == -1) {
    CVeskDisplay::DrawCell(dc, row, column);
    return;
  }
  const CVeskFieldsClass* field = GetPlacedField(static_cast<enumFieldType>(cellField));
  if (!field) return;
  CRect cell;
  GetFieldRect(row, column, cell);
  _FIELDINDIRECT record;
  field->GetFieldIndirect(GetCommodityID(), &record);
  CFont* font = GetCurFont();
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  dc->SetTextColor(RGB(0, 0, 0));
  CRect paper(cell.left + 1, cell.top + 1, cell.right, cell.bottom);
  dc->FillSolidRect(&paper, RGB(255, 255, 255));
  CRect text(paper.left + 2, paper.top, paper.right - 2, paper.bottom);
  UINT format = record.uTextFormat;
  // A number wider than its cell keeps its beginning in view.
  if ((format & DT_RIGHT) && dc->GetTextExtent(record.strText).cx > text.Width()) format &= ~static_cast<UINT>(DT_RIGHT);
  dc->DrawText(record.strText, &text, format);
  if (old) dc->SelectObject(old);
  DrawGridLine(dc, row, column);
}
