// The program under test started as a new user would (a fresh home, no display) against the
// quote-server peer playing a trading day (with its side sessions) and the profile HTTP server:
// the fixture of the program tests, which start it as a separate process, headless or on an Xvfb
// display of their own, and read its logs and what it wrote for the user.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "KorvixAppTestSupport.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"
#include "platform/WinTypes.h"
#if KORVIX_X_TESTS
#include "KorvixXDisplay.h"
#endif

extern char** environ;

namespace KorvixTest {

// A shown window of the program as its window tree says (the program's controls are not windows
// of the display): its top-level window's caption, its depth below it, class, control id, text,
// whether enabled, its rectangle in its top-level window's coordinates, and whether it has the focus.
struct SProgramWindow {
  std::string caption;
  int depth = 0;
  std::string className;
  int id = 0;
  std::string text;
  bool enabled = false;
  RECT rect{};
  bool focused = false;  // it holds the keys
  POINT Middle() const { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
};

// Polls `done` every 50 ms for up to `timeoutMs`; whether it came true.
// The bound only ends a failing run: a loaded machine may take long over what a test waits for.
bool KorvixWaitUntil(const std::function<bool()>& done, int timeoutMs = 90000);

// Waits for a line in the program's log.
bool KorvixWaitForLog(const std::function<std::string()>& read, const std::string& text, int timeoutMs = 90000);

// A daily log of `prefix` ("Korvix", "Panel") in `folder`, its days' files read in date order one
// after the other: a run over midnight goes on in the new day's file. Empty while there is none.
std::string KorvixReadDailyLog(const std::string& folder, const std::string& prefix);

class KorvixProgram : public VeskTest::TempDirTest {
 protected:
  static constexpr const char* kUser = "u7";
  static constexpr const char* kPassword = "Pw-3b81e0-secret";

  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    setenv("TZ", "Asia/Taipei", 1);
    const std::string fixtures = VeskTest::FixturePath("quote_peer");
    ASSERT_EQ(MakeMarketFiles(PathIn("market"), {"--seed", "7", "--scale", "small"}), 0);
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

  int SaveLogin(const std::string& input = std::string(kUser) + "\n" + kPassword + "\n") { return VeskTest::RunTool({KORVIX_PROGRAM, "--save-login"}, nullptr, input); }

  // The peer's market made again with the terminal's sector codes (the start page's sector has
  // members); 0 on success.
  int MakeMarketWithSectorCodes() {
    return MakeMarketFiles(PathIn("market"), {"--seed", "7", "--scale", "small", "--sector-codes", "1"});
  }
  // The installation's quote server moved from the fixture's peer to one on `port`.
  void PointCoreAt(int port) {
    const std::string core = PathIn("App/etc/Core.ini");
    std::string text = VeskTest::ReadFile(core);
    const std::string from = "ServerPort=" + std::to_string(peer.Port());
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "ServerPort=" + std::to_string(port));
    VeskTest::WriteFile(core, text);
  }
  // Lines added at the end of the installation's "Core.ini".
  void AddToCore(const std::string& lines) {
    const std::string core = PathIn("App/etc/Core.ini");
    VeskTest::WriteFile(core, VeskTest::ReadFile(core) + lines);
  }

