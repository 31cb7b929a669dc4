// The side sessions over loopback against the quote-server peer: the login, the first window of
// a key subscribing and the last one cancelling, the reconnect after the peer drops the session
// (every active line sent again), the reconnect delays, and a send to a peer that stops reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "LocalPythonServer.h"
#include "LoginInfo.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCDataDispatcher.h"
#include "PSC/PSCMessageItems.h"
#include "PSC/PSCNotifyWnd.h"
#include "ServiceRecords.h"
#include "PSCPeerCaseSupport.h"
#include "PSCTestSession.h"
#include "PSC/PSCSideSession.h"
#include "PSCProfileTestSupport.h"
#include "VeskDataLibLog.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"

namespace {

struct SSideDelayCase {
  int interval;
  int spread;
  DWORD tick;
  DWORD low;   // the delay lies in [low, high)
  DWORD high;
};

TEST(PSCSideSessionDelay, IntervalAndSpreadAreRaisedAndAZeroSpreadGivesTheIntervalAlone) {
  const SSideDelayCase cases[] = {
      {500, 1000, 0, 2000, 2001},        {500, 1000, 2999, 4999, 5000},   {500, 1000, 123456, 2000, 5000},
      {500, 0, 777, 2000, 2001},         {10000, 5000, 12345, 12345, 12346}, {0, 0, 99, 0, 1},
      {2500, 4000, 4001, 2501, 2502},
  };
  for (const SSideDelayCase& c : cases) {
    const DWORD delay = PSC::SideSessionReconnectDelay(c.interval, c.spread, c.tick);
    EXPECT_GE(delay, c.low) << c.interval << "/" << c.spread << "/" << c.tick;
    EXPECT_LT(delay, c.high) << c.interval << "/" << c.spread << "/" << c.tick;
  }
}

class CSideQueueCount : public PSC::IPSCFrameQueue {
 public:
  int EnqueuePushFrame(const PSC::SPushFrameHeader&, const BYTE*) override {
    ++frames;
    return 1;
  }
  std::atomic<int> frames{0};
};

class CSideSinkOwner : public PSC::IPSCSinkOwner, public PSC::IPSCMessageItemOwner {
 public:
  void RaiseEvent(int, LONG) override {}
  BOOL IsEventEnabled(int) override { return FALSE; }
  int PSCReconnect(int) override { return 0; }
  void SendKeepAliveRequest() override {}
  BOOL IsLibraryStarted() override { return started ? TRUE : FALSE; }
  bool started = true;
};

class PSCSideSessionTest : public MDLibFixture {
 protected:
  static constexpr const char* kUser = "side-user";
  static constexpr const char* kPassword = "Side-9c1e-secret";

  void SetUp() override {
    MDLibFixture::SetUp();
    clock = std::make_unique<Platform::VirtualClock>(1700000000000LL);
    PSCTest::OpenTestLog(PathIn("MDLib.log"));
    if (SideSessionsApart())
      ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port"),
                                      {"--user", kUser, "--password", kPassword, "--side-sessions", "--side-key",
                                       "2330:32:7"}));
    else
      ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port"),
                                      {"--user", kUser, "--password", kPassword}));
    // No query server is set: the side sessions use the main server's address.
    VeskConfig::CGlobalSettingTestLoader::SetPSCServerAddress("127.0.0.1");
    VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(static_cast<unsigned>(peer.Port()));
    VeskConfig::CGlobalSettingTestLoader::EnablePSCAllSpeed(TRUE);
    VeskConfig::SetLoginCalvenorInfo(kUser, kPassword);
    stock1 = Add(eMarketTSE, "2330")->GetCommodityID();
    stock2 = Add(eMarketTSE, "2317")->GetCommodityID();
  }
  void TearDown() override {
    news.reset();
    warrant.reset();
    clock.reset();
    PSCTest::CloseTestLog();
    MDLibFixture::TearDown();
  }
  // Whether the peer answers side sessions on their own connections.
  virtual bool SideSessionsApart() const { return false; }
  template <class Session>
  std::unique_ptr<Session> Make(PSC::IPSCFrameQueue* frames = nullptr) {
    auto session = std::make_unique<Session>(&owner, frames ? frames : &queue, 1u << 20);
    EXPECT_TRUE(session->CreateNotifyWindow());
    session->SetReconnectSettings(500, 0);  // 2000 ms
    return session;
  }
  std::vector<std::string> Requests() {
    std::vector<std::string> lines = peer.Control("requests");
    if (!lines.empty() && lines.back() == ".") lines.pop_back();
    return lines;
  }
  // Waits until the peer has received `count` request lines.
  bool WaitForRequests(size_t count) {
    return Platform::PumpUntil([&] { return Requests().size() >= count; }, 5000);
  }
  int Logins() {
    const std::vector<std::string> lines = peer.Control("connections");
    return lines.empty() ? -1 : std::atoi(lines[0].c_str());
  }

  std::unique_ptr<Platform::VirtualClock> clock;
  LocalPythonServer peer;
  CSideQueueCount queue;
  CSideSinkOwner owner;
  std::unique_ptr<PSC::CPSCNewsDataHandler> news;
  std::unique_ptr<PSC::CPSCWarrantDataHandler> warrant;
  uint32_t stock1 = 0, stock2 = 0;
};

