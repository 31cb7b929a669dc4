// The GTK display end to end, under an Xvfb server the test starts on a free display: a window
// with text, a fill and a list shows for real, takes a click and typed keys through the X
// server, and a screenshot of the real window shows what the layer's recording says was drawn.
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/CommCtrl.h"
#include "platform/CommonDialogs.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Imm.h"
#include "platform/Layered.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "platform/Monitors.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WebBrowser.h"
#include "platform/WindowApi.h"
#include "gtk/GtkDragTranslate.h"
#include "HeldClosedPort.h"
#include "LocalPythonServer.h"
#include "XvfbServer.h"

namespace {

struct SeenInput {
  std::vector<UINT> messages;  // of the kinds below
  int wheel = 0;
  std::vector<SIZE> sizes;
  std::vector<POINT> clicks;
  std::vector<WPARAM> ime;
  std::vector<WPARAM> keys;
  std::string chars;
};
SeenInput g_gtkSeen;

const COLORREF kGtkTestFill = RGB(220, 30, 30);
const COLORREF kGtkTestInk = RGB(0, 0, 230);

LRESULT GtkTestMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT all;
      GetClientRect(hwnd, &all);
      HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
      FillRect(dc, &all, white);
      DeleteObject(white);
      RECT band{10, 10, 130, 40};
      HBRUSH red = CreateSolidBrush(kGtkTestFill);
      FillRect(dc, &band, red);
      DeleteObject(red);
      HFONT font = CreateFont(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
      HGDIOBJ old = SelectObject(dc, font);
      SetTextColor(dc, kGtkTestInk);
      SetBkMode(dc, TRANSPARENT);
      TextOut(dc, 10, 60, "Korvix", 6);
      SelectObject(dc, old);
      DeleteObject(font);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      g_gtkSeen.clicks.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      SetFocus(hwnd);
      return 0;
    case WM_KEYDOWN:
      g_gtkSeen.keys.push_back(wParam);
      return 0;
    case WM_CHAR:
      g_gtkSeen.chars.push_back(static_cast<char>(wParam));
      return 0;
    case WM_IME_CHAR:
      g_gtkSeen.ime.push_back(wParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_MOUSEWHEEL:
      g_gtkSeen.wheel += GET_WHEEL_DELTA_WPARAM(wParam);
      return 0;
    case WM_MOUSELEAVE:
    case WM_CLOSE:
    case WM_TIMER:
    case WM_APP:
      g_gtkSeen.messages.push_back(message);
      if (message == WM_CLOSE) DestroyWindow(hwnd);
      return 0;
    case WM_SIZE:
      g_gtkSeen.sizes.push_back(SIZE{LOWORD(lParam), HIWORD(lParam)});
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// The screenshot's pixels near `color` inside `r` (window coordinates).
int GtkPixelsNear(GdkPixbuf* shot, RECT r, COLORREF color, int tolerance) {
  const int w = gdk_pixbuf_get_width(shot), h = gdk_pixbuf_get_height(shot);
  const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
  const guchar* pixels = gdk_pixbuf_read_pixels(shot);
  int count = 0;
  for (int y = std::max<int>(0, r.top); y < std::min<int>(h, r.bottom); ++y)
    for (int x = std::max<int>(0, r.left); x < std::min<int>(w, r.right); ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      if (std::abs(p[0] - GetRValue(color)) <= tolerance && std::abs(p[1] - GetGValue(color)) <= tolerance &&
          std::abs(p[2] - GetBValue(color)) <= tolerance)
        ++count;
    }
  return count;
}

GtkWidget* GtkTestFindWindow(const char* title) {
  GList* all = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* it = all; it; it = it->next)
    if (const char* t = gtk_window_get_title(GTK_WINDOW(it->data)); t && std::string(t) == title)
      found = GTK_WIDGET(it->data);
  g_list_free(all);
  return found;
}

// Pumps the layer's queue and the display until `done`; the bound only keeps a broken case from
// hanging (a page engine starting on a loaded machine can take many seconds).
bool GtkTestPumpUntil(const std::function<bool()>& done) { return Platform::PumpUntil(done, 90000); }

void GtkTestRegisterClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = GtkTestMainProc;
  wc.lpszClassName = "GtkTestMain";
  done = RegisterClass(&wc) != 0;
}

TEST(GtkDisplayChoice, HeadlessWhenAskedOrWithoutDisplay) {
  // GTK keeps the first display a process opens: the choice can be watched only before that.
  if (Platform::CurrentDisplayKind() == Platform::DisplayKind::kGtk)
    GTEST_SKIP() << "this process already holds a display; the choice is made once a process";
  // The display variables go back as they were, for the cases after this one.
  struct SavedVariable {
    const char* name;
    std::optional<std::string> value;
    explicit SavedVariable(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) value = v;
    }
    ~SavedVariable() {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  } savedX11("DISPLAY"), savedWayland("WAYLAND_DISPLAY");
  const char* headlessArgs[] = {"korvix", "--headless"};
  setenv("DISPLAY", ":99999", 1);
  EXPECT_EQ(Platform::ChooseDisplay(2, headlessArgs), Platform::DisplayKind::kHeadless);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const char* plainArgs[] = {"korvix"};
  EXPECT_EQ(Platform::ChooseDisplay(1, plainArgs), Platform::DisplayKind::kHeadless);
  // A display that does not answer leaves the program headless, not dead.
  setenv("DISPLAY", ":99999", 1);
  EXPECT_EQ(Platform::ChooseDisplay(1, plainArgs), Platform::DisplayKind::kHeadless);
  EXPECT_EQ(Platform::CurrentDisplayKind(), Platform::DisplayKind::kHeadless);
}

// One Xvfb for the whole program: GTK keeps its connection to the first display it opened.
class GtkDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (s_server) return;  // the suites of this program share the one server
    const std::string program = VeskTest::XvfbServer::FindProgram();
    if (program.empty()) return;
    s_server = new VeskTest::XvfbServer;
    std::atexit([] {
      delete s_server;
      s_server = nullptr;
    });
    s_display = s_server->Start(program, "1280x1024x24");
    if (s_display.empty()) return;
    setenv("DISPLAY", s_display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GDK_SCALE", "1", 1);
    setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);  // no input-method daemon runs here
    setenv("GSETTINGS_BACKEND", "memory", 1);             // nor a settings service  // input sent through the X server arrives as core events
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);  // the page engine's helpers may end after us
    // The page engine keeps caches and site data: in a folder of the run's own, not the home.
    static char data[] = "/tmp/korvix-gtk-data-XXXXXX";
    if (mkdtemp(data)) {
      setenv("XDG_CACHE_HOME", (std::string(data) + "/cache").c_str(), 1);
      setenv("XDG_DATA_HOME", (std::string(data) + "/data").c_str(), 1);
      std::atexit([] { std::system(("rm -rf '" + std::string(data) + "'").c_str()); });
    }
    const char* args[] = {"korvix"};
    s_kind = Platform::ChooseDisplay(1, args);
  }
  void SetUp() override {
    if (!s_server) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the GTK display is not tested";
    ASSERT_FALSE(s_display.empty()) << "Xvfb did not start";
    ASSERT_EQ(s_kind, Platform::DisplayKind::kGtk);
  }

  static VeskTest::XvfbServer* s_server;
  static std::string s_display;
  static Platform::DisplayKind s_kind;
};
VeskTest::XvfbServer* GtkDisplayTest::s_server = nullptr;
std::string GtkDisplayTest::s_display;
Platform::DisplayKind GtkDisplayTest::s_kind = Platform::DisplayKind::kHeadless;

TEST_F(GtkDisplayTest, WindowShowsWhatWasDrawnAndTakesClickAndKeys) {
  // The monitor is the Xvfb screen.
  const auto monitors = Platform::GetMonitorLayouts();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].monitor.right - monitors[0].monitor.left, 1280);
  EXPECT_EQ(monitors[0].monitor.bottom - monitors[0].monitor.top, 1024);
  EXPECT_TRUE(monitors[0].primary);

  g_gtkSeen = SeenInput{};
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK test", WS_POPUP | WS_VISIBLE, 60, 40, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  HWND list = CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_HASSTRINGS, 160,
                             100, 200, 150, main, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_TRUE(list);
  for (const char* item : {"Alpha", "Beta", "Gamma"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

  GtkWidget* window = nullptr;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    window = GtkTestFindWindow("Korvix GTK test");
    return window && gtk_widget_get_mapped(window);
  }));
  // A title set after the window shows reaches the display too.
  SetWindowText(main, "Korvix GTK test renamed");
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "Korvix GTK test renamed");
  SetWindowText(main, "Korvix GTK test");
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "Korvix GTK test");
  GtkWidget* area = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(window))));
  ASSERT_TRUE(area);
  GdkWindow* areaWindow = gtk_widget_get_window(area);
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 40);

  // A click on the list's second row selects it, through the X server.
  RECT row{};
  ASSERT_NE(SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)), LB_ERR);
  POINT rowCentre{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  MapWindowPoints(list, main, &rowCentre, 1);
  ASSERT_TRUE(gdk_test_simulate_button(areaWindow, rowCentre.x, rowCentre.y, 1, static_cast<GdkModifierType>(0),
                                       GDK_BUTTON_PRESS));
  ASSERT_TRUE(gdk_test_simulate_button(areaWindow, rowCentre.x, rowCentre.y, 1, GDK_BUTTON1_MASK,
                                       GDK_BUTTON_RELEASE));
  EXPECT_TRUE(GtkTestPumpUntil([&] { return SendMessage(list, LB_GETCURSEL, 0, 0) == 1; }));

  // A click on the main window arrives in its client coordinates; then typed keys: Shift+1
  // is the key '1' typing '!', as the keyboard layout says.
  ASSERT_TRUE(gdk_test_simulate_button(areaWindow, 30, 250, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS));
  ASSERT_TRUE(gdk_test_simulate_button(areaWindow, 30, 250, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE));
  ASSERT_TRUE(GtkTestPumpUntil([&] { return !g_gtkSeen.clicks.empty(); }));
  EXPECT_EQ(g_gtkSeen.clicks[0].x, 30);
  EXPECT_EQ(g_gtkSeen.clicks[0].y, 250);
  EXPECT_EQ(GetFocus(), main);
  ASSERT_TRUE(gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_k, static_cast<GdkModifierType>(0), GDK_KEY_PRESS));
  ASSERT_TRUE(gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_k, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE));
  ASSERT_TRUE(gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_exclam, GDK_SHIFT_MASK, GDK_KEY_PRESS));
  ASSERT_TRUE(gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_exclam, GDK_SHIFT_MASK, GDK_KEY_RELEASE));
  ASSERT_TRUE(GtkTestPumpUntil([&] { return g_gtkSeen.chars.size() >= 2; }));
  EXPECT_EQ(g_gtkSeen.chars, "k!");
  ASSERT_GE(g_gtkSeen.keys.size(), 2u);
  EXPECT_EQ(g_gtkSeen.keys.front(), static_cast<WPARAM>('K'));
  EXPECT_EQ(g_gtkSeen.keys.back(), static_cast<WPARAM>('1'));

  // Let everything paint and reach the screen, then compare the screenshot with the recording.
  InvalidateRect(main, nullptr, TRUE);
  Platform::PumpUntil([] { return false; }, 400);
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(window), 0, 0, 400, 300);
  ASSERT_TRUE(shot);

  const Platform::Recording drawn = Platform::GetRecording(main);
  const Platform::RecordedText* title = drawn.FindText("Korvix");
  ASSERT_TRUE(title);
  EXPECT_GT(GtkPixelsNear(shot, title->bounds, title->color, 40), 30) << "the text is not where it was drawn";
  RECT elsewhere{10, 200, 140, 240};
  EXPECT_EQ(GtkPixelsNear(shot, elsewhere, title->color, 40), 0);
  bool sawFill = false;
  for (const auto& fill : drawn.rects)
    if (fill.color == kGtkTestFill) {
      sawFill = true;
      const RECT inner{fill.rect.left + 1, fill.rect.top + 1, fill.rect.right - 1, fill.rect.bottom - 1};
      EXPECT_EQ(GtkPixelsNear(shot, inner, fill.color, 2), (inner.right - inner.left) * (inner.bottom - inner.top));
    }
  EXPECT_TRUE(sawFill);

  // The list's rows, in its own colours (the selected one in the highlight colours).
  const Platform::Recording rows = Platform::GetRecording(list);
  POINT listOrigin{0, 0};
  MapWindowPoints(list, main, &listOrigin, 1);
  int checked = 0;
  for (const char* item : {"Alpha", "Beta", "Gamma"}) {
    const Platform::RecordedText* text = rows.FindText(item);
    ASSERT_TRUE(text) << item;
    RECT r = text->bounds;
    OffsetRect(&r, listOrigin.x, listOrigin.y);
    EXPECT_GT(GtkPixelsNear(shot, r, text->color, 60), 3) << item;
    ++checked;
  }
  EXPECT_EQ(checked, 3);
  const Platform::RecordedText* selected = rows.FindText("Beta");
  const Platform::RecordedText* plain = rows.FindText("Alpha");
  ASSERT_TRUE(selected && plain);
  EXPECT_NE(selected->color, plain->color);  // the highlight shows on the real screen too
  g_object_unref(shot);
  DestroyWindow(main);
  EXPECT_TRUE(GtkTestPumpUntil([] { return GtkTestFindWindow("Korvix GTK test") == nullptr; }));
}

