#include "CKorvixOTRSortedGrid.h"

#include <algorithm>

#include "platform/CommCtrl.h"

IMPLEMENT_DYNAMIC(CKorvixOTRSortedGrid, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRSortedGrid, CKorvixOTRPageListCtrl)
  ON_WM_SIZE()
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

CKorvixOTRSortedGrid::CKorvixOTRSortedGrid(int sortColumn, int sortDirection)
    : m_nSortCol(sortColumn), m_nSortDir(sortDirection) {
  m_pListFont = m_lineFont.GetLevelFont(48);
}

void CKorvixOTRSortedGrid::ClearColumnSortedSign() {
  if (m_nSortCol >= 0 && m_nSortCol < static_cast<int>(m_dqColumnName.size()))
    WriteSortMark(m_nSortCol, 0, m_nSortCol, kOTRSortMarkSortedColumnOnly);
}

void CKorvixOTRSortedGrid::SetColumnSortedSign() {
  if (m_nSortCol >= 0 && m_nSortCol < static_cast<int>(m_dqColumnName.size()))
    WriteSortMark(m_nSortCol, m_nSortDir, m_nSortCol, kOTRSortMarkSortedColumnOnly);
}

void CKorvixOTRSortedGrid::ApplySort(int column, int how) {
  m_nSortCol = column;
  if (how == 3 && ++m_nSortDir > 2) {
    ShowUnsorted();
    m_nSortDir = 0;
  } else if (how >= 0 && how <= 2) {
    TakeSortDirection(how);
  }
  SortShown();
  SetColumnSortedSign();
  RedrawVisibleItems();
}

void CKorvixOTRSortedGrid::Repaint() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixOTRSortedGrid::RedrawVisibleItems() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  const int count = std::min(GetCountPerPage(), GetDMTotalItemCount());
  if (count > 0) RedrawItems(top, top + count - 1);
  UpdateWindow();
}

void CKorvixOTRSortedGrid::ResetColumns(const std::deque<SColumn>& columns) {
  DeleteAllItems();
  InitDefaultColumn(columns, 1);
  SetDefaultColumn();
  RemoveHeaderDragDropStyle();
  ShowCursor(1);
}

void CKorvixOTRSortedGrid::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRPageListCtrl::OnSize(type, cx, cy);
  CHeaderCtrl* header = GetHeaderCtrl();
  CRect first;
  if (!header || !header->GetSafeHwnd() || !header->GetItemRect(0, &first)) return;
  if (first.Width() > 0 && first.Height() > 0) {
    m_pListFont = GetUseFont(0);
    m_nFontHeight = GetUseFontHeight(0);
  }
}

void CKorvixOTRSortedGrid::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CKorvixOTRPageListCtrl::OnNcCalcSize(calcValidRects, params);
}
