// The common controls as a user meets them: trees (expanding, selecting, label editing), tabs,
// tool tips, spin buttons with their buddy, sliders, date pickers, progress bars and rich edit
// text with links; and every control class made by name, as a dialog template makes them.
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>

#include "CtlTestSupport.h"
#include "platform/WindowSurface.h"
#include "platform/Clock.h"
#include "platform/WinApp.h"

using namespace CtlTest;

namespace {

TEST(CtlClasses, EveryControlClassIsMadeByName) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  const char* names[] = {"Button", "Static", "Edit", "ComboBox", "ListBox", "ScrollBar", "SysListView32", "SysHeader32",
                         "SysTreeView32", "SysTabControl32", "msctls_updown32", "msctls_trackbar32",
                         "SysDateTimePick32", "msctls_progress32", "RichEdit20A", "RICHEDIT", "button"};
  for (const char* name : names) {
    HWND h = CreateWindowEx(0, name, "x", WS_CHILD | WS_VISIBLE, 0, 0, 100, 30, parent.GetSafeHwnd(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)), nullptr, nullptr);
    ASSERT_NE(h, nullptr) << name;
    char cls[64] = {};
    GetClassName(h, cls, sizeof(cls));
    EXPECT_EQ(strcasecmp(cls, name), 0) << name;
    // A subclassing object still gets the control's behaviour underneath.
    CWnd wrapper;
    ASSERT_TRUE(wrapper.SubclassWindow(h)) << name;
    wrapper.SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    EXPECT_EQ(wrapper.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT))) << name;
    Platform::PumpUntilIdle();
    wrapper.DestroyWindow();
  }
  HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, parent.GetSafeHwnd(), nullptr, nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  DestroyWindow(tip);
  Platform::PumpUntilIdle();
}

// ---- trees ----------------------------------------------------------------------------------------

class CtlTree : public ::testing::Test {
 protected:
  Platform::VirtualClock clock{1'700'000'000'000};
  CNoticeParent parent;
  CTreeCtrl tree;
  HTREEITEM stocks = nullptr, tsmc = nullptr, hon = nullptr, futures = nullptr;

  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                                TVS_SHOWSELALWAYS,
                            CRect(0, 0, 200, 200), &parent, 31));
    stocks = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Stocks", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
    tsmc = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "2330", 0, 0, 0, 0, 2, stocks, TVI_LAST);
    hon = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "2317", 0, 0, 0, 0, 3, stocks, TVI_LAST);
    futures = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Futures", 0, 0, 0, 0, 4, TVI_ROOT, TVI_LAST);
    Platform::PumpUntilIdle();
    parent.Clear();
  }
  RECT Label(HTREEITEM item) {
    RECT r{};
    tree.GetItemRect(item, &r, TRUE);
    return r;
  }
};

TEST_F(CtlTree, TheButtonExpandsAndAClickSelects) {
  EXPECT_EQ(tree.GetCount(), 4u);
  EXPECT_EQ(tree.GetChildItem(stocks), tsmc);
  EXPECT_EQ(tree.GetNextSiblingItem(tsmc), hon);
  EXPECT_EQ(tree.GetParentItem(hon), stocks);
  RECT r{};
  EXPECT_FALSE(tree.GetItemRect(tsmc, &r, TRUE));  // hidden under its collapsed parent
  tree.SetFocus();
  Platform::PumpUntilIdle();
  parent.Clear();
  UINT flags = 0;
  const RECT stocksRow = Label(stocks);
  const POINT button{stocksRow.left - 8, Center(stocksRow).y};
  EXPECT_EQ(tree.HitTest(CPoint(button), &flags), stocks);
  EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
  Click(tree.GetSafeHwnd(), button);
  ASSERT_GE(parent.notices.size(), 2u);
  EXPECT_EQ(parent.notices[0].code, static_cast<UINT>(TVN_ITEMEXPANDING));
  EXPECT_EQ(parent.notices[0].value, TVE_EXPAND);
  EXPECT_EQ(parent.notices[0].item, 1);
  EXPECT_EQ(parent.notices[1].code, static_cast<UINT>(TVN_ITEMEXPANDED));
  EXPECT_TRUE(tree.GetItemState(stocks, TVIS_EXPANDED));
  const Platform::Recording drawn = Repainted(tree);
  ASSERT_NE(drawn.FindText("2330"), nullptr);
  ASSERT_NE(drawn.FindText("Futures"), nullptr);
  EXPECT_GT(drawn.FindText("Futures")->position.y, drawn.FindText("2317")->position.y);
  EXPECT_GT(drawn.FindText("2330")->position.x, drawn.FindText("Stocks")->position.x);
  // A click on a label selects it.
  parent.Clear();
  Click(tree.GetSafeHwnd(), Center(Label(hon)));
  EXPECT_EQ(tree.GetSelectedItem(), hon);
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, NM_CLICK}));
  EXPECT_EQ(parent.notices[1].value, TVC_BYMOUSE);
  EXPECT_EQ(parent.notices[1].item, 3);
  // A parent that refuses keeps the old selection.
  parent.answers[TVN_SELCHANGING] = TRUE;
  Click(tree.GetSafeHwnd(), Center(Label(tsmc)));
  EXPECT_EQ(tree.GetSelectedItem(), hon);
  parent.answers.erase(TVN_SELCHANGING);
  // Keys walk the visible items; left goes to the parent, then collapses it.
  Key(VK_UP);
  EXPECT_EQ(tree.GetSelectedItem(), tsmc);
  Key(VK_LEFT);
  EXPECT_EQ(tree.GetSelectedItem(), stocks);
  Key(VK_LEFT);
  EXPECT_FALSE(tree.GetItemState(stocks, TVIS_EXPANDED));
  Key(VK_DOWN);
  EXPECT_EQ(tree.GetSelectedItem(), futures);
  // Deleting tells the parent about each item, children first.
  parent.Clear();
  EXPECT_TRUE(tree.DeleteItem(stocks));
  EXPECT_EQ(parent.CountOf(TVN_DELETEITEM), 3);
  EXPECT_EQ(tree.GetCount(), 1u);
  EXPECT_FALSE(tree.DeleteItem(stocks));  // a stale handle is refused
}

