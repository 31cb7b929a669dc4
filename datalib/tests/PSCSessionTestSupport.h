// The data library started over the real quote-server session against the quote-server peer on
// loopback: the simulated market's profile files served on the peer's own port, market 46's data
// on channel 31, a login the peer checks, the library's log in the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ConfigPaths.h"
#include "LoginInfo.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCDataHandler.h"
#include "PSCPeerCaseSupport.h"
#include "PSCProfileTestSupport.h"
#include "VeskDataLibLog.h"
#include "platform/TestUi.h"

class PSCSessionFixture : public MDLibFixture {
 protected:
  static constexpr const char* kUser = "u1";
  static constexpr const char* kPassword = "Pw-7f3c9a-secret";

  void SetUp() override {
    startLibrary = false;
    MDLibFixture::SetUp();
    VeskTest::UseTaipeiTime();
    SetMDLibDataHandlerFactory(&PSC::CreatePSCDataHandler);
    // The profile databases and the link-group settings go to this test's private folder.
    std::filesystem::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U1"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
    PSCTest::OpenTestLog(PathIn("MDLib.log"));
    ASSERT_TRUE(PSCProfileTest::GenerateMarket("files", PathIn("market"), "small", MarketOptions()));
    std::vector<std::string> options = {"--http-root", PathIn("market"), "--user", kUser, "--password", kPassword,
                                        "--side-sessions"};
    for (const std::string& option : PeerOptions()) options.push_back(option);
    ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port"), options));
    VeskTest::WriteFile(PathIn("psccfg/MarketNoTrade.cfg"), "40,1345,1500\n");
    PointSettingsAt(peer.Port());
    VeskConfig::CGlobalSettingTestLoader::SetPSCConfigDir(PathIn("psccfg").c_str());
    VeskConfig::CGlobalSettingTestLoader::EnablePSCAllSpeed(TRUE);
    VeskConfig::SetLoginCalvenorInfo(kUser, kPassword);
    // A named push server: a failed connection shows no box.
    VeskConfig::CGlobalSetting::Instance().SetPushName("PEER");
  }

  // The peer's further options (a day to play).
  virtual std::vector<std::string> PeerOptions() const { return {}; }
  // The market files' further options (market_gen.py's).
  virtual std::vector<std::string> MarketOptions() const { return {}; }

  void TearDown() override {
    MDLibFixture::TearDown();
    PSCTest::CloseTestLog();
    VeskConfig::CGlobalSetting::Instance().SetPushName("");
  }

  void PointSettingsAt(int port) {
    VeskConfig::CGlobalSettingTestLoader::SetPSCServerAddress("127.0.0.1");
    VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(static_cast<unsigned>(port));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/group.txt";
    VeskConfig::CGlobalSettingTestLoader::SetPSCFetchGroupInfoURL(url.c_str());
  }

  bool StartLibrary() { return VeskDataLib::InitializeMDLib() == 1 && VeskDataLib::StartMDLib() == 1; }

  PSC::CPSCDataHandler& Session() { return *dynamic_cast<PSC::CPSCDataHandler*>(VeskDataLib::GetMDLibDataHandler()); }

  std::vector<std::string> Requests() { return peer.Control("requests"); }
  int CountRequest(const std::string& line) {
    const std::vector<std::string> all = Requests();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
  }
  // Pumps this (the UI) thread until the peer has received `line` at least `times` times.
  bool WaitForRequest(const std::string& line, int times = 1, DWORD timeoutMs = 60000) {
    return Platform::PumpUntil([&] { return CountRequest(line) >= times; }, timeoutMs);
  }
  int Connections() {
    const std::vector<std::string> reply = peer.Control("connections");
    return reply.empty() ? -1 : std::atoi(reply[0].c_str());
  }
  std::string Log() { return VeskTest::ReadFile(PathIn("MDLib.log")); }

  LocalPythonServer peer;
};
