#include "PSCSideSession.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskDataSetting.h"
#include "LoginInfo.h"
#include "PSCNotifyWnd.h"
#include "PSCTimedConnect.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataLibLog.h"
#include "VeskErrorMessage.h"
#include "platform/Clock.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace PSC {

namespace {

constexpr const char* kSideSessionSource = ".\\PSC\\PSCSideSession.cpp";
constexpr DWORD kSideConnectLimitMs = 200;
constexpr UINT_PTR kSideReconnectTimer = 1;

// The side session's login block. The password lives only here and in the socket's buffer.
CString SideSessionLoginBlock() {
  const char* user = VeskConfig::GetLoginCalvenorID();
  const char* password = VeskConfig::GetLoginCalvenorPassword();
  CString block;
  block.Format("SOCKET \nUSER:%s\nREALTIMESEND:true\nPASSWORD:%s\n\n", user ? user : "", password ? password : "");
  if (!VeskConfig::CGlobalSetting::Instance().GetIsEnablePSCAllSpeed()) block.Replace("REALTIMESEND:true\n", "");
  return block;
}

// A TCP connection to a dotted address, waiting at most limitMs; -1 on failure (createFailed
// tells a socket that could not be made from a server that did not answer).
int SideSessionOpen(const char* address, unsigned port, DWORD limitMs, bool& createFailed) {
  createFailed = false;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) {
    createFailed = true;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, address, &target.sin_addr) != 1) {
    ::close(fd);
    return -1;
  }
  return FinishTimedConnect(fd, target, limitMs);
}

HRESULT SideSessionErrorCode() {
  const int error = WSAGetLastError();
  return error > 0 ? static_cast<HRESULT>(0x80070000u | (static_cast<uint32_t>(error) & 0xFFFFu))
                   : static_cast<HRESULT>(error);
}

CString SideContentQueryLine(const char* key) {
  // "kind_date_serial" as the registration formed it.
  CString line;
  if (!key) return line;
  const std::string text(key);
  const size_t first = text.find('_');
  const size_t second = first == std::string::npos ? std::string::npos : text.find('_', first + 1);
  if (second == std::string::npos || second == first + 1 || second + 1 >= text.size()) return line;
  const std::string date = text.substr(first + 1, second - first - 1);
  const std::string serial = text.substr(second + 1);
  // The texts become fields of a request line: no separators or line ends inside them.
  if (date.find_first_of("*\r\n") != std::string::npos || serial.find_first_of("*\r\n") != std::string::npos)
    return line;
  line.Format("sendQUERY:43*6*%d*%s*%s\n", std::atoi(text.substr(0, first).c_str()) & 0xFFFF, date.c_str(),
              serial.c_str());
  return line;
}

CString SideSymbolLine(const char* format, uint32_t commodityId) {
  CString line;
  if (commodityId == 0xFFFFFFFFu) return line;
  const CString symbol = SideSessionCommoditySymbol(commodityId);
  if (!symbol.IsEmpty()) line.Format(format, static_cast<const char*>(symbol));
  return line;
}

std::string SideKey(const char* kind, uint32_t commodityId) { return std::string(kind) + std::to_string(commodityId); }

}  // namespace

CString SideSessionCommoditySymbol(uint32_t commodityId) {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskCommodityRepository* repository = holder ? holder->GetRepository() : nullptr;
  CVeskCommodity* commodity = repository ? repository->FindCommodity(commodityId) : nullptr;
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

DWORD SideSessionReconnectDelay(int intervalMs, int spreadMs, DWORD tick) {
  if (intervalMs != 0 && intervalMs < 2000) intervalMs = 2000;
  if (spreadMs != 0 && spreadMs < 3000) spreadMs = 3000;
  if (intervalMs < 0) intervalMs = 0;
  if (spreadMs <= 0) return static_cast<DWORD>(intervalMs);
  return static_cast<DWORD>(intervalMs) + tick % static_cast<DWORD>(spreadMs);
}

int SendAll(CAsyncSocket* socket, const char* buffer, int length, DWORD timeoutMs) {
  if (!socket || !buffer || length < 0) return 0;
  // Real time: the wait is for the server, not for the program's clock.
  const auto begin = std::chrono::steady_clock::now();
  int sent = 0;
  do {
    const int result = socket->Send(buffer + sent, length - sent, 0);
    if (result != SOCKET_ERROR) {
      sent += result;
      continue;
    }
    int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK) {
      const auto spent = static_cast<DWORD>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count());
      if (spent < timeoutMs) {
        pollfd waitFor{static_cast<int>(socket->m_hSocket), POLLOUT, 0};
        if (::poll(&waitFor, 1, static_cast<int>(timeoutMs - spent)) >= 0) continue;
      }
      error = WSAETIMEDOUT;
    }
    CString message;
    VeskUtility::FormatErrorMessage(error, message);
    CString logLine;
    logLine.Format(" send failed. ( errno = %d - %s )", error, static_cast<const char*>(message));
    ::VeskDataLib::WriteMDLibLog(logLine);
    WSASetLastError(error);
    return 0;
  } while (sent < length);
  return 1;
}