TEST_F(CtlTree, LabelsAreEditedInPlace) {
  tree.SelectItem(futures);
  CEdit* edit = tree.EditLabel(futures);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(parent.Last(TVN_BEGINLABELEDIT)->item, 4);
  EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), edit->GetSafeHwnd());
  Platform::SendTextInput("Options");
  Platform::PumpUntilIdle();
  parent.answers[TVN_ENDLABELEDIT] = TRUE;
  Key(VK_RETURN);
  EXPECT_EQ(parent.editedLabel, "Options");
  EXPECT_FALSE(parent.editedLabelNull);
  EXPECT_EQ(tree.GetItemText(futures), CString("Options"));
  EXPECT_EQ(tree.GetEditControl(), nullptr);
  // Escape cancels: the parent hears of it without text and nothing changes.
  ASSERT_NE(tree.EditLabel(futures), nullptr);
  Platform::SendTextInput("X");
  Platform::PumpUntilIdle();
  Key(VK_ESCAPE);
  EXPECT_TRUE(parent.editedLabelNull);
  EXPECT_EQ(tree.GetItemText(futures), CString("Options"));
  // A parent that refuses to begin keeps the label as it is.
  parent.answers[TVN_BEGINLABELEDIT] = TRUE;
  EXPECT_EQ(tree.EditLabel(futures), nullptr);
  parent.answers.erase(TVN_BEGINLABELEDIT);
  // A slow second click on the selected label starts the editor.
  Click(tree.GetSafeHwnd(), Center(Label(futures)));
  EXPECT_EQ(tree.GetEditControl(), nullptr);
  Platform::AdvanceClockAndPump(clock, 600);
  EXPECT_NE(tree.GetEditControl(), nullptr);
  tree.EndEditLabelNow(TRUE);
}

class CMarkedTree : public CTreeCtrl {
 protected:
  afx_msg void OnCustomDraw(NMHDR* hdr, LRESULT* result) {
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
    *result = CDRF_DODEFAULT;
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) *result = CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.lItemlParam == 3) {
      cd->clrText = RGB(0xB4, 0xB4, 0xB4);
      cd->clrTextBk = RGB(0x00, 0x22, 0x53);
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMarkedTree, CTreeCtrl)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

TEST(CtlTreeCustomDraw, TheTreeColoursItsOwnItemsThroughReflection) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CMarkedTree tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &parent, 32));
  tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "2330", 0, 0, 0, 0, 2, TVI_ROOT, TVI_LAST);
  tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "2317", 0, 0, 0, 0, 3, TVI_ROOT, TVI_LAST);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(tree.GetSafeHwnd());
  ASSERT_NE(drawn.FindText("2317"), nullptr);
  ASSERT_NE(drawn.FindText("2330"), nullptr);
  EXPECT_EQ(drawn.FindText("2317")->color, RGB(0xB4, 0xB4, 0xB4));
  EXPECT_EQ(drawn.FindText("2330")->color, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_TRUE(std::any_of(drawn.rects.begin(), drawn.rects.end(),
                          [](const Platform::RecordedRect& r) { return r.color == RGB(0x00, 0x22, 0x53); }));
}

// ---- tabs -------------------------------------------------------------------------------------------

TEST(CtlTab, ClicksChangeTheTabAndHotTrackingFollowsTheMouse) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_HOTTRACK, CRect(0, 0, 300, 100), &parent, 41));
  for (const char* name : {"Quote", "Chart", "News"}) tabs.InsertItem(tabs.GetItemCount(), name);
  EXPECT_EQ(tabs.GetCurSel(), 0);
  Platform::PumpUntilIdle();
  RECT chart{};
  tabs.GetItemRect(1, &chart);
  Click(tabs.GetSafeHwnd(), Center(chart));
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
  parent.Clear();
  parent.answers[TCN_SELCHANGING] = TRUE;
  RECT news{};
  tabs.GetItemRect(2, &news);
  Click(tabs.GetSafeHwnd(), Center(news));
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_EQ(parent.CountOf(TCN_SELCHANGE), 0);
  tabs.SetCurSel(2);
  EXPECT_EQ(tabs.GetCurSel(), 2);
  // Hot tracking: the tab under the mouse is drawn in the hot colour until the mouse leaves.
  Press(tabs.GetSafeHwnd(), Center(chart), WM_MOUSEMOVE);
  const Platform::Recording hot = Platform::GetRecording(tabs.GetSafeHwnd());
  ASSERT_NE(hot.FindText("Chart"), nullptr);
  EXPECT_EQ(hot.FindText("Chart")->color, GetSysColor(COLOR_HOTLIGHT));
  EXPECT_NE(hot.FindText("Quote")->color, GetSysColor(COLOR_HOTLIGHT));
  tabs.SendMessage(WM_MOUSELEAVE);  // as the display reports the pointer leaving
  Platform::PumpUntilIdle();
  const Platform::Recording cold = Platform::GetRecording(tabs.GetSafeHwnd());
  ASSERT_NE(cold.FindText("Chart"), nullptr);
  EXPECT_NE(cold.FindText("Chart")->color, GetSysColor(COLOR_HOTLIGHT));
  // The page area lies below the tabs.
  RECT page{0, 0, 300, 100};
  tabs.AdjustRect(FALSE, &page);
  EXPECT_GE(page.top, chart.bottom);
}

TEST(CtlTab, OwnerDrawnTabsGoToTheParent) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, CRect(0, 0, 300, 100), &parent, 42));
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = const_cast<LPSTR>("A");
  item.lParam = 77;
  tabs.InsertItem(0, &item);
  Platform::PumpUntilIdle();
  ASSERT_EQ(parent.drawn.size(), 1u);
  EXPECT_EQ(parent.drawn[0].CtlType, static_cast<UINT>(ODT_TAB));
  EXPECT_EQ(parent.drawn[0].itemData, 77u);
  EXPECT_EQ(parent.drawn[0].itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
}

TEST(CtlTab, TabsBeyondTheEdgeScrollByWholeTabs) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, CRect(0, 0, 200, 30), &parent, 43));
  tabs.SetItemSize(CSize(50, 20));
  RECT arrows{1, 1, 1, 1};
  for (const char* name : {"A", "B", "C"}) tabs.InsertItem(tabs.GetItemCount(), name);
  EXPECT_FALSE(tabs.GetTabsBeyondEdge(&arrows));
  EXPECT_TRUE(IsRectEmpty(&arrows));
  EXPECT_FALSE(tabs.ScrollTabs(TRUE));
  for (const char* name : {"D", "E", "F"}) tabs.InsertItem(tabs.GetItemCount(), name);
  ASSERT_TRUE(tabs.GetTabsBeyondEdge(&arrows));
  EXPECT_EQ(arrows.right, 200);
  EXPECT_EQ(arrows.left, 160);
  EXPECT_FALSE(tabs.ScrollTabs(FALSE));  // already at the first tab
  // Six tabs of 50 in 160 free pixels: right moves until F ends at or before the arrows.
  int steps = 0;
  while (tabs.ScrollTabs(TRUE)) ++steps;
  EXPECT_EQ(steps, 3);
  RECT last{};
  tabs.GetItemRect(5, &last);
  EXPECT_EQ(last.right, 150);
  RECT first{};
  tabs.GetItemRect(0, &first);
  EXPECT_EQ(first.left, -150);
  // A click on the left arrow scrolls back by one; a click on the arrows selects no tab.
  Click(tabs.GetSafeHwnd(), POINT{165, 10});
  tabs.GetItemRect(0, &first);
  EXPECT_EQ(first.left, -100);
  EXPECT_EQ(tabs.GetCurSel(), 0);
  Click(tabs.GetSafeHwnd(), POINT{195, 10});
  tabs.GetItemRect(0, &first);
  EXPECT_EQ(first.left, -150);
  // Scrolled tabs keep the arrows even once the rest would fit; emptying the control resets.
  tabs.DeleteAllItems();
  EXPECT_FALSE(tabs.GetTabsBeyondEdge(nullptr));
}

