// The date strip: its region label, the tag texts and colours by period and mode, local time,
// and the first and last bar boxes.
#include <string>

#include "CTAIndicator_TimeAxis.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "TextFitCapture.h"

namespace {

class TimeAxisTest : public EngineTest {
 protected:
  // A strip 800 x 40 under the panes with `perPage` bars, given the bars.
  void Show(CTAIndicator_TimeAxis& axis, const std::vector<_StTa>& bars, EStdHistory period, int perPage,
            OrderType::ETAMode mode = OrderType::ETA_MODE_MAIN) {
    SetUpPane(axis, IT_TIME_AXIS, CRect(0, 0, 800, 40), mode);
    axis.SetUserWishPerPageNum(perPage);
    axis.ResetParameter();
    Deliver(axis, bars, period);
    Reset();
    axis.DrawIndicator(&dc);
  }
  const Platform::RecordedText* Text(const char* text) {
    static Platform::Recording rec;
    rec = Recorded();
    return rec.FindText(text);
  }
};

TEST_F(TimeAxisTest, RegionLabels) {
  const struct {
    int region;
    const char* label;
  } cases[] = {{1, "[台灣]"}, {2, "[當地]"}, {0, ""}, {3, ""}};
  for (const auto& c : cases) {
    CTAIndicator_TimeAxis axis;
    axis.Initialize();
    EXPECT_EQ(axis.GetIndicatorName(), "") << "empty until the region is set";
    axis.SetTimeRegion(static_cast<OrderType::ETimeRegion>(c.region));
    EXPECT_EQ(axis.GetIndicatorName(), c.label) << c.region;
  }
  CTAIndicator_TimeAxis axis;
  Show(axis, {}, StdDay, 100);
  const auto* label = Text("[台灣]");
  ASSERT_NE(label, nullptr) << "the label shows without data";
  EXPECT_EQ(label->color, axis.GetFrameColor());
  EXPECT_GE(label->position.x, 32);
}

TEST_F(TimeAxisTest, DailyTagsShowTheNewYearAndTheMonths) {
  CTAIndicator_TimeAxis axis;
  Show(axis, DailyBars(2023, 11, 10, 150), StdDay, 100);
  ASSERT_FALSE(axis.GetDateTagPos().empty());
  const auto* year = Text("2024");
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->color, Palette()->GetColor(306));
  const auto* march = Text("03");
  ASSERT_NE(march, nullptr);
  EXPECT_EQ(march->color, axis.GetFrameColor());
  // A tick at each tag, at the centre of its slot.
  int ticks = 0;
  for (const auto& l : Recorded().lines) ticks += l.from.x == l.to.x && l.from.y == 0 && l.to.y == 10;
  EXPECT_EQ(ticks, static_cast<int>(axis.GetDateTagPos().size()));
  EXPECT_NE(Text("2024/04/07 "), nullptr) << "the last bar's box";
}

TEST_F(TimeAxisTest, OneMinuteTagsMarkTheNewDayAndTheHalfHours) {
  auto bars = MinuteBars(2024, 6, 3, 12, 50, 40, 1);
  const auto next = MinuteBars(2024, 6, 4, 9, 0, 30, 1);
  bars.insert(bars.end(), next.begin(), next.end());
  CTAIndicator_TimeAxis axis;
  Show(axis, bars, Std1Min, 100);
  const auto* halfHour = Text("13:00");
  ASSERT_NE(halfHour, nullptr);
  EXPECT_EQ(halfHour->color, axis.GetFrameColor());
  const auto* day = Text("06/04");
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->color, Palette()->GetColor(306));
  const auto* last = Text(" 06/04 09:29 ");
  const auto* first = Text(" 06/03 12:50 ");
  ASSERT_TRUE(last && first);
  EXPECT_LE(first->bounds.right, last->bounds.left + 2) << "the first bar's box lies left of the last";
}

