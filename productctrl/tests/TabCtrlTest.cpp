// The painted tab strip and the composite tab window: picks relayed to the parent, decorated
// selections, the drop list's size by tab count, the lock box, swaps by dragging and the scroll
// buttons' states.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CKorvixDrawTabCtrl.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixTabCtrlWnd.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ProductTestSupport.h"
#include "TestSupport.h"
#include "platform/Image.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

std::string TabTestText(CTabCtrl& tabs, int index) {
  char buffer[256] = {0};
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 256;
  tabs.GetItem(index, &item);
  return buffer;
}

CString TabTestNumbered(const char* stem, int n) {
  CString text;
  text.Format("%s%d", stem, n);
  return text;
}

COLORREF TabTestPalette(uint32_t entry) { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry); }

class TabTest : public ::testing::Test {
 protected:
  // Distinct palette colours for the texts the tests look for; the palette is shared, so the old
  // values come back afterwards.
  static constexpr uint32_t kEntries[] = {298, 300, 306, 320, 326};
  void SetUp() override {
    // Buttons an earlier test left down would spoil the drag flags: release them off every window.
    for (UINT up : {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP}) Platform::SendMouseInput(up, POINT{-30000, -30000});
    CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    for (size_t i = 0; i < std::size(kEntries); ++i) {
      saved[i] = palette->GetColor(kEntries[i]);
      palette->SetColor(kEntries[i], RGB(200, 10 + 20 * static_cast<int>(i), 7));
    }
    ASSERT_TRUE(MakeTopWindow(panel, "panel", CRect(100, 100, 700, 300)));
  }
  void TearDown() override {
    if (::IsWindow(window.m_hWnd)) window.DestroyWindow();
    if (::IsWindow(strip.m_hWnd)) strip.DestroyWindow();
    panel.DestroyWindow();
    Platform::PumpUntilIdle();
    CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    for (size_t i = 0; i < std::size(kEntries); ++i) palette->SetColor(kEntries[i], saved[i]);
  }
  COLORREF saved[std::size(kEntries)] = {};
  void MakeWindow(const std::vector<const char*>& names, int width = 500) {
    ASSERT_TRUE(window.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 24), &panel, 5));
    window.DeleteAllTabItem();
    for (const char* name : names) window.InsertTabItem(name);
    Platform::PumpUntilIdle();
  }
  void MakeStrip(int count, int width = 400) {
    ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 24), &panel, 1));
    for (int i = 0; i < count; ++i) {
      CString name;
      name.Format("Tab%02d", i);
      strip.InsertItemEx(name);
    }
    Platform::PumpUntilIdle();
  }
  POINT Screen(CWnd& wnd, POINT p) {
    ::ClientToScreen(wnd.m_hWnd, &p);
    return p;
  }
  POINT TabCentre(CKorvixDrawTabCtrl& tabs, int index) {
    CRect r;
    tabs.GetItemRect(index, &r);
    return Screen(tabs, r.CenterPoint());
  }
  void ClickAt(POINT screen) {
    Platform::SendMouseInput(WM_MOUSEMOVE, screen);
    Platform::SendMouseInput(WM_LBUTTONDOWN, screen);
    Platform::SendMouseInput(WM_LBUTTONUP, screen);
    Platform::PumpUntilIdle();
  }
  KeptNoticeWnd panel{{WM_KORVIX_TAB_CHANGE, WM_KORVIX_TAB_SWAP,
                       WM_KORVIX_TAB_BTN_DISABLE, WM_KORVIX_BTN_CLICK}};
  CKorvixTabCtrlWnd window;
  CKorvixDrawTabCtrl strip;
};

