// The market data library's start with its retries, shared by the program's start-up and by the
// restart after a lost connection or the daily clear: an attempt, and while retries remain a wait
// of the configured interval and another attempt. The waits keep the UI thread handling its
// messages (windows repaint, timers run), on the layer's clock. UI thread only; the caller fills
// a plan on its stack and runs it once.
#pragma once

#include <functional>

#include "platform/WinTypes.h"

enum class KorvixStartResult {
  kStarted,
  // The last retry failed too.
  kFailed,
  // The program is ending: asked after a failed attempt, or the quit message came during a wait.
  kStopped,
};

struct KorvixDataLibraryRetries {
  // Attempts after the first one.
  unsigned retries = 0;
  DWORD intervalMs = 0;
  // One initialisation and start; a failed one leaves the library down.
  std::function<bool()> attempt;
  // Asked after each failed attempt; true ends the attempts.
  std::function<bool()> stopRequested;
  // After each wait, before the attempt it leads to; `left` counts that attempt.
  std::function<void(unsigned left)> retrying;
};

KorvixStartResult RunDataLibraryAttempts(const KorvixDataLibraryRetries& plan);

// Lets `ms` pass on the layer's clock while the thread's messages are handled. False when the
// quit message came meanwhile; it is queued again for the thread's own loop.
bool KorvixWaitHandlingMessages(DWORD ms);
