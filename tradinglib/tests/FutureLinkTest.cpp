#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LocalPythonServer.h"
#include "TradeFutureSocket.h"
#include "TradingTestSupport.h"
#include "VeskDataLibLog.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestUi.h"

using namespace TradingType;

namespace {

std::string FutLinkFrame(int type, const std::string& utf8, int word = 1) {
  std::string out;
  for (int v : {type, word})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
  return out + Platform::Utf8ToBig5(utf8) + "#3#3#3END";
}

TEST(FutureFrameCutter, CutsFramesAcrossChunksAndDropsBadHeads) {
  FutureFrameCutter cutter;
  FutureFrameCutter::SFrame frame;
  const std::string two = FutLinkFrame(4, "K1|0|i|m") + FutLinkFrame(13, "<Root/>");
  // Byte by byte: nothing until a frame is whole, then each frame once.
  std::vector<std::string> got;
  for (char c : two) {
    cutter.Feed(&c, 1);
    while (cutter.Take(frame) == FutureFrameCutter::eFrame) got.push_back(std::to_string(frame.nCmdType) + frame.text);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"4K1|0|i|m", "13<Root/>"}));
  EXPECT_EQ(cutter.Held(), 0u);

  // A bad head is dropped through its terminator; the next frame still comes.
  const std::string bad = FutLinkFrame(4, "junk", 2) + FutLinkFrame(99, "x") + FutLinkFrame(1, "<Root/>");
  cutter.Feed(bad.data(), bad.size());
  EXPECT_EQ(cutter.Take(frame), FutureFrameCutter::eDropped);
  EXPECT_EQ(cutter.Take(frame), FutureFrameCutter::eDropped);
  EXPECT_EQ(cutter.Dropped(), FutLinkFrame(4, "junk", 2).size() + FutLinkFrame(99, "x").size());
  ASSERT_EQ(cutter.Take(frame), FutureFrameCutter::eFrame);
  EXPECT_EQ(frame.nCmdType, 1);
  // Eight bytes or fewer wait.
  cutter.Feed("\x04\0\0\0\x01\0\0\0", 8);
  EXPECT_EQ(cutter.Take(frame), FutureFrameCutter::eNone);
  EXPECT_EQ(cutter.Held(), 8u);
}

TEST(FutureFrameCutter, OverflowNeverJoinsAcrossTheGap) {
  FutureFrameCutter cutter;
  FutureFrameCutter::SFrame frame;
  std::string start = FutLinkFrame(13, "<Root>" + std::string(FutureFrameCutter::kCapacity - 100, 'a'));
  start.resize(start.size() - 9);  // no terminator yet
  EXPECT_TRUE(cutter.Feed(start.data(), start.size()));
  const std::string more(200, 'b');
  EXPECT_FALSE(cutter.Feed(more.data(), more.size()));  // lost
  // The rest of the big frame, whose terminator is split over two chunks, then a good frame.
  const std::string tail = std::string(50, 'c') + "#3#3";
  const std::string next = "#3END" + FutLinkFrame(4, "K|00000000|i|m");
  cutter.Feed(tail.data(), tail.size());
  EXPECT_EQ(cutter.Take(frame), FutureFrameCutter::eNone);
  cutter.Feed(next.data(), next.size());
  ASSERT_EQ(cutter.Take(frame), FutureFrameCutter::eFrame);
  EXPECT_EQ(frame.text, "K|00000000|i|m");
  EXPECT_EQ(cutter.Take(frame), FutureFrameCutter::eNone);
}

// The reply parsers on their own.
class FutureReplyParse : public ::testing::Test {
 protected:
  void SetUp() override {
    socket.SetCallback([this](unsigned e, const CString& k) { events.emplace_back(e, k.str()); });
  }
  TradeFutureSocket socket{"127.0.0.1", 1};
  std::vector<std::pair<unsigned, std::string>> events;
};

