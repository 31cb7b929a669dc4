#include "CVeskOpenInterestReport.h"

#include <algorithm>
#include <cstring>

#include "CHistoryDataMgr.h"
#include "CTAHistoryDataMemory.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "HistoryMessages.h"
#include "ListWholeRows.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskReportMessages.h"
#include "platform/Controls/ListCtrl.h"

namespace {

const std::pair<CVeskOpenInterestReport::ETAFieldType, const char*> kOpenInterestCaptions[] = {
    {CVeskOpenInterestReport::eDate, "日期"},          {CVeskOpenInterestReport::eOpen, "開盤價"},
    {CVeskOpenInterestReport::eClose, "收盤價"},       {CVeskOpenInterestReport::eHigh, "最高價"},
    {CVeskOpenInterestReport::eLow, "最低價"},         {CVeskOpenInterestReport::eVolume, "成交量"},
    {CVeskOpenInterestReport::eChange, "漲跌"},        {CVeskOpenInterestReport::eOpenInterest, "未平倉量"},
    {CVeskOpenInterestReport::eInterestDiff, "未平倉變動"}, {CVeskOpenInterestReport::eOIDDiff, "變動差值"}};

// At most `maxBytes` bytes, never ending inside a character.
CString OpenInterestCut(const CString& text, int maxBytes) {
  int n = std::min(text.GetLength(), maxBytes);
  while (n > 0 && n < text.GetLength() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.Left(n);
}

CVeskPalette* OpenInterestReportPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

IMPLEMENT_DYNAMIC(CVeskOpenInterestReport, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CVeskOpenInterestReport, CVeskListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_HISTORY_DATA_IN, OnHistoryDataIn)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnVeskFormatChanged)
  ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnLvnGetdispinfo)
  ON_NOTIFY_EX(HDN_ITEMCLICKA, 0, OnHdnItemclick)
  ON_NOTIFY_EX(HDN_ITEMCLICKW, 0, OnHdnItemclick)
  ON_WM_KEYDOWN()
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

void CVeskOpenInterestReport::InitFieldNamePair() {
  m_captions.clear();
  for (const auto& [field, caption] : kOpenInterestCaptions) m_captions[field] = caption;
}

const char* CVeskOpenInterestReport::GetFieldNameString(ETAFieldType field) const {
  const auto found = m_captions.find(field);
  return found == m_captions.end() ? nullptr : found->second.GetString();
}

void CVeskOpenInterestReport::CreateFieldColumn(const std::deque<SFieldColumn>& columns) {
  m_columns.clear();
  for (const SFieldColumn& column : columns) {
    const char* caption = GetFieldNameString(column.field);
    if (!caption) continue;
    InsertColumn(static_cast<int>(m_columns.size()), caption, LVCFMT_CENTER, GetCurFontWidth() * column.width);
    m_columns.push_back(column);
  }
}

void CVeskOpenInterestReport::RegisterHistoryDataTrigger(unsigned commodityId) {
  m_commodityId = commodityId;
  // Looked up once here: every cell of every paint needs the decimals.
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  m_dot = commodity ? commodity->GetDot() : 0;
  m_bReceived = FALSE;
  if (GetSafeHwnd()) CHistoryDataMgr::Instance().RegisterStockHistoryData(GetSafeHwnd(), commodityId, StdDay);
}

void CVeskOpenInterestReport::UnregisterHistoryDataTrigger() {
  if (GetSafeHwnd()) CHistoryDataMgr::Instance().UnregisterStockHistoryData(GetSafeHwnd(), m_commodityId, StdDay);
  m_nRowCount = 0;
  if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  m_commodityId = 0xFFFFFFFFu;
}

void CVeskOpenInterestReport::SetCommodity(unsigned commodityId) {
  if (m_commodityId != 0xFFFFFFFFu) UnregisterHistoryDataTrigger();
  if (commodityId != 0xFFFFFFFFu) RegisterHistoryDataTrigger(commodityId);
}

int CVeskOpenInterestReport::IsDataValid(int item) const {
  return item >= 0 && item < static_cast<int>(m_shownOrder.size()) &&
                 m_shownOrder[static_cast<size_t>(item)] < static_cast<int>(m_rows.size())
             ? 1
             : 0;
}

