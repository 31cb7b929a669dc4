#include <gtest/gtest.h>

#include "CVeskControlBar.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class SizingTestBar : public CVeskControlBar {
 public:
  BOOL PreClearData() override { return TRUE; }
  BOOL PostClearData() override { return TRUE; }
};

// A frame on the stack with dock bars on every side and a client of exactly 1000 x 500.
class SizingBarFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "bars", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 500)));
    CRect client;
    frame.GetClientRect(&client);
    frame.MoveWindow(0, 0, 1000 + (1000 - client.Width()), 500 + (500 - client.Height()), TRUE);
    frame.GetClientRect(&client);
    ASSERT_EQ(client.Width(), 1000);
    frame.EnableDocking(CBRS_ALIGN_ANY);
  }
  void TearDown() override { frame.DestroyWindow(); }
  void Make(SizingTestBar& bar, UINT id) {
    ASSERT_TRUE(bar.Create("bar", &frame, id, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    bar.EnableDocking(CBRS_ALIGN_ANY);
  }
  CDockBar* Top() {
    return DYNAMIC_DOWNCAST(CDockBar, CWnd::FromHandlePermanent(frame.GetDlgItem(AFX_IDW_DOCKBAR_TOP)->GetSafeHwnd()));
  }
  // `a` docked on top, then `b` dropped over its right end.
  void DockAfterOnTop(SizingTestBar& a, SizingTestBar& b) {
    frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    frame.RecalcLayout();
    CRect ar;
    a.GetWindowRect(&ar);
    CRect drop(ar.right - 50, ar.top + 2, ar.right + 150, ar.top + 26);
    frame.DockControlBar(&b, Top(), &drop);
    frame.RecalcLayout();
  }
  CFrameWnd frame;
};

TEST_F(SizingBarFrameTest, OneBarTakesTheWholeRow) {
  SizingTestBar bar;
  Make(bar, 0xE900);
  frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  frame.RecalcLayout();
  EXPECT_EQ(bar.m_szHorz.cx, 1004);
  EXPECT_EQ(bar.GetDockBarID(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  EXPECT_TRUE(bar.IsHorzDocked());
  EXPECT_FALSE(bar.IsFloating());
  CRect r;
  bar.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 1004);
  EXPECT_EQ(r.Height(), 28);
}

TEST_F(SizingBarFrameTest, TwoBarsShareTheRow) {
  SizingTestBar a, b;
  Make(a, 0xE900);
  Make(b, 0xE901);
  DockAfterOnTop(a, b);
  CRect ar;
  ASSERT_EQ(Top()->FindBar(&b), Top()->FindBar(&a) + 1);
  std::vector<CVeskControlBar*> row;
  a.GetRowSizingBars(row);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(a.m_szHorz.cx, 887);
  EXPECT_EQ(b.m_szHorz.cx, 115);
  CRect br;
  a.GetWindowRect(&ar);
  b.GetWindowRect(&br);
  EXPECT_EQ(ar.Width(), 887);
  EXPECT_EQ(br.Width(), 115);
  EXPECT_EQ(ar.top, br.top);
}

TEST_F(SizingBarFrameTest, MinimumsBeyondTheRowMoveLaterBarsToANewRow) {
  SizingTestBar a, b;
  Make(a, 0xE900);
  Make(b, 0xE901);
  b.m_szMinHorz.cx = 990;
  DockAfterOnTop(a, b);
  CRect ar;
  EXPECT_EQ(Top()->m_arrBars[Top()->FindBar(&a) + 1], nullptr) << "a row break after a";
  CRect br;
  a.GetWindowRect(&ar);
  b.GetWindowRect(&br);
  EXPECT_GT(br.top, ar.top);
}

TEST_F(SizingBarFrameTest, ABarWhoseMinimumExceedsTheRowShrinksToItsMinimum) {
  SizingTestBar bar;
  Make(bar, 0xE900);
  bar.m_szMinHorz.cx = 1200;
  frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  frame.RecalcLayout();
  EXPECT_EQ(bar.m_szHorz.cx, 1200);
}

TEST_F(SizingBarFrameTest, DropOverTheMiddleAndDoubleClickKeepTheDock) {
  SizingTestBar bar;
  Make(bar, 0xE900);
  frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  frame.RecalcLayout();
  CRect r;
  bar.GetWindowRect(&r);
  Platform::SendMouseInput(WM_LBUTTONDOWN, CPoint(r.left + 20, r.top + 10));
  Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(500, 250));
  Platform::SendMouseInput(WM_LBUTTONUP, CPoint(500, 250));
  Platform::PumpUntilIdle();
  EXPECT_EQ(bar.GetDockBarID(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  bar.GetWindowRect(&r);
  bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 10));
  Platform::PumpUntilIdle();
  EXPECT_EQ(bar.GetDockBarID(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));

  // Dropped on the left edge it docks there, upright.
  CRect frameRect;
  frame.GetWindowRect(&frameRect);
  bar.GetWindowRect(&r);
  Platform::SendMouseInput(WM_LBUTTONDOWN, CPoint(r.left + 20, r.top + 10));
  Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(frameRect.left + 3, frameRect.top + 250));
  Platform::SendMouseInput(WM_LBUTTONUP, CPoint(frameRect.left + 3, frameRect.top + 250));
  Platform::PumpUntilIdle();
  EXPECT_EQ(bar.GetDockBarID(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_TRUE(bar.IsVertDocked());
  auto* context = dynamic_cast<CVeskBarDockContext*>(bar.m_pDockContext);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->m_uLastDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
}

TEST_F(SizingBarFrameTest, DockedBarPaintsEdgeAndGripper) {
  SizingTestBar bar;
  Make(bar, 0xE900);
  bar.m_crBk = RGB(1, 2, 3);
  frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  frame.RecalcLayout();
  Platform::PumpUntilIdle();
  Platform::ResetRecording(bar.GetSafeHwnd());
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(bar.GetSafeHwnd());
  bool background = false;
  for (const auto& rr : rec.rects) background |= rr.color == RGB(1, 2, 3);
  EXPECT_TRUE(background);
  // The gripper's highlight runs down x = 4 from y = 3.
  bool gripper = false;
  for (const auto& rr : rec.rects)
    gripper |= rr.rect.left == 4 && rr.rect.top == 3 && rr.color == GetSysColor(COLOR_BTNHIGHLIGHT);
  for (const auto& l : rec.lines) gripper |= l.from.x == 4 && l.from.y == 3 && l.color == GetSysColor(COLOR_BTNHIGHLIGHT);
  EXPECT_TRUE(gripper);
}

}  // namespace
