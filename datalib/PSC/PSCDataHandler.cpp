#include "PSCDataHandler.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CVeskDataSetting.h"
#include "CommodityHelperContext.h"
#include "CommodityTradingHelper.h"
#include "ConfigPaths.h"
#include "LoginInfo.h"
#include "PSCAlarmDataHandler.h"
#include "PSCCommodityBuilder.h"
#include "PSCCommodityCfg.h"
#include "PSCCommodityProfileConnector.h"
#include "PSCCommodityProfileReader.h"
#include "PSCFrameFormat.h"
#include "PSCDataConverter.h"
#include "PSCDataDispatcher.h"
#include "PSCFetchCommodityGroup.h"
#include "PSCFetchCommodityProfile.h"
#include "PSCRequestLines.h"
#include "PSCTimedConnect.h"
#include "PSCTrace.h"
#include "PSCWatchdog.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Socket.h"
#include "platform/Time.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"
#include "VeskErrorMessage.h"
#include "VeskSystemInfo.h"

namespace PSC {

namespace {

constexpr HRESULT kSessionFail = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT kSessionBadArgument = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT kSessionBadSocket = static_cast<HRESULT>(0x8007003Bu);
constexpr DWORD kConnectProbeMs = 200;
constexpr int kNewsCategories[] = {34, 54, 96};

CVeskDataMsgHandler* SessionMsgHandler() {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  return holder ? holder->GetMsgHandler() : nullptr;
}

// The error code of a failed send: the socket error in the HRESULT form when positive.
HRESULT SessionSendErrorCode() {
  const int error = WSAGetLastError();
  return error > 0 ? static_cast<HRESULT>(0x80070000u | (static_cast<uint32_t>(error) & 0xFFFFu))
                   : static_cast<HRESULT>(error);
}

// A TCP connection opened without blocking longer than the probe's limit; INVALID_SOCKET when
// the server is not there in time.
SOCKET OpenProbeConnection(const char* address, unsigned port, DWORD limitMs, bool& created) {
  created = false;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return INVALID_SOCKET;
  created = true;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<uint16_t>(port));
  target.sin_addr.s_addr = ::inet_addr(address);
  return FinishTimedConnect(fd, target, limitMs);
}

// Sends the whole block on the probe's socket, waiting for room at most limitMs.
bool SendProbeBlock(SOCKET fd, const CString& block, DWORD limitMs) {
  const char* data = block;
  size_t left = static_cast<size_t>(block.GetLength());
  while (left > 0) {
    const ssize_t sent = ::send(fd, data, left, MSG_NOSIGNAL);
    if (sent > 0) {
      data += sent;
      left -= static_cast<size_t>(sent);
      continue;
    }
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd waitFor{fd, POLLOUT, 0};
      if (::poll(&waitFor, 1, static_cast<int>(limitMs)) == 1) continue;
    }
    return false;
  }
  return true;
}

// The client description of the login block's REMARK line.
CString SessionRemarkText() {
  CString remark, part;
  int width = 0, height = 0;
  if (VeskUtility::GetScreenCoordinate(width, height)) remark.Format("%dx%d", width, height);
  part.Format(" ( %s )", static_cast<const char*>(VeskConfig::CGlobalSetting::Instance().GetVerInfoVersion()));
  remark += part;
  CString mac;
  if (VeskUtility::GetMAC(mac)) {
    part.Format(" ; %s", static_cast<const char*>(mac));
    remark += part;
  } else {
    remark += " ; <MAC>";
  }
  CString user;
  if (VeskUtility::GetCurrentUserName(user)) {
    part.Format(" ; %s", static_cast<const char*>(user));
    remark += part;
  }
  return remark;
}

CString SessionBrokerText() {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  CString broker = settings.GetCopartnershipName();
  CString id = settings.GetStockBrokerID();
  const int comma = id.Find(',');
  if (comma >= 0) id = id.Left(comma);
  if (!settings.IsDoGetDataSourceProfile() && !id.IsEmpty()) {
    CString suffix;
    suffix.Format("(%s)", static_cast<const char*>(id));
    broker += suffix;
  }
  return broker;
}

struct SSessionWait {
  CPSCDataHandler* handler;
  uint16_t market;
  const std::atomic<int>* flag;
  const char* progress = nullptr;  // reported every half second while waiting; a cancel ends the wait
  bool cancelled = false;
  std::chrono::steady_clock::time_point nextReport = std::chrono::steady_clock::now();
};

// The progress step of a wait: false when the user cancelled.
bool SessionWaitProgress(SSessionWait& wait) {
  if (!wait.progress || std::chrono::steady_clock::now() < wait.nextReport) return true;
  wait.nextReport = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  if (VeskDataLib::ReportExecutingProgress(wait.progress)) return true;
  wait.cancelled = true;
  return false;
}

}  // namespace

// ---- alerts ---------------------------------------------------------------------------------------------------

int CPSCDataHandler::AddAlarmGroup(int32_t groupIndex, const SAlarmGroupInfo& group) {
  return m_pAlarm ? m_pAlarm->AddAlarmGroup(groupIndex, group) : 0;
}
int CPSCDataHandler::RemoveAlarmGroup(int32_t groupIndex) { return m_pAlarm ? m_pAlarm->RemoveAlarmGroup(groupIndex) : 0; }
int CPSCDataHandler::AddAlarmCommodityID(int32_t alarmIndex, const SAlarmCommodityInfo& alarm) {
  return m_pAlarm ? m_pAlarm->AddAlarmCommodityID(alarmIndex, alarm) : 0;
}
int CPSCDataHandler::UpdateAlarmCommodityID(SAlarmCommodityMap alarms) {
  return m_pAlarm ? m_pAlarm->UpdateAlarmCommodityID(std::move(alarms)) : 0;
}
int CPSCDataHandler::RemoveAlarmCommodityID(int32_t alarmIndex) {
  return m_pAlarm ? m_pAlarm->RemoveAlarmCommodityID(alarmIndex) : 0;
}
int CPSCDataHandler::RegisterAlarmTriggerNotify(HWND window) {
  return m_pAlarm ? m_pAlarm->RegisterAlarmTriggerNotify(window) : 0;
}
int CPSCDataHandler::UnregisterAlarmTriggerNotify(HWND window) {
  return m_pAlarm ? m_pAlarm->UnregisterAlarmTriggerNotify(window) : 0;
}
int CPSCDataHandler::GetAlarmGroupInfo(SAlarmGroupMap& groups, SAlarmGroupOrder& order) {
  return m_pAlarm ? m_pAlarm->GetAlarmGroupInfo(groups, order) : 0;
}
int CPSCDataHandler::GetRegisterAlarmStockState(SAlarmCommodityMap& alarms) {
  return m_pAlarm ? m_pAlarm->GetRegisterAlarmStockState(alarms) : 0;
}
int CPSCDataHandler::GetRegisterAlarmInfo(int32_t alarmIndex, SAlarmCommodityInfo& alarm) {
  return m_pAlarm ? m_pAlarm->GetRegisterAlarmInfo(alarmIndex, alarm) : 0;
}
int CPSCDataHandler::AlarmStockMediaChange() { return m_pAlarm ? m_pAlarm->AlarmStockMediaChange() : 0; }
int CPSCDataHandler::GenerateAlarmGroupIndex() { return m_pAlarm ? m_pAlarm->GenerateAlarmGroupIndex() : -1; }
int CPSCDataHandler::GenerateAlarmIndex() { return m_pAlarm ? m_pAlarm->GenerateAlarmIndex() : -1; }
int CPSCDataHandler::SaveAlarmToFile() { return m_pAlarm ? m_pAlarm->SaveAlarmToFile() : 0; }
int CPSCDataHandler::GetAlarmIndexByRid(int rid) { return m_pAlarm ? m_pAlarm->FindAlarmIndexByRid(rid) : -1; }

IVeskDataHandler* CreatePSCDataHandler() { return new CPSCDataHandler(); }

EQuoteLoginState CPSCDataHandler::GetQuoteLoginState() const {
  switch (m_nLoginState.load()) {
    case 1: return EQuoteLoginState::eSent;
    case 2: return EQuoteLoginState::eRefused;
  }
  return EQuoteLoginState::eNotSent;
}

namespace {
// The library's own handler of type 1; a test may install another.
struct SPSCFactoryInstaller {
  SPSCFactoryInstaller() { SetMDLibDataHandlerFactory(&CreatePSCDataHandler); }
} g_pscFactoryInstaller;
}  // namespace

CPSCDataHandler::CPSCDataHandler() {
  for (int& on : m_eventSwitch) on = 1;
  m_nLastFastReconnect = ::GetTickCount();
}

void CPSCDataHandler::SetWatchdogIntervals(DWORD startupLimit, DWORD normalWait, DWORD interruptedWait,
                                           DWORD silenceLimit) {
  m_watchdogIntervals[0] = startupLimit;
  m_watchdogIntervals[1] = normalWait;
  m_watchdogIntervals[2] = interruptedWait;
  m_watchdogIntervals[3] = silenceLimit;
}

CPSCDataHandler::~CPSCDataHandler() {
  if (m_bStarted) Stop();
  if (m_bDataLoaded) FreeData();
  if (m_bInitialized) Finalize();
  if (m_bConnected) PSCDisconnect();
  CleanUpInitialize();
}

// ---- errors -------------------------------------------------------------------------------------------------

void CPSCDataHandler::RecordLastError(const char* text, HRESULT code) { VeskDataLib::SetMDLibLastError(code, text); }

void CPSCDataHandler::RecordSendError(const char* text) { RecordLastError(text, SessionSendErrorCode()); }

void CPSCDataHandler::SetLastError(const char* text, HRESULT code) { RecordLastError(text, code); }

// ---- life cycle ---------------------------------------------------------------------------------------------

void CPSCDataHandler::CleanUpInitialize() {
  // The side sessions go first: their sockets feed the dispatcher's queue.
  if (m_pAlarm) m_pAlarm->Finalize();
  m_pAlarm.reset();
  m_pNews.reset();
  m_pWarrant.reset();
  if (m_pWatchdog) m_pWatchdog->Stop();
  m_pWatchdog.reset();
  if (m_pDispatcher) m_pDispatcher->Stop();
  if (GetRunningSession() == this) SetRunningSession(nullptr);
  if (m_pSink) {
    m_pSink->SetDispatcher(nullptr);
    m_pSink.reset();
  }
  m_pDispatcher.reset();
  if (m_pBuilder) CommodityHelper::SetRepositories(nullptr, nullptr);
  m_pBuilder.reset();
}

