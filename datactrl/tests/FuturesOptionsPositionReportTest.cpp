// The futures and options position report over the report-host peer: one query asks for futures
// and option positions together ("FB"+"OB" or "FR"+"OD"); the answers fill one list in whichever
// order they arrive, and the customer name is asked once per query.
#include <algorithm>

#include "CKorvixOTRFOBReport.h"
#include "FuturesReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/WindowSurface.h"

namespace {

class FuturesReportFOB : public FuturesReportTest::ReportOn<CKorvixOTRFOBReport, FuturesReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    AddFuture("TXF", "202401", "台指期01");
    ASSERT_TRUE(MakeReport(77));
    report.CreateColumns();
  }
  int Kinds(char kind) const {
    int n = 0;
    for (int r = 0; r < report.RowCount(); ++r) n += report.GetRecNo(r).Kind == kind ? 1 : 0;
    return n;
  }
};

TEST_F(FuturesReportFOB, YesterdaysQueryAsksBothKindsAndTheNameOnce) {
  ReplyMixed("FB", 0, {Balance("TXF", "202401", 'B', 1)});
  ReplyMixed("OB", 0, {FuturesReportTest::OptionBalance("TXO", "202401", 'C', 17500, 'B', 2)});
  Reply("CF", 0, {ChangeOrderTest::AccountInfoLine("WANG", "PW", "123456")});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(11));
  ASSERT_TRUE(WaitNext(19));
  const std::vector<std::string> codes = Codes(Requests());
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], "FB");
  EXPECT_EQ(codes[1], "OB");
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "CF"), 1) << "two answers, one name request";
  EXPECT_EQ(Kinds('F'), 1);
  EXPECT_EQ(Kinds('O'), 1);
  EXPECT_TRUE(report.IsAccActive());
  // Currency type 1 also keeps the rows without a currency word.
  report.SetCurrentyType(1);
  EXPECT_EQ(report.RowCount(), 2);
}

TEST_F(FuturesReportFOB, AnOptionAnswerBeforeTheFuturesAnswerIsNotLost) {
  report.SetDataType(1, 0, 0);
  Reply("CF", 0, {ChangeOrderTest::AccountInfoLine("WANG", "PW", "123456")});
  // The host answers the query with no rows; the real answers come pushed, options first.
  ReplyMixed("FR", 0, {});
  ReplyMixed("OD", 0, {});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(12));
  ASSERT_TRUE(WaitNext(20));
  const std::string options = Mixed("OD", 0, {FuturesReportTest::OptionBalance("TXO", "202401", 'C', 17500, 'B', 2)});
  const std::string futures = Mixed("FR", 0, {Balance("TXF", "202401", 'B', 1, "20231228")});
  const int before12 = recorder.Count(WM_KORVIX_OTR_DATA, 12);
  ASSERT_EQ(peer.Control("push " + Hex(options)), std::vector<std::string>{"ok"});
  ASSERT_EQ(peer.Control("push " + Hex(futures)), std::vector<std::string>{"ok"});
  ASSERT_TRUE(WaitKind(12, before12 + 1));
  EXPECT_EQ(Kinds('O'), 1) << "the option rows that came first stay";
  EXPECT_EQ(Kinds('F'), 1);
}

}  // namespace

namespace {

// An option whose underlying is a "FITG" contract: that contract is its related futures price, and
// the option's own commodity is registered as well, so its own last price shows.
TEST_F(FuturesReportFOB, ARowOverAFITGUnderlyingShowsItsOwnPrice) {
  CVeskCommodity* fitg = session.Add(eMarketFUT, "FITGA4", 0);
  ASSERT_NE(fitg, nullptr);
  const CString symbol = KorvixOTRUtiTools::GetOptionSymbol("TXO", 17500, "202401", 'C');
  CVeskCommodity* option = session.Add(eMarketTFO, symbol.GetString(), 1);
  ASSERT_NE(option, nullptr);
  option->SetProperty(eCPUnderlyingSymbol, "FITGA4");
  ReplyMixed("FB", 0, {});
  ReplyMixed("OB", 0, {FuturesReportTest::OptionBalance("TXO", "202401", 'C', 17500, 'B', 2)});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(19));
  ASSERT_EQ(report.RowCount(), 1);
  Trade(option, 1235);
  Trade(fitg, 880);
  EXPECT_EQ(report.CellStyle(0, 5).text, "123.5") << "the option's own last price";
  EXPECT_EQ(report.CellStyle(0, 6).text, "880") << "the FITG contract as its futures price";
  EXPECT_FALSE(report.CellStyle(0, 7).draw) << "no spot price";
}

TEST_F(FuturesReportFOB, TheShowNameFlagSwitchesTheNameColumnToTheRowsSymbol) {
  ReplyMixed("FB", 0, {Balance("TXF", "202401", 'B', 1)});
  ReplyMixed("OB", 0, {FuturesReportTest::OptionBalance("TXO", "202401", 'C', 17500, 'B', 2)});
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(11));
  ASSERT_TRUE(WaitNext(19));
  int futureRow = -1, optionRow = -1;
  for (int r = 0; r < report.RowCount(); ++r) (report.GetRecNo(r).Kind == 'F' ? futureRow : optionRow) = r;
  ASSERT_GE(futureRow, 0);
  ASSERT_GE(optionRow, 0);
  EXPECT_TRUE(report.GetCommodityNameFlag());
  EXPECT_EQ(FuturesTrimmed(report.CellText(futureRow, 0)), "台指期01");
  report.ShowCommodityName(false);
  EXPECT_FALSE(report.GetCommodityNameFlag());
  CString option = KorvixOTRUtiTools::GetOptionSymbol("TXO", 17500, "202401", 'C');
  EXPECT_EQ(FuturesTrimmed(report.CellText(optionRow, 0)), FuturesTrimmed(option)) << "the complete option symbol";
  EXPECT_EQ(FuturesTrimmed(report.CellText(futureRow, 0)), "TXFA");
  report.ShowCommodityName(true);
  EXPECT_EQ(FuturesTrimmed(report.CellText(futureRow, 0)), "台指期01");
}

}  // namespace
