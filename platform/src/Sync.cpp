#include "platform/Sync.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "platform/Thread.h"

namespace Platform {

// One blocked wait: its thread sleeps on `wake`; objects it waits for hold it in their waiter
// lists. `pulses` holds objects pulsed while it waited (PulseEvent releases present waiters only).
struct WaitEngine {
  std::condition_variable wake;
  std::vector<Waitable*> pulses;

  static void Register(Waitable* object, WaitEngine* wait) { object->m_waiters.push_back(wait); }
  static void Unregister(Waitable* object, WaitEngine* wait) {
    auto& list = object->m_waiters;
    list.erase(std::remove(list.begin(), list.end(), static_cast<void*>(wait)), list.end());
  }
  static const std::vector<void*>& Waiters(Waitable* object) { return object->m_waiters; }
};

std::mutex& Waitable::WaitLock() {
  static std::mutex* lock = new std::mutex;  // never destroyed: threads may wait during exit
  return *lock;
}

void Waitable::WakeWaiters() {
  for (void* w : m_waiters) static_cast<WaitEngine*>(w)->wake.notify_one();
}

namespace {

// ---- Object kinds ---------------------------------------------------------------------------

class EventObject : public Waitable {
 public:
  EventObject(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) {}
  bool IsSignalledFor(DWORD) const override { return m_signalled; }
  bool Acquire(DWORD) override {
    if (!m_manualReset) m_signalled = false;
    return false;
  }
  void Set(bool signalled) {
    std::lock_guard<std::mutex> guard(WaitLock());
    m_signalled = signalled;
    if (signalled) WakeWaiters();
  }
  void Pulse() {
    std::lock_guard<std::mutex> guard(WaitLock());
    const auto& waiters = WaitEngine::Waiters(this);
    for (void* w : waiters) {
      static_cast<WaitEngine*>(w)->pulses.push_back(this);
      if (!m_manualReset) break;
    }
    m_signalled = false;
    WakeWaiters();
  }

 private:
  const bool m_manualReset;
  bool m_signalled;
};

class SemaphoreObject : public Waitable {
 public:
  SemaphoreObject(LONG count, LONG maximum) : m_count(count), m_maximum(maximum) {}
  bool IsSignalledFor(DWORD) const override { return m_count > 0; }
  bool Acquire(DWORD) override {
    --m_count;
    return false;
  }
  BOOL Release(LONG count, LPLONG previous) {
    std::lock_guard<std::mutex> guard(WaitLock());
    if (count <= 0 || count > m_maximum - m_count) {
      SetLastError(count <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
      return FALSE;
    }
    if (previous) *previous = m_count;
    m_count += count;
    WakeWaiters();
    return TRUE;
  }

 private:
  LONG m_count;
  const LONG m_maximum;
};

class MutexObject;

// The mutexes the current thread owns; when the thread ends they become abandoned.
struct OwnedMutexes {
  std::vector<std::weak_ptr<MutexObject>> list;
  ~OwnedMutexes();
};
thread_local OwnedMutexes t_ownedMutexes;

class MutexObject : public Waitable, public std::enable_shared_from_this<MutexObject> {
 public:
  ~MutexObject() override {
    if (m_lockFd >= 0) ::close(m_lockFd);  // the process no longer holds the name
  }
  bool IsSignalledFor(DWORD threadId) const override { return m_owner == 0 || m_owner == threadId; }
  bool Acquire(DWORD threadId) override {
    const bool wasAbandoned = m_abandoned;
    m_abandoned = false;
    if (m_owner != threadId) {
      m_owner = threadId;
      t_ownedMutexes.list.push_back(weak_from_this());
    }
    ++m_recursion;
    return wasAbandoned;
  }
  BOOL Release() {
    std::lock_guard<std::mutex> guard(WaitLock());
    if (m_owner != GetCurrentThreadId()) {
      SetLastError(ERROR_NOT_OWNER);
      return FALSE;
    }
    if (--m_recursion == 0) {
      m_owner = 0;
      WakeWaiters();
    }
    return TRUE;
  }
  // With WaitLock() held, on the owner's way out.
  void AbandonIfOwnedBy(DWORD threadId) {
    if (m_owner != threadId) return;
    m_owner = 0;
    m_recursion = 0;
    m_abandoned = true;
    WakeWaiters();
  }
  void SetLockFd(int fd) { m_lockFd = fd; }

