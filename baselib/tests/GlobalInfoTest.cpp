#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LocalPythonServer.h"
#include "BaseLibTestFolders.h"
#include "CGlobalSetting.h"
#include "ConfigPaths.h"
#include "VeskBase64.h"
#include "VeskLoadGlobalInfo.h"
#include "VeskSystemInfo.h"
#include "platform/DataProtection.h"
#include "platform/MessageBox.h"

namespace {

class GlobalInfoTest : public BaseLibFolderTest {
 protected:
  static unsigned ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 0777) : 0u;
  }
  void SetUp() override {
    BaseLibFolderTest::SetUp();
    Platform::ClearMessageBoxLog();
    auto& global = VeskConfig::CGlobalSetting::Instance();
    global.SetFTPHost("");
    global.SetFTPUSER("");
    global.SetFTPPWD("");
    global.SetNetPath("");
    global.SetBackType(0);
  }
  std::string AccInfo() const { return Platform::ResolvePath(VeskLoadGlobalInfo::GetAPIdPwdFilePath().GetString()); }
  std::string PrivateDir() const { return VeskConfig::GetPrivateConfigDir(); }
  // The entry names of a zip archive as Python's zipfile reads them, one a line.
  std::string ZipNames(const std::string& archive) {
    std::string names;
    VeskTest::RunTool({"python3", "-c",
                       "import sys,zipfile\nfor n in sorted(zipfile.ZipFile(sys.argv[1]).namelist()): print(n)",
                       archive},
                      &names);
    return names;
  }
};

TEST_F(GlobalInfoTest, SavedLoginIsStoredProtectedOnly) {
  CString account = "unchanged", password = "unchanged";
  EXPECT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password), 0);
  EXPECT_EQ(VeskLoadGlobalInfo::DeleteAPIdPwdFile(), 0);

  const mode_t mask = umask(022);
  ASSERT_EQ(VeskLoadGlobalInfo::SaveAPIdPwd("A123456789", "pa55=word"), 1);
  umask(mask);
  EXPECT_EQ(ModeOf(AccInfo()), 0600u);  // readable by its owner only, as the key file
  const std::string stored = VeskTest::ReadFile(AccInfo());
  ASSERT_FALSE(stored.empty());
  std::string decoded;
  ASSERT_TRUE(VeskBase64::DecodeLenient(stored, decoded));
  EXPECT_EQ(decoded.find("pa55"), std::string::npos);
  EXPECT_EQ(decoded.find("Calvenor"), std::string::npos);

  ASSERT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password), 1);
  EXPECT_STREQ(account.GetString(), "A123456789");
  EXPECT_STREQ(password.GetString(), "pa55=word");

  EXPECT_EQ(VeskLoadGlobalInfo::DeleteAPIdPwdFile(), 1);
  EXPECT_FALSE(PathFileExists(AccInfo().c_str()));
}

// An old form's value with a carriage return inside its line is read as the protected rewrite
// keeps it, cut there: the login read is the one the next start reads.
TEST_F(GlobalInfoTest, AMigratedLoginReadsAsItsRewriteKeepsIt) {
  VeskTest::WriteFile(AccInfo(), VeskBase64::Encode(std::string("[Calvenor]\r\nAcc=B987\r\nPwd=old-secret\r\x08")));
  CString account, password;
  ASSERT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password), 1);
  EXPECT_STREQ(password.GetString(), "old-secret");
  CString again, againPassword;
  ASSERT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(again, againPassword), 1);
  EXPECT_STREQ(again.GetString(), "B987");
  EXPECT_STREQ(againPassword.GetString(), password.GetString());
}