// The keys two fields took, in order; Enter in the first moves the focus to the second. Beside the
// keys, what each field was given in order: a key down or an input-method character.
struct GtkTypedAhead {
  HWND first = nullptr, second = nullptr;
  std::vector<std::pair<HWND, WPARAM>> keys;
  std::vector<std::tuple<HWND, UINT, WPARAM>> given;
};
GtkTypedAhead g_gtkTypedAhead;

LRESULT GtkTypeAheadProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    g_gtkTypedAhead.keys.emplace_back(hwnd, wParam);
    g_gtkTypedAhead.given.emplace_back(hwnd, message, wParam);
    if (wParam == VK_RETURN && hwnd == g_gtkTypedAhead.first) SetFocus(g_gtkTypedAhead.second);
    return 0;
  }
  if (message == WM_IME_CHAR) {
    g_gtkTypedAhead.given.emplace_back(hwnd, message, wParam);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The two fields of the type-ahead tests in a shown window, the focus in the first; the drawing
// area's window, where simulated keys go (null on failure).
GdkWindow* GtkTypeAheadFields(HWND* main) {
  GtkTestRegisterClass();
  WNDCLASS wc{};
  wc.lpfnWndProc = GtkTypeAheadProc;
  wc.lpszClassName = "GtkTestTypeAhead";
  RegisterClass(&wc);
  g_gtkTypedAhead = GtkTypedAhead{};
  *main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK type-ahead", WS_POPUP | WS_VISIBLE, 60, 40, 300, 200, nullptr,
                         nullptr, nullptr, nullptr);
  if (!*main) return nullptr;
  g_gtkTypedAhead.first = CreateWindowEx(0, "GtkTestTypeAhead", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, *main,
                                         reinterpret_cast<HMENU>(1), nullptr, nullptr);
  g_gtkTypedAhead.second = CreateWindowEx(0, "GtkTestTypeAhead", "", WS_CHILD | WS_VISIBLE, 10, 40, 100, 20, *main,
                                          reinterpret_cast<HMENU>(2), nullptr, nullptr);
  if (!g_gtkTypedAhead.first || !g_gtkTypedAhead.second) return nullptr;
  GtkWidget* window = nullptr;
  if (!GtkTestPumpUntil([&] {
        window = GtkTestFindWindow("Korvix GTK type-ahead");
        return window && gtk_widget_get_mapped(window);
      }))
    return nullptr;
  GtkWidget* area = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(window))));
  if (!area) return nullptr;
  SetFocus(g_gtkTypedAhead.first);
  return GetFocus() == g_gtkTypedAhead.first ? gtk_widget_get_window(area) : nullptr;
}

// Keys typed ahead of the program (all read from the display before it takes the first): each
// goes to the window that has the focus when the program takes it, so the key after the Enter
// lands in the field the Enter moved the focus to, as a fast typist's does.
TEST_F(GtkDisplayTest, KeysTypedAheadFollowTheFocusTheEnterBeforeThemMoved) {
  HWND main = nullptr;
  GdkWindow* areaWindow = GtkTypeAheadFields(&main);
  ASSERT_TRUE(areaWindow);
  // Each simulated key is read by the display before the next is made; none is taken by the
  // program until all three are in.
  for (const guint key : {GDK_KEY_a, GDK_KEY_Return, GDK_KEY_b})
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
      ASSERT_TRUE(gdk_test_simulate_key(areaWindow, -1, -1, key, static_cast<GdkModifierType>(0), type));
  ASSERT_TRUE(GtkTestPumpUntil([] { return g_gtkTypedAhead.keys.size() >= 3; }));
  const std::vector<std::pair<HWND, WPARAM>> expected = {
      {g_gtkTypedAhead.first, 'A'}, {g_gtkTypedAhead.first, VK_RETURN}, {g_gtkTypedAhead.second, 'B'}};
  EXPECT_EQ(g_gtkTypedAhead.keys, expected);
  DestroyWindow(main);
  EXPECT_TRUE(GtkTestPumpUntil([] { return GtkTestFindWindow("Korvix GTK type-ahead") == nullptr; }));
}

// The same with a character the input method composes between the Enter and the next key (台 by
// its code point, Ctrl+Shift+U 53f0): it keeps its place among the keys and goes where the Enter
// moved the focus, before the key typed after it.
TEST_F(GtkDisplayTest, InputMethodTextTypedAheadKeepsItsPlaceAmongTheKeys) {
  HWND main = nullptr;
  GdkWindow* areaWindow = GtkTypeAheadFields(&main);
  ASSERT_TRUE(areaWindow);
  const auto none = static_cast<GdkModifierType>(0);
  const auto ctrlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  const auto key = [&](guint keyval, GdkModifierType state) {
    return gdk_test_simulate_key(areaWindow, -1, -1, keyval, state, GDK_KEY_PRESS) &&
           gdk_test_simulate_key(areaWindow, -1, -1, keyval, state, GDK_KEY_RELEASE);
  };
  ASSERT_TRUE(key(GDK_KEY_a, none));
  ASSERT_TRUE(key(GDK_KEY_Return, none));
  ASSERT_TRUE(key(GDK_KEY_U, ctrlShift));
  for (const guint digit : {GDK_KEY_5, GDK_KEY_3, GDK_KEY_f, GDK_KEY_0}) ASSERT_TRUE(key(digit, ctrlShift));
  ASSERT_TRUE(gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_Shift_L, ctrlShift, GDK_KEY_RELEASE));
  ASSERT_TRUE(gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_Control_L, GDK_CONTROL_MASK, GDK_KEY_RELEASE));
  ASSERT_TRUE(key(GDK_KEY_b, none));
  ASSERT_TRUE(GtkTestPumpUntil([] {
    for (const auto& [hwnd, message, wParam] : g_gtkTypedAhead.given)
      if (message == WM_KEYDOWN && wParam == 'B') return true;
    return false;
  }));
  // What the fields were given, the input method's own keys and the modifiers aside.
  std::vector<std::tuple<HWND, UINT, WPARAM>> given;
  for (const auto& entry : g_gtkTypedAhead.given) {
    const WPARAM wParam = std::get<2>(entry);
    if (std::get<1>(entry) == WM_KEYDOWN && (wParam == VK_PROCESSKEY || wParam == VK_SHIFT || wParam == VK_CONTROL))
      continue;
    given.push_back(entry);
  }
  const std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {
      {g_gtkTypedAhead.first, WM_KEYDOWN, 'A'},
      {g_gtkTypedAhead.first, WM_KEYDOWN, VK_RETURN},
      {g_gtkTypedAhead.second, WM_IME_CHAR, 0x53F0},
      {g_gtkTypedAhead.second, WM_KEYDOWN, 'B'}};
  EXPECT_EQ(given, expected);
  DestroyWindow(main);
  EXPECT_TRUE(GtkTestPumpUntil([] { return GtkTestFindWindow("Korvix GTK type-ahead") == nullptr; }));
}

bool GtkTestSaw(UINT message) {
  return std::find(g_gtkSeen.messages.begin(), g_gtkSeen.messages.end(), message) != g_gtkSeen.messages.end();
}

// Sends a made-up GDK event through the drawing area, as GTK would deliver one.
void GtkTestDeliver(GtkWidget* area, GdkEvent* event) {
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
  event->any.send_event = TRUE;
  gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_widget_event(area, event);
  gdk_event_free(event);
}

TEST_F(GtkDisplayTest, WindowManagerPointerAndWakeUpsBecomeMessages) {
  GtkTestRegisterClass();
  g_gtkSeen = SeenInput{};
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK input", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 150, 20, 120, 24,
                             main, reinterpret_cast<HMENU>(8), nullptr, nullptr);
  ASSERT_TRUE(edit);
  GtkWidget* window = nullptr;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    window = GtkTestFindWindow("Korvix GTK input");
    return window && gtk_widget_get_mapped(window);
  }));
  GtkWidget* area = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(window))));

  // The pointer over the edit shows the text cursor, over the window the arrow.
  auto moveTo = [&](int x, int y) {
    GdkEvent* e = gdk_event_new(GDK_MOTION_NOTIFY);
    e->motion.x = x, e->motion.y = y, e->motion.x_root = 100 + x, e->motion.y_root = 80 + y;
    GtkTestDeliver(area, e);
  };
  moveTo(20, 100);
  Platform::PumpUntil([] { return false; }, 100);
  GdkCursor* arrow = gdk_window_get_cursor(gtk_widget_get_window(area));
  moveTo(200, 30);
  Platform::PumpUntil([] { return false; }, 100);
  GdkCursor* beam = gdk_window_get_cursor(gtk_widget_get_window(area));
  ASSERT_TRUE(arrow && beam);
  EXPECT_NE(arrow, beam);
  moveTo(20, 100);
  Platform::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(gdk_window_get_cursor(gtk_widget_get_window(area)), arrow);

  // The wheel, and leaving the window once TrackMouseEvent asked for it.
  GdkEvent* wheel = gdk_event_new(GDK_SCROLL);
  wheel->scroll.direction = GDK_SCROLL_UP;
  wheel->scroll.x = 20, wheel->scroll.y = 100;
  GtkTestDeliver(area, wheel);
  EXPECT_TRUE(GtkTestPumpUntil([] { return g_gtkSeen.wheel == WHEEL_DELTA; }));
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, main, 0};
  ASSERT_TRUE(TrackMouseEvent(&track));
  GdkEvent* leave = gdk_event_new(GDK_LEAVE_NOTIFY);
  leave->crossing.mode = GDK_CROSSING_NORMAL;
  leave->crossing.x = -5, leave->crossing.y = 100;
  GtkTestDeliver(area, leave);
  EXPECT_TRUE(GtkTestPumpUntil([] { return GtkTestSaw(WM_MOUSELEAVE); }));

  // The window manager's resizing reaches the window as WM_SIZE.
  gtk_window_resize(GTK_WINDOW(window), 360, 240);
  EXPECT_TRUE(GtkTestPumpUntil([&] {
    RECT r{};
    GetWindowRect(main, &r);
    return r.right - r.left == 360 && r.bottom - r.top == 240;
  }));
  ASSERT_FALSE(g_gtkSeen.sizes.empty());
  EXPECT_EQ(g_gtkSeen.sizes.back().cx, 360);
  EXPECT_EQ(g_gtkSeen.sizes.back().cy, 240);

  // A message posted from another thread and a timer on the real clock wake the display's wait.
  MSG m{};
  std::thread poster([main] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    PostMessage(main, WM_APP, 0, 0);
  });
  const auto started = std::chrono::steady_clock::now();
  while (GetMessage(&m, nullptr, 0, 0) && m.message != WM_APP) DispatchMessage(&m);
  poster.join();
  EXPECT_EQ(m.message, static_cast<UINT>(WM_APP));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  ASSERT_TRUE(SetTimer(main, 3, 60, nullptr));
  while (GetMessage(&m, nullptr, 0, 0)) {
    DispatchMessage(&m);
    if (m.message == WM_TIMER) break;
  }
  KillTimer(main, 3);
  EXPECT_TRUE(GtkTestSaw(WM_TIMER));

  // Closing the real window asks the program, which destroys it here.
  gtk_window_close(GTK_WINDOW(window));
  EXPECT_TRUE(GtkTestPumpUntil([&] { return !IsWindow(main); }));
  EXPECT_TRUE(GtkTestSaw(WM_CLOSE));
  EXPECT_TRUE(GtkTestPumpUntil([] { return GtkTestFindWindow("Korvix GTK input") == nullptr; }));
}

TEST_F(GtkDisplayTest, InputMethodTextArrivesAsInputMethodCharacters) {
  GtkTestRegisterClass();
  g_gtkSeen = SeenInput{};
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK ime", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  SetFocus(main);
  GtkWidget* window = nullptr;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    window = GtkTestFindWindow("Korvix GTK ime");
    return window && gtk_widget_get_mapped(window);
  }));
  GtkWidget* area = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(window))));
  auto* im = static_cast<GtkIMContext*>(g_object_get_data(G_OBJECT(area), "korvix-im-context"));
  ASSERT_TRUE(im);

  // What a Traditional-Chinese input method commits, as it would from its candidate window.
  g_signal_emit_by_name(im, "commit", "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB");  // 台積電
  ASSERT_TRUE(GtkTestPumpUntil([] { return g_gtkSeen.ime.size() >= 3; }));
  EXPECT_EQ(g_gtkSeen.ime, (std::vector<WPARAM>{0x53F0, 0x7A4D, 0x96FB}));
  EXPECT_EQ(g_gtkSeen.chars, "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB");  // bytes, for windows that type them

  // Keys the input method composes with are VK_PROCESSKEY; its result comes as one character.
  g_gtkSeen = SeenInput{};
  GdkWindow* areaWindow = gtk_widget_get_window(area);
  const auto ctrlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_U, ctrlShift, GDK_KEY_PRESS);
  gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_U, ctrlShift, GDK_KEY_RELEASE);
  for (guint key : {GDK_KEY_4, GDK_KEY_e, GDK_KEY_2, GDK_KEY_d}) {
    gdk_test_simulate_key(areaWindow, -1, -1, key, ctrlShift, GDK_KEY_PRESS);
    gdk_test_simulate_key(areaWindow, -1, -1, key, ctrlShift, GDK_KEY_RELEASE);
  }
  gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_Shift_L, ctrlShift, GDK_KEY_RELEASE);
  gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_Control_L, GDK_CONTROL_MASK, GDK_KEY_RELEASE);
  ASSERT_TRUE(GtkTestPumpUntil([] { return !g_gtkSeen.ime.empty(); }));
  EXPECT_EQ(g_gtkSeen.ime, (std::vector<WPARAM>{0x4E2D}));  // 中
  EXPECT_EQ(g_gtkSeen.chars, "\xE4\xB8\xAD");
  ASSERT_FALSE(g_gtkSeen.keys.empty());
  for (WPARAM key : g_gtkSeen.keys) EXPECT_EQ(key, static_cast<WPARAM>(VK_PROCESSKEY));
  DestroyWindow(main);
}

