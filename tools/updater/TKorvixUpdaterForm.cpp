#include "TKorvixUpdaterForm.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CConsolePipe.h"
#include "RsyncOutput.h"
#include "StagedUpdate.h"
#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/Process.h"
#include "platform/ProfileFile.h"
#include "platform/Sync.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kUpdaterPanelId = 2001;
constexpr UINT kUpdaterBrowserId = 2002;
constexpr UINT kUpdaterLabelId = 2003;
constexpr UINT kUpdaterBarId = 2004;
constexpr UINT kUpdaterStatusId = 2005;
constexpr const char* kUpdaterTitle = "嵐碩鼎盈2代更新程式";
constexpr const char* kUpdaterCaption = "版本更新檢查程式";
constexpr const char* kUpdaterSettingsFile = "./Upgrex.ini";
constexpr const char* kSyncRecordFile = "sync.pid";

CString UpdaterTrimmed(CString text) {
  text.Trim();
  return text;
}

std::string UpdaterReadProcText(int pid, const char* what) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + what, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Alive and not merely waiting to be collected.
bool UpdaterProcessAlive(int pid) {
  const std::string stat = UpdaterReadProcText(pid, "stat");
  if (stat.empty()) return false;
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

}  // namespace

BEGIN_MESSAGE_MAP(TKorvixUpdaterForm, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TKorvixUpdaterForm::TKorvixUpdaterForm()
    : m_syncScript((Platform::InstallDir() + "/syncdata").c_str()) {}

TKorvixUpdaterForm::~TKorvixUpdaterForm() = default;

bool TKorvixUpdaterForm::FormCreate() {
  // One updater at a time per user: a later copy wakes the first and ends.
  m_instance = std::make_unique<Platform::InstanceLock>();
  const bool first = m_instance->Acquire(std::string("Upgrex-") + kUpdaterTitle, 0, [this] {
    HWND window = GetSafeHwnd();
    if (!window) return;
    if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
    ::SetForegroundWindow(window);
  });
  if (!first) {
    m_instance.reset();
    Platform::InstanceLock::Notify(std::string("Upgrex-") + kUpdaterTitle, nullptr, 5000);
    Finish(0);
    return false;
  }
  m_chosenServer.Empty();
  return ReadUpdaterSettings();
}

bool TKorvixUpdaterForm::ReadUpdaterSettings() {
  const char* file = kUpdaterSettingsFile;
  if (::access(Platform::ResolvePath(file).c_str(), R_OK) != 0) {
    Warn(CString("無法開啟環境資訊檔案: ") + file);
    Finish(0);
    return false;
  }
  auto text = [file](const char* section, const char* key, const char* fallback) {
    return Platform::ReadProfileString(file, section, key, fallback);
  };
  auto flag = [file](const char* section, const char* key) {
    return GetPrivateProfileInt(section, key, 0, file) != 0;
  };
  m_serverAddress = text("URL", "SERVERADDRESS", "");
  m_serverAddress2 = text("URL", "SERVERADDRESS2", "");
  m_section = text("URL", "SECTION", "KorvixLite");
  m_fileName = text("EXECUTE", "FILENAME", "Korvix");
  m_userType = text("Type", "Usertype", "");
  m_brokerType = flag("Type", "BrokerType");
  m_enableOtherPath = flag("System", "EnableOtherPath");
  m_rootPath = text("System", "ROOTPATH", "");
  if (m_enableOtherPath && UpdaterTrimmed(m_rootPath).IsEmpty()) m_rootPath = Platform::InstallDir().c_str();
  m_annoUrl = text("OPTION", "AnnoURL", "");
  m_helpTel = text("SYSTEM", "HelpTEL", "客服專線請洽您的券商");
  // The hosts that tell a missing network from a silent update server; none by default.
  m_netProbeHost1 = text("OPTION", "NetProbeHost1", "");
  m_netProbeHost2 = text("OPTION", "NetProbeHost2", "");
  return true;
}

BOOL TKorvixUpdaterForm::CreateForm() {
  // A single fixed border and a caption without a close box, around the client area.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_BORDER;
  if (!CreateEx(0, AfxRegisterWndClass(0), kUpdaterCaption, style, 0, 0, kClientWidth, kClientHeight, nullptr,
                nullptr))
    return FALSE;
  CRect window;
  CRect client;
  GetWindowRect(&window);
  GetClientRect(&client);
  m_outerWidth = kClientWidth + window.Width() - client.Width();
  m_outerHeight = kClientHeight + window.Height() - client.Height();
  SetWindowPos(nullptr, 0, 0, m_outerWidth, m_outerHeight, SWP_NOMOVE | SWP_NOZORDER);
  Panel1.Create("", WS_CHILD | WS_VISIBLE | SS_SUNKEN, CRect(0, 0, kClientWidth, 201), this, kUpdaterPanelId);
  CppWebBrowser1.Create("", WS_CHILD | WS_VISIBLE, CRect(1, 1, kClientWidth - 1, 200), this, kUpdaterBrowserId);
  Label1.Create("更新進度：", WS_CHILD | WS_VISIBLE, CRect(8, 212, 80, 228), this, kUpdaterLabelId);
  ProgressBar1.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(84, 210, kClientWidth - 8, 228), this, kUpdaterBarId);
  ProgressBar1.SetRange32(0, 100);
  StatusBar1.Create("", WS_CHILD | WS_VISIBLE | SS_SUNKEN, CRect(0, kClientHeight - 20, kClientWidth, kClientHeight),
                    this, kUpdaterStatusId);
  FormShow();
  return TRUE;
}

