// The process-wide stock order service: builds the stock request packets, sends each command on
// its own TradeStockSocket to the current order host with fail-over to the next host while no
// byte of the command has reached one, relays every socket event to the sending window as
// WM_KORVIX_TRADING_RESULT, writes the "Trade" order log and answers the trading-hours question.
// UI thread only; the singleton lives from CreateInstance to DestroyInstance.
#pragma once

#include <map>
#include <memory>

#include "CTradingField.h"
#include "StockPacket.h"
#include "TradingHostList.h"
#include "TradingType.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class TradeStockSocket;
class TradingNotifyWnd;
class CVeskCommodity;
namespace VeskConfig {
class CLogCtrl;
}

class CTradingStockHandler : public CTradingField {
 public:
  using Err = TradingType::ETradeFieldErr;

  static int CreateInstance();
  static int DestroyInstance();
  static CTradingStockHandler* Instance() { return sm_pInstance; }
  void DoRegister();

  // ---- commands ----
  // Every command counts its own failed attempts from 0; `resetRetry` is kept for the callers.
  int SendTradingCmd(HWND hWnd, const CString& funcCode, const CString& cmd, int resetRetry, int multi,
                     const CString& logTag);
  // Sends the command of the socket `nSocketIndex` again on the current host.
  int RetryCmd(int nSocketIndex);
  int GetSocketIndex() const { return m_nSocketIndex; }
  TradeStockSocket* GetStockSocketByIndex(int index) const;
  TradingType::ETradeStatus GetCmdState(const TradeStockSocket* socket) const;

  int GetResultCode(CString& out, const TradeStockSocket* socket) const;
  int GetResultString(CString& out, const TradeStockSocket* socket) const;
  int GetRegisterCode(CString& out, const TradeStockSocket* socket) const;
  int GetOrderNo(CString& out, const TradeStockSocket* socket) const;
  int GetOrderVolumn(CString& out, const TradeStockSocket* socket) const;
  static int CheckResultCodeIsSuccess(const CString& code);
  static CString CheckIsMsgAppendSuccessNum(const CString& code, const CString& volume);

  // ---- hosts ----
  void AddHostAddr(const CString& host, int orderPort, int changePort) { m_hosts.AddHostAddr(host, orderPort, changePort); }
  void ClearHost() { m_hosts.ClearHost(); }
  int MoveToNextHost() { return m_hosts.MoveToNextHost(); }
  int GetCurHostIdx() const { return m_hosts.GetCurHostIdx(); }
  void GetHostInfo(CString& host, int& orderPort, int& changePort) const {
    m_hosts.GetHostInfo(host, orderPort, changePort);
  }
  int GetHostPort(const CString& funcCode) const;

  // ---- settings ----
  CString GetBrokerId() const;
  int GetTraderId() const;
  int GetSourceId() const;
  static int IsVeltraInterface();
  int IsDayTradeSell() const;
  int IsAllowTrading(int tradeType, int early) const;
  static TradingType::EOrderBrkType GetOrderBrkTye();
  static char ConvertChangeOrderPriceFlag(char flag);

  // ---- packets ----
  void MakeHeadPacket(unsigned char* packet, const CString& funcCode) const;
  void MakePellickIPAppendIndex(CString& address) const;
  static void GetOrderBodySize_1011(int& total);
  static void GetOrderBodySize_1012(int& total);
  static CString VerifyData(CString value, int width, int kind) { return StockPacket::VerifyData(value, width, kind); }
  Err MakeRegisterCmd(CString empNo, CString password, CString brokerId, CString salesStk, CString salesFut,
                      CString& cmd, CString& funcCode);

