#include "CKorvixApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixIconMgr.h"
#include "CKorvixLoginDialog.h"
#include "CKorvixMainFrame.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CWelcomeDialog.h"
#include "CLogCtrl.h"
#include "CParseOption.h"
#include "CCommodityLinkGroup.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "KorvixConstants.h"
#include "KorvixDataLibraryStart.h"
#include "IVeskDataHandler.h"
#include "KorvixUpdateRecovery.h"
#include "KorvixFrameBroadcast.h"
#include "KorvixRecordsReadout.h"
#include "KorvixSettingsFiles.h"
#include "KorvixSettingsImport.h"
#include "LoginInfo.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "QuoteServerLink.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskLoadGlobalInfo.h"
#include "VeskSystemInfo.h"
#include "VeskTickSizeLib.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "platform/RegularFile.h"
#include "platform/TestUi.h"
#include "platform/Thread.h"

const char* const CKorvixApp::kAlreadyRunningText = "程式執行中，無法重複啟動，\n請確認是否已關閉AP，謝謝!\n";
const char* const CKorvixApp::kLoginRefusedText = "登入失敗，請確認帳號與密碼。";

namespace {

constexpr UINT_PTR kKorvixSnapshotTimer = 0x4B58;
// The steps of the welcome window's bar: about as many texts as the data library reports while
// it starts on a whole market.
constexpr unsigned kKorvixStartProgressSteps = 8;

// A start-up line in the panel log; the application, or null without one or without a text.
CKorvixApp* LogStartLine(const char* text) {
  auto* app = static_cast<CKorvixApp*>(AfxGetApp());
  if (!app || !text) return nullptr;
  CString line;
  line.Format("啟動: %s", text);
  app->WritePanelLog(line);
  return app;
}

// The data library's progress while it starts: on the welcome window (which lets the UI thread
// handle its waiting messages meanwhile) and in the panel log.
int KorvixStartProgress(int, const char* text) {
  CKorvixApp* app = LogStartLine(text);
  if (!app) return 0;
  if (CWelcomeDialog* welcome = app->GetWelcomeDialog()) welcome->SetProgressText(text, TRUE);
  RelayClearProgress(text);
  return 1;
}

// A start-up download's line: on the welcome window, above the step, and in the panel log.
int KorvixDownloadProgress(int, const char* text) {
  CKorvixApp* app = LogStartLine(text);
  if (!app) return 0;
  if (CWelcomeDialog* welcome = app->GetWelcomeDialog()) welcome->SetDownloadText(text, TRUE);
  return 1;
}

// The welcome window belongs to the start-up's scope: whatever way the start ends, the
// application stops pointing at it.
class KorvixWelcomeScope {
 public:
  KorvixWelcomeScope(CWelcomeDialog*& slot, CWnd*& mainWnd, CWelcomeDialog& welcome)
      : m_slot(slot), m_mainWnd(mainWnd), m_welcome(welcome) {
    m_slot = &welcome;
  }
  ~KorvixWelcomeScope() {
    m_slot = nullptr;
    if (m_mainWnd == &m_welcome) m_mainWnd = nullptr;
    VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
    VeskDataLib::SetDownloadProgressCallback(nullptr, 0);
    if (m_welcome.GetSafeHwnd()) m_welcome.DestroyWindow();
  }
  KorvixWelcomeScope(const KorvixWelcomeScope&) = delete;
  KorvixWelcomeScope& operator=(const KorvixWelcomeScope&) = delete;

