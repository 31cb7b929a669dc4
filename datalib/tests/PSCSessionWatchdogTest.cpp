// The push-time watchdog with short intervals: the start-up event, the three-stage fast
// reconnects of a silent but connected link, the silence that drops the connection, the clearing
// interval that holds reconnects back, and a paused watchdog that stays quiet. Everything it does
// is a message to a sink this thread records, and trace lines in the library's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "ConfigPaths.h"
#include "PSC/PSCDataHandler.h"
#include "PSC/PSCWatchdog.h"
#include "MDLibTestSupport.h"
#include "PSCPeerCaseSupport.h"
#include "SettingsTestLoader.h"
#include "TestSupport.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

namespace {

// The sink's side: 'E<n>' for an event, 'F' for a fast reconnect, 'L' for a lost connection,
// 'S' for the error snapshot.
class CWatchdogSink : public CWnd {
 public:
  BOOL CreateSink() { return CreateEx(0, AfxRegisterWndClass(0), "sink", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER) posts.push_back("E" + std::to_string(wParam));
    if (message == WM_USER + 3) posts.push_back(wParam ? "F" : "L");
    if (message == kSnapshot) posts.push_back("S");
    return CWnd::WindowProc(message, wParam, lParam);
  }
  static constexpr UINT kSnapshot = WM_USER + 14;
  std::vector<std::string> posts;
};

// The library runs (over the fake handler) so the market time reads 00:00 until a push arrives.
class PSCSessionWatchdog : public MDLibFixture {
 protected:
  void SetUp() override {
    MDLibFixture::SetUp();
    PSCTest::OpenTestLog(PathIn("MDLib.log"));
    ASSERT_TRUE(sink.CreateSink());
    // Outside the clearing interval whatever the market time reads.
    VeskConfig::CGlobalSetting::Instance().SetSkipConnectTick("2300", "2359");
    param.hSink = sink.GetSafeHwnd();
    param.nStartupLimit = 300;
    param.nNormalWait = 40;
    param.nInterruptedWait = 30;
    param.nSilenceLimit = 600000;
    param.pPushTime = &pushTime;
    param.pConnected = &connected;
  }
  void TearDown() override {
    Platform::PumpUntilIdle();
    VeskConfig::CGlobalSetting::Instance().SetSkipConnectTick("", "");
    PSCTest::CloseTestLog();
    MDLibFixture::TearDown();
  }
  std::string Log() { return VeskTest::ReadFile(PathIn("MDLib.log")); }
  // With the clearing interval `from`..`to` and the market time `marketTime`, a stall from push
  // time `push` runs to the third try without a fast reconnect and logs `note`.
  void ExpectNoFastReconnect(const char* from, const char* to, LONG marketTime, LONG push, const std::string& note) {
    VeskConfig::CGlobalSetting::Instance().SetSkipConnectTick(from, to);
    Handler().pushTime = marketTime;
    pushTime = push;
    PSC::CPSCWatchdog watchdog(param);
    ASSERT_TRUE(watchdog.Create());
    watchdog.Resume();
    ASSERT_TRUE(Platform::PumpUntil([&] { return Log().find("ReTry Third") != std::string::npos; }, 60000));
    watchdog.Stop();
    Platform::PumpUntilIdle();
    EXPECT_EQ(std::count(sink.posts.begin(), sink.posts.end(), "F"), 0);
    EXPECT_NE(Log().find(note), std::string::npos) << Log();
  }
  // A disconnected link whose time stands still, watched until its silence step asks for the
  // error snapshot.
  void RunSilentUntilSnapshot() {
    pushTime = 9 << 16 | 30 << 8;
    connected = 0;
    param.nSilenceLimit = 150;
    param.nSnapshotMessage = CWatchdogSink::kSnapshot;
    PSC::CPSCWatchdog watchdog(param);
    ASSERT_TRUE(watchdog.Create());
    watchdog.Resume();
    ASSERT_TRUE(Platform::PumpUntil([&] { return Posted("S"); }, 60000));
    watchdog.Stop();
  }
  bool Posted(const std::string& post) const {
    return std::find(sink.posts.begin(), sink.posts.end(), post) != sink.posts.end();
  }
  // The positions of the texts in the log, in the order given; npos where one is missing.
  std::vector<size_t> InOrder(const std::vector<std::string>& texts) {
    const std::string log = Log();
    std::vector<size_t> at;
    size_t from = 0;
    for (const std::string& text : texts) {
      const size_t found = log.find(text, from);
      at.push_back(found);
      if (found != std::string::npos) from = found + text.size();
    }
    return at;
  }

