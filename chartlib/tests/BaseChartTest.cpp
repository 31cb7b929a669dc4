// The base chart: its state, grids, time positions, price lines and Y labels, drawn on the
// recording surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CVeskBaseChart.h"
#include "ChartTestSupport.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GdiplusStartupCount.h"
#include "TextFitCapture.h"

namespace {


// Exposes the protected state the tests read.
class ProbeChart : public CVeskBaseChart {
 public:
  using CVeskBaseChart::m_clrDefaultText;
  using CVeskBaseChart::m_clrLeftYText;
  using CVeskBaseChart::m_clrRightYText;
  using CVeskBaseChart::m_clrXText;
  using CVeskBaseChart::m_clrYMaxText;
  using CVeskBaseChart::m_clrYMidText;
  using CVeskBaseChart::m_clrYMinText;
  using CVeskBaseChart::m_nOverDrawOffset;
  using CVeskBaseChart::m_specAxis;
  using CVeskBaseChart::m_specMidYLine;
  using CVeskBaseChart::m_specSpecial1;
  using CVeskBaseChart::m_specSpecial2;
  using CVeskBaseChart::m_specSpecial3;
  using CVeskBaseChart::m_specXLine;
  using CVeskBaseChart::m_specXSubLine;
  using CVeskBaseChart::m_specYLine;
  using CVeskBaseChart::m_vecTickXPos;
  ProbeChart() { SetFontSize(14, 7); }
};

}  // namespace

using BaseChart = ChartSurfaceTest;

TEST_F(BaseChart, MarginsAndOverDrawFollowTheFont) {
  ProbeChart chart;
  chart.SetFontSize(14, 7);
  EXPECT_EQ(DeflatePixels(chart), (std::array<int, 4>{56, 14, 21, 28}));
  chart.SetFontSize(13, 7);
  chart.SetOverDrawLine(TRUE);
  EXPECT_EQ(chart.GetOverDrawOffset(), 6);
  chart.SetFontSize(20, 10);
  EXPECT_EQ(chart.GetOverDrawOffset(), 10);
  chart.SetOverDrawLine(FALSE);
  EXPECT_EQ(chart.GetOverDrawOffset(), 0);
}

TEST_F(BaseChart, ConstructionTakesItsColoursFromThePaletteAndItsPenDefaults) {
  CVeskPalette& palette = *CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ProbeChart chart;
  struct PenCase {
    const char* name;
    int style, width, colour;
    int gotStyle, gotWidth;
    COLORREF got;
  };
  const PenCase pens[] = {
      {"x line", PS_SOLID, 1, 302, chart.m_specXLine.style, chart.m_specXLine.width, chart.m_specXLine.color},
      {"x sub-line", PS_DOT, 2, 302, chart.m_specXSubLine.style, chart.m_specXSubLine.width,
       chart.m_specXSubLine.color},
      {"y line", PS_DOT, 2, 302, chart.m_specYLine.style, chart.m_specYLine.width, chart.m_specYLine.color},
      {"middle y line", PS_SOLID, 1, 320, chart.m_specMidYLine.style, chart.m_specMidYLine.width,
       chart.m_specMidYLine.color},
      {"axis", PS_SOLID, 2, 302, chart.m_specAxis.style, chart.m_specAxis.width, chart.m_specAxis.color},
      {"special 1", PS_SOLID, 1, 320, chart.m_specSpecial1.style, chart.m_specSpecial1.width,
       chart.m_specSpecial1.color},
      {"special 2", PS_SOLID, 1, 320, chart.m_specSpecial2.style, chart.m_specSpecial2.width,
       chart.m_specSpecial2.color},
      {"special 3", PS_SOLID, 1, 320, chart.m_specSpecial3.style, chart.m_specSpecial3.width,
       chart.m_specSpecial3.color},
  };
  for (const PenCase& c : pens) {
    EXPECT_EQ(c.gotStyle, c.style) << c.name;
    EXPECT_EQ(c.gotWidth, c.width) << c.name;
    EXPECT_EQ(c.got, palette.GetColor(c.colour)) << c.name;
  }
  const std::pair<COLORREF, int> texts[] = {{chart.m_clrDefaultText, 306}, {chart.m_clrXText, 320},
                                            {chart.m_clrLeftYText, 310},   {chart.m_clrRightYText, 320},
                                            {chart.m_clrYMaxText, 320},    {chart.m_clrYMidText, 298},
                                            {chart.m_clrYMinText, 310}};
  for (const auto& [got, entry] : texts) EXPECT_EQ(got, palette.GetColor(entry)) << "text colour " << entry;
  // the grid draws with them: the y lines 2 wide in colour 302
  chart.DrawYGrid(&dc, CRect(0, 0, 100, 100), 2, 0);
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 2u);
  EXPECT_EQ(rec.lines[0].width, 2);
  EXPECT_EQ(rec.lines[0].color, palette.GetColor(302));
}

