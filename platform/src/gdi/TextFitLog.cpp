// The text-fit log: one file for the process, opened from the environment at start-up (the
// file exists whenever the variable is set, even when nothing ever overflows) and appended to a
// line at a time, flushed at once so a test reading it sees every line of the texts drawn so far.
#include "platform/TextFitLog.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "gdi/GdiInternal.h"
#include "platform/Recording.h"
#include "platform/Wnd.h"
#include "platform/WindowApi.h"

using Platform::Gdi::DcKind;
using Platform::Gdi::DeviceContext;

namespace {

std::mutex g_fitLogMutex;
std::FILE* g_fitLog = nullptr;  // under g_fitLogMutex
std::atomic<bool> g_fitLogOn{false};
thread_local int t_scrollingTexts = 0;
thread_local int t_drawnOver = 0;
thread_local int t_oneTextCalls = 0;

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

constexpr const char* kPageProperty = "KorvixTextFitPage";

// The page a window belongs to: the name given to it or to the nearest window above it.
const char* PageOf(HWND window) {
  for (HWND w = window; w; w = ::GetParent(w))
    if (HANDLE name = ::GetProp(w, kPageProperty)) return static_cast<const char*>(name);
  return "-";
}

// Where the window's client area (`frame`: its whole area) starts inside it.
POINT FitClientOffset(HWND window) {
  POINT client{0, 0};
  ::ClientToScreen(window, &client);
  RECT outer{};
  ::GetWindowRect(window, &outer);
  return POINT{client.x - outer.left, client.y - outer.top};
}

// The part of the window's client area (`frame`: of its whole area, frame and all) its parents
// show, in the units of a DC of that area; false when it shows nothing.
bool FitShownArea(HWND window, bool frame, RECT& area) {
  const POINT offset = frame ? FitClientOffset(window) : POINT{0, 0};
  if (frame) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    area = RECT{-offset.x, -offset.y, outer.right - outer.left - offset.x, outer.bottom - outer.top - offset.y};
  } else if (!::GetClientRect(window, &area)) {
    return false;
  }
  if (area.right <= area.left || area.bottom <= area.top) return false;
  for (HWND w = window; ::GetWindowLong(w, GWL_STYLE) & WS_CHILD;) {
    HWND parent = ::GetParent(w);
    if (!parent) break;
    RECT shown;
    ::GetClientRect(parent, &shown);
    ::MapWindowPoints(parent, window, reinterpret_cast<POINT*>(&shown), 2);
    area.left = std::max(area.left, shown.left);
    area.top = std::max(area.top, shown.top);
    area.right = std::min(area.right, shown.right);
    area.bottom = std::min(area.bottom, shown.bottom);
    if (area.right <= area.left || area.bottom <= area.top) return false;
    w = parent;
  }
  ::OffsetRect(&area, offset.x, offset.y);
  return true;
}

// Whether the window or one above it scrolls along the bar's direction: what its edge cuts there
// the user reaches by scrolling. Columns are reached by a list's own scrolling across (its keys,
// its column shifts) with its bar hidden too; rows below the last whole one only with a bar shown.
bool ScrollsAlong(HWND window, int bar) {
  for (HWND w = window; w; w = (::GetWindowLong(w, GWL_STYLE) & WS_CHILD) ? ::GetParent(w) : nullptr) {
    if (bar == SB_VERT && !(::GetWindowLong(w, GWL_STYLE) & WS_VSCROLL)) continue;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    if (::GetScrollInfo(w, bar, &info) && info.nPage > 0 && info.nMax - info.nMin + 1 > int(info.nPage)) return true;
  }
  return false;
}

// Whether `drawn` leaves `area` across a direction the window does not scroll along.
bool LeavesUnscrolled(HWND window, const RECT& drawn, const RECT& area) {
  const bool across = drawn.left < area.left || drawn.right > area.right;
  const bool down = drawn.top < area.top || drawn.bottom > area.bottom;
  return (across && !ScrollsAlong(window, SB_HORZ)) || (down && !ScrollsAlong(window, SB_VERT));
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a DC of the window's client area (`frame`: of its whole area) has its device (0, 0) on
// the surface of the window's top-level window.
POINT FitSurfaceOffset(HWND window, bool frame) {
  POINT at{0, 0};
  if (frame) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    at = POINT{outer.left, outer.top};
  } else {
    ::ClientToScreen(window, &at);
  }
  RECT root{};
  ::GetWindowRect(::GetAncestor(window, GA_ROOT), &root);
  return POINT{at.x - root.left, at.y - root.top};
}

