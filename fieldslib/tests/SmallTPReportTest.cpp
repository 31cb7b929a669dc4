#include "CCommodityProperty.h"
#include "CKorvixSmallTPReport.h"
#include "FormatSetting.h"
#include "TickReportSupport.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

using TickReportTest::STick;

using SmallTPUnderTest = TickReportTest::CellReader<CKorvixSmallTPReport>;

class SmallTPReport : public TickReportTest::Fixture {
 protected:
  void Open(EMarketType market, const char* symbol, LONG openTime = -1) {
    commodity = session.Add(market, symbol, 2);
    commodity->SetProperty(eCPRefPrice, static_cast<LONG>(10000));
    if (openTime >= 0) commodity->SetProperty(eCPOpenTime, openTime);
    ASSERT_TRUE(report.Create(CRect(0, 0, 200, 120), &host, 12));
    GiveFont(report);
    report.Initialize();
    report.SetCommodityID(commodity->GetCommodityID());
    report.SetVeskCommodity(commodity);
  }
  void Feed(const std::vector<STick>& ticks, int dummy = 0) {
    auto& record = Ticks(commodity);
    TickReportTest::Fill(record, ticks, dummy);
    report.UpdateCommonAskBidPriceVolume(&record);
    Platform::AdvanceClockAndPump(clock, 300);
  }
  void TearDown() override {
    report.DestroyWindow();
    Fixture::TearDown();
  }
  CVeskCommodity* commodity = nullptr;
  SmallTPUnderTest report;
};

TEST_F(SmallTPReport, AfterMidnightTicksOfAnEveningSessionSortLastAndEqualSecondsKeepArrival) {
  Open(eMarketFUT2, "TXF2", TickReportTest::Packed(15, 0, 0));
  Feed({{0, 30, 0, 10010, 1}, {23, 59, 0, 10020, 2}, {15, 0, 5, 10030, 3}, {15, 0, 5, 10040, 4}});
  EXPECT_EQ(report.Column(0), (std::vector<std::string>{"15:00", "15:00", "23:59", "00:30"}));
  EXPECT_EQ(report.Column(1), (std::vector<std::string>{"100.30", "100.40", "100.20", "100.10"}));
  // A day market orders by the plain time.
  report.DestroyWindow();
  Open(eMarketTSE, "1234");
  Feed({{9, 1, 0, 10010, 1}, {9, 0, 0, 10020, 2}});
  EXPECT_EQ(report.Column(0), (std::vector<std::string>{"09:00", "09:01"}));
}

TEST_F(SmallTPReport, NewestFirstReversesTheRowsAndPlaceholdersAreSkipped) {
  Open(eMarketTSE, "1234");
  report.SetDataOrder(1);
  Feed({{9, 0, 0, 10000, 0}, {9, 0, 1, 10010, 1}, {9, 0, 2, 10020, 2}}, 1);
  EXPECT_EQ(report.Column(1), (std::vector<std::string>{"100.20", "100.10"}));
  Feed({{9, 0, 0, 10000, 0}, {9, 0, 1, 10010, 1}}, 3);
  EXPECT_EQ(report.GetItemCount(), 0) << "both ends are placeholders";
}

TEST_F(SmallTPReport, LargeTicksTakeTheLargeColoursExceptOnTheMainlandIndices) {
  VeskUtility::VolumeOver_SetThreshold(100);
  struct Case {
    EMarketType market;
    int64_t volume;
    int status;
    COLORREF text;
    int kind;
  } cases[] = {
      {eMarketTSE, 500, 1, 22, 4},  // inner side, large: status 5
      {eMarketTSE, 50, 1, 16, 3},
      {eMarketTSE, 500, 7, 180, 4},  // an unknown side stays unknown
      {eMarketSHI, 500, 1, 16, 3},
  };
  const char* symbols[] = {"A1", "A2", "A3", "A4"};
  int n = 0;
  for (const auto& c : cases) {
    report.DestroyWindow();
    Open(c.market, symbols[n++]);
    Feed({{9, 0, 0, 10000, c.volume, c.status}});
    const _FIELDINDIRECT cell = report.Cell(0, 2);
    EXPECT_EQ(cell.clrText, VeskTickList::PaletteColor(c.text)) << c.market << " " << c.volume;
    EXPECT_EQ(cell.nColorKind, c.kind) << c.market << " " << c.volume;
  }
  VeskUtility::VolumeOver_LoadDefault();
}