int CPSCDataHandler::Initialize() {
  PSC_TRACE_METHOD(CPSCDataHandler, Initialize);
  if (m_bInitialized) return 0;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  for (int& count : m_nReFetchCount) count = settings.GetReFetchProfileCount();
  CString address = settings.GetPSCServerAddress();
  const unsigned port = settings.GetPSCServerPort();
  if (address.IsEmpty() || port == 0) {
    CString text;
    text.Format("取得連線資料失敗. %s:%d", static_cast<const char*>(address), static_cast<int>(port));
    RecordLastError(text, kSessionFail);
    MDLIB_ERROR("PSC::CPSCDataHandler::Initialize");
    PSC_LOG(" Something  Error. leave!");
    return 0;
  }
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  if (holder && holder->GetDataSetting()) m_nSendTimeout = holder->GetDataSetting()->GetPushSendTimeout();
  SetRunningSession(this);
  m_pSink = std::make_unique<CPSCNotifyWnd>(this, &m_items);
  bool ok = m_pSink->CreateSink() != FALSE;
  if (!ok) RecordLastError("建立通知視窗失敗", kSessionFail);
  if (ok) {
    if (holder) m_items.Attach(holder->GetMsgRepository(), holder->GetMsgHandler(), this);
    m_pDispatcher = std::make_unique<CPSCDataDispatcher>();
    m_pDispatcher->SetMaxFrameBytes(GetConfiguredMaxFrameBytes());
    m_pSink->SetDispatcher(m_pDispatcher.get());
    if (holder && holder->GetRepository() && holder->GetGroupRepository()) {
      m_pBuilder = std::make_unique<CPSCCommodityBuilder>(*holder->GetRepository(), *holder->GetGroupRepository());
      CommodityHelper::SetRepositories(holder->GetRepository(), holder->GetGroupRepository());
    }
    ok = PSCConnect() != 0;
  }
  if (ok) {
    // The side sessions connect when their first window registers.
    m_pNews = std::make_unique<CPSCNewsDataHandler>(this, m_pDispatcher.get(), m_pDispatcher->GetMaxFrameBytes());
    m_pWarrant =
        std::make_unique<CPSCWarrantDataHandler>(this, m_pDispatcher.get(), m_pDispatcher->GetMaxFrameBytes());
    m_pNews->SetSendTimeout(m_nSendTimeout);
    m_pWarrant->SetSendTimeout(m_nSendTimeout);
    // A side session that cannot be made is left out, as the alert session below: the library
    // runs without its news or warrant answers.
    if (!m_pNews->CreateNotifyWindow()) m_pNews.reset();
    if (!m_pWarrant->CreateNotifyWindow()) m_pWarrant.reset();
    m_pAlarm = std::make_unique<CPSCAlarmDataHandler>(this, m_pDispatcher.get(), m_pDispatcher->GetMaxFrameBytes());
    m_pAlarm->SetSendTimeout(m_nSendTimeout);
    if (!m_pAlarm->Initialize()) m_pAlarm.reset();
  }
  if (ok) {
    STimeCheckParam param;
    param.hSink = m_pSink->GetSafeHwnd();
    param.nStartupLimit = m_watchdogIntervals[0];
    param.nNormalWait = m_watchdogIntervals[1] ? m_watchdogIntervals[1] : settings.GetPushTimeoutInterval();
    param.nInterruptedWait = m_watchdogIntervals[2];
    param.nSilenceLimit = m_watchdogIntervals[3];
    param.pPushTime = &m_nPushTime;
    param.pConnected = &m_bConnected;
    param.nSnapshotMessage = CPSCNotifyWnd::kErrorSnapshot;
    param.pSignOfLife = &m_nLinkFrames;
    param.pStallReset = &m_bStallReset;
    m_bStallReset.store(false);
    m_pWatchdog = std::make_unique<CPSCWatchdog>(param);
    if (!m_pWatchdog->Create()) {
      RecordLastError("建立檢查時間執行緒失敗", kSessionFail);
      ok = false;
    }
  }
  if (ok && !m_pDispatcher->IsRunning() && !m_pDispatcher->Start()) {
    RecordLastError("啟動資料解析失敗", kSessionFail);
    ok = false;
  }
  if (!ok) {
    MDLIB_ERROR("PSC::CPSCDataHandler::Initialize");
    PSC_LOG(" Something  Error. leave!");
    if (m_bConnected) PSCDisconnect();
    CleanUpInitialize();
    return 0;
  }
  m_bInitialized = 1;
  return 1;
}

int CPSCDataHandler::Finalize() {
  PSC_TRACE_METHOD(CPSCDataHandler, Finalize);
  if (m_bConnected) PSCDisconnect();
  if (!m_bInitialized || m_bDataLoaded || m_bStarted) return 0;
  CleanUpInitialize();
  m_bInitialized = 0;
  return 1;
}

int CPSCDataHandler::Start() {
  PSC_TRACE_METHOD(CPSCDataHandler, Start);
  if (!m_bInitialized || !m_bDataLoaded || m_bStarted) return 0;
  bool ok = true;
  if (!m_pDispatcher->IsRunning() && !m_pDispatcher->Start()) {
    RecordLastError("啟動資料解析失敗", kSessionFail);
    ok = false;
  }
  RefreshRegionPriceQueryString();
  if (ok && !SendStartupSubscriptions()) ok = false;
  if (!ok) {
    MDLIB_ERROR("PSC::CPSCDataHandler::Start");
    PSC_LOG(" Something  Error. leave!");
    m_pDispatcher->Stop();
    return 0;
  }
  if (m_pWatchdog) m_pWatchdog->Resume();
  m_bStarted = 1;
  // Its result is not checked: a damaged alert file leaves the library running without alerts.
  if (m_pAlarm) m_pAlarm->Start();
  return 1;
}

int CPSCDataHandler::Stop() {
  PSC_TRACE_METHOD(CPSCDataHandler, Stop);
  if (!m_bInitialized || !m_bDataLoaded || !m_bStarted) return 0;
  if (m_pAlarm) m_pAlarm->Stop();
  if (m_bConnected) SendStartupCancellations();
  if (m_pWatchdog) m_pWatchdog->Pause();
  // Stopping the dispatcher drops what is still queued; none of it is decoded.
  if (m_pDispatcher && m_pDispatcher->IsRunning()) m_pDispatcher->Stop();
  m_bStarted = 0;
  return 1;
}

// ---- connection ---------------------------------------------------------------------------------------------

int CPSCDataHandler::PSCConnect() {
  PSC_TRACE_METHOD(CPSCDataHandler, PSCConnect);
  if (m_bConnected) return 0;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  CString address = settings.GetPSCServerAddress();
  const unsigned port = settings.GetPSCServerPort();
  auto fail = [&](const char* text, HRESULT code) {
    if (text) RecordLastError(text, code);
    MDLIB_ERROR("PSC::CPSCDataHandler::PSCConnect");
    PSC_LOG(" Something  Error. leave!");
    return 0;
  };
  if (address.IsEmpty() || port == 0) return fail("取得連線資訊失敗", kSessionBadArgument);
  const char* user = VeskConfig::GetLoginCalvenorID();
  const char* password = VeskConfig::GetLoginCalvenorPassword();
  CString block;
  FormatLoginCommand(block, user ? user : "", password ? password : "", SessionBrokerText(), SessionRemarkText(),
                     settings.GetIsEnablePSCAllSpeed());
  PSC_LOG(settings.GetIsEnablePSCAllSpeed() ? "Push no Buffer" : "Push has Buffer");
  PSC_LOG("Connect to push server ( Host: %s Port: %u )", static_cast<const char*>(address), port);
  VeskDataLib::OutputDSFunction("Connect to push server ( Host: %s Port: %u )\n", static_cast<const char*>(address),
                                port);
  bool created = false;
  SOCKET probe = OpenProbeConnection(address, port, kConnectProbeMs, created);
  if (!created) return fail("配置網路元件失敗", 8);
  if (probe == INVALID_SOCKET) {
    PostEvent(8, 0);
    RecordLastError("連線失敗", kSessionFail);
    if (CString(settings.GetPushName()).IsEmpty()) {
      CString text;
      text.Format(" 欲連結的主機( %s: %u )不存在或網路不通， \n 請檢查您的網路或聯絡負責的工程師。謝謝 ! \n\n『是』關閉程式 / 『否』繼續重試 \n",
                  static_cast<const char*>(address), port);
      if (AfxMessageBox(text, MB_YESNO | MB_ICONINFORMATION | MB_TOPMOST) == IDYES) {
        PSC_LOG(" [連結不到Push主機] 已建議使用者退出AP。使用者離開AP。");
        settings.SetExitAP(1);
        CWnd* main = AfxGetMainWnd();
        if (main && main->GetSafeHwnd()) ::PostMessage(main->GetSafeHwnd(), WM_COMMAND, 0xE001, 0);
      } else {
        PSC_LOG(" [連結不到Push主機] 已建議使用者退出AP後。使用者未退出AP，繼續重試。");
      }
    }
    return fail(nullptr, 0);
  }
  auto closeProbe = [&]() {
    ::shutdown(probe, SHUT_RDWR);
    ::close(probe);
  };
  if (!SendProbeBlock(probe, block, m_nSendTimeout)) {
    closeProbe();
    return fail("傳送登入資料失敗", kSessionFail);
  }
  block.Empty();
  if (!VeskDataLib::ReportExecutingProgress("等待登入結果")) {
    closeProbe();
    return fail("主動取消", kSessionFail);
  }
  // The login answer (channel 16) and whatever follows it are left in the socket: the push
  // socket's first read hands them to the frame cutter, so nothing the server sent is lost.
  m_nLoginState = 1;
  m_pSocket = new CPSCAsyncSocket(m_pDispatcher.get(), this, m_pDispatcher->GetMaxFrameBytes());
  if (!m_pSocket->Attach(probe, FD_READ | FD_CLOSE)) {
    closeProbe();
    ReleaseSocket();
    return fail("建立非同步網路連線失敗", kSessionBadSocket);
  }
  m_pSocket->SetRoomNotice(m_pSink->GetSafeHwnd(), CPSCNotifyWnd::kQueueRoom);
  m_pSocket->SetFrameCounter(&m_nLinkFrames);
  m_bConnected = 1;
  return 1;
}

void CPSCDataHandler::ResumeReading() {
  if (m_pSocket) m_pSocket->ResumeReading();
}

void CPSCDataHandler::ReleaseSocket() {
  if (!m_pSocket) return;
  m_pSocket->ShutDown(CAsyncSocket::both);
  m_pSocket->Close();
  delete m_pSocket;
  m_pSocket = nullptr;
}

int CPSCDataHandler::PSCDisconnect() {
  PSC_TRACE_METHOD(CPSCDataHandler, PSCDisconnect);
  if (!m_bConnected) return 0;
  if (m_pSocket) {
    PSC_LOG("Total received %llu bytes", static_cast<unsigned long long>(m_pSocket->GetBytesReceived()));
    PSC_LOG("Total send %llu bytes", static_cast<unsigned long long>(m_pSocket->GetBytesSent()));
    ReleaseSocket();
  }
  m_bConnected = 0;
  ResetLastDataChannel();
  return 1;
}

