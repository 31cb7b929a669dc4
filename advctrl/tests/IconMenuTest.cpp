#include <gtest/gtest.h>

#include "CVeskIconMenu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace {

int g_iconMenuRecordsDeleted = 0;
int g_iconMenusDeleted = 0;

class CountedMenuItem : public CMenuItem {
 public:
  CountedMenuItem(UINT id, LPCSTR text) : CMenuItem(id, text) {}
  ~CountedMenuItem() override { ++g_iconMenuRecordsDeleted; }
};

class CountedIconMenu : public CVeskIconMenu {
 public:
  ~CountedIconMenu() override { ++g_iconMenusDeleted; }
};

// A memory DC over a bitmap, for drawing items and reading back what was drawn.
class MenuCanvas {
 public:
  MenuCanvas() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 200, 40);
    old = dc.SelectObject(&bitmap);
  }
  ~MenuCanvas() { dc.SelectObject(old); }
  Platform::Recording Recorded() { return Platform::GetBitmapRecording(static_cast<HBITMAP>(bitmap.GetSafeHandle())); }
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

// Appends an owner-drawn item to `menu`, which owns it from then on.
CMenuItem* AppendItem(CVeskIconMenu& menu, CMenuItem* item) {
  menu.AppendODMenu(0, item);
  return item;
}

MEASUREITEMSTRUCT MeasureIconMenuItem(CVeskIconMenu& menu, CMenuItem* item) {
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, item->m_nID, 0, 0, reinterpret_cast<ULONG_PTR>(item)};
  menu.MeasureItem(&mis);
  return mis;
}

void DrawIconMenuItem(CVeskIconMenu& menu, CMenuItem* item, CDC& dc, UINT state, CRect r) {
  DRAWITEMSTRUCT dis{ODT_MENU, 0, item->m_nID, ODA_DRAWENTIRE, state, nullptr, dc.GetSafeHdc(), r,
                     reinterpret_cast<ULONG_PTR>(item)};
  menu.DrawItem(&dis);
}

TEST(VeskIconMenu, SeparatorIsAnEtchedLineInAHalfCheckRow) {
  CVeskIconMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(menu.AppendODMenu(0, new CMenuItem(10, "買進")));
  ASSERT_TRUE(menu.AppendSeparator());
  ASSERT_TRUE(menu.AppendODMenu(0, new CMenuItem(11, "賣出")));
  MENUITEMINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_DATA | MIIM_FTYPE;
  ASSERT_TRUE(menu.GetMenuItemInfo(1, &info, TRUE));
  auto* separator = reinterpret_cast<CMenuItem*>(info.dwItemData);
  ASSERT_NE(separator, nullptr);
  EXPECT_TRUE(separator->m_bSeparator);
  EXPECT_EQ(separator->m_nIconSize, 16);
  const MEASUREITEMSTRUCT mis = MeasureIconMenuItem(menu, separator);
  EXPECT_EQ(mis.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENUCHECK) / 2));
  MenuCanvas canvas;
  menu.SetBackColor(RGB(1, 2, 3));
  DrawIconMenuItem(menu, separator, canvas.dc, 0, CRect(0, 0, 120, 8));
  const auto rec = canvas.Recorded();
  bool background = false, etched = false;
  for (const auto& r : rec.rects) background |= r.color == RGB(1, 2, 3) && r.rect.right == 120;
  for (const auto& r : rec.rects) etched |= r.rect.top == 4 && r.color == GetSysColor(COLOR_BTNSHADOW);
  for (const auto& l : rec.lines) etched |= l.from.y == 4 && l.color == GetSysColor(COLOR_BTNSHADOW);
  EXPECT_TRUE(background);
  EXPECT_TRUE(etched);
}

TEST(VeskIconMenu, MeasuresTextAndIconOnlyItems) {
  CVeskIconMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  auto* text = AppendItem(menu, new CMenuItem(20, "委託回報"));
  auto* iconOnly = AppendItem(menu, new CMenuItem(21, "", nullptr, 24, TRUE));
  const int check = GetSystemMetrics(SM_CXMENUCHECK);
  const MEASUREITEMSTRUCT only = MeasureIconMenuItem(menu, iconOnly);
  EXPECT_EQ(static_cast<int>(only.itemWidth), static_cast<int>(only.itemHeight) + 1 - check);
  EXPECT_GE(only.itemHeight, 28u);
  const MEASUREITEMSTRUCT plain = MeasureIconMenuItem(menu, text);
  EXPECT_GT(static_cast<int>(plain.itemWidth), 2 * 16 + 12 + 1 - check);
  EXPECT_GE(plain.itemHeight, 20u);
  // Data without the marker is not ours.
  CMenuItem foreign(22, "x");
  foreign.m_nMarker = 0;
  MEASUREITEMSTRUCT untouched{ODT_MENU, 0, 22, 7, 9, reinterpret_cast<ULONG_PTR>(&foreign)};
  menu.MeasureItem(&untouched);
  EXPECT_EQ(untouched.itemWidth, 7u);
}

