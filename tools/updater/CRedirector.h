// Runs a child program with its standard output and error piped back, and reads them on a reader
// thread of its own, handing each piece to OnOutputText as it arrives. The child is started from
// an argument vector (never a command string). The owner (the UI thread) opens and closes it;
// the reader ends by itself once the child's output is closed, or when Close asks it to stop.
// Close never ends the child itself. Destruction closes.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "platform/WinTypes.h"

class CRedirector {
 public:
  CRedirector();
  virtual ~CRedirector();
  CRedirector(const CRedirector&) = delete;
  CRedirector& operator=(const CRedirector&) = delete;

  // Closes first; then starts the child and the reader. False (with "Redirect console error: %x"
  // given to OnStatusText) when the child cannot be started.
  bool Open(const std::vector<std::string>& argv, const Platform::SpawnOptions& options = {});
  // Stops the reader (it notices within the poll interval) and releases the child's handle.
  void Close();
  // The child's handle (null when none): waitable, gives the exit code.
  HANDLE GetChildProcess() const { return m_hChildProcess; }
  int GetChildPid() const;
  // True once the reader has ended.
  bool ReaderEnded() const { return m_readerEnded.load(); }
  void WaitForReader();

 protected:
  virtual void OnOutputText(const char* text) = 0;
  virtual void OnStatusText(const char* text) = 0;

 private:
  void ReaderThreadProc();
  // 1: nothing waiting; 0: the output is closed; -1: read error.
  int DrainStdout(DWORD waitMs);

  std::thread m_readerThread;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_readerEnded{true};
  DWORD m_dwPollInterval = 10;
  HANDLE m_hChildProcess = nullptr;
};