TEST_F(BaseChart, PenSettersKeepStyleAndIgnoreUnknownSpecialIndexes) {
  ProbeChart chart;
  chart.SetXLinePen(PS_DOT, 3, RGB(1, 2, 3));
  chart.SetXLineColor(RGB(9, 9, 9));
  EXPECT_EQ(chart.m_specXLine.style, PS_DOT);
  EXPECT_EQ(chart.m_specXLine.width, 3);
  EXPECT_EQ(chart.m_specXLine.color, RGB(9, 9, 9));
  const auto before = chart.m_specSpecial1;
  chart.SetSpecialPosLinePen(4, PS_DASH, 5, RGB(5, 5, 5));
  chart.SetSpecialPosLinePen(0, PS_DASH, 5, RGB(5, 5, 5));
  EXPECT_EQ(chart.m_specSpecial1.width, before.width);
  EXPECT_EQ(chart.m_specSpecial1.color, before.color);
  chart.SetSpecialPosLinePen(1, PS_SOLID, 4, RGB(7, 7, 7));
  chart.DrawSpecialPosLine(&dc, 10, 10, 50, 10, 0);  // any other index draws with pen 1
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 1u);
  EXPECT_EQ(rec.lines[0].color, RGB(7, 7, 7));
  EXPECT_EQ(rec.lines[0].width, 4);
}

TEST_F(BaseChart, XStringsReadAsClockTimes) {
  ProbeChart chart;
  chart.SetXInforNew({"09:00", "10:30", "13:45"});
  EXPECT_EQ(chart.GetXInforSecond(), (std::vector<LONG>{32400, 37800, 49500}));
  chart.SetXInforNew({"12"});
  EXPECT_EQ(chart.GetXInforSecond(), (std::vector<LONG>{43200}));
  chart.SetXInforNew({});
  EXPECT_EQ(chart.GetXInforSecond(), (std::vector<LONG>{43200}));
}

TEST_F(BaseChart, TimePositionsOfATradingDay) {
  ProbeChart chart;
  const CRect rc(10, 0, 280, 100);
  const LONG end = Packed(13, 30), start = Packed(9, 0);
  struct Case {
    LONG time;
    int x;
  };
  const Case cases[] = {{Packed(9, 0, 30), 11},  {Packed(13, 29, 59), 280}, {Packed(8, 59), 11},
                        {Packed(13, 30), 283},   {Packed(14, 0), 283},      {Packed(10, 0), 71}};
  for (const Case& c : cases)
    EXPECT_EQ(chart.GetXPosByTime(rc, end, start, c.time, CVeskBaseChart::TICK_MINUTE, 0), c.x) << std::hex << c.time;
  EXPECT_EQ(chart.m_vecTickXPos.size(), 273u);
  EXPECT_FLOAT_EQ(chart.GetTickXPosStep(), 1.0f);
  EXPECT_EQ(chart.GetXPosByTime(rc, start, start, Packed(10, 0), CVeskBaseChart::TICK_MINUTE, 0), -1);
  // same width at another left edge: the table is kept
  EXPECT_EQ(chart.GetXPosByTime(CRect(110, 0, 380, 100), end, start, Packed(9, 0, 30), CVeskBaseChart::TICK_MINUTE, 0),
            11);
  LONG t = 0;
  ASSERT_TRUE(chart.GetTimeByXPos(71, t));
  EXPECT_EQ(t, Packed(10, 0));
  EXPECT_FALSE(chart.GetTimeByXPos(5, t));
}

TEST_F(BaseChart, ShiftedSessionPlacesEarlyTimesOnTheFirstSlot) {
  ProbeChart chart;
  chart.SetOffsetMinTick(15 * 60);
  const CRect rc(0, 0, 840, 100);
  const LONG start = Packed(1, 0), end = Packed(15, 0);
  // 15:30 lies 30 minutes into the shifted day, which is before the shifted start of 01:00
  const int early = chart.GetXPosByTime(rc, end, start, Packed(15, 30), CVeskBaseChart::TICK_MINUTE, 0);
  ASSERT_FALSE(chart.m_vecTickXPos.empty());
  EXPECT_EQ(early, static_cast<int>(chart.m_vecTickXPos.front()));
  // 17:00 is 60 minutes after the start: slot 60
  const int later = chart.GetXPosByTime(rc, end, start, Packed(17, 0), CVeskBaseChart::TICK_MINUTE, 0);
  EXPECT_EQ(later, static_cast<int>(chart.m_vecTickXPos[60]));
  const int unshifted = chart.GetXPosByTime(rc, end, start, Packed(17, 0), CVeskBaseChart::TICK_MINUTE, 1);
  EXPECT_EQ(unshifted, static_cast<int>(chart.m_vecTickXPos.back()));
}

