#include "platform/CompletionPort.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Sync.h"
#include "platform/Thread.h"

namespace Platform {

namespace {

// A completion port: a queue of packets and the threads waiting for them.
class PortObject : public KernelObject {
 public:
  struct Packet {
    DWORD bytes;
    ULONG_PTR key;
    OVERLAPPED* overlapped;
  };

  bool Post(const Packet& packet) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_closed) return false;
    m_packets.push_back(packet);
    m_ready.notify_one();
    return true;
  }

  // 1: got a packet; 0: time-out; -1: the port was closed.
  int Get(Packet& packet, DWORD milliseconds) {
    std::unique_lock<std::mutex> lock(m_lock);
    auto ready = [&] { return m_closed || !m_packets.empty(); };
    if (milliseconds == INFINITE) {
      m_ready.wait(lock, ready);
    } else if (!m_ready.wait_for(lock, std::chrono::milliseconds(milliseconds), ready)) {
      return 0;
    }
    if (m_closed) return -1;
    packet = m_packets.front();
    m_packets.pop_front();
    return 1;
  }

 protected:
  void OnLastHandleClosed() override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_closed = true;
    m_packets.clear();
    m_ready.notify_all();
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_ready;
  std::deque<Packet> m_packets;
  bool m_closed = false;
};

constexpr HRESULT HResultFromWin32(DWORD code) {
  return code == 0 ? S_OK : static_cast<HRESULT>((code & 0xFFFFu) | 0x80070000u);
}
constexpr HRESULT AlreadyInitialised = static_cast<HRESULT>(0x800704DFu);
constexpr HRESULT TimedOut = static_cast<HRESULT>(0x80070102u);
OVERLAPPED* const ShutdownMarker = reinterpret_cast<OVERLAPPED*>(static_cast<intptr_t>(-1));

}  // namespace

int ProcessorCount() {
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<int>(count) : 1;
}

// ---- CompletionPortPool -------------------------------------------------------------------

// Shared with the pool's threads, so a thread that outlives Shutdown still finds it.
struct CompletionPortPool::State {
  HANDLE port = nullptr;
  HANDLE signal = nullptr;  // auto-reset: a thread started or ended
  WorkerFactory factory;
  std::map<DWORD, HANDLE> threads;
  volatile LONG shutdownFlag = 0;
  volatile LONG lastEndedId = 0;
  volatile LONG lastStartOk = 0;
  DWORD timeoutMs = DefaultTimeoutMs;
  bool initialised = false;
};

namespace {

DWORD PoolThread(LPVOID parameter) {
  std::unique_ptr<std::shared_ptr<CompletionPortPool::State>> holder(
      static_cast<std::shared_ptr<CompletionPortPool::State>*>(parameter));
  std::shared_ptr<CompletionPortPool::State> state = *holder;
  holder.reset();
  SetCurrentThreadName("port-pool");

  std::unique_ptr<CompletionPortPool::ThreadWorker> worker = state->factory();
  InterlockedExchange(&state->lastStartOk, worker ? 1 : 0);
  SetEvent(state->signal);
  if (!worker) return 1;

  for (;;) {
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* overlapped = nullptr;
    const BOOL ok = GetQueuedCompletionStatus(state->port, &bytes, &key, &overlapped, INFINITE);
    if (!ok && !overlapped) break;  // the port is gone
    if (overlapped == ShutdownMarker) {
      if (InterlockedExchange(&state->shutdownFlag, 0) != 0) break;
      continue;  // a marker nobody asked for any more
    }
    worker->Execute(key, bytes, overlapped);
  }
  worker.reset();
  InterlockedExchange(&state->lastEndedId, static_cast<LONG>(GetCurrentThreadId()));
  SetEvent(state->signal);
  return 0;
}

HRESULT AddThread(const std::shared_ptr<CompletionPortPool::State>& state) {
  ResetEvent(state->signal);
  DWORD threadId = 0;
  auto* parameter = new std::shared_ptr<CompletionPortPool::State>(state);
  HANDLE thread = CreateThread(nullptr, 0, PoolThread, parameter, 0, &threadId);
  if (!thread) {
    delete parameter;
    return HResultFromWin32(GetLastError());
  }
  const DWORD waited = WaitForSingleObject(state->signal, state->timeoutMs);
  if (waited != WAIT_OBJECT_0) {
    const HRESULT result = waited == WAIT_TIMEOUT ? TimedOut : HResultFromWin32(GetLastError());
    CloseHandle(thread);
    return result;
  }
  if (!state->lastStartOk) {
    WaitForSingleObject(thread, state->timeoutMs);
    CloseHandle(thread);
    return E_FAIL;
  }
  state->threads[threadId] = thread;
  return S_OK;
}

HRESULT RemoveThread(const std::shared_ptr<CompletionPortPool::State>& state, DWORD timeoutMs) {
  ResetEvent(state->signal);
  InterlockedExchange(&state->shutdownFlag, 1);
  if (!PostQueuedCompletionStatus(state->port, 0, 0, ShutdownMarker)) {
    InterlockedExchange(&state->shutdownFlag, 0);
    return HResultFromWin32(GetLastError());
  }
  DWORD waited = WaitForSingleObject(state->signal, timeoutMs);
  if (waited == WAIT_TIMEOUT) {
    if (InterlockedExchange(&state->shutdownFlag, 0) != 0) return TimedOut;  // nobody took it
    // A thread took the marker but has not finished its way out yet.
    waited = WaitForSingleObject(state->signal, timeoutMs);
  }
  if (waited != WAIT_OBJECT_0) return waited == WAIT_TIMEOUT ? TimedOut : E_FAIL;
  const DWORD endedId = static_cast<DWORD>(state->lastEndedId);
  auto it = state->threads.find(endedId);
  if (it == state->threads.end()) return E_FAIL;
  if (WaitForSingleObject(it->second, CompletionPortPool::ThreadEndWaitMs) != WAIT_OBJECT_0) return E_FAIL;
  CloseHandle(it->second);
  state->threads.erase(it);
  return S_OK;
}

int ResolveSize(int numThreads) {
  if (numThreads == 0) return 2 * ProcessorCount();
  if (numThreads < 0) return -numThreads * ProcessorCount();
  return numThreads;
}

}  // namespace

