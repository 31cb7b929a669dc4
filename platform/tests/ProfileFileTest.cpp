#include <string>

#include "TestSupport.h"
#include "platform/ProfileFile.h"

namespace {

class ProfileFileTest : public VeskTest::TempDirTest {};

TEST_F(ProfileFileTest, SectionsAndKeysMatchWithoutCaseAndValuesLoseBlanksAndQuotes) {
  const std::string file = PathIn("Upgrex.ini");
  VeskTest::WriteFile(file,
                      "\xEF\xBB\xBF[URL]\r\nServerAddress = 10.0.0.1 \r\n; note=x\r\n[system]\nROOTPATH=\"/opt/k \"\n"
                      "EnableOtherPath=1\n[SYSTEM]\nHelpTEL=second section of the same name\n");
  EXPECT_STREQ(Platform::ReadProfileString(file.c_str(), "url", "SERVERADDRESS", "d").GetString(), "10.0.0.1");
  EXPECT_STREQ(Platform::ReadProfileString(file.c_str(), "System", "RootPath", "d").GetString(), "/opt/k ");
  EXPECT_STREQ(Platform::ReadProfileString(file.c_str(), "URL", "note", "d").GetString(), "d");  // a comment
  EXPECT_STREQ(Platform::ReadProfileString(file.c_str(), "SYSTEM", "HelpTEL", "d").GetString(),
               "second section of the same name");
  EXPECT_EQ(GetPrivateProfileInt("SYSTEM", "enableotherpath", 7, file.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileInt("SYSTEM", "missing", 7, file.c_str()), 7u);
  char small[4];
  EXPECT_EQ(GetPrivateProfileString("URL", "SERVERADDRESS", "", small, sizeof small, file.c_str()), 3u);
  EXPECT_STREQ(small, "10.");
  EXPECT_STREQ(Platform::ReadProfileString(PathIn("none.ini").c_str(), "URL", "X", "dflt").GetString(), "dflt");
}

TEST_F(ProfileFileTest, WritesReplaceAddAndRemoveWhileOtherLinesStay) {
  const std::string file = PathIn("p.ini");
  VeskTest::WriteFile(file, "; head\n[System]\nEnableOtherPath=0\nOther=keep\n\n[URL]\nSECTION=A\n");
  ASSERT_TRUE(WritePrivateProfileString("SYSTEM", "enableotherpath", "1", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("system", "ROOTPATH", "/r/", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", file.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(file),
            "; head\r\n[System]\r\nenableotherpath=1\r\nOther=keep\r\nROOTPATH=/r/\r\n\r\n[URL]\r\nSECTION=A\r\n"
            "[New]\r\nk=v\r\n");
  ASSERT_TRUE(WritePrivateProfileString("System", "Other", nullptr, file.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("url", nullptr, nullptr, file.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(file),
            "; head\r\n[System]\r\nenableotherpath=1\r\nROOTPATH=/r/\r\n\r\n[New]\r\nk=v\r\n");
  EXPECT_FALSE(WritePrivateProfileString("System", "k", "a\nb", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("Setting", "User", "KorvixLite", PathIn("fresh.ini").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("fresh.ini")), "[Setting]\r\nUser=KorvixLite\r\n");
}

TEST_F(ProfileFileTest, ALastLineWithoutItsEndAndEmptyLinesAreReadAndKept) {
  const std::string file = PathIn("open.ini");
  VeskTest::WriteFile(file, "\xEF\xBB\xBF[S]\r\n\r\n\nA=1\r\nk = last");
  EXPECT_STREQ(Platform::ReadProfileString(file.c_str(), "s", "K", "d").GetString(), "last");
  EXPECT_EQ(GetPrivateProfileInt("S", "a", 7, file.c_str()), 1u);
  ASSERT_TRUE(WritePrivateProfileString("S", "x", "2", file.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(file), "[S]\r\n\r\n\r\nA=1\r\nk = last\r\nx=2\r\n");
  // An empty file has no lines; a folder reads as one.
  VeskTest::WriteFile(PathIn("empty.ini"), "");
  EXPECT_STREQ(Platform::ReadProfileString(PathIn("empty.ini").c_str(), "S", "k", "d").GetString(), "d");
  EXPECT_STREQ(Platform::ReadProfileString(Dir().c_str(), "S", "k", "d").GetString(), "d");
}

}  // namespace
