#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeldClosedPort.h"
#include "LocalPythonServer.h"
#include "TKorvixUpdaterForm.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/ProfileFile.h"
#include "platform/Sync.h"
#include "platform/TestUi.h"
#include "platform/WebBrowser.h"

namespace {

namespace fs = std::filesystem;

// The updater runs in <tmp>/run (its settings file there); the user folder is
// <tmp>/root/Korvix(T); the update server's tree is <tmp>/server.
class UpdaterFlowTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    char buffer[4096];
    m_oldCwd = getcwd(buffer, sizeof buffer) ? buffer : "/";
    fs::create_directories(PathIn("run"));
    ASSERT_EQ(chdir(PathIn("run").c_str()), 0);
    m_clock = std::make_unique<Platform::VirtualClock>(1700000000000);
    Platform::ClearMessageBoxLog();
    m_settings = {{"URL", {{"SERVERADDRESS", "127.0.0.1"}}},
                  {"EXECUTE", {{"FILENAME", "bin/start.sh"}}},
                  {"Type", {{"Usertype", "T"}}},
                  {"System", {{"EnableOtherPath", "1"}, {"ROOTPATH", PathIn("root")}}},
                  {"SYSTEM", {{"HelpTEL", "02-0000-0000"}}}};
    // the installation as it stands
    VeskTest::WriteFile(UserFolder() + "/Korvix.dat", "old");
    VeskTest::WriteFile(UserFolder() + "/etc/Basic/Push.ini", "[push]");
    VeskTest::WriteFile(UserFolder() + "/etc/Basic/OTR.ini", "[otr]");
    VeskTest::WriteFile(UserFolder() + "/etc/KorvixF9Web.ini", "[f9]");
    VeskTest::WriteFile(UserFolder() + "/bin/start.sh", "#!/bin/sh\necho started >> " + PathIn("started") + "\n");
    ::chmod((UserFolder() + "/bin/start.sh").c_str(), 0755);
    // what the update server offers
    VeskTest::WriteFile(PathIn("server/Korvix.dat"), "new content");
    VeskTest::WriteFile(PathIn("server/lib/extra.so"), "extra");
    VeskTest::WriteFile(PathIn("server/big.bin"), std::string(3 * 1024 * 1024, 'b'));
  }
  void TearDown() override {
    m_form.reset();
    m_heldPorts.clear();
    m_clock.reset();
    Platform::SetMessageBoxHandler(nullptr);
    unsetenv("SYNCDATA_TIMEOUT");
    (void)chdir(m_oldCwd.c_str());
    VeskTest::TempDirTest::TearDown();
  }

  // A port where nothing listens, held until the test ends.
  int ClosedPort() {
    m_heldPorts.push_back(std::make_unique<VeskTest::HeldClosedPort>());
    EXPECT_NE(m_heldPorts.back()->Port(), 0);
    return m_heldPorts.back()->Port();
  }

  std::string UserFolder() const { return PathIn("root/Korvix(T)"); }
  std::string PeerScript() const { return VeskTest::FixturePath("update_peer/peer.py"); }

  bool StartPeer(LocalPythonServer& peer, const std::vector<std::string>& options = {}) {
    return peer.StartUpdatePeer(PeerScript(), PathIn("server"), PathIn("peer-" + std::to_string(m_peers++)), options);
  }

  void WriteSettings() {
    for (const auto& [section, keys] : m_settings)
      for (const auto& [key, value] : keys) WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), "Upgrex.ini");
  }

  // A form with its window, settings read, ports mapped to the peer's.
  TKorvixUpdaterForm& MakeForm(int webPort, int rsyncPort, int dnsPort = 0) {
    WriteSettings();
    m_form = std::make_unique<TKorvixUpdaterForm>();
    EXPECT_TRUE(m_form->FormCreate());
    EXPECT_TRUE(m_form->CreateForm());
    m_form->MapProbePort(80, webPort);
    m_form->MapProbePort(443, webPort);
    m_form->MapProbePort(873, rsyncPort);
    m_form->MapProbePort(53, dnsPort ? dnsPort : ClosedPort());
    m_form->SetSyncScript((VeskTest::SourceDir() + "/tools/updater/syncdata").c_str());
    m_form->SetActivateDelayMs(0);
    return *m_form;
  }

  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const Platform::MessageBoxRecord& box : Platform::MessageBoxLog()) texts.push_back(box.text.GetString());
    return texts;
  }
  bool Started() const { return fs::exists(PathIn("started")); }
  std::string BrokerValue(const char* key) const {
    return Platform::ReadProfileString((UserFolder() + "/Broker.ini").c_str(), "Setting", key, "<none>").GetString();
  }

  std::string m_oldCwd;
  std::unique_ptr<Platform::VirtualClock> m_clock;
  std::unique_ptr<TKorvixUpdaterForm> m_form;
  std::map<std::string, std::map<std::string, std::string>> m_settings;
  int m_peers = 0;
  std::vector<std::unique_ptr<VeskTest::HeldClosedPort>> m_heldPorts;
};

