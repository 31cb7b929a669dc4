// The favourites chart page and the index chart in a panel of the program: a probe panel in the
// frame's pane holds a page over two favourites groups of the test store and a chart of the
// market's index, fed through the market data library as the decoders feed it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "CKorvixGlobalSmallChart.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMarketPVCtrl.h"
#include "CKorvixSelfChartCtrl.h"
#include "DataHandlerDouble.h"
#include "ElementArrayData.h"
#include "KorvixProbePanel.h"
#include "KorvixProbePanelFixture.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "services/CVeskSelfSelectRepository.h"

namespace {

using KorvixTest::CProbePanel;

constexpr int kSmallChartsPage = 1;
constexpr int kSmallChartsIndex = 2;
LONG SmallChartsTime(int h, int m, int s = 0) { return (h << 16) | (m << 8) | s; }

class KorvixSmallChartsPanelTest : public KorvixTest::ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    auto& profiles = session.Handler().marketProfiles;
    for (EMarketType market : {eMarketTSE, eMarketTSEI}) {
      profiles[{market, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
      profiles[{market, 1}] = SmallChartsTime(9, 0);
      profiles[{market, 2}] = SmallChartsTime(13, 30);
      profiles[{market, 3}] = 15;
    }
    index = session.Add(eMarketTSEI, "^TSEWEI");
    lists = new CVeskSelfSelectRepository(PathIn("tpl").c_str(), PathIn("pub").c_str(), &session.Repo());
    std::filesystem::create_directories(PathIn("tpl"));
    std::filesystem::create_directories(PathIn("pub"));
    SVeskDataServices services;
    services.pSelfSelect = lists;
    ASSERT_EQ(CVeskDataHolder::Instance()->InstallServices(services), 1);
    VeskDataLib::ClearAllSimpleSelGroup();
    for (auto [name, symbols] : {std::pair<const char*, std::vector<const char*>>{"自選1", {"2330", "2317", "2454"}},
                                 {"自選2", {"1301", "1303"}}}) {
      std::vector<uint32_t> ids;
      for (const char* symbol : symbols) {
        CVeskCommodity* stock = session.Add(eMarketTSE, symbol);
        stocks.push_back(stock);
        ids.push_back(stock->GetCommodityID());
      }
      ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup(name, &ids, 0), 1);
    }
    CProbePanel::Prepare({
        {[] { return std::make_unique<CKorvixSelfChartCtrl>(); }, kSmallChartsPage, CPoint(0, 0), CPoint(60, 100)},
        {[] { return std::make_unique<CKorvixMarketPVCtrl>(); }, kSmallChartsIndex, CPoint(60, 0), CPoint(100, 100)},
    });
    OpenFrame();
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    CVeskDataHolder::Instance()->InstallServices(SVeskDataServices());
    KorvixTest::ProbePanelFixture::TearDown();
  }

  Platform::VirtualClock clock{1718000000000};
  CVeskCommodity* index = nullptr;
  std::vector<CVeskCommodity*> stocks;
  CVeskSelfSelectRepository* lists = nullptr;
};

TEST_F(KorvixSmallChartsPanelTest, TheFavouritesPageAndTheIndexChartShowTheDay) {
  for (CVeskCommodity* stock : stocks) Reference(stock, 50000);
  Reference(index, 1700000);
  CProbePanel* probe = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProbeOn(index, probe));
  auto* page = probe->DisplayAs<CKorvixSelfChartCtrl>(kSmallChartsPage);
  auto* chart = probe->DisplayAs<CKorvixMarketPVCtrl>(kSmallChartsIndex);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(chart, nullptr);

  // The first group: three titled charts in the first row.
  page->LoadCommodity(0);
  ASSERT_EQ(page->GetChartCount(), 3u);
  EXPECT_STREQ(page->GetCurGroupName().GetString(), "自選1");
  EXPECT_EQ(page->GetTotalPage(), 1);
  Ticks(stocks[0], {{SmallChartsTime(9, 0, 3), 50500}, {SmallChartsTime(9, 30), 51000}, {SmallChartsTime(10, 0), 49800}});
  CKorvixGlobalSmallChart* first = page->GetSmallChart(0);
  EXPECT_EQ(first->GetCurCommodity(), stocks[0]->GetCommodityID());
  EXPECT_EQ(first->GetItems()[0].vecPrice.size(), 3u);
  EXPECT_STREQ(first->GetTitleText(2).GetString(), "10:00");
  EXPECT_FALSE(Platform::GetBitmapRecording(first->GetDataLayer()).lines.empty());
  EXPECT_STREQ(first->GetTitleText(0).GetString(), "2330");

  // The index chart of the same day, with its strip.
  Ticks(index, {{SmallChartsTime(9, 0, 5), 1701000}, {SmallChartsTime(9, 1, 5), 1703000}, {SmallChartsTime(9, 2, 5), 1699000}});
  Platform::AdvanceClockAndPump(clock, 1100);
  EXPECT_EQ(chart->GetCurSymbol(), CString("^TSEWEI"));
  EXPECT_EQ(chart->GetMinuteRecords().size(), 3u);
  EXPECT_STREQ(chart->GetStrip().GetCell(0, 1).GetString(), "^TSEWEI");
  EXPECT_STREQ(chart->GetStrip().GetCell(1, 1).GetString(), "17000.00");
  EXPECT_STREQ(chart->GetStrip().GetCell(2, 0).GetString(), "09:02:05") << "the latest tick in the readout";
  EXPECT_FALSE(Platform::GetBitmapRecording(chart->GetDataLayer()).lines.empty());

  // The second group replaces the charts.
  page->SetGroupIdx(1);
  page->LoadCommodity(page->GetGroupIdx());
  ASSERT_EQ(page->GetChartCount(), 2u);
  EXPECT_EQ(page->GetSmallChart(1)->GetCurCommodity(), stocks[4]->GetCommodityID());
  auto* handler = CVeskDataHolder::Instance()->GetMsgHandler();
  EXPECT_EQ(handler->GetRegistrationCount(stocks[0]->GetCommodityID(), VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);

  // Closing the pane's panel ends every subscription.
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, 0, nullptr), 1);
  Platform::PumpUntilIdle();
  for (CVeskCommodity* c : {index, stocks[3], stocks[4]})
    EXPECT_EQ(handler->GetRegistrationCount(c->GetCommodityID(), VeskDataGroup::eCommonAskBidPriceVolumeData), 0u);
}

}  // namespace
