// The import of a personal settings archive that the user asked for, applied as the program
// leaves over the bundled day: it takes the place of the exit's save and backup, and an archive
// that is missing, named outside the private folder or does not unpack whole changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "KorvixProgramFixture.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using KorvixTest::KorvixProgram;

class KorvixSettingsImport : public KorvixProgram {
 protected:
  void SetUp() override {
    KorvixProgram::SetUp();
    ASSERT_EQ(SaveLogin(), 0);
    net = PathIn("net");
    fs::create_directories(net);
    VeskTest::WriteFile(PathIn("App/etc/Basic/Push.ini"),
                        "[Backup]\nAutoBackType=2\nBackType=0\nNetPath=" + net + "\\\n");
    // A first session makes the user's private folder.
    std::string output;
    ASSERT_EQ(Run(1, &output), 0) << output;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(Dir() + "/.local", error)) {
      if (entry.path().filename() == "UserSetting.ini") folder = entry.path().parent_path();
    }
    ASSERT_FALSE(folder.empty());
  }

  // A zip made by Python's zipfile: a name ending in "/" is a folder entry (attributes 16).
  void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::string> argv = {"python3", "-c",
                                     "import sys, zipfile\n"
                                     "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                     "  for name, data in zip(sys.argv[2::2], sys.argv[3::2]):\n"
                                     "    info = zipfile.ZipInfo(name)\n"
                                     "    info.compress_type = zipfile.ZIP_DEFLATED\n"
                                     "    info.external_attr = 16 if name.endswith('/') else 0\n"
                                     "    z.writestr(info, data)\n",
                                     path};
    for (const auto& [name, data] : entries) argv.insert(argv.end(), {name, data});
    ASSERT_EQ(VeskTest::RunTool(argv), 0);
  }

  // The user asks for the archive (the settings file holding only the request), then a session
  // runs to its exit; what that session logged.
  std::string RunWithImportRequest(const std::string& archive) {
    VeskTest::WriteFile((folder / "UserSetting.ini").string(), "[AP]\r\nImportMySettingFile=" + archive + "\r\n");
    std::error_code error;
    fs::remove_all(net, error);
    fs::create_directories(net);
    const size_t before = ReadLog("Korvix").size();
    std::string output;
    EXPECT_EQ(Run(1, &output), 0) << output;
    return ReadLog("Korvix").substr(before);
  }

  bool NetFolderEmpty() const {
    std::error_code error;
    return fs::directory_iterator(net, error) == fs::directory_iterator();
  }

  std::string net;
  fs::path folder;  // the user's private configuration folder
};

TEST_F(KorvixSettingsImport, TheChosenArchiveReplacesTheSettingsAtExitInPlaceOfTheBackup) {
  const std::string settings = "[F7]\r\nREG_FieldWidth0=120\r\n";
  const std::string archive = PathIn("mine.zip");
  ASSERT_NO_FATAL_FAILURE(MakeArchive(archive, {{"UserSetting.ini", settings},
                                                {"Format.ini", "[Mine]\r\nKept=1\r\n"},
                                                {"Sub/", ""},
                                                {"Sub\\Deeper.ini", "[S]\r\nK=1\r\n"}}));
  const std::string log = RunWithImportRequest(archive);
  EXPECT_NE(log.find("個人化設定匯入完成"), std::string::npos) << log;
  // After the end line, as the backup is.
  EXPECT_LT(log.find("程式結束"), log.find("個人化設定匯入完成")) << log;
  EXPECT_EQ(log.find("個人化設定自動備份"), std::string::npos) << log;
  EXPECT_TRUE(NetFolderEmpty()) << "the settings were backed up as well";
  // The exit did not write over what was imported.
  EXPECT_EQ(VeskTest::ReadFile((folder / "UserSetting.ini").string()), settings);
  EXPECT_EQ(VeskTest::ReadFile((folder / "Sub" / "Deeper.ini").string()), "[S]\r\nK=1\r\n");
  // The display settings the exit saved first are replaced as well.
  EXPECT_EQ(VeskTest::ReadFile((folder / "Format.ini").string()), "[Mine]\r\nKept=1\r\n");
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder.parent_path(), error)) {
    EXPECT_EQ(entry.path().filename().string().find(".import"), std::string::npos) << entry.path();
  }
}

// Each failure is logged; the folder stays as it was, and the settings are saved (the request
// dropped) and backed up as at any exit.
TEST_F(KorvixSettingsImport, AnArchiveMissingRefusedOrClimbingOutChangesNothing) {
  // A sound archive beside the private folder, reached only by climbing out of it.
  ASSERT_NO_FATAL_FAILURE(MakeArchive((folder.parent_path() / "outside.zip").string(), {{"Marker.ini", "[M]\r\n"}}));
  // A first entry that would unpack, then one that climbs out.
  ASSERT_NO_FATAL_FAILURE(MakeArchive(PathIn("bad.zip"), {{"Good.ini", "[G]\r\n"}, {"..\\Escaped.ini", "[E]\r\n"}}));
  const struct {
    const char* name;
    std::string request;
    const char* reason;
  } cases[] = {
      {"missing archive", PathIn("gone.zip"), "找不到匯入檔"},
      {"name climbing out of the folder", "..\\outside.zip", "不在個人化路徑內"},
      {"entry climbing out", PathIn("bad.zip"), "無法解壓"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string log = RunWithImportRequest(c.request);
    const size_t failed = log.find("個人化設定匯入失敗: ");
    ASSERT_NE(failed, std::string::npos) << log;
    EXPECT_NE(log.substr(failed, log.find('\n', failed) - failed).find(c.reason), std::string::npos) << log;
    EXPECT_NE(log.find("個人化設定自動備份完成"), std::string::npos) << log;
    EXPECT_FALSE(NetFolderEmpty());
    EXPECT_EQ(StoredUserSetting("ImportMySettingFile"), "");
    std::error_code error;
    for (const char* name : {"Marker.ini", "Good.ini", "Escaped.ini"}) {
      EXPECT_FALSE(fs::exists(folder / name, error)) << name;
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Escaped.ini", error));
  }
}

}  // namespace
