// What every pane draws around its lines: grid, value labels, caption items, signs, date tags.
#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

#include "CTAIndicator_Volume.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EngineTestSupport.h"
#include "TAIndicatorTypes.h"
#include "TextFitCapture.h"

namespace {

class EngineFurnitureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetUpPane(pane, IT_KD, CRect(0, 0, 600, 200));
  }
  std::vector<int> DottedGridYs() const {
    std::vector<int> ys;
    for (const auto& l : Recorded().lines)
      if (l.from.y == l.to.y && l.color == pane.GetGridColor()) ys.push_back(l.from.y);
    return ys;
  }
  std::vector<long> TagsOf(const std::vector<_StTa>& bars, EStdHistory period, int perPage) {
    PlainPricePane p;
    SetUpPane(p, IT_KD, CRect(0, 0, 600, 200));
    p.SetUserWishPerPageNum(perPage);
    p.ResetParameter();
    Deliver(p, bars, period);
    return {p.GetDateTagPos().begin(), p.GetDateTagPos().end()};
  }
  PlainPricePane pane;
};

TEST_F(EngineFurnitureTest, FlatRangeIsWidenedToTwiceItsValue) {
  pane.SetPriceRange(50, 50);
  pane.SetValueDivisions(3);
  Reset();
  pane.DrawGrid(&dc);
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  EXPECT_EQ(maximum, 100);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(DottedGridYs().size(), 4u);
}

TEST_F(EngineFurnitureTest, ZeroLineOnlyLabelsMinimumMiddleAndMaximum) {
  pane.SetIsDrawVGridOnlyZero(1);
  EXPECT_EQ(pane.GetValueDivisions(), 1);
  pane.SetPriceRange(200, -200);
  Reset();
  pane.DrawGrid(&dc);
  EXPECT_EQ(DottedGridYs().size(), 3u);
  Reset();
  pane.DrawPriceData(&dc);
  // Value decimals 2: -200 reads "- 2.00", 0 reads "0", 200 reads "2.00".
  EXPECT_EQ(Texts(), (std::vector<std::string>{"- 2.00", "0", "2.00"}));
  const auto& texts = Recorded().texts;
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_GT(texts[0].position.y, texts[2].position.y) << "the minimum at the bottom";
}

TEST_F(EngineFurnitureTest, ValueLabelsStayInsideThePaneAndTakeTheAxisDivisor) {
  pane.SetIsDrawKeepSpace(0);
  pane.SetPriceRange(300, 0);
  ASSERT_EQ(pane.GetValueDivisions(), 3);
  Reset();
  pane.DrawPriceData(&dc);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "1.00", "2.00", "3.00"}));
  // The top and bottom labels sit on the pane's edges: they are kept inside it.
  for (const auto& t : Recorded().texts) {
    EXPECT_GE(t.bounds.top, 0) << t.text;
    EXPECT_LE(t.bounds.bottom, 200) << t.text;
    EXPECT_GE(t.bounds.left, 600 - 68) << t.text;
  }
  pane.SetPriceDataExpand(10);
  Reset();
  pane.DrawPriceData(&dc);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0.10", "0.20", "0.30"}));
}

TEST_F(EngineFurnitureTest, CaptionItemsRunLeftToRightAndStopNearTheEnd) {
  pane.SetIndicatorName("KD");
  std::vector<STACaptionItem> items;
  for (int k = 0; k < 40; ++k) {
    STACaptionItem item;
    item.label.Format("L%d", k);
    item.value.Format("%d", k * 11);
    item.color = 0x0000FF;
    item.sign = k % 2;
    items.push_back(item);
  }
  Reset();
  pane.DrawCaptionItems(&dc, items, 1);
  const auto rec = Recorded();
  const auto* name = rec.FindText("KD");
  const auto* first = rec.FindText("L0");
  const auto* second = rec.FindText("L1");
  ASSERT_TRUE(name && first && second);
  EXPECT_LT(name->position.x, first->position.x);
  EXPECT_LT(first->position.x, second->position.x);
  EXPECT_EQ(first->color, 0x0000FFu);
  EXPECT_EQ(rec.FindText("L39"), nullptr) << "the line stops before the data width - 100";
  long lastLabelX = 0;
  for (const auto& t : rec.texts)
    if (t.text[0] == 'L') lastLabelX = std::max<long>(lastLabelX, t.position.x);
  EXPECT_LT(lastLabelX, pane.GetDataWidth() - 100);
  // The name box is filled in the name background colour.
  bool nameBox = false;
  for (const auto& r : rec.rects) nameBox |= r.color == 0xA26D00;
  EXPECT_TRUE(nameBox);
}

