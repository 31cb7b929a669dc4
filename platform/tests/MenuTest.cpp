// Menus: items by position and command, pop-up menus tracked on a right click and answered by
// the test's chooser or walked with the keys and the pointer, owner-drawn items, sub-menus opened
// on the way to a command; the caption a window draws itself, its buttons and the system keys.
#include <gtest/gtest.h>
#include <cctype>
#include <cstring>

#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

namespace {

enum : UINT { kOpen = 100, kSave = 101, kGrey = 102, kSubA = 200, kSubB = 201, kDrawn = 300, kDrawn2 = 301 };

// Resets the chooser and the log around each test.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::ClearMenuTrackLog(); }
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    Platform::PumpUntilIdle();
  }
};

std::string MenuText(HMENU menu, UINT item, UINT flags) {
  char buffer[64];
  GetMenuString(menu, item, buffer, sizeof(buffer), flags);
  return buffer;
}

// A panel whose pop-up is filled late: a right click builds an empty pop-up, WM_INITMENU fills it,
// the chosen command arrives as WM_COMMAND.
class CPanelWnd : public CWnd {
 public:
  std::vector<std::string> seen;
  CMenu m_contextMenu;
  UINT trackFlags = TPM_RIGHTBUTTON;
  BOOL trackResult = -1;

 protected:
  afx_msg void OnRButtonDown(UINT, CPoint point) {
    if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
    m_contextMenu.CreatePopupMenu();
    ClientToScreen(&point);
    trackResult = m_contextMenu.TrackPopupMenu(trackFlags, point.x, point.y, this);
  }
  afx_msg void OnInitMenu(CMenu* menu) {
    seen.push_back("initmenu");
    if (menu->GetMenuItemCount() != 0) return;
    menu->AppendMenu(MF_STRING, kOpen, "&Open\tCtrl+O");
    menu->AppendMenu(MF_STRING | MF_CHECKED, kSave, "儲存(&S)");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING | MF_GRAYED, kGrey, "Grey");
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, kSubA, "Sub A");
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "More");
  }
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sys) {
    seen.push_back("initpopup:" + std::to_string(index) + ":" + std::to_string(sys) + ":" +
                   std::to_string(popup->GetMenuItemCount()));
    // The sub-menu gets a second item only when it opens.
    if (popup->GetMenuItemCount() == 1 && popup->GetMenuItemID(0) == kSubA)
      popup->AppendMenu(MF_STRING, kSubB, "Sub B");
  }
  afx_msg void OnMenuSelect(UINT item, UINT flags, HMENU menu) {
    seen.push_back(flags == 0xFFFF && !menu ? "select:close" : "select:" + std::to_string(item));
  }
  afx_msg void OnEnterMenuLoop(BOOL popup) { seen.push_back("enter:" + std::to_string(popup)); }
  afx_msg void OnExitMenuLoop(BOOL) { seen.push_back("exit"); }
  afx_msg void OnCommandRange(UINT id) { seen.push_back("command:" + std::to_string(id)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPanelWnd, CWnd)
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_WM_INITMENUPOPUP()
  ON_WM_MENUSELECT()
  ON_WM_ENTERMENULOOP()
  ON_WM_EXITMENULOOP()
  ON_COMMAND_RANGE(kOpen, kDrawn2, OnCommandRange)
END_MESSAGE_MAP()

}  // namespace

