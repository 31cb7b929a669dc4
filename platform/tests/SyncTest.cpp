#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/Process.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

// Starts `count` threads that each wait on `object` and then release `done` once.
std::vector<std::thread> StartWaiters(int count, HANDLE object, HANDLE done, std::atomic<int>& woken) {
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) {
    threads.emplace_back([=, &woken] {
      if (WaitForSingleObject(object, INFINITE) == WAIT_OBJECT_0) {
        ++woken;
        ReleaseSemaphore(done, 1, nullptr);
      }
    });
  }
  return threads;
}

TEST(Events, AutoResetWakesExactlyOneWaiterPerSet) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE done = CreateSemaphore(nullptr, 0, 10, nullptr);
  std::atomic<int> woken{0};
  auto threads = StartWaiters(3, event, done, woken);
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(SetEvent(event));
    ASSERT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
    // No second thread gets through on the same set.
    EXPECT_EQ(WaitForSingleObject(done, 30), WAIT_TIMEOUT);
    EXPECT_EQ(woken.load(), round);
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);  // consumed by the last waiter
  CloseHandle(event);
  CloseHandle(done);
}

TEST(Events, ManualResetReleasesAllWaitersAndStaysSet) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateSemaphore(nullptr, 0, 10, nullptr);
  std::atomic<int> woken{0};
  auto threads = StartWaiters(3, event, done, woken);
  ASSERT_TRUE(SetEvent(event));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
  for (auto& t : threads) t.join();
  EXPECT_EQ(woken.load(), 3);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  ResetEvent(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  CloseHandle(event);
  CloseHandle(done);
}

TEST(Events, TimedWaitLastsAtLeastItsTimeOut) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(event, 40), WAIT_TIMEOUT);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(40));
  EXPECT_LT(elapsed, std::chrono::milliseconds(2000));
  CloseHandle(event);
}

TEST(Events, SetFromAnotherThreadEndsATimedWait) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  std::thread setter([&] { SetEvent(event); });
  EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
  setter.join();
  CloseHandle(event);
}

TEST(Events, PulseWithoutWaitersLeavesTheEventUnset) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(PulseEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  CloseHandle(event);
}

TEST(Events, NamesAreSharedWithinTheProcessAndByKind) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  HANDLE first = CreateEvent(nullptr, TRUE, FALSE, "sync-test-shared");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateEvent(nullptr, TRUE, FALSE, "sync-test-shared");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_NE(first, second);
  SetEvent(first);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
  HANDLE opened = OpenEvent(EVENT_ALL_ACCESS, FALSE, "sync-test-shared");
  EXPECT_NE(opened, nullptr);

  EXPECT_EQ(CreateMutex(nullptr, FALSE, "sync-test-shared"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  CloseHandle(first);
  CloseHandle(second);
  CloseHandle(opened);
  // Gone with its last handle.
  EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, "sync-test-shared"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Waits, AnyReturnsTheLowestSignalledIndex) {
  HANDLE events[3];
  for (auto& e : events) e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 10), WAIT_TIMEOUT);
  SetEvent(events[2]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  for (auto& e : events) CloseHandle(e);
}

TEST(Waits, AllTakesNothingUntilEveryObjectIsSignalled) {
  HANDLE a = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE b = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE both[2] = {a, b};
  SetEvent(a);
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 20), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);  // still set: the failed wait took nothing

  std::atomic<DWORD> result{WAIT_FAILED};
  std::thread waiter([&] { result = WaitForMultipleObjects(2, both, TRUE, 5000); });
  SetEvent(a);
  SetEvent(b);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
  // Both auto-reset events were taken together.
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);
  CloseHandle(a);
  CloseHandle(b);
}

TEST(Waits, BadHandlesFail) {
  HANDLE event = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  CloseHandle(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(event));
  HANDLE twice[2];
  twice[0] = twice[1] = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(twice[0]);
}

TEST(Handles, ValuesAreNeverReused) {
  std::set<HANDLE> seen;
  for (int i = 0; i < 200; ++i) {
    HANDLE h = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(seen.insert(h).second);
    CloseHandle(h);
  }
}

TEST(Mutexes, OwnedRecursivelyByOneThread) {
  HANDLE mutex = CreateMutex(nullptr, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // recursion: owned twice now
  std::thread other([&] {
    EXPECT_EQ(WaitForSingleObject(mutex, 20), WAIT_TIMEOUT);
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  });
  other.join();
  EXPECT_TRUE(ReleaseMutex(mutex));
  std::thread stillHeld([&] { EXPECT_EQ(WaitForSingleObject(mutex, 20), WAIT_TIMEOUT); });
  stillHeld.join();
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex));
  std::thread taker([&] {
    EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(mutex));
  });
  taker.join();
  CloseHandle(mutex);
}

DWORD TakeAndLeave(LPVOID mutex) {
  return WaitForSingleObject(static_cast<HANDLE>(mutex), 0) == WAIT_OBJECT_0 ? 0 : 1;
}

TEST(Mutexes, OwnerEndingAbandonsIt) {
  HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, TakeAndLeave, mutex, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeThread(thread, &code);
  ASSERT_EQ(code, 0u);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_ABANDONED_0);
  EXPECT_TRUE(ReleaseMutex(mutex));  // the abandoned mutex now belongs to us
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(thread);

  // Threads the layer did not start abandon theirs too.
  std::thread library([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); });
  library.join();
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_ABANDONED_0);
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);
}

