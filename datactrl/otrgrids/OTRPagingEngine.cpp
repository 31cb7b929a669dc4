#include "OTRPagingEngine.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskListCtrl.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"
#include "platform/Controls/BasicControls.h"
#include "platform/Controls/CommonControls.h"
#include "platform/Cursor.h"
#include "platform/DoubleClickTime.h"
#include "platform/PaintDC.h"

namespace {


int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

COLORREF PagingPaletteColor(uint32_t index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

}  // namespace

COTRPagingEngine::COTRPagingEngine(CVeskListCtrl& list, IOTRPageHooks& hooks, const SOTRPagingStyle& style)
    : m_list(list), m_hooks(hooks), m_style(style) {
  m_crLine = PagingPaletteColor(304);
  m_linePen = std::make_unique<CPen>(PS_SOLID, 1, m_crLine);
}

COTRPagingEngine::~COTRPagingEngine() {
  if (m_toolTip && m_toolTip->GetSafeHwnd()) m_toolTip->DestroyWindow();
}

// ---- first item and selection -------------------------------------------------------------

int COTRPagingEngine::PageFirstItem(int page) const {
  return m_nItemsPerPage * page + (m_nTotal == m_nItemsPerPage + 1 && page != 0 ? 1 : 0);
}

int COTRPagingEngine::GetCurrentPageFirstItemNo(BOOL useScrollBar) const {
  int first = useScrollBar && m_pScrollBar ? m_pScrollBar->GetScrollPos() - 1 : m_nItemsPerPage * m_nPage;
  if (m_nTotal == m_nItemsPerPage + 1 && m_nPage != 0) ++first;
  return first;
}

int COTRPagingEngine::LastItemOfPage() const {
  return std::min(m_nTotal - 1, GetDMCurrentPageFirstItemNo() + m_list.GetCountPerPage() - 1);
}

int COTRPagingEngine::GetCurPage() const {
  if (m_nTotalPages <= 0) return 0;
  return std::min(m_nPage + 1, m_nTotalPages);
}

void COTRPagingEngine::SetSelected(int value) {
  const int old = m_nSelected;
  m_nSelected = value;
  if (!m_style.saveOnlyOnChange || old != value) m_hooks.PageSaveLastCommodity();
}

void COTRPagingEngine::ChangePage(int newPage) {
  if (newPage == m_nPage) return;
  m_nPage = newPage;
  // The selection keeps its row on the new page, or goes to the page's first item.
  const int first = PageFirstItem(newPage);
  const int last = std::min(m_nTotal - 1, first + m_list.GetCountPerPage() - 1);
  const int offset = m_nItemsPerPage > 0 && m_nSelected > 0 ? m_nSelected % m_nItemsPerPage : 0;
  int item = first + offset;
  if (item > last) item = first;
  SetSelected(item);
}

void COTRPagingEngine::Repaint() {
  if (m_list.GetSafeHwnd()) m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void COTRPagingEngine::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_list.GetSafeHwnd()) return;
  HWND parent = ::GetParent(m_list.GetSafeHwnd());
  if (CWnd* wnd = parent ? CWnd::FromHandle(parent) : nullptr) wnd->SendMessage(message, wParam, lParam);
}

// ---- counts -------------------------------------------------------------------------------

void COTRPagingEngine::SetDMItemCount(int count) {
  if (count > 0) {
    m_nTotal = count;
    const int perPage = m_nBlocks * m_nRows;
    if (perPage != 0) {
      m_nTotalPages = CeilDiv(count, perPage);
      const int rows = std::min(m_list.GetCountPerPage(), m_nTotal);
      if (m_list.GetItemCount() != rows) m_list.SetItemCountEx(rows, LVSICF_NOINVALIDATEALL);
      SetScrollBarPos(m_nTotal, GetDMCurrentPageFirstItemNo(), m_nItemsPerPage);
    } else {
      m_list.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
      SetScrollBarPos(0, 0, 1);
    }
    return;
  }
  m_nTotal = m_nTotalPages = m_nSelected = m_nPage = 0;
  m_list.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  if (m_pScrollBar) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 1;
    info.nMax = 0;
    info.nPage = 1;
    info.nPos = 1;
    m_pScrollBar->SetScrollInfo(&info, TRUE);
  }
}

