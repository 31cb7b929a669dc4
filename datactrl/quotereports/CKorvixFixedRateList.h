// CKorvixFixedRateList: what the exchange-rate lists share: fixed columns that always split the
// width by weight, no scroll bars, no user column resizing, and cell texts the list asks for.
#pragma once

#include "CVeskListCtrl.h"

class CKorvixFixedRateList : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixFixedRateList)
 public:
  virtual CString GetCellText(int row, int column) const = 0;
  // Widths at the font's unit width times each column's weight.
  void ResetColumnWidth();
  // A page shows whole rows only: with no bar to scroll by, a row the bottom edge cuts would show
  // half a rate; the page after it starts with that row.
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  virtual int WeightedColumnCount() const = 0;
  virtual int ColumnWeight(int column) const = 0;
  virtual void ReSizeFieldWidthAndFont() = 0;
  // Locked widths, no grid or cursor, no header dragging, a sunken edge in place of the border.
  void ApplyFixedLayout();
  // Splits the client width among the header's columns by weight; the header, or null when there
  // is nothing to split.
  CHeaderCtrl* SplitColumnWidths(const CRect& client);

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnLvnGetdispinfo(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnHdnTrack(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanging(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};
