// The drop-down choice list and its two-level form: columns from the row limit, the highlight,
// keys and clicks, the close reported once, the second level beside the first.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "CKorvixDropDownDlg.h"
#include "ProductTestSupport.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

// The window that opens the lists: keeps the lists' notices.
class DropOwnerWnd : public NoticeOwnerWnd {
 public:
  DropOwnerWnd()
      : NoticeOwnerWnd([](UINT m) {
          return m == WM_KORVIX_DROPDOWN_CHOICE || m == WM_KORVIX_DROPDOWN_CLOSE || m == WM_KORVIX_DROPDOWN_KEY ||
                 m == WM_KORVIX_SUBMENU_CHOICE;
        }) {}
  BOOL Make() { return NoticeOwnerWnd::Make(CRect(0, 0, 900, 700)); }
};

std::deque<CString> Items(int n, const char* prefix = "item") { return NumberedItems(n, prefix); }

class DropDownTest : public PopupOwnerTest<DropOwnerWnd> {
 protected:
  static void Key(CWnd& target, UINT key) {
    MSG msg{};
    msg.hwnd = target.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    if (!target.PreTranslateMessage(&msg)) target.SendMessage(WM_KEYDOWN, key, 0);
  }
  // The item under the highlight.
  static int Highlighted(CKorvixDropDownDlg& dlg) {
    int row = 0, col = 0;
    dlg.GetList().GetSelRowCol(row, col);
    return dlg.GetList().GetItemCount() * col + row;
  }
};

TEST_F(DropDownTest, ColumnsComeFromTheRowLimit) {
  struct Case {
    int items, limit, cols, rows;
  } cases[] = {{9, 17, 1, 9}, {10, 17, 2, 5}, {12, 17, 2, 6}, {35, 17, 3, 12}, {40, 17, 3, 14}, {5, 17, 1, 5}};
  for (const auto& c : cases) {
    CKorvixDropDownDlg dlg(&owner, "", 999);
    dlg.SetItemMax(c.limit);
    auto items = Items(c.items);
    int cols = 0, rows = 0;
    dlg.SetShowStringList(cols, rows, 0, items, 140, 0, 0);
    EXPECT_EQ(cols, c.cols) << c.items;
    EXPECT_EQ(rows, c.rows) << c.items;
    EXPECT_EQ(dlg.GetList().GetItemCount(), c.rows);
  }
  // Nine items turn the multi-column option off for later fills.
  CKorvixDropDownDlg dlg(&owner, "", 999);
  auto nine = Items(9);
  auto forty = Items(40);
  int cols = 0, rows = 0;
  dlg.SetShowStringList(cols, rows, 0, nine, 140, 0, 0);
  dlg.SetShowStringList(cols, rows, 0, forty, 140, 0, 0);
  EXPECT_EQ(cols, 1);
  EXPECT_EQ(rows, 40);
}

TEST_F(DropDownTest, KeysMoveInItemOrderAndWrap) {
  CKorvixDropDownDlg dlg(&owner, "", 7);
  auto items = Items(35);
  int cols = 0, rows = 0;
  dlg.SetShowStringList(cols, rows, 999, items, 140, 0, 0);
  EXPECT_EQ(Highlighted(dlg), 34) << "999 is the last item";
  Key(dlg, VK_DOWN);
  EXPECT_EQ(Highlighted(dlg), 0) << "down on the last wraps to the first";
  Key(dlg, VK_UP);
  EXPECT_EQ(Highlighted(dlg), 34);
  Key(dlg, VK_RIGHT);
  EXPECT_EQ(Highlighted(dlg), 34) << "right on the last column stays";
  Key(dlg, VK_LEFT);
  EXPECT_EQ(Highlighted(dlg), 22);
  Key(dlg, VK_DOWN);
  EXPECT_EQ(Highlighted(dlg), 23) << "down the column, then on";
  Key(dlg, VK_RETURN);
  ASSERT_NE(owner.Last(WM_KORVIX_DROPDOWN_CHOICE), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_DROPDOWN_CHOICE)->wParam, 7u);
  EXPECT_EQ(owner.Last(WM_KORVIX_DROPDOWN_CHOICE)->lParam, 23);
}

