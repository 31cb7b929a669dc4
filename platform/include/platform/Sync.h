// Synchronisation under the Windows and class-library names: events, mutexes, semaphores and
// the waits on them, critical sections, interlocked arithmetic on 32-bit LONG, and the class
// library's lock classes. Waits measure real time (never the virtual clock): a wait is about
// other threads making progress, not about the market's time.
//
// Names of events, mutexes and semaphores are shared within the process. A named mutex is also
// visible to the user's other processes of this program: creating one that another process holds
// open gives ERROR_ALREADY_EXISTS (a lock file in the user's runtime folder, released by the
// system when the process ends). Owning and waiting on it stay within the process. Where no private
// runtime folder can be had (see UserRuntimeFolder) the name is shared within the process only.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/LastError.h"
#include "platform/WinTypes.h"

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_IO_COMPLETION 0x000000C0u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64


#define SYNCHRONIZE 0x00100000u
#define EVENT_MODIFY_STATE 0x0002u
#define EVENT_ALL_ACCESS 0x001F0003u
#define MUTEX_MODIFY_STATE 0x0001u
#define MUTEX_ALL_ACCESS 0x001F0001u
#define SEMAPHORE_MODIFY_STATE 0x0002u
#define SEMAPHORE_ALL_ACCESS 0x001F0003u

namespace Platform {

struct WaitEngine;

// An object a thread can wait for: events, mutexes, semaphores, threads and processes (those two
// become signalled when they end). All state that decides "signalled" changes under the one
// WaitLock(), followed by WakeWaiters(), so a wait for several objects sees them consistently.
// For the layer's own object kinds; the system's code uses the functions below.
class Waitable : public KernelObject {
 public:
  Waitable* AsWaitable() override { return this; }

  // Both run with WaitLock() held. IsSignalledFor: would a wait by this thread be satisfied now?
  // Acquire: a satisfied wait takes the object (an auto-reset event resets, a mutex becomes
  // owned, a semaphore counts down); returns true when it took over an abandoned mutex.
  virtual bool IsSignalledFor(DWORD threadId) const = 0;
  virtual bool Acquire(DWORD /*threadId*/) { return false; }

  static std::mutex& WaitLock();
  // Call with WaitLock() held, after the state changed.
  void WakeWaiters();

 private:
  friend struct WaitEngine;
  std::vector<void*> m_waiters;  // blocked waits; guarded by WaitLock()
};

// The folder for the user's lock files ($XDG_RUNTIME_DIR/korvix, else /tmp/korvix-<uid>, mode
// 0700 and owned by the user, or it is refused). Empty when no safe folder can be had.
std::string UserRuntimeFolder();

}  // namespace Platform

// Events. A manual-reset event stays signalled until reset and releases every waiter; an
// auto-reset event releases exactly one waiter and resets itself. A name that already exists in
// the process returns a new handle to the same event with ERROR_ALREADY_EXISTS; a name held by
// an object of another kind fails with ERROR_INVALID_HANDLE.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCSTR name);
HANDLE OpenEvent(DWORD access, BOOL inheritHandle, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Releases the threads waiting at this moment (all for manual reset, one for auto reset) and
// leaves the event non-signalled.
BOOL PulseEvent(HANDLE event);

// Mutexes: owned by one thread, recursive for it. A mutex whose owner thread ends while owning it
// is abandoned: the next wait gets WAIT_ABANDONED (+ index) and owns it.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);
HANDLE OpenMutex(DWORD access, BOOL inheritHandle, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES security, LONG initialCount, LONG maximumCount, LPCSTR name);
HANDLE OpenSemaphore(DWORD access, BOOL inheritHandle, LPCSTR name);
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount);

// Results: WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i, WAIT_TIMEOUT, or WAIT_FAILED with the last
// error set (bad handle, an object that cannot be waited on, more than MAXIMUM_WAIT_OBJECTS).
// With waitAll the objects are taken together, at one moment when all are signalled.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
// There are no asynchronous procedure calls here; `alertable` has no effect.
DWORD WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL alertable);
DWORD WaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, BOOL alertable);

// Critical sections: recursive per thread, as on Windows. The lock lives inside the struct, so
// the struct must not be moved or copied between Initialize and Delete.
struct CRITICAL_SECTION {
  alignas(16) unsigned char opaque[64];
  DWORD OwningThread;
  LONG RecursionCount;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);

