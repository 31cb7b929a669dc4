// The chip report frame on its quoted member, the foreign holding-change report: requests, the
// two-day and range answers, the filter on arrivals, sorting, sides, search, selection.
#include "CKorvixForeignDiffSharesRpt.h"
#include "ChipReportTestSupport.h"
#include "VeskViewMessages.h"
#include "platform/CommCtrl.h"

namespace {

using ChipTest::Block;
using ChipTest::Foreign;
using Report = CKorvixForeignDiffSharesRpt;

constexpr int kChipD1 = 20261215, kChipD2 = 20261216, kChipD3 = 20261217;

PSC::SF9MarketData ChipForeignBlock(int date, const std::deque<OrderType::STA_TWT47D>& rows,
                                    const std::deque<unsigned>& dates = {kChipD1, kChipD2, kChipD3}) {
  PSC::SF9MarketData block = Block(6, date, dates);
  ChipRecords::PutForeignRows(block, rows);
  return block;
}

CString ChipHeaderText(CKorvixChipReport& report, int column) {
  return DataCtrlTest::HeaderCaption(report.GetVeskHeader(), column).c_str();
}

class ChipReportFrameTest : public ChipTest::Fixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChipTest::Fixture::SetUp());
    Make(report);
    report.SetSortMethod(2, 2);
    report.ChangeBuySellType(0, 1);
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    ChipTest::Fixture::TearDown();
  }
  // A latest-day answer: the newest day, then the day before when the timer asks for it.
  void AnswerLatest(const std::deque<OrderType::STA_TWT47D>& newest, const std::deque<OrderType::STA_TWT47D>& before) {
    report.ChangeDate(5, -1, -1);
    Deliver(report, 5, ChipForeignBlock(kChipD3, newest));
    Advance(100);
    Deliver(report, 5, ChipForeignBlock(kChipD2, before));
  }
  // A column's texts, trimmed (symbols are printed with their padding).
  std::vector<CString> Column(int column) {
    std::vector<CString> texts;
    for (int row = 0; row < report.GetRowCount(); ++row) texts.push_back(report.GetCellText(row, column).Trim());
    return texts;
  }
  Report report;
};

TEST_F(ChipReportFrameTest, ALatestRequestBecomesATwoDayAnswerCompletedByTheTimer) {
  report.ChangeDate(5, -1, -1);
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Queries()[0], std::make_tuple(5, 6, -1));
  EXPECT_EQ(Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 100)})), 1);
  EXPECT_EQ(chips.Of(2135).size(), 1u);
  EXPECT_EQ(Completed(), 0) << "rows wait for the day before";
  EXPECT_EQ(report.GetItemCount(), 0);
  Advance(99);
  EXPECT_EQ(Queries().size(), 1u);
  Advance(1);
  ASSERT_EQ(Queries().size(), 2u);
  EXPECT_EQ(Queries()[1], std::make_tuple(5, 6, kChipD2)) << "the second-to-last listed date";
  Deliver(report, 5, ChipForeignBlock(kChipD2, {Foreign("2330", 50), Foreign("1101", 7)}));
  EXPECT_EQ(Completed(), 1);
  EXPECT_EQ(report.GetFirstDate(), kChipD2);
  EXPECT_EQ(report.GetSecondDate(), kChipD3);
  EXPECT_EQ(Column(1), std::vector<CString>{"2330"}) << "a stock only of the earlier day is not shown";
  EXPECT_EQ(Column(2), std::vector<CString>{"150"});
  EXPECT_EQ(report.GetItemCount(), 1);
}

