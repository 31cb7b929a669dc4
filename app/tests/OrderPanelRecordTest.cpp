// The order record panels 11_9_1 and 11_9_6: the day logs read back by the layout their writer
// gives each line (the stock lines built as the stock order handler formats them, the futures
// lines by the landed futures log writer itself), the legacy stock log as the panel reads it, the
// panels opened by their quick codes in the frame after the order-report login, the chosen order's
// changes, the reload, and a round trip through the stock order handler to the stock order-host
// peer and back through the day log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskSerializableMap.h"
#include "CKorvixMainFrame.h"
#include "AccountPanelTables.h"
#include "CKorvix_11_1_14_Panel.h"
#include "CKorvix_11_9_1_Panel.h"
#include "CKorvix_11_9_2_Panel.h"
#include "CKorvix_11_9_6_Panel.h"
#include "CTradingStockHandler.h"
#include "ConfigPaths.h"
#include "KorvixAccountPanelFixture.h"
#include "KorvixOrderPanelFixture.h"
#include "KorvixDataCtrlMessages.h"
#include "LocalPythonServer.h"
#include "OrderRecordLogs.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "TestSupport.h"
#include "TradingLogText.h"
#include "TradingMessages.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

using OrderRecordLogs::FutureRow;
using OrderRecordLogs::StockRow;

constexpr const char* kOrderPanelDate = "20261218";

// ---- stock day-log lines as the stock order handler writes them ----

std::string OrderPanelStockOrder(const char* account, const char* symbol, char side, const char* price, const char* qty,
                                 const char* time = "093015") {
  char line[256];
  snprintf(line, sizeof line, "Order ,%s,%s,09:30:15_100,%10s,%10s,%10s,%c,%10s,%c,%c,%c,%10s,%6s,%c,%c",
           kOrderPanelDate, time, "9A95", "1", account, '0', symbol, side, '0', '2', price, qty, '0', 'R');
  return line;
}

std::string OrderPanelStockChange(const char* head, char kind, const char* account, const char* orderNo,
                                  const char* symbol, const char* qty) {
  char line[256];
  snprintf(line, sizeof line, "%s,%s,093100,09:31:00_300,%10s,%10s,%c,%10s,%10s,%c,%10s,%c,%c,%10s,%6s,%c,%c,%c",
           head, kOrderPanelDate, "9A95", "1", kind, account, orderNo, '0', symbol, 'B', '0', "600.00", qty, 'R', '2',
           '0');
  return line;
}

std::string OrderPanelStockResult(const char* tag, const char* code, const char* orderNo, const char* text) {
  char line[512];
  snprintf(line, sizeof line, "%s_Result,%s,093016,09:30:16_200(12),%20s,%15s,%8s,%10s,%s", tag, kOrderPanelDate,
           "成功", "127.0.0.1", code, orderNo, text);
  return line;
}

// A line as earlier versions of the handler wrote it: an empty field after the PC time.
std::string OrderPanelWithLegacyGap(const std::string& line) {
  size_t at = 0;
  for (int i = 0; i < 4 && at != std::string::npos; ++i) at = line.find(',', at + (i ? 1 : 0));
  return at == std::string::npos ? line : line.substr(0, at) + "," + line.substr(at);
}

std::vector<CString> OrderPanelLines(const std::vector<std::string>& lines) {
  std::vector<CString> out;
  for (const std::string& line : lines) out.emplace_back(line.c_str());
  return out;
}

// The day log of `written` lines, or as earlier versions of the handler wrote them (`legacy`).
std::vector<CString> OrderPanelStockLog(const std::vector<std::string>& written, bool legacy) {
  std::vector<CString> out;
  for (const std::string& line : written) out.emplace_back((legacy ? OrderPanelWithLegacyGap(line) : line).c_str());
  return out;
}

// ---- futures day-log lines from the landed writer ----

std::string OrderPanelFutureCommand(const char* func, const char* orderSlip, const char* price) {
  std::string text = "1|K01|<root><task>O0003";
  const std::pair<const char*, const char*> elements[] = {
      {"EKEY", "1"},   {"CAXX", ""},         {"NLIN", "R"},   {"USID", "77"},   {"IPADx", "127.0.0.1"},
      {"FUNC", func},  {"OMKT", "F"},        {"MKTT", "0"},   {"CMBF", "1"},    {"BHNO", "F02"},
      {"ACNO", "1234567"}, {"ODNO", orderSlip}, {"BUYS", "B"}, {"SYMB", "TXFL6"}, {"PRCF", ""},
      {"OPRC", price}, {"OQTY", "1"},        {"OKND", "0"},   {"OTYP", "L"},    {"COND", "R"},
      {"BUY2", ""},    {"SYM2", ""},         {"FILL", ""},    {"EKEYDATA", ""}};
  for (const auto& [tag, value] : elements) text += std::string("<") + tag + ">" + value + "</" + tag + ">";
  return text + "</task></root>#3#3#3END";
}

std::string OrderPanelFutureSend(const char* func, const char* orderSlip, const char* price, const char* time,
                                 int change) {
  CString tradeTime;
  tradeTime.Format("%s,%s,09:30:15_001", kOrderPanelDate, time);
  return TradingLog::FutureSendLine(OrderPanelFutureCommand(func, orderSlip, price).c_str(), change, tradeTime).GetString();
}