// Interlocked operations on 32-bit LONG (sequentially consistent). Results as on Windows:
// Increment/Decrement return the new value, Exchange/ExchangeAdd/CompareExchange the old one.
inline LONG InterlockedIncrement(volatile LONG* target) { return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(volatile LONG* target) { return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchange(volatile LONG* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchangeAdd(volatile LONG* target, LONG value) {
  return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}
inline LONG InterlockedOr(volatile LONG* target, LONG value) { return __atomic_fetch_or(target, value, __ATOMIC_SEQ_CST); }
inline LONG InterlockedAnd(volatile LONG* target, LONG value) {
  return __atomic_fetch_and(target, value, __ATOMIC_SEQ_CST);
}
inline LONGLONG InterlockedIncrement64(volatile LONGLONG* target) {
  return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONGLONG InterlockedDecrement64(volatile LONGLONG* target) {
  return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline void* InterlockedExchangePointer(void* volatile* target, void* value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline void* InterlockedCompareExchangePointer(void* volatile* target, void* exchange, void* comparand) {
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}

// ---- The class library's synchronisation classes ------------------------------------------
// Thin owners of the objects above; each object belongs to whoever constructed it and may be
// used from any thread. The lock classes (CSingleLock, CMultiLock) live on one thread's stack
// and release what they hold when they go out of scope.

class CSyncObject {
 public:
  explicit CSyncObject(LPCSTR name);
  virtual ~CSyncObject();
  CSyncObject(const CSyncObject&) = delete;
  CSyncObject& operator=(const CSyncObject&) = delete;

  operator HANDLE() const { return m_hObject; }
  virtual BOOL Lock(DWORD timeout = INFINITE);
  virtual BOOL Unlock() = 0;
  virtual BOOL Unlock(LONG count, LPLONG previousCount = nullptr);

  HANDLE m_hObject = nullptr;
};

// A critical section; it cannot be waited on together with other objects (CMultiLock refuses it).
class CCriticalSection : public CSyncObject {
 public:
  CCriticalSection();
  ~CCriticalSection() override;
  operator CRITICAL_SECTION*() { return &m_sect; }
  BOOL Lock();
  // A finite time-out polls TryEnter until it passes (critical sections have no timed wait).
  BOOL Lock(DWORD timeout) override;
  BOOL Unlock() override;

  CRITICAL_SECTION m_sect;
};

class CMutex : public CSyncObject {
 public:
  explicit CMutex(BOOL initiallyOwn = FALSE, LPCSTR name = nullptr, LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL Unlock() override;
};

class CEvent : public CSyncObject {
 public:
  explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCSTR name = nullptr,
                  LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL SetEvent();
  BOOL ResetEvent();
  BOOL PulseEvent();
  BOOL Unlock() override;  // nothing to give back
};

class CSemaphore : public CSyncObject {
 public:
  explicit CSemaphore(LONG initialCount = 1, LONG maxCount = 1, LPCSTR name = nullptr,
                      LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL Unlock() override;
  BOOL Unlock(LONG count, LPLONG previousCount = nullptr) override;
};

class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock(DWORD timeout = INFINITE);
  BOOL Unlock();
  BOOL Unlock(LONG count, LPLONG previousCount = nullptr);
  BOOL IsLocked() const { return m_bAcquired; }

 private:
  CSyncObject* m_pObject;
  BOOL m_bAcquired = FALSE;
};

// Waits for several objects at once. Lock returns WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i,
// WAIT_TIMEOUT or WAIT_FAILED like WaitForMultipleObjects (wakeMask is not supported: no
// message-queue wake-ups here).
class CMultiLock {
 public:
  CMultiLock(CSyncObject* objects[], DWORD count, BOOL initialLock = FALSE);
  ~CMultiLock();
  CMultiLock(const CMultiLock&) = delete;
  CMultiLock& operator=(const CMultiLock&) = delete;

  DWORD Lock(DWORD timeout = INFINITE, BOOL waitForAll = TRUE, DWORD wakeMask = 0);
  BOOL Unlock();
  BOOL Unlock(LONG count, LPLONG previousCount = nullptr);
  BOOL IsLocked(DWORD index) const;

 private:
  std::vector<CSyncObject*> m_objects;
  std::vector<HANDLE> m_handles;
  std::vector<BOOL> m_locked;
};