  CWatchdogSink sink;
  PSC::STimeCheckParam param;
  std::atomic<LONG> pushTime{0};
  std::atomic<int> connected{1};
};

TEST_F(PSCSessionWatchdog, APushTimeAtStartIsEventSevenAtOnce) {
  pushTime = 9 << 16 | 30 << 8;
  PSC::CPSCWatchdog watchdog(param);
  ASSERT_TRUE(watchdog.Create());
  watchdog.Resume();
  ASSERT_TRUE(Platform::PumpUntil([&] { return !sink.posts.empty(); }, 60000));
  EXPECT_EQ(sink.posts[0], "E7");
  watchdog.Stop();
}

TEST_F(PSCSessionWatchdog, ASilentConnectedLinkTriesSecondTwiceThenThird) {
  pushTime = 9 << 16 | 30 << 8;
  PSC::CPSCWatchdog watchdog(param);
  ASSERT_TRUE(watchdog.Create());
  watchdog.Resume();
  ASSERT_TRUE(Platform::PumpUntil([&] { return sink.posts.size() >= 6; }, 60000));
  watchdog.Stop();
  Platform::PumpUntilIdle();
  const std::vector<std::string> first(sink.posts.begin(), sink.posts.begin() + 6);
  EXPECT_EQ(first, (std::vector<std::string>{"E7", "F", "F", "F", "E6", "F"}));
  for (size_t at : InOrder({" *** SysEventType_SignalResume *** ", "*****時間無更新*****", "Try First",
                            "ReTry Second", "ReTry Second", " WAIT_TIMEOUT - push server signal interrupted.",
                            "ReTry Third"}))
    EXPECT_NE(at, std::string::npos) << Log();
}

// The window thread stops the watchdog at the very moment the watchdog waits for it to take a
// panel-log line: the stop returns, and the line still reaches the main window.
TEST_F(PSCSessionWatchdog, AStopWhileTheWatchdogSendsItsPanelLineToThisThreadReturns) {
  CWinApp app("WatchdogStopTest");
  CRecordingWnd main;
  ASSERT_TRUE(main.CreateTop());
  app.m_pMainWnd = &main;
  std::vector<std::string> lines;
  main.onMessage = [&](UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_KORVIX_PANEL_LOG) lines.push_back(reinterpret_cast<const char*>(lParam));
  };
  pushTime = 9 << 16 | 30 << 8;
  PSC::CPSCWatchdog watchdog(param);
  ASSERT_TRUE(watchdog.Create());
  watchdog.Resume();
  // Nothing here handles sends until the stop: the watchdog's first stall line waits in this queue.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE);
  watchdog.Stop();
  EXPECT_FALSE(watchdog.IsRunning());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("*****時間無更新*****"), std::string::npos) << lines[0];
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

TEST_F(PSCSessionWatchdog, TimeMovingAgainResumesTheSignal) {
  pushTime = 9 << 16 | 30 << 8;
  connected = 0;
  PSC::CPSCWatchdog watchdog(param);
  ASSERT_TRUE(watchdog.Create());
  watchdog.Resume();
  ASSERT_TRUE(Platform::PumpUntil([&] { return Posted("E6"); }, 60000));
  pushTime = 9 << 16 | 30 << 8 | 5;
  ASSERT_TRUE(Platform::PumpUntil([&] { return sink.posts.back() == "E7"; }, 60000));
  watchdog.Stop();
  EXPECT_NE(Log().find(" WAIT_TIMEOUT - push server time resumed."), std::string::npos);
}

TEST_F(PSCSessionWatchdog, LongSilenceDropsTheConnection) {
  ASSERT_NO_FATAL_FAILURE(RunSilentUntilSnapshot());
  auto e8 = std::find(sink.posts.begin(), sink.posts.end(), "E8");
  auto lost = std::find(sink.posts.begin(), sink.posts.end(), "L");
  auto snapshot = std::find(sink.posts.begin(), sink.posts.end(), "S");
  ASSERT_NE(e8, sink.posts.end());
  EXPECT_LT(e8, lost);
  EXPECT_LT(lost, snapshot);
  EXPECT_NE(Log().find("接收不到資訊, AP主動斷線"), std::string::npos);
}

TEST_F(PSCSessionWatchdog, WithoutTheResetSwitchSilenceIsOnlyLoggedAndPictured) {
  VeskConfig::CGlobalSettingTestLoader::EnableAPResetSocket(FALSE);
  struct SRestore {
    ~SRestore() { VeskConfig::CGlobalSettingTestLoader::EnableAPResetSocket(TRUE); }
  } restore;
  ASSERT_NO_FATAL_FAILURE(RunSilentUntilSnapshot());
  EXPECT_EQ(std::find(sink.posts.begin(), sink.posts.end(), "E8"), sink.posts.end());
  EXPECT_EQ(std::find(sink.posts.begin(), sink.posts.end(), "L"), sink.posts.end());
  EXPECT_NE(Log().find(" *** (與PUSH有連線)無接收到資訊 *** "), std::string::npos);
  EXPECT_EQ(Log().find("AP主動斷線"), std::string::npos);
}

TEST_F(PSCSessionWatchdog, InsideTheClearingIntervalNothingIsPosted) {
  // Only 00:00 is inside; the market time reads 00:00.
  ExpectNoFastReconnect("", "", 0, 9 << 16 | 30 << 8, " 事逢清盤區間，不進行主機快速重連 !");
}

