// The program's application object: runs the start-up in its fixed order (single-instance guard,
// configuration, logs, saved login, tick sizes, the market data library, the panel tables, the
// first main frame) and the shutdown in its own order. One per process, on the UI thread; made
// by main and ended when its message loop ends.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "KorvixAutoLogoutWatch.h"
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

class CKorvixApp : public CWinApp {
 public:
  // The text of a refused second start.
  static const char* const kAlreadyRunningText;

  CKorvixApp();
  ~CKorvixApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  void WritePanelLog(const CString& text);
  void CountPanelUse(PanelId panel);

  // The saved login of this user: stored only in the protected form, beside the user's key.
  static CString SavedLoginPath();
  static bool SaveLogin(const CString& user, const CString& password);
  static bool LoadSavedLogin(CString& user, CString& password);

  // ---- order-report automatic logout (CKorvixAppOrderReport.cpp) ----
  KorvixAutoLogoutWatch& GetAutoLogoutWatch() { return m_autoLogout; }
  // Counts the key-downs the watch compares.
  BOOL PreTranslateMessage(MSG* msg) override;
  // End of start-up: the main frame opens the login dialog in automatic or manual mode, as set.
  void RequestOrderReportLogin();
  // The order-report settings changed: the watch starts again while logged in with the switch on.
  void RestartAutoLogoutWatch();
  // ---- end of order-report automatic logout ----

 private:
  // Runs a step until it succeeds; a failure asks Retry or Cancel, Cancel gives false.
  bool RunStep(const CString& failureText, const std::function<bool()>& step);
  bool ReadCommandLine();
  bool CheckConfigFiles();
  bool LoadCoreSettings();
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
  bool m_tickSizeStarted = false;
  bool m_dataLibraryStarted = false;
  bool m_dataLogStarted = false;
  UINT_PTR m_snapshotTimer = 0;
  bool m_started = false;
  // The first frame's window, for the guard's listener thread.
  std::atomic<HWND> m_mainHwnd{nullptr};
  // ---- order-report automatic logout ----
  KorvixAutoLogoutWatch m_autoLogout;
  // ---- end of order-report automatic logout ----

  // ---- settings change notices and the daily clear (CKorvixAppCommands.cpp) ----
 public:
  // The settings change notices (notification code 0) and the manual clear; the rest goes on.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // While the settings sheet is open its change notices wait, each once, in arrival order.
  void HoldSettingsCommands();
  int ReleaseHeldCommands();
  bool IsHoldingCommands() const { return m_holdCommands; }
  // Restarts the market data library with every frame showing the clear; false when it did not start.
  bool RunDataClear(bool afterLostConnection);

 private:
  void CarryOutSettingsCommand(UINT id);
  bool m_holdCommands = false;
  std::vector<UINT> m_heldCommands;
  // ---- end of the settings change notices block ----
};
