// The futures order and trade report over the report client's real path: the report-host peer
// answers "FS" (and "FA" for merged accounts) and pushes "RF" records on loopback; the report keeps
// its rows, cell texts and colours, and its caption texts.
#include <algorithm>

#include "CKorvixOTRFutureReport.h"
#include "FuturesReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/WindowSurface.h"

namespace {

using FuturesReportTest::SFutLine;

class FuturesReportOrders : public FuturesReportTest::ReportOn<CKorvixOTRFutureReport, FuturesReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    AddFuture("TXF", "202401", "台指期01");
    AddFuture("UDF", "202401", "美元期01", "USD");
    ASSERT_TRUE(MakeReport(74));
    report.CreateColumns();
    report.SetALL(2, 0, 0, 0);
  }
  void Login(const std::vector<SFutLine>& lines) {
    Reply("FS", 0, Lines(lines));
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(10));
    ASSERT_TRUE(report.IsAccActive());
  }
  int Col(const char* key) const {
    for (int c = 0; c < 11; ++c)
      if (FROrderColumnKey(c) == key) return c;
    return -1;
  }
  static std::string FROrderColumnKey(int c) {
    static const char* keys[] = {"COL_ORDERID",  "COL_PRODUCTNAME", "COL_CURRENCY",      "COL_ORDER_TYPE",
                                 "COL_CONTRACTCNT", "COL_SUM_TRADE_QTY_EX", "COL_PRICE_S", "COL_ShortInterest",
                                 "COL_TIME_S",   "COL_UNTREADE_MARK", "COL_CHANNELCODE"};
    return keys[c];
  }
  std::string Text(int row, const char* key) const { return report.CellText(row, Col(key)).str(); }
  int RowOf(const std::string& orderNo, char kind) const {
    for (int r = 0; r < report.RowCount(); ++r)
      if (report.GetRecNo(r).OrderNo.str() == orderNo && report.GetRecNo(r).RecKind == kind) return r;
    return -1;
  }
};

TEST_F(FuturesReportOrders, AnOrderAndItsTradesShowTheOrderOnceUnlessTheOrdersViewShowsEveryRow) {
  SFutLine order, trade1, trade2;
  trade1.kind = trade2.kind = 'T';
  trade1.qty = 1, trade2.qty = 1;
  trade1.price = 17510, trade2.price = 17520;
  trade1.time = "09:00:01", trade2.time = "09:00:02";
  Login({order, trade1, trade2});
  ASSERT_EQ(report.RowCount(), 3);
  EXPECT_EQ(report.GetRecNo(0).RecKind, 'O');
  EXPECT_EQ(Text(0, "COL_ORDERID"), "F0001");
  EXPECT_EQ(Text(0, "COL_PRODUCTNAME"), "台指期01");
  EXPECT_EQ(Text(0, "COL_ORDER_TYPE"), "新買");
  EXPECT_EQ(Text(0, "COL_CHANNELCODE"), "網路");
  for (int row : {1, 2}) {
    EXPECT_EQ(Text(row, "COL_ORDERID"), "") << row;
    EXPECT_EQ(Text(row, "COL_PRODUCTNAME"), "") << row;
    EXPECT_EQ(Text(row, "COL_ORDER_TYPE"), "") << row;
    EXPECT_EQ(Text(row, "COL_CHANNELCODE"), "") << row;
    EXPECT_EQ(Text(row, "COL_ShortInterest"), "") << row;
  }
  EXPECT_EQ(Text(1, "COL_SUM_TRADE_QTY_EX"), "1");
  EXPECT_EQ(Text(2, "COL_SUM_TRADE_QTY_EX"), "2");
  report.SetALL(0, 1, 0, 0);
  ASSERT_GE(report.RowCount(), 1);
  for (int row = 0; row < report.RowCount(); ++row) {
    EXPECT_EQ(Text(row, "COL_ORDERID"), "F0001") << "the orders view shows the number on every row";
    EXPECT_EQ(Text(row, "COL_CHANNELCODE"), "網路");
  }
}

