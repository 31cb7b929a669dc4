#include "VeskAsyncRequestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/TestUi.h"
#include "platform/Wnd.h"

namespace {

// Holds every exchange until the test opens the gate.
struct SAsyncEngineGate {
  std::mutex lock;
  std::condition_variable changed;
  bool open = true;
  int inside = 0;
  void Pass() {
    std::unique_lock guard(lock);
    ++inside;
    changed.notify_all();
    changed.wait(guard, [this] { return open; });
  }
  void Set(bool value) {
    std::scoped_lock guard(lock);
    open = value;
    changed.notify_all();
  }
  bool WaitInside(int n) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(5), [&] { return inside >= n; });
  }
};

struct SAsyncEnginePublic {
  HRESULT result = E_FAIL;
  int key = -1;
  int answer = 0;
};

struct SAsyncEngineTestRequest {
  typedef int Key;
  DWORD flags = 0;
  SAsyncEnginePublic pub;
  int key = 0;
  int workerAnswer = 0;
  HRESULT status = E_FAIL;
  SAsyncEngineGate* gate = nullptr;
  CString seenAddress;

  void Execute(const SVeskQueryContext& context) {
    if (gate) gate->Pass();
    seenAddress = context.login.address;
    workerAnswer = key * 10;
    status = context.login.port == 0 ? E_INVALIDARG : S_OK;
  }
  bool Finish() {
    pub.result = status;
    if (SUCCEEDED(status)) {
      pub.key = key;
      pub.answer = workerAnswer;
    }
    return true;
  }
  LPARAM Public() { return reinterpret_cast<LPARAM>(&pub); }
};

constexpr UINT kAsyncEngineClientMsg = WM_USER + 77;
constexpr const char* kAsyncEngineTitle = "CTestService::CNotifyWnd Notification Sink";

// Copies what each client message carries (valid only during the call).
class CAsyncEngineClientWnd : public CWnd {
 public:
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "client", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kAsyncEngineClientMsg) {
      received.push_back(*reinterpret_cast<SAsyncEnginePublic*>(lParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<SAsyncEnginePublic> received;
};

class AsyncRequestEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client.CreateTop());
    engine.SetClient(client.GetSafeHwnd(), kAsyncEngineClientMsg);
    SVeskQueryLogin login;
    login.address = "127.0.0.1";
    login.port = 7001;
    login.userId = "user";
    login.password = "secret";
    ASSERT_TRUE(engine.Initialize(login));
    ASSERT_TRUE(engine.Start(2));
  }
  void TearDown() override {
    gate.Set(true);
    engine.Stop();
    engine.Finalize();
    client.DestroyWindow();
  }
  std::unique_ptr<SAsyncEngineTestRequest> Make(int key) {
    auto request = std::make_unique<SAsyncEngineTestRequest>();
    request->key = key;
    request->gate = &gate;
    return request;
  }

  SAsyncEngineGate gate;
  CAsyncEngineClientWnd client;
  CVeskAsyncRequestEngine<SAsyncEngineTestRequest> engine{kAsyncEngineTitle};
};

TEST_F(AsyncRequestEngine, LifeCycleAndNotifyWindow) {
  EXPECT_EQ(Platform::FindWindowByClassAndText(nullptr, kAsyncEngineTitle), engine.GetNotifyHwnd());
  EXPECT_FALSE(engine.Start());
  EXPECT_FALSE(engine.Initialize(SVeskQueryLogin{}));
  ASSERT_TRUE(engine.Stop());
  EXPECT_EQ(engine.GetNotifyHwnd(), nullptr);
  EXPECT_FALSE(engine.Stop());
  EXPECT_FALSE(engine.Register(1, Make(1)));
  EXPECT_FALSE(engine.Unregister(1));
  EXPECT_TRUE(engine.Finalize());
  EXPECT_FALSE(engine.Start());
  EXPECT_FALSE(engine.Finalize());
}

TEST_F(AsyncRequestEngine, AnswersReachTheClientOnTheUiThread) {
  for (int key = 1; key <= 5; ++key) ASSERT_TRUE(engine.Register(key, Make(key)));
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.received.size() == 5; }));
  std::vector<int> keys;
  for (const auto& answer : client.received) {
    EXPECT_EQ(answer.result, S_OK);
    EXPECT_EQ(answer.answer, answer.key * 10);
    keys.push_back(answer.key);
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(engine.Find(3)->seenAddress, CString("127.0.0.1"));
  EXPECT_EQ(engine.Find(3)->flags, 0u);
  // A finished request is removed at once; a second registration is queued anew.
  EXPECT_TRUE(engine.Unregister(3));
  EXPECT_EQ(engine.Find(3), nullptr);
  EXPECT_TRUE(engine.Register(3, Make(3)));
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.received.size() == 6; }));
}

TEST_F(AsyncRequestEngine, InFlightRequestsCancelAndComeBack) {
  gate.Set(false);
  ASSERT_TRUE(engine.Register(7, Make(7)));
  ASSERT_TRUE(gate.WaitInside(1));
  // A second registration while in flight is refused.
  EXPECT_FALSE(engine.Register(7, Make(7)));
  // Cancel, then ask again before the answer: one answer.
  EXPECT_TRUE(engine.Unregister(7));
  EXPECT_TRUE(engine.Register(7, Make(7)));
  ASSERT_TRUE(engine.Register(8, Make(8)));
  ASSERT_TRUE(gate.WaitInside(2));
  // Cancel only: the answer is dropped and the entry goes.
  EXPECT_TRUE(engine.Unregister(8));
  gate.Set(true);
  ASSERT_TRUE(Platform::PumpUntil([&] { return engine.RequestCount() == 1 && client.received.size() == 1; }));
  Platform::PumpUntilIdle();
  ASSERT_EQ(client.received.size(), 1u);
  EXPECT_EQ(client.received[0].key, 7);
  EXPECT_EQ(engine.Find(8), nullptr);
}

TEST_F(AsyncRequestEngine, StopWithRequestsInFlightDeliversNothing) {
  gate.Set(false);
  ASSERT_TRUE(engine.Register(1, Make(1)));
  ASSERT_TRUE(engine.Register(2, Make(2)));
  ASSERT_TRUE(gate.WaitInside(2));
  std::thread opener([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    gate.Set(true);
  });
  ASSERT_TRUE(engine.Stop());
  opener.join();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(client.received.empty());
  EXPECT_EQ(engine.RequestCount(), 0u);
  // Started again, it serves new requests.
  ASSERT_TRUE(engine.Start(1));
  ASSERT_TRUE(engine.Register(4, Make(4)));
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.received.size() == 1; }));
}

TEST(AsyncRequestEngineLogin, PortZeroStillAnswersEveryRequest) {
  CAsyncEngineClientWnd client;
  ASSERT_TRUE(client.CreateTop());
  CVeskAsyncRequestEngine<SAsyncEngineTestRequest> engine{kAsyncEngineTitle};
  engine.SetClient(client.GetSafeHwnd(), kAsyncEngineClientMsg);
  ASSERT_TRUE(engine.Initialize(SVeskQueryLogin{}));
  ASSERT_TRUE(engine.Start());
  for (int key = 0; key < 3; ++key) {
    auto request = std::make_unique<SAsyncEngineTestRequest>();
    request->key = key;
    ASSERT_TRUE(engine.Register(key, std::move(request)));
  }
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.received.size() == 3; }));
  for (const auto& answer : client.received) {
    EXPECT_EQ(answer.result, E_INVALIDARG);
    EXPECT_EQ(answer.key, -1);
  }
  engine.Stop();
  client.DestroyWindow();
}

}  // namespace