TEST_F(SmallTPReport, CrossLineMinuteFramesItsTicksAndStopsTheAutoScroll) {
  Open(eMarketTSE, "1234");
  std::vector<STick> ticks;
  for (int m = 0; m < 30; ++m) ticks.push_back({9, m, 0, 10000 + m, 1});
  ticks.push_back({9, 5, 30, 10100, 1});
  Feed(ticks);
  ASSERT_EQ(report.GetItemCount(), 31);
  EXPECT_GT(report.GetTopIndex(), 0) << "oldest first: the newest tick is brought into view";
  report.SetCrossLineInfo(9 * 60 + 5, -1);
  Platform::AdvanceClockAndPump(clock, 300);
  const int top = report.GetTopIndex();
  EXPECT_LE(top, 5);
  EXPECT_GE(top + report.GetCountPerPage(), 7) << "both ticks of 09:05 are on the page";
  ticks.push_back({9, 30, 0, 10200, 1});
  Feed(ticks);
  EXPECT_EQ(report.GetTopIndex(), top) << "a new tick does not pull the list down";
  // A minute without ticks and jump '#' moves the frame to the newest tick's minute.
  report.SetCrossLineInfo(10 * 60, VK_END);
  EXPECT_EQ(report.GetCrossLineMinute(), 9 * 60 + 30);
  report.SetCrossLineInfo(0, -1);
  EXPECT_EQ(report.GetCrossLineMinute(), 0);
}

// Changing the order brings the newest tick into view: the top in newest-first order, the bottom
// in oldest-first order.
TEST_F(SmallTPReport, ChangingTheOrderScrollsToTheNewestTick) {
  Open(eMarketTSE, "1234");
  std::vector<STick> ticks;
  for (int m = 0; m < 40; ++m) ticks.push_back({9, m, 0, 10000, 1});
  Feed(ticks);
  const int bottom = report.GetTopIndex();
  ASSERT_GT(bottom, 0);
  report.SetDataOrder(1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetTopIndex(), 0);
  EXPECT_EQ(report.Text(0, 0), "09:39");
  report.SetDataOrder(0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetTopIndex(), bottom);
}

// The ticks of the cross-line minute sit inside one frame in the cursor colour.
TEST_F(SmallTPReport, TheCrossLineMinuteIsFramedAndDollarJumpsToTheOldestTick) {
  Open(eMarketTSE, "1234");
  report.SetCursorColor(RGB(250, 10, 250));
  Feed({{9, 0, 0, 10000, 1}, {9, 1, 0, 10000, 1}, {9, 1, 30, 10000, 1}, {9, 2, 0, 10000, 1}});
  report.SetCrossLineInfo(9 * 60 + 1, -1);
  Platform::AdvanceClockAndPump(clock, 300);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.Invalidate();
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(report.GetSafeHwnd());
  CRect first, second;
  report.GetItemRect(1, &first, LVIR_BOUNDS);
  report.GetItemRect(2, &second, LVIR_BOUNDS);
  auto drawn = [&](int x0, int y0, int x1, int y1) {
    for (const auto& l : rec.lines)
      if (l.color == RGB(250, 10, 250) && l.from.x == x0 && l.from.y == y0 && l.to.x == x1 && l.to.y == y1) return true;
    return false;
  };
  EXPECT_TRUE(drawn(first.left + 1, first.top, first.left + 1, first.bottom)) << "left edge";
  EXPECT_TRUE(drawn(first.right - 1, first.top, first.right - 1, first.bottom)) << "right edge";
  EXPECT_TRUE(drawn(first.left + 1, first.top, first.right, first.top)) << "top edge over the minute's first row";
  EXPECT_TRUE(drawn(second.left + 1, second.bottom - 1, second.right, second.bottom - 1)) << "bottom edge";
  EXPECT_FALSE(drawn(first.left + 1, first.bottom - 1, first.right, first.bottom - 1)) << "no edge inside the minute";
  EXPECT_FALSE(drawn(second.left + 1, second.top, second.right, second.top));
  CRect other;
  report.GetItemRect(0, &other, LVIR_BOUNDS);
  EXPECT_FALSE(drawn(other.left + 1, other.top, other.left + 1, other.bottom)) << "another minute is not framed";

  // A minute without ticks and jump '$': the oldest tick's row comes into view.
  std::vector<STick> ticks;
  for (int m = 0; m < 40; ++m) ticks.push_back({9, m, 0, 10000, 1});
  Feed(ticks);
  report.SetCrossLineInfo(0, -1);
  Feed(ticks);
  ASSERT_GT(report.GetTopIndex(), 0);
  report.SetCrossLineInfo(11 * 60, '$');
  Platform::AdvanceClockAndPump(clock, 300);
  EXPECT_EQ(report.GetTopIndex(), 0);
}

}  // namespace
