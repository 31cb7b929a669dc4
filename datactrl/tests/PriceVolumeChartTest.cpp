// The stock price-volume chart on the recording surface, fed through the data library: limits,
// the time axis, the one-minute series, the redraw throttle, appended commodities, the query line
// and what its layers show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskPriceVolumeChart.h"
#include "CVeskStockSearchDlg.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "ChartTestSupport.h"
#include "QuoteDisplayTestSupport.h"
#include "TextFitCapture.h"
#include "VeskDataLibLog.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskLayoutColorConvert.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/WinApp.h"
#include "platform/WindowSurface.h"

namespace {

using IntradayChart::kNoPrice;
using Item = CVeskPriceVolumeChart::SCurveItem;

LONG Packed(int h, int m) { return (h << 16) | (m << 8); }

// Keeps the query-line minutes the chart sends.
class ChartParent : public DataCtrlTest::PopupHostWnd {
 public:
  ChartParent() : PopupHostWnd("panel", 640, 480) {}
  std::vector<std::pair<WPARAM, LPARAM>> crossLines;
  int titleColourNotices = 0;
  std::vector<UINT> productChanges;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_CROSS_LINE) crossLines.emplace_back(wParam, lParam);
    if (message == WM_KORVIX_UPDATE_STOCK_COLOR) ++titleColourNotices;
    if (message == WM_KORVIX_CHANGE_PRODUCT) productChanges.push_back(static_cast<UINT>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class PriceVolumeChartHost : public ChartTest::ParentFixture<ChartParent> {
 protected:
  void SetUp() override {
    ParentFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetLastF7RangeScale(0);
  }
};

class PriceVolumeChart : public ChartTest::WithChart<PriceVolumeChartHost, CVeskPriceVolumeChart> {
 protected:
  PriceVolumeChart() : WithChart(CRect(0, 0, 600, 440), 7) {}
  void BeforeChart() override { stock = session.Add(eMarketTSE, "2330"); }
  struct STick {
    int h, m, s;
    LONG price;
    int volume;
  };
  void Ticks(CVeskCommodity* commodity, const std::vector<STick>& ticks, LONG high, LONG low) {
    auto& record = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(commodity);
    ASSERT_TRUE(record.ReserveElements(static_cast<int32_t>(ticks.size()) + 1));
    int64_t total = 0;
    for (size_t i = 0; i < ticks.size(); ++i) {
      auto& e = record.Element[i];
      e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      e.Time = (ticks[i].h << 16) | (ticks[i].m << 8) | ticks[i].s;
      e.TradePrice = ticks[i].price;
      e.TickVolume = ticks[i].volume;
      total += ticks[i].volume;
      e.TradeVolume = total;
    }
    record.Size = static_cast<int32_t>(ticks.size());
    record.HighPrice = high;
    record.LowPrice = low;
    record.SetTimeStamp();
    Arrive(commodity, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  const Item& Main() { return chart->GetItems()[0]; }
  std::vector<std::pair<WPARAM, LPARAM>> TakeCrossLines() {
    auto taken = parent.crossLines;
    parent.crossLines.clear();
    return taken;
  }
  CVeskCommodity* stock = nullptr;
};

TEST_F(PriceVolumeChart, LimitsFromTheReferenceAndTheAxisOfTheSession) {
  Passive(stock, 1001);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(Main().lRefPrice, 1001);
  EXPECT_EQ(Main().lCeilingPrice, 1071);
  EXPECT_EQ(Main().lFloorPrice, 930);
  EXPECT_TRUE(chart->IsAssignPrice());
  EXPECT_EQ(chart->GetStartTime(), Packed(8, 45));
  EXPECT_EQ(chart->GetEndTime(), Packed(13, 45));
  EXPECT_EQ(chart->GetExtCloseTime(), Packed(13, 45));
  ASSERT_FALSE(chart->GetTimeStrings().empty());
  EXPECT_EQ(chart->GetTimeStrings().front().lTime, Packed(9, 0));
  EXPECT_STREQ(chart->GetTimeStrings().front().strText.GetString(), "09");
  EXPECT_FALSE(chart->SetCommodityID(stock->GetCommodityID())) << "the same commodity again is refused";
  EXPECT_FALSE(chart->SetCommodityID(CKorvixControlWnd::kNoCommodity));

  // Real limits are taken as they are; a missing reference with an open takes the open.
  CVeskCommodity* other = session.Add(eMarketTSE, "2303");
  Passive(other, 1000, 1100, 900);
  ASSERT_TRUE(chart->SetCommodityID(other->GetCommodityID()));
  EXPECT_EQ(Main().lCeilingPrice, 1100);
  EXPECT_FALSE(chart->IsAssignPrice());
  CVeskCommodity* third = session.Add(eMarketTSE, "1101");
  Passive(third, kNoPrice, kNoPrice, kNoPrice, 2000);
  ASSERT_TRUE(chart->SetCommodityID(third->GetCommodityID()));
  Arrive(third, VeskDataGroup::eCommonPassivatePriceVolumeData);
  EXPECT_EQ(Main().lRefPrice, 2000);
  EXPECT_TRUE(Main().bOpenAsRef);
  EXPECT_EQ(Main().lCeilingPrice, 2140);

  // A new listing without a reference: 1000 assumed, limits 1070 and 930, and the title recoloured.
  CVeskCommodity* listing = session.Add(eMarketTSE, "6999");
  listing->SetProperty(eCPNewStock, true);
  Passive(listing, kNoPrice);
  parent.titleColourNotices = 0;
  ASSERT_TRUE(chart->SetCommodityID(listing->GetCommodityID()));
  EXPECT_EQ(Main().lRefPrice, 1000);
  EXPECT_TRUE(Main().bAssumedRef);
  EXPECT_EQ(Main().lCeilingPrice, 1070);
  EXPECT_EQ(Main().lFloorPrice, 930);
  EXPECT_GE(parent.titleColourNotices, 1);
}

TEST_F(PriceVolumeChart, AnAfterCloseEndIsCountedInMinutes) {
  session.Handler().marketProfiles[{eMarketTSE, 2}] = Packed(13, 50);
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(chart->GetExtCloseTime(), Packed(14, 5));
  EXPECT_EQ(Main().lExtCloseTime, Packed(14, 5));
}

TEST_F(PriceVolumeChart, ASessionAcrossMidnightStartsAtMinuteZero) {
  auto& profiles = session.Handler().marketProfiles;
  profiles[{eMarketFUT2, 1}] = Packed(15, 0);
  profiles[{eMarketFUT2, 2}] = Packed(5, 0);
  profiles[{eMarketFUT2, 3}] = 0;
  CVeskCommodity* night = session.Add(eMarketFUT2, "TXF");
  Passive(night, 20000, 21000, 19000);
  ASSERT_TRUE(chart->SetCommodityID(night->GetCommodityID()));
  EXPECT_EQ(chart->GetOffsetMinTick(), 900);
  EXPECT_EQ(Main().lOpenTime, 0);
  EXPECT_EQ(Main().lCloseTime, Packed(14, 0));
  const auto& labels = chart->GetTimeStrings();
  size_t midnight = 0;
  while (midnight < labels.size() && labels[midnight].strText != "00") ++midnight;
  ASSERT_LT(midnight, labels.size());
  ASSERT_GE(midnight, 1u);
  EXPECT_STREQ(labels.front().strText.GetString(), "15");
  EXPECT_EQ(labels[midnight - 1].lTime, Packed(23, 30));
}

TEST_F(PriceVolumeChart, MinutesBecomePointsBarsAndTheAverage) {
  chart->ShowAvgPriceLine(TRUE);
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock,
        {{9, 0, 5, 1010, 4}, {9, 0, 30, 1020, 6}, {9, 1, 10, 990, 3}, {9, 3, 0, 1000, 1000}}, 1020, 990);
  ASSERT_EQ(Main().vecPrice.size(), 3u);
  EXPECT_EQ(Main().vecPrice[0].lTime & 0xFFFF00, Packed(9, 0));
  EXPECT_EQ(Main().vecPrice[0].lHigh, 1020);
  EXPECT_EQ(Main().vecPrice[0].lClose, 1020);
  std::vector<int64_t> volumes;
  std::vector<LONG> states;
  for (const auto& bar : chart->GetVolumes()) volumes.push_back(bar.llVolume), states.push_back(bar.nState);
  EXPECT_EQ(volumes.front(), 10);
  EXPECT_EQ(volumes.back(), 1000);
  EXPECT_EQ(chart->GetMaxVolume(), 1000) << "the largest minute, not rounded";
  EXPECT_EQ(states.front(), 0) << "up from the reference";
  EXPECT_EQ(states[1], 1) << "down from the previous close";
  ASSERT_EQ(chart->GetAvgPrices().size(), 3u);
  EXPECT_EQ(chart->GetAvgPrices()[1].lClose, (1020 + 990) / 2);
  EXPECT_EQ(chart->GetAvgPrices()[2].lClose, (1020 + 990 + 1000) / 3);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, "F7"), 1);
  // The limit range spans the limits; the grid runs from the floor to the ceiling.
  ASSERT_FALSE(chart->GetGridPrices().empty());
  EXPECT_EQ(chart->GetGridPrices().front(), 930);
  EXPECT_EQ(chart->GetGridPrices().back(), 1070);
  // The day range puts the day's larger move on both sides of the reference.
  chart->SetPriceRangeScale(CVeskPriceVolumeChart::eDayRange);
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetLastF7RangeScale(), 1u);
  CVeskCommodity* future = session.Add(eMarketFUT, "TXF");
  Passive(future, 1000, 1100, 900);
  ASSERT_TRUE(chart->SetCommodityID(future->GetCommodityID()));
  Ticks(future, {{9, 0, 5, 1010, 4}, {9, 1, 0, 1020, 1}, {9, 2, 0, 990, 1}}, 1020, 990);
  EXPECT_EQ(Main().lDisplayMax, 1020);
  EXPECT_EQ(Main().lDisplayMin, 980);
  // A day without movement keeps the limits.
  Ticks(future, {{9, 0, 5, 1000, 4}}, 1000, 1000);
  EXPECT_EQ(Main().lDisplayMax, 1100);
  EXPECT_EQ(Main().lDisplayMin, 900);
  chart->SetPriceRangeScale(CVeskPriceVolumeChart::eLimitRange);
}

