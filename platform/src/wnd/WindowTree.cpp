// The window tree, z-order, search, attributes, geometry, visibility, focus and capture.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Gdi.h"
#include "platform/LastError.h"
#include "platform/Sound.h"
#include "platform/Thread.h"
#include "platform/WindowSurface.h"
#include "wnd/DisplayBackend.h"
#include "wnd/WindowSystem.h"

using namespace Platform;

namespace {

std::string FoldName(LPCSTR name) {
  std::string out = name ? name : "";
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool ClassMatches(const WindowRecord& w, LPCSTR className) {
  return !className || (w.cls && w.cls->folded == FoldName(className));
}

bool TextMatches(const WindowRecord& w, LPCSTR text) { return !text || w.text == text; }

const std::vector<HWND>* SiblingList(const WindowRecord& w) {
  auto& s = System();
  if (w.parent) {
    WindowRecord* p = FindQuiet(w.parent);
    return p ? &p->children : nullptr;
  }
  return w.messageOnly ? &s.messageOnly : &s.topLevels;
}

std::vector<HWND>* SiblingListMutable(WindowRecord& w) { return const_cast<std::vector<HWND>*>(SiblingList(w)); }

void CollectDescendants(const WindowRecord& w, std::vector<HWND>& out) {
  for (HWND c : w.children) {
    out.push_back(c);
    if (WindowRecord* cw = FindQuiet(c)) CollectDescendants(*cw, out);
  }
}

}  // namespace

HWND GetParent(HWND hwnd) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  if (w->parent) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return w->parent ? w->parent : (w->messageOnly ? nullptr : GetDesktopWindow());
    case GA_ROOT:
      return RootOf(hwnd);
    case GA_ROOTOWNER: {
      HWND root = RootOf(hwnd);
      for (WindowRecord* r = FindQuiet(root); r && r->owner; r = FindQuiet(r->owner)) root = r->owner;
      return root;
    }
    default:
      return nullptr;
  }
}

HWND SetParent(HWND child, HWND newParent) {
  auto& s = System();
  std::lock_guard lock(s.mutex);
  WindowRecord* w = Find(child);
  if (!w) return nullptr;
  const bool toMessage = newParent == HWND_MESSAGE;
  if (toMessage || newParent == s.desktop) newParent = nullptr;
  if (newParent) {
    if (!Find(newParent)) return nullptr;
    for (WindowRecord* p = FindQuiet(newParent); p; p = p->parent ? FindQuiet(p->parent) : nullptr)
      if (p->hwnd == child) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
  }
  HWND old = w->parent ? w->parent : (w->messageOnly ? HWND_MESSAGE : s.desktop);
  if (auto* list = SiblingListMutable(*w)) list->erase(std::remove(list->begin(), list->end(), child), list->end());
  w->parent = newParent;
  w->messageOnly = toMessage;
  if (newParent) {
    ReleaseSurfaceLocked(*w);
    FindQuiet(newParent)->children.insert(FindQuiet(newParent)->children.begin(), child);
  } else if (toMessage) {
    s.messageOnly.push_back(child);
  } else {
    s.topLevels.insert(s.topLevels.begin(), child);
  }
  AddUpdateLocked(*w, nullptr, true, true);
  return old;
}

HWND GetWindow(HWND hwnd, UINT command) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (command == GW_OWNER) return w->owner;
  if (command == GW_ENABLEDPOPUP) return nullptr;
  const std::vector<HWND>* list = SiblingList(*w);
  if (!list || list->empty()) return nullptr;
  auto it = std::find(list->begin(), list->end(), hwnd);
  switch (command) {
    case GW_HWNDFIRST:
      return list->front();
    case GW_HWNDLAST:
      return list->back();
    case GW_HWNDNEXT:
      return (it == list->end() || it + 1 == list->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return (it == list->end() || it == list->begin()) ? nullptr : *(it - 1);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) {
    std::lock_guard lock(System().mutex);
    return System().topLevels.empty() ? nullptr : System().topLevels.front();
  }
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT command) { return GetWindow(hwnd, command); }

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(hwnd);
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = FindQuiet(w->parent);
  }
  return FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> all;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = parent ? Find(parent) : nullptr;
    if (!w) {
      if (parent) return FALSE;
      for (HWND top : System().topLevels) {
        all.push_back(top);
        if (WindowRecord* t = FindQuiet(top)) CollectDescendants(*t, all);
      }
    } else {
      CollectDescendants(*w, all);
    }
  }
  for (HWND h : all)
    if (IsWindow(h) && !proc(h, lParam)) break;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> tops;
  {
    std::lock_guard lock(System().mutex);
    tops = System().topLevels;
  }
  for (HWND h : tops)
    if (IsWindow(h) && !proc(h, lParam)) break;
  return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> tops;
  {
    std::lock_guard lock(System().mutex);
    for (HWND h : System().topLevels)
      if (WindowRecord* w = FindQuiet(h); w && w->threadId == threadId) tops.push_back(h);
  }
  for (HWND h : tops)
    if (IsWindow(h) && !proc(h, lParam)) break;
  return !tops.empty();
}

HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  auto& s = System();
  std::lock_guard lock(s.mutex);
  const std::vector<HWND>* list;
  if (parent == HWND_MESSAGE)
    list = &s.messageOnly;
  else if (!parent || parent == s.desktop)
    list = &s.topLevels;
  else {
    WindowRecord* p = Find(parent);
    if (!p) return nullptr;
    list = &p->children;
  }
  bool started = childAfter == nullptr;
  for (HWND h : *list) {
    if (!started) {
      started = h == childAfter;
      continue;
    }
    WindowRecord* w = FindQuiet(h);
    if (w && !w->destroying && ClassMatches(*w, className) && TextMatches(*w, windowName)) return h;
  }
  return nullptr;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) { return FindWindowEx(nullptr, nullptr, className, windowName); }

HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(dialog);
  if (!w) return nullptr;
  for (HWND c : w->children)
    if (WindowRecord* cw = FindQuiet(c); cw && static_cast<int>(cw->id) == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  return w && w->parent ? static_cast<int>(w->id) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount) {
  if (buffer && maxCount > 0) buffer[0] = 0;
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowText(item, buffer, maxCount)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned)
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof(text), "%u", value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  char text[64];
  GetDlgItemText(dialog, id, text, sizeof(text));
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') negative = true, ++p;
  if (*p < '0' || *p > '9') return 0;
  uint64_t value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + static_cast<uint64_t>(*p++ - '0');
    if (value > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  return negative ? static_cast<UINT>(-static_cast<int64_t>(value)) : static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

namespace {

bool ContainsScreenPoint(const WindowRecord& w, POINT p) {
  POINT o = WindowScreenOrigin(w);
  const bool inRect = p.x >= o.x && p.y >= o.y && p.x < o.x + (w.window.right - w.window.left) &&
                      p.y < o.y + (w.window.bottom - w.window.top);
  if (!inRect || !w.region) return inRect;
  return ::PtInRegion(static_cast<HRGN>(w.region.get()), p.x - o.x, p.y - o.y) != FALSE;
}

// The children of `hwnd` that could take the point, top of the stack first.
std::vector<HWND> ChildrenAt(HWND hwnd, POINT screen) {
  std::vector<HWND> found;
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(hwnd);
  if (!w) return found;
  for (HWND c : w->children) {
    WindowRecord* cw = FindQuiet(c);
    if (cw && (cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED) && ContainsScreenPoint(*cw, screen))
      found.push_back(c);
  }
  return found;
}

// The deepest window under the point inside `hwnd`, or null when every candidate there says it is
// transparent (a group box over the buttons it frames): the point then belongs to whatever lies
// beneath. Only the calling thread's windows are asked, as another thread's answer would mean
// waiting for it.
HWND DeepestAt(HWND hwnd, POINT screen) {
  for (HWND c : ChildrenAt(hwnd, screen))
    if (HWND found = DeepestAt(c, screen)) return found;
  if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId() &&
      (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) &&
      SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT)
    return nullptr;
  return hwnd;
}

}  // namespace

