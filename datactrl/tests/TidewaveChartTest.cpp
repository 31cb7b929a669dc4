// The bid/ask charts of one panel: chart and jump-tick choices, paging of the 15-second view,
// keyboard cursor moves and the query line shared through the panel's relay.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <memory>
#include <string>

#include "CKorvixTidewaveChart.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "TextFitCapture.h"

namespace {

// Relays query-line, page and data messages to all its charts, as the entrust-chart panel does.
class TidewavePanelHost : public DataCtrlTest::PopupHostWnd {
 public:
  TidewavePanelHost() : PopupHostWnd("entrust", 1200, 400) {}
  std::array<std::unique_ptr<CKorvixTidewaveChart>, 3> charts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_QUERY_LINE || message == WM_KORVIX_MOVE_PAGE || message == WM_VESK_DATA_TRIGGER) {
      for (auto& chart : charts)
        if (chart) chart->SendMessage(message, wParam, lParam);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class TidewaveChart : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSE", "^TSE", "^TSE", "", 2, &index));
    ASSERT_TRUE(panel.Make());
    for (int i = 0; i < 3; ++i) {
      panel.charts[i] = std::make_unique<CKorvixTidewaveChart>();
      panel.charts[i]->SetSeriesCache(&cache);
      ASSERT_TRUE(panel.charts[i]->Create(WS_CHILD | WS_VISIBLE, CRect(i * 400, 0, i * 400 + 400, 400), &panel, 0xD001 + i));
      panel.charts[i]->SetDataType(eMarketEntrustAll);
    }
  }
  void TearDown() override {
    for (auto& chart : panel.charts) chart.reset();
    panel.DestroyWindow();
    QuoteDisplayTest::Fixture::TearDown();
  }
  // One element every 15 seconds from 09:00:15 up to `h:m:00`.
  void History(int h, int m, int32_t orders = 1) {
    auto& record = Data<VeskDataGroup::CMarketEntrustFullData>(index);
    const int count = ((h * 3600 + m * 60) - (9 * 3600)) / 15;
    ASSERT_TRUE(record.ReserveElements(count));
    for (int i = 0; i < count; ++i) {
      const int s = 9 * 3600 + 15 * (i + 1);
      record.Element[i] = VeskDataGroup::CMarketEntrustFullData::SElement(
          0x7FF, (s / 3600) << 16 | (s / 60 % 60) << 8 | s % 60, 10, orders, 20, 2 * orders, 5, 1, 1700000, 100, 0, 1);
    }
    record.Size = count;
    record.DummyDataFlag = 0;
    record.SetTimeStamp();
  }
  void Open(int jump) {
    for (auto& chart : panel.charts) {
      chart->ChangeJumpTick(jump, 1);
      chart->SetMarketType(eMarketTSE);
      chart->SetIsCanDrawDC(1);
    }
  }
  static long T(int h, int m) { return (h << 16) | (m << 8); }
  CVeskCommodity* index = nullptr;
  TidewaveSeries::CCache cache;
  TidewavePanelHost panel;
};

TEST_F(TidewaveChart, UnknownChartTypesAndJumpTicksChangeNothing) {
  History(10, 0);
  Open(4);
  CKorvixTidewaveChart& chart = *panel.charts[0];
  chart.ChangeChart(CKorvixTidewaveChart::eVolumes, 1);
  chart.ChangeChart(static_cast<CKorvixTidewaveChart::EnChartType>(6), 1);
  EXPECT_EQ(chart.GetChartType(), CKorvixTidewaveChart::eVolumes);
  chart.ChangeJumpTick(5, 1);
  EXPECT_EQ(chart.GetJumpTick(), 4);
  EXPECT_EQ(chart.GetCapacity(), 271);
  chart.ChangeJumpTick(20, 1);
  EXPECT_EQ(chart.GetCapacity(), 55);
  EXPECT_EQ(chart.GetPoints(), 13) << "09:00 to 10:00 every five minutes";
}

TEST_F(TidewaveChart, QuarterViewPagesBackByHalfAnHourAndNotForwardWhileShort) {
  History(10, 20);
  Open(1);
  for (auto& chart : panel.charts) {
    EXPECT_EQ(chart->GetWindow(), (TidewaveSeries::SWindow{T(10, 0), T(11, 0)}));
    EXPECT_LT(chart->GetPoints(), 360);
  }
  CKorvixTidewaveChart& first = *panel.charts[0];
  const CPoint next = first.GetPageButtonRect(1).CenterPoint();
  first.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(next.x, next.y));
  for (auto& chart : panel.charts) {
    EXPECT_FALSE(chart->IsQueryMode()) << "\">>\" does nothing below 360 points";
    EXPECT_EQ(chart->GetWindow().start, T(10, 0));
  }
  const CPoint previous = first.GetPageButtonRect(-1).CenterPoint();
  first.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(previous.x, previous.y));
  for (auto& chart : panel.charts) {
    EXPECT_EQ(chart->GetWindow(), (TidewaveSeries::SWindow{T(9, 30), T(10, 30)}));
    EXPECT_TRUE(chart->IsQueryMode());
    EXPECT_EQ(chart->GetCursor(), 0);
    ASSERT_FALSE(chart->GetTimes().empty());
    EXPECT_EQ(chart->GetTimes().front(), T(9, 30));
  }
}

