// The daily clear as the frames show it (the clear-data window, the waiting page, the order of
// messages a panel sees, the restart mark), the frames' relays of the market and settings notices,
// the application's held settings commands and the display settings files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CClearDataDialog.h"
#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "platform/MessageBox.h"
#include "CKorvixMenuBar.h"
#include "VeskLoadGlobalInfo.h"
#include "CKorvixClearPanel.h"
#include "CKorvixFontHolder.h"
#include "CSoundMgr.h"
#include "COTRSetupPage.h"
#include "CSoundSetupPage.h"
#include "CTradeSetupPages.h"
#include "CUserSetting.h"
#include "CVeskPalette.h"
#include "ConfigFolderTest.h"
#include "FormatSetting.h"
#include "CKorvixMainFrame.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "PanelViewMessages.h"
#include "KorvixFrameBroadcast.h"
#include "KorvixSettingsFiles.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "RefreshClearDataDialog.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProgramTablesTest.h"
#include "TestSupport.h"
#include "VeskDataMessages.h"
#include "platform/Menu.h"
#include "platform/PaintDC.h"
#include "platform/ProfileFile.h"
#include "platform/Recording.h"
#include "platform/FileSystem.h"
#include "platform/Sound.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

// What the test panels and their inner control saw, "<instance>:<event>", in order.
std::vector<std::string> g_clearTestEvents;
int g_clearTestInstances = 0;

std::string ClearTestMessageName(UINT message) {
  switch (message) {
    case WM_KORVIX_SAVE_BEFORE_CLEAR: return "save-before-clear";
    case WM_KORVIX_REGISTER_AFTER_CLEAR: return "register-after-clear";
    case WM_KORVIX_COLOR_CHANGED: return "color";
    case WM_KORVIX_FORMAT_CHANGED: return "format";
    case WM_KORVIX_CUSTOMER_FONT_CHANGED: return "customer-font";
    case WM_VESK_F7_FIELD_CHANGED: return "f7";
    case WM_VESK_F7W_FIELD_CHANGED: return "f7w";
    case WM_VESK_SET_FONT: return "set-font";
    case WM_KORVIX_REGET_MARKET: return "reget-market";
    case WM_KORVIX_CLEAR_INT_DATA: return "clear-int";
    case WM_KORVIX_STATUS_TEXT: return "status-text";
    case WM_KORVIX_OTR_STATE: return "otr-state";
    case WM_KORVIX_ACCOUNT_SWITCH: return "account";
    case WM_KORVIX_ORDER_MODE_CHANGED: return "order-mode";
    default: return {};
  }
}

// A control inside a panel: it records the notices that reach it.
class KorvixClearTestControl : public CWnd {
 public:
  explicit KorvixClearTestControl(int instance) : m_instance(instance) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const std::string name = ClearTestMessageName(message);
    if (!name.empty()) {
      std::ostringstream line;
      line << m_instance << ":control:" << name << ":" << wParam << ":" << lParam;
      g_clearTestEvents.push_back(line.str());
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override { delete this; }

 private:
  int m_instance;
};


}  // namespace

// A panel that records the clear's messages and keeps a value over the clear.
class KorvixClearTestPanel : public CView {
  DECLARE_DYNCREATE(KorvixClearTestPanel)

 public:
  static constexpr PanelId kId = MakePanelId(9, 7, 77);
  KorvixClearTestPanel() : m_instance(++g_clearTestInstances) {}
  void OnDraw(CDC*) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    std::ostringstream line;
    line << m_instance << ":";
    if (message == WM_CREATE) {
      auto* frame = dynamic_cast<IKorvixPanelFrame*>(GetParentFrame());
      CVeskSerializableMap* params = frame ? frame->GetParamMap() : nullptr;
      line << "create" << (params && params->IsExist("FromClearPanel") ? ":from-clear" : "");
      g_clearTestEvents.push_back(line.str());
      const LRESULT made = CView::WindowProc(message, wParam, lParam);
      auto* control = new KorvixClearTestControl(m_instance);
      control->Create(nullptr, "control", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 1);
      return made;
    }
    if (message == WM_VESK_SAVE_SETTING) {
      auto* map = reinterpret_cast<CVeskSerializableMap*>(lParam);
      line << "save-setting:" << (map && map->IsEmpty() ? "empty" : "filled");
      if (map) map->AddInteger("Selected", 40 + m_instance);
      g_clearTestEvents.push_back(line.str());
      return 1;
    }
    if (message == WM_VESK_LOAD_SETTING) {
      auto* map = reinterpret_cast<CVeskSerializableMap*>(lParam);
      line << "load-setting:" << (map && map->IsExist("Selected") ? "kept" : "lost");
      g_clearTestEvents.push_back(line.str());
      return 1;
    }
    const std::string name = ClearTestMessageName(message);
    if (!name.empty()) {
      line << name << ":" << wParam << ":" << lParam;
      g_clearTestEvents.push_back(line.str());
    }
    return CView::WindowProc(message, wParam, lParam);
  }

 private:
  int m_instance;
};

