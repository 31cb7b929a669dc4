#include <sys/stat.h>

// The program started as a new user would (a fresh home, no display) against the quote-server
// peer playing a trading day and the profile HTTP server: the saved login, the data library's
// start, the first frame with the default panel opened by its quick code, a refused second start,
// two frames on a display through the daily clear, and a clean shutdown.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <cstring>
#include <vector>

#include "KorvixProgramFixture.h"
#include "KorvixUpdateRecovery.h"
#include "LocalPythonServer.h"
#include "OTRTestLines.h"
#include "TestSupport.h"
#if KORVIX_X_TESTS
#include "KorvixPagePicture.h"
#include "platform/Gdi.h"
#endif

namespace {

using KorvixTest::KorvixProgram;
using KorvixTest::KorvixWaitForLog;
using KorvixTest::KorvixWaitUntil;

TEST_F(KorvixProgram, StartsShowsTheDefaultPanelAndShutsDownCleanly) {
  ASSERT_EQ(SaveLogin(), 0);
  std::string output;
  ASSERT_EQ(Run(1, &output), 0) << output;
  EXPECT_NE(output.find("frame written to " + PathIn("frame.png")), std::string::npos) << output;
  const std::string png = VeskTest::ReadFile(PathIn("frame.png"));
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");

  const std::string log = ReadLog("Korvix");
  ASSERT_NO_FATAL_FAILURE(ExpectFrameOpenedAndEndLast(log));
  // The stock order handler is made before the futures one, each logged as it starts.
  const size_t stock = log.find("Initial TradingStockHandler\r\n");
  ASSERT_NE(stock, std::string::npos) << log;
  EXPECT_NE(log.find("Initial TradingFutureHandler\r\n", stock), std::string::npos) << log;
  EXPECT_EQ(log.find("<Error>"), std::string::npos) << log;
  // The start's progress and the panel of quick code 10101 reached the panel log, in that order.
  const std::string panels = ReadLog("Panel");
  const size_t progress = panels.find("啟動: 載入市場資料");
  const size_t opened = panels.find(" 開啟[ 報價畫面-水泥工業(集) ]");
  ASSERT_NE(progress, std::string::npos) << panels;
  ASSERT_NE(opened, std::string::npos) << panels;
  EXPECT_LT(progress, opened);
  // The quote server saw this user's login, and at exit the usage report: the user, the
  // traffic, the local address and the page used.
  EXPECT_GE(std::atoi(peer.Control("connections").at(0).c_str()), 1);
  std::vector<std::string> reports;
  for (const std::string& line : peer.Control("requests"))
    if (line.rfind("sendQUERY:52*2*", 0) == 0) reports.push_back(line);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind(std::string("sendQUERY:52*2*") + kUser + "*", 0), 0u) << reports[0];
  EXPECT_NE(reports[0].find("*LocalIP="), std::string::npos) << reports[0];
  EXPECT_EQ(reports[0].find(kPassword), std::string::npos);
  // The settings were saved and backed up at exit; the password is nowhere in clear.
  bool backup = false;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() + "/.local", error)) {
    backup = backup || entry.path().filename().string().rfind("UserSettingBak_", 0) == 0;
  }
  EXPECT_TRUE(backup);
  EXPECT_EQ(EverythingWritten().find(kPassword), std::string::npos);
}

// The start prunes the panel log's files of more than 7 days and the quote-server log's of more
// than 3, and leaves the program's own log and the newer days alone.
TEST_F(KorvixProgram, ThePanelAndQuoteServerLogsKeepTheirDays) {
  ASSERT_EQ(SaveLogin(), 0);
  std::string output;
  ASSERT_EQ(Run(1, &output), 0) << output;
  const std::string folder = FindLogDir();
  const auto now = std::filesystem::file_time_type::clock::now();
  const struct {
    const char* name;
    int hoursOld;
    bool kept;
  } files[] = {
      {"Panel_20000101.log", 8 * 24, false}, {"Panel_20000102.log", 6 * 24, true},
      {"PSC_20000101.log", 4 * 24, false},   {"PSC_20000102.log", 2 * 24, true},
      {"Korvix_20000101.log", 8 * 24, true},
  };
  for (const auto& f : files) {
    const std::string path = folder + "/" + f.name;
    VeskTest::WriteFile(path, "old\r\n");
    std::filesystem::last_write_time(path, now - std::chrono::hours(f.hoursOld));
  }
  ASSERT_EQ(Run(1, &output), 0) << output;
  for (const auto& f : files) EXPECT_EQ(std::filesystem::exists(folder + "/" + f.name), f.kept) << f.name;
}

// The installation asks for the user's settings to be backed up to a network folder: at exit the
// private folder is copied there under the user's name (its logs left out), with the settings
// just saved, and the log says so.
TEST_F(KorvixProgram, TheSettingsAreBackedUpToTheNetworkFolderAtExit) {
  ASSERT_EQ(SaveLogin(), 0);
  const std::string net = PathIn("net");
  std::filesystem::create_directories(net);
  VeskTest::WriteFile(PathIn("App/etc/Basic/Push.ini"), "[Backup]\nAutoBackType=2\nBackType=0\nNetPath=" + net + "\\\n");
  std::string output;
  ASSERT_EQ(Run(1, &output), 0) << output;
  const std::string log = ReadLog("Korvix");
  EXPECT_NE(log.find("個人化設定自動備份完成"), std::string::npos) << log;
  std::vector<std::filesystem::path> copies;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(net, error)) copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u) << "one folder named for the user";
  std::string saved;
  bool logs = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(copies[0], error)) {
    if (entry.path().filename() == "UserSetting.ini") saved = VeskTest::ReadFile(entry.path().string());
    logs = logs || entry.path().filename() == "Log";
  }
  EXPECT_FALSE(saved.empty()) << "no settings in " << copies[0];
  EXPECT_FALSE(logs) << "the logs were copied";
}

