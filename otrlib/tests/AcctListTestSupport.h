// Shared set-up of the account-list tests: a public configuration folder in a temporary
// directory, Taipei time on a virtual clock standing at 2024-12-05 10:00, and the door that
// rereads the contract-specification file.
#pragma once

#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CGlobalSetting.h"
#include "ConfigPaths.h"
#include "KorvixOTRFSpec.h"
#include "TestSupport.h"
#include "platform/Clock.h"

namespace KorvixOTRFSpec {
// Rebuilds the process-wide reader from the file as it is now.
class CKorvixOTRFSpecLoader {
 public:
  static void Reload() { CKorvixOTRFSpec::Instance() = CKorvixOTRFSpec(); }
};
}  // namespace KorvixOTRFSpec

namespace AcctListTest {

constexpr int64_t kAcctListNowMs = 1733364000000LL;  // 2024-12-05 10:00 Taipei

class AcctListFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("TZ", "Asia/Taipei", 1);
    tzset();
    std::filesystem::create_directories(PathIn("App/etc/Basic"));
    ASSERT_TRUE(VeskConfig::SetProductFolderName("Vesk"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("A123456789"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
    VeskConfig::CGlobalSetting::Instance().SetOTRLogLevel(5);
    clock = std::make_unique<Platform::VirtualClock>(kAcctListNowMs);
  }
  void TearDown() override {
    clock.reset();
    TempDirTest::TearDown();
  }
  void WriteBasic(const std::string& name, const std::string& text) {
    VeskTest::WriteFile(PathIn("App/etc/Basic/" + name), text);
  }
  std::unique_ptr<Platform::VirtualClock> clock;
};

}  // namespace AcctListTest
