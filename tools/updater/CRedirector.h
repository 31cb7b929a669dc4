// Runs a child program with its standard output and error piped back, and reads them on a reader
// thread of its own, handing each piece to OnOutputText as it arrives. The child is started from
// an argument vector (never a command string). The owner (the UI thread) opens and closes it;
// the reader ends by itself once the child's output is closed, or when Close asks it to stop.
// Close never ends the child itself. Destruction closes. A reader that does not stop within
// 5000 ms is said dead and left behind (no thread can be ended safely from outside): it stops
// once what holds it returns, and the derived class's destructor waits for it, since it may still
// call the derived class.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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
  bool ReaderEnded() const;
  void WaitForReader();
  // How long Close waits for the reader to stop.
  static constexpr DWORD kReaderStopWaitMs = 5000;

 protected:
  virtual void OnOutputText(const char* text) = 0;
  virtual void OnStatusText(const char* text) = 0;
  // Waits, without bound, for the readers Close left behind; for the derived destructor.
  void JoinLeftReaders();

 private:
  // One reader's stop request and end, shared by the reader and its redirector.
  struct SReaderState {
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable endedSignal;
    bool ended = false;
  };
  struct SReader {
    std::thread thread;
    std::shared_ptr<SReaderState> state;
    HANDLE child = nullptr;  // the reader reads through it; closed once the reader is joined
  };
  void ReaderThreadProc(SReaderState& state, HANDLE child);
  // 1: nothing waiting; 0: the output is closed; -1: read error.
  int DrainStdout(HANDLE child, DWORD waitMs);

  SReader m_reader;
  std::vector<SReader> m_leftReaders;
  DWORD m_dwPollInterval = 10;
  HANDLE m_hChildProcess = nullptr;
};