std::string OrderPanelFutureResult(const char* retInfo, const char* message, const char* time = "093016") {
  TradingType::STradeOrderResult result;
  result.strRetInfo = retInfo;
  result.strMessage = message;
  CString tradeTime;
  tradeTime.Format("%s,%s,09:30:16_001", kOrderPanelDate, time);
  return TradingLog::FutureResultLine(TradingType::eEvtOrderReply, "127.0.0.1", tradeTime, result).GetString();
}

// An ASCII "Send" line of the given width whose order is read as 1 lot of TXFL6.
std::string OrderPanelPaddedSend(size_t width) {
  std::string line =
      "Send,20261218,093015,09:30:15_001,1,K01,O00031 , ,R ,77 ,127.0.0.1 ,01 ,F ,0 ,1 ,F02 ,1234567 , ,B ,TXFL6 , ,"
      "17000 ,1 ,0 ,L ,R , , , , ,";
  line.resize(width, ' ');
  return line;
}

// ---- the readers ----

TEST(OrderPanelLogs, StockDayLogOrdersChangesAndResultsAsTheWriterLaysThemOut) {
  const std::vector<std::string> written = {
      OrderPanelStockOrder("1234567", "2330", 'B', "600.00", "2"),
      OrderPanelStockResult("", "00000", "A0001", "委託成功,已收單,請留意"),
      OrderPanelStockChange("Change", '2', "1234567", "A0001", "2330", "2"),
      OrderPanelStockResult("", "00000", "A0001", "委託成功"),
      // A change of an order this workstation did not send today.
      OrderPanelStockChange("Change", '3', "1234567", "Z0009", "2330", "1"),
      OrderPanelStockResult("", "00000", "Z0009", "委託成功"),
      // A failure the handler writes without code and order number.
      OrderPanelStockOrder("123456", "1101", 'S', "40.00", "1", "093200"),
      OrderPanelStockResult("", "", "", "連線失敗"),
      // What follows the result of an order that may be at the host: no row of its own.
      std::string("Unknown,") + kOrderPanelDate + ",093200,09:32:00_001,3,委託結果不明，請查詢委託回報",
      "Other,line,ignored",
  };
  for (const bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "an empty field after the PC time" : "as written now");
    OrderRecordLogs::StockRecords records;
    OrderRecordLogs::ReadStockTradeLog(OrderPanelStockLog(written, legacy), records);
    ASSERT_EQ(records.orders.size(), 3u);
    const StockRow& first = records.orders[0];
    EXPECT_EQ(first.strOrderNo, "A0001");
    EXPECT_EQ(first.strAccount, "123456-7") << "a seven-character account gets a dash before its seventh";
    EXPECT_EQ(first.strSymbol, "2330");
    EXPECT_EQ(first.chSide, 'B');
    EXPECT_EQ(first.chPriceType, '2');
    EXPECT_EQ(first.chCondition, 'R');
    EXPECT_DOUBLE_EQ(first.dPrice, 600.0);
    EXPECT_EQ(first.nQty, 2);
    EXPECT_EQ(first.strDate, kOrderPanelDate);
    EXPECT_EQ(first.strTime, "093015");
    EXPECT_EQ(first.strHead1, "9A95");
    EXPECT_EQ(first.strServer, "127.0.0.1");
    EXPECT_EQ(first.strStatus, "委託成功,已收單,請留意") << "a result text with commas shows whole";
    EXPECT_EQ(first.chChangeKind, '2') << "the order takes its cancel's kind";
    EXPECT_EQ(records.orders[1].strOrderNo, "Z0009");
    EXPECT_EQ(records.orders[1].nNoLocalOrder, 1);
    EXPECT_EQ(records.orders[1].strStatus, "#改單 委託成功");
    EXPECT_EQ(records.orders[2].strAccount, "123456") << "six characters stay as they are";
    EXPECT_EQ(records.orders[2].strResultCode, "");
    EXPECT_EQ(records.orders[2].strOrderNo, "");
    EXPECT_EQ(records.orders[2].strStatus, "連線失敗") << "an empty code and order number keep their places";
    const std::vector<StockRow> cancel = OrderRecordLogs::RecordsOf(records.details, "A0001");
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel[0].strStatus, "刪單 委託成功");
    EXPECT_EQ(cancel[0].nQty, 2);
    EXPECT_EQ(OrderRecordLogs::RecordsOf(records.details, "Z0009").size(), 1u);
    EXPECT_TRUE(OrderRecordLogs::RecordsOf(records.details, "X0000").empty());
  }
}

