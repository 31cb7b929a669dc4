#include "KorvixXDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace KorvixTest {

namespace {

Display* KorvixX(void* display) { return static_cast<Display*>(display); }

// A window that went away between finding it and using it is the program's business, not a
// reason to end the test program (Xlib's own handler exits).
int KorvixIgnoreXError(Display*, XErrorEvent*) { return 0; }

std::string KorvixWindowTitle(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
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

}  // namespace

XDisplay::~XDisplay() {
  if (m_display) XCloseDisplay(KorvixX(m_display));
  if (m_server > 0) {
    kill(m_server, SIGTERM);
    waitpid(m_server, nullptr, 0);
  }
}

std::string XDisplay::FindXvfb() {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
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

std::string XDisplay::Start(const std::string& xvfb) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  m_server = fork();
  if (m_server == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  while (poll(&ready, 1, 15000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) return {};
  const std::string name = ":" + number;
  m_display = XOpenDisplay(name.c_str());
  if (m_display) XSetErrorHandler(&KorvixIgnoreXError);
  return m_display ? name : std::string();
}

unsigned long XDisplay::WaitForWindow(const std::string& part, int timeoutMs) {
  Display* display = KorvixX(m_display);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (display && std::chrono::steady_clock::now() < until) {
    std::vector<Window> windows;
    KorvixCollectWindows(display, DefaultRootWindow(display), windows);
    // The newest match: the tree lists a parent's children from the bottom of the stack up.
    Window found = 0;
    for (Window window : windows) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) continue;
      if (KorvixWindowTitle(display, window).find(part) != std::string::npos) found = window;
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

void XDisplay::Focus(unsigned long window) {
  Display* display = KorvixX(m_display);
  XRaiseWindow(display, window);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void XDisplay::Press(const char* keyName) {
  Display* display = KorvixX(m_display);
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keyName));
  if (code == 0) return;
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  XSync(display, False);
  // One key at a time: the program moves the focus on Tab before the next key arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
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

}  // namespace KorvixTest
