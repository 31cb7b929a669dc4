// The rank quote reports: one ranking shown in rank order, the Taiwan report's warrants last and
// its sort-once, the rankings of other markets as delivered.
#include <gtest/gtest.h>

#include <deque>

#include "CKorvixHKRankQuotaReport.h"
#include "CKorvixRankQuotaReport.h"
#include "CKorvixSHRankQuotaReport.h"
#include "CUserSetting.h"
#include "KorvixReportColumns.h"
#include "QuoteDisplayTestSupport.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

class RankQuoteReportTest : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void SetUp() override {
    StartSettingsFixture::SetUp();
    for (int i = 0; i < 5; ++i) {
      CString symbol;
      symbol.Format("%d", 3000 + i);
      CVeskCommodity* c = session.Add(eMarketTSE, symbol);
      Data<CCommonPriceVolumeData>(c).TradePrice = 100 * (i + 1);
      ids.push_back(c->GetCommodityID());
      stocks.push_back(c);
      // The test's own subscription keeps the records while the reports re-subscribe.
      VeskDataLib::RegisterTrigger(host.GetSafeHwnd(), c->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData);
      if (i == 1) c->SetProperty(eCPStockType, static_cast<LONG>(9));  // rank 2 is a warrant
    }
  }
  void TearDown() override {
    for (CWnd* w : windows)
      if (w->GetSafeHwnd()) w->DestroyWindow();
    StartSettingsFixture::TearDown();
  }
  template <class Report>
  void Make(Report& report) {
    ASSERT_TRUE(report.Create(CRect(0, 0, 600, 200), &host, 72));
    windows.push_back(&report);
    Platform::PumpUntilIdle();
  }
  std::deque<uint32_t> Ranking() const { return {ids[0], ids[1], ids[2], ids[3], ids[4]}; }
  std::vector<UINT> ids;
  std::vector<CVeskCommodity*> stocks;
  std::vector<CWnd*> windows;
};

TEST_F(RankQuoteReportTest, TheTaiwanReportPutsWarrantsLastAndDropsUnknowns) {
  CKorvixRankQuotaReport report;
  Make(report);
  report.SetCommodityByMarketFilterType(1, 5);
  std::deque<uint32_t> ranking = Ranking();
  ranking.push_back(0x7FFF0005);  // unknown to the data library
  EXPECT_EQ(report.TakeRanking(1, 5, 0, ranking), 1);
  EXPECT_EQ(report.GetShownList(), (std::vector<UINT>{ids[0], ids[2], ids[3], ids[4], ids[1]}));
  EXPECT_EQ(report.GetCurrentCommodityID(), ids[0]);
}

TEST_F(RankQuoteReportTest, OtherMarketsShowTheRankingAsDelivered) {
  CKorvixHKRankQuotaReport hk;
  CKorvixSHRankQuotaReport sh;
  Make(hk);
  Make(sh);
  hk.SetCommodityByMarketFilterType(4, 2);
  sh.SetCommodityByMarketFilterType(6, 2);
  std::deque<uint32_t> ranking = Ranking();
  ranking.push_back(0x7FFF0005);
  const std::vector<UINT> delivered(ranking.begin(), ranking.end());
  EXPECT_EQ(hk.TakeRanking(4, 2, 0, ranking), 1);
  EXPECT_EQ(sh.TakeRanking(6, 2, 0, ranking), 1);
  EXPECT_EQ(hk.GetShownList(), delivered);
  EXPECT_EQ(sh.GetShownList(), delivered);
  EXPECT_EQ(sh.GetFloatColumnCount(), 27) << "the Shanghai columns";
}

TEST_F(RankQuoteReportTest, ALateOrFailedAnswerChangesNothing) {
  CKorvixRankQuotaReport report;
  Make(report);
  report.SetCommodityByMarketFilterType(1, 5);
  report.TakeRanking(1, 5, 0, {ids[3], ids[4]});
  report.SetCommodityByMarketFilterType(2, 7);
  EXPECT_EQ(report.GetCurrentMarketType(), 2);
  const std::vector<UINT> before = report.GetShownList();
  EXPECT_EQ(report.TakeRanking(1, 5, 0, Ranking()), 0) << "the old ranking";
  EXPECT_EQ(report.TakeRanking(2, 7, static_cast<HRESULT>(0x80004005), Ranking()), 0) << "a failed ranking";
  EXPECT_EQ(report.GetShownList(), before);
}