 private:
  DWORD m_owner = 0;
  LONG m_recursion = 0;
  bool m_abandoned = false;
  int m_lockFd = -1;
};

OwnedMutexes::~OwnedMutexes() {
  const DWORD self = GetCurrentThreadId();
  std::lock_guard<std::mutex> guard(Waitable::WaitLock());
  for (auto& weak : list)
    if (auto mutex = weak.lock()) mutex->AbandonIfOwnedBy(self);
  list.clear();
}

// ---- Names shared within the process ------------------------------------------------------

struct NameTable {
  std::mutex lock;
  std::map<std::string, std::weak_ptr<KernelObject>> names;
};

NameTable& Names() {
  static NameTable* table = new NameTable;
  return *table;
}

// Under the name table's lock: the live object of that name, dropping a dead entry.
std::shared_ptr<KernelObject> FindNamedLocked(NameTable& table, const std::string& name) {
  auto it = table.names.find(name);
  if (it == table.names.end()) return nullptr;
  auto object = it->second.lock();
  if (!object) table.names.erase(it);
  return object;
}

template <class T>
HANDLE HandleToExisting(const std::shared_ptr<KernelObject>& existing) {
  if (!std::dynamic_pointer_cast<T>(existing)) {
    SetLastError(ERROR_INVALID_HANDLE);  // the name belongs to an object of another kind
    return nullptr;
  }
  HANDLE handle = InsertHandle(existing);
  SetLastError(ERROR_ALREADY_EXISTS);
  return handle;
}

template <class T, class Make>
HANDLE CreateMaybeNamed(LPCSTR name, Make make) {
  if (!name || !*name) {
    HANDLE handle = InsertHandle(make());
    SetLastError(ERROR_SUCCESS);
    return handle;
  }
  NameTable& table = Names();
  std::lock_guard<std::mutex> guard(table.lock);
  if (auto existing = FindNamedLocked(table, name)) return HandleToExisting<T>(existing);
  std::shared_ptr<T> object = make();
  table.names[name] = object;
  HANDLE handle = InsertHandle(object);
  SetLastError(ERROR_SUCCESS);
  return handle;
}

template <class T>
HANDLE OpenNamed(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  NameTable& table = Names();
  std::lock_guard<std::mutex> guard(table.lock);
  auto existing = FindNamedLocked(table, name);
  if (!existing) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (!std::dynamic_pointer_cast<T>(existing)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return InsertHandle(existing);
}

template <class T>
std::shared_ptr<T> ObjectOf(HANDLE handle) {
  auto object = ReferenceHandleAs<T>(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// ---- Named mutexes across the user's processes ---------------------------------------------
// Every process that has the mutex open holds a shared flock on "<name>.lock". Whether another
// process has it is found by trying an exclusive lock on a second descriptor. Both steps run
// under an exclusive flock on "<name>.guard", so two processes starting at once cannot both
// believe they are first.

std::string LockFileStem(const std::string& name) {
  std::string stem = "mutex-";
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '.' || c == '_' || c == '-') {
      stem += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      stem += buf;
    }
  }
  if (stem.size() > 180) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a keeps long names distinct
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    char buf[24];
    std::snprintf(buf, sizeof buf, "~%016llx", static_cast<unsigned long long>(hash));
    stem = stem.substr(0, 160) + buf;
  }
  return stem;
}

int OpenLockFile(const std::string& path) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

int FlockRetry(int fd, int operation) {
  int rc;
  do rc = ::flock(fd, operation);
  while (rc != 0 && errno == EINTR);
  return rc;
}

// Joins the user-wide name. `existsElsewhere` tells whether another process holds it; the
// returned descriptor keeps this process's hold (-1 when the runtime folder cannot be used).
// With `onlyIfExists` nothing is joined when no other process holds it.
int JoinUserWideName(const std::string& name, bool onlyIfExists, bool* existsElsewhere) {
  *existsElsewhere = false;
  const std::string folder = UserRuntimeFolder();
  if (folder.empty()) return -1;
  const std::string stem = folder + "/" + LockFileStem(name);
  const int guard = OpenLockFile(stem + ".guard");
  if (guard < 0) return -1;
  int hold = -1;
  if (FlockRetry(guard, LOCK_EX) == 0) {
    const int probe = OpenLockFile(stem + ".lock");
    if (probe >= 0) {
      *existsElsewhere = FlockRetry(probe, LOCK_EX | LOCK_NB) != 0;
      ::close(probe);
      if (*existsElsewhere || !onlyIfExists) {
        hold = OpenLockFile(stem + ".lock");
        if (hold >= 0 && FlockRetry(hold, LOCK_SH) != 0) {
          ::close(hold);
          hold = -1;
        }
      }
    }
  }
  ::close(guard);  // also releases the guard lock
  return hold;
}

bool IsPrivateFolder(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

std::string PrepareFolder(const std::string& path) {
  ::mkdir(path.c_str(), 0700);
  return IsPrivateFolder(path) ? path : std::string();
}

}  // namespace

std::string UserRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    const std::string folder = PrepareFolder(std::string(runtime) + "/korvix");
    if (!folder.empty()) return folder;
  }
  return PrepareFolder("/tmp/korvix-" + std::to_string(::getuid()));
}

// Called by the thread layer when a thread's function has returned, before the thread is
// reported ended, so a waiter on the thread finds its mutexes already abandoned.
void AbandonOwnedMutexesOfCurrentThread() {
  const DWORD self = GetCurrentThreadId();
  std::lock_guard<std::mutex> guard(Waitable::WaitLock());
  for (auto& weak : t_ownedMutexes.list)
    if (auto mutex = weak.lock()) mutex->AbandonIfOwnedBy(self);
  t_ownedMutexes.list.clear();
}

}  // namespace Platform

