// The main frame's command box in the test's own process: typed characters and the two search
// keys open it over the panel, what is typed there lists the matching commodities, completes
// from the list and reaches the panel (a commodity) or the frame (a quick code), and the box's
// place, look and search registration.
#include <gtest/gtest.h>
#include <set>

#include <filesystem>
#include <string>
#include <vector>

#include "CCommandDialog.h"
#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CKorvixFontHolder.h"
#include "CKorvixMainFrame.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "ItemNotice.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelSettingsLoader.h"
#include "PanelViewMessages.h"
#include "PooledDataSession.h"
#include "KorvixAppTestSupport.h"
#include "TestSupport.h"
#include "services/IVeskCommoditySearch.h"
#include "platform/Imm.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"
#include "platform/WinApp.h"

// A panel that records what the frame and the box tell it, and answers the typed-input question
// as the test sets.
class CommandBoxProbePanel : public CKorvixBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CommandBoxProbePanel)

 public:
  static constexpr PanelId kId = 0x7E0101;
  inline static int typedAnswer = 0;
  inline static std::vector<CString> commands;
  inline static std::vector<int> modes;
  inline static std::vector<CString> favourites;

  KORVIX_PANEL_IDENTITY_OF(kId)
  void OnDraw(CDC*) override {}
  int OnInputCommand(CString* text) override {
    commands.push_back(*text);
    return CKorvixBaseView::OnInputCommand(text);
  }
  int SetInputMode(int mode, LPARAM lParam) override {
    modes.push_back(mode);
    return CKorvixBaseView::SetInputMode(mode, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_QUERY_TYPED_INPUT) {
      if (typedAnswer) *reinterpret_cast<int*>(lParam) = typedAnswer;
      return 1;
    }
    if (message == WM_KORVIX_ADD_SELF_SELECT) {
      favourites.emplace_back(reinterpret_cast<const char*>(wParam));
      return 1;
    }
    return CKorvixBaseView::WindowProc(message, wParam, lParam);
  }
};

IMPLEMENT_DYNCREATE(CommandBoxProbePanel, CKorvixBaseView)

namespace {

// The pump hands every message to the frame's pre-translation, as the program's loop does.
class CommandBoxTestApp : public CWinApp {
 public:
  CommandBoxTestApp() : CWinApp("CommandBoxTest") {}
};

int CurrentInputType() { return static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetInputType()); }

class KorvixTypedCommandBoxTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("T1"));
    WritePhoneticKeys();
    ASSERT_TRUE(KorvixTest::LoadProgramPanelTables());
    GetPanelRegistry()->Register(CommandBoxProbePanel::kId, "9_9_1", "測試面板", RUNTIME_CLASS(CommandBoxProbePanel));
    CommandBoxProbePanel::typedAnswer = 0;
    CommandBoxProbePanel::commands.clear();
    CommandBoxProbePanel::modes.clear();
    CommandBoxProbePanel::favourites.clear();
    VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(0));
    session.Start();
    AddCommodities();

    CKorvixMainFrame::Sink sink;
    // The lines of panels opening (an active panel adds its own "[PanelNo]" line, not counted here).
    sink.panelLog = [this](const CString& text) {
      if (text.Find(" 開啟[") == 0) panelLog.push_back(text.GetString());
    };
    frame = new CKorvixMainFrame(std::move(sink));
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 800, 600), true));
    hwnd = frame->GetSafeHwnd();
    app.m_pMainWnd = frame;
    ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CommandBoxProbePanel::kId, nullptr), 1);
    box = frame->GetCommandBox();
    ASSERT_NE(box, nullptr);
    FocusPanel();
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    Platform::PumpUntilIdle();
    session.Stop();
    VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(0));
    VeskTest::TempDirTest::TearDown();
  }
  // The phonetic keyboard: a few keys and the characters whose first sound they give.
  void WritePhoneticKeys() {
    ASSERT_TRUE(KorvixTest::WritePhoneticKeyFiles("W@ㄊ\r\nR@ㄐ\r\n2@ㄉ\r\nU@ㄧ\r\n", "W,台\nR,積\n2,電\nU,聯\n"));
  }
  void AddCommodities() {
    struct Row {
      const char* symbol;
      const char* name;
      const char* easy;
    };
    const Row rows[] = {{"2330", "台積電", ".TSMC"}, {"2303", "聯電", ".UMC"}, {"2317", "鴻海", ".HH"},
                        {"1101", "台泥", ".TCC"}};
    CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
    groups->AddMarketGroup(eMarketTSE, "M", "M");
    uint32_t serial = 40;
    for (const Row& row : rows) {
      const uint32_t id = static_cast<uint32_t>(eMarketTSE) | (++serial << 16);
      CVeskCommodity* commodity = nullptr;
      ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, id, row.symbol, row.name, row.symbol, row.easy, 2, &commodity));
      groups->GetMarketGroup(eMarketTSE)->Add(id);
    }
    // The search indexes what the library holds when it starts.
    IVeskCommoditySearch* search = CVeskDataHolder::Instance()->GetCommoditySearch();
    ASSERT_NE(search, nullptr);
    search->Stop();
    search->Start();
  }
  CView* Panel() const { return frame->GetPaneView(); }
  CommandBoxProbePanel* Probe() const { return dynamic_cast<CommandBoxProbePanel*>(frame->GetPaneView()); }
  void FocusPanel() {
    frame->SetActiveWindow();
    Panel()->SetFocus();
    Platform::PumpUntilIdle();
  }
  void Type(const char* text) {
    Platform::SendTextInput(text);
    Platform::PumpUntilIdle();
  }
  void Press(UINT key, UINT modifier = 0, UINT second = 0) {
    if (modifier) Platform::SendKeyInput(modifier, true);
    if (second) Platform::SendKeyInput(second, true);
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
    if (second) Platform::SendKeyInput(second, false);
    if (modifier) Platform::SendKeyInput(modifier, false);
    Platform::PumpUntilIdle();
  }
  bool BoxShown() const { return box->IsWindowVisible() != FALSE; }
  CString EditText() {
    CString text;
    box->GetCommandEdit().GetWindowText(text);
    return text;
  }
  std::vector<std::string> ResultSymbols() const {
    std::vector<std::string> out;
    for (const auto& row : box->GetResults()) out.emplace_back(row.symbol.GetString());
    return out;
  }
  uint32_t Id(const char* symbol) const { return VeskDataLib::QueryCommodityIDBySymbol(symbol); }

  CommandBoxTestApp app;
  CPooledDataSession session;
  CKorvixMainFrame* frame = nullptr;
  HWND hwnd = nullptr;
  CCommandDialog* box = nullptr;
  std::vector<std::string> panelLog;
};

TEST_F(KorvixTypedCommandBoxTest, TheBoxIsMadeHiddenWithTheFrameAtItsWidth) {
  ASSERT_NE(box->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(BoxShown());
  CRect rect;
  box->GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), CCommandDialog::CommandBoxWidth());
  EXPECT_GT(rect.Height(), 100);
  EXPECT_TRUE(box->IsSearchRegistered());
  // The box goes with its frame.
  const HWND boxWindow = box->GetSafeHwnd();
  frame->DestroyWindow();
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(boxWindow));
}

TEST_F(KorvixTypedCommandBoxTest, ATypedCharacterOpensTheBoxUnlessThePanelKeepsItsKeys) {
  // Letters and digits fill the panel's own input box; a Chinese name goes to the command box.
  Type("2");
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(dynamic_cast<CKorvixBaseView*>(Panel())->GetInputText(), CString("2"));

  CommandBoxProbePanel::typedAnswer = 2;
  Type("台");
  EXPECT_FALSE(BoxShown());

  CommandBoxProbePanel::typedAnswer = 0;
  Type("台積");
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(EditText(), CString("台積"));
  EXPECT_EQ(ResultSymbols(), std::vector<std::string>{"2330"});
  // Opened by typing: the assisted type, lit on the panel.
  EXPECT_EQ(CurrentInputType(), 1);
  ASSERT_FALSE(CommandBoxProbePanel::modes.empty());
  EXPECT_EQ(CommandBoxProbePanel::modes.back(), 1);
  EXPECT_EQ(::GetFocus(), box->GetCommandEdit().GetSafeHwnd());

  // Esc closes it: hidden, emptied, the panel's light off and the input type back to none.
  Press(VK_ESCAPE);
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(EditText(), CString(""));
  EXPECT_TRUE(box->GetResults().empty());
  EXPECT_EQ(CommandBoxProbePanel::modes.back(), 0);
  EXPECT_EQ(CurrentInputType(), 0);

  // A character no command begins with opens nothing.
  FocusPanel();
  Type(")");
  EXPECT_FALSE(BoxShown());
}

