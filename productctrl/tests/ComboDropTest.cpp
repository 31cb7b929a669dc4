// The combo drop list and the owner-drawn combo box that opens it: the scroll bar past the row
// limit, key moves and wraps, the close reported once, key maps, numbered items and selections.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "CKorvixDrawCombobox.h"
#include "ProductTestSupport.h"
#include "TextFitCapture.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/FrameWnd.h"
#include "platform/Imm.h"
#include "platform/Recording.h"
#include "platform/Sound.h"
#include "platform/WinApp.h"
#include "platform/WindowSurface.h"
#include "platform/TestUi.h"

namespace {

class ComboOwnerWnd : public NoticeOwnerWnd {
 public:
  ComboOwnerWnd() : NoticeOwnerWnd([](UINT m) { return (m >= 1270 && m <= 1320) || (m >= 1989 && m <= 1994); }) {}
  BOOL Make() { return NoticeOwnerWnd::Make(CRect(0, 0, 600, 500)); }
};

std::deque<CString> ComboItems(int n) { return NumberedItems(n, "c"); }

using ComboDropTest = PopupOwnerTest<ComboOwnerWnd>;

// ---- the combo box that hands its keys on -------------------------------------------------------

class KeyProbeView : public CView {
  DECLARE_DYNCREATE(KeyProbeView)

 public:
  std::vector<WPARAM> keys;
  void OnDraw(CDC*) override {}

 protected:
  afx_msg void OnKeyDown(UINT key, UINT, UINT) { keys.push_back(key); }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(KeyProbeView, CView)

BEGIN_MESSAGE_MAP(KeyProbeView, CView)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// A key pressed in the combo box goes to the frame's active view, the box never sees it; with
// the bypass off, or with no view to take it, the box keeps its keys.
TEST(KorvixComboBox, KeysGoToTheActiveViewWhileTheBypassIsOn) {
  CFrameWnd frame;
  frame.m_bAutoDelete = FALSE;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(KeyProbeView);
  ASSERT_TRUE(frame.Create(nullptr, "keys", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &context));
  frame.InitialUpdateFrame(nullptr, TRUE);
  auto* view = dynamic_cast<KeyProbeView*>(frame.GetActiveView());
  ASSERT_NE(view, nullptr);
  CKorvixComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 105, 200), view, 77));
  EXPECT_TRUE(combo.GetKDownMsgByPassFlag()) << "on from the start";
  MSG key{combo.m_hWnd, WM_KEYDOWN, VK_DOWN, 0x00500001, 0, {}};
  EXPECT_TRUE(combo.PreTranslateMessage(&key));
  MSG up{combo.m_hWnd, WM_KEYUP, VK_DOWN, 0xC0500001, 0, {}};
  EXPECT_FALSE(combo.PreTranslateMessage(&up)) << "only key presses are handed on";
  Platform::PumpUntilIdle();
  EXPECT_EQ(view->keys, (std::vector<WPARAM>{VK_DOWN}));
  combo.SetKDownMsgByPassFlag(false);
  EXPECT_FALSE(combo.PreTranslateMessage(&key));
  Platform::PumpUntilIdle();
  EXPECT_EQ(view->keys.size(), 1u);
  combo.SetKDownMsgByPassFlag(true);
  CWnd lone;
  ASSERT_TRUE(MakeTopWindow(lone, "lone", CRect(0, 0, 200, 100)));
  CKorvixComboBox loose;
  ASSERT_TRUE(loose.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &lone, 78));
  MSG looseKey{loose.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
  EXPECT_FALSE(loose.PreTranslateMessage(&looseKey)) << "no frame, no view: the box keeps the key";
  loose.DestroyWindow();
  lone.DestroyWindow();
  combo.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(ComboDropTest, OneTextPastTheRowLimitAddsTheScrollBar) {
  for (int n : {15, 16}) {
    CKorvixComboxDownDlg dlg(&owner, 9);
    dlg.SetShowStringList(0, ComboItems(n), 120, CKorvixComboxListctrl::eListVertical);
    dlg.SetObjectSize(CRect(0, 0, 120, 300));
    CRect list, bar;
    dlg.GetList().GetWindowRect(&list);
    dlg.GetScrollBar().GetWindowRect(&bar);
    EXPECT_EQ(list.Width(), n == 15 ? 120 : 103) << n;
    EXPECT_EQ(bar.Width(), n == 15 ? 0 : 17) << n;
  }
}

TEST_F(ComboDropTest, KeysWrapAndDismissOnce) {
  CKorvixComboxDownDlg dlg(&owner, 4);
  dlg.SetShowStringList(0, ComboItems(5), 120, CKorvixComboxListctrl::eListVertical);
  dlg.SetObjectSize(CRect(0, 0, 120, 300));
  struct Step {
    UINT key;
    int row;
  } steps[] = {{VK_UP, 4}, {VK_DOWN, 0}, {VK_END, 4}, {VK_NEXT, 0}, {VK_HOME, 0}, {VK_DOWN, 1}};
  for (const auto& s : steps) {
    dlg.SendMessage(WM_KEYDOWN, s.key, 0);
    EXPECT_EQ(dlg.GetList().GetSelRow(), s.row) << s.key;
  }
  dlg.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_NE(owner.Last(WM_KORVIX_SELECT_CLICK), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_SELECT_CLICK)->lParam, 1);
  dlg.SendMessage(WM_KEYDOWN, VK_DIVIDE, 0);
  dlg.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  dlg.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(owner.Count(WM_KORVIX_CLOSE_DROPLIST), 2) << "keypad / and Esc each ask; the deactivation between adds nothing";
}

