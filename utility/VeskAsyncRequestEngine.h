// The asynchronous request engine shared by the services that ask slow questions (a one-shot
// query to the quote server's query port, a web-service call) without blocking the UI thread.
// The owner registers a request on the UI thread; a pool thread runs the blocking exchange; the
// finished request comes back through a message posted to the engine's hidden notify window and
// the owner's window is told with a sent message, again on the UI thread. One engine per service,
// created, started, stopped and finalised by its owner on the UI thread.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// Read-only to the workers while started: where and as whom the exchanges log in.
struct SVeskQueryLogin {
  CString address;
  UINT port = 0;
  CString userId;
  CString password;
};

// Shared between the notify window (UI thread) and the pool's workers.
struct SVeskQueryContext {
  SVeskQueryLogin login;
  HWND notifyWnd = nullptr;  // null while stopped
  UINT notifyMsg = 0;        // WM_USER while started, 0 while stopped
  std::deque<void*> pending;
  std::mutex pendingLock;
  std::deque<void*> completed;
  std::mutex completedLock;
};

// Flags word of every request record.
enum : DWORD {
  kVeskRequestCancelPending = 0x1,  // unregistered while a worker holds it; deleted when it returns
  kVeskRequestInFlight = 0x2,       // queued and not yet back on the UI thread
};

class CVeskAsyncNotifyWnd;

// The untyped part: window, pool, queues. Workers call ExecuteRecord; the notify window calls
// CompleteRecord on the UI thread.
class CVeskAsyncRequestEngineBase {
 public:
  virtual ~CVeskAsyncRequestEngineBase();
  CVeskAsyncRequestEngineBase(const CVeskAsyncRequestEngineBase&) = delete;
  CVeskAsyncRequestEngineBase& operator=(const CVeskAsyncRequestEngineBase&) = delete;

  // The owner's window and message (set after construction, before Initialize).
  void SetClient(HWND wnd, UINT message) {
    m_hClientWnd = wnd;
    m_nClientMsg = message;
  }
  BOOL Initialize(const SVeskQueryLogin& login);
  // threads: the pool size (0 two per processor, -n n per processor).
  BOOL Start(int threads = 0);
  BOOL Stop();
  BOOL Finalize();
  BOOL IsInitialized() const { return m_bInitialized; }
  BOOL IsStarted() const { return m_bStarted; }
  HWND GetNotifyHwnd() const;
  // Before Start: the pool starts with minThreads workers and grows by one whenever a request is
  // queued while every worker is busy, up to maxThreads; it returns to minThreads once a request
  // is finished while none runs. The resizing runs on a thread of its own, never on the caller's.
  void SetPoolBounds(int minThreads, int maxThreads);
  // The workers the pool has now (waits for a resizing under way); 0 when not started.
  int GetPoolSize() const;
  // Requests a worker is running at this moment.
  int GetExecutingCount() const;
  const SVeskQueryLogin* GetLogin() const { return m_pContext ? &m_pContext->login : nullptr; }

  // Worker side, one wake-up: the oldest pending record is run and handed back.
  void RunOnePending();
  // UI side, one notification: the oldest completed record is finished.
  void CompleteOne();

 protected:
  explicit CVeskAsyncRequestEngineBase(const char* windowTitle);
  // Marks the record in flight, queues it and wakes one worker.
  BOOL Enqueue(void* record, DWORD* flags);
  void SendToClient(LPARAM lParam);
  // On a worker: the blocking exchange; fills the record's answer fields.
  virtual void ExecuteRecord(void* record, const SVeskQueryContext& context) = 0;
  // On the UI thread, for a record taken off the completed queue.
  virtual void CompleteRecord(void* record) = 0;
  virtual void DeleteAllRecords() = 0;

 private:
  struct SPool;
  void RequestResize(int target);
  CString m_strTitle;
  int m_nMinThreads = 0;
  int m_nMaxThreads = 0;
  HWND m_hClientWnd = nullptr;
  UINT m_nClientMsg = 0;
  BOOL m_bInitialized = FALSE;
  BOOL m_bStarted = FALSE;
  std::unique_ptr<CVeskAsyncNotifyWnd> m_pWnd;
  std::unique_ptr<SVeskQueryContext> m_pContext;
  std::unique_ptr<SPool> m_pPool;
};

