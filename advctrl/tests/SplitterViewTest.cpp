#include <gtest/gtest.h>

#include <cstring>

#include "CVeskSerializableMap.h"
#include "CVeskSplitterView.h"
#include "VeskViewMessages.h"
#include "ViewProbes.h"
#include "platform/Cursor.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

class SplitterViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ViewProbe::Log().clear();
    ASSERT_TRUE(host.Make(800, 600));
    view = new CVeskSplitterView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, 1));
  }
  void TearDown() override { host.DestroyWindow(); }

  ViewProbe* Pane(int id) {
    return static_cast<ViewProbe*>(view->GetViewFormContainer(view->FindViewByWndId(id)));
  }
  CRect PaneRect(int id) {
    CRect r;
    Pane(id)->GetWindowRect(&r);
    view->ScreenToClient(&r);
    return r;
  }
  CRect BarRect(int id) {
    CRect r;
    view->GetLayout().GetBarRect(view->FindBarByWndId(id), r);
    return r;
  }
  void Resize(int cx, int cy) {
    view->MoveWindow(0, 0, cx, cy, TRUE);
    // The same size again sends no WM_SIZE of its own, and a split waits for one.
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
    Platform::PumpUntilIdle();
  }
  // Two panes side by side and a third below the second.
  void ThreePanes() {
    view->Initilizeal(RUNTIME_CLASS(ProbeViewA));
    ASSERT_EQ(view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(ProbeViewB)), 1);
    ASSERT_EQ(view->SplitterWindow(1, eSplitterHorizontal, RUNTIME_CLASS(ProbeViewC)), 1);
    Resize(800, 600);
  }
  static CVeskSerializableMap BarSettings(std::initializer_list<CRect> bars, int count) {
    CVeskSerializableMap map(0);
    int i = 0;
    for (const CRect& r : bars) {
      const int32_t v[4] = {r.left, r.right, r.top, r.bottom};
      CString name;
      name.Format("BarRect%d", i++);
      map.AddBinary(name, reinterpret_cast<const BYTE*>(v), sizeof v);
    }
    map.AddInteger("SplitterBarCount", count);
    return map;
  }

  CWinApp app{"AdvCtrlSplitterTest"};
  ProbeHostWnd host;
  CVeskSplitterView* view = nullptr;
};

}  // namespace

TEST_F(SplitterViewFixture, PanesAreCreatedUpToFour) {
  EXPECT_EQ(view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(ProbeViewB)), 0);  // not initialised
  view->Initilizeal(RUNTIME_CLASS(ProbeViewA));
  ASSERT_EQ(view->GetViewCountFormContainer(), 1u);
  EXPECT_EQ(PaneRect(0), CRect(0, 0, 800, 600));
  EXPECT_EQ(ViewProbe::CountOf(Pane(0)->m_hWnd, WM_VESK_IS_CHILD_MODULE), 1);
  EXPECT_EQ(view->SplitterWindow(7, eSplitterVertical, RUNTIME_CLASS(ProbeViewB)), 0);  // no such pane
  EXPECT_EQ(view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(CVeskSplitterView)), 0);  // not creatable
  ASSERT_EQ(view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(ProbeViewB)), 1);
  EXPECT_EQ(PaneRect(1), CRect(401, 0, 800, 600));
  EXPECT_EQ(BarRect(0), CRect(399, 0, 401, 600));
  ASSERT_EQ(view->SplitterWindow(1, eSplitterHorizontal, RUNTIME_CLASS(ProbeViewC)), 1);
  ASSERT_EQ(view->SplitterWindow(0, eSplitterHorizontal, RUNTIME_CLASS(ProbeViewC)), 1);
  EXPECT_EQ(view->SplitterWindow(0, eSplitterHorizontal, RUNTIME_CLASS(ProbeViewC)), 1);  // a fifth: nothing
  EXPECT_EQ(view->GetViewCountFormContainer(), 4u);
  EXPECT_EQ(view->GetBarCountFormContainer(), 3u);
}

