#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CTradingFutureHandler.h"
#include "LocalPythonServer.h"
#include "TradingTestSupport.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"

using namespace TradingType;
using TradingTest::ResultWnd;

namespace {

class FutureHandler : public TradingTest::HandlerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HandlerTest::SetUp());
    savedPublic = VeskConfig::GetPublicDir();
    VeskConfig::CGlobalSettingTestLoader::SetFutureLogin("u", "p", 77);
    VeskConfig::CGlobalSettingTestLoader::SetFutureOrderHost("", 0);
    VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(FALSE);
    VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
    ASSERT_TRUE(window.CreateHidden());
    ASSERT_TRUE(other.CreateHidden());
  }
  void TearDown() override {
    CTradingFutureHandler::DestroyInstance();
    window.DestroyWindow();
    other.DestroyWindow();
    peer.reset();
    if (!savedPublic.empty()) VeskConfig::SetPublicDir(savedPublic.c_str());
    HandlerTest::TearDown();
  }
  CTradingFutureHandler* Create(const char* script) {
    if (script) {
      peer = std::make_unique<LocalPythonServer>();
      const std::string name = "peer" + std::to_string(++peerCount);
      record = PathIn(name + ".rec");
      EXPECT_TRUE(peer->StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), PathIn(name + ".port"),
                                             {"--record", record, "--script", script}));
      VeskConfig::CGlobalSettingTestLoader::SetFutureOrderHost("127.0.0.1", peer->Port());
    }
    EXPECT_EQ(CTradingFutureHandler::CreateInstance(), 1);
    return CTradingFutureHandler::Instance();
  }
  static std::vector<unsigned> Events(const ResultWnd& w) {
    std::vector<unsigned> out;
    for (const auto& r : w.results) out.push_back(r.event);
    return out;
  }
  static size_t CountOf(const ResultWnd& w, unsigned event) {
    size_t n = 0;
    for (const auto& r : w.results) n += r.event == event;
    return n;
  }
  bool WaitFor(const ResultWnd& w, unsigned event, size_t count = 1) {
    return Platform::PumpUntil([&] { return CountOf(w, event) >= count; }, 10000);
  }
  std::vector<std::string> Records() const {
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Every "TradeFuture" log file below the test's folder, joined.
  std::string TradeFutureLogText() const {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir()))
      if (entry.is_regular_file() && entry.path().filename().string().find("TradeFuture") != std::string::npos)
        all += VeskTest::ReadFile(entry.path().string());
    return all;
  }
  CString Order(CTradingFutureHandler* h, SFutureOrder& o) {
    TradingTest::FillSingleFutureOrder(o, "1");
    CString text;
    EXPECT_EQ(h->MakeOrderCmd(o, text), eFieldOK);
    return text;
  }
  int SendOrder(CTradingFutureHandler* h, ResultWnd& w, SFutureOrder& o) {
    const CString text = Order(h, o);
    return h->SendCmd(w.GetSafeHwnd(), o.nCmdType, o.strKey, o.strQueryCode, text, 0);
  }
  std::unique_ptr<LocalPythonServer> peer;
  ResultWnd window, other;
  std::string record, savedPublic;
  int peerCount = 0;
};