TEST_F(DropDownTest, DisabledItemsAndTheTwoEscapes) {
  CKorvixDropDownDlg dlg(&owner, "", 5);
  auto items = Items(4);
  int cols = 0, rows = 0;
  dlg.SetShowStringList(cols, rows, 2, items, 140, 0, 0);
  dlg.SetShowEnableList({1, 1, 0, 1});
  Key(dlg.GetList(), VK_RETURN);
  EXPECT_EQ(owner.Count(WM_KORVIX_DROPDOWN_CHOICE), 0) << "Enter on a disabled item";
  Key(dlg.GetList(), VK_ESCAPE);
  ASSERT_NE(owner.Last(WM_KORVIX_DROPDOWN_KEY), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_DROPDOWN_KEY)->wParam, static_cast<WPARAM>(VK_ESCAPE)) << "Esc in the list is a key";
  EXPECT_EQ(owner.Count(WM_KORVIX_DROPDOWN_CLOSE), 0);
  dlg.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(owner.Count(WM_KORVIX_DROPDOWN_CLOSE), 1) << "Esc at the dialog closes";
  EXPECT_TRUE(dlg.IsClosed());
}

TEST_F(DropDownTest, LosingActivationClosesOnce) {
  CKorvixDropDownDlg dlg(&owner, "", 3);
  auto items = Items(3);
  int cols = 0, rows = 0;
  dlg.SetShowStringList(cols, rows, 0, items, 140, 0, 0);
  dlg.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  dlg.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  ASSERT_EQ(owner.Count(WM_KORVIX_DROPDOWN_CLOSE), 1);
  EXPECT_EQ(owner.Last(WM_KORVIX_DROPDOWN_CLOSE)->wParam, 3u);
  EXPECT_EQ(owner.Last(WM_KORVIX_DROPDOWN_CLOSE)->lParam, 1);
}

TEST_F(DropDownTest, CellsShadeByRowTheHoverInRedAndDisabledItemsNeitherGreyNorChosen) {
  const ScopedPaletteColours colours{
      {298, RGB(255, 255, 254)}, {324, RGB(210, 220, 230)}, {302, RGB(120, 121, 122)}, {336, RGB(0, 91, 137)}};
  CKorvixDropDownDlg dlg(&owner, "", 4);
  auto items = Items(4);
  int cols = 0, rows = 0;
  dlg.SetShowStringList(cols, rows, 2, items, 140, 0, 0);
  dlg.SetShowEnableList({1, 0, 1, 1});
  dlg.SetWindowPos(nullptr, 50, 50, 144, 26 * 4 + 30, SWP_NOZORDER);
  dlg.SetObjectSize(CRect(0, 0, 144, 26 * 4 + 30));
  CKorvixDropDownListctrl& list = dlg.GetList();
  Platform::PumpUntilIdle();
  Platform::ResetRecording(list.m_hWnd);
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto shown = Platform::GetRecording(list.m_hWnd);
  const struct {
    const char* text;
    COLORREF color;
  } texts[] = {{"item0", RGB(210, 220, 230)}, {"item1", RGB(120, 121, 122)}, {"item2", RGB(255, 255, 254)},
               {"item3", RGB(210, 220, 230)}};
  for (const auto& t : texts) {
    const auto* drawn = shown.FindText(t.text);
    ASSERT_NE(drawn, nullptr) << t.text;
    EXPECT_EQ(drawn->color, t.color) << t.text;
  }
  auto fillOf = [&](COLORREF colour) -> const Platform::RecordedRect* {
    for (const auto& r : shown.rects)
      if (r.color == colour) return &r;
    return nullptr;
  };
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(2, 0, LVIR_BOUNDS, cell));
  const auto* hover = fillOf(RGB(255, 20, 20));
  ASSERT_NE(hover, nullptr) << "the hovered cell in the selected-background red";
  EXPECT_EQ(hover->rect.top, cell.top);
  EXPECT_EQ(hover->rect.right, cell.left + 140 - 2) << "its right edge 2 pixels in";
  EXPECT_NE(fillOf(RGB(9, 9, 9)), nullptr) << "the top row lightest: 3 x (rows - 1)";
  EXPECT_NE(fillOf(RGB(0, 0, 0)), nullptr) << "the last row black";
  EXPECT_NE(fillOf(RGB(0, 91, 137)), nullptr) << "separator lines";
  // A click on the disabled item reports nothing; on an enabled one its index.
  auto click = [&](int row) {
    CRect r;
    list.GetSubItemRect(row, 0, LVIR_BOUNDS, r);
    SendMouseInClient(list.m_hWnd, WM_LBUTTONDOWN, POINT{r.left + 20, r.CenterPoint().y});
    SendMouseInClient(list.m_hWnd, WM_LBUTTONUP, POINT{r.left + 20, r.CenterPoint().y});
    Platform::PumpUntilIdle();
  };
  click(1);
  EXPECT_EQ(owner.Count(WM_KORVIX_DROPDOWN_CHOICE), 0) << "a disabled item is not chosen";
  click(0);
  ASSERT_NE(owner.Last(WM_KORVIX_DROPDOWN_CHOICE), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_DROPDOWN_CHOICE)->wParam, 4u);
  EXPECT_EQ(owner.Last(WM_KORVIX_DROPDOWN_CHOICE)->lParam, 0);
}

