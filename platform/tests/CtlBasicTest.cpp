// Buttons, statics, edits, list boxes and combo boxes as a user meets them: clicks, keys and
// typing, the notices the parent gets, and what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "CtlTestSupport.h"
#include "platform/Clipboard.h"

using namespace CtlTest;

namespace {

void Type(const char* text) {
  Platform::SendTextInput(text);
  Platform::PumpUntilIdle();
}

// ---- buttons ----------------------------------------------------------------------------------------

TEST(CtlButton, ClicksChangeTheCheckAsTheTypeSays) {
  struct Case {
    DWORD style;
    std::vector<int> checks;  // after each of three clicks
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, {0, 0, 0}},
      {BS_CHECKBOX, {0, 0, 0}},  // the parent checks it itself
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_AUTORADIOBUTTON, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    CNoticeParent parent;
    ASSERT_TRUE(parent.Make());
    CButton button;
    ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 110, 40), &parent, 5));
    for (int i = 0; i < 3; ++i) {
      Click(button.GetSafeHwnd(), POINT{20, 10});
      EXPECT_EQ(button.GetCheck(), c.checks[static_cast<size_t>(i)]) << c.style << " click " << i;
    }
    EXPECT_EQ(parent.commands, (Commands{{5, BN_CLICKED}, {5, BN_CLICKED}, {5, BN_CLICKED}})) << c.style;
  }
}

TEST(CtlButton, APressLetGoOutsideIsNoClickAndKeysClickToo) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CButton button;
  ASSERT_TRUE(button.Create("Buy", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &parent, 5));
  HWND h = button.GetSafeHwnd();
  Press(h, POINT{20, 10}, WM_LBUTTONDOWN);
  EXPECT_TRUE(button.GetState() & BST_PUSHED);
  Press(h, POINT{300, 200}, WM_MOUSEMOVE);
  EXPECT_FALSE(button.GetState() & BST_PUSHED);
  Press(h, POINT{300, 200}, WM_LBUTTONUP);
  EXPECT_TRUE(parent.commands.empty());
  EXPECT_EQ(CWnd::GetFocus(), &button);
  Platform::SendKeyInput(VK_SPACE, true);
  Platform::SendKeyInput(VK_SPACE, false);
  Platform::PumpUntilIdle();
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(parent.commands, (Commands{{5, BN_CLICKED}, {5, BN_CLICKED}}));
  // Its caption is drawn, centred.
  button.Invalidate();
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(h);
  const Platform::RecordedText* caption = drawn.FindText("Buy");
  ASSERT_NE(caption, nullptr);
  EXPECT_GT(caption->position.x, 20);
  // Disabled, a click goes nowhere near it.
  parent.Clear();
  button.EnableWindow(FALSE);
  Click(h, POINT{20, 10});
  EXPECT_TRUE(parent.commands.empty());
}

TEST(CtlButton, AutoRadioButtonsUncheckTheirGroupOnly) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CButton radios[4];
  const DWORD base = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(radios[i].Create("r", base | ((i == 0 || i == 3) ? WS_GROUP : 0), CRect(10, 10 + 30 * i, 110, 35 + 30 * i),
                                 &parent, static_cast<UINT>(10 + i)));
  radios[0].SetCheck(BST_CHECKED);
  radios[3].SetCheck(BST_CHECKED);
  Click(radios[1].GetSafeHwnd(), POINT{5, 5});
  EXPECT_EQ(radios[0].GetCheck(), 0);
  EXPECT_EQ(radios[1].GetCheck(), 1);
  EXPECT_EQ(radios[2].GetCheck(), 0);
  EXPECT_EQ(radios[3].GetCheck(), 1);  // another group
  EXPECT_EQ(radios[1].SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_BUTTON | DLGC_RADIOBUTTON));
}

class COwnerButton : public CButton {
 public:
  std::vector<UINT> states;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    states.push_back(dis->itemState);
    CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(200, 0, 0));
  }
};

