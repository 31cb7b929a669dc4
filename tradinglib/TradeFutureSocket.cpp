#include "TradeFutureSocket.h"

#include <cstring>

#include "TradingMessages.h"
#include "VeskDataLibLog.h"
#include "platform/CodePage.h"
#include "platform/XmlDom.h"

using VeskDataLib::WriteMDLibLogForOrderLOog;

namespace {
void FutSockReleaseDoc(IXMLDOMDocument* doc) {
  if (doc) doc->Release();
}
void FutSockPutInt32(std::string& out, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Every element `tag` keeps its tags and shows its content as asterisks.
void FutSockMaskElement(std::string& text, const std::string& tag) {
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  size_t at = 0;
  while ((at = text.find(open, at)) != std::string::npos) {
    const size_t from = at + open.size();
    const size_t to = text.find(close, from);
    if (to == std::string::npos) {
      text.replace(from, std::string::npos, "***");
      break;
    }
    text.replace(from, to - from, "***");
    at = from + 3 + close.size();
  }
}
}  // namespace

TradeFutureSocket::TradeFutureSocket(const CString& host, int port)
    : m_strHost(host), m_nPort(port), m_pXmlDoc(nullptr, &FutSockReleaseDoc) {}

TradeFutureSocket::~TradeFutureSocket() {
  ClearPending();
  m_bConnected = m_bLoggedIn = 0;
  if (m_hSocket != INVALID_SOCKET) {
    ShutDown(both);
    CAsyncSocket::Close();
  }
}

CString TradeFutureSocket::MaskedForLog(const CString& text) {
  std::string out = text.str();
  FutSockMaskElement(out, "PASS");
  FutSockMaskElement(out, "PSWD");
  return CString(std::move(out));
}

BOOL TradeFutureSocket::OpenSocket(UINT nSocketPort) {
  return Create(nSocketPort, SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE, nullptr);
}

BOOL TradeFutureSocket::ConnectHost() {
  m_nState = TradingType::eTradeConnecting;
  const BOOL ok = Connect(m_strHost, static_cast<UINT>(m_nPort));
  if (!ok) {
    const int error = GetLastError();
    if (error != WSAEWOULDBLOCK) {
      WriteMDLibLogForOrderLOog(" -期貨- Trading Socket Error (Error Code = %d); Connect To %s:%d", error,
                                m_strHost.GetString(), m_nPort);
      // No connect is running: the owner sees an idle, unconnected link and reports the failure.
      m_nState = TradingType::eTradeIdle;
    }
  }
  return ok;
}

void TradeFutureSocket::Close() {
  m_bConnected = m_bLoggedIn = 0;
  m_outbox.clear();
  if (m_hSocket != INVALID_SOCKET) {
    ShutDown(both);
    CAsyncSocket::Close();
  }
}

void TradeFutureSocket::RaiseEvent(unsigned event, const CString& key) {
  if (m_callback) m_callback(event, key);
}

bool TradeFutureSocket::HasPending(int cmdType) const {
  for (const auto& [key, pending] : m_pending)
    if (pending.nCmdType == cmdType) return true;
  return false;
}

std::vector<std::string> TradeFutureSocket::PendingKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, pending] : m_pending) keys.push_back(key);
  return keys;
}

void TradeFutureSocket::UpdateState() {
  m_nState = m_pending.empty() ? TradingType::eTradeIdle : TradingType::eTradeWaiting;
}

void TradeFutureSocket::AddPending(int cmdType, const CString& key, const CString& queryCode) {
  SPending& pending = m_pending[key.str()];
  pending.nCmdType = cmdType;
  pending.strQueryCode = queryCode;
  if (!pending.timer) {
    const std::string name = key.str();
    auto timer = std::make_unique<TradingReplyTimer>([this, name] { OnPendingTimeOut(name); }, [](WPARAM) {});
    if (timer->CreateTimerWnd()) pending.timer = std::move(timer);
  }
  if (pending.timer) pending.timer->Start(0);
}

void TradeFutureSocket::EndPending(const std::string& key) {
  auto it = m_pending.find(key);
  if (it == m_pending.end()) return;
  if (it->second.timer) {
    it->second.timer->Stop();
    it->second.timer->DestroyWindow();
  }
  m_pending.erase(it);
  UpdateState();
}

void TradeFutureSocket::ClearPending() {
  while (!m_pending.empty()) EndPending(m_pending.begin()->first);
}

void TradeFutureSocket::OnPendingTimeOut(const std::string& key) {
  if (!m_pending.count(key)) return;
  // The window is destroyed by EndPending; its object goes when the map entry goes, so keep the
  // timer object alive until this notification has returned.
  std::unique_ptr<TradingReplyTimer> keep = std::move(m_pending[key].timer);
  if (keep) keep->Stop();
  m_pending.erase(key);
  UpdateState();
  RaiseEvent(TradingType::eEvtTimeOut, CString(key));
  // The window's own timer message is still on the stack: it is deleted at the next socket
  // notification or with the socket.
  if (keep) m_retired.push_back(std::move(keep));
}