IMPLEMENT_DYNCREATE(KorvixClearTestPanel, CView)

namespace {

class KorvixClearTest : public KorvixTest::ProgramTablesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTablesTest::SetUp());
    static bool testPanelRegistered = false;
    if (!testPanelRegistered) {
      GetPanelRegistry()->RegisterByClassName(KorvixClearTestPanel::kId, "9_7_77", "清盤測試頁", "KorvixClearTestPanel");
      testPanelRegistered = true;
    }
    g_clearTestEvents.clear();
    g_clearTestInstances = 0;
    frame = NewFrame();
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    for (HWND window : frames)
      if (::IsWindow(window)) ::DestroyWindow(window);
    Platform::PumpUntilIdle();
    VeskTest::TempDirTest::TearDown();
  }
  CKorvixMainFrame* NewFrame() {
    auto* made = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    if (!made->CreateFrame("Korvix", CRect(0, 0, 800, 600), true)) return nullptr;
    frames.push_back(made->GetSafeHwnd());
    return made;
  }
  // The private settings of `loginId` and its format file there, the file's folder made.
  static void UseFormatFileOf(const char* loginId, CString& format) {
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf(loginId));
    ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(format, "Format.ini"));
    std::filesystem::create_directories(std::filesystem::path(format.GetString()).parent_path());
  }
  // The events starting with the prefix; with panelsOnly, not those of the inner controls.
  static std::vector<std::string> Events(const std::string& prefix = {}, bool panelsOnly = false) {
    std::vector<std::string> picked;
    for (const std::string& event : g_clearTestEvents)
      if (event.rfind(prefix, 0) == 0 && !(panelsOnly && event.find(":control:") != std::string::npos))
        picked.push_back(event);
    return picked;
  }

  // The thread's message pump, which the clear window runs while the restart blocks the thread,
  // and the command routing of the settings notices.
  CKorvixApp app;
  CKorvixMainFrame* frame = nullptr;
  std::vector<HWND> frames;
};

TEST_F(KorvixClearTest, TheClearShowsItsWindowAndWaitingPageAndBringsThePanelBackWithWhatItKept) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, KorvixClearTestPanel::kId, nullptr), 1);
  g_clearTestEvents.clear();
  bool checkedDuringRestart = false;
  const bool started = RunFramesClear(false, [&] {
    CClearDataDialog* dialog = frame->GetClearDataDialog();
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return false;
    EXPECT_TRUE(::IsWindowVisible(dialog->GetSafeHwnd()));
    EXPECT_EQ(std::string(dialog->stepText.GetString()), CKorvixMainFrame::kClearText);
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(std::string(caption.GetString()), "CALVENOR II");
    EXPECT_TRUE(dialog->HasBackground());
    // Centred over the frame's client area.
    CRect client, box;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    dialog->GetWindowRect(&box);
    EXPECT_LE(std::abs(box.CenterPoint().x - client.CenterPoint().x), 1);
    EXPECT_LE(std::abs(box.CenterPoint().y - client.CenterPoint().y), 1);
    EXPECT_FALSE(frame->IsWindowEnabled());
    EXPECT_NE(dynamic_cast<CKorvixClearPanel*>(frame->GetPaneView()), nullptr);
    EXPECT_EQ(frame->GetPanePanel(), CKorvixClearPanel::RegisteredPanelId());
    // The library's steps reach the window while the restart runs.
    RelayClearProgress("載入商品資料");
    EXPECT_EQ(std::string(dialog->stepText.GetString()), "載入商品資料");
    RelayClearProgress(nullptr);
    EXPECT_EQ(std::string(dialog->stepText.GetString()), "載入商品資料");
    checkedDuringRestart = true;
    return true;
  });
  EXPECT_TRUE(started);
  EXPECT_TRUE(checkedDuringRestart);
  EXPECT_FALSE(IsFramesClearRunning());
  EXPECT_EQ(frame->GetClearDataDialog(), nullptr);
  EXPECT_TRUE(frame->IsWindowEnabled());
  EXPECT_EQ(frame->GetPanePanel(), KorvixClearTestPanel::kId);
  EXPECT_EQ(dynamic_cast<KorvixClearTestPanel*>(frame->GetPaneView()), frame->GetActiveView());
  const std::vector<std::string> expected = {
      "1:save-setting:empty",
      "1:save-before-clear:0:0",
      "1:control:save-before-clear:0:0",
      "2:create:from-clear",
      "2:load-setting:kept",
  };
  EXPECT_EQ(g_clearTestEvents, expected);
  // The waiting page did not stay in the pane's history, and the parameters are spent.
  EXPECT_EQ(frame->GoBackInPane(AFX_IDW_PANE_FIRST), 0);
  EXPECT_TRUE(frame->GetParamMap()->IsEmpty());
  // Progress after the clear reaches nobody.
  RelayClearProgress("late");
  EXPECT_EQ(frame->GetClearDataDialog(), nullptr);
}

