// CWinThread and CWinApp: a thread with a message pump (Run, PumpMessage, OnIdle, the
// PreTranslateMessage walk) and the application object, with AfxBeginThread and the Afx*
// accessors. The application object is made once by the program (or a test) on its UI thread;
// a CWinThread object belongs to the thread it runs and deletes itself when that thread ends if
// m_bAutoDelete is set.
#pragma once

#include "platform/CString.h"
#include "platform/Thread.h"
#include "platform/Wnd.h"

typedef UINT (*AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
  DECLARE_DYNCREATE(CWinThread)
 public:
  CWinThread();
  // A worker thread that runs pfnThreadProc(pParam) and ends with its result.
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  ~CWinThread() override;

  // Starts the thread (CREATE_SUSPENDED: ResumeThread starts it). FALSE when it cannot be made.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
  DWORD ResumeThread();
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
  operator HANDLE() const { return m_hThread; }

  // The window that AfxGetMainWnd gives on this thread.
  virtual CWnd* GetMainWnd();

  // UI threads: InitInstance (FALSE ends the thread), then Run until WM_QUIT, then ExitInstance.
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // One message: FALSE when it was WM_QUIT.
  virtual BOOL PumpMessage();
  // Idle work while the queue is empty; lCount counts calls since the last message. Count 0
  // updates the command states of the main window, later counts free temporary objects.
  // TRUE asks for more idle calls.
  virtual BOOL OnIdle(LONG lCount);
  // FALSE for messages that must not restart idle processing (mouse moves that did not move, timers of the cursor blink...).
  virtual BOOL IsIdleMessage(MSG* pMsg);
  // Thread messages (no window) go through this object's message map.
  BOOL DispatchThreadMessageEx(MSG* pMsg);

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  MSG m_msgCur{};
  AFX_THREADPROC m_pfnThreadProc = nullptr;
  LPVOID m_pThreadParams = nullptr;
  int m_nExitCode = 0;

  DECLARE_MESSAGE_MAP()

 private:
  static DWORD ThreadEntry(LPVOID param);
  MSG m_msgLastMouse{};      // for IsIdleMessage
  HANDLE m_hStarted = nullptr;  // set once the new thread has its message queue
  bool m_bWaitStart = false;
};

// The application object: the process's main thread and its settings. One per process.
class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;
  // The box of AfxMessageBox (headless: the test's handler answers it).
  virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  // Cursors (defined with the cursors, Cursor.h).
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
  HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;
  HCURSOR LoadOEMCursor(UINT nIDCursor) const;

  LPCSTR m_pszAppName = nullptr;  // the name given, else the program name
  LPCSTR m_pszExeName = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  HINSTANCE m_hInstance = nullptr;
  // Program arguments as given to Platform::RunApplication (argv[0] first).
  int m_argc = 0;
  char** m_argv = nullptr;

 private:
  CString m_appName;
  CString m_exeName;
  CString m_cmdLine;
  friend int AfxWinMain(int argc, char** argv);
};

CWinApp* AfxGetApp();
// The calling thread's CWinThread: the application on its thread, the object of an AfxBeginThread thread, else null.
CWinThread* AfxGetThread();
// The calling thread's main window, else the application's.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstance);
LPCSTR AfxGetAppName();
void AfxPostQuitMessage(int nExitCode);
// Worker form: runs pfnThreadProc(pParam) on a new thread.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// UI-thread form: creates an object of pThreadClass (a dynamically creatable CWinThread) and runs it.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Ends the calling AfxBeginThread thread (returns from its thread function; call it only there).
void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);

// The program's entry: runs the application object's InitApplication, InitInstance and Run.
int AfxWinMain(int argc, char** argv);
