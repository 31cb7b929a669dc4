// The members of the chip report family beyond the frame: foreign investment, hot brokers, main
// force by market and by stock, margin change and margin balance, and the margin totals window.
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "CKorvixForeignInvestmentRpt.h"
#include "CKorvixHotBrokerBuySellRpt.h"
#include "CKorvixMainAccessBuySellRpt.h"
#include "CKorvixMainAccessRpt.h"
#include "CKorvixMarginDiffRpt.h"
#include "CKorvixMarginLeftRpt.h"
#include "CKorvixMarginLeftTotalRpt.h"
#include "ChipReportTestSupport.h"
#include "TextFitCapture.h"
#include "platform/CommCtrl.h"

namespace {

using ChipTest::Block;
using ChipTest::Broker;
using ChipTest::Foreign;
using ChipTest::MainForce;
using ChipTest::Margin;

constexpr int kMemberDay1 = 20261216, kMemberDay2 = 20261217;

std::vector<CString> MemberColumn(const CKorvixChipReport& report, int column) {
  std::vector<CString> texts;
  for (int row = 0; row < report.GetRowCount(); ++row) texts.push_back(report.GetCellText(row, column).Trim());
  return texts;
}

CString MemberHeaderText(CKorvixChipReport& report, int column) {
  return DataCtrlTest::HeaderCaption(report.GetVeskHeader(), column).c_str();
}

PSC::SF9MarketData MemberMainForceBlock(int date, const std::deque<SStockBuySellRow>& rows) {
  PSC::SF9MarketData block = Block(5, date, {kMemberDay1, kMemberDay2});
  ChipRecords::PutMainForceRows(block, rows);
  return block;
}

PSC::SF9MarketData MemberBrokerBlock(int date, const std::deque<SStockBrokerList>& lists) {
  PSC::SF9MarketData block = Block(4, date, {kMemberDay1, kMemberDay2});
  ChipRecords::PutBrokerLists(block, lists);
  return block;
}

PSC::SF9MarketData MemberMarginBlock(int date, const std::deque<OrderType::STA_HBOURU>& rows,
                                     const std::deque<unsigned>& dates = {kMemberDay1, kMemberDay2}) {
  PSC::SF9MarketData block = Block(1, date, dates);
  ChipRecords::PutMarginRows(block, rows);
  return block;
}

// One cell's expected colour and place in its cell (L, R or C).
struct SMemberCellLook {
  int column;
  COLORREF color;
  char alignment;
};

void ExpectCellLooks(CKorvixChipReport& report, int row, const std::vector<SMemberCellLook>& looks, const char* what) {
  for (const SMemberCellLook& look : looks) {
    const Platform::RecordedText drawn = ChipTest::DrawnCell(report, row, look.column);
    EXPECT_EQ(drawn.color, look.color) << what << " column " << look.column << " \"" << drawn.text << "\"";
    EXPECT_EQ(ChipTest::DrawnAlignment(drawn), look.alignment) << what << " column " << look.column;
  }
}

class ChipMembersTest : public ChipTest::Fixture {};

// ---- foreign investment ----

TEST_F(ChipMembersTest, ForeignInvestmentShowsEveryArrivalOfItsMarketAsItComes) {
  CKorvixForeignInvestmentRpt report;
  Make(report);
  report.ChangeMarket(5, -1);
  report.ChangeMarket(5, -1);
  EXPECT_EQ(Queries().size(), 2u) << "the same market and date are asked again";
  report.ChangeDate(-1);
  EXPECT_EQ(Queries().size(), 2u) << "the current date asks nothing";

  struct Case {
    int16_t ratio;
    char status;
    const char* ratioText;
    const char* statusText;
  } cases[] = {{5, ' ', "0.05%", "正 常"}, {1234, 'X', "12.34%", ""}, {0, ' ', "0.00%", "正 常"}};
  std::deque<OrderType::STA_TWT47D> rows;
  for (const Case& c : cases) rows.push_back(Foreign("2330", 1, c.ratio, c.status));
  PSC::SF9MarketData block = Block(6, kMemberDay2, {kMemberDay2});
  ChipRecords::PutForeignRows(block, rows);
  EXPECT_EQ(Deliver(report, 5, block), 1);
  ASSERT_EQ(report.GetRowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(report.GetCellText(i, 3), cases[i].ratioText);
    EXPECT_EQ(report.GetCellText(i, 5), cases[i].ratioText);
    EXPECT_EQ(report.GetCellText(i, 8), cases[i].statusText);
  }
  EXPECT_EQ(MemberHeaderText(report, 4), "外資買賣\n超 張 數");
  // Another window's answer of another day is a whole answer too: it replaces the rows.
  PSC::SF9MarketData other = Block(6, kMemberDay1, {kMemberDay1});
  ChipRecords::PutForeignRows(other, {Foreign("1101", 2)});
  EXPECT_EQ(Deliver(report, 5, other), 1);
  EXPECT_EQ(MemberColumn(report, 1), std::vector<CString>{"1101"});
  EXPECT_EQ(Completed(), 2);
  EXPECT_EQ(Deliver(report, 6, other), 0);
  report.DestroyWindow();
}

TEST_F(ChipMembersTest, ForeignInvestmentColoursPlacesAndSortKeys) {
  CKorvixForeignInvestmentRpt report;
  Make(report);
  report.ChangeMarket(5, -1);
  auto big = Foreign("2330", 100, 10, 'X');
  big.nIssueVolume = 0x90000000u;  // above every signed lot count
  auto negative = Foreign("1101", -200, 20, static_cast<char>(0xC0));
  PSC::SF9MarketData block = Block(6, kMemberDay2, {kMemberDay2});
  ChipRecords::PutForeignRows(block, {big, negative, Foreign("2303", 50, 30, ' ')});
  Deliver(report, 5, block);
  ASSERT_EQ(report.GetRowCount(), 3);
  const COLORREF text = ChipLayoutColor(5);
  ExpectCellLooks(report, 2,
                  {{0, ChipPaletteColor(180), 'L'}, {1, ChipPaletteColor(180), 'L'}, {2, ChipPaletteColor(306), 'R'},
                   {3, text, 'R'}, {4, text, 'R'}, {5, ChipPaletteColor(298), 'R'}, {6, ChipPaletteColor(318), 'R'},
                   {7, ChipPaletteColor(306), 'R'}, {8, text, 'C'}},
                  "foreign investment");
  struct Case {
    int column;
    std::vector<CString> ascending;
  } cases[] = {{2, {"1101", "2303", "2330"}},   // issue volume, unsigned
               {4, {"1101", "2303", "2330"}},   // net buy/sell, signed
               {8, {"1101", "2303", "2330"}},   // status byte, signed
               {0, {"1101", "2303", "2330"}}};  // the name column by symbol
  for (const Case& c : cases) {
    ChipTest::ClickHeader(report, c.column);
    if (report.GetSortType() != 1) ChipTest::ClickHeader(report, c.column);
    ASSERT_EQ(report.GetSortType(), 1) << c.column;
    EXPECT_EQ(MemberColumn(report, 1), c.ascending) << c.column;
  }
  report.DestroyWindow();
}

// ---- hot brokers ----

class ChipHotBrokerTest : public ChipTest::Fixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChipTest::Fixture::SetUp());
    Make(report);
    report.ChangeBuySellType(0, 1);
    report.ChangeMarket(5, kMemberDay2);
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    ChipTest::Fixture::TearDown();
  }
  // One stock with its brokers in a market whose other stocks make up the market total.
  void Feed(int32_t stockTotal, int32_t stockBuy, int32_t stockSell, const std::vector<SBrokerBuySellRow>& brokers,
            int32_t marketTotal) {
    report.TakeArrival(5, MemberBrokerBlock(kMemberDay2, {{"2330", brokers}}));
    report.TakeArrival(5, MemberMainForceBlock(kMemberDay2, {MainForce("9999", marketTotal - stockTotal, 0, 0),
                                                              MainForce("2330", stockTotal, stockBuy, stockSell)}));
  }
  const CKorvixHotBrokerBuySellRpt::MyHotTopBroker* Row(int side) {
    const auto& list = report.GetSideList(side);
    return list.empty() ? nullptr : &list.front();
  }
  CKorvixHotBrokerBuySellRpt report;
};

