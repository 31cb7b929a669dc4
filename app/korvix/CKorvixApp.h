// The program's application object: runs the start-up in its fixed order (single-instance guard,
// configuration, logs, the login (saved, or asked for), tick sizes, the market data library, the panel tables, the
// first main frame) and the shutdown in its own order. One per process, on the UI thread; made
// by main and ended when its message loop ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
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
class CKorvixRecordsReadout;
class CWelcomeDialog;
enum class KorvixStartResult;

class CKorvixApp : public CWinApp {
 public:
  // The text of a refused second start.
  static const char* const kAlreadyRunningText;
  // The start's box when the quote server refuses the login.
  static const char* const kLoginRefusedText;

  CKorvixApp();
  ~CKorvixApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // The start-up's welcome window while it is shown; null otherwise.
  CWelcomeDialog* GetWelcomeDialog() const { return m_welcome; }

  // One of the program's daily logs ("Korvix", "Panel", "PSC") opened on today's file in the
  // private log folder, its old days pruned; null for another name.
  static std::unique_ptr<VeskConfig::CLogCtrl> OpenProgramLog(const char* prefix);

  void WritePanelLog(const CString& text);
  // A line in the quote-server log; 0 when there is none or the text is empty.
  int WritePSCLog(const CString& text);
  // The path of the older product's broker file found at start-up; empty when there was none.
  const CString& GetPravexCfgPath() const { return m_pravexCfgPath; }
  // Looks for that file in the public configuration folders (start-up does, once).
  void FindPravexCfg();
  // The quick code a frame opens first: monitor 0 for the single-screen start, else 1 to 4.
  int StartPanelCode(int monitor) const;
  // The page a frame opens when nothing is chosen: the first tool-bar item, else the favourites.
  int FallbackPanelCode() const;
  // Ctrl+N is switched off by the user.
  bool IsNewFrameDisabled() const;
  // The user asked for a frame on every monitor and there is more than one.
  bool WantsFramesOnFurtherMonitors() const;
  // A main frame on each monitor after the first (up to four in all).
  void OpenFramesOnFurtherMonitors();
  // Another main frame with the user's default panel (Ctrl+N); null when it cannot be made.
  CKorvixMainFrame* OpenFrame(const RECT* area, int quickCode);
  // Where a frame opened from `opener` (Ctrl+N) goes: one caption height lower and to the right.
  static RECT CascadedFrameRect(HWND opener);
  // Starts the tick-size library on the rule files that Core.ini's [TickSize] names (by default
  // the installation's "TickSize" folder of its configuration). False when it cannot start.
  static bool StartTickSizes(const CString& coreIniPath);
  // Loads the installation's web page settings ("KorvixF9Web.ini" of the public configuration
  // folder) as the defaults of the pool's web page settings, which the web panels read.
  static bool LoadWebPageSettings();
  // Registers the installation's image folder with the pool's product icon manager and loads its
  // icons, which the windows then ask for by name. False without a product icon manager.
  static bool LoadProductIcons();
  void CountPanelUse(PanelId panel);

  // The saved login of this user ("AccInfo"): stored only in the protected form, readable by
  // its owner only.
  static CString SavedLoginPath();
  static bool SaveLogin(const CString& user, const CString& password);
  // False without a usable saved login; one that could not be read is renamed aside, `setAside`
  // its new name.
  static bool LoadSavedLogin(CString& user, CString& password, CString* setAside = nullptr);
  // Forgets the saved login; false when there was none.
  static bool DeleteSavedLogin();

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
  // The saved login, or the one the login dialog asks for; false when the user cancels it.
  bool RunLoginStep(CString& user, CString& password);
  // Writes the file refusals not told yet to the log (to the error output before there is one);
  // their texts, for a start that stops for them to name.
  std::vector<std::string> TellFileRefusals();
  // Whether the quote server refused the login the data library started with.
  bool IsLoginRefused();
  bool ReadCommandLine();
  bool CheckConfigFiles();
  void ChoosePrivateFolder();
  enum class HistoryStart { kStarted, kNotConfigured, kFailed };
  bool InitializePools();
  bool LoadVersionAndPushSettings();
  bool LoadOtrSettings();
  void CreateTradingObjects();
  void DestroyTradingObjects();
  HistoryStart StartHistoryFeed();
  void StopHistoryFeed();
  // The daily clear's side of the feed, before the data library stops.
  void ClearHistoryFeed();
  // The user's settings backed up by FTP or to a network folder, as the installation says.
  void BackUpSettingsAtExit();
  // The personal settings archive the user chose, imported into the private folder; false when
  // none waits or the import failed (both logged).
  bool ImportSettingsAtExit();
  // The add-on library, the quote-server log, the further monitors' frames, the priority and
  // the host-ping thread, once the first frame shows.
  void StartAfterFirstFrame();
  void StopAddOnLibrary();
  int UserSettingInt(const char* key, int defaultValue) const;
  bool LoadCoreSettings();
  bool ShowWelcome(CWelcomeDialog& welcome);
  // One initialisation and start of the data library; a failed one is undone.
  bool TryStartDataLibrary();
  // Attempts as configured, the retries logged; beforeRetry runs before each retry.
  KorvixStartResult StartDataLibraryWithRetries(const std::function<void()>& beforeRetry);
  // The start-up's start of the data library: retried as configured, then Retry or Cancel.
  bool StartDataLibraryAtStart(CWelcomeDialog& welcome);
  // The restart's: retried as configured, no box.
  bool StartDataLibrary();
  bool RestartDataLibrary();
  bool OpenFirstFrame();
  void ArmHeadlessSnapshot();
  void WriteUsageReport();

  std::unique_ptr<Platform::InstanceLock> m_programLock;
  std::unique_ptr<Platform::InstanceLock> m_configLock;
  std::unique_ptr<VeskConfig::CLogCtrl> m_log;
  std::unique_ptr<VeskConfig::CLogCtrl> m_panelLog;
  std::unique_ptr<VeskConfig::CLogCtrl> m_pscLog;
  // The tests' read-out of the data model, when the environment asks for one.
  std::unique_ptr<CKorvixRecordsReadout> m_readout;
  CString m_pravexCfgPath;
  CString m_coreIniPath;
  CString m_publicDir;
  int m_startRetries = 3;
  int m_startRetryIntervalMs = 1000;
  int m_defaultQuickCode = 0;
  CSize m_firstFrameSize{0, 0};  // "--frame-size WxH"; none: the frame's usual size
  std::map<PanelId, int> m_panelUses;
  bool m_poolsInitialized = false;
  bool m_tradingObjectsCreated = false;
  bool m_historyStarted = false;
  bool m_pingStarted = false;
  bool m_appendStarted = false;
  bool m_tickSizeStarted = false;
  bool m_dataLibraryStarted = false;
  bool m_dataLogStarted = false;
  UINT_PTR m_snapshotTimer = 0;
  CWelcomeDialog* m_welcome = nullptr;
  bool m_started = false;
  bool m_loginCancelled = false;
  bool m_loginWasSaved = false;
  // The files refused for reading that the log has told so far; the UI thread tells them.
  uint64_t m_refusalsLogged = 0;
  // Where a saved login that could not be read was put, for the log.
  CString m_savedLoginAside;
  std::thread::id m_uiThread;
  // A login typed in the dialog with "remember" on, kept once the quote server accepted it.
  bool m_saveLoginAfterStart = false;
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
