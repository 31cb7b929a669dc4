// Saves killed part-way: a child process (this test program, started again with one test
// selected and told what to save) saves in a loop and is killed with SIGKILL at an arbitrary
// point, again and again; after every kill the stored file must be the old one or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CVeskAccountMgr.h"
#include "CVeskSerializableMap.h"
#include "TestSupport.h"
#include "VeskBase64.h"
#include "VeskLoadGlobalInfo.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr char kChildVariable[] = "VESK_KILL_DURING_SAVE";
constexpr int kKills = 30;

// An account store of many accounts without passwords, so every save writes the same bytes.
std::string SeedStoreArchive() {
  CVeskSerializableMap map(0);
  map.AddString("Notes", std::string(1000, 'n').c_str());
  CMemFile mapFile;
  {
    CArchive ar(&mapFile, CArchive::store);
    map.Serialize(ar);
    ar.Close();
  }
  const std::string mapBytes(reinterpret_cast<const char*>(mapFile.GetBufferPtrForRead()),
                             static_cast<size_t>(mapFile.GetLength()));
  CVeskSerializableMap empty(0);
  CMemFile emptyFile;
  {
    CArchive ar(&emptyFile, CArchive::store);
    empty.Serialize(ar);
    ar.Close();
  }
  const std::string emptyBytes(reinterpret_cast<const char*>(emptyFile.GetBufferPtrForRead()),
                               static_cast<size_t>(emptyFile.GetLength()));
  const int accounts = 3000;
  std::string archive = std::string("VAM ", 4) + char(accounts & 0xFF) + char(accounts >> 8);
  for (int i = 0; i < accounts; ++i)
    archive += "VACT" + std::to_string(100000 + i) + "\n\n" + mapBytes + "VACS" + emptyBytes;
  return archive;
}

std::unique_ptr<CObject> LoadStore(const std::string& bytes) {
  std::unique_ptr<CObject> store(CVeskAccountMgr::CreateObject());
  std::string copy = bytes;
  CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
  CArchive ar(&file, CArchive::load);
  store->Serialize(ar);
  return store;
}

// The store's save as a caller writes it: an archive over the atomic save file.
void SaveStore(CObject& store, const std::string& path) {
  CAtomicSaveFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite, 0600);
  CArchive ar(&file, CArchive::store);
  store.Serialize(ar);
  ar.Close();
  file.Close();
}

class KillDuringSave : public VeskTest::TempDirTest {
 protected:
  struct SFigures {
    int whole = 0;
    int insideSave = 0;  // kills that left a temporary behind: the save was under way
  };

  // Starts the child with `job`, waits for its first save, kills it after a random moment.
  // Starts the child with `job` and waits for its first save to finish; then, at the next write
  // the child makes in `folder` (inotify), kills it after a random moment of up to
  // `windowMicroseconds`, so the kills land while the stored file is being written.
  template <class Check>
  SFigures KillLoop(const std::string& job, const std::string& folder, long windowMicroseconds, Check isWhole) {
    SFigures figures;
    std::mt19937 random(4711);
    const std::string ready = PathIn("child-ready");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_MODIFY | IN_CREATE) < 0) {
      ADD_FAILURE() << "no inotify";
      return figures;
    }
    char events[4096];
    for (int round = 0; round < kKills; ++round) {
      fs::remove(ready);
      const std::string variable = std::string(kChildVariable) + "=" + job + "|" + ready;
      std::vector<char*> env;
      for (char** e = environ; *e; ++e) env.push_back(*e);
      env.push_back(const_cast<char*>(variable.c_str()));
      env.push_back(nullptr);
      std::string self = fs::read_symlink("/proc/self/exe").string();
      std::string filter = "--gtest_filter=KillDuringSave.ChildSavesUntilKilled";
      char* argv[] = {self.data(), filter.data(), nullptr};
      posix_spawn_file_actions_t quiet;
      posix_spawn_file_actions_init(&quiet);
      posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      const int spawned = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv, env.data());
      posix_spawn_file_actions_destroy(&quiet);
      if (spawned != 0) {
        ADD_FAILURE() << "cannot start the child";
        break;
      }
      for (int i = 0; i < 2000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      while (read(watch, events, sizeof events) > 0) {
      }
      struct pollfd next = {watch, POLLIN, 0};
      poll(&next, 1, 10000);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (windowMicroseconds + 1)));
      kill(pid, SIGKILL);
      int status = 0;
      waitpid(pid, &status, 0);
      if (isWhole()) ++figures.whole;
      bool temporary = false;
      for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp") != std::string::npos) temporary = true;
      if (temporary) ++figures.insideSave;
    }
    close(watch);
    return figures;
  }

  // Ages the temporaries the kills left so the next save counts them stale.
  static int AgeTemporaries(const std::string& folder) {
    int count = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().filename().string().find(".tmp") == std::string::npos) continue;
      fs::last_write_time(e.path(), fs::last_write_time(e.path()) - std::chrono::seconds(2 * Platform::kStaleSaveSeconds));
      ++count;
    }
    return count;
  }
  static int Temporaries(const std::string& folder) {
    int count = 0;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().find(".tmp") != std::string::npos) ++count;
    return count;
  }
};