// An order timed out, its time-out and the unknown outcome logged; the host's answer came later and
// has its "Late" line, naming the order line by its workstation time: the order shows the host's
// number and word. A late line naming no timed-out order changes nothing.
TEST(OrderPanelLogs, AnAnswerLoggedAfterTheTimeOutGivesTheTimedOutOrderItsNumber) {
  std::string second = OrderPanelStockOrder("123456", "1101", 'S', "40.00", "1", "093200");
  second.replace(second.find("09:30:15_100"), 12, "09:32:00_100");
  const std::string timeOut = std::string("_Result,") + kOrderPanelDate + ",093030,09:30:30_100(15000)," +
                              std::string(16, ' ') + "失敗,      127.0.0.1," + std::string(8, ' ') + "," +
                              std::string(10, ' ') + ",TimeOut";
  const auto late = [](const char* orderLine, const char* orderNo) {
    return std::string("Late,") + kOrderPanelDate + ",093300,09:33:00_500(150000)," + orderLine + "," +
           std::string(16, ' ') + "成功,      127.0.0.1,   00000,     " + orderNo + ",委託成功,已收單";
  };
  const std::vector<std::string> written = {
      OrderPanelStockOrder("1234567", "2330", 'B', "600.00", "2"),
      timeOut,
      std::string("Unknown,") + kOrderPanelDate + ",093030,09:30:30_101,3,委託結果不明，請查詢委託回報",
      second,
      OrderPanelStockResult("", "00000", "A0005", "委託成功"),
      late("09:29:59_999", "Z0001"),
      late("09:30:15_100", "A0004"),
  };
  OrderRecordLogs::StockRecords records;
  OrderRecordLogs::ReadStockTradeLog(OrderPanelLines(written), records);
  ASSERT_EQ(records.orders.size(), 2u);
  EXPECT_EQ(records.orders[0].strSymbol, "2330");
  EXPECT_EQ(records.orders[0].strOrderNo, "A0004");
  EXPECT_EQ(records.orders[0].strResultCode, "00000");
  EXPECT_EQ(records.orders[0].strStatus, "委託成功,已收單");
  EXPECT_EQ(records.orders[1].strOrderNo, "A0005");
  EXPECT_EQ(records.orders[1].strStatus, "委託成功");
  // Without its late line the order stays as its time-out left it.
  OrderRecordLogs::StockRecords before;
  OrderRecordLogs::ReadStockTradeLog(OrderPanelLines({written.begin(), written.end() - 1}), before);
  ASSERT_EQ(before.orders.size(), 2u);
  EXPECT_EQ(before.orders[0].strOrderNo, "");
  EXPECT_EQ(before.orders[0].strStatus, "TimeOut");
}

TEST(OrderPanelLogs, StockMultipleChangesWaitForTheirOwnResults) {
  const std::vector<std::string> written = {
      OrderPanelStockOrder("1234567", "2330", 'B', "600.00", "3"),
      OrderPanelStockResult("", "00000", "A0001", "委託成功"),
      OrderPanelStockChange("A0001_MultiChange", '2', "1234567", "A0001", "2330", "3"),
      OrderPanelStockChange("A0002_MultiChange", '2', "1234567", "A0002", "2330", "1"),
      OrderPanelStockResult("A0002", "00000", "A0002", "委託成功"),
      OrderPanelStockResult("A0001", "E0101", "A0001", "已成交"),
  };
  for (const bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "an empty field after the PC time" : "as written now");
    OrderRecordLogs::StockRecords records;
    OrderRecordLogs::ReadStockTradeLog(OrderPanelStockLog(written, legacy), records);
    ASSERT_EQ(records.orders.size(), 2u);
    EXPECT_EQ(records.orders[0].nMultiDelete, 1);
    EXPECT_EQ(records.orders[0].nNoLocalOrder, 0);
    EXPECT_EQ(records.orders[0].strStatus, "委託成功");
    EXPECT_EQ(records.orders[1].strOrderNo, "A0002");
    EXPECT_EQ(records.orders[1].nMultiDelete, 1);
    EXPECT_EQ(records.orders[1].strStatus, "#刪單 委託成功");
    const std::vector<StockRow> first = OrderRecordLogs::RecordsOf(records.details, "A0001");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].strResultCode, "E0101");
    EXPECT_EQ(first[0].strStatus, "已成交");
    EXPECT_TRUE(records.pending.empty()) << "each result takes its change out of the waiting ones";
  }
}

TEST(OrderPanelLogs, LegacyStockLogCommandsRepliesAndFailures) {
  OrderRecordLogs::StockRecords records;
  OrderRecordLogs::ReadLegacyStockLog(
      OrderPanelLines({
          "[1] Date:20261218 Time:090001 Server:S1",
          "送出股票下單: R0 R1 1234567 0 2330 B 0 2 600.5 3 x R",
          "[2] Date:20261218 Time:090002 Server:S1",
          "收到股票下單: 00000 A0001 委託成功",
          "[3] Date:20261218 Time:090003 Server:S1",
          "送出股票下單: R0 R1 1234567 0 1101 S 0 2 40 1 x R",
          "[4] Date:20261218 Time:090004 Server:S1",
          "收到股票下單: E0012 價格超過漲跌停   請重新輸入",
          "[5] Date:20261218 Time:090005 Server:S2",
          "送出股票刪單改量: R0 R1 2 1234567 A0001 0 2330 B 0 600.5 3 x R",
          "[6] Date:20261218 Time:090006 Server:S2",
          "收到股票刪單改量: 00000 成功",
          "[7] Date:20261218 Time:090007 Server:S2",
          "送出股票下單: R0 R1 1234567 0 2603 B 0 2 abc 1 x R",
          "送出股票下單失敗: 1234567",
          "[8] Date:20261218 Time:090008 Server:S3",
          "送出股票下單: R0 R1 1234567 0 2317 B 0 2 100 1 x R",
      }),
      records);
  ASSERT_EQ(records.orders.size(), 3u);
  EXPECT_EQ(records.orders[0].strOrderNo, "A0001");
  EXPECT_EQ(records.orders[0].strStatus, "委託成功");
  EXPECT_EQ(records.orders[0].strAccount, "123456-7");
  EXPECT_EQ(records.orders[0].strTime, "090001");
  EXPECT_EQ(records.orders[0].nLegacyRow, 1);
  EXPECT_EQ(records.orders[0].chChangeKind, '2');
  EXPECT_DOUBLE_EQ(records.orders[0].dPrice, 600.5);
  EXPECT_EQ(records.orders[1].strResultCode, "E0012");
  EXPECT_EQ(records.orders[1].strStatus, "價格超過漲跌停   請重新輸入") << "the rest of the reply line";
  EXPECT_EQ(records.orders[1].strOrderNo, "");
  EXPECT_EQ(records.orders[2].strSymbol, "2317") << "a command without reply at the end is still listed";
  EXPECT_EQ(records.orders[2].strServer, "S3");
  const std::vector<StockRow> cancel = OrderRecordLogs::RecordsOf(records.details, "A0001");
  ASSERT_EQ(cancel.size(), 1u);
  EXPECT_EQ(cancel[0].strStatus, "刪單 成功");
  EXPECT_EQ(cancel[0].strServer, "S2");
}