TEST_F(UpdaterFlowTest, ReachableServerSyncsWritesBrokerSettingsStartsAndWakesTheMainProgram) {
  LocalPythonServer peer;
  ASSERT_TRUE(StartPeer(peer));
  std::atomic<int> woken{0};
  Platform::InstanceLock mainProgram;
  ASSERT_TRUE(mainProgram.Acquire(TKorvixUpdaterForm::MainProgramInstanceName(), 7, [&] { ++woken; }));

  TKorvixUpdaterForm& form = MakeForm(peer.ProbePort(), peer.Port());
  EXPECT_EQ(form.RunMainFlow(), 0);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/Korvix.dat"), "new content");
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/lib/extra.so"), "extra");
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/etc/Basic/Push.ini"), "[push]");  // not broker mode
  EXPECT_FALSE(fs::exists(UserFolder() + ".sync"));
  EXPECT_FALSE(fs::exists(UserFolder() + "/sync.pid"));
  EXPECT_NE(VeskTest::ReadFile(UserFolder() + "/sync.log").find("Korvix.dat"), std::string::npos);
  EXPECT_EQ(BrokerValue("User"), "KorvixLite");
  EXPECT_EQ(BrokerValue("Path"), PathIn("root"));
  EXPECT_TRUE(Started());
  EXPECT_EQ(woken.load(), 1);
}

TEST_F(UpdaterFlowTest, BrokerModeSyncsFromTheSecondServerAfterDeletingTheUserSettingsFiles) {
  LocalPythonServer peer;
  ASSERT_TRUE(StartPeer(peer));
  m_settings["Type"]["BrokerType"] = "1";
  m_settings["URL"]["SERVERADDRESS"] = "127.0.0.2";  // silent: nothing listens there
  m_settings["URL"]["SERVERADDRESS2"] = "127.0.0.1";
  TKorvixUpdaterForm& form = MakeForm(peer.ProbePort(), peer.Port());
  EXPECT_EQ(form.RunMainFlow(), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_STREQ(form.ChosenServer(), "127.0.0.1");
  for (const char* file : {"/etc/Basic/Push.ini", "/etc/Basic/OTR.ini", "/etc/KorvixF9Web.ini"})
    EXPECT_FALSE(fs::exists(UserFolder() + file)) << file;
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/Korvix.dat"), "new content");
  EXPECT_TRUE(Started());
}

TEST_F(UpdaterFlowTest, BrokerModeWithBothServersDownStartsAtOnceAndWithoutRsyncWarns) {
  m_settings["Type"]["BrokerType"] = "1";
  m_settings["URL"]["SERVERADDRESS2"] = "127.0.0.2";
  {
    TKorvixUpdaterForm& form = MakeForm(ClosedPort(), ClosedPort());
    EXPECT_EQ(form.RunMainFlow(), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Started());
    EXPECT_EQ(BrokerValue("User"), "KorvixLite");
    EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/etc/Basic/Push.ini"), "[push]");
  }
  LocalPythonServer peer;
  ASSERT_TRUE(StartPeer(peer));
  TKorvixUpdaterForm& form = MakeForm(peer.ProbePort(), ClosedPort());
  EXPECT_EQ(form.RunMainFlow(), 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"版本檢查失敗!! \n\n請按下確認鍵後直接啟動主程式"}));
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/Korvix.dat"), "old");
}

