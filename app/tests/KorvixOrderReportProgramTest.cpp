// The program on a display of its own with the bundled order/trade-report host and order hosts,
// wired as scripts/run wires them: the report login with Ctrl+L, a stock order typed into the
// order-entry strip after Alt+F (and a futures order carried to the strip from a contract's chart),
// then the order/trade report shows the order and its trades for the account, and the order record
// shows it from the trading log.
#include <gtest/gtest.h>

#include <optional>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "OTRTestLines.h"
#include "TestSupport.h"

namespace {

using KorvixTest::KorvixProgram;
using KorvixTest::KorvixWaitForLog;
using KorvixTest::KorvixWaitUntil;


using OrderReportInProgramOnADisplay = KorvixProgram;

#if KORVIX_X_TESTS
// Alt+F again closes the strip, so that the quick code typed then goes to the pages; whether the
// page then opened. Each key once the program shows itself ready for it: the keys in the frame (no
// confirmation left open), then off the strip.
bool CloseTheStripAndOpen(KorvixTest::XDisplay& display, const KorvixTest::KeysWait& keysIn,
                          const std::function<bool()>& keysOffTheStrip, const char* code,
                          const std::function<bool()>& opened) {
  if (!keysIn("Korvix", "", 0)) return false;
  display.PressWith("Alt_L", "f");
  if (!keysOffTheStrip()) return false;
  display.Type(code);
  display.Press("Return");
  return KorvixWaitUntil(opened, 60000);
}

// The README's futures walk from the open chart (the shared steps), Y answering "期權下單確認" once
// that box shows.
void TypeFuturesWalk(KorvixTest::XDisplay& display, unsigned long frame, const KorvixTest::KeysWait& keysIn,
                     const KorvixTest::ShownWait& shownIn, const std::function<bool()>& keysInTheBox,
                     const char* symbol, const char* price) {
  if (KorvixTest::TypeFuturesOrderFromChart(display, frame, keysIn, shownIn, symbol, price) && keysInTheBox())
    display.Type("y");
}

// The frame's picture until its band (of the picture's width and height) carries `rows` inked
// pixel rows; the count last seen.
int WaitForInkedRows(KorvixTest::XDisplay& display, unsigned long frame, const std::function<RECT(int, int)>& band,
                     int rows, int timeoutMs) {
  int inked = 0;
  KorvixWaitUntil([&] {
    int width = 0, height = 0;
    const std::vector<uint32_t> picture = display.Capture(frame, width, height);
    inked = height > 200 ? KorvixTest::InkedRows(picture, width, band(width, height)) : 0;
    return inked >= rows;
  }, timeoutMs);
  return inked;
}

// Below the list's header (under the menu, the one row of tool-bar buttons and the page's own
// bars), to the left of the scroll bar.
RECT UpperList(int width, int height) { return RECT{0, height / 5, width * 9 / 10, height * 9 / 20}; }
RECT ReportBody(int width, int height) { return RECT{0, height / 5, width * 9 / 10, height * 3 / 4}; }

// The futures host's order commands in its record file, a line each (its login is a record line
// of its own).
std::vector<std::string> FuturesOrderLines(const std::string& record) {
  std::vector<std::string> lines;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);)
    if (line.find("\"O0003\"") != std::string::npos) lines.push_back(line);
  return lines;
}
#endif

TEST_F(OrderReportInProgramOnADisplay, AStockOrderSentFromTheStripShowsOnTheReportWithItsTradesAndInTheRecord) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report, stock;
  const std::string record = PathIn("stock.rec");
  // The host checks the order against the day's market, as scripts/run starts it.
  ASSERT_NO_FATAL_FAILURE(StockHostsOn(report, stock, record, {"--fill-after", "0.5"}, true));
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  const auto packets = [&] { return RecordedLines(record); };
  // The report's stock order/trade queries of the account, answered by the host.
  const auto asked = [&] {
    size_t count = 0;
    for (const std::string& request : report.ReportPeerRequests())
      count += request.size() > 25 && request.substr(8, 2) == "SO" && request.substr(19, 6) == "123456" ? 1 : 0;
    return count;
  };
  const auto opened = [&](const std::string& title) {
    return ReadLog("Panel").find(" 開啟[ " + title + " ]") != std::string::npos;
  };
  const bool shown = KorvixWaitForLog([&] { return ReadLog("Korvix"); }, "主畫面開啟") &&
                     display.WaitForWindow("Korvix", 30000) != 0;
  bool loggedIn = false, sent = false, reportOpened = false, answered = false, recordOpened = false;
  int width = 0, height = 0, reportRows = 0, tradeRows = 0, recordRows = 0;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    const KorvixTest::SStockOrderTyped typed =
        KorvixTest::LogInAndTypeStockOrder(display, frame, KeysOf(child), [&] { return packets() >= 1; });
    loggedIn = typed.loggedIn;
    sent = typed.sent;
    if (sent) recordOpened = CloseTheStripAndOpen(display, KeysOf(child), [&] { return WaitForKeysOffTheStrip(child); }, "11191", [&] { return opened("證券委託記錄"); });
    if (recordOpened) {
      // Below the list's header: the order's row.
      recordRows = WaitForInkedRows(display, frame, UpperList, 8, 30000);
      // The record takes no account: the typed code opens the report.
      display.Type("11101");
      display.Press("Return");
      reportOpened = KorvixWaitUntil([&] { return opened("委託成交回報"); }, 60000);
    }
    if (reportOpened) {
      TypeTheAccountOn(display, child, "委託成交回報");
      answered = KorvixWaitUntil([&] { return asked() > 0; }, 60000);
      // Below the report's header the order's row (its left half) and, once its two lots traded,
      // the trades beside it (the right half).
      KorvixWaitUntil([&] {
        const std::vector<uint32_t> pixels = display.Capture(frame, width, height);
        if (height <= 200) return false;
        reportRows = KorvixTest::InkedRows(pixels, width, RECT{0, height / 5, width * 11 / 20, height * 3 / 4});
        tradeRows = KorvixTest::InkedRows(pixels, width, RECT{width * 11 / 20, height / 5, width * 9 / 10, height * 3 / 4});
        return reportRows >= 10 && tradeRows >= 10;
      }, 60000);
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  ASSERT_TRUE(loggedIn) << output << ReadLog("Panel");
  ASSERT_TRUE(sent) << output;
  EXPECT_EQ(packets(), 1u) << "the walk as written sends exactly one order";
  ASSERT_TRUE(recordOpened) << ReadLog("Panel");
  EXPECT_GE(recordRows, 8) << "pixel rows with text in the order record's upper list";
  ASSERT_TRUE(reportOpened) << ReadLog("Panel");
  ASSERT_TRUE(answered) << ReadLog("Panel");
  EXPECT_GE(reportRows, 10) << "pixel rows with text in the report's body: the order";
  EXPECT_GE(tradeRows, 10) << "pixel rows with text beside it: its trades";
#endif
}