bool FitSamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// How the window's client area cuts a text drawn over `drawn` (device units of `dc`): whether
// it does, and the area in the same units; `seen` false when none of the text shows.
bool CutByClientArea(const DeviceContext& dc, const RECT& drawn, RECT& area, bool& seen) {
  if (dc.kind == DcKind::Surface) {
    // a client DC or a window DC: their device units are the owner's client or window coordinates
    if (!dc.owner) return false;
    const bool frame = dc.wholeWindow;
    if (!FitSamePoint(FitSurfaceOffset(dc.owner, frame), dc.origin)) return false;
    if (!FitShownArea(dc.owner, frame, area)) return false;
    seen = Meets(drawn, area);
    return seen && !Inside(drawn, area) && LeavesUnscrolled(dc.owner, drawn, area);
  }
  // A double buffer keeps the logical units of the window DC it was made for (of the client area,
  // or of the whole window): its texts land where its logical coordinates say once copied.
  if (!dc.paintedWindow || !FitShownArea(dc.paintedWindow, dc.paintedWindowFrame, area)) return false;
  const POINT a = ToLogical(dc, drawn.left, drawn.top), b = ToLogical(dc, drawn.right, drawn.bottom);
  const RECT logical{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  seen = Meets(logical, area);
  if (!seen || Inside(logical, area) || !LeavesUnscrolled(dc.paintedWindow, logical, area)) return false;
  // back in device units, as the drawn rectangle is given
  const POINT c = ToDevice(dc, area.left, area.top), d = ToDevice(dc, area.right, area.bottom);
  area = RECT{std::min(c.x, d.x), std::min(c.y, d.y), std::max(c.x, d.x), std::max(c.y, d.y)};
  return true;
}

std::string RectText(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", long(r.left), long(r.top), long(r.right), long(r.bottom));
  return text;
}

}  // namespace

namespace Platform {

void ReopenTextFitLog() { OpenFromEnvironment(); }

void NameTextFitPage(HWND window, std::string_view page) {
  // the names live as long as the process: a window's property points at one
  static std::mutex mutex;
  static auto& names = *new std::set<std::string, std::less<>>();
  const char* name;
  {
    std::lock_guard lock(mutex);
    name = names.emplace(page).first->c_str();
  }
  ::SetProp(window, kPageProperty, const_cast<char*>(name));
}

ScrollingTextScope::ScrollingTextScope() { ++t_scrollingTexts; }
ScrollingTextScope::~ScrollingTextScope() { --t_scrollingTexts; }

DrawnOverScope::DrawnOverScope(DrawnOver) { ++t_drawnOver; }
DrawnOverScope::~DrawnOverScope() { --t_drawnOver; }

}  // namespace Platform

