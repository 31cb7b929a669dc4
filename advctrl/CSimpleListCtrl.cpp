#include "CSimpleListCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "CVeskMemDC.h"
#include "platform/PaintDC.h"

namespace {

constexpr UINT kSimpleListSetPosFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;

}  // namespace

// ---- sub-items -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSimpleListCtrlSubItem, CObject)

void CSimpleListCtrlSubItem::PrepareCell(CDC* pDC, const CRect& rect, COLORREF& oldText, COLORREF& oldBk) const {
  oldText = pDC->GetTextColor();
  oldBk = pDC->GetBkColor();
  if (IsSetBkColor()) {
    pDC->SetBkColor(m_crBk);
    pDC->FillSolidRect(&rect, m_crBk);
  }
}

void CSimpleListCtrlStringSubItem::OnDraw(CDC* pDC, CRect& rect) const {
  COLORREF oldText = 0, oldBk = 0;
  PrepareCell(pDC, rect, oldText, oldBk);
  if (IsSetFgColor()) pDC->SetTextColor(m_crFg);
  if (IsSetText()) pDC->DrawText(m_strText, m_strText.GetLength(), &rect, m_nFormat);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBk);
}

int CSimpleListCtrlStringSubItem::Compare(const CSimpleListCtrlSubItem* other) const {
  const auto* text = static_cast<const CSimpleListCtrlStringSubItem*>(other);
  return m_strText.Compare(text->m_strText);
}

CSimpleListCtrlBarSubItem::CSimpleListCtrlBarSubItem(double first, COLORREF crFirst, double second, COLORREF crSecond,
                                                     LPCSTR text, COLORREF crFg, COLORREF crBk, UINT format)
    : CSimpleListCtrlTextSubItem(text, crFg, crBk, format),
      m_dFirst(first),
      m_crFirst(crFirst),
      m_dSecond(second),
      m_crSecond(crSecond) {}

void CSimpleListCtrlBarSubItem::OnDraw(CDC* pDC, CRect& rect) const {
  COLORREF oldText = 0, oldBk = 0;
  PrepareCell(pDC, rect, oldText, oldBk);
  const int h = rect.Height();
  const int top = rect.top + (h >> 3);
  const int barHeight = h - (h >> 2);
  const double total = m_dFirst + m_dSecond;
  // Both values 0: no bars, and no division by the empty total.
  const int firstWidth = total != 0 ? static_cast<int>(rect.Width() * m_dFirst / total) : 0;
  if (total != 0 && IsSet1stBar()) pDC->FillSolidRect(rect.left, top, firstWidth, barHeight, m_crFirst);
  if (total != 0 && IsSet2ndBar())
    pDC->FillSolidRect(rect.left + firstWidth, top, rect.Width() - firstWidth, barHeight, m_crSecond);
  if (IsSetText()) {
    if (IsSetFgColor()) pDC->SetTextColor(m_crFg);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_strText, m_strText.GetLength(), &rect, m_nFormat);
    pDC->SetBkMode(oldMode);
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBk);
}

int CSimpleListCtrlBarSubItem::Compare(const CSimpleListCtrlSubItem* other) const {
  const auto* bar = static_cast<const CSimpleListCtrlBarSubItem*>(other);
  if (m_dFirst > bar->m_dFirst) return 1;
  if (m_dFirst < bar->m_dFirst) return -1;
  return 0;
}

CSimpleListCtrlSubItem* CSimpleListCtrlSubItemFactory::CreateStringSubItem(LPCSTR text, COLORREF crFg, COLORREF crBk,
                                                                           UINT format) {
  return new (std::nothrow) CSimpleListCtrlStringSubItem(text, crFg, crBk, format);
}

