// The keys of the installation's settings files that the order reports, the order change and the
// five-level display go by, each read at start-up by the loader of its file into the settings
// they read: set in the file, the setting takes the file's value; missing, the built-in one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "TestSupport.h"

namespace {

using VeskConfig::CGlobalSetting;
using Loader = VeskConfig::CGlobalSettingLoader;

enum class File { kOtr, kPush, kCore };

struct KeyCase {
  File file;
  const char* section;
  const char* key;
  const char* value;  // as written in the file
  int (*read)(const CGlobalSetting&);
  int expected;     // with the key in the file
  int missing;      // without it
};

const KeyCase kCases[] = {
    {File::kOtr, "OTR", "TRADE_REPORT_ONLY", "1", [](const CGlobalSetting& s) { return int(s.GetOTRTradeOnly()); }, 1, 0},
    {File::kOtr, "OTR", "SUMMARIZE_SINGLE_ITEM", "0",
     [](const CGlobalSetting& s) { return int(s.GetOTRSummarizeSingleItem()); }, 0, 1},
    {File::kOtr, "OTR", "RoundType", "1", [](const CGlobalSetting& s) { return s.GetOTRRoundType(); }, 1, 0},
    {File::kOtr, "OTR", "Enable_Summary_BuySel", "1",
     [](const CGlobalSetting& s) { return int(s.GetEnable_Summary_BuySel()); }, 1, 0},
    {File::kPush, "Parameters", "Paint5PVDeltaTime", "350",
     [](const CGlobalSetting& s) { return s.GetPaint5PVDeltaTime(); }, 350, 100},
    {File::kCore, "Trade", "CHANGETYPE", "2", [](const CGlobalSetting& s) { return s.GetChangeType(); }, 2, 0},
    {File::kCore, "Trade", "EnableContinuousTradingOrder", "1",
     [](const CGlobalSetting& s) { return int(s.IsEnableContinuousTradingOrder()); }, 1, 0},
};

class KorvixSettingsKeysReadTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    CGlobalSetting::Instance().ResetToStart();
  }
  void TearDown() override {
    CGlobalSetting::Instance().ResetToStart();
    VeskTest::TempDirTest::TearDown();
  }
  // The file of the case written with `body` under its section, and read by its loader.
  bool Load(const KeyCase& c, const std::string& body) {
    std::string text = "[" + std::string(c.section) + "]\n" + body;
    if (c.file == File::kCore) text = "[PSC]\nServerIP=127.0.0.1\nServerPort=9000\n" + text;
    const std::string path = PathIn(c.file == File::kOtr ? "Otr.ini" : c.file == File::kPush ? "Push.ini" : "Core.ini");
    VeskTest::WriteFile(path, text);
    switch (c.file) {
      case File::kOtr: return Loader::LoadOtrIni(path.c_str());
      case File::kPush: return Loader::LoadPushIni(path.c_str());
      case File::kCore: return Loader::LoadCoreIni(path.c_str(), Dir().c_str());
    }
    return false;
  }
};

TEST_F(KorvixSettingsKeysReadTest, EachKeyOfTheFilesReachesItsSetting) {
  for (const KeyCase& c : kCases) {
    CGlobalSetting::Instance().ResetToStart();
    ASSERT_TRUE(Load(c, std::string(c.key) + "=" + c.value + "\n")) << c.key;
    EXPECT_EQ(c.read(CGlobalSetting::Instance()), c.expected) << c.key << " in [" << c.section << "]";
    CGlobalSetting::Instance().ResetToStart();
    ASSERT_TRUE(Load(c, "")) << c.key;
    EXPECT_EQ(c.read(CGlobalSetting::Instance()), c.missing) << c.key << " missing";
  }
}

}  // namespace
