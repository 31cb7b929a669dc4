// The list view (report mode, owner data, owner draw) and its header as a user meets them:
// what is drawn, what the parent is told on clicks, keys, scrolling, column tracking and
// reordering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "CtlTestSupport.h"
#include "platform/WindowSurface.h"

using CtlTest::Center;
using CtlTest::Click;
using CtlTest::CNoticeParent;
using CtlTest::Press;

namespace {

constexpr UINT kListId = 42;

class CtlList : public ::testing::Test {
 protected:
  CNoticeParent parent;
  CListCtrl list;

  void Make(DWORD style, DWORD ex = 0, int count = 1000) {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, CRect(0, 0, 300, 200), &parent, kListId));
    list.SetExtendedStyle(ex);
    list.InsertColumn(0, "Code", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Price", LVCFMT_RIGHT, 100);
    list.InsertColumn(2, "Volume", LVCFMT_RIGHT, 90);
    if (style & LVS_OWNERDATA) {
      list.SetItemCount(count);
    } else {
      for (int i = 0; i < count; ++i) {
        list.InsertItem(i, ("r" + std::to_string(i) + "c0").c_str());
        for (int s = 1; s < 3; ++s) list.SetItemText(i, s, ("r" + std::to_string(i) + "c" + std::to_string(s)).c_str());
      }
    }
    Platform::PumpUntilIdle();
    parent.Clear();
  }
  RECT Row(int i) {
    RECT r{};
    list.GetItemRect(i, &r, LVIR_BOUNDS);
    return r;
  }
  Platform::Recording Drawn() { return Repainted(list); }
  std::set<int> Selected() {
    std::set<int> out;
    POSITION pos = list.GetFirstSelectedItemPosition();
    while (pos) out.insert(list.GetNextSelectedItem(pos));
    return out;
  }
};

TEST_F(CtlList, VirtualListAsksOnlyForTheVisibleRowsAndScrolls) {
  Make(LVS_OWNERDATA);
  const int perPage = list.GetCountPerPage();
  ASSERT_GT(perPage, 3);
  EXPECT_EQ(perPage, (200 - Row(0).top) / (Row(0).bottom - Row(0).top));
  Platform::Recording drawn = Drawn();
  EXPECT_NE(drawn.FindText("r0c0"), nullptr);
  EXPECT_NE(drawn.FindText("r0c2"), nullptr);
  EXPECT_EQ(drawn.FindText("r999c0"), nullptr);
  // One request per visible cell (the partly shown row included), never the thousand rows.
  EXPECT_LE(parent.dispInfoRequests, (perPage + 1) * 3);
  EXPECT_GE(parent.dispInfoRequests, perPage * 3);
  EXPECT_TRUE(list.GetStyle() & WS_VSCROLL);
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  list.GetScrollInfo(SB_VERT, &si);
  EXPECT_EQ(si.nMax, 999);
  EXPECT_EQ(static_cast<int>(si.nPage), perPage);

  struct Case {
    const char* what;
    std::function<void()> act;
    int top;
  };
  const Case cases[] = {
      {"page down", [&] { list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0); }, perPage},
      {"line down", [&] { list.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); }, perPage + 1},
      {"line up", [&] { list.SendMessage(WM_VSCROLL, SB_LINEUP, 0); }, perPage},
      {"wheel down", [&] { list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0); }, perPage + 3},
      {"ensure visible below", [&] { list.EnsureVisible(500, FALSE); }, 500 - perPage + 1},
      {"ensure visible shown", [&] { list.EnsureVisible(500, FALSE); }, 500 - perPage + 1},
      {"scroll by pixels", [&] { list.Scroll(CSize(0, -2 * (Row(0).bottom - Row(0).top))); }, 500 - perPage - 1},
      {"bottom", [&] { list.SendMessage(WM_VSCROLL, SB_BOTTOM, 0); }, 1000 - perPage},
      {"top", [&] { list.SendMessage(WM_VSCROLL, SB_TOP, 0); }, 0},
  };
  for (const auto& c : cases) {
    c.act();
    Platform::PumpUntilIdle();
    EXPECT_EQ(list.GetTopIndex(), c.top) << c.what;
    EXPECT_EQ(list.GetScrollPos(SB_VERT), c.top) << c.what;
  }
  list.EnsureVisible(500, FALSE);
  drawn = Drawn();
  EXPECT_NE(drawn.FindText("r500c1"), nullptr);
  EXPECT_EQ(drawn.FindText("r0c1"), nullptr);
  // Fewer rows than the count: selection and the top fall back inside.
  list.SetItemState(998, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemCount(10);
  Platform::PumpUntilIdle();
  EXPECT_EQ(list.GetTopIndex(), 0);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
}

