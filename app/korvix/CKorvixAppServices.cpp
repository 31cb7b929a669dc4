// The application's start-up and shutdown steps around the libraries it holds: the settings
// files beside "Core.ini", the order/trade-report singletons and order handlers, the history
// feed, the add-on library, the quote-server log, the start panels and the frames on further
// monitors, the process priority.
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CHistoryDataMgr.h"
#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CLogCtrl.h"
#include "CTradingFutureHandler.h"
#include "CTradingStockHandler.h"
#include "CUserSetting.h"
#include "CVeskAppendSingletonPool.h"
#include "ConfigPaths.h"
#include "LoginInfo.h"
#include "PanelRegistry.h"
#include "platform/FileSystem.h"
#include "platform/Monitors.h"

namespace {

constexpr UINT_PTR kKorvixExtraFramesTimer = 0x4B4D;
constexpr UINT kKorvixExtraFramesDelayMs = 3000;
// The favourites quote panel, and its variants per favourites group (this number plus the group).
constexpr int kKorvixFavouritesQuickCode = 10301;
constexpr int kKorvixFavouritesGroupBase = 1030100;

void KorvixOpenExtraFrames(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(hwnd, id);
  if (auto* app = static_cast<CKorvixApp*>(AfxGetApp())) app->OpenFramesOnFurtherMonitors();
}

}  // namespace

bool CKorvixApp::LoadVersionAndPushSettings() {
  const CString etc = VeskConfig::GetPublicConfigDir();
  return VeskConfig::CGlobalSettingLoader::LoadVerInfoIni(etc + "/VerInfo.ini") &&
         VeskConfig::CGlobalSettingLoader::LoadPushIni(etc + "/Basic/Push.ini");
}

bool CKorvixApp::LoadOtrSettings() {
  return VeskConfig::CGlobalSettingLoader::LoadOtrIni(CString(VeskConfig::GetPublicConfigDir()) + "/Basic/Otr.ini");
}

void CKorvixApp::FindPravexCfg() {
  // The older product's broker file, when the installation still has one.
  m_pravexCfgPath.Empty();
  for (const CString& folder : {CString(VeskConfig::GetPublicConfigDir()), CString(VeskConfig::GetPublicDir())}) {
    const CString path = folder + "/PRAVEX.CFG";
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
      m_pravexCfgPath = Platform::ResolvePath(path).c_str();
      return;
    }
  }
}

void CKorvixApp::CreateTradingObjects() {
  m_tradingObjectsCreated = true;
  // The facade makes the data manager. A part that cannot be made is logged and the start goes
  // on: quotes do not need the order side.
  const struct {
    const char* name;
    int (*create)();
    bool handler;  // an order handler: its start is logged too
  } parts[] = {
      {"CKorvixOTRBank", &CKorvixOTRBank::CreateInstance, false},
      {"CKorvixOTRAutoNotifyAM", &CKorvixOTRAutoNotifyAM::CreateInstance, false},
      {"CKorvixOTRCOMM", &CKorvixOTRCOMM::CreateInstance, false},
      {"TradingStockHandler", &CTradingStockHandler::CreateInstance, true},
      {"TradingFutureHandler", &CTradingFutureHandler::CreateInstance, true},
  };
  for (const auto& part : parts) {
    const bool handler = part.handler;
    if (handler && m_log) m_log->WriteLog("Initial %s", part.name);
    if (part.create() == 1) continue;
    if (m_log) m_log->WriteLog(handler ? "Initial %s<Error>!*****" : "%s 建立失敗", part.name);
  }
}

void CKorvixApp::DestroyTradingObjects() {
  if (!m_tradingObjectsCreated) return;
  CTradingFutureHandler::DestroyInstance();
  CTradingStockHandler::DestroyInstance();
  CKorvixOTRBank::DestroyInstance();
  CKorvixOTRAutoNotifyAM::DestroyInstance();
  CKorvixOTRCOMM::DestroyInstance();
  CKorvixOTRDM::DestroyInstance();
  m_tradingObjectsCreated = false;
}

CKorvixApp::HistoryStart CKorvixApp::StartHistoryFeed() {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  CString host = settings.GetTAServerAddress();
  unsigned port = settings.GetTAServerPort();
  if (host.IsEmpty() || port == 0) {
    host = settings.GetPSCQueryServerAddress();
    port = settings.GetPSCQueryServerPort();
  }
  const CString user = VeskConfig::GetLoginCalvenorID();
  const CString password = VeskConfig::GetLoginCalvenorPassword();
  if (host.IsEmpty() || port == 0 || user.IsEmpty() || password.IsEmpty()) return HistoryStart::kNotConfigured;
  const CString url = CHistoryDataMgr::MakeHistoryAddress("PUSHSERVER", host, port, user, password);
  m_historyStarted = true;
  return CHistoryDataMgr::Instance().InitializeHistoryMgr(url) == 1 ? HistoryStart::kStarted : HistoryStart::kFailed;
}

