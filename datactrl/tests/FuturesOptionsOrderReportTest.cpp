// The futures and options order and trade report over the report-host peer: the futures answer
// ("FS") asks for the options ("OO"), whose answer decides the login; prices, spreads, option legs
// and the product information of a selected combination; pushed records ("RF").
#include <algorithm>

#include "CKorvixOTRFutOptReport.h"
#include "FuturesReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/CommCtrl.h"
#include "platform/WindowSurface.h"

namespace {

using FuturesReportTest::SFutLine;

// An option line of account 123456; a second leg (column 73) and a dual symbol make a combination.
std::string FOOptLine(const std::string& orderNo, double price, char priceType, char status = '1',
                      const std::string& symbol = "TXO17000F6", bool combination = false) {
  std::string l = OTRTest::OptionLine("F001000", "123456", 'O', orderNo, symbol, "TXO", "202606", 'C', 17000, 'B', price,
                                      1, status, "09:00:00");
  OTRTest::Put(l, 41, "N");
  OTRTest::Put(l, 105, std::string(1, priceType));
  if (combination) {
    OTRTest::Put(l, 73, "TXO    ");
    OTRTest::Put(l, 80, "202606");
    OTRTest::Put(l, 86, "P");
    OTRTest::Put(l, 87, OTRTest::Num(16900, 8, 1));
    OTRTest::Put(l, 95, "S");
    OTRTest::Put(l, 96, OTRTest::Num(0, 8, 2));
  }
  return l;
}

class FuturesReportFutOpt : public FuturesReportTest::ReportOn<CKorvixOTRFutOptReport, FuturesReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    ASSERT_TRUE(MakeReport(75));
    report.CreateColumns();
    report.SetDataGroup(0);
    report.SetDataType(1, 0, 0, 0);
  }
  static int FOCol(const char* key) {
    static const char* keys[] = {"COL_ORDERID",    "COL_PRODUCTNAME", "COL_CURRENCY",    "COL_ORDER_TYPE",
                                 "COL_CONTRACTCNT", "COL_SUM_TRADE_QTY", "COL_PRICEDIFF", "COL_TIME_S",
                                 "COL_UNTRADE_QTY", "COL_CHANNELCODE"};
    for (int c = 0; c < 10; ++c)
      if (std::string(keys[c]) == key) return c;
    return -1;
  }
  int FORow(const std::string& orderNo) const {
    for (int r = 0; r < report.RowCount(); ++r)
      if (FuturesTrimmed(report.GetRecNo(r).OrderNo).str() == orderNo) return r;
    return -1;
  }
  std::string FOText(const std::string& orderNo, const char* key) const {
    return report.CellText(FORow(orderNo), FOCol(key)).str();
  }
};

TEST_F(FuturesReportFutOpt, TheOptionAnswerFollowsTheFuturesAnswerAndDecidesTheLogin) {
  SFutLine spread, market, changedMarket, range;
  spread.orderNo = "S0001", spread.product2 = "TXF", spread.price = 30, spread.price2 = 35;
  market.orderNo = "F0001", market.price = 0, market.priceType = '1';
  changedMarket.orderNo = "F0002", changedMarket.price = 0, changedMarket.priceType = '1', changedMarket.status = '2';
  range.orderNo = "F0003", range.price = 17000, range.priceType = '3';
  Reply("FS", 0, Lines({spread, market, changedMarket, range}));
  Reply("OO", 0, {FOOptLine("O0001", 0, '1', '2'), FOOptLine("O0002", 0, '2'),
                  FOOptLine("O0003", 120, '2', '1', "TXO17000F6/16900R6", true)});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(10));
  EXPECT_FALSE(report.IsAccActive()) << "the futures answer alone decides nothing";
  ASSERT_TRUE(WaitNext(17));
  EXPECT_TRUE(report.IsAccActive());
  std::vector<std::string> codes = Codes(Requests());
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], "FS");
  EXPECT_EQ(codes[1], "OO");

  struct Case {
    const char* orderNo;
    const char* text;
  };
  const Case prices[] = {{"F0001", "市  價"}, {"F0002", ""}, {"F0003", "範圍市價"},
                         {"O0001", "市  價"}, {"O0002", ""}, {"S0001", "5"}};
  for (const Case& c : prices) {
    ASSERT_GE(FORow(c.orderNo), 0) << c.orderNo;
    EXPECT_EQ(FOText(c.orderNo, "COL_PRICEDIFF"), c.text) << c.orderNo;
  }
  EXPECT_EQ(report.CellStyle(FORow("S0001"), FOCol("COL_PRICEDIFF")).crText, Palette(4));
  EXPECT_EQ(FOText("S0001", "COL_ORDER_TYPE"), "新單");
  EXPECT_EQ(FOText("O0003", "COL_PRICEDIFF"), "") << "a combination shows no price";
}

