// CKorvixOTRReportTrade: the single records of one stock order (its trades, changes and
// cancellations) below the order list, one row per record in the order handed over. It asks the
// host for nothing: the panel refills it from CKorvixOTRReportOrder::GetTradeDeatil and appends
// the live record of that order. Each row's symbol has a quote cell for the trade-price colours.
// UI thread; a child of the order-and-trade panel.
#pragma once

#include <vector>

#include "CKorvixOTRPageListCtrlEx.h"
#include "KorvixOTRProtocol.h"
#include "OTRQuoteCells.h"
#include "OTRReportList.h"

// The name other code gives this report's cells.
using SStockTradeCellStyle = SOTRReportCell;

class CKorvixOTRReportTrade : public COTRReportList<CKorvixOTRPageListCtrlEx> {
  DECLARE_DYNAMIC(CKorvixOTRReportTrade)
 public:
  using TStockOT = KorvixOTRProtocol::TStockOT;

  CKorvixOTRReportTrade();

  void SetFixedFloatColumn();
  void CreateColumns();
  void SetTradeDeatilInfo(std::vector<TStockOT>& records);
  void UpdateWarnStockOD(const TStockOT* record);
  void ClearData();
  void SetClearData();
  void SetSelAccount(CString account) { m_strSelAccount = account; }
  void SetSelWS_ID(CString orderNo) { m_strSelOrderNo = orderNo; }
  const CString& GetSelAccount() const { return m_strSelAccount; }
  const CString& GetSelWS_ID() const { return m_strSelOrderNo; }

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  TStockOT GetRow(int row) const;
  CString CellText(int row, int column) const;
  SStockTradeCellStyle CellStyle(int row, int column) const;
  const COTRQuoteCellMap& QuoteCells() const { return m_quotes; }

  void RegisterCommodity(const CString& symbol) { m_quotes.RegisterCommodity(this, symbol); }
  void UnRegisterCommodity() { m_quotes.UnRegisterCommodity(this); }
  void UpdateViewItem(const CString& symbol);

  static CString GetORDERTYPE(char tradeType);
  static CString GetORDERKIND(char rowKind, char orderKind);
  static CString GetCHANNELCODE(char channel);
  static void GetOrderTypeColor(char tradeType, COLORREF& text, COLORREF& back);

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnHdnItemclick(NMHDR* notify, LRESULT* result);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:

  CPen m_penSeparator;
  COTRQuoteCellMap m_quotes;
  std::vector<int> m_userWidths;
  std::vector<TStockOT> m_rows;
  CString m_strSelAccount;
  CString m_strSelOrderNo;
};
