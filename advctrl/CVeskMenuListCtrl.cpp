#include "CVeskMenuListCtrl.h"

#include <cstring>

#include "CLineFont.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"

namespace {

constexpr DWORD kMenuListStyles = LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED | LVS_OWNERDATA | LVS_NOSCROLL |
                                  LVS_NOCOLUMNHEADER;
constexpr UINT kMenuListCursorId = 3002;
constexpr UINT kMenuListRedrawFlags = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;

COLORREF MenuListPaletteColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CVeskMenuListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CVeskMenuListCtrl, CListCtrl)
  ON_WM_MOUSEMOVE()
  ON_WM_ERASEBKGND()
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
  ON_WM_MEASUREITEM_REFLECT()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CVeskMenuListCtrl::CVeskMenuListCtrl()
    : m_crBk(MenuListPaletteColor(177)),
      m_crText(MenuListPaletteColor(298)),
      m_crSelectionMark(MenuListPaletteColor(318)),
      m_crSymbol(MenuListPaletteColor(180)) {
  // The hand over an entry is this library's cursor resource.
  Platform::RegisterCursorResource(kMenuListCursorId, Platform::CursorShape::kHand);
}

BOOL CVeskMenuListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CListCtrl::Create(dwStyle | WS_CHILD | kMenuListStyles, rect, pParentWnd, nID);
}

BOOL CVeskMenuListCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CListCtrl::Create(WS_CHILD | WS_VISIBLE | kMenuListStyles, rect, pParentWnd, nID);
}

void CVeskMenuListCtrl::NotifySelected() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 1), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CVeskMenuListCtrl::NotifyHotTrack() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CVeskMenuListCtrl::SetSplitColumn(unsigned rows, unsigned columns, EDrawType type) {
  m_nRows = rows;
  m_nColumns = columns;
  m_eDrawType = type;
  m_nPerPage = rows * columns;
  if (!GetSafeHwnd()) return;
  if (CHeaderCtrl* header = GetHeaderCtrl()) {
    for (int c = header->GetItemCount() - 1; c >= 0; --c) DeleteColumn(c);
  }
  for (unsigned c = 0; c < columns; ++c) InsertColumn(static_cast<int>(c), "", LVCFMT_CENTER, 0);
  CalcPageData();
  CRect client;
  GetClientRect(&client);
  WINDOWPOS pos{GetSafeHwnd(), nullptr, 0, 0, client.Width(), client.Height(),
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  RecalcLayout();
}

void CVeskMenuListCtrl::CalcPageData() {
  const unsigned count = static_cast<unsigned>(m_items.size());
  if (count && m_nPerPage) m_nTotalPages = static_cast<int>(count / m_nPerPage + (count % m_nPerPage ? 1 : 0));
  if (GetSafeHwnd()) SetItemCount(static_cast<int>(m_nRows));
}

void CVeskMenuListCtrl::RecalcLayout() {
  if (!GetSafeHwnd() || m_nColumns == 0) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  if (w <= 0) return;
  if (m_nColumns == 1) {
    SetColumnWidth(0, w);
    return;
  }
  LockWindowUpdate();
  const int each = w / static_cast<int>(m_nColumns);
  for (unsigned c = 0; c + 1 < m_nColumns; ++c) SetColumnWidth(static_cast<int>(c), each);
  SetColumnWidth(static_cast<int>(m_nColumns) - 1, w - each * (static_cast<int>(m_nColumns) - 1));
  UnlockWindowUpdate();
}

int CVeskMenuListCtrl::PosToIndex(int row, int column) const {
  if (row < 0 || column < 0) return -1;
  const long long base = static_cast<long long>(m_nCurPage) * m_nPerPage;
  const long long index = m_eDrawType == eDrawByColumn ? base + static_cast<long long>(column) * m_nRows + row
                                                       : base + static_cast<long long>(row) * m_nColumns + column;
  return index >= 0 && index < static_cast<long long>(m_items.size()) ? static_cast<int>(index) : -1;
}

const char* CVeskMenuListCtrl::GetData(int row, int column) const {
  const int index = PosToIndex(row, column);
  return index < 0 ? nullptr : m_items[static_cast<size_t>(index)].c_str();
}

BOOL CVeskMenuListCtrl::ReplaceData(const std::vector<std::string>& data) {
  if (data.size() != m_items.size()) return FALSE;
  m_items = data;
  return TRUE;
}

void CVeskMenuListCtrl::UpdateData(unsigned a, unsigned b, const char* text) {
  const size_t index = static_cast<size_t>(b) + static_cast<size_t>(a) * m_nColumns;
  if (index >= m_items.size()) return;
  m_items[index] = text ? text : "";
}

BOOL CVeskMenuListCtrl::IndexToPos(int index, int& row, int& column) const {
  if (m_nPerPage == 0 || (m_eDrawType != eDrawByColumn && m_eDrawType != eDrawByRow)) {
    row = column = -1;
    return FALSE;
  }
  const int i = index % static_cast<int>(m_nPerPage);
  if (m_eDrawType == eDrawByColumn) {
    column = i / static_cast<int>(m_nRows);
    row = i % static_cast<int>(m_nRows);
  } else {
    row = i / static_cast<int>(m_nColumns);
    column = i % static_cast<int>(m_nColumns);
  }
  return TRUE;
}

BOOL CVeskMenuListCtrl::GetHotTrackItem(int& row, int& column) const {
  if (!IsVerifyItem(m_nHotRow, m_nHotColumn)) return FALSE;
  row = m_nHotRow;
  column = m_nHotColumn;
  return TRUE;
}

void CVeskMenuListCtrl::RedrawVisibleRows() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  RedrawItems(top, top + GetCountPerPage());
}

