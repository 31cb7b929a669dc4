// The push-time watchdog: a thread that compares the quote server's time stamp at fixed
// intervals, tries fast reconnects when it stops moving, tells the application that the signal
// was interrupted or resumed (events 6 and 7) and, after a long silence, makes the session drop
// and rebuild the connection (event 8 and the reconnect timer). It touches no socket: every action
// is a message posted to the session's sink. Owned by the session, which creates it paused,
// resumes it at Start, pauses it at Stop and ends it (a cooperative stop) when it finalises.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

// The watchdog's parameter block; the intervals are data so tests can run it with short ones.
struct STimeCheckParam {
  HWND hSink = nullptr;
  UINT nEventMessage = 1024;
  UINT nKeepAliveMessage = 1029;
  UINT nLostConnectionMessage = 1027;
  UINT nSnapshotMessage = 0;  // posted after a long silence; 0: none
  DWORD nStartupLimit = 15000;
  DWORD nNormalWait = 2100;
  DWORD nInterruptedWait = 2000;
  DWORD nSilenceLimit = 12000;
  const std::atomic<LONG>* pPushTime = nullptr;
  const std::atomic<int>* pConnected = nullptr;  // the session's connected flag
  // Rises while whole frames come in: a push time that stands still behind a queue of frames is
  // not a dead link, but bytes of one frame that does not end within a wait are no sign of life.
  const std::atomic<uint64_t>* pSignOfLife = nullptr;
  // Set by the decoder thread when a login is accepted; the check takes it as ResetStall.
  std::atomic<bool>* pStallReset = nullptr;
};

class CPSCWatchdog {
 public:
  explicit CPSCWatchdog(const STimeCheckParam& param);
  ~CPSCWatchdog();
  CPSCWatchdog(const CPSCWatchdog&) = delete;
  CPSCWatchdog& operator=(const CPSCWatchdog&) = delete;

  // Starts the thread paused; FALSE when it could not start.
  BOOL Create();
  void Pause();
  void Resume();
  // Ends the thread and waits for it (at most as long as one wait), handling the sends it makes
  // to this thread's windows meanwhile.
  void Stop();
  // A fresh login: what was noticed about the old connection's silence no longer counts.
  void ResetStall();
  BOOL IsRunning() const { return m_thread.joinable() ? TRUE : FALSE; }

 private:
  void Run();
  void RunChecks();
  // Waits up to ms (and while paused); false when the thread must end.
  bool WaitFor(DWORD ms);
  void PostEvent(int event);
  void Trace(const char* text, bool debugToo = false);
  void DoFastReConnect(CString text);

  STimeCheckParam m_param;
  std::thread m_thread;
  std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_ended;
  bool m_bExit = false;
  bool m_bEnded = false;
  bool m_bPaused = true;
  std::atomic<bool> m_bResetStall{false};
};

}  // namespace PSC