TEST(OrderPanelLogs, FutureDayLogFromTheWritersLines) {
  const std::string send = OrderPanelFutureSend("01", "", "17000", "093015", 0);
  ASSERT_GE(Platform::Big5Width(send), 177u) << send;
  std::vector<FutureRow> orders;
  OrderRecordLogs::FutureDetailMap details;
  OrderRecordLogs::ReadFutureTradeLog(
      OrderPanelLines({
          send,
          OrderPanelFutureResult("F0001", "委託成功"),
          // A later change (FUNC 04) and then an earlier one: the row shows the later.
          OrderPanelFutureSend("04", "F0001", "17050", "093500", 1),
          OrderPanelFutureResult("F0001", "改價成功", "093501"),
          OrderPanelFutureSend("02", "F0001", "17050", "093400", 1),
          OrderPanelFutureResult("F0001", "減量成功", "093401"),
          "Msg,20261218,093600,09:36:00_000,連線成功,      127.0.0.1,",
          "Send|20261218|093700|" + std::string(200, 'x'),
      }),
      orders, details);
  ASSERT_EQ(orders.size(), 1u);
  const FutureRow& row = orders[0];
  EXPECT_EQ(row.strOrderNo, "F0001");
  EXPECT_EQ(row.strStatus, "委託成功");
  EXPECT_EQ(row.strAccount, "1234567");
  EXPECT_EQ(row.strSymbol, "TXFL6");
  EXPECT_EQ(row.strPrice, "17000");
  EXPECT_EQ(row.strQty, "1");
  EXPECT_EQ(row.strBranch, "F02");
  EXPECT_EQ(row.strUsid, "77");
  EXPECT_EQ(row.strIpAddress, "127.0.0.1");
  EXPECT_EQ(row.chMarket, 'F');
  EXPECT_EQ(row.chSide, 'B');
  EXPECT_EQ(row.chTradeKind, '0');
  EXPECT_EQ(row.chPriceType, 'L');
  EXPECT_EQ(row.chCondition, 'R');
  EXPECT_EQ(row.chPriceFlag, '\0') << "the empty price flag keeps its place";
  EXPECT_EQ(row.strResultInfo, "127.0.0.1");
  EXPECT_EQ(row.strOrderFunc, "04") << "the later change wins";
  const std::vector<FutureRow> changes = OrderRecordLogs::RecordsOf(details, "F0001");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].strStatus, "改價成功");
  EXPECT_EQ(changes[0].strPrice, "17050");
  EXPECT_EQ(changes[1].strOrderFunc, "02");
}