TEST_F(TabTest, SelectingDecoratesTheTabButTheListAndNamesStayPlain) {
  MakeWindow({"X", "Y", "Z"});
  EXPECT_EQ(window.GetTabItemSel(), -1);
  window.SetTabSel(1, "");
  EXPECT_EQ(TabTestText(window.GetTabCtrl(), 1), "Y");
  window.SetTabSel(2, "A");
  EXPECT_EQ(window.GetTabItemSel(), 2);
  EXPECT_EQ(window.GetTabCtrl().GetCurSel(), 2);
  EXPECT_EQ(TabTestText(window.GetTabCtrl(), 2), " Z( A )");
  EXPECT_EQ(window.GetTabCtrl().GetTabIndexName(2), CString("Z"));
  window.DoShowDropDownList();
  ASSERT_NE(window.GetDropDownDlg(), nullptr);
  const auto& listed = window.GetDropDownDlg()->GetList().GetStrings();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[2], CString("Z"));
  // An index past the tabs is stored but adds no decorated tab.
  window.SetTabSel(7, "B");
  EXPECT_EQ(window.GetTabItemSel(), 7);
  EXPECT_EQ(window.GetTabItemCount(), 3);
  EXPECT_EQ(TabTestText(window.GetTabCtrl(), 2), " Z( A )");
}

TEST_F(TabTest, AStripClickIsReportedAndTheSelectionWaitsForTheParent) {
  MakeWindow({"X", "Y", "Z"});
  window.SetTabSel(0, "");
  Platform::PumpUntilIdle();
  panel.notices.clear();
  ClickAt(TabCentre(window.GetTabCtrl(), 2));
  EXPECT_EQ(panel.Of(WM_KORVIX_TAB_CHANGE), (std::vector<KeptNoticeWnd::Notice>{{WM_KORVIX_TAB_CHANGE, 2, 0}}));
  EXPECT_EQ(window.GetTabItemSel(), 0);
  window.SetTabSel(2, "");
  EXPECT_EQ(window.GetTabItemSel(), 2);
}

TEST_F(TabTest, TheDropListIsSizedByTheTabCount) {
  struct Case {
    int tabs;
    int columns;
    int width;
    int height;
  } cases[] = {{12, 2, 244, 186}, {40, 3, 364, 394}, {0, 1, 124, 30}, {9, 1, 124, 264}};
  std::vector<CString> names;
  for (int i = 0; i < 40; ++i) names.push_back(TabTestNumbered("T", i));
  for (const auto& c : cases) {
    CKorvixTabCtrlWnd tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 24), &panel, 6));
    for (int i = 0; i < c.tabs; ++i) tabs.InsertTabItem(names[static_cast<size_t>(i)]);
    tabs.OnBtnClick(0, 0);
    CKorvixDropDownDlg* list = tabs.GetDropDownDlg();
    ASSERT_NE(list, nullptr) << c.tabs;
    CRect r;
    list->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), c.width) << c.tabs;
    EXPECT_EQ(r.Height(), c.height) << c.tabs;
    EXPECT_EQ(list->GetList().GetHeaderCtrl()->GetItemCount(), c.columns) << c.tabs;
    // The list opens at the window's bottom-left corner.
    CRect own;
    tabs.GetWindowRect(&own);
    EXPECT_EQ(r.TopLeft(), CPoint(own.left, own.bottom)) << c.tabs;
    tabs.DestroyWindow();
  }
}

TEST_F(TabTest, APickFromTheDropListIsReportedAndTheListGoes) {
  MakeWindow({"A", "B", "C", "D", "E", "F"});
  window.DoShowDropDownList();
  CKorvixDropDownDlg* first = window.GetDropDownDlg();
  ASSERT_NE(first, nullptr);
  const HWND firstHwnd = first->GetSafeHwnd();
  // Opening again replaces the list.
  window.DoShowDropDownList();
  CKorvixDropDownDlg* second = window.GetDropDownDlg();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(firstHwnd));
  // Esc from the list is not the window's business: the list stays.
  second->SendMessage(WM_KORVIX_DROPDOWN_KEY, VK_ESCAPE, 0);
  EXPECT_EQ(window.GetDropDownDlg(), second);
  panel.notices.clear();
  const HWND secondHwnd = second->GetSafeHwnd();
  second->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, 4);
  EXPECT_EQ(panel.Of(WM_KORVIX_TAB_CHANGE), (std::vector<KeptNoticeWnd::Notice>{{WM_KORVIX_TAB_CHANGE, 4, 0}}));
  EXPECT_EQ(window.GetDropDownDlg(), nullptr);
  EXPECT_FALSE(::IsWindowVisible(secondHwnd));
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(secondHwnd));
  // Enter chooses the highlighted item: the stored selection's.
  window.SetTabSel(2, "");
  window.DoShowDropDownList();
  panel.notices.clear();
  window.GetDropDownDlg()->SendMessage(WM_KORVIX_DROPDOWN_KEY, VK_RETURN, 0);
  EXPECT_EQ(panel.Of(WM_KORVIX_TAB_CHANGE), (std::vector<KeptNoticeWnd::Notice>{{WM_KORVIX_TAB_CHANGE, 2, 0}}));
  EXPECT_EQ(window.GetDropDownDlg(), nullptr);
  // A close request deletes; a choice without a list still reports.
  window.DoShowDropDownList();
  window.SendMessage(WM_KORVIX_DROPDOWN_CLOSE, static_cast<WPARAM>(-1), 1);
  EXPECT_EQ(window.GetDropDownDlg(), nullptr);
  panel.notices.clear();
  window.SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 0, 1);
  EXPECT_EQ(panel.Of(WM_KORVIX_TAB_CHANGE).size(), 1u);
}

