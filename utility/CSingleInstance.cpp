#include "CSingleInstance.h"

#include "platform/InstanceLock.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

const UINT CSingleInstance::csm_nNotifyWindowMessage = RegisterWindowMessage("SingleInstanceNotifyWindowMessage");

namespace {
// Held by the first copy for as long as it runs (the library's own, apart from any guard).
Platform::InstanceLock& RunningCopyLock() {
  static Platform::InstanceLock lock;
  return lock;
}
}  // namespace

CSingleInstance::CSingleInstance() = default;

CString CSingleInstance::MakeMMFFilename() const {
  CString name;
  const char* application = AfxGetAppName();
  name.Format("CSingleInstance-%s", application ? application : "");
  return name;
}

int CSingleInstance::PreviousInstanceRunning() {
  m_bPreviousFound = Platform::InstanceLock::IsHeld(MakeMMFFilename().GetString());
  return m_bPreviousFound ? 1 : 0;
}

int CSingleInstance::TrackFirstInstanceRunning() {
  if (m_bPreviousFound) return 0;
  HWND mainWindow = nullptr;
  {
    CSingleLock guard(&m_Mutex, TRUE);
    CWinThread* thread = AfxGetThread();
    if (thread && thread->m_pMainWnd) mainWindow = thread->m_pMainWnd->GetSafeHwnd();
  }
  // The notification is handled as the earlier system did: a message sent to the main window,
  // waited for, on the window's own thread.
  const UINT message = csm_nNotifyWindowMessage;
  RunningCopyLock().Release();
  RunningCopyLock().Acquire(MakeMMFFilename().GetString(),
                            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mainWindow)), [mainWindow, message] {
                              if (mainWindow && IsWindow(mainWindow)) SendMessage(mainWindow, message, 0, 0);
                            });
  return 1;
}

HWND CSingleInstance::NotifyPreviousInstance() {
  if (!m_bPreviousFound) return nullptr;
  CSingleLock guard(&m_Mutex, TRUE);
  uint32_t stored = 0;
  const bool answered = Platform::InstanceLock::Notify(MakeMMFFilename().GetString(), &stored);
  m_bPreviousFound = false;
  return answered ? reinterpret_cast<HWND>(static_cast<uintptr_t>(stored)) : nullptr;
}
