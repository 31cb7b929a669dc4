#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CPSCAsyncTAQueryData.h"
#include "Compression.h"
#include "DataHandlerDouble.h"
#include "LocalPythonServer.h"
#include "TAQueryProtocol.h"
#include "TestSupport.h"
#include "VeskDataMessages.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

using TAQueryProtocol::SReplyState;

constexpr UINT kTAAnswerMsg = 6025;

std::string TAGzip(const std::string& raw) {
  std::vector<BYTE> out(raw.size() + 256);
  DWORD length = static_cast<DWORD>(out.size());
  EXPECT_EQ(VeskUtility::gzCompress(reinterpret_cast<const BYTE*>(raw.data()), static_cast<DWORD>(raw.size()),
                                    out.data(), &length),
            VeskUtility::RC_OK);
  return std::string(reinterpret_cast<const char*>(out.data()), length);
}

void TAPut32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}

// A history frame laid out by hand: 26-byte header, then the payload as given.
std::string TAHistoryFrame(int kind, int subKind, int recordSize, const std::string& payload) {
  std::string f;
  f.push_back(57);
  f.push_back(static_cast<char>(kind));
  f.push_back('G');
  TAPut32(f, static_cast<uint32_t>(19 + payload.size()));
  f.append("2330\0\0\0\0\0\0\0\0", 12);
  f.push_back(static_cast<char>(subKind));
  f.push_back(static_cast<char>(recordSize & 0xFF));
  f.push_back(static_cast<char>(recordSize >> 8));
  TAPut32(f, static_cast<uint32_t>(payload.size()));
  return f + payload;
}

std::string TALoginFrame(char first) {
  std::string body(81, '\x05');
  body[0] = first;
  const std::string payload = TAGzip(body);
  std::string f;
  f.push_back(16);
  f.push_back(0);
  f.append("GZ  ");
  TAPut32(f, static_cast<uint32_t>(payload.size()));
  TAPut32(f, 81);
  return f + payload;
}

SReplyState TAParseAll(const std::string& bytes, size_t* taken = nullptr, size_t bound = TAQueryProtocol::kMaxInflatedBytes) {
  SReplyState state;
  const size_t n = TAQueryProtocol::ParseReply(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), state, bound);
  if (taken) *taken = n;
  return state;
}

TEST(TAQueryProtocol, QueryKindsAndAnswerClasses) {
  struct SCase {
    int32_t type, kind;
    bool valid;
  } const cases[] = {{0, 30, true},  {1, 9, true},   {7, 15, true},    {9, 17, true},   {10, 31, true},
                     {13, 24, true}, {15, 26, true}, {16, 50, true},   {17, 51, false}, {18, 52, false},
                     {19, 34, true}, {22, 31, true}, {24, 33, true},   {25, 65535, false}, {-1, 65535, false}};
  for (const SCase& c : cases) {
    EXPECT_EQ(TAQueryProtocol::GetTAQueryKind(c.type), c.kind) << c.type;
    EXPECT_EQ(TAQueryProtocol::IsValidTAQueryKind(c.kind), c.valid) << c.type;
  }
  for (int kind : {9, 17, 30, 34, 36}) EXPECT_EQ(TAQueryProtocol::GetAnswerClass(kind), 1) << kind;
  for (int kind : {24, 26, 31, 33}) EXPECT_EQ(TAQueryProtocol::GetAnswerClass(kind), 2) << kind;
  EXPECT_EQ(TAQueryProtocol::GetAnswerClass(50), 3);
  for (int kind : {0, 8, 18, 27, 37, 51}) EXPECT_EQ(TAQueryProtocol::GetAnswerClass(kind), 0) << kind;
  EXPECT_EQ(TAQueryProtocol::MakeHistoryQuery(15, "2330"), "sendQUERY:57*15*2330\n");
  EXPECT_EQ(TAQueryProtocol::MakeLoginBlock("u", "p"), "SOCKET \nUSER:u\nPASSWORD:p\n\n");
}

TEST(TAQueryProtocol, ServerNameFrameWaitsUntilWhole) {
  const std::string name = std::string("\x01\x11\x05", 3) + "Alpha";
  for (size_t cut = 1; cut < name.size(); ++cut) {
    size_t kept = 99;
    SReplyState part = TAParseAll(name.substr(0, cut), &kept);
    EXPECT_FALSE(part.complete) << cut;
    EXPECT_EQ(kept, 0u) << cut;
  }
  size_t taken = 0;
  SReplyState whole = TAParseAll(name, &taken);
  EXPECT_FALSE(whole.complete);
  EXPECT_EQ(taken, 8u);
  EXPECT_EQ(whole.serverName, "Alpha");
  SReplyState wrong = TAParseAll(std::string("\x01\x10\x01x", 4));
  EXPECT_TRUE(wrong.complete);
  EXPECT_EQ(wrong.result, TAQueryProtocol::kResultFail);
}