TEST_F(GtkDisplayTest, ClosedInputMethodPassesKeysAndLayeredAlphaIsTheWindowsOpacity) {
  GtkTestRegisterClass();
  g_gtkSeen = SeenInput{};
  HWND main = CreateWindowEx(WS_EX_LAYERED, "GtkTestMain", "Korvix GTK closed ime", WS_POPUP | WS_VISIBLE, 120, 90, 300,
                             200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  SetFocus(main);
  GtkWidget* window = nullptr;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    window = GtkTestFindWindow("Korvix GTK closed ime");
    return window && gtk_widget_get_mapped(window);
  }));
  ASSERT_TRUE(SetLayeredWindowAttributes(main, 0, 128, LWA_ALPHA));
  EXPECT_NEAR(gtk_widget_get_opacity(window), 128 / 255.0, 0.01);

  // The keys that would start a composition reach the window as themselves.
  HIMC context = ImmGetContext(main);
  ASSERT_TRUE(ImmSetOpenStatus(context, FALSE));
  GdkWindow* areaWindow = gtk_widget_get_window(gtk_bin_get_child(GTK_BIN(window)));
  const auto ctrlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_U, ctrlShift, GDK_KEY_PRESS);
  gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_U, ctrlShift, GDK_KEY_RELEASE);
  gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_y, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
  gdk_test_simulate_key(areaWindow, -1, -1, GDK_KEY_y, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
  ASSERT_TRUE(GtkTestPumpUntil([] { return g_gtkSeen.chars.find('y') != std::string::npos; }));
  EXPECT_TRUE(g_gtkSeen.ime.empty());
  for (WPARAM key : g_gtkSeen.keys) EXPECT_NE(key, static_cast<WPARAM>(VK_PROCESSKEY));
  EXPECT_EQ(g_gtkSeen.keys.back(), static_cast<WPARAM>('Y'));
  DestroyWindow(main);
}

struct GtkTestBoxLook {
  HWND owner = nullptr;
  bool found = false;
  bool ownerDisabled = false;
  std::string title;
  std::vector<int> buttons;
};
GtkTestBoxLook g_gtkBoxLook;

// While the box is up (so the program's timers still run): looks at it and presses No.
void GtkTestAnswerBox(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  GList* all = gtk_window_list_toplevels();
  for (GList* it = all; it; it = it->next) {
    if (!GTK_IS_MESSAGE_DIALOG(it->data) || !gtk_widget_get_visible(GTK_WIDGET(it->data))) continue;
    GtkDialog* dialog = GTK_DIALOG(it->data);
    KillTimer(hwnd, id);
    g_gtkBoxLook.found = true;
    g_gtkBoxLook.ownerDisabled = !IsWindowEnabled(g_gtkBoxLook.owner);
    g_gtkBoxLook.title = gtk_window_get_title(GTK_WINDOW(dialog));
    for (int answer : {IDOK, IDCANCEL, IDYES, IDNO})
      if (gtk_dialog_get_widget_for_response(dialog, answer)) g_gtkBoxLook.buttons.push_back(answer);
    if (GtkWidget* no = gtk_dialog_get_widget_for_response(dialog, IDNO)) gtk_button_clicked(GTK_BUTTON(no));
    break;
  }
  g_list_free(all);
}

TEST_F(GtkDisplayTest, MessageBoxIsARealModalWindowWithoutATestHandler) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK box", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  ASSERT_TRUE(GtkTestPumpUntil([&] { return GtkTestFindWindow("Korvix GTK box") != nullptr; }));
  g_gtkBoxLook = GtkTestBoxLook{};
  g_gtkBoxLook.owner = main;
  ASSERT_TRUE(SetTimer(main, 9, 50, GtkTestAnswerBox));
  Platform::ClearMessageBoxLog();
  EXPECT_EQ(MessageBox(main, "Delete the list?", "Korvix", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(g_gtkBoxLook.found);
  EXPECT_TRUE(g_gtkBoxLook.ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(g_gtkBoxLook.title, "Korvix");
  EXPECT_EQ(g_gtkBoxLook.buttons, (std::vector<int>{IDYES, IDNO}));
  const auto log = Platform::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].answer, IDNO);

  // A test handler still answers without any window.
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDCANCEL; });
  EXPECT_EQ(MessageBox(main, "Again?", "Korvix", MB_OKCANCEL), IDCANCEL);
  Platform::SetMessageBoxHandler(nullptr);
  DestroyWindow(main);
}

std::string GtkTestClipboardText(UINT format) {
  std::string out;
  if (HANDLE block = GetClipboardData(format)) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    out.assign(bytes, GlobalSize(block));
    GlobalUnlock(block);
  }
  return out;
}

TEST_F(GtkDisplayTest, ClipboardTextGoesThroughTheDesktop) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK clip", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  GtkClipboard* desktop = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);

  // What the program copies, other programs paste.
  const std::string ours = "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB 2330";
  ASSERT_TRUE(OpenClipboard(main));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ours.size() + 1);
  std::memcpy(GlobalLock(block), ours.c_str(), ours.size() + 1);
  GlobalUnlock(block);
  ASSERT_TRUE(SetClipboardData(CF_TEXT, block));
  ASSERT_TRUE(CloseClipboard());
  gchar* pasted = gtk_clipboard_wait_for_text(desktop);
  ASSERT_TRUE(pasted);
  EXPECT_EQ(std::string(pasted), ours);
  g_free(pasted);

  // What another program copies, the program pastes, in both text formats.
  const std::string theirs = "\xE5\xA4\x96\xE9\x83\xA8 copy";  // 外部
  gtk_clipboard_set_text(desktop, theirs.c_str(), -1);
  ASSERT_TRUE(OpenClipboard(main));
  EXPECT_EQ(GtkTestClipboardText(CF_TEXT), theirs + std::string(1, '\0'));
  const std::string wide = GtkTestClipboardText(CF_UNICODETEXT);
  ASSERT_EQ(wide.size(), 2u * 8);  // seven UTF-16 units and the terminator
  EXPECT_EQ(static_cast<unsigned char>(wide[0]) | (static_cast<unsigned char>(wide[1]) << 8), 0x5916);
  EXPECT_TRUE(CloseClipboard());
  DestroyWindow(main);
}

struct GtkTestFileBoxSeen {
  std::string title;
  std::vector<std::string> filters;
  std::string current;
  bool save = false;
  bool accept = false;  // name a file and accept, instead of cancelling
  bool named = false;
  std::string folder;
};
GtkTestFileBoxSeen g_gtkFileBoxSeen;

// While a box is up: fills it in as a user would and accepts it.
void GtkTestAnswerChooser(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  GList* all = gtk_window_list_toplevels();
  for (GList* it = all; it; it = it->next) {
    if (!gtk_widget_get_visible(GTK_WIDGET(it->data))) continue;
    if (GTK_IS_FILE_CHOOSER_DIALOG(it->data)) {
      // What the box shows; then the user cancels, or names a file and (once the box has looked
      // at the folder) saves.
      KillTimer(hwnd, id);
      GtkFileChooser* chooser = GTK_FILE_CHOOSER(it->data);
      g_gtkFileBoxSeen.title = gtk_window_get_title(GTK_WINDOW(it->data));
      GSList* filters = gtk_file_chooser_list_filters(chooser);
      for (GSList* f = filters; f; f = f->next)
        g_gtkFileBoxSeen.filters.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
      g_slist_free(filters);
      if (GtkFileFilter* current = gtk_file_chooser_get_filter(chooser))
        g_gtkFileBoxSeen.current = gtk_file_filter_get_name(current);
      g_gtkFileBoxSeen.save = gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE;
      if (g_gtkFileBoxSeen.accept) {
        if (g_gtkFileBoxSeen.named) {
          gtk_dialog_response(GTK_DIALOG(it->data), GTK_RESPONSE_ACCEPT);
        } else {
          gtk_file_chooser_set_current_folder(chooser, g_gtkFileBoxSeen.folder.c_str());
          gtk_file_chooser_set_current_name(chooser, "quotes");
          g_gtkFileBoxSeen.named = true;
        }
        SetTimer(hwnd, id, 100, GtkTestAnswerChooser);
        break;
      }
      gtk_dialog_response(GTK_DIALOG(it->data), GTK_RESPONSE_CANCEL);
      break;
    }
    if (GTK_IS_FONT_CHOOSER_DIALOG(it->data)) {
      KillTimer(hwnd, id);
      gtk_font_chooser_set_font(GTK_FONT_CHOOSER(it->data), "DejaVu Sans Bold 15");
      gtk_dialog_response(GTK_DIALOG(it->data), GTK_RESPONSE_OK);
      break;
    }
    if (GTK_IS_COLOR_CHOOSER_DIALOG(it->data)) {
      KillTimer(hwnd, id);
      const GdkRGBA teal{0.0, 128 / 255.0, 128 / 255.0, 1.0};
      gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(it->data), &teal);
      gtk_dialog_response(GTK_DIALOG(it->data), GTK_RESPONSE_OK);
      break;
    }
  }
  g_list_free(all);
}

// Another program reading the desktop's clipboard: this test program run again with only this
// test, told where to write what it read. Skipped in a normal run.
TEST(GtkClipboardReader, WritesWhatTheDesktopClipboardHolds) {
  const char* out = std::getenv("KORVIX_CLIPBOARD_READER_OUT");
  if (!out) GTEST_SKIP() << "runs as the other program of ClipboardFormatsReachOtherPrograms";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  std::string report;
  gchar* text = gtk_clipboard_wait_for_text(clipboard);
  report += std::string("text=") + (text ? text : "(none)") + "\n";
  g_free(text);
  if (GdkPixbuf* image = gtk_clipboard_wait_for_image(clipboard)) {
    char line[128];
    std::snprintf(line, sizeof line, "image=%dx%d", gdk_pixbuf_get_width(image), gdk_pixbuf_get_height(image));
    report += line;
    const int stride = gdk_pixbuf_get_rowstride(image), channels = gdk_pixbuf_get_n_channels(image);
    const guchar* pixels = gdk_pixbuf_read_pixels(image);
    for (int y = 0; y < gdk_pixbuf_get_height(image); ++y)
      for (int x = 0; x < gdk_pixbuf_get_width(image); ++x) {
        const guchar* p = pixels + y * stride + x * channels;
        std::snprintf(line, sizeof line, " %02x%02x%02x", p[0], p[1], p[2]);
        report += line;
      }
    report += "\n";
    g_object_unref(image);
  } else {
    report += "image=(none)\n";
  }
  if (GtkSelectionData* quote = gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern("Korvix Quote", FALSE))) {
    gint length = 0;
    const guchar* bytes = gtk_selection_data_get_data_with_length(quote, &length);
    report += "quote=";
    char hex[4];
    for (gint i = 0; i < length; ++i) {
      std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
      report += hex;
    }
    report += "\n";
    gtk_selection_data_free(quote);
  } else {
    report += "quote=(none)\n";
  }
  FILE* f = std::fopen(out, "w");
  ASSERT_TRUE(f);
  std::fputs(report.c_str(), f);
  std::fclose(f);
}

