// CKorvix_11_1_16_Panel "沃翎委託成交回報": the current stock account's orders in the upper list
// and, on demand, the fills of the chosen order in the lower list; the currency is the only
// choice. Picks up the account of a phone call. UI thread; made by the panel registry.
#pragma once

#include "AccountReportPanel.h"
#include "CCalTotalData.h"
#include "CGlobalSetting.h"
#include "CKorvixOTRReportOrder.h"
#include "CKorvixOTRReportTrade.h"
#include "CVeskDisplay.h"
#include "platform/Controls.h"

class CKorvix_11_1_16_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_16_Panel)

 public:
  KORVIX_PANEL_IDENTITY(1048843)

  CKorvix_11_1_16_Panel();

  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;

  void ChangeCurrency(int currency);
  void ShowTradeDetail(int row, bool useRow);
  void ToggleTradeDetail();
  void LoadCtiLine(int line);
  void SaveUserSettings() override;

  int CurrencyIdx() const { return m_nCurrencyIdx; }
  bool DetailShown() const { return m_bShowDetail != 0; }
  const CRect& OrdersRect() const { return m_rcOrders; }
  const CRect& TradesRect() const { return m_rcTrades; }
  const CString& AccountLineText() const { return m_accountLine; }
  CKorvixOTRReportOrder& Report() { return m_Report; }
  CKorvixOTRReportTrade& TradeReport() { return m_TradeReport; }
  CVeskDisplay& Totals1() { return m_Display; }
  CVeskDisplay& Totals2() { return m_FeeDisplay; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg LRESULT OnListsScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnTotals(WPARAM blank, LPARAM);
  afx_msg LRESULT OnOrdersUpdated(WPARAM row, LPARAM);
  afx_msg LRESULT OnWarnRecord(WPARAM, LPARAM);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  afx_msg LRESULT OnRowClicked(WPARAM, LPARAM);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnCtiLine(WPARAM, LPARAM line);
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  bool SettingsLoaded() const override { return true; }
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  void ShowAccountStatus(bool blank) override;
  void AccountEntered() override;
  DECLARE_MESSAGE_MAP()

 private:
  void PlaceLists();
  // The list that has the focus: 0 upper, 1 lower, -1 none.
  int FocusedList() const;

  CMenu m_Menu;
  CKorvixOTRReportOrder m_Report;
  AccountReportOf<CKorvixOTRReportOrder> m_ReportAccess{m_Report};
  CKorvixOTRReportTrade m_TradeReport;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixSkinScrollBar m_TradeScrollBar;
  CScrollBar m_HScroll[2];
  CVeskDisplay m_Display;
  CVeskDisplay m_FeeDisplay;
  CKorvixTitleBarEx m_TitleBar;
  CRect m_rcOrders;
  CRect m_rcTrades;
  VeskConfig::CTILINE m_CtiLine;
  int m_nCurrencyIdx = 1;
  int m_bFreezeColumn = 1;
  int m_bShowDetail = 0;
  CString m_strTitle = "《沃翎委託成交回報》";
  CString m_accountLine;
  int m_nPendingCtiLine = -1;
  int m_cx = 0, m_cy = 0;
  AccountPanelKit m_kit;
};
