#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

class AtomicSaveFileTest : public VeskTest::TempDirTest {
 protected:
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir())) {
      const std::string name = e.path().filename().string();
      if (name.find("store") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static unsigned Mode(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
  }
  // Makes a file look as if nobody had written it for `seconds`.
  static void Age(const std::string& path, int seconds) {
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    times[0].tv_sec -= seconds;
    times[1].tv_sec -= seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
};

TEST_F(AtomicSaveFileTest, TheOldFileStaysWholeUntilCloseThenTheNewOneIsInPlace) {
  VeskTest::WriteFile(PathIn("store.dat"), "old content");
  ASSERT_EQ(::chmod(PathIn("store.dat").c_str(), 0640), 0);
  {
    CAtomicSaveFile file(PathIn("STORE.DAT").c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(file.GetFilePath(), CString(PathIn("store.dat").c_str()));  // the path rule applies
    CArchive ar(&file, CArchive::store);
    ar << static_cast<DWORD>(0x01020304);
    ar.WriteString("new content");
    ar.Close();
    EXPECT_EQ(VeskTest::ReadFile(PathIn("store.dat")), "old content");
    EXPECT_EQ(Entries().size(), 2u);  // the target and one temporary beside it
    file.Close();
  }
  EXPECT_EQ(VeskTest::ReadFile(PathIn("store.dat")), std::string("\x04\x03\x02\x01new content", 15));
  EXPECT_EQ(Mode(PathIn("store.dat")), 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"store.dat"});

  // The end of a scope closes as CFile does.
  {
    CAtomicSaveFile file(PathIn("store.dat").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("third", 5);
  }
  EXPECT_EQ(VeskTest::ReadFile(PathIn("store.dat")), "third");
}

TEST_F(AtomicSaveFileTest, AbortOrAnExceptionLeavesTheOldFileAndNoTemporary) {
  VeskTest::WriteFile(PathIn("store.dat"), "old content");
  {
    CAtomicSaveFile file(PathIn("store.dat").c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("half", 4);
    file.Abort();
  }
  EXPECT_EQ(VeskTest::ReadFile(PathIn("store.dat")), "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"store.dat"});
  try {
    CAtomicSaveFile file(PathIn("store.dat").c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar.WriteString("half of a store");
    throw std::runtime_error("the serialiser failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(VeskTest::ReadFile(PathIn("store.dat")), "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"store.dat"});
}

TEST_F(AtomicSaveFileTest, ModesOpenFlagsAndFailures) {
  // Given bits hold whatever the old file had; a new file without given bits follows the umask.
  VeskTest::WriteFile(PathIn("secret.dat"), "x");
  ASSERT_EQ(::chmod(PathIn("secret.dat").c_str(), 0644), 0);
  CAtomicSaveFile(PathIn("secret.dat").c_str(), CFile::modeCreate | CFile::modeWrite, 0600).Close();
  EXPECT_EQ(Mode(PathIn("secret.dat")), 0600u);
  CAtomicSaveFile(PathIn("new.dat").c_str(), CFile::modeCreate | CFile::modeWrite, 0600).Close();
  EXPECT_EQ(Mode(PathIn("new.dat")), 0600u);
  const mode_t mask = ::umask(022);
  CAtomicSaveFile(PathIn("plain.dat").c_str(), CFile::modeCreate | CFile::modeWrite).Close();
  ::umask(mask);
  EXPECT_EQ(Mode(PathIn("plain.dat")), 0644u);

  CAtomicSaveFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(PathIn("a.dat").c_str(), CFile::modeRead, &error));
  EXPECT_FALSE(file.Open(PathIn("a.dat").c_str(), CFile::modeWrite, &error));
  EXPECT_FALSE(file.Open(PathIn("a.dat").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, &error));
  EXPECT_FALSE(file.Open(PathIn("missing/a.dat").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_PATH_NOT_FOUND));
  fs::create_directory(PathIn("folder"));
  EXPECT_FALSE(file.Open(PathIn("folder").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_FALSE(fs::exists(PathIn("a.dat")));
}

TEST_F(AtomicSaveFileTest, StaleTemporariesOfTheTargetGoAtItsNextSave) {
  VeskTest::WriteFile(PathIn("store.dat"), "old");
  // Left by saves killed before their rename: two old ones, one still being written elsewhere.
  const std::string staleA = PathIn(".store.dat.tmpAb12Cd"), staleB = PathIn(".store.dat.tmpZZZZZZ");
  const std::string fresh = PathIn(".store.dat.tmpFr3shh");
  // Not ours to remove: another target's temporary, another pattern, a link, a folder.
  const std::string otherTarget = PathIn(".other.dat.tmpAb12Cd"), otherPattern = PathIn(".store.dat.tmpAb12Cd.keep");
  const std::string link = PathIn(".store.dat.tmpLinkkk"), folder = PathIn(".store.dat.tmpFolder");
  for (const std::string& p : {staleA, staleB, fresh, otherTarget, otherPattern}) VeskTest::WriteFile(p, "partial");
  ASSERT_EQ(::symlink(PathIn("store.dat").c_str(), link.c_str()), 0);
  fs::create_directory(folder);
  for (const std::string& p : {staleA, staleB, otherTarget, otherPattern, link, folder}) Age(p, 2 * Platform::kStaleSaveSeconds);
  Age(fresh, Platform::kStaleSaveSeconds / 2);

  CAtomicSaveFile(PathIn("store.dat").c_str(), CFile::modeCreate | CFile::modeWrite).Close();
  EXPECT_FALSE(fs::exists(staleA));
  EXPECT_FALSE(fs::exists(staleB));
  for (const std::string& p : {fresh, otherTarget, otherPattern, folder}) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::is_symlink(link));

  // The whole-buffer form sweeps the same way.
  Age(fresh, Platform::kStaleSaveSeconds);
  EXPECT_TRUE(Platform::WriteFileAtomically(PathIn("store.dat"), std::string("new")));
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(otherTarget));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("store.dat")), "new");
}

}  // namespace
