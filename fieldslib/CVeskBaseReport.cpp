#include "CVeskBaseReport.h"

#include <algorithm>

#include "CVeskFieldFactory.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"

IMPLEMENT_DYNAMIC(CVeskBaseReport, CVeskAdvListCtrl)

BEGIN_MESSAGE_MAP(CVeskBaseReport, CVeskAdvListCtrl)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ENDDRAG, 0, OnHdnEnddrag)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

CVeskBaseReport::~CVeskBaseReport() { DeleteFieldObjects(); }

void CVeskBaseReport::RegisterCommodityData() {}
void CVeskBaseReport::UnRegisterCommodityData() {}

int CVeskBaseReport::LibraryUnitWidth() { return VeskReportUnitWidth(0); }

void CVeskBaseReport::DeleteFieldObjects() {
  m_fieldObjects.Clear();
}

void CVeskBaseReport::SetTotalColumns(const std::vector<enumFieldType>& total) {
  m_total = total;
  DeleteFieldObjects();
  for (enumFieldType field : m_total) m_fieldObjects.Ensure(field);
}

void CVeskBaseReport::InsertFieldColumn(enumFieldType field, const CString& caption) {
  const CVeskFieldsClass* object = m_fieldObjects.Find(field);
  const int unit = VeskReportUnitWidth(GetCurFontWidth());
  InsertColumn(GetColumnCount(), caption, LVCFMT_CENTER, object->GetFieldWidth() * unit);
}

void CVeskBaseReport::SetColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating,
                                 const std::vector<CString>& captions) {
  for (int n = GetColumnCount(); n > 0; --n) DeleteColumn(0);
  m_fixed.clear();
  m_floating.clear();
  for (enumFieldType field : fixed) {
    const CVeskFieldsClass* object = m_fieldObjects.Find(field);
    if (!object) continue;
    const size_t k = m_fixed.size();
    m_fixed.push_back(field);
    InsertFieldColumn(field, k < captions.size() ? captions[k] : CString(object->GetColumnName()));
  }
  for (enumFieldType field : floating) {
    const CVeskFieldsClass* object = m_fieldObjects.Find(field);
    if (!object) continue;
    m_floating.push_back(field);
    InsertFieldColumn(field, CString(object->GetColumnName()));
  }
  m_nFloatOffset = 0;
}

void CVeskBaseReport::SetColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating) {
  SetColumns(fixed, floating, std::vector<CString>());
}

void CVeskBaseReport::GetFixedColumns(std::vector<enumFieldType>* out) const {
  if (out) *out = m_fixed;
}

void CVeskBaseReport::GetFloatColumns(std::vector<enumFieldType>* out) const {
  if (!out) return;
  out->clear();
  const int fixedCount = GetFixedColumnCount();
  const int items = GetColumnCount();
  const int hidden = fixedCount + GetFloatColumnCount() - items;
  for (int i = 0; i < hidden && i < GetFloatColumnCount(); ++i) out->push_back(m_floating[i]);
  CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  if (!header) return;
  for (int p = fixedCount; p < items; ++p) {
    const int index = hidden + header->OrderToIndex(p) - fixedCount;
    if (index >= 0 && index < GetFloatColumnCount()) out->push_back(m_floating[index]);
  }
}

CVeskBaseReport::enumFieldType CVeskBaseReport::GetFieldType(UINT column) const {
  const size_t n = column;
  if (n < m_fixed.size()) return m_fixed[n];
  const size_t index = static_cast<size_t>(m_nFloatOffset) + n - m_fixed.size();
  return index < m_floating.size() ? m_floating[index] : static_cast<enumFieldType>(-1);
}

CVeskFieldsClass* CVeskBaseReport::GetFieldsClass(enumFieldType field) const {
  return m_fieldObjects.Find(field);
}

int CVeskBaseReport::GetFieldWidthUnit(enumFieldType field) const {
  const CVeskFieldsClass* object = GetFieldsClass(field);
  return object ? object->GetFieldWidth() : 0;
}

