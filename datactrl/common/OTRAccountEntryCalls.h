// The account-entry calls an order/trade report offers its panel, passed on to the entry the
// report holds (stock and futures entries alike; a call an entry lacks is an error only where it
// is made). UI thread.
#pragma once

#include <utility>

#include "platform/CString.h"

template <class Entry>
class COTRAccountEntryCalls {
 public:
  void UserEnter(const CString& text) { m_entry.UserEnter(text); }
  void EnterPreAccount() { m_entry.EnterPreAccount(); }
  void SetAccUnActive() { m_entry.SetAccUnActive(); }
  int ReSetEnterStatus() { return m_entry.ReSetEnterStatus(); }
  int GetEnterStatus() const { return m_entry.GetEnterStatus(); }
  bool IsAccActive() const { return m_entry.IsAccActive(); }
  CString GetEnterStatusMsg() const { return m_entry.GetEnterStatusMsg(); }
  CString GetCurAcc() const { return m_entry.GetCurAcc(); }
  CString GetCurAcc_Chk() const { return m_entry.GetCurAcc_Chk(); }
  CString GetCurPwd() const { return m_entry.GetCurPwd(); }
  CString GetAccount() const { return m_entry.GetAccount(); }
  CString GetCustomerName() const { return m_entry.GetCustomerName(); }
  CString GetAccountWithCheckCode() { return m_entry.GetAccountWithCheckCode(); }
  void ChangeInputShowStar(int flag) { m_entry.ChangeInputShowStar(flag); }
  void SetCurAcc() { m_entry.SetCurAcc(); }
  const Entry& GetEntry() const { return m_entry; }

 protected:
  template <class... Args>
  explicit COTRAccountEntryCalls(Args&&... args) : m_entry(std::forward<Args>(args)...) {}

  Entry m_entry;
};
