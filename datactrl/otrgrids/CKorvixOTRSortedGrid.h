// CKorvixOTRSortedGrid: what the change-order reports and the trading logs share over the paged
// grid: the cell font (the first column's once the header is laid out), the column names, the sort
// state with its header marks and the step of its direction counter, no scroll bars of the
// control's own and the repaint of the rows in view. Each keeps its rows and how they sort. UI
// thread; a member of its panel.
#pragma once

#include <deque>

#include "CKorvixOTRPageListCtrl.h"

class CKorvixOTRSortedGrid : public CKorvixOTRPageListCtrl {
  DECLARE_DYNAMIC(CKorvixOTRSortedGrid)
 public:
  void SetListFont(CFont* font) {
    if (font) m_pListFont = font;
  }
  void SetSortEnable(int on) { m_bSortEnable = on; }
  void ClearColumnSortedSign();
  void SetColumnSortedSign();

 protected:
  CKorvixOTRSortedGrid(int sortColumn, int sortDirection);

  // The shown rows back in their unsorted order.
  virtual void ShowUnsorted() = 0;
  // Sorts the shown rows with the sort column and direction.
  virtual void SortShown() = 0;
  // Direction 0 (unsorted), 1 (ascending) or 2 (descending) asked for outright.
  virtual void TakeSortDirection(int direction) = 0;
  // Sorts by `column`: direction 0 to 2 outright, 3 one step of the counter (ascending,
  // descending, then back to unsorted), any other the direction kept; then the shown rows are
  // sorted, the column marked and the rows in view repainted.
  void ApplySort(int column, int how);

  void Repaint();
  void RedrawVisibleItems();
  // The columns afresh: the header's cannot be dragged and the mouse cursor is shown.
  void ResetColumns(const std::deque<SColumn>& columns);

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  DECLARE_MESSAGE_MAP()

  CFont* m_pListFont = nullptr;
  int m_nFontHeight = 48;  // the level of the first column's font
  std::deque<CString> m_dqColumnName;
  int m_nSortCol;
  int m_nSortDir;
  int m_bSortEnable = 0;
};
