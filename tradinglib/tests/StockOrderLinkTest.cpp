#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "ConfigPaths.h"
#include "LocalPythonServer.h"
#include "TradeStockSocket.h"
#include "TradingTestSupport.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

using namespace TradingType;
using TradingTest::Mode;
using TradingTest::ResultWnd;
using TradingTest::ScopedBrokerMode;

namespace {

class StockOrderLink : public TradingTest::HandlerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HandlerTest::SetUp());
    ScopedBrokerMode::Apply(Mode::Normal);
    ASSERT_TRUE(main.CreateHidden());
    ASSERT_TRUE(window.CreateHidden());
    app.m_pMainWnd = &main;
    ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
    h = CTradingStockHandler::Instance();
    h->ClearHost();
    h->SetRegisterCode("R0001");
    h->SetLocalIP("127.0.0.1");
  }
  void TearDown() override {
    CTradingStockHandler::DestroyInstance();
    app.m_pMainWnd = nullptr;
    window.DestroyWindow();
    main.DestroyWindow();
    peers.clear();
    ScopedBrokerMode::Apply(Mode::Normal);
    HandlerTest::TearDown();
  }
  // Starts a stock host peer and adds it to the handler's hosts; returns its record file.
  std::string AddPeer(std::vector<std::string> options) {
    const std::string name = "peer" + std::to_string(peers.size());
    const std::string record = PathIn(name + ".rec");
    options.insert(options.end(), {"--record", record});
    peers.push_back(std::make_unique<LocalPythonServer>());
    EXPECT_TRUE(peers.back()->StartStockOrderPeer(TradingTest::StockHostScript(), PathIn(name + ".port"), options));
    // A port given twice would send one host's commands to another and fail a case by chance.
    for (size_t i = 0; i + 1 < peers.size(); ++i)
      EXPECT_NE(peers[i]->Port(), peers.back()->Port()) << name << " and peer" << i;
    h->AddHostAddr("127.0.0.1", peers.back()->Port(), peers.back()->Port());
    return record;
  }
  CString BuildOrder() {
    CString cmd, code;
    EXPECT_EQ(h->MakeStkOrderCmdCT("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25.35", "1000", 'N', '0', cmd,
                                   code),
              eFieldOK);
    return cmd;
  }
  int Send(const CString& cmd, const char* code = "1111") {
    return h->SendTradingCmd(window.GetSafeHwnd(), code, cmd, 1, 0, "");
  }
  bool WaitOutcomes(size_t count) {
    return Platform::PumpUntil([&] { return window.Outcomes().size() >= count; }, 10000);
  }
  static std::vector<std::string> Records(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string Hex(const CString& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes.str()) {
      out.push_back(digits[c >> 4]);
      out.push_back(digits[c & 15]);
    }
    return out;
  }
  std::string TradeLog() const {
    return VeskTest::ReadFile(std::string(VeskConfig::GetPrivateLogDir()) + "/Trade_20231115.log");
  }

  CWinApp app{"StockOrderLinkTest"};
  ResultWnd main, window;
  CTradingStockHandler* h = nullptr;
  std::vector<std::unique_ptr<LocalPythonServer>> peers;
};

}  // namespace

TEST_F(StockOrderLink, ReplyReachesTheSendingWindow) {
  const std::string record = AddPeer({"--code", "00000", "--order-no", "B0007", "--volume", "000005"});
  const CString cmd = BuildOrder();
  ASSERT_EQ(Send(cmd), 1);
  const int index = h->GetSocketIndex();
  ASSERT_TRUE(WaitOutcomes(1));
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtReply});
  ASSERT_EQ(window.results.front().event, eEvtSending);  // sending comes first
  const ResultWnd::SResult& r = window.results.back();
  EXPECT_EQ(r.index, index);
  EXPECT_EQ(r.code.str(), "00000");
  EXPECT_EQ(r.orderNo.str(), "B0007");
  EXPECT_EQ(r.volume.str(), "5");
  EXPECT_EQ(r.text.Left(12).str(), "委託成功");
  EXPECT_EQ(main.reloads, 2);  // after the sending notice and after the reply
  EXPECT_EQ(Records(record), std::vector<std::string>{Hex(cmd)});
  const std::string log = TradeLog();
  EXPECT_NE(log.find("Order ,20231115,"), std::string::npos) << log;
  EXPECT_NE(log.find("_Result,20231115,"), std::string::npos) << log;
  EXPECT_NE(log.find("  成功,      127.0.0.1,   00000,     B0007,委託成功"), std::string::npos) << log;
}

