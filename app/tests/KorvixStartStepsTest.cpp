// The application's own start-up steps in the test's own process: the settings files beside
// "Core.ini", the panel each frame opens first (the user's "AP" keys, the installation's
// default, the first tool-bar item, the favourites panel), Ctrl+N switched off by the user, and
// the frames opened on the further monitors.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixApp.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "DataHandlerDouble.h"
#include "VeskTickSizeLib.h"
#include "ConfigPaths.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "KorvixAppTestSupport.h"
#include "TestSupport.h"
#include "platform/Monitors.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

// Every live main frame, in creation order.
std::vector<CKorvixMainFrame*> KorvixLiveFrames() {
  std::vector<CKorvixMainFrame*> frames;
  for (HWND hwnd : Platform::FindWindows(nullptr, nullptr)) {
    if (auto* frame = dynamic_cast<CKorvixMainFrame*>(CWnd::FromHandlePermanent(hwnd))) frames.push_back(frame);
  }
  return frames;
}

class KorvixStartStepsTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    // The start reads the settings files into settings a new process holds: none left by an earlier case.
    VeskConfig::CGlobalSetting::Instance().ResetToStart();
    etc = PathIn("App/etc");
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    ASSERT_TRUE(KorvixTest::LoadProgramPanelTables());
  }
  void TearDown() override {
    for (const char* key : {"UserDefaultPanelID", "UserDefaultPanelID_2", "UserDefaultPanelID_3"}) SetAP(key, -1);
    SetAP("UserDisableCtrlN", 0);
    Platform::SetMonitorLayouts({});
    for (CKorvixMainFrame* frame : KorvixLiveFrames()) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    VeskTest::TempDirTest::TearDown();
  }
  static void SetAP(const char* key, int value) { VeskConfig::CUserSetting::Instance().SetInt(value, key, "AP"); }
  std::string etc;
  CKorvixApp program;
  CKorvixApp* app = &program;
};

TEST_F(KorvixStartStepsTest, TheSettingsFilesBesideCoreIniFillTheGlobalSettings) {
  VeskTest::WriteFile(etc + "/VerInfo.ini", "[VerInfo]\nName=Korvix\nVersion=2.3.4\nDate=20260105\n");
  VeskTest::WriteFile(etc + "/Basic/Push.ini",
                      "[Parameters]\nInvestAcc=9801234\nInvestReport=1\n[SmartSelStock]\n"
                      "SmartStockURL=http://127.0.0.1:1/s\nEnableSmartSelectStock=1\nSmartAcc=A1234567\n");
  VeskTest::WriteFile(etc + "/Basic/Otr.ini", "[OTR]\nEnable=1\nServerIP=127.0.0.1\nServerPort=70000\n");
  VeskTest::WriteFile(etc + "/Core.ini",
                      "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\nQueryServerIP=127.0.0.2\nQueryServerPort=9100\n"
                      "PingHostDeltaTime=30\n[TA]\nServerIP=127.0.0.3\nServerPort=9200\n[Core]\nLoginPercent=0\n"
                      "DataLibLog=1\n");
  using Loader = VeskConfig::CGlobalSettingLoader;
  ASSERT_TRUE(Loader::LoadVerInfoIni((etc + "/VerInfo.ini").c_str()));
  ASSERT_TRUE(Loader::LoadPushIni((etc + "/Basic/Push.ini").c_str()));
  ASSERT_TRUE(Loader::LoadOtrIni((etc + "/Basic/Otr.ini").c_str()));
  ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  EXPECT_STREQ(settings.GetVerInfoVersion(), "2.3.4");
  EXPECT_STREQ(settings.GetVerInfoDate(), "20260105");
  EXPECT_EQ(std::string(settings.GetInvestAcc().GetString()), "9801234");
  EXPECT_TRUE(settings.IsEnableInvestReport());
  EXPECT_TRUE(settings.IsEnableSmartSelectStock());
  EXPECT_EQ(std::string(settings.GetSmartSelStockURL().GetString()), "http://127.0.0.1:1/s");
  EXPECT_EQ(std::string(settings.GetSmartSelStockAcc().GetString()), "A1234567");
  EXPECT_TRUE(settings.IsOTREnabled());
  EXPECT_STREQ(settings.GetOTRServerAddress(), "127.0.0.1");
  EXPECT_EQ(settings.GetOTRServerPort(), 0u) << "a port out of range is none";
  EXPECT_STREQ(settings.GetPSCQueryServerAddress(), "127.0.0.2");
  EXPECT_EQ(settings.GetPSCQueryServerPort(), 9100u);
  EXPECT_STREQ(settings.GetTAServerAddress(), "127.0.0.3");
  EXPECT_EQ(settings.GetTAServerPort(), 9200u);
  EXPECT_EQ(settings.GetPingHostDeltaTime(), 30);
  EXPECT_EQ(settings.GetLoginPercent(), 0);
  EXPECT_TRUE(settings.IsDataLibLogEnabled());
  // Without the keys: the bar shows and the data library's trace stays off.
  VeskTest::WriteFile(etc + "/Core.ini", "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n");
  ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
  EXPECT_EQ(settings.GetLoginPercent(), 1);
  EXPECT_FALSE(settings.IsDataLibLogEnabled());
  // A missing file is a failed step, whose box offers Retry.
  EXPECT_FALSE(Loader::LoadOtrIni((etc + "/Basic/None.ini").c_str()));
  EXPECT_FALSE(Loader::LoadVerInfoIni((etc + "/None.ini").c_str()));
}

