// Two main frames of one program (the second from Ctrl+N) through the restarts of the market data
// library: a reconnect and the daily clear while both show pages, and one frame closed or another
// asked for while the other frame is in its clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CClearDataDialog.h"
#include "CCommandDialog.h"
#include "CGlobalSettingLoader.h"
#include "CKorvixApp.h"
#include "CKorvixClearPanel.h"
#include "CKorvixMainFrame.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProgramTablesTest.h"
#include "KorvixFrameBroadcast.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "TestSupport.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"

// A page that keeps every typed key for itself (an order entry's fields, say).
class TwoFramesKeyKeepingPanel : public CView {
  DECLARE_DYNCREATE(TwoFramesKeyKeepingPanel)

 public:
  static constexpr PanelId kId = MakePanelId(9, 7, 78);
  inline static std::string typed;
  void OnDraw(CDC*) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_QUERY_TYPED_INPUT) {
      *reinterpret_cast<int*>(lParam) = 2;
      return 1;
    }
    if (message == WM_CHAR) typed.push_back(static_cast<char>(wParam));
    return CView::WindowProc(message, wParam, lParam);
  }
};

IMPLEMENT_DYNCREATE(TwoFramesKeyKeepingPanel, CView)

namespace {

size_t TwoFramesWindowCount() { return Platform::FindWindows(nullptr, nullptr).size(); }

class KorvixTwoFramesTest : public KorvixTest::ProgramTablesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTablesTest::SetUp());
    // A seed of 1 gives the wait no random part.
    VeskTest::WriteFile(PathIn("App/etc/Core.ini"),
                        "[PSC]\nServerIP=127.0.0.1\nServerPort=9\nReconnectBaseTime=1000\nReconnectRandomSeed=1\n");
    ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadCoreIni(PathIn("App/etc/Core.ini").c_str(),
                                                              PathIn("App/etc").c_str()));
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    session.Start();
    session.Add(eMarketTSE, "2330");
    windowsBefore = TwoFramesWindowCount();
  }
  void TearDown() override {
    for (HWND window : frames)
      if (::IsWindow(window)) ::DestroyWindow(window);
    Platform::PumpUntilIdle();
    if (sessionRunning) session.Stop();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    VeskTest::TempDirTest::TearDown();
  }
  // A frame wired as the program wires its frames: Ctrl+N makes another, a lost connection
  // restarts the data library with every frame in the clear.
  CKorvixMainFrame* OpenFrame(int quickCode) {
    CKorvixMainFrame::Sink sink;
    sink.newFrame = [this] { OpenFrame(10102); };
    sink.restartData = [this] { return RunFramesClear(true, [this] { return Restart(); }); };
    sink.panelLog = [this](const CString& text) { panelLog.emplace_back(text.GetString()); };
    auto* frame = new CKorvixMainFrame(std::move(sink));
    if (!frame->CreateFrame("Korvix", CRect(0, 0, 900, 640), true)) {
      delete frame;
      return nullptr;
    }
    frames.push_back(frame->GetSafeHwnd());
    frame->OpenPanelByQuickCode(quickCode);
    Platform::PumpUntilIdle();
    return frame;
  }
  // The restart as the program runs it: the library goes and comes back, its steps reach the
  // frames, and the test's own action runs in the middle.
  bool Restart() {
    ++restarts;
    session.Stop();
    sessionRunning = false;
    RelayClearProgress("載入商品資料");
    if (duringRestart) duringRestart();
    session.Start();
    sessionRunning = true;
    session.Add(eMarketTSE, "2330");
    RelayClearProgress("完成");
    return true;
  }
  static CKorvixMainFrame* FrameOf(HWND window) {
    return dynamic_cast<CKorvixMainFrame*>(CWnd::FromHandlePermanent(window));
  }
  void PressCtrlN(CKorvixMainFrame* frame) {
    frame->SetActiveWindow();
    frame->GetPaneView()->SetFocus();
    Platform::SendKeyInput(VK_CONTROL, true);
    Platform::SendKeyInput('N', true);
    // The key is handled while Ctrl is still down.
    Platform::PumpUntilIdle();
    Platform::SendKeyInput('N', false);
    Platform::SendKeyInput(VK_CONTROL, false);
    Platform::PumpUntilIdle();
  }
  // A frame after a clear: enabled, no clear window, its page back and its history as before.
  void ExpectBackFromTheClear(CKorvixMainFrame* frame, int quickCode, const std::string& where) {
    ASSERT_NE(frame, nullptr) << where;
    EXPECT_TRUE(frame->IsWindowEnabled()) << where;
    EXPECT_EQ(frame->GetClearDataDialog(), nullptr) << where;
    EXPECT_FALSE(frame->IsRestartAfterReconnect()) << where;
    if (quickCode) {
      EXPECT_EQ(frame->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(quickCode)) << where;
    }
    EXPECT_NE(frame->GetPaneView(), nullptr) << where;
  }

  // The thread's application: the clear window's pump runs through it.
  CKorvixApp app;
  CDataLibSession session;
  bool sessionRunning = true;
  bool pooled = false;
  size_t windowsBefore = 0;
  std::vector<HWND> frames;
  // Every frame's panel-log lines, in order, as the program's one log gets them.
  std::vector<std::string> panelLog;
  int restarts = 0;
  std::function<void()> duringRestart;
};