TEST_F(StockOrderLink, PeerScripts) {
  struct Case {
    Mode mode;
    std::vector<std::string> options;
    std::vector<unsigned> outcomes;
  } cases[] = {
      {Mode::Normal, {"--script", "garbage"}, {eEvtReply}},
      {Mode::Normal, {"--script", "split", "--split-at", "1"}, {eEvtReply}},
      {Mode::Normal, {"--script", "split", "--split-at", "40"}, {eEvtReply}},
      {Mode::Normal, {"--script", "split", "--split-at", "137"}, {eEvtReply}},
      {Mode::Normal, {"--script", "other-code"}, {eEvtReply}},
      {Mode::Normal, {"--script", "long"}, {eEvtLengthError}},
      {Mode::Normal, {"--script", "close"}, {eEvtHostReplyFailed}},
      {Mode::Dolmar, {"--script", "wrong-length", "--mode", "dolmar"}, {eEvtLengthError, eEvtReply}},
  };
  for (const Case& c : cases) {
    ScopedBrokerMode mode(c.mode);
    h->ClearHost();
    window.results.clear();
    AddPeer(c.options);
    CString cmd, code;
    if (c.mode == Mode::Dolmar)
      ASSERT_EQ(h->MakeStkOrderCmdDolmarCT("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25", "1", 'N', '1',
                                           '0', cmd, code),
                eFieldOK);
    else
      cmd = BuildOrder(), code = "1111";
    ASSERT_EQ(Send(cmd, code), 1);
    ASSERT_TRUE(WaitOutcomes(c.outcomes.size())) << c.options.back();
    Platform::PumpUntilIdle();
    EXPECT_EQ(window.Outcomes(), c.outcomes) << c.options.back();
    if (c.outcomes.back() == eEvtReply) {
      EXPECT_EQ(window.results.back().code.str(), c.mode == Mode::Dolmar ? "" : "00000") << c.options.back();
    }
  }
}

TEST_F(StockOrderLink, AConnectThatNeverCompletesFailsAfterTheReplyTimerAndGoesToTheNextHost) {
  AddPeer({"--script", "stall-connect"});
  const std::string record = AddPeer({});
  ASSERT_EQ(Send(BuildOrder()), 1);
  const int first = h->GetSocketIndex();
  Platform::AdvanceClockAndPump(*clock, 14000);
  EXPECT_TRUE(window.Outcomes().empty());
  Platform::AdvanceClockAndPump(*clock, 1000);
  // Nothing was written to the first host, so the order may go to the second.
  ASSERT_TRUE(WaitOutcomes(1));
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtReply});
  EXPECT_EQ(window.results.back().index, first + 1);
  EXPECT_EQ(Records(record).size(), 1u);
  EXPECT_NE(TradeLog().find("連線失敗"), std::string::npos);
}

TEST_F(StockOrderLink, TwoRefusingHostsGiveOneConnectFailure) {
  AddPeer({"--script", "refuse"});
  AddPeer({"--script", "refuse"});
  ASSERT_EQ(Send(BuildOrder()), 1);
  const int first = h->GetSocketIndex();
  ASSERT_TRUE(WaitOutcomes(1));
  Platform::PumpUntilIdle();
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtConnectFailed});
  EXPECT_EQ(window.results.size(), 1u);  // no sending notice: nothing was written
  EXPECT_EQ(window.results.back().index, first + 1);
  EXPECT_EQ(main.reloads, 1);
  EXPECT_EQ(h->GetCurHostIdx(), 1);
  EXPECT_EQ(h->GetFieldName(eFieldOQTY).str(), "委託數量");
}

