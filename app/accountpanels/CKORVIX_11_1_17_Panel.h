// CKORVIX_11_1_17_Panel "期權綜合查詢": the broker edition's futures and options orders and trades
// of the current futures account in one list, with the account's margin balance in a three-row
// strip below it and the account fields in the info bar on top. It keeps no settings; '+'/'-'
// switch between report-time and order-number order, Delete between price and change. UI thread;
// made by the panel registry.
#pragma once

#include "AccountReportPanel.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOTRFutureReport_QV.h"
#include "CVeskDisplay.h"
#include "PageWindowMessages.h"

class CKORVIX_11_1_17_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKORVIX_11_1_17_Panel)

 public:
  KORVIX_PANEL_IDENTITY(1114379)

  CKORVIX_11_1_17_Panel();

  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;

  void ToggleSortMethod();

  // Read-outs for the tests: the strip's rows 0-2, the info bar's text of an item.
  CVeskDisplay& MarginRow(int row) { return row == 0 ? m_CpmrDisplay1 : row == 1 ? m_CpmrDisplay2 : m_CpmrDisplay3; }
  CString InfoText(int item) const;
  CKorvixOTRFutureReport_QV& Report() { return m_Report; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  KORVIX_MENU_PAGE_HANDLERS()
  afx_msg LRESULT OnBarScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnMarginInfo(WPARAM blank, LPARAM);
  bool SettingsLoaded() const override { return false; }  // it keeps none
  void SaveUserSettings() override {}
  void ShowAccountStatus(bool blank) override;
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateMarginStrip(bool blank);

  CMenu m_Menu;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixInfoBarEx m_InfoBar;
  CKorvixOTRFutureReport_QV m_Report;
  AccountReportOf<CKorvixOTRFutureReport_QV> m_ReportAccess{m_Report};
  CVeskDisplay m_CpmrDisplay1, m_CpmrDisplay2, m_CpmrDisplay3;
  int m_nSortByTime = 0;
  int m_nSortByOrderNo = 4;
  int m_nDataIdx = 0;
  int m_nGroupIdx = 2;
  CString m_strTitle = "《期權綜合查詢》";
  AccountPanelKit m_kit;
};