TEST_F(FutureHandler, FirstOrderOfTheDay) {
  CTradingFutureHandler* h = Create("answer");
  SFutureOrder order;
  EXPECT_EQ(SendOrder(h, window, order), 0);  // kept for after the login
  EXPECT_TRUE(h->IsKeptForLogin(order.strKey));
  EXPECT_FALSE(h->IsKeptForLogin("other-key"));
  ASSERT_TRUE(WaitFor(window, eEvtOrderReply));
  EXPECT_FALSE(h->IsKeptForLogin(order.strKey)) << "sent once, no longer kept";
  EXPECT_EQ(Events(window), (std::vector<unsigned>{14, 9, 3, 9, 15, 17}));
  EXPECT_EQ(h->GetOrderResult().nSuccess, 1);
  EXPECT_EQ(h->GetOrderResult().strKey, order.strKey);
  EXPECT_EQ(h->IsConnected(), 0);  // closed after the answer
  const auto lines = Records();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"root\": \"Root\""), std::string::npos);
  // The order as the peer's XML parser sees it: task O0003 and its 24 elements in order.
  const std::string expected =
      "\"task\": \"O0003\", \"elements\": [[\"EKEY\", \"1\"], [\"CAXX\", \"\"], [\"NLIN\", \"R\"], [\"USID\", \"77\"], "
      "[\"IPADx\", \"" + h->m_strLocalIP.str() + "\"], [\"FUNC\", \"01\"], [\"OMKT\", \"F\"], [\"MKTT\", \"0\"], "
      "[\"CMBF\", \"1\"], [\"BHNO\", \"F02\"], [\"ACNO\", \"1234567\"], [\"ODNO\", \"\"], [\"BUYS\", \"B\"], "
      "[\"SYMB\", \"TXFL6\"], [\"PRCF\", \"\"], [\"OPRC\", \"17000.000\"], [\"OQTY\", \"1\"], [\"OKND\", \"0\"], "
      "[\"OTYP\", \"L\"], [\"COND\", \"R\"], [\"BUY2\", \"\"], [\"SYM2\", \"\"], [\"FILL\", \"\"], [\"EKEYDATA\", \"\"]]";
  EXPECT_NE(lines[1].find(expected), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\"task\": \"O0003\""), std::string::npos);
  // The "TradeFuture" log has the lines of events 3 and 15, the order's send line and the line
  // of event 17, and never the password.
  const std::string log = TradeFutureLogText();
  EXPECT_NE(log.find("連線成功"), std::string::npos);
  EXPECT_NE(log.find("登入成功"), std::string::npos);
  EXPECT_NE(log.find("Send,"), std::string::npos);
  EXPECT_NE(log.find("商品1:TXFL6"), std::string::npos);
  EXPECT_NE(log.find("Result,"), std::string::npos);
  EXPECT_EQ(log.find("<PASS>"), std::string::npos);

  // A later login (a new link, or the reconnect timer) never sends the order again.
  ASSERT_EQ(h->ConnectServer(), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records().size() >= 3; }, 60000));
  ASSERT_TRUE(WaitFor(window, eEvtLoginOK, 2));
  ASSERT_EQ(h->StartReConnectTimer(1000), 1);
  clock->Advance(1000);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records().size() >= 4; }, 60000));
  ASSERT_TRUE(WaitFor(window, eEvtLoginOK, 3));
  Platform::PumpUntil([] { return false; }, 200);
  const auto after = Records();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_NE(after[2].find("\"root\": \"Root\""), std::string::npos);
  EXPECT_NE(after[3].find("\"root\": \"Root\""), std::string::npos);
  EXPECT_EQ(CountOf(window, eEvtOrderReply), 1u);
}

TEST_F(FutureHandler, SecondOrderWhileOneWaitsLosesNothing) {
  CTradingFutureHandler* h = Create("two-in-one");
  SFutureOrder first, second;
  SendOrder(h, window, first);
  SendOrder(h, other, second);  // the login is still under way
  ASSERT_TRUE(WaitFor(window, eEvtOrderReply));
  ASSERT_TRUE(WaitFor(other, eEvtOrderReply));
  EXPECT_EQ(CountOf(window, eEvtOrderReply), 1u);
  EXPECT_EQ(CountOf(other, eEvtOrderReply), 1u);
  size_t orders = 0;
  for (const std::string& line : Records()) orders += line.find("O0003") != std::string::npos;
  EXPECT_EQ(orders, 2u);
}

TEST_F(FutureHandler, OrderAndQueryKeptDuringTheLoginBothGo) {
  CTradingFutureHandler* h = Create("answer");
  SFutureOrder order;
  SendOrder(h, window, order);
  SQueryName query, second;
  query.strACNO = second.strACNO = "1234567";
  CString text, text2;
  ASSERT_EQ(h->MakeQueryNameCmd(query, text), eFieldOK);
  ASSERT_EQ(h->MakeQueryNameCmd(second, text2), eFieldOK);
  h->SendCmd(other.GetSafeHwnd(), query.nCmdType, query.strKey, query.strQueryCode, text, 0);
  h->SendCmd(other.GetSafeHwnd(), second.nCmdType, second.strKey, second.strQueryCode, text2, 0);
  EXPECT_EQ(Events(other).back(), unsigned(eEvtPending));  // one query at a time
  ASSERT_TRUE(WaitFor(window, eEvtOrderReply));
  ASSERT_TRUE(WaitFor(other, eEvtNameQuery));
  EXPECT_EQ(CountOf(window, eEvtNameQuery), 0u);  // each reply to its own window
  EXPECT_EQ(CountOf(other, eEvtOrderReply), 0u);
  EXPECT_EQ(h->GetQueryNameResult().vecRecords.size(), 1u);
  EXPECT_EQ(h->IsConnected(), 0);  // closed once both were answered
}