TEST_F(PSCSideSessionTest, NewsSubscriptionsOfTwoCommoditiesComeBackAfterThePeerDropsTheSession) {
  news = Make<PSC::CPSCNewsDataHandler>();
  ASSERT_EQ(news->AddStockNewsWindow(stock1), 1);
  ASSERT_EQ(news->AddStockNewsWindow(stock2), 1);
  ASSERT_EQ(news->AddStockNewsWindow(stock1), 1);  // a second window of a key sends nothing
  ASSERT_TRUE(WaitForRequests(2));
  // The login answer (channel 16) came back through the frame queue.
  EXPECT_TRUE(Platform::PumpUntil([&] { return queue.frames.load() >= 1; }, 60000));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"addSUBSCRIBEX:43*2330", "addSUBSCRIBEX:43*2317"}));
  EXPECT_EQ(Logins(), 1);

  peer.Control("drop");
  ASSERT_TRUE(Platform::PumpUntil([&] { return news->IsReconnectPending() != FALSE; }, 60000));
  // A second close while the timer is pending starts none.
  EXPECT_EQ(news->ScheduleReconnect(), 0);
  Platform::AdvanceClockAndPump(*clock, 1999);
  EXPECT_EQ(Logins(), 1);
  Platform::AdvanceClockAndPump(*clock, 1);
  ASSERT_TRUE(WaitForRequests(4));
  EXPECT_EQ(Logins(), 2);
  const std::vector<std::string> lines = Requests();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"addSUBSCRIBEX:43*2330", "addSUBSCRIBEX:43*2317"}));
  EXPECT_FALSE(news->IsReconnectPending());
}

TEST_F(PSCSideSessionTest, OnlyTheLastWindowOfAKeyLeavingCancelsAndLeftKeysAreNotResent) {
  struct SLeaveStep {
    bool add;
    uint32_t* commodity;
    const char* lineSent;  // the line this step sends, none when null
  };
  news = Make<PSC::CPSCNewsDataHandler>();
  const SLeaveStep steps[] = {
      {true, &stock1, "addSUBSCRIBEX:43*2330"},  {true, &stock1, nullptr},
      {true, &stock2, "addSUBSCRIBEX:43*2317"},  {false, &stock1, nullptr},
      {false, &stock1, "cancelSUBSCRIBEX:43*2330"},
  };
  std::vector<std::string> expected;
  for (const SLeaveStep& step : steps) {
    step.add ? news->AddStockNewsWindow(*step.commodity) : news->RemoveStockNewsWindow(*step.commodity);
    if (step.lineSent) expected.push_back(step.lineSent);
  }
  ASSERT_TRUE(WaitForRequests(expected.size()));
  EXPECT_EQ(Requests(), expected);
  // A key nobody registered cancels nothing.
  EXPECT_EQ(news->RemoveStockNewsWindow(stock1), 0);
  EXPECT_EQ(news->GetActiveLineCount(), 1u);
  news->ResendActiveLines();
  expected.push_back("addSUBSCRIBEX:43*2317");
  ASSERT_TRUE(WaitForRequests(expected.size()));
  EXPECT_EQ(Requests(), expected);
}

