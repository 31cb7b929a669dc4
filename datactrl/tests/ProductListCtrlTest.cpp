#include <gtest/gtest.h>

#include <set>

#include "CKorvixListCtrl.h"
#include "DataCtrlTestSupport.h"
#include "KorvixListPaging.h"

namespace {

using namespace KorvixListPaging;

TEST(ProductListPagingTest, ItemsRunDownOneBlockThenTheNext) {
  // 10 items, 4 rows, 2 blocks.
  EXPECT_EQ(PageCount(10, 8), 2);
  EXPECT_EQ(PageCount(0, 8), 0);
  EXPECT_EQ(PageCount(10, 0), 0);
  struct Case {
    int item;
    SItemPlace place;
  } cases[] = {{0, {0, 0, 0}}, {3, {0, 0, 3}}, {4, {0, 1, 0}}, {7, {0, 1, 3}}, {8, {1, 0, 0}}, {9, {1, 0, 1}}};
  for (const auto& c : cases) EXPECT_EQ(PlaceOfItem(c.item, 4, 2), c.place) << c.item;
  EXPECT_EQ(ListRowOfItem(9, 8, 4), 1);
  EXPECT_EQ(ListRowOfItem(9, 0, 4), 0);
  // Page 1 shows items 8 and 9 in block 0 (columns 0..2) and nothing in block 1 (columns 3..5).
  EXPECT_EQ(FirstItemOfPage(1, 8), 8);
  EXPECT_EQ(LastItemOfPage(1, 8, 10), 9);
  EXPECT_EQ(ItemAtCell(0, 2, 1, 4, 2, 3), 8);
  EXPECT_EQ(ItemAtCell(1, 0, 1, 4, 2, 3), 9);
  EXPECT_GT(ItemAtCell(0, 3, 1, 4, 2, 3), LastItemOfPage(1, 8, 10));
}

TEST(ProductListPagingTest, PageTargetsWrapAndRefuseBeyondTheCount) {
  struct Case {
    int target, current, count, expected;
  } cases[] = {
      {ePageNext, 1, 2, 0},  {ePageNext, 0, 2, 1},  {ePagePrior, 0, 3, 2}, {ePagePrior, 2, 3, 1},
      {ePageFirst, 2, 3, 0}, {ePageLast, 0, 3, 2},  {3, 0, 3, 2},          {4, 1, 3, -1},
      {-5, 1, 3, -1},        {1, 0, 3, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolvePageTarget(c.target, c.current, c.count), c.expected) << c.target << " from " << c.current;
}

TEST(ProductListPagingTest, ItemTargetsWrapInsideTheirPage) {
  // Page of items 8..15, 4 rows.
  struct Case {
    int target, current, expected;
  } cases[] = {{eItemNext, 15, 8},  {eItemNext, 9, 10},  {eItemPrior, 8, 15}, {eItemLeft, 13, 9},
               {eItemLeft, 9, 15},  {eItemRight, 9, 13}, {eItemRight, 13, 8}, {12, 9, 12}};
  for (const auto& c : cases) EXPECT_EQ(ResolveItemTarget(c.target, c.current, 8, 15, 4), c.expected) << c.target;
  // A page change keeps the place inside the page, or the first item of a short page.
  EXPECT_EQ(KeepItemOnNewPage(2, 1, 8, 20), 10);
  EXPECT_EQ(KeepItemOnNewPage(5, 1, 8, 10), 8);
  EXPECT_EQ(KeepItemOnNewPage(-1, 1, 8, 10), -1);
}

TEST(ProductListPagingTest, WidthSplitFillsOneBlockAndFontFollowsTheWidth) {
  EXPECT_EQ(SplitWidths(100, 1, {1, 1, 1}), (std::vector<int>{34, 33, 33}));
  EXPECT_EQ(SplitWidths(101, 2, {1, 1, 1}), (std::vector<int>{16, 16, 16, 16, 16, 16}));
  EXPECT_TRUE(SplitWidths(100, 1, {0, 0}).empty());
  const std::map<int, int> map{{5, 8}, {6, 10}, {7, 12}, {8, 14}};
  // (S x B + 4) x w must stay at or below the width: S = 6, B = 1 -> 10 units.
  EXPECT_EQ(PickFontHeight(map, 75, 6, 1, 99), 12);
  EXPECT_EQ(PickFontHeight(map, 20, 6, 1, 99), 8) << "nothing fits: the narrowest";
  EXPECT_EQ(PickFontHeight(map, 1000, 6, 1, 99), 14) << "everything fits: the widest";
  EXPECT_EQ(PickFontHeight({}, 1000, 6, 1, 99), 99);
}

// A list of numbered cells with three columns a block, as the reports lay it out.
class NumberList : public CKorvixListCtrl {
 public:
  void OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) override {
    asked.push_back({item, field});
    if (static_cast<int>(item) < GetTotalItemCount()) cell.strText.Format("%u.%u", item, field);
  }
  void Lay(int blocks) {
    SetDMLayout(static_cast<uint16_t>(blocks), 3);
    for (uint16_t i = 0; i < 3; ++i) SetDMInitFieldWidth(i, 8);
    for (int c = 0; c < blocks * 3; ++c) InsertColumn(c, "F", LVCFMT_LEFT, 50);
  }
  std::vector<std::pair<UINT, UINT>> asked;
};

using DataCtrlTest::CommandHostWnd;

class ProductListCtrlTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(list.Create(CRect(0, 0, 400, 300), &parent, 61));
    list.Lay(2);
    list.MoveWindow(0, 0, 400, 301);
    Platform::PumpUntilIdle();
    rowHeight = RowHeight();
    ASSERT_GT(rowHeight, 0);
  }
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    Fixture::TearDown();
  }
  int RowHeight() {
    list.SetItemCountEx(1, 0);
    CRect r;
    list.GetItemRect(0, &r, LVIR_BOUNDS);
    list.SetItemCountEx(0, 0);
    return r.Height();
  }
  // Sized for exactly four rows under the header.
  void FourRows() {
    CRect header;
    list.GetHeaderCtrl()->GetWindowRect(&header);
    list.MoveWindow(0, 0, 400, header.Height() + 4 * rowHeight + 2 + rowHeight / 2);
    Platform::PumpUntilIdle();
    ASSERT_EQ(list.GetRowsPerPage(), 4);
  }
  std::vector<int> Codes() {
    std::vector<int> codes;
    codes.swap(parent.codes);
    return codes;
  }
  CommandHostWnd parent;
  NumberList list;
  int rowHeight = 0;
};

