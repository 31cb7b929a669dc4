// Completion ports as work queues, and the worker pools built on them.
//
// A port here is a first-in first-out queue of packets (bytes, key, OVERLAPPED pointer) that any
// number of threads wait on; no files or sockets are attached to it. Closing the port's handle
// wakes its waiting threads with ERROR_ABANDONED_WAIT_0. The concurrency value is accepted and
// not enforced: every waiting thread may take a packet.
#pragma once

#include <functional>
#include <memory>

#include "platform/Handle.h"
#include "platform/LastError.h"
#include "platform/WinTypes.h"

struct OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  union {
    struct {
      DWORD Offset;
      DWORD OffsetHigh;
    };
    void* Pointer;
  };
  HANDLE hEvent;
};
typedef OVERLAPPED* LPOVERLAPPED;
typedef ULONG_PTR* PULONG_PTR;


// fileHandle must be INVALID_HANDLE_VALUE and existingPort null: a new, empty port (other uses
// fail with ERROR_NOT_SUPPORTED).
HANDLE CreateIoCompletionPort(HANDLE fileHandle, HANDLE existingPort, ULONG_PTR completionKey,
                              DWORD numberOfConcurrentThreads);
BOOL PostQueuedCompletionStatus(HANDLE port, DWORD bytesTransferred, ULONG_PTR completionKey,
                                LPOVERLAPPED overlapped);
// TRUE with the oldest packet. FALSE with *overlapped null and WAIT_TIMEOUT when none came in
// time, or ERROR_ABANDONED_WAIT_0 when the port was closed (also while waiting).
BOOL GetQueuedCompletionStatus(HANDLE port, LPDWORD bytesTransferred, PULONG_PTR completionKey,
                               LPOVERLAPPED* overlapped, DWORD milliseconds);

namespace Platform {

// Number of processors the pool sizes count with (at least 1).
int ProcessorCount();

// A pool of worker threads waiting on one completion port, in the class library's design:
// size 0 means two threads per processor, a negative size -n means n per processor; a thread is
// started by waiting (up to the time-out, 36000 ms by default) for its report that it runs, and
// removed by posting a shutdown marker (OVERLAPPED pointer -1) with the shutdown flag set; the
// thread that takes it reports and is then waited for (up to 60000 ms). A marker taken without
// the flag is ignored. Every other packet runs the thread's worker once, in the order taken.
// Owned by one controlling object; Initialize/SetSize/Shutdown are called from one thread at a
// time, packets may be posted from any thread.
class CompletionPortPool {
 public:
  // One per pool thread: made on the thread when it starts, receives that thread's packets,
  // destroyed on the thread when it leaves.
  class ThreadWorker {
   public:
    virtual ~ThreadWorker() = default;
    virtual void Execute(ULONG_PTR key, DWORD bytes, OVERLAPPED* overlapped) = 0;
  };
  // Returns null when the thread's worker cannot be set up (the thread then does not start).
  using WorkerFactory = std::function<std::unique_ptr<ThreadWorker>()>;

  static constexpr DWORD DefaultTimeoutMs = 36000;
  static constexpr DWORD ThreadEndWaitMs = 60000;

  CompletionPortPool();
  ~CompletionPortPool();  // Shutdown()
  CompletionPortPool(const CompletionPortPool&) = delete;
  CompletionPortPool& operator=(const CompletionPortPool&) = delete;

  // Creates the port (or adopts `completion` when not INVALID_HANDLE_VALUE; the pool then
  // closes it at shutdown) and starts numThreads workers. 0x800704DF when already initialised;
  // HRESULT of WAIT_TIMEOUT (0x80070102) when a thread did not report in time.
  HRESULT Initialize(WorkerFactory factory, int numThreads = 0, HANDLE completion = INVALID_HANDLE_VALUE);
  HRESULT SetSize(int numThreads);
  HRESULT GetSize(int* numThreads) const;
  HRESULT SetTimeout(DWORD milliseconds);
  HRESULT GetTimeout(DWORD* milliseconds) const;
  // Removes every thread (waiting for each as above, maxWaitMs 0 meaning the pool's time-out);
  // threads that still run afterwards are asked to stop and left; then the port is closed.
  // Packets still queued are dropped.
  void Shutdown(DWORD maxWaitMs = 0);
  HANDLE GetQueueHandle() const;
  // Posts one packet (0 bytes, the key, no OVERLAPPED).
  BOOL QueueRequest(ULONG_PTR key);