TEST_F(GtkDisplayTest, ClipboardFormatsReachOtherPrograms) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK formats", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  const UINT quoteFormat = RegisterClipboardFormat("Korvix Quote");
  ASSERT_NE(quoteFormat, 0u);
  auto put = [](UINT format, const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return SetClipboardData(format, block) != nullptr;
  };
  // A 2x2 bitmap, 24 bits, rows bottom up, each padded to 4 bytes: blue, white / red, green.
  std::string dib(40, '\0');
  const unsigned char header[] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
  std::memcpy(dib.data(), header, sizeof header);
  const unsigned char rows[] = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
  dib.append(reinterpret_cast<const char*>(rows), sizeof rows);
  const std::string quote("2330\0\xE5\x8F\xB0\x01", 9);
  ASSERT_TRUE(OpenClipboard(main));
  EmptyClipboard();
  // The text given as UTF-16 only: other programs read it as text all the same.
  const std::u16string wide = u"\u53f0\u7a4d\u96fb 2330";
  ASSERT_TRUE(put(CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * 2)));
  ASSERT_TRUE(put(CF_DIB, dib));
  ASSERT_TRUE(put(quoteFormat, quote));
  ASSERT_TRUE(CloseClipboard());

  char folder[] = "/tmp/korvix-clip-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string report = std::string(folder) + "/report";
  setenv("KORVIX_CLIPBOARD_READER_OUT", report.c_str(), 1);
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  std::string filter = "--gtest_filter=GtkClipboardReader.WritesWhatTheDesktopClipboardHolds";
  char* argv[] = {self, filter.data(), nullptr};
  pid_t reader = -1;
  const int spawned = posix_spawn(&reader, self, nullptr, nullptr, argv, environ);
  unsetenv("KORVIX_CLIPBOARD_READER_OUT");
  ASSERT_EQ(spawned, 0);
  // The program serves the reader's requests from its own loop meanwhile.
  int status = -1;
  EXPECT_TRUE(Platform::PumpUntil([&] { return waitpid(reader, &status, WNOHANG) == reader; }, 60000));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string got;
  if (FILE* f = std::fopen(report.c_str(), "r")) {
    char buffer[1024];
    size_t r;
    while ((r = std::fread(buffer, 1, sizeof buffer, f)) > 0) got.append(buffer, r);
    std::fclose(f);
  }
  EXPECT_EQ(got,
            "text=\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB 2330\n"
            "image=2x2 ff0000 00ff00 0000ff ffffff\n"
            "quote=3233333000e58fb001\n");
  std::system(("rm -rf '" + std::string(folder) + "'").c_str());

  // Read back in process, every format is still there as it was given.
  ASSERT_TRUE(OpenClipboard(main));
  HANDLE back = GetClipboardData(quoteFormat);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(back)), GlobalSize(back)), quote);
  GlobalUnlock(back);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_TRUE(CloseClipboard());
  DestroyWindow(main);
}

namespace {

void GtkTestServeQuote(GtkClipboard*, GtkSelectionData* selection, guint, gpointer) {
  static const guchar quote[] = {'2', '3', '3', '0', 0, 0xE5, 0x8F, 0xB0, 0x01};
  gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8, quote, sizeof quote);
}

std::string GtkTestClipboardBytes(UINT format) {
  HANDLE block = GetClipboardData(format);
  if (!block) return "(none)";
  std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

}  // namespace

TEST_F(GtkDisplayTest, OtherProgramsImagesAndRegisteredFormatsArePasted) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK paste", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  GtkClipboard* desktop = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  const UINT quoteFormat = RegisterClipboardFormat("Korvix Quote");

  // Another program's image: a device-independent bitmap, rows bottom up, padded to 4 bytes.
  GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 2, 2);
  guchar* pixels = gdk_pixbuf_get_pixels(image);
  const int stride = gdk_pixbuf_get_rowstride(image);
  const guchar colours[2][2][3] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) std::memcpy(pixels + y * stride + x * 3, colours[y][x], 3);
  gtk_clipboard_set_image(desktop, image);
  g_object_unref(image);
  ASSERT_TRUE(OpenClipboard(main));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_FALSE(IsClipboardFormatAvailable(quoteFormat));
  const std::string dib = GtkTestClipboardBytes(CF_DIB);
  ASSERT_EQ(dib.size(), 40u + 2 * 8);
  EXPECT_EQ(dib.substr(0, 16), std::string("\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0", 16));
  EXPECT_EQ(dib.substr(40), std::string("\xFF\0\0\xFF\xFF\xFF\0\0"
                                        "\0\0\xFF\0\xFF\0\0\0",
                                        16));
  EXPECT_TRUE(CloseClipboard());

  // Another program's registered format, named as the program registered it.
  GtkTargetEntry targets[] = {{const_cast<gchar*>("Korvix Quote"), 0, 0}};
  ASSERT_TRUE(gtk_clipboard_set_with_data(desktop, targets, 1, &GtkTestServeQuote, nullptr, nullptr));
  ASSERT_TRUE(GtkTestPumpUntil([&] { return !IsClipboardFormatAvailable(CF_DIB); }))
      << "the change of hands is heard";
  ASSERT_TRUE(OpenClipboard(main));
  EXPECT_EQ(GtkTestClipboardBytes(quoteFormat), std::string("2330\0\xE5\x8F\xB0\x01", 9));
  EXPECT_EQ(GtkTestClipboardBytes(CF_TEXT), "(none)");
  EXPECT_TRUE(CloseClipboard());
  gtk_clipboard_clear(desktop);
  DestroyWindow(main);
}

TEST_F(GtkDisplayTest, CommonDialogsAreRealBoxesWithoutAChooser) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK dialogs", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  // The save box shows the title, the filters and the one chosen; cancelling it cancels.
  char file[1024] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = main;
  ofn.lpstrTitle = "Export quotes";
  ofn.lpstrFilter = "CSV\0*.csv\0All\0*.*\0";
  ofn.nFilterIndex = 2;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrDefExt = "csv";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  ASSERT_TRUE(SetTimer(main, 11, 50, GtkTestAnswerChooser));
  EXPECT_FALSE(GetSaveFileName(&ofn));
  EXPECT_EQ(g_gtkFileBoxSeen.title, "Export quotes");
  EXPECT_EQ(g_gtkFileBoxSeen.filters, (std::vector<std::string>{"CSV", "All"}));
  EXPECT_EQ(g_gtkFileBoxSeen.current, "All");
  EXPECT_TRUE(g_gtkFileBoxSeen.save);
  char folder[] = "/tmp/korvix-gtk-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  g_gtkFileBoxSeen = GtkTestFileBoxSeen{};
  g_gtkFileBoxSeen.accept = true;
  g_gtkFileBoxSeen.folder = folder;
  ASSERT_TRUE(SetTimer(main, 11, 50, GtkTestAnswerChooser));
  EXPECT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(std::string(file), std::string(folder) + "/quotes.csv");  // the default extension added
  rmdir(folder);

  // The colour box.
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = main;
  cc.rgbResult = RGB(255, 0, 0);
  cc.Flags = CC_RGBINIT;
  COLORREF custom[16] = {};
  cc.lpCustColors = custom;
  ASSERT_TRUE(SetTimer(main, 12, 50, GtkTestAnswerChooser));
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(0, 128, 128));

  // The font box: points become pixel heights at 96 per inch.
  LOGFONT lf{};
  lf.lfHeight = -16;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Serif");
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = main;
  cf.lpLogFont = &lf;
  cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS;
  ASSERT_TRUE(SetTimer(main, 13, 50, GtkTestAnswerChooser));
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(lf.lfHeight, -20);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(cf.iPointSize, 150);
  DestroyWindow(main);
}

// While the print box is up: cancels it, or names a file in the folder, turns the page to
// landscape and prints.
struct GtkTestPrintBoxSeen {
  std::string title;
  std::string orientation;  // what the box offered first
  bool accept = false;
  std::string folder;
};
GtkTestPrintBoxSeen g_gtkPrintBoxSeen;

void GtkTestAnswerPrintBox(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  GList* all = gtk_window_list_toplevels();
  for (GList* it = all; it; it = it->next) {
    if (!gtk_widget_get_visible(GTK_WIDGET(it->data)) || !GTK_IS_FILE_CHOOSER_DIALOG(it->data)) continue;
    KillTimer(hwnd, id);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(it->data);
    g_gtkPrintBoxSeen.title = gtk_window_get_title(GTK_WINDOW(it->data));
    GtkWidget* extra = gtk_file_chooser_get_extra_widget(chooser);
    if (extra && GTK_IS_COMBO_BOX(extra)) {
      if (const gchar* shown = gtk_combo_box_get_active_id(GTK_COMBO_BOX(extra))) g_gtkPrintBoxSeen.orientation = shown;
      if (g_gtkPrintBoxSeen.accept) gtk_combo_box_set_active_id(GTK_COMBO_BOX(extra), "landscape");
    }
    if (g_gtkPrintBoxSeen.accept) {
      gtk_file_chooser_set_current_folder(chooser, g_gtkPrintBoxSeen.folder.c_str());
      gtk_file_chooser_set_current_name(chooser, "screen");
      // The box looks at the folder before it takes the name.
      g_gtkPrintBoxSeen.accept = false;
      g_timeout_add(300, +[](gpointer dialog) -> gboolean {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        return G_SOURCE_REMOVE;
      }, it->data);
    } else {
      gtk_dialog_response(GTK_DIALOG(it->data), GTK_RESPONSE_CANCEL);
    }
    break;
  }
  g_list_free(all);
}

TEST_F(GtkDisplayTest, ThePrintDialogNamesAPdfAndTheOrientation) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK print", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  g_gtkPrintBoxSeen = GtkTestPrintBoxSeen{};
  ASSERT_TRUE(SetTimer(main, 14, 50, GtkTestAnswerPrintBox));
  EXPECT_FALSE(Platform::ShowPrintDialog().confirmed);
  EXPECT_EQ(g_gtkPrintBoxSeen.title, "Print");
  EXPECT_EQ(g_gtkPrintBoxSeen.orientation, "portrait");

  char folder[] = "/tmp/korvix-gtk-print-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  g_gtkPrintBoxSeen = GtkTestPrintBoxSeen{};
  g_gtkPrintBoxSeen.accept = true;
  g_gtkPrintBoxSeen.folder = folder;
  ASSERT_TRUE(SetTimer(main, 14, 50, GtkTestAnswerPrintBox));
  const Platform::PrinterChoice choice = Platform::ShowPrintDialog();
  EXPECT_TRUE(choice.confirmed);
  EXPECT_EQ(choice.pdfPath, std::string(folder) + "/screen.pdf");  // the extension added
  EXPECT_FALSE(choice.portrait);
  rmdir(folder);
  DestroyWindow(main);
}

}  // namespace

TEST(GtkDragTerms, EffectsKeysAndTextTranslate) {
  struct EffectCase {
    DROPEFFECT effects;
    int actions;
    int answer;
  };
  const EffectCase cases[] = {
      {DROPEFFECT_NONE, 0, 0},
      {DROPEFFECT_COPY, GDK_ACTION_COPY, GDK_ACTION_COPY},
      {DROPEFFECT_MOVE, GDK_ACTION_MOVE, GDK_ACTION_MOVE},
      {DROPEFFECT_LINK, GDK_ACTION_LINK, GDK_ACTION_LINK},
      {DROPEFFECT_COPY | DROPEFFECT_MOVE, GDK_ACTION_COPY | GDK_ACTION_MOVE, GDK_ACTION_COPY},
      {DROPEFFECT_MOVE | DROPEFFECT_LINK, GDK_ACTION_MOVE | GDK_ACTION_LINK, GDK_ACTION_MOVE},
      {DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK,
       GDK_ACTION_COPY},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.effects);
    EXPECT_EQ(Platform::GtkDragActionsOf(c.effects), c.actions);
    EXPECT_EQ(Platform::GtkDropEffectsOf(static_cast<GdkDragAction>(c.actions)), c.effects);
    EXPECT_EQ(Platform::GtkDragAnswerOf(c.effects), c.answer);
  }
  // Scrolling is no action; another program's "ask" or "default" offers a copy.
  EXPECT_EQ(Platform::GtkDragActionsOf(DROPEFFECT_SCROLL | DROPEFFECT_COPY), GDK_ACTION_COPY);
  EXPECT_EQ(Platform::GtkDropEffectsOf(GDK_ACTION_ASK), DROPEFFECT_COPY);
  EXPECT_EQ(Platform::GtkDropEffectsOf(static_cast<GdkDragAction>(GDK_ACTION_DEFAULT | GDK_ACTION_MOVE)),
            DROPEFFECT_COPY | DROPEFFECT_MOVE);
  EXPECT_EQ(Platform::GtkDropEffectsOf(GDK_ACTION_PRIVATE), DROPEFFECT_NONE);

  EXPECT_EQ(Platform::GtkDragKeyStateOf(static_cast<GdkModifierType>(GDK_BUTTON1_MASK | GDK_CONTROL_MASK)),
            static_cast<DWORD>(MK_LBUTTON | MK_CONTROL));
  EXPECT_EQ(Platform::GtkDragKeyStateOf(static_cast<GdkModifierType>(GDK_BUTTON3_MASK | GDK_SHIFT_MASK |
                                                                     GDK_BUTTON2_MASK | GDK_LOCK_MASK)),
            static_cast<DWORD>(MK_RBUTTON | MK_SHIFT | MK_MBUTTON));
  EXPECT_EQ(Platform::GtkDragKeyStateOf(static_cast<GdkModifierType>(GDK_BUTTON1_MASK | GDK_MOD1_MASK)),
            static_cast<DWORD>(MK_LBUTTON | MK_ALT));

  std::map<CLIPFORMAT, std::vector<char>> formats;
  EXPECT_EQ(Platform::GtkDragTextOf(formats), "");
  formats[CF_UNICODETEXT] = {'a', 0, 0, 0};
  EXPECT_EQ(Platform::GtkDragTextOf(formats), "");  // only the narrow text is offered
  formats[CF_TEXT] = {'2', '3', '3', '0', 0, 'x'};
  EXPECT_EQ(Platform::GtkDragTextOf(formats), "2330");
  formats[CF_TEXT] = {'2', '3'};  // a block without its terminator ends with the block
  EXPECT_EQ(Platform::GtkDragTextOf(formats), "23");
}

