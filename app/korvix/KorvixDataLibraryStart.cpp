#include "KorvixDataLibraryStart.h"

#include "platform/Clock.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

bool KorvixWaitHandlingMessages(DWORD ms) {
  const ULONGLONG until = ::GetTickCount64() + ms;
  // Wakes the wait when the time is up even when nothing else arrives.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, ms > 0 ? ms : 1, nullptr);
  bool quit = false;
  int quitCode = 0;
  while (::GetTickCount64() < until) {
    // Through the thread object when there is one, so thread messages and the pre-translation
    // of the main window go as in the thread's own loop.
    if (CWinThread* thread = AfxGetThread()) {
      if (!thread->PumpMessage()) {
        quit = true;
        quitCode = static_cast<int>(thread->m_msgCur.wParam);
        break;
      }
      continue;
    }
    MSG msg;
    if (::GetMessage(&msg, nullptr, 0, 0) <= 0) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  if (timer) ::KillTimer(nullptr, timer);
  if (quit) ::PostQuitMessage(quitCode);
  return !quit;
}

KorvixStartResult RunDataLibraryAttempts(const KorvixDataLibraryRetries& plan) {
  unsigned left = plan.retries;
  for (;;) {
    if (plan.attempt && plan.attempt()) return KorvixStartResult::kStarted;
    if (plan.stopRequested && plan.stopRequested()) return KorvixStartResult::kStopped;
    if (left == 0) return KorvixStartResult::kFailed;
    if (!KorvixWaitHandlingMessages(plan.intervalMs)) return KorvixStartResult::kStopped;
    if (plan.retrying) plan.retrying(left);
    --left;
  }
}