// Six tabs of 50 pixels, A to F, in a strip of the given place.
void MakeSixTabs(CNoticeParent& parent, CTabCtrl& tabs, const CRect& place, UINT id) {
  ASSERT_TRUE(parent.Make());
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, place, &parent, id));
  tabs.SetItemSize(CSize(50, 20));
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) tabs.InsertItem(tabs.GetItemCount(), name);
}

TEST(CtlTab, ChosenTabScrollsIntoView) {
  CNoticeParent parent;
  CTabCtrl tabs;
  ASSERT_NO_FATAL_FAILURE(MakeSixTabs(parent, tabs, CRect(0, 0, 200, 30), 44));
  // 160 pixels beside the arrows hold three tabs of 50; the first tab shown moves as little as it can.
  struct Step {
    bool scrollFirst;  // the user scrolls right once before the choice
    int chosen;
    int firstLeft;     // where tab A then starts
  };
  const Step steps[] = {
      {false, 3, -50},   // D ends at 200 - 50: one step right
      {false, 5, -150},  // F at the far end
      {false, 4, -150},  // E shows already: nothing moves
      {false, 1, -50},   // B left of the view becomes the first shown
      {false, 0, 0},
      {true, 0, 0},      // chosen already but scrolled away since: back into view
  };
  for (const Step& step : steps) {
    if (step.scrollFirst) {
      ASSERT_TRUE(tabs.ScrollTabs(TRUE));
    }
    tabs.SetCurSel(step.chosen);
    EXPECT_EQ(tabs.GetCurSel(), step.chosen);
    RECT first{}, chosen{}, arrows{};
    tabs.GetItemRect(0, &first);
    tabs.GetItemRect(step.chosen, &chosen);
    EXPECT_EQ(first.left, step.firstLeft) << "tab " << step.chosen;
    ASSERT_TRUE(tabs.GetTabsBeyondEdge(&arrows));
    EXPECT_GE(chosen.left, 0) << "tab " << step.chosen;
    EXPECT_LE(chosen.right, arrows.left) << "tab " << step.chosen;
  }
  // A refused pick by focus leaves the view as it is.
  parent.answers[TCN_SELCHANGING] = 1;
  tabs.SetCurFocus(5);
  RECT first{};
  tabs.GetItemRect(0, &first);
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(tabs.GetCurSel(), 0);
}

TEST(CtlTab, TabChosenBeforeTheControlHasRoomShowsOnceSized) {
  CNoticeParent parent;
  CTabCtrl tabs;
  ASSERT_NO_FATAL_FAILURE(MakeSixTabs(parent, tabs, CRect(0, 0, 0, 0), 45));
  tabs.SetCurSel(4);
  RECT first{};
  tabs.GetItemRect(0, &first);
  EXPECT_EQ(first.left, 0);  // nothing shows yet, so nothing scrolls away
  tabs.MoveWindow(0, 0, 200, 30, TRUE);
  RECT chosen{}, arrows{};
  tabs.GetItemRect(0, &first);
  tabs.GetItemRect(4, &chosen);
  ASSERT_TRUE(tabs.GetTabsBeyondEdge(&arrows));
  EXPECT_EQ(first.left, -100);
  EXPECT_LE(chosen.right, arrows.left);
  // Once shown, a later size leaves the first tab shown where the user has it.
  ASSERT_TRUE(tabs.ScrollTabs(FALSE));
  tabs.MoveWindow(0, 0, 210, 30, TRUE);
  tabs.GetItemRect(0, &first);
  EXPECT_EQ(first.left, -50);
}

// ---- tool tips -------------------------------------------------------------------------------------

// A button at (10, 10)-(110, 40) of a notice parent, with a tool tip on a virtual clock.
struct TippedButton {
  Platform::VirtualClock clock{1'700'000'000'000};
  CNoticeParent parent;
  CButton button;
  CToolTipCtrl tip;

  bool Make(const char* caption, const char* tipText) {
    return parent.Make() && button.Create(caption, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 5) &&
           tip.Create(&parent) && tip.AddTool(&button, tipText);
  }
};

TEST(CtlToolTip, ShowsAfterTheDelayAndPopsAfterTheAutoPop) {
  TippedButton t;
  ASSERT_TRUE(t.Make("Buy", "Buy at the ask"));
  CStatic label;
  ASSERT_TRUE(label.Create("Last", WS_CHILD | WS_VISIBLE, CRect(10, 50, 110, 70), &t.parent, 6));
  ASSERT_TRUE(t.tip.AddTool(&label));  // text asked of the parent
  EXPECT_EQ(t.tip.GetToolCount(), 2);
  t.parent.tipText = "Last traded price";
  MSG move{t.button.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {15, 15}};
  t.tip.RelayEvent(&move);
  Platform::AdvanceClockAndPump(t.clock, 499);
  EXPECT_FALSE(t.tip.IsWindowVisible());
  Platform::AdvanceClockAndPump(t.clock, 1);
  ASSERT_TRUE(t.tip.IsWindowVisible());
  EXPECT_NE(Platform::GetRecording(t.tip.GetSafeHwnd()).FindText("Buy at the ask"), nullptr);
  EXPECT_NE(t.parent.Last(TTN_SHOW), nullptr);
  Platform::AdvanceClockAndPump(t.clock, 5000);
  EXPECT_FALSE(t.tip.IsWindowVisible());
  EXPECT_NE(t.parent.Last(TTN_POP), nullptr);
  // Another tool: its text comes from the parent.
  MSG onLabel{label.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {15, 55}};
  t.tip.RelayEvent(&onLabel);
  Platform::AdvanceClockAndPump(t.clock, 500);
  ASSERT_TRUE(t.tip.IsWindowVisible());
  EXPECT_NE(t.parent.Last(TTN_GETDISPINFO), nullptr);
  EXPECT_NE(Platform::GetRecording(t.tip.GetSafeHwnd()).FindText("Last traded price"), nullptr);
  // A click hides it; an inactive tip never shows.
  MSG click{label.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {15, 55}};
  t.tip.RelayEvent(&click);
  EXPECT_FALSE(t.tip.IsWindowVisible());
  t.tip.Activate(FALSE);
  t.tip.RelayEvent(&move);
  Platform::AdvanceClockAndPump(t.clock, 1000);
  EXPECT_FALSE(t.tip.IsWindowVisible());
  CString text;
  t.tip.GetText(text, &t.button);
  EXPECT_EQ(text, CString("Buy at the ask"));
}

