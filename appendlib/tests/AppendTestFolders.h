// A test folder laid out as an installation (App/etc) with a private configuration folder,
// registered with the configuration paths.
#pragma once

#include <string>

#include "ConfigPaths.h"
#include "TestSupport.h"

class AppendFolderTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    VeskTest::WriteFile(PathIn("App/etc/.keep"), "");
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U1"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
  }
  std::string EtcFile(const std::string& name) const { return PathIn("App/etc/" + name); }
  std::string PrivateFile(const std::string& name) const {
    return std::string(VeskConfig::GetPrivateConfigDir()) + "/" + name;
  }
};
