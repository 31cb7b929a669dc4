#include "CKorvixListCtrl.h"

#include <algorithm>
#include <cstring>

#include "CLineFont.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixListPaging.h"
#include "platform/PaintDC.h"

namespace {

CVeskPalette* ListPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixListCtrl, CVeskAdvListCtrl)

BEGIN_MESSAGE_MAP(CKorvixListCtrl, CVeskAdvListCtrl)
  ON_WM_ERASEBKGND()
  ON_NOTIFY(HDN_DIVIDERDBLCLICKA, 0, OnHdnDividerdblclick)
  ON_NOTIFY(HDN_DIVIDERDBLCLICKW, 0, OnHdnDividerdblclick)
  ON_WM_DESTROY()
  ON_WM_NCCALCSIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_SIZE()
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, OnHdnItemchanging)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, OnHdnItemchanging)
  ON_WM_CREATE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_WM_NCPAINT()
END_MESSAGE_MAP()

CKorvixListCtrl::CKorvixListCtrl() {
  m_crBlockLine = ListPalette()->GetColor(298);
  m_crBorder = ListPalette()->GetColor(336);
}

BOOL CKorvixListCtrl::Create(const RECT& rect, CWnd* parent, UINT id) { return CVeskListCtrl::Create(rect, parent, id); }

int CKorvixListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  ShowGridLine(FALSE);
  DoHeaderColorBySort();
  LOGFONTA log{};
  CLineFont::PrepareLogFont(log, -12);
  MakeListFont(log);
  // For each letter width the smallest height that gives it.
  CDC* screen = GetDC();
  CDC memory;
  memory.CreateCompatibleDC(screen);
  for (int height = -1; height >= -99; --height) {
    LOGFONTA probe = log;
    probe.lfHeight = height;
    CFont font;
    if (!font.CreateFontIndirect(&probe)) continue;
    CFont* old = memory.SelectObject(&font);
    const int width = memory.GetTextExtent("A", 1).cx;
    memory.SelectObject(old);
    m_fontSizeMap.emplace(width, -height);
  }
  ReleaseDC(screen);
  return 0;
}

void CKorvixListCtrl::MakeListFont(const LOGFONTA& log) {
  CFont fresh;
  if (!fresh.CreateFontIndirect(&log)) return;
  m_listFont.DeleteObject();
  m_listFont.Attach(fresh.Detach());
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.GetSafeHandle()), 0);
  ReplaceFont(&m_listFont);
}

void CKorvixListCtrl::OnDestroy() {
  CVeskAdvListCtrl::OnDestroy();
  m_blockPen.DeleteObject();
}

void CKorvixListCtrl::InitPen() {
  CVeskListCtrl::InitPen();
  m_blockPen.DeleteObject();
  m_blockPen.CreatePen(PS_SOLID, 1, m_crBlockLine);
}

void CKorvixListCtrl::SetBlockLineColor(COLORREF colour) {
  if (colour == m_crBlockLine) return;
  m_blockPen.DeleteObject();
  m_blockPen.CreatePen(PS_SOLID, 1, colour);
  m_crBlockLine = colour;
  if (m_bShowBlockLine && GetSafeHwnd()) Invalidate();
}

void CKorvixListCtrl::SetKorvixFont(CFont& font) {
  LOGFONTA log{};
  if (font.GetLogFont(&log)) MakeListFont(log);
}

void CKorvixListCtrl::SetLockedColWidth(BOOL on) {
  m_bLockedColWidth = on;
  m_header.SetLockedColWidth(on);
}

void CKorvixListCtrl::DoHeaderColorBySort() {
  if (!m_header.GetSafeHwnd()) return;
  m_header.SetBkColor(ListPalette()->GetColor(m_bSupportSort ? 177 : 302));
  m_header.SetTextColor(ListPalette()->GetColor(298));
}

// ---- paging ----

void CKorvixListCtrl::SetDMLayout(uint16_t blocks, uint16_t columnsPerBlock) {
  m_blocks = blocks;
  m_columns = columnsPerBlock;
  m_initWidths.assign(columnsPerBlock, 0);
  m_divideTypes.assign(columnsPerBlock, 0);
}

int CKorvixListCtrl::GetDMCurrentPageFirstItemNo() const {
  return KorvixListPaging::FirstItemOfPage(m_nCurPage, m_nItemsPerPage);
}