TEST(CtlToolTip, ThePointerRestsOnTheToolForTheDelayAndAReactivatedTipShowsAgain) {
  TippedButton t;
  ASSERT_TRUE(t.Make("Buy", "Buy at the ask"));
  const auto moveTo = [&](int x) {
    MSG move{t.button.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, 5), 0, {10 + x, 15}};
    t.tip.RelayEvent(&move);
  };
  moveTo(5);
  Platform::AdvanceClockAndPump(t.clock, 300);
  moveTo(20);  // still on the button: the delay runs from here
  Platform::AdvanceClockAndPump(t.clock, 300);
  EXPECT_FALSE(t.tip.IsWindowVisible());
  Platform::AdvanceClockAndPump(t.clock, 200);
  ASSERT_TRUE(t.tip.IsWindowVisible());
  // Once it has shown, moves on the same tool after the auto-pop bring it back no more.
  Platform::AdvanceClockAndPump(t.clock, 5000);
  ASSERT_FALSE(t.tip.IsWindowVisible());
  moveTo(30);
  Platform::AdvanceClockAndPump(t.clock, 1000);
  EXPECT_FALSE(t.tip.IsWindowVisible());
  // Deactivated and activated again, the pointer on the same tool comes onto it afresh.
  t.tip.Activate(FALSE);
  t.tip.Activate(TRUE);
  moveTo(35);
  Platform::AdvanceClockAndPump(t.clock, 500);
  EXPECT_TRUE(t.tip.IsWindowVisible());
}

// A tip shows only while its owner's window is the active one, unless it is TTS_ALWAYSTIP.
TEST(CtlToolTip, ATipOfAnInactiveWindowShowsOnlyWhenItAlwaysTips) {
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always);
    Platform::VirtualClock clock{1'700'000'000'000};
    CNoticeParent parent;
    ASSERT_TRUE(parent.Make());
    CButton button;
    ASSERT_TRUE(button.Create("Buy", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 5));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent, always ? TTS_ALWAYSTIP : 0));
    ASSERT_TRUE(tip.AddTool(&button, "Buy at the ask"));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, 400, 0, 100, 100, nullptr,
                               nullptr));
    other.SetActiveWindow();
    ASSERT_EQ(::GetActiveWindow(), other.GetSafeHwnd());
    MSG move{button.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {15, 15}};
    tip.RelayEvent(&move);
    Platform::AdvanceClockAndPump(clock, 1000);
    EXPECT_EQ(tip.IsWindowVisible() != FALSE, always);
    // Its window active again, the pointer coming onto the tool shows it.
    tip.Pop();
    parent.SetActiveWindow();
    MSG off{parent.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 150), 0, {200, 150}};
    tip.RelayEvent(&off);
    tip.RelayEvent(&move);
    Platform::AdvanceClockAndPump(clock, 1000);
    EXPECT_TRUE(tip.IsWindowVisible());
    other.DestroyWindow();
  }
}

TEST(CtlToolTip, ToolsAddedByObjectWatchTheirWindowsMouseThemselves) {
  TippedButton t;
  ASSERT_TRUE(t.Make("Sell", "Sell at the bid"));
  Press(t.button.GetSafeHwnd(), POINT{20, 10}, WM_MOUSEMOVE);
  Platform::AdvanceClockAndPump(t.clock, 500);
  ASSERT_TRUE(t.tip.IsWindowVisible());
  EXPECT_NE(Platform::GetRecording(t.tip.GetSafeHwnd()).FindText("Sell at the bid"), nullptr);
  // The button still works underneath, and its click hides the tip.
  Click(t.button.GetSafeHwnd(), POINT{20, 10});
  EXPECT_FALSE(t.tip.IsWindowVisible());
  EXPECT_EQ(t.parent.commands, (Commands{{5, BN_CLICKED}}));
  // Without the tool, the button's mouse no longer reaches the tip.
  t.tip.DelTool(&t.button);
  Press(t.button.GetSafeHwnd(), POINT{30, 12}, WM_MOUSEMOVE);
  Platform::AdvanceClockAndPump(t.clock, 1000);
  EXPECT_FALSE(t.tip.IsWindowVisible());
  t.tip.DestroyWindow();
  Click(t.button.GetSafeHwnd(), POINT{20, 10});
  EXPECT_EQ(t.parent.commands.size(), 2u);
}

TEST(CtlToolTip, WindowsWithToolTipsEnabledAskForTheTextOfTheChildUnderThePointer) {
  Platform::VirtualClock clock{1'700'000'000'000};
  CWinApp app{"CtlTipApp"};
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  app.m_pMainWnd = &parent;
  CButton buy, sell;
  ASSERT_TRUE(buy.Create("Buy", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 5));
  ASSERT_TRUE(sell.Create("Sell", WS_CHILD | WS_VISIBLE, CRect(10, 50, 110, 80), &parent, 6));
  EXPECT_FALSE(parent.EnableToolTips(TRUE));
  parent.tipText = "Buy at the ask";
  Press(buy.GetSafeHwnd(), POINT{20, 10}, WM_MOUSEMOVE);
  Platform::AdvanceClockAndPump(clock, 500);
  const CtlTest::Notice* asked = parent.Last(TTN_NEEDTEXT);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->id, reinterpret_cast<UINT_PTR>(buy.GetSafeHwnd()));
  // A window that maps both forms hears the narrow one: its windows are narrow.
  EXPECT_NE(TTN_NEEDTEXTW, TTN_NEEDTEXTA);
  EXPECT_EQ(parent.CountOf(TTN_NEEDTEXTW), 0);
  const std::vector<HWND> tips = Platform::FindWindows(TOOLTIPS_CLASS, nullptr);
  ASSERT_FALSE(tips.empty());
  HWND tip = tips.back();
  EXPECT_TRUE(::IsWindowVisible(tip));
  EXPECT_NE(Platform::GetRecording(tip).FindText("Buy at the ask"), nullptr);
  // Moving to the other child asks again, for that child.
  parent.tipText = "Sell at the bid";
  Press(sell.GetSafeHwnd(), POINT{20, 10}, WM_MOUSEMOVE);
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_EQ(parent.Last(TTN_NEEDTEXT)->id, reinterpret_cast<UINT_PTR>(sell.GetSafeHwnd()));
  EXPECT_NE(Platform::GetRecording(tip).FindText("Sell at the bid"), nullptr);
  // Switched off, the pointer shows nothing more.
  EXPECT_TRUE(parent.EnableToolTips(FALSE));
  Press(buy.GetSafeHwnd(), POINT{25, 12}, WM_MOUSEMOVE);
  const int asks = parent.CountOf(TTN_NEEDTEXT);
  Platform::AdvanceClockAndPump(clock, 6000);
  EXPECT_EQ(parent.CountOf(TTN_NEEDTEXT), asks);
  EXPECT_FALSE(::IsWindowVisible(tip));
  app.m_pMainWnd = nullptr;
}