TEST_F(ChipReportFrameTest, RequestsByMarketDateAndRange) {
  report.ChangeDate(5, kChipD1, -1);
  report.ChangeDate(5, -1, kChipD2);
  ASSERT_EQ(Queries().size(), 2u);
  EXPECT_EQ(Queries()[0], std::make_tuple(5, 6, kChipD1));
  EXPECT_EQ(Queries()[1], std::make_tuple(5, 6, -1)) << "the first date, here the latest";
  report.ChangeMarket(5);
  EXPECT_EQ(Queries().size(), 2u) << "the current market asks nothing";

  // A range once the date list is known: one request per date, newest first, both ends included.
  Deliver(report, 5, ChipForeignBlock(kChipD3, {}, {20261210, kChipD1, kChipD2, kChipD3}));
  Queries().clear();
  report.ChangeDate(5, kChipD1, kChipD3);
  const std::vector<std::tuple<int, int, int>> range{{5, 6, kChipD3}, {5, 6, kChipD2}, {5, 6, kChipD1}};
  EXPECT_EQ(Queries(), range);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 10)}));
  Deliver(report, 5, ChipForeignBlock(kChipD2, {Foreign("2330", 20)}));
  EXPECT_EQ(Completed(), 0);
  Deliver(report, 5, ChipForeignBlock(kChipD1, {Foreign("2330", 30)}));
  EXPECT_EQ(Completed(), 1) << "the record of the first date completes the range";
  EXPECT_EQ(Column(2), std::vector<CString>{"60"});

  // Another market is asked for the same days.
  Queries().clear();
  report.ChangeMarket(6);
  EXPECT_EQ(Queries().size(), 3u);
  EXPECT_EQ(std::get<0>(Queries()[0]), 6);
}

TEST_F(ChipReportFrameTest, BeforeAnyDateListARangeIsBuiltByItsTimer) {
  report.ChangeDate(5, kChipD1, kChipD2);
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Queries()[0], std::make_tuple(5, 6, kChipD2));
  Deliver(report, 5, ChipForeignBlock(kChipD2, {Foreign("2330", 1)}));
  Advance(100);
  const std::vector<std::tuple<int, int, int>> expected{{5, 6, kChipD2}, {5, 6, kChipD2}, {5, 6, kChipD1}};
  EXPECT_EQ(Queries(), expected);
}

TEST_F(ChipReportFrameTest, AnotherWindowsAnswersOfTheSameDaysDoNotDoubleTheSums) {
  AnswerLatest({Foreign("2330", 100)}, {Foreign("2330", 50)});
  ASSERT_EQ(Column(2), std::vector<CString>{"150"});
  // Another window of the market asks for both days; the data library hands them to this one too.
  EXPECT_EQ(Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 100)})), 0);
  EXPECT_EQ(Deliver(report, 5, ChipForeignBlock(kChipD2, {Foreign("2330", 50)})), 0);
  EXPECT_EQ(Column(2), std::vector<CString>{"150"});
  EXPECT_EQ(Completed(), 1);
  // Another market and another kind are not this report's either.
  EXPECT_EQ(Deliver(report, 6, ChipForeignBlock(kChipD3, {})), 0);
  EXPECT_EQ(Deliver(report, 5, Block(5, kChipD3, {})), 0);
}

TEST_F(ChipReportFrameTest, SidesFollowTheSignAndSumOverThePeriod) {
  report.ChangeDate(5, kChipD3, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 0), Foreign("2303", -1200), Foreign("1101", 40)}));
  EXPECT_EQ(Column(1), (std::vector<CString>{"1101", "2330"})) << "descending on the net column";
  EXPECT_EQ(Column(2), (std::vector<CString>{"40", "0"})) << "net 0 is on the buy side";
  report.ChangeBuySellType(1, 1);
  EXPECT_EQ(ChipHeaderText(report, 2), "▼賣 超");
  EXPECT_EQ(Column(2), std::vector<CString>{"1200"});

  // Three days newest last: 100, -300 and 50 sum to a sale of 150; a stock missing on the newest day is gone.
  report.ChangeDate(5, kChipD1, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 50)}));
  Deliver(report, 5, ChipForeignBlock(kChipD2, {Foreign("2330", -300), Foreign("2303", 5000)}));
  Deliver(report, 5, ChipForeignBlock(kChipD1, {Foreign("2330", 100)}));
  EXPECT_EQ(Column(1), std::vector<CString>{"2330"});
  EXPECT_EQ(Column(2), std::vector<CString>{"150"});
}