// A saved login that cannot be read is no login: it is renamed aside whole, and the next look
// finds none, whatever spoilt it.
TEST_F(GlobalInfoTest, ASavedLoginThatCannotBeReadIsSetAsideWhole) {
  const std::string key = Platform::ProtectionKeyPath();
  const struct {
    const char* name;
    std::function<void(const std::string& saved)> spoil;
  } cases[] = {
      {"cut", [this](const std::string& saved) { VeskTest::WriteFile(AccInfo(), saved.substr(0, saved.size() / 2)); }},
      {"empty", [this](const std::string&) { VeskTest::WriteFile(AccInfo(), ""); }},
      {"no text", [this](const std::string&) { VeskTest::WriteFile(AccInfo(), std::string("\x01\x9f\0\xfe*", 5)); }},
      {"key refused", [&key](const std::string&) { ASSERT_EQ(chmod(key.c_str(), 0644), 0); }},
      {"another home's",
       [this](const std::string&) {
         const std::string home = Dir() + "/.config";
         setenv("XDG_CONFIG_HOME", (Dir() + "/other").c_str(), 1);
         const int saved = VeskLoadGlobalInfo::SaveAPIdPwd("C555", "elsewhere");
         const std::string other = VeskTest::ReadFile(AccInfo());
         setenv("XDG_CONFIG_HOME", home.c_str(), 1);
         ASSERT_EQ(saved, 1);
         VeskTest::WriteFile(AccInfo(), other);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(VeskLoadGlobalInfo::SaveAPIdPwd("A123456789", "pa55=word"), 1);
    ASSERT_EQ(chmod(key.c_str(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(c.spoil(VeskTest::ReadFile(AccInfo())));
    const std::string spoilt = VeskTest::ReadFile(AccInfo());
    CString account = "keep", password = "keep", aside;
    EXPECT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password, &aside), -1);
    EXPECT_STREQ(account.GetString(), "keep");
    EXPECT_STREQ(password.GetString(), "keep");
    EXPECT_EQ(std::string(aside.GetString()).rfind(AccInfo() + ".damaged-", 0), 0u) << aside.GetString();
    EXPECT_EQ(VeskTest::ReadFile(aside.GetString()), spoilt);
    EXPECT_FALSE(PathFileExists(AccInfo().c_str()));
    EXPECT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password, &aside), 0);
    EXPECT_TRUE(aside.IsEmpty());
    ASSERT_EQ(chmod(key.c_str(), 0600), 0);
  }
}

TEST_F(GlobalInfoTest, OldUnprotectedLoginFilesAreMigrated) {
  const std::string settings = "[Calvenor]\r\nAcc=B987\r\nPwd=old-secret\r\n";
  // Base64 only (as the old build wrote it), and plain settings text.
  const std::string base64Only = VeskBase64::Encode(settings, 76, "\r\r\n") + "\r\r\n";
  for (const std::string& content : {base64Only, settings}) {
    VeskTest::WriteFile(AccInfo(), content);
    ASSERT_EQ(chmod(AccInfo().c_str(), 0644), 0);
    CString account, password;
    ASSERT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password), 1);
    EXPECT_EQ(ModeOf(AccInfo()), 0600u);  // the rewrite closes an old file to others
    EXPECT_STREQ(account.GetString(), "B987");
    EXPECT_STREQ(password.GetString(), "old-secret");
    const std::string rewritten = VeskTest::ReadFile(AccInfo());
    std::string decoded;
    ASSERT_TRUE(VeskBase64::DecodeLenient(rewritten, decoded));
    EXPECT_EQ(decoded.find("old-secret"), std::string::npos);
    EXPECT_EQ(rewritten.find("old-secret"), std::string::npos);
    CString again, againPassword;
    ASSERT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(again, againPassword), 1);
    EXPECT_STREQ(againPassword.GetString(), "old-secret");
  }

  VeskTest::WriteFile(AccInfo(), VeskBase64::Encode("[Other]\r\nAcc=x\r\n"));
  CString account = "keep", password = "keep";
  EXPECT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password), 1);
  EXPECT_STREQ(account.GetString(), "keep");
  EXPECT_STREQ(password.GetString(), "keep");
}

TEST_F(GlobalInfoTest, LoadFileDecodeWritesTheDecodedText) {
  VeskTest::WriteFile(PathIn("in.txt"), "W0FdDQp4PTEN\r\nCg==\r\n");  // "[A]\r\nx=1\r\n"
  ASSERT_EQ(VeskLoadGlobalInfo::LoadFileDecode(PathIn("in.txt").c_str(), PathIn("out.txt").c_str()), 1);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("out.txt")), "[A]\r\nx=1\r\n");
  EXPECT_EQ(VeskLoadGlobalInfo::LoadFileDecode(PathIn("none.txt").c_str(), PathIn("out.txt").c_str()), 0);
}