TEST(CtlButton, OwnerDrawnButtonsDrawThroughTheirObject) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  COwnerButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &parent, 8));
  Platform::PumpUntilIdle();
  ASSERT_FALSE(button.states.empty());
  EXPECT_EQ(button.states.back() & ODS_SELECTED, 0u);
  Press(button.GetSafeHwnd(), POINT{5, 5}, WM_LBUTTONDOWN);
  EXPECT_EQ(button.states.back() & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
  EXPECT_EQ(button.states.back() & ODS_FOCUS, static_cast<UINT>(ODS_FOCUS));
  Press(button.GetSafeHwnd(), POINT{5, 5}, WM_LBUTTONUP);
  ASSERT_FALSE(parent.drawn.empty());
  EXPECT_EQ(parent.drawn.back().CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(parent.drawn.back().CtlID, 8u);
  const Platform::Recording drawn = Platform::GetRecording(button.GetSafeHwnd());
  const auto& rects = drawn.rects;
  EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const Platform::RecordedRect& r) { return r.color == RGB(200, 0, 0); }));
}

// A parent that paints a picture over its whole client area, as a dialog paints pictures inside
// its group boxes.
class CPictureParent : public CNoticeParent {
 public:
  static constexpr COLORREF kPicture = RGB(30, 120, 200);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_PAINT) return CNoticeParent::WindowProc(message, wParam, lParam);
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPicture);
    return 0;
  }
};

TEST(CtlButton, AGroupBoxDrawsItsFrameAndCaptionAndLeavesItsInsideToTheParent) {
  CPictureParent parent;
  ASSERT_TRUE(parent.Make());
  CButton group;
  ASSERT_TRUE(group.Create("Layout", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(20, 20, 220, 180), &parent, 7));
  Platform::PumpUntilIdle();
  const auto at = [&](int x, int y) {
    CClientDC dc(&parent);
    return dc.GetPixel(x, y);
  };
  EXPECT_EQ(at(120, 100), CPictureParent::kPicture) << "the parent's picture inside the box";
  EXPECT_NE(at(20, 120), CPictureParent::kPicture) << "the frame's left edge";
  EXPECT_NE(at(120, 179), CPictureParent::kPicture) << "the frame's bottom edge";
  EXPECT_FALSE(Platform::GetRecording(group.GetSafeHwnd()).TextsContaining("Layout").empty()) << "the caption";
  // The box painted again alone still leaves the inside as the parent drew it.
  group.Invalidate();
  group.UpdateWindow();
  EXPECT_EQ(at(120, 100), CPictureParent::kPicture);
}

TEST(CtlButton, ControlsInsideAGroupBoxTakeTheirOwnClicks) {
  // A dialog template lists the box before the controls it frames, and after them.
  for (const bool boxFirst : {true, false}) {
    CNoticeParent parent;
    ASSERT_TRUE(parent.Make());
    CButton group, push, check;
    const auto makeGroup = [&] {
      return group.Create("Sign-in", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(4, 4, 300, 150), &parent, 7) != FALSE;
    };
    if (boxFirst) {
      ASSERT_TRUE(makeGroup());
    }
    ASSERT_TRUE(push.Create("Log in", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(200, 30, 260, 54), &parent, 8));
    ASSERT_TRUE(check.Create("Keep", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(20, 80, 120, 100), &parent, 9));
    if (!boxFirst) {
      ASSERT_TRUE(makeGroup());
    }
    Platform::PumpUntilIdle();
    EXPECT_EQ(::WindowFromPoint([&] {
                POINT p{10, 10};
                ::ClientToScreen(push.GetSafeHwnd(), &p);
                return p;
              }()),
              push.GetSafeHwnd());
    Click(push.GetSafeHwnd(), POINT{10, 10});
    Click(check.GetSafeHwnd(), POINT{5, 5});
    // Inside the box but on no control: the parent's own.
    POINT inside{150, 120};
    ::ClientToScreen(parent.GetSafeHwnd(), &inside);
    EXPECT_EQ(::WindowFromPoint(inside), parent.GetSafeHwnd()) << "box first: " << boxFirst;
    EXPECT_EQ(parent.commands, (Commands{{8, BN_CLICKED}, {9, BN_CLICKED}})) << "box first: " << boxFirst;
    EXPECT_EQ(check.GetCheck(), BST_CHECKED) << "box first: " << boxFirst;
  }
}

