// CWinThread, CWinApp and the Afx accessors.
#include "platform/WinApp.h"

#include <cerrno>
#include <cstring>

#include "gdi/GdiInternal.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Sync.h"
#include "wnd/WindowSystem.h"

namespace {

thread_local CWinThread* t_thread = nullptr;
CWinApp* g_app = nullptr;
HINSTANCE g_resource = nullptr;

// AfxEndThread leaves the thread function by this; caught at the thread's entry.
struct ThreadExit {
  UINT code;
};

HINSTANCE ProcessInstance() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)); }

}  // namespace

// ---- CWinThread ------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam) {}

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
  if (m_hStarted) CloseHandle(m_hStarted);
  if (t_thread == this) t_thread = nullptr;
}

DWORD CWinThread::ThreadEntry(LPVOID param) {
  auto* thread = static_cast<CWinThread*>(param);
  t_thread = thread;
  Platform::CurrentQueue();  // PostThreadMessage works as soon as the creator goes on
  SetEvent(thread->m_hStarted);
  UINT code = 0;
  try {
    if (thread->m_pfnThreadProc) {
      code = thread->m_pfnThreadProc(thread->m_pThreadParams);
    } else if (!thread->InitInstance()) {
      code = static_cast<UINT>(thread->ExitInstance());
    } else {
      code = static_cast<UINT>(thread->Run());
    }
  } catch (const ThreadExit& exit) {
    code = exit.code;
  }
  thread->m_nExitCode = static_cast<int>(code);
  Platform::DeleteTemporaryWindows();
  t_thread = nullptr;
  if (thread->m_bAutoDelete) delete thread;
  return code;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (m_hThread) return FALSE;
  m_hStarted = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  m_hThread = ::CreateThread(lpSecurityAttrs, nStackSize, ThreadEntry, this, dwCreateFlags | CREATE_SUSPENDED, &id);
  if (!m_hThread) return FALSE;
  m_nThreadID = id;
  m_bWaitStart = true;
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ResumeThread();
  return TRUE;
}

DWORD CWinThread::ResumeThread() {
  HANDLE started = m_hStarted;
  const bool wait = m_bWaitStart;
  m_bWaitStart = false;
  const DWORD result = ::ResumeThread(m_hThread);
  // The object may delete itself as soon as the thread ends; only the event (still owned by
  // it) is waited on, and only when this call started the thread.
  if (wait && result == 1) WaitForSingleObject(started, INFINITE);
  return result;
}

int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
}

CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinThread::Run() {
  bool idle = true;
  LONG idleCount = 0;
  for (;;) {
    MSG peek;
    while (idle && !::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  const BOOL got = ::GetMessage(&m_msgCur, nullptr, 0, 0);
  if (got <= 0) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg->hwnd) return DispatchThreadMessageEx(pMsg);
  CWnd* main = AfxGetMainWnd();
  if (CWnd::WalkPreTranslateTree(main ? main->GetSafeHwnd() : nullptr, pMsg)) return TRUE;
  // A window outside the main window's tree (a modeless box) still lets the main window see
  // the message, for its accelerators.
  if (main && main->GetSafeHwnd() && ::IsWindow(pMsg->hwnd) &&
      ::GetAncestor(pMsg->hwnd, GA_ROOT) != main->GetSafeHwnd())
    return main->PreTranslateMessage(pMsg);
  return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* main = GetMainWnd();
    if (main && main->GetSafeHwnd() && main->IsWindowVisible()) {
      ::SendMessage(main->GetSafeHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return TRUE;
  }
  Platform::DeleteTemporaryWindows();
  Platform::DeleteTemporaryGdiWrappers();
  return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    const bool same = m_msgLastMouse.message == pMsg->message && m_msgLastMouse.pt.x == pMsg->pt.x &&
                      m_msgLastMouse.pt.y == pMsg->pt.y;
    m_msgLastMouse = *pMsg;
    return !same;
  }
  return pMsg->message != WM_PAINT;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), pMsg->message);
  if (!entry) return FALSE;
  AFX_MSG_CALL call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, nullptr, 0};
  return CallMessageEntry(entry, call);
}

// ---- CWinApp -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCSTR lpszAppName) {
  g_app = this;
  m_bAutoDelete = FALSE;
  m_nThreadID = GetCurrentThreadId();
  m_hInstance = ProcessInstance();
  m_exeName = program_invocation_short_name ? program_invocation_short_name : "";
  m_appName = lpszAppName ? CString(lpszAppName) : m_exeName;
  m_pszAppName = m_appName.GetString();
  m_pszExeName = m_exeName.GetString();
  m_lpCmdLine = m_cmdLine.GetString();
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }
int CWinApp::Run() { return CWinThread::Run(); }

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
  CWnd* owner = CWnd::GetSafeOwner();
  return ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, lpszPrompt, m_pszAppName, nType);
}

// ---- Afx functions -----------------------------------------------------------------------------

CWinApp* AfxGetApp() { return g_app; }

CWinThread* AfxGetThread() {
  if (t_thread) return t_thread;
  if (g_app && g_app->m_nThreadID == GetCurrentThreadId()) return g_app;
  return nullptr;
}

CWnd* AfxGetMainWnd() {
  if (CWinThread* thread = AfxGetThread())
    if (CWnd* main = thread->GetMainWnd()) return main;
  return g_app ? g_app->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return g_app && g_app->m_hInstance ? g_app->m_hInstance : ProcessInstance(); }
HINSTANCE AfxGetResourceHandle() { return g_resource ? g_resource : AfxGetInstanceHandle(); }
void AfxSetResourceHandle(HINSTANCE hInstance) { g_resource = hInstance; }
LPCSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }
void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

namespace {

// Starts a new thread object suspended, gives it its priority and lets it run unless the caller
// asked for it suspended; null (the object deleted) when the thread cannot start.
CWinThread* StartThread(CWinThread* thread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    delete thread;
    return nullptr;
  }
  thread->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED)) thread->ResumeThread();
  return thread;
}

}  // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
  auto* thread = static_cast<CWinThread*>(pThreadClass->CreateObject());
  if (!thread) return nullptr;
  return StartThread(thread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

void AfxEndThread(UINT nExitCode, BOOL bDelete) {
  if (t_thread && !bDelete) t_thread->m_bAutoDelete = FALSE;
  throw ThreadExit{nExitCode};
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->m_argc = argc;
  app->m_argv = argv;
  CString line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  app->m_cmdLine = line;
  app->m_lpCmdLine = app->m_cmdLine.GetString();
  app->m_nThreadID = GetCurrentThreadId();
  // the program will paint: pixel memory and fonts get ready while it initialises
  Platform::Gdi::WarmUpDrawing();
  int code = 0;
  if (!app->InitApplication() || !app->InitInstance())
    code = app->ExitInstance();
  else
    code = app->Run();
  Platform::Gdi::FinishWarmUp();
  return code;
}