TEST(OrderPanelLogs, FutureResultTextsAndSendLengths) {
  struct Case {
    std::vector<std::string> lines;
    size_t rows;
    const char* orderNo;
    const char* status;
  };
  const Case cases[] = {
      {{OrderPanelPaddedSend(176), OrderPanelFutureResult("F0002", "OK")}, 1, "F0002", "OK"},  // the result alone
      {{OrderPanelPaddedSend(177), OrderPanelFutureResult("F0002", "OK")}, 1, "F0002", "OK"},
      // A text whose eleventh character is ':' (a time): no order number, the whole text.
      {{OrderPanelPaddedSend(177), "Result,20261218,093016,t,成功,127.0.0.1,2026/12/18:09:30 主機忙碌"},
       1, "", "2026/12/18:09:30 主機忙碌"},
      // The host's answer without an order number.
      {{OrderPanelPaddedSend(177), OrderPanelFutureResult("", "價格錯誤")}, 1, "", " 價格錯誤"},
      {{OrderPanelPaddedSend(177), "Result,20261218,093016,t,失敗,127.0.0.1,99999  超過回覆時限"}, 1, "", "超過回覆時限"},
      // Without the writer's gap: six characters of order number, the text from the eighth.
      {{OrderPanelPaddedSend(177), "Result,20261218,093016,t,成功,127.0.0.1,F00003 已收單"}, 1, "F00003", "已收單"},
      // "Msg" drops the command taken before it.
      {{OrderPanelPaddedSend(177), "Msg,連線中斷", OrderPanelFutureResult("F0004", "OK")}, 1, "F0004", "OK"},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    std::vector<FutureRow> orders;
    OrderRecordLogs::FutureDetailMap details;
    OrderRecordLogs::ReadFutureTradeLog(OrderPanelLines(c.lines), orders, details);
    ASSERT_EQ(orders.size(), c.rows) << "case " << i;
    EXPECT_EQ(orders[0].strOrderNo, c.orderNo) << "case " << i;
    EXPECT_EQ(orders[0].strStatus, c.status) << "case " << i;
  }
  // The symbol is read only from a taken command.
  std::vector<FutureRow> orders;
  OrderRecordLogs::FutureDetailMap details;
  OrderRecordLogs::ReadFutureTradeLog(OrderPanelLines({OrderPanelPaddedSend(176), OrderPanelFutureResult("F1", "OK")}),
                                      orders, details);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].strSymbol, "") << "a Send line of 176 characters is not taken";
  orders.clear();
  OrderRecordLogs::ReadFutureTradeLog(OrderPanelLines({OrderPanelPaddedSend(177), OrderPanelFutureResult("F1", "OK")}),
                                      orders, details);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].strSymbol, "TXFL6");
  // A kind followed by '|' instead of ',' is no "Send" line; inside a taken line '|' parts fields.
  std::string barred = OrderPanelPaddedSend(177);
  barred[4] = '|';
  std::string piped = OrderPanelPaddedSend(177);
  piped.replace(piped.find(",TXFL6"), 1, "|");
  orders.clear();
  OrderRecordLogs::ReadFutureTradeLog(OrderPanelLines({barred, OrderPanelFutureResult("F1", "OK"), piped,
                                                       OrderPanelFutureResult("F2", "OK")}),
                                      orders, details);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].strSymbol, "");
  EXPECT_EQ(orders[1].strSymbol, "TXFL6");
}

// ---- the panels in the frame ----

class OrderPanelRecord : public KorvixTest::OrderPanelFixture {
 protected:
  void TearDown() override {
    if (app) app->m_pMainWnd = mainBefore;
    CTradingStockHandler::DestroyInstance();
    VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(FALSE);
    for (const char* prefix : {"Trade", "TradeFuture"}) std::filesystem::remove(DayLog(prefix));
    OrderPanelFixture::TearDown();
  }
  static std::string DayLog(const char* prefix) {
    return OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), prefix, OrderRecordLogs::TodayText()).GetString();
  }
  static void WriteDayLog(const char* prefix, const std::vector<std::string>& lines, bool append = false) {
    std::filesystem::create_directories(std::filesystem::path(DayLog(prefix)).parent_path());
    std::ofstream out(DayLog(prefix), append ? std::ios::app : std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  static std::string Cell(CKorvixTradingLogBase& grid, int row, int column) {
    _FIELDINDIRECT cell;
    cell.strText.Empty();
    grid.OnGetDisplayInfo(static_cast<UINT>(row), static_cast<UINT>(column), cell);
    return cell.strText.GetString();
  }
  template <class Panel>
  Panel* OpenByCode(const char* code) {
    if (!TypeCode(code)) return nullptr;
    Settle(2);
    return dynamic_cast<Panel*>(Shown());
  }
};

TEST_F(OrderPanelRecord, TheStockRecordOpensByItsQuickCodeWithTheDayLogAndTheChosenOrdersChanges) {
  WriteDayLog("Trade", {OrderPanelStockOrder("1234567", "2330", 'B', "600.00", "2"),
                        OrderPanelStockResult("", "00000", "A0001", "委託成功"),
                        OrderPanelStockOrder("1234567", "1101", 'S', "40.00", "1", "093200"),
                        OrderPanelStockResult("", "00000", "A0002", "委託成功"),
                        OrderPanelStockChange("Change", '2', "1234567", "A0001", "2330", "2"),
                        OrderPanelStockResult("", "00000", "A0001", "委託成功")});
  auto* panel = OpenByCode<CKorvix_11_9_1_Panel>("11191");
  ASSERT_NE(panel, nullptr) << "11191 opens 證券委託記錄 after the report login";
  EXPECT_EQ(ShownPanelId(), CKorvix_11_9_1_Panel::kPanelId);
  ASSERT_EQ(panel->OrderList().GetShownRows().size(), 2u);
  EXPECT_EQ(panel->BarText(CKorvix_11_9_1_Panel::kOrderCountText), "委託筆數 : 2");
  EXPECT_EQ(Cell(panel->OrderList(), 0, 0).find("A0001"), 0u);
  EXPECT_EQ(Cell(panel->OrderList(), 0, 1), "123456-7");
  EXPECT_EQ(Cell(panel->OrderList(), 1, 0).find("A0002"), 0u);

  // The upper grid names an order: its changes go to the lower one.
  panel->SendMessage(WM_KORVIX_LIST_NOTIFY, reinterpret_cast<WPARAM>("A0001"), CKorvixOrderRecordPanel::kUpperId);
  ASSERT_EQ(panel->DetailList().GetShownRows().size(), 1u);
  EXPECT_EQ(panel->DetailList().GetShownRows()[0].strStatus, "刪單 委託成功");
  EXPECT_EQ(panel->BarText(CKorvix_11_9_1_Panel::kDetailCountText), "刪/改單筆數 : 1");
  // The lower grid's own notices change nothing.
  panel->SendMessage(WM_KORVIX_LIST_NOTIFY, reinterpret_cast<WPARAM>("A0002"), CKorvixOrderRecordPanel::kLowerId);
  EXPECT_EQ(panel->DetailList().GetShownRows().size(), 1u);
  // An order without changes shows none; no order writes 0.
  panel->SendMessage(WM_KORVIX_LIST_NOTIFY, reinterpret_cast<WPARAM>("A0002"), CKorvixOrderRecordPanel::kUpperId);
  EXPECT_TRUE(panel->DetailList().GetShownRows().empty());
  EXPECT_EQ(panel->BarText(CKorvix_11_9_1_Panel::kDetailCountText), "刪/改單筆數 : 0");

  // The frame's notice after an order result reads the log again.
  WriteDayLog("Trade", {OrderPanelStockOrder("1234567", "2603", 'B', "30.00", "5", "100000"),
                        OrderPanelStockResult("", "00000", "A0003", "委託成功")}, true);
  frame->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 1, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel->OrderList().GetShownRows().size(), 3u);
  EXPECT_EQ(panel->BarText(CKorvix_11_9_1_Panel::kOrderCountText), "委託筆數 : 3");

  // The menu: reload and back.
  const std::vector<KorvixTest::PanelMenuItem> menu = RightClick();
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].text, "重新查詢          /");
  EXPECT_EQ(menu[1].text, "回上一畫面\t\tEsc");
}

