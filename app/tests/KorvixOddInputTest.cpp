// Odd texts typed where a user types: the frame's command box (typed, and put in whole as a
// paste does) and a panel's own typed-input box. Each ends in a page that shows, a clear message
// or nothing, and the frame still opens a quick code afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCommandDialog.h"
#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMainMenu.h"
#include "CKorvixMainPanel.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProgramTablesTest.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PooledDataSession.h"
#include "TestSupport.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

// The pump hands every message to the frame's pre-translation, as the program's loop does.
class OddInputTestApp : public CWinApp {
 public:
  OddInputTestApp() : CWinApp("OddInputTest") {}
};

std::string OddInputRepeated(const char* piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Texts a user may type or paste that no command expects.
std::vector<std::string> OddInputTexts() {
  return {
      "",
      " ",
      "   2330   ",
      std::string(300, '9'),
      std::string(4096, 'A'),
      std::string(1000, '.'),
      "..",
      "...",
      ".." + std::string(40, '9'),
      "..-5",
      "@",
      "@1",
      "@12",
      "@123456",
      "@ab",
      "@@@",
      ".TW",
      ".XX",
      ".",
      ".SH",
      "12345678.SH",
      "1.SZ",
      "abcde.HK",
      "W",
      "W99999",
      "F99999",
      "O99999",
      "B",
      "B99",
      "Bxyz",
      "99999",
      "0",
      "ZZZZ",
      "9999.XX",
      "%s%s%s%n%n",
      "%d%x%p",
      "台積電",
      "ㄊㄐㄉ",
      "台",
      "積",
      OddInputRepeated("電", 200),
      "\x01\x02\x03",
      "\t\t",
      "\x1b",
      "a\rb\nc",
      "\x7f",
      "\xff\xfe\xfd",
      "\xe5\x8f",  // a character cut in two
      "\xc3",
      "2330\xe5",
      "1.5e308",
      "-1",
      "+",
      "*",
      "?",
      "^",
      "!",
      "$",
  };
}

std::string OddInputPrintable(const std::string& text) {
  std::string out;
  for (unsigned char c : text.substr(0, 40)) {
    if (c < 0x20 || c >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + (text.size() > 40 ? "...(" + std::to_string(text.size()) + ")" : "");
}

class KorvixOddInputTest : public KorvixTest::ProgramTablesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTablesTest::SetUp());
    Platform::ClearMessageBoxLog();
    VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(0));
    session.Start();
    for (const char* symbol : {"2330", "2303", "1101"}) session.Add(eMarketTSE, symbol);
    frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 1024, 700), true));
    hwnd = frame->GetSafeHwnd();
    box = frame->GetCommandBox();
    ASSERT_NE(box, nullptr);
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    Platform::PumpUntilIdle();
    session.Stop();
    VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(0));
    VeskTest::TempDirTest::TearDown();
  }
  void FocusPane() {
    frame->SetActiveWindow();
    frame->GetPaneView()->SetFocus();
    Platform::PumpUntilIdle();
  }
  void Press(UINT key, UINT modifier = 0) {
    if (modifier) Platform::SendKeyInput(modifier, true);
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
    if (modifier) Platform::SendKeyInput(modifier, false);
    Platform::PumpUntilIdle();
  }
  // After any text: the frame shows a page and takes input, the box can be left, and a quick code
  // still opens its page.
  void ExpectTheFrameStillWorks(const std::string& where) {
    ASSERT_TRUE(::IsWindow(hwnd)) << where;
    EXPECT_TRUE(frame->IsWindowEnabled()) << where;
    ASSERT_NE(frame->GetPaneView(), nullptr) << where;
    if (box->IsWindowVisible()) Press(VK_ESCAPE);
    EXPECT_FALSE(box->IsWindowVisible()) << where;
    const PanelId before = frame->GetPanePanel();
    const int code = before == PanelCommandTable::Instance().FindPanelByQuickCode(10302) ? 10303 : 10302;
    ASSERT_EQ(frame->RunTypedCommand(std::to_string(code).c_str()), 1) << where;
    Platform::PumpUntilIdle();
    EXPECT_EQ(frame->GetPanePanel(), PanelCommandTable::Instance().FindPanelByQuickCode(code)) << where;
    // And back to where the text was typed.
    frame->GoBackPanel();
    Platform::PumpUntilIdle();
    EXPECT_EQ(frame->GetPanePanel(), before) << where;
  }
  // The page the texts are typed on: a placeholder page, the main panel or the main menu.
  void ShowPage(PanelId panel) {
    ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, panel, nullptr), 1);
    Platform::PumpUntilIdle();
    ASSERT_EQ(frame->GetPanePanel(), panel);
  }

  OddInputTestApp app;
  CPooledDataSession session;
  CKorvixMainFrame* frame = nullptr;
  HWND hwnd = nullptr;
  CCommandDialog* box = nullptr;
};

TEST_F(KorvixOddInputTest, OddTextsInTheCommandBoxAndThePanelsInputBoxLeaveAWorkingFrame) {
  app.m_pMainWnd = frame;
  const PanelId placeholderPage = PanelCommandTable::Instance().FindPanelByQuickCode(10101);
  ASSERT_NE(placeholderPage, static_cast<PanelId>(-1));
  for (const PanelId page : {placeholderPage, CKorvixMainPanel::kPanelId, CKorvixMainMenu::kPanelId}) {
    for (const std::string& text : OddInputTexts()) {
      const std::string where = "page " + std::to_string(page) + " text " + OddInputPrintable(text);
      // Typed: into the panel's own box where it takes the keys, else into the command box.
      ShowPage(page);
      FocusPane();
      Platform::SendTextInput(text.c_str());
      Platform::PumpUntilIdle();
      Press(VK_RETURN);
      ExpectTheFrameStillWorks("typed " + where);

      // Put into the command box whole, as a paste does, then Enter.
      ShowPage(page);
      FocusPane();
      Press('H', VK_MENU);
      ASSERT_TRUE(box->IsWindowVisible()) << where;
      box->GetCommandEdit().SetWindowText(text.c_str());
      Platform::PumpUntilIdle();
      if (box->IsWindowVisible()) {
        box->GetCommandEdit().SetFocus();
        Press(VK_RETURN);
      }
      ExpectTheFrameStillWorks("pasted " + where);

      // Handed to the panel as a finished typed text (what the panel's box submits).
      ShowPage(page);
      if (auto* view = dynamic_cast<CKorvixBaseView*>(frame->GetPaneView())) {
        CString typed(text.c_str());
        view->OnInputCommand(&typed);
        Platform::PumpUntilIdle();
        ExpectTheFrameStillWorks("submitted " + where);
      }
    }
  }
  // The same ways do reach the commands: a symbol typed on a panel opens its chart.
  ShowPage(CKorvixMainPanel::kPanelId);
  FocusPane();
  Platform::SendTextInput("2330");
  Press(VK_RETURN);
  EXPECT_EQ(frame->GetPanePanel(), static_cast<PanelId>(0x10107));
  // Nothing typed asked the user anything.
  EXPECT_TRUE(Platform::MessageBoxLog().empty());
}

}  // namespace
