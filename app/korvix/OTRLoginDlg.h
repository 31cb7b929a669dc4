// OTRLoginDlg: the modal dialog through which the user logs in to and out of the order/trade-
// report host. It hands the login to the report client, waits for its result (with a 5-second
// time-out message), reports in its own status bar, in the panel log and to the main frame, and
// starts the application's automatic-logout watch after a login. The password is never logged or
// shown, and its saved default is kept only in the per-user protected form. UI thread; made on the
// stack by the main frame or a panel and run modally.
#pragma once

#include <array>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/FrameWnd.h"

class OTRLoginDlg : public CDialog {
 public:
  enum { IDD = 109 };
  enum : UINT { IDC_LOGIN_TYPE = 1052, IDC_BROKER_ID = 1053, IDC_USER_ID = 1054, IDC_PASSWORD = 1055,
                IDC_LOGIN = 1056, IDC_LOGOUT = 1057, IDC_EXIT = 1058, IDC_LOGIN_GROUP = 1062,
                IDC_SAVE_DEFAULT = 1258, IDC_CLEAR_DEFAULT = 1260 };
  static constexpr UINT_PTR kLoginTimeoutTimer = 2266;
  static constexpr UINT_PTR kAutoLoginTimer = 2267;
  static constexpr UINT_PTR kFocusTimer = 2268;
  static constexpr int kStatusBarHeight = 26;

  explicit OTRLoginDlg(CWnd* parent = nullptr);

  // Set to 1 by the automatic-login caller before DoModal.
  int m_nAutoLogin = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  // Into the status bar (redrawn at once) and the panel log.
  void ShowStatus(const CString& text);
  CString GetStatusText() const;

  // Logs the report link out and tells `notify` (the main frame) the new state; the watch stops.
  static void LogoutReportHost(CWnd* notify);
  // The saved default password as it is stored, and back (a value that is not in the protected
  // form is one stored in clear earlier and comes back unchanged).
  static CString ProtectSavedPassword(const CString& password);
  static CString ReadSavedPassword(const CString& stored);

 protected:
  afx_msg void OnLogin();
  afx_msg void OnLogout();
  afx_msg void OnExit();
  afx_msg void OnSaveDefault();
  afx_msg void OnClearDefault();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Focus to the edit with its whole text selected and its caret in view.
  void FocusEdit(CEdit& edit);
  CEdit* FocusedEdit();
  // The four inputs in the dialog's order (type, broker, user, password).
  std::array<CEdit*, 4> InputEdits();

  CEdit m_loginType;
  CEdit m_brokerId;
  CEdit m_userId;
  CEdit m_password;
  CButton m_group;
  CStatusBar m_statusBar;
  bool m_registered = false;
};
