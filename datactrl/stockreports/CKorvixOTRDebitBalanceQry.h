// CKorvixOTRDebitBalanceQry: a credit customer's stock holdings as the report host gives them:
// per stock the cash, margin and short positions with their amounts (or borrowed and collateral
// quantities), the maintenance ratio, the live price and the market value; or one row per holding
// record with its date. The account entry is the shared balance entry (its debit-balance row). UI
// thread; a child of the margin/short balance panel, which reads the customer record and totals.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixOTRPageListCtrl.h"
#include "CSBList.h"
#include "KorvixOTRProtocol.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRBalanceReportList.h"

// The quote cell of this report: smaller than the order reports' cell, with the last price kept.
struct SOTRDebitQuoteCell {
  int nDot = 2;
  int nDivisor = 100;
  COLORREF crText = 0xFFFF80;
  COLORREF crBack = 0;
  int nRefPrice = static_cast<int>(0x80000001u);
  int nLastPrice = 0;
  CString strPrice;
};

class CKorvixOTRDebitBalanceQry : public COTRBalanceReportList<CKorvixOTRPageListCtrl> {
  DECLARE_DYNAMIC(CKorvixOTRDebitBalanceQry)
 public:
  CKorvixOTRDebitBalanceQry();
  ~CKorvixOTRDebitBalanceQry() override;

  // ---- views ----
  void CreateColumns(int stockType, int stockShow);
  void ChangeStockType(int stockType, int stockShow, int currency);
  void ChangeDateType();
  void SetAmountType(int type) { m_nAmountType = type; }
  void UpdateAmount(int realTime);
  void ChangeRowColor();
  void SetStockType(int type) { m_nStockType = type; }
  void SetStockShow(int show) { m_nStockShow = show; }
  void SetCurrency(int currency) { m_nCurrency = currency; }
  void SetShowDiffRowColor(int on) { m_nShowDiffRowColor = on; }
  int GetShowDiffRowColor() const { return m_nShowDiffRowColor; }
  void SetSBType(CSBList::TSBType type) { m_list.SetSBType(type); }
  CSBList::TSBType GetSBType() const { return m_list.GetSBType(); }
  double GetSNG_CRLT() const { return m_list.GetSNG_CRLT(); }
  double GetSNG_DBLT() const { return m_list.GetSNG_DBLT(); }
  KorvixOTRProtocol::TSBCust GetCustomerInfo() const { return m_customer; }
  CString GetTotalTrandsValue(int clear);
  void SetTotalTradeValue();
  int64_t GetTotalValue() const { return m_nTotalValue; }
  void GetBancelInfo(int column, OrderType::TBalanceQryTrade& request);
  void GetCommodityIDList(std::vector<uint32_t>& ids) const;
  static long GetSymbolTradeUnit(const CString& symbol);

  // ---- account entry ----
  void DeleteFadeMessageDlg() { m_box.Close(); }

  // ---- rows ----
  int GetRowCount() const override { return m_list.Size(); }
  KorvixOTRProtocol::TSBL_Data GetRecNo(int row) const;
  CString CellText(int row, int column) const override;
  SOTRReportCell CellStyle(int row, int column) const override;
  int64_t RowValue(const KorvixOTRProtocol::TSBL_Data& row) const;
  const SOTRDebitQuoteCell* FindQuote(uint32_t id) const;
  void SetSelectFromLocalSettingSymbol();

  // ---- quotes and selection ----
  void RegisterCommodity(const CString& symbol) override;
  void UnRegisterCommodity() override;
  void UpdateKEEP_RATE(const CString& symbol, double price);
  void UpdateViewItem(const CString& symbol);
  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  double GetStockQTY(int item, int column, int inUnits) override;
  CString GetOrderTypeName(int row, int column) override;
  void SetSelectedItemByFirstIn() override;

  void DrawTextWithUnderLine(CDC* dc, const CString& text, CRect rect, UINT format);

 protected:
  void EntryAskRows() override { ChangeStockType(m_nStockType, m_nStockShow, m_nCurrency); }
  int EntryRowCount() const override { return m_list.Size(); }
  void EntryNewAccount() override { m_nTotalValue = 0; }
  void EntryLeft() override { SendRowsChanged(); }
  void OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) override;
  void ClearData() override;
  void DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void InstallColumns(const std::deque<SColumn>& columns);
  std::deque<SColumn> RecordColumns(bool expiry) const;
  void LoadRows(bool withOrders);
  void OnPushedRecord();
  void UpdateCustomerInfo(int flag);
  void SendRowsChanged();
  void UpdateCommonPriceVolumeData(uint32_t id, uint32_t mask);
  void UpdateCommonPassivatePriceVolumeData(uint32_t id, uint32_t mask);
  void UpdateRowsOf(const CString& symbol);
  CString UnitsOrShares(long shares, const CString& symbol) const;

  CSBList m_list;
  std::map<uint32_t, SOTRDebitQuoteCell> m_quotes;
  int m_nStockType = 0;
  int m_nStockShow = 1;
  int m_nCurrency = 0;
  int m_nListFontHeight = 12;
  int m_nDateType = 1;
  int m_nAmountType = 0;
  int m_nShowDiffRowColor = 1;
  KorvixOTRProtocol::TSBCust m_customer;
  int m_nRecordColumns = 0;
  int64_t m_nTotalValue = 0;
};