int CKorvixListCtrl::GetDMCurrentPageLastItemNo() const {
  return KorvixListPaging::LastItemOfPage(m_nCurPage, m_nItemsPerPage, m_nItemCount);
}

int CKorvixListCtrl::ItemNoToListCtrlItemPos(int item) const {
  return KorvixListPaging::ListRowOfItem(item, m_nItemsPerPage, m_nRowsPerPage);
}

void CKorvixListCtrl::Initialize() {
  m_nCurPage = 0;
  m_nCurItem = -1;
  m_nPageCount = 0;
}

void CKorvixListCtrl::NotifyParent(UINT code) {
  CWnd* parent = GetParent();
  if (!parent || !parent->GetSafeHwnd()) return;
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CKorvixListCtrl::NotifyItemNoChange(int& itemNo, int newItemNo) {
  if (itemNo == newItemNo) return;
  itemNo = newItemNo;
  NotifyParent(eNotifyItemChanged);
}

void CKorvixListCtrl::NotifyPageNoChange(int& page, int newPage) {
  if (page == newPage) return;
  page = newPage;
  NotifyParent(eNotifyPageChanged);
  NotifyItemNoChange(m_nCurItem,
                     KorvixListPaging::KeepItemOnNewPage(m_nCurItem, newPage, m_nItemsPerPage, m_nItemCount));
}

void CKorvixListCtrl::ReCalcItemPosition() {
  m_nRowsPerPage = GetCountPerPage();
  m_nItemsPerPage = m_nRowsPerPage * m_blocks;
  if (m_nItemsPerPage == 0) {
    SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    return;
  }
  m_nPageCount = KorvixListPaging::PageCount(m_nItemCount, m_nItemsPerPage);
  NotifyPageNoChange(m_nCurPage, m_nCurItem < 0 ? 0 : m_nCurItem / m_nItemsPerPage);
  const int rows = std::min(m_nRowsPerPage, m_nItemCount);
  if (GetItemCount() != rows) SetItemCountEx(rows, LVSICF_NOINVALIDATEALL);
}

void CKorvixListCtrl::SetDMItemCount(int count) {
  if (count <= 0) {
    m_nItemCount = 0;
    m_nPageCount = 0;
    NotifyPageNoChange(m_nCurPage, 0);
    if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    return;
  }
  m_nItemCount = count;
  const int perPage = m_blocks * m_nRowsPerPage;
  if (perPage == 0) {
    if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    return;
  }
  m_nPageCount = KorvixListPaging::PageCount(count, perPage);
  NotifyPageNoChange(m_nCurPage, 0);
  const int rows = std::min(GetCountPerPage(), count);
  if (GetItemCount() != rows) SetItemCountEx(rows, LVSICF_NOINVALIDATEALL);
}

bool CKorvixListCtrl::MoveByKey(UINT key) {
  switch (key) {
    case VK_PRIOR: MoveToPriorPage(); return true;
    case VK_NEXT: MoveToNextPage(); return true;
    case VK_END: MoveToLastPage(); return true;
    case VK_HOME: MoveToFirstPage(); return true;
    case VK_LEFT: MoveToLeftItem(); return true;
    case VK_UP: MoveToPriorItem(); return true;
    case VK_RIGHT: MoveToRightItem(); return true;
    case VK_DOWN: MoveToNextItem(); return true;
    default: return false;
  }
}

void CKorvixListCtrl::RedrawVisibleRows() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  const int rows = std::min(GetCountPerPage(), GetItemCount());
  if (rows > 0) RedrawItems(top, top + rows - 1);
  UpdateWindow();
}

int CKorvixListCtrl::MovePage(int target, int) {
  const int page = KorvixListPaging::ResolvePageTarget(target, m_nCurPage, m_nPageCount);
  if (page < 0) return 0;
  NotifyPageNoChange(m_nCurPage, page);
  RedrawVisibleRows();
  return m_nCurPage;
}

int CKorvixListCtrl::MoveItem(int target) {
  const int item = KorvixListPaging::ResolveItemTarget(target, m_nCurItem, GetDMCurrentPageFirstItemNo(),
                                                       GetDMCurrentPageLastItemNo(), m_nRowsPerPage);
  NotifyItemNoChange(m_nCurItem, item);
  RedrawVisibleRows();
  return m_nCurItem;
}