TEST_F(TabTest, LockBoxClicksToggleAndReport) {
  window.SetIsShowLockSortBtn(TRUE);
  MakeWindow({"X"});
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const CRect box = window.GetLockBtnCheckBoxPos();
  EXPECT_EQ(box, CRect(410, 4, 425, 19));
  CRect placed;
  window.GetLockButton().GetBtnPos(placed);
  EXPECT_EQ(placed, box);
  panel.notices.clear();
  ClickAt(Screen(window, box.CenterPoint()));
  ClickAt(Screen(window, box.CenterPoint()));
  EXPECT_EQ(panel.Of(WM_KORVIX_BTN_CLICK),
            (std::vector<KeptNoticeWnd::Notice>{{WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(-3), 1},
                                                {WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(-3), 0}}));
  panel.notices.clear();
  window.SetIsLockSort(5);
  EXPECT_TRUE(window.GetIsLockSort());
  EXPECT_TRUE(window.GetLockButton().GetIsChoiced());
  EXPECT_TRUE(panel.Of(WM_KORVIX_BTN_CLICK).empty());
  Platform::PumpUntilIdle();
  // Read at once: the strip's later report repaints only the buttons' corner.
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Platform::Recording shown = Platform::GetRecording(window.m_hWnd);
  ASSERT_NE(shown.FindText("欄位鎖定"), nullptr);
  EXPECT_EQ(shown.FindText("欄位鎖定")->color, TabTestPalette(326));
}

TEST_F(TabTest, AHiddenLockBoxHasNoPlace) {
  MakeWindow({"X"});
  Platform::PumpUntilIdle();
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CRect placed(1, 1, 1, 1);
  window.GetLockButton().GetBtnPos(placed);
  EXPECT_TRUE(placed.IsRectNull());
  EXPECT_EQ(Platform::GetRecording(window.m_hWnd).FindText("欄位鎖定"), nullptr);
  // The strip leaves 60 pixels for the buttons and 95 for the box.
  CRect strip;
  window.GetTabCtrl().GetWindowRect(&strip);
  window.ScreenToClient(&strip);
  EXPECT_EQ(strip, CRect(60, 0, 405, 24));
}

TEST_F(TabTest, ScrollButtonsFollowWhichEndsAreInView) {
  MakeWindow({"X", "Y"});
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(window.GetButton(1).GetDisable());
  EXPECT_TRUE(window.GetButton(2).GetDisable());
  for (int i = 0; i < 30; ++i) window.InsertTabItem(TabTestNumbered("Tab number ", i));
  window.GetTabCtrl().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(window.GetButton(1).GetDisable());
  EXPECT_FALSE(window.GetButton(2).GetDisable());
  window.OnBtnClick(static_cast<WPARAM>(-2), 0);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(window.GetButton(1).GetDisable());
  CRect first;
  window.GetTabCtrl().GetItemRect(0, &first);
  EXPECT_LT(first.left, 0);
  window.OnBtnClick(static_cast<WPARAM>(-1), 0);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(window.GetButton(1).GetDisable());
}