TEST_F(EngineFurnitureTest, SignsInTheirColours) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  Reset();
  pane.DrawScSign(&dc, CRect(100, 100, 110, 115), SC_RISE, static_cast<COLORREF>(-1));
  pane.DrawScSign(&dc, CRect(200, 100, 210, 115), SC_FALL, static_cast<COLORREF>(-1));
  std::set<COLORREF> colours;
  for (const auto& r : Recorded().rects) colours.insert(r.color);
  EXPECT_TRUE(colours.count(palette->GetColor(4)));
  EXPECT_TRUE(colours.count(palette->GetColor(8)));
}

TEST_F(EngineFurnitureTest, PressureSupportButtonCaption) {
  pane.SetPressureSupportButtonName(0);
  EXPECT_EQ(pane.GetPressureSupportButtonName(), "分價");
  pane.SetPressureSupportButtonName(3);
  EXPECT_EQ(pane.GetPressureSupportButtonName(), "分價(3)");
  EXPECT_EQ(pane.GetCheckPressSupportLineBtnPos(), CRect(600 - 68 + 3, 184, 600 - 68 + 15, 196));
}

TEST_F(EngineFurnitureTest, DailyTagsAtPitchTwoUseTheMediumList) {
  // Trading days (no weekends) at a pitch of 2 pixels: month starts about 21 bars (42 pixels)
  // apart lie between 15 and the label width 50, so only January, June and October starts stay.
  std::vector<_StTa> bars;
  for (const _StTa& bar : DailyBars(2023, 1, 1, 365)) {
    static const int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = bar.year + 1911 - (bar.month < 3 ? 1 : 0);
    const int weekday = (y + y / 4 - y / 100 + y / 400 + kMonthOffset[bar.month - 1] + bar.day) % 7;
    if (weekday != 0 && weekday != 6) bars.push_back(bar);
  }
  const std::vector<long> tags = TagsOf(bars, StdDay, 186);
  ASSERT_EQ(tags.size(), 2u) << "the June and October starts of the page";
  PlainPricePane p;
  SetUpPane(p, IT_KD, CRect(0, 0, 600, 200));
  p.SetUserWishPerPageNum(186);
  p.ResetParameter();
  Deliver(p, bars, StdDay);
  ASSERT_GT(p.GetTickIntervalPixels(), 1.9);
  ASSERT_LT(p.GetTickIntervalPixels(), 2.1);
  for (long t : tags) {
    const _StTa* bar = p.GetPriceRecord(p.GetPosStart() + t);
    ASSERT_NE(bar, nullptr);
    const _StTa* before = p.GetPriceRecord(p.GetPosStart() + t - 1);
    ASSERT_NE(before, nullptr);
    EXPECT_NE(before->month, bar->month) << "the first bar of a month";
    EXPECT_TRUE(bar->month == 1 || bar->month == 6 || bar->month == 10) << int(bar->month);
  }
}