// Per market: the characters kept for the left scale, the volume axis's unit and whether the bars
// may be drawn by ratio.
TEST_F(PriceVolumeChart, EachMarketHasItsScaleWidthVolumeUnitAndRatioChoice) {
  const struct {
    EMarketType market;
    const char* symbol;
    int leftChars;
    const char* unit;
    BOOL ratio;
  } kCases[] = {
      {eMarketTSEI, "^TSE", 8, "百萬", TRUE}, {eMarketOTC, "6488", 7, "單位", TRUE}, {eMarketFUT, "MTX", 9, "口", TRUE},
      {eMarketTFO, "TXO", 9, "口", TRUE},     {eMarketHKS, "0005", 7, "股", FALSE}, {eMarketSHS, "600000", 7, "股", FALSE},
  };
  for (const auto& c : kCases) {
    CVeskCommodity* commodity = session.Add(c.market, c.symbol);
    Passive(commodity, 1000, 1100, 900);
    ASSERT_TRUE(chart->SetCommodityID(commodity->GetCommodityID())) << c.symbol;
    EXPECT_EQ(chart->GetLeftCharCount(), c.leftChars) << c.symbol;
    EXPECT_EQ(chart->IsLogRatio(), c.ratio) << c.symbol;
    Ticks(commodity, {{9, 0, 5, 1010, 4}, {9, 1, 0, 1020, 6}}, 1020, 1010);
    const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
    EXPECT_NE(data.FindText(c.unit), nullptr) << c.symbol << " " << c.unit;
  }
}

