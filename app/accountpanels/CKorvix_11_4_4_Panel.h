// CKorvix_11_4_4_Panel "複委託庫存查詢": the sub-brokerage (foreign securities) holdings of the
// current stock account, yesterday's or real time, under a title bar with the one choice and the
// account line. It follows the current stock account and leads on to the sub-brokerage report
// and the other position pages. UI thread; made by the panel registry.
#pragma once

#include "AccountPanelKit.h"
#include "AccountReportPanel.h"
#include "CKorvixOTRBBReport.h"
#include "PageWindowMessages.h"

class CKorvix_11_4_4_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_4_4_Panel)

 public:
  KORVIX_PANEL_IDENTITY(263179)

  CKorvix_11_4_4_Panel();

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // Mode 0 yesterday, 1 real time; any other value leaves report and colours as they are.
  void SetDataMode(int mode);
  void SaveUserSettings() override;

  // Read-outs for the tests.
  int DataIdx() const { return m_nDataIdx; }
  bool RealTimeLook() const { return m_realTimeLook; }
  const CString& Title() const { return m_strTitle; }
  const CString& AccountLineText() const { return m_accountLine; }
  CKorvixOTRBBReport& Report() { return m_Report; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  KORVIX_MENU_PAGE_HANDLERS()
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  bool SettingsLoaded() const override { return m_loaded; }
  DECLARE_MESSAGE_MAP()

 private:
  CMenu m_Menu;
  CKorvixOTRBBReport m_Report;
  AccountReportOf<CKorvixOTRBBReport> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  int m_nDataIdx = 0;
  bool m_loaded = false;
  bool m_realTimeLook = false;
  CString m_strTitle = "《複委託庫存資料》";
  CString m_accountLine;
  AccountPanelKit m_kit;
};