TEST(TAQueryProtocol, LoginAnswerAndUnknownFrames) {
  size_t taken = 0;
  SReplyState good = TAParseAll(TALoginFrame(1), &taken);
  EXPECT_FALSE(good.complete);
  EXPECT_EQ(taken, TALoginFrame(1).size());
  SReplyState bad = TAParseAll(TALoginFrame(0));
  EXPECT_TRUE(bad.complete);
  EXPECT_EQ(bad.result, TAQueryProtocol::kResultUnexpected);
  SReplyState unknown = TAParseAll("\x07zzzz");
  EXPECT_TRUE(unknown.complete);
  EXPECT_EQ(unknown.result, TAQueryProtocol::kResultUnexpected);
  // Incomplete login frame: nothing taken, keep reading.
  SReplyState partial = TAParseAll(TALoginFrame(1).substr(0, 20), &taken);
  EXPECT_FALSE(partial.complete);
  EXPECT_EQ(taken, 0u);
}

TEST(TAQueryProtocol, HistoryAnswerHeaders) {
  const std::string rows39 = TAGzip(std::string(39 * 3, '\x02'));
  const std::string rows91 = TAGzip(std::string(91 * 2, '\x03'));
  struct SCase {
    const char* what;
    std::string frame;
    bool complete;
    HRESULT result;
    int dataClass, subKind, recordSize;
    size_t length;
  } const cases[] = {
      {"kind 25 sub 4", TAHistoryFrame(25, 4, 39, rows39), true, S_OK, 2, 2, 39, 117},
      {"kind 25 sub 4 header size ignored", TAHistoryFrame(25, 4, 13, rows39), true, S_OK, 2, 2, 39, 117},
      {"kind 32 sub 2", TAHistoryFrame(32, 2, 91, rows91), true, S_OK, 2, 1, 91, 182},
      {"kind 31 sub 7", TAHistoryFrame(31, 7, 91, rows91), true, S_OK, 2, 0, 91, 182},
      {"day bars", TAHistoryFrame(15, 0, 42, TAGzip(std::string(42 * 4, '\x01'))), true, S_OK, 1, -1, 42, 168},
      {"dividends", TAHistoryFrame(50, 0, 9, TAGzip(std::string(18, '\x01'))), true, S_OK, 3, -1, 9, 18},
      {"compressed length 0", TAHistoryFrame(15, 0, 42, ""), true, S_OK, 1, -1, 42, 0},
      {"record size 0", TAHistoryFrame(15, 0, 0, TAGzip(std::string(42, '\x01'))), true,
       TAQueryProtocol::kResultUnexpected, 1, -1, 0, 0},
      {"not whole records", TAHistoryFrame(15, 0, 42, TAGzip(std::string(43, '\x01'))), false, E_FAIL, 1, -1, 42, 0},
      {"not gzip", TAHistoryFrame(15, 0, 42, std::string(30, 'x')), false, E_FAIL, 1, -1, 42, 0},
      {"cut off", TAHistoryFrame(15, 0, 42, TAGzip(std::string(42, '\x01'))).substr(0, 40), false, E_FAIL, 0, -1, 0, 0},
  };
  for (const SCase& c : cases) {
    SReplyState state = TAParseAll(TALoginFrame(1) + c.frame);
    EXPECT_EQ(state.complete, c.complete) << c.what;
    if (!c.complete) continue;
    EXPECT_EQ(state.result, c.result) << c.what;
    if (c.result != S_OK) continue;
    EXPECT_EQ(state.dataClass, c.dataClass) << c.what;
    EXPECT_EQ(state.subKind, c.subKind) << c.what;
    EXPECT_EQ(state.recordSize, c.recordSize) << c.what;
    EXPECT_EQ(state.records.size(), c.length) << c.what;
  }
}

TEST(TAQueryProtocol, InflatedOutputIsBounded) {
  // 1 MiB of zeros compresses to about 1 KiB; with a 64 KiB bound the answer is never accepted.
  const std::string frame = TAHistoryFrame(15, 0, 42, TAGzip(std::string(42 * 25000, '\0')));
  EXPECT_FALSE(TAParseAll(frame, nullptr, 64 * 1024).complete);
  EXPECT_TRUE(TAParseAll(frame, nullptr, 2 * 1024 * 1024).complete);
}

// Keeps what every delivered request held during the call.
class CTAAnswerWnd : public CWnd {
 public:
  struct SAnswer {
    WPARAM type;
    BOOL succeeded;
    HRESULT result;
    uint32_t commodity;
    int dataClass, subKind, rawSubKind, recordSize;
    std::string data;
  };
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "ta client", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kTAAnswerMsg) {
      const auto* q = reinterpret_cast<const CPSCAsyncTAQueryData*>(lParam);
      answers.push_back({wParam, q->m_bSucceeded, q->m_hrResult, q->m_nCommodityID, q->m_nDataClass, q->m_nSubKind,
                         q->m_nRawSubKind, q->m_nRecordSize,
                         std::string(reinterpret_cast<const char*>(q->m_pData), q->m_pData ? q->m_nDataLength : 0)});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<SAnswer> answers;
};

