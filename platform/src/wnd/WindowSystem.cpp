// Window classes, creation and destruction, the tree, geometry, visibility, focus and capture.
#include "wnd/WindowSystem.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "platform/LastError.h"
#include "platform/Thread.h"
#include "platform/WindowSurface.h"
#include "wnd/DisplayBackend.h"

namespace Platform {

WindowSystem& System() {
  static WindowSystem* system = new WindowSystem;  // never destroyed: windows may outlive static teardown
  return *system;
}

void SetCursorLocked(POINT screenPoint) {
  WindowSystem& s = System();
  if (s.clipped) {
    screenPoint.x = std::max(s.cursorClip.left, std::min(screenPoint.x, s.cursorClip.right - 1));
    screenPoint.y = std::max(s.cursorClip.top, std::min(screenPoint.y, s.cursorClip.bottom - 1));
  }
  s.cursor = screenPoint;
  s.cursorPacked.store(static_cast<uint64_t>(static_cast<uint32_t>(screenPoint.x)) |
                           static_cast<uint64_t>(static_cast<uint32_t>(screenPoint.y)) << 32,
                       std::memory_order_relaxed);
}

POINT CursorNow() {
  const uint64_t packed = System().cursorPacked.load(std::memory_order_relaxed);
  return POINT{static_cast<LONG>(static_cast<int32_t>(packed & 0xFFFFFFFFu)), static_cast<LONG>(static_cast<int32_t>(packed >> 32))};
}

WindowRecord* FindQuiet(HWND hwnd) {
  auto& s = System();
  auto it = s.windows.find(hwnd);
  return it == s.windows.end() ? nullptr : it->second.get();
}

WindowRecord* Find(HWND hwnd) {
  WindowRecord* w = FindQuiet(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

namespace {

std::string Fold(LPCSTR name) {
  std::string out = name ? name : "";
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::vector<HWND>* SiblingsOf(WindowRecord& w) {
  auto& s = System();
  if (w.parent) {
    WindowRecord* p = FindQuiet(w.parent);
    return p ? &p->children : nullptr;
  }
  return w.messageOnly ? &s.messageOnly : &s.topLevels;
}

void Unlink(WindowRecord& w) {
  if (auto* list = SiblingsOf(w)) list->erase(std::remove(list->begin(), list->end(), w.hwnd), list->end());
}

// Takes an ending window out of the table; the count it bumps tells posts that remembered a
// window to look their target up again.
void EraseWindowLocked(WindowRecord& w) {
  ForgetWindowLocked(w);
  ReleaseSurfaceLocked(w);
  Unlink(w);
  const HWND hwnd = w.hwnd;  // the record goes with the erase
  System().windows.erase(hwnd);
  System().windowsEnded.fetch_add(1, std::memory_order_release);
}

// Removes everything of a window whose thread ended (no messages: nobody is left to handle them).
void DropWindowTreeLocked(HWND hwnd) {
  WindowRecord* w = FindQuiet(hwnd);
  if (!w) return;
  for (HWND child : std::vector<HWND>(w->children)) DropWindowTreeLocked(child);
  EraseWindowLocked(*w);
}

// The thread's queue and what must happen when the thread ends.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    std::vector<std::shared_ptr<SendRecord>> orphans;
    {
      std::lock_guard lock(System().mutex);
      auto& s = System();
      s.queues.erase(queue->threadId);
      std::vector<HWND> mine;
      for (auto& [h, w] : s.windows)
        if (w->threadId == queue->threadId && !w->parent) mine.push_back(h);
      for (HWND h : mine) DropWindowTreeLocked(h);
      std::vector<HWND> rest;
      for (auto& [h, w] : s.windows)
        if (w->threadId == queue->threadId) rest.push_back(h);
      for (HWND h : rest) DropWindowTreeLocked(h);
      std::erase_if(s.timers, [&](const TimerRecord& t) { return t.threadId == queue->threadId; });
      std::lock_guard qlock(queue->mutex);
      queue->alive = false;
      orphans.assign(queue->sends.begin(), queue->sends.end());
      queue->sends.clear();
      queue->posted.clear();
    }
    // Senders waiting for this thread get 0, as for a window that went away.
    for (auto& rec : orphans) {
      if (!rec->sender) continue;
      std::lock_guard lock(rec->sender->mutex);
      rec->done = true;
      rec->sender->cv.notify_all();
    }
  }
};

thread_local QueueHolder t_queue;

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!t_queue.queue) {
    auto q = std::make_shared<ThreadQueue>();
    q->threadId = GetCurrentThreadId();
    std::lock_guard lock(System().mutex);
    System().queues[q->threadId] = q;
    t_queue.queue = q;
  }
  return t_queue.queue;
}

bool CurrentThreadHasQueue() { return t_queue.queue != nullptr; }

std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId) {
  std::lock_guard lock(System().mutex);
  auto it = System().queues.find(threadId);
  return it == System().queues.end() ? nullptr : it->second.lock();
}