void CVeskMenuListCtrl::UpdateRow(int row) {
  if (GetSafeHwnd() && row >= 0) Update(row);
}

void CVeskMenuListCtrl::MoveToPriorPage() {
  --m_nCurPage;
  if (m_nCurPage < 0) m_nCurPage = m_nTotalPages - 1;
  m_nHotRow = m_nHotColumn = 0;
  RedrawVisibleRows();
}

void CVeskMenuListCtrl::MoveToNextPage() {
  ++m_nCurPage;
  if (m_nCurPage >= m_nTotalPages) m_nCurPage = 0;
  m_nHotRow = m_nHotColumn = 0;
  RedrawVisibleRows();
}

void CVeskMenuListCtrl::RecalcFontSize() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CalcFontWidthHeight(&m_nCharWidth, &m_nCharHeight, GetFont(), &dc);
}

void CVeskMenuListCtrl::SetRowHeight(int height, BOOL redraw) {
  m_nRowHeight = height;
  RecalcFontSize();
  if (redraw && GetSafeHwnd()) RedrawWindow(nullptr, nullptr, kMenuListRedrawFlags);
}

void CVeskMenuListCtrl::ShowSelectSymbol(BOOL show, BOOL redraw) {
  m_bShowSymbol = show;
  if (redraw) UpdateRow(m_nHotRow);
}

void CVeskMenuListCtrl::SetSelectionMarkColor(COLORREF color, BOOL redraw) {
  m_crSelectionMark = color;
  if (redraw) UpdateRow(m_nHotRow);
}

void CVeskMenuListCtrl::SetBkColor(COLORREF color, BOOL redraw) {
  m_crBk = color;
  if (redraw && GetSafeHwnd()) RedrawWindow(nullptr, nullptr, kMenuListRedrawFlags);
}

void CVeskMenuListCtrl::SetTextColor(COLORREF color, BOOL redraw) {
  m_crText = color;
  if (redraw) RedrawVisibleRows();
}

void CVeskMenuListCtrl::SetSymbolColor(COLORREF color, BOOL redraw) {
  m_crSymbol = color;
  if (redraw && m_nHotRow != -1) UpdateRow(m_nHotRow);
}

void CVeskMenuListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* target = CDC::FromHandle(dis->hDC);
  CRect itemRect(dis->rcItem);
  CVeskMemDC mem(*target, &itemRect);
  HGDIOBJ font = ::GetCurrentObject(dis->hDC, OBJ_FONT);
  HGDIOBJ oldFont = font ? mem.SelectObject(font) : nullptr;
  mem.FillSolidRect(&itemRect, m_crBk);
  const int row = static_cast<int>(dis->itemID);
  const int oldMode = mem.SetBkMode(TRANSPARENT);
  for (unsigned c = 0; c < m_nColumns; ++c) {
    CRect cell;
    GetSubItemRect(row, static_cast<int>(c), LVIR_LABEL, cell);
    if (c == 0) cell.left = 0;
    const char* text = GetData(row, static_cast<int>(c));
    if (!text) continue;
    const bool hot = row == m_nHotRow && static_cast<int>(c) == m_nHotColumn;
    CRect textRect = cell;
    if (m_bShowSymbol) {
      const int symbolWidth = 2 * static_cast<int>(m_nCharWidth);
      textRect.left = cell.left + symbolWidth + 2;
      if (hot) {
        CRect box(cell.left, cell.top, cell.left + symbolWidth, cell.bottom);
        mem.SetTextColor(m_crSymbol);
        mem.DrawText(CString(">>"), &box, m_nDrawTextFlags);
      }
    }
    mem.SetTextColor(hot ? m_crSelectionMark : m_crText);
    mem.DrawText(CString(text), &textRect, m_nDrawTextFlags);
  }
  mem.SetBkMode(oldMode);
  if (oldFont) mem.SelectObject(oldFont);
}

