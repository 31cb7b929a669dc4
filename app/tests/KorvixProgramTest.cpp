// The program started as a new user would (a fresh home, no display) against the quote-server
// peer playing a trading day and the profile HTTP server: the saved login, the data library's
// start, the first frame with the default panel opened by its quick code, a refused second start
// and a clean shutdown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

constexpr const char* kUser = "u7";
constexpr const char* kPassword = "Pw-3b81e0-secret";

class KorvixProgram : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    setenv("TZ", "Asia/Taipei", 1);
    const std::string fixtures = VeskTest::FixturePath("quote_peer");
    ASSERT_EQ(VeskTest::RunTool({"python3", fixtures + "/market_gen.py", "files", PathIn("market"), "--seed", "7",
                                 "--scale", "small"}),
              0);
    ASSERT_TRUE(peer.StartQuotePeer(fixtures + "/peer.py", PathIn("peer.port"),
                                    {"--http-root", PathIn("market"), "--user", kUser, "--password", kPassword,
                                     "--scenario", "day", "--side-sessions"}));
    ASSERT_TRUE(profile.StartProfileHttp(fixtures + "/profile_http.py", PathIn("market"), PathIn("profile.port"),
                                         {"--log", PathIn("profile.log")}));
    const std::string etc = PathIn("App/etc");
    std::filesystem::create_directories(etc);
    std::filesystem::copy(VeskTest::SourceDir() + "/resources/etc", etc, std::filesystem::copy_options::recursive);
    VeskTest::WriteFile(etc + "/Core.ini", "[PSC]\nServerIP=127.0.0.1\nServerPort=" + std::to_string(peer.Port()) +
                                               "\nGroupInfoURL=http://127.0.0.1:" + std::to_string(profile.Port()) +
                                               "/group.txt\nPushName=PEER\nRetryStartCount=0\n"
                                               "ReconnectBaseTime=200\nReconnectRandomSeed=300\n"
                                               "[Korvix]\nDefaultQuickCode=10101\n");
    VeskTest::WriteFile(etc + "/MarketNoTrade.cfg", "40,1345,1500\n");
    for (const char* name : {"VerInfo.ini", "Basic/Push.ini", "Basic/Otr.ini", "HyperLinkPanel.ini"}) {
      VeskTest::WriteFile(etc + "/" + name, "");
    }
  }

  int SaveLogin(const std::string& input) { return VeskTest::RunTool({KORVIX_PROGRAM, "--save-login"}, nullptr, input); }

  int Run(int seconds, std::string* output) {
    setenv("KORVIX_HEADLESS_SECONDS", std::to_string(seconds).c_str(), 1);
    setenv("KORVIX_SNAPSHOT", PathIn("frame.png").c_str(), 1);
    return VeskTest::RunTool({KORVIX_PROGRAM, "-c", PathIn("App/etc/Core.ini"), "--headless"}, output);
  }

  // The day's file of a log ("Korvix", "Panel"), whatever its date.
  std::string ReadLog(const std::string& prefix) const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FindLogDir(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix + "_", 0) == 0) return VeskTest::ReadFile(entry.path().string());
    }
    return {};
  }
  std::string FindLogDir() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir(), error)) {
      if (entry.is_regular_file() && entry.path().filename() == "MDLib.log") return entry.path().parent_path().string();
    }
    return {};
  }
  // Every file the program wrote for the user (the home folder is the test's folder), read whole.
  std::string EverythingWritten() const {
    std::string all;
    std::error_code error;
    for (const char* folder : {"/.local", "/.config"}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() + folder, error)) {
        if (entry.is_regular_file()) all += VeskTest::ReadFile(entry.path().string());
      }
    }
    return all;
  }

  LocalPythonServer peer;
  LocalPythonServer profile;
};

TEST_F(KorvixProgram, StartsShowsTheDefaultPanelAndShutsDownCleanly) {
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  std::string output;
  ASSERT_EQ(Run(1, &output), 0) << output;
  EXPECT_NE(output.find("frame written to " + PathIn("frame.png")), std::string::npos) << output;
  const std::string png = VeskTest::ReadFile(PathIn("frame.png"));
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");

  const std::string log = ReadLog("Korvix");
  EXPECT_NE(log.find("主畫面開啟"), std::string::npos) << log;
  ASSERT_NE(log.rfind("程式結束"), std::string::npos) << log;
  EXPECT_EQ(log.substr(log.rfind("程式結束")), "程式結束\r\n") << log;
  // The start's progress and the panel of quick code 10101 reached the panel log, in that order.
  const std::string panels = ReadLog("Panel");
  const size_t progress = panels.find("啟動: 載入市場資料");
  const size_t opened = panels.find(" 開啟[ 報價畫面-水泥工業(集) ]");
  ASSERT_NE(progress, std::string::npos) << panels;
  ASSERT_NE(opened, std::string::npos) << panels;
  EXPECT_LT(progress, opened);
  // The quote server saw this user's login.
  EXPECT_GE(std::atoi(peer.Control("connections").at(0).c_str()), 1);
  // The settings were saved and backed up at exit; the password is nowhere in clear.
  bool backup = false;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() + "/.local", error)) {
    backup = backup || entry.path().filename().string().rfind("UserSettingBak_", 0) == 0;
  }
  EXPECT_TRUE(backup);
  EXPECT_EQ(EverythingWritten().find(kPassword), std::string::npos);
}