TEST_F(TabTest, StripReportsBothEndsInViewAtEveryPaint) {
  MakeStrip(3);
  panel.notices.clear();
  strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  const auto reports = panel.Of(WM_KORVIX_TAB_BTN_DISABLE);
  ASSERT_GE(reports.size(), 2u);
  for (const auto& r : reports) EXPECT_EQ(r, (KeptNoticeWnd::Notice{WM_KORVIX_TAB_BTN_DISABLE, 1, 1}));
  CRect button(1, 1, 1, 1);
  strip.GetScrollButton(0).GetBtnPos(button);
  EXPECT_TRUE(button.IsRectEmpty());
  EXPECT_EQ(strip.GetVisibleRight(), 400);
}

TEST_F(TabTest, OverflowingTabsGetTheTwoButtonsAtTheRight) {
  MakeStrip(40);
  strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CRect right, left;
  strip.GetScrollButton(0).GetBtnPos(right);
  strip.GetScrollButton(1).GetBtnPos(left);
  EXPECT_EQ(right.right, 400);
  EXPECT_EQ(left.right, right.left);
  EXPECT_EQ(left.Width(), right.Width());
  EXPECT_EQ(strip.GetVisibleRight(), left.left);
  EXPECT_TRUE(strip.GetScrollButton(1).GetDisable());
  EXPECT_FALSE(strip.GetScrollButton(0).GetDisable());
  // A click on the right button scrolls the strip by one tab.
  CRect before;
  strip.GetItemRect(1, &before);
  ClickAt(Screen(strip, right.CenterPoint()));
  CRect after;
  strip.GetItemRect(1, &after);
  EXPECT_EQ(after.left, 0);
  EXPECT_LT(after.left, before.left);
  // A resize takes the buttons away until the next paint.
  strip.MoveWindow(0, 0, 390, 24);
  strip.GetScrollButton(0).GetBtnPos(right);
  EXPECT_TRUE(right.IsRectEmpty());
}

TEST_F(TabTest, HoldingAScrollButtonKeepsScrolling) {
  Platform::VirtualClock clock{1'700'000'000'000};
  MakeStrip(40);
  strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  CRect right;
  strip.GetScrollButton(0).GetBtnPos(right);
  const POINT held = Screen(strip, right.CenterPoint());
  Platform::SendMouseInput(WM_MOUSEMOVE, held);
  Platform::SendMouseInput(WM_LBUTTONDOWN, held);
  Platform::PumpUntilIdle();
  Platform::AdvanceClockAndPump(clock, 1001);
  CRect fourth;
  strip.GetItemRect(3, &fourth);
  EXPECT_EQ(fourth.left, 0);
  Platform::SendMouseInput(WM_LBUTTONUP, held);
  Platform::PumpUntilIdle();
  Platform::AdvanceClockAndPump(clock, 2000);
  strip.GetItemRect(3, &fourth);
  EXPECT_EQ(fourth.left, 0);
}

TEST_F(TabTest, DraggingTheSecondTabOntoTheFirstSwapsThem) {
  MakeStrip(3);
  panel.notices.clear();
  const POINT second = TabCentre(strip, 1);
  const POINT first = TabCentre(strip, 0);
  Platform::SendMouseInput(WM_MOUSEMOVE, second);
  Platform::SendMouseInput(WM_LBUTTONDOWN, second);
  Platform::SendMouseInput(WM_MOUSEMOVE, first);
  Platform::SendMouseInput(WM_MOUSEMOVE, first);
  Platform::SendMouseInput(WM_LBUTTONUP, first);
  Platform::PumpUntilIdle();
  EXPECT_EQ(panel.Of(WM_KORVIX_TAB_SWAP), (std::vector<KeptNoticeWnd::Notice>{{WM_KORVIX_TAB_SWAP, 1, 0}}));
  EXPECT_EQ(strip.GetTabIndexName(0), CString("Tab01"));
  EXPECT_EQ(TabTestText(strip, 0), "Tab01");
  EXPECT_EQ(strip.GetTabIndexByItemName("Tab00"), 1);
  // Out-of-range swaps change nothing and tell nobody.
  panel.notices.clear();
  strip.SwapItem(0, 3);
  EXPECT_TRUE(panel.Of(WM_KORVIX_TAB_SWAP).empty());
}