// The main window's panel log lines.
class CPanelLogWnd : public CWnd {
 public:
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "main", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_PANEL_LOG) {
      lines.push_back(reinterpret_cast<const char*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::string> lines;
};

class TAQueryPeerTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    session.Start();
    stock = session.Add(eMarketTSE, "2330")->GetCommodityID();
    StartOtherPeers();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(peer.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("ta.port"), PeerOptions()));
    ASSERT_TRUE(client.CreateTop());
    ASSERT_TRUE(CPSCAsyncTAQuery::Initialize());
    ASSERT_TRUE(CPSCAsyncTAQuery::Start());
  }
  void TearDown() override {
    CPSCAsyncTAQuery::Stop();
    CPSCAsyncTAQuery::Finalize();
    CPSCAsyncTAQuery::SetPoolBounds(0, 0);
    CPSCAsyncTAQueryData::SetExchangeTimeoutMs(20000);
    client.DestroyWindow();
    session.Stop();
    VeskTest::TempDirTest::TearDown();
  }
  virtual std::vector<std::string> PeerOptions() {
    return {"--user", "demo", "--password", "pw", "--name", "TAServer-7"};
  }
  virtual void StartOtherPeers() {}
  int Query(EStdHistory type, const char* password = "pw") {
    return QueryHistoryAsync("127.0.0.1", peer.Port(), "demo", password, type, stock, client.GetSafeHwnd(), kTAAnswerMsg);
  }
  const CTAAnswerWnd::SAnswer& WaitOne() {
    const size_t before = client.answers.size();
    EXPECT_TRUE(Platform::PumpUntil([&] { return client.answers.size() > before; }, 60000));
    static CTAAnswerWnd::SAnswer none{};
    return client.answers.size() > before ? client.answers.back() : none;
  }
  std::vector<std::string> Requests() { return peer.Control("requests"); }

  CDataLibSession session;
  uint32_t stock = 0;
  LocalPythonServer peer;
  CTAAnswerWnd client;
};

TEST_F(TAQueryPeerTest, AnswersOfEachClass) {
  ASSERT_EQ(peer.Control("bars 30").at(0), "ok");
  struct SCase {
    EStdHistory type;
    const char* line;
    int dataClass, subKind, rawSubKind, recordSize;
    size_t length;
  } const cases[] = {
      {StdDay, "sendQUERY:57*15*2330", 1, -1, 0, 42, 30 * 42},
      {Std1Min, "sendQUERY:57*30*2330", 1, -1, 0, 42, 30 * 42},
      {StdMarRecoverDay, "sendQUERY:57*31*2330", 2, 1, 2, 91, 30 * 91},
      {StdLegalWeek, "sendQUERY:57*25*2330", 2, 2, 4, 39, 30 * 39},
      {StdDividend, "sendQUERY:57*50*2330", 3, -1, 0, 9, 18},
  };
  for (const SCase& c : cases) {
    ASSERT_EQ(Query(c.type), 1) << c.line;
    const CTAAnswerWnd::SAnswer& a = WaitOne();
    EXPECT_TRUE(a.succeeded) << c.line;
    EXPECT_EQ(a.type, static_cast<WPARAM>(c.type)) << c.line;
    EXPECT_EQ(a.commodity, stock) << c.line;
    EXPECT_EQ(a.dataClass, c.dataClass) << c.line;
    EXPECT_EQ(a.subKind, c.subKind) << c.line;
    EXPECT_EQ(a.rawSubKind, c.rawSubKind) << c.line;
    EXPECT_EQ(a.recordSize, c.recordSize) << c.line;
    EXPECT_EQ(a.data.size(), c.length) << c.line;
    const std::vector<std::string> lines = Requests();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "login demo ok");
    EXPECT_EQ(lines[lines.size() - 2], "sendQUERY:1*17");
    EXPECT_EQ(lines.back(), c.line);
  }
  EXPECT_STREQ(VeskConfig::CGlobalSetting::Instance().GetTAServerName(), "TAServer-7");
}

// Requests of two windows share the engine; each answer goes to its own window with its type.
TEST_F(TAQueryPeerTest, EachWindowGetsItsOwnAnswers) {
  CTAAnswerWnd other;
  ASSERT_TRUE(other.CreateTop());
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Query(StdDay), 1);
    ASSERT_EQ(QueryHistoryAsync("127.0.0.1", peer.Port(), "demo", "pw", StdWeek, stock, other.GetSafeHwnd(), kTAAnswerMsg),
              1);
  }
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.answers.size() + other.answers.size() >= 6; }, 60000));
  Platform::PumpUntilIdle();
  ASSERT_EQ(client.answers.size(), 3u);
  ASSERT_EQ(other.answers.size(), 3u);
  for (const auto& a : client.answers) EXPECT_EQ(a.type, static_cast<WPARAM>(StdDay));
  for (const auto& a : other.answers) EXPECT_EQ(a.type, static_cast<WPARAM>(StdWeek));
  other.DestroyWindow();
}

TEST_F(TAQueryPeerTest, KindsWithoutQueryNeverConnect) {
  for (EStdHistory type : {StdStatReserved, StdMarNone}) {
    ASSERT_EQ(Query(type), 1);
    const CTAAnswerWnd::SAnswer& a = WaitOne();
    EXPECT_FALSE(a.succeeded);
    EXPECT_EQ(a.result, TAQueryProtocol::kResultFail);
  }
  EXPECT_EQ(peer.Control("connections").at(0), "0");
}