// A futures contract of the bundled market carried to the strip from its trend chart (the
// chart's "帶至下單"), the order walked on the strip's futures line and confirmed with Y; the
// futures order host tells the report host, whose report the futures order/trade report shows
// under the contract's name with its trades, the futures positions hold the contract it bought,
// and the futures order record shows it from the log.
TEST_F(OrderReportInProgramOnADisplay, AFuturesOrderSentFromTheStripShowsOnTheFuturesReportWithItsTradesInThePositionsAndInTheRecord) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report, futures;
  // The host keeps the installation's futures broker for the account, as scripts/run starts it.
  const std::string record = PathIn("futures.rec");
  ASSERT_NO_FATAL_FAILURE(FuturesHostsOn(report, futures, record, {"--fill-after", "0.5"}));
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  // The order commands the host took (its login is a record line of its own).
  const auto orders = [&] { return FuturesOrderLines(record).size(); };
  // The report's futures order/trade queries of the account, answered by the host.
  const auto asked = [&] {
    size_t count = 0;
    for (const std::string& request : report.ReportPeerRequests())
      count += request.size() > 51 && request.substr(8, 2) == "FS" && request.substr(45, 6) == "123456" ? 1 : 0;
    return count;
  };
  const auto opened = [&](const std::string& title) {
    return ReadLog("Panel").find(" 開啟[ " + title + " ]") != std::string::npos;
  };
  const bool shown = KorvixWaitForLog([&] { return ReadLog("Korvix"); }, "主畫面開啟") &&
                     display.WaitForWindow("Korvix", 30000) != 0;
  bool loggedIn = false, chartOpened = false, sent = false, recordOpened = false, reportOpened = false,
       answered = false, positionsOpened = false;
  int recordRows = 0, reportRows = 0, positionRows = 0;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    loggedIn = KorvixTest::LogInToReportHost(display, frame, KeysOf(child));
    if (loggedIn) {
      display.Focus(frame);
      display.Type("10701");
      display.Press("Return");
      chartOpened = KorvixWaitUntil([&] { return opened("量價走勢圖"); }, 60000);
    }
    if (chartOpened) {
      // The contract's reference in the small day of seed 7, inside its limits.
      TypeFuturesWalk(display, frame, KeysOf(child), ShownIn(child), [&] { return WaitForABox(child); }, "AAF01", "314302");
      sent = KorvixWaitUntil([&] { return orders() >= 1; }, 30000);
    }
    if (sent) recordOpened = CloseTheStripAndOpen(display, KeysOf(child), [&] { return WaitForKeysOffTheStrip(child); }, "11196", [&] { return opened("期權委託記錄"); });
    if (recordOpened) {
      // Below the upper list's header: the order's row.
      recordRows = WaitForInkedRows(display, frame, UpperList, 8, 30000);
      display.Type("11102");
      display.Press("Return");
      reportOpened = KorvixWaitUntil([&] { return opened("期貨成交回報"); }, 60000);
    }
    if (reportOpened) {
      TypeTheAccountOn(display, child, "期貨成交回報");
      answered = KorvixWaitUntil([&] { return asked() > 0; }, 60000);
      // Below the report's header the order's row (about fourteen inked pixel rows) and, once its
      // two contracts traded, the trade line under it.
      reportRows = WaitForInkedRows(display, frame, ReportBody, 24, 60000);
      // Space hands the account over to the futures positions.
      display.Press("space");
      positionsOpened = KorvixWaitUntil([&] { return opened("期貨未平倉資料"); }, 60000);
    }
    if (positionsOpened) {
      // The day's trades make the account's position: its row below the header.
      positionRows = WaitForInkedRows(display, frame, ReportBody, 8, 60000);
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  ASSERT_TRUE(loggedIn) << output << ReadLog("Panel");
  ASSERT_TRUE(chartOpened) << ReadLog("Panel");
  ASSERT_TRUE(sent) << VeskTest::ReadFile(record);
  EXPECT_EQ(orders(), 1u) << "the walk as written sends exactly one order";
  // The host heard the order in the order line's terms: the chart's contract.
  EXPECT_NE(VeskTest::ReadFile(record).find("\"AAF01\""), std::string::npos);
  ASSERT_TRUE(recordOpened) << ReadLog("Panel");
  EXPECT_GE(recordRows, 8) << "pixel rows with text in the order record's upper list";
  ASSERT_TRUE(reportOpened) << ReadLog("Panel");
  ASSERT_TRUE(answered) << ReadLog("Panel");
  EXPECT_GE(reportRows, 24) << "pixel rows with text in the report's body: the order and its trades";
  ASSERT_TRUE(positionsOpened) << ReadLog("Panel");
  EXPECT_GE(positionRows, 8) << "pixel rows with text in the positions' body: the contract's position";
#endif
}

// A text drawn in a shown window: the caption of its top-level window, the text and its top edge
// in the top-level window (the texts of one row of a list share it).
struct SDrawn {
  std::string caption, text;
  long top = 0;
};