TEST_F(ChipHotBrokerTest, RequestsAskBothKindsAndRowsWaitForBoth) {
  const std::vector<std::tuple<int, int, int>> asked{{5, 4, kMemberDay2}, {5, 5, kMemberDay2}};
  EXPECT_EQ(Queries(), asked);
  EXPECT_EQ(Deliver(report, 5, MemberBrokerBlock(kMemberDay2, {{"2330", {Broker("1234", 500, 0)}}})), 1);
  EXPECT_EQ(report.GetRowCount(), 0);
  EXPECT_EQ(Completed(), 0);
  Deliver(report, 5, MemberMainForceBlock(kMemberDay2, {MainForce("2330", 2000, 500, 0)}));
  EXPECT_EQ(Completed(), 1);
  EXPECT_EQ(report.GetRowCount(), 1);
  // Another panel's broker list of the same day, asked again: the same rows again, not an empty ranking.
  Deliver(report, 5, MemberBrokerBlock(kMemberDay2, {{"2330", {Broker("1234", 500, 0)}}}));
  EXPECT_EQ(report.GetRowCount(), 1);
  // A broker list of another day does not pair with this day's main-force rows.
  Deliver(report, 5, MemberBrokerBlock(kMemberDay1, {{"2330", {Broker("5678", 900, 0)}}}));
  EXPECT_EQ(Completed(), 2);
  EXPECT_EQ(Deliver(report, 5, Block(6, kMemberDay2, {})), 0);
}

// Asked again for the same market and day, the report shows nothing until both kinds are back;
// a side switch meanwhile shows that side of the last build.
TEST_F(ChipHotBrokerTest, ARequestAgainEmptiesTheRowsUntilBothKindsAreBack) {
  Feed(2000, 500, 400, {Broker("1111", 500, 400)}, 100000);
  ASSERT_EQ(report.GetItemCount(), 1);
  Queries().clear();
  report.ChangeMarket(5, kMemberDay2);
  const std::vector<std::tuple<int, int, int>> asked{{5, 4, kMemberDay2}, {5, 5, kMemberDay2}};
  EXPECT_EQ(Queries(), asked);
  EXPECT_EQ(report.GetItemCount(), 0);
  report.ChangeBuySellType(1, 1);
  EXPECT_EQ(report.GetItemCount(), 1) << "the sell side of the last build";
  report.TakeArrival(5, MemberBrokerBlock(kMemberDay2, {{"2330", {Broker("1111", 900, 0)}}}));
  EXPECT_EQ(report.GetCellText(0, 3).Trim(), "400") << "one kind is not a build";
  report.TakeArrival(5, MemberMainForceBlock(kMemberDay2, {MainForce("9999", 98000, 0, 0), MainForce("2330", 2000, 900, 0)}));
  EXPECT_EQ(report.GetItemCount(), 0) << "nobody sold: no sell side";
  report.ChangeBuySellType(0, 1);
  EXPECT_EQ(report.GetCellText(0, 3).Trim(), "900");
}

