#include "CKorvixSmallPVReport.h"
#include "TickReportSupport.h"

namespace {

using TickReportTest::STick;

using SmallPVUnderTest = TickReportTest::CellReader<CKorvixSmallPVReport>;

class SmallPVReport : public TickReportTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    stock = session.Add(eMarketTSE, "1234", 2);
    ASSERT_TRUE(report.Create(CRect(0, 0, 200, 300), &host, 11));
    GiveFont(report);
    report.Initialize();
    report.SetVeskCommodity(stock);
  }
  void TearDown() override {
    report.DestroyWindow();
    Fixture::TearDown();
  }
  void Reference(LONG reference, LONG open) {
    VeskDataGroup::CCommonPassivatePriceVolumeData passive;
    TickReportTest::Passive(passive, reference, reference + 1000, reference - 1000, open);
    report.UpdateCommonPassivatePriceVolumeData(&passive, 0xFFFFFFFF);
  }
  CVeskCommodity* stock = nullptr;
  SmallPVUnderTest report;
};

TEST_F(SmallPVReport, RowsSumEachPriceHighestFirstWithOpenAndLastMarks) {
  Reference(10000, 10050);
  auto& record = Ticks(stock);
  TickReportTest::Fill(record, {{9, 0, 0, 10050, 3}, {9, 0, 1, 10100, 2}, {9, 0, 2, 9950, 0}, {9, 0, 3, 10050, 4},
                                {9, 1, 0, 10100, 2000000000}, {9, 1, 1, 10100, 2000000000}, {9, 1, 2, 10050, 1}});
  report.UpdateCommonAskBidPriceVolume(&record);
  Platform::AdvanceClockAndPump(clock, 300);
  ASSERT_EQ(report.GetItemCount(), 2) << "a price traded only with zero volume has no row";
  EXPECT_EQ(report.Text(0, 0), "101.00 ");
  EXPECT_EQ(report.Text(0, 1), "4,000,000,002") << "the day's sum stays whole past 32 bits";
  EXPECT_EQ(report.Text(1, 0), "100.50=") << "open and last price at once";
  EXPECT_EQ(report.Text(1, 1), "8");
  const _FIELDINDIRECT up = report.Cell(0, 0);
  EXPECT_EQ(up.clrText, VeskTickList::PaletteColor(4)) << "price status 2 (up)";
  EXPECT_EQ(up.nColorKind, 5);
  EXPECT_EQ(report.Cell(0, 1).uTextFormat, static_cast<UINT>(DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
}

TEST_F(SmallPVReport, MarksAndPlaceholders) {
  struct Case {
    std::vector<STick> ticks;
    int dummyFlag;
    int rows;
    const char* top;
  } cases[] = {
      {{{9, 0, 0, 10000, 5}}, 1, 0, nullptr},                          // the only element is a placeholder
      {{}, 0, 0, nullptr},                                             // nothing at all
      {{{9, 0, 0, 10000, 5}, {9, 0, 1, 10100, 1}}, 2, 1, "100.00="},   // trailing placeholder: last = open
      {{{9, 0, 0, 10000, 5}, {9, 0, 1, 10100, 1}}, 0, 2, "101.00#"},   // last price on top
  };
  for (const auto& c : cases) {
    Reference(10000, 10000);
    auto& record = Ticks(stock);
    TickReportTest::Fill(record, c.ticks, c.dummyFlag);
    report.UpdateCommonAskBidPriceVolume(&record);
    Platform::AdvanceClockAndPump(clock, 300);
    EXPECT_EQ(report.GetItemCount(), c.rows) << c.dummyFlag;
    if (c.top) { EXPECT_EQ(report.Text(0, 0), c.top); }
  }
}

TEST_F(SmallPVReport, WaitsOneSecondForTheReferenceThenFallsBack) {
  auto& record = Ticks(stock);
  TickReportTest::Fill(record, {{9, 0, 0, 10000, 5}});
  report.UpdateCommonAskBidPriceVolume(&record);
  Platform::AdvanceClockAndPump(clock, 999);
  EXPECT_EQ(report.GetItemCount(), 0) << "the first record waits for the reference price";
  Platform::AdvanceClockAndPump(clock, 2);
  ASSERT_EQ(report.GetItemCount(), 1) << "the library's own record is read after the wait";
  // No reference and no open price: a newly listed stock would use 1000; this one stays unknown.
  EXPECT_EQ(report.Cell(0, 0).clrText, VeskTickList::PaletteColor(12)) << "status 6: unknown reference";
}

TEST_F(SmallPVReport, RedrawsAtMostOncePerIntervalAndCarriesTheLastChange) {
  auto& record = Ticks(stock);
  TickReportTest::Fill(record, {{9, 0, 0, 10000, 5}});
  Reference(10000, 10000);
  report.SetVeskCommodity(stock);  // a new commodity draws its first rows at once
  Reference(10000, 10000);
  Platform::AdvanceClockAndPump(clock, 300);
  report.SetVeskCommodity(stock);
  VeskDataGroup::CCommonPassivatePriceVolumeData passive;
  TickReportTest::Passive(passive, 10000, 11000, 9000, 10000);
  report.UpdateCommonPassivatePriceVolumeData(&passive, 0);
  report.UpdateCommonAskBidPriceVolume(&record);
  ASSERT_EQ(report.GetItemCount(), 1);
  Platform::PumpUntilIdle();
  TickReportTest::Fill(record, {{9, 0, 0, 10000, 5}, {9, 0, 1, 10100, 1}});
  report.UpdateCommonAskBidPriceVolume(&record);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetItemCount(), 1) << "inside the interval the count waits for the timer";
  TickReportTest::Fill(record, {{9, 0, 0, 10000, 5}, {9, 0, 1, 10100, 1}, {9, 0, 2, 10200, 1}});
  report.UpdateCommonAskBidPriceVolume(&record);
  Platform::AdvanceClockAndPump(clock, 251);
  EXPECT_EQ(report.GetItemCount(), 3) << "one timer brings the latest rows";
}

TEST_F(SmallPVReport, DraggedWidthsSurviveAFontChangeInFontUnits) {
  const int unit = report.GetCurFontWidth();
  ASSERT_GT(unit, 0);
  report.SetColumnWidth(0, unit * 12 + 3);
  EXPECT_EQ(report.GetColumnUnits(), (std::vector<int>{12, 7}));
  report.SyncFieldWidth();
  EXPECT_EQ(report.GetColumnWidth(0), unit * 12);
  report.SetDefFieldWidth();
  EXPECT_EQ(report.GetColumnWidth(0), unit * 8);
  EXPECT_EQ(report.GetColumnWidth(1), unit * 7);
}

TEST_F(SmallPVReport, ANewStockWithoutReferenceOrOpenIsJudgedAgainst1000) {
  stock->SetProperty(eCPNewStock, true);
  auto& record = Ticks(stock);
  TickReportTest::Fill(record, {{9, 0, 0, 1000, 5}, {9, 0, 1, 1050, 1}});
  report.UpdateCommonAskBidPriceVolume(&record);
  Platform::AdvanceClockAndPump(clock, 1001);
  ASSERT_EQ(report.GetItemCount(), 2);
  EXPECT_EQ(report.Cell(1, 0).clrText, VeskTickList::PaletteColor(6)) << "at 1000: flat";
  EXPECT_EQ(report.Cell(0, 0).clrText, VeskTickList::PaletteColor(4)) << "above 1000: up";
}

TEST_F(SmallPVReport, OddLotAndEmergingVolumesShowASmallTail) {
  struct MarketCase {
    EMarketType market;
    const char* symbol;
    int tail, sameSize;
  } cases[] = {{eMarketTSE_ODD, "1234O", 3, 0}, {eMarketOTC_ODD, "5678O", 3, 0}, {eMarketREG, "6999", 3, 0},
               {eMarketTSE, "2330", 0, 1}, {eMarketOTC, "8069", 0, 1}};
  for (const MarketCase& c : cases) {
    CVeskCommodity* commodity = session.Add(c.market, c.symbol, 2);
    report.SetVeskCommodity(commodity);
    Reference(10000, 10000);
    auto& record = Ticks(commodity);
    TickReportTest::Fill(record, {{9, 0, 0, 10000, 12345}});
    report.UpdateCommonAskBidPriceVolume(&record);
    Platform::AdvanceClockAndPump(clock, 300);
    const _FIELDINDIRECT volume = report.Cell(0, 1);
    EXPECT_EQ(volume.strText, "12,345") << c.symbol;
    EXPECT_EQ(volume.nTailLength, c.tail) << c.symbol;
    EXPECT_EQ(volume.bTailSameSize, c.sameSize) << c.symbol;
    EXPECT_EQ(volume.clrText, VeskTickList::PaletteColor(176)) << c.symbol;
  }
}

TEST_F(SmallPVReport, AlwaysAVerticalBarNeverASidewaysOneAndTheThumbScrollsByPixels) {
  EXPECT_TRUE(report.GetStyle() & WS_VSCROLL);
  EXPECT_FALSE(report.GetStyle() & WS_HSCROLL);
  Reference(10000, 10000);
  std::vector<STick> ticks;
  for (int i = 0; i < 60; ++i) ticks.push_back({9, 0, i, 10000 + 5 * i, 1});
  auto& record = Ticks(stock);
  TickReportTest::Fill(record, ticks);
  report.UpdateCommonAskBidPriceVolume(&record);
  Platform::AdvanceClockAndPump(clock, 300);
  ASSERT_EQ(report.GetItemCount(), 60);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(report.GetScrollInfo(SB_VERT, &info, SIF_ALL));
  ASSERT_GT(info.nMax, 0);
  EXPECT_EQ(report.GetTopIndex(), 0);
  ASSERT_GT(info.nPage, 0u);
  EXPECT_EQ(report.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0), 1);
  Platform::PumpUntilIdle();
  // The thumb's distance in pixels: content height (nMax + 1) x client / nPage, shared by the range.
  CRect client, row;
  report.GetClientRect(&client);
  report.GetItemRect(0, &row, LVIR_BOUNDS);
  const int64_t range = info.nMax + 1;
  const int64_t pixels = 20 * (range * client.Height() / info.nPage) / range;
  EXPECT_EQ(report.GetTopIndex(), static_cast<int>(pixels / row.Height()));
  EXPECT_FALSE(report.GetStyle() & WS_HSCROLL);
}

}  // namespace