  // The account pages and stock trading on, against a stock order host and a report host on
  // these ports, at any hour.
  void WriteStockTradingSettings(int stockPort, int reportPort) {
    const std::string etc = PathIn("App/etc");
    const std::string port = std::to_string(stockPort);
    VeskTest::WriteFile(etc + "/Core.ini",
                        VeskTest::ReadFile(etc + "/Core.ini") + "[Features]\nOTRPage=1\nStockTrade=1\n[Trade]\n" +
                            "StockBrokerID=9A95\nBrkId=9A95\nEmpNo=1\nRegCode=R0001\nSpotTradingTimeBegin=0000\n" +
                            "SpotTradingTimeEnd=2359\nTradeHost=127.0.0.1\nStkOrderPort=" + port + "\nStkChangePort=" +
                            port + "\n");
    VeskTest::WriteFile(etc + "/Basic/Otr.ini",
                        "[OTR]\nEnable=1\nServerIP=127.0.0.1\nServerPort=" + std::to_string(reportPort) + "\n");
  }
  // The account pages and futures trading on, against a futures order host and a report host on
  // these ports; the introducing-broker code the futures orders carry.
  void WriteFuturesTradingSettings(int futuresPort, int reportPort) {
    const std::string etc = PathIn("App/etc");
    VeskTest::WriteFile(etc + "/Core.ini", VeskTest::ReadFile(etc + "/Core.ini") +
                                               "[Features]\nOTRPage=1\nFOOTRPage=1\nFutureBALPage=1\nFutureTrade=1\n[Trade]\n"
                                               "FutureBrokerID=F000000\nIBID=F02\nFutureTradeHostIp=127.0.0.1\n"
                                               "FutureTradeHostPort=" + std::to_string(futuresPort) + "\n");
    VeskTest::WriteFile(etc + "/Basic/Otr.ini",
                        "[OTR]\nEnable=1\nServerIP=127.0.0.1\nServerPort=" + std::to_string(reportPort) + "\n");
  }
  // The report host (started with `reportOptions`) and the stock order host beside it, recording to
  // `record` and checking the orders against the generated market (and telling the report host
  // what it took where `toReportHost`); the program's settings naming both.
  void StockHostsOn(LocalPythonServer& report, LocalPythonServer& stock, const std::string& record,
                    const std::vector<std::string>& reportOptions = {}, bool toReportHost = false) {
    ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port"),
                                       reportOptions));
    std::vector<std::string> options = {"--record", record, "--market", PathIn("market")};
    if (toReportHost) options.insert(options.end(), {"--report-control", PathIn("report.port.control")});
    ASSERT_TRUE(stock.StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"), PathIn("stock.port"),
                                          options));
    WriteStockTradingSettings(stock.Port(), report.Port());
  }
  // The report host keeping the installation's futures broker (started with `reportOptions` too)
  // and the futures order host beside it, recording to `record` and telling the report host what
  // it took; the program's settings naming both.
  void FuturesHostsOn(LocalPythonServer& report, LocalPythonServer& futures, const std::string& record,
                      std::vector<std::string> reportOptions = {}) {
    reportOptions.insert(reportOptions.end(), {"--future-broker", "F000000"});
    ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port"),
                                       reportOptions));
    ASSERT_TRUE(futures.StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"), PathIn("futures.port"),
                                             {"--record", record, "--report-control", PathIn("report.port.control"),
                                              "--market", PathIn("market"), "--future-broker", "F000000"}));
    WriteFuturesTradingSettings(futures.Port(), report.Port());
  }
  // The user's favourites file, wherever the program keeps it; empty before it wrote one.
  std::string FavouritesFile() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir(), error))
      if (entry.is_regular_file() && entry.path().filename() == "Favorite.ini")
        return VeskTest::ReadFile(entry.path().string());
    return std::string();
  }
  // How many lines a record file holds (0 while it does not exist).
  static size_t RecordedLines(const std::string& path) {
    size_t count = 0;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) count += line.empty() ? 0 : 1;
    return count;
  }

