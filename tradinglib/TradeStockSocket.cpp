#include "TradeStockSocket.h"

#include <cstring>

#include "CGlobalSetting.h"
#include "TradingMessages.h"
#include "VeskDataLibLog.h"
#include "platform/CodePage.h"
#include "platform/WinApp.h"

using VeskDataLib::OutputDSFunction;
using VeskDataLib::WriteMDLibLogForOrderLOog;

namespace {
// Marks a socket as busy for the length of one of its notifications, so the pool clean-up that a
// callback may run never deletes it under its own feet.
struct StockNotifyScope {
  explicit StockNotifyScope(int& depth) : m_depth(depth) { ++m_depth; }
  ~StockNotifyScope() { --m_depth; }
  int& m_depth;
};
}  // namespace

TradeStockSocket::TradeStockSocket(const CString& host, int port, const CString& funcCode, const CString& cmd,
                                   int index, HWND notifyWnd)
    : m_strFuncCode(funcCode), m_strCmd(cmd), m_nIndex(index), m_hNotifyWnd(notifyWnd), m_strHost(host), m_nPort(port) {
  m_pTimerWnd = new TradingReplyTimer([this] { OnReplyTimeOut(); },
                                      [this](WPARAM error) { OnDeferredConnectFailure(static_cast<int>(error)); });
  if (!m_pTimerWnd->CreateTimerWnd()) {
    delete m_pTimerWnd;
    m_pTimerWnd = nullptr;
  }
}

TradeStockSocket::~TradeStockSocket() {
  StopReplyTimer();
  if (m_hSocket != INVALID_SOCKET) {
    ShutDown(both);
    Close();
  }
  if (m_pTimerWnd) {
    m_pTimerWnd->DestroyWindow();
    delete m_pTimerWnd;
  }
}

CString TradeStockSocket::TextForLog(const CString& funcCode, const CString& text) {
  std::string raw = text.str();
  if (funcCode.str() == "1001" && raw.size() > 48) raw.replace(48, std::min<size_t>(6, raw.size() - 48), 6, '*');
  return CString(Platform::Big5ToUtf8(raw));
}

BOOL TradeStockSocket::OpenSocket(UINT nSocketPort) {
  return Create(nSocketPort, SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE, nullptr);
}

BOOL TradeStockSocket::ConnectHost() {
  m_nState = TradingType::eTradeConnecting;
  OutputDSFunction("Connect Trading Socket IP: [%s]  Port:[%d]\n", m_strHost.GetString(), m_nPort);
  const BOOL ok = Connect(m_strHost, static_cast<UINT>(m_nPort));
  if (!ok) {
    const int error = GetLastError();
    if (error != WSAEWOULDBLOCK) {
      WriteMDLibLogForOrderLOog(" -證券- Trading Socket Error (Error Code = %d)", error);
      // Reported as a failed connect once the caller has the socket in its pool, so the command
      // is not left connecting for ever (and may go to the next host: nothing was written).
      if (m_pTimerWnd) m_pTimerWnd->PostDeferred(error ? error : WSAECONNREFUSED);
      return ok;
    }
  }
  // A connect the host never completes would hold the command for good: the reply timer guards
  // it too, and SendCmd starts it afresh.
  if (m_pTimerWnd) m_pTimerWnd->Start(m_nIndex);
  return ok;
}

void TradeStockSocket::CloseSocket(int quiet) {
  if (!quiet) {
    if (m_pTimerWnd)
      WriteMDLibLogForOrderLOog("關閉socket[ %d ] DeltaTimer:[ %d ]", m_nIndex, GetSendDelta());
    else
      WriteMDLibLogForOrderLOog("關閉socket");
  }
  if (m_hSocket != INVALID_SOCKET) {
    ShutDown(both);
    Close();
  }
}

int TradeStockSocket::GetSendDelta() const { return m_pTimerWnd ? m_pTimerWnd->GetDelta() : 0; }

