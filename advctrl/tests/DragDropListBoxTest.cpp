#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "COLEDragAndDropListBox.h"
#include "GridTestSupport.h"
#include "platform/Clipboard.h"
#include "platform/PaintDC.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

// The dialog around the boxes: counts the selection-change notices each box sends.
class DropListParent : public CWnd {
 public:
  std::vector<std::pair<int, HWND>> notices;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr);
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == LBN_SELCHANGE) notices.emplace_back(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

class DropListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(left.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(10, 10, 210, 210), &parent, 11));
    ASSERT_TRUE(right.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(260, 10, 460, 210), &parent, 12));
    for (const char* s : {"1", "2", "3", "4", "5"}) left.AddString(s);
    right.AddString("x");
  }
  void TearDown() override {
    Platform::SendKeyInput(VK_CONTROL, false);
    parent.DestroyWindow();
  }
  static std::string Items(CListBox& box) {
    std::string all;
    for (int i = 0; i < box.GetCount(); ++i) {
      CString t;
      box.GetText(i, t);
      all += (i ? "," : "") + std::string(t.GetString());
    }
    return all;
  }
  // The data a drag of the left box's first item offers, for calling its drop-target side directly.
  COleDataObject& OfferFirstItem() {
    HGLOBAL block = nullptr;
    EXPECT_TRUE(left.GetData(0, block));
    offered.CacheGlobalData(static_cast<CLIPFORMAT>(left.GetClipboardFormat()), block);
    offeredData.Attach(&offered);
    return offeredData;
  }
  static CPoint ItemPoint(CListBox& box, int index, int dy = 4) {
    CRect r;
    box.GetItemRect(index, &r);
    CPoint p(r.left + 5, r.top + dy);
    box.ClientToScreen(&p);
    return p;
  }
  // Presses on an item, drags to `to` (screen) and releases there.
  static void Drag(CPoint from, CPoint to) {
    Platform::SendMouseInput(WM_LBUTTONDOWN, from);
    Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(from.x + 3, from.y));
    Platform::SendMouseInput(WM_MOUSEMOVE, to);
    Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(to.x + 1, to.y));
    Platform::SendMouseInput(WM_LBUTTONUP, CPoint(to.x + 1, to.y));
    Platform::PumpUntilIdle();
  }

  CWinApp app{"AdvCtrlDropListTest"};
  DropListParent parent;
  COLEDragAndDropListBox left;
  COLEDragAndDropListBox right;
  COleDataSource offered;
  COleDataObject offeredData;
};

}  // namespace

TEST_F(DropListFixture, ReorderingInsideOneBox) {
  struct Case {
    const char* what;
    int from;
    int onto;  // -2: below the last item
    bool ctrl;
    bool internal;
    const char* expected;
    const char* selected;
  } cases[] = {
      {"first onto the fourth", 0, 3, false, true, "2,3,1,4,5", "1"},
      {"fourth onto the first", 3, 0, false, true, "4,1,2,3,5", "4"},
      {"second below the last item", 1, -2, false, true, "1,3,4,5,2", "2"},
      {"onto its own place", 2, 2, false, true, "1,2,3,4,5", "3"},
      {"Ctrl copies", 0, 3, true, true, "1,2,3,1,4,5", "1"},
      {"internal drops switched off", 0, 3, false, false, "1,2,3,4,5", "1"},
  };
  for (const auto& c : cases) {
    left.ResetContent();
    for (const char* s : {"1", "2", "3", "4", "5"}) left.AddString(s);
    left.SetCanInternalDrop(c.internal ? TRUE : FALSE);
    parent.notices.clear();
    Platform::SendKeyInput(VK_CONTROL, c.ctrl);
    CPoint to = c.onto == -2 ? ItemPoint(left, 4, 30) : ItemPoint(left, c.onto);
    Drag(ItemPoint(left, c.from), to);
    Platform::SendKeyInput(VK_CONTROL, false);
    EXPECT_EQ(Items(left), c.expected) << c.what;
    CString selected;
    left.GetText(left.GetCurSel(), selected);
    EXPECT_STREQ(selected, c.selected) << c.what;
    EXPECT_FALSE(left.DragOriginateInSameWindow()) << c.what;
    EXPECT_EQ(left.GetInsertionLine(), -1) << c.what;
    ASSERT_FALSE(parent.notices.empty()) << c.what;
    EXPECT_EQ(parent.notices.back(), (std::pair<int, HWND>{11, left.GetSafeHwnd()})) << c.what;
  }
}

TEST_F(DropListFixture, DroppingIntoTheOtherBoxInsertsThereAndTellsBothDialogs) {
  Drag(ItemPoint(left, 1), ItemPoint(right, 0));
  EXPECT_EQ(Items(right), "2,x");
  // A drop from another box is answered as a copy, so the source keeps its item.
  EXPECT_EQ(Items(left), "1,2,3,4,5");
  ASSERT_GE(parent.notices.size(), 2u);
  // The target's notice comes from inside the drag, the source's when the drag has ended.
  EXPECT_EQ(parent.notices[parent.notices.size() - 2].first, 12);
  EXPECT_EQ(parent.notices.back().first, 11);
}