// The page's two date boxes, filled 0x2B2B00 under texts in palette colour 298: the last bar's
// at the strip's right end, the first bar's ending at its slot's centre with the left bar
// information switch on, else touching the last box.
TEST_F(TimeAxisTest, PageDateBoxesOfTheFirstAndLastBar) {
  for (const int left : {1, 0}) {
    SCOPED_TRACE(left);
    CTAIndicator_TimeAxis axis;
    axis.SetEnableAppearLeftKBarInfo(left);
    Show(axis, DailyBars(2023, 11, 10, 150), StdDay, 100);
    const auto rec = Recorded();
    std::vector<CRect> boxes;
    for (const auto& r : rec.rects)
      if (r.color == 0x2B2B00) boxes.push_back(CRect(r.rect));
    ASSERT_EQ(boxes.size(), 2u);
    const CRect& last = boxes[0].left > boxes[1].left ? boxes[0] : boxes[1];
    const CRect& first = boxes[0].left > boxes[1].left ? boxes[1] : boxes[0];
    EXPECT_EQ(last.right, 800);
    const _StTa* bar = axis.GetPriceRecord(axis.GetPosStart());
    ASSERT_NE(bar, nullptr);
    CString date;
    date.Format("%.4d/%.2d/%.2d", bar->year + 1911, bar->month, bar->day);
    const Platform::RecordedText* text = rec.FindText(static_cast<const char*>(date));
    ASSERT_NE(text, nullptr) << date;
    EXPECT_EQ(text->color, Palette()->GetColor(298));
    if (left)
      EXPECT_EQ(first.right, std::min<long>(axis.GetSlotCenterX(0), last.left));
    else
      EXPECT_EQ(first.right, last.left);
    EXPECT_LT(first.left, first.right);
  }
}

TEST_F(TimeAxisTest, LocalTimeMovesEarlyBarsToThePreviousDay) {
  // Five-minute bars stored from 00:00, shown one hour earlier: 00:30 is 23:30 of May 1.
  CTAIndicator_TimeAxis axis;
  SetUpPane(axis, IT_TIME_AXIS, CRect(0, 0, 800, 40));
  axis.SetTimeRegion(OrderType::ETR_LOCAL);
  axis.SetShiftMin(60);
  axis.SetUserWishPerPageNum(40);
  axis.ResetParameter();
  Deliver(axis, MinuteBars(2024, 5, 2, 0, 0, 36, 5), Std5Min);
  _StTa local{};
  axis.GetLocalTickTime(*axis.GetPriceRecord(6), local);
  EXPECT_EQ(std::vector<int>({local.month, local.day, local.hour, local.minute}), std::vector<int>({5, 1, 23, 30}));
  Reset();
  axis.DrawIndicator(&dc);
  const auto* previousDay = Text("05/01");
  ASSERT_NE(previousDay, nullptr) << "the 00:30 bar's tag names the day before";
  EXPECT_EQ(previousDay->color, Palette()->GetColor(306));
  // 01:00 less 60 minutes is 0 minutes, which counts as the end of the day before: "05/01" again.
  EXPECT_EQ(Recorded().TextsContaining("05/01").size(), 2u);
  const auto* halfPast = Text("00:30");
  ASSERT_NE(halfPast, nullptr) << "01:30 shown as 00:30 of May 2";
  EXPECT_EQ(halfPast->color, axis.GetFrameColor());
  EXPECT_NE(Text("[當地]"), nullptr);
}

TEST_F(TimeAxisTest, CompactFormInElementModes) {
  CTAIndicator_TimeAxis axis;
  Show(axis, DailyBars(2023, 11, 10, 150), StdDay, 100, OrderType::ETA_MODE_PERIODS);
  const auto* march = Text("3");
  ASSERT_NE(march, nullptr) << "months as %d";
  EXPECT_EQ(march->color, Palette()->GetColor(300));
  const auto* year = Text("2024");
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->color, Palette()->GetColor(300));
  for (const auto& t : Recorded().texts) EXPECT_EQ(t.text.find('/'), std::string::npos) << "no date boxes";
  int edges = 0;
  for (const auto& l : Recorded().lines) edges += l.color == 0x483100;
  EXPECT_GE(edges, 2) << "top and bottom edges";
  // Minute tags of the compact form: "%d/%d".
  auto bars = MinuteBars(2024, 6, 3, 12, 0, 144, 10);
  CTAIndicator_TimeAxis minutes;
  Show(minutes, bars, Std10Min, 100, OrderType::ETA_MODE_PERIODS);
  EXPECT_NE(Text("6/4"), nullptr) << "the day change of a ten-minute page";
}