TEST_F(ProductListCtrlTest, TenItemsOnFourRowsOfTwoBlocksMakeTwoPagesThatWrap) {
  FourRows();
  list.SetDMItemCount(10);
  EXPECT_EQ(list.GetDMTotalPageCount(), 2);
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.SetDMCurrentSelectItemNo(9), 9);
  EXPECT_EQ(list.GetDMCurrentPageNo(), 1);
  EXPECT_EQ(list.GetCurrentPageFirstItemNo(), 8);
  EXPECT_EQ(list.GetCurrentPageLastItemNo(), 9);

  EXPECT_EQ(list.MoveToNextPage(), 0) << "past the last page";
  EXPECT_EQ(list.GetDMCurrentSelectItemNo(), 1) << "item 9's place on page 0";
  EXPECT_EQ(list.MoveToPriorPage(), 1) << "before the first page";
  EXPECT_EQ(list.GetDMCurrentSelectItemNo(), 9);
  EXPECT_EQ(list.MoveToFirstPage(), 0);
  EXPECT_EQ(list.MoveToPageNo(2, 1), 1) << "the page count itself is the last page";
  EXPECT_EQ(list.MoveToFirstPage(), 0);
  EXPECT_EQ(list.MoveToPageNo(3, 1), 0);
  EXPECT_EQ(list.GetDMCurrentPageNo(), 0) << "past the count changes nothing";

  // Item moves stay inside the page.
  list.SetDMCurrentSelectItemNo(7);
  EXPECT_EQ(list.MoveToNextItem(), 0);
  EXPECT_EQ(list.GetDMCurrentPageNo(), 0);
  EXPECT_EQ(list.MoveToPriorItem(), 7);
  EXPECT_EQ(list.MoveToLeftItem(), 3);
  EXPECT_EQ(list.MoveToRightItem(), 7);

  // A wheel turn up on page 0 shows the last page; down wraps back.
  list.MoveToFirstPage();
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(list.GetDMCurrentPageNo(), 1);
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(list.GetDMCurrentPageNo(), 0);
}

TEST_F(ProductListCtrlTest, TheSecondPageShowsItsItemsInTheFirstBlockOnly) {
  FourRows();
  list.SetDMItemCount(10);
  list.MoveToNextPage();
  list.asked.clear();
  list.RedrawDMCurrentPage();
  Platform::PumpUntilIdle();
  list.UpdateWindow();
  ASSERT_FALSE(list.asked.empty());
  std::set<UINT> shown;
  for (const auto& [item, field] : list.asked) {
    EXPECT_LT(field, 3u);
    shown.insert(item);
  }
  // Row 0 block 0 is item 8, row 1 block 0 item 9, block 1 begins at item 12: none exists.
  EXPECT_TRUE(shown.count(8) && shown.count(9));
  EXPECT_TRUE(shown.count(12)) << "block 1 of row 0 asks for item 12, which the list leaves empty";
  EXPECT_FALSE(shown.count(4));
}

TEST_F(ProductListCtrlTest, ParentHearsOfPageAndItemChangesOnlyWhenTheyChange) {
  FourRows();
  list.SetDMItemCount(10);
  Codes();
  list.SetDMCurrentSelectItemNo(2);
  EXPECT_EQ(Codes(), (std::vector<int>{1}));
  list.MoveToNextPage();
  EXPECT_EQ(Codes(), (std::vector<int>{2, 1}));
  list.SetDMItemCount(12);
  EXPECT_EQ(Codes(), (std::vector<int>{2, 1})) << "a new count returns to the first page";
  list.SetDMItemCount(12);
  EXPECT_TRUE(Codes().empty()) << "already on the first page";
  list.MoveToPageNo(5, 1);
  EXPECT_TRUE(Codes().empty());
}