TEST_F(BaseChart, GridsAndAxesRestoreThePen) {
  ProbeChart chart;
  CPen* before = dc.GetCurrentPen();
  const HGDIOBJ beforeHandle = before ? before->m_hObject : nullptr;
  chart.DrawYGrid(&dc, CRect(0, 0, 100, 100), 4, 0);
  EXPECT_EQ(HorizontalLineYs(), (std::vector<int>{75, 50, 25, 0}));
  Reset();
  chart.DrawYGrid(&dc, CRect(0, 0, 100, 100), 4, 1);
  EXPECT_EQ(chart.GetHorizontalLineOffSet(), 12);
  EXPECT_EQ(HorizontalLineYs(), (std::vector<int>{78, 56, 34, 12}));
  chart.DrawAxis(&dc, CRect(0, 0, 100, 100));
  EXPECT_EQ(dc.GetCurrentPen()->m_hObject, beforeHandle);
  Reset();
  chart.DrawXSubXGrid(&dc, CRect(0, 0, 100, 100), 4, 0);
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 4u);
  EXPECT_EQ(rec.lines[0].width, 1);  // main
  EXPECT_EQ(rec.lines[1].width, 2);  // sub
  EXPECT_EQ(rec.lines[2].width, 1);
  EXPECT_EQ(rec.lines[1].from.x, 25);
}

// The grid's default pens as the user sees them: the horizontal grid and the sub-lines dotted two
// pixels wide, with gaps, the main lines and the axis solid.
TEST_F(BaseChart, TheDefaultGridIsDottedAndTheAxisSolid) {
  ProbeChart chart;
  dc.FillSolidRect(0, 0, 300, 300, RGB(0, 0, 0));
  // a colour of their own, their default styles and widths kept
  const COLORREF grid = RGB(200, 200, 200);
  chart.SetYLineColor(grid);
  chart.SetXSubLineColor(grid);
  chart.SetXLineColor(grid);
  chart.SetAxisColor(grid);
  Reset();
  chart.DrawYGrid(&dc, CRect(0, 0, 200, 200), 2, 0);
  chart.DrawXSubXGrid(&dc, CRect(0, 0, 200, 200), 2, 0);
  chart.DrawAxis(&dc, CRect(0, 0, 200, 200));
  struct Seen {
    const char* what;
    bool horizontal;
    int at, style, width;
  };
  const Seen seen[] = {{"y grid", true, 100, PS_DOT, 2}, {"x sub-line", false, 100, PS_DOT, 2},
                       {"x main line", false, 0, PS_SOLID, 1}, {"bottom axis", true, 200, PS_SOLID, 2}};
  const auto rec = Recorded();
  for (const Seen& s : seen) {
    const Platform::RecordedLine* line = nullptr;
    for (const auto& l : rec.lines)
      if (s.horizontal ? (l.from.y == s.at && l.to.y == s.at && l.from.x != l.to.x)
                       : (l.from.x == s.at && l.to.x == s.at && l.from.y != l.to.y))
        if (!line) line = &l;
    ASSERT_NE(line, nullptr) << s.what;
    EXPECT_EQ(line->style, s.style) << s.what;
    EXPECT_EQ(line->width, s.width) << s.what;
  }
  // along the dotted y grid the grid colour alternates with the background
  int changes = 0;
  for (int x = 20; x < 180; ++x) changes += (dc.GetPixel(x, 100) == grid) != (dc.GetPixel(x + 1, 100) == grid);
  EXPECT_GE(changes, 40);
}