namespace {

// A drop target that records what a drag did to it.
class GtkTestDropTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override {
    calls += "enter;";
    entered = point, keyState = keys;
    return Answer(data);
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    calls += "over;";
    return Answer(data);
  }
  void OnDragLeave(CWnd*) override { calls += "leave;"; }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    calls += "drop;";
    dropped = point, dropEffect = effect;
    // Where a target that asks the cursor (not the point it was handed) believes the drop is.
    GetCursorPos(&cursorAtDrop);
    if (HGLOBAL block = data->GetGlobalData(CF_TEXT)) {
      text.assign(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
      GlobalUnlock(block);
      GlobalFree(block);
    }
    return TRUE;
  }
  DROPEFFECT Answer(COleDataObject* data) { return data->IsDataAvailable(CF_TEXT) ? answer : DROPEFFECT_NONE; }

  DROPEFFECT answer = DROPEFFECT_MOVE;
  std::string calls, text;
  CPoint entered, dropped;
  POINT cursorAtDrop{-1, -1};
  DWORD keyState = 0;
  DROPEFFECT dropEffect = DROPEFFECT_NONE;
};

}  // namespace

TEST_F(GtkDisplayTest, OtherProgramsTextDropsOntoARegisteredWindow) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK drop", WS_POPUP | WS_VISIBLE, 120, 90, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  HWND child = CreateWindowEx(0, "GtkTestMain", "", WS_CHILD | WS_VISIBLE, 50, 40, 100, 80, main, nullptr, nullptr,
                              nullptr);
  ASSERT_TRUE(child);
  GtkTestDropTarget target;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(child)));

  // Text dropped on the child arrives there, at the child's own coordinates.
  const std::string text = "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB 2330";
  EXPECT_EQ(Platform::GtkDropTextAt(main, 60, 50, DROPEFFECT_COPY | DROPEFFECT_MOVE, text), DROPEFFECT_MOVE);
  EXPECT_EQ(target.calls, "enter;drop;");
  EXPECT_EQ(target.entered, CPoint(10, 10));
  EXPECT_EQ(target.dropped, CPoint(10, 10));
  EXPECT_EQ(target.dropEffect, static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  EXPECT_TRUE(target.keyState & MK_LBUTTON);
  EXPECT_EQ(target.text, text + std::string(1, '\0'));

  // An effect the other program does not offer is refused: the target hears only enter and leave.
  target.calls.clear();
  EXPECT_EQ(Platform::GtkDropTextAt(main, 60, 50, DROPEFFECT_COPY, text), DROPEFFECT_NONE);
  EXPECT_EQ(target.calls, "enter;leave;");

  // Outside the registered window nothing is called.
  target.calls.clear();
  EXPECT_EQ(Platform::GtkDropTextAt(main, 5, 5, DROPEFFECT_COPY | DROPEFFECT_MOVE, text), DROPEFFECT_NONE);
  EXPECT_EQ(target.calls, "");
  target.Revoke();
  DestroyWindow(main);
}

// The X calls the pointer input needs, declared here: X's own headers define macros (None, True,
// Status) that break the test framework's.
extern "C" {
struct _XDisplay;
_XDisplay* gdk_x11_display_get_xdisplay(GdkDisplay* display);
int XTestFakeMotionEvent(_XDisplay* display, int screen, int x, int y, unsigned long delay);
int XTestFakeButtonEvent(_XDisplay* display, unsigned int button, int press, unsigned long delay);
int XFlush(_XDisplay* display);
int XTestFakeKeyEvent(_XDisplay* display, unsigned int keycode, int press, unsigned long delay);
unsigned char XKeysymToKeycode(_XDisplay* display, unsigned long keysym);
_XDisplay* XOpenDisplay(const char* name);
int XCloseDisplay(_XDisplay* display);
unsigned long XDefaultRootWindow(_XDisplay* display);
unsigned long XCreateSimpleWindow(_XDisplay* display, unsigned long parent, int x, int y, unsigned width,
                                  unsigned height, unsigned border, unsigned long borderPixel,
                                  unsigned long background);
int XMapWindow(_XDisplay* display, unsigned long window);
int XSetInputFocus(_XDisplay* display, unsigned long window, int revertTo, unsigned long time);
int XSync(_XDisplay* display, int discard);
unsigned long gdk_x11_window_get_xid(GdkWindow* window);
}

namespace {

// Pointer input through the X server, as a user's hand gives it (GTK's drags read the real pointer).
void GtkTestPointerTo(int x, int y) {
  _XDisplay* x11 = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  XTestFakeMotionEvent(x11, -1, x, y, 0);
  XFlush(x11);
}
void GtkTestButton(bool press) {
  _XDisplay* x11 = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  XTestFakeButtonEvent(x11, 1, press ? 1 : 0, 0);
  XFlush(x11);
}
// Moves in steps, letting both ends of the drag answer each one.
void GtkTestDragPointer(POINT from, POINT to) {
  for (int i = 1; i <= 12; ++i) {
    GtkTestPointerTo(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
    int turns = 0;
    GtkTestPumpUntil([&] { return ++turns > 5; });
  }
}

std::string g_gtkOtherSideText;
void GtkTestServeOtherText(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint, guint, gpointer) {
  gtk_selection_data_set_text(selection, g_gtkOtherSideText.c_str(), -1);
}
void GtkTestTakeOtherText(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint,
                          guint time, gpointer) {
  if (guchar* text = gtk_selection_data_get_text(selection)) {
    g_gtkOtherSideText = reinterpret_cast<const char*>(text);
    g_free(text);
  }
  gtk_drag_finish(context, TRUE, FALSE, time);
}

// Another program's window, for drags between it and the program: a plain GTK window at a place.
GtkWidget* GtkTestOtherProgramWindow(int x, int y) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_move(GTK_WINDOW(window), x, y);
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 120);
  GtkWidget* box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_widget_show_all(window);
  return window;
}

DROPEFFECT g_gtkDragResult = static_cast<DROPEFFECT>(-2);
std::atomic<bool> g_gtkDragStarting{false};

// The hand for a drag the press runs inside the window procedure: a thread with its own
// connection that, once the drag starts, moves the pointer from `from` to `to`, does `atTarget`
// there, lets the button go and then does `afterRelease`.
std::thread GtkTestDragHand(const std::string& displayName, POINT from, POINT to,
                            std::function<void(_XDisplay*)> atTarget = {},
                            std::function<void(_XDisplay*)> afterRelease = {}) {
  return std::thread([displayName, from, to, atTarget, afterRelease] {
    _XDisplay* x11 = XOpenDisplay(displayName.c_str());
    if (!x11) return;
    for (int i = 0; i < 500 && !g_gtkDragStarting; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int i = 1; i <= 16; ++i) {
      XTestFakeMotionEvent(x11, -1, from.x + (to.x - from.x) * i / 16, from.y + (to.y - from.y) * i / 16, 0);
      XFlush(x11);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    if (atTarget) atTarget(x11);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    XTestFakeButtonEvent(x11, 1, 0, 0);
    XFlush(x11);
    if (afterRelease) afterRelease(x11);
    XCloseDisplay(x11);
  });
}
// The screen point at the middle of the item drawn as `text` in the menu window `window`.
POINT GtkTestMenuItemPoint(HWND window, const char* text) {
  const Platform::Recording rec = Platform::GetRecording(window);
  const Platform::RecordedText* t = rec.FindText(text);
  if (!t) return POINT{-1, -1};
  POINT p{(t->bounds.left + t->bounds.right) / 2, (t->bounds.top + t->bounds.bottom) / 2};
  ClientToScreen(window, &p);
  return p;
}

// `menu` opened by `owner` at `at`, its item `item` pressed and released there by the X server's
// pointer: what the menu's own loop chose. `opened` counts the menus shown.
UINT GtkTestChooseByRealClick(HMENU menu, HWND owner, POINT at, const char* item, int* opened = nullptr) {
  Platform::SetMenuChooser([item, opened](Platform::MenuTracking& t) -> UINT {
    if (opened) ++*opened;
    const POINT p = GtkTestMenuItemPoint(t.Window(nullptr), item);
    GtkTestPointerTo(p.x, p.y);
    GtkTestButton(true);
    GtkTestButton(false);
    return 0;
  });
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
  Platform::SetMenuChooser(nullptr);
  return chosen;
}

// Right after a drag, as after dropping a commodity onto a chart: a popup menu still takes its click.
void GtkTestMenuTakesItsClickAfterADrag(HWND owner) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 101, "買進");
  AppendMenu(menu, MF_STRING, 102, "賣出");
  RECT r{};
  GetWindowRect(owner, &r);
  EXPECT_EQ(GtkTestChooseByRealClick(menu, owner, POINT{r.left + 60, r.top + 50}, "賣出"), 102u)
      << "the click on the menu after the drag chose nothing";
  EXPECT_TRUE(Platform::FindWindows("#32768", nullptr).empty());
  DestroyMenu(menu);
}

LRESULT GtkTestDragSourceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    COleDataSource data;
    const std::string text = "2330 \xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    data.CacheGlobalData(CF_TEXT, block);
    SetCapture(hwnd);
    g_gtkDragStarting = true;
    g_gtkDragResult = data.DoDragDrop(DROPEFFECT_COPY);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

TEST_F(GtkDisplayTest, RealDragsRunBetweenTheProgramAndAnother) {
  GtkTestRegisterClass();
  // Another program's text dragged onto a registered window.
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK drag", WS_POPUP | WS_VISIBLE, 120, 90, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  HWND child = CreateWindowEx(0, "GtkTestMain", "", WS_CHILD | WS_VISIBLE, 50, 40, 100, 80, main, nullptr, nullptr,
                              nullptr);
  GtkTestDropTarget target;
  target.answer = DROPEFFECT_COPY;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(child)));
  GtkWidget* other = GtkTestOtherProgramWindow(700, 100);
  GtkWidget* otherBox = gtk_bin_get_child(GTK_BIN(other));
  gtk_drag_source_set(otherBox, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_source_add_text_targets(otherBox);
  g_signal_connect(otherBox, "drag-data-get", G_CALLBACK(GtkTestServeOtherText), nullptr);
  g_gtkOtherSideText = "\xE5\xA4\x96\xE9\x83\xA8 drop";  // 外部
  int turns = 0;
  GtkTestPumpUntil([&] { return ++turns > 20; });

  GtkTestPointerTo(760, 160);
  GtkTestPumpUntil([&] { return ++turns > 40; });
  GtkTestButton(true);
  GtkTestDragPointer({760, 160}, {120 + 50 + 30, 90 + 40 + 30});
  GtkTestButton(false);
  const bool dropped = GtkTestPumpUntil([&] { return target.calls.find("drop;") != std::string::npos; });
  EXPECT_TRUE(dropped) << target.calls;
  if (dropped) {
    EXPECT_EQ(target.calls.rfind("enter;", 0), 0u) << target.calls;
    EXPECT_EQ(target.dropped, CPoint(30, 30));
    EXPECT_EQ(CPoint(target.cursorAtDrop), CPoint(120 + 50 + 30, 90 + 40 + 30)) << "the cursor follows the drag";
    EXPECT_EQ(target.text, g_gtkOtherSideText + std::string(1, '\0'));
  }
  target.Revoke();

  // The program's drag offers its text to the other program. The press runs the drag inside the
  // window procedure, so the hand that moves the pointer on is a thread with its own connection.
  WNDCLASS wc{};
  wc.lpfnWndProc = GtkTestDragSourceProc;
  wc.lpszClassName = "GtkTestDragSource";
  RegisterClass(&wc);
  HWND source = CreateWindowEx(0, "GtkTestDragSource", "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, main, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(source);
  gtk_drag_source_unset(otherBox);
  gtk_drag_dest_set(otherBox, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_dest_add_text_targets(otherBox);
  g_signal_connect(otherBox, "drag-data-received", G_CALLBACK(GtkTestTakeOtherText), nullptr);
  g_gtkOtherSideText.clear();
  g_gtkDragResult = static_cast<DROPEFFECT>(-2);
  g_gtkDragStarting = false;
  GtkTestPointerTo(120 + 20, 90 + 20);
  GtkTestPumpUntil([&] { return ++turns > 60; });
  std::thread hand = GtkTestDragHand(s_display, {140, 110}, {760, 160});
  GtkTestButton(true);
  const bool ended = GtkTestPumpUntil([&] { return g_gtkDragResult != static_cast<DROPEFFECT>(-2); });
  hand.join();
  EXPECT_TRUE(ended);
  EXPECT_EQ(g_gtkDragResult, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
  EXPECT_EQ(g_gtkOtherSideText, "2330 \xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB");
  GtkTestMenuTakesItsClickAfterADrag(main);
  gtk_widget_destroy(other);
  DestroyWindow(main);
}

namespace {

// A list box that drags its pressed row away on the first move with the button held, as the
// settings pages' reordering boxes do: the drag runs inside its mouse-move, then the box's own
// handling of that move follows.
struct GtkTestDragList {
  WNDPROC original = nullptr;
  bool pressed = false;
  std::atomic<bool> dragging{false};
  DROPEFFECT result = static_cast<DROPEFFECT>(-2);
  POINT lastMove{-1, -1};
};
GtkTestDragList* g_gtkDragList = nullptr;  // the case's own, while it runs

LRESULT GtkTestDragListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  GtkTestDragList& box = *g_gtkDragList;
  if (message == WM_LBUTTONDOWN) box.pressed = true;
  if (message == WM_LBUTTONUP) box.pressed = false;
  if (message == WM_MOUSEMOVE) {
    box.lastMove = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (box.pressed && (wParam & MK_LBUTTON)) {
      box.pressed = false;
      COleDataSource data;
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
      std::memcpy(GlobalLock(block), "1101", 5);
      GlobalUnlock(block);
      data.CacheGlobalData(CF_TEXT, block);
      box.dragging = true;
      box.result = data.DoDragDrop(DROPEFFECT_COPY);
    }
  }
  return CallWindowProc(box.original, hwnd, message, wParam, lParam);
}

// A drop target whose calls another thread can wait on.
class GtkTestCountingTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return ++answers, DROPEFFECT_COPY; }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return ++answers, DROPEFFECT_COPY; }
  BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override { return dropped = true, TRUE; }
  std::atomic<int> answers{0};
  bool dropped = false;
};

