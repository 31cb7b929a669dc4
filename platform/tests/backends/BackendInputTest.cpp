// Input on either display, given as a user gives it: what each window is told, in order, is what
// Windows tells it. The same cases run on the headless display and on the GTK one (real X events).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BackendDriver.h"
#include "platform/CommCtrl.h"
#include "platform/Gdi.h"
#include "platform/Imm.h"
#include "platform/OleDragDrop.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace {

using BackendTest::Display;

// A window that writes down the input it is given. Moves are kept as the last one only: a display
// may deliver any number on the way.
struct Probe {
  std::vector<std::string> seen;
  POINT lastMove{-1, -1};
  WPARAM lastMoveFlags = 0;
  int moves = 0;
  bool captureWhilePressed = false;
  // A drag source: a move with the button held past the drag distance from the press drags text.
  bool dragSource = false;
  POINT pressedAt{};
  bool dragging = false;
  std::optional<DROPEFFECT> dragResult;
};

void DragFrom(Probe& p) {
  p.dragging = true;
  COleDataSource data;
  const char text[] = "2330";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(GlobalLock(block), text, sizeof text);
  GlobalUnlock(block);
  data.CacheGlobalData(CF_TEXT, block);
  p.dragResult = data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
}
std::map<HWND, Probe>* g_probes = nullptr;

