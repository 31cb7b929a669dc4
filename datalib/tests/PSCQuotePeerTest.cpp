// The push pipeline against the quote-server peer on loopback, read with a plain socket client:
// login, every header form and tag in arrival order at any split, request lines, refusals,
// garbled streams and a client whose sends back up while the peer stops reading.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <sstream>

#include "LocalPythonServer.h"
#include "PSC/PSCDataDispatcher.h"
#include "PSCFrameTestSupport.h"
#include "TestSupport.h"
#include "platform/TestUi.h"

namespace {

using PSCTest::Bytes;
using PSCTest::FromHex;

struct SFrameSeen {
  int channel;
  int type;
  Bytes payload;
};

class CFrameLog {
 public:
  static void Dispatch(void* context, BYTE channel, BYTE type, DWORD length, const BYTE* payload) {
    auto* log = static_cast<CFrameLog*>(context);
    std::lock_guard<std::mutex> guard(log->m_lock);
    log->m_frames.push_back({channel, type, payload ? Bytes(payload, payload + length) : Bytes()});
  }
  std::vector<SFrameSeen> Frames() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_frames;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_frames.clear();
  }
  size_t Count() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_frames.size();
  }

 private:
  std::mutex m_lock;
  std::vector<SFrameSeen> m_frames;
};

class PSCQuotePeer : public VeskTest::TempDirTest {
 protected:
  void StartPeer(std::initializer_list<std::string> options = {}) {
    ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port"), options));
    dispatcher.SetDispatch(&CFrameLog::Dispatch, &log);
    ASSERT_EQ(dispatcher.Start(), 1);
  }
  void TearDown() override {
    if (fd >= 0) ::close(fd);
    dispatcher.Stop();
    VeskTest::TempDirTest::TearDown();
  }
  bool Connect() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(peer.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  bool Send(const std::string& text) {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  bool Login(const char* password = "demo") {
    return Connect() && Send(std::string("SOCKET \nUSER:demo\nREALTIMESEND:true\nPASSWORD:") + password +
                             "\nBROKER:\nREMARK:test\n\n");
  }
  // Reads into the cutter until `done` holds, the peer closes (returns false) or the time runs out.
  bool ReadUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      uint8_t buffer[4096];
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) {
        closedByPeer = true;
        return done();
      }
      cutter.Feed(buffer, static_cast<size_t>(got));
    }
    return true;
  }
  bool WaitDecoded(size_t n) {
    return Platform::PumpUntil([&] { return log.Count() >= n; }, 10000);
  }

  LocalPythonServer peer;
  CFrameLog log;
  PSC::CPSCDataDispatcher dispatcher;
  PSC::CPSCFrameCutter cutter{&dispatcher};
  int fd = -1;
  bool closedByPeer = false;
};

TEST_F(PSCQuotePeer, EveryFormAndTagArrivesAsTheOriginalBytesInOrderAtAnySplit) {
  StartPeer();
  const std::vector<std::string> manifest = peer.Control("manifest tags");
  ASSERT_GE(manifest.size(), 14u);
  for (const char* split : {"whole", "split 1", "split random 7", "split 5"}) {
    log.Clear();
    ASSERT_EQ(peer.Control(split), std::vector<std::string>{"ok"});
    if (fd >= 0) ::close(fd);
    const uint64_t cutBeforeLogin = cutter.GetFramesCut();
    ASSERT_TRUE(Login());
    ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() > cutBeforeLogin; }));
    ASSERT_TRUE(WaitDecoded(1));
    ASSERT_EQ(peer.Control("play tags"), std::vector<std::string>{"ok"});
    const size_t before = cutter.GetFramesCut();
    ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() >= before + manifest.size(); })) << split;
    ASSERT_TRUE(WaitDecoded(1 + manifest.size()));
    const std::vector<SFrameSeen> frames = log.Frames();
    EXPECT_EQ(frames[0].channel, 16);
    ASSERT_EQ(frames[0].payload.size(), 81u);
    EXPECT_EQ(frames[0].payload[0], 1);
    for (size_t i = 0; i < manifest.size(); ++i) {
      std::istringstream row(manifest[i]);
      int channel, type;
      std::string tag, hex;
      row >> channel >> type >> tag >> hex;
      EXPECT_EQ(frames[1 + i].channel, channel) << split << " " << i;
      EXPECT_EQ(frames[1 + i].type, type) << split << " " << i;
      EXPECT_EQ(frames[1 + i].payload, FromHex(hex)) << split << " frame " << i << " tag " << tag;
    }
    cutter.Reset();
  }
}