TEST_F(ChipHotBrokerTest, TheLeadingBrokerOfEachSide) {
  // The brokers' names by their first three characters, as the library's table holds them.
  const std::map<CString, CString> before = *VeskDataLib::SetBrokerIdTable(nullptr);
  const std::map<CString, CString> names{{"111", "甲一證券"}, {"222", "乙二證券"}, {"333", "丙三證券"}};
  VeskDataLib::SetBrokerIdTable(&names);
  struct SRestore {
    const std::map<CString, CString>& table;
    ~SRestore() { VeskDataLib::SetBrokerIdTable(&table); }
  } restore{before};
  // Brokers 500, 300 and 500 of a stock's 2,000 lots in a market of 100,000: the first one, 25.00.
  Feed(2000, 1300, 0, {Broker("1111", 500, 0), Broker("2222", 300, 0), Broker("3333", 500, 0)}, 100000);
  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->nBuyVolume, 500u);
  EXPECT_EQ(Row(0)->strBrokerName, CString("甲一證券")) << "of the two of 500 the first";
  EXPECT_DOUBLE_EQ(Row(0)->dRatio, 25.0);
  EXPECT_EQ(Row(0)->nBuyBrokerCount, 3);

  // Bought 500 and sold 100, best by both: total 600, difference 400, ratio 30.00.
  Feed(2000, 500, 100, {Broker("1111", 500, 100)}, 100000);
  ASSERT_NE(Row(2), nullptr);
  EXPECT_EQ(Row(2)->nTotal, 600);
  EXPECT_EQ(Row(2)->nDiff, 400);
  EXPECT_DOUBLE_EQ(Row(2)->dRatio, 30.0);

  // A seller of 100 bought and 400 sold: difference 300 on the sell side, -300 on the total side.
  Feed(2000, 100, 400, {Broker("1111", 100, 400)}, 100000);
  ASSERT_NE(Row(1), nullptr);
  EXPECT_EQ(Row(1)->nDiff, 300);
  EXPECT_EQ(Row(2)->nDiff, -300);

  // A buy volume of 1500 over 30 buying brokers: buy average 50.00 on the buy side, 0.00 on the total side.
  std::vector<SBrokerBuySellRow> thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back(Broker(i ? "2222" : "1111", i ? 10u : 600u, 0));
  Feed(2000, 1500, 0, thirty, 100000);
  EXPECT_DOUBLE_EQ(Row(0)->dBuyAverage, 50.0);
  EXPECT_DOUBLE_EQ(Row(2)->dBuyAverage, 0.0);
  report.ChangeBuySellType(0, 1);
  EXPECT_EQ(report.GetCellText(0, 6), "50.00");
  report.ChangeBuySellType(2, 1);
  EXPECT_NE(MemberHeaderText(report, 3).Find("總  額"), -1);

  // Against a market of 1,000,000 lots a best broker needs 500.
  Feed(2000, 499, 0, {Broker("1111", 499, 0)}, 1000000);
  EXPECT_EQ(Row(0), nullptr);
  Feed(2000, 500, 0, {Broker("1111", 500, 0)}, 1000000);
  EXPECT_NE(Row(0), nullptr);
  // No volume of the stock: no row on any side.
  Feed(0, 500, 0, {Broker("1111", 500, 0)}, 1000000);
  EXPECT_EQ(Row(0), nullptr);
  EXPECT_EQ(Row(2), nullptr);
}

// Each side's ten columns in their order, and the colour of each figure by its place.
TEST_F(ChipHotBrokerTest, EachSideOrdersAndColoursItsColumns) {
  const std::map<CString, CString> before = *VeskDataLib::SetBrokerIdTable(nullptr);
  const std::map<CString, CString> names{{"111", "甲一證券"}};
  VeskDataLib::SetBrokerIdTable(&names);
  struct SRestore {
    const std::map<CString, CString>& table;
    ~SRestore() { VeskDataLib::SetBrokerIdTable(&table); }
  } restore{before};
  Feed(2000, 500, 400, {Broker("1111", 500, 400)}, 100000);
  const char* const name = "股  票\n名  稱";
  const char* const symbol = "股  票\n代  號";
  const char* const broker = "券  商\n名  稱";
  const char* const buy = "買  進\n張  數";
  const char* const sell = "賣  出\n張  數";
  const char* const diff = "買  賣\n差  額";
  const char* const total = "買  賣\n總  額";
  const char* const ratio = "佔成交\n總量%";
  const char* const buyCount = "受託買進\n券商家數";
  const char* const sellCount = "受託賣出\n券商家數";
  const char* const buyAverage = "券商平均\n買進張數";
  const char* const sellAverage = "券商平均\n賣出張數";
  const COLORREF orange = ChipPaletteColor(338), lightBlue = RGB(170, 170, 255), magenta = RGB(255, 80, 255),
                 text = ChipLayoutColor(5), count = ChipPaletteColor(312), average = ChipPaletteColor(310);
  struct Side {
    std::vector<const char*> captions;
    std::vector<COLORREF> colors;  // columns 2 to 9: by place, so the same on every side while the figures move
  } sides[] = {
      {{name, symbol, broker, buy, ratio, buyCount, buyAverage, sell, diff, total},
       {text, orange, magenta, count, average, orange, lightBlue, text}},
      {{name, symbol, broker, sell, ratio, sellCount, sellAverage, buy, diff, total},
       {text, orange, magenta, count, average, orange, lightBlue, text}},
      {{name, symbol, broker, total, ratio, buyCount, sellCount, buy, sell, diff},
       {text, orange, magenta, count, average, orange, lightBlue, text}}};
  for (int side = 0; side < 3; ++side) {
    report.ChangeBuySellType(side, 1);
    ASSERT_EQ(report.GetRowCount(), 1) << side;
    std::vector<CString> captions, expected;
    for (int column = 0; column < 10; ++column) captions.push_back(MemberHeaderText(report, column));
    for (const char* caption : sides[side].captions) expected.push_back(caption);
    EXPECT_EQ(captions, expected) << "side " << side;
    for (int column = 2; column < 10; ++column) {
      const Platform::RecordedText drawn = ChipTest::DrawnCell(report, 0, column);
      EXPECT_EQ(drawn.color, sides[side].colors[static_cast<size_t>(column - 2)]) << "side " << side << " column " << column;
      EXPECT_EQ(ChipTest::DrawnAlignment(drawn), 'R') << "side " << side << " column " << column;
    }
    EXPECT_EQ(ChipTest::DrawnAlignment(ChipTest::DrawnCell(report, 0, 1)), 'L');
  }
}

