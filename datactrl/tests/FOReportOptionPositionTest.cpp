// The single-leg option position report over the report-host peer ("OB" yesterday, "OD" real time,
// "RO" pushes): the rows the currency filter keeps, today's trades marked, and the three live
// prices from the data library's trade and reference notices.
#include "CKorvixOTROBReport.h"
#include "CVeskPalette.h"
#include "FOReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/WindowSurface.h"

namespace {

using FuturesReportTest::OptionBalance;

class FOReportOptionPositions : public FuturesReportTest::ReportOn<CKorvixOTROBReport, FOReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    ASSERT_TRUE(MakeReport(76));
    report.CreateColumns();
  }
  void Login(const std::string& code, const std::vector<std::string>& prefixed) {
    ReplyMixed(code, 0, prefixed);
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(code == "OB" ? 19 : 20));
    ASSERT_TRUE(report.IsAccActive());
  }
  std::string Text(int row, int column) const { return report.CellText(row, column).str(); }
  static std::string FOPTrade(double strike, char side, int qty, const std::string& account = "123456") {
    FOReportTest::SOptLine t;
    t.kind = 'T', t.strike = strike, t.side = side, t.qty = qty, t.account = account;
    return "OT" + FOReportTest::OptLine(t);
  }
};

enum { kFOPProduct, kFOPCurrency, kFOPSide, kFOPQty, kFOPDate, kFOPOwn, kFOPFuture, kFOPSpot };

TEST_F(FOReportOptionPositions, YesterdaysSingleLegRowsWithSideDateAndCurrency) {
  AddOption("TXO", 17600, "202401", 'P', 1, "USD");
  report.SetDataType(0, 0, 0);
  Login("OB", {OptionBalance("TXO", "202401", 'C', 17500, 'B', 2, "20231228"),
               OptionBalance("TXO", "202401", 'P', 17600, 'S', 3, "20231227"),
               OptionBalance("TXO", "202401", 'C', 17500, 'B', 1, "20231228", "TXO COMBO", "TXO", 'P', 17000, 'S')});
  ASSERT_EQ(report.RowCount(), 2) << "the combination is not this report's";
  EXPECT_EQ(report.GetEnterStatusMsg(), "");
  int call = report.GetRecNo(0).CallPut == 'C' ? 0 : 1, put = 1 - call;
  EXPECT_EQ(Text(call, kFOPSide), "買進");
  EXPECT_EQ(Text(put, kFOPSide), "賣出");
  EXPECT_EQ(Text(call, kFOPQty), "2");
  EXPECT_EQ(Text(call, kFOPDate), "112/12/28");
  EXPECT_EQ(Text(call, kFOPCurrency), "") << "台 never shows";
  EXPECT_EQ(Text(put, kFOPCurrency), "美");
  EXPECT_EQ(Text(call, kFOPProduct), "TXO     01 月  17500.00 C") << "an unknown series";
  EXPECT_EQ(report.CellStyle(call, kFOPSide).crText, Palette(30));
  EXPECT_EQ(report.CellStyle(put, kFOPSide).crBack, Palette(33));
  report.SetCurrencyType(3);
  ASSERT_EQ(report.RowCount(), 1);
  EXPECT_EQ(Text(0, kFOPCurrency), "美");
  // A sort above 2 keeps the order and answers the sort in force.
  report.SetSortMethod(1, 0);
  const CString first = report.GetStockSymbol(0);
  EXPECT_EQ(report.SetSortMethod(7, 0), 1);
  EXPECT_EQ(report.GetStockSymbol(0), first);
  // The panel's remembered symbol selects its row once.
  report.SetSymbolFromLocalSetting(FuturesTrimmed(report.GetStockSymbol(1)));
  report.SetSelectedItemByFirstIn();
  EXPECT_EQ(report.GetDMCurrentSelectItemNo(), 1);
  EXPECT_EQ(report.GetSymbolFromLocalSetting(), "");
}

TEST_F(FOReportOptionPositions, NoSingleLegRowLeavesAnEmptyGridAndSaysSo) {
  Login("OB", {OptionBalance("TXO", "202401", 'C', 17500, 'B', 1, "20231228", "TXO COMBO", "TXO", 'P', 17000, 'S')});
  EXPECT_EQ(report.RowCount(), 0);
  EXPECT_EQ(report.GetEnterStatusMsg(), "查無資料");
  EXPECT_EQ(report.GetItemCount(), 0);
}

