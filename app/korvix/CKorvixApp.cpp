#include "CKorvixApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CLogCtrl.h"
#include "CParseOption.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixFrameBroadcast.h"
#include "KorvixSettingsFiles.h"
#include "LoginInfo.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "PSC/PSCDataHandler.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskTickSizeLib.h"
#include "platform/DataProtection.h"
#include "platform/Display.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/Thread.h"

const char* const CKorvixApp::kAlreadyRunningText = "程式執行中，無法重複啟動，\n請確認是否已關閉AP，謝謝!\n";

namespace {

constexpr UINT_PTR kKorvixSnapshotTimer = 0x4B58;

// The progress of the data library's start, as the welcome dialog would show it.
int KorvixStartProgress(int, const char* text) {
  if (auto* app = static_cast<CKorvixApp*>(AfxGetApp()); app && text) {
    CString line;
    line.Format("啟動: %s", text);
    app->WritePanelLog(line);
  }
  RelayClearProgress(text);
  return 1;
}

std::string KorvixConfigLockName(const CString& publicDir) {
  // One lock per configuration folder; the lock itself is per user.
  const std::string path(publicDir.GetString());
  return "Korvix-config-" + std::to_string(std::hash<std::string>{}(path));
}

void KorvixSnapshotAndClose(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(hwnd, id);
  const char* chosen = std::getenv("KORVIX_SNAPSHOT");
  CString path = chosen && *chosen ? CString(chosen) : CString(VeskConfig::GetPrivateLogDir()) + "/Korvix-frame.png";
  if (Platform::SaveWindowPng(hwnd, path)) {
    std::printf("Korvix: frame written to %s\n", path.GetString());
  } else {
    std::printf("Korvix: could not write the frame to %s\n", path.GetString());
  }
  std::fflush(stdout);
  ::PostMessage(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace

CKorvixApp::CKorvixApp() : CWinApp("Korvix") {}

CKorvixApp::~CKorvixApp() = default;

bool CKorvixApp::RunStep(const CString& failureText, const std::function<bool()>& step) {
  for (;;) {
    if (step()) return true;
    if (m_log) m_log->WriteLog("%s", failureText.GetString());
    std::fprintf(stderr, "Korvix: %s\n", failureText.GetString());
    // Without anybody to answer, the default button is Cancel.
    if (AfxMessageBox(failureText, MB_RETRYCANCEL | MB_ICONERROR | MB_DEFBUTTON2) != IDRETRY) return false;
  }
}

BOOL CKorvixApp::InitInstance() {
  // 1. One running copy per user.
  m_programLock = std::make_unique<Platform::InstanceLock>();
  // A later start asks this copy to come forward; the listener thread only posts.
  if (!m_programLock->Acquire("Korvix", 1, [this] {
        if (HWND main = m_mainHwnd.load()) ::PostMessage(main, CKorvixMainFrame::kSecondStartMessage, 0, 0);
      })) {
    uint32_t payload = 0;
    Platform::InstanceLock::Notify("Korvix", &payload, 3000);
    std::printf("%s", kAlreadyRunningText);
    std::fflush(stdout);
    AfxMessageBox(kAlreadyRunningText, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  // 3. The public configuration folder and the command line.
  if (!ReadCommandLine()) return FALSE;
  // 4. The configuration files.
  if (!RunStep("設定檔不存在", [this] { return CheckConfigFiles(); })) return FALSE;
  // 6. "Core.ini", then one start per user and configuration folder.
  if (!RunStep("讀取 Core.ini 失敗", [this] { return LoadCoreSettings(); })) return FALSE;
  m_configLock = std::make_unique<Platform::InstanceLock>();
  if (!m_configLock->Acquire(KorvixConfigLockName(m_publicDir), 1, [] {})) {
    std::printf("%s", kAlreadyRunningText);
    std::fflush(stdout);
    AfxMessageBox(kAlreadyRunningText, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  // 8 and 10. The saved login names the private folder; the user settings and logs live there.
  CString user, password;
  if (!LoadSavedLogin(user, password)) {
    const CString text = "找不到已儲存的登入資料，請先以 --save-login 儲存";
    std::fprintf(stderr, "Korvix: %s\n", text.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  VeskConfig::SetProductFolderName("Korvix");
  VeskConfig::SetPrivateLoginID(user);
  VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_DOCUMENTS, "", FALSE);
  VeskConfig::SetLoginInfo("", user, "");
  VeskConfig::SetLoginCalvenorInfo(user, password);
  VeskConfig::CUserSetting::Instance().LoadFile();
  m_log = std::make_unique<VeskConfig::CLogCtrl>();
  m_log->CreateLog(VeskConfig::GetPrivateLogDir(), "Korvix", "log", 30, TRUE);
  m_panelLog = std::make_unique<VeskConfig::CLogCtrl>();
  m_panelLog->CreateLog(VeskConfig::GetPrivateLogDir(), "Panel", "log", 30, TRUE);
  m_log->WriteLog("程式啟動 %s", m_coreIniPath.GetString());
  const CString dataLog = CString(VeskConfig::GetPrivateLogDir()) + "/MDLib.log";
  VeskDataLib::SetMDLibLogPath(dataLog);
  VeskDataLib::EnableMDLibLog(1);
  m_dataLogStarted = VeskDataLib::StartMDLibLog() == 1;
  // 11. Tick sizes.
  if (!RunStep("跳動點設定啟動失敗", [this] {
        VeskTickSizeLib::SetTickSizeConfigDir(VeskConfig::GetPublicConfigDir());
        if (!VeskTickSizeLib::IsInitialized() && VeskTickSizeLib::Initialize() != 1) return false;
        m_tickSizeStarted = VeskTickSizeLib::IsStarted() == 1 || VeskTickSizeLib::Start() == 1;
        return m_tickSizeStarted;
      })) {
    return FALSE;
  }
  // 12. The market data library.
  if (!RunStep("報價資料庫啟動失敗", [this] { return StartDataLibrary(); })) return FALSE;
  // 13. The panel tables.
  if (!RunStep("功能表設定讀取失敗", [] {
        if (!LoadPanelSettings()) return false;
        LoadHotKeySettings();
        PanelCommandTable::Instance().RebuildQuickCodes();
        PanelCommandTable::Instance().RebuildFunctionKeyPanels();
        return true;
      })) {
    return FALSE;
  }
  // 17. The first main frame with the user's default panel.
  if (!OpenFirstFrame()) return FALSE;
  m_log->WriteLog("主畫面開啟");
  if (Platform::CurrentDisplayKind() == Platform::DisplayKind::kHeadless) ArmHeadlessSnapshot();
  RequestOrderReportLogin();
  m_started = true;
  return TRUE;
}

bool CKorvixApp::ReadCommandLine() {
  // The display's own switch is not one of the program's options.
  std::vector<char*> args;
  for (int i = 0; i < m_argc; ++i) {
    if (i > 0 && std::string(m_argv[i]) == "--headless") continue;
    args.push_back(m_argv[i]);
  }
  CParseOption options;
  CString core;
  if (options.ParseOptions(static_cast<int>(args.size()), args.data(), "c:i:t:") == 1) {
    for (const auto& option : options.GetOptions()) {
      if (option.first == 'c') core = option.second;
    }
  }
  std::error_code error;
  if (core.IsEmpty()) {
    // The installation: the program's folder holds "etc".
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    m_publicDir = program.parent_path().string().c_str();
    m_coreIniPath = m_publicDir + "/etc/Core.ini";
  } else {
    // Another "Core.ini": the configuration beside it is the one in use.
    const std::filesystem::path path = std::filesystem::absolute(std::string(core.GetString()), error);
    m_coreIniPath = path.string().c_str();
    m_publicDir = path.parent_path().parent_path().string().c_str();
  }
  return VeskConfig::SetPublicDir(m_publicDir) == TRUE;
}

bool CKorvixApp::CheckConfigFiles() {
  const CString etc = VeskConfig::GetPublicConfigDir();
  for (const CString& path : {m_coreIniPath, etc + "/VerInfo.ini", etc + "/Basic/Push.ini", etc + "/Basic/Otr.ini",
                              etc + "/HyperLinkPanel.ini"}) {
    if (!std::filesystem::is_regular_file(std::string(path.GetString()))) {
      std::fprintf(stderr, "Korvix: missing %s\n", path.GetString());
      return false;
    }
  }
  return true;
}

bool CKorvixApp::LoadCoreSettings() {
  if (!VeskConfig::CGlobalSettingLoader::LoadCoreIni(m_coreIniPath, VeskConfig::GetPublicConfigDir())) return false;
  m_defaultQuickCode = static_cast<int>(GetPrivateProfileInt("Korvix", "DefaultQuickCode", 0, m_coreIniPath));
  return true;
}

bool CKorvixApp::StartDataLibrary() {
  // The quote server's session is the data source.
  VeskDataLib::SetMDLibDataHandlerType(1);
  SetMDLibDataHandlerFactory(&PSC::CreatePSCDataHandler);
  VeskDataLib::SetExecutingProgressCallback(&KorvixStartProgress, 0);
  if (VeskDataLib::InitializeMDLib() != 1) return false;
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const unsigned attempts = 1 + settings.GetRetryStartMDLibCount();
  for (unsigned attempt = 0; attempt < attempts; ++attempt) {
    if (attempt > 0) ::Sleep(settings.GetRetryStartMDLibInterval());
    if (VeskDataLib::StartMDLib() == 1) {
      m_dataLibraryStarted = true;
      return true;
    }
    VeskDataLib::StopMDLib();
  }
  VeskDataLib::FinalizeMDLib();
  return false;
}

bool CKorvixApp::OpenFirstFrame() {
  CKorvixMainFrame* frame = OpenFrame();
  if (!frame) return false;
  m_pMainWnd = frame;
  m_mainHwnd.store(frame->GetSafeHwnd());
  return true;
}

CKorvixMainFrame* CKorvixApp::OpenFrame() {
  CKorvixMainFrame::Sink sink;
  sink.panelLog = [this](const CString& text) { WritePanelLog(text); };
  sink.countUse = [this](PanelId panel) { CountPanelUse(panel); };
  sink.restartData = [this] { return RunDataClear(true); };
  sink.secondStart = [this] { m_log->WriteLog("重複啟動通知"); };
  sink.newFrame = [this] { OpenFrame(); };
  auto* frame = new CKorvixMainFrame(std::move(sink));
  if (!frame->CreateFrame("Korvix", CRect(0, 0, 1280, 800), true)) {
    delete frame;
    return nullptr;
  }
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  if (m_defaultQuickCode != 0 && !frame->OpenPanelByQuickCode(m_defaultQuickCode)) {
    m_log->WriteLog("預設畫面 %d 無法開啟", m_defaultQuickCode);
  }
  return frame;
}

bool CKorvixApp::RestartDataLibrary() {
  m_log->WriteLog("重新連線");
  // The link and the commodity profiles are made by the initialisation, so the whole library goes.
  if (m_dataLibraryStarted) {
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
    m_dataLibraryStarted = false;
  }
  m_dataLibraryStarted = StartDataLibrary();
  m_log->WriteLog(m_dataLibraryStarted ? "重新連線成功" : "重新連線失敗");
  return m_dataLibraryStarted;
}

void CKorvixApp::ArmHeadlessSnapshot() {
  const char* seconds = std::getenv("KORVIX_HEADLESS_SECONDS");
  const int wait = seconds && *seconds ? std::atoi(seconds) : 5;
  m_snapshotTimer = ::SetTimer(m_pMainWnd->GetSafeHwnd(), kKorvixSnapshotTimer,
                               static_cast<UINT>(wait > 0 ? wait * 1000 : 1), &KorvixSnapshotAndClose);
}

void CKorvixApp::WritePanelLog(const CString& text) {
  if (text.IsEmpty() || !m_panelLog) return;
  m_panelLog->WriteLog("%s", text.GetString());
}

void CKorvixApp::CountPanelUse(PanelId panel) { ++m_panelUses[panel]; }

void CKorvixApp::WriteUsageReport() {
  if (!m_log) return;
  for (const auto& [panel, uses] : m_panelUses) {
    m_log->WriteLog("使用 %u_%u_%u %d", PanelIdX(panel), PanelIdY(panel), PanelIdZ(panel), uses);
  }
}

int CKorvixApp::ExitInstance() {
  if (m_started) SaveDisplaySettingsAtExit(m_log.get());
  if (m_log) m_log->WriteLog("程式結束");
  WriteUsageReport();
  if (m_dataLibraryStarted) {
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
    m_dataLibraryStarted = false;
  }
  if (m_tickSizeStarted) {
    VeskTickSizeLib::Stop();
    VeskTickSizeLib::Finalize();
    m_tickSizeStarted = false;
  }
  if (VeskConfig::IsPrivateDirPathReady()) VeskConfig::CUserSetting::Instance().SaveOnExit();
  if (m_dataLogStarted) {
    VeskDataLib::StopMDLibLog();
    m_dataLogStarted = false;
  }
  m_mainHwnd.store(nullptr);
  m_panelLog.reset();
  m_log.reset();
  m_configLock.reset();
  m_programLock.reset();
  const int code = CWinApp::ExitInstance();
  // A start that was refused or cancelled ends the process with a failure.
  return m_started ? code : 1;
}

CString CKorvixApp::SavedLoginPath() {
  const std::filesystem::path key(Platform::ProtectionKeyPath());
  return CString((key.parent_path() / "login.dat").string().c_str());
}

bool CKorvixApp::SaveLogin(const CString& user, const CString& password) {
  if (user.IsEmpty() || user.Find('\n') >= 0 || password.Find('\n') >= 0) return false;
  std::string blob;
  if (!Platform::ProtectData(std::string(user.GetString()) + "\n" + password.GetString(), blob)) return false;
  const std::filesystem::path path(std::string(SavedLoginPath().GetString()));
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(blob.data(), static_cast<std::streamsize>(blob.size()));
  out.close();
  if (!out) return false;
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, error);
  return true;
}

bool CKorvixApp::LoadSavedLogin(CString& user, CString& password) {
  std::ifstream in(std::string(SavedLoginPath().GetString()), std::ios::binary);
  if (!in) return false;
  std::ostringstream blob;
  blob << in.rdbuf();
  std::string clear;
  if (!Platform::UnprotectData(blob.str(), clear)) return false;
  const size_t cut = clear.find('\n');
  if (cut == std::string::npos || cut == 0) return false;
  user = clear.substr(0, cut).c_str();
  password = clear.substr(cut + 1).c_str();
  return true;
}
