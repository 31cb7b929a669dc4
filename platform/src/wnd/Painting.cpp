// Invalidation and painting. Each window keeps the bounds of its invalid area; a window with
// one is listed in its thread's queue and gets one WM_PAINT when the queue has nothing else.
// Paint and client DCs draw into the top-level window's surface at the window's offset,
// clipped to the window (and its ancestors' client areas); a window that is hidden, itself or
// through an ancestor, has nothing visible, so its DCs draw nothing and it is sent no WM_PAINT
// until it is shown, when it is painted whole.
#include <algorithm>

#include "platform/Gdi.h"
#include "platform/LastError.h"
#include "platform/Thread.h"
#include "platform/WindowSurface.h"
#include "platform/TestUi.h"
#include "wnd/DisplayBackend.h"
#include "wnd/WindowSystem.h"

namespace Platform {

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) r = RECT{0, 0, 0, 0};
  return r;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT OffsetRectBy(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

struct SurfaceTarget {
  std::shared_ptr<WindowSurface> surface;
  HWND root = nullptr;
  POINT origin{};  // surface coordinates of the DC's origin
  RECT clip{};     // surface coordinates
  std::shared_ptr<void> shape;  // the window's region (window coordinates), or null
  POINT shapeOffset{};          // from window to DC coordinates
};

// Keeps a DC inside its window's shape (SetWindowRgn).
void ClipToWindowShape(HDC dc, const SurfaceTarget& t) {
  if (!dc || !t.shape) return;
  HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
  ::CombineRgn(copy, static_cast<HRGN>(t.shape.get()), nullptr, RGN_COPY);
  ::OffsetRgn(copy, t.shapeOffset.x, t.shapeOffset.y);
  ::ExtSelectClipRgn(dc, copy, RGN_AND);
  ::DeleteObject(copy);
}

std::shared_ptr<WindowSurface> EnsureSurfaceLocked(WindowRecord& root) {
  if (!root.surface)
    root.surface = CurrentDisplayBackend().CreateTopLevelSurface(root.hwnd, root.window.right - root.window.left,
                                                                 root.window.bottom - root.window.top);
  return root.surface;
}

// Where a window's client (or whole window) lies in its top-level surface, clipped by its ancestors
// (and to nothing while it is hidden, unless `evenHidden`: a saved picture of the surface).
SurfaceTarget TargetLocked(WindowRecord& w, bool client, bool evenHidden = false) {
  SurfaceTarget t;
  WindowRecord* root = FindQuiet(RootOf(w.hwnd));
  if (!root) return t;
  t.root = root->hwnd;
  t.surface = EnsureSurfaceLocked(*root);
  const POINT rootOrigin = WindowScreenOrigin(*root);
  const POINT winOrigin = WindowScreenOrigin(w);
  const int wx = winOrigin.x - rootOrigin.x, wy = winOrigin.y - rootOrigin.y;
  RECT area;
  if (client) {
    t.origin = POINT{wx + w.insets.left, wy + w.insets.top};
    area = OffsetRectBy(ClientRectLocal(w), t.origin.x, t.origin.y);
  } else {
    t.origin = POINT{wx, wy};
    area = RECT{wx, wy, wx + (w.window.right - w.window.left), wy + (w.window.bottom - w.window.top)};
  }
  for (WindowRecord* p = w.parent ? FindQuiet(w.parent) : nullptr; p; p = p->parent ? FindQuiet(p->parent) : nullptr) {
    const POINT po = WindowScreenOrigin(*p);
    const int px = po.x - rootOrigin.x + p->insets.left, py = po.y - rootOrigin.y + p->insets.top;
    area = Intersect(area, OffsetRectBy(ClientRectLocal(*p), px, py));
  }
  t.clip = area;
  if (!evenHidden && !VisibleLocked(w)) t.clip = RECT{0, 0, 0, 0};
  t.shape = w.region;
  t.shapeOffset = client ? POINT{-w.insets.left, -w.insets.top} : POINT{0, 0};
  return t;
}

}  // namespace