TEST_F(KorvixClearTest, ARestartAfterALostConnectionMarksEveryFrameAndSaysSo) {
  CKorvixMainFrame* second = NewFrame();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->OpenPanel(AFX_IDW_PANE_FIRST, KorvixClearTestPanel::kId, nullptr), 1);
  std::vector<std::string> texts;
  const bool started = RunFramesClear(true, [&] {
    for (CKorvixMainFrame* each : {frame, second}) {
      EXPECT_TRUE(each->IsRestartAfterReconnect());
      if (CClearDataDialog* dialog = each->GetClearDataDialog()) texts.push_back(dialog->stepText.GetString());
    }
    return false;
  });
  EXPECT_FALSE(started);
  EXPECT_EQ(texts, (std::vector<std::string>{CKorvixMainFrame::kReconnectClearText,
                                             CKorvixMainFrame::kReconnectClearText}));
  for (CKorvixMainFrame* each : {frame, second}) {
    EXPECT_FALSE(each->IsRestartAfterReconnect());
    EXPECT_EQ(each->GetClearDataDialog(), nullptr);
    EXPECT_TRUE(each->IsWindowEnabled());
  }
  // The frame that showed no panel keeps the waiting page; the other has its panel back.
  EXPECT_EQ(frame->GetPanePanel(), CKorvixClearPanel::RegisteredPanelId());
  EXPECT_EQ(second->GetPanePanel(), KorvixClearTestPanel::kId);
  // The next clear, a daily one, is not marked.
  texts.clear();
  RunFramesClear(false, [&] {
    texts.push_back(second->GetClearDataDialog() ? second->GetClearDataDialog()->stepText.GetString() : "");
    // A restart asked for while one runs waits for its turn.
    EXPECT_FALSE(RunFramesClear(true, [] { return true; }));
    return true;
  });
  EXPECT_EQ(texts, std::vector<std::string>{CKorvixMainFrame::kClearText});
  // A close that arrives while the restart pumps waits until the clear is done.
  const HWND secondWindow = second->GetSafeHwnd();
  RunFramesClear(false, [&] {
    ::PostMessage(secondWindow, WM_CLOSE, 0, 0);
    RelayClearProgress("步驟");
    EXPECT_TRUE(::IsWindow(secondWindow));
    return true;
  });
  EXPECT_TRUE(::IsWindow(secondWindow));
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(secondWindow));
}

