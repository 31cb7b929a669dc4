#include "CPSCAsyncTAQueryData.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "TAQueryProtocol.h"
#include "VeskAsyncRequestEngine.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskSystemInfo.h"
#include "platform/Socket.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(CPSCAsyncTAQueryData, CObject)

struct STAExchangeResult {
  TAQueryProtocol::SReplyState reply;
};

namespace {

std::atomic<DWORD> g_taExchangeTimeoutMs{20000};

HRESULT TASocketResult(int error) {
  if (error > 0) return static_cast<HRESULT>(0x80070000u | (static_cast<uint32_t>(error) & 0xFFFFu));
  return error == 0 ? TAQueryProtocol::kResultFail : static_cast<HRESULT>(error);
}

int64_t TANowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

enum class ETAAttempt { Done, RetryAfterReadError };

// The sockets of the exchanges under way. A stop shuts them down and wakes every wait, so that
// the engine's stop never waits out a silent server's time-outs (about 42 s with the retry).
struct SLiveExchanges {
  std::mutex lock;
  std::condition_variable woken;
  std::set<SOCKET> sockets;
  bool stopping = false;
};

SLiveExchanges& LiveExchanges() {
  static SLiveExchanges live;
  return live;
}

bool IsStopping() {
  SLiveExchanges& live = LiveExchanges();
  std::scoped_lock guard(live.lock);
  return live.stopping;
}

void SetStopping(bool stopping) {
  SLiveExchanges& live = LiveExchanges();
  std::scoped_lock guard(live.lock);
  live.stopping = stopping;
  if (!stopping) return;
  for (SOCKET handle : live.sockets) shutdown(handle, SD_BOTH);
  live.woken.notify_all();
}

// Until the deadline or a stop, whichever comes first.
void WaitUntilStopped(std::chrono::steady_clock::time_point deadline) {
  SLiveExchanges& live = LiveExchanges();
  std::unique_lock guard(live.lock);
  live.woken.wait_until(guard, deadline, [&] { return live.stopping; });
}

// An exchange's socket, known to a stop from its creation until it is closed (the handle leaves
// the set before it is closed, so a stop never shuts a number the system has given out again).
class CLiveQuerySocket {
 public:
  explicit CLiveQuerySocket(CSocket& socket) : m_socket(socket) {}
  ~CLiveQuerySocket() { Close(); }
  // False when a stop has begun (the socket is then closed).
  bool Enrol() {
    SLiveExchanges& live = LiveExchanges();
    {
      std::scoped_lock guard(live.lock);
      if (!live.stopping) {
        live.sockets.insert(m_socket.m_hSocket);
        m_enrolled = true;
        return true;
      }
    }
    m_socket.Close();
    return false;
  }
  void Close() {
    if (m_enrolled) {
      SLiveExchanges& live = LiveExchanges();
      std::scoped_lock guard(live.lock);
      live.sockets.erase(m_socket.m_hSocket);
      m_enrolled = false;
    }
    m_socket.Close();
  }

 private:
  CSocket& m_socket;
  bool m_enrolled = false;
};

// One connection's worth of the exchange.
ETAAttempt RunTAQueryAttempt(const char* host, int port, const char* user, const char* password, const char* symbol,
                             int32_t kind, DWORD timeoutMs, bool mayRetry, HRESULT& result, STAExchangeResult& out) {
  using Clock = std::chrono::steady_clock;
  CSocket socket;
  socket.SetBlockingTimeOut(timeoutMs);
  if (!socket.Create()) {
    result = TASocketResult(CSocket::GetLastError());
    return ETAAttempt::Done;
  }
  CLiveQuerySocket live(socket);
  if (!live.Enrol()) {
    result = TAQueryProtocol::kResultFail;
    return ETAAttempt::Done;
  }
  if (!socket.Connect(host, static_cast<UINT>(port))) {
    result = TASocketResult(CSocket::GetLastError());
    live.Close();
    return ETAAttempt::Done;
  }
  const std::string texts[3] = {TAQueryProtocol::MakeLoginBlock(user, password), TAQueryProtocol::MakeServerNameQuery(),
                                TAQueryProtocol::MakeHistoryQuery(kind, symbol)};
  for (const std::string& text : texts) {
    if (socket.Send(text.data(), static_cast<int>(text.size())) != static_cast<int>(text.size())) {
      result = TASocketResult(CSocket::GetLastError());
      live.Close();
      return ETAAttempt::Done;
    }
  }
  const Clock::time_point sent = Clock::now();
  const Clock::time_point deadline = sent + std::chrono::milliseconds(timeoutMs);
  std::vector<uint8_t> buffer;
  buffer.reserve(128 * 1024);
  bool receivedAny = false;
  bool peerClosed = false;
  constexpr int kChunk = 32768;
  out.reply = TAQueryProtocol::SReplyState();
  for (;;) {
    std::this_thread::yield();
    const auto now = Clock::now();
    if (peerClosed) {
      // Nothing more can come; the answer stays incomplete until the deadline.
      if (now < deadline) WaitUntilStopped(deadline);
      result = TAQueryProtocol::kResultInternetTimeout;
      break;
    }
    const auto waitMs =
        now >= deadline + std::chrono::seconds(1)
            ? 0
            : std::chrono::duration_cast<std::chrono::milliseconds>(deadline + std::chrono::seconds(1) - now).count();
    const int ready = socket.WaitReadable(static_cast<DWORD>(waitMs));
    if (ready < 0) {
      result = TASocketResult(CSocket::GetLastError());
      break;
    }
    if (ready == 0) {
      result = receivedAny ? TAQueryProtocol::kResultInternetTimeout : TAQueryProtocol::kResultSocketTimeout;
      break;
    }
    bool readFailed = false;
    for (;;) {
      const size_t held = buffer.size();
      buffer.resize(held + kChunk);
      const int got = socket.Receive(buffer.data() + held, kChunk);
      if (got <= 0) {
        buffer.resize(held);
        if (got == 0) peerClosed = true;
        else readFailed = true;
        break;
      }
      buffer.resize(held + static_cast<size_t>(got));
      receivedAny = true;
      if (got < kChunk || socket.WaitReadable(0) != 1) break;
    }
    if (readFailed && mayRetry && !IsStopping()) {
      CString line;
      line.Format(" TA Recv Error Length =%d", -1);
      VeskDataLib::WritePanelLog(line);
      live.Close();
      return ETAAttempt::RetryAfterReadError;
    }
    if (readFailed) peerClosed = true;
    const size_t taken = TAQueryProtocol::ParseReply(buffer.data(), buffer.size(), out.reply);
    if (out.reply.complete) {
      result = out.reply.result;
      break;
    }
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(taken));
    if (Clock::now() > deadline) {
      result = TAQueryProtocol::kResultInternetTimeout;
      break;
    }
  }
  socket.ShutDown(CAsyncSocket::sends);
  live.Close();
  return ETAAttempt::Done;
}

}  // namespace