TEST_F(ProductListCtrlTest, DoubleClickOnAnItemNotifiesAndClicksBeyondTheLastDoNothing) {
  FourRows();
  list.SetDMItemCount(10);
  list.MoveToNextPage();
  Codes();
  CRect row1;
  list.GetItemRect(1, &row1, LVIR_BOUNDS);
  // Row 1 of block 0 is item 9; row 1 of block 1 would be item 13.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, row1.top + 2));
  EXPECT_EQ(list.GetDMCurrentSelectItemNo(), 9);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, row1.top + 2));
  EXPECT_EQ(list.GetDMCurrentSelectItemNo(), 9);
  Codes();
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, row1.top + 2));
  EXPECT_TRUE(Codes().empty());
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, row1.top + 2));
  EXPECT_EQ(Codes(), (std::vector<int>{0}));
}

TEST_F(ProductListCtrlTest, DividerDoubleClickNeverResizesAndLockedWidthsRefuseTracking) {
  FourRows();
  const int before = list.GetColumnWidth(0);
  NMHEADER notify{};
  notify.hdr.hwndFrom = list.GetHeaderCtrl()->GetSafeHwnd();
  notify.hdr.code = HDN_DIVIDERDBLCLICKW;
  notify.iItem = 0;
  EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 1);
  EXPECT_EQ(list.GetColumnWidth(0), before);
  notify.hdr.code = HDN_BEGINTRACKW;
  EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 0);
  list.SetLockedColWidth(TRUE);
  EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 1);
}

TEST_F(ProductListCtrlTest, ResizingSpreadsTheWidthOverTheColumnsAndPicksAFont) {
  FourRows();
  CRect client;
  list.GetClientRect(&client);
  const std::vector<int> expected = SplitWidths(client.Width(), 2, {8, 8, 8});
  for (int c = 0; c < 6; ++c) EXPECT_EQ(list.GetColumnWidth(c), expected[c]) << c;
  ASSERT_FALSE(list.GetFontSizeMap().empty());
  LOGFONTA wide{};
  list.GetListFont()->GetLogFont(&wide);
  list.MoveWindow(0, 0, 120, 200);
  Platform::PumpUntilIdle();
  LOGFONTA narrow{};
  list.GetListFont()->GetLogFont(&narrow);
  EXPECT_LT(std::abs(narrow.lfHeight), std::abs(wide.lfHeight));
  list.SetAutoFontSize(FALSE);
  list.MoveWindow(0, 0, 800, 200);
  Platform::PumpUntilIdle();
  LOGFONTA kept{};
  list.GetListFont()->GetLogFont(&kept);
  EXPECT_EQ(kept.lfHeight, narrow.lfHeight);
}

TEST_F(ProductListCtrlTest, BlocksAreDividedTheCursorUnderlinesItsBlockAndTheFrameHasTheBorderColour) {
  FourRows();
  const COLORREF divider = RGB(1, 2, 3), cursor = RGB(4, 5, 6), border = RGB(7, 8, 9);
  list.SetBlockLineColor(divider);
  list.SetCursorColor(cursor);
  list.SetBorderColor(border);
  list.SetDMItemCount(10);
  list.SetDMCurrentSelectItemNo(5);  // block 1, row 1
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
  Platform::PumpUntilIdle();
  CRect row1, block0End, block1Start;
  list.GetItemRect(1, &row1, LVIR_BOUNDS);
  list.GetSubItemRect(1, 2, LVIR_LABEL, block0End);
  list.GetSubItemRect(1, 3, LVIR_LABEL, block1Start);
  CClientDC dc(&list);
  const HDC hdc = dc.GetSafeHdc();
  const int mid = row1.top + row1.Height() / 2;
  EXPECT_EQ(::GetPixel(hdc, block0End.right - 1, mid), divider) << "the line after the last column of block 0";
  EXPECT_NE(::GetPixel(hdc, list.GetColumnWidth(0) - 1, mid), divider) << "no line inside a block";
  // The cursor runs under item 5's block only: from its first cell to the row's end.
  EXPECT_EQ(::GetPixel(hdc, block1Start.left + 2, row1.bottom - 1), cursor);
  EXPECT_NE(::GetPixel(hdc, 2, row1.bottom - 1), cursor) << "block 0 of the row holds item 1";
  CWindowDC window(&list);
  EXPECT_EQ(::GetPixel(window.GetSafeHdc(), 0, 0), border);
  CRect frame;
  list.GetWindowRect(&frame);
  EXPECT_EQ(::GetPixel(window.GetSafeHdc(), frame.Width() - 1, frame.Height() - 1), border);
  list.SetEdgeLineMask(1);
  list.SetBorderColor(RGB(10, 11, 12));
  list.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CWindowDC again(&list);
  EXPECT_EQ(::GetPixel(again.GetSafeHdc(), 0, frame.Height() / 2), RGB(10, 11, 12)) << "the left edge stays";
  EXPECT_NE(::GetPixel(again.GetSafeHdc(), frame.Width() / 2, 0), RGB(10, 11, 12)) << "the top edge is gone";
}

}  // namespace