// A user settings file left zero-filled by a torn write: the next start logs it, keeps it aside
// whole and runs on defaults; the exit then writes a good file in its place.
TEST_F(KorvixProgram, ADamagedUserSettingsFileIsLoggedAndKeptAside) {
  ASSERT_EQ(SaveLogin(), 0);
  std::string output;
  ASSERT_EQ(Run(1, &output), 0) << output;
  std::string file;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() + "/.local", error)) {
    if (entry.path().filename() == "UserSetting.ini") file = entry.path().string();
  }
  ASSERT_FALSE(file.empty());
  const std::string damaged = std::string(512, '\0');
  VeskTest::WriteFile(file, damaged);
  ASSERT_EQ(Run(1, &output), 0) << output;
  const std::string log = ReadLog("Korvix");
  const size_t line = log.find("設定檔損毀: ");
  ASSERT_NE(line, std::string::npos) << log;
  const size_t asideAt = log.find(" 已另存為 ", line) + std::strlen(" 已另存為 ");
  const std::string aside = log.substr(asideAt, log.find(", 改用預設值", asideAt) - asideAt);
  EXPECT_EQ(aside.rfind(file + ".damaged-", 0), 0u) << log;
  EXPECT_EQ(VeskTest::ReadFile(aside), damaged);
  const std::string written = VeskTest::ReadFile(file);
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written.find('\0'), std::string::npos);
}

// Settings files that are no files: the user settings a named pipe (which an open would wait on
// for a writer), the link groups, colours and formats links to /dev/zero (which never ends). The
// start sets each aside unopened with its line, opens its frame, and the exit writes a file of the
// usual mode in each place.
TEST_F(KorvixProgram, SettingsFilesThatAreNoFilesAreSetAsideAndWrittenAnew) {
  ASSERT_EQ(SaveLogin(), 0);
  std::string output;
  ASSERT_EQ(Run(1, &output), 0) << output;
  std::string folder;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir() + "/.local", error)) {
    if (entry.path().filename() == "UserSetting.ini") folder = entry.path().parent_path().string();
  }
  ASSERT_FALSE(folder.empty());
  const std::filesystem::perms usual = std::filesystem::status(folder + "/UserSetting.ini").permissions();
  // Those the exit writes again, and those of the others that the first run left.
  const std::vector<std::string> rewritten = {"CommodityLinkGroup.ini", "Color.ini", "Format.ini"};
  std::vector<std::string> others;
  for (const char* name : {"ToolBarMenu.ini", "DDE.ini", "Sound.ini", "Favorite.ini", "F7FieldUserSet.ini",
                           "ModuleConfig.xml", "TaConfig/TaBkcolorConfigNew.ini", "TaConfig/TaChartTypeConfig.ini"}) {
    if (std::filesystem::is_regular_file(folder + "/" + name)) others.push_back(name);
  }
  std::filesystem::remove(folder + "/UserSetting.ini");
  ASSERT_EQ(::mkfifo((folder + "/UserSetting.ini").c_str(), 0600), 0);
  for (const std::vector<std::string>* names : {&rewritten, static_cast<const std::vector<std::string>*>(&others)}) {
    for (const std::string& name : *names) {
      std::filesystem::remove(folder + "/" + name);
      std::filesystem::create_symlink("/dev/zero", folder + "/" + name);
    }
  }
  ASSERT_EQ(Run(1, &output), 0) << output;
  const std::string log = ReadLog("Korvix");
  EXPECT_NE(log.find("主畫面開啟"), std::string::npos) << log;
  auto saidAside = [&](const std::string& name) {
    const std::string file = std::filesystem::path(folder + "/" + name).lexically_normal().string();
    return log.find("設定檔損毀: " + file + " 已另存為 " + file + ".damaged-") != std::string::npos;
  };
  std::vector<std::string> all = rewritten;
  all.push_back("UserSetting.ini");
  for (const std::string& name : all) {
    const std::string file = folder + "/" + name;
    EXPECT_TRUE(saidAside(name)) << name << "\n" << log;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << name;
    EXPECT_EQ(std::filesystem::status(file).permissions(), usual) << name;
  }
  for (const std::string& name : others) {
    EXPECT_TRUE(saidAside(name)) << name << "\n" << log;
    EXPECT_FALSE(std::filesystem::is_symlink(folder + "/" + name)) << name;
  }
}

// A start over an installation whose update was cut short: the program puts the kept file back,
// starts over on the restored tree and opens its frame.
TEST_F(KorvixProgram, AnUpdateCutShortIsPutBackAndTheProgramStartsOverOnTheOldFiles) {
  ASSERT_EQ(SaveLogin(), 0);
  const std::string installation = PathIn("inst");
  std::filesystem::create_directories(installation);
  std::filesystem::create_directory_symlink(std::filesystem::path(KORVIX_PROGRAM).parent_path() / "resources",
                                            installation + "/resources");
  VeskTest::WriteFile(installation + "/readme.txt", "new");
  VeskTest::WriteFile(installation + ".old/readme.txt", "old");
  VeskTest::WriteFile(installation + ".apply", "apply\nR readme.txt\n");
  setenv("VESK_INSTALL_DIR", installation.c_str(), 1);
  std::string output;
  const int code = Run(1, &output);
  unsetenv("VESK_INSTALL_DIR");
  EXPECT_EQ(code, 0) << output;
  EXPECT_EQ(VeskTest::ReadFile(installation + "/readme.txt"), "old");
  EXPECT_FALSE(std::filesystem::exists(installation + ".apply"));
  EXPECT_FALSE(std::filesystem::exists(installation + ".old"));
  EXPECT_NE(ReadLog("Korvix").find("主畫面開啟"), std::string::npos);
}