TEST_F(FuturesReportFutOpt, ASelectedCombinationFillsBothLegsAndEmptySpaceClearsThem) {
  Reply("FS", 0, {});
  Reply("OO", 0, {FOOptLine("O0003", 120, '2', '1', "TXO17000F6/16900R6", true)});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(17));
  const int row = FORow("O0003");
  ASSERT_GE(row, 0);
  report.ShowCommodityName(false);
  futPanel.notices.clear();
  report.ShowSelectedInfo(row);
  const CKorvixOTRFutOptReport::StrProductInfo first = report.GetProductInfo(1), second = report.GetProductInfo(2);
  EXPECT_EQ(first.strCaption, "商品一");
  EXPECT_EQ(first.strProductName, "   TXO 06 月  17000.00 C");
  EXPECT_EQ(second.strCaption, "商品二");
  EXPECT_EQ(second.strProductName, "   TXO 06 月  16900.00 P");
  EXPECT_EQ(first.strOrderType, "新買");
  EXPECT_EQ(second.strOrderType, "新賣");
  EXPECT_EQ(first.crPrice, Palette(298)) << "an order row's price in the emphasis colour";
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO), std::vector<WPARAM>{0});

  NMLISTVIEW cleared{};
  cleared.iItem = -1;
  cleared.uChanged = LVIF_STATE;
  cleared.uNewState = 0;
  LRESULT result = 0;
  report.OnLvnItemchanged(reinterpret_cast<NMHDR*>(&cleared), &result);
  EXPECT_EQ(report.GetProductInfo(1).strProductName, "");
  EXPECT_EQ(report.GetProductInfo(2).strPrice, "");
  EXPECT_EQ(report.GetProductInfo(1).strCaption, "商品一") << "captions stay";
  EXPECT_EQ(report.GetSelectedRow(), -1);
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO).size(), 2u);
}

TEST_F(FuturesReportFutOpt, OnlyThisAccountsPushedRecordsAreMerged) {
  Reply("FS", 0, Lines({SFutLine()}));
  Reply("OO", 0, {});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(17));
  ASSERT_EQ(report.RowCount(), 1);
  SFutLine other, mine;
  other.orderNo = "P0001", other.account = "654321";
  mine.orderNo = "P0002";
  PushFuture(other);
  EXPECT_EQ(report.RowCount(), 1);
  PushFuture(mine);
  EXPECT_EQ(report.RowCount(), 2);
  EXPECT_GE(FORow("P0002"), 0);
}

TEST_F(FuturesReportFutOpt, AWrongCheckCharacterEmptiesTheClientsFuturesAccount) {
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  comm->SetCurFutureAcc("111111");
  const char good = KorvixOTRUtiTools::GetFutureAcntChkCode("123456", comm->GetDM()->getMAcntInfo().FutureBrokerId);
  report.UserEnter(CString("123456") + CString(good == '9' ? '0' : static_cast<char>(good + 1), 1));
  EXPECT_TRUE(Codes(Requests()).empty());
  EXPECT_EQ(report.GetEnterStatusMsg(), "檢查碼錯誤");
  EXPECT_EQ(comm->GetCurFutureAcc(), "");
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_ACCOUNT_INFO).back(), 0u);
  EXPECT_EQ(report.GetShownMessageCount(), 0);
}