int CPSCDataHandler::PSCReconnect(int full) {
  PSC_TRACE_METHOD(CPSCDataHandler, PSCReconnect);
  if (!full) {
    const DWORD now = ::GetTickCount();
    if (now - m_nLastFastReconnect <= kFastReconnectSpacing) {
      PSC_LOG("[ 快速重連 ] Not Excute ! Time too Short !! ");
      return 1;
    }
    PSC_LOG("[ 快速重連 ]------ Doing Start ------ ");
    m_nLastFastReconnect = now;
  }
  if (m_nLoginState != 1) return 0;
  if (m_bConnected) PSCDisconnect();
  // A connect alone proves nothing (a server may take it and never answer): the stall is reset
  // by the login answer.
  if (!PSCConnect()) return 0;
  if (full) {
    if (IsPSCModifyCommofityProfile()) {
      PSCDisconnect();
      PostEvent(9, 0);
      return 1;
    }
    for (uint16_t market : {kMarketTFO, kMarketTFO2}) {
      if (market == kMarketTFO2 && VeskDataLib::IsMarketTypeDeny(eMarketTFO2)) continue;
      m_bReconnectMD5Check.store(1);
      SendStockMD5Query(market);
      if (!WaitStockMD5Reconnect()) {
        m_bReconnectMD5Check.store(0);
        return 0;
      }
    }
  }
  if (SendStartupSubscriptions() && ResendSubscriptions()) {
    // The windows' streams would otherwise stay silent until they register again.
    if (!ResendStreamQueries()) PSC_LOG(" stream queries not all sent again");
    if (!full) PSC_LOG("[ 快速重連 ]------ Doing End ------");
    return 1;
  }
  PSCDisconnect();
  PostEvent(9, 0);
  return 1;
}

int CPSCDataHandler::SendCommand(int length, const char* text) {
  if (!m_bConnected || !m_pSocket || !text || length <= 0) return 0;
  // Real time: the wait is for the server, not for the program's clock.
  const auto begin = std::chrono::steady_clock::now();
  int done = 0;
  while (done < length) {
    const int sent = m_pSocket->Send(text + done, length - done);
    if (sent > 0) {
      done += sent;
      continue;
    }
    const int error = WSAGetLastError();
    if (sent == SOCKET_ERROR && error == WSAEWOULDBLOCK) {
      // Wait for room instead of spinning, but never longer than the send time-out: a server that
      // stops reading must not hold the UI thread.
      const auto spent = static_cast<DWORD>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count());
      if (spent < m_nSendTimeout) {
        pollfd waitFor{static_cast<int>(m_pSocket->m_hSocket), POLLOUT, 0};
        if (::poll(&waitFor, 1, static_cast<int>(m_nSendTimeout - spent)) >= 0) continue;
      }
      WSASetLastError(WSAETIMEDOUT);
    }
    const int code = WSAGetLastError();
    CString message;
    VeskUtility::FormatErrorMessage(code, message);
    VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::SendCommand", __FILE__, __LINE__,
                                 " send failed. ( errno = %d - %s )", code, static_cast<const char*>(message));
    if (code == WSAETIMEDOUT) AsyncNotifyLostConnection();
    WSASetLastError(code);
    return 0;
  }
  return 1;
}

int CPSCDataHandler::StockNewsWindowChanged(uint32_t commodityId, bool added) {
  if (!m_pNews) return 0;
  if (!added) return m_pNews->RemoveStockNewsWindow(commodityId);
  if (!m_pNews->AddStockNewsWindow(commodityId)) return 0;
  // A window joining a subscription that stands sends no line, so the server answers it nothing:
  // it gets the list the subscription brought.
  if (const std::deque<OrderType::SStockNews>* cached = m_pNews->CachedStockNews(commodityId)) {
    std::deque<OrderType::SStockNews> list = *cached;
    DeliverStockNews(commodityId, &list, false);
  }
  return 1;
}

void CPSCDataHandler::SetStockNewsWindowCount(HWND window, int count) {
  if (m_pNews) m_pNews->SetWindowCount(window, count);
}

int CPSCDataHandler::DeliverStockNews(uint32_t commodityId, std::deque<OrderType::SStockNews>* list, bool single) {
  return m_pSink ? m_pSink->DeliverStockNews(commodityId, list, single) : 0;
}

// Today for the news windows' counts: the trading date of the listed stock market.
int CPSCDataHandler::DeliverStockNewsToWindows(uint32_t commodityId, const std::deque<OrderType::SStockNews>& list,
                                               bool single, const std::vector<HWND>& windows) {
  if (!m_pNews) return IPSCSinkOwner::DeliverStockNewsToWindows(commodityId, list, single, windows);
  LONG date = 0;
  long today = 0;
  if (QueryMarketProfile(5, 0, &date) && date > 0)
    today = (date >> 16) * 10000L + ((date >> 8) & 0xFF) * 100L + (date & 0xFF);
  return m_pNews->DeliverStockNews(commodityId, list, single, windows, today);
}

int CPSCDataHandler::StockNewsContentWindowChanged(const char* key, bool added) {
  if (!m_pNews) return 0;
  return added ? m_pNews->AddStockNewsContentWindow(key) : m_pNews->RemoveStockNewsContentWindow(key);
}

int CPSCDataHandler::WarrantQueryRegistered(uint32_t commodityId, bool group) {
  if (!m_pWarrant) return 0;
  return group ? m_pWarrant->RegisterWarrantGroup(commodityId) : m_pWarrant->RegisterWarrantInfo(commodityId);
}

void CPSCDataHandler::SendKeepAliveRequest() {
  if (!m_bStarted) return;
  static const char kTimeLine[] = "addSUBSCRIBE:255*1\n";
  VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::SendKeepAliveRequest", __FILE__, __LINE__,
                               SendCommand(sizeof kTimeLine - 1, kTimeLine) ? " *** KeepAlive Success! *** "
                                                                           : " *** KeepAlive Failed! *** ");
}

void CPSCDataHandler::AsyncNotifyLostConnection() {
  if (m_pSink && m_pSink->GetSafeHwnd()) ::PostMessage(m_pSink->GetSafeHwnd(), CPSCNotifyWnd::kLostConnection, 0, 0);
}

int CPSCDataHandler::NotifyConnectionLost() {
  if (!m_pSink || !m_pSink->GetSafeHwnd()) return 0;
  return ::PostMessage(m_pSink->GetSafeHwnd(), CPSCNotifyWnd::kLostConnection, 1, 0) ? 1 : 0;
}

void CPSCDataHandler::OnLoginAccepted() {
  // The decoder thread's call: the watchdog is made and ended on the UI thread, so only a flag it
  // reads is touched here.
  m_bStallReset.store(true);
}

void CPSCDataHandler::OnLoginRefused(const char* text) {
  m_nLoginState = 2;
  RecordLastError(text ? text : "", kSessionFail);
  PostEvent(16, 0);
}

void CPSCDataHandler::RelayNotifyEvent(int event, LONG value) {
  if (event == 1) {
    m_nPushTime.store(value);
    m_nPushTick.store(::GetTickCount());
  }
  // A refused session is never checked again (the watchdog ends on the UI thread, not the decoder's).
  if (event == 16 && m_pWatchdog) m_pWatchdog->Stop();
  if (event < 0 || event > 18 || !m_eventSwitch[event]) return;
  CVeskDataMsgHandler* handler = SessionMsgHandler();
  if (!handler) return;
  handler->PostSystemEvent(event, value);
  if (event >= 1 && event <= 8) handler->BroadcastSysEvent(event, value);
}

BOOL CPSCDataHandler::IsEventEnabled(int event) {
  return event >= 0 && event <= 18 && m_eventSwitch[event] ? TRUE : FALSE;
}

void CPSCDataHandler::SetEventSwitch(int event, BOOL on) {
  if (event >= 0 && event <= 18) m_eventSwitch[event] = on ? 1 : 0;
}

uint64_t CPSCDataHandler::GetNetworkFlowReceiveInBytes() {
  return m_bConnected && m_pSocket ? m_pSocket->GetBytesReceived() : 0;
}

uint64_t CPSCDataHandler::GetNetworkFlowSendInBytes() {
  return m_bConnected && m_pSocket ? m_pSocket->GetBytesSent() : 0;
}

// ---- subscriptions ------------------------------------------------------------------------------------------

int CPSCDataHandler::AddSubscribe(uint32_t commodityId, VeskDataGroup::EDataGroupType group) {
  return SubscribeCommodityData(commodityId, group, 0);
}
int CPSCDataHandler::CancelSubscribe(uint32_t commodityId, VeskDataGroup::EDataGroupType group) {
  return UnsubscribeCommodityData(commodityId, group, 0);
}
int CPSCDataHandler::AddSubscribeEx(uint32_t commodityId, VeskDataGroup::EDataGroupType group, int selector) {
  return SubscribeCommodityData(commodityId, group, selector);
}
int CPSCDataHandler::CancelSubscribeEx(uint32_t commodityId, VeskDataGroup::EDataGroupType group, int selector) {
  return UnsubscribeCommodityData(commodityId, group, selector);
}

BOOL CPSCDataHandler::DataRegistrationRemove(uint32_t commodityId, int group, bool removeCommodity) {
  auto it = m_mapDataRegistration.find(commodityId);
  if (it == m_mapDataRegistration.end()) return FALSE;
  it->second.erase(group);
  if (removeCommodity || it->second.empty()) m_mapDataRegistration.erase(it);
  return TRUE;
}

// An international commodity's tick list starts at its exchange's open (its profile row), or,
// without a row, at its own trading open time.
bool CPSCDataHandler::TickStartTimeOf(uint32_t commodityId, int group, LONG& start) {
  if (group != VeskDataGroup::eCommonAskBidPriceVolumeData) return false;
  const CVeskCommodity* commodity = FindCommodity(commodityId);
  if (!commodity || commodity->GetType() != eMarketINT) return false;
  int open = -1;
  if (QueryINTProfile(commodityId, 1, &open) && open >= 0) {
    start = open;
    return true;
  }
  LONG own = -1;
  if (!CommodityHelper::GetProductOpenTime(commodity, own) || own < 0) return false;
  start = own;
  return true;
}

int CPSCDataHandler::SubscribeCommodityData(uint32_t commodityId, int group, int extra) {
  if (!m_bStarted) return 0;
  auto inserted = m_mapDataRegistration.try_emplace(commodityId);
  const bool newCommodity = inserted.second;
  const bool newGroup = inserted.first->second.insert(group).second;
  auto undo = [&]() {
    if (newGroup) DataRegistrationRemove(commodityId, group, newCommodity);
    return 0;
  };
  LONG start = -1;
  const LONG* startTime = TickStartTimeOf(commodityId, group, start) ? &start : nullptr;
  // A pair the server pushes already gets no second history, so the record's day is kept.
  const BYTE channel = GetDataGroupChannel(group);
  const bool pushed = IsLineSubscribedDataGroup(group) && channel &&
                      GetSubscriptionCount(QueryServerKeyByCommodityID(commodityId), channel, group) > 0;
  if (!AnnounceCommodityGroupData(group, commodityId, startTime, pushed)) return undo();
  if (!IsLineSubscribedDataGroup(group)) return 1;
  return SendSubscribe(commodityId, group, extra) ? 1 : undo();
}

