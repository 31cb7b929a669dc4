// Message queues across threads: sends wait for the owner thread, mutual sends do not
// deadlock, posts keep their order, handles are never reused.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <set>
#include <thread>
#include <vector>

#include "platform/LastError.h"
#include "platform/MessagePump.h"
#include "platform/TestUi.h"
#include "platform/Thread.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kAsk = WM_USER + 1;
constexpr UINT kAskBack = WM_USER + 2;
constexpr UINT kRecord = WM_USER + 3;

std::atomic<HWND> g_peer{nullptr};
thread_local std::vector<WPARAM>* t_received = nullptr;

LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kAsk:
      // Doubles the value, after asking the peer window (another thread) when there is one.
      if (HWND peer = g_peer.load(); peer && peer != hwnd && lParam == 0)
        return SendMessage(peer, kAskBack, wParam, 0) * 2;
      return static_cast<LRESULT>(wParam * 2);
    case kAskBack: {
      // Sends back to the window that is waiting for us: only works if that thread handles
      // sends while it waits.
      HWND first = reinterpret_cast<HWND>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
      return SendMessage(first, kAsk, wParam + 1, 1) + 1;
    }
    case kRecord:
      if (t_received) t_received->push_back(wParam);
      return 0;
    case WM_USER + 9:
      return static_cast<LRESULT>(GetCurrentThreadId());
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

const char* TestClass() {
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = TestProc;
    wc.lpszClassName = "WndMessageTestClass";
    RegisterClass(&wc);
    return "WndMessageTestClass";
  }();
  return name;
}