// Several orders in flight when the first host fails: each order goes on with its own command,
// window and log tag, counts its own attempts, reaches exactly one host once, and each window is
// told only of its own order.
TEST_F(StockOrderLink, OrdersInFlightFailOverEachWithItsOwnCommand) {
  struct Case {
    int orders;
    std::vector<const char*> scripts;  // per host
    unsigned outcome;
    int answeringHost;  // the host that gets every order once
  } cases[] = {
      {2, {"refuse", "accept"}, eEvtReply, 1},
      {3, {"refuse", "accept", "accept"}, eEvtReply, 1},
      {2, {"refuse", "refuse", "accept"}, eEvtReply, 2},
      {3, {"refuse", "refuse", "accept"}, eEvtReply, 2},
      // Read, then closed: the order may have reached the market, so no host gets it again.
      {2, {"close", "accept", "accept"}, eEvtHostReplyFailed, 0},
      {3, {"close", "accept", "accept"}, eEvtHostReplyFailed, 0},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.orders) + " orders, first host " + c.scripts[0] + ", " +
                             std::to_string(c.scripts.size()) + " hosts";
    h->ClearHost();
    std::vector<std::string> records;
    for (const char* script : c.scripts) records.push_back(AddPeer({"--script", script}));
    std::vector<std::unique_ptr<ResultWnd>> windows;
    std::vector<CString> commands;
    for (int i = 0; i < c.orders; ++i) {
      windows.push_back(std::make_unique<ResultWnd>());
      ASSERT_TRUE(windows.back()->CreateHidden());
      CString cmd, code;
      ASSERT_EQ(h->MakeStkOrderCmdCT("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25.35",
                                     std::to_string(1000 * (i + 1)).c_str(), 'N', '0', cmd, code),
                eFieldOK);
      commands.push_back(cmd);
      ASSERT_EQ(h->SendTradingCmd(windows.back()->GetSafeHwnd(), code, cmd, 1, 0, ("T" + std::to_string(i)).c_str()), 1);
    }
    ASSERT_TRUE(Platform::PumpUntil(
        [&] {
          for (auto& w : windows)
            if (w->Outcomes().empty()) return false;
          return true;
        },
        60000))
        << name;
    Platform::PumpUntilIdle();
    for (int i = 0; i < c.orders; ++i) {
      const ResultWnd& w = *windows[i];
      EXPECT_EQ(w.Outcomes(), std::vector<unsigned>{c.outcome}) << name << ", order " << i;
      for (const ResultWnd::SResult& r : w.results)
        EXPECT_EQ(r.logTag.str(), "T" + std::to_string(i)) << name << ", order " << i << ", event " << r.event;
    }
    for (size_t host = 0; host < records.size(); ++host) {
      std::vector<std::string> got = Records(records[host]), want;
      if (static_cast<int>(host) == c.answeringHost)
        for (const CString& cmd : commands) want.push_back(Hex(cmd));
      std::sort(got.begin(), got.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want) << name << ", host " << host;
    }
    // The next command starts where the last attempt went: every order's last attempt went to the
    // answering host, whichever order failed over last.
    EXPECT_EQ(h->GetCurHostIdx(), c.answeringHost) << name;
    for (auto& w : windows) w->DestroyWindow();
  }
}

TEST_F(StockOrderLink, FailOverOnlyWhileNothingWasWritten) {
  // Refused: the next host gets the command.
  AddPeer({"--script", "refuse"});
  const std::string good = AddPeer({});
  ASSERT_EQ(Send(BuildOrder()), 1);
  ASSERT_TRUE(WaitOutcomes(1));
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtReply});
  EXPECT_EQ(Records(good).size(), 1u);

  // Accepted, then closed: the command may have reached the market; no other host gets it.
  h->ClearHost();
  window.results.clear();
  const std::string closing = AddPeer({"--script", "close"});
  const std::string spare = AddPeer({});
  ASSERT_EQ(Send(BuildOrder()), 1);
  ASSERT_TRUE(WaitOutcomes(1));
  Platform::PumpUntilIdle();
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtHostReplyFailed});
  EXPECT_TRUE(Records(spare).empty());

  // Never answered: a time-out after 15 s, never retried.
  h->ClearHost();
  window.results.clear();
  const std::string silent = AddPeer({"--script", "silent"});
  const std::string spare2 = AddPeer({});
  ASSERT_EQ(Send(BuildOrder()), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records(silent).size() == 1; }, 60000));
  Platform::AdvanceClockAndPump(*clock, 14999);
  EXPECT_TRUE(window.Outcomes().empty());
  Platform::AdvanceClockAndPump(*clock, 1);
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtTimeOut});
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Records(spare2).empty());
  EXPECT_NE(TradeLog().find("TimeOut"), std::string::npos);
}