TEST_F(CtlList, ClicksSelectAndTellTheParent) {
  Make(LVS_OWNERDATA | LVS_SHOWSELALWAYS, LVS_EX_FULLROWSELECT, 50);
  HWND h = list.GetSafeHwnd();
  struct Case {
    int row;
    UINT keys;  // VK_CONTROL / VK_SHIFT held
    std::set<int> selected;
  };
  const Case cases[] = {
      {2, 0, {2}},
      {5, 0, {5}},
      {7, VK_CONTROL, {5, 7}},
      {5, VK_CONTROL, {7}},
      {9, VK_SHIFT, {5, 6, 7, 8, 9}},  // from the last clicked item, selected or not
      {1, 0, {1}},
  };
  for (const auto& c : cases) {
    if (c.keys) Platform::SendKeyInput(c.keys, true);
    Platform::PumpUntilIdle();
    Click(h, Center(Row(c.row)));
    if (c.keys) Platform::SendKeyInput(c.keys, false);
    Platform::PumpUntilIdle();
    EXPECT_EQ(Selected(), c.selected) << "row " << c.row;
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), c.row);
    const CtlTest::Notice* click = parent.Last(NM_CLICK);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->item, c.row);
    EXPECT_EQ(click->id, kListId);
  }
  // A plain click on row 1 told the parent row 1 became selected and focused.
  const CtlTest::Notice* changed = parent.Last(LVN_ITEMCHANGED);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->item, 1);
  EXPECT_EQ(changed->newState & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));
  // A double click activates.
  parent.Clear();
  Press(h, Center(Row(3)), WM_LBUTTONDOWN);
  Press(h, Center(Row(3)), WM_LBUTTONUP);
  Press(h, Center(Row(3)), WM_LBUTTONDBLCLK);
  Press(h, Center(Row(3)), WM_LBUTTONUP);
  ASSERT_NE(parent.Last(NM_DBLCLK), nullptr);
  EXPECT_EQ(parent.Last(NM_DBLCLK)->item, 3);
  ASSERT_NE(parent.Last(LVN_ITEMACTIVATE), nullptr);
  EXPECT_EQ(parent.Last(LVN_ITEMACTIVATE)->item, 3);
  // A press that moves starts a drag of the row.
  parent.Clear();
  POINT from = Center(Row(4));
  Press(h, from, WM_LBUTTONDOWN);
  Press(h, POINT{from.x, from.y + 30}, WM_MOUSEMOVE);
  Press(h, POINT{from.x, from.y + 30}, WM_LBUTTONUP);
  ASSERT_NE(parent.Last(LVN_BEGINDRAG), nullptr);
  EXPECT_EQ(parent.Last(LVN_BEGINDRAG)->item, 4);
  // With track select, every move over the rows tells the parent the row under the pointer.
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
  parent.Clear();
  Press(h, Center(Row(6)), WM_MOUSEMOVE);
  Press(h, Center(Row(7)), WM_MOUSEMOVE);
  ASSERT_EQ(parent.CountOf(LVN_HOTTRACK), 2);
  EXPECT_EQ(parent.Last(LVN_HOTTRACK)->item, 7);
  EXPECT_EQ(list.GetHotItem(), 7);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  // Keys move the focus and selection and keep it in view.
  parent.Clear();
  list.SetFocus();
  for (int i = 0; i < 3; ++i) {
    Platform::SendKeyInput(VK_DOWN, true);
    Platform::SendKeyInput(VK_DOWN, false);
  }
  Platform::PumpUntilIdle();
  EXPECT_EQ(Selected(), std::set<int>{7});
  Platform::SendKeyInput(VK_END, true);
  Platform::SendKeyInput(VK_END, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(Selected(), std::set<int>{49});
  EXPECT_EQ(list.GetTopIndex(), 50 - list.GetCountPerPage());
  EXPECT_EQ(parent.CountOf(LVN_KEYDOWN), 4);
}

TEST_F(CtlList, SubItemHitTestFollowsTheColumnsAndTheirOrder) {
  Make(0, 0, 5);
  struct Case {
    int x;
    int row;
    DWORD ex;
    int item;
    int subItem;
  };
  const Case cases[] = {
      {10, 1, 0, 1, 0},                         // first column: the item
      {120, 1, 0, -1, 1},                       // other columns select nothing without full-row select
      {120, 1, LVS_EX_FULLROWSELECT, 1, 1},
      {250, 2, LVS_EX_FULLROWSELECT, 2, 2},
      {295, 2, LVS_EX_FULLROWSELECT, -1, 0},    // right of the last column
  };
  for (const auto& c : cases) {
    list.SetExtendedStyle(c.ex);
    LVHITTESTINFO info{};
    info.pt = POINT{c.x, Center(Row(c.row)).y};
    EXPECT_EQ(list.SubItemHitTest(&info), c.item) << c.x;
    if (c.item >= 0) {
      EXPECT_EQ(info.iSubItem, c.subItem) << c.x;
    }
  }
  // Columns shown in another order: the hit follows what is on screen.
  int order[] = {2, 0, 1};
  ASSERT_TRUE(list.SetColumnOrderArray(3, order));
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  LVHITTESTINFO info{};
  info.pt = POINT{10, Center(Row(0)).y};
  EXPECT_EQ(list.SubItemHitTest(&info), 0);
  EXPECT_EQ(info.iSubItem, 2);
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
  EXPECT_EQ(cell.left, 90 + 80);
  EXPECT_EQ(cell.Width(), 100);
  // And the cells are drawn there.
  const Platform::Recording drawn = Drawn();
  const Platform::RecordedText* volume = drawn.FindText("r0c2");
  const Platform::RecordedText* code = drawn.FindText("r0c0");
  ASSERT_NE(volume, nullptr);
  ASSERT_NE(code, nullptr);
  EXPECT_LT(volume->position.x, 90);
  EXPECT_GE(code->position.x, 90);
}

class COwnerList : public CListCtrl {
 public:
  std::vector<UINT> items;
  std::vector<UINT> states;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    items.push_back(dis->itemID);
    states.push_back(dis->itemState);
    CDC* dc = CDC::FromHandle(dis->hDC);
    dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 128) : RGB(255, 255, 255));
  }
};

TEST(CtlListOwnerDraw, RowsGoToDrawItemWithTheirState) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  COwnerList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED,
                          CRect(0, 0, 300, 200), &parent, kListId));
  list.InsertColumn(0, "A", LVCFMT_LEFT, 120);
  list.InsertColumn(1, "B", LVCFMT_LEFT, 130);
  list.SetItemCount(100);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  Platform::PumpUntilIdle();
  const int perPage = list.GetCountPerPage();
  ASSERT_GT(perPage, 0);
  ASSERT_FALSE(list.items.empty());
  EXPECT_EQ(list.items.front(), 0u);
  EXPECT_LE(list.items.size(), static_cast<size_t>(perPage + 1));
  EXPECT_EQ(list.states[2] & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
  EXPECT_EQ(list.states[1] & ODS_SELECTED, 0u);
  // The parent saw each WM_DRAWITEM (then handed it to the list): the whole row, both columns.
  ASSERT_FALSE(parent.drawn.empty());
  EXPECT_EQ(parent.drawn[0].CtlType, static_cast<UINT>(ODT_LISTVIEW));
  EXPECT_EQ(parent.drawn[0].rcItem.right - parent.drawn[0].rcItem.left, 250);
  // Redrawing one row draws that row only.
  list.items.clear();
  list.RedrawItems(3, 3);
  Platform::PumpUntilIdle();
  EXPECT_NE(std::find(list.items.begin(), list.items.end(), 3u), list.items.end());
  EXPECT_EQ(std::find(list.items.begin(), list.items.end(), 10u), list.items.end());
}

