// The market-information pages live: the program's data library over the quote-server link to
// the peer playing the simulated trading day, a fresh user's frame, and the pages opened by their
// quick codes showing what the server answers to their chip-data queries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixChipPanel.h"
#include "CKorvixChipReport.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMarginLeftTotalRpt.h"
#include "CUserSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "LocalPythonServer.h"
#include "LoginInfo.h"
#include "PSC/PSCDataHandler.h"
#include "PanelCommandTable.h"
#include "TestSupport.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class KorvixChipPanelPeerTest : public VeskTest::TempDirTest {
 protected:
  static constexpr const char* kChipPeerUser = "u9";
  static constexpr const char* kChipPeerPassword = "Pw-51c0de-secret";

  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    brokersBefore = *VeskDataLib::SetBrokerIdTable(nullptr);
    VeskTest::UseTaipeiTime();
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    VeskConfig::CUserSetting::Instance().ResetToStart();
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("U9"));
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    const std::string fixtures = VeskTest::FixturePath("quote_peer");
    ASSERT_EQ(KorvixTest::MakeMarketFiles(PathIn("market"), {"--seed", "7", "--scale", "small"}), 0);
    ASSERT_TRUE(peer.StartQuotePeer(fixtures + "/peer.py", PathIn("peer.port"),
                                    {"--http-root", PathIn("market"), "--user", kChipPeerUser, "--password",
                                     kChipPeerPassword, "--day", "7", "--start", "09:30:00", "--speed", "40"}));
    VeskTest::WriteFile(PathIn("psccfg/MarketNoTrade.cfg"), "40,1345,1500\n");
    VeskTest::WriteFile(PathIn("Core.ini"), "[PSC]\nServerIP=127.0.0.1\nServerPort=" + std::to_string(peer.Port()) +
                                                "\nPushName=PEER\n");
    ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadCoreIni(PathIn("Core.ini").c_str(), PathIn("psccfg").c_str()));
    VeskConfig::SetLoginCalvenorInfo(kChipPeerUser, kChipPeerPassword);
    VeskDataLib::SetMDLibDataHandlerType(1);
    SetMDLibDataHandlerFactory(&PSC::CreatePSCDataHandler);
    ASSERT_EQ(VeskDataLib::InitializeMDLib(), 1);
    ASSERT_EQ(VeskDataLib::StartMDLib(), 1);
    started = true;

    ASSERT_TRUE(KorvixTest::LoadProgramPanelTables());
    VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
    switchWas = global.IsEnableAfterHoursWebPanel();
    global.EnableAfterHoursWebPanel(TRUE);
    PanelCommandTable::Instance().RebuildQuickCodes();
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
    // The peer's session filled the library's broker names.
    VeskDataLib::ReplaceBrokerIdTable(std::move(brokersBefore));
    VeskConfig::CGlobalSetting::Instance().EnableAfterHoursWebPanel(switchWas);
    PanelCommandTable::Instance().RebuildQuickCodes();
    VeskConfig::CGlobalSetting::Instance().SetPushName("");
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    VeskTest::TempDirTest::TearDown();
  }
  CKorvixChipPanel* Page() const { return dynamic_cast<CKorvixChipPanel*>(frame->GetPaneView()); }
  static Platform::Recording Painted(CWnd& window) {
    Platform::ResetRecording(window.GetSafeHwnd());
    window.Invalidate();
    Platform::PumpUntilIdle();
    return Platform::GetRecording(window.GetSafeHwnd());
  }

  LocalPythonServer peer;
  std::map<CString, CString> brokersBefore;
  CKorvixMainFrame* frame = nullptr;
  HWND hwnd = nullptr;
  bool pooled = false;
  bool started = false;
  BOOL switchWas = FALSE;
};

TEST_F(KorvixChipPanelPeerTest, TheForeignRankingThenTheMarginBalanceShowTheServersRows) {
  ASSERT_EQ(frame->OpenPanelByQuickCode(10919), 1);
  CKorvixChipPanel* page = Page();
  ASSERT_NE(page, nullptr);
  // The latest day, then the day before: the buyers of the two days summed.
  ASSERT_TRUE(Platform::PumpUntil([&] { return page->GetReport()->GetRowCount() > 0; }, 60000));
  CKorvixChipReport* report = page->GetReport();
  EXPECT_EQ(report->GetRowCount(), 3);
  EXPECT_EQ(report->GetCellText(0, 2), "550") << "the fifth stock bought 500 and 50 lots";
  EXPECT_EQ(page->GetPickerDates().size(), 2u);
  const auto ranking = Painted(*report);
  EXPECT_NE(ranking.FindText("550"), nullptr);
  EXPECT_NE(ranking.FindText(std::string(report->GetCellText(0, 0).GetString())), nullptr) << "the stock's name";

  ASSERT_EQ(frame->OpenPanelByQuickCode(10906), 1);
  page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return page->GetReport()->GetRowCount() > 0; }, 60000));
  EXPECT_EQ(page->GetReport()->GetRowCount(), 6);
  EXPECT_NE(Painted(*page->GetReport()).FindText("5050"), nullptr) << "the first stock's financing balance";
  const auto totals = Painted(*page->GetTotals());
  EXPECT_NE(totals.FindText("123.46"), nullptr) << "the financing buy amount in 億";
  EXPECT_NE(totals.FindText("-0.12"), nullptr) << "the change of the balance amount";
}

// The server's broker code table, asked for at the session's start, names the brokers: the hot
// broker page shows a name, not the broker's code.
TEST_F(KorvixChipPanelPeerTest, TheHotBrokerPageNamesTheBrokersFromTheServersTable) {
  ASSERT_TRUE(Platform::PumpUntil([] { return VeskDataLib::QueryBrokerNameByBrokerId("592") != "592"; }, 60000));
  ASSERT_EQ(frame->OpenPanelByQuickCode(10910), 1);
  CKorvixChipPanel* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return page->GetReport()->GetRowCount() > 0; }, 60000));
  CKorvixChipReport* report = page->GetReport();
  // Broker 5920 buys the most lots of every stock.
  EXPECT_EQ(report->GetCellText(0, 2), "西峰");
  EXPECT_NE(Painted(*report).FindText("西峰"), nullptr);
}

}  // namespace
