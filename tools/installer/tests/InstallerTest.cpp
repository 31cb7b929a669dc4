#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TFm_Main.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Process.h"
#include "platform/ProfileFile.h"
#include "platform/Sync.h"
#include "platform/TestUi.h"

namespace {

namespace fs = std::filesystem;

// The installation lies in <tmp>/Programs/Korvix, so <tmp>/Programs stands for the program files
// folder; the per-user data folder is <tmp>/.local/share.
class InstallerTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    fs::create_directories(PathIn("Programs/Korvix"));
    setenv("VESK_INSTALL_DIR", PathIn("Programs/Korvix").c_str(), 1);
    char buffer[4096];
    m_oldCwd = getcwd(buffer, sizeof buffer) ? buffer : "/";
  }
  void TearDown() override {
    (void)chdir(m_oldCwd.c_str());
    unsetenv("VESK_INSTALL_DIR");
    VeskTest::TempDirTest::TearDown();
  }

  // A RAR archive from the fixtures' RAR 4 store writer, in `folder`.
  void MakeRar(const std::string& path, const std::string& specJson) {
    VeskTest::WriteFile(path + ".json", specJson);
    EXPECT_EQ(Run({VeskTest::Python(), VeskTest::FixturePath("rar/rar4_store.py"), path, path + ".json"}), 0);
  }
  static int Run(const std::vector<std::string>& argv, const std::string& cwd = "") {
    Platform::SpawnOptions options;
    options.workingDirectory = cwd;
    HANDLE child = Platform::SpawnProcess(argv, options);
    if (!child) return -1;
    WaitForSingleObject(child, 30000);
    DWORD code = 255;
    GetExitCodeProcess(child, &code);
    CloseHandle(child);
    return static_cast<int>(code);
  }

  // Runs the form from `cwd` until it closes; its exit code.
  int RunForm(const std::string& cwd, const char* mode, const char* package, TFm_Main** keep = nullptr) {
    fs::create_directories(cwd);
    EXPECT_EQ(chdir(cwd.c_str()), 0);
    Platform::VirtualClock clock(1700000000000);
    TFm_Main form(mode, package);
    EXPECT_TRUE(form.CreateForm());
    form.Label().GetWindowText(m_labelAtStart);
    m_barVisibleAtStart = form.Progress().IsWindowVisible();
    Platform::AdvanceClockAndPump(clock, 1999);
    EXPECT_TRUE(form.GetSafeHwnd() != nullptr);  // nothing before two seconds
    Platform::AdvanceClockAndPump(clock, 1);
    EXPECT_TRUE(form.GetSafeHwnd() == nullptr);  // closed after its one job
    (void)keep;
    m_reason = form.Reason();
    return form.ExitCode();
  }

  std::string m_oldCwd;
  std::string m_reason;
  CString m_labelAtStart;
  bool m_barVisibleAtStart = false;
};

const char* const kGoodPackage =
    R"J([{"name":"Korvix(A)","kind":"dir"},{"name":"Korvix(A)/Korvix","data":"new program"},)J"
    R"J({"name":"Korvix(A)/etc/Basic/Push.ini","data":"[Push]"}])J";

TEST_F(InstallerTest, CopyOutsideTheProgramFilesUnpacksBesideTheSetupFolderAndKeepsExistingFiles) {
  MakeRar(PathIn("Apps/Setup/pkg.rar"), kGoodPackage);
  VeskTest::WriteFile(PathIn("Apps/Korvix(A)/Korvix"), "user's own copy");
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Copy", "pkg"), 0);
  EXPECT_STREQ(m_labelAtStart, "準備安裝程式");
  EXPECT_TRUE(m_barVisibleAtStart);
  const std::string ini = PathIn("Apps/Setup/Upgrex.ini");
  EXPECT_STREQ(Platform::ReadProfileString(ini.c_str(), "System", "EnableOtherPath", "").GetString(), "1");
  EXPECT_EQ(std::string(Platform::ReadProfileString(ini.c_str(), "System", "ROOTPATH", "").GetString()),
            PathIn("Apps/"));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("Apps/Korvix(A)/Korvix")), "user's own copy");
  EXPECT_EQ(VeskTest::ReadFile(PathIn("Apps/Korvix(A)/etc/Basic/Push.ini")), "[Push]");
}