std::string At(LPARAM lParam) { return std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam)); }

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = g_probes ? g_probes->find(hwnd) : decltype(g_probes->end()){};
  if (!g_probes || it == g_probes->end()) return DefWindowProc(hwnd, message, wParam, lParam);
  Probe& p = it->second;
  auto button = [&](const char* what) { p.seen.push_back(std::string(what) + " " + At(lParam) + " " + std::to_string(wParam)); };
  auto key = [&](const char* what) {
    if (wParam == VK_SHIFT || wParam == VK_CONTROL || wParam == VK_MENU) return;  // the keys themselves
    const auto bits = static_cast<DWORD>(lParam);
    p.seen.push_back(std::string(what) + " " + std::to_string(wParam) + " p" + std::to_string((bits >> 30) & 1) + " a" +
                     std::to_string((bits >> 29) & 1) + ((bits >> 24) & 1 ? " e" : "") + " n" +
                     std::to_string(bits & 0xFFFF));
  };
  switch (message) {
    case WM_LBUTTONDOWN:
      button("ldown");
      p.pressedAt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (p.captureWhilePressed) SetCapture(hwnd);
      return 0;
    case WM_LBUTTONUP:
      button("lup");
      if (p.captureWhilePressed && GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_LBUTTONDBLCLK: button("ldbl"); return 0;
    case WM_RBUTTONDOWN: button("rdown"); return 0;
    case WM_RBUTTONUP: button("rup"); return 0;
    case WM_RBUTTONDBLCLK: button("rdbl"); return 0;
    case WM_MOUSEMOVE:
      p.lastMove = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      p.lastMoveFlags = wParam;
      ++p.moves;
      if (p.dragSource && !p.dragging && (wParam & MK_LBUTTON) &&
          (std::abs(p.lastMove.x - p.pressedAt.x) >= GetSystemMetrics(SM_CXDRAG) ||
           std::abs(p.lastMove.y - p.pressedAt.y) >= GetSystemMetrics(SM_CYDRAG)))
        DragFrom(p);
      return 0;
    case WM_CAPTURECHANGED: p.seen.push_back("capturechanged"); return 0;
    case WM_COMMAND:
      p.seen.push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
      return 0;
    case WM_ACTIVATE: p.seen.push_back(LOWORD(wParam) == WA_INACTIVE ? "inactive" : "active"); break;
    case WM_SETFOCUS: p.seen.push_back("setfocus"); break;
    case WM_KILLFOCUS: p.seen.push_back("killfocus"); break;
    case WM_KEYDOWN: key("keydown"); return 0;
    case WM_KEYUP: key("keyup"); return 0;
    case WM_SYSKEYDOWN: key("syskeydown"); return 0;
    case WM_SYSKEYUP: key("syskeyup"); return 0;
    case WM_CHAR: key("char"); return 0;
    case WM_SYSCHAR: key("syschar"); return 0;
    case WM_IME_STARTCOMPOSITION: p.seen.push_back("imestart"); return 0;
    case WM_IME_ENDCOMPOSITION: p.seen.push_back("imeend"); return 0;
    case WM_IME_COMPOSITION: {
      char text[32] = {};
      const LONG n = ImmGetCompositionString(ImmGetContext(hwnd), GCS_RESULTSTR, text, sizeof text - 1);
      p.seen.push_back("imecomposition " + std::to_string(wParam) + " " + std::string(text, n > 0 ? n : 0));
      break;  // the default handling gives its characters
    }
    case WM_IME_CHAR: p.seen.push_back("imechar " + std::to_string(wParam)); break;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class BackendInput : public ::testing::Test {
 protected:
  void SetUp() override {
    g_probes = &m_probes;
    for (const auto& [name, style] : {std::pair<const char*, UINT>{"BackendProbe", CS_DBLCLKS}, std::pair<const char*, UINT>{"BackendProbePlain", 0u}}) {
      WNDCLASS wc{};
      wc.style = style;
      wc.lpfnWndProc = ProbeProc;
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      wc.lpszClassName = name;
      RegisterClass(&wc);  // kept from an earlier case of the run
    }
  }
  void TearDown() override {
    for (HWND h : m_windows)
      if (IsWindow(h)) DestroyWindow(h);
    Platform::PumpUntilIdle();
    g_probes = nullptr;
  }

  // A shown top-level window with a caption (the display's own kind of window) at a screen point.
  HWND Window(int x, int y, bool doubleClicks = true) {
    HWND h = CreateWindowEx(0, doubleClicks ? "BackendProbe" : "BackendProbePlain", "probe",
                            WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, x, y, 260, 180, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(h);
    m_probes[h];
    m_windows.push_back(h);
    EXPECT_TRUE(Display().Shown(h)) << "the window did not show on the " << Display().Name() << " display";
    return h;
  }
  Probe& Of(HWND h) { return m_probes[h]; }
  static POINT Screen(HWND h, POINT client) {
    ClientToScreen(h, &client);
    return client;
  }
  bool Has(HWND h, const std::string& entry) {
    const auto& seen = Of(h).seen;
    return std::find(seen.begin(), seen.end(), entry) != seen.end();
  }
  bool SeenAtLeast(HWND h, size_t n) {
    return Display().Until([&] { return Of(h).seen.size() >= n; });
  }

  std::map<HWND, Probe> m_probes;
  std::vector<HWND> m_windows;
};

enum class Hand { kClick, kDoubleClick, kRightClick, kRightDoubleClick };

TEST_F(BackendInput, ButtonsArriveAsClicksAndDoubleClicksByTheWindowsClass) {
  struct Row {
    const char* name;
    bool doubleClicks;
    Hand hand;
    std::vector<std::string> expected;  // at client (x, 40); % is x, # the second press's x
    int secondAside = 0;  // how far right of the first the second press is
    UINT modifier = 0;    // a key held through the clicks
  };
  const Row rows[] = {
      {"click", true, Hand::kClick, {"ldown %,40 1", "lup %,40 0"}},
      {"double click", true, Hand::kDoubleClick, {"ldown %,40 1", "lup %,40 0", "ldbl %,40 1", "lup %,40 0"}},
      {"double click, class without double clicks", false, Hand::kDoubleClick,
       {"ldown %,40 1", "lup %,40 0", "ldown %,40 1", "lup %,40 0"}},
      {"right click", true, Hand::kRightClick, {"rdown %,40 2", "rup %,40 0"}},
      {"right double click", true, Hand::kRightDoubleClick,
       {"rdown %,40 2", "rup %,40 0", "rdbl %,40 2", "rup %,40 0"}},
      // The second press must fall in the double-click rectangle around the first.
      {"double click two pixels aside", true, Hand::kDoubleClick,
       {"ldown %,40 1", "lup %,40 0", "ldbl #,40 1", "lup #,40 0"}, 2},
      {"two clicks three pixels apart", true, Hand::kDoubleClick,
       {"ldown %,40 1", "lup %,40 0", "ldown #,40 1", "lup #,40 0"}, 3},
      // The keys held say so in every button message.
      {"shift click", true, Hand::kClick, {"ldown %,40 5", "lup %,40 4"}, 0, VK_SHIFT},
      {"control right click", true, Hand::kRightClick, {"rdown %,40 10", "rup %,40 8"}, 0, VK_CONTROL},
  };
  HWND withDouble = Window(100, 100, true);
  HWND without = Window(420, 100, false);
  int x = 20;
  for (const Row& row : rows) {
    HWND h = row.doubleClicks ? withDouble : without;
    Of(h).seen.clear();
    x += 24;  // each row far from the last: its first press is no double click of the row before
    const int button = row.hand == Hand::kRightClick || row.hand == Hand::kRightDoubleClick ? 3 : 1;
    Display().MoveTo(Screen(h, POINT{x, 40}));
    if (row.modifier) Display().Key(row.modifier, true);
    Display().Button(button, true);
    Display().Button(button, false);
    if (row.hand == Hand::kDoubleClick || row.hand == Hand::kRightDoubleClick) {
      if (row.secondAside) Display().MoveTo(Screen(h, POINT{x + row.secondAside, 40}));
      Display().SecondPress(button);
      Display().Button(button, false);
    }
    if (row.modifier) Display().Key(row.modifier, false);
    std::vector<std::string> expected;
    for (std::string e : row.expected) {
      if (const size_t at = e.find('%'); at != std::string::npos) e.replace(at, 1, std::to_string(x));
      if (const size_t at = e.find('#'); at != std::string::npos) e.replace(at, 1, std::to_string(x + row.secondAside));
      expected.push_back(e);
    }
    auto buttons = [&] {
      std::vector<std::string> out;
      for (const auto& s : Of(h).seen)
        if (s[0] == 'l' || s[0] == 'r') out.push_back(s);
      return out;
    };
    EXPECT_TRUE(Display().Until([&] { return buttons().size() >= expected.size(); })) << row.name;
    EXPECT_EQ(buttons(), expected) << row.name << " on the " << Display().Name() << " display";
  }
}

// Both presses of a double click go to one window: a second press at once where a window closed
// and another stands is a click of the new window's own.
TEST_F(BackendInput, ASecondPressInAnotherWindowIsNoDoubleClick) {
  HWND gone = Window(100, 100);
  const POINT at = Screen(gone, POINT{40, 40});
  BackendTest::ClickAt(at);
  ASSERT_TRUE(Display().Until([&] { return Has(gone, "lup 40,40 0"); }));
  DestroyWindow(gone);
  HWND next = Window(100, 100);
  Of(next).seen.clear();
  Display().SecondPress(1);
  Display().Button(1, false);
  ASSERT_TRUE(Display().Until([&] { return Has(next, "lup 40,40 0"); }));
  std::vector<std::string> buttons;
  for (const auto& s : Of(next).seen)
    if (s[0] == 'l') buttons.push_back(s);
  EXPECT_EQ(buttons, (std::vector<std::string>{"ldown 40,40 1", "lup 40,40 0"}));
}

TEST_F(BackendInput, TheCaptureHoldsThePointerUntilItIsLetGo) {
  HWND holder = Window(100, 100);
  HWND other = Window(420, 100);
  Of(holder).captureWhilePressed = true;
  // Pressed in the holder, moved over the other window, let go there: all of it is the holder's,
  // in its own coordinates, and the capture ends with the release.
  const POINT far = Screen(other, POINT{30, 40});
  POINT farInHolder = far;
  ScreenToClient(holder, &farInHolder);
  Display().MoveTo(Screen(holder, POINT{20, 20}));
  Display().Button(1, true);
  ASSERT_TRUE(Display().Until([&] { return GetCapture() == holder; }));
  for (int i = 1; i <= 4; ++i) {
    const POINT from = Screen(holder, POINT{20, 20});
    Display().MoveTo(POINT{from.x + (far.x - from.x) * i / 4, from.y + (far.y - from.y) * i / 4});
  }
  ASSERT_TRUE(Display().Until([&] { return Of(holder).lastMove.x == farInHolder.x && Of(holder).lastMove.y == farInHolder.y; }));
  EXPECT_EQ(Of(holder).lastMoveFlags, static_cast<WPARAM>(MK_LBUTTON));
  Display().Button(1, false);
  EXPECT_TRUE(Display().Until([&] { return Has(holder, "capturechanged"); }));
  const std::vector<std::string> heldAndLet{"ldown 20,20 1", "lup " + std::to_string(farInHolder.x) + "," +
                                            std::to_string(farInHolder.y) + " 0", "capturechanged"};
  std::vector<std::string> holderButtons;
  for (const auto& s : Of(holder).seen)
    if (s[0] == 'l' || s[0] == 'c') holderButtons.push_back(s);
  EXPECT_EQ(holderButtons, heldAndLet);
  EXPECT_EQ(GetCapture(), nullptr);
  for (const auto& s : Of(other).seen) EXPECT_TRUE(s[0] != 'l') << "the other window was given " << s;
  EXPECT_EQ(Of(other).moves, 0);
  // Once let go, the pointer is the window's under it again.
  Display().MoveTo(Screen(other, POINT{35, 45}));
  ASSERT_TRUE(Display().Until([&] { return Of(other).lastMove.x == 35 && Of(other).lastMove.y == 45; }));
  EXPECT_EQ(Of(other).lastMoveFlags, 0u);

  // Without a capture a held button does not keep the pointer: the moves and the release go to the
  // window under it.
  Of(holder).seen.clear();
  Of(other).seen.clear();
  Display().Button(1, true);
  ASSERT_TRUE(Display().Until([&] { return Has(other, "ldown 35,45 1"); }));
  const POINT back = Screen(holder, POINT{40, 50});
  Display().MoveTo(POINT{(back.x + far.x) / 2, back.y});
  Display().MoveTo(back);
  ASSERT_TRUE(Display().Until([&] { return Of(holder).lastMove.x == 40 && Of(holder).lastMove.y == 50; }));
  EXPECT_EQ(Of(holder).lastMoveFlags, static_cast<WPARAM>(MK_LBUTTON));
  Display().Button(1, false);
  ASSERT_TRUE(Display().Until([&] {
    return std::count(Of(holder).seen.begin(), Of(holder).seen.end(), std::string("lup 40,50 0")) == 1;
  }));
  std::vector<std::string> otherButtons;
  for (const auto& s : Of(other).seen)
    if (s[0] == 'l') otherButtons.push_back(s);
  EXPECT_EQ(otherButtons, std::vector<std::string>{"ldown 35,45 1"});
}

TEST_F(BackendInput, AClickActivatesTheWindowItLandsOnAndTheKeysFollowIt) {
  HWND first = Window(100, 100);
  HWND second = Window(420, 100);
  SetActiveWindow(first);
  ASSERT_TRUE(Display().Until([&] { return GetActiveWindow() == first && GetFocus() == first; }));
  Of(first).seen.clear();
  Of(second).seen.clear();
  BackendTest::ClickAt(Screen(second, POINT{30, 30}));
  ASSERT_TRUE(Display().Until([&] {
    return std::find(Of(second).seen.begin(), Of(second).seen.end(), "lup 30,30 0") != Of(second).seen.end();
  }));
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), second);
  // Activated and given the focus before the press that did it arrives.
  const std::vector<std::string> expected{"active", "setfocus", "ldown 30,30 1", "lup 30,30 0"};
  EXPECT_EQ(Of(second).seen, expected);
  EXPECT_EQ(Of(first).seen, (std::vector<std::string>{"inactive", "killfocus"}));
  Of(first).seen.clear();
  Of(second).seen.clear();
  Display().Key('K', true);
  Display().Key('K', false);
  ASSERT_TRUE(SeenAtLeast(second, 3));
  EXPECT_EQ(Of(second).seen[0].rfind("keydown 75 p0", 0), 0u) << Of(second).seen[0];
  EXPECT_EQ(Of(second).seen[1].rfind("char 107 p0", 0), 0u) << Of(second).seen[1];
  EXPECT_TRUE(Of(first).seen.empty());
}

// A click in an edit box of a window in the background: the window is activated, the box takes
// the focus, and what is typed lands in it.
TEST_F(BackendInput, TypingGoesIntoTheEditBoxClickedInABackgroundWindow) {
  HWND first = Window(100, 100);
  HWND second = Window(420, 100);
  HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 20, 150, 24, second,
                             reinterpret_cast<HMENU>(5), nullptr, nullptr);
  ASSERT_TRUE(edit);
  SetActiveWindow(first);
  ASSERT_TRUE(Display().Until([&] { return GetActiveWindow() == first; }));
  BackendTest::ClickAt(Screen(edit, POINT{10, 10}));
  ASSERT_TRUE(Display().Until([&] { return GetFocus() == edit; }));
  EXPECT_EQ(GetActiveWindow(), second);
  const std::pair<UINT, bool> keys[] = {{VK_SHIFT, true}, {'T', true}, {'T', false}, {VK_SHIFT, false},
                                        {'W', true},      {'W', false}, {VK_SPACE, true}, {VK_SPACE, false},
                                        {'5', true},      {'5', false}, {VK_BACK, true}, {VK_BACK, false},
                                        {'0', true},      {'0', false}};
  for (const auto& [vk, down] : keys) Display().Key(vk, down);
  char text[32] = {};
  EXPECT_TRUE(Display().Until([&] {
    GetWindowText(edit, text, sizeof text);
    return std::string(text) == "Tw 0";
  })) << "the box holds \"" << text << "\"";
}