#if KORVIX_X_TESTS
  // Starts the program on a display of its own, types each quick code with Enter and checks
  // that the panel log names the page of that title opened; then closes the frame.
  // `endStatus`, when given, gets the program's wait status (killed when it did not end by itself
  // within WaitForEnd's limit).
  void ExpectQuickCodesOpenPages(const std::vector<std::pair<const char*, const char*>>& codesAndTitles,
                                 int* endStatus = nullptr);
  // Whether the program's frame showed on the display (its log says the frame opened and the
  // window is there).
  bool WaitForFrame(KorvixTest::XDisplay& display) {
    return KorvixWaitForLog([this] { return ReadLog("Korvix"); }, "主畫面開啟") &&
           display.WaitForWindow("Korvix", 30000) != 0;
  }
  // The shown frame, focused once the welcome window (which bears the program's name too) is gone
  // from the display. The one window of that name must be the frame (its caption names its page):
  // on a loaded machine the welcome window can still be up alone before the frame is mapped.
  static unsigned long SettledFrame(KorvixTest::XDisplay& display) {
    KorvixWaitUntil(
        [&] { return display.CountWindows("Korvix") == 1 && display.CountWindows("Korvix - ") == 1; });
    const unsigned long frame = display.WaitForWindow("Korvix - ", 30000);
    display.Focus(frame);
    return frame;
  }
  // The program on a display of its own, its output in outputPath; child 0 until it started.
  struct SProgramOnDisplay {
    KorvixTest::XDisplay display;
    std::string outputPath;
    pid_t child = 0;
    bool shown = false;
  };
  // The login saved, the program started on a display and its frame waited for (`shown`); false
  // when the test skipped or failed before the program ran, and the test ends there.
  bool StartShownOnDisplay(SProgramOnDisplay& run) {
    const int saved = SaveLogin();
    EXPECT_EQ(saved, 0) << "the login was not saved";
    if (saved != 0) return false;
    run.outputPath = PathIn("program.out");
    run.child = StartOnDisplay(run.display, run.outputPath);
    if (run.child == 0) return false;
    run.shown = WaitForFrame(run.display);
    return true;
  }
  // The technical-analysis history peer started on loopback and named in the installation's
  // settings, for a program started after it; whether it started.
  bool StartTAHistoryPeer(LocalPythonServer& history) {
    if (!history.StartTaQueryPeer(VeskTest::FixturePath("ta_peer/peer.py"), PathIn("ta.port"),
                                  {"--user", kUser, "--password", kPassword}))
      return false;
    AddToCore("[TA]\nServerIP=127.0.0.1\nServerPort=" + std::to_string(history.Port()) + "\n");
    return true;
  }
  // The technical-analysis page's windows, by the identifiers the program gives them.
  static constexpr int kTAToolBar = 53248;
  static constexpr int kTAChart = 53250;
  static constexpr int kTAMenuBar = 53252;
  // The program started on a display of its own against the history peer (started here), its
  // frame settled and the technical-analysis page opened by its quick code; the frame, 0 when
  // the test skipped or failed on the way.
  unsigned long ShowTAPageOnDisplay(SProgramOnDisplay& run, LocalPythonServer& history) {
    if (!StartTAHistoryPeer(history)) {
      ADD_FAILURE() << "the history peer did not start";
      return 0;
    }
    if (!StartShownOnDisplay(run)) return 0;
    const unsigned long frame = run.shown ? SettledFrame(run.display) : 0;
    if (frame == 0) {
      ADD_FAILURE() << "the frame did not show";
      return 0;
    }
    run.display.Type("10741");
    run.display.Press("Return");
    if (!KorvixWaitUntil([&] { return ReadLog("Panel").find(" 開啟[ 技術分析") != std::string::npos; }, 60000)) {
      ADD_FAILURE() << "the page did not open: " << ReadLog("Panel");
      return 0;
    }
    return frame;
  }
  // An Xvfb of the test's own and the program started on it; 0 when the test skipped or failed.
  pid_t StartOnDisplay(KorvixTest::XDisplay& display, const std::string& outputPath) {
    const std::string xvfb = KorvixTest::XDisplay::FindXvfb();
    if (xvfb.empty()) {
      [] { GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)"; }();
      return 0;
    }
    const std::string name = display.Start(xvfb);
    if (name.empty()) {
      ADD_FAILURE() << "Xvfb did not start";
      return 0;
    }
    const pid_t child = SpawnOnDisplay(name, outputPath);
    EXPECT_GT(child, 0);
    return child > 0 ? child : 0;
  }
