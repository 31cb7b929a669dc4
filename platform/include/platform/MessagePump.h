// Handling what already waits on the calling thread's queue while a long step runs on the UI
// thread (a window's busy loop), without a loop of the caller's own.
#pragma once

namespace Platform {

// Translates and dispatches the messages waiting now, then returns. A WM_QUIT met on the way
// stops the pumping and is posted again, so the thread's own loop still ends on it.
void PumpWaitingMessages();

}  // namespace Platform