TEST_F(BaseChart, TimeGridLinesByTypeAndTheGreyFrame) {
  ProbeChart chart;
  const COLORREF main = RGB(1, 1, 0xF0), sub = RGB(2, 0xF0, 2), grey = 0xA8A8A8;
  chart.SetXLinePen(PS_SOLID, 1, main);
  chart.SetXSubLinePen(PS_SOLID, 3, sub);
  const CRect rc(10, 0, 280, 100);
  const LONG end = Packed(13, 30), start = Packed(9, 0);
  const std::vector<CVeskBaseChart::STimeLine> lines = {{Packed(9, 0), 0}, {Packed(10, 0), 1}};
  struct Line {
    int x1, y1, x2, y2;
    COLORREF color;
    bool operator==(const Line&) const = default;
  };
  auto drawn = [&](bool withGrey) {
    std::vector<Line> out;
    for (const auto& l : Recorded().lines)
      if ((l.color == grey) == withGrey) out.push_back({l.from.x, l.from.y, l.to.x, l.to.y, l.color});
    return out;
  };
  // a sub-line: a tick mark under the axis only when there is a left unit
  chart.DrawXGridByTime(&dc, rc, end, start, lines, 0, 0, CVeskBaseChart::TICK_MINUTE);
  EXPECT_EQ(drawn(false), (std::vector<Line>{{11, 100, 11, 0, main}}));
  Reset();
  chart.SetLeftUnit("元", 0);
  chart.DrawXGridByTime(&dc, rc, end, start, lines, 0, 0, CVeskBaseChart::TICK_MINUTE);
  EXPECT_EQ(drawn(false), (std::vector<Line>{{11, 100, 11, 0, main}, {71, 100, 71, 105, main}}));
  Reset();
  chart.DrawXGridByTime(&dc, rc, end, start, lines, 0, 1, CVeskBaseChart::TICK_MINUTE);
  EXPECT_EQ(drawn(false), (std::vector<Line>{{11, 100, 11, 0, main}, {71, 100, 71, 0, sub}}));
  // the grey frame at the right and at the top
  bool right = false, top = false;
  for (const Line& l : drawn(true)) {
    right = right || (l.x1 == l.x2 && std::abs(l.x1 - rc.right) <= 1);
    top = top || (l.y1 == l.y2 && std::abs(l.y1 - rc.top) <= 1);
  }
  EXPECT_TRUE(right);
  EXPECT_TRUE(top);
  Reset();
  chart.SetIsDrawRTLine(FALSE);
  chart.DrawXGridByTime(&dc, rc, end, start, lines, 0, 1, CVeskBaseChart::TICK_MINUTE);
  EXPECT_TRUE(drawn(true).empty());
  Reset();
  chart.DrawXGridByTime(&dc, rc, start, start, lines, 0, 1, CVeskBaseChart::TICK_MINUTE);
  chart.DrawXGridByTime(&dc, rc, end, start, {}, 0, 1, CVeskBaseChart::TICK_MINUTE);
  EXPECT_TRUE(Recorded().Empty());
}

TEST_F(BaseChart, XStringsInEqualCellsAndRangeLabels) {
  ProbeChart chart;
  chart.SetXInfor(std::vector<CString>{"A", "B", "C", "D"});
  chart.SetXTextFormatFlag(DT_LEFT);
  chart.DrawXGridTextString(&dc, CRect(100, 0, 300, 100), 0);  // four cells of 50
  const auto& cells = chart.GetXStringRects();
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0], CRect(100, 102, 300, 117));  // the band first
  EXPECT_EQ(cells[2], CRect(150, 102, 200, 117));
  const auto* c = Recorded().FindText("C");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bounds.left, 200);  // drawn with the stored format
  chart.DrawXGridTextString(&dc, CRect(100, 0, 300, 100), 8);  // eight cells of 25
  EXPECT_EQ(chart.GetXStringRects()[2], CRect(125, 102, 150, 117));
  Reset();
  chart.DrawXGridTextWithRange(&dc, CRect(100, 0, 400, 100), 2.0, 1.0, 3, 0, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1.0", "1.5", "2.0"}));
  Reset();
  chart.DrawXGridTextWithRange(&dc, CRect(100, 0, 400, 100), 2.0, 1.0, 1, 0, 1);
  chart.SetXInfor(std::vector<CString>{});
  chart.DrawXGridTextString(&dc, CRect(100, 0, 300, 100), 0);
  EXPECT_TRUE(Recorded().Empty());
}

TEST_F(BaseChart, XLabelsWiderThanACellTakeAStrideOfTwo) {
  ProbeChart chart;
  chart.SetXInfor(std::vector<CString>{"aa00", "aa01", "aa02", "aa03", "aa04", "aa05", "aa06", "aa07"});
  chart.DrawXGridText(&dc, CRect(100, 0, 400, 100), 0);  // cells of 30 px, labels 35 px wide
  const auto texts = Texts();
  EXPECT_EQ(texts, (std::vector<std::string>{"aa00", "aa02", "aa04", "aa06"}));
}