TEST_F(ChipReportFrameTest, CellsOfTheHoldingColumns) {
  report.ChangeDate(5, kChipD3, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 5, 3456)}));
  EXPECT_EQ(report.GetCellText(0, 4), "34.56%");
  EXPECT_EQ(report.GetItemText(0, 4), "34.56%") << "the list asks for its texts the same way";
  EXPECT_EQ(report.GetCellText(0, 3), "300");
  EXPECT_EQ(report.GetCellText(0, 5), "700");
  EXPECT_EQ(report.GetCellText(0, 0), "2330") << "an unknown stock is named by its symbol";
  EXPECT_EQ(report.GetCellText(0, 6), "");
  EXPECT_EQ(report.GetCellText(1, 0), "") << "no row there";
  report.MoveWindow(0, 0, 420, 300);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.Invalidate();
  Platform::PumpUntilIdle();
  const auto drawn = Platform::GetRecording(report.GetSafeHwnd());
  EXPECT_NE(drawn.FindText("34.56%"), nullptr);
}

// Each holding column in its own colour, the names and symbols at the left and the figures at the
// right; rows of equal keys keep the order they came in.
TEST_F(ChipReportFrameTest, ColumnColoursAndEqualKeysInTheirDeliveredOrder) {
  report.ChangeDate(5, kChipD3, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 5, 3456), Foreign("1101", 5, 100), Foreign("2303", 9),
                                                Foreign("2412", -40)}));
  EXPECT_EQ(Column(1), (std::vector<CString>{"2303", "2330", "1101"})) << "2330 and 1101 both bought 5";
  struct Case {
    int side, column;
    COLORREF color;
    char alignment;
  } cases[] = {{0, 1, ChipPaletteColor(180), 'L'}, {0, 2, ChipPaletteColor(318), 'R'}, {0, 3, ChipLayoutColor(5), 'R'},
               {0, 4, ChipPaletteColor(298), 'R'}, {0, 5, ChipPaletteColor(306), 'R'}, {1, 2, ChipPaletteColor(314), 'R'}};
  for (const Case& c : cases) {
    if (report.GetCurBuySellType() != c.side) report.ChangeBuySellType(c.side, 1);
    const Platform::RecordedText drawn = ChipTest::DrawnCell(report, 0, c.column);
    EXPECT_EQ(drawn.color, c.color) << "side " << c.side << " column " << c.column;
    EXPECT_EQ(ChipTest::DrawnAlignment(drawn), c.alignment) << "side " << c.side << " column " << c.column;
  }
  report.ChangeBuySellType(0, 1);
  ChipTest::ClickHeader(report, 3);
  EXPECT_EQ(report.GetSortType(), 2);
  EXPECT_EQ(Column(1), (std::vector<CString>{"2303", "2330", "1101"})) << "every holding is 300: the order stays";
}

// A right-aligned figure keeps half a digit clear of its column's left edge, so that it does not
// read on from the figure before it ("4250.00"): one that would fill its column is drawn smaller.
TEST_F(ChipReportFrameTest, AFigureKeepsHalfADigitClearOfTheColumnBeforeIt) {
  report.ChangeDate(5, kChipD3, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 5, 3456)}));
  const CString text = report.GetCellText(0, 4);
  ASSERT_EQ(text, "34.56%");
  CClientDC window(&report);
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(&window));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&window, 200, 40));
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  CFont* oldFont = memory.SelectObject(report.GetListFont());
  const int digit = memory.GetTextExtent("0").cx;
  for (const int slack : {0, digit / 2 - 1, digit / 2, digit}) {
    // the cell's text room (the cell without its left and right pixel) as wide as the figure and the slack
    RECT cell{0, 0, static_cast<LONG>(memory.GetTextExtent(text).cx) + 2 + slack, 30};
    memory.FillSolidRect(0, 0, 200, 40, RGB(0, 0, 0));
    LPARAM data = 0;
    report.OnVDrawCell(&memory, &cell, 0, 0, 4, data);
    const auto drawn = Platform::GetBitmapRecording(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    const Platform::RecordedText* figure = drawn.FindText(text.GetString());
    ASSERT_NE(figure, nullptr) << slack;
    EXPECT_EQ(figure->bounds.right, cell.right - 1) << slack;
    EXPECT_GE(figure->bounds.left, 1 + digit / 2) << "slack " << slack;
  }
  memory.SelectObject(oldFont);
  memory.SelectObject(oldBitmap);
}

