#include "CVeskFieldDisplay.h"

#include "CVeskFieldFactory.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskFieldCellPainter.h"

namespace {
void FieldDisplayLayoutColours(_FIELDINDIRECT& record) {
  CVeskPalette* p = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  if (p->GetLayoutGroupIndex() == 0) return;
  const int kind = record.nColorKind;
  if (kind == 0 || kind == 2 || kind == 7) record.clrText = p->GetLayoutColor(5);
  if (kind != 4 && kind != 6 && kind != 8) record.clrBk = p->GetLayoutColor(4);
}
}  // namespace

CVeskFieldDisplay::CVeskFieldDisplay(const CVeskFieldDisplay& other) : CVeskDisplay(other) { CopyFieldsFrom(other); }

CVeskFieldDisplay& CVeskFieldDisplay::operator=(const CVeskFieldDisplay& other) {
  if (this != &other) {
    RemoveAllFieldClassType();
    CVeskDisplay::operator=(other);
    CopyFieldsFrom(other);
  }
  return *this;
}

CVeskFieldDisplay::~CVeskFieldDisplay() {
  for (auto& [type, place] : m_fields) CVeskFieldFactory::DestroyFieldClass(place.field);
}

void CVeskFieldDisplay::CopyFieldsFrom(const CVeskFieldDisplay& other) {
  m_uCommodity = other.m_uCommodity;
  m_pBackupFont = other.m_pBackupFont;
  m_cellFields = other.m_cellFields;
  m_fields.clear();
  for (const auto& [type, place] : other.m_fields) {
    if (CVeskFieldsClass* copy = CVeskFieldFactory::CreateFieldClass(type)) m_fields[type] = {place.row, place.column, copy};
  }
}

BOOL CVeskFieldDisplay::SetFiledSize(unsigned long rows, unsigned long columns, BOOL percentage) {
  CVeskDisplay::SetFiledSize(rows, columns, percentage);
  m_cellFields.assign(static_cast<size_t>(rows * columns), -1);
  return TRUE;
}

BOOL CVeskFieldDisplay::SetFieldClassType(unsigned long row, unsigned long column, enumFieldType field) {
  if (!IsValid(row, column)) return FALSE;
  CVeskFieldsClass* object = CVeskFieldFactory::CreateFieldClass(field);
  if (!object) return FALSE;
  const size_t index = static_cast<size_t>(GetFieldIndex(row, column));
  if (m_fields.count(field) == 0) {
    m_fields[field] = {static_cast<int>(row), static_cast<int>(column), object};
    m_cellFields[index] = static_cast<int>(field);
  } else {
    m_cellFields[index] = -1;
    CVeskFieldFactory::DestroyFieldClass(object);
  }
  return TRUE;
}

void CVeskFieldDisplay::RemoveAllFieldClassType() {
  for (auto& [type, place] : m_fields) CVeskFieldFactory::DestroyFieldClass(place.field);
  m_fields.clear();
  for (int& f : m_cellFields) f = -1;
}

BOOL CVeskFieldDisplay::GetFieldClassPos(enumFieldType field, int& row, int& column) const {
  const auto found = m_fields.find(field);
  if (found == m_fields.end()) {
    row = column = -1;
    return FALSE;
  }
  row = found->second.row;
  column = found->second.column;
  return TRUE;
}

void CVeskFieldDisplay::UpdateField(int row, int column, CDC* dc) {
  if (!dc || row < 0 || column < 0) return;
  CRect cell;
  GetFieldRect(static_cast<unsigned long>(row), static_cast<unsigned long>(column), cell);
  CVeskMemDC mem(*dc, &cell);
  DrawCell(&mem, static_cast<unsigned long>(row), static_cast<unsigned long>(column));
}

BOOL CVeskFieldDisplay::UpdateFieldClass(CDC* dc, enumFieldType field) {
  if (!IsValidCommodityID()) return FALSE;
  const auto found = m_fields.find(field);
  if (found == m_fields.end()) return FALSE;
  UpdateField(found->second.row, found->second.column, dc);
  return TRUE;
}

