// The update flash of the quote reports: an updated commodity's cells show the update colour
// for a second. Arrivals queue in order; a 500 ms timer on the owner window ends the flash of
// every entry older than 1001 ms (the first expiring entry of a commodity ends its flash, so a
// second update inside the second does not lengthen it). UI thread; a member of its report.
#pragma once

#include <deque>
#include <functional>
#include <unordered_set>

#include "VeskOptionItems.h"
#include "platform/Wnd.h"

class CVeskUpdateFlashQueue {
 public:
  static constexpr UINT_PTR kTimerId = 13579;
  static constexpr UINT kTimerMs = 500;
  static constexpr DWORD kFlashMs = 1001;

  // Starts the owner's flash timer unless it runs.
  void Add(CWnd* owner, unsigned id);
  // The timer's pass: expired entries leave the front, each reported; the timer is killed when
  // the queue is empty.
  void OnTimer(CWnd* owner, const std::function<void(unsigned)>& expired);
  // Every entry ends at once (each reported) and the timer is killed.
  void Stop(CWnd* owner, const std::function<void(unsigned)>& expired);
  // Forgets everything without reporting; the timer counts as stopped.
  void Reset();

  bool IsFlashing(unsigned id) const { return m_flashing.count(id) != 0; }
  bool IsTimerRunning() const { return m_bTimer; }
  size_t GetQueueSize() const { return m_queue.size(); }

 private:
  std::deque<TIDUPDATEITEM> m_queue;
  std::unordered_set<unsigned> m_flashing;
  bool m_bTimer = false;
};
