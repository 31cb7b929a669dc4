#include <gtest/gtest.h>

#include <vector>

#include "CVeskStatusBar.h"
#include "StatusBarProbes.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

class PlainStatusBar : public CVeskStatusBar {
 public:
  BOOL PreClearData() override { return TRUE; }
  BOOL PostClearData() override { return TRUE; }
};

class ProportionalStatusBar : public CVeskResizeStatusBar {
 public:
  BOOL PreClearData() override { return TRUE; }
  BOOL PostClearData() override { return TRUE; }
};

class StatusPanesTest : public ::testing::Test {
 protected:
  void MakeFrame(int width) {
    frame.m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(StatusProbeView);
    ASSERT_TRUE(frame.Create(nullptr, "status", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, 300), nullptr, nullptr, 0,
                             &context));
    frame.InitialUpdateFrame(nullptr, TRUE);
    frame.EnableDocking(CBRS_ALIGN_ANY);
  }
  void Dock(CVeskStatusBar& bar) {
    ASSERT_TRUE(bar.Create("", &frame, 0xE901, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
    bar.EnableDocking(CBRS_ALIGN_ANY);
  }
  void AddThree(CVeskStatusBar& bar) {
    bar.SetPane(3, nullptr);
    ASSERT_NE(bar.AddControl(0, RUNTIME_CLASS(StatusPaneProbe), 100, 0, FALSE), nullptr);
    ASSERT_NE(bar.AddControl(1, RUNTIME_CLASS(StatusPaneProbe), -1, 0, TRUE), nullptr);
    ASSERT_NE(bar.AddControl(2, RUNTIME_CLASS(StatusPaneProbe), 60, 0, FALSE), nullptr);
  }
  void Finish(CVeskStatusBar& bar) {
    frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    frame.RecalcLayout();
    Platform::PumpUntilIdle();
  }
  // Right-clicks the first pane at `offset` from its corner; returns the frame's view.
  StatusProbeView* RightClickFirstPane(CVeskStatusBar& bar, CPoint offset) {
    CRect r;
    bar.GetWndCtrl(0)->GetWindowRect(&r);
    const CPoint at = r.TopLeft() + offset;
    Platform::SendMouseInput(WM_RBUTTONDOWN, at);
    Platform::SendMouseInput(WM_RBUTTONUP, at);
    Platform::PumpUntilIdle();
    return dynamic_cast<StatusProbeView*>(frame.GetActiveView());
  }
  void PressEnterIn(CVeskStatusBar& bar, int pane) {
    bar.GetWndCtrl(pane)->SetFocus();
    Platform::SendKeyInput(VK_RETURN, true);
    Platform::SendKeyInput(VK_RETURN, false);
    Platform::PumpUntilIdle();
  }
  int XOf(CVeskStatusBar& bar, int pane) {
    CRect r;
    bar.GetWndCtrl(pane)->GetWindowRect(&r);
    bar.ScreenToClient(&r);
    return r.left;
  }
  void TearDown() override {
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
    Platform::PumpUntilIdle();
  }
  StatusProbeFrame frame;
};

TEST_F(StatusPanesTest, FlexiblePaneTakesTheRemainingWidth) {
  MakeFrame(600);
  PlainStatusBar bar;
  Dock(bar);
  AddThree(bar);
  Finish(bar);
  ASSERT_TRUE(bar.IsHorzDocked());
  EXPECT_EQ(bar.GetFlexPane(), 1);
  EXPECT_EQ(bar.GetPaneWidth(1), 427);
  EXPECT_EQ(XOf(bar, 0), 2);
  EXPECT_EQ(XOf(bar, 1), 104);
  EXPECT_EQ(XOf(bar, 2), 533);
  CRect r;
  bar.GetWndCtrl(2)->GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 60);

  // Too narrow for the flexible pane: it gets nothing and the bar asks for the room it needs.
  ASSERT_TRUE(bar.SetControlWidth(1, 35));
  ASSERT_TRUE(bar.SetControlWidth(0, 600));
  bar.UpdateAllPane();
  EXPECT_EQ(bar.GetPaneWidth(1), 0);
  const int sum = 9 + 602 + 37 + 62;
  EXPECT_EQ(bar.m_szMinHorz.cx, sum + 6);
}

