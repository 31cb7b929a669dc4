// Helpers every test program shares. A test that touches files works in its own temporary
// folder, with HOME and the XDG folders pointed into it so nothing reaches the real user's files.
#pragma once

#include <gtest/gtest.h>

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
// Runs a command given as an argument vector, returns its exit code and (optionally) its
// standard output. For checking our output against outside tools (python3, gzip, iconv).
int RunTool(const std::vector<std::string>& argv, std::string* output = nullptr, const std::string& input = {});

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