// ---- statics ----------------------------------------------------------------------------------------

TEST(CtlStatic, DrawsInTheParentsColoursAndNotifiesWhenAsked) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  parent.ctlColor = [](UINT message, HDC dc, HWND) -> HBRUSH {
    if (message != WM_CTLCOLORSTATIC) return nullptr;
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  };
  CStatic plain, notify;
  ASSERT_TRUE(plain.Create("Last 612.00", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(0, 0, 200, 20), &parent, 3));
  ASSERT_TRUE(notify.Create("More", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 30, 200, 50), &parent, 4));
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(plain.GetSafeHwnd());
  const Platform::RecordedText* text = drawn.FindText("Last 612.00");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->color, RGB(255, 0, 0));
  EXPECT_GT(text->position.x, 100);  // right-aligned
  Click(plain.GetSafeHwnd(), POINT{5, 5});
  Click(notify.GetSafeHwnd(), POINT{5, 5});
  EXPECT_EQ(parent.commands, (Commands{{4, STN_CLICKED}}));
  plain.SetWindowText("Last 613.00");
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(plain.GetSafeHwnd()).FindText("Last 613.00"), nullptr);
}

// ---- edits ------------------------------------------------------------------------------------------

class CtlEdit : public ::testing::Test {
 protected:
  CNoticeParent parent;
  CEdit edit;
  void Make(DWORD style, const char* text = "") {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 210, 34), &parent, 9));
    edit.SetWindowText(text);
    edit.SetFocus();
    Platform::PumpUntilIdle();
    parent.Clear();
  }
  CString Text() const {
    CString s;
    edit.GetWindowText(s);
    return s;
  }
};

TEST_F(CtlEdit, TypingEditsTheTextAndTellsTheParent) {
  Make(ES_AUTOHSCROLL);
  Type("2330");
  EXPECT_EQ(Text(), CString("2330"));
  EXPECT_EQ(parent.commands.size(), 8u);
  EXPECT_EQ(parent.commands[0], (std::pair<UINT, UINT>{9, EN_UPDATE}));
  EXPECT_EQ(parent.commands[1], (std::pair<UINT, UINT>{9, EN_CHANGE}));
  EXPECT_TRUE(edit.GetModify());
  struct Case {
    std::vector<UINT> keys;  // VK_SHIFT held for the whole sequence when first
    const char* typed;
    const char* text;
    int selStart, selEnd;
  };
  const Case cases[] = {
      {{VK_LEFT, VK_LEFT}, "x", "23x30", 3, 3},
      {{VK_HOME}, "", "23x30", 0, 0},
      {{VK_SHIFT, VK_END}, "", "23x30", 0, 5},
      {{}, "9", "9", 1, 1},
      {{VK_BACK}, "", "", 0, 0},
  };
  for (const auto& c : cases) {
    const bool shift = !c.keys.empty() && c.keys.front() == VK_SHIFT;
    if (shift) Platform::SendKeyInput(VK_SHIFT, true);
    for (UINT k : c.keys)
      if (k != VK_SHIFT) Key(k);
    if (shift) Platform::SendKeyInput(VK_SHIFT, false);
    Type(c.typed);
    if (!c.keys.empty() && c.keys.front() == VK_BACK) Type("\b");
    EXPECT_EQ(Text(), CString(c.text)) << c.text;
    int a = -1, b = -1;
    edit.GetSel(a, b);
    EXPECT_EQ(a, c.selStart) << c.text;
    EXPECT_EQ(b, c.selEnd) << c.text;
  }
  // Set from the program, a single-line edit tells the parent too.
  parent.Clear();
  edit.SetWindowText("1101");
  EXPECT_EQ(parent.commands, (Commands{{9, EN_UPDATE}, {9, EN_CHANGE}}));
  EXPECT_FALSE(edit.GetModify());
  edit.SetSel(0, -1);
  edit.ReplaceSel("2317", TRUE);
  EXPECT_EQ(Text(), CString("2317"));
  ASSERT_TRUE(edit.CanUndo());
  edit.Undo();
  EXPECT_EQ(Text(), CString("1101"));
}

