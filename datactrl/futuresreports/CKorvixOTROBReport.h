// CKorvixOTROBReport: the open single-leg option positions of one futures account, yesterday's
// ("昨日", data type 0) or with today's trades merged in ("即時", 1), sorted and filtered by currency,
// with the live price of each option, of the futures contract on its underlying and month, and of
// the underlying itself. The combination positions report derives from it. UI thread; a child of
// its account report panel.
#pragma once

#include <cstdint>

#include "CKorvixOTRPositionsReport.h"
#include "COBList.h"
#include "OTRPositionQuotes.h"

class CKorvixOTROBReport : public CKorvixOTRPositionsReport {
  DECLARE_DYNAMIC(CKorvixOTROBReport)
 public:
  CKorvixOTROBReport();

  void CreateColumns();
  void SetCurrencyType(int currency);
  int GetCurrencyType() const { return m_nCurrency; }
  int GetDataType() const { return m_nDataType; }
  virtual void ShowCommodityName(int flag);
  int GetCommodityNameFlag() const { return m_bShowCommodityName ? 1 : 0; }
  void ClearData() override;
  void SendStoreDataCmd();

  // Subscribes the option (and its targets) of an option symbol.
  void RegisterCommodity(const CString& symbol);
  void UnRegisterCommodity() { m_quotes.Clear(this, false); }
  virtual void UpdateViewItem(const CString& symbol, uint32_t commodityId);
  const COTRPositionQuotes& Quotes() const { return m_quotes; }
  static uint32_t GetTargetCommodity(const COTRPositionQuotes::TargetMap& map, const CString& symbol);

  KorvixOTRProtocol::TOptionBalance GetRecNo(int row) const;
  // The option symbol of a position's first (or second) leg.
  static CString OptionSymbol(const KorvixOTRProtocol::TOptionBalance& r, int leg = 1);
  CString GetChineseProductName(const KorvixOTRProtocol::TOptionBalance& r) const;
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;
  int RowCount() const override { return m_list.Size(); }

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SetSelectedItemByFirstIn() override;

 protected:
  CKorvixOTROBReport(const SOTRFutureEntryRow& row, KorvixOTRProtocol::TOptionType kind,
                     const SOTRQuoteCellRules& rules);

  void EntryAskData() override { SendStoreDataCmd(); }
  void EntryDropQuotes() override { UnRegisterCommodity(); }
  int PositionsSortType(int sortType, int currencyType) override;
  void PositionsCurrency(int currencyType) override;
  CString PositionsSymbol(int row) const override { return FuturesTrimmed(OptionSymbol(GetRecNo(row))); }

  // What the combination report does its own way.
  virtual void RegisterPosition(const KorvixOTRProtocol::TOptionBalance& r) { RegisterCommodity(OptionSymbol(r)); }
  virtual void RegisterTrade(const KorvixOTRProtocol::TOptionOT& t);
  virtual void ShowRowCount(bool pushed);
  virtual void AfterStoreCommand() {}
  virtual void AfterPush() {}
  // The status text is emptied before a store answer.
  virtual bool StoreAnswerClearsStatus() const { return true; }
  virtual void PriceChanged(uint32_t commodityId, const CString& symbol) { UpdateViewItem(symbol, commodityId); }
  // The cells both reports draw alike: settlement date, currency, open quantity, the three prices.
  bool SharedCellStyle(const KorvixOTRProtocol::TOptionBalance& r, int kind, SFuturesCellStyle& s) const;
  // The quote cell of a commodity into a price column's style; nothing drawn without one.
  void QuoteStyle(uint32_t commodityId, SFuturesCellStyle& s) const;

  bool OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM lParam) override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The yesterday (19) and real-time (20) answers: the positions, the latter with today's trades.
  void UpdateOptStore() { FillStore(false); }
  void UpdateOptStoreOT() { FillStore(true); }
  void FillStore(bool withTrades);
  void UpdateWarnOptOD();

  COBList m_list;
  KorvixOTRProtocol::TOptionType m_kind;
  COTRPositionQuotes m_quotes;
  bool m_bShowCommodityName = true;
  int m_nCurrency = 1;
  CString m_strStoreTime;
};