int TradeFutureSocket::SendCommand(int cmdType, const CString& key, const CString& text, const CString& queryCode) {
  if (static_cast<unsigned>(cmdType) > TradingType::eFutCmdQuery) {
    RaiseEvent(TradingType::eEvtRefused, key);
    return 0;
  }
  m_nState = TradingType::eTradeWaiting;
  const std::string body = Platform::Utf8ToBig5(text.view());
  std::string frame;
  frame.reserve(body.size() + 8);
  FutSockPutInt32(frame, cmdType);
  FutSockPutInt32(frame, 1);
  frame += body;
  RaiseEvent(TradingType::eEvtSending, key);
  const bool waitingForRoom = !m_outbox.empty();
  m_outbox += frame;
  if (!waitingForRoom && !FlushOutbox()) {
    m_outbox.clear();
    m_bConnected = m_bLoggedIn = 0;
    UpdateState();
    RaiseEvent(TradingType::eEvtSendFailed, key);
    return 0;
  }
  if (!m_outbox.empty()) m_strQueuedLog = MaskedForLog(text);
  AddPending(cmdType, key, queryCode);
  return 1;
}

bool TradeFutureSocket::FlushOutbox() {
  while (!m_outbox.empty()) {
    const int n = Send(m_outbox.data(), static_cast<int>(m_outbox.size()), 0);
    if (n == SOCKET_ERROR) return GetLastError() == WSAEWOULDBLOCK;  // OnSend goes on
    m_outbox.erase(0, static_cast<size_t>(n));
  }
  return true;
}

void TradeFutureSocket::OnSend(int nErrorCode) {
  m_retired.clear();
  if (!m_outbox.empty()) {
    if (!FlushOutbox()) {
      // The waiting commands end by their reply timers.
      m_outbox.clear();
      m_bConnected = m_bLoggedIn = 0;
    } else if (m_outbox.empty() && !m_strQueuedLog.IsEmpty()) {
      WriteMDLibLogForOrderLOog(" -期貨- (Second Time) strCmd =%s", m_strQueuedLog.GetString());
      m_strQueuedLog.Empty();
    }
  }
  CAsyncSocket::OnSend(nErrorCode);
}

void TradeFutureSocket::OnConnect(int nErrorCode) {
  ClearPending();
  m_nState = TradingType::eTradeIdle;
  m_bConnected = m_bLoggedIn = 0;
  ResetNameResult();
  ResetCurrencyResult();
  ResetFinancialResult();
  if (nErrorCode != 0) {
    WriteMDLibLogForOrderLOog(" -期貨- Fail to Connect (Error Code =%d)", nErrorCode);
    RaiseEvent(TradingType::eEvtConnectFailed, CString());
  } else {
    m_bConnected = 1;
    RaiseEvent(TradingType::eEvtConnected, CString());
  }
  CAsyncSocket::OnConnect(nErrorCode);
}

void TradeFutureSocket::OnClose(int nErrorCode) {
  m_bConnected = m_bLoggedIn = 0;
  m_outbox.clear();
  // The host hung up with commands unanswered: each window learns its command's fate is unknown.
  std::vector<std::string> keys;
  for (const auto& [key, pending] : m_pending) keys.push_back(key);
  ClearPending();
  m_nState = TradingType::eTradeIdle;
  for (const std::string& key : keys) RaiseEvent(TradingType::eEvtHostReplyFailed, CString(key));
  CAsyncSocket::OnClose(nErrorCode);
}

void TradeFutureSocket::OnReceive(int nErrorCode) {
  m_retired.clear();
  try {
    char chunk[10241];
    const int got = Receive(chunk, 10240, 0);
    if (got > 0) {
      m_cutter.Feed(chunk, static_cast<size_t>(got));
      FutureFrameCutter::SFrame frame;
      for (;;) {
        const FutureFrameCutter::ETake take = m_cutter.Take(frame);
        if (take == FutureFrameCutter::eNone) break;
        if (take == FutureFrameCutter::eFrame) {
          try {
            HandleFrame(frame);
          } catch (...) {
          }
        }
      }
    }
  } catch (...) {
    WriteMDLibLogForOrderLOog(" -期貨- Receive failed. ( errno = %d )", GetLastError());
    RaiseEvent(TradingType::eEvtReceiveFailed, CString());
  }
  CAsyncSocket::OnReceive(nErrorCode);
}

void TradeFutureSocket::HandleFrame(const FutureFrameCutter::SFrame& frame) {
  if (frame.text.empty()) return;
  const std::string text = Platform::Big5ToUtf8(frame.text);
  const size_t root = text.find("<Root>");
  if (root != std::string::npos) {
    if (frame.nCmdType != TradingType::eFutCmdLogin && frame.nCmdType != TradingType::eFutCmdQuery) {
      WriteMDLibLogForOrderLOog(" -期貨- Undefined CmdType: %d", frame.nCmdType);
      return;
    }
    std::string key;
    CString queryCode;
    for (const auto& [k, pending] : m_pending)
      if (pending.nCmdType == frame.nCmdType) {
        key = k;
        queryCode = pending.strQueryCode;
        break;
      }
    EndPending(key);
    if (frame.nCmdType == TradingType::eFutCmdLogin)
      ParseLoginReply(text.substr(root), CString(key));
    else
      ParseQueryReply(text.substr(root), CString(key), queryCode);
    return;
  }
  // An order reply: the waiting order whose key comes first in the text.
  size_t best = std::string::npos;
  std::string bestKey;
  for (const auto& [k, pending] : m_pending) {
    if (pending.nCmdType != TradingType::eFutCmdOrder) continue;
    const size_t at = text.find(k);
    if (at < best) {
      best = at;
      bestKey = k;
    }
  }
  if (best == std::string::npos) return;
  EndPending(bestKey);
  ParseOrderReply(text.substr(best), CString(bestKey));
}
