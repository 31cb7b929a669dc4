// The program's application object: runs the start-up in its fixed order (single-instance guard,
// configuration, logs, the login (saved, or asked for), tick sizes, the market data library, the panel tables, the
// first main frame) and the shutdown in its own order. One per process, on the UI thread; made
// by main and ended when its message loop ends.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>

#include "PanelId.h"
#include "platform/CString.h"
#include "platform/WinApp.h"

namespace Platform {
class InstanceLock;
}
namespace VeskConfig {
class CLogCtrl;
}
class CKorvixMainFrame;
class CWelcomeDialog;

class CKorvixApp : public CWinApp {
 public:
  // The text of a refused second start.
  static const char* const kAlreadyRunningText;

  CKorvixApp();
  ~CKorvixApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // The start-up's welcome window while it is shown; null otherwise.
  CWelcomeDialog* GetWelcomeDialog() const { return m_welcome; }

  void WritePanelLog(const CString& text);
  void CountPanelUse(PanelId panel);

  // The saved login of this user: stored only in the protected form, beside the user's key.
  static CString SavedLoginPath();
  static bool SaveLogin(const CString& user, const CString& password);
  static bool LoadSavedLogin(CString& user, CString& password);
  // Forgets the saved login; false when there was none.
  static bool DeleteSavedLogin();

 private:
  // Runs a step until it succeeds; a failure asks Retry or Cancel, Cancel gives false.
  bool RunStep(const CString& failureText, const std::function<bool()>& step);
  // The saved login, or the one the login dialog asks for; false when the user cancels it.
  bool RunLoginStep(CString& user, CString& password);
  bool ReadCommandLine();
  bool CheckConfigFiles();
  bool InitializePools();
  bool LoadCoreSettings();
  bool ShowWelcome(CWelcomeDialog& welcome);
  // One initialisation and start of the data library; a failed one is undone.
  bool TryStartDataLibrary();
  // The start-up's start of the data library: retried as configured, then Retry or Cancel.
  bool StartDataLibraryAtStart(CWelcomeDialog& welcome);
  bool StartDataLibrary();
  bool RestartDataLibrary();
  bool OpenFirstFrame();
  // Another main frame with the user's default panel (Ctrl+N); null when it cannot be made.
  CKorvixMainFrame* OpenFrame();
  void ArmHeadlessSnapshot();
  void WriteUsageReport();

  std::unique_ptr<Platform::InstanceLock> m_programLock;
  std::unique_ptr<Platform::InstanceLock> m_configLock;
  std::unique_ptr<VeskConfig::CLogCtrl> m_log;
  std::unique_ptr<VeskConfig::CLogCtrl> m_panelLog;
  CString m_coreIniPath;
  CString m_publicDir;
  int m_startRetries = 3;
  int m_startRetryIntervalMs = 1000;
  int m_defaultQuickCode = 0;
  std::map<PanelId, int> m_panelUses;
  bool m_poolsInitialized = false;
  bool m_tickSizeStarted = false;
  bool m_dataLibraryStarted = false;
  bool m_dataLogStarted = false;
  UINT_PTR m_snapshotTimer = 0;
  CWelcomeDialog* m_welcome = nullptr;
  bool m_started = false;
  bool m_loginCancelled = false;
  // A login typed in the dialog with "remember" on, kept once the quote server accepted it.
  bool m_saveLoginAfterStart = false;
  // The first frame's window, for the guard's listener thread.
  std::atomic<HWND> m_mainHwnd{nullptr};
};