// A buy average of four whole digits in a figure column of a narrow list: drawn whole in a smaller level
// of the cells' font; a figure no level holds keeps its leading digits.
TEST_F(ChipHotBrokerTest, FiguresWiderThanTheirColumnShowTheirDigits) {
  Feed(4030, 2015, 0, {Broker("1111", 2000000000u, 0), Broker("2222", 15, 0)}, 100000);
  ASSERT_EQ(report.GetRowCount(), 1);
  constexpr int kAverage = 6, kVolume = 3;
  ASSERT_EQ(report.GetCellText(0, kAverage), "1007.50");
  ASSERT_EQ(report.GetCellText(0, kVolume), "2000000000");
  CRect average, volume;
  ASSERT_TRUE(report.GetSubItemRect(0, kAverage, LVIR_LABEL, average));
  ASSERT_TRUE(report.GetSubItemRect(0, kVolume, LVIR_LABEL, volume));
  {
    CClientDC dc(&report);
    CFont* before = dc.SelectObject(report.GetListFont());
    ASSERT_GT(dc.GetTextExtent(CString("1007.50")).cx, average.Width() - 2) << "wider than its cell in the list's font";
    dc.SelectObject(before);
  }
  Platform::ResetRecording(report.GetSafeHwnd());
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] { report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
  const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
  const Platform::RecordedText* shownAverage = drawn.FindText("1007.50");
  ASSERT_NE(shownAverage, nullptr);
  EXPECT_GE(shownAverage->bounds.left, average.left) << "drawn whole inside its cell";
  EXPECT_LE(shownAverage->bounds.right, average.right);
  for (const std::string& line : TestSupport::TextFitLinesOf(lines, "CKorvixHotBrokerBuySellRpt"))
    EXPECT_EQ(line.find("1007.50"), std::string::npos) << line;
  const Platform::RecordedText* shownVolume = drawn.FindText("2000000000");
  ASSERT_NE(shownVolume, nullptr);
  EXPECT_EQ(shownVolume->bounds.left, volume.left + 1) << "the leading digits kept";
}

// ---- main force by market ----

TEST_F(ChipMembersTest, MainForceSidesAndTheirColumns) {
  CKorvixMainAccessBuySellRpt report;
  Make(report);
  report.SetSortMethod(2, 4);
  report.ChangeBuySellType(0, 1);
  report.ChangeMarket(5, -1);
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Queries()[0], std::make_tuple(5, 5, -1));
  Deliver(report, 5, MemberMainForceBlock(kMemberDay2, {MainForce("1101", 900, 300, 300), MainForce("2330", 900, 100, 700),
                                                        MainForce("2303", 900, 100, 200), MainForce("2412", 900, 600, 100)}));
  EXPECT_EQ(MemberColumn(report, 1), (std::vector<CString>{"2412", "1101"})) << "net 0 is on the buy side";
  EXPECT_EQ(MemberHeaderText(report, 4), "▼買 超");
  EXPECT_EQ(MemberHeaderText(report, 5), "買進金額(千)");
  report.ChangeBuySellType(1, 1);
  EXPECT_EQ(report.GetSortType(), 1) << "the sell side starts ascending";
  EXPECT_EQ(MemberHeaderText(report, 4), "▲賣 超");
  EXPECT_EQ(MemberHeaderText(report, 5), "賣出金額(千)");
  EXPECT_EQ(MemberColumn(report, 4), (std::vector<CString>{"-600", "-100"})) << "the largest sale first";
  EXPECT_EQ(Deliver(report, 5, MemberMainForceBlock(kMemberDay1, {})), 0) << "not an answer to its request";
  report.DestroyWindow();
}

// A stock only on the sell side: the switch tells the parent first, then the search's own notice;
// the timer asks for the current day again.
TEST_F(ChipMembersTest, MainForceSearchColoursAndTheRepeatedRequest) {
  CKorvixMainAccessBuySellRpt report;
  Make(report);
  report.SetSortMethod(2, 4);
  report.ChangeBuySellType(0, 1);
  report.ChangeMarket(5, kMemberDay2);
  std::deque<SStockBuySellRow> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(MainForce(std::to_string(3000 + i).c_str(), 900, 500 + i, 100));
  rows.push_back(MainForce("9999", 900, 100, 700));
  Deliver(report, 5, MemberMainForceBlock(kMemberDay2, rows));
  const COLORREF text = ChipLayoutColor(5);
  ExpectCellLooks(report, 0,
                  {{1, ChipPaletteColor(180), 'L'}, {2, ChipPaletteColor(338), 'R'}, {3, ChipPaletteColor(306), 'R'},
                   {4, ChipPaletteColor(318), 'R'}, {5, ChipPaletteColor(318), 'R'}, {6, text, 'R'}},
                  "buy side");

  chips.notices.clear();
  report.SearchStk(" 9999 ");
  std::vector<UINT> told;
  for (const ChipTest::SNotice& n : chips.notices)
    if (n.message != 2137) told.push_back(n.message);
  EXPECT_EQ(told, (std::vector<UINT>{2136, 2139}));
  EXPECT_EQ(report.GetCurBuySellType(), 1);
  ASSERT_EQ(report.GetSelectedItem(), 0);
  EXPECT_EQ(report.GetCellText(0, 1).Trim(), "9999");
  ExpectCellLooks(report, 0, {{4, ChipPaletteColor(314), 'R'}, {5, ChipPaletteColor(314), 'R'}}, "sell side");

  Queries().clear();
  report.SendMessage(WM_TIMER, CKorvixChipReport::ID_TIMER_FETCH_BY_DATE, 0);
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Queries()[0], std::make_tuple(5, 5, kMemberDay2)) << "the current market and day";
  EXPECT_EQ(Deliver(report, 5, MemberMainForceBlock(kMemberDay2, {})), 1);
  EXPECT_EQ(report.GetItemCount(), 0);
  EXPECT_EQ(Completed(), 1) << "an empty answer is told too";
  report.DestroyWindow();
}

// ---- main force by stock (broker detail) ----

class ChipBrokerDetailTest : public ChipTest::Fixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChipTest::Fixture::SetUp());
    stock = session.Add(eMarketTSE, "2330");
    session.Add(eMarketREG, "6999");
    session.Add(eMarketFUT, "FXA1");
    session.Add(eMarketTSEI, "TSEA");
    Make(report);
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    ChipTest::Fixture::TearDown();
  }
  CVeskCommodity* stock = nullptr;
  CKorvixMainAccessRpt report;
};

TEST_F(ChipBrokerDetailTest, OnlyStocksAreShownAndEmergingOnesAreAskedOnTheOTCMarket) {
  EXPECT_EQ(report.ChangeStkNo("FXA1", -1, 5), 0);
  EXPECT_EQ(report.ChangeStkNo("TSEA", -1, 5), 0);
  EXPECT_EQ(report.ChangeStkNo("NONE", -1, 5), 0);
  EXPECT_TRUE(Queries().empty());
  EXPECT_EQ(report.GetCurStkNo(), "1101");
  EXPECT_EQ(report.ChangeStkNo(" 6999 ", -1, 4), 1);
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Queries()[0], std::make_tuple(6, 5, -1)) << "a new market asks for the main-force rows first";
}

TEST_F(ChipBrokerDetailTest, RowsFollowTheBrokerListThatTheTimerAsksFor) {
  ASSERT_EQ(report.ChangeStkNo("2330", kMemberDay1, 5), 1);
  Deliver(report, 5, MemberMainForceBlock(kMemberDay1, {MainForce("2330", 2000, 0, 0)}));
  EXPECT_EQ(report.GetItemCount(), 0);
  Advance(50);
  ASSERT_EQ(Queries().size(), 2u);
  EXPECT_EQ(Queries()[1], std::make_tuple(5, 4, kMemberDay1));
  Deliver(report, 5, MemberBrokerBlock(kMemberDay1, {{"2330", {Broker("9A01", 0, 100, 0, 5000), Broker("1234", 300, 200, 6000, 3000)}}}));
  ASSERT_EQ(report.GetRowCount(), 2);
  EXPECT_EQ(report.GetCellText(0, 3), "0.00") << "no buying: average 0.00";
  EXPECT_EQ(report.GetCellText(0, 5), "50.00");
  EXPECT_EQ(report.GetCellText(0, 7), "-5.00") << "a net seller's share is negative";
  EXPECT_EQ(report.GetCellText(1, 7), "5.00");
  EXPECT_EQ(report.GetCellText(0, 1), "9A0") << "the id column shows three characters";
  chips.notices.clear();
  report.SetSelectedItem(1);
  report.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  const auto selected = chips.Of(2137);
  ASSERT_FALSE(selected.empty());
  EXPECT_EQ(selected.back().text, "1234") << "the notice carries all four";
  EXPECT_EQ(Completed(), 0) << "this report never says 5566";

  // Another day asks for that day's main-force rows again: the share uses that day's volume.
  report.ChangeDate(kMemberDay2);
  EXPECT_EQ(Queries().back(), std::make_tuple(5, 5, kMemberDay2));
  Deliver(report, 5, MemberMainForceBlock(kMemberDay2, {MainForce("2330", 4000, 0, 0)}));
  Advance(50);
  EXPECT_EQ(Queries().back(), std::make_tuple(5, 4, kMemberDay2));
  Deliver(report, 5, MemberBrokerBlock(kMemberDay2, {{"2330", {Broker("1234", 300, 200)}}}));
  EXPECT_EQ(report.GetCellText(0, 7), "2.50");
  // The same stock's list of another window's request is not this report's.
  EXPECT_EQ(Deliver(report, 5, MemberBrokerBlock(kMemberDay1, {{"2330", {}}})), 0);
}

TEST_F(ChipBrokerDetailTest, BrokerColumnsColoursAndTheNameColumnSortsById) {
  const std::map<CString, CString> before = *VeskDataLib::SetBrokerIdTable(nullptr);
  const std::map<CString, CString> names{{"111", "乙證券"}, {"222", "甲證券"}};
  VeskDataLib::SetBrokerIdTable(&names);
  struct SRestore {
    const std::map<CString, CString>& table;
    ~SRestore() { VeskDataLib::SetBrokerIdTable(&table); }
  } restore{before};
  ASSERT_EQ(report.ChangeStkNo("2330", kMemberDay1, 5), 1);
  Deliver(report, 5, MemberMainForceBlock(kMemberDay1, {MainForce("2330", 2000, 0, 0)}));
  Advance(50);
  Deliver(report, 5, MemberBrokerBlock(kMemberDay1, {{"2330", {Broker("2222", 300, 100, 6000, 2000), Broker("9A01", 10, 20, 100, 400),
                                                               Broker("1111", 200, 100, 4000, 2000)}}}));
  ASSERT_EQ(report.GetRowCount(), 3);
  const COLORREF pale = ChipPaletteColor(324);
  ExpectCellLooks(report, 0,
                  {{0, pale, 'L'}, {1, pale, 'L'}, {2, ChipPaletteColor(314), 'R'}, {3, ChipPaletteColor(314), 'R'},
                   {4, ChipPaletteColor(306), 'R'}, {5, ChipPaletteColor(306), 'R'}, {6, ChipPaletteColor(298), 'R'},
                   {7, ChipPaletteColor(338), 'R'}, {8, ChipLayoutColor(5), 'R'}},
                  "broker detail");
  ChipTest::ClickHeader(report, 0);
  EXPECT_EQ(MemberColumn(report, 1), (std::vector<CString>{"111", "222", "9A0"})) << "by id, not by name";
}