const CVeskOpenInterestReport::SRow* CVeskOpenInterestReport::RowAt(int item) const {
  return IsDataValid(item) ? &m_rows[static_cast<size_t>(m_shownOrder[static_cast<size_t>(item)])] : nullptr;
}

int CVeskOpenInterestReport::GetDate(int item, unsigned char& year, unsigned char& month, unsigned char& day) const {
  const SRow* row = RowAt(item);
  if (!row) return 0;
  year = row->year;
  month = row->month;
  day = row->day;
  return 1;
}

int32_t CVeskOpenInterestReport::GetOpenPrice(int item) const { return RowAt(item) ? RowAt(item)->open : 0; }
int32_t CVeskOpenInterestReport::GetClosePrice(int item) const { return RowAt(item) ? RowAt(item)->close : 0; }
int32_t CVeskOpenInterestReport::GetHighPrice(int item) const { return RowAt(item) ? RowAt(item)->high : 0; }
int32_t CVeskOpenInterestReport::GetLowPrice(int item) const { return RowAt(item) ? RowAt(item)->low : 0; }
int32_t CVeskOpenInterestReport::GetChangePrice(int item) const { return RowAt(item) ? RowAt(item)->change : 0; }
int32_t CVeskOpenInterestReport::GetVolumn(int item) const { return RowAt(item) ? RowAt(item)->volume : 0; }
int32_t CVeskOpenInterestReport::GetOpenInterest(int item) const { return RowAt(item) ? RowAt(item)->openInterest : 0; }
int32_t CVeskOpenInterestReport::GetInterestDiff(int item) const { return RowAt(item) ? RowAt(item)->interestDiff : 0; }
int32_t CVeskOpenInterestReport::GetOIDDiff(int item) const { return RowAt(item) ? RowAt(item)->oidDiff : 0; }

int64_t CVeskOpenInterestReport::KeyOf(const SRow& row, ETAFieldType field) {
  switch (field) {
    case eDate: {
      LONG packed = 0;
      VeskUtility::ByteToDate(packed, static_cast<WORD>(row.year + 1911), row.month, row.day);
      return packed;
    }
    case eOpen: return row.open;
    case eClose: return row.close;
    case eHigh: return row.high;
    case eLow: return row.low;
    case eVolume: return row.volume;
    case eChange: return row.change;
    case eOpenInterest: return row.openInterest;
    case eInterestDiff: return row.interestDiff;
    case eOIDDiff: return row.oidDiff;
  }
  return 0;
}

void CVeskOpenInterestReport::SortDataByColumn(ETAFieldType field, EFieldSortType type, std::deque<int>& range) const {
  const bool ascending = type == eSortAscending;
  std::stable_sort(range.begin(), range.end(), [&](int a, int b) {
    const int64_t ka = KeyOf(m_rows[static_cast<size_t>(a)], field), kb = KeyOf(m_rows[static_cast<size_t>(b)], field);
    return ascending ? ka < kb : ka > kb;
  });
}

void CVeskOpenInterestReport::SortListdata() {
  m_shownOrder = m_baseOrder;
  if (m_eSortType != eSortNone && m_nSortedColumn >= 0 && m_nSortedColumn < static_cast<int>(m_columns.size()))
    SortDataByColumn(m_columns[static_cast<size_t>(m_nSortedColumn)].field, m_eSortType, m_shownOrder);
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  RedrawItems(top, std::min(top + GetCountPerPage() + 1, m_nRowCount));
}

void CVeskOpenInterestReport::SortByDateWhenDataIn() {
  const int column = m_nSortedColumn;
  const EFieldSortType type = m_eSortType;
  m_nSortedColumn = 0;
  m_eSortType = eSortDescending;
  SortListdata();
  m_baseOrder = m_shownOrder;
  m_nSortedColumn = column;
  m_eSortType = type;
}

