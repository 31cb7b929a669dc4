// CKorvixOTRBBReport: the holdings of a sub-brokerage (foreign securities) account, one row per
// holding with its symbol in quote form, name, shares, market and, on the first row of a symbol,
// the live price; yesterday's balance or the real-time one that follows the pushed orders. The
// account entry is the shared balance entry (its sub-brokerage balance row). UI thread; a child
// of the sub-brokerage balance panel.
#pragma once

#include <cstdint>

#include "CBBList.h"
#include "CKorvixOTRPageListCtrl.h"
#include "KorvixOTRGridMessages.h"
#include "KorvixOTRProtocol.h"
#include "OTRBalanceReportList.h"
#include "OTRQuoteCells.h"

class CKorvixOTRBBReport : public COTRBalanceReportList<CKorvixOTRPageListCtrl> {
  DECLARE_DYNAMIC(CKorvixOTRBBReport)
 public:
  CKorvixOTRBBReport();
  ~CKorvixOTRBBReport() override;

  void CreateColumns();
  int SetDataType(int type);
  int GetDataType() const { return m_nDataType; }
  void SendStoreDataCmd();

  // ---- rows ----
  int GetRowCount() const override { return m_list.Size(); }
  KorvixOTRProtocol::TSBL_Data GetRecNo(int row) const;
  static CString QuoteSymbol(const KorvixOTRProtocol::TSBL_Data& row);
  CString CellText(int row, int column) const override;
  SOTRReportCell CellStyle(int row, int column) const override;
  const COTRQuoteCellMap& QuoteCells() const { return m_quotes; }
  void RegisterCommodity(const CString& symbol) override { m_quotes.RegisterCommodity(this, symbol); }
  void UnRegisterCommodity() override { m_quotes.UnRegisterCommodity(this); }
  void UpdateViewItem(const CString& symbol);


 protected:
  void EntryAskRows() override { SendStoreDataCmd(); }
  int EntryRowCount() const override { return m_list.Size(); }
  void OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  void ClearData() override;
  void DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadRows(bool withOrders);
  void OnPushedOrder();

  CBBList m_list;
  COTRQuoteCellMap m_quotes;
  COLORREF m_crBack = 0;
  COLORREF m_crText = 0;
  COLORREF m_crMarket = 0;
  int m_nDataType = 0;
};