TEST_F(EngineFurnitureTest, OneMinuteTagsAtPitchOneMarkDayChanges) {
  // Three trading mornings of 270 one-minute bars: half-hour tags would be 30 pixels apart.
  std::vector<_StTa> bars;
  for (int day = 3; day <= 5; ++day) {
    auto morning = MinuteBars(2024, 6, day, 9, 0, 270, 1);
    bars.insert(bars.end(), morning.begin(), morning.end());
  }
  PlainPricePane p;
  SetUpPane(p, IT_KD, CRect(0, 0, 600, 200));
  p.SetUserWishPerPageNum(377);  // pitch 382 / 382 = 1
  p.ResetParameter();
  Deliver(p, bars, Std1Min);
  ASSERT_DOUBLE_EQ(p.GetTickIntervalPixels(), 1.0);
  ASSERT_FALSE(p.GetDateTagPos().empty());
  for (long t : p.GetDateTagPos()) {
    const _StTa* bar = p.GetPriceRecord(p.GetPosStart() + t);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->hour * 100 + bar->minute, 900) << "the first bar of a day";
  }
}

TEST_F(EngineFurnitureTest, OneDatedRecordHasOneTag) {
  const std::vector<long> tags = TagsOf({MakeDay(2024, 3, 5, 10)}, StdDay, 100);
  EXPECT_EQ(tags, (std::vector<long>{99}));
}

// Bars of one kind from a date: a week or a month apart, or five hourly bars a day.
std::vector<_StTa> WeekBars(int year, int month, int day, int count) {
  std::vector<_StTa> bars;
  _StTa bar = MakeDay(year, month, day, 100);
  for (int k = 0; k < count; ++k, HistoryRecord::StepRecordDate(bar, 7)) bars.push_back(bar);
  return bars;
}
std::vector<_StTa> MonthBars(int year, int count) {
  std::vector<_StTa> bars;
  for (int k = 0; k < count; ++k) bars.push_back(MakeDay(year + k / 12, k % 12 + 1, 1, 100));
  return bars;
}
std::vector<_StTa> HourBars(int days) {
  std::vector<_StTa> bars;
  _StTa day = MakeDay(2024, 1, 1, 100);
  for (int d = 0; d < days; ++d, HistoryRecord::StepRecordDate(day, 1))
    for (int hour = 9; hour <= 13; ++hour) {
      _StTa bar = day;
      bar.hour = static_cast<uint8_t>(hour);
      bars.push_back(bar);
    }
  return bars;
}

TEST_F(EngineFurnitureTest, TagsOfWeekMonthAndOtherMinutePeriods) {
  const struct {
    const char* what;
    std::vector<_StTa> bars;
    EStdHistory period;
    int perPage;
    std::vector<long> tags;
  } cases[] = {
      // Weeks from Monday 2020-01-06, pitch 382 / 35: a month change after an even month (March,
      // May and July starts); 98 pixels apart, wider than the label.
      {"weeks", WeekBars(2020, 1, 6, 30), StdWeek, 30, {8, 17, 26}},
      // Months from 1996, pitch 382 / 305: year starts just over 15 pixels apart take the medium
      // list (the years after one divisible by 5), whose last entry becomes the page's last year
      // start.
      {"months", MonthBars(1996, 300), StdMonth, 300, {60, 120, 180, 288}},
      {"months, wide", MonthBars(2019, 30), StdMonth, 30, {12, 24}},
      // Sixty-minute bars, five a day, pitch 382 / 305: day changes 6.26 pixels apart take the
      // major list, every tenth day.
      {"hours", HourBars(60), Std60Min, 300, {50, 100, 150, 200, 250}},
  };
  for (const auto& c : cases) EXPECT_EQ(TagsOf(c.bars, c.period, c.perPage), c.tags) << c.what;
}

