// The process-wide futures and options order service: opens the one link to the futures order
// host on demand, logs in with the password read from the settings for each login, sends the
// commands kept for after the login once, relays every link event to the window of the command
// it concerns as WM_KORVIX_TRADING_RESULT, writes the "TradeFuture" log, runs the basic-
// information chain and answers the limit, symbol-list and trading-hours questions.
// UI thread only; the singleton lives from CreateInstance to DestroyInstance.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CTradingFutureCmdMaker.h"
#include "TradingLogText.h"
#include "TradingType.h"
#include "platform/WinTypes.h"

class TradeFutureSocket;
class TradingNotifyWnd;
class CVeskSetting;

struct SFutureTradeHost {
  CString strHost;
  int nPort = 0;
};

// A command kept for sending once the login has been accepted.
struct SFutureAutoCmd {
  int nCmdType = 99;
  CString strKey;
  CString strCmdText;
  CString strQueryCode;
  int nChange = 0;
  HWND hWnd = nullptr;
};

struct SFutureBasicInfo {
  int nState = 0;
  CString strAccount;
  CString strCurrencyType;
  CString strCurrency;
};

class CTradingFutureHandler : public CTradingFutureCmdMaker {
 public:
  static int CreateInstance();
  static int DestroyInstance();
  static CTradingFutureHandler* Instance() { return sm_pInstance; }
  void DoRegister();

  // ---- commands and link ----
  int SendCmd(HWND hWnd, int cmdType, const CString& key, const CString& queryCode, const CString& text,
              int change);
  int ConnectServer();
  void DisConnectServer() { DeleteSocket(); }
  void DeleteSocket();
  int DoLogin();
  int IsConnected() const;
  int IsLogin() const;
  TradingType::ETradeStatus GetCmdState() const;
  int GetIsWaitOrderResPonds() const;
  int StartReConnectTimer(UINT elapseMs);
  void CheckAutoCmd();
  void ClearAutoCmd() { m_vecAutoCmd.clear(); }
  int GetAutoCmdCount() const { return static_cast<int>(m_vecAutoCmd.size()); }
  // Whether the command of this key waits for the login (SendCmd returned 0 without failing).
  bool IsKeptForLogin(const CString& key) const;
  // Takes back a command still waiting for the login; true when it was there, so it never left.
  bool WithdrawKept(const CString& key);
  // While WM_KORVIX_TRADING_RESULT is being sent: the key of the command it concerns ("" for an
  // event of the link itself), and whether that command was dropped before it was written.
  const CString& GetNotifyKey() const { return m_strNotifyKey; }
  bool IsNotifyDropped() const { return m_bNotifyDropped; }
  // The window the answers of the last command go to: the last window that sent one.
  HWND GetResultWnd() const { return m_hResultWnd; }

  // ---- results ----
  TradingType::STradeOrderResult GetOrderResult() const;
  TradingType::SQueryNameResult GetQueryNameResult() const;
  TradingType::SQueryCurrencyResult GetQueryCurrencyResult() const;
  TradingType::SQueryFinancialResult GetQueryFinancialResult() const;
  TradingType::SQueryPreOrderResult GetQueryPreOrderResult() const;

  // ---- basic information ----
  int GetBasicInfo(HWND hWnd, const CString& account);
  void ClearBasicInfo() { m_BasicInfo = SFutureBasicInfo(); }
  int SendBasicCurrency();
  int SendBasicFinamcial();
  const SFutureBasicInfo& GetBasicInfoState() const { return m_BasicInfo; }

  // ---- hosts ----
  void AddHostAddr(const CString& host, int port);
  void ClearHost();
  int MoveToNextHost();
  int GetCurHostIdx() const { return m_nCurHostIdx; }
  void GetHostInfo(CString& host, int& port) const;
  int GetHostPort() const;

  // ---- settings and lists ----
  CString GetBrokerId() const;
  int GetTraderId() const;
  int IsAllowTrading(int tradeType) const;
  int GetLimiteUnit(int commodityType) const;
  int IsLittleCommodity(const CString& symbol) const;
  int IsUSCurrency(const CString& symbol) const;
  int IsForbidMarketPrice(const CString& symbol) const;
  int LoadWarringFile();

  // ---- logs ----
  void WriteSendCmd(const CString& text, int change);
  void WriteResultCmd(unsigned event);
  void WriteMergeResultCmd(const CString& text, int detail);
  static int ParseTradingSendLog(const CString& line, CString& output) {
    return TradingLog::ParseTradingSendLog(line, output);
  }
  static CString GetTradeTime() { return TradingLog::FutureTradeTime(); }
  static CString GetPushTime() { return TradingLog::PushTime(); }

  // The link's callback.
  void TradingCB(unsigned event, const CString& key);
  void OnReConnectTimer(UINT_PTR id);

 private:
  CTradingFutureHandler();
  ~CTradingFutureHandler();
  void GetTradePara();
  // False when the connect could not start (reported as event 2).
  bool NewLink();
  void RetireSocket();
  void CloseLink();
  void Notify(unsigned event, const CString& key, const std::vector<HWND>& told = {});
  void Tell(HWND target, unsigned event, const CString& key, bool dropped);
  // Drops every command kept for the login and tells each one's window; the windows told.
  std::vector<HWND> DropKeptCommands(unsigned event);
  int InList(const char* section, const CString& symbol) const;
  int SendBasicQuery(int result, int cmdType, const CString& key, const CString& queryCode, const CString& text,
                     const char* step);

  static CTradingFutureHandler* sm_pInstance;
  static UINT_PTR m_StartReConnectTimerId;

  TradingNotifyWnd* m_pNotifyWnd = nullptr;
  HWND m_hResultWnd = nullptr;
  CString m_strMachineIP;
  std::unique_ptr<CTradingFutureLog> m_pTradeLog;
  std::vector<SFutureTradeHost> m_vecHosts;
  int m_nCurHostIdx = 0;
  std::vector<SFutureAutoCmd> m_vecAutoCmd;  // in the order given
  std::map<std::string, HWND> m_mapKeyWnd;   // the window of each command still waiting
  SFutureBasicInfo m_BasicInfo;
  TradeFutureSocket* m_pSocket = nullptr;
  std::vector<TradeFutureSocket*> m_vecRetired;  // links replaced inside their own notification
  int m_nCallbackDepth = 0;
  CString m_strNotifyKey;
  bool m_bNotifyDropped = false;
  bool m_bClosing = false;
  std::unique_ptr<CVeskSetting> m_FOTrade;
};

namespace KorvixTrading {
CTradingFutureHandler* GetFutureTrading();
}