int CPSCDataHandler::UnsubscribeCommodityData(uint32_t commodityId, int group, int extra) {
  if (!m_bStarted) return 0;
  if (IsLineSubscribedDataGroup(group) && !SendUnsubscribe(commodityId, group, extra)) return 0;
  auto it = m_mapDataRegistration.find(commodityId);
  if (it == m_mapDataRegistration.end() || !it->second.count(group)) return 0;
  return DataRegistrationRemove(commodityId, group, false) ? 1 : 0;
}

int CPSCDataHandler::SendSubscribe(uint32_t commodityId, int group, int extra) {
  const BYTE channel = GetDataGroupChannel(group);
  if (!channel) return 0;
  const uint32_t key = QueryServerKeyByCommodityID(commodityId);
  if (!key) return 0;
  CString line;
  if (group == 19 || group == 20)
    MakeEntrustSubscribeLine(line, kAddSubscribe, channel, key, extra);
  else
    MakeSubscribeLine(line, kAddSubscribe, channel, key);
  auto& channels = m_mapSubscription[key];
  auto channelIt = channels.find(channel);
  if (channelIt == channels.end()) {
    // The registration stands even when its first line does not go out: a send fails on a link
    // that is being repaired, and the reconnect sends every registered (key, channel) again.
    channels[channel][group] = 1;
    if (!line.IsEmpty()) SendCommand(line);
    return 1;
  }
  auto groupIt = channelIt->second.find(group);
  if (groupIt == channelIt->second.end()) {
    channelIt->second[group] = 1;
    return !line.IsEmpty() && SendCommand(line) ? 1 : 0;
  }
  ++groupIt->second;
  return 1;
}

int CPSCDataHandler::SendUnsubscribe(uint32_t commodityId, int group, int extra) {
  const BYTE channel = GetDataGroupChannel(group);
  if (!channel) return 0;
  const uint32_t key = QueryServerKeyByCommodityID(commodityId);
  if (!key) return 0;
  CString line;
  if (group == 19 || group == 20) {
    if (extra != 0) MakeEntrustSubscribeLine(line, kCancelSubscribe, channel, key, extra);
  } else {
    MakeSubscribeLine(line, kCancelSubscribe, channel, key);
  }
  auto keyIt = m_mapSubscription.find(key);
  if (keyIt == m_mapSubscription.end()) return 0;
  auto channelIt = keyIt->second.find(channel);
  if (channelIt == keyIt->second.end()) return 0;
  auto groupIt = channelIt->second.find(group);
  if (groupIt == channelIt->second.end()) return 0;
  if (groupIt->second > 0) --groupIt->second;
  if (groupIt->second == 0) channelIt->second.erase(groupIt);
  if (!channelIt->second.empty()) return 1;
  keyIt->second.erase(channelIt);
  if (keyIt->second.empty()) m_mapSubscription.erase(keyIt);
  return !line.IsEmpty() && SendCommand(line) ? 1 : 0;
}

uint32_t CPSCDataHandler::GetSubscriptionCount(uint32_t serverKey, BYTE channel, int group) const {
  auto keyIt = m_mapSubscription.find(serverKey);
  if (keyIt == m_mapSubscription.end()) return 0;
  auto channelIt = keyIt->second.find(channel);
  if (channelIt == keyIt->second.end()) return 0;
  auto groupIt = channelIt->second.find(group);
  return groupIt == channelIt->second.end() ? 0 : groupIt->second;
}

int CPSCDataHandler::ResendSubscriptions() {
  if (!m_bConnected) return 0;
  for (const auto& [key, channels] : m_mapSubscription) {
    for (const auto& entry : channels) {
      CString line;
      MakeSubscribeLine(line, kAddSubscribe, entry.first, key);
      if (line.IsEmpty() || !SendCommand(line)) return 0;
    }
  }
  return 1;
}

void CPSCDataHandler::SendQuoteHostNameQuery() {
  static const char kLine[] = "sendQUERY:1*17\n";
  if (!SendCommand(sizeof kLine - 1, kLine)) RecordSendError("傳送查詢報價主機名稱指令失敗");
}

int CPSCDataHandler::SendStartupSubscriptions() {
  PSC_TRACE_METHOD(CPSCDataHandler, SendStartupSubscriptions);
  SendQuoteHostNameQuery();
  auto send = [this](const CString& line, const char* failure) {
    if (SendCommand(line)) return true;
    RecordSendError(failure);
    return false;
  };
  CString line;
  for (int category : kNewsCategories) {
    line.Format("addSUBSCRIBE:43*%d\n", category);
    if (!send(line, "訂閱即時新聞指令失敗")) return 0;
    line.Format("sendQUERY:43*2*%d\n", category);
    if (!send(line, "傳送新聞查詢指令失敗")) return 0;
    line.Format("sendQUERY:43*12*%d\n", category);
    if (!send(line, "傳送新聞日期查詢指令失敗")) return 0;
  }
  if (!send("addSUBSCRIBE:43*9\n", "訂閱沃翎快訊指令失敗")) return 0;
  if (!send("addSUBSCRIBE:255*1\n", "傳送時間訂閱指令失敗")) return 0;
  if (!send("addSUBSCRIBE:255*4\n", "傳送跨日訊息訂閱指令失敗")) return 0;
  send("sendQUERY:255*2*32*40*50\n", "傳送查詢市場交易日期指令失敗");  // start-up goes on without it
  if (!send("addSUBSCRIBE:34*48*55*56*63\n", "傳送訂閱國際指數清盤資訊指令失敗")) return 0;
  if (!send("sendQUERY:51*8\n", "傳送查詢券商資訊指令失敗")) return 0;
  if (!send("addSUBSCRIBE:31*0\n", "訂閱股票基本資料變更通知")) return 0;
  if (!send("addSUBSCRIBE:56*32*33\n", "傳送訂閱巨量指令失敗")) return 0;
  SendINTMarketQuery();  // its result does not decide the start
  return 1;
}

void CPSCDataHandler::SendStartupCancellations() {
  SendCommand("cancelSUBSCRIBE:56*32*33\n");
  SendCommand("cancelSUBSCRIBE:31*0\n");
  SendCommand("cancelSUBSCRIBE:34*48*55*56*63\n");
  CString line;
  for (int category : kNewsCategories) {
    line.Format("cancelSUBSCRIBE:43*%d\n", category);
    SendCommand(line);
  }
  SendCommand("cancelSUBSCRIBE:43*9\n");
  SendCommand("cancelSUBSCRIBE:255*4\n");
  SendCommand("cancelSUBSCRIBE:255*1\n");
}

// ---- query senders ------------------------------------------------------------------------------------------

void CPSCDataHandler::SendStreamLine(const CString& line, const char* failure) {
  if (line.IsEmpty()) return;
  if (m_setStreamLines.insert(line).second) m_lstStreamLines.push_back(line);
  if (!SendCommand(line)) RecordSendError(failure);
}

int CPSCDataHandler::ResendStreamQueries() {
  if (!m_bConnected) return 0;
  int all = 1;
  for (const CString& line : m_lstStreamLines) all = SendCommand(line) && all;
  return all;
}

void CPSCDataHandler::SendNewsContentQuery(int kind, int number) {
  const int category = NewsContentCategory(kind);
  if (!category) return;
  CString line, failure;
  line.Format("sendQUERY:43*3*%d*%d\n", category, number);
  failure.Format("傳送新聞內容[%d]失敗", number);
  SendStreamLine(line, failure);
}

void CPSCDataHandler::SendMarDataQuery(uint32_t commodityId) {
  const uint32_t key = QueryServerKeyByCommodityID(commodityId);
  if (!key) return;
  CString line;
  line.Format("sendQUERY:28*1*%d\n", static_cast<int>(key));
  SendStreamLine(line, "傳送MarData查詢失敗");
}

void CPSCDataHandler::SendStockAnalysisQuery(uint32_t commodityId) {
  if (commodityId == 0xFFFFFFFFu) return;
  CVeskCommodity* commodity = FindCommodity(commodityId);
  if (!commodity) return;
  CString line;
  line.Format("sendQUERY:43*8*%s\n", commodity->GetSymbol());
  SendStreamLine(line, "傳送盤前分析查詢失敗");
}

void CPSCDataHandler::SendPublicNewsQuery(int number) {
  CString line;
  line.Format("sendQUERY:43*9*%d\n", number);
  SendStreamLine(line, "傳送公告資訊查詢失敗");
}

void CPSCDataHandler::SendREGBrokerQuery(uint32_t commodityId) {
  const uint32_t key = QueryServerKeyByCommodityID(commodityId);
  if (!key) return;
  CString line;
  line.Format("sendQUERY:41*23*%d\n", static_cast<int>(key));
  SendStreamLine(line, "傳送興櫃推薦券商資料查詢失敗");
}

void CPSCDataHandler::SendF9DataQuery(int marketType, int item, int range) {
  CString line;
  const int market = MarketTypeToMarketId(marketType);
  if (range == -1)
    line.Format("sendQUERY:51*%d*%d\n", item, market);
  else
    line.Format("sendQUERY:51*%d*%d*%d\n", item, market, range);
  SendStreamLine(line, "傳送F9資料查詢失敗");
}

void CPSCDataHandler::SendRegionPriceQuery(const char* key) {
  // The answer's decoder reads the copy: it must be this query's key, which the global settings
  // only take after the query has gone out.
  {
    std::lock_guard<std::mutex> guard(m_regionQueryLock);
    m_strRegionPriceQuery = key ? key : "";
  }
  CString line;
  line.Format("sendQUERY:27*41*%s\n", key ? key : "");
  SendStreamLine(line, "傳送區間成交價資料查詢失敗");
}

void CPSCDataHandler::SendPriceDataAfterClearQuery(uint32_t commodityId) {
  const uint32_t key = QueryServerKeyByCommodityID(commodityId);
  if (!key) return;
  CString line;
  line.Format("sendQUERY:42*11*%d\n", static_cast<int>(key));
  SendStreamLine(line, "傳送清盤前當天漲跌停價資料查詢失敗");
}

void CPSCDataHandler::SendBrokerInvestItemQuery(const char* key) {
  CString line;
  line.Format("sendQUERY:54*2*%s\n", key && *key ? key : "idpkeepv");
  SendStreamLine(line, "[券商自設]傳送嵐碩智慧選查詢失敗");
}

void CPSCDataHandler::SendInvestReportQuery(int a, int b, int c, const char* text) {
  CString line;
  if (text && *text)
    line.Format("sendQUERY:54*1*%d*%d*%d*%s\n", a, b, c, text);
  else
    line.Format("sendQUERY:54*1*%d*%d*%d\n", a, b, c);
  SendStreamLine(line, "傳送嵐碩智慧選查詢失敗");
}

