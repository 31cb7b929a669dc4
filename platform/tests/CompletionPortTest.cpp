#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/CompletionPort.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

TEST(CompletionPorts, PacketsComeOutInOrderThenTimeOut) {
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  ASSERT_NE(port, nullptr);
  OVERLAPPED marker{};
  ASSERT_TRUE(PostQueuedCompletionStatus(port, 10, 1, nullptr));
  ASSERT_TRUE(PostQueuedCompletionStatus(port, 20, 2, &marker));
  ASSERT_TRUE(PostQueuedCompletionStatus(port, 30, 3, nullptr));
  for (ULONG_PTR expected = 1; expected <= 3; ++expected) {
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* overlapped = reinterpret_cast<OVERLAPPED*>(1);
    ASSERT_TRUE(GetQueuedCompletionStatus(port, &bytes, &key, &overlapped, 0));
    EXPECT_EQ(key, expected);
    EXPECT_EQ(bytes, expected * 10);
    EXPECT_EQ(overlapped, expected == 2 ? &marker : nullptr);
  }
  DWORD bytes = 0;
  ULONG_PTR key = 0;
  OVERLAPPED* overlapped = &marker;
  EXPECT_FALSE(GetQueuedCompletionStatus(port, &bytes, &key, &overlapped, 20));
  EXPECT_EQ(GetLastError(), WAIT_TIMEOUT);
  EXPECT_EQ(overlapped, nullptr);
  CloseHandle(port);
  EXPECT_FALSE(PostQueuedCompletionStatus(port, 0, 0, nullptr));
}