namespace {

// A window that asks for another restart when its message is handled, as a reconnect timer or a
// menu command handled by a pump inside the clear would.
class KorvixClearTestNestedAsker : public CWnd {
 public:
  static constexpr UINT kAsk = WM_APP + 0x2A7;
  int asked = 0;
  int ran = 0;
  bool answer = true;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kAsk) {
      ++asked;
      answer = RunFramesClear(true, [this] {
        ++ran;
        return true;
      });
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

TEST_F(KorvixClearTest, ARestartAskedForWhileTheFramesEnterTheClearWaitsAndTheClearEndsWhole) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, KorvixClearTestPanel::kId, nullptr), 1);
  KorvixClearTestNestedAsker asker;
  ASSERT_TRUE(asker.CreateEx(0, nullptr, "asker", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
  // Waiting when the clear starts: the clear window's pump hands it over while the frame enters
  // the clear.
  asker.PostMessage(KorvixClearTestNestedAsker::kAsk, 0, 0);
  int restarts = 0;
  const bool started = RunFramesClear(false, [&] {
    ++restarts;
    EXPECT_NE(dynamic_cast<CKorvixClearPanel*>(frame->GetPaneView()), nullptr);
    return true;
  });
  EXPECT_TRUE(started);
  EXPECT_EQ(asker.asked, 1);
  EXPECT_EQ(asker.ran, 0);
  EXPECT_FALSE(asker.answer);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(IsFramesClearRunning());
  // The panel is back and the frame takes input: no waiting page is left behind.
  EXPECT_EQ(frame->GetPanePanel(), KorvixClearTestPanel::kId);
  EXPECT_EQ(frame->GetClearDataDialog(), nullptr);
  EXPECT_TRUE(frame->IsWindowEnabled());
  EXPECT_FALSE(frame->IsRestartAfterReconnect());
  asker.DestroyWindow();
}

TEST_F(KorvixClearTest, ClearMessagesOutOfTurnChangeNothing) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, KorvixClearTestPanel::kId, nullptr), 1);
  g_clearTestEvents.clear();
  // A step text without a clear, and an end without a beginning.
  frame->SendMessage(WM_KORVIX_CLEAR_PROGRESS, 0, reinterpret_cast<LPARAM>("步驟"));
  frame->SendMessage(WM_KORVIX_CLEAR_DONE, 1, 0);
  EXPECT_EQ(frame->GetClearDataDialog(), nullptr);
  EXPECT_EQ(frame->GetPanePanel(), KorvixClearTestPanel::kId);
  EXPECT_TRUE(g_clearTestEvents.empty());
  // A second beginning while the clear runs keeps the panel's state and one window.
  frame->SendMessage(WM_KORVIX_CLEAR_BEGIN, 0, 0);
  CClearDataDialog* dialog = frame->GetClearDataDialog();
  ASSERT_NE(dialog, nullptr);
  frame->SendMessage(WM_KORVIX_CLEAR_BEGIN, 0, 0);
  EXPECT_EQ(frame->GetClearDataDialog(), dialog);
  frame->SendMessage(WM_KORVIX_CLEAR_PROGRESS, 0, 0);
  EXPECT_EQ(std::string(dialog->stepText.GetString()), CKorvixMainFrame::kClearText);
  frame->SendMessage(WM_KORVIX_CLEAR_DONE, 1, 0);
  EXPECT_EQ(Events("2:load-setting"), std::vector<std::string>{"2:load-setting:kept"});
  EXPECT_EQ(Events("1:save-setting"), std::vector<std::string>{"1:save-setting:empty"});
}

TEST_F(KorvixClearTest, TheClearWindowDrawsItsStepInTheLowerRightOfItsTextRectangle) {
  auto* dialog = new CClearDataDialog(frame);
  ASSERT_TRUE(dialog->CreateHidden(frame));
  const HWND window = dialog->GetSafeHwnd();
  CRect client;
  dialog->GetClientRect(&client);
  ASSERT_GT(client.Width(), 20);
  struct Case {
    CRect rect;
    bool taken;
  };
  const Case cases[] = {
      {CRect(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1), true},
      {CRect(client.left, client.top, client.right - 1, client.bottom - 1), true},
      {CRect(client.left + 1, client.top + 1, client.right, client.bottom - 1), false},
      {CRect(client.left + 1, client.top + 1, client.right - 1, client.bottom), false},
      {CRect(client.left - 1, client.top + 1, client.right - 1, client.bottom - 1), false},
  };
  for (const Case& c : cases) {
    // The window's end deletes the object.
    auto* probe = new CClearDataDialog(frame);
    ASSERT_TRUE(probe->CreateHidden(frame));
    EXPECT_EQ(probe->SetTextRect(c.rect), c.taken) << c.rect.left << "," << c.rect.right << "," << c.rect.bottom;
    EXPECT_EQ(probe->GetTextRect() == c.rect, c.taken);
    probe->DestroyWindow();
  }
  // A missing picture leaves none; the text still shows, right- and bottom-aligned.
  EXPECT_FALSE(dialog->LoadBackgroundFile(CString(PathIn("none/Bitmap140.png").c_str())));
  EXPECT_FALSE(dialog->HasBackground());
  CRect inner = client;
  inner.DeflateRect(1, 1);
  ASSERT_TRUE(dialog->SetTextRect(inner));
  dialog->stepText = "清盤中。";
  dialog->ShowWindow(SW_SHOW);
  Platform::ClearAllRecordings();
  dialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::Recording drawn = Platform::GetRecording(window);
  const Platform::RecordedText* text = drawn.FindText("清盤中。");
  ASSERT_NE(text, nullptr);
  EXPECT_LE(std::abs(text->bounds.right - inner.right), 1);
  EXPECT_LE(std::abs(text->bounds.bottom - inner.bottom), 1);
  EXPECT_GT(text->bounds.left, inner.left);
  // With the picture the text is drawn over it.
  EXPECT_TRUE(dialog->LoadBackground(nullptr));
  EXPECT_TRUE(dialog->HasBackground());
  Platform::ClearAllRecordings();
  dialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_NE(Platform::GetRecording(window).FindText("清盤中。"), nullptr);
  // A refused rectangle keeps the old one; an empty text draws nothing.
  dialog->stepText.Empty();
  Platform::ClearAllRecordings();
  dialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(Platform::GetRecording(window).texts.empty());
  // A quit that the refresh's pump takes stays for the thread's own loop.
  ::PostQuitMessage(3);
  RefreshClearDataDialog(dialog, true);
  MSG quit{};
  ASSERT_TRUE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 3u);
  dialog->DestroyWindow();
  EXPECT_FALSE(::IsWindow(window));
  // A window that is gone is left alone.
  RefreshClearDataDialog(nullptr, true);
}