TEST_F(BaseChart, YLabelsBottomUpSkipLinesATextCannotFit) {
  struct Case {
    LONG fontHeight;
    LONG lines;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {14, 10, {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00", "10.00"}},
      {25, 10, {"2.00", "4.00", "6.00", "8.00", "10.00"}},
      {25, 9, {"3.00", "5.00", "7.00", "9.00"}},
      {40, 10, {"2.00", "4.00", "6.00", "8.00", "10.00"}},  // q exactly 2: every second line
  };
  for (const Case& c : cases) {
    Reset();
    ProbeChart chart;
    chart.SetFontSize(c.fontHeight, 7);
    chart.SetYCells(c.lines);
    chart.DrawYGridText(&dc, CRect(100, 50, 400, 250), c.lines, 0);
    std::vector<std::string> numbers;
    for (const auto& t : Texts())
      if (!t.empty()) numbers.push_back(t);
    EXPECT_EQ(numbers, c.shown) << c.fontHeight << "/" << c.lines;
  }
}

TEST_F(BaseChart, PriceLinesSplitAtTheReference) {
  ProbeChart chart;
  chart.SetYMaxTextColor(RGB(200, 0, 0));
  chart.SetYMidTextColor(RGB(0, 0, 200));
  chart.SetYMinTextColor(RGB(0, 200, 0));
  CVeskBaseChart::_SDataInfor d;
  d.lMax = 110, d.lRef = 100, d.lMin = 90, d.nDivisor = 1;
  for (LONG v = 90; v <= 110; v += 2) d.vecLevels.push_back(v);
  const CRect rc(100, 0, 400, 200);
  chart.DrawHorizontalLineWithTextByRange(&dc, rc, d, 0xFFFFFFFFu);
  auto ys = HorizontalLineYs();
  for (int y : {200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 0})
    EXPECT_NE(std::find(ys.begin(), ys.end(), y), ys.end()) << y;
  const auto rec = Recorded();
  ASSERT_NE(rec.FindText("100"), nullptr);
  EXPECT_EQ(rec.FindText("100")->color, RGB(0, 0, 200));
  ASSERT_NE(rec.FindText("110"), nullptr);
  EXPECT_EQ(rec.FindText("110")->color, RGB(200, 0, 0));
  ASSERT_NE(rec.FindText("90"), nullptr);
  EXPECT_EQ(rec.FindText("90")->color, RGB(0, 200, 0));
  for (const char* shown : {"92", "94", "96", "98", "102", "104", "106", "108"})
    EXPECT_NE(rec.FindText(shown), nullptr) << shown;
  {
    // a 25-px font: every second level from the middle, and the label below the top would cross
    // the top edge, so the labels next to both edges are dropped
    Reset();
    ProbeChart big;
    big.SetFontSize(25, 7);
    big.DrawHorizontalLineWithTextByRange(&dc, rc, d, 0xFFFFFFFFu);
    const auto bigRec = Recorded();
    for (const char* shown : {"96", "100", "104", "110", "90"}) EXPECT_NE(bigRec.FindText(shown), nullptr) << shown;
    for (const char* hidden : {"92", "94", "98", "102", "106", "108"})
      EXPECT_EQ(bigRec.FindText(hidden), nullptr) << hidden;
  }

  Reset();
  chart.SetIsDrawRTLine(FALSE);
  const auto keep = chart.m_specYLine;
  chart.DrawHorizontalLineWithTextByRange(&dc, rc, d, 0xFFFFFFFFu);
  bool dashedTop = false;
  for (const auto& l : Recorded().lines)
    if (l.from.y == 0 && l.to.y == 0 && l.color == 0x9B9B9B) dashedTop = true;
  EXPECT_TRUE(dashedTop);
  EXPECT_EQ(chart.m_specYLine.style, keep.style);
  EXPECT_EQ(chart.m_specYLine.color, keep.color);

  Reset();
  d.lMax = 100;  // no upper half
  chart.DrawHorizontalLineWithTextByRange(&dc, rc, d, 0xFFFFFFFFu);
  EXPECT_TRUE(Recorded().Empty());
}

TEST_F(BaseChart, MiddleLineOfThePlainGrid) {
  ProbeChart chart;
  chart.SetMidYLinePen(PS_SOLID, 1, RGB(1, 1, 1));
  chart.DrawHorizontalLine(&dc, CRect(0, 0, 100, 100), 5);
  const auto rec = Recorded();
  ASSERT_EQ(rec.lines.size(), 6u);
  EXPECT_EQ(rec.lines.back().from.y, 40);  // two steps below the top
  EXPECT_EQ(rec.lines.back().color, RGB(1, 1, 1));
}

TEST_F(BaseChart, VolumeLabelsCountTheRightSideFromZero) {
  ProbeChart chart;
  chart.DrawHorizontalText(&dc, CRect(100, 0, 400, 200), 1500, 500, 10, 1, 1, 0, DT_LEFT, 0, 0xFFFFFFFFu);
  const auto texts = Texts();
  EXPECT_TRUE(Contains(texts, "1,500") || Contains(texts, "1500"));  // left: from nMin
  EXPECT_TRUE(Contains(texts, "100"));                                 // right: i x step
  EXPECT_TRUE(Contains(texts, "600"));
}

TEST_F(BaseChart, ABoxedLeftUnitStandsInADarkBox) {
  CVeskPalette& palette = *CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ProbeChart chart;
  chart.SetLeftUnit("張", 1);
  chart.DrawHorizontalText(&dc, CRect(100, 0, 400, 200), 1500, 500, 10, 1, 0, 0, DT_LEFT, 0, 0xFFFFFFFFu);
  auto rec = Recorded();
  const Platform::RecordedRect* box = nullptr;
  for (const auto& r : rec.rects)
    if (r.color == 0x3C3C3C) box = &r;
  ASSERT_NE(box, nullptr);
  // from x 2 to 3 past the labels' right edge (100 less half a character), one line from the bottom label
  EXPECT_EQ(box->rect.left, 2);
  EXPECT_EQ(box->rect.right, 99);
  EXPECT_EQ(box->rect.top, 193);
  const auto* unit = rec.FindText("張");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->color, palette.GetColor(306));
  Reset();
  chart.SetLeftUnit("張", 0);
  chart.DrawHorizontalText(&dc, CRect(100, 0, 400, 200), 1500, 500, 10, 1, 0, 0, DT_LEFT, 0, 0xFFFFFFFFu);
  rec = Recorded();
  for (const auto& r : rec.rects) EXPECT_NE(r.color, 0x3C3C3Cu);
  ASSERT_NE(rec.FindText("張"), nullptr);
  EXPECT_EQ(rec.FindText("張")->bounds.right, 96);  // right-aligned on the labels' edge
}

TEST_F(BaseChart, ATwoLineLeftUnitGetsTwoLinesOfHeight) {
  CFont font;
  ASSERT_TRUE(font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "細明體"));
  CFont* old = dc.SelectObject(&font);
  TEXTMETRICA tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  ProbeChart chart;
  chart.SetFontSize(tm.tmHeight, 7);
  chart.SetLeftUnit("張\n(%)", 0);
  chart.SetRightUnit("值\n(%)");
  const std::string lines = TestSupport::TextFitLinesWhile([&] {
    chart.DrawHorizontalText(&dc, CRect(100, 0, 400, 200), 1500, 500, 4, 1, 1, 0, DT_LEFT, 0, 0xFFFFFFFFu);
  });
  dc.SelectObject(old);
  EXPECT_TRUE(Contains(Texts(), "(%)"));
  EXPECT_EQ(lines.find("(%)"), std::string::npos) << lines;
}