BOOL CVeskMenuListCtrl::IsCursorOnText(CPoint point, int& row, int& column) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  row = column = -1;
  if (hit.iItem < 0 || hit.iSubItem < 0 || !IsVerifyItem(hit.iItem, hit.iSubItem)) return FALSE;
  CRect cell;
  GetSubItemRect(hit.iItem, hit.iSubItem, LVIR_LABEL, cell);
  CRect box = cell;
  box.top = cell.top + cell.Height() / 2 - static_cast<int>(m_nCharHeight) / 2;
  box.bottom = box.top + static_cast<int>(m_nCharHeight);
  if (m_nDrawTextFlags & DT_CENTER) {
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(GetFont());
    const char* text = GetData(hit.iItem, hit.iSubItem);
    CSize extent = dc.GetTextExtent(text, static_cast<int>(strlen(text)));
    dc.SelectObject(oldFont);
    int width = extent.cx + (m_bShowSymbol ? 2 * static_cast<int>(m_nCharWidth) : 0);
    box.left = cell.left + (cell.Width() - width) / 2;
    box.right = box.left + width;
  }
  if (!box.PtInRect(point)) return FALSE;
  row = hit.iItem;
  column = hit.iSubItem;
  return TRUE;
}

void CVeskMenuListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  int row = -1, column = -1;
  if (IsCursorOnText(point, row, column)) {
    const int oldRow = m_nHotRow;
    m_nHotRow = row;
    m_nHotColumn = column;
    if (oldRow >= 0) RedrawItems(oldRow, oldRow);
    RedrawItems(row, row);
    NotifyHotTrack();
  }
  CListCtrl::OnMouseMove(nFlags, point);
}

void CVeskMenuListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  CListCtrl::OnLButtonDown(nFlags, point);
  int row = -1, column = -1;
  if (IsCursorOnText(point, row, column)) NotifySelected();
}

BOOL CVeskMenuListCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  int row = -1, column = -1;
  if (IsCursorOnText(point, row, column)) {
    ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kMenuListCursorId)));
    return TRUE;
  }
  return CListCtrl::OnSetCursor(pWnd, nHitTest, message);
}

void CVeskMenuListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int oldRow = m_nHotRow;
  const int oldColumn = m_nHotColumn;
  const int columns = static_cast<int>(m_nColumns);
  switch (nChar) {
    case VK_PRIOR: MoveToPriorPage(); return;
    case VK_NEXT: MoveToNextPage(); return;
    case VK_LEFT:
      --m_nHotColumn;
      if (m_nHotColumn < 0) {
        m_nHotColumn = columns - 1;
        while (m_nHotColumn > 0 && !IsVerifyItem(m_nHotRow, m_nHotColumn)) --m_nHotColumn;
      }
      break;
    case VK_UP:
      --m_nHotRow;
      if (m_nHotRow < 0) {
        m_nHotRow = GetItemCount() - 1;
        while (m_nHotRow > 0 && !IsVerifyItem(m_nHotRow, m_nHotColumn)) --m_nHotRow;
      }
      break;
    case VK_RIGHT:
      ++m_nHotColumn;
      if (m_nHotColumn >= columns || !IsVerifyItem(m_nHotRow, m_nHotColumn)) m_nHotColumn = 0;
      break;
    case VK_DOWN:
      ++m_nHotRow;
      if (m_nHotRow >= static_cast<int>(m_nRows) || !IsVerifyItem(m_nHotRow, m_nHotColumn)) m_nHotRow = 0;
      break;
    default: CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags); return;
  }
  if (m_nHotRow != oldRow) {
    UpdateRow(oldRow);
    UpdateRow(m_nHotRow);
    NotifyHotTrack();
  } else if (m_nHotColumn != oldColumn) {
    NotifyHotTrack();
  }
  RedrawItems(m_nHotRow, oldRow);
}

BOOL CVeskMenuListCtrl::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const int count = GetItemCount();
  if (count == 0) {
    pDC->FillSolidRect(&client, m_crBk);
    return TRUE;
  }
  CRect last;
  if (GetItemRect(count - 1, &last, LVIR_BOUNDS) && last.bottom < client.bottom)
    pDC->FillSolidRect(client.left, last.bottom, client.Width(), client.bottom - last.bottom, m_crBk);
  return TRUE;
}

void CVeskMenuListCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  if (GetStyle() & (WS_VSCROLL | WS_HSCROLL)) ModifyStyle(WS_VSCROLL | WS_HSCROLL, 0);
  CListCtrl::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CVeskMenuListCtrl::OnSize(UINT nType, int cx, int cy) {
  CListCtrl::OnSize(nType, cx, cy);
  if (cx > 0 && cy > 0) RecalcLayout();
}

void CVeskMenuListCtrl::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  if (m_nRows == 0) return;
  CRect client;
  GetClientRect(&client);
  mis->itemHeight = static_cast<UINT>(client.Height() / static_cast<int>(m_nRows));
}

LRESULT CVeskMenuListCtrl::OnSetFont(WPARAM, LPARAM) {
  Default();
  RecalcFontSize();
  return 1;
}
