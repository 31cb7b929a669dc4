// The window tree written for a test that drives the program with the display's pointer. The
// request comes as a signal; the write happens on the UI thread when its loop next turns.
#include "platform/WindowTreeLog.h"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CommCtrl.h"
#include "platform/Recording.h"
#include "platform/WindowApi.h"

namespace {

struct STreeWalk {
  std::string out;
  std::string caption;
  RECT frame{};
};

void WriteWindowLine(STreeWalk& walk, HWND window, int depth) {
  char className[64] = {};
  ::GetClassName(window, className, int(sizeof className));
  std::string text;
  // What is typed in a field (a password among them) stays in the program.
  if (std::string(className) != WC_EDIT) {
    char buffer[512] = {};
    ::GetWindowText(window, buffer, int(sizeof buffer));
    text = buffer;
    for (char& c : text)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  RECT r{};
  ::GetWindowRect(window, &r);
  char line[160];
  std::snprintf(line, sizeof line, "\t%d\t%s\t%d\t", depth, className, ::GetDlgCtrlID(window));
  char tail[96];
  std::snprintf(tail, sizeof tail, "\t%d\t%ld %ld %ld %ld\t%d\n", ::IsWindowEnabled(window) ? 1 : 0,
                long(r.left - walk.frame.left), long(r.top - walk.frame.top), long(r.right - walk.frame.left),
                long(r.bottom - walk.frame.top), ::GetFocus() == window ? 1 : 0);
  walk.out += walk.caption + line + text + tail;
}

// The texts the window drew at its last paint, one line each below it (class "DrawnText", the
// text and its extent): what a bar or a list draws is no window's text. An edit field's are left
// out as its text is.
void WriteDrawnTexts(STreeWalk& walk, HWND window, int depth) {
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  for (const Platform::RecordedText& drawn : Platform::GetRecording(window).texts) {
    std::string text = drawn.text;
    for (char& c : text)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    char line[64];
    std::snprintf(line, sizeof line, "\t%d\tDrawnText\t0\t", depth);
    char tail[96];
    std::snprintf(tail, sizeof tail, "\t1\t%ld %ld %ld %ld\t0\n", long(origin.x + drawn.bounds.left - walk.frame.left),
                  long(origin.y + drawn.bounds.top - walk.frame.top),
                  long(origin.x + drawn.bounds.right - walk.frame.left),
                  long(origin.y + drawn.bounds.bottom - walk.frame.top));
    walk.out += walk.caption + line + text + tail;
  }
}

// The rows a tree view shows, one line each below it (class "TreeItem", the row's text and the
// rectangle of its label): a test points at a row as the user does.
void WriteTreeRows(STreeWalk& walk, HWND tree, int depth) {
  RECT client{};
  ::GetClientRect(tree, &client);
  POINT origin{0, 0};
  ::ClientToScreen(tree, &origin);
  auto item = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
  for (int rows = 0; item && rows < 500; ++rows) {
    // The item goes in where the rectangle comes out.
    RECT r{};
    std::memcpy(&r, &item, sizeof item);
    if (!::SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)) || r.top >= client.bottom) break;
    char buffer[256] = {};
    TVITEM info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = buffer;
    info.cchTextMax = int(sizeof buffer);
    ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&info));
    char line[400];  // the item text whole, with the fields around it
    std::snprintf(line, sizeof line, "\t%d\tTreeItem\t0\t%s\t1\t%ld %ld %ld %ld\t0\n", depth, buffer,
                  long(origin.x + r.left - walk.frame.left), long(origin.y + r.top - walk.frame.top),
                  long(origin.x + r.right - walk.frame.left), long(origin.y + r.bottom - walk.frame.top));
    walk.out += walk.caption + line;
    item = reinterpret_cast<HTREEITEM>(
        ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
  }
}

void WalkShown(STreeWalk& walk, HWND window, int depth) {
  WriteWindowLine(walk, window, depth);
  char className[64] = {};
  ::GetClassName(window, className, int(sizeof className));
  if (std::string(className) == WC_TREEVIEW) WriteTreeRows(walk, window, depth + 1);
  if (std::string(className) != WC_EDIT) WriteDrawnTexts(walk, window, depth + 1);
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::IsWindowVisible(child)) WalkShown(walk, child, depth + 1);
}

gboolean OnTreeRequest(gpointer) {
  if (const char* path = std::getenv("KORVIX_WINDOW_TREE"); path && *path) Platform::WriteWindowTreeLog(path);
  return G_SOURCE_CONTINUE;
}

}  // namespace

namespace Platform {

bool WriteWindowTreeLog(const char* path) {
  std::vector<HWND> tops;
  ::EnumWindows(
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tops));
  STreeWalk walk;
  for (HWND top : tops) {
    if (!::IsWindowVisible(top)) continue;
    char caption[256] = {};
    ::GetWindowText(top, caption, int(sizeof caption));
    walk.caption = caption;
    for (char& c : walk.caption)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    ::GetWindowRect(top, &walk.frame);
    WalkShown(walk, top, 0);
  }
  const std::string temporary = std::string(path) + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "w");
  if (!file) return false;
  const bool written = std::fwrite(walk.out.data(), 1, walk.out.size(), file) == walk.out.size();
  if (std::fclose(file) != 0 || !written) {
    std::remove(temporary.c_str());
    return false;
  }
  return std::rename(temporary.c_str(), path) == 0;
}

void InstallWindowTreeLogRequest() {
  const char* path = std::getenv("KORVIX_WINDOW_TREE");
  if (!path || !*path) return;
  // The web view's script engine takes SIGUSR1 for its collector unless told another signal
  // before it starts; the first request after a web page opened would then end the program.
  ::setenv("JSC_SIGNAL_FOR_GC", std::to_string(SIGUSR2).c_str(), 0);
  g_unix_signal_add(SIGUSR1, OnTreeRequest, nullptr);
}

}  // namespace Platform
