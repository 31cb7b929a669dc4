#include "VeskAsyncRequestEngine.h"

#include "platform/CompletionPort.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

// The engine's hidden sink: one message (WM_USER) per finished request. Lives on the UI thread
// from Start to Stop; the engine owns it.
class CVeskAsyncNotifyWnd : public CWnd {
 public:
  explicit CVeskAsyncNotifyWnd(CVeskAsyncRequestEngineBase* engine) : m_pEngine(engine) {}
  ~CVeskAsyncNotifyWnd() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

 protected:
  LRESULT OnQueryDone(WPARAM, LPARAM) {
    m_pEngine->CompleteOne();
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  CVeskAsyncRequestEngineBase* m_pEngine;
};

BEGIN_MESSAGE_MAP(CVeskAsyncNotifyWnd, CWnd)
ON_MESSAGE(WM_USER, OnQueryDone)
END_MESSAGE_MAP()

namespace {

// One per pool thread; every wake-up runs one pending request of the engine.
class CVeskAsyncEngineWorker {
 public:
  typedef ULONG_PTR RequestType;
  BOOL Initialize(void*) { return TRUE; }
  void Execute(RequestType, void* param, OVERLAPPED*) {
    static_cast<CVeskAsyncRequestEngineBase*>(param)->RunOnePending();
  }
  void Terminate(void*) {}
};

}  // namespace

struct CVeskAsyncRequestEngineBase::SPool {
  CThreadPool<CVeskAsyncEngineWorker> pool;
};

CVeskAsyncRequestEngineBase::CVeskAsyncRequestEngineBase(const char* windowTitle) : m_strTitle(windowTitle) {}

CVeskAsyncRequestEngineBase::~CVeskAsyncRequestEngineBase() {
  // The derived engine has stopped already; the pool must not outlive the records it touches.
  if (m_pPool) m_pPool->pool.Shutdown();
}

HWND CVeskAsyncRequestEngineBase::GetNotifyHwnd() const { return m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr; }

BOOL CVeskAsyncRequestEngineBase::Initialize(const SVeskQueryLogin& login) {
  if (m_bInitialized) return FALSE;
  m_pWnd = std::make_unique<CVeskAsyncNotifyWnd>(this);
  m_pContext = std::make_unique<SVeskQueryContext>();
  m_pContext->login = login;
  m_pPool = std::make_unique<SPool>();
  m_bInitialized = TRUE;
  return TRUE;
}

BOOL CVeskAsyncRequestEngineBase::Start(int threads) {
  if (!m_bInitialized || m_bStarted) return FALSE;
  if (!m_pWnd->CreateEx(0, AfxRegisterWndClass(0), m_strTitle, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr)) return FALSE;
  {
    std::scoped_lock lock(m_pContext->completedLock);
    m_pContext->notifyWnd = m_pWnd->GetSafeHwnd();
    m_pContext->notifyMsg = WM_USER;
  }
  if (FAILED(m_pPool->pool.Initialize(this, threads))) {
    m_pPool->pool.Shutdown();
    std::scoped_lock lock(m_pContext->completedLock);
    m_pContext->notifyWnd = nullptr;
    m_pContext->notifyMsg = 0;
    m_pWnd->DestroyWindow();
    return FALSE;
  }
  m_bStarted = TRUE;
  return TRUE;
}

BOOL CVeskAsyncRequestEngineBase::Stop() {
  if (!m_bInitialized || !m_bStarted) return FALSE;
  // Busy workers finish their exchange first; every queued request had its own wake-up, taken
  // before the stop markers.
  m_pPool->pool.Shutdown();
  DeleteAllRecords();
  {
    std::scoped_lock lock(m_pContext->completedLock);
    m_pContext->notifyWnd = nullptr;
    m_pContext->notifyMsg = 0;
    m_pContext->completed.clear();
  }
  {
    std::scoped_lock lock(m_pContext->pendingLock);
    m_pContext->pending.clear();
  }
  if (m_pWnd->GetSafeHwnd()) m_pWnd->DestroyWindow();
  m_bStarted = FALSE;
  return TRUE;
}

BOOL CVeskAsyncRequestEngineBase::Finalize() {
  if (!m_bInitialized) return FALSE;
  m_pPool.reset();
  m_pContext.reset();
  m_pWnd.reset();
  m_bInitialized = FALSE;
  return TRUE;
}

BOOL CVeskAsyncRequestEngineBase::Enqueue(void* record, DWORD* flags) {
  {
    std::scoped_lock lock(m_pContext->pendingLock);
    *flags |= kVeskRequestInFlight;
    m_pContext->pending.push_back(record);
  }
  return m_pPool->pool.QueueRequest(0);
}

void CVeskAsyncRequestEngineBase::RunOnePending() {
  SVeskQueryContext& context = *m_pContext;
  void* record = nullptr;
  {
    std::scoped_lock lock(context.pendingLock);
    if (context.pending.empty()) return;
    record = context.pending.front();
    context.pending.pop_front();
  }
  ExecuteRecord(record, context);
  HWND wnd = nullptr;
  UINT msg = 0;
  {
    std::scoped_lock lock(context.completedLock);
    context.completed.push_back(record);
    wnd = context.notifyWnd;
    msg = context.notifyMsg;
  }
  if (wnd && msg) ::PostMessage(wnd, msg, 0, 0);
}

void CVeskAsyncRequestEngineBase::CompleteOne() {
  if (!m_pContext) return;
  void* record = nullptr;
  {
    std::scoped_lock lock(m_pContext->completedLock);
    if (m_pContext->completed.empty()) return;
    record = m_pContext->completed.front();
    m_pContext->completed.pop_front();
  }
  CompleteRecord(record);
}

void CVeskAsyncRequestEngineBase::SendToClient(LPARAM lParam) {
  if (m_hClientWnd && m_nClientMsg) ::SendMessage(m_hClientWnd, m_nClientMsg, 0, lParam);
}
