#include "CKorvixChipReport.h"

#include <algorithm>

#include "ChipRecords.h"
#include "DisplayPalette.h"
#include "ServiceRecords.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"

COLORREF ChipPaletteColor(unsigned entry) { return DisplayPaletteColor(entry); }
COLORREF ChipLayoutColor(unsigned entry) { return DisplayLayoutColor(entry); }

IMPLEMENT_DYNAMIC(CKorvixChipReport, CKorvixMultiHeaderListCtrl)

BEGIN_MESSAGE_MAP(CKorvixChipReport, CKorvixMultiHeaderListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_NCCALCSIZE()
  ON_WM_VSCROLL()
  ON_WM_TIMER()
  ON_MESSAGE(WM_VESK_F9_DATA_IN, OnVeskF9DataIn)
  ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHdnItemclick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHdnItemclick)
  ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnLvnGetdispinfo)
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnLvnItemchanged)
  ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, OnLvnItemActivate)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
END_MESSAGE_MAP()

CKorvixChipReport::CKorvixChipReport(const SChipLook& look)
    : m_look(look), m_kind(look.kind), m_fontLevel(look.fontStartLevel) {
  m_background = ChipLayoutColor(4);
  m_text = ChipLayoutColor(5);
  m_pListFont = m_lineFont.GetLevelFont(static_cast<unsigned>(look.fontStartLevel));
}

// ---- creation and columns ----

void CKorvixChipReport::SetListFont(CFont* font) {
  if (!font) return;
  const bool changed = font != GetFont();
  m_pListFont = font;
  ReplaceFont(font);
  if (changed && GetSafeHwnd()) DoMeasureItem();
}

int CKorvixChipReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixMultiHeaderListCtrl::OnCreate(create) == -1) return -1;
  // The base gave the list the header's font; the cells keep their own.
  SetListFont(m_pListFont);
  SetMultiLineNum(m_look.headerLines);
  if (m_look.columnsOnCreate) CreateColumns();
  return 0;
}

void CKorvixChipReport::CreateColumns() {
  DeleteAllItems();
  InitDefaultColumn(Columns(m_side));
  SetDefaultColumn();
  RemoveHeaderDragDropStyle();
  ShowCursor(TRUE);
  if (m_look.columnsOnCreate) {
    m_sortColumn = -1;
    m_sortDirection = 0;
  }
}

void CKorvixChipReport::OnDestroy() {
  Unregister();
  CVeskListCtrl::OnDestroy();
}

void CKorvixChipReport::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CKorvixMultiHeaderListCtrl::OnNcCalcSize(calcValidRects, params);
}

// The largest level, from the member's start down to 16, whose sample text fits the first column.
void CKorvixChipReport::OnSize(UINT type, int cx, int cy) {
  CKorvixMultiHeaderListCtrl::OnSize(type, cx, cy);
  CRect first;
  if (!GetVeskHeader().GetSafeHwnd() || !GetVeskHeader().GetItemRect(0, &first)) return;
  if (first.Width() == 0 || first.Height() == 0) return;
  CClientDC dc(this);
  CFont* chosen = nullptr;
  for (int level = m_look.fontStartLevel; level >= kSmallestCellFontLevel; --level) {
    CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
    if (!font) continue;
    chosen = font;
    CFont* old = dc.SelectObject(font);
    const int width = dc.GetTextExtent(m_look.sample).cx;
    dc.SelectObject(old);
    if (width + 4 <= first.Width()) {
      m_fontLevel = level;
      break;
    }
  }
  SetListFont(chosen);
}

// ---- notices ----

LRESULT CKorvixChipReport::Notify(ENotice notice, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (!parent || !parent->GetSafeHwnd()) return 0;
  static const UINT kChip[] = {WM_KORVIX_CHIP_DATES_READY, WM_KORVIX_CHIP_VIEW_CHANGED, WM_KORVIX_CHIP_ROW_SELECTED,
                               WM_KORVIX_CHIP_ROW_ACTIVATED, WM_KORVIX_CHIP_SIDE_SWITCHED, 0};
  static const UINT kMargin[] = {WM_KORVIX_CHIP_DATES_READY, WM_KORVIX_MARGIN_VIEW_CHANGED,
                                 WM_KORVIX_MARGIN_ROW_SELECTED, WM_KORVIX_MARGIN_ROW_ACTIVATED, 0,
                                 WM_KORVIX_MARGIN_TOTAL_READY};
  const UINT message = (m_look.marginNotices ? kMargin : kChip)[notice];
  if (!message) return 0;
  return parent->SendMessage(message, wParam, lParam);
}

// ---- requests ----

void CKorvixChipReport::AskF9(int market, int kind, int date) {
  m_openRequests.emplace_back(kind, date);
  VeskDataLib::RegisterF9Data(GetSafeHwnd(), market, kind, date);
}

