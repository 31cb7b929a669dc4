// CKorvixOTRPageListCtrlEx: the extended account report grid shown a page at a time, under the
// live stock order and trade reports: the paging of CKorvixOTRPageListCtrl with one block per page,
// links that react anywhere in their cell, a double click that orders the selected item's
// commodity, an optional row-click notice, and the last commodity stored only when the selection
// really changes. UI thread; a member of its report.
#pragma once

#include "CKorvixOTRListCtrlEx.h"
#include "CKorvixOTRPagedGrid.h"

extern template class CKorvixOTRPagedGrid<CKorvixOTRListCtrlEx>;

class CKorvixOTRPageListCtrlEx : public CKorvixOTRPagedGrid<CKorvixOTRListCtrlEx> {
  DECLARE_DYNAMIC(CKorvixOTRPageListCtrlEx)
 public:
  CKorvixOTRPageListCtrlEx();

  virtual double GetStockQTY(int item, int column);

  void SetOpenSendClick(BOOL on) { m_paging.m_bOpenSendClick = on; }

 private:
  double PageStockQuantity(int item, int column, int) override { return GetStockQTY(item, column); }
  BOOL PageIsSecondSymbolLink(int) override { return FALSE; }
  CFont* PagePaintFont() override { return GetUseFont(); }
};
