// The bar under the query line: the left column of the full window, the element-mode box, and
// the cursor messages a pane sends its parent window.
#include <vector>

#include "CTAIndicator_KLine.h"
#include "EngineTestSupport.h"
#include "platform/Wnd.h"

namespace {

// The technical-analysis window's part in the cursor messages: it keeps what it was sent.
class CursorParentWnd : public CWnd {
 public:
  std::vector<UINT> received;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "ta", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TA_LOCK_CURSOR || message == WM_TA_UNLOCK_CURSOR || message == WM_TA_AUTO_PASTE_POINT) {
      received.push_back(message);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class EngineBarInfoTest : public EngineTest {};

TEST_F(EngineBarInfoTest, LeftColumnShowsTheQueriedBar) {
  PlainPricePane pane;
  pane.SetMainWindow(1);
  SetUpPane(pane, IT_KD, CRect(0, 0, 800, 300));
  Deliver(pane, {MakeBar(2024, 5, 2, 0, 0, 1000, 1050, 990, 1020, 5000), MakeBar(2024, 5, 3, 0, 0, 1030, 1040, 1000, 1010, 7000)},
          StdDay, 2);
  Reset();
  pane.PaintIndicator(&dc);
  const auto rec = Recorded();
  for (const char* text : {"開 ", "高 ", "低 ", "收 ", "差 ", "量 ", "2024-05-03 (五)", "10.30", "10.10", "7,000"})
    EXPECT_NE(rec.FindText(text), nullptr) << text;
  EXPECT_FALSE(rec.TextsContaining("( - 0.98% ) - 0.10").empty()) << "change with its percentage";
}

TEST_F(EngineBarInfoTest, IndexAmountLine) {
  PlainPricePane pane;
  pane.SetMainWindow(1);
  SetUpPane(pane, IT_KD, CRect(0, 0, 800, 300));
  TestBarStore store(index, {MakeBar(2024, 5, 2, 0, 0, 1000, 1050, 990, 1020, 1),
                             MakeBar(2024, 5, 3, 0, 0, 1030, 1040, 1000, 1010, 3000000000LL)});
  pane.SetHistoryData(&store, StdDay);
  pane.SetPriceDot(2);
  pane.ReCalcParameter();
  Reset();
  pane.PaintIndicator(&dc);
  const auto rec = Recorded();
  EXPECT_NE(rec.FindText("值 "), nullptr);
  EXPECT_EQ(rec.FindText("量 "), nullptr);
  EXPECT_NE(rec.FindText("30,000,000.00"), nullptr) << "the amount with 2 decimals";
}

TEST_F(EngineBarInfoTest, SimpleElementBoxUnderTheChart) {
  CTAIndicator_KLine pane;
  pane.SetMainWindow(1);
  SetUpPane(pane, IT_KLINE, CRect(0, 0, 800, 300), OrderType::ETA_MODE_SIMPLE_KLINE);
  pane.SetShowQueryLine(1);
  Deliver(pane, DailyBars(2024, 1, 2, 40), StdDay);
  Reset();
  // The box reaches 56 pixels below the data area, past the pane's own strip.
  pane.DrawQueryBarInfo(&dc);
  const auto rec = Recorded();
  for (const char* text : {" 開 ", " 高 ", " 收 ", " 差 ", " 低 ", " 量 "}) EXPECT_NE(rec.FindText(text), nullptr) << text;
  bool box = false;
  for (const auto& r : rec.rects) box |= r.color == 0x1E1E1E;
  EXPECT_TRUE(box);
}

TEST_F(EngineBarInfoTest, DateStringsByPeriodAndMode) {
  const struct {
    EStdHistory period;
    OrderType::ETAMode mode;
    int year;
    const char* text;
  } cases[] = {
      {StdDay, OrderType::ETA_MODE_MAIN, 2024, "2024-05-03 (五)"},
      {StdWeek, OrderType::ETA_MODE_SIMPLE_KLINE, 2024, "2024-05-03(五)"},
      {StdDay, OrderType::ETA_MODE_MAIN, 1960, "1960-05-03"},
      {Std5Min, OrderType::ETA_MODE_SIMPLE_KLINE, 2024, "05-03(五)09:05"},
      {Std60Min, OrderType::ETA_MODE_SIMPLE_KLINE, 1960, "05-03 09:05"},
      {Std1Min, OrderType::ETA_MODE_PERIODS, 2024, "2024-05-03 09:05"},
  };
  for (const auto& c : cases) {
    PlainPricePane p;
    p.SetTAMode(c.mode);
    p.SetHistoryData(nullptr, c.period);
    EXPECT_EQ(p.GetDrawDataString(c.year, 5, 3, 9, 5), CString(c.text)) << c.period << "," << c.mode;
  }
}

TEST_F(EngineBarInfoTest, VerticalQueryLineByMode) {
  const struct {
    OrderType::ETAMode mode;
    int mainWindow;
    int above;  // pixels above the data area's top
    bool layoutColour;
  } cases[] = {{OrderType::ETA_MODE_MAIN, 0, 0, true},
               {OrderType::ETA_MODE_SIMPLE_KLINE, 1, 10, false},
               {OrderType::ETA_MODE_PERIODS, 1, 0, false},
               {OrderType::ETA_MODE_STOCKS, 0, 42, false}};
  for (const auto& c : cases) {
    PlainPricePane p;
    p.SetMainWindow(c.mainWindow);
    SetUpPane(p, IT_KD, CRect(0, 0, 800, 300), c.mode);
    Deliver(p, DailyBars(2024, 1, 2, 200), StdDay);
    p.SetQueryLinePos(40);
    Reset();
    p.DrawQueryVLine(&dc);
    EXPECT_TRUE(Recorded().Empty()) << "off until the query line is shown";
    p.SetShowQueryLine(1);
    p.DrawQueryVLine(&dc);
    const auto rec = Recorded();
    ASSERT_EQ(rec.lines.size(), 1u) << c.mode;
    const auto& line = rec.lines[0];
    EXPECT_EQ(line.from.x, p.GetSlotCenterX(40));
    EXPECT_EQ(line.to.x, line.from.x);
    EXPECT_EQ(line.from.y, p.GetDataRect().top - c.above) << c.mode;
    EXPECT_EQ(line.to.y, p.GetTopOFFSET() + p.GetDataHeight()) << c.mode;
    EXPECT_EQ(line.color, c.layoutColour ? Palette()->GetLayoutColor(30) : Palette()->GetColor(326)) << c.mode;
  }
}

TEST_F(EngineBarInfoTest, MouseTagsAndTheQueryLinesValidity) {
  PlainPricePane pane;
  SetUpPane(pane, IT_KD, CRect(0, 0, 800, 300));
  auto bars = DailyBars(2024, 1, 2, 30);
  bars.back().hour = 9;
  bars.back().minute = 5;
  Deliver(pane, bars, StdDay);
  const CPoint at(400, 120);
  Reset();
  pane.ShowMouseMoveTag(&dc, at);
  CString value;
  value.Format("%ld.%02ld", pane.ConvertPointToPrice(at) / 100, pane.ConvertPointToPrice(at) % 100);
  auto rec = Recorded();
  ASSERT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(rec.texts[0].text, std::string(value));
  EXPECT_EQ(rec.texts[0].color, Palette()->GetColor(306));
  EXPECT_GE(rec.texts[0].bounds.left, at.x + 10);
  EXPECT_LE(rec.texts[0].bounds.right, at.x + 70);
  PlainPricePane volume;
  SetUpPane(volume, IT_VOLUME, CRect(0, 0, 800, 300));
  Deliver(volume, bars, StdDay);
  Reset();
  volume.ShowMouseMoveTag(&dc, at);
  EXPECT_TRUE(Recorded().Empty()) << "no value tag on the volume pane";
  // The date under the mouse: the record's own date, with its time when it has one.
  const struct {
    long slot;
    const char* text;
  } dates[] = {{97, "2024-01-29"}, {99, "2024-01-31 09:05"}, {40, nullptr}};
  for (const auto& d : dates) {
    Reset();
    pane.ShowMouseMoveTag_Date(&dc, CPoint(pane.GetSlotCenterX(d.slot), 100));
    rec = Recorded();
    if (!d.text) {
      EXPECT_TRUE(rec.Empty()) << "an empty slot";
      continue;
    }
    ASSERT_EQ(rec.texts.size(), 1u) << d.slot;
    EXPECT_EQ(rec.texts[0].text, d.text);
    EXPECT_EQ(rec.texts[0].color, Palette()->GetColor(306));
  }
  // The query line is valid on a record of a pane with values.
  pane.SetQueryLinePos(40);
  EXPECT_EQ(pane.GetIsQueryLineValiad(), 0) << "slot 40 lies before the first record";
  pane.SetQueryLinePos(99);
  EXPECT_EQ(pane.GetIsQueryLineValiad(), 1);
  EXPECT_EQ(pane.GetIsNotPaintLeftData(), 0);
  pane.SetEnableAppearLeftKBarInfo(0);
  EXPECT_EQ(pane.GetIsNotPaintLeftData(), 1);
  pane.empty = 1;
  EXPECT_EQ(pane.GetIsQueryLineValiad(), 0);
  EXPECT_EQ(pane.GetIsNotPaintUpData(), 1);
}

TEST_F(EngineBarInfoTest, CursorMessagesGoToTheParent) {
  CursorParentWnd parent;
  ASSERT_TRUE(parent.Make());
  PlainPricePane pane;
  pane.SetParent(&parent);
  pane.LockCursorStatus();
  pane.UnLockCursorStatus();
  EXPECT_EQ(parent.received, (std::vector<UINT>{21520, 21521}));
  parent.DestroyWindow();
}

}  // namespace
