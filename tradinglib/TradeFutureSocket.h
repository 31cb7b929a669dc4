// The futures order handler's one connection to the futures and options order host: writes each
// command in its frame (Big5 on the wire), keeps every command waiting for its reply by key, each
// with its own 15 s reply timer, cuts the reply frames, parses them into the held results and
// reports each step through the owner's callback with the key of the command concerned. Lives on
// the UI thread; created, owned and replaced by the futures order handler on every reconnection
// (never deleted inside one of its own notifications).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FutureFrameCutter.h"
#include "TradingReplyTimer.h"
#include "TradingType.h"
#include "platform/Socket.h"

class IXMLDOMDocument;
class IXMLDOMNode;

class TradeFutureSocket : public CAsyncSocket {
 public:
  // (event, key of the command it concerns or "" for the link's own events).
  using EventCallback = std::function<void(unsigned event, const CString& key)>;

  TradeFutureSocket(const CString& host, int port);
  ~TradeFutureSocket() override;

  BOOL OpenSocket(UINT nSocketPort);
  // FALSE with the state idle when the connect could not even start.
  BOOL ConnectHost();
  void Close() override;
  // 1 when the frame was written or queued for the socket to take, else 0.
  int SendCommand(int cmdType, const CString& key, const CString& text, const CString& queryCode);

  void OnConnect(int nErrorCode) override;
  void OnReceive(int nErrorCode) override;
  void OnSend(int nErrorCode) override;
  void OnClose(int nErrorCode) override;

  void SetCallback(EventCallback callback) { m_callback = std::move(callback); }

  TradingType::STradeOrderResult GetOrderResult() const { return m_orderResult; }
  TradingType::SQueryNameResult GetQueryNameResult() const { return m_nameResult; }
  TradingType::SQueryCurrencyResult GetQueryCurrencyResult() const { return m_currencyResult; }
  TradingType::SQueryFinancialResult GetQueryFinancialResult() const { return m_financialResult; }
  TradingType::SQueryPreOrderResult GetQueryPreOrderResult() const { return m_preOrderResult; }
  // True while any command waits for its reply; of a kind, while one of that kind waits.
  bool HasPending() const { return !m_pending.empty(); }
  bool HasPending(int cmdType) const;
  int PendingCount() const { return static_cast<int>(m_pending.size()); }
  std::vector<std::string> PendingKeys() const;

  int m_nState = TradingType::eTradeIdle;
  int m_bConnected = 0;
  int m_bLoggedIn = 0;

  // The reply parsers (UTF-8 text; from "<Root>" on, or from the key on).
  void ParseLoginReply(const std::string& text, const CString& key);
  void ParseQueryReply(const std::string& text, const CString& key, const CString& queryCode);
  // `key`: the waiting order the reply was matched to (the event carries it).
  void ParseOrderReply(const std::string& text, const CString& key);
  // The link idle again and the query's event (none for a code without a result).
  void FinishQuery(const CString& key, const CString& queryCode);
  void ResetOrderResult();
  void ResetNameResult();
  void ResetCurrencyResult();
  void ResetFinancialResult();
  void ResetPreOrderResult();
  static void SetNameField(TradingType::SQNameRet& record, const CString& tag, const CString& value);
  static void SetCurrencyField(TradingType::SQCurrencyRet& record, const CString& tag, const CString& value);
  static void SetFinancialField(TradingType::SQFinancialRet& record, const CString& tag, const CString& value);
  static void SetPreOrderField(TradingType::SQPreOrderRet& record, const CString& tag, const CString& value);

  // A command text for a log line, the contents of PASS and PSWD as asterisks.
  static CString MaskedForLog(const CString& text);

 private:
  struct SPending {
    int nCmdType = 99;
    CString strQueryCode;
    std::unique_ptr<TradingReplyTimer> timer;
  };
  void RaiseEvent(unsigned event, const CString& key);
  void AddPending(int cmdType, const CString& key, const CString& queryCode);
  void EndPending(const std::string& key);
  void ClearPending();
  void UpdateState();
  void OnPendingTimeOut(const std::string& key);
  bool FlushOutbox();
  void HandleFrame(const FutureFrameCutter::SFrame& frame);
  bool PrepareXml(const std::string& text);

  FutureFrameCutter m_cutter;
  std::string m_outbox;  // frame bytes the socket has not taken yet
  CString m_strQueuedLog;
  CString m_strHost;
  int m_nPort;
  EventCallback m_callback;
  std::unique_ptr<IXMLDOMDocument, void (*)(IXMLDOMDocument*)> m_pXmlDoc;
  std::map<std::string, SPending> m_pending;
  std::vector<std::unique_ptr<TradingReplyTimer>> m_retired;
  TradingType::STradeOrderResult m_orderResult;
  TradingType::SQueryNameResult m_nameResult;
  TradingType::SQueryCurrencyResult m_currencyResult;
  TradingType::SQueryFinancialResult m_financialResult;
  TradingType::SQueryPreOrderResult m_preOrderResult;
};
