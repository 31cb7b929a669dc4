// The index-futures chart on the recording surface, fed through the data library: its two
// slots, the spread on the finer decimals, the order-book and price-status panes cell by cell,
// the shared scale of both curves, the price levels, the query line's second pane and the
// daily clear.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <memory>
#include <tuple>

#include "CKorvixMarketFPVCtrl.h"
#include "CUserSetting.h"
#include "CVeskPalette.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "ChartTestSupport.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataMessages.h"
#include "VeskLayoutColorConvert.h"
#include "CLineFont.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "TextFitCapture.h"

namespace {

using ChartTest::kNoPrice;
using ChartTest::PackedTime;

// Vertical lines at least `length` pixels long: the time grid's whole lines, not its marks.
size_t FuturesChartVerticals(const Platform::Recording& recording, int length) {
  size_t count = 0;
  for (const auto& line : recording.lines)
    if (line.from.x == line.to.x && std::abs(line.to.y - line.from.y) >= length) ++count;
  return count;
}

class FuturesChartFixture : public ChartTest::Fixture {
 protected:
  void SetUp() override {
    ChartTest::Fixture::SetUp();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    for (EMarketType market : {eMarketTSEI, eMarketFUT}) MarketDay(market);
    // The listed market's index is the data library's commodity 1.
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSEWEI", "^TSEWEI", "^TSEWEI", "", 2, &index));
    Reference(index, 1700000);
  }
  void TearDown() override {
    chart.reset();
    parent.DestroyWindow();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    ChartTest::Fixture::TearDown();
  }
  void Open(int width = 1000, int height = 900) {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 1000, nullptr,
                                nullptr));
    chart = std::make_unique<CKorvixMarketFPVCtrl>();
    ASSERT_TRUE(chart->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 21));
  }
  CVeskCommodity* Futures(const char* symbol, LONG dot, LONG ref) {
    CVeskCommodity* f = session.Add(eMarketFUT, symbol, dot);
    Reference(f, ref, ref + ref / 10, ref - ref / 10);
    return f;
  }
  void Last(CVeskCommodity* c, LONG price, uint32_t mask = 1u << 2) {
    auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(c);
    quote.TradePrice = price;
    quote.PriceStatus = 2;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData, mask);
  }
  void Rebuild() {
    Platform::AdvanceClockAndPump(clock, 1100);
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  std::string Cell(int r, int c) { return chart->GetInfoCell(r, c).GetString(); }
  std::string Cell2(int r, int c) { return chart->GetInfo2Cell(r, c).GetString(); }

  Platform::VirtualClock clock{1718000000000};
  CVeskCommodity* index = nullptr;
  CWnd parent;
  std::unique_ptr<CKorvixMarketFPVCtrl> chart;
};

