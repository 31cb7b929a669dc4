// The futures and options position report over the report-host peer: one query asks for futures
// and option positions together ("FB"+"OB" or "FR"+"OD"); the answers fill one list in whichever
// order they arrive, and the customer name is asked once per query.
#include <algorithm>

#include "CKorvixOTRFOBReport.h"
#include "FuturesReportTestSupport.h"
#include "KorvixOTRGridMessages.h"
#include "platform/WindowSurface.h"

namespace {

std::string FOBOptionBalance(const std::string& product, const std::string& month, char callPut, double strike, char side,
                             int qty, const std::string& date = "20231228") {
  // The option position layout: symbol at 14 (20), product 35 (7), month 42 (6), call/put 48,
  // strike 49 (8), side 57, second leg 58-80, quantity 83 (8), date 91 (8).
  std::string l;
  OTRTest::Put(l, 0, "F001000");
  OTRTest::Put(l, 7, "123456");
  OTRTest::Put(l, 13, "5");
  OTRTest::Put(l, 14, std::string(20, ' '));
  OTRTest::Put(l, 34, " ");
  OTRTest::Put(l, 35, product + std::string(7 - std::min<size_t>(7, product.size()), ' '));
  OTRTest::Put(l, 42, month);
  OTRTest::Put(l, 48, std::string(1, callPut));
  OTRTest::Put(l, 49, OTRTest::Num(strike, 8, 1));
  OTRTest::Put(l, 57, std::string(1, side));
  OTRTest::Put(l, 58, std::string(7, ' '));
  OTRTest::Put(l, 65, std::string(6, ' '));
  OTRTest::Put(l, 71, " ");
  OTRTest::Put(l, 72, OTRTest::Num(0, 8, 1));
  OTRTest::Put(l, 80, " ");
  OTRTest::Put(l, 81, " ");
  OTRTest::Put(l, 82, " ");
  OTRTest::Put(l, 83, OTRTest::Int(qty, 8));
  OTRTest::Put(l, 91, date);
  OTRTest::Put(l, 99, "T99XYZ");
  OTRTest::Put(l, 105, OTRTest::Int(0, 4));
  return "OB" + l;
}

class FuturesReportFOB : public FuturesReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    AddFuture("TXF", "202401", "台指期01");
    ASSERT_TRUE(report.Create(CRect(0, 0, 880, 400), &futPanel, 77));
    report.CreateColumns();
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    Fixture::TearDown();
  }
  int Kinds(char kind) const {
    int n = 0;
    for (int r = 0; r < report.RowCount(); ++r) n += report.GetRecNo(r).Kind == kind ? 1 : 0;
    return n;
  }

  CKorvixOTRFOBReport report;
};

TEST_F(FuturesReportFOB, YesterdaysQueryAsksBothKindsAndTheNameOnce) {
  ReplyMixed("FB", 0, {Balance("TXF", "202401", 'B', 1)});
  ReplyMixed("OB", 0, {FOBOptionBalance("TXO", "202401", 'C', 17500, 'B', 2)});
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
  const std::string options = Mixed("OD", 0, {FOBOptionBalance("TXO", "202401", 'C', 17500, 'B', 2)});
  const std::string futures = Mixed("FR", 0, {Balance("TXF", "202401", 'B', 1, "20231228")});
  const int before12 = recorder.Count(WM_KORVIX_OTR_DATA, 12);
  ASSERT_EQ(peer.Control("push " + Hex(options)), std::vector<std::string>{"ok"});
  ASSERT_EQ(peer.Control("push " + Hex(futures)), std::vector<std::string>{"ok"});
  ASSERT_TRUE(WaitKind(12, before12 + 1));
  EXPECT_EQ(Kinds('O'), 1) << "the option rows that came first stay";
  EXPECT_EQ(Kinds('F'), 1);
}

}  // namespace
