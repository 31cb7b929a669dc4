// The option combination position report over the report-host peer: only two-leg positions, the
// host's position key as the product, and the two legs of the selected row (names, sides,
// quantities, last prices) for the panel's strip, following sorts, pushes and prices.
#include "CKorvixOTROBDReport.h"
#include "CKorvixSkinScrollBar.h"
#include "FOReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/CommCtrl.h"
#include "platform/WindowSurface.h"

namespace {

using FuturesReportTest::OptionBalance;

class FOReportOptionComboPositions : public FuturesReportTest::ReportOn<CKorvixOTROBDReport, FOReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    ASSERT_TRUE(MakeReport(80));
    report.CreateColumns();
    report.SetDataType(0, 0, 0);
  }
  static std::string FOCPCombo(double strike1, int qty, const std::string& key = "TXO17500A4/17000M4") {
    return OptionBalance("TXO", "202401", 'C', strike1, 'B', qty, "20231228", key, "TXO", 'P', 17000, 'S');
  }
  void Login(const std::string& code, const std::vector<std::string>& prefixed) {
    ReplyMixed(code, 0, prefixed);
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(code == "OB" ? 19 : 20));
    ASSERT_TRUE(report.IsAccActive());
  }
  void Deselect() {
    NMLISTVIEW change{};
    change.iItem = -1;
    change.uChanged = LVIF_STATE;
    LRESULT result = 0;
    report.OnLvnItemchanged(reinterpret_cast<NMHDR*>(&change), &result);
  }
};

enum { kFOCPProduct, kFOCPCurrency, kFOCPQty, kFOCPDate, kFOCPFuture, kFOCPSpot };

TEST_F(FOReportOptionComboPositions, OnlyCombinationsWithTheHostsKeyAndTheStripAfterASort) {
  Login("OB", {OptionBalance("TXO", "202401", 'C', 17500, 'B', 4, "20231228"), FOCPCombo(17500, 1234)});
  ASSERT_EQ(report.RowCount(), 1) << "a single leg never shows";
  EXPECT_EQ(report.GetItemCount(), 1) << "counted by the list control itself";
  EXPECT_EQ(report.CellStyle(0, kFOCPProduct).text, "TXO17500A4/17000M4");
  EXPECT_EQ(report.CellText(0, kFOCPQty), "1,234");
  EXPECT_EQ(report.GetSelectedItem(), -1);
  const size_t before = futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO).size();
  report.SetSortMethod(1, 0);
  EXPECT_EQ(report.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(report.GetSelectedItem(), 0) << "the selection's notice fills the legs";
  EXPECT_GT(futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO).size(), before);
  const auto one = report.GetProductInfo(1), two = report.GetProductInfo(2);
  EXPECT_EQ(one.strCaption, "商品一");
  EXPECT_EQ(one.strName, "TXO    01 月  17500.00 C") << "left-aligned";
  EXPECT_EQ(two.strName, "TXO    01 月  17000.00 P");
  EXPECT_EQ(one.strType, "新買");
  EXPECT_EQ(two.strType, "新賣");
  EXPECT_EQ(one.nQuantity, 1234);
  EXPECT_EQ(two.dStrike, 17000);

  Deselect();
  const auto cleared = report.GetProductInfo(2);
  EXPECT_EQ(cleared.strCaption, "商品二") << "the caption stays";
  EXPECT_EQ(cleared.strName, "");
  EXPECT_EQ(cleared.strLastPrice, "");
  EXPECT_EQ(cleared.nCommodityID, 0xFFFFFFFFu);
  EXPECT_EQ(report.GetSelectedItem(), -1);
}

// As its panel holds it: the panel's bar attached. The row is drawn and the pager counts it.
TEST_F(FOReportOptionComboPositions, TheRowIsDrawnAndCountedWithThePanelsBar) {
  CKorvixSkinScrollBar bar;
  ASSERT_TRUE(bar.Create(SBS_VERT | WS_CHILD | WS_VISIBLE, CRect(880, 0, 897, 400), &futPanel, 81));
  report.SetScrollBarVPointer(&bar);
  Login("OB", {FOCPCombo(17500, 1234)});
  ASSERT_EQ(report.GetItemCount(), 1);
  EXPECT_EQ(report.GetCurPage(), 1);
  EXPECT_EQ(report.GetTotalPage(), 1);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.Invalidate();
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
  EXPECT_NE(drawn.FindText("TXO17500A4/17000M4"), nullptr);
  EXPECT_NE(drawn.FindText("1,234"), nullptr);
  report.SetScrollBarVPointer(nullptr);
}

TEST_F(FOReportOptionComboPositions, LegPricesLoseTheirThirdDecimalAndFollowTheTrades) {
  CVeskCommodity* leg1 = AddOption("TXO", 17500, "202401", 'C', 3, "");
  CVeskCommodity* leg2 = AddOption("TXO", 17000, "202401", 'P', 2, "");
  ASSERT_TRUE(leg1 && leg2);
  Login("OB", {FOCPCombo(17500, 2)});
  EXPECT_EQ(report.Quotes().size(), 2u) << "both legs; no underlying known";
  report.SetSortMethod(0, 0);
  ASSERT_EQ(report.GetSelectedItem(), 0);
  const size_t before = futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO).size();
  Trade(leg1, 12345);
  Trade(leg2, 8550);
  EXPECT_EQ(report.GetProductInfo(1).strLastPrice, "12.34") << "three decimals shown as two";
  EXPECT_EQ(report.GetProductInfo(2).strLastPrice, "85.50");
  const std::vector<WPARAM> sent = futPanel.Sent(WM_KORVIX_OTR_PRODUCT_INFO);
  ASSERT_EQ(sent.size(), before + 2);
  EXPECT_EQ(sent.back(), 1u) << "a leg's price changed";
  EXPECT_EQ(report.GetProductInfo(1).strName, CommodityHelper::GetTFOCommodityName(leg1)) << "known: its name";
  report.ShowCommodityName(0);
  EXPECT_EQ(report.GetProductInfo(1).strName, "TXO    01 月  17500.00 C");
}

TEST_F(FOReportOptionComboPositions, APushOnTheSelectedCombinationUpdatesTheStrip) {
  report.SetDataType(1, 0, 0);
  Login("OD", {FOCPCombo(17500, 2)});
  report.SetSortMethod(0, 0);
  ASSERT_EQ(report.GetProductInfo(1).nQuantity, 2);
  FOReportTest::SOptLine trade;
  trade.kind = 'T', trade.qty = 3, trade.optSymbol = "TXO17500A4/17000M4";
  trade.product2 = "TXO", trade.callPut2 = 'P', trade.strike2 = 17000, trade.side2 = 'S';
  PushOption(trade);
  ASSERT_EQ(report.RowCount(), 1);
  EXPECT_EQ(report.GetRecNo(0).Qty, 5);
  EXPECT_EQ(report.GetProductInfo(1).nQuantity, 5) << "the strip follows the changed quantity";
}

TEST_F(FOReportOptionComboPositions, AnUnknownFirstLegLeavesTheWholeRowUnsubscribed) {
  AddOption("TXO", 17000, "202401", 'P', 2, "");
  Login("OB", {FOCPCombo(17500, 2)});
  ASSERT_EQ(report.RowCount(), 1);
  EXPECT_EQ(report.Quotes().size(), 0u) << "the known second leg is not tried either";
  EXPECT_FALSE(report.CellStyle(0, kFOCPFuture).draw);
  EXPECT_FALSE(report.CellStyle(0, kFOCPSpot).draw);
}

}  // namespace
