// Window and thread timers on the layer's clock. A timer that falls due becomes pending; its
// thread's queue hands out one WM_TIMER per pending timer (as on Windows, missed periods do not
// pile up), ordered by the instant it fell due. With the virtual clock, advancing time marks the
// timers at each due instant and, on a thread that has a queue, handles them right there, so a
// test sees timers fire in time order.
#include <algorithm>

#include "platform/Clock.h"
#include "platform/DoubleClickTime.h"
#include "platform/LastError.h"
#include "platform/TestUi.h"
#include "platform/Thread.h"
#include "wnd/WindowSystem.h"

namespace Platform {

namespace {

thread_local bool t_pumpingFromClock = false;

void OnClockAdvanced(uint64_t now) {
  {
    std::lock_guard lock(System().mutex);
    CollectDueTimersLocked(0, now);
  }
  // Run what fell due on the advancing thread before time moves on.
  if (CurrentThreadHasQueue() && !t_pumpingFromClock) {
    t_pumpingFromClock = true;
    PumpUntilIdle();
    t_pumpingFromClock = false;
  }
}

}  // namespace

void CollectDueTimersLocked(DWORD threadId, uint64_t now) {
  auto& s = System();
  for (auto& t : s.timers) {
    if (threadId && t.threadId != threadId) continue;
    if (t.due > now) continue;
    if (!t.pending) {
      t.pending = true;
      t.pendingOrder = t.due;
      t.pendingSeq = s.timerSeq++;
      if (t.queue && t.threadId != GetCurrentThreadId()) WakeQueue(*t.queue);
    }
    // Next period; periods missed while nobody pumped collapse into this one.
    const uint64_t interval = t.interval ? t.interval : 1;
    t.due += interval;
    if (t.due <= now) t.due += ((now - t.due) / interval + 1) * interval;
  }
}

uint64_t NextTimerDueLocked(DWORD threadId) {
  uint64_t best = 0;
  for (auto& t : System().timers)
    if ((!threadId || t.threadId == threadId) && (best == 0 || t.due < best)) best = t.due;
  return best;
}

void EnsureClockHooked() {
  auto& s = System();
  if (s.clockHooked) return;
  s.clockHooked = true;
  AddClockListener(OnClockAdvanced);
  SetNextWakeProvider([] {
    std::lock_guard lock(System().mutex);
    return NextTimerDueLocked(0);
  });
}

bool TimerWaitingBelow(HWND window, UINT maxElapseMs) {
  std::lock_guard lock(System().mutex);
  for (const TimerRecord& t : System().timers)
    if (t.hwnd && !t.fired && t.interval <= maxElapseMs && (t.hwnd == window || ::IsChild(window, t.hwnd)))
      return true;
  return false;
}

void KillTimersOfLocked(HWND hwnd) {
  std::erase_if(System().timers, [&](const TimerRecord& t) { return t.hwnd == hwnd; });
}

}  // namespace Platform

using namespace Platform;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  auto queue = CurrentQueue();
  auto& s = System();
  std::lock_guard lock(s.mutex);
  EnsureClockHooked();
  if (hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w) return 0;
    if (w->threadId != queue->threadId) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  const UINT interval = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  const uint64_t due = TickMs() + interval;
  if (!hwnd) {
    // Thread timers: an existing id (of this thread) is replaced, 0 asks for a new one.
    if (id) {
      for (auto& t : s.timers)
        if (!t.hwnd && t.id == id && t.threadId == queue->threadId) {
          t.interval = interval, t.due = due, t.proc = proc, t.pending = false, t.fired = false;
          return id;
        }
    }
    id = s.nextThreadTimerId++;
    s.timers.push_back(TimerRecord{nullptr, id, queue->threadId, queue, interval, due, proc});
    return id;
  }
  for (auto& t : s.timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval, t.due = due, t.proc = proc, t.pending = false, t.fired = false;
      return id ? id : 1;
    }
  s.timers.push_back(TimerRecord{hwnd, id, queue->threadId, queue, interval, due, proc});
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& s = System();
  std::lock_guard lock(s.mutex);
  const DWORD me = GetCurrentThreadId();
  const auto before = s.timers.size();
  std::erase_if(s.timers, [&](const TimerRecord& t) {
    return t.hwnd == hwnd && t.id == id && (hwnd || t.threadId == me);
  });
  if (s.timers.size() == before) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }
