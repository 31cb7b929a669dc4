// Shared by the history-source, manager and repository tests: a window that keeps what the feed
// sent it, and the data library over the handler double with the query peer on loopback.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CBaseDataMemory.h"
#include "CGlobalSetting.h"
#include "CPSCAsyncTAQueryData.h"
#include "DataHandlerDouble.h"
#include "HistoryMessages.h"
#include "LocalPythonServer.h"
#include "SettingsTestLoader.h"
#include "TestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/TestUi.h"
#include "platform/Url.h"

class CHistoryRecordingWnd : public CWnd {
 public:
  struct SCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    unsigned count;  // the store's record count at the time (WM_HISTORY_DATA_IN)
  };
  BOOL CreateTop() { return CreateEx(0, AfxRegisterWndClass(0), "history client", 0, 0, 0, 0, 0, nullptr, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HISTORY_DATA_IN || message == WM_HISTORY_DATA_CLEARED || message == WM_HISTORY_REALTIME_INFO ||
        message == WM_KORVIX_PSC_LOG) {
      unsigned count = 0;
      if (message == WM_HISTORY_DATA_IN) count = reinterpret_cast<CBaseDataMemory*>(lParam)->GetDataCount();
      if (message == WM_KORVIX_PSC_LOG) texts.push_back(reinterpret_cast<const char*>(lParam));
      calls.push_back({message, wParam, lParam, count});
      if (onMessage) onMessage(message, wParam, lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int Count(UINT message, WPARAM wParam = static_cast<WPARAM>(-1)) const {
    int n = 0;
    for (const auto& c : calls) n += c.message == message && (wParam == static_cast<WPARAM>(-1) || c.wParam == wParam);
    return n;
  }
  std::vector<SCall> calls;
  std::vector<std::string> texts;
  std::function<void(UINT, WPARAM, LPARAM)> onMessage;
};

class HistoryFeedPeerTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    VeskTest::UseTaipeiTime();
    session.Start();
    auto& profiles = session.Handler().marketProfiles;
    profiles[{eMarketTSE, 0}] = CDataLibSession::PackedDate(2026, 12, 17);
    profiles[{eMarketTSE, 1}] = CDataLibSession::PackedTime(9, 0, 0);
    profiles[{eMarketTSE, 2}] = CDataLibSession::PackedTime(13, 30, 0);
    stock = session.Add(eMarketTSE, "2330")->GetCommodityID();
    ASSERT_TRUE(peer.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("ta.port"),
                                      {"--user", "demo", "--password", "pw"}));
    ASSERT_TRUE(a.CreateTop());
    ASSERT_TRUE(b.CreateTop());
    VeskConfig::CGlobalSetting::Instance().SetTAHistoryTickNumForSetup(1000);
  }
  void TearDown() override {
    CPSCAsyncTAQueryData::SetExchangeTimeoutMs(20000);
    a.DestroyWindow();
    b.DestroyWindow();
    session.Stop();
    VeskTest::TempDirTest::TearDown();
  }
  std::string Url(const char* password = "pw") const {
    return "PushServer://demo:" + std::string(Platform::EscapeUrlComponent(password)) + "@127.0.0.1:" +
           std::to_string(peer.Port());
  }
  std::vector<std::string> Queries() {
    std::vector<std::string> out;
    for (const std::string& line : peer.Control("requests"))
      if (line.rfind("sendQUERY:57*", 0) == 0) out.push_back(line);
    return out;
  }
  // The data library tells its registered windows that a record changed.
  static void Arrive(uint32_t id, int group, uint32_t mask) {
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    std::thread([&] { ::PostMessage(notify, WM_VESK_DATA_ARRIVED, id, MakeDataTriggerParam(group, mask)); }).join();
    Platform::PumpUntilIdle();
  }

  CDataLibSession session;
  uint32_t stock = 0;
  LocalPythonServer peer;
  CHistoryRecordingWnd a, b;
};
