#include <gtest/gtest.h>

#include <filesystem>

#include "CModuleConfigSetting.h"
#include "ConfigPaths.h"
#include "FreshConfigState.h"
#include "TestSupport.h"

using namespace VeskConfig;

namespace {

class ModuleConfig : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    std::filesystem::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(SetPrivateLoginID("U1"));
    ASSERT_TRUE(SetPrivateConfigType(CONFIG_PATH_PUBLIC, "", FALSE));
    file = std::string(GetPrivateConfigDir()) + "/ModuleConfig.xml";
  }
  VeskConfigTest::FreshConfigState fresh;
  std::string file;
};

TEST_F(ModuleConfig, LoadsFirstOccurrencesChangesAndWritesTheOneLineForm) {
  VeskTest::WriteFile(file,
                      "<?xml version=\"1.0\"?>\n<Vesk>\n"
                      "  <Module id=\"3\"><Height>20</Height><Mode>1</Mode><Height>99</Height></Module>\n"
                      "  <Module id=\"3\"><Height>7</Height></Module>\n"
                      "  <Module id=\"4\"/>\n"
                      "</Vesk>");
  auto& config = CModuleConfigSetting::Instance();
  ASSERT_TRUE(config.Initialize());
  EXPECT_FALSE(config.Initialize());  // once only
  LONG value = 0;
  ASSERT_TRUE(config.GetModuleConfig(3, "Height", value));
  EXPECT_EQ(value, 20);  // first key and first module element win
  EXPECT_FALSE(config.GetModuleConfig(4, "Height", value));
  EXPECT_FALSE(config.GetModuleConfig(3, "height", value));  // keys are case-sensitive

  EXPECT_TRUE(config.SetModuleConfig(3, "Mode", -1));
  ASSERT_TRUE(config.Finalize());
  EXPECT_EQ(VeskTest::ReadFile(file),
            "<Vesk xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<Module id=\"3\"><Height>20</Height><Mode>4294967295</Mode></Module></Vesk>");
}

}  // namespace

class ModuleConfigText : public ::testing::Test {
 protected:
  VeskConfigTest::FreshConfigState fresh;
};

TEST_F(ModuleConfigText, EmptyStoreWritesOnlyTheRoot) {
  // Without a private folder the load finds no file: an empty store, loaded.
  auto& config = CModuleConfigSetting::Instance();
  ASSERT_TRUE(config.Initialize());
  EXPECT_TRUE(config.IsLoadedConfig());
  EXPECT_EQ(config.BuildXml(), "<Vesk xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"></Vesk>");
}

class ModuleConfigBad : public ModuleConfig {};
TEST_F(ModuleConfigBad, AModuleWithoutIdFailsTheLoad) {
  VeskTest::WriteFile(file, "<Vesk><Module><A>1</A></Module></Vesk>");
  EXPECT_FALSE(CModuleConfigSetting::Instance().Initialize());
}