TEST_F(OrderPanelRecord, WithoutLogsTodayBothListsAreEmptyAndTheCountIsZero) {
  for (PanelId id : {CKorvix_11_9_1_Panel::kPanelId, CKorvix_11_9_6_Panel::kPanelId})
    EXPECT_TRUE(GetPanelRegistry()->HasOwnViewClass(id)) << id;
  auto* panel = OpenByCode<CKorvix_11_9_1_Panel>("11191");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->OrderList().GetShownRows().empty());
  EXPECT_TRUE(panel->DetailList().GetShownRows().empty());
  EXPECT_EQ(panel->BarText(CKorvix_11_9_1_Panel::kOrderCountText), "委託筆數 : 0");
  auto* futures = OpenByCode<CKorvix_11_9_6_Panel>("11196");
  ASSERT_NE(futures, nullptr);
  EXPECT_TRUE(futures->OrderList().GetShownRows().empty());
  EXPECT_EQ(futures->OrderCountText(), "委託筆數 : 0");
}

TEST_F(OrderPanelRecord, TheFuturesRecordOpensByItsQuickCodeWithTheWritersLines) {
  WriteDayLog("TradeFuture", {OrderPanelFutureSend("01", "", "17000", "093015", 0),
                              OrderPanelFutureResult("F0001", "委託成功"),
                              OrderPanelFutureSend("04", "F0001", "17050", "093500", 1),
                              OrderPanelFutureResult("F0001", "改價成功", "093501")});
  auto* panel = OpenByCode<CKorvix_11_9_6_Panel>("11196");
  ASSERT_NE(panel, nullptr) << "11196 opens 期權委託記錄";
  ASSERT_EQ(panel->OrderList().GetShownRows().size(), 1u);
  EXPECT_EQ(panel->OrderCountText(), "委託筆數 : 1");
  EXPECT_EQ(Cell(panel->OrderList(), 0, 0).find("F0001"), 0u);
  EXPECT_EQ(Cell(panel->OrderList(), 0, 0).back(), 'M') << "the row shows its latest change";
  EXPECT_EQ(Cell(panel->OrderList(), 0, 1), "123456-7");
  EXPECT_EQ(Cell(panel->OrderList(), 0, 3), "新買");
  EXPECT_EQ(Cell(panel->OrderList(), 0, 5), "17000");
  EXPECT_EQ(Cell(panel->OrderList(), 0, 7), "委託成功");
  panel->SendMessage(WM_KORVIX_LIST_NOTIFY, reinterpret_cast<WPARAM>("F0001"), CKorvixOrderRecordPanel::kUpperId);
  ASSERT_EQ(panel->DetailList().GetShownRows().size(), 1u);
  EXPECT_EQ(panel->DetailCountText(), "刪/改單筆數 : 1");
  EXPECT_EQ(Cell(panel->DetailList(), 0, 5), "17050");
  // An empty choice empties the lower grid and leaves the counts.
  panel->SendMessage(WM_KORVIX_LIST_NOTIFY, 0, CKorvixOrderRecordPanel::kUpperId);
  EXPECT_TRUE(panel->DetailList().GetShownRows().empty());
  EXPECT_EQ(panel->DetailCountText(), "刪/改單筆數 : 1");
  // '/' reads the log again.
  WriteDayLog("TradeFuture", {OrderPanelFutureSend("01", "", "16990", "100000", 0), OrderPanelFutureResult("F0002", "委託成功")},
              true);
  EXPECT_EQ(panel->OnPanelKey(16), 1);
  EXPECT_EQ(panel->OrderList().GetShownRows().size(), 2u);
  EXPECT_EQ(panel->OrderCountText(), "委託筆數 : 2");
}