void TradeStockSocket::OnDeferredConnectFailure(int error) {
  if (m_nState == TradingType::eTradeConnecting) OnConnect(error);
}

void TradeStockSocket::RaiseEvent(unsigned event) {
  if (m_pfnCallback) m_pfnCallback(event, static_cast<unsigned>(m_nIndex), m_pCallbackUser, nullptr);
}

void TradeStockSocket::OnConnect(int nErrorCode) {
  StockNotifyScope scope(m_nNotifyDepth);
  if (m_nState != TradingType::eTradeConnecting) return;
  if (nErrorCode != 0) {
    StopReplyTimer();
    WriteMDLibLogForOrderLOog(" -證券- Fail to Connect (Error Code =%d)", nErrorCode);
    m_nState = TradingType::eTradeIdle;
    RaiseEvent(TradingType::eEvtConnectFailed);
  } else if (!m_strCmd.IsEmpty() && !m_strFuncCode.IsEmpty()) {
    SendCmd(m_strFuncCode, m_strCmd);
  }
  CAsyncSocket::OnConnect(nErrorCode);
}

int TradeStockSocket::SendCmd(const CString& funcCode, const CString& cmd) {
  m_frame.Reset();
  m_strFuncCode = funcCode;
  m_strCmd = cmd;
  m_nState = TradingType::eTradeWaiting;
  RaiseEvent(TradingType::eEvtSending);
  if (m_nState != TradingType::eTradeWaiting) return 0;  // the owner closed it meanwhile
  const CString forLog = TextForLog(funcCode, cmd);
  OutputDSFunction("SendCmd : [%s]  [%s]\n", funcCode.GetString(), forLog.GetString());
  // The reply timer also guards a write that never completes.
  if (!StartSendOrderTimer())
    WriteMDLibLogForOrderLOog(" - 證券(%s) 的Timer 設定失敗!!", forLog.GetString());
  m_nBytesSent = 0;
  m_bWriting = true;
  ContinueSend();
  return m_nState == TradingType::eTradeWaiting ? 1 : 0;
}

void TradeStockSocket::ContinueSend() {
  const bool firstCall = m_nBytesSent == 0;
  const int total = m_strCmd.GetLength();
  while (m_bWriting && m_nBytesSent < total) {
    const int n = Send(m_strCmd.GetString() + m_nBytesSent, total - m_nBytesSent, 0);
    if (n == SOCKET_ERROR) {
      if (GetLastError() == WSAEWOULDBLOCK) return;  // OnSend continues
      m_bWriting = false;
      StopReplyTimer();
      m_nState = TradingType::eTradeIdle;
      RaiseEvent(TradingType::eEvtSendFailed);
      return;
    }
    m_nBytesSent += n;
  }
  if (!m_bWriting) return;
  m_bWriting = false;
  WriteMDLibLogForOrderLOog(firstCall ? "-證券- (First Time) strCmd =%s" : "-證券- (Second Time) strCmd =%s",
                            TextForLog(m_strFuncCode, m_strCmd).GetString());
}

void TradeStockSocket::OnSend(int nErrorCode) {
  StockNotifyScope scope(m_nNotifyDepth);
  if (m_bWriting && m_nState == TradingType::eTradeWaiting) ContinueSend();
  CAsyncSocket::OnSend(nErrorCode);
}

int TradeStockSocket::StartSendOrderTimer() {
  if (!m_pTimerWnd) return 0;
  const UINT_PTR id = m_pTimerWnd->Start(m_nIndex);
  WriteMDLibLogForOrderLOog("[ %d ]Set Send Order Timer， Interval:[%d]， EventId : [%d]", m_nIndex,
                            TradingReplyTimer::kReplyTimeOutMs, static_cast<int>(id));
  return id ? 1 : 0;
}

void TradeStockSocket::StopReplyTimer() {
  if (m_pTimerWnd) m_pTimerWnd->Stop();
}

