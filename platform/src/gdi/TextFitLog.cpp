// The text-fit log: one file for the process, opened from the environment at start-up (the
// file exists whenever the variable is set, even when nothing ever overflows) and appended to a
// line at a time, flushed at once so a test reading it sees every line of the texts drawn so far.
#include "platform/TextFitLog.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "gdi/GdiInternal.h"
#include "platform/Wnd.h"
#include "platform/WindowApi.h"

namespace {

std::mutex g_fitLogMutex;
std::FILE* g_fitLog = nullptr;  // under g_fitLogMutex
std::atomic<bool> g_fitLogOn{false};
thread_local int t_scrollingTexts = 0;

void OpenFromEnvironment() {
  std::lock_guard lock(g_fitLogMutex);
  if (g_fitLog) std::fclose(g_fitLog);
  g_fitLog = nullptr;
  const char* path = std::getenv("KORVIX_TEXT_FIT_LOG");
  if (path && *path) g_fitLog = std::fopen(path, "a");
  g_fitLogOn.store(g_fitLog != nullptr);
}

// Opened before main: a run that never draws an overflowing text still leaves the file.
const bool g_fitLogOpened = (OpenFromEnvironment(), true);

// The C++ class of the window when it has one of its own, else its registered class.
std::string WindowClassOf(HWND window) {
  if (!window) return "(memory)";
  if (CWnd* wnd = CWnd::FromHandlePermanent(window))
    if (CRuntimeClass* runtime = wnd->GetRuntimeClass())
      if (runtime->m_lpszClassName && std::string(runtime->m_lpszClassName) != "CWnd") return runtime->m_lpszClassName;
  char name[256] = {};
  GetClassName(window, name, int(sizeof name));
  return name;
}

}  // namespace

namespace Platform {

void ReopenTextFitLog() { OpenFromEnvironment(); }

ScrollingTextScope::ScrollingTextScope() { ++t_scrollingTexts; }
ScrollingTextScope::~ScrollingTextScope() { --t_scrollingTexts; }

}  // namespace Platform

namespace Platform::Gdi {

bool TextFitLogOn() { return g_fitLogOn.load(std::memory_order_relaxed); }

void NoteTextFit(const DeviceContext& dc, std::string_view text, SIZE box, SIZE extent) {
  (void)g_fitLogOpened;
  if (!g_fitLogOn.load(std::memory_order_relaxed) || t_scrollingTexts > 0 || text.empty()) return;
  if (extent.cx <= box.cx && extent.cy <= box.cy) return;
  std::string line = WindowClassOf(dc.owner ? dc.owner : dc.paintedWindow);
  line += '\t';
  for (char c : text) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
  char sizes[96];
  std::snprintf(sizes, sizeof sizes, "\t%ldx%ld\t%ldx%ld\n", long(box.cx), long(box.cy), long(extent.cx),
                long(extent.cy));
  line += sizes;
  std::lock_guard lock(g_fitLogMutex);
  if (!g_fitLog) return;
  std::fputs(line.c_str(), g_fitLog);
  std::fflush(g_fitLog);
}

}  // namespace Platform::Gdi
