// CKorvixOTRFBReport: the open futures positions of one futures account as a paged owner-drawn
// list, yesterday's or real-time with today's trades merged, with the live price of each contract
// and of its underlying. UI thread; a child of its account report panel.
#pragma once

#include <memory>
#include <vector>

#include "CFBList.h"
#include "CKorvixOTRPositionsReport.h"
#include "OTRPositionQuotes.h"

class CKorvixOTRFBReport : public CKorvixOTRPositionsListReport<CFBList, KorvixOTRProtocol::TFutureBalance> {
  DECLARE_DYNAMIC(CKorvixOTRFBReport)
 public:
  CKorvixOTRFBReport();

  void CreateColumns();
  void SendStoreDataCmd() { m_entry.Ask(m_nDataType ? 12 : 11); }

  void RegisterCommodity(const CString& symbol);
  void UnRegisterCommodity() { m_quotes.Clear(this, true); }
  void UpdateViewItem(const CString& symbol, uint32_t commodityId);
  const COTRPositionQuotes& Quotes() const { return m_quotes; }
  // The commodity a row's underlying column shows.
  uint32_t GetTargetCommodity(const CString& symbol) const;

  // GetFutureID of the accounting symbol of the row's product code and its month.
  static CString QuoteSymbol(const KorvixOTRProtocol::TFutureBalance& r);
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;
  const CString& GetReportDate() const { return m_strReportDate; }

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;

 protected:
  void EntryAskData() override { SendStoreDataCmd(); }
  void EntryDropQuotes() override { UnRegisterCommodity(); }

  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateTaimexStore();
  void UpdateTaimexStoreOT();
  void UpdateWarnOptOD();
  void LoadBalances();
  void RegisterSourceRows();

  COTRPositionQuotes m_quotes;
  CString m_strReportDate;
};
