// A test folder that holds the public configuration and the private one of a login, so a test
// never reads or writes the user's own settings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ConfigPaths.h"
#include "TestSupport.h"

namespace VeskTest {

// The private settings of `loginId` on the test machine's address, inside the public folder set
// before. Fatal failures where a step fails.
inline void UsePrivateConfigOf(const char* loginId) {
  ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
  ASSERT_TRUE(VeskConfig::SetPrivateLoginID(loginId));
  ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
}

// The path of the private settings file `name`, its folder made. Fatal failures where the private
// folder is not set.
inline void PrivateConfigFile(const char* name, std::string& path) {
  CString found;
  ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(found, name));
  path = found.GetString();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}

class ConfigFolderTest : public TempDirTest {
 protected:
  // Public folder App (with its etc), private settings of `loginId` under it.
  void UseConfigFolder(const char* loginId) {
    std::filesystem::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_NO_FATAL_FAILURE(UsePrivateConfigOf(loginId));
  }
  // The path of the private settings file `name`, its folder made.
  void PrivateFile(const char* name, std::string& path) { PrivateConfigFile(name, path); }
};

}  // namespace VeskTest