TEST_F(EngineFurnitureTest, FramesByModeAndFocus) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  auto box = [&](const Platform::Recording& rec) {
    std::set<std::tuple<long, long, long, long, COLORREF, int>> sides;
    for (const auto& l : rec.lines) sides.insert({l.from.x, l.from.y, l.to.x, l.to.y, l.color, l.width});
    return sides;
  };
  auto sides = [](long l, long t, long r, long b, COLORREF c, int w) {
    return std::set<std::tuple<long, long, long, long, COLORREF, int>>{
        {l, t, r, t, c, w}, {r, t, r, b, c, w}, {r, b, l, b, c, w}, {l, b, l, t, c, w}};
  };
  Reset();
  pane.DrawMainGridLine(&dc);
  EXPECT_EQ(box(Recorded()), sides(0, 2, 598, 198, 0xC8C8C8, 1));
  pane.SetIndicatorFocus(1);
  Reset();
  pane.DrawMainGridLine(&dc);
  EXPECT_EQ(box(Recorded()), sides(0, 2, 598, 198, palette->GetColor(320), 3));
  Reset();
  pane.DrawBoundFrame(&dc);
  const COLORREF frame = palette->GetColor(336);  // a pen of width 0 draws one pixel wide
  EXPECT_EQ(box(Recorded()), sides(150, -1, 150 + 382, 2 + 193, frame, 1));
  // The simple element: the frame takes in the axis and, in a main window, the bar box below.
  PlainPricePane simple;
  SetUpPane(simple, IT_KD, CRect(0, 0, 600, 200), OrderType::ETA_MODE_SIMPLE_KLINE);
  simple.SetMainWindow(1);
  simple.SetRectSize(CRect(0, 0, 600, 200));
  Reset();
  simple.DrawBoundFrame(&dc);
  const long right = 2 + simple.GetDataWidth() + 68 - 5, bottom = 30 + simple.GetDataHeight() + 22;
  EXPECT_EQ(box(Recorded()), sides(2, -1, right, bottom, frame, 1));
  Reset();
  simple.DrawMainGridLine(&dc);
  EXPECT_EQ(box(Recorded()), sides(0, 2, 598, 198, frame, 1));
}

TEST_F(EngineFurnitureTest, VerticalGridLinesAtTheTags) {
  PlainPricePane p;
  SetUpPane(p, IT_KD, CRect(0, 0, 600, 200));
  Deliver(p, DailyBars(2023, 1, 1, 300), StdDay);
  ASSERT_FALSE(p.GetDateTagPos().empty());
  Reset();
  p.DrawVGridLine(&dc);
  std::vector<long> xs;
  for (const auto& l : Recorded().lines)
    if (l.from.x == l.to.x) xs.push_back(l.from.x);
  std::vector<long> expected;
  for (long t : p.GetDateTagPos()) expected.push_back(p.GetSlotCenterX(t));
  EXPECT_EQ(xs, expected);
}

// The caption row is 15 pixels (top + 5 to + 20) or 17 (from the data bottom); the TA window's
// text font with the narrow left column, Microsoft JhengHei of 18 pixels, has a cell of 18.
TEST_F(EngineFurnitureTest, CaptionRowTextsAreDrawnInBoxesHoldingTheirFontsCell) {
  CFont windowFont;
  windowFont.CreateFont(-18, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
  CFont* old = dc.SelectObject(&windowFont);
  TEXTMETRIC metrics{};
  ASSERT_TRUE(dc.GetTextMetrics(&metrics));
  ASSERT_GT(metrics.tmHeight, 17) << "the font's cell is taller than the row";
  pane.SetIndicatorName("KD");
  pane.SetPriceRange(100, 0);
  STACaptionItem item;
  item.label = "K9";
  item.value = "55.20";
  item.color = 0x00FFFF;
  item.sign = SC_RISE;
  for (int box : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "box switch " << box);
    Reset();
    const std::string lines = TestSupport::TextFitLinesWhile([&] { pane.DrawCaptionItems(&dc, {item}, box); });
    EXPECT_EQ(lines, "");
    const auto rec = Recorded();
    const auto* name = rec.FindText("KD");
    const auto* label = rec.FindText("K9");
    const auto* value = rec.FindText("55.20");
    ASSERT_TRUE(name && label && value);
    // Centred on the row as before: the row's own top and bottom, less than a pixel either way.
    const long rowTop = box ? pane.GetInRectY(0, pane.GetIsDrawKeepSpace(), pane.GetHalfLog()) : 5;
    for (const auto* t : {name, label, value}) {
      EXPECT_GE(t->bounds.top, rowTop - 1) << t->text;
      EXPECT_LE(t->bounds.bottom, rowTop + (box ? 17 : 15) + 2) << t->text;
    }
  }
  dc.SelectObject(old);
}

