#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/FileFind.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

namespace {

namespace fs = std::filesystem;

class FileSystemTest : public VeskTest::TempDirTest {
 protected:
  std::string Win(std::string path) const {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }
};

// --- the path rule ------------------------------------------------------------------------------

TEST_F(FileSystemTest, ResolvePathMatchesComponentsIgnoringCase) {
  VeskTest::WriteFile(PathIn("Basic/Push.ini"), "x");
  VeskTest::WriteFile(PathIn("Data/Sub Dir/File.TXT"), "y");
  struct Case {
    std::string given;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {Dir() + "/Basic/Push.ini", Dir() + "/Basic/Push.ini"},
      {Win(Dir()) + "\\basic\\PUSH.INI", Dir() + "/Basic/Push.ini"},
      {Dir() + "/BASIC\\push.ini", Dir() + "/Basic/Push.ini"},
      {Dir() + "//data\\\\sub dir/file.txt", Dir() + "/Data/Sub Dir/File.TXT"},
      {Dir() + "\\DATA\\", Dir() + "/Data/"},
      // The existing prefix resolves, the new tail stays as given.
      {Dir() + "\\basic\\New\\Later.ini", Dir() + "/Basic/New/Later.ini"},
      {Dir() + "/missing/BASIC/push.ini", Dir() + "/missing/BASIC/push.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::ResolvePath(c.given.c_str()), c.expected) << c.given;
}

TEST_F(FileSystemTest, ResolvePathPrefersTheExactName) {
  fs::create_directories(PathIn("Cfg"));
  fs::create_directories(PathIn("cfg"));
  fs::create_directories(PathIn("CFG"));
  EXPECT_EQ(Platform::ResolvePath(PathIn("cfg")), PathIn("cfg"));
  EXPECT_EQ(Platform::ResolvePath(PathIn("Cfg")), PathIn("Cfg"));
  // No exact match: the first of the candidates in byte order ("CFG" < "Cfg" < "cfg").
  EXPECT_EQ(Platform::ResolvePath(PathIn("cFg")), PathIn("CFG"));
}

// Walks through a folder changed more than two seconds ago are remembered; each change after that
// (a name removed, a name added, the folder replaced by another with the same time) shows at the
// next resolution, and between changes the memo answers.
TEST_F(FileSystemTest, ResolvePathMemoSeesEveryChangeOfTheFolder) {
  const std::string pics = PathIn("Pics");
  fs::create_directories(pics);
  VeskTest::WriteFile(pics + "/A.png", "a");
  const auto age = [&](int seconds) {
    fs::last_write_time(pics, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  };
  const auto resolvedTwice = [&](const std::string& given, const std::string& expected) {
    EXPECT_EQ(Platform::ResolvePath(given), expected) << given;
    const uint64_t hits = Platform::ResolvePathMemoHits();
    EXPECT_EQ(Platform::ResolvePath(given), expected) << given;
    EXPECT_EQ(Platform::ResolvePathMemoHits(), hits + 1) << "the memo answers " << given;
  };
  age(60);
  resolvedTwice(pics + "/a.PNG", pics + "/A.png");
  resolvedTwice(pics + "\\NEW.png", pics + "/NEW.png");

  // A name removed: the remaining case variant.
  VeskTest::WriteFile(pics + "/a.Png", "b");
  fs::remove(pics + "/A.png");
  EXPECT_EQ(Platform::ResolvePath(pics + "/a.PNG"), pics + "/a.Png");
  // A name added where the walk found none.
  age(50);
  resolvedTwice(pics + "/new.png", pics + "/new.png");
  VeskTest::WriteFile(pics + "/New.PNG", "c");
  EXPECT_EQ(Platform::ResolvePath(pics + "/new.png"), pics + "/New.PNG");

  // The folder replaced by another of the same name and time.
  age(40);
  resolvedTwice(pics + "/A.PNG", pics + "/a.Png");
  const auto time = fs::last_write_time(pics);
  fs::rename(pics, PathIn("Old"));
  fs::create_directories(pics);
  VeskTest::WriteFile(pics + "/a.pnG", "d");
  fs::last_write_time(pics, time);
  EXPECT_EQ(Platform::ResolvePath(pics + "/A.PNG"), pics + "/a.pnG");
  // A folder changed in the last two seconds is not trusted to show the next change: no memo.
  VeskTest::WriteFile(pics + "/b.png", "e");
  const uint64_t hits = Platform::ResolvePathMemoHits();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Platform::ResolvePath(pics + "/B.PNG"), pics + "/b.png");
  EXPECT_EQ(Platform::ResolvePathMemoHits(), hits);
}

TEST_F(FileSystemTest, ResolvePathRelativeAndDrivePrefixes) {
  VeskTest::WriteFile(PathIn("Rel/One.txt"), "1");
  const std::string old = fs::current_path();
  ASSERT_EQ(chdir(Dir().c_str()), 0);
  EXPECT_EQ(Platform::ResolvePath("rel\\one.TXT"), "Rel/One.txt");
  EXPECT_EQ(Platform::ResolvePath(".\\REL\\one.txt"), "./Rel/One.txt");
  ASSERT_EQ(chdir(old.c_str()), 0);
  EXPECT_EQ(Platform::ResolvePath(("C:" + Win(Dir()) + "\\rel\\one.txt").c_str()), PathIn("Rel/One.txt"));
  EXPECT_EQ(Platform::ResolvePath(""), "");
}

TEST_F(FileSystemTest, FileFunctionsUseThePathRule) {
  VeskTest::WriteFile(PathIn("Basic/Otr.ini"), "abc");
  EXPECT_TRUE(PathFileExists(Win(PathIn("BASIC/otr.INI")).c_str()));
  EXPECT_TRUE(PathIsDirectory(Win(PathIn("basic")).c_str()));
  EXPECT_FALSE(PathIsDirectory(PathIn("basic/otr.ini").c_str()));
  ULONGLONG size = 0;
  EXPECT_TRUE(Platform::FileSize(PathIn("basic\\OTR.ini").c_str(), &size));
  EXPECT_EQ(size, 3u);
  // Creating in a resolved folder puts the new entry next to the existing ones.
  EXPECT_TRUE(CreateDirectory(PathIn("BASIC\\Logs").c_str(), nullptr));
  EXPECT_TRUE(fs::is_directory(PathIn("Basic/Logs")));
  EXPECT_TRUE(CopyFile(PathIn("basic\\otr.ini").c_str(), PathIn("BASIC\\Copy.ini").c_str(), TRUE));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("Basic/Copy.ini")), "abc");
}

// --- Windows file functions and their error codes ----------------------------------------------

TEST_F(FileSystemTest, DirectoryFunctionsSetWindowsErrors) {
  EXPECT_TRUE(CreateDirectory(PathIn("A").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectory(PathIn("A").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectory(PathIn("No/Such/Parent").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  EXPECT_EQ(SHCreateDirectoryEx(nullptr, PathIn("X\\Y\\Z").c_str(), nullptr), 0);
  EXPECT_TRUE(fs::is_directory(PathIn("X/Y/Z")));
  EXPECT_EQ(SHCreateDirectoryEx(nullptr, PathIn("x\\y\\z").c_str(), nullptr), 183);  // already exists

  VeskTest::WriteFile(PathIn("X/Y/Z/f"), "1");
  EXPECT_FALSE(RemoveDirectory(PathIn("X/Y/Z").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(DeleteFile(PathIn("X/Y/Z").c_str()));  // a folder is not a file
  EXPECT_TRUE(DeleteFile(PathIn("x/y/z/F").c_str()));
  EXPECT_FALSE(DeleteFile(PathIn("x/y/z/F").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(RemoveDirectory(PathIn("X/Y/Z").c_str()));
}

TEST_F(FileSystemTest, CopyAndMoveRespectExistingTargets) {
  VeskTest::WriteFile(PathIn("src.txt"), "new");
  VeskTest::WriteFile(PathIn("dst.txt"), "old");
  EXPECT_FALSE(CopyFile(PathIn("src.txt").c_str(), PathIn("dst.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst.txt")), "old");
  EXPECT_TRUE(CopyFile(PathIn("src.txt").c_str(), PathIn("dst.txt").c_str(), FALSE));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst.txt")), "new");
  EXPECT_FALSE(CopyFile(PathIn("none.txt").c_str(), PathIn("x.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  VeskTest::WriteFile(PathIn("dst.txt"), "old");
  EXPECT_FALSE(MoveFile(PathIn("src.txt").c_str(), PathIn("dst.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileEx(PathIn("src.txt").c_str(), PathIn("dst.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst.txt")), "new");
  EXPECT_FALSE(fs::exists(PathIn("src.txt")));
  // A rename that only changes the case of a name is no clash with itself.
  EXPECT_TRUE(MoveFile(PathIn("dst.txt").c_str(), PathIn("DST.txt").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("DST.txt")), "new");
}

TEST_F(FileSystemTest, FileAttributes) {
  VeskTest::WriteFile(PathIn("f.txt"), "1");
  VeskTest::WriteFile(PathIn(".hidden"), "1");
  fs::create_directories(PathIn("d"));
  EXPECT_EQ(GetFileAttributes(PathIn("none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributes(PathIn("none/deeper").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(GetFileAttributes(PathIn("d").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(GetFileAttributes(PathIn("f.txt").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(GetFileAttributes(PathIn(".hidden").c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(SetFileAttributes(PathIn("f.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GetFileAttributes(PathIn("f.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(SetFileAttributes(PathIn("f.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(GetFileAttributes(PathIn("f.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(FileSystemTest, FolderTreesCopyAndRemove) {
  VeskTest::WriteFile(PathIn("src/a.ini"), "a");
  VeskTest::WriteFile(PathIn("src/sub/b.ini"), "b");
  VeskTest::WriteFile(PathIn("dst/a.ini"), "kept");
  EXPECT_TRUE(Platform::CopyFolderTree(PathIn("SRC").c_str(), PathIn("dst").c_str(), false));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/a.ini")), "kept");
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/sub/b.ini")), "b");
  EXPECT_TRUE(Platform::CopyFolderTree(PathIn("src").c_str(), PathIn("dst").c_str(), true));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/a.ini")), "a");
  EXPECT_FALSE(Platform::CopyFolderTree(PathIn("src").c_str(), PathIn("src/sub/inner").c_str()));

  EXPECT_TRUE(Platform::RemoveFolderTree(PathIn("DST").c_str()));
  EXPECT_FALSE(fs::exists(PathIn("dst")));
  EXPECT_TRUE(Platform::RemoveFolderTree(PathIn("dst").c_str()));  // already gone
  EXPECT_TRUE(fs::exists(PathIn("src/sub/b.ini")));
}

// --- atomic writes ------------------------------------------------------------------------------

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FileSystemTest, WriteFileAtomicallyReplacesAndKeepsMode) {
  VeskTest::WriteFile(PathIn("cfg/Core.ini"), "old contents");
  ASSERT_EQ(chmod(PathIn("cfg/Core.ini").c_str(), 0600), 0);
  const std::string data = "[Main]\r\nKey=1\r\n";
  EXPECT_TRUE(Platform::WriteFileAtomically(PathIn("CFG\\core.INI"), data));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("cfg/Core.ini")), data);
  struct stat st;
  ASSERT_EQ(stat(PathIn("cfg/Core.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Entries(PathIn("cfg")), std::vector<std::string>{"Core.ini"});
  // A new file under an existing folder.
  EXPECT_TRUE(Platform::WriteFileAtomically(PathIn("cfg/New.ini"), std::string("n")));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("cfg/New.ini")), "n");
}

TEST_F(FileSystemTest, FailedAtomicWriteLeavesTheOldStateAndNoTemporary) {
  // The target is a folder with content: the rename must fail and nothing may change.
  VeskTest::WriteFile(PathIn("cfg/Target/inner.txt"), "inner");
  VeskTest::WriteFile(PathIn("cfg/other.ini"), "other");
  EXPECT_FALSE(Platform::WriteFileAtomically(PathIn("cfg/Target"), std::string(100000, 'x')));
  EXPECT_NE(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("cfg/Target/inner.txt")), "inner");
  EXPECT_EQ(Entries(PathIn("cfg")), (std::vector<std::string>{"Target", "other.ini"}));
  // A missing folder fails before anything is written.
  EXPECT_FALSE(Platform::WriteFileAtomically(PathIn("nowhere/x.ini"), std::string("x")));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// --- times ------------------------------------------------------------------------------------

TEST_F(FileSystemTest, LastWriteTimeRoundTrips) {
  VeskTest::WriteFile(PathIn("t.txt"), "t");
  // 2020-01-02 03:04:05 UTC = 1577934245 s since 1970 = 132224078450000000 (0x01D5C1194AC40080)
  // in 100 ns since 1601 (Python's calendar.timegm).
  FILETIME ft;
  ft.dwHighDateTime = 0x01D5C119u;
  ft.dwLowDateTime = 0x4AC40080u;
  EXPECT_EQ(Platform::FileTimeToUnixNs(ft), 1577934245LL * 1000000000LL);
  ASSERT_TRUE(Platform::SetLastWriteTime(PathIn("T.TXT").c_str(), ft));
  struct stat st;
  ASSERT_EQ(stat(PathIn("t.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1577934245);
  FILETIME back{};
  ASSERT_TRUE(Platform::GetLastWriteTime(PathIn("t.txt").c_str(), &back));
  EXPECT_EQ(back.dwHighDateTime, ft.dwHighDateTime);
  EXPECT_EQ(back.dwLowDateTime, ft.dwLowDateTime);

  CFileFind find;
  ASSERT_TRUE(find.FindFile(PathIn("t.txt").c_str()));
  find.FindNextFile();
  CTime when;
  ASSERT_TRUE(find.GetLastWriteTime(when));
  EXPECT_EQ(when.GetTime(), 1577934245);
  EXPECT_FALSE(Platform::GetLastWriteTime(PathIn("none").c_str(), &back));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileTimeTest, ConvertsBeforeAndAfter1970) {
  auto ticks = [](const FILETIME& ft) { return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; };
  EXPECT_EQ(ticks(Platform::UnixNsToFileTime(0)), 116444736000000000ULL);
  EXPECT_EQ(ticks(Platform::UnixNsToFileTime(-1000000000LL)), 116444736000000000ULL - 10000000ULL);
  // 100 ns steps floor toward the past.
  EXPECT_EQ(ticks(Platform::UnixNsToFileTime(-1)), 116444736000000000ULL - 1);
  EXPECT_EQ(ticks(Platform::UnixNsToFileTime(199)), 116444736000000001ULL);
}

// --- folder searches --------------------------------------------------------------------------

class FileFindTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    VeskTest::WriteFile(PathIn("cfg/A.ini"), "aaaa");
    VeskTest::WriteFile(PathIn("cfg/b.INI"), "b");
    VeskTest::WriteFile(PathIn("cfg/c.txt"), "c");
    VeskTest::WriteFile(PathIn("cfg/noext"), "");
    VeskTest::WriteFile(PathIn("cfg/x.ini.bak"), "");
    fs::create_directories(PathIn("cfg/Sub"));
  }

  std::vector<std::string> Find(const std::string& pattern) {
    std::vector<std::string> names;
    CFileFind find;
    BOOL more = find.FindFile(pattern.c_str());
    while (more) {
      more = find.FindNextFile();
      names.push_back(find.GetFileName().GetString());
    }
    return names;
  }
};

TEST_F(FileFindTest, WildcardsMatchIgnoringCase) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Find(PathIn("CFG\\*.ini")), (V{"A.ini", "b.INI"}));
  EXPECT_EQ(Find(PathIn("cfg/*.INI")), (V{"A.ini", "b.INI"}));
  EXPECT_EQ(Find(PathIn("cfg\\?.TXT")), (V{"c.txt"}));
  EXPECT_EQ(Find(PathIn("cfg\\X.*")), (V{"x.ini.bak"}));
  EXPECT_EQ(Find(PathIn("cfg\\*.*")), (V{".", "..", "A.ini", "Sub", "b.INI", "c.txt", "noext", "x.ini.bak"}));
  EXPECT_EQ(Find(PathIn("cfg\\*")), (V{".", "..", "A.ini", "Sub", "b.INI", "c.txt", "noext", "x.ini.bak"}));
  EXPECT_EQ(Find(PathIn("cfg\\noext.*")), (V{"noext"}));
  EXPECT_EQ(Find(PathIn("cfg\\*i*.b?k")), (V{"x.ini.bak"}));
  EXPECT_EQ(Find(PathIn("cfg\\a.INI")), (V{"A.ini"}));
  EXPECT_EQ(Find(PathIn("cfg\\")), Find(PathIn("cfg\\*.*")));
}

TEST_F(FileFindTest, EntryDetails) {
  CFileFind find;
  ASSERT_TRUE(find.FindFile(PathIn("cfg\\*.*").c_str()));
  bool sawA = false, sawSub = false, sawDots = false;
  BOOL more = TRUE;
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots()) {
      sawDots = true;
      EXPECT_TRUE(find.IsDirectory());
      continue;
    }
    if (find.GetFileName() == "A.ini") {
      sawA = true;
      EXPECT_EQ(find.GetLength(), 4u);
      EXPECT_EQ(find.GetFileTitle(), "A");
      EXPECT_EQ(find.GetFilePath(), PathIn("cfg/A.ini").c_str());
      EXPECT_FALSE(find.IsDirectory());
    }
    if (find.GetFileName() == "Sub") {
      sawSub = true;
      EXPECT_TRUE(find.IsDirectory());
    }
  }
  EXPECT_TRUE(sawA && sawSub && sawDots);
  // The last entry stays readable after FindNextFile returned FALSE.
  EXPECT_EQ(find.GetFileName(), "x.ini.bak");
  EXPECT_FALSE(find.FindNextFile());
}

TEST_F(FileFindTest, NothingFound) {
  CFileFind find;
  EXPECT_FALSE(find.FindFile(PathIn("cfg\\*.xml").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(find.FindFile(PathIn("none\\*.*").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(find.GetFileName(), "");
}

TEST_F(FileFindTest, FindFirstFileWalksTheSameEntries) {
  WIN32_FIND_DATA data;
  HANDLE h = FindFirstFile(PathIn("Cfg\\*.ini").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::vector<std::string> names{data.cFileName};
  EXPECT_EQ(data.nFileSizeLow, 4u);
  while (FindNextFile(h, &data)) names.push_back(data.cFileName);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  EXPECT_EQ(names, (std::vector<std::string>{"A.ini", "b.INI"}));
  EXPECT_EQ(FindFirstFile(PathIn("cfg\\*.xml").c_str(), &data), INVALID_HANDLE_VALUE);
}

TEST(FileNamePatternTest, Rules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.ini", "Push.INI", true},   {"*.ini", "Push.ini.bak", false}, {"*.*", "README", true},
      {"a?c", "ABC", true},          {"a?c", "ac", false},             {"*", "", true},
      {"UserSettingBak_*.ini", "usersettingbak_20240101.ini", true},   {"*.", "x", true}, {"*.", "x.y", false},
      {"**a", "bba", true},          {"a*b*c", "aXbYbZc", true},       {"a*b*c", "aXbYbZ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::MatchFileNamePattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// --- folders ------------------------------------------------------------------------------------

TEST_F(FileSystemTest, SpecialFoldersMapToXdg) {
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE));
  EXPECT_EQ(std::string(path), PathIn(".local/share"));
  ASSERT_EQ(SHGetFolderPath(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(std::string(path), PathIn(".local/share"));
  EXPECT_FALSE(fs::exists(PathIn("Desktop")));
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_DESKTOP | CSIDL_FLAG_CREATE, FALSE));
  EXPECT_EQ(std::string(path), PathIn("Desktop"));
  EXPECT_TRUE(fs::is_directory(PathIn("Desktop")));
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, CSIDL_WINDOWS, FALSE));

  LPITEMIDLIST list = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &list), S_OK);
  ASSERT_TRUE(SHGetPathFromIDList(list, path));
  EXPECT_EQ(std::string(path), PathIn("Desktop"));
  ILFree(list);
}

TEST_F(FileSystemTest, InstallationAndTemporaryFolders) {
  setenv("VESK_INSTALL_DIR", (Dir() + "/inst/").c_str(), 1);
  EXPECT_EQ(Platform::InstallDir(), PathIn("inst"));
  EXPECT_EQ(Platform::ResourcesDir(), PathIn("inst/resources"));
  unsetenv("VESK_INSTALL_DIR");
  char exe[MAX_PATH];
  const DWORD n = GetModuleFileName(nullptr, exe, MAX_PATH);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(Platform::InstallDir(), fs::path(exe).parent_path().string());

  setenv("TMPDIR", Dir().c_str(), 1);
  char temp[MAX_PATH];
  const DWORD len = GetTempPath(MAX_PATH, temp);
  EXPECT_EQ(std::string(temp), Dir() + "/");
  EXPECT_EQ(len, Dir().size() + 1);
  EXPECT_EQ(GetTempPath(3, temp), Dir().size() + 2);  // too small: the size needed
  char name[MAX_PATH];
  const UINT number = GetTempFileName(Dir().c_str(), "VSK", 0, name);
  EXPECT_NE(number, 0u);
  EXPECT_TRUE(fs::exists(name));
  EXPECT_EQ(fs::path(name).filename().string().rfind("VSK", 0), 0u);
  unsetenv("TMPDIR");
}

}  // namespace