TEST_F(MenuTest, ItemsByPositionAndByCommand) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, kSubA, "A");
  menu.AppendMenu(MF_STRING, kOpen, "Open");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), "Sub");
  menu.InsertMenu(kOpen, MF_BYCOMMAND | MF_STRING, kSave, "Save");  // before Open
  ASSERT_EQ(menu.GetMenuItemCount(), 3u);

  struct Case {
    const char* what;
    UINT item;
    UINT flags;
    std::string text;
  } cases[] = {
      {"first by position", 0, MF_BYPOSITION, "Save"},
      {"by command", kOpen, MF_BYCOMMAND, "Open"},
      {"by command inside a sub-menu", kSubA, MF_BYCOMMAND, "A"},
      {"pop-up by position", 2, MF_BYPOSITION, "Sub"},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuText(menu, c.item, c.flags), c.text) << c.what;

  EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(kSave));
  EXPECT_EQ(menu.GetMenuItemID(2), 0xFFFFFFFFu) << "a pop-up item has no command";
  EXPECT_EQ(menu.GetSubMenu(2)->GetSafeHmenu(), sub.GetSafeHmenu());
  EXPECT_EQ(menu.GetMenuState(2, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (1u << 8)));

  EXPECT_EQ(menu.CheckMenuItem(kSubA, MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
  EXPECT_EQ(menu.CheckMenuItem(kSubA, MF_UNCHECKED), static_cast<UINT>(MF_CHECKED));
  menu.EnableMenuItem(kOpen, MF_GRAYED);
  EXPECT_TRUE(menu.GetMenuState(kOpen, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(menu.EnableMenuItem(kOpen, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(menu.GetMenuState(kOpen, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(menu.GetMenuState(999, MF_BYCOMMAND), 0xFFFFFFFFu);

  menu.CheckMenuRadioItem(kOpen, kSave, kOpen, MF_BYCOMMAND);
  EXPECT_TRUE(menu.GetMenuState(kOpen, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(menu.GetMenuState(kSave, MF_BYCOMMAND) & MF_CHECKED);

  menu.ModifyMenu(kSave, MF_BYCOMMAND | MF_STRING, kSave, "Save As");
  EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), "Save As");

  // Deleting a pop-up item destroys its sub-menu; removing keeps it.
  HMENU subHandle = sub.Detach();
  EXPECT_TRUE(menu.DeleteMenu(2, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(subHandle));
  HMENU kept = CreatePopupMenu();
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(kept), "Kept");
  EXPECT_TRUE(menu.RemoveMenu(2, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(kept));
  DestroyMenu(kept);

  // The object destroys the menu it made.
  HMENU handle = menu.GetSafeHmenu();
  { CMenu scoped; scoped.Attach(handle); menu.Detach(); }
  EXPECT_FALSE(IsMenu(handle));
}

TEST_F(MenuTest, GetMenuItemInfoReportsTypeStateDataAndText) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_OWNERDRAW, kDrawn, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(0x1234)));
  menu.AppendMenu(MF_STRING | MF_GRAYED, kOpen, "Open");
  MENUITEMINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID;
  ASSERT_TRUE(menu.GetMenuItemInfo(0, &info, TRUE));
  EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
  EXPECT_EQ(info.dwItemData, 0x1234u);
  EXPECT_EQ(info.wID, static_cast<UINT>(kDrawn));
  char text[16];
  info.fMask = MIIM_STRING | MIIM_STATE;
  info.dwTypeData = text;
  info.cch = sizeof(text);
  ASSERT_TRUE(menu.GetMenuItemInfo(kOpen, &info, FALSE));
  EXPECT_STREQ(text, "Open");
  EXPECT_EQ(info.cch, 4u);
  EXPECT_EQ(info.fState & MFS_GRAYED, static_cast<UINT>(MF_GRAYED));
}

namespace {

// A panel window at (100, 100) with a right click at its client (10, 10).
struct PanelFixture {
  CPanelWnd panel;
  PanelFixture() {
    panel.CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
    Platform::PumpUntilIdle();
  }
  void RightClick() {
    Platform::SendMouseInput(WM_RBUTTONDOWN, POINT{110, 110});
    Platform::SendMouseInput(WM_RBUTTONUP, POINT{110, 110});
    Platform::PumpUntilIdle();
  }
};

}  // namespace

TEST_F(MenuTest, RightClickMenuIsFilledOnInitMenuAndSendsTheChosenCommand) {
  PanelFixture f;
  std::vector<CString> shown;
  HWND window = nullptr;
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    shown = t.ItemTexts(nullptr);
    window = t.Window(nullptr);
    return kOpen;
  });
  f.RightClick();
  EXPECT_EQ(f.panel.seen, (std::vector<std::string>{"enter:1", "initmenu", "initpopup:0:0:5", "select:100",
                                                    "select:close", "exit", "command:100"}));
  // What the user saw: captions without their mnemonic marks, the shortcut beside the first.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], CString("Open Ctrl+O"));
  EXPECT_EQ(shown[1], CString("儲存(S)"));
  EXPECT_EQ(shown[2], CString(""));
  EXPECT_EQ(shown[4], CString("More"));
  EXPECT_FALSE(IsWindow(window)) << "the menu window goes when the menu closes";
  const auto log = Platform::MenuTrackLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].point.x, 110);
  EXPECT_EQ(log[0].point.y, 110);
  EXPECT_EQ(log[0].flags, static_cast<UINT>(TPM_RIGHTBUTTON));
  EXPECT_EQ(log[0].answer, static_cast<UINT>(kOpen));
}

TEST_F(MenuTest, AnswersThatChooseNothing) {
  struct Case {
    const char* what;
    bool install;
    UINT answer;
  } cases[] = {
      {"no chooser: dismissed", false, 0},
      {"dismissed", true, 0},
      {"a greyed item cannot be chosen", true, kGrey},
      {"a command the menu does not hold", true, 4242},
  };
  for (const auto& c : cases) {
    PanelFixture f;
    if (c.install) Platform::SetMenuChooser([&](Platform::MenuTracking&) { return c.answer; });
    else Platform::SetMenuChooser(nullptr);
    f.RightClick();
    EXPECT_EQ(f.panel.seen.back(), "exit") << c.what;
    EXPECT_TRUE(f.panel.trackResult) << c.what << ": tracking itself succeeded";
  }
}

TEST_F(MenuTest, ReturnCommandGivesTheIdInsteadOfACommandMessage) {
  PanelFixture f;
  f.panel.trackFlags = TPM_RIGHTBUTTON | TPM_RETURNCMD;
  Platform::SetMenuChooser([](Platform::MenuTracking&) -> UINT { return kSave; });
  f.RightClick();
  EXPECT_EQ(f.panel.trackResult, static_cast<BOOL>(kSave));
  EXPECT_EQ(f.panel.seen.back(), "exit");
  // With no notifications the owner hears nothing at all.
  f.panel.seen.clear();
  f.panel.trackFlags = TPM_RETURNCMD | TPM_NONOTIFY;
  f.panel.m_contextMenu.DestroyMenu();
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kOpen, "Open");
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, &f.panel), 0) << "kSave is not in this menu";
  Platform::SetMenuChooser([](Platform::MenuTracking&) -> UINT { return kOpen; });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, &f.panel), static_cast<BOOL>(kOpen));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(f.panel.seen.empty());
}