TEST_F(FutureReplyParse, QueryReplies) {
  socket.ParseQueryReply(
      "<Root><mod><RETC>00000</RETC><EMSG>OK</EMSG></mod><records><record><TYPE>1</TYPE><CURRENCY>NTD</CURRENCY>"
      "<NAME>台幣</NAME></record></records></Root>",
      "K", "FA004");
  SQueryCurrencyResult currency = socket.GetQueryCurrencyResult();
  EXPECT_EQ(currency.nSuccess, 1);
  EXPECT_EQ(currency.strMessage.str(), "OK");
  ASSERT_EQ(currency.vecRecords.size(), 1u);
  EXPECT_EQ(currency.vecRecords[0].strTYPE.str(), "1");
  EXPECT_EQ(currency.vecRecords[0].strNAME.str(), "台幣");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, eEvtCurrencyQuery);

  socket.ParseQueryReply("<Root><mod><RETC>0004</RETC><RETC>00000</RETC><RETC>1</RETC></mod></Root>", "K", "FA004");
  EXPECT_EQ(socket.GetQueryCurrencyResult().nSuccess, 1);  // never set back
  socket.ParseQueryReply("<Root><mod><RETC>0004</RETC><EMSG>OK</EMSG></mod></Root>", "K", "FA004");
  EXPECT_EQ(socket.GetQueryCurrencyResult().nSuccess, 0);

  // Financial tags match without case, name tags with case; ErrMsg replaces the message; a
  // record whose first child is a comment stays empty; the pending code picks the record kind.
  socket.ParseQueryReply("<Root><records><record><equity>9</equity><ErrMsg>E1</ErrMsg></record></records></Root>",
                         "K", "FA003");
  SQueryFinancialResult fin = socket.GetQueryFinancialResult();
  ASSERT_EQ(fin.vecRecords.size(), 1u);
  EXPECT_EQ(fin.vecRecords[0].strEQUITY.str(), "9");
  EXPECT_EQ(fin.strMessage.str(), "E1");
  socket.ParseQueryReply(
      "<Root><records><record><name>x</name><NAME>n</NAME><TYPE>1</TYPE></record><record><!--c--><NAME>y</NAME>"
      "</record></records></Root>",
      "K", "DS001");
  SQueryNameResult name = socket.GetQueryNameResult();
  ASSERT_EQ(name.vecRecords.size(), 2u);
  EXPECT_EQ(name.vecRecords[0].strNAME.str(), "n");
  EXPECT_EQ(name.vecRecords[1].strNAME.str(), "");
  EXPECT_EQ(name.strMessage.str(), "XML Error");

  // Not XML: reset result and still the event; an unknown code: no event.
  events.clear();
  socket.ParseQueryReply("<Root><mod>", "K", "R0005");
  EXPECT_EQ(socket.GetQueryPreOrderResult().strMessage.str(), "XML Error");
  socket.ParseQueryReply("<Root/>", "K", "");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, eEvtPreOrderQuery);
}

TEST_F(FutureReplyParse, OrderAndLoginReplies) {
  struct Case {
    const char* text;
    int success;
    const char *key, *code, *info, *message;
  };
  const Case cases[] = {
      {"K|00000000|i|m", 1, "K", "00000000", "i", "m"},
      {"K|00000000|i|m|rest", 1, "K", "00000000", "i", "m"},
      {"K|code", 0, "K", "", "", "code"},
      {"K|E0001|i|台幣", 0, "K", "E0001", "i", "台幣"},
  };
  for (const Case& c : cases) {
    events.clear();
    socket.ParseOrderReply(c.text, "K");
    const STradeOrderResult r = socket.GetOrderResult();
    EXPECT_EQ(r.nSuccess, c.success) << c.text;
    EXPECT_EQ(r.strKey.str(), c.key) << c.text;
    EXPECT_EQ(r.strRetCode.str(), c.code) << c.text;
    EXPECT_EQ(r.strRetInfo.str(), c.info) << c.text;
    EXPECT_EQ(r.strMessage.str(), c.message) << c.text;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(unsigned(eEvtOrderReply), std::string("K")));
  }
  events.clear();
  socket.ParseLoginReply("<Root><RETC>0004</RETC><EMSG>OK</EMSG><DATA>D1</DATA></Root>", "L");
  socket.ParseLoginReply("<Root><RETC>00000</RETC></Root>", "L");
  EXPECT_EQ(socket.GetOrderResult().strData.str(), "D1");  // kept from the first
  socket.ParseLoginReply("<Root><RETC>0004", "L");          // unreadable: refused
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].first, eEvtLoginOK);
  EXPECT_EQ(events[1].first, eEvtLoginRefused);
  EXPECT_EQ(events[2].first, eEvtLoginRefused);
  EXPECT_EQ(socket.m_bLoggedIn, 0);
}

