// The futures and options balance report over the report-host peer: the futures positions first
// ("FR"/"FB"), the option positions asked after them ("OD"/"OB"), the rows and the login with the
// option answer; prices of each row's contract, futures and underlying; the legs of a selected
// combination with their live prices.
#include <algorithm>

#include "CKorvixOTRFutOptBReport.h"
#include "FuturesReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/WindowSurface.h"

namespace {

using FuturesReportTest::OptionBalance;

class FuturesReportFutOptB : public FuturesReportTest::ReportOn<CKorvixOTRFutOptBReport, FuturesReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    txf = AddFuture("TXF", "202401", "台指期01");
    index = session.Add(eMarketTSE, "TWII", 2);
    ASSERT_NE(index, nullptr);
    txf->SetProperty(eCPUnderlyingSymbol, "TWII");
    legSymbol = KorvixOTRUtiTools::GetOptionSymbol("TXO", 17000, "202606", 'C');
    leg = session.Add(eMarketTFO, legSymbol.GetString(), 1);
    ASSERT_NE(leg, nullptr);
    ASSERT_TRUE(MakeReport(78));
    report.CreateColumns();
    report.SetDataType(1, 0, 0, 0);
  }
  int RowOfKind(int kind) const {
    for (int r = 0; r < report.RowCount(); ++r)
      if (report.GetRecNo(r).MarketType == kind) return r;
    return -1;
  }
  static int FOBBCol(const char* key) {
    static const char* keys[] = {"COL_PRODUCTNAME_EX", "COL_CURRENCY",     "COL_SIDE",        "COL_OPEN_INTREST",
                                 "COL_SETTLEMENT_DAY", "COL_LASTNEWPRICE", "COL_FUTUREPRICE", "COL_NOWPRICE"};
    for (int c = 0; c < 8; ++c)
      if (std::string(keys[c]) == key) return c;
    return -1;
  }
  void Query() {
    ReplyMixed("FR", 0, {Balance("TXF", "202401", 'B', 1, "20231228")});
    std::string combo = OptionBalance("TXO", "202606", 'C', 17000, 'B', 1, "20231228", "TXO17000F6/16900R6", "TXO", 'P',
                                      16900, 'S');
    ReplyMixed("OD", 0, {combo});
    Reply("CF", 0, {ChangeOrderTest::AccountInfoLine("WANG", "PW", "123456")});
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(12));
    EXPECT_EQ(report.RowCount(), 0) << "the futures step shows nothing yet";
    EXPECT_FALSE(report.IsAccActive());
    ASSERT_TRUE(WaitNext(20));
    ASSERT_TRUE(report.IsAccActive());
  }

  CVeskCommodity* txf = nullptr;
  CVeskCommodity* index = nullptr;
  CVeskCommodity* leg = nullptr;
  CString legSymbol;
};

TEST_F(FuturesReportFutOptB, TheOptionPositionsAreAskedAfterTheFuturesAnswer) {
  Query();
  const std::vector<std::string> codes = Codes(Requests());
  const auto fr = std::find(codes.begin(), codes.end(), "FR"), od = std::find(codes.begin(), codes.end(), "OD");
  const auto cf = std::find(codes.begin(), codes.end(), "CF");
  ASSERT_NE(fr, codes.end());
  ASSERT_NE(od, codes.end());
  ASSERT_NE(cf, codes.end());
  EXPECT_LT(fr - codes.begin(), od - codes.begin());
  EXPECT_LT(od - codes.begin(), cf - codes.begin()) << "the name is asked after the option answer";
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "FR"), 1);
  EXPECT_EQ(report.RowCount(), 2);

  std::vector<uint32_t> ids;
  report.GetCommodityIDList(ids);
  EXPECT_EQ(ids, std::vector<uint32_t>{txf->GetCommodityID()}) << "only the futures rows' commodities";

  // A futures row shows its underlying as the spot price and no futures price.
  Trade(index, 1750050);
  const int futuresRow = RowOfKind(1);
  ASSERT_GE(futuresRow, 0);
  EXPECT_EQ(report.CellStyle(futuresRow, FOBBCol("COL_NOWPRICE")).text, "17500.50");
  EXPECT_FALSE(report.CellStyle(futuresRow, FOBBCol("COL_FUTUREPRICE")).draw);

  // A second query whose answers hold nothing leaves no row of the first in view.
  ReplyMixed("FR", 0, {});
  ReplyMixed("OD", 0, {});
  report.SetDataType(1, 0, 0, 0);
  ASSERT_TRUE(WaitNext(20));
  EXPECT_EQ(report.RowCount(), 0);
  EXPECT_EQ(report.GetDMTotalItemCount(), 0);
  EXPECT_EQ(report.GetEnterStatusMsg(), "查無資料");
}

TEST_F(FuturesReportFutOptB, ASelectedCombinationFollowsItsLegsPrices) {
  Query();
  const int row = RowOfKind(4);
  ASSERT_GE(row, 0);
  futPanel.notices.clear();
  report.ShowSelectedInfo(row);
  const CKorvixOTRFutOptBReport::StrProductInfo first = report.GetProductInfo(1), second = report.GetProductInfo(2);
  EXPECT_EQ(first.strCaption, "商品一");
  EXPECT_EQ(second.strCaption, "商品二");
  EXPECT_EQ(first.nCommodityID, leg->GetCommodityID());
  EXPECT_EQ(second.strProductName, "TXO    06 月  16900.00 P") << "an unknown leg, its code left-aligned";
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO), std::vector<WPARAM>{0});

  Trade(leg, 1235);
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO), (std::vector<WPARAM>{0, 1}));
  EXPECT_EQ(report.GetProductInfo(1).strPrice, "123.5");
  EXPECT_EQ(report.GetProductInfo(2).strPrice, "") << "the other leg keeps its price";
  Trade(index, 1750000);
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO).size(), 2u) << "another commodity's price is no leg's";
}

TEST_F(FuturesReportFutOptB, TheRealTimeOptionAnswerSelectsTheHandedOverCombinationOnce) {
  // The host's combination text fills its field with blanks; the panel hands the symbol over bare.
  report.SetSymbolFromLocalSetting("TXO17000F6/16900R6");
  Query();
  const int combination = RowOfKind(4);
  ASSERT_GE(combination, 0);
  ASSERT_GE(RowOfKind(1), 0);
  EXPECT_EQ(FuturesTrimmed(report.GetStockSymbol(combination)), "TXO17000F6/16900R6");
  EXPECT_EQ(report.GetStockSymbol(RowOfKind(1)), "TXFA") << "a futures row by its plain futures ID";
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), combination) << "the row of the handed-over combination";
  EXPECT_EQ(report.GetSymbolFromLocalSetting(), "");
}

}  // namespace
