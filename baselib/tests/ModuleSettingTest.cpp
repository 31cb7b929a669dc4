#include <gtest/gtest.h>

#include <cstring>

#include "platform/FileSystem.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskModuleDefaultSetting.h"
#include "TestSupport.h"

namespace {

class ModuleSettingTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    VeskTest::WriteFile(PathIn("default.ini"),
                        "[0007]\r\nShared=default\r\nOnlyDefault=12\r\nUrl=http://%s/page?a=%d%%20&b=%n\r\n"
                        "[2100]\r\nAppendModuleID=2101,2103\r\n");
    VeskTest::WriteFile(PathIn("user.ini"), "[0007]\r\nShared=user\r\nEmpty=\r\n");
  }
};

TEST_F(ModuleSettingTest, UserLayerOverDefaultLayerBySection) {
  CVeskModuleDefaultSetting setting;
  ASSERT_TRUE(setting.LoadDefaultFile(PathIn("default.ini").c_str()));
  ASSERT_TRUE(setting.LoadFile(PathIn("user.ini").c_str()));
  EXPECT_EQ(setting.IsLoaded(), 1);
  // Module 7 reads section "0007".
  EXPECT_STREQ(setting.QueryString(7, "Shared", "none"), "user");
  EXPECT_STREQ(setting.QueryString(7, "Empty", "none"), "");  // user value even when empty
  EXPECT_EQ(setting.QueryInteger(7, "OnlyDefault", -1), 12);
  EXPECT_STREQ(setting.QueryString(7, "Missing", "none"), "none");
  EXPECT_TRUE(setting.IsExist(2100, "AppendModuleID"));
  EXPECT_FALSE(setting.IsExist(2101, "AppendModuleID"));

  ASSERT_TRUE(setting.Delete(7, "Shared"));
  EXPECT_STREQ(setting.QueryString(7, "Shared", "none"), "default");

  ASSERT_TRUE(setting.AddInteger(3, "Count", 41));
  EXPECT_EQ(setting.QueryInteger(3, "Count", 0), 41);
  EXPECT_EQ(setting.QueryInteger(4, "Count", -5), -5);
  ASSERT_TRUE(setting.AddInteger64(65535, "Big", 1234567890123LL));
  EXPECT_EQ(setting.QueryInteger64(65535, "Big", 0), 1234567890123LL);
  EXPECT_FALSE(setting.AddBinary(3, "Blob", nullptr, 4));
  const BYTE bytes[] = {1, 2, 0, 255};
  ASSERT_TRUE(setting.AddBinary(3, "Blob", bytes, 4));
  BYTE back[4] = {};
  uint32_t size = sizeof back;
  ASSERT_NE(setting.QueryBinary(3, "Blob", back, size), nullptr);
  EXPECT_EQ(0, memcmp(back, bytes, 4));
}

TEST_F(ModuleSettingTest, SaveWritesOnceAfterEachLoad) {
  CVeskModuleDefaultSetting setting;
  // A missing user file counts as an empty one; with nothing added no file is written.
  ASSERT_TRUE(setting.LoadFile(PathIn("none.ini").c_str()));
  EXPECT_EQ(setting.IsLoaded(), 1);
  EXPECT_TRUE(setting.SaveFile(PathIn("out.ini").c_str()));
  EXPECT_FALSE(PathFileExists(PathIn("out.ini").c_str()));

  ASSERT_TRUE(setting.AddDouble(12, "Ratio", 0.5));
  EXPECT_TRUE(setting.SaveFile(PathIn("out.ini").c_str()));
  EXPECT_EQ(setting.IsLoaded(), 0);
  EXPECT_NE(VeskTest::ReadFile(PathIn("out.ini")).find("[0012]"), std::string::npos);
  // The second save without a new load writes nothing.
  VeskTest::WriteFile(PathIn("out.ini"), "marker");
  EXPECT_TRUE(setting.SaveFile(PathIn("out.ini").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("out.ini")), "marker");
  EXPECT_FALSE(setting.LoadFile(nullptr));
}