TEST_F(BaseChart, OpenDivisorsDrawNothing) {
  ProbeChart chart;
  const CRect rc(100, 0, 400, 200);
  chart.DrawHorizontalText(&dc, rc, 100, 0, 0, 1, 1, 1, DT_LEFT, 1, 0xFFFFFFFFu);
  chart.DrawYGridTextBylossBenefit(&dc, rc, 0, 100, -100, 0, 2);
  EXPECT_TRUE(chart.DrawFitYGridText(&dc, rc, 2000000, 5, 1));  // no fit-scale row
  EXPECT_FALSE(chart.DrawYGridTextEx(&dc, rc, 10, 5, 0, 1, 2));
  chart.DrawSymYGridText(&dc, rc, 10, 0, 1);
  chart.DrawJumpYGridText(&dc, rc, 10, 0, 5, 0, 0);
  chart.SetYCells(0);
  chart.DrawYGridText(&dc, rc, 10, 0);
  chart.DrawXSubXGrid(&dc, rc, 4, 60, 0, 0);
  chart.DrawXGrid(&dc, rc, 0, 0);
  for (const auto& t : Texts()) EXPECT_TRUE(t.empty()) << t;
  EXPECT_TRUE(Recorded().lines.empty());
}

TEST_F(BaseChart, MiddleLayoutAndProfitLossLabels) {
  ProbeChart chart;
  const CRect rc(100, 0, 400, 400);
  EXPECT_TRUE(chart.DrawYGridTextEx(&dc, rc, 110, 110, 90, 9, 2));
  EXPECT_FALSE(chart.DrawYGridTextEx(&dc, rc, 110, 110.01, 90, 9, 2));
  Reset();
  chart.SetYMidTextColor(RGB(0, 0, 200));
  ASSERT_TRUE(chart.DrawYGridTextEx(&dc, rc, 110, 100, 90, 9, 0));
  auto texts = Texts();
  for (const char* t : {"90", "95", "100", "105", "110", "92", "108"}) EXPECT_TRUE(Contains(texts, t)) << t;
  COLORREF lastMid = 0;
  for (const auto& t : Recorded().texts)
    if (t.text == "100") lastMid = t.color;  // the middle value is drawn last, over the plain label
  EXPECT_EQ(lastMid, RGB(0, 0, 200));

  Reset();
  chart.DrawYGridTextBylossBenefit(&dc, CRect(100, 0, 400, 400), 0, 2000, -2000, -500, 0);
  texts = Texts();
  EXPECT_TRUE(Contains(texts, "-1,500") || Contains(texts, "-1500"));
  for (const auto& t : texts) EXPECT_EQ(t.find("--"), std::string::npos);
}