// The platform's own controls ask for double clicks as Windows' do: a notifying static tells its
// parent of a click, then of the double click.
TEST_F(BackendInput, ANotifyingStaticTellsItsParentOfTheDoubleClick) {
  HWND parent = Window(100, 100);
  HWND label = CreateWindowEx(0, "STATIC", "2330", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 120, 20, parent,
                              reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_TRUE(label);
  Of(parent).seen.clear();
  Display().MoveTo(Screen(label, POINT{20, 10}));
  Display().Button(1, true);
  Display().Button(1, false);
  Display().SecondPress(1);
  Display().Button(1, false);
  auto commands = [&] {
    std::vector<std::string> out;
    for (const auto& s : Of(parent).seen)
      if (s.rfind("command", 0) == 0) out.push_back(s);
    return out;
  };
  EXPECT_TRUE(Display().Until([&] { return commands().size() >= 2; }));
  EXPECT_EQ(commands(), (std::vector<std::string>{"command 7 " + std::to_string(STN_CLICKED),
                                                  "command 7 " + std::to_string(STN_DBLCLK)}));
}

// A drop target that writes down what it is told.
class LoggingDropTarget : public COleDropTarget {
 public:
  std::vector<std::string> calls;
  CPoint lastOver{-1, -1};
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint point) override {
    calls.push_back("enter");
    lastOver = point;
    return DROPEFFECT_COPY;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point) override {
    if (calls.empty() || calls.back() != "over") calls.push_back("over");
    lastOver = point;
    return DROPEFFECT_COPY;
  }
  void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    std::string text;
    if (HGLOBAL block = data->GetGlobalData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(block));
      GlobalUnlock(block);
      GlobalFree(block);
    }
    calls.push_back("drop " + text + " " + std::to_string(effect) + " at " + std::to_string(point.x) + "," +
                    std::to_string(point.y));
    return TRUE;
  }
};