void CPSCDataHandler::SubscribeTaipeiExchangeTick() { SendStreamLine("addSUBSCRIBE:60*1\n", "訂閱即期外匯Tick失敗"); }

void CPSCDataHandler::SubscribeTaipeiExchange() { SendStreamLine("addSUBSCRIBE:60*2\n", "訂閱即期外匯盤面失敗"); }

void CPSCDataHandler::SendStockMD5Query(uint16_t marketId) {
  m_bMD5Received.store(0);
  CString line, text;
  line.Format("sendQUERY:31*1*marketId%d.md5\n", static_cast<int>(marketId));
  if (!SendCommand(line)) {
    text.Format("傳送查詢MD5[%d]失敗", static_cast<int>(marketId));
    RecordSendError(text);
  }
  if (m_pDispatcher && !m_pDispatcher->IsRunning()) m_pDispatcher->Start();
  text.Format("查詢[%d]MD5資料", static_cast<int>(marketId));
  if (!VeskDataLib::ReportExecutingProgress(text)) RecordLastError("SendStockMD5Query", kSessionFail);
}

void CPSCDataHandler::SendStockDataQuery(uint16_t marketId) {
  CString line, text;
  line.Format("sendQUERY:31*1*marketId%d.gz\n", static_cast<int>(marketId));
  if (!SendCommand(line)) {
    text.Format("傳送查詢基本資料[%d]失敗", static_cast<int>(marketId));
    RecordSendError(text);
  }
  if (!VeskDataLib::ReportExecutingProgress("查詢Socket資料")) RecordLastError("SendStockDataQuery", kSessionFail);
}

// The foreign futures' data asked again after their exchange cleared; no progress is reported.
void CPSCDataHandler::SendStockDataQuery_BK(uint16_t marketId) {
  CString line, text;
  line.Format("sendQUERY:31*1*marketId%d.gz\n", static_cast<int>(marketId));
  VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::SendStockDataQuery_BK", __FILE__, __LINE__,
                               " 送出 sendQUERY marketId%d.gz", static_cast<int>(marketId));
  if (!SendCommand(line)) {
    text.Format("BK 傳送查詢基本資料[%d]失敗", static_cast<int>(marketId));
    RecordSendError(text);
  }
}

// ---- commodity keys and market tables -----------------------------------------------------------------------

void CPSCDataHandler::MapCommodityServerKey(uint32_t commodityId, uint32_t serverKey) {
  if (m_pBuilder) m_pBuilder->MapCommodityServerKey(commodityId, serverKey);
}

uint32_t CPSCDataHandler::QueryServerKeyByCommodityID(uint32_t commodityId) const {
  if (!m_pBuilder) return 0;
  const uint32_t key = m_pBuilder->QueryServerKeyByCommodityID(commodityId);
  return key == 0xFFFFFFFFu ? 0 : key;
}

uint32_t CPSCDataHandler::QueryCommodityIDByMarketAndSysId(int market, int systemNumber) {
  if (!m_pBuilder) return 0xFFFFFFFFu;
  return m_pBuilder->QueryCommodityIDByServerKey(static_cast<uint32_t>(market) << 16 |
                                                 (static_cast<uint32_t>(systemNumber) & 0xFFFFu));
}

BOOL CPSCDataHandler::FindCommodityByServerKey(uint32_t serverKey, uint32_t* commodityId) {
  if (!m_pBuilder || !commodityId) return FALSE;
  const uint32_t id = m_pBuilder->QueryCommodityIDByServerKey(serverKey);
  if (id == 0xFFFFFFFFu) return FALSE;
  *commodityId = id;
  return TRUE;
}

BOOL CPSCDataHandler::GetMarketMD5(uint16_t marketId, CString& text) const {
  std::lock_guard<std::mutex> guard(m_marketLock);
  auto it = m_mapMarketMD5.find(marketId);
  if (it == m_mapMarketMD5.end()) {
    text.Empty();
    return FALSE;
  }
  text = it->second;
  return TRUE;
}

void CPSCDataHandler::SetMarketSocketData(uint16_t marketId, LONG value) {
  std::lock_guard<std::mutex> guard(m_marketLock);
  m_mapMarketSocketData[marketId] = value;
}

LONG CPSCDataHandler::GetMarketSocketData(uint16_t marketId) const {
  std::lock_guard<std::mutex> guard(m_marketLock);
  auto it = m_mapMarketSocketData.find(marketId);
  return it == m_mapMarketSocketData.end() ? 0 : it->second;
}

void CPSCDataHandler::SetMarketProfile(int marketType, LONG date, LONG openTime, LONG closeTime, LONG extTime) {
  if (marketType < 1 || marketType > 24) return;
  std::lock_guard<std::mutex> guard(m_profileLock);
  m_marketProfile[marketType][0] = date;
  m_marketProfile[marketType][1] = openTime;
  m_marketProfile[marketType][2] = closeTime;
  m_marketProfile[marketType][3] = extTime;
}

BOOL CPSCDataHandler::QueryMarketProfile(int marketType, int item, LONG* value) {
  if (marketType < 1 || marketType > 24 || item < 0 || item > 3 || !value) return FALSE;
  std::lock_guard<std::mutex> guard(m_profileLock);
  *value = m_marketProfile[marketType][item];
  return TRUE;
}

// The international rows of the configuration, found by the commodity's symbol. Only rows are
// handed out while the profile lock is held: the exchange replies rewrite their date and times.
static const SProfileCfgLine* FindInternationalProfileRow(CPSCCommodityCfg* cfg, const CVeskCommodity* commodity) {
  if (!cfg || !cfg->IsLoaded() || !commodity || commodity->GetType() != eMarketINT) return nullptr;
  const SProfileCfgLine* rows = cfg->GetINTProfileList();
  const uint32_t count = cfg->GetINTProfileCount();
  for (uint32_t i = 0; rows && i < count; ++i) {
    if (std::strcmp(static_cast<const char*>(rows[i].Symbol), commodity->GetSymbol()) == 0) return &rows[i];
  }
  return nullptr;
}

static int PackedTimeOrZero(int32_t number) {
  LONG packed = 0;
  return TimeNumberToPackedTime(number, &packed) ? static_cast<int>(packed) : 0;
}

BOOL CPSCDataHandler::QueryINTProfile(uint32_t commodityId, int item, int* value) {
  if (!value || item < 0 || item > 3) return FALSE;
  std::lock_guard<std::mutex> guard(m_profileLock);
  const SProfileCfgLine* row = FindInternationalProfileRow(m_pCfg.get(), FindCommodity(commodityId));
  if (!row) return FALSE;
  switch (item) {
    case 0: {
      LONG packed = 0;
      *value = DateNumberToPackedDate(row->Date, &packed) ? static_cast<int>(packed) : 0;
      break;
    }
    case 1: *value = PackedTimeOrZero(row->OpenTime); break;
    case 2: *value = PackedTimeOrZero(row->CloseTime); break;
    default: *value = row->TimeOffset; break;
  }
  return TRUE;
}

BOOL CPSCDataHandler::QueryINTNonTradeTime(uint32_t commodityId, int* start, int* end) {
  if (!start || !end) return FALSE;
  std::lock_guard<std::mutex> guard(m_profileLock);
  const SProfileCfgLine* row = FindInternationalProfileRow(m_pCfg.get(), FindCommodity(commodityId));
  if (!row || !row->TwoSession) return FALSE;
  // The pause between the two sessions: the first one's close to the second one's open.
  LONG first = 0, second = 0;
  if (TimeNumberToPackedTime(row->FirstClose, &first) && TimeNumberToPackedTime(row->SecondOpen, &second)) {
    *start = static_cast<int>(first);
    *end = static_cast<int>(second);
  } else {
    *start = *end = 0;
  }
  return TRUE;
}

BOOL CPSCDataHandler::QueryMarketNonTradeTime(int marketType, int* start, int* end) {
  if (!start || !end) return FALSE;
  const uint16_t marketId = MarketTypeToMarketId(marketType);
  int32_t from = 0, to = 0;
  std::lock_guard<std::mutex> guard(m_profileLock);
  if (!marketId || !m_pCfg || !m_pCfg->GetMarketNoTrade(marketId, from, to)) return FALSE;
  *start = from;
  *end = to;
  return TRUE;
}

void CPSCDataHandler::SetCommodityProperty(uint32_t commodityId, LONG value, ECommodityProperty property) {
  if (CVeskCommodity* commodity = FindCommodity(commodityId)) commodity->SetProperty(property, value);
}

namespace {

// The commodities of the market group of `marketType` that belong to `exchange`.
std::vector<uint32_t> CommoditiesOfExchange(int marketType, int exchange) {
  std::vector<uint32_t> ids;
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskCommodityGroupRepository* groups = holder ? holder->GetGroupRepository() : nullptr;
  CVeskCommodityGroup* market = groups ? groups->GetMarketGroup(marketType) : nullptr;
  for (uint32_t i = 0; market && i < market->GetCount(); ++i) {
    const uint32_t id = market->GetAt(i);
    CVeskCommodity* commodity = id == 0xFFFFFFFFu ? nullptr : FindCommodity(id);
    if (!commodity || commodity->GetType() != marketType) continue;
    LONG value = -1;
    if (commodity->GetProperty(eCPStrikePriceDot, &value) && value == exchange) ids.push_back(id);
  }
  return ids;
}

}  // namespace

int CPSCDataHandler::ReGetMarketINTData(int exchange) {
  VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::ReGetMarketINTData", __FILE__, __LINE__, " %d ", exchange);
  const std::vector<uint32_t> ids = CommoditiesOfExchange(eMarketINT, exchange);
  static const int kGroups[] = {3, 10, 0};
  for (uint32_t id : ids) {
    for (int group : kGroups) UnsubscribeCommodityData(id, group, 0);
    for (int group : kGroups) SubscribeCommodityData(id, group, 0);
  }
  return ids.empty() ? 0 : 1;
}

int CPSCDataHandler::ReGetMarketData(int market, int exchange) {
  VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::ReGetMarketData", __FILE__, __LINE__, " %d ", market);
  if (market != 63) {
    SendStockMD5Query(static_cast<uint16_t>(market));
    return 1;
  }
  SendStockDataQuery_BK(static_cast<uint16_t>(market));
  for (uint32_t id : CommoditiesOfExchange(eMarketGFT, exchange)) {
    UnsubscribeCommodityData(id, 10, 0);
    SubscribeCommodityData(id, 10, 0);
  }
  return 1;
}

// ---- international exchanges and the usage report -------------------------------------------------------

int CPSCDataHandler::SendQueryINTDataInfoToPSC(const std::vector<int>& exchanges) {
  if (exchanges.empty()) return 0;
  CString line, part;
  line.Format("sendQUERY:1*18*%d", 48);
  for (int exchange : exchanges) {
    part.Format("*%d", exchange);
    line += part;
  }
  line += "\n";
  if (SendCommand(line)) return 1;
  RecordSendError("傳送查詢國際商品資訊市場資料指令失敗");
  return 0;
}

