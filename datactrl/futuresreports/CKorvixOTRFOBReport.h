// CKorvixOTRFOBReport: the open futures and option positions of one futures account in one paged
// owner-drawn list, with the live price of each contract and, per row, of its related futures
// contract and of its spot underlying. A query asks for the futures and the option positions
// together; both answers fill the same list, in whichever order they arrive. UI thread; a child of
// its account report panel.
#pragma once

#include <memory>
#include <vector>

#include "CFOBList.h"
#include "CKorvixOTRPositionsReport.h"
#include "OTRPositionQuotes.h"

class CKorvixOTRFOBReport : public CKorvixOTRPositionsListReport<CFOBList, KorvixOTRProtocol::TFOBalance> {
  DECLARE_DYNAMIC(CKorvixOTRFOBReport)
 public:
  CKorvixOTRFOBReport();

  void CreateColumns();
  void ShowCommodityName(bool on);
  bool GetCommodityNameFlag() const { return m_bShowName; }
  void SendStoreDataCmd();

  // kind 'F': a futures quote symbol, else an option symbol.
  void RegisterCommodity(const CString& symbol, char kind);
  void UnRegisterCommodity() { m_quotes.Clear(this, false); }
  void UpdateViewItem(const CString& symbol, uint32_t commodityId);
  const COTRPositionQuotes& Quotes() const { return m_quotes; }
  uint32_t GetTargetCommodity(const COTRPositionQuotes::TargetMap& map, const CString& symbol) const;

  // The quote symbol of a futures row, the option symbol of an option row.
  static CString RowSymbol(const KorvixOTRProtocol::TFOBalance& r);
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;

 protected:
  void EntryAskData() override { SendStoreDataCmd(); }
  void EntryDropQuotes() override { UnRegisterCommodity(); }
  bool EntryAskName() override;

  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadFutures(bool withTrades);
  void LoadOptions(bool withTrades);
  void RegisterRows(char kind);
  void UpdateWarn(int kind);
  void Reloaded(bool selectFirstIn);

  COTRPositionQuotes m_quotes;
  bool m_bShowName = true;
  bool m_bNameAsked = false;
  // The option answer of the current real-time query arrived before the futures answer.
  bool m_bOptionsLoaded = false;
  CString m_strReportDate;
};
