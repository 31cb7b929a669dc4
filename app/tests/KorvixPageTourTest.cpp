// Every page one frame can show, opened in turn the ways a user reaches it (catalogue row, typed
// quick code, menu item, tool-bar button, function key), then the whole way back through the
// pane's history, then the frame closed: the frame stays usable throughout and leaves no window.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "CCommandDialog.h"
#include "CKorvixMainFrame.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProgramTablesTest.h"
#include "CKorvixMenuBar.h"
#include "PanelCatalogue.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "PooledDataSession.h"
#include "TestSupport.h"
#include "platform/MessageBox.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

size_t PageTourWindowCount() { return Platform::FindWindows(nullptr, nullptr).size(); }

// The windows outside the shown view and what it owns: a page may add controls as its data
// arrives (sooner or later on a loaded machine), and so may the tool tips its controls add to the
// frame (counted when the frame has closed); whatever an earlier page left behind is outside.
size_t PageTourWindowsOutside(HWND view) {
  size_t count = 0;
  char name[64];
  for (HWND window : Platform::FindWindows(nullptr, nullptr)) {
    name[0] = '\0';
    if (::GetClassName(window, name, sizeof name) && std::string(name) == "tooltips_class32") continue;
    bool inside = false;
    for (HWND up = window; up && !inside; up = ::GetParent(up) ? ::GetParent(up) : ::GetWindow(up, GW_OWNER))
      inside = up == view;
    if (!inside) ++count;
  }
  return count;
}

// Every window by class, parent and text: what a failed count points at.
std::string PageTourWindowList() {
  std::string out;
  char name[128], text[128];
  for (HWND window : Platform::FindWindows(nullptr, nullptr)) {
    name[0] = text[0] = '\0';
    ::GetClassName(window, name, sizeof name);
    ::GetWindowText(window, text, sizeof text);
    out += std::string("\n  ") + name + " parent=" + std::to_string(reinterpret_cast<uintptr_t>(::GetParent(window))) +
           " \"" + text + "\"";
  }
  return out;
}

// The command identifiers of a menu and its sub-menus, in menu order.
void PageTourMenuCommands(HMENU menu, std::vector<UINT>& out) {
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    if (HMENU sub = ::GetSubMenu(menu, i)) {
      PageTourMenuCommands(sub, out);
      continue;
    }
    const UINT id = ::GetMenuItemID(menu, i);
    if (id != 0 && id != static_cast<UINT>(-1)) out.push_back(id);
  }
}

class KorvixPageTourTest : public KorvixTest::ProgramTablesTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTablesTest::SetUp());
    Platform::ClearMessageBoxLog();
    session.Start();
    for (const char* symbol : {"2330", "2303", "1101"}) session.Add(eMarketTSE, symbol);
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    Platform::PumpUntilIdle();
    session.Stop();
    VeskTest::TempDirTest::TearDown();
  }

  CPooledDataSession session;
  HWND hwnd = nullptr;
};

