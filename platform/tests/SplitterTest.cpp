// The static splitter as a frame uses it: panes laid out by their rows' and columns' sizes, rows
// below their minimum not shown, the active pane following the frame's active view and clicks,
// and the bars dragged with the mouse (Esc and a lost capture leave the layout as it was).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/Cursor.h"
#include "platform/Recording.h"
#include "platform/SplitterWnd.h"
#include "platform/TestUi.h"

// Rectangles in failure messages as their four sides.
void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")"; }

namespace {

std::vector<std::string> g_splitterSeen;

class CSplitPaneView : public CView {
  DECLARE_DYNCREATE(CSplitPaneView)
 protected:
  void OnDraw(CDC*) override {}
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override {
    if (activated == this || deactivated == this)
      g_splitterSeen.push_back(std::string(activate ? "activate " : "deactivate ") + std::to_string(GetDlgCtrlID() - AFX_IDW_PANE_FIRST));
    CView::OnActivateView(activate, activated, deactivated);
  }
};
IMPLEMENT_DYNCREATE(CSplitPaneView, CView)

// A pane that is no view; like any plain window made from a run-time class, it frees itself.
class CSplitPlainPane : public CWnd {
  DECLARE_DYNCREATE(CSplitPlainPane)

 protected:
  void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CSplitPlainPane, CWnd)

constexpr UINT kSplitTestCommand = 4711;

class CSplitTestFrame : public CFrameWnd {
 public:
  CSplitTestFrame() { m_bAutoDelete = FALSE; }
  CSplitterWnd m_split;
  int commands = 0;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
    if (!m_split.CreateStatic(this, 2, 2)) return FALSE;
    return m_split.CreateView(0, 0, RUNTIME_CLASS(CSplitPaneView), CSize(200, 150), context) &&
           m_split.CreateView(0, 1, RUNTIME_CLASS(CSplitPaneView), CSize(0, 150), context) &&
           m_split.CreateView(1, 0, RUNTIME_CLASS(CSplitPaneView), CSize(200, 0), context) &&
           m_split.CreateView(1, 1, RUNTIME_CLASS(CSplitPlainPane), CSize(0, 0), context);
  }
  afx_msg void OnTestCommand() { ++commands; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSplitTestFrame, CFrameWnd)
  ON_COMMAND(kSplitTestCommand, OnTestCommand)
END_MESSAGE_MAP()

class SplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_splitterSeen.clear();
    ASSERT_TRUE(frame_.Create(nullptr, "split", WS_POPUP | WS_VISIBLE, CRect(0, 0, 606, 406)));
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    frame_.DestroyWindow();
    Platform::PumpUntilIdle();
  }
  CRect PaneRect(int row, int col) {
    CWnd* pane = frame_.m_split.GetPane(row, col);
    if (!pane) return CRect();
    CRect r;
    pane->GetWindowRect(&r);
    frame_.m_split.ScreenToClient(&r);
    return r;
  }
  bool PaneShown(int row, int col) {
    CWnd* pane = frame_.m_split.GetPane(row, col);
    return pane && (pane->GetStyle() & WS_VISIBLE) != 0;
  }
  CPoint ScreenPoint(int x, int y) {
    CPoint pt(x, y);
    frame_.m_split.ClientToScreen(&pt);
    return pt;
  }
  void Drag(CPoint from, CPoint to) {
    Platform::SendMouseInput(WM_LBUTTONDOWN, ScreenPoint(from.x, from.y));
    Platform::PumpUntilIdle();
    Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPoint(to.x, to.y));
    Platform::PumpUntilIdle();
    Platform::SendMouseInput(WM_LBUTTONUP, ScreenPoint(to.x, to.y));
    Platform::PumpUntilIdle();
  }
  CSplitTestFrame frame_;
};

}  // namespace

