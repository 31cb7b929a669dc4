#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "CSimpleListCtrl.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

int g_simpleListDeletedTexts = 0;

// A text cell that counts its deletions.
class CountedTextCell : public CSimpleListCtrlStringSubItem {
 public:
  explicit CountedTextCell(LPCSTR text) : CSimpleListCtrlStringSubItem(text, 0xFFFFFFFF, 0xFFFFFFFF, DT_LEFT) {}
  ~CountedTextCell() override { ++g_simpleListDeletedTexts; }
};

// Counts the rows it draws.
class DrawCountingList : public CSimpleListCtrl {
 public:
  std::map<DWORD, int> drawn;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++drawn[static_cast<DWORD>(dis->itemData)];
    CSimpleListCtrl::DrawItem(dis);
  }
};

class SimpleListHost : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "list", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
};

class SimpleListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_simpleListDeletedTexts = 0;
    ASSERT_TRUE(host.Make());
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &host, 9));
  }
  // Gives the list a font of that height (the font lives in the fixture).
  void UseFont(LONG height) {
    LOGFONT lf{};
    lf.lfHeight = height;
    strcpy(lf.lfFaceName, "Sans");
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
    list.SetFont(&font);
  }
  std::vector<DWORD> RowOrder() {
    std::vector<DWORD> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(static_cast<DWORD>(list.GetItemData(i)));
    return rows;
  }
  SimpleListHost host;
  CFont font;
  DrawCountingList list;
};

TEST_F(SimpleListTest, CreationSetsUpTheHiddenColumnAndOwnerDraw) {
  EXPECT_TRUE(list.GetStyle() & LVS_OWNERDRAWFIXED);
  EXPECT_TRUE(list.GetStyle() & LVS_REPORT);
  ASSERT_NE(list.GetHeaderCtrl(), nullptr);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 1);
  EXPECT_EQ(list.GetColumnWidth(0), 0);
  list.SetSize(3, 4);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 4);
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.GetItemData(3), 3u);
  EXPECT_TRUE(list.SetHeaderItem(0, "名稱", 80));
  EXPECT_EQ(list.GetColumnWidth(1), 80);
  EXPECT_FALSE(list.SetHeaderItem(4, "x"));
  EXPECT_FALSE(list.SetSubItem(4, 0, nullptr));
  EXPECT_FALSE(list.SetSubItem(0, 3, nullptr));
  EXPECT_EQ(list.GetSubItem(9, 0), nullptr);
}

TEST_F(SimpleListTest, ShrinkingDeletesTheDroppedCells) {
  list.SetSize(2, 5);
  for (DWORD r = 0; r < 5; ++r) ASSERT_TRUE(list.SetSubItem(r, 1, new CountedTextCell("x")));
  list.SetSize(2, 2);
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(g_simpleListDeletedTexts, 3);
  list.SetSize(1, 2);
  EXPECT_EQ(g_simpleListDeletedTexts, 5) << "the dropped column's cells go too";
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  // Replacing a cell deletes the old one; without auto-delete nothing is deleted.
  list.SetSize(1, 1);
  ASSERT_TRUE(list.SetSubItem(0, 0, new CountedTextCell("a")));
  ASSERT_TRUE(list.SetSubItem(0, 0, new CountedTextCell("b")));
  EXPECT_EQ(g_simpleListDeletedTexts, 6);
  list.SetAutoDeleteItem(FALSE);
  CountedTextCell kept("c");
  CSimpleListCtrlSubItem* owned = list.GetSubItem(0, 0);
  ASSERT_TRUE(list.SetSubItem(0, 0, &kept));
  EXPECT_EQ(g_simpleListDeletedTexts, 6);
  delete owned;
  list.RemoveSubItem(0, 0);
}

TEST_F(SimpleListTest, SortingPutsRowsWithoutACellLast) {
  list.SetSize(1, 4);
  list.SetSubItem(0, 0, CSimpleListCtrlSubItemFactory::CreateStringSubItem("b"));
  list.SetSubItem(1, 0, CSimpleListCtrlSubItemFactory::CreateStringSubItem("a"));
  list.SetSubItem(3, 0, CSimpleListCtrlSubItemFactory::CreateStringSubItem("c"));
  list.SetSortColumn(0, FALSE);
  EXPECT_EQ(RowOrder(), (std::vector<DWORD>{1, 0, 3, 2}));
  list.SetSortColumn(0, TRUE);
  EXPECT_EQ(RowOrder(), (std::vector<DWORD>{3, 0, 1, 2}));
}