TEST_F(ComboDropTest, AKeyTheInputMethodComposesWithMovesAsItsRealKey) {
  CKorvixComboxDownDlg dlg(&owner, 4);
  dlg.SetShowStringList(0, ComboItems(5), 120, CKorvixComboxListctrl::eListVertical);
  dlg.SetObjectSize(CRect(0, 0, 120, 300));
  dlg.SendMessage(WM_KEYDOWN, VK_HOME, 0);
  HWND list = dlg.GetList().GetSafeHwnd();
  for (UINT real : {static_cast<UINT>(VK_DOWN), static_cast<UINT>(VK_DOWN), static_cast<UINT>(VK_UP)}) {
    // What the display does while the input method composes: the key comes as VK_PROCESSKEY.
    Platform::NoteProcessedKey(list, real);
    MSG msg{list, WM_KEYDOWN, VK_PROCESSKEY, 1, 0, {0, 0}};
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
  }
  EXPECT_EQ(dlg.GetList().GetSelRow(), 1);
  EXPECT_EQ(ImmGetVirtualKey(dlg.GetSafeHwnd()), static_cast<UINT>(VK_PROCESSKEY)) << "a window given no such key";
}

TEST_F(ComboDropTest, DeactivationClosesOnceAndAMainSelectorStaysOpen) {
  {
    CKorvixComboxDownDlg dlg(&owner, 6);
    dlg.SetShowStringList(0, ComboItems(3), 120, CKorvixComboxListctrl::eListVertical);
    dlg.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    dlg.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(owner.Count(WM_KORVIX_CLOSE_DROPLIST), 1);
    EXPECT_EQ(owner.Last(WM_KORVIX_CLOSE_DROPLIST)->wParam, 6u);
  }
  CKorvixComboxDownDlg live(&owner, 7);
  live.SetMainSelectIsParentHandle(1);
  live.SetShowStringList(0, ComboItems(3), 120, CKorvixComboxListctrl::eListVertical);
  live.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(owner.Count(WM_KORVIX_CLOSE_DROPLIST), 1) << "a live selector is not dismissed";
  live.SendMessage(WM_KORVIX_SET_SELECT, 0, 2);
  ASSERT_NE(owner.Last(WM_KORVIX_SELECT_CHANGED), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_SELECT_CHANGED)->lParam, 2);
  live.SendMessage(WM_KEYDOWN, 'Q', 0);
  ASSERT_NE(owner.Last(WM_KORVIX_FUNCTION_KEY_PRESS), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_FUNCTION_KEY_PRESS)->lParam, 'Q');
}

