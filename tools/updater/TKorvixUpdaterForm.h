// The updater's one window and its whole flow: it reads "Upgrex.ini", works out the user folder
// of the main program, finds a reachable update server, brings the folder up to date with one
// checked synchronisation run, writes "Broker.ini", starts the main program, wakes it and ends.
// UI thread; owned by the application object; every path of the flow ends the program through
// Finish (the exit code then comes from ExitCode()).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Controls.h"
#include "platform/InstanceLock.h"
#include "platform/WebBrowser.h"
#include "platform/Wnd.h"

class TKorvixUpdaterForm : public CWnd {
 public:
  static constexpr int kClientWidth = 461;
  static constexpr int kClientHeight = 262;
  static constexpr UINT kTimerId = 1;
  static constexpr UINT kTimerMs = 3000;

  TKorvixUpdaterForm();
  ~TKorvixUpdaterForm() override;

  // The form's creation: single-instance guard and settings. False when this copy is to end
  // at once (another updater runs, or the settings file is missing; Ended() is then true).
  bool FormCreate();
  // Creates the window and its parts, centres it and arms the timer (the form's showing).
  BOOL CreateForm();
  void FormShow();
  void Timer1Timer();

  // The main flow; returns the exit code.
  int RunMainFlow();

  bool ReadUpdaterSettings();
  // The user folder and the main program's path from the settings (the flow's first step).
  void WorkOutUserFolder();
  static CString GetSpecialFolderPath(int csidl);
  static bool CreateFolderPath(const CString& path);
  // Ends the synchronisation child recorded in the user folder, if that record names a live
  // child of this folder's run; never any other process. True when one was ended.
  bool EndRecordedSyncChild(const CString& userFolder);
  bool ProbeServerPort(const CString& host, int port) const;
  bool DeleteUserIniFiles(const CString& userFolder);
  bool RunSyncData(const CString& server, CString& failure);
  void WriteBrokerIni(bool otherPath);
  bool StartMainProgram();
  bool ActivateMainWindows();

  // Where a standard port is reached instead (tests map 80, 443, 873 and 53 to their peers').
  void MapProbePort(int standardPort, int actualPort) { m_portMap[standardPort] = actualPort; }
  // The synchronisation script (default: "syncdata" beside the program).
  void SetSyncScript(const CString& path) { m_syncScript = path; }
  // How long a transfer may stay silent before its child is ended as stalled (120 s).
  void SetStallLimitMs(DWORD ms) { m_stallLimitMs = ms; }
  // How long the finishing step waits before waking the main program (5000 ms).
  void SetActivateDelayMs(DWORD ms) { m_activateDelayMs = ms; }
  // The single-instance name the main program registers (its notification wakes it).
  static const char* MainProgramInstanceName() { return "CSingleInstance-Korvix"; }

  bool Ended() const { return m_ended; }
  int ExitCode() const { return m_exitCode; }
  const CString& UserFolder() const { return m_userFolder; }
  const CString& ChosenServer() const { return m_chosenServer; }
  CString StatusText() const;
  int ProgressPosition() const;

  // Settings as read.
  CString m_serverAddress, m_serverAddress2, m_section, m_fileName, m_userType, m_rootPath, m_annoUrl, m_helpTel;
  CString m_netProbeHost1, m_netProbeHost2;
  bool m_brokerType = false;
  bool m_enableOtherPath = false;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  void Finish(int exitCode);
  int FinishingStep();
  void Warn(const CString& text);
  int ActualPort(int port) const;

  CStatic Panel1;
  CWebBrowser2 CppWebBrowser1;
  CStatic Label1;
  CProgressCtrl ProgressBar1;
  CStatic StatusBar1;

  CString m_userFolder;
  CString m_mainProgram;
  CString m_chosenServer;
  CString m_failure;
  CString m_syncScript;
  std::map<int, int> m_portMap;
  DWORD m_activateDelayMs = 5000;
  DWORD m_stallLimitMs = 120000;
  int m_outerWidth = kClientWidth;
  int m_outerHeight = kClientHeight;
  bool m_ended = false;
  int m_exitCode = 0;
  std::unique_ptr<Platform::InstanceLock> m_instance;
};