TEST_F(PriceVolumeChart, BurstsOfTicksRedrawOncePerSecond) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  const UINT start = chart->GetRedrawCount();
  std::vector<STick> ticks;
  auto more = [&] {
    ticks.push_back({9, static_cast<int>(ticks.size()), 0, 1000 + static_cast<LONG>(ticks.size()), 1});
    Ticks(stock, ticks, 1000 + static_cast<LONG>(ticks.size()) - 1, 1000);
  };
  more();
  EXPECT_EQ(chart->GetRedrawCount(), start + 1);
  Platform::AdvanceClockAndPump(clock, 10);
  more();
  EXPECT_EQ(chart->GetRedrawCount(), start + 2) << "the first two triggers redraw at once";
  for (int i = 0; i < 4; ++i) {
    Platform::AdvanceClockAndPump(clock, 100);
    more();
  }
  EXPECT_EQ(chart->GetRedrawCount(), start + 2) << "the burst waits for the timer";
  EXPECT_EQ(Main().vecPrice.size(), 2u);
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(chart->GetRedrawCount(), start + 3) << "exactly one more redraw";
  EXPECT_EQ(Main().vecPrice.size(), 6u) << "with the latest ticks";
  Platform::AdvanceClockAndPump(clock, 3000);
  EXPECT_EQ(chart->GetRedrawCount(), start + 3);
}

class PriceVolumeChartLog : public PriceVolumeChart {
 protected:
  void SetUp() override {
    ASSERT_TRUE(log.Started());
    PriceVolumeChart::SetUp();
  }
  std::string Log() { return log.Text(); }
  QuoteDisplayTest::MDLibLogFile log{"intraday_chart_mdlib.log"};
};

TEST_F(PriceVolumeChartLog, TicksWithoutHighAndLow) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 1, kNoPrice, 0}}, kNoPrice, kNoPrice);
  EXPECT_TRUE(Main().vecPrice.empty());
  EXPECT_EQ(Log().find("MergeData"), std::string::npos) << "one tick alone is not a broken merge";
  Platform::AdvanceClockAndPump(clock, 10);
  Ticks(stock, {{9, 0, 1, kNoPrice, 0}, {9, 0, 2, kNoPrice, 0}, {9, 0, 3, kNoPrice, 0}}, kNoPrice, kNoPrice);
  EXPECT_TRUE(Main().vecPrice.empty());
  EXPECT_TRUE(chart->GetVolumes().empty());
  EXPECT_NE(Log().find("[F7]商品2330 Tick MergeData 有誤!"), std::string::npos);
}

TEST_F(PriceVolumeChart, AppendedCommodities) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  CVeskCommodity* a = session.Add(eMarketTSE, "2303");
  CVeskCommodity* b = session.Add(eMarketTSE, "1101");
  CVeskCommodity* c = session.Add(eMarketTSE, "2317");
  chart->AppendStock(a->GetCommodityID());
  chart->AppendStock(a->GetCommodityID());
  EXPECT_EQ(chart->GetItems().size(), 2u) << "appended once";
  EXPECT_TRUE(chart->IsCanAppendOtherStock());
  chart->AppendStock(b->GetCommodityID());
  chart->AppendStock(c->GetCommodityID());
  EXPECT_EQ(chart->GetItems().size(), 4u);
  EXPECT_FALSE(chart->IsCanAppendOtherStock());
  EXPECT_TRUE(chart->DisableAppendStocks());
  std::vector<CString> names;
  chart->GetAppendStocks(names);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_STREQ(names[2].GetString(), "2317");
  EXPECT_EQ(Registrations(c, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  chart->RemoveStocks(TRUE, 0);
  EXPECT_EQ(Registrations(c, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  chart->AppendStock(a->GetCommodityID());
  chart->AppendStock(b->GetCommodityID());
  chart->RemoveStocks(FALSE, 1);
  ASSERT_EQ(chart->GetItems().size(), 2u);
  EXPECT_EQ(chart->GetItems()[1].dwCommodityID, b->GetCommodityID());
  const auto argb = chart->GetAppendColor(1);
  EXPECT_EQ(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF), Palette(282));
  // Its name along the top of the volume part, in its curve's colour and the status font.
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  const auto labels = data.TextsContaining("(1101)");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->color, Palette(282));
  EXPECT_EQ(labels[0]->face, "微軟正黑體");
  EXPECT_EQ(labels[0]->height, 22);
  // The main commodity appended to itself keeps its subscription when the main one changes.
  chart->AppendStock(stock->GetCommodityID());
  ASSERT_TRUE(chart->SetCommodityID(a->GetCommodityID()));
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 1u);
  chart->DestroyWindow();
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(b, VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
}

TEST_F(PriceVolumeChart, TheQueryLineTellsTheParentItsMinute) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {13, 30, 0, 1020, 6}}, 1020, 1010);
  TakeCrossLines();
  chart->MoveCursorLineHome();
  auto sent = TakeCrossLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 540u);
  EXPECT_EQ(sent[0].second, 36);
  chart->MoveCursorLineRight();
  sent = TakeCrossLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second, -1);
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(TakeCrossLines().empty()) << "the same minute is not sent again";
  chart->MoveCursorLineEnd();
  sent = TakeCrossLines();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 810u);
  EXPECT_EQ(sent[0].second, 35);
  // The query layer holds the line and the minute's time.
  const auto query = Platform::GetBitmapRecording(chart->GetQueryLayer());
  EXPECT_FALSE(query.lines.empty());
  EXPECT_FALSE(query.TextsContaining("13:30").empty()) << "the readout of the minute";
}