LRESULT CVeskOpenInterestReport::OnHistoryDataIn(WPARAM wParam, LPARAM lParam) {
  const auto* memory = reinterpret_cast<const CTAHistoryDataMemory*>(lParam);
  if (!memory || memory->GetCommodityKey() != m_commodityId || wParam != StdDay || m_bReceived) return 0;
  const int count = static_cast<int>(memory->GetDataCount());
  if (count == 0) return 0;
  std::deque<const _StTa*> bars;
  for (int i = std::max(0, count - 33); i <= count - 2; ++i)
    if (const _StTa* bar = memory->GetHistoryData(static_cast<unsigned>(i))) bars.push_back(bar);
  m_rows.clear();
  m_baseOrder.clear();
  int32_t previousChange = 0;
  for (size_t i = 1; i < bars.size(); ++i) {
    const _StTa& bar = *bars[i];
    SRow row;
    row.year = bar.year;
    row.month = bar.month;
    row.day = bar.day;
    row.open = bar.open;
    row.high = bar.high;
    row.low = bar.low;
    row.close = bar.close;
    row.volume = static_cast<int32_t>(bar.volume);
    row.change = bar.change;
    row.openInterest = bar.openInterest;
    row.interestDiff = bar.openInterest - bars[i - 1]->openInterest;
    row.oidDiff = row.interestDiff - (i == 1 ? 0 : previousChange);
    previousChange = row.interestDiff;
    m_baseOrder.push_back(static_cast<int>(m_rows.size()));
    m_rows.push_back(row);
  }
  m_nRowCount = static_cast<int>(m_rows.size());
  SetItemCountEx(m_nRowCount, LVSICF_NOINVALIDATEALL);
  SortByDateWhenDataIn();
  SortListdata();
  m_bReceived = TRUE;
  return 1;
}

CString CVeskOpenInterestReport::GetCellText(int item, int column) const {
  CString text;
  const SRow* row = RowAt(item);
  if (!row || column < 0 || column >= static_cast<int>(m_columns.size()) || m_commodityId == 0xFFFFFFFFu) return text;
  const LONG dot = m_dot;
  const LONG divisor = VeskUtility::DotToDivisor(dot);
  switch (m_columns[static_cast<size_t>(column)].field) {
    case eDate: text.Format("%.4d/%.2d/%.2d", row->year + 1911, row->month, row->day); break;
    case eOpen:
    case eClose:
    case eHigh:
    case eLow: {
      const ETAFieldType f = m_columns[static_cast<size_t>(column)].field;
      const int32_t value = f == eOpen ? row->open : f == eClose ? row->close : f == eHigh ? row->high : row->low;
      VeskUtility::NumberFormatA(text, static_cast<LONG>(value), dot, divisor, 1);
      VeskUtility::TrimDecimalRightZero(text, 0);
      break;
    }
    case eChange: VeskUtility::NumberFormatA(text, static_cast<LONG>(row->change), dot, divisor, 1); break;
    case eVolume: VeskUtility::VolumeFormatA(text, static_cast<LONG>(row->volume), 1); break;
    case eOpenInterest: VeskUtility::VolumeFormatA(text, static_cast<LONG>(row->openInterest), 1); break;
    case eInterestDiff: VeskUtility::VolumeFormatA(text, static_cast<LONG>(row->interestDiff), 1); break;
    case eOIDDiff: VeskUtility::VolumeFormatA(text, static_cast<LONG>(row->oidDiff), 1); break;
  }
  return text;
}

