// A push-stream test over the data library with the case's own log file and Taipei's clock, which
// the decoders' times are read in.
#pragma once

#include <string>

#include "MDLibTestSupport.h"
#include "PSCPeerCaseSupport.h"
#include "TestSupport.h"

class PSCLoggedFixture : public MDLibFixture {
 protected:
  void SetUp() override {
    VeskTest::UseTaipeiTime();
    MDLibFixture::SetUp();
    logPath = PathIn("MDLib.log");
    PSCTest::OpenTestLog(logPath);
  }
  void TearDown() override {
    PSCTest::CloseTestLog();
    MDLibFixture::TearDown();
  }

  std::string logPath;
};
