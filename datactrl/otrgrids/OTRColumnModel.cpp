#include "OTRColumnModel.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskFontHolder.h"
#include "CVeskListCtrl.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskCsvText.h"
#include "platform/CodePage.h"
#include "platform/Controls/BasicControls.h"

namespace {

// Pieces of a saving string cut at ","; a trailing "," adds no piece, ",," adds an empty one.
std::deque<CString> SplitSavingString(const CString& text) {
  std::deque<CString> pieces;
  int start = 0;
  const int length = text.GetLength();
  while (start < length) {
    const int comma = text.Find(',', start);
    if (comma < 0) {
      pieces.push_back(text.Mid(start));
      break;
    }
    pieces.push_back(text.Mid(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

int HeaderItemWidth(CVeskListCtrl& list, int column) { return list.GetColumnWidth(column); }

}  // namespace

CString OTRCutToBig5Bytes(const CString& text, size_t bytes) {
  const std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
  return CString(s.data(), static_cast<int>(Platform::Big5FittingPrefix(s, bytes)));
}

COTRColumnModel::COTRColumnModel(CVeskListCtrl& list, const SOTRCatalogue& catalogue)
    : m_list(list), m_catalogue(catalogue) {}

// ---- catalogue ----------------------------------------------------------------------------

void COTRColumnModel::InitColumnPair() {
  if (!m_captions.empty()) return;
  for (size_t i = 0; i < m_catalogue.count; ++i) m_captions.emplace(m_catalogue.rows[i].key, m_catalogue.rows[i].caption);
}

void COTRColumnModel::InitColumnTypePair() {
  if (!m_types.empty()) return;
  for (size_t i = 0; i < m_catalogue.count; ++i)
    if (m_catalogue.rows[i].type != 0) m_types.emplace(m_catalogue.rows[i].key, m_catalogue.rows[i].type);
}

CString COTRColumnModel::GetFieldName(const CString& key) const {
  const auto found = m_captions.find(key.GetString());
  return found == m_captions.end() ? CString() : found->second;
}

CString COTRColumnModel::GetFieldEName(const CString& caption) const {
  // Catalogue order decides between keys that share a caption, the same on every run.
  for (size_t i = 0; i < m_catalogue.count; ++i) {
    const SOTRCatalogueRow& row = m_catalogue.rows[i];
    if (caption == row.caption && m_captions.count(row.key)) return row.key;
  }
  return CString();
}

int COTRColumnModel::GetOTRFieldType(const CString& key) const {
  const auto found = m_types.find(key.GetString());
  return found == m_types.end() ? 0 : found->second;
}

// ---- header helpers -----------------------------------------------------------------------

int COTRColumnModel::HeaderItemCount() const {
  CHeaderCtrl* header = m_list.GetSafeHwnd() ? m_list.GetHeaderCtrl() : nullptr;
  return header && header->GetSafeHwnd() ? header->GetItemCount() : 0;
}

int COTRColumnModel::OrderToIndex(int position) const {
  CHeaderCtrl* header = m_list.GetSafeHwnd() ? m_list.GetHeaderCtrl() : nullptr;
  return header && header->GetSafeHwnd() ? header->OrderToIndex(position) : position;
}

void COTRColumnModel::WriteCaption(int column, const CString& text, size_t maxBig5Bytes) {
  CString cut = OTRCutToBig5Bytes(text, maxBig5Bytes);
  LVCOLUMN item{};
  item.mask = LVCF_TEXT;
  item.pszText = const_cast<char*>(cut.GetString());
  m_list.SetColumn(column, &item);
}

int COTRColumnModel::ListUnit() const { return m_list.GetCurFontWidth(); }

int COTRColumnModel::FontHolderUnit() const {
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  if (!holder) return 0;
  return static_cast<int>(m_nDisplayType == 0 ? holder->GetUnitWidth() : holder->GetSmallUnitWidth());
}

void COTRColumnModel::DeleteAllColumns() {
  if (!m_list.GetSafeHwnd()) return;
  while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
}

void COTRColumnModel::InsertCatalogueColumn(int index, const SOTRColumn& column, const CString* caption) {
  m_list.InsertColumn(index, caption ? *caption : GetFieldName(column.key), LVCFMT_CENTER, column.unit * ListUnit());
}

// ---- normal mode --------------------------------------------------------------------------

void COTRColumnModel::InitDefaultColumn(const ColumnList& columns, int blockCount) {
  m_shownCaptions.clear();
  m_columnWeights.clear();
  m_shownColumnMap.clear();
  m_defaultCaptions.clear();
  m_defaultUnits.clear();
  m_defaultKeys.clear();
  m_nBlockCount = static_cast<unsigned short>(blockCount);
  for (int b = 0; b < blockCount; ++b)
    for (const SOTRColumn& column : columns) {
      const CString caption = GetFieldName(column.key);
      if (caption.IsEmpty()) continue;
      m_defaultCaptions.push_back(caption);
      m_defaultUnits.push_back(static_cast<unsigned>(column.unit));
      m_defaultKeys.push_back(column.key);
    }
  m_nDefaultColumnCount = static_cast<int>(m_defaultCaptions.size());
}

void COTRColumnModel::SetDefaultColumn() {
  m_shownCaptions.clear();
  m_shownColumnMap.clear();
  m_shownKeys.clear();
  DeleteAllColumns();
  for (int i = 0; i < m_nDefaultColumnCount; ++i) {
    m_list.InsertColumn(i, m_defaultCaptions[i], LVCFMT_CENTER, static_cast<int>(m_defaultUnits[i]) * ListUnit());
    m_shownCaptions.push_back(m_defaultCaptions[i]);
    m_shownKeys.push_back(m_defaultKeys[i]);
    m_shownColumnMap.push_back(i);
  }
  SetDefaultColumnWidth();
  if (m_list.GetSafeHwnd()) m_list.SendMessage(WM_KORVIX_OTR_COLUMNS_CHANGED, 0, 0);
}

void COTRColumnModel::SetDefaultColumnWidth() {
  m_columnWeights.assign(m_defaultUnits.begin(), m_defaultUnits.end());
}

void COTRColumnModel::SetUserColumn(const std::deque<CString>& keys) {
  m_shownCaptions.clear();
  m_shownColumnMap.clear();
  m_shownKeys.clear();
  DeleteAllColumns();
  // Every default column gets a list column of its own index, so the order array is always a
  // permutation of existing columns: the user's keys first, the default columns they left out after.
  std::deque<bool> used(std::max(0, m_nDefaultColumnCount), false);
  for (const CString& key : keys) {
    const CString caption = GetFieldName(key);
    if (caption.IsEmpty()) continue;
    for (int j = 0; j < m_nDefaultColumnCount; ++j)
      if (!used[j] && m_defaultCaptions[j] == caption) {
        used[j] = true;
        m_shownColumnMap.push_back(j);
        break;
      }
  }
  for (int j = 0; j < m_nDefaultColumnCount; ++j)
    if (!used[j]) m_shownColumnMap.push_back(j);
  for (int i = 0; i < m_nDefaultColumnCount; ++i) {
    m_list.InsertColumn(i, m_defaultCaptions[i], LVCFMT_CENTER, static_cast<int>(m_defaultUnits[i]) * ListUnit());
    m_shownCaptions.push_back(m_defaultCaptions[i]);
    m_shownKeys.push_back(m_defaultKeys[i]);
  }
  TransferOrder();
  if (m_list.GetSafeHwnd()) m_list.SendMessage(WM_KORVIX_OTR_COLUMNS_CHANGED, 0, 0);
}

void COTRColumnModel::TransferOrder() {
  const int count = HeaderItemCount();
  if (count <= 0) return;
  std::deque<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i < static_cast<int>(m_shownColumnMap.size()) ? m_shownColumnMap[i] : i;
  std::vector<int> array(order.begin(), order.end());
  m_list.SetColumnOrderArray(count, array.data());
}

void COTRColumnModel::GetUserColumn(std::deque<CString>& keys) const {
  keys.clear();
  const int count = HeaderItemCount();
  for (int i = 0; i < count; ++i) {
    const int column = OrderToIndex(i);
    if (column < 0 || column >= static_cast<int>(m_shownCaptions.size())) continue;
    const CString key = GetFieldEName(m_shownCaptions[column]);
    if (!key.IsEmpty()) keys.push_back(key);
  }
}

void COTRColumnModel::SetUserColumnWidth(const std::deque<int>& units) { m_columnWeights = units; }

void COTRColumnModel::GetUserColumnUnit(std::deque<int>& units) const {
  units.clear();
  int unit = FontHolderUnit();
  if (unit <= 0) unit = 1;
  const int count = HeaderItemCount();
  for (int i = 0; i < count; ++i) {
    const int width = HeaderItemWidth(m_list, i);
    units.push_back(width / unit + (width % unit ? 1 : 0));
  }
}

bool COTRColumnModel::FitToWidth() {
  if (!m_list.GetSafeHwnd()) return false;
  CRect client;
  m_list.GetClientRect(&client);
  const int width = client.Width();
  const int count = m_nDefaultColumnCount;
  if (width <= 0 || count <= 0 || HeaderItemCount() != count) return false;
  int sum = 0;
  for (int i = 0; i < count && i < static_cast<int>(m_columnWeights.size()); ++i) sum += m_columnWeights[i];
  if (sum <= 0) return false;
  const int per = width / sum, extra = (width % sum) / count;
  int used = 0;
  for (int i = 0; i < count; ++i) {
    const int weight = i < static_cast<int>(m_columnWeights.size()) ? m_columnWeights[i] : 0;
    // The last column takes what is left, one pixel more.
    const int w = i + 1 < count ? weight * per + extra : width - used + 1;
    used += w;
    if (m_list.GetColumnWidth(i) != w) m_list.SetColumnWidth(i, w);
  }
  return true;
}

void COTRColumnModel::ResetColumnWidth() {
  const int unit = FontHolderUnit();
  if (!m_bFreeze) {
    for (size_t i = 0; i < m_columnWeights.size(); ++i)
      m_list.SetColumnWidth(static_cast<int>(i), static_cast<short>(unit * m_columnWeights[i]));
    return;
  }
  const int fixed = static_cast<int>(m_fixedColumns.size());
  for (int i = 0; i < fixed; ++i) m_list.SetColumnWidth(i, static_cast<short>(unit * m_fixedColumns[i].unit));
  for (size_t i = 0; i < m_floatColumns.size(); ++i)
    m_list.SetColumnWidth(fixed + static_cast<int>(i), static_cast<short>(unit * m_floatColumns[i].unit));
}

int COTRColumnModel::GetSubItemOTRType(int column) const {
  if (column < 0) return 0;
  if (m_bFreeze) {
    const int fixed = static_cast<int>(m_fixedColumns.size());
    if (column < fixed) return GetOTRFieldType(m_fixedColumns[column].key);
    int c = column - fixed;
    if (c >= static_cast<int>(m_floatColumns.size())) return 0;
    if (m_nFirstFloat > 0) c += m_nFirstFloat;
    return c < static_cast<int>(m_floatColumns.size()) ? GetOTRFieldType(m_floatColumns[c].key) : 0;
  }
  // The key the column was made with: two keys may share a caption.
  if (column < static_cast<int>(m_shownKeys.size())) return GetOTRFieldType(m_shownKeys[column]);
  return 0;
}

// ---- freeze mode --------------------------------------------------------------------------

void COTRColumnModel::SetColumns(const ColumnList& fixed, const ColumnList& floats) {
  DeleteAllColumns();
  m_fixedColumns = fixed;
  int index = 0;
  for (const SOTRColumn& column : m_fixedColumns) InsertCatalogueColumn(index++, column);
  m_floatColumns = floats;
  for (const SOTRColumn& column : m_floatColumns) InsertCatalogueColumn(index++, column);
  m_nFirstFloat = 0;
  m_list.SetCurrentMoveColumn(0);
}

void COTRColumnModel::GetFixedColumns(ColumnList* out) const {
  if (out) *out = m_fixedColumns;
}

void COTRColumnModel::GetFloatColumns(ColumnList* out) const {
  if (!out) return;
  out->clear();
  const int fixed = static_cast<int>(m_fixedColumns.size()), floats = static_cast<int>(m_floatColumns.size());
  const int count = HeaderItemCount();
  const int hidden = fixed + floats - count;
  for (int i = 0; i < hidden && i < floats; ++i) out->push_back(m_floatColumns[i]);
  for (int p = fixed; p < count; ++p) {
    const int d = OrderToIndex(p) + hidden - fixed;
    if (d >= 0 && d < floats) out->push_back(m_floatColumns[d]);
  }
}

void COTRColumnModel::ResetHeaderData() {
  const int count = HeaderItemCount();
  if (count <= 0) return;
  bool inOrder = true;
  for (int p = 0; p < count && inOrder; ++p) inOrder = OrderToIndex(p) == p;
  if (inOrder) return;
  const int first = m_nFirstFloat;
  ColumnList fixed, floats;
  GetFixedColumns(&fixed);
  GetFloatColumns(&floats);
  SetColumns(fixed, floats);
  for (int i = 0; i < first; ++i) m_list.DeleteColumn(static_cast<int>(m_fixedColumns.size()));
  m_nFirstFloat = first;
  m_list.SetCurrentMoveColumn(first);
}

void COTRColumnModel::LeftScroll(int count) {
  if (count == 0) return;
  ResetHeaderData();
  for (int i = 0; i < count && m_nFirstFloat >= 1; ++i) {
    --m_nFirstFloat;
    const int fixed = static_cast<int>(m_fixedColumns.size());
    const SOTRColumn& column = m_floatColumns[m_nFirstFloat];
    if (decorateInserted) {
      const CString caption = decorateInserted(fixed + m_nFirstFloat, GetFieldName(column.key));
      InsertCatalogueColumn(fixed, column, &caption);
    } else {
      InsertCatalogueColumn(fixed, column);
    }
  }
  m_list.SetCurrentMoveColumn(m_nFirstFloat);
}

void COTRColumnModel::RightScroll(int count) {
  if (count == 0) return;
  ResetHeaderData();
  for (int i = 0; i < count && m_nFirstFloat < m_nScrollPositionCount - 1; ++i) {
    ++m_nFirstFloat;
    m_list.DeleteColumn(static_cast<int>(m_fixedColumns.size()));
  }
  m_list.SetCurrentMoveColumn(m_nFirstFloat);
}

int COTRColumnModel::CalcFitScrollSize(int width) const {
  const int unit = ListUnit();
  int w = width;
  for (const SOTRColumn& column : m_fixedColumns) w -= column.unit * unit;
  if (w <= 0) return static_cast<int>(m_floatColumns.size());
  ColumnList floats;
  GetFloatColumns(&floats);
  for (int k = static_cast<int>(floats.size()) - 1; k >= 0; --k) {
    w -= floats[k].unit * unit;
    if (w <= 0) return k + 2;
  }
  return 0;
}

void COTRColumnModel::SetScrollSize(int width) {
  if (!m_pHScroll) return;
  m_nScrollPositionCount = CalcFitScrollSize(width);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  info.nMin = 0;
  info.nMax = m_nScrollPositionCount;
  info.nPage = 2;
  m_pHScroll->SetScrollInfo(&info, TRUE);
  LeftScroll(static_cast<int>(m_floatColumns.size()));
  m_pHScroll->SetScrollPos(0, TRUE);
  m_nFirstFloat = 0;
  m_list.SetCurrentMoveColumn(0);
}

CString COTRColumnModel::GetFreezeColumnName(int position) const {
  const CString key = GetFreezeColumnEName(position);
  return key.IsEmpty() ? CString() : GetFieldName(key);
}

CString COTRColumnModel::GetFreezeColumnEName(int position) const {
  if (position < 0) return CString();
  const int fixed = static_cast<int>(m_fixedColumns.size());
  if (position < fixed) return m_fixedColumns[position].key;
  const int a = OrderToIndex(position) - fixed + m_nFirstFloat;
  if (a >= 0 && a < static_cast<int>(m_floatColumns.size())) return m_floatColumns[a].key;
  return CString();
}

void COTRColumnModel::ClearColumnSortedSign(const COLORREF* freezeBk) {
  if (m_bFreeze) {
    const int total = static_cast<int>(m_fixedColumns.size() + m_floatColumns.size());
    const int count = std::min(total, HeaderItemCount());
    for (int i = 0; i < count; ++i) {
      WriteCaption(i, GetFreezeColumnName(i));
      if (freezeBk) m_list.GetVeskHeader().SetColumnBkColor(i, *freezeBk);
    }
    return;
  }
  for (size_t i = 0; i < m_shownCaptions.size(); ++i) WriteCaption(static_cast<int>(i), m_shownCaptions[i]);
}

int COTRColumnModel::GetHorzScrollPos() const { return m_pHScroll ? m_pHScroll->GetScrollPos() : 0; }

void COTRColumnModel::SetHorzScrollPos(int position) {
  if (m_pHScroll) m_pHScroll->SetScrollPos(position, TRUE);
}

bool COTRColumnModel::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  if (!m_pHScroll || !bar) return false;
  int low = 0, high = 0;
  m_pHScroll->GetScrollRange(&low, &high);
  const int p = m_pHScroll->GetScrollPos();
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  m_pHScroll->GetScrollInfo(&info, SIF_PAGE);
  const int page = static_cast<int>(info.nPage);
  const int t = static_cast<int>(position);
  int thumb = p;
  switch (code) {
    case SB_LINELEFT:
      if (p > low) LeftScroll(1), thumb = p - 1;
      break;
    case SB_LINERIGHT:
      if (p < high) RightScroll(1), thumb = p + 1;
      break;
    case SB_PAGELEFT:
      if (p > low) LeftScroll(page), thumb = std::max(low, p - page);
      break;
    case SB_PAGERIGHT:
      if (p < high) RightScroll(page), thumb = std::min(high, p + page);
      break;
    case SB_THUMBTRACK:
      if (p < t) RightScroll(t - p);
      else LeftScroll(p - t);
      thumb = t;
      break;
    case SB_THUMBPOSITION: thumb = t; break;
    case SB_LEFT: thumb = low; break;
    case SB_RIGHT: thumb = high; break;
    default: break;
  }
  m_pHScroll->SetScrollPos(thumb, TRUE);
  return true;
}

bool COTRColumnModel::OnKeyDown(UINT key, UINT repeat) {
  // Outside the freeze mode with a bound bar the keys are dropped altogether.
  if (!m_pHScroll || !m_bFreeze) return true;
  const int n = static_cast<int>(repeat);
  if (key == VK_LEFT) {
    m_pHScroll->SetScrollPos(m_pHScroll->GetScrollPos() - n, TRUE);
    LeftScroll(n);
    return true;
  }
  if (key == VK_RIGHT) {
    m_pHScroll->SetScrollPos(m_pHScroll->GetScrollPos() + n, TRUE);
    RightScroll(n);
    return true;
  }
  return false;
}

LRESULT COTRColumnModel::OnHdnEndtrack() {
  if (!m_pHScroll) return 1;
  const int p = m_nFirstFloat;
  if (CWnd* parent = m_list.GetParent()) parent->SendMessage(WM_SIZE, 0, 0);
  RightScroll(p);
  m_pHScroll->SetScrollPos(p, TRUE);
  return 0;
}

// ---- sort mark ----------------------------------------------------------------------------

CString COTRColumnModel::SortMarked(const CString& caption, int sortedType) {
  if (sortedType == 1) return CString("▲") + caption;
  if (sortedType == 2) return CString("▼") + caption;
  return caption;
}

int COTRColumnModel::WriteSortMark(int column, int sortedType, int sortedColumn, const SOTRSortMarkStyle& style) {
  const int count = HeaderItemCount();
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF sortedBk = palette ? palette->GetColor(326) : 0, plainBk = palette ? palette->GetColor(177) : 0;
  for (int i = 0; i < count; ++i) {
    if (i != column && !style.rewriteEveryCaption) continue;
    CString caption = GetFreezeColumnName(i);
    // A header built from default columns has no fixed or float lists: its own captions count.
    if (caption.IsEmpty() && !m_bFreeze && i < static_cast<int>(m_shownCaptions.size())) caption = m_shownCaptions[i];
    CString text = caption;
    if (i == column) {
      if (sortedType == 1 || sortedType == 2) {
        text = SortMarked(caption, sortedType);
        sortedColumn = column;
        m_list.GetVeskHeader().SetColumnBkColor(i, sortedBk);
      } else if (style.plainBackgroundWhenUnsorted) {
        m_list.GetVeskHeader().SetColumnBkColor(i, plainBk);
        sortedColumn = -1;
      }
    }
    WriteCaption(i, text, style.captionBytes);
  }
  if (m_list.GetVeskHeader().GetSafeHwnd()) m_list.GetVeskHeader().Invalidate();
  return sortedColumn;
}

// ---- export and saving strings ------------------------------------------------------------

CString COTRColumnModel::SafeExportName(const CString& name) {
  std::string text = name.GetString();
  for (char& c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
  }
  for (size_t at = text.find(".."); at != std::string::npos; at = text.find("..")) text.replace(at, 2, "__");
  return CString(text.c_str());
}

BOOL COTRColumnModel::ExportToExcel(const CString& name, const CString& title, const CellText& cell, int rows) {
  CString text;
  if (!title.IsEmpty()) text = title + "\n";
  text += BuildContent(cell, rows, m_bFreeze);
  return m_list.ExportTextToCsvFile("%s\\%s_%s.csv", SafeExportName(name), text);
}

CString COTRColumnModel::GetExportContent(const CellText& cell, int rows) const { return BuildContent(cell, rows, false); }

CString COTRColumnModel::GetExportContent_FreezeColumn(const CellText& cell, int rows) const {
  return BuildContent(cell, rows, true);
}

CString COTRColumnModel::BuildContent(const CellText& cell, int rows, bool freeze) const {
  CString text;
  const int count = HeaderItemCount();
  for (int i = 0; i < count; ++i) {
    if (freeze) {
      AppendVeskCsvField(text, GetFreezeColumnName(i));
    } else {
      const int column = OrderToIndex(i);
      AppendVeskCsvField(text, column >= 0 && column < static_cast<int>(m_shownCaptions.size()) ? m_shownCaptions[column]
                                                                                               : CString());
    }
  }
  text += "\n";
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < count; ++i) {
      CString prefix;
      if (IsDateField(i) && m_bRepublicYear) prefix = "r";
      else if (IsStringField(i)) prefix = "'";
      CString value = cell ? cell(r, OrderToIndex(i)) : CString();
      if (!value.IsEmpty()) {
        value.Remove(',');
        value = prefix + value;
      }
      AppendVeskCsvField(text, value);
    }
    text += "\n";
  }
  return text;
}

CString COTRColumnModel::KeyOfPosition(int position) const {
  if (m_bFreeze) return GetFreezeColumnEName(position);
  const int column = OrderToIndex(position);
  if (column < 0 || column >= static_cast<int>(m_shownCaptions.size())) return CString();
  return GetFieldEName(m_shownCaptions[column]);
}

BOOL COTRColumnModel::IsDateField(int position) const {
  const CString key = KeyOfPosition(position);
  return key == "COL_DATE" || key == "COL_TradeDate" || key == "COL_DealDate";
}

BOOL COTRColumnModel::IsStringField(int position) const { return KeyOfPosition(position) == "COL_BANKACCOUNT"; }

CString COTRColumnModel::GetColumnNameSavingString() const {
  if (HeaderItemCount() <= 0) return CString();
  std::deque<CString> keys;
  GetUserColumn(keys);
  CString text;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) text += ",";
    text += keys[i];
  }
  return text;
}