CSimpleListCtrlSubItem* CSimpleListCtrlSubItemFactory::CreateBarSubItem(double first, COLORREF crFirst, double second,
                                                                        COLORREF crSecond, LPCSTR text, COLORREF crFg,
                                                                        COLORREF crBk, UINT format) {
  return new (std::nothrow) CSimpleListCtrlBarSubItem(first, crFirst, second, crSecond, text, crFg, crBk, format);
}

void CSimpleListCtrlSubItemFactory::DestroySubItem(CSimpleListCtrlSubItem*& item) {
  delete item;
  item = nullptr;
}

IMPLEMENT_DYNAMIC(CSimpleHeaderCtrl, CHeaderCtrl)

// ---- list ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSimpleListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CSimpleListCtrl, CListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnLvnColumnClick)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CSimpleListCtrl::CSimpleListCtrl() = default;

CSimpleListCtrl::~CSimpleListCtrl() {
  for (auto& cells : m_cells) DeleteRowItems(cells, 0);
  delete m_pHeader;
}

BOOL CSimpleListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CListCtrl::Create(dwStyle, rect, pParentWnd, nID);
}

BOOL CSimpleListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CListCtrl::CreateEx(dwExStyle, dwStyle, rect, pParentWnd, nID);
}

BOOL CSimpleListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  m_bCreating = TRUE;
  return CListCtrl::PreCreateWindow(cs);
}

void CSimpleListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // A window being created is set up in OnCreate, once the list has made its header.
  if (!m_bCreating) InitList();
}

int CSimpleListCtrl::OnCreate(LPCREATESTRUCT lpcs) {
  const int result = static_cast<int>(Default());
  m_bCreating = FALSE;
  if (result == -1) return -1;
  InitList();
  (void)lpcs;
  return result;
}

void CSimpleListCtrl::InitList() {
  if (m_bListInited || !GetSafeHwnd()) return;
  m_bListInited = TRUE;
  ModifyStyle(0, WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED);
  SetExtendedStyle(GetExtendedStyle() & ~static_cast<DWORD>(LVS_EX_GRIDLINES));
  HWND header = reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0));
  if (header && !CWnd::FromHandlePermanent(header)) {
    m_pHeader = new CSimpleHeaderCtrl;
    if (!m_pHeader->SubclassWindow(header)) {
      delete m_pHeader;
      m_pHeader = nullptr;
    }
  }
  InsertColumn(0, "", LVCFMT_LEFT, 0);
}

void CSimpleListCtrl::DeleteRowItems(std::vector<CSimpleListCtrlSubItem*>& cells, size_t from) {
  for (size_t c = from; c < cells.size(); ++c) {
    if (m_bAutoDelete) CSimpleListCtrlSubItemFactory::DestroySubItem(cells[c]);
    cells[c] = nullptr;
  }
}

void CSimpleListCtrl::SetSize(DWORD columns, DWORD rows) {
  const DWORD oldColumns = m_dwColCount;
  const DWORD oldRows = m_dwRowCount;
  if (rows < oldRows) {
    for (size_t r = rows; r < m_cells.size(); ++r) DeleteRowItems(m_cells[r], 0);
    m_cells.resize(rows);
  } else if (rows > oldRows) {
    m_cells.resize(rows, std::vector<CSimpleListCtrlSubItem*>(columns, nullptr));
  }
  for (DWORD r = 0; r < std::min(oldRows, rows); ++r) {
    auto& cells = m_cells[r];
    if (columns < cells.size()) DeleteRowItems(cells, columns);
    cells.resize(columns, nullptr);
  }
  if (GetSafeHwnd()) {
    if (columns > oldColumns) {
      for (DWORD c = oldColumns + 1; c <= columns; ++c) InsertColumn(static_cast<int>(c), "", LVCFMT_LEFT, 0);
    } else if (columns < oldColumns) {
      for (DWORD c = oldColumns; c > columns; --c) DeleteColumn(static_cast<int>(c));
    }
    if (rows == 0) {
      DeleteAllItems();
    } else if (rows > oldRows) {
      for (DWORD r = oldRows; r < rows; ++r)
        InsertItem(LVIF_PARAM, static_cast<int>(r), nullptr, 0, 0, 0, static_cast<LPARAM>(r));
    } else if (rows < oldRows) {
      for (int i = static_cast<int>(oldRows) - 1; i >= static_cast<int>(rows); --i) DeleteItem(i);
    }
  }
  m_dwColCount = columns;
  m_dwRowCount = rows;
}