void TradeStockSocket::OnReplyTimeOut() {
  // Still connecting: nothing was written, so this is a failed connect (the next host may take it).
  if (m_nState == TradingType::eTradeConnecting) {
    OnConnect(WSAETIMEDOUT);
    return;
  }
  StockNotifyScope scope(m_nNotifyDepth);
  m_bWriting = false;
  m_nState = TradingType::eTradeIdle;
  RaiseEvent(TradingType::eEvtTimeOut);
}

void TradeStockSocket::OnReceive(int nErrorCode) {
  StockNotifyScope scope(m_nNotifyDepth);
  try {
    char buffer[1024] = {};
    const int got = Receive(buffer, sizeof buffer, 0);
    for (int i = 0; i < got && (m_nState == TradingType::eTradeWaiting || m_bLateReply); ++i) {
      switch (m_frame.Feed(buffer[i])) {
        case StockFrameAssembler::eNothing:
          break;
        case StockFrameAssembler::eOverflow:
          StopReplyTimer();
          m_nState = TradingType::eTradeIdle;
          // No late answer comes whole after this.
          if (m_bLateReply) {
            m_bLateReply = false;
            break;
          }
          RaiseEvent(TradingType::eEvtLengthError);
          break;
        case StockFrameAssembler::eFrame:
          DispatchReply(m_frame.Frame());
          break;
      }
    }
  } catch (...) {
    WriteMDLibLogForOrderLOog(" -證券- Receive failed. ( errno = %d )", GetLastError());
    RaiseEvent(TradingType::eEvtReceiveFailed);
  }
  CAsyncSocket::OnReceive(nErrorCode);
}

void TradeStockSocket::DispatchReply(const std::string& frame) {
  if (frame.size() > static_cast<size_t>(StockPacket::kMaxReply)) {
    StopReplyTimer();
    m_nState = TradingType::eTradeIdle;
    RaiseEvent(TradingType::eEvtLengthError);
    return;
  }
  const CString code = frame.size() >= 35 ? CString(frame.substr(31, 4)) : CString();
  const CString forLog = TextForLog(code, CString(frame));
  OutputDSFunction("原始回傳 : [%s]\n", forLog.GetString());
  WriteMDLibLogForOrderLOog("原始回傳 : [%s]", forLog.GetString());
  // Another command's frame: not this reply; keep waiting for ours.
  if (code != m_strFuncCode) return;
  StopReplyTimer();
  m_nState = TradingType::eTradeIdle;
  unsigned char record[StockPacket::kMaxReply] = {};
  std::memcpy(record, frame.data(), frame.size());
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const StockPacket::SReplyLayout* layout =
      StockPacket::FindReplyLayout(code, settings.GetIsPellickOrder() != 0, settings.GetDolmarReg() != 0);
  if (layout) ParseWith(static_cast<StockPacket::EReplyLayout>(layout - &StockPacket::ReplyLayout(StockPacket::eRep1001)),
                        static_cast<int>(frame.size()), record);
  RaiseEvent(TradingType::eEvtReply);
}

void TradeStockSocket::ParseWith(StockPacket::EReplyLayout which, int length, const unsigned char* record) {
  switch (which) {
    case StockPacket::eRep1001: FUNC1001OUT(length, record); break;
    case StockPacket::eRep1011: FUNC1011OUT(length, record); break;
    case StockPacket::eRep1011Dolmar: FUNC1011OUT_DolmarCT(length, record); break;
    case StockPacket::eRep1011Pellick: FUNC1011OUT_PellickCT(length, record); break;
    case StockPacket::eRep1012: FUNC1012OUT(length, record); break;
    case StockPacket::eRep1013: FUNC1013OUT(length, record); break;
    case StockPacket::eRep1014: FUNC1014OUT(length, record); break;
    case StockPacket::eRep1021: FUNC1021OUT(length, record); break;
    case StockPacket::eRep1022: FUNC1022OUT(length, record); break;
    case StockPacket::eRep1023: FUNC1023OUT(length, record); break;
    case StockPacket::eRep1111: FUNC1111OUT(length, record); break;
    case StockPacket::eRep1120: FUNC1120OUT(length, record); break;
    case StockPacket::eRep1130: FUNC1130OUT(length, record); break;
    case StockPacket::eRep1140: FUNC1140OUT(length, record); break;
    case StockPacket::eRepLayoutCount: break;
  }
}