// A move of the query line repaints only where the line and its readout were and are: the window
// must end up as a whole redraw of every layer paints it, and the query layer's record of drawing
// must not grow with the moves.
TEST_F(PriceVolumeChart, AQueryLineMovedStepByStepShowsWhatAWholeRedrawShows) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  std::vector<STick> ticks;
  for (int m = 0; m < 120; ++m) ticks.push_back({9 + m / 60, m % 60, 5, 1000 + (m * 7) % 40 - 20, 1 + m % 5});
  Ticks(stock, ticks, 1020, 980);
  chart->MoveCursorLineHome();
  const auto once = Platform::GetBitmapRecording(chart->GetQueryLayer());
  for (int i = 0; i < 70; ++i) chart->MoveCursorLineRight();
  for (int i = 0; i < 3; ++i) chart->MoveCursorLineLeft();
  const auto moved = Platform::GetBitmapRecording(chart->GetQueryLayer());
  EXPECT_EQ(moved.texts.size(), once.texts.size());
  EXPECT_EQ(moved.lines.size(), once.lines.size());
  EXPECT_LT(moved.rects.size(), 40u);
  EXPECT_FALSE(moved.TextsContaining("10:07").empty()) << "the readout of the minute reached";
  const std::vector<COLORREF> stepped = QuoteDisplayTest::WindowPixels(*chart);
  chart->SendMessage(WM_VESK_LAYOUT_COLOR_CHANGED, 0, 0);  // every layer drawn again, the whole window painted
  const std::vector<COLORREF> whole = QuoteDisplayTest::WindowPixels(*chart);
  ASSERT_EQ(stepped.size(), whole.size());
  size_t differ = 0;
  for (size_t i = 0; i < whole.size(); ++i) differ += stepped[i] != whole[i];
  EXPECT_EQ(differ, 0u);
}

// A new colour scheme gives the appended curves their palette colours anew; a new layout recolours
// the figures' strip; a new number format draws the data again.
TEST_F(PriceVolumeChart, ColourSchemeLayoutAndNumberFormatChangesReachTheChart) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  chart->AppendStock(session.Add(eMarketTSE, "2303")->GetCommodityID());
  const COLORREF first = palette->GetColor(282);
  ASSERT_EQ(palette->SetColor(282, RGB(1, 2, 3)), 1);
  EXPECT_EQ(chart->SendMessage(WM_KORVIX_COLOR_CHANGED, 0, 0), 1);
  const Gdiplus::ARGB argb = chart->GetAppendColor(1);
  palette->SetColor(282, first);
  EXPECT_EQ(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF), RGB(1, 2, 3));

  const COLORREF before = palette->GetLayoutColor(4);
  ASSERT_EQ(palette->SetLayoutGroupIndex(1), 1);
  const COLORREF layout = palette->GetLayoutColor(4), text = palette->GetLayoutColor(5);
  EXPECT_EQ(chart->SendMessage(WM_VESK_LAYOUT_COLOR_CHANGED, 0, 0), 1);
  const COLORREF cell = chart->GetFieldDisplay().GetFieldBkColor(0, 0), cellText = chart->GetFieldDisplay().GetFieldTextColor(0, 0);
  palette->SetLayoutGroupIndex(0);
  chart->SendMessage(WM_VESK_LAYOUT_COLOR_CHANGED, 0, 0);
  ASSERT_NE(layout, before) << "the layouts differ in their background";
  EXPECT_EQ(cell, layout);
  EXPECT_EQ(cellText, text);

  const UINT redraws = chart->GetRedrawCount();
  EXPECT_EQ(chart->SendMessage(WM_KORVIX_FORMAT_CHANGED, 0, 0), 1);
  EXPECT_EQ(chart->GetRedrawCount(), redraws + 1);
}

// A font handed over draws the scales from then on.
TEST_F(PriceVolumeChart, AFontHandedOverDrawsTheScales) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 1, 0, 1020, 6}}, 1020, 1010);
  CFont given;
  ASSERT_TRUE(given.CreateFont(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "細明體"));
  EXPECT_EQ(chart->SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(given.GetSafeHandle()), 0), 1);
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  const auto* middle = data.FindText("10.00");
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  ASSERT_NE(fonts, nullptr);
  chart->SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(fonts->GetFont()->GetSafeHandle()), 0);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->face, "細明體");
  EXPECT_EQ(middle->height, 20);
}

TEST_F(PriceVolumeChart, ALargestMinuteVolumeWiderThanTheMarginWidensItAndRedrawsTheChart) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 1, 0, 1020, 6}}, 1020, 1010);
  Platform::PumpUntilIdle();
  ASSERT_LE(chart->GetLeftCharCount(), 8);
  const auto* open = Platform::GetRecording(chart->GetSafeHwnd()).FindText("09");
  ASSERT_NE(open, nullptr);
  const LONG openBefore = open->bounds.left;
  // 1,234,567,890 in one minute: 13 characters on the volume axis.
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 1, 0, 1020, 1234567890}}, 1020, 1010);
  Platform::PumpUntilIdle();
  EXPECT_EQ(chart->GetLeftCharCount(), 13);
  // As shown: the whole label left of the chart, and the time axis moved right with the margin.
  const auto shown = Platform::GetRecording(chart->GetSafeHwnd());
  const auto labels = shown.TextsContaining("1,234,567,890");
  ASSERT_FALSE(labels.empty()) << "the volume axis names the largest minute";
  EXPECT_GE(labels.front()->bounds.left, 0);
  open = shown.FindText("09");
  ASSERT_NE(open, nullptr);
  EXPECT_GT(open->bounds.left, openBefore);
  // Smaller volumes keep the margin.
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 1, 0, 1020, 7}}, 1020, 1010);
  Platform::PumpUntilIdle();
  EXPECT_EQ(chart->GetLeftCharCount(), 13);
}