TEST_F(GlobalInfoTest, SpecialPersonalFolderPrefersALongBrokerPath) {
  CString folder;
  int fromBroker = -1;
  EXPECT_EQ(VeskLoadGlobalInfo::LoadSpecialPersonalDir(folder, fromBroker), 0);
  VeskTest::WriteFile(PathIn("App/Broker.ini"), "[Setting]\r\nUser=BrokerX\r\nPath=D:\r\n");
  VeskTest::WriteFile(std::string(VeskConfig::GetPublicTemplateDir()) + "/Vesk/APCPath.ini",
                      "[UserSetting]\r\nPath=E:\\Korvix\\Users\r\n");
  ASSERT_EQ(VeskLoadGlobalInfo::LoadSpecialPersonalDir(folder, fromBroker), 1);
  EXPECT_STREQ(folder.GetString(), "E:\\Korvix\\Users");
  EXPECT_EQ(fromBroker, 0);
  EXPECT_STREQ(VeskConfig::CGlobalSetting::Instance().GetUpgrexSource().GetString(), "BrokerX");

  VeskTest::WriteFile(PathIn("App/Broker.ini"), "[Setting]\r\nPath=D:\\Shared\r\n");
  ASSERT_EQ(VeskLoadGlobalInfo::LoadSpecialPersonalDir(folder, fromBroker), 1);
  EXPECT_STREQ(folder.GetString(), "D:\\Shared");
  EXPECT_EQ(fromBroker, 1);
}

TEST_F(GlobalInfoTest, CopyFolderLeavesOutLogsAndDatabases) {
  const std::string from = PathIn("src");
  for (const char* file : {"a.ini", "Korvix.LOG", "group.sdb", "Log/x.txt", "LOG/y.txt", "Sub/Commodity.sdb", "Sub/b.ini",
                           "Sub/Log/z.txt"})
    VeskTest::WriteFile(from + "/" + file, file);
  EXPECT_EQ(VeskLoadGlobalInfo::CopyFolder(from.c_str(), (from + "\\").c_str()), 1);
  EXPECT_EQ(VeskLoadGlobalInfo::CopyFolder(PathIn("missing").c_str(), PathIn("dst").c_str()), 0);
  ASSERT_EQ(VeskLoadGlobalInfo::CopyFolder(from.c_str(), PathIn("dst").c_str()), 1);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/a.ini")), "a.ini");
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/LOG/y.txt")), "LOG/y.txt");
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst/Sub/b.ini")), "Sub/b.ini");
  // Exact names: the layer's path rule would find "LOG" for "Log".
  for (const char* absent : {"dst/Korvix.LOG", "dst/group.sdb", "dst/Log", "dst/Sub/Commodity.sdb", "dst/Sub/Log"})
    EXPECT_FALSE(std::filesystem::exists(PathIn(absent))) << absent;

  // The pattern walk leaves out "Log" in any case.
  Platform::CreateFolderTree(PathIn("dst2").c_str());
  EXPECT_EQ(VeskLoadGlobalInfo::DirectoryOperate((from + "/*.*").c_str(), (PathIn("dst2") + "/*.*").c_str(), 0), 1);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("dst2/Sub/b.ini")), "Sub/b.ini");
  EXPECT_FALSE(std::filesystem::exists(PathIn("dst2/LOG")));
  EXPECT_FALSE(std::filesystem::exists(PathIn("dst2/Log")));
  EXPECT_FALSE(std::filesystem::exists(PathIn("dst2/Korvix.LOG")));
}

TEST_F(GlobalInfoTest, BackupNamesFollowTheBackupType) {
  CString archive, remote, target;
  ASSERT_TRUE(VeskLoadGlobalInfo::MakeBackupNames(2, "P", "N", "joe", "10.0.0.5", "00AABB", archive, remote, target));
  EXPECT_STREQ(archive.GetString(), "P\\joe_00AABB.zip");
  EXPECT_STREQ(remote.GetString(), "joe_00AABB.zip");
  EXPECT_STREQ(target.GetString(), "N\\joe_00AABB");
  ASSERT_TRUE(VeskLoadGlobalInfo::MakeBackupNames(3, "P", "N", "joe", "10.0.0.5", "00AABB", archive, remote, target));
  EXPECT_STREQ(remote.GetString(), "joe_10.0.0.5_00AABB.zip");
  EXPECT_FALSE(VeskLoadGlobalInfo::MakeBackupNames(4, "P", "N", "joe", "ip", "mac", archive, remote, target));
}