  struct State;  // shared with the pool's threads

 private:
  std::shared_ptr<State> m_state;
  DWORD m_timeoutMs = DefaultTimeoutMs;
};

// A fixed number of worker threads running posted functions. Items start in the order posted;
// with one worker they also run and finish in that order. Shutdown either finishes everything
// queued first or drops what has not started; either way it returns once every worker has
// ended, and later posts are refused. The owner creates and shuts it down on one thread (never
// from inside an item: that would wait for itself).
class WorkQueue {
 public:
  enum class ShutdownMode { FinishQueued, DropQueued };

  explicit WorkQueue(int workers, const char* threadName = nullptr);
  ~WorkQueue();  // Shutdown(FinishQueued)
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  // False (and nothing queued) once shutdown has begun.
  bool Post(std::function<void()> item);
  // Returns the number of items dropped.
  size_t Shutdown(ShutdownMode mode);
  size_t Pending() const;
  int WorkerCount() const;

  struct State;  // shared with the workers

 private:
  std::unique_ptr<State> m_state;
};

}  // namespace Platform

// The class library's completion-port thread pool over a worker class that provides:
//   typedef ... RequestType;                 (fits in ULONG_PTR; travels as the packet's key)
//   BOOL Initialize(void* workerParam);      (on the new thread; FALSE: the thread does not start)
//   void Execute(RequestType request, void* workerParam, OVERLAPPED* overlapped);
//   void Terminate(void* workerParam);       (on the thread, before it leaves)
// One Worker object per thread. Everything else is Platform::CompletionPortPool.
template <class Worker>
class CThreadPool {
 public:
  typedef typename Worker::RequestType RequestType;

  HRESULT Initialize(void* workerParam = nullptr, int numThreads = 0, DWORD stackSize = 0,
                     HANDLE completion = INVALID_HANDLE_VALUE) {
    (void)stackSize;
    m_param = workerParam;
    return m_pool.Initialize([this]() -> std::unique_ptr<Platform::CompletionPortPool::ThreadWorker> {
      auto adapter = std::make_unique<Adapter>(m_param);
      if (!adapter->worker.Initialize(m_param)) return nullptr;
      adapter->initialised = true;
      return adapter;
    }, numThreads, completion);
  }
  void Shutdown(DWORD maxWait = 0) { m_pool.Shutdown(maxWait); }
  HRESULT SetSize(int numThreads) { return m_pool.SetSize(numThreads); }
  HRESULT GetSize(int* numThreads) { return m_pool.GetSize(numThreads); }
  HRESULT SetTimeout(DWORD ms) { return m_pool.SetTimeout(ms); }
  HRESULT GetTimeout(DWORD* ms) { return m_pool.GetTimeout(ms); }
  HANDLE GetQueueHandle() { return m_pool.GetQueueHandle(); }
  BOOL QueueRequest(RequestType request) { return m_pool.QueueRequest((ULONG_PTR)request); }

 private:
  struct Adapter : Platform::CompletionPortPool::ThreadWorker {
    explicit Adapter(void* p) : param(p) {}
    ~Adapter() override {
      if (initialised) worker.Terminate(param);
    }
    void Execute(ULONG_PTR key, DWORD, OVERLAPPED* overlapped) override {
      worker.Execute((RequestType)key, param, overlapped);
    }
    Worker worker;
    void* param;
    bool initialised = false;
  };

  Platform::CompletionPortPool m_pool;
  void* m_param = nullptr;
};
