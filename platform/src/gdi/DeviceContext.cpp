// Device contexts: the DC table, window surfaces (the seam the window module paints through),
// memory DCs, saved states, object selection, attributes, mapping and clipping.
#include <pixman.h>

#include <algorithm>
#include <cstddef>
#include <atomic>
#include <cmath>
#include <strings.h>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gdi/GdiInternal.h"
#include "platform/LastError.h"
#include "platform/WindowApi.h"

namespace Platform {

WindowSurface::WindowSurface(int w, int h) : width(std::max(w, 1)), height(std::max(h, 1)) {
  surface = Gdi::CreateImageSurface(CAIRO_FORMAT_RGB24, width, height, false);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
}

WindowSurface::~WindowSurface() { cairo_surface_destroy(surface); }

std::shared_ptr<WindowSurface> CreateWindowSurface(int width, int height) {
  return std::make_shared<WindowSurface>(width, height);
}

void ResizeWindowSurface(WindowSurface& s, int width, int height) {
  width = std::max(width, 1), height = std::max(height, 1);
  if (width == s.width && height == s.height) return;
  cairo_surface_t* next = Gdi::CreateImageSurface(CAIRO_FORMAT_RGB24, width, height, false);
  cairo_t* cr = cairo_create(next);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, s.surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, 0, 0, std::min(width, s.width), std::min(height, s.height));
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s.surface);
  s.surface = next;
  s.width = width, s.height = height;
}