TEST_F(KorvixTypedCommandBoxTest, TextAnInputMethodCommitsOverAPanelOpensTheBoxWithIt) {
  // A name composed in an input method comes to the focus window as a composition. A panel that
  // keeps its keys keeps it.
  const HWND panel = Panel()->GetSafeHwnd();
  ASSERT_EQ(::GetFocus(), panel);
  CommandBoxProbePanel::typedAnswer = 2;
  Platform::CommitInputMethodText("台");
  Platform::PumpUntilIdle();
  EXPECT_FALSE(BoxShown());
  CommandBoxProbePanel::typedAnswer = 0;
  Platform::CommitInputMethodText("台積");
  Platform::PumpUntilIdle();
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(EditText(), CString("台積"));
  EXPECT_EQ(ResultSymbols(), std::vector<std::string>{"2330"});
  EXPECT_EQ(CurrentInputType(), 1);
  EXPECT_EQ(::GetFocus(), box->GetCommandEdit().GetSafeHwnd());
  // The rest is the box's own: the name completes and goes to the panel.
  Press(VK_DOWN);
  EXPECT_EQ(EditText(), CString("台積電"));
  Press(VK_RETURN);
  EXPECT_FALSE(BoxShown());
  ASSERT_FALSE(CommandBoxProbePanel::commands.empty());
  EXPECT_EQ(CommandBoxProbePanel::commands.back(), CString("台積電"));
}

TEST_F(KorvixTypedCommandBoxTest, ATypedQuickCodeOpensItsPanelOnce) {
  Press('H', VK_MENU);
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(CurrentInputType(), 1);
  Type("10302");
  EXPECT_EQ(EditText(), CString("10302"));
  panelLog.clear();
  Press(VK_RETURN);
  const PanelId typed = PanelCommandTable::Instance().FindPanelByQuickCode(10302);
  ASSERT_NE(typed, static_cast<PanelId>(-1));
  ASSERT_NO_FATAL_FAILURE(KorvixTest::ExpectTypedPageOfKeyThree(*frame, typed, panelLog));
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(CurrentInputType(), 0);

  // Over a view that is no panel the frame opens the code itself.
  frame->SetActiveWindow();
  frame->GetPaneView()->SetFocus();
  Press('H', VK_MENU);
  ASSERT_TRUE(BoxShown());
  Type("10303");
  panelLog.clear();
  Press(VK_RETURN);
  EXPECT_EQ(frame->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(10303));
  EXPECT_EQ(panelLog.size(), 1u);

  // A text that is neither a commodity nor a code only closes the box.
  Press('H', VK_MENU);
  Type("99999");
  panelLog.clear();
  Press(VK_RETURN);
  EXPECT_FALSE(BoxShown());
  EXPECT_TRUE(panelLog.empty());
  EXPECT_EQ(frame->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(10303));
  // ... and the panel's status bar says that nothing answers to it.
  auto* panel = dynamic_cast<CKorvixBaseView*>(frame->GetPaneView());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetStatusMessage(), CString(" 查無「99999」對應的畫面或商品"));
  // The same typed into the panel's own input box.
  FocusPanel();
  Type("98765");
  EXPECT_EQ(panel->GetInputText(), CString("98765"));
  Press(VK_RETURN);
  EXPECT_EQ(panel->GetStatusMessage(), CString(" 查無「98765」對應的畫面或商品"));
}

TEST_F(KorvixTypedCommandBoxTest, ATypedSymbolCompletesFromTheListAndSelectsTheCommodity) {
  Press('H', VK_MENU);
  Type("23");
  EXPECT_EQ(ResultSymbols(), (std::vector<std::string>{"2303", "2317", "2330"}));
  ASSERT_EQ(box->GetResultList().GetItemCount(), 3);
  EXPECT_EQ(box->GetResultList().GetItemText(2, 1), CString("台積電"));
  EXPECT_EQ(box->GetResultList().GetItemText(2, 2), CString(".TSMC"));
  // Down completes from the first row, with what was not typed selected; again, from the next.
  Press(VK_DOWN);
  EXPECT_EQ(EditText(), CString("2303"));
  Press(VK_DOWN);
  EXPECT_EQ(EditText(), CString("2317"));
  int start = 0, end = 0;
  box->GetCommandEdit().GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
  Press(VK_RETURN);
  EXPECT_FALSE(BoxShown());
  // The panel took the text and showed the commodity.
  ASSERT_FALSE(CommandBoxProbePanel::commands.empty());
  EXPECT_EQ(CommandBoxProbePanel::commands.back(), CString("2317"));
  EXPECT_EQ(frame->GetPanelDocument()->GetSharedCommodity(), Id("2317"));
  EXPECT_EQ(frame->GetPanePanel(), static_cast<PanelId>(0x10107));
}

