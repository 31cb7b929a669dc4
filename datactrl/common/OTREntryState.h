// COTREntryState: what an account entry of the reports (the order reports' frame, the balance
// entry, the futures entry) keeps of the account being entered: the account, the typed text, the
// password, the customer's name, the status text, the entry step, whether the account is active
// and the client's master record, with the two steps every entry takes alike on the host's
// answer. A base of the entry; UI thread.
#pragma once

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

class COTREntryState {
 public:
  int GetEnterStatus() const { return m_nEnterStatus; }
  bool IsAccActive() const { return m_bAccActive; }
  const CString& GetEnterStatusMsg() const { return m_strStatusMsg; }
  const CString& GetCustomerName() const { return m_strCustomerName; }
  void ResetCustomerName() { m_strCustomerName.Empty(); }

  // Asks the report host for data of `kind` for the account (every account entry's request).
  static void Ask(int kind, const CString& account, const CString& password);
  // True when the account, as given, of the market kind ('S' stocks, 'F' futures) is one the
  // client has its host notify of by itself.
  static bool IsAutoNotifyAccount(char kind, const CString& account);

 protected:
  // The same for the account trimmed.
  static bool IsAutoNotifyOf(char kind, const CString& account);

  // A typed account longer than the market allows (six characters, or the market's rule): true,
  // with the refusal as the status.
  bool RefusedAccountLength(int market, const CString& text);

  // The host took the account: the entry is done, the account active and `master` kept.
  void AcceptAccount(const KorvixOTRProtocol::TMAcntInfo& master) {
    m_nEnterStatus = 0;
    m_bAccActive = true;
    m_MAcntInfo = master;
  }
  // The host refused the password: the entry starts over with no status, account or password.
  void ForgetAccount() {
    m_strStatusMsg.Empty();
    m_nEnterStatus = 0;
    m_bAccActive = false;
    m_strAccount.Empty();
    m_strPassword.Empty();
    m_strTyped.Empty();
  }

  CString m_strAccount;
  CString m_strTyped;
  CString m_strPassword;
  CString m_strCustomerName;
  CString m_strStatusMsg;
  int m_nEnterStatus = 0;
  bool m_bAccActive = false;
  KorvixOTRProtocol::TMAcntInfo m_MAcntInfo;
};