TEST_F(KorvixProgram, ASecondStartIsRefusedWhileTheFirstRuns) {
  ASSERT_EQ(SaveLogin(), 0);
  int firstResult = -1;
  PrepareRun(6);
  std::thread first([&] { firstResult = RunPrepared(nullptr); });
  // The first copy is up once its frame shows.
  const bool up = KorvixWaitForLog([this] { return ReadLog("Korvix"); }, "主畫面開啟");
  std::string second;
  // Refused at once, the second copy never comes to the headless timer the first one set.
  const int secondResult = up ? RunPrepared(&second) : -1;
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

TEST_F(KorvixProgram, AClearNoticeRestartsTheDataLibraryAfterTheReconnectDelay) {
  ASSERT_EQ(SaveLogin(), 0);
  int result = -1;
  std::thread program([&] { result = Run(5, nullptr); });
  const auto log = [this] { return ReadLog("Korvix"); };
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

// The clear makes the history feed again over the restarted library: the option value page,
// back after the clear, asks the history server for its underlying's day bars anew (the
// volatility computed from them was a property of the library that went) instead of taking it
// as known and showing none.
TEST_F(KorvixProgram, TheClearMakesTheHistoryFeedAgainAndThePageAsksForItsVolatilityAnew) {
  LocalPythonServer history;
  ASSERT_TRUE(history.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("ta.port"),
                                       {"--user", kUser, "--password", kPassword}));
  // The index future KAO, the index options' underlying: 21 alternating closes give it a volatility.
  std::string closes;
  for (int i = 0; i < 21; ++i) closes += (i ? "," : "") + std::string(i % 2 ? "1010" : "1000");
  ASSERT_EQ(history.Control("closes KAO " + closes).at(0), "ok");
  // The market with its option products.
  ASSERT_EQ(MakeMarketWithSectorCodes(), 0);
  ASSERT_EQ(SaveLogin(), 0);
  // A first session made the user's folder; in it the user had chosen the index options (the
  // third product, after the two stocks' options) on the valuation page.
  std::string output;
  ASSERT_EQ(Run(1, &output), 0) << output;
  std::string settingsFile;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir(), error))
    if (entry.is_regular_file() && entry.path().filename() == "UserSetting.ini") settingsFile = entry.path().string();
  ASSERT_FALSE(settingsFile.empty());
  VeskTest::WriteFile(settingsFile, VeskTest::ReadFile(settingsFile) + "\r\n[F6_OptionValueIndex]\r\nSectorSel=2\r\n");
  // This session opens that page first, with the history server.
  const std::string core = PathIn("App/etc/Core.ini");
  std::string text = VeskTest::ReadFile(core);
  ASSERT_NE(text.find("DefaultQuickCode=10101"), std::string::npos);
  text.replace(text.find("DefaultQuickCode=10101"), 22, "DefaultQuickCode=10625");
  VeskTest::WriteFile(core, text + "[TA]\nServerIP=127.0.0.1\nServerPort=" + std::to_string(history.Port()) + "\n");
  // The day-bar queries of the underlying the history server was sent.
  const auto dayQueries = [&] {
    size_t count = 0;
    for (const std::string& line : history.Control("requests")) count += line == "sendQUERY:57*15*KAO";
    return count;
  };
  int result = -1;
  std::thread program([&] { result = Run(40, nullptr); });
  const auto log = [this] { return ReadLog("Korvix"); };
  const bool asked = KorvixWaitForLog(log, "主畫面開啟") && KorvixWaitUntil([&] { return dayQueries() >= 1; }, 30000);
  const size_t before = dayQueries();
  if (asked) peer.Control("market-clear 32");
  const bool restored = asked && KorvixWaitForLog(log, "重新連線成功", 30000);
  const bool askedAgain = restored && KorvixWaitUntil([&] { return dayQueries() > before; }, 30000);
  program.join();
  ASSERT_TRUE(asked) << log();
  ASSERT_TRUE(restored) << log();
  EXPECT_TRUE(askedAgain) << before << " day-bar queries of KAO, none after the clear";
  EXPECT_EQ(result, 0);
}

// The quote server ends the link (or sends a frame no client may wait for) right after the
// login: the data library gives up that start at once, the program tries again after its retry
// interval, and the frame opens.
TEST_F(KorvixProgram, ALinkLostRightAfterTheLoginIsTriedAgainAndTheFrameOpens) {
  ASSERT_EQ(SaveLogin(), 0);
  AddToCore("[Core]\nDataLibLog=1\n");
  for (const char* mode : {"drop", "bad-length"}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(peer.Control(std::string("after-login ") + mode), std::vector<std::string>{"ok"});
    std::string output;
    ASSERT_EQ(Run(1, &output), 0) << output;
    const std::string log = ReadLog("Korvix");
    EXPECT_NE(log.find("啟動資料介面重試，剩餘 2 次"), std::string::npos) << log;
    EXPECT_EQ(log.find("啟動資料介面重試，剩餘 1 次"), std::string::npos) << log;
    EXPECT_NE(log.find("主畫面開啟"), std::string::npos) << log;
    const std::string dataLog = VeskTest::ReadFile(FindLogDir() + "/MDLib.log");
    // The first try ended on the lost link, not on its waits running out one after another.
    EXPECT_NE(dataLog.find("MD5 wait ended without the answer (link lost)"), std::string::npos);
    std::filesystem::remove_all(FindLogDir());
  }
}