TEST_F(KorvixClearTest, FramesPassTheNoticesOnToTheirWindows) {
  CKorvixMainFrame* second = NewFrame();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, KorvixClearTestPanel::kId, nullptr), 1);
  ASSERT_EQ(second->OpenPanel(AFX_IDW_PANE_FIRST, KorvixClearTestPanel::kId, nullptr), 1);
  struct Case {
    UINT message;
    bool toControls;
  };
  const Case relayed[] = {
      {WM_KORVIX_COLOR_CHANGED, true},     {WM_KORVIX_FORMAT_CHANGED, true}, {WM_KORVIX_CUSTOMER_FONT_CHANGED, true},
      {WM_VESK_F7_FIELD_CHANGED, true},    {WM_VESK_F7W_FIELD_CHANGED, true}, {WM_VESK_SET_FONT, true},
      {WM_KORVIX_OTR_STATE, true},         {WM_KORVIX_STATUS_TEXT, false},    {WM_KORVIX_ACCOUNT_SWITCH, false},
  };
  // The status and account notices carry a text: every view of the frame reads it.
  static const char kRelayText[] = "7";
  const LPARAM text = reinterpret_cast<LPARAM>(kRelayText);
  const std::string args = ":2:" + std::to_string(text);
  for (const Case& c : relayed) {
    g_clearTestEvents.clear();
    frame->SendMessage(c.message, 2, text);
    const std::string name = ClearTestMessageName(c.message);
    std::vector<std::string> expected = {"1:" + name + args};
    if (c.toControls) expected.push_back("1:control:" + name + args);
    EXPECT_EQ(g_clearTestEvents, expected) << name;
  }
  // The data library tells the main window; every frame's windows hear of the re-fetched market.
  g_clearTestEvents.clear();
  frame->PostMessage(WM_VESK_REGET_MARKET_DATA, 46, 3);
  frame->PostMessage(WM_VESK_CLEAR_INT_DATA, 5, 0);
  Platform::PumpUntilIdle();
  std::vector<std::string> seen = g_clearTestEvents;
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"1:clear-int:5:0", "1:control:clear-int:5:0", "1:control:reget-market:46:3",
                                            "1:reget-market:46:3", "2:clear-int:5:0", "2:control:clear-int:5:0",
                                            "2:control:reget-market:46:3", "2:reget-market:46:3"}));
}

