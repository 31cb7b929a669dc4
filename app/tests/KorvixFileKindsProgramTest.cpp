// The program started over files of the user's folders and of the installation that are no files:
// a named pipe (whose open waits for a writer) or a link to /dev/zero (which never ends). The start
// goes on as it would without the file, with its memory bounded, and says the file it refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CKorvixLoginDialog.h"
#include "KorvixProgramFixture.h"
#include "TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Far above a start's usual footprint, far below what reading a device to its end takes.
constexpr long kMemoryBoundKb = 768L * 1024;

enum class Kind { kPipe, kLinkToZero };

struct SFileCase {
  const char* name;     // the case's name
  const char* file;     // under the home folder ("~/...") or the installation ("etc/...")
  Kind kind;
  bool savedLoginSetAside;  // the saved login cannot be read: the login dialog asks again
};

void PrintTo(const SFileCase& c, std::ostream* out) { *out << c.name; }

// A run of the program watched from outside: its resident memory sampled as it runs, stopped
// when it passes the bound, or when it has not ended long after a start ends (the bound only ends
// a failing run).
struct SWatchedRun {
  int status = -1;
  long peakKb = 0;
  bool overMemory = false;
  bool overTime = false;
  std::string output;
};

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

class KorvixFileKindsProgram : public KorvixTest::KorvixProgram, public ::testing::WithParamInterface<SFileCase> {
 protected:
  // The case's file made no regular file, and the program started over it: it neither waited on
  // the file nor read it past memory, and it ended.
  void RunOverTheCasesFile(std::string& path, SWatchedRun& run) {
    const SFileCase& c = GetParam();
    ASSERT_EQ(SaveLogin(), 0);
    path = PathOf(c.file);
    ASSERT_NO_FATAL_FAILURE(MakeNoFile(path, c.kind));
    run = RunWatched();
    ASSERT_FALSE(run.overTime) << "the start waited on " << path << "\n" << run.output;
    ASSERT_FALSE(run.overMemory) << run.peakKb << " kB reading " << path;
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
  }