void WakeQueue(ThreadQueue& queue) {
  {
    std::lock_guard lock(queue.mutex);
    queue.wake = true;
  }
  queue.cv.notify_all();
  CurrentDisplayBackend().Wake();
}

// Non-client widths by style, from the same system metrics the drawing code reports.
RECT ComputeInsets(DWORD style, DWORD exStyle) {
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    frame = GetSystemMetrics(SM_CXBORDER);
  RECT r{frame, frame, frame, frame};
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += GetSystemMetrics(SM_CYCAPTION);
  const int edge = (exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : (exStyle & WS_EX_STATICEDGE) ? 1 : 0;
  r.left += edge, r.top += edge, r.right += edge, r.bottom += edge;
  if (style & WS_VSCROLL) ((exStyle & WS_EX_LEFTSCROLLBAR) ? r.left : r.right) += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return r;
}

RECT ClientRectLocal(const WindowRecord& w) {
  const int width = (w.window.right - w.window.left) - w.insets.left - w.insets.right;
  const int height = (w.window.bottom - w.window.top) - w.insets.top - w.insets.bottom;
  return RECT{0, 0, std::max(0, width), std::max(0, height)};
}

POINT WindowScreenOrigin(const WindowRecord& w) {
  POINT p{w.window.left, w.window.top};
  if (w.parent)
    if (WindowRecord* parent = FindQuiet(w.parent)) {
      POINT o = ClientScreenOrigin(*parent);
      p.x += o.x, p.y += o.y;
    }
  return p;
}

POINT ClientScreenOrigin(const WindowRecord& w) {
  POINT p = WindowScreenOrigin(w);
  return POINT{p.x + w.insets.left, p.y + w.insets.top};
}

HWND RootOf(HWND hwnd) {
  WindowRecord* w = FindQuiet(hwnd);
  while (w && w->parent) {
    WindowRecord* p = FindQuiet(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->hwnd : nullptr;
}

bool VisibleLocked(const WindowRecord& w) {
  const WindowRecord* cur = &w;
  while (cur) {
    if (!(cur->style & WS_VISIBLE)) return false;
    cur = cur->parent ? FindQuiet(cur->parent) : nullptr;
  }
  return true;
}

void ReleaseSurfaceLocked(WindowRecord& w) {
  if (w.surface) {
    w.surface.reset();
    CurrentDisplayBackend().DestroyTopLevel(w.hwnd);
  }
}

}  // namespace Platform

using namespace Platform;

// ---- classes -------------------------------------------------------------------------------------

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto info = std::make_shared<WindowClassInfo>();
  info->name = wc->lpszClassName;
  info->folded = Fold(wc->lpszClassName);
  info->style = wc->style;
  info->proc = wc->lpfnWndProc ? wc->lpfnWndProc : ::DefWindowProc;
  info->clsExtra = wc->cbClsExtra;
  info->wndExtra = wc->cbWndExtra;
  info->instance = wc->hInstance;
  info->icon = wc->hIcon;
  info->cursor = wc->hCursor;
  info->background = wc->hbrBackground;
  std::lock_guard lock(System().mutex);
  auto& classes = System().classes;
  if (classes.count(info->folded)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  classes[info->folded] = info;
  return static_cast<ATOM>(0xC000 + (classes.size() & 0x3FFF));
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  std::lock_guard lock(System().mutex);
  const std::string key = Fold(className);
  for (auto& [h, w] : System().windows)
    if (w->cls && w->cls->folded == key) {
      SetLastError(ERROR_ACCESS_DENIED);  // still in use, as Windows refuses it
      return FALSE;
    }
  if (!System().classes.erase(key)) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* out) {
  std::lock_guard lock(System().mutex);
  auto it = System().classes.find(Fold(className));
  if (it == System().classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (out) {
    const auto& c = *it->second;
    *out = WNDCLASS{c.style, c.proc, c.clsExtra, c.wndExtra, c.instance, c.icon, c.cursor, c.background, nullptr,
                    c.name.c_str()};
  }
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int maxCount) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w || !buffer || maxCount <= 0) return 0;
  const std::string& name = w->cls ? w->cls->name : std::string();
  const int n = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
  std::memcpy(buffer, name.data(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

// ---- creation and destruction ------------------------------------------------------------------

HWND GetDesktopWindow() {
  auto& s = System();
  std::lock_guard lock(s.mutex);
  if (!s.desktop) {
    auto w = std::make_unique<WindowRecord>();
    w->hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(s.nextHandle));
    s.nextHandle += 2;
    w->serial = s.nextSerial++;
    w->style = WS_VISIBLE;
    w->window = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    w->proc = ::DefWindowProc;
    auto cls = std::make_shared<WindowClassInfo>();
    cls->name = "#32769";
    cls->folded = cls->name;
    w->cls = cls;
    s.desktop = w->hwnd;
    s.windows.emplace(w->hwnd, std::move(w));
  }
  return s.desktop;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  auto queue = CurrentQueue();
  auto& s = System();
  HWND hwnd = nullptr;
  const bool messageOnly = parent == HWND_MESSAGE;
  if (messageOnly) parent = nullptr;
  const DWORD wantVisible = style & WS_VISIBLE;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.classes.find(Fold(className));
    if (it == s.classes.end()) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (parent && parent == s.desktop) parent = nullptr;
    if (parent && !Find(parent)) return nullptr;
    if ((style & WS_CHILD) && !parent && !messageOnly) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    auto w = std::make_unique<WindowRecord>();
    w->hwnd = hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(s.nextHandle));
    s.nextHandle += 2;
    w->serial = s.nextSerial++;
    w->threadId = queue->threadId;
    w->queue = queue;
    w->cls = it->second;
    w->proc = it->second->proc;
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    w->instance = instance;
    w->messageOnly = messageOnly;
    w->extra.assign(static_cast<size_t>(std::max(0, it->second->wndExtra)) / sizeof(LONG_PTR) + 3, 0);
    const bool child = (style & WS_CHILD) && parent;
    if (child) {
      w->parent = parent;
      w->id = reinterpret_cast<LONG_PTR>(menuOrId);
    } else {
      w->owner = parent ? reinterpret_cast<HWND>(RootOf(parent)) : nullptr;
    }
    if (x == CW_USEDEFAULT) x = y = child ? 0 : 40;
    if (width == CW_USEDEFAULT) width = child ? 0 : 1024, height = child ? 0 : 768;
    w->window = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->normal = w->window;
    if (child)
      FindQuiet(parent)->children.push_back(hwnd);  // new children go to the bottom (creation order = tab order)
    else if (messageOnly)
      s.messageOnly.push_back(hwnd);
    else
      s.topLevels.insert(s.topLevels.begin(), hwnd);
    WindowRecord& rec = *w;
    s.windows.emplace(hwnd, std::move(w));
    AttachCreatingWindow(rec);
  }
  FinishAttachingCreatingWindow();
  CREATESTRUCT cs{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                  className, exStyle};
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    return nullptr;
  }
  {
    std::lock_guard lock(s.mutex);
    WindowRecord* w = FindQuiet(hwnd);
    if (!w) return nullptr;
  }
  // Client area from the non-client widths the window asks for.
  NCCALCSIZE_PARAMS nc{};
  {
    std::lock_guard lock(s.mutex);
    nc.rgrc[0] = FindQuiet(hwnd)->window;
  }
  const RECT before = nc.rgrc[0];
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&nc));
  {
    std::lock_guard lock(s.mutex);
    if (WindowRecord* w = FindQuiet(hwnd))
      w->insets = RECT{nc.rgrc[0].left - before.left, nc.rgrc[0].top - before.top, before.right - nc.rgrc[0].right,
                       before.bottom - nc.rgrc[0].bottom};
  }
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    SetLastError(ERROR_CANCELLED);
    return nullptr;
  }
  RECT client{};
  POINT origin{};
  bool childWindow = false;
  DWORD exNow = 0;
  int id = 0;
  HWND parentNow = nullptr;
  {
    std::lock_guard lock(s.mutex);
    WindowRecord* w = FindQuiet(hwnd);
    if (!w) return nullptr;
    w->createDone = true;
    client = ClientRectLocal(*w);
    origin = POINT{w->window.left + w->insets.left, w->window.top + w->insets.top};
    childWindow = w->parent != nullptr;
    exNow = w->exStyle;
    id = static_cast<int>(w->id);
    parentNow = w->parent;
  }
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if (childWindow && !(exNow & WS_EX_NOPARENTNOTIFY) && IsWindow(parentNow))
    SendMessage(parentNow, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, id), reinterpret_cast<LPARAM>(hwnd));
  if (wantVisible && IsWindow(hwnd)) {
    const DWORD s2 = style;
    ShowWindow(hwnd, (s2 & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (s2 & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

namespace {

struct DestroyedCallbacks {
  std::mutex mutex;
  std::map<int, std::pair<Platform::WindowDestroyedCallback, void*>> entries;
  int nextId = 1;
};

DestroyedCallbacks& Callbacks() {
  static DestroyedCallbacks callbacks;
  return callbacks;
}

void NotifyWindowDestroyed(HWND hwnd) {
  std::vector<std::pair<Platform::WindowDestroyedCallback, void*>> calls;
  {
    std::lock_guard lock(Callbacks().mutex);
    for (const auto& [id, entry] : Callbacks().entries) calls.push_back(entry);
  }
  for (const auto& [callback, context] : calls) callback(hwnd, context);
}

bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
  for (WindowRecord* w = FindQuiet(hwnd); w; w = w->parent ? FindQuiet(w->parent) : nullptr)
    if (w->hwnd == ancestor) return true;
  return false;
}

void DestroyTree(HWND hwnd) {
  auto& s = System();
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard lock(s.mutex);
    if (WindowRecord* w = FindQuiet(hwnd)) children = w->children;
  }
  for (HWND child : children) {
    bool alive;
    {
      std::lock_guard lock(s.mutex);
      WindowRecord* c = FindQuiet(child);
      alive = c && !c->destroying;
      if (alive) c->destroying = true;
    }
    if (alive) DestroyTree(child);
  }
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  NotifyWindowDestroyed(hwnd);
  std::shared_ptr<ThreadQueue> queue;
  {
    std::lock_guard lock(s.mutex);
    WindowRecord* w = FindQuiet(hwnd);
    if (!w) return;
    queue = w->queue;
    EraseWindowLocked(*w);
  }
  if (queue) {
    std::lock_guard lock(queue->mutex);
    std::erase_if(queue->posted, [&](const MSG& m) {
      if (m.hwnd != hwnd) return false;
      NoteInputDroppedLocked(*queue, m);
      return true;
    });
  }
}

// The thread's shown, enabled top-level window that activation falls to: the owner when it can
// take it, else the highest in the stack.
HWND NextWindowToActivate(HWND owner) {
  auto& s = System();
  const DWORD thread = GetCurrentThreadId();
  std::lock_guard lock(s.mutex);
  const auto eligible = [&](HWND h) {
    WindowRecord* w = FindQuiet(h);
    return w && !w->destroying && !w->parent && !w->messageOnly && w->threadId == thread &&
           (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
           !(w->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW));
  };
  if (owner && eligible(owner)) return owner;
  for (HWND h : s.topLevels)
    if (eligible(h)) return h;
  return nullptr;
}

}  // namespace

BOOL DestroyWindow(HWND hwnd) {
  auto& s = System();
  HWND parent = nullptr;
  RECT oldRect{};
  bool wasVisible = false;
  std::vector<HWND> owned;
  HWND oldCapture = nullptr;
  bool wasActive = false;
  HWND ownerOfDestroyed = nullptr;
  {
    std::lock_guard lock(s.mutex);
    WindowRecord* w = Find(hwnd);
    if (!w || hwnd == s.desktop) return FALSE;
    ownerOfDestroyed = w->owner;
    if (w->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (w->destroying) return TRUE;
    w->destroying = true;
    parent = w->parent;
    oldRect = w->window;
    wasVisible = VisibleLocked(*w);
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    for (auto& [h, other] : s.windows)
      if (other->owner == hwnd && !other->parent) owned.push_back(h);
    if (auto q = w->queue; q && q->focus && IsSelfOrDescendant(hwnd, q->focus)) q->focus = nullptr;
    if (w->queue && w->queue->active && IsSelfOrDescendant(hwnd, w->queue->active)) {
      w->queue->active = nullptr;
      wasActive = true;
    }
    if (s.capture && IsSelfOrDescendant(hwnd, s.capture)) oldCapture = s.capture, s.capture = nullptr;
    if (s.foreground == hwnd) s.foreground = nullptr;
    if (s.lockedUpdate == hwnd) s.lockedUpdate = nullptr;
    if (wasVisible && !parent && w->surface)
      CurrentDisplayBackend().ShowTopLevel(hwnd, false, w->window);
  }
  if (oldCapture) SendMessage(oldCapture, WM_CAPTURECHANGED, 0, 0);
  for (HWND o : owned)
    if (IsWindow(o)) DestroyWindow(o);
  if (wasVisible && parent) InvalidateRect(parent, &oldRect, TRUE);
  DestroyTree(hwnd);
  // The active window went: the thread's next window takes activation and the keys, its owner
  // first (a dialog hands them back to its frame), as the user would otherwise have to click.
  if (wasActive && !GetActiveWindow())
    if (HWND next = NextWindowToActivate(ownerOfDestroyed)) SetActiveWindow(next);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  if (!hwnd) return FALSE;
  std::lock_guard lock(System().mutex);
  return FindQuiet(hwnd) != nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  if (processId) *processId = static_cast<DWORD>(::getpid());
  return w->threadId;
}

namespace Platform {

int AddWindowDestroyedCallback(WindowDestroyedCallback callback, void* context) {
  if (!callback) return 0;
  std::lock_guard lock(Callbacks().mutex);
  const int id = Callbacks().nextId++;
  Callbacks().entries.emplace(id, std::make_pair(callback, context));
  return id;
}

void RemoveWindowDestroyedCallback(int id) {
  std::lock_guard lock(Callbacks().mutex);
  Callbacks().entries.erase(id);
}

}  // namespace Platform