TEST_F(PSCSideSessionTest, WarrantQueriesAndNewsContentQueriesAreSentAgainAfterAReconnect) {
  warrant = Make<PSC::CPSCWarrantDataHandler>();
  news = Make<PSC::CPSCNewsDataHandler>();
  // Every registration connects when needed and asks, a second window of a commodity too.
  EXPECT_EQ(warrant->RegisterWarrantInfo(stock1), 1);
  EXPECT_EQ(warrant->RegisterWarrantInfo(stock2), 1);
  EXPECT_EQ(warrant->RegisterWarrantGroup(stock1), 1);
  EXPECT_EQ(warrant->RegisterWarrantGroup(stock1), 1);
  // The peer keeps one client, the last one to log in, and serves each connection on its own
  // thread: the news session connects only once the peer has the warrant session's login.
  ASSERT_TRUE(Platform::PumpUntil([&] { return Logins() == 1; }, 60000));
  news->AddStockNewsContentWindow("3_20260105_00017");
  ASSERT_TRUE(Platform::PumpUntil([&] { return Logins() == 2; }, 60000));
  // A key whose texts would add fields to the line is refused.
  EXPECT_EQ(news->AddStockNewsContentWindow("3_2026*1_x"), 0);
  ASSERT_TRUE(WaitForRequests(5));
  std::vector<std::string> sent = Requests();
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<std::string>{"sendQUERY:41*24*2317", "sendQUERY:41*24*2330", "sendQUERY:41*25*2330",
                                            "sendQUERY:41*25*2330", "sendQUERY:43*6*3*20260105*00017"}));
  EXPECT_STREQ(warrant->GetLastWarrantInfoLine().GetString(), "sendQUERY:41*24*2317\n");
  // The news session is the peer's client and the one dropped; only that session's socket tells
  // its own service.
  peer.Control("drop");
  ASSERT_TRUE(Platform::PumpUntil([&] { return news->IsReconnectPending() != FALSE; }, 60000));
  EXPECT_FALSE(warrant->IsReconnectPending());
  Platform::AdvanceClockAndPump(*clock, 2000);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Logins() == 3; }, 60000));
  ASSERT_TRUE(WaitForRequests(6));
  EXPECT_EQ(Requests().back(), "sendQUERY:43*6*3*20260105*00017");
  EXPECT_FALSE(news->IsReconnectPending());
  // The warrant session asks again for the newest query of each kind, the exercise information
  // first.
  warrant->OnReconnectTimer();
  ASSERT_TRUE(Platform::PumpUntil([&] { return Logins() == 4; }, 60000));
  ASSERT_TRUE(WaitForRequests(8));
  sent = Requests();
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 6, sent.end()),
            (std::vector<std::string>{"sendQUERY:41*24*2317", "sendQUERY:41*25*2330"}));
}

TEST_F(PSCSideSessionTest, AWarrantRegistrationThatCannotConnectIsLoggedAndRefused) {
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(1);  // nothing listens there
  warrant = Make<PSC::CPSCWarrantDataHandler>();
  EXPECT_EQ(warrant->RegisterWarrantInfo(stock1), 0);
  EXPECT_EQ(warrant->IsConnected(), 0);
  EXPECT_TRUE(warrant->GetLastWarrantInfoLine().IsEmpty());
  EXPECT_EQ(PSCTest::CountInFile(PathIn("MDLib.log"), " CPSCWarrantDataHandler::Connect failed"), 1);
}