HWND WindowFromPoint(POINT screenPoint) {
  HWND top = nullptr;
  {
    std::lock_guard lock(System().mutex);
    for (HWND h : System().topLevels) {
      WindowRecord* w = FindQuiet(h);
      if (w && (w->style & WS_VISIBLE) && ContainsScreenPoint(*w, screenPoint)) {
        top = h;
        break;
      }
    }
  }
  if (!top) return nullptr;
  const HWND found = DeepestAt(top, screenPoint);
  return found ? found : top;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(parent);
  if (!w) return nullptr;
  RECT client = ClientRectLocal(*w);
  if (!::PtInRect(&client, clientPoint)) return nullptr;
  for (HWND c : w->children) {
    WindowRecord* cw = FindQuiet(c);
    if (cw && ::PtInRect(&cw->window, clientPoint)) return c;
  }
  return parent;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return 0;
    if (region) w->region = std::shared_ptr<void>(region, [](void* r) { ::DeleteObject(static_cast<HGDIOBJ>(r)); });
    else w->region.reset();
  }
  if (redraw) ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  std::shared_ptr<void> shape;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w || !w->region) return RGN_ERROR;
    shape = w->region;
  }
  return ::CombineRgn(region, static_cast<HRGN>(shape.get()), nullptr, RGN_COPY);
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---- attributes ------------------------------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA:
      return w->userData;
    default:
      if (index >= 0 && static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size()) {
        LONG_PTR v = 0;
        std::memcpy(&v, reinterpret_cast<const char*>(w->extra.data()) + index, sizeof(v));
        return v;
      }
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  if (index == GCLP_HBRBACKGROUND) return reinterpret_cast<ULONG_PTR>(w->cls->background);
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  if (index == GCLP_HBRBACKGROUND) {
    // The class record is shared by its windows, so they all take the new brush.
    const ULONG_PTR old = reinterpret_cast<ULONG_PTR>(w->cls->background);
    w->cls->background = reinterpret_cast<HBRUSH>(value);
    return old;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    STYLESTRUCT ss{};
    {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = Find(hwnd);
      if (!w) return 0;
      ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
      ss.styleNew = static_cast<DWORD>(value);
    }
    SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = Find(hwnd);
      if (!w) return 0;
      (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
    }
    SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    return static_cast<LONG_PTR>(static_cast<LONG>(ss.styleOld));
  }
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    default:
      if (index >= 0 && static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size()) {
        char* base = reinterpret_cast<char*>(w->extra.data()) + index;
        std::memcpy(&old, base, sizeof(old));
        std::memcpy(base, &value, sizeof(value));
        return old;
      }
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  const LONG_PTR v = (index == GWL_STYLE || index == GWL_EXSTYLE) ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                                   : static_cast<LONG_PTR>(value);
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, v));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  buffer[0] = 0;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w || !name) return FALSE;
  w->props[name] = data;
  return TRUE;
}

namespace {

// `use(props, found)` on the window's property `name` under the system lock; null for an unknown
// window, a null name or a property the window does not have.
template <class Use>
HANDLE UseProp(HWND hwnd, LPCSTR name, Use use) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(name);
  return it == w->props.end() ? nullptr : use(w->props, it);
}

// `answer(window, *out)` under the system lock; FALSE for an unknown window or a null `out`.
template <class Out, class Answer>
BOOL AnswerGeometry(HWND hwnd, Out* out, Answer answer) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w || !out) return FALSE;
  answer(*w, *out);
  return TRUE;
}

}  // namespace

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  return UseProp(hwnd, name, [](auto&, auto found) { return found->second; });
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  return UseProp(hwnd, name, [](auto& props, auto found) {
    HANDLE h = found->second;
    props.erase(found);
    return h;
  });
}