// The link against the futures host peer.
class FutureLink : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    clock = std::make_unique<Platform::VirtualClock>(1700000000000LL);
  }
  void TearDown() override {
    link.reset();
    peer.reset();
    clock.reset();
    VeskTest::TempDirTest::TearDown();
  }
  // sendBuffer: the link socket's send buffer and the peer's receive buffer in bytes (0: the system's).
  void Connect(const std::string& script, int sendBuffer = 0) {
    peer = std::make_unique<LocalPythonServer>();
    const std::string name = "peer" + std::to_string(++peerCount);
    record = PathIn(name + ".rec");
    ASSERT_TRUE(peer->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), PathIn(name + ".port"),
                                           {"--record", record, "--script", script, "--rcvbuf",
                                            std::to_string(sendBuffer)}));
    link = std::make_unique<TradeFutureSocket>("127.0.0.1", peer->Port());
    link->SetCallback([this](unsigned e, const CString& k) { events.emplace_back(e, k.str()); });
    ASSERT_TRUE(link->OpenSocket(0));
    if (sendBuffer) { ASSERT_TRUE(link->SetSockOpt(SO_SNDBUF, &sendBuffer, sizeof sendBuffer)); }
    link->ConnectHost();
    ASSERT_TRUE(WaitFor(eEvtConnected));
  }
  bool WaitFor(unsigned event, size_t count = 1) {
    return Platform::PumpUntil([&] { return Count(event) >= count; }, 10000);
  }
  size_t Count(unsigned event) const {
    size_t n = 0;
    for (const auto& e : events) n += e.first == event;
    return n;
  }
  std::vector<std::string> Records() const {
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void Login() {
    link->SendCommand(eFutCmdLogin, "L", "<Root><FUNC>001</FUNC><ID>u</ID><PASS>p</PASS><VER>0</VER></Root>#3#3#3END",
                      "");
  }
  static std::string Order(const std::string& key) {
    return "1|" + key + "|<root><task>O0003<ACNO>1</ACNO></task></root>#3#3#3END";
  }
  std::unique_ptr<Platform::VirtualClock> clock;
  std::unique_ptr<LocalPythonServer> peer;
  std::unique_ptr<TradeFutureSocket> link;
  std::vector<std::pair<unsigned, std::string>> events;
  std::string record;
  int peerCount = 0;
};

TEST_F(FutureLink, LoginFrameOnTheWire) {
  Connect("answer");
  Login();
  ASSERT_TRUE(WaitFor(eEvtLoginOK));
  EXPECT_EQ(link->m_bLoggedIn, 1);
  EXPECT_EQ(link->m_nState, eTradeIdle);
  const auto lines = Records();
  ASSERT_EQ(lines.size(), 1u);
  std::string hex;
  for (unsigned char c : std::string("\x01\0\0\0\x01\0\0\0", 8) +
                             "<Root><FUNC>001</FUNC><ID>u</ID><PASS>p</PASS><VER>0</VER></Root>#3#3#3END") {
    char two[3];
    snprintf(two, sizeof two, "%02x", c);
    hex += two;
  }
  EXPECT_NE(lines[0].find("\"frame\": \"" + hex + "\""), std::string::npos) << lines[0];
}

