#include "TestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/WindowApi.h"

extern char** environ;

namespace VeskTest {

std::string SourceDir() {
  if (const char* s = std::getenv("VESK_SOURCE_DIR")) return s;
  return VESK_SOURCE_DIR_FALLBACK;
}

std::string FixturePath(const std::string& relative) { return SourceDir() + "/tests/fixtures/" + relative; }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

namespace {
long StatusKiB(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long value = -1;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
      value = std::strtol(line + n + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return value;
}
}  // namespace

bool MeasuresMemory() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return false;
#else
  return true;
#endif
}

long PeakMemoryGrowthKiB(const std::function<void()>& action) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // A sanitizer's shadow memory and quarantine make resident memory say nothing of ours.
  action();
  return -1;
#else
  std::FILE* reset = std::fopen("/proc/self/clear_refs", "w");
  const bool cleared = reset && std::fputs("5", reset) >= 0 && std::fclose(reset) == 0;
  if (reset && !cleared) std::fclose(reset);
  const long before = StatusKiB("VmRSS");
  action();
  const long peak = StatusKiB("VmHWM");
  if (!cleared || before < 0 || peak < 0) return -1;
  return peak > before ? peak - before : 0;
#endif
}

int RunTool(const std::vector<std::string>& argv, std::string* output, const std::string& input, bool withErrors) {
  int inPipe[2], outPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
  if (withErrors) posix_spawn_file_actions_adddup2(&fa, outPipe[1], 2);
  posix_spawn_file_actions_addclose(&fa, inPipe[1]);
  posix_spawn_file_actions_addclose(&fa, outPipe[0]);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(inPipe[0]);
  close(outPipe[1]);
  if (rc != 0) {
    close(inPipe[1]);
    close(outPipe[0]);
    return -1;
  }
  // Write input and read output without deadlocking on large data: small inputs only.
  size_t off = 0;
  while (off < input.size()) {
    const ssize_t n = write(inPipe[1], input.data() + off, input.size() - off);
    if (n <= 0) break;
    off += static_cast<size_t>(n);
  }
  close(inPipe[1]);
  std::string out;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(outPipe[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  close(outPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (output) *output = std::move(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void UseTaipeiTime() {
  setenv("TZ", "Asia/Taipei", 1);
  tzset();
}

std::string RunShell(const std::string& command) {
  std::string out;
  RunTool({"sh", "-c", command}, &out);
  return out;
}

void TempDirTest::SetUp() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  ASSERT_NE(made, nullptr);
  m_dir = made;
  if (const char* h = std::getenv("HOME")) m_oldHome = h;
  setenv("HOME", m_dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (m_dir + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (m_dir + "/.config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (m_dir + "/.cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (m_dir + "/.run").c_str(), 1);
  std::filesystem::create_directories(m_dir + "/.run");
}

void TempDirTest::TearDown() {
  // A case that closed its program's main window has ended the message loop: the quit it posted is
  // taken here as the loop would take it, not left for the next case's waits to find.
  MSG quit;
  while (::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  if (!m_oldHome.empty()) setenv("HOME", m_oldHome.c_str(), 1);
  std::error_code ec;
  if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
}

}  // namespace VeskTest
