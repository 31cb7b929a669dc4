// Input as the display delivers it: to the window under the point or the capture window, in
// its client coordinates; keys to the focus window with characters from TranslateMessage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestUi.h"
#include "platform/Gdi.h"
#include "platform/Imm.h"
#include "platform/Wnd.h"

namespace {

class CInputWnd : public CWnd {
 public:
  std::vector<std::string> seen;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint p) { Add("down", flags, p); }
  afx_msg void OnLButtonUp(UINT flags, CPoint p) { Add("up", flags, p); }
  afx_msg void OnNcLButtonDown(UINT hit, CPoint p) { Add("ncdown", hit, p); }
  afx_msg void OnKeyDown(UINT key, UINT, UINT) { seen.push_back("key:" + std::to_string(key)); }
  afx_msg void OnChar(UINT ch, UINT, UINT) { seen.push_back("char:" + std::string(1, static_cast<char>(ch))); }
  void Add(const char* what, UINT flags, CPoint p) {
    seen.push_back(std::string(what) + ":" + std::to_string(flags) + ":" + std::to_string(p.x) + "," +
                   std::to_string(p.y));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInputWnd, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
END_MESSAGE_MAP()

}  // namespace

TEST(WndInput, MouseGoesToTheWindowUnderThePointOrTheCapture) {
  CInputWnd top, child;
  ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_VISIBLE | WS_BORDER, 100, 50, 300, 200, nullptr, nullptr));
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "child", WS_VISIBLE, CRect(10, 20, 110, 70), &top, 1));
  Platform::PumpUntilIdle();
  // Screen (116, 76) is the child's client (5, 5): 100 + 1 border + 10 + 5, 50 + 1 + 20 + 5.
  EXPECT_EQ(Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{116, 76}), child.GetSafeHwnd());
  Platform::PumpUntilIdle();
  EXPECT_EQ(child.seen, (std::vector<std::string>{"down:1:5,5"}));
  // The border belongs to the top-level window's non-client area.
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{116, 76});
  EXPECT_EQ(Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{100, 50}), top.GetSafeHwnd());
  Platform::PumpUntilIdle();
  EXPECT_EQ(top.seen, (std::vector<std::string>{"ncdown:18:100,50"}));
  // With the capture, a release far away still reaches the child, in its coordinates.
  child.seen.clear();
  child.SetCapture();
  EXPECT_EQ(Platform::SendMouseInput(WM_LBUTTONUP, POINT{300, 200}), child.GetSafeHwnd());
  Platform::PumpUntilIdle();
  EXPECT_EQ(child.seen, (std::vector<std::string>{"up:0:189,129"}));
  ReleaseCapture();
  // A disabled child lets the click fall to its parent.
  child.EnableWindow(FALSE);
  EXPECT_EQ(Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{116, 76}), top.GetSafeHwnd());
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{116, 76});
  Platform::PumpUntilIdle();
  // A disabled top-level window takes no clicks, wheel turns or moves, in itself or its children.
  child.EnableWindow(TRUE);
  top.EnableWindow(FALSE);
  top.seen.clear();
  child.seen.clear();
  for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_MOUSEWHEEL}) {
    EXPECT_EQ(Platform::SendMouseInput(message, POINT{116, 76}, 120), nullptr) << message;
    EXPECT_EQ(Platform::SendMouseInput(message, POINT{100, 50}, 120), nullptr) << message;
  }
  Platform::PumpUntilIdle();
  EXPECT_TRUE(top.seen.empty());
  EXPECT_TRUE(child.seen.empty());
  // The capture still has what it asked for.
  child.SetCapture();
  EXPECT_EQ(Platform::SendMouseInput(WM_LBUTTONUP, POINT{300, 200}), child.GetSafeHwnd());
  ReleaseCapture();
  top.EnableWindow(TRUE);
  Platform::PumpUntilIdle();
}

TEST(WndInput, KeysGoToTheFocusWindowWithTheirCharacters) {
  CInputWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "keys", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  wnd.SetFocus();
  Platform::PumpUntilIdle();
  wnd.seen.clear();
  Platform::SendKeyInput('A', true);
  Platform::SendKeyInput('A', false);
  Platform::SendKeyInput(VK_SHIFT, true);
  Platform::SendKeyInput('B', true);
  Platform::SendKeyInput('B', false);
  Platform::SendKeyInput(VK_SHIFT, false);
  Platform::SendKeyInput(VK_F5, true);
  Platform::PumpUntilIdle();
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"key:65", "char:a", "key:16", "key:66", "char:B", "key:116"}));
  Platform::SendKeyInput(VK_F5, false);
  Platform::PumpUntilIdle();
}

