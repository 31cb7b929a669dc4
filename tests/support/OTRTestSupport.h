// Shared set-up of the report client's tests: a private configuration tree in a temporary folder,
// the report settings, a virtual clock, a recording main window, and the report-host peer.
#pragma once

#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "SettingsTestLoader.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRProtocol.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

namespace OTRTest {

// Records the report client's messages to the main window and to registered windows.
class CRecordingWnd : public CWnd {
 public:
  struct SCall {
    UINT message;
    WPARAM wParam;
    std::string text;  // status text, or the notice's Text
    int kind = -1;     // notice Kind
    int status = -1;   // notice Status
    LPARAM lParam = 0;
  };
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "recorder", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_STATUS_TEXT) {
      calls.push_back({message, wParam, reinterpret_cast<const char*>(lParam), -1, -1, lParam});
      return 1;
    }
    if (message == WM_KORVIX_OTR_STATE) {
      calls.push_back({message, wParam, "", -1, -1, lParam});
      return 1;
    }
    if (message == WM_KORVIX_OTR_DATA) {
      const auto* notice = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
      calls.push_back({message, 0, std::string(notice->Text.view()), notice->Kind, notice->Status, lParam});
      if (onData) onData(*notice, lParam);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int Count(UINT message, int kind = -1) const {
    int n = 0;
    for (const auto& c : calls) n += (c.message == message && (kind < 0 || c.kind == kind)) ? 1 : 0;
    return n;
  }
  std::vector<SCall> calls;
  std::function<void(const KorvixOTRProtocol::tdUPDATE_FLAG&, LPARAM)> onData;
};

class OTRFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    VeskTest::UseTaipeiTime();
    namespace fs = std::filesystem;
    fs::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetProductFolderName("Vesk"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("A123456789"));
    auto& g = VeskConfig::CGlobalSetting::Instance();
    g.EnableOTRPage(TRUE);
    g.SetOTRLogLevel(5);
    VeskConfig::CGlobalSettingTestLoader::SetBrokers("9A95", "F001000");
    VeskConfig::CGlobalSettingTestLoader::SetEmpNo(7);
    VeskConfig::CGlobalSettingTestLoader::SetOTRServer("", 1);
    ASSERT_TRUE(main.CreateTop());
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    Platform::PumpUntilIdle();
    TempDirTest::TearDown();
  }

  bool StartPeer() {
    if (!peer.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("peer.port"))) return false;
    VeskConfig::CGlobalSettingTestLoader::SetOTRServer("127.0.0.1", static_cast<unsigned>(peer.Port()));
    return true;
  }
  // Starts the peer and the client's link to it, the link's notices going to `target`; the link once
  // its socket is up, null where something did not start. DisconnectLink ends it.
  CKorvixOTRCOMM* ConnectLink(CRecordingWnd& target) {
    if (!StartPeer() || !target.CreateTop()) return nullptr;
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    CKorvixOTRCOMM* comm = CKorvixOTRCOMM::Instance();
    comm->RegisterOTRTrigger(target.GetSafeHwnd(), KorvixOTRProtocol::OTRPanelNone);
    if (!Platform::PumpUntil([&] { return comm->GetDM()->IsSocketConnected() != 0; })) return nullptr;
    return comm;
  }
  static void DisconnectLink(CRecordingWnd& target) {
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    target.DestroyWindow();
  }
  // The request payloads the peer has received, as text.
  std::vector<std::string> PeerRequests() const {
    return peer.ReportPeerRequests();
  }
  static std::string Hex(const std::string& bytes) { return VeskTest::Hex(bytes); }
  // Every byte of every log the client wrote.
  std::string AllLogs() const {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir()))
      if (entry.is_regular_file() && entry.path().extension() == ".log") all += VeskTest::ReadFile(entry.path());
    return all;
  }

  Platform::VirtualClock clock{1704416400000};  // 2024-01-05 09:00 in Taipei
  CWinApp app{"OTRTest"};
  CRecordingWnd main;
  LocalPythonServer peer;
};

}  // namespace OTRTest