bool CKorvixChipReport::TakeOpenRequest(int kind, int date) {
  for (auto it = m_openRequests.begin(); it != m_openRequests.end(); ++it)
    if (it->first == kind && (it->second == -1 || it->second == date)) {
      m_openRequests.erase(it);
      return true;
    }
  return false;
}

void CKorvixChipReport::Unregister() {
  if (GetSafeHwnd()) VeskDataLib::UnregisterF9Data(GetSafeHwnd(), m_market, m_kind, m_registeredDate);
}

void CKorvixChipReport::RequestOne(int market, int kind, int date, bool joinsAnswer) {
  Unregister();
  m_market = market;
  m_kind = kind;
  m_registeredDate = date;
  if (!joinsAnswer) ForgetOpenRequests();
  AskF9(market, kind, date);
}

void CKorvixChipReport::CompleteAnswer(bool markSort, bool searchPending, WPARAM viewParam) {
  HandleData();
  if (markSort)
    SortListdata(m_sortColumn, m_sortDirection);
  else
    DoSort();
  ShowRows(searchPending);
  Notify(eNoticeView, viewParam, 0);
}

void CKorvixChipReport::GetLastData(int market) {
  if (m_market != 0) Unregister();
  m_market = market;
  m_registeredDate = -1;
  m_firstArrival = true;
  ForgetEarlierDays();
  ForgetOpenRequests();
  AskF9(market, m_kind, -1);
}

void CKorvixChipReport::GetDataByDate(int market, int date) {
  Unregister();
  m_market = market;
  m_registeredDate = date;
  ForgetEarlierDays();
  AskF9(market, m_kind, date);
}

// Each date of the range is answered on its own, in the order asked (newest first).
void CKorvixChipReport::GetDataByRangeDate(int market, const std::deque<long>& dates) {
  Unregister();
  m_market = market;
  ForgetEarlierDays();
  std::deque<unsigned> asked;
  for (long date : dates) {
    m_openRequests.emplace_back(m_kind, static_cast<int>(date));
    asked.push_back(static_cast<unsigned>(date));
  }
  VeskDataLib::RegisterF9DataByRange(GetSafeHwnd(), market, m_kind, &asked);
}

void CKorvixChipReport::ChangeMarket(int market) {
  if (market == m_market) return;
  if (m_firstDate != 0 && m_secondDate != 0)
    ChangeDate(market, m_firstDate, m_secondDate);
  else
    GetLastData(market);
}

void CKorvixChipReport::ChangeDate(int market, int firstDate, int secondDate) {
  m_firstArrival = true;
  m_firstDate = firstDate;
  m_secondDate = secondDate;
  ForgetOpenRequests();
  if (firstDate == -1 || secondDate == -1) {
    GetDataByDate(market, firstDate);
    return;
  }
  if (m_dates.empty()) {
    GetDataByDate(market, secondDate);
    SetTimer(ID_TIMER_FETCH_RANGE, 100, nullptr);
    return;
  }
  std::deque<long> range;
  for (auto it = m_dates.rbegin(); it != m_dates.rend(); ++it)
    if (static_cast<unsigned>(firstDate) <= *it && *it <= static_cast<unsigned>(secondDate))
      range.push_back(static_cast<long>(*it));
  GetDataByRangeDate(market, range);
}