TEST_F(KorvixClearTest, SettingsNoticesWaitWhileHeldAndGoOutOnceEachInArrivalOrder) {
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, KorvixClearTestPanel::kId, nullptr), 1);
  const auto command = [this](UINT id) { frame->SendMessage(WM_COMMAND, id, 0); };
  g_clearTestEvents.clear();
  command(ID_KORVIX_COLOR_CHANGED);
  EXPECT_EQ(Events("1:"), (std::vector<std::string>{"1:color:0:0", "1:control:color:0:0"}));

  app.HoldSettingsCommands();
  g_clearTestEvents.clear();
  for (UINT id : {ID_KORVIX_FORMAT_CHANGED, ID_KORVIX_F7W_FIELD_CHANGED, ID_KORVIX_FORMAT_CHANGED,
                  ID_KORVIX_COLOR_CHANGED, ID_KORVIX_F7W_FIELD_CHANGED, ID_KORVIX_CUSTOMER_FONT_CHANGED,
                  ID_KORVIX_F7_FIELD_CHANGED, ID_KORVIX_FUTURE_ORDER_MODE_CHANGED, ID_KORVIX_OTR_SETTING_CHANGED})
    command(id);
  EXPECT_TRUE(g_clearTestEvents.empty());
  EXPECT_EQ(app.ReleaseHeldCommands(), 1);
  EXPECT_FALSE(app.IsHoldingCommands());
  // The order-mode notice is the frame's own (its order pane): no window below it hears it.
  EXPECT_EQ(Events("1:", true), (std::vector<std::string>{"1:format:0:0", "1:f7w:0:0", "1:color:0:0",
                                                    "1:customer-font:0:0", "1:f7:0:0"}));
  // A new hold starts with an empty queue.
  app.HoldSettingsCommands();
  command(ID_KORVIX_COLOR_CHANGED);
  app.HoldSettingsCommands();
  g_clearTestEvents.clear();
  app.ReleaseHeldCommands();
  EXPECT_TRUE(g_clearTestEvents.empty());
  // The menu's manual clear is offered unless a clear runs.
  struct EnableRecord : CCmdUI {
    std::vector<BOOL> states;
    void Enable(BOOL on) override { states.push_back(on); }
  } ui;
  ui.m_nID = ID_KORVIX_MANUAL_CLEAR;
  EXPECT_TRUE(frame->OnCmdMsg(ID_KORVIX_MANUAL_CLEAR, CN_UPDATE_COMMAND_UI, &ui, nullptr));
  RunFramesClear(false, [&] {
    frame->OnCmdMsg(ID_KORVIX_MANUAL_CLEAR, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return true;
  });
  EXPECT_EQ(ui.states, (std::vector<BOOL>{TRUE, FALSE}));
  // Commands that are not settings notices go on as before.
  command(CKorvixMainFrame::kExitCommand);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(frames[0]));
}

// The system menu's item forgets the saved login: the next start asks for the account again.
TEST_F(KorvixClearTest, TheSystemMenuForgetsTheSavedLogin) {
  ASSERT_TRUE(CKorvixApp::SaveLogin("acct-3c1", "Pw-3c1"));
  Platform::ClearMessageBoxLog();
  frame->SendMessage(WM_COMMAND, ID_KORVIX_CLEAR_SAVED_LOGIN, 0);
  CString account, password;
  EXPECT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password), 0);
  EXPECT_FALSE(std::filesystem::exists(CKorvixApp::SavedLoginPath().GetString()));
  frame->SendMessage(WM_COMMAND, ID_KORVIX_CLEAR_SAVED_LOGIN, 0);
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_STREQ(boxes[0].text.GetString(), kSavedLoginClearedText);
  EXPECT_STREQ(boxes[1].text.GetString(), kNoSavedLoginText);
}

TEST_F(KorvixClearTest, TheDisplaySettingsFilesCarryTheFormatsAndThePalette) {
  CString format, color;
  ASSERT_NO_FATAL_FAILURE(UseFormatFileOf("C1", format));
  ASSERT_TRUE(VeskConfig::GetPrivateConfigFilePath(color, "Color.ini"));
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const unsigned diff = static_cast<unsigned>(settings.GetPriceColorRuleDIFF());
  const BOOL hk = settings.IsEnableHKShortenPrice();
  settings.SetPriceColorRuleDIFF(2);
  settings.EnableHKShortenPrice(FALSE);
  EXPECT_EQ(SaveFormatSettings(), 1);
  settings.SetPriceColorRuleDIFF(diff);
  settings.EnableHKShortenPrice(hk);
  EXPECT_EQ(GetPrivateProfileInt("PriceColorRule", "DIFF", -1, format), 2u);
  EXPECT_EQ(GetPrivateProfileInt("DotDisplay_Shorten", "HK", -1, format), 0u);
  for (const char* key : {"BUY", "SELL", "TRADE", "OPEN", "HIGH", "LOW", "PERCENT"})
    EXPECT_NE(GetPrivateProfileInt("PriceColorRule", key, -1, format), static_cast<UINT>(-1)) << key;
  for (const char* key : {"TW", "SH", "SZ", "INT"})
    EXPECT_NE(GetPrivateProfileInt("DotDisplay_Shorten", key, -1, format), static_cast<UINT>(-1)) << key;

  // Without the palette nothing is written; with it the colours go to "Color.ini".
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  if (!pool.IsInitialized()) {
    EXPECT_EQ(SaveColorSettings(), 0);
  }
  ASSERT_TRUE(pool.IsInitialized() || pool.Initialize() == 1);
  EXPECT_EQ(SaveColorSettings(), 1);
  EXPECT_GT(std::filesystem::file_size(std::string(color.GetString())), 0u);
  pool.Finalize();
  // A folder that cannot hold the file is a failure.
  std::filesystem::remove(std::string(format.GetString()));
  std::filesystem::create_directories(std::string(format.GetString()) + "/blocked");
  EXPECT_EQ(SaveFormatSettings(), 0);
}