TEST_F(DropListFixture, DataOfAnotherFormatIsRefusedAndBlocksAreBounded) {
  COleDataSource other;
  HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(::GlobalLock(text), "abc", 3);
  ::GlobalUnlock(text);
  other.CacheGlobalData(CF_TEXT, text);
  COleDataObject data;
  data.Attach(&other);
  EXPECT_EQ(left.OnDragEnter(&left, &data, 0, CPoint(5, 5)), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  EXPECT_FALSE(left.OnDrop(&left, &data, DROPEFFECT_COPY, CPoint(5, 5)));
  EXPECT_EQ(left.GetInsertionLine(), -1);

  // A block without its terminating zero inserts only the bytes it holds.
  HGLOBAL unterminated = ::GlobalAlloc(GMEM_MOVEABLE, 2);
  std::memcpy(::GlobalLock(unterminated), "zz", 2);
  ::GlobalUnlock(unterminated);
  EXPECT_TRUE(right.DroppedAt(-1, unterminated));
  ::GlobalFree(unterminated);
  EXPECT_EQ(Items(right), "x,zz");
  EXPECT_EQ(right.GetDropItemEffects(0), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
}

TEST_F(DropListFixture, APointerNearTheBottomScrollsEvery250Ms) {
  Platform::VirtualClock clock{1'700'000'000'000};
  left.ResetContent();
  for (int i = 0; i < 40; ++i) left.AddString(std::to_string(i).c_str());
  COleDataObject& data = OfferFirstItem();
  CRect client;
  left.GetClientRect(&client);
  ASSERT_EQ(left.GetTopIndex(), 0);
  left.OnDragEnter(&left, &data, 0, CPoint(5, client.bottom - 3));
  EXPECT_EQ(left.GetScrollInterval(), 250u);
  EXPECT_EQ(left.GetTopIndex(), 1);  // the first step comes at once
  Platform::AdvanceClockAndPump(clock, 250);
  EXPECT_EQ(left.GetTopIndex(), 2);
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_EQ(left.GetTopIndex(), 4);
  // In the middle it stops; near the top it scrolls back, twice as often one item height above.
  left.OnDragOver(&left, &data, 0, CPoint(5, client.Height() / 2));
  EXPECT_EQ(left.GetScrollInterval(), 0u);
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_EQ(left.GetTopIndex(), 4);
  left.OnDragOver(&left, &data, 0, CPoint(5, 3));
  EXPECT_EQ(left.GetScrollInterval(), 250u);
  EXPECT_EQ(left.GetTopIndex(), 3);
  const int h = left.GetItemHeight(0);
  left.OnDragOver(&left, &data, 0, CPoint(5, -h));
  EXPECT_EQ(left.GetScrollInterval(), 125u);
  EXPECT_EQ(left.GetTopIndex(), 2);
  Platform::AdvanceClockAndPump(clock, 125);
  EXPECT_EQ(left.GetTopIndex(), 1);
  left.OnDragLeave(&left);
  const int top = left.GetTopIndex();
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(left.GetTopIndex(), top);
  EXPECT_EQ(left.GetScrollInterval(), 0u);
}

// Over an item the two-pixel line stands one pixel below that item's top, in the palette's
// black; leaving the box takes it away.
TEST_F(DropListFixture, TheInsertionLineStandsOnTheItemsTopAndGoesWhenTheDragLeaves) {
  ScopedPaletteColour black(304, RGB(1, 2, 3));
  COleDataObject& data = OfferFirstItem();
  CRect item;
  left.GetItemRect(2, &item);
  Platform::PumpUntilIdle();
  const auto lineOnItem = [&] {
    for (const auto& l : Platform::GetRecording(left.GetSafeHwnd()).lines)
      if (l.color == RGB(1, 2, 3) && l.width == 2 && l.from.x == item.left && l.from.y == item.top + 1 &&
          l.to.x == item.right - 1 && l.to.y == item.top + 1)
        return true;
    return false;
  };
  // The line's pixels as the box shows them: what the drag drew stays until something draws over it.
  const auto linePixels = [&] {
    CClientDC dc(&left);
    int count = 0;
    for (int x = item.left; x < item.right - 1; ++x)
      for (int y = item.top; y <= item.top + 2; ++y) count += dc.GetPixel(x, y) == RGB(1, 2, 3);
    return count;
  };
  Platform::ResetRecording(left.GetSafeHwnd());
  left.OnDragEnter(&left, &data, 0, CPoint(item.left + 5, item.top + 3));
  EXPECT_EQ(left.GetInsertionLine(), 2);
  EXPECT_TRUE(lineOnItem());
  EXPECT_GE(linePixels(), item.Width() - 2);
  left.OnDragLeave(&left);
  Platform::PumpUntilIdle();
  EXPECT_EQ(left.GetInsertionLine(), -1);
  EXPECT_EQ(left.GetScrollInterval(), 0u);
  EXPECT_EQ(linePixels(), 0) << "the line is still shown after the drag left";
  Platform::ResetRecording(left.GetSafeHwnd());
  left.Invalidate();
  Platform::PumpUntilIdle();
  EXPECT_FALSE(lineOnItem());
}

// A drop near the bottom edge ends the scrolling with the drag: no drag-leave follows a drop.
TEST_F(DropListFixture, ADropStopsTheScrolling) {
  Platform::VirtualClock clock{1'700'000'000'000};
  for (int i = 0; i < 40; ++i) right.AddString(std::to_string(i).c_str());
  COleDataObject& data = OfferFirstItem();
  CRect client;
  right.GetClientRect(&client);
  right.OnDragEnter(&right, &data, 0, CPoint(5, client.bottom - 3));
  ASSERT_EQ(right.GetScrollInterval(), 250u);
  EXPECT_TRUE(right.OnDrop(&right, &data, DROPEFFECT_COPY, CPoint(5, client.bottom - 3)));
  EXPECT_EQ(right.GetScrollInterval(), 0u);
  const int top = right.GetTopIndex();
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(right.GetTopIndex(), top);
}