// ---- margin change ----

class ChipMarginDiffTest : public ChipTest::Fixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChipTest::Fixture::SetUp());
    Make(report);
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    ChipTest::Fixture::TearDown();
  }
  void TwoDays(int first, int second) {
    report.ChangeDate(5, first, second);
    Deliver(report, 5, MemberMarginBlock(first, first == kMemberDay1 ? earlier : later));
    Advance(100);
    Deliver(report, 5, MemberMarginBlock(second, second == kMemberDay1 ? earlier : later));
  }
  std::deque<OrderType::STA_HBOURU> earlier{Margin("2330", 1000, 4000, 100, 5000), Margin("1101", 10, 0, 5, 0),
                                            Margin("2303", 50, 100, 10, 2000)};
  std::deque<OrderType::STA_HBOURU> later{Margin("2330", 1200, 4000, 80, 5500), Margin("1101", 0, 0, 5, 3000),
                                          Margin("2303", 40, 100, 10, 0), Margin("2412", 1, 2, 1, 100)};
  CKorvixMarginDiffRpt report;
};

TEST_F(ChipMarginDiffTest, TwoDaysInEitherOrderShowTheSameRows) {
  TwoDays(kMemberDay2, kMemberDay1);
  EXPECT_EQ(report.GetFirstDate(), kMemberDay1);
  EXPECT_EQ(report.GetSecondDate(), kMemberDay2);
  const std::vector<CString> increases = MemberColumn(report, 3);
  EXPECT_EQ(increases, (std::vector<CString>{"200", "-10", "-10", "0"}));
  EXPECT_EQ(MemberColumn(report, 6), (std::vector<CString>{"-20", "0", "0", "0"}));
  EXPECT_EQ(MemberColumn(report, 4), (std::vector<CString>{"30.0", "0.0", "40.0", "50.0"})) << "limit 0: usage 0.0";
  EXPECT_EQ(MemberColumn(report, 8), (std::vector<CString>{"6.7", "0.0", "25.0", "100.0"})) << "balance 0: ratio 0.0";
  EXPECT_EQ(MemberColumn(report, 10), (std::vector<CString>{"10.00", "0.00", "-100.00", "0.00"}));
  EXPECT_EQ(report.GetCellText(2, 9), "-") << "a close of 0";
  EXPECT_EQ(report.GetCellText(0, 9), "55.00");
  EXPECT_EQ(Completed(), 1);

  TwoDays(kMemberDay1, kMemberDay2);
  EXPECT_EQ(MemberColumn(report, 3), increases);
  EXPECT_EQ(report.GetFirstDate(), kMemberDay1);
  EXPECT_EQ(report.GetSecondDate(), kMemberDay2);
}

TEST_F(ChipMarginDiffTest, OneDayIsOneBlockWithoutTimer) {
  report.ChangeDate(5, kMemberDay2, kMemberDay2);
  Deliver(report, 5, MemberMarginBlock(kMemberDay2, later));
  Advance(200);
  EXPECT_EQ(Queries().size(), 1u);
  EXPECT_EQ(MemberColumn(report, 3), (std::vector<CString>{"0", "0", "0", "0"}));
  EXPECT_EQ(MemberColumn(report, 4)[0], "30.0");
  report.ClearData();
  EXPECT_EQ(report.GetItemCount(), 0);
}

TEST_F(ChipMarginDiffTest, WaitingForItsFirstDayItIgnoresAnotherWindowsBlock) {
  report.ChangeDate(5, kMemberDay1, -1);
  EXPECT_EQ(Deliver(report, 5, MemberMarginBlock(kMemberDay2, later)), 0);
  EXPECT_EQ(Deliver(report, 5, MemberMarginBlock(kMemberDay1, earlier)), 1);
  EXPECT_EQ(report.GetFirstDate(), kMemberDay1);
  report.ChangeMarket(5);
  EXPECT_EQ(Queries().size(), 1u) << "the current market asks nothing";
}

TEST_F(ChipMarginDiffTest, TheLatestDayAndTheDayBeforeItAndTheChangesColours) {
  const int day0 = 20261213;
  report.ChangeDate(5, -1, -1);
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Queries()[0], std::make_tuple(5, 1, -1));
  Deliver(report, 5, MemberMarginBlock(kMemberDay2, later, {day0, kMemberDay1, kMemberDay2}));
  EXPECT_EQ(Completed(), 0);
  Advance(100);
  ASSERT_EQ(Queries().size(), 2u);
  EXPECT_EQ(Queries()[1], std::make_tuple(5, 1, kMemberDay1)) << "the day before the newest";
  Deliver(report, 5, MemberMarginBlock(kMemberDay1, earlier, {day0, kMemberDay1, kMemberDay2}));
  EXPECT_EQ(report.GetFirstDate(), kMemberDay1);
  EXPECT_EQ(report.GetSecondDate(), kMemberDay2);
  EXPECT_EQ(MemberColumn(report, 3), (std::vector<CString>{"200", "-10", "-10", "0"}));
  const COLORREF text = ChipLayoutColor(5), balance = ChipPaletteColor(306), usage = ChipPaletteColor(298);
  ExpectCellLooks(report, 0,
                  {{0, ChipPaletteColor(180), 'L'}, {1, ChipPaletteColor(180), 'L'}, {2, balance, 'R'}, {3, text, 'R'},
                   {4, usage, 'R'}, {5, balance, 'R'}, {6, text, 'R'}, {7, usage, 'R'}, {8, balance, 'R'}, {9, text, 'R'},
                   {10, ChipPaletteColor(4), 'R'}},
                  "rising close");
  ExpectCellLooks(report, 1, {{10, ChipPaletteColor(6), 'R'}}, "close not comparable");
  ExpectCellLooks(report, 2, {{10, ChipPaletteColor(8), 'R'}}, "falling close");

  chips.notices.clear();
  report.ClearData();
  EXPECT_EQ(report.GetItemCount(), 0);
  ASSERT_EQ(chips.Of(2136).size(), 1u);
  EXPECT_EQ(chips.Of(2136)[0].wParam, 0u);

  // A single listed day and no second date: that day alone.
  report.ChangeDate(5, -1, -1);
  Deliver(report, 5, MemberMarginBlock(kMemberDay2, later, {kMemberDay2}));
  Advance(200);
  EXPECT_EQ(Queries().size(), 3u) << "no second request";
  EXPECT_EQ(report.GetFirstDate(), kMemberDay2);
  EXPECT_EQ(report.GetSecondDate(), kMemberDay2);
  EXPECT_EQ(MemberColumn(report, 3), (std::vector<CString>{"0", "0", "0", "0"}));
}

