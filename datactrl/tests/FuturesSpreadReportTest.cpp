// The futures spread order and trade report over the report-host peer: only spreads of the "FS"
// answer show; the price difference of the legs; the two legs of the selected row for the panel;
// the columns of each view.
#include <algorithm>

#include "CKorvixOTRFutureDReport.h"
#include "FuturesReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/CommCtrl.h"
#include "platform/WindowSurface.h"

namespace {

using FuturesReportTest::SFutLine;

class FuturesReportSpread : public FuturesReportTest::ReportOn<CKorvixOTRFutureDReport, FuturesReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    ASSERT_TRUE(MakeReport(79));
    AddFuture("TXF", "202401", "台指期01");
    report.SetDataGroup(0);
    report.SetALL(0, 1, 0, 0);
  }
  std::vector<int> Kinds() const {
    std::vector<int> out;
    CHeaderCtrl* header = report.GetHeaderCtrl();
    for (int c = 0; header && c < header->GetItemCount(); ++c) out.push_back(static_cast<int>(report.GetSubItemOTRType(c)));
    return out;
  }
  int KindColumn(int kind) const {
    const std::vector<int> kinds = Kinds();
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    return found == kinds.end() ? -1 : static_cast<int>(found - kinds.begin());
  }
  int FDRow(const std::string& orderNo) const {
    for (int r = 0; r < report.RowCount(); ++r)
      if (FuturesTrimmed(report.GetRecNo(r).OrderNo).str() == orderNo) return r;
    return -1;
  }
};

TEST_F(FuturesReportSpread, OnlySpreadsShowWithTheirLegsDifference) {
  SFutLine plain, spread, flat;
  plain.orderNo = "P0001";
  spread.orderNo = "S0001", spread.product2 = "TXF", spread.price = 100, spread.price2 = 102.5;
  spread.comboName = "TXF 01/02";
  flat.orderNo = "S0002", flat.product2 = "TXF", flat.price = 100, flat.price2 = 0;
  Reply("FS", 0, Lines({plain, spread, flat}));
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(10));
  EXPECT_EQ(FDRow("P0001"), -1) << "a plain futures order is never shown";
  ASSERT_GE(FDRow("S0001"), 0);
  ASSERT_GE(FDRow("S0002"), 0);
  const int diff = KindColumn(71);
  ASSERT_GE(diff, 0);
  EXPECT_EQ(report.CellText(FDRow("S0001"), diff), "2.500");
  EXPECT_EQ(report.CellStyle(FDRow("S0001"), diff).crText, Palette(4));
  EXPECT_EQ(report.CellText(FDRow("S0002"), diff), "100.000") << "without a second price, the first";
  EXPECT_EQ(FuturesTrimmed(report.CellText(FDRow("S0001"), KindColumn(62))), "TXF 01/02");
  EXPECT_EQ(report.CellText(FDRow("S0001"), KindColumn(6)), "新單");
}

TEST_F(FuturesReportSpread, TheSelectedRowsLegsAndTheViewsColumns) {
  SFutLine spread;
  spread.orderNo = "S0001", spread.product2 = "TXF", spread.price = 100, spread.price2 = 102.5, spread.side = 'B';
  Reply("FS", 0, Lines({spread}));
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(10));
  ASSERT_EQ(report.RowCount(), 1);
  report.ShowCommodityName(false);
  futPanel.notices.clear();
  report.ShowSelectedInfo(0);
  const CKorvixOTRFutureDReport::StrProductInfo first = report.GetProductInfo(1), second = report.GetProductInfo(2);
  EXPECT_EQ(first.strProductName, "  TXFA      0.00");
  EXPECT_EQ(second.strProductName, "  TXFB      0.00");
  EXPECT_EQ(first.strPrice, "100.000");
  EXPECT_EQ(second.strPrice, "102.500");
  EXPECT_EQ(first.crPrice, Palette(298)) << "an order row's prices in the emphasis colour";
  EXPECT_EQ(futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO), std::vector<WPARAM>{0}) << "one notice after both legs";

  NMLISTVIEW empty{};
  empty.iItem = -1;
  empty.uChanged = LVIF_STATE;
  LRESULT result = 0;
  report.OnLvnItemchanged(reinterpret_cast<NMHDR*>(&empty), &result);
  EXPECT_EQ(report.GetProductInfo(1).strProductName, "");
  EXPECT_EQ(report.GetProductInfo(2).nQty, 0);

  EXPECT_EQ(Kinds(), (std::vector<int>{16, 62, 80, 6, 15, 71, 12, 49, 79}));
  report.SetDataGroup(1);
  EXPECT_EQ(Kinds(), (std::vector<int>{16, 62, 80, 6, 38, 71, 12, 79})) << "the trades view has no untraded column";
  std::deque<int> units;
  report.GetUserColumnUnit(units);
  ASSERT_EQ(units.size(), 8u);
  // The columns are stretched to the window: their proportions are the view's widths (7, 26, 12).
  ASSERT_GT(units[0], 0);
  EXPECT_NEAR(units[1] / static_cast<double>(units[0]), 26.0 / 7, 0.3);
  EXPECT_NEAR(units[6] / static_cast<double>(units[0]), 12.0 / 7, 0.2);
}

}  // namespace

namespace {

TEST_F(FuturesReportSpread, AFullyTradedOrderLeavesNoUntradedQuantityAndTheNameFlagRenamesOnlyTheLegs) {
  SFutLine open, filled, fill1, fill2;
  open.orderNo = "S0001", open.product2 = "TXF", open.qty = 2, open.comboName = "TXF 01/02";
  filled = open, filled.orderNo = "S0002";
  fill1 = filled, fill1.kind = 'T', fill1.qty = 1;
  fill2 = fill1, fill2.time = "09:00:05", fill2.price = 17510;
  Reply("FS", 0, Lines({open, filled, fill1, fill2}));
  report.UserEnter("123456");
  ASSERT_TRUE(WaitNext(10));
  const int untraded = KindColumn(49);
  ASSERT_GE(untraded, 0);
  ASSERT_GE(FDRow("S0001"), 0);
  int filledOrder = -1;
  for (int r = 0; r < report.RowCount(); ++r)
    if (FuturesTrimmed(report.GetRecNo(r).OrderNo).str() == "S0002" && report.GetRecNo(r).RecKind == 'O') filledOrder = r;
  ASSERT_GE(filledOrder, 0);
  EXPECT_EQ(FuturesTrimmed(report.CellText(FDRow("S0001"), untraded)), "2");
  EXPECT_EQ(report.CellText(filledOrder, untraded), "") << "2 ordered, 2 traded";

  const int row = FDRow("S0001");
  report.ShowCommodityName(true);
  report.ShowSelectedInfo(row);
  const std::string named = report.GetProductInfo(1).strProductName.str();
  report.ShowCommodityName(false);
  report.ShowSelectedInfo(row);
  EXPECT_EQ(report.GetProductInfo(1).strProductName, "  TXFA      0.00");
  EXPECT_NE(named, "  TXFA      0.00") << "with the flag on the leg carries the commodity's name";
  EXPECT_EQ(FuturesTrimmed(report.CellText(row, KindColumn(62))), "TXF 01/02") << "the product column keeps its text";
}

}  // namespace