void AddUpdateLocked(WindowRecord& w, const RECT* clientRect, bool erase, bool children) {
  if (w.redrawOff || w.messageOnly) return;
  if (!VisibleLocked(w)) {
    // Nothing is painted while hidden; the window is owed its paint for when it shows.
    w.owedWhileHidden = true;
    return;
  }
  const RECT client = ClientRectLocal(w);
  RECT r = clientRect ? Intersect(*clientRect, client) : client;
  if (!Empty(r) || (!clientRect && Empty(client))) {
    w.update = w.hasUpdate ? Union(w.update, r) : r;
    w.hasUpdate = true;
    w.updateErase = w.updateErase || erase;
    if (w.queue) {
      w.queue->needPaint[w.serial] = w.hwnd;
      if (w.threadId != GetCurrentThreadId()) WakeQueue(*w.queue);
    }
  }
  if (!children) return;
  for (HWND c : w.children) {
    WindowRecord* cw = FindQuiet(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    const RECT inParent = Intersect(r, cw->window);
    if (Empty(inParent)) continue;
    const int dx = cw->window.left + cw->insets.left, dy = cw->window.top + cw->insets.top;
    if (cw->insets.left || cw->insets.top || cw->insets.right || cw->insets.bottom) cw->ncUpdate = true;
    RECT childRect = OffsetRectBy(inParent, -dx, -dy);
    AddUpdateLocked(*cw, &childRect, erase, true);
    if (cw->ncUpdate && !cw->hasUpdate) {
      // only its frame was covered
      cw->hasUpdate = true;
      if (cw->queue) cw->queue->needPaint[cw->serial] = cw->hwnd;
    }
  }
}

namespace {

// The part of the child's client area that `shown` (its parent's client coordinates) holds, in the
// child's client coordinates.
RECT ShownOfChildLocked(const WindowRecord& child, const RECT& shown) {
  const RECT inParent = Intersect(shown, child.window);
  const int dx = child.window.left + child.insets.left, dy = child.window.top + child.insets.top;
  return Intersect(OffsetRectBy(inParent, -dx, -dy), ClientRectLocal(child));
}

// `shown`: what the screen shows of the window's client area. A window its parents leave no
// pixel of is owed nothing yet, as Windows clips an update to what can be seen.
void RequeueOwedInLocked(WindowRecord& w, const RECT& shown) {
  if (Empty(shown)) return;
  if (w.owedWhileHidden || w.hasUpdate) {
    w.owedWhileHidden = false;
    AddUpdateLocked(w, nullptr, true, false);
  }
  for (HWND c : w.children) {
    WindowRecord* cw = FindQuiet(c);
    if (cw && (cw->style & WS_VISIBLE)) RequeueOwedInLocked(*cw, ShownOfChildLocked(*cw, shown));
  }
}

}  // namespace

void RequeueOwedLocked(WindowRecord& w) {
  if (!VisibleLocked(w)) return;
  RECT shown = ClientRectLocal(w);
  if (w.parent)
    if (WindowRecord* p = FindQuiet(w.parent)) shown = ShownOfChildLocked(w, ClientRectLocal(*p));
  RequeueOwedInLocked(w, shown);
}

void ClearUpdateLocked(WindowRecord& w) {
  w.hasUpdate = false;
  w.owedWhileHidden = false;
  w.updateErase = false;
  w.update = RECT{0, 0, 0, 0};
  if (w.queue) w.queue->needPaint.erase(w.serial);
}

void ForgetWindowLocked(WindowRecord& w) {
  ClearUpdateLocked(w);
  KillTimersOfLocked(w.hwnd);
  System().mouseTracking.erase(w.hwnd);
  System().hoverTimes.erase(w.hwnd);
  w.cwnd = nullptr;
}

}  // namespace Platform

using namespace Platform;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  std::lock_guard lock(System().mutex);
  if (!hwnd) {
    for (HWND h : System().topLevels)
      if (WindowRecord* w = FindQuiet(h)) AddUpdateLocked(*w, nullptr, erase, true);
    return TRUE;
  }
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  if (System().lockedUpdate == hwnd) return TRUE;
  AddUpdateLocked(*w, rect, erase, true);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!region) return InvalidateRect(hwnd, nullptr, erase);
  RECT box{};
  if (GetRgnBox(region, &box) == 0 /* ERROR */) return FALSE;
  return InvalidateRect(hwnd, &box, erase);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  ++w->paintCount;
  if (!rect || (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right &&
                rect->bottom >= w->update.bottom))
    ClearUpdateLocked(*w);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  std::lock_guard lock(System().mutex);
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  return w->hasUpdate && !Empty(w->update);
}

namespace {

// The window's WM_PAINT now when it has anything invalid.
bool PaintNow(HWND hwnd) {
  bool need;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = FindQuiet(hwnd);
    if (!w) return false;
    need = w->hasUpdate && VisibleLocked(*w);
  }
  if (need) SendMessage(hwnd, WM_PAINT, 0, 0);
  return true;
}