void TKorvixUpdaterForm::FormShow() {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  SetWindowPos(nullptr, (screenWidth - m_outerWidth) / 2, (screenHeight - m_outerHeight) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(SW_SHOW);
  SetTimer(kTimerId, kTimerMs);
}

void TKorvixUpdaterForm::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerId) Timer1Timer();
}

void TKorvixUpdaterForm::Timer1Timer() {
  KillTimer(kTimerId);
  Finish(RunMainFlow());
}

void TKorvixUpdaterForm::Finish(int exitCode) {
  m_ended = true;
  m_exitCode = exitCode;
  if (GetSafeHwnd()) DestroyWindow();
}

void TKorvixUpdaterForm::Warn(const CString& text) {
  ::MessageBox(GetSafeHwnd(), text, kUpdaterTitle, MB_OK | MB_ICONWARNING);
}

int TKorvixUpdaterForm::ActualPort(int port) const {
  const auto found = m_portMap.find(port);
  return found == m_portMap.end() ? port : found->second;
}

CString TKorvixUpdaterForm::StatusText() const {
  CString text;
  if (StatusBar1.GetSafeHwnd()) StatusBar1.GetWindowText(text);
  return text;
}

int TKorvixUpdaterForm::ProgressPosition() const {
  return ProgressBar1.GetSafeHwnd() ? ProgressBar1.GetPos() : 0;
}

void TKorvixUpdaterForm::WorkOutUserFolder() {
  if (m_enableOtherPath) {
    CString root = UpdaterTrimmed(m_rootPath);
    while (root.GetLength() > 1 && (root.Right(1) == "/" || root.Right(1) == "\\")) root = root.Left(root.GetLength() - 1);
    m_userFolder.Format("%s/Korvix(%s)", root.GetString(), m_userType.GetString());
  } else {
    m_userFolder = GetSpecialFolderPath(CSIDL_LOCAL_APPDATA) + "Korvix(" + m_userType + ")";
  }
  CString program = m_fileName;
  program.Replace('\\', '/');
  while (program.Left(1) == "/") program = program.Mid(1);
  m_mainProgram = m_userFolder + "/" + program;
}

int TKorvixUpdaterForm::RunMainFlow() {
  WorkOutUserFolder();
  if (::access(Platform::ResolvePath(m_userFolder.GetString()).c_str(), F_OK) != 0) CreateFolderPath(m_userFolder);

  EndRecordedSyncChild(m_userFolder);

  if (!m_annoUrl.IsEmpty() && CppWebBrowser1.GetSafeHwnd()) CppWebBrowser1.Navigate(m_annoUrl);

  if (m_brokerType) {
    for (const CString& server : {m_serverAddress, m_serverAddress2}) {
      if (!ProbeServerPort(server, 80) && !ProbeServerPort(server, 443)) continue;
      if (ProbeServerPort(server, 873)) {
        m_chosenServer = server;
        DeleteUserIniFiles(m_userFolder);
        break;
      }
      Warn("版本檢查失敗!! \n\n請按下確認鍵後直接啟動主程式");
      return FinishingStep();
    }
    if (m_chosenServer.IsEmpty()) return FinishingStep();
  } else if (ProbeServerPort(UpdaterTrimmed(m_serverAddress), 443)) {
    m_chosenServer = m_serverAddress;
  } else {
    bool network = m_netProbeHost1.IsEmpty() && m_netProbeHost2.IsEmpty();
    if (!network && !m_netProbeHost1.IsEmpty()) network = ProbeServerPort(m_netProbeHost1, 53);
    if (!network && !m_netProbeHost2.IsEmpty()) network = ProbeServerPort(m_netProbeHost2, 53);
    if (network) {
      Warn("可連上網路, 但是無法連上更新主機.");
      if (!StartMainProgram()) Warn("\n\n請與客服人員連絡 " + m_helpTel);
    } else {
      Warn("請檢查是否有連接上網際網路");
    }
    return 0;
  }

  m_failure.Empty();
  if (!RunSyncData(m_chosenServer, m_failure)) {
    CString text;
    text.Format("%s \n\n請與客服人員連絡 %s", m_failure.GetString(), m_helpTel.GetString());
    Warn(text);
  }
  return FinishingStep();
}