TEST_F(CtlList, SettingTheTextColourAsksForNoPaint) {
  Make(LVS_OWNERDATA, 0, 10);
  ASSERT_FALSE(::GetUpdateRect(list.GetSafeHwnd(), nullptr, FALSE));
  EXPECT_TRUE(list.SetTextColor(RGB(1, 2, 3)));
  EXPECT_EQ(list.GetTextColor(), RGB(1, 2, 3));
  EXPECT_FALSE(::GetUpdateRect(list.GetSafeHwnd(), nullptr, FALSE)) << "an owner that sets it in its paint would loop";
}

TEST_F(CtlList, CustomDrawColoursARow) {
  Make(LVS_OWNERDATA, 0, 10);
  parent.answers[NM_CUSTOMDRAW] = CDRF_NOTIFYITEMDRAW;
  const Platform::Recording drawn = Drawn();
  EXPECT_GE(parent.customDraws, 1 + list.GetCountPerPage());
  EXPECT_NE(drawn.FindText("r3c1"), nullptr);
}

TEST_F(CtlList, HeaderTracksResizesAndReordersColumns) {
  Make(0, LVS_EX_HEADERDRAGDROP, 3);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  HWND hh = header->GetSafeHwnd();
  CRect first;
  header->GetItemRect(0, &first);
  EXPECT_EQ(first.Width(), 80);
  // Drag the first divider 30 pixels right.
  const POINT divider{first.right, first.Height() / 2};
  Press(hh, divider, WM_LBUTTONDOWN);
  Press(hh, POINT{divider.x + 10, divider.y}, WM_MOUSEMOVE);
  Press(hh, POINT{divider.x + 30, divider.y}, WM_MOUSEMOVE);
  Press(hh, POINT{divider.x + 30, divider.y}, WM_LBUTTONUP);
  EXPECT_EQ(list.GetColumnWidth(0), 110);
  std::vector<UINT> want{HDN_BEGINTRACK, HDN_TRACK, HDN_TRACK, HDN_ENDTRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED};
  EXPECT_EQ(parent.Codes(), want);
  EXPECT_EQ(parent.Last(HDN_ENDTRACK)->value, 110);
  EXPECT_EQ(parent.Last(HDN_ITEMCHANGED)->item, 0);
  EXPECT_EQ(parent.Last(HDN_ITEMCHANGED)->id, 0u);  // the header's own id, as the parent's maps expect
  // A parent that refuses the track keeps the width.
  parent.Clear();
  parent.answers[HDN_BEGINTRACK] = TRUE;
  const POINT moved{110, divider.y};
  Press(hh, moved, WM_LBUTTONDOWN);
  Press(hh, POINT{moved.x + 40, moved.y}, WM_MOUSEMOVE);
  Press(hh, POINT{moved.x + 40, moved.y}, WM_LBUTTONUP);
  EXPECT_EQ(list.GetColumnWidth(0), 110);
  EXPECT_EQ(parent.Codes(), std::vector<UINT>{HDN_BEGINTRACK});
  parent.answers.erase(HDN_BEGINTRACK);
  // Divider double click.
  parent.Clear();
  parent.answers[HDN_DIVIDERDBLCLICK] = TRUE;  // the parent sizes it itself
  Press(hh, moved, WM_LBUTTONDOWN);
  Press(hh, moved, WM_LBUTTONUP);
  Press(hh, moved, WM_LBUTTONDBLCLK);
  Press(hh, moved, WM_LBUTTONUP);
  ASSERT_NE(parent.Last(HDN_DIVIDERDBLCLICK), nullptr);
  EXPECT_EQ(parent.Last(HDN_DIVIDERDBLCLICK)->item, 0);
  EXPECT_EQ(list.GetColumnWidth(0), 110);
  // A click on a caption is a sort click: the header's item click and the list's column click.
  parent.Clear();
  CRect price;
  header->GetItemRect(1, &price);
  Click(hh, Center(price));
  ASSERT_NE(parent.Last(HDN_ITEMCLICK), nullptr);
  ASSERT_NE(parent.Last(LVN_COLUMNCLICK), nullptr);
  EXPECT_EQ(parent.Last(LVN_COLUMNCLICK)->subItem, 1);
  EXPECT_EQ(parent.Last(LVN_COLUMNCLICK)->id, kListId);
  // Drag "Volume" to the front.
  parent.Clear();
  CRect volume;
  header->GetItemRect(2, &volume);
  Press(hh, Center(volume), WM_LBUTTONDOWN);
  Press(hh, POINT{volume.left - 20, 5}, WM_MOUSEMOVE);
  Press(hh, POINT{5, 5}, WM_MOUSEMOVE);
  Press(hh, POINT{5, 5}, WM_LBUTTONUP);
  ASSERT_NE(parent.Last(HDN_BEGINDRAG), nullptr);
  ASSERT_NE(parent.Last(HDN_ENDDRAG), nullptr);
  EXPECT_EQ(parent.Last(HDN_ENDDRAG)->value, 0);
  EXPECT_EQ(parent.CountOf(HDN_ITEMCLICK), 0);
  int order[3] = {};
  ASSERT_TRUE(list.GetColumnOrderArray(order, 3));
  EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(header->OrderToIndex(0), 2);
  // A parent that answers TRUE to the end of a drag keeps the order.
  parent.answers[HDN_ENDDRAG] = TRUE;
  header->GetItemRect(1, &price);
  Press(hh, Center(price), WM_LBUTTONDOWN);
  Press(hh, POINT{3, 5}, WM_MOUSEMOVE);
  Press(hh, POINT{3, 5}, WM_LBUTTONUP);
  ASSERT_TRUE(list.GetColumnOrderArray(order, 3));
  EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{2, 0, 1}));
  // The header draws its captions in that order.
  header->Invalidate();
  Platform::PumpUntilIdle();
  const Platform::Recording captions = Platform::GetRecording(hh);
  ASSERT_NE(captions.FindText("Volume"), nullptr);
  ASSERT_NE(captions.FindText("Code"), nullptr);
  EXPECT_LT(captions.FindText("Volume")->position.x, captions.FindText("Code")->position.x);
  // Layout places the header on top of the given area.
  RECT area{0, 0, 300, 200};
  WINDOWPOS wp{};
  HDLAYOUT layout{&area, &wp};
  ASSERT_TRUE(header->Layout(&layout));
  EXPECT_EQ(wp.cx, 300);
  EXPECT_GT(wp.cy, 0);
  EXPECT_EQ(area.top, wp.cy);
}