// The program's default window, 08:00 to 08:30: at 08:15 a stall makes no fast reconnect.
TEST_F(PSCSessionWatchdog, TheDefaultClearingWindowHoldsFastReconnectsBack) {
  ExpectNoFastReconnect("0800", "0830", 8 << 16 | 15 << 8, 8 << 16 | 15 << 8,
                        "Try First  事逢清盤區間，不進行主機快速重連 !");
}

// Frames still coming in while the server time stands (it waits behind them in the queue): no
// fast reconnect; once they stop too, the stall is noticed.
TEST_F(PSCSessionWatchdog, FramesStillArrivingAreASignOfLife) {
  std::atomic<uint64_t> received{0};
  std::atomic<bool> flowing{true};
  param.pSignOfLife = &received;
  // Checks far apart beside the link's 2 ms: a loaded machine may keep the link's thread off a
  // core for a few tens of milliseconds, which is no stall.
  param.nNormalWait = 250;
  pushTime = 9 << 16 | 30 << 8;
  std::thread link([&] {
    while (flowing) {
      ++received;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  PSC::CPSCWatchdog watchdog(param);
  ASSERT_TRUE(watchdog.Create());
  watchdog.Resume();
  // Ten checks' worth of a standing time with frames flowing.
  Platform::PumpUntil([] { return false; }, 10 * param.nNormalWait);
  const std::vector<std::string> whileFlowing = sink.posts;
  const bool noticedWhileFlowing = Log().find("*****時間無更新*****") != std::string::npos;
  flowing = false;
  link.join();
  const bool noticedAfter = Platform::PumpUntil([&] { return Log().find("*****時間無更新*****") != std::string::npos; }, 60000);
  watchdog.Stop();
  EXPECT_EQ(whileFlowing, std::vector<std::string>{"E7"});
  EXPECT_FALSE(noticedWhileFlowing);
  EXPECT_TRUE(noticedAfter);
}

// After a reconnect the old stall no longer counts: the new link's silence is noticed from its
// own start (a new first try) before it can be dropped again.
TEST_F(PSCSessionWatchdog, AFreshLoginStartsTheStallOver) {
  pushTime = 9 << 16 | 30 << 8;
  connected = 0;
  param.nSilenceLimit = 150;
  PSC::CPSCWatchdog watchdog(param);
  ASSERT_TRUE(watchdog.Create());
  watchdog.Resume();
  ASSERT_TRUE(Platform::PumpUntil([&] { return std::count(sink.posts.begin(), sink.posts.end(), "L") >= 1; }, 60000));
  watchdog.ResetStall();
  const auto notices = [this] {
    const std::string log = Log();
    int n = 0;
    for (size_t at = log.find("*****時間無更新*****"); at != std::string::npos; at = log.find("*****時間無更新*****", at + 1)) ++n;
    return n;
  };
  const bool noticedAgain = Platform::PumpUntil([&] { return notices() >= 2; }, 5000);
  watchdog.Stop();
  EXPECT_TRUE(noticedAgain);
  for (size_t at : InOrder({"*****時間無更新*****", "(與PUSH有連線)", "*****時間無更新*****", "Try First"}))
    EXPECT_NE(at, std::string::npos) << Log();
}

TEST_F(PSCSessionWatchdog, APausedWatchdogStaysQuiet) {
  PSC::CPSCWatchdog watchdog(param);
  ASSERT_TRUE(watchdog.Create());
  Platform::PumpUntil([] { return false; }, 400);
  EXPECT_TRUE(sink.posts.empty());
  watchdog.Stop();
  EXPECT_FALSE(watchdog.IsRunning());
}

// The picture asked for after a long silence: one whole private file under its time-stamped name,
// nothing half-written left beside it, and pictures of earlier weeks gone.
TEST_F(PSCSessionWatchdog, TheErrorSnapshotIsOneWholePrivatePictureAndOldOnesGo) {
  ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U1"));
  ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, Dir().c_str(), TRUE));
  const std::string folder = VeskConfig::GetPrivateLogDir();
  std::filesystem::create_directories(folder);
  const std::string old = folder + "/ErrCheck_20200101_000000.jpg";
  VeskTest::WriteFile(old, "old");
  std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 8));
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
  EXPECT_EQ(PSC::CPSCDataHandler::SaveErrorSnapshot(frame.GetSafeHwnd()), 1);
  frame.DestroyWindow();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::string picture;
  for (const std::string& name : names)
    if (name.rfind("ErrCheck_", 0) == 0) picture = name;
  ASSERT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("ErrCheck_", 0) == 0; }), 1)
      << testing::PrintToString(names);
  EXPECT_EQ(picture.size(), std::string("ErrCheck_20240101_000000.jpg").size()) << picture;
  EXPECT_EQ(picture.substr(picture.size() - 4), ".jpg");
  for (const std::string& name : names) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
  const std::string bytes = VeskTest::ReadFile(folder + "/" + picture);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
  EXPECT_EQ(std::filesystem::status(folder + "/" + picture).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(PSC::CPSCDataHandler::SaveErrorSnapshot(nullptr), 0);
}

}  // namespace
