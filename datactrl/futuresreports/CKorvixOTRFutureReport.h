// CKorvixOTRFutureReport: the day's single-leg futures orders and trades of one futures account as
// a paged owner-drawn list: each order followed by its trades, with the total rows of the list,
// the fill state of each order and the order's channel. No live prices. UI thread; a child of its
// account report panel, which reads the list's fee and tax totals through m_pList.
#pragma once

#include "CKorvixOTRFOListReport.h"

class CKorvixOTRFutureReport : public CKorvixOTRFOListReport {
  DECLARE_DYNAMIC(CKorvixOTRFutureReport)
 public:
  CKorvixOTRFutureReport();

  void CreateColumns();
  int SetFOGroup(int group);
  void SetCurrentyType(int currency);
  void UpdateTotalInfo(WPARAM wParam) { m_entry.Notify(WM_KORVIX_OTR_ORDER_TOTAL_INFO, wParam); }
  void ShowCommodityName(bool on);
  void ClearData() override;

  // The commodity's name, or the futures ID when the flag is off or the commodity is unknown.
  CString GetChineseProductName(const KorvixOTRProtocol::TFutureOT& r) const;
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SaveLastCommodity() override;
  void SetSelectedItemByFirstIn() override {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  void OrdersChanged() override { UpdateTotalInfo(0); }
};