// Parents first: what a parent's paint covers of its children is theirs to draw after it.
void UpdateTree(HWND hwnd, bool children) {
  PaintNow(hwnd);
  if (!children) return;
  std::vector<HWND> kids;
  {
    std::lock_guard lock(System().mutex);
    if (WindowRecord* w = FindQuiet(hwnd)) kids = w->children;
  }
  for (HWND c : kids) UpdateTree(c, true);
}

void ValidateTreeLocked(WindowRecord& w, bool children) {
  ClearUpdateLocked(w);
  if (children)
    for (HWND c : w.children)
      if (WindowRecord* cw = FindQuiet(c)) ValidateTreeLocked(*cw, true);
}

}  // namespace

// The window and what is invalid of its children, so a window updated once shows whole.
BOOL UpdateWindow(HWND hwnd) {
  {
    std::lock_guard lock(System().mutex);
    if (!Find(hwnd)) return FALSE;
  }
  UpdateTree(hwnd, true);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  RECT box{};
  if (region && GetRgnBox(region, &box) != 0) rect = &box;
  std::vector<HWND> targets;
  {
    std::lock_guard lock(System().mutex);
    if (!hwnd || hwnd == System().desktop)
      targets = System().topLevels;
    else if (!Find(hwnd))
      return FALSE;
    else
      targets.push_back(hwnd);
    const bool children = !(flags & RDW_NOCHILDREN);
    for (HWND h : targets) {
      WindowRecord* w = FindQuiet(h);
      if (!w) continue;
      if (flags & RDW_INVALIDATE) {
        if (flags & RDW_FRAME) w->ncUpdate = true;
        AddUpdateLocked(*w, rect, (flags & RDW_ERASE) != 0, children);
      }
      if ((flags & RDW_INTERNALPAINT) && VisibleLocked(*w) && !w->hasUpdate) {
        w->hasUpdate = true;
        if (w->queue) w->queue->needPaint[w->serial] = w->hwnd;
      }
      if (flags & RDW_VALIDATE) ValidateTreeLocked(*w, (flags & RDW_ALLCHILDREN) != 0);
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : targets) UpdateTree(h, !(flags & RDW_NOCHILDREN));
  return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
  HWND previous;
  {
    std::lock_guard lock(System().mutex);
    previous = System().lockedUpdate;
    if (hwnd && previous) return FALSE;  // one window at a time
    if (hwnd && !Find(hwnd)) return FALSE;
    System().lockedUpdate = hwnd;
  }
  if (!hwnd && previous && IsWindow(previous)) InvalidateRect(previous, nullptr, TRUE);
  return TRUE;
}

namespace {

// A paint must not leave a child's area other than the child drew it, whatever brought the paint
// (an UpdateWindow of the parent alone, an invalidation that left the children out, a child that
// painted first). A window with nothing owed keeps its pixels: the paint is clipped around it.
// A window that paints anyway (something owed, or a shape a rectangle cannot leave out) is owed
// all the paint covers of it and paints after; what it holds is kept or owed in the same way.
// `paintRect` and the rectangles kept: the painting window's client coordinates; `origin`: where
// `w`'s client area lies in them.
void ChildrenToKeepLocked(WindowRecord& w, const RECT& paintRect, POINT origin, std::vector<RECT>& keep) {
  for (HWND c : w.children) {
    WindowRecord* cw = FindQuiet(c);
    if (!cw || !(cw->style & WS_VISIBLE) || cw->redrawOff) continue;
    const RECT covered = Intersect(paintRect, OffsetRectBy(cw->window, origin.x, origin.y));
    if (Empty(covered)) continue;
    if (!cw->hasUpdate && !cw->region) {
      keep.push_back(covered);
      continue;
    }
    const POINT inner{origin.x + cw->window.left + cw->insets.left, origin.y + cw->window.top + cw->insets.top};
    if (cw->insets.left || cw->insets.top || cw->insets.right || cw->insets.bottom) cw->ncUpdate = true;
    RECT childRect = OffsetRectBy(covered, -inner.x, -inner.y);
    AddUpdateLocked(*cw, &childRect, true, false);
    if (!cw->hasUpdate) {  // only its frame was covered
      cw->hasUpdate = true;
      if (cw->queue) cw->queue->needPaint[cw->serial] = cw->hwnd;
    }
    ChildrenToKeepLocked(*cw, covered, inner, keep);
  }
}

// WS_CLIPSIBLINGS: the siblings above the window (earlier in its parent's list) are left out of
// its paint, whether or not they owe a paint themselves.
void SiblingsAboveToKeepLocked(WindowRecord& w, const RECT& paintRect, std::vector<RECT>& keep) {
  if (!(w.style & WS_CLIPSIBLINGS) || !w.parent) return;
  WindowRecord* parent = FindQuiet(w.parent);
  if (!parent) return;
  const int dx = w.window.left + w.insets.left, dy = w.window.top + w.insets.top;
  for (HWND s : parent->children) {
    if (s == w.hwnd) break;
    WindowRecord* sw = FindQuiet(s);
    if (!sw || !(sw->style & WS_VISIBLE)) continue;
    const RECT covered = Intersect(paintRect, OffsetRectBy(sw->window, -dx, -dy));
    if (!Empty(covered)) keep.push_back(covered);
  }
}

}  // namespace

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!paint) return nullptr;
  *paint = PAINTSTRUCT{};
  SurfaceTarget target;
  bool erase, frame;
  std::vector<RECT> keep;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return nullptr;
    ++w->paintCount;
    paint->rcPaint = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    erase = w->updateErase;
    frame = w->ncUpdate;
    w->ncUpdate = false;
    ClearUpdateLocked(*w);
    if (!Empty(paint->rcPaint)) {
      ChildrenToKeepLocked(*w, paint->rcPaint, POINT{0, 0}, keep);
      SiblingsAboveToKeepLocked(*w, paint->rcPaint, keep);
    }
    target = TargetLocked(*w, true);
    target.clip = Intersect(target.clip, OffsetRectBy(paint->rcPaint, target.origin.x, target.origin.y));
  }
  ResetRecording(hwnd);
  if (frame) SendMessage(hwnd, WM_NCPAINT, 1, 0);
  HDC dc = target.surface ? CreateSurfaceDC(target.surface, hwnd, target.origin, target.clip) : nullptr;
  ClipToWindowShape(dc, target);
  if (dc)
    for (const RECT& r : keep) ::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  paint->hdc = dc;
  paint->fErase = TRUE;
  if (erase && dc) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  if (paint->hdc) DeleteSurfaceDC(paint->hdc);
  RECT dirty{};
  HWND root = nullptr;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = FindQuiet(hwnd);
    if (!w) return TRUE;
    SurfaceTarget t = TargetLocked(*w, true);
    dirty = Intersect(t.clip, OffsetRectBy(paint->rcPaint, t.origin.x, t.origin.y));
    root = t.root;
  }
  if (root && !Empty(dirty)) CurrentDisplayBackend().Present(root, dirty);
  return TRUE;
}

