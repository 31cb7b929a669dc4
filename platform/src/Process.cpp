#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "ExitCode.h"
#include "platform/LastError.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

extern char** environ;

namespace Platform {

namespace {

// A child process. Signalled when a reaper thread has collected its end; the reaper and the
// handles share it.
class ProcessObject : public Waitable {
 public:
  ProcessObject(pid_t pid, int outputFd) : m_pid(pid), m_outputFd(outputFd) {}
  ~ProcessObject() override {
    if (m_outputFd >= 0) ::close(m_outputFd);
  }
  bool IsSignalledFor(DWORD) const override { return m_ended; }

  pid_t Pid() const { return m_pid; }
  int OutputFd() const { return m_outputFd; }
  std::mutex& OutputLock() { return m_outputLock; }

  void Reap() {
    // Wait without collecting, then collect under the lock, so Terminate (which signals under the
    // same lock) can never reach a recycled process id.
    siginfo_t info;
    int rc;
    do rc = ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT);
    while (rc < 0 && errno == EINTR);
    std::lock_guard<std::mutex> guard(WaitLock());
    int status = 0;
    rc = ::waitpid(m_pid, &status, 0);
    if (rc < 0) {
      m_exitCode = static_cast<DWORD>(-1);
    } else if (WIFEXITED(status)) {
      m_exitCode = static_cast<DWORD>(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
      m_exitCode = m_terminateRequested && WTERMSIG(status) == SIGKILL ? m_terminateCode
                                                                       : 128u + static_cast<DWORD>(WTERMSIG(status));
    }
    m_ended = true;
    WakeWaiters();
  }
  DWORD ExitCode() {
    std::lock_guard<std::mutex> guard(WaitLock());
    return m_ended ? m_exitCode : STILL_ACTIVE;
  }
  BOOL Terminate(UINT code) {
    std::lock_guard<std::mutex> guard(WaitLock());
    if (m_ended) return TRUE;  // nothing left to end; its own exit code stands
    m_terminateRequested = true;
    m_terminateCode = code;
    // The pid cannot have been reused: it is collected only under this lock (see Reap).
    if (::kill(m_pid, SIGKILL) != 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    return TRUE;
  }

 private:
  const pid_t m_pid;
  const int m_outputFd;
  std::mutex m_outputLock;
  bool m_ended = false;  // guarded by WaitLock()
  DWORD m_exitCode = 0;
  bool m_terminateRequested = false;
  DWORD m_terminateCode = 0;
};

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ENOEXEC:
      return ERROR_ACCESS_DENIED;
    case ENOMEM:
    case EAGAIN:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

std::vector<std::string> BuildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> result;
  for (char** e = environ; e && *e; ++e) result.emplace_back(*e);
  for (const std::string& entry : extra) {
    const size_t eq = entry.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    const std::string prefix = entry.substr(0, eq + 1);
    bool replaced = false;
    for (std::string& existing : result) {
      if (existing.compare(0, prefix.size(), prefix) == 0) {
        existing = entry;
        replaced = true;
        break;
      }
    }
    if (!replaced) result.push_back(entry);
  }
  return result;
}

std::vector<char*> PointersOf(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::mutex g_openerLock;
std::function<bool(const std::string&)> g_opener;

bool OpenWithXdgOpen(const std::string& target) {
  HANDLE process = SpawnProcess({"xdg-open", target});
  if (!process) return false;
  CloseHandle(process);  // the reaper collects it; nobody waits for the desktop program
  return true;
}

}  // namespace

HANDLE SpawnProcess(const std::vector<std::string>& argv, const SpawnOptions& options) {
  if (argv.empty() || argv[0].empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!options.workingDirectory.empty()) {
    struct stat st;
    if (::stat(options.workingDirectory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return nullptr;
    }
  }

  int pipeFds[2] = {-1, -1};
  if (options.captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (options.captureOutput) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  }
  if (!options.workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());

  // The child starts with default signal handling and nothing blocked, whatever this process
  // (which ignores SIGPIPE for its sockets, for example) has set.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t noSignals, defaults;
  sigemptyset(&noSignals);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> args = argv;
  std::vector<std::string> environment = BuildEnvironment(options.extraEnvironment);
  std::vector<char*> argPointers = PointersOf(args);
  std::vector<char*> envPointers = PointersOf(environment);

  pid_t pid = -1;
  const bool search = options.searchPath && argv[0].find('/') == std::string::npos;
  const int rc = search ? posix_spawnp(&pid, argPointers[0], &actions, &attributes, argPointers.data(), envPointers.data())
                        : posix_spawn(&pid, argPointers[0], &actions, &attributes, argPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  if (rc != 0) {
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    SetLastError(ErrorFromErrno(rc));
    return nullptr;
  }

  auto process = std::make_shared<ProcessObject>(pid, pipeFds[0]);
  std::thread([process] { process->Reap(); }).detach();
  HANDLE handle = InsertHandle(process);
  SetLastError(ERROR_SUCCESS);
  return handle;
}

int ReadProcessOutput(HANDLE process, std::string& out, DWORD milliseconds) {
  auto object = ReferenceHandleAs<ProcessObject>(process);
  if (!object || object->OutputFd() < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -2;
  }
  std::lock_guard<std::mutex> guard(object->OutputLock());
  pollfd entry{object->OutputFd(), POLLIN, 0};
  const int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
  int ready;
  do ready = ::poll(&entry, 1, timeout);
  while (ready < 0 && errno == EINTR);
  if (ready == 0) return -1;
  if (ready < 0) {
    SetLastError(ERROR_READ_FAULT);
    return -2;
  }
  char buffer[4096];
  ssize_t n;
  do n = ::read(object->OutputFd(), buffer, sizeof buffer);
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    SetLastError(ERROR_READ_FAULT);
    return -2;
  }
  if (n == 0) return 0;
  out.append(buffer, static_cast<size_t>(n));
  return 1;
}

int GetProcessPid(HANDLE process) {
  auto object = ReferenceHandleAs<ProcessObject>(process);
  return object ? static_cast<int>(object->Pid()) : 0;
}

bool OpenWithDesktop(const char* target) {
  if (!target || !*target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  std::function<bool(const std::string&)> opener;
  {
    std::lock_guard<std::mutex> guard(g_openerLock);
    opener = g_opener;
  }
  return opener ? opener(target) : OpenWithXdgOpen(target);
}

void SetDesktopOpener(std::function<bool(const std::string& target)> opener) {
  std::lock_guard<std::mutex> guard(g_openerLock);
  g_opener = std::move(opener);
}

}  // namespace Platform

using namespace Platform;

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  return Platform::ExitCodeOfHandle<ProcessObject>(process, GetCurrentProcess(), exitCode);
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  auto object = ReferenceHandleAs<ProcessObject>(process);
  if (!object) {
    SetLastError(process == GetCurrentProcess() ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->Terminate(exitCode);
}

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

HINSTANCE ShellResult(intptr_t value) { return reinterpret_cast<HINSTANCE>(value); }

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  if (!file || !*file) return ShellResult(SE_ERR_FNF);
  if (operation && *operation && std::strcmp(operation, "open") != 0) return ShellResult(SE_ERR_NOASSOC);
  if (parameters && *parameters) return ShellResult(SE_ERR_NOASSOC);
  std::string target = file;
  const size_t scheme = target.find(':');
  const bool looksLikeUrl = scheme != std::string::npos && scheme > 1 && target.compare(scheme, 3, "://") == 0;
  if (looksLikeUrl) {
    // Only the web; other schemes could start arbitrary handlers.
    if (!StartsWithNoCase(target, "http://") && !StartsWithNoCase(target, "https://")) return ShellResult(SE_ERR_NOASSOC);
  } else {
    for (char& c : target)
      if (c == '\\') c = '/';
    if (target[0] != '/' && directory && *directory) {
      std::string base = directory;
      for (char& c : base)
        if (c == '\\') c = '/';
      target = base + (base.back() == '/' ? "" : "/") + target;
    }
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) return ShellResult(SE_ERR_FNF);
    // An absolute path, so a name starting with '-' cannot be read as an option.
    if (target[0] != '/') {
      char cwd[4096];
      if (::getcwd(cwd, sizeof cwd)) target = std::string(cwd) + "/" + target;
    }
  }
  return OpenWithDesktop(target.c_str()) ? ShellResult(42) : ShellResult(SE_ERR_ACCESSDENIED);
}