TEST_F(RankQuoteReportTest, EveryEightSecondsTheRankingComesBackOnThePageTheUserWasOn) {
  CKorvixHKRankQuotaReport report;
  Make(report);
  report.SetCommodityByMarketFilterType(4, 5);
  std::deque<uint32_t> ranking;
  for (uint32_t i = 0; i < 60; ++i) ranking.push_back(0x7FFF0000 + i);  // shown as delivered, unknown or not
  ASSERT_EQ(report.TakeRanking(4, 5, 0, ranking), 1);
  ASSERT_GT(report.GetDMTotalPageCount(), 1);
  report.MoveToNextPage();
  ASSERT_EQ(report.GetDMCurrentPageNo(), 1);
  // A count the list lost in between comes back at the refresh, so the refresh is seen to run.
  report.SetDMItemCount(3);
  clock.Advance(7900);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetTotalItemCount(), 3);
  clock.Advance(200);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetTotalItemCount(), 60);
  // The next refresh returns to the page the user turned to.
  report.MoveToNextPage();
  report.MoveToNextPage();
  ASSERT_EQ(report.GetDMCurrentPageNo(), 2 % report.GetDMTotalPageCount());
  const int page = report.GetDMCurrentPageNo();
  clock.Advance(8000);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetDMCurrentPageNo(), page) << "back on the user's page";
  EXPECT_EQ(report.GetTotalItemCount(), 60);
  // After the report is gone, nothing is subscribed any more: a late answer is not taken.
  report.SetCommodityByMarketFilterType(0, 0);
  EXPECT_EQ(report.TakeRanking(4, 5, 0, ranking), 0);
  EXPECT_TRUE(report.GetShownList().size() == 60u) << "the rows stay as they were";
}

TEST_F(RankQuoteReportTest, SortOnceShowsRankOrderForASecondThenTheColumn) {
  CKorvixRankQuotaReport report;
  Make(report);
  report.SetCommodityByMarketFilterType(1, 5);
  report.SetSortOnceListdataWhenFirstIn(0x00020000, CKorvixQuotaReport::eSortDescending, FALSE);
  const std::deque<uint32_t> ranking = {ids[0], ids[2], ids[4], ids[3]};
  report.TakeRanking(1, 5, 0, ranking);
  const std::vector<UINT> rankOrder(ranking.begin(), ranking.end());
  EXPECT_EQ(report.GetShownList(), rankOrder);
  clock.Advance(900);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetShownList(), rankOrder);
  clock.Advance(200);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetShownList(), (std::vector<UINT>{ids[4], ids[3], ids[2], ids[0]}));
  EXPECT_EQ(report.GetSortType(), 0) << "the report's own sort state is untouched";

  // With a user sort in force a new ranking schedules no sort-once.
  report.SortListdata(0x00020000, CKorvixQuotaReport::eSortAscending, 0xFFFFFFFF);
  EXPECT_EQ(report.GetSortType(), 1);
  EXPECT_EQ(report.TakeRanking(1, 5, 0, {ids[2], ids[0], ids[4]}), 1);
  EXPECT_EQ(report.GetSortType(), 1);
  EXPECT_EQ(report.GetShownList(), (std::vector<UINT>{ids[0], ids[2], ids[4]}));
  clock.Advance(1100);
  Platform::PumpUntilIdle();
  EXPECT_EQ(report.GetShownList(), (std::vector<UINT>{ids[0], ids[2], ids[4]})) << "the user's ascending order";
}