  SWatchedRun RunWatched() {
    PrepareRun(1);
    SWatchedRun run;
    const std::string out = PathIn("run.out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string core = PathIn("App/etc/Core.ini");
    const char* argv[] = {KORVIX_PROGRAM, "-c", core.c_str(), "--headless", nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, KORVIX_PROGRAM, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
      if (waitpid(pid, &run.status, WNOHANG) == pid) break;
      run.peakKb = std::max(run.peakKb, ResidentKb(pid));
      run.overMemory = run.peakKb > kMemoryBoundKb;
      run.overTime = std::chrono::steady_clock::now() > deadline;
      if (run.overMemory || run.overTime) {
        kill(pid, SIGKILL);
        waitpid(pid, &run.status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.output = VeskTest::ReadFile(out);
    return run;
  }

  std::string PathOf(const std::string& file) const {
    const std::string path = file.rfind("~/", 0) == 0 ? Dir() + "/" + file.substr(2) : PathIn("App/" + file);
    return fs::path(path).lexically_normal().string();
  }

  void MakeNoFile(const std::string& path, Kind kind) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    fs::remove(path, error);
    if (kind == Kind::kPipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    } else {
      fs::create_symlink("/dev/zero", path);
    }
  }

  // The names in the file's folder that begin with its own name and ".damaged-".
  static std::vector<fs::path> SetAside(const std::string& path) {
    std::vector<fs::path> found;
    std::error_code error;
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path(), error))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
  }
};

// The user's own files: the saved login, its key and the settings store.
const SFileCase kUserFiles[] = {
    {"SavedLoginPipe", "~/.config/korvix/Template/AccInfo", Kind::kPipe, true},
    {"SavedLoginZero", "~/.config/korvix/Template/AccInfo", Kind::kLinkToZero, true},
    {"KeyPipe", "~/.config/korvix/protect.key", Kind::kPipe, true},
    {"KeyZero", "~/.config/korvix/protect.key", Kind::kLinkToZero, true},
    {"SettingsStorePipe", "~/.config/korvix/settings.reg", Kind::kPipe, false},
    {"SettingsStoreZero", "~/.config/korvix/settings.reg", Kind::kLinkToZero, false},
};

// Files of the installation, each of another reader: the version (a profile file), the hot keys
// (a settings text) and one market's tick sizes (a rules table).
const SFileCase kInstallationFiles[] = {
    {"VersionPipe", "etc/VerInfo.ini", Kind::kPipe, false},
    {"VersionZero", "etc/VerInfo.ini", Kind::kLinkToZero, false},
    {"HotKeysPipe", "etc/HotKeySetting.ini", Kind::kPipe, false},
    {"HotKeysZero", "etc/HotKeySetting.ini", Kind::kLinkToZero, false},
    {"TickSizesPipe", "etc/TickSize/TickSizeOTC.cfg", Kind::kPipe, false},
    {"TickSizesZero", "etc/TickSize/TickSizeOTC.cfg", Kind::kLinkToZero, false},
};

TEST_P(KorvixFileKindsProgram, TheStartGoesOnBoundedAndSaysTheFileItRefused) {
  const SFileCase& c = GetParam();
  std::string path;
  SWatchedRun run;
  ASSERT_NO_FATAL_FAILURE(RunOverTheCasesFile(path, run));
  // Headless nobody answers the login dialog: the user's choice, not a failure.
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
  const std::string refused = "檔案不是一般檔案，未讀取: " + path;
  const std::string accInfo = PathOf("~/.config/korvix/Template/AccInfo");
  if (c.savedLoginSetAside) {
    // No log without a login: the lines went to the error output.
    EXPECT_NE(run.output.find(refused), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(CKorvixLoginDialog::kSavedLoginSetAsideText), std::string::npos) << run.output;
    // The saved login that could not be read is kept aside, whole, and no longer in the way.
    std::error_code error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(accInfo, error))) << accInfo;
    const std::vector<fs::path> aside = SetAside(accInfo);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(run.output.find(aside[0].string()), std::string::npos) << run.output;
    if (path == accInfo) {
      EXPECT_EQ(c.kind == Kind::kPipe, fs::is_fifo(fs::symlink_status(aside[0], error)));
      EXPECT_EQ(c.kind == Kind::kLinkToZero, fs::is_symlink(fs::symlink_status(aside[0], error)));
    } else {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(aside[0], error)));
    }
  } else {
    const std::string log = ReadLog("Korvix");
    EXPECT_NE(log.find("主畫面開啟"), std::string::npos) << log << run.output;
    EXPECT_NE(log.find(refused), std::string::npos) << log;
    ASSERT_NO_FATAL_FAILURE(ExpectFrameOpenedAndEndLast(log));
  }
}

INSTANTIATE_TEST_SUITE_P(UserFiles, KorvixFileKindsProgram, ::testing::ValuesIn(kUserFiles),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(InstallationFiles, KorvixFileKindsProgram, ::testing::ValuesIn(kInstallationFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A start that cannot go on without the file it refused stops at that step, and its failure names
// the file: the installation's panel table (after the welcome window shows) and its "Core.ini"
// (before any window). Nobody answers the failure's Retry, so the start ends.
class KorvixRefusedFileStopProgram : public KorvixFileKindsProgram {};

TEST_P(KorvixRefusedFileStopProgram, TheFailureNamesTheRefusedFile) {
  const SFileCase& c = GetParam();
  std::string path;
  SWatchedRun run;
  ASSERT_NO_FATAL_FAILURE(RunOverTheCasesFile(path, run));
  EXPECT_NE(WEXITSTATUS(run.status), 0) << run.output;
  const std::string failure = std::string("Korvix: ") + c.name + "\n檔案不是一般檔案，未讀取: " + path + "\n";
  EXPECT_NE(run.output.find(failure), std::string::npos) << run.output;
  EXPECT_EQ(ReadLog("Korvix").find("主畫面開啟"), std::string::npos);
}

// Here the case's name is the failure the start reports.
const SFileCase kFilesTheStartNeeds[] = {
    {"功能表設定讀取失敗", "etc/PanelSetting.ini", Kind::kPipe, false},
    {"讀取 Core.ini 失敗", "etc/Core.ini", Kind::kLinkToZero, false},
};

INSTANTIATE_TEST_SUITE_P(NeededFiles, KorvixRefusedFileStopProgram, ::testing::ValuesIn(kFilesTheStartNeeds),
                         [](const auto& info) { return std::string(info.index == 0 ? "PanelTable" : "CoreIni"); });

}  // namespace