TEST_F(FuturesReportOrders, PricesUntradedQuantitiesAndCurrenciesFollowTheRowKind) {
  SFutLine market, limitNoPrice, range, half, whole, usd, usdTrade, partly, partlyTrade, done, doneTrade;
  market.orderNo = "A0001", market.price = 0, market.priceType = '1', market.status = '6';
  limitNoPrice.orderNo = "A0002", limitNoPrice.price = 0, limitNoPrice.priceType = '2';
  range.orderNo = "A0003", range.price = 17000, range.priceType = '3';
  half.orderNo = "A0004", half.price = 12.5;
  whole.orderNo = "A0005", whole.price = 100;
  usd.orderNo = "A0006", usd.product = "UDF", usd.channel = "K01";
  usdTrade = usd, usdTrade.kind = 'T', usdTrade.qty = 1;
  partly.orderNo = "A0007", partly.qty = 5;
  partlyTrade = partly, partlyTrade.kind = 'T', partlyTrade.qty = 3;
  done.orderNo = "A0008", done.qty = 5;
  doneTrade = done, doneTrade.kind = 'T';
  Login({market, limitNoPrice, range, half, whole, usd, usdTrade, partly, partlyTrade, done, doneTrade});
  struct Case {
    const char* orderNo;
    char kind;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"A0001", 'O', "COL_PRICE_S", "市  價"},   {"A0002", 'O', "COL_PRICE_S", ""},
      {"A0003", 'O', "COL_PRICE_S", "範圍市價"}, {"A0004", 'O', "COL_PRICE_S", "12.5"},
      {"A0005", 'O', "COL_PRICE_S", "100"},      {"A0005", 'O', "COL_CURRENCY", ""},
      {"A0006", 'O', "COL_CURRENCY", "美"},      {"A0006", 'T', "COL_CURRENCY", ""},
      {"A0006", 'O', "COL_CHANNELCODE", "自打"}, {"A0007", 'O', "COL_UNTREADE_MARK", "2"},
      {"A0008", 'O', "COL_UNTREADE_MARK", ""},   {"A0007", 'T', "COL_UNTREADE_MARK", ""},
  };
  for (const Case& c : cases) {
    const int row = RowOf(c.orderNo, c.kind);
    ASSERT_GE(row, 0) << c.orderNo << c.kind;
    EXPECT_EQ(Text(row, c.key), c.text) << c.orderNo << c.kind << " " << c.key;
  }
  // A keyed order's number is plain, a network order's underlined; the letter marks a change.
  const SFuturesCellStyle keyed = report.CellStyle(RowOf("A0006", 'O'), Col("COL_ORDERID"));
  const SFuturesCellStyle network = report.CellStyle(RowOf("A0005", 'O'), Col("COL_ORDERID"));
  const SFuturesCellStyle changed = report.CellStyle(RowOf("A0001", 'O'), Col("COL_ORDERID"));
  EXPECT_FALSE(keyed.underline);
  EXPECT_TRUE(network.underline);
  EXPECT_EQ(changed.mark, "M");
  EXPECT_EQ(report.CellStyle(RowOf("A0006", 'O'), Col("COL_CHANNELCODE")).crText, Palette(298));
  EXPECT_EQ(report.CellStyle(RowOf("A0005", 'O'), Col("COL_CHANNELCODE")).crText, Palette(306));
}

TEST_F(FuturesReportOrders, SummedTradesEndWithATotalRowAndItsAveragePrice) {
  SFutLine order, trade1, trade2;
  order.qty = 2;
  trade1.kind = trade2.kind = 'T';
  trade1.qty = trade2.qty = 1;
  trade1.price = 17500, trade2.price = 17600;
  Login({order, trade1, trade2});
  report.SetALL(1, 2, 2, 0);
  const int total = LastRowOfKind('Z');
  ASSERT_GE(total, 0) << "the summed view ends with a total row";
  EXPECT_EQ(Text(total, "COL_ORDERID"), "合計 :");
  EXPECT_EQ(Text(total, "COL_PRODUCTNAME"), "(平均價)");
  EXPECT_EQ(Text(total, "COL_ORDER_TYPE"), "");
  // The average of the run of trades above it, weighted by quantity.
  double sum = 0;
  int qty = 0;
  for (int r = total - 1; r >= 0 && report.GetRecNo(r).RecKind == 'T'; --r)
    sum += report.GetRecNo(r).Price * report.GetRecNo(r).Qty, qty += report.GetRecNo(r).Qty;
  ASSERT_GT(qty, 0);
  EXPECT_EQ(Text(total, "COL_PRICE_S"), FuturesPriceText(sum / qty).str());
  EXPECT_EQ(report.CellStyle(total, Col("COL_PRICE_S")).crText, Palette(324));
  EXPECT_EQ(report.CellStyle(total, Col("COL_PRODUCTNAME")).crText, Palette(310));
}

