#include "KorvixXDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace KorvixTest {

namespace {

Display* KorvixX(void* display) { return static_cast<Display*>(display); }

// A window that went away between finding it and using it is the program's business, not a
// reason to end the test program (Xlib's own handler exits).
int KorvixIgnoreXError(Display*, XErrorEvent*) { return 0; }

// Hands `use` the items of the window's property `name` of `type` (at most `length` 32-bit units)
// while they are read; nothing where the window has none.
void KorvixReadProperty(Display* display, Window window, const char* name, Atom type, long length,
                        const std::function<void(const unsigned char* items, unsigned long count)>& use) {
  Atom found = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, length, False, type, &found, &format,
                         &count, &after, &data) == Success &&
      data) {
    use(data, count);
    XFree(data);
  }
}

std::string KorvixWindowTitle(Display* display, Window window) {
  std::string title;
  KorvixReadProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 1024,
                     [&](const unsigned char* items, unsigned long count) {
                       title.assign(reinterpret_cast<const char*>(items), count);
                     });
  return title;
}

void KorvixCollectWindows(Display* display, Window parent, std::vector<Window>& out) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    out.push_back(children[i]);
    KorvixCollectWindows(display, children[i], out);
  }
  if (children) XFree(children);
}

// The viewable windows whose title contains `part`, in the tree's order: a parent's children
// from the bottom of the stack up, so the newest match comes last.
std::vector<Window> KorvixViewableWindowsTitled(Display* display, const std::string& part) {
  std::vector<Window> windows;
  KorvixCollectWindows(display, DefaultRootWindow(display), windows);
  std::vector<Window> matches;
  for (Window window : windows) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
        KorvixWindowTitle(display, window).find(part) != std::string::npos)
      matches.push_back(window);
  }
  return matches;
}

// Whether the window says it is a dialog (the toolkit marks its message boxes so).
bool KorvixIsDialogWindow(Display* display, Window window) {
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  bool found = false;
  KorvixReadProperty(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM, 16,
                     [&](const unsigned char* items, unsigned long count) {
                       const auto* atoms = reinterpret_cast<const Atom*>(items);
                       for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == dialog;
                     });
  return found;
}

}  // namespace

XDisplay::~XDisplay() {
  if (m_windowManager > 0) {
    kill(m_windowManager, SIGTERM);
    waitpid(m_windowManager, nullptr, 0);
  }
  // The connection goes before the server does.
  if (m_display) XCloseDisplay(KorvixX(m_display));
}

std::string XDisplay::FindXvfb() { return VeskTest::XvfbServer::FindProgram(); }

std::string XDisplay::Start(const std::string& xvfb) {
  const std::string name = m_server.Start(xvfb, "1600x1000x24");
  if (name.empty()) return {};
  m_display = XOpenDisplay(name.c_str());
  if (m_display) XSetErrorHandler(&KorvixIgnoreXError);
  return m_display ? name : std::string();
}