// The sub-brokerage markets the reports offer, from the report client's file: all markets ("綜合",
// -1) first, then the configured ones in their order, a missing name or identifier by its default.
TEST_F(KorvixStartStepsTest, TheSubBrokerageMarketsComeFromTheReportClientsFile) {
  using Market = std::pair<std::string, int>;
  const struct {
    const char* keys;
    std::vector<Market> markets;
  } cases[] = {
      {"", {{"綜合", -1}}},
      {"SUBBROKERAGE_COUNT=2\nSUBBROKERAGE_MARKET_TAG_0=美股\nSUBBROKERAGE_BAL_TAG_0=1\n"
       "SUBBROKERAGE_MARKET_TAG_1=港股\nSUBBROKERAGE_BAL_TAG_1=2\n",
       {{"綜合", -1}, {"美股", 1}, {"港股", 2}}},
      {"SUBBROKERAGE_COUNT=2\nSUBBROKERAGE_BAL_TAG_0=3\nSUBBROKERAGE_MARKET_TAG_1=日股\n",
       {{"綜合", -1}, {"綜合", 3}, {"日股", -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    VeskTest::WriteFile(etc + "/Basic/Otr.ini", std::string("[OTR]\nEnable=1\n") + c.keys);
    ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadOtrIni((etc + "/Basic/Otr.ini").c_str()));
    std::list<VeskConfig::SSUB_MARKET_INFO> read;
    VeskConfig::CGlobalSetting::Instance().GetOTRSubMatket(read);
    std::vector<Market> markets;
    for (const auto& m : read) markets.emplace_back(m.strMarket.GetString(), m.nValue);
    EXPECT_EQ(markets, c.markets);
  }
  VeskConfig::CGlobalSetting::Instance().SetOTRSubMatket({});
}

// The window without fast reconnects: 08:00 to 08:30 unless "Core.ini" names it; the keys of
// "Basic\Push.ini" override it one by one.
// The backup's FTP password written in clear by hand is taken, and the file then holds it only
// protected for the user: read again, the same password comes back.
TEST_F(KorvixStartStepsTest, TheBackupsFtpPasswordDoesNotStayInClearInPushIni) {
  const std::string push = etc + "/Basic/Push.ini";
  VeskTest::WriteFile(push, "[Backup]\nAutoBackType=1\nFTPHost=127.0.0.1\nFTPUser=u\nFTPPassword=ftp-Pw-77\n");
  using Loader = VeskConfig::CGlobalSettingLoader;
  ASSERT_TRUE(Loader::LoadPushIni(push.c_str()));
  EXPECT_STREQ(VeskConfig::CGlobalSetting::Instance().GetFTPPWD(), "ftp-Pw-77");
  const std::string written = VeskTest::ReadFile(push);
  EXPECT_EQ(written.find("ftp-Pw-77"), std::string::npos) << written;
  EXPECT_NE(written.find("FTPPassword=DPAPI:"), std::string::npos) << written;
  VeskConfig::CGlobalSetting::Instance().SetFTPPWD("");
  ASSERT_TRUE(Loader::LoadPushIni(push.c_str()));
  EXPECT_STREQ(VeskConfig::CGlobalSetting::Instance().GetFTPPWD(), "ftp-Pw-77");
  VeskConfig::CGlobalSetting::Instance().SetFTPPWD("");
}

TEST_F(KorvixStartStepsTest, TheSkipConnectWindowComesFromCoreIniWithThePushIniOverrides) {
  struct SCase {
    const char* core;
    const char* push;
    const char* start;
    const char* end;
  } cases[] = {
      {"", "", "0800", "0830"},
      {"SkipConnectStartTick=1320\nSkipConnectEndTick=1345\n", "", "1320", "1345"},
      {"SkipConnectEndTick=0815\n", "", "0800", "0815"},
      {"SkipConnectStartTick=1320\nSkipConnectEndTick=1345\n", "[PSC]\nSkipConnectStartTick=1330\n", "1330", "1345"},
      {"", "[PSC]\nSkipConnectStartTick=0845\nSkipConnectEndTick=0850\n", "0845", "0850"},
  };
  using Loader = VeskConfig::CGlobalSettingLoader;
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.core) + "|" + c.push);
    VeskConfig::CGlobalSetting::Instance().SetSkipConnectTick("", "");
    VeskTest::WriteFile(etc + "/Core.ini", std::string("[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n") + c.core);
    VeskTest::WriteFile(etc + "/Basic/Push.ini", std::string("[Parameters]\nInvestAcc=\n") + c.push);
    ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
    ASSERT_TRUE(Loader::LoadPushIni((etc + "/Basic/Push.ini").c_str()));
    CString start, end;
    VeskConfig::CGlobalSetting::Instance().GetSkipConnectTick(start, end);
    EXPECT_STREQ(start, c.start);
    EXPECT_STREQ(end, c.end);
  }
  VeskConfig::CGlobalSetting::Instance().SetSkipConnectTick("", "");
}