TEST_F(KorvixTwoFramesTest, BothFramesGoThroughAReconnectAndTheDailyClearAndKeepTheirPages) {
  Platform::VirtualClock clock(1'800'000'000'000);
  CKorvixMainFrame* first = OpenFrame(10101);
  ASSERT_NE(first, nullptr);
  const size_t windowsWithOne = TwoFramesWindowCount();
  PressCtrlN(first);
  ASSERT_EQ(frames.size(), 2u);
  CKorvixMainFrame* second = FrameOf(frames[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(10102));
  // Each frame moves on a page, so that each has a history to keep.
  ASSERT_EQ(first->RunTypedCommand("10302"), 1);
  ASSERT_EQ(second->RunTypedCommand("10303"), 1);
  Platform::PumpUntilIdle();
  const size_t windowsWithTwo = TwoFramesWindowCount();

  // The link drops: the frame that hears of it restarts the library after the wait.
  std::vector<std::string> seen;
  duringRestart = [&] {
    for (CKorvixMainFrame* frame : {first, second}) {
      EXPECT_FALSE(frame->IsWindowEnabled());
      EXPECT_NE(frame->GetClearDataDialog(), nullptr);
      if (CClearDataDialog* dialog = frame->GetClearDataDialog()) seen.emplace_back(dialog->stepText.GetString());
      EXPECT_EQ(frame->GetPanePanel(), CKorvixClearPanel::RegisteredPanelId());
    }
  };
  first->PostMessage(WM_VESK_RECONNECT, 10, 0);
  Platform::PumpUntilIdle();
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"載入商品資料", "載入商品資料"}));
  ExpectBackFromTheClear(first, 10302, "reconnect first");
  ExpectBackFromTheClear(second, 10303, "reconnect second");
  EXPECT_EQ(TwoFramesWindowCount(), windowsWithTwo);

  // The daily clear, while the second frame's command box is open.
  second->SetActiveWindow();
  second->ShowCommandBox();
  duringRestart = nullptr;
  EXPECT_TRUE(RunFramesClear(false, [this] { return Restart(); }));
  Platform::PumpUntilIdle();
  EXPECT_EQ(restarts, 2);
  ExpectBackFromTheClear(first, 10302, "clear first");
  ExpectBackFromTheClear(second, 10303, "clear second");
  EXPECT_EQ(TwoFramesWindowCount(), windowsWithTwo);

  // Both still go back through their own pages and take the next.
  EXPECT_EQ(first->GoBackInPane(AFX_IDW_PANE_FIRST), 1);
  EXPECT_EQ(first->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(10101));
  EXPECT_EQ(second->GoBackInPane(AFX_IDW_PANE_FIRST), 1);
  EXPECT_EQ(second->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(10102));
  EXPECT_EQ(second->RunTypedCommand("10305"), 1);

  // Closing the second (its command box open) leaves the first as it was; closing the first
  // leaves nothing.
  second->SetActiveWindow();
  second->ShowCommandBox();
  Platform::PumpUntilIdle();
  second->SendMessage(WM_CLOSE, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(frames[1]));
  EXPECT_EQ(TwoFramesWindowCount(), windowsWithOne);
  first->SendMessage(WM_CLOSE, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_EQ(TwoFramesWindowCount(), windowsBefore);
}