unsigned long XDisplay::WaitForWindow(const std::string& part, int timeoutMs) {
  Display* display = KorvixX(m_display);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (display && std::chrono::steady_clock::now() < until) {
    const std::vector<Window> matches = KorvixViewableWindowsTitled(display, part);
    if (!matches.empty()) return matches.back();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

unsigned long XDisplay::WaitForDialog(int timeoutMs) {
  Display* display = KorvixX(m_display);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (display && std::chrono::steady_clock::now() < until) {
    std::vector<Window> windows;
    KorvixCollectWindows(display, DefaultRootWindow(display), windows);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display, *it, &attributes) && attributes.map_state == IsViewable &&
          KorvixIsDialogWindow(display, *it))
        return *it;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

unsigned long XDisplay::WaitForWindowOfSize(int width, int height, int timeoutMs) {
  Display* display = KorvixX(m_display);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // At least one look, so that a bound of 0 asks whether one is shown now.
  for (bool first = true; display && (first || std::chrono::steady_clock::now() < until); first = false) {
    // The root's children from the bottom of the stack up: the last match is the newest.
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width == width && attributes.height == height)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

bool XDisplay::IsShown(unsigned long window) {
  Display* display = KorvixX(m_display);
  XWindowAttributes attributes{};
  return display && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool XDisplay::RootGeometry(unsigned long window, int& x, int& y, int& width, int& height) {
  Display* display = KorvixX(m_display);
  XWindowAttributes attributes{};
  Window child = 0;
  if (!display || !XGetWindowAttributes(display, window, &attributes) ||
      !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
    return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

void XDisplay::Focus(unsigned long window) {
  Display* display = KorvixX(m_display);
  if (!display) return;
  // Asked again until the server says the window has it (a window not yet viewable refuses it).
  // The program hears its FocusIn before any key sent after this, so no pause follows.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  do {
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == window) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < until);
}

void XDisplay::Press(const char* keyName) {
  Display* display = KorvixX(m_display);
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keyName));
  if (code == 0) return;
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  // No pause: keys typed ahead go where the focus is when the program takes them, as a fast
  // typist's do (the walks type "account, Enter, password" at once).
  XSync(display, False);
}

void XDisplay::PressWith(const char* modifierName, const char* keyName) {
  Display* display = KorvixX(m_display);
  const KeyCode modifier = XKeysymToKeycode(display, XStringToKeysym(modifierName));
  if (modifier == 0) return;
  XTestFakeKeyEvent(display, modifier, True, 0);
  Press(keyName);
  XTestFakeKeyEvent(display, modifier, False, 0);
  XSync(display, False);
}

void XDisplay::Click(unsigned long window, int x, int y, unsigned button) {
  Display* display = KorvixX(m_display);
  if (!display) return;
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
  XTestFakeButtonEvent(display, button, True, 0);
  XTestFakeButtonEvent(display, button, False, 0);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

void XDisplay::Drag(unsigned long window, int fromX, int fromY, int toX, int toY) {
  Display* display = KorvixX(m_display);
  if (!display) return;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), fromX, fromY, &x0, &y0, &child);
  XTranslateCoordinates(display, window, DefaultRootWindow(display), toX, toY, &x1, &y1, &child);
  const auto move = [&](int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  };
  move(x0, y0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  constexpr int kSteps = 20;
  for (int i = 1; i <= kSteps; ++i) move(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
  // The drop target hears where the drag is from its motions over it.
  for (int i = 1; i <= 4; ++i) move(x1 + (i & 1), y1 + (i & 2) / 2);
  move(x1, y1);
  XTestFakeButtonEvent(display, 1, False, 0);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void XDisplay::MovePointerTo(int rootX, int rootY) {
  Display* display = KorvixX(m_display);
  if (!display) return;
  XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
  XSync(display, False);
}

int XDisplay::CountWindows(const std::string& part) {
  Display* display = KorvixX(m_display);
  return display ? static_cast<int>(KorvixViewableWindowsTitled(display, part).size()) : 0;
}

void XDisplay::Type(const std::string& text) {
  Display* display = KorvixX(m_display);
  const KeyCode shift = XKeysymToKeycode(display, XStringToKeysym("Shift_L"));
  for (char c : text) {
    const bool upper = c >= 'A' && c <= 'Z';
    if (upper) XTestFakeKeyEvent(display, shift, True, 0);
    const char name[2] = {upper ? static_cast<char>(c - 'A' + 'a') : c, 0};
    Press(c == '-' ? "minus" : name);
    if (upper) {
      XTestFakeKeyEvent(display, shift, False, 0);
      XSync(display, False);
    }
  }
}

void XDisplay::AskToClose(unsigned long window) {
  Display* display = KorvixX(m_display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

void XDisplay::Resize(unsigned long window, int width, int height) {
  Display* display = KorvixX(m_display);
  if (!display || width <= 0 || height <= 0) return;
  XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display, False);
}

std::vector<uint32_t> XDisplay::Capture(unsigned long window, int& width, int& height) {
  Display* display = KorvixX(m_display);
  width = height = 0;
  XWindowAttributes attributes{};
  if (!display || !XGetWindowAttributes(display, window, &attributes)) return {};
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return {};
  width = attributes.width;
  height = attributes.height;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

void XDisplay::PressWith(const char* firstModifier, const char* secondModifier, const char* keyName) {
  Display* display = KorvixX(m_display);
  const KeyCode modifier = XKeysymToKeycode(display, XStringToKeysym(firstModifier));
  if (modifier == 0) return;
  XTestFakeKeyEvent(display, modifier, True, 0);
  PressWith(secondModifier, keyName);
  XTestFakeKeyEvent(display, modifier, False, 0);
  XSync(display, False);
}

bool XDisplay::HoldsFocus(unsigned long window) {
  Display* display = KorvixX(m_display);
  if (!display) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // Up from the focus window to the root.
  while (focus && focus != PointerRoot && focus != DefaultRootWindow(display)) {
    if (focus == window) return true;
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, focus, &root, &up, &children, &count)) return false;
    if (children) XFree(children);
    focus = up;
  }
  return false;
}

bool XDisplay::StartWindowManager() {
  Display* display = KorvixX(m_display);
  if (!display || m_windowManager > 0) return false;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("DISPLAY=")) env.emplace_back(*e);
  env.push_back("DISPLAY=" + std::string(DisplayString(display)));
  std::vector<char*> rawEnv;
  for (std::string& entry : env) rawEnv.push_back(entry.data());
  rawEnv.push_back(nullptr);
  char program[] = "openbox";
  char* argv[] = {program, nullptr};
  // Its notes on the theme and the session are no part of the test's output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, rawEnv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  m_windowManager = child;
  // It has the screen once the root names the window that says which manager runs.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    bool named = false;
    KorvixReadProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1,
                       [&](const unsigned char*, unsigned long count) { named = count > 0; });
    if (named) return true;
    if (waitpid(child, nullptr, WNOHANG) == child) {
      m_windowManager = 0;  // not installed, or it gave up
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

namespace {

bool XWaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace

bool LogInToReportHost(XDisplay& display, unsigned long frame, const KeysWait& keysIn) {
  display.Focus(frame);
  display.PressWith("Control_L", "l");
  if (display.WaitForWindow("委託成交回報登入畫面", 15000) == 0) return false;
  if (!keysIn("委託成交回報登入畫面", "Edit", 0)) return false;
  for (const char* field : {"1", "9A95", "123456", "pw"}) {
    display.Type(field);
    display.Press("Return");
  }
  return XWaitUntil([&] { return display.CountWindows("委託成交回報登入畫面") == 0; }, 60000);
}

void TypeReadmeStockWalk(XDisplay& display) {
  // Account, order type, symbol, quantity (lots), price flag, price, unit, condition and source,
  // each with its Enter; the last one sends.
  for (const char* field : {"1234564", "", "1101", "2", "", "55", "", "", ""}) {
    if (*field) display.Type(field);
    display.Press("Return");
  }
}

bool LogInAndOpenTheStockStrip(XDisplay& display, unsigned long frame, const KeysWait& keysIn, bool& loggedIn) {
  loggedIn = LogInToReportHost(display, frame, keysIn);
  if (!loggedIn) return false;
  display.Focus(frame);
  // The login box gone, the keys go back to the frame's page before Alt+F means the strip.
  keysIn("Korvix", "", 0);
  display.PressWith("Alt_L", "f");
  return keysIn("", "Edit", kStockStripAccountId);
}

SStockOrderTyped LogInAndTypeStockOrder(XDisplay& display, unsigned long frame, const KeysWait& keysIn,
                                        const std::function<bool()>& orderArrived) {
  SStockOrderTyped typed;
  if (!LogInAndOpenTheStockStrip(display, frame, keysIn, typed.loggedIn)) return typed;
  TypeReadmeStockWalk(display);
  typed.sent = XWaitUntil(orderArrived, 60000);
  return typed;
}

bool TypeFuturesOrderFromChart(XDisplay& display, unsigned long frame, const KeysWait& keysIn,
                               const ShownWait& shownIn, const char* symbol, const char* price) {
  if (!keysIn("量價走勢圖", "", 0)) return false;
  display.Type(symbol);
  display.Press("Return");
  // The chart's quote header writes the contract's code once the chart has switched to it.
  if (!shownIn("量價走勢圖", "DrawnText", symbol)) return false;
  int width = 0, height = 0;
  display.Capture(frame, width, height);
  display.Click(frame, width / 2, height / 2, 3);
  // The menu's window shown: its loop is running and takes the keys.
  if (!shownIn("", kMenuClass, "")) return false;
  for (int i = 0; i < 5; ++i) display.Press("Down");
  display.Press("Return");
  if (!keysIn("", "Edit", kFuturesStripAccountId)) return false;
  for (const char* field : {"1234561", "", "", "2", "", price, ""}) {
    if (*field) display.Type(field);
    display.Press("Return");
  }
  return true;
}

}  // namespace KorvixTest