TEST_F(PSCSideSessionTest, ANewsRegistrationThatCannotConnectIsLoggedAndRefused) {
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(1);  // nothing listens there
  news = Make<PSC::CPSCNewsDataHandler>();
  EXPECT_EQ(news->AddStockNewsWindow(stock1), 0);
  EXPECT_EQ(news->AddStockNewsContentWindow("3_20240305_17"), 0);
  EXPECT_EQ(news->IsConnected(), 0);
  EXPECT_EQ(news->GetActiveLineCount(), 0u);  // nothing kept to be sent later
  EXPECT_EQ(PSCTest::CountInFile(PathIn("MDLib.log"), " CPSCNewsDataHandler::Connect failed"), 2);
  EXPECT_EQ(news->AddStockNewsContentWindow("3_20240305_"), 0);  // no serial: nothing to ask
  EXPECT_EQ(PSCTest::CountInFile(PathIn("MDLib.log"), " CPSCNewsDataHandler::Connect failed"), 2);
}

TEST_F(PSCSideSessionTest, NoReconnectIsScheduledWhileTheLibraryIsStoppedOrNoNewsIsRegistered) {
  news = Make<PSC::CPSCNewsDataHandler>();
  warrant = Make<PSC::CPSCWarrantDataHandler>();
  EXPECT_EQ(news->ScheduleReconnect(), 0);     // no commodity registered
  EXPECT_EQ(warrant->ScheduleReconnect(), 1);  // the warrant session needs none
  owner.started = false;
  news->AddStockNewsWindow(stock1);
  EXPECT_EQ(news->ScheduleReconnect(), 0);
  owner.started = true;
  EXPECT_EQ(news->ScheduleReconnect(), 1);
}

TEST_F(PSCSideSessionTest, SendAllToAPeerThatStopsReadingFailsAfterTheTimeOut) {
  news = Make<PSC::CPSCNewsDataHandler>();
  ASSERT_EQ(news->PSCConnect(), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Logins() == 1; }, 60000));
  peer.Control("stall-read");
  const std::string block(256 * 1024, 'x');
  int result = 1;
  for (int i = 0; i < 64 && result; ++i)
    result = PSC::SendAll(news->GetSocket(), block.data(), static_cast<int>(block.size()), 100);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
  peer.Control("resume");
  // A zero-length buffer is all sent at once.
  EXPECT_EQ(PSC::SendAll(news->GetSocket(), "", 0, 100), 1);
}

TEST_F(PSCSideSessionTest, AFailedConnectLeavesTheSessionDisconnected) {
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(1);  // nothing listens there
  news = Make<PSC::CPSCNewsDataHandler>();
  EXPECT_EQ(news->PSCConnect(), 0);
  EXPECT_EQ(news->IsConnected(), 0);
  EXPECT_EQ(news->AddStockNewsWindow(stock1), 0);
  EXPECT_EQ(news->GetSocket(), nullptr);
}

// The peer answers the side session; its frames take the main path: the frame queue, the
// decoding thread, the decoder, the sink's hand-over and the windows of the stream registry.
class PSCSideSessionAnswers : public PSCSideSessionTest {
 protected:
  bool SideSessionsApart() const override { return true; }
  void SetUp() override {
    PSCSideSessionTest::SetUp();
    items.Attach(CVeskDataHolder::Instance()->GetMsgRepository(), CVeskDataHolder::Instance()->GetMsgHandler(),
                 &sinkOwner);
    sink = std::make_unique<PSC::CPSCNotifyWnd>(&sinkOwner, &items);
    ASSERT_TRUE(sink->CreateSink());
    session.sink = sink.get();
    session.items = &items;
    session.serverKeys[32u << 16 | 7u] = stock1;
    PSC::SetRunningSession(&session);
    ASSERT_EQ(dispatcher.Start(), 1);
    ASSERT_TRUE(window.CreateTop());
  }
  void TearDown() override {
    news.reset();
    warrant.reset();
    dispatcher.Stop();
    PSC::SetRunningSession(nullptr);
    window.DestroyWindow();
    sink.reset();
    PSCSideSessionTest::TearDown();
  }
  CSideSinkOwner sinkOwner;
  PSC::CPSCMessageItemQueue items;
  std::unique_ptr<PSC::CPSCNotifyWnd> sink;
  CTestPSCSession session;
  PSC::CPSCDataDispatcher dispatcher;
  CRecordingWnd window;
};