TEST_F(FOReportOptionPositions, RealTimeMarksTodaysTradesAndTakesOnlyThisAccountsPushes) {
  report.SetDataType(1, 0, 0);
  // Trades merge into the position of their product code.
  Login("OD", {OptionBalance("TXO", "202401", 'C', 17500, 'B', 2, "20231228", "TXO17500A4"),
               OptionBalance("TXO", "202401", 'C', 17600, 'B', 1, "20231228", "TXO17600A4"), FOPTrade(17500, 'B', 1)});
  ASSERT_EQ(report.RowCount(), 2);
  const int traded = report.GetRecNo(0).Strike == 17500 ? 0 : 1;
  EXPECT_EQ(Text(traded, kFOPDate), "有成交");
  EXPECT_EQ(report.CellStyle(traded, kFOPDate).crText, Palette(318));
  EXPECT_EQ(Text(1 - traded, kFOPDate), "112/12/28");
  EXPECT_EQ(report.CellStyle(1 - traded, kFOPDate).crText, FuturesLayoutColor(5));

  FOReportTest::SOptLine other;
  other.kind = 'T', other.strike = 17700, other.account = "654321", other.optSymbol = "TXO17700A4";
  PushOption(other);
  EXPECT_EQ(report.RowCount(), 2) << "another account's trade";
  FOReportTest::SOptLine mine = other;
  mine.account = "123456";
  PushOption(mine);
  EXPECT_EQ(report.RowCount(), 3) << "this account's trade opens a position";
  // Yesterday's view takes no pushes.
  ReplyMixed("OB", 0, {OptionBalance("TXO", "202401", 'C', 17500, 'B', 2, "20231228")});
  report.SetDataType(0, 0, 0);
  ASSERT_TRUE(WaitNext(19));
  ASSERT_EQ(report.RowCount(), 1);
  mine.strike = 17800, mine.optSymbol = "TXO17800A4";
  PushOption(mine);
  EXPECT_EQ(report.RowCount(), 1);
}

TEST_F(FOReportOptionPositions, TheReferencePriceShowsFlatUntilTheFirstTradeInOneCellPerOption) {
  CVeskCommodity* option = AddOption("TXO", 17500, "202401", 'C', 1);
  ASSERT_NE(option, nullptr);
  report.SetDataType(0, 0, 0);
  Login("OB", {OptionBalance("TXO", "202401", 'C', 17500, 'B', 2, "20231228"),
               OptionBalance("TXO", "202401", 'C', 17500, 'S', 1, "20231228")});
  ASSERT_EQ(report.RowCount(), 2);
  EXPECT_EQ(report.Quotes().size(), 1u) << "two rows of one option, one cell";
  EXPECT_FALSE(report.CellStyle(0, kFOPFuture).draw) << "no underlying known: only its own price";
  EXPECT_FALSE(report.CellStyle(0, kFOPSpot).draw);
  Reference(option, 1200);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  for (int row = 0; row < 2; ++row) {
    const SFuturesCellStyle own = report.CellStyle(row, kFOPOwn);
    EXPECT_EQ(own.text, "120.0");
    EXPECT_EQ(own.crText, palette->GetPriceStatusFgColor(3)) << "the flat colour";
    EXPECT_EQ(own.crBack, Palette(304));
  }
  Trade(option, 1235);
  for (int row = 0; row < 2; ++row) EXPECT_EQ(report.CellStyle(row, kFOPOwn).text, "123.5") << "one update, both rows";
  EXPECT_EQ(report.CellStyle(0, kFOPOwn).crText, palette->GetPriceStatusFgColor(2));
  Reference(option, 1100);
  EXPECT_EQ(report.CellStyle(0, kFOPOwn).text, "123.5") << "a traded cell keeps its price";
}

