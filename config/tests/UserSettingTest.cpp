#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "CCommodityLinkGroup.h"
#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "FreshConfigState.h"
#include "SettingFileStore.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

using namespace VeskConfig;
namespace fs = std::filesystem;

namespace {

constexpr int64_t kNow = 1627263015123;  // 2021-07-26 09:30:15.123 in Taipei

class UserSettings : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    VeskTest::UseTaipeiTime();
    fs::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(SetPrivateLoginID("U1"));
    ASSERT_TRUE(SetPrivateConfigType(CONFIG_PATH_PUBLIC, "", FALSE));
    privateDir = GetPrivateConfigDir();
    backupDir = privateDir + "/Template/UserSetting";
  }
  VeskConfigTest::FreshConfigState fresh;
  std::string privateDir, backupDir;
};

TEST_F(UserSettings, LoadCreatesTheFileAndSettersSaveWhatWasSet) {
  auto& us = CUserSetting::Instance();
  ASSERT_TRUE(us.LoadFile());
  EXPECT_TRUE(fs::exists(privateDir + "/UserSetting.ini"));
  EXPECT_EQ(us.GetInt("Missing", 42, "F7"), 42);
  CString key;
  key.Format("REG_FieldWidth%d", 0);
  EXPECT_TRUE(us.SetInt(120, key, "F7"));
  us.SaveToFile();
  EXPECT_EQ(VeskTest::ReadFile(privateDir + "/UserSetting.ini"), "[F7]\r\nREG_FieldWidth0=120\r\n");
  // The alert hint switch lives here too.
  CGlobalSetting::Instance().SetIsAlarmShowHintDlg(TRUE);
  EXPECT_EQ(us.GetInt("AlarmIsShowHintDlg", 0, "ALARM"), 1);
  // A reset drops unsaved values and reads the file again.
  us.SetString("temp", "K", "S");
  ASSERT_TRUE(us.ResetAndLoadContent());
  EXPECT_EQ(us.GetString("K", "none", "S"), "none");
  EXPECT_EQ(us.GetInt("REG_FieldWidth0", 0, "F7"), 120);
}

// A torn write leaves zero-filled blocks: such a file is no settings text. It is kept aside under
// a dated name, whole, and the program starts over from defaults on a fresh file, which the exit
// save then fills; the next load, of a good file, sets nothing aside.
TEST_F(UserSettings, ADamagedFileIsKeptAsideWholeBeforeDefaultsReplaceIt) {
  Platform::VirtualClock clock(kNow);
  const std::string file = privateDir + "/UserSetting.ini";
  fs::create_directories(privateDir);
  std::string damaged = "[F7]\r\nREG_FieldWidth0=120\r\n";
  damaged += std::string(4096, '\0');
  VeskTest::WriteFile(file, damaged);
  auto& us = CUserSetting::Instance();
  ASSERT_TRUE(us.LoadFile());
  EXPECT_EQ(std::string(us.GetSetAsidePath()), file + ".damaged-20210726-093015");
  EXPECT_EQ(VeskTest::ReadFile(file + ".damaged-20210726-093015"), damaged);
  EXPECT_EQ(us.GetInt("REG_FieldWidth0", 7, "F7"), 7) << "defaults, not a guess from the damaged bytes";
  us.SetInt(3, "K", "S");
  us.SaveToFile();
  EXPECT_EQ(VeskTest::ReadFile(file), "[S]\r\nK=3\r\n");
  ASSERT_TRUE(us.ResetAndLoadContent());
  EXPECT_TRUE(us.GetSetAsidePath().IsEmpty());
  // A second damaged file of the same second does not take the first one's place.
  VeskTest::WriteFile(file, std::string(10, '\0'));
  ASSERT_TRUE(us.ResetAndLoadContent());
  EXPECT_EQ(std::string(us.GetSetAsidePath()), file + ".damaged-20210726-093015-2");
  EXPECT_EQ(VeskTest::ReadFile(file + ".damaged-20210726-093015"), damaged);
  // A file cut short is readable text without a NUL, but its last line has no end: it goes aside
  // as well, and its half key is no setting.
  const std::string cut = "[F7]\r\nREG_FieldWidth0=120\r\nREG_FieldWidth1=9";
  VeskTest::WriteFile(file, cut);
  ASSERT_TRUE(us.ResetAndLoadContent());
  EXPECT_EQ(std::string(us.GetSetAsidePath()), file + ".damaged-20210726-093015-3");
  EXPECT_EQ(VeskTest::ReadFile(file + ".damaged-20210726-093015-3"), cut);
  EXPECT_EQ(us.GetInt("REG_FieldWidth1", 7, "F7"), 7);
  // Neither an empty file nor a whole one is set aside.
  for (const char* good : {"", "[F7]\r\nREG_FieldWidth0=120\r\n", "[F7]\nREG_FieldWidth0=120\n"}) {
    VeskTest::WriteFile(file, good);
    ASSERT_TRUE(us.ResetAndLoadContent());
    EXPECT_TRUE(us.GetSetAsidePath().IsEmpty()) << good;
  }
}