TEST_F(FuturesChartFixture, SlotsSubscriptionsAndTheAppendedContract) {
  Open();
  EXPECT_EQ(chart->GetCurCommodityID(), index->GetCommodityID()) << "the listed market's index";
  EXPECT_EQ(chart->GetItems().size(), 1u) << "no FITX1 known: no appended slot";
  EXPECT_EQ(chart->GetCurSymbol(), CString());
  for (auto group : {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonAskBidPriceVolumeData,
                     VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eMarketPriceStatusCount,
                     VeskDataGroup::eMarketEntrustData, VeskDataGroup::eMarketBidAskCommonData})
    EXPECT_EQ(Registrations(index, group), 1u) << group;
  // The index's limits are its reference ±3.5 %.
  EXPECT_EQ(chart->GetItems()[0].lCeilingPrice, 1759500);
  EXPECT_EQ(chart->GetItems()[0].lFloorPrice, 1640500);
  EXPECT_TRUE(chart->GetItems()[0].bAssignPrice);

  // Only slot 0: the index price and no spread.
  Last(index, 1710000);
  EXPECT_NE(Cell(0, 1).find("17100.00"), std::string::npos);
  EXPECT_EQ(Cell(1, 3).find("差"), std::string::npos);

  CVeskCommodity* near = Futures("FITX1", 2, 1700000);
  CVeskCommodity* far = Futures("FITX2", 2, 1700000);
  EXPECT_TRUE(chart->SetCommodityID(near->GetCommodityID()));
  EXPECT_EQ(chart->GetCurSymbol(), CString("FITX1"));
  EXPECT_EQ(Cell2(7, 1), "FITX1");
  EXPECT_FALSE(chart->SetCommodityID(near->GetCommodityID())) << "already the appended one";
  EXPECT_FALSE(chart->SetCommodityID(index->GetCommodityID())) << "the main commodity";
  EXPECT_EQ(Registrations(near, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(near, VeskDataGroup::eMarketEntrustData), 0u);
  EXPECT_TRUE(chart->SetCommodityID(far->GetCommodityID()));
  EXPECT_EQ(Registrations(near, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u) << "the old contract let go";
  EXPECT_TRUE(chart->SetCommodityID(CKorvixControlWnd::kNoCommodity)) << "an unknown one removes the contract";
  EXPECT_EQ(chart->GetItems().size(), 1u);
  EXPECT_EQ(Registrations(far, VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(FuturesChartFixture, AxesInTheMarketChartsColours) {
  Open();
  Rebuild();
  const auto base = Platform::GetBitmapRecording(chart->GetBaseLayer());
  EXPECT_GE(ChartTest::LinesInPalette(base, 326, 3), 2u) << "the left and bottom axes";
  EXPECT_EQ(ChartTest::LinesInPalette(base, 300), 0u) << "the stock chart's axis colour";
}

// In the default layout the order-book and status rows take their pairs of palette colours,
// text and background, by column pair.
TEST_F(FuturesChartFixture, TheFirstPanesRowsInTheirPairsOfPaletteColours) {
  Open();
  ASSERT_TRUE(CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->IsDefaultLayout());
  const struct {
    int row, column;
    uint32_t text, back;
  } cells[] = {{2, 0, 26, 27}, {2, 1, 26, 27}, {3, 2, 28, 29}, {4, 5, 202, 203}, {5, 0, 4, 5},
               {5, 3, 4, 5},   {5, 4, 6, 7},   {6, 1, 8, 9},   {6, 2, 8, 9},     {6, 5, 0, 1}};
  for (const auto& c : cells) {
    EXPECT_EQ(chart->GetInfoCellColor(c.row, c.column), Palette(c.text)) << c.row << "," << c.column;
    EXPECT_EQ(chart->GetInfoCellBkColor(c.row, c.column), Palette(c.back)) << c.row << "," << c.column;
  }
  const COLORREF layout4 = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(4);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(chart->GetInfoCellBkColor(1, c), layout4) << c;
  EXPECT_EQ(chart->GetInfoCellColor(0, 4), VeskLayoutColorConvert::GetTextColorEx());
  EXPECT_EQ(chart->GetInfoCellColor(1, 0), VeskLayoutColorConvert::GetAppendCurveInfoColor());
}

TEST_F(FuturesChartFixture, TheSpreadUsesTheFinerOfTheTwoDecimalCounts) {
  struct {
    LONG futuresDot, futuresPrice, indexPrice;
    const char* text;
    uint32_t colour;
  } rows[] = {
      {2, 1710000, 1700000, "100", 4},   // equal decimals: futures − index
      {3, 17005000, 1700000, "5", 4},    // one more on the future: futures − 10 × index
      {2, 1700000, 1700000, "", 6},      // equal prices: the zero text
      {0, 17005, 1700025, "4.75", 4},    // two fewer on the future: on the index's decimals
      {2, 1690000, 1700000, "100", 8},   // below the index
  };
  Open();
  int serial = 0;
  for (const auto& row : rows) {
    CString symbol;
    symbol.Format("FUT%d", ++serial);
    CVeskCommodity* f = Futures(symbol.GetString(), row.futuresDot, row.futuresPrice);
    ASSERT_TRUE(chart->SetCommodityID(f->GetCommodityID()));
    Last(index, row.indexPrice);
    Last(f, row.futuresPrice);
    const std::string cell = Cell(1, 3);
    EXPECT_NE(cell.find(row.text), std::string::npos) << symbol.GetString() << " " << cell;
    EXPECT_EQ(cell.substr(cell.size() - 3), "差") << symbol.GetString();
    EXPECT_EQ(chart->GetInfoCellColor(1, 3), Palette(row.colour)) << symbol.GetString();
  }
  LONG dot = 0;
  EXPECT_EQ(CKorvixMarketFPVCtrl::Spread(17005, 0, 1700025, 2, dot), 475);
  EXPECT_EQ(dot, 2);
  // A last price while the record shows no deal (status 0) writes nothing.
  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(index);
  quote.PriceStatus = 0;
  quote.TradePrice = 1234500;
  const std::string before = Cell(0, 1);
  Arrive(index, VeskDataGroup::eCommonPriceVolumeData, 1u << 2);
  EXPECT_EQ(Cell(0, 1), before);
}

TEST_F(FuturesChartFixture, OrderBookAndStatusCountsTouchOnlyTheNamedColumns) {
  Open();
  auto& book = Data<VeskDataGroup::CMarketEntrustData>(index);
  book.BidOrders = 4, book.BidVolume = 10, book.AskOrders = 0, book.AskVolume = 50;
  book.DealOrders = 2, book.DealVolumes = 7;
  Arrive(index, VeskDataGroup::eMarketEntrustData, 1u << 2);  // BidOrders alone
  EXPECT_EQ(Cell(2, 1), "4");
  EXPECT_EQ(Cell(4, 1), "2.50") << "bid average from the record's current volume";
  EXPECT_EQ(Cell(4, 3), "") << "the ask average untouched";
  EXPECT_EQ(Cell(4, 5), "");
  Arrive(index, VeskDataGroup::eMarketEntrustData, (1u << 3) | (1u << 0));
  EXPECT_EQ(Cell(4, 3), "0.00") << "no ask orders";
  EXPECT_EQ(Cell(4, 5), "3.50");
  EXPECT_NE(Cell(2, 3), "0") << "a zero of the entrust record is the zero text";

  auto& counts = Data<VeskDataGroup::CMarketPriceStatusCount>(index);
  counts.NonDealCount = 0, counts.CeilingCount = 3, counts.RisesCount = 400, counts.UnChgCount = 5;
  counts.FallsCount = 300, counts.FloorCount = 1;
  Arrive(index, VeskDataGroup::eMarketPriceStatusCount, 1u << 2);
  EXPECT_EQ(Cell(5, 3), "400");
  EXPECT_EQ(Cell(5, 1), "");
  Arrive(index, VeskDataGroup::eMarketPriceStatusCount);
  EXPECT_EQ(Cell(6, 5), "0") << "a zero count shows 0";
  EXPECT_EQ(Cell(6, 1), "1");
  EXPECT_EQ(Cell(5, 5), "5");
  EXPECT_EQ(Cell(6, 3), "300");
  Arrive(index, VeskDataGroup::eMarketPriceStatusCount, 0);
  EXPECT_EQ(Cell(6, 3), "300") << "a zero mask changes nothing";

  auto& predict = Data<VeskDataGroup::CMarketBidAskCommonData>(index);
  predict.PredictValue = 312345;
  Arrive(index, VeskDataGroup::eMarketBidAskCommonData, 1u << 6);
  EXPECT_EQ(Cell(0, 5), "3123.45億");
  EXPECT_EQ(Cell(0, 4), "預估值");
  EXPECT_EQ(Cell(5, 0), "漲停家數");
  EXPECT_EQ(Cell2(1, 0), "時　間");
}

TEST_F(FuturesChartFixture, TheCurvesShareOneScaleWhereTheirDecimalsDifferByNoneOrOne) {
  Open();
  // Equal decimals: the index range widens to the future's high and low.
  CVeskCommodity* same = Futures("FSAME", 2, 1700000);
  ASSERT_TRUE(chart->SetCommodityID(same->GetCommodityID()));
  Ticks(index, {{PackedTime(9, 0, 5), 1701000, 10}, {PackedTime(9, 1, 5), 1699000, 20}});
  Ticks(same, {{PackedTime(9, 0, 5), 1750000, 1}, {PackedTime(9, 1, 5), 1650000, 2}});
  Rebuild();
  const auto& items = chart->GetItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].lDisplayMax, 1750000);
  EXPECT_EQ(items[0].lDisplayMin, 1650000);
  EXPECT_EQ(items[1].lDisplayMax, 1750000) << "the future keeps its own range";

  // One decimal more on the future: its range is ten times the index's.
  CVeskCommodity* finer = Futures("FFINE", 3, 17000000);
  ASSERT_TRUE(chart->SetCommodityID(finer->GetCommodityID()));
  Ticks(finer, {{PackedTime(9, 0, 5), 17100000, 1}, {PackedTime(9, 1, 5), 16950000, 2}});
  Rebuild();
  EXPECT_EQ(chart->GetItems()[1].lDisplayMax, 10 * chart->GetItems()[0].lDisplayMax);
  EXPECT_EQ(chart->GetItems()[1].lDisplayMin, 10 * chart->GetItems()[0].lDisplayMin);
  EXPECT_EQ(chart->GetItems()[0].lDisplayMax, 1710000);

  // Two fewer on the future (whole points against an index of two decimals): each curve on its
  // own range, the future's its day's high and low, the index's not widened by the future.
  CVeskCommodity* coarse = Futures("FCOARSE", 0, 17000);
  ASSERT_TRUE(chart->SetCommodityID(coarse->GetCommodityID()));
  Ticks(coarse, {{PackedTime(9, 0, 5), 17800, 1}, {PackedTime(9, 1, 5), 17700, 2}});
  Rebuild();
  EXPECT_EQ(chart->GetItems()[1].lDisplayMax, 17800);
  EXPECT_EQ(chart->GetItems()[1].lDisplayRef, 17000);
  EXPECT_EQ(chart->GetItems()[1].lDisplayMin, 17700);
  EXPECT_EQ(chart->GetItems()[0].lDisplayMax, 1701000) << "the index's own high and low";
  EXPECT_EQ(chart->GetItems()[0].lDisplayMin, 1699000);
}

// With the panel's fonts (the scale in level 24, the times in level 26), an index of five digits
// and two decimals and the volumes are written whole into the boxes the scale gives them, as the
// text-fit log sees them.
TEST_F(FuturesChartFixture, TheScaleAndTimeLabelsFitTheirBoxesInThePanelsFonts) {
  Open(1000, 600);
  CLineFont fonts(&parent, true, true);
  chart->SetFont(fonts.GetLevelFont(24));
  chart->SetGridTimeFont(fonts.GetLevelFont(26), 26);
  Ticks(index, {{PackedTime(9, 0, 5), 1866984, 1892}, {PackedTime(9, 1, 5), 1716553, 946}});
  Rebuild();
  // every layer drawn again, once the panes are laid out
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    chart->MoveWindow(0, 0, 1000, 620, TRUE);
    Rebuild();
  });
  chart.reset();  // before the fonts it was given
  EXPECT_EQ(lines, "");
}

// Ticks before the reference: no scale about a reference of zero, whose lower half would read as
// negative index prices (and overrun the scale's boxes).
TEST_F(FuturesChartFixture, NoScaleIsDrawnBeforeTheReferenceIsKnown) {
  Reference(index, kNoPrice);
  Open(1000, 600);
  CLineFont fonts(&parent, true, true);
  chart->SetFont(fonts.GetLevelFont(24));
  chart->SetGridTimeFont(fonts.GetLevelFont(26), 26);
  Ticks(index, {{PackedTime(9, 0, 5), 1728920, 1892}, {PackedTime(9, 1, 5), 1735786, 946}});
  const std::string lines = TestSupport::TextFitLinesWhile([&] { Rebuild(); });
  const auto layer = Platform::GetBitmapRecording(chart->GetDataLayer());
  chart.reset();  // before the fonts it was given
  EXPECT_EQ(lines, "");
  // the layer was drawn: an empty one would pass the checks below whatever the scale did
  ASSERT_NE(layer.FindText("百萬"), nullptr) << "the volume scale is drawn";
  for (const auto& text : layer.texts) EXPECT_NE(text.text.rfind('-', 0), 0u) << text.text;
}

TEST_F(FuturesChartFixture, PriceLevelsAndHalfHourLinesFollowTheSize) {
  for (auto [height, levels] : {std::pair{120, 1}, {121, 2}, {180, 2}, {181, 3}, {250, 3}, {251, 4}})
    EXPECT_EQ(CKorvixMarketFPVCtrl::PriceLevelsForHeight(height), levels) << height;
  Open(1000, 900);
  Ticks(index, {{PackedTime(9, 0, 5), 1701000, 10}, {PackedTime(10, 31, 5), 1702000, 20}});
  Rebuild();
  // 900 × 2/3 = 600 high, 11/15 of it the price rectangle: 440 px, four levels.
  EXPECT_EQ(chart->GetPriceLevels(), 4);
  const CRect area = chart->GetChartArea();
  EXPECT_EQ(area, CRect(0, 0, 800, 600));
  EXPECT_EQ(chart->GetInfoRect(), CRect(0, 600, 1000, 900));
  EXPECT_EQ(chart->GetInfo2Rect(), CRect(800, 0, 1000, 600));
  const auto wide = Platform::GetBitmapRecording(chart->GetBaseLayer());
  // A chart area under 400 px: no half-hour sub-lines.
  chart->MoveWindow(0, 0, 500, 240, TRUE);
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(chart->GetPriceLevels(), 1) << "240 × 2/3 × 11/15 = 117 px";
  const auto narrow = Platform::GetBitmapRecording(chart->GetBaseLayer());
  const size_t wideLines = FuturesChartVerticals(wide, 100), narrowLines = FuturesChartVerticals(narrow, 60);
  EXPECT_GT(narrowLines, 0u) << "the full hours";
  EXPECT_GT(wideLines, narrowLines) << "the half hours as whole lines too";
}

TEST_F(FuturesChartFixture, TheQueryLineFillsTheSecondPaneAndLeavingTheChartBlanksIt) {
  Open();
  CVeskCommodity* f = Futures("FITX1", 2, 1700000);
  ASSERT_TRUE(chart->SetCommodityID(f->GetCommodityID()));
  Ticks(index, {{PackedTime(9, 0, 5), 1701000, 10}, {PackedTime(9, 2, 5), 1695000, 20}});
  Ticks(f, {{PackedTime(9, 0, 5), 1703000, 1}, {PackedTime(9, 2, 5), 1690000, 2}});
  Rebuild();
  chart->MoveCursorLineHome();
  EXPECT_EQ(Cell2(1, 1), "09:00");
  EXPECT_EQ(Cell2(2, 1), "17010.00");
  EXPECT_EQ(chart->GetInfo2CellColor(2, 1),
            CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetPriceStatusFgColor(2));
  EXPECT_EQ(Cell2(9, 1), "17030.00");
  chart->MoveCursorLineRight();  // 09:01 has no trades: the last earlier price
  EXPECT_EQ(Cell2(1, 1), "09:01");
  EXPECT_EQ(Cell2(2, 1), "17010.00");
  EXPECT_EQ(Cell2(9, 1), "17030.00");
  chart->MoveCursorLineRight();
  EXPECT_EQ(Cell2(2, 1), "16950.00");
  EXPECT_NE(Cell2(4, 1).find("50.00"), std::string::npos);
  EXPECT_EQ(Cell2(8, 1), "09:02");

  // The mouse leaving the chart area hides the cursor and blanks the values.
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(900, 300));
  EXPECT_FALSE(chart->IsShowQueryLine());
  for (int row : {1, 2, 3, 4, 8, 9, 10}) EXPECT_EQ(Cell2(row, 1), " ") << row;
  // A click while the cursor is shown does nothing.
  chart->MoveCursorLineHome();
  const int x = chart->GetOpenX() + static_cast<int>(2.5 * chart->GetXStep());
  chart->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, 300));
  EXPECT_EQ(chart->GetQueryIndex(), 0);
}