TEST_F(FutureHandler, QueryWhileOrdersWaitGetsTwelveAndEachOrderTimesOut) {
  CTradingFutureHandler* h = Create("silent-orders");
  SFutureOrder first, second;
  SendOrder(h, window, first);
  ASSERT_TRUE(WaitFor(window, eEvtLoginOK));
  clock->Advance(5000);
  EXPECT_EQ(SendOrder(h, other, second), 1);  // written at once on the logged-in link
  EXPECT_EQ(h->GetIsWaitOrderResPonds(), 1);
  SQueryName query;
  query.strACNO = "1234567";
  CString text;
  ASSERT_EQ(h->MakeQueryNameCmd(query, text), eFieldOK);
  EXPECT_EQ(h->SendCmd(window.GetSafeHwnd(), query.nCmdType, query.strKey, query.strQueryCode, text, 0), 0);
  EXPECT_EQ(Events(window).back(), unsigned(eEvtPending));
  clock->Advance(10000);
  ASSERT_TRUE(WaitFor(window, eEvtTimeOut));
  EXPECT_EQ(CountOf(other, eEvtTimeOut), 0u);
  EXPECT_EQ(h->IsConnected(), 1);  // the second order still waits
  clock->Advance(5000);
  ASSERT_TRUE(WaitFor(other, eEvtTimeOut));
  EXPECT_EQ(h->IsConnected(), 0);
}

TEST_F(FutureHandler, BasicInformationChain) {
  CTradingFutureHandler* h = Create("answer");
  EXPECT_EQ(h->GetBasicInfo(window.GetSafeHwnd(), " 12345 "), 1);
  ASSERT_TRUE(WaitFor(window, eEvtFinancialQuery));
  EXPECT_EQ(Events(window), (std::vector<unsigned>{14, 9, 3, 9, 15, 9, 18, 9, 19, 20}));
  const auto lines = Records();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[1].find("[\"ACNO\", \"0012345\"]"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"task\": \"FA004\""), std::string::npos);
  EXPECT_NE(lines[2].find("[\"CLEAR_DATE\", \"20231115\"]"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("[\"TYPE\", \"1\"], [\"CURRENCY\", \"NTD\"]"), std::string::npos) << lines[3];
  EXPECT_EQ(h->GetBasicInfoState().nState, 0);
  EXPECT_EQ(h->IsConnected(), 0);
}

// A step whose answer does not carry the chain on ends it there: a refused name query at 18, a
// currency answer without a currency at 19; the link is closed and nothing more is asked.
TEST_F(FutureHandler, BasicInformationChainEndsAtTheStepThatFails) {
  // A next query would be written (its 9 told) while the last answer is handled, before its
  // own notice, so the events as they stand then are the whole chain.
  const struct {
    const char* script;
    unsigned last;
    std::vector<unsigned> events;
    size_t commands;  // the login and the queries the host was asked
  } cases[] = {{"name-error", eEvtNameQuery, {14, 9, 3, 9, 15, 18}, 2},
               {"no-currency", eEvtCurrencyQuery, {14, 9, 3, 9, 15, 9, 18, 19}, 3}};
  for (const auto& c : cases) {
    CTradingFutureHandler* h = Create(c.script);
    window.results.clear();
    EXPECT_EQ(h->GetBasicInfo(window.GetSafeHwnd(), "1234567"), 1);
    ASSERT_TRUE(WaitFor(window, c.last)) << c.script;
    EXPECT_EQ(Events(window), c.events) << c.script;
    ASSERT_TRUE(Platform::PumpUntil([&] { return Records().size() >= c.commands; }, 60000)) << c.script;
    EXPECT_EQ(Records().size(), c.commands) << c.script;
    EXPECT_EQ(h->GetBasicInfoState().nState, 0) << c.script;
    EXPECT_TRUE(h->GetBasicInfoState().strAccount.IsEmpty()) << c.script;
    EXPECT_EQ(h->IsConnected(), 0) << c.script;
    CTradingFutureHandler::DestroyInstance();
    peer.reset();
  }
}

