// COTRChangePwdDlg: the modal box in which the user changes a stock or futures trading account's
// password at the order/trade-report host. It checks the three fields, sends the change through
// the report client and waits for the host's answer to it; a refusal is shown in a message box, a
// success updates the account's password in the warning-account list when it is there. The
// passwords show as stars and go only into the request. UI thread; made by a panel for one change.
#pragma once

#include <memory>

#include "CVeskButton.h"
#include "KorvixOTRProtocol.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class COTRChangePwdDlg : public CDialog {
 public:
  enum { IDD = 190 };
  enum : UINT { IDC_TITLE = 50000, IDC_OLD_LABEL = 50001, IDC_OLD = 50002, IDC_NEW_LABEL = 50003, IDC_NEW = 50004,
                IDC_CONFIRM_LABEL = 50005, IDC_CONFIRM_NEW = 50006, IDC_SUBMIT = 50007, IDC_CANCEL = 50008 };
  static constexpr int kStockAccount = KorvixOTRProtocol::OTRKindStockPassword;
  static constexpr int kFutureAccount = KorvixOTRProtocol::OTRKindFuturePassword;

  explicit COTRChangePwdDlg(CWnd* parent = nullptr);

  // The kind (23 stock, 24 futures) and the account; the current password the callers pass is
  // not used.
  void SetAccountInfo(int kind, const CString& account, const CString& password = CString());
  int GetKind() const { return m_nKind; }
  CString GetAccount() const { return m_strAccount; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnSubmit();

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnSubmitButton();
  afx_msg void OnCancelButton();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void FocusEdit(UINT id);
  CString EditText(UINT id) const;

  int m_nKind = kStockAccount;
  CString m_strAccount;
  CString m_strNewPassword;
  int m_nConfirmed = 0;
  bool m_registered = false;
  CBrush m_brBackground;
  CFont m_titleFont;
  CFont m_fieldFont;
  CVeskLabel m_labels[4];
  CVeskEdit m_edits[3];
  CVeskButton m_submit;
  CVeskButton m_cancel;
};