void CKorvixChipReport::ChangeBuySellType(int side, int select) {
  m_side = side;
  CreateColumns();
  ShowSide(m_side);
  m_sortDirection = SideSwitchDirection(side);
  SortListdata(m_sortColumn, m_sortDirection);
  SetItemCountEx(RowCount(), LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (RowCount() > 0 && select == 1) SelectFirstRow();
  Notify(eNoticeView, 0, 0);
}

void CKorvixChipReport::ClearData() {
  EmptySides();
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Notify(eNoticeView, 0, 0);
}

// ---- arrivals ----

LRESULT CKorvixChipReport::OnVeskF9DataIn(WPARAM market, LPARAM block) {
  if (!block) return 0;
  return OnArrival(static_cast<int>(market), *reinterpret_cast<const PSC::SF9MarketData*>(block));
}

void CKorvixChipReport::TakeDates(const PSC::SF9MarketData& block) {
  m_dates = ChipRecords::DateList(block);
  if (!m_dates.empty()) Notify(eNoticeDates, 0, 0);
}

LRESULT CKorvixChipReport::OnArrival(int market, const PSC::SF9MarketData& block) {
  const int date = ChipRecords::DataDate(block);
  if (market != m_market || block.nKind != m_kind) return 0;
  // Another window's answer of the same market would mix its rows into this one.
  if (m_look.ownRequestsOnly && !TakeOpenRequest(block.nKind, date)) return 0;
  TakeDates(block);
  if (m_firstArrival) {
    m_firstArrival = false;
    m_secondDate = date;
    OpenAnswer(block);
    if (m_firstDate == -1) {
      if (m_dates.size() < 2) {
        m_firstDate = m_secondDate;
      } else {
        m_firstDate = static_cast<int>(m_dates[m_dates.size() - 2]);
        SetTimer(ID_TIMER_FETCH_BY_DATE, 100, nullptr);
      }
    }
  } else {
    JoinAnswer(block);
    if (static_cast<unsigned>(m_secondDate) < static_cast<unsigned>(m_firstDate)) {
      SwapDays();
      std::swap(m_firstDate, m_secondDate);
    }
  }
  if (date != m_firstDate) return 1;
  CompleteAnswer(true, true, kChipAnswerComplete);
  return 1;
}

void CKorvixChipReport::ShowRows(bool searchPending) {
  SetItemCountEx(RowCount(), LVSICF_NOINVALIDATEALL);
  // An arrival is handled while the decoding thread waits: the new page is painted once the
  // handler has returned, not inside it.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  if (RowCount() <= 0) return;
  if (searchPending && !m_pendingStock.IsEmpty()) {
    const CString stock = m_pendingStock;
    m_pendingStock.Empty();
    SearchStk(stock);
  } else {
    SelectFirstRow();
  }
}

void CKorvixChipReport::SelectFirstRow() {
  SetSelectedItem(0);
  EnsureVisible(0, FALSE);
}

void CKorvixChipReport::OnTimer(UINT_PTR id) {
  if (id == ID_TIMER_FETCH_BY_DATE) {
    KillTimer(id);
    OnFetchTimer();
    return;
  }
  if (id == ID_TIMER_FETCH_RANGE) {
    KillTimer(id);
    m_firstArrival = true;
    ForgetOpenRequests();
    std::deque<long> range;
    for (auto it = m_dates.rbegin(); it != m_dates.rend(); ++it)
      if (static_cast<unsigned>(m_firstDate) <= *it && *it <= static_cast<unsigned>(m_secondDate))
        range.push_back(static_cast<long>(*it));
    GetDataByRangeDate(m_market, range);
    return;
  }
  CKorvixMultiHeaderListCtrl::OnTimer(id);
}

void CKorvixChipReport::OnFetchTimer() { GetDataByDate(m_market, m_firstDate); }

// ---- sorting ----

void CKorvixChipReport::SortListdata(int column, int type) {
  if (!m_sortEnabled || column < 0) return;
  ClearColumnSortedSign(m_sortColumn);
  switch (type) {
    case 1:
    case 2:
      m_sortDirection = type;
      break;
    case 3:
      if (column == m_sortColumn) ++m_sortDirection;
      else if (m_sortDirection == 0) m_sortDirection = 1;
      if (m_sortDirection > 2) {
        ShowSide(m_side);
        m_sortDirection = 0;
      }
      break;
    case 0:
      ShowSide(m_side);
      m_sortDirection = 0;
      break;
    default:
      break;
  }
  m_sortColumn = column;
  DoSort();
  SetColumnSortedSign(column, m_sortDirection);
  RedrawVisibleRows();
}

void CKorvixChipReport::DoSort() {
  if (m_sortColumn < 0 || (m_sortDirection != 1 && m_sortDirection != 2)) return;
  SortRows(GetSubItemType(static_cast<unsigned>(m_sortColumn)), m_sortDirection);
}

void CKorvixChipReport::OnHdnItemclick(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* header = reinterpret_cast<const NMHEADERA*>(notify);
  if (!m_sortEnabled || header->iItem < 0) return;
  SortListdata(header->iItem, 3);
}

void CKorvixChipReport::RedrawVisibleRows() {
  if (!GetSafeHwnd()) return;
  const int count = GetItemCount();
  if (count <= 0) return;
  const int top = GetTopIndex();
  RedrawItems(top, std::min(count - 1, top + std::min(GetCountPerPage(), count)));
}

LRESULT CKorvixChipReport::OnKorvixColorChanged(WPARAM, LPARAM) {
  RedrawVisibleRows();
  return 1;
}

LRESULT CKorvixChipReport::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawVisibleRows();
  return 1;
}

// ---- search, selection, paging ----

void CKorvixChipReport::SearchStk(CString stock) {
  stock.Trim();
  if (SideCount() > 1 && FindOnSide(m_side, stock) < 0) {
    for (int other = 0; other < SideCount(); ++other) {
      if (other == m_side || FindOnSide(other, stock) < 0) continue;
      ChangeBuySellType(other, 0);
      Notify(eNoticeSide, 0, 0);
      break;
    }
  }
  for (int row = 0; row < RowCount(); ++row) {
    CString symbol = RowSymbol(row);
    symbol.Trim();
    if (symbol != stock) continue;
    SetSelectedItem(row);
    CRect first;
    if (GetItemRect(0, &first, LVIR_LABEL)) Scroll(CSize(0, (row - GetTopIndex()) * first.Height()));
    if (m_look.searchPageNotice && GetCurPage() != m_currentPage) {
      m_currentPage = GetCurPage();
      Notify(eNoticeView, 0, 0);
    }
    return;
  }
}

