// The peer frame with the technical-analysis history peer beside the quote peer: the peer is
// started and scripted by the test, then the program's history manager is connected to it; the
// frame is closed before the manager stops, so no page asks a stopped manager. UI thread.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  void StartDayHistoryPeer() {
    StartHistoryPeer({"--day", "7", "--scale", "small", "--sector-codes", "1", "--clock", PathIn("peer.port") + ".control"});
  }
  // The program's history manager over the peer (after the peer's script is given).
  void ConnectHistory() {
    const std::string url = "PushServer://demo:pw@127.0.0.1:" + std::to_string(taPeer.Port());
    ASSERT_EQ(CHistoryDataMgr::Instance().InitializeHistoryMgr(url.c_str()), 1);
    m_history = true;
  }
  void TearDown() override {
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    if (m_history) {
      CHistoryDataMgr::Instance().FinalizeHistoryMgr();
      CHistoryDataMgr::Instance().StopPingThread();
    }
    PeerFrameFixture::TearDown();
  }

  LocalPythonServer taPeer;
  bool m_history = false;
};

}  // namespace KorvixTest
