#include "KorvixPeerFrameFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixBaseView.h"
#include "CKorvixMainFrame.h"
#include "CUserSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "CVeskSerializableMap.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProbePanel.h"
#include "LoginInfo.h"
#include "PanelCommandTable.h"
#include "PSC/PSCDataDispatcher.h"
#include "PSC/PSCDataHandler.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace KorvixTest {

namespace {
constexpr const char* kPeerFrameUser = "u76";
constexpr const char* kPeerFramePassword = "Pw-76d1c0-secret";
}  // namespace

void PeerFrameFixture::SetUp() {
  VeskTest::TempDirTest::SetUp();
  m_brokersBefore = *VeskDataLib::SetBrokerIdTable(nullptr);
  VeskTest::UseTaipeiTime();
  const std::string fixtures = VeskTest::FixturePath("quote_peer");
  std::vector<std::string> marketArgs = {"--seed", "7", "--scale", "small", "--sector-codes", "1"};
  marketArgs.insert(marketArgs.end(), extraMarketArgs.begin(), extraMarketArgs.end());
  ASSERT_EQ(MakeMarketFiles(PathIn("market"), marketArgs), 0);
  std::vector<std::string> peerArgs = {"--http-root", PathIn("market"), "--user", kPeerFrameUser, "--password",
                                      kPeerFramePassword};
  // A day the peer plays trades the market the files hold: the same scale and sector codes (the
  // last given of each wins, as for the generator), or the index futures they add never trade.
  for (const char* option : {"--scale", "--sector-codes"}) {
    const auto given = std::find(marketArgs.rbegin(), marketArgs.rend(), option);
    if (given != marketArgs.rend() && given != marketArgs.rbegin()) peerArgs.insert(peerArgs.end(), {option, *(given - 1)});
  }
  peerArgs.insert(peerArgs.end(), extraPeerArgs.begin(), extraPeerArgs.end());
  ASSERT_TRUE(peer.StartQuotePeer(fixtures + "/peer.py", PathIn("peer.port"), peerArgs));
  ASSERT_TRUE(profile.StartProfileHttp(fixtures + "/profile_http.py", PathIn("market"), PathIn("profile.port"),
                                       {"--log", PathIn("profile.log")}));
  // The installation's configuration and pictures, and a "Core.ini" naming the peers.
  ASSERT_TRUE(InstallPublicConfiguration(PathIn("App")));
  std::error_code error;
  std::filesystem::copy(VeskTest::SourceDir() + "/resources/Images", PathIn("App/Images"),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
  ASSERT_FALSE(error) << error.message();
  const std::string core = PathIn("App/etc/Core.ini");
  VeskTest::WriteFile(core, "[PSC]\nServerIP=127.0.0.1\nServerPort=" + std::to_string(peer.Port()) +
                                "\nGroupInfoURL=http://127.0.0.1:" + std::to_string(profile.Port()) +
                                "/group.txt\nPushName=PEER\nRetryStartCount=0\n");
  VeskTest::WriteFile(PathIn("App/etc/MarketNoTrade.cfg"), "40,1345,1500\n");
  // The settings as a new process reads them: nothing an earlier case left.
  VeskConfig::CGlobalSetting::Instance().ResetToStart();
  ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadCoreIni(core.c_str(), VeskConfig::GetPublicConfigDir()));
  ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABB76"));
  ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U76"));
  ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
  VeskConfig::SetLoginCalvenorInfo(kPeerFrameUser, kPeerFramePassword);
  VeskConfig::CUserSetting::Instance().ResetToStart();
  m_pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;

  BeforeDataLibraryStart();
  // The data library over the quote server's session, as the program starts it.
  VeskDataLib::SetMDLibDataHandlerType(1);
  SetMDLibDataHandlerFactory(&PSC::CreatePSCDataHandler);
  VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
  ASSERT_EQ(VeskDataLib::InitializeMDLib(), 1) << [] {
    const char* text = nullptr;
    VeskDataLib::GetMDLibLastError(&text);
    return std::string(text ? text : "");
  }();
  m_started = true;
  ASSERT_EQ(VeskDataLib::StartMDLib(), 1) << VeskDataLib::GetMDLibLastError(nullptr);
  ASSERT_TRUE(LoadProgramPanelTables());
  CKorvixMainFrame::Sink sink;
  sink.panelLog = [this](const CString& text) { panelLog.push_back(text.GetString()); };
  frame = new CKorvixMainFrame(std::move(sink));
  ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 1000, 700), true));
  Platform::PumpUntilIdle();
}

