// What the screen shows of child windows when a paint covers them: a parent painted again alone
// (UpdateWindow after its children drew, an invalidation that left them out, a sibling moved
// away) leaves each child as the child drew it, and a window laid out while hidden and updated
// once shows whole at once, children included. Judged on the top-level surface's pixels.
#include <gtest/gtest.h>

#include "platform/Gdi.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

#include "FillWindowSupport.h"

namespace {

constexpr COLORREF kTop = RGB(255, 255, 255);
constexpr COLORREF kPanel = RGB(128, 128, 128);
constexpr COLORREF kBar = RGB(200, 0, 0);
constexpr COLORREF kReport = RGB(0, 0, 200);
constexpr COLORREF kHeader = RGB(0, 160, 0);

// Fills its client area with the colour kept in its user data, erasing nothing first.
HWND Fill(HWND parent, DWORD style, RECT r, COLORREF colour) {
  return CreateFillWindow(FillWindowClass<FillWindowProc<true>>("ChildPaintFill"), parent, style, r, colour);
}

// A page as the panels build one: a top-level, a panel filling it, a 30-pixel bar over a report
// whose 20-pixel header is a child of its own.
class ChildPaint : public ::testing::Test {
 protected:
  void Build(bool visibleTop) {
    top = Fill(nullptr, visibleTop ? WS_VISIBLE : 0, RECT{0, 0, 200, 200}, kTop);
    panel = Fill(top, WS_VISIBLE, RECT{0, 0, 200, 200}, kPanel);
    bar = Fill(panel, WS_VISIBLE, RECT{0, 0, 0, 0}, kBar);
    report = Fill(panel, WS_VISIBLE, RECT{0, 0, 0, 0}, kReport);
    header = Fill(report, WS_VISIBLE, RECT{0, 0, 200, 20}, kHeader);
    // Laid out without redrawing, as a layout of several children is applied.
    SetWindowPos(bar, nullptr, 0, 0, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    SetWindowPos(report, nullptr, 0, 30, 200, 170, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  void TearDown() override {
    if (IsWindow(top)) DestroyWindow(top);
    Platform::PumpUntilIdle();
  }
  COLORREF At(int x, int y) const {
    HDC dc = GetDC(top);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(top, dc);
    return c;
  }
  void ExpectPageWhole(const char* when) const {
    EXPECT_EQ(At(100, 15), kBar) << when;
    EXPECT_EQ(At(100, 40), kHeader) << when;
    EXPECT_EQ(At(100, 120), kReport) << when;
  }
  HWND top = nullptr, panel = nullptr, bar = nullptr, report = nullptr, header = nullptr;
};

TEST_F(ChildPaint, AParentUpdatedAloneLeavesItsChildrenAsTheyDrewThem) {
  Build(true);
  Platform::PumpUntilIdle();
  ExpectPageWhole("after the first paints");
  RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
  UpdateWindow(panel);
  ExpectPageWhole("the panel painted again alone");
  Platform::PumpUntilIdle();
  ExpectPageWhole("after the queue ran");
}

TEST_F(ChildPaint, ADescendantLeftOutKeepsItsPixelsWhileItsParentRepaintsPartOfItself) {
  Build(true);
  Platform::PumpUntilIdle();
  // The top-level and the panel owe all of themselves but not their children; the report owes one
  // row; the header and the bar owe nothing.
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  const RECT row{0, 60, 200, 70};
  RedrawWindow(report, &row, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  Platform::PumpUntilIdle();
  ExpectPageWhole("after the three paints");
}

TEST_F(ChildPaint, APageLaidOutWhileHiddenShowsWholeWhenItsOwnerIsUpdatedOnce) {
  Build(false);
  ShowWindow(top, SW_SHOWNA);
  InvalidateRect(panel, nullptr, TRUE);
  UpdateWindow(panel);
  ExpectPageWhole("right after the owner's update, before the queue runs");
  Platform::PumpUntilIdle();
  ExpectPageWhole("after the queue ran");
}

TEST_F(ChildPaint, AChildMovedAwayLeavesTheSiblingItCoveredAsTheSiblingDrewIt) {
  top = Fill(nullptr, WS_VISIBLE, RECT{0, 0, 200, 200}, kTop);
  HWND moved = Fill(top, WS_VISIBLE, RECT{0, 0, 100, 100}, kBar);
  HWND sibling = Fill(top, WS_VISIBLE, RECT{50, 0, 150, 50}, kReport);
  Platform::PumpUntilIdle();
  ASSERT_EQ(At(75, 25), kReport) << "the later sibling paints after the first";
  SetWindowPos(moved, nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Platform::PumpUntilIdle();
  EXPECT_EQ(At(75, 25), kReport) << "the uncovered area is the top-level's again, the sibling stays";
  EXPECT_EQ(At(25, 25), kTop);
  EXPECT_EQ(At(25, 150), kBar) << "the moved child drew at its new place";
  EXPECT_TRUE(IsWindow(sibling));
}

TEST_F(ChildPaint, AWindowThatClipsSiblingsLeavesTheSiblingAboveItAsTheSiblingDrewIt) {
  top = Fill(nullptr, WS_VISIBLE, RECT{0, 0, 200, 200}, kTop);
  // The page first (top of the order), then a frame under it over the same area, as a sheet lays
  // a page over its page frame.
  HWND page = Fill(top, WS_VISIBLE, RECT{20, 20, 180, 180}, kReport);
  HWND pageFrame = Fill(top, WS_VISIBLE | WS_CLIPSIBLINGS, RECT{0, 0, 200, 200}, kPanel);
  Platform::PumpUntilIdle();
  EXPECT_EQ(At(100, 100), kReport) << "the page, over its frame";
  EXPECT_EQ(At(10, 10), kPanel);
  RedrawWindow(pageFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(At(100, 100), kReport) << "the frame painted again leaves the page out";
  EXPECT_TRUE(IsWindow(page));
}

}  // namespace