TEST_F(DropDownTest, TheLastItemIsWhollyShownAndChosenInAListSizedAsItsOwnersSizeIt) {
  const struct {
    bool title;
    int items;
  } cases[] = {{true, 4}, {true, 12}, {false, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.title ? "with title, " : "without title, ") << c.items << " items");
    CKorvixDropDownDlg dlg(&owner, "", 6);
    dlg.SetIsShowTitle(c.title);
    if (!c.title) dlg.SetListSmallFont(1);
    auto items = Items(c.items);
    int cols = 0, rows = 0;
    dlg.SetShowStringList(cols, rows, 0, items, 140, 0, 0);
    // As the choice-group owners and the chart window size it: 26 a row, and 30 for the title.
    const int height = dlg.GetListCtrlOneRowHeight() * rows + (c.title ? 30 : 0);
    const int width = dlg.GetObjectWidth() * cols + 4;
    dlg.SetWindowPos(nullptr, 60, 60, width, height, SWP_NOZORDER);
    dlg.SetObjectSize(CRect(0, 0, width, height));
    Platform::PumpUntilIdle();
    CKorvixDropDownListctrl& list = dlg.GetList();
    CRect client, last;
    list.GetClientRect(&client);
    ASSERT_TRUE(list.GetSubItemRect(rows - 1, 0, LVIR_BOUNDS, last));
    EXPECT_LE(last.bottom, client.bottom) << "the last row lies inside the list";
    EXPECT_GE(last.top, client.top);
    SendMouseInClient(list.m_hWnd, WM_LBUTTONDOWN, POINT{last.left + 20, last.CenterPoint().y});
    SendMouseInClient(list.m_hWnd, WM_LBUTTONUP, POINT{last.left + 20, last.CenterPoint().y});
    Platform::PumpUntilIdle();
    const auto* chosen = owner.Last(WM_KORVIX_DROPDOWN_CHOICE);
    EXPECT_TRUE(chosen && chosen->lParam == rows - 1) << "a click on the last row chooses its item";
    owner.notices.clear();
  }
}

TEST_F(DropDownTest, APositionPastTheMainWindowComesBackInsideOrBesideTheOwner) {
  CWinApp app("KorvixAdvCtrlDropPlaceTest");
  app.m_pMainWnd = &owner;  // the owner is 900 x 700 at the origin
  CKorvixDropDownDlg dlg(&owner, "", 1);
  int x = 850, y = 680, height = 100;
  dlg.GetAdjustDlgPos(x, y, 150, height, 0);
  EXPECT_EQ(x, 900 - 150 - 5);
  EXPECT_EQ(y, 700 - 100 - 5);
  x = 300, y = 20;
  dlg.GetAdjustDlgPos(x, y, 150, height, 1);
  EXPECT_EQ(x, 0 - 150) << "inside the owner: opens to its left";
  EXPECT_EQ(y, 20) << "top and left edges are left alone";
  app.m_pMainWnd = nullptr;
}