TEST_F(BaseChart, UnderlinedTailOfANumber) {
  ProbeChart chart;
  chart.DrawUnderlineString(&dc, CRect(0, 0, 400, 20), 2, "123.45", "", 1);
  const auto rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 2u);
  EXPECT_EQ(rec.texts[0].text, "45");
  EXPECT_TRUE(rec.texts[0].underline);
  EXPECT_EQ(rec.texts[1].text, "123.");
  EXPECT_FALSE(rec.texts[1].underline);
  EXPECT_EQ(rec.texts[1].bounds.right, rec.texts[0].bounds.left);  // right-aligned together
  EXPECT_EQ(rec.texts[0].bounds.right, 400);
  Reset();
  chart.DrawUnderlineString(&dc, CRect(0, 0, 400, 20), 0, "123.45", "", 1);
  ASSERT_EQ(Recorded().texts.size(), 1u);
  EXPECT_FALSE(Recorded().texts[0].underline);
}

TEST_F(BaseChart, UnderlinedTailShrinksKeepsItsUnitMarkAndTrimsAWideText) {
  CFont font;
  ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, CHINESEBIG5_CHARSET, 0, 0, 0, 0, "細明體"));
  CFont* old = dc.SelectObject(&font);
  ProbeChart chart;
  chart.DrawUnderlineString(&dc, CRect(0, 0, 400, 20), 2, "12.34K", "K", 0);
  auto rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 3u);
  EXPECT_EQ(rec.texts[0].text, "K");  // the unit mark at the right edge, in the plain font
  EXPECT_FALSE(rec.texts[0].underline);
  EXPECT_EQ(rec.texts[0].bounds.right, 400);
  EXPECT_EQ(rec.texts[1].text, "34");
  EXPECT_TRUE(rec.texts[1].underline);
  EXPECT_LT(std::abs(rec.texts[1].height), std::abs(rec.texts[0].height));  // 3 points smaller
  EXPECT_EQ(rec.texts[1].bounds.right, rec.texts[0].bounds.left);
  EXPECT_EQ(rec.texts[2].text, "12.");
  EXPECT_EQ(rec.texts[2].height, rec.texts[0].height);
  EXPECT_EQ(rec.texts[2].bounds.right, rec.texts[1].bounds.left);
  EXPECT_EQ(dc.GetCurrentFont()->m_hObject, font.m_hObject);  // the caller's font selected again
  // too wide for its box: a character goes with one of the underlined ones while more than one
  // is underlined, at most two
  struct Trim {
    int underline;
    const char* text;
    std::vector<std::string> drawn;
  };
  const Trim trims[] = {{2, "123.45", {"4", "123."}}, {3, "123.456", {"4", "123."}}, {4, "12.3456", {"34", "12."}},
                        {1, "123.45", {"5", "123.4"}}};
  for (const Trim& t : trims) {
    Reset();
    chart.DrawUnderlineString(&dc, CRect(0, 0, 20, 20), t.underline, t.text, "", 1);
    EXPECT_EQ(Texts(), t.drawn) << t.text << " " << t.underline;
  }
  dc.SelectObject(old);
}