TEST_F(MenuTest, ASubMenuIsInitialisedWhenItOpens) {
  PanelFixture f;
  std::vector<CString> subTexts;
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    HMENU sub = t.OpenSubMenu(t.Menu(), 4);
    subTexts = t.ItemTexts(sub);
    return kSubB;  // added by the owner when the sub-menu opened
  });
  f.RightClick();
  EXPECT_EQ(f.panel.seen, (std::vector<std::string>{"enter:1", "initmenu", "initpopup:0:0:5", "select:4",
                                                    "initpopup:4:0:1", "select:201", "select:close", "exit",
                                                    "command:201"}));
  EXPECT_EQ(subTexts, (std::vector<CString>{"Sub A", "Sub B"}));

  // Answering with an item of a sub-menu nobody opened opens the way to it first.
  f.panel.seen.clear();
  Platform::SetMenuChooser([](Platform::MenuTracking&) -> UINT { return kSubA; });
  f.RightClick();
  EXPECT_EQ(f.panel.seen, (std::vector<std::string>{"enter:1", "initmenu", "initpopup:0:0:5", "select:4",
                                                    "initpopup:4:0:1", "select:200", "select:close", "exit",
                                                    "command:200"}));
}

namespace {

// An owner-drawn menu whose items carry their caption as item data.
class CDrawnMenu : public CMenu {
 public:
  std::vector<UINT> drawnStates;
  void MeasureItem(LPMEASUREITEMSTRUCT m) override {
    m->itemWidth = 80;
    m->itemHeight = 22;
  }
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    drawnStates.push_back(d->itemState);
    CDC* dc = CDC::FromHandle(d->hDC);
    CRect r(d->rcItem);
    dc->FillSolidRect(r, (d->itemState & ODS_SELECTED) ? RGB(0, 0, 128) : RGB(240, 240, 240));
    dc->SetTextColor((d->itemState & ODS_SELECTED) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const char* text = reinterpret_cast<const char*>(d->itemData);
    dc->DrawText(text, -1, r, DT_SINGLELINE | DT_VCENTER);
  }
};

class COwnerWnd : public CWnd {
 public:
  bool drawsItself = false;
  std::vector<UINT> ownDrawn;