namespace Platform::Gdi {

bool TextFitLogOn() { return g_fitLogOn.load(std::memory_order_relaxed); }

void NoteTextFit(const DeviceContext& dc, std::string_view text, const RECT* box, const RECT& drawn) {
  (void)g_fitLogOpened;
  if (!g_fitLogOn.load(std::memory_order_relaxed) || t_scrollingTexts > 0) return;
  // blanks show nothing that could be cut
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  const char* cut = nullptr;
  RECT by{};
  bool seen = true;
  if (dc.state.clip) {
    cairo_rectangle_int_t r{int(drawn.left), int(drawn.top), int(drawn.right - drawn.left),
                            int(drawn.bottom - drawn.top)};
    const cairo_region_overlap_t overlap = cairo_region_contains_rectangle(dc.state.clip, &r);
    if (overlap == CAIRO_REGION_OVERLAP_OUT) return;  // drawn nowhere
    if (overlap == CAIRO_REGION_OVERLAP_PART) {
      cairo_rectangle_int_t bounds;
      cairo_region_get_extents(dc.state.clip, &bounds);
      cut = "clip";
      by = RECT{bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height};
    }
  }
  RECT area;
  const bool cutByArea = CutByClientArea(dc, drawn, area, seen);
  if (!seen) return;
  if (box && (drawn.right - drawn.left > box->right - box->left || drawn.bottom - drawn.top > box->bottom - box->top ||
              !Inside(drawn, *box))) {
    cut = "box";
    by = *box;
  } else if (!cut && cutByArea) {
    cut = "window";
    by = area;
  }
  if (!cut) return;
  const HWND window = dc.owner ? dc.owner : dc.paintedWindow;
  std::string line = WindowClassOf(window);
  line += '\t';
  for (char c : text) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
  char sizes[96];
  std::snprintf(sizes, sizeof sizes, "\t%ldx%ld\t%ldx%ld\t", long(by.right - by.left), long(by.bottom - by.top),
                long(drawn.right - drawn.left), long(drawn.bottom - drawn.top));
  line += sizes;
  line += PageOf(window);
  line += '\t';
  line += cut;
  line += '\t' + RectText(by) + '\t' + RectText(drawn) + '\n';
  std::lock_guard lock(g_fitLogMutex);
  if (!g_fitLog) return;
  std::fputs(line.c_str(), g_fitLog);
  std::fflush(g_fitLog);
}

namespace {

bool HasInk(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

void WriteMeeting(HWND window, const RecordedText& below, std::string_view over, const RECT& overBox) {
  std::string line = WindowClassOf(window);
  for (std::string_view field : {std::string_view(below.text), over}) {
    line += '\t';
    for (char c : field) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
  }
  line += '\t';
  line += PageOf(window);
  line += "\tmeets\t" + RectText(below.ink) + '\t' + RectText(overBox) + '\n';
  std::lock_guard lock(g_fitLogMutex);
  if (!g_fitLog) return;
  std::fputs(line.c_str(), g_fitLog);
  std::fflush(g_fitLog);
}

void WriteMeeting(const DeviceContext& dc, const RecordedText& below, std::string_view over, const RECT& overBox) {
  WriteMeeting(dc.owner ? dc.owner : dc.paintedWindow, below, over, overBox);
}

bool MeetingChecked() {
  return g_fitLogOn.load(std::memory_order_relaxed) && t_scrollingTexts == 0 && t_drawnOver == 0;
}

}  // namespace

void NoteTextsMeeting(const DeviceContext& dc, const Recording& rec, size_t first) {
  if (t_oneTextCalls > 0 || !MeetingChecked()) return;
  for (size_t i = std::min(first, rec.texts.size()); i < rec.texts.size(); ++i) {
    const RecordedText& over = rec.texts[i];
    if (!HasInk(over.ink) || over.text.find_first_not_of(' ') == std::string::npos) continue;
    // a margin of a pixel across: figures whose ink touches read as one; rows of a list stand
    // on each other, so down only ink over ink
    const RECT near{over.ink.left - 1, over.ink.top, over.ink.right + 1, over.ink.bottom};
    for (size_t j = 0; j < std::min(first, rec.texts.size()); ++j) {
      const RecordedText& below = rec.texts[j];
      if (!HasInk(below.ink) || !Meets(near, below.ink)) continue;
      // the same text again where it stood (a redraw without its background) is no other text
      if (below.text == over.text && FitSamePoint(below.position, over.position)) continue;
      WriteMeeting(dc, below, over.text, over.ink);
    }
  }
}

void NoteDrawnOverTexts(const DeviceContext& dc, const Recording& rec, const RECT& drawn, const char* what) {
  if (!MeetingChecked() || !HasInk(drawn)) return;
  const std::string name = std::string("(") + what + ")";
  for (const RecordedText& below : rec.texts)
    if (HasInk(below.ink) && Meets(drawn, below.ink)) WriteMeeting(dc, below, name, drawn);
}

void NoteFillOverTexts(const DeviceContext& dc, const Recording& rec, const cairo_region_t* filled) {
  if (!MeetingChecked() || rec.texts.empty() || !filled) return;
  cairo_region_t* shown = dc.EffectiveClip();
  cairo_region_intersect(shown, filled);
  cairo_rectangle_int_t e;
  cairo_region_get_extents(shown, &e);
  const RECT box{e.x, e.y, e.x + e.width, e.y + e.height};
  if (HasInk(box))
    for (const RecordedText& below : rec.texts) {
      if (!HasInk(below.ink) || !Meets(box, below.ink)) continue;
      const cairo_rectangle_int_t ink{int(below.ink.left), int(below.ink.top), int(below.ink.right - below.ink.left),
                                      int(below.ink.bottom - below.ink.top)};
      if (cairo_region_contains_rectangle(shown, &ink) == CAIRO_REGION_OVERLAP_PART)
        WriteMeeting(dc, below, "(fill)", box);
    }
  cairo_region_destroy(shown);
}

namespace {

// Whether the segment between the centres of the pixels `from` and `to` (`width` pixels thick)
// passes over a pixel of `ink`: a line beside a text, however near, is no line over it.
bool LineCrosses(POINT from, POINT to, int width, const RECT& ink) {
  const double half = std::max(width, 1) / 2.0;
  const double left = ink.left - half + 0.5, right = ink.right + half - 0.5;
  const double top = ink.top - half + 0.5, bottom = ink.bottom + half - 0.5;
  const double x0 = from.x + 0.5, y0 = from.y + 0.5, dx = to.x - from.x, dy = to.y - from.y;
  double low = 0, high = 1;
  // the end point is not drawn: a pixel's worth short of it
  const double length = std::max(std::abs(dx), std::abs(dy));
  if (length > 0) high = 1 - 1 / length;
  for (const auto& [p, q] : {std::pair{-dx, x0 - left}, std::pair{dx, right - x0}, std::pair{-dy, y0 - top},
                             std::pair{dy, bottom - y0}}) {
    if (p == 0) {
      if (q <= 0) return false;
    } else if (p < 0) {
      low = std::max(low, q / p);
    } else {
      high = std::min(high, q / p);
    }
  }
  return low < high || (low == high && length == 0);
}

}  // namespace

void NoteLineOverTexts(const DeviceContext& dc, const Recording& rec, POINT from, POINT to, int width) {
  if (!MeetingChecked()) return;
  const RECT drawn{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                   std::max(from.y, to.y) + 1};
  for (const RecordedText& below : rec.texts)
    if (HasInk(below.ink) && LineCrosses(from, to, width, below.ink)) WriteMeeting(dc, below, "(line)", drawn);
}

void NoteWindowOverTexts(HWND window) {
  if (!MeetingChecked() || !window || !(::GetWindowLong(window, GWL_STYLE) & WS_CHILD) || !::IsWindowVisible(window))
    return;
  if (::GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) return;  // shows what lies below it
  RECT cover{};  // screen coordinates, as far as the parents show it
  ::GetWindowRect(window, &cover);
  // A shaped window (a round button) covers only its shape.
  HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
  const bool shaped = ::GetWindowRgn(window, shape) != RGN_ERROR;
  if (shaped) ::OffsetRgn(shape, cover.left, cover.top);
  // What the window painted opaquely: a window that draws nothing of its own (a transparent
  // button whose face the parent draws) hides nothing.
  std::vector<RECT> painted;
  for (const RecordedRect& r : GetRecording(window).rects) {
    RECT onScreen = r.rect;
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
    painted.push_back(onScreen);
  }
  if (painted.empty()) {
    ::DeleteObject(shape);
    return;
  }
  const std::string name = "(window " + WindowClassOf(window) + ")";
  for (HWND w = window; ::GetWindowLong(w, GWL_STYLE) & WS_CHILD;) {
    const HWND parent = ::GetParent(w);
    if (!parent) break;
    RECT client{};
    ::GetClientRect(parent, &client);
    ::MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (!::IntersectRect(&cover, &cover, &client)) break;
    POINT origin{0, 0};
    ::ClientToScreen(parent, &origin);
    RECT box = cover;
    ::OffsetRect(&box, -origin.x, -origin.y);
    for (const RecordedText& text : GetRecording(parent).texts) {
      if (!HasInk(text.ink) || text.text.find_first_not_of(' ') == std::string::npos) continue;
      RECT ink = text.ink;
      ::OffsetRect(&ink, origin.x, origin.y);
      if (!Meets(ink, cover) || (shaped && !::RectInRegion(shape, &ink))) continue;
      if (std::none_of(painted.begin(), painted.end(), [&](const RECT& r) { return Meets(ink, r); })) continue;
      // A window over all of a text hides it as a fill paints it out: the user sees the window.
      bool whole = Inside(ink, cover);
      if (shaped && whole) {
        HRGN rest = ::CreateRectRgnIndirect(&ink);
        whole = ::CombineRgn(rest, rest, shape, RGN_DIFF) == NULLREGION;
        ::DeleteObject(rest);
      }
      if (!whole) WriteMeeting(parent, text, name, box);
    }
    w = parent;
  }
  ::DeleteObject(shape);
}

OneTextCall::OneTextCall(DeviceContext& dc) : m_dc(dc) {
  if (Recording* rec = dc.RecordingTarget()) m_first = rec->texts.size();
  ++t_oneTextCalls;
}

OneTextCall::~OneTextCall() {
  if (--t_oneTextCalls > 0 || !MeetingChecked()) return;
  if (Recording* rec = m_dc.RecordingTarget()) NoteTextsMeeting(m_dc, *rec, m_first);
}

}  // namespace Platform::Gdi