TEST_F(KorvixTypedCommandBoxTest, TypedTextsCompleteByTheirKind) {
  struct Case {
    const char* typed;
    const char* completed;  // after Down
    const char* sent;       // what reached the panel, null for nothing
  };
  const Case cases[] = {
      {".TS", ".TSMC", ".TSMC"},   // an easy code completes with the easy code
      {"台積", "台積電", "台積電"},  // a name with the full name
      {"2330+", "2330", "2330"},  // the plus sign is not searched
  };
  for (const Case& c : cases) {
    frame->OpenPanel(AFX_IDW_PANE_FIRST, CommandBoxProbePanel::kId, nullptr);
    FocusPanel();
    CommandBoxProbePanel::commands.clear();
    Press('H', VK_MENU);
    Type(c.typed);
    EXPECT_EQ(EditText(), CString(c.typed)) << c.typed;
    ASSERT_FALSE(box->GetResults().empty()) << c.typed;
    Press(VK_DOWN);
    EXPECT_EQ(EditText(), CString(c.completed)) << c.typed;
    Press(VK_RETURN);
    EXPECT_FALSE(BoxShown()) << c.typed;
    ASSERT_EQ(CommandBoxProbePanel::commands.size(), 1u) << c.typed;
    EXPECT_EQ(CommandBoxProbePanel::commands[0], CString(c.sent)) << c.typed;
  }
  // Typed with a plus sign and sent as it stands: "2330+" names no commodity, so nothing goes.
  frame->OpenPanel(AFX_IDW_PANE_FIRST, CommandBoxProbePanel::kId, nullptr);
  FocusPanel();
  CommandBoxProbePanel::commands.clear();
  Press('H', VK_MENU);
  Type("2330+");
  EXPECT_EQ(ResultSymbols(), std::vector<std::string>{"2330"});
  Press(VK_RETURN);
  EXPECT_FALSE(BoxShown());
  EXPECT_TRUE(CommandBoxProbePanel::commands.empty());
  // A refused first character empties the edit and closes the box.
  Press('H', VK_MENU);
  Type(")");
  EXPECT_FALSE(BoxShown());
}