int CPSCDataHandler::SendQueryINTDataInfoToPSC(int exchange) {
  return SendQueryINTDataInfoToPSC(std::vector<int>{exchange});
}

int CPSCDataHandler::SendINTMarketQuery() {
  CVeskDataHolder* holder = CVeskDataHolder::Instance();
  CVeskCommodityGroupRepository* groups = holder ? holder->GetGroupRepository() : nullptr;
  CVeskCommodityGroup* market = groups ? groups->GetMarketGroup(eMarketINT) : nullptr;
  std::vector<int> order;
  {
    std::lock_guard<std::mutex> guard(m_exchangeLock);
    m_mapExchange.clear();
    for (uint32_t i = 0; market && i < market->GetCount(); ++i) {
      const uint32_t id = market->GetAt(i);
      CVeskCommodity* commodity = id == 0xFFFFFFFFu ? nullptr : FindCommodity(id);
      if (!commodity || commodity->GetType() != eMarketINT) continue;
      LONG exchange = -1;
      if (!commodity->GetProperty(eCPStrikePriceDot, &exchange) || exchange == -1) continue;
      auto inserted = m_mapExchange.try_emplace(static_cast<int>(exchange));
      if (inserted.second) order.push_back(static_cast<int>(exchange));
      inserted.first->second.commodities.push_back(static_cast<int32_t>(id));
    }
  }
  return SendQueryINTDataInfoToPSC(order);
}

BOOL CPSCDataHandler::GetINTCommodityIdsByExchID(int exchange, std::vector<int32_t>& ids) const {
  std::lock_guard<std::mutex> guard(m_exchangeLock);
  auto it = m_mapExchange.find(exchange);
  if (it == m_mapExchange.end()) return FALSE;
  ids = it->second.commodities;
  return TRUE;
}

uint32_t CPSCDataHandler::GetINTCommodityIdByExchID(int exchange, int index) {
  std::vector<int32_t> ids;
  if (!GetINTCommodityIdsByExchID(exchange, ids) || index < 0 || static_cast<size_t>(index) >= ids.size())
    return 0xFFFFFFFFu;
  return static_cast<uint32_t>(ids[static_cast<size_t>(index)]);
}

BOOL CPSCDataHandler::QueryINTTradeDay(int commodityId, WORD* year, BYTE* month, BYTE* day) {
  CVeskCommodity* commodity = FindCommodity(static_cast<uint32_t>(commodityId));
  if (!commodity || commodity->GetType() != eMarketINT) return FALSE;
  LONG exchange = -1;
  if (!commodity->GetProperty(eCPStrikePriceDot, &exchange)) return FALSE;
  std::lock_guard<std::mutex> guard(m_exchangeLock);
  auto it = m_mapExchange.find(static_cast<int>(exchange));
  if (it == m_mapExchange.end()) return FALSE;
  if (year) *year = it->second.year;
  if (month) *month = it->second.month;
  if (day) *day = it->second.day;
  return TRUE;
}

namespace {
// A report text as one field: the line has no escape, so a field separator or a line end in a
// caller's text would add fields or a request line of its own.
CString UsageReportField(const char* text) {
  CString field(text ? text : "");
  field.Replace('*', ' ');
  field.Replace('\r', ' ');
  field.Replace('\n', ' ');
  return field;
}
}  // namespace

void CPSCDataHandler::SendWriteAPInfo(const char* a, int32_t b, int32_t c, const char* d, const char* e,
                                      const char* f) {
  CString line;
  line.Format("sendQUERY:52*2*%s*%d*%d*%s*%s*%s\n", static_cast<const char*>(UsageReportField(a)), b, c,
              static_cast<const char*>(UsageReportField(d)), static_cast<const char*>(UsageReportField(e)),
              static_cast<const char*>(UsageReportField(f)));
  if (!SendCommand(line)) RecordSendError("回傳AP使用資料失敗");
}

// ---- the decoders' side (decoding thread) -------------------------------------------------------------------

BOOL CPSCDataHandler::PostEvent(int event, LPARAM value) { return m_pSink ? m_pSink->PostEvent(event, value) : FALSE; }
BOOL CPSCDataHandler::PostUserMessage(const char* text) { return m_pSink ? m_pSink->PostUserMessage(text) : FALSE; }

BOOL CPSCDataHandler::PostPushName(const char* name, int length) {
  {
    std::lock_guard<std::mutex> guard(m_pushNameLock);
    m_strPushName = CString(name, length);
  }
  return m_pSink ? m_pSink->PostPushName(name, length) : FALSE;
}

CString CPSCDataHandler::GetPushName() {
  std::lock_guard<std::mutex> guard(m_pushNameLock);
  return m_strPushName;
}

BOOL CPSCDataHandler::PostNewsDate(int category, LONG date) {
  return m_pSink ? m_pSink->PostNewsDate(category, date) : FALSE;
}

BOOL CPSCDataHandler::PostNoticeText(const CString& text) { return m_pSink ? m_pSink->PostNoticeText(text) : FALSE; }

CString CPSCDataHandler::GetRegionPriceQueryString() {
  std::lock_guard<std::mutex> guard(m_regionQueryLock);
  return m_strRegionPriceQuery;
}

void CPSCDataHandler::RefreshRegionPriceQueryString() {
  const CString text = VeskConfig::CGlobalSetting::Instance().GetRegionPriceQueryString();
  std::lock_guard<std::mutex> guard(m_regionQueryLock);
  m_strRegionPriceQuery = text;
}

BOOL CPSCDataHandler::PostNotice(WPARAM wParam, LPARAM lParam) {
  HWND hwnd = m_pSink ? m_pSink->GetSafeHwnd() : nullptr;
  return hwnd ? ::PostMessage(hwnd, CPSCNotifyWnd::kNotice, wParam, lParam) : FALSE;
}

int CPSCDataHandler::EnqueueMessageItem(int type, int subtype, LONG time, LONG serialNo, const char* text, int length) {
  return m_items.EnqueueMessageItem(type, subtype, time, serialNo, text, length);
}

int CPSCDataHandler::EnqueueNewsItem(int type, LONG serialNo, int notify, LONG time, const char* text, int length,
                                     const std::vector<BYTE>& newsGroup) {
  return m_items.EnqueueNewsItem(type, serialNo, notify, time, text, length, newsGroup);
}

// The date the last news-date notice stored for the kind (0 none); read on the decoding thread.
LONG CPSCDataHandler::GetStoredNewsDate(int kind) { return m_items.GetLastResetValue(kind); }

BOOL CPSCDataHandler::PostMessageListReset(int type, int subtype, LONG value) {
  HWND hwnd = m_pSink ? m_pSink->GetSafeHwnd() : nullptr;
  return hwnd ? ::PostMessage(hwnd, CPSCNotifyWnd::kResetMessageList,
                              static_cast<WPARAM>(subtype) << 16 | static_cast<WPARAM>(type), value)
              : FALSE;
}

int CPSCDataHandler::DeliverStream(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam) {
  return m_pSink ? m_pSink->DeliverStream(stream, key, wParam, lParam) : 0;
}

int CPSCDataHandler::DeliverNewsDetail(int type, int key, const char* text, int) {
  return m_pSink ? m_pSink->DeliverNewsDetail(type, key, text) : 0;
}

void CPSCDataHandler::SetMarketDateAndZone(uint16_t marketId, LONG marketDate, int offsetMinutes, BOOL daylight) {
  std::vector<int32_t> exchangeCommodities;
  {
    // An international exchange's reply (channel 1, message 18).
    std::lock_guard<std::mutex> guard(m_exchangeLock);
    auto it = m_mapExchange.find(marketId);
    if (it != m_mapExchange.end()) {
      CString text;
      text.Format("%d", static_cast<int>(marketDate));
      it->second.year = static_cast<WORD>(std::atoi(text.Left(4)));
      const CString tail = text.Right(4);
      it->second.month = static_cast<BYTE>(std::atoi(tail.Left(2)));
      it->second.day = static_cast<BYTE>(std::atoi(tail.Right(2)));
      it->second.offset = MarketZoneDifference(offsetMinutes, daylight);
      exchangeCommodities = it->second.commodities;
    }
  }
  if (!exchangeCommodities.empty()) {
    // The exchange's commodities carry its time offset and trading date in their international
    // configuration rows, where the international profile look-ups read them.
    const int offset = MarketZoneDifference(offsetMinutes, daylight);
    std::lock_guard<std::mutex> guard(m_profileLock);
    for (int32_t id : exchangeCommodities) {
      auto* row = const_cast<SProfileCfgLine*>(
          FindInternationalProfileRow(m_pCfg.get(), FindCommodity(static_cast<uint32_t>(id))));
      if (!row) continue;
      row->TimeOffset = offset;
      row->Date = marketDate;
    }
  }
  // The markets' own profiles (packed dates from the profile database) are not the exchange's.
}

namespace {
// The stored profile of a market: its date and signature; false when the database cannot be read.
bool ReadStoredMarketProfile(const CString& path, uint16_t marketId, LONG* date, CString* signature) {
  CPSCCommodityProfileReader reader;
  if (!reader.Open(path)) return false;
  LONG stored = 0;
  if (!reader.GetMarketProfile(marketId, &stored, nullptr, nullptr, nullptr, signature)) stored = 0;
  if (date) *date = stored;
  reader.Close();
  return true;
}
}  // namespace

void CPSCDataHandler::CheckProfileOpenDate(uint16_t marketId, LONG openDate) {
  static const char* const kName = "PSC::CPSCDataHandler::CheckProfileOpenDate";
  CString path;
  if (!GetCommodityDbPath(path)) {
    VeskDataLib::WriteMDLibLogEx(kName, __FILE__, __LINE__, "Get CommodityProfile DB Path failed\n");
    return;
  }
  LONG stored = 0;
  if (!ReadStoredMarketProfile(path, marketId, &stored, nullptr)) {
    VeskDataLib::WriteMDLibLogEx(kName, __FILE__, __LINE__, "CPSCCommodityProfileReader Open failed\n");
    return;
  }
  if (stored == openDate) return;
  const int slot = marketId == 32 ? 0 : marketId == 40 ? 1 : marketId == 50 ? 2 : -1;
  if (slot < 0) return;
  const bool retryLeft = m_nReFetchCount[slot] > 0;
  if (retryLeft) --m_nReFetchCount[slot];
  const char* className = MarketCategoryName(MarketTypeCategory(MarketIdToMarketTypeEx(marketId)));
  if (retryLeft) {
    if (m_bReloadSwitch) PostEvent(10, 0);
    return;
  }
  VeskDataLib::WriteMDLibLogEx(kName, __FILE__, __LINE__,
                               "Retry Fetch CommodityProfile error. 商品基本資料(%s)日期不一致, PSCMarketDate:%d ; C255M2 OpenDate:%d",
                               className, static_cast<int>(stored), static_cast<int>(openDate));
  if (!m_bReloadSwitch) return;
  std::remove(path);
  for (int& count : m_nReFetchCount) count = 0;
  CString text;
  text.Format("因主機忙碌造成取得\n商品基本資料(%s)\n失敗，請稍後再登入本系統。\n( %d : %d)", className,
              static_cast<int>(stored), static_cast<int>(openDate));
  RecordLastError(text, kSessionFail);
  PostEvent(17, 0);
}

