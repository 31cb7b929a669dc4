// The broker edition's futures and options order report over the report-host peer ("FS" and "OO"
// answers, "RF"/"RO" pushes, "VA" margin records): its columns by group, the order-number,
// price, product and note texts in and outside margin mode, and the live column.
#include <algorithm>

#include "CKorvixOTRFutureReport_QV.h"
#include "FOReportTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRGridTestSupport.h"
#include "TextFitCapture.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using FOReportTest::SOptLine;
using FuturesReportTest::SFutLine;

class FOReportBroker : public FuturesReportTest::ReportOn<CKorvixOTRFutureReport_QV, FOReportTest::Fixture> {
 protected:
  void SetUp() override {
    ReportOn::SetUp();
    txf = AddFuture("TXF", "202401", "台指期01");
    ASSERT_TRUE(MakeReport(78));
    report.SetALL(2, 1, 0);
    report.CreateColumns();
  }
  void Login(const std::vector<SFutLine>& futures, const std::vector<SOptLine>& options) {
    Reply("FS", 0, Lines(futures));
    Reply("OO", 0, OptLines(options));
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(17));
    ASSERT_TRUE(report.IsAccActive());
  }
  // The columns of group 2, the view these tests use.
  static int Col(const char* key) {
    static const char* keys[] = {"COL_ORDERID",     "COL_TERMS_QV", "COL_PRODUCTNAME_QV", "COL_DEPOSITTYPE_QV",
                                 "COL_ORDER_QTY_S", "COL_PRICE_S",  "COL_TIME",           "COL_TRADE_QTY_S",
                                 "COL_NOTE"};
    for (int c = 0; c < 9; ++c)
      if (std::string(keys[c]) == key) return c;
    return -1;
  }
  std::string Text(int row, const char* key) const { return report.CellText(row, Col(key)).str(); }
  int RowOf(const std::string& orderNo, char kind) const {
    for (int r = 0; r < report.RowCount(); ++r)
      if (FuturesTrimmed(report.GetRecNo(r).OrderNo).str() == orderNo && report.GetRecNo(r).RecKind == kind) return r;
    return -1;
  }
  // A change of the price's difference from the reference, as the data library announces it.
  void Change(CVeskCommodity* c, int32_t diff) {
    auto* trade = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->GetData(VeskDataGroup::eCommonPriceVolumeData));
    ASSERT_NE(trade, nullptr);
    trade->DiffPrice = diff;
    ChangeOrderTest::Announce(c, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(4));
  }

  CVeskCommodity* txf = nullptr;
};

TEST_F(FOReportBroker, BothKindsAreAskedAndEachAnswerIsJudgedWithTheMarginTwiceInMarginMode) {
  report.SetFoRTMC(1);
  Reply("CF", 0, {ChangeOrderTest::AccountInfoLine("WANG", "PW", "123456")});
  Reply("VA", 0, {});
  Login({SFutLine()}, {SOptLine()});
  const std::vector<std::string> codes = Codes(Requests());
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], "FS");
  EXPECT_EQ(codes[1], "OO");
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "RB"), 2) << "each answer goes through the judgement";
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "CF"), 2);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "VA"), 2) << "the margin balance, once per answer";
  EXPECT_EQ(report.RowCount(), 2) << "futures and option rows in one grid";
  EXPECT_FALSE(futPanel.Sent(WM_KORVIX_OTR_MARGIN_INFO).empty());
  // In margin mode every pushed record asks for the margin again, another account's too.
  SFutLine other;
  other.account = "654321";
  other.orderNo = "F0009";
  PushFuture(other);
  EXPECT_EQ(report.RowCount(), 2);
  EXPECT_EQ(Codes(Requests()), (std::vector<std::string>{"VA"}));
}