TEST_F(CtlList, KeptItemsChangeSortAndDelete) {
  Make(0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    const int at = list.InsertItem(i, ("item" + std::to_string(i)).c_str());
    list.SetItemData(at, static_cast<DWORD_PTR>(10 - i));
  }
  EXPECT_EQ(parent.CountOf(LVN_INSERTITEM), 4);
  list.SetItemText(1, 2, "vol1");
  EXPECT_EQ(list.GetItemText(1, 2), CString("vol1"));
  EXPECT_EQ(list.GetItemText(1, 0), CString("item1"));
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0);
  EXPECT_EQ(list.GetItemText(0, 0), CString("item3"));
  EXPECT_EQ(list.GetItemData(0), 7u);
  // A parent that refuses a state change keeps the item unselected.
  parent.answers[LVN_ITEMCHANGING] = TRUE;
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
  parent.answers.erase(LVN_ITEMCHANGING);
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  ASSERT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(parent.Last(LVN_DELETEITEM)->item, 0);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
  ASSERT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(parent.CountOf(LVN_DELETEALLITEMS), 1);
  // Text asked of the parent.
  list.InsertItem(0, LPSTR_TEXTCALLBACK);
  EXPECT_EQ(list.GetItemText(0, 0), CString("r0c0"));
}

// ---- window scroll bars ---------------------------------------------------------------------------

class CtlWindowScroll : public ::testing::Test {
 protected:
  Platform::VirtualClock clock{1'700'000'000'000};
  CNoticeParent wnd;
  void SetUp() override {
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "scrolled", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0,
                             200, 200, nullptr, nullptr));
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    wnd.SetScrollInfo(SB_VERT, &si);
    Platform::PumpUntilIdle();
  }
  // The bar's points in screen coordinates (the window sits at the screen's origin).
  int BarX() const { return 200 - GetSystemMetrics(SM_CXVSCROLL) / 2; }
  int Arrow() const { return GetSystemMetrics(SM_CXVSCROLL); }
  void Mouse(UINT message, int y) {
    Platform::SendMouseInput(message, POINT{BarX(), y});
    Platform::PumpUntilIdle();
  }
};

TEST_F(CtlWindowScroll, ArrowsRepeatWhileHeldAndEndWithEndScroll) {
  Mouse(WM_LBUTTONDOWN, 200 - Arrow() / 2);
  EXPECT_EQ(wnd.scrolls, (std::vector<std::pair<UINT, UINT>>{{WM_VSCROLL, SB_LINEDOWN}}));
  Platform::AdvanceClockAndPump(clock, 399);
  EXPECT_EQ(wnd.scrolls.size(), 1u);
  Platform::AdvanceClockAndPump(clock, 1 + 50 * 3);
  EXPECT_EQ(wnd.scrolls.size(), 5u);
  Mouse(WM_LBUTTONUP, 200 - Arrow() / 2);
  EXPECT_EQ(wnd.scrolls.back(), (std::pair<UINT, UINT>{WM_VSCROLL, SB_ENDSCROLL}));
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_EQ(wnd.scrolls.size(), 6u);
  // The window decides the position; the bar did not move it.
  EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 0);
  // The top arrow and the page area below the thumb.
  wnd.Clear();
  Mouse(WM_LBUTTONDOWN, Arrow() / 2);
  Mouse(WM_LBUTTONUP, Arrow() / 2);
  Mouse(WM_LBUTTONDOWN, 150);
  Mouse(WM_LBUTTONUP, 150);
  EXPECT_EQ(wnd.scrolls, (std::vector<std::pair<UINT, UINT>>{{WM_VSCROLL, SB_LINEUP},
                                                             {WM_VSCROLL, SB_ENDSCROLL},
                                                             {WM_VSCROLL, SB_PAGEDOWN},
                                                             {WM_VSCROLL, SB_ENDSCROLL}}));
}