void CSimpleListCtrl::Clear() {
  SetSize(0, 0);
  std::vector<std::vector<CSimpleListCtrlSubItem*>>().swap(m_cells);
  if (m_dwReserveRowCount) m_cells.reserve(m_dwReserveRowCount);
}

void CSimpleListCtrl::SetReserveRowCount(DWORD rows) {
  m_cells.reserve(rows);
  if (rows) m_dwReserveRowCount = rows;
}

BOOL CSimpleListCtrl::SetSubItem(DWORD row, DWORD column, CSimpleListCtrlSubItem* item) {
  if (row >= m_dwRowCount || column >= m_dwColCount) return FALSE;
  CSimpleListCtrlSubItem*& cell = m_cells[row][column];
  if (m_bAutoDelete && cell != item) CSimpleListCtrlSubItemFactory::DestroySubItem(cell);
  cell = item;
  Update(row);
  return TRUE;
}

CSimpleListCtrlSubItem* CSimpleListCtrl::GetSubItem(DWORD row, DWORD column) const {
  if (row >= m_dwRowCount || column >= m_dwColCount) return nullptr;
  return m_cells[row][column];
}

int CSimpleListCtrl::ItemOfRow(DWORD row) const {
  if (!GetSafeHwnd()) return -1;
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    if (GetItemData(i) == row) return i;
  }
  return -1;
}

void CSimpleListCtrl::Update(DWORD row) {
  if (row >= m_dwRowCount) return;
  if (m_bLocked) {
    m_changedRows.insert(row);
    return;
  }
  const int item = ItemOfRow(row);
  if (item >= 0) CListCtrl::RedrawItems(item, item);
}

void CSimpleListCtrl::UnlockItems() {
  if (m_bLocked && !m_changedRows.empty() && GetSafeHwnd()) {
    const int top = GetTopIndex();
    const int end = std::min(top + GetCountPerPage(), static_cast<int>(m_dwRowCount));
    for (int i = top; i < end; ++i) {
      if (m_changedRows.count(static_cast<DWORD>(GetItemData(i)))) CListCtrl::RedrawItems(i, i);
    }
  }
  m_changedRows.clear();
  m_bLocked = FALSE;
}

BOOL CSimpleListCtrl::SetHeaderItem(DWORD column, LPCSTR text, int width, int format) {
  if (column > m_dwColCount) return FALSE;
  LVCOLUMN lvc{};
  if (text) {
    lvc.mask |= LVCF_TEXT;
    lvc.pszText = const_cast<LPSTR>(text);
  }
  if (width >= 0) {
    lvc.mask |= LVCF_WIDTH;
    lvc.cx = width;
  }
  if (format != -1) {
    lvc.mask |= LVCF_FMT;
    lvc.fmt = format;
  }
  return SetColumn(static_cast<int>(column) + 1, &lvc);
}

BOOL CSimpleListCtrl::SetRowHeight(int height) {
  if (height == 0) return FALSE;
  if (height < 0) height = -height;
  m_rowHeightImages.DeleteImageList();
  m_rowHeightImages.Create(height, height, ILC_MASK, 1, 1);
  m_nRowHeight = height;
  if (GetSafeHwnd()) {
    SetImageList(&m_rowHeightImages, LVSIL_SMALL);
    SetWindowPos(nullptr, 0, 0, 0, 0, kSimpleListSetPosFlags);
    Scroll(CSize(0, 0));
  }
  return TRUE;
}

