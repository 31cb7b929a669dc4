// The peer frame with the technical-analysis history peer beside the quote peer: the peer is
// started and scripted by the test, then the program's history manager is connected to it; the
// frame is closed before the manager stops, so no page asks a stopped manager. UI thread.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CHistoryDataMgr.h"
#include "CKorvixMainFrame.h"
#include "KorvixPeerFrameFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"
#include "platform/TestUi.h"

namespace KorvixTest {

class HistoryPeerFrameFixture : public PeerFrameFixture {
 protected:
  // The history peer, logging in user demo with password pw.
  void StartHistoryPeer(std::vector<std::string> options = {}) {
    options.insert(options.begin(), {"--user", "demo", "--password", "pw"});
    ASSERT_TRUE(taPeer.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("ta.port"), options));
  }
  // The history peer over the day the quote peer plays (PlayDaySeven), as of the second it has reached.
  // Returns once its own day has been stepped to the second the quote peer had sent when it
  // started: a page's first query would otherwise step that part of the day itself, which on a
  // loaded machine outlasts the program's wait and its retries.
  void StartDayHistoryPeer() {
    ASSERT_NO_FATAL_FAILURE(StartHistoryPeer(
        {"--day", "7", "--scale", "small", "--sector-codes", "1", "--clock", PathIn("peer.port") + ".control"}));
    int at = -1;
    ASSERT_TRUE(Platform::PumpUntil([&] { return (at = DaySecond(taPeer.Control("day-time"))) >= 0; }, 60000));
    ASSERT_TRUE(Platform::PumpUntil([&] { return DaySecond(taPeer.Control("day-stepped")) >= at; }, 600000))
        << "stepped to " << taPeer.Control("day-stepped").at(0) << " of " << at << " s";
  }
  // A peer's HH:MM:SS answer in seconds of the day, -1 for any other.
  static int DaySecond(const std::vector<std::string>& answer) {
    int h = 0, m = 0, s = 0;
    return !answer.empty() && std::sscanf(answer[0].c_str(), "%d:%d:%d", &h, &m, &s) == 3 ? h * 3600 + m * 60 + s : -1;
  }
  // The program's history manager over the peer (after the peer's script is given).
  void ConnectHistory() {
    const std::string url = "PushServer://demo:pw@127.0.0.1:" + std::to_string(taPeer.Port());
    ASSERT_EQ(CHistoryDataMgr::Instance().InitializeHistoryMgr(url.c_str()), 1);
    m_history = true;
  }
  // Waits for these commodities of the market; the frame then starts with none of a last session's.
  void AwaitMarket(std::initializer_list<const char*> symbols) {
    ASSERT_TRUE(Platform::PumpUntil([&] {
      for (const char* symbol : symbols)
        if (Id(symbol) == 0xFFFFFFFFu) return false;
      return true;
    }, 60000));
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList({});
  }
  // The page of `code`, typed in the frame, once it shows; null when it did not.
  template <class T>
  T* Open(const char* code) {
    if (!Type(code)) return nullptr;
    T* panel = nullptr;
    Platform::PumpUntil([&] { return (panel = dynamic_cast<T*>(Shown())) != nullptr; }, 5000);
    return panel;
  }
  void TearDown() override {
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    if (m_history) {
      CHistoryDataMgr::Instance().FinalizeHistoryMgr();
      CHistoryDataMgr::Instance().StopPingThread();
    }
    PeerFrameFixture::TearDown();
    // The pages remember the index they showed last; the next test starts with none.
    VeskConfig::CGlobalSetting::Instance().SetLastTWIndexCommodityID(0xFFFFFFFFu);
  }

  LocalPythonServer taPeer;
  bool m_history = false;
};

}  // namespace KorvixTest