  // ---- new orders ----
  Err MakeStkOrderCmdCT(CString broker, CString sales, CString account, char tradeType, CString symbol, char side,
                        char orderType, char priceType, CString price, CString qty, char dayTrade, char condition,
                        CString& cmd, CString& funcCode);
  Err MakeStkOrderCmdDolmarCT(CString broker, CString sales, CString account, char tradeType, CString symbol,
                              char side, char orderType, char priceType, CString price, CString qty, char dayTrade,
                              char source, char condition, CString& cmd, CString& funcCode);
  Err MakeStkOrderCmdPellickCT(CString broker, CString sales, CString account, char tradeType, CString symbol,
                               char side, char orderType, char priceType, CString price, CString qty, char dayTrade,
                               char condition, CString& cmd, CString& funcCode);
  Err MakeStkOrderCmdREGCT(CString broker, CString sales, CString account, char tradeType, CString symbol, char side,
                           char orderType, CString price, CString qty, CString& cmd, CString& funcCode);
  Err MakeStkOrderCmd(CString broker, CString sales, CString account, char tradeType, CString symbol, char side,
                      char orderType, char priceType, CString price, CString qty, char dayTrade, CString& cmd,
                      CString& funcCode);
  Err MakeStkOrderCmd(CString broker, CString sales, CString account, char tradeType, CString symbol, char side,
                      char orderType, char priceType, CString price, CString qty, char dayTrade, char further,
                      CString& cmd, CString& funcCode);
  Err MakeStkOrderCmd_Ex(CString broker, CString sales, CString account, char tradeType, CString symbol, char side,
                         char orderType, char priceType, CString price, CString qty, char dayTrade, char further,
                         CString& cmd, CString& funcCode);

  // ---- changes and cancellations ----
  void DoMakeStkChangeCmd(char changeKind, const CVeskCommodity* commodity, char& tradeType, Err& result,
                          CString broker, CString sales, CString account, CString orderNo, CString symbol, char side,
                          char orderType, char priceFlag, CString price, CString qty, CString& cmd, CString& funcCode);
  void DoMakeChangePriceCmd(const CVeskCommodity* commodity, char& tradeType, Err& result, CString broker,
                            CString sales, CString account, CString orderNo, CString symbol, char side,
                            char orderType, CString price, CString qty, CString& cmd, CString& funcCode,
                            char priceFlag, CString& unused);
  // The routes by market and mode; each writes its builder's result.
  void DoMakeStkChangeCmd_REG(char changeKind, char& tradeType, Err& result, CString broker, CString sales,
                              CString account, CString orderNo, CString symbol, char side, char orderType,
                              CString price, CString qty, CString& cmd, CString& funcCode);
  void DoMakeStkChangeCmd_Normal(char changeKind, char tradeType, Err& result, CString broker, CString sales,
                                 CString account, CString orderNo, CString symbol, char side, char orderType,
                                 char priceFlag, CString price, CString qty, CString& cmd, CString& funcCode);
  void DoMakeStkChangeCmd_NormalCT(char changeKind, char tradeType, Err& result, CString broker, CString sales,
                                   CString account, CString orderNo, CString symbol, char side, char orderType,
                                   char priceFlag, CString price, CString qty, CString& cmd, CString& funcCode);
  void DoMakeChangePriceCmd_REG(char& tradeType, Err& result, CString broker, CString sales, CString account,
                                CString orderNo, CString symbol, char side, char orderType, CString price,
                                CString qty, CString& cmd, CString& funcCode);
  void DoMakeChangePriceCmd_Stock(char tradeType, Err& result, CString broker, CString sales, CString account,
                                  CString orderNo, CString symbol, char side, char orderType, char priceFlag,
                                  CString price, CString qty, CString& cmd, CString& funcCode);

  Err MakeStkChangeCmdCT(CString broker, CString sales, char changeKind, CString account, CString orderNo,
                         char tradeType, CString symbol, char side, char orderType, char priceFlag, CString price,
                         CString qty, char fixed, CString& cmd, CString& funcCode);
  Err MakeStkChangeCmdDolmarCT(CString broker, CString sales, char changeKind, CString account, CString orderNo,
                               char tradeType, CString symbol, char side, char orderType, char priceFlag,
                               CString price, CString qty, char fixed, char fixed2, CString& cmd, CString& funcCode);
  Err MakeStkChangeCmdPellickCT(CString broker, CString sales, char changeKind, CString account, CString orderNo,
                                char tradeType, CString symbol, char side, char orderType, char priceFlag,
                                CString price, CString qty, char fixed, char fixed2, CString& cmd, CString& funcCode);
  Err MakeStkChangeCmdREGCT(CString broker, CString sales, char changeKind, CString account, CString orderNo,
                            char tradeType, CString symbol, char side, char orderType, CString price, CString qty,
                            CString& cmd, CString& funcCode);
  Err MakeStkChangeCmdDolmar(CString broker, CString sales, char changeKind, CString account, CString orderNo,
                             char tradeType, CString symbol, char side, char orderType, CString price, CString qty,
                             char callerFlag, CString& cmd, CString& funcCode);
  Err MakeStkChangeCmd_Ex(CString broker, CString sales, char changeKind, CString account, CString orderNo,
                          char tradeType, CString symbol, char side, char orderType, CString price, CString qty,
                          char caller1, char caller2, char caller3, CString& cmd, CString& funcCode);

