// The main frame in the test's own process (no display): panels opened by quick code, function key
// and typed code into the pane and gone back through its history, the reconnect timer, and the
// connection events that end the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CGlobalSettingLoader.h"
#include "CHistoryDataMgr.h"
#include "CKorvixBaseView.h"
#include "CKorvixMainFrame.h"
#include "ConfigPaths.h"
#include "DataHandlerDouble.h"
#include "HistoryMessages.h"
#include "PSC/PSCNotifyWnd.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProgramTablesTest.h"
#include "TestSupport.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"

namespace {

class KorvixMainFrameTest : public KorvixTest::ProgramTablesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTablesTest::SetUp());
    Platform::ClearMessageBoxLog();
    CKorvixMainFrame::Sink sink;
    // The lines of panels opening (an active panel adds its own "[PanelNo]" line, not counted here).
    sink.panelLog = [this](const CString& text) {
      panelLines.push_back(text.GetString());
      if (text.Find(" 開啟[") == 0) panelLog.push_back(text.GetString());
    };
    sink.pscLog = [this](const CString& text) {
      pscLog.push_back(text.GetString());
      return 1;
    };
    sink.countUse = [this](PanelId panel) { counted.push_back(panel); };
    sink.newFrame = [this] { ++newFrames; };
    sink.restartData = [this] {
      ++restarts;
      return restartResult;
    };
    frame = new CKorvixMainFrame(std::move(sink));
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
    hwnd = frame->GetSafeHwnd();
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) frame->DestroyWindow();
    Platform::PumpUntilIdle();
    VeskTest::TempDirTest::TearDown();
  }
  PanelId PanelOf(int quickCode) const { return PanelCommandTable::Instance().FindPanelByQuickCode(quickCode); }
  bool PressFunctionKey(UINT key, UINT modifier = 0) {
    return modifier ? KorvixTest::PressThroughFrame(*frame, key, {modifier})
                    : KorvixTest::PressThroughFrame(*frame, key);
  }
  // Fills the reconnect settings the way the program does: from "Core.ini".
  void LoadReconnectSettings(const std::string& lines) {
    VeskTest::WriteFile(PathIn("App/etc/Core.ini"), "[PSC]\nServerIP=127.0.0.1\nServerPort=9\n" + lines);
    ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadCoreIni(PathIn("App/etc/Core.ini").c_str(),
                                                              PathIn("App/etc").c_str()));
  }

  CKorvixMainFrame* frame = nullptr;
  HWND hwnd = nullptr;
  std::vector<std::string> panelLog;
  std::vector<std::string> pscLog;
  std::vector<std::string> panelLines;  // every line the panel log was given
  std::vector<PanelId> counted;
  int restarts = 0;
  int newFrames = 0;
  bool restartResult = true;
};

TEST_F(KorvixMainFrameTest, OpensPanelsByQuickCodeAndGoesBackThroughThePaneHistory) {
  const PanelId first = PanelOf(10101);
  const PanelId second = PanelOf(10102);
  ASSERT_NE(first, static_cast<PanelId>(-1));
  ASSERT_NE(second, static_cast<PanelId>(-1));
  ASSERT_NE(first, second);

  ASSERT_EQ(frame->OpenPanelByQuickCode(10101), 1);
  EXPECT_EQ(frame->GetPanePanel(), first);
  CView* firstView = frame->GetPaneView();
  ASSERT_NE(firstView, nullptr);
  EXPECT_EQ(frame->GetActiveView(), firstView);
  EXPECT_EQ(firstView->GetParent(), &frame->GetSplitter());
  EXPECT_EQ(firstView->GetParentFrame(), frame);
  ASSERT_EQ(frame->OpenPanelByQuickCode(10102), 1);
  EXPECT_EQ(frame->GetPanePanel(), second);
  // The pane holds one view: the first one went with its window.
  EXPECT_EQ(Platform::FindWindows(nullptr, GetPanelRegistry()->FindPanel(first)->title).size(), 0u);

  // An unknown code changes nothing.
  EXPECT_EQ(frame->OpenPanelByQuickCode(99999), 0);
  EXPECT_EQ(frame->GetPanePanel(), second);

  frame->GoBackPanel();
  EXPECT_EQ(frame->GetPanePanel(), first);
  EXPECT_EQ(frame->GoBackInPane(AFX_IDW_PANE_FIRST), 0);
  EXPECT_EQ(frame->GetPanePanel(), first);

  const std::string expected = std::string(" 開啟[ ") + GetPanelRegistry()->FindPanel(first)->title.GetString() + " ]";
  ASSERT_EQ(panelLog.size(), 2u);
  EXPECT_EQ(panelLog[0], expected);
  // The document is the frame's own and shares a commodity once per request.
  IKorvixPanelDocument* document = frame->GetPanelDocument();
  ASSERT_NE(document, nullptr);
  document->ShareCommodity(0x1234);
  EXPECT_EQ(document->GetSharedCommodity(), 0x1234u);
  EXPECT_FALSE(document->IsNotifying());
}