// ---- geometry ---------------------------------------------------------------------------------------

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  return AnswerGeometry(hwnd, rect, [](const WindowRecord& w, RECT& r) {
    const POINT o = WindowScreenOrigin(w);
    r = RECT{o.x, o.y, o.x + (w.window.right - w.window.left), o.y + (w.window.bottom - w.window.top)};
  });
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  return AnswerGeometry(hwnd, rect, [](const WindowRecord& w, RECT& r) { r = ClientRectLocal(w); });
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  return AnswerGeometry(hwnd, point, [](const WindowRecord& w, POINT& p) {
    const POINT o = ClientScreenOrigin(w);
    p.x -= o.x, p.y -= o.y;
  });
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  return AnswerGeometry(hwnd, point, [](const WindowRecord& w, POINT& p) {
    const POINT o = ClientScreenOrigin(w);
    p.x += o.x, p.y += o.y;
  });
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  std::lock_guard lock(System().mutex);
  POINT a{0, 0}, b{0, 0};
  if (from && from != System().desktop) {
    WindowRecord* w = Find(from);
    if (!w) return 0;
    a = ClientScreenOrigin(*w);
  }
  if (to && to != System().desktop) {
    WindowRecord* w = Find(to);
    if (!w) return 0;
    b = ClientScreenOrigin(*w);
  }
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) points[i].x += dx, points[i].y += dy;
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto& s = System();
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard lock(s.mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    if (flags & SWP_NOMOVE) wp.x = w->window.left, wp.y = w->window.top;
    if (flags & SWP_NOSIZE) wp.cx = w->window.right - w->window.left, wp.cy = w->window.bottom - w->window.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  flags = wp.flags;
  RECT oldRect{}, newRect{};
  bool moved = false, sized = false, shown = false, hidden = false, frame = (flags & SWP_FRAMECHANGED) != 0;
  HWND parent = nullptr;
  bool topLevel = false;
  {
    std::lock_guard lock(s.mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    oldRect = w->window;
    newRect = oldRect;
    if (!(flags & SWP_NOMOVE)) {
      newRect.right = wp.x + (newRect.right - newRect.left), newRect.bottom = wp.y + (newRect.bottom - newRect.top);
      newRect.left = wp.x, newRect.top = wp.y;
    }
    if (!(flags & SWP_NOSIZE))
      newRect.right = newRect.left + std::max(0, wp.cx), newRect.bottom = newRect.top + std::max(0, wp.cy);
    moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
            (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if ((flags & SWP_SHOWWINDOW) && !wasVisible) shown = true;
    if ((flags & SWP_HIDEWINDOW) && wasVisible) hidden = true;
    parent = w->parent;
    topLevel = !w->parent && !w->messageOnly;
    if (!(flags & SWP_NOZORDER) && insertAfter != HWND_NOTOPMOST) {
      if (auto* list = SiblingListMutable(*w)) {
        list->erase(std::remove(list->begin(), list->end(), hwnd), list->end());
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)
          list->insert(list->begin(), hwnd);
        else if (insertAfter == HWND_BOTTOM)
          list->push_back(hwnd);
        else {
          auto it = std::find(list->begin(), list->end(), insertAfter);
          list->insert(it == list->end() ? list->begin() : it + 1, hwnd);
        }
      }
      if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
    }
    if (insertAfter == HWND_NOTOPMOST && !(flags & SWP_NOZORDER)) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
  }
  if (sized || frame) {
    NCCALCSIZE_PARAMS nc{};
    nc.rgrc[0] = newRect;
    nc.lppos = &wp;
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&nc));
    std::lock_guard lock(s.mutex);
    if (WindowRecord* w = FindQuiet(hwnd))
      w->insets = RECT{nc.rgrc[0].left - newRect.left, nc.rgrc[0].top - newRect.top, newRect.right - nc.rgrc[0].right,
                       newRect.bottom - nc.rgrc[0].bottom};
  }
  {
    std::lock_guard lock(s.mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    if (!hidden && VisibleLocked(*w) && (moved || sized) && parent && !(flags & SWP_NOREDRAW))
      if (WindowRecord* p = FindQuiet(parent)) AddUpdateLocked(*p, &oldRect, true, false);
    w->window = newRect;
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal = newRect;
    if (shown) w->style |= WS_VISIBLE;
    if (hidden) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (topLevel && w->surface && sized)
      CurrentDisplayBackend().ResizeTopLevelSurface(hwnd, *w->surface, newRect.right - newRect.left,
                                                    newRect.bottom - newRect.top);
    if (topLevel && (shown || hidden)) CurrentDisplayBackend().ShowTopLevel(hwnd, shown, newRect);
    else if (topLevel && w->surface && (w->style & WS_VISIBLE))
      CurrentDisplayBackend().PlaceTopLevel(hwnd, newRect, (w->style & WS_MINIMIZE) != 0);
    // What it owed from while hidden is painted even when the caller asked for no redraw.
    if (shown) RequeueOwedLocked(*w);
    if (!(flags & SWP_NOREDRAW)) {
      if (shown || sized || frame || (moved && parent)) AddUpdateLocked(*w, nullptr, true, true);
      if (hidden && parent)
        if (WindowRecord* p = FindQuiet(parent)) AddUpdateLocked(*p, &oldRect, true, true);
    }
    // A window with a non-client area draws its frame again with the next paint.
    if (!hidden && !(flags & SWP_NOREDRAW) && (shown || sized || frame) &&
        (w->insets.left || w->insets.top || w->insets.right || w->insets.bottom))
      w->ncUpdate = true;
  }
  if (!moved) wp.flags |= SWP_NOMOVE;
  if (!sized) wp.flags |= SWP_NOSIZE;
  wp.x = newRect.left, wp.y = newRect.top, wp.cx = newRect.right - newRect.left, wp.cy = newRect.bottom - newRect.top;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

// ---- visibility and state ----------------------------------------------------------------------

BOOL ShowWindow(HWND hwnd, int command) {
  auto& s = System();
  bool wasVisible, show = true, activate = false;
  DWORD setState = 0, clearState = 0;
  RECT target{};
  bool resize = false;
  {
    std::lock_guard lock(s.mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    switch (command) {
      case SW_HIDE:
        show = false;
        break;
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE:
      case SW_FORCEMINIMIZE:
        setState = WS_MINIMIZE, clearState = WS_MAXIMIZE;
        break;
      case SW_SHOWMAXIMIZED:
        setState = WS_MAXIMIZE, clearState = WS_MINIMIZE;
        resize = true;
        if (w->parent) {
          if (WindowRecord* p = FindQuiet(w->parent)) target = ClientRectLocal(*p);
        } else {
          target = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        }
        activate = true;
        break;
      case SW_RESTORE:
      case SW_SHOWNORMAL:
      case SW_SHOWDEFAULT:
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
          clearState = WS_MINIMIZE | WS_MAXIMIZE;
          resize = true;
          target = w->normal;
        }
        activate = true;
        break;
      case SW_SHOW:
        activate = true;
        break;
      default:  // SW_SHOWNA, SW_SHOWNOACTIVATE
        break;
    }
    if (!(w->style & WS_MAXIMIZE) && !(w->style & WS_MINIMIZE) && setState) w->normal = w->window;
    w->style = (w->style & ~clearState) | setState;
    if (w->parent || w->messageOnly) activate = false;
  }
  if (show != wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  if (!resize) flags |= SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top, flags);
  if (show && activate && IsWindow(hwnd)) SetActiveWindow(hwnd);
  if (!show && IsWindow(hwnd)) {
    std::shared_ptr<ThreadQueue> q;
    bool hadFocus = false;
    {
      std::lock_guard lock(s.mutex);
      WindowRecord* w = FindQuiet(hwnd);
      q = w ? w->queue : nullptr;
      if (q && q->focus) {
        for (WindowRecord* f = FindQuiet(q->focus); f; f = f->parent ? FindQuiet(f->parent) : nullptr)
          if (f->hwnd == hwnd) hadFocus = true;
      }
    }
    if (hadFocus) SetFocus(GetParent(hwnd));
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(hwnd);
  return w && VisibleLocked(*w);
}

BOOL IsIconic(HWND hwnd) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled, change, loseFocus = false;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    change = wasDisabled == static_cast<bool>(enable);
    if (change) {
      if (enable)
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
      else
        w->style |= WS_DISABLED;
      if (!enable && w->queue && w->queue->focus)
        for (WindowRecord* f = FindQuiet(w->queue->focus); f; f = f->parent ? FindQuiet(f->parent) : nullptr)
          if (f->hwnd == hwnd) loseFocus = true;
    }
  }
  if (change) {
    if (!enable) SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    if (loseFocus) SetFocus(nullptr);
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = FindQuiet(hwnd);
  return w && !(w->style & WS_DISABLED);
}

namespace {
// The calling thread's window in one role (focus, active), or null once that window has gone.
HWND LiveQueueWindow(HWND ThreadQueue::*role) {
  auto queue = CurrentQueue();
  std::lock_guard lock(System().mutex);
  const HWND hwnd = (*queue).*role;
  return hwnd && FindQuiet(hwnd) ? hwnd : nullptr;
}
}  // namespace

HWND SetFocus(HWND hwnd) {
  auto queue = CurrentQueue();
  HWND old;
  {
    std::lock_guard lock(System().mutex);
    if (hwnd) {
      WindowRecord* w = Find(hwnd);
      if (!w) return nullptr;
      if (w->threadId != queue->threadId) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
      }
    }
    old = queue->focus;
    if (old == hwnd) return old;
    queue->focus = hwnd;
  }
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return LiveQueueWindow(&ThreadQueue::focus); }

