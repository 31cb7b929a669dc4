#include <gtest/gtest.h>

#include "AutoLayout.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

namespace {

// A window that counts the moves it is given and the paints it gets.
class CountingWnd : public CWnd {
 public:
  int moves = 0;
  int paints = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_WINDOWPOSCHANGING) ++moves;
    if (message == WM_PAINT) ++paints;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class LayoutOwnerWnd : public CountingWnd {
 public:
  BOOL Make(int width, int height) {
    return CreateEx(0, AfxRegisterWndClass(0), "layout", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
  }
};

// An 801 x 600 owner with two children laid out as its halves, the left one starting at `leftAt`.
struct HalvesLayout {
  bool Make(const CRect& leftAt) {
    return owner.Make(801, 600) &&
           left.CreateEx(0, AfxRegisterWndClass(0), "l", WS_CHILD | WS_VISIBLE, leftAt, &owner, 1) &&
           right.CreateEx(0, AfxRegisterWndClass(0), "r", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &owner, 2) &&
           layout.AddItem(1, CPoint(0, 0), CPoint(50, 100)) && layout.AddItem(2, CPoint(50, 0), CPoint(100, 100));
  }
  CRect Placed(CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    owner.ScreenToClient(&rect);
    return rect;
  }
  ~HalvesLayout() { owner.DestroyWindow(); }
  LayoutOwnerWnd owner;
  CountingWnd left, right;
  AutoLayout layout{&owner};
};

TEST(AutoLayoutTest, ItemsStayInIdentifierOrderAndIdentifiersAreUnique) {
  AutoLayout layout;
  EXPECT_TRUE(layout.AddItem(30, CPoint(0, 0), CPoint(10, 10)));
  EXPECT_TRUE(layout.AddItem(10, CPoint(1, 1), CPoint(20, 20)));
  EXPECT_TRUE(layout.AddItem(20, CPoint(2, 2), CPoint(30, 30)));
  EXPECT_FALSE(layout.AddItem(20, CPoint(5, 5), CPoint(6, 6)));
  ASSERT_EQ(layout.items.size(), 3u);
  EXPECT_EQ(layout.items[0].controlId, 10);
  EXPECT_EQ(layout.items[1].controlId, 20);
  EXPECT_EQ(layout.items[1].left, 2);
  EXPECT_EQ(layout.items[2].controlId, 30);
  CRect rect(7, 7, 7, 7);
  EXPECT_FALSE(layout.GetItemRect(40, rect));
  EXPECT_EQ(rect, CRect(7, 7, 7, 7));
}

TEST(AutoLayoutTest, ScalesDesignRectanglesToTheClientSize) {
  struct Case {
    int width, height;
    int designWidth, designHeight;
    CRect design;
    CRect expected;
  };
  const Case cases[] = {
      {801, 600, 100, 100, CRect(0, 0, 50, 100), CRect(0, 0, 400, 600)},
      {801, 600, 100, 100, CRect(50, 0, 100, 100), CRect(400, 0, 801, 600)},
      {0, 0, 100, 100, CRect(10, 20, 90, 80), CRect(0, 0, 0, 0)},
      {0, 300, 100, 100, CRect(10, 20, 90, 80), CRect(0, 60, 0, 240)},
      {333, 99, 160, 30, CRect(1, 1, 159, 29), CRect(2, 3, 330, 95)},
      {1920, 1080, 100, 100, CRect(33, 33, 67, 67), CRect(633, 356, 1286, 723)},
      {400, 400, 0, 0, CRect(10, 10, 20, 20), CRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    LayoutOwnerWnd owner;
    ASSERT_TRUE(owner.Make(c.width, c.height));
    AutoLayout layout(&owner);
    layout.designWidth = c.designWidth;
    layout.designHeight = c.designHeight;
    ASSERT_TRUE(layout.AddItem(5, c.design.TopLeft(), c.design.BottomRight()));
    CRect rect;
    ASSERT_TRUE(layout.GetItemRect(5, rect));
    EXPECT_EQ(rect, c.expected) << c.width << "x" << c.height << " design " << c.designWidth;
    owner.DestroyWindow();
  }
}

TEST(AutoLayoutTest, ApplyMovesTheChildrenToTheirShares) {
  HalvesLayout halves;
  ASSERT_TRUE(halves.Make(CRect(0, 0, 10, 10)));
  halves.layout.AddItem(3, CPoint(0, 0), CPoint(10, 10));  // no such child: skipped
  EXPECT_EQ(halves.layout.Apply(), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(halves.Placed(halves.left), CRect(0, 0, 400, 600));
  EXPECT_EQ(halves.Placed(halves.right), CRect(400, 0, 801, 600));
}

TEST(AutoLayoutTest, AChildAlreadyInPlaceIsNotMovedAndTheOwnerIsRepaintedOnce) {
  HalvesLayout halves;
  ASSERT_TRUE(halves.Make(CRect(0, 0, 400, 600)));
  Platform::PumpUntilIdle();
  halves.left.moves = halves.right.moves = halves.owner.paints = 0;
  EXPECT_EQ(halves.layout.Apply(), 1);
  EXPECT_EQ(halves.left.moves, 0);
  EXPECT_EQ(halves.right.moves, 1);
  EXPECT_EQ(halves.owner.paints, 1);
  EXPECT_EQ(halves.Placed(halves.right), CRect(400, 0, 801, 600));
  // Nothing to move: no child is touched, the owner is still repainted.
  halves.right.moves = halves.owner.paints = 0;
  EXPECT_EQ(halves.layout.Apply(), 1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(halves.left.moves + halves.right.moves, 0);
  EXPECT_EQ(halves.owner.paints, 1);
}

}  // namespace