TEST_F(CtlWindowScroll, DraggingTheThumbTracksThenSetsThePosition) {
  // Thumb at the top: arrow..arrow+thumb.
  const int thumbY = Arrow() + 3;
  Mouse(WM_LBUTTONDOWN, thumbY);
  EXPECT_TRUE(wnd.scrolls.empty());
  const int track = 200 - 2 * Arrow();
  Mouse(WM_MOUSEMOVE, thumbY + track / 2);
  Mouse(WM_MOUSEMOVE, thumbY + track);  // past the end: clamped to the last position
  Mouse(WM_LBUTTONUP, thumbY + track);
  ASSERT_EQ(wnd.scrolls.size(), 4u);
  EXPECT_EQ(wnd.scrolls[0].second, static_cast<UINT>(SB_THUMBTRACK));
  EXPECT_NEAR(wnd.scrollPositions[0], 50, 6);
  EXPECT_EQ(wnd.scrolls[1].second, static_cast<UINT>(SB_THUMBTRACK));
  EXPECT_EQ(wnd.scrollPositions[1], 90);
  EXPECT_EQ(wnd.scrolls[2].second, static_cast<UINT>(SB_THUMBPOSITION));
  EXPECT_EQ(wnd.scrollPositions[2], 90);
  EXPECT_EQ(wnd.scrolls[3].second, static_cast<UINT>(SB_ENDSCROLL));
  SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  wnd.GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS);
  EXPECT_EQ(si.nTrackPos, 90);
}

TEST_F(CtlWindowScroll, InfoIsClampedAndTheBarComesAndGoesWithTheRange) {
  struct Case {
    SCROLLINFO set;
    int pos;
    bool shown;
  };
  const Case cases[] = {
      {{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 500, 0}, 90, true},
      {{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, -3, 0}, 0, true},
      {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0}, 0, false},
      {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0}, 0, true},
      {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 20, 5, 18, 0}, 16, true},
  };
  for (const auto& c : cases) {
    SCROLLINFO set = c.set;
    wnd.SetScrollInfo(SB_VERT, &set);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), c.pos);
    EXPECT_EQ((wnd.GetStyle() & WS_VSCROLL) != 0, c.shown);
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.Width(), c.shown ? 200 - GetSystemMetrics(SM_CXVSCROLL) : 200);
  }
  EXPECT_EQ(wnd.GetScrollLimit(SB_VERT), 16);
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetScrollBarInfo(wnd.GetSafeHwnd(), OBJID_VSCROLL, &info));
  EXPECT_EQ(info.rcScrollBar.left, 200 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(info.rcScrollBar.bottom, 200);
  ASSERT_TRUE(GetScrollBarInfo(wnd.GetSafeHwnd(), OBJID_HSCROLL, &info));
  EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);  // no horizontal bar
  // The bar is drawn in the frame.
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(wnd.GetSafeHwnd());
  const bool barDrawn = std::any_of(drawn.rects.begin(), drawn.rects.end(), [](const Platform::RecordedRect& r) {
    return r.rect.left >= 200 - GetSystemMetrics(SM_CXVSCROLL) && r.rect.right <= 200;
  });
  EXPECT_TRUE(barDrawn);
}

// WS_EX_LEFTSCROLLBAR puts the vertical bar on the client's left: the client moves right by the
// bar's width, the bar's strip answers the hit test and the arrows there scroll, and it is drawn there.
TEST(CtlWindowScrollLeft, TheLeftScrollBarStandsLeftOfTheClientAndActsThere) {
  Platform::VirtualClock clock{1'700'000'000'000};
  CNoticeParent wnd;
  ASSERT_TRUE(wnd.CreateEx(WS_EX_LEFTSCROLLBAR, AfxRegisterWndClass(CS_DBLCLKS), "left bar",
                           WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 200, nullptr, nullptr));
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  wnd.SetScrollInfo(SB_VERT, &si);
  Platform::PumpUntilIdle();
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  CRect client;
  wnd.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200 - bar);
  CPoint origin(0, 0);
  wnd.ClientToScreen(&origin);
  EXPECT_EQ(origin, CPoint(bar, 0));
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetScrollBarInfo(wnd.GetSafeHwnd(), OBJID_VSCROLL, &info));
  EXPECT_EQ(CRect(info.rcScrollBar), CRect(0, 0, bar, 200));
  EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(bar / 2, 100)), HTVSCROLL);
  EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(200 - bar / 2, 100)), HTCLIENT);
  // The lower arrow, at the strip's foot.
  Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{bar / 2, 200 - bar / 2});
  Platform::PumpUntilIdle();
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{bar / 2, 200 - bar / 2});
  Platform::PumpUntilIdle();
  EXPECT_EQ(wnd.scrolls, (std::vector<std::pair<UINT, UINT>>{{WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_ENDSCROLL}}));
  Platform::ResetRecording(wnd.GetSafeHwnd());
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  const Platform::Recording drawn = Platform::GetRecording(wnd.GetSafeHwnd());
  const auto within = [&](int left, int right) {
    return std::any_of(drawn.rects.begin(), drawn.rects.end(), [&](const Platform::RecordedRect& r) {
      return r.rect.left >= left && r.rect.right <= right && r.rect.bottom - r.rect.top > 2 * bar;
    });
  };
  EXPECT_TRUE(within(0, bar));  // the bar's track
  EXPECT_FALSE(within(200 - bar, 200));
}

TEST(CtlScrollBar, ControlSendsToItsParentWithItsHandle) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 210, 26), &parent, 7));
  bar.SetScrollRange(0, 10);
  bar.SetScrollPos(4);
  EXPECT_EQ(bar.GetScrollPos(), 4);
  bar.SetScrollPos(40);
  EXPECT_EQ(bar.GetScrollPos(), 10);
  Platform::PumpUntilIdle();
  Click(bar.GetSafeHwnd(), POINT{205 - 10, 8});  // right arrow
  EXPECT_EQ(parent.scrolls, (std::vector<std::pair<UINT, UINT>>{{WM_HSCROLL, SB_LINERIGHT}, {WM_HSCROLL, SB_ENDSCROLL}}));
  int lo = -1, hi = -1;
  bar.GetScrollRange(&lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 10);
  // Its parts as an accessibility reader sees them: the arrows, and a thumb at the far end.
  SCROLLBARINFO info{};
  info.cbSize = 12;
  EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
  info.cbSize = sizeof(info);
  ASSERT_EQ(bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info)), 1);
  EXPECT_EQ(info.dxyLineButton, 16);
  EXPECT_EQ(info.xyThumbBottom, 200 - 16);
  EXPECT_GT(info.xyThumbTop, 16);
  EXPECT_EQ(info.rcScrollBar.right - info.rcScrollBar.left, 200);
  EXPECT_EQ(info.rgstate[0], 0u);
  bar.EnableScrollBar(ESB_DISABLE_BOTH);
  bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE, static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
}

}  // namespace