TEST_F(SimpleListTest, ClickingHeadersSortsAndReverses) {
  list.SetSize(2, 3);
  list.SetHeaderItem(0, "a", 80);
  list.SetHeaderItem(1, "b", 80);
  const double values[] = {5, 9, 1};
  for (DWORD r = 0; r < 3; ++r) {
    list.SetSubItem(r, 0, CSimpleListCtrlSubItemFactory::CreateBarSubItem(values[r], RGB(255, 0, 0), 1, RGB(0, 255, 0)));
    list.SetSubItem(r, 1, CSimpleListCtrlSubItemFactory::CreateBarSubItem(10 - values[r], RGB(255, 0, 0), 1, 0));
  }
  list.SetClickedSort(TRUE);
  auto click = [&](int column) {
    CRect r;
    list.GetHeaderCtrl()->GetItemRect(column, &r);
    list.GetHeaderCtrl()->ClientToScreen(&r);
    Platform::SendMouseInput(WM_LBUTTONDOWN, r.CenterPoint());
    Platform::SendMouseInput(WM_LBUTTONUP, r.CenterPoint());
    Platform::PumpUntilIdle();
  };
  click(1);
  EXPECT_EQ(list.GetSortColumn(), 0);
  EXPECT_TRUE(list.IsSortByDesc());
  EXPECT_EQ(RowOrder(), (std::vector<DWORD>{1, 0, 2}));
  click(1);
  EXPECT_FALSE(list.IsSortByDesc());
  EXPECT_EQ(RowOrder(), (std::vector<DWORD>{2, 0, 1}));
  click(2);
  EXPECT_EQ(list.GetSortColumn(), 1);
  EXPECT_TRUE(list.IsSortByDesc());
  EXPECT_EQ(RowOrder(), (std::vector<DWORD>{2, 0, 1}));
}

TEST_F(SimpleListTest, LockedUpdatesRedrawVisibleRowsOnce) {
  list.SetSize(1, 30);
  list.SetHeaderItem(0, "a", 100);
  Platform::PumpUntilIdle();
  ASSERT_LT(list.GetCountPerPage(), 20);
  list.drawn.clear();
  list.LockItems();
  for (int k = 0; k < 3; ++k) list.SetSubItem(1, 0, CSimpleListCtrlSubItemFactory::CreateStringSubItem("x"));
  list.SetSubItem(25, 0, CSimpleListCtrlSubItemFactory::CreateStringSubItem("y"));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(list.drawn.empty());
  list.UnlockItems();
  Platform::PumpUntilIdle();
  EXPECT_EQ(list.drawn[1], 1);
  EXPECT_EQ(list.drawn.count(25), 0u);
}

TEST_F(SimpleListTest, DividerDoubleClickFitsTheLongestText) {
  UseFont(-12);
  list.SetSize(1, 2);
  list.SetHeaderItem(0, "a", 40);
  list.SetSubItem(0, 0, CSimpleListCtrlSubItemFactory::CreateStringSubItem("0123456789"));
  list.SetSubItem(1, 0, CSimpleListCtrlSubItemFactory::CreateStringSubItem("abc"));
  CRect r;
  list.GetHeaderCtrl()->GetItemRect(1, &r);
  CPoint divider(r.right - 1, r.CenterPoint().y);
  list.GetHeaderCtrl()->ClientToScreen(&divider);
  // Not allowed: nothing changes.
  Platform::SendMouseInput(WM_LBUTTONDBLCLK, divider);
  Platform::SendMouseInput(WM_LBUTTONUP, divider);
  Platform::PumpUntilIdle();
  EXPECT_EQ(list.GetColumnWidth(1), 40);
  list.SetAllowSizeToFit(TRUE);
  Platform::SendMouseInput(WM_LBUTTONDBLCLK, divider);
  Platform::SendMouseInput(WM_LBUTTONUP, divider);
  Platform::PumpUntilIdle();
  EXPECT_EQ(list.GetColumnWidth(1), 66);
}

TEST_F(SimpleListTest, ColumnWidthChangesRefusedWhenNotAllowed) {
  list.SetSize(1, 1);
  NMHEADER nm{};
  nm.hdr.hwndFrom = list.GetHeaderCtrl()->GetSafeHwnd();
  nm.hdr.code = HDN_ITEMCHANGINGA;
  nm.iItem = 0;
  EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), 1) << "the hidden column stays hidden";
  nm.iItem = 1;
  EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), 0);
  list.SetAllowColumnWidthChange(FALSE);
  EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), 1);
}

// Rows are as high as the row height (a negative one counts as its size, 0 is refused), which a
// new font sets from its height; column swapping turns header dragging on and off.
TEST_F(SimpleListTest, RowHeightFollowsTheFontAndColumnSwapTogglesHeaderDragging) {
  list.SetSize(1, 3);
  list.SetHeaderItem(0, "a", 80);
  auto rowHeight = [&] {
    CRect r;
    list.GetItemRect(0, &r, LVIR_BOUNDS);
    return r.Height();
  };
  EXPECT_FALSE(list.SetRowHeight(0));
  ASSERT_TRUE(list.SetRowHeight(-30));
  EXPECT_EQ(list.GetRowHeight(), 30);
  EXPECT_EQ(rowHeight(), 30);
  UseFont(-22);
  EXPECT_EQ(list.GetRowHeight(), 22);
  EXPECT_GE(rowHeight(), 22) << "at least the font's height; its text may need more";
  ASSERT_NE(list.GetHeaderCtrl()->GetFont(), nullptr);
  LOGFONT header{};
  list.GetHeaderCtrl()->GetFont()->GetLogFont(&header);
  EXPECT_EQ(header.lfHeight, -22) << "the header takes the new font";

  EXPECT_FALSE(list.GetExtendedStyle() & LVS_EX_HEADERDRAGDROP);
  list.SetAllowColumnSwap(TRUE);
  EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_HEADERDRAGDROP);
  list.SetAllowColumnSwap(FALSE);
  EXPECT_FALSE(list.GetExtendedStyle() & LVS_EX_HEADERDRAGDROP);
}