using namespace Platform;

// ---- Events, mutexes, semaphores ----------------------------------------------------------

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  return CreateMaybeNamed<EventObject>(
      name, [&] { return std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE); });
}

HANDLE OpenEvent(DWORD, BOOL, LPCSTR name) { return OpenNamed<EventObject>(name); }

BOOL SetEvent(HANDLE event) {
  auto object = ObjectOf<EventObject>(event);
  if (!object) return FALSE;
  object->Set(true);
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto object = ObjectOf<EventObject>(event);
  if (!object) return FALSE;
  object->Set(false);
  return TRUE;
}

BOOL PulseEvent(HANDLE event) {
  auto object = ObjectOf<EventObject>(event);
  if (!object) return FALSE;
  object->Pulse();
  return TRUE;
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  const DWORD self = GetCurrentThreadId();
  auto makeOwned = [&](bool own) {
    auto mutex = std::make_shared<MutexObject>();
    if (own) {
      std::lock_guard<std::mutex> guard(Waitable::WaitLock());
      mutex->Acquire(self);
    }
    return mutex;
  };
  if (!name || !*name) return CreateMaybeNamed<MutexObject>(name, [&] { return makeOwned(initialOwner != FALSE); });

  NameTable& table = Names();
  std::lock_guard<std::mutex> guard(table.lock);
  if (auto existing = FindNamedLocked(table, name)) return HandleToExisting<MutexObject>(existing);
  bool existsElsewhere = false;
  const int hold = JoinUserWideName(name, false, &existsElsewhere);
  // When the lock folder cannot be used the mutex still works within the process.
  auto mutex = makeOwned(initialOwner != FALSE && !existsElsewhere);
  mutex->SetLockFd(hold);
  table.names[name] = mutex;
  HANDLE handle = InsertHandle(mutex);
  SetLastError(existsElsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE OpenMutex(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  NameTable& table = Names();
  std::lock_guard<std::mutex> guard(table.lock);
  if (auto existing = FindNamedLocked(table, name)) {
    if (!std::dynamic_pointer_cast<MutexObject>(existing)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    return InsertHandle(existing);
  }
  bool existsElsewhere = false;
  const int hold = JoinUserWideName(name, true, &existsElsewhere);
  if (hold < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto mutex = std::make_shared<MutexObject>();
  mutex->SetLockFd(hold);
  table.names[name] = mutex;
  return InsertHandle(mutex);
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto object = ObjectOf<MutexObject>(mutex);
  if (!object) return FALSE;
  return object->Release();
}

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name) {
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateMaybeNamed<SemaphoreObject>(
      name, [&] { return std::make_shared<SemaphoreObject>(initialCount, maximumCount); });
}

HANDLE OpenSemaphore(DWORD, BOOL, LPCSTR name) { return OpenNamed<SemaphoreObject>(name); }

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount) {
  auto object = ObjectOf<SemaphoreObject>(semaphore);
  if (!object) return FALSE;
  return object->Release(releaseCount, previousCount);
}

// ---- Waits --------------------------------------------------------------------------------

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<KernelObject>> keep(count);
  std::vector<Waitable*> objects(count);
  for (DWORD i = 0; i < count; ++i) {
    keep[i] = ReferenceHandle(handles[i]);
    objects[i] = keep[i] ? keep[i]->AsWaitable() : nullptr;
    if (!objects[i]) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (waitAll && std::find(objects.begin(), objects.begin() + i, objects[i]) != objects.begin() + i) {
      SetLastError(ERROR_INVALID_PARAMETER);  // the same object twice cannot be taken together
      return WAIT_FAILED;
    }
  }

  const DWORD self = GetCurrentThreadId();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  WaitEngine wait;
  std::unique_lock<std::mutex> lock(Waitable::WaitLock());
  bool registered = false;
  DWORD result = WAIT_TIMEOUT;

  auto signalled = [&](DWORD i) {
    return objects[i]->IsSignalledFor(self) ||
           std::find(wait.pulses.begin(), wait.pulses.end(), objects[i]) != wait.pulses.end();
  };
  // A pulsed event is released without being taken (it is not signalled any more).
  auto take = [&](DWORD i) { return objects[i]->IsSignalledFor(self) && objects[i]->Acquire(self); };

  for (;;) {
    if (waitAll) {
      bool all = true;
      for (DWORD i = 0; i < count && all; ++i) all = signalled(i);
      if (all) {
        DWORD abandoned = WAIT_FAILED;
        for (DWORD i = 0; i < count; ++i)
          if (take(i) && abandoned == WAIT_FAILED) abandoned = i;
        result = abandoned == WAIT_FAILED ? WAIT_OBJECT_0 : WAIT_ABANDONED_0 + abandoned;
        break;
      }
    } else {
      bool done = false;
      for (DWORD i = 0; i < count; ++i) {
        if (signalled(i)) {
          result = take(i) ? WAIT_ABANDONED_0 + i : WAIT_OBJECT_0 + i;
          done = true;
          break;
        }
      }
      if (done) break;
    }
    wait.pulses.clear();
    if (milliseconds == 0) break;
    if (!registered) {
      for (Waitable* object : objects) WaitEngine::Register(object, &wait);
      registered = true;
    }
    if (milliseconds == INFINITE) {
      wait.wake.wait(lock);
    } else if (wait.wake.wait_until(lock, deadline) == std::cv_status::timeout) {
      milliseconds = 0;  // one last look: a change may have come with the time-out
    }
  }
  if (registered)
    for (Waitable* object : objects) WaitEngine::Unregister(object, &wait);
  return result;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, BOOL) {
  return WaitForMultipleObjects(count, handles, waitAll, milliseconds);
}

// ---- Critical sections --------------------------------------------------------------------

static_assert(sizeof(pthread_mutex_t) <= sizeof(CRITICAL_SECTION::opaque), "critical section storage too small");

namespace {
pthread_mutex_t* MutexOf(LPCRITICAL_SECTION section) {
  return std::launder(reinterpret_cast<pthread_mutex_t*>(section->opaque));
}
}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(new (section->opaque) pthread_mutex_t, &attributes);
  pthread_mutexattr_destroy(&attributes);
  section->OwningThread = 0;
  section->RecursionCount = 0;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD) {
  InitializeCriticalSection(section);
  return TRUE;
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_destroy(MutexOf(section)); }

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_lock(MutexOf(section));
  section->OwningThread = GetCurrentThreadId();
  ++section->RecursionCount;
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  if (pthread_mutex_trylock(MutexOf(section)) != 0) return FALSE;
  section->OwningThread = GetCurrentThreadId();
  ++section->RecursionCount;
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  if (--section->RecursionCount == 0) section->OwningThread = 0;
  pthread_mutex_unlock(MutexOf(section));
}

