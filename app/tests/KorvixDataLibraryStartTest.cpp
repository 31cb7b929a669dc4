// The market data library's start with its retries, as the start-up and the restart both run it:
// the attempts and the retry hook follow the configured count, the wait between two attempts is
// the configured interval on the layer's clock, the UI thread handles its messages during the
// wait, and a quit or an exit request ends the attempts.
#include <gtest/gtest.h>

#include <vector>

#include "KorvixDataLibraryStart.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

namespace {

// A window that stands for the rest of the program during a wait: each message it handles moves
// the virtual clock on and asks for the next one, as a busy UI thread would see time pass.
class KorvixStartTicker : public CWnd {
 public:
  static constexpr UINT kTick = WM_APP + 41;
  Platform::VirtualClock* clock = nullptr;
  int stepMs = 500;
  int handled = 0;
  bool quitOnTick = false;

 private:
  bool advancing = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kTick) return CWnd::WindowProc(message, wParam, lParam);
    // The clock's own pump runs while it moves; a second tick handed out there is dropped, so
    // one chain of ticks moves the clock.
    if (advancing) return 0;
    ++handled;
    if (quitOnTick) {
      ::PostQuitMessage(7);
      return 0;
    }
    advancing = true;
    clock->Advance(stepMs);
    advancing = false;
    PostMessage(kTick, 0, 0);
    return 0;
  }
};

class KorvixDataLibraryStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ticker.clock = &clock;
    ASSERT_TRUE(ticker.CreateEx(0, nullptr, "ticker", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
  }
  void TearDown() override {
    ticker.DestroyWindow();
    // A quit left for the thread's loop is not the next test's.
    MSG left;
    while (::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
    Platform::PumpUntilIdle();
  }

  // A plan whose attempts fail `failures` times, then succeed; every attempt notes the time and
  // leaves a message for the wait that may follow.
  KorvixDataLibraryRetries Plan(unsigned retries, unsigned failures) {
    KorvixDataLibraryRetries plan;
    plan.retries = retries;
    plan.intervalMs = 2000;
    plan.attempt = [this, failures] {
      attemptTicks.push_back(::GetTickCount64());
      ticker.PostMessage(KorvixStartTicker::kTick, 0, 0);
      return attemptTicks.size() > failures;
    };
    plan.retrying = [this](unsigned left) { retriesLeft.push_back(left); };
    return plan;
  }
  std::vector<ULONGLONG> Gaps() const {
    std::vector<ULONGLONG> gaps;
    for (size_t i = 1; i < attemptTicks.size(); ++i) gaps.push_back(attemptTicks[i] - attemptTicks[i - 1]);
    return gaps;
  }

  Platform::VirtualClock clock{1'800'000'000'000};
  KorvixStartTicker ticker;
  std::vector<ULONGLONG> attemptTicks;
  std::vector<unsigned> retriesLeft;
};

TEST_F(KorvixDataLibraryStartTest, AttemptsFollowTheRetryCountWithTheIntervalBetweenThem) {
  const struct {
    unsigned retries;
    unsigned failures;
    KorvixStartResult result;
    size_t attempts;
  } cases[] = {
      {2, 0, KorvixStartResult::kStarted, 1},
      {2, 2, KorvixStartResult::kStarted, 3},
      {2, 3, KorvixStartResult::kFailed, 3},
      {3, 9, KorvixStartResult::kFailed, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.retries << " retries, " << c.failures << " failures");
    attemptTicks.clear();
    retriesLeft.clear();
    MSG stale;
    while (::PeekMessage(&stale, ticker.GetSafeHwnd(), KorvixStartTicker::kTick, KorvixStartTicker::kTick, PM_REMOVE)) {
    }
    EXPECT_EQ(RunDataLibraryAttempts(Plan(c.retries, c.failures)), c.result);
    ASSERT_EQ(attemptTicks.size(), c.attempts);
    EXPECT_EQ(Gaps(), std::vector<ULONGLONG>(c.attempts - 1, 2000));
    std::vector<unsigned> expectedLeft;
    for (unsigned left = c.retries; expectedLeft.size() + 1 < c.attempts; --left) expectedLeft.push_back(left);
    EXPECT_EQ(retriesLeft, expectedLeft);
  }
}

TEST_F(KorvixDataLibraryStartTest, TheUiThreadHandlesItsMessagesWhileItWaitsForTheRetry) {
  ticker.stepMs = 300;
  EXPECT_EQ(RunDataLibraryAttempts(Plan(1, 1)), KorvixStartResult::kStarted);
  ASSERT_EQ(attemptTicks.size(), 2u);
  // 2000 ms in steps of 300: seven messages handled before the second attempt.
  EXPECT_EQ(ticker.handled, 7);
  EXPECT_EQ(Gaps(), std::vector<ULONGLONG>{2100});
}

TEST_F(KorvixDataLibraryStartTest, AQuitDuringTheWaitEndsTheAttemptsAndStaysForTheThreadsLoop) {
  ticker.quitOnTick = true;
  EXPECT_EQ(RunDataLibraryAttempts(Plan(2, 9)), KorvixStartResult::kStopped);
  EXPECT_EQ(attemptTicks.size(), 1u);
  EXPECT_TRUE(retriesLeft.empty());
  MSG quit;
  ASSERT_TRUE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u);
}

TEST_F(KorvixDataLibraryStartTest, AnExitAskedForAfterAFailedAttemptEndsTheAttemptsAtOnce) {
  KorvixDataLibraryRetries plan = Plan(2, 9);
  plan.stopRequested = [this] { return attemptTicks.size() == 2; };
  EXPECT_EQ(RunDataLibraryAttempts(plan), KorvixStartResult::kStopped);
  EXPECT_EQ(attemptTicks.size(), 2u);
  EXPECT_EQ(retriesLeft, std::vector<unsigned>{2});
}

}  // namespace
