#include "CKorvixOTRListCtrlEx.h"

#include <algorithm>

#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixOTRGridMessages.h"
#include "OTRListMoves.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"

namespace {

constexpr int kRowFontLevel = 26;
constexpr int kSmallestHeaderLevel = 18;

int ExFontHeightOf(CFont* font) {
  LOGFONTA lf{};
  if (!font || !font->GetLogFont(&lf)) return 0;
  return static_cast<int>(lf.lfHeight);
}

COLORREF ExPaletteColor(uint32_t index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRListCtrlEx, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRListCtrlEx, CVeskListCtrl)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_OTR_COLUMNS_CHANGED, OnColumnChanged)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_NOTIFY(HDN_ENDDRAG, 0, OnHdnEnddrag)
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_CREATE()
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnLvnItemchanged)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnNMDblclk)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClickSubItem)
  ON_NOTIFY(HDN_BEGINTRACKA, 0, OnHdnBegintrack)
  ON_NOTIFY(HDN_BEGINTRACKW, 0, OnHdnBegintrack)
  ON_NOTIFY(HDN_ENDTRACKA, 0, OnHdnEndtrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, OnHdnEndtrack)
  ON_NOTIFY(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, OnHdnItemchanging)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, OnHdnItemchanging)
END_MESSAGE_MAP()

CKorvixOTRListCtrlEx::CKorvixOTRListCtrlEx() : m_lineFont(this, true, true), m_columns(*this, OTRExtendedCatalogue()) {
  InitColumnPair();
  InitColumnTypePair();
  SetFromQuote(FALSE);
  EnableAutoColumneSize(TRUE);
  // A sorted float column that scrolls back in shows its mark again.
  m_columns.decorateInserted = [this](int column, const CString& caption) {
    return column == m_nSortedColumn ? COTRColumnModel::SortMarked(caption, m_nSortedType) : caption;
  };
}

CKorvixOTRListCtrlEx::~CKorvixOTRListCtrlEx() { m_columns.m_pHScroll = nullptr; }

int CKorvixOTRListCtrlEx::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  SetHeaderBkColor(ExPaletteColor(177));
  m_pUseFont = m_lineFont.GetLevelFont(kRowFontLevel);
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    SetCursorColor(palette->GetLayoutColor(7));
  if (m_pUseFont) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pUseFont->GetSafeHandle()), TRUE);
  return 0;
}

void CKorvixOTRListCtrlEx::OnSize(UINT type, int cx, int cy) {
  CVeskListCtrl::OnSize(type, cx, cy);
  ReSizeFieldWidthAndFont();
}

void CKorvixOTRListCtrlEx::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CKorvixOTRListCtrlEx::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  if (!m_columns.OnHScroll(code, position, bar)) CVeskListCtrl::OnHScroll(code, position, bar);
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

void CKorvixOTRListCtrlEx::OnHdnBegintrack(NMHDR*, LRESULT* result) { *result = m_columns.m_pHScroll ? FALSE : TRUE; }
void CKorvixOTRListCtrlEx::OnHdnEndtrack(NMHDR*, LRESULT* result) { *result = m_columns.OnHdnEndtrack(); }
void CKorvixOTRListCtrlEx::OnHdnItemchanging(NMHDR*, LRESULT* result) { *result = 0; }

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

LRESULT CKorvixOTRListCtrlEx::OnColumnChanged(WPARAM, LPARAM) {
  ReSizeFieldWidthAndFont();
  return 1;
}

LRESULT CKorvixOTRListCtrlEx::OnVeskSetFont(WPARAM wParam, LPARAM) {
  CFont* font = wParam ? CFont::FromHandle(reinterpret_cast<HFONT>(wParam)) : nullptr;
  if (m_columns.m_nDisplayType == eOTRDisplaySmall)
    if (CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()) font = holder->GetSmallFont();
  LockWindowUpdate();
  if (font) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  SetFixedColumnWidth(0);
  ResetColumnWidth();
  UpdateWindow();
  UnlockWindowUpdate();
  DoMeasureItem();
  return 1;
}