int TKorvixUpdaterForm::FinishingStep() {
  WriteBrokerIni(m_enableOtherPath);
  if (StartMainProgram()) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_activateDelayMs);
    while (std::chrono::steady_clock::now() < until) {
      Platform::PumpWaitingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ActivateMainWindows();
  }
  return 0;
}

CString TKorvixUpdaterForm::GetSpecialFolderPath(int csidl) {
  CString path(Platform::SpecialFolderPath(csidl).c_str());
  if (!path.IsEmpty() && path.Right(1) != "/") path += "/";
  return path;
}

bool TKorvixUpdaterForm::CreateFolderPath(const CString& path) {
  if (path.IsEmpty()) return false;
  return Platform::CreateFolderTree(path.GetString());
}

bool TKorvixUpdaterForm::EndRecordedSyncChild(const CString& userFolder) {
  const std::string record = std::string(userFolder.GetString()) + "/" + kSyncRecordFile;
  std::ifstream in(record);
  int pid = 0;
  std::string staging;
  if (!(in >> pid) || pid <= 1) return false;
  in.ignore(1);
  std::getline(in, staging);
  in.close();
  const Upgrex::CStagedUpdate layout(userFolder.GetString());
  bool ended = false;
  // Only the child of this folder's own run: its command line names this folder's staging copy.
  if (staging == layout.StagingFolder() && UpdaterProcessAlive(pid)) {
    const std::string cmdline = UpdaterReadProcText(pid, "cmdline");
    bool ours = false;
    for (size_t at = 0; at < cmdline.size();) {
      const size_t end = cmdline.find('\0', at);
      const std::string argument = cmdline.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (argument == staging || argument == staging + "/") ours = true;
      if (end == std::string::npos) break;
      at = end + 1;
    }
    if (ours && ::kill(pid, SIGTERM) == 0) {
      for (int i = 0; i < 500 && UpdaterProcessAlive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (UpdaterProcessAlive(pid)) ::kill(pid, SIGKILL);
      ended = true;
    }
  }
  ::unlink(record.c_str());
  return ended;
}

bool TKorvixUpdaterForm::ProbeServerPort(const CString& host, int port) const {
  if (host.IsEmpty()) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(ActualPort(port));
  if (::getaddrinfo(host.GetString(), service.c_str(), &hints, &found) != 0 || !found) return false;
  const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  bool reached = false;
  if (fd >= 0) {
    const int started = ::connect(fd, found->ai_addr, found->ai_addrlen);
    if (started == 0) {
      reached = true;
    } else if (errno == EINPROGRESS) {
      pollfd wait{fd, POLLOUT, 0};
      if (::poll(&wait, 1, 5000) == 1) {
        int error = 0;
        socklen_t size = sizeof error;
        reached = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
      }
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return reached;
}

bool TKorvixUpdaterForm::DeleteUserIniFiles(const CString& userFolder) {
  for (const char* file : {"/etc/KorvixF9Web.ini", "/etc/Basic/Push.ini", "/etc/Basic/OTR.ini"})
    ::unlink(Platform::ResolvePath((userFolder + file).GetString()).c_str());
  return true;
}

bool TKorvixUpdaterForm::RunSyncData(const CString& server, CString& failure) {
  if (StatusBar1.GetSafeHwnd()) StatusBar1.SetWindowText(CString("與更新伺服器連結中，請稍候 :") + server);
  Upgrex::CStagedUpdate staged(m_userFolder.GetString());
  const std::string logPath = staged.InstalledFolder() + "/sync.log";
  const std::string recordPath = staged.InstalledFolder() + "/" + kSyncRecordFile;
  std::string error;
  if (!staged.Prepare(error)) {
    staged.Discard();
    failure = CString("無法準備更新暫存資料夾: ") + error.c_str();
    Platform::WriteFileAtomically(logPath, error + "\r\n");
    return false;
  }

  CConsolePipe pipe;
  Platform::SpawnOptions options;
  options.searchPath = false;
  if (ActualPort(873) != 873) options.extraEnvironment.push_back("RSYNC_PORT=" + std::to_string(ActualPort(873)));
  const bool started = pipe.Open({m_syncScript.GetString(), server.GetString(), m_section.GetString(),
                                  staged.StagingFolder()},
                                 options);
  if (started) {
    Platform::WriteFileAtomically(recordPath,
                                  std::to_string(pipe.GetChildPid()) + "\n" + staged.StagingFolder() + "\n");
  }
  if (ProgressBar1.GetSafeHwnd()) ProgressBar1.SetRange32(0, 100);
  DWORD exitCode = 0;
  // rsync's own time-out does not cover every stalled line (a transfer can hang for minutes
  // after the server stops sending), so a child silent for the stall limit is ended.
  bool stalled = false;
  size_t bytesSeen = 0;
  auto lastOutput = std::chrono::steady_clock::now();
  while (started) {
    const size_t bytesNow = pipe.BytesReceived();
    const auto now = std::chrono::steady_clock::now();
    if (bytesNow != bytesSeen) {
      bytesSeen = bytesNow;
      lastOutput = now;
    } else if (!stalled && now - lastOutput > std::chrono::milliseconds(m_stallLimitMs)) {
      stalled = TerminateProcess(pipe.GetChildProcess(), 128 + SIGKILL) != FALSE;
    }    const DWORD waited = WaitForSingleObject(pipe.GetChildProcess(), 10);
    if (waited == WAIT_FAILED) break;
    GetExitCodeProcess(pipe.GetChildProcess(), &exitCode);
    if (pipe.LineCount() >= 3) {
      const std::string last = pipe.LastLine();
      if (StatusBar1.GetSafeHwnd()) StatusBar1.SetWindowText(last.c_str());
      const int percent = Upgrex::ProgressPercentOf(last);
      if (percent >= 0 && ProgressBar1.GetSafeHwnd()) ProgressBar1.SetPos(percent);
    }
    Platform::PumpWaitingMessages();
    if (waited == WAIT_OBJECT_0) break;
  }
  // The reader ends once the output is drained; a process the script left behind may hold the
  // pipe open far longer (a stalled transfer's receiver), so it gets two seconds at most.
  for (int i = 0; i < 200 && started && !pipe.ReaderEnded(); ++i) {
    Platform::PumpWaitingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pipe.Close();
  ::unlink(recordPath.c_str());

  const std::vector<std::string> lines = pipe.Lines();
  const std::string last = lines.empty() ? std::string() : lines.back();
  std::string all;
  for (const std::string& line : lines) all += line + "\r\n";
  bool succeeded = started && exitCode == 0;
  if (succeeded) {
    if (!staged.Check(error) || staged.Apply(error) < 0) {
      failure = CString("更新檔案檢查失敗: ") + error.c_str();
      all += error + "\r\n";
      succeeded = false;
    }
  } else if (stalled) {
    failure = Upgrex::RsyncErrorText(30).c_str();
  } else if (all.find("rsync error:") != std::string::npos) {
    const int code = Upgrex::ParseRsyncErrorCode(last);
    failure = code != 0 ? Upgrex::RsyncErrorText(code).c_str() : last.c_str();
  } else if (!started) {
    failure = last.c_str();
    failure.Trim();
  } else {
    failure.Format("更新程式結束碼 %u", static_cast<unsigned>(exitCode));
  }
  staged.Discard();
  if (::access(staged.InstalledFolder().c_str(), F_OK) != 0) CreateFolderPath(m_userFolder);
  Platform::WriteFileAtomically(logPath, all);
  return succeeded;
}

void TKorvixUpdaterForm::WriteBrokerIni(bool otherPath) {
  const CString file = m_userFolder + "/Broker.ini";
  WritePrivateProfileString("Setting", "User", m_section, file);
  WritePrivateProfileString("Setting", "Path", otherPath ? m_rootPath : CString(), file);
}

bool TKorvixUpdaterForm::StartMainProgram() {
  Platform::SpawnOptions options;
  options.searchPath = false;
  HANDLE child = Platform::SpawnProcess({Platform::ResolvePath(m_mainProgram.GetString())}, options);
  if (!child) return false;
  WaitForSingleObject(child, 500);
  CloseHandle(child);
  return true;
}

bool TKorvixUpdaterForm::ActivateMainWindows() {
  // The main program's own single-instance notification brings its main window forward.
  Platform::InstanceLock::Notify(MainProgramInstanceName(), nullptr, 5000);
  return true;
}
