// A fixture with the quote peer running and a synchronous query target on it, logged in as the
// peer's demo user.
#pragma once

#include "LocalPythonServer.h"
#include "PSC/PSCSyncQuery.h"
#include "TestSupport.h"

class SyncQueryPeerFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("peer.port")));
    target.host = "127.0.0.1";
    target.port = static_cast<UINT>(peer.Port());
    target.loginId = "demo";
    target.password = "demo";
  }

  LocalPythonServer peer;
  PSC::SSyncQueryTarget target;
};
