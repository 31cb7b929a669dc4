// The push socket end to end over loopback against the quote-server peer: frames split at any
// byte reach the dispatch in order through the socket's read notifications on this (the UI)
// thread, and a connection the peer drops reaches the lost-connection path of the sink.
#include <gtest/gtest.h>

#include <poll.h>

#include <mutex>
#include <sstream>

#include "LocalPythonServer.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCAsyncSocket.h"
#include "PSC/PSCDataDispatcher.h"
#include "PSC/PSCMessageItems.h"
#include "PSC/PSCNotifyWnd.h"
#include "PSCFrameTestSupport.h"
#include "PSCPeerCaseSupport.h"
#include "VeskDataLibLog.h"
#include "platform/Socket.h"
#include "platform/TestUi.h"

namespace {

using PSCTest::Bytes;
using PSCTest::FromHex;

struct SSeen {
  int channel;
  int type;
  Bytes payload;
};

struct SSeenLog {
  std::mutex lock;
  std::vector<SSeen> frames;
  static void Dispatch(void* context, BYTE channel, BYTE type, DWORD length, const BYTE* payload) {
    auto* self = static_cast<SSeenLog*>(context);
    std::lock_guard<std::mutex> guard(self->lock);
    self->frames.push_back({channel, type, payload ? Bytes(payload, payload + length) : Bytes()});
  }
  size_t Count() {
    std::lock_guard<std::mutex> guard(lock);
    return frames.size();
  }
};

class CSinkOwner : public PSC::IPSCSinkOwner {
 public:
  void RaiseEvent(int, LONG) override {}
  int PSCReconnect(int fromTimer) override {
    reconnects.push_back(fromTimer);
    return 0;
  }
  void SendKeepAliveRequest() override {}
  BOOL IsLibraryStarted() override { return TRUE; }
  std::vector<int> reconnects;
};

// The session's part: a lost connection goes to the sink as 1027 with wParam 0.
class CSocketOwner : public PSC::IPSCSocketOwner {
 public:
  explicit CSocketOwner(PSC::CPSCNotifyWnd* sink) : m_pSink(sink) {}
  void AsyncNotifyLostConnection() override {
    ++lost;
    ::PostMessage(m_pSink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kLostConnection, 0, 0);
  }
  int lost = 0;

 private:
  PSC::CPSCNotifyWnd* m_pSink;
};

class PSCAsyncSocketTest : public MDLibFixture {
 protected:
  void SetUp() override {
    MDLibFixture::SetUp();
    logPath = PathIn("MDLib.log");
    PSCTest::OpenTestLog(logPath);
    ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port")));
    dispatcher.SetDispatch(&SSeenLog::Dispatch, &log);
    ASSERT_EQ(dispatcher.Start(), 1);
    sink = std::make_unique<PSC::CPSCNotifyWnd>(&sinkOwner, &items);
    ASSERT_TRUE(sink->CreateSink());
    sink->SetReconnectSettings(10000, 0);
    socketOwner = std::make_unique<CSocketOwner>(sink.get());
  }
  void TearDown() override {
    socket.reset();
    dispatcher.Stop();
    sink.reset();
    PSCTest::CloseTestLog();
    MDLibFixture::TearDown();
  }
  // Connects and sends the login block on a blocking handle, then hands it to the push socket
  // for read and close notices, as the session does after its login exchange.
  bool ConnectAndLogin() {
    const SOCKET handle = PSCTest::ConnectAndSendLogin(peer.Port());
    if (handle == INVALID_SOCKET) return false;
    socket = std::make_unique<PSC::CPSCAsyncSocket>(&dispatcher, socketOwner.get());
    return socket->Attach(handle, FD_READ | FD_CLOSE) != FALSE;
  }