CString COTRColumnModel::GetColumnuUnitSavingString() {
  const int count = HeaderItemCount();
  if (count <= 0) return CString();
  GetUserColumnUnit(m_columnWeights);
  CString text;
  for (int i = 0; i < count && i < static_cast<int>(m_columnWeights.size()); ++i) {
    CString unit;
    unit.Format("%d", m_columnWeights[i]);
    if (i) text += ",";
    text += unit;
  }
  return text;
}

void COTRColumnModel::ComposeNameSavingString(const ColumnList& columns, CString& text) {
  text.Empty();
  for (const SOTRColumn& column : columns)
    if (!column.key.IsEmpty()) text += column.key + ",";
}

void COTRColumnModel::ComposeUnitSavingString(const ColumnList& columns, CString& text) {
  text.Empty();
  for (const SOTRColumn& column : columns) {
    CString unit;
    unit.Format("%d,", column.unit);
    text += unit;
  }
}

BOOL COTRColumnModel::DisposeColumnSavingString(const CString& names, const CString& units, ColumnList& columns) {
  columns.clear();
  for (const CString& key : SplitSavingString(names)) columns.push_back({key, 1});
  if (columns.empty()) return FALSE;
  const std::deque<CString> pieces = SplitSavingString(units);
  for (size_t c = 0; c < pieces.size() && c < columns.size(); ++c)
    columns[c].unit = static_cast<int>(std::strtol(pieces[c].GetString(), nullptr, 10));
  return TRUE;
}

void COTRColumnModel::DisposeUserColumnUnitString(const CString& text, std::deque<int>& units) {
  units.clear();
  for (const CString& piece : SplitSavingString(text)) units.push_back(static_cast<int>(std::strtol(piece.GetString(), nullptr, 10)));
}

void COTRColumnModel::DisposeUserColumnsString(const CString& text, std::deque<CString>& keys) {
  keys = SplitSavingString(text);
}