// ---- spin buttons ----------------------------------------------------------------------------------

TEST(CtlSpin, ArrowsStepTheBuddyAfterAskingTheParent) {
  Platform::VirtualClock clock{1'700'000'000'000};
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CEdit buddy;
  ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 34), &parent, 50));
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 16, 24),
                          &parent, 51));
  EXPECT_EQ(spin.GetBuddy(), &buddy);
  CRect b, s;
  buddy.GetWindowRect(&b);
  spin.GetWindowRect(&s);
  EXPECT_EQ(b.right, s.left);  // the spin sits at the buddy's right, inside its old width
  EXPECT_EQ(s.right, 110);
  spin.SetRange32(0, 2000);
  spin.SetPos32(999);
  CString text;
  buddy.GetWindowText(text);
  EXPECT_EQ(text, CString("999"));
  parent.Clear();
  const HWND h = spin.GetSafeHwnd();
  Press(h, POINT{8, 3}, WM_LBUTTONDOWN);
  ASSERT_NE(parent.Last(UDN_DELTAPOS), nullptr);
  EXPECT_EQ(parent.Last(UDN_DELTAPOS)->item, 999);
  EXPECT_EQ(parent.Last(UDN_DELTAPOS)->value, 1);
  buddy.GetWindowText(text);
  EXPECT_EQ(text, CString("1,000"));
  EXPECT_EQ(parent.scrolls.back(), (std::pair<UINT, UINT>{WM_VSCROLL, SB_THUMBPOSITION}));
  EXPECT_EQ(parent.scrollPositions.back(), 1000);
  Platform::AdvanceClockAndPump(clock, 500 + 100);
  Press(h, POINT{8, 3}, WM_LBUTTONUP);
  EXPECT_EQ(spin.GetPos32(), 1002);
  EXPECT_EQ(parent.scrolls.back(), (std::pair<UINT, UINT>{WM_VSCROLL, SB_ENDSCROLL}));
  // The program's own text is read back before stepping; a refusal changes nothing.
  buddy.SetWindowText("1,500");
  parent.answers[UDN_DELTAPOS] = TRUE;
  Click(h, POINT{8, 20});
  BOOL error = FALSE;
  EXPECT_EQ(spin.GetPos32(&error), 1500);
  EXPECT_FALSE(error);
  parent.answers.erase(UDN_DELTAPOS);
  Click(h, POINT{8, 20});
  EXPECT_EQ(spin.GetPos32(), 1499);
  buddy.SetWindowText("abc");
  spin.GetPos32(&error);
  EXPECT_TRUE(error);
}

TEST(CtlSpin, TheDefaultRangeRunsDownwardsAndWrapsWhenAsked) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_WRAP, CRect(0, 0, 16, 24), &parent, 52));
  int lower = 0, upper = 0;
  spin.GetRange(lower, upper);
  EXPECT_EQ(lower, 100);
  EXPECT_EQ(upper, 0);
  spin.SetPos(5);
  Click(spin.GetSafeHwnd(), POINT{8, 3});  // up: towards the upper end, 0
  EXPECT_EQ(spin.GetPos32(), 4);
  spin.SetRange(0, 3);
  spin.SetPos(3);
  Click(spin.GetSafeHwnd(), POINT{8, 3});
  EXPECT_EQ(spin.GetPos32(), 0);  // wrapped
}

// ---- sliders ----------------------------------------------------------------------------------------

TEST(CtlSlider, PagesAndDragsTellTheParent) {
  // The held button's repeat runs on the clock: a slow machine must not repeat a click.
  Platform::VirtualClock clock{1'700'000'000'000};
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(0, 0, 210, 30), &parent, 61));
  slider.SetRange(0, 100, TRUE);
  slider.SetTicFreq(10);
  EXPECT_EQ(slider.GetPageSize(), 20);
  EXPECT_EQ(slider.GetNumTics(), 11u);
  const HWND h = slider.GetSafeHwnd();
  Click(h, POINT{180, 15});
  EXPECT_EQ(slider.GetPos(), 20);
  EXPECT_EQ(parent.scrolls, (std::vector<std::pair<UINT, UINT>>{{WM_HSCROLL, TB_PAGEDOWN}, {WM_HSCROLL, TB_ENDTRACK}}));
  parent.Clear();
  CRect thumb, channel;
  slider.GetThumbRect(&thumb);
  slider.GetChannelRect(&channel);
  const POINT grab = Center(thumb);
  Press(h, grab, WM_LBUTTONDOWN);
  Press(h, POINT{channel.left + channel.Width() / 2, grab.y}, WM_MOUSEMOVE);
  Press(h, POINT{channel.right + 50, grab.y}, WM_MOUSEMOVE);
  Press(h, POINT{channel.right + 50, grab.y}, WM_LBUTTONUP);
  EXPECT_EQ(slider.GetPos(), 100);
  ASSERT_EQ(parent.scrolls.size(), 4u);
  EXPECT_EQ(parent.scrolls[0].second, static_cast<UINT>(TB_THUMBTRACK));
  EXPECT_NEAR(parent.scrollPositions[0], 50, 2);
  EXPECT_EQ(parent.scrollPositions[1], 100);
  EXPECT_EQ(parent.scrolls[2].second, static_cast<UINT>(TB_THUMBPOSITION));
  EXPECT_EQ(parent.scrolls[3].second, static_cast<UINT>(TB_ENDTRACK));
  parent.Clear();
  slider.SetFocus();
  Key(VK_LEFT);
  Key(VK_HOME);
  EXPECT_EQ(slider.GetPos(), 0);
  EXPECT_EQ(parent.scrolls, (std::vector<std::pair<UINT, UINT>>{{WM_HSCROLL, TB_LINEUP},
                                                                {WM_HSCROLL, TB_ENDTRACK},
                                                                {WM_HSCROLL, TB_TOP},
                                                                {WM_HSCROLL, TB_ENDTRACK}}));
}