TEST_F(CtlEdit, TheLimitStopsTypingWithAMaxTextNotice) {
  Make(0);
  edit.LimitText(4);
  Type("123456");
  EXPECT_EQ(Text(), CString("1234"));
  EXPECT_EQ(std::count(parent.commands.begin(), parent.commands.end(), std::pair<UINT, UINT>{9, EN_MAXTEXT}), 2);
  EXPECT_EQ(edit.GetLimitText(), 4u);
}

TEST_F(CtlEdit, StylesFilterWhatIsTyped) {
  struct Case {
    DWORD style;
    const char* typed;
    const char* text;
  };
  const Case cases[] = {
      {ES_NUMBER, "12a3", "123"},
      {ES_UPPERCASE, "tsmc", "TSMC"},
      {ES_LOWERCASE, "TSMC", "tsmc"},
      {ES_READONLY, "abc", ""},
  };
  for (const auto& c : cases) {
    CNoticeParent parent;
    ASSERT_TRUE(parent.Make());
    CEdit e;
    ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(0, 0, 100, 20), &parent, 1));
    e.SetFocus();
    Type(c.typed);
    CString text;
    e.GetWindowText(text);
    EXPECT_EQ(text, CString(c.text)) << c.style;
  }
}

TEST_F(CtlEdit, APasswordIsNeverShown) {
  Make(ES_PASSWORD | ES_AUTOHSCROLL);
  Type("s3cret");
  // The program reads it; nothing on screen or in the window's title shows it.
  EXPECT_EQ(Text(), CString("s3cret"));
  EXPECT_EQ(edit.GetPasswordChar(), '*');
  edit.SetSel(0, 2);
  const Platform::Recording drawn = Repainted(edit);
  EXPECT_FALSE(drawn.texts.empty());
  for (const auto& t : drawn.texts) {
    EXPECT_EQ(t.text.find_first_not_of('*'), std::string::npos) << t.text;
  }
  EXPECT_TRUE(Platform::FindWindows(WC_EDIT, "s3cret").empty());
  // Select-all by double click gives no word boundaries away.
  Press(edit.GetSafeHwnd(), POINT{5, 5}, WM_LBUTTONDBLCLK);
  Press(edit.GetSafeHwnd(), POINT{5, 5}, WM_LBUTTONUP);
  int a = -1, b = -1;
  edit.GetSel(a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 6);
}

TEST_F(CtlEdit, CopyCutAndPasteGoThroughTheClipboard) {
  Make(ES_AUTOHSCROLL, "2330 台積");
  // Ctrl+C, Ctrl+X and Ctrl+V arrive as the characters 3, 24 and 22.
  auto control = [&](char letter) { edit.SendMessage(WM_CHAR, static_cast<WPARAM>(letter - 'A' + 1), 1); };
  auto clipboardText = [&]() {
    std::string text;
    if (!OpenClipboard(edit.GetSafeHwnd())) return text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(block));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
  };
  edit.SetSel(0, 4);
  control('C');
  EXPECT_EQ(clipboardText(), "2330");
  EXPECT_EQ(Text(), CString("2330 台積"));
  edit.SetSel(4, -1);
  control('X');
  EXPECT_EQ(clipboardText(), " 台積");
  EXPECT_EQ(Text(), CString("2330"));
  edit.SetSel(0, 0);
  control('V');
  EXPECT_EQ(Text(), CString(" 台積2330"));
  // A single-line box takes the first line of a multi-line text.
  ASSERT_TRUE(OpenClipboard(edit.GetSafeHwnd()));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  std::memcpy(GlobalLock(block), "ab\r\ncd", 7);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  edit.SetSel(0, -1);
  control('V');
  EXPECT_EQ(Text(), CString("ab"));

  // A password box never gives its text to the clipboard, not even by cutting.
  CEdit secret;
  ASSERT_TRUE(secret.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD, CRect(10, 40, 210, 64), &parent, 10));
  secret.SetWindowText("s3cret");
  secret.SetSel(0, -1);
  secret.SendMessage(WM_CHAR, 3, 1);
  secret.SendMessage(WM_CHAR, 24, 1);
  EXPECT_EQ(clipboardText(), "ab\r\ncd");
  CString still;
  secret.GetWindowText(still);
  EXPECT_EQ(still, CString("s3cret"));
  secret.DestroyWindow();
}