TEST_F(FutureHandler, RefusedOrUnreadableLoginDropsTheKeptCommand) {
  for (const char* script : {"refuse-login", "garbage-login"}) {
    CTradingFutureHandler* h = Create(script);
    window.results.clear();
    SFutureOrder order;
    SendOrder(h, window, order);
    ASSERT_TRUE(WaitFor(window, eEvtLoginRefused)) << script;
    EXPECT_EQ(h->IsConnected(), 0) << script;
    EXPECT_EQ(h->GetAutoCmdCount(), 0) << script;
    CTradingFutureHandler::DestroyInstance();
    peer.reset();
  }
}

TEST_F(FutureHandler, ConnectFailureDropsTheKeptCommand) {
  // "0.0.0.0" is refused before any connect starts; port 1 through the connect notice.
  for (const char* address : {"0.0.0.0", "127.0.0.1"}) {
    const std::string port = address;
    VeskConfig::CGlobalSettingTestLoader::SetFutureOrderHost(address, 1);
    CTradingFutureHandler* h = Create(nullptr);
    window.results.clear();
    SFutureOrder first, second;
    SendOrder(h, window, first);
    ASSERT_TRUE(WaitFor(window, eEvtConnectFailed)) << port;
    EXPECT_EQ(CountOf(window, eEvtConnecting), port == "0.0.0.0" ? 0u : 1u) << port;
    EXPECT_EQ(h->GetAutoCmdCount(), 0) << port;
    // The next command starts again instead of waiting behind a dead link.
    SendOrder(h, window, second);
    ASSERT_TRUE(WaitFor(window, eEvtConnectFailed, 2)) << port;
    EXPECT_EQ(h->GetAutoCmdCount(), 0) << port;
    CTradingFutureHandler::DestroyInstance();
  }
}

TEST_F(FutureHandler, EveryWindowWhoseKeptOrderIsDroppedIsToldOnceWithItsKey) {
  // A refused login, an unreadable one, no login reply in time, a connect that fails.
  const struct {
    const char* script;
    unsigned event;
    bool waitsForTheTimer;
  } rows[] = {{"refuse-login", eEvtLoginRefused, false},
              {"garbage-login", eEvtLoginRefused, false},
              {"silent", eEvtTimeOut, true},
              {nullptr, eEvtConnectFailed, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script ? row.script : "connect fails");
    if (!row.script) VeskConfig::CGlobalSettingTestLoader::SetFutureOrderHost("127.0.0.1", 1);
    CTradingFutureHandler* h = Create(row.script);
    window.results.clear();
    other.results.clear();
    SFutureOrder mine, theirs;
    SendOrder(h, window, mine);
    SendOrder(h, other, theirs);
    ASSERT_EQ(h->GetAutoCmdCount(), 2);
    if (row.waitsForTheTimer) {
      ASSERT_TRUE(Platform::PumpUntil([&] { return !Records().empty(); }, 10000));
      Platform::AdvanceClockAndPump(*clock, 15000);
    }
    ASSERT_TRUE(WaitFor(window, row.event));
    ASSERT_TRUE(WaitFor(other, row.event));
    Platform::PumpUntilIdle();
    EXPECT_EQ(CountOf(window, row.event), 1u);
    EXPECT_EQ(CountOf(other, row.event), 1u);
    for (auto [w, order] : {std::pair{&window, &mine}, std::pair{&other, &theirs}}) {
      const auto told = std::find_if(w->results.begin(), w->results.end(),
                                     [&](const ResultWnd::SResult& r) { return r.event == row.event; });
      EXPECT_EQ(told->key, order->strKey);
      EXPECT_TRUE(told->dropped);
    }
    EXPECT_EQ(h->GetAutoCmdCount(), 0);
    CTradingFutureHandler::DestroyInstance();
    peer.reset();
  }
}