TEST_F(TAQueryPeerTest, RefusedSubmissions) {
  const HWND wnd = client.GetSafeHwnd();
  EXPECT_EQ(QueryHistoryAsync("", peer.Port(), "demo", "pw", StdDay, stock, wnd, kTAAnswerMsg), 0);
  EXPECT_EQ(QueryHistoryAsync("127.0.0.1", 0, "demo", "pw", StdDay, stock, wnd, kTAAnswerMsg), 0);
  EXPECT_EQ(QueryHistoryAsync("127.0.0.1", peer.Port(), "", "pw", StdDay, stock, wnd, kTAAnswerMsg), 0);
  EXPECT_EQ(QueryHistoryAsync("127.0.0.1", peer.Port(), "demo", "", StdDay, stock, wnd, kTAAnswerMsg), 0);
  EXPECT_EQ(QueryHistoryAsync("127.0.0.1", peer.Port(), "demo", "pw", StdDay, 0xFFFFFFFFu, wnd, kTAAnswerMsg), 0);
  EXPECT_EQ(QueryHistoryAsync("127.0.0.1", peer.Port(), "demo", "pw", StdDay, stock, nullptr, kTAAnswerMsg), 0);
  CPSCAsyncTAQuery::Stop();
  EXPECT_EQ(Query(StdDay), 0);
  EXPECT_TRUE(CPSCAsyncTAQuery::Start());
  // A commodity the data library does not know: refused by the exchange, no connection.
  EXPECT_EQ(QueryHistoryAsync("127.0.0.1", peer.Port(), "demo", "pw", StdDay, 0x12345678u, wnd, kTAAnswerMsg), 1);
  const CTAAnswerWnd::SAnswer& a = WaitOne();
  EXPECT_FALSE(a.succeeded);
  EXPECT_EQ(a.result, TAQueryProtocol::kResultInvalidArg);
  EXPECT_EQ(peer.Control("connections").at(0), "0");
}

TEST_F(TAQueryPeerTest, FaultsOfThePeer) {
  CPSCAsyncTAQueryData::SetExchangeTimeoutMs(1000);
  struct SCase {
    const char* command;
    BOOL succeeded;
    HRESULT result;
    size_t length;
  } const cases[] = {
      {"garble misaligned", FALSE, TAQueryProtocol::kResultInternetTimeout, 0},
      {"garble pastblock", FALSE, TAQueryProtocol::kResultInternetTimeout, 0},
      {"garble recsize0", FALSE, TAQueryProtocol::kResultUnexpected, 0},
      {"garble empty", TRUE, S_OK, 0},
      {"mode drop", FALSE, TAQueryProtocol::kResultInternetTimeout, 0},
      {"mode stall", FALSE, TAQueryProtocol::kResultSocketTimeout, 0},
      {"mode badlogin", FALSE, TAQueryProtocol::kResultUnexpected, 0},
      {"mode split", TRUE, S_OK, 30 * 42},
      {"mode splitname", TRUE, S_OK, 30 * 42},
  };
  for (const SCase& c : cases) {
    ASSERT_EQ(peer.Control("garble none").at(0), "ok");
    ASSERT_EQ(peer.Control("mode normal").at(0), "ok");
    ASSERT_EQ(peer.Control(c.command).at(0), "ok");
    ASSERT_EQ(Query(StdDay), 1);
    const CTAAnswerWnd::SAnswer& a = WaitOne();
    EXPECT_EQ(a.succeeded, c.succeeded) << c.command;
    EXPECT_EQ(static_cast<uint32_t>(a.result), static_cast<uint32_t>(c.result)) << c.command;
    EXPECT_EQ(a.data.size(), c.length) << c.command;
  }
}

TEST_F(TAQueryPeerTest, WrongPasswordIsRefusedAndResetIsRetriedOnce) {
  ASSERT_EQ(Query(StdDay, "wrong"), 1);
  EXPECT_EQ(static_cast<uint32_t>(WaitOne().result), static_cast<uint32_t>(TAQueryProtocol::kResultUnexpected));
  EXPECT_EQ(Requests().at(0), "login demo bad");
  // The failed read is told to the main window's panel log once, and the exchange made afresh.
  CWinApp app("TAQueryResetTest");
  CPanelLogWnd main;
  ASSERT_TRUE(main.CreateTop());
  app.m_pMainWnd = &main;
  ASSERT_EQ(peer.Control("reset-once").at(0), "ok");
  ASSERT_EQ(Query(StdDay), 1);
  const CTAAnswerWnd::SAnswer& a = WaitOne();
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
  EXPECT_TRUE(a.succeeded);
  EXPECT_EQ(a.data.size(), 30u * 42);
  EXPECT_EQ(peer.Control("connections").at(0), "3");
  EXPECT_EQ(main.lines, std::vector<std::string>{" TA Recv Error Length =-1"});
}