namespace Gdi {
namespace {

std::mutex& DcMutex() {
  static std::mutex m;
  return m;
}
// Counts DCs deleted: a thread's last checked DC stays valid while the count stands still.
std::atomic<uint64_t> g_dcsDeleted{0};
struct SLastCheckedDc {
  HDC handle = nullptr;
  uint64_t deleted = 0;
};
thread_local SLastCheckedDc t_lastCheckedDc;

std::unordered_set<DeviceContext*>& Dcs() {
  static auto* set = new std::unordered_set<DeviceContext*>();
  return *set;
}

std::mutex& RecordingMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<HWND, Recording>& Recordings() {
  static auto* map = new std::unordered_map<HWND, Recording>();
  return *map;
}

void SelectInitial(DeviceContext& dc) {
  dc.state.pen = static_cast<Pen*>(StockObject(BLACK_PEN));
  dc.state.brush = static_cast<Brush*>(StockObject(WHITE_BRUSH));
  dc.state.font = static_cast<Font*>(StockObject(SYSTEM_FONT));
  AddSelection(dc.state.pen);
  AddSelection(dc.state.brush);
  AddSelection(dc.state.font);
}

void ReleaseState(DcState& s) {
  RemoveSelection(s.pen);
  RemoveSelection(s.brush);
  RemoveSelection(s.font);
  if (s.clip) cairo_region_destroy(s.clip);
  s.clip = nullptr;
}

DcState CopyState(const DcState& s) {
  DcState copy = s;
  AddSelection(copy.pen);
  AddSelection(copy.brush);
  AddSelection(copy.font);
  if (s.clip) copy.clip = cairo_region_copy(s.clip);
  return copy;
}

HDC RegisterDc(DeviceContext* dc) {
  std::lock_guard lock(DcMutex());
  Dcs().insert(dc);
  return reinterpret_cast<HDC>(dc);
}

}  // namespace

DeviceContext* GetDc(HDC handle) {
  if (!handle) return nullptr;
  auto* dc = reinterpret_cast<DeviceContext*>(handle);
  // Every drawing call checks its DC: the last one of this thread is known without the table.
  SLastCheckedDc& last = t_lastCheckedDc;
  if (last.handle == handle && last.deleted == g_dcsDeleted.load(std::memory_order_acquire)) return dc;
  std::lock_guard lock(DcMutex());
  if (!Dcs().count(dc)) return nullptr;
  last.handle = handle;
  last.deleted = g_dcsDeleted.load(std::memory_order_relaxed);
  return dc;
}

cairo_surface_t* DeviceContext::Target() const {
  if (kind == DcKind::Surface) return surface->surface;
  // a DIB section's owner writes its pixels directly: cairo must not trust what it knew of them
  if (bitmap->dibSection) cairo_surface_mark_dirty(bitmap->surface);
  return bitmap->surface;
}
int DeviceContext::TargetWidth() const { return kind == DcKind::Surface ? surface->width : bitmap->width; }
int DeviceContext::TargetHeight() const { return kind == DcKind::Surface ? surface->height : bitmap->height; }

namespace {

// A window drawn into between its paints (a clock, a flashing cell) or a bitmap drawn into for
// ever would keep every item it was given, and each opaque fill walks them all: past this many
// items in one list, the older half goes. A single paint of any page stays far below it.
constexpr size_t kMostRecordedItems = 16384;

template <class Items>
void DropOlderHalf(Items& items) {
  if (items.size() > kMostRecordedItems) items.erase(items.begin(), items.begin() + items.size() / 2);
}

}  // namespace

Recording* DeviceContext::RecordingTarget() {
  Recording* rec = nullptr;
  if (kind == DcKind::Memory) {
    if (bitmap->stock) return nullptr;
    rec = &bitmap->recording;
  } else {
    if (!owner) return nullptr;
    std::lock_guard lock(RecordingMutex());
    rec = &Recordings()[owner];
  }
  DropOlderHalf(rec->texts);
  DropOlderHalf(rec->rects);
  DropOlderHalf(rec->lines);
  return rec;
}

cairo_region_t* DeviceContext::EffectiveClip() const {
  cairo_rectangle_int_t bounds;
  if (kind == DcKind::Surface) {
    // the surface's extent in device units, within the creation clip
    RECT r = limit;
    r.left = std::max<LONG>(r.left, -origin.x);
    r.top = std::max<LONG>(r.top, -origin.y);
    r.right = std::min<LONG>(r.right, surface->width - origin.x);
    r.bottom = std::min<LONG>(r.bottom, surface->height - origin.y);
    bounds = {r.left, r.top, std::max<int>(0, r.right - r.left), std::max<int>(0, r.bottom - r.top)};
  } else {
    bounds = {0, 0, bitmap->width, bitmap->height};
  }
  cairo_region_t* region = cairo_region_create_rectangle(&bounds);
  if (state.clip) cairo_region_intersect(region, state.clip);
  return region;
}

POINT ToDevice(const DeviceContext& dc, int x, int y) {
  const DcState& s = dc.state;
  if (s.mapMode == MM_TEXT)
    return POINT{x - s.windowOrg.x + s.viewportOrg.x, y - s.windowOrg.y + s.viewportOrg.y};
  return POINT{MulDiv(x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x,
               MulDiv(y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y};
}

RECT ToDevice(const DeviceContext& dc, const RECT& r) {
  const POINT a = ToDevice(dc, r.left, r.top), b = ToDevice(dc, r.right, r.bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

POINT ToLogical(const DeviceContext& dc, int x, int y) {
  const DcState& s = dc.state;
  if (s.mapMode == MM_TEXT)
    return POINT{x - s.viewportOrg.x + s.windowOrg.x, y - s.viewportOrg.y + s.windowOrg.y};
  return POINT{MulDiv(x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x,
               MulDiv(y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y};
}

int ScaleWidth(const DeviceContext& dc, int width) {
  if (dc.state.mapMode == MM_TEXT) return width;
  return std::abs(MulDiv(width, dc.state.viewportExt.cx, dc.state.windowExt.cx));
}

DeviceContext::~DeviceContext() { DropKeptContext(*this); }

void DropKeptContext(DeviceContext& dc) {
  if (dc.keptContext) cairo_destroy(dc.keptContext);
  dc.keptContext = nullptr;
  dc.keptClipped = false;
  if (dc.keptPixels) pixman_image_unref(dc.keptPixels);
  dc.keptPixels = nullptr;
  dc.keptPixelsChecked = false;
}

namespace {

// The one-rectangle clip of a DC without a clip region, intersected with `within`; false when
// the DC's own bounds are empty.
bool RectangularClipBounds(const DeviceContext& dc, const RECT* within, RECT& bounds) {
  if (dc.kind == DcKind::Surface) {
    bounds = dc.limit;
    bounds.left = std::max<LONG>(bounds.left, -dc.origin.x);
    bounds.top = std::max<LONG>(bounds.top, -dc.origin.y);
    bounds.right = std::min<LONG>(bounds.right, dc.surface->width - dc.origin.x);
    bounds.bottom = std::min<LONG>(bounds.bottom, dc.surface->height - dc.origin.y);
  } else {
    bounds = RECT{0, 0, dc.bitmap->width, dc.bitmap->height};
  }
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return false;
  if (within) {
    // the intersection of two rectangles is one rectangle
    bounds.left = std::max(bounds.left, within->left);
    bounds.top = std::max(bounds.top, within->top);
    bounds.right = std::max(bounds.left, std::min(bounds.right, within->right));
    bounds.bottom = std::max(bounds.top, std::min(bounds.bottom, within->bottom));
  }
  return true;
}

// What lands inside the clip needs none (cairo then takes its unclipped paths).
bool DrawnInside(const RECT* drawn, const RECT& bounds) {
  return drawn && drawn->left >= bounds.left && drawn->top >= bounds.top && drawn->right <= bounds.right &&
         drawn->bottom <= bounds.bottom;
}

}  // namespace

cairo_t* BeginKeptDraw(DeviceContext& dc, const RECT* within, RECT* extents, const RECT* drawn) {
  if (dc.state.clip) return BeginDrawWithin(dc, within, extents, drawn);
  RECT bounds;
  if (!RectangularClipBounds(dc, within, bounds)) return nullptr;
  cairo_surface_t* target = dc.Target();
  // The kept context holds a reference to its target, so a new target never shares its address.
  if (dc.keptContext && cairo_get_target(dc.keptContext) != target) DropKeptContext(dc);
  if (!dc.keptContext) {
    dc.keptContext = cairo_create(target);
    if (dc.kind == DcKind::Surface) cairo_translate(dc.keptContext, dc.origin.x, dc.origin.y);
    cairo_set_antialias(dc.keptContext, CAIRO_ANTIALIAS_NONE);
  }
  cairo_t* cr = dc.keptContext;
  if (!DrawnInside(drawn, bounds)) {
    cairo_rectangle(cr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    cairo_clip(cr);
    dc.keptClipped = true;
  }
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) bounds = RECT{0, 0, 0, 0};
  if (extents) *extents = bounds;
  return cr;
}

void EndKeptDraw(DeviceContext& dc, cairo_t* cr) {
  if (cr != dc.keptContext) return EndDraw(cr);
  if (dc.keptClipped) cairo_reset_clip(cr);
  dc.keptClipped = false;
}

cairo_t* BeginDrawWithin(DeviceContext& dc, const RECT* within, RECT* extents, const RECT* drawn) {
  if (dc.state.clip) {
    // a clip region: the general path
    cairo_t* cr = BeginDraw(dc);
    if (!cr) return nullptr;
    if (within) {
      cairo_rectangle(cr, within->left, within->top, within->right - within->left, within->bottom - within->top);
      cairo_clip(cr);
    }
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    if (extents) *extents = RECT{LONG(std::floor(x1)), LONG(std::floor(y1)), LONG(std::ceil(x2)), LONG(std::ceil(y2))};
    return cr;
  }
  // No clip region (the usual case for text): the clip is one rectangle, worked out without
  // making regions, which counts when a page draws thousands of texts.
  RECT bounds;
  if (!RectangularClipBounds(dc, within, bounds)) return nullptr;
  cairo_t* cr = cairo_create(dc.Target());
  if (dc.kind == DcKind::Surface) cairo_translate(cr, dc.origin.x, dc.origin.y);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (!DrawnInside(drawn, bounds)) {
    cairo_rectangle(cr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    cairo_clip(cr);
  }
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) bounds = RECT{0, 0, 0, 0};
  if (extents) *extents = bounds;
  return cr;
}

cairo_t* BeginDraw(DeviceContext& dc) {
  cairo_region_t* clip = dc.EffectiveClip();
  if (cairo_region_is_empty(clip)) {
    cairo_region_destroy(clip);
    return nullptr;
  }
  cairo_t* cr = cairo_create(dc.Target());
  if (dc.kind == DcKind::Surface) cairo_translate(cr, dc.origin.x, dc.origin.y);
  const int n = cairo_region_num_rectangles(clip);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(clip, i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  cairo_clip(cr);
  cairo_region_destroy(clip);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

void EndDraw(cairo_t* cr) {
  if (cr) cairo_destroy(cr);
}

void SetSourceColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

COLORREF BrushColor(const DeviceContext& dc, const Brush* brush) {
  return brush->dcBrush ? dc.state.dcBrushColor : brush->color;
}
COLORREF PenColor(const DeviceContext& dc, const Pen* pen) {
  return pen->dcPen ? dc.state.dcPenColor : pen->color;
}

static bool Covers(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

void RecordFill(DeviceContext& dc, const RECT& asked, COLORREF color, bool addRect) {
  Recording* rec = dc.RecordingTarget();
  if (!rec || asked.right <= asked.left || asked.bottom <= asked.top) return;
  // What the clip let through is what was painted: only that hides what was drawn before, and
  // only that much of the fill is seen.
  cairo_region_t* painted = dc.EffectiveClip();
  const cairo_rectangle_int_t area{asked.left, asked.top, asked.right - asked.left, asked.bottom - asked.top};
  cairo_region_intersect_rectangle(painted, &area);
  if (cairo_region_is_empty(painted)) {
    cairo_region_destroy(painted);
    return;
  }
  cairo_rectangle_int_t extents;
  cairo_region_get_extents(painted, &extents);
  const RECT r{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
  const bool whole = cairo_region_num_rectangles(painted) == 1;
  auto hides = [&](const RECT& x) {
    if (whole) return Covers(r, x);
    const cairo_rectangle_int_t box{x.left, x.top, x.right - x.left, x.bottom - x.top};
    return cairo_region_contains_rectangle(painted, &box) == CAIRO_REGION_OVERLAP_IN;
  };
  if (dc.kind == DcKind::Memory && dc.bitmap && hides(RECT{0, 0, dc.bitmap->width, dc.bitmap->height})) {
    // The whole bitmap is painted over: nothing drawn before shows, also lines that ran along or
    // past its edges (whose recorded extent reaches beyond the bitmap).
    rec->texts.clear();
    rec->rects.clear();
    rec->lines.clear();
  }
  auto& texts = rec->texts;
  texts.erase(std::remove_if(texts.begin(), texts.end(), [&](const RecordedText& t) { return hides(t.bounds); }),
              texts.end());
  auto& rects = rec->rects;
  rects.erase(std::remove_if(rects.begin(), rects.end(), [&](const RecordedRect& x) { return hides(x.rect); }),
              rects.end());
  // A line's pixels are covered when both its ends are.
  auto& lines = rec->lines;
  const LineEndsIn ends(r);
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [&](const RecordedLine& l) {
                               return ends(l) == 3u && (whole || (cairo_region_contains_point(painted, l.from.x, l.from.y) &&
                                                                  cairo_region_contains_point(painted, l.to.x, l.to.y)));
                             }),
              lines.end());
  cairo_region_destroy(painted);
  if (addRect) rec->rects.push_back(RecordedRect{r, color & 0xFFFFFF});
}

LineEndsIn::LineEndsIn(const RECT& r) {
  static_assert(offsetof(RecordedLine, to) == offsetof(RecordedLine, from) + 2 * sizeof(LONG) && sizeof(LONG) == 4,
                "a line's two ends are four consecutive 32-bit coordinates");
  const int width = int(uint32_t(r.right) - uint32_t(r.left)), height = int(uint32_t(r.bottom) - uint32_t(r.top));
#if defined(__SSE2__)
  m_sign = _mm_set1_epi32(int(0x80000000u));
  m_origin = _mm_setr_epi32(r.left, r.top, r.left, r.top);
  m_limit = _mm_xor_si128(_mm_setr_epi32(width, height, width, height), m_sign);
#else
  m_left = uint32_t(r.left), m_top = uint32_t(r.top), m_width = uint32_t(width), m_height = uint32_t(height);
#endif
}

void RecordLine(DeviceContext& dc, POINT from, POINT to, COLORREF color, int width, int style) {
  Recording* rec = dc.RecordingTarget();
  if (!rec) return;
  rec->lines.push_back(RecordedLine{from, to, color & 0xFFFFFF, width, style});
  if (TextFitLogOn() && !rec->texts.empty()) NoteLineOverTexts(dc, *rec, from, to, width);
}

Font* CurrentFont(const DeviceContext& dc) { return dc.state.font; }

}  // namespace Gdi

HDC CreateSurfaceDC(const std::shared_ptr<WindowSurface>& surface, HWND owner, POINT origin, RECT clip,
                    bool wholeWindow) {
  if (!surface) return nullptr;
  auto* dc = new Gdi::DeviceContext();
  dc->kind = Gdi::DcKind::Surface;
  dc->surface = surface;
  dc->owner = owner;
  dc->wholeWindow = wholeWindow;
  dc->origin = origin;
  dc->limit = RECT{clip.left - origin.x, clip.top - origin.y, clip.right - origin.x, clip.bottom - origin.y};
  Gdi::SelectInitial(*dc);
  return Gdi::RegisterDc(dc);
}

void DeleteSurfaceDC(HDC handle) {
  HWND owner = nullptr;
  if (Gdi::TextFitLogOn())
    if (Gdi::DeviceContext* d = Gdi::GetDc(handle)) owner = d->owner;
  ::DeleteDC(handle);
  // A window's paint ends over its parents' texts and under its children: what it hides of
  // theirs, and what they hide of the texts it drew.
  if (owner) {
    Gdi::NoteWindowOverTexts(owner);
    for (HWND child = ::GetWindow(owner, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      Gdi::NoteWindowOverTexts(child);
  }
}

void ResetRecording(HWND owner) {
  // Windows come and go all day (tips, pop-ups, dialogs): whenever the recordings have doubled,
  // those of windows gone are dropped, looked up outside the lock (the window table's lock never
  // nests in it).
  static size_t sweepAt = 256;  // under the recording lock
  std::vector<HWND> kept;
  {
    std::lock_guard lock(Gdi::RecordingMutex());
    auto& recordings = Gdi::Recordings();
    recordings[owner] = Recording{};
    if (recordings.size() < sweepAt) return;
    kept.reserve(recordings.size());
    for (const auto& entry : recordings) kept.push_back(entry.first);
  }
  std::vector<HWND> gone;
  for (HWND window : kept)
    if (window != owner && !::IsWindow(window)) gone.push_back(window);
  std::lock_guard lock(Gdi::RecordingMutex());
  auto& recordings = Gdi::Recordings();
  for (HWND window : gone) recordings.erase(window);
  sweepAt = std::max<size_t>(256, 2 * recordings.size());
}

Recording GetRecording(HWND window) {
  std::lock_guard lock(Gdi::RecordingMutex());
  auto it = Gdi::Recordings().find(window);
  return it == Gdi::Recordings().end() ? Recording{} : it->second;
}

Recording GetBitmapRecording(HBITMAP bitmap) {
  auto* b = Gdi::As<Gdi::Bitmap>(bitmap, Gdi::Kind::Bitmap);
  return b ? b->recording : Recording{};
}

void ClearAllRecordings() {
  std::lock_guard lock(Gdi::RecordingMutex());
  Gdi::Recordings().clear();
}

const RecordedText* Recording::FindText(std::string_view text) const {
  for (const auto& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

std::vector<const RecordedText*> Recording::TextsContaining(std::string_view part) const {
  std::vector<const RecordedText*> out;
  for (const auto& t : texts)
    if (t.text.find(part) != std::string::npos) out.push_back(&t);
  return out;
}

}  // namespace Platform

using namespace Platform::Gdi;
using Platform::Gdi::Pen;
using Platform::Gdi::Brush;
using Platform::Gdi::Font;
using Platform::Gdi::Bitmap;
using Platform::Gdi::Region;

HDC CreateCompatibleDC(HDC reference) {
  if (reference && !GetDc(reference)) return SetLastError(ERROR_INVALID_HANDLE), nullptr;
  auto* dc = new DeviceContext();
  dc->kind = DcKind::Memory;
  dc->bitmap = StockBitmap();
  if (const DeviceContext* like = reference ? GetDc(reference) : nullptr) {
    dc->paintedWindow = like->owner ? like->owner : like->paintedWindow;
    dc->paintedWindowFrame = like->owner ? like->wholeWindow : like->paintedWindowFrame;
  }
  SelectInitial(*dc);
  return RegisterDc(dc);
}

namespace Platform::Gdi {
Bitmap* NewBitmap(int width, int height, bool argb, int bitsPixel);
int ScreenWidth();
int ScreenHeight();
}  // namespace Platform::Gdi

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
  const char* name = driver ? driver : device;
  if (!name || strcasecmp(name, "DISPLAY") != 0) return SetLastError(ERROR_INVALID_PARAMETER), nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  auto* screen = NewBitmap(ScreenWidth(), ScreenHeight(), false, 32);
  if (!screen) return dc;
  cairo_t* cr = cairo_create(screen->surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  SelectObject(dc, static_cast<Object*>(screen));
  DeleteObject(static_cast<Object*>(screen));  // freed with the DC
  return dc;
}

BOOL DeleteDC(HDC handle) {
  DeviceContext* d;
  {
    std::lock_guard lock(DcMutex());
    d = reinterpret_cast<DeviceContext*>(handle);
    if (!handle || !Dcs().erase(d)) return SetLastError(ERROR_INVALID_HANDLE), FALSE;
    g_dcsDeleted.fetch_add(1, std::memory_order_release);
  }
  for (auto& s : d->saved) ReleaseState(s);
  ReleaseState(d->state);
  if (d->kind == DcKind::Memory && d->bitmap) {
    if (!d->bitmap->stock) d->bitmap->selectedInto = nullptr;  // the stock one is every DC's: never written
    RemoveSelection(d->bitmap);
  }
  delete d;
  return TRUE;
}

int SaveDC(HDC dc) {
  DC_OR(dc, 0);
  d->saved.push_back(CopyState(d->state));
  return int(d->saved.size());
}

BOOL RestoreDC(HDC dc, int saved) {
  DC_OR(dc, FALSE);
  const int count = int(d->saved.size());
  const int level = saved < 0 ? count + saved + 1 : saved;
  if (level < 1 || level > count) return FALSE;
  while (int(d->saved.size()) > level) {
    ReleaseState(d->saved.back());
    d->saved.pop_back();
  }
  ReleaseState(d->state);
  d->state = d->saved.back();  // the selections move with the state
  d->saved.pop_back();
  return TRUE;
}

namespace {
// Puts `object` in the DC's slot and hands back what was there; the old one's deferred delete
// may happen now.
template <class T>
HGDIOBJ Reselect(T*& slot, T* object) {
  T* old = slot;
  AddSelection(object);
  slot = object;
  RemoveSelection(old);
  return old;
}
}  // namespace

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
  DC_OR(dc, nullptr);
  // One look-up in the object table for any kind: layers are selected in and out on every paint.
  Object* object = LookupUsable(handle);
  const Kind kind = object ? object->kind : Kind::Palette;
  if (kind == Kind::Pen) return Reselect(d->state.pen, static_cast<Pen*>(object));
  if (kind == Kind::Brush) return Reselect(d->state.brush, static_cast<Brush*>(object));
  if (kind == Kind::Font) return Reselect(d->state.font, static_cast<Font*>(object));
  if (kind == Kind::Bitmap) {
    auto* b = static_cast<Bitmap*>(object);
    if (d->kind != DcKind::Memory) return nullptr;
    if (b == d->bitmap) return b;
    if (b->selectedInto && b->selectedInto != d && !b->stock) return nullptr;  // one DC at a time
    Bitmap* old = d->bitmap;
    DropKeptContext(*d);
    AddSelection(b);
    if (!b->stock) b->selectedInto = d;
    d->bitmap = b;
    if (!old->stock) old->selectedInto = nullptr;
    RemoveSelection(old);
    return old;
  }
  if (kind == Kind::Region)
    return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(dc, reinterpret_cast<HRGN>(object))));
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DC_OR(dc, nullptr);
  switch (type) {
    case OBJ_PEN: return d->state.pen;
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_FONT: return d->state.font;
    case OBJ_BITMAP: return d->kind == DcKind::Memory ? d->bitmap : nullptr;
    default: return nullptr;
  }
}

// Attributes -----------------------------------------------------------------------------------

#define ATTRIBUTE(Type, Name, field, failure)  \
  Type Set##Name(HDC dc, Type value) {         \
    DC_OR(dc, failure);                        \
    Type old = d->state.field;                 \
    d->state.field = value;                    \
    return old;                                \
  }                                            \
  Type Get##Name(HDC dc) {                     \
    DC_OR(dc, failure);                        \
    return d->state.field;                     \
  }

template <class T>
static T GetState(HDC dc, T DcState::*field, T failure) {
  DC_OR(dc, failure);
  return d->state.*field;
}

// Colours keep only their red, green and blue.
static COLORREF SetColour(HDC dc, COLORREF DcState::*field, COLORREF color) {
  DC_OR(dc, CLR_INVALID);
  return std::exchange(d->state.*field, color & 0xFFFFFF);
}

// A mode the caller found invalid leaves the state alone and gives 0.
static int SetMode(HDC dc, int DcState::*field, int mode, bool valid) {
  DC_OR(dc, 0);
  if (!valid) return 0;
  return std::exchange(d->state.*field, mode);
}

COLORREF SetTextColor(HDC dc, COLORREF color) { return SetColour(dc, &DcState::textColor, color); }
COLORREF GetTextColor(HDC dc) { return GetState(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return SetColour(dc, &DcState::bkColor, color); }
COLORREF GetBkColor(HDC dc) { return GetState(dc, &DcState::bkColor, CLR_INVALID); }
int SetBkMode(HDC dc, int mode) {
  return SetMode(dc, &DcState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE);
}
int GetBkMode(HDC dc) { return GetState(dc, &DcState::bkMode, 0); }
ATTRIBUTE(UINT, TextAlign, textAlign, 0xFFFFFFFFu)
int SetROP2(HDC dc, int rop2) { return SetMode(dc, &DcState::rop2, rop2, rop2 >= R2_BLACK && rop2 <= R2_WHITE); }
int GetROP2(HDC dc) { return GetState(dc, &DcState::rop2, 0); }
ATTRIBUTE(int, StretchBltMode, stretchMode, 0)
ATTRIBUTE(int, PolyFillMode, polyFillMode, 0)

int SetTextCharacterExtra(HDC dc, int extra) {
  DC_OR(dc, 0x80000000);
  int old = d->state.charExtra;
  d->state.charExtra = extra;
  return old;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  DC_OR(dc, FALSE);
  if (previous) *previous = d->state.brushOrg;
  d->state.brushOrg = POINT{x, y};
  return TRUE;
}

COLORREF SetDCBrushColor(HDC dc, COLORREF color) { return SetColour(dc, &DcState::dcBrushColor, color); }
COLORREF SetDCPenColor(HDC dc, COLORREF color) { return SetColour(dc, &DcState::dcPenColor, color); }

// Mapping ------------------------------------------------------------------------------------

int SetMapMode(HDC dc, int mode) {
  DC_OR(dc, 0);
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = d->state.mapMode;
  d->state.mapMode = mode;
  switch (mode) {
    case MM_TEXT:
      d->state.windowExt = d->state.viewportExt = SIZE{1, 1};
      break;
    case MM_LOMETRIC:  // 0.1 mm; y up
      d->state.windowExt = SIZE{254, 254}, d->state.viewportExt = SIZE{96, -96};
      break;
    case MM_HIMETRIC:
      d->state.windowExt = SIZE{2540, 2540}, d->state.viewportExt = SIZE{96, -96};
      break;
    case MM_LOENGLISH:
      d->state.windowExt = SIZE{100, 100}, d->state.viewportExt = SIZE{96, -96};
      break;
    case MM_HIENGLISH:
      d->state.windowExt = SIZE{1000, 1000}, d->state.viewportExt = SIZE{96, -96};
      break;
    case MM_TWIPS:
      d->state.windowExt = SIZE{1440, 1440}, d->state.viewportExt = SIZE{96, -96};
      break;
    default:
      break;  // isotropic/anisotropic keep the current extents
  }
  return old;
}

int GetMapMode(HDC dc) { return GetState(dc, &DcState::mapMode, 0); }

static BOOL SetPoint(HDC dc, POINT DcState::*field, int x, int y, bool offset, LPPOINT previous) {
  DC_OR(dc, FALSE);
  POINT& p = d->state.*field;
  if (previous) *previous = p;
  p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT prev) { return SetPoint(dc, &DcState::windowOrg, x, y, false, prev); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT prev) { return SetPoint(dc, &DcState::viewportOrg, x, y, false, prev); }
BOOL OffsetWindowOrgEx(HDC dc, int x, int y, LPPOINT prev) { return SetPoint(dc, &DcState::windowOrg, x, y, true, prev); }
BOOL OffsetViewportOrgEx(HDC dc, int x, int y, LPPOINT prev) {
  return SetPoint(dc, &DcState::viewportOrg, x, y, true, prev);
}
// A null out leaves only the handle's check.
template <class T>
static BOOL CopyState(HDC dc, T DcState::*field, T* out) {
  DC_OR(dc, FALSE);
  if (out) *out = d->state.*field;
  return TRUE;
}

BOOL GetWindowOrgEx(HDC dc, LPPOINT p) { return CopyState(dc, &DcState::windowOrg, p); }
BOOL GetViewportOrgEx(HDC dc, LPPOINT p) { return CopyState(dc, &DcState::viewportOrg, p); }

static BOOL SetExtent(HDC dc, bool window, int x, int y, LPSIZE previous) {
  DC_OR(dc, FALSE);
  SIZE& s = window ? d->state.windowExt : d->state.viewportExt;
  if (previous) *previous = s;
  // Extents only apply in the scalable modes; elsewhere the call succeeds and changes nothing.
  if (d->state.mapMode != MM_ISOTROPIC && d->state.mapMode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  s = SIZE{x, y};
  if (d->state.mapMode == MM_ISOTROPIC) {
    // keep one unit the same size on both axes: shrink the larger viewport extent
    SIZE& we = d->state.windowExt;
    SIZE& ve = d->state.viewportExt;
    const double sx = double(ve.cx) / we.cx, sy = double(ve.cy) / we.cy;
    if (std::abs(sx) < std::abs(sy)) ve.cy = LONG(std::lround(we.cy * std::abs(sx) * (sy < 0 ? -1 : 1)));
    else ve.cx = LONG(std::lround(we.cx * std::abs(sy) * (sx < 0 ? -1 : 1)));
  }
  return TRUE;
}

BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE prev) { return SetExtent(dc, true, x, y, prev); }
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE prev) { return SetExtent(dc, false, x, y, prev); }
BOOL GetWindowExtEx(HDC dc, LPSIZE s) { return CopyState(dc, &DcState::windowExt, s); }
BOOL GetViewportExtEx(HDC dc, LPSIZE s) { return CopyState(dc, &DcState::viewportExt, s); }

BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
  DC_OR(dc, FALSE);
  for (int i = 0; i < count; ++i) points[i] = ToDevice(*d, points[i].x, points[i].y);
  return TRUE;
}
BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
  DC_OR(dc, FALSE);
  for (int i = 0; i < count; ++i) points[i] = ToLogical(*d, points[i].x, points[i].y);
  return TRUE;
}

// Clipping -----------------------------------------------------------------------------------

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

static int ClipKind(DeviceContext* d) {
  cairo_region_t* r = d->EffectiveClip();
  const int n = cairo_region_num_rectangles(r);
  cairo_region_destroy(r);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  DC_OR(dc, RGN_ERROR);
  auto* r = As<Region>(region, Kind::Region);
  if (!r) {
    if (region || mode != RGN_COPY) return RGN_ERROR;
    if (d->state.clip) cairo_region_destroy(d->state.clip);
    d->state.clip = nullptr;
    return ClipKind(d);
  }
  // The region is given in device units; the DC keeps its own copy.
  cairo_region_t* next = cairo_region_copy(r->region);
  if (mode != RGN_COPY && d->state.clip) {
    cairo_region_t* current = cairo_region_copy(d->state.clip);
    switch (mode) {
      case RGN_AND: cairo_region_intersect(current, next); break;
      case RGN_OR: cairo_region_union(current, next); break;
      case RGN_XOR: cairo_region_xor(current, next); break;
      case RGN_DIFF: cairo_region_subtract(current, next); break;
      default: break;
    }
    cairo_region_destroy(next);
    next = current;
  } else if (mode == RGN_DIFF && !d->state.clip) {
    cairo_region_t* all = d->EffectiveClip();
    cairo_region_subtract(all, next);
    cairo_region_destroy(next);
    next = all;
  }
  if (d->state.clip) cairo_region_destroy(d->state.clip);
  d->state.clip = next;
  return ClipKind(d);
}

static cairo_region_t* CurrentClipOrAll(DeviceContext* d) {
  return d->state.clip ? cairo_region_copy(d->state.clip) : d->EffectiveClip();
}

// The rectangle is logical; the clip is kept in device units.
static int CombineClipRect(HDC dc, const RECT& logical,
                           cairo_status_t (*combine)(cairo_region_t*, const cairo_rectangle_int_t*)) {
  DC_OR(dc, RGN_ERROR);
  const RECT r = ToDevice(*d, logical);
  cairo_rectangle_int_t cr{r.left, r.top, r.right - r.left, r.bottom - r.top};
  cairo_region_t* clip = CurrentClipOrAll(d);
  combine(clip, &cr);
  if (d->state.clip) cairo_region_destroy(d->state.clip);
  d->state.clip = clip;
  return ClipKind(d);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClipRect(dc, RECT{left, top, right, bottom}, cairo_region_intersect_rectangle);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClipRect(dc, RECT{left, top, right, bottom}, cairo_region_subtract_rectangle);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
  DC_OR(dc, RGN_ERROR);
  if (d->state.clip) {
    const int sx = ScaleWidth(*d, dx), sy = d->state.mapMode == MM_TEXT ? dy : MulDiv(dy, d->state.viewportExt.cy, d->state.windowExt.cy);
    cairo_region_translate(d->state.clip, sx, sy);
  }
  return ClipKind(d);
}

int GetClipBox(HDC dc, LPRECT box) {
  DC_OR(dc, RGN_ERROR);
  cairo_region_t* r = d->EffectiveClip();
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r, &e);
  const int n = cairo_region_num_rectangles(r);
  cairo_region_destroy(r);
  if (box) {
    if (n == 0) {
      *box = RECT{0, 0, 0, 0};
    } else {
      const POINT a = ToLogical(*d, e.x, e.y), b = ToLogical(*d, e.x + e.width, e.y + e.height);
      *box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
  }
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int GetClipRgn(HDC dc, HRGN region) {
  DC_OR(dc, -1);
  auto* r = As<Region>(region, Kind::Region);
  if (!r) return -1;
  if (!d->state.clip) return 0;
  cairo_region_destroy(r->region);
  r->region = cairo_region_copy(d->state.clip);
  return 1;
}

BOOL PtVisible(HDC dc, int x, int y) {
  DC_OR(dc, FALSE);
  const POINT p = ToDevice(*d, x, y);
  cairo_region_t* r = d->EffectiveClip();
  const bool in = cairo_region_contains_point(r, p.x, p.y);
  cairo_region_destroy(r);
  return in;
}

BOOL RectVisible(HDC dc, const RECT* rect) {
  DC_OR(dc, FALSE);
  if (!rect) return FALSE;
  const RECT dr = ToDevice(*d, *rect);
  cairo_rectangle_int_t cr{dr.left, dr.top, dr.right - dr.left, dr.bottom - dr.top};
  cairo_region_t* r = d->EffectiveClip();
  const bool in = cairo_region_contains_rectangle(r, &cr) != CAIRO_REGION_OVERLAP_OUT;
  cairo_region_destroy(r);
  return in;
}

#undef ATTRIBUTE