// A tag whose slot lies near an end of the strip is not cut by the strip's edge: a monthly page
// whose second slot opens 2016, four pixels a bar, centres "2016" on a slot 10 pixels in.
TEST_F(TimeAxisTest, TagsNearTheEdgesStayInsideTheStrip) {
  std::vector<_StTa> bars;
  for (int k = 0; k < 200; ++k) {
    const int month = (11 + k) % 12 + 1, year = 2015 + (11 + k) / 12;
    bars.push_back(MakeDay(year, month, 1, 1000 + k));
  }
  for (OrderType::ETAMode mode : {OrderType::ETA_MODE_PERIODS, OrderType::ETA_MODE_MAIN}) {
    CTAIndicator_TimeAxis axis;
    Show(axis, bars, StdMonth, 200, mode);
    ASSERT_FALSE(axis.GetDateTagPos().empty());
    EXPECT_EQ(axis.GetDateTagPos().front(), 1) << "the page's first tag opens 2016";
    const auto* year = Text("2016");
    std::string all;
    for (const auto& t : Recorded().texts) all += " [" + t.text + "] " + std::to_string(t.bounds.left);
    ASSERT_NE(year, nullptr) << "moved inside, not left out: nothing is near it" << all;
    EXPECT_GE(year->bounds.left, 0) << mode;
    for (const auto& t : Recorded().texts) {
      EXPECT_GE(t.bounds.left, 0) << "\"" << t.text << "\" " << mode;
      EXPECT_LE(t.bounds.right, 800) << "\"" << t.text << "\" " << mode;
    }
  }
}

// The strip as the chart lays it out, 18 pixels under the panes, in the window's text font at
// each of its two levels: every tag and date box stands a pixel clear of the pane's frame lines,
// top and bottom, which the frame draws over the strip once its texts are drawn, and the text-fit
// log (which knows the texts' ink) writes nothing of them.
TEST_F(TimeAxisTest, TextsStandClearOfTheFrameLines) {
  struct Page {
    std::vector<_StTa> bars;
    EStdHistory period;
  };
  auto minutes = MinuteBars(2024, 6, 3, 9, 0, 60, 5);
  const auto nextDay = MinuteBars(2024, 6, 4, 9, 0, 60, 5);
  minutes.insert(minutes.end(), nextDay.begin(), nextDay.end());
  const Page pages[] = {{DailyBars(2023, 11, 10, 150), StdDay}, {minutes, Std5Min}};
  const CRect strip(0, 582, 1200, 600);
  for (const int level : {17, 18}) {
    CFont font;
    font.CreateFont(-level, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
    for (const Page& page : pages) {
      SCOPED_TRACE(testing::Message() << "level " << level << ", period " << page.period);
      CTAIndicator_TimeAxis axis;
      SetUpPane(axis, IT_TIME_AXIS, strip);
      axis.SetTAFont(17, &font, &font);
      axis.SetUserWishPerPageNum(100);
      axis.ResetParameter();
      Deliver(axis, page.bars, page.period);
      Reset();
      const std::string lines = TestSupport::TextFitLinesWhile([&] { axis.PaintIndicator(&dc); }, "text-fit",
                                                               TestSupport::FitLines::CutAndMeeting);
      EXPECT_EQ(lines, "");
      const Platform::Recording rec = Recorded();
      std::vector<Platform::RecordedLine> frame;
      for (const auto& l : rec.lines) {
        const bool across = std::min(l.from.x, l.to.x) <= strip.left + 1 && std::max(l.from.x, l.to.x) >= strip.right - 3;
        if (l.from.y == l.to.y && across) frame.push_back(l);
      }
      ASSERT_EQ(frame.size(), 2u) << "the frame's top and bottom lines";
      int texts = 0;
      for (const auto& t : rec.texts) {
        if (t.text.find_first_not_of(' ') == std::string::npos || t.text.front() == '[') continue;
        ++texts;
        ASSERT_LT(t.ink.top, t.ink.bottom) << t.text;
        for (const auto& l : frame) {
          const long lineTop = l.from.y - (l.width - 1) / 2, lineBottom = l.from.y + l.width / 2 + 1;
          EXPECT_TRUE(t.ink.bottom + 1 <= lineTop || t.ink.top >= lineBottom + 1)
              << "\"" << t.text << "\" ink rows " << t.ink.top << ".." << t.ink.bottom << ", a line on rows " << lineTop
              << ".." << lineBottom;
        }
      }
      EXPECT_GE(texts, 4) << "tags and the two date boxes";
    }
  }
}

}  // namespace
