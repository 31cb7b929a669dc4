#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "CVeskPalette.h"
#include "CVeskTabCtrl.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

// Owner-drawn tabs reach their control through the parent's WM_DRAWITEM reflection.
class TabHostWnd : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "tabs", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr);
  }
};

class TabCtrlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Make());
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, CRect(0, 0, 300, 30), &host, 5));
    tabs.SetItemSize(CSize(80, 24));
  }
  void AppendThree() {
    ASSERT_TRUE(tabs.AppendItem(7, "seven", &data[0], 70));
    ASSERT_TRUE(tabs.AppendItem(9, "nine", &data[1], 90));
    ASSERT_TRUE(tabs.AppendItem(4, "four", &data[2], 40));
  }
  CPoint CentreOf(int item) {
    CRect r;
    tabs.GetItemRect(item, &r);
    return r.CenterPoint();
  }
  void Mouse(UINT message, CPoint client) {
    POINT screen = client;
    ::ClientToScreen(tabs.GetSafeHwnd(), &screen);
    Platform::SendMouseInput(message, screen);
    Platform::PumpUntilIdle();
  }
  CString TextAt(int position) {
    char buffer[64] = {0};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 64;
    tabs.GetItem(position, &item);
    return CString(buffer);
  }
  TabHostWnd host;
  CVeskTabCtrl tabs;
  int data[3] = {};
};

TEST_F(TabCtrlFixture, CreateAddsOwnerDrawAndHotTrack) {
  EXPECT_EQ(tabs.GetStyle() & (TCS_OWNERDRAWFIXED | TCS_HOTTRACK), static_cast<DWORD>(TCS_OWNERDRAWFIXED | TCS_HOTTRACK));
}

TEST_F(TabCtrlFixture, KeyedModelAppendRemoveAndLookups) {
  AppendThree();
  EXPECT_FALSE(tabs.AppendItem(9, "again", nullptr, 1));
  EXPECT_EQ(tabs.GetItemCount(), 3);
  struct Case {
    long key;
    int position;
  } cases[] = {{7, 0}, {9, 1}, {4, 2}};
  for (const auto& c : cases) EXPECT_EQ(tabs.GetItemIndex(c.key), c.position) << c.key;
  EXPECT_EQ(tabs.GetItemIndexByItemID(40), 2);
  EXPECT_EQ(tabs.GetItemIndexByItemID(41), -1);
  EXPECT_EQ(tabs.GetItemID(1), 90u);
  EXPECT_EQ(tabs.GetItemKey(3), 0);
  EXPECT_EQ(tabs.GetItem(-1), nullptr);

  EXPECT_FALSE(tabs.RemoveItem(3));
  EXPECT_TRUE(tabs.RemoveItem(0));
  EXPECT_EQ(tabs.GetItemIndex(7L), -1);
  EXPECT_EQ(tabs.GetItemIndex(9L), 0);
  EXPECT_EQ(tabs.GetItemIndex(4L), 1);
  EXPECT_EQ(tabs.GetItemCount(), 2);
  EXPECT_EQ(TextAt(0), "nine");
  EXPECT_EQ(tabs.GetItem(4L), &data[2]);
  EXPECT_TRUE(tabs.RemoveItem(4L));
  EXPECT_FALSE(tabs.RemoveItem(4L));
  std::deque<HWND> keys;
  tabs.GetAllItemkey(keys);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(reinterpret_cast<intptr_t>(keys[0]), 9);
}

TEST_F(TabCtrlFixture, SwapExchangesTextsKeysAndPositions) {
  AppendThree();
  tabs.SetSwap2Item(0, 2);
  EXPECT_EQ(TextAt(0), "four");
  EXPECT_EQ(TextAt(2), "seven");
  EXPECT_EQ(tabs.GetItemKey(0), 4);
  EXPECT_EQ(tabs.GetItemKey(2), 7);
  EXPECT_EQ(tabs.GetItemIndex(7L), 2);
  EXPECT_EQ(tabs.GetItemIndex(4L), 0);
  EXPECT_EQ(tabs.GetItem(7L), &data[0]);
  EXPECT_EQ(tabs.GetItem(4L), &data[2]);
  EXPECT_EQ(tabs.GetItem(0), &data[2]);
  // Out of range: nothing moves.
  tabs.SetSwap2Item(0, 5);
  EXPECT_EQ(tabs.GetItemKey(0), 4);
  EXPECT_EQ(TextAt(0), "four");
}

