// The futures position report over the report-host peer: yesterday's positions ("FB"), real-time
// positions with today's trades ("FR"), pushed trades ("RF"), and the live prices of each contract
// and of its underlying from the data library.
#include <algorithm>

#include "CKorvixOTRFBReport.h"
#include "FuturesReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/WindowSurface.h"

namespace {

using FuturesReportTest::SFutLine;

class FuturesReportPositions : public FuturesReportTest::ReportOn<CKorvixOTRFBReport, FuturesReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    txf = AddFuture("TXF", "202401", "台指期01");
    AddFuture("UDF", "202401", "美元期01", "USD");
    index = session.Add(eMarketTSE, "TWII", 2);
    ASSERT_NE(index, nullptr);
    txf->SetProperty(eCPUnderlyingSymbol, "TWII");
    ASSERT_TRUE(MakeReport(76));
    report.CreateColumns();
  }
  void Login(const std::string& code, const std::vector<std::string>& lines) {
    ReplyMixed(code, 0, lines);
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(code == "FB" ? 11 : 12));
    ASSERT_TRUE(report.IsAccActive());
  }
  static int FBCol(const char* key) {
    static const char* keys[] = {"COL_PRODUCTNAME_SYMBOL", "COL_PRODUCTNAME_EX", "COL_CURRENCY", "COL_SIDE",
                                 "COL_OPEN_INTREST",       "COL_SETTLEMENT_DAY", "COL_LASTNEWPRICE", "COL_NOWPRICE"};
    for (int c = 0; c < 8; ++c)
      if (std::string(keys[c]) == key) return c;
    return -1;
  }
  int FBRow(const std::string& product) const {
    for (int r = 0; r < report.RowCount(); ++r)
      if (FuturesTrimmed(report.GetRecNo(r).Symbol).str() == product) return r;
    return -1;
  }
  std::string FBText(int row, const char* key) const { return report.CellText(row, FBCol(key)).str(); }

  CVeskCommodity* txf = nullptr;
  CVeskCommodity* index = nullptr;
};

TEST_F(FuturesReportPositions, SidesDatesAndCurrenciesOfYesterdaysPositions) {
  Login("FB", {Balance("TXF", "202401", 'B', -2, "20240105"), Balance("UDF", "202401", 'S', 3, "20231228")});
  EXPECT_EQ(report.GetReportDate(), "20240105");
  const int txfRow = FBRow("TXF"), udfRow = FBRow("UDF");
  ASSERT_GE(txfRow, 0);
  ASSERT_GE(udfRow, 0);
  EXPECT_EQ(FBText(txfRow, "COL_SIDE"), "賣出") << "a negative quantity is held on the other side";
  EXPECT_EQ(FBText(txfRow, "COL_OPEN_INTREST"), "2");
  EXPECT_EQ(report.CellStyle(txfRow, FBCol("COL_SIDE")).crText, Palette(32));
  EXPECT_EQ(report.CellStyle(txfRow, FBCol("COL_SIDE")).crBack, Palette(33));
  EXPECT_EQ(FBText(txfRow, "COL_SETTLEMENT_DAY"), "有成交");
  EXPECT_EQ(report.CellStyle(txfRow, FBCol("COL_SETTLEMENT_DAY")).crText, Palette(318));
  EXPECT_EQ(FBText(udfRow, "COL_SETTLEMENT_DAY"), "112/12/28");
  EXPECT_EQ(FBText(txfRow, "COL_CURRENCY"), "");
  EXPECT_EQ(FBText(udfRow, "COL_CURRENCY"), "美");
  EXPECT_EQ(FBText(txfRow, "COL_PRODUCTNAME_SYMBOL"), "TXFA");

  report.SetSortMethod(2, 3);
  EXPECT_EQ(report.RowCount(), 2) << "sort type 2 changes neither the sort nor the currency filter";
  report.SetCurrentyType(3);
  ASSERT_EQ(report.RowCount(), 1);
  EXPECT_EQ(FuturesTrimmed(report.GetRecNo(0).Symbol), "UDF");
  EXPECT_EQ(report.GetEnterStatusMsg(), "");
}