TEST_F(SplitterViewFixture, ResizeMovesPanesAndBarsAndTellsThePanesWhereTheyLie) {
  view->Initilizeal(RUNTIME_CLASS(ProbeViewA));
  view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(ProbeViewB));
  Resize(1000, 600);
  EXPECT_EQ(PaneRect(0), CRect(0, 0, 498, 600));
  EXPECT_EQ(PaneRect(1), CRect(500, 0, 1000, 600));
  CRect bar;
  view->GetBarFormContainer(view->FindBarByWndId(0))->GetWindowRect(&bar);
  view->ScreenToClient(&bar);
  EXPECT_EQ(bar, CRect(498, 0, 500, 600));
  EXPECT_EQ(Pane(0)->m_paneLefts, (std::vector<int>{0, 500}));
  EXPECT_EQ(Pane(1)->m_paneLefts, (std::vector<int>{0, 500}));
  Resize(800, 600);
  EXPECT_EQ(PaneRect(0), CRect(0, 0, 399, 600));
  EXPECT_EQ(PaneRect(1), CRect(401, 0, 800, 600));
}

TEST_F(SplitterViewFixture, DraggingABarWithTheMouse) {
  view->Initilizeal(RUNTIME_CLASS(ProbeViewA));
  view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(ProbeViewB));
  Resize(800, 600);
  auto drag = [&](int toX) {
    CPoint from(400, 300), to(toX, 300);
    view->ClientToScreen(&from);
    view->ClientToScreen(&to);
    Platform::SendMouseInput(WM_LBUTTONDOWN, from);
    Platform::PumpUntilIdle();
    Platform::SendMouseInput(WM_MOUSEMOVE, to);
    Platform::PumpUntilIdle();
    Platform::SendMouseInput(WM_LBUTTONUP, to);
    Platform::PumpUntilIdle();
  };
  drag(251);
  EXPECT_EQ(BarRect(0), CRect(250, 0, 252, 600));
  EXPECT_EQ(PaneRect(0), CRect(0, 0, 250, 600));
  EXPECT_EQ(PaneRect(1), CRect(252, 0, 800, 600));
  drag(3);  // would leave a 2-pixel pane: refused, nothing moves
  EXPECT_EQ(BarRect(0), CRect(250, 0, 252, 600));
  EXPECT_EQ(PaneRect(0), CRect(0, 0, 250, 600));
  EXPECT_FALSE(view->GetBarFormContainer(view->FindBarByWndId(0))->IsDragging());
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(SplitterViewFixture, SavesPaneSettingsByClassAndBarsAsFourIntegers) {
  view->Initilizeal(RUNTIME_CLASS(ProbeViewA));
  view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(ProbeViewB));
  view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(ProbeViewB));
  Resize(800, 600);
  SplitterMoveData move{view->FindBarByWndId(1), BarRect(1), CRect(10, 0, 12, 600), 0};
  view->SendMessage(WM_SPLITTER_MOVE, reinterpret_cast<WPARAM>(&move), 0);
  ASSERT_EQ(BarRect(1), CRect(10, 0, 12, 600));
  Pane(0)->m_setting = 11;
  Pane(1)->m_setting = 22;
  Pane(2)->m_setting = 33;

  EXPECT_EQ(view->SendMessage(WM_VESK_SAVE_SETTING, 0, 0), 0);
  CVeskSerializableMap saved(0);
  ASSERT_EQ(view->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&saved)), 1);
  EXPECT_EQ(saved.QueryInteger("SplitterBarCount", -1), 2);
  int32_t values[4] = {};
  uint32_t size = sizeof values;
  ASSERT_NE(saved.QueryBinary("BarRect1", reinterpret_cast<BYTE*>(values), size), nullptr);
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(values[0], 10);
  EXPECT_EQ(values[1], 12);
  EXPECT_EQ(values[2], 0);
  EXPECT_EQ(values[3], 600);
  EXPECT_TRUE(saved.IsExist("BarRect0"));
  EXPECT_TRUE(saved.IsExist("ProbeViewA"));
  EXPECT_TRUE(saved.IsExist("ProbeViewB"));  // the two B panes share one entry

  // Every pane gets one load message, from its class's entry; the last B pane saved wins.
  for (int id : {0, 1, 2}) Pane(id)->m_setting = 0;
  ASSERT_EQ(view->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&saved)), 1);
  EXPECT_EQ(Pane(0)->m_loaded, 11);
  EXPECT_EQ(Pane(1)->m_loaded, 33);
  EXPECT_EQ(Pane(2)->m_loaded, 33);
  for (int id : {0, 1, 2}) EXPECT_EQ(Pane(id)->m_loads, 1);
}