// The broker's switches and order hosts come from "Core.ini": a switch turned on opens its quick
// codes, 0 turns one off, a missing key keeps the built-in value, a port out of range is ignored.
TEST_F(KorvixStartStepsTest, TheBrokerSwitchesAndOrderHostsComeFromCoreIni) {
  using Loader = VeskConfig::CGlobalSettingLoader;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const BOOL webWas = settings.IsEnableAfterHoursWebPanel(), otrWas = settings.IsEnableOTRPage();
  const BOOL regWas = settings.IsEnableREGPanel(), tradeWas = settings.IsEnableStockTrade();
  const int portWas = settings.GetStkOrderPort();
  VeskTest::WriteFile(etc + "/Core.ini",
                      "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n"
                      "[Features]\nAfterHoursWebPanel=1\nOTRPage=1\nStockTrade=1\nREGPanel=0\n"
                      "[Trade]\nStockBrokerID=9A95\nTradeHost=127.0.0.1\nStkOrderPort=31001\nStkChangePort=70000\n");
  const int changeWas = settings.GetStkChangePort();
  ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
  EXPECT_TRUE(settings.IsEnableAfterHoursWebPanel());
  EXPECT_TRUE(IsQuickCodeEnabled(10919));
  EXPECT_TRUE(settings.IsEnableOTRPage());
  EXPECT_TRUE(settings.IsEnableStockTrade());
  EXPECT_FALSE(settings.IsEnableREGPanel());
  EXPECT_FALSE(IsQuickCodeEnabled(10176));
  EXPECT_STREQ(settings.GetStockBrokerID(), "9A95");
  EXPECT_STREQ(settings.GetTradeHost(), "127.0.0.1");
  EXPECT_EQ(settings.GetStkOrderPort(), 31001);
  EXPECT_EQ(settings.GetStkChangePort(), changeWas);
  // A file without the sections leaves every switch as it was.
  VeskTest::WriteFile(etc + "/Core.ini", "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n");
  ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
  EXPECT_TRUE(settings.IsEnableAfterHoursWebPanel());
  EXPECT_EQ(settings.GetStkOrderPort(), 31001);
  settings.EnableAfterHoursWebPanel(webWas);
  settings.EnableOTRPage(otrWas);
  settings.EnableREGPanel(regWas);
  settings.EnableStockTrade(tradeWas);
  VeskTest::WriteFile(etc + "/Core.ini", "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n[Trade]\nStkOrderPort=" +
                                             std::to_string(portWas) + "\n");
  ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
  EXPECT_EQ(settings.GetStkOrderPort(), portWas);
}

