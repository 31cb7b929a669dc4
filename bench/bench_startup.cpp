// links: sqlite3
// The terminal program's start-up: from the process start to its first main frame shown, with
// about 40,000 commodities (the simulated market's full set) in the user's profile database,
// against the bundled quote-server peer and profile server on loopback, headless. The reference,
// measured in the same run, is a bare sqlite3 read of every row of the same profile database
// (the program's own Commodity.sdb and Group.sdb) into memory. Goal: under 1 s and within 3x of
// the reference.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "LocalPythonServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path StartupBenchSourceRoot() {
  std::vector<fs::path> roots;
  if (const char* source = getenv("VESK_SOURCE_DIR")) roots.emplace_back(source);
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) roots.push_back(exe.parent_path().parent_path().parent_path());
  for (const auto& root : roots) {
    if (fs::exists(root / "tests/fixtures/quote_peer/market_gen.py")) return root;
  }
  return fs::current_path();
}

fs::path StartupBenchProgram() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path() / "Korvix";
}

// Runs a program with its arguments; its exit code, -1 when it could not run.
int StartupBenchRun(std::vector<std::string> argv, const std::string& input = {}, pid_t* started = nullptr) {
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!input.empty() && pipe(pipeFds) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  }
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pipeFds[0] >= 0) {
    close(pipeFds[0]);
    if (spawned == 0) (void)!write(pipeFds[1], input.data(), input.size());
    close(pipeFds[1]);
  }
  if (spawned != 0) return -1;
  if (started) {
    *started = pid;
    return 0;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string StartupBenchReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The market, the two peers, an installation and a user with a saved login, set up once; the
// first start (which downloads the profiles and builds the database) is not measured.
struct SStartupWorld {
  fs::path folder;
  fs::path coreIni;
  fs::path privateFolder;
  LocalPythonServer peer;
  LocalPythonServer profile;
  bool ready = false;
  std::string why;

  SStartupWorld() {
    char pattern[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder = pattern;
    BenchSupport::KeepRunsIn(folder);
    const fs::path root = StartupBenchSourceRoot();
    const fs::path fixtures = root / "tests/fixtures/quote_peer";
    if (StartupBenchRun({LocalPythonServer::Python(), (fixtures / "market_gen.py").string(), "files",
                         (folder / "market").string(), "--seed", "7", "--scale", "full"}) != 0) {
      why = "the market generator did not run";
      return;
    }
    if (!peer.StartQuotePeer((fixtures / "peer.py").string(), (folder / "peer.port").string(),
                             {"--http-root", (folder / "market").string(), "--user", "bench", "--password", "bench"}) ||
        !profile.StartProfileHttp((fixtures / "profile_http.py").string(), (folder / "market").string(),
                                  (folder / "profile.port").string(), {})) {
      why = "the peers did not start";
      return;
    }
    const fs::path etc = folder / "App/etc";
    fs::create_directories(etc);
    fs::copy(root / "resources/etc", etc, fs::copy_options::recursive);
    coreIni = etc / "Core.ini";
    std::ofstream(coreIni) << "[PSC]\nServerIP=127.0.0.1\nServerPort=" << peer.Port()
                           << "\nGroupInfoURL=http://127.0.0.1:" << profile.Port()
                           << "/group.txt\nPushName=PEER\nRetryStartCount=0\n";
    std::ofstream(etc / "MarketNoTrade.cfg") << "40,1345,1500\n";
    if (StartupBenchRun({StartupBenchProgram().string(), "--save-login"}, "bench\nbench\n") != 0) {
      why = "the login could not be saved";
      return;
    }
    setenv("KORVIX_HEADLESS_SECONDS", "0", 1);
    setenv("KORVIX_SNAPSHOT", (folder / "frame.png").c_str(), 1);
    if (StartupBenchRun({StartupBenchProgram().string(), "-c", coreIni.string(), "--headless"}) != 0) {
      why = "the first start failed";
      return;
    }
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "home", error)) {
      if (entry.path().filename() == "Commodity.sdb") privateFolder = entry.path().parent_path();
    }
    ready = !privateFolder.empty() && fs::exists(privateFolder / "Group.sdb");
    if (!ready) why = "no profile database after the first start";
  }
  ~SStartupWorld() {
    if (!folder.empty()) fs::remove_all(folder);
  }
};

SStartupWorld& StartupWorld() {
  static SStartupWorld world;
  return world;
}

size_t StartupBenchCountFrames(const fs::path& logFolder) {
  size_t count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(logFolder, error)) {
    if (entry.path().filename().string().rfind("Korvix_", 0) != 0) continue;
    const std::string text = StartupBenchReadFile(entry.path());
    for (size_t at = text.find("主畫面開啟"); at != std::string::npos; at = text.find("主畫面開啟", at + 1)) ++count;
  }
  return count;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  SStartupWorld& world = StartupWorld();
  if (!world.ready) {
    state.SkipWithError(world.why.c_str());
    return;
  }
  const fs::path logFolder = world.privateFolder / "Log";
  for (auto _ : state) {
    const size_t framesBefore = StartupBenchCountFrames(logFolder);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (StartupBenchRun({StartupBenchProgram().string(), "-c", world.coreIni.string(), "--headless"}, {}, &pid) != 0) {
      state.SkipWithError("the program did not start");
      return;
    }
    // The frame shows when its log line is written.
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
      shown = StartupBenchCountFrames(logFolder) > framesBefore;
      if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const auto end = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(pid, &status, 0);
    if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not show its frame");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

// Every row of the program's own profile database into memory with bare sqlite3 calls.
void BM_BareSqliteProfileLoadReference(benchmark::State& state) {
  SStartupWorld& world = StartupWorld();
  if (!world.ready) {
    state.SkipWithError(world.why.c_str());
    return;
  }
  size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    std::vector<std::vector<std::string>> all;
    all.reserve(48000);
    for (const char* file : {"Commodity.sdb", "Group.sdb"}) {
      sqlite3* db = nullptr;
      if (sqlite3_open_v2((world.privateFolder / file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("the profile database cannot be opened");
        return;
      }
      std::vector<std::string> tables;
      sqlite3_stmt* list = nullptr;
      sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &list, nullptr);
      while (sqlite3_step(list) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
      sqlite3_finalize(list);
      for (const std::string& table : tables) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &statement, nullptr);
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
          std::vector<std::string> row;
          row.reserve(static_cast<size_t>(columns));
          for (int column = 0; column < columns; ++column) {
            const unsigned char* value = sqlite3_column_text(statement, column);
            row.emplace_back(value ? reinterpret_cast<const char*>(value) : "");
          }
          all.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
      }
      sqlite3_close(db);
    }
    rows = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_BareSqliteProfileLoadReference)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
