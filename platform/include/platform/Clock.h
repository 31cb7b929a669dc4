// The layer's one clock. Time of day, tick counts and window timers all read it, so a test can
// swap in a virtual clock and move time by hand. Waits on events and sleeps use real time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/WinTypes.h"

namespace Platform {

// Milliseconds since 1970-01-01 UTC.
int64_t NowUnixMs();
// Monotonic milliseconds since an arbitrary start (virtual clock: since it was installed,
// plus a fixed base so values are never small).
uint64_t TickMs();
bool IsVirtualClock();

// While an object of this class lives, the clock is virtual and stands still until advanced.
// One at a time per process; tests create it in their fixture.
class VirtualClock {
 public:
  explicit VirtualClock(int64_t startUnixMs);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  // Moves time forward; listeners run on the calling thread after each step so timers that
  // fall due inside the span fire in order.
  void Advance(int64_t ms);
  // Jumps the wall time without moving the tick count (as a clock adjustment would).
  void SetUnixMs(int64_t unixMs);
  int64_t UnixMs() const;
};

// Called on the advancing thread after virtual time moved, with the new tick count. The window
// layer hooks its timers here. Returns an id for RemoveClockListener.
using ClockListener = std::function<void(uint64_t tickMs)>;
int AddClockListener(ClockListener listener);
void RemoveClockListener(int id);
// The next instant a listener wants to be woken at (tick ms); Advance steps through these so
// due work happens at its own time. 0 when none. Gives the provider it replaces.
std::function<uint64_t()> SetNextWakeProvider(std::function<uint64_t()> provider);

}  // namespace Platform

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);