TEST_F(FuturesChartFixture, TheDailyClearComesBackOnTheIndexWithTheFuturesCurve) {
  Open();
  CVeskCommodity* f = Futures("FITX1", 2, 1700000);
  ASSERT_TRUE(chart->SetCommodityID(f->GetCommodityID()));
  chart->SendMessage(WM_KORVIX_SAVE_BEFORE_CLEAR);
  EXPECT_FALSE(chart->IsValidCommodityID());
  EXPECT_EQ(Registrations(index, VeskDataGroup::eMarketEntrustData), 0u);
  EXPECT_EQ(Registrations(f, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u) << "the contract keeps its own";
  chart->SendMessage(WM_KORVIX_REGISTER_AFTER_CLEAR);
  EXPECT_EQ(chart->GetCurCommodityID(), index->GetCommodityID());
  EXPECT_EQ(chart->GetCurSymbol(), CString("FITX1"));

  // The average-line switch is kept under the futures chart's own section.
  chart->ShowAvgPriceLine(TRUE);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, "F4_1_2"), 1);
  CKorvixMarketFPVCtrl next;
  ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 22));
  EXPECT_TRUE(next.IsShowAvgLine());
  EXPECT_EQ(next.GetCurCommodityID(), index->GetCommodityID());
}

}  // namespace