TEST_F(FuturesReportOrders, TheNameFlagSecondLegsAndPushedRecords) {
  SFutLine single, spread;
  spread.orderNo = "S0001", spread.product2 = "TXF";
  Login({single, spread});
  ASSERT_EQ(report.RowCount(), 1) << "a record with a second leg is never shown";
  report.ShowCommodityName(false);
  EXPECT_EQ(Text(0, "COL_PRODUCTNAME"), "TXFA");
  report.ShowCommodityName(true);
  EXPECT_EQ(Text(0, "COL_PRODUCTNAME"), "台指期01");

  SFutLine other, pushedSpread, mine;
  other.orderNo = "P0001", other.account = "654321";
  pushedSpread.orderNo = "P0002", pushedSpread.product2 = "TXF";
  mine.orderNo = "P0003";
  PushFuture(other);
  PushFuture(pushedSpread);
  EXPECT_EQ(report.RowCount(), 1) << "another account's record and a spread change nothing";
  PushFuture(mine);
  EXPECT_EQ(report.RowCount(), 2);
  EXPECT_GE(RowOf("P0003", 'O'), 0);
  EXPECT_FALSE(futPanel.Sent(WM_KORVIX_OTR_ORDER_TOTAL_INFO).empty());
}

TEST_F(FuturesReportOrders, AWrongCheckCharacterIsRefusedWithoutABoxAndAPasswordIsAskedFor) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char good = KorvixOTRUtiTools::GetFutureAcntChkCode("123456", comm->GetDM()->getMAcntInfo().FutureBrokerId);
  const char bad = good == '9' ? '0' : static_cast<char>(good + 1);
  report.UserEnter(CString("123456") + CString(bad, 1));
  EXPECT_TRUE(Codes(Requests()).empty()) << "nothing is asked";
  EXPECT_EQ(report.GetEnterStatusMsg(), "檢查碼錯誤");
  EXPECT_EQ(report.GetShownMessageCount(), 0) << "no box";
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_ACCOUNT_INFO).back(), 0u);

  Reply("FS", 1, {});
  report.UserEnter(CString("123456") + CString(good, 1));
  ASSERT_TRUE(WaitNext(10));
  EXPECT_EQ(report.GetEnterStatus(), 1);
  EXPECT_EQ(report.GetEnterStatusMsg(), "請輸入密碼");
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_ORDER_INPUT_MODE).back(), 1u);
  ClearRequests();
  Reply("FS", 0, Lines({SFutLine()}));
  Reply("CF", 0, {ChangeOrderTest::AccountInfoLine("WANG", "PW", "123456")});
  report.UserEnter("SECRET1");
  ASSERT_TRUE(WaitNext(10));
  const std::vector<ChangeOrderTest::SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), (ChangeOrderTest::SRequest{"FS", "123456", "SECRET1"}));
  const std::vector<std::string> codes = Codes(asked);
  EXPECT_NE(std::find(codes.begin(), codes.end(), "RB"), codes.end()) << "registered for pushed records";
  EXPECT_NE(std::find(codes.begin(), codes.end(), "CF"), codes.end()) << "the customer name is asked";
  ASSERT_TRUE(WaitKind(26, 1));
  EXPECT_TRUE(report.IsAccActive());
  EXPECT_EQ(FuturesTrimmed(report.GetCustomerName()), "WANG");
  EXPECT_EQ(report.GetEnterStatusMsg(), "");
  EXPECT_EQ(comm->GetCurFutureAcc(), "123456");
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_ORDER_INPUT_MODE).back(), 0u);
}

