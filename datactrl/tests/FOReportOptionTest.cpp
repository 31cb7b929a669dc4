// The single-leg option order/trade report over the report-host peer ("OO" answers, "RO" pushes):
// which rows show the order number, product, currency, price and untraded quantity, by group and
// data type, and the total rows.
#include <algorithm>

#include "CKorvixOTROptionReport.h"
#include "FOReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using FOReportTest::SOptLine;

class FOReportOption : public FuturesReportTest::ReportOn<CKorvixOTROptionReport, FOReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    ASSERT_TRUE(MakeReport(75));
    report.CreateColumns();
    report.SetALL(2, 1, 0, 0);
  }
  void Login(const std::vector<SOptLine>& lines) {
    Reply("OO", 0, OptLines(lines));
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(17));
    ASSERT_TRUE(report.IsAccActive());
  }
  static int FOOptionCol(const char* key) {
    static const char* keys[] = {"COL_ORDERID",       "COL_PRODUCTNAME", "COL_CURRENCY", "COL_ORDER_TYPE",
                                 "COL_CONTRACTCNT",   "COL_SUM_TRADE_QTY", "COL_PRICE_S", "COL_TIME_S",
                                 "COL_UNTRADE_QTY",   "COL_CHANNELCODE"};
    for (int c = 0; c < 10; ++c)
      if (std::string(keys[c]) == key) return c;
    return -1;
  }
  std::string Text(int row, const char* key) const { return report.CellText(row, FOOptionCol(key)).str(); }
  std::vector<std::string> Column(const char* key) const {
    std::vector<std::string> out;
    for (int r = 0; r < report.RowCount(); ++r) out.push_back(Text(r, key));
    return out;
  }
  // An order, its two trades at different prices and a second order.
  static std::vector<SOptLine> FOOptionDay() {
    SOptLine order, trade1, trade2, other;
    order.qty = 3;
    trade1.kind = trade2.kind = 'T';
    trade1.qty = trade2.qty = 1;
    trade1.price = 121, trade2.price = 123;
    trade1.time = "09:01:00", trade2.time = "09:02:00";
    other.orderNo = "P0002";
    other.time = "09:03:00";
    other.side = 'S';
    return {order, trade1, trade2, other};
  }
};

TEST_F(FOReportOption, TheOrderNumberOnTheFirstRowOfAnOrderUnlessTheOrdersViewShowsEveryRow) {
  Login(FOOptionDay());
  ASSERT_EQ(report.RowCount(), 4);
  EXPECT_EQ(Column("COL_ORDERID"), (std::vector<std::string>{"P0001", "", "", "P0002"}));
  EXPECT_EQ(Column("COL_CHANNELCODE"), (std::vector<std::string>{"網路", "", "", "網路"}));
  EXPECT_EQ(Column("COL_SUM_TRADE_QTY"), (std::vector<std::string>{"", "1", "2", ""}));
  // Summed per product: the orders view still shows every number, the trades view a total row.
  report.SetALL(0, 2, 0, 0);
  EXPECT_EQ(Column("COL_ORDERID"), (std::vector<std::string>{"P0001", "P0002"}));
  report.SetALL(1, 2, 0, 0);
  ASSERT_EQ(report.RowCount(), 3);
  EXPECT_EQ(Column("COL_ORDERID"), (std::vector<std::string>{"", "", "合計:"}));
  EXPECT_EQ(Text(2, "COL_PRODUCTNAME"), "(平均價)");
  EXPECT_EQ(Text(2, "COL_PRICE_S"), "122.0000") << "the average, four decimals for an unknown series";
  EXPECT_EQ(Text(2, "COL_TIME_S"), "") << "no time when summed outside the orders view";
}

TEST_F(FOReportOption, TypeTextOnTheFirstRowOfAnOrderAndNoOrderTimeWhenTheSwitchHidesIt) {
  Login(FOOptionDay());
  ASSERT_EQ(report.RowCount(), 4);
  EXPECT_EQ(Column("COL_ORDER_TYPE"), (std::vector<std::string>{"新買", "", "", "新賣"}));
  EXPECT_EQ(Column("COL_TIME_S"), (std::vector<std::string>{"09:00:00", "09:01:00", "09:02:00", "09:03:00"}));
  VeskConfig::CGlobalSettingTestLoader::SetOTRDisableOrderTime(TRUE);
  EXPECT_EQ(Column("COL_TIME_S"), (std::vector<std::string>{"", "09:01:00", "09:02:00", ""})) << "trades keep theirs";
}

TEST_F(FOReportOption, ATotalRowIsDrawnWithTheLineAboveItInTheTotalPen) {
  Login(FOOptionDay());
  report.SetALL(1, 2, 0, 0);
  ASSERT_EQ(report.RowCount(), 3);
  ASSERT_EQ(report.GetRecNo(2).RecKind, 'Z');
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording shown = Platform::GetRecording(report.GetSafeHwnd());
  ASSERT_NE(shown.FindText("合計:"), nullptr);
  CRect totalRow, tradeRow;
  report.GetItemRect(2, &totalRow, LVIR_BOUNDS);
  report.GetItemRect(1, &tradeRow, LVIR_BOUNDS);
  CRect client;
  report.GetClientRect(&client);
  auto lineAbove = [&](const CRect& row) {
    const int across = std::min(row.Width(), client.Width()) - 1;
    for (const auto& line : shown.lines)
      if (line.color == Palette(324) && line.from.y == row.top - 1 && line.to.y == line.from.y &&
          line.to.x - line.from.x >= across)
        return true;
    return false;
  };
  EXPECT_TRUE(lineAbove(totalRow)) << "across the row, one pixel above it";
  EXPECT_FALSE(lineAbove(tradeRow)) << "only a total row has it";
}

