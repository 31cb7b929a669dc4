// Zip archives of folders checked with Python's zipfile: what we write opens there, what it
// writes unpacks here, and no entry name gets a file written outside the target folder.
#include "ZipFolder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/MessageBox.h"

using namespace VeskUtility;

namespace {

// Lists an archive as "name|external attributes|content" lines, after zipfile's own CRC test.
const char kList[] = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
for i in z.infolist():
    print('%s|%d|%s' % (i.filename, i.external_attr, z.read(i).decode()))
)";

// Writes an archive from name=content arguments; a name ending in "/" is a folder entry, and
// "name|attributes=content" gives the entry exactly those external attributes.
const char kMake[] = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for arg in sys.argv[2:]:
        name, _, content = arg.partition('=')
        if '|' in name:
            name, _, attributes = name.partition('|')
            i = zipfile.ZipInfo(name); i.external_attr = int(attributes, 0); z.writestr(i, content)
        elif name.endswith('/'):
            i = zipfile.ZipInfo(name); i.external_attr = (0o40755 << 16) | 0x10; z.writestr(i, '')
        else:
            z.writestr(name, content)
)";

class ZipFolderTest : public VeskTest::TempDirTest {
 protected:
  std::vector<std::string> List(const std::string& archive) {
    std::string out;
    EXPECT_EQ(VeskTest::RunTool({VeskTest::Python(), "-c", kList, archive}, &out), 0);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < out.size()) {
      size_t end = out.find('\n', start);
      lines.push_back(out.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }
  void Make(const std::string& archive, std::vector<std::string> entries) {
    entries.insert(entries.begin(), {VeskTest::Python(), "-c", kMake, archive});
    ASSERT_EQ(VeskTest::RunTool(entries), 0);
  }
  static bool Exists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
  }
};

TEST_F(ZipFolderTest, ArchiveOpensWithPython) {
  VeskTest::WriteFile(PathIn("src/a.ini"), "[A]\nx=1\n");
  VeskTest::WriteFile(PathIn("src/S/b.ini"), "[B]\ny=2\n");
  ASSERT_TRUE(CreateZipFromDir(PathIn("src").c_str(), PathIn("out.zip").c_str(), 0));
  // The folder entry comes before its file; entries below the top are joined with "\".
  std::vector<std::string> expected = {"S/|16|", "S\\b.ini|0|[B]", "y=2", "", "a.ini|0|[A]", "x=1", ""};
  EXPECT_EQ(List(PathIn("out.zip")), expected);
  EXPECT_FALSE(Exists(PathIn("out.zip.partial")));
}

TEST_F(ZipFolderTest, ArchiveInsideItsOwnFolder) {
  VeskTest::WriteFile(PathIn("src/a.ini"), std::string(200000, 'a'));
  ASSERT_TRUE(CreateZipFromDir(PathIn("src").c_str(), PathIn("src/self.zip").c_str(), 1));
  EXPECT_EQ(List(PathIn("src/self.zip")), std::vector<std::string>{"a.ini|0|" + std::string(200000, 'a')});
}

TEST_F(ZipFolderTest, LeftOutFilesOnlyAtTheTop) {
  VeskTest::WriteFile(PathIn("src/group.SDB"), "db");
  VeskTest::WriteFile(PathIn("src/Korvix.log"), "log");
  VeskTest::WriteFile(PathIn("src/LOG/today.log"), "log");
  VeskTest::WriteFile(PathIn("src/Sub/Group.sdb"), "kept");
  VeskTest::WriteFile(PathIn("src/keep.ini"), "k");
  ASSERT_TRUE(CreateZipFromDir(PathIn("src").c_str(), PathIn("part.zip").c_str(), 0));
  std::vector<std::string> partial = {"Sub/|16|", "Sub\\Group.sdb|0|kept", "keep.ini|0|k"};
  EXPECT_EQ(List(PathIn("part.zip")), partial);
  ASSERT_TRUE(CreateZipFromDir(PathIn("src").c_str(), PathIn("all.zip").c_str(), 1));
  EXPECT_EQ(List(PathIn("all.zip")).size(), 7u);
}

TEST_F(ZipFolderTest, RoundTripReplacesLargerFiles) {
  VeskTest::WriteFile(PathIn("src/a.ini"), "short");
  VeskTest::WriteFile(PathIn("src/S/T/b.ini"), std::string(300000, 'b'));
  ASSERT_TRUE(CreateZipFromDir(PathIn("src").c_str(), PathIn("out.zip").c_str(), 1));
  VeskTest::WriteFile(PathIn("dst/a.ini"), std::string(5000, 'x'));
  ASSERT_TRUE(ExtractZIPFromDir(PathIn("out.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/a.ini")), "short");
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/S/T/b.ini")), std::string(300000, 'b'));
}