int CPSCDataHandler::AsyncNotifyMarketDataUpdated(BOOL allMarkets, uint16_t marketId) {
  static const char kText[] = "商品基本資料已有更新，建議重新啟動程式進行更新。\n『是』關閉程式，請重新登入! / 『否』繼續使用(稍後) \n";
  CString text;
  if (allMarkets)
    text = kText;
  else
    text.Format("[%s] %s", GetProfileMarketDisplayName(marketId), kText);
  // Asked on the UI thread: the decoding goes on meanwhile.
  if (m_pSink)
    m_pSink->PostRestartQuestion(text, " [基本資料檔有差異] 已建議使用者進行重載。使用者已進行重載。",
                                 " [基本資料檔有差異] 已建議使用者進行重載。使用者已進行重載，繼續使用。");
  return 1;
}

int CPSCDataHandler::AsyncNotifyMarketMD5Updated(uint16_t marketId, const char* digest) {
  static const char* const kName = "PSC::CPSCDataHandler::AsyncNotifyMarketMD5Updated";
  const CString received(digest ? digest : "");
  {
    std::lock_guard<std::mutex> guard(m_marketLock);
    m_mapMarketMD5[marketId] = received;
  }
  CString path, stored;
  if (!GetCommodityDbPath(path) || !ReadStoredMarketProfile(path, marketId, nullptr, &stored)) {
    m_bReconnectMD5Check.store(0);
    return 0;
  }
  m_bMD5Received.store(1);
  if (received == stored) {
    SetMarketSocketData(marketId, 1);
    m_bReconnectMD5Check.store(0);
    return 1;
  }
  VeskDataLib::WriteMDLibLogEx(kName, __FILE__, __LINE__, "Market [%d] MD5 is different [%s] with DB [%s]",
                               static_cast<int>(marketId), static_cast<const char*>(received),
                               static_cast<const char*>(stored));
  SetMarketSocketData(marketId, 0);
  // The socket is the UI thread's: the sink asks for the data there.
  if (m_pSink) m_pSink->PostMarketDataWanted(marketId);
  if (marketId == kMarketTFO2) {
    VeskDataLib::WriteMDLibLogEx(kName, __FILE__, __LINE__, " 收到 TFO2商品更新(Socket)。");
    m_bReconnectMD5Check.store(0);
    return 1;
  }
  if (m_bStarted && m_bReconnectMD5Check.load() && m_pSink) {
    CString text;
    text.Format("%s商品基本資料已有異動，建議重新啟動程式更新基本檔。\n『是』關閉程式，請重新登入! / 『否』繼續使用(稍後) \n",
                GetProfileMarketDisplayName(marketId));
    VeskDataLib::WriteMDLibLogEx(kName, __FILE__, __LINE__, " Market [%d] MD5 is different [%s] with DB [%s].",
                                 static_cast<int>(marketId), static_cast<const char*>(received),
                                 static_cast<const char*>(stored));
    m_pSink->PostRestartQuestion(text, " 已建議使用者退出AP後重登。使用者離開AP。",
                                 " 已建議使用者退出AP後重登。使用者未退出AP，繼續使用。");
  }
  m_bReconnectMD5Check.store(0);
  return 1;
}

int CPSCDataHandler::IsPSCModifyCommofityProfile() {
  PSC_TRACE_METHOD(CPSCDataHandler, IsPSCModifyCommofityProfile);
  CString path;
  if (!GetCommodityDbPath(path)) {
    RecordLastError("商品資料檔案路徑", kSessionFail);
    return 0;
  }
  CPSCFetchCommodityProfile fetch(path);
  fetch.ProcessDownloadMarketProfile();
  CPSCCommodityProfileReader reader;
  if (!reader.Open(path)) {
    PSC_LOG("CPSCCommodityProfileReader Open failed\n");
    return 0;
  }
  static const uint16_t kMarkets[] = {16, 17, 28, 29, 30, 31, 32, 33, 39, 48, 40, 44,
                                      46, 51, 55, 56, 57, 256, 50, 23, 60, 22, 61, 63};
  bool changed = false;
  for (uint16_t market : kMarkets) {
    const int type = MarketIdToMarketTypeEx(market);
    if (type >= 1 && type <= 24 && VeskDataLib::IsMarketTypeDeny(type)) continue;
    if (market == 39 || market == 48) {
      PSC_LOG("Market [%d] : IsMD5IngoreMarket", static_cast<int>(market));
      VeskDataLib::OutputDSFunction("Market [%d] : IsMD5IngoreMarket\n", static_cast<int>(market));
      continue;
    }
    CString current;
    if (market == kMarketTFO || market == kMarketTFO2)
      GetMarketMD5(market, current);
    else
      fetch.GetMarketSignature(market, current);
    const CString stored = reader.GetMarketSignature(market);
    if (!current.IsEmpty() && current != stored) {
      PSC_LOG("Market [%d] is different [%s] with DB [%s]", static_cast<int>(market),
              static_cast<const char*>(current), static_cast<const char*>(stored));
      changed = true;
    }
  }
  reader.Close();
  return changed ? 1 : 0;
}

int CPSCDataHandler::ApplyMarketProfileData(uint16_t marketId, const char* text, size_t length) {
  CString path, digest;
  if (!GetCommodityDbPath(path)) return 0;
  const std::string copy(text ? text : "", text ? length : 0);
  CPSCFetchCommodityProfile fetch(path);
  // Foreign futures come without an MD5 of their own.
  if (marketId == 63) return fetch.ProcessCommodityIdData(63, copy.c_str(), "ApBkClear");
  GetMarketMD5(marketId, digest);
  const BOOL stored = fetch.ProcessCommodityIdData(marketId, copy.c_str(), digest);
  SetMarketSocketData(marketId, stored ? 1 : 0);
  return stored ? 1 : 0;
}

}  // namespace PSC

// ---- start-up loading (UI thread) ---------------------------------------------------------------------------

namespace PSC {

BOOL CPSCDataHandler::GetCommodityDbPath(CString& path) const {
  CString full;
  if (!VeskConfig::GetPrivateConfigFilePath(full, "Commodity.sdb")) return FALSE;
  path = full;
  return TRUE;
}

BOOL CPSCDataHandler::GetGroupDbPath(CString& path) const {
  CString full;
  if (!VeskConfig::GetPrivateConfigFilePath(full, "Group.sdb")) return FALSE;
  path = full;
  return TRUE;
}

int CPSCDataHandler::LoadData(int reloadKind) {
  PSC_TRACE_METHOD(CPSCDataHandler, LoadData);
  if (!m_bInitialized || m_bDataLoaded || m_bStarted) return 0;
  if ((!m_bConnected && !PSCConnect()) || !PSCFetchData(reloadKind)) {
    if (m_pBuilder) m_pBuilder->ClearStartupMaps();
    MDLIB_ERROR("PSC::CPSCDataHandler::LoadData");
    PSC_LOG(" Something  Error. leave!");
    return 0;
  }
  SendStockMD5Query(kMarketTFO);
  if (!VeskDataLib::IsMarketTypeDeny(eMarketTFO2)) SendStockMD5Query(kMarketTFO2);
  m_bDataLoaded = 1;
  return 1;
}

namespace {

// Makes the store at `path` usable: a damaged file is moved aside (and logged) and the signature
// check runs on a fresh one; false with `failure` naming the file when even that fails.
bool PrepareProfileStore(const CString& path, const std::function<bool()>& checkSignature, CString& failure) {
  // A damaged store would stop every start: it goes aside, and an empty one is filled again
  // from the profile server.
  bool moved = false;
  const auto moveAside = [&]() {
    const CString aside = CPSCCommodityProfileConnector::MoveAside(path);
    VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::PrepareProfileStore", __FILE__, __LINE__,
                                 " Damaged database [%s] moved aside to [%s]; it is fetched again.",
                                 path.GetString(), aside.IsEmpty() ? "(not moved)" : aside.GetString());
    moved = !aside.IsEmpty();
    return moved;
  };
  if (CPSCCommodityProfileConnector::LooksDamaged(path) && !moveAside()) {
    failure.Format("資料庫損毀且無法移除 [%s]", path.GetString());
    return false;
  }
  if (checkSignature()) return true;
  if (!moved && moveAside() && checkSignature()) return true;
  failure.Format("確認資料庫版本錯誤強制重置失敗 [%s]", path.GetString());
  return false;
}

}  // namespace

int CPSCDataHandler::PSCFetchData(BOOL ignoreSpecialMarkets) {
  PSC_TRACE_METHOD(CPSCDataHandler, PSCFetchData);
  auto fail = [&](const char* text) {
    RecordLastError(text, kSessionFail);
    return 0;
  };
  CString dbPath, groupPath;
  if (!GetCommodityDbPath(dbPath)) return fail("商品資料檔案路徑");
  CString url = VeskConfig::CGlobalSetting::Instance().GetPSCFetchGroupInfoURL();
  if (!GetGroupDbPath(groupPath) || url.IsEmpty()) return fail("商品群組資料檔案路徑/商品群組資料URL失敗");
  CPSCFetchCommodityProfile profile(dbPath);
  profile.SetIgnoreSpecialMarketMD5(ignoreSpecialMarkets);
  CString failure;
  if (!PrepareProfileStore(dbPath, [&profile] { return profile.CheckDbSignature(TRUE) != FALSE; }, failure))
    return fail(failure);
  if (!VeskDataLib::ReportExecutingProgress("下載全市場開收盤資料")) return fail("主動取消");
  if (!profile.SyncPSCDataProfile()) return fail("下載全市場開收盤資料失敗");
  std::vector<uint16_t> all, changed;
  for (const auto& entry : profile.GetMarketInfoMap()) {
    const int type = MarketIdToMarketTypeEx(entry.first);
    if (type >= 1 && type <= 24 && VeskDataLib::IsMarketTypeDeny(type)) continue;
    all.push_back(entry.first);
    if (profile.IsMarketChanged(entry.first)) {
      PSC_LOG("%d MD5 is different", static_cast<int>(entry.first));
      changed.push_back(entry.first);
    }
  }
  if (!profile.PSCProfileUpdateOnlyDate(all)) return fail("");
  CString errorText;
  BOOL profileChanged = FALSE;
  if (!profile.PSCProfileUpdate(errorText, changed, profileChanged)) return fail(errorText);
  PSC_LOG(profileChanged ? "Commodity profile changed" : "Commodity profile remains unchanged");
  CPSCFetchCommodityGroup group(url, groupPath);
  CString md5;
  group.FetchGroupInfoMD5(md5);
  if (!PrepareProfileStore(groupPath, [&group] { return group.CheckDbSignature(TRUE) != FALSE; }, failure))
    return fail(failure);
  if (!VeskDataLib::ReportExecutingProgress("下載商品群組資料")) return fail("主動取消");
  BOOL groupChanged = FALSE;
  if (!group.ProcessCommodityGroup(md5, groupChanged, FALSE)) return fail("處理商品群組資料失敗");
  PSC_LOG(groupChanged ? "Commodity Group changed" : "Commodity Group unchanegd");
  return 1;
}