int CKorvixListCtrl::SetDMCurrentSelectItemNo(int item) {
  if (m_nItemCount <= 0 || m_nItemsPerPage == 0) return -1;
  item = std::min(item, m_nItemCount - 1);
  NotifyPageNoChange(m_nCurPage, item / m_nItemsPerPage);
  NotifyItemNoChange(m_nCurItem, item);
  if (m_nRowsPerPage == 0) return -1;
  SetSelectedItem(item == 0 ? 0 : ItemNoToListCtrlItemPos(item));
  return m_nCurItem;
}

void CKorvixListCtrl::RedrawDMItems(int item) {
  const int first = GetDMCurrentPageFirstItemNo();
  if (item < first || item > GetDMCurrentPageLastItemNo() || m_nRowsPerPage < 1) return;
  const int row = (item - first) % m_nRowsPerPage;
  RedrawItems(row, row);
}

void CKorvixListCtrl::RedrawDMCurrentPage() {
  const int rows = std::min(m_nRowsPerPage, GetItemCount());
  if (rows > 0) RedrawItems(0, rows - 1);
}

// ---- mouse ----

int CKorvixListCtrl::ItemAtPoint(CPoint point) {
  if (m_blocks < 1) return -1;
  const int row = HitTest(point);
  if (row < 0) return -1;
  CRect client;
  GetClientRect(&client);
  const int blockWidth = client.Width() / m_blocks;
  if (blockWidth < 1) return -1;
  const int item = m_nRowsPerPage * (point.x / blockWidth) + row + GetDMCurrentPageFirstItemNo();
  return item > GetDMCurrentPageLastItemNo() ? -1 : item;
}

void CKorvixListCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (HitTest(point) < 0) return;
  const int item = ItemAtPoint(point);
  if (item < 0) return;
  RedrawDMItems(m_nCurItem);
  NotifyItemNoChange(m_nCurItem, item);
  RedrawDMItems(item);
  CVeskAdvListCtrl::OnLButtonDown(flags, point);
}

void CKorvixListCtrl::OnLButtonDblClk(UINT, CPoint point) {
  if (ItemAtPoint(point) >= 0) NotifyParent(eNotifyDblClick);
}

BOOL CKorvixListCtrl::OnMouseWheel(UINT, short delta, CPoint) {
  MovePage(delta > 0 ? KorvixListPaging::ePagePrior : KorvixListPaging::ePageNext, 1);
  return TRUE;
}

// ---- header ----

BOOL CKorvixListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* notify = reinterpret_cast<const NMHDR*>(lParam);
  if (notify && m_bLockedColWidth && (notify->code == HDN_BEGINTRACKA || notify->code == HDN_BEGINTRACKW)) {
    *result = 1;
    return TRUE;
  }
  return CVeskAdvListCtrl::OnNotify(wParam, lParam, result);
}

void CKorvixListCtrl::OnHdnItemchanging(NMHDR* notify, LRESULT* result) {
  if (m_bLockedColWidth) {
    *result = 0;
    return;
  }
  CVeskListCtrl::OnHdnItemchanging(notify, result);
}

void CKorvixListCtrl::OnHdnDividerdblclick(NMHDR*, LRESULT* result) { *result = 1; }

// ---- size and font ----

void CKorvixListCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskAdvListCtrl::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0 || GetCountPerPage() == 0 || m_initWidths.empty()) return;
  if (GetSelectedItem() < 0) SetSelectedItem(0);
  if (GetCountPerPage() != m_nRowsPerPage) ReCalcItemPosition();
  ReSizeFieldWidthAndFont();
}

