#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <string>

#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

struct Shared {
  // `go` is a manual-reset event, already set when asked.
  explicit Shared(bool goSet = false) : go(CreateEvent(nullptr, TRUE, goSet ? TRUE : FALSE, nullptr)) {}
  ~Shared() { CloseHandle(go); }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  HANDLE go;
  std::atomic<DWORD> seenId{0};
  std::atomic<int> ran{0};
  std::atomic<bool> sawStop{false};
  std::atomic<int> stopAtStart{-1};
};

DWORD WaitForGoThenReturn(LPVOID parameter) {
  auto* shared = static_cast<Shared*>(parameter);
  shared->seenId = GetCurrentThreadId();
  shared->stopAtStart = Platform::IsThreadStopRequested() ? 1 : 0;
  ++shared->ran;
  WaitForSingleObject(shared->go, INFINITE);
  return 1234;
}

TEST(Threads, HandleIsSignalledWithTheExitCodeWhenTheFunctionReturns) {
  Shared shared;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, WaitForGoThenReturn, &shared, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(GetThreadId(thread), id);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(thread, 10), WAIT_TIMEOUT);
  SetEvent(shared.go);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 1234u);
  EXPECT_EQ(shared.seenId.load(), id);
  EXPECT_EQ(shared.stopAtStart.load(), 0);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);  // stays signalled
  CloseHandle(thread);
}

TEST(Threads, CreatedSuspendedRunsOnlyAfterResume) {
  Shared shared(true);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 64 * 1024, WaitForGoThenReturn, &shared, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(WaitForSingleObject(thread, 30), WAIT_TIMEOUT);
  EXPECT_EQ(shared.ran.load(), 0);
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(ResumeThread(thread), 0u);  // already running
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(shared.ran.load(), 1);
  CloseHandle(thread);
  EXPECT_EQ(ResumeThread(thread), static_cast<DWORD>(-1));
}

DWORD RunUntilStopped(LPVOID parameter) {
  auto* shared = static_cast<Shared*>(parameter);
  HANDLE objects[2] = {Platform::GetThreadStopEvent(), shared->go};
  const DWORD woke = WaitForMultipleObjects(2, objects, FALSE, INFINITE);
  shared->sawStop = Platform::IsThreadStopRequested();
  return woke == WAIT_OBJECT_0 ? 7 : 8;
}

// The thread's exit code (0 when the handle gives none).
DWORD ExitCodeOf(HANDLE thread) {
  DWORD code = 0;
  GetExitCodeThread(thread, &code);
  return code;
}

TEST(Threads, StopIsRequestedNotForced) {
  Shared shared;
  HANDLE thread = CreateThread(nullptr, 0, RunUntilStopped, &shared, 0, nullptr);
  ASSERT_TRUE(Platform::StopThread(thread, 5000));
  EXPECT_EQ(ExitCodeOf(thread), 7u);
  EXPECT_TRUE(shared.sawStop.load());
  CloseHandle(thread);

  // TerminateThread asks the same way; the thread's own exit code stands.
  HANDLE second = CreateThread(nullptr, 0, RunUntilStopped, &shared, 0, nullptr);
  EXPECT_TRUE(TerminateThread(second, 99));
  EXPECT_EQ(ExitCodeOf(second), 7u);
  CloseHandle(second);
}

TEST(Threads, AThreadThatIgnoresTheRequestKeepsRunning) {
  Shared shared;
  HANDLE thread = CreateThread(nullptr, 0, WaitForGoThenReturn, &shared, 0, nullptr);
  EXPECT_FALSE(Platform::StopThread(thread, 20));
  EXPECT_EQ(ExitCodeOf(thread), STILL_ACTIVE);
  SetEvent(shared.go);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  CloseHandle(thread);
}

TEST(Threads, OtherThreadsHaveAStopEventToo) {
  HANDLE mine = Platform::GetThreadStopEvent();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(Platform::GetThreadStopEvent(), mine);
  EXPECT_FALSE(Platform::IsThreadStopRequested());
}

DWORD NameSelf(LPVOID parameter) {
  Platform::SetCurrentThreadName("quote-worker-thread-long-name");
  char name[32] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  *static_cast<std::string*>(parameter) = name;
  return 0;
}

TEST(Threads, NamesAreCutToWhatTheSystemKeeps) {
  std::string name;
  HANDLE thread = CreateThread(nullptr, 0, NameSelf, &name, 0, nullptr);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  EXPECT_EQ(name, "quote-worker-th");
}

TEST(Threads, NullStartIsRefused) {
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