namespace {

// A header subclassed the way the program's report lists do it: every item it is given becomes
// owner-drawn, and it draws the captions itself.
class COwnerHeader : public CHeaderCtrl {
 public:
  std::vector<UINT> drawn;
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }

 protected:
  afx_msg LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam) {
    reinterpret_cast<HDITEM*>(lParam)->mask |= HDI_FORMAT;
    reinterpret_cast<HDITEM*>(lParam)->fmt |= HDF_OWNERDRAW;
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerHeader, CHeaderCtrl)
  ON_MESSAGE(HDM_INSERTITEMA, OnInsertItem)
END_MESSAGE_MAP()

// A list that keeps the header's width changes to itself, without the default handling.
class CWidthList : public CListCtrl {
 public:
  std::vector<int> widths;

 protected:
  afx_msg void OnItemChanged(NMHDR* hdr, LRESULT* result) {
    auto* nm = reinterpret_cast<NMHEADER*>(hdr);
    if (nm->pitem && (nm->pitem->mask & HDI_WIDTH)) widths.push_back(nm->pitem->cxy);
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWidthList, CListCtrl)
  ON_NOTIFY(HDN_ITEMCHANGEDA, 0, OnItemChanged)
END_MESSAGE_MAP()

TEST(CtlListSubclassed, AnOwnerDrawnHeaderAndAListThatKeepsHeaderNoticesStillWork) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CWidthList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 300, 200), &parent, 44));
  COwnerHeader header;
  ASSERT_TRUE(header.SubclassWindow(list.GetHeaderCtrl()->GetSafeHwnd()));
  EXPECT_EQ(list.GetHeaderCtrl(), &header);
  list.InsertColumn(0, "Code", LVCFMT_LEFT, 120);
  list.InsertColumn(1, "Price", LVCFMT_RIGHT, 120);
  list.SetItemCount(5);
  Platform::PumpUntilIdle();
  EXPECT_EQ(header.drawn, (std::vector<UINT>{0, 1}));
  EXPECT_FALSE(list.GetStyle() & WS_HSCROLL);
  // Widening a column past the client goes through the list's own handler, and the list still
  // grows its horizontal range.
  list.SetColumnWidth(1, 400);
  EXPECT_EQ(list.widths, std::vector<int>{400});
  EXPECT_TRUE(list.GetStyle() & WS_HSCROLL);
  SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
  list.GetScrollInfo(SB_HORZ, &si);
  EXPECT_EQ(si.nMax, 519);
  header.UnsubclassWindow();
}

}  // namespace

namespace {

// A list that lets the control paint into an off-screen bitmap first, as double-buffering owners do.
class CBufferedList : public CListCtrl {
 public:
  Platform::Recording offscreen;

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = mem.SelectObject(&bitmap);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);
    offscreen = Platform::GetBitmapRecording(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBufferedList, CListCtrl)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(CtlListBuffered, TheControlPaintsIntoTheDcItIsGiven) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CBufferedList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 300, 200), &parent, 45));
  list.InsertColumn(0, "Code", LVCFMT_LEFT, 120);
  list.SetItemCount(3);
  list.Invalidate();
  Platform::PumpUntilIdle();
  EXPECT_NE(list.offscreen.FindText("r2c0"), nullptr);
  EXPECT_NE(Platform::GetRecording(list.GetSafeHwnd()).FindText("r2c0"), nullptr);  // carried over by the blit
}

}  // namespace

// A list laid out inside a parent that is not shown yet (a page built before it opens) counts
// the rows that fit under its header, as it does once shown.
TEST_F(CtlList, RowsPerPageCountTheHeaderWhileTheParentIsHidden) {
  Make(LVS_OWNERDATA, 0, 50);
  parent.ShowWindow(SW_HIDE);
  list.SetFont(list.GetFont());  // laid out again while hidden
  const int hidden = list.GetCountPerPage();
  parent.ShowWindow(SW_SHOW);
  Platform::PumpUntilIdle();
  ASSERT_GT(Row(0).top, 0) << "the rows start under the header";
  EXPECT_EQ(hidden, (200 - Row(0).top) / (Row(0).bottom - Row(0).top));
  EXPECT_EQ(hidden, list.GetCountPerPage());
}

