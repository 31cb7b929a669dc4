#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace Platform {
namespace {

constexpr uint64_t kVirtualTickBase = 10'000'000;  // about 2.8 hours, like a machine that has been up a while

struct ClockState {
  std::mutex mutex;
  std::atomic<bool> virtualOn{false};
  int64_t virtualUnixMs = 0;
  uint64_t virtualTickMs = 0;
  std::map<int, ClockListener> listeners;
  int nextId = 1;
  std::function<uint64_t()> wakeProvider;
};

ClockState& TheClockState() {
  static ClockState s;
  return s;
}

// Milliseconds of one clock: the virtual reading while the virtual clock runs, else the system's.
template <class SystemClock, class Value>
Value Reading(Value ClockState::*virtualValue) {
  auto& s = TheClockState();
  if (s.virtualOn.load(std::memory_order_acquire)) {
    std::lock_guard lock(s.mutex);
    return s.*virtualValue;
  }
  using namespace std::chrono;
  return static_cast<Value>(duration_cast<milliseconds>(SystemClock::now().time_since_epoch()).count());
}

}  // namespace

int64_t NowUnixMs() { return Reading<std::chrono::system_clock>(&ClockState::virtualUnixMs); }

uint64_t TickMs() { return Reading<std::chrono::steady_clock>(&ClockState::virtualTickMs); }

bool IsVirtualClock() { return TheClockState().virtualOn.load(std::memory_order_acquire); }

VirtualClock::VirtualClock(int64_t startUnixMs) {
  auto& s = TheClockState();
  std::lock_guard lock(s.mutex);
  s.virtualUnixMs = startUnixMs;
  s.virtualTickMs = kVirtualTickBase;
  s.virtualOn.store(true, std::memory_order_release);
}

VirtualClock::~VirtualClock() { TheClockState().virtualOn.store(false, std::memory_order_release); }

void VirtualClock::Advance(int64_t ms) {
  auto& s = TheClockState();
  uint64_t target;
  {
    std::lock_guard lock(s.mutex);
    target = s.virtualTickMs + static_cast<uint64_t>(ms > 0 ? ms : 0);
  }
  for (;;) {
    uint64_t step = target;
    std::function<uint64_t()> provider;
    std::map<int, ClockListener> listeners;
    {
      std::lock_guard lock(s.mutex);
      provider = s.wakeProvider;
    }
    if (provider) {
      const uint64_t wake = provider();
      std::lock_guard lock(s.mutex);
      if (wake > s.virtualTickMs && wake < step) step = wake;
    }
    uint64_t now;
    {
      std::lock_guard lock(s.mutex);
      if (step < s.virtualTickMs) step = s.virtualTickMs;
      s.virtualUnixMs += static_cast<int64_t>(step - s.virtualTickMs);
      s.virtualTickMs = step;
      now = step;
      listeners = s.listeners;
    }
    for (auto& [id, fn] : listeners) fn(now);
    if (now >= target) break;
  }
}

void VirtualClock::SetUnixMs(int64_t unixMs) {
  std::lock_guard lock(TheClockState().mutex);
  TheClockState().virtualUnixMs = unixMs;
}

int64_t VirtualClock::UnixMs() const {
  std::lock_guard lock(TheClockState().mutex);
  return TheClockState().virtualUnixMs;
}

int AddClockListener(ClockListener listener) {
  auto& s = TheClockState();
  std::lock_guard lock(s.mutex);
  const int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void RemoveClockListener(int id) {
  auto& s = TheClockState();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

std::function<uint64_t()> SetNextWakeProvider(std::function<uint64_t()> provider) {
  auto& s = TheClockState();
  std::lock_guard lock(s.mutex);
  std::swap(s.wakeProvider, provider);
  return provider;
}

}  // namespace Platform

DWORD GetTickCount() { return static_cast<DWORD>(Platform::TickMs()); }
ULONGLONG GetTickCount64() { return Platform::TickMs(); }
void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