// ---- margin balance and its totals ----

TEST_F(ChipMembersTest, MarginBalanceTellsTheTotalsFirstAndKeepsItsSort) {
  chips.selectedMessage = 2138;
  CKorvixMarginLeftRpt report;
  Make(report);
  OrderType::STA_HBOURU_TOTAL seenInNotice{};
  int rowsInNotice = -1;
  chips.onNotice = [&](UINT message) {
    if (message == 2136) {
      seenInNotice = report.GetTotalInfo();
      rowsInNotice = report.GetRowCount();
    }
  };
  report.ChangeMarket(5, -1);
  report.ChangeDate(-1);
  EXPECT_EQ(Queries().size(), 1u);
  auto first = Margin("2330", 5, 10, 1, 0);
  std::memset(first.szStockNo, 0, sizeof(first.szStockNo));
  std::memcpy(first.szStockNo, "2330", 4);
  first.nFinanceSell = 30;
  first.szMemo[0] = 'O';
  first.szMemo[1] = 'X';
  auto second = Margin("1101", 5, 10, 1, 0);
  second.nFinanceSell = 70;
  second.szMemo[0] = 0;
  second.szMemo[1] = 'X';
  PSC::SF9MarketData block = MemberMarginBlock(kMemberDay2, {first, second});
  OrderType::STA_HBOURU_TOTAL totals{};
  totals.nFinanceBuyAmount = 12345678;
  ChipRecords::PutMarginTotal(block, totals);
  EXPECT_EQ(Deliver(report, 5, block), 1);
  EXPECT_EQ(seenInNotice.nFinanceBuyAmount, 12345678u);
  EXPECT_EQ(rowsInNotice, 0) << "the totals notice comes before the rows";
  EXPECT_EQ(report.GetCellText(0, 1), "  2330") << "right-aligned in six";
  EXPECT_EQ(report.GetCellText(0, 11), "OX");
  EXPECT_EQ(report.GetCellText(1, 11), "") << "a remark starting with a zero byte";
  ASSERT_FALSE(chips.Of(2137).empty());
  EXPECT_EQ(chips.Of(2137).back().wParam, 5566u);
  ASSERT_FALSE(chips.Of(2138).empty());
  EXPECT_EQ(chips.Of(2138).back().text, "  2330") << "row 0 selected";

  // Sorted descending by financing sell, a new record of its next request comes sorted.
  NMHEADERA click{};
  click.hdr.hwndFrom = report.GetVeskHeader().GetSafeHwnd();
  click.hdr.code = HDN_ITEMCLICKA;
  click.iItem = 3;
  report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(MemberColumn(report, 3), (std::vector<CString>{"70", "30"}));
  report.ChangeDate(kMemberDay1);
  Deliver(report, 5, MemberMarginBlock(kMemberDay1, {first, second}));
  EXPECT_EQ(MemberColumn(report, 3), (std::vector<CString>{"70", "30"}));
  EXPECT_EQ(MemberHeaderText(report, 3), "▼資 賣");
  EXPECT_EQ(Deliver(report, 5, MemberMarginBlock(kMemberDay1, {})), 0) << "answered already";
  report.DestroyWindow();
}

// Every market change asks again; the remark sorts as text; a search trims; an empty answer empties.
TEST_F(ChipMembersTest, MarginBalanceAsksOnEveryMarketChangeAndAnEmptyAnswerEmptiesTheList) {
  chips.selectedMessage = 2138;
  CKorvixMarginLeftRpt report;
  Make(report);
  report.ChangeMarket(5, kMemberDay2);
  report.ChangeMarket(5, kMemberDay2);
  EXPECT_EQ(Queries().size(), 2u) << "the current market and date are asked for again";
  auto first = Margin("2330", 5, 10, 1, 0);
  first.szMemo[0] = 'B';
  auto second = Margin("12", 5, 10, 1, 0);
  std::memset(second.szStockNo, 0, sizeof(second.szStockNo));
  std::memcpy(second.szStockNo, "12", 2);
  second.szMemo[0] = 'A';
  ASSERT_EQ(Deliver(report, 5, MemberMarginBlock(kMemberDay2, {first, second})), 1);
  NMHEADERA click{};
  click.hdr.hwndFrom = report.GetVeskHeader().GetSafeHwnd();
  click.hdr.code = HDN_ITEMCLICKA;
  click.iItem = 11;
  report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(MemberColumn(report, 11), (std::vector<CString>{"A", "B"}));
  EXPECT_EQ(report.GetCellText(0, 1), "    12");
  report.SetSelectedItem(1);
  chips.notices.clear();
  report.SearchStk(" 12 ");
  EXPECT_EQ(report.GetSelectedItem(), 0) << "the shown symbol trimmed matches";
  EXPECT_TRUE(chips.Of(2137).empty()) << "a search tells nothing";

  report.ChangeDate(kMemberDay1);
  chips.notices.clear();
  ASSERT_EQ(Deliver(report, 5, MemberMarginBlock(kMemberDay1, {})), 1);
  EXPECT_EQ(report.GetRowCount(), 0);
  EXPECT_EQ(report.GetItemCount(), 0);
  EXPECT_EQ(chips.Of(2136).size(), 1u);
  ASSERT_EQ(chips.Of(2137).size(), 1u);
  EXPECT_EQ(chips.Of(2137).back().wParam, 5566u);
  report.DestroyWindow();
}

