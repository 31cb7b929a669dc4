// CKorvixOTRFutOptBReport: the open futures and option positions of one futures account, option
// combinations included, in one paged owner-drawn list with the live price of each row's contract,
// of its related futures contract and of its spot underlying; for a selected combination the two
// legs with their live prices for the panel. The futures positions are asked first, the option
// positions once they arrived; the rows show, and the login is judged, with the option answer.
// UI thread; a child of its account report panel.
#pragma once

#include <memory>
#include <vector>

#include "CFutOptBList.h"
#include "CKorvixOTRLegsReport.h"
#include "OTRPositionQuotes.h"

class CKorvixOTRFutOptBReport : public CKorvixOTRLegsReport {
  DECLARE_DYNAMIC(CKorvixOTRFutOptBReport)
 public:
  CKorvixOTRFutOptBReport();

  void CreateColumns();
  void SetDataType(int dataType, int sortType, int currencyType, int marketType);
  void SetSortMethod(int sortType, int currencyType, int marketType);
  void SetCurrentyType(int currencyType);
  void SetMarketType(int marketType);
  void GetCommodityIDList(std::vector<uint32_t>& ids) const;
  void ClearData() override;
  void SendFUTStoreDataCmd();
  void SendOPTStoreDataCmd() { m_entry.Ask(m_nDataType ? 20 : 19); }

  void ShowSelectedInfo(int row) override;
  void SendLastPriceUpdate(uint32_t commodityId);

  // kind 1 or 3: a futures quote symbol; else an option symbol of that kind.
  void RegisterCommodity(const CString& symbol, int kind);
  void UnRegisterCommodity() { m_quotes.Clear(this, false); }
  void UpdateViewItem(const CString& symbol, uint32_t commodityId);
  const COTRPositionQuotes& Quotes() const { return m_quotes; }
  uint32_t GetTargetCommodity(const COTRPositionQuotes::TargetMap& map, const CString& symbol, int kind) const;

  KorvixOTRProtocol::TFOBalance GetRecNo(int row) const;
  static CString QuoteSymbol(const KorvixOTRProtocol::TFOBalance& r);
  static CString OptionSymbol(const KorvixOTRProtocol::TFOBalance& r);
  CString GetChineseProductName(const KorvixOTRProtocol::TFOBalance& r) const;
  CString GetChineseProductName(const KorvixOTRProtocol::TFOBalance& r, int leg) const;
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;
  int RowCount() const override { return m_pList->size(); }

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SetSelectedItemByFirstIn() override;

 protected:
  void EntryAskData() override { SendFUTStoreDataCmd(); }
  void EntryDropQuotes() override { UnRegisterCommodity(); }
  int EntrySourceSize() const override { return m_pList->size(); }

  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadFutures(bool withTrades);
  void LoadOptions(bool withTrades);
  void UpdateWarn(int kind);

  std::unique_ptr<CFutOptBList> m_pList;
  COTRPositionQuotes m_quotes;
  int m_nDataType = 0;
  int m_nSortType = 0;
  int m_nCurrencyType = 1;
  int m_nMarketType = 0;
  bool m_bPriceUpdate = false;
  CString m_strReportDate;
};