namespace {
bool SessionFlagSet(void* context) {
  auto* wait = static_cast<SSessionWait*>(context);
  return wait->flag->load() != 0 || !wait->handler->IsLinkUp() || !SessionWaitProgress(*wait);
}
bool SessionSocketDataSet(void* context) {
  auto* wait = static_cast<SSessionWait*>(context);
  return wait->handler->GetMarketSocketData(wait->market) != 0 || !wait->handler->IsLinkUp() ||
         !SessionWaitProgress(*wait);
}
}  // namespace

bool CPSCDataHandler::IsLinkUp() const {
  // The socket closes its handle the moment the peer ends the link or breaks the protocol.
  return m_bConnected && m_pSocket && m_pSocket->m_hSocket != INVALID_SOCKET;
}

int CPSCDataHandler::WaitStockMD5(DWORD limitMs, DWORD) {
  SSessionWait wait{this, 0, &m_bMD5Received};
  wait.progress = "等待MD5(Socket)";
  // Messages are pumped inside the wait itself, so the answers arrive whether or not a progress
  // callback pumps them.
  const bool arrived = VeskDataLib::WaitPumpingMessages(&SessionFlagSet, &wait, limitMs) && m_bMD5Received.load();
  if (wait.cancelled) {
    RecordLastError("等待MD5(Socket)", kSessionFail);
    return 0;
  }
  if (arrived) return 1;
  // A wait that runs out is no failure of its own: the market data waited for next is missing
  // too, and its check ends the start with the text the user is shown.
  VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::WaitStockMD5", __FILE__, __LINE__,
                               " MD5 wait ended without the answer (%s).", IsLinkUp() ? "time-out" : "link lost");
  return 1;
}

int CPSCDataHandler::WaitSocketData(uint16_t marketId, DWORD limitMs) {
  SSessionWait wait{this, marketId, nullptr};
  const char* progress = marketId == kMarketTFO ? "等待基本資料(Socket)" : "等待盤後基本資料(Socket)";
  wait.progress = progress;
  // The market's MD5 answer marks the data as present or asks for it (on this thread, through the
  // sink); both arrive while the wait pumps.
  VeskDataLib::WaitPumpingMessages(&SessionSocketDataSet, &wait, limitMs);
  if (wait.cancelled) {
    RecordLastError(progress, kSessionFail);
    return 0;
  }
  if (GetMarketSocketData(marketId) == 0 && !IsLinkUp()) {
    CString text;
    text.Format("%s時連線中斷", progress);
    RecordLastError(text, kSessionFail);
    VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::WaitSocketData", __FILE__, __LINE__, " %s: link lost.",
                                 progress);
    return 0;
  }
  return 1;
}

int CPSCDataHandler::WaitStockMD5Reconnect() { return WaitStockMD5(2000, 0); }

int CPSCDataHandler::WaitSocketDataAfterHours() { return WaitSocketData(kMarketTFO2, 30000); }

int CPSCDataHandler::InitializeCommodityCfg() {
  PSC_TRACE_METHOD(CPSCDataHandler, InitializeCommodityCfg);
  if (m_pCfg) return 0;
  auto cfg = std::make_unique<CPSCCommodityCfg>();
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  CString folder = settings.GetPSCConfigDir();
  if (!folder.IsEmpty()) cfg->SetFolder(folder);
  CString indexFormat = settings.GetPSCIndexConfigFormat(), marginFormat = settings.GetPSCMarginConfigFormat();
  if (!indexFormat.IsEmpty() && !marginFormat.IsEmpty()) {
    cfg->SetIndexFormat(indexFormat);
    cfg->SetMarginFormat(marginFormat);
  }
  if (!cfg->Load()) return 0;
  std::lock_guard<std::mutex> guard(m_profileLock);
  m_pCfg = std::move(cfg);
  return 1;
}

int CPSCDataHandler::FinalizeCommodityCfg() {
  PSC_TRACE_METHOD(CPSCDataHandler, FinalizeCommodityCfg);
  // The international look-ups read the configuration under the profile lock from any thread.
  std::lock_guard<std::mutex> guard(m_profileLock);
  if (!m_pCfg) return 0;
  m_pCfg.reset();
  return 1;
}

int CPSCDataHandler::InitializeAllMarketProfile(const CString& path) {
  PSC_TRACE_METHOD(CPSCDataHandler, InitializeAllMarketProfile);
  if (!VeskDataLib::ReportExecutingProgress("載入市場資料")) {
    RecordLastError("主動取消", kSessionFail);
    return 0;
  }
  CPSCCommodityProfileReader reader;
  if (!reader.Open(path)) {
    PSC_LOG(" can't open - leave!");
    RecordLastError("載入市場資料(資料日期.開收盤時間.)失敗", kSessionFail);
    return 0;
  }
  for (int type = 1; type <= 24; ++type) {
    const uint16_t market = MarketTypeToMarketId(type);
    LONG date = 0, open = -1, close = -1, ext = 0;
    if (!market || VeskDataLib::IsMarketTypeDeny(type) || !reader.GetMarketProfile(market, &date, &open, &close, &ext, nullptr))
      continue;
    if (m_pBuilder) m_pBuilder->SetMarketProfile(type, date, open, close);
    LONG packedDate = 0, packedOpen = 0, packedClose = 0;
    if (!DateNumberToPackedDate(date, &packedDate)) packedDate = 0;
    if (!TimeNumberToPackedTime(open, &packedOpen)) packedOpen = 0;
    if (!TimeNumberToPackedTime(close, &packedClose)) packedClose = 0;
    SetMarketProfile(type, packedDate, packedOpen, packedClose, ext);
  }
  reader.Close();
  return 1;
}

int CPSCDataHandler::FinalizeMarketProfile() {
  PSC_TRACE_METHOD(CPSCDataHandler, FinalizeMarketProfile);
  return 1;
}

int CPSCDataHandler::ImplInitialAllCfgDB() {
  PSC_TRACE_METHOD(CPSCDataHandler, ImplInitialAllCfgDB);
  CString dbPath;
  const char* failure = nullptr;
  if (!GetCommodityDbPath(dbPath)) failure = "商品資料檔案路徑/商品資料URL失敗";
  else if (!InitializeCommodityCfg()) failure = "讀取商品設定檔案(cfg)失敗";
  else if (!m_pBuilder) failure = "載入商品資料失敗";
  if (!failure) {
    m_pBuilder->SetCommodityCfg(m_pCfg.get());
    // The market rows record their own failure: a cancel or the database that would not open.
    if (!InitializeAllMarketProfile(dbPath)) failure = "";
  }
  if (!failure) {
    CPSCCommodityBuilder::SSessionMarketData session;
    session.socketData = [this](uint16_t market) { return GetMarketSocketData(market); };
    session.tfoFlag = &m_bTFOData;
    session.tfo2Flag = &m_bTFO2Data;
    if (!m_pBuilder->LoadAllMarkets(dbPath, session)) failure = "載入商品資料失敗";
  }
  if (failure) {
    if (*failure) RecordLastError(failure, kSessionFail);
    MDLIB_ERROR("PSC::CPSCDataHandler::ImplInitialAllCfgDB");
    PSC_LOG(" Something  Error. leave!");
    return 0;
  }
  return 1;
}

int CPSCDataHandler::ImplInitializeStockData() {
  PSC_TRACE_METHOD(CPSCDataHandler, ImplInitializeStockData);
  auto fail = [&](const char* text) {
    if (text) RecordLastError(text, kSessionFail);
    MDLIB_ERROR("PSC::CPSCDataHandler::ImplInitializeStockData");
    PSC_LOG(" Something  Error. leave!");
    if (m_pBuilder) m_pBuilder->ClearStartupMaps();
    FinalizeMarketProfile();
    FinalizeCommodityCfg();
    return 0;
  };
  if (!WaitStockMD5(30000, 500)) return 0;
  if (!WaitSocketData(kMarketTFO, 30000)) return fail(nullptr);
  m_bTFOData = GetMarketSocketData(kMarketTFO);
  const bool withTFO2 = !VeskDataLib::IsMarketTypeDeny(eMarketTFO2);
  if (withTFO2 && !WaitSocketDataAfterHours()) return fail(nullptr);
  m_bTFO2Data = withTFO2 ? GetMarketSocketData(kMarketTFO2) : 0;
  if (!ImplInitialAllCfgDB()) return fail(nullptr);
  CString groupPath;
  if (!GetGroupDbPath(groupPath)) return fail("商品群組資料檔案路徑/商品資料URL失敗");
  if (!m_pBuilder->InitializeCommodityGroup(groupPath)) return fail("載入商品群組資料失敗");
  if (!m_bTFOData) return fail("基本資料(Socket)下載失敗，請稍候再試，謝謝！");
  if (!m_bTFO2Data) PSC_LOG(" 基本資料(Socket)下載失敗，忽略 MarketType_TFO2.");
  return 1;
}

void CPSCDataHandler::FreeData() {
  PSC_TRACE_METHOD(CPSCDataHandler, FreeData);
  if (!m_bInitialized || !m_bDataLoaded || m_bStarted) return;
  if (m_pBuilder) m_pBuilder->FreeData();
  FinalizeMarketProfile();
  FinalizeCommodityCfg();
  m_bDataLoaded = 0;
}

int CPSCDataHandler::NewRequestSerial() {
  constexpr int kSerials = 10000;
  std::lock_guard<std::mutex> lock(m_serialLock);
  if (static_cast<int>(m_setPendingSerials.size()) >= kSerials) return -1;
  int serial = static_cast<int>((::GetTickCount() + static_cast<DWORD>(m_nLastRequestSerial) + 1) % kSerials);
  // The redraw can cycle through a few values only; after a few the next free one is taken.
  for (int tries = 0; tries < 8 && m_setPendingSerials.count(serial) != 0; ++tries)
    serial = static_cast<int>((::GetTickCount() + static_cast<DWORD>(serial) + 1) % kSerials);
  auto it = m_setPendingSerials.lower_bound(serial);
  while (it != m_setPendingSerials.end() && *it == serial) {
    ++it;
    if (++serial == kSerials) {
      serial = 0;
      it = m_setPendingSerials.begin();
    }
  }
  m_nLastRequestSerial = serial;
  m_setPendingSerials.insert(serial);
  return serial;
}

void CPSCDataHandler::ReleaseRequestSerial(int serial) {
  std::lock_guard<std::mutex> lock(m_serialLock);
  m_setPendingSerials.erase(serial);
}

}  // namespace PSC