// A thread with one hidden window and a message loop, until WM_QUIT.
class UiThread {
 public:
  UiThread() {
    std::promise<HWND> ready;
    auto future = ready.get_future();
    thread_ = std::thread([this, &ready] {
      threadId_ = GetCurrentThreadId();
      HWND hwnd = CreateWindowEx(0, TestClass(), "peer", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
      ready.set_value(hwnd);
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
    });
    hwnd_ = future.get();
  }
  ~UiThread() {
    PostThreadMessage(threadId_, WM_QUIT, 0, 0);
    PostMessage(hwnd_, WM_NULL, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return hwnd_; }
  DWORD threadId() const { return threadId_; }

 private:
  std::thread thread_;
  HWND hwnd_ = nullptr;
  std::atomic<DWORD> threadId_{0};
};

HWND MakeWindow(const char* text = "w") {
  return CreateWindowEx(0, TestClass(), text, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// A thread-local object of a worker that posts from its destructor: made before the worker's
// first post, it ends after everything the layer keeps per thread for posting.
struct SPostWhenThreadEnds {
  HWND target = nullptr;
  BOOL* result = nullptr;
  ~SPostWhenThreadEnds() {
    if (target) *result = PostMessage(target, kRecord, 9, 0);
  }
};
thread_local SPostWhenThreadEnds t_postWhenThreadEnds;

}  // namespace

TEST(WndMessage, CrossThreadSendWaitsForTheOwnerAndReturnsItsResult) {
  UiThread ui;
  EXPECT_EQ(SendMessage(ui.hwnd(), kAsk, 21, 1), 42);
  // The handler ran on the window's own thread, not the sender's.
  EXPECT_EQ(static_cast<DWORD>(SendMessage(ui.hwnd(), WM_USER + 9, 0, 0)), ui.threadId());
  EXPECT_NE(ui.threadId(), GetCurrentThreadId());
  EXPECT_EQ(GetWindowThreadProcessId(ui.hwnd(), nullptr), ui.threadId());
}

TEST(WndMessage, MutualSendsBetweenTwoThreadsComplete) {
  UiThread a, b;
  // a's handler sends to b, whose handler sends back to a while a's thread is still waiting.
  SetWindowLongPtr(b.hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(a.hwnd()));
  g_peer = b.hwnd();
  DWORD_PTR result = 0;
  const LRESULT ok = SendMessageTimeout(a.hwnd(), kAsk, 5, 0, SMTO_NORMAL, 5000, &result);
  g_peer = nullptr;
  ASSERT_NE(ok, 0) << "deadlock: the send did not come back";
  // b gets 5 -> asks a with 6 -> a doubles to 12 -> b adds 1 -> 13 -> a doubles -> 26
  EXPECT_EQ(result, 26u);
}

TEST(WndMessage, SendTimeoutToAThreadThatDoesNotPump) {
  std::promise<HWND> made;
  std::promise<void> release;
  auto releaseFuture = release.get_future();
  std::thread silent([&] {
    made.set_value(MakeWindow());
    releaseFuture.wait();  // never looks at its queue until released
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  });
  HWND hwnd = made.get_future().get();
  DWORD_PTR result = 0;
  SetLastError(0);
  EXPECT_EQ(SendMessageTimeout(hwnd, kAsk, 1, 1, SMTO_NORMAL, 50, &result), 0);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  release.set_value();
  silent.join();
  // The thread is gone, and its window with it.
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(SendMessage(hwnd, kAsk, 1, 1), 0);
}

// Pumping from inside a busy step: what waits is handled, and a quit met on the way stays for
// the thread's own loop.
TEST(WndMessage, PumpingWaitingMessagesHandlesWhatWaitsAndReturns) {
  std::vector<WPARAM> received;
  t_received = &received;
  HWND hwnd = MakeWindow();
  for (WPARAM i : {1u, 2u, 3u}) PostMessage(hwnd, kRecord, i, 0);
  Platform::PumpWaitingMessages();
  t_received = nullptr;
  EXPECT_EQ(received, (std::vector<WPARAM>{1u, 2u, 3u}));
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, nullptr, kRecord, kRecord, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  DestroyWindow(hwnd);
}

TEST(WndMessage, PumpingWaitingMessagesKeepsAQuitForTheThreadsLoop) {
  std::vector<WPARAM> received;
  t_received = &received;
  HWND hwnd = MakeWindow();
  PostMessage(hwnd, kRecord, 1, 0);
  PostQuitMessage(7);
  Platform::PumpWaitingMessages();
  t_received = nullptr;
  EXPECT_EQ(received, std::vector<WPARAM>{1u});
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  DestroyWindow(hwnd);
}

TEST(WndMessage, PostedMessagesKeepTheirOrder) {
  std::vector<WPARAM> received;
  t_received = &received;
  HWND hwnd = MakeWindow();
  constexpr int kCount = 2000;
  std::thread poster([&] {
    for (int i = 0; i < kCount; ++i) PostMessage(hwnd, kRecord, static_cast<WPARAM>(i), 0);
  });
  poster.join();
  PostMessage(hwnd, kRecord, kCount, 0);  // the owner's own post goes after
  Platform::PumpUntilIdle();
  t_received = nullptr;
  ASSERT_EQ(received.size(), static_cast<size_t>(kCount + 1));
  for (int i = 0; i <= kCount; ++i) ASSERT_EQ(received[static_cast<size_t>(i)], static_cast<WPARAM>(i));
  DestroyWindow(hwnd);
}

TEST(WndMessage, ThreadMessagesReachTheThreadQueue) {
  UiThread ui;
  EXPECT_TRUE(PostThreadMessage(ui.threadId(), WM_USER, 0, 0));
  SetLastError(0);
  EXPECT_FALSE(PostThreadMessage(0x7FFFFFF0u, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  EXPECT_TRUE(PostThreadMessage(GetCurrentThreadId(), WM_USER + 77, 5, 6));
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 77));
  EXPECT_EQ(msg.wParam, 5u);
}

TEST(WndMessage, DestroyedHandleIsNeverHandedOutAgain) {
  std::set<HWND> seen;
  HWND first = MakeWindow();
  ASSERT_TRUE(first);
  DestroyWindow(first);
  seen.insert(first);
  for (int i = 0; i < 500; ++i) {
    HWND h = MakeWindow();
    ASSERT_TRUE(h);
    EXPECT_TRUE(seen.insert(h).second) << "handle reused";
    DestroyWindow(h);
  }
  // A stale handle reaches nobody: posts fail and the newest window gets nothing.
  std::vector<WPARAM> received;
  t_received = &received;
  HWND fresh = MakeWindow();
  SetLastError(0);
  EXPECT_FALSE(PostMessage(first, kRecord, 1, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(IsWindow(first));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(received.empty());
  t_received = nullptr;
  DestroyWindow(fresh);
}

// A worker posting again and again to one window: each post carries the cursor of its moment,
// the posts fail once that window has ended, and the next window gets its posts.
TEST(WndMessage, RepeatedPostsFromAWorkerFollowTheWindowsLife) {
  HWND first = MakeWindow("first");
  SetCursorPos(12, 34);
  std::promise<void> primed, firstEnded;
  std::promise<HWND> second;
  auto firstEndedSeen = firstEnded.get_future();
  auto secondSeen = second.get_future();
  BOOL primedPosts = FALSE, staleResult = TRUE, secondResult = FALSE;
  DWORD staleError = 0;
  std::thread worker([&] {
    primedPosts = PostMessage(first, kRecord, 1, 0) && PostMessage(first, kRecord, 2, 0);
    primed.set_value();
    firstEndedSeen.wait();
    SetLastError(0);
    staleResult = PostMessage(first, kRecord, 3, 0);
    staleError = GetLastError();
    secondResult = PostMessage(secondSeen.get(), kRecord, 4, 0);
  });
  primed.get_future().wait();
  EXPECT_TRUE(primedPosts);
  MSG msg{};
  for (WPARAM expected : {1u, 2u}) {
    ASSERT_TRUE(PeekMessage(&msg, nullptr, kRecord, kRecord, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first);
    EXPECT_EQ(msg.wParam, expected);
    EXPECT_EQ(msg.pt.x, 12);
    EXPECT_EQ(msg.pt.y, 34);
  }
  DestroyWindow(first);
  SetCursorPos(-5, 7);
  firstEnded.set_value();
  HWND next = MakeWindow("second");
  second.set_value(next);
  worker.join();
  EXPECT_FALSE(staleResult);
  EXPECT_EQ(staleError, static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_TRUE(secondResult);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, kRecord, kRecord, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, next);
  EXPECT_EQ(msg.wParam, 4u);
  EXPECT_EQ(msg.pt.x, -5);
  EXPECT_EQ(msg.pt.y, 7);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, kRecord, kRecord, PM_REMOVE));
  DestroyWindow(next);
}

// A worker that posted to one thread's window and, while it ends, posts to another thread's
// window: the post arrives, and both threads' queues stay whole until their owners let go.
TEST(WndMessage, APostWhileThePosterEndsLeavesTheQueuesWhole) {
  std::vector<WPARAM> received;
  t_received = &received;
  HWND mine = MakeWindow("mine");
  BOOL lastPost = FALSE;
  {
    UiThread other;
    std::thread worker([&] {
      t_postWhenThreadEnds.result = &lastPost;
      t_postWhenThreadEnds.target = mine;
      PostMessage(other.hwnd(), WM_NULL, 0, 0);
    });
    worker.join();
  }
  EXPECT_TRUE(lastPost);
  EXPECT_TRUE(PostMessage(mine, kRecord, 10, 0));
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(received, (std::vector<WPARAM>{9, 10}));
  t_received = nullptr;
  DestroyWindow(mine);
}

TEST(WndMessage, DestroyRemovesPendingPostsAndChildren) {
  std::vector<WPARAM> received;
  t_received = &received;
  HWND parent = MakeWindow("parent");
  HWND child = CreateWindowEx(0, TestClass(), "child", WS_CHILD, 0, 0, 5, 5, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(GetDlgItem(parent, 7), child);
  EXPECT_EQ(GetParent(child), parent);
  PostMessage(child, kRecord, 1, 0);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(received.empty());
  t_received = nullptr;
}

TEST(WndMessage, WindowEndNoticesComeForEachDestroyedWindowUntilRemoved) {
  std::vector<HWND> ended;
  auto record = [](HWND hwnd, void* context) { static_cast<std::vector<HWND>*>(context)->push_back(hwnd); };
  const int id = Platform::AddWindowDestroyedCallback(record, &ended);
  ASSERT_NE(id, 0);
  HWND parent = MakeWindow("parent");
  HWND child = CreateWindowEx(0, TestClass(), "child", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
  DestroyWindow(parent);
  EXPECT_EQ(ended, (std::vector<HWND>{child, parent}));  // children end first
  Platform::RemoveWindowDestroyedCallback(id);
  DestroyWindow(MakeWindow("later"));
  EXPECT_EQ(ended.size(), 2u);
}

TEST(WndMessage, RegisteredMessagesShareNumbersByName) {
  const UINT a = RegisterWindowMessage("WndMessageTest.Notify");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessage("wndmessagetest.NOTIFY"), a);
  EXPECT_NE(RegisterWindowMessage("WndMessageTest.Other"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST(WndMessage, MessageOnlyWindowsAreFoundOnlyUnderHwndMessage) {
  HWND hidden = CreateWindowEx(0, TestClass(), "sink", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hidden);
  EXPECT_EQ(FindWindow(TestClass(), "sink"), nullptr);
  EXPECT_EQ(FindWindowEx(HWND_MESSAGE, nullptr, "wndmessagetestclass", "sink"), hidden);
  EXPECT_EQ(Platform::FindWindowByClassAndText(TestClass(), "sink"), hidden);
  EXPECT_EQ(SendMessage(hidden, kAsk, 4, 1), 8);
  HWND top = MakeWindow("top");
  EXPECT_EQ(FindWindow(TestClass(), "top"), top);
  DestroyWindow(top);
  DestroyWindow(hidden);
}

TEST(WndMessage, CopyDataCrossesThreadsWhileTheSenderWaits) {
  struct Seen {
    std::string text;
    ULONG_PTR tag = 0;
  };
  static Seen seen;
  static auto proc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_COPYDATA) {
      auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lParam);
      seen.text.assign(static_cast<const char*>(cds->lpData), cds->cbData);
      seen.tag = cds->dwData;
      return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = "WndCopyDataTest";
  RegisterClass(&wc);
  std::promise<HWND> made;
  std::atomic<bool> stop{false};
  std::thread receiver([&] {
    made.set_value(CreateWindowEx(0, "WndCopyDataTest", "rx", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    MSG msg;
    while (!stop) {
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      std::this_thread::yield();
    }
  });
  HWND rx = made.get_future().get();
  std::string payload = "0912345678,2024/01/02";
  COPYDATASTRUCT cds{42, static_cast<DWORD>(payload.size()), payload.data()};
  EXPECT_EQ(SendMessage(rx, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
  EXPECT_EQ(seen.text, payload);
  EXPECT_EQ(seen.tag, 42u);
  stop = true;
  receiver.join();
}

// A clipped cursor stays inside the rectangle (right and bottom exclusive) until the clip ends.
TEST(WndMessage, ClipCursorKeepsTheCursorInsideUntilReleased) {
  SetCursorPos(5, 5);
  const RECT clip{10, 20, 110, 70};
  ASSERT_TRUE(ClipCursor(&clip));
  POINT at{};
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 10);
  EXPECT_EQ(at.y, 20);
  SetCursorPos(500, 500);
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 109);
  EXPECT_EQ(at.y, 69);
  RECT seen{};
  GetClipCursor(&seen);
  EXPECT_EQ(seen.left, 10);
  EXPECT_EQ(seen.bottom, 70);
  ASSERT_TRUE(ClipCursor(nullptr));
  SetCursorPos(500, 500);
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 500);
  GetClipCursor(&seen);
  EXPECT_LT(seen.left, 0);
}