TEST_F(KorvixTwoFramesTest, AFrameClosedWhileTheOtherIsInItsClearGoesAndTheOtherComesBack) {
  // When the close arrives: while the first frame enters the clear (the second has not heard of
  // it yet), while the library restarts, and as the restart's last step reaches the frames.
  enum class When { kEntering, kRestarting, kLastStep };
  for (const When when : {When::kEntering, When::kRestarting, When::kLastStep}) {
    const std::string where = "when " + std::to_string(static_cast<int>(when));
    CKorvixMainFrame* first = OpenFrame(10101);
    ASSERT_NE(first, nullptr) << where;
    const size_t windowsWithOne = TwoFramesWindowCount();
    PressCtrlN(first);
    ASSERT_EQ(frames.size() % 2, 0u) << where;
    const HWND second = frames.back();
    if (when == When::kEntering) ::PostMessage(second, WM_CLOSE, 0, 0);
    duringRestart = [&] {
      if (when == When::kRestarting) {
        ::PostMessage(second, WM_CLOSE, 0, 0);
        RelayClearProgress("步驟");
      }
    };
    const bool started = RunFramesClear(false, [&] {
      const bool made = Restart();
      if (when == When::kLastStep) {
        ::PostMessage(second, WM_CLOSE, 0, 0);
        RelayClearProgress("最後");
      }
      return made;
    });
    EXPECT_TRUE(started) << where;
    Platform::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(second)) << where;
    ExpectBackFromTheClear(first, 10101, where);
    EXPECT_EQ(TwoFramesWindowCount(), windowsWithOne) << where;
    first->SendMessage(WM_CLOSE, 0, 0);
    Platform::PumpUntilIdle();
    EXPECT_EQ(TwoFramesWindowCount(), windowsBefore) << where;
  }
}

TEST_F(KorvixTwoFramesTest, KeysPressedWhileTheFramesAreInTheClearOpenNoPageAndNoFrame) {
  struct Keys {
    const char* name;
    std::function<void()> press;
    // The first frame's command box is open when the clear begins.
    bool boxOpen = false;
  };
  const auto key = [](UINT virtualKey, UINT modifier) {
    if (modifier) Platform::SendKeyInput(modifier, true);
    Platform::SendKeyInput(virtualKey, true);
    Platform::PumpUntilIdle();
    Platform::SendKeyInput(virtualKey, false);
    if (modifier) Platform::SendKeyInput(modifier, false);
  };
  const Keys cases[] = {
      {"F3", [&] { key(VK_F3, 0); }},
      {"Shift+F1", [&] { key(VK_F1, VK_SHIFT); }},
      {"typed code", [&] {
         Platform::SendTextInput("10302");
         key(VK_RETURN, 0);
       }},
      {"Ctrl+N", [&] { key('N', VK_CONTROL); }},
      {"tool-bar click",
       [&] {
         CKorvixMainFrame* frame = FrameOf(frames[0]);
         CRect button;
         frame->GetToolBar().GetItemRect(1, &button);
         frame->GetToolBar().ClientToScreen(&button);
         Platform::SendMouseInput(WM_LBUTTONDOWN, button.CenterPoint());
         Platform::SendMouseInput(WM_LBUTTONUP, button.CenterPoint());
       }},
      {"typed code in the open command box",
       [&] {
         Platform::SendTextInput("10302");
         key(VK_RETURN, 0);
       },
       true},
  };
  for (const Keys& keys : cases) {
    frames.clear();
    CKorvixMainFrame* first = OpenFrame(10101);
    ASSERT_NE(first, nullptr);
    PressCtrlN(first);
    ASSERT_EQ(frames.size(), 2u);
    CKorvixMainFrame* second = FrameOf(frames[1]);
    ASSERT_NE(second, nullptr);
    const PanelId firstPage = first->GetPanePanel();
    const PanelId secondPage = second->GetPanePanel();
    if (keys.boxOpen) {
      first->SetActiveWindow();
      first->ShowCommandBox();
      first->GetCommandBox()->GetCommandEdit().SetFocus();
      Platform::PumpUntilIdle();
      ASSERT_TRUE(first->GetCommandBox()->IsWindowVisible());
    }
    // Pressed where the keyboard is while the clear window shows.
    duringRestart = [&] {
      keys.press();
      RelayClearProgress("步驟");
      for (CKorvixMainFrame* frame : {first, second})
        EXPECT_EQ(frame->GetPanePanel(), CKorvixClearPanel::RegisteredPanelId()) << keys.name;
    };
    EXPECT_TRUE(RunFramesClear(false, [this] { return Restart(); })) << keys.name;
    Platform::PumpUntilIdle();
    // No frame was made beside the clear, and both show their own pages again.
    EXPECT_EQ(frames.size(), 2u) << keys.name;
    ExpectBackFromTheClear(first, 0, keys.name);
    EXPECT_EQ(first->GetPanePanel(), firstPage) << keys.name;
    EXPECT_EQ(second->GetPanePanel(), secondPage) << keys.name;
    for (HWND window : frames)
      if (::IsWindow(window)) ::DestroyWindow(window);
    Platform::PumpUntilIdle();
  }
}