void CVeskOpenInterestReport::OnLvnGetdispinfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFO*>(notify);
  if (!info || !(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  if (m_rows.empty() || m_commodityId == 0xFFFFFFFFu) return;
  const CString text = GetCellText(info->item.iItem, info->item.iSubItem);
  const int n = std::min(text.GetLength(), info->item.cchTextMax - 1);
  std::memcpy(info->item.pszText, text.GetString(), static_cast<size_t>(n));
  info->item.pszText[n] = '\0';
}

void CVeskOpenInterestReport::UpdateScrollBarPos() {
  const int top = GetTopIndex();
  if (top != m_nLastTopIndex) {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
  }
  m_nLastTopIndex = top;
}

void CVeskOpenInterestReport::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  UpdateScrollBarPos();
  CVeskPalette* palette = OpenInterestReportPalette();
  CRect fill(*cellRect);
  fill.left += 1;
  fill.top += 1;
  dc->FillSolidRect(&fill, palette->GetLayoutColor(4));
  COLORREF color = palette->GetLayoutColor(5);
  CString text = GetItemText(static_cast<int>(item), static_cast<int>(subItem));
  const ETAFieldType field =
      subItem < m_columns.size() ? m_columns[subItem].field : eDate;
  if (field < eOpen || field > eOIDDiff) {
    dc->SetTextColor(color);
    CRect whole(*cellRect);
    dc->DrawText(text, &whole, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  auto statusColor = [&](int status) { return palette->GetColor(CVeskPalette::GetPriceStatusFgIndex(static_cast<uint32_t>(status))); };
  if (field == eChange && IsDataValid(static_cast<int>(item))) {
    const int32_t change = GetChangePrice(static_cast<int>(item));
    const int status = change > 0 ? 2 : change < 0 ? 4 : 3;
    VeskUtility::DiffPriceFormatA(text, static_cast<LONG>(change), static_cast<DWORD>(status), m_dot,
                                  VeskUtility::DotToDivisor(m_dot), 1);
    VeskUtility::TrimDecimalRightZero(text, 0);
    color = statusColor(status);
  } else if ((field == eInterestDiff || field == eOIDDiff) && IsDataValid(static_cast<int>(item))) {
    // Open interest that did not grow counts as down, a change of 0 included.
    const int32_t value = field == eInterestDiff ? GetInterestDiff(static_cast<int>(item)) : GetOIDDiff(static_cast<int>(item));
    color = statusColor(value > 0 ? 2 : 4);
  }
  CRect textRect(*cellRect);
  textRect.left += 1;
  CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  textRect.right -= fonts ? fonts->GetUnitWidth() / 2 : 0;
  dc->SetTextColor(color);
  dc->DrawText(text, &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CVeskOpenInterestReport::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (draw && ListRowStandsWhole(*this, *draw)) CVeskListCtrl::DrawItem(draw);
}

void CVeskOpenInterestReport::SetHeaderText(int column, CString text, int maxBytes) {
  text = OpenInterestCut(text, maxBytes);
  LVCOLUMN lv{};
  lv.mask = LVCF_TEXT;
  lv.pszText = const_cast<char*>(text.GetString());
  SetColumn(column, &lv);
}

void CVeskOpenInterestReport::ClearColumnSortedSign() {
  for (size_t c = 0; c < m_columns.size(); ++c) {
    const char* caption = GetFieldNameString(m_columns[c].field);
    SetHeaderText(static_cast<int>(c), caption ? caption : "", 15);
  }
}

void CVeskOpenInterestReport::SetColumnSortedSign(unsigned column) {
  if (column >= m_columns.size()) return;
  const char* caption = GetFieldNameString(m_columns[column].field);
  CString text = caption ? caption : "";
  if (m_eSortType == eSortAscending) text = "▲" + text;
  if (m_eSortType == eSortDescending) text = "▼" + text;
  SetHeaderText(static_cast<int>(column), text, 23);
}

BOOL CVeskOpenInterestReport::OnHdnItemclick(UINT, NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* header = reinterpret_cast<const NMHEADER*>(notify);
  if (!header) return TRUE;
  const int column = header->iItem;
  if (column == m_nSortedColumn) {
    const int next = m_eSortType > 1 ? 0 : static_cast<int>(m_eSortType) + 1;
    m_eSortType = static_cast<EFieldSortType>(next);
  } else {
    m_nSortedColumn = column;
    m_eSortType = eSortAscending;
    ClearColumnSortedSign();
  }
  SetColumnSortedSign(static_cast<unsigned>(column));
  SortListdata();
  return TRUE;
}

void CVeskOpenInterestReport::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE) {
    ClearColumnSortedSign();
    m_eSortType = eSortNone;
    SortListdata();
  }
  CVeskListCtrl::OnKeyDown(key, repeat, flags);
}

LRESULT CVeskOpenInterestReport::OnVeskFormatChanged(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 0;
}

int CVeskOpenInterestReport::OnCreate(LPCREATESTRUCT create) { return CVeskListCtrl::OnCreate(create) == -1 ? -1 : 0; }

void CVeskOpenInterestReport::OnDestroy() {
  CVeskListCtrl::OnDestroy();
  if (m_commodityId != 0xFFFFFFFFu) UnregisterHistoryDataTrigger();
}

void CVeskOpenInterestReport::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, GetStyle() & ~static_cast<DWORD>(WS_VSCROLL));
  Default();
}
