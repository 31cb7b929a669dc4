// CKorvixOTRFutOptReport: the day's futures and options orders and trades of one futures account in
// one paged owner-drawn list: plain futures and options, futures spreads and option combinations,
// each order followed by its trades, with the list's total rows; for a selected spread or
// combination the two legs as product information for the panel. The futures rows come first, the
// option rows with the second answer, which also decides the login. No live prices. UI thread; a
// child of its account report panel.
#pragma once

#include <memory>

#include "CFutOptList.h"
#include "CKorvixOTRLegsReport.h"

class CKorvixOTRFutOptReport : public CKorvixOTRLegsReport {
  DECLARE_DYNAMIC(CKorvixOTRFutOptReport)
 public:
  CKorvixOTRFutOptReport();

  void CreateColumns();
  int SetDataGroup(int group);
  int SetDataType(int dataType, int sort, int currency, int market);
  int SetSortMethod(int sort, int currency, int market);
  void SetCurrency(int currency);
  void SetMarketType(int market);
  void ShowCommodityName(bool on);
  bool GetCommodityNameFlag() const { return m_bNameFlag; }
  void ClearData() override;

  void ShowSelectedInfo(int row) override;

  KorvixOTRProtocol::TFutureOT3 GetRecNo(int row) const;
  CString GetChineseProductName(const KorvixOTRProtocol::TFutureOT3& r) const;
  CString GetChineseProductName(const KorvixOTRProtocol::TFutureOT3& r, int leg) const;
  CString GetProductPrice(const KorvixOTRProtocol::TFutureOT3& r) const;
  CString GetProductPrice(const KorvixOTRProtocol::TFutureOT3& r, int leg) const;
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;
  int RowCount() const override { return m_pList->Size(); }

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  void EntryAskData() override { m_entry.Ask(KorvixOTRProtocol::OTRKindFutureOrders); }
  int EntrySourceSize() const override { return m_pList->SrcSize(); }

  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;

 private:
  void UpdateFutOD();
  void UpdateOptOD();
  void UpdateWarnOD(int kind);
  bool StartsOrder(int row) const;

  std::unique_ptr<CFutOptList> m_pList;
  int m_nCurrency = 0;
  bool m_bNameFlag = true;
};