TEST(Semaphores, CountAndLimit) {
  HANDLE semaphore = CreateSemaphore(nullptr, 1, 2, nullptr);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  LONG previous = -1;
  EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  EXPECT_EQ(CreateSemaphore(nullptr, 3, 2, nullptr), nullptr);
  CloseHandle(semaphore);
}

TEST(CriticalSections, RecursiveAndExclusive) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));  // same thread enters again
  std::thread other([&] { EXPECT_FALSE(TryEnterCriticalSection(&section)); });
  other.join();
  LeaveCriticalSection(&section);
  std::thread stillHeld([&] { EXPECT_FALSE(TryEnterCriticalSection(&section)); });
  stillHeld.join();
  LeaveCriticalSection(&section);
  std::thread freed([&] {
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    LeaveCriticalSection(&section);
  });
  freed.join();

  int counter = 0;  // plain int: only the critical section keeps the count right
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        EnterCriticalSection(&section);
        ++counter;
        LeaveCriticalSection(&section);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 80000);
  DeleteCriticalSection(&section);
}

TEST(Interlocked, ResultsAndAtomicity) {
  volatile LONG value = 5;
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedDecrement(&value), 5);
  EXPECT_EQ(InterlockedExchange(&value, 9), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 7), 12);  // no match: unchanged
  EXPECT_EQ(value, 12);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
  EXPECT_EQ(value, 1);
  volatile LONG wrap = INT32_MAX;
  EXPECT_EQ(InterlockedIncrement(&wrap), INT32_MIN);  // 32-bit, as stored

  volatile LONG shared = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100000; ++i) InterlockedIncrement(&shared);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(shared, 400000);
}

TEST(LockClasses, SingleLockReleasesAtScopeEnd) {
  CMutex mutex;
  {
    CSingleLock lock(&mutex, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    std::thread other([&] { EXPECT_EQ(WaitForSingleObject(mutex, 10), WAIT_TIMEOUT); });
    other.join();
  }
  std::thread after([&] {
    CSingleLock lock(&mutex);
    EXPECT_TRUE(lock.Lock(1000));
  });
  after.join();
}

TEST(LockClasses, MultiLockWaitsForAnyOrAll) {
  CEvent first(FALSE, TRUE), second(FALSE, TRUE);
  CSyncObject* objects[] = {&first, &second};
  CMultiLock lock(objects, 2);
  EXPECT_EQ(lock.Lock(10, FALSE), WAIT_TIMEOUT);
  second.SetEvent();
  EXPECT_EQ(lock.Lock(1000, FALSE), WAIT_OBJECT_0 + 1);
  EXPECT_TRUE(lock.IsLocked(1));
  EXPECT_FALSE(lock.IsLocked(0));
  EXPECT_EQ(lock.Lock(10, TRUE), WAIT_TIMEOUT);
  first.SetEvent();
  EXPECT_EQ(lock.Lock(1000, TRUE), WAIT_OBJECT_0);
  EXPECT_TRUE(lock.IsLocked(0));

  CCriticalSection section;
  CSyncObject* withSection[] = {&first, &section};
  CMultiLock refused(withSection, 2);
  EXPECT_EQ(refused.Lock(0, FALSE), WAIT_FAILED);
}

// ---- A named mutex seen from a second process -----------------------------------------------

std::string SyncTestSelfPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// Runs this test program again, only NamedMutexChild, which creates the mutex and checks what it
// finds; the exit code tells whether it found what was expected.
int RunChild(const std::string& name, const std::string& expect) {
  Platform::SpawnOptions options;
  options.extraEnvironment = {"VESK_SYNC_CHILD_MUTEX=" + name, "VESK_SYNC_CHILD_EXPECT=" + expect};
  options.captureOutput = true;
  HANDLE child = Platform::SpawnProcess({SyncTestSelfPath(), "--gtest_filter=NamedMutexChild.*"}, options);
  if (!child) return -1;
  std::string output;
  while (Platform::ReadProcessOutput(child, output, 10000) == 1) {
  }
  WaitForSingleObject(child, 10000);
  DWORD code = 0;
  GetExitCodeProcess(child, &code);
  CloseHandle(child);
  if (code != 0) ADD_FAILURE() << output;
  return static_cast<int>(code);
}

TEST(NamedMutexChild, FindsWhatTheParentExpects) {
  const char* name = std::getenv("VESK_SYNC_CHILD_MUTEX");
  const char* expect = std::getenv("VESK_SYNC_CHILD_EXPECT");
  if (!name || !expect) GTEST_SKIP() << "run by NamedMutex.VisibleToTheUsersOtherProcesses";
  HANDLE mutex = CreateMutex(nullptr, FALSE, name);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GetLastError(), std::string(expect) == "exists" ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  HANDLE opened = OpenMutex(SYNCHRONIZE, FALSE, name);
  EXPECT_NE(opened, nullptr);
  CloseHandle(opened);
  CloseHandle(mutex);
}

class NamedMutex : public VeskTest::TempDirTest {};

TEST_F(NamedMutex, VisibleToTheUsersOtherProcesses) {
  const std::string name = "Global\\korvix-sync-test-" + std::to_string(getpid());
  EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, name.c_str()), nullptr);  // nobody has it yet
  HANDLE mutex = CreateMutex(nullptr, TRUE, name.c_str());
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(RunChild(name, "exists"), 0);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  EXPECT_EQ(RunChild(name, "new"), 0);  // released with the last handle
}

}  // namespace