TEST_F(FOReportOption, ProductAndPriceTextsOfKnownAndUnknownSeries) {
  SOptLine market, range, known, unknown;
  market.orderNo = "P0001", market.orderPrice = 0, market.priceType = '1';
  range.orderNo = "P0002", range.orderPrice = 0, range.priceType = '3';
  known.orderNo = "P0003", known.orderPrice = 55.5, known.strike = 17600, known.optSymbol = "TXO17600A4";
  unknown.orderNo = "P0004", unknown.orderPrice = 0, unknown.priceType = '2', unknown.strike = 17700;
  unknown.optSymbol = "TXO17700A4";
  AddOption("TXO", 17600, "202401", 'C', 1);
  report.SetALL(0, 1, 0, 0);
  Login({market, range, known, unknown});
  ASSERT_EQ(report.RowCount(), 4);
  EXPECT_EQ(Text(0, "COL_PRICE_S"), "市  價");
  EXPECT_EQ(Text(1, "COL_PRICE_S"), "範圍市價");
  EXPECT_EQ(Text(2, "COL_PRICE_S"), "55.5") << "the series' one decimal";
  EXPECT_EQ(Text(3, "COL_PRICE_S"), "") << "price 0 of a limit order";
  EXPECT_EQ(Text(0, "COL_PRODUCTNAME"), "TXO     01 月  17500.00 C") << "an unknown series: the stored product code";
  const CString symbol = KorvixOTRUtiTools::GetOptionSymbol("TXO", 17600, "202401", 'C');
  EXPECT_EQ(Text(2, "COL_PRODUCTNAME"),
            CommodityHelper::GetTFOCommodityName(VeskDataLib::QueryCommodity(
                VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()))).str());
  report.ShowCommodityName(false);
  EXPECT_EQ(Text(2, "COL_PRODUCTNAME"), "TXO     01 月  17600.00 C") << "the flag off: always the composed text";
  EXPECT_EQ(report.GetStockSymbol(2), symbol);
  EXPECT_EQ(report.GetStockSymbol(9), "");
}

TEST_F(FOReportOption, CurrencyAndUntradedQuantityFollowTheRowKind) {
  AddOption("TXO", 17500, "202401", 'C', 1, "USD");
  AddOption("TXO", 17600, "202401", 'C', 1, "");  // an empty currency code: TWD, "台"
  SOptLine usd, usdTrade, twd, done;
  usd.qty = 5;
  usdTrade.kind = 'T', usdTrade.qty = 2, usdTrade.time = "09:01:00";
  twd.orderNo = "P0002", twd.strike = 17600, twd.optSymbol = "TXO17600A4";
  done.orderNo = "P0003", done.status = '3', done.time = "09:05:00";
  Login({usd, usdTrade, twd, done});
  const int usdRow = 0, tradeRow = 1;
  ASSERT_EQ(report.GetRecNo(usdRow).RecKind, 'O');
  ASSERT_EQ(report.GetRecNo(tradeRow).RecKind, 'T');
  EXPECT_EQ(Text(usdRow, "COL_CURRENCY"), "美") << "an order in another currency shows it";
  EXPECT_EQ(Text(tradeRow, "COL_CURRENCY"), "") << "a trade never";
  for (int r = 0; r < report.RowCount(); ++r)
    if (report.GetRecNo(r).OrderNo == "P0002") { EXPECT_EQ(Text(r, "COL_CURRENCY"), "") << "TWD never"; }
  EXPECT_EQ(Text(usdRow, "COL_UNTRADE_QTY"), "3") << "5 ordered, 2 traded, in force";
  for (int r = 0; r < report.RowCount(); ++r)
    if (report.GetRecNo(r).OrderNo == "P0003") { EXPECT_EQ(Text(r, "COL_UNTRADE_QTY"), "") << "not in force"; }
}

TEST_F(FOReportOption, PushedRecordsOfThisAccountOnlyAndTheTotalRowLine) {
  Login({SOptLine()});
  SOptLine trade;
  trade.kind = 'T', trade.qty = 1, trade.time = "09:01:00";
  SOptLine stranger = trade;
  stranger.account = "654321";
  stranger.orderNo = "P0009";
  PushOption(stranger);
  EXPECT_EQ(report.RowCount(), 1) << "another account's record";
  PushOption(trade);
  EXPECT_EQ(report.RowCount(), 2);
  // Type colours and the order-number cell: underlined unless keyed by the broker, the state letter.
  const SFuturesCellStyle number = report.CellStyle(0, 0);
  EXPECT_TRUE(number.underline);
  EXPECT_TRUE(number.markArea);
  EXPECT_EQ(number.crText, Palette(316));
  EXPECT_EQ(report.CellStyle(1, 5).crText, Palette(30)) << "a buy's running quantity";
}

}  // namespace