TEST_F(PriceVolumeChart, TheLayersHoldAxisCurvesAndTexts) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 30, 0, 1050, 6}, {10, 0, 0, 970, 2}}, 1050, 970);
  const auto base = Platform::GetBitmapRecording(chart->GetBaseLayer());
  EXPECT_NE(base.FindText("09"), nullptr);
  EXPECT_NE(base.FindText("13"), nullptr);
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  EXPECT_FALSE(data.lines.empty());
  EXPECT_FALSE(data.TextsContaining("10.5").empty()) << "the high's price text";
  EXPECT_FALSE(data.TextsContaining("9.7").empty()) << "the low's price text";
  const auto shown = Platform::GetRecording(chart->GetSafeHwnd());
  EXPECT_NE(shown.FindText("漲"), nullptr) << "the limit-range switch";
  // CDP prices at the sentinel draw nothing; inside the range they draw their lines.
  const size_t before = data.lines.size();
  chart->SetCDPValues(kNoPrice, kNoPrice, kNoPrice, kNoPrice, kNoPrice);
  chart->ShowCDPLines(TRUE);
  EXPECT_EQ(Platform::GetBitmapRecording(chart->GetDataLayer()).lines.size(), before);
  chart->SetCDPValues(1000, 1060, 1030, 970, 940);
  EXPECT_GT(Platform::GetBitmapRecording(chart->GetDataLayer()).lines.size(), before);
}

// The day's high and low marks in the chart's own font, larger than the small font their spacing
// was counted in: each arrow stands clear of its price by a pixel across and ink for ink down (the
// high's "↓" stood under the first digit of its price, the low's "↑" on the top of its price).
TEST_F(PriceVolumeChart, TheHighAndLowArrowsStandClearOfTheirPrices) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  // the font the index chart's page hands its chart
  CFont given;
  ASSERT_TRUE(given.CreateFont(24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "細明體"));
  ASSERT_EQ(chart->SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(given.GetSafeHandle()), 0), 1);
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] { Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 30, 0, 1050, 6}, {10, 0, 0, 970, 2}}, 1050, 970); },
      "high-low-marks", TestSupport::FitLines::CutAndMeeting);
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  ASSERT_NE(data.FindText("↑"), nullptr) << "the low's arrow";
  ASSERT_FALSE(data.TextsContaining("10.5").empty()) << "the high's price";
  ASSERT_FALSE(data.TextsContaining("9.7").empty()) << "the low's price";
  for (const char* arrow : {"↓", "↑"}) EXPECT_EQ(lines.find(std::string("\t") + arrow + "\t"), std::string::npos) << lines;
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  ASSERT_NE(fonts, nullptr);
  chart->SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(fonts->GetFont()->GetSafeHandle()), 0);
}

// In the day's right half a mark's price stands left of its arrow, clear of it, in the chart's
// own font as 10701 shows it.
TEST_F(PriceVolumeChart, MarksInTheRightHalfStandClearOfTheirArrows) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] {
        Ticks(stock, {{9, 0, 5, 1010, 4}, {12, 30, 0, 1050, 6}, {13, 0, 0, 970, 2}, {13, 20, 0, 1000, 3}}, 1050,
              970);
      },
      "right-half-marks", TestSupport::FitLines::CutAndMeeting);
  const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
  ASSERT_FALSE(data.TextsContaining("10.5").empty()) << "the high's price";
  ASSERT_FALSE(data.TextsContaining("9.7").empty()) << "the low's price";
  for (const char* arrow : {"↓", "↑"}) EXPECT_EQ(lines.find(std::string("\t") + arrow + "\t"), std::string::npos) << lines;
}

// The CDP centre line is laid over the chart translucently (alpha 180 on a tall chart), so what
// it crosses still shows through.
TEST_F(PriceVolumeChart, TheCDPLinesAreTranslucent) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 30, 0, 1050, 6}, {10, 0, 0, 970, 2}}, 1050, 970);
  chart->SetCDPValues(1008, kNoPrice, kNoPrice, kNoPrice, kNoPrice);
  chart->ShowCDPLines(TRUE);
  const CRect area = chart->GetPriceArea();
  ASSERT_GT(area.Height(), 151);
  const double half = area.Height() * 0.5;
  const int y = static_cast<int>(static_cast<int>(area.top + half) -
                                 half * (1008 - Main().lDisplayRef) / (Main().lDisplayMax - Main().lDisplayRef));
  const std::vector<COLORREF> pixels = QuoteDisplayTest::WindowPixels(*chart);
  CRect client;
  chart->GetClientRect(&client);
  const COLORREF ground = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(4);
  auto blend = [&](int line, int under) { return under + (line - under) * 180 / 255; };
  const COLORREF centre = RGB(102, 255, 255);
  const COLORREF expected = RGB(blend(GetRValue(centre), GetRValue(ground)), blend(GetGValue(centre), GetGValue(ground)),
                                blend(GetBValue(centre), GetBValue(ground)));
  bool found = false;
  for (int row = y - 1; row <= y + 1; ++row) {
    const COLORREF p = pixels[static_cast<size_t>(row * client.Width() + area.left + 7)];
    found |= std::abs(GetRValue(p) - GetRValue(expected)) <= 2 && std::abs(GetGValue(p) - GetGValue(expected)) <= 2 &&
             std::abs(GetBValue(p) - GetBValue(expected)) <= 2;
  }
  EXPECT_TRUE(found) << "row " << y;
}

// The scales in the layout's colours: the price scale's top and bottom texts in the limit
// colours over the limit range and in the layout's text colour over the day range, its middle in
// its own colour; the volume scale in the default text colour.
TEST_F(PriceVolumeChart, TheScalesTakeTheLayoutsTextColoursAndTheDayRangeEndsArePlain) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 30, 0, 1050, 6}, {10, 0, 0, 970, 2}}, 1050, 970);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const struct {
    CVeskPriceVolumeChart::EnRangeScale scale;
    COLORREF top, bottom;
  } kCases[] = {
      {CVeskPriceVolumeChart::eLimitRange, VeskLayoutColorConvert::GetYMaxTextColor(),
       VeskLayoutColorConvert::GetYMinTextColor()},
      {CVeskPriceVolumeChart::eDayRange, palette->GetLayoutColor(5), palette->GetLayoutColor(5)},
      {CVeskPriceVolumeChart::eLimitRange, VeskLayoutColorConvert::GetYMaxTextColor(),
       VeskLayoutColorConvert::GetYMinTextColor()},
  };
  for (const auto& c : kCases) {
    chart->SetPriceRangeScale(c.scale);
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto data = Platform::GetBitmapRecording(chart->GetDataLayer());
    // The price scale's texts stand left of the chart, with a decimal point; the volume scale's
    // below the split have none.
    const Platform::RecordedText *top = nullptr, *bottom = nullptr, *mid = nullptr, *volume = nullptr;
    for (const auto& t : data.texts) {
      if (t.position.x > 60) continue;
      if (t.text == "1,000") volume = &t;
      if (t.text.find('.') == std::string::npos) continue;
      if (t.text == "10.00") mid = &t;
      if (!top || t.position.y < top->position.y) top = &t;
      if (!bottom || t.position.y > bottom->position.y) bottom = &t;
    }
    ASSERT_TRUE(top && bottom && mid && volume) << c.scale;
    EXPECT_EQ(top->color, c.top) << c.scale << " " << top->text;
    EXPECT_EQ(bottom->color, c.bottom) << c.scale << " " << bottom->text;
    EXPECT_EQ(mid->color, VeskLayoutColorConvert::GetYMidTextColor()) << c.scale;
    EXPECT_EQ(volume->color, VeskLayoutColorConvert::GetDefaultTextColor()) << c.scale;
  }
}

}  // namespace