TEST(VeskIconMenu, CheckedItemCellAndTextColours) {
  CVeskIconMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  auto* item = new CMenuItem(30, "自動更新");
  menu.AppendODMenu(0, item);
  menu.SetBackColor(RGB(240, 240, 240));
  menu.SetSelectedBarColor(RGB(0, 0, 128));
  menu.SetTextColor(RGB(10, 10, 10));
  menu.SetSelectedTextColor(RGB(255, 255, 0));
  struct Case {
    UINT state;
    COLORREF cell;
    COLORREF text;
  } cases[] = {{ODS_CHECKED, GetSysColor(COLOR_BTNHIGHLIGHT), RGB(10, 10, 10)},
               {ODS_CHECKED | ODS_SELECTED, RGB(240, 240, 240), RGB(255, 255, 0)}};
  for (const auto& c : cases) {
    MenuCanvas canvas;
    DrawIconMenuItem(menu, item, canvas.dc, c.state, CRect(0, 0, 150, 20));
    const auto rec = canvas.Recorded();
    bool cell = false;
    for (const auto& r : rec.rects) cell |= r.rect.left == 0 && r.rect.right == 20 && r.color == c.cell;
    EXPECT_TRUE(cell) << c.state;
    const auto* t = rec.FindText("自動更新");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, c.text);
    EXPECT_GE(t->bounds.left, 22);
  }
}

TEST(VeskIconMenu, DefaultItemTextIsBoldAndIconOnlyItemShowsNoText) {
  CVeskIconMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  auto* item = AppendItem(menu, new CMenuItem(31, "個股走勢"));
  auto* iconOnly = AppendItem(menu, new CMenuItem(32, "只有圖示", nullptr, 16, TRUE));
  struct Case {
    UINT state;
    bool bold;
  } cases[] = {{0, false}, {ODS_DEFAULT, true}, {ODS_DEFAULT | ODS_SELECTED, true}};
  for (const auto& c : cases) {
    MenuCanvas canvas;
    DrawIconMenuItem(menu, item, canvas.dc, c.state, CRect(0, 0, 150, 20));
    const auto* t = canvas.Recorded().FindText("個股走勢");
    ASSERT_NE(t, nullptr) << c.state;
    EXPECT_EQ(t->weight >= FW_BOLD, c.bold) << c.state;
  }
  MenuCanvas canvas;
  DrawIconMenuItem(menu, iconOnly, canvas.dc, ODS_CHECKED, CRect(0, 0, 20, 20));
  const auto rec = canvas.Recorded();
  EXPECT_TRUE(rec.texts.empty());
  bool wholeCell = false;
  for (const auto& r : rec.rects)
    wholeCell |= r.rect.left == 0 && r.rect.right == 20 && r.color == GetSysColor(COLOR_BTNHIGHLIGHT);
  EXPECT_TRUE(wholeCell);
}

TEST(VeskIconMenu, DestroyingDeletesRecordsAndSubMenus) {
  g_iconMenuRecordsDeleted = 0;
  g_iconMenusDeleted = 0;
  {
    CVeskIconMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendODMenu(0, new CountedMenuItem(40, "a"));
    menu.AppendODMenu(0, new CountedMenuItem(41, "b"));
    auto* sub = new CountedIconMenu;
    ASSERT_TRUE(sub->CreatePopupMenu());
    sub->AppendODMenu(0, new CountedMenuItem(42, "c"));
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()), "more");
  }
  EXPECT_EQ(g_iconMenuRecordsDeleted, 3);
  EXPECT_EQ(g_iconMenusDeleted, 1);
}

TEST(VeskPopupMenu, CopiesTheFrameSystemMenuWithoutSeparators) {
  CFrameWnd frame;
  frame.m_bAutoDelete = FALSE;
  ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
  CMenu* system = frame.GetSystemMenu(FALSE);
  ASSERT_NE(system, nullptr);
  int entries = 0, separators = 0;
  for (int i = 0; i < static_cast<int>(system->GetMenuItemCount()); ++i) {
    if (system->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ++separators;
    else ++entries;
  }
  ASSERT_GT(separators, 0);
  CVeskPopupMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.LoadFrameMenu(&frame);
  ASSERT_EQ(popup.GetMenuItemCount(), entries);
  int k = 0;
  for (int i = 0; i < static_cast<int>(system->GetMenuItemCount()); ++i) {
    const UINT state = system->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    EXPECT_EQ(popup.GetMenuItemID(k), system->GetMenuItemID(i));
    EXPECT_EQ(popup.GetMenuState(static_cast<UINT>(k), MF_BYPOSITION) & MF_GRAYED, state & MF_GRAYED);
    CString a, b;
    popup.GetMenuString(static_cast<UINT>(k), a, MF_BYPOSITION);
    system->GetMenuString(static_cast<UINT>(i), b, MF_BYPOSITION);
    EXPECT_EQ(a, b);
    ++k;
  }
  popup.DestroyVeskPopupMenu();
  frame.DestroyWindow();
}

}  // namespace
