#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Process.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

std::string ProcessTestSelfPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// Runs argv to its end with its output captured; returns the exit code.
DWORD RunCaptured(const std::vector<std::string>& argv, std::string& output, Platform::SpawnOptions options = {}) {
  options.captureOutput = true;
  HANDLE child = Platform::SpawnProcess(argv, options);
  if (!child) return 0xDEADu;
  output.clear();
  int got;
  while ((got = Platform::ReadProcessOutput(child, output, 10000)) == 1) {
  }
  EXPECT_EQ(got, 0);
  EXPECT_EQ(WaitForSingleObject(child, 10000), WAIT_OBJECT_0);
  DWORD code = 0xBEEFu;
  GetExitCodeProcess(child, &code);
  CloseHandle(child);
  return code;
}

TEST(Processes, ArgumentsReachTheChildExactly) {
  // No shell is involved: quotes, blanks, semicolons and dollars are plain characters.
  const std::vector<std::string> args = {"two words", "\"quoted\"", "it's", "$HOME", "a;b|c", "back\\slash", "", "中文"};
  std::vector<std::string> argv = {"printf", "[%s]"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string output;
  EXPECT_EQ(RunCaptured(argv, output), 0u);
  EXPECT_EQ(output, "[two words][\"quoted\"][it's][$HOME][a;b|c][back\\slash][][中文]");
}

TEST(ProcessChild, ExitsWithTheRequestedCode) {
  const char* code = std::getenv("VESK_PROCESS_CHILD_EXIT");
  if (!code) GTEST_SKIP() << "run by Processes.ExitCodesAreReported";
  std::fflush(nullptr);
  _exit(std::atoi(code));
}

TEST(Processes, ExitCodesAreReported) {
  for (int expected : {0, 3, 42, 255}) {
    Platform::SpawnOptions options;
    options.extraEnvironment = {"VESK_PROCESS_CHILD_EXIT=" + std::to_string(expected)};
    std::string output;
    EXPECT_EQ(RunCaptured({ProcessTestSelfPath(), "--gtest_filter=ProcessChild.*"}, output, options),
              static_cast<DWORD>(expected));
  }
}

TEST(Processes, TerminateEndsOurChildWithTheGivenCode) {
  HANDLE child = Platform::SpawnProcess({"sleep", "30"});
  ASSERT_NE(child, nullptr);
  EXPECT_GT(Platform::GetProcessPid(child), 0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(child, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(child, 10), WAIT_TIMEOUT);
  ASSERT_TRUE(TerminateProcess(child, 9));
  ASSERT_EQ(WaitForSingleObject(child, 10000), WAIT_OBJECT_0);
  GetExitCodeProcess(child, &code);
  EXPECT_EQ(code, 9u);
  CloseHandle(child);
  EXPECT_FALSE(TerminateProcess(GetCurrentProcess(), 1));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(Processes, MissingProgramsAndFoldersFail) {
  EXPECT_EQ(Platform::SpawnProcess({"/nonexistent/program"}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Platform::SpawnProcess({"no-such-program-korvix"}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Platform::SpawnProcess({}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  Platform::SpawnOptions options;
  options.workingDirectory = "/nonexistent/folder";
  EXPECT_EQ(Platform::SpawnProcess({"true"}, options), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

class ProcessFolders : public VeskTest::TempDirTest {};

TEST_F(ProcessFolders, WorkingFolderAndEnvironmentReachTheChild) {
  Platform::SpawnOptions options;
  options.workingDirectory = Dir();
  std::string output;
  EXPECT_EQ(RunCaptured({"pwd", "-P"}, output, options), 0u);
  EXPECT_EQ(output, std::filesystem::canonical(Dir()).string() + "\n");

  options = {};
  options.extraEnvironment = {"KORVIX_SYNC_TEST=a b=c", "HOME=/replaced"};
  EXPECT_EQ(RunCaptured({"env"}, output, options), 0u);
  output = "\n" + output;  // every variable now starts after a line feed
  EXPECT_NE(output.find("\nKORVIX_SYNC_TEST=a b=c\n"), std::string::npos);
  EXPECT_NE(output.find("\nHOME=/replaced\n"), std::string::npos);
  EXPECT_EQ(output.find("\nHOME=" + Dir() + "\n"), std::string::npos);
}

TEST_F(ProcessFolders, ShellExecuteOpensOnlyWebAddressesAndExistingFiles) {
  std::vector<std::string> opened;
  Platform::SetDesktopOpener([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  VeskTest::WriteFile(PathIn("export/report.csv"), "a,b\n");
  const std::string windowsPath = Dir() + "\\export\\report.csv";

  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, "https://example.com/a?b=1", nullptr, nullptr, SW_SHOW)), 32);
  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", windowsPath.c_str(), nullptr, nullptr, SW_SHOW)), 32);
  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, "report.csv", "", (Dir() + "/export").c_str(), SW_SHOW)), 32);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, "file:///etc/passwd", nullptr, nullptr, SW_SHOW)), SE_ERR_NOASSOC);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, "javascript://x", nullptr, nullptr, SW_SHOW)), SE_ERR_NOASSOC);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, (Dir() + "/missing.csv").c_str(), nullptr, nullptr, SW_SHOW)), SE_ERR_FNF);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, windowsPath.c_str(), "-x", nullptr, SW_SHOW)), SE_ERR_NOASSOC);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecute(nullptr, "edit", windowsPath.c_str(), nullptr, nullptr, SW_SHOW)), SE_ERR_NOASSOC);
  Platform::SetDesktopOpener(nullptr);

  const std::string expectedFile = Dir() + "/export/report.csv";
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a?b=1", expectedFile, expectedFile}));
}

}  // namespace