TEST_F(FutureHandler, AnOrderWrittenOnALinkThatIsDeletedIsToldItsFateIsUnknown) {
  CTradingFutureHandler* h = Create("silent-orders");
  SFutureOrder order;
  SendOrder(h, window, order);
  ASSERT_TRUE(Platform::PumpUntil([&] { return h->GetIsWaitOrderResPonds() == 1 && h->GetAutoCmdCount() == 0; }, 10000));
  window.results.clear();
  h->DisConnectServer();
  ASSERT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtHostReplyFailed});
  EXPECT_EQ(window.results.back().key, order.strKey);
  EXPECT_FALSE(window.results.back().dropped);
}

TEST_F(FutureHandler, AKeptOrderTakenBackNeverLeaves) {
  CTradingFutureHandler* h = Create("answer");
  SFutureOrder order;
  SendOrder(h, window, order);
  EXPECT_TRUE(h->WithdrawKept(order.strKey));
  EXPECT_FALSE(h->WithdrawKept(order.strKey));
  ASSERT_TRUE(WaitFor(window, eEvtLoginOK));
  Platform::PumpUntilIdle();
  for (const std::string& line : Records()) EXPECT_EQ(line.find("TXFL6"), std::string::npos) << line;
}

TEST_F(FutureHandler, NoHostAndFieldErrors) {
  CTradingFutureHandler* h = Create(nullptr);
  SFutureOrder order;
  EXPECT_EQ(SendOrder(h, window, order), 0);
  EXPECT_EQ(Events(window), (std::vector<unsigned>{eEvtNoHost}));
  EXPECT_FALSE(h->IsKeptForLogin(order.strKey)) << "a 0 that is a failure: nothing waits";
  EXPECT_EQ(h->ConnectServer(), 0);
  SFutureOrder bad;
  bad.strFUNC = "05";
  CString text;
  EXPECT_EQ(h->MakeOrderCmd(bad, text), eFieldFUNC);
}

TEST_F(FutureHandler, LimitsListsAndTradingHours) {
  {
    CTradingFutureHandler* h = Create(nullptr);
    EXPECT_EQ(h->GetLimiteUnit(eCommodityFuture), 100);
    EXPECT_EQ(h->GetLimiteUnit(eCommodityFOption), 200);
    EXPECT_EQ(h->GetLimiteUnit(eCommoditySOption), 499);
    EXPECT_EQ(h->IsLittleCommodity("MXFL6"), 0);
    EXPECT_EQ(h->IsAllowTrading(eTradeFuture2), 0);
    CTradingFutureHandler::DestroyInstance();
  }
  if (std::string(VeskConfig::GetPublicDir()).empty()) VeskConfig::SetProductFolderName("Korvix");
  VeskTest::WriteFile(PathIn("public/etc/FO_Trade.ini"),
                      "[WARRING]\nSymbol=mxfgtf\n[US_CURRENCY]\nSymbol=UDF\n[LIMITE]\nFuture=10\nSOption=7\n");
  ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("public").c_str()));
  CTradingFutureHandler* h = Create(nullptr);
  EXPECT_EQ(h->GetLimiteUnit(eCommodityFuture), 10);
  EXPECT_EQ(h->GetLimiteUnit(eCommodityFOption), 200);
  EXPECT_EQ(h->GetLimiteUnit(eCommoditySOption), 7);
  EXPECT_EQ(h->IsLittleCommodity("mxfL6"), 1);
  EXPECT_EQ(h->IsLittleCommodity("GTFA7"), 1);
  EXPECT_EQ(h->IsLittleCommodity("MX"), 0);
  EXPECT_EQ(h->IsUSCurrency("UDFL6"), 1);
  EXPECT_EQ(h->IsForbidMarketPrice("UDFL6"), 0);
  VeskConfig::CGlobalSettingTestLoader::SetFutureTradingTime("0845", "1345");
  // The virtual clock stands at 06:13 Taipei time.
  EXPECT_EQ(h->IsAllowTrading(eTradeFuture), 0);
  VeskConfig::CGlobalSettingTestLoader::SetFutureTradingTime("0600", "0613");
  EXPECT_EQ(h->IsAllowTrading(eTradeFuture), 1);
}

}  // namespace