TEST_F(TidewaveChart, KeyboardMovesAllCursorsClampedAndALeavingMouseEndsQueryEverywhere) {
  History(9, 30);
  Open(4);
  for (auto& chart : panel.charts) chart->MoveCursorLineLeft(10);
  for (auto& chart : panel.charts) EXPECT_EQ(chart->GetCursor(), chart->GetPoints() - 1) << "enters at the last point";
  ASSERT_EQ(panel.charts[0]->GetPoints(), 31) << "minutes 0 to 30";
  for (auto& chart : panel.charts) chart->MoveCursorLineLeft(10);
  for (auto& chart : panel.charts) EXPECT_EQ(chart->GetCursor(), 20);
  for (int i = 0; i < 2; ++i)
    for (auto& chart : panel.charts) chart->MoveCursorLineLeft(10);
  for (auto& chart : panel.charts) EXPECT_EQ(chart->GetCursor(), 0);

  panel.charts[1]->SendMessage(WM_MOUSELEAVE, 0, 0);
  for (auto& chart : panel.charts) EXPECT_FALSE(chart->IsQueryMode());
}

TEST_F(TidewaveChart, ARelayedTriggerBuildsTheCurvesOnce) {
  History(9, 30);
  Open(4);
  const int before = cache.Builds();
  History(9, 31);
  panel.SendMessage(WM_VESK_DATA_TRIGGER, 1, MakeDataTriggerParam(VeskDataGroup::eMarketEntrustFullData, 0x7));
  EXPECT_EQ(cache.Builds(), before + 1);
  for (auto& chart : panel.charts) EXPECT_EQ(chart->GetPoints(), 32);
  CString time;
  panel.charts[0]->GetInfoLine().GetString(0, 0, time);
  EXPECT_EQ(time, "09:31");
}

// Before a market the chart is its background; a click right of the last point starts no query, a
// move there puts the cursor on the last point in every chart; the other index's notice refreshes.
TEST_F(TidewaveChart, ClicksAndMovesRightOfTheLastPointAndTheOtherIndexsNotice) {
  History(9, 30);
  CKorvixTidewaveChart& first = *panel.charts[0];
  Platform::ResetRecording(first.GetSafeHwnd());
  first.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording blank = Platform::GetRecording(first.GetSafeHwnd());
  EXPECT_TRUE(blank.texts.empty() && blank.lines.empty()) << "no market: the background only";
  Open(4);
  const int y = 200;
  first.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, y));
  EXPECT_FALSE(first.IsQueryMode()) << "right of the last point";
  for (int x = 0; x < 300 && !first.IsQueryMode(); ++x) first.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ASSERT_TRUE(first.IsQueryMode());
  EXPECT_LT(first.GetCursor(), 3);
  for (auto& chart : panel.charts) EXPECT_EQ(chart->GetCursor(), first.GetCursor());
  first.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(300, y));
  for (auto& chart : panel.charts) EXPECT_EQ(chart->GetCursor(), first.GetPoints() - 1);

  History(9, 31);
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketOTCI, 2, "^OTC", "^OTC", "^OTC", "", 2, nullptr));
  panel.SendMessage(WM_VESK_DATA_TRIGGER, 2, MakeDataTriggerParam(VeskDataGroup::eMarketEntrustFullData, 0x7));
  for (auto& chart : panel.charts) EXPECT_EQ(chart->GetPoints(), 32) << "its own index's history, read again";
}

// The left key on the first point of a quarter window pages back half an hour, cursor on its first point.
TEST_F(TidewaveChart, TheLeftKeyOnTheFirstPointPagesBack) {
  History(10, 20);
  Open(1);
  CKorvixTidewaveChart& first = *panel.charts[0];
  ASSERT_EQ(first.GetWindow(), (TidewaveSeries::SWindow{T(10, 0), T(11, 0)}));
  first.MoveCursorLineRight(1);
  ASSERT_EQ(first.GetCursor(), 0) << "enters at the first point";
  first.MoveCursorLineLeft(1);
  EXPECT_EQ(first.GetWindow(), (TidewaveSeries::SWindow{T(9, 30), T(10, 30)}));
  EXPECT_EQ(first.GetCursor(), 0);
  EXPECT_EQ(panel.charts[1]->GetWindow().start, T(10, 0)) << "a key moves the chart it is given to";
}

// The information line over a chart as wide as a page's half: a day's count of eight digits and
// its separators is drawn whole beside its caption.
TEST_F(TidewaveChart, TheInformationLineHoldsADaysCount) {
  History(13, 30, 10000);  // orders a quarter-minute: the day's tens of millions
  Open(4);
  panel.charts[0]->MoveWindow(0, 0, 600, 300);
  Platform::ResetRecording(panel.charts[0]->GetSafeHwnd());
  const std::string lines = TestSupport::TextFitLinesWhile(
      [&] { panel.charts[0]->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
  CString bid;
  panel.charts[0]->GetInfoLine().GetString(0, 2, bid);
  bid.Trim();
  ASSERT_GE(bid.GetLength(), 10) << bid.GetString();
  EXPECT_FALSE(Platform::GetRecording(panel.charts[0]->GetSafeHwnd()).TextsContaining(bid.GetString()).empty())
      << "the day's count is drawn";
  std::string cut;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);)
    if (line.find(bid.GetString()) != std::string::npos) cut += "\n  " + line;
  EXPECT_TRUE(cut.empty()) << "cut:" << cut;
}

}  // namespace