void CKorvixChipReport::OnLvnItemchanged(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
  if (!(change->uChanged & LVIF_STATE)) return;
  if ((change->uNewState & LVIS_SELECTED) && change->iItem >= 0 && change->iItem < RowCount()) {
    m_selectedText = SelectedNoticeText(change->iItem);
    Notify(eNoticeSelected, reinterpret_cast<WPARAM>(m_selectedText.GetString()), GetDlgCtrlID());
  } else if (change->uNewState == 0 && change->iItem < 0) {
    Notify(eNoticeSelected, 0, GetDlgCtrlID());
  }
}

void CKorvixChipReport::OnLvnItemActivate(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (activate->iItem >= 0 && activate->iSubItem >= 0 && activate->iItem < RowCount())
    Notify(eNoticeActivated, static_cast<WPARAM>(activate->iItem), 0);
}

unsigned CKorvixChipReport::GetCurrentCommodityID() const {
  const int row = GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || row >= RowCount()) return 0xFFFFFFFFu;
  CString symbol = RowSymbol(row);
  symbol.Trim();
  return VeskDataLib::QueryCommodityIDBySymbol(symbol);
}

void CKorvixChipReport::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CKorvixMultiHeaderListCtrl::OnVScroll(code, position, bar);
  if (!m_look.pageNotices || !GetParent()) return;
  const int page = GetCurPage();
  if (page != m_currentPage) {
    m_currentPage = page;
    Notify(eNoticeView, 0, 0);
  }
}

// ---- cells ----

bool CKorvixChipReport::IsCommodityCell(int fieldType) const {
  return fieldType == eStockName || fieldType == eStockSymbol || fieldType == eStockNameS ||
         fieldType == eStockSymbolS || fieldType == eTopStockName || fieldType == eTopStockSymbol;
}

UINT CKorvixChipReport::CellAlignment(int fieldType) const { return IsCommodityCell(fieldType) ? DT_LEFT : DT_RIGHT; }

COLORREF CKorvixChipReport::CellColor(int, int, int) const { return m_text; }

CString CKorvixChipReport::GetCellText(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return CString();
  return CellText(row, GetSubItemType(static_cast<unsigned>(column)));
}

void CKorvixChipReport::OnLvnGetdispinfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(notify);
  LVITEMA& item = info->item;
  if (item.iItem < 0 || item.iItem >= RowCount() || !(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0)
    return;
  const CString text = GetCellText(item.iItem, item.iSubItem);
  const int length = std::min(text.GetLength(), item.cchTextMax - 1);
  std::copy_n(text.GetString(), length, item.pszText);
  item.pszText[length] = '\0';
}

void CKorvixChipReport::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  if (!dc || !cellRect) return;
  CFont* before = dc->GetCurrentFont();
  if (m_pListFont) dc->SelectObject(m_pListFont);
  if (static_cast<int>(item) < RowCount()) {
    const int row = static_cast<int>(item), column = static_cast<int>(subItem);
    const int type = GetSubItemType(subItem);
    const CString text = CellText(row, type);
    CRect fill(*cellRect);
    fill.left += 1;
    fill.top += 1;
    dc->FillSolidRect(&fill, m_background);
    COLORREF color = CellColor(row, type, column);
    if (IsCommodityCell(type)) {
      DWORD textColor = 0, background = 0;
      GetCommodityColor(RowSymbol(row), textColor, background);
      color = textColor;
      dc->FillSolidRect(&fill, background);
    }
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    CRect textRect(*cellRect);
    textRect.DeflateRect(1, 0);
    UINT alignment = CellAlignment(type);
    // A right-aligned figure as wide as its column would read on from the last digit of the
    // column before it ("4250.00"): it keeps half a digit clear at its left.
    const int room = textRect.Width() - (alignment == DT_RIGHT ? dc->GetTextExtent("0").cx / 2 : 0);
    // A figure wider than its column (four whole digits on a 1024-pixel screen) is drawn in the
    // largest smaller level of the cells' own levels that holds it, not cut.
    if (dc->GetTextExtent(text).cx > room) {
      bool fits = false;
      if (CFont* smaller = m_lineFont.LevelFontFittingWidth(*dc, text, room, m_look.fontStartLevel,
                                                            kSmallestCellFontLevel, &fits))
        dc->SelectObject(smaller);
      if (!fits) alignment = DT_LEFT;  // past the smallest level the figure keeps its leading digits
    }
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | alignment);
  }
  if (before) dc->SelectObject(before);
}