// ---- Class-library classes ----------------------------------------------------------------

CSyncObject::CSyncObject(LPCSTR) {}

CSyncObject::~CSyncObject() {
  if (m_hObject) CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout) {
  const DWORD result = WaitForSingleObject(m_hObject, timeout);
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0;
}

BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) { InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() {
  EnterCriticalSection(&m_sect);
  return TRUE;
}

BOOL CCriticalSection::Lock(DWORD timeout) {
  if (timeout == INFINITE) return Lock();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  for (;;) {
    if (TryEnterCriticalSection(&m_sect)) return TRUE;
    if (std::chrono::steady_clock::now() >= deadline) return FALSE;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

CMutex::CMutex(BOOL initiallyOwn, LPCSTR name, LPSECURITY_ATTRIBUTES security) : CSyncObject(name) {
  m_hObject = CreateMutex(security, initiallyOwn, name);
}

BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCSTR name, LPSECURITY_ATTRIBUTES security)
    : CSyncObject(name) {
  m_hObject = CreateEvent(security, manualReset, initiallyOwn, name);
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }
BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }
BOOL CEvent::Unlock() { return TRUE; }

CSemaphore::CSemaphore(LONG initialCount, LONG maxCount, LPCSTR name, LPSECURITY_ATTRIBUTES security)
    : CSyncObject(name) {
  m_hObject = CreateSemaphore(security, initialCount, maxCount, name);
}

BOOL CSemaphore::Unlock() { return Unlock(1, nullptr); }

BOOL CSemaphore::Unlock(LONG count, LPLONG previousCount) {
  return ReleaseSemaphore(m_hObject, count, previousCount);
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_pObject(object) {
  if (initialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeout) {
  if (!m_pObject || m_bAcquired) return m_bAcquired;
  m_bAcquired = m_pObject->Lock(timeout);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  if (m_pObject && m_bAcquired) m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG count, LPLONG previousCount) {
  if (m_pObject && m_bAcquired) m_bAcquired = !m_pObject->Unlock(count, previousCount);
  return !m_bAcquired;
}

CMultiLock::CMultiLock(CSyncObject* objects[], DWORD count, BOOL initialLock)
    : m_objects(objects, objects + count), m_locked(count, FALSE) {
  for (CSyncObject* object : m_objects) m_handles.push_back(object ? object->m_hObject : nullptr);
  if (initialLock) Lock();
}

CMultiLock::~CMultiLock() { Unlock(); }

DWORD CMultiLock::Lock(DWORD timeout, BOOL waitForAll, DWORD) {
  const DWORD count = static_cast<DWORD>(m_handles.size());
  const DWORD result = WaitForMultipleObjects(count, m_handles.data(), waitForAll, timeout);
  if (result < WAIT_OBJECT_0 + count) {
    if (waitForAll)
      std::fill(m_locked.begin(), m_locked.end(), TRUE);
    else
      m_locked[result - WAIT_OBJECT_0] = TRUE;
  } else if (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + count) {
    if (waitForAll)
      std::fill(m_locked.begin(), m_locked.end(), TRUE);
    else
      m_locked[result - WAIT_ABANDONED_0] = TRUE;
  }
  return result;
}

BOOL CMultiLock::Unlock() {
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_locked[i] && m_objects[i]->Unlock()) m_locked[i] = FALSE;
  return TRUE;
}

BOOL CMultiLock::Unlock(LONG count, LPLONG previousCount) {
  BOOL ok = TRUE;
  for (size_t i = 0; i < m_objects.size(); ++i) {
    if (!m_locked[i]) continue;
    if (m_objects[i]->Unlock(count, previousCount))
      m_locked[i] = FALSE;
    else
      ok = FALSE;
  }
  return ok;
}

BOOL CMultiLock::IsLocked(DWORD index) const { return index < m_locked.size() && m_locked[index]; }