TEST_F(StatusPanesTest, ClearingTheUpdateFlagSkipsOneResize) {
  MakeFrame(600);
  PlainStatusBar bar;
  Dock(bar);
  AddThree(bar);
  Finish(bar);
  ASSERT_TRUE(bar.SetControlWidth(0, 150));
  bar.SetUpdateAllPane(FALSE);
  CRect r;
  bar.GetClientRect(&r);
  bar.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.Width(), r.Height()));
  EXPECT_EQ(XOf(bar, 1), 104);
  bar.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.Width(), r.Height()));
  EXPECT_EQ(XOf(bar, 1), 154);
}

TEST_F(StatusPanesTest, PaneBookkeeping) {
  MakeFrame(600);
  PlainStatusBar bar;
  Dock(bar);
  const UINT ids[] = {3001, 3002};
  bar.SetPane(2, ids);
  EXPECT_EQ(bar.GetPaneWidth(1), 35);
  CWnd* first = bar.AddControl(0, RUNTIME_CLASS(StatusPaneProbe), 80, 0, TRUE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetDlgCtrlID(), 3001);
  EXPECT_EQ(bar.GetFlexPane(), 0);
  EXPECT_EQ(bar.AddControl(0, RUNTIME_CLASS(CObject), 80, 0, FALSE), nullptr);
  CWnd* appended = bar.AddControl(RUNTIME_CLASS(StatusPaneProbe), -5, 0, TRUE);
  ASSERT_NE(appended, nullptr);
  EXPECT_EQ(bar.GetPaneCount(), 3);
  EXPECT_EQ(bar.GetFlexPane(), 2);
  EXPECT_EQ(bar.GetPaneWidth(2), 35);
  EXPECT_FALSE(bar.SetFlexPane(3));
  EXPECT_FALSE(bar.SetControlWidth(-1, 10));
  bar.RemoveControl(7);
  EXPECT_EQ(bar.GetPaneCount(), 3);
  EXPECT_EQ(bar.GetWndCtrl(7), nullptr);
  bar.RemoveControl(0);
  EXPECT_EQ(bar.GetPaneCount(), 2);
  EXPECT_EQ(bar.GetWndCtrl(1), appended);
  EXPECT_TRUE(bar.Clear());
  EXPECT_EQ(bar.GetWndCtrl(1), nullptr);
  EXPECT_EQ(bar.GetPaneCount(), 2);
}