TEST_F(FutureLink, QueryReplyIsBig5OnTheWireAndIntactHere) {
  Connect("split");  // every reply comes in 7-byte pieces
  link->SendCommand(eFutCmdQuery, "Q", "1|Q|<root><task>FA004<ACNO>1</ACNO></task></root>#3#3#3END", "FA004");
  ASSERT_TRUE(WaitFor(eEvtCurrencyQuery));
  const SQueryCurrencyResult r = link->GetQueryCurrencyResult();
  EXPECT_EQ(r.nSuccess, 1);
  ASSERT_EQ(r.vecRecords.size(), 1u);
  EXPECT_EQ(r.vecRecords[0].strCURRENCY.str(), "NTD");
  EXPECT_EQ(r.vecRecords[0].strNAME.str(), "台幣");
  EXPECT_FALSE(link->HasPending());
}

TEST_F(FutureLink, TwoOrdersWaitingEachGetsItsOwnReply) {
  Connect("two-in-one");  // the first reply is held back and both come in one write
  ASSERT_EQ(link->SendCommand(eFutCmdOrder, "K1", Order("K1"), ""), 1);
  ASSERT_EQ(link->SendCommand(eFutCmdOrder, "K2", Order("K2"), ""), 1);
  EXPECT_EQ(link->PendingCount(), 2);
  ASSERT_TRUE(WaitFor(eEvtOrderReply, 2));
  std::vector<std::string> keys;
  for (const auto& e : events)
    if (e.first == eEvtOrderReply) keys.push_back(e.second);
  EXPECT_EQ(keys, (std::vector<std::string>{"K1", "K2"}));
  EXPECT_FALSE(link->HasPending());
  EXPECT_EQ(link->m_nState, eTradeIdle);
}

TEST_F(FutureLink, EachWaitingCommandTimesOutOnItsOwn) {
  Connect("silent");
  link->SendCommand(eFutCmdOrder, "K1", Order("K1"), "");
  clock->Advance(5000);
  link->SendCommand(eFutCmdOrder, "K2", Order("K2"), "");
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records().size() == 2; }, 60000));
  clock->Advance(10000);
  ASSERT_TRUE(WaitFor(eEvtTimeOut));
  EXPECT_EQ(events.back(), std::make_pair(unsigned(eEvtTimeOut), std::string("K1")));
  EXPECT_EQ(link->PendingCount(), 1);
  clock->Advance(5000);
  ASSERT_TRUE(WaitFor(eEvtTimeOut, 2));
  EXPECT_EQ(events.back(), std::make_pair(unsigned(eEvtTimeOut), std::string("K2")));
  EXPECT_EQ(link->m_nState, eTradeIdle);
}

TEST_F(FutureLink, BadHeadIsSkippedAndTheReplyBehindItCounts) {
  Connect("bad-head");
  link->SendCommand(eFutCmdOrder, "K1", Order("K1"), "");
  ASSERT_TRUE(WaitFor(eEvtOrderReply));
  EXPECT_EQ(link->GetOrderResult().nSuccess, 1);
}

// An order's reply text holding "<Root>" is taken as XML, which an order never gets: logged as an
// undefined kind and dropped; an answer naming no waiting order is dropped too. The order goes
// on waiting and times out. (The host answers a second order behind the stray frames, so its
// answer shows they have been read.)
TEST_F(FutureLink, StrayOrderRepliesAreDroppedAndTheOrderTimesOut) {
  const std::string log = PathIn("MDLib.log");
  VeskDataLib::SetMDLibLogPath(log.c_str());
  VeskDataLib::EnableMDLibLog(1);
  ASSERT_EQ(VeskDataLib::StartMDLibLog(), 1);
  Connect("stray-order-replies");
  ASSERT_EQ(link->SendCommand(eFutCmdOrder, "K1", Order("K1"), ""), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records().size() == 1; }, 60000));
  ASSERT_EQ(link->SendCommand(eFutCmdOrder, "K2", Order("K2"), ""), 1);
  ASSERT_TRUE(WaitFor(eEvtOrderReply));
  VeskDataLib::StopMDLibLog();
  VeskDataLib::EnableMDLibLog(0);
  EXPECT_EQ(Count(eEvtOrderReply), 1u);
  EXPECT_EQ(events.back(), std::make_pair(unsigned(eEvtOrderReply), std::string("K2")));
  EXPECT_EQ(link->PendingKeys(), std::vector<std::string>{"K1"});
  EXPECT_NE(VeskTest::ReadFile(log).find("[ 下單 ] -期貨- Undefined CmdType: 4"), std::string::npos);
  clock->Advance(15000);
  ASSERT_TRUE(WaitFor(eEvtTimeOut));
  EXPECT_EQ(events.back(), std::make_pair(unsigned(eEvtTimeOut), std::string("K1")));
}