// The announcement pane is asked for its page and the flow goes on without it; without the other
// path the user folder is the local one and "Broker.ini" names no path.
TEST_F(UpdaterFlowTest, AnUnloadableAnnouncementHoldsNothingUpAndTheLocalFolderGetsAnEmptyPath) {
  m_settings["Type"]["BrokerType"] = "1";
  m_settings["System"]["EnableOtherPath"] = "0";
  m_settings["OPTION"]["AnnoURL"] = "http://127.0.0.1:1/anno.html";
  Platform::ClearWebNavigationLog();
  TKorvixUpdaterForm& form = MakeForm(ClosedPort(), ClosedPort());
  EXPECT_EQ(form.RunMainFlow(), 0);
  const std::string local = PathIn(".local/share") + "/Korvix(T)";
  EXPECT_EQ(std::string(form.UserFolder().GetString()), local);
  const std::vector<Platform::WebNavigationRecord> pages = Platform::WebNavigationLog();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_STREQ(pages[0].url, "http://127.0.0.1:1/anno.html");
  EXPECT_EQ(Platform::ReadProfileString((local + "/Broker.ini").c_str(), "Setting", "Path", "<none>"), "");
  EXPECT_EQ(Platform::ReadProfileString((local + "/Broker.ini").c_str(), "Setting", "User", "<none>"), "KorvixLite");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(UpdaterFlowTest, AFailedOrUnsafeTransferChangesNothingWarnsAndStartsTheOldProgram) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    const char* treeLink;        // a link added to the served tree
    const char* linkTarget;
    const char* failurePrefix;   // of the warning
  } cases[] = {
      {"stopped mid-transfer", {"--fault", "cut:200000"}, nullptr, nullptr, ""},
      {"stalled", {"--fault", "stall:200000"}, nullptr, nullptr, "接收/傳送資料愈時"},
      {"refused by the server", {"--refuse"}, nullptr, nullptr, ""},
      {"../ path", {}, "lib/up", "../../../outside", "更新檔案檢查失敗"},
      {"link out of the folder", {}, "passwd", "/etc/passwd", "更新檔案檢查失敗"},
  };
  setenv("SYNCDATA_TIMEOUT", "2", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Platform::ClearMessageBoxLog();
    fs::remove(PathIn("started"));
    if (c.treeLink) fs::create_symlink(c.linkTarget, PathIn(std::string("server/") + c.treeLink));
    LocalPythonServer peer;
    ASSERT_TRUE(StartPeer(peer, c.options));
    TKorvixUpdaterForm& form = MakeForm(peer.ProbePort(), peer.Port());
    form.SetStallLimitMs(1500);
    EXPECT_EQ(form.RunMainFlow(), 0);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(c.failurePrefix, 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find(" \n\n請與客服人員連絡 02-0000-0000"), std::string::npos) << boxes[0];
    EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/Korvix.dat"), "old");
    EXPECT_FALSE(fs::exists(UserFolder() + "/lib"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(UserFolder() + "/passwd")));
    EXPECT_FALSE(fs::exists(UserFolder() + ".sync"));
    EXPECT_TRUE(Started());
    if (c.treeLink) fs::remove(PathIn(std::string("server/") + c.treeLink));
  }
}

TEST_F(UpdaterFlowTest, ASilentServerTellsAMissingNetworkFromAPresentOne) {
  LocalPythonServer peer;
  ASSERT_TRUE(StartPeer(peer));
  // no probe hosts configured: the network counts as present
  {
    TKorvixUpdaterForm& form = MakeForm(ClosedPort(), peer.Port());
    EXPECT_EQ(form.RunMainFlow(), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"可連上網路, 但是無法連上更新主機."}));
    EXPECT_TRUE(Started());
    EXPECT_FALSE(fs::exists(UserFolder() + "/Broker.ini"));
  }
  // a probe host that answers on 53
  Platform::ClearMessageBoxLog();
  m_settings["OPTION"]["NetProbeHost1"] = "127.0.0.2";
  m_settings["OPTION"]["NetProbeHost2"] = "127.0.0.1";
  {
    TKorvixUpdaterForm& form = MakeForm(ClosedPort(), peer.Port(), peer.ProbePort());
    EXPECT_EQ(form.RunMainFlow(), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"可連上網路, 但是無法連上更新主機."}));
  }
  // both silent: no network; the main program is not started
  Platform::ClearMessageBoxLog();
  fs::remove(PathIn("started"));
  TKorvixUpdaterForm& form = MakeForm(ClosedPort(), peer.Port(), ClosedPort());
  EXPECT_EQ(form.RunMainFlow(), 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"請檢查是否有連接上網際網路"}));
  EXPECT_FALSE(Started());
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/Korvix.dat"), "old");
}