TEST_F(TabTest, StoredSelectionDecidesThePressedLook) {
  MakeStrip(3);
  strip.SetTabSelIndex(1);
  Platform::PumpUntilIdle();
  const COLORREF pressed = TabTestPalette(306);
  Platform::Recording shown = Platform::GetRecording(strip.m_hWnd);
  ASSERT_NE(shown.FindText("Tab01"), nullptr);
  EXPECT_EQ(shown.FindText("Tab01")->color, pressed);
  EXPECT_NE(shown.FindText("Tab00")->color, pressed);
  strip.SetTabSelIndex(-1);
  strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  shown = Platform::GetRecording(strip.m_hWnd);
  for (const char* name : {"Tab00", "Tab01", "Tab02"}) {
    ASSERT_NE(shown.FindText(name), nullptr);
    EXPECT_NE(shown.FindText(name)->color, pressed) << name;
  }
  // Past the tabs: the control keeps its selection, the index is stored.
  strip.SetTabSelIndex(1);
  strip.SetTabSelIndex(3);
  EXPECT_EQ(strip.GetCurSel(), 1);
  EXPECT_EQ(strip.GetTabSelIndex(), 3);
  EXPECT_EQ(strip.GetTabIndexByItemName(""), -1);
  EXPECT_EQ(strip.GetTabIndexName(3), CString());
}

TEST_F(TabTest, AChosenTabBeyondTheViewIsScrolledInAndPaintedPressed) {
  // The page's tab window may choose before its owner gives it a size.
  const struct {
    int chosen;
    bool sizedLater;
  } cases[] = {{30, false}, {2, false}, {39, true}};
  const COLORREF pressed = TabTestPalette(306);
  for (const auto& c : cases) {
    std::vector<const char*> names;
    std::vector<std::string> kept;
    for (int i = 0; i < 40; ++i) kept.push_back(TabTestNumbered("Tab", i).GetString());
    for (const std::string& name : kept) names.push_back(name.c_str());
    MakeWindow(names, c.sizedLater ? 0 : 500);
    CKorvixDrawTabCtrl& tabs = window.GetTabCtrl();
    if (!c.sizedLater) {
      // Scrolled away from the start first, so that a choice on the left must move back.
      for (int i = 0; i < 10; ++i) tabs.ScrollRight();
    }
    window.SetTabSel(c.chosen, "");
    if (c.sizedLater) window.MoveWindow(0, 0, 500, 24, TRUE);
    Platform::PumpUntilIdle();
    const CString name = TabTestNumbered("Tab", c.chosen);
    const Platform::Recording shown = Platform::GetRecording(tabs.m_hWnd);
    const auto* text = shown.FindText(name.GetString());
    ASSERT_NE(text, nullptr) << name.GetString();
    EXPECT_EQ(text->color, pressed) << name.GetString();
    CRect item;
    tabs.GetItemRect(c.chosen, &item);
    EXPECT_GE(item.left, 0) << name.GetString();
    EXPECT_LE(item.right, tabs.GetVisibleRight()) << name.GetString();
    window.DestroyWindow();
    Platform::PumpUntilIdle();
  }
}

TEST_F(TabTest, StylesSetTheColoursAndWhereTheLineRuns) {
  MakeStrip(2);
  struct Case {
    CKorvixDrawTabCtrl::EnStyle style;
    COLORREF edge;
    bool lineAtTop;
  } cases[] = {{CKorvixDrawTabCtrl::eStyleF7, RGB(0, 128, 192), true},
               {CKorvixDrawTabCtrl::eStyleDefault, RGB(80, 80, 80), true},
               {CKorvixDrawTabCtrl::eStyleF3, RGB(2, 88, 151), false}};
  for (const auto& c : cases) {
    strip.SetIsPosDown(TRUE);
    strip.SetTabStyle(c.style);
    EXPECT_EQ(strip.GetBtnEdgeColor(), c.edge) << c.style;
    strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Platform::Recording shown = Platform::GetRecording(strip.m_hWnd);
    const int lineRow = c.lineAtTop ? 0 : 23;
    bool found = false;
    for (const auto& r : shown.rects)
      found = found || (r.color == c.edge && r.rect.top == lineRow && r.rect.bottom == lineRow + 1 && r.rect.right == 400);
    EXPECT_TRUE(found) << c.style;
  }
  // Another value is kept but changes no colour.
  strip.SetTabStyle(static_cast<CKorvixDrawTabCtrl::EnStyle>(7));
  EXPECT_EQ(strip.GetTabStyle(), 7);
  EXPECT_EQ(strip.GetBtnEdgeColor(), RGB(2, 88, 151));
}

}  // namespace

