// The sector chart cell: what it subscribes for a symbol and what a symbol outside the index
// markets leaves behind, the two series and their shared scale, the Y labels, and the query line
// and title click reported to the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CCommodityProperty.h"
#include "CVeskTWTNoCtrl.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"
#include "TextFitCapture.h"

namespace {

// The grid's place: keeps the query positions and the quote-page requests of its cells.
class SectorCellGridStandIn : public DataCtrlTest::PopupHostWnd {
 public:
  SectorCellGridStandIn() : PopupHostWnd("grid", 600, 400) {}
  std::vector<std::pair<int, int>> queries;  // (cell identifier, bar index)
  std::vector<std::string> quotePages;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_QUERY_LINE) {
      queries.emplace_back(static_cast<int>(wParam), static_cast<int>(lParam));
      return 1;
    }
    if (message == WM_VESK_GOTO_QUOTE_PAGE) {
      quotePages.emplace_back(reinterpret_cast<const char*>(lParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

LONG SectorCellTime(int h, int m, int s = 0) { return (h << 16) | (m << 8) | s; }

class SectorChartCell : public QuoteDisplayTest::MarketIndicesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MarketIndicesFixture::SetUp());
    sector = session.Add(eMarketTSEI, "^IDX11");
    otcSector = session.Add(eMarketOTCI, "^OTCI42");
    stock = session.Add(eMarketTSE, "2330");
    for (CVeskCommodity* c : {listedIndex, otcIndex, sector, otcSector}) {
      c->SetProperty(eCPOpenTime, SectorCellTime(9, 0));
      c->SetProperty(eCPCloseTime, SectorCellTime(13, 30));
    }
    ASSERT_TRUE(grid.Make());
    cell = std::make_unique<CVeskTWTNoCtrl>();
    ASSERT_TRUE(cell->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &grid, 3));
    cell->MoveWindow(0, 0, 480, 300, TRUE);
  }
  void TearDown() override {
    cell.reset();
    grid.DestroyWindow();
    QuoteDisplayTest::Fixture::TearDown();
  }
  void Reference(CVeskCommodity* c, LONG ref) {
    Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(c).RefPrice = ref;
    Arrive(c, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  size_t SubscriptionsOf(CVeskCommodity* c) {
    return Registrations(c, VeskDataGroup::eCommonPassivatePriceVolumeData) +
           Registrations(c, VeskDataGroup::eCommonPriceVolumeData) +
           Registrations(c, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }

  CVeskCommodity* sector = nullptr;
  CVeskCommodity* otcSector = nullptr;
  CVeskCommodity* stock = nullptr;
  SectorCellGridStandIn grid;
  std::unique_ptr<CVeskTWTNoCtrl> cell;
};

TEST_F(SectorChartCell, ASymbolSubscribesBothSeriesAndAStockSymbolEndsTheOldSector) {
  EXPECT_STREQ(cell->GetRuntimeClass()->m_lpszClassName, "CKorvixControlWnd");
  CString text;
  cell->GetWindowText(text);
  EXPECT_EQ(text, "CKorvixControlWnd");

  EXPECT_EQ(cell->SetSymbol("^IDX11"), 1);
  EXPECT_EQ(Registrations(sector, VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);
  EXPECT_EQ(Registrations(sector, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(sector, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(listedIndex, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(cell->GetIndexID(), listedIndex->GetCommodityID());
  EXPECT_EQ(cell->SetSymbol("^IDX11"), 0) << "the same symbol again";
  EXPECT_EQ(SubscriptionsOf(sector), 3u) << "and the subscriptions stay";

  // An over-the-counter sector is drawn against the over-the-counter index.
  EXPECT_EQ(cell->SetSymbol("^OTCI42"), 1);
  EXPECT_EQ(SubscriptionsOf(sector), 0u);
  EXPECT_EQ(SubscriptionsOf(listedIndex), 0u);
  EXPECT_EQ(cell->GetIndexID(), otcIndex->GetCommodityID());
  Ticks(otcSector, {{SectorCellTime(9, 0, 5), 10000}, {SectorCellTime(9, 1, 5), 10100}}, 10100, 10000);
  ASSERT_EQ(cell->GetSectorPrices().size(), 2u);

  // A stock is stored as the symbol, but its market has no index chart: the old sector's
  // subscriptions end and its series goes, so nothing of it shows under the new symbol.
  EXPECT_EQ(cell->SetSymbol("2330"), 0);
  EXPECT_EQ(cell->GetSymbol(), "2330");
  EXPECT_EQ(SubscriptionsOf(otcSector), 0u);
  EXPECT_EQ(SubscriptionsOf(otcIndex), 0u);
  EXPECT_EQ(SubscriptionsOf(stock), 0u);
  EXPECT_TRUE(cell->GetSectorPrices().empty());
  Platform::ResetRecording(cell->GetSafeHwnd());
  cell->Invalidate();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::GetRecording(cell->GetSafeHwnd()).texts.empty()) << "an empty cell paints background only";

  EXPECT_EQ(cell->SetSymbol("NOSUCH"), 0);
  EXPECT_EQ(cell->GetSymbol(), "2330") << "an unknown symbol is not stored";

  EXPECT_EQ(cell->SetSymbol("^IDX11"), 1);
  cell->DestroyWindow();
  EXPECT_EQ(SubscriptionsOf(sector), 0u);
  EXPECT_EQ(SubscriptionsOf(listedIndex), 0u);
}

// The title band is as high as the level it picks; its cells write a pixel inside their lines, so
// the text's cell lies inside the band on every height the band takes.
TEST_F(SectorChartCell, TheTitlesTextsLieInsideTheTitleBand) {
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Reference(sector, 10000);
  Ticks(sector, {{SectorCellTime(9, 0, 5), 10000}, {SectorCellTime(9, 1, 5), 10100}}, 10100, 10000);
  for (int height : {300, 250, 180}) {
    SCOPED_TRACE(height);
    cell->MoveWindow(0, 0, 480, height, TRUE);
    Platform::ResetRecording(cell->GetSafeHwnd());
    cell->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect name = cell->GetTitleNameRect();
    ASSERT_FALSE(name.IsRectEmpty());
    size_t inTitle = 0;
    for (const Platform::RecordedText& text : Platform::GetRecording(cell->GetSafeHwnd()).texts) {
      if (text.position.y > name.bottom || text.bounds.bottom < name.top) continue;  // not in the band
      ++inTitle;
      EXPECT_GE(text.bounds.top, name.top) << text.text;
      EXPECT_LE(text.bounds.bottom, name.bottom) << text.text;
    }
    EXPECT_GT(inTitle, 0u);
  }
}

// A sector's quote that came in for the grid before the cell subscribes is answered at once,
// before the title is first drawn whole: the title cells it redraws are already those of the
// cell's size.
TEST_F(SectorChartCell, AQuoteHeldBeforeTheSymbolIsDrawnInTheTitlesOwnCells) {
  const UINT id = sector->GetCommodityID();
  ASSERT_TRUE(VeskDataLib::RegisterTrigger(grid.GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData));
  Data<VeskDataGroup::CCommonPriceVolumeData>(sector);  // no trade yet: the fields show "-"
  Arrive(sector, VeskDataGroup::eCommonPriceVolumeData);
  const CRect name = cell->GetTitleNameRect();
  EXPECT_GT(name.Width(), 480 / 6) << "the title's cells follow the size before any draw";
  int shown = 0;
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    Platform::ResetRecording(cell->GetSafeHwnd());
    shown = cell->SetSymbol("^IDX11");
  });
  VeskDataLib::UnregisterTrigger(grid.GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(lines, "");
  EXPECT_EQ(cell->GetTitleNameRect(), name);
}

TEST_F(SectorChartCell, BothSeriesShareTheWidestRelativeRangeAtLeastTheFloor) {
  struct Row {
    double floor;
    LONG indexRef, indexHigh, indexLow, sectorRef, sectorHigh, sectorLow;
    LONG indexTop, indexBottom, sectorTop, sectorBottom;
  };
  const Row rows[] = {
      // Moves under 2 % and a floor of 5 %: 9500..10500 widened to steps of 200.
      {0.05, 1700000, 1710000, 1690000, 10000, 10200, 9900, 1785000, 1615000, 10600, 9400},
      // A half-range of exactly 400 stays.
      {0.04, 1700000, 1700000, 1700000, 10000, 10000, 10000, 1768000, 1632000, 10400, 9600},
      // The index's 10 % move sets the range of both; the index range is not rounded.
      {0.0, 1000000, 1100000, 1000000, 10050, 10050, 10050, 1100000, 900000, 11250, 8850},
      // No references: nothing to scale.
      {0.0, 0, 1100000, 900000, 0, 10100, 9900, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    LONG it = 0, ib = 0, st = 0, sb = 0;
    CVeskTWTNoCtrl::ComputeScales(r.floor, r.indexRef, r.indexHigh, r.indexLow, r.sectorRef, r.sectorHigh,
                                  r.sectorLow, it, ib, st, sb);
    EXPECT_EQ(std::vector<LONG>({it, ib, st, sb}),
              std::vector<LONG>({r.indexTop, r.indexBottom, r.sectorTop, r.sectorBottom}))
        << "floor " << r.floor << " sector " << r.sectorRef;
  }
}

TEST_F(SectorChartCell, TheSeriesBridgeMissingPricesAndTheFloorCountsFromTheNextUpdate) {
  const LONG none = VeskDataGroup::kNoPrice;
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Reference(sector, 10000);
  Reference(listedIndex, 1700000);
  Ticks(listedIndex, {{SectorCellTime(9, 0, 5), 1701000}, {SectorCellTime(9, 1, 5), none},
                      {SectorCellTime(9, 2, 5), 1705000}},
        1705000, 1699000);
  Ticks(sector, {{SectorCellTime(9, 0, 5), none}, {SectorCellTime(9, 1, 5), 10100}, {SectorCellTime(9, 2, 5), 10150}},
        10150, 10000);
  ASSERT_GE(cell->GetIndexPrices().size(), 3u);
  EXPECT_EQ(std::vector<LONG>(cell->GetIndexPrices().begin(), cell->GetIndexPrices().begin() + 3),
            (std::vector<LONG>{1701000, 1701000, 1705000}));
  EXPECT_EQ(std::vector<LONG>(cell->GetSectorPrices().begin(), cell->GetSectorPrices().begin() + 3),
            (std::vector<LONG>{0, 10100, 10150}))
      << "no price before the first";
  EXPECT_EQ(cell->GetBarTimes().front(), SectorCellTime(9, 0)) << "the one-minute bar's time";
  EXPECT_EQ(cell->GetSectorTop(), 10200);
  EXPECT_EQ(cell->GetSectorBottom(), 9800);

  cell->SetMaxRatio(0.05);
  EXPECT_EQ(cell->GetSectorTop(), 10200) << "a new floor waits for the next data update";
  Ticks(sector, {{SectorCellTime(9, 0, 5), 10000}, {SectorCellTime(9, 1, 5), 10100}}, 10100, 10000);
  EXPECT_EQ(cell->GetSectorTop(), 10600);
  EXPECT_EQ(cell->GetSectorBottom(), 9400);
  EXPECT_EQ(cell->GetIndexTop(), 1785000);
  EXPECT_FALSE(Platform::GetBitmapRecording(cell->GetDataLayer()).lines.empty()) << "the curves are drawn";

  cell->SetYValueType(1);
  EXPECT_DOUBLE_EQ(cell->GetYLabels()[0], 6.0);
  EXPECT_DOUBLE_EQ(cell->GetYLabels()[1], -6.0);
  cell->SetYValueType(0);
  EXPECT_DOUBLE_EQ(cell->GetYLabels()[0], 106.0);
  EXPECT_DOUBLE_EQ(cell->GetYLabels()[2], 100.0);

  // A sector with no reference in percentage mode: every label 0.
  CVeskTWTNoCtrl fresh;
  ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &grid, 4));
  fresh.MoveWindow(0, 0, 480, 300, TRUE);
  fresh.SetYValueType(1);
  ASSERT_EQ(fresh.SetSymbol("^OTCI42"), 1);
  EXPECT_EQ(fresh.GetSectorRef(), 0);
  EXPECT_EQ(std::vector<double>(fresh.GetYLabels(), fresh.GetYLabels() + 3), (std::vector<double>{0, 0, 0}));
}

// A sector index of five digits: its reference and range labels stand whole inside the cell, left
// of the plot, as 10511 shows them.
TEST_F(SectorChartCell, TheScaleLabelsOfAFiveDigitIndexStandWholeLeftOfThePlot) {
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Reference(sector, 4161656);
  Reference(listedIndex, 1839448);
  Ticks(listedIndex, {{SectorCellTime(9, 0, 5), 1840000}, {SectorCellTime(9, 1, 5), 1842000}}, 1842000, 1838000);
  Ticks(sector, {{SectorCellTime(9, 0, 5), 4162000}, {SectorCellTime(9, 1, 5), 4170000}}, 4170000, 4160000);
  const CRect plot = cell->GetPlotArea();
  size_t labels = 0;
  for (const Platform::RecordedText& text : Platform::GetBitmapRecording(cell->GetDataLayer()).texts) {
    // the title above the chart, the time labels under the plot
    if (text.bounds.bottom <= plot.top || text.bounds.right > plot.left) continue;
    ++labels;
    EXPECT_GE(text.bounds.left, 0) << text.text << " runs out of the cell's left edge";
  }
  EXPECT_GE(labels, 3u) << "the reference and the range's two ends";
}

// Every tick redraws the data layer with the title's cells; what a tick drew before must not stay
// behind in the layer's recording.
TEST_F(SectorChartCell, RepeatedTicksLeaveTheSameTextsInTheDataLayer) {
  cell->MoveWindow(0, 0, 900, 300, TRUE);
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Reference(sector, 10000);
  Reference(listedIndex, 1700000);
  Ticks(listedIndex, {{SectorCellTime(9, 0, 5), 1701000}}, 1701000, 1701000);
  Ticks(sector, {{SectorCellTime(9, 0, 5), 10100}}, 10100, 10100);
  const size_t once = Platform::GetBitmapRecording(cell->GetDataLayer()).texts.size();
  ASSERT_GT(once, 0u);
  for (LONG i = 1; i <= 10; ++i) Ticks(sector, {{SectorCellTime(9, 0, 5), 10100 + i}}, 10100 + i, 10100);
  EXPECT_EQ(Platform::GetBitmapRecording(cell->GetDataLayer()).texts.size(), once);
}

// A tick redraws in the data layer only the end of the curves that moved and repaints only there;
// the window must show what a whole redraw of the layer shows, and the layer's record of drawing
// must not grow with the ticks.
TEST_F(SectorChartCell, TicksDrawnPartByPartShowWhatAWholeRedrawShows) {
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Reference(sector, 10000);
  Reference(listedIndex, 1700000);
  std::vector<std::pair<LONG, LONG>> index, day;
  for (int m = 0; m < 150; ++m) {
    index.push_back({SectorCellTime(9 + m / 60, m % 60, 5), 1700000 + ((m * 37) % 90 - 45) * 100});
    day.push_back({SectorCellTime(9 + m / 60, m % 60, 5), 10000 + (m * 53) % 300 - 150});
  }
  Ticks(listedIndex, index, 1704500, 1695500);
  // A price in the title; in the small cell the top of the curves reaches under its cells.
  Data<VeskDataGroup::CCommonPriceVolumeData>(sector).TradePrice = 10700;
  Arrive(sector, VeskDataGroup::eCommonPriceVolumeData);
  struct Step {
    const char* what;
    int minute;    // the tick's minute from 9:00
    LONG price;    // 0: the top of the scale
    LONG high;     // the day's high after it
    bool partial;  // drawn without a whole redraw
  };
  const Step steps[] = {
      {"the last point moves", 149, 10120, 10150, true},
      {"the last point moves to the top", 149, 10150, 10150, true},
      {"the last point moves to the bottom", 149, 9850, 10150, true},
      {"a new minute", 150, 9990, 10150, true},
      {"a new minute and a higher high widen the range", 151, 10700, 10700, false},
      {"the last point moves in the wider range", 151, 10500, 10700, true},
      {"the last point moves to the top of the wider range", 151, 10700, 10700, true},
      {"the last point moves to the top of the scale", 151, 0, 10700, true},
  };
  // A large cell, and a small one whose title reaches over the top of the curves.
  for (const CSize size : {CSize(480, 300), CSize(198, 148)}) {
    SCOPED_TRACE(size.cx);
    cell->MoveWindow(0, 0, size.cx, size.cy, TRUE);
    if (size.cx < 200) {
      ASSERT_GE(cell->GetTitleNameRect().bottom, cell->GetPlotArea().top) << "the title over the top";
    }
    day.resize(150);
    day[149].second = 10000;
    Ticks(sector, day, 10150, 9850);
    const LONG top = cell->GetSectorTop();
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      if (step.minute >= static_cast<int>(day.size()))
        day.push_back({SectorCellTime(9 + step.minute / 60, step.minute % 60, 5), 0});
      day[static_cast<size_t>(step.minute)].second = step.price ? step.price : cell->GetSectorTop();
      Platform::ResetRecording(cell->GetSafeHwnd());
      Ticks(sector, day, step.high, 9850);
      // A partial repaint gives the window no more than the moved end, none of the labels.
      const auto painted = Platform::GetRecording(cell->GetSafeHwnd());
      EXPECT_EQ(painted.TextsContaining("%").empty() && painted.TextsContaining(".").empty(), step.partial);
      EXPECT_EQ(cell->GetSectorTop() != top, step.high > 10150);
      const std::vector<COLORREF> stepped = QuoteDisplayTest::WindowPixels(*cell);
      cell->ReDrawDataChart();
      cell->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      const std::vector<COLORREF> whole = QuoteDisplayTest::WindowPixels(*cell);
      ASSERT_EQ(stepped.size(), whole.size());
      size_t differ = 0;
      for (size_t i = 0; i < whole.size(); ++i) differ += stepped[i] != whole[i];
      EXPECT_EQ(differ, 0u);
    }
  }

  // Many ticks on the last point: the layer's record stays near what one whole draw leaves.
  cell->ReDrawDataChart();
  const size_t wholeLines = Platform::GetBitmapRecording(cell->GetDataLayer()).lines.size();
  ASSERT_GT(wholeLines, 250u);
  for (int i = 0; i < 300; ++i) {
    day.back().second = 10000 + (i * 97) % 1400 - 700;
    Ticks(sector, day, 10700, 9850);
  }
  const auto record = Platform::GetBitmapRecording(cell->GetDataLayer());
  EXPECT_LT(record.lines.size(), 2 * wholeLines);
  EXPECT_LT(record.rects.size(), 200u);
}

// The window shows the data layer laid over the base layer (their colours or-ed), after a whole
// repaint and after a tick's, and holds what both layers drew there, the base's first.
TEST_F(SectorChartCell, TheWindowShowsTheDataLayerOverTheBaseLayer) {
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Reference(sector, 10000);
  Reference(listedIndex, 1700000);
  std::vector<std::pair<LONG, LONG>> index, day;
  for (int m = 0; m < 90; ++m) {
    index.push_back({SectorCellTime(9 + m / 60, m % 60, 5), 1700000 + ((m * 37) % 90 - 45) * 100});
    day.push_back({SectorCellTime(9 + m / 60, m % 60, 5), 10000 + (m * 53) % 300 - 150});
  }
  Ticks(listedIndex, index, 1704500, 1695500);
  Ticks(sector, day, 10150, 9850);
  auto layer = [&](HBITMAP bitmap) {
    CRect client;
    cell->GetClientRect(&client);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) pixels.push_back(::GetPixel(dc, x, y));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return pixels;
  };
  auto texts = [](const Platform::Recording& r) {
    std::vector<std::string> out;
    for (const auto& t : r.texts) out.push_back(t.text);
    return out;
  };
  for (const char* when : {"whole", "tick"}) {
    SCOPED_TRACE(when);
    Platform::ResetRecording(cell->GetSafeHwnd());
    if (std::string(when) == "whole") {
      cell->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      std::vector<std::string> both = texts(Platform::GetBitmapRecording(cell->GetBaseLayer()));
      const auto data = texts(Platform::GetBitmapRecording(cell->GetDataLayer()));
      both.insert(both.end(), data.begin(), data.end());
      ASSERT_FALSE(data.empty());
      EXPECT_EQ(texts(Platform::GetRecording(cell->GetSafeHwnd())), both);
    } else {
      day.back().second = 10120;
      Ticks(sector, day, 10150, 9850);
      EXPECT_FALSE(Platform::GetRecording(cell->GetSafeHwnd()).lines.empty()) << "the moved end is painted";
    }
    const std::vector<COLORREF> base = layer(cell->GetBaseLayer()), data = layer(cell->GetDataLayer());
    const std::vector<COLORREF> shown = QuoteDisplayTest::WindowPixels(*cell);
    ASSERT_EQ(shown.size(), base.size());
    size_t differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != (base[i] | data[i]);
    EXPECT_EQ(differ, 0u);
  }
}

TEST_F(SectorChartCell, TheQueryLineFollowsTheMouseAndTheTitleOpensTheQuotePage) {
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Ticks(listedIndex, {{SectorCellTime(9, 0, 5), 1701000}, {SectorCellTime(9, 1, 5), 1702000},
                      {SectorCellTime(9, 2, 5), 1703000}},
        1703000, 1701000);
  Ticks(sector, {{SectorCellTime(9, 0, 5), 10000}, {SectorCellTime(9, 1, 5), 10100}, {SectorCellTime(9, 2, 5), 10150}},
        10150, 10000);
  ASSERT_EQ(cell->GetQueryBarCount(), 3);
  cell->UpdateWindow();
  const CRect plot = cell->GetPlotArea();
  const int first = cell->GetFirstTickPos();
  ASSERT_GT(cell->GetXRatio(), 0);
  const int y = plot.CenterPoint().y;

  // A click in the title's first column opens the quote page and never starts the query line.
  const CRect name = cell->GetTitleNameRect();
  ASSERT_FALSE(name.IsRectEmpty());
  cell->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(name.CenterPoint().x, name.CenterPoint().y));
  EXPECT_EQ(grid.quotePages, std::vector<std::string>{"^IDX11"});
  EXPECT_FALSE(cell->IsQueryActive());
  EXPECT_TRUE(grid.queries.empty());

  cell->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first + 1, y));
  ASSERT_TRUE(cell->IsQueryActive());
  EXPECT_EQ(grid.queries, (std::vector<std::pair<int, int>>{{3, 0}}));
  clock.Advance(20);
  const int second = first + static_cast<int>(cell->GetXRatio()) + 1;
  cell->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second, y));
  EXPECT_EQ(cell->GetQueryIndex(), 1);
  clock.Advance(10);
  cell->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.right - 1, y));
  EXPECT_EQ(cell->GetQueryIndex(), 1) << "a move 10 ms after the last one is ignored";
  clock.Advance(1);
  cell->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.right - 2, y));
  EXPECT_EQ(cell->GetQueryIndex(), 2) << "right of the last bar: the last bar";
  EXPECT_EQ(grid.queries.back(), std::make_pair(3, 2));
  EXPECT_EQ(grid.queries.size(), 3u);

  // Another cell's position, even one past the bars, is mirrored; past the bars it is bar 0.
  cell->SendMessage(WM_VESK_QUERY_LINE, 3, 1);
  EXPECT_EQ(cell->GetQueryIndex(), 2) << "its own position comes back and is ignored";
  cell->SendMessage(WM_VESK_QUERY_LINE, 7, 99);
  cell->UpdateWindow();
  EXPECT_EQ(cell->GetQueryIndex(), 0);
  EXPECT_NE(cell->GetQueryLayer(), nullptr);
  const auto overlay = Platform::GetBitmapRecording(cell->GetQueryLayer());
  EXPECT_NE(overlay.FindText("09:00"), nullptr) << "the first bar's time in the box";
  EXPECT_NE(overlay.FindText("100.00"), nullptr) << "the sector's price";

  cell->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(cell->IsQueryActive());
  EXPECT_EQ(grid.queries.back(), std::make_pair(3, -1));
}

}  // namespace
// The series follow the merged bars tick after tick, at the end of the day and before it: a later
// tick in the last minute, a new minute, and an early price corrected.
TEST_F(SectorChartCell, TheSeriesFollowEveryChangeOfTheBars) {
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Reference(sector, 10000);
  Reference(listedIndex, 1700000);
  std::vector<std::pair<LONG, LONG>> index, day;
  for (int m = 0; m < 60; ++m) {
    index.push_back({SectorCellTime(9, m, 5), 1700000 + m * 100});
    day.push_back({SectorCellTime(9, m, 5), 10000 + m});
  }
  Ticks(listedIndex, index, 1706000, 1700000);
  Ticks(sector, day, 10100, 9900);
  auto expected = [&] {
    std::vector<LONG> prices;
    for (const auto& t : day) prices.push_back(t.second);
    return prices;
  };
  const struct {
    const char* what;
    size_t at;  // the tick changed; past the end: a new one
    LONG price;
  } steps[] = {{"the last minute", 59, 10090}, {"a new minute", 60, 10080}, {"the last minute again", 60, 10070},
               {"an early price corrected", 3, 9950}, {"the first one", 0, 9960}, {"the last once more", 60, 10001}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.at >= day.size()) day.push_back({SectorCellTime(10, 0, 5), 0});
    day[step.at].second = step.price;
    Ticks(sector, day, 10100, 9900);
    EXPECT_EQ(cell->GetSectorPrices(), expected());
    EXPECT_EQ(cell->GetIndexPrices().size(), index.size());
  }
}