// The README's walks typed key by key against the hosts as scripts/run starts them: the report host
// with its demo account's rows and its fills timed by the played day (one lot or contract every 20 s
// of it), the stock and futures order hosts checking orders against the day's market, which holds
// the README's futures contract KAOJ. The day plays a minute a second from 08:45.
class ReadmeWalkOnThePlayedDay : public KorvixProgram {
 protected:
  // How the stock host answers: as a broker's host does, unless a test says otherwise.
  virtual std::vector<std::string> StockHostScript() const { return {}; }
  void SetUp() override {
    KorvixProgram::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(MakeMarketWithSectorCodes(), 0);
    ASSERT_TRUE(day.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("day.port"),
                                   {"--http-root", PathIn("market"), "--user", kUser, "--password", kPassword,
                                    "--side-sessions", "--day", "7", "--sector-codes", "1", "--start", "08:45:00",
                                    "--speed", "60"}));
    ASSERT_NO_FATAL_FAILURE(PointCoreAt(day.Port()));
    ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port"),
                                       {"--demo-account", "123456", "--fill-after", "20", "--future-broker", "F000000",
                                        "--clock", PathIn("day.port.control")}));
    std::vector<std::string> stockArgs = {"--record", PathIn("stock.rec"), "--report-control",
                                          PathIn("report.port.control"), "--market", PathIn("market")};
    for (const std::string& arg : StockHostScript()) stockArgs.push_back(arg);
    ASSERT_TRUE(stock.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                          stockArgs));
    ASSERT_TRUE(futures.StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"),
                                             PathIn("futures.port"),
                                             {"--record", PathIn("futures.rec"), "--report-control",
                                              PathIn("report.port.control"), "--market", PathIn("market"),
                                              "--future-broker", "F000000"}));
    // Both order lines and the account pages, as scripts/run writes them (the stock line open at
    // any hour, so that the test runs whenever it is started).
    AddToCore("[Features]\nOTRPage=1\nFOOTRPage=1\nFutureBALPage=1\nStockTrade=1\nFutureTrade=1\n[Trade]\n"
              "StockBrokerID=9A95\nFutureBrokerID=F000000\nIBID=F02\nBrkId=9A95\nEmpNo=1\nRegCode=R0001\n"
              "SpotTradingTimeBegin=0000\nSpotTradingTimeEnd=2359\nTradeHost=127.0.0.1\nStkOrderPort=" +
              std::to_string(stock.Port()) + "\nStkChangePort=" + std::to_string(stock.Port()) +
              "\nFutureTradeHostIp=127.0.0.1\nFutureTradeHostPort=" + std::to_string(futures.Port()) + "\n");
    VeskTest::WriteFile(PathIn("App/etc/Basic/Otr.ini"),
                        "[OTR]\nEnable=1\nServerIP=127.0.0.1\nServerPort=" + std::to_string(report.Port()) + "\n");
  }

  // The report host's orders of a market told by the order hosts: number, symbol, side and its
  // lines' kinds ("O", "T") with their times.
  struct SBooked {
    std::string number, symbol, side;
    std::vector<std::pair<char, int>> lines;  // kind, second of the day
  };
  std::vector<SBooked> Booked(const char* market) const {
    std::vector<SBooked> out;
    const std::vector<std::string> reply = report.Control(std::string("lines ") + market);
    if (reply.empty() || reply[0] == "-") return out;
    std::istringstream words(reply[0]);
    for (std::string word; words >> word;) {
      SBooked booked;
      std::istringstream parts(word);
      std::string lines;
      std::getline(parts, booked.number, '/');
      std::getline(parts, booked.symbol, '/');
      std::getline(parts, booked.side, '/');
      std::getline(parts, lines);
      std::istringstream each(lines);
      for (std::string line; std::getline(each, line, ',');) {
        int h = 0, m = 0, sec = 0;
        if (line.size() == 9 && std::sscanf(line.c_str() + 1, "%d:%d:%d", &h, &m, &sec) == 3)
          booked.lines.emplace_back(line[0], h * 3600 + m * 60 + sec);
      }
      out.push_back(booked);
    }
    return out;
  }
  size_t Trades(const char* market) const {
    const std::vector<SBooked> booked = Booked(market);
    size_t count = 0;
    for (const auto& [kind, second] : booked.empty() ? std::vector<std::pair<char, int>>{} : booked[0].lines)
      count += kind == 'T' ? 1 : 0;
    return count;
  }
  // What a trader reads of the order's lines: an order line, then each lot 20 s of the day after the
  // one before; "" when so. The day plays a minute a second: a host late by up to a second of the
  // test's time (a loaded machine) still reads under a minute.
  static std::string FillFaults(const SBooked& booked, size_t lots) {
    std::string faults;
    int previous = -1;
    size_t trades = 0;
    for (const auto& [kind, second] : booked.lines) {
      if (previous < 0 && kind != 'O') faults += " the first line is not the order's";
      if (kind == 'T') {
        ++trades;
        if (second - previous < 18 || second - previous >= 60)
          faults += " a lot " + std::to_string(second - previous) + " s of the day after the line before";
      }
      previous = second;
    }
    if (trades != lots) faults += " " + std::to_string(trades) + " lots traded";
    return faults;
  }

  // The program's window tree at the moment, a line's fields each; empty when the tree did not
  // come in time.
  std::vector<std::vector<std::string>> TreeNow(pid_t child) {
    const std::string path = PathIn("windows.tree");
    std::remove(path.c_str());
    ::kill(child, SIGUSR1);
    std::string tree;
    KorvixWaitUntil([&] {
      tree = VeskTest::ReadFile(path);
      return !tree.empty();
    }, 10000);
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream parts(line);
      for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
      if (fields.size() == 8) out.push_back(std::move(fields));
    }
    return out;
  }
  // What the program draws at the moment, as its window tree gives it.
  std::vector<SDrawn> DrawnNow(pid_t child) {
    std::vector<SDrawn> out;
    for (const auto& fields : TreeNow(child)) {
      if (fields[2] != "DrawnText") continue;
      long left = 0, top = 0;
      std::sscanf(fields[6].c_str(), "%ld %ld", &left, &top);
      out.push_back(SDrawn{fields[0], fields[4], top});
    }
    return out;
  }
  // The window that holds the keys (its class, id and rectangle), empty when none does.
  std::string FocusNow(pid_t child) {
    for (const auto& fields : TreeNow(child))
      if (fields[7] == "1") return fields[2] + " " + fields[3] + " " + fields[6];
    return {};
  }
  static bool Shows(const std::vector<SDrawn>& drawn, const std::string& text) {
    for (const SDrawn& d : drawn)
      if (d.text == text) return true;
    return false;
  }
  // The texts of the row on the page (top-level caption holding `page`) that shows `key`.
  static std::vector<std::string> RowOf(const std::vector<SDrawn>& drawn, const std::string& page,
                                        const std::string& key) {
    std::vector<std::string> row;
    for (const SDrawn& k : drawn) {
      if (k.text != key || k.caption.find(page) == std::string::npos) continue;
      for (const SDrawn& d : drawn)
        if (d.top == k.top && d.caption == k.caption) row.push_back(d.text);
      break;
    }
    return row;
  }
  static std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += "[" + text + "]";
    return out;
  }
  static std::string Joined(const std::vector<SDrawn>& drawn) {
    std::vector<std::string> texts;
    for (const SDrawn& d : drawn) texts.push_back(d.text);
    return Joined(texts);
  }
  // The name the test's market gives a symbol (the pages show a commodity by its name).
  std::string MarketName(const std::string& symbol) const {
    std::string name;
    VeskTest::RunTool({"python3", "-c",
                       "import sys\nsys.path.insert(0, sys.argv[1])\nimport market_gen\n"
                       "b = market_gen.Builder(7, 'small', False, True).build()\n"
                       "print(''.join(r['Name'] for rows in b.markets.values() for r in "
                       "(rows.values() if isinstance(rows, dict) else rows) if r['Symbol'] == sys.argv[2]), end='')",
                       VeskTest::FixturePath("quote_peer"), symbol},
                      &name);
    return name;
  }

  LocalPythonServer day, report, stock, futures;
};

// Steps 1 to 4 of the README: the login, the stock order typed key by key, its record, then an
// account page with the account typed: the report with the demo rows and the order's trades, or
// the change page listing the order. Each takes every typed text as an account, so it is the walk's
// last page.
struct SStockWalk {
  std::string output;
  bool shown = false, recordOpened = false, pageOpened = false;
  KorvixTest::SStockOrderTyped typed;
  int recordRows = 0, pageRows = 0;
  // What the program drew once the order went, after one Enter more, and on the account page.
  std::vector<SDrawn> sentDrawn, enterDrawn, pageDrawn;
};