TEST_F(KorvixProgram, ASecondStartIsRefusedWhileTheFirstRuns) {
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  int firstResult = -1;
  std::thread first([&] { firstResult = Run(6, nullptr); });
  // The first copy is up once its frame shows.
  bool up = false;
  for (int i = 0; i < 200 && !up; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    up = !FindLogDir().empty() && ReadLog("Korvix").find("主畫面開啟") != std::string::npos;
  }
  std::string second;
  const int secondResult = up ? Run(1, &second) : -1;
  first.join();
  ASSERT_TRUE(up);
  EXPECT_NE(secondResult, 0);
  EXPECT_EQ(second, "程式執行中，無法重複啟動，\n請確認是否已關閉AP，謝謝!\n");
  EXPECT_EQ(firstResult, 0);
  // Only the first copy started: one start line in the log.
  const std::string log = ReadLog("Korvix");
  EXPECT_EQ(log.find("程式啟動"), log.rfind("程式啟動")) << log;
  // The first copy was asked to come forward.
  EXPECT_NE(log.find("重複啟動通知"), std::string::npos) << log;
}

// Waits up to 10 s for a line in the program's log.
bool KorvixWaitForLog(const std::function<std::string()>& read, const std::string& text) {
  for (int i = 0; i < 200; ++i) {
    if (read().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST_F(KorvixProgram, AClearNoticeRestartsTheDataLibraryAfterTheReconnectDelay) {
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  int result = -1;
  std::thread program([&] { result = Run(5, nullptr); });
  const auto log = [this] { return FindLogDir().empty() ? std::string() : ReadLog("Korvix"); };
  const bool up = KorvixWaitForLog(log, "主畫面開啟");
  // The quote server's clear notice of the listed market asks for a restart of the data library.
  if (up) peer.Control("market-clear 32");
  const bool restored = up && KorvixWaitForLog(log, "重新連線成功");
  program.join();
  ASSERT_TRUE(up);
  EXPECT_TRUE(restored) << log();
  EXPECT_EQ(result, 0);
  // The restart logged in again.
  EXPECT_GE(std::atoi(peer.Control("connections").at(0).c_str()), 2);
  // Its steps were shown as the start's were, and the frame lived on to its snapshot.
  const std::string panels = ReadLog("Panel");
  const size_t first = panels.find("啟動: 載入市場資料");
  ASSERT_NE(first, std::string::npos) << panels;
  EXPECT_NE(panels.find("啟動: 載入市場資料", first + 1), std::string::npos) << panels;
  EXPECT_EQ(VeskTest::ReadFile(PathIn("frame.png")).substr(1, 3), "PNG");
}

TEST_F(KorvixProgram, AMissingConfigurationFileOrEndpointEndsTheStart) {
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  const std::string otr = PathIn("App/etc/Basic/Otr.ini");
  std::filesystem::remove(otr);
  std::string output;
  EXPECT_NE(Run(1, &output), 0);
  VeskTest::WriteFile(otr, "");
  // A "Core.ini" without a port names no quote server.
  VeskTest::WriteFile(PathIn("App/etc/Core.ini"), "[PSC]\nServerIP=127.0.0.1\n");
  EXPECT_NE(Run(1, &output), 0);
  EXPECT_TRUE(FindLogDir().empty());
  EXPECT_EQ(std::atoi(peer.Control("connections").at(0).c_str()), 0);
}

TEST_F(KorvixProgram, WithoutASavedLoginTheStartEnds) {
  std::string output;
  EXPECT_NE(Run(1, &output), 0);
  EXPECT_TRUE(FindLogDir().empty());
  // A login that cannot be saved (no user) leaves nothing behind.
  EXPECT_NE(SaveLogin(std::string("\n") + kPassword + "\n"), 0);
  EXPECT_NE(Run(1, &output), 0);
}

}  // namespace