TEST_F(ZipFolderTest, EmptyFolderGivesEmptyArchive) {
  mkdir(PathIn("empty").c_str(), 0755);
  mkdir(PathIn("dst").c_str(), 0755);
  ASSERT_TRUE(CreateZipFromDir(PathIn("empty").c_str(), PathIn("e.zip").c_str(), 0));
  EXPECT_TRUE(List(PathIn("e.zip")).empty());
  EXPECT_TRUE(ExtractZIPFromDir(PathIn("e.zip").c_str(), PathIn("dst").c_str()));
}

TEST_F(ZipFolderTest, PythonArchiveExtracts) {
  // Python marks folders with Unix bits beside 0x10, and may list files without their folders.
  Make(PathIn("p.zip"), {"Conf/=", "Conf/Format.ini=[Price]", "Deep/er/x.ini=x", "top.ini=t"});
  mkdir(PathIn("dst").c_str(), 0755);
  ASSERT_TRUE(ExtractZIPFromDir(PathIn("p.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/Conf/Format.ini")), "[Price]");
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/Deep/er/x.ini")), "x");
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/top.ini")), "t");
}

// A folder is an entry whose attributes are exactly the folder attribute, or whose name ends in
// "/"; any other entry is a file with its data, even with the folder bit among other bits.
TEST_F(ZipFolderTest, OnlyExactFolderAttributesOrATrailingSlashMakeAFolder) {
  struct Case {
    const char* entry;
    const char* path;
    bool folder;
    const char* content;
  } cases[] = {
      {"G|0x30=abcd", "G", false, "abcd"},   {"F|0x10=", "F", true, ""},
      {"R|0x11=read", "R", false, "read"},   {"H|0x20=xyz", "H", false, "xyz"},
      {"D/|0=", "D", true, ""},              {"P/|0x20=", "P", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::filesystem::remove_all(PathIn("dst"));
    mkdir(PathIn("dst").c_str(), 0755);
    Make(PathIn("a.zip"), {c.entry});
    EXPECT_TRUE(ExtractZIPFromDir(PathIn("a.zip").c_str(), PathIn("dst").c_str()));
    const std::string path = PathIn("dst/") + c.path;
    struct stat st{};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(S_ISDIR(st.st_mode), c.folder);
    if (!c.folder) { EXPECT_EQ(VeskTest::ReadFile(path), c.content); }
  }
  // A file that cannot be made (a folder holds its name) fails the unpacking.
  std::filesystem::remove_all(PathIn("dst"));
  std::filesystem::create_directories(PathIn("dst/G"));
  Make(PathIn("a.zip"), {"G|0x30=abcd"});
  EXPECT_FALSE(ExtractZIPFromDir(PathIn("a.zip").c_str(), PathIn("dst").c_str()));
}

TEST_F(ZipFolderTest, EntriesOutsideTheTargetAreRefused) {
  mkdir(PathIn("dst").c_str(), 0755);
  const std::string outside = PathIn("outside.txt");
  const std::vector<std::string> names = {"../outside.txt", "..\\outside.txt", "ok/../../outside.txt", outside,
                                          "C:outside.txt",  "\\outside.txt"};
  for (const std::string& name : names) {
    Make(PathIn("bad.zip"), {name + "=pwned"});
    EXPECT_FALSE(ExtractZIPFromDir(PathIn("bad.zip").c_str(), PathIn("dst").c_str())) << name;
    EXPECT_FALSE(Exists(outside)) << name;
  }
}

// The system cuts a name at its first NUL byte, so "..<NUL>" is ".." to it whatever follows.
TEST_F(ZipFolderTest, AnEntryNameHoldingANulByteIsRefused) {
  mkdir(PathIn("dst").c_str(), 0755);
  const std::string outside = PathIn("outside.txt");
  const std::vector<std::string> names = {"..#/outside.txt", "ok/..#/..#/outside.txt", "..#outside.txt"};
  for (const std::string& name : names) {
    Make(PathIn("nul.zip"), {name + "=pwned"});
    // zipfile stops a name at a NUL, so the byte goes into both copies of the name afterwards.
    std::string bytes = VeskTest::ReadFile(PathIn("nul.zip"));
    size_t at = 0, marks = 0;
    while ((at = bytes.find(name, at)) != std::string::npos) {
      for (size_t k = 0; k < name.size(); ++k) {
        if (name[k] == '#') bytes[at + k] = '\0';
      }
      at += name.size();
      ++marks;
    }
    ASSERT_EQ(marks, 2u) << name;
    VeskTest::WriteFile(PathIn("nul.zip"), bytes);
    EXPECT_FALSE(ExtractZIPFromDir(PathIn("nul.zip").c_str(), PathIn("dst").c_str())) << name;
    EXPECT_FALSE(Exists(outside)) << name;
    EXPECT_FALSE(Exists(PathIn("dst/outside.txt"))) << name;
    std::remove(outside.c_str());
  }
}

TEST_F(ZipFolderTest, FailuresAreReported) {
  Platform::ClearMessageBoxLog();
  EXPECT_FALSE(CreateZipFromDir(PathIn("src").c_str(), PathIn("no/such/folder/x.zip").c_str(), 0));
  auto log = Platform::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "無法建立zip檔!");
  mkdir(PathIn("dst").c_str(), 0755);
  EXPECT_FALSE(ExtractZIPFromDir(PathIn("missing.zip").c_str(), PathIn("dst").c_str()));
  VeskTest::WriteFile(PathIn("junk.zip"), "PK\x03\x04 this is not an archive");
  EXPECT_FALSE(ExtractZIPFromDir(PathIn("junk.zip").c_str(), PathIn("dst").c_str()));
  // A damaged entry fails its checksum instead of leaving a wrong file.
  Make(PathIn("good.zip"), {"a.txt=" + std::string(2000, 'a')});
  std::string bytes = VeskTest::ReadFile(PathIn("good.zip"));
  size_t data = bytes.find("a.txt") + 5;
  for (size_t i = data + 2; i < data + 10; ++i) bytes[i] ^= 0x21;
  VeskTest::WriteFile(PathIn("bad.zip"), bytes);
  EXPECT_FALSE(ExtractZIPFromDir(PathIn("bad.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_FALSE(Exists(PathIn("dst/a.txt")));
}

// A file entry carries the file's last-write time in local time.
TEST_F(ZipFolderTest, FileEntriesCarryTheirLastWriteTime) {
  VeskTest::WriteFile(PathIn("src/a.ini"), "a");
  mkdir(PathIn("src/S").c_str(), 0755);
  const time_t written = 1765876542;  // an even second: the archive keeps two-second steps
  const utimbuf times{written, written};
  ASSERT_EQ(utime(PathIn("src/a.ini").c_str(), &times), 0);
  std::tm local{};
  ASSERT_NE(localtime_r(&written, &local), nullptr);
  char expected[64];
  std::snprintf(expected, sizeof expected, "a.ini|(%d, %d, %d, %d, %d, %d)", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  ASSERT_TRUE(CreateZipFromDir(PathIn("src").c_str(), PathIn("out.zip").c_str(), 1));
  std::string out;
  ASSERT_EQ(VeskTest::RunTool({VeskTest::Python(), "-c",
                               "import sys, zipfile\n"
                               "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print('%s|%s' % (i.filename, i.date_time))",
                               PathIn("out.zip")},
                              &out),
            0);
  EXPECT_NE(out.find(std::string(expected) + "\n"), std::string::npos) << out;
}

// A file that cannot be opened is shown with its path and stays in the archive as an empty
// entry; the archive is made all the same.
TEST_F(ZipFolderTest, AnUnreadableFileIsReportedAndLeftEmpty) {
  VeskTest::WriteFile(PathIn("src/a.ini"), "a");
  ASSERT_EQ(symlink(PathIn("src/gone.ini").c_str(), PathIn("src/b.ini").c_str()), 0);  // points nowhere
  Platform::ClearMessageBoxLog();
  ASSERT_TRUE(CreateZipFromDir(PathIn("src").c_str(), PathIn("out.zip").c_str(), 1));
  const auto log = Platform::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, " 無法建立檔案 " + PathIn("src/b.ini") + " !");
  EXPECT_TRUE(log[0].type & MB_ICONEXCLAMATION);
  EXPECT_EQ(List(PathIn("out.zip")), (std::vector<std::string>{"a.ini|0|a", "b.ini|0|"}));
}

// Writes an archive of entries made of one repeated byte: name=count:byte.
const char kMakeRepeated[] = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for arg in sys.argv[2:]:
        name, _, spec = arg.partition('=')
        count, _, byte = spec.partition(':')
        z.writestr(name, byte.encode() * int(count))
)";

// Writes an archive of files: name=path of the content.
const char kMakeFromFiles[] = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for arg in sys.argv[2:]:
        name, _, path = arg.partition('=')
        z.write(path, name)
)";

TEST_F(ZipFolderTest, ExtractionIsBoundedBySizeAndRatio) {
  mkdir(PathIn("dst").c_str(), 0755);
  // Four megabytes of one byte pack into a few kilobytes: a ratio no settings file reaches.
  ASSERT_EQ(VeskTest::RunTool({VeskTest::Python(), "-c", kMakeRepeated, PathIn("bomb.zip"), "small.ini=100:a",
                               "bomb.bin=4194304:0"}),
            0);
  ASSERT_LT(VeskTest::ReadFile(PathIn("bomb.zip")).size(), 16u * 1024);
  EXPECT_FALSE(ExtractZIPFromDir(PathIn("bomb.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/small.ini")), std::string(100, 'a'));  // written before the refusal
  EXPECT_FALSE(Exists(PathIn("dst/bomb.bin")));
  for (const auto& e : std::filesystem::directory_iterator(PathIn("dst")))
    EXPECT_EQ(e.path().filename().string().find(".partial"), std::string::npos) << e.path();

  struct RestoreLimits {
    ZipExtractLimits saved = GetZipExtractLimits();
    ~RestoreLimits() { SetZipExtractLimits(saved); }
  } restore;
  EXPECT_EQ(restore.saved.maxRatio, 200u);
  // The per-entry and total bounds, with text that packs only a few times.
  std::string text;
  for (int i = 0; text.size() < 700000; ++i) text += std::to_string(i * 7919 % 100003) + (i % 3 ? "," : "\n");
  VeskTest::WriteFile(PathIn("text.csv"), text);
  ASSERT_EQ(VeskTest::RunTool({VeskTest::Python(), "-c", kMakeFromFiles, PathIn("text.zip"), "one.csv=" + PathIn("text.csv"),
                               "two.csv=" + PathIn("text.csv")}),
            0);
  ZipExtractLimits limits;
  limits.maxEntryBytes = 600000;
  SetZipExtractLimits(limits);
  EXPECT_FALSE(ExtractZIPFromDir(PathIn("text.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_FALSE(Exists(PathIn("dst/one.csv")));
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 1 << 20;
  SetZipExtractLimits(limits);
  EXPECT_FALSE(ExtractZIPFromDir(PathIn("text.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/one.csv")), text);
  EXPECT_FALSE(Exists(PathIn("dst/two.csv")));
  SetZipExtractLimits(ZipExtractLimits{});
  EXPECT_TRUE(ExtractZIPFromDir(PathIn("text.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/two.csv")), text);
}

TEST_F(ZipFolderTest, LinksInsideTheTargetAreNeverFollowed) {
  mkdir(PathIn("dst").c_str(), 0755);
  mkdir(PathIn("outside").c_str(), 0755);
  VeskTest::WriteFile(PathIn("outside/Keep.ini"), "outside");
  ASSERT_EQ(symlink(PathIn("outside").c_str(), PathIn("dst/sub").c_str()), 0);
  ASSERT_EQ(symlink(PathIn("outside/Keep.ini").c_str(), PathIn("dst/link.ini").c_str()), 0);
  const std::vector<std::string> names = {"sub/x.ini", "SUB/x.ini", "sub/deeper/x.ini", "link.ini", "Link.INI",
                                          "sub/Keep.ini"};
  for (const std::string& name : names) {
    Make(PathIn("links.zip"), {name + "=pwned"});
    EXPECT_FALSE(ExtractZIPFromDir(PathIn("links.zip").c_str(), PathIn("dst").c_str())) << name;
    EXPECT_EQ(VeskTest::ReadFile(PathIn("outside/Keep.ini")), "outside") << name;
    EXPECT_FALSE(Exists(PathIn("outside/x.ini"))) << name;
    EXPECT_FALSE(Exists(PathIn("outside/deeper"))) << name;
  }
  Make(PathIn("links.zip"), {"sub/=", "sub/y.ini=y"});  // a folder entry through the link
  EXPECT_FALSE(ExtractZIPFromDir(PathIn("links.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_FALSE(Exists(PathIn("outside/y.ini")));
  struct stat st{};
  ASSERT_EQ(lstat(PathIn("dst/link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));  // the link itself stays as it was

  // A real folder is matched by the path rule, as the rest of the layer does.
  mkdir(PathIn("dst/Conf").c_str(), 0755);
  Make(PathIn("case.zip"), {"conf/a.ini=a"});
  EXPECT_TRUE(ExtractZIPFromDir(PathIn("case.zip").c_str(), PathIn("dst").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/Conf/a.ini")), "a");
}

}  // namespace