TEST_F(ComboDropTest, AMappedKeyChoosesAtOnceAndTheFirstMappingStays) {
  CKorvixComboxDownDlg dlg(&owner, 8);
  dlg.SetShowStringList(0, ComboItems(4), 120, CKorvixComboxListctrl::eListVertical);
  dlg.AddCharKey2CurSelItem('3', 2);
  dlg.AddCharKey2CurSelItem('3', 0);
  dlg.SendMessage(WM_KEYDOWN, '3', 0);
  ASSERT_NE(owner.Last(WM_KORVIX_SELECT_CLICK), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_SELECT_CLICK)->lParam, 2);
}

TEST_F(ComboDropTest, AHorizontalStripMovesOneChoiceAtATime) {
  CKorvixComboxDownDlg dlg(&owner, 5);
  dlg.SetShowStringList(1, ComboItems(4), 40, CKorvixComboxListctrl::eListHorizontal);
  struct Step {
    UINT key;
    int col;
  } steps[] = {{VK_RIGHT, 2}, {VK_RIGHT, 3}, {VK_RIGHT, 0}, {VK_LEFT, 3}, {VK_HOME, 0}, {VK_END, 3}};
  for (const auto& s : steps) {
    dlg.SendMessage(WM_KEYDOWN, s.key, 0);
    EXPECT_EQ(dlg.GetList().GetSelCol(), s.col) << s.key;
  }
}

// The mouse highlights the row under it and a click chooses it; the wheel and the skinned bar's
// thumb scroll the list.
TEST_F(ComboDropTest, TheMouseChoosesAndTheWheelAndThumbScroll) {
  // A chosen row is brought into view a moment later; the clock stands still so that moment
  // comes where a user's pause would, not in the middle of a scroll on a slow machine.
  Platform::VirtualClock clock(1'700'000'000'000);
  CKorvixComboxDownDlg dlg(&owner, 3);
  dlg.SetShowStringList(0, ComboItems(40), 120, CKorvixComboxListctrl::eListVertical);
  dlg.SetWindowPos(nullptr, 50, 50, 120, 300, SWP_NOZORDER);
  dlg.SetObjectSize(CRect(0, 0, 120, 300));
  CKorvixComboxListctrl& list = dlg.GetList();
  CRect row;
  ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_BOUNDS));
  SendMouseInClient(list.m_hWnd, WM_MOUSEMOVE, row.CenterPoint());
  EXPECT_EQ(list.GetSelRow(), 2) << "highlighted, not chosen";
  EXPECT_EQ(owner.Count(WM_KORVIX_SELECT_CLICK), 0);
  ASSERT_TRUE(list.GetItemRect(3, &row, LVIR_BOUNDS));
  SendMouseInClient(list.m_hWnd, WM_LBUTTONDOWN, row.CenterPoint());
  SendMouseInClient(list.m_hWnd, WM_LBUTTONUP, row.CenterPoint());
  ASSERT_NE(owner.Last(WM_KORVIX_SELECT_CLICK), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_SELECT_CLICK)->wParam, 3u);
  EXPECT_EQ(owner.Last(WM_KORVIX_SELECT_CLICK)->lParam, 3);
  Platform::AdvanceClockAndPump(clock, 10);
  ASSERT_EQ(list.GetTopIndex(), 0);
  MSG wheel{list.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0, 0, {}};
  EXPECT_TRUE(dlg.PreTranslateMessage(&wheel));
  Platform::PumpUntilIdle();
  EXPECT_EQ(list.GetTopIndex(), 2) << "two notches, two rows";
  const int page = list.GetCountPerPage();
  ASSERT_GT(page, 0);
  dlg.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), reinterpret_cast<LPARAM>(dlg.GetScrollBar().m_hWnd));
  Platform::PumpUntilIdle();
  // A page of the row height this machine's font gives: the last row stops the drag short.
  const int shown = std::min(20 + page - 1, list.GetItemCount() - 1);
  EXPECT_LE(list.GetTopIndex(), 20 + page - 1) << page;
  EXPECT_GE(list.GetTopIndex() + page - 1, shown) << "dragged down: the row a page past the thumb shows; page " << page;
}