void CSimpleListCtrl::SetBkColor(COLORREF color) {
  m_crBk = color;
  if (GetSafeHwnd()) CListCtrl::SetBkColor(color);
}

void CSimpleListCtrl::RedrawSelectedItems() {
  if (!GetSafeHwnd()) return;
  POSITION pos = GetFirstSelectedItemPosition();
  while (pos) {
    const int item = GetNextSelectedItem(pos);
    CListCtrl::RedrawItems(item, item);
  }
}

void CSimpleListCtrl::SetSelectedAlphaColor(COLORREF color) {
  if (color > 0xFFFFFF || color == m_crSelectedAlpha) return;
  m_crSelectedAlpha = color;
  RedrawSelectedItems();
}

void CSimpleListCtrl::SetSelectedAlphaValue(BYTE alpha) {
  if (alpha == m_bySelectedAlpha) return;
  m_bySelectedAlpha = alpha;
  RedrawSelectedItems();
}

void CSimpleListCtrl::SetShowGridLine(BOOL show) {
  m_penGrid.DeleteObject();
  if (show && !m_penGrid.CreatePen(PS_SOLID, 1, m_crGridLine)) show = FALSE;
  m_bShowGridLine = show;
}

void CSimpleListCtrl::SetGridLineColor(COLORREF color) {
  if (color > 0xFFFFFF || color == m_crGridLine) return;
  m_crGridLine = color;
  if (m_penGrid.GetSafeHandle()) {
    m_penGrid.DeleteObject();
    m_penGrid.CreatePen(PS_SOLID, 1, color);
  }
}

void CSimpleListCtrl::SetAllowColumnSwap(BOOL allow) {
  if (allow == m_bAllowColumnSwap) return;
  m_bAllowColumnSwap = allow;
  if (GetSafeHwnd()) {
    const DWORD ex = GetExtendedStyle();
    SetExtendedStyle(allow ? (ex | LVS_EX_HEADERDRAGDROP) : (ex & ~static_cast<DWORD>(LVS_EX_HEADERDRAGDROP)));
  }
}

int CSimpleListCtrl::SortCallback(LPARAM row1, LPARAM row2, LPARAM list) {
  const auto* self = reinterpret_cast<const CSimpleListCtrl*>(list);
  const int column = self->m_nSortColumn;
  const CSimpleListCtrlSubItem* a = column < 0 ? nullptr : self->GetSubItem(static_cast<DWORD>(row1), column);
  const CSimpleListCtrlSubItem* b = column < 0 ? nullptr : self->GetSubItem(static_cast<DWORD>(row2), column);
  if (a && b) {
    const int result = a->Compare(b);
    return self->m_bSortDesc ? -result : result;
  }
  if (a) return -1;
  if (b) return 1;
  return 0;
}

void CSimpleListCtrl::SetSortColumn(int column, BOOL descending) {
  if (column == m_nSortColumn && descending == m_bSortDesc) return;
  m_nSortColumn = column;
  m_bSortDesc = descending;
  if (column >= 0 && static_cast<DWORD>(column) < m_dwColCount && GetSafeHwnd())
    SortItems(&CSimpleListCtrl::SortCallback, reinterpret_cast<DWORD_PTR>(this));
}

void CSimpleListCtrl::RedrawItems() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  CListCtrl::RedrawItems(top, top + GetCountPerPage());
}

void CSimpleListCtrl::OnDrawSubItem(CDC* pDC, CRect& rect, const CSimpleListCtrlSubItem* item) {
  if (item) item->OnDraw(pDC, rect);
}

void CSimpleListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  const DWORD row = static_cast<DWORD>(dis->itemData);
  if (row >= m_cells.size()) return;
  const auto& cells = m_cells[row];
  CRect client;
  GetClientRect(&client);
  CRect itemRect(dis->rcItem);
  if (itemRect.right < client.right) itemRect.right = client.right;
  CDC* target = CDC::FromHandle(dis->hDC);
  CVeskMemDC mem(*target, &itemRect);
  HGDIOBJ oldFont = m_font.GetSafeHandle() ? mem.SelectObject(m_font.GetSafeHandle()) : nullptr;
  mem.FillSolidRect(&itemRect, m_crBk);
  for (DWORD c = 0; c < cells.size(); ++c) {
    CRect cell;
    GetSubItemRect(static_cast<int>(dis->itemID), static_cast<int>(c) + 1, LVIR_BOUNDS, cell);
    if (m_bShowGridLine) {
      cell.top += 1;
      cell.bottom -= 1;
    }
    if (cell.left >= client.right || cell.right <= client.left || !cells[c]) continue;
    if (m_bSubItemClip) {
      mem.SaveDC();
      mem.IntersectClipRect(&cell);
      OnDrawSubItem(&mem, cell, cells[c]);
      mem.RestoreDC(-1);
    } else {
      OnDrawSubItem(&mem, cell, cells[c]);
    }
  }
  if (m_bShowSelected && (dis->itemState & ODS_SELECTED)) {
    CDC tint;
    tint.CreateCompatibleDC(&mem);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(target, itemRect.Width(), itemRect.Height());
    CBitmap* oldBitmap = tint.SelectObject(&bitmap);
    tint.FillSolidRect(0, 0, itemRect.Width(), itemRect.Height(), m_crSelectedAlpha);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, m_bySelectedAlpha, 0};
    ::AlphaBlend(mem.GetSafeHdc(), itemRect.left, itemRect.top, itemRect.Width(), itemRect.Height(), tint.GetSafeHdc(),
                 0, 0, itemRect.Width(), itemRect.Height(), blend);
    tint.SelectObject(oldBitmap);
  }
  if (oldFont) mem.SelectObject(oldFont);
}

BOOL CSimpleListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr) {
    switch (hdr->code) {
      case HDN_ITEMCHANGINGA:
      case HDN_ITEMCHANGINGW: {
        auto* nm = reinterpret_cast<NMHEADER*>(lParam);
        if (nm->iItem == 0 || !m_bAllowColumnWidthChange) {
          *pResult = 1;
          return TRUE;
        }
        break;
      }
      case HDN_DIVIDERDBLCLICKA:
      case HDN_DIVIDERDBLCLICKW:
        OnHdnDividerDblClick(hdr, pResult);
        return TRUE;
      default:
        break;
    }
  }
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}

void CSimpleListCtrl::OnHdnDividerDblClick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  auto* nm = reinterpret_cast<NMHEADER*>(pNMHDR);
  const int column = nm->iItem - 1;
  if (!m_bAllowSizeToFit || column < 0 || static_cast<DWORD>(column) >= m_dwColCount) return;
  int longest = -1;
  for (DWORD r = 0; r < m_dwRowCount; ++r) {
    if (const CSimpleListCtrlSubItem* item = m_cells[r][static_cast<size_t>(column)])
      longest = std::max(longest, item->GetCharCount());
  }
  if (longest <= 0) return;
  LOGFONT lf{};
  BOOL haveFont = FALSE;
  if (m_font.GetSafeHandle()) {
    haveFont = m_font.GetLogFont(&lf) != 0;
  } else if (CFont* font = GetFont()) {
    haveFont = font->GetLogFont(&lf) != 0;
  }
  if (!haveFont) return;
  SetColumnWidth(nm->iItem, std::abs(static_cast<int>(lf.lfHeight)) / 2 * (longest + 1));
}

void CSimpleListCtrl::OnLvnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  const int column = nm->iSubItem - 1;
  if (!m_bClickedSort || column < 0 || static_cast<DWORD>(column) >= m_dwColCount) return;
  SetSortColumn(column, column != m_nSortColumn ? TRUE : !m_bSortDesc);
}