TEST_F(ChipReportFrameTest, HeaderClicksCycleTheSort) {
  report.SetSortMethod(0, -1);
  report.ChangeDate(5, kChipD3, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 5), Foreign("1101", 9), Foreign("2303", 7)}));
  const std::vector<CString> arrival{"2330", "1101", "2303"};
  ASSERT_EQ(Column(1), arrival);
  ChipTest::ClickHeader(report, 2);
  EXPECT_EQ(report.GetSortType(), 1);
  EXPECT_EQ(Column(1), (std::vector<CString>{"2330", "2303", "1101"}));
  EXPECT_EQ(ChipHeaderText(report, 2), "▲買 超");
  ChipTest::ClickHeader(report, 2);
  EXPECT_EQ(report.GetSortType(), 2);
  EXPECT_EQ(Column(1), (std::vector<CString>{"1101", "2303", "2330"}));
  ChipTest::ClickHeader(report, 2);
  EXPECT_EQ(report.GetSortType(), 0);
  EXPECT_EQ(Column(1), arrival) << "the third click restores the arrival order";
  EXPECT_EQ(ChipHeaderText(report, 2), "買 超");
  ChipTest::ClickHeader(report, 2);
  ChipTest::ClickHeader(report, 2);
  ChipTest::ClickHeader(report, 0);
  EXPECT_EQ(report.GetSortType(), 2) << "another column keeps the direction";
  EXPECT_EQ(report.GetSortColunm(), 0);
  EXPECT_EQ(Column(1), (std::vector<CString>{"2330", "2303", "1101"})) << "the name column sorts by symbol";

  report.SetSortEnable(0);
  ChipTest::ClickHeader(report, 3);
  EXPECT_EQ(report.GetSortColunm(), 0) << "sorting off: the header changes nothing";
  report.SetSortMethod(1, 4);
  EXPECT_EQ(report.GetSortType(), 1);
  EXPECT_EQ(report.GetSortColunm(), 4);
}

TEST_F(ChipReportFrameTest, ASearchOnTheOtherSideSwitchesAndScrollsTheRowToTheTop) {
  report.ChangeDate(5, kChipD3, kChipD3);
  std::deque<OrderType::STA_TWT47D> rows;
  for (int i = 0; i < 60; ++i) rows.push_back(Foreign(std::to_string(3000 + i).c_str(), 100 + i));
  rows.push_back(Foreign("9999", -5));
  Deliver(report, 5, ChipForeignBlock(kChipD3, rows));
  chips.notices.clear();
  report.SearchStk("  9999 ");
  EXPECT_EQ(chips.Of(2139).size(), 1u);
  EXPECT_EQ(report.GetCurBuySellType(), 1);
  EXPECT_EQ(report.GetSelectedItem(), 0);

  report.ChangeBuySellType(0, 1);
  chips.notices.clear();
  report.SearchStk("3040");
  EXPECT_TRUE(chips.Of(2139).empty());
  const int row = report.GetSelectedItem();
  ASSERT_GE(row, 0);
  EXPECT_EQ(report.GetCellText(row, 1).Trim(), "3040");
  EXPECT_EQ(report.GetTopIndex(), row) << "the found row is the top row";
  const unsigned none = report.GetCurrentCommodityID();
  EXPECT_EQ(none, 0xFFFFFFFFu) << "an unknown stock has no commodity";
}