class ReadmeStockWalk : public ReadmeWalkOnThePlayedDay {
 protected:
#if KORVIX_X_TESTS
  SStockWalk Walk(const char* code, const std::string& title, RECT (*band)(int, int), int rows) {
    SStockWalk walk;
    if (SaveLogin() != 0) return walk;
    KorvixTest::XDisplay display;
    const std::string outputPath = PathIn("program.out");
    const pid_t child = StartOnDisplay(display, outputPath);
    if (child == 0) return walk;
    const auto opened = [&](const std::string& page) {
      return ReadLog("Panel").find(" 開啟[ " + page + " ]") != std::string::npos;
    };
    walk.shown = WaitForFrame(display);
    if (walk.shown) {
      const unsigned long frame = SettledFrame(display);
      walk.typed = KorvixTest::LogInAndTypeStockOrder(display, frame, KeysOf(child), [&] { return Trades("stock") >= 2; });
      if (walk.typed.sent) {
        walk.sentDrawn = DrawnNow(child);
        // The Enter right after the success begins the next order and sends nothing: the keys
        // move on, the strip's word stays.
        const std::string before = FocusNow(child);
        display.Press("Return");
        KorvixWaitUntil([&] { return FocusNow(child) != before; }, 30000);
        walk.enterDrawn = DrawnNow(child);
        walk.recordOpened = CloseTheStripAndOpen(display, KeysOf(child), [&] { return WaitForKeysOffTheStrip(child); }, "11191", [&] { return opened("證券委託記錄"); });
      }
      if (walk.recordOpened) {
        walk.recordRows = WaitForInkedRows(display, frame, UpperList, 8, 30000);
        display.Type(code);
        display.Press("Return");
        walk.pageOpened = KorvixWaitUntil([&] { return opened(title); }, 60000);
      }
      if (walk.pageOpened) {
        TypeTheAccountOn(display, child, title);
        walk.pageRows = WaitForInkedRows(display, frame, band, rows, 60000);
        // The rows are inked before every cell of the new order's row is drawn: the row's number
        // is waited for.
        KorvixWaitUntil([&] {
          walk.pageDrawn = DrawnNow(child);
          return Shows(walk.pageDrawn, "A0003");
        }, 30000);
      }
      display.AskToClose(frame);
    }
    WaitForEnd(child);
    walk.output = VeskTest::ReadFile(outputPath);
    return walk;
  }
#endif
  // One order at the host, booked after the demo rows, its two lots 20 s of the day apart; the
  // strip said so with the host's number, and still does after one Enter more.
  void ExpectTheOneOrder(const SStockWalk& walk) {
    const std::string record = PathIn("stock.rec");
    EXPECT_EQ(RecordedLines(record), 1u) << VeskTest::ReadFile(record);
    const std::vector<SBooked> booked = Booked("stock");
    ASSERT_EQ(booked.size(), 1u);
    // The day's demo orders hold A0001 and A0002.
    EXPECT_EQ(booked[0].number, "A0003");
    EXPECT_EQ(booked[0].symbol, "1101");
    EXPECT_EQ(booked[0].side, "B");
    EXPECT_EQ(FillFaults(booked[0], 2), "");
    EXPECT_TRUE(Shows(walk.sentDrawn, "委託成功 " + booked[0].number)) << Joined(walk.sentDrawn);
    EXPECT_TRUE(Shows(walk.enterDrawn, "委託成功 " + booked[0].number)) << Joined(walk.enterDrawn);
  }
};

TEST_F(ReadmeStockWalk, TheWalkAsWrittenSendsOneOrderThatTheRecordAndTheReportShowWithItsTrades) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  const SStockWalk walk = Walk("11101", "委託成交回報", ReportBody, 30);
  ASSERT_TRUE(walk.shown) << walk.output;
  ASSERT_TRUE(walk.typed.loggedIn) << walk.output << ReadLog("Panel");
  ASSERT_TRUE(walk.typed.sent) << VeskTest::ReadFile(PathIn("stock.rec"));
  ExpectTheOneOrder(walk);
  ASSERT_TRUE(walk.recordOpened) << ReadLog("Panel");
  EXPECT_GE(walk.recordRows, 8) << "pixel rows with text in the stock order record's upper list";
  ASSERT_TRUE(walk.pageOpened) << ReadLog("Panel");
  EXPECT_GE(walk.pageRows, 30) << "pixel rows with text in the report's body: the demo rows and the order";
  // The order's row names its stock.
  const std::vector<std::string> row = RowOf(walk.pageDrawn, "委託成交回報", "A0003");
  const std::string name = MarketName("1101");
  ASSERT_FALSE(name.empty());
  EXPECT_NE(std::find(row.begin(), row.end(), name), row.end()) << name << " " << Joined(row);
#endif
}

TEST_F(ReadmeStockWalk, TheWalkAsWrittenSendsOneOrderThatTheChangePageLists) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  const SStockWalk walk = Walk("11192", "證券刪/改單", UpperList, 30);
  ASSERT_TRUE(walk.shown) << walk.output;
  ASSERT_TRUE(walk.typed.sent) << VeskTest::ReadFile(PathIn("stock.rec"));
  ExpectTheOneOrder(walk);
  ASSERT_TRUE(walk.pageOpened) << ReadLog("Panel");
  EXPECT_GE(walk.pageRows, 30) << "pixel rows with text in the change page's list: the demo orders and the new one";
#endif
}