// Waits, off the UI thread, for `done`; false when it never came.
bool GtkTestHandWaits(const std::function<bool()>& done) {
  for (int i = 0; i < 4000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

// A row dragged out of a list box with real button and pointer: once the drop is done the box
// has let the mouse go, so the pointer passing over its rows with no button held selects none.
TEST_F(GtkDisplayTest, ADragFromAListBoxEndsItsMouseTracking) {
  GtkTestRegisterClass();
  GtkTestDragList box;
  g_gtkDragList = &box;
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK list drag", WS_POPUP | WS_VISIBLE, 400, 300, 320, 220,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  HWND list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 10, 10, 150, 200, main, nullptr,
                             nullptr, nullptr);
  ASSERT_TRUE(list);
  for (const char* row : {"1101", "1102", "1103", "1104", "1105", "1106"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  box.original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GtkTestDragListProc)));
  HWND drop = CreateWindowEx(0, "GtkTestMain", "", WS_CHILD | WS_VISIBLE, 180, 10, 120, 120, main, nullptr, nullptr,
                             nullptr);
  GtkTestCountingTarget target;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(drop)));
  const auto rowPoint = [&](int row) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 10, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
  };
  const POINT press = rowPoint(1);
  const POINT into{400 + 180 + 60, 300 + 10 + 60};
  int turns = 0;
  GtkTestPumpUntil([&] { return ++turns > 20; });
  GtkTestPointerTo(press.x, press.y);
  GtkTestPumpUntil([&] { return box.lastMove.x >= 0; });

  // The hand moves onto the target once the drag runs, and lets go once the target has answered
  // the pointer there twice.
  std::atomic<bool> handDone{false};
  std::string handMiss;
  std::thread hand([&] {
    _XDisplay* x11 = XOpenDisplay(s_display.c_str());
    if (!x11) return void(handDone = true);
    if (!GtkTestHandWaits([&] { return box.dragging.load(); })) handMiss = "the drag never began";
    for (int step = 0; step < 2 && handMiss.empty(); ++step) {
      const int before = target.answers;
      XTestFakeMotionEvent(x11, -1, into.x + step, into.y, 0);
      XFlush(x11);
      if (!GtkTestHandWaits([&] { return target.answers > before; })) handMiss = "the target was not asked";
    }
    XTestFakeButtonEvent(x11, 1, 0, 0);
    XFlush(x11);
    XCloseDisplay(x11);
    handDone = true;
  });
  GtkTestButton(true);
  GtkTestPointerTo(press.x + 4, press.y);
  const bool ended = GtkTestPumpUntil([&] { return box.result != static_cast<DROPEFFECT>(-2) && handDone; });
  hand.join();
  EXPECT_TRUE(ended);
  EXPECT_EQ(handMiss, "");
  EXPECT_TRUE(target.dropped);
  EXPECT_EQ(box.result, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "the pressed row stays chosen";
  EXPECT_EQ(GetCapture(), nullptr) << "the drag left the mouse captured";

  // The pointer comes back over the rows, no button held.
  for (int row : {3, 4}) {
    const POINT over = rowPoint(row);
    GtkTestPointerTo(over.x, over.y);
    POINT client = over;
    ScreenToClient(list, &client);
    EXPECT_TRUE(GtkTestPumpUntil([&] {
      return box.lastMove.x == client.x && box.lastMove.y == client.y;
    })) << "row " << row;
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "passing over row " << row << " chose it";
  }
  target.Revoke();
  DestroyWindow(main);
  g_gtkDragList = nullptr;
}

namespace {

// The host object a panel gives its pages: the names a panel knows, the arguments as they came.
class GtkWebExternal : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IUnknown)) {
      AddRef();
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override { return m_refs ? --m_refs : 0; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, void**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    static const char* const known[] = {"CB_IsOurCustomBrowser", "CB_SaveStock", "CB_Echo"};
    for (int i = 0; i < 3; ++i)
      if (std::strcmp(names[0], known[i]) == 0) return ids[0] = i + 1, S_OK;
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    if (id == 1 && result) {
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_TRUE;
    }
    if (id == 2 && (flags & DISPATCH_METHOD)) {
      // Arguments arrive last first; written down in the page's order.
      calls.emplace_back();
      for (UINT i = params->cArgs; i-- > 0;) {
        const VARIANT& v = params->rgvarg[i];
        std::string& out = calls.back();
        if (!out.empty()) out += "|";
        switch (v.vt) {
          case VT_I4: out += "I4:" + std::to_string(v.lVal); break;
          case VT_R8: out += "R8:" + std::to_string(v.dblVal).substr(0, 4); break;
          case VT_BOOL: out += std::string("BOOL:") + (v.boolVal ? "1" : "0"); break;
          case VT_BSTR: out += std::string("BSTR:") + v.bstrVal.GetString(); break;
          case VT_EMPTY: out += "EMPTY"; break;
          default: out += "?"; break;
        }
      }
    }
    if (id == 3 && result && params->cArgs >= 1) VariantCopy(result, &params->rgvarg[params->cArgs - 1]);
    return S_OK;
  }
  std::vector<std::string> calls;

 private:
  ULONG m_refs = 0;
};

// A panel hosting a browser, noting what its events and key filter see.
class GtkWebPanel : public CWnd, public CWebBrowserEvents {
 public:
  std::vector<std::string> seen;
  std::vector<UINT> filteredKeys;
  std::vector<CPoint> rightClicks;
  CWebBrowser2 browser;

  void BeforeNavigate2(LPCSTR url, DWORD, LPCSTR, const std::vector<BYTE>&, LPCSTR, BOOL* cancel) override {
    seen.push_back(std::string("before:") + url);
    *cancel = std::strstr(url, "blocked") != nullptr;
  }
  void NavigateComplete2(LPCSTR url) override { seen.push_back(std::string("navigated:") + url); }
  void DocumentComplete(LPCSTR url) override { seen.push_back(std::string("complete:") + url); }
  void NavigateError(LPCSTR url, LONG, BOOL*) override { seen.push_back(std::string("error:") + url); }
  void TitleChange(LPCSTR title) override { seen.push_back(std::string("title:") + title); }
  void NewWindow3(LPCSTR url, BOOL* cancel) override {
    seen.push_back(std::string("newwindow:") + url);
    *cancel = TRUE;
  }
  // The host's accelerator filter: B never reaches the page, nor O with Ctrl held.
  BOOL TranslateAccelerator(const MSG* msg) override {
    filteredKeys.push_back(static_cast<UINT>(msg->wParam));
    if (msg->wParam == 'O' && GetKeyState(VK_CONTROL) < 0 && GetAsyncKeyState('O') < 0) {
      ctrlO = true;
      return TRUE;
    }
    return msg->wParam == 'B';
  }
  bool ctrlO = false;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_RBUTTONDOWN) rightClicks.emplace_back(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    return FALSE;
  }
  bool Saw(const std::string& event) const { return std::find(seen.begin(), seen.end(), event) != seen.end(); }
};

// What a script in the page gives back, as text ("I4:3", "BSTR:x", ...; "FAILED" when it failed).
std::string GtkWebScript(CWebBrowser2& browser, const char* script) {
  VARIANT v;
  if (browser.ExecScript(script, &v) < 0) return "FAILED";
  switch (v.vt) {
    case VT_I4: return "I4:" + std::to_string(v.lVal);
    case VT_R8: return "R8:" + std::to_string(v.dblVal).substr(0, 4);
    case VT_BOOL: return std::string("BOOL:") + (v.boolVal ? "1" : "0");
    case VT_BSTR: return std::string("BSTR:") + v.bstrVal.GetString();
    case VT_EMPTY: return "EMPTY";
    default: return "?";
  }
}

GtkWidget* GtkTestWebViewOf(GtkWidget* window) {
  GtkWidget* overlay = gtk_bin_get_child(GTK_BIN(window));
  GList* children = gtk_container_get_children(GTK_CONTAINER(overlay));
  GtkWidget* found = nullptr;
  for (GList* it = children; it; it = it->next)
    if (!GTK_IS_DRAWING_AREA(it->data)) found = GTK_WIDGET(it->data);
  g_list_free(children);
  return found;
}

class GtkWebTest : public GtkDisplayTest {
 protected:
  void SetUp() override {
    GtkDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Platform::HasWebEngine()) << "the page engine library did not load";
    char folder[] = "/tmp/korvix-web-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    m_folder = folder;
    WriteFile("index.html",
              "<html><head><title>Quotes</title></head><body><input id=\"code\">"
              "<script>document.title = 'Quotes ' + window.external.CB_IsOurCustomBrowser();</script>"
              "</body></html>");
    WriteFile("second.html", "<html><head><title>Second</title></head><body>second</body></html>");
    ASSERT_TRUE(m_server.StartHttp(m_folder, m_folder + "/port"));
    m_base = "http://127.0.0.1:" + std::to_string(m_server.Port());
    ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), "Korvix web", WS_POPUP | WS_VISIBLE, 100, 80, 500, 400,
                               nullptr, nullptr));
    ASSERT_TRUE(panel.browser.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 30, 420, 330), &panel, 100));
    panel.browser.SetEventSink(&panel);
    panel.browser.SetExternal(&m_external);
    ASSERT_TRUE(GtkTestPumpUntil([&] {
      m_window = GtkTestFindWindow("Korvix web");
      return m_window && gtk_widget_get_mapped(m_window);
    }));
  }
  void TearDown() override {
    if (panel.GetSafeHwnd()) panel.DestroyWindow();
    if (!m_folder.empty()) std::system(("rm -rf '" + m_folder + "'").c_str());
  }
  void WriteFile(const std::string& name, const std::string& text) {
    FILE* f = std::fopen((m_folder + "/" + name).c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  bool Load(const std::string& path) {
    panel.browser.Navigate((m_base + path).c_str());
    return GtkTestPumpUntil([&] { return panel.Saw("complete:" + m_base + path); });
  }

  GtkWebPanel panel;
  GtkWebExternal m_external;
  GtkWidget* m_window = nullptr;
  LocalPythonServer m_server;
  std::string m_folder, m_base;
};

}  // namespace

TEST_F(GtkWebTest, APageFromALoopbackServerNavigatesAndCallsTheHost) {
  ASSERT_TRUE(Load("/index.html"));
  const std::string index = m_base + "/index.html";
  ASSERT_GE(panel.seen.size(), 3u);
  EXPECT_EQ(panel.seen[0], "before:" + index) << "the host's own navigation is asked once";
  EXPECT_EQ(std::count_if(panel.seen.begin(), panel.seen.end(),
                          [](const std::string& e) { return e.rfind("before:", 0) == 0; }),
            1);
  const auto navigated = std::find(panel.seen.begin(), panel.seen.end(), "navigated:" + index);
  const auto complete = std::find(panel.seen.begin(), panel.seen.end(), "complete:" + index);
  EXPECT_TRUE(navigated < complete);
  // The page's own script asked window.external during its load.
  EXPECT_TRUE(GtkTestPumpUntil([&] { return panel.Saw("title:Quotes true"); }));
  EXPECT_EQ(panel.browser.GetLocationName(), CString("Quotes true"));
  EXPECT_EQ(panel.browser.GetLocationURL(), CString(index.c_str()));
  EXPECT_EQ(panel.browser.GetReadyState(), READYSTATE_COMPLETE);

  // Scripts the host runs give their values typed.
  const struct {
    const char* script;
    const char* value;
  } values[] = {
      {"1 + 2", "I4:3"},
      {"1.5 * 3", "R8:4.50"},
      {"4294967296", "R8:4294"},
      {"'\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB'", "BSTR:\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB"},
      {"document.getElementById('code') !== null", "BOOL:1"},
      {"undefined", "EMPTY"},
      {"throw new Error('no')", "FAILED"},
      {"window.external.CB_Echo('x') + '!'", "BSTR:x!"},
      {"window.external.CB_Echo(41) + 1", "I4:42"},
      {"window.external.CB_IsOurCustomBrowser()", "BOOL:1"},
      {"try { window.external.CB_Unknown(); 'called' } catch (e) { 'threw' }", "BSTR:threw"},
      {"'CB_SaveStock' in window.external", "BOOL:1"},
      {"'CB_Unknown' in window.external", "BOOL:0"},
  };
  for (const auto& c : values) EXPECT_EQ(GtkWebScript(panel.browser, c.script), c.value) << c.script;

  // window.external's arguments reach C++ typed and in the page's order.
  EXPECT_EQ(GtkWebScript(panel.browser,
                         "window.external.CB_SaveStock(7, '\xE5\x8F\xB0 ;%', 2.5, false, null, undefined)"),
            "EMPTY");
  ASSERT_EQ(m_external.calls.size(), 1u);
  EXPECT_EQ(m_external.calls[0], "I4:7|BSTR:\xE5\x8F\xB0 ;%|R8:2.50|BOOL:0|EMPTY|EMPTY");

  // The page's own navigations ask the host: a refused one leaves the page where it is.
  GtkWebScript(panel.browser, "location.href = '/blocked.html'");
  ASSERT_TRUE(GtkTestPumpUntil([&] { return panel.Saw("before:" + m_base + "/blocked.html"); }));
  EXPECT_EQ(GtkWebScript(panel.browser, "location.pathname"), "BSTR:/index.html");
  GtkWebScript(panel.browser, "location.href = '/second.html'");
  ASSERT_TRUE(GtkTestPumpUntil([&] { return panel.Saw("complete:" + m_base + "/second.html"); }));
  EXPECT_EQ(panel.browser.GetLocationURL(), CString((m_base + "/second.html").c_str()));
  EXPECT_TRUE(GtkTestPumpUntil([&] { return panel.browser.GetLocationName() == CString("Second"); }));
  // A page wanting a window of its own gets none; the host hears of it.
  GtkWebScript(panel.browser, "window.open('/third.html'); 0");
  EXPECT_TRUE(GtkTestPumpUntil([&] { return panel.Saw("newwindow:" + m_base + "/third.html"); }));
  // Back goes through the host as well.
  panel.seen.clear();
  panel.browser.GoBack();
  EXPECT_TRUE(GtkTestPumpUntil([&] { return panel.Saw("complete:" + m_base + "/index.html"); }));
  EXPECT_TRUE(panel.Saw("before:" + m_base + "/index.html"));

  // A server that is not there is an error, not a finished document.
  const VeskTest::HeldClosedPort closed;
  ASSERT_NE(closed.Port(), 0);
  const std::string gone = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/";
  panel.seen.clear();
  panel.browser.Navigate(gone.c_str());
  EXPECT_TRUE(GtkTestPumpUntil([&] { return panel.Saw("error:" + gone); })) << ::testing::PrintToString(panel.seen);
  EXPECT_FALSE(panel.Saw("complete:" + gone));
}