TEST_F(StockOrderLink, EachSocketKeepsItsOwnReplyTimer) {
  const std::string silent = AddPeer({"--script", "silent"});
  ASSERT_EQ(Send(BuildOrder()), 1);
  const int first = h->GetSocketIndex();
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records(silent).size() == 1; }, 60000));
  Platform::AdvanceClockAndPump(*clock, 5000);
  ASSERT_EQ(Send(BuildOrder()), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records(silent).size() == 2; }, 60000));
  Platform::AdvanceClockAndPump(*clock, 10000);
  ASSERT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtTimeOut});
  EXPECT_EQ(window.results.back().index, first);
  Platform::AdvanceClockAndPump(*clock, 5000);
  EXPECT_EQ(window.Outcomes(), (std::vector<unsigned>{eEvtTimeOut, eEvtTimeOut}));
  EXPECT_EQ(window.results.back().index, first + 1);
}

TEST_F(StockOrderLink, NoHostIsReportedAtOnce) {
  EXPECT_EQ(Send(BuildOrder()), 0);
  ASSERT_EQ(window.results.size(), 1u);
  EXPECT_EQ(window.results[0].event, eEvtNoHost);
  EXPECT_EQ(window.results[0].index, 0);
  EXPECT_EQ(main.reloads, 0);
}

TEST_F(StockOrderLink, LongWriteGoesOnWhenWritable) {
  const std::string record = AddPeer({"--script", "late-read"});
  const CString big = CString("\x02") + CString(std::string(256 << 10, 'A')) + CString("\x03");
  ASSERT_EQ(Send(big), 1);
  TradeStockSocket* socket = h->GetStockSocketByIndex(h->GetSocketIndex());
  ASSERT_NE(socket, nullptr);
  int small = 4096;
  socket->SetSockOpt(SO_SNDBUF, &small, sizeof small);
  // The host reads nothing for a while: the first write stops short and waits for the socket.
  ASSERT_TRUE(Platform::PumpUntil([&] { return socket->GetBytesSent() > 0; }, 60000));
  EXPECT_LT(socket->GetBytesSent(), big.GetLength());
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        const auto lines = Records(record);
        return !lines.empty() && lines[0].size() == 2 * static_cast<size_t>(big.GetLength());
      },
      60000));
  EXPECT_EQ(socket->GetBytesSent(), big.GetLength());
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{});
  EXPECT_EQ(h->GetCmdState(socket), eTradeWaiting);
}

TEST_F(StockOrderLink, ResultLinesAndPartialSuccess) {
  struct Case {
    const char* code;
    const char* volume;
    const char* status;
    const char* note;
  } cases[] = {{"00031", "000005", "成功", "( 部分成功: 5單位 )委託成功"},
               {"30010", "000000", "錯誤", ",委託成功"},
               {"00051", "000000", "成功", ",委託成功"}};
  for (const Case& c : cases) {
    h->ClearHost();
    window.results.clear();
    AddPeer({"--code", c.code, "--volume", c.volume});
    ASSERT_EQ(Send(BuildOrder()), 1);
    ASSERT_TRUE(WaitOutcomes(1));
    const std::string log = TradeLog();
    const std::string line = log.substr(log.rfind("_Result"));
    EXPECT_NE(line.find(std::string("  ") + c.status + ","), std::string::npos) << line;
    EXPECT_NE(line.find(c.note), std::string::npos) << line;
  }
  EXPECT_EQ(CTradingStockHandler::CheckIsMsgAppendSuccessNum("00000", "5").str(), "");
  EXPECT_EQ(CTradingStockHandler::CheckIsMsgAppendSuccessNum("00031", "0").str(), "");
  EXPECT_EQ(CTradingStockHandler::CheckResultCodeIsSuccess("00031"), 0);
}