namespace {

TEST_F(PriceVolumeChart, TheReadoutOfTheQueryLineMinute) {
  chart->ShowAvgPriceLine(TRUE);
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 1, 0, 990, 2}, {9, 2, 0, 1020, 6}}, 1020, 990);
  chart->MoveCursorLineHome();
  chart->MoveCursorLineRight();
  const auto query = Platform::GetBitmapRecording(chart->GetQueryLayer());
  auto shows = [&](const char* part) { return !query.TextsContaining(part).empty(); };
  EXPECT_TRUE(shows("09:01")) << "the minute";
  EXPECT_TRUE(shows("9.90")) << "its close";
  EXPECT_TRUE(shows("均價")) << "the average line is on";
  // A chart area ending at y 477 or above takes the small font, from 478 down the normal one.
  const LONG bottomMargin = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitHeight() + 4;
  struct SCase {
    int areaBottom;
    bool small;
  };
  for (const SCase c : {SCase{477, true}, SCase{478, false}, SCase{300, true}}) {
    chart->MoveWindow(0, 0, 600, c.areaBottom + bottomMargin);
    chart->MoveCursorLineHome();
    EXPECT_EQ(chart->IsReadoutSmallFont() != 0, c.small) << c.areaBottom;
  }
}

// The readout's lines (a caption and an 8-character figure, 13 units) are drawn whole inside the
// box filled behind them, in the small font and in the normal one, the box on either side of the line.
TEST_F(PriceVolumeChart, TheQueryLineReadoutDrawsEveryLineWholeInItsBox) {
  chart->ShowAvgPriceLine(TRUE);
  Passive(stock, 100000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 101000, 4}, {9, 1, 0, 99000, 12345678}, {13, 29, 0, 102000, 6}}, 102000, 99000);
  const LONG bottomMargin = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitHeight() + 4;
  const COLORREF boxColor = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(336);
  struct SCase {
    int areaBottom;
    bool home;  // the line at the open (box on its right) or at the last minute (box on its left)
  };
  for (const SCase c : {SCase{300, true}, SCase{300, false}, SCase{560, true}, SCase{560, false}}) {
    chart->MoveWindow(0, 0, 600, c.areaBottom + bottomMargin);
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      chart->MoveCursorLineHome();
      chart->MoveCursorLineRight();
      if (!c.home) chart->MoveCursorLineEnd();
    });
    EXPECT_EQ(lines.find("時間:"), std::string::npos) << c.areaBottom << " " << c.home << "\n" << lines;
    const auto query = Platform::GetBitmapRecording(chart->GetQueryLayer());
    const auto texts = query.TextsContaining("漲跌:");
    ASSERT_FALSE(texts.empty()) << c.areaBottom << " " << c.home;
    const RECT* box = nullptr;
    for (const auto& r : query.rects)
      if (r.color == boxColor) box = &r.rect;
    ASSERT_NE(box, nullptr) << "the readout's box";
    for (const auto& text : query.texts) {
      if (text.color != RGB(255, 255, 255)) continue;
      EXPECT_GE(text.bounds.left, box->left) << text.text << " " << c.areaBottom << " " << c.home;
      EXPECT_LE(text.bounds.right, box->right) << text.text << " " << c.areaBottom << " " << c.home;
    }
  }
}

}  // namespace

namespace {

TEST_F(PriceVolumeChart, TheRatioBarsAreRefusedOnTheEmergingBoard) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  EXPECT_TRUE(chart->IsLogRatio());
  chart->ShowLogRatio(FALSE);
  EXPECT_FALSE(chart->IsLogRatio());
  chart->ShowLogRatio(TRUE);
  EXPECT_TRUE(chart->IsLogRatio());
  CVeskCommodity* emerging = session.Add(eMarketREG, "6999");
  Passive(emerging, 1000, 1100, 900);
  ASSERT_TRUE(chart->SetCommodityID(emerging->GetCommodityID()));
  EXPECT_FALSE(chart->IsLogRatio());
  chart->ShowLogRatio(TRUE);
  EXPECT_FALSE(chart->IsLogRatio());
}

// The figures' strip and the whole-lot/odd-lot switch are drawn over the chart's first rows: the
// scale's top label, centred on the grid's top, starts below them.
TEST_F(PriceVolumeChart, TheTopScaleLabelStandsBelowTheFiguresStripAndTheSwitch) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 30, 0, 1050, 6}, {10, 0, 0, 970, 2}}, 1050, 970);
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const CRect area = chart->GetPriceArea();
  ASSERT_FALSE(area.IsRectEmpty());
  const Platform::RecordedText* top = nullptr;
  for (const auto& text : Platform::GetBitmapRecording(chart->GetDataLayer()).texts)
    if (text.bounds.right <= area.left && (!top || text.bounds.top < top->bounds.top)) top = &text;
  ASSERT_NE(top, nullptr) << "no scale label in the left margin";
  const int strip = std::max<int>(chart->GetFieldRect().bottom, CVeskPriceVolumeChart::kStockOddButtonHeight);
  EXPECT_GE(top->bounds.top, strip) << top->text << " from " << top->bounds.top;
}