TEST_F(OrderPanelRecord, AStockOrderAndItsCancelSentThroughTheHandlerComeBackFromTheDayLog) {
  LocalPythonServer stockPeer;
  const std::string record = PathIn("stock.rec");
  ASSERT_TRUE(stockPeer.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                            {"--record", record, "--order-no", "A0077"}));
  ASSERT_NO_FATAL_FAILURE(UseStockHost(stockPeer.Port()));
  CTradingStockHandler* handler = CTradingStockHandler::Instance();
  // The handler tells the program's main window, which tells its views.
  MakeFrameTheMainWindow();

  auto* panel = OpenByCode<CKorvix_11_9_1_Panel>("11191");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->OrderList().GetShownRows().empty());
  auto resultLines = [&] {
    std::ifstream in(DayLog("Trade"));
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find("_Result") != std::string::npos ? 1 : 0;
    return count;
  };
  auto reloadIfNoMainWindow = [&] {
    if (!app) frame->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 1, 0);
    Platform::PumpUntilIdle();
  };
  CString cmd, func;
  ASSERT_EQ(handler->MakeStkOrderCmdCT("9A95", "1", "1234567", '0', "2330", 'B', '0', '2', "600.00", "2", ' ', 'R', cmd,
                                       func),
            TradingType::eFieldOK);
  ASSERT_EQ(handler->SendTradingCmd(panel->GetSafeHwnd(), func, cmd, 1, 0, ""), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return resultLines() == 1; }, 60000));
  reloadIfNoMainWindow();
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->OrderList().GetShownRows().size() == 1; }, 60000));
  const StockRow order = panel->OrderList().GetShownRows()[0];
  EXPECT_EQ(order.strOrderNo, "A0077");
  EXPECT_EQ(order.strAccount, "123456-7");
  EXPECT_EQ(order.strSymbol, "2330");
  EXPECT_EQ(order.nQty, 2);
  EXPECT_DOUBLE_EQ(order.dPrice, 600.0);
  EXPECT_EQ(order.strResultCode, "00000");
  EXPECT_NE(order.strStatus.Find("委託成功"), -1) << order.strStatus;

  ASSERT_EQ(handler->MakeStkChangeCmdCT("9A95", "1", '2', "1234567", "A0077", '0', "2330", 'B', '0', '0', "600.00", "2",
                                        ' ', cmd, func),
            TradingType::eFieldOK);
  ASSERT_EQ(handler->SendTradingCmd(panel->GetSafeHwnd(), func, cmd, 1, 0, ""), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return resultLines() == 2; }, 60000));
  reloadIfNoMainWindow();
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->OrderList().GetShownRows().size() == 1 &&
                                                panel->OrderList().GetShownRows()[0].chChangeKind == '2'; },
                                  60000));
  panel->SendMessage(WM_KORVIX_LIST_NOTIFY, reinterpret_cast<WPARAM>("A0077"), CKorvixOrderRecordPanel::kUpperId);
  ASSERT_EQ(panel->DetailList().GetShownRows().size(), 1u);
  EXPECT_EQ(panel->DetailList().GetShownRows()[0].chChangeKind, '2');
  EXPECT_EQ(panel->DetailList().GetShownRows()[0].strOrderNo, "A0077") << "the change's answer names no order";
  EXPECT_EQ(panel->DetailList().GetShownRows()[0].strStatus, "刪單 委託成功");
}

// The page on a clock the test moves, so that an order's reply timer runs out at once.
class OrderPanelRecordOnAVirtualClock : public OrderPanelRecord {
 protected:
  Platform::VirtualClock clock{Platform::NowUnixMs()};
};

// The host keeps its answer past the reply timer: the record shows the order as timed out, then,
// once the answer came and was logged, under the host's number.
TEST_F(OrderPanelRecordOnAVirtualClock, AnOrderAnsweredAfterItsTimeOutShowsTheHostsNumberOnceTheAnswerIsLogged) {
  LocalPythonServer stockPeer;
  const std::string record = PathIn("stock.rec"), release = PathIn("release");
  ASSERT_TRUE(stockPeer.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                            {"--record", record, "--order-no", "A0004", "--script", "late",
                                             "--release", release}));
  ASSERT_NO_FATAL_FAILURE(UseStockHost(stockPeer.Port()));
  CTradingStockHandler* handler = CTradingStockHandler::Instance();
  MakeFrameTheMainWindow();
  auto* panel = OpenByCode<CKorvix_11_9_1_Panel>("11191");
  ASSERT_NE(panel, nullptr);
  const auto reload = [&] {
    if (!app) frame->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 1, 0);
    Platform::PumpUntilIdle();
  };
  const auto shows = [&](const char* orderNo, const char* status) {
    const std::vector<StockRow> rows = panel->OrderList().GetShownRows();
    return rows.size() == 1 && rows[0].strOrderNo == orderNo && rows[0].strStatus.Find(status) >= 0;
  };
  CString cmd, func;
  ASSERT_EQ(handler->MakeStkOrderCmdCT("9A95", "1", "1234567", '0', "2330", 'B', '0', '2', "600.00", "2", ' ', 'R', cmd,
                                       func),
            TradingType::eFieldOK);
  ASSERT_EQ(handler->SendTradingCmd(panel->GetSafeHwnd(), func, cmd, 1, 0, ""), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return VeskTest::ReadFile(record).size() > 0; }, 60000));
  Platform::AdvanceClockAndPump(clock, 15000);
  reload();
  ASSERT_TRUE(Platform::PumpUntil([&] { return shows("", "TimeOut"); }, 60000))
      << VeskTest::ReadFile(DayLog("Trade"));
  std::ofstream(release).close();
  ASSERT_TRUE(Platform::PumpUntil([&] { return VeskTest::ReadFile(DayLog("Trade")).find("\nLate,") != std::string::npos; },
                                  60000));
  reload();
  EXPECT_TRUE(Platform::PumpUntil([&] { return shows("A0004", "委託成功"); }, 60000))
      << VeskTest::ReadFile(DayLog("Trade"));
}