TEST(CompletionPorts, OnlyQueuePortsCanBeMade) {
  EXPECT_EQ(CreateIoCompletionPort(reinterpret_cast<HANDLE>(0x1234), nullptr, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(CompletionPorts, ClosingThePortWakesItsWaiter) {
  // The waiter must be blocked before the close; a waiter that arrives late sees a closed handle
  // instead, so try a few times.
  DWORD error = 0;
  for (int attempt = 0; attempt < 5 && error != ERROR_ABANDONED_WAIT_0; ++attempt) {
    HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    std::atomic<BOOL> result{TRUE};
    std::thread waiter([&] {
      DWORD bytes;
      ULONG_PTR key;
      OVERLAPPED* overlapped;
      result = GetQueuedCompletionStatus(port, &bytes, &key, &overlapped, 10000);
      error = GetLastError();
    });
    Sleep(20);
    CloseHandle(port);
    waiter.join();
    EXPECT_FALSE(result.load());
  }
  EXPECT_EQ(error, ERROR_ABANDONED_WAIT_0);
}

// A worker in the class library's shape that records what it was given.
struct Recorder {
  std::mutex lock;
  std::vector<int> order;
  std::set<DWORD> threads;
  std::atomic<int> initialised{0};
  std::atomic<int> terminated{0};
  HANDLE allDone = nullptr;
  int expected = 0;
  bool refuseInitialize = false;
};

class RecordingWorker {
 public:
  typedef int RequestType;
  BOOL Initialize(void* parameter) {
    auto* recorder = static_cast<Recorder*>(parameter);
    if (recorder->refuseInitialize) return FALSE;
    ++recorder->initialised;
    return TRUE;
  }
  void Execute(RequestType request, void* parameter, OVERLAPPED*) {
    auto* recorder = static_cast<Recorder*>(parameter);
    std::lock_guard<std::mutex> guard(recorder->lock);
    recorder->order.push_back(request);
    recorder->threads.insert(GetCurrentThreadId());
    if (static_cast<int>(recorder->order.size()) == recorder->expected) SetEvent(recorder->allDone);
  }
  void Terminate(void* parameter) { ++static_cast<Recorder*>(parameter)->terminated; }
};

TEST(ThreadPools, OneWorkerKeepsTheOrderOfRequests) {
  Recorder recorder;
  recorder.expected = 2000;
  recorder.allDone = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CThreadPool<RecordingWorker> pool;
  ASSERT_EQ(pool.Initialize(&recorder, 3), S_OK);
  ASSERT_EQ(pool.SetSize(1), S_OK);
  int size = 0;
  pool.GetSize(&size);
  EXPECT_EQ(size, 1);
  for (int i = 1; i <= recorder.expected; ++i) ASSERT_TRUE(pool.QueueRequest(i));
  ASSERT_EQ(WaitForSingleObject(recorder.allDone, 10000), WAIT_OBJECT_0);
  std::vector<int> expected;
  for (int i = 1; i <= recorder.expected; ++i) expected.push_back(i);
  EXPECT_EQ(recorder.order, expected);
  EXPECT_EQ(recorder.threads.size(), 1u);
  pool.Shutdown();
  // Every thread that started (three, then two removed) ran Terminate on its way out.
  EXPECT_EQ(recorder.initialised.load(), 3);
  EXPECT_EQ(recorder.terminated.load(), 3);
  CloseHandle(recorder.allDone);
}

TEST(ThreadPools, SizesCountProcessorsAndPacketsCanBePostedDirectly) {
  Recorder recorder;
  recorder.expected = 1;
  recorder.allDone = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CThreadPool<RecordingWorker> pool;
  ASSERT_EQ(pool.Initialize(&recorder, -1), S_OK);
  int size = 0;
  pool.GetSize(&size);
  EXPECT_EQ(size, Platform::ProcessorCount());
  EXPECT_EQ(pool.Initialize(&recorder, 1), static_cast<HRESULT>(0x800704DFu));
  ASSERT_EQ(pool.SetSize(0), S_OK);
  pool.GetSize(&size);
  EXPECT_EQ(size, 2 * Platform::ProcessorCount());
  // As the frame dispatcher does: an empty packet straight to the pool's port.
  ASSERT_TRUE(PostQueuedCompletionStatus(pool.GetQueueHandle(), 0, 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(recorder.allDone, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(recorder.order, std::vector<int>{0});
  pool.Shutdown();
  pool.GetSize(&size);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(recorder.terminated.load(), recorder.initialised.load());
  CloseHandle(recorder.allDone);
}

TEST(ThreadPools, AWorkerThatCannotStartFailsInitialize) {
  Recorder recorder;
  recorder.refuseInitialize = true;
  CThreadPool<RecordingWorker> pool;
  EXPECT_TRUE(FAILED(pool.Initialize(&recorder, 2)));
  EXPECT_EQ(pool.GetQueueHandle(), nullptr);
  EXPECT_EQ(recorder.terminated.load(), 0);
}

TEST(WorkQueues, FinishingRunsEverythingQueuedInOrder) {
  std::vector<int> order;
  Platform::WorkQueue queue(1, "test-queue");
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(queue.Post([&order, i] { order.push_back(i); }));
  EXPECT_EQ(queue.Shutdown(Platform::WorkQueue::ShutdownMode::FinishQueued), 0u);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  EXPECT_FALSE(queue.Post([] {}));
}

TEST(WorkQueues, DroppingLeavesWhatHasNotStarted) {
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE started = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> ran{0};
  Platform::WorkQueue queue(1);
  queue.Post([&] {
    SetEvent(started);
    WaitForSingleObject(release, INFINITE);
    ++ran;
  });
  for (int i = 0; i < 5; ++i) queue.Post([&] { ++ran; });
  ASSERT_EQ(WaitForSingleObject(started, 5000), WAIT_OBJECT_0);
  std::atomic<size_t> dropped{0};
  std::thread stopper([&] { dropped = queue.Shutdown(Platform::WorkQueue::ShutdownMode::DropQueued); });
  while (queue.Pending() != 0) Sleep(1);  // until the shutdown has taken the queue
  SetEvent(release);
  stopper.join();
  EXPECT_EQ(dropped.load(), 5u);
  EXPECT_EQ(ran.load(), 1);  // the running item finished
  CloseHandle(release);
  CloseHandle(started);
}

}  // namespace