TEST_F(CtlEdit, MultiByteCharactersMoveAsOne) {
  Make(ES_AUTOHSCROLL);
  Type("台積電");
  EXPECT_EQ(Text(), CString("台積電"));
  Key(VK_LEFT);
  Type("\b");
  EXPECT_EQ(Text(), CString("台電"));
  int a = -1, b = -1;
  edit.GetSel(a, b);
  EXPECT_EQ(a, 3);
  // A click far right puts the caret at the end; one near the left edge at the start.
  Click(edit.GetSafeHwnd(), POINT{190, 10});
  edit.GetSel(a, b);
  EXPECT_EQ(a, 6);
  Click(edit.GetSafeHwnd(), POINT{1, 10});
  edit.GetSel(a, b);
  EXPECT_EQ(a, 0);
}

// The caret inverts what it covers, so a field its owner colours black still shows where the
// next key goes; it goes with the focus.
TEST_F(CtlEdit, TheCaretShowsOnTheOwnersColoursWhileTheFieldHoldsTheFocus) {
  parent.ctlColor = [](UINT message, HDC dc, HWND) -> HBRUSH {
    if (message != WM_CTLCOLOREDIT) return nullptr;
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 0));
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  };
  Make(ES_AUTOHSCROLL);
  const auto unlikeBlack = [&] {
    CRect client;
    edit.GetClientRect(&client);
    HDC dc = ::GetDC(edit.GetSafeHwnd());
    int count = 0;
    for (int y = client.top; y < client.bottom; ++y)
      for (int x = client.left; x < client.right; ++x) count += (GetPixel(dc, x, y) & 0xFFFFFF) != 0 ? 1 : 0;
    ::ReleaseDC(edit.GetSafeHwnd(), dc);
    return count;
  };
  EXPECT_GT(unlikeBlack(), 0) << "no caret in the focused field";
  parent.SetFocus();
  Platform::PumpUntilIdle();
  EXPECT_EQ(unlikeBlack(), 0) << "the caret stays after the focus left";
}

TEST_F(CtlEdit, MultiLineKeepsLines) {
  ASSERT_TRUE(parent.Make());
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(0, 0, 200, 100), &parent, 9));
  edit.SetFocus();
  Type("buy\rsell");
  EXPECT_EQ(Text(), CString("buy\r\nsell"));
  EXPECT_EQ(edit.GetLineCount(), 2);
  EXPECT_EQ(edit.LineIndex(1), 5);
  EXPECT_EQ(edit.LineLength(6), 4);
  EXPECT_EQ(edit.LineFromChar(6), 1);
  char line[16] = {};
  EXPECT_EQ(edit.GetLine(1, line, sizeof(line)), 4);
  EXPECT_EQ(std::string(line, 4), "sell");
  Key(VK_UP);
  EXPECT_EQ(edit.LineFromChar(-1), 0);
  const Platform::Recording drawn = Repainted(edit);
  ASSERT_NE(drawn.FindText("buy"), nullptr);
  ASSERT_NE(drawn.FindText("sell"), nullptr);
  EXPECT_GT(drawn.FindText("sell")->position.y, drawn.FindText("buy")->position.y);
}

TEST_F(CtlEdit, MultiLineWithoutSidewaysScrollWrapsAtSpaces) {
  ASSERT_TRUE(parent.Make());
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 120, 200), &parent, 9));
  edit.SetWindowText("alpha beta gamma delta epsilon zeta eta theta");
  const int lines = edit.GetLineCount();
  EXPECT_GT(lines, 2);
  // Every line but the last ends right after a space, and the lines cover the text in order.
  CString text;
  edit.GetWindowText(text);
  int covered = 0;
  for (int line = 0; line < lines; ++line) {
    const int start = edit.LineIndex(line);
    EXPECT_EQ(start, covered);
    covered = start + edit.LineLength(start);
    if (line + 1 < lines) {
      EXPECT_EQ(text[covered - 1], ' ');
    }
  }
  EXPECT_EQ(covered, text.GetLength());
  Platform::PumpUntilIdle();
  const Platform::Recording drawn = Platform::GetRecording(edit.GetSafeHwnd());
  ASSERT_GE(drawn.texts.size(), static_cast<size_t>(lines));
  for (const auto& t : drawn.texts) EXPECT_LE(t.bounds.right, 120);
}