HRESULT RunTAQueryExchange(const char* host, int port, const char* user, const char* password, const char* symbol,
                           int32_t kind, DWORD timeoutMs, STAExchangeResult& out) {
  if (!host || !*host || port == 0 || !symbol || !*symbol) return TAQueryProtocol::kResultInvalidArg;
  HRESULT result = TAQueryProtocol::kResultFail;
  if (RunTAQueryAttempt(host, port, user, password, symbol, kind, timeoutMs, true, result, out) ==
      ETAAttempt::RetryAfterReadError)
    RunTAQueryAttempt(host, port, user, password, symbol, kind, timeoutMs, false, result, out);
  return result;
}

CPSCAsyncTAQueryData::CPSCAsyncTAQueryData() : m_hrResult(TAQueryProtocol::kResultFail) {}

CPSCAsyncTAQueryData::~CPSCAsyncTAQueryData() {
  delete m_pDoneTime;
  delete m_pElapsedTime;
  std::free(m_pData);
}

void CPSCAsyncTAQueryData::SetExchangeTimeoutMs(DWORD milliseconds) { g_taExchangeTimeoutMs = milliseconds; }
DWORD CPSCAsyncTAQueryData::GetExchangeTimeoutMs() { return g_taExchangeTimeoutMs; }

void CPSCAsyncTAQueryData::Execute() {
  const int64_t start = TANowSeconds();
  if (m_eType >= 10 && m_eType <= 24) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const int32_t kind = TAQueryProtocol::GetTAQueryKind(m_eType);
  if (m_strHost.IsEmpty() || m_strUser.IsEmpty() || m_strPassword.IsEmpty() || m_nPort == 0 ||
      m_nCommodityID == 0xFFFFFFFFu || !TAQueryProtocol::IsValidTAQueryKind(kind)) {
    m_hrResult = TAQueryProtocol::kResultFail;
    m_bSucceeded = FALSE;
    return;
  }
  STAExchangeResult exchange;
  const HRESULT result = RunTAQueryExchange(m_strHost, m_nPort, m_strUser, m_strPassword, m_strSymbol, kind,
                                            GetExchangeTimeoutMs(), exchange);
  if (result < 0) {
    m_hrResult = result;
    m_bSucceeded = FALSE;
    return;
  }
  const std::vector<uint8_t>& records = exchange.reply.records;
  if (!records.empty()) {
    m_pData = static_cast<BYTE*>(std::calloc(records.size(), 1));
    if (!m_pData) {
      m_hrResult = TAQueryProtocol::kResultFail;
      m_bSucceeded = FALSE;
      return;
    }
    std::memcpy(m_pData, records.data(), records.size());
  }
  m_nDataLength = static_cast<uint32_t>(records.size());
  m_nDataClass = exchange.reply.dataClass;
  m_nSubKind = exchange.reply.subKind;
  m_nRecordSize = static_cast<int16_t>(exchange.reply.recordSize);
  m_nRawSubKind = exchange.reply.rawSubKind;
  if (m_nDataClass == 1) m_strServerName = exchange.reply.serverName;
  m_hrResult = result;
  m_bSucceeded = TRUE;
  m_pDoneTime = new int64_t(TANowSeconds());
  m_pElapsedTime = new int64_t(*m_pDoneTime - start);
}

