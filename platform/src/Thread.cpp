#include "platform/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include "ExitCode.h"
#include "platform/LastError.h"
#include "platform/Sync.h"

namespace Platform {

void AbandonOwnedMutexesOfCurrentThread();  // Sync.cpp

namespace {

// A thread started by CreateThread. Shared by its handle(s) and by the running thread itself,
// which keeps it alive until the function has returned and the end is reported.
class ThreadObject : public Waitable {
 public:
  ThreadObject(DWORD (*start)(LPVOID), LPVOID param, bool suspended)
      : m_start(start), m_param(param), m_released(!suspended) {
    m_stopEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  }
  ~ThreadObject() override {
    if (m_stopEvent) CloseHandle(m_stopEvent);
  }

  bool IsSignalledFor(DWORD) const override { return m_ended; }

  void Run(std::shared_ptr<ThreadObject> self);

  // The creator waits until the new thread has told its id.
  DWORD WaitForId() {
    std::unique_lock<std::mutex> lock(m_startLock);
    m_startCv.wait(lock, [&] { return m_threadId != 0; });
    return m_threadId;
  }
  DWORD Resume() {
    std::lock_guard<std::mutex> guard(m_startLock);
    if (m_released) return 0;
    m_released = true;
    m_startCv.notify_all();
    return 1;
  }
  DWORD ExitCode() {
    std::lock_guard<std::mutex> guard(WaitLock());
    return m_ended ? m_exitCode : STILL_ACTIVE;
  }
  DWORD Id() {
    std::lock_guard<std::mutex> guard(m_startLock);
    return m_threadId;
  }
  HANDLE StopEvent() const { return m_stopEvent; }
  std::atomic<int> m_priority{THREAD_PRIORITY_NORMAL};

 private:
  DWORD (*m_start)(LPVOID);
  LPVOID m_param;
  HANDLE m_stopEvent = nullptr;
  std::mutex m_startLock;
  std::condition_variable m_startCv;
  DWORD m_threadId = 0;
  bool m_released;
  bool m_ended = false;     // guarded by WaitLock()
  DWORD m_exitCode = 0;     // guarded by WaitLock()
};

// The running thread's own object when CreateThread made it. Threads made otherwise (the main
// thread, library threads) get a stop event of their own on first use.
thread_local ThreadObject* t_self = nullptr;

struct ForeignStopEvent {
  HANDLE event = nullptr;
  ~ForeignStopEvent() {
    if (event) CloseHandle(event);
  }
};
thread_local ForeignStopEvent t_foreignStop;

// Read on every critical-section entry: the initial-exec model skips the TLS lookup call
// (the library is loaded with the program, and four bytes fit the static TLS reserve if not).
thread_local DWORD t_threadId __attribute__((tls_model("initial-exec"))) = 0;

void ThreadObject::Run(std::shared_ptr<ThreadObject> self) {
  t_self = this;
  {
    std::unique_lock<std::mutex> lock(m_startLock);
    m_threadId = GetCurrentThreadId();
    m_startCv.notify_all();
    m_startCv.wait(lock, [&] { return m_released; });
  }
  const DWORD code = m_start(m_param);
  AbandonOwnedMutexesOfCurrentThread();
  {
    std::lock_guard<std::mutex> guard(WaitLock());
    m_exitCode = code;
    m_ended = true;
    WakeWaiters();
  }
  t_self = nullptr;
}

void* ThreadEntry(void* block) {
  std::unique_ptr<std::shared_ptr<ThreadObject>> holder(static_cast<std::shared_ptr<ThreadObject>*>(block));
  std::shared_ptr<ThreadObject> self = std::move(*holder);
  holder.reset();
  self->Run(self);
  return nullptr;
}

std::shared_ptr<ThreadObject> ThreadOf(HANDLE thread) {
  auto object = ReferenceHandleAs<ThreadObject>(thread);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

}  // namespace

BOOL RequestThreadStop(HANDLE thread) {
  if (thread == GetCurrentThread()) return SetEvent(GetThreadStopEvent());
  auto object = ThreadOf(thread);
  if (!object) return FALSE;
  return SetEvent(object->StopEvent());
}

HANDLE GetThreadStopEvent() {
  if (t_self) return t_self->StopEvent();
  if (!t_foreignStop.event) t_foreignStop.event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  return t_foreignStop.event;
}

bool IsThreadStopRequested() { return WaitForSingleObject(GetThreadStopEvent(), 0) == WAIT_OBJECT_0; }

bool StopThread(HANDLE thread, DWORD milliseconds) {
  if (!RequestThreadStop(thread)) return false;
  return WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
}

void SetCurrentThreadName(const char* name) {
  if (!name) return;
  char shortName[16];
  std::strncpy(shortName, name, sizeof shortName - 1);
  shortName[sizeof shortName - 1] = '\0';
  pthread_setname_np(pthread_self(), shortName);
}

}  // namespace Platform

using namespace Platform;

HANDLE CreateThread(void*, SIZE_T stackSize, DWORD (*start)(LPVOID), LPVOID param, DWORD flags, LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_shared<ThreadObject>(start, param, (flags & CREATE_SUSPENDED) != 0);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize > 0) {
    const SIZE_T page = static_cast<SIZE_T>(sysconf(_SC_PAGESIZE));
    const SIZE_T minimum = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
    SIZE_T size = stackSize < minimum ? minimum : stackSize;
    size = (size + page - 1) / page * page;
    pthread_attr_setstacksize(&attributes, size);
  }
  auto* block = new std::shared_ptr<ThreadObject>(object);
  pthread_t id;
  const int rc = pthread_create(&id, &attributes, ThreadEntry, block);
  pthread_attr_destroy(&attributes);
  if (rc != 0) {
    delete block;
    SetLastError(rc == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const DWORD newId = object->WaitForId();
  if (threadId) *threadId = newId;
  HANDLE handle = InsertHandle(object);
  SetLastError(ERROR_SUCCESS);
  return handle;
}

DWORD ResumeThread(HANDLE thread) {
  auto object = ReferenceHandleAs<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(-1);
  }
  return object->Resume();
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  return Platform::ExitCodeOfHandle<ThreadObject>(thread, GetCurrentThread(), exitCode);
}

DWORD GetCurrentThreadId() {
  if (t_threadId == 0) t_threadId = static_cast<DWORD>(::syscall(SYS_gettid));
  return t_threadId;
}

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }

DWORD GetThreadId(HANDLE thread) {
  if (thread == GetCurrentThread()) return GetCurrentThreadId();
  auto object = ReferenceHandleAs<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return object->Id();
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
  if (thread == GetCurrentThread()) {
    if (t_self) t_self->m_priority = priority;
    return TRUE;
  }
  auto object = ReferenceHandleAs<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->m_priority = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  if (thread == GetCurrentThread()) return t_self ? t_self->m_priority.load() : THREAD_PRIORITY_NORMAL;
  auto object = ReferenceHandleAs<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  return object->m_priority;
}

BOOL SwitchToThread() {
  sched_yield();
  return TRUE;
}

BOOL TerminateThread(HANDLE thread, DWORD) {
  if (!RequestThreadStop(thread)) return FALSE;
  if (WaitForSingleObject(thread, TerminateWaitMs) == WAIT_OBJECT_0) return TRUE;
  SetLastError(ERROR_TIMEOUT);
  return FALSE;
}
