// Helpers every test program shares. A test that touches files works in its own temporary
// folder, with HOME and the XDG folders pointed into it so nothing reaches the real user's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VeskTest {

// The source tree's root (from the environment CTest sets; falls back to the build-time path).
std::string SourceDir();
// tests/fixtures under the source tree.
std::string FixturePath(const std::string& relative);
// Writes a whole file (binary); creates parent folders.
void WriteFile(const std::string& path, const std::string& bytes);
// Reads a whole file (binary); empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The bytes as lower-case hex digits, two a byte (the peers' control lines carry payloads so).
std::string Hex(const std::string& bytes);
// The bytes that hex digits (two a byte, either case) stand for; a last odd digit is dropped.
std::vector<uint8_t> FromHex(const std::string& hex);
// Runs a command given as an argument vector, returns its exit code and (optionally) its
// standard output (with `withErrors`, its standard error too, interleaved). For checking our
// output against outside tools (python3, gzip, iconv).
int RunTool(const std::vector<std::string>& argv, std::string* output = nullptr, const std::string& input = {},
            bool withErrors = false);
// The standard output of a shell command line (a pipeline of such tools); empty when it cannot run.
std::string RunShell(const std::string& command);
// The interpreter of the fixtures' Python tools and peers: the system's, which scripts/setup
// installs. A "python3" on the PATH may be a version manager's wrapper, which costs a shell and
// a fifth of a second of a core at every start.
inline const char* Python() { return "/usr/bin/python3"; }

// How far the process's peak resident memory rose, in KiB, while `action` ran: the peak is reset
// first (Linux /proc/self/clear_refs). -1 when the peak cannot be reset or read, and under a
// sanitizer (whose own memory hides ours). For tests that
// show a hostile input no longer costs memory in proportion to what it claims.
long PeakMemoryGrowthKiB(const std::function<void()>& action);
// Whether PeakMemoryGrowthKiB measures anything here (not under a sanitizer): an input made large
// only so that its memory shows may be smaller where it is not measured.
bool MeasuresMemory();

// Local time is Taiwan's (the market's clock) from here on, whatever the machine's zone.
void UseTaipeiTime();

// A fresh folder removed at the end of the test; HOME and XDG_* point into it meanwhile.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const std::string& Dir() const { return m_dir; }
  std::string PathIn(const std::string& relative) const { return m_dir + "/" + relative; }

 private:
  std::string m_dir;
  std::string m_oldHome;
};

}  // namespace VeskTest