TEST_F(TAQueryPeerTest, PoolGrowsWhileBusyAndShrinksBack) {
  CPSCAsyncTAQuery::Stop();
  CPSCAsyncTAQuery::SetPoolBounds(1, 3);
  ASSERT_TRUE(CPSCAsyncTAQuery::Start());
  EXPECT_EQ(CPSCAsyncTAQuery::GetPoolSize(), 1);
  CPSCAsyncTAQueryData::SetExchangeTimeoutMs(1500);
  ASSERT_EQ(peer.Control("mode stall").at(0), "ok");
  for (int i = 1; i <= 4; ++i) {
    ASSERT_EQ(Query(StdDay), 1);
    const int busy = std::min(i, 3);
    ASSERT_TRUE(Platform::PumpUntil([&] { return CPSCAsyncTAQuery::GetExecutingCount() == busy; }, 60000)) << i;
  }
  EXPECT_EQ(CPSCAsyncTAQuery::GetPoolSize(), 3);
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.answers.size() == 4; }, 60000));
  ASSERT_TRUE(Platform::PumpUntil([&] { return CPSCAsyncTAQuery::GetPoolSize() == 1; }, 60000));
}

// The close stops the engine: an exchange under way is cut, whether the server stays silent or
// closed before answering, instead of holding the close for its 20 s time-out and the retry.
TEST_F(TAQueryPeerTest, StopCutsTheExchangesUnderWay) {
  for (const char* mode : {"mode stall", "mode drop"}) {
    ASSERT_EQ(peer.Control(mode).at(0), "ok") << mode;
    const size_t asked = Requests().size();
    ASSERT_EQ(Query(StdDay), 1) << mode;
    // The server has the queries: the worker now waits on it.
    ASSERT_TRUE(Platform::PumpUntil([&] { return Requests().size() >= asked + 3; }, 60000)) << mode;
    ASSERT_EQ(CPSCAsyncTAQuery::GetExecutingCount(), 1) << mode;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(CPSCAsyncTAQuery::Stop()) << mode;
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << mode;
    Platform::PumpUntilIdle();
    EXPECT_TRUE(client.answers.empty()) << mode;
    // A stopped engine's cut does not carry over to the next start.
    ASSERT_TRUE(CPSCAsyncTAQuery::Start()) << mode;
  }
  ASSERT_EQ(peer.Control("mode normal").at(0), "ok");
  ASSERT_EQ(Query(StdDay), 1);
  EXPECT_TRUE(WaitOne().succeeded);
}

TEST_F(TAQueryPeerTest, StoppedEngineDropsQueuedRequests) {
  ASSERT_EQ(peer.Control("mode stall").at(0), "ok");
  CPSCAsyncTAQueryData::SetExchangeTimeoutMs(500);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Query(StdDay), 1);
  EXPECT_TRUE(CPSCAsyncTAQuery::Stop());
  EXPECT_FALSE(CPSCAsyncTAQuery::Finalize() == FALSE);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(client.answers.empty());
  EXPECT_FALSE(CPSCAsyncTAQuery::Stop());
  EXPECT_TRUE(CPSCAsyncTAQuery::Initialize());
  EXPECT_FALSE(CPSCAsyncTAQuery::Initialize());
  EXPECT_FALSE(CPSCAsyncTAQuery::Finalize() == FALSE);
  EXPECT_TRUE(CPSCAsyncTAQuery::Initialize());
  EXPECT_TRUE(CPSCAsyncTAQuery::Start());
  EXPECT_FALSE(CPSCAsyncTAQuery::Finalize());  // still started
}

// The history peer over the generated market's trading day, answering as of the second the quote
// peer has played: the history of a listed stock whose session has closed ends with the day's own
// bars, made of the day's trades as the day generator sent them on the tick channel; a futures
// contract still trading ends with the day before, whose close is its reference price.
class TAQueryMarketDayTest : public TAQueryPeerTest {
 protected:
  struct STick {
    int minute;  // of the day
    int32_t price;
    int32_t volume;
  };
  struct SBar {
    int date, minute;  // date as year (Republic of China) * 10000 + month * 100 + day
    int32_t open, high, low, close;
    int64_t volume;
    int32_t interest = 0;
  };

