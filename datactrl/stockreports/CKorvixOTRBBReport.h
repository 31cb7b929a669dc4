// CKorvixOTRBBReport: the holdings of a sub-brokerage (foreign securities) account, one row per
// holding with its symbol in quote form, name, shares, market and, on the first row of a symbol,
// the live price; yesterday's balance or the real-time one that follows the pushed orders. The
// account entry is the shared balance entry (its sub-brokerage balance row). UI thread; a child
// of the sub-brokerage balance panel.
#pragma once

#include <cstdint>

#include "CBBList.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRProtocol.h"
#include "OTRSubBrokerageReportList.h"

class CKorvixOTRBBReport
    : public COTRSubBrokerageReportList<CKorvixOTRBBReport, CBBList, KorvixOTRProtocol::TSBL_Data> {
  DECLARE_DYNAMIC(CKorvixOTRBBReport)
 public:
  CKorvixOTRBBReport();
  ~CKorvixOTRBBReport() override;

  void CreateColumns();
  int SetDataType(int type);
  int GetDataType() const { return m_nDataType; }
  void SendStoreDataCmd();

  // ---- rows ----
  static CString QuoteSymbol(const KorvixOTRProtocol::TSBL_Data& row);
  CString CellText(int row, int column) const override;
  SOTRReportCell CellStyle(int row, int column) const override;

 protected:
  void EntryAskRows() override { SendStoreDataCmd(); }
  int EntryRowCount() const override { return m_list.Size(); }
  void OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  void ClearData() override;
  void DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) override;

  DECLARE_MESSAGE_MAP()

 private:
  void LoadRows(bool withOrders);
  void OnPushedOrder();

  COLORREF m_crMarket = 0;
  int m_nDataType = 0;
};