// What the program keeps at exit is what it starts with the next time: formats over the
// installation's defaults, the user's colours, the price rules and the customer font size.
TEST_F(KorvixClearTest, WhatIsSavedAtExitIsLoadedAtTheNextStart) {
  CString format, defaults;
  ASSERT_NO_FATAL_FAILURE(UseFormatFileOf("C2", format));
  ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(defaults, "FormatDefault.ini"));
  // The installation's defaults: one key the user changes, one the user's file leaves alone.
  ::WritePrivateProfileString("PriceColorRule", "LOW", "3", defaults);
  ::WritePrivateProfileString("PriceColorRule", "HIGH", "1", defaults);
  VeskConfig::CUserSetting::Instance().LoadFile();
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  ASSERT_TRUE(pool.IsInitialized() || pool.Initialize() == 1);
  CVeskPalette& palette = *pool.GetVeskPalette();
  CKorvixFontHolder& fonts = *pool.GetKorvixFontHolder();
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();

  // This run's changes, then the exit.
  const COLORREF before = palette.GetColor(2);
  palette.SetColor(2, 0x123456);
  const int fontBefore = fonts.GetCustomerFontSize();
  fonts.SetCustomerFontSize(fontBefore + 3);
  settings.SetPriceColorRuleDIFF(2);
  settings.EnableTWShortenPrice(TRUE);
  VeskUtility::VolumeFormat_SetCommaSign('\'');
  SaveDisplaySettingsAtExit(nullptr);
  ::WritePrivateProfileString("PriceColorRule", "HIGH", nullptr, format);

  // A new start: everything back to what a fresh process has.
  palette.SetColor(2, before);
  fonts.SetCustomerFontSize(fontBefore);
  settings.SetPriceColorRuleDIFF(0);
  settings.SetPriceColorRuleHIGH(0);
  settings.EnableTWShortenPrice(FALSE);
  VeskUtility::VolumeFormat_SetCommaSign(',');
  VeskConfig::CUserSetting::Instance().LoadFile();
  LoadDisplaySettingsAtStart();

  EXPECT_EQ(palette.GetColor(2), 0x123456u);
  EXPECT_EQ(fonts.GetCustomerFontSize(), fontBefore + 3);
  EXPECT_EQ(settings.GetPriceColorRuleDIFF(), 2);
  EXPECT_EQ(settings.GetPriceColorRuleHIGH(), 1) << "a key only the installation's file has";
  EXPECT_EQ(settings.GetPriceColorRuleLOW(), 0) << "the user's saved value wins over the installation's";
  EXPECT_TRUE(settings.IsEnableTWShortenPrice());
  EXPECT_EQ(VeskUtility::VolumeFormat_GetCommaSign(), '\'');
  palette.SetColor(2, before);
  fonts.SetCustomerFontSize(fontBefore);
  settings.SetPriceColorRuleHIGH(0);
  settings.SetPriceColorRuleDIFF(0);
  settings.EnableTWShortenPrice(FALSE);
  VeskUtility::VolumeFormat_LoadDefault();
  pool.Finalize();
}

