// The warning-account manager: the accounts (stock 'S', futures 'F', sub-brokerage 'B') whose
// real-time reports the host pushes besides the logged-in one, with their passwords (in memory
// only), the host's confirmation of each after every connection (the check walk, one request per
// answer), and which accounts have unread reports. A singleton made at start-up before the
// facade and destroyed at exit; UI thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CLogCtrl.h"
#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

struct SAutoNotifyAccount {
  char FutureBroker[20] = {};
  char Account[20] = {};
  char CheckCode = 0;
  char Password[20] = {};
  bool Verified = false;
  char ReadFlag = 0;
};

class CKorvixOTRAutoNotifyAM {
 public:
  static int CreateInstance();
  static int DestroyInstance();
  static CKorvixOTRAutoNotifyAM* Instance();
  ~CKorvixOTRAutoNotifyAM();

  void AddAutoNotifyAccount(char kind, const CString& account, const CString& password, int sortNow,
                            const CString& checkCode);
  void DelAutoNotifyAccount(char kind, const CString& account);
  void Clear();
  void SortWAccount(char kind);
  int GetNumberOfRecords(char kind) const;
  CString GetAccountID(char kind, int index) const;
  CString GetAccountPasswd(char kind, int index) const;
  CString GetAccountPasswd(char kind, const CString& account) const;
  bool isAutoNotifyAccount(char kind, const CString& account) const;
  CString GetFutureBroker(const CString& account) const;
  CString GetFutuAccCheckCode(const CString& account) const;
  void SetAccountPass(char kind, const CString& account, bool verified);
  bool GetAccountPass(char kind, const CString& account) const;
  void SetAccountRead(char kind, const CString& account);
  void SetAccountUNRead(char kind, const CString& account, char reportKind);
  // The latest real-time report of a data kind marks its account of the given kind unread.
  template <class Report>
  void MarkLatestReport(int dataKind, char accountKind);
  char GetAccountRead(char kind, const CString& account) const;
  void GetFutuCustEx();
  void StartCheckAutoNotifyAccountProcedure();
  void ProcessMessage(KorvixOTRProtocol::tdUPDATE_FLAG notice);
  void ReGetLogLevel();

 private:
  typedef std::map<std::string, SAutoNotifyAccount> AccountMap;
  CKorvixOTRAutoNotifyAM();
  AccountMap* MapOf(char kind);
  const AccountMap* MapOf(char kind) const;
  // The record of an account (a trimmed key) under the kind, or null.
  SAutoNotifyAccount* Find(char kind, const std::string& account);
  const SAutoNotifyAccount* Find(char kind, const std::string& account) const;
  std::vector<std::string>* ListOf(char kind);
  const std::vector<std::string>* ListOf(char kind) const;
  void InsertInto(char kind, const std::string& account, const SAutoNotifyAccount& record, int sortNow);
  void RemoveFrom(char kind, const std::string& account);
  // Writes the updated record back under the account, as the kind's rule says.
  void WriteBack(char kind, const std::string& account, const SAutoNotifyAccount& record);
  void CheckNext();

  AccountMap m_maps[3];
  std::vector<std::string> m_lists[3];
  std::string m_currentAccount;
  SAutoNotifyAccount m_current;
  // 0 stock, 1 futures, 2 no walk: none before the first start, so that the host's answer to a
  // report's own registration confirms nothing.
  int m_walkKindIndex = 2;
  int m_walkAccountIndex = 0;
  char m_walkKind = 0;
  CString m_walkBroker;
  CString m_walkAccount;
  CString m_walkPassword;
  int m_walkResults = 0;
  VeskConfig::CLogCtrl m_log;
};