TEST(SimpleListSubItems, BarSplitsTheCellByTheValues) {
  struct Case {
    double first, second;
    int firstWidth, secondWidth;
  } cases[] = {{30, 70, 30, 70}, {0, 50, 0, 100}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 100, 16);
    CBitmap* old = dc.SelectObject(&bitmap);
    CSimpleListCtrlSubItem* bar =
        CSimpleListCtrlSubItemFactory::CreateBarSubItem(c.first, RGB(200, 0, 0), c.second, RGB(0, 0, 200));
    CRect cell(0, 0, 100, 16);
    bar->OnDraw(&dc, cell);
    dc.SelectObject(old);
    auto rec = Platform::GetBitmapRecording(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    int red = 0, blue = 0;
    for (const auto& rr : rec.rects) {
      if (rr.color == RGB(200, 0, 0)) red += rr.rect.right - rr.rect.left;
      if (rr.color == RGB(0, 0, 200)) {
        blue += rr.rect.right - rr.rect.left;
        EXPECT_EQ(rr.rect.top, 2);
        EXPECT_EQ(rr.rect.bottom, 14);
      }
    }
    EXPECT_EQ(red, c.firstWidth) << c.first;
    EXPECT_EQ(blue, c.secondWidth) << c.first;
    CSimpleListCtrlSubItemFactory::DestroySubItem(bar);
    EXPECT_EQ(bar, nullptr);
  }
}

TEST_F(SimpleListTest, CellsWithoutColoursUseTheListColours) {
  list.SetSize(2, 1);
  list.SetHeaderItem(0, "a", 80);
  list.SetHeaderItem(1, "b", 80);
  list.SetBkColor(RGB(10, 20, 30));
  list.SetSubItem(0, 0, CSimpleListCtrlSubItemFactory::CreateStringSubItem("plain"));
  list.SetSubItem(0, 1, CSimpleListCtrlSubItemFactory::CreateStringSubItem("own", RGB(250, 0, 0), RGB(0, 90, 0)));
  Platform::PumpUntilIdle();
  Platform::ResetRecording(list.GetSafeHwnd());
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(list.GetSafeHwnd());
  const auto* plain = rec.FindText("plain");
  const auto* own = rec.FindText("own");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(plain->background, RGB(10, 20, 30));
  EXPECT_EQ(own->color, RGB(250, 0, 0));
  EXPECT_EQ(own->background, RGB(0, 90, 0));
}


// A selected row is tinted by the alpha colour blended over what was drawn; grid lines run along
// the column edges and the row tops, over a copy of the painted client area.
TEST_F(SimpleListTest, SelectedRowsAreTintedAndGridLinesFollowTheColumns) {
  list.SetSize(2, 3);
  list.SetHeaderItem(0, "a", 60);
  list.SetHeaderItem(1, "b", 50);
  list.SetBkColor(RGB(200, 200, 200));
  list.SetSelectedAlphaColor(RGB(0, 0, 255));
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  Platform::PumpUntilIdle();
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CRect plain, selected;
  ASSERT_TRUE(list.GetItemRect(0, &plain, LVIR_BOUNDS));
  ASSERT_TRUE(list.GetItemRect(1, &selected, LVIR_BOUNDS));
  {
    CClientDC dc(&list);
    const int y0 = plain.CenterPoint().y, y1 = selected.CenterPoint().y;
    EXPECT_EQ(dc.GetPixel(200, y0), RGB(200, 200, 200));
    const COLORREF tinted = dc.GetPixel(200, y1);
    EXPECT_NEAR(GetRValue(tinted), 100, 2);
    EXPECT_NEAR(GetGValue(tinted), 100, 2);
    EXPECT_NEAR(GetBValue(tinted), 227, 2);
  }
  list.SetShowSelected(FALSE);
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  {
    CClientDC dc(&list);
    EXPECT_EQ(dc.GetPixel(200, selected.CenterPoint().y), RGB(200, 200, 200)) << "no tint when not shown";
  }

  list.SetGridLineColor(RGB(255, 0, 0));
  list.SetShowGridLine(TRUE);
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CClientDC dc(&list);
  const int y = selected.CenterPoint().y;
  EXPECT_EQ(dc.GetPixel(59, y), RGB(255, 0, 0)) << "the first data column's right edge";
  EXPECT_EQ(dc.GetPixel(109, y), RGB(255, 0, 0)) << "the second data column's right edge";
  EXPECT_EQ(dc.GetPixel(200, y), RGB(200, 200, 200)) << "right of the last column: the background";
  EXPECT_EQ(dc.GetPixel(30, selected.top), RGB(255, 0, 0)) << "a row's top";
  EXPECT_EQ(dc.GetPixel(30, y), RGB(200, 200, 200));
}

}  // namespace