namespace {

// A header that lays itself out from a font it has not measured (no height at all), as the
// program's report headers do before theirs is set; the list makes it as tall as its captions.
class CUnmeasuredHeader : public CHeaderCtrl {
 protected:
  afx_msg LRESULT OnLayout(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    *layout->pwpos = WINDOWPOS{GetSafeHwnd(), nullptr, layout->prc->left, layout->prc->top,
                               layout->prc->right - layout->prc->left, 0, SWP_NOZORDER | SWP_NOACTIVATE};
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUnmeasuredHeader, CHeaderCtrl)
  ON_MESSAGE(HDM_LAYOUT, OnLayout)
END_MESSAGE_MAP()

// The header's height changes after the list was made (the list grows it over its own layout,
// also one a bar coming or going starts; its font grows): the page of rows the scroll bar and the
// list give is the rows that stand whole under the header as it is now, and the bottom of the
// scroll range shows the last row whole.
TEST(CtlListHeaderHeight, ThePageIsTheRowsThatFitUnderTheHeaderAsItStands) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CUnmeasuredHeader header;  // before the list: gone with the list's window first
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 300, 200), &parent, 46));
  ASSERT_TRUE(header.SubclassWindow(list.GetHeaderCtrl()->GetSafeHwnd()));
  list.InsertColumn(0, "Code", LVCFMT_LEFT, 120);
  list.SetItemCount(40);
  CFont tallCaptions, tallRows;
  ASSERT_TRUE(tallCaptions.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Sans"));
  ASSERT_TRUE(tallRows.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Sans"));
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const auto wholeRows = [&] {
    CRect client, placed, first;
    list.GetClientRect(&client);
    header.GetWindowRect(&placed);
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    return (client.Height() - placed.Height()) / first.Height();
  };
  const Case cases[] = {
      {"a row more than a page, the bar coming with it", [&] {
         list.SetItemCount(1);
         Platform::PumpUntilIdle();
         ASSERT_FALSE(list.GetStyle() & WS_VSCROLL);
         list.SetItemCount(wholeRows() + 1);
       }},
      {"laid out again at a new size", [&] { list.MoveWindow(0, 0, 300, 190); }},
      {"its header's font grown, then a row more", [&] {
         header.SetFont(&tallCaptions);
         list.SetItemCount(41);
       }},
      {"the list's font set", [&] { list.SetFont(&tallRows); }},
  };
  for (const Case& c : cases) {
    c.act();
    Platform::PumpUntilIdle();
    CRect client, placed, first;
    list.GetClientRect(&client);
    header.GetWindowRect(&placed);
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    ASSERT_GT(placed.Height(), 0) << c.what;
    ASSERT_EQ(first.top, placed.Height()) << c.what << ": the rows start under the header";
    const int whole = wholeRows();
    EXPECT_TRUE(list.GetStyle() & WS_VSCROLL) << c.what;
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    list.GetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(static_cast<int>(si.nPage), whole) << c.what;
    EXPECT_EQ(list.GetCountPerPage(), whole) << c.what;
    list.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    Platform::PumpUntilIdle();
    CRect last;
    list.GetItemRect(list.GetItemCount() - 1, &last, LVIR_BOUNDS);
    EXPECT_LE(last.bottom, client.bottom) << c.what << ": the last row at the bottom of the range";
    EXPECT_GT(last.bottom + first.Height(), client.bottom) << c.what << ": no room left for another row";
    list.SendMessage(WM_VSCROLL, SB_TOP, 0);
  }
  header.UnsubclassWindow();
}

}  // namespace

namespace {

// A parent that says, when asked, that it takes wide notices (or not), and writes down the codes
// and the texts they carry.
class CFormParent : public CWnd {
 public:
  bool wide = true;
  std::vector<UINT> codes;
  std::vector<std::u16string> wideTexts;
  std::vector<std::string> narrowTexts;
  int snapTo = 0;  // a width the parent sets while the header asks to change one

  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "forms", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY) return wide ? NFR_UNICODE : NFR_ANSI;
    if (message != WM_NOTIFY) return CWnd::WindowProc(message, wParam, lParam);
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    codes.push_back(hdr->code);
    if (hdr->code == HDN_ITEMCHANGINGW || hdr->code == HDN_ITEMCHANGEDW) {
      HDITEMW* item = reinterpret_cast<NMHEADERW*>(lParam)->pitem;
      if (item && (item->mask & HDI_TEXT) && item->pszText) wideTexts.emplace_back(item->pszText);
      if (item && snapTo && hdr->code == HDN_ITEMCHANGINGW) item->cxy = snapTo;
    } else if (hdr->code == HDN_ITEMCHANGINGA) {
      HDITEMA* item = reinterpret_cast<NMHEADERA*>(lParam)->pitem;
      if (item && (item->mask & HDI_TEXT) && item->pszText) narrowTexts.emplace_back(item->pszText);
    } else if (hdr->code == TVN_GETDISPINFOW) {
      TVITEMW& item = reinterpret_cast<NMTVDISPINFOW*>(lParam)->item;
      const std::u16string text = u"台積電";
      std::copy_n(text.c_str(), text.size() + 1, item.pszText);
    } else if (hdr->code == TVN_GETDISPINFOA) {
      TVITEMA& item = reinterpret_cast<NMTVDISPINFOA*>(lParam)->item;
      std::strcpy(item.pszText, "2330");
    }
    return 0;
  }
};

}  // namespace

// A parent that answers NFR_UNICODE gets the W forms of the header's and the tree's notices, their
// texts in UTF-16 (and the text it gives comes back whole); the W messages set and read items as
// the A ones do; a narrow parent, or one asked again after it changed its answer, gets the A forms.
TEST(CtlNoticeForms, AParentThatTakesWideNoticesGetsTheirWForms) {
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide);
    CFormParent parent;
    parent.wide = wide;
    ASSERT_TRUE(parent.Make());
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 0, 300, 20), &parent, 3));
    std::u16string caption = u"成交";
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = caption.data();
    item.cxy = 80;
    ASSERT_EQ(header.SendMessage(HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    HDITEMA narrow{};
    char buffer[32] = {};
    narrow.mask = HDI_TEXT | HDI_WIDTH;
    narrow.pszText = buffer;
    narrow.cchTextMax = sizeof buffer;
    ASSERT_TRUE(header.GetItem(0, &narrow));
    EXPECT_STREQ(buffer, "成交");
    EXPECT_EQ(narrow.cxy, 80);
    std::u16string renamed = u"成交價";
    item.pszText = renamed.data();
    item.cxy = 90;
    parent.snapTo = 96;
    ASSERT_TRUE(header.SendMessage(HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    char16_t back[32] = {};
    HDITEMW read{};
    read.mask = HDI_TEXT | HDI_WIDTH;
    read.pszText = back;
    read.cchTextMax = 32;
    ASSERT_TRUE(header.SendMessage(HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)));
    EXPECT_EQ(std::u16string(back), u"成交價");
    EXPECT_EQ(read.cxy, 90);
    if (wide) {
      EXPECT_EQ(parent.codes, (std::vector<UINT>{HDN_ITEMCHANGINGW, HDN_ITEMCHANGEDW}));
      EXPECT_EQ(parent.wideTexts, (std::vector<std::u16string>{u"成交價", u"成交價"}));
    } else {
      EXPECT_EQ(parent.codes, (std::vector<UINT>{HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA}));
      EXPECT_EQ(parent.narrowTexts, (std::vector<std::string>{"成交價"}));
    }

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 300, 200), &parent, 4));
    const HTREEITEM first = tree.InsertItem(LPSTR_TEXTCALLBACK);
    const HTREEITEM second = tree.InsertItem("2317");
    parent.codes.clear();
    tree.SelectItem(first);
    tree.SelectItem(second);
    Platform::PumpUntilIdle();
    const std::vector<UINT> selected =
        wide ? std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW} : std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA};
    std::vector<UINT> changes;
    for (UINT code : parent.codes)
      if (code == TVN_SELCHANGINGW || code == TVN_SELCHANGEDW || code == TVN_SELCHANGINGA || code == TVN_SELCHANGEDA)
        changes.push_back(code);
    EXPECT_EQ(changes, (std::vector<UINT>{selected[0], selected[1], selected[0], selected[1]}));
    // The label asked of the parent is drawn whole.
    const auto drawnLabel = [&](const char* text) {
      Platform::ResetRecording(tree.GetSafeHwnd());
      tree.Invalidate();
      Platform::PumpUntilIdle();
      return Platform::GetRecording(tree.GetSafeHwnd()).FindText(text) != nullptr;
    };
    EXPECT_TRUE(drawnLabel(wide ? "台積電" : "2330"));

    // Told it changed its mind, the parent is asked again.
    parent.wide = !wide;
    EXPECT_EQ(tree.SendMessage(WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(parent.GetSafeHwnd()), NF_REQUERY),
              wide ? NFR_ANSI : NFR_UNICODE);
    EXPECT_TRUE(drawnLabel(wide ? "2330" : "台積電"));
  }
}

