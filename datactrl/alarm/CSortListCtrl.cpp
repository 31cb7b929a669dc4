#include "CSortListCtrl.h"

#include <cstdlib>
#include <cstring>

#include "platform/Archive.h"
#include "platform/Collation.h"
#include "platform/Gdi.h"

IMPLEMENT_DYNAMIC(CSortHeaderCtrl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CSortListCtrl, CListCtrl)

namespace {

bool SortListAllDigits(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

bool SortListIsDate(const CString& text) {
  if (text.GetLength() != 10) return false;
  for (int i = 0; i < 10; ++i) {
    const char c = text[i];
    if (i == 2 || i == 5) {
      if (c != '/') return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

int SortListCompareDates(const CString& a, const CString& b) {
  const int parts[3][2] = {{6, 4}, {3, 2}, {0, 2}};
  for (const auto& part : parts) {
    const int x = std::atoi(a.Mid(part[0], part[1]));
    const int y = std::atoi(b.Mid(part[0], part[1]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

// ---- header ----

void CSortHeaderCtrl::SetSortArrow(int column, BOOL ascending) {
  m_nSortColumn = column;
  m_bAscending = ascending;
  if (column != -1 && GetSafeHwnd()) {
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (GetItem(column, &item)) {
      item.fmt |= HDF_OWNERDRAW;
      SetItem(column, &item);
    }
  }
  if (GetSafeHwnd()) Invalidate();
}

CString CSortHeaderCtrl::GetDrawText(int itemIndex) const {
  char buffer[255] = {};
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer;
  item.cchTextMax = sizeof(buffer);
  GetItem(itemIndex, &item);
  CString text(buffer);
  if (itemIndex == m_nSortColumn) text += m_bAscending ? "▲" : "▼";
  return text;
}

void CSortHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  CDC* dc = CDC::FromHandle(draw->hDC);
  const int saved = dc->SaveDC();
  const CString text = GetDrawText(static_cast<int>(draw->itemID));
  CRect rect(draw->rcItem);
  rect.DeflateRect(1, 1);
  dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS);
  dc->RestoreDC(saved);
}

void CSortHeaderCtrl::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const int count = GetItemCount();
    if (count < 0) return;
    ar << count;
    for (int i = 0; i < count; ++i) {
      HDITEM item{};
      item.mask = HDI_WIDTH;
      GetItem(i, &item);
      ar << static_cast<int>(item.cxy);
    }
    return;
  }
  int count = 0;
  ar >> count;
  if (count != GetItemCount()) return;
  for (int i = 0; i < count; ++i) {
    int width = 0;
    ar >> width;
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    SetItem(i, &item);
  }
}

// ---- list ----

BEGIN_MESSAGE_MAP(CSortListCtrl, CListCtrl)
  ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

// A list made on a dialog already has its header when subclassed; a created one gets it in WM_CREATE.
void CSortListCtrl::AttachHeader() {
  if (m_header.GetSafeHwnd()) return;
  if (CHeaderCtrl* own = GetHeaderCtrl(); own && own->GetSafeHwnd() && own != &m_header)
    m_header.SubclassWindow(own->GetSafeHwnd());
}

void CSortListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  AttachHeader();
}

int CSortListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CListCtrl::OnCreate(create) == -1) return -1;
  AttachHeader();
  return 0;
}

BOOL CSortListCtrl::SetHeadings(const CString& headings) {
  int start = 0;
  for (;;) {
    const int comma = headings.Find(',', start);
    if (comma == -1) break;
    const CString caption = headings.Mid(start, comma - start);
    const int semicolon = headings.Find(';', comma + 1);
    const CString width =
        semicolon == -1 ? headings.Mid(comma + 1) : headings.Mid(comma + 1, semicolon - comma - 1);
    if (InsertColumn(m_nColumns, caption, LVCFMT_CENTER, std::atoi(width)) == -1) return FALSE;
    ++m_nColumns;
    if (semicolon == -1) break;
    start = semicolon + 1;
  }
  return TRUE;
}

int CSortListCtrl::AddItem(std::initializer_list<const char*> texts) {
  if (m_nColumns <= 0) return -1;
  std::vector<CString> copies(static_cast<size_t>(m_nColumns));
  size_t column = 0;
  for (const char* text : texts) {
    if (column >= copies.size()) break;
    copies[column++] = text ? text : "";
  }
  const int row = InsertItem(GetItemCount(), copies[0]);
  if (row == -1) return -1;
  for (int c = 1; c < m_nColumns; ++c) CListCtrl::SetItemText(row, c, copies[static_cast<size_t>(c)]);
  SetTextArray(row, std::move(copies));
  return row;
}

CSortListCtrl::SRowData* CSortListCtrl::GetTextArray(int row) const {
  return reinterpret_cast<SRowData*>(CListCtrl::GetItemData(row));
}

void CSortListCtrl::SetTextArray(int row, std::vector<CString> texts) {
  auto* data = new SRowData{std::move(texts), static_cast<DWORD_PTR>(row)};
  CListCtrl::SetItemData(row, reinterpret_cast<DWORD_PTR>(data));
}

void CSortListCtrl::FreeItemMemory(int row) {
  delete GetTextArray(row);
  CListCtrl::SetItemData(row, 0);
}

void CSortListCtrl::FreeAllRows() {
  if (!GetSafeHwnd()) return;
  for (int row = 0; row < GetItemCount(); ++row) FreeItemMemory(row);
}

BOOL CSortListCtrl::SetItemText(int row, int column, LPCSTR text) {
  if (!CListCtrl::SetItemText(row, column, text)) return FALSE;
  SRowData* data = GetTextArray(row);
  if (data && column >= 0 && column < static_cast<int>(data->texts.size()))
    data->texts[static_cast<size_t>(column)] = text ? text : "";
  return TRUE;
}

BOOL CSortListCtrl::SetItemData(int row, DWORD_PTR value) {
  if (row < 0 || row >= GetItemCount()) return FALSE;
  SRowData* data = GetTextArray(row);
  if (!data) return FALSE;
  data->value = value;
  return TRUE;
}

DWORD_PTR CSortListCtrl::GetItemData(int row) const {
  const SRowData* data = GetTextArray(row);
  return data ? data->value : 0;
}

CString CSortListCtrl::GetStoredText(int row, int column) const {
  const SRowData* data = GetTextArray(row);
  if (!data || column < 0 || column >= static_cast<int>(data->texts.size())) return CString();
  return data->texts[static_cast<size_t>(column)];
}

BOOL CSortListCtrl::DeleteItem(int row) {
  FreeItemMemory(row);
  return CListCtrl::DeleteItem(row);
}

BOOL CSortListCtrl::DeleteAllItems() {
  FreeAllRows();
  return CListCtrl::DeleteAllItems();
}

void CSortListCtrl::Sort(int column, BOOL ascending) {
  m_nSortColumn = column;
  m_bAscending = ascending;
  m_header.SetSortArrow(column, ascending);
  if (column != -1) SortItems(&CSortListCtrl::CompareFunction, reinterpret_cast<DWORD_PTR>(this));
}

void CSortListCtrl::SortColumnInfo() { Sort(m_nSortColumn, m_bAscending); }

int CSortListCtrl::CompareFunction(LPARAM data1, LPARAM data2, LPARAM control) {
  const auto* list = reinterpret_cast<const CSortListCtrl*>(control);
  const auto* a = reinterpret_cast<const SRowData*>(data1);
  const auto* b = reinterpret_cast<const SRowData*>(data2);
  const size_t column = static_cast<size_t>(list->m_nSortColumn);
  const CString t1 = a && column < a->texts.size() ? a->texts[column] : CString();
  const CString t2 = b && column < b->texts.size() ? b->texts[column] : CString();
  const bool ascending = list->m_bAscending != FALSE;
  if (SortListAllDigits(t1)) {
    const int x = std::atoi(t1), y = std::atoi(t2);
    const int order = x < y ? -1 : (x == y ? 0 : 1);
    return ascending ? order : -order;
  }
  if (!SortListIsDate(t1)) return ascending ? lstrcmpA(t1, t2) : lstrcmpA(t2, t1);
  return ascending ? SortListCompareDates(t1, t2) : SortListCompareDates(t2, t1);
}

void CSortListCtrl::OnColumnClick(NMHDR* header, LRESULT* result) {
  const auto* view = reinterpret_cast<NMLISTVIEW*>(header);
  const BOOL ascending = (view->iSubItem != m_nSortColumn || !m_bAscending) ? TRUE : FALSE;
  Sort(view->iSubItem, ascending);
  *result = 0;
}

void CSortListCtrl::OnDestroy() {
  FreeAllRows();
  if (m_header.GetSafeHwnd()) m_header.UnsubclassWindow();
  CListCtrl::OnDestroy();
}
