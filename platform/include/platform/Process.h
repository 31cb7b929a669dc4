// Child processes and the desktop's "open this" action. A program is always started from an
// argument vector, never from a shell string, so no text reaching here can become a command.
// A process handle is waitable (signalled when the child has ended) and gives the exit code.
// Any thread may use these functions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Messages.h"  // SW_* show commands
#include "platform/WinTypes.h"

// ShellExecute's failure values (a result above 32 means success).
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

namespace Platform {

struct SpawnOptions {
  std::string workingDirectory;               // empty: the caller's
  std::vector<std::string> extraEnvironment;  // "NAME=value", added to (or replacing in) ours
  bool searchPath = true;                     // argv[0] without a '/' is looked up in PATH
  // Pipe the child's standard output and standard error (together, in order of writing) to us;
  // read them with ReadProcessOutput. Otherwise the child shares our standard output and error.
  bool captureOutput = false;
};

// Starts argv[0] with the arguments exactly as given. Standard input is /dev/null. Returns the
// process handle, or null with the last error set (ERROR_FILE_NOT_FOUND when the program is
// not there, ERROR_ACCESS_DENIED when it cannot be run, ERROR_INVALID_PARAMETER for an empty argv).
HANDLE SpawnProcess(const std::vector<std::string>& argv, const SpawnOptions& options = {});
// Reads what the child has written (captureOutput). Waits up to `milliseconds` for something.
// 1: bytes appended to `out`; 0: the output is closed (the child and anything it started ended
// or closed it) and fully read; -1: nothing came in time; -2: error or no captured output.
int ReadProcessOutput(HANDLE process, std::string& out, DWORD milliseconds);
// The child's process id, 0 for a handle that is not a child process.
int GetProcessPid(HANDLE process);

// Opens a web address or a file with the desktop's preferred program (xdg-open with the text as
// its one argument). Does not wait for the program. Callers decide what may be opened.
bool OpenWithDesktop(const char* target);
// Replaces the desktop opener (tests and the headless backend record instead of opening).
// Pass nullptr to restore xdg-open.
void SetDesktopOpener(std::function<bool(const std::string& target)> opener);

}  // namespace Platform

DWORD GetCurrentProcessId();
// A pseudo handle meaning "this process"; needs no closing.
HANDLE GetCurrentProcess();
// STILL_ACTIVE while the child runs; then its exit status, or 128 + signal number when a signal
// ended it (the code given to TerminateProcess when that ended it).
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// Ends a child started by SpawnProcess (SIGKILL); its exit code becomes `exitCode`. Other
// processes, this one included, cannot be ended here (ERROR_ACCESS_DENIED).
BOOL TerminateProcess(HANDLE process, UINT exitCode);

// The shell's default action, for what the system opens this way: web addresses (http and https
// only) and existing local files (Windows or POSIX separators), through Platform::OpenWithDesktop.
// `operation` must be null, "" or "open"; `parameters` must be empty (no command lines are built).
// Returns a value above 32 on success, else SE_ERR_FNF, SE_ERR_NOASSOC or SE_ERR_ACCESSDENIED.
HINSTANCE ShellExecute(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       INT showCommand);