TEST_F(PSCSideSessionAnswers, ANewsListAndANewsTextReachTheRegisteredWindowsAgainAfterAReconnect) {
  news = Make<PSC::CPSCNewsDataHandler>(&dispatcher);
  std::vector<std::string> seen;
  window.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VESK_STOCK_NEWS) {
      const auto* list = reinterpret_cast<const std::deque<OrderType::SStockNews>*>(lParam);
      seen.push_back("list " + std::to_string(wParam) + " " + std::to_string(list ? list->size() : 0));
    } else if (message == WM_VESK_STOCK_NEWS_CONTENT) {
      const auto* record = reinterpret_cast<const PSC::SStockNewsContent*>(lParam);
      seen.push_back(std::string("text ") + reinterpret_cast<const char*>(wParam) + " " +
                     static_cast<const char*>(record->strContent));
    }
  };
  ASSERT_EQ(VeskDataLib::RegisterStockNews(window.GetSafeHwnd(), static_cast<int>(stock1), -1), 1);
  ASSERT_EQ(VeskDataLib::RegisterStockNewsContent(window.GetSafeHwnd(), "34_20260105_17"), 1);
  news->AddStockNewsWindow(stock1);
  news->AddStockNewsContentWindow("34_20260105_17");
  ASSERT_TRUE(Platform::PumpUntil([&] { return seen.size() >= 2; }, 60000));
  const std::vector<std::string> expected = {"list " + std::to_string(stock1) + " 1", "text 34_20260105_17 side text 17"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Logins(), 0);  // the side session never took the main client's place

  peer.Control("drop-side");
  ASSERT_TRUE(Platform::PumpUntil([&] { return news->IsReconnectPending() != FALSE; }, 60000));
  Platform::AdvanceClockAndPump(*clock, 2000);
  ASSERT_TRUE(Platform::PumpUntil([&] { return seen.size() >= 4; }, 60000));
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 2, seen.end()), expected);
  EXPECT_EQ(peer.Control("side-connections"), std::vector<std::string>{"2"});
  VeskDataLib::UnregisterStockNews(window.GetSafeHwnd(), static_cast<int>(stock1));
  VeskDataLib::UnregisterStockNewsContent(window.GetSafeHwnd(), "34_20260105_17");
}

TEST_F(PSCSideSessionAnswers, WarrantValuesReachTheRegisteredWindow) {
  warrant = Make<PSC::CPSCWarrantDataHandler>(&dispatcher);
  Handler().onWarrant = [this](uint32_t id, bool group) {
    return group ? warrant->RegisterWarrantGroup(id) : warrant->RegisterWarrantInfo(id);
  };
  ASSERT_EQ(VeskDataLib::RegisterWarrantInfo(window.GetSafeHwnd(), static_cast<int>(stock1)), 1);
  ASSERT_EQ(VeskDataLib::RegisterWarrantGroup(window.GetSafeHwnd(), static_cast<int>(stock1)), 1);
  Handler().onWarrant = nullptr;
  ASSERT_TRUE(Platform::PumpUntil(
      [&] { return window.Count(WM_VESK_WARRANT_INFO_IN) + window.Count(WM_VESK_WARRANT_GROUP_IN) >= 2; }, 60000));
  for (const CRecordingWnd::SCall& call : window.calls) {
    EXPECT_EQ(call.wParam, static_cast<WPARAM>(stock1));
    if (call.message == WM_VESK_WARRANT_INFO_IN) { EXPECT_EQ(call.lParam, 2400); }
    if (call.message == WM_VESK_WARRANT_GROUP_IN) { EXPECT_EQ(call.lParam, 2500); }
  }
  EXPECT_EQ(window.Count(WM_VESK_WARRANT_INFO_IN), 1);
  EXPECT_EQ(window.Count(WM_VESK_WARRANT_GROUP_IN), 1);
}

}  // namespace