TEST_F(FOReportBroker, OnlyGroupsOneAndTwoHaveColumnsAndTheDiffTypeRebuildsThem) {
  auto count = [&] { return report.GetHeaderCtrl()->GetItemCount(); };
  report.CreateColumns(0, 2);
  EXPECT_EQ(count(), 10);
  EXPECT_EQ(report.GetLiveColumn(), 9);
  EXPECT_EQ(report.GetSubItemOTRType(9), 89) << "即時價";
  report.CreateColumns(0, 1);
  EXPECT_EQ(count(), 7);
  EXPECT_EQ(report.GetLiveColumn(), 6);
  report.CreateColumns(0, 0);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(report.GetLiveColumn(), -1);

  std::vector<SFutLine> many;
  for (int i = 0; i < 40; ++i) {
    SFutLine l;
    l.orderNo = "F" + std::to_string(1000 + i);
    many.push_back(l);
  }
  Login(many, {});
  report.SetShowDiffPriceType(1);
  EXPECT_EQ(report.GetShowDiffPriceType(), 1);
  EXPECT_EQ(count(), 10);
  EXPECT_EQ(report.GetSubItemOTRType(9), 90) << "漲跌價";
  EXPECT_GE(report.GetTopIndex() + report.GetCountPerPage(), report.GetItemCount()) << "the last row stays in view";
}

// A new report's first column build: the header is painted while its columns go in, and every
// caption it paints fits its column.
TEST_F(FOReportBroker, TheFirstColumnBuildPaintsEveryCaptionInsideItsColumn) {
  CKorvixOTRFutureReport_QV fresh;
  ASSERT_TRUE(fresh.Create(CRect(0, 0, 880, 400), &futPanel, 79));
  const std::string lines = TestSupport::TextFitLinesWhile([&] { fresh.CreateColumns(0, 2); });
  EXPECT_EQ(fresh.GetHeaderCtrl()->GetItemCount(), 10);
  EXPECT_EQ(lines, "");
  EXPECT_EQ(OTRGridTest::CaptionsWiderThanTheirColumns(fresh), std::vector<std::string>{});
  fresh.DestroyWindow();
}

TEST_F(FOReportBroker, OrderNumbersCarryTheirStateLetterByModeAndGroup) {
  SFutLine cancelled;
  cancelled.status = '3';
  Login({cancelled}, {});
  const int row = RowOf("F0001", 'O');
  ASSERT_GE(row, 0);
  EXPECT_EQ(Text(row, "COL_ORDERID"), "F0001-D") << "outside margin mode, after a dash";
  report.SetFoRTMC(1);
  EXPECT_EQ(Text(row, "COL_ORDERID"), "F0001") << "margin mode, group 2: the number alone";
  const SFuturesCellStyle number = report.CellStyle(row, Col("COL_ORDERID"));
  EXPECT_EQ(number.mark, "D") << "the letter in its own box";
  EXPECT_TRUE(number.underline);
  EXPECT_TRUE(number.topAligned) << "an underlined number sits at the top of its cell";
}

TEST_F(FOReportBroker, ABrokerKeyedOrderNumberIsCentredWithoutTheLinkLook) {
  SFutLine keyed;
  keyed.channel = "K01";
  report.SetFoRTMC(1);
  Login({keyed}, {});
  const SFuturesCellStyle number = report.CellStyle(RowOf("F0001", 'O'), Col("COL_ORDERID"));
  EXPECT_FALSE(number.underline);
  EXPECT_FALSE(number.topAligned);
}

struct SFOBrokerPriceCase {
  const char* name;
  bool margin;
  char priceType;
  char status;
  const char* text;
};

class FOReportBrokerPrice : public FOReportBroker, public ::testing::WithParamInterface<SFOBrokerPriceCase> {};