// The time fields of both lines: date, push time (the PC clock while no quote-server time has
// come) and PC time to the millisecond; the result line adds the milliseconds since the command
// was written, and right-justifies status, host, code and order number.
TEST_F(StockOrderLink, OrderAndResultLinesCarryTheirTimes) {
  clock->SetUnixMs(1700011807123LL);  // 2023-11-15 09:30:07.123 in Taipei
  const std::string silent = AddPeer({"--script", "silent"});
  ASSERT_EQ(Send(BuildOrder()), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records(silent).size() == 1; }, 60000));
  Platform::AdvanceClockAndPump(*clock, 15000);
  ASSERT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtTimeOut});
  const std::string log = TradeLog();
  EXPECT_EQ(log.rfind("Order ,20231115,093007,09:30:07_123,      9A95,", 0), 0u) << log;
  const std::string result = "_Result,20231115,093022,09:30:22_123(15000)," + std::string(16, ' ') + "失敗," +
                             "      127.0.0.1," + std::string(8, ' ') + "," + std::string(10, ' ') + ",TimeOut";
  EXPECT_NE(log.find("\n" + result + "\r\n"), std::string::npos) << log;
}

// The host answers after the reply timer ran out: the time-out stays logged and told, and the
// answer gets its line too, naming the order line by its workstation time; the window hears no
// more of it, the order record is told to reload.
TEST_F(StockOrderLink, AnAnswerAfterTheTimeOutIsLoggedUnderItsOrderLine) {
  clock->SetUnixMs(1700011807123LL);  // 2023-11-15 09:30:07.123 in Taipei
  const std::string release = PathIn("release");
  const std::string late = AddPeer({"--script", "late", "--release", release, "--order-no", "A0004"});
  ASSERT_EQ(Send(BuildOrder()), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records(late).size() == 1; }, 60000));
  Platform::AdvanceClockAndPump(*clock, 15000);
  ASSERT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtTimeOut});
  const int reloads = main.reloads;
  // Another order meanwhile clears the handler's finished links: the waiting one stays.
  h->ClearHost();
  const std::string other = AddPeer({});
  ASSERT_EQ(Send(BuildOrder()), 1);
  ASSERT_TRUE(WaitOutcomes(2));
  std::ofstream(release).close();
  const std::string lateLine = "Late,20231115,093022,09:30:22_123(15000),09:30:07_123," + std::string(16, ' ') +
                               "成功,      127.0.0.1,   00000,     A0004,委託成功";
  EXPECT_TRUE(Platform::PumpUntil([&] { return TradeLog().find("\n" + lateLine) != std::string::npos; }, 60000))
      << TradeLog();
  Platform::PumpUntilIdle();
  EXPECT_EQ(window.Outcomes(), (std::vector<unsigned>{eEvtTimeOut, eEvtReply})) << "the late answer told the window";
  EXPECT_GT(main.reloads, reloads + 1);
  EXPECT_NE(TradeLog().find(",TimeOut\r\n"), std::string::npos);
  EXPECT_EQ(Records(other).size(), 1u);
}

TEST_F(StockOrderLink, TradingHoursCountMinutes) {
  VeskConfig::CGlobalSettingTestLoader::SetSpotTime("0900", "1330");
  VeskConfig::CGlobalSettingTestLoader::SetREGTime("0900", "1330");
  struct Case {
    int hour, minute, type, early, open;
  } cases[] = {{8, 29, eTradeSpot, 0, 0},  {8, 30, eTradeSpot, 0, 1},  {8, 30, eTradeSpot, 1, 0},
               {9, 0, eTradeSpot, 1, 1},   {13, 30, eTradeSpot, 0, 1}, {13, 31, eTradeSpot, 0, 0},
               {8, 45, eTradeREG, 0, 0},   {9, 0, eTradeREG, 0, 1},    {10, 0, eTradeFuture, 0, 0}};
  for (const Case& c : cases) {
    // 2023-11-15 in Taipei (UTC+8).
    clock->SetUnixMs(1700006400000LL + ((c.hour - 8) * 3600LL + c.minute * 60LL) * 1000LL);
    EXPECT_EQ(h->IsAllowTrading(c.type, c.early), c.open) << c.hour << ":" << c.minute << " type " << c.type;
  }
}