TEST_F(KorvixTwoFramesTest, CtrlNInTheProgramCascadesTheNewFrameByTheCaptionHeight) {
  const RECT area{100, 80, 1000, 700};
  CKorvixMainFrame* first = app.OpenFrame(&area, 10101);
  ASSERT_NE(first, nullptr);
  frames.push_back(first->GetSafeHwnd());
  const auto newest = [this] {
    HWND found = nullptr;
    for (HWND w : Platform::FindWindows(nullptr, nullptr))
      if (FrameOf(w) && std::find(frames.begin(), frames.end(), w) == frames.end()) found = w;
    return found;
  };
  PressCtrlN(first);
  HWND second = newest();
  ASSERT_NE(second, nullptr);
  frames.push_back(second);
  const int step = GetSystemMetrics(SM_CYCAPTION);
  RECT r{};
  ::GetWindowRect(second, &r);
  EXPECT_EQ(r.left, area.left + step);
  EXPECT_EQ(r.top, area.top + step);
  EXPECT_EQ(r.right - r.left, area.right - area.left);
  // From the second, the third goes one step further.
  PressCtrlN(FrameOf(second));
  HWND third = newest();
  ASSERT_NE(third, nullptr);
  frames.push_back(third);
  ::GetWindowRect(third, &r);
  EXPECT_EQ(r.top, area.top + 2 * step);
  // One that would leave the screen starts again at its corner.
  const RECT low{0, GetSystemMetrics(SM_CYSCREEN) - 300, 400, GetSystemMetrics(SM_CYSCREEN) - 10};
  const RECT again = CKorvixApp::CascadedFrameRect(FrameOf(third)->GetSafeHwnd());
  EXPECT_EQ(again.top, area.top + 3 * step);
  ::MoveWindow(third, low.left, low.top, low.right - low.left, low.bottom - low.top, FALSE);
  const RECT wrapped = CKorvixApp::CascadedFrameRect(third);
  EXPECT_EQ(wrapped.left, 0);
  EXPECT_EQ(wrapped.top, 0);
  EXPECT_EQ(wrapped.bottom, low.bottom - low.top);
}

TEST_F(KorvixTwoFramesTest, WhatIsTypedInTheSecondFrameStaysInTheSecondFrame) {
  CKorvixMainFrame* first = OpenFrame(10101);
  ASSERT_NE(first, nullptr);
  // The first frame is the program's main window, as at start-up.
  app.m_pMainWnd = first;
  PressCtrlN(first);
  ASSERT_EQ(frames.size(), 2u);
  CKorvixMainFrame* second = FrameOf(frames[1]);
  ASSERT_NE(second, nullptr);
  const PanelId firstPage = first->GetPanePanel();
  const auto type = [](const char* text) {
    Platform::SendTextInput(text);
    Platform::PumpUntilIdle();
  };
  const auto press = [](UINT key) {
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
    Platform::PumpUntilIdle();
  };

  // Typed over the second frame's page: that page's own input box takes the code.
  second->SetActiveWindow();
  second->GetPaneView()->SetFocus();
  Platform::PumpUntilIdle();
  auto* secondPanel = dynamic_cast<CKorvixBaseView*>(second->GetPaneView());
  auto* firstPanel = dynamic_cast<CKorvixBaseView*>(first->GetPaneView());
  ASSERT_NE(secondPanel, nullptr);
  ASSERT_NE(firstPanel, nullptr);
  type("1");
  EXPECT_EQ(secondPanel->GetInputText(), CString("1"));
  type("0302");
  EXPECT_EQ(secondPanel->GetInputText(), CString("10302"));
  EXPECT_EQ(firstPanel->GetInputText(), CString(""));
  EXPECT_FALSE(first->GetCommandBox()->IsWindowVisible());
  press(VK_RETURN);
  EXPECT_EQ(second->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(10302));
  EXPECT_EQ(first->GetPanePanel(), firstPage);
  EXPECT_FALSE(first->GetCommandBox()->IsWindowVisible());

  // Over a page of the second frame that keeps its keys, the letters reach that page and open no
  // command box in either frame.
  static bool registered = false;
  if (!registered) {
    GetPanelRegistry()->RegisterByClassName(TwoFramesKeyKeepingPanel::kId, "9_7_78", "按鍵保留測試頁",
                                            "TwoFramesKeyKeepingPanel");
    registered = true;
  }
  ASSERT_EQ(second->OpenPanel(AFX_IDW_PANE_FIRST, TwoFramesKeyKeepingPanel::kId, nullptr), 1);
  second->SetActiveWindow();
  second->GetPaneView()->SetFocus();
  Platform::PumpUntilIdle();
  TwoFramesKeyKeepingPanel::typed.clear();
  type("ab");
  EXPECT_FALSE(second->GetCommandBox()->IsWindowVisible());
  EXPECT_FALSE(first->GetCommandBox()->IsWindowVisible());
  EXPECT_EQ(TwoFramesKeyKeepingPanel::typed, "ab");
  app.m_pMainWnd = nullptr;
}

}  // namespace

