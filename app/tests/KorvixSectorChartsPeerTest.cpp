// The sector chart grid and the two sector bars in a frame of the program over the quote-server
// peer playing the simulated trading day: a probe panel opened through the panel registry holds
// them, as the sector-chart and sector-bar panels will, and they show the day's sector indices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixMainFrame.h"
#include "CKorvixSectorBar.h"
#include "CKorvixTWTChart.h"
#include "CUserSetting.h"
#include "CVeskSerializableMap.h"
#include "CVeskTWTNoCtrl.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProbePanel.h"
#include "LocalPythonServer.h"
#include "LoginInfo.h"
#include "PSC/PSCDataHandler.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/FileSystem.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

using KorvixTest::CProbePanel;

constexpr int kSectorPeerGrid = 1, kSectorPeerChange = 2, kSectorPeerShare = 3;

class KorvixSectorChartsPeerTest : public VeskTest::TempDirTest {
 protected:
  static constexpr const char* kSectorPeerUser = "u65";
  static constexpr const char* kSectorPeerPassword = "Pw-65ab12-secret";

  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    setenv("TZ", "Asia/Taipei", 1);
    tzset();
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    VeskConfig::CUserSetting::Instance().ResetToStart();
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABB65"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U65"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    const std::string fixtures = VeskTest::FixturePath("quote_peer");
    ASSERT_EQ(VeskTest::RunTool({"python3", fixtures + "/market_gen.py", "files", PathIn("market"), "--seed", "7",
                                 "--scale", "small"}),
              0);
    ASSERT_TRUE(peer.StartQuotePeer(fixtures + "/peer.py", PathIn("peer.port"),
                                    {"--http-root", PathIn("market"), "--user", kSectorPeerUser, "--password",
                                     kSectorPeerPassword, "--day", "7", "--start", "09:30:00", "--speed", "60"}));
    VeskTest::WriteFile(PathIn("psccfg/MarketNoTrade.cfg"), "40,1345,1500\n");
    VeskTest::WriteFile(PathIn("Core.ini"), "[PSC]\nServerIP=127.0.0.1\nServerPort=" + std::to_string(peer.Port()) +
                                                "\nPushName=PEER\n");
    ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadCoreIni(PathIn("Core.ini").c_str(), PathIn("psccfg").c_str()));
    VeskConfig::SetLoginCalvenorInfo(kSectorPeerUser, kSectorPeerPassword);
    VeskDataLib::SetMDLibDataHandlerType(1);
    SetMDLibDataHandlerFactory(&PSC::CreatePSCDataHandler);
    ASSERT_EQ(VeskDataLib::InitializeMDLib(), 1);
    ASSERT_EQ(VeskDataLib::StartMDLib(), 1);
    started = true;
    ASSERT_TRUE(KorvixTest::LoadProgramPanelTables());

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
    frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 1000, 700), true));
    hwnd = frame->GetSafeHwnd();
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    if (started) {
      VeskDataLib::StopMDLib();
      VeskDataLib::FinalizeMDLib();
    }
    SetMDLibDataHandlerFactory(nullptr);
    Platform::PumpUntilIdle();
    VeskConfig::CGlobalSetting::Instance().SetPushName("");
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    VeskTest::TempDirTest::TearDown();
  }
  static Platform::Recording Painted(CWnd& window) {
    Platform::ResetRecording(window.GetSafeHwnd());
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(window.GetSafeHwnd());
  }

  LocalPythonServer peer;
  CKorvixMainFrame* frame = nullptr;
  HWND hwnd = nullptr;
  bool pooled = false;
  bool started = false;
};

TEST_F(KorvixSectorChartsPeerTest, TheGridAndTheBarsShowTheDaysSectorIndices) {
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::QueryCommodityIDBySymbol("TSEI01") != 0xFFFFFFFFu; },
                                  30000))
      << "the day's market is loaded";
  CVeskSerializableMap params;
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CProbePanel::kPanelId, &params), 1);
  auto* probe = dynamic_cast<CProbePanel*>(frame->GetPaneView());
  ASSERT_NE(probe, nullptr);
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
      [&] { return first->GetSectorPrices().size() >= 2 && first->GetIndexPrices().size() >= 2; }, 30000))
      << first->GetSectorPrices().size() << " sector bars, " << first->GetIndexPrices().size() << " index bars";
  ASSERT_TRUE(Platform::PumpUntil([&] { return grid->GetListedFloor() > 0; }, 30000));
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
      30000));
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