TEST_F(KorvixTypedCommandBoxTest, TheTwoSearchCommandsShowTheBoxInTheirTypeAndAltSwitches) {
  // Ctrl+Alt+H: the phonetic type, with its look.
  Press('H', VK_MENU, VK_CONTROL);
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(CurrentInputType(), 2);
  EXPECT_EQ(box->GetBackColor(), RGB(0, 61, 161));
  CString caption;
  box->GetWindowText(caption);
  EXPECT_EQ(caption.Left(12), CString("注音選股"));
  EXPECT_EQ(CommandBoxProbePanel::modes.back(), 2);
  // The keys stand for phonetic symbols, and the search matches phonetic codes.
  Type("WR");
  EXPECT_EQ(EditText(), CString("ㄊㄐ"));
  EXPECT_EQ(ResultSymbols(), std::vector<std::string>{"2330"});
  // Enter before a row was chosen sends nothing.
  Press(VK_RETURN);
  EXPECT_FALSE(BoxShown());
  EXPECT_TRUE(CommandBoxProbePanel::commands.empty());

  Press('H', VK_MENU, VK_CONTROL);
  Type("WR");
  Press(VK_DOWN);
  // The phonetic text stays; Enter takes the chosen row's symbol.
  EXPECT_EQ(EditText(), CString("ㄊㄐ"));
  Press(VK_RETURN);
  ASSERT_EQ(CommandBoxProbePanel::commands.size(), 1u);
  EXPECT_EQ(CommandBoxProbePanel::commands[0], CString("2330"));

  // The same command again while shown in its type changes nothing; the other one switches.
  frame->OpenPanel(AFX_IDW_PANE_FIRST, CommandBoxProbePanel::kId, nullptr);
  FocusPanel();
  frame->SendMessage(WM_COMMAND, CKorvixMainFrame::kAssistedSearchCommand, 0);
  ASSERT_TRUE(BoxShown());
  Platform::PumpUntilIdle();
  Type("23");
  frame->SendMessage(WM_COMMAND, CKorvixMainFrame::kAssistedSearchCommand, 0);
  EXPECT_EQ(EditText(), CString("23"));
  frame->SendMessage(WM_COMMAND, CKorvixMainFrame::kPhoneticSearchCommand, 0);
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(CurrentInputType(), 2);
  EXPECT_EQ(EditText(), CString(""));
  box->GetWindowText(caption);
  EXPECT_EQ(caption.Left(12), CString("注音選股"));

  // Alt in the edit toggles between the two types.
  Press(VK_MENU);
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(CurrentInputType(), 1);
  EXPECT_EQ(box->GetBackColor(), RGB(20, 20, 20));
  EXPECT_EQ(::GetFocus(), box->GetCommandEdit().GetSafeHwnd());
  Press(VK_MENU);
  EXPECT_EQ(CurrentInputType(), 2);
  // The panel's input-mode buttons ask for the same through the frame.
  frame->SendMessage(WM_KORVIX_SWITCH_INPUT_TYPE, 1, 0);
  EXPECT_EQ(CurrentInputType(), 1);
  EXPECT_EQ(CommandBoxProbePanel::modes.back(), 1);
}

TEST_F(KorvixTypedCommandBoxTest, TheBoxIsPaintedInTheLookOfItsType) {
  Press('H', VK_MENU, VK_CONTROL);
  ASSERT_TRUE(BoxShown());
  const auto painted = [this](HWND window) {
    Platform::ResetRecording(window);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(window);
  };
  CRect client;
  box->GetClientRect(&client);
  const auto filledWith = [&](const Platform::Recording& recording, COLORREF colour) {
    for (const auto& rect : recording.rects)
      if (rect.color == colour && CRect(rect.rect) == client) return true;
    return false;
  };
  EXPECT_TRUE(filledWith(painted(box->GetSafeHwnd()), RGB(0, 61, 161)));
  const Platform::Recording label = painted(box->GetDlgItem(50008)->GetSafeHwnd());
  const Platform::RecordedText* caption = label.FindText("台 股");
  ASSERT_NE(caption, nullptr);
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(caption->color, palette->GetColor(298));
  Press(VK_MENU);
  EXPECT_TRUE(filledWith(painted(box->GetSafeHwnd()), RGB(20, 20, 20)));
}

TEST_F(KorvixTypedCommandBoxTest, TheBoxHidesWhenItLosesTheActivation) {
  Press('H', VK_MENU);
  Type("23");
  ASSERT_TRUE(BoxShown());
  CommandBoxProbePanel::modes.clear();
  // The user clicks the frame.
  frame->SetActiveWindow();
  Platform::PumpUntilIdle();
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(EditText(), CString(""));
  EXPECT_TRUE(box->GetResults().empty());
  EXPECT_EQ(CurrentInputType(), 0);
  ASSERT_FALSE(CommandBoxProbePanel::modes.empty());
  EXPECT_EQ(CommandBoxProbePanel::modes.back(), 0);
  EXPECT_TRUE(CommandBoxProbePanel::commands.empty());
}

TEST_F(KorvixTypedCommandBoxTest, APhoneticRowBeyondTheNewResultsKeepsTheBoxOpen) {
  Press('H', VK_MENU, VK_CONTROL);
  Type("W");
  ASSERT_EQ(box->GetResults().size(), 2u);
  Press(VK_DOWN);
  Press(VK_DOWN);
  ASSERT_EQ(box->GetResultList().GetSelectedItem(), 1);
  Type("R");
  EXPECT_EQ(EditText(), CString("ㄊㄐ"));
  ASSERT_EQ(box->GetResults().size(), 1u);
  Press(VK_RETURN);
  EXPECT_TRUE(BoxShown());
  EXPECT_TRUE(CommandBoxProbePanel::commands.empty());
  // A double click takes that row's symbol.
  CListCtrl& list = box->GetResultList();
  NMITEMACTIVATE click = ItemNotice(list.GetSafeHwnd(), CCommandDialog::IDC_RESULT_LIST, NM_DBLCLK, 0, 0);
  box->SendMessage(WM_NOTIFY, CCommandDialog::IDC_RESULT_LIST, reinterpret_cast<LPARAM>(&click));
  EXPECT_FALSE(BoxShown());
  ASSERT_EQ(CommandBoxProbePanel::commands.size(), 1u);
  EXPECT_EQ(CommandBoxProbePanel::commands[0], CString("2330"));
}