// With LVS_EX_LABELTIP the pointer on a label its column cuts short shows the whole label over it;
// a label that fits, a place off the labels, and a list without the style show none.
TEST(CtlListLabelTip, ALabelCutShortShowsWholeUnderThePointer) {
  for (const bool labelTips : {true, false}) {
    SCOPED_TRACE(labelTips);
    CNoticeParent parent;
    ASSERT_TRUE(parent.Make());
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 9));
    if (labelTips) list.SetExtendedStyle(LVS_EX_LABELTIP);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 60);
    list.InsertColumn(1, "Price", LVCFMT_RIGHT, 80);
    list.InsertItem(0, "台灣積體電路製造股份有限公司");
    list.InsertItem(1, "2330");
    Platform::PumpUntilIdle();
    const auto tipShowing = [] {
      for (HWND tip : Platform::FindWindows(TOOLTIPS_CLASS, nullptr))
        if (IsWindowVisible(tip)) return tip;
      return HWND{};
    };
    CRect cut, fits;
    list.GetItemRect(0, &cut, LVIR_BOUNDS);
    list.GetItemRect(1, &fits, LVIR_BOUNDS);
    CPoint onCut(20, cut.CenterPoint().y), onFits(20, fits.CenterPoint().y), onPrice(200, cut.CenterPoint().y);
    list.ClientToScreen(&onCut);
    list.ClientToScreen(&onFits);
    list.ClientToScreen(&onPrice);
    Platform::SendMouseInput(WM_MOUSEMOVE, onCut);
    Platform::PumpUntilIdle();
    const HWND tip = tipShowing();
    EXPECT_EQ(tip != nullptr, labelTips);
    if (tip) {
      EXPECT_NE(Platform::GetRecording(tip).FindText("台灣積體電路製造股份有限公司"), nullptr);
      CRect placed;
      ::GetWindowRect(tip, &placed);
      CPoint labelTop(0, cut.top);
      list.ClientToScreen(&labelTop);
      EXPECT_EQ(placed.top, labelTop.y);
      EXPECT_LE(std::abs(placed.left - labelTop.x), 6);
    }
    Platform::SendMouseInput(WM_MOUSEMOVE, onFits);
    Platform::PumpUntilIdle();
    EXPECT_EQ(tipShowing(), nullptr);
    // The column narrowed under the pointer: the label that fitted is cut now.
    list.SetColumnWidth(0, 24);
    Platform::SendMouseInput(WM_MOUSEMOVE, CPoint(onFits.x - 4, onFits.y));
    Platform::PumpUntilIdle();
    EXPECT_EQ(tipShowing() != nullptr, labelTips);
    list.SetColumnWidth(0, 60);
    Platform::SendMouseInput(WM_MOUSEMOVE, onCut);
    Platform::PumpUntilIdle();
    EXPECT_EQ(tipShowing() != nullptr, labelTips);
    Platform::SendMouseInput(WM_MOUSEMOVE, onPrice);
    Platform::PumpUntilIdle();
    EXPECT_EQ(tipShowing(), nullptr);
    list.DestroyWindow();
    EXPECT_TRUE(Platform::FindWindows(TOOLTIPS_CLASS, nullptr).empty());
  }
}

// Only the report view has column headers: a list made in another view shows none until it is
// put in the report view, and LVS_NOCOLUMNHEADER drops them there too.
TEST(CtlListHeaderByView, OnlyTheReportViewShowsItsColumnHeaders) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_LIST, CRect(0, 0, 300, 200), &parent, 9));
  list.InsertColumn(0, "Code", LVCFMT_LEFT, 80);
  list.InsertItem(0, "2330");
  Platform::PumpUntilIdle();
  const auto headerShown = [&] {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    CRect r;
    if (header) header->GetWindowRect(&r);
    return header && header->IsWindowVisible() && r.Height() > 0;
  };
  EXPECT_FALSE(headerShown());
  list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(headerShown());
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  EXPECT_GT(row.top, 0);  // under the header
  list.ModifyStyle(0, LVS_NOCOLUMNHEADER);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(headerShown());
}
