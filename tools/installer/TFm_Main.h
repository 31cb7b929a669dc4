// The installer's one window: a small borderless yellow strip with a label and a progress bar
// that, two seconds after it opens, unpacks an add-on package into the installation's root
// folder ("Copy") or removes a package folder ("Del"), then closes. UI thread; owned by the
// application object, ends when it closes (which ends the program with ExitCode()).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

class TFm_Main : public CWnd {
 public:
  static constexpr int kClientWidth = 339;
  static constexpr int kClientHeight = 48;
  static constexpr UINT kTimerId = 1;
  static constexpr UINT kTimerMs = 2000;

  // Exit codes beyond 0: the package was refused (a bad entry or name), or the work failed.
  static constexpr int kExitRefused = 2;
  static constexpr int kExitFailed = 1;

  TFm_Main(const CString& mode, const CString& package);
  // Creates the window and its parts and arms the timer (the form's creation).
  BOOL CreateForm();

  void ExtractPackage();
  void RemovePackageFolder();
  // False when something could not be removed.
  static bool DeleteFolderTree(const CString& folder);
  static CString ParentFolderOf(const CString& path);
  static CString GetSpecialFolderPath(int csidl);
  // The root folder for both modes, from the current folder (trimmed first when asked); tells
  // whether that is the per-user data folder.
  static CString ChooseRootFolder(bool trimCurrent, bool* underProgramFiles);

  int ExitCode() const { return m_exitCode; }
  // Why the job was refused or failed, or what it left unwritten ("" when all went well).
  const std::string& Reason() const { return m_reason; }
  CStatic& Label() { return Label1; }
  CProgressCtrl& Progress() { return ProgressBar1; }
  void UnpackProgress(int filesProcessed, int fileCount, uint64_t bytesProcessed, uint64_t byteCount);

 protected:
  void FormCreate();
  void Timer1Timer();
  void Panel2DblClick();

  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPanelDoubleClick();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_mode;
  CString m_package;
  CString m_archive;
  CStatic Panel2;
  CStatic Label1;
  CProgressCtrl ProgressBar1;
  CBrush m_yellow;
  int m_exitCode = 0;
  std::string m_reason;
};
