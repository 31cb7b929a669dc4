#include "VeskAsyncRequestEngine.h"

#include "platform/CompletionPort.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

#include <atomic>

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
  std::atomic<int> executing{0};
  std::atomic<int> target{0};  // the size the pool is being brought to
  mutable std::mutex resizeLock;
  std::unique_ptr<Platform::WorkQueue> resizer;  // only with bounds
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
  const bool bounded = m_nMinThreads > 0 && m_nMaxThreads > m_nMinThreads;
  if (bounded) threads = m_nMinThreads;
  if (FAILED(m_pPool->pool.Initialize(this, threads))) {
    m_pPool->pool.Shutdown();
    std::scoped_lock lock(m_pContext->completedLock);
    m_pContext->notifyWnd = nullptr;
    m_pContext->notifyMsg = 0;
    m_pWnd->DestroyWindow();
    return FALSE;
  }
  int size = 0;
  m_pPool->pool.GetSize(&size);
  m_pPool->target = size;
  m_pPool->executing = 0;
  if (bounded) m_pPool->resizer = std::make_unique<Platform::WorkQueue>(1, "pool resize");
  m_bStarted = TRUE;
  return TRUE;
}

void CVeskAsyncRequestEngineBase::SetPoolBounds(int minThreads, int maxThreads) {
  m_nMinThreads = minThreads;
  m_nMaxThreads = maxThreads;
}

int CVeskAsyncRequestEngineBase::GetPoolSize() const {
  if (!m_bStarted || !m_pPool) return 0;
  std::scoped_lock lock(m_pPool->resizeLock);
  int size = 0;
  m_pPool->pool.GetSize(&size);
  return size;
}

int CVeskAsyncRequestEngineBase::GetExecutingCount() const { return m_pPool ? m_pPool->executing.load() : 0; }

void CVeskAsyncRequestEngineBase::RequestResize(int target) {
  SPool* pool = m_pPool.get();
  pool->target = target;
  // A resize waits for each new worker's report (up to 36 s): the one resizing thread does it.
  pool->resizer->Post([pool]() {
    std::scoped_lock lock(pool->resizeLock);
    pool->pool.SetSize(pool->target.load());
  });
}

BOOL CVeskAsyncRequestEngineBase::Stop() {
  if (!m_bInitialized || !m_bStarted) return FALSE;
  // Busy workers finish their exchange first; every queued request had its own wake-up, taken
  // before the stop markers.
  if (m_pPool->resizer) {
    m_pPool->resizer->Shutdown(Platform::WorkQueue::ShutdownMode::DropQueued);
    m_pPool->resizer.reset();
  }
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
    const int target = m_pPool->target.load();
    if (m_pPool->resizer && m_pPool->executing.load() >= target && target < m_nMaxThreads) RequestResize(target + 1);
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
    ++m_pPool->executing;
  }
  ExecuteRecord(record, context);
  --m_pPool->executing;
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
  if (m_bStarted && m_pPool && m_pPool->resizer && m_pPool->executing.load() == 0 &&
      m_pPool->target.load() != m_nMinThreads)
    RequestResize(m_nMinThreads);
}

void CVeskAsyncRequestEngineBase::SendToClient(LPARAM lParam) {
  if (m_hClientWnd && m_nClientMsg) ::SendMessage(m_hClientWnd, m_nClientMsg, 0, lParam);
}