// One body for every parser: the layout table gives the length and the fields.
#define STOCK_REPLY_PARSER(name, layout)                                                      \
  void TradeStockSocket::name(int length, const unsigned char* record) {                      \
    if (!StockPacket::ParseReply(StockPacket::ReplyLayout(layout), length, record, m_strReply)) \
      RaiseEvent(TradingType::eEvtLengthError);                                               \
  }
STOCK_REPLY_PARSER(FUNC1001OUT, StockPacket::eRep1001)
STOCK_REPLY_PARSER(FUNC1011OUT, StockPacket::eRep1011)
STOCK_REPLY_PARSER(FUNC1011OUT_PellickCT, StockPacket::eRep1011Pellick)
STOCK_REPLY_PARSER(FUNC1012OUT, StockPacket::eRep1012)
STOCK_REPLY_PARSER(FUNC1013OUT, StockPacket::eRep1013)
STOCK_REPLY_PARSER(FUNC1014OUT, StockPacket::eRep1014)
STOCK_REPLY_PARSER(FUNC1021OUT, StockPacket::eRep1021)
STOCK_REPLY_PARSER(FUNC1022OUT, StockPacket::eRep1022)
STOCK_REPLY_PARSER(FUNC1023OUT, StockPacket::eRep1023)
STOCK_REPLY_PARSER(FUNC1111OUT, StockPacket::eRep1111)
STOCK_REPLY_PARSER(FUNC1120OUT, StockPacket::eRep1120)
STOCK_REPLY_PARSER(FUNC1130OUT, StockPacket::eRep1130)
STOCK_REPLY_PARSER(FUNC1140OUT, StockPacket::eRep1140)
#undef STOCK_REPLY_PARSER

void TradeStockSocket::FUNC1011OUT_DolmarCT(int length, const unsigned char* record) {
  const StockPacket::SReplyLayout& layout = StockPacket::ReplyLayout(StockPacket::eRep1011Dolmar);
  if (length != layout.length) {
    const int from = std::min(57, StockPacket::kMaxReply - 1);
    OutputDSFunction("FUNC1011OUT_DolmarCT 長度錯誤 %d,[%s]\n", length,
                     Platform::Big5ToUtf8(std::string(reinterpret_cast<const char*>(record) + from,
                                                      strnlen(reinterpret_cast<const char*>(record) + from,
                                                              StockPacket::kMaxReply - from)))
                         .c_str());
  }
  if (!StockPacket::ParseReply(layout, length, record, m_strReply)) RaiseEvent(TradingType::eEvtLengthError);
}

void TradeStockSocket::OnClose(int nErrorCode) {
  StockNotifyScope scope(m_nNotifyDepth);
  const bool waiting = m_nState == TradingType::eTradeWaiting;
  m_nState = TradingType::eTradeIdle;
  m_bWriting = false;
  m_bLateReply = false;  // the host hung up without the late answer: its time-out said all
  WriteMDLibLogForOrderLOog("OnClose()  ErrorCode[%d]", nErrorCode);
  CloseSocket(0);
  CAsyncSocket::OnClose(nErrorCode);
  // The host hung up before answering: the command's fate is unknown to the window otherwise.
  if (waiting) {
    StopReplyTimer();
    RaiseEvent(TradingType::eEvtHostReplyFailed);
  }
}