TEST_F(DropDownTest, NumbersAndSubMenuMarks) {
  CKorvixDropDownDlg dlg(&owner, "", 1);
  CKorvixDropDownListctrl& list = dlg.GetList();
  list.SetShowStringList(Items(3, "A"), 1, 1);
  EXPECT_EQ(list.GetStrings()[2], "03. A2  》");
  list.SetShowStringList(Items(2, "B"), 0, 0);
  EXPECT_EQ(list.GetStrings()[1], "B1");
}

TEST_F(DropDownTest, TheSecondLevelOpensBesideTheFirstWithItsDefaultOnce) {
  CDoubleMenuDropDownDlg dlg(&owner, 1002);
  dlg.SetItemMax(30);
  dlg.SetIsShowTitle(0);
  dlg.SetIsTwoColListCtrl(0);
  auto groups = Items(4, "G");
  int cols = 0, rows = 0;
  dlg.SetShowStringList(cols, rows, 0, groups, 150);
  dlg.SetWindowPos(nullptr, 10, 10, 150, 26 * 4, SWP_NOZORDER);
  dlg.SetSubMenuNameDQ(9, Items(3, "X"));
  EXPECT_EQ(dlg.GetList().GetStrings()[0], "G0") << "an index beyond the groups changes nothing";
  for (int g = 0; g < 4; ++g) dlg.SetSubMenuNameDQ(g, Items(g == 2 ? 40 : 8, "I"));
  EXPECT_EQ(dlg.GetList().GetStrings()[1], "02. G1  》");
  dlg.SetDefaultMenuSel(2, 5);
  dlg.ShowSubMenu(2, 0);
  ASSERT_NE(dlg.GetSubMenu(), nullptr);
  EXPECT_EQ(Highlighted(*dlg.GetSubMenu()), 5);
  CKorvixDropDownListctrl& subList = dlg.GetSubMenu()->GetList();
  EXPECT_EQ(subList.GetItemCount(), 20) << "40 indicators: two columns of 20";
  EXPECT_EQ(subList.GetColumnWidth(0), 220);
  EXPECT_EQ(subList.GetColumnWidth(1), 220);
  CRect sub;
  dlg.GetSubMenu()->GetWindowRect(&sub);
  EXPECT_GE(sub.left, 10 + 150 - 5) << "beside the first level";
  EXPECT_EQ(sub.Height(), 520) << "20 rows of 26 (the two columns of 220 are checked above)";
  // Hovering the item whose second level is shown keeps it; another item replaces it.
  CKorvixDropDownDlg* shown = dlg.GetSubMenu();
  dlg.SendMessage(WM_KORVIX_DROPDOWN_HOVER, 0, 2);
  EXPECT_EQ(dlg.GetSubMenu(), shown) << "not rebuilt";
  EXPECT_EQ(Highlighted(*dlg.GetSubMenu()), 5);
  dlg.SendMessage(WM_KORVIX_DROPDOWN_HOVER, 0, 1);
  ASSERT_NE(dlg.GetSubMenu(), nullptr);
  EXPECT_EQ(dlg.GetCurMain(), 1);
  EXPECT_EQ(dlg.GetSubMenu()->GetList().GetTotalChoiceCount(), 8);
  dlg.SendMessage(WM_KORVIX_DROPDOWN_HOVER, 0, 2);
  dlg.ShowSubMenu(2, 0);
  EXPECT_EQ(Highlighted(*dlg.GetSubMenu()), 0) << "the default holds once";
  // A choice in the second level reaches the owner as the pair.
  dlg.SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 100, 7);
  ASSERT_NE(owner.Last(WM_KORVIX_SUBMENU_CHOICE), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_SUBMENU_CHOICE)->wParam, 2u);
  EXPECT_EQ(owner.Last(WM_KORVIX_SUBMENU_CHOICE)->lParam, 7);
  // Esc closes the second level only; a second Esc asks the owner to close.
  dlg.SendMessage(WM_KORVIX_DROPDOWN_KEY, VK_ESCAPE, 0);
  EXPECT_EQ(dlg.GetSubMenu(), nullptr);
  EXPECT_EQ(owner.Count(WM_KORVIX_DROPDOWN_CLOSE), 0);
  dlg.SendMessage(WM_KORVIX_DROPDOWN_KEY, VK_ESCAPE, 0);
  EXPECT_EQ(owner.Count(WM_KORVIX_DROPDOWN_CLOSE), 1);
}

}  // namespace