TEST_F(PSCQuotePeer, RequestLinesAreKeptAndAWrongPasswordIsRefusedOnChannelSixteen) {
  StartPeer({"--refuse-text", "帳號已在他處登入"});
  ASSERT_TRUE(Login());
  ASSERT_TRUE(Send("addSUBSCRIBE:42*2097153\ncancelSUBSCRIBE:42*2097153\n"));
  ASSERT_TRUE(Platform::PumpUntil([&] { return peer.Control("requests").size() == 2; }, 60000));
  EXPECT_EQ(peer.Control("requests"),
            (std::vector<std::string>{"addSUBSCRIBE:42*2097153", "cancelSUBSCRIBE:42*2097153"}));
  ::close(fd);
  ASSERT_TRUE(Login("wrong"));
  ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() >= 1; }));
  ASSERT_TRUE(WaitDecoded(1));
  const SFrameSeen refused = log.Frames()[0];
  EXPECT_EQ(refused.channel, 16);
  ASSERT_EQ(refused.payload.size(), 81u);
  EXPECT_EQ(refused.payload[0], 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(refused.payload.data() + 1), "帳號已在他處登入");
}

TEST_F(PSCQuotePeer, GarbledStreams) {
  StartPeer();
  struct SCase {
    const char* scenario;
    bool protocolError;
  } cases[] = {{"garble-tag", false}, {"garble-bound", true}, {"garble-negative", true}};
  for (const SCase& c : cases) {
    if (fd >= 0) ::close(fd);
    cutter.Reset();
    const uint64_t dropped = dispatcher.GetDroppedCount();
    const uint64_t cutBeforeLogin = cutter.GetFramesCut();
    ASSERT_TRUE(Login());
    ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() > cutBeforeLogin; }));
    const uint64_t cutBefore = cutter.GetFramesCut();
    peer.Control(std::string("play ") + c.scenario);
    if (c.protocolError) {
      ASSERT_TRUE(ReadUntil([&] { return cutter.HasProtocolError() != FALSE; })) << c.scenario;
      EXPECT_EQ(cutter.GetFramesCut(), cutBefore + 1) << c.scenario;
      EXPECT_LE(cutter.GetCapacity(), PSC::CPSCFrameCutter::kGrowStep);
    } else {
      ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() >= cutBefore + 3; })) << c.scenario;
      ASSERT_TRUE(Platform::PumpUntil([&] { return dispatcher.GetDroppedCount() == dropped + 1; }, 60000));
    }
  }
}

TEST_F(PSCQuotePeer, TruncatedFrameThenADropLeavesTheRestUncut) {
  StartPeer();
  ASSERT_TRUE(Login());
  ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() > 0; }));
  peer.Control("play garble-truncated");
  ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() >= 2 && cutter.GetHeld() > 14; }));
  peer.Control("drop");
  EXPECT_FALSE(ReadUntil([] { return false; }, 5000));
  EXPECT_TRUE(closedByPeer);
  EXPECT_EQ(cutter.GetFramesCut(), 2u);
  EXPECT_FALSE(cutter.HasProtocolError());
}