TEST_F(KorvixTwoFramesTest, WhileTwoFramesAreOpenEachPanelLogLineNamesItsFrame) {
  const auto opening = [](int quickCode) {
    const PanelId panel = PanelCommandTable::Instance().FindPanelByQuickCode(quickCode);
    return std::string(" 開啟[ ") + GetPanelRegistry()->FindPanel(panel)->title.GetString() + " ]";
  };
  // The panel-log lines a typed quick code gives in a frame.
  const auto typed = [this](CKorvixMainFrame* frame, const char* code) {
    const size_t from = panelLog.size();
    EXPECT_EQ(frame->RunTypedCommand(code), 1) << code;
    Platform::PumpUntilIdle();
    return std::vector<std::string>(panelLog.begin() + static_cast<std::ptrdiff_t>(from), panelLog.end());
  };
  const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // Ctrl+N in a frame; the frame it made.
  const auto another = [this](CKorvixMainFrame* from) -> CKorvixMainFrame* {
    const size_t before = frames.size();
    PressCtrlN(from);
    return frames.size() == before + 1 ? FrameOf(frames.back()) : nullptr;
  };
  CKorvixMainFrame* first = OpenFrame(10101);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetFrameNumber(), 1);
  // Alone, a frame's lines carry no prefix.
  std::vector<std::string> lines = typed(first, "10302");
  EXPECT_TRUE(has(lines, opening(10302))) << ::testing::PrintToString(lines);

  CKorvixMainFrame* second = another(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetFrameNumber(), 2);
  // Each frame opens a page: every line of the two names the frame it came from.
  struct Step {
    CKorvixMainFrame* frame;
    const char* code;
    const char* prefix;
  };
  for (const Step& step : {Step{first, "10303", "[視窗1]"}, Step{second, "10305", "[視窗2]"},
                           Step{first, "10102", "[視窗1]"}}) {
    lines = typed(step.frame, step.code);
    EXPECT_TRUE(has(lines, step.prefix + opening(std::atoi(step.code)))) << ::testing::PrintToString(lines);
    for (const std::string& line : lines) EXPECT_EQ(line.rfind(step.prefix, 0), 0u) << step.code << ": " << line;
  }
  // A line relayed from the data library comes from no frame: as it was given.
  const size_t from = panelLog.size();
  EXPECT_EQ(first->SendMessage(WM_KORVIX_PANEL_LOG, 0, reinterpret_cast<LPARAM>("push time 09:00:00")), 1);
  EXPECT_EQ(std::vector<std::string>(panelLog.begin() + static_cast<std::ptrdiff_t>(from), panelLog.end()),
            std::vector<std::string>{"push time 09:00:00"});

  // The first closed: the second, alone again, writes its lines as they are; a frame opened next
  // takes the lowest number free.
  first->SendMessage(WM_CLOSE, 0, 0);
  Platform::PumpUntilIdle();
  ASSERT_FALSE(::IsWindow(frames[0]));
  lines = typed(second, "10303");
  EXPECT_TRUE(has(lines, opening(10303))) << ::testing::PrintToString(lines);
  CKorvixMainFrame* third = another(second);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetFrameNumber(), 1);
  lines = typed(third, "10302");
  EXPECT_TRUE(has(lines, "[視窗1]" + opening(10302))) << ::testing::PrintToString(lines);
}
