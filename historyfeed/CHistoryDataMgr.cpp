#include "CHistoryDataMgr.h"

#include <chrono>
#include <stdexcept>
#include <strings.h>

#include "CAdvHistoryDataRepository.h"
#include "CBaseHistoryDataSource.h"
#include "CGlobalSetting.h"
#include "CPushserverHistoryDataSource.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Url.h"
#include "platform/WindowApi.h"

CHistoryDataMgr* CHistoryDataMgr::sm_pInstance = nullptr;
int CHistoryDataMgr::sm_bIsDestoryed = 0;

namespace {

struct SHistorySourceRow {
  const char* scheme;
  CRuntimeClass* runtimeClass;
};

}  // namespace

CHistoryDataMgr& CHistoryDataMgr::Instance() {
  if (!sm_pInstance) {
    if (sm_bIsDestoryed) ExceptionControl();
    CreateObject();
  }
  return *sm_pInstance;
}

void CHistoryDataMgr::CreateObject() {
  static CHistoryDataMgr sStockSetInstance;
  sm_pInstance = &sStockSetInstance;
}

void CHistoryDataMgr::ExceptionControl() { throw std::runtime_error("CHistoryDataMgr Dead Reference Detected"); }

CHistoryDataMgr::~CHistoryDataMgr() {
  StopPingThread();
  FinalizeHistoryMgr();
  sm_pInstance = nullptr;
  sm_bIsDestoryed = 1;
}

CString CHistoryDataMgr::MakeHistoryAddress(const char* scheme, const char* host, unsigned port, const char* user,
                                            const char* password) {
  CString url;
  url.Format("%s://%s:%s@%s:%u", scheme ? scheme : "", static_cast<const char*>(Platform::EscapeUrlComponent(user)),
             static_cast<const char*>(Platform::EscapeUrlComponent(password)), host ? host : "", port);
  return url;
}

CBaseHistoryDataSource* CHistoryDataMgr::CreateHistoryDataSource(const char* url) {
  Platform::SUrlParts parts;
  if (!Platform::SplitUrl(url, parts)) return nullptr;
  static const SHistorySourceRow kSourceTable[] = {
      {"PushServer", RUNTIME_CLASS(CPushserverHistoryDataSource)},
  };
  for (const SHistorySourceRow& row : kSourceTable) {
    if (strcasecmp(row.scheme, parts.scheme) != 0) continue;
    CObject* object = row.runtimeClass->CreateObject();
    auto* source = dynamic_cast<CBaseHistoryDataSource*>(object);
    if (!source) {
      delete object;
      return nullptr;
    }
    if (!source->Initialize(url)) {
      delete source;
      return nullptr;
    }
    return source;
  }
  return nullptr;
}

int CHistoryDataMgr::InitializeHistoryMgr(const char* url) {
  if (!m_pSource) {
    m_pSource = CreateHistoryDataSource(url);
    if (!m_pSource) return 0;
  }
  if (m_pRepository) return 1;
  auto* repository = new CAdvHistoryDataRepository();
  if (!repository->Initialize(url)) {
    delete repository;
    return 0;
  }
  m_pRepository = repository;
  return 1;
}

void CHistoryDataMgr::FinalizeHistoryMgr() {
  if (m_pSource) {
    m_pSource->Finalize();
    delete m_pSource;
    m_pSource = nullptr;
  }
  if (m_pRepository) {
    m_pRepository->DestroyNotifyWnd();
    delete m_pRepository;
    m_pRepository = nullptr;
  }
}

int CHistoryDataMgr::RegisterStockHistoryData(HWND window, uint32_t commodity, EStdHistory type) {
  return m_pSource ? m_pSource->Register(commodity, type, window) : 0;
}

void CHistoryDataMgr::UnregisterStockHistoryData(HWND window, uint32_t commodity, EStdHistory type) {
  if (m_pSource) m_pSource->Unregister(commodity, type, window);
}

void CHistoryDataMgr::NotifyClearINTData(unsigned long exchange) {
  if (m_pSource) m_pSource->NotifyClearINTData(exchange);
}

void CHistoryDataMgr::NotifyClearData() {
  if (m_pSource) m_pSource->NotifyClearData();
}

int CHistoryDataMgr::RequestPrepareHVolatility(uint32_t commodity) {
  if (!m_pRepository) return 0;
  m_pRepository->RequestHistoryVolatility(commodity);
  return 1;
}

long CHistoryDataMgr::GetHistoryVolatilityRange() const { return m_pRepository ? 20 : 0; }

void CHistoryDataMgr::SetNotifyWnd(CWnd* window) {
  std::scoped_lock lock(m_pingLock);
  m_pNotifyWnd = window;
  m_hPingNotifyWnd = window ? window->GetSafeHwnd() : nullptr;
}

void CHistoryDataMgr::GetPingHost(CString& host) const {
  std::scoped_lock lock(m_pingLock);
  host = m_strPingHost;
}

void CHistoryDataMgr::InitializePingThread(CWnd* window) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  m_nPingDeltaTime = settings.GetPingHostDeltaTime();
  if (m_nPingDeltaTime == 0 || m_hPingThread) return;
  SetNotifyWnd(window);
  {
    std::scoped_lock lock(m_pingLock);
    m_strPingHost = settings.GetPSCServerAddress();
  }
  m_hPingThread = ::CreateThread(nullptr, 0, &CHistoryDataMgr::PingThreadProc, this, 0, nullptr);
}

DWORD CHistoryDataMgr::PingThreadProc(LPVOID parameter) {
  auto* manager = static_cast<CHistoryDataMgr*>(parameter);
  if (!manager) return 0;
  Platform::SetCurrentThreadName("history ping");
  const DWORD pause = static_cast<DWORD>(manager->m_nPingDeltaTime.load()) * 1000u;
  if (pause == 0) return 0;
  const HANDLE stop = Platform::GetThreadStopEvent();
  while (!Platform::IsThreadStopRequested()) {
    CString host;
    HWND window = nullptr;
    CPing ping;
    {
      std::scoped_lock lock(manager->m_pingLock);
      host = manager->m_strPingHost;
      window = manager->m_hPingNotifyWnd;
      ping = manager->m_Ping;
    }
    if (!host.IsEmpty()) ping.PingToWindow(host, window);
    if (::WaitForSingleObject(stop, pause) == WAIT_OBJECT_0) break;
  }
  return 0;
}

bool CHistoryDataMgr::IsPingThreadRunning() const {
  return m_hPingThread && ::WaitForSingleObject(m_hPingThread, 0) == WAIT_TIMEOUT;
}

bool CHistoryDataMgr::StopPingThread(DWORD waitMs) {
  if (!m_hPingThread) return true;
  Platform::RequestThreadStop(m_hPingThread);
  // The thread may be inside a send to a window of this thread: handle such sends while waiting.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  bool ended = false;
  for (;;) {
    if (::WaitForSingleObject(m_hPingThread, 10) == WAIT_OBJECT_0) {
      ended = true;
      break;
    }
    MSG message;
    ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    if (std::chrono::steady_clock::now() > deadline) break;
  }
  if (ended) {
    ::CloseHandle(m_hPingThread);
    m_hPingThread = nullptr;
  }
  return ended;
}
