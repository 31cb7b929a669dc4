#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "CLogCtrl.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"

using VeskConfig::CLogCtrl;
namespace fs = std::filesystem;

namespace {

constexpr int64_t kMorning = 1627263015123;  // 2021-07-26 09:30:15.123 in Taipei
constexpr int64_t kBeforeMidnight = 1627315199500;  // 2021-07-26 23:59:59.500 in Taipei

class LogCtrl : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    VeskTest::UseTaipeiTime();
    folder = PathIn("Log");
  }
  std::string File(const char* date) const { return folder + "/OTRSocket_" + date + ".log"; }
  std::string folder;
};

TEST_F(LogCtrl, LineFormsOfEachWriter) {
  Platform::VirtualClock clock(kMorning);
  CLogCtrl log;
  ASSERT_TRUE(log.CreateLog(folder.c_str(), "OTRSocket", "log", 7, TRUE));
  log.WriteLog("conn %d", 5);
  log.WriteDataLog("data");
  log.WriteLog_NoAutoChangeLine("raw%s", "!");
  log.SetIsWriteTime(FALSE);
  log.WriteLog("plain");
  EXPECT_EQ(VeskTest::ReadFile(File("20210726")),
            "(09:30:15 123) conn 5\r\n"
            "[09:30:15:123] data\n"
            "raw!"
            "plain\r\n");
}

TEST_F(LogCtrl, LevelsFilterMessages) {
  Platform::VirtualClock clock(kMorning);
  CLogCtrl log;
  ASSERT_TRUE(log.CreateLog(folder.c_str(), "OTRSocket", "log", 0, TRUE));
  log.WriteLogInLevel(1, "zero level writes nothing");
  log.SetLogLevel(2);
  log.WriteLogInLevel(1, "one");
  log.WriteLogInLevel(2, "two");
  log.WriteLogInLevel(3, "three");
  log.WriteLogInLevel(-1, "negative");
  EXPECT_EQ(VeskTest::ReadFile(File("20210726")),
            "[09:30:15:123] one\r\n[09:30:15:123] two\r\n[09:30:15:123] negative\r\n");
}

TEST_F(LogCtrl, FirstWriteAfterMidnightMovesToTheNewDaysFile) {
  Platform::VirtualClock clock(kBeforeMidnight);
  CLogCtrl log;
  ASSERT_TRUE(log.CreateLog(folder.c_str(), "OTRSocket", "log", 0, FALSE));
  log.WriteLog("late");
  clock.Advance(1000);
  log.WriteLog("early");
  EXPECT_EQ(VeskTest::ReadFile(File("20210726")), "late\r\n");
  EXPECT_EQ(VeskTest::ReadFile(File("20210727")), "early\r\n");
}

TEST_F(LogCtrl, SizeCapEmptiesAFullFileFirst) {
  Platform::VirtualClock clock(kMorning);
  for (const unsigned size : {CLogCtrl::kMaxFileSize - 1, CLogCtrl::kMaxFileSize}) {
    VeskTest::WriteFile(File("20210726"), std::string(size, 'x'));
    CLogCtrl log;
    ASSERT_TRUE(log.CreateLog(folder.c_str(), "OTRSocket", "log", 0, FALSE));
    log.SetIsHaveFileMaxSize(TRUE);
    log.WriteLog("next");
    const std::string content = VeskTest::ReadFile(File("20210726"));
    if (size < CLogCtrl::kMaxFileSize) EXPECT_EQ(content.size(), size + 6u);
    else EXPECT_EQ(content, "next\r\n");
  }
}

TEST_F(LogCtrl, CreateDeletesOnlyExpiredFilesOfItsOwnPattern) {
  Platform::VirtualClock clock(kMorning);
  const int64_t day = 86400LL * 1000;
  struct {
    const char* name;
    int64_t ageMs;
    bool kept;
  } files[] = {
      {"OTRSocket_20210701.log", 8 * day, false},
      {"OTRSocket_20210720.log", 7 * day - 60000, true},
      {"OTRDump_20210701.log", 30 * day, true},
      {"OTRSocket_20210701.txt", 30 * day, true},
  };
  for (const auto& f : files) {
    const std::string path = folder + "/" + f.name;
    VeskTest::WriteFile(path, "old");
    ASSERT_TRUE(Platform::SetLastWriteTime(path.c_str(), Platform::UnixNsToFileTime((kMorning - f.ageMs) * 1000000)));
  }
  CLogCtrl log;
  ASSERT_TRUE(log.CreateLog(folder.c_str(), "OTRSocket", "log", 7, TRUE));
  for (const auto& f : files) EXPECT_EQ(fs::exists(folder + "/" + f.name), f.kept) << f.name;
}

TEST_F(LogCtrl, ClosedLogIsSilentAndRecreateSwitchesFiles) {
  Platform::VirtualClock clock(kMorning);
  CLogCtrl log;
  log.WriteLog("nowhere");  // never created: nothing happens
  EXPECT_FALSE(log.CreateLog(nullptr, "P", "log", 0, TRUE));
  ASSERT_TRUE(log.CreateLog(folder.c_str(), "A", "log", 0, FALSE));
  log.WriteLog("a");
  ASSERT_TRUE(log.CreateLog(folder.c_str(), "B", "log", 0, FALSE));
  log.WriteLog("b");
  EXPECT_EQ(VeskTest::ReadFile(folder + "/A_20210726.log"), "a\r\n");
  EXPECT_EQ(VeskTest::ReadFile(folder + "/B_20210726.log"), "b\r\n");
}

}  // namespace
