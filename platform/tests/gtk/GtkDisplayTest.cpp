// The GTK display end to end, under an Xvfb server the test starts on a free display: a window
// with text, a fill and a list shows for real, takes a click and typed keys through the X
// server, and a screenshot of the real window shows what the layer's recording says was drawn.
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "platform/MessageBox.h"
#include "platform/Monitors.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "gtk/GtkDragTranslate.h"

namespace {

// An Xvfb server of the test's own; the display number is the first free one, as the server
// reports it through -displayfd. Ends with the object.
class XvfbServer {
 public:
  ~XvfbServer() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  static std::string FindProgram() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
      const size_t end = dirs.find(':', start);
      const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
      const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return {};
  }
  // The display name (":N"), or empty when the server did not come up.
  std::string Start(const std::string& program) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    m_pid = fork();
    if (m_pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed on time-out takes its server along
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
  }

 private:
  pid_t m_pid = -1;
};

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

// Pumps the layer's queue and the display until `done` or a few seconds passed.
bool GtkTestPumpUntil(const std::function<bool()>& done) { return Platform::PumpUntil(done, 8000); }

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
    const std::string program = XvfbServer::FindProgram();
    if (program.empty()) return;
    s_server = new XvfbServer;
    s_display = s_server->Start(program);
    if (s_display.empty()) return;
    setenv("DISPLAY", s_display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GDK_SCALE", "1", 1);
    setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);  // no input-method daemon runs here
    setenv("GSETTINGS_BACKEND", "memory", 1);             // nor a settings service  // input sent through the X server arrives as core events
    const char* args[] = {"korvix"};
    s_kind = Platform::ChooseDisplay(1, args);
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }
  void SetUp() override {
    if (!s_server) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the GTK display is not tested";
    ASSERT_FALSE(s_display.empty()) << "Xvfb did not start";
    ASSERT_EQ(s_kind, Platform::DisplayKind::kGtk);
  }

  static XvfbServer* s_server;
  static std::string s_display;
  static Platform::DisplayKind s_kind;
};
XvfbServer* GtkDisplayTest::s_server = nullptr;
std::string GtkDisplayTest::s_display;
Platform::DisplayKind GtkDisplayTest::s_kind = Platform::DisplayKind::kHeadless;

TEST_F(GtkDisplayTest, WindowShowsWhatWasDrawnAndTakesClickAndKeys) {
  // The monitor is the Xvfb screen.
  const auto monitors = Platform::GetMonitorLayouts();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].monitor.right - monitors[0].monitor.left, 1280);
  EXPECT_EQ(monitors[0].monitor.bottom - monitors[0].monitor.top, 1024);
  EXPECT_TRUE(monitors[0].primary);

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
  GtkWidget* area = gtk_bin_get_child(GTK_BIN(window));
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
  GtkWidget* area = gtk_bin_get_child(GTK_BIN(window));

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
  GtkWidget* area = gtk_bin_get_child(GTK_BIN(window));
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
_XDisplay* XOpenDisplay(const char* name);
int XCloseDisplay(_XDisplay* display);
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
  const std::string displayName = s_display;
  std::thread hand([displayName] {
    _XDisplay* x11 = XOpenDisplay(displayName.c_str());
    if (!x11) return;
    for (int i = 0; i < 500 && !g_gtkDragStarting; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int i = 1; i <= 16; ++i) {
      XTestFakeMotionEvent(x11, -1, 140 + (760 - 140) * i / 16, 110 + (160 - 110) * i / 16, 0);
      XFlush(x11);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    XTestFakeButtonEvent(x11, 1, 0, 0);
    XFlush(x11);
    XCloseDisplay(x11);
  });
  GtkTestButton(true);
  const bool ended = GtkTestPumpUntil([&] { return g_gtkDragResult != static_cast<DROPEFFECT>(-2); });
  hand.join();
  EXPECT_TRUE(ended);
  EXPECT_EQ(g_gtkDragResult, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
  EXPECT_EQ(g_gtkOtherSideText, "2330 \xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB");
  gtk_widget_destroy(other);
  DestroyWindow(main);
}