// ---- list boxes -------------------------------------------------------------------------------------

TEST(CtlListBox, SortsSelectsAndNotifies) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CListBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, CRect(0, 0, 150, 100), &parent, 11));
  for (const char* s : {"2330", "1101", "2317", "0050", "2454", "2882", "3008", "1301", "2002", "2412", "2891"})
    box.AddString(s);
  EXPECT_EQ(box.GetCount(), 11);
  CString first;
  box.GetText(0, first);
  EXPECT_EQ(first, CString("0050"));
  EXPECT_EQ(box.FindString(-1, "23"), 4);
  EXPECT_EQ(box.FindStringExact(-1, "2454"), 7);
  EXPECT_EQ(box.FindStringExact(-1, "9999"), LB_ERR);
  Platform::PumpUntilIdle();
  RECT item{};
  box.GetItemRect(2, &item);
  Click(box.GetSafeHwnd(), Center(item));
  EXPECT_EQ(box.GetCurSel(), 2);
  EXPECT_EQ(parent.commands.back(), (std::pair<UINT, UINT>{11, LBN_SELCHANGE}));
  Press(box.GetSafeHwnd(), Center(item), WM_LBUTTONDBLCLK);
  Press(box.GetSafeHwnd(), Center(item), WM_LBUTTONUP);
  EXPECT_EQ(parent.commands.back(), (std::pair<UINT, UINT>{11, LBN_DBLCLK}));
  parent.Clear();
  Key(VK_END);
  EXPECT_EQ(box.GetCurSel(), 10);
  EXPECT_GT(box.GetTopIndex(), 0);
  EXPECT_EQ(parent.commands, (Commands{{11, LBN_SELCHANGE}}));
  // The program's own selection is no user's change.
  parent.Clear();
  box.SetCurSel(1);
  EXPECT_TRUE(parent.commands.empty());
  EXPECT_TRUE(box.GetStyle() & WS_VSCROLL);
}

TEST(CtlListBox, MultipleSelectionTogglesAndOwnerDrawAsksTheParent) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  parent.measureHeight = 24;
  CListBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_OWNERDRAWFIXED,
                         CRect(0, 0, 150, 100), &parent, 12));
  for (int i = 0; i < 4; ++i) box.SetItemData(box.AddString(reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(100 + i))), 100 + i);
  Platform::PumpUntilIdle();
  ASSERT_FALSE(parent.measured.empty());
  EXPECT_EQ(parent.measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(box.GetItemHeight(0), 24);
  ASSERT_EQ(parent.drawn.size(), 4u);
  EXPECT_EQ(parent.drawn[2].itemData, 102u);
  EXPECT_EQ(parent.drawn[2].rcItem.top, 48);
  Click(box.GetSafeHwnd(), POINT{10, 30});
  Click(box.GetSafeHwnd(), POINT{10, 80});
  EXPECT_EQ(box.GetSelCount(), 2);
  Click(box.GetSafeHwnd(), POINT{10, 30});
  int selected[4] = {};
  ASSERT_EQ(box.GetSelItems(4, selected), 1);
  EXPECT_EQ(selected[0], 3);
  EXPECT_EQ(box.GetSel(3), 1);
}

// ---- combo boxes -------------------------------------------------------------------------------------

HWND DroppedList() {
  for (HWND h : Platform::FindWindows(WC_COMBOLBOX, nullptr))
    if (IsWindowVisible(h)) return h;
  return nullptr;
}