TEST_F(SplitterTest, PanesTakeTheirIdealSizesAndTheLastRowAndColumnTheRest) {
  CSplitterWnd& split = frame_.m_split;
  CRect client;
  split.GetClientRect(&client);
  ASSERT_EQ(client.Width(), 606);
  ASSERT_EQ(client.Height(), 406);
  EXPECT_EQ(split.GetRowCount(), 2);
  EXPECT_EQ(split.GetColumnCount(), 2);
  EXPECT_EQ(split.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(split.IdFromRowCol(1, 1), AFX_IDW_PANE_FIRST + 17);
  EXPECT_EQ(split.GetPane(1, 0)->GetDlgCtrlID(), split.IdFromRowCol(1, 0));
  EXPECT_EQ(split.GetPane(2, 0), nullptr);
  int row = -1, col = -1;
  EXPECT_TRUE(split.IsChildPane(split.GetPane(1, 0), &row, &col));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
  EXPECT_FALSE(split.IsChildPane(&frame_, &row, &col));

  // Gaps of 6 between the panes.
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 200, 150));
  EXPECT_EQ(PaneRect(0, 1), CRect(206, 0, 606, 150));
  EXPECT_EQ(PaneRect(1, 0), CRect(0, 156, 200, 406));
  EXPECT_EQ(PaneRect(1, 1), CRect(206, 156, 606, 406));
  int cur = 0, min = 0;
  split.GetRowInfo(1, cur, min);
  EXPECT_EQ(cur, 250);
  EXPECT_EQ(split.HitTest(CPoint(50, 152)), CSplitterWnd::kRowBar + 0);
  EXPECT_EQ(split.HitTest(CPoint(203, 50)), CSplitterWnd::kColumnBar + 0);
  EXPECT_EQ(split.HitTest(CPoint(203, 152)), CSplitterWnd::kIntersection + 0);
  EXPECT_EQ(split.HitTest(CPoint(50, 50)), CSplitterWnd::kNoHit);
  // The bars are drawn where they are.
  split.Invalidate();
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(split.GetSafeHwnd());
  const auto drawnBar = [&](const CRect& bar) {
    for (const Platform::RecordedRect& r : drawn.rects)
      if (CRect(r.rect) == bar && r.color == ::GetSysColor(COLOR_BTNFACE)) return true;
    return false;
  };
  EXPECT_TRUE(drawnBar(CRect(0, 150, 606, 156)));
  EXPECT_TRUE(drawnBar(CRect(200, 0, 206, 406)));

  // A pane that is already there is not made twice; a place outside the grid is refused.
  EXPECT_FALSE(split.CreateView(0, 0, RUNTIME_CLASS(CSplitPaneView), CSize(10, 10), nullptr));
  EXPECT_FALSE(split.CreateView(2, 0, RUNTIME_CLASS(CSplitPaneView), CSize(10, 10), nullptr));

  // The frame grows: the last row and column take the new room.
  frame_.SetWindowPos(nullptr, 0, 0, 706, 506, SWP_NOMOVE | SWP_NOZORDER);
  Platform::PumpUntilIdle();
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 200, 150));
  EXPECT_EQ(PaneRect(1, 1), CRect(206, 156, 706, 506));

  // Too little room: the first row gets what there is and the second row is not shown.
  frame_.SetWindowPos(nullptr, 0, 0, 706, 100, SWP_NOMOVE | SWP_NOZORDER);
  Platform::PumpUntilIdle();
  EXPECT_EQ(PaneRect(0, 0).Height(), 100);
  EXPECT_FALSE(PaneShown(1, 0));
  EXPECT_FALSE(PaneShown(1, 1));
  EXPECT_EQ(split.HitTest(CPoint(50, 99)), CSplitterWnd::kNoHit);
}

TEST_F(SplitterTest, ARowBelowItsMinimumIsHiddenAndItsRoomGoesToTheOthers) {
  CSplitterWnd& split = frame_.m_split;
  // The first row below its minimum: not shown, the second takes the whole height, no bar.
  split.SetRowInfo(0, 10, 20);
  split.RecalcLayout();
  EXPECT_FALSE(PaneShown(0, 0));
  EXPECT_FALSE(PaneShown(0, 1));
  EXPECT_EQ(PaneRect(1, 0), CRect(0, 0, 200, 406));
  EXPECT_EQ(split.HitTest(CPoint(50, 3)), CSplitterWnd::kNoHit);
  int cur = -1, min = -1;
  split.GetRowInfo(0, cur, min);
  EXPECT_EQ(cur, 0);
  EXPECT_EQ(min, 20);

  // The last row hides when what is left is below its minimum; the row above takes that room.
  split.SetRowInfo(0, 380, 0);
  split.SetRowInfo(1, 0, 30);
  split.RecalcLayout();
  EXPECT_TRUE(PaneShown(0, 0));
  EXPECT_FALSE(PaneShown(1, 0));
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 200, 406));

  // Shown again with room for it.
  split.SetRowInfo(0, 250, 0);
  split.RecalcLayout();
  EXPECT_TRUE(PaneShown(1, 0));
  EXPECT_EQ(PaneRect(1, 0), CRect(0, 256, 200, 406));
}

TEST_F(SplitterTest, TheActivePaneIsTheFramesActiveViewAndFollowsClicks) {
  CSplitterWnd& split = frame_.m_split;
  EXPECT_EQ(split.GetActivePane(), nullptr);
  split.SetActivePane(0, 1);
  int row = -1, col = -1;
  EXPECT_EQ(split.GetActivePane(&row, &col), split.GetPane(0, 1));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(static_cast<CWnd*>(frame_.GetActiveView()), split.GetPane(0, 1));

  // A click in another pane makes it the active view; the one before hears it is deactivated.
  CRect lower = PaneRect(1, 0);
  Platform::SendMouseInput(WM_LBUTTONDOWN, ScreenPoint(lower.left + 10, lower.top + 10));
  Platform::SendMouseInput(WM_LBUTTONUP, ScreenPoint(lower.left + 10, lower.top + 10));
  Platform::PumpUntilIdle();
  EXPECT_EQ(split.GetActivePane(&row, &col), split.GetPane(1, 0));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
  const std::vector<std::string> expected{"activate 1", "deactivate 1", "activate 16"};
  EXPECT_EQ(g_splitterSeen, expected);

  // A pane that is no view takes the focus and counts as active through it.
  split.SetActivePane(1, 1);
  EXPECT_EQ(CWnd::GetFocus(), split.GetPane(1, 1));
  frame_.SetActiveView(nullptr, FALSE);
  EXPECT_EQ(split.GetActivePane(&row, &col), split.GetPane(1, 1));
  EXPECT_EQ(col, 1);

  // The active view deleted: the frame has no active view left, and the place can be filled again.
  split.SetActivePane(0, 0);
  split.DeleteView(0, 0);
  EXPECT_EQ(split.GetPane(0, 0), nullptr);
  EXPECT_EQ(frame_.GetActiveView(), nullptr);
  EXPECT_TRUE(split.CreateView(0, 0, RUNTIME_CLASS(CSplitPaneView), CSize(120, 150), nullptr));
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 120, 150));
}