TEST_F(KorvixTypedCommandBoxTest, TheBoxSitsAtTheLowerRightOfThePanes) {
  frame->SendMessage(WM_COMMAND, CKorvixMainFrame::kAssistedSearchCommand, 0);
  ASSERT_TRUE(BoxShown());
  CRect panes, rect;
  Panel()->GetWindowRect(&panes);
  box->GetWindowRect(&rect);
  EXPECT_EQ(rect.right, panes.right - ::GetSystemMetrics(SM_CXFRAME));
  const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int barFontSize = fonts ? fonts->GetBarFontSize() : 12;
  EXPECT_EQ(rect.bottom, panes.bottom - ::GetSystemMetrics(SM_CYFRAME) - barFontSize - 4);
  // Shown again while up: it stays where it is, even when the frame moved.
  frame->SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  frame->ShowCommandBox();
  CRect again;
  box->GetWindowRect(&again);
  EXPECT_EQ(again, rect);
}

TEST_F(KorvixTypedCommandBoxTest, InsertAsksThePanelToAddTheCommodityToTheFavourites) {
  Press('H', VK_MENU);
  Type(".UMC");
  Press(VK_INSERT);
  EXPECT_FALSE(BoxShown());
  ASSERT_EQ(CommandBoxProbePanel::favourites.size(), 1u);
  EXPECT_EQ(CommandBoxProbePanel::favourites[0], CString("2303"));
  Press('H', VK_MENU);
  Type("9999");
  Press(VK_INSERT);
  EXPECT_EQ(CommandBoxProbePanel::favourites.size(), 1u);
}

TEST_F(KorvixTypedCommandBoxTest, TheMarketButtonsFilterTheSearch) {
  Press('H', VK_MENU);
  Type("23");
  EXPECT_EQ(box->GetResults().size(), 3u);
  // Futures only: the edit is emptied and the stocks are no longer found.
  box->SendMessage(WM_COMMAND, MAKEWPARAM(50002, BN_CLICKED), reinterpret_cast<LPARAM>(box->GetDlgItem(50002)->GetSafeHwnd()));
  int type = -1;
  VeskDataLib::GetInputMarketType(&type);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(EditText(), CString(""));
  EXPECT_TRUE(box->GetResults().empty());
  Type("23");
  EXPECT_TRUE(box->GetResults().empty());
  // The caption of the first button sets it again.
  box->SendMessage(WM_COMMAND, MAKEWPARAM(50008, STN_CLICKED), reinterpret_cast<LPARAM>(box->GetDlgItem(50008)->GetSafeHwnd()));
  VeskDataLib::GetInputMarketType(&type);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(static_cast<CButton*>(box->GetDlgItem(50001))->GetCheck(), BST_CHECKED);
  EXPECT_EQ(static_cast<CButton*>(box->GetDlgItem(50002))->GetCheck(), BST_UNCHECKED);
  Type("23");
  EXPECT_EQ(box->GetResults().size(), 3u);
}