// A double click on the top strip ends the tool before its job; the bar counts files, not bytes.
TEST_F(InstallerTest, ADoubleClickOnTheTopStripClosesAtOnceAndTheBarCountsFiles) {
  MakeRar(PathIn("Apps/Setup/pkg.rar"), kGoodPackage);
  ASSERT_EQ(chdir(PathIn("Apps/Setup").c_str()), 0);
  Platform::VirtualClock clock(1700000000000);
  TFm_Main form("Copy", "pkg");
  ASSERT_TRUE(form.CreateForm());
  form.UnpackProgress(2, 5, 1000, 99999);
  int lower = -1, upper = -1;
  form.Progress().GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 5);
  EXPECT_EQ(form.Progress().GetPos(), 2);
  Platform::AdvanceClockAndPump(clock, 500);
  POINT strip{5, 1};  // on the strip, above its label
  form.ClientToScreen(&strip);
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    Platform::SendMouseInput(message, strip);
    Platform::PumpUntilIdle();
  }
  EXPECT_EQ(form.GetSafeHwnd(), nullptr) << "closed by the double click";
  Platform::AdvanceClockAndPump(clock, 2000);
  EXPECT_FALSE(fs::exists(PathIn("Apps/Setup/Upgrex.ini"))) << "the job never ran";
  EXPECT_FALSE(fs::exists(PathIn("Apps/Korvix(A)")));
}

TEST_F(InstallerTest, CopyBelowTheProgramFilesUnpacksIntoThePerUserFolder) {
  MakeRar(PathIn("Programs/Setup/pkg.rar"), kGoodPackage);
  EXPECT_EQ(RunForm(PathIn("Programs/Setup"), "Copy", "pkg"), 0);
  const std::string ini = PathIn("Programs/Setup/Upgrex.ini");
  EXPECT_STREQ(Platform::ReadProfileString(ini.c_str(), "System", "EnableOtherPath", "").GetString(), "0");
  EXPECT_EQ(std::string(Platform::ReadProfileString(ini.c_str(), "System", "ROOTPATH", "").GetString()),
            PathIn(".local/share/"));
  EXPECT_EQ(VeskTest::ReadFile(PathIn(".local/share/Korvix(A)/Korvix")), "new program");
}

TEST_F(InstallerTest, OneBadEntryRefusesThePackageWholeAndWritesNothing) {
  struct Case {
    const char* what;
    const char* spec;
    const char* named;  // what the reason names
  } cases[] = {
      {"parent path", R"J([{"name":"pkg/a","data":"a"},{"name":"pkg/../../escaped","data":"x"}])J", "pkg/../../escaped"},
      {"absolute path", R"J([{"name":"pkg/a","data":"a"},{"name":"/tmp/korvixmagr-absolute","data":"x"}])J",
       "/tmp/korvixmagr-absolute"},
      {"bad CRC", R"J([{"name":"pkg/a","data":"a"},{"name":"pkg/b","data":"b","bad_crc":true}])J", "pkg/b"},
      {"link", R"J([{"name":"pkg/a","data":"a"},{"name":"pkg/l","kind":"link","target":"/etc"}])J", "pkg/l"},
      {"a file, then an entry below it", R"J([{"name":"pkg/a","data":"a"},{"name":"pkg/a/b","data":"b"}])J", "pkg/a/b"},
      {"a file and a folder of one name", R"J([{"name":"pkg/a","data":"a"},{"name":"pkg/a","kind":"dir"}])J", "pkg/a"},
      {"one file twice", R"J([{"name":"pkg/a","data":"a"},{"name":"pkg//a","data":"b"}])J", "pkg/a"},
      {"a folder, then a file of its name", R"J([{"name":"pkg/a","kind":"dir"},{"name":"pkg/a","data":"a"}])J", "pkg/a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(PathIn("Apps"));
    MakeRar(PathIn("Apps/Setup/bad.rar"), c.spec);
    EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Copy", "bad"), TFm_Main::kExitRefused);
    EXPECT_FALSE(m_reason.empty());
    EXPECT_NE(m_reason.find(c.named), std::string::npos) << m_reason;
    EXPECT_FALSE(fs::exists(PathIn("Apps/pkg")));
    EXPECT_FALSE(fs::exists(PathIn("escaped")));
    EXPECT_FALSE(fs::exists("/tmp/korvixmagr-absolute"));
    // the settings are written all the same
    EXPECT_TRUE(fs::exists(PathIn("Apps/Setup/Upgrex.ini")));
  }
  // A missing archive fails.
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Copy", "missing"), TFm_Main::kExitFailed);
}

// A file on the disk where the package needs a folder: refused before any entry is written.
TEST_F(InstallerTest, AnEntryThatClashesWithTheDiskRefusesThePackageBeforeAnyWrite) {
  VeskTest::WriteFile(PathIn("Apps/pkg/a"), "the user's file");
  MakeRar(PathIn("Apps/Setup/clash.rar"), R"J([{"name":"pkg/c","data":"c"},{"name":"pkg/a/b","data":"b"}])J");
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Copy", "clash"), TFm_Main::kExitRefused);
  EXPECT_FALSE(fs::exists(PathIn("Apps/pkg/c")));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("Apps/pkg/a")), "the user's file");
}