// Every pane's name whole in its box in the TA window's text font, at its usual 17 pixels and at
// a large text level, drawn in the same face (a long name in a smaller size of it).
TEST_F(EngineFurnitureTest, EveryPaneNameFitsItsBox) {
  const std::vector<_StTa> bars = DailyBars(2024, 1, 1, 30);
  bool longest = false;
  for (const STAIndicatorTypeRow& row : TAIndicatorTypes::Rows()) {
    if (!row.create) continue;
    std::unique_ptr<CTAIndicatorBaseClass> p(row.create());
    p->SetEnableAppearLeftKBarInfo(1);
    SetUpPane(*p, row.type, CRect(0, 0, 900, 200), OrderType::ETA_MODE_MAIN);
    Deliver(*p, bars, StdDay);
    const CString name = p->GetIndicatorName();
    longest = longest || name == "價格振盪指標(PMAO)";
    for (int height : {17, 24}) {
      SCOPED_TRACE(testing::Message() << name.GetString() << " at " << height);
      CFont windowFont;
      windowFont.CreateFont(-height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
      CFont* old = dc.SelectObject(&windowFont);
      Reset();
      EXPECT_EQ(TestSupport::TextFitLinesWhile([&] { p->DrawName(&dc); }), "");
      EXPECT_NE(Recorded().FindText(name.GetString()), nullptr);
      EXPECT_EQ(dc.GetCurrentFont(), &windowFont) << "the window's font is selected again";
      dc.SelectObject(old);
    }
  }
  EXPECT_TRUE(longest) << "the longest name is among the panes";
}

// What the layout gives no room shows nothing: a pane of no height (one kept beyond the count of
// a one-pane layout) and, in the embedded modes, the name box of their 2-pixel left border.
TEST_F(EngineFurnitureTest, PanesAndNameBoxesWithNoRoomDrawNoText) {
  const std::vector<_StTa> bars = DailyBars(2024, 1, 1, 60);
  struct Case {
    const char* what;
    OrderType::ETAMode mode;
    CRect rect;
    bool paintWhole;
    bool nameShown;
  } cases[] = {
      {"a period-mode pane of no height", OrderType::ETA_MODE_PERIODS, CRect(0, 300, 600, 300), true, false},
      {"a stocks-mode pane of no height", OrderType::ETA_MODE_STOCKS, CRect(0, 300, 600, 300), true, false},
      {"a period-mode pane's name box", OrderType::ETA_MODE_PERIODS, CRect(0, 0, 600, 200), false, false},
      {"a full-window pane's name box", OrderType::ETA_MODE_MAIN, CRect(0, 0, 600, 200), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTAIndicator_Volume volume;
    volume.SetEnableAppearLeftKBarInfo(c.mode == OrderType::ETA_MODE_MAIN ? 1 : 0);
    SetUpPane(volume, IT_VOLUME, c.rect, c.mode);
    Deliver(volume, bars, StdDay);
    Reset();
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      if (c.paintWhole)
        volume.PaintIndicator(&dc);
      else
        volume.DrawName(&dc);
    });
    EXPECT_EQ(lines, "");
    if (c.nameShown)
      EXPECT_NE(Recorded().FindText("成交量(VOLUME)"), nullptr);
    else
      EXPECT_TRUE(Recorded().texts.empty()) << Recorded().texts.front().text;
  }
  // The same period-mode pane with room draws its caption.
  CTAIndicator_Volume volume;
  SetUpPane(volume, IT_VOLUME, CRect(0, 0, 600, 200), OrderType::ETA_MODE_PERIODS);
  Deliver(volume, bars, StdDay);
  Reset();
  volume.PaintIndicator(&dc);
  EXPECT_NE(Recorded().FindText("成交量(VOLUME)"), nullptr);
}

}  // namespace
