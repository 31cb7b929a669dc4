// CKorvix_11_1_14_Panel "資券集保餘額查詢" of the broker edition: the stock account's margin, short
// and depository balances in full or simple display, under an info bar with the account line and
// the display-mode button; Space leads back to the stock query panel that opened it. UI thread;
// made by the panel registry.
#pragma once

#include "AccountReportPanel.h"
#include "CKorvixDeposeLeftListctrlQV.h"
#include "CKorvixInfoBarEx.h"

class CKorvix_11_1_14_Panel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_1_14_Panel)

 public:
  KORVIX_PANEL_IDENTITY(917771)
  static constexpr int kModeButton = 3;

  CKorvix_11_1_14_Panel();

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  void ApplyDisplayMode(int mode, int remember);
  void ToggleDisplayMode();

  // Read-outs for the tests.
  const CString& AccountLineText() const { return m_accountLine; }
  bool ModeButtonChosen() const;
  CKorvixDeposeLeftListctrlQV& Report() { return m_Report; }
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnInfoBarButton(WPARAM button, LPARAM);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  bool SettingsLoaded() const override { return false; }  // kept in the history state
  void SaveUserSettings() override {}
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  void ShowAccountStatus(bool blank) override;
  DECLARE_MESSAGE_MAP()

 private:
  void OpenRelatedNews();

  CMenu m_Menu;
  CKorvixDeposeLeftListctrlQV m_Report;
  AccountReportOf<CKorvixDeposeLeftListctrlQV> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixInfoBarEx m_InfoBar;
  CString m_strTitle = "《資券集保餘額查詢》";
  int m_storedDisplayMode = 0;
  CString m_accountLine;
  AccountPanelKit m_kit;
};