int CVeskBaseReport::GetFieldWidthPixel(enumFieldType field) const {
  const CVeskFieldsClass* object = GetFieldsClass(field);
  return object ? object->GetFieldWidth() * LibraryUnitWidth() : 0;
}

void CVeskBaseReport::SetFieldWidth(enumFieldType field, int characters) {
  if (CVeskFieldsClass* object = GetFieldsClass(field)) object->SetFieldWidth(characters);
}

void CVeskBaseReport::SyncFieldWidth() {
  const int unit = LibraryUnitWidth();
  for (int n = 0, count = GetColumnCount(); n < count; ++n)
    SetColumnWidth(n, static_cast<int16_t>(GetFieldWidthUnit(GetFieldType(static_cast<UINT>(n))) * unit));
}

void CVeskBaseReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  const CVeskFieldsClass* object = GetFieldsClass(GetFieldType(column));
  if (!object || row >= m_group.size()) return;
  object->GetFieldIndirect(m_group[row], &cell);
}

void CVeskBaseReport::SetCommodityGroup(const std::vector<unsigned int>& ids, BOOL redraw) {
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  UnRegisterCommodityData();
  m_group = ids;
  RegisterCommodityData();
  SetItemCountEx(static_cast<int>(m_group.size()), LVSICF_NOINVALIDATEALL);
  if (redraw) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskBaseReport::ClearCommodityGroup(BOOL redraw) {
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  UnRegisterCommodityData();
  m_group.clear();
  if (redraw) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

CString CVeskBaseReport::GetCurFieldText(enumFieldType field) {
  const CVeskFieldsClass* object = GetFieldsClass(field);
  const int row = GetNextItem(-1, LVNI_SELECTED);
  if (!object || row < 0 || static_cast<size_t>(row) >= m_group.size()) return CString();
  _FIELDINDIRECT cell;
  object->GetFieldIndirect(m_group[row], &cell);
  return cell.strText;
}

int CVeskBaseReport::ClickInPriceFlag(UINT column) const {
  const enumFieldType field = GetFieldType(column);
  const uint32_t index = field >> 16;
  if ((field & 0xFFFF) == 0 && (index == 2 || index == 20 || index == 21)) return static_cast<int>(index);
  return 29;
}

BOOL CVeskBaseReport::IsIncludesField(std::vector<enumFieldType> all, std::vector<enumFieldType> part) {
  std::stable_sort(all.begin(), all.end());
  std::stable_sort(part.begin(), part.end());
  return std::includes(all.begin(), all.end(), part.begin(), part.end()) ? TRUE : FALSE;
}

LRESULT CVeskBaseReport::OnVeskSetFont(WPARAM wParam, LPARAM) {
  SendMessage(WM_SETFONT, wParam, TRUE);
  SyncFieldWidth();
  return 1;
}

BOOL CVeskBaseReport::OnHdnItemchanged(UINT, NMHDR* notify, LRESULT*) {
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  const int unit = LibraryUnitWidth();
  if (header && header->pitem && (header->pitem->mask & HDI_WIDTH) && unit > 0)
    SetFieldWidth(GetFieldType(static_cast<UINT>(header->iItem)), header->pitem->cxy / unit);
  return FALSE;
}

void CVeskBaseReport::OnHdnBegindrag(NMHDR* notify, LRESULT* result) {
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  *result = (header && header->iItem < GetFixedColumnCount()) ? 1 : 0;
}

void CVeskBaseReport::OnHdnEnddrag(NMHDR* notify, LRESULT* result) {
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  if (!header || header->iItem < GetFixedColumnCount() || (header->pitem && header->pitem->iOrder < GetFixedColumnCount())) {
    *result = 1;
    return;
  }
  const int top = GetTopIndex();
  RedrawItems(top, top + GetCountPerPage());
  *result = 0;
}

void CVeskBaseReport::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL, 0);
  CVeskAdvListCtrl::OnNcCalcSize(calcValidRects, params);
}