TEST_F(KorvixPageTourTest, EveryPageOpensInOneFrameGoesBackAndTheFrameClosesWithoutALeftWindow) {
  const size_t windowsBefore = PageTourWindowCount();
  int newFrames = 0;
  CKorvixMainFrame::Sink sink;
  sink.newFrame = [&newFrames] { ++newFrames; };
  auto* frame = new CKorvixMainFrame(std::move(sink));
  ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 1024, 700), true));
  hwnd = frame->GetSafeHwnd();

  enum class Way { kCatalogue, kTypedCode, kMenu, kToolBar, kFunctionKey };
  struct Step {
    Way way;
    UINT value;
  };
  std::vector<Step> steps;
  size_t rowCount = 0;
  const PanelCatalogueRow* rows = GetPanelCatalogueRows(rowCount);
  for (size_t i = 0; i < rowCount; ++i) steps.push_back({Way::kCatalogue, rows[i].id});
  for (const auto& [code, panel] : PanelCommandTable::Instance().GetQuickCodes())
    steps.push_back({Way::kTypedCode, static_cast<UINT>(std::atoi(code.GetString()))});
  std::vector<UINT> menuCommands;
  PageTourMenuCommands(::GetMenu(hwnd), menuCommands);
  ASSERT_GT(menuCommands.size(), 20u);
  for (UINT id : menuCommands) {
    // The tour goes back at its end; the manual clear and the exit have tests of their own.
    if (id == ID_KORVIX_GO_BACK_PANEL || id == ID_KORVIX_MANUAL_CLEAR || id == ID_KORVIX_APP_EXIT) continue;
    steps.push_back({Way::kMenu, id});
  }
  CKorvixToolBar& bar = frame->GetToolBar();
  ASSERT_GT(bar.GetCount(), 0);
  for (int i = 0; i < bar.GetCount(); ++i) steps.push_back({Way::kToolBar, bar.GetItemID(i)});
  for (UINT key = VK_F1; key <= VK_F12; ++key)
    for (int modifier = 0; modifier < 4; ++modifier)
      steps.push_back({Way::kFunctionKey, static_cast<UINT>(CKorvixMainFrame::FunctionKeyCommand(
                                              key, modifier == 1, modifier == 2, modifier == 3))});

  // The windows with the frame, by the class of the view its pane shows (a panel brings its own
  // tips and controls, which go with it).
  std::map<CRuntimeClass*, size_t> windowsWithView;
  std::map<CRuntimeClass*, std::string> windowListWithView;
  // The pane's history as the splitter keeps it (a list of its own once the pane shows a page).
  const auto history = [frame] { return frame->GetSplitter().GetHistory(0, 0); };
  for (const Step& step : steps) {
    const std::string where = "way " + std::to_string(static_cast<int>(step.way)) + " value " + std::to_string(step.value);
    const size_t boxesBefore = Platform::MessageBoxLog().size();
    switch (step.way) {
      case Way::kCatalogue:
        frame->OpenPanel(AFX_IDW_PANE_FIRST, static_cast<PanelId>(step.value), nullptr);
        break;
      case Way::kTypedCode: {
        // The phonetic search (3_6_3) takes every typed text as its keys: codes are typed elsewhere.
        if (frame->GetPanePanel() == 0x30603) {
          frame->SendMessage(WM_COMMAND, ID_KORVIX_GO_BACK_PANEL, 0);
          Platform::PumpUntilIdle();
        }
        // What the command box hands its frame when the user ends a code with Enter.
        const std::string text = std::to_string(step.value);
        frame->SendMessage(WM_KORVIX_COMMAND_TEXT, reinterpret_cast<WPARAM>(text.c_str()), 0);
        break;
      }
      case Way::kMenu:
      case Way::kToolBar:
      case Way::kFunctionKey:
        frame->SendMessage(WM_COMMAND, step.value, 0);
        break;
    }
    Platform::PumpUntilIdle();
    ASSERT_TRUE(::IsWindow(hwnd)) << where;
    ASSERT_TRUE(frame->IsWindowEnabled()) << where;
    CView* view = frame->GetPaneView();
    ASSERT_NE(view, nullptr) << where;
    const PanelId now = frame->GetPanePanel();
    ASSERT_NE(GetPanelRegistry()->FindPanel(now), nullptr) << where;
    if (step.way == Way::kCatalogue && now != step.value) {
      // Only a page that may not open now says why.
      EXPECT_GT(Platform::MessageBoxLog().size(), boxesBefore) << where;
    }
    if (step.way == Way::kTypedCode && Platform::MessageBoxLog().size() == boxesBefore) {
      EXPECT_EQ(now, PanelCommandTable::Instance().FindPanelByQuickCode(static_cast<int>(step.value))) << where;
    }
    ASSERT_FALSE(history()->empty()) << where;
    EXPECT_EQ(history()->back().panel, now) << where;
    // The page is drawn as it opened; a page whose view is not built yet shows its code and title,
    // and is one of the pages named as placeholders (a row its family forgot is not).
    if (auto* placeholder = dynamic_cast<CKorvixPanelPlaceholderView*>(view)) {
      EXPECT_EQ(placeholder->GetPanelId(), now) << where;
      EXPECT_TRUE(KorvixTest::OpensAsPlaceholder(GetPanelRegistry()->FindPanel(now)->className))
          << where << ": " << GetPanelRegistry()->FindPanel(now)->className.GetString() << " opened as a placeholder";
      const std::string text =
          std::string(placeholder->GetPanelCode().GetString()) + "  " + placeholder->GetPanelTitle().GetString();
      EXPECT_NE(Platform::GetRecording(view->GetSafeHwnd()).FindText(text), nullptr) << where;
      // Its status bar says which panel it is and that it is not available yet.
      EXPECT_EQ(placeholder->GetStatusMessage(),
                " " + CKorvixPanelPlaceholderView::NotAvailableText(placeholder->GetPanelCode(),
                                                                    placeholder->GetPanelTitle()))
          << where;
    }
    // One view in the pane at a time: a page leaves no window behind. A later visit may count
    // fewer (a window of the page before can still be on its way out at the first), never more.
    const HWND shown = view->GetSafeHwnd();
    const size_t windows = windowsWithView.emplace(view->GetRuntimeClass(), PageTourWindowsOutside(shown)).first->second;
    if (!windowListWithView.count(view->GetRuntimeClass()))
      windowListWithView[view->GetRuntimeClass()] = PageTourWindowList();
    const std::string& first = windowListWithView[view->GetRuntimeClass()];
    ASSERT_LE(PageTourWindowsOutside(shown), windows) << where << "\nnow:" << PageTourWindowList() << "\nfirst:" << first;
  }
  EXPECT_GT(newFrames, 0);
  std::vector<PanelId> shown;
  for (const auto& entry : *history()) shown.push_back(entry.panel);
  EXPECT_GT(shown.size(), rowCount / 2);

  // Back through the whole history, one page a step, with the system menu's command.
  for (size_t back = shown.size() - 1; back > 0; --back) {
    frame->SendMessage(WM_COMMAND, ID_KORVIX_GO_BACK_PANEL, 0);
    Platform::PumpUntilIdle();
    ASSERT_EQ(frame->GetPanePanel(), shown[back - 1]) << back;
    ASSERT_NE(frame->GetPaneView(), nullptr) << back;
    ASSERT_LE(PageTourWindowsOutside(frame->GetPaneView()->GetSafeHwnd()),
              windowsWithView[frame->GetPaneView()->GetRuntimeClass()])
        << back << PageTourWindowList();
  }
  EXPECT_EQ(frame->GoBackInPane(AFX_IDW_PANE_FIRST), 0);
  EXPECT_EQ(frame->GetPanePanel(), shown.front());

  frame->SendMessage(WM_CLOSE, 0, 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(PageTourWindowCount(), windowsBefore);
}

}  // namespace
