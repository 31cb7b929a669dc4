// CKorvixOTRReportEx: the orders and trades of one sub-account of a stock account: orders, trades,
// each order merged with its trades, or fractional shares, each row in its stock's currency and
// with the live price. The user types the sub-account; the host is asked under the main account
// "885555" with the key "%6s%-10s" (the report frame's sub-account row). Pushed records show at
// once. UI thread; a child of its account report panel.
#pragma once

#include <memory>

#include "CCalTotalData.h"
#include "CKorvixOTRListCtrl.h"
#include "KorvixOTRProtocol.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRQuoteCells.h"
#include "OTRFrameReportList.h"

class CSOList;

class CKorvixOTRReportEx : public COTRFrameReportList<CKorvixOTRListCtrl> {
  DECLARE_DYNAMIC(CKorvixOTRReportEx)
 public:
  CKorvixOTRReportEx();
  ~CKorvixOTRReportEx() override;

  // ---- sub-account entry ----
  CString GetCurSubAcc() const { return m_entry.GetCurSubAcc(); }
  CString GetAccount() const { return m_entry.GetCurAcc(); }
  CString GetSubAccount() const { return m_entry.GetSubAccount(); }
  void ClearMacinfo();
  void SetCurAcc();
  void UpdateTotalInfo(WPARAM wParam) { m_entry.Notify(WM_KORVIX_OTR_SUBACC_TOTAL_INFO, wParam); }
  static bool ShowChannelType(char channel) { return channel == '1' || channel == '2' || channel == '3'; }

  // ---- views ----
  void CreateColumns(int dataType, int mode);
  int SetDataGroup(int group);
  int SetDataType(int type);
  int SetSortMethod(int method);
  void SetALL(int group, int type, int sort);
  void SetScrType(int type);
  int GetScrType() const;
  void SwitchScrType();
  void SetCurrencyType(int currency);
  int GetZeroType() const;
  void SwitchZeroDispalyType();
  KorvixOTRProtocol::TCalTotal GetCalTotalData() const;
  int GetCurrentCalTypePos() const;
  int SetCurrentCalTypePos();
  int SetPriorPercentPos();
  int GetCurrentPercentPos() const;
  void ShowCommodityName(bool on);
  bool GetCommodityNameFlag() const { return m_bShowName; }
  int GetTotalPage();
  int GetCurPage();
  void ClearData();

  // ---- rows ----
  int GetRowCount() const;
  bool IsCombinedView() const;
  KorvixOTRProtocol::TStockOT GetRecNo(int row) const;
  CString CellText(int row, int column) const;
  SOTRReportCell CellStyle(int row, int column) const;
  void GetOrderTypeColor(const KorvixOTRProtocol::TStockOT& record, COLORREF& text, COLORREF& back) const;
  static CString GetORDERTYPE(char tradeType, char side);
  CString GetExtraMsg() const;
  void ShowExtraOrderMsg();

  // ---- quotes ----
  void RegisterCommodity(const CString& symbol) { m_quotes.RegisterCommodity(this, symbol); }
  void UnRegisterCommodity() { m_quotes.UnRegisterCommodity(this); }
  void UpdateViewItem(const CString& symbol);
  const COTRQuoteCellMap& QuoteCells() const { return m_quotes; }

  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT column, LPARAM& data) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void PostDrawItem(CDC*, UINT, UINT, RECT*) override {}

 protected:
  void FrameClearData() override { ClearData(); }
  void FrameDropQuotes() override { UnRegisterCommodity(); }
  int FrameSourceSize() const override;

  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLvnGetdispinfo(NMHDR* notify, LRESULT* result);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateStockOD();
  void UpdateWarnStockOD();
  void Refresh(bool totals = true);
  void SetRowCount(int count, DWORD flags);

  std::unique_ptr<CSOList> m_pList;
  COTRQuoteCellMap m_quotes;
  CPen m_penSeparator;
  bool m_bShowName = true;
  int m_nFontLevel = 48;
  int m_nCurrencyType = 0;
};