// A font broadcast holds the figures until the next resize; an amount with the top bit set is positive.
TEST_F(ChipMembersTest, TheTotalsFiguresTakeABroadcastFontUntilTheNextResize) {
  CKorvixMarginLeftTotalRpt totals;
  ASSERT_TRUE(totals.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 530, 90), &chips, 78));
  auto labelFace = [&totals] {
    Platform::ResetRecording(totals.GetSafeHwnd());
    totals.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::Recording drawn = Platform::GetRecording(totals.GetSafeHwnd());
    std::vector<std::string> faces;
    for (const Platform::RecordedText* text : drawn.TextsContaining("買進")) faces.push_back(text->face);
    return faces;
  };
  const std::vector<std::string> figureFaces = labelFace();
  ASSERT_EQ(figureFaces.size(), 2u);
  LOGFONT given{};
  given.lfHeight = -9;
  std::strcpy(given.lfFaceName, "Broadcast Face");
  CFont broadcast;
  ASSERT_TRUE(broadcast.CreateFontIndirect(&given));
  totals.SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(broadcast.GetSafeHandle()), 0);
  EXPECT_EQ(labelFace(), (std::vector<std::string>{"Broadcast Face", "Broadcast Face"}));
  totals.MoveWindow(0, 0, 600, 90);
  EXPECT_EQ(labelFace(), figureFaces) << "a resize takes the figure font back";

  OrderType::STA_HBOURU_TOTAL t{};
  t.nFinanceBuyAmount = 0x80000000u;
  t.nFinanceLeftVolume = 0x80000000u;
  totals.SetTotalInfo(t);
  CString text;
  totals.GetFinancing().GetString(0, 1, text);
  EXPECT_EQ(text, "21474.84");
  totals.GetFinancing().GetString(0, 8, text);
  EXPECT_EQ(text, "214748.4");
  totals.DestroyWindow();
}

// The captions' one-character cells (融 over 資, 融 over 券) hold a character of their large font.
TEST_F(ChipMembersTest, TheTotalsCaptionsHoldTheirCharacters) {
  CKorvixMarginLeftTotalRpt totals;
  ASSERT_TRUE(totals.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 120), &chips, 78));
  Platform::ResetRecording(totals.GetSafeHwnd());
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] { totals.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
  const Platform::Recording drawn = Platform::GetRecording(totals.GetSafeHwnd());
  for (const char* caption : {"融", "資", "券"}) EXPECT_NE(drawn.FindText(caption), nullptr) << caption;
  std::string cut;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);)
    for (const char* caption : {"\t融\t", "\t資\t", "\t券\t"})
      if (line.find(caption) != std::string::npos) cut += "\n  " + line;
  EXPECT_TRUE(cut.empty()) << "cut:" << cut;
  totals.DestroyWindow();
}

TEST_F(ChipMembersTest, TheTotalsWindowFormatsAndColoursTheFigures) {
  CKorvixMarginLeftTotalRpt totals;
  ASSERT_TRUE(totals.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 530, 90), &chips, 78));
  int edges[5];
  CKorvixMarginLeftTotalRpt::SplitWidth(0, 530, edges);
  EXPECT_EQ((std::vector<int>{edges[1] - edges[0], edges[2] - edges[1], edges[3] - edges[2], edges[4] - edges[3]}),
            (std::vector<int>{36, 294, 36, 164}));
  CString text;
  totals.GetFinancing().GetString(0, 1, text);
  EXPECT_TRUE(text.IsEmpty()) << "only the labels before the first totals";

  OrderType::STA_HBOURU_TOTAL t{};
  t.nFinanceBuyAmount = 12345678;
  t.nFinanceLeftVolume = 1234567;
  t.nFinanceAmountChange = 0;
  t.nFinanceVolumeChange = -1;
  t.nBearishVolumeChange = 1;
  totals.SetTotalInfo(t);
  totals.GetFinancing().GetString(0, 1, text);
  EXPECT_EQ(text, "123.46");
  totals.GetFinancing().GetString(0, 2, text);
  EXPECT_EQ(text, "億");
  totals.GetFinancing().GetString(0, 8, text);
  EXPECT_EQ(text, "123.5");
  totals.GetFinancing().GetString(0, 9, text);
  EXPECT_EQ(text, "萬張");
  totals.GetFinancing().GetString(1, 6, text);
  EXPECT_EQ(text, "0.00");
  EXPECT_EQ(totals.GetFinancing().GetFieldTextColor(1, 6), ChipPaletteColor(298));
  EXPECT_EQ(totals.GetFinancing().GetFieldTextColor(1, 8), ChipPaletteColor(306));
  EXPECT_EQ(totals.GetShortSale().GetFieldTextColor(1, 3), ChipPaletteColor(318));
  totals.GetFinancing().GetString(2, 6, text);
  EXPECT_EQ(text, "0.000");
  totals.DestroyWindow();
}

}  // namespace