// The child's side: saves until it is killed. Skipped unless started by a kill loop.
TEST_F(KillDuringSave, ChildSavesUntilKilled) {
  const char* job = std::getenv(kChildVariable);
  if (!job) GTEST_SKIP() << "runs only as the child of a kill loop";
  const std::string text = job;
  const size_t bar1 = text.find('|'), bar2 = text.find('|', bar1 + 1), bar3 = text.rfind('|');
  const std::string kind = text.substr(0, bar1), a = text.substr(bar1 + 1, bar2 - bar1 - 1);
  const std::string b = text.substr(bar2 + 1, bar3 - bar2 - 1), ready = text.substr(bar3 + 1);
  std::unique_ptr<CObject> store;
  if (kind == "store") store = LoadStore(VeskTest::ReadFile(a));
  for (int i = 0;; ++i) {
    if (kind == "store")
      SaveStore(*store, b);
    else
      VeskLoadGlobalInfo::LoadFileDecode(a.c_str(), b.c_str());
    if (i == 0) VeskTest::WriteFile(ready, "1");
  }
}

TEST_F(KillDuringSave, AccountStoreSavedThroughAnArchiveIsAlwaysWhole) {
  const std::string folder = PathIn("store");
  fs::create_directories(folder);
  const std::string seed = PathIn("seed.bin"), target = folder + "/Accounts.dat";
  VeskTest::WriteFile(seed, SeedStoreArchive());
  auto store = LoadStore(VeskTest::ReadFile(seed));
  ASSERT_EQ(static_cast<CVeskAccountMgr&>(*store).GetAccountCount(), 3000u);
  SaveStore(*store, target);
  const std::string expected = VeskTest::ReadFile(target);
  ASSERT_GT(expected.size(), 3000000u);
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const SFigures figures = KillLoop("store|" + seed + "|" + target, folder, 20000,
                                    [&] { return VeskTest::ReadFile(target) == expected; });
  EXPECT_EQ(figures.whole, kKills);
  RecordProperty("kills_inside_a_save", figures.insideSave);
  std::printf("account store: %d of %d whole after SIGKILL, %d kills inside a save\n", figures.whole, kKills,
              figures.insideSave);

  // The temporaries of the killed saves go at the next save once they are stale.
  AgeTemporaries(folder);
  SaveStore(*store, target);
  EXPECT_EQ(Temporaries(folder), 0);
  EXPECT_EQ(VeskTest::ReadFile(target), expected);
}

TEST_F(KillDuringSave, DecodedFileIsAlwaysWhole) {
  const std::string folder = PathIn("decoded");
  fs::create_directories(folder);
  std::string clear;
  for (int i = 0; clear.size() < 6u << 20; ++i) clear += "2330 台積電 line " + std::to_string(i) + "\r\n";
  const std::string source = PathIn("encoded.txt"), target = folder + "/Decoded.ini";
  VeskTest::WriteFile(source, VeskBase64::Encode(clear, 76, "\r\n"));
  VeskTest::WriteFile(target, "[Old]\r\nKept=1\r\n");
  const std::string old = VeskTest::ReadFile(target);

  const SFigures figures = KillLoop("decode|" + source + "|" + target, folder, 3000, [&] {
    const std::string now = VeskTest::ReadFile(target);
    return now == old || now == clear;
  });
  EXPECT_EQ(figures.whole, kKills);
  std::printf("decoded file: %d of %d whole after SIGKILL, %d kills inside a save\n", figures.whole, kKills,
              figures.insideSave);
  AgeTemporaries(folder);
  ASSERT_EQ(VeskLoadGlobalInfo::LoadFileDecode(source.c_str(), target.c_str()), 1);
  EXPECT_EQ(Temporaries(folder), 0);
  EXPECT_EQ(VeskTest::ReadFile(target), clear);
}

}  // namespace