// The sound, print, history-length and order-report choices the user saved are in force from the
// next start: the alert sound plays its chosen wave, a sound switched off stays silent, the
// order-report login is automatic.
TEST_F(KorvixClearTest, TheSavedUserOptionsAreInForceAtTheNextStart) {
  CString format;
  ASSERT_NO_FATAL_FAILURE(UseFormatFileOf("S3", format));
  const std::string wave = std::filesystem::path(format.GetString()).parent_path().string() + "/Alert.wav";
  VeskTest::WriteFile(wave, std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\x01'));
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.LoadFile();
  // As the sound page and the print page store them.
  user.SetInt(0, "SoundMethod", "Sound");
  user.SetInt(4, "SoundFlag", "Sound");
  user.SetString(wave.c_str(), "Warning", "Sound");
  user.SetInt(2, "PRINT_2COLOR_ONLY", "AP");
  user.SetInt(3000, "TA_HISTORYTICKNUM", "TA");  // as the TA settings dialog stores it
  user.SetInt(1, "AUTO_LOGIN", "OTR");           // as the order-report page stores them
  user.SetInt(45, "AUTO_LOGOUT_COUNT", "OTR");
  user.SetInt(2, "LOG_LEVEL", "OTR");
  user.SetInt(0, "CLEAR_BAR_AFTER_ORDER", "TRADE");  // and the trade pages
  user.SetInt(1, "SELF_TYPING", "TRADE");
  user.SetInt(1, "STOCK_WARN_RANGE_ALERT", "TRADE");  // the stock page's confirmation box
  user.SaveToFile();
  // The installation's order-report default under its own key, for what the user never chose.
  CString otrIni;
  ASSERT_TRUE(VeskConfig::GetPublicConfigFilePath(otrIni, "Basic", "Otr.ini", nullptr, nullptr));
  std::filesystem::create_directories(std::filesystem::path(Platform::ResolvePath(otrIni.GetString())).parent_path());
  ::WritePrivateProfileString("OTR", "KEEP_ACCOUNT", "1", otrIni);
  ::WritePrivateProfileString("TRADING_TYPE_SEGMENT", "ORDER_OPENF7_BYCHANGESYMBOL", "1", otrIni);

  // A new start.
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  VeskUtility::CSoundMgr& sounds = VeskUtility::CSoundMgr::Instance();
  const unsigned printBefore = settings.GetPrintMethod();
  const int otrLevelBefore = settings.GetOTRLogLevel();
  std::vector<int> tradeBefore;
  for (const CTradeGeneralSetupPage::Row& row : CTradeGeneralSetupPage::kRows) tradeBefore.push_back(row.get());
  sounds.SetSoundFlag(0);
  user.LoadFile();
  LoadUserOptionsAtStart();
  EXPECT_EQ(settings.GetSoundFlag(), 4u);
  EXPECT_EQ(settings.GetSoundMethod(), 0u);
  EXPECT_STREQ(settings.GetSoundWarning(), wave.c_str());
  EXPECT_EQ(settings.GetSoundOrder(), CSoundSetupPage::DefaultPath(CSoundSetupPage::kSounds[1])) << "never chosen";
  EXPECT_EQ(settings.GetPrintMethod(), 2u);
  EXPECT_EQ(static_cast<int>(settings.GetTAHistoryTickNumForSetup()), 3000);
  EXPECT_TRUE(settings.GetOTRAutoLogin());
  EXPECT_EQ(settings.GetOTRDefaultAutoLogoutCount(), 45);
  EXPECT_EQ(settings.GetOTRLogLevel(), 2);
  EXPECT_TRUE(settings.GetOTRKeepAccount()) << "the installation's default";
  EXPECT_FALSE(settings.GetOTRAutoLogout());
  EXPECT_EQ(static_cast<int>(settings.GetClearBarAfterOrderByOrderOK()), 0);
  EXPECT_TRUE(settings.GetTradeFutureSelfTypingCommodityMode());
  EXPECT_TRUE(settings.GetTradeStockAlertDlg()) << "the confirmation box ticked";
  EXPECT_TRUE(settings.GetIsOrderOpenF7ByChangeSymbol_SCD()) << "the installation's default";
  Platform::ClearPlayedSounds();
  sounds.PlayMySound(VeskUtility::CSoundMgr::enSoundOrder, 1000, 500);
  EXPECT_TRUE(Platform::GetPlayedSounds().empty()) << "the trade-report sound is off";
  sounds.PlayMySound(VeskUtility::CSoundMgr::enSoundWarning, 1500, 500);
  const std::vector<Platform::PlayedSound> played = Platform::GetPlayedSounds();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].kind, Platform::PlayedSound::Wave);
  EXPECT_EQ(played[0].wave, VeskTest::ReadFile(wave));

  Platform::ClearPlayedSounds();
  sounds.SetSoundFlag(0);
  settings.SetSoundFlag(0);
  settings.SetPrintMethod(printBefore);
  settings.SetTAHistoryTickNumForSetup(static_cast<VeskConfig::ETA_TICKNUM_MODE>(1000));
  ::WritePrivateProfileString("OTR", "KEEP_ACCOUNT", nullptr, otrIni);
  ::WritePrivateProfileString("TRADING_TYPE_SEGMENT", "ORDER_OPENF7_BYCHANGESYMBOL", nullptr, otrIni);
  for (size_t i = 0; i < tradeBefore.size(); ++i) CTradeGeneralSetupPage::kRows[i].set(tradeBefore[i]);
  settings.SetTradeFutureSelfTypingCommodityMode(0);
  settings.SetTradeStockAlertDlg(0);
  for (const COTRSetupPage::Row& row : COTRSetupPage::kRows) row.set(row.otrDefault);
  settings.SetOTRLogLevel(otrLevelBefore);
  settings.SetSoundTradeFail("");
  settings.SetSoundOrder("");
  settings.SetSoundWarning("");
}

}  // namespace