// A live selector hands Alt keys to the main window as plain key presses; a pick-and-close list
// leaves them to the ordinary dialog handling.
TEST_F(ComboDropTest, ALiveSelectorHandsAltKeysToTheMainWindow) {
  CWinApp app{"KorvixAdvCtrlComboTest"};
  NoticeOwnerWnd main([](UINT m) { return m == WM_KEYDOWN; });
  ASSERT_TRUE(main.Make(CRect(0, 0, 300, 200)));
  app.m_pMainWnd = &main;
  CKorvixComboxDownDlg live(&owner, 7);
  live.SetMainSelectIsParentHandle(1);
  live.SetShowStringList(0, ComboItems(3), 120, CKorvixComboxListctrl::eListVertical);
  for (UINT message : {static_cast<UINT>(WM_SYSKEYDOWN), static_cast<UINT>(WM_SYSCHAR)}) {
    MSG alt{live.GetList().m_hWnd, message, 'F', 0x20000001, 0, {}};
    EXPECT_TRUE(live.PreTranslateMessage(&alt)) << message;
  }
  Platform::PumpUntilIdle();
  ASSERT_EQ(main.Count(WM_KEYDOWN), 2);
  EXPECT_EQ(main.Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>('F'));
  EXPECT_EQ(main.Last(WM_KEYDOWN)->lParam, 0x20000001);
  CKorvixComboxDownDlg plain(&owner, 8);
  plain.SetShowStringList(0, ComboItems(3), 120, CKorvixComboxListctrl::eListVertical);
  MSG alt{plain.GetList().m_hWnd, WM_SYSKEYDOWN, 'F', 0x20000001, 0, {}};
  plain.PreTranslateMessage(&alt);
  Platform::PumpUntilIdle();
  EXPECT_EQ(main.Count(WM_KEYDOWN), 2) << "not a live selector: nothing handed on";
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

TEST_F(ComboDropTest, RowsShadeFromBlackByTheDepth) {
  CKorvixComboxDownDlg dlg(&owner, 1);
  dlg.SetShowStringList(-1, ComboItems(8), 120, CKorvixComboxListctrl::eListVertical);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(120, 20, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&bitmap);
  for (UINT row = 0; row < 8; ++row) {
    RECT cell{0, 0, 120, 20};
    dlg.GetList().DrawCellVerticalStyle(&dc, &cell, 0, row, 0);
    const BYTE g = static_cast<BYTE>(4 * row);
    EXPECT_EQ(dc.GetPixel(60, 5), RGB(g, g, g)) << row;
  }
  dc.SelectObject(old);
}

class DrawComboTest : public ComboDropTest {
 protected:
  void SetUp() override {
    ComboDropTest::SetUp();
    holder = std::make_unique<CKorvixDrawCombobox>();  // after the pool: it takes the pooled fonts
    ASSERT_TRUE(combo().Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 130, 34), &owner, 77));
  }
  void TearDown() override {
    combo().DestroyWindow();
    holder.reset();
    ComboDropTest::TearDown();
  }
  CKorvixDrawCombobox& combo() { return *holder; }
  std::unique_ptr<CKorvixDrawCombobox> holder;
};