// ---- the socket ----

CPSCSideSessionSocket::CPSCSideSessionSocket(IPSCFrameQueue* queue, CPSCSideSession* service, DWORD maxFrameBytes)
    : CPSCAsyncSocket(queue, service, maxFrameBytes), m_pService(service) {}

void CPSCSideSessionSocket::OnClose(int nErrorCode) {
  // The socket stays until the reconnect replaces it; only its own service is told.
  CAsyncSocket::OnClose(nErrorCode);
  if (m_pService) m_pService->ScheduleReconnect();
}

// ---- the notify window ----

class CPSCSideSession::CNotifyWindow : public CWnd {
 public:
  explicit CNotifyWindow(CPSCSideSession* service) : m_pService(service) {}
  ~CNotifyWindow() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = 0;
    if (m_pService->OnNotifyMessage(message, wParam, lParam, result)) return result;
    if (message == WM_TIMER && wParam == kSideReconnectTimer) {
      m_pService->OnReconnectTimer();
      return 0;
    }
    if (message == WM_DESTROY && m_pService->m_nReconnectTimerID != 0) {
      KillTimer(kSideReconnectTimer);
      m_pService->m_nReconnectTimerID = 0;
    }
    if (message == WM_VESK_MSG_IN) {
      const int low = LOWORD(wParam), high = HIWORD(wParam);
      return low >= 1 && low <= 6 && high >= 1 && high <= 6 ? 1 : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  CPSCSideSession* m_pService;
};

// ---- the session ----

CPSCSideSession::CPSCSideSession(IPSCSinkOwner* owner, IPSCFrameQueue* queue, DWORD maxFrameBytes,
                                 const SSideSessionTexts& texts, const char* windowName)
    : m_pOwner(owner), m_pQueue(queue), m_nMaxFrameBytes(maxFrameBytes), m_texts(texts), m_strWindowName(windowName) {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  if (holder && holder->GetDataSetting()) m_nSendTimeout = holder->GetDataSetting()->GetPushSendTimeout();
}

CPSCSideSession::~CPSCSideSession() {
  PSCDisconnect();
  m_pWnd.reset();
}

CWnd* CPSCSideSession::GetNotifyWindow() const { return m_pWnd && m_pWnd->GetSafeHwnd() ? m_pWnd.get() : nullptr; }

BOOL CPSCSideSession::CreateNotifyWindow() {
  if (m_pWnd && m_pWnd->GetSafeHwnd()) return TRUE;
  m_pWnd = std::make_unique<CNotifyWindow>(this);
  return m_pWnd->CreateEx(0, AfxRegisterWndClass(0), m_strWindowName, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
}

int CPSCSideSession::PSCConnect() {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  CString address = settings.GetPSCQueryServerAddress();
  unsigned port = settings.GetPSCQueryServerPort();
  if (address.IsEmpty() || port == 0) {
    address = settings.GetPSCServerAddress();
    port = settings.GetPSCServerPort();
  }
  auto fail = [&](const char* text) {
    ::VeskDataLib::WriteMDLibLogEx(m_texts.function, kSideSessionSource, __LINE__, "%s", text);
    m_bConnected = 0;
    return 0;
  };
  bool createFailed = false;
  const int fd = SideSessionOpen(address, port, kSideConnectLimitMs, createFailed);
  if (fd < 0) return fail(createFailed ? m_texts.createFailed : m_texts.connectFailed);
  {
    CString block = SideSessionLoginBlock();
    const ssize_t sent = ::send(fd, static_cast<const char*>(block), static_cast<size_t>(block.GetLength()), MSG_NOSIGNAL);
    block.Empty();
    if (sent <= 0) {
      ::close(fd);
      return fail(m_texts.loginFailed);
    }
  }
  auto socket = std::make_unique<CPSCSideSessionSocket>(m_pQueue, this, m_nMaxFrameBytes);
  if (!socket->Attach(fd, FD_READ | FD_CLOSE)) {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    return fail(m_texts.attachFailed);
  }
  m_pSocket = std::move(socket);
  m_bConnected = 1;
  OnSessionConnected();
  return 1;
}

int CPSCSideSession::PSCDisconnect() {
  if (m_pSocket) {
    m_pSocket->ShutDown(CAsyncSocket::both);
    m_pSocket->Close();
    m_pSocket.reset();
  }
  m_bConnected = 0;
  return 1;
}

void CPSCSideSession::SetReconnectSettings(int intervalMs, int spreadMs) {
  m_bHaveSettings = true;
  m_nReconnectInterval = intervalMs;
  m_nReconnectSpread = spreadMs;
}

DWORD CPSCSideSession::ReconnectDelay() const {
  int interval = m_nReconnectInterval, spread = m_nReconnectSpread;
  if (!m_bHaveSettings) {
    CVeskDataHolder* holder = CVeskDataHolder::Instance();
    if (holder && holder->GetDataSetting()) {
      interval = holder->GetDataSetting()->GetReconnectTimerInterval();
      spread = holder->GetDataSetting()->GetReconnectTimerRandomSeed();
    }
  }
  return SideSessionReconnectDelay(interval, spread, ::GetTickCount());
}

bool CPSCSideSession::WantsReconnect() const { return m_pOwner && m_pOwner->IsLibraryStarted(); }

int CPSCSideSession::ScheduleReconnect() {
  if (m_nReconnectTimerID != 0 || !WantsReconnect() || !m_pWnd || !m_pWnd->GetSafeHwnd()) return 0;
  const DWORD delay = ReconnectDelay();
  if (delay == 0) return 0;
  ::VeskDataLib::WriteMDLibLogEx(m_texts.function, kSideSessionSource, __LINE__,
                                 "- Try to Reconnect After %d  (ms).\n", static_cast<int>(delay));
  m_nReconnectTimerID = m_pWnd->SetTimer(kSideReconnectTimer, delay);
  return m_nReconnectTimerID != 0 ? 1 : 0;
}

void CPSCSideSession::OnReconnectTimer() {
  PSCDisconnect();
  if (!PSCConnect()) return;  // the timer fires again after the same delay
  OnSessionRestored();
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->KillTimer(kSideReconnectTimer);
  m_nReconnectTimerID = 0;
}

int CPSCSideSession::SendLine(const CString& line, const char* failure) {
  if (line.IsEmpty()) return 0;
  if (!m_bConnected && !PSCConnect()) {
    ::VeskDataLib::WriteMDLibLogEx(m_texts.function, kSideSessionSource, __LINE__, "%s- (0x%08X)", failure,
                                   static_cast<unsigned>(SideSessionErrorCode()));
    return 0;
  }
  if (SendAll(m_pSocket.get(), line, line.GetLength(), m_nSendTimeout)) return 1;
  ::VeskDataLib::WriteMDLibLogEx(m_texts.function, kSideSessionSource, __LINE__, "%s- (0x%08X)", failure,
                                 static_cast<unsigned>(SideSessionErrorCode()));
  return 0;
}

int CPSCSideSession::ConnectForRegistration(const char* failure) {
  if (m_bConnected || PSCConnect()) return 1;
  ::VeskDataLib::WriteMDLibLogEx(m_texts.function, kSideSessionSource, __LINE__, "%s", failure);
  return 0;
}

int CPSCSideSession::ResendActiveLines() {
  int all = 1;
  for (const auto& [key, line] : m_lstActive) all = SendLine(line, " 重送訂閱失敗") && all;
  return all;
}

int CPSCSideSession::AddKeyedLine(const std::string& key, const CString& addLine, const char* failure) {
  if (addLine.IsEmpty()) return 0;
  if (m_mapWindows[key]++ > 0) return 1;
  m_lstActive.emplace_back(key, addLine);
  return SendLine(addLine, failure);
}

int CPSCSideSession::RemoveKeyedLine(const std::string& key, const CString& cancelLine, const char* failure) {
  auto found = m_mapWindows.find(key);
  if (found == m_mapWindows.end()) return 0;
  if (--found->second > 0) return 1;
  m_mapWindows.erase(found);
  for (auto it = m_lstActive.begin(); it != m_lstActive.end(); ++it)
    if (it->first == key) {
      m_lstActive.erase(it);
      break;
    }
  // Nothing to cancel on a lost session: the reconnect sends only what is still active.
  if (cancelLine.IsEmpty() || !m_bConnected) return 1;
  return SendLine(cancelLine, failure);
}

// ---- news ----

namespace {
const SSideSessionTexts kNewsSessionTexts = {
    "PSC::CPSCNewsDataHandler::PSCConnect", "StockNews-CPSCSyncSocket::Create failed\n",
    "StockNews-CPSCSyncSocket::Connect failed\n", "個股新聞-傳送登入資料失敗\n",
    "PSC::CPSCNewsDataHandler::PSCConnectCPSCCommodityFilterConnector connection failed!"};
const SSideSessionTexts kWarrantSessionTexts = {
    "PSC::CPSCWarrantDataHandler::PSCConnect", "Warrant-CPSCSyncSocket::Create failed\n",
    "Warrant-CPSCSyncSocket::Connect failed\n", "權證歷史波動率-傳送登入資料失敗\n",
    "PSC::CPSCWarrantDataHandler::PSCConnectCPSCCommodityFilterConnector connection failed!"};
constexpr const char* kNewsConnectFailed = " CPSCNewsDataHandler::Connect failed\n";
}  // namespace

CPSCNewsDataHandler::CPSCNewsDataHandler(IPSCSinkOwner* owner, IPSCFrameQueue* queue, DWORD maxFrameBytes)
    : CPSCSideSession(owner, queue, maxFrameBytes, kNewsSessionTexts,
                      "CPSCNewsDataHandler::CNotifyWnd Notification Sink") {}

bool CPSCNewsDataHandler::WantsReconnect() const { return CPSCSideSession::WantsReconnect() && HasActiveKeys(); }

int CPSCNewsDataHandler::AddStockNewsWindow(uint32_t commodityId) {
  if (!ConnectForRegistration(kNewsConnectFailed)) return 0;
  return AddKeyedLine(SideKey("N", commodityId), SideSymbolLine("addSUBSCRIBEX:43*%s\n", commodityId),
                      " 傳送訂閱個股新聞失敗");
}
int CPSCNewsDataHandler::RemoveStockNewsWindow(uint32_t commodityId) {
  const int result = RemoveKeyedLine(SideKey("N", commodityId),
                                     SideSymbolLine("cancelSUBSCRIBEX:43*%s\n", commodityId), " 傳送取消訂閱個股新聞失敗");
  // The last window of the commodity left: its cached list goes with the subscription, so a later
  // subscription does not put pushed items on top of an old list.
  if (!HasActiveKey(SideKey("N", commodityId))) m_mapCachedNews.erase(commodityId);
  return result;
}
const std::deque<OrderType::SStockNews>* CPSCNewsDataHandler::CachedStockNews(uint32_t commodityId) const {
  if (!HasActiveKey(SideKey("N", commodityId))) return nullptr;
  auto found = m_mapCachedNews.find(commodityId);
  return found == m_mapCachedNews.end() ? nullptr : &found->second;
}
int CPSCNewsDataHandler::AddStockNewsContentWindow(const char* key) {
  if (SideContentQueryLine(key).IsEmpty() || !ConnectForRegistration(kNewsConnectFailed)) return 0;
  return AddKeyedLine(std::string("C") + (key ? key : ""), SideContentQueryLine(key), " 傳送個股新聞內容查詢失敗");
}
int CPSCNewsDataHandler::RemoveStockNewsContentWindow(const char* key) {
  return RemoveKeyedLine(std::string("C") + (key ? key : ""), CString(), nullptr);
}

void CPSCNewsDataHandler::SetWindowCount(HWND window, int count) {
  if (window && count != -1) m_mapWindowCounts.emplace(window, count);
}

int CPSCNewsDataHandler::DeliverStockNews(uint32_t commodityId, const std::deque<OrderType::SStockNews>& list,
                                          bool single, const std::vector<HWND>& windows, long today) {
  std::deque<OrderType::SStockNews>& cached = m_mapCachedNews[commodityId];
  std::deque<OrderType::SStockNews> merged;
  if (single) {
    merged = cached;
    merged.insert(merged.end(), list.begin(), list.end());
  } else {
    cached = list;
  }
  const std::deque<OrderType::SStockNews>& whole = single ? merged : cached;
  int sent = 0;
  for (HWND window : windows) {
    if (!::IsWindow(window)) continue;
    auto count = m_mapWindowCounts.find(window);
    if (count == m_mapWindowCounts.end()) {
      ::SendMessage(window, WM_VESK_STOCK_NEWS, static_cast<WPARAM>(commodityId), reinterpret_cast<LPARAM>(&whole));
    } else {
      std::deque<OrderType::SStockNews> filtered;
      int older = 0;
      for (const OrderType::SStockNews& news : whole) {
        if (std::atol(news.strDate) >= today) {
          filtered.push_back(news);
        } else if (older < count->second) {
          filtered.push_back(news);
          ++older;
        }
      }
      ::SendMessage(window, WM_VESK_STOCK_NEWS, static_cast<WPARAM>(commodityId), reinterpret_cast<LPARAM>(&filtered));
    }
    ++sent;
  }
  return sent;
}

// ---- warrants ----

CPSCWarrantDataHandler::CPSCWarrantDataHandler(IPSCSinkOwner* owner, IPSCFrameQueue* queue, DWORD maxFrameBytes)
    : CPSCSideSession(owner, queue, maxFrameBytes, kWarrantSessionTexts,
                      "CPSCWarrantDataHandler::CNotifyWnd Notification Sink") {}

namespace {
constexpr char kWarrantInfoFailed[] = " 傳送權證履約資訊查詢失敗";
constexpr char kWarrantGroupFailed[] = " 傳送股票相關權證查詢失敗";
}  // namespace

int CPSCWarrantDataHandler::RegisterWarrantInfo(uint32_t commodityId) { return Register(commodityId, false); }
int CPSCWarrantDataHandler::RegisterWarrantGroup(uint32_t commodityId) { return Register(commodityId, true); }

int CPSCWarrantDataHandler::Register(uint32_t commodityId, bool group) {
  if (!ConnectForRegistration(" CPSCWarrantDataHandler::Connect failed\n")) return 0;
  group ? SendWarrantGroupQuery(commodityId) : SendWarrantInfoQuery(commodityId);
  return 1;
}

void CPSCWarrantDataHandler::SendWarrantInfoQuery(uint32_t commodityId) {
  const CString line = SideSymbolLine("sendQUERY:41*24*%s\n", commodityId);
  if (line.IsEmpty()) return;
  m_strInfoLine = line;
  SendQuery(m_strInfoLine, kWarrantInfoFailed);
}

void CPSCWarrantDataHandler::SendWarrantGroupQuery(uint32_t commodityId) {
  const CString line = SideSymbolLine("sendQUERY:41*25*%s\n", commodityId);
  if (line.IsEmpty()) return;
  m_strGroupLine = line;
  SendQuery(m_strGroupLine, kWarrantGroupFailed);
}

void CPSCWarrantDataHandler::ResendStockNewsCommand() {
  if (!m_strInfoLine.IsEmpty()) SendQuery(m_strInfoLine, kWarrantInfoFailed);
  if (!m_strGroupLine.IsEmpty()) SendQuery(m_strGroupLine, kWarrantGroupFailed);
}

// Only over a session that stands: a line that cannot go now is kept for the reconnect's resend.
void CPSCWarrantDataHandler::SendQuery(const CString& line, const char* failure) {
  if (IsConnected() && GetSocket()) {
    SendAll(GetSocket(), line, line.GetLength(), SendTimeout());
    return;
  }
  ::VeskDataLib::WriteMDLibLogEx(Texts().function, kSideSessionSource, __LINE__, "%s- (0x%08X)", failure,
                                 static_cast<unsigned>(SideSessionErrorCode()));
}

}  // namespace PSC
