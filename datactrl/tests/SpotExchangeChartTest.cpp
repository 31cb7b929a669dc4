// The spot exchange chart: the seven reference lines from the summary, the opening day's scale and
// what is drawn before a usable summary.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "CKorvixExchangeRateChartCtrl.h"
#include "DataCtrlTestSupport.h"
#include "SpotExchangeTestSupport.h"
#include "ServiceRecords.h"
#include "VeskDataMessages.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {


class SpotExchangeChart : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    ASSERT_TRUE(chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 560, 190), &host, 85));
  }
  void TearDown() override {
    chart.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  void Send(const PSC::SExchangeQuote& quote) {
    chart.SendMessage(WM_VESK_EXCHANGE_IN, 0, reinterpret_cast<LPARAM>(&quote));
  }
  CKorvixExchangeRateChartCtrl chart;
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
    chart.RebuildScaleAndPoints();
    EXPECT_EQ(chart.GetLineData().vecLevels, c.lines) << c.high;
    EXPECT_EQ(chart.GetDrawRange().lRefPrice, 30000);
    EXPECT_EQ(chart.GetLineData().nDivisor, 1000);
  }
}

TEST_F(SpotExchangeChart, TheOpeningSummaryScalesByThePreviousDay) {
  std::deque<PSC::SExchangeTick> ticks(3);
  chart.SendMessage(WM_VESK_EXCHANGE_TICK_IN, 0, reinterpret_cast<LPARAM>(&ticks));
  Send(SpotExchangeTest::Summary(9, 0, 0, {0, 0, 0, 0, 29950, 30000, 30150, 29900}));
  chart.RebuildScaleAndPoints();
  EXPECT_EQ(chart.GetDrawRange().lMaxPrice, 30150);
  EXPECT_EQ(chart.GetDrawRange().lMinPrice, 29900);
  EXPECT_TRUE(chart.GetPricePoints().empty()) << "the new day's ticks are dropped";
}

TEST_F(SpotExchangeChart, NothingButTheFrameIsDrawnBeforeAUsableSummary) {
  // The frame (time grid and axes) is the base layer; reference lines and curve are the data layer's.
  auto drawnLines = [&] {
    Platform::ResetRecording(chart.GetSafeHwnd());
    chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Platform::GetRecording(chart.GetSafeHwnd()).lines.size();
  };
  const size_t frame = drawnLines();
  ASSERT_GT(frame, 0u);
  std::deque<PSC::SExchangeTick> ticks(2);
  chart.SendMessage(WM_VESK_EXCHANGE_TICK_IN, 0, reinterpret_cast<LPARAM>(&ticks));
  EXPECT_EQ(drawnLines(), frame);
  Send(SpotExchangeTest::Summary(10, 0, 0, {30000, 30000, 30200, 30050, 0, 0, 0, 0}));
  EXPECT_EQ(drawnLines(), frame) << "a reference of 0 draws no scale";
  Send(SpotExchangeTest::Summary(10, 0, 0, {30000, 30000, 30200, 30050, 0, 30000, 0, 0}));
  EXPECT_GE(drawnLines(), frame + 7) << "the seven reference lines";
}

}  // namespace