namespace {

HDC ScreenDC() {
  static std::shared_ptr<WindowSurface> screen;
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  if (!screen) screen = CreateWindowSurface(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return CreateSurfaceDC(screen, nullptr, POINT{0, 0},
                         RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

HDC WindowDC(HWND hwnd, bool client) {
  if (!hwnd) return ScreenDC();
  SurfaceTarget t;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return nullptr;
    t = TargetLocked(*w, client);
  }
  HDC dc = t.surface ? CreateSurfaceDC(t.surface, hwnd, t.origin, t.clip, !client) : nullptr;
  ClipToWindowShape(dc, t);
  return dc;
}

}  // namespace

HDC GetDC(HWND hwnd) { return WindowDC(hwnd, true); }
HDC GetWindowDC(HWND hwnd) { return WindowDC(hwnd, false); }

int ReleaseDC(HWND hwnd, HDC dc) {
  if (!dc) return 0;
  DeleteSurfaceDC(dc);
  // Drawing outside a paint (a caption, a menu bar, a hover look) reaches the display too.
  RECT dirty{};
  HWND root = nullptr;
  if (hwnd) {
    std::lock_guard lock(System().mutex);
    if (WindowRecord* w = FindQuiet(hwnd)) {
      const SurfaceTarget t = TargetLocked(*w, false);
      dirty = t.clip;
      root = t.root;
    }
  }
  if (root && !Empty(dirty)) CurrentDisplayBackend().Present(root, dirty);
  return 1;
}

bool Platform::SaveWindowPng(HWND hwnd, const char* path) {
  SurfaceTarget t;
  {
    std::lock_guard lock(System().mutex);
    WindowRecord* w = Find(hwnd);
    if (!w) return false;
    t = TargetLocked(*w, false, true);
  }
  return t.surface && SaveSurfacePng(*t.surface, path, &t.clip);
}