void CKorvixOTRListCtrlEx::ReSizeFieldWidthAndFont() {
  if (!m_columns.FitToWidth()) return;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !header->GetSafeHwnd()) return;
  const int before = ExFontHeightOf(m_pUseFont);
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
  if (m_pUseFont && ExFontHeightOf(m_pUseFont) != before) {
    header->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pUseFont->GetSafeHandle()), TRUE);
    DoMeasureItem();
  }
}

// ---- sorting ------------------------------------------------------------------------------

void CKorvixOTRListCtrlEx::AddSortDataByString(int row, const CString& text, SNeedSortData& record) {
  record.nRow = row;
  record.strKey = text;
  m_nSortKeyKind = 0;
}

void CKorvixOTRListCtrlEx::AddSortDataByLong(int row, long value, SNeedSortData& record) {
  record.nRow = row;
  record.lKey = value;
  m_nSortKeyKind = 1;
}

void CKorvixOTRListCtrlEx::AddSortDataByLLong(int row, int64_t value, SNeedSortData& record) {
  record.nRow = row;
  record.llKey = value;
  m_nSortKeyKind = 2;
}

void CKorvixOTRListCtrlEx::AddSortDataByChar(int row, char value, SNeedSortData& record) {
  record.nRow = row;
  record.cKey = value;
  m_nSortKeyKind = 3;
}

void CKorvixOTRListCtrlEx::SetColumnSortedSign(unsigned column) {
  m_nSortedColumn = m_columns.WriteSortMark(static_cast<int>(column), m_nSortedType, m_nSortedColumn, kOTRSortMarkEveryCaption);
}

void CKorvixOTRListCtrlEx::ClearColumnSortedSign() {
  const COLORREF plain = ExPaletteColor(177);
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

// ---- columns and export -------------------------------------------------------------------

void CKorvixOTRListCtrlEx::SetFitColumnLength(const std::deque<int>& lengths) {
  m_columns.m_fitColumnLengths = lengths;
  CVeskListCtrl::SetFitColumnLength(lengths);
}

BOOL CKorvixOTRListCtrlEx::AdjustColumnWidth() {
  if (m_columns.m_fitColumnLengths.empty()) return FALSE;
  SetFitColumnWidth(&m_columns.m_fitColumnLengths);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, 0, 0);
  DoMeasureItem();
  return TRUE;
}

CString CKorvixOTRListCtrlEx::GetExportItemText(int row, int column) { return GetItemText(row, column); }
int CKorvixOTRListCtrlEx::GetExportItemCout() { return GetItemCount(); }

COTRColumnModel::CellText CKorvixOTRListCtrlEx::ExportCell() {
  return [this](int row, int column) { return GetExportItemText(row, column); };
}

BOOL CKorvixOTRListCtrlEx::ExportToExcel(const CString& name, const CString& title) {
  return m_columns.ExportToExcel(name, title, ExportCell(), GetExportItemCout());
}

CString CKorvixOTRListCtrlEx::GetExportContent() { return m_columns.GetExportContent(ExportCell(), GetExportItemCout()); }

CString CKorvixOTRListCtrlEx::GetExportContent_FreezeColumn() {
  return m_columns.GetExportContent_FreezeColumn(ExportCell(), GetExportItemCout());
}

BOOL CKorvixOTRListCtrlEx::Kor_MoveToFirstPage() { return OTRListMoves::FirstPage(*this); }
BOOL CKorvixOTRListCtrlEx::Kor_MoveToLastPage() { return OTRListMoves::LastPage(*this); }
BOOL CKorvixOTRListCtrlEx::Kor_MoveToPriorPage() { return OTRListMoves::PriorPage(*this); }
BOOL CKorvixOTRListCtrlEx::Kor_MoveToNextPage() { return OTRListMoves::NextPage(*this); }
BOOL CKorvixOTRListCtrlEx::Kor_MoveToFirstItem() { return OTRListMoves::FirstItem(*this); }
BOOL CKorvixOTRListCtrlEx::Kor_MoveToLastItem() { return OTRListMoves::LastItem(*this); }
BOOL CKorvixOTRListCtrlEx::Kor_MoveToPriorItem() { return OTRListMoves::PriorItem(*this); }
BOOL CKorvixOTRListCtrlEx::Kor_MoveToNextItem() { return OTRListMoves::NextItem(*this); }