// The looks' captions: the chosen tab yellow, the others bright grey (white in the F7 look, light
// red under the mouse in the F3 look); the F7 look parts its tabs with a blue and a dark line.
TEST_F(TabTest, EachLookColoursItsCaptionsAndTheF7LookPartsItsTabs) {
  MakeStrip(3);
  strip.SetTabSelIndex(1);
  const auto shown = [&] {
    strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    return Platform::GetRecording(strip.m_hWnd);
  };
  for (auto style : {CKorvixDrawTabCtrl::eStyleDefault, CKorvixDrawTabCtrl::eStyleF7, CKorvixDrawTabCtrl::eStyleF3}) {
    SCOPED_TRACE(style);
    strip.SetTabStyle(style);
    const Platform::Recording r = shown();
    ASSERT_NE(r.FindText("Tab01"), nullptr);
    EXPECT_EQ(r.FindText("Tab01")->color, TabTestPalette(306));
    EXPECT_EQ(r.FindText("Tab00")->color, TabTestPalette(style == CKorvixDrawTabCtrl::eStyleF7 ? 298 : 300));
    // each dark line with the blue one just right of it (the chosen tab, drawn after the first,
    // covers the first's blue line)
    int dark = 0, pairs = 0;
    for (const auto& line : r.lines) {
      if (line.color != RGB(20, 20, 20) || line.from.x != line.to.x) continue;
      ++dark;
      for (const auto& other : r.lines) pairs += other.color == RGB(0, 128, 192) && other.from.x == line.from.x + 1;
    }
    const bool f7 = style == CKorvixDrawTabCtrl::eStyleF7;
    EXPECT_EQ(dark, f7 ? 3 : 0);
    EXPECT_EQ(pairs, f7 ? 2 : 0);
  }
  strip.SetTabStyle(CKorvixDrawTabCtrl::eStyleF3);
  Platform::SendMouseInput(WM_MOUSEMOVE, TabCentre(strip, 2));
  Platform::PumpUntilIdle();
  const Platform::Recording hovered = shown();
  EXPECT_EQ(hovered.FindText("Tab02")->color, TabTestPalette(320)) << "under the mouse";
  EXPECT_EQ(hovered.FindText("Tab00")->color, TabTestPalette(300));
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{-30000, -30000});
  Platform::PumpUntilIdle();
}

// Pointing at the window's three buttons tells what they do; the strip's own two buttons too.
TEST_F(TabTest, TheButtonsTellWhatTheyDo) {
  MakeWindow({"A", "B"});
  EXPECT_EQ(TipTextOf(window.m_hWnd, ::GetDlgItem(window.m_hWnd, 0)), "選擇");
  EXPECT_EQ(TipTextOf(window.m_hWnd, ::GetDlgItem(window.m_hWnd, -1)), "左移");
  EXPECT_EQ(TipTextOf(window.m_hWnd, ::GetDlgItem(window.m_hWnd, -2)), "右移");
  MakeStrip(2);
  EXPECT_EQ(TipTextOf(strip.m_hWnd, ::GetDlgItem(strip.m_hWnd, 100)), "右移");
  EXPECT_EQ(TipTextOf(strip.m_hWnd, ::GetDlgItem(strip.m_hWnd, 101)), "左移");
}

TEST(TabPictures, TheStripsButtonPicturesAreShippedInEveryState) {
  for (const char* name : {"ListItem", "PreItem", "NextItem"})
    for (const char* state : {"", "Click", "Disable"}) {
      const std::string path = VeskTest::SourceDir() + "/resources/Images/" + name + state + ".png";
      HBITMAP picture = Platform::LoadBitmapFile(path.c_str());
      ASSERT_NE(picture, nullptr) << path;
      BITMAP info{};
      ::GetObject(picture, sizeof(info), &info);
      EXPECT_EQ(info.bmWidth, 16) << path;
      EXPECT_EQ(info.bmHeight, 16) << path;
      ::DeleteObject(picture);
    }
}