TEST_P(FOReportBrokerPrice, AFuturesMarketOrderByMode) {
  const SFOBrokerPriceCase& c = GetParam();
  SFutLine market;
  market.price = 0, market.priceType = c.priceType, market.status = c.status;
  report.SetFoRTMC(c.margin ? 1 : 0);
  Login({market}, {});
  const int row = RowOf("F0001", 'O');
  ASSERT_GE(row, 0);
  EXPECT_EQ(Text(row, "COL_PRICE_S"), c.text) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FOReportBrokerPrice,
                         ::testing::Values(SFOBrokerPriceCase{"margin", true, '1', '1', "市價"},
                                           SFOBrokerPriceCase{"plain", false, '1', '1', "市  價"},
                                           SFOBrokerPriceCase{"range", true, '3', '1', "範圍市價"},
                                           SFOBrokerPriceCase{"limitWithoutPrice", false, '2', '1', ""},
                                           SFOBrokerPriceCase{"otherState", true, '1', '2', ""}),
                         [](const ::testing::TestParamInfo<SFOBrokerPriceCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FOReportBroker, ProductsNotesAndTradedQuantities) {
  SFutLine filled, fill, cancelled;
  filled.qty = 2;
  fill.kind = 'T', fill.qty = 2, fill.time = "09:00:05";
  cancelled.orderNo = "F0002", cancelled.status = '3', cancelled.time = "09:01:00";
  SOptLine unknown;
  unknown.orderNo = "P0001", unknown.time = "09:02:00";
  report.SetFoRTMC(1);
  Login({filled, fill, cancelled}, {unknown});
  const int order = RowOf("F0001", 'O'), trade = RowOf("F0001", 'T'), gone = RowOf("F0002", 'O'),
            option = RowOf("P0001", 'O');
  ASSERT_TRUE(order >= 0 && trade >= 0 && gone >= 0 && option >= 0);
  const int note = Col("COL_NOTE"), traded = Col("COL_TRADE_QTY_S");
  EXPECT_EQ(report.CellStyle(order, note).text, "O.K");
  EXPECT_EQ(report.CellStyle(order, note).crBack, Palette(320));
  EXPECT_EQ(report.CellStyle(gone, note).text, "取消");
  EXPECT_EQ(report.CellStyle(gone, note).crBack, Palette(304));
  EXPECT_EQ(report.CellStyle(trade, note).text, "");
  EXPECT_EQ(Text(order, "COL_TRADE_QTY_S"), "2");
  EXPECT_FALSE(report.CellStyle(trade, traded).draw) << "never on a trade row";
  EXPECT_FALSE(report.CellStyle(gone, traded).draw) << "nor on an order without trades";
  EXPECT_EQ(report.CellStyle(order, traded).crBack, Palette(322));
  // A product of three characters is found by its identifier; an unknown series gets the composed text.
  EXPECT_EQ(Text(order, "COL_PRODUCTNAME_QV"), "台指期01");
  EXPECT_EQ(Text(option, "COL_PRODUCTNAME_QV"), "TXO     01月  17500.00C");
  EXPECT_EQ(Text(option, "COL_DEPOSITTYPE_QV"), "新買") << "margin mode: the option type";
  report.SetFoRTMC(0);
  EXPECT_EQ(Text(option, "COL_DEPOSITTYPE_QV"), "新B");
  EXPECT_EQ(Text(order, "COL_DEPOSITTYPE_QV"), "新B");
}

// A product of three characters is found by the contract's identifier, even where its symbol is
// another text.
TEST_F(FOReportBroker, AShortFuturesProductIsFoundByIdentifierNotBySymbol) {
  CVeskCommodity* mini = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketFUT, static_cast<uint32_t>(eMarketFUT) | (12999u << 16), "MINI01SYM",
                                          "小台01", "MTXA", "", 0, &mini));
  SFutLine order;
  order.product = "MTX";
  Login({order}, {});
  const int row = RowOf("F0001", 'O');
  ASSERT_GE(row, 0);
  EXPECT_EQ(Text(row, "COL_PRODUCTNAME_QV"), "小台01");
}