// Steps 1 and 5 to 7 of the README: the login, the futures contract KAOJ carried from its chart to
// the strip, the order typed key by key and confirmed with Y, its record, the futures report with
// its trades and, by Space, the account's position.
TEST_F(ReadmeWalkOnThePlayedDay, TheFuturesWalkAsWrittenSendsOneOrderThatTheRecordTheReportAndThePositionsShow) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  ASSERT_EQ(SaveLogin(), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  const std::string futuresRecord = PathIn("futures.rec");
  const auto orders = [&] { return FuturesOrderLines(futuresRecord).size(); };
  const auto opened = [&](const std::string& title) {
    return ReadLog("Panel").find(" 開啟[ " + title + " ]") != std::string::npos;
  };
  const bool shown = WaitForFrame(display);
  bool loggedIn = false, chartOpened = false, sent = false, recordOpened = false, reportOpened = false,
       positionsOpened = false;
  int recordRows = 0, reportRows = 0, positionRows = 0;
  std::vector<SDrawn> sentDrawn, reportDrawn, positionDrawn;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    loggedIn = KorvixTest::LogInToReportHost(display, frame, KeysOf(child));
    if (loggedIn) {
      display.Focus(frame);
      display.Type("10701");
      display.Press("Return");
      chartOpened = KorvixWaitUntil([&] { return opened("量價走勢圖"); }, 60000);
    }
    if (chartOpened) {
      TypeFuturesWalk(display, frame, KeysOf(child), ShownIn(child), [&] { return WaitForABox(child); }, "KAOJ", "18000");
      sent = KorvixWaitUntil([&] { return orders() >= 1 && Trades("future") >= 2; }, 60000);
    }
    if (sent) sentDrawn = DrawnNow(child);
    if (sent) recordOpened = CloseTheStripAndOpen(display, KeysOf(child), [&] { return WaitForKeysOffTheStrip(child); }, "11196", [&] { return opened("期權委託記錄"); });
    if (recordOpened) {
      recordRows = WaitForInkedRows(display, frame, UpperList, 8, 30000);
      display.Type("11102");
      display.Press("Return");
      reportOpened = KorvixWaitUntil([&] { return opened("期貨成交回報"); }, 60000);
    }
    if (reportOpened) {
      TypeTheAccountOn(display, child, "期貨成交回報");
      reportRows = WaitForInkedRows(display, frame, ReportBody, 24, 60000);
      reportDrawn = DrawnNow(child);
      display.Press("space");
      positionsOpened = KorvixWaitUntil([&] { return opened("期貨未平倉資料"); }, 60000);
    }
    if (positionsOpened) positionRows = WaitForInkedRows(display, frame, ReportBody, 8, 60000);
    // The position comes with the host's answer, after the page's own lines.
    if (positionsOpened)
      KorvixWaitUntil(
          [&] {
            positionDrawn = DrawnNow(child);
            return !RowOf(positionDrawn, "期貨未平倉資料", MarketName("KAOJ")).empty();
          },
          60000);
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  ASSERT_TRUE(loggedIn) << output << ReadLog("Panel");
  ASSERT_TRUE(chartOpened) << ReadLog("Panel");
  ASSERT_TRUE(sent) << VeskTest::ReadFile(futuresRecord);
  EXPECT_EQ(orders(), 1u) << VeskTest::ReadFile(futuresRecord);
  EXPECT_NE(VeskTest::ReadFile(futuresRecord).find("\"KAOJ\""), std::string::npos);
  const std::vector<SBooked> booked = Booked("future");
  ASSERT_EQ(booked.size(), 1u);
  // The report host books it under the code the account reports use: the product and the order
  // month letter (D for April).
  EXPECT_EQ(booked[0].symbol.rfind("KAOD", 0), 0u) << booked[0].symbol;
  EXPECT_EQ(booked[0].side, "B");
  EXPECT_EQ(FillFaults(booked[0], 2), "");
  EXPECT_TRUE(Shows(sentDrawn, "委託成功")) << Joined(sentDrawn);
  ASSERT_TRUE(recordOpened) << ReadLog("Panel");
  EXPECT_GE(recordRows, 8) << "pixel rows with text in the futures order record's upper list";
  ASSERT_TRUE(reportOpened) << ReadLog("Panel");
  EXPECT_GE(reportRows, 24) << "pixel rows with text in the futures report's body: the order and its trades";
  ASSERT_TRUE(positionsOpened) << ReadLog("Panel");
  EXPECT_GE(positionRows, 8) << "pixel rows with text in the positions' body: the contract's position";
  // The report's order and the position name the contract the order bought.
  const std::string name = MarketName("KAOJ");
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(Shows(reportDrawn, name)) << name << " " << Joined(reportDrawn);
  const std::vector<std::string> position = RowOf(positionDrawn, "期貨未平倉資料", name);
  EXPECT_FALSE(position.empty()) << name << " " << Joined(positionDrawn);
#endif
}


// The day's demo order A0002 (a sell of two lots of 1101, still open) cancelled with one click on
// its 刪 on 11192: the host takes it and reports the cancel as it reports any order's, and the
// pages book it: 11192 shows nothing left to cancel on the row, and 11101, opened afterwards,
// lists the cancel under the order (its row marked D).
class ReadmeDemoOrderCancel : public ReadmeWalkOnThePlayedDay {
 protected:
#if KORVIX_X_TESTS
  // The texts drawn on the rows of `key` on the page whose title `page` holds, with their
  // rectangles in the frame.
  struct SCell {
    std::string text;
    RECT rect;
  };
  std::vector<SCell> CellsOfRow(pid_t child, const std::string& page, const std::string& key) {
    std::vector<SCell> cells;
    const std::vector<std::vector<std::string>> tree = TreeNow(child);
    const auto rectOf = [](const std::string& text) {
      long l = 0, t = 0, r = 0, b = 0;
      std::sscanf(text.c_str(), "%ld %ld %ld %ld", &l, &t, &r, &b);
      return RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
    };
    // A row is the key's band: a cell whose middle lies in it (a button's text is inset).
    std::vector<RECT> rows;
    for (const auto& fields : tree)
      if (fields[2] == "DrawnText" && fields[4] == key && fields[0].find(page) != std::string::npos)
        rows.push_back(rectOf(fields[6]));
    for (const auto& fields : tree) {
      if (fields[2] != "DrawnText" || fields[0].find(page) == std::string::npos) continue;
      const RECT r = rectOf(fields[6]);
      const long middle = (r.top + r.bottom) / 2;
      for (const RECT& row : rows)
        if (middle >= row.top && middle < row.bottom) {
          cells.push_back(SCell{fields[4], r});
          break;
        }
    }
    return cells;
  }
  static bool HasCell(const std::vector<SCell>& cells, const std::string& text) {
    for (const SCell& c : cells)
      if (c.text == text) return true;
    return false;
  }
  static std::string Joined(const std::vector<SCell>& cells) {
    std::string out;
    for (const SCell& c : cells) out += "[" + c.text + "]";
    return out;
  }
#endif
};

