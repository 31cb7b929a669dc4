// The redirector's close: a reader that stops at once is joined and closed quietly; one held in
// the output's handler past the close's 5000 ms is said dead, and the close returns.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CRedirector.h"

namespace {

// A redirector whose output handler can be held until the test lets it go.
class HeldRedirector : public CRedirector {
 public:
  explicit HeldRedirector(bool hold) : m_hold(hold) {}
  ~HeldRedirector() override {
    Release();
    Close();
    JoinLeftReaders();
  }
  void Release() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_released = true;
    m_signal.notify_all();
  }
  bool WaitForOutput() {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_signal.wait_for(guard, std::chrono::seconds(60), [&] { return m_gotOutput; });
  }
  std::vector<std::string> Statuses() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_statuses;
  }

 protected:
  void OnOutputText(const char*) override {
    std::unique_lock<std::mutex> guard(m_lock);
    m_gotOutput = true;
    m_signal.notify_all();
    if (m_hold) m_signal.wait(guard, [&] { return m_released; });
  }
  void OnStatusText(const char* text) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_statuses.emplace_back(text);
  }

 private:
  const bool m_hold;
  std::mutex m_lock;
  std::condition_variable m_signal;
  bool m_gotOutput = false;
  bool m_released = false;
  std::vector<std::string> m_statuses;
};

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(Redirector, AReaderHeldPastTheCloseIsSaidDeadAfterFiveSecondsAndTheCloseReturns) {
  HeldRedirector redirector(true);
  ASSERT_TRUE(redirector.Open({"/bin/sh", "-c", "echo held; exec sleep 60"}));
  const int child = redirector.GetChildPid();
  ASSERT_TRUE(redirector.WaitForOutput());
  // Lets the reader go once the close has returned, or at the latest after 20 s (a close that
  // waits for ever would otherwise never end the test).
  std::mutex doneLock;
  std::condition_variable doneSignal;
  bool closed = false;
  std::thread releaser([&] {
    std::unique_lock<std::mutex> guard(doneLock);
    doneSignal.wait_for(guard, std::chrono::seconds(20), [&] { return closed; });
    redirector.Release();
  });
  const Clock::time_point start = Clock::now();
  redirector.Close();
  const long long took = MillisecondsSince(start);
  {
    std::lock_guard<std::mutex> guard(doneLock);
    closed = true;
    doneSignal.notify_all();
  }
  releaser.join();
  ::kill(child, SIGKILL);
  EXPECT_EQ(redirector.Statuses(), std::vector<std::string>{"The redir thread is dead\r\n"});
  EXPECT_GE(took, static_cast<long long>(CRedirector::kReaderStopWaitMs));
  EXPECT_LT(took, 20000);
  EXPECT_EQ(redirector.GetChildProcess(), nullptr);
}

TEST(Redirector, AReaderThatStopsAtOnceIsClosedWithoutAWord) {
  HeldRedirector redirector(false);
  ASSERT_TRUE(redirector.Open({"/bin/sh", "-c", "echo free; exec sleep 60"}));
  const int child = redirector.GetChildPid();
  ASSERT_TRUE(redirector.WaitForOutput());
  const Clock::time_point start = Clock::now();
  redirector.Close();
  const long long took = MillisecondsSince(start);
  ::kill(child, SIGKILL);
  EXPECT_TRUE(redirector.Statuses().empty());
  EXPECT_LT(took, static_cast<long long>(CRedirector::kReaderStopWaitMs));
  EXPECT_TRUE(redirector.ReaderEnded());
}

}  // namespace
