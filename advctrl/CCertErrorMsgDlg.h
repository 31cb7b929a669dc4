// Tells the user that a host's certificate is not in order (its state and expiry date, or the
// computer's own date when that is the cause) and offers the helper download, a help page, or
// nothing. UI thread; made on the stack by its caller, which fills the texts before DoModal.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"

class CCertErrorMsgDlg : public CDialog {
  DECLARE_DYNAMIC(CCertErrorMsgDlg)

 public:
  enum { IDD = 9050 };

  explicit CCertErrorMsgDlg(CWnd* pParent = nullptr);

  void SetMsgInfoString(const CString& text) { m_strMsgInfo = text; }
  void SeCertStateString(const CString& text) { m_strCertState = text; }
  void SeCertDateString(const CString& text) { m_strCertDate = text; }
  // The state field then holds the computer's date, and its label says so.
  void SetCertTodayDateString(const CString& text) {
    m_strCertState = text;
    m_bTodayDate = TRUE;
  }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnLinkHelperURL();
  afx_msg void OnBnLinkWEBCertURL();
  afx_msg void OnBnDoNothiing();
  DECLARE_MESSAGE_MAP()

  CStatic m_msgCtrl;
  CStatic m_stateCtrl;
  CStatic m_dateCtrl;
  CString m_strMsgInfo;
  CString m_strCertState;
  CString m_strCertDate;
  BOOL m_bTodayDate = FALSE;
};
