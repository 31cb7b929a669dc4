// The sector chart panel 5_1_1 and the sector bar panel 5_2_1 opened by their quick codes in a
// frame of the program over the quote-server peer playing the simulated trading day: the user's
// sector group laid out before the day's other listed indices and paged, a chosen sector looked
// up, and the bars following the day's pushed quotes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixSectorBar.h"
#include "CKorvixTWTChart.h"
#include "CVeskTWTNoCtrl.h"
#include "ConfigPaths.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixSectorBarPanel.h"
#include "KorvixSectorTrendPanel.h"
#include "SectorPanelLookup.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/FileSystem.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

class SectorChartPanelsWithPeer : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    // At 20 day-seconds a second the day's index updates (every 5 day-seconds) come 250 ms apart,
    // longer than the sector bars' 100 ms repaint delay: a steadier stream, as at 60, keeps
    // postponing the bars' repaint for as long as it lasts.
    extraPeerArgs = {"--day", "7", "--start", "09:30:00", "--speed", "20"};
    KorvixTest::PeerFrameFixture::SetUp();
  }
  void BeforeDataLibraryStart() override {
    CString settings;
    VeskConfig::GetPrivateTemplateFilePath(settings, "SectorSetting.ini");
    VeskTest::WriteFile(Platform::ResolvePath(settings.GetString()),
                        "[TSE]\nG=TSEI01,TSEI02\n[OTC]\nH=OTCI01\n[Default]\nTSE=G\nOTC=H\n");
  }
  // Both panels open on the listed market, whatever an earlier test left.
  bool MarketLoaded() {
    VeskConfig::CGlobalSetting::Instance().SetLastF5ChartMarketType(1);
    VeskConfig::CGlobalSetting::Instance().SetLastF5BarMarketType(1);
    return Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("TSEI01") != 0xFFFFFFFFu; },
                               30000);
  }
};

TEST_F(SectorChartPanelsWithPeer, TheSectorChartsShowTheUsersGroupFirstAndFollowTheDay) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("10511"));
  auto* panel = dynamic_cast<CKorvix_5_1_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixTWTChart& chart = panel->GetChart();
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetCellCount() >= 2; }, 60000)) << "laid out after the timer";
  EXPECT_EQ(panel->GetGroupNameShown(), "G");
  EXPECT_EQ(chart.GetCell(0)->GetSymbol(), "TSEI01");
  EXPECT_EQ(chart.GetCell(1)->GetSymbol(), "TSEI02");
  // The user's two sectors, then the day's other listed indices: three pages of eight big charts.
  const std::vector<CString> sectors = {"TSEI01", "TSEI02", "TSEI00", "^IDX11", "^IDX12", "^IDX13",
                                        "^IDX14",  "^IDX15", "^IDX16",  "^TCHEM", "^IDX18", "^IDX19",
                                        "^IDX20",  "^IDX21", "^IDX22",  "^IDX23", "^IDX25", "^IDX17",
                                        "^TSENOB", "^TSENOE"};
  EXPECT_EQ(chart.GetCurrentSectors(), sectors);
  ASSERT_EQ(chart.GetTotalPage(), 3);
  const CString first = "1/3頁";
  EXPECT_EQ(panel->PageIndicatorText(), first);
  EXPECT_TRUE(KeyDown(VK_END));
  EXPECT_EQ(panel->PageIndicatorText(), CString("3/3頁"));
  EXPECT_EQ(chart.GetCell(0)->GetSymbol(), "^IDX25");
  EXPECT_TRUE(KeyDown(VK_HOME));
  EXPECT_EQ(panel->PageIndicatorText(), first);
  CVeskTWTNoCtrl* cell = chart.GetCell(0);
  ASSERT_TRUE(Platform::PumpUntil([&] { return cell->GetSectorPrices().size() >= 2; }, 60000))
      << "the sector's curve fills from the day";

  // The status bar's message cell shows the page indicator.
  Platform::ClearAllRecordings();
  panel->RedrawStatusBar(CKorvixBaseView::kPartMessage);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(panel->GetSafeHwnd()).FindText(first.GetString()), nullptr);

  // A click on a sector's title: the day's sector indices have no quote panel of their own.
  const CRect title = cell->GetTitleNameRect();
  cell->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(title.CenterPoint().x, title.CenterPoint().y));
  Platform::PumpUntilIdle();
  EXPECT_EQ(ShownPanelId(), CKorvix_5_1_1_Panel::kPanelId);
  EXPECT_EQ(panel->GetStatusMessage(), CString(" ") + kNoSectorPanelText);

  // The user's other market through the title bar: its own group.
  panel->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, 1, 0);
  EXPECT_EQ(panel->GetGroupNameShown(), "H");
  ASSERT_GE(chart.GetCellCount(), 1u);
  EXPECT_EQ(chart.GetCell(0)->GetSymbol(), "OTCI01");
}

TEST_F(SectorChartPanelsWithPeer, TheSectorBarsFollowTheDaysPushedQuotes) {
  ASSERT_TRUE(MarketLoaded()) << "the day's market is loaded";
  ASSERT_TRUE(Type("10521"));
  auto* panel = dynamic_cast<CKorvix_5_2_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return !panel->GetSubscribedIDs().empty(); }, 60000));
  EXPECT_EQ(panel->GetSubscribedMarketIndex(), VeskDataLib::GetMarketIndexCommodityID(1));
  EXPECT_EQ(panel->GetGroupNameShown(), "G");
  ASSERT_EQ(panel->GetRiseFallBars().GetSymbols().size(), 2u);
  // The repaint the opening asks for comes first; a later one only follows the day's quotes.
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetBarRepaintCount() >= 1; }, 60000));
  const int before = panel->GetBarRepaintCount();
  const std::vector<std::string> dayTime = Control("day-time");
  Platform::ResetRecording(panel->GetTradeBars().GetSafeHwnd());
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        return panel->GetBarRepaintCount() > before && !panel->GetTradeBars().GetShareRows().empty() &&
               panel->GetTradeBars().GetShareRows()[0].lValue[0] > 0;
      },
      60000))
      << "the day's index updates repaint the bars: from " << (dayTime.empty() ? "?" : dayTime[0]) << " to "
      << (Control("day-time").empty() ? "?" : Control("day-time")[0]) << ", repaints "
      << panel->GetBarRepaintCount() - before << ", share rows " << panel->GetTradeBars().GetShareRows().size();
  EXPECT_FALSE(Platform::GetRecording(panel->GetTradeBars().GetSafeHwnd()).Empty());
  EXPECT_EQ(panel->GetRiseFallBars().GetChangeData().vecLevels.size(), 2u);
}

}  // namespace