TEST_F(GlobalInfoTest, FtpBackupSkipsLocalHostsAndReportsFailure) {
  VeskTest::WriteFile(PrivateFile("UserSetting.ini"), "[A]\r\nx=1\r\n");
  auto& global = VeskConfig::CGlobalSetting::Instance();
  for (const char* host : {"", "127.0.0.1", "LOCALHOST"}) {
    global.SetFTPHost(host);
    EXPECT_EQ(VeskLoadGlobalInfo::UpLoadUserSetting(), 0) << host;
  }
  EXPECT_TRUE(Platform::MessageBoxLog().empty());

  // A server that is not there: the failure is reported, not taken for success.
  global.SetFTPHost("127.0.0.2:1");
  global.SetFTPUSER("u");
  global.SetFTPPWD("secret-pw");
  EXPECT_EQ(VeskLoadGlobalInfo::UpLoadUserSetting(), 0);
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.Find("[AP自動備份功能-FTP]\nError: "), 0);
  EXPECT_EQ(boxes[0].text.Find("secret-pw"), -1);
}

TEST_F(GlobalInfoTest, FtpBackupUploadsTheZippedPrivateFolder) {
  if (!LocalPythonServer::HasPyFtpdLib()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
  VeskTest::WriteFile(PrivateFile("UserSetting.ini"), "[A]\r\nx=1\r\n");
  VeskTest::WriteFile(PrivateFile("Sub/Field.ini"), "[F]\r\n");
  VeskTest::WriteFile(PrivateFile("Korvix.log"), "log");
  VeskTest::WriteFile(PathIn("ftp/.keep"), "");
  LocalPythonServer server;
  ASSERT_TRUE(server.StartFtp("127.0.0.2", PathIn("ftp"), "backup", "pw", PathIn("port")));
  auto& global = VeskConfig::CGlobalSetting::Instance();
  global.SetFTPHost((" 127.0.0.2:" + std::to_string(server.Port()) + " ").c_str());
  global.SetFTPUSER("backup ");
  global.SetFTPPWD("pw");
  global.SetBackType(2);
  ASSERT_EQ(VeskLoadGlobalInfo::UpLoadUserSetting(), 1);
  EXPECT_TRUE(Platform::MessageBoxLog().empty());

  CString user;
  VeskUtility::GetCurrentUserName(user);
  const std::string remote = PathIn("ftp/") + user.GetString() + "_" + VeskConfig::GetPrivateMAC() + ".zip";
  ASSERT_TRUE(PathFileExists(remote.c_str())) << remote;
  const std::string names = ZipNames(remote);
  EXPECT_NE(names.find("UserSetting.ini"), std::string::npos) << names;
  EXPECT_NE(names.find("Field.ini"), std::string::npos) << names;
  EXPECT_EQ(names.find("Korvix.log"), std::string::npos) << names;
}

TEST_F(GlobalInfoTest, NetworkFolderBackupCopiesOrComplains) {
  VeskTest::WriteFile(PrivateFile("UserSetting.ini"), "[A]\r\n");
  auto& global = VeskConfig::CGlobalSetting::Instance();
  global.SetNetPath(PathIn("missing\\").c_str());
  EXPECT_EQ(VeskLoadGlobalInfo::UpCopyUserSetting(), 0);
  ASSERT_EQ(Platform::MessageBoxLog().size(), 1u);
  EXPECT_EQ(Platform::MessageBoxLog()[0].text.Find("請檢查備份路徑( "), 0);

  Platform::CreateFolderTree(PathIn("net").c_str());
  global.SetNetPath((PathIn("net") + "\\").c_str());
  global.SetBackType(0);
  ASSERT_EQ(VeskLoadGlobalInfo::UpCopyUserSetting(), 1);
  CString user;
  VeskUtility::GetCurrentUserName(user);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("net/") + user.GetString() + "/UserSetting.ini"), "[A]\r\n");
}