TEST_F(PriceVolumeChart, TheWholeAndOddLotButtonsAskForTheTwin) {
  CVeskCommodity* odd = session.Add(eMarketTSE_ODD, "U2330");
  CVeskCommodity* future = session.Add(eMarketFUT, "TXF1");
  struct Case {
    CVeskCommodity* shown;
    int mode;
    UINT twin;
  } cases[] = {{stock, CVeskPriceVolumeChart::eUnitStock, odd->GetCommodityID()},
               {odd, CVeskPriceVolumeChart::eUnitOdd, stock->GetCommodityID()},
               {future, CVeskPriceVolumeChart::eUnitNone, CKorvixControlWnd::kNoCommodity}};
  for (const Case& c : cases) {
    Passive(c.shown, 1000);
    ASSERT_TRUE(chart->SetCommodityID(c.shown->GetCommodityID()));
    EXPECT_EQ(chart->GetStockUnitMode(), c.mode) << c.shown->GetSymbol();
    Platform::ResetRecording(chart->GetSafeHwnd());
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto shown = Platform::GetRecording(chart->GetSafeHwnd());
    const bool buttons = c.mode != CVeskPriceVolumeChart::eUnitNone;
    EXPECT_EQ(shown.FindText("整股") != nullptr, buttons) << c.shown->GetSymbol();
    EXPECT_EQ(shown.FindText("零股") != nullptr, buttons) << c.shown->GetSymbol();
    parent.productChanges.clear();
    for (UINT id : {CVeskPriceVolumeChart::kStockButtonId, CVeskPriceVolumeChart::kOddButtonId})
      chart->SendMessage(WM_KORVIX_BTN_CLICK, id, 0);
    chart->SendMessage(WM_KORVIX_BTN_CLICK, 5, 0);  // another control's click switches nothing
    if (buttons)
      EXPECT_EQ(parent.productChanges, (std::vector<UINT>{c.twin, c.twin})) << c.shown->GetSymbol();
    else
      EXPECT_TRUE(parent.productChanges.empty());
  }
}

TEST_F(PriceVolumeChart, TheMainIndexAndTheMajorIndicesAsAppendCandidates) {
  // The exchange's index is commodity 1, as the loaders number it.
  CVeskCommodity* index = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSEWEI", "加權指數", "^TSEWEI", "", 2, &index));
  CVeskCommodity* electronics = session.Add(eMarketTSEI, "^TSEELE");
  uint32_t position = 0;
  CVeskCommodityGroup* major = CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup(
      "TSEMajorIndex", eMarketTSEI, &position, "主要指數");
  ASSERT_NE(major, nullptr);
  major->Add(1);
  major->Add(electronics->GetCommodityID());
  CVeskPriceVolumeChart fresh;  // the candidates are read when a chart is made
  ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 440), &parent, 8));
  std::vector<CVeskPriceVolumeChart::SAppendItem> candidates;
  ASSERT_TRUE(fresh.GetAppendList(candidates));
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].dwCommodityID, 1u);
  EXPECT_STREQ(candidates[0].strName.GetString(), "加權指數");
  EXPECT_EQ(candidates[1].dwCommodityID, electronics->GetCommodityID());
  std::vector<CVeskPriceVolumeChart::SAppendItem> none;
  EXPECT_FALSE(chart->GetAppendList(none)) << "made before the groups were there";

  Passive(stock, 1000);
  Passive(index, 2000000);
  fresh.SetAppendTwIndex(TRUE);
  EXPECT_EQ(fresh.GetItems().size(), 1u) << "nothing shown yet";
  ASSERT_TRUE(fresh.SetCommodityID(stock->GetCommodityID()));
  fresh.AppendStock(electronics->GetCommodityID());
  fresh.SetAppendTwIndex(TRUE);
  fresh.SetAppendTwIndex(TRUE);
  ASSERT_EQ(fresh.GetItems().size(), 3u) << "appended once";
  EXPECT_EQ(fresh.GetOverLapTwIndexID(), 2);
  fresh.SetAppendTwIndex(FALSE);
  ASSERT_EQ(fresh.GetItems().size(), 2u);
  EXPECT_EQ(fresh.GetItems()[1].dwCommodityID, electronics->GetCommodityID());
  EXPECT_EQ(fresh.GetOverLapTwIndexID(), 0);
  // With three appended the index finds no room.
  fresh.AppendStock(session.Add(eMarketTSE, "2303")->GetCommodityID());
  fresh.AppendStock(session.Add(eMarketTSE, "1101")->GetCommodityID());
  fresh.SetAppendTwIndex(TRUE);
  EXPECT_EQ(fresh.GetItems().size(), 4u);
  EXPECT_EQ(fresh.GetOverLapTwIndexID(), 0);
}

TEST_F(PriceVolumeChart, CallForOverlapAppendsTheCommodityChosenInTheSearch) {
  CWinApp app("PriceVolumeOverlap");
  session.Add(eMarketTSE, "2303");
  session.Add(eMarketTFS, "TXFSP");
  struct Case {
    const char* typed;
    int button;
    size_t items;
  } cases[] = {{"2303", IDOK, 2}, {"2303", IDOK, 2}, {"1101", IDCANCEL, 2}, {"TXFSP", IDOK, 2}};
  chart->CallForOverlap();  // nothing shown: no dialog
  EXPECT_EQ(chart->GetItems().size(), 1u);
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  for (const Case& c : cases) {
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      ::SetDlgItemText(d, CVeskStockSearchDlg::IDC_EDIT_COMMAND, c.typed);
      ::SendMessage(d, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
    }};
    chart->CallForOverlap();
    EXPECT_EQ(chart->GetItems().size(), c.items) << c.typed;
  }
  std::vector<CString> names;
  chart->GetAppendStocks(names);
  EXPECT_EQ(names, (std::vector<CString>{"2303"}));
}