void COTRPagingEngine::SetUnpagedItemCount(int count, DWORD flags) {
  m_nTotal = std::max(count, 0);
  m_nPage = 0;
  m_nTotalPages = m_nTotal > 0 ? 1 : 0;
  m_list.SetItemCountEx(m_nTotal, flags);
  SetScrollBarPos(m_nTotal, 0, m_nTotal);
}

void COTRPagingEngine::SetDMPerPageBlockCount(unsigned short blocks, unsigned short columnsPerBlock) {
  if (!m_style.blocks) return;
  m_nBlocks = blocks;
  m_nColumnsPerBlock = columnsPerBlock;
}

void COTRPagingEngine::SetScrollBarPos(int total, int first, int perPage) {
  if (!m_pScrollBar) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = 1;
  info.nMax = perPage > 0 ? perPage * CeilDiv(total, perPage) : total;
  info.nPage = static_cast<UINT>(total == perPage + 1 ? total : perPage);
  info.nPos = first + 1;
  m_pScrollBar->SetScrollInfo(&info, TRUE);
}

void COTRPagingEngine::ScrollBarToFirst() { SetScrollBarPos(m_nTotal, PageFirstItem(m_nPage), m_nItemsPerPage); }

void COTRPagingEngine::RecalcItemPosition() {
  m_nRows = m_list.GetCountPerPage();
  m_nItemsPerPage = m_nRows * m_nBlocks;
  if (m_nItemsPerPage == 0) {
    m_list.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    return;
  }
  m_nTotalPages = CeilDiv(m_nTotal, m_nItemsPerPage);
  ChangePage(std::max(m_nSelected, 0) / m_nItemsPerPage);
  const int rows = std::min(m_nRows, m_nTotal);
  if (m_list.GetItemCount() != rows) m_list.SetItemCountEx(rows, LVSICF_NOINVALIDATEALL);
  SetScrollBarPos(m_nTotal, GetDMCurrentPageFirstItemNo(), m_nItemsPerPage);
}

void COTRPagingEngine::ReArrangeReportFields() {
  RecalcItemPosition();
  Repaint();
}

int COTRPagingEngine::SetDMCurrentSelectItemNo(int item) {
  if (m_nTotal <= 0) return -1;
  item = std::min(item, m_nTotal - 1);
  if (m_nItemsPerPage == 0) return -1;
  ChangePage(item / m_nItemsPerPage);
  SetSelected(item);
  if (m_nRows == 0) return -1;
  m_list.SetSelectedItem(item % m_nItemsPerPage % m_nRows);
  SetScrollBarPos(m_nTotal, m_nPage * m_nItemsPerPage + (m_nTotal == m_nItemsPerPage + 1 && m_nPage != 0 ? 1 : 0),
                  m_nItemsPerPage);
  Repaint();
  return m_nSelected;
}

void COTRPagingEngine::SetFocusLineInFirstItem() {
  if (m_nTotal > 0) SetSelected(GetDMCurrentPageFirstItemNo());
}

void COTRPagingEngine::SetCurPage(int value) { m_nPage = m_nItemsPerPage > 0 ? value / m_nItemsPerPage : 0; }

int COTRPagingEngine::MovePage(int request) {
  int target = 0;
  if (request == 9999) {
    target = m_nTotalPages - 1;
  } else if (request == -2) {
    if (m_nPage + 1 < m_nTotalPages) {
      ChangePage(m_nPage + 1);
      Repaint();
      return m_nPage;
    }
    target = m_nTotalPages - 1;
  } else if (request == -1) {
    if (m_nPage - 1 >= 0) {
      ChangePage(m_nPage - 1);
      Repaint();
      return m_nPage;
    }
    target = 0;
  } else if (request != 0) {
    if (request < 0 || request > m_nTotalPages) return 0;
    target = std::min(request, m_nTotalPages - 1);
  }
  ChangePage(std::max(target, 0));
  const int top = m_list.GetTopIndex();
  const int rows = std::min(m_list.GetCountPerPage(), m_list.GetItemCount());
  if (rows > 0) m_list.RedrawItems(top, top + rows - 1);
  return m_nPage;
}

int COTRPagingEngine::GetDataRowIndex(int listRow, int column) const {
  const int first = GetDMCurrentPageFirstItemNo();
  if (m_style.blocks && column >= 0 && column == m_nSecondLinkColumn) return first + m_nRows + listRow;
  return first + listRow;
}

// ---- keyboard moves -----------------------------------------------------------------------

