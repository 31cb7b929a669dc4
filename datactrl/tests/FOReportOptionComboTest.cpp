// The option combination order/trade report over the report-host peer: only two-leg records, the
// product code as the host wrote it, the untraded and total rows, and the legs of the selected row
// for the panel's strip (notice 2137).
#include "CKorvixOTROptionDReport.h"
#include "FOReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/CommCtrl.h"
#include "platform/WindowSurface.h"

namespace {

using FOReportTest::SOptLine;

class FOReportOptionCombo : public FuturesReportTest::ReportOn<CKorvixOTROptionDReport, FOReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    ASSERT_TRUE(MakeReport(79));
    report.CreateColumns();
    report.SetALL(2, 1, 0, 0);
  }
  static SOptLine FOComboLine(const std::string& orderNo, char kind, int qty) {
    SOptLine l;
    l.orderNo = orderNo, l.kind = kind, l.qty = qty;
    l.optSymbol = "TXO17500A4/17000M4";
    l.product2 = "TXO", l.callPut2 = 'P', l.strike2 = 17000, l.side2 = 'S';
    l.price = 120, l.orderPrice = 120, l.price2 = 85.5;
    return l;
  }
  void Login(const std::vector<SOptLine>& lines) {
    Reply("OO", 0, OptLines(lines));
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(17));
    ASSERT_TRUE(report.IsAccActive());
  }
  std::string Text(int row, int column) const { return report.CellText(row, column).str(); }
  size_t LegNotices() const { return futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO).size(); }
  void Notify(int item, UINT newState) {
    NMLISTVIEW change{};
    change.iItem = item;
    change.uChanged = LVIF_STATE;
    change.uNewState = newState;
    LRESULT result = 0;
    report.OnLvnItemchanged(reinterpret_cast<NMHDR*>(&change), &result);
  }
};

enum { kFOCOrderId, kFOCProduct, kFOCCurrency, kFOCType, kFOCContract, kFOCTime, kFOCUntraded, kFOCSource };

TEST_F(FOReportOptionCombo, OnlyCombinationsWithTheirCodeAndNoUntradedQuantityOncePartlyTraded) {
  SOptLine single;
  single.orderNo = "P0009";
  SOptLine order = FOComboLine("P0001", 'O', 2), fill = FOComboLine("P0001", 'T', 1), open = FOComboLine("P0002", 'O', 3);
  fill.time = "09:01:00", open.time = "09:02:00";
  Login({single, order, fill, open});
  ASSERT_EQ(report.RowCount(), 3) << "the single-leg order is not this report's";
  EXPECT_EQ(report.CellStyle(0, kFOCProduct).text, "TXO17500A4/17000M4") << "the code as the host wrote it";
  EXPECT_EQ(Text(0, kFOCType), "新單");
  EXPECT_EQ(Text(0, kFOCUntraded), "") << "partly traded: nothing";
  EXPECT_EQ(Text(2, kFOCUntraded), "3") << "nothing traded yet";
  EXPECT_EQ(Text(1, kFOCContract), "1");
  EXPECT_EQ(report.CellStyle(1, kFOCType).crText, Palette(48)) << "a new position's trade";
  EXPECT_EQ(report.CellStyle(1, kFOCType).crBack, Palette(49));
  EXPECT_EQ(report.GetEnterStatusMsg(), "");
}

TEST_F(FOReportOptionCombo, ATotalRowShowsNoNumberCodeTypeOrSource) {
  SOptLine t1 = FOComboLine("P0001", 'T', 1), t2 = FOComboLine("P0001", 'T', 1);
  t2.price = 124, t2.time = "09:01:00";
  Login({FOComboLine("P0001", 'O', 2), t1, t2});
  report.SetALL(1, 2, 0, 0);
  int total = -1;
  for (int r = 0; r < report.RowCount(); ++r)
    if (report.GetRecNo(r).RecKind == 'Z') total = r;
  ASSERT_GE(total, 0);
  for (int column : {kFOCOrderId, kFOCProduct, kFOCType, kFOCSource}) EXPECT_EQ(Text(total, column), "") << column;
}

TEST_F(FOReportOptionCombo, TheSelectedRowsLegsAndAClearingDeselection) {
  Login({FOComboLine("P0001", 'O', 2)});
  // The answer itself leaves the legs; a menu change follows the row the grid selects.
  report.SetALL(2, 1, 0, 0);
  ASSERT_EQ(report.GetSelectedRow(), 0);
  const SOTRLegInfo one = report.GetProductInfo(1), two = report.GetProductInfo(2);
  EXPECT_EQ(one.strCaption, "商品一");
  EXPECT_EQ(two.strCaption, "商品二");
  EXPECT_EQ(one.strProductName, "   TXO 01 月  17500.00 C");
  EXPECT_EQ(two.strProductName, "   TXO 01 月  17000.00 P");
  EXPECT_EQ(one.strOrderType, "新買");
  EXPECT_EQ(two.strOrderType, "新賣");
  EXPECT_EQ(one.strPrice, "120.0000");
  EXPECT_EQ(two.strPrice, "85.5000") << "the second price, the first leg's decimals";
  EXPECT_EQ(one.nQty, 2);
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO).back(), 0u);

  const size_t before = LegNotices();
  Notify(-1, 0);
  EXPECT_EQ(LegNotices(), before + 1) << "one notice";
  EXPECT_EQ(report.GetSelectedRow(), -1);
  const SOTRLegInfo cleared = report.GetProductInfo(1);
  EXPECT_EQ(cleared.strCaption, "商品一") << "the caption stays";
  EXPECT_EQ(cleared.cSide, 'B') << "so does the side";
  EXPECT_EQ(cleared.strProductName, "");
  EXPECT_EQ(cleared.strPrice, "");
  EXPECT_EQ(cleared.nQty, 0);
  Notify(0, LVIS_SELECTED);
  EXPECT_EQ(report.GetProductInfo(2).strPrice, "85.5000");
  // An empty list clears the legs.
  report.SetCurrency(4);
  EXPECT_EQ(report.RowCount(), 0);
  EXPECT_EQ(report.GetProductInfo(1).strProductName, "");
}

}  // namespace
