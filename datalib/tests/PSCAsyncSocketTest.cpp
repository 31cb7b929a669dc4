// The push socket end to end over loopback against the quote-server peer: frames split at any
// byte reach the dispatch in order through the socket's read notifications on this (the UI)
// thread, and a connection the peer drops reaches the lost-connection path of the sink.
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstring>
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
  void SendKeepAliveRequest() override {
    ++keepAlives;
    if (socket) bytesAtKeepAlive = socket->GetBytesReceived();
  }
  BOOL IsLibraryStarted() override { return TRUE; }
  void ResumeReading() override {
    if (socket) socket->ResumeReading();
  }
  std::vector<int> reconnects;
  PSC::CPSCAsyncSocket* socket = nullptr;
  int keepAlives = 0;
  uint64_t bytesAtKeepAlive = 0;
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
    sinkOwner.socket = nullptr;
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
    socket->SetRoomNotice(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kQueueRoom);
    sinkOwner.socket = socket.get();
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
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 60000));
  peer.Control("play tags");
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1 + manifest.size(); }, 60000));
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
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 60000));
  peer.Control("drop");
  ASSERT_TRUE(Platform::PumpUntil([&] { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }, 60000));
  EXPECT_EQ(socketOwner->lost, 1);
  EXPECT_NE(sink->GetReconnectTimerID(), 0u);
  EXPECT_NE(VeskTest::ReadFile(logPath).find(" nErrorCode = "), std::string::npos);
  EXPECT_NE(VeskTest::ReadFile(logPath).find("- Try to Reconnect After 10000  (ms)."), std::string::npos);
  // The end of the link says what it left unhandled.
  EXPECT_NE(VeskTest::ReadFile(logPath).find(" Connection closed: 0 bytes of an unfinished frame and 0 unread bytes"),
            std::string::npos)
      << VeskTest::ReadFile(logPath);
}

TEST_F(PSCAsyncSocketTest, AProtocolErrorDropsTheConnectionToTheReconnectPath) {
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 60000));
  peer.Control("play garble-negative");
  ASSERT_TRUE(Platform::PumpUntil([&] { return socketOwner->lost == 1; }, 60000));
  EXPECT_TRUE(socket->GetCutter().HasProtocolError());
  EXPECT_EQ(socket->m_hSocket, INVALID_SOCKET);
  // The bad frame's bytes were held when the link was dropped, and the log says so.
  const std::string log = VeskTest::ReadFile(logPath);
  const size_t closed = log.find(" Connection closed: ");
  ASSERT_NE(closed, std::string::npos) << log;
  EXPECT_NE(log.compare(closed, 22, " Connection closed: 0 "), 0) << log.substr(closed, 120);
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
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 60000));
  EXPECT_EQ(socket->GetBytesReceived(), 95u);  // the 14-byte header and 81 bytes of login result
  ASSERT_TRUE(Platform::PumpUntil([&] { return peer.Control("requests").size() == 1; }, 60000));
  EXPECT_EQ(peer.Control("requests"), std::vector<std::string>{"addSUBSCRIBE:255*0"});
}

TEST_F(PSCAsyncSocketTest, ClosingItselfReportsNoLoss) {
  ASSERT_TRUE(ConnectAndLogin());
  ASSERT_TRUE(Platform::PumpUntil([&] { return log.Count() >= 1; }, 60000));
  socket->Close();
  Platform::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(socketOwner->lost, 0);
  EXPECT_EQ(VeskTest::ReadFile(logPath).find(" nErrorCode = "), std::string::npos);
  EXPECT_FALSE(PSC::CPSCNotifyWnd::IsReconnectPending());
}

// A decoder slower than the peer: frames that carry their sequence number, each taking a set
// time to decode.
struct SSlowDecoder {
  std::atomic<uint64_t> decoded{0};
  std::atomic<uint64_t> outOfOrder{0};
  std::chrono::microseconds cost{0};
  uint32_t next = 0;
  static void Dispatch(void* context, BYTE channel, BYTE, DWORD length, const BYTE* payload) {
    auto* self = static_cast<SSlowDecoder*>(context);
    if (channel != 28 || length < 4) return;  // the login answer
    uint32_t sequence = 0;
    std::memcpy(&sequence, payload, 4);
    if (sequence != self->next) self->outOfOrder.fetch_add(1);
    self->next = sequence + 1;
    const auto until = std::chrono::steady_clock::now() + self->cost;
    while (std::chrono::steady_clock::now() < until) {
    }
    self->decoded.fetch_add(1);
  }
};

// Big frames with a decoder of 1 ms each, and a stream of small frames faster than they are
// decoded: the queue stays within its bound (the socket stops reading, TCP slows the peer), every
// frame is decoded in order, no read notice holds the UI thread for more than its budget, the UI
// thread answers during the flood, and the spare frames go back afterwards.
TEST_F(PSCAsyncSocketTest, AFloodFasterThanTheDecoderIsHeldBackWithinTheQueueBound) {
  struct SFlood {
    int size;
    int count;
    int costMicroseconds;
  };
  constexpr size_t kBound = 2u * 1024 * 1024;
  for (const SFlood flood : {SFlood{65536, 400, 1000}, SFlood{16, 200000, 4}}) {
    SCOPED_TRACE(flood.size);
    ASSERT_EQ(dispatcher.Stop(), 1);
    SSlowDecoder decoder;
    decoder.cost = std::chrono::microseconds(flood.costMicroseconds);
    dispatcher.SetDispatch(&SSlowDecoder::Dispatch, &decoder);
    dispatcher.SetMaxQueuedBytes(kBound);
    ASSERT_EQ(dispatcher.Start(), 1);
    sinkOwner.keepAlives = 0;
    ASSERT_TRUE(ConnectAndLogin());
    const uint64_t total = 95 + static_cast<uint64_t>(flood.count) * (14 + flood.size);
    ASSERT_EQ(peer.Control("flood " + std::to_string(flood.size) + " " + std::to_string(flood.count)),
              std::vector<std::string>{"ok"});
    ASSERT_TRUE(Platform::PumpUntil([&] { return decoder.decoded.load() >= 1; }, 60000));
    ::PostMessage(sink->GetSafeHwnd(), PSC::CPSCNotifyWnd::kKeepAlive, 0, 0);
    ASSERT_TRUE(Platform::PumpUntil([&] { return decoder.decoded.load() >= static_cast<uint64_t>(flood.count); }, 60000))
        << decoder.decoded.load();
    EXPECT_EQ(decoder.outOfOrder.load(), 0u);
    EXPECT_EQ(socket->GetBytesReceived(), total);
    // The bound, plus the frames of one notice's read after the last check (each frame costs its
    // payload and 64 bytes in the queue), plus one frame held in the cutter.
    const size_t oneNotice = PSC::CPSCAsyncSocket::kReadBudget * (flood.size + 64) / (flood.size + 14);
    EXPECT_LE(dispatcher.GetPeakQueuedBytes(), kBound + oneNotice + 2 * (flood.size + 64));
    EXPECT_LE(socket->GetMostReadInOneNotice(), PSC::CPSCAsyncSocket::kReadBudget);
    EXPECT_EQ(sinkOwner.keepAlives, 1);
    EXPECT_LT(sinkOwner.bytesAtKeepAlive, total);
    EXPECT_LE(dispatcher.GetFreeFrameCount(), PSC::CPSCDataDispatcher::kMaxFreeFrames);
    EXPECT_EQ(socketOwner->lost, 0);
    sinkOwner.socket = nullptr;
    socket.reset();
  }
}

}  // namespace