BOOL COTRPagingEngine::MoveToFirstPage() {
  if (m_nTotal <= 0) return 0;
  if (!m_pScrollBar) return 1;
  ChangePage(0);
  SetSelected(0);
  SendToParent(WM_VSCROLL, SB_TOP, 0);
  ScrollBarToFirst();
  Repaint();
  return 1;
}

BOOL COTRPagingEngine::MoveToLastPage() {
  if (m_nTotal <= 0) return 0;
  if (!m_pScrollBar) return 1;
  ChangePage(m_nTotalPages - 1);
  SetSelected(m_nTotal - 1);
  SendToParent(WM_VSCROLL, SB_BOTTOM, 0);
  ScrollBarToFirst();
  Repaint();
  return 1;
}

BOOL COTRPagingEngine::MoveToPriorPage() {
  m_list.SendMessage(WM_SETREDRAW, FALSE, 0);
  if (m_nPage == 0) {
    const int top = m_list.GetTopIndex();
    const int rows = std::min(m_list.GetCountPerPage(), m_list.GetItemCount());
    if (rows > 0) m_list.RedrawItems(top, top + rows - 1);
  } else {
    // The selection keeps its row on the new page.
    ChangePage(m_nPage - 1);
  }
  if (m_pScrollBar) {
    SendToParent(WM_VSCROLL, SB_PAGEUP, 0);
    ScrollBarToFirst();
  }
  m_list.SendMessage(WM_SETREDRAW, TRUE, 0);
  Repaint();
  return 1;
}

BOOL COTRPagingEngine::MoveToNextPage() {
  m_list.SendMessage(WM_SETREDRAW, FALSE, 0);
  MovePage(-2);
  if (m_pScrollBar) {
    SendToParent(WM_VSCROLL, SB_PAGEDOWN, 0);
    ScrollBarToFirst();
  }
  m_list.SendMessage(WM_SETREDRAW, TRUE, 0);
  Repaint();
  return 0;
}

BOOL COTRPagingEngine::MoveToPriorItem() {
  if (m_list.GetCountPerPage() <= 0) return 1;
  int item = m_nSelected - 1;
  if (item < GetDMCurrentPageFirstItemNo()) item = LastItemOfPage();
  SetSelected(item);
  Repaint();
  return 1;
}

BOOL COTRPagingEngine::MoveToNextItem() {
  if (m_list.GetCountPerPage() <= 0) return 1;
  int item = m_nSelected + 1;
  if (item > LastItemOfPage()) item = GetDMCurrentPageFirstItemNo();
  SetSelected(item);
  Repaint();
  return 1;
}

// ---- window messages ----------------------------------------------------------------------

void COTRPagingEngine::OnCreate() {
  m_toolTip = std::make_unique<CToolTipCtrl>();
  if (!m_toolTip->Create(&m_list, 0)) return;
  if (m_toolTip->GetToolCount() == 0) m_toolTip->AddTool(&m_list, "");
  if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    if (CFont* font = holder->GetSmallFont()) m_toolTip->SetFont(font);
  m_toolTip->SetMaxTipWidth(150);
  m_list.EnableToolTips(FALSE);
}

void COTRPagingEngine::OnSize(int cx, int cy) {
  const int rows = m_list.GetCountPerPage();
  if (cx == 0 || cy == 0 || rows == 0) return;
  if (m_list.GetSelectedItem() < 0 && m_list.GetItemCount() > 0) m_list.SetSelectedItem(0);
  if (rows != m_nRows) {
    RecalcItemPosition();
    if (m_style.repaintAfterSizeRecalc) Repaint();
  }
}

bool COTRPagingEngine::OnLButtonDown(CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = m_list.HitTest(&hit);
  if (row < 0) return false;
  const int rows = m_list.GetCountPerPage();
  CRect client;
  m_list.GetClientRect(&client);
  const int blockWidth = m_nBlocks > 0 ? client.Width() / m_nBlocks : 0;
  const int block = blockWidth > 0 ? std::min<int>(point.x / blockWidth, m_nBlocks - 1) : 0;
  int item = GetDMCurrentPageFirstItemNo() + rows * block + row;
  if (m_nTotal > 0 && rows > 0 && item >= m_nTotal) item = m_nTotal - 1;
  SetSelected(item);
  Repaint();
  return true;
}

bool COTRPagingEngine::IsQuantityLike(int column) { return column >= 0 && m_hooks.PageIsQuantityLink(column); }

