#include "RefreshClearDataDialog.h"

#include <thread>

#include "platform/WinApp.h"
#include "platform/WindowApi.h"

void RefreshClearDataDialog(CWnd* dialog, bool pump) {
  if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) return;
  dialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (!pump) return;
  CWinThread* thread = AfxGetThread();
  if (!thread) return;
  MSG waiting{};
  while (::PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!thread->PumpMessage()) {
      // The quit was taken here, inside the busy step: the thread's own loop must still see it.
      ::PostQuitMessage(static_cast<int>(thread->m_msgCur.wParam));
      return;
    }
  }
  for (LONG count = 0; thread->OnIdle(count); ++count) {
  }
  std::this_thread::yield();
}
