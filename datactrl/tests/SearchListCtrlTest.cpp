// The search list of the favourites dialog: its marks and how marked rows are painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CSearchListCtrl.h"
#include "DataCtrlTestSupport.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

// Answers the list's text requests the way the dialog does: "row n".
class SearchListHostWnd : public DataCtrlTest::PopupHostWnd {
 public:
  SearchListHostWnd() : PopupHostWnd("search", 300, 300) {}

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
    if (info->hdr.code != LVN_GETDISPINFO) return FALSE;
    if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
      const std::string text = "row " + std::to_string(info->item.iItem);
      const size_t n = std::min(text.size(), static_cast<size_t>(info->item.cchTextMax - 1));
      text.copy(info->item.pszText, n);
      info->item.pszText[n] = '\0';
    }
    *result = 0;
    return TRUE;
  }
};

class SearchListCtrlTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(list.Create(CRect(0, 0, 200, 200), &parent, 8167));
    list.InsertColumn(0, "股票", LVCFMT_CENTER, 180);
    list.ModifyStyle(LVS_SINGLESEL, 0);
    list.ShowGridLine(TRUE);
    list.ShowSelectedBk(TRUE);
    list.ShowSelectedText(TRUE);
    list.SetSelectedBkColor(RGB(1, 2, 3));
    list.SetSelectedTextColor(RGB(4, 5, 6));
    list.SetItemCountEx(4, LVSICF_NOINVALIDATEALL);
  }
  void TearDown() override {
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    Fixture::TearDown();
  }
  Platform::Recording Painted() {
    Platform::ResetRecording(list.GetSafeHwnd());
    list.Invalidate();
    list.UpdateWindow();
    return Platform::GetRecording(list.GetSafeHwnd());
  }
  static COLORREF Palette(uint32_t entry) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
  }
  SearchListHostWnd parent;
  CSearchListCtrl list;
};

TEST_F(SearchListCtrlTest, MarksStayInsideTheListAndSelectionIsCountedApart) {
  list.SetItemChoiced(-1);
  list.SetItemChoiced(4);
  for (int row = -1; row <= 4; ++row) EXPECT_FALSE(list.IsChoiced(row)) << row;
  list.SetItemChoiced(0);
  list.SetItemChoiced(1);
  list.SetItemChoiced(3);
  list.SetItemChoiced(3);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetChoicedCount(), 1) << "selected rows, not marks";
  list.ClearChoiced();
  EXPECT_FALSE(list.IsChoiced(0));
}

TEST_F(SearchListCtrlTest, MarkedRowsPaintTheirOwnTextAndSelectedBackground) {
  list.SetItemChoiced(0);  // marked only
  list.SetItemChoiced(1);  // marked and selected
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);  // selected only
  const Platform::Recording painted = Painted();
  struct Case {
    const char* text;
    COLORREF color;
  } cases[] = {{"row 0", Palette(300)}, {"row 1", Palette(300)}, {"row 2", RGB(4, 5, 6)}};
  for (const Case& c : cases) {
    const Platform::RecordedText* text = painted.FindText(c.text);
    ASSERT_NE(text, nullptr) << c.text;
    EXPECT_EQ(text->color, c.color) << c.text;
  }
  const Platform::RecordedText* plain = painted.FindText("row 3");
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain->color, Palette(300));
  // The fill under each selected row's text.
  auto fillUnder = [&](const char* row) -> COLORREF {
    const Platform::RecordedText* text = painted.FindText(row);
    COLORREF found = CLR_INVALID;
    for (const Platform::RecordedRect& r : painted.rects)
      if (r.rect.top <= text->position.y && r.rect.bottom > text->position.y && r.rect.right - r.rect.left > 100)
        found = r.color;
    return found;
  };
  EXPECT_EQ(fillUnder("row 1"), Palette(324));
  EXPECT_EQ(fillUnder("row 2"), RGB(1, 2, 3));
  EXPECT_NE(fillUnder("row 0"), Palette(324));
}

// As the favourites dialog makes it, with no column header: the top row is painted as well, in
// the list's top rows (a hidden header takes no height).
TEST_F(SearchListCtrlTest, WithoutAHeaderEveryRowIsPaintedFromTheTop) {
  CSearchListCtrl bare;
  ASSERT_TRUE(bare.CListCtrl::Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED |
                                         LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER | LVS_SINGLESEL,
                                     CRect(0, 0, 200, 200), &parent, 8168));
  bare.InsertColumn(0, "股票", LVCFMT_CENTER, 180);
  bare.SetItemCountEx(3, LVSICF_NOINVALIDATEALL);
  CRect header;
  bare.GetHeaderCtrl()->GetClientRect(&header);
  EXPECT_EQ(header.Height(), 0);
  Platform::ResetRecording(bare.GetSafeHwnd());
  bare.Invalidate();
  bare.UpdateWindow();
  const Platform::Recording painted = Platform::GetRecording(bare.GetSafeHwnd());
  for (int row = 0; row < 3; ++row) {
    const std::string text = "row " + std::to_string(row);
    const Platform::RecordedText* drawn = painted.FindText(text);
    ASSERT_NE(drawn, nullptr) << text;
    CRect item;
    bare.GetItemRect(row, &item, LVIR_BOUNDS);
    EXPECT_GE(drawn->bounds.top, item.top) << text;
    EXPECT_LE(drawn->bounds.bottom, item.bottom + 1) << text;
  }
  bare.DestroyWindow();
}

}  // namespace
