#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigPaths.h"
#include "FreshConfigState.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

using namespace VeskConfig;
namespace fs = std::filesystem;

namespace {

class ConfigPaths : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    app = PathIn("App");
    fs::create_directories(app + "/etc");
    ASSERT_TRUE(SetProductFolderName("Vesk"));
    ASSERT_TRUE(SetPublicDir(app.c_str()));
    ASSERT_TRUE(SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(SetPrivateLoginID("A123456789"));
  }
  VeskConfigTest::FreshConfigState fresh;
  std::string app;
};

TEST_F(ConfigPaths, PublicTreeNeedsAnEtcFolderAndKeepsOldValuesOnFailure) {
  EXPECT_EQ(std::string(GetPublicConfigDir()), app + "/etc");
  EXPECT_EQ(std::string(GetPublicTemplateDir()), app + "/etc/Template");
  EXPECT_EQ(std::string(GetPublicImageDir()), app + "/Images");
  EXPECT_FALSE(fs::exists(app + "/Images"));  // missing folders are accepted, not created

  fs::create_directories(PathIn("NoEtc"));
  EXPECT_FALSE(SetPublicDir(PathIn("NoEtc").c_str()));
  const std::string bad = PathIn("BadImages");
  fs::create_directories(bad + "/etc");
  VeskTest::WriteFile(bad + "/Images", "not a folder");
  EXPECT_FALSE(SetPublicDir(bad.c_str()));
  EXPECT_EQ(std::string(GetPublicDir()), app);
}

TEST_F(ConfigPaths, PrivateTreeByType) {
  ASSERT_TRUE(SetPrivateConfigType(CONFIG_PATH_PUBLIC, "", FALSE));
  EXPECT_EQ(std::string(GetPrivateConfigDir()), app + "/etc/001122AABBCC/A123456789");
  EXPECT_EQ(std::string(GetPrivateDir()), app + "/etc");
  EXPECT_TRUE(fs::is_directory(app + "/etc/001122AABBCC/A123456789/Template"));
  EXPECT_TRUE(fs::is_directory(app + "/etc/001122AABBCC/A123456789/Log"));
  EXPECT_TRUE(IsPrivateDirPathReady());

  ASSERT_TRUE(SetPrivateConfigType(CONFIG_PATH_DOCUMENTS, "", FALSE));
  EXPECT_EQ(std::string(GetPrivateConfigDir()), Dir() + "/.local/share/Vesk/A123456789");

  const CString cfg = PathIn("Cfg").c_str();
  ASSERT_TRUE(SetPrivateConfigType(CONFIG_PATH_SPECIFIED, cfg, TRUE));
  EXPECT_EQ(std::string(GetPrivateConfigDir()), PathIn("Cfg/A123456789"));
  ASSERT_TRUE(SetPrivateConfigType(CONFIG_PATH_SPECIFIED, cfg, FALSE));
  EXPECT_EQ(std::string(GetPrivateConfigDir()), PathIn("Cfg/Vesk/A123456789"));
  EXPECT_FALSE(SetPrivateConfigType(CONFIG_PATH_SPECIFIED, "relative/folder", FALSE));
  EXPECT_FALSE(SetPrivateConfigType(static_cast<EConfigPathType>(7), "", FALSE));
  EXPECT_EQ(std::string(GetPrivateConfigDir()), PathIn("Cfg/Vesk/A123456789"));  // kept
  EXPECT_FALSE(SetPrivateLoginID(""));
  EXPECT_STREQ(GetPrivateLoginID(), "A123456789");
}