TEST_F(ReadmeDemoOrderCancel, ACancelOfTheDemoOrderIsBookedOnTheChangePageAndTheReport) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  ASSERT_EQ(SaveLogin(), 0);
  // A run of the program: the report login, the account page by its code with the account typed,
  // then `onPage` once the page shows the row of `key`; whether it came to show it.
  const auto onAccountPage = [&](const char* code, const std::string& title, const std::string& key, const std::string& output,
                                 const std::function<void(KorvixTest::XDisplay&, unsigned long, pid_t)>& onPage) {
    KorvixTest::XDisplay display;
    const pid_t child = StartOnDisplay(display, PathIn(output));
    if (child == 0) return false;
    bool listed = false;
    if (WaitForFrame(display)) {
      const unsigned long frame = SettledFrame(display);
      const KorvixTest::KeysWait keysIn = KeysOf(child);
      if (KorvixTest::LogInToReportHost(display, frame, keysIn)) {
        display.Focus(frame);
        keysIn("Korvix", "", 0);
        display.Type(code);
        display.Press("Return");
        if (KorvixWaitUntil([&] { return ReadLog("Panel").find(" 開啟[ " + title + " ]") != std::string::npos; }, 60000) &&
            WaitForKeysOnPage(child, title)) {
          display.Type("123456");
          display.Press("Return");
          listed = KorvixWaitUntil([&] { return !CellsOfRow(child, title, key).empty(); }, 60000);
        }
        if (listed) onPage(display, frame, child);
      }
      display.AskToClose(frame);
    }
    WaitForEnd(child);
    return listed;
  };
  std::vector<SCell> before, after, report;
  bool answered = false, booked = false, reported = false;
  ASSERT_TRUE(onAccountPage("11192", "證券刪/改單", "A0002", "change.out",
                            [&](KorvixTest::XDisplay& display, unsigned long frame, pid_t child) {
    KorvixWaitUntil([&] {
      before = CellsOfRow(child, "證券刪/改單", "A0002");
      return HasCell(before, "刪");
    }, 60000);
    for (const SCell& c : before)
      if (c.text == "刪") display.Click(frame, (c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2);
    answered = ShownIn(child)("", "DrawnText", "刪單 1 筆全部成功");
    display.Press("Return");
    booked = KorvixWaitUntil([&] {
      after = CellsOfRow(child, "證券刪/改單", "A0002");
      return !after.empty() && !HasCell(after, "刪");
    }, 60000);
  })) << ReadLog("Panel");
  EXPECT_TRUE(HasCell(before, "刪")) << Joined(before);
  EXPECT_TRUE(answered) << "the delete's answer box";
  EXPECT_TRUE(booked) << "A0002 on 11192 after the cancel: " << Joined(after);
  // The report, opened afterwards, lists the cancel under the order.
  ASSERT_TRUE(onAccountPage("11101", "委託成交回報", "A0001", "report.out",
                            [&](KorvixTest::XDisplay&, unsigned long, pid_t child) {
    // The cancel of A0002's two lots is a row of its own, marked D.
    reported = KorvixWaitUntil([&] {
      report = CellsOfRow(child, "委託成交回報", "A0002");
      return HasCell(report, "D");
    }, 60000);


  })) << ReadLog("Panel");
  EXPECT_TRUE(reported) << "no cancel of A0002 on 11101: " << Joined(report);
  const std::vector<SBooked> lines = Booked("stock");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].number, "A0002");
#endif
}

// The README's walks where the hosts refuse: each refusal puts the keys, visibly, in the field it
// names with its text selected, so the next keys replace it; Enters on the unchanged order send
// nothing; the mended order goes once.
class ReadmeRefusalWalk : public ReadmeWalkOnThePlayedDay {
 protected:
#if KORVIX_X_TESTS
  // The edit `id` holds the keys and shows its whole text selected (the selection's colour fills
  // part of its box in the frame's picture); whether it did.
  bool KeysSelectedIn(KorvixTest::XDisplay& display, unsigned long frame, pid_t child, int id) {
    KorvixTest::SProgramWindow field;
    if (!WaitForProgramWindow(child, [&](const KorvixTest::SProgramWindow& w) {
          return w.focused && w.className == "Edit" && w.id == id;
        }, field, 60000))
      return false;
    return KorvixWaitUntil([&] {
      int width = 0, height = 0;
      const std::vector<uint32_t> picture = display.Capture(frame, width, height);
      int selected = 0;
      for (int y = std::max(0L, static_cast<long>(field.rect.top)); y < std::min<long>(height, field.rect.bottom); ++y)
        for (int x = std::max(0L, static_cast<long>(field.rect.left)); x < std::min<long>(width, field.rect.right); ++x)
          selected += picture[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] == kSelection;
      return selected > 20;
    }, 30000);
  }
  // The stock host's packets, decoded from its hex record.
  std::vector<std::string> StockPackets() const {
    std::vector<std::string> packets;
    std::ifstream in(PathIn("stock.rec"));
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      std::string bytes;
      for (size_t i = 0; i + 1 < line.size(); i += 2) bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
      packets.push_back(bytes);
    }
    return packets;
  }
  // Whether a box of the program (a top-level window other than the frame) is shown now.
  bool ABoxIsShown(pid_t child) const {
    for (const KorvixTest::SProgramWindow& w : ProgramWindows(child))
      if (w.depth == 0 && w.caption.find("Korvix") == std::string::npos) return true;
    return false;
  }
  static constexpr uint32_t kSelection = 0x0A246A;  // the selected text's background
#endif
};