TEST_F(FOReportBroker, TheLiveColumnFollowsTheDiffType) {
  SOptLine unknown;
  unknown.orderNo = "P0001", unknown.time = "09:02:00";
  Login({SFutLine()}, {unknown});
  const int future = RowOf("F0001", 'O'), option = RowOf("P0001", 'O');
  ASSERT_TRUE(future >= 0 && option >= 0);
  EXPECT_EQ(report.Prices().size(), 1u) << "only the known contract";
  EXPECT_FALSE(report.CellStyle(option, 9).draw) << "an unknown product: empty live column";
  Trade(txf, 17510);
  EXPECT_EQ(report.CellStyle(future, 9).text, "17510");
  Change(txf, 10);
  EXPECT_EQ(report.CellStyle(future, 9).text, "17510") << "the price column keeps the price";
  report.SetShowDiffPriceType(1);
  const SOTRLivePriceQV* live = report.Prices().Find(txf->GetCommodityID());
  ASSERT_NE(live, nullptr);
  EXPECT_FALSE(live->strDiff.IsEmpty());
  EXPECT_EQ(report.CellStyle(future, 9).text, live->strDiff) << "the change column";
  report.SetAccUnActive();
  EXPECT_EQ(report.Prices().size(), 0u) << "leaving drops the registrations";
}

TEST_F(FOReportBroker, APriceUpdateRepaintsItsRowsOnlyWhenTheLiveColumnShowsThatValue) {
  Login({SFutLine()}, {});
  Platform::PumpUntilIdle();
  // What the live cell shows on screen after an update, without any redraw of the test's own.
  auto shownAfter = [&](auto update) {
    Platform::ResetRecording(report.GetSafeHwnd());
    update();
    const Platform::Recording shown = Platform::GetRecording(report.GetSafeHwnd());
    std::vector<std::string> texts;
    for (const auto& t : shown.texts) texts.push_back(t.text);
    return texts;
  };
  const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has(shownAfter([&] { Trade(txf, 17510); }), "17510")) << "the last price column repaints its row";
  report.SetShowDiffPriceType(1);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(shownAfter([&] { Trade(txf, 17520); }).empty()) << "the change column ignores a new last price";
  const std::vector<std::string> changed = shownAfter([&] { Change(txf, 20); });
  const SOTRLivePriceQV* live = report.Prices().Find(txf->GetCommodityID());
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(has(changed, live->strDiff.str())) << "a new change repaints it";
}

TEST_F(FOReportBroker, AfterAResizeRowsTakeTheRowFontAndTheLiveColumnHasItsSeparator) {
  Login({SFutLine()}, {});
  ASSERT_EQ(report.GetLiveColumn(), 9);
  CFont other;
  ASSERT_TRUE(other.CreatePointFont(260, "新細明體"));
  report.SetListFont(&other);
  LOGFONT rowFont{};
  ASSERT_NE(report.GetUseFont(0), nullptr);
  report.GetUseFont(0)->GetLogFont(&rowFont);
  LOGFONT set{};
  other.GetLogFont(&set);
  ASSERT_NE(set.lfHeight, rowFont.lfHeight) << "the set font must differ to show the change";
  report.MoveWindow(0, 0, 900, 420);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording shown = Platform::GetRecording(report.GetSafeHwnd());
  const auto orderTexts = shown.TextsContaining("F0001");
  ASSERT_FALSE(orderTexts.empty());
  EXPECT_EQ(orderTexts.front()->height, rowFont.lfHeight) << "the row font of level 0";
  CRect item, client;
  report.GetHeaderCtrl()->GetItemRect(9, &item);
  report.GetClientRect(&client);
  bool separator = false;
  for (const auto& line : shown.lines)
    if (line.from.x == item.left - 1 && line.to.x == line.from.x && line.from.y == item.bottom &&
        line.to.y == client.bottom)
      separator = true;
  EXPECT_TRUE(separator) << "from the header to the bottom, left of the live column, over the painted rows";
}

}  // namespace
