// A user's configuration as the program's dialogs find it: the product folder, the installation's
// public configuration in the test's folder and the private one of a login on a fixed machine
// address. Test thread only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "KorvixAppTestSupport.h"
#include "KorvixDialogRun.h"
#include "TestSupport.h"

namespace KorvixTest {

// Fatal failures where a step fails.
inline void InstallUserConfiguration(const std::string& appFolder, const char* loginId) {
  ASSERT_TRUE(VeskConfig::SetProductFolderName("Korvix"));
  ASSERT_TRUE(InstallPublicConfiguration(appFolder));
  ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf(loginId));
}

// The start of an order-report dialog test: no quit left to end its modal loops, Taipei's time,
// and the configuration of user A123456789.
inline void StartReportDialogTest(const std::string& appFolder) {
  DropLeftQuit();
  VeskTest::UseTaipeiTime();
  ASSERT_NO_FATAL_FAILURE(InstallUserConfiguration(appFolder, "A123456789"));
}

}  // namespace KorvixTest