// The stock order's broker, trader and register code and the hours of order entry come from [Trade]; without
// them every order was refused as out of hours (empty hours) or for its broker.
TEST_F(KorvixStartStepsTest, TheStockOrderBrokerAndTradingHoursComeFromCoreIni) {
  using Loader = VeskConfig::CGlobalSettingLoader;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  VeskTest::WriteFile(etc + "/Core.ini", "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n");
  ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
  // A file without hours leaves regular and after-hours trading open in their usual hours.
  for (const char* hours : {settings.GetTradingTimeBeginSpot(), settings.GetTradingTimeEndSpot(),
                            settings.GetTradingTimeBeginAfterHours(), settings.GetTradingTimeEndAfterHours()})
    EXPECT_EQ(strlen(hours), 4u) << hours;
  VeskTest::WriteFile(etc + "/Core.ini",
                      "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n"
                      "[Trade]\nBrkId=9A95\nEmpNo=12\nRegCode=R0001\nSpotTradingTimeBegin=0000\nSpotTradingTimeEnd=2359\n"
                      "FutureTradingTimeBegin=0845\nFutureTradingTimeEnd=1345\n");
  ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
  EXPECT_STREQ(settings.GetBrkId(), "9A95");
  EXPECT_EQ(settings.GetEmpNo(), 12);
  EXPECT_STREQ(settings.GetRegCode(), "R0001");
  EXPECT_STREQ(settings.GetTradingTimeBeginSpot(), "0000");
  EXPECT_STREQ(settings.GetTradingTimeEndSpot(), "2359");
  EXPECT_STREQ(settings.GetTradingTimeBeginFuture(), "0845");
  EXPECT_STREQ(settings.GetTradingTimeEndFuture(), "1345");
  // Missing keys keep what was loaded.
  VeskTest::WriteFile(etc + "/Core.ini", "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n");
  ASSERT_TRUE(Loader::LoadCoreIni((etc + "/Core.ini").c_str(), etc.c_str()));
  EXPECT_STREQ(settings.GetTradingTimeBeginSpot(), "0000");
  EXPECT_STREQ(settings.GetBrkId(), "9A95");
}

TEST_F(KorvixStartStepsTest, EachFrameOpensTheUsersPanelOrTheFirstToolBarItemOrTheFavourites) {
  const auto& toolBar = GetPanelRegistry()->GetToolBarItems();
  ASSERT_FALSE(toolBar.empty()) << "the installation's tool bar";
  const int firstTool = toolBar.front().quickCode;
  // Nothing chosen: the tool bar's first item, on every monitor.
  EXPECT_EQ(app->StartPanelCode(0), firstTool);
  EXPECT_EQ(app->StartPanelCode(2), firstTool);
  SetAP("UserDefaultPanelID", 10101);
  SetAP("UserDefaultPanelID_2", 1030100 + 3);
  EXPECT_EQ(app->StartPanelCode(0), 10101);
  EXPECT_EQ(app->StartPanelCode(2), 10301) << "a favourites group's variant is the favourites panel";
  EXPECT_EQ(app->StartPanelCode(3), firstTool) << "each monitor has its own key";
}