// TRequest supplies:
//   typedef ... Key;                          (ordered; identifies the request)
//   DWORD flags;                              (kVeskRequest* bits, touched on the UI thread only)
//   void Execute(const SVeskQueryContext&);   (on a worker: runs the exchange)
//   bool Finish();                            (UI thread, when it came back uncancelled and the
//                                              engine runs: moves the answer into the public part;
//                                              false: nothing is sent)
//   LPARAM Public();                          (what the client's message carries)
// and may declare `static constexpr bool kReleaseAfterFinish = true;` for one-shot requests:
// such a request is deleted once it has been finished (it delivers itself in Finish).
template <class TRequest>
class CVeskAsyncRequestEngine : public CVeskAsyncRequestEngineBase {
 public:
  typedef typename TRequest::Key Key;
  explicit CVeskAsyncRequestEngine(const char* windowTitle) : CVeskAsyncRequestEngineBase(windowTitle) {}
  ~CVeskAsyncRequestEngine() override {
    Stop();
    Finalize();
  }

  // 1 when the request was queued, or when a cancelled one still in flight was taken back (its
  // answer is delivered after all); 0 when not started or already registered.
  BOOL Register(const Key& key, std::unique_ptr<TRequest> request) {
    if (!IsStarted() || !request) return FALSE;
    auto found = m_requests.find(key);
    if (found != m_requests.end()) {
      if (found->second->flags & kVeskRequestCancelPending) {
        found->second->flags &= ~static_cast<DWORD>(kVeskRequestCancelPending);
        return TRUE;
      }
      return FALSE;
    }
    TRequest* record = request.get();
    m_requests.emplace(key, std::move(request));
    return Enqueue(record, &record->flags);
  }
  // A request in flight is marked cancelled; a finished one is deleted. 0 when not started or
  // not registered.
  BOOL Unregister(const Key& key) {
    if (!IsStarted()) return FALSE;
    auto found = m_requests.find(key);
    if (found == m_requests.end()) return FALSE;
    if (found->second->flags & kVeskRequestInFlight)
      found->second->flags |= kVeskRequestCancelPending;
    else
      m_requests.erase(found);
    return TRUE;
  }
  TRequest* Find(const Key& key) const {
    auto found = m_requests.find(key);
    return found == m_requests.end() ? nullptr : found->second.get();
  }
  size_t RequestCount() const { return m_requests.size(); }
  // Sends every idle request again (one wake-up each); returns how many.
  int Requeue() {
    int n = 0;
    if (!IsStarted()) return 0;
    for (auto& entry : m_requests)
      if (!(entry.second->flags & kVeskRequestInFlight) && Enqueue(entry.second.get(), &entry.second->flags)) ++n;
    return n;
  }

 protected:
  void ExecuteRecord(void* record, const SVeskQueryContext& context) override {
    static_cast<TRequest*>(record)->Execute(context);
  }
  void CompleteRecord(void* record) override {
    auto* request = static_cast<TRequest*>(record);
    auto found = m_requests.begin();
    for (; found != m_requests.end(); ++found)
      if (found->second.get() == request) break;
    if (found == m_requests.end()) return;
    if (request->flags & kVeskRequestCancelPending) {
      m_requests.erase(found);
      return;
    }
    if (!IsStarted()) return;
    const Key key = found->first;
    const bool send = request->Finish();
    request->flags &= ~static_cast<DWORD>(kVeskRequestInFlight);
    if (send) SendToClient(request->Public());
    if constexpr (requires { TRequest::kReleaseAfterFinish; }) {
      // Looked up again: the client's handler may have stopped the engine meanwhile.
      if (TRequest::kReleaseAfterFinish) m_requests.erase(key);
    }
  }
  void DeleteAllRecords() override { m_requests.clear(); }

 private:
  std::map<Key, std::unique_ptr<TRequest>> m_requests;
};