TEST_F(BackendInput, ADragDropsOnTheWindowUnderTheReleaseAndTheButtonIsUpAfterIt) {
  HWND source = Window(100, 100);
  HWND target = Window(420, 100);
  Of(source).dragSource = true;
  LoggingDropTarget drop;
  ASSERT_TRUE(drop.Register(CWnd::FromHandle(target)));
  Of(source).seen.clear();
  Of(target).seen.clear();
  Display().Drag(Screen(source, POINT{30, 30}), Screen(target, POINT{60, 50}), [&] { return Of(source).dragging; },
                 [&] { return drop.lastOver == CPoint(60, 50); });
  ASSERT_TRUE(Display().Until([&] { return Of(source).dragResult.has_value(); }));
  EXPECT_EQ(*Of(source).dragResult, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
  // Entered, passed over, dropped on where it was let go, and not left after the drop.
  ASSERT_GE(drop.calls.size(), 2u);
  EXPECT_EQ(drop.calls.front(), "enter");
  EXPECT_EQ(drop.calls.back(), "drop 2330 1 at 60,50");
  EXPECT_EQ(std::count(drop.calls.begin(), drop.calls.end(), "leave"), 0);
  // The drag took the release: nobody heard it, and the button is up once the drag is over.
  EXPECT_EQ(std::count(Of(source).seen.begin(), Of(source).seen.end(), "ldown 30,30 1"), 1);
  for (HWND h : {source, target})
    for (const auto& s : Of(h).seen) EXPECT_NE(s.rfind("lup", 0), 0u) << s;
  EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  // The next click is a plain click of the window under it.
  Of(target).seen.clear();
  BackendTest::ClickAt(Screen(target, POINT{70, 60}));
  ASSERT_TRUE(Display().Until([&] { return Has(target, "lup 70,60 0"); }));
  std::vector<std::string> buttons;
  for (const auto& s : Of(target).seen)
    if (s[0] == 'l') buttons.push_back(s);
  EXPECT_EQ(buttons, (std::vector<std::string>{"ldown 70,60 1", "lup 70,60 0"}));
  drop.Revoke();
}

// The window that has the focus, clicked into so the display's keyboard is there too.
class BackendKeys : public BackendInput {
 protected:
  void SetUp() override {
    BackendInput::SetUp();
    m_typed = Window(100, 100);
    BackendTest::ClickAt(Screen(m_typed, POINT{30, 30}));
    ASSERT_TRUE(Display().Until([&] {
      const auto& seen = Of(m_typed).seen;
      return GetFocus() == m_typed && std::find(seen.begin(), seen.end(), "lup 30,30 0") != seen.end();
    }));
    Of(m_typed).seen.clear();
  }
  // What the keys and characters were, without the repeat counts and scan codes.
  std::vector<std::string> Typed() const {
    std::vector<std::string> out;
    for (const auto& s : m_probes.at(m_typed).seen) out.push_back(s.substr(0, s.rfind(" n")));
    return out;
  }
  HWND m_typed = nullptr;
};

TEST_F(BackendKeys, KeysTypeTheCharactersOfTheKeyboardsLayout) {
  struct Row {
    UINT modifier;  // 0: none
    UINT key;
    int typed;  // the character, -1: none
  };
  const Row rows[] = {
      {0, 'A', 'a'},          {VK_SHIFT, 'A', 'A'},         {0, '1', '1'},          {VK_SHIFT, '1', '!'},
      {VK_SHIFT, '2', '@'},   {VK_SHIFT, '9', '('},         {0, VK_OEM_1, ';'},     {VK_SHIFT, VK_OEM_1, ':'},
      {0, VK_OEM_2, '/'},     {VK_SHIFT, VK_OEM_2, '?'},    {0, VK_OEM_3, '`'},     {VK_SHIFT, VK_OEM_3, '~'},
      {0, VK_OEM_4, '['},     {VK_SHIFT, VK_OEM_6, '}'},    {0, VK_OEM_5, '\\'},    {0, VK_OEM_7, '\''},
      {VK_SHIFT, VK_OEM_7, '"'}, {VK_SHIFT, VK_OEM_MINUS, '_'}, {VK_CONTROL, 'C', 3}, {VK_CONTROL, '1', -1}, {0, VK_SPACE, ' '},
      {0, VK_RETURN, '\r'},   {0, VK_BACK, '\b'},           {0, VK_LEFT, -1},       {0, VK_HOME, -1},    {0, VK_NEXT, -1},    {0, VK_F5, -1},
  };
  for (const Row& row : rows) {
    Of(m_typed).seen.clear();
    if (row.modifier) Display().Key(row.modifier, true);
    Display().Key(row.key, true);
    Display().Key(row.key, false);
    if (row.modifier) Display().Key(row.modifier, false);
    const std::string k = std::to_string(row.key);
    // The keys of the navigation block are extended keys, and say so.
    const std::string e = row.key >= VK_PRIOR && row.key <= VK_DOWN ? " e" : "";
    std::vector<std::string> expected{"keydown " + k + " p0 a0" + e};
    if (row.typed >= 0) expected.push_back("char " + std::to_string(row.typed) + " p0 a0" + e);
    expected.push_back("keyup " + k + " p1 a0" + e);
    EXPECT_TRUE(SeenAtLeast(m_typed, expected.size()));
    EXPECT_EQ(Typed(), expected) << "key " << row.key << " with " << row.modifier << " on the " << Display().Name()
                                 << " display";
    EXPECT_TRUE(Display().Until([] { return GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0; }));
  }
  // With Alt held a key is a system key, and says so.
  Of(m_typed).seen.clear();
  Display().Key(VK_MENU, true);
  Display().Key('X', true);
  Display().Key('X', false);
  Display().Key(VK_MENU, false);
  EXPECT_TRUE(SeenAtLeast(m_typed, 3));
  EXPECT_EQ(Typed(), (std::vector<std::string>{"syskeydown 88 p0 a1", "syschar 120 p0 a1", "syskeyup 88 p1 a1"}));
}

// What an input method commits comes as Windows' input method gives it: the composition's
// messages, its result string, and the characters the default handling makes of it.
TEST_F(BackendKeys, ACommittedCharacterComesAsACompositionAndItsTypedBytes) {
  auto composed = [&] {
    std::vector<std::string> out;
    for (const auto& s : Of(m_typed).seen)
      if (s.rfind("ime", 0) == 0 || s.rfind("char", 0) == 0) out.push_back(s.substr(0, s.rfind(" n")));
    return out;
  };
  Display().Compose(U'\u4E2D');  // 中
  ASSERT_TRUE(Display().Until([&] { return Has(m_typed, "imeend"); })) << "nothing was committed on the "
                                                                     << Display().Name() << " display";
  const std::vector<std::string> expected = {"imestart", "imecomposition 20013 \xE4\xB8\xAD", "imechar 20013",
                                             "char 228 p0 a0", "char 184 p0 a0", "char 173 p0 a0", "imeend"};
  EXPECT_EQ(composed(), expected) << "on the " << Display().Name() << " display";
  EXPECT_TRUE(Display().Until([] { return GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0; }));
}

TEST_F(BackendKeys, AHeldKeyRepeatsAsARepeatOfTheSameKey) {
  auto downs = [&] {
    const auto& seen = Of(m_typed).seen;
    return std::count_if(seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("keydown 82", 0) == 0; });
  };
  ASSERT_TRUE(Display().HoldUntilRepeated('R', [&] { return downs() >= 2; }));
  EXPECT_LT(GetKeyState('R'), 0);
  Display().Key('R', false);
  ASSERT_TRUE(Display().Until([&] { return !Of(m_typed).seen.empty() && Of(m_typed).seen.back().rfind("keyup", 0) == 0; }));
  EXPECT_GE(GetKeyState('R'), 0);
  // The first press says the key was up before, every repeat that it was down; each types its
  // character with the same word; the release says it was down.
  const std::vector<std::string> typed = Typed();
  ASSERT_GE(typed.size(), 5u);
  for (size_t i = 0; i + 1 < typed.size(); i += 2) {
    const std::string prev = i == 0 ? " p0 a0" : " p1 a0";
    EXPECT_EQ(typed[i], "keydown 82" + prev) << i;
    EXPECT_EQ(typed[i + 1], "char 114" + prev) << i;
  }
  EXPECT_EQ(typed.back(), "keyup 82 p1 a0");
  EXPECT_EQ(typed.size() % 2, 1u);
}

}  // namespace
