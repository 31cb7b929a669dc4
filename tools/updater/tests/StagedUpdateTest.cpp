#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "StagedUpdate.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

class StagedUpdateTest : public VeskTest::TempDirTest {
 protected:
  std::string Installed() const { return PathIn("Korvix(A)"); }
};

TEST_F(StagedUpdateTest, OnlyNewAndChangedFilesReplaceTheInstalledOnes) {
  VeskTest::WriteFile(Installed() + "/Korvix", "old program");
  VeskTest::WriteFile(Installed() + "/etc/Basic/Push.ini", "user's settings");
  VeskTest::WriteFile(Installed() + "/sync.log", "old log");
  Upgrex::CStagedUpdate staged(Installed());
  std::string error;
  ASSERT_TRUE(staged.Prepare(error)) << error;
  EXPECT_FALSE(fs::exists(staged.StagingFolder() + "/sync.log"));
  EXPECT_EQ(fs::last_write_time(staged.StagingFolder() + "/Korvix"), fs::last_write_time(Installed() + "/Korvix"));
  // what a transfer would do
  VeskTest::WriteFile(staged.StagingFolder() + "/Korvix", "new program");
  VeskTest::WriteFile(staged.StagingFolder() + "/lib/new.so", "new");
  fs::create_symlink("../Korvix", staged.StagingFolder() + "/lib/inside-link");
  ASSERT_TRUE(staged.Check(error)) << error;
  EXPECT_EQ(staged.Apply(error), 3) << error;
  staged.Discard();
  EXPECT_FALSE(fs::exists(staged.StagingFolder()));
  EXPECT_EQ(VeskTest::ReadFile(Installed() + "/Korvix"), "new program");
  EXPECT_EQ(VeskTest::ReadFile(Installed() + "/lib/new.so"), "new");
  EXPECT_EQ(VeskTest::ReadFile(Installed() + "/etc/Basic/Push.ini"), "user's settings");
  EXPECT_EQ(VeskTest::ReadFile(Installed() + "/sync.log"), "old log");
}

TEST_F(StagedUpdateTest, TheCheckRefusesWhatLeavesTheFolderOrIsNoFile) {
  struct Case {
    const char* what;
    void (*make)(const std::string& staging);
  } cases[] = {
      {"relative link up", [](const std::string& s) { fs::create_symlink("../../victim", s + "/bin/up"); }},
      {"absolute link", [](const std::string& s) { fs::create_symlink("/etc/passwd", s + "/passwd"); }},
      {"link through a link",
       [](const std::string& s) {
         fs::create_symlink("..", s + "/parent");
         fs::create_symlink("parent/x", s + "/bin/x");
       }},
      {"pipe", [](const std::string& s) { ::mkfifo((s + "/fifo").c_str(), 0600); }},
  };
  VeskTest::WriteFile(Installed() + "/bin/Korvix", "program");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Upgrex::CStagedUpdate staged(Installed());
    std::string error;
    ASSERT_TRUE(staged.Prepare(error)) << error;
    c.make(staged.StagingFolder());
    EXPECT_FALSE(staged.Check(error));
    EXPECT_FALSE(error.empty());
    staged.Discard();
  }
}

}  // namespace
