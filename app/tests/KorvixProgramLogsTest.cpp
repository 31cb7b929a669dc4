// The program's own daily logs as the start opens them: the days each keeps, and the quote-server
// log cut back when its day's file is full, and a log that runs over midnight.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "CKorvixApp.h"
#include "CLogCtrl.h"
#include "ConfigPaths.h"
#include "KorvixProgramFixture.h"
#include "TestSupport.h"
#include "platform/Clock.h"

namespace {

class KorvixProgramLogs : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    std::filesystem::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABB01"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U01"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
    folder = VeskConfig::GetPrivateLogDir();
  }
  void TearDown() override {
    VeskConfig::ResetConfigPaths();
    TempDirTest::TearDown();
  }
  // The day's file of the log, as it opens it.
  static std::string TodaysFile(const char* prefix) {
    return std::string(CKorvixApp::OpenProgramLog(prefix)->GetFilePath().GetString());
  }
  std::string folder;
};

TEST_F(KorvixProgramLogs, EachLogKeepsItsDays) {
  const auto now = std::filesystem::file_time_type::clock::now();
  const struct {
    const char* prefix;
    const char* name;
    int hoursOld;
    bool kept;
  } files[] = {
      {"Korvix", "Korvix_20000101.log", 31 * 24, false}, {"Korvix", "Korvix_20000102.log", 29 * 24, true},
      {"Panel", "Panel_20000101.log", 8 * 24, false},    {"Panel", "Panel_20000102.log", 6 * 24, true},
      {"PSC", "PSC_20000101.log", 4 * 24, false},        {"PSC", "PSC_20000102.log", 2 * 24, true},
  };
  for (const auto& f : files) {
    const std::string path = folder + "/" + f.name;
    VeskTest::WriteFile(path, "old\r\n");
    std::filesystem::last_write_time(path, now - std::chrono::hours(f.hoursOld));
  }
  for (const char* prefix : {"Korvix", "Panel", "PSC"}) ASSERT_NE(CKorvixApp::OpenProgramLog(prefix), nullptr);
  for (const auto& f : files) EXPECT_EQ(std::filesystem::exists(folder + "/" + f.name), f.kept) << f.name;
  EXPECT_EQ(CKorvixApp::OpenProgramLog("Other"), nullptr);
}

TEST_F(KorvixProgramLogs, OnlyTheQuoteServerLogIsCutBackWhenItsFileIsFull) {
  for (const char* prefix : {"Korvix", "Panel", "PSC"}) {
    const std::string path = TodaysFile(prefix);
    VeskTest::WriteFile(path, std::string(VeskConfig::CLogCtrl::kMaxFileSize, 'x'));
    CKorvixApp::OpenProgramLog(prefix)->WriteLog("next");
    const std::string content = VeskTest::ReadFile(path);
    if (std::string(prefix) == "PSC") {
      // Only the new line: "(hh:mm:ss mmm) next".
      EXPECT_EQ(content.size(), 21u) << prefix;
      EXPECT_EQ(content.substr(14), " next\r\n") << prefix;
    } else {
      EXPECT_GT(content.size(), VeskConfig::CLogCtrl::kMaxFileSize) << prefix;
    }
  }
}

// A run over Taipei's midnight: the program goes on in the new day's file, and the program tests
// read the log as the two days' files hold it, the old day's lines first.
TEST_F(KorvixProgramLogs, ALogOverMidnightGoesOnInTheNewDaysFileAndIsReadWhole) {
  VeskTest::UseTaipeiTime();
  // 2026-12-31 23:59:59.500 in Taipei.
  Platform::VirtualClock clock(1798732799500LL);
  const auto log = CKorvixApp::OpenProgramLog("Korvix");
  ASSERT_NE(log, nullptr);
  log->WriteLog("程式啟動");
  clock.Advance(1000);
  log->WriteLog("主畫面開啟");
  EXPECT_NE(VeskTest::ReadFile(folder + "/Korvix_20261231.log").find("程式啟動"), std::string::npos);
  EXPECT_NE(VeskTest::ReadFile(folder + "/Korvix_20270101.log").find("主畫面開啟"), std::string::npos);
  const std::string read = KorvixTest::KorvixReadDailyLog(folder, "Korvix");
  const size_t started = read.find("程式啟動"), opened = read.find("主畫面開啟");
  ASSERT_NE(started, std::string::npos) << read;
  ASSERT_NE(opened, std::string::npos) << read;
  EXPECT_LT(started, opened) << read;
}

}  // namespace