  void StartOtherPeers() override {
    ASSERT_TRUE(quotes.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("quote.port"),
                                      {"--day", "7", "--start", "13:30:20", "--speed", "1"}));
  }
  std::vector<std::string> PeerOptions() override {
    return {"--user", "demo", "--password", "pw", "--day", "7", "--clock", PathIn("quote.port") + ".control"};
  }

  static int Seconds(const std::string& hms) {
    int h = 0, m = 0, s = 0;
    return std::sscanf(hms.c_str(), "%d:%d:%d", &h, &m, &s) == 3 ? h * 3600 + m * 60 + s : -1;
  }
  // The second the quote peer stopped its day at, once the history peer's own day has been
  // stepped that far: a late start makes it step hours of the day, which on a loaded machine
  // outlasts a query's wait when the query has to do it.
  int PauseTheDay() {
    EXPECT_TRUE(Platform::PumpUntil([&] { return quotes.Control("day-time").at(0) != "-"; }, 60000));
    const int at = Seconds(quotes.Control("day-pause").at(0));
    EXPECT_TRUE(Platform::PumpUntil([&] { return Seconds(peer.Control("day-stepped").at(0)) >= at; }, 600000))
        << peer.Control("day-stepped").at(0);
    return at;
  }
  // What the quote peer says of a commodity: each field's first number.
  std::map<std::string, long long> DayState(int market, int sysno) {
    std::map<std::string, long long> out;
    std::istringstream words(quotes.Control("day-state " + std::to_string(market) + " " + std::to_string(sysno)).at(0));
    for (std::string word; words >> word;) {
      const size_t eq = word.find('=');
      if (eq != std::string::npos) out[word.substr(0, eq)] = std::atoll(word.c_str() + eq + 1);
    }
    return out;
  }
  // The trades of each commodity in the generator's recording of the day up to `last`: the tick
  // frames (channel 46, message 2) among frames of three header forms.
  std::map<uint32_t, std::vector<STick>> RecordedTrades(int last) {
    char to[16];
    std::snprintf(to, sizeof to, "%02d:%02d:%02d", last / 3600, last / 60 % 60, last % 60);
    EXPECT_EQ(VeskTest::RunTool({"python3", VeskTest::FixturePath("quote_peer/market_day.py"), "record",
                                 PathIn("day.rec"), "--seed", "7", "--from", "08:30:00", "--to", to}),
              0);
    const std::string all = VeskTest::ReadFile(PathIn("day.rec"));
    std::map<uint32_t, std::vector<STick>> out;
    auto u32 = [&](size_t at) {
      uint32_t v = 0;
      std::memcpy(&v, all.data() + at, 4);
      return v;
    };
    for (size_t record = 0; record + 8 <= all.size(); record += 8 + u32(record + 4)) {
      const size_t end = record + 8 + u32(record + 4);
      for (size_t at = record + 8; at < end;) {
        const int channel = static_cast<uint8_t>(all[at]);
        const int type = static_cast<uint8_t>(all[at + 1]);
        size_t head = 14, length = u32(at + 6);
        if (channel == 255) {
          head = 2, length = 3;
        } else if (channel >= 40 && channel <= 253 && channel != 230) {
          head = 7, length = u32(at + 3);
        }
        if (channel == 46 && type == 2 && length >= 24) {
          const char* p = all.data() + at + head;
          uint16_t market = 0, sysno = 0;
          std::memcpy(&market, p, 2);
          std::memcpy(&sysno, p + 2, 2);
          STick tick{static_cast<uint8_t>(p[4]) * 60 + static_cast<uint8_t>(p[5]), 0, 0};
          std::memcpy(&tick.price, p + 4 + 11, 4);
          std::memcpy(&tick.volume, p + 4 + 15, 4);
          out[static_cast<uint32_t>(market) << 16 | sysno].push_back(tick);
        }
        at += head + length;
      }
    }
    return out;
  }
  std::vector<SBar> Bars(EStdHistory type, uint32_t commodity) {
    EXPECT_EQ(QueryHistoryAsync("127.0.0.1", peer.Port(), "demo", "pw", type, commodity, client.GetSafeHwnd(),
                                kTAAnswerMsg),
              1);
    const CTAAnswerWnd::SAnswer& a = WaitOne();
    std::vector<SBar> bars;
    EXPECT_TRUE(a.succeeded);
    EXPECT_EQ(a.recordSize, 42);
    for (size_t at = 0; a.recordSize == 42 && at + 42 <= a.data.size(); at += 42) {
      const auto* r = reinterpret_cast<const uint8_t*>(a.data.data() + at);
      SBar b{r[0] * 10000 + r[1] * 100 + r[2], r[3] * 60 + r[4], 0, 0, 0, 0, 0};
      std::memcpy(&b.open, r + 5, 4);
      std::memcpy(&b.high, r + 9, 4);
      std::memcpy(&b.low, r + 13, 4);
      std::memcpy(&b.close, r + 17, 4);
      std::memcpy(&b.volume, r + 21, 8);
      std::memcpy(&b.interest, r + 33, 4);
      bars.push_back(b);
    }
    return bars;
  }

  LocalPythonServer quotes;
};

