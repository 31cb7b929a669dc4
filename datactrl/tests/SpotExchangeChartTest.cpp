// The spot exchange chart: the seven reference lines from the summary, the opening day's scale and
// what is drawn before a usable summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "CKorvixExchangeRateChartCtrl.h"
#include "DataCtrlTestSupport.h"
#include "SpotExchangeTestSupport.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "PaletteTables.h"
#include "VeskLayoutColorConvert.h"
#include "ServiceRecords.h"
#include "VeskDataMessages.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {


class SpotExchangeChart : public DataCtrlTest::Fixture {
 protected:
  // The chart takes its fonts and colours when it is made, so it is made once they are there.
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    made = std::make_unique<CKorvixExchangeRateChartCtrl>();
    chart = made.get();
    ASSERT_TRUE(chart->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 560, 190), &host, 85));
  }
  void TearDown() override {
    made.reset();
    DataCtrlTest::Fixture::TearDown();
  }
  void Send(const PSC::SExchangeQuote& quote) {
    chart->SendMessage(WM_VESK_EXCHANGE_IN, 0, reinterpret_cast<LPARAM>(&quote));
  }
  std::unique_ptr<CKorvixExchangeRateChartCtrl> made;
  CKorvixExchangeRateChartCtrl* chart = nullptr;
};

TEST_F(SpotExchangeChart, SevenLinesSpanTheDayAroundThePreviousClose) {
  struct Case { int32_t high, low; std::vector<LONG> lines; };
  const Case cases[] = {
      {30200, 30050, {29800, 29866, 29932, 30000, 30066, 30132, 30200}},  // all above the reference
      {29900, 29700, {29700, 29800, 29900, 30000, 30100, 30200, 30300}},  // all below it
      {30100, 29950, {29950, 29966, 29982, 30000, 30033, 30066, 30100}},
  };
  for (const Case& c : cases) {
    Send(SpotExchangeTest::Summary(10, 0, 0, {30000, 30000, c.high, c.low, 0, 30000, 0, 0}));
    chart->RebuildScaleAndPoints();
    EXPECT_EQ(chart->GetLineData().vecLevels, c.lines) << c.high;
    EXPECT_EQ(chart->GetDrawRange().lRefPrice, 30000);
    EXPECT_EQ(chart->GetLineData().nDivisor, 1000);
  }
}

TEST_F(SpotExchangeChart, TheOpeningSummaryScalesByThePreviousDay) {
  std::deque<PSC::SExchangeTick> ticks(3);
  chart->SendMessage(WM_VESK_EXCHANGE_TICK_IN, 0, reinterpret_cast<LPARAM>(&ticks));
  Send(SpotExchangeTest::Summary(9, 0, 0, {0, 0, 0, 0, 29950, 30000, 30150, 29900}));
  chart->RebuildScaleAndPoints();
  EXPECT_EQ(chart->GetDrawRange().lMaxPrice, 30150);
  EXPECT_EQ(chart->GetDrawRange().lMinPrice, 29900);
  EXPECT_TRUE(chart->GetPricePoints().empty()) << "the new day's ticks are dropped";
}

TEST_F(SpotExchangeChart, NothingButTheFrameIsDrawnBeforeAUsableSummary) {
  // The frame (time grid and axes) is the base layer; reference lines and curve are the data layer's.
  auto drawnLines = [&] {
    Platform::ResetRecording(chart->GetSafeHwnd());
    chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Platform::GetRecording(chart->GetSafeHwnd()).lines.size();
  };
  const size_t frame = drawnLines();
  ASSERT_GT(frame, 0u);
  std::deque<PSC::SExchangeTick> ticks(2);
  chart->SendMessage(WM_VESK_EXCHANGE_TICK_IN, 0, reinterpret_cast<LPARAM>(&ticks));
  EXPECT_EQ(drawnLines(), frame);
  Send(SpotExchangeTest::Summary(10, 0, 0, {30000, 30000, 30200, 30050, 0, 0, 0, 0}));
  EXPECT_EQ(drawnLines(), frame) << "a reference of 0 draws no scale";
  Send(SpotExchangeTest::Summary(10, 0, 0, {30000, 30000, 30200, 30050, 0, 30000, 0, 0}));
  EXPECT_GE(drawnLines(), frame + 7) << "the seven reference lines";
}


// The curve starts at the previous close, placed at the first tick's time; a tick without a rate
// gives no point. A tick series alone marks the points for rebuilding but leaves the data layer,
// so the curve stands until the next summary.
TEST_F(SpotExchangeChart, TheCurveStartsAtThePreviousCloseAndNewTicksWaitForTheNextSummary) {
  const PSC::SExchangeQuote summary = SpotExchangeTest::Summary(10, 0, 0, {30000, 30000, 30200, 29950, 0, 30000, 0, 0});
  Send(summary);
  Platform::PumpUntilIdle();
  std::deque<PSC::SExchangeTick> ticks = {SpotExchangeTest::SpotTick(9, 0, 30100, 0, 0, 0),
                                          SpotExchangeTest::SpotTick(9, 15, 0, 0, 0, 0),
                                          SpotExchangeTest::SpotTick(9, 30, 30150, 0, 0, 0)};
  chart->SendMessage(WM_VESK_EXCHANGE_TICK_IN, 0, reinterpret_cast<LPARAM>(&ticks));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(chart->GetPricePoints().empty()) << "not before the next summary";

  Send(summary);
  Platform::PumpUntilIdle();
  const auto& points = chart->GetPricePoints();
  ASSERT_EQ(points.size(), 2u);
  LONG nine = 0, half = 0;
  VeskUtility::ByteToTime(nine, 9, 0, 0);
  VeskUtility::ByteToTime(half, 9, 30, 0);
  EXPECT_EQ(points[0].lTime, nine);
  EXPECT_EQ(points[0].lClose, 30000) << "the previous close";
  EXPECT_EQ(points[0].lOpen, 30000);
  EXPECT_EQ(points[1].lTime, half);
  EXPECT_EQ(points[1].lHigh, 30150);
}