TEST_F(ReadmeRefusalWalk, EachStockRefusalPutsTheKeysInItsFieldAndOnlyTheMendedOrderGoes) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  ASSERT_EQ(SaveLogin(), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  // The order typed with every field wrong; the host names one at a time, in its order of checks.
  // Each row: what the line says, the field the keys go to, what is typed there and the Enters
  // that walk on from it to the send.
  const struct {
    const char* shown;
    int field;
    const char* mended;
    int enters;
  } kRefusals[] = {
      {"[E0003] 客戶帳號檢查碼錯誤", 215, "1234564", 9}, {"[E0004] 無此股票代號", 102, "1101", 7},
      {"[E0005] 委託數量錯誤", 104, "2", 6},            {"[E0007] 委託價格不符升降單位", 106, "0", 4},
      {"[E0006] 委託價格超過漲跌停", 106, "55", 4},
  };
  const bool shown = WaitForFrame(display);
  bool loggedIn = false, opened = false, named = false;
  std::vector<std::string> steps;  // what each refusal did
  std::vector<size_t> sentAtRefusal;
  bool success = false;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    const KorvixTest::KeysWait keysIn = KeysOf(child);
    const KorvixTest::ShownWait shownIn = ShownIn(child);
    opened = KorvixTest::LogInAndOpenTheStockStrip(display, frame, keysIn, loggedIn);
    if (opened) {
      for (const std::string field : {"1234560", "", "9999", "0", "", "55.05", "", "", ""}) {
        // A price's decimal point by its key's name.
        const size_t point = field.find('.');
        display.Type(field.substr(0, point));
        if (point != std::string::npos) {
          display.Press("period");
          display.Type(field.substr(point + 1));
        }
        display.Press("Return");
      }
      for (const auto& refusal : kRefusals) {
        if (!shownIn("", "DrawnText", refusal.shown)) {
          std::string said;
          for (const SDrawn& d : DrawnNow(child))
            if (d.text.find("[E") == 0 || d.text.find("委託") != std::string::npos) said += "[" + d.text + "]";
          steps.push_back(std::string(refusal.shown) + ": not shown, the strip says " + said);
          break;
        }
        sentAtRefusal.push_back(StockPackets().size());
        if (!KeysSelectedIn(display, frame, child, refusal.field)) {
          steps.push_back(std::string(refusal.shown) + ": the keys are not visibly in its field, its text selected");
          break;
        }
        // Two Enters on the unchanged order: the keys stay in the field, its text selected.
        display.Press("Return");
        display.Press("Return");
        if (!KeysSelectedIn(display, frame, child, refusal.field)) {
          steps.push_back(std::string(refusal.shown) + ": two Enters took the keys from the field");
          break;
        }
        display.Type(refusal.mended);
        for (int i = 0; i < refusal.enters; ++i) display.Press("Return");
        // The symbol typed is named beside it.
        if (refusal.field == 102) named = shownIn("", "DrawnText", MarketName("1101"));
        steps.push_back(std::string(refusal.shown) + ": mended");
      }
      success = shownIn("", "DrawnText", "委託成功 A0003");
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(loggedIn) << ReadLog("Panel");
  ASSERT_TRUE(opened);
  std::string walked;
  for (const std::string& step : steps) walked += step + "; ";
  ASSERT_EQ(steps.size(), std::size(kRefusals)) << walked;
  for (const std::string& step : steps) EXPECT_NE(step.find(": mended"), std::string::npos) << step;
  EXPECT_TRUE(success) << walked;
  EXPECT_TRUE(named) << "the typed symbol's name beside it";
  // One order for each refusal and the good one: the Enters on the unchanged orders sent nothing.
  const std::vector<std::string> packets = StockPackets();
  EXPECT_EQ(packets.size(), std::size(kRefusals) + 1);
  for (size_t i = 0; i < sentAtRefusal.size(); ++i) EXPECT_EQ(sentAtRefusal[i], i + 1) << kRefusals[i].shown;
  // Each mend replaced the field's text: the good order carries the typed account, stock and lots.
  ASSERT_FALSE(packets.empty());
  EXPECT_NE(packets.back().find("1234564"), std::string::npos) << packets.back();
  EXPECT_NE(packets.back().find("1101"), std::string::npos) << packets.back();
  EXPECT_EQ(packets.back().find("12345601234564"), std::string::npos) << packets.back();
  const std::vector<SBooked> booked = Booked("stock");
  ASSERT_EQ(booked.size(), 1u) << "only the good order is booked";
  EXPECT_EQ(booked[0].number, "A0003");
#endif
}

// After a refusal the trader closes the strip and opens it again (Alt+F twice): the keys are in
// the account field, and the README's walk typed from there goes field by field, as on a fresh
// strip; its last Enter sends the mended order once.
TEST_F(ReadmeRefusalWalk, TheWalkFromTheAccountOfAStripOpenedAgainAfterARefusalGoesFieldByField) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  ASSERT_EQ(SaveLogin(), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  const bool shown = WaitForFrame(display);
  bool loggedIn = false, refused = false, held = false, reopened = false, success = false;
  std::string said;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    const KorvixTest::KeysWait keysIn = KeysOf(child);
    const KorvixTest::ShownWait shownIn = ShownIn(child);
    if (KorvixTest::LogInAndOpenTheStockStrip(display, frame, keysIn, loggedIn)) {
      // The README's order at price 0: outside the day's limits.
      for (const char* field : {"1234564", "", "1101", "2", "", "0", "", "", ""}) {
        if (*field) display.Type(field);
        display.Press("Return");
      }
      refused = shownIn("", "DrawnText", "[E0006] 委託價格超過漲跌停");
    }
    if (refused) held = KeysSelectedIn(display, frame, child, 106);
    if (held) {
      display.PressWith("Alt_L", "f");
      if (WaitForKeysOffTheStrip(child)) {
        display.PressWith("Alt_L", "f");
        reopened = keysIn("", "Edit", KorvixTest::kStockStripAccountId);
      }
    }
    if (reopened) {
      KorvixTest::TypeReadmeStockWalk(display);
      success = shownIn("", "DrawnText", "委託成功 A0003");
      if (!success)
        for (const SDrawn& d : DrawnNow(child))
          if (d.text.find("[E") == 0 || d.text.find("委託") != std::string::npos) said += "[" + d.text + "]";
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(loggedIn) << ReadLog("Panel");
  ASSERT_TRUE(refused) << VeskTest::ReadFile(PathIn("stock.rec"));
  ASSERT_TRUE(held) << "the keys are not in the refused price, its text selected";
  ASSERT_TRUE(reopened) << "Alt+F twice did not put the keys in the account field";
  EXPECT_TRUE(success) << "the strip says " << said;
  // The refused order and the walk's one.
  const std::vector<std::string> packets = StockPackets();
  EXPECT_EQ(packets.size(), 2u);
  const std::vector<SBooked> booked = Booked("stock");
  ASSERT_EQ(booked.size(), 1u) << "only the walk's order is booked";
  EXPECT_EQ(booked[0].number, "A0003");
  EXPECT_EQ(booked[0].symbol, "1101");
#endif
}

// An order whose answer the host loses (it resets the link after taking the order): after
// "委託結果不明" every field stays, and the README's walk typed with one Enter too many first falls
// one field off. The keys the choices cannot take beep there, and the order that walk made is shown
// in the confirmation box before it goes: the Enters after it send nothing, N drops it.
class ReadmeWalkAfterALostAnswer : public ReadmeRefusalWalk {
 protected:
  std::vector<std::string> StockHostScript() const override { return {"--script", "reset"}; }
};

TEST_F(ReadmeWalkAfterALostAnswer, AWalkOneFieldOffAfterAnUnknownOutcomeSendsNothingUnasked) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  ASSERT_EQ(SaveLogin(), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  const bool shown = WaitForFrame(display);
  bool loggedIn = false, unknown = false, asked = false, dropped = false;
  size_t packetsAtBox = 0;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    const KorvixTest::KeysWait keysIn = KeysOf(child);
    const KorvixTest::ShownWait shownIn = ShownIn(child);
    if (KorvixTest::LogInAndOpenTheStockStrip(display, frame, keysIn, loggedIn)) {
      KorvixTest::TypeReadmeStockWalk(display);
      unknown = shownIn("", "DrawnText", "委託結果不明，請查詢委託回報");
    }
    if (unknown) {
      // The Enter after the unknown outcome takes the keys to the account field, the one too many
      // to the order type.
      display.Press("Return");
      display.Press("Return");
      KorvixTest::TypeReadmeStockWalk(display);
      // The box, or the order gone without one.
      KorvixWaitUntil([&] { return StockPackets().size() > 1 || ABoxIsShown(child); }, 60000);
      asked = ABoxIsShown(child);
      packetsAtBox = StockPackets().size();
      if (asked) {
        display.Press("Return");
        display.Type("n");
        dropped = KorvixWaitUntil([&] { return !ABoxIsShown(child); }, 30000);
        // Another Enter on the dropped order asks again rather than sending.
        display.Press("Return");
        if (dropped) dropped = WaitForABox(child);
        display.Type("n");
        KorvixWaitUntil([&] { return !ABoxIsShown(child); }, 30000);
      }
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(loggedIn) << ReadLog("Panel");
  ASSERT_TRUE(unknown) << VeskTest::ReadFile(PathIn("stock.rec"));
  EXPECT_EQ(packetsAtBox, 1u) << "the walk one field off sent an order unasked";
  EXPECT_TRUE(asked) << "no confirmation box for the walk whose keys went astray";
  EXPECT_TRUE(dropped) << "N did not drop the order, or the next Enter sent it unasked";
  EXPECT_EQ(StockPackets().size(), 1u) << "only the first order reached the host";
#endif
}

// The futures walk at price 0: refused; the Enters after it bring no confirmation back; the price
// typed there goes once with Y. The contract stays in its field for the next order, and the
// line's switch button takes the strip to its stock line.
TEST_F(ReadmeRefusalWalk, AFuturesRefusalIsMendedInItsFieldTheContractStaysAndTheSwitchGoesToTheStockLine) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  ASSERT_EQ(SaveLogin(), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  const std::string futuresRecord = PathIn("futures.rec");
  const auto orders = [&] { return FuturesOrderLines(futuresRecord); };
  const bool shown = WaitForFrame(display);
  bool loggedIn = false, chartOpened = false, typed = false, refused = false, held = false, heldAfter = false,
       success = false, switched = false;
  size_t ordersAtRefusal = 0;
  int symbolInk = 0;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    const KorvixTest::KeysWait keysIn = KeysOf(child);
    const KorvixTest::ShownWait shownIn = ShownIn(child);
    loggedIn = KorvixTest::LogInToReportHost(display, frame, keysIn);
    if (loggedIn) {
      display.Focus(frame);
      display.Type("10701");
      display.Press("Return");
      chartOpened = KorvixWaitUntil([&] { return ReadLog("Panel").find(" 開啟[ 量價走勢圖 ]") != std::string::npos; }, 60000);
    }
    if (chartOpened) typed = KorvixTest::TypeFuturesOrderFromChart(display, frame, keysIn, shownIn, "KAOJ", "0");
    if (typed && WaitForABox(child)) {
      display.Type("y");
      refused = shownIn("", "DrawnText", "[00000E06] 委託價格超過漲跌停");
    }
    if (refused) {
      ordersAtRefusal = orders().size();
      held = KeysSelectedIn(display, frame, child, 307);
      display.Press("Return");
      display.Press("Return");
      heldAfter = KeysSelectedIn(display, frame, child, 307);
      // Had an Enter brought the box back, its loop would take these keys.
      display.Type("18000");
      display.Press("Return");
      display.Press("Return");
      if (WaitForABox(child)) display.Type("y");
      success = shownIn("", "DrawnText", "委託成功");
    }
    if (success) {
      // The program keeps a field's text to itself: the picture shows whether the contract's field
      // is written in (rows of text ink inside its border) or blank.
      KorvixTest::SProgramWindow symbol;
      if (WaitForProgramWindow(child, [](const KorvixTest::SProgramWindow& w) { return w.className == "Edit" && w.id == 302; },
                               symbol))
        KorvixWaitUntil([&] {
          int width = 0, height = 0;
          const std::vector<uint32_t> picture = display.Capture(frame, width, height);
          const RECT inside{symbol.rect.left + 3, symbol.rect.top + 3, symbol.rect.right - 3, symbol.rect.bottom - 3};
          if (height < inside.bottom || width < inside.right || inside.left < 0 || inside.top < 0) return false;
          symbolInk = KorvixTest::InkedRows(picture, width, inside);
          return symbolInk >= 4;
        }, 30000);
      KorvixTest::SProgramWindow button;
      if (WaitForProgramWindow(child, [](const KorvixTest::SProgramWindow& w) { return w.id == 330 && w.depth > 0; },
                               button)) {
        display.Click(frame, button.Middle().x, button.Middle().y);
        switched = keysIn("", "Edit", KorvixTest::kStockStripAccountId);
      }
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(loggedIn) << ReadLog("Panel");
  ASSERT_TRUE(chartOpened) << ReadLog("Panel");
  ASSERT_TRUE(typed);
  ASSERT_TRUE(refused) << VeskTest::ReadFile(futuresRecord);
  EXPECT_EQ(ordersAtRefusal, 1u);
  EXPECT_TRUE(held) << "the keys visibly in the price, its text selected";
  EXPECT_TRUE(heldAfter) << "two Enters took the keys from the refused price";
  EXPECT_TRUE(success);
  const std::vector<std::string> sent = orders();
  ASSERT_EQ(sent.size(), 2u) << "the refused order and the mended one";
  EXPECT_NE(sent[1].find("18000"), std::string::npos) << sent[1];
  EXPECT_NE(sent[1].find("\"KAOJ\""), std::string::npos) << sent[1];
  EXPECT_GE(symbolInk, 4) << "the contract's field is blank after the order, yet the next order would go for it";
  EXPECT_TRUE(switched) << "the switch button did not take the keys to the stock line";
#endif
}

}  // namespace

// Report lines pushed with 0xFF bytes for a symbol or an order number, on a display with the
// report logged in: each is refused in the report's log, the good line after them taken, and no
// further frame opens.
TEST_F(OrderReportInProgramOnADisplay, DamagedReportLinesAreRefusedAndOpenNoFrame) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report, stock;
  ASSERT_NO_FATAL_FAILURE(StockHostsOn(report, stock, PathIn("stock.rec")));
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  const auto push = [&](const std::string& line) {
    return report.Control("push " + VeskTest::Hex("RS0\r\nRS" + line + "\r\n"));
  };
  const auto refusals = [&] {
    const std::string log = ReadLog("OTRDM");
    size_t count = 0;
    for (size_t at = log.find("商品代號或委託書號不是可辨識的文字"); at != std::string::npos;
         at = log.find("商品代號或委託書號不是可辨識的文字", at + 1))
      ++count;
    return count;
  };
  const bool shown = KorvixWaitForLog([&] { return ReadLog("Korvix"); }, "主畫面開啟") &&
                     display.WaitForWindow("Korvix", 30000) != 0;
  bool loggedIn = false, refused = false;
  int framesBefore = -1, framesAfter = -1;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    loggedIn = KorvixTest::LogInToReportHost(display, frame, KeysOf(child));
    framesBefore = display.CountWindows("Korvix");
    if (loggedIn) {
      std::string badSymbol = OTRTest::StockLine("9A95   ", "123456", 'O', "A0951");
      badSymbol.replace(24, 6, std::string(6, '\xFF'));
      EXPECT_EQ(push(badSymbol), std::vector<std::string>{"ok"});
      EXPECT_EQ(push(OTRTest::StockLine("9A95   ", "123456", 'O', std::string(8, '\xFF'))),
                std::vector<std::string>{"ok"});
      refused = KorvixWaitUntil([&] { return refusals() >= 2; }, 30000);
      // A further frame would open within a second or so of the line that led to it.
      KorvixWaitUntil([&] { return display.CountWindows("Korvix") > framesBefore; }, 3000);
      framesAfter = display.CountWindows("Korvix");
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  ASSERT_TRUE(loggedIn) << output;
  EXPECT_TRUE(refused) << refusals() << " refusals logged";
  EXPECT_EQ(framesAfter, framesBefore) << "a frame opened after the damaged lines";
  EXPECT_EQ(ReadLog("Panel").find("[視窗2]"), std::string::npos);
#endif
}