// Ticks on the last point alone, many more than a whole redraw comes after otherwise: the window
// shows what a whole redraw shows, and the data layer's record of drawing holds the lines and
// texts a whole draw leaves; in a large cell and in a small one whose title reaches over the top
// of the curves.
TEST_F(SectorChartCell, TicksOnTheLastPointLeaveTheRecordAWholeDrawLeaves) {
  ASSERT_EQ(cell->SetSymbol("^IDX11"), 1);
  Reference(sector, 10000);
  Reference(listedIndex, 1700000);
  std::vector<std::pair<LONG, LONG>> index, day;
  for (int m = 0; m < 270; ++m) {
    index.push_back({SectorCellTime(9 + m / 60, m % 60, 5), 1700000 + ((m * 37) % 90 - 45) * 100});
    day.push_back({SectorCellTime(9 + m / 60, m % 60, 5), 10000 + (m * 53) % 300 - 150});
  }
  Ticks(listedIndex, index, 1704500, 1695500);
  using Line = std::tuple<LONG, LONG, LONG, LONG, COLORREF, int>;
  using Text = std::tuple<std::string, LONG, LONG>;
  auto lines = [](const Platform::Recording& r) {
    std::vector<Line> out;
    for (const auto& l : r.lines) out.emplace_back(l.from.x, l.from.y, l.to.x, l.to.y, l.color, l.width);
    std::sort(out.begin(), out.end());
    return out;
  };
  auto texts = [](const Platform::Recording& r) {
    std::vector<Text> out;
    for (const auto& t : r.texts) out.emplace_back(t.text, t.position.x, t.position.y);
    std::sort(out.begin(), out.end());
    return out;
  };
  for (const CSize size : {CSize(480, 300), CSize(198, 148)}) {
    SCOPED_TRACE(size.cx);
    cell->MoveWindow(0, 0, size.cx, size.cy, TRUE);
    day.back().second = 10000;
    Ticks(sector, day, 10150, 9850);
    for (int i = 0; i < 600; ++i) {
      day.back().second = 10000 + (i * 37) % 300 - 150;
      Ticks(sector, day, 10150, 9850);
    }
    const Platform::Recording ticked = Platform::GetBitmapRecording(cell->GetDataLayer());
    const std::vector<COLORREF> shown = QuoteDisplayTest::WindowPixels(*cell);
    cell->ReDrawDataChart();
    cell->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(QuoteDisplayTest::WindowPixels(*cell), shown);
    const Platform::Recording whole = Platform::GetBitmapRecording(cell->GetDataLayer());
    ASSERT_GT(whole.lines.size(), 500u);
    EXPECT_EQ(lines(ticked), lines(whole));
    EXPECT_EQ(texts(ticked), texts(whole));
    EXPECT_LT(ticked.rects.size(), whole.rects.size() + 20);
  }
}