void CKorvixApp::ClearHistoryFeed() {
  // The ping thread runs on; only the source and the volatility repository go.
  CHistoryDataMgr& history = CHistoryDataMgr::Instance();
  history.NotifyClearData();
  history.FinalizeHistoryMgr();
}

void CKorvixApp::StopHistoryFeed() {
  if (!m_historyStarted && !m_pingStarted) return;
  CHistoryDataMgr& history = CHistoryDataMgr::Instance();
  history.StopPingThread();
  history.FinalizeHistoryMgr();
  m_historyStarted = false;
  m_pingStarted = false;
}

void CKorvixApp::StartAfterFirstFrame() {
  if (CVeskAppendSingletonPool::Instance().Initialize() == 1) m_appendStarted = true;
  m_pscLog = OpenProgramLog("PSC");
  if (m_pMainWnd && WantsFramesOnFurtherMonitors()) {
    ::SetTimer(m_pMainWnd->GetSafeHwnd(), kKorvixExtraFramesTimer, kKorvixExtraFramesDelayMs, &KorvixOpenExtraFrames);
  }
  // A quicker answer to the market's bursts; an ordinary user may not raise it, which is fine.
  if (::setpriority(PRIO_PROCESS, 0, -5) != 0 && m_log) m_log->WriteLog("程序優先權維持不變");
  CHistoryDataMgr::Instance().InitializePingThread(m_pMainWnd);
  m_pingStarted = true;
}

void CKorvixApp::StopAddOnLibrary() {
  if (!m_appendStarted) return;
  CVeskAppendSingletonPool::Instance().Finalize();
  m_appendStarted = false;
}

namespace {
// The program's logs and the days each keeps; the quote-server log, written for every link
// change, is also cut back once its day's file holds 300 KB.
const struct SKorvixProgramLog {
  const char* prefix;
  int expireDays;
  BOOL sizeCap;
} kKorvixProgramLogs[] = {
    {"Korvix", 30, FALSE},
    {"Panel", 7, FALSE},
    {"PSC", 3, TRUE},
};
}  // namespace

std::unique_ptr<VeskConfig::CLogCtrl> CKorvixApp::OpenProgramLog(const char* prefix) {
  for (const SKorvixProgramLog& kind : kKorvixProgramLogs) {
    if (!prefix || std::strcmp(prefix, kind.prefix) != 0) continue;
    auto log = std::make_unique<VeskConfig::CLogCtrl>();
    log->CreateLog(VeskConfig::GetPrivateLogDir(), kind.prefix, "log", kind.expireDays, TRUE);
    log->SetIsHaveFileMaxSize(kind.sizeCap);
    return log;
  }
  return nullptr;
}

int CKorvixApp::WritePSCLog(const CString& text) {
  if (text.IsEmpty() || !m_pscLog) return 0;
  m_pscLog->WriteLog("%s", text.GetString());
  return 1;
}

int CKorvixApp::UserSettingInt(const char* key, int defaultValue) const {
  return VeskConfig::CUserSetting::Instance().GetInt(key, defaultValue, "AP");
}

int CKorvixApp::StartPanelCode(int monitor) const {
  CString key = "UserDefaultPanelID";
  if (monitor > 0) key.Format("UserDefaultPanelID_%d", monitor);
  int code = UserSettingInt(key, -1);
  if (code <= 0) code = m_defaultQuickCode;
  if (code <= 0) code = FallbackPanelCode();
  // A favourites group's variant opens the favourites panel.
  if (code > kKorvixFavouritesGroupBase) code = kKorvixFavouritesQuickCode;
  return code;
}

int CKorvixApp::FallbackPanelCode() const {
  const auto& toolBar = GetPanelRegistry()->GetToolBarItems();
  return toolBar.empty() || toolBar.front().quickCode <= 0 ? kKorvixFavouritesQuickCode : toolBar.front().quickCode;
}

bool CKorvixApp::IsNewFrameDisabled() const { return UserSettingInt("UserDisableCtrlN", 0) != 0; }

bool CKorvixApp::WantsFramesOnFurtherMonitors() const {
  return UserSettingInt("MultiFrames", 0) != 0 && Platform::GetMonitorLayouts().size() > 1;
}

void CKorvixApp::OpenFramesOnFurtherMonitors() {
  const std::vector<Platform::MonitorLayout> monitors = Platform::GetMonitorLayouts();
  int number = 0;
  for (const Platform::MonitorLayout& monitor : monitors) {
    ++number;
    if (number == 1) continue;  // the first frame's
    if (number > 4) break;
    OpenFrame(&monitor.work, StartPanelCode(number));
  }
}
