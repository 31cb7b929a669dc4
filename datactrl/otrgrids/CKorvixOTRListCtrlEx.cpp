#include "CKorvixOTRListCtrlEx.h"

#include <algorithm>

#include "platform/PaintDC.h"

namespace {

constexpr int kRowFontLevel = 26;
constexpr int kSmallestHeaderLevel = 18;

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRListCtrlEx, CKorvixOTRListCtrlBase)

BEGIN_MESSAGE_MAP(CKorvixOTRListCtrlEx, CKorvixOTRListCtrlBase)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_NOTIFY(HDN_ENDDRAG, 0, OnHdnEnddrag)
  ON_WM_KEYDOWN()
  ON_WM_CREATE()
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnLvnItemchanged)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnNMDblclk)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClickSubItem)
  ON_NOTIFY(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
END_MESSAGE_MAP()

CKorvixOTRListCtrlEx::CKorvixOTRListCtrlEx() : CKorvixOTRListCtrlBase(OTRExtendedCatalogue()) {
  EnableAutoColumneSize(TRUE);
  // A sorted float column that scrolls back in shows its mark again.
  m_columns.decorateInserted = [this](int column, const CString& caption) {
    return column == m_nSortedColumn ? COTRColumnModel::SortMarked(caption, m_nSortedType) : caption;
  };
}

int CKorvixOTRListCtrlEx::OnCreate(LPCREATESTRUCT create) {
  return CreateWithRowFont(create, kRowFontLevel);
}

void CKorvixOTRListCtrlEx::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!m_columns.m_pHScroll || !m_columns.m_bFreeze) return;
  if (key == VK_LEFT || key == VK_RIGHT) {
    m_columns.OnKeyDown(key, repeat);
  } else if (key == VK_UP) {
    int t = m_nSelIndex - 1;
    if (t <= GetTopIndex()) t = 0;
    SetSelIndexChange(t);
  } else if (key == VK_DOWN) {
    int t = m_nSelIndex + 1;
    if (t >= GetItemCount()) t = GetItemCount() - 1;
    SetSelIndexChange(t);
  } else {
    CVeskListCtrl::OnKeyDown(key, repeat, flags);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixOTRListCtrlEx::OnHdnBegindrag(NMHDR* notify, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHEADER*>(notify);
  *result = header->iItem >= 0 && static_cast<unsigned>(header->iItem) < m_nFixedColumnSize ? TRUE : FALSE;
}

void CKorvixOTRListCtrlEx::OnHdnEnddrag(NMHDR* notify, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHEADER*>(notify);
  const int order = header->pitem ? header->pitem->iOrder : header->iItem;
  const auto below = [this](int n) { return n < 0 || static_cast<unsigned>(n) < m_nFixedColumnSize; };
  if (below(header->iItem) || below(order)) {
    *result = 1;
    return;
  }
  const int top = GetTopIndex();
  RedrawItems(top, top + GetCountPerPage());
  *result = 0;
}

void CKorvixOTRListCtrlEx::OnHdnItemchanged(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* header = reinterpret_cast<const NMHEADER*>(notify);
  if (!m_columns.m_bFreeze || !header->pitem || !(header->pitem->mask & HDI_WIDTH)) return;
  const int unit = std::max(1, m_columns.ListUnit());
  const int units = std::max(1, header->pitem->cxy / unit);
  const int p = header->iItem, fixed = GetFixedColumnCount();
  if (p < 0) return;
  if (p < fixed) {
    m_columns.m_fixedColumns[p].unit = units;
    return;
  }
  const int k = p + m_columns.m_nFirstFloat - fixed;
  if (k >= 0 && k < GetFloatColumnCount()) m_columns.m_floatColumns[k].unit = units;
}

void CKorvixOTRListCtrlEx::OnClickSubItem(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (click->iSubItem >= 0 && click->iItem >= 0) SetSelIndexChange(click->iItem);
}

void CKorvixOTRListCtrlEx::OnNMDblclk(NMHDR*, LRESULT* result) { *result = 0; }
void CKorvixOTRListCtrlEx::OnLvnItemchanged(NMHDR*, LRESULT* result) { *result = 0; }

void CKorvixOTRListCtrlEx::ReSizeFieldWidthAndFont() {
  if (!m_columns.FitToWidth()) return;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !header->GetSafeHwnd()) return;
  const int before = FontHeightOf(m_pUseFont);
  int level = kRowFontLevel;
  {
    CClientDC dc(this);
    CFont* old = nullptr;
    for (int i = 0; i < m_columns.m_nDefaultColumnCount; ++i) {
      char buffer[257] = {};
      HDITEM item{};
      item.mask = HDI_TEXT;
      item.pszText = buffer;
      item.cchTextMax = 256;
      header->GetItem(i, &item);
      CRect rect;
      header->GetItemRect(i, &rect);
      const CString text = buffer;
      for (int v = level; v >= kSmallestHeaderLevel; --v) {
        CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(v));
        if (!font) continue;
        CFont* previous = dc.SelectObject(font);
        if (!old) old = previous;
        m_pUseFont = font;
        if (dc.GetTextExtent(text).cx + 4 <= rect.Width()) {
          level = v;
          break;
        }
      }
    }
    if (old) dc.SelectObject(old);
  }
  if (m_pUseFont && FontHeightOf(m_pUseFont) != before) {
    header->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pUseFont->GetSafeHandle()), TRUE);
    DoMeasureItem();
  }
}