TEST_F(DrawComboTest, NumberedItemsAndSelections) {
  combo().SetSelectList({"A", "B", "C"}, 1);
  EXPECT_EQ(combo().GetItemName(0), "1.A");
  EXPECT_EQ(combo().GetItemName(1), "2.B");
  CString shown;
  EXPECT_EQ(combo().GetCurSelectString(shown), 1);
  EXPECT_EQ(shown, "") << "nothing shown until a selection";
  EXPECT_EQ(combo().SetCurSelect(5, 0), 0);
  EXPECT_EQ(owner.notices.size(), 0u) << "an index past the items sends nothing";
  EXPECT_EQ(combo().SetCurSelect(1, 0), 1);
  EXPECT_EQ(owner.Count(WM_KORVIX_COMBO_SEL_SET), 1);
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_SEL_CHANGE)->lParam, 1);
  combo().SetSelectIndex(2);
  int index = -1;
  combo().GetCurSelect(index);
  EXPECT_EQ(index, 2);
  combo().GetCurSelectString(shown);
  EXPECT_EQ(shown, "2.B") << "the index alone leaves the text";
}

TEST_F(DrawComboTest, AClickOpensTheListAndAChoiceClosesIt) {
  combo().SetSelectList({"5", "10", "15"}, 0);
  combo().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(owner.Count(WM_KORVIX_COMBO_CLICK), 1);
  ASSERT_NE(combo().GetDropDown(), nullptr);
  combo().GetDropDown()->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  combo().GetDropDown()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(combo().GetDropDown(), nullptr) << "a choice deletes the list";
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_SEL_CHANGE)->lParam, 1);
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_ITEM_CLICK)->lParam, 1);
  // An empty list opens three rows high.
  combo().SetSelectList({}, 0);
  combo().ShowDropDownChoice(-1);
  ASSERT_NE(combo().GetDropDown(), nullptr);
  CRect list;
  combo().GetDropDown()->GetWindowRect(&list);
  EXPECT_EQ(list.Height(), 3 * combo().GetFontUnitHeight());
  combo().DeleteDropDownDlg();
  // With the parent handling the choice, a click only tells the parent.
  combo().SetMainSelectIsParentHandle(TRUE);
  combo().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(combo().GetDropDown(), nullptr);
  EXPECT_EQ(owner.Count(WM_KORVIX_COMBO_CLICK), 2);
}

// The period list of a chart window that its page's arrangement leaves out is laid out with no
// room; repainted, it draws nothing.
TEST_F(DrawComboTest, ABoxLaidOutWithNoRoomDrawsNothing) {
  combo().SetSelectList({"日", "週", "月"}, 0);
  combo().SetCurSelect(2, 0);
  for (const CRect place : {CRect(10, 10, 130, 34), CRect(6, 8, 6, 8)}) {
    SCOPED_TRACE(testing::Message() << place.Width() << "x" << place.Height());
    combo().MoveWindow(place);
    Platform::PumpUntilIdle();
    Platform::ResetRecording(combo().m_hWnd);
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      combo().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    });
    EXPECT_EQ(lines, "");
    const Platform::Recording r = Platform::GetRecording(combo().m_hWnd);
    if (place.IsRectEmpty())
      EXPECT_TRUE(r.Empty());
    else
      EXPECT_FALSE(r.TextsContaining("月").empty());
  }
}