 private:
  CWelcomeDialog*& m_slot;
  CWnd*& m_mainWnd;
  CWelcomeDialog& m_welcome;
};

std::string KorvixConfigLockName(const CString& publicDir) {
  // One lock per configuration folder; the lock itself is per user.
  const std::string path(publicDir.GetString());
  return "Korvix-config-" + std::to_string(std::hash<std::string>{}(path));
}

// The quote server's session is the data source; the library's start steps are shown as progress.
void KorvixPrepareDataLibrary() {
  VeskDataLib::SetMDLibDataHandlerType(1);
  SetMDLibDataHandlerFactory(&VeskDataLib::CreateQuoteServerDataHandler);
  VeskDataLib::SetExecutingProgressCallback(&KorvixStartProgress, 0);
  VeskDataLib::SetDownloadProgressCallback(&KorvixDownloadProgress, 0);
}

// A start-up failure goes to the program's log (once there is one) and to the standard error,
// where a start without a display shows it.
void KorvixReportStartFailure(VeskConfig::CLogCtrl* log, const CString& text) {
  if (log) log->WriteLog("%s", text.GetString());
  std::fprintf(stderr, "Korvix: %s\n", text.GetString());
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
  // The files the step refused are named with its failure: each is said once, so those of the
  // first try are kept for the next.
  std::vector<std::string> refused;
  for (;;) {
    const uint64_t before = Platform::FileRefusalCount();
    if (step()) return true;
    TellFileRefusals();
    for (const std::string& text : Platform::FileRefusalsSince(before)) refused.push_back(text);
    CString text = failureText;
    for (const std::string& refusal : refused) text += CString("\n") + refusal.c_str();
    KorvixReportStartFailure(m_log.get(), text);
    if (m_welcome && m_welcome->GetSafeHwnd()) m_welcome->SetProgressText(text, FALSE);
    // Without anybody to answer, the default button is Cancel.
    if (AfxMessageBox(text, MB_RETRYCANCEL | MB_ICONERROR | MB_DEFBUTTON2) != IDRETRY) return false;
  }
}

std::vector<std::string> CKorvixApp::TellFileRefusals() {
  std::vector<std::string> texts = Platform::FileRefusalsSince(m_refusalsLogged);
  m_refusalsLogged += texts.size();
  for (const std::string& text : texts) {
    if (m_log) {
      m_log->WriteLog("%s", text.c_str());
    } else {
      std::fprintf(stderr, "Korvix: %s\n", text.c_str());
    }
  }
  return texts;
}

BOOL CKorvixApp::InitInstance() {
  // A file refused for reading is said as it is refused on this thread, and at the start's next
  // step when another thread refused it.
  m_uiThread = std::this_thread::get_id();
  Platform::SetFileRefusalListener([this](const std::string&) {
    if (std::this_thread::get_id() == m_uiThread) TellFileRefusals();
  });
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
  // 2. An update cut short is put back before any file of the installation is read.
  std::string notUndone;
  switch (KorvixUndoInterruptedUpdate(Platform::InstallDir(), notUndone)) {
    case KorvixUpdateRecovery::kNothing:
      break;
    case KorvixUpdateRecovery::kFailed: {
      const CString text = CString("上次更新未完成且無法還原，請重新執行更新程式。(") + notUndone.c_str() + ")";
      KorvixReportStartFailure(nullptr, text);
      AfxMessageBox(text, MB_OK | MB_ICONSTOP);
      return FALSE;
    }
    case KorvixUpdateRecovery::kUndone:
      std::fprintf(stderr, "Korvix: 上次未完成的更新已還原\n");
      // This process may have been loaded from the new files: it starts over on the old ones.
      m_programLock.reset();
      if (m_argv) {
        std::error_code error;
        const std::string program =
            KorvixProgramToRestart(Platform::InstallDir(), std::filesystem::read_symlink("/proc/self/exe", error).string());
        // An installation without its own program file (a folder named by VESK_INSTALL_DIR) has
        // only this process's file to start.
        ::execv(std::filesystem::exists(program, error) ? program.c_str() : "/proc/self/exe", m_argv);
      }
      KorvixReportStartFailure(nullptr, "上次未完成的更新已還原，請重新啟動程式");
      return FALSE;
  }
  // 3. The public configuration folder and the command line.
  if (!RunStep("指定設定目錄失敗", [this] { return ReadCommandLine(); })) return FALSE;
  // 4. The configuration files.
  if (!RunStep("設定檔不存在", [this] { return CheckConfigFiles(); })) return FALSE;
  // 5. The shared UI objects, then the other services of the base library.
  if (!RunStep("初始化物件失敗", [this] { return InitializePools(); })) return FALSE;
  // 6. "Core.ini", then one start per user and configuration folder.
  if (!RunStep("讀取 Core.ini 失敗", [this] { return LoadCoreSettings(); })) return FALSE;
  m_configLock = std::make_unique<Platform::InstanceLock>();
  if (!m_configLock->Acquire(KorvixConfigLockName(m_publicDir), 1, [] {})) {
    std::printf("%s", kAlreadyRunningText);
    std::fflush(stdout);
    AfxMessageBox(kAlreadyRunningText, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  if (!RunStep("讀取版本或主機設定檔失敗", [this] { return LoadVersionAndPushSettings(); })) return FALSE;
  // 8 and 10. The saved login names the private folder; the user settings and logs live there.
  CString user, password;
  if (!RunLoginStep(user, password)) return FALSE;
  VeskConfig::CGlobalSettingLoader::SetLoginProgress(VeskConfig::CGlobalSetting::Instance().GetLoginPercent(),
                                                     kKorvixStartProgressSteps);
  VeskConfig::SetProductFolderName("Korvix");
  VeskConfig::SetPrivateLoginID(user);
  ChoosePrivateFolder();
  VeskConfig::SetLoginInfo("", user, "");
  VeskConfig::SetLoginCalvenorInfo(user, password);
  VeskConfig::SetLoginCustomerID(user);
  const std::vector<SKorvixSetAsideFile> setAside = SetAsideSettingsFilesThatAreNoFiles();
  VeskConfig::CUserSetting::Instance().LoadFile();
  // The futures order line's password is the user's secret, kept protected with the user settings.
  VeskConfig::CGlobalSettingLoader::LoadFutureOrderPassword(m_coreIniPath);
  VeskConfig::CCommodityLinkGroup::Instance().LoadFile();
  LoadDisplaySettingsAtStart();
  LoadUserOptionsAtStart();
  if (!RunStep("讀取委託回報設定檔失敗", [this] { return LoadOtrSettings(); })) return FALSE;
  m_log = OpenProgramLog("Korvix");
  m_panelLog = OpenProgramLog("Panel");
  m_log->WriteLog("程式啟動 %s", m_coreIniPath.GetString());
  // The refusals before the log were said on the error output; the log gets them too.
  m_refusalsLogged = 0;
  TellFileRefusals();
  if (!m_savedLoginAside.IsEmpty())
    m_log->WriteLog("%s: %s", CKorvixLoginDialog::kSavedLoginSetAsideText, m_savedLoginAside.GetString());
  std::vector<SKorvixSetAsideFile> damaged = setAside;
  for (const VeskConfig::CSettingFileStore* store :
       {static_cast<const VeskConfig::CSettingFileStore*>(&VeskConfig::CUserSetting::Instance()),
        static_cast<const VeskConfig::CSettingFileStore*>(&VeskConfig::CCommodityLinkGroup::Instance())}) {
    if (!store->GetSetAsidePath().IsEmpty()) damaged.push_back({store->GetFilePath(), store->GetSetAsidePath()});
  }
  for (const SKorvixSetAsideFile& file : damaged)
    m_log->WriteLog("設定檔損毀: %s 已另存為 %s, 改用預設值", file.path.GetString(), file.aside.GetString());
  const CString dataLog = CString(VeskConfig::GetPrivateLogDir()) + "/MDLib.log";
  VeskDataLib::SetMDLibLogPath(dataLog);
  VeskDataLib::EnableMDLibLog(VeskConfig::CGlobalSetting::Instance().IsDataLibLogEnabled() ? 1 : 0);
  m_dataLogStarted = VeskDataLib::StartMDLibLog() == 1;
  // The welcome window from here until the first frame shows.
  CWelcomeDialog welcome;
  welcome.SetLogWriters([this](const CString& text) { WritePanelLog(text); },
                        [this](const CString& text) { return WritePSCLog(text); });
  KorvixWelcomeScope welcomeScope(m_welcome, m_pMainWnd, welcome);
  if (!ShowWelcome(welcome)) return FALSE;
  // 11. Tick sizes.
  welcome.SetProgressTextById(103);
  if (!RunStep("跳動點設定啟動失敗", [this] {
        m_tickSizeStarted = StartTickSizes(m_coreIniPath);
        return m_tickSizeStarted;
      })) {
    return FALSE;
  }
  // 12. The market data library.
  if (!StartDataLibraryAtStart(welcome)) return FALSE;
  VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
  // The quote server's answer to the login arrives while the library starts, when no frame is
  // there to hear it: a refused login ends the start here, and a saved one is forgotten.
  if (IsLoginRefused()) {
    const char* errorText = nullptr;
    VeskDataLib::GetMDLibLastError(&errorText);
    CString text;
    text.Format("%s\n%s", kLoginRefusedText, errorText && *errorText ? errorText : "");
    KorvixReportStartFailure(m_log.get(), text);
    if (m_loginWasSaved) DeleteSavedLogin();
    welcome.ShowWindow(SW_HIDE);
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  // The login was accepted: one typed in the dialog is kept when the user asked for it.
  if (m_saveLoginAfterStart) {
    m_saveLoginAfterStart = false;
    if (!SaveLogin(user, password)) m_log->WriteLog("登入資料儲存失敗");
  }
  // 13. The panel tables.
  if (!RunStep("功能表設定讀取失敗", [] {
        if (!LoadPanelSettings()) return false;
        // The quick codes follow the switches loaded by now; reading the hot keys then builds
        // the function-key panels from them once.
        PanelCommandTable::Instance().RebuildQuickCodes();
        LoadHotKeySettings();
        return true;
      })) {
    return FALSE;
  }
  FindPravexCfg();
  // 14. The order/trade-report singletons and the order handlers.
  CreateTradingObjects();
  // 15. The history feed; without it the program cannot go on.
  if (StartHistoryFeed() == HistoryStart::kFailed) {
    const CString text = "技術分析主機初始化失敗，程式即將結束。";
    KorvixReportStartFailure(m_log.get(), text);
    welcome.ShowWindow(SW_HIDE);
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  // 17. The first main frame with the user's default panel; it takes over from the welcome window.
  welcome.SetProgressTextById(106);
  if (!OpenFirstFrame()) return FALSE;
  welcome.DestroyWindow();
  m_log->WriteLog("主畫面開啟");
  // What the start's other threads refused.
  TellFileRefusals();
  // 18. What runs once a frame shows.
  StartAfterFirstFrame();
  m_readout = CKorvixRecordsReadout::FromEnvironment();
  if (Platform::CurrentDisplayKind() == Platform::DisplayKind::kHeadless) ArmHeadlessSnapshot();
  RequestOrderReportLogin();
  m_started = true;
  return TRUE;
}

bool CKorvixApp::ShowWelcome(CWelcomeDialog& welcome) {
  if (!welcome.CreateModeless()) return false;
  welcome.SetWindowText("Korvix");
  welcome.LoadBackground(CString(VeskConfig::GetPublicImageDir()) + "/Welcome.png");
  CRect client;
  welcome.GetClientRect(&client);
  client.DeflateRect(1, 1);
  welcome.SetTextRect(client);
  m_pMainWnd = &welcome;
  welcome.ShowWindow(SW_SHOWNA);
  // The pictures: without the pools' icon and bitmap managers the start ends here.
  const CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  if (!pool.GetVeskIconMgr() || !pool.GetVeskBitmapMgr() || !LoadProductIcons()) return false;
  welcome.SetProgressTextById(108);
  return true;
}

bool CKorvixApp::TryStartDataLibrary() {
  if (VeskDataLib::IsMDLibInited() != 1 && VeskDataLib::InitializeMDLib() != 1) return false;
  if (VeskDataLib::StartMDLib() == 1) {
    m_dataLibraryStarted = true;
    return true;
  }
  VeskDataLib::StopMDLib();
  VeskDataLib::FinalizeMDLib();
  return false;
}

KorvixStartResult CKorvixApp::StartDataLibraryWithRetries(const std::function<void()>& beforeRetry) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  KorvixDataLibraryRetries plan;
  plan.retries = settings.GetRetryStartMDLibCount();
  plan.intervalMs = settings.GetRetryStartMDLibInterval();
  plan.attempt = [this] { return TryStartDataLibrary(); };
  // The user asked to end the program while the library was trying.
  plan.stopRequested = [&settings] { return settings.IsExitAPState() != FALSE; };
  plan.retrying = [this, &beforeRetry](unsigned left) {
    if (m_log) m_log->WriteLog("啟動資料介面重試，剩餘 %u 次", left);
    if (beforeRetry) beforeRetry();
  };
  return RunDataLibraryAttempts(plan);
}

bool CKorvixApp::StartDataLibraryAtStart(CWelcomeDialog& welcome) {
  KorvixPrepareDataLibrary();
  for (;;) {
    const KorvixStartResult result = StartDataLibraryWithRetries([&welcome] { welcome.ResetProgress(); });
    if (result == KorvixStartResult::kStarted) return true;
    if (result == KorvixStartResult::kStopped) return false;
    const char* errorText = nullptr;
    const HRESULT code = VeskDataLib::GetMDLibLastError(&errorText);
    CString reason = errorText ? errorText : "";
    if (reason.IsEmpty()) reason.Format("0x%08X", static_cast<unsigned>(code));
    CString text;
    text.Format("%s\n%s", CWelcomeDialog::StepText(105), reason.GetString());
    KorvixReportStartFailure(m_log.get(), text);
    welcome.ShowWindow(SW_HIDE);
    if (AfxMessageBox(text, MB_RETRYCANCEL | MB_ICONERROR | MB_DEFBUTTON2) != IDRETRY) return false;
    welcome.ResetProgress();
    welcome.ShowWindow(SW_SHOWNA);
  }
}

bool CKorvixApp::IsLoginRefused() {
  // The answer may still be on its way: what the socket holds is handled first.
  MSG waiting;
  for (int turn = 0; turn < 64 && ::PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++turn) {
    if (!PumpMessage()) {
      // The quit is the thread loop's to see.
      ::PostQuitMessage(static_cast<int>(m_msgCur.wParam));
      break;
    }
  }
  return VeskDataLib::GetQuoteLoginState() == EQuoteLoginState::eRefused;
}

bool CKorvixApp::RunLoginStep(CString& user, CString& password) {
  m_loginWasSaved = LoadSavedLogin(user, password, &m_savedLoginAside);
  if (m_loginWasSaved && CKorvixLoginDialog::IsUsableAccount(user)) return true;
  // A saved login that cannot name the user's folder is asked for again.
  m_loginWasSaved = false;
  user.Empty();
  password.Empty();
  CKorvixLoginDialog dialog;
  if (!m_savedLoginAside.IsEmpty()) {
    TellFileRefusals();
    KorvixReportStartFailure(nullptr, CString(CKorvixLoginDialog::kSavedLoginSetAsideText) + ": " + m_savedLoginAside);
    dialog.SetNotice(CKorvixLoginDialog::kSavedLoginSetAsideText);
  }
  if (dialog.DoModal() != IDOK) {
    // The user chose not to log in: nothing started, nothing to report.
    m_loginCancelled = true;
    return false;
  }
  user = dialog.GetAccount();
  password = dialog.GetPassword();
  m_saveLoginAfterStart = dialog.GetRemember();
  return true;
}

bool CKorvixApp::ReadCommandLine() {
  // The display's own switch is not one of the program's options, nor the first frame's size
  // that a test run gives (a sweep of the pages at a small screen's size without a window manager).
  std::vector<char*> args;
  for (int i = 0; i < m_argc; ++i) {
    if (i > 0 && std::string(m_argv[i]) == "--headless") continue;
    if (i > 0 && std::string(m_argv[i]) == "--frame-size" && i + 1 < m_argc) {
      int width = 0, height = 0;
      if (std::sscanf(m_argv[++i], "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
        m_firstFrameSize = CSize(width, height);
      continue;
    }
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

// An installation on a local disk keeps each user's settings in the folder the broker or the
// template names, else in the documents folder; one on a shared or removable drive keeps them
// beside its own configuration, under the machine's address.
void CKorvixApp::ChoosePrivateFolder() {
  CString mac;
  VeskUtility::GetMAC(mac);
  VeskConfig::SetPrivateMAC(mac);
  if (!VeskConfig::PathIsFixedDrive(m_publicDir, -1)) {
    VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE);
    return;
  }
  CString special;
  int loginOnly = 0;
  if (VeskLoadGlobalInfo::LoadSpecialPersonalDir(special, loginOnly) &&
      VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, special, loginOnly)) {
    return;
  }
  if (!special.IsEmpty()) {
    CString text;
    text.Format("欲指定的路徑(%s)有問題，\n所以個人化設定仍於「我的文件」內處理!\n", special.GetString());
    KorvixReportStartFailure(nullptr, text);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
  }
  VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_DOCUMENTS, "", FALSE);
}

bool CKorvixApp::CheckConfigFiles() {
  const CString etc = VeskConfig::GetPublicConfigDir();
  for (const CString& path : {m_coreIniPath, etc + "/VerInfo.ini", etc + "/Basic/Push.ini", etc + "/Basic/Otr.ini",
                              etc + "/" + KorvixConstants::kF9WebSettingFile,
                              etc + "/" + KorvixConstants::kHyperLinkPanelFile}) {
    // Through the layer, which finds a name in any letter case ("Basic\OTR.ini").
    const DWORD attributes = GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      std::fprintf(stderr, "Korvix: missing %s\n", path.GetString());
      return false;
    }
  }
  return true;
}

bool CKorvixApp::InitializePools() {
  CVeskUIObjectSingletonPool& ui = CVeskUIObjectSingletonPool::Instance();
  if (!ui.IsInitialized() && ui.Initialize() != 1) return false;
  m_poolsInitialized = true;
  CVeskObjectSingletonPool& objects = CVeskObjectSingletonPool::Instance();
  if (!objects.IsInitialized() && objects.Initialize() != 1) return false;
  return LoadWebPageSettings();
}

bool CKorvixApp::LoadWebPageSettings() {
  CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting();
  CString path;
  return web && VeskConfig::GetPublicConfigFilePath(path, KorvixConstants::kF9WebSettingFile) &&
         web->LoadDefaultFile(path);
}

bool CKorvixApp::LoadProductIcons() {
  CKorvixIconMgr* icons = CVeskUIObjectSingletonPool::Instance().GetKorvixIconMgr();
  if (!icons) return false;
  // A folder already listed (a start after the daily clear) is simply kept.
  icons->InsertIconDirectory(VeskConfig::GetPublicImageDir(), "");
  icons->LoadIconA();
  return true;
}

bool CKorvixApp::StartTickSizes(const CString& coreIniPath) {
  if (!VeskTickSizeLib::IsInitialized() && VeskTickSizeLib::Initialize() != 1) return false;
  if (VeskTickSizeLib::IsStarted() == 1) return true;
  // Section "TickSize" of Core.ini; a missing or empty key takes the installation's own files.
  const auto key = [&coreIniPath](const char* name, const CString& fallback) {
    char value[512] = {};
    ::GetPrivateProfileString("TickSize", name, "", value, sizeof(value), coreIniPath);
    return value[0] ? CString(value) : fallback;
  };
  const CString folder = key("TickSizeConfigDir", CString(VeskConfig::GetPublicConfigDir()) + "/TickSize");
  const CString tables = key("TickSizeConfigFormat", "TickSize%s.cfg");
  const CString rules = key("TickSizeRuleConfigFormat", "TickSizeRule%s.cfg");
  if (VeskTickSizeLib::SetTickSizeConfigDir(folder) != 1 || VeskTickSizeLib::SetTickSizeConfigFormat(tables) != 1 ||
      VeskTickSizeLib::SetTickSizeRuleConfigFormat(rules) != 1)
    return false;
  return VeskTickSizeLib::Start() == 1;
}

bool CKorvixApp::LoadCoreSettings() {
  if (!VeskConfig::CGlobalSettingLoader::LoadCoreIni(m_coreIniPath, VeskConfig::GetPublicConfigDir())) return false;
  m_defaultQuickCode = static_cast<int>(GetPrivateProfileInt("Korvix", "DefaultQuickCode", 0, m_coreIniPath));
  return true;
}

bool CKorvixApp::StartDataLibrary() {
  KorvixPrepareDataLibrary();
  return StartDataLibraryWithRetries(nullptr) == KorvixStartResult::kStarted;
}

bool CKorvixApp::OpenFirstFrame() {
  const RECT sized{0, 0, m_firstFrameSize.cx, m_firstFrameSize.cy};
  CKorvixMainFrame* frame = OpenFrame(m_firstFrameSize.cx > 0 ? &sized : nullptr,
                                      StartPanelCode(WantsFramesOnFurtherMonitors() ? 1 : 0));
  if (!frame) return false;
  m_pMainWnd = frame;
  m_mainHwnd.store(frame->GetSafeHwnd());
  return true;
}

RECT CKorvixApp::CascadedFrameRect(HWND opener) {
  RECT r{};
  ::GetWindowRect(opener, &r);
  const int step = ::GetSystemMetrics(SM_CYCAPTION);
  ::OffsetRect(&r, step, step);
  // A frame that would leave the screen starts again at its top-left corner.
  if (r.right > ::GetSystemMetrics(SM_CXSCREEN) || r.bottom > ::GetSystemMetrics(SM_CYSCREEN))
    ::OffsetRect(&r, -r.left, -r.top);
  return r;
}

CKorvixMainFrame* CKorvixApp::OpenFrame(const RECT* area, int quickCode) {
  CKorvixMainFrame::Sink sink;
  sink.panelLog = [this](const CString& text) { WritePanelLog(text); };
  sink.pscLog = [this](const CString& text) { return WritePSCLog(text); };
  sink.countUse = [this](PanelId panel) { CountPanelUse(panel); };
  sink.restartData = [this] { return RunDataClear(true); };
  sink.secondStart = [this] {
    if (m_log) m_log->WriteLog("重複啟動通知");
  };
  // The frame a Ctrl+N comes from: the new one opens a caption lower and to the right of it.
  auto opener = std::make_shared<HWND>(nullptr);
  sink.newFrame = [this, opener] {
    if (IsNewFrameDisabled()) {
      if (m_log) m_log->WriteLog(KorvixConstants::kUserDisableCtrlNLog);
      return;
    }
    if (!::IsWindow(*opener)) {
      OpenFrame(nullptr, StartPanelCode(0));
      return;
    }
    const RECT cascaded = CascadedFrameRect(*opener);
    OpenFrame(&cascaded, StartPanelCode(0));
  };
  auto* frame = new CKorvixMainFrame(std::move(sink));
  const CRect rect = area ? CRect(*area) : CRect(0, 0, 1280, 800);
  if (!frame->CreateFrame("Korvix", rect, true)) {
    delete frame;
    return nullptr;
  }
  *opener = frame->GetSafeHwnd();
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  if (quickCode > 0 && !frame->OpenStartPage(quickCode, FallbackPanelCode()) && m_log) {
    m_log->WriteLog("預設畫面 %d 無法開啟", quickCode);
  }
  return frame;
}

void CKorvixApp::BackUpSettingsAtExit() {
  const int type = VeskConfig::CGlobalSetting::Instance().GetAutoBackType();
  if (type != 1 && type != 2) return;
  const int done = type == 1 ? VeskLoadGlobalInfo::UpLoadUserSetting() : VeskLoadGlobalInfo::UpCopyUserSetting();
  if (m_log) m_log->WriteLog(done ? "個人化設定自動備份完成" : "個人化設定自動備份失敗");
}

bool CKorvixApp::ImportSettingsAtExit() {
  const CString archive = TakeSettingsImportRequest();
  if (archive.IsEmpty()) return false;
  CString failure;
  if (ImportUserSetting(archive, failure)) {
    if (m_log) m_log->WriteLog("個人化設定匯入完成: %s", archive.GetString());
    return true;
  }
  if (m_log) m_log->WriteLog("個人化設定匯入失敗: %s", failure.GetString());
  return false;
}

bool CKorvixApp::RestartDataLibrary() {
  m_log->WriteLog("重新連線");
  // The history feed's registrations, stores and volatilities belong to the library that goes:
  // the feed is cleared and closed first and made again over the new one.
  const bool history = m_historyStarted;
  if (history) ClearHistoryFeed();
  // The link and the commodity profiles are made by the initialisation, so the whole library goes.
  if (m_dataLibraryStarted) {
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
    m_dataLibraryStarted = false;
  }
  m_dataLibraryStarted = StartDataLibrary();
  if (history && m_dataLibraryStarted && StartHistoryFeed() != HistoryStart::kStarted) {
    m_log->WriteLog("技術分析主機初始化失敗");
  }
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
  CString usage;
  for (const auto& [panel, uses] : m_panelUses) {
    if (m_log) m_log->WriteLog("使用 %u_%u_%u %d", PanelIdX(panel), PanelIdY(panel), PanelIdZ(panel), uses);
    CString item;
    item.Format("%s%u_%u_%u:%d", usage.IsEmpty() ? "" : ",", PanelIdX(panel), PanelIdY(panel), PanelIdZ(panel), uses);
    usage += item;
  }
  // The quote server hears the same, with this run's traffic, while the link is still there.
  if (!m_dataLibraryStarted || !VeskDataLib::IsPushConnected()) return;
  CString ip, local;
  if (!VeskUtility::GetIP(ip) || ip.IsEmpty()) ip = "127.0.0.1";
  local.Format("LocalIP=%s ", ip.GetString());
  VeskDataLib::SendWriteAPInfo(VeskConfig::GetLoginID(), static_cast<int32_t>(VeskDataLib::GetNetworkFlowSendInBytes()),
                               static_cast<int32_t>(VeskDataLib::GetNetworkFlowReceiveInBytes()), local, usage, " ");
}

int CKorvixApp::ExitInstance() {
  m_readout.reset();
  if (m_started) SaveDisplaySettingsAtExit(m_log.get());
  // The usage report first, so that the end line is the log's last.
  WriteUsageReport();
  if (m_log) m_log->WriteLog("程式結束");
  StopAddOnLibrary();
  StopHistoryFeed();
  DestroyTradingObjects();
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
  if (m_poolsInitialized) {
    CVeskObjectSingletonPool::Instance().Finalize();
    CVeskUIObjectSingletonPool::Instance().Finalize();
    m_poolsInitialized = false;
  }
  if (VeskConfig::IsPrivateDirPathReady()) {
    // An import the user asked for takes the place of the exit's save and backup; one that fails
    // leaves the settings as they were, saved and backed up as at any exit.
    if (!m_started || !ImportSettingsAtExit()) {
      VeskConfig::CUserSetting::Instance().SaveOnExit();
      // After the settings' last write, so that the backup holds them.
      if (m_started) BackUpSettingsAtExit();
    }
  }
  if (m_dataLogStarted) {
    VeskDataLib::StopMDLibLog();
    m_dataLogStarted = false;
  }
  m_mainHwnd.store(nullptr);
  m_pscLog.reset();
  m_panelLog.reset();
  TellFileRefusals();
  Platform::SetFileRefusalListener(nullptr);
  m_log.reset();
  m_configLock.reset();
  m_programLock.reset();
  const int code = CWinApp::ExitInstance();
  // A start that was refused or failed ends the process with a failure; one the user declined
  // at the login does not.
  return m_started || m_loginCancelled ? code : 1;
}

CString CKorvixApp::SavedLoginPath() { return VeskLoadGlobalInfo::GetAPIdPwdFilePath(); }

bool CKorvixApp::SaveLogin(const CString& user, const CString& password) {
  if (!CKorvixLoginDialog::IsUsableAccount(user) || password.FindOneOf("\r\n") >= 0) return false;
  return VeskLoadGlobalInfo::SaveAPIdPwd(user, password) == 1;
}

bool CKorvixApp::DeleteSavedLogin() { return VeskLoadGlobalInfo::DeleteAPIdPwdFile() == 1; }

bool CKorvixApp::LoadSavedLogin(CString& user, CString& password, CString* setAside) {
  CString account, secret;
  if (VeskLoadGlobalInfo::LoadAPIdPwd(account, secret, setAside) != 1 || account.IsEmpty()) return false;
  user = account;
  password = secret;
  return true;
}