TEST_F(ConfigPaths, NoTypeWithoutALoginIdentifier) {
  ResetConfigPaths();  // nothing set, the login identifier included
  ASSERT_TRUE(SetPublicDir(app.c_str()));
  ASSERT_TRUE(SetPrivateMAC("001122AABBCC"));
  EXPECT_FALSE(SetPrivateLoginID(""));
  EXPECT_FALSE(SetPrivateLoginID(nullptr));
  const CString cfg = PathIn("Cfg").c_str();
  EXPECT_FALSE(SetPrivateConfigType(CONFIG_PATH_PUBLIC, "", FALSE));
  EXPECT_FALSE(SetPrivateConfigType(CONFIG_PATH_DOCUMENTS, "", FALSE));
  EXPECT_FALSE(SetPrivateConfigType(CONFIG_PATH_SPECIFIED, cfg, TRUE));
  EXPECT_EQ(GetPrivateConfigType(), CONFIG_PATH_NONE);
  EXPECT_STREQ(GetPrivateConfigDir(), "");
  EXPECT_FALSE(IsPrivateDirPathReady());
  // Before the folders are set the builders build on an empty base.
  CString out;
  EXPECT_TRUE(GetPrivateConfigFilePath(out, "Favorite.ini"));
  EXPECT_EQ(out, "Favorite.ini");
}

TEST_F(ConfigPaths, FileBuilders) {
  ASSERT_TRUE(SetPrivateConfigType(CONFIG_PATH_PUBLIC, "", FALSE));
  CString out;
  EXPECT_TRUE(GetPrivateConfigFilePath(out, "Favorite.ini"));
  EXPECT_EQ(std::string(out), std::string(GetPrivateConfigDir()) + "/Favorite.ini");
  EXPECT_TRUE(GetPublicTemplateFilePath(out, "Vesk", "Servers.ini", nullptr, nullptr));
  EXPECT_EQ(std::string(out), app + "/etc/Template/Vesk/Servers.ini");
  EXPECT_FALSE(GetPublicTemplateFilePath(out, "", "Servers.ini", nullptr, nullptr));
  CStringArray parts;
  EXPECT_FALSE(GetPublicConfigFilePath(out, parts));
  parts.Add("Basic");
  parts.Add("Push.ini");
  EXPECT_TRUE(GetPublicConfigFilePath(out, parts));
  EXPECT_EQ(std::string(out), app + "/etc/Basic/Push.ini");

  char buffer[10];
  EXPECT_EQ(GetPublicConfigFilePath("Core.ini", buffer, sizeof buffer), 9u);
  EXPECT_EQ(std::string(buffer), (app + "/etc/Core.ini").substr(0, 9));
  EXPECT_EQ(GetPublicConfigFilePath("", buffer, sizeof buffer), 0u);
}

TEST_F(ConfigPaths, FolderCreationAndPathTexts) {
  const std::string folder = PathIn("a/b/c");
  EXPECT_EQ(CreateDirectoryParents(folder.c_str(), nullptr), S_OK);
  EXPECT_EQ(CreateDirectoryParents(folder.c_str(), nullptr), HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(CreateDirectoryParents(nullptr, nullptr), static_cast<HRESULT>(0x800700A0));
  EXPECT_EQ(CreateDirectoryParentsWithoutFileSpec(PathIn("x/y/file.ini").c_str(), nullptr), S_OK);
  EXPECT_TRUE(fs::is_directory(PathIn("x/y")));

  struct {
    const char* in;
    const char* url;
  } cases[] = {{"C:\\Data\\a.ini", "/C|/Data/a.ini"}};
  for (const auto& c : cases) {
    CString p = c.in;
    PathToUrlPath(p);
    EXPECT_EQ(p, c.url);
    UrlPathToPath(p);
    EXPECT_EQ(p, c.in);
  }
  CString share = "//server/share";
  UrlPathToPath(share);
  EXPECT_EQ(share, "\\\\server\\share");
  CString slash = "/";
  UrlPathToPath(slash);
  EXPECT_EQ(slash, "\\");

  CString rel = "../x/./y.ini";
  EXPECT_TRUE(PathToAbsolutePath(rel, "/base/dir"));
  EXPECT_EQ(rel, "/base/x/y.ini");
  CString abs = "/already";
  EXPECT_TRUE(PathToAbsolutePath(abs, nullptr));
  CString noBase = "a";
  EXPECT_FALSE(PathToAbsolutePath(noBase, nullptr));

  EXPECT_TRUE(PathIsFixedDrive(Dir().c_str(), -1));  // the temporary folder is on a local disk
  EXPECT_FALSE(PathIsFixedDrive("//server/share", -1));
  EXPECT_FALSE(PathIsFixedDrive("", -1));
}

}  // namespace