// Where the list opens: under or over the box, at most the row limit high with the list one
// pixel in from each side when it scrolls, as a strip beside it, or centred under an arrow
// button; and it follows the box when the box moves.
TEST_F(DrawComboTest, TheListOpensWhereTheBoxSaysAndFollowsItsMoves) {
  const int h = combo().GetFontUnitHeight();
  CRect box, list;
  combo().GetWindowRect(&box);
  const auto opened = [&] {
    list.SetRectEmpty();
    if (combo().GetDropDown()) combo().GetDropDown()->GetWindowRect(&list);
    return combo().GetDropDown() != nullptr;
  };
  combo().SetSelectList(ComboItems(3), 0);
  combo().SetIsDownList(FALSE);
  combo().ShowDropDownChoice(-1);
  ASSERT_TRUE(opened());
  EXPECT_EQ(list, CRect(box.left, box.top - 3 * h, box.right, box.top)) << "over the box";
  combo().SetIsDownList(TRUE);
  combo().SetSelectList(ComboItems(20), 0);
  combo().ShowDropDownChoice(-1);
  ASSERT_TRUE(opened());
  EXPECT_EQ(list, CRect(box.left, box.bottom, box.right, box.bottom + 15 * h)) << "the row limit";
  CRect inner;
  combo().GetDropDown()->GetList().GetWindowRect(&inner);
  EXPECT_EQ(inner.left, list.left - 2);
  EXPECT_EQ(inner.right, list.right - 1 - 17) << "the scroll bar's strip comes off the right";
  // moved, the open list opens again under the box's new place
  combo().MoveWindow(CRect(40, 60, 160, 84));
  Platform::PumpUntilIdle();
  combo().GetWindowRect(&box);
  ASSERT_TRUE(opened());
  EXPECT_EQ(list.TopLeft(), CPoint(box.left, box.bottom));
  // a strip of item-wide cells, starting at the box or ending at its right edge
  combo().SetSelectList(ComboItems(3), 0);
  combo().SeListStyleMode(CKorvixComboxListctrl::eListHorizontal);
  combo().SetItemWidth(30);
  combo().ShowDropDownChoice(-1);
  ASSERT_TRUE(opened());
  EXPECT_EQ(list, CRect(box.left, box.bottom + 2, box.left + 90, box.bottom + 2 + h));
  combo().SetHorizontalShowDirection(FALSE);
  combo().ShowDropDownChoice(-1);
  ASSERT_TRUE(opened());
  EXPECT_EQ(list.left, box.left + (box.Width() - 90));
  // an arrow button's list is centred on the button's left edge
  combo().SeListStyleMode(CKorvixComboxListctrl::eListVertical);
  combo().SetPaintTextStyle(CKorvixDrawCombobox::ePaintArrowBtn);
  combo().ShowDropDownChoice(-1);
  ASSERT_TRUE(opened());
  EXPECT_EQ(list.left, box.left - box.Width() / 2);
  combo().DeleteDropDownDlg();
}

// What the parent's pre-translation hands the box: a click elsewhere closes its list; with the
// parent handling the choice, keys go to the hidden list and a click shows it again.
TEST_F(DrawComboTest, TheParentsClicksAndKeysReachTheList) {
  combo().SetSelectList(ComboItems(5), 0);
  combo().ShowDropDownChoice(-1);
  ASSERT_NE(combo().GetDropDown(), nullptr);
  MSG click{owner.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300), 0, {}};
  combo().GetDropDown()->GetList().SetFocus();
  EXPECT_EQ(combo().TransMsgToCtrl(&click), 1);
  EXPECT_NE(combo().GetDropDown(), nullptr) << "a click in the list keeps it";
  owner.SetFocus();
  EXPECT_EQ(combo().TransMsgToCtrl(&click), 1);
  EXPECT_EQ(combo().GetDropDown(), nullptr) << "a click elsewhere closes it";

  combo().SetMainSelectIsParentHandle(TRUE);
  combo().ShowDropDownChoice(-1);
  ASSERT_NE(combo().GetDropDown(), nullptr);
  combo().HideDropDownDlg();
  ASSERT_FALSE(combo().GetDropDown()->IsWindowVisible());
  MSG key{owner.m_hWnd, WM_KEYDOWN, 'Q', 0, 0, {}};
  combo().TransMsgToCtrl(&key);
  ASSERT_NE(owner.Last(WM_KORVIX_FUNCTION_KEY_PRESS), nullptr) << "the hidden list took the key";
  EXPECT_EQ(owner.Last(WM_KORVIX_FUNCTION_KEY_PRESS)->wParam, 77u);
  EXPECT_EQ(owner.Last(WM_KORVIX_FUNCTION_KEY_PRESS)->lParam, 'Q');
  owner.SetFocus();
  combo().TransMsgToCtrl(&click);
  ASSERT_NE(combo().GetDropDown(), nullptr);
  EXPECT_TRUE(combo().GetDropDown()->IsWindowVisible()) << "shown again";
  combo().DeleteDropDownDlg();
}