TEST_F(BaseChart, TimedLabelsAndOptionalOnes) {
  ProbeChart chart;
  chart.SetXInfor(std::vector<CVeskBaseChart::STimeString>{
      {Packed(9, 0), "09:00", FALSE}, {Packed(10, 0), "10:00", TRUE}, {Packed(11, 0), "11:00", FALSE}});
  const CRect rc(100, 0, 370, 100);
  chart.DrawXGridTextByTime(&dc, rc, Packed(13, 30), Packed(9, 0), 0, CVeskBaseChart::TICK_MINUTE);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"09:00", "11:00"}));
  Reset();
  chart.SetXInfor(std::vector<CVeskBaseChart::STimeString>{
      {Packed(9, 0), "09:00", FALSE}, {Packed(10, 0), "10:00", TRUE}, {Packed(11, 0), "11:00", FALSE}});
  chart.DrawXGridTextByTime(&dc, rc, Packed(13, 30), Packed(9, 0), 1, CVeskBaseChart::TICK_MINUTE);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"09:00", "10:00", "11:00"}));
  const auto rec = Recorded();
  const auto* label = rec.FindText("10:00");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR((label->bounds.left + label->bounds.right) / 2, 161, 2);  // centred on the slot of 10:00
}

TEST_F(BaseChart, SymmetricLabelsAroundTheMidpointAndFitScaleLabels) {
  ProbeChart chart;
  chart.SetYMaxTextColor(RGB(200, 0, 0));
  chart.SetYMidTextColor(RGB(0, 0, 200));
  chart.SetYMinTextColor(RGB(0, 200, 0));
  chart.DrawSymYGridText(&dc, CRect(100, 0, 400, 400), 10, 0, 11);
  const auto texts = Texts();
  for (const char* t : {"-4.00", "-1.00", "+1.00", "+4.00"}) EXPECT_TRUE(Contains(texts, t)) << t;
  EXPECT_FALSE(Contains(texts, "+0.00"));  // the middle line carries the midpoint itself
  struct Edge {
    const char* text;
    COLORREF color;
  };
  for (const Edge& e : {Edge{"+5.00", RGB(200, 0, 0)}, Edge{"5.00", RGB(0, 0, 200)}, Edge{"-5.00", RGB(0, 200, 0)}}) {
    const auto* found = Recorded().FindText(e.text);
    ASSERT_NE(found, nullptr) << e.text;
    EXPECT_EQ(found->color, e.color) << e.text;
  }

  // the fit scale of 1200 (15, 50, 100, 500, 1500, ...): one label and one line per break value
  Reset();
  chart.SetLeftUnit("張", 0);
  EXPECT_TRUE(chart.DrawFitYGridText(&dc, CRect(100, 0, 400, 200), 1200, 5, 1));
  const auto fit = Texts();
  for (const char* t : {"15", "50", "100", "500", "張"}) EXPECT_TRUE(Contains(fit, t)) << t;
  EXPECT_TRUE(Contains(fit, "1,500") || Contains(fit, "1500"));
  EXPECT_EQ(chart.GetHorizontalLineOffSet(), 20);
  EXPECT_EQ(HorizontalLineYs(), (std::vector<int>{164, 128, 92, 56, 20}));
}

TEST_F(BaseChart, JumpLabelsSkipTheTopAndTheMiddle) {
  ProbeChart chart;
  chart.DrawJumpYGridText(&dc, CRect(100, 100, 400, 300), 110, 90, 100, 10, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+8.00", "+4.00", "-4.00", "-8.00", "100.00"}));
  ASSERT_NE(Recorded().FindText("100.00"), nullptr);
  EXPECT_EQ(Recorded().FindText("100.00")->bounds.top, 193);  // the reference stands in the middle
}

TEST_F(BaseChart, EmptyPlotLabelsNothing) {
  ProbeChart chart;
  chart.SetYCells(10);
  chart.DrawYGridText(&dc, CRect(100, 100, 400, 100), 10, 0);
  for (const auto& t : Texts()) EXPECT_TRUE(t.empty()) << t;
}

TEST_F(BaseChart, EveryChartHoldsOneGdiplusStartUp) {
  const DWORD before = GdiplusInitedCount();
  {
    ProbeChart a;
    ProbeChart b;
    EXPECT_EQ(GdiplusInitedCount(), before + 2);
    LONG t = 0;
    EXPECT_FALSE(a.GetTimeByXPos(0, t));  // no table yet
  }
  EXPECT_EQ(GdiplusInitedCount(), before);
}
