// CKorvixOTRBOReport: the day's orders and trades of a sub-brokerage (foreign securities) account,
// one foreign market at a time, with the order and trade total rows the record list inserts, the
// live price of each symbol and the account's totals for the panel. The account entry is the
// shared balance entry (its sub-brokerage order row). UI thread; a child of the sub-brokerage
// order report panel.
#pragma once

#include <cstdint>
#include <vector>

#include "CBOList.h"
#include "CGlobalSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRProtocol.h"
#include "OTRSubBrokerageReportList.h"

class CKorvixOTRBOReport
    : public COTRSubBrokerageReportList<CKorvixOTRBOReport, CBOList, KorvixOTRProtocol::TSubBrokerageOT> {
  DECLARE_DYNAMIC(CKorvixOTRBOReport)
 public:
  CKorvixOTRBOReport();
  ~CKorvixOTRBOReport() override;

  void CreateColumns();

  // ---- markets ----
  int GetMarketCount() const { return static_cast<int>(m_markets.size()); }
  CString GetMarketName(int index) const;
  int GetMarketID(int index) const;
  int GetCurMarketIdx() const { return m_nMarket; }
  int SetCurMarketIdx(int index);
  int GoToMarket(int index);

  // ---- modes ----
  int SetDataGroup(int group);
  int SetDataType(int type);
  int SetSortMethod(int sort);
  void SetALL(int group, int type, int sort);
  CBoCalTotalData::SBoCalTotal GetCalTotalData() const { return m_list.GetCalTotalData(); }
  void ShowCommodityName(int on);
  int GetCommodityNameFlag() const { return m_nShowName; }

  // ---- account entry ----
  void UpdateTotalInfo(WPARAM wParam) { m_entry.Notify(WM_KORVIX_OTR_ORDER_TOTAL_INFO, wParam); }

  // ---- rows ----
  static CString QuoteSymbol(const KorvixOTRProtocol::TSubBrokerageOT& row);
  CString CellText(int row, int column) const override;
  SOTRReportCell CellStyle(int row, int column) const override;
  bool SeparatorPending() const { return m_bSeparator; }

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void SetSelectedItemByFirstIn() override {}

 protected:
  void EntryAskRows() override;
  int EntryRowCount() const override { return m_list.SrcSize(); }
  void OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  void ClearData() override;
  void DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) override;

  DECLARE_MESSAGE_MAP()

 private:
  void UpdateSubBrokerageOD();
  void UpdateWarnSubBrokerageOD();
  void AfterModeChange();

  std::vector<VeskConfig::SSUB_MARKET_INFO> m_markets;
  CPen m_penSeparator;
  COLORREF m_crEmphasis = 0;
  COLORREF m_crMarkBack = 0;
  int m_nShowName = 1;
  bool m_bSeparator = false;
  bool m_bNoData = false;
  int m_nMarket = 0;
};