// A settings file that is no file at all (a named pipe, a link to a device, a folder) is set aside
// as it stands, without being opened (a pipe would hold the start until something wrote to it,
// /dev/zero never ends), and a new file of the usual mode takes its place, for each store.
TEST_F(UserSettings, ANonFileInASettingsFilesPlaceIsSetAsideUnopened) {
  Platform::VirtualClock clock(kNow);
  fs::create_directories(privateDir);
  const std::string reference = privateDir + "/reference";
  ASSERT_TRUE(Platform::WriteFileAtomically(reference.c_str(), "", 0));
  const fs::perms usual = fs::status(reference).permissions();
  struct SCase {
    const char* what;
    std::function<void(const std::string&)> make;
    fs::file_type kept;
  } const cases[] = {
      {"named pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"link to /dev/zero", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }, fs::file_type::symlink},
      {"folder", [](const std::string& f) { fs::create_directory(f); }, fs::file_type::directory},
  };
  struct SStore {
    const char* name;
    std::function<BOOL()> load;
    std::function<const CString&()> aside;
  } const stores[] = {
      {"UserSetting.ini", [] { return CUserSetting::Instance().LoadFile(); },
       []() -> const CString& { return CUserSetting::Instance().GetSetAsidePath(); }},
      {"CommodityLinkGroup.ini", [] { return CCommodityLinkGroup::Instance().LoadFile(); },
       []() -> const CString& { return CCommodityLinkGroup::Instance().GetSetAsidePath(); }},
  };
  int round = 0;
  for (const SStore& store : stores) {
    for (const SCase& c : cases) {
      const std::string file = privateDir + "/" + store.name;
      fs::remove(file);
      c.make(file);
      ASSERT_TRUE(store.load()) << store.name << ", " << c.what;
      const std::string aside = store.aside().GetString();
      EXPECT_EQ(aside.rfind(file + ".damaged-20210726-093015", 0), 0u) << store.name << ", " << c.what;
      EXPECT_EQ(fs::symlink_status(aside).type(), c.kept) << store.name << ", " << c.what;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << store.name << ", " << c.what;
      EXPECT_EQ(fs::status(file).permissions(), usual) << store.name << ", " << c.what;
      ++round;
    }
  }
  EXPECT_EQ(round, 6);
}

// Files whose text other readers judge are set aside for their kind alone.
TEST_F(UserSettings, OnlyTheKindOfAFileIsJudgedWhenItsTextIsNot) {
  Platform::VirtualClock clock(kNow);
  fs::create_directories(privateDir);
  const std::string file = privateDir + "/Color.ini";
  VeskTest::WriteFile(file, std::string("[Color]\r\n", 9) + std::string(3, '\0'));
  CString aside;
  EXPECT_TRUE(SetAsideDamagedSettingsFile(file.c_str(), false, aside));
  EXPECT_TRUE(aside.IsEmpty());
  EXPECT_TRUE(fs::is_regular_file(file));
  fs::remove(file);
  fs::create_symlink("/dev/zero", file);
  EXPECT_TRUE(SetAsideDamagedSettingsFile(file.c_str(), false, aside));
  EXPECT_EQ(std::string(aside), file + ".damaged-20210726-093015");
  EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
  EXPECT_TRUE(SetAsideDamagedSettingsFile((privateDir + "/Missing.ini").c_str(), false, aside));
  EXPECT_TRUE(aside.IsEmpty());
}

TEST_F(UserSettings, ExitSavesBacksUpByLocalDateAndPrunesOldBackups) {
  Platform::VirtualClock clock(kNow);
  const int64_t day = 86400LL * 1000;
  for (const auto& [name, age] : {std::pair{"UserSettingBak_20210625.ini", 31 * day},
                                  std::pair{"UserSettingBak_20210627.ini", 29 * day}}) {
    const std::string path = backupDir + "/" + name;
    VeskTest::WriteFile(path, "[old]\r\n");
    ASSERT_TRUE(Platform::SetLastWriteTime(path.c_str(), Platform::UnixNsToFileTime((kNow - age) * 1000000)));
  }
  auto& us = CUserSetting::Instance();
  ASSERT_TRUE(us.LoadFile());
  us.SetInt(1, "A", "S");
  // No order-report date is set: the backup carries today's local date, not 00000000.
  EXPECT_EQ(std::string(us.GetBackupPath()), backupDir + "/UserSettingBak_20210726.ini");
  us.SaveOnExit();
  EXPECT_EQ(VeskTest::ReadFile(privateDir + "/UserSetting.ini"), "[S]\r\nA=1\r\n");
  EXPECT_EQ(VeskTest::ReadFile(backupDir + "/UserSettingBak_20210726.ini"), "[S]\r\nA=1\r\n");
  EXPECT_FALSE(fs::exists(backupDir + "/UserSettingBak_20210625.ini"));
  EXPECT_TRUE(fs::exists(backupDir + "/UserSettingBak_20210627.ini"));

  CGlobalSetting::Instance().SetOTRDate((2021 << 16) | (8 << 8) | 2);
  EXPECT_EQ(std::string(us.GetBackupPath()), backupDir + "/UserSettingBak_20210802.ini");
}

TEST_F(UserSettings, ImportedSettingsAreNotOverwrittenAtExit) {
  VeskTest::WriteFile(privateDir + "/UserSetting.ini", "[S]\r\nA=5\r\n");
  auto& us = CUserSetting::Instance();
  ASSERT_TRUE(us.LoadFile());
  us.SetIsImportMySetting(TRUE);
  us.SetInt(9, "A", "S");
  us.SaveOnExit();
  EXPECT_EQ(VeskTest::ReadFile(privateDir + "/UserSetting.ini"), "[S]\r\nA=5\r\n");
  EXPECT_FALSE(fs::exists(backupDir));
}

TEST_F(UserSettings, ResetToStartForgetsTheFileAndTheExit) {
  const std::string file = privateDir + "/UserSetting.ini";
  auto& us = CUserSetting::Instance();
  ASSERT_TRUE(us.LoadFile());
  us.SetInt(1, "A", "S");
  us.SaveOnExit();
  ASSERT_EQ(VeskTest::ReadFile(file), "[S]\r\nA=1\r\n");
  us.ResetToStart();
  EXPECT_FALSE(us.IsLoaded());
  EXPECT_EQ(us.GetInt("A", 0, "S"), 0);
  fs::remove(file);
  us.SaveOnExit();  // nothing loaded: nothing written
  EXPECT_FALSE(fs::exists(file));
  // A later load gets its own exit.
  ASSERT_TRUE(us.LoadFile());
  us.SetInt(2, "A", "S");
  us.SaveOnExit();
  EXPECT_EQ(VeskTest::ReadFile(file), "[S]\r\nA=2\r\n");
}

TEST_F(UserSettings, LinkGroupsResetEmptiesFileAndMemory) {
  auto& lg = CCommodityLinkGroup::Instance();
  ASSERT_TRUE(lg.LoadFile());
  lg.SetString("2330,2303", "RelatedGroup", "2317");
  lg.SaveToFile();
  EXPECT_EQ(lg.GetString("RelatedGroup", "", "2317"), "2330,2303");
  ASSERT_TRUE(lg.ResetAndLoadContent());
  EXPECT_EQ(lg.GetString("RelatedGroup", "", "2317"), "");
  EXPECT_TRUE(fs::exists(privateDir + "/CommodityLinkGroup.ini"));
  EXPECT_EQ(fs::file_size(privateDir + "/CommodityLinkGroup.ini"), 0u);
}

// The main window of the application: notes each change message as it is sent.
class CChangeListener : public CWnd {
 public:
  std::vector<UINT> messages;
  bool parametersZero = true;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_USER_SETTING_CHANGED || message == WM_VESK_LINK_GROUP_CHANGED) {
      messages.push_back(message);
      parametersZero = parametersZero && wParam == 0 && lParam == 0;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(UserSettings, ChangesAreSentToTheApplicationsMainWindowAtOnce) {
  // Without a main window nothing is sent, and nothing fails.
  CUserSetting::Instance().NotifyChange();
  CCommodityLinkGroup::Instance().NotifyChange();

  CWinApp app("UserSettingsNotifyTest");
  CChangeListener main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
  app.m_pMainWnd = &main;
  CUserSetting::Instance().NotifyChange();
  EXPECT_EQ(main.messages, std::vector<UINT>{24637u});  // sent, not posted: handled before the return
  CCommodityLinkGroup::Instance().NotifyChange();
  EXPECT_EQ(main.messages, (std::vector<UINT>{24637u, 24638u}));
  EXPECT_TRUE(main.parametersZero);
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

}  // namespace