TEST_F(TabCtrlFixture, DraggingSwapsOnTheSecondMoveOverAnotherTab) {
  AppendThree();
  tabs.SetCurSel(0);
  Mouse(WM_LBUTTONDOWN, CentreOf(0));
  Mouse(WM_MOUSEMOVE, CentreOf(1));
  EXPECT_EQ(tabs.GetItemKey(0), 7) << "one move over a tab only hovers it";
  Mouse(WM_MOUSEMOVE, CentreOf(1) + CPoint(1, 0));
  EXPECT_EQ(tabs.GetItemKey(0), 9);
  EXPECT_EQ(tabs.GetItemKey(1), 7);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  Mouse(WM_LBUTTONUP, CentreOf(1));
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TabCtrlFixture, DragDisabledNeitherSwapsNorHovers) {
  AppendThree();
  tabs.SetIsTabDrag(FALSE);
  tabs.SetCurSel(0);
  Mouse(WM_LBUTTONDOWN, CentreOf(0));
  Mouse(WM_MOUSEMOVE, CentreOf(2));
  Mouse(WM_MOUSEMOVE, CentreOf(2) + CPoint(1, 0));
  EXPECT_EQ(tabs.GetItemKey(0), 7);
  EXPECT_EQ(tabs.GetItemKey(2), 4);
  EXPECT_FALSE(tabs.IsMouseOnItem(2));
  Mouse(WM_LBUTTONUP, CentreOf(0));
  // Without the button the hover still follows the mouse.
  Mouse(WM_MOUSEMOVE, CentreOf(2));
  EXPECT_TRUE(tabs.IsMouseOnItem(2));
  tabs.SendMessage(WM_MOUSELEAVE);
  EXPECT_FALSE(tabs.IsMouseOnItem(2));
}

TEST_F(TabCtrlFixture, OwnFontIsACopyTheTabsAreDrawnIn) {
  AppendThree();
  CFont given;
  given.CreatePointFont(120, "新細明體");
  tabs.SetFontType(&given);
  LOGFONT got{}, asked{};
  ASSERT_NE(tabs.GetFont(), nullptr);
  EXPECT_NE(tabs.GetFont()->GetSafeHandle(), given.GetSafeHandle()) << "the control keeps a font of its own";
  tabs.GetFont()->GetLogFont(&got);
  given.GetLogFont(&asked);
  EXPECT_STREQ(got.lfFaceName, asked.lfFaceName);
  EXPECT_EQ(got.lfHeight, asked.lfHeight);
  given.DeleteObject();  // the caller's font may go; the tabs keep theirs
  Platform::ResetRecording(tabs.GetSafeHwnd());
  tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const auto* t = Platform::GetRecording(tabs.GetSafeHwnd()).FindText("nine");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->face, std::string(asked.lfFaceName));
  EXPECT_EQ(t->height, asked.lfHeight);
}

TEST_F(TabCtrlFixture, ColoursOfPressedHoveredAndPlainTabs) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_NE(palette, nullptr);
  palette->SetColor(246, RGB(200, 0, 0));
  palette->SetColor(250, RGB(0, 0, 200));
  palette->SetColor(251, RGB(10, 200, 10));
  AppendThree();
  tabs.SetCurSel(0);
  tabs.SetBkColor(RGB(30, 30, 30));
  tabs.SetFontColor(RGB(220, 220, 220));
  Mouse(WM_MOUSEMOVE, CentreOf(2));
  ASSERT_TRUE(tabs.IsMouseOnItem(2));
  Platform::ResetRecording(tabs.GetSafeHwnd());
  tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(tabs.GetSafeHwnd());
  struct Case {
    const char* text;
    COLORREF color;
    COLORREF back;
  } cases[] = {{"seven", RGB(0, 0, 200), RGB(10, 200, 10)},
               {"four", RGB(200, 0, 0), RGB(30, 30, 30)},
               {"nine", RGB(220, 220, 220), RGB(30, 30, 30)}};
  for (const auto& c : cases) {
    const auto* t = rec.FindText(c.text);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->color, c.color) << c.text;
    EXPECT_EQ(t->background, c.back) << c.text;
  }
}

}  // namespace
