// The sector chart grid and the two sector bars in a frame of the program over the quote-server
// peer playing the simulated trading day: a probe panel opened through the panel registry holds
// them, as the sector-chart and sector-bar panels will, and they show the day's sector indices.
#include <gtest/gtest.h>

#include <memory>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CKorvixSectorBar.h"
#include "CKorvixTWTChart.h"
#include "CUserSetting.h"
#include "CVeskTWTNoCtrl.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "KorvixPeerFrameFixture.h"
#include "KorvixProbePanel.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/FileSystem.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::CProbePanel;

constexpr int kSectorPeerGrid = 1, kSectorPeerChange = 2, kSectorPeerShare = 3;

class KorvixSectorChartsPeerTest : public KorvixTest::PeerFrameFixture {
 protected:
  KorvixSectorChartsPeerTest() { PlayDaySeven(); }
  void BeforeDataLibraryStart() override {
    // The user's sector groups name the day's sector indices.
    CString settings;
    VeskConfig::GetPrivateTemplateFilePath(settings, "SectorSetting.ini");
    VeskTest::WriteFile(Platform::ResolvePath(settings.GetString()),
                        "[TSE]\nG=TSEI01,TSEI02\n[OTC]\nH=OTCI01\n[Default]\nTSE=G\nOTC=H\n");
    CProbePanel::Prepare({
        {[] { return std::make_unique<CKorvixTWTChart>(); }, kSectorPeerGrid, CPoint(0, 0), CPoint(100, 60)},
        {[] { return std::make_unique<CKorvixSectorBar>(); }, kSectorPeerChange, CPoint(0, 60), CPoint(100, 80)},
        {[] { return std::make_unique<CKorvixSectorBar>(); }, kSectorPeerShare, CPoint(0, 80), CPoint(100, 100)},
    });
  }
  static Platform::Recording Painted(CWnd& window) {
    Platform::ResetRecording(window.GetSafeHwnd());
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(window.GetSafeHwnd());
  }

};

TEST_F(KorvixSectorChartsPeerTest, TheGridAndTheBarsShowTheDaysSectorIndices) {
  KorvixTest::CProbePanel* probe = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProbe({"TSEI01"}, probe));
  auto* grid = probe->DisplayAs<CKorvixTWTChart>(kSectorPeerGrid);
  auto* change = probe->DisplayAs<CKorvixSectorBar>(kSectorPeerChange);
  auto* share = probe->DisplayAs<CKorvixSectorBar>(kSectorPeerShare);
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(change, nullptr);
  ASSERT_NE(share, nullptr);

  // The sector-chart panel's calls: large cells of the listed market.
  grid->ShowBigChart(1, 0);
  grid->SetMarketType(eMarketTSEI);
  CString listedName, otcName;
  grid->GetGroupName(listedName, otcName);
  EXPECT_EQ(listedName, "G");
  ASSERT_GE(grid->GetCellCount(), 2u);
  CVeskTWTNoCtrl* first = grid->GetCell(0);
  EXPECT_EQ(first->GetSymbol(), "TSEI01") << "the user's group first";
  EXPECT_EQ(grid->GetCell(1)->GetSymbol(), "TSEI02");
  CRect cellRect;
  first->GetClientRect(&cellRect);
  EXPECT_GT(cellRect.Width(), 100);

  // The day goes on: the sector's and the market index's curves fill, and the sectors' day
  // ranges raise the listed scale floor of every cell.
  ASSERT_TRUE(Platform::PumpUntil(
      [&] { return first->GetSectorPrices().size() >= 2 && first->GetIndexPrices().size() >= 2; }, 60000))
      << first->GetSectorPrices().size() << " sector bars, " << first->GetIndexPrices().size() << " index bars";
  ASSERT_TRUE(Platform::PumpUntil([&] { return grid->GetListedFloor() > 0; }, 60000));
  EXPECT_DOUBLE_EQ(first->GetMaxRatio(), grid->GetListedFloor());
  EXPECT_GT(first->GetSectorRef(), 0);
  EXPECT_FALSE(Platform::GetBitmapRecording(first->GetDataLayer()).lines.empty()) << "the curves are drawn";
  const auto cellPicture = Painted(*first);
  EXPECT_FALSE(cellPicture.Empty());

  // The sector-bar panel's calls: change bars and share bars of the same group.
  change->OnMarketSelected(eMarketTSEI, 0);
  share->OnMarketSelected(eMarketTSEI, 1);
  ASSERT_EQ(change->GetSymbols().size(), 2u);
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        change->UpdateChart();
        share->UpdateChart();
        return change->GetChangeData().vecLevels.size() == 2 && share->GetShareRows().size() == 2 &&
               share->GetShareRows()[0].lValue[0] > 0;
      },
      60000));
  EXPECT_GT(change->GetChangeData().lMax, 0) << "the sectors moved";
  EXPECT_EQ(change->GetChangeData().lMin, -change->GetChangeData().lMax);
  EXPECT_FALSE(Painted(*change).Empty());
  EXPECT_FALSE(Painted(*share).Empty());

  // The over-the-counter market: its own group and cells.
  grid->SetMarketType(eMarketOTCI);
  ASSERT_GE(grid->GetCellCount(), 1u);
  EXPECT_EQ(grid->GetCell(0)->GetSymbol(), "OTCI01");
  EXPECT_EQ(grid->GetCell(0)->GetIndexID(), VeskDataLib::GetMarketIndexCommodityID(eMarketOTCI));
}

}  // namespace