namespace {

class CParentNotifyWnd : public CWnd {
 public:
  std::vector<std::string> seen;

 protected:
  afx_msg void OnParentNotify(UINT message, LPARAM lParam) {
    if (LOWORD(message) == WM_CREATE) return;
    seen.push_back(std::to_string(LOWORD(message)) + "@" + std::to_string(GET_X_LPARAM(lParam)) + "," +
                   std::to_string(GET_Y_LPARAM(lParam)));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentNotifyWnd, CWnd)
  ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

}  // namespace

TEST(WndInput, AButtonPressedOverAChildIsToldToItsAncestorsUnlessAWindowOnTheWayKeepsIt) {
  CParentNotifyWnd top;
  ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
  CParentNotifyWnd middle;
  ASSERT_TRUE(middle.CreateEx(0, AfxRegisterWndClass(0), "middle", WS_CHILD | WS_VISIBLE, 10, 20, 200, 150, top.GetSafeHwnd(),
                              nullptr));
  CInputWnd inner;
  ASSERT_TRUE(inner.CreateEx(0, AfxRegisterWndClass(0), "inner", WS_CHILD | WS_VISIBLE, 5, 5, 100, 100,
                             middle.GetSafeHwnd(), nullptr));
  Platform::PumpUntilIdle();
  Platform::SendMouseInput(WM_RBUTTONDOWN, POINT{100 + 10 + 5 + 7, 100 + 20 + 5 + 9});
  Platform::SendMouseInput(WM_RBUTTONUP, POINT{100 + 10 + 5 + 7, 100 + 20 + 5 + 9});
  Platform::PumpUntilIdle();
  // Each ancestor is told in its own client coordinates; the release is not told.
  EXPECT_EQ(middle.seen, (std::vector<std::string>{"516@12,14"}));
  EXPECT_EQ(top.seen, (std::vector<std::string>{"516@22,34"}));

  middle.seen.clear();
  top.seen.clear();
  CInputWnd quiet;
  ASSERT_TRUE(quiet.CreateEx(WS_EX_NOPARENTNOTIFY, AfxRegisterWndClass(0), "quiet", WS_CHILD | WS_VISIBLE, 120, 5, 50, 50,
                             middle.GetSafeHwnd(), nullptr));
  Platform::PumpUntilIdle();
  Platform::SendMouseInput(WM_LBUTTONDOWN, POINT{100 + 10 + 120 + 3, 100 + 20 + 5 + 3});
  Platform::SendMouseInput(WM_LBUTTONUP, POINT{100 + 10 + 120 + 3, 100 + 20 + 5 + 3});
  Platform::PumpUntilIdle();
  EXPECT_TRUE(middle.seen.empty());
  EXPECT_TRUE(top.seen.empty());
  EXPECT_FALSE(quiet.seen.empty());
}

TEST(WndInput, AKeyReleasedAsItsWindowClosesIsUpForTheNextWindow) {
  auto* first = new CInputWnd;
  ASSERT_TRUE(first->CreateEx(0, AfxRegisterWndClass(0), "first", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  first->SetFocus();
  Platform::SendKeyInput(VK_CONTROL, true);
  Platform::PumpUntilIdle();
  ASSERT_LT(::GetKeyState(VK_CONTROL), 0);
  // The release is still queued when the window ends.
  Platform::SendKeyInput(VK_CONTROL, false);
  first->DestroyWindow();
  delete first;
  Platform::PumpUntilIdle();
  EXPECT_GE(::GetKeyState(VK_CONTROL), 0);

  CInputWnd next;
  ASSERT_TRUE(next.CreateEx(0, AfxRegisterWndClass(0), "next", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  next.SetFocus();
  Platform::PumpUntilIdle();
  EXPECT_GE(::GetKeyState(VK_CONTROL), 0);
}

TEST(WndInput, WhenTheActiveWindowGoesTheNextWindowOfTheThreadTakesActivationAndTheKeys) {
  // Which window was left active, by its title, after the active one closed.
  struct Case {
    const char* name;
    bool closedIsOwned;     // the closing window belongs to "owner"
    bool newestHidden;      // the highest other window is hidden ...
    bool newestDisabled;    // ... or disabled
    const char* expected;
  };
  const Case cases[] = {
      {"the highest other window", false, false, false, "newest"},
      {"the owner before a higher window", true, false, false, "owner"},
      {"past a hidden window", false, true, false, "owner"},
      {"past a disabled window", false, false, true, "owner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CInputWnd owner, newest;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150,
                               nullptr, nullptr));
    ASSERT_TRUE(newest.CreateEx(0, AfxRegisterWndClass(0), "newest",
                                WS_OVERLAPPEDWINDOW | (c.newestHidden ? 0 : WS_VISIBLE) |
                                    (c.newestDisabled ? WS_DISABLED : 0),
                                220, 0, 200, 150, nullptr, nullptr));
    auto* closing = new CInputWnd;
    ASSERT_TRUE(closing->CreateEx(0, AfxRegisterWndClass(0), "closing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200,
                                  150, c.closedIsOwned ? owner.GetSafeHwnd() : nullptr, nullptr));
    closing->SetActiveWindow();
    closing->SetFocus();
    Platform::PumpUntilIdle();
    ASSERT_EQ(::GetActiveWindow(), closing->GetSafeHwnd());
    closing->DestroyWindow();
    delete closing;
    Platform::PumpUntilIdle();
    char title[32] = {};
    if (HWND active = ::GetActiveWindow()) ::GetWindowText(active, title, sizeof title);
    EXPECT_STREQ(title, c.expected);
    // The keys follow without a click.
    CInputWnd& expected = std::string(c.expected) == "owner" ? owner : newest;
    expected.seen.clear();
    Platform::SendKeyInput('K', true);
    Platform::SendKeyInput('K', false);
    Platform::PumpUntilIdle();
    EXPECT_EQ(expected.seen, (std::vector<std::string>{"key:75", "char:k"}));
    owner.DestroyWindow();
    newest.DestroyWindow();
    Platform::PumpUntilIdle();
  }
}

TEST(WndInput, InputMethodCharactersBecomeTypedBytesUnlessTheWindowTakesThem) {
  CInputWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "ime", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  Platform::PumpUntilIdle();
  wnd.seen.clear();
  struct Case {
    WPARAM codePoint;
    std::string bytes;
  } cases[] = {{'a', "a"}, {0x00E9, "\xC3\xA9"}, {0x53F0, "\xE5\x8F\xB0"}, {0x1F600, "\xF0\x9F\x98\x80"}};
  for (const auto& c : cases) {
    wnd.seen.clear();
    wnd.SendMessage(WM_IME_CHAR, c.codePoint, 1);
    std::vector<std::string> want;
    for (char b : c.bytes) want.push_back("char:" + std::string(1, b));
    EXPECT_EQ(wnd.seen, want) << c.codePoint;
  }
  wnd.DestroyWindow();
}

namespace {

// Sees the input method's messages with the composition string each carries, and the typed bytes
// its default handling makes of them.
class CComposingWnd : public CWnd {
 public:
  std::vector<std::string> seen;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_IME_STARTCOMPOSITION: seen.push_back("start"); break;
      case WM_IME_ENDCOMPOSITION: seen.push_back("end"); break;
      case WM_IME_COMPOSITION: {
        char text[64] = {};
        const LONG n = ImmGetCompositionString(ImmGetContext(m_hWnd), GCS_RESULTSTR, text, sizeof text - 1);
        seen.push_back("composition:" + std::to_string(wParam) + ":" + std::to_string(lParam & GCS_RESULTSTR) + ":" +
                       std::string(text, n > 0 ? n : 0));
        break;
      }
      case WM_IME_CHAR: seen.push_back("ime:" + std::to_string(wParam)); break;
      case WM_CHAR: seen.push_back("char:" + std::to_string(wParam)); return 0;
      default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

// Text an input method commits comes as on Windows: the composition's messages to the window with
// the focus, the result string readable while the composition is handled, and its characters as
// WM_IME_CHAR and typed bytes from the default handling. Texts committed ahead keep their order,
// and one whose window went away takes its string along.
TEST(WndInput, CommittedInputMethodTextComesAsACompositionToTheFocus) {
  CComposingWnd first, second;
  ASSERT_TRUE(first.CreateEx(0, AfxRegisterWndClass(0), "first", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  ASSERT_TRUE(second.CreateEx(0, AfxRegisterWndClass(0), "second", WS_VISIBLE, 60, 0, 50, 50, nullptr, nullptr));
  first.SetFocus();
  Platform::PumpUntilIdle();
  first.seen.clear();
  Platform::CommitInputMethodText("\xE5\x8F\xB0\xE7\xA9\x8D");  // 台積
  Platform::CommitInputMethodText("a");
  Platform::PumpUntilIdle();
  const std::vector<std::string> want = {
      "start", "composition:31309:2048:\xE5\x8F\xB0\xE7\xA9\x8D", "ime:21488", "char:229", "char:143", "char:176",
      "ime:31309", "char:231", "char:169", "char:141", "end", "start", "composition:97:2048:a", "ime:97", "char:97",
      "end"};
  EXPECT_EQ(first.seen, want);
  // Posted for the focus: the window that has it when they are taken gets them.
  first.seen.clear();
  Platform::CommitInputMethodText("\xE9\x9B\xBB");  // 電
  second.SetFocus();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(first.seen.empty());
  ASSERT_GE(second.seen.size(), 2u);
  EXPECT_EQ(second.seen[1], "composition:38651:2048:\xE9\x9B\xBB");
  // Dropped with no window to take it: the next text is still its own.
  second.seen.clear();
  Platform::CommitInputMethodText("x");
  first.DestroyWindow();
  second.DestroyWindow();
  Platform::PumpUntilIdle();
  CComposingWnd third;
  ASSERT_TRUE(third.CreateEx(0, AfxRegisterWndClass(0), "third", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  third.SetFocus();
  Platform::PumpUntilIdle();
  third.seen.clear();
  Platform::CommitInputMethodText("y");
  Platform::PumpUntilIdle();
  ASSERT_GE(third.seen.size(), 2u);
  EXPECT_EQ(third.seen[1], "composition:121:2048:y");
  third.DestroyWindow();
}

TEST(WndInput, MouseTrackingRequestsAreKeptForTheDisplayUntilCancelled) {
  CInputWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "track", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, 0u);
  TRACKMOUSEEVENT ask{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, wnd.GetSafeHwnd(), 250};
  ASSERT_TRUE(TrackMouseEvent(&ask));
  query = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.hwndTrack, wnd.GetSafeHwnd());
  EXPECT_EQ(query.dwFlags, static_cast<DWORD>(TME_LEAVE | TME_HOVER));
  EXPECT_EQ(query.dwHoverTime, 250u);
  TRACKMOUSEEVENT cancel{sizeof(TRACKMOUSEEVENT), TME_CANCEL | TME_HOVER, wnd.GetSafeHwnd(), 0};
  ASSERT_TRUE(TrackMouseEvent(&cancel));
  query = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, static_cast<DWORD>(TME_LEAVE));
  // A window that goes away takes its requests along.
  wnd.DestroyWindow();
  query = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.hwndTrack, nullptr);
  EXPECT_EQ(query.dwFlags, 0u);
}

namespace {

// Fills its whole client area with one colour when painted.
class CShapeFillWnd : public CWnd {
 public:
  explicit CShapeFillWnd(COLORREF color) : color_(color) {}
  BOOL Make(int x, int y, int w, int h) {
    return CreateEx(0, AfxRegisterWndClass(0), "shape", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr);
  }

 protected:
  afx_msg void OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT all{0, 0, 1000, 1000};
    HBRUSH brush = ::CreateSolidBrush(color_);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::EndPaint(m_hWnd, &ps);
  }
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF color_;
};

BEGIN_MESSAGE_MAP(CShapeFillWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

}  // namespace

TEST(WndInput, WindowShapeLimitsPaintingAndHitTesting) {
  CShapeFillWnd below(RGB(255, 0, 0)), shaped(RGB(0, 0, 255));
  ASSERT_TRUE(below.Make(0, 0, 200, 200));
  ASSERT_TRUE(shaped.Make(0, 0, 100, 100));
  EXPECT_EQ(::WindowFromPoint(POINT{75, 75}), shaped.GetSafeHwnd());
  ASSERT_TRUE(shaped.SetWindowRgn(::CreateRectRgn(0, 0, 50, 50), TRUE));
  Platform::PumpUntilIdle();
  EXPECT_EQ(::WindowFromPoint(POINT{25, 25}), shaped.GetSafeHwnd());
  EXPECT_EQ(::WindowFromPoint(POINT{75, 75}), below.GetSafeHwnd()) << "outside the shape the window below is hit";
  HDC dc = ::GetDC(shaped.GetSafeHwnd());
  EXPECT_EQ(::GetPixel(dc, 25, 25), RGB(0, 0, 255));
  EXPECT_NE(::GetPixel(dc, 75, 75), RGB(0, 0, 255)) << "painting stays inside the shape";
  ::ReleaseDC(shaped.GetSafeHwnd(), dc);
  HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(shaped.GetWindowRgn(copy), RGN_ERROR);
  RECT box{};
  ::GetRgnBox(copy, &box);
  EXPECT_EQ(box.right, 50);
  ::DeleteObject(copy);
  // Without a shape the whole rectangle counts again.
  shaped.SetWindowRgn(nullptr, FALSE);
  EXPECT_EQ(::WindowFromPoint(POINT{75, 75}), shaped.GetSafeHwnd());
  HRGN none = ::CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(shaped.GetWindowRgn(none), RGN_ERROR);
  ::DeleteObject(none);
}