HWND SetActiveWindow(HWND hwnd) { return ActivateTopLevel(hwnd, WA_ACTIVE); }

HWND Platform::ActivateTopLevel(HWND hwnd, WORD how) {
  auto queue = CurrentQueue();
  HWND old;
  {
    std::lock_guard lock(System().mutex);
    if (hwnd) {
      WindowRecord* w = Find(hwnd);
      if (!w) return nullptr;
      hwnd = RootOf(hwnd);
    }
    old = queue->active;
    if (old == hwnd) return old;
    queue->active = hwnd;
    if (hwnd) System().foreground = hwnd;
  }
  if (old && IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd && IsWindow(hwnd)) {
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(old));
  }
  return old;
}

HWND GetActiveWindow() { return LiveQueueWindow(&ThreadQueue::active); }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
  if (owner == GetCurrentThreadId()) {
    SetActiveWindow(hwnd);
  } else {
    std::lock_guard lock(System().mutex);
    System().foreground = RootOf(hwnd);
  }
  return TRUE;
}

HWND GetForegroundWindow() {
  std::lock_guard lock(System().mutex);
  return System().foreground && FindQuiet(System().foreground) ? System().foreground : nullptr;
}

HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    std::lock_guard lock(System().mutex);
    if (!Find(hwnd)) return nullptr;
    old = System().capture;
    System().capture = hwnd;
  }
  if (old && old != hwnd && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old;
  {
    std::lock_guard lock(System().mutex);
    old = System().capture;
    System().capture = nullptr;
  }
  if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard lock(System().mutex);
  return System().capture && FindQuiet(System().capture) ? System().capture : nullptr;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  // Hover and leave come from the display's pointer tracking; headless there is no pointer to
  // leave, so the request is kept and nothing is generated.
  if (!track || (track->hwndTrack && !IsWindow(track->hwndTrack))) return FALSE;
  std::lock_guard lock(System().mutex);
  auto& tracking = System().mouseTracking;
  const DWORD kinds = track->dwFlags & (TME_HOVER | TME_LEAVE);
  if (track->dwFlags & TME_QUERY) {
    auto it = tracking.begin();
    while (it != tracking.end() && it->second == 0) ++it;
    if (it == tracking.end()) {
      *track = TRACKMOUSEEVENT{track->cbSize, 0, nullptr, 0};
    } else {
      const auto hover = System().hoverTimes.find(it->first);
      *track = TRACKMOUSEEVENT{track->cbSize, it->second, it->first,
                               hover == System().hoverTimes.end() ? HOVER_DEFAULT : hover->second};
    }
    return TRUE;
  }
  if (!track->hwndTrack) return FALSE;
  if (track->dwFlags & TME_CANCEL) {
    if (auto it = tracking.find(track->hwndTrack); it != tracking.end() && !(it->second &= ~kinds))
      tracking.erase(it);
    return TRUE;
  }
  tracking[track->hwndTrack] |= kinds;
  if (kinds & TME_HOVER) System().hoverTimes[track->hwndTrack] = track->dwHoverTime;
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  std::lock_guard lock(System().mutex);
  *point = System().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  std::lock_guard lock(System().mutex);
  SetCursorLocked(POINT{x, y});
  return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
  std::lock_guard lock(System().mutex);
  WindowSystem& s = System();
  s.clipped = rect && rect->right > rect->left && rect->bottom > rect->top;
  if (s.clipped) s.cursorClip = *rect;
  SetCursorLocked(s.cursor);
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  std::lock_guard lock(System().mutex);
  const WindowSystem& s = System();
  *rect = s.clipped ? s.cursorClip : RECT{-32768, -32768, 32767, 32767};
  return TRUE;
}

SHORT GetKeyState(int virtualKey) {
  auto queue = CurrentQueue();
  const BYTE k = queue->keys[virtualKey & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey) {
  std::lock_guard lock(System().mutex);
  return (System().keys[virtualKey & 0xFF] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

// Every kind of message beep is the one short tone here: the desktop has no sound scheme for them.
BOOL MessageBeep(UINT) { return Platform::SoundBeep(800, 120) ? TRUE : FALSE; }
