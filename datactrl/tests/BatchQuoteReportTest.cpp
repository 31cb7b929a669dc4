// The batch-register, futures and Hong Kong quote reports.
#include <gtest/gtest.h>

#include <memory>

#include "CKorvixBatchRegisterReport.h"
#include "CKorvixFutureReport.h"
#include "CKorvixHKQuotaReport.h"
#include "CKorvixSHQuotaReport.h"
#include "CKorvixSZQuotaReport.h"
#include "CKorvixTFSReport.h"
#include "CKorvixTaimexReport.h"
#include "CUserSetting.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskFieldIds.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

class BatchQuoteReportTest : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  // Each report is a test's local: its destructor takes its window before the fixture ends.
  template <class Report>
  void Make(Report& report) {
    ASSERT_TRUE(report.Create(CRect(0, 0, 600, 200), &host, 71));
    Platform::PumpUntilIdle();
  }
  std::vector<UINT> Stocks(int n) {
    std::vector<UINT> ids;
    for (int i = 0; i < n; ++i) {
      CString symbol;
      symbol.Format("%d", 2000 + i);
      CVeskCommodity* c = session.Add(eMarketTSE, symbol);
      Data<CCommonPriceVolumeData>(c).TradePrice = 1000 + i;
      commodities.push_back(c);
      ids.push_back(c->GetCommodityID());
    }
    return ids;
  }
  size_t Subscribed() {
    size_t n = 0;
    for (CVeskCommodity* c : commodities) n += Registrations(c, VeskDataGroup::eCommonPriceVolumeData);
    return n;
  }
  std::vector<CVeskCommodity*> commodities;
};

TEST_F(BatchQuoteReportTest, OnlyThePageShownIsSubscribedUntilTheOwnerReSubscribes) {
  CKorvixBatchRegisterReport report;
  Make(report);
  const std::vector<UINT> ids = Stocks(100);
  report.SetCommodityByList(ids, TRUE);
  const int perPage = report.GetItemsPerPage();
  ASSERT_GT(perPage, 0);
  ASSERT_LT(perPage, 50);
  EXPECT_EQ(Subscribed(), static_cast<size_t>(perPage));
  EXPECT_EQ(Registrations(commodities[0], VeskDataGroup::eCommonPriceVolumeData), 1u);

  report.MoveToNextPage();
  _FIELDINDIRECT cell;
  report.OnGetDisplayInfo(static_cast<UINT>(perPage), 0, cell);
  EXPECT_TRUE(cell.strText.IsEmpty()) << "an unsubscribed row stays empty";
  report.ReBatchRegisterScreenID();
  EXPECT_EQ(Subscribed(), static_cast<size_t>(perPage));
  EXPECT_EQ(Registrations(commodities[0], VeskDataGroup::eCommonPriceVolumeData), 0u) << "the first page dropped";
  EXPECT_EQ(Registrations(commodities[static_cast<size_t>(perPage)], VeskDataGroup::eCommonPriceVolumeData), 1u);
  report.OnGetDisplayInfo(static_cast<UINT>(perPage), 0, cell);
  EXPECT_FALSE(cell.strText.IsEmpty());
  // Two blocks a page: the new page's commodities are subscribed at once.
  report.SetDisplayType(CKorvixQuotaReport::eDisplay1);
  EXPECT_EQ(Subscribed(), static_cast<size_t>(report.GetItemsPerPage()));
  EXPECT_EQ(report.GetItemsPerPage(), 2 * report.GetRowsPerPage());

  report.DestroyWindow();
  EXPECT_EQ(Subscribed(), 0u);
}

TEST_F(BatchQuoteReportTest, ACommodityListedTwiceIsSubscribedOnce) {
  CKorvixBatchRegisterReport report;
  Make(report);
  const std::vector<UINT> ids = Stocks(2);
  report.SetCommodityByList({ids[0], ids[1], ids[0]}, TRUE);
  EXPECT_EQ(Registrations(commodities[0], VeskDataGroup::eCommonPriceVolumeData), 1u);
  report.SortListdata(0x00020000, CKorvixQuotaReport::eSortDescending, 0xFFFFFFFF);
  EXPECT_EQ(report.GetSortType(), 0) << "a batch report does not sort";
}

