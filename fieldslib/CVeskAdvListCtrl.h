// The virtual list whose cells are quote fields: descendants fill one reused cell record per cell
// and the shared field cell painter draws it. Follows the colour and number-format broadcasts,
// snaps tracked column widths to the font and declares the sort entry points of sortable reports.
// UI thread; owned like its base list.
#pragma once

#include "CVeskListCtrl.h"
#include "VeskReportMessages.h"

class CVeskAdvListCtrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CVeskAdvListCtrl)
 public:
  enum EFieldSortType { eSortNone = 0, eSortAscending = 1, eSortDescending = 2, eSortNext = 3, eSortAgain = 4 };

  CVeskAdvListCtrl();

  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;
  virtual void SortByField(CVeskFieldsClass::enumFieldType field, EFieldSortType type);
  virtual void SortByColumn(UINT column, EFieldSortType type);

  void SetLockedColWidth(int width);
  int GetLockedColWidth() const { return m_nLockedColWidth; }
  void ChangeFieldLayoutColor(_FIELDINDIRECT& cell);
  // The sort state (0 load order, 1 ascending, 2 descending) a request leaves: next steps round
  // the three, again keeps the state.
  static int NextSortState(int state, EFieldSortType request);

 protected:
  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnHdnTrack(UINT id, NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  int m_nLockedColWidth = 0;
  _FIELDINDIRECT m_cell;
};