 protected:
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT d) {
    if (drawsItself) ownDrawn.push_back(d->itemID);
    else CWnd::OnDrawItem(id, d);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

}  // namespace

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheirMenu) {
  COwnerWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CDrawnMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_OWNERDRAW, kDrawn, "First");
  menu.AppendMenu(MF_OWNERDRAW | MF_CHECKED, kDrawn2, "Second");
  RECT windowRect{};
  std::vector<CString> texts;
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    ::GetClientRect(t.Window(nullptr), &windowRect);
    texts = t.ItemTexts(nullptr);
    t.Select(t.Menu(), 1);
    return 0;
  });
  menu.TrackPopupMenu(TPM_LEFTALIGN, 300, 300, &owner);
  // The check-mark column is added to the width the menu asked for.
  EXPECT_EQ(windowRect.right, 80 + GetSystemMetrics(SM_CXMENUCHECK));
  EXPECT_EQ(windowRect.bottom, 44);
  EXPECT_EQ(texts, (std::vector<CString>{"First", "Second"}));
  // First paint: both unselected, the second checked; then the highlight on the second.
  ASSERT_GE(menu.drawnStates.size(), 4u);
  EXPECT_EQ(menu.drawnStates[0], 0u);
  EXPECT_EQ(menu.drawnStates[1], static_cast<UINT>(ODS_CHECKED));
  EXPECT_EQ(menu.drawnStates.back(), static_cast<UINT>(ODS_CHECKED | ODS_SELECTED));

  // An owner that draws the items itself keeps the menu from drawing them.
  menu.drawnStates.clear();
  owner.drawsItself = true;
  Platform::SetMenuChooser([](Platform::MenuTracking&) -> UINT { return 0; });
  menu.TrackPopupMenu(TPM_LEFTALIGN, 300, 300, &owner);
  EXPECT_TRUE(menu.drawnStates.empty());
  EXPECT_EQ(owner.ownDrawn, (std::vector<UINT>{kDrawn, kDrawn2}));
}

TEST_F(MenuTest, AlignmentFlagsPlaceTheMenuAroundThePoint) {
  CPanelWnd owner;
  owner.CreateEx(0, AfxRegisterWndClass(0), "o", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kOpen, "Open");
  struct Case {
    UINT flags;
    bool leftOfPoint;
    bool abovePoint;
  } cases[] = {
      {TPM_LEFTALIGN | TPM_TOPALIGN, false, false},
      {TPM_RIGHTALIGN | TPM_TOPALIGN, true, false},
      {TPM_LEFTALIGN | TPM_BOTTOMALIGN, false, true},
      {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, true, true},
  };
  for (const auto& c : cases) {
    RECT r{};
    Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
      ::GetWindowRect(t.Window(nullptr), &r);
      return 0;
    });
    menu.TrackPopupMenu(c.flags, 500, 400, &owner);
    if (c.leftOfPoint) EXPECT_EQ(r.right, 500 + 2) << c.flags;  // the border lies outside the items
    else EXPECT_EQ(r.left, 500) << c.flags;
    if (c.abovePoint) EXPECT_EQ(r.bottom, 400 + 2) << c.flags;
    else EXPECT_EQ(r.top, 400) << c.flags;
  }
}