TEST_F(KorvixStartStepsTest, FurtherMonitorsGetAFrameEachOnTheirWorkArea) {
  Platform::SetMonitorLayouts({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true, "\\\\.\\DISPLAY1"},
                               {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1000}, false, "\\\\.\\DISPLAY2"},
                               {{-1024, 0, 0, 768}, {-1024, 0, 0, 740}, false, "\\\\.\\DISPLAY3"}});
  SetAP("UserDefaultPanelID_2", 10101);
  app->OpenFramesOnFurtherMonitors();
  Platform::PumpUntilIdle();
  const std::vector<CKorvixMainFrame*> frames = KorvixLiveFrames();
  ASSERT_EQ(frames.size(), 2u);
  const RECT expected[] = {{1280, 0, 2560, 1000}, {-1024, 0, 0, 740}};
  const int panels[] = {10101, app->StartPanelCode(3)};
  for (size_t i = 0; i < frames.size(); ++i) {
    RECT placed{};
    frames[i]->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, expected[i].left);
    EXPECT_EQ(placed.top, expected[i].top);
    EXPECT_EQ(placed.right, expected[i].right);
    EXPECT_EQ(placed.bottom, expected[i].bottom);
    EXPECT_EQ(frames[i]->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(panels[i])) << i;
  }
}

TEST_F(KorvixStartStepsTest, CtrlNOpensAnotherFrameUnlessTheUserSwitchedItOff) {
  Platform::SetMonitorLayouts({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true, "\\\\.\\DISPLAY1"},
                               {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1000}, false, "\\\\.\\DISPLAY2"}});
  app->OpenFramesOnFurtherMonitors();
  ASSERT_EQ(KorvixLiveFrames().size(), 1u);
  CKorvixMainFrame* frame = KorvixLiveFrames().front();
  MSG key{frame->GetSafeHwnd(), WM_KEYDOWN, 'N', 0, 0, {0, 0}};
  Platform::SendKeyInput(VK_CONTROL, true);
  Platform::PumpUntilIdle();
  SetAP("UserDisableCtrlN", 1);
  frame->PreTranslateMessage(&key);
  EXPECT_EQ(KorvixLiveFrames().size(), 1u);
  SetAP("UserDisableCtrlN", 0);
  frame->PreTranslateMessage(&key);
  Platform::SendKeyInput(VK_CONTROL, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(KorvixLiveFrames().size(), 2u);
}

}  // namespace

TEST_F(KorvixStartStepsTest, TheShippedTickSizeFilesGiveAListedStockItsSteps) {
  CDataLibSession session;
  session.Start();
  const uint32_t listed = session.Add(eMarketTSE, "1101")->GetCommodityID();
  const uint32_t etf = session.Add(eMarketTSE, "0050")->GetCommodityID();
  const auto nearest = [](uint32_t id, int32_t price, int32_t dot, VeskTickSizeLib::ENearestPrice way) {
    int32_t out = INT32_MIN;
    return VeskTickSizeLib::GetNearestPrice(id, price, dot, way, &out) == 1 ? out : INT32_MIN;
  };
  struct Case {
    const char* what;
    const char* coreIni;
    bool started;
  } cases[] = {
      {"no [TickSize]: the installation's folder", "[PSC]\nServerIP=127.0.0.1\n", true},
      {"the keys name the same files", "[TickSize]\nTickSizeConfigDir=@ETC@/TickSize\nTickSizeConfigFormat=TickSize%s.cfg\n",
       true},
      {"a folder without the files", "[TickSize]\nTickSizeConfigDir=@ETC@/nowhere\n", false},
  };
  for (const auto& c : cases) {
    std::string text = c.coreIni;
    if (const size_t at = text.find("@ETC@"); at != std::string::npos) text.replace(at, 5, etc);
    VeskTest::WriteFile(etc + "/Core.ini", text);
    ASSERT_TRUE(CKorvixApp::StartTickSizes((etc + "/Core.ini").c_str())) << c.what;
    if (c.started) {
      EXPECT_EQ(nearest(listed, 1003, 0, VeskTickSizeLib::NearestUp), 1005) << c.what;
      EXPECT_EQ(nearest(listed, 1003, 0, VeskTickSizeLib::NearestDown), 1000) << c.what;
      EXPECT_EQ(nearest(etf, 5001, 2, VeskTickSizeLib::NearestUp), 5005) << c.what << ": 50.01 goes to 50.05";
    } else {
      EXPECT_EQ(nearest(listed, 1003, 0, VeskTickSizeLib::NearestUp), INT32_MIN) << c.what;
    }
    VeskTickSizeLib::Stop();
    VeskTickSizeLib::Finalize();
  }
  session.Stop();
}
