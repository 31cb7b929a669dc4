// CKorvixOTRPageListCtrl: the account report grid shown a page at a time: the report keeps its
// records, the grid shows one page of them (optionally in side-by-side blocks), keeps the selected
// item with its cursor line, follows the panel's skin scroll bar and turns symbol and quantity
// cells into links that ask the panel for a chart or an order. Reports derive from it and answer
// the cell and commodity hooks by data item number. UI thread; a member of its report.
#pragma once

#include "CKorvixOTRListCtrl.h"
#include "CKorvixOTRPagedGrid.h"

extern template class CKorvixOTRPagedGrid<CKorvixOTRListCtrl>;

class CKorvixOTRPageListCtrl : public CKorvixOTRPagedGrid<CKorvixOTRListCtrl> {
  DECLARE_DYNAMIC(CKorvixOTRPageListCtrl)
 public:
  CKorvixOTRPageListCtrl();

  virtual BOOL GetIsColAcceptMouseClickSceond(int column);
  virtual double GetStockQTY(int item, int column, int displayForm);

  // ---- paging and selection ----
  void SetDMPerPageBlockCount(unsigned short blocks, unsigned short columnsPerBlock) {
    m_paging.SetDMPerPageBlockCount(blocks, columnsPerBlock);
  }
  void ReArrangeReportFields() { m_paging.ReArrangeReportFields(); }
  int GetDataRowIndex(int listRow, int column) const { return m_paging.GetDataRowIndex(listRow, column); }
  UINT GetCurrentRowCommodity(int listRow, int column);

  // ---- links ----
  void SetCanMouseClickLinkSecondCol(int column) { m_paging.m_nSecondLinkColumn = column; }
  int GetIsSymbolREG(CString symbol);
  // A stock order's side as the grids write it: "普" on the emerging board, "零" for an odd lot,
  // else the credit kind's word, then "買" or "賣".
  CString StockSideWord(const CString& symbol, bool oddLot, char creditKind, char side);
  void SendExtraOrderMsg(const CString& text);
  void DrawVolOddUnderLine(CDC* dc, const CString& text, const CRect& cell, COLORREF colour);

 private:
  double PageStockQuantity(int item, int column, int displayForm) override {
    return GetStockQTY(item, column, displayForm);
  }
  BOOL PageIsSecondSymbolLink(int column) override { return GetIsColAcceptMouseClickSceond(column); }
  CFont* PagePaintFont() override { return GetUseFont(0); }
};