TEST_F(MenuTest, TheSystemMenuFollowsTheWindowStyle) {
  CWnd fixed, sizable;
  ASSERT_TRUE(fixed.CreateEx(0, AfxRegisterWndClass(0), "fixed", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100,
                             nullptr, nullptr));
  ASSERT_TRUE(sizable.CreateEx(0, AfxRegisterWndClass(0), "sizable", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  CMenu* menu = sizable.GetSystemMenu(FALSE);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, sizable.GetSystemMenu(FALSE)) << "made once";
  struct Case {
    CWnd* wnd;
    UINT command;
    bool grayed;
  } cases[] = {
      {&sizable, SC_SIZE, false}, {&sizable, SC_MAXIMIZE, false}, {&sizable, SC_CLOSE, false},
      {&fixed, SC_SIZE, true},    {&fixed, SC_MAXIMIZE, true},    {&fixed, SC_MINIMIZE, true},
      {&fixed, SC_CLOSE, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ((c.wnd->GetSystemMenu(FALSE)->GetMenuState(c.command, MF_BYCOMMAND) & MF_GRAYED) != 0, c.grayed)
        << c.command;
  // A changed system menu goes back to the standard one on revert.
  HMENU handle = menu->GetSafeHmenu();
  menu->DeleteMenu(SC_CLOSE, MF_BYCOMMAND);
  EXPECT_EQ(sizable.GetSystemMenu(TRUE), nullptr);
  EXPECT_FALSE(IsMenu(handle));
  EXPECT_NE(sizable.GetSystemMenu(FALSE)->GetMenuState(SC_CLOSE, MF_BYCOMMAND), 0xFFFFFFFFu);
  CWnd child;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "c", WS_VISIBLE, CRect(0, 0, 10, 10), &sizable, 1));
  EXPECT_FALSE(child.SetMenu(sizable.GetSystemMenu(FALSE))) << "a child window has no menu bar";
  fixed.DestroyWindow();
  sizable.DestroyWindow();
}

namespace {

void Keys(std::initializer_list<UINT> keys) {
  for (UINT key : keys) {
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
  }
}

// The screen point at the middle of the drawn text `text` of the menu window `window`.
POINT PointOfMenuItem(HWND window, const char* text) {
  const Platform::Recording rec = Platform::GetRecording(window);
  const Platform::RecordedText* t = rec.FindText(text);
  if (!t) return POINT{-1, -1};
  POINT p{(t->bounds.left + t->bounds.right) / 2, (t->bounds.top + t->bounds.bottom) / 2};
  ::ClientToScreen(window, &p);
  return p;
}

}  // namespace

TEST_F(MenuTest, TheKeyboardWalksTheMenuItsSubMenusAndMnemonics) {
  struct Case {
    const char* what;
    std::initializer_list<UINT> keys;
    std::string last;  // what the owner heard last
  } cases[] = {
      {"Down twice and Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, "command:101"},
      {"a mnemonic chooses its item", {'S'}, "command:101"},
      {"the separator is skipped; Enter on a greyed item chooses nothing", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "exit"},
      {"Up from nothing wraps to the last item, Right opens it at its first item", {VK_UP, VK_RIGHT, VK_RETURN},
       "command:200"},
      {"the sub-menu's late item is reachable", {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, "command:201"},
      {"Escape closes only the sub-menu", {VK_UP, VK_RIGHT, VK_ESCAPE, VK_UP, VK_UP, VK_RETURN}, "command:101"},
      {"Left closes the sub-menu too", {VK_UP, VK_RETURN, VK_LEFT, VK_DOWN, VK_RETURN}, "command:100"},
      {"Escape at the top dismisses", {VK_ESCAPE, VK_DOWN, VK_RETURN}, "exit"},
  };
  for (const auto& c : cases) {
    PanelFixture f;
    // Everything the user types is already waiting when the menu opens.
    Platform::SendMouseInput(WM_RBUTTONDOWN, POINT{110, 110});
    Platform::SendMouseInput(WM_RBUTTONUP, POINT{110, 110});
    ::SetFocus(f.panel.GetSafeHwnd());
    Keys(c.keys);
    Platform::PumpUntilIdle();
    ASSERT_FALSE(f.panel.seen.empty()) << c.what;
    EXPECT_EQ(f.panel.seen.back(), c.last) << c.what;
    EXPECT_TRUE(Platform::FindWindows("#32768", nullptr).empty()) << c.what << ": every menu window is gone";
  }
}

namespace {

// Feeds the pointer one message at a time from inside the menu's loop: each step is taken when
// the loop dispatches WM_APP, after everything posted before it, so a sub-menu opened by the
// previous step is on screen.
class CPointerScript : public CWnd {
 public:
  std::vector<std::pair<UINT, const char*>> steps;  // message, item text (null: outside any menu)
  size_t next = 0;

 protected:
  afx_msg LRESULT OnStep(WPARAM, LPARAM) {
    if (next >= steps.size()) return 0;
    const auto [message, text] = steps[next++];
    POINT p{5, 5};
    if (text)
      for (HWND w : Platform::FindWindows("#32768", nullptr))
        if (POINT q = PointOfMenuItem(w, text); q.x >= 0) p = q;
    Platform::SendMouseInput(message, p);
    PostMessage(WM_APP);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPointerScript, CWnd)
  ON_MESSAGE(WM_APP, OnStep)
END_MESSAGE_MAP()

}  // namespace

TEST_F(MenuTest, ThePointerHighlightsOpensAndChoosesAndAPressOutsideDismisses) {
  struct Case {
    const char* what;
    std::vector<std::pair<UINT, const char*>> steps;
    std::string last;
  } cases[] = {
      {"move onto an item and release", {{WM_MOUSEMOVE, "Open"}, {WM_LBUTTONUP, "Open"}}, "command:100"},
      {"press and release on an item", {{WM_LBUTTONDOWN, "儲存(S)"}, {WM_LBUTTONUP, "儲存(S)"}}, "command:101"},
      {"a greyed item is not chosen", {{WM_MOUSEMOVE, "Grey"}, {WM_LBUTTONUP, "Grey"}}, "exit"},
      {"into the sub-menu that opened under the pointer",
       {{WM_MOUSEMOVE, "More"}, {WM_MOUSEMOVE, "Sub B"}, {WM_LBUTTONUP, "Sub B"}},
       "command:201"},
      {"a press outside", {{WM_MOUSEMOVE, "Open"}, {WM_LBUTTONDOWN, nullptr}}, "exit"},
  };
  for (const auto& c : cases) {
    PanelFixture f;
    CPointerScript script;
    ASSERT_TRUE(script.CreateEx(0, AfxRegisterWndClass(0), "script", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    script.steps = c.steps;
    size_t windows = 0;
    Platform::SetMenuChooser([&](Platform::MenuTracking&) -> UINT {
      windows = Platform::FindWindows("#32768", nullptr).size();
      script.PostMessage(WM_APP);
      return 0;  // the pointer answers
    });
    f.RightClick();
    ASSERT_FALSE(f.panel.seen.empty()) << c.what;
    EXPECT_EQ(f.panel.seen.back(), c.last) << c.what;
    EXPECT_EQ(windows, 1u) << c.what;
    EXPECT_EQ(script.next, c.steps.size()) << c.what << ": every step was taken inside the menu's loop";
    EXPECT_TRUE(Platform::FindWindows("#32768", nullptr).empty()) << c.what;
    script.DestroyWindow();
  }
}

// ---- the caption ----

namespace {

class CaptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::ClearMenuTrackLog();
    ASSERT_TRUE(wnd_.CreateEx(0, AfxRegisterWndClass(0), "報價視窗", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                              300, nullptr, nullptr));
    ::SetActiveWindow(wnd_.GetSafeHwnd());
    ::SetFocus(wnd_.GetSafeHwnd());
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    if (wnd_.GetSafeHwnd()) wnd_.DestroyWindow();
    Platform::SetMenuChooser(nullptr);
    Platform::PumpUntilIdle();
  }
  // A screen point on the caption part `hit`, found by asking the window as the pointer would.
  POINT PointOn(LRESULT hit) {
    CRect r;
    wnd_.GetWindowRect(&r);
    for (int x = r.right - 1; x >= r.left; --x)
      for (int y = r.top; y < r.top + 30; ++y)
        if (wnd_.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit) return POINT{x, y};
    return POINT{-1, -1};
  }
  void Click(POINT down, POINT up) {
    for (auto [message, at] : {std::pair{WM_LBUTTONDOWN, down}, {WM_MOUSEMOVE, up}, {WM_LBUTTONUP, up}}) {
      Platform::SendMouseInput(message, at);
      Platform::PumpUntilIdle();
    }
  }
  CWnd wnd_;
};

}  // namespace

TEST_F(CaptionTest, TheCaptionShowsTheTitleAndItsButtonsInOrder) {
  wnd_.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  const auto rec = Platform::GetRecording(wnd_.GetSafeHwnd());
  ASSERT_NE(rec.FindText("報價視窗"), nullptr);
  const POINT minimize = PointOn(HTMINBUTTON), maximize = PointOn(HTMAXBUTTON), close = PointOn(HTCLOSE);
  ASSERT_GE(minimize.x, 0);
  EXPECT_LT(minimize.x, maximize.x);
  EXPECT_LT(maximize.x, close.x);
  EXPECT_GE(PointOn(HTCAPTION).x, 0);
  // A new title is drawn at once.
  wnd_.SetWindowText("技術分析");
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(wnd_.GetSafeHwnd()).FindText("技術分析"), nullptr);
}

TEST_F(CaptionTest, TheButtonUnderThePointerIsLitUntilThePointerLeaves) {
  const auto redShown = [&] {
    for (const auto& fill : Platform::GetRecording(wnd_.GetSafeHwnd()).rects)
      if (fill.color == RGB(0xE8, 0x11, 0x23)) return true;
    return false;
  };
  Platform::SendMouseInput(WM_MOUSEMOVE, PointOn(HTCLOSE));
  Platform::PumpUntilIdle();
  EXPECT_TRUE(redShown()) << "the close button under the pointer is red";
  Platform::SendMouseInput(WM_MOUSEMOVE, POINT{300, 300});  // the client area
  Platform::PumpUntilIdle();
  EXPECT_FALSE(redShown());
}

TEST_F(CaptionTest, ButtonsActOnReleaseOverThemselves) {
  const POINT maximize = PointOn(HTMAXBUTTON);
  Click(maximize, maximize);
  EXPECT_TRUE(wnd_.IsZoomed());
  Click(PointOn(HTMAXBUTTON), PointOn(HTMAXBUTTON));
  EXPECT_FALSE(wnd_.IsZoomed()) << "the same button restores";
  // Pressed, then released away from the button: nothing.
  Click(PointOn(HTCLOSE), PointOn(HTCAPTION));
  EXPECT_TRUE(::IsWindow(wnd_.GetSafeHwnd()));
  EXPECT_EQ(::GetCapture(), nullptr);
  // A double click on the caption maximises and restores.
  const POINT caption = PointOn(HTCAPTION);
  Platform::SendMouseInput(WM_LBUTTONDOWN, caption);
  Platform::SendMouseInput(WM_LBUTTONUP, caption);
  Platform::SendMouseInput(WM_LBUTTONDBLCLK, caption);
  Platform::SendMouseInput(WM_LBUTTONUP, caption);
  Platform::PumpUntilIdle();
  EXPECT_TRUE(wnd_.IsZoomed());
  Click(PointOn(HTCLOSE), PointOn(HTCLOSE));
  EXPECT_FALSE(::IsWindow(wnd_.GetSafeHwnd()));
}

// The system menu as it shows: each item's mnemonic letter (the one after "&") has ink under it
// and the characters beside it none, and that letter pressed in the menu chooses the item.
TEST_F(CaptionTest, TheSystemMenuUnderlinesEachItemsLetterAndTheLetterChoosesIt) {
  const struct {
    UINT command;
    const char* shown;
    const char* before;  // the text before the letter
    char letter;
  } items[] = {{SC_MOVE, "移動(M)", "移動(", 'm'},
               {SC_SIZE, "大小(S)", "大小(", 's'},
               {SC_MINIMIZE, "最小化(N)", "最小化(", 'n'},
               {SC_MAXIMIZE, "最大化(X)", "最大化(", 'x'},
               {SC_CLOSE, "關閉(C)", "關閉(", 'c'}};
  int checked = 0;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    const HWND window = tracking.Window();
    if (!window) return 0;
    const Platform::Recording recording = Platform::GetRecording(window);
    HDC dc = ::GetDC(window);
    HDC measure = ::GetDC(nullptr);
    HGDIOBJ oldFont = ::SelectObject(measure, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC metrics{};
    ::GetTextMetrics(measure, &metrics);
    // Ink in one row of the window between two x (the menu's background is one colour).
    const COLORREF background = ::GetPixel(dc, 1, 1);
    const auto inked = [&](int from, int to, int y) {
      int count = 0;
      for (int x = from; x < to; ++x) count += ::GetPixel(dc, x, y) != background ? 1 : 0;
      return count;
    };
    for (const auto& item : items) {
      SCOPED_TRACE(item.shown);
      const Platform::RecordedText* text = recording.FindText(item.shown);
      if (!text) {
        ADD_FAILURE() << "not drawn";
        continue;
      }
      SIZE before{}, through{};
      ::GetTextExtentPoint32(measure, item.before, static_cast<int>(std::strlen(item.before)), &before);
      const std::string withLetter = std::string(item.before) + static_cast<char>(std::toupper(item.letter));
      ::GetTextExtentPoint32(measure, withLetter.c_str(), static_cast<int>(withLetter.size()), &through);
      const int left = text->position.x + before.cx, right = text->position.x + through.cx;
      const int row = text->position.y + metrics.tmAscent + 1;
      // A line runs under the whole letter; under the characters before it the row holds at most
      // the feet of their glyphs.
      EXPECT_EQ(inked(left + 1, right - 1, row), right - left - 2) << "no line under the letter";
      EXPECT_LT(inked(text->position.x, left - 1, row), (left - 1 - text->position.x) / 3)
          << "a line under the text before the letter";
      EXPECT_EQ(tracking.PressKey(tracking.Menu(), item.letter), item.command);
      ++checked;
    }
    ::SelectObject(measure, oldFont);
    ::ReleaseDC(nullptr, measure);
    ::ReleaseDC(window, dc);
    return 0;
  });
  Platform::SendKeyInput(VK_MENU, true);
  Platform::SendKeyInput(VK_SPACE, true);
  Platform::SendKeyInput(VK_SPACE, false);
  Platform::SendKeyInput(VK_MENU, false);
  Platform::PumpUntilIdle();
  EXPECT_EQ(checked, 5);
}

TEST_F(CaptionTest, AltF4ClosesAndAltSpaceDropsTheSystemMenu) {
  Platform::SendKeyInput(VK_MENU, true);
  Platform::SendKeyInput(VK_SPACE, true);
  Platform::SendKeyInput(VK_SPACE, false);
  Platform::SendKeyInput(VK_MENU, false);
  Platform::SendKeyInput('X', true);  // 最大化(&X)
  Platform::SendKeyInput('X', false);
  Platform::PumpUntilIdle();
  ASSERT_FALSE(Platform::MenuTrackLog().empty());
  EXPECT_EQ(Platform::MenuTrackLog().back().menu, ::GetSystemMenu(wnd_.GetSafeHwnd(), FALSE));
  EXPECT_TRUE(wnd_.IsZoomed());
  Platform::SendKeyInput(VK_MENU, true);
  Platform::SendKeyInput(VK_F4, true);
  Platform::SendKeyInput(VK_F4, false);
  Platform::SendKeyInput(VK_MENU, false);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(wnd_.GetSafeHwnd()));
}
