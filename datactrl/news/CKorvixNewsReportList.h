// CKorvixNewsReportList: the virtual report list the two news lists draw in: its columns from a
// table counted in the font's unit width, a click (flag 0) or double click (flag 1) on a row that
// picks it, a row the user selects told to the owner as a pick, a thumb drag that scrolls by pixels, and
// no horizontal scroll bar. What
// the rows are belongs to the derived list. UI thread; a child of the news display that owns it.
#pragma once

#include "CVeskListCtrl.h"

class CKorvixNewsReportList : public CVeskListCtrl {
 public:
  struct SColumn {
    const char* caption;
    int format;
    int units;  // unit widths of the font
  };

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
  int GetSelectedRow() const { return m_nSelectedRow; }
  // Selects and shows a row and tells the owner, with `flag` as the notice's parameter.
  virtual void SetSelIndexChange(int row, int flag) = 0;

 protected:
  CKorvixNewsReportList(const SColumn* columns, int columnCount) : m_columns(columns), m_nColumnCount(columnCount) {}
  // False while the list holds nothing the user could pick.
  virtual bool HoldsRows() const { return true; }
  // The user selected `row` (a selection of SetSelIndexChange is no second pick).
  virtual void OnRowSelected(int row) = 0;
  void TellOwnerPicked(WPARAM flag, int row);

  afx_msg void OnClick(NMHDR* header, LRESULT* result);
  afx_msg void OnDblClick(NMHDR* header, LRESULT* result);
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

  CWnd* m_pOwner = nullptr;
  int m_nSelectedRow = -1;
  bool m_bSelecting = false;

 private:
  const SColumn* m_columns;
  int m_nColumnCount;
};