TEST_F(FuturesReportFutOpt, AnOrdersTradesUntradedQuantitiesCurrenciesAndTotalRows) {
  AddFuture("TXF", "202401", "台指期01");
  AddFuture("UDF", "202401", "美元期01", "USD");
  SFutLine part, partTrade1, partTrade2, done, doneTrade, usd, usdTrade;
  part.orderNo = "A0001", part.qty = 5;
  partTrade1 = part, partTrade1.kind = 'T', partTrade1.qty = 1, partTrade1.price = 17510, partTrade1.time = "09:00:01";
  partTrade2 = part, partTrade2.kind = 'T', partTrade2.qty = 2, partTrade2.price = 17520, partTrade2.time = "09:00:02";
  done.orderNo = "A0002", done.qty = 5;
  doneTrade = done, doneTrade.kind = 'T', doneTrade.time = "09:00:03";
  usd.orderNo = "A0003", usd.product = "UDF", usd.qty = 1;
  usdTrade = usd, usdTrade.kind = 'T', usdTrade.time = "09:00:04";
  Reply("FS", 0, Lines({part, partTrade1, partTrade2, done, doneTrade, usd, usdTrade}));
  Reply("OO", 0, {});
  report.SetDataGroup(2);
  report.SetDataType(0, 0, 0, 0);
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(17));
  auto rowOf = [&](const char* orderNo, char kind, int nth = 0) {
    for (int r = 0; r < report.RowCount(); ++r)
      if (FuturesTrimmed(report.GetRecNo(r).OrderNo).str() == orderNo && report.GetRecNo(r).RecKind == kind && nth-- == 0)
        return r;
    return -1;
  };
  auto text = [&](int row, const char* key) { return FuturesTrimmed(report.CellText(row, FOCol(key))).str(); };
  const int order = rowOf("A0001", 'O'), trade = rowOf("A0001", 'T', 1);
  ASSERT_GE(order, 0);
  ASSERT_GE(trade, 0);
  EXPECT_EQ(text(order, "COL_ORDERID"), "A0001");
  EXPECT_EQ(text(order, "COL_PRODUCTNAME"), "台指期01");
  EXPECT_EQ(text(order, "COL_ORDER_TYPE"), "新買");
  EXPECT_EQ(text(trade, "COL_ORDERID"), "") << "a trade of the order above starts nothing";
  EXPECT_EQ(text(trade, "COL_PRODUCTNAME"), "");
  EXPECT_EQ(text(trade, "COL_ORDER_TYPE"), "");
  EXPECT_EQ(text(order, "COL_UNTRADE_QTY"), "2") << "5 ordered, 3 traded";
  EXPECT_EQ(text(rowOf("A0002", 'O'), "COL_UNTRADE_QTY"), "") << "5 ordered, 5 traded";
  EXPECT_EQ(text(order, "COL_CURRENCY"), "");
  EXPECT_EQ(text(rowOf("A0003", 'O'), "COL_CURRENCY"), "美");
  EXPECT_EQ(text(rowOf("A0003", 'T'), "COL_CURRENCY"), "");

  report.SetDataGroup(0);
  for (int r = 0; r < report.RowCount(); ++r) EXPECT_NE(text(r, "COL_ORDERID"), "") << "the orders view numbers every row";

  report.SetDataGroup(1);
  report.SetDataType(2, 2, 0, 0);
  const int total = LastRowOfKind('Z');
  ASSERT_GE(total, 0) << "the summed view has total rows";
  EXPECT_EQ(text(total, "COL_ORDERID"), "合計:");
  EXPECT_EQ(text(total, "COL_PRODUCTNAME"), "(平均價)");
  EXPECT_EQ(text(total, "COL_ORDER_TYPE"), "");
  EXPECT_EQ(text(total, "COL_CHANNELCODE"), "");
  EXPECT_EQ(report.CellStyle(total, FOCol("COL_PRICEDIFF")).crText, Palette(324));
}

}  // namespace