bool COTRPagingEngine::IsAnyLink(int column) {
  return column >= 0 && (m_hooks.PageIsSymbolLink(column) || (m_style.blocks && m_hooks.PageIsSecondSymbolLink(column)) ||
                         m_hooks.PageIsOrderTypeLink(column) || IsQuantityLike(column));
}

CRect COTRPagingEngine::LinkRect(int listRow, int column, bool wholeCell) {
  CRect cell;
  m_list.GetSubItemRect(listRow, column, LVIR_LABEL, cell);
  if (wholeCell) return cell;
  return GetColAcceptMouseClickRect(listRow, column);
}

CRect COTRPagingEngine::GetColAcceptMouseClickRect(int listRow, int column) {
  CRect cell;
  m_list.GetSubItemRect(listRow, column, LVIR_LABEL, cell);
  CFont* font = m_hooks.PagePaintFont();
  LOGFONTA lf{};
  int width = 3 * ((font && font->GetLogFont(&lf)) ? static_cast<int>(lf.lfHeight) : 0);
  const int item = GetDataRowIndex(listRow, column);
  CClientDC dc(&m_list);
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const bool symbol = m_hooks.PageIsSymbolLink(column) || (m_style.blocks && m_hooks.PageIsSecondSymbolLink(column));
  const bool quantity = IsQuantityLike(column);
  const bool orderType = m_hooks.PageIsOrderTypeLink(column);
  if (symbol) {
    const CString symbolText = m_hooks.PageStockSymbol(item);
    CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbolText.GetString()));
    if (!commodity) {
      width = 0;
    } else {
      CString name = commodity->GetName();
      VeskUtility::CommodityNameFormatA(name);
      width = dc.GetTextExtent(name).cx;
    }
  } else if (quantity) {
    CString text;
    VeskUtility::VolumeFormatWithUnit(text, static_cast<int64_t>(m_hooks.PageStockQuantity(item, column, 1)), CString());
    width = dc.GetTextExtent(text).cx;
  } else if (orderType) {
    width = dc.GetTextExtent(m_hooks.PageOrderTypeName(item, column)).cx;
  }
  if (old) dc.SelectObject(old);
  if (width > cell.Width()) return cell;
  if (quantity) {
    cell.left = cell.right - width;
  } else if (orderType && !symbol) {
    cell.left += cell.Width() / 2 - width / 2;
    cell.right = cell.left + width;
  } else {
    cell.right = cell.left + width;
  }
  return cell;
}

void COTRPagingEngine::OnMouseMove(CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  int row = m_list.SubItemHitTest(&hit);
  int column = hit.iSubItem;
  if (row < 0 || !(hit.flags & LVHT_ONITEMLABEL)) row = column = -1;
  bool counts = false;
  if (row >= 0 && IsAnyLink(column)) counts = LinkRect(row, column, m_style.linksAnywhereInCell).PtInRect(point) != FALSE;
  const auto clear = [this] {
    if (m_toolTip && m_toolTip->GetSafeHwnd()) m_toolTip->Activate(FALSE);
    m_nMouseItem = m_nMouseColumn = -1;
    m_list.Invalidate();
  };
  if (!counts) {
    clear();
    return;
  }
  const int item = GetDataRowIndex(row, column);
  if (item >= m_nTotal) {
    clear();
    return;
  }
  if ((item != m_nMouseItem || column != m_nMouseColumn) && m_toolTip && m_toolTip->GetSafeHwnd())
    m_toolTip->Activate(FALSE);
  const CString symbol = m_hooks.PageStockSymbol(item);
  if (symbol.IsEmpty()) return;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()));
  CString tip;
  const bool symbolLink = m_hooks.PageIsSymbolLink(column) || (m_style.blocks && m_hooks.PageIsSecondSymbolLink(column));
  if (commodity && symbolLink) {
    tip.Format("( %s )\n %s \n'單擊':走勢圖\n'雙擊':商品帶下單", symbol.GetString(), commodity->GetName());
  } else if (commodity && m_hooks.PageStockQuantity(item, column, 0) > 0) {
    tip.Format("( %s )\n %s \n'雙擊':帶下單(%s)", symbol.GetString(), commodity->GetName(),
               m_hooks.PageOrderTypeName(item, column).GetString());
  }
  if (tip.IsEmpty()) {
    m_nMouseItem = m_nMouseColumn = -1;
    Repaint();
    return;
  }
  if (tip != m_strToolTip) {
    m_strToolTip = tip;
    if (m_toolTip && m_toolTip->GetSafeHwnd()) m_toolTip->UpdateTipText(tip, &m_list);
  }
  if (m_toolTip && m_toolTip->GetSafeHwnd()) m_toolTip->Activate(TRUE);
  ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  m_nMouseItem = item;
  m_nMouseColumn = column;
  Repaint();
}