// Where the ticks stand (below by default, above with TBS_TOP, both sides with TBS_BOTH, none with
// TBS_NOTICKS) and which way the up and down keys move a level slider (TBS_DOWNISLEFT turns them).
TEST(CtlSlider, TheTickSideAndTheDirectionOfTheKeysFollowTheStyle) {
  struct Case {
    DWORD style;
    bool above, below;
    UINT down, pageDown;  // what Down and Page Down send
  } cases[] = {
      {TBS_AUTOTICKS, false, true, TB_LINEDOWN, TB_PAGEDOWN},
      {TBS_AUTOTICKS | TBS_TOP, true, false, TB_LINEDOWN, TB_PAGEDOWN},
      {TBS_AUTOTICKS | TBS_BOTH, true, true, TB_LINEDOWN, TB_PAGEDOWN},
      {TBS_AUTOTICKS | TBS_TOP | TBS_BOTH | TBS_NOTICKS | TBS_DOWNISLEFT, false, false, TB_LINEUP, TB_PAGEUP},
      {TBS_AUTOTICKS | TBS_DOWNISLEFT, false, true, TB_LINEUP, TB_PAGEUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CNoticeParent parent;
    ASSERT_TRUE(parent.Make());
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(0, 0, 210, 30), &parent, 62));
    slider.SetRange(0, 100, TRUE);
    slider.SetTicFreq(50);
    slider.SetPos(50);
    Platform::ResetRecording(slider.GetSafeHwnd());
    slider.Invalidate();
    Platform::PumpUntilIdle();
    const Platform::Recording drawn = Platform::GetRecording(slider.GetSafeHwnd());
    CRect channel;
    slider.GetChannelRect(&channel);
    int above = 0, below = 0;
    for (const Platform::RecordedLine& l : drawn.lines) {
      if (l.from.x != l.to.x) continue;  // the ticks are the upright strokes
      if (std::max(l.from.y, l.to.y) <= channel.top) ++above;
      if (std::min(l.from.y, l.to.y) >= channel.bottom) ++below;
    }
    EXPECT_EQ(above, c.above ? 3 : 0);
    EXPECT_EQ(below, c.below ? 3 : 0);
    slider.SetFocus();
    parent.Clear();
    Key(VK_DOWN);
    Key(VK_NEXT);
    ASSERT_EQ(parent.scrolls.size(), 4u);
    EXPECT_EQ(parent.scrolls[0].second, c.down);
    EXPECT_EQ(parent.scrolls[2].second, c.pageDown);
    EXPECT_EQ(slider.GetPos(), c.down == TB_LINEDOWN ? 71 : 29);
  }
}

// ---- date and time ---------------------------------------------------------------------------------

namespace {

// Parses what the user typed over a date picker: "y/m/d", "none", anything else refused.
class CDateParsingParent : public CWnd {
 public:
  std::vector<std::string> typed;
  int changes = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr->code == DTN_DATETIMECHANGE) ++changes;
      if (hdr->code == DTN_USERSTRING) {
        auto* nm = reinterpret_cast<NMDATETIMESTRING*>(lParam);
        typed.emplace_back(nm->pszUserString);
        int y = 0, m = 0, d = 0;
        if (std::sscanf(nm->pszUserString, "%d/%d/%d", &y, &m, &d) == 3) {
          nm->st = SYSTEMTIME{static_cast<WORD>(y), static_cast<WORD>(m), 0, static_cast<WORD>(d), 0, 0, 0, 0};
          nm->dwFlags = GDT_VALID;
        } else {
          nm->dwFlags = typed.back() == "none" ? GDT_NONE : GDT_ERROR;
        }
      }
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

// With DTS_APPCANPARSE, F2 opens a text box over the picker holding its text; Enter hands what was
// typed to the parent, whose parse sets the date (or none, or nothing when it refuses); Esc drops it.
TEST(CtlDateTime, AParsingPickerTakesTypedTextThroughItsParent) {
  for (const bool parses : {true, false}) {
    SCOPED_TRACE(parses);
    CDateParsingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "dates", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                                nullptr));
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE | (parses ? DTS_APPCANPARSE : 0),
                              CRect(10, 10, 160, 32), &parent, 3016));
    SYSTEMTIME start{2024, 2, 0, 28, 0, 0, 0, 0};
    picker.SetTime(&start);
    picker.SetFocus();
    Platform::PumpUntilIdle();
    Key(VK_F2);
    const HWND box = ::GetFocus();
    if (!parses) {
      EXPECT_EQ(box, picker.GetSafeHwnd());
      continue;
    }
    ASSERT_NE(box, picker.GetSafeHwnd());
    EXPECT_EQ(::GetParent(box), picker.GetSafeHwnd());
    char shown[32] = {};
    ::GetWindowText(box, shown, sizeof shown);
    EXPECT_STREQ(shown, "2024/02/28");
    Platform::SendTextInput("2024/3/5");
    Key(VK_RETURN);
    EXPECT_EQ(parent.typed, (std::vector<std::string>{"2024/3/5"}));
    EXPECT_EQ(::GetFocus(), picker.GetSafeHwnd());
    SYSTEMTIME now{};
    ASSERT_EQ(picker.GetTime(&now), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(now.wMonth, 3);
    EXPECT_EQ(now.wDay, 5);
    EXPECT_EQ(parent.changes, 1);
    // A text the parent refuses changes nothing; Esc hands nothing over; "none" clears it.
    for (const auto& [text, finish] : {std::pair<const char*, UINT>{"soon", VK_RETURN}, {"2025/1/1", VK_ESCAPE}}) {
      Key(VK_F2);
      Platform::SendTextInput(text);
      Key(finish);
    }
    EXPECT_EQ(parent.typed, (std::vector<std::string>{"2024/3/5", "soon"}));
    ASSERT_EQ(picker.GetTime(&now), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(now.wDay, 5);
    Key(VK_F2);
    Platform::SendTextInput("none");
    Key(VK_RETURN);
    EXPECT_EQ(picker.GetTime(&now), static_cast<DWORD>(GDT_NONE));
    EXPECT_EQ(parent.changes, 2);
  }
}

