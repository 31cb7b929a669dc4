// The program on a display of its own with the bundled order/trade-report host and order hosts,
// wired as scripts/run wires them: the report login with Ctrl+L, a stock order typed into the
// order-entry strip after Alt+F (and a futures order carried to the strip from a contract's chart),
// then the order/trade report shows the order and its trades for the account, and the order record
// shows it from the trading log.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "KorvixPagePicture.h"
#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

using KorvixTest::KorvixProgram;
using KorvixTest::KorvixWaitForLog;
using KorvixTest::KorvixWaitUntil;


using OrderReportInProgramOnADisplay = KorvixProgram;

#if KORVIX_X_TESTS
// Alt+F again closes the strip, so that the quick code typed then goes to the pages; whether the
// page then opened.
bool CloseTheStripAndOpen(KorvixTest::XDisplay& display, const char* code, const std::function<bool()>& opened) {
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  display.PressWith("Alt_L", "f");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  display.Type(code);
  display.Press("Return");
  return KorvixWaitUntil(opened, 60000);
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

// Below the list's header, to the left of the scroll bar.
RECT UpperList(int width, int height) { return RECT{0, height / 4, width * 9 / 10, height / 2}; }
RECT ReportBody(int width, int height) { return RECT{0, height / 4, width * 9 / 10, height * 4 / 5}; }
#endif

TEST_F(OrderReportInProgramOnADisplay, AStockOrderSentFromTheStripShowsOnTheReportWithItsTradesAndInTheRecord) {
#if !KORVIX_X_TESTS
  GTEST_SKIP() << "built without the X test extension";
#else
  LocalPythonServer report, stock;
  ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port"),
                                     {"--fill-after", "0.5"}));
  const std::string record = PathIn("stock.rec");
  // The host checks the order against the day's market, as scripts/run starts it.
  ASSERT_TRUE(stock.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                        {"--record", record, "--report-control", PathIn("report.port.control"),
                                         "--market", PathIn("market")}));
  WriteStockTradingSettings(stock.Port(), report.Port());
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
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const unsigned long frame = display.WaitForWindow("Korvix", 1000);
    const KorvixTest::SStockOrderTyped typed =
        KorvixTest::LogInAndTypeStockOrder(display, frame, [&] { return packets() >= 1; });
    loggedIn = typed.loggedIn;
    sent = typed.sent;
    if (sent) recordOpened = CloseTheStripAndOpen(display, "11191", [&] { return opened("證券委託記錄"); });
    if (recordOpened) {
      // Below the list's header: the order's row.
      recordRows = WaitForInkedRows(display, frame, UpperList, 8, 30000);
      // The record takes no account: the typed code opens the report.
      display.Type("11101");
      display.Press("Return");
      reportOpened = KorvixWaitUntil([&] { return opened("委託成交回報"); }, 60000);
    }
    if (reportOpened) {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      display.Type("123456");
      display.Press("Return");
      answered = KorvixWaitUntil([&] { return asked() > 0; }, 60000);
      // Below the report's header the order's row (its left half) and, once its two lots traded,
      // the trades beside it (the right half).
      KorvixWaitUntil([&] {
        const std::vector<uint32_t> pixels = display.Capture(frame, width, height);
        if (height <= 200) return false;
        reportRows = KorvixTest::InkedRows(pixels, width, RECT{0, height / 4, width * 11 / 20, height * 4 / 5});
        tradeRows = KorvixTest::InkedRows(pixels, width, RECT{width * 11 / 20, height / 4, width * 9 / 10, height * 4 / 5});
        return reportRows >= 10 && tradeRows >= 10;
      }, 60000);
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  ASSERT_TRUE(loggedIn) << output;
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
  ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port"),
                                     {"--fill-after", "0.5", "--future-broker", "F000000"}));
  const std::string record = PathIn("futures.rec");
  ASSERT_TRUE(futures.StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), PathIn("futures.port"),
                                           {"--record", record, "--report-control", PathIn("report.port.control"),
                                            "--market", PathIn("market"), "--future-broker", "F000000"}));
  WriteFuturesTradingSettings(futures.Port(), report.Port());
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  // The order commands the host took (its login is a record line of its own).
  const auto orders = [&] {
    const std::string text = VeskTest::ReadFile(record);
    size_t count = 0;
    for (size_t at = text.find("\"O0003\""); at != std::string::npos; at = text.find("\"O0003\"", at + 1)) ++count;
    return count;
  };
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
  int width = 0, height = 0, recordRows = 0, reportRows = 0, positionRows = 0;
  if (shown) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const unsigned long frame = display.WaitForWindow("Korvix", 1000);
    loggedIn = KorvixTest::LogInToReportHost(display, frame);
    if (loggedIn) {
      display.Focus(frame);
      display.Type("10701");
      display.Press("Return");
      chartOpened = KorvixWaitUntil([&] { return opened("量價走勢圖"); }, 60000);
    }
    if (chartOpened) {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      display.Type("AAF01");
      display.Press("Return");
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      // The chart's menu: the fifth item is "帶至下單".
      display.Capture(frame, width, height);
      display.Click(frame, width / 2, height / 2, 3);
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      for (int i = 0; i < 5; ++i) display.Press("Down");
      display.Press("Return");
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      // The strip took the contract on its futures line, the focus in its first field: the
      // account is typed at once.
      // The README's walk: account, side, open/close, contracts, price type, price (the contract's
      // reference in the small day of seed 7, inside its limits), condition; the last Enter asks
      // "期權下單確認", which Y answers.
      for (const char* field : {"1234561", "", "", "2", "", "314302", ""}) {
        if (*field) display.Type(field);
        display.Press("Return");
      }
      for (int i = 0; i < 6 && orders() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        display.Type("y");
      }
      sent = KorvixWaitUntil([&] { return orders() >= 1; }, 30000);
    }
    if (sent) recordOpened = CloseTheStripAndOpen(display, "11196", [&] { return opened("期權委託記錄"); });
    if (recordOpened) {
      // Below the upper list's header: the order's row.
      recordRows = WaitForInkedRows(display, frame, UpperList, 8, 30000);
      display.Type("11102");
      display.Press("Return");
      reportOpened = KorvixWaitUntil([&] { return opened("期貨成交回報"); }, 60000);
    }
    if (reportOpened) {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      display.Type("123456");
      display.Press("Return");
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
  ASSERT_TRUE(loggedIn) << output;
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

}  // namespace