TEST_F(OrderPanelRecord, TheUpperListsSortTravelsInTheStateMapAndIsKeptInTheSettingsWhileSuspended) {
  struct Case {
    const char* code;
    const char* section;
  };
  for (const Case& c : {Case{"11191", "F11TradeLog"}, Case{"11196", "F11FutuTradeLog"}}) {
    SCOPED_TRACE(c.code);
    auto* panel = OpenByCode<CKorvixOrderRecordPanel>(c.code);
    ASSERT_NE(panel, nullptr);
    CKorvixTradingLogBase* upper = nullptr;
    if (auto* stock = dynamic_cast<CKorvix_11_9_1_Panel*>(panel)) upper = &stock->OrderList();
    if (auto* futures = dynamic_cast<CKorvix_11_9_6_Panel*>(panel)) upper = &futures->OrderList();
    ASSERT_NE(upper, nullptr);
    CVeskSerializableMap given;
    given.AddInteger("TradLogSortType", 1);
    given.AddInteger("TradLogSortField", 3);
    panel->LoadPanelState(&given);
    EXPECT_EQ(upper->GetSortField(), 3);
    EXPECT_EQ(upper->GetSorteType(), 1);
    CVeskSerializableMap saved;
    panel->SaveStateToHistory(&saved);
    EXPECT_EQ(saved.QueryInteger("TradLogSortType", -1), 1);
    EXPECT_EQ(saved.QueryInteger("TradLogSortField", -1), 3);
    panel->SuspendDataTriggers(0, nullptr);
    VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
    EXPECT_EQ(settings.GetInt("TradLogSortType", -1, c.section), 1);
    EXPECT_EQ(settings.GetInt("TradLogSortField", -1, c.section), 3);
    // Back on screen the list takes the stored sort again.
    settings.SetInt(2, "TradLogSortField", c.section);
    settings.SetInt(0, "TradLogSortType", c.section);
    panel->ResumeDataTriggers(0, nullptr);
    EXPECT_EQ(upper->GetSortField(), 2);
    EXPECT_EQ(upper->GetSorteType(), 0);
  }
}

TEST_F(OrderPanelRecord, OnlyTheStockRecordLogsTheFramesReloadNotice) {
  const auto logged = [&](size_t from) {
    size_t count = 0;
    for (size_t i = from; i < panelLog.size(); ++i)
      count += panelLog[i].find("[送單訊息]更新證券委託記錄") != std::string::npos ? 1 : 0;
    return count;
  };
  ASSERT_NE(OpenByCode<CKorvix_11_9_1_Panel>("11191"), nullptr);
  size_t before = panelLog.size();
  Shown()->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 1, 0);
  EXPECT_EQ(logged(before), 1u);
  ASSERT_NE(OpenByCode<CKorvix_11_9_6_Panel>("11196"), nullptr);
  before = panelLog.size();
  Shown()->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 1, 0);
  EXPECT_EQ(logged(before), 0u);
}

class OrderPanelChart : public KorvixTest::AccountPanelFixture {};

// A row chosen in the order record, the change-order and the stock balance pages: without a
// commodity the page stays, with one the price-volume chart opens in its place.
TEST_F(OrderPanelChart, AChosenRowOpensTheChartUnlessItHasNoCommodity) {
  for (PanelId page : {CKorvix_11_9_1_Panel::kPanelId, CKorvix_11_9_2_Panel::kPanelId, CKorvix_11_1_14_Panel::kPanelId}) {
    CKorvixBaseView* panel = OpenAndSettle(page);
    ASSERT_NE(panel, nullptr) << page;
    EXPECT_EQ(panel->SendMessage(WM_KORVIX_OTR_SHOW_CHART, 0, static_cast<LPARAM>(0xFFFFFFFFu)), 1) << page;
    Platform::PumpUntilIdle();
    EXPECT_EQ(ShownPanelId(), page);
    EXPECT_EQ(panel->SendMessage(WM_KORVIX_OTR_SHOW_CHART, 0, static_cast<LPARAM>(Id("2330"))), 1) << page;
    Platform::PumpUntilIdle();
    EXPECT_EQ(ShownPanelId(), AccountPanelTables::kChartPanel) << page;
  }
}

}  // namespace