TEST_F(KorvixMainFrameTest, FunctionKeysWithAtMostOneModifierBecomeTheirGroupsMenuCommands) {
  struct Case {
    UINT key;
    bool shift, ctrl, alt;
    int command;
  };
  const Case cases[] = {
      {VK_F1, false, false, false, 32845}, {VK_F1, true, false, false, 32846}, {VK_F1, false, true, false, 32847},
      {VK_F1, false, false, true, 32848},  {VK_F3, false, false, false, 32859}, {VK_F10, false, false, true, 32911},
      {VK_F11, false, true, false, 32917}, {VK_F12, true, false, false, 32923}, {VK_F12, false, false, true, 32925},
      {VK_F2, true, true, false, 0},       {VK_F2, false, true, true, 0},       {VK_F1 - 1, false, false, false, 0},
      {VK_F12 + 1, false, false, false, 0}, {'N', false, true, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CKorvixMainFrame::FunctionKeyCommand(c.key, c.shift, c.ctrl, c.alt), c.command)
        << c.key << " " << c.shift << c.ctrl << c.alt;
}

TEST_F(KorvixMainFrameTest, FunctionKeysOpenTheirPagesAndRepeatedPressesStepThroughTheRotation) {
  ASSERT_EQ(frame->OpenPanelByQuickCode(10101), 1);
  PanelCommandTable& table = PanelCommandTable::Instance();

  // Shift+F1 opens the page its sub-command names.
  PanelId shiftF1 = 0;
  ASSERT_TRUE(table.GetSubCommand(32846, shiftF1));
  ASSERT_NE(GetPanelRegistry()->FindPanel(shiftF1), nullptr);
  EXPECT_TRUE(PressFunctionKey(VK_F1, VK_SHIFT));
  EXPECT_EQ(frame->GetPanePanel(), shiftF1);
  // Again: the page already shown keeps its view.
  CView* shown = frame->GetPaneView();
  EXPECT_TRUE(PressFunctionKey(VK_F1, VK_SHIFT));
  EXPECT_EQ(frame->GetPaneView(), shown);

  // Another key first, so that F3 starts from its current page.
  EXPECT_TRUE(PressFunctionKey(VK_F4));
  const PanelRotation* rotation = table.GetRotation(FunctionKeyGroupCommand(3));
  ASSERT_NE(rotation, nullptr);
  ASSERT_GE(rotation->items.size(), 3u);
  const PanelId start = rotation->current;
  EXPECT_TRUE(PressFunctionKey(VK_F3));
  EXPECT_EQ(frame->GetPanePanel(), start);
  // Each further press shows the page after the one shown.
  for (int press = 0; press < 2; ++press) {
    const PanelId shown = frame->GetPanePanel();
    size_t position = 0;
    while (position < rotation->items.size() && rotation->items[position].panel != shown) ++position;
    const PanelId expected =
        position + 1 < rotation->items.size() ? rotation->items[position + 1].panel : rotation->items.front().panel;
    EXPECT_TRUE(PressFunctionKey(VK_F3));
    EXPECT_EQ(frame->GetPanePanel(), expected) << press;
  }
  EXPECT_NE(frame->GetPanePanel(), start);

  // The panel's own keys are not the frame's.
  MSG other{frame->GetPaneView()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_FALSE(frame->PreTranslateMessage(&other));
}

TEST_F(KorvixMainFrameTest, ATypedQuickCodeOpensItsPanelAndMakesItTheCurrentPageOfItsKey) {
  ASSERT_EQ(frame->OpenPanelByQuickCode(10101), 1);
  panelLog.clear();
  // What a panel hands its frame when the user ends a typed text with Enter.
  EXPECT_EQ(frame->RunTypedCommand("10302"), 1);
  const PanelId typed = PanelOf(10302);
  ASSERT_NE(typed, static_cast<PanelId>(-1));
  ASSERT_NO_FATAL_FAILURE(KorvixTest::ExpectTypedPageOfKeyThree(*frame, typed, panelLog));
  // F3 goes on from the typed page.
  EXPECT_TRUE(PressFunctionKey(VK_F3));
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(10303));

  // Texts that are no quick code are left to the panel.
  for (const char* text : {"2330", "..", "1030", "103021", ""}) EXPECT_EQ(frame->RunTypedCommand(text), 0) << text;
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(10303));
  EXPECT_EQ(panelLog.size(), 2u);
}