// ---- sorting ------------------------------------------------------------------------------

namespace {

// The row and its key kept in the record's member for the key's kind; that kind.
template <class Key, class Value>
int KeepSortKey(CKorvixOTRListCtrlEx::SNeedSortData& record, int row, Key CKorvixOTRListCtrlEx::SNeedSortData::*key,
                const Value& value, int kind) {
  record.nRow = row;
  record.*key = value;
  return kind;
}

}  // namespace

void CKorvixOTRListCtrlEx::AddSortDataByString(int row, const CString& text, SNeedSortData& record) {
  m_nSortKeyKind = KeepSortKey(record, row, &SNeedSortData::strKey, text, 0);
}

void CKorvixOTRListCtrlEx::AddSortDataByLong(int row, long value, SNeedSortData& record) {
  m_nSortKeyKind = KeepSortKey(record, row, &SNeedSortData::lKey, value, 1);
}

void CKorvixOTRListCtrlEx::AddSortDataByLLong(int row, int64_t value, SNeedSortData& record) {
  m_nSortKeyKind = KeepSortKey(record, row, &SNeedSortData::llKey, value, 2);
}

void CKorvixOTRListCtrlEx::AddSortDataByChar(int row, char value, SNeedSortData& record) {
  m_nSortKeyKind = KeepSortKey(record, row, &SNeedSortData::cKey, value, 3);
}

void CKorvixOTRListCtrlEx::SetColumnSortedSign(unsigned column) {
  m_nSortedColumn = m_columns.WriteSortMark(static_cast<int>(column), m_nSortedType, m_nSortedColumn, kOTRSortMarkEveryCaption);
}

void CKorvixOTRListCtrlEx::ClearColumnSortedSign() {
  const COLORREF plain = OTRPaletteColor(177);
  m_columns.ClearColumnSortedSign(&plain);
}

void CKorvixOTRListCtrlEx::SetFixedColumnSize(unsigned count) {
  // Compared as unsigned: before the default columns exist (count -1) every value is taken.
  if (count < static_cast<unsigned>(m_columns.m_nDefaultColumnCount)) m_nFixedColumnSize = count;
}

void CKorvixOTRListCtrlEx::SetSelIndexChange(int index) {
  m_nSelIndex = index;
  SetSelectedItem(index);
  EnsureVisible(index, TRUE);
}