CompletionPortPool::CompletionPortPool() = default;

CompletionPortPool::~CompletionPortPool() { Shutdown(); }

HRESULT CompletionPortPool::Initialize(WorkerFactory factory, int numThreads, HANDLE completion) {
  if (m_state) return AlreadyInitialised;
  if (!factory) return E_INVALIDARG;
  // A fresh shared state, so threads of an earlier run (if any lingered) keep theirs.
  auto state = std::make_shared<State>();
  state->timeoutMs = m_timeoutMs;
  state->factory = std::move(factory);
  state->signal = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  state->port = completion != INVALID_HANDLE_VALUE && completion != nullptr
                    ? completion
                    : CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
  if (!state->signal || !state->port) {
    if (state->signal) CloseHandle(state->signal);
    if (state->port) CloseHandle(state->port);
    return E_FAIL;
  }
  state->initialised = true;
  m_state = state;
  const HRESULT result = SetSize(numThreads);
  if (FAILED(result)) Shutdown();
  return result;
}

HRESULT CompletionPortPool::SetSize(int numThreads) {
  auto state = m_state;
  if (!state || !state->initialised) return E_FAIL;
  const size_t wanted = static_cast<size_t>(ResolveSize(numThreads));
  while (state->threads.size() < wanted) {
    const HRESULT result = AddThread(state);
    if (FAILED(result)) return result;
  }
  while (state->threads.size() > wanted) {
    const HRESULT result = RemoveThread(state, state->timeoutMs);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT CompletionPortPool::GetSize(int* numThreads) const {
  if (!numThreads) return E_POINTER;
  *numThreads = m_state ? static_cast<int>(m_state->threads.size()) : 0;
  return S_OK;
}

HRESULT CompletionPortPool::SetTimeout(DWORD milliseconds) {
  m_timeoutMs = milliseconds;
  if (m_state) m_state->timeoutMs = milliseconds;
  return S_OK;
}

HRESULT CompletionPortPool::GetTimeout(DWORD* milliseconds) const {
  if (!milliseconds) return E_POINTER;
  *milliseconds = m_timeoutMs;
  return S_OK;
}

void CompletionPortPool::Shutdown(DWORD maxWaitMs) {
  auto state = m_state;
  if (!state || !state->initialised) return;
  const DWORD wait = maxWaitMs ? maxWaitMs : state->timeoutMs;
  while (!state->threads.empty())
    if (FAILED(RemoveThread(state, wait))) break;
  // Threads that did not leave in time (busy in their worker) cannot be killed: they are asked
  // to stop, and closing the port below ends their loop at their next packet.
  for (auto& [id, thread] : state->threads) {
    RequestThreadStop(thread);
    CloseHandle(thread);
  }
  state->threads.clear();
  CloseHandle(state->port);
  CloseHandle(state->signal);
  state->initialised = false;
  m_state.reset();
}

HANDLE CompletionPortPool::GetQueueHandle() const { return m_state ? m_state->port : nullptr; }

BOOL CompletionPortPool::QueueRequest(ULONG_PTR key) {
  auto state = m_state;
  if (!state) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return PostQueuedCompletionStatus(state->port, 0, key, nullptr);
}

// ---- WorkQueue ----------------------------------------------------------------------------

struct WorkQueue::State {
  std::mutex lock;
  std::condition_variable ready;
  std::deque<std::function<void()>> items;
  bool stopping = false;
  bool dropping = false;
  std::vector<HANDLE> threads;
  std::string name;
};

namespace {

DWORD WorkQueueThread(LPVOID parameter) {
  auto* state = static_cast<WorkQueue::State*>(parameter);
  if (!state->name.empty()) SetCurrentThreadName(state->name.c_str());
  std::unique_lock<std::mutex> lock(state->lock);
  for (;;) {
    state->ready.wait(lock, [&] { return state->stopping || !state->items.empty(); });
    if (state->items.empty() || state->dropping) break;
    std::function<void()> item = std::move(state->items.front());
    state->items.pop_front();
    lock.unlock();
    item();
    item = nullptr;  // captured objects go away on the worker, outside the lock
    lock.lock();
  }
  return 0;
}

}  // namespace

WorkQueue::WorkQueue(int workers, const char* threadName) : m_state(std::make_unique<State>()) {
  if (threadName) m_state->name = threadName;
  const int count = workers > 0 ? workers : 1;
  for (int i = 0; i < count; ++i) {
    HANDLE thread = CreateThread(nullptr, 0, WorkQueueThread, m_state.get(), 0, nullptr);
    if (thread) m_state->threads.push_back(thread);
  }
}

WorkQueue::~WorkQueue() { Shutdown(ShutdownMode::FinishQueued); }

bool WorkQueue::Post(std::function<void()> item) {
  std::lock_guard<std::mutex> guard(m_state->lock);
  if (m_state->stopping || m_state->threads.empty() || !item) return false;
  m_state->items.push_back(std::move(item));
  m_state->ready.notify_one();
  return true;
}

size_t WorkQueue::Shutdown(ShutdownMode mode) {
  size_t dropped = 0;
  std::deque<std::function<void()>> droppedItems;
  std::vector<HANDLE> threads;
  {
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->stopping = true;
    threads.swap(m_state->threads);
    if (mode == ShutdownMode::DropQueued) {
      m_state->dropping = true;
      dropped = m_state->items.size();
      droppedItems.swap(m_state->items);
    }
    m_state->ready.notify_all();
  }
  for (HANDLE thread : threads) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  return dropped;
}

size_t WorkQueue::Pending() const {
  std::lock_guard<std::mutex> guard(m_state->lock);
  return m_state->items.size();
}

int WorkQueue::WorkerCount() const {
  std::lock_guard<std::mutex> guard(m_state->lock);
  return static_cast<int>(m_state->threads.size());
}

}  // namespace Platform

using namespace Platform;

HANDLE CreateIoCompletionPort(HANDLE fileHandle, HANDLE existingPort, ULONG_PTR, DWORD) {
  if (fileHandle != INVALID_HANDLE_VALUE || existingPort != nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  HANDLE port = InsertHandle(std::make_shared<PortObject>());
  SetLastError(ERROR_SUCCESS);
  return port;
}

BOOL PostQueuedCompletionStatus(HANDLE port, DWORD bytesTransferred, ULONG_PTR completionKey,
                                LPOVERLAPPED overlapped) {
  auto object = ReferenceHandleAs<PortObject>(port);
  if (!object || !object->Post({bytesTransferred, completionKey, overlapped})) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL GetQueuedCompletionStatus(HANDLE port, LPDWORD bytesTransferred, PULONG_PTR completionKey,
                               LPOVERLAPPED* overlapped, DWORD milliseconds) {
  if (overlapped) *overlapped = nullptr;
  auto object = ReferenceHandleAs<PortObject>(port);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  PortObject::Packet packet{};
  const int got = object->Get(packet, milliseconds);
  if (got <= 0) {
    SetLastError(got == 0 ? WAIT_TIMEOUT : ERROR_ABANDONED_WAIT_0);
    return FALSE;
  }
  if (bytesTransferred) *bytesTransferred = packet.bytes;
  if (completionKey) *completionKey = packet.key;
  if (overlapped) *overlapped = packet.overlapped;
  return TRUE;
}
