// CKorvixOTROptionDReport: the day's option combination orders and trades of one futures account
// (product codes naming two series) as a paged owner-drawn list, and the two legs of the selected
// row for the panel's strip. UI thread; a child of its account report panel.
#pragma once

#include "CKorvixOTROptionReport.h"
#include "OTRLegInfo.h"

class CKorvixOTROptionDReport : public CKorvixOTROptionReport {
  DECLARE_DYNAMIC(CKorvixOTROptionDReport)
 public:
  using StrProductInfo = SOTRLegInfo;

  CKorvixOTROptionDReport();

  void CreateColumns();
  void ClearData() override;
  StrProductInfo GetProductInfo(int leg) const { return leg == 1 ? m_LegInfo[0] : m_LegInfo[1]; }
  int GetSelectedRow() const { return m_nSelectedRow; }
  void ShowInfo();
  void ShowSelectedInfo(int row);
  void ClearProductInfo();

  CString GetChineseProductName(const KorvixOTRProtocol::TOptionOT& r, int leg) const;
  static CString GetProductPrice(const KorvixOTRProtocol::TOptionOT& r, int leg);
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;

  // The grid's own: no commodity, no symbol, no total-row line.
  UINT GetCurrentCommodityID() const override { return CKorvixOTRPageListCtrl::GetCurrentCommodityID(); }
  CString GetStockSymbol(int row) override { return CKorvixOTRPageListCtrl::GetStockSymbol(row); }
  void DrawItem(LPDRAWITEMSTRUCT draw) override { CKorvixOTRFuturesBase::DrawItem(draw); }

 protected:
  void RowsChanged() override { ShowInfo(); }
  bool AnswerClearsStatus() const override { return false; }
  void RowSelected(int item) override {
    m_nSelectedRow = GetDataRowIndex(item, 0);
    ShowSelectedInfo(m_nSelectedRow);
  }
  void SelectionCleared() override {
    m_nSelectedRow = -1;
    ClearProductInfo();
  }

 private:
  int m_nSelectedRow = -1;
  StrProductInfo m_LegInfo[2];
};
