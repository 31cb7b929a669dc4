// The report data manager: once per process, the login state of the user with the report host.
// It owns the host link, keeps the account information of the login and of the last special
// queries, turns each request of the facade into a request text (code and account block) for the
// link, and decodes every accepted report (SocketTalkCB) into records for the facade's callback.
// UI thread only; created by the facade and destroyed with it.
#pragma once

#include <memory>
#include <vector>

#include "CLogCtrl.h"
#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

class OTRSocketTalk;

// The facade's result callback: event (an OTRDataKind number), status, user pointer, and up to
// three data pointers valid during the call only.
typedef int (*OTRCommCallback)(int event, int status, void* user, void* data, void* data2, void* data3);

class CKorvixOTRDM {
 public:
  virtual ~CKorvixOTRDM();

  static int CreateInstance();
  static int DestroyInstance();
  static CKorvixOTRDM* Instance();

  void SetCommCB(OTRCommCallback callback, void* user);
  // Hands a payload to the decoder, as the link does.
  void FSocketTalk(const CString& payload);
  int IsSocketConnected() const;
  void ReGetLogLevel();
  OTRSocketTalk* GetSocketTalk() const { return m_pSocketTalk.get(); }

  // ---- login state ----
  void Logon(const KorvixOTRProtocol::TMAcntInfo& info);
  void Logout();
  int IsLogin() const { return m_nLogin; }
  int IsStockLogin() const { return m_nStockLogin; }
  int IsFutureLogin() const { return m_nFutureLogin; }
  void ClearAcntInfo();

  // ---- account information ----
  KorvixOTRProtocol::TMAcntInfo getMAcntInfo() const { return m_mainInfo; }
  KorvixOTRProtocol::TMAcntInfo getStopFinanceInfo() const { return m_stopFinanceInfo; }
  KorvixOTRProtocol::TMAcntInfo getPunishInfo() const { return m_punishInfo; }
  KorvixOTRProtocol::TMAcntInfo getRuntimeTradeInfo() const { return m_runtimeTradeInfo; }
  KorvixOTRProtocol::TMAcntInfo getREGBasePriceInfo() const { return m_regBasePriceInfo; }
  KorvixOTRProtocol::TMAcntInfo getDefAcntInfo() const { return m_defInfo; }
  KorvixOTRProtocol::TStockSpecialInfo getStockSpecialInfo() const { return m_stockSpecialInfo; }
  void setMAcntInfoFID(const CString& futureBrokerId) { m_mainInfo.FutureBrokerId = futureBrokerId; }
  void SetMAcntInfoACC(const CString& account, const CString& second) {
    m_mainInfo.Param1 = account;
    m_mainInfo.Param1b = second;
  }

  // ---- requests ----
  void GetData(int kind, const CString& p1, const CString& p2, int panel);
  void ChangePwd(int kind, const CString& account, const CString& oldPassword, const CString& newPassword);
  void InsWarnAcnt(char kind, const CString& account, const CString& password);
  void DelWarnAcnt(char kind, const CString& account);

  // The decoder: splits the payload into lines and runs the handler of its report code. 0 when
  // the data manager is null, else 1.
  static int SocketTalkCB(const CString* payload, CKorvixOTRDM* dm);

  VeskConfig::CLogCtrl& Log() { return m_log; }

 private:
  friend struct OTRDecoderAccess;
  CKorvixOTRDM();
  // Queues code + block of `info`; refuses (and logs) a block that cannot be built.
  bool QueueRequest(const char* code, const KorvixOTRProtocol::TMAcntInfo& info);
  int Callback(int event, int status, void* data = nullptr, void* data2 = nullptr, void* data3 = nullptr);

  std::unique_ptr<OTRSocketTalk> m_pSocketTalk;
  KorvixOTRProtocol::TMAcntInfo m_mainInfo;
  KorvixOTRProtocol::TMAcntInfo m_warnInfo;
  KorvixOTRProtocol::TMAcntInfo m_stopFinanceInfo;
  KorvixOTRProtocol::TMAcntInfo m_punishInfo;
  KorvixOTRProtocol::TMAcntInfo m_runtimeTradeInfo;
  KorvixOTRProtocol::TMAcntInfo m_custExInfo;
  KorvixOTRProtocol::TMAcntInfo m_regBasePriceInfo;
  KorvixOTRProtocol::TMAcntInfo m_defInfo;
  KorvixOTRProtocol::TStockSpecialInfo m_stockSpecialInfo;
  int m_nLogin = 0;
  int m_nStockLogin = 0;
  int m_nFutureLogin = 0;
  VeskConfig::CLogCtrl m_log;
  OTRCommCallback m_callback = nullptr;
  void* m_pUser = nullptr;
  int m_nWarnOperation = 0;
};