TEST(CtlComboBox, ChoosingFromTheDroppedListSelectsAndNotifiesInOrder) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 200), &parent, 21));
  for (const char* s : {"Day", "Week", "Month"}) combo.AddString(s);
  combo.SetCurSel(0);
  Platform::PumpUntilIdle();
  CRect field;
  combo.GetWindowRect(&field);
  EXPECT_LT(field.Height(), 40);  // the window is its field; the list has the rest
  EXPECT_EQ(DroppedList(), nullptr);
  Click(combo.GetSafeHwnd(), POINT{20, 5});
  HWND list = DroppedList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(combo.GetDroppedState());
  EXPECT_EQ(parent.commands, (Commands{{21, CBN_SETFOCUS}, {21, CBN_DROPDOWN}}));
  RECT third{};
  ::SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  parent.Clear();
  Press(list, Center(third), WM_MOUSEMOVE);
  Click(list, Center(third));
  EXPECT_EQ(parent.commands, (Commands{{21, CBN_SELENDOK}, {21, CBN_CLOSEUP}, {21, CBN_SELCHANGE}}));
  EXPECT_EQ(combo.GetCurSel(), 2);
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, CString("Month"));
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_NE(Repainted(combo).FindText("Month"), nullptr);
  // A click elsewhere closes it unchanged.
  parent.Clear();
  Click(combo.GetSafeHwnd(), POINT{20, 5});
  ASSERT_NE(DroppedList(), nullptr);
  RECT first{};
  ::SendMessage(DroppedList(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  Press(DroppedList(), Center(first), WM_MOUSEMOVE);
  Click(DroppedList(), POINT{-200, -200});
  EXPECT_EQ(parent.commands, (Commands{{21, CBN_DROPDOWN}, {21, CBN_SELENDCANCEL}, {21, CBN_CLOSEUP}}));
  EXPECT_EQ(combo.GetCurSel(), 2);
  // Arrow keys on the closed list step the selection.
  parent.Clear();
  Key(VK_UP);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(parent.commands.back(), (std::pair<UINT, UINT>{21, CBN_SELCHANGE}));
}

TEST(CtlComboBox, TheEditFieldReportsTyping) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 160, 200), &parent, 22));
  combo.AddString("2330");
  combo.SetFocus();
  Platform::PumpUntilIdle();
  parent.Clear();
  Type("23");
  EXPECT_EQ(parent.commands, (Commands{{22, CBN_EDITUPDATE}, {22, CBN_EDITCHANGE}, {22, CBN_EDITUPDATE}, {22, CBN_EDITCHANGE}}));
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, CString("23"));
  combo.SetCurSel(0);
  combo.GetWindowText(text);
  EXPECT_EQ(text, CString("2330"));
}

class COwnerCombo : public CComboBox {
 public:
  std::vector<DRAWITEMSTRUCT> items;
  void DrawItem(LPDRAWITEMSTRUCT dis) override { items.push_back(*dis); }
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 20; }
};

TEST(CtlComboBox, OwnerDrawnItemsAndFieldComeToTheComboObject) {
  CNoticeParent parent;
  ASSERT_TRUE(parent.Make());
  COwnerCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(10, 10, 160, 200),
                           &parent, 23));
  combo.SetItemData(combo.AddString(reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(7))), 7);
  combo.SetItemData(combo.AddString(reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(8))), 8);
  combo.SetCurSel(1);
  Platform::PumpUntilIdle();
  EXPECT_EQ(combo.GetItemHeight(0), 20);
  ASSERT_FALSE(combo.items.empty());
  EXPECT_TRUE(combo.items.back().itemState & ODS_COMBOBOXEDIT);
  EXPECT_EQ(combo.items.back().itemID, 1u);
  EXPECT_EQ(combo.items.back().itemData, 8u);
  combo.items.clear();
  combo.ShowDropDown(TRUE);
  Platform::PumpUntilIdle();
  combo.items.erase(std::remove_if(combo.items.begin(), combo.items.end(),
                                   [](const DRAWITEMSTRUCT& d) { return (d.itemState & ODS_COMBOBOXEDIT) != 0; }),
                    combo.items.end());
  ASSERT_EQ(combo.items.size(), 2u);
  EXPECT_EQ(combo.items[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(combo.items[0].hwndItem, combo.GetSafeHwnd());
  EXPECT_FALSE(combo.items[0].itemState & ODS_COMBOBOXEDIT);
  EXPECT_EQ(combo.items[1].itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
  combo.ShowDropDown(FALSE);
  EXPECT_FALSE(combo.GetDroppedState());
}

}  // namespace