TEST_F(KorvixMainFrameTest, AChangedPanelTableStartsTheKeysAgainFromTheirFirstPages) {
  ASSERT_EQ(frame->OpenPanelByQuickCode(10101), 1);
  PanelId home = 0;
  ASSERT_TRUE(PanelCommandTable::Instance().GetGroupDefault(FunctionKeyGroupCommand(3), home));
  ASSERT_EQ(frame->RunTypedCommand("10305"), 1);
  ASSERT_EQ(PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(3))->current, PanelOf(10305));
  frame->SendMessage(WM_VESK_PANEL_TABLE_CHANGED, 0, 0);
  EXPECT_EQ(PanelCommandTable::Instance().GetRotation(FunctionKeyGroupCommand(3))->current, home);
  EXPECT_TRUE(PressFunctionKey(VK_F4));
  EXPECT_TRUE(PressFunctionKey(VK_F3));
  EXPECT_EQ(frame->GetPanePanel(), home);
  // The quick codes are still the frame's typed commands.
  EXPECT_EQ(frame->RunTypedCommand("10302"), 1);
  EXPECT_EQ(frame->GetPanePanel(), PanelOf(10302));
}

TEST_F(KorvixMainFrameTest, ReconnectDelayIsTheBasePlusARandomPartBelowTheSeed) {
  for (int i = 0; i < 20; ++i) EXPECT_EQ(CKorvixMainFrame::ReconnectDelay(1500, 0), 1500u);
  std::set<unsigned> seen;
  for (int i = 0; i < 400; ++i) {
    const unsigned delay = CKorvixMainFrame::ReconnectDelay(200, 3);
    EXPECT_GE(delay, 200u);
    EXPECT_LT(delay, 203u);
    seen.insert(delay);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(CKorvixMainFrame::ReconnectDelay(0, 1), 0u);
}

TEST_F(KorvixMainFrameTest, AReconnectRequestRestartsTheDataLibraryOnceAfterTheDelay) {
  Platform::VirtualClock clock(1'800'000'000'000);
  LoadReconnectSettings("ReconnectBaseTime=1000\nReconnectRandomSeed=500\n");
  frame->PostMessage(WM_VESK_RECONNECT, 10, 0);
  frame->PostMessage(WM_VESK_RESTART_REQUEST, 0, 0);
  Platform::PumpUntilIdle();
  Platform::AdvanceClockAndPump(clock, 999);
  EXPECT_EQ(restarts, 0);
  Platform::AdvanceClockAndPump(clock, 501);
  EXPECT_EQ(restarts, 1);
  // A restart that fails waits again and tries again.
  restartResult = false;
  frame->PostMessage(WM_VESK_RECONNECT, 10, 0);
  Platform::AdvanceClockAndPump(clock, 1500);
  EXPECT_EQ(restarts, 2);
  restartResult = true;
  Platform::AdvanceClockAndPump(clock, 1500);
  EXPECT_EQ(restarts, 3);
  Platform::AdvanceClockAndPump(clock, 5000);
  EXPECT_EQ(restarts, 3);
}

TEST_F(KorvixMainFrameTest, TheLinkStateFollowsTheConnectionAndEachChangeIsLogged) {
  Platform::VirtualClock clock(1'800'000'000'000);
  LoadReconnectSettings("ReconnectBaseTime=2500\nReconnectRandomSeed=1\n");
  ASSERT_TRUE(frame->OpenPanelByQuickCode(10101));
  const LONG nineThirty = 9 << 16 | 30 << 8 | 5;
  frame->SendMessage(WM_VESK_SYS_EVENT, 1, nineThirty);
  EXPECT_EQ(std::string(frame->GetLinkState().GetText()), "行情連線：接收中 09:30:05");
  // The time moving on changes the text, not the log.
  frame->SendMessage(WM_VESK_SYS_EVENT, 1, nineThirty + 1);
  EXPECT_EQ(std::string(frame->GetLinkState().GetText()), "行情連線：接收中 09:30:06");
  frame->SendMessage(WM_VESK_SYS_EVENT, 8, 0);
  EXPECT_EQ(frame->GetLinkState().Get(), EKorvixLinkState::Stalled);
  // A change reaches the message line of the panel in view.
  auto* view = dynamic_cast<CKorvixBaseView*>(frame->GetPaneView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view->GetStatusMessage()), " 行情連線：資料停滯");
  frame->PostMessage(WM_VESK_RECONNECT, 10, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(std::string(frame->GetLinkState().GetText()), "行情連線：3 秒後重新連線");
  EXPECT_EQ(std::string(view->GetStatusMessage()), " 行情連線：3 秒後重新連線");
  Platform::AdvanceClockAndPump(clock, 2500);
  ASSERT_EQ(restarts, 1);
  EXPECT_EQ(frame->GetLinkState().Get(), EKorvixLinkState::Connected);
  // A resume without a time shows the last one known.
  frame->SendMessage(WM_VESK_SYS_EVENT, 7, 0);
  EXPECT_EQ(std::string(frame->GetLinkState().GetText()), "行情連線：接收中 09:30:06");
  EXPECT_EQ(pscLog, (std::vector<std::string>{"行情連線：接收中 09:30:05", "行情連線：資料停滯",
                                              "行情連線：3 秒後重新連線", "行情連線：登入中", "行情連線：已連線",
                                              "行情連線：接收中 09:30:06"}));
  // A restart that fails shows the next wait.
  restartResult = false;
  frame->PostMessage(WM_VESK_RECONNECT, 10, 0);
  Platform::AdvanceClockAndPump(clock, 2500);
  EXPECT_EQ(frame->GetLinkState().Get(), EKorvixLinkState::Reconnecting);
  frame->SendMessage(WM_VESK_LOGIN_REPLACED, 0, 0);
  EXPECT_EQ(pscLog.back(), "行情連線：登入被拒");
}

// A lost link the data library repairs with its own reconnect timer tells the frame nothing but
// the time stopping: the frame shows the wait the library takes at least (its default ten seconds),
// and receiving again once the time moves.
TEST_F(KorvixMainFrameTest, ALinkTheDataLibraryRepairsShowsItsReconnectWait) {
  CDataLibSession session;
  session.Start();
  frame->SendMessage(WM_VESK_SYS_EVENT, 1, 9 << 16 | 30 << 8 | 5);
  PSC::CPSCNotifyWnd sink(nullptr, nullptr);
  ASSERT_TRUE(sink.CreateSink());
  ASSERT_EQ(sink.SetReconnectTimer(60000), 1);
  frame->SendMessage(WM_VESK_SYS_EVENT, 6, 0);
  EXPECT_EQ(std::string(frame->GetLinkState().GetText()), "行情連線：10 秒後重新連線");
  frame->SendMessage(WM_VESK_SYS_EVENT, 7, 0);
  sink.DestroyWindow();
  session.Stop();
  EXPECT_EQ(pscLog, (std::vector<std::string>{"行情連線：接收中 09:30:05", "行情連線：10 秒後重新連線",
                                              "行情連線：接收中 09:30:05"}));
}

TEST_F(KorvixMainFrameTest, AFrameClosedWhileItsRestartRunsAsksForNoFurtherReconnect) {
  Platform::VirtualClock clock(1'800'000'000'000);
  LoadReconnectSettings("ReconnectBaseTime=1000\nReconnectRandomSeed=1\n");
  // The restart handles messages while it runs; a close handled there ends the frame.
  CKorvixMainFrame* closing = nullptr;
  CKorvixMainFrame::Sink sink;
  int tries = 0;
  sink.restartData = [&] {
    ++tries;
    closing->DestroyWindow();
    return false;
  };
  closing = new CKorvixMainFrame(std::move(sink));
  // Kept past its window, so that what it does after the restart can be seen.
  closing->m_bAutoDelete = FALSE;
  ASSERT_TRUE(closing->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
  closing->PostMessage(WM_VESK_RECONNECT, 10, 0);
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(tries, 1);
  // No timer is left behind to try again: time moved by another thread leaves every timer that
  // fell due in this thread's queue, where none without a window may stand.
  std::thread([&clock] { clock.Advance(5000); }).join();
  int threadTimers = 0;
  MSG timer;
  while (::PeekMessage(&timer, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    if (!timer.hwnd) ++threadTimers;
  }
  EXPECT_EQ(threadTimers, 0);
  EXPECT_EQ(tries, 1);
  delete closing;
}

TEST_F(KorvixMainFrameTest, ALoginUsedElsewhereOrAFailedProfileEndsTheFrameAfterItsBox) {
  struct Case {
    UINT message;
    const char* text;
  };
  for (const Case& c : {Case{WM_VESK_LOGIN_REPLACED, CKorvixMainFrame::kLoginReplacedText},
                        Case{WM_VESK_PROFILE_FAILED, CKorvixMainFrame::kProfileFailedText}}) {
    if (!::IsWindow(hwnd)) {
      frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
      ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
      hwnd = frame->GetSafeHwnd();
    }
    Platform::ClearMessageBoxLog();
    frame->PostMessage(c.message, 0, 0);
    Platform::PumpUntilIdle();
    const auto boxes = Platform::MessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u) << c.message;
    EXPECT_EQ(std::string(boxes[0].text.GetString()), c.text);
    EXPECT_FALSE(::IsWindow(hwnd)) << c.message;
  }
}

TEST_F(KorvixMainFrameTest, CtrlNAsksForAnotherFrame) {
  ASSERT_EQ(frame->OpenPanelByQuickCode(10101), 1);
  // The key as the message loop hands it to the frame on its way up from the focused panel.
  MSG key{frame->GetPaneView()->GetSafeHwnd(), WM_KEYDOWN, 'N', 0, 0, {0, 0}};
  EXPECT_FALSE(frame->PreTranslateMessage(&key));
  EXPECT_EQ(newFrames, 0);
  Platform::SendKeyInput(VK_CONTROL, true);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(frame->PreTranslateMessage(&key));
  Platform::SendKeyInput(VK_SHIFT, true);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(frame->PreTranslateMessage(&key));
  Platform::SendKeyInput(VK_SHIFT, false);
  Platform::PumpUntilIdle();
  Platform::SendKeyInput(VK_CONTROL, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(newFrames, 1);
}

// A frame that counts its end.
class KorvixMainFrameTestCounted : public CKorvixMainFrame {
 public:
  explicit KorvixMainFrameTestCounted(int& ended) : CKorvixMainFrame(Sink{}), m_ended(ended) {}
  ~KorvixMainFrameTestCounted() override { ++m_ended; }

 private:
  int& m_ended;
};

// A frame whose client area cannot be made.
class KorvixMainFrameTestBroken : public KorvixMainFrameTestCounted {
 public:
  using KorvixMainFrameTestCounted::KorvixMainFrameTestCounted;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override { return FALSE; }
};

TEST_F(KorvixMainFrameTest, AFrameThatFailsToBeMadeIsLeftToItsCallerToDelete) {
  int ended = 0;
  auto* broken = new KorvixMainFrameTestBroken(ended);
  EXPECT_FALSE(broken->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
  // The caller deletes it, as the application does; deleted already, it would be deleted twice.
  EXPECT_EQ(ended, 0);
  if (ended == 0) {
    EXPECT_EQ(broken->GetSafeHwnd(), nullptr);
    delete broken;
  }
  EXPECT_EQ(ended, 1);
  // A frame that is made still ends with its window.
  int madeEnded = 0;
  auto* made = new KorvixMainFrameTestCounted(madeEnded);
  ASSERT_TRUE(made->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
  made->DestroyWindow();
  Platform::PumpUntilIdle();
  EXPECT_EQ(madeEnded, 1);
}

TEST_F(KorvixMainFrameTest, TheExitCommandClosesTheFrame) {
  frame->SendMessage(WM_COMMAND, CKorvixMainFrame::kExitCommand, 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(hwnd));
}

// The data library's log lines reach the frame's two logs; an empty text writes nothing.
TEST_F(KorvixMainFrameTest, RelayedLogLinesGoToThePanelAndQuoteServerLogs) {
  panelLines.clear();
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_PANEL_LOG, 0, reinterpret_cast<LPARAM>("push time 09:00:00")), 1);
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_PSC_LOG, 0, reinterpret_cast<LPARAM>("C16-M1 [login]")), 1);
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_PANEL_LOG, 0, reinterpret_cast<LPARAM>("")), 0);
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_PSC_LOG, 0, 0), 0);
  EXPECT_EQ(panelLines, std::vector<std::string>{"push time 09:00:00"});
  EXPECT_EQ(pscLog, std::vector<std::string>{"C16-M1 [login]"});
}