TEST_F(StockOrderLink, RetryWritesOneOrderLineAndEveryResult) {
  AddPeer({"--script", "refuse"});
  AddPeer({});
  const CString cmd = BuildOrder();
  ASSERT_EQ(h->SendTradingCmd(window.GetSafeHwnd(), "1111", cmd, 1, 1, "BATCH"), 1);
  ASSERT_TRUE(WaitOutcomes(1));
  const std::string log = TradeLog();
  size_t orders = 0;
  for (size_t at = log.find("Order ,"); at != std::string::npos; at = log.find("Order ,", at + 1)) ++orders;
  EXPECT_EQ(orders, 1u);
  EXPECT_NE(log.find("BATCH_MultiOrder ,20231115,"), std::string::npos) << log;
  EXPECT_NE(log.find("BATCH_Result,"), std::string::npos) << log;  // the refused attempt
  EXPECT_NE(log.find(",連線失敗"), std::string::npos) << log;
  EXPECT_NE(log.find("_Result,"), std::string::npos);
  EXPECT_TRUE(h->GetPendingOrderLogLine().IsEmpty());
}

TEST_F(StockOrderLink, HostsAndPortsFromSettings) {
  CTradingStockHandler::DestroyInstance();
  VeskConfig::CGlobalSettingTestLoader::SetTradeHosts("10.0.0.1", 20011, 20012, "10.0.0.2", 30011, 30012);
  VeskConfig::CGlobalSettingTestLoader::SetREGPorts(20013, 20014);
  ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
  h = CTradingStockHandler::Instance();
  const std::pair<const char*, int> ports[] = {{"1011", 20011}, {"1110", 20011}, {"1111", 20011}, {"1012", 20012},
                                               {"1120", 20012}, {"1013", 20013}, {"1130", 20013}, {"1014", 20014},
                                               {"1140", 20014}, {"1001", 0}};
  for (const auto& [code, port] : ports) EXPECT_EQ(h->GetHostPort(code), port) << code;
  EXPECT_EQ(h->MoveToNextHost(), 1);
  EXPECT_EQ(h->GetHostPort("1111"), 30011);
  EXPECT_EQ(h->MoveToNextHost(), 0);
  h->ClearHost();
  CString host;
  int order = -1, change = -1;
  h->GetHostInfo(host, order, change);
  EXPECT_TRUE(host.IsEmpty());
  EXPECT_EQ(order, 0);
  VeskConfig::CGlobalSettingTestLoader::SetTradeHosts("", 20011, 20012, "", 20011, 20012);
  CTradingStockHandler::DestroyInstance();
  EXPECT_EQ(CTradingStockHandler::Instance(), nullptr);
  ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
  h = CTradingStockHandler::Instance();
}

TEST_F(StockOrderLink, RegisterCommandGoesToPortZeroAndFails) {
  h->AddHostAddr("127.0.0.1", 1, 1);
  CString cmd, code;
  ASSERT_EQ(h->MakeRegisterCmd("E001", "pw1234", "9A95", "S1", "F1", cmd, code), eFieldOK);
  ASSERT_EQ(h->GetHostPort(code), 0);
  ASSERT_EQ(Send(cmd, code), 1);
  EXPECT_EQ(h->GetStockSocketByIndex(h->GetSocketIndex())->GetPort(), 0);
  ASSERT_TRUE(WaitOutcomes(1));
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtConnectFailed});
  EXPECT_EQ(TradeLog().find("pw1234"), std::string::npos);
}