  std::string logPath;
  LocalPythonServer peer;
  SSeenLog log;
  PSC::CPSCDataDispatcher dispatcher;
  CSinkOwner sinkOwner;
  PSC::CPSCMessageItemQueue items;
  std::unique_ptr<PSC::CPSCNotifyWnd> sink;
  std::unique_ptr<CSocketOwner> socketOwner;
  std::unique_ptr<PSC::CPSCAsyncSocket> socket;
};

TEST_F(PSCAsyncSocketTest, FramesSplitAtAnyByteArriveInOrderThroughReadNotifications) {
  const std::vector<std::string> manifest = peer.Control("manifest tags");
  ASSERT_EQ(peer.Control("split random 11"), std::vector<std::string>{"ok"});
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 10000));
  peer.Control("play tags");
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1 + manifest.size(); }, 20000));
  std::lock_guard<std::mutex> guard(log.lock);
  EXPECT_EQ(log.frames[0].channel, 16);
  for (size_t i = 0; i < manifest.size(); ++i) {
    std::istringstream row(manifest[i]);
    int channel, type;
    std::string tag, hex;
    row >> channel >> type >> tag >> hex;
    EXPECT_EQ(log.frames[1 + i].channel, channel) << i;
    EXPECT_EQ(log.frames[1 + i].payload, FromHex(hex)) << i << " " << tag;
  }
  EXPECT_GT(socket->GetBytesReceived(), 3000u);
  EXPECT_EQ(socketOwner->lost, 0);
}

TEST_F(PSCAsyncSocketTest, ADroppedConnectionReachesTheLostConnectionPath) {
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 10000));
  peer.Control("drop");
  ASSERT_TRUE(Platform::PumpUntil([&] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }, 10000));
  EXPECT_EQ(socketOwner->lost, 1);
  EXPECT_NE(sink->GetReconnectTimerID(), 0u);
  EXPECT_NE(VeskTest::ReadFile(logPath).find(" nErrorCode = "), std::string::npos);
  EXPECT_NE(VeskTest::ReadFile(logPath).find("- Try to Reconnect After 10000  (ms)."), std::string::npos);
}

TEST_F(PSCAsyncSocketTest, AProtocolErrorDropsTheConnectionToTheReconnectPath) {
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 10000));
  peer.Control("play garble-negative");
  ASSERT_TRUE(Platform::PumpUntil([&] { return socketOwner->lost == 1; }, 10000));
  EXPECT_TRUE(socket->GetCutter().HasProtocolError());
  EXPECT_EQ(socket->m_hSocket, INVALID_SOCKET);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(PSC::CPSCNotifyWnd::IsReconnectPending());
}

TEST_F(PSCAsyncSocketTest, PeeksAreNotCountedAndSendsAre) {
  ASSERT_TRUE(ConnectAndLogin());
  pollfd p{socket->m_hSocket, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 5000), 1);
  char head[2] = {};
  EXPECT_EQ(socket->Receive(head, 2, MSG_PEEK), 2);
  EXPECT_EQ(head[0], 16);
  EXPECT_EQ(socket->GetBytesReceived(), 0u);
  const std::string line = "addSUBSCRIBE:255*0\n";
  EXPECT_EQ(socket->Send(line.data(), static_cast<int>(line.size())), static_cast<int>(line.size()));
  EXPECT_EQ(socket->GetBytesSent(), line.size());
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 10000));
  EXPECT_EQ(socket->GetBytesReceived(), 95u);  // the 14-byte header and 81 bytes of login result
  ASSERT_TRUE(Platform::PumpUntil([&] { return peer.Control("requests").size() == 1; }, 5000));
  EXPECT_EQ(peer.Control("requests"), std::vector<std::string>{"addSUBSCRIBE:255*0"});
}

TEST_F(PSCAsyncSocketTest, ClosingItselfReportsNoLoss) {
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 10000));
  socket->Close();
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(socketOwner->lost, 0);
  EXPECT_EQ(VeskTest::ReadFile(logPath).find(" nErrorCode = "), std::string::npos);
  EXPECT_FALSE(PSC::CPSCNotifyWnd::IsReconnectPending());
}

}  // namespace