void COTRPagingEngine::OnTimer(UINT_PTR id) {
  if (id != kChartTimer) return;
  m_list.KillTimer(kChartTimer);
  const UINT commodity = m_hooks.PageCurrentCommodityID();
  if (commodity != COTRPagingEngine::kNoCommodity) SendToParent(WM_KORVIX_OTR_SHOW_CHART, 0, static_cast<LPARAM>(commodity));
}

void COTRPagingEngine::OnNMClick(int row, int column, CPoint point) {
  if (row < 0 || column < 0) return;
  const bool symbolLink = m_hooks.PageIsSymbolLink(column) || (m_style.blocks && m_hooks.PageIsSecondSymbolLink(column));
  if (symbolLink) {
    if (LinkRect(row, column, m_style.linksAnywhereInCell).PtInRect(point))
      m_list.SetTimer(kChartTimer, ::GetDoubleClickTime() + 1, nullptr);
    return;
  }
  if (m_bOpenSendClick) SendToParent(WM_KORVIX_OTR_ROW_CLICK, 0, 0);
}

void COTRPagingEngine::OnNMDblclk(int row, int column) {
  m_list.KillTimer(kChartTimer);
  if (row < 0 || column < 0) return;
  const bool symbolLink = m_hooks.PageIsSymbolLink(column) || (m_style.blocks && m_hooks.PageIsSecondSymbolLink(column));
  if (symbolLink) {
    const UINT commodity =
        m_style.orderSelectedOnDoubleClick
            ? m_hooks.PageCurrentCommodityID()
            : VeskDataLib::QueryCommodityIDBySymbol(m_hooks.PageStockSymbol(GetDataRowIndex(row, column)).GetString());
    if (commodity != COTRPagingEngine::kNoCommodity) SendToParent(WM_KORVIX_OTR_ORDER_COMMODITY, 0, static_cast<LPARAM>(commodity));
    return;
  }
  if (!m_hooks.PageIsOrderTypeLink(column) && !IsQuantityLike(column)) return;
  const int item = m_style.orderSelectedOnDoubleClick ? -1 : GetDataRowIndex(row, column);
  if (m_hooks.PageStockQuantity(item, column, 0) > 0) SendToParent(WM_KORVIX_OTR_ORDER_COLUMN, 0, column);
}

void COTRPagingEngine::RelayToolTip(MSG* msg) {
  if (m_toolTip && m_toolTip->GetSafeHwnd() && msg) m_toolTip->RelayEvent(msg);
}

// ---- painting -----------------------------------------------------------------------------

void COTRPagingEngine::OnEraseBkgnd(CDC* dc) {
  if (!dc) return;
  CRect client;
  m_list.GetClientRect(&client);
  CRect area = client;
  const int count = m_list.GetItemCount();
  if (count > 0) {
    CRect last;
    m_list.GetItemRect(count - 1, &last, LVIR_BOUNDS);
    area.top = last.bottom;
  }
  if (area.IsRectEmpty()) return;
  CVeskMemDC mem(*dc, &area);
  mem.FillSolidRect(&area, m_list.GetBkColor());
}

void COTRPagingEngine::DrawMouseMoveLine(int listRow) {
  if (m_nMouseColumn < 0 || GetDataRowIndex(listRow, m_nMouseColumn) != m_nMouseItem) return;
  CClientDC dc(&m_list);
  CRect line = m_style.linksAnywhereInCell ? LinkRect(listRow, m_nMouseColumn, true)
                                           : GetColAcceptMouseClickRect(listRow, m_nMouseColumn);
  CRect cell;
  m_list.GetSubItemRect(listRow, m_nMouseColumn, LVIR_LABEL, cell);
  line.left = std::max(line.left, cell.left + 5);
  line.right = std::min(line.right, cell.right - 5);
  line.bottom -= 3;
  VeskUtility::DrawColorEdge(&dc, line, PagingPaletteColor(326), 1, VeskUtility::EDGE_BOTTOM);
}