// Every request layout, built in its own interface mode, passes the host's head and length
// checks and is answered with the reply its parser takes.
TEST_F(StockOrderLink, EveryRequestLayoutIsAnsweredByTheHost) {
  using Build = std::function<ETradeFieldErr(CTradingStockHandler*, CString&, CString&)>;
  struct Case {
    Mode mode;
    const char* name;
    Build build;
  } cases[] = {
      {Mode::Normal, "continuous",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkOrderCmdCT("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25.35", "1000", 'N', '0', c, f);
       }},
      {Mode::Dolmar, "dolmar",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkOrderCmdDolmarCT("9A95", "001", "1234567", '1', "2330", 'B', '0', 'M', "25", "1", 'N', '1', '0',
                                           c, f);
       }},
      {Mode::Pellick, "pellick",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkOrderCmdPellickCT("9A95", "001", "1234567", '1', "2330", 'S', '0', '0', "25", "1", 'N', '0', c,
                                            f);
       }},
      {Mode::Normal, "reg",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkOrderCmdREGCT("9A95", "001", "1234567", '1', "2330", 'B', '0', "25", "1", c, f);
       }},
      {Mode::Normal, "normal",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkOrderCmd("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25", "1", 'N', c, f);
       }},
      {Mode::Normal, "extended",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkOrderCmd_Ex("9A95", "001", "1234567", '1', "2330", 'B', '0', '0', "25", "1", 'N', ' ', c, f);
       }},
      {Mode::Normal, "change",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkChangeCmdCT("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', '2', "25", "1", '0',
                                      c, f);
       }},
      {Mode::Dolmar, "change dolmar",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkChangeCmdDolmarCT("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', '2', "25", "1",
                                            '0', 'N', c, f);
       }},
      {Mode::Pellick, "change pellick",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkChangeCmdPellickCT("9A95", "001", '4', "1234567", "A0001", '1', "2330", 'B', '0', '0', "26",
                                             "1", '0', 'N', c, f);
       }},
      {Mode::Normal, "change reg",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkChangeCmdREGCT("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', "25", "1", c, f);
       }},
      {Mode::Normal, "change extended",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkChangeCmd_Ex("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', "25", "1", 'a', 'b',
                                       'c', c, f);
       }},
      {Mode::Dolmar, "change dolmar old",
       [](CTradingStockHandler* h, CString& c, CString& f) {
         return h->MakeStkChangeCmdDolmar("9A95", "001", '3', "1234567", "A0001", '1', "2330", 'B', '0', "25", "1", 'a',
                                          c, f);
       }},
  };
  for (const Case& c : cases) {
    ScopedBrokerMode mode(c.mode);
    h->ClearHost();
    window.results.clear();
    const char* modeName = c.mode == Mode::Dolmar ? "dolmar" : c.mode == Mode::Pellick ? "pellick" : "normal";
    const std::string record = AddPeer({"--mode", modeName});
    VeskConfig::CGlobalSettingTestLoader::SetREGPorts(peers.back()->Port(), peers.back()->Port());
    CString cmd, code;
    ASSERT_EQ(c.build(h, cmd, code), eFieldOK) << c.name;
    ASSERT_EQ(Send(cmd, code), 1) << c.name;
    ASSERT_TRUE(WaitOutcomes(1)) << c.name;
    EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtReply}) << c.name;
    EXPECT_EQ(window.results.back().code.str(), "00000") << c.name;
    EXPECT_EQ(Records(record), std::vector<std::string>{Hex(cmd)}) << c.name;
  }
  VeskConfig::CGlobalSettingTestLoader::SetREGPorts(20013, 20014);
}

TEST_F(StockOrderLink, HostIgnoresAMalformedHead) {
  const std::string record = AddPeer({});
  CString cmd = BuildOrder();
  cmd.str().replace(35, 6, "000058");  // a body length one short
  ASSERT_EQ(Send(cmd), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return Records(record).size() == 1; }, 60000));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(window.Outcomes().empty());
  Platform::AdvanceClockAndPump(*clock, 15000);
  EXPECT_EQ(window.Outcomes(), std::vector<unsigned>{eEvtTimeOut});
}