bool CPSCAsyncTAQueryData::Finish() {
  if (m_bSucceeded && m_nDataClass == 1)
    VeskConfig::CGlobalSetting::Instance().SetTAServerName(m_strServerName.c_str(),
                                                          static_cast<int>(m_strServerName.size()));
  if (HasReceiver() && ::IsWindow(m_hNotifyWnd))
    ::SendMessage(m_hNotifyWnd, m_nNotifyMsg, static_cast<WPARAM>(m_eType), reinterpret_cast<LPARAM>(this));
  return false;
}

// ---- the engine ----

namespace {

class CTAQueryEngine : public CVeskAsyncRequestEngine<CPSCAsyncTAQueryData> {
 public:
  CTAQueryEngine() : CVeskAsyncRequestEngine("CPSCAsyncTAQuery::CPSCAsyncTAQueryNotifyWnd Notification Sink") {}
};

std::unique_ptr<CTAQueryEngine> g_taQueryEngine;
uint64_t g_taQuerySerial = 0;
int g_taPoolMin = 0;
int g_taPoolMax = 0;

}  // namespace

BOOL CPSCAsyncTAQuery::Initialize() {
  if (g_taQueryEngine) return FALSE;
  g_taQueryEngine = std::make_unique<CTAQueryEngine>();
  if (!g_taQueryEngine->Initialize(SVeskQueryLogin())) {
    g_taQueryEngine.reset();
    return FALSE;
  }
  return TRUE;
}

BOOL CPSCAsyncTAQuery::Start() {
  if (!g_taQueryEngine || g_taQueryEngine->IsStarted()) return FALSE;
  long processors = static_cast<long>(VeskUtility::GetNumberOfProcessors());
  int minThreads = processors > 0 ? static_cast<int>(processors) : 2;
  int maxThreads = processors > 0 ? static_cast<int>(8 * processors) : 2;
  if (g_taPoolMin > 0) minThreads = g_taPoolMin;
  if (g_taPoolMax > 0) maxThreads = g_taPoolMax;
  g_taQueryEngine->SetPoolBounds(minThreads, maxThreads);
  return g_taQueryEngine->Start(minThreads);
}

BOOL CPSCAsyncTAQuery::Stop() {
  if (!g_taQueryEngine || !g_taQueryEngine->IsStarted()) return FALSE;
  // The exchanges under way are cut first: the engine's stop waits for its busy workers.
  SetStopping(true);
  const BOOL stopped = g_taQueryEngine->Stop();
  SetStopping(false);
  return stopped;
}

BOOL CPSCAsyncTAQuery::Finalize() {
  if (!g_taQueryEngine || g_taQueryEngine->IsStarted()) return FALSE;
  g_taQueryEngine->Finalize();
  g_taQueryEngine.reset();
  return TRUE;
}

BOOL CPSCAsyncTAQuery::IsInitialized() { return g_taQueryEngine ? TRUE : FALSE; }
BOOL CPSCAsyncTAQuery::IsStarted() { return g_taQueryEngine && g_taQueryEngine->IsStarted(); }

BOOL CPSCAsyncTAQuery::AsyncQuery(CPSCAsyncTAQueryData* request) {
  if (!request || !IsStarted()) return FALSE;
  // From here the engine owns the request, also when waking a worker fails.
  return g_taQueryEngine->Register(++g_taQuerySerial, std::unique_ptr<CPSCAsyncTAQueryData>(request));
}

void CPSCAsyncTAQuery::SetPoolBounds(int minThreads, int maxThreads) {
  g_taPoolMin = minThreads;
  g_taPoolMax = maxThreads;
}

int CPSCAsyncTAQuery::GetPoolSize() { return g_taQueryEngine ? g_taQueryEngine->GetPoolSize() : 0; }
int CPSCAsyncTAQuery::GetExecutingCount() { return g_taQueryEngine ? g_taQueryEngine->GetExecutingCount() : 0; }
size_t CPSCAsyncTAQuery::GetUndeliveredCount() { return g_taQueryEngine ? g_taQueryEngine->RequestCount() : 0; }

int QueryHistoryAsync(const char* host, int port, const char* user, const char* password, EStdHistory type,
                      uint32_t commodityId, HWND notifyWnd, UINT notifyMsg) {
  if (!host || !*host || !user || !*user || !password || !*password || port == 0 || commodityId == 0xFFFFFFFFu ||
      !notifyWnd)
    return 0;
  auto request = std::make_unique<CPSCAsyncTAQueryData>();
  request->m_strHost = host;
  request->m_nPort = port;
  request->m_strUser = user;
  request->m_strPassword = password;
  request->m_eType = type;
  request->m_nCommodityID = commodityId;
  request->m_hNotifyWnd = notifyWnd;
  request->m_nNotifyMsg = notifyMsg;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId)) request->m_strSymbol = commodity->GetSymbol();
  if (!CPSCAsyncTAQuery::IsStarted()) return 0;
  return CPSCAsyncTAQuery::AsyncQuery(request.release()) ? 1 : 0;
}