TEST_F(FuturesReportOrders, AMergedAccountIsLookedUpFirstAndKeepsItsCheckCharacter) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  const char check = KorvixOTRUtiTools::GetFutureAcntChkCode("123456", "F001000");
  Reply("FA", 0, {ChangeOrderTest::CustExLine("F001000", "123456", check, "IB1", "王小明")});
  Reply("FS", 0, {});
  const CString typed = CString("123456") + CString(check, 1);
  report.UserEnter(typed);
  ASSERT_TRUE(WaitNext(52));
  ASSERT_TRUE(WaitNext(10));
  const std::vector<std::string> codes = Codes(Requests());
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], "FA");
  EXPECT_EQ(codes[1], "FS");
  EXPECT_EQ(report.GetCurAcc(), typed) << "the typed account with its check character";
  EXPECT_EQ(report.GetCurAcc_Chk(), CString(check, 1));
  EXPECT_EQ(report.GetEnterStatusMsg(), "查無資料");
  EXPECT_EQ(comm->GetCurFutureAcc(), typed);
}

struct SFuturesMergedCase {
  const char* name;
  int status;         // the "FA" answer's status
  const char* broker;  // the merged record's broker; nullptr: the record's check character is wrong
  const char* text;   // the status text
};

class FuturesReportMerged : public FuturesReportOrders, public ::testing::WithParamInterface<SFuturesMergedCase> {};

TEST_P(FuturesReportMerged, AFailedMergedLookupAsksNothingFurtherAndSaysWhy) {
  const SFuturesMergedCase& c = GetParam();
  VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(TRUE);
  const std::string broker = c.broker ? c.broker : "F001000";
  char check = KorvixOTRUtiTools::GetFutureAcntChkCode("123456", broker.c_str());
  if (!c.broker) check = check == '9' ? '0' : static_cast<char>(check + 1);
  Reply("FA", c.status, {ChangeOrderTest::CustExLine(broker, "123456", check, "IB1", "WANG")});
  report.UserEnter("1234567");
  ASSERT_TRUE(WaitNext(52));
  const std::vector<std::string> codes = Codes(Requests());
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "FS"), 0) << c.name;
  EXPECT_EQ(report.GetEnterStatusMsg(), c.text) << c.name;
  EXPECT_FALSE(report.IsAccActive());
  EXPECT_EQ(report.GetShownMessageCount(), 0) << "no box";
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_ACCOUNT_INFO).back(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FuturesReportMerged,
                         ::testing::Values(SFuturesMergedCase{"lookup failed", 1, "F001000", "期貨合併帳號查詢失敗"},
                                           SFuturesMergedCase{"wrong check character", 0, nullptr, "查詢合併帳號失敗"},
                                           SFuturesMergedCase{"no broker", 0, "", "查無此帳號"}),
                         [](const ::testing::TestParamInfo<SFuturesMergedCase>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(FuturesReportOrders, TakingOverTheClientsFuturesAccountAsksForItsOrders) {
  report.EnterPreAccount();
  EXPECT_TRUE(Codes(Requests()).empty()) << "no account held by the client: nothing";
  comm->SetCurFutureAcc("123456");
  comm->SetCurFuturePwd("SECRET1");
  Reply("FS", 0, Lines({SFutLine()}));
  report.EnterPreAccount();
  ASSERT_TRUE(WaitNext(10));
  const std::vector<ChangeOrderTest::SRequest> asked = Requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), (ChangeOrderTest::SRequest{"FS", "123456", "SECRET1"}));
  EXPECT_TRUE(report.IsAccActive());
  EXPECT_EQ(report.RowCount(), 1);
}

TEST_F(FuturesReportOrders, AnAutoNotifyAccountIsNeverRegisteredNorDropped) {
  KorvixOTR::GetOTRAM()->AddAutoNotifyAccount('F', "123456", "", 1, CString());
  Login({SFutLine()});
  report.SetAccUnActive();
  const std::vector<std::string> codes = Codes(Requests());
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "RB"), 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "RG"), 0);
  EXPECT_EQ(comm->GetCurFutureAcc(), "");
  EXPECT_EQ(report.RowCount(), 0);
}

}  // namespace