// The sort-once leaves the cursor on its line while the rows move under it: the next ranking
// follows the row the cursor was given, not the warrant the sort brought to the top, which the
// ranking puts last (the page turned to the last one by itself).
TEST_F(RankQuoteReportTest, TheNextRankingFollowsTheRowTheCursorHadBeforeTheSortOnce) {
  Data<CCommonPriceVolumeData>(stocks[1]).TradePrice = 900;  // the warrant trades highest
  CKorvixRankQuotaReport report;
  Make(report);
  report.SetCommodityByMarketFilterType(1, 5);
  report.SetSortOnceListdataWhenFirstIn(0x00020000, CKorvixQuotaReport::eSortDescending, FALSE);
  report.TakeRanking(1, 5, 0, Ranking());
  ASSERT_EQ(report.GetCurrentCommodityID(), ids[0]);
  clock.Advance(1100);
  Platform::PumpUntilIdle();
  ASSERT_EQ(report.GetShownList(), (std::vector<UINT>{ids[1], ids[4], ids[3], ids[2], ids[0]}));
  EXPECT_EQ(report.GetCurrentItemNo(), 0) << "the cursor keeps its line through the sort";
  report.TakeRanking(1, 5, 0, Ranking());
  EXPECT_EQ(report.GetCurrentCommodityID(), ids[0]);

  // A cursor the user put on the warrant after the sort goes with it.
  clock.Advance(1100);
  Platform::PumpUntilIdle();
  ASSERT_TRUE(report.MoveToCommodityIDPosition(ids[2], FALSE));
  ASSERT_TRUE(report.MoveToCommodityIDPosition(ids[1], FALSE));
  report.TakeRanking(1, 5, 0, Ranking());
  EXPECT_EQ(report.GetCurrentCommodityID(), ids[1]);
}

// A new ranking lets go only of the rows it drops: the rows it keeps keep their subscriptions and
// records, so they go on showing their trades instead of waiting for the server to send them again.
TEST_F(RankQuoteReportTest, ANewRankingKeepsTheQuotesOfTheRowsItKeeps) {
  // Only the report subscribes these, as on a ranking page.
  CVeskCommodity* kept = session.Add(eMarketTSE, "3100");
  CVeskCommodity* dropped = session.Add(eMarketTSE, "3101");
  CKorvixRankQuotaReport report;
  Make(report);
  report.SetCommodityByMarketFilterType(1, 6);
  report.TakeRanking(1, 6, 0, {kept->GetCommodityID(), dropped->GetCommodityID()});
  Data<CCommonPriceVolumeData>(kept).TradePrice = 4550;
  Arrive(kept, VeskDataGroup::eCommonPriceVolumeData);
  Data<CCommonPriceVolumeData>(dropped).TradePrice = 1200;
  Arrive(dropped, VeskDataGroup::eCommonPriceVolumeData);
  report.TakeRanking(1, 6, 0, {ids[0], kept->GetCommodityID()});
  Platform::PumpUntilIdle();
  const auto* trade = static_cast<const CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(kept->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData));
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ(trade->TradePrice, 4550);
  EXPECT_FALSE(Platform::GetRecording(report.GetSafeHwnd()).TextsContaining("45.50").empty())
      << "the kept row shows its trade at once";
  EXPECT_EQ(Registrations(kept, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(dropped, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(dropped->GetData(VeskDataGroup::eCommonPriceVolumeData), nullptr) << "the dropped row is let go";
}

TEST_F(RankQuoteReportTest, TheRankedColumnIsPinnedOnce) {
  CKorvixRankQuotaReport report;
  Make(report);
  const size_t floats = report.GetFloatColumn().size();
  report.SetRankFieldToFixed(0x00030000);
  report.SetRankFieldToFixed(0x00030000);
  EXPECT_EQ(report.GetFixedColumn(), (std::vector<uint32_t>{0x0000FFFF, 0x00030000}));
  // the ranked field keeps the width it had among the float columns
  EXPECT_EQ(report.GetFixedWidth(), (std::vector<int>{12, KorvixReportColumns::WidestValueUnits(0x00030000)}));
  EXPECT_EQ(report.GetFloatColumn().size(), floats - 1);
  EXPECT_EQ(report.GetFloatWidth().size(), floats - 1);
  report.SetRankFieldToFixed(0x7F7F0000);
  EXPECT_EQ(report.GetFixedColumn().size(), 2u);
}

}  // namespace