// Closed and holding the keys, the box answers them as its list would: a mapped key chooses its
// item as a click does, the list's moves move the choice and wrap, and any other typed key is
// not taken (it beeps) and changes nothing.
TEST_F(DrawComboTest, ClosedWithTheKeysAMappedKeyChoosesAndTheMovesWrap) {
  combo().SetSelectList(ComboItems(4), 0);
  combo().SetCurSelect(0, 1);
  combo().AddCharKey2CurSelItem('R', 2);
  combo().AddCharKey2CurSelItem(VK_NUMPAD1, 1);
  combo().SetFocus();
  const struct {
    UINT key;
    int index;    // the choice after it
    bool chosen;  // reported as a choice made (the item clicked)
    bool taken;
  } kSteps[] = {{VK_DOWN, 1, false, true}, {VK_UP, 0, false, true},  {VK_UP, 3, false, true},
                {VK_HOME, 0, false, true}, {VK_END, 3, false, true}, {VK_DOWN, 0, false, true},
                {'R', 2, true, true},      {'X', 2, false, false},   {VK_SPACE, 2, false, false},
                {'5', 2, false, false},    {VK_LEFT, 2, false, true}, {VK_NUMPAD1, 1, true, true}};
  for (const auto& step : kSteps) {
    owner.notices.clear();
    Platform::ClearPlayedSounds();
    EXPECT_EQ(combo().TakesKey(step.key), step.taken) << step.key;
    combo().SendMessage(WM_KEYDOWN, step.key, 0);
    // A typed key the box cannot take is not lost unheard.
    const std::vector<Platform::PlayedSound> sounds = Platform::GetPlayedSounds();
    EXPECT_EQ(sounds.size(), step.taken ? 0u : 1u) << step.key;
    if (!sounds.empty()) {
      EXPECT_EQ(sounds[0].kind, Platform::PlayedSound::Beep) << step.key;
    }
    int index = -1;
    combo().GetCurSelect(index);
    EXPECT_EQ(index, step.index) << step.key;
    EXPECT_EQ(owner.Count(WM_KORVIX_COMBO_ITEM_CLICK), step.chosen ? 1 : 0) << step.key;
    if (!step.taken) {
      EXPECT_EQ(owner.notices.size(), 0u) << step.key;
    }
    EXPECT_EQ(combo().GetDropDown(), nullptr) << "the keys open no list";
  }
  Platform::ClearPlayedSounds();
}