TEST_F(KorvixProgram, AMissingConfigurationFileOrEndpointEndsTheStart) {
  ASSERT_EQ(SaveLogin(), 0);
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

TEST_F(KorvixProgram, AnInstallationFolderThatCannotBeUsedIsReportedAndEndsTheStart) {
  ASSERT_EQ(SaveLogin(), 0);
  PrepareRun(1);
  std::string output;
  EXPECT_NE(VeskTest::RunTool({KORVIX_PROGRAM, "-c", PathIn("Gone/etc/Core.ini"), "--headless"}, &output, {}, true), 0);
  EXPECT_NE(output.find("指定設定目錄失敗"), std::string::npos) << output;
  EXPECT_TRUE(FindLogDir().empty());
}

// The user's settings go where the broker's file names (the user's folder right under it), and
// back to the documents folder, with a word to the user, when that place cannot be used.
TEST_F(KorvixProgram, TheBrokersFileNamesWhereTheUsersSettingsLive) {
  ASSERT_EQ(SaveLogin(), 0);
  const std::string special = PathIn("BrokerPlace");
  VeskTest::WriteFile(PathIn("App/Broker.ini"), "[Setting]\nPath=" + special + "\n");
  std::string output;
  ASSERT_EQ(Run(1, &output), 0) << output;
  EXPECT_EQ(FindLogDir(), special + "/" + kUser + "/Log") << output;

  std::filesystem::remove_all(special);
  VeskTest::WriteFile(PathIn("App/Broker.ini"), "[Setting]\nPath=not/absolute\n");
  PrepareRun(1);
  ASSERT_EQ(VeskTest::RunTool({KORVIX_PROGRAM, "-c", PathIn("App/etc/Core.ini"), "--headless"}, &output, {}, true), 0)
      << output;
  EXPECT_NE(output.find("欲指定的路徑(not/absolute)有問題"), std::string::npos) << output;
  EXPECT_NE(FindLogDir().find("/.local/share/"), std::string::npos) << FindLogDir();
}

TEST_F(KorvixProgram, AQuoteServerThatIsNotThereIsTriedAgainAsConfiguredThenTheStartEnds) {
  ASSERT_EQ(SaveLogin(), 0);
  // A port that was free a moment ago: nothing answers there.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(probe);
  VeskTest::WriteFile(PathIn("App/etc/Core.ini"), "[PSC]\nServerIP=127.0.0.1\nServerPort=" +
                                                      std::to_string(ntohs(address.sin_port)) +
                                                      "\nPushName=PEER\nRetryStartCount=2\nRetryStartInterval=50\n");
  std::string output;
  EXPECT_NE(Run(1, &output), 0);
  const std::string log = ReadLog("Korvix");
  // Three tries, then one box: its text names the step and the library's reason.
  size_t boxes = 0;
  for (size_t at = log.find("啟動資料介面失敗\n"); at != std::string::npos; at = log.find("啟動資料介面失敗\n", at + 1)) {
    ++boxes;
  }
  EXPECT_EQ(boxes, 1u) << log;
  EXPECT_NE(log.find("啟動資料介面重試，剩餘 2 次"), std::string::npos) << log;
  EXPECT_NE(log.find("啟動資料介面重試，剩餘 1 次"), std::string::npos) << log;
  EXPECT_EQ(log.find("剩餘 0 次"), std::string::npos) << log;
  EXPECT_EQ(log.find("主畫面開啟"), std::string::npos) << log;
  EXPECT_NE(log.rfind("程式結束"), std::string::npos) << log;
}

TEST_F(KorvixProgram, WithTheHistoryServerAndHostPingsTheProgramRunsAndShutsDownCleanly) {
  ASSERT_EQ(SaveLogin(), 0);
  AddToCore("[TA]\nServerIP=127.0.0.1\nServerPort=" +
                                                      std::to_string(peer.Port()) + "\n[PSC]\nPingHostDeltaTime=1\n");
  std::string output;
  ASSERT_EQ(Run(3, &output), 0) << output;
  const std::string log = ReadLog("Korvix");
  ASSERT_NO_FATAL_FAILURE(ExpectFrameOpenedAndEndLast(log));
}

TEST_F(KorvixProgram, ASavedLoginTheQuoteServerRefusesEndsTheStartAndIsForgotten) {
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\nnot-the-password\n"), 0);
  const std::string saved = VeskTest::ReadFile(Dir() + "/.config/korvix/Template/AccInfo");
  ASSERT_FALSE(saved.empty());
  std::string output;
  EXPECT_NE(Run(1, &output), 0);
  const std::string log = ReadLog("Korvix");
  EXPECT_NE(log.find("登入失敗，請確認帳號與密碼。"), std::string::npos) << log;
  EXPECT_EQ(log.find("主畫面開啟"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(Dir() + "/.config/korvix/Template/AccInfo"));
  EXPECT_EQ(EverythingWritten().find("not-the-password"), std::string::npos);
}

TEST_F(KorvixProgram, WithoutASavedLoginALoginDialogNobodyAnswersEndsTheStartQuietly) {
  std::string output;
  // Headless nobody answers the login dialog: it is cancelled, which is the user's choice, not a failure.
  EXPECT_EQ(Run(1, &output), 0) << output;
  EXPECT_TRUE(FindLogDir().empty());
  EXPECT_EQ(std::atoi(peer.Control("connections").at(0).c_str()), 0);
  // A login that cannot be saved (no user) leaves nothing behind.
  EXPECT_NE(SaveLogin(std::string("\n") + kPassword + "\n"), 0);
  EXPECT_EQ(Run(1, &output), 0);
  EXPECT_TRUE(FindLogDir().empty());
}

// A new user on a real display: the login dialog typed into, the main frame shown with its
// default panel, a page opened by a function key, and the window closed as its close button
// would. The saved login is the protected one; the password is nowhere in clear.
TEST_F(KorvixProgram, ANewUserLogsInThroughTheDialogOnADisplayAndOpensAPageByFunctionKey) {
#if KORVIX_X_TESTS
  KorvixTest::XDisplay display;
  const std::string outputPath = PathIn("program.out");
  const pid_t child = StartOnDisplay(display, outputPath);
  if (child == 0) return;
  const auto log = [this](const char* prefix) { return ReadLog(prefix); };

  const unsigned long dialog = display.WaitForWindow("登入", 60000);
  bool shown = false, opened = false;
  unsigned long frame = 0;
  if (dialog) {
    // Each field's keys once the focus has moved there, as a user's eyes would wait for it: the
    // control holding the keys in the box, other than the one before.
    int last = -1;
    const auto movedOn = [&] {
      KorvixTest::SProgramWindow now;
      const bool moved = WaitForProgramWindow(
          child, [&](const KorvixTest::SProgramWindow& w) { return w.focused && w.caption.find("登入") != std::string::npos && w.depth > 0 && w.id != last; },
          now, 60000);
      last = now.id;
      return moved;
    };
    display.Focus(dialog);
    bool typed = movedOn();
    if (typed) display.Type(kUser);
    display.Press("Tab");
    typed = typed && movedOn();
    if (typed) display.Type(kPassword);
    display.Press("Tab");
    typed = typed && movedOn();
    if (typed) display.Press("space");  // remember the login
    display.Press("Return");
    shown = typed && KorvixWaitForLog([&] { return log("Korvix"); }, "主畫面開啟", 30000);
    frame = shown ? SettledFrame(display) : 0;
  }
  if (frame) {
    const size_t before = log("Panel").rfind(" 開啟[");
    display.Focus(frame);
    display.Press("F3");
    opened = KorvixWaitUntil([&] {
      const size_t last = log("Panel").rfind(" 開啟[");
      return last != std::string::npos && last != before;
    });
    display.AskToClose(frame);
  }
  // Up to 20 s to end after the close; then it is stopped.
  const int status = WaitForEnd(child);
  const int result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_NE(dialog, 0u) << "no login dialog: " << output;
  ASSERT_TRUE(shown) << output;
  ASSERT_NE(frame, 0u);
  EXPECT_TRUE(opened) << log("Panel");
  EXPECT_EQ(result, 0) << output;
  const std::string korvix = log("Korvix");
  ASSERT_NE(korvix.rfind("程式結束"), std::string::npos) << korvix;
  // The quote server saw the typed login; the login was kept for the next start, protected.
  EXPECT_GE(std::atoi(peer.Control("connections").at(0).c_str()), 1);
  const std::string saved = VeskTest::ReadFile(Dir() + "/.config/korvix/Template/AccInfo");
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(EverythingWritten().find(kPassword), std::string::npos);
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

TEST_F(KorvixProgram, TwoFramesOnADisplayLiveThroughAClearAndCloseOneAtATime) {
#if KORVIX_X_TESTS
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto log = [this](const char* prefix) { return ReadLog(prefix); };
  const auto opened = [&] {
    const std::string panels = log("Panel");
    size_t count = 0;
    for (size_t at = panels.find(" 開啟["); at != std::string::npos; at = panels.find(" 開啟[", at + 1)) ++count;
    return count;
  };

  bool second = false, restarted = false, bothAfter = false, pageInSecond = false, firstLeft = false;
  if (shown) {
    // Ctrl+N: a second frame with the default page.
    SettledFrame(display);
    const size_t before = opened();
    display.PressWith("Control_L", "n");
    second = KorvixWaitUntil([&] { return display.CountWindows("Korvix") == 2 && opened() > before; });
  }
  if (second) {
    // The quote server's clear notice: the data library restarts with both frames in the clear.
    peer.Control("market-clear 32");
    restarted = KorvixWaitForLog([&] { return log("Korvix"); }, "重新連線成功", 60000);
    bothAfter = KorvixWaitUntil([&] { return display.CountWindows("Korvix") == 2; });
    // The newer frame still opens pages, and closing it leaves the first.
    const unsigned long newer = display.WaitForWindow("Korvix", 1000);
    display.Focus(newer);
    const size_t before = opened();
    display.Press("F3");
    pageInSecond = KorvixWaitUntil([&] { return opened() > before; });
    display.AskToClose(newer);
    firstLeft = KorvixWaitUntil([&] { return display.CountWindows("Korvix") == 1; }) &&
                waitpid(child, nullptr, WNOHANG) == 0;
    if (const unsigned long first = display.WaitForWindow("Korvix", 1000)) display.AskToClose(first);
  }
  const int status = WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  EXPECT_TRUE(second) << log("Panel");
  EXPECT_TRUE(restarted) << log("Korvix") << output;
  EXPECT_TRUE(bothAfter);
  EXPECT_TRUE(pageInSecond) << log("Panel");
  EXPECT_TRUE(firstLeft);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  const std::string korvix = log("Korvix");
  ASSERT_NE(korvix.rfind("程式結束"), std::string::npos) << korvix;
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

TEST_F(KorvixProgram, TheSystemMenuOpensByAltAndByTheMouseAndItsNewWindowItemOpensAFrame) {
#if KORVIX_X_TESTS
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto log = [this](const char* prefix) { return ReadLog(prefix); };
  bool byAlt = false, byMouse = false;
  if (shown) {
    // Alt alone drops 系統 with its first item lit; Down twice passes the separator to 開新視窗.
    display.Focus(display.WaitForWindow("Korvix", 1000));
    display.Press("Alt_L");
    display.Press("Down");
    display.Press("Down");
    display.Press("Return");
    byAlt = KorvixWaitUntil([&] { return display.CountWindows("Korvix") == 2; });
  }
  if (byAlt) {
    // A click on 系統 in the newest frame's menu bar (under the caption), then the keys.
    const unsigned long newest = display.WaitForWindow("Korvix", 1000);
    display.Focus(newest);
    display.Click(newest, 20, 4 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) / 2);
    for (const char* key : {"Down", "Down", "Down", "Return"}) display.Press(key);
    byMouse = KorvixWaitUntil([&] { return display.CountWindows("Korvix") == 3; });
  }
  for (int i = 0; i < 3; ++i)
    if (const unsigned long w = display.WaitForWindow("Korvix", 500)) {
      const int before = display.CountWindows("Korvix");
      display.AskToClose(w);
      KorvixWaitUntil([&] { return display.CountWindows("Korvix") < before; });
    }
  const int status = WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  EXPECT_TRUE(byAlt) << log("Korvix");
  EXPECT_TRUE(byMouse) << log("Korvix");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

TEST_F(KorvixProgram, TheSettingsSheetOpensFromTheSystemMenuOnADisplayAndCloses) {
#if KORVIX_X_TESTS
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto log = [this](const char* prefix) { return ReadLog(prefix); };
  unsigned long sheet = 0;
  bool closed = false;
  int sheets = 0;
  if (shown) {
    // From the first item of 系統, Up wraps to 結束 and once more, past the separator, to the
    // last settings item, 列印設定.
    const unsigned long frame = display.WaitForWindow("Korvix", 1000);
    display.Focus(frame);
    display.Press("Alt_L");
    display.Press("Up");
    display.Press("Up");
    display.Press("Return");
    sheet = display.WaitForWindow("設定", 15000);
  }
  if (sheet) {
    sheets = display.CountWindows("設定");
    display.AskToClose(sheet);
    closed = KorvixWaitUntil([&] { return display.CountWindows("設定") == 0; });
  }
  if (const unsigned long frame = display.WaitForWindow("Korvix", 1000)) display.AskToClose(frame);
  const int status = WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  EXPECT_NE(sheet, 0u) << log("Korvix");
  EXPECT_EQ(sheets, 1);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

}  // namespace

namespace {

// The quote panels on a real display: F1 opens the first sector panel and a typed quick code the
// volume ranking. (The X title of a shown frame keeps its first text, so the panels are seen in
// the panel log, which names each panel opened.)
TEST_F(KorvixProgram, QuotePanelsInProgramOpenByFunctionKeyAndQuickCodeOnADisplay) {
#if KORVIX_X_TESTS
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto log = [this](const char* prefix) { return ReadLog(prefix); };
  const auto openedCount = [&](const std::string& title) {
    const std::string panels = log("Panel");
    const std::string line = " 開啟[ " + title + " ]";
    size_t count = 0;
    for (size_t at = panels.find(line); at != std::string::npos; at = panels.find(line, at + 1)) ++count;
    return count;
  };
  bool sector = false, ranking = false;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    const size_t before = openedCount("報價畫面-水泥工業(集)");
    display.Press("F1");
    sector = KorvixWaitUntil([&] { return openedCount("報價畫面-水泥工業(集)") > before; }, 60000) &&
             WaitForKeysOnPage(child, "報價畫面-水泥工業(集)");
    display.Type("10201");
    display.Press("Return");
    ranking = KorvixWaitUntil([&] { return openedCount("成交量排行榜") > 0; }, 60000);
    display.AskToClose(frame);
  }
  // The end of the program is another test's matter: it is stopped if it has not ended.
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  EXPECT_TRUE(sector) << log("Panel");
  EXPECT_TRUE(ranking) << log("Panel");
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

}  // namespace

namespace {

// A page family opened by its quick codes in the running program, with the installation's
// switch for it (when it has one) in "Core.ini"; seen in the panel log, which names each panel opened.
struct SQuickCodePages {
  const char* name;
  const char* coreLines;
  std::vector<std::pair<const char*, const char*>> codesAndTitles;
};

const SQuickCodePages kQuickCodePages[] = {
    // The index trend and the order-book report.
    {"MarketPanels", "", {{"10411", "大盤走勢圖"}, {"10801", "綜合委買委賣"}}},
    // The market-information pages behind the after-hours switch.
    {"ChipPages", "[Features]\nAfterHoursWebPanel=1\n", {{"10919", "外資買賣超排行榜"}, {"10906", "融資融券餘額表"}}},
    {"RealTimeNews", "[Features]\nTWRealNews=1\n", {{"11212", "時報新聞"}}},
    {"ListedOddLot", "[Features]\nTWODDPanel=1\n", {{"10140", "報價畫面-盤中零股-(集)"}}},
    {"FavouritesQuoteAndChart", "", {{"10301", "自選股報價"}, {"10307", "自選股九宮圖"}}},
    // The price search, then two characters typed on it open the two-code search.
    {"PriceSearchThenTwoCodeSearch", "", {{"10361", "股價搜尋"}, {"11", "二碼搜尋"}}},
    {"HongKongNews", "[Features]\nHKPanel=1\n", {{"11214", "港股新聞"}}},
    // The special lists, and the information web pages (a market's, a stock's, a Hong Kong one).
    {"SpecialLists", "", {{"10310", "首五日無漲跌股票"}, {"10311", "近日買回庫藏股"}}},
    {"InformationWebPages", "[Features]\nAfterHoursWebPanel=1\nHKPanel=1\n",
     {{"10901", "市場資訊-法人進出"}, {"10911", "基本分析-個股速覽"}, {"10971", "港股-基本資料"}}},
};

class QuickCodePagesInProgramOnADisplay : public KorvixProgram,
                                          public ::testing::WithParamInterface<SQuickCodePages> {};

TEST_P(QuickCodePagesInProgramOnADisplay, OpenByQuickCode) {
#if KORVIX_X_TESTS
  AddToCore(GetParam().coreLines);
  ExpectQuickCodesOpenPages(GetParam().codesAndTitles);
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

INSTANTIATE_TEST_SUITE_P(Pages, QuickCodePagesInProgramOnADisplay, ::testing::ValuesIn(kQuickCodePages),
                         [](const ::testing::TestParamInfo<SQuickCodePages>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using FuturesPanelsInProgramOnADisplay = KorvixProgram;

// With the market's futures groups, 10611 opens the index futures quotes and Space on their first
// contract the index options.
TEST_F(FuturesPanelsInProgramOnADisplay, TheIndexFuturesOpenByQuickCodeAndSpaceOpensTheOptions) {
#if KORVIX_X_TESTS
  ASSERT_EQ(MakeMarketWithSectorCodes(), 0);
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto log = [this](const char* prefix) { return ReadLog(prefix); };
  const auto opened = [&](const std::string& title) {
    return log("Panel").find(" 開啟[ " + title + " ]") != std::string::npos;
  };
  bool futures = false, options = false;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    display.Type("10611");
    display.Press("Return");
    futures = KorvixWaitUntil([&] { return opened("指數期貨報價"); }, 60000) && WaitForKeysOnPage(child, "指數期貨報價");
    display.Press("space");
    options = KorvixWaitUntil([&] { return opened("指數選擇權"); }, 60000);
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  EXPECT_TRUE(futures) << log("Panel");
  EXPECT_TRUE(options) << log("Panel");
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

}  // namespace

namespace {

using OrderEntryInProgramOnADisplay = KorvixProgram;

// The program on a display with the order/trade-report host and the stock order host named in its
// configuration: the report login with Ctrl+L, Alt+F, an order typed into the order line and sent
// with Enter; the host receives one order packet.
TEST_F(OrderEntryInProgramOnADisplay, AnOrderTypedAfterAltFReachesTheStockOrderHostOnce) {
#if KORVIX_X_TESTS
  LocalPythonServer report, stock;
  ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port")));
  const std::string record = PathIn("stock.rec");
  ASSERT_TRUE(stock.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                        {"--record", record, "--order-no", "A0078"}));
  WriteStockTradingSettings(stock.Port(), report.Port());
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto packets = [&] { return RecordedLines(record); };
  bool loggedIn = false, sent = false;
  size_t afterMore = 0;
  if (shown) {
    // The report login focuses the frame again before its keys.
    const unsigned long frame = SettledFrame(display);
    const KorvixTest::SStockOrderTyped typed =
        KorvixTest::LogInAndTypeStockOrder(display, frame, KeysOf(child), [&] { return packets() >= 1; });
    loggedIn = typed.loggedIn;
    sent = typed.sent;
    if (sent) {
      // An observation window, not a wait: a second packet would come within it.
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      afterMore = packets();
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  ASSERT_TRUE(loggedIn) << output << ReadLog("Panel");
  EXPECT_TRUE(sent) << output;
  EXPECT_EQ(afterMore, 1u) << "one order packet at the host";
  // The host's record is hex: the packet carries the account and the stock typed.
  std::string line, bytes;
  std::ifstream(record) >> line;
  for (size_t i = 0; i + 1 < line.size(); i += 2) bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
  EXPECT_NE(bytes.find("1234564"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("1101"), std::string::npos) << bytes;
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

}  // namespace

namespace {

using ChartPanelsInProgramOnADisplay = KorvixProgram;

// The running program against the quote and history peers: 10701 opens the volume-price chart,
// 10741 typed on it opens the technical-analysis page, and the program, asked to close with
// the chart's queries made, ends by itself.
TEST_F(ChartPanelsInProgramOnADisplay, TheVolumePriceChartThenTheTechnicalAnalysisOpenByQuickCode) {
#if KORVIX_X_TESTS
  LocalPythonServer history;
  ASSERT_TRUE(history.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("ta.port"),
                                       {"--user", kUser, "--password", kPassword}));
  AddToCore("[TA]\nServerIP=127.0.0.1\nServerPort=" + std::to_string(history.Port()) + "\n");
  int status = 0;
  ExpectQuickCodesOpenPages({{"10701", "量價走勢圖"}, {"10741", "技術分析"}}, &status);
  EXPECT_TRUE(WIFEXITED(status)) << "the program did not end by itself after the close";
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

}  // namespace

namespace {

using InfoPanelsInProgramOnADisplay = KorvixProgram;

// 10372 loads the cloud smart-selection page from a local server in the page engine; the page's
// own script stores two stocks in the first favourites group through the page callbacks: the
// success box shows and the user's favourites file holds both.
TEST_F(InfoPanelsInProgramOnADisplay, TheSmartSelectionPageStoresItsStocksInTheFirstFavouritesGroup) {
#if KORVIX_X_TESTS
  std::filesystem::create_directories(PathIn("web"));
  VeskTest::WriteFile(PathIn("web/smart.html"),
                      "<html><head><title>smart</title></head><body>smart"
                      "<script>window.external.CB_SaveStock(0, \"1101,1102\");</script></body></html>");
  LocalPythonServer web;
  ASSERT_TRUE(web.StartHttp(PathIn("web"), PathIn("web.port")));
  // The login parameters follow the configured address as they are.
  VeskTest::WriteFile(PathIn("App/etc/Basic/Push.ini"),
                      "[SmartSelStock]\nSmartStockURL=http://127.0.0.1:" + std::to_string(web.Port()) +
                          "/smart.html?\nSmartStockWord=peer-word\nEnableSmartSelectStock=1\n");
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto log = [this](const char* prefix) { return ReadLog(prefix); };
  const auto favourites = [this] { return FavouritesFile(); };
  bool opened = false, boxShown = false, boxClosed = false;
  std::string stored;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    display.Type("10372");
    display.Press("Return");
    opened = KorvixWaitUntil([&] { return log("Panel").find(" 開啟[ 雲端智慧選 ]") != std::string::npos; }, 60000);
    const unsigned long box = opened ? display.WaitForDialog(30000) : 0;
    boxShown = box != 0;
    if (boxShown) {
      stored = favourites();
      display.Focus(box);
      display.Press("Return");
      boxClosed = KorvixWaitUntil([&] { return display.WaitForDialog(100) == 0; }, 60000);
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(opened) << log("Panel");
  ASSERT_TRUE(boxShown) << VeskTest::ReadFile(outputPath);
  EXPECT_TRUE(boxClosed);
  // The store was written before the box showed.
  EXPECT_NE(stored.find("自選 1=1101,1102"), std::string::npos) << stored;
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

}  // namespace

namespace {

using AccountPanelsInProgramOnADisplay = KorvixProgram;

// The program on a display with the order/trade-report host: the report login with Ctrl+L, the
// stock order/trade report opened by its quick code, the account typed into its input box, and
// the host's rows of that account drawn in the report.
TEST_F(AccountPanelsInProgramOnADisplay, TheStockReportOpensByQuickCodeAfterCtrlLAndShowsTheHostsRows) {
#if KORVIX_X_TESTS
  LocalPythonServer report;
  ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port")));
  std::string reply = "SO0";
  for (const std::string& line : {OTRTest::StockLine("9A95", "123456", 'O', "A0001", 'B', OTRTest::Num(580, 9, 2)),
                                  OTRTest::StockLine("9A95", "123456", 'T', "A0001", 'B', OTRTest::Num(580, 9, 2)),
                                  OTRTest::StockLine("9A95", "123456", 'O', "A0002", 'S', OTRTest::Num(50.5, 9, 2))})
    reply += "\r\nSO" + line;
  reply += "\r\n";
  std::string hex;
  for (unsigned char c : reply) {
    static const char digits[] = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  ASSERT_EQ(report.Control("reply SO " + hex), std::vector<std::string>{"ok"});
  const std::string etc = PathIn("App/etc");
  AddToCore("[Features]\nOTRPage=1\nFOOTRPage=1\n[Trade]\nStockBrokerID=9A95\n");
  VeskTest::WriteFile(etc + "/Basic/Otr.ini", "[OTR]\nEnable=1\nServerIP=127.0.0.1\nServerPort=" +
                                                  std::to_string(report.Port()) + "\n");
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto asked = [&] {
    size_t count = 0;
    for (const std::string& request : report.ReportPeerRequests())
      count += request.size() > 25 && request.substr(8, 2) == "SO" && request.substr(19, 6) == "123456" ? 1 : 0;
    return count;
  };
  bool loggedIn = false, opened = false, answered = false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    display.PressWith("Control_L", "l");
    const unsigned long login = display.WaitForWindow("委託成交回報登入畫面", 15000);
    if (login != 0 && KeysOf(child)("委託成交回報登入畫面", "Edit", 0)) {
      for (const char* field : {"1", "9A95", "123456", "pw"}) {
        display.Type(field);
        display.Press("Return");
      }
      loggedIn = KorvixWaitUntil([&] { return display.CountWindows("委託成交回報登入畫面") == 0; }, 60000);
    }
    if (loggedIn) {
      display.Focus(frame);
      KeysOf(child)("Korvix", "", 0);
      display.Type("11101");
      display.Press("Return");
      opened = KorvixWaitUntil([&] { return ReadLog("Panel").find(" 開啟[ 委託成交回報 ]") != std::string::npos; }, 60000);
    }
    if (opened) {
      TypeTheAccountOn(display, child, "委託成交回報");
      answered = KorvixWaitUntil([&] { return asked() > 0; }, 60000);
      // The answer's rows are drawn some time after it arrives: the picture is read until they show.
      KorvixWaitUntil([&] {
        pixels = display.Capture(frame, width, height);
        return height > 200 &&
               KorvixTest::InkedRows(pixels, width, RECT{0, height / 5, width * 9 / 10, height * 4 / 5}) >= 20;
      }, 30000);
    }
    display.AskToClose(frame);
  }
  WaitForEnd(child);
  const std::string output = VeskTest::ReadFile(outputPath);
  ASSERT_TRUE(shown) << output;
  ASSERT_TRUE(loggedIn) << output;
  ASSERT_TRUE(opened) << ReadLog("Panel");
  ASSERT_TRUE(answered) << ReadLog("Panel");
  ASSERT_GT(height, 200);
  // The report's body lies in the middle of the frame, below the panel's title bar and the
  // report's header and above the totals lines: the rows' text shows there.
  const int inked = KorvixTest::InkedRows(pixels, width, RECT{0, height / 5, width * 9 / 10, height * 4 / 5});
  EXPECT_GE(inked, 20) << "pixel rows with text in the report's body";
#else
  GTEST_SKIP() << "built without the X test extension";
#endif
}

// An update cut short beside the installation: the start puts it back as the updater would, kept
// files back, new files and the folders made for them gone, then the record and the kept files;
// an unreadable record or one naming a path outside stops the start and leaves everything.
class KorvixUpdateRecoveryTest : public VeskTest::TempDirTest {};

TEST_F(KorvixUpdateRecoveryTest, AnUpdateCutShortIsPutBackWholeBeforeTheStartGoesOn) {
  const std::string root = PathIn("Korvix(A)");
  VeskTest::WriteFile(root + "/Korvix", "new program");
  VeskTest::WriteFile(root + ".old/Korvix", "old program");
  VeskTest::WriteFile(root + "/etc/Basic/Push.ini", "[Push] old");
  VeskTest::WriteFile(root + "/plugins/new.so", "new library");
  VeskTest::WriteFile(root + ".apply", "apply\nD plugins\nR Korvix\nN plugins/new.so\nR etc/Basic/Push.ini\n");
  std::string error;
  // The last step was never begun: Push.ini has no kept copy and stays as it is.
  EXPECT_EQ(KorvixUndoInterruptedUpdate(root + "/", error), KorvixUpdateRecovery::kUndone) << error;
  EXPECT_EQ(VeskTest::ReadFile(root + "/Korvix"), "old program");
  EXPECT_EQ(VeskTest::ReadFile(root + "/etc/Basic/Push.ini"), "[Push] old");
  EXPECT_FALSE(std::filesystem::exists(root + "/plugins"));
  EXPECT_FALSE(std::filesystem::exists(root + ".old"));
  EXPECT_FALSE(std::filesystem::exists(root + ".apply"));
  EXPECT_EQ(KorvixUndoInterruptedUpdate(root, error), KorvixUpdateRecovery::kNothing);

  for (const char* record : {"garbage", "apply\nR ../outside\n", "apply\nN /etc/passwd\n", "apply\nX Korvix\n"}) {
    SCOPED_TRACE(record);
    VeskTest::WriteFile(PathIn("outside"), "outside");
    VeskTest::WriteFile(root + ".apply", record);
    error.clear();
    EXPECT_EQ(KorvixUndoInterruptedUpdate(root, error), KorvixUpdateRecovery::kFailed);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::exists(root + ".apply"));
    EXPECT_EQ(VeskTest::ReadFile(PathIn("outside")), "outside");
    EXPECT_EQ(VeskTest::ReadFile(root + "/Korvix"), "old program");
  }
}

// A program whose file the undoing replaced runs from an unlinked file: the restart takes the
// installation's file of the same name, the restored one, not the file the process came from.
TEST_F(KorvixUpdateRecoveryTest, TheRestartAfterAnUndoStartsTheInstallationsProgram) {
  const std::string root = PathIn("Korvix(A)");
  std::filesystem::create_directories(root);
  std::filesystem::copy_file("/bin/sleep", root + "/Korvix");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl((root + "/Korvix").c_str(), "Korvix", "600", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Once the child runs the program, the program's file is put back as the undoing does it.
  const std::string self = "/proc/" + std::to_string(child) + "/exe";
  std::error_code error;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::filesystem::read_symlink(self, error) != std::filesystem::path(root + "/Korvix") &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  VeskTest::WriteFile(root + "/Korvix.kept", "old program");
  std::filesystem::rename(root + "/Korvix.kept", root + "/Korvix");
  const std::string running = std::filesystem::read_symlink(self, error).string();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_FALSE(running.empty());
  EXPECT_FALSE(std::filesystem::exists(running)) << running << ": the unlinked file has no name to start";
  const std::string program = KorvixProgramToRestart(root, running);
  EXPECT_EQ(program, root + "/Korvix");
  EXPECT_EQ(VeskTest::ReadFile(program), "old program");
}

}  // namespace
