// Shared steps of the benchmark programs that replay generated quote-server streams.
#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace BenchSupport {

// Runs python3 with `args`, where "{out}" stands for a temporary file it writes, and answers what
// it wrote; empty when the run failed.
inline std::string PythonOutput(const char* tempName, std::vector<std::string> args) {
  std::string path = std::string("/tmp/") + tempName + "_XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return std::string();
  ::close(fd);
  for (std::string& a : args)
    if (a == "{out}") a = path;
  args.insert(args.begin(), "python3");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int status = 0;
  if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0 || ::waitpid(pid, &status, 0) < 0 ||
      status != 0) {
    std::remove(path.c_str());
    return std::string();
  }
  std::ifstream in(path, std::ios::binary);
  std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return stream;
}

// The folder of the benchmark sources. A relative source path is relative to the build folder,
// the parent of the program's folder.
inline std::string SourceFolder() {
  std::string source = __FILE__;
  if (source.empty() || source[0] != '/') {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string build = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(".");
    build = build.substr(0, build.rfind('/'));
    build = build.substr(0, build.rfind('/'));
    source = build + "/" + source;
  }
  return source.substr(0, source.rfind('/'));
}

// The program's runs kept to `folder`, on Taipei's clock: nothing touches the real user's files,
// and its instance locks live in a runtime folder of this run's own, so another program running
// on the machine turns no start away.
inline void KeepRunsIn(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  setenv("HOME", (folder / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "home/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "home/.config").c_str(), 1);
  setenv("TZ", "Asia/Taipei", 1);
  fs::create_directories(folder / "home");
  fs::create_directories(folder / "run");
  fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
}

// The quote-server peer's stream of `scenario`, written by the peer; empty when it failed.
inline std::string PeerStream(const char* tempName, const std::string& scenario) {
  const std::string peer = SourceFolder() + "/../tests/fixtures/quote_peer/peer.py";
  return PythonOutput(tempName, {peer, "--write", scenario, "--out", "{out}"});
}

// The benchmarks' main on one core: the socket's thread and the decoding thread share it, as on
// a busy machine.
inline int RunOnOneCore(int argc, char** argv) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu() < 0 ? 0 : sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace BenchSupport
