// The technical-analysis window's test fixture: a data library with the listed market's day, the
// private and public configuration folders in a temporary folder of the test's own, the TA query
// peer and windows made as the technical-analysis panels make them.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CBaseDataMemory.h"
#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "platform/FileSystem.h"
#include "CHistoryDataMgr.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAMainWnd.h"
#include "CTAIndicatorBaseClass.h"
#include "CVeskCommodity.h"
#include "DataCtrlTestSupport.h"
#include "HistoryMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "LocalPythonServer.h"
#include "TAPeriodTable.h"
#include "TestSupport.h"
#include "platform/Recording.h"
#include "platform/Url.h"
#include "platform/WindowSurface.h"


namespace TAWindowTest {

inline std::vector<int> TAWindowTypes(const CKorvixTAMainWnd& w) {
  std::vector<int> out;
  for (const auto& info : w.GetIndicators()) out.push_back(info.type);
  return out;
}

class TAWindowFixture : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    VeskTest::UseTaipeiTime();
    auto& profiles = session.Handler().marketProfiles;
    profiles[{eMarketTSE, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
    profiles[{eMarketTSE, 1}] = CDataLibSession::PackedTime(9, 0, 0);
    profiles[{eMarketTSE, 2}] = CDataLibSession::PackedTime(13, 30, 0);
    VeskConfig::CGlobalSetting::Instance().SetTAHistoryTickNumForSetup(1000);
    VeskConfig::CUserSetting::Instance().ResetToStart();
    std::filesystem::create_directories(temp.PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(temp.PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("TA"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, temp.PathIn("user").c_str(), TRUE));
    CString path;
    ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(path, "VeskTaConfigDefault.ini"));
    defaultFile = path.GetString();
  }
  static void TAWrite(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(Platform::ResolvePath(path)).parent_path());
    std::ofstream(Platform::ResolvePath(path)) << text;
  }
  static std::string TAPrivate(const char* name) {
    CString path;
    VeskConfig::GetPrivateConfigFilePath(path, name);
    return Platform::ResolvePath(path.GetString());
  }
  std::string defaultFile;
  void TearDown() override {
    for (auto& w : windows)
      if (w->GetSafeHwnd()) w->DestroyWindow();
    windows.clear();
    for (auto& bar : scrolls)
      if (bar->GetSafeHwnd()) bar->DestroyWindow();
    scrolls.clear();
    CHistoryDataMgr::Instance().FinalizeHistoryMgr();
    CHistoryDataMgr::Instance().StopPingThread();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    DataCtrlTest::Fixture::TearDown();
  }
  // A window of `mode` as the panels make it: created, scroll bar attached, initialised.
  CKorvixTAMainWnd* Make(OrderType::ETAMode mode, int width = 800, int height = 600, bool withScroll = true) {
    windows.push_back(std::make_unique<CKorvixTAMainWnd>());
    CKorvixTAMainWnd* w = windows.back().get();
    EXPECT_TRUE(w->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &host, 0xD000));
    if (withScroll) {
      scrolls.push_back(std::make_unique<CKorvixTAHScrollBarWnd>());
      CKorvixTAHScrollBarWnd* scroll = scrolls.back().get();
      EXPECT_TRUE(scroll->Create(WS_CHILD | WS_VISIBLE, CRect(0, height, width, height + 20), &host, 0xD002));
      scroll->SetNotifyWnd(w->GetSafeHwnd());
      w->SetScrollBartPointer(scroll);
    }
    w->Initialize(mode);
    return w;
  }
  void StartFeed(int bars) {
    ASSERT_TRUE(peer.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), temp.PathIn("ta.port"),
                                      {"--user", "demo", "--password", "pw"}));
    ASSERT_EQ(peer.Control("bars " + std::to_string(bars)).at(0), "ok");
    const std::string url = "PushServer://demo:pw@127.0.0.1:" + std::to_string(peer.Port());
    ASSERT_EQ(CHistoryDataMgr::Instance().InitializeHistoryMgr(url.c_str()), 1);
  }
  std::vector<std::string> Queries() {
    std::vector<std::string> out;
    for (const std::string& line : peer.Control("requests"))
      if (line.rfind("sendQUERY:57*", 0) == 0) out.push_back(line);
    return out;
  }
  // The query kinds asked for one symbol ("sendQUERY:57*<kind>*<symbol>").
  std::set<int> KindsFor(const std::string& symbol) {
    std::set<int> kinds;
    for (const std::string& q : Queries()) {
      const size_t star = q.find('*', 13);
      if (star != std::string::npos && q.substr(star + 1) == symbol) kinds.insert(std::stoi(q.substr(13, star - 13)));
    }
    return kinds;
  }
  bool Loaded(CKorvixTAMainWnd* w, int bars) {
    clock.Advance(20);  // the registration timer
    const bool ok = Platform::PumpUntil([&] { return w->GetTickDataCount() == bars; }, 10000);
    if (!ok) {
      std::string seen;
      for (const std::string& q : Queries()) seen += q + " ";
      ADD_FAILURE() << "queries: " << seen << " count " << w->GetTickDataCount() << " reg " << w->GetRegisterCommodity();
    }
    return ok;
  }
  // `commodity` in `w`, with its `bars` bars in.
  bool ShowLoaded(CKorvixTAMainWnd* w, CVeskCommodity* commodity, int bars) {
    w->SetCommodityID(commodity->GetCommodityID());
    return Loaded(w, bars);
  }

  // The peer's port file, in a folder of this test's own.
  struct SPortDir {
    std::string path;
    SPortDir() {
      char pattern[] = "/tmp/tawindow-XXXXXX";
      path = ::mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~SPortDir() { std::filesystem::remove_all(path); }
    std::string PathIn(const std::string& name) const { return path + "/" + name; }
  } temp;
  LocalPythonServer peer;
  std::vector<std::unique_ptr<CKorvixTAMainWnd>> windows;
  std::vector<std::unique_ptr<CKorvixTAHScrollBarWnd>> scrolls;
};

}  // namespace TAWindowTest