// The box as painted: a grey rim lit cyan-blue and a blue arrow field while hovered, the arrow
// pointing the way the list opens; as an arrow button, "▼" or "▲" only.
TEST_F(DrawComboTest, TheBoxPaintsItsRimAndArrowByHoverAndDirection) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  combo().SetSelectList({"日", "週"}, 0);
  combo().SetCurSelect(1, 1);
  CRect r;
  combo().GetClientRect(&r);
  const auto pixel = [&](int x, int y) {
    Platform::ResetRecording(combo().m_hWnd);
    combo().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Platform::PumpUntilIdle();
    CClientDC dc(&combo());
    return dc.GetPixel(x, y);
  };
  const COLORREF white = palette->GetColor(298);
  EXPECT_EQ(pixel(0, r.Height() / 2), palette->GetColor(302));
  EXPECT_NE(pixel(r.right - 16, r.top + 3), RGB(0, 98, 196));
  const int t = r.Height() / 3;
  EXPECT_EQ(pixel(r.right - 9, r.bottom - t - 2), white) << "pointing down: the tip at the foot";
  EXPECT_NE(pixel(r.right - 9, r.top + t - 2), white);
  ASSERT_NE(Platform::GetRecording(combo().m_hWnd).FindText("週"), nullptr);
  combo().SendMessage(WM_MOUSEHOVER, 0, 0);
  EXPECT_EQ(pixel(0, r.Height() / 2), palette->GetColor(326));
  EXPECT_EQ(pixel(r.right - 16, r.top + 3), RGB(0, 98, 196));
  combo().SetIsDownList(FALSE);
  EXPECT_EQ(pixel(r.right - 9, r.top + t + 2), white) << "pointing up: the tip at the top";
  EXPECT_NE(pixel(r.right - 9, r.bottom - t + 2), white);
  combo().SetPaintTextStyle(CKorvixDrawCombobox::ePaintArrowBtn);
  pixel(0, 0);
  EXPECT_NE(Platform::GetRecording(combo().m_hWnd).FindText("▲"), nullptr);
  EXPECT_EQ(Platform::GetRecording(combo().m_hWnd).FindText("週"), nullptr) << "an arrow button shows no text";
  EXPECT_EQ(Platform::GetRecording(combo().m_hWnd).FindText("▲")->color, palette->GetColor(326)) << "hovered";
  combo().SetIsDownList(TRUE);
  pixel(0, 0);
  EXPECT_NE(Platform::GetRecording(combo().m_hWnd).FindText("▼"), nullptr);
}

// What the list answers reaches the box's parent: a mapped key or Enter chooses (the list goes),
// Esc closes, and a live selector's highlight sets the box quietly.
TEST_F(DrawComboTest, TheListsAnswersReachTheParent) {
  combo().SetSelectList(ComboItems(4), 0);
  combo().AddCharKey2CurSelItem('2', 1);
  combo().AddCharKey2CurSelItem('2', 3);
  combo().ShowDropDownChoice(-1);
  ASSERT_NE(combo().GetDropDown(), nullptr);
  combo().GetDropDown()->SendMessage(WM_KEYDOWN, '2', 0);
  EXPECT_EQ(combo().GetDropDown(), nullptr);
  ASSERT_NE(owner.Last(WM_KORVIX_COMBO_SEL_CHANGE), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_SEL_CHANGE)->wParam, 77u);
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_SEL_CHANGE)->lParam, 1) << "the first mapping of the key";
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_ITEM_CLICK)->lParam, 1);

  combo().ShowDropDownChoice(-1);
  combo().DoHandleKeyDown(VK_DOWN);
  combo().DoHandleKeyDown(VK_RETURN);
  EXPECT_EQ(combo().GetDropDown(), nullptr);
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_SEL_CHANGE)->lParam, 2) << "one down from the shown choice";

  combo().ShowDropDownChoice(-1);
  combo().DoHandleKeyDown(VK_ESCAPE);
  EXPECT_EQ(combo().GetDropDown(), nullptr);
  ASSERT_EQ(owner.Count(WM_KORVIX_COMBO_CLOSE), 1);
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_CLOSE)->wParam, 77u);

  combo().SetMainSelectIsParentHandle(TRUE);
  combo().ShowDropDownChoice(-1);
  ASSERT_NE(combo().GetDropDown(), nullptr);
  const int changes = owner.Count(WM_KORVIX_COMBO_SEL_CHANGE);
  combo().GetDropDown()->SendMessage(WM_KORVIX_SET_SELECT, 0, 3);
  EXPECT_EQ(owner.Last(WM_KORVIX_COMBO_SEL_SET)->lParam, 3);
  EXPECT_EQ(owner.Count(WM_KORVIX_COMBO_SEL_CHANGE), changes) << "quietly";
  CString shown;
  combo().GetCurSelectString(shown);
  EXPECT_EQ(shown, "c3");
  EXPECT_NE(combo().GetDropDown(), nullptr) << "a live selector stays open";
  combo().DeleteDropDownDlg();
}

}  // namespace