// A backup holds one day's settings: what the folder no longer has is gone from the backup too,
// and a copy that fails leaves the previous backup as it was.
TEST_F(GlobalInfoTest, NetworkFolderBackupNeverMixesTwoDays) {
  CString user;
  VeskUtility::GetCurrentUserName(user);
  const std::string backup = PathIn("net/") + user.GetString();
  VeskTest::WriteFile(backup + "/UserSetting.ini", "[Yesterday]\r\n");
  VeskTest::WriteFile(backup + "/Dropped.ini", "[Yesterday]\r\n");
  VeskTest::WriteFile(PrivateFile("UserSetting.ini"), "[Today]\r\n");
  auto& global = VeskConfig::CGlobalSetting::Instance();
  global.SetNetPath(PathIn("net").c_str());
  global.SetBackType(0);
  ASSERT_EQ(VeskLoadGlobalInfo::UpCopyUserSetting(), 1);
  EXPECT_EQ(VeskTest::ReadFile(backup + "/UserSetting.ini"), "[Today]\r\n");
  EXPECT_FALSE(std::filesystem::exists(backup + "/Dropped.ini"));
  EXPECT_TRUE(Platform::MessageBoxLog().empty());

  // A file that cannot be read ends the copy.
  VeskTest::WriteFile(PrivateFile("Later.ini"), "[Tomorrow]\r\n");
  VeskTest::WriteFile(PrivateFile("UserSetting.ini"), "[Tomorrow]\r\n");
  std::filesystem::create_symlink(PathIn("nowhere.ini"), PrivateFile("Broken.ini"));
  EXPECT_EQ(VeskLoadGlobalInfo::UpCopyUserSetting(), 0);
  ASSERT_EQ(Platform::MessageBoxLog().size(), 1u);
  EXPECT_EQ(Platform::MessageBoxLog()[0].text.Find("備份至 "), 0);
  EXPECT_EQ(VeskTest::ReadFile(backup + "/UserSetting.ini"), "[Today]\r\n");
  EXPECT_FALSE(std::filesystem::exists(backup + "/Later.ini"));
  std::vector<std::string> beside;
  for (const auto& entry : std::filesystem::directory_iterator(PathIn("net")))
    beside.push_back(entry.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{user.GetString()});
}

TEST_F(GlobalInfoTest, ServerListsAndAlertCheck) {
  const std::string vesk = std::string(VeskConfig::GetPublicTemplateDir()) + "/Vesk/";
  VeskTest::WriteFile(vesk + "LoadBalance.ini",
                      "[Random]\r\nOpen=1\r\n[APServer]\r\nS1=1.1.1.1\r\nS2=2.2.2.2\r\n[OCPush]\r\nP1=3.3.3.3\r\n");
  std::map<CString, CString> servers, pushes;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(VeskLoadGlobalInfo::LoadBalanceInfo(servers, pushes), 1);
  ASSERT_EQ(servers.size(), 2u);
  for (const auto& [key, value] : servers) EXPECT_NE(key.Find("_S"), -1) << key.GetString();
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_STREQ(pushes.begin()->second.GetString(), "3.3.3.3");

  std::string group = "[Group03]\r\n";
  for (const char* key : {"Name", "PSC", "TAQuery", "OCPush", "APGW", "Update", "Web"}) group += std::string(key) + "=v\r\n";
  VeskTest::WriteFile(vesk + "CLoginDHtmlDialog/Servers.ini", group + "[Group04]\r\nName=partial\r\n");
  std::deque<SServersInfo> groups;
  ASSERT_EQ(VeskLoadGlobalInfo::LoadGroupServersInfo(groups), 1);
  EXPECT_EQ(groups.size(), 1u);

  VeskTest::WriteFile(PathIn("www/yes.txt"), "  TRUE  ");
  VeskTest::WriteFile(PathIn("www/nl.txt"), "true\n");
  LocalPythonServer server;
  ASSERT_TRUE(server.StartHttp(PathIn("www"), PathIn("port")));
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
  int answer = -1;
  EXPECT_EQ(VeskLoadGlobalInfo::LoadCopartnershipAlertCheckURL((base + "yes.txt").c_str(), answer), 1);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(VeskLoadGlobalInfo::LoadCopartnershipAlertCheckURL((base + "nl.txt").c_str(), answer), 1);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(VeskLoadGlobalInfo::LoadCopartnershipAlertCheckURL((base + "none.txt").c_str(), answer), 0);
}

}  // namespace