TEST_F(FutureLink, HostCloseWhileWaitingRaisesSeven) {
  for (const char* script : {"close-on-order", "close-mid-reply"}) {
    events.clear();
    Connect(script);
    link->SendCommand(eFutCmdOrder, "K1", Order("K1"), "");
    ASSERT_TRUE(WaitFor(eEvtHostReplyFailed)) << script;
    EXPECT_EQ(events.back(), std::make_pair(unsigned(eEvtHostReplyFailed), std::string("K1"))) << script;
    EXPECT_EQ(link->m_bConnected, 0);
    EXPECT_FALSE(link->HasPending());
  }
}

TEST_F(FutureLink, UnreadableLoginReplyRefusesAndCloses) {
  Connect("garbage-login");
  Login();
  ASSERT_TRUE(WaitFor(eEvtLoginRefused));
  EXPECT_EQ(link->m_bConnected, 0);
  EXPECT_EQ(link->m_bLoggedIn, 0);
}

TEST_F(FutureLink, ReplyOverOneMebibyteIsDroppedAndTheLinkRecovers) {
  Connect("huge");
  link->SendCommand(eFutCmdQuery, "Q1", "1|Q1|<root><task>FA004</task></root>#3#3#3END", "FA004");
  ASSERT_TRUE(Platform::PumpUntil([&] { return !Records().empty(); }, 60000));
  Platform::PumpUntil([] { return false; }, 1500);  // let the big reply arrive
  EXPECT_EQ(Count(eEvtCurrencyQuery), 0u);
  clock->Advance(15000);
  ASSERT_TRUE(WaitFor(eEvtTimeOut));
  link->SendCommand(eFutCmdOrder, "K1", Order("K1"), "");
  ASSERT_TRUE(WaitFor(eEvtOrderReply));
  EXPECT_EQ(link->GetOrderResult().strKey.str(), "K1");
}

TEST_F(FutureLink, ALargeCommandGoesOnWhenTheSocketIsWritable) {
  // Small buffers at both ends: a command of 256 KiB is far more than the socket takes at once, so
  // the rest follows on the write notices, whatever the machine's load.
  Connect("answer", 4096);
  const std::string big = "1|K1|<root><task>O0003<CAXX>" + std::string(256 * 1024, 'x') +
                          "</CAXX><ACNO>1</ACNO></task></root>#3#3#3END";
  ASSERT_EQ(link->SendCommand(eFutCmdOrder, "K1", CString(big), ""), 1);
  ASSERT_TRUE(WaitFor(eEvtOrderReply));
  EXPECT_EQ(link->GetOrderResult().strKey.str(), "K1");
  const auto lines = Records();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[\"ACNO\", \"1\"]"), std::string::npos);
}

TEST_F(FutureLink, CommandKindsOutOfRangeAreRefused) {
  Connect("answer");
  EXPECT_EQ(link->SendCommand(14, "K", "x", ""), 0);
  EXPECT_EQ(link->SendCommand(-1, "K", "x", ""), 0);
  EXPECT_EQ(Count(eEvtRefused), 2u);
  EXPECT_FALSE(link->HasPending());
  EXPECT_EQ(TradeFutureSocket::MaskedForLog("<PASS>secret</PASS><PSWD>x</PSWD>").str(),
            "<PASS>***</PASS><PSWD>***</PSWD>");
}

}  // namespace