TEST_F(BatchQuoteReportTest, TheHongKongReportSortsAndSubscribesItsWholeList) {
  CKorvixHKQuotaReport report;
  Make(report);
  EXPECT_FALSE(report.GetEnableBatchRegister());
  const std::vector<UINT> ids = Stocks(60);
  report.SetCommodityByList(ids, TRUE);
  EXPECT_EQ(Subscribed(), 60u);
  report.SortListdata(0x00020000, CKorvixQuotaReport::eSortDescending, 0xFFFFFFFF);
  EXPECT_EQ(report.GetShownList().front(), ids.back());
  EXPECT_EQ(report.GetFloatColumnCount(), 24);
  EXPECT_EQ(report.GetFixedWidth(), std::vector<int>{13});
  // Batch registration back on: the order in force stays, and no sort is taken any more.
  report.SetEnableBatchRegister(TRUE);
  EXPECT_EQ(report.GetShownList().front(), ids.back());
  report.SortListdata(0x00020000, CKorvixQuotaReport::eSortAscending, 0xFFFFFFFF);
  EXPECT_EQ(report.GetShownList().front(), ids.back());
  EXPECT_EQ(Subscribed(), 60u) << "the subscriptions stay until the owner asks again";
}

TEST_F(BatchQuoteReportTest, TheFuturesReportHasItsOwnColumns) {
  using namespace VeskFieldId;
  CKorvixFutureReport report;
  Make(report);
  ASSERT_EQ(report.GetFloatColumnCount(), 19);
  EXPECT_EQ(report.GetFloatColumn()[0], PriceVolume::BidVolume);
  EXPECT_EQ(report.GetFloatColumn()[9], FuturesPassivate::OpenInterest);
  EXPECT_EQ(report.GetFixedWidth(), std::vector<int>{16});
}

}  // namespace

namespace {

TEST_F(BatchQuoteReportTest, ShanghaiAndShenzhenShareTheirColumnsAndTaimexIsPageOnly) {
  using namespace VeskFieldId;
  CKorvixSHQuotaReport sh;
  CKorvixSZQuotaReport sz;
  Make(sh);
  Make(sz);
  EXPECT_EQ(sh.GetFixedColumnCount(), 1);
  EXPECT_EQ(sh.GetFloatColumnCount(), 27);
  EXPECT_EQ(sh.GetFloatColumn(), sz.GetFloatColumn());
  EXPECT_EQ(sh.GetFloatWidth(), sz.GetFloatWidth());
  EXPECT_EQ(sh.GetFixedWidth(), std::vector<int>{10});

  CKorvixTaimexReport taimex;
  Make(taimex);
  EXPECT_EQ(taimex.GetFloatColumnCount(), 22);
  EXPECT_EQ(taimex.GetFloatColumn().front(), Warning::ContractStatus);
  const std::vector<UINT> ids = Stocks(100);
  taimex.SetCommodityByList(ids, TRUE);
  EXPECT_EQ(Subscribed(), static_cast<size_t>(taimex.GetItemsPerPage()));
  taimex.SortListdata(PriceVolume::TradePrice, CKorvixQuotaReport::eSortDescending, 0xFFFFFFFF);
  EXPECT_EQ(taimex.GetShownList(), ids) << "unsortable";

  CKorvixTFSReport tfs;
  Make(tfs);
  EXPECT_EQ(tfs.GetFloatColumnCount(), 19);
  EXPECT_EQ(tfs.GetFixedWidth(), std::vector<int>{12});
  tfs.SetCommodityByList(ids, TRUE);
  tfs.SortListdata(PriceVolume::TradePrice, CKorvixQuotaReport::eSortDescending, 0xFFFFFFFF);
  EXPECT_EQ(tfs.GetShownList().front(), ids.back());
}

}  // namespace