void PeerFrameFixture::TearDown() {
  if (!m_regionalBefore.empty()) {
    VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
    g.EnableHKPanel(m_regionalBefore[0]);
    g.EnableSHPanel(m_regionalBefore[1]);
    g.EnableSZPanel(m_regionalBefore[2]);
    m_regionalBefore.clear();
    PanelCommandTable::Instance().RebuildQuickCodes();
  }
  if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
  Platform::PumpUntilIdle();
  if (m_started) {
    VeskDataLib::StopMDLib();
    VeskDataLib::FinalizeMDLib();
  }
  SetMDLibDataHandlerFactory(nullptr);
  Platform::PumpUntilIdle();
  VeskDataLib::ReplaceBrokerIdTable(std::move(m_brokersBefore));
  if (m_pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
  VeskConfig::CUserSetting::Instance().ResetToStart();
  VeskConfig::CGlobalSetting::Instance().ResetToStart();
  VeskTest::TempDirTest::TearDown();
}

CKorvixBaseView* PeerFrameFixture::Shown() const {
  return frame ? dynamic_cast<CKorvixBaseView*>(frame->GetPaneView()) : nullptr;
}

PanelId PeerFrameFixture::ShownPanelId() const {
  CKorvixBaseView* view = Shown();
  IPanelIdentity* identity = view ? view->GetPanelIdentity() : nullptr;
  return identity ? identity->GetPanelId() : 0;
}

bool PeerFrameFixture::Type(const char* text) {
  const bool taken = frame->RunTypedCommand(text) != 0;
  Platform::PumpUntilIdle();
  return taken;
}

bool PeerFrameFixture::KeyDown(unsigned key) {
  CKorvixBaseView* view = Shown();
  if (!view) return false;
  MSG msg{view->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {0, 0}};
  const bool taken = view->PreTranslateMessage(&msg) != FALSE;
  Platform::PumpUntilIdle();
  return taken;
}

uint32_t PeerFrameFixture::Id(const char* symbol) const { return VeskDataLib::QueryCommodityIDBySymbol(symbol); }

bool PeerFrameFixture::RepaintShows(CWnd& window, const char* text) {
  return Platform::PumpUntil(
      [&] {
        window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return !Platform::GetRecording(window.GetSafeHwnd()).TextsContaining(text).empty();
      },
      60000);
}

bool PeerFrameFixture::MainSessionBytesCaughtUp() {
  const std::vector<std::string> flow = Control("main-flow");
  unsigned long long in = 0, out = 0;
  if (flow.empty() || std::sscanf(flow[0].c_str(), "%llu %llu", &in, &out) != 2) return false;
  return VeskDataLib::IsPushConnected() && VeskDataLib::GetNetworkFlowSendInBytes() == in &&
         VeskDataLib::GetNetworkFlowReceiveInBytes() == out;
}

bool PeerFrameFixture::MainSessionCaughtUp() {
  // The socket is read on this thread, so every frame of the bytes read is already queued; the
  // decoding thread works through them on its own.
  const auto decoded = [this] {
    auto* session = dynamic_cast<PSC::CPSCDataHandler*>(VeskDataLib::GetMDLibDataHandler());
    const PSC::CPSCDataDispatcher* decoder = session ? session->GetDispatcher() : nullptr;
    return decoder && MainSessionBytesCaughtUp() && decoder->IsIdle();
  };
  if (!decoded()) return false;
  // What the decoding posted reaches the windows before the test looks at them.
  Platform::PumpUntilIdle();
  return decoded();
}

void PeerFrameFixture::PlayDaySeven(bool foreign) {
  extraPeerArgs = {"--day", "7", "--start", "09:30:00", "--speed", "60"};
  if (!foreign) return;
  extraPeerArgs.push_back("--foreign");
  extraMarketArgs = {"--foreign", "1"};
}

void PeerFrameFixture::OpenProbe(std::initializer_list<const char*> listed, CProbePanel*& probe) {
  ASSERT_TRUE(Platform::PumpUntil(
      [&] {
        for (const char* symbol : listed)
          if (Id(symbol) == 0xFFFFFFFFu) return false;
        return true;
      },
      60000))
      << "the day's market is loaded";
  CVeskSerializableMap params;
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CProbePanel::kPanelId, &params), 1);
  probe = dynamic_cast<CProbePanel*>(frame->GetPaneView());
  ASSERT_NE(probe, nullptr);
}

void PeerFrameFixture::EnableRegionalPages() {
  VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  m_regionalBefore = {g.IsEnableHKPanel(), g.IsEnableSHPanel(), g.IsEnableSZPanel()};
  g.EnableHKPanel(TRUE);
  g.EnableSHPanel(TRUE);
  g.EnableSZPanel(TRUE);
  RetakeQuickCodes(*frame);
}

void PeerFrameFixture::EnableRealTimeNews() {
  VeskConfig::CGlobalSetting::Instance().EnableTWRealNews(TRUE);
  RetakeQuickCodes(*frame);
}

void PeerFrameFixture::WriteInternationalHours() {
  VeskTest::WriteFile(PathIn("App/etc/ProfileINT.cfg"),
                      "XAF,90000,133000,,,20240305\nXBF,90000,133000,,,20240305\nXCF,91500,130000,,,20240305\n"
                      "NIXI,90000,133000,,,20240305\nHSI,90000,133000,,,20240305\nDINI,90000,133000,,,20240305\n"
                      "DAXI,90000,133000,,,20240305\n");
}

}  // namespace KorvixTest