TEST(CtlDateTime, FieldsAreSteppedAndTypedWithinTheMonth) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(0, 0, 200, 24), &parent, 71));
  SYSTEMTIME st{2024, 2, 0, 28, 10, 0, 0, 0};
  ASSERT_TRUE(picker.SetTime(&st));
  CString text;
  picker.GetWindowText(text);
  EXPECT_EQ(text, CString("2024/02/28"));
  picker.SetFocus();
  Key(VK_RIGHT);
  Key(VK_RIGHT);  // the day
  struct Case {
    UINT key;
    const char* typed;
    WORD day;
  };
  const Case cases[] = {{VK_UP, "", 29}, {VK_UP, "", 1}, {VK_DOWN, "", 29}, {0, "15", 15}};
  for (const auto& c : cases) {
    if (c.key) Key(c.key);
    Platform::SendTextInput(c.typed);
    Platform::PumpUntilIdle();
    SYSTEMTIME now{};
    EXPECT_EQ(picker.GetTime(&now), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(now.wDay, c.day);
    ASSERT_FALSE(parent.times.empty());
    EXPECT_EQ(parent.times.back().wDay, c.day);
  }
  EXPECT_EQ(parent.times.back().wDayOfWeek, 4);  // 2024-02-15 was a Thursday
  // The range holds the value in.
  SYSTEMTIME lo{2024, 2, 0, 10, 0, 0, 0, 0}, hi{2024, 2, 0, 20, 23, 59, 59, 0};
  picker.SetRange(&lo, &hi);
  Key(VK_DOWN);
  Key(VK_DOWN);
  for (int i = 0; i < 10; ++i) Key(VK_UP);
  SYSTEMTIME now{};
  picker.GetTime(&now);
  EXPECT_EQ(now.wDay, 20);
  // The check box turns the value off.
  parent.Clear();
  Click(picker.GetSafeHwnd(), POINT{8, 12});
  EXPECT_EQ(picker.GetTime(&now), static_cast<DWORD>(GDT_NONE));
  EXPECT_EQ(parent.Last(DTN_DATETIMECHANGE)->value, GDT_NONE);
  picker.SetFormat("HH:mm");
  st.wDay = 15;
  picker.SetTime(&st);
  picker.GetWindowText(text);
  EXPECT_EQ(text, CString("10:00"));
}

// ---- progress ---------------------------------------------------------------------------------------

TEST(CtlProgress, FillsItsShareAndSteps) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CProgressCtrl bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 81));
  bar.SetRange32(0, 200);
  bar.SetBarColor(RGB(0, 128, 0));
  EXPECT_EQ(bar.SetPos(50), 0);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(bar.GetSafeHwnd());
  const auto green = std::find_if(drawn.rects.begin(), drawn.rects.end(),
                                  [](const Platform::RecordedRect& r) { return r.color == RGB(0, 128, 0); });
  ASSERT_NE(green, drawn.rects.end());
  EXPECT_EQ(green->rect.right - green->rect.left, 50);
  bar.SetPos(500);
  EXPECT_EQ(bar.GetPos(), 200);
  bar.SetStep(30);
  bar.SetPos(190);
  bar.StepIt();
  EXPECT_EQ(bar.GetPos(), 20);  // past the end it starts again
  int lo = -1, hi = -1;
  bar.GetRange(lo, hi);
  EXPECT_EQ(hi, 200);
}

// ---- rich edit --------------------------------------------------------------------------------------

class CtlRichEdit : public ::testing::Test {
 protected:
  CNoticeParent parent;
  CRichEditCtrl rich;
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(rich.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CRect(0, 0, 300, 120),
                            &parent, 91));
    rich.SetEventMask(rich.GetEventMask() | ENM_LINK | ENM_MOUSEEVENTS);
  }
  void Append(const char* text, COLORREF color, DWORD effects = 0) {
    const long end = rich.GetTextLength();
    rich.SetSel(end, end);
    CHARFORMAT2 cf{};
    cf.dwMask = CFM_COLOR | CFM_BACKCOLOR | CFM_BOLD | CFM_UNDERLINE | CFM_LINK;
    cf.dwEffects = effects;
    cf.crTextColor = color;
    cf.crBackColor = RGB(0, 0, 0);
    rich.SetSelectionCharFormat(cf);
    rich.ReplaceSel(text);
  }
};

TEST_F(CtlRichEdit, AppendedRunsKeepTheirColoursAndLinksAnswerClicks) {
  rich.SetBackgroundColor(FALSE, RGB(0, 0, 0));
  Append("Margin ", RGB(255, 255, 0));
  Append("2330", RGB(255, 255, 255), CFE_LINK);
  Append(" up\r\nnext line", RGB(0, 255, 0));
  EXPECT_EQ(rich.GetTextLength(), 25);
  EXPECT_EQ(rich.GetLineCount(), 2);
  EXPECT_EQ(rich.LineIndex(1), 16);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(rich.GetSafeHwnd());
  ASSERT_NE(drawn.FindText("Margin "), nullptr);
  EXPECT_EQ(drawn.FindText("Margin ")->color, RGB(255, 255, 0));
  ASSERT_NE(drawn.FindText("2330"), nullptr);
  EXPECT_TRUE(drawn.FindText("2330")->underline);
  ASSERT_NE(drawn.FindText("next line"), nullptr);
  EXPECT_GT(drawn.FindText("next line")->position.y, drawn.FindText("2330")->position.y);
  CHARFORMAT2 cf{};
  rich.SetSel(8, 9);
  rich.GetSelectionCharFormat(cf);
  EXPECT_TRUE(cf.dwEffects & CFE_LINK);
  EXPECT_EQ(cf.crTextColor, RGB(255, 255, 255));
  // A click on the link tells the parent its range; a click elsewhere does not.
  const CPoint linkAt = rich.GetCharPos(8);
  const CPoint after = rich.GetCharPos(12);
  EXPECT_GT(after.x, linkAt.x);
  Click(rich.GetSafeHwnd(), POINT{linkAt.x + 2, linkAt.y + 3});
  ASSERT_EQ(parent.links.size(), 1u);
  EXPECT_EQ(parent.links[0].cpMin, 7);
  EXPECT_EQ(parent.links[0].cpMax, 11);
  Click(rich.GetSafeHwnd(), POINT{2, linkAt.y + 3});
  EXPECT_EQ(parent.links.size(), 1u);
  EXPECT_EQ(rich.CharFromPos(CPoint(after.x + 1, after.y + 2)), 12);
  // Search.
  FINDTEXTEX find{{0, -1}, "NEXT", {0, 0}};
  EXPECT_EQ(rich.FindText(FR_DOWN, &find), 16);
  EXPECT_EQ(find.chrgText.cpMax, 20);
  EXPECT_EQ(rich.FindText(FR_DOWN | FR_MATCHCASE, &find), -1);
}

