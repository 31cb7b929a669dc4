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
#include "OTRBalanceEntry.h"
#include "OTRQuoteCells.h"

class CKorvixFadeMessageDlg;

struct SBBReportCell {
  CString text;
  COLORREF crText = 0;
  COLORREF crBack = 0;
  bool fillBack = false;
  UINT format = DT_RIGHT;
};

class CKorvixOTRBBReport : public CKorvixOTRPageListCtrl, protected IOTRBalanceEntryHost {
  DECLARE_DYNAMIC(CKorvixOTRBBReport)
 public:
  CKorvixOTRBBReport();
  ~CKorvixOTRBBReport() override;

  void CreateColumns();
  int SetDataType(int type);
  int GetDataType() const { return m_nDataType; }
  void SendStoreDataCmd();

  // ---- account entry ----
  void UserEnter(const CString& text) { m_entry.UserEnter(text); }
  void EnterPreAccount() { m_entry.EnterPreAccount(); }
  void SetAccUnActive() { m_entry.SetAccUnActive(); }
  int ReSetEnterStatus() { return m_entry.ReSetEnterStatus(); }
  bool IsAccActive() const { return m_entry.IsAccActive(); }
  int GetEnterStatus() const { return m_entry.GetEnterStatus(); }
  CString GetAccountWithCheckCode() { return m_entry.GetAccountWithCheckCode(); }
  CString GetEnterStatusMsg() const { return m_entry.GetEnterStatusMsg(); }
  CString GetCurAcc() const { return m_entry.GetCurAcc(); }
  CString GetCurPwd() const { return m_entry.GetCurPwd(); }
  CString GetAccount() const { return m_entry.GetAccount(); }
  CString GetCustomerName() const { return m_entry.GetCustomerName(); }
  void ChangeInputShowStar(int flag) { m_entry.ChangeInputShowStar(flag); }
  int CheckAccountLength(const CString& text);
  void SetListFont(CFont* font) {
    if (font) m_pListFont = font;
  }
  void ShowMyMessage(const CString& text, UINT ms);
  const CString& GetShownMessage() const { return m_strShownMessage; }
  int GetShownMessageCount() const { return m_nShownMessages; }

  // ---- rows ----
  int GetRowCount() const { return m_list.Size(); }
  KorvixOTRProtocol::TSBL_Data GetRecNo(int row) const;
  static CString QuoteSymbol(const KorvixOTRProtocol::TSBL_Data& row);
  CString CellText(int row, int column) const;
  SBBReportCell CellStyle(int row, int column) const;
  const COTRQuoteCellMap& QuoteCells() const { return m_quotes; }
  void RegisterCommodity(const CString& symbol) { m_quotes.RegisterCommodity(this, symbol); }
  void UnRegisterCommodity() { m_quotes.UnRegisterCommodity(this); }
  void UpdateViewItem(const CString& symbol);

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;

 protected:
  HWND EntryWindow() const override { return GetSafeHwnd(); }
  void EntryClearData() override { ClearData(); }
  void EntryShowMessage(const CString& text, UINT ms) override { ShowMyMessage(text, ms); }
  void EntryDropQuotes() override { UnRegisterCommodity(); }
  void EntryAskRows() override { SendStoreDataCmd(); }
  int EntryRowCount() const override { return m_list.Size(); }

  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadRows(bool withOrders);
  void OnPushedOrder();
  void ClearData();
  void Repaint();
  int ColumnKind(int column) const { return static_cast<int>(GetSubItemOTRType(column)); }

  COTRBalanceEntry m_entry;
  CBBList m_list;
  COTRQuoteCellMap m_quotes;
  CFont* m_pListFont = nullptr;
  COLORREF m_crBack = 0;
  COLORREF m_crText = 0;
  COLORREF m_crMarket = 0;
  int m_nDataType = 0;
  CKorvixFadeMessageDlg* m_pMsgDlg = nullptr;
  CString m_strShownMessage;
  int m_nShownMessages = 0;
};
