// The program's frame over the quote-server peer with an order host and the order/trade-report
// host on loopback: the installation's trading lines read as the program reads them, the
// program's trading objects made after that (the handler of the market the test trades), and
// the report host's link up before the test starts. UI thread; one frame per test.
#pragma once

#include <fstream>
#include <string>

#include "CGlobalSettingLoader.h"
#include "CKorvixApp.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "ConfigPaths.h"
#include "KorvixPeerFrameFixture.h"
#include "LocalPythonServer.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"

namespace KorvixTest {

template <class TradingHandler>
class OrderHostFrameFixture : public PeerFrameFixture {
 protected:
  // Lines added to the installation's "Core.ini", read again as the program reads it, and the
  // report host named.
  void UseTradingSettings(const std::string& coreLines) {
    const std::string core = PathIn("App/etc/Core.ini");
    std::ofstream(core, std::ios::app) << coreLines;
    ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadCoreIni(core.c_str(), VeskConfig::GetPublicConfigDir()));
    VeskConfig::CGlobalSettingLoader::SetOrderReportHost("127.0.0.1", static_cast<unsigned>(reportPeer.Port()));
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PeerFrameFixture::SetUp());
    // The program's message loop: keys pass the frame's translation before their window.
    app.m_pMainWnd = frame;
    // The program's trading objects, made after the configuration was read.
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    ASSERT_EQ(TradingHandler::CreateInstance(), 1);
    ASSERT_TRUE(Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsSocketConnected() != 0; }));
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    Platform::SetMessageBoxHandler(nullptr);
    if (KorvixOTR::GetOTRDM()) KorvixOTR::GetOTRDM()->Logout();
    app.m_pMainWnd = nullptr;
    PeerFrameFixture::TearDown();
    TradingHandler::DestroyInstance();
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    VeskConfig::CGlobalSettingLoader::SetOrderReportHost("", 0);
  }
  static void Key(UINT key) {
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
    Platform::PumpUntilIdle();
  }

  CKorvixApp app;
  LocalPythonServer reportPeer;
  std::string record;
};

}  // namespace KorvixTest