TEST_F(ChipReportFrameTest, APendingStockIsSelectedOnceAndSelectionNoticesCarryTheSymbol) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2303");
  report.SetStkNo("2303");
  report.ChangeDate(5, kChipD3, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 9), Foreign("2303", 5)}));
  const int selectedRow = report.GetSelectedItem();
  EXPECT_EQ(report.GetCellText(selectedRow, 1), "2303  ") << "the symbol as delivered";
  EXPECT_EQ(report.GetCurrentCommodityID(), stock->GetCommodityID());
  EXPECT_EQ(report.GetCellText(selectedRow, 0), CString(stock->GetName()));
  const auto selected = chips.Of(2137);
  ASSERT_FALSE(selected.empty());
  EXPECT_EQ(selected.back().text, "2303  ");
  EXPECT_EQ(selected.back().lParam, 77);

  report.ChangeDate(5, kChipD3, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 9), Foreign("2303", 5)}));
  EXPECT_EQ(report.GetSelectedItem(), 0) << "the pending stock was used once";

  chips.notices.clear();
  report.SetItemState(-1, 0, LVIS_SELECTED);
  const auto cleared = chips.Of(2137);
  ASSERT_FALSE(cleared.empty());
  EXPECT_EQ(cleared.back().wParam, 0u);
}

// An activated row, a scroll to another page and a colour or format broadcast each reach the
// parent or the visible rows; the report keeps no scroll bars of its own.
TEST_F(ChipReportFrameTest, ActivationPagingAndBroadcasts) {
  report.ChangeDate(5, kChipD3, kChipD3);
  std::deque<OrderType::STA_TWT47D> rows;
  for (int i = 0; i < 80; ++i) rows.push_back(Foreign(std::to_string(3000 + i).c_str(), 500 - i));
  Deliver(report, 5, ChipForeignBlock(kChipD3, rows));
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u) << "the panel pages the report";
  ASSERT_GT(report.GetTotalPage(), 1);

  chips.notices.clear();
  DataCtrlTest::ActivateRow(report, 7);
  DataCtrlTest::ActivateRow(report, 80);
  const auto activated = chips.Of(2138);
  ASSERT_EQ(activated.size(), 1u) << "a row past the list sends nothing";
  EXPECT_EQ(activated[0].wParam, 7u);

  report.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  ASSERT_EQ(chips.Of(2136).size(), 1u);
  EXPECT_EQ(chips.Of(2136)[0].wParam, 0u);
  EXPECT_EQ(report.GetCurPage(), report.GetTotalPage());
  report.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(chips.Of(2136).size(), 1u) << "the same page says nothing";
  report.SendMessage(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(chips.Of(2136).size(), 2u);

  for (const UINT broadcast : {UINT{WM_KORVIX_COLOR_CHANGED}, UINT{WM_KORVIX_FORMAT_CHANGED}}) {
    Platform::PumpUntilIdle();
    Platform::ResetRecording(report.GetSafeHwnd());
    report.SendMessage(broadcast, 0, 0);
    Platform::PumpUntilIdle();
    const auto drawn = Platform::GetRecording(report.GetSafeHwnd());
    EXPECT_NE(drawn.FindText("3000  "), nullptr) << broadcast << ": the top row drawn again";
  }
}

TEST_F(ChipReportFrameTest, AnEmptyDateListSendsNoDatesNotice) {
  report.ChangeDate(5, kChipD3, kChipD3);
  Deliver(report, 5, ChipForeignBlock(kChipD3, {Foreign("2330", 1)}, {}));
  EXPECT_TRUE(chips.Of(2135).empty());
  EXPECT_EQ(Completed(), 1);
}

TEST_F(ChipReportFrameTest, TheCellFontFitsTheFirstColumn) {
  report.MoveWindow(0, 0, 3000, 300);
  EXPECT_EQ(report.GetFontLevel(), 30) << "a wide first column takes the start level";
  CFont* largest = report.GetListFont();
  report.MoveWindow(0, 0, 400, 300);
  const int fitted = report.GetFontLevel();
  EXPECT_LT(fitted, 30);
  EXPECT_GT(fitted, 16);
  CFont* fittedFont = report.GetListFont();
  EXPECT_NE(fittedFont, largest);
  report.MoveWindow(0, 0, 30, 300);
  EXPECT_EQ(report.GetFontLevel(), fitted) << "no level fits: the level stays";
  EXPECT_NE(report.GetListFont(), fittedFont) << "and the cells take the smallest font";
}

}  // namespace
