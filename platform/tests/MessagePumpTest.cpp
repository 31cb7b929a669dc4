// Handling what waits on the thread's queue from inside a busy step: what was posted is
// handled, and a quit met on the way is kept for the thread's own loop.
#include <gtest/gtest.h>

#include <vector>

#include "platform/MessagePump.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kPumpRecord = WM_USER + 3;
thread_local std::vector<WPARAM>* t_pumped = nullptr;

LRESULT RecordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPumpRecord) {
    if (t_pumped) t_pumped->push_back(wParam);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeRecorder() {
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordProc;
    wc.lpszClassName = "MessagePumpTestClass";
    RegisterClass(&wc);
    return "MessagePumpTestClass";
  }();
  return CreateWindowEx(0, name, "w", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(MessagePump, HandlesWhatWaitsAndReturns) {
  std::vector<WPARAM> received;
  t_pumped = &received;
  HWND hwnd = MakeRecorder();
  for (WPARAM i : {1u, 2u, 3u}) PostMessage(hwnd, kPumpRecord, i, 0);
  Platform::PumpWaitingMessages();
  t_pumped = nullptr;
  EXPECT_EQ(received, (std::vector<WPARAM>{1u, 2u, 3u}));
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, nullptr, kPumpRecord, kPumpRecord, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  DestroyWindow(hwnd);
}

TEST(MessagePump, AQuitMetOnTheWayStaysForTheThreadsLoop) {
  std::vector<WPARAM> received;
  t_pumped = &received;
  HWND hwnd = MakeRecorder();
  PostMessage(hwnd, kPumpRecord, 1, 0);
  PostQuitMessage(7);
  Platform::PumpWaitingMessages();
  t_pumped = nullptr;
  EXPECT_EQ(received, std::vector<WPARAM>{1u});
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  DestroyWindow(hwnd);
}

}  // namespace