#endif

  // The program as a child of its own on the given X display (so that a start that goes wrong is
  // ended, not waited for), its output in outputPath; the test's own environment is left as it was.
  // The toolkit's accessibility bridge keeps what it allocates on opening a display to the end of
  // the process, which the leak checker's builds report as the program's; the test needs none.
  pid_t SpawnOnDisplay(const std::string& display, const std::string& outputPath) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string_view entry(*e);
      if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") || entry.starts_with("NO_AT_BRIDGE=")) {
        continue;
      }
      env.emplace_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("NO_AT_BRIDGE=1");
    env.push_back("KORVIX_WINDOW_TREE=" + PathIn("windows.tree"));
    std::vector<char*> rawEnv;
    for (std::string& entry : env) rawEnv.push_back(entry.data());
    rawEnv.push_back(nullptr);
    std::vector<std::string> argv = {KORVIX_PROGRAM, "-c", PathIn("App/etc/Core.ini")};
    std::vector<char*> rawArgv;
    for (std::string& arg : argv) rawArgv.push_back(arg.data());
    rawArgv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, rawArgv[0], &actions, nullptr, rawArgv.data(), rawEnv.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
  }

  // The program's shown windows now, asked of the running program (on a display, started by
  // SpawnOnDisplay); empty when it did not answer.
  std::vector<SProgramWindow> ProgramWindows(pid_t child) const {
    const std::string path = PathIn("windows.tree");
    std::error_code error;
    std::filesystem::remove(path, error);
    if (child <= 0 || kill(child, SIGUSR1) != 0) return {};
    if (!KorvixWaitUntil([&] { return std::filesystem::exists(path); }, 30000)) return {};
    std::vector<SProgramWindow> windows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
      }
      if (fields.size() != 8) continue;
      SProgramWindow w;
      w.caption = fields[0];
      w.depth = std::atoi(fields[1].c_str());
      w.className = fields[2];
      w.id = std::atoi(fields[3].c_str());
      w.text = fields[4];
      w.enabled = fields[5] == "1";
      long l = 0, t = 0, r = 0, b = 0;
      if (std::sscanf(fields[6].c_str(), "%ld %ld %ld %ld", &l, &t, &r, &b) != 4) continue;
      w.rect = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
      w.focused = fields[7] == "1";
      windows.push_back(std::move(w));
    }
    return windows;
  }
  // The first shown window of the program's tree that `wanted` picks, asked again until one
  // shows; false when none did within `timeoutMs`.
  bool WaitForProgramWindow(pid_t child, const std::function<bool(const SProgramWindow&)>& wanted,
                            SProgramWindow& found, int timeoutMs = 30000) const {
    return KorvixWaitUntil(
        [&] {
          for (const SProgramWindow& w : ProgramWindows(child))
            if (wanted(w)) {
              found = w;
              return true;
            }
          return false;
        },
        timeoutMs);
  }
#if KORVIX_X_TESTS
  // Whether the keys go to the page of this title (the frame's caption names it), as a user's eyes
  // wait for it before typing: the page's opening is logged before the frame gives it the focus.
  bool WaitForKeysOnPage(pid_t child, const std::string& title) const { return KeysOf(child)(title, "", 0); }
  // The report login's account (123456) typed with Enter on the page of this title once it has the keys.
  void TypeTheAccountOn(KorvixTest::XDisplay& display, pid_t child, const std::string& title) const {
    WaitForKeysOnPage(child, title);
    display.Type("123456");
    display.Press("Return");
  }
  // The wait on where the program's keys go, asked of the running program.
  KorvixTest::KeysWait KeysOf(pid_t child) const {
    return [this, child](const std::string& caption, const std::string& className, int id) {
      SProgramWindow found;
      return WaitForProgramWindow(
          child,
          [&](const SProgramWindow& w) {
            return w.focused && w.caption.find(caption) != std::string::npos &&
                   (className.empty() || w.className == className) && (id == 0 || w.id == id);
          },
          found, 60000);
    };
  }
  // The wait on what the program shows, asked of the running program.
  KorvixTest::ShownWait ShownIn(pid_t child) const {
    return [this, child](const std::string& caption, const std::string& className, const std::string& text) {
      SProgramWindow found;
      return WaitForProgramWindow(
          child,
          [&](const SProgramWindow& w) {
            return w.caption.find(caption) != std::string::npos && w.className == className &&
                   w.text.find(text) != std::string::npos;
          },
          found, 60000);
    };
  }
  // Whether a box of the program's own (a top-level window without the frame's caption) shows; its
  // modal loop takes the keys from then on.
  bool WaitForABox(pid_t child) const {
    SProgramWindow found;
    return WaitForProgramWindow(
        child, [](const SProgramWindow& w) { return w.depth == 0 && w.caption.find("Korvix") == std::string::npos; },
        found, 60000);
  }
  // Whether the keys are back on the frame's pages with the order strip closed (none of its
  // account fields shown), as a user sees it before typing a quick code.
  bool WaitForKeysOffTheStrip(pid_t child) const {
    return KorvixWaitUntil([&] {
      bool focused = false, strip = false;
      for (const SProgramWindow& w : ProgramWindows(child)) {
        focused = focused || (w.focused && w.caption.find("Korvix") != std::string::npos);
        strip = strip || (w.className == "Edit" &&
                          (w.id == KorvixTest::kStockStripAccountId || w.id == KorvixTest::kFuturesStripAccountId));
      }
      return focused && !strip;
    }, 60000);
  }