LRESULT CSimpleListCtrl::OnSetFont(WPARAM wParam, LPARAM) {
  const LRESULT result = Default();
  HFONT font = reinterpret_cast<HFONT>(wParam);
  if (!font) font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  LOGFONT lf{};
  if (font && ::GetObject(font, sizeof(lf), &lf)) {
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    SetRowHeight(lf.lfHeight);
    if (CHeaderCtrl* header = GetHeaderCtrl()) header->SetFont(&m_font);
  }
  RedrawItems();
  Invalidate();
  return result;
}

BOOL CSimpleListCtrl::OnEraseBkgnd(CDC* pDC) {
  const int count = GetItemCount();
  if (count == 0) return CListCtrl::OnEraseBkgnd(pDC);
  CRect client;
  GetClientRect(&client);
  const int top = GetTopIndex();
  CRect first, last;
  GetItemRect(top, &first, LVIR_BOUNDS);
  GetItemRect(count - 1, &last, LVIR_BOUNDS);
  if (count <= GetCountPerPage() || last.bottom < client.bottom || last.right < client.right) {
    const int bandBottom = std::min<int>(last.bottom, client.bottom);
    if (first.top > client.top) pDC->FillSolidRect(client.left, client.top, client.Width(), first.top - client.top, m_crBk);
    if (bandBottom < client.bottom)
      pDC->FillSolidRect(client.left, bandBottom, client.Width(), client.bottom - bandBottom, m_crBk);
  } else if (first.top > client.top) {
    pDC->FillSolidRect(first.left, client.top, client.right - first.left, first.top - client.top, m_crBk);
  }
  return TRUE;
}

void CSimpleListCtrl::OnPaint() {
  Default();
  if (!m_bShowGridLine || GetItemCount() == 0 || !m_penGrid.GetSafeHandle()) return;
  CClientDC screen(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC mem(screen, &client);
  mem.BitBlt(client.left, client.top, client.Width(), client.Height(), &screen, client.left, client.top, SRCCOPY);
  int headerBottom = 0;
  if (CHeaderCtrl* header = GetHeaderCtrl()) {
    CRect hr;
    header->GetWindowRect(&hr);
    ScreenToClient(&hr);
    if (header->IsWindowVisible()) headerBottom = hr.bottom;
  }
  const int scroll = GetScrollPos(SB_HORZ);
  int total = 0;
  const int columns = static_cast<int>(m_dwColCount) + 1;
  for (int c = 0; c < columns; ++c) total += GetColumnWidth(c);
  const int right = total - scroll;
  if (right < client.right) mem.FillSolidRect(right, headerBottom, client.right - right, client.bottom - headerBottom, m_crBk);
  CPen* oldPen = mem.SelectObject(&m_penGrid);
  int x = -scroll;
  for (int c = 0; c < columns; ++c) {
    x += GetColumnWidth(c);
    if (x >= client.right) break;
    mem.MoveTo(x - 1, headerBottom);
    mem.LineTo(x - 1, client.bottom);
  }
  CRect topItem;
  GetItemRect(GetTopIndex(), &topItem, LVIR_BOUNDS);
  const int h = topItem.Height();
  for (int k = 0; k <= GetCountPerPage(); ++k) {
    const int y = topItem.top + k * h;
    if (y < headerBottom) continue;
    mem.MoveTo(client.left, y);
    mem.LineTo(client.right, y);
  }
  mem.SelectObject(oldPen);
}

void CSimpleListCtrl::OnDestroy() {
  Clear();
  if (CHeaderCtrl* header = GetHeaderCtrl()) {
    for (int c = header->GetItemCount() - 1; c >= 0; --c) DeleteColumn(c);
  }
  if (m_pHeader) {
    m_pHeader->UnsubclassWindow();
    delete m_pHeader;
    m_pHeader = nullptr;
  }
  m_penGrid.DeleteObject();
  m_font.DeleteObject();
  m_bShowGridLine = FALSE;
  CListCtrl::OnDestroy();
}