TEST_F(SplitterViewFixture, LoadingBarPositions) {
  ThreePanes();  // bar 0 vertical at 399, bar 1 horizontal at y 299 right of it
  const CRect bar0 = BarRect(0), bar1 = BarRect(1);
  ASSERT_EQ(bar0, CRect(399, 0, 401, 600));
  ASSERT_EQ(bar1, CRect(401, 299, 800, 301));
  struct Case {
    const char* what;
    CVeskSerializableMap settings;
    CRect expect0, expect1;
  } cases[] = {
      {"count below the bars moves nothing", BarSettings({CRect(300, 0, 302, 600)}, 1), bar0, bar1},
      {"both bars restored", BarSettings({CRect(300, 0, 302, 600), CRect(302, 100, 800, 102)}, 2),
       CRect(300, 0, 302, 600), CRect(302, 100, 800, 102)},
      {"missing entry", BarSettings({CRect(300, 0, 302, 600)}, 2), bar0, bar1},
  };
  for (auto& c : cases) {
    CVeskSplitterView::Layout fresh = view->GetLayout();
    ASSERT_EQ(view->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&c.settings)), 1);
    EXPECT_EQ(BarRect(0), c.expect0) << c.what;
    EXPECT_EQ(BarRect(1), c.expect1) << c.what;
    // Put the bars back for the next case.
    for (int id : {1, 0}) {
      SplitterMoveData back{view->FindBarByWndId(id), BarRect(id), id ? bar1 : bar0, id};
      if (!back.rcOld.EqualRect(&back.rcNew)) view->SendMessage(WM_SPLITTER_MOVE, reinterpret_cast<WPARAM>(&back), 0);
    }
    ASSERT_EQ(BarRect(0), bar0);
  }
  // An entry that is not four integers is ignored, so the counts no longer match.
  CVeskSerializableMap odd = BarSettings({CRect(300, 0, 302, 600)}, 2);
  const BYTE twelve[12] = {};
  odd.AddBinary("BarRect1", twelve, sizeof twelve);
  view->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&odd));
  EXPECT_EQ(BarRect(0), bar0);
}

TEST_F(SplitterViewFixture, TwoBarSettingsIntoAOneBarView) {
  view->Initilizeal(RUNTIME_CLASS(ProbeViewA));
  view->SplitterWindow(0, eSplitterVertical, RUNTIME_CLASS(ProbeViewB));
  Resize(800, 600);
  CVeskSerializableMap two = BarSettings({CRect(200, 0, 202, 600), CRect(500, 0, 502, 600)}, 2);
  view->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&two));
  EXPECT_EQ(BarRect(0), CRect(200, 0, 202, 600));
  EXPECT_EQ(PaneRect(0), CRect(0, 0, 200, 600));
}