TEST_F(FuturesReportPositions, TheUnderlyingsPriceShowsInTheSpotColumn) {
  Login("FB", {Balance("TXF", "202401", 'B', 1)});
  const uint32_t txfId = txf->GetCommodityID(), indexId = index->GetCommodityID();
  EXPECT_EQ(report.GetTargetCommodity("TXFA"), indexId);
  EXPECT_NE(report.Quotes().Find(txfId), nullptr);
  ASSERT_NE(report.Quotes().Find(indexId), nullptr);
  const size_t registered =
      CVeskDataHolder::Instance()->GetMsgHandler()->GetRegistrationCount(indexId, VeskDataGroup::eCommodityWarningData);
  EXPECT_EQ(registered, 1u) << "the underlying is subscribed to group 4 as well";
  EXPECT_TRUE(report.CellStyle(0, FBCol("COL_NOWPRICE")).text.IsEmpty()) << "no price yet";

  Trade(index, 1750050);
  const SFuturesCellStyle spot = report.CellStyle(0, FBCol("COL_NOWPRICE"));
  EXPECT_EQ(spot.text, "17500.50");
  EXPECT_EQ(spot.crText, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetPriceStatusFgColor(2));
  EXPECT_TRUE(report.CellStyle(0, FBCol("COL_LASTNEWPRICE")).text.IsEmpty()) << "the contract itself has no price";

  report.SetAccUnActive();
  EXPECT_EQ(report.Quotes().size(), 0u);
  EXPECT_EQ(CVeskDataHolder::Instance()->GetMsgHandler()->GetRegistrationCount(indexId, VeskDataGroup::eCommodityWarningData),
            0u);
}

TEST_F(FuturesReportPositions, RealTimeMergesTodaysTradesAndOnlyThisAccountsPushes) {
  report.SetDataType(1, 0, 0);
  SFutLine trade;
  trade.kind = 'T';
  trade.qty = 1;
  Login("FR", {Balance("TXF", "202401", 'B', 2, "20231228"), "FT" + FuturesReportTest::FutLine(trade)});
  const std::vector<std::string> codes = Codes(Requests());
  EXPECT_NE(std::find(codes.begin(), codes.end(), "FR"), codes.end());
  ASSERT_EQ(report.RowCount(), 1) << "today's trade merges into the position";
  const int before = report.GetRecNo(0).Qty;

  SFutLine other = trade, mine = trade;
  other.account = "654321", other.orderNo = "P0001";
  mine.orderNo = "P0002";
  PushFuture(other);
  EXPECT_EQ(report.GetRecNo(0).Qty, before) << "another account's trade changes nothing";
  PushFuture(mine);
  EXPECT_NE(report.GetRecNo(0).Qty, before);
}

TEST_F(FuturesReportPositions, AWrongPasswordReturnsToAccountEntryWithABox) {
  ReplyMixed("FB", 2, {});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(11));
  EXPECT_FALSE(report.IsAccActive());
  EXPECT_EQ(report.GetShownMessage(), "密碼錯誤! 請重新輸入!");
  EXPECT_EQ(report.GetShownMessageTime(), 500u);
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_ACCOUNT_INFO).back(), 1u);
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_ENTRY_INPUT_MODE).back(), 0u);
  report.UserEnter("1234567");
  EXPECT_EQ(report.GetShownMessageTime(), 700u) << "too long an account";
}

TEST_F(FuturesReportPositions, ARealTimeAnswerSelectsTheHandedOverContractAndADataTypeChangeAsksAgain) {
  report.SetDataType(1, 0, 0);
  report.SetSymbolFromLocalSetting("UDFA");
  Login("FR", {Balance("TXF", "202401", 'B', 2, "20231228"), Balance("UDF", "202401", 'S', 1, "20231228")});
  ASSERT_EQ(report.RowCount(), 2);
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), FBRow("UDF")) << "the contract the panel handed over";
  EXPECT_EQ(report.GetSymbolFromLocalSetting(), "") << "taken once";

  ReplyMixed("FB", 0, {Balance("TXF", "202401", 'B', 2, "20231228")});
  ClearRequests();
  EXPECT_EQ(report.SetDataType(0, 1, 0), 0);
  ASSERT_TRUE(WaitNext(11)) << "an active account is asked for yesterday's positions at once";
  const std::vector<std::string> codes = Codes(Requests());
  EXPECT_NE(std::find(codes.begin(), codes.end(), "FB"), codes.end());
  EXPECT_EQ(report.RowCount(), 1);
}

}  // namespace
