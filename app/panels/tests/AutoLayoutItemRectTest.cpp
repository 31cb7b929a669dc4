// Changing the design rectangle of a child already in a panel's layout table: unknown controls
// are refused and never added, a missing corner stays, and nothing is validated or reordered.
#include <gtest/gtest.h>

#include "AutoLayout.h"

namespace {

AutoLayout AutoLayoutItemRectTable() {
  AutoLayout layout;
  layout.AddItem(0xD002, CPoint(0, 15), CPoint(100, 100));
  layout.AddItem(0xD000, CPoint(0, 0), CPoint(100, 10));
  layout.AddItem(0xD001, CPoint(0, 10), CPoint(100, 15));
  return layout;
}

bool AutoLayoutItemRectIs(const AutoLayout::Item& item, int id, int left, int top, int right, int bottom) {
  return item.controlId == id && item.left == left && item.top == top && item.right == right && item.bottom == bottom;
}

TEST(AutoLayoutItemRect, AnUnknownControlIsRefusedAndNotAdded) {
  AutoLayout layout = AutoLayoutItemRectTable();
  const CPoint a(1, 2), b(3, 4);
  for (int id : {0xCFFF, 0xD003, 0}) {
    EXPECT_FALSE(layout.SetItemRect(id, &a, &b)) << id;
  }
  ASSERT_EQ(layout.items.size(), 3u);
  EXPECT_TRUE(AutoLayoutItemRectIs(layout.items[0], 0xD000, 0, 0, 100, 10));
  EXPECT_TRUE(AutoLayoutItemRectIs(layout.items[1], 0xD001, 0, 10, 100, 15));
  EXPECT_TRUE(AutoLayoutItemRectIs(layout.items[2], 0xD002, 0, 15, 100, 100));
}

TEST(AutoLayoutItemRect, AMissingCornerStaysAndNeitherChangesNothing) {
  AutoLayout layout = AutoLayoutItemRectTable();
  EXPECT_TRUE(layout.SetItemRect(0xD001, nullptr, nullptr));
  EXPECT_TRUE(AutoLayoutItemRectIs(layout.items[1], 0xD001, 0, 10, 100, 15));
  const CPoint topLeft(0, 30);
  EXPECT_TRUE(layout.SetItemRect(0xD001, &topLeft, nullptr));
  EXPECT_TRUE(AutoLayoutItemRectIs(layout.items[1], 0xD001, 0, 30, 100, 15));
  const CPoint bottomRight(640, 50);
  EXPECT_TRUE(layout.SetItemRect(0xD001, nullptr, &bottomRight));
  EXPECT_TRUE(AutoLayoutItemRectIs(layout.items[1], 0xD001, 0, 30, 640, 50));
}

TEST(AutoLayoutItemRect, ARectangleIsStoredAsGivenAndTheOrderStays) {
  AutoLayout layout = AutoLayoutItemRectTable();
  const CPoint left(80, 40), right(20, 40);
  EXPECT_TRUE(layout.SetItemRect(0xD002, &left, &right));
  EXPECT_TRUE(AutoLayoutItemRectIs(layout.items[2], 0xD002, 80, 40, 20, 40)) << "right of left and zero height kept";
  EXPECT_EQ(layout.items[0].controlId, 0xD000);
  EXPECT_EQ(layout.items[1].controlId, 0xD001);
}

}  // namespace