void COTRPagingEngine::DrawItem(DRAWITEMSTRUCT* draw) {
  if (!draw || !m_list.GetSafeHwnd()) return;
  const int row = static_cast<int>(draw->itemID);
  CHeaderCtrl* header = m_list.GetHeaderCtrl();
  const int columns = header && header->GetSafeHwnd() ? header->GetItemCount() : 0;
  if (!m_style.blocks || m_nBlocks < 2) m_nColumnsPerBlock = static_cast<unsigned short>(columns);
  CRect client;
  m_list.GetClientRect(&client);
  CRect itemRect(draw->rcItem);
  CRect area(0, itemRect.top, client.right, itemRect.bottom);
  if (row == m_list.GetTopIndex() && header) {
    CRect headerRect;
    header->GetWindowRect(&headerRect);
    m_list.ScreenToClient(&headerRect);
    area.top = headerRect.bottom;
  }
  if (row == m_list.GetItemCount() - 1) area.bottom = client.bottom;
  CDC* target = m_list.GetDC();
  {
    CVeskMemDC mem(*target, &area);
    mem.FillSolidRect(&area, m_list.GetBkColor());
    mem.SetBkMode(TRANSPARENT);
    CFont* font = m_hooks.PagePaintFont();
    CFont* oldFont = font ? mem.SelectObject(font) : nullptr;
    const int rows = m_list.GetCountPerPage();
    const int first = GetDMCurrentPageFirstItemNo();
    if (m_nColumnsPerBlock > 0 && rows > 0) {
      LPARAM data = 0;
      for (int i = 0; i < columns; ++i) {
        CRect cell;
        m_list.GetSubItemRect(row, i, LVIR_LABEL, cell);
        if (i == 0) cell.left = itemRect.left;
        if (cell.left > client.right) break;
        const int block = m_style.blocks ? i / m_nColumnsPerBlock : 0;
        const UINT item = static_cast<UINT>(first + block * rows + row);
        m_list.OnVDrawCell(&mem, &cell, draw->itemAction, item, static_cast<UINT>(i % m_nColumnsPerBlock), data);
      }
      CPen* oldPen = mem.SelectObject(m_linePen.get());
      if (m_hooks.PageShowsGridLine()) {
        mem.MoveTo(area.left, itemRect.top);
        mem.LineTo(area.right, itemRect.top);
        mem.MoveTo(area.left, itemRect.bottom);
        mem.LineTo(area.right, itemRect.bottom);
      }
      int separator = -1;
      for (int i = 0; i + 1 < columns; ++i) {
        CRect cell;
        m_list.GetSubItemRect(row, i, LVIR_LABEL, cell);
        if (i == m_nMouseColumn && IsAnyLink(i) && GetDataRowIndex(row, i) == m_nMouseItem) {
          CRect line = m_style.linksAnywhereInCell ? cell : GetColAcceptMouseClickRect(row, i);
          line.left = std::max(line.left, cell.left + 5);
          line.right = std::min(line.right, cell.right - 5);
          line.bottom = cell.bottom - 3;
          VeskUtility::DrawColorEdge(&mem, line, PagingPaletteColor(326), 1, VeskUtility::EDGE_BOTTOM);
          mem.SelectObject(m_linePen.get());
        }
        if (i % m_nColumnsPerBlock == m_nColumnsPerBlock - 1) {
          mem.MoveTo(cell.right - 1, area.top);
          mem.LineTo(cell.right - 1, area.bottom);
          separator = cell.right - 1;
        }
      }
      if (m_list.GetCursorState()) {
        const int blocks = m_style.blocks ? m_nBlocks : 1;
        for (int b = 0; b < blocks; ++b) {
          if (first + b * rows + row != m_nSelected) continue;
          CRect cell;
          m_list.GetSubItemRect(row, b * m_nColumnsPerBlock + m_nCursorFieldPos, LVIR_LABEL, cell);
          int from = 0, to = client.right;
          if (blocks > 1) {
            from = cell.left;
            to = separator > cell.left ? separator : client.right;
          }
          CPen cursor(PS_SOLID, 1, m_list.GetCursorColor());
          mem.SelectObject(&cursor);
          mem.MoveTo(from, cell.bottom - 1);
          mem.LineTo(to, cell.bottom - 1);
          mem.SelectObject(m_linePen.get());
          break;
        }
      }
      mem.SelectObject(oldPen);
    }
    if (oldFont) mem.SelectObject(oldFont);
  }
  m_list.ReleaseDC(target);
}
