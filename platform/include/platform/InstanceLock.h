// Finding and waking an earlier running copy of a program, per user. The first copy holds an
// exclusive lock on a file in the user's runtime folder (released by the system when the process
// ends, so a crash leaves nothing stale) and listens on a local socket beside it; a later copy
// sees the lock, connects, and waits until the first copy has run its notification handler.
// The holder's handler runs on a listener thread of its own; it may SendMessage to a window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class InstanceLock {
 public:
  InstanceLock();
  ~InstanceLock();  // releases the lock and stops listening
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock for `name` and starts listening. `payload` is handed to every later copy
  // that notifies; `onNotify` runs once per notification. False when another holder is alive
  // or the lock cannot be made.
  bool Acquire(const std::string& name, uint32_t payload, std::function<void()> onNotify);
  void Release();
  bool Held() const;

  // Whether some live process (this one included) holds the lock for `name`.
  static bool IsHeld(const std::string& name);
  // Asks the holder of `name` to run its handler, waiting up to `timeoutMs` for it to finish.
  // True with the holder's payload; false when nobody holds it or it does not answer.
  static bool Notify(const std::string& name, uint32_t* payload, int timeoutMs = 10000);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace Platform
