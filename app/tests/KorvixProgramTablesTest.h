// A test in a folder of its own over the installation's public configuration (under "App") with
// the program's panel tables loaded, as the frame tests start.
#pragma once

#include <gtest/gtest.h>

#include "KorvixAppTestSupport.h"
#include "TestSupport.h"

namespace KorvixTest {

class ProgramTablesTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(InstallPublicConfiguration(PathIn("App")));
    ASSERT_TRUE(LoadProgramPanelTables());
  }
};

}  // namespace KorvixTest