TEST_F(GtkWebTest, OnlyAllowedHostsAndTheProgramsOwnHtmlReachTheHost) {
  ASSERT_TRUE(Load("/second.html"));
  const char* probe = "try { window.external.CB_IsOurCustomBrowser() ? 'reached' : 'no' } catch (e) { 'refused' }";
  panel.browser.SetExternalHosts({CString("news.example")});
  EXPECT_EQ(GtkWebScript(panel.browser, probe), "BSTR:refused");
  panel.browser.SetExternalHosts({CString("127.0.0.1")});
  EXPECT_EQ(GtkWebScript(panel.browser, probe), "BSTR:reached");

  // HTML from a string is in place when LoadHTML returns, and counts as the program's own.
  panel.browser.SetExternalHosts({CString("news.example")});
  panel.seen.clear();
  panel.browser.LoadHTML("<html><head><title>Own</title></head><body><p id=\"p\">\xE6\x96\xB0\xE8\x81\x9E</p></body></html>");
  EXPECT_EQ(GtkWebScript(panel.browser, "document.getElementById('p').textContent"),
            "BSTR:\xE6\x96\xB0\xE8\x81\x9E");
  EXPECT_EQ(GtkWebScript(panel.browser, probe), "BSTR:reached");
  for (const std::string& e : panel.seen) EXPECT_NE(e.rfind("before:", 0), 0u) << "no navigation events: " << e;
}

TEST_F(GtkWebTest, ThePageStandsOverItsWindowAndTakesKeysAfterTheHostsFilter) {
  ASSERT_TRUE(Load("/index.html"));
  GtkWidget* view = GtkTestWebViewOf(m_window);
  ASSERT_TRUE(view);
  GtkAllocation a{};
  auto placedAt = [&](int x, int y, int w, int h) {
    return GtkTestPumpUntil([&] {
      gtk_widget_get_allocation(view, &a);
      gtk_widget_translate_coordinates(view, m_window, 0, 0, &a.x, &a.y);
      return gtk_widget_get_visible(view) && a.x == x && a.y == y && a.width == w && a.height == h;
    });
  };
  EXPECT_TRUE(placedAt(20, 30, 400, 300)) << a.x << "," << a.y << " " << a.width << "x" << a.height;
  panel.browser.MoveWindow(40, 50, 300, 200);
  EXPECT_TRUE(placedAt(40, 50, 300, 200)) << a.x << "," << a.y << " " << a.width << "x" << a.height;
  panel.browser.ShowWindow(SW_HIDE);
  EXPECT_TRUE(GtkTestPumpUntil([&] { return !gtk_widget_get_visible(view); }));
  panel.browser.ShowWindow(SW_SHOW);
  EXPECT_TRUE(GtkTestPumpUntil([&] { return gtk_widget_get_mapped(view) != FALSE; }));

  // A click into the page puts the layer's focus in the page's window. (The page takes pointer
  // input only once its process has shown the re-shown view: the click is repeated until then.)
  GdkWindow* top = gtk_widget_get_window(m_window);
  // Repeated until the page takes it, for as long as any other wait here: a loaded machine can
  // take many seconds to show the page's process.
  bool focused = false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!focused && std::chrono::steady_clock::now() < giveUp) {
    ASSERT_TRUE(gdk_test_simulate_button(top, 60, 60, 1, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS));
    ASSERT_TRUE(gdk_test_simulate_button(top, 60, 60, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE));
    focused = Platform::PumpUntil([&] { return GetFocus() == panel.browser.GetDocumentWindow(); }, 800);
  }
  EXPECT_TRUE(focused);
  EXPECT_TRUE(gtk_widget_is_focus(view));

  // Typed keys pass the host's filter first: B stays out of the page.
  ::SetFocus(panel.browser.GetDocumentWindow());
  EXPECT_EQ(GtkWebScript(panel.browser, "document.getElementById('code').focus(); 1"), "I4:1");
  for (guint key : {GDK_KEY_F5, GDK_KEY_a, GDK_KEY_b, GDK_KEY_c}) {
    ASSERT_TRUE(gdk_test_simulate_key(top, -1, -1, key, static_cast<GdkModifierType>(0), GDK_KEY_PRESS));
    ASSERT_TRUE(gdk_test_simulate_key(top, -1, -1, key, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE));
  }
  EXPECT_TRUE(GtkTestPumpUntil([&] {
    return GtkWebScript(panel.browser, "document.getElementById('code').value") == "BSTR:ac";
  })) << GtkWebScript(panel.browser, "document.getElementById('code').value");
  EXPECT_NE(std::find(panel.filteredKeys.begin(), panel.filteredKeys.end(), static_cast<UINT>('B')),
            panel.filteredKeys.end());
  // A key the page leaves alone comes back from it: the host still hears it once.
  EXPECT_EQ(std::count(panel.filteredKeys.begin(), panel.filteredKeys.end(), static_cast<UINT>(VK_F5)), 1);
  // A key the host sends into the page (posted to the page's window) is typed there.
  panel.browser.GetDocumentWindow();
  ::PostMessage(panel.browser.GetDocumentWindow(), WM_KEYDOWN, 'D', 0);
  EXPECT_TRUE(GtkTestPumpUntil([&] {
    return GtkWebScript(panel.browser, "document.getElementById('code').value") == "BSTR:acd";
  }));

  // Ctrl+O typed into the page: the filter sees Ctrl held and O down, and swallows it.
  _XDisplay* x11 = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  const unsigned ctrl = XKeysymToKeycode(x11, 0xFFE3);  // Control_L
  const unsigned keyO = XKeysymToKeycode(x11, 'o');
  for (const auto& [code, press] : {std::pair{ctrl, 1}, {keyO, 1}, {keyO, 0}, {ctrl, 0}}) XTestFakeKeyEvent(x11, code, press, 0);
  XFlush(x11);
  EXPECT_TRUE(GtkTestPumpUntil([&] { return panel.ctrlO; })) << ::testing::PrintToString(panel.filteredKeys) << GtkWebScript(panel.browser, "document.getElementById('code').value");
  EXPECT_EQ(GtkWebScript(panel.browser, "document.getElementById('code').value"), "BSTR:acd");

  // Right clicks in the page reach the host's filters at the page window's coordinates; the
  // page's own menu shows only when the host allows it.
  auto menuShown = [] {
    GList* all = gtk_window_list_toplevels();
    bool shown = false;
    for (GList* it = all; it; it = it->next)
      if (gtk_window_get_window_type(GTK_WINDOW(it->data)) == GTK_WINDOW_POPUP &&
          gtk_widget_get_mapped(GTK_WIDGET(it->data)) && GTK_IS_MENU(gtk_bin_get_child(GTK_BIN(it->data))))
        shown = true;
    g_list_free(all);
    return shown;
  };
  panel.browser.SetContextMenu(FALSE);
  ASSERT_TRUE(gdk_test_simulate_button(top, 70, 90, 3, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS));
  ASSERT_TRUE(gdk_test_simulate_button(top, 70, 90, 3, GDK_BUTTON3_MASK, GDK_BUTTON_RELEASE));
  EXPECT_TRUE(GtkTestPumpUntil([&] { return !panel.rightClicks.empty(); }));
  if (!panel.rightClicks.empty()) { EXPECT_EQ(panel.rightClicks[0], CPoint(30, 40)); }
  int turns = 0;
  GtkTestPumpUntil([&] { return ++turns > 30; });
  EXPECT_FALSE(menuShown());
  panel.browser.SetContextMenu(TRUE);
  ASSERT_TRUE(gdk_test_simulate_button(top, 70, 90, 3, static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS));
  EXPECT_TRUE(GtkTestPumpUntil(menuShown));
  EXPECT_EQ(panel.rightClicks.size(), 2u);
  gdk_test_simulate_key(top, -1, -1, GDK_KEY_Escape, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
  gdk_test_simulate_key(top, -1, -1, GDK_KEY_Escape, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
}

namespace {

// The program's own drag, offering a registered format beside its text.
LRESULT GtkTestOwnDragSourceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    COleDataSource data;
    auto block = [](const std::string& bytes) {
      HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
      std::memcpy(GlobalLock(b), bytes.data(), bytes.size());
      GlobalUnlock(b);
      return b;
    };
    data.CacheGlobalData(CF_TEXT, block(std::string("2330\0", 5)));
    data.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat("Korvix Quote")),
                         block(std::string("2330\0\x01\x02", 7)));
    SetCapture(hwnd);
    g_gtkDragStarting = true;
    g_gtkDragResult = data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Takes drops carrying the registered format only, noting the key state it was shown.
class GtkTestQuoteTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint) override {
    calls += "enter;";
    lastKeys = keys;
    return Answer(data);
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint) override {
    lastKeys = keys;
    if (keys & MK_ALT) sawAlt = true;
    return Answer(data);
  }
  void OnDragLeave(CWnd*) override { calls += "leave;"; }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override {
    calls += "drop;";
    dropped = point;
    for (const UINT format : {static_cast<UINT>(CF_TEXT), RegisterClipboardFormat("Korvix Quote")})
      if (HGLOBAL b = data->GetGlobalData(static_cast<CLIPFORMAT>(format))) {
        got[format].assign(static_cast<const char*>(GlobalLock(b)), GlobalSize(b));
        GlobalUnlock(b);
        GlobalFree(b);
      }
    return TRUE;
  }
  DROPEFFECT Answer(COleDataObject* data) {
    return data->IsDataAvailable(static_cast<CLIPFORMAT>(RegisterClipboardFormat("Korvix Quote"))) ? DROPEFFECT_COPY
                                                                                                     : DROPEFFECT_NONE;
  }
  std::string calls;
  std::map<UINT, std::string> got;
  DWORD lastKeys = 0;
  bool sawAlt = false;
  CPoint dropped;
};

}  // namespace