TEST_F(StatusPanesTest, ProportionalPanesScaleWithTheSite) {
  struct Case {
    int site;
    int first;
    int second;
  } cases[] = {{300, 200, 100}, {120, 100, 50}};
  for (const auto& c : cases) {
    StatusProbeFrame local;
    local.m_bAutoDelete = FALSE;
    ASSERT_TRUE(local.Create(nullptr, "resize", WS_POPUP | WS_VISIBLE, CRect(0, 0, c.site, 200)));
    local.EnableDocking(CBRS_ALIGN_ANY);
    ProportionalStatusBar bar;
    ASSERT_TRUE(bar.Create("", &local, 0xE901, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    bar.SetPane(2, nullptr);
    ASSERT_NE(bar.AddControl(0, RUNTIME_CLASS(StatusPaneProbe), 100, 0, FALSE), nullptr);
    ASSERT_NE(bar.AddControl(1, RUNTIME_CLASS(StatusPaneProbe), 50, 0, FALSE), nullptr);
    local.DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    local.RecalcLayout();
    Platform::PumpUntilIdle();
    EXPECT_EQ(bar.GetPaneWidth(0), c.first) << c.site;
    EXPECT_EQ(bar.GetPaneWidth(1), c.second) << c.site;
    CRect r;
    bar.GetWndCtrl(1)->GetWindowRect(&r);
    bar.ScreenToClient(&r);
    EXPECT_EQ(r.left, c.first) << c.site;
    bar.DestroyWindow();
    local.DestroyWindow();
  }
}

class ChildStatusBar : public CVeskChildFrameStatusBar {};

TEST_F(StatusPanesTest, ChildFrameBarForwardsRightClickEnterAndFonts) {
  CWinApp app{"AdvCtrlStatusBarTest"};
  MakeFrame(600);
  app.m_pMainWnd = &frame;
  ChildStatusBar bar;
  Dock(bar);
  AddThree(bar);
  Finish(bar);
  StatusProbeView* view = RightClickFirstPane(bar, CPoint(5, 3));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->rightClicks.size(), 1u);
  EXPECT_EQ(view->rightClicks[0], MAKELPARAM(5, 3)) << "passed on unchanged, in the pane's coordinates";

  PressEnterIn(bar, 2);
  ASSERT_EQ(frame.enters.size(), 1u);
  EXPECT_EQ(frame.enters[0], static_cast<WPARAM>(VK_RETURN));

  auto* small = static_cast<StatusPaneProbe*>(bar.GetWndCtrl(1));
  bar.SetSmallFontCtrl(small);
  bar.SetSmallFontCtrl(small);
  EXPECT_EQ(small->fonts.size(), 1u);
  CFont font;
  font.CreatePointFont(90, "Sans");
  bar.SendMessage(WM_VESK_SET_SYS_FONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
  auto* plain = static_cast<StatusPaneProbe*>(bar.GetWndCtrl(0));
  ASSERT_FALSE(plain->fonts.empty());
  EXPECT_EQ(plain->fonts.back(), reinterpret_cast<WPARAM>(font.GetSafeHandle()));
  EXPECT_EQ(small->fonts.size(), 1u) << "the small-font control keeps its font";
  app.m_pMainWnd = nullptr;
}

}  // namespace

namespace {

class ChildResizeStatusBar : public CVeskChildFrameResizeStatusBar {};

// A command target that handles one command.
class StatusCommandTarget : public CCmdTarget {
 public:
  int handled = 0;

 protected:
  void OnPaneCommand() { ++handled; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StatusCommandTarget, CCmdTarget)
  ON_COMMAND(4501, OnPaneCommand)
END_MESSAGE_MAP()

TEST_F(StatusPanesTest, ResizingChildFrameBarForwardsOnlyRightClicksAndFontsEveryPane) {
  CWinApp app{"AdvCtrlResizeStatusBarTest"};
  MakeFrame(600);
  app.m_pMainWnd = &frame;
  ChildResizeStatusBar bar;
  Dock(bar);
  EXPECT_EQ(bar.m_dwDockStyle, static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) << "docks only at top or bottom";
  AddThree(bar);
  Finish(bar);
  StatusProbeView* view = RightClickFirstPane(bar, CPoint(4, 2));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->rightClicks.size(), 1u);
  EXPECT_EQ(view->rightClicks[0], MAKELPARAM(4, 2));

  PressEnterIn(bar, 2);
  EXPECT_TRUE(frame.enters.empty()) << "Enter stays with the resizing bar's pane";

  CFont font;
  font.CreatePointFont(90, "Sans");
  EXPECT_EQ(bar.SendMessage(WM_VESK_SET_SYS_FONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE), 1);
  for (int i = 0; i < 3; ++i) {
    auto* pane = static_cast<StatusPaneProbe*>(bar.GetWndCtrl(i));
    ASSERT_FALSE(pane->fonts.empty()) << i;
    EXPECT_EQ(pane->fonts.back(), reinterpret_cast<WPARAM>(font.GetSafeHandle())) << i;
  }
  app.m_pMainWnd = nullptr;
}

TEST_F(StatusPanesTest, CommandsGoFirstToTheCommandTarget) {
  MakeFrame(600);
  PlainStatusBar bar;
  Dock(bar);
  EXPECT_FALSE(bar.OnCmdMsg(4501, CN_COMMAND, nullptr, nullptr));
  StatusCommandTarget target;
  bar.SetCmdTarget(&target);
  EXPECT_TRUE(bar.OnCmdMsg(4501, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(target.handled, 1);
  EXPECT_FALSE(bar.OnCmdMsg(4502, CN_COMMAND, nullptr, nullptr));
}

}  // namespace
