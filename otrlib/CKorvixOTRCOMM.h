// The report client facade: the one object through which the system talks to the report host.
// It owns the data manager, forwards logins and requests, keeps the latest data of every report
// kind, and sends WM_KORVIX_OTR_DATA to every registered window when data arrives. It also holds
// the accounts the account-report panels currently show. A singleton made at start-up after the
// bank and the warning-account manager, destroyed last; UI thread only.
#pragma once

#include <map>
#include <vector>

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CKorvixOTRDM;
class CKorvixOTRBank;
class CKorvixOTRAutoNotifyAM;

class CKorvixOTRCOMM {
 public:
  static int CreateInstance();
  static int DestroyInstance();
  static CKorvixOTRCOMM* Instance();
  ~CKorvixOTRCOMM();

  CKorvixOTRDM* GetDM() const { return m_pDM; }

  void RegisterOTRTrigger(HWND window, KorvixOTRProtocol::OTRPanelType panel);
  void UnRegisterOTRTrigger(HWND window);
  // The panel kind the window is registered with, or -1.
  int TriggerPanelOf(HWND window) const {
    const auto found = m_triggers.find(window);
    return found == m_triggers.end() ? -1 : static_cast<int>(found->second);
  }

  bool logIn(const CString& brokerCode, const CString& idKind, const CString& account, const CString& password);
  bool logOut() { return true; }
  void askData(int kind, const CString& account, const CString& password, KorvixOTRProtocol::OTRPanelType panel);
  void cmdStockODData(const CString& account, const CString& password);
  void ChangePwd(int kind, const CString& account, const CString& oldPassword, const CString& newPassword);
  void confirmAutoNotifyAccount(char kind, const CString& account, const CString& password,
                                const CString& futureBroker);
  void insWarnAccount(char kind, const CString& account, const CString& password);
  void delWarnAccount(char kind, const CString& account);
  void editPassword(const CString&, const CString&) {}
  void confirmAccount(const CString&, const CString&) {}
  void abandonQuery() {}

  unsigned long getDataLength(int kind) const;
  // Copies the store of `kind` into the caller's memory (sized from getDataLength for lists).
  void getData(int kind, void* out) const;
  int ClearSOT();

  void SetCurAcc(const CString& s) { m_curAcc = s; }
  CString GetCurAcc() const { return m_curAcc; }
  void SetCurPwd(const CString& s) { m_curPwd = s; }
  CString GetCurPwd() const { return m_curPwd; }
  void SetCurSubAcc(const CString& s) { m_curSubAcc = s; }
  CString GetCurSubAcc() const { return m_curSubAcc; }
  void SetCurBOAcc(const CString& s) { m_curBOAcc = s; }
  CString GetCurBOAcc() const { return m_curBOAcc; }
  void SetCurBOPwd(const CString& s) { m_curBOPwd = s; }
  CString GetCurBOPwd() const { return m_curBOPwd; }
  void SetCurBOSubAcc(const CString& s) { m_curBOSubAcc = s; }
  CString GetCurBOSubAcc() const { return m_curBOSubAcc; }
  void SetCurFutureAcc(const CString& s) { m_curFutureAcc = s; }
  CString GetCurFutureAcc() const { return m_curFutureAcc; }
  void SetCurFuturePwd(const CString& s) { m_curFuturePwd = s; }
  CString GetCurFuturePwd() const { return m_curFuturePwd; }
  void SetCheckCode(int code) { m_nCheckCode = code; }
  int GetCheckCode() const { return m_nCheckCode; }

  // The data manager's result callback (user: the facade).
  static int OTRDM_CB(int kind, int status, void* user, void* data, void* data2, void* data3);

 private:
  CKorvixOTRCOMM();
  void HandleEvent(int kind, int status, void* data, void* data2, void* data3);
  void SendOTRMessage(const KorvixOTRProtocol::tdUPDATE_FLAG& notice);

  unsigned long m_counts[KorvixOTRProtocol::OTRDataKindCount] = {};
  std::vector<KorvixOTRProtocol::TStockOT> m_stockOT;
  std::vector<KorvixOTRProtocol::TStockOT> m_stockSubOT;
  std::vector<KorvixOTRProtocol::TStockBalance> m_stockBalance;
  std::vector<KorvixOTRProtocol::TFutureOT> m_futureOT;
  std::vector<KorvixOTRProtocol::TFutureBalance> m_futureBalance;
  std::vector<KorvixOTRProtocol::TOptionOT> m_optionOT;
  std::vector<KorvixOTRProtocol::TOptionBalance> m_optionBalance;
  std::vector<KorvixOTRProtocol::T_CBIO> m_cbio;
  std::vector<KorvixOTRProtocol::TSubBrokerageOT> m_subBrokerageOT;
  std::vector<KorvixOTRProtocol::TSubBrokerageBA> m_subBrokerageBA;
  KorvixOTRProtocol::TSBCust m_customer;
  KorvixOTRProtocol::TStockCust3 m_stockCust3;
  KorvixOTRProtocol::TStockCust4 m_stockCust4;
  KorvixOTRProtocol::TStockSpecialInfo m_stockSpecial;
  KorvixOTRProtocol::TFutureCustEx m_futureCustEx;
  KorvixOTRProtocol::TAcntInfo m_futureAcntInfo;
  KorvixOTRProtocol::TAcntInfo m_stockAcntInfo;
  KorvixOTRProtocol::T_CPAM m_cpam;
  KorvixOTRProtocol::T_CPMR m_cpmr;
  KorvixOTRProtocol::TStockOT m_lastStockOT;
  KorvixOTRProtocol::TFutureOT m_lastFutureOT;
  KorvixOTRProtocol::TOptionOT m_lastOptionOT;
  KorvixOTRProtocol::TSubBrokerageOT m_lastSubBrokerageOT;

  int m_lastKind = 0;
  CString m_lastAccount;
  KorvixOTRProtocol::OTRPanelType m_lastPanel = KorvixOTRProtocol::OTRPanelNone;
  std::map<HWND, KorvixOTRProtocol::OTRPanelType> m_triggers;
  CString m_curAcc, m_curPwd, m_curSubAcc, m_curBOAcc, m_curBOPwd, m_curBOSubAcc, m_curFutureAcc, m_curFuturePwd;
  int m_nCheckCode = 0;
  CKorvixOTRDM* m_pDM = nullptr;
};

namespace KorvixOTR {
void RegisterOTRTrigger(HWND window, KorvixOTRProtocol::OTRPanelType panel);
void UnRegisterOTRTrigger(HWND window);
void ConfirmAutoNotifyAccount(char kind, const CString& account, const CString& password, const CString& futureBroker);
void askFutuData(int kind, const CString& account, const CString& password);
void GetData(int kind, void* out);
CKorvixOTRCOMM* GetOTRComm();
CKorvixOTRDM* GetOTRDM();
CKorvixOTRBank* GetOTRBank();
CKorvixOTRAutoNotifyAM* GetOTRAM();
}  // namespace KorvixOTR