TEST_F(GtkDisplayTest, TheProgramsOwnDragDropsEveryFormatOnItsOtherWindow) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK own drag", WS_POPUP | WS_VISIBLE, 120, 90, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
  HWND other = CreateWindowEx(0, "GtkTestMain", "Korvix GTK own drop", WS_POPUP | WS_VISIBLE, 600, 90, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(main && other);
  HWND child = CreateWindowEx(0, "GtkTestMain", "", WS_CHILD | WS_VISIBLE, 50, 40, 150, 100, other, nullptr, nullptr,
                              nullptr);
  GtkTestQuoteTarget target;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(child)));
  WNDCLASS wc{};
  wc.lpfnWndProc = GtkTestOwnDragSourceProc;
  wc.lpszClassName = "GtkTestOwnDragSource";
  RegisterClass(&wc);
  HWND source = CreateWindowEx(0, "GtkTestOwnDragSource", "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, main, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(source);
  int turns = 0;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    GtkWidget* w = GtkTestFindWindow("Korvix GTK own drop");
    return w && gtk_widget_get_mapped(w) && ++turns > 20;
  }));
  g_gtkDragResult = static_cast<DROPEFFECT>(-2);
  g_gtkDragStarting = false;
  GtkTestPointerTo(120 + 20, 90 + 20);
  GtkTestPumpUntil([&] { return ++turns > 40; });
  // The press runs the drag inside the window procedure: a hand of its own moves the pointer to
  // the other window, holds Alt there and lets go.
  const POINT to{600 + 50 + 40, 90 + 40 + 30};
  const auto alt = [](_XDisplay* x11) { return XKeysymToKeycode(x11, 0xFFE9); };  // Alt_L
  std::thread hand = GtkTestDragHand(
      s_display, {140, 110}, to,
      [to, alt](_XDisplay* x11) {
        XTestFakeKeyEvent(x11, alt(x11), 1, 0);
        XFlush(x11);
        for (int i = 1; i <= 4; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(60));
          XTestFakeMotionEvent(x11, -1, to.x + i, to.y + i, 0);
          XFlush(x11);
        }
      },
      [alt](_XDisplay* x11) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestFakeKeyEvent(x11, alt(x11), 0, 0);
        XFlush(x11);
      });
  GtkTestButton(true);
  const bool ended = GtkTestPumpUntil([&] { return g_gtkDragResult != static_cast<DROPEFFECT>(-2); });
  hand.join();
  EXPECT_TRUE(ended);
  EXPECT_EQ(g_gtkDragResult, static_cast<DROPEFFECT>(DROPEFFECT_COPY)) << target.calls;
  EXPECT_EQ(target.calls, "enter;drop;");
  EXPECT_EQ(target.got[CF_TEXT], std::string("2330\0", 5));
  EXPECT_EQ(target.got[RegisterClipboardFormat("Korvix Quote")], std::string("2330\0\x01\x02", 7));
  EXPECT_EQ(target.dropped, CPoint(44, 34));
  EXPECT_TRUE(target.sawAlt) << "keys " << target.lastKeys;
  // The button let go over the other window is up once the drag is over.
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
  GtkTestMenuTakesItsClickAfterADrag(main);
  target.Revoke();
  DestroyWindow(other);
  DestroyWindow(main);
}

TEST_F(GtkDisplayTest, APopupMenuFollowsTheRealPointerAndKeys) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK menus", WS_POPUP | WS_VISIBLE, 60, 40, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  GtkWidget* window = nullptr;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    window = GtkTestFindWindow("Korvix GTK menus");
    return window && gtk_widget_get_mapped(window);
  }));
  GtkWidget* area = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(window))));
  SetFocus(main);
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 101, "買進");
  AppendMenu(menu, MF_STRING, 102, "賣出");
  HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING, 201, "刪單");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "更多");

  // The pointer: moved by the X server onto an item, pressed and released there. The chooser
  // only starts the hand; the menu's own loop takes the events from the display.
  int openedWindows = 0;
  EXPECT_EQ(GtkTestChooseByRealClick(menu, main, POINT{120, 90}, "賣出", &openedWindows), 102u);
  EXPECT_EQ(openedWindows, 1);
  GdkPixbuf* shot = nullptr;
  RECT highlighted{};

  // The keys, through GTK's keyboard, from the second item: Down, Up and Down again to the last
  // (a sub-menu), Right opens it at its first item, Enter chooses it. A screenshot of the open menu first shows
  // the highlighted row where the menu drew it.
  Platform::SetMenuChooser([&](Platform::MenuTracking& t) -> UINT {
    HWND popup = t.Window(nullptr);
    t.Select(t.Menu(), 1);
    Platform::PumpUntil([] { return false; }, 300);  // the screen has no event to wait on
    RECT r{};
    GetWindowRect(popup, &r);
    shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    const Platform::RecordedText* sell = Platform::GetRecording(popup).FindText("賣出");
    if (sell) highlighted = sell->bounds;
    OffsetRect(&highlighted, 1, 1);  // the menu's border
    GdkWindow* keys = gtk_widget_get_window(area);
    for (guint key : {GDK_KEY_Down, GDK_KEY_Up, GDK_KEY_Down, GDK_KEY_Right, GDK_KEY_Return}) {
      gdk_test_simulate_key(keys, -1, -1, key, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
      gdk_test_simulate_key(keys, -1, -1, key, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
    }
    return 0;
  });
  const UINT byKeys = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 120, 90, 0, main, nullptr));
  EXPECT_EQ(byKeys, 201u);
  Platform::SetMenuChooser(nullptr);
  ASSERT_TRUE(shot);
  EXPECT_GT(GtkPixelsNear(shot, highlighted, GetSysColor(COLOR_HIGHLIGHT), 30), 20)
      << "the highlighted row is on the screen";
  g_object_unref(shot);
  EXPECT_TRUE(Platform::FindWindows("#32768", nullptr).empty());
  DestroyMenu(menu);
  DestroyWindow(main);
}

// A click in another program gives it the focus: the program's open menu closes, choosing nothing.
TEST_F(GtkDisplayTest, AnOpenMenuClosesWhenAnotherProgramTakesTheFocus) {
  GtkTestRegisterClass();
  HWND main = CreateWindowEx(0, "GtkTestMain", "Korvix GTK menu focus", WS_POPUP | WS_VISIBLE, 60, 40, 400, 300,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  GtkWidget* window = nullptr;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    window = GtkTestFindWindow("Korvix GTK menu focus");
    return window && gtk_widget_get_mapped(window);
  }));
  gtk_window_present(GTK_WINDOW(window));
  ASSERT_TRUE(GtkTestPumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(window)) != FALSE; }));
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 101, "買進");
  AppendMenu(menu, MF_STRING, 102, "賣出");
  // Another program, on a connection of its own, maps a window and takes the focus while the menu
  // is open; should the menu stay open, a late timer ends it and says so.
  _XDisplay* other = XOpenDisplay(s_display.c_str());
  ASSERT_TRUE(other);
  static bool s_endedByTimer = false;
  s_endedByTimer = false;
  Platform::SetMenuChooser([&](Platform::MenuTracking&) -> UINT {
    const unsigned long root = XDefaultRootWindow(other);
    const unsigned long theirs = XCreateSimpleWindow(other, root, 600, 400, 100, 80, 0, 0, 0);
    XMapWindow(other, theirs);
    XSync(other, 0);
    XSetInputFocus(other, theirs, 1 /* RevertToPointerRoot */, 0 /* CurrentTime */);
    XSync(other, 0);
    SetTimer(main, 77, 60000, [](HWND, UINT, UINT_PTR, DWORD) {
      s_endedByTimer = true;
      EndMenu();
    });
    return 0;
  });
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 120, 90, 0, main, nullptr));
  Platform::SetMenuChooser(nullptr);
  KillTimer(main, 77);
  EXPECT_EQ(chosen, 0u);
  EXPECT_FALSE(s_endedByTimer) << "the menu stayed open when another program took the focus";
  EXPECT_TRUE(Platform::FindWindows("#32768", nullptr).empty());
  XCloseDisplay(other);
  DestroyMenu(menu);
  DestroyWindow(main);
}

// The windows that lost the activation, each with the one that took it (0: none of the program's).
std::vector<std::pair<HWND, LPARAM>> g_gtkDeactivations;

LRESULT GtkHandOverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) g_gtkDeactivations.emplace_back(hwnd, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window manager hands the display's focus from one of the program's windows to another in
// steps, by a window of its own, while the program's loop turns between them: the program stays
// active through the step (the activation goes from the first to the second), so a box that hides
// when it loses the activation keeps what is typed into it.
TEST_F(GtkDisplayTest, TheFocusHandedOnInStepsBetweenTheProgramsWindowsKeepsItActive) {
  WNDCLASS wc{};
  wc.lpfnWndProc = GtkHandOverProc;
  wc.lpszClassName = "GtkTestHandOver";
  RegisterClass(&wc);
  HWND first = CreateWindowEx(0, "GtkTestHandOver", "Korvix GTK hand-over 1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40,
                              300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND second = CreateWindowEx(0, "GtkTestHandOver", "Korvix GTK hand-over 2", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400,
                               40, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(first && second);
  GtkWidget *one = nullptr, *two = nullptr;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    one = GtkTestFindWindow("Korvix GTK hand-over 1");
    two = GtkTestFindWindow("Korvix GTK hand-over 2");
    return one && two && gtk_widget_get_mapped(one) && gtk_widget_get_mapped(two);
  }));
  gtk_window_present(GTK_WINDOW(one));
  ASSERT_TRUE(GtkTestPumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(one)) && GetActiveWindow() == first; }));
  g_gtkDeactivations.clear();
  _XDisplay* manager = XOpenDisplay(s_display.c_str());
  ASSERT_TRUE(manager);
  const unsigned long own = XCreateSimpleWindow(manager, XDefaultRootWindow(manager), 0, 0, 1, 1, 0, 0, 0);
  XMapWindow(manager, own);
  XSync(manager, 0);
  XSetInputFocus(manager, own, 1 /* RevertToPointerRoot */, 0 /* CurrentTime */);
  XSync(manager, 0);
  ASSERT_TRUE(GtkTestPumpUntil([&] { return !gtk_window_is_active(GTK_WINDOW(one)); }));
  // The loop turns past its idle work before the manager goes on.
  bool turned = false;
  g_idle_add_full(
      G_PRIORITY_LOW, +[](gpointer done) -> gboolean {
        *static_cast<bool*>(done) = true;
        return G_SOURCE_REMOVE;
      },
      &turned, nullptr);
  ASSERT_TRUE(GtkTestPumpUntil([&] { return turned; }));
  XSetInputFocus(manager, gdk_x11_window_get_xid(gtk_widget_get_window(two)), 1, 0);
  XSync(manager, 0);
  EXPECT_TRUE(GtkTestPumpUntil([&] { return GetActiveWindow() == second; }));
  EXPECT_EQ(g_gtkDeactivations, (std::vector<std::pair<HWND, LPARAM>>{{first, reinterpret_cast<LPARAM>(second)}}));
  XCloseDisplay(manager);
  DestroyWindow(first);
  DestroyWindow(second);
  EXPECT_TRUE(GtkTestPumpUntil([] { return GtkTestFindWindow("Korvix GTK hand-over 2") == nullptr; }));
}

TEST_F(GtkDisplayTest, TheCaptionIsOnTheScreenAndItsCloseButtonTakesTheRealPointer) {
  GtkTestRegisterClass();
  const char* title = "Korvix caption";
  HWND main = CreateWindowEx(0, "GtkTestMain", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 60, 420, 300, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_TRUE(main);
  GtkWidget* window = nullptr;
  ASSERT_TRUE(GtkTestPumpUntil([&] {
    window = GtkTestFindWindow(title);
    return window && gtk_widget_get_mapped(window);
  }));
  SetActiveWindow(main);
  RECT frame{};
  GetWindowRect(main, &frame);
  POINT close{-1, -1};
  for (int x = frame.right - 1; x > frame.left && close.x < 0; --x)
    for (int y = frame.top; y < frame.top + 30; ++y)
      if (SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
        close = POINT{x - 4, y + 4};  // well inside the button
        break;
      }
  ASSERT_GE(close.x, 0);
  const RECT closeArea{close.x - frame.left - 3, close.y - frame.top - 3, close.x - frame.left + 3,
                       close.y - frame.top + 3};
  // The pointer over the close button turns it red on the screen.
  GtkTestPointerTo(close.x, close.y);
  GdkPixbuf* shot = nullptr;
  const auto grab = [&] {
    if (shot) g_object_unref(shot);
    shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(window), 0, 0, frame.right - frame.left,
                                      frame.bottom - frame.top);
    return shot != nullptr;
  };
  EXPECT_TRUE(GtkTestPumpUntil([&] { return grab() && GtkPixelsNear(shot, closeArea, RGB(0xE8, 0x11, 0x23), 30) > 5; }))
      << "the hovered close button is not red on the screen";
  ASSERT_TRUE(shot);
  // The caption band with its title in the caption text colour.
  const RECT band{8, 6, 140, 20};
  EXPECT_GT(GtkPixelsNear(shot, band, GetSysColor(COLOR_ACTIVECAPTION), 10), 500);
  EXPECT_GT(GtkPixelsNear(shot, band, GetSysColor(COLOR_CAPTIONTEXT), 40), 20);
  g_object_unref(shot);
  // Pressed and released over it, through the X server: the window closes.
  g_gtkSeen.messages.clear();
  GtkTestButton(true);
  GtkTestButton(false);
  EXPECT_TRUE(GtkTestPumpUntil([&] { return !IsWindow(main); }));
  EXPECT_TRUE(GtkTestSaw(WM_CLOSE));
}

// Without scroll bars the pages loaded afterwards hide their overflow; with them back, pages scroll again.
TEST_F(GtkWebTest, APageWithoutScrollBarsHidesItsOverflow) {
  ASSERT_TRUE(Load("/index.html"));
  const char* overflow = "getComputedStyle(document.documentElement).overflow";
  EXPECT_EQ(GtkWebScript(panel.browser, overflow), "BSTR:visible");
  panel.browser.SetScrollBars(FALSE);
  ASSERT_TRUE(Load("/second.html"));
  EXPECT_EQ(GtkWebScript(panel.browser, overflow), "BSTR:hidden");
  EXPECT_EQ(GtkWebScript(panel.browser, "getComputedStyle(document.body).overflow"), "BSTR:hidden");
  panel.browser.SetScrollBars(TRUE);
  ASSERT_TRUE(Load("/index.html"));
  EXPECT_EQ(GtkWebScript(panel.browser, overflow), "BSTR:visible");
}