void CKorvixListCtrl::ReSizeFieldWidthAndFont() {
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  int sum = 0;
  for (uint16_t w : m_initWidths) sum += w;
  if (width == 0 || m_columns == 0 || sum == 0) return;
  const std::vector<int> widths = KorvixListPaging::SplitWidths(width, m_blocks, m_initWidths);
  SetRedraw(FALSE);
  const int columns = std::min(static_cast<int>(widths.size()), GetColumnCount());
  for (int i = 0; i < columns; ++i)
    if (GetColumnWidth(i) != widths[i]) SetColumnWidth(i, widths[i]);
  LOGFONTA log{};
  const int current = m_listFont.GetSafeHandle() && m_listFont.GetLogFont(&log) ? std::abs(static_cast<int>(log.lfHeight)) : 0;
  const int height = KorvixListPaging::PickFontHeight(m_fontSizeMap, width, sum, m_blocks, current);
  if (m_bAutoFontSize && current != 0 && height != current) {
    log.lfHeight = -height;
    MakeListFont(log);
    // Another font makes other rows: the page follows them.
    if (GetCountPerPage() != m_nRowsPerPage) ReCalcItemPosition();
  }
  SetRedraw(TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (m_nCurItem >= 0) SetSelectedItem(ItemNoToListCtrlItemPos(m_nCurItem));
}

// ---- frame ----

void CKorvixListCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CVeskAdvListCtrl::OnNcCalcSize(calcValidRects, params);
  if (!m_bDrawBorder || !params) return;
  RECT& r = params->rgrc[0];
  m_frame.SetRect(0, 0, r.right - r.left, r.bottom - r.top);
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (m_uEdgeMask & 1) r.left += m_nBorderSize;
  if (m_uEdgeMask & 2) r.top += m_nBorderSize;
  if (m_uEdgeMask & 4) r.right -= m_nBorderSize;
  if (m_uEdgeMask & 8) r.bottom -= m_nBorderSize;
}

void CKorvixListCtrl::OnNcPaint() {
  if (m_bDrawBorder && m_frame.Width() > 0 && m_frame.Height() > 0) {
    CWindowDC dc(this);
    const int w = m_frame.Width(), h = m_frame.Height(), s = m_nBorderSize;
    if (m_uEdgeMask & 1) dc.FillSolidRect(0, 0, s, h, m_crBorder);
    if (m_uEdgeMask & 2) dc.FillSolidRect(0, 0, w, s, m_crBorder);
    if (m_uEdgeMask & 4) dc.FillSolidRect(w - s, 0, s, h, m_crBorder);
    if (m_uEdgeMask & 8) dc.FillSolidRect(0, h - s, w, s, m_crBorder);
  }
  CVeskAdvListCtrl::OnNcPaint();
}

BOOL CKorvixListCtrl::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const COLORREF bk = GetBkColor();
  if (GetItemCount() == 0) {
    dc->FillSolidRect(&client, bk);
    return TRUE;
  }
  CRect last;
  GetItemRect(GetItemCount() - 1, &last, LVIR_BOUNDS);
  if (last.bottom >= client.bottom) return TRUE;
  CRect below(client.left, last.bottom, client.right, client.bottom);
  dc->FillSolidRect(&below, bk);
  if (!m_bHdDragDrop && m_blockPen.GetSafeHandle()) {
    CPen* old = dc->SelectObject(&m_blockPen);
    const int count = GetColumnCount();
    for (int c = 0; c + 1 < count; ++c) {
      if (m_columns == 0 || (c + 1) % m_columns != 0) continue;
      CRect cell;
      GetSubItemRect(GetItemCount() - 1, c, LVIR_LABEL, cell);
      dc->MoveTo(cell.right - 1, below.top);
      dc->LineTo(cell.right - 1, below.bottom);
    }
    dc->SelectObject(old);
  }
  return TRUE;
}

// ---- painting ----

void CKorvixListCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  const int row = static_cast<int>(draw->itemID);
  CRect client;
  GetClientRect(&client);
  CRect itemRect(draw->rcItem);
  CRect rowRect(client.left, itemRect.top, client.right, itemRect.bottom);
  if (row == GetTopIndex()) {
    if (m_header.GetSafeHwnd()) {
      CRect headerRect;
      m_header.GetClientRect(&headerRect);
      rowRect.top = headerRect.bottom;
    }
    if (GetItemCount() == 1) rowRect.bottom = client.bottom;
  }
  if (row == GetItemCount() - 1) rowRect.bottom = client.bottom;
  LPARAM flags = 0;
  CDC* target = GetDC();
  {
    const COLORREF old = target->SetBkColor(GetBkColor());
    CVeskMemDC mem(*target, &rowRect);
    target->SetBkColor(old);
    mem.FillSolidRect(&rowRect, GetBkColor());
    mem.SetBkMode(TRANSPARENT);
    CFont* oldFont = m_listFont.GetSafeHandle() ? mem.SelectObject(&m_listFont) : nullptr;
    const int count = GetColumnCount();
    const int columns = m_columns;
    if (columns > 0 && m_nRowsPerPage > 0) {
      for (int i = 0; i < count; ++i) {
        CRect cell;
        GetSubItemRect(row, i, LVIR_LABEL, cell);
        if (cell.left > client.right) continue;
        const int item = KorvixListPaging::ItemAtCell(row, i, m_nCurPage, m_nRowsPerPage, m_blocks, columns);
        OnVDrawCell(&mem, &cell, draw->itemState, static_cast<UINT>(item), static_cast<UINT>(i % columns), flags);
      }
    }
    if (m_bShowGridLine && m_pGridPen) {
      CPen* old = mem.SelectObject(m_pGridPen);
      mem.MoveTo(rowRect.left, itemRect.top);
      mem.LineTo(rowRect.right, itemRect.top);
      mem.MoveTo(rowRect.left, itemRect.bottom);
      mem.LineTo(rowRect.right, itemRect.bottom);
      mem.SelectObject(old);
    }
    // Block dividers, and the rightmost one drawn, which bounds the cursor of a block.
    int rightmostDivider = rowRect.right;
    if (m_blockPen.GetSafeHandle() && columns > 0) {
      CPen* old = mem.SelectObject(&m_blockPen);
      CHeaderCtrl* header = GetHeaderCtrl();
      for (int p = 0; p + 1 < count; ++p) {
        const int column = (m_bHdDragDrop && header) ? header->OrderToIndex(p) : p;
        if ((p + 1) % columns != 0) continue;
        CRect cell;
        GetSubItemRect(row, column, LVIR_LABEL, cell);
        mem.MoveTo(cell.right - 1, rowRect.top);
        mem.LineTo(cell.right - 1, rowRect.bottom);
        rightmostDivider = cell.right - 1;
      }
      mem.SelectObject(old);
    }
    if (m_bShowCursor && m_pCursorPen && m_nCurItem >= 0 && m_nRowsPerPage > 0 &&
        m_nCurItem >= GetDMCurrentPageFirstItemNo() && m_nCurItem <= GetDMCurrentPageLastItemNo()) {
      const int k = m_nCurItem - GetDMCurrentPageFirstItemNo();
      if (k % m_nRowsPerPage == row) {
        const int block = k / m_nRowsPerPage;
        CRect cell;
        GetSubItemRect(row, block * columns + static_cast<int>(m_uCursorField), LVIR_LABEL, cell);
        int left = rowRect.left, right = rowRect.right;
        if (m_blocks > 1) {
          left = cell.left;
          right = cell.left > rightmostDivider ? rowRect.right : rightmostDivider;
        }
        CPen* old = mem.SelectObject(m_pCursorPen);
        mem.MoveTo(left, itemRect.bottom - 1);
        mem.LineTo(right, itemRect.bottom - 1);
        mem.SelectObject(old);
      }
    }
    if (oldFont) mem.SelectObject(oldFont);
  }
  ReleaseDC(target);
}

int CKorvixListCtrl::CalcColumnPixelLength(int column) {
  if (!m_bAutoColumnSize) return 0;
  CDC* dc = GetDC();
  CFont* old = m_listFont.GetSafeHandle() ? dc->SelectObject(&m_listFont) : nullptr;
  char buffer[256] = {};
  HDITEM hd{};
  hd.mask = HDI_TEXT;
  hd.pszText = buffer;
  hd.cchTextMax = sizeof(buffer);
  if (m_header.GetSafeHwnd()) m_header.GetItem(column, &hd);
  int width = dc->GetTextExtent(buffer, static_cast<int>(strlen(buffer))).cx;
  if (m_bFromQuote) GetQuoteMaxStrLen(dc, column, width);
  if (old) dc->SelectObject(old);
  ReleaseDC(dc);
  width += 3;
  const int unit = GetCurFontWidth();
  if (unit > 0 && width % unit != 0) width = (width / unit + 1) * unit;
  return width;
}

void CKorvixListCtrl::GetQuoteMaxStrLen(CDC* dc, int column, int& maxWidth) {
  const int rows = GetItemCount();
  for (int r = 0; r < rows; ++r) {
    _FIELDINDIRECT cell;
    OnGetDisplayInfo(static_cast<UINT>(r), static_cast<UINT>(column), cell);
    CString text = cell.strText;
    if (!cell.strUnit.IsEmpty()) text += cell.strUnit;
    int width = dc->GetTextExtent(text).cx;
    if (!cell.strMark.IsEmpty()) width += 10;
    maxWidth = std::max(maxWidth, width);
  }
}