TEST_F(CtlRichEdit, LongTextWrapsAndScrolls) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
  Append(text.c_str(), RGB(0, 0, 0));
  Append("a long run of words that will not fit on one line of this narrow box at all", RGB(0, 0, 0));
  EXPECT_GT(rich.GetLineCount(), 41);  // 41 paragraphs, the last wrapped
  EXPECT_TRUE(rich.GetStyle() & WS_VSCROLL);
  rich.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_GT(rich.GetFirstVisibleLine(), 2);
  POINT scroll{};
  rich.SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  EXPECT_GT(scroll.y, 0);
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(rich.GetSafeHwnd());
  EXPECT_EQ(drawn.FindText("line 0"), nullptr);
  rich.SetWindowText("");
  EXPECT_EQ(rich.GetTextLength(), 0);
  EXPECT_EQ(rich.GetFirstVisibleLine(), 0);
}

// Text added while the box has no size breaks into a line a character and scrolls its end into
// view; once the box has its size the lines are fewer and the box shows them, not a place past
// its last line.
TEST_F(CtlRichEdit, AResizedBoxKeepsItsFirstVisibleLineWithinItsLines) {
  CRichEditCtrl grown;
  ASSERT_TRUE(grown.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CRect(0, 0, 0, 0), &parent, 93));
  for (int i = 0; i < 6; ++i) {
    const long end = grown.GetTextLength();
    grown.SetSel(end, end);
    grown.ReplaceSel("margin summary\n");
  }
  ASSERT_GT(grown.GetFirstVisibleLine(), 6) << "laid out at no width";
  grown.MoveWindow(0, 0, 300, 200);
  EXPECT_EQ(grown.GetLineCount(), 7);
  EXPECT_EQ(grown.GetFirstVisibleLine(), 0) << "the whole text fits";
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(grown.GetSafeHwnd()).FindText("margin summary"), nullptr);
  grown.DestroyWindow();
}

// Text added at the end in pieces is laid out again from its last line only: the lines come out
// as for the same text set at once, where a paragraph is wrapped at its spaces, between wide
// characters, across format changes and across a "\r\n" that two inserts share.
TEST_F(CtlRichEdit, TextAddedInPiecesBreaksAsTheWholeText) {
  const char* pieces[] = {"甲乙丙丁戊己庚辛壬癸", "子丑寅卯", " words ", "2330", " and more words that wrap ",
                          "(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)", "\r", "\nnext ",
                          "paragraph of words that runs past the box's width twice over, or more", "\r\n", "", "末"};
  CRichEditCtrl whole;
  ASSERT_TRUE(whole.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CRect(0, 0, 300, 120),
                           &parent, 92));
  std::string text;
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < std::size(pieces); ++i) {
      Append(pieces[i], RGB(0, 0, 0), i % 4 == 3 ? CFE_LINK : 0);
      text += pieces[i];
    }
    whole.SetWindowText(text.c_str());
    ASSERT_EQ(rich.GetTextLength(), whole.GetTextLength());
    ASSERT_GE(whole.GetLineCount(), 5 * (round + 1));
    ASSERT_EQ(rich.GetLineCount(), whole.GetLineCount());
    for (int line = 0; line < whole.GetLineCount(); ++line) EXPECT_EQ(rich.LineIndex(line), whole.LineIndex(line)) << line;
  }
  whole.DestroyWindow();
}

}  // namespace

namespace {

// Every control class takes every message of its families with empty parameters, and a burst of
// clicks, drags and keys, without harm; then goes away in the middle of it.
TEST(CtlRobustness, EmptyParametersAndInputBurstsDoNoHarm) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make(400, 300));
  const char* names[] = {"Button", "Static", "Edit", "ComboBox", "ListBox", "ScrollBar", "SysListView32", "SysHeader32",
                         "SysTreeView32", "SysTabControl32", "msctls_updown32", "msctls_trackbar32",
                         "SysDateTimePick32", "msctls_progress32", "RichEdit20A", "tooltips_class32"};
  const std::pair<UINT, UINT> ranges[] = {{0x00B0, 0x00F7}, {0x0140, 0x01A9}, {WM_USER, WM_USER + 230},
                                          {0x1000, 0x1045}, {0x1100, 0x1121}, {0x1200, 0x1213}, {0x1300, 0x1331},
                                          {0x2001, 0x2001}};
  for (const char* name : names) {
    const bool popup = std::string(name) == TOOLTIPS_CLASS;
    HWND h = CreateWindowEx(0, name, "text", (popup ? WS_POPUP : WS_CHILD) | WS_VISIBLE | WS_VSCROLL, 10, 10, 200, 150,
                            parent.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(popup ? 0 : 7)), nullptr,
                            nullptr);
    ASSERT_NE(h, nullptr) << name;
    for (const auto& [first, last] : ranges)
      for (UINT m = first; m <= last && IsWindow(h); ++m) SendMessage(h, m, 0, 0);
    ASSERT_TRUE(IsWindow(h)) << name;
    SetFocus(h);
    for (int y = 2; y < 150; y += 23)
      for (int x = 2; x < 200; x += 37) {
        Press(h, POINT{x, y}, WM_LBUTTONDOWN);
        Press(h, POINT{x + 30, y + 15}, WM_MOUSEMOVE);
        Press(h, POINT{x + 30, y + 15}, WM_LBUTTONUP);
        Press(h, POINT{x, y}, WM_LBUTTONDBLCLK);
        Press(h, POINT{x, y}, WM_LBUTTONUP);
      }
    for (UINT vk : {VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT, VK_END, VK_HOME, VK_NEXT, VK_PRIOR, VK_F2, VK_F4, VK_RETURN,
                    VK_ESCAPE, VK_DELETE, VK_SPACE})
      if (GetFocus()) Key(vk);
    Platform::SendTextInput("a1\b\r");
    Platform::PumpUntilIdle();
    // Gone while pressed.
    if (IsWindow(h)) {
      POINT screen{20, 20};
      ClientToScreen(h, &screen);
      Platform::SendMouseInput(WM_LBUTTONDOWN, screen);
      DestroyWindow(h);
      Platform::SendMouseInput(WM_LBUTTONUP, screen);
      Platform::PumpUntilIdle();
    }
    EXPECT_FALSE(IsWindow(h)) << name;
    ReleaseCapture();
  }
}

}  // namespace
