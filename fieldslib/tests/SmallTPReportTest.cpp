#include "CCommodityProperty.h"
#include "CKorvixSmallTPReport.h"
#include "FormatSetting.h"
#include "TickReportSupport.h"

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

}  // namespace