// The column of the field row that shows a field, -1 when none does.
int PriceVolumeFieldColumn(const CVeskPriceVolumeChart& chart, int field) {
  int row = -1, column = -1;
  if (!chart.GetFieldDisplay().GetFieldClassPos(static_cast<CVeskFieldsClass::enumFieldType>(field), row, column))
    return -1;
  return row == 0 ? column : -1;
}

TEST_F(PriceVolumeChart, TheFieldRowFitsItsColumnsToTheWidthAndTheMarket) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(chart->GetFieldWidths(), (std::vector<int>{7, 7, 7, 8}));
  // Four columns and the filler at 600 pixels.
  ASSERT_EQ(chart->GetFieldDisplay().GetColCount(), 5u);
  EXPECT_EQ(PriceVolumeFieldColumn(*chart, 0x20000), 0);
  EXPECT_EQ(PriceVolumeFieldColumn(*chart, 0x30000), 3);
  EXPECT_EQ(PriceVolumeFieldColumn(*chart, 0x1BFFFF), 4);
  // The trade price reaches its cell when the quote arrives.
  auto& quote = Data<VeskDataGroup::CCommonPriceVolumeData>(stock);
  quote.TradePrice = 1015;
  Platform::ResetRecording(chart->GetSafeHwnd());
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData);
  EXPECT_NE(Platform::GetRecording(chart->GetSafeHwnd()).FindText("10.15"), nullptr);

  CVeskCommodity* tse = session.Add(eMarketTSEI, "^TSE");
  Passive(tse, 2000000);
  ASSERT_TRUE(chart->SetCommodityID(tse->GetCommodityID()));
  EXPECT_EQ(chart->GetFieldWidths(), (std::vector<int>{8, 7, 7, 9}));
  // Too narrow for any column: one trade-price cell.
  chart->MoveWindow(0, 0, 40, 440, TRUE);
  ASSERT_EQ(chart->GetFieldDisplay().GetColCount(), 1u);
  EXPECT_EQ(PriceVolumeFieldColumn(*chart, 0x20000), 0);
  EXPECT_EQ(PriceVolumeFieldColumn(*chart, 0x40000), -1);
}

TEST_F(PriceVolumeChart, APriceStabilisationShowsItsTextOnTheBase) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  auto& warning = Data<VeskDataGroup::CCommodityWarningData>(stock);
  const uint32_t trendColumn = 1u << 3;
  for (int trend : {1, 0}) {
    warning.InstantPriceTrend = trend;
    Arrive(stock, VeskDataGroup::eCommodityWarningData, trendColumn);
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto base = Platform::GetBitmapRecording(chart->GetBaseLayer());
    const auto* text = base.FindText("價格穩定措施");
    EXPECT_EQ(text != nullptr, trend == 1) << trend;
    if (text) { EXPECT_EQ(text->color, Palette(302)); }
  }
}

TEST_F(PriceVolumeChart, TheRangeTipIsActiveOnlyOverTheSwitch) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto* mark = Platform::GetRecording(chart->GetSafeHwnd()).FindText("漲");
  ASSERT_NE(mark, nullptr);
  const CPoint over((mark->bounds.left + mark->bounds.right) / 2, (mark->bounds.top + mark->bounds.bottom) / 2);
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
  EXPECT_TRUE(chart->IsRangeTipActive());
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
  EXPECT_FALSE(chart->IsRangeTipActive());
}

}  // namespace

namespace {

// The mouse: a click in the chart shows the query line, a move right of the data puts it on the
// session's last minute, a move out of the chart's width hides it; a click on the range switch
// turns the scale over and the next chart starts with it.
TEST_F(PriceVolumeChart, TheMouseMovesTheQueryLineAndTurnsTheRangeSwitch) {
  Passive(stock, 1000);
  ASSERT_TRUE(chart->SetCommodityID(stock->GetCommodityID()));
  Ticks(stock, {{9, 0, 5, 1010, 4}, {9, 5, 0, 1020, 6}, {9, 10, 0, 990, 2}}, 1020, 990);
  ASSERT_GT(chart->GetSessionMinutes(), 0);
  const CRect area = chart->GetChartArea();
  const CPoint early(area.left + 3, area.CenterPoint().y);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(early.x, early.y));
  EXPECT_FALSE(chart->IsShowQueryLine()) << "before the open";
  const CPoint middle = area.CenterPoint();
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
  ASSERT_TRUE(chart->IsShowQueryLine());
  EXPECT_GT(chart->GetQueryIndex(), 60);
  EXPECT_LT(chart->GetQueryIndex(), chart->GetSessionMinutes() - 60);
  Platform::AdvanceClockAndPump(clock, 20);
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(area.right - 1, early.y));
  EXPECT_TRUE(chart->IsShowQueryLine());
  EXPECT_EQ(chart->GetQueryIndex(), chart->GetSessionMinutes() - 1) << "the session's last minute";
  Platform::AdvanceClockAndPump(clock, 20);
  chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, early.y));
  EXPECT_FALSE(chart->IsShowQueryLine()) << "left of the chart";

  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto* mark = Platform::GetRecording(chart->GetSafeHwnd()).FindText("漲");
  ASSERT_NE(mark, nullptr);
  const CPoint on((mark->bounds.left + mark->bounds.right) / 2, (mark->bounds.top + mark->bounds.bottom) / 2);
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
  EXPECT_EQ(chart->GetDisplayRangeScale(), CVeskPriceVolumeChart::eDayRange);
  Platform::ResetRecording(chart->GetSafeHwnd());
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_NE(Platform::GetRecording(chart->GetSafeHwnd()).FindText("頂"), nullptr);
  CVeskPriceVolumeChart next;
  ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 440), &parent, 9));
  EXPECT_EQ(next.GetDisplayRangeScale(), CVeskPriceVolumeChart::eDayRange) << "kept for the next chart";
  chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
  EXPECT_EQ(chart->GetDisplayRangeScale(), CVeskPriceVolumeChart::eLimitRange);
}

}  // namespace