// The frame: the plot inset 108, 18, 18 and 35 pixels, hour labels on the full hours only.
TEST_F(SpotExchangeChart, TheFrameLeavesItsMarginsAndLabelsTheHours) {
  Platform::ResetRecording(chart->GetSafeHwnd());
  chart->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(chart->GetSafeHwnd());
  CRect client;
  chart->GetClientRect(&client);
  bool leftAxis = false, bottomAxis = false;
  for (const auto& line : drawn.lines) {
    leftAxis = leftAxis || (line.from.x == 108 && line.to.x == 108 &&
                            std::min(line.from.y, line.to.y) <= 18 + 1 && std::max(line.from.y, line.to.y) >= client.bottom - 35 - 1);
    bottomAxis = bottomAxis || (line.from.y == client.bottom - 35 && line.to.y == client.bottom - 35 &&
                                std::min(line.from.x, line.to.x) <= 108 + 1 && std::max(line.from.x, line.to.x) >= client.right - 18 - 1);
  }
  EXPECT_TRUE(leftAxis);
  EXPECT_TRUE(bottomAxis);
  for (const char* hour : {"09", "10", "12", "16"}) EXPECT_NE(drawn.FindText(hour), nullptr) << hour;
  for (const auto& text : drawn.texts) EXPECT_EQ(text.text.find(':'), std::string::npos) << text.text;
  EXPECT_EQ(drawn.TextsContaining("30").size(), 0u) << "no half-hour label";
}


// A copy of the palette whose layout colours a test may set (they come from the user's layout
// file otherwise).
class LayoutEditablePalette : public CVeskPalette {
 public:
  explicit LayoutEditablePalette(const CVeskPalette& from) : CVeskPalette(from) {}
  using CVeskPalette::SetLayoutColor;
};

// The reference lines keep the chart library's own line pen (palette 302) in every layout; the
// chart sets the axis pen and the middle line's (recoloured 298). Under a layout whose x-line
// colour is another, a reference line in that colour has the wrong pen.
TEST_F(SpotExchangeChart, TheReferenceLinesKeepTheLibrarysLinePenInEveryLayout) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  struct PaletteBack {
    CVeskPalette* palette;
    CVeskPalette saved;
    ~PaletteBack() { *palette = saved; }
  } back{palette, *palette};
  LayoutEditablePalette edited(*palette);
  ASSERT_TRUE(edited.SetLayoutColor(2, PaletteTables::LayoutItemName(19), "0x3060A0"));
  ASSERT_TRUE(edited.SetLayoutGroupIndex(2));
  *palette = edited;
  ASSERT_NE(VeskLayoutColorConvert::GetXLineColor(), palette->GetColor(302));

  CKorvixExchangeRateChartCtrl laidOut;
  ASSERT_TRUE(laidOut.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 560, 190), &host, 86));
  laidOut.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  std::deque<PSC::SExchangeTick> none;
  laidOut.SendMessage(WM_VESK_EXCHANGE_TICK_IN, 0, reinterpret_cast<LPARAM>(&none));
  const PSC::SExchangeQuote summary = SpotExchangeTest::Summary(10, 0, 0, {30000, 30000, 30200, 30050, 0, 30000, 0, 0});
  laidOut.SendMessage(WM_VESK_EXCHANGE_IN, 0, reinterpret_cast<LPARAM>(&summary));
  Platform::ResetRecording(laidOut.GetSafeHwnd());
  laidOut.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CRect client;
  laidOut.GetClientRect(&client);
  const CRect plot(108, 18, client.right - 18, client.bottom - 35);
  std::map<int, COLORREF> rows;
  for (const auto& line : Platform::GetRecording(laidOut.GetSafeHwnd()).lines)
    if (line.from.y == line.to.y && line.from.y > plot.top + 2 && line.from.y < plot.bottom - 2 &&
        std::min(line.from.x, line.to.x) <= plot.left + 1 && std::max(line.from.x, line.to.x) >= plot.right - 1)
      rows[line.from.y] = line.color;
  ASSERT_EQ(rows.size(), 5u) << "the levels between the bottom and the top";
  int i = 0;
  for (const auto& [y, colour] : rows) {
    EXPECT_EQ(colour, palette->GetColor(i == 2 ? 298 : 302)) << "y " << y;
    ++i;
  }
  laidOut.DestroyWindow();
}

}  // namespace