// The data library's notice that one international exchange's data is fetched again reaches the
// history feed too: it asks for the exchange again and tells the windows of its history.
TEST_F(KorvixMainFrameTest, AnInternationalDataClearReachesTheHistoryFeed) {
  CDataLibSession session;
  session.Start();
  const uint32_t foreign = session.Add(eMarketINT, "NQ1")->GetCommodityID();
  session.Handler().intExchangeCommodities[5] = {foreign};
  // No port: nothing is ever asked of a server, the registration alone is the feed's.
  CHistoryDataMgr& history = CHistoryDataMgr::Instance();
  ASSERT_EQ(history.InitializeHistoryMgr("PushServer://demo:pw@127.0.0.1"), 1);
  struct SClearedWnd : CWnd {
    std::vector<LPARAM> cleared;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_HISTORY_DATA_CLEARED && wParam == 1) cleared.push_back(lParam);
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } chart;
  ASSERT_TRUE(chart.CreateEx(0, AfxRegisterWndClass(0), "chart", 0, 0, 0, 0, 0, nullptr, nullptr));
  ASSERT_EQ(history.RegisterStockHistoryData(chart.GetSafeHwnd(), foreign, Std1Min), 1);
  frame->PostMessage(WM_VESK_CLEAR_INT_DATA, 5, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(session.Handler().intInfoQueries, std::vector<int>{5});
  EXPECT_EQ(chart.cleared, std::vector<LPARAM>{static_cast<LPARAM>(foreign)});
  history.UnregisterStockHistoryData(chart.GetSafeHwnd(), foreign, Std1Min);
  history.FinalizeHistoryMgr();
  chart.DestroyWindow();
  session.Stop();
}

}  // namespace