TEST_F(UpdaterFlowTest, TheFlowStartsThreeSecondsAfterTheWindowShowsAndEndsIt) {
  TKorvixUpdaterForm& form = MakeForm(ClosedPort(), ClosedPort());
  CString caption;
  form.GetWindowText(caption);
  EXPECT_STREQ(caption, "版本更新檢查程式");
  CRect client;
  form.GetClientRect(&client);
  EXPECT_EQ(client.Width(), TKorvixUpdaterForm::kClientWidth);
  Platform::AdvanceClockAndPump(*m_clock, 2999);
  EXPECT_FALSE(form.Ended());
  EXPECT_TRUE(Boxes().empty());
  Platform::AdvanceClockAndPump(*m_clock, 1);
  EXPECT_TRUE(form.Ended());
  EXPECT_EQ(form.ExitCode(), 0);
  EXPECT_EQ(form.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"可連上網路, 但是無法連上更新主機."}));
}

TEST_F(UpdaterFlowTest, SettingsFileMissingOrASecondCopyEndsAtOnce) {
  m_form = std::make_unique<TKorvixUpdaterForm>();
  EXPECT_FALSE(m_form->FormCreate());
  EXPECT_TRUE(m_form->Ended());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"無法開啟環境資訊檔案: ./Upgrex.ini"}));
  m_form.reset();

  Platform::ClearMessageBoxLog();
  WriteSettings();
  TKorvixUpdaterForm first;
  ASSERT_TRUE(first.FormCreate());
  EXPECT_STREQ(first.m_section, "KorvixLite");
  TKorvixUpdaterForm second;
  EXPECT_FALSE(second.FormCreate());
  EXPECT_TRUE(second.Ended());
  EXPECT_TRUE(second.m_section.IsEmpty());  // settings never read
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(UpdaterFlowTest, UserFolderFromTheSettings) {
  WriteSettings();
  setenv("VESK_INSTALL_DIR", PathIn("tool").c_str(), 1);
  struct Case {
    const char* enable;
    const char* root;
    const char* type;
    std::string folder;
  } cases[] = {
      {"1", "  ", "A", PathIn("tool") + "/Korvix(A)"},
      {"1", "/opt/k/", "", "/opt/k/Korvix()"},
      {"0", "/ignored", "B", PathIn(".local/share") + "/Korvix(B)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    WritePrivateProfileString("System", "EnableOtherPath", c.enable, "Upgrex.ini");
    WritePrivateProfileString("System", "ROOTPATH", c.root, "Upgrex.ini");
    WritePrivateProfileString("Type", "Usertype", c.type, "Upgrex.ini");
    TKorvixUpdaterForm form;
    ASSERT_TRUE(form.ReadUpdaterSettings());
    form.WorkOutUserFolder();
    EXPECT_EQ(std::string(form.UserFolder().GetString()), c.folder);
  }
  unsetenv("VESK_INSTALL_DIR");
}

// Scripts standing in for "syncdata" show how a run is judged.
class SyncRunTest : public UpdaterFlowTest {
 protected:
  CString Script(const std::string& body) {
    const std::string path = PathIn("fake-syncdata-" + std::to_string(m_scripts++));
    VeskTest::WriteFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path.c_str();
  }
  bool Run(const CString& script, const CString& server, CString& failure) {
    TKorvixUpdaterForm& form = MakeForm(ClosedPort(), ClosedPort());
    form.SetSyncScript(script);
    form.WorkOutUserFolder();
    return form.RunSyncData(server, failure);
  }
  int m_scripts = 0;
};

TEST_F(SyncRunTest, ServerAndSectionStayOneArgumentEach) {
  m_settings["URL"]["SECTION"] = "Sec tion;rm -rf x";
  CString failure;
  const std::string args = PathIn("args");
  EXPECT_TRUE(Run(Script("for a in \"$@\"; do printf '%s\\n' \"$a\" >> " + args + "; done\n"),
                  "srv name;echo 'q\" $(x)", failure))
      << failure.GetString();
  EXPECT_EQ(VeskTest::ReadFile(args),
            "srv name;echo 'q\" $(x)\nSec tion;rm -rf x\n" + UserFolder() + ".sync\n");
}

TEST_F(SyncRunTest, ARunSucceedsOnlyWhenStartedExitedZeroAndChecked) {
  struct Case {
    const char* what;
    std::string body;
    bool succeeds;
    const char* failure;
  } cases[] = {
      {"exit 0 despite an rsync error line", "echo 'rsync error: x (code 10) at io.c(1)'\nexit 0\n", true, ""},
      {"exit 1 without an rsync error line", "echo 'something went wrong'\nexit 1\n", false, "更新程式結束碼 1"},
      {"socket error", "echo a\necho 'rsync error: error in socket IO (code 10) at io.c(226)'\nexit 10\n", false,
       "連接更新主機失敗"},
      {"code unknown", "echo 'rsync error: unexplained (code 35) at main.c(1)'\nexit 35\n", false, ""},
      {"code 23", "echo 'rsync error: some files/attrs were not transferred (see previous errors) (code 23) at main.c(1070)'\nexit 23\n",
       false,
       "rsync error: some files/attrs were not transferred (see previous errors) (code 23) at main.c(1070)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CString failure;
    EXPECT_EQ(Run(Script(c.body), "127.0.0.1", failure), c.succeeds);
    EXPECT_STREQ(failure, c.failure);
  }
  CString failure;
  EXPECT_FALSE(Run(PathIn("no-such-script").c_str(), "127.0.0.1", failure));
  EXPECT_EQ(std::string(failure.GetString()).rfind("Redirect console error: ", 0), 0u);
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/sync.log").rfind("Redirect console error: ", 0), 0u);
}

TEST_F(SyncRunTest, TheLastOfThreeOrMoreLinesShowsWithItsPercentage) {
  CString failure;
  ASSERT_TRUE(Run(Script("echo one\necho two\nprintf '   1,234,567  45%%  1.23MB/s\\r'\nsleep 0.3\n"), "srv", failure));
  EXPECT_STREQ(m_form->StatusText(), "   1,234,567  45%  1.23MB/s");
  EXPECT_EQ(m_form->ProgressPosition(), 45);
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/sync.log"), "one\r\ntwo\r\n   1,234,567  45%  1.23MB/s\r\n");

  ASSERT_TRUE(Run(Script("echo only\nprintf ' 50%% two lines\\n'\nsleep 0.3\n"), "srv", failure));
  EXPECT_STREQ(m_form->StatusText(), "與更新伺服器連結中，請稍候 :srv");
  EXPECT_EQ(m_form->ProgressPosition(), 0);
  EXPECT_EQ(VeskTest::ReadFile(UserFolder() + "/sync.log"), "only\r\n 50% two lines\r\n") << "the last run's output only";
}

TEST_F(SyncRunTest, OnlyTheRecordedChildOfThisFolderIsEverEnded) {
  WriteSettings();
  TKorvixUpdaterForm form;
  ASSERT_TRUE(form.ReadUpdaterSettings());
  form.WorkOutUserFolder();
  const std::string staging = UserFolder() + ".sync";
  auto sleeper = [](const std::string& argument) {
    return Platform::SpawnProcess({VeskTest::Python(), "-c", "import time; time.sleep(60)", argument});
  };
  HANDLE stranger = sleeper(PathIn("elsewhere.sync"));
  HANDLE ours = sleeper(staging);
  ASSERT_TRUE(stranger && ours);
  // The children's command lines are theirs only once they have started the interpreter.
  for (HANDLE child : {stranger, ours}) {
    const std::string cmdline = "/proc/" + std::to_string(Platform::GetProcessPid(child)) + "/cmdline";
    for (int i = 0; i < 500 && VeskTest::ReadFile(cmdline).find(".sync") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  auto record = [&](HANDLE child, const std::string& folder) {
    VeskTest::WriteFile(UserFolder() + "/sync.pid", std::to_string(Platform::GetProcessPid(child)) + "\n" + folder + "\n");
  };
  record(stranger, staging);  // a recycled id: the process is another one
  EXPECT_FALSE(form.EndRecordedSyncChild(form.UserFolder()));
  record(stranger, PathIn("elsewhere.sync"));  // another folder's run
  EXPECT_FALSE(form.EndRecordedSyncChild(form.UserFolder()));
  EXPECT_EQ(WaitForSingleObject(stranger, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  record(ours, staging);
  EXPECT_TRUE(form.EndRecordedSyncChild(form.UserFolder()));
  EXPECT_EQ(WaitForSingleObject(ours, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_FALSE(fs::exists(UserFolder() + "/sync.pid"));
  TerminateProcess(stranger, 0);
  CloseHandle(stranger);
  CloseHandle(ours);
}

}  // namespace