TEST_F(SplitterTest, DraggingABarResizesTheRowsAndColumnsOnRelease) {
  CSplitterWnd& split = frame_.m_split;
  // The bar shows the splitter's up-and-down cursor.
  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPoint(50, 152));
  Platform::PumpUntilIdle();
  EXPECT_EQ(Platform::CursorShapeOf(Platform::WindowCursor(split.GetSafeHwnd())), Platform::CursorShape::kSplitNS);
  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPoint(203, 50));
  Platform::PumpUntilIdle();
  EXPECT_EQ(Platform::CursorShapeOf(Platform::WindowCursor(split.GetSafeHwnd())), Platform::CursorShape::kSplitWE);

  // The row bar down by 50: the upper row grows, the lower takes the rest.
  Platform::SendMouseInput(WM_LBUTTONDOWN, ScreenPoint(50, 152));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(split.IsTracking());
  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPoint(50, 202));
  Platform::PumpUntilIdle();
  // Nothing moves before the button is released.
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 200, 150));
  Platform::SendMouseInput(WM_LBUTTONUP, ScreenPoint(50, 202));
  Platform::PumpUntilIdle();
  EXPECT_FALSE(split.IsTracking());
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 200, 200));
  EXPECT_EQ(PaneRect(1, 1), CRect(206, 206, 606, 406));

  // Where the bars cross both move.
  Drag(CPoint(203, 203), CPoint(303, 103));
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 300, 100));
  EXPECT_EQ(PaneRect(1, 1), CRect(306, 106, 606, 406));

  // Esc during the drag leaves the layout as it was.
  Platform::SendMouseInput(WM_LBUTTONDOWN, ScreenPoint(303, 50));
  Platform::PumpUntilIdle();
  ASSERT_TRUE(split.IsTracking());
  Platform::SendMouseInput(WM_MOUSEMOVE, ScreenPoint(403, 50));
  Platform::SendKeyInput(VK_ESCAPE, true);
  Platform::SendKeyInput(VK_ESCAPE, false);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(split.IsTracking());
  Platform::SendMouseInput(WM_LBUTTONUP, ScreenPoint(403, 50));
  Platform::PumpUntilIdle();
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 300, 100));

  // So does losing the capture.
  Platform::SendMouseInput(WM_LBUTTONDOWN, ScreenPoint(303, 50));
  Platform::PumpUntilIdle();
  ASSERT_TRUE(split.IsTracking());
  frame_.SetCapture();
  EXPECT_FALSE(split.IsTracking());
  ::ReleaseCapture();
  EXPECT_EQ(PaneRect(0, 0), CRect(0, 0, 300, 100));

  // Dragged above the upper row's minimum: that row is no longer shown.
  split.SetRowInfo(0, 100, 40);
  split.RecalcLayout();
  Drag(CPoint(50, 103), CPoint(50, 20));
  EXPECT_FALSE(PaneShown(0, 0));
  EXPECT_EQ(PaneRect(1, 0), CRect(0, 0, 300, 406));
}

TEST_F(SplitterTest, CommandsOfThePanesReachTheFrame) {
  CWnd* pane = frame_.m_split.GetPane(1, 1);
  ASSERT_NE(pane, nullptr);
  pane->GetParent()->SendMessage(WM_COMMAND, kSplitTestCommand, 0);
  EXPECT_EQ(frame_.commands, 1);
}

TEST(SplitterCreateTest, RefusesAGridOfOnePaneOrMoreThanSixteen) {
  CFrameWnd* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "grid", WS_POPUP, CRect(0, 0, 100, 100)));
  CSplitterWnd one, many, none;
  EXPECT_FALSE(one.CreateStatic(frame, 1, 1));
  EXPECT_FALSE(many.CreateStatic(frame, 17, 1));
  EXPECT_FALSE(none.CreateStatic(nullptr, 2, 1));
  EXPECT_EQ(one.GetSafeHwnd(), nullptr);
  frame->DestroyWindow();
  Platform::PumpUntilIdle();
}