TEST_F(TAQueryMarketDayTest, TheHistoryAgreesWithTheDaysTradesUpToItsSecond) {
  const int now = PauseTheDay();
  ASSERT_GE(now, 13 * 3600 + 30 * 60);
  // The history peer follows the quote peer's clock.
  ASSERT_EQ(Seconds(peer.Control("day-time").at(0)), now);
  std::map<uint32_t, std::vector<STick>> trades = RecordedTrades(now);
  struct SCase {
    const char* what;
    EMarketType type;
    int market, sysno;
    bool closed;  // the session of the day is over at `now`
  } const cases[] = {{"listed stock", eMarketTSE, 32, 1, true}, {"futures contract", eMarketFUT, 40, 1, false}};
  int today = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string symbol = peer.Control("day-symbol " + std::to_string(c.market) + " " + std::to_string(c.sysno)).at(0);
    ASSERT_NE(symbol, "unknown");
    const uint32_t id = session.Add(c.type, symbol.c_str())->GetCommodityID();
    const std::vector<STick>& ticks = trades[static_cast<uint32_t>(c.market) << 16 | c.sysno];
    ASSERT_FALSE(ticks.empty()) << "the day traded it";
    std::map<std::string, long long> state = DayState(c.market, c.sysno);
    const std::vector<SBar> days = Bars(StdDay, id);
    ASSERT_GE(days.size(), 2u);
    const std::vector<SBar> minutes = Bars(Std1Min, id);
    ASSERT_FALSE(minutes.empty());
    if (!c.closed) {
      // The history ends before the day: its last close is the day's reference.
      EXPECT_LT(days.back().date, today);
      EXPECT_EQ(days.back().close, state["ref"]);
      EXPECT_EQ(minutes.back().close, state["ref"]);
      EXPECT_EQ(minutes.back().date, days.back().date);
      continue;
    }
    // The day's bar: its trades, as the quote peer reports them too.
    today = days.back().date;
    const SBar& day = days.back();
    int32_t high = ticks[0].price, low = ticks[0].price;
    int64_t volume = 0;
    for (const STick& t : ticks) high = std::max(high, t.price), low = std::min(low, t.price), volume += t.volume;
    EXPECT_EQ(day.open, ticks.front().price);
    EXPECT_EQ(day.high, high);
    EXPECT_EQ(day.low, low);
    EXPECT_EQ(day.close, ticks.back().price);
    EXPECT_EQ(day.volume, volume);
    EXPECT_EQ(day.close, state["last"]);
    EXPECT_EQ(day.volume, state["volume"]);
    EXPECT_GT(day.date, days[days.size() - 2].date);
    EXPECT_EQ(days[days.size() - 2].close, state["ref"]) << "the day before closed at the reference";
    // The day's minute bars, each labelled by the minute it ends (the last holds the closing
    // trade): 09:01 to 13:30, after the day before.
    std::vector<SBar> own;
    for (const SBar& b : minutes) if (b.date == today) own.push_back(b);
    ASSERT_EQ(own.size(), 270u);
    ASSERT_GT(minutes.size(), own.size());
    EXPECT_EQ(minutes[minutes.size() - own.size() - 1].close, state["ref"]);
    int32_t previous = state["ref"];
    for (size_t i = 0; i < own.size(); ++i) {
      const SBar& b = own[i];
      EXPECT_EQ(b.minute, 9 * 60 + 1 + static_cast<int>(i));
      std::vector<STick> in;
      for (const STick& t : ticks)
        if (t.minute == b.minute - 1 || (i + 1 == own.size() && t.minute == b.minute)) in.push_back(t);
      int64_t barVolume = 0;
      int32_t barHigh = in.empty() ? previous : in[0].price, barLow = barHigh;
      for (const STick& t : in) barVolume += t.volume, barHigh = std::max(barHigh, t.price), barLow = std::min(barLow, t.price);
      const int32_t open = in.empty() ? previous : in.front().price, close = in.empty() ? previous : in.back().price;
      EXPECT_EQ(b.volume, barVolume) << b.minute;
      EXPECT_EQ(b.open, open) << b.minute;
      EXPECT_EQ(b.high, barHigh) << b.minute;
      EXPECT_EQ(b.low, barLow) << b.minute;
      EXPECT_EQ(b.close, close) << b.minute;
      previous = close;
    }
  }
}

// An index's volume field carries its traded value, in the unit of the live day's (millions, the
// hundredths of 億 its amount pane prints): the closed day's bar and its minute bars add up to
// the value the quote peer last sent, and the days before trade on the same scale, not a
// hundredth of it.
TEST_F(TAQueryMarketDayTest, AnIndexsHistoryCarriesTradedValuesOnTheLiveDaysScale) {
  ASSERT_GE(PauseTheDay(), 13 * 3600 + 30 * 60);
  const std::string symbol = peer.Control("day-symbol 31 0").at(0);
  ASSERT_NE(symbol, "unknown");
  const uint32_t id = session.Add(eMarketTSEI, symbol.c_str())->GetCommodityID();
  const int64_t value = DayState(31, 0)["value"];
  ASSERT_GT(value, 0) << "the day traded the index's members";
  const std::vector<SBar> days = Bars(StdDay, id);
  ASSERT_GE(days.size(), 21u);
  const int today = days.back().date;
  EXPECT_EQ(days.back().volume, value);
  for (size_t i = days.size() - 21; i + 1 < days.size(); ++i) {
    EXPECT_GT(days[i].volume, value / 3) << days[i].date;
    EXPECT_LT(days[i].volume, value * 3) << days[i].date;
  }
  int64_t own = 0, before = 0;
  int dayBefore = 0;
  const std::vector<SBar> minutes = Bars(Std1Min, id);
  for (const SBar& b : minutes) {
    if (b.date == today) own += b.volume;
    else if (b.date > dayBefore) dayBefore = b.date, before = b.volume;
    else if (b.date == dayBefore) before += b.volume;
  }
  EXPECT_EQ(own, value);
  EXPECT_GT(before, value / 3);
  EXPECT_LT(before, value * 3);
}