#endif
  // The control whose text is `text` in the top-level window whose caption holds `caption`.
  bool WaitForProgramWindow(pid_t child, const std::string& caption, const std::string& text, SProgramWindow& found,
                            int timeoutMs = 30000) const {
    return WaitForProgramWindow(
        child,
        [&](const SProgramWindow& w) {
          return w.depth > 0 && w.caption.find(caption) != std::string::npos && w.text == text;
        },
        found, timeoutMs);
  }

  // The child's wait status once it ended by itself within 20 s; after that it is stopped (the
  // status then says killed).
  static int WaitForEnd(pid_t child) {
    int status = 0;
    for (int i = 0; i < 400; ++i) {
      if (waitpid(child, &status, WNOHANG) == child) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return status;
  }

  int Run(int seconds, std::string* output) {
    PrepareRun(seconds);
    return RunPrepared(output);
  }
  // The environment is set on the test's own thread; runs on other threads only read it.
  void PrepareRun(int seconds) {
    setenv("KORVIX_HEADLESS_SECONDS", std::to_string(seconds).c_str(), 1);
    setenv("KORVIX_SNAPSHOT", PathIn("frame.png").c_str(), 1);
  }
  int RunPrepared(std::string* output) {
    return VeskTest::RunTool({KORVIX_PROGRAM, "-c", PathIn("App/etc/Core.ini"), "--headless"}, output);
  }

  // The program's log: the main frame opened, and the program's end is its last line.
  static void ExpectFrameOpenedAndEndLast(const std::string& log) {
    EXPECT_NE(log.find("主畫面開啟"), std::string::npos) << log;
    ASSERT_NE(log.rfind("程式結束"), std::string::npos) << log;
    EXPECT_EQ(log.substr(log.rfind("程式結束")), "程式結束\r\n") << log;
  }
  // A log of the program ("Korvix", "Panel"), every day's file of it; empty before the program wrote one.
  std::string ReadLog(const std::string& prefix) const { return KorvixReadDailyLog(FindLogDir(), prefix); }
  std::string FindLogDir() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir(), error)) {
      if (entry.is_regular_file() && entry.path().filename().string().rfind("Korvix_", 0) == 0 &&
          entry.path().extension() == ".log") {
        return entry.path().parent_path().string();
      }
    }
    return {};
  }
  // The value stored under `key` in the user's settings file; empty while none is.
  std::string StoredUserSetting(const std::string& key) const {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir(), error)) {
      if (!entry.is_regular_file() || entry.path().filename() != "UserSetting.ini") continue;
      std::istringstream lines(VeskTest::ReadFile(entry.path().string()));
      for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) {
          std::string value = line.substr(key.size() + 1);
          while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
          return value;
        }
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

// The technical-analysis page opened by its quick code in a program on a display of its own,
// against the history peer, for each case; skipped without the X test extension or its server.
class KorvixTAPageOnDisplay : public KorvixProgram {
 protected:
  void SetUp() override {
    KorvixProgram::SetUp();
#if !KORVIX_X_TESTS
    GTEST_SKIP() << "built without the X test extension";
#else
    if (HasFatalFailure() || IsSkipped()) return;
    frame = ShowTAPageOnDisplay(run, history);
    if (frame == 0 && !IsSkipped()) FAIL() << "the technical-analysis page did not come up";
#endif
  }

#if KORVIX_X_TESTS
  LocalPythonServer history;
  SProgramOnDisplay run;
  unsigned long frame = 0;
#endif
};

}  // namespace KorvixTest
