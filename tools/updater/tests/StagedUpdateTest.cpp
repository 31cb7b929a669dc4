#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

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

// The installed tree as name -> content; links as "-> target".
std::map<std::string, std::string> TreeOf(const std::string& folder) {
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(folder).string();
    if (it->is_symlink()) tree[relative] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file()) tree[relative] = VeskTest::ReadFile(it->path().string());
    else tree[relative] = "/";
  }
  return tree;
}

// Fails the move of one staged file into the installation.
class CFailingUpdate : public Upgrex::CStagedUpdate {
 public:
  CFailingUpdate(const std::string& installed, const std::string& failing)
      : CStagedUpdate(installed), m_failing(StagingFolder() + failing) {}

 protected:
  bool MoveEntry(const std::string& from, const std::string& to, std::string& error) override {
    if (from == m_failing) {
      error = "no room left";
      return false;
    }
    return CStagedUpdate::MoveEntry(from, to, error);
  }

 private:
  std::string m_failing;
};

class StagedApplyTest : public StagedUpdateTest {
 protected:
  // An installation of `files` files in ten folders, and its staging copy in which every file
  // changed, a new folder with new files came and one link moved.
  void MakeUpdate(Upgrex::CStagedUpdate& staged, int files) {
    for (int i = 0; i < files; ++i) VeskTest::WriteFile(Installed() + Name(i), "old " + std::to_string(i));
    fs::create_symlink("d0/f0", Installed() + "/current");
    std::string error;
    ASSERT_TRUE(staged.Prepare(error)) << error;
    for (int i = 0; i < files; ++i) VeskTest::WriteFile(staged.StagingFolder() + Name(i), "new " + std::to_string(i));
    for (int i = 0; i < 5; ++i) VeskTest::WriteFile(staged.StagingFolder() + "/added/n" + std::to_string(i), "added");
    fs::remove(staged.StagingFolder() + "/current");
    fs::create_symlink("d1/f1", staged.StagingFolder() + "/current");
    oldTree = TreeOf(Installed());
    newTree = TreeOf(staged.StagingFolder());
  }
  static std::string Name(int i) { return "/d" + std::to_string(i % 10) + "/f" + std::to_string(i); }
  std::map<std::string, std::string> oldTree, newTree;
};

// An error half way leaves the installation wholly as it was, with nothing of the apply left.
TEST_F(StagedApplyTest, AnErrorHalfWayPutsEveryReplacedFileBack) {
  CFailingUpdate staged(Installed(), Name(150));
  MakeUpdate(staged, 200);
  std::string error;
  EXPECT_EQ(staged.Apply(error), -1);
  EXPECT_NE(error.find("no room left"), std::string::npos) << error;
  EXPECT_EQ(TreeOf(Installed()), oldTree);
  EXPECT_FALSE(fs::exists(staged.ApplyRecordPath()));
  EXPECT_FALSE(fs::exists(staged.KeptFolder()));
  // A good apply afterwards brings it wholly up to date.
  staged.Discard();
  Upgrex::CStagedUpdate again(Installed());
  ASSERT_TRUE(again.Prepare(error)) << error;
  for (int i = 0; i < 200; ++i) VeskTest::WriteFile(again.StagingFolder() + Name(i), "new " + std::to_string(i));
  EXPECT_EQ(again.Apply(error), 201) << error;  // the link is always set again
  EXPECT_FALSE(fs::exists(again.KeptFolder()));
}

// The tree as name -> inode (links as their target): cheap to compare for trees made of hard
// links to the same files.
std::map<std::string, std::string> InodesOf(const std::string& folder) {
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(folder).string();
    struct stat info {};
    if (it->is_symlink()) tree[relative] = "-> " + fs::read_symlink(it->path()).string();
    else if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) tree[relative] = std::to_string(info.st_ino);
    else tree[relative] = "/";
  }
  return tree;
}

// The updater killed at ten points of an apply of 3,000 files: the next start leaves the
// installation wholly old or wholly new, every time. Each round's trees are hard links to one
// old and one new set, so making them costs no copying.
TEST_F(StagedApplyTest, AKillDuringTheApplyIsUndoneByTheNextStart) {
  const std::string oldSet = PathIn("set-old"), newSet = PathIn("set-new");
  for (int i = 0; i < 3000; ++i) {
    VeskTest::WriteFile(oldSet + Name(i), "old " + std::to_string(i));
    VeskTest::WriteFile(newSet + Name(i), "new content " + std::to_string(i));
  }
  for (int i = 0; i < 5; ++i) VeskTest::WriteFile(newSet + "/added/n" + std::to_string(i), "added");
  fs::create_symlink("d0/f0", oldSet + "/current");
  fs::create_symlink("d1/f1", newSet + "/current");
  const std::map<std::string, std::string> oldInodes = InodesOf(oldSet), newInodes = InodesOf(newSet);
  const auto options = fs::copy_options::recursive | fs::copy_options::create_hard_links | fs::copy_options::copy_symlinks;
  int cutShort = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    Upgrex::CStagedUpdate staged(Installed());
    fs::remove_all(Installed());
    fs::remove_all(staged.StagingFolder());
    fs::copy(oldSet, Installed(), options);
    fs::copy(newSet, staged.StagingFolder(), options);
    const size_t killAt = 1 + static_cast<size_t>(round) * 300;
    const std::string staging = staged.StagingFolder();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string error;
      _exit(staged.Apply(error) == 3006 ? 0 : 1);
    }
    // Killed once that many files left the staging folder (or when it ended first).
    int status = 0;
    for (;;) {
      if (waitpid(child, &status, WNOHANG) == child) break;
      std::error_code ec;
      size_t left = 0;
      for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
        left += it->is_directory() ? 0 : 1;
      if (left + killAt <= 3006) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (fs::exists(staged.ApplyRecordPath())) ++cutShort;
    Upgrex::CStagedUpdate next(Installed());
    std::string error;
    ASSERT_TRUE(next.Recover(error)) << error;
    const std::map<std::string, std::string> tree = InodesOf(Installed());
    EXPECT_TRUE(tree == oldInodes || tree == newInodes);
    EXPECT_FALSE(fs::exists(next.ApplyRecordPath()));
    EXPECT_FALSE(fs::exists(next.KeptFolder()));
  }
  std::printf("applies cut short by the kill: %d of 10\n", cutShort);
}

}  // namespace