// Every loaded position is subscribed, not only the rows of the currency shown: switching to
// another currency finds its positions' prices already live.
TEST_F(FOReportOptionPositions, PositionsOfAnotherCurrencyHaveTheirPricesWhenShown) {
  CVeskCommodity* twd = AddOption("TXO", 17500, "202401", 'C', 1, "");
  CVeskCommodity* usd = AddOption("TXO", 17600, "202401", 'P', 1, "USD");
  ASSERT_TRUE(twd && usd);
  const std::vector<std::string> positions = {OptionBalance("TXO", "202401", 'C', 17500, 'B', 2, "20231228"),
                                              OptionBalance("TXO", "202401", 'P', 17600, 'S', 3, "20231227")};
  report.SetDataType(0, 0, 1);
  Login("OB", positions);
  ASSERT_EQ(report.RowCount(), 1) << "台 shows the TWD option only";
  EXPECT_EQ(report.Quotes().size(), 2u);
  Trade(usd, 455);
  report.SetCurrencyType(3);
  ASSERT_EQ(report.RowCount(), 1);
  EXPECT_EQ(report.CellStyle(0, kFOPOwn).text, "45.5") << "the US$ option's price came while it was hidden";
  Trade(usd, 460);
  EXPECT_EQ(report.CellStyle(0, kFOPOwn).text, "46.0");
  // The real-time positions subscribe theirs the same way.
  ReplyMixed("OD", 0, positions);
  report.SetDataType(1, 0, 1);
  ASSERT_TRUE(WaitNext(20));
  ASSERT_EQ(report.RowCount(), 1);
  EXPECT_EQ(report.Quotes().size(), 2u);
  Trade(usd, 470);
  report.SetCurrencyType(3);
  ASSERT_EQ(report.RowCount(), 1);
  EXPECT_EQ(report.CellStyle(0, kFOPOwn).text, "47.0");
}

// An option over an index: the index is the spot target, the index's futures contract of the
// option's month the futures target; one trade of either repaints the row's column of it.
TEST_F(FOReportOptionPositions, AnIndexOptionShowsItsIndexAndTheFuturesContractOfItsMonth) {
  CVeskCommodity* index = session.Add(eMarketTSE, "TWII", 2);
  CVeskCommodity* contract = session.Add(eMarketFUT, "TWIIF", 0);
  CVeskCommodity* other = session.Add(eMarketFUT, "TWIIG", 0);
  CVeskCommodity* option = AddOption("TXO", 17500, "202401", 'C', 1, "");
  ASSERT_TRUE(index && contract && other && option);
  option->SetProperty(eCPUnderlyingSymbol, "TWII");
  option->SetProperty(eCPContractDate, "202401");
  Login("OB", {OptionBalance("TXO", "202401", 'C', 17500, 'B', 2, "20231228")});
  ASSERT_EQ(report.RowCount(), 1);
  EXPECT_EQ(report.Quotes().size(), 3u) << "the option, its index and the January contract";
  const CString symbol = report.GetStockSymbol(0);
  EXPECT_EQ(report.GetTargetCommodity(report.Quotes().m_SpotTargets, symbol), index->GetCommodityID());
  EXPECT_EQ(report.GetTargetCommodity(report.Quotes().m_FutureTargets, symbol), contract->GetCommodityID());
  Trade(index, 1750050);
  Trade(contract, 17510);
  Trade(other, 17600);
  EXPECT_EQ(report.CellStyle(0, kFOPSpot).text, "17500.50");
  EXPECT_EQ(report.CellStyle(0, kFOPFuture).text, "17510");
  EXPECT_TRUE(report.CellStyle(0, kFOPOwn).text.IsEmpty()) << "the option itself has not traded";
}

// An option over a "FITG" contract registers itself as well, so its own price shows beside the contract's.
TEST_F(FOReportOptionPositions, AnOptionOverAFuturesContractShowsItsOwnPrice) {
  CVeskCommodity* fitg = session.Add(eMarketFUT, "FITGA4", 0);
  CVeskCommodity* option = AddOption("TXO", 17500, "202401", 'C', 1, "");
  ASSERT_TRUE(fitg && option);
  option->SetProperty(eCPUnderlyingSymbol, "FITGA4");
  Login("OB", {OptionBalance("TXO", "202401", 'C', 17500, 'B', 2, "20231228")});
  ASSERT_EQ(report.RowCount(), 1) << "a TWD option passes the first currency filter";
  Trade(option, 1235);
  Trade(fitg, 880);
  EXPECT_EQ(report.CellStyle(0, kFOPOwn).text, "123.5");
  EXPECT_EQ(report.CellStyle(0, kFOPFuture).text, "880");
  EXPECT_FALSE(report.CellStyle(0, kFOPSpot).draw);
  report.SetAccUnActive();
  EXPECT_EQ(report.Quotes().size(), 0u) << "leaving drops the subscriptions";
}

}  // namespace
