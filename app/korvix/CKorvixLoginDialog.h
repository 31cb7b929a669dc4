// The login dialog of the start-up: asks for the account identifier and the password when no
// login is saved, and whether to remember them for the next start. A modal local object of the
// start-up on the UI thread; the caller reads the answers after DoModal returns IDOK.
#pragma once

#include "platform/CString.h"
#include "platform/Dialog.h"

class CKorvixLoginDialog : public CDialog {
  DECLARE_DYNAMIC(CKorvixLoginDialog)
 public:
  enum {
    IDD = 170,
    IDC_LOGIN_ACCOUNT = 1701,
    IDC_LOGIN_PASSWORD = 1702,
    IDC_LOGIN_REMEMBER = 1703,
    IDC_LOGIN_NOTICE = 1704,
  };
  static const char* const kCaption;
  static const char* const kNoAccountText;
  static const char* const kNoPasswordText;
  static const char* const kBadAccountText;
  // Said in the dialog when the saved login could not be read and was put aside.
  static const char* const kSavedLoginSetAsideText;
  // Longest account identifier and password taken.
  static constexpr int kMaxAccountLength = 64;
  static constexpr int kMaxPasswordLength = 128;

  explicit CKorvixLoginDialog(CWnd* parent = nullptr);

  // An account identifier to offer (the last one used); empty for none.
  void SetAccount(const CString& account) { m_account = account; }
  const CString& GetAccount() const { return m_account; }
  // A line shown above the buttons (why the dialog asks); empty for none.
  void SetNotice(const CString& notice) { m_notice = notice; }
  const CString& GetPassword() const { return m_password; }
  bool GetRemember() const { return m_remember != 0; }
  // The account names the user's own settings folder: one plain folder name, nothing that leads
  // out of it.
  static bool IsUsableAccount(const CString& account);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString m_account;
  CString m_password;
  CString m_notice;
  int m_remember = 0;
};