TEST_F(ModuleSettingTest, WebAddressGoesOnlyIntoTheFirstPercentS) {
  const struct {
    const char* text;
    const char* address;
    const char* expected;
  } cases[] = {
      {"http://%s/page?a=%d%%20&b=%n", "10.1.2.3", "http://10.1.2.3/page?a=%d%20&b=%n"},
      {"http://%s/%s", "host", "http://host/%s"},
      {"no conversion", "host", "no conversion"},
      {"http://%s/x", "", "http://%s/x"},
      {"http://%s/x", nullptr, "http://%s/x"},
      {"%s%%s", "a%sb", "a%sb%s"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(CVeskModuleDefaultSetting::SubstituteWebServer(c.text, c.address).GetString(), c.expected) << c.text;

  CVeskModuleDefaultSetting setting;
  ASSERT_TRUE(setting.LoadDefaultFile(PathIn("default.ini").c_str()));
  // No web server address is configured in a fresh process: the stored text comes back as it is.
  EXPECT_STREQ(setting.QueryString_WebURL(7, "Url", nullptr).GetString(), "http://%s/page?a=%d%%20&b=%n");
  EXPECT_TRUE(setting.QueryString_WebURL(7, "Missing", nullptr).IsEmpty());
}

TEST_F(ModuleSettingTest, WebPageSettingsQueryBySectionName) {
  VeskTest::WriteFile(PathIn("web.ini"), "[News]\r\nHost=news.example\r\nPath=/a?b=%s\r\n");
  CKorvixWebF9Setting setting;
  ASSERT_TRUE(setting.LoadDefaultFile(PathIn("web.ini").c_str()));
  EXPECT_STREQ(setting.QueryString_WebURL("News", "Host", nullptr).GetString(), "news.example");
  EXPECT_STREQ(setting.QueryString_WebURL("News", "Path", nullptr).GetString(), "/a?b=%s");
  EXPECT_TRUE(setting.QueryString_WebURL("News", "Port", nullptr).IsEmpty());
  EXPECT_STREQ(setting.QueryString("News", "Port", "80"), "80");
  ASSERT_TRUE(setting.AddString(7, "Key", "user"));
  EXPECT_STREQ(setting.QueryString("0007", "Key", nullptr), "user");

  EXPECT_EQ(setting.Initialize(), 1);
  EXPECT_EQ(setting.Initialize(), 0);
  EXPECT_EQ(setting.Finalize(), 1);
  EXPECT_EQ(setting.Finalize(), 0);
}

// A test program's many cases share the pool's one web page settings object: put back to its
// start, it answers as a new process's does, and loads again only what it is given next.
TEST_F(ModuleSettingTest, WebPageSettingsResetToStartForgetBothLayers) {
  VeskTest::WriteFile(PathIn("web.ini"), "[WEBURL]\r\nF9WEB_HOST=10.1.2.3\r\nF9_TW_Path=tw-pages\r\n");
  VeskTest::WriteFile(PathIn("web-user.ini"), "[WEBURL]\r\nF9_TW_Path=tw\r\nF12_4_1=finance.html\r\n");
  CKorvixWebF9Setting setting;
  ASSERT_EQ(setting.Initialize(), 1);
  ASSERT_TRUE(setting.LoadDefaultFile(PathIn("web.ini").c_str()));
  ASSERT_TRUE(setting.LoadFile(PathIn("web-user.ini").c_str()));
  ASSERT_TRUE(setting.AddString(7, "Key", "user"));
  ASSERT_STREQ(setting.QueryString("WEBURL", "F9_TW_Path", nullptr), "tw");

  setting.ResetToStart();
  EXPECT_EQ(setting.IsLoaded(), 0);
  EXPECT_EQ(setting.IsInitialized(), 1) << "the pool's flag";
  for (const char* key : {"F9WEB_HOST", "F9_TW_Path", "F12_4_1"})
    EXPECT_STREQ(setting.QueryString("WEBURL", key, "none"), "none") << key;
  EXPECT_FALSE(setting.IsExist(7, "Key"));

  VeskTest::WriteFile(PathIn("web-user.ini"), "[WEBURL]\r\nF12_4_1=other.html\r\n");
  ASSERT_TRUE(setting.LoadDefaultFile(PathIn("web.ini").c_str()));
  ASSERT_TRUE(setting.LoadFile(PathIn("web-user.ini").c_str()));
  EXPECT_STREQ(setting.QueryString("WEBURL", "F9_TW_Path", nullptr), "tw-pages");
  EXPECT_STREQ(setting.QueryString("WEBURL", "F12_4_1", nullptr), "other.html");
  EXPECT_EQ(setting.IsLoaded(), 1);
  EXPECT_EQ(setting.Finalize(), 1);
}

}  // namespace