// The quote peer's day before its futures open: the days before it of a futures or options contract
// each carry an open interest, the last the one the live day starts from, so the history and the
// live quote agree; a stock's days carry none.
class TAQueryDayOpeningTest : public TAQueryMarketDayTest {
 protected:
  void StartOtherPeers() override {
    ASSERT_TRUE(quotes.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("quote.port"),
                                      {"--day", "7", "--start", "08:30:00", "--speed", "1"}));
  }
};

TEST_F(TAQueryDayOpeningTest, TheDaysBeforeTheDayCarryTheContractsOpenInterest) {
  ASSERT_LT(PauseTheDay(), 8 * 3600 + 45 * 60) << "before the futures open";
  struct SCase {
    const char* what;
    EMarketType type;
    int market, sysno;
    bool interest;
  } const cases[] = {{"futures contract", eMarketFUT, 40, 1, true},
                     {"option", eMarketTFO, 46, 1, true},
                     {"listed stock", eMarketTSE, 32, 1, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string symbol = peer.Control("day-symbol " + std::to_string(c.market) + " " + std::to_string(c.sysno)).at(0);
    ASSERT_NE(symbol, "unknown");
    const uint32_t id = session.Add(c.type, symbol.c_str())->GetCommodityID();
    const long long start = c.interest ? DayState(c.market, c.sysno).at("interest") : 0;
    if (c.interest) {
      ASSERT_GT(start, 0);
    }
    for (EStdHistory period : {StdDay, StdWeek, StdMonth}) {
      SCOPED_TRACE(period);
      const std::vector<SBar> bars = Bars(period, id);
      ASSERT_GE(bars.size(), 20u);
      EXPECT_EQ(bars.back().interest, start) << "the day before ends where the live day starts";
      std::set<int32_t> seen;
      for (const SBar& b : bars) seen.insert(b.interest);
      const auto wrong =
          std::find_if(bars.begin(), bars.end(), [&](const SBar& b) { return (b.interest > 0) != c.interest; });
      EXPECT_EQ(wrong == bars.end() ? ""
                                    : "day " + std::to_string(wrong->date) + " interest " + std::to_string(wrong->interest),
                "");
      if (c.interest) {
        EXPECT_GT(seen.size(), 10u) << "the interest moves from day to day";
      }
    }
    // Minute bars carry none.
    const std::vector<SBar> minutes = Bars(Std1Min, id);
    EXPECT_TRUE(std::all_of(minutes.begin(), minutes.end(), [](const SBar& b) { return b.interest == 0; }));
  }
}

// The history peer hours behind the quote peer's day, as a late start leaves it: the second it is
// to answer as of (here from a peer fixed at 13:29:00, standing in for the quote peer's clock) is
// far ahead of the day it has made, over the medium market scripts/run plays, whose catching up
// takes minutes.
class TAQueryLateDayTest : public TAQueryPeerTest {
 protected:
  void StartOtherPeers() override {
    ASSERT_TRUE(clock.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("clock.port"), {"--day", "7"}));
    ASSERT_EQ(clock.Control("day-time 13:29:00"), std::vector<std::string>{"13:29:00"});
  }
  std::vector<std::string> PeerOptions() override {
    return {"--user", "demo", "--password", "pw", "--day", "7", "--scale", "medium", "--foreign", "--sector-codes",
            "all", "--clock", PathIn("clock.port") + ".control"};
  }
  LocalPythonServer clock;
};

// 10742's four windows ask for a stock's history at once while the day is being caught up: its
// session is still open, so each answer is the days before the played day (2024-03-05), within
// the exchange's own time-out; none waits behind the hours of the day being made.
TEST_F(TAQueryLateDayTest, FourPeriodsOfAnOpenSessionAreAnsweredWhileTheDayCatchesUp) {
  const std::vector<std::string> symbol = peer.Control("day-symbol 32 1");
  ASSERT_EQ(symbol.size(), 1u);
  ASSERT_NE(symbol[0], "unknown");
  const uint32_t id = session.Add(eMarketTSE, symbol[0].c_str())->GetCommodityID();
  for (EStdHistory period : {Std1Min, StdDay, StdWeek, StdMonth})
    ASSERT_EQ(QueryHistoryAsync("127.0.0.1", peer.Port(), "demo", "pw", period, id, client.GetSafeHwnd(), kTAAnswerMsg),
              1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return client.answers.size() >= 4; }, 120000));
  for (const CTAAnswerWnd::SAnswer& a : client.answers) {
    SCOPED_TRACE(a.type);
    EXPECT_TRUE(a.succeeded) << std::hex << a.result;
    ASSERT_EQ(a.recordSize, 42);
    ASSERT_GE(a.data.size(), 42u);
    const auto* newest = reinterpret_cast<const uint8_t*>(a.data.data() + a.data.size() - 42);
    EXPECT_LT(newest[0] * 10000 + newest[1] * 100 + newest[2], 1130305);
  }
}

}  // namespace