TEST_F(SplitterViewFixture, ModuleEventsReachEveryPaneAndCommandsTheActiveOne) {
  ThreePanes();
  const HWND sender = Pane(2)->m_hWnd;
  ViewProbe::Log().clear();
  ::SendMessage(view->m_hWnd, WM_VESK_SEND_MODULE_EVENT, 7, 8);
  for (int id : {0, 1, 2}) EXPECT_EQ(ViewProbe::CountOf(Pane(id)->m_hWnd, WM_VESK_RECV_MODULE_EVENT), 1) << id;
  EXPECT_EQ(ViewProbe::Log().back().wParam, 7u);

  EXPECT_EQ(view->SendMessage(WM_VESK_PROCESS_COMMAND_DIALOG, 1, 2), 0);  // no active pane yet
  // A click into the lower right pane makes it the active one.
  CPoint inside(600, 450);
  view->ClientToScreen(&inside);
  Platform::SendMouseInput(WM_LBUTTONDOWN, inside);
  Platform::SendMouseInput(WM_LBUTTONUP, inside);
  Platform::PumpUntilIdle();
  EXPECT_EQ(view->GetActivePane(), reinterpret_cast<long>(sender));
  Pane(2)->m_commandAnswer = 42;
  EXPECT_EQ(view->SendMessage(WM_VESK_PROCESS_COMMAND_DIALOG, 1, 2), 42);
  EXPECT_EQ(ViewProbe::CountOf(sender, WM_VESK_PROCESS_COMMAND_DIALOG), 1);
  EXPECT_EQ(::GetFocus(), sender);
}

TEST_F(SplitterViewFixture, BarsShowTheirDragCursorAndAGreyFace) {
  ThreePanes();
  struct Case {
    int bar;
    Platform::CursorShape shape;
  } cases[] = {{0, Platform::CursorShape::kSplitWE}, {1, Platform::CursorShape::kSplitNS}};
  for (const auto& c : cases) {
    CSplitterControl* bar = view->GetBarFormContainer(view->FindBarByWndId(c.bar));
    CRect r;
    bar->GetWindowRect(&r);
    Platform::SendMouseInput(WM_MOUSEMOVE, r.CenterPoint());
    Platform::PumpUntilIdle();
    EXPECT_EQ(Platform::CursorShapeOf(Platform::WindowCursor(bar->GetSafeHwnd())), c.shape) << c.bar;
    EXPECT_EQ(bar->GetSplitterType(), c.bar ? eSplitterHorizontal : eSplitterVertical);
  }
  CSplitterControl* bar = view->GetBarFormContainer(view->FindBarByWndId(1));
  Platform::ResetRecording(bar->GetSafeHwnd());
  bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(bar->GetSafeHwnd());
  // The face colour fills the bar; the grey frame inside it is empty at a thickness of 2.
  ASSERT_FALSE(drawn.rects.empty());
  EXPECT_EQ(drawn.rects[0].color, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(CRect(drawn.rects[0].rect), CRect(0, 0, 399, 2));
}

TEST_F(SplitterViewFixture, FocusOnTheSplitterGoesToTheActivePane) {
  ThreePanes();
  view->SetFocus();
  Platform::PumpUntilIdle();
  EXPECT_EQ(::GetFocus(), view->GetSafeHwnd()) << "no active pane yet: the splitter keeps it";
  CPoint inside(100, 100);
  view->ClientToScreen(&inside);
  Platform::SendMouseInput(WM_LBUTTONDOWN, inside);
  Platform::SendMouseInput(WM_LBUTTONUP, inside);
  Platform::PumpUntilIdle();
  const HWND active = reinterpret_cast<HWND>(view->GetActivePane());
  ASSERT_NE(active, nullptr);
  Pane(2)->SetFocus();
  view->SetFocus();
  Platform::PumpUntilIdle();
  EXPECT_EQ(::GetFocus(), active);
}

TEST(SplitterViewInAFrame, StaysTheFramesActiveViewWhenAnotherViewIsActivated) {
  ProbeFrameWnd frame;
  ASSERT_TRUE(frame.Make(800, 600));
  auto* splitter = new CVeskSplitterView;
  ASSERT_TRUE(splitter->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &frame, AFX_IDW_PANE_FIRST));
  splitter->Initilizeal(RUNTIME_CLASS(ProbeViewA));
  frame.SetActiveView(splitter);
  auto* pane = static_cast<CView*>(splitter->GetViewFormContainer(splitter->FindViewByWndId(0)));
  ASSERT_NE(pane, nullptr);
  frame.SetActiveView(pane);  // as clicking into a pane would
  EXPECT_EQ(frame.GetActiveView(), splitter) << "the frame's settings messages keep reaching the splitter";
  frame.DestroyWindow();
}