// A stock and its odd-lot twin, found by symbol and by simple code alike: each listed once, with
// its market to tell them apart.
TEST_F(KorvixTypedCommandBoxTest, EachCommodityIsListedOnceWithItsMarket) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  groups->AddMarketGroup(eMarketTSE_ODD, "ODD", "零股");
  const struct {
    EMarketType market;
    uint32_t serial;
    const char* symbol;
  } twins[] = {{eMarketTSE, 90, "1102"}, {eMarketTSE_ODD, 91, "1102.O"}};
  for (const auto& twin : twins) {
    const uint32_t id = static_cast<uint32_t>(twin.market) | (twin.serial << 16);
    CVeskCommodity* commodity = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(twin.market, id, twin.symbol, "亞泥", twin.symbol, twin.symbol, 2, &commodity));
    groups->GetMarketGroup(twin.market)->Add(id);
  }
  IVeskCommoditySearch* search = CVeskDataHolder::Instance()->GetCommoditySearch();
  search->Stop();
  search->Start();
  // A restarted search forgets its windows: the box registers again.
  ASSERT_EQ(VeskDataLib::RegisterSearch(box->GetSafeHwnd()), 1);
  Press('H', VK_MENU);
  Type("1102");
  ASSERT_EQ(box->GetResultList().GetItemCount(), 2) << ::testing::PrintToString(ResultSymbols());
  std::set<std::string> rows;
  for (int row = 0; row < 2; ++row)
    rows.insert(std::string(box->GetResultList().GetItemText(row, 0).GetString()) + " " +
                box->GetResultList().GetItemText(row, 3).GetString());
  EXPECT_EQ(rows, (std::set<std::string>{"1102 M", "1102.O 零股"}));
}

// The search finds a commodity in each list that holds the typed text (1109 by its symbol and by
// its easy code ".1109"); the box lists it once, where it was found first, and a commodity found by
// its easy code alone after those found by their symbols.
TEST_F(KorvixTypedCommandBoxTest, ACommodityFoundByItsSymbolAndItsEasyCodeIsListedOnce) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  const struct {
    uint32_t serial;
    const char* symbol;
    const char* easy;
  } rows[] = {{92, "1109", ".1109"}, {93, "2109", ".X1109"}};
  for (const auto& row : rows) {
    const uint32_t id = static_cast<uint32_t>(eMarketTSE) | (row.serial << 16);
    CVeskCommodity* commodity = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, id, row.symbol, "嘉泥", row.symbol, row.easy, 2, &commodity));
    groups->GetMarketGroup(eMarketTSE)->Add(id);
  }
  IVeskCommoditySearch* search = CVeskDataHolder::Instance()->GetCommoditySearch();
  search->Stop();
  search->Start();
  ASSERT_EQ(VeskDataLib::RegisterSearch(box->GetSafeHwnd()), 1);
  Press('H', VK_MENU);
  Type("1109");
  EXPECT_EQ(ResultSymbols(), (std::vector<std::string>{"1109", "2109"}));
  EXPECT_EQ(box->GetResultList().GetItemCount(), 2);
}

TEST_F(KorvixTypedCommandBoxTest, TheDailyClearSuspendsTheSearch) {
  Press('H', VK_MENU);
  Type("23");
  ASSERT_EQ(box->GetResults().size(), 3u);
  frame->SuspendCommandBoxSearch();
  EXPECT_FALSE(box->IsSearchRegistered());
  EXPECT_TRUE(box->GetResults().empty());
  EXPECT_EQ(EditText(), CString(""));
  int count = -1;
  EXPECT_EQ(VeskDataLib::GetMatchedCommoditySymbol(box->GetSafeHwnd(), "23", &count, 1, 1, 0), nullptr);
  frame->ResumeCommandBoxSearch();
  EXPECT_TRUE(box->IsSearchRegistered());
  Type("23");
  EXPECT_EQ(box->GetResults().size(), 3u);
}

}  // namespace
namespace {

// Each market button and its caption are inside the box, apart from each other, and the
// list's four columns fit its width: nothing is clipped at the box's usual width.
TEST_F(KorvixTypedCommandBoxTest, TheMarketButtonsAndTheListColumnsFitTheBox) {
  Press('H', VK_MENU);
  Type("23");
  CRect client;
  box->GetClientRect(&client);
  std::vector<CRect> taken;
  for (int id : {50001, 50002, 50003, 50004, 50005, 50006, 50007, 50015, 50008, 50009, 50010, 50011, 50012, 50013,
                 50014, 50016}) {
    CWnd* control = box->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_TRUE(control->IsWindowVisible()) << id;
    CRect place;
    control->GetWindowRect(&place);
    box->ScreenToClient(&place);
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(&place, &client) && inside == place) << id;
    for (const CRect& other : taken) EXPECT_FALSE(inside.IntersectRect(&place, &other)) << id;
    taken.push_back(place);
  }
  CRect list;
  box->GetResultList().GetClientRect(&list);
  int columns = 0;
  for (int c = 0; c < 4; ++c) columns += box->GetResultList().GetColumnWidth(c);
  EXPECT_LE(columns, list.Width());
}

}  // namespace