  // ---- order log ----
  // The workstation time the line carries (empty when no line was pending): the key a late
  // answer names its command by.
  CString WriteOrderCmd(int multi, const CString& logTag);
  void WriteResultCmd(unsigned event, const TradeStockSocket* socket);
  // The host's answer to a command whose time-out is logged already: "Late", the times, the
  // command line's workstation time, then the fields of a result line.
  void WriteLateResult(const TradeStockSocket* socket, const CString& commandTime);
  // After the result line of an order that may be at the host: its key and `text`, on a line of
  // its own kind, which the order record does not read as an order or a result.
  void WriteUnknownOutcome(const CString& key, const char* text);
  void ReloadOrderLog();
  CString GetPushTime() const;
  static CString GetPCTime();
  static CString GetTradeTime();
  const CString& GetPendingOrderLogLine() const { return m_strOrderLogLine; }

  // The socket callback.
  static int TradingCB(unsigned nEvent, unsigned nIndex, void* pUser, void* pReserved);

  // Register code and source address as the builders use them (tests and the main program may
  // replace them).
  void SetRegisterCode(const CString& code) { m_strRegisterCode = code; }
  const CString& GetRegisterCodeSetting() const { return m_strRegisterCode; }
  void SetLocalIP(const CString& ip) { m_strLocalIP = ip; }

 private:
  CTradingStockHandler();
  ~CTradingStockHandler();
  void GetTradePara();
  void DoGetTradeHost();
  void DoGetRegisterCode();
  static int GetNewSocketIndex();
  void CheckIsNeedDeleteSocket();
  void DeleteSocket();
  CString SourceAddress() const;
  CString ReplyResultFields(const TradeStockSocket* socket) const;
  // Builds `layout` from `values` into the outputs only on success.
  Err BuildPacket(StockPacket::ERequestLayout layout, const CString* values, StockPacket::ERequestSlot optional,
                  const CString& logLine, CString& cmd, CString& funcCode, const char* funcCodeOut = nullptr);
  static void ShowBrokerSettingError();
  // A change in a broker's own form, refused unless that form is switched on in the settings.
  Err BuildBrokerFormChange(BOOL formOn, StockPacket::ERequestLayout layout, const StockPacket::SOrderValues& order,
                            const CString& broker, const CString& sales, char changeKind, const CString& account,
                            const CString& orderNo, char tradeType, const CString& symbol, char side, char orderType,
                            const CString& price, const CString& qty, const CString& logTail, CString& cmd,
                            CString& funcCode);
  // A new order carrying the further-order flag, in the normal or the extended layout.
  Err MakeFurtherOrderCmd(StockPacket::ERequestLayout layout, const CString& broker, const CString& sales,
                          const CString& account, char tradeType, const CString& symbol, char side, char orderType,
                          char priceType, const CString& price, const CString& qty, char dayTrade, char further,
                          CString& cmd, CString& funcCode);

  // One command as its sockets carry it: a retry sends exactly this, from its window, under its
  // log tag, counting its own failed attempts.
  struct SStockCmd {
    CString strFuncCode;
    CString strCmd;
    HWND hWnd = nullptr;
    CString strLogTag;
    int nTries = 0;
    int nHostIdx = 0;
    CString strLoggedAt;  // the workstation time of its command line
  };
  int OpenCmdSocket(const SStockCmd& command);

  TradingNotifyWnd* m_pNotifyWnd = nullptr;
  CString m_strRegisterCode;
  CString m_strLocalIP;
  VeskConfig::CLogCtrl* m_pTradeLog = nullptr;
  TradingHostList m_hosts;  // the hosts and the one the next command goes to
  CString m_strOrderLogLine;
  std::map<int, TradeStockSocket*> m_mapSockets;
  std::map<int, SStockCmd> m_mapCmds;  // the command of each socket in the pool, by socket index
  int m_nSocketIndex = 0;

  static CTradingStockHandler* sm_pInstance;
};

namespace KorvixTrading {
CTradingStockHandler* GetStockTrading();
}
