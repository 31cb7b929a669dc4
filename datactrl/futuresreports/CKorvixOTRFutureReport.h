// CKorvixOTRFutureReport: the day's single-leg futures orders and trades of one futures account as
// a paged owner-drawn list: each order followed by its trades, with the total rows of the list,
// the fill state of each order and the order's channel. No live prices. UI thread; a child of its
// account report panel, which reads the list's fee and tax totals through m_pList.
#pragma once

#include <memory>

#include "CFOList.h"
#include "CKorvixOTRFuturesBase.h"

class CKorvixOTRFutureReport : public CKorvixOTRFuturesBase {
  DECLARE_DYNAMIC(CKorvixOTRFutureReport)
 public:
  CKorvixOTRFutureReport();
  ~CKorvixOTRFutureReport() override;

  void CreateColumns();
  int SetFOGroup(int group);
  int SetDataType(int dataType, int sort, int currency);
  int SetSortMethod(int sort, int currency);
  void SetCurrentyType(int currency);
  void SetALL(int group, int dataType, int sort, int currency);
  void UpdateTotalInfo(WPARAM wParam) { m_entry.Notify(WM_KORVIX_OTR_ORDER_TOTAL_INFO, wParam); }
  void ShowCommodityName(bool on);
  bool GetCommodityNameFlag() const { return m_bCommodityName; }
  void ClearData();

  KorvixOTRProtocol::TFutureOT GetRecNo(int row) const;
  // The commodity's name, or the futures ID when the flag is off or the commodity is unknown.
  CString GetChineseProductName(const KorvixOTRProtocol::TFutureOT& r) const;
  CString CellText(int row, int column) const override;
  SFuturesCellStyle CellStyle(int row, int column) const override;
  int RowCount() const override { return m_pList->size(); }

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SaveLastCommodity() override;
  void SetSelectedItemByFirstIn() override {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  // The futures order and trade list; the panel reads its fee and tax totals.
  std::unique_ptr<CFOList> m_pList;

 protected:
  void EntryClearData() override { ClearData(); }
  void EntryAskData() override { m_entry.Ask(10); }
  int EntrySourceSize() const override { return m_pList->srcSize(); }

  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;

 private:
  void UpdateFutOD();
  void UpdateWarnFutOD();
  bool FirstOfOrder(int row) const;

  bool m_bCommodityName = true;
  bool m_bSeparator = false;
};