BOOL CVeskFieldDisplay::UpdateFieldClass(CDC* dc, int row, int column) {
  if (row < 0 || column < 0 || !IsValid(static_cast<unsigned long>(row), static_cast<unsigned long>(column))) return FALSE;
  UpdateField(row, column, dc);
  return TRUE;
}

BOOL CVeskFieldDisplay::UpdateFieldClass(CDC* dc, int row, int column, UINT commodity, enumFieldType field) {
  if (row < 0 || column < 0 || !IsValid(static_cast<unsigned long>(row), static_cast<unsigned long>(column))) return FALSE;
  DrawCellDirect(dc, static_cast<unsigned long>(row), static_cast<unsigned long>(column), commodity, field);
  return TRUE;
}

void CVeskFieldDisplay::RecoverFieldIndirect(enumFieldType, _FIELDINDIRECT*) const {}

int CVeskFieldDisplay::GetCellField(unsigned long row, unsigned long column) const {
  const size_t index = static_cast<size_t>(GetFieldIndex(row, column));
  return IsValid(row, column) && index < m_cellFields.size() ? m_cellFields[index] : -1;
}

const CVeskFieldsClass* CVeskFieldDisplay::GetPlacedField(enumFieldType field) const {
  const auto found = m_fields.find(field);
  return found == m_fields.end() ? nullptr : found->second.field;
}

void CVeskFieldDisplay::DrawCell(CDC* dc, unsigned long row, unsigned long column) const {
  if (!IsValidCommodityID()) {
    CVeskDisplay::DrawCell(dc, row, column);
    return;
  }
  const size_t index = static_cast<size_t>(GetFieldIndex(row, column));
  const int cellField = index < m_cellFields.size() ? m_cellFields[index] : -1;
  CFont* font = GetCurFont();
  if (cellField == -1) {
    CFont* old = font ? dc->SelectObject(font) : nullptr;
    CVeskDisplay::DrawCell(dc, row, column);
    if (old) dc->SelectObject(old);
    return;
  }
  const auto found = m_fields.find(static_cast<enumFieldType>(cellField));
  if (found == m_fields.end()) return;
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  CRect cell;
  GetFieldRect(row, column, cell);
  dc->FillSolidRect(&cell, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(4));
  _FIELDINDIRECT record;
  found->second.field->GetFieldIndirect(m_uCommodity, &record);
  if (m_pBackupFont) {
    CRect measured(0, 0, 0, 0);
    dc->DrawText(record.strText, &measured, DT_CALCRECT | DT_SINGLELINE);
    if (cell.Width() - 10 < measured.Width()) {
      CFont* prior = dc->SelectObject(m_pBackupFont);
      if (!old) old = prior;
    }
  }
  CRect paint = cell;
  DWORD format = 0;
  if (GetFieldClassDrawTextStyle(row, column, format) && !(format & DT_RIGHT)) {
    const CString shown = record.strText + record.strUnit;
    paint.right = paint.left + dc->GetTextExtent(shown.GetString(), shown.GetLength()).cx + 8;
  }
  FieldDisplayLayoutColours(record);
  RecoverFieldIndirect(found->first, &record);
  record.strMark.Empty();
  PaintFieldCell(dc, paint, record);
  if (old) dc->SelectObject(old);
  DrawGridLine(dc, row, column);
}

void CVeskFieldDisplay::DrawCellDirect(CDC* dc, unsigned long row, unsigned long column, UINT commodity,
                                       enumFieldType field) const {
  CVeskFieldsClass* object = CVeskFieldFactory::CreateFieldClass(field);
  if (!object) return;
  _FIELDINDIRECT record;
  object->GetFieldIndirect(commodity, &record);
  FieldDisplayLayoutColours(record);
  CFont* font = GetCurFont();
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  CRect cell;
  GetFieldRect(row, column, cell);
  PaintFieldCell(dc, cell, record);
  if (old) dc->SelectObject(old);
  DrawGridLine(dc, row, column);
  CVeskFieldFactory::DestroyFieldClass(object);
}