TEST_F(PSCQuotePeer, StalledSendingHoldsFramesUntilResumedAndStalledReadingBacksUpTheClient) {
  StartPeer();
  ASSERT_TRUE(Login());
  ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() > 0; }));
  peer.Control("stall-send");
  peer.Control("play system");
  EXPECT_FALSE(ReadUntil([&] { return cutter.GetFramesCut() > 1; }, 300));
  peer.Control("resume");
  ASSERT_TRUE(ReadUntil([&] { return cutter.GetFramesCut() >= 6; }));
  // The peer stops reading: a non-blocking client's sends fill the socket buffers and then refuse.
  peer.Control("stall-read");
  int small = 4096;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  const std::string line(1000, 'q');
  int lastError = 0;
  for (int i = 0; i < 100000; ++i) {
    if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) < 0) {
      lastError = errno;
      break;
    }
  }
  EXPECT_EQ(lastError, EAGAIN);
  peer.Control("resume");
  pollfd p{fd, POLLOUT, 0};
  EXPECT_EQ(::poll(&p, 1, 5000), 1);
}

// The profiles carry no index reference: a board of an index that came before the index's
// reference record would be read as a change from 0. The day's server sends the reference first.
TEST_F(PSCQuotePeer, AnIndexsReferenceComesBeforeItsFirstBoard) {
  StartPeer({"--day", "7", "--start", "09:00:00", "--speed", "600"});
  ASSERT_TRUE(Login());
  auto keyOf = [](const SFrameSeen& f) {
    return f.payload.size() < 4 ? 0u
                                : static_cast<uint32_t>(f.payload[0] | f.payload[1] << 8) << 16 |
                                      static_cast<uint32_t>(f.payload[2] | f.payload[3] << 8);
  };
  // the index markets of the generated day
  auto isIndex = [](uint32_t key) { return key >> 16 >= 28 && key >> 16 <= 31; };
  // "" when every index board so far follows a reference record of that index with a price
  auto unreferencedBoard = [&]() -> std::string {
    std::set<uint32_t> referenced;
    for (const SFrameSeen& f : log.Frames()) {
      if (f.channel != 42 || !isIndex(keyOf(f))) continue;
      if (f.type == 1 && f.payload.size() >= 8 && (f.payload[4] | f.payload[5] << 8 | f.payload[6] << 16) != 0)
        referenced.insert(keyOf(f));
      else if (f.type == 2 && !referenced.count(keyOf(f)))
        return "board of " + std::to_string(keyOf(f) >> 16) + ":" + std::to_string(keyOf(f) & 0xFFFF);
    }
    return "";
  };
  auto count = [&](int channel, int type, uint32_t key) {
    size_t n = 0;
    for (const SFrameSeen& f : log.Frames())
      n += f.channel == channel && f.type == type && (key == 0 || keyOf(f) == key);
    return n;
  };
  // several five-second rounds of the day's market counts, which go with the index boards
  ASSERT_TRUE(ReadUntil([&] { return count(24, 2, 0) >= 8; }));
  EXPECT_EQ(unreferencedBoard(), "");
  const uint32_t mainIndex = 31u << 16;
  ASSERT_TRUE(Send("addSUBSCRIBE:42*" + std::to_string(mainIndex) + "\n"));
  ASSERT_TRUE(ReadUntil([&] { return count(42, 2, mainIndex) >= 3; }));
  EXPECT_EQ(unreferencedBoard(), "");
}

TEST_F(PSCQuotePeer, WrittenScenarioFramesCutLikeTheServedOnes) {
  const std::string file = PathIn("tags.bin");
  const std::string command = std::string(LocalPythonServer::Python()) + " " + VeskTest::FixturePath("quote_peer/peer.py") +
                              " --write tags --out " + file;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string bytes = VeskTest::ReadFile(file);
  PSCTest::CRecordingQueue queue;
  PSC::CPSCFrameCutter fileCutter(&queue);
  fileCutter.Feed(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
  EXPECT_EQ(fileCutter.GetHeld(), 0u);
  EXPECT_EQ(queue.frames.size(), 15u);
  EXPECT_EQ(queue.frames.front().channel, 28);
  EXPECT_EQ(queue.frames.back().channel, 37);
}

}  // namespace