// What stands on the disk where a package file goes and is no file (a folder, a link, one that
// points nowhere) is left alone, and the installer says which entries it did not write.
TEST_F(InstallerTest, AFolderOrALinkWhereAFileGoesIsNamedAsNotWritten) {
  fs::create_directories(PathIn("Apps/pkg/a"));
  fs::create_symlink(PathIn("nowhere"), PathIn("Apps/pkg/b"));
  MakeRar(PathIn("Apps/Setup/stand.rar"),
          R"J([{"name":"pkg/a","data":"a"},{"name":"pkg/b","data":"b"},{"name":"pkg/c","data":"c"}])J");
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Copy", "stand"), TFm_Main::kExitFailed);
  EXPECT_NE(m_reason.find("pkg/a"), std::string::npos) << m_reason;
  EXPECT_NE(m_reason.find("pkg/b"), std::string::npos) << m_reason;
  EXPECT_EQ(m_reason.find("pkg/c"), std::string::npos) << m_reason;
  EXPECT_TRUE(fs::is_directory(PathIn("Apps/pkg/a")));
  EXPECT_TRUE(fs::is_symlink(PathIn("Apps/pkg/b")));
  EXPECT_FALSE(fs::exists(PathIn("nowhere")));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("Apps/pkg/c")), "c");
  // A file of the user's there is kept as ever, and that is no failure.
  fs::remove_all(PathIn("Apps/pkg"));
  VeskTest::WriteFile(PathIn("Apps/pkg/a"), "the user's");
  MakeRar(PathIn("Apps/Setup/keep.rar"), R"J([{"name":"pkg/a","data":"a"}])J");
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Copy", "keep"), 0);
  EXPECT_TRUE(m_reason.empty()) << m_reason;
  EXPECT_EQ(VeskTest::ReadFile(PathIn("Apps/pkg/a")), "the user's");
}

TEST_F(InstallerTest, ModeWordsCompareWithCaseAfterTrimming) {
  MakeRar(PathIn("Apps/Setup/pkg.rar"), kGoodPackage);
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "copy", "pkg"), 0);
  EXPECT_FALSE(fs::exists(PathIn("Apps/Korvix(A)")));
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), " Copy", "pkg"), 0);
  EXPECT_STREQ(m_labelAtStart, "移除程式中....");
  EXPECT_FALSE(m_barVisibleAtStart);
  EXPECT_TRUE(fs::exists(PathIn("Apps/Korvix(A)/Korvix")));
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "DEL", "Korvix(A)"), 0);
  EXPECT_TRUE(fs::exists(PathIn("Apps/Korvix(A)/Korvix")));
}

TEST_F(InstallerTest, DelRemovesReadOnlyContentOfAPlainNameOnlyAndFollowsNoLink) {
  VeskTest::WriteFile(PathIn("Apps/pkg/sub/ro.txt"), "r");
  VeskTest::WriteFile(PathIn("Apps/pkg/.hidden"), "h");
  chmod(PathIn("Apps/pkg/sub/ro.txt").c_str(), 0444);
  chmod(PathIn("Apps/pkg/sub").c_str(), 0555);
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Del", "pkg"), 0);
  EXPECT_FALSE(fs::exists(PathIn("Apps/pkg")));

  VeskTest::WriteFile(PathIn("Apps/keep/file"), "k");
  for (const char* name : {"", ".", "..", "keep/file", "..\\Apps"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Del", name), TFm_Main::kExitRefused);
  }
  EXPECT_TRUE(fs::exists(PathIn("Apps/keep/file")));
  EXPECT_TRUE(fs::exists(PathIn("Apps/Setup")));

  // A package folder that is a link: the link goes, what it points at stays.
  VeskTest::WriteFile(PathIn("outside/precious"), "p");
  fs::create_directory_symlink(PathIn("outside"), PathIn("Apps/linked"));
  EXPECT_EQ(RunForm(PathIn("Apps/Setup"), "Del", "linked"), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(PathIn("Apps/linked"))));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("outside/precious")), "p");
}

TEST_F(InstallerTest, TheProgramExitsNonZeroWhenItRefuses) {
  const std::string program = fs::read_symlink("/proc/self/exe").parent_path().string() + "/KorvixMagr";
  MakeRar(PathIn("Apps/Setup/bad.rar"), R"J([{"name":"../x","data":"x"}])J");
  MakeRar(PathIn("Apps/Setup/pkg.rar"), kGoodPackage);
  EXPECT_EQ(Run({program, "--headless", "Copy", "bad"}, PathIn("Apps/Setup")), TFm_Main::kExitRefused);
  EXPECT_EQ(Run({program, "--headless", "Copy", "pkg"}, PathIn("Apps/Setup")), 0);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("Apps/Korvix(A)/Korvix")), "new program");
}

}  // namespace
