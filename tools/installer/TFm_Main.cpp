#include "TFm_Main.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "PackageArchive.h"
#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/MessagePump.h"
#include "platform/Monitors.h"
#include "platform/ProfileFile.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kInstallerPanelId = 1001;
constexpr UINT kInstallerLabelId = 1002;
constexpr UINT kInstallerBarId = 1003;

CString InstallerCurrentFolder() {
  char buffer[4096];
  if (!::getcwd(buffer, sizeof buffer)) return CString();
  return CString(buffer);
}

bool IsPlainPackageName(const CString& name) {
  const std::string text = name.GetString();
  return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos &&
         text.find('\\') == std::string::npos;
}

}  // namespace

BEGIN_MESSAGE_MAP(TFm_Main, CWnd)
  ON_WM_TIMER()
  ON_WM_CTLCOLOR()
  ON_STN_DBLCLK(kInstallerPanelId, OnPanelDoubleClick)
  ON_STN_DBLCLK(kInstallerLabelId, OnPanelDoubleClick)
END_MESSAGE_MAP()

TFm_Main::TFm_Main(const CString& mode, const CString& package)
    : m_mode(mode), m_package(package), m_archive(package + ".rar") {}

BOOL TFm_Main::CreateForm() {
  m_yellow.CreateSolidBrush(RGB(255, 255, 0));
  const int width = kClientWidth;
  const int height = kClientHeight;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  if (!CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(m_yellow.GetSafeHandle())),
                "安裝精靈", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr))
    return FALSE;
  Panel2.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, width, 25), this, kInstallerPanelId);
  Label1.Create("安裝主程式中", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOTIFY, CRect(0, 4, width, 22), this,
                kInstallerLabelId);
  ProgressBar1.Create(WS_CHILD | WS_VISIBLE, CRect(0, 25, width, height), this, kInstallerBarId);
  ProgressBar1.SetRange32(0, 100);
  FormCreate();
  return TRUE;
}

void TFm_Main::FormCreate() {
  SetTimer(kTimerId, kTimerMs);
  if (m_mode == "Copy") {
    Label1.SetWindowText("準備安裝程式");
  } else {
    ProgressBar1.ShowWindow(SW_HIDE);
    Label1.SetWindowText("移除程式中....");
  }
}

void TFm_Main::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerId) Timer1Timer();
}

void TFm_Main::Timer1Timer() {
  KillTimer(kTimerId);
  CString mode = m_mode;
  mode.Trim();
  if (mode == "Copy") {
    ExtractPackage();
  } else if (mode == "Del") {
    RemovePackageFolder();
  }
  DestroyWindow();
}

void TFm_Main::OnPanelDoubleClick() { Panel2DblClick(); }
void TFm_Main::Panel2DblClick() { DestroyWindow(); }

HBRUSH TFm_Main::OnCtlColor(CDC* pDC, CWnd*, UINT) {
  if (pDC) pDC->SetBkColor(RGB(255, 255, 0));
  return static_cast<HBRUSH>(m_yellow.GetSafeHandle());
}

CString TFm_Main::GetSpecialFolderPath(int csidl) {
  CString path(Platform::SpecialFolderPath(csidl).c_str());
  if (!path.IsEmpty() && path.Right(1) != "/") path += "/";
  return path;
}

CString TFm_Main::ParentFolderOf(const CString& path) {
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return slash < 0 ? CString() : path.Left(slash + 1);
}

CString TFm_Main::ChooseRootFolder(bool trimCurrent, bool* underProgramFiles) {
  const CString local = GetSpecialFolderPath(CSIDL_LOCAL_APPDATA);
  const CString programs = GetSpecialFolderPath(CSIDL_PROGRAM_FILES);
  CString current = InstallerCurrentFolder();
  const bool under = !programs.IsEmpty() && current.Find(programs) >= 0;
  if (underProgramFiles) *underProgramFiles = under;
  if (under) return local;
  if (trimCurrent) current.Trim();
  return ParentFolderOf(current);
}

void TFm_Main::ExtractPackage() {
  bool underProgramFiles = false;
  const CString root = ChooseRootFolder(true, &underProgramFiles);
  const CString settings = InstallerCurrentFolder() + "/Upgrex.ini";
  WritePrivateProfileString("System", "EnableOtherPath", underProgramFiles ? "0" : "1", settings);
  WritePrivateProfileString("System", "ROOTPATH", root, settings);

  ProgressBar1.SetRange32(0, 100);
  ProgressBar1.SetPos(0);
  Platform::PumpWaitingMessages();
  CString archive = m_archive;
  archive.Trim();
  Label1.SetWindowText("開始安裝主程式");
  if (root.IsEmpty()) {
    m_exitCode = kExitFailed;
    return;
  }
  Platform::CreateFolderTree(root);
  std::string& reason = m_reason;
  const KorvixMagr::EUnpackResult result = KorvixMagr::UnpackPackageArchive(
      std::string(InstallerCurrentFolder().GetString()) + "/" + archive.GetString(), root.GetString(), reason,
      [this](int done, int count, uint64_t bytes, uint64_t total) { UnpackProgress(done, count, bytes, total); });
  // The window closes at once: what went wrong goes where a start from a shell shows it.
  if (!reason.empty()) std::fprintf(stderr, "KorvixMagr: %s\n", reason.c_str());
  if (result == KorvixMagr::EUnpackResult::Refused) m_exitCode = kExitRefused;
  if (result == KorvixMagr::EUnpackResult::Failed) m_exitCode = kExitFailed;
}

void TFm_Main::UnpackProgress(int filesProcessed, int fileCount, uint64_t, uint64_t) {
  Platform::PumpWaitingMessages();
  ProgressBar1.SetRange32(0, fileCount);
  ProgressBar1.SetPos(filesProcessed);
}

void TFm_Main::RemovePackageFolder() {
  // Only a plain folder name directly below the root is ever removed.
  if (!IsPlainPackageName(m_package)) {
    m_exitCode = kExitRefused;
    return;
  }
  const CString root = ChooseRootFolder(false, nullptr);
  if (root.IsEmpty()) {
    m_exitCode = kExitRefused;
    return;
  }
  if (!DeleteFolderTree(root + m_package)) m_exitCode = kExitFailed;
}

bool TFm_Main::DeleteFolderTree(const CString& folder) {
  struct stat info {};
  if (::lstat(folder, &info) != 0) return true;
  // A link is removed itself, never followed.
  if (!S_ISDIR(info.st_mode)) return ::unlink(folder) == 0;
  ::chmod(folder, (info.st_mode & 07777) | S_IRWXU);  // read-only folders are emptied too
  bool removed = true;
  if (DIR* dir = ::opendir(folder)) {
    while (dirent* item = ::readdir(dir)) {
      const std::string name = item->d_name;
      if (name == "." || name == "..") continue;
      const CString path = folder + "/" + name.c_str();
      struct stat child {};
      if (::lstat(path, &child) != 0) continue;
      if (S_ISDIR(child.st_mode)) {
        removed = DeleteFolderTree(path) && removed;
      } else if (::unlink(path) != 0) {
        removed = false;
      }
    }
    ::closedir(dir);
  }
  return ::rmdir(folder) == 0 && removed;
}
