// The GDI object table, stock objects, and creation, query and deletion of pens, brushes,
// fonts, bitmaps and regions.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "gdi/GdiInternal.h"
#include "platform/LastError.h"

namespace Platform::Gdi {
namespace {

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<const void*>& Table() {
  static auto* table = new std::unordered_set<const void*>();
  return *table;
}

}  // namespace

Brush::~Brush() {
  if (pattern) cairo_surface_destroy(pattern);
}
Bitmap::~Bitmap() {
  if (surface) cairo_surface_destroy(surface);
}
Region::~Region() {
  if (region) cairo_region_destroy(region);
}
Icon::~Icon() {
  if (surface) cairo_surface_destroy(surface);
}

void Register(Object* object) {
  std::lock_guard lock(TableMutex());
  Table().insert(object);
}

bool IsLive(const void* handle) {
  if (!handle) return false;
  std::lock_guard lock(TableMutex());
  return Table().count(handle) != 0;
}

Object* Lookup(const void* handle, Kind kind) {
  if (!handle) return nullptr;
  std::lock_guard lock(TableMutex());
  if (!Table().count(handle)) return nullptr;
  auto* object = static_cast<Object*>(const_cast<void*>(handle));
  if (object->kind != kind || (object->deletePending && object->selections == 0)) return nullptr;
  return object;
}

Object* LookupUsable(const void* handle) {
  if (!handle) return nullptr;
  std::lock_guard lock(TableMutex());
  if (!Table().count(handle)) return nullptr;
  auto* object = static_cast<Object*>(const_cast<void*>(handle));
  if (object->deletePending && object->selections == 0) return nullptr;
  return object;
}

static Object* LookupAny(const void* handle) {
  if (!handle) return nullptr;
  std::lock_guard lock(TableMutex());
  if (!Table().count(handle)) return nullptr;
  return static_cast<Object*>(const_cast<void*>(handle));
}

void Destroy(Object* object) {
  {
    std::lock_guard lock(TableMutex());
    Table().erase(object);
  }
  delete object;
}

void AddSelection(Object* object) {
  if (object) object->selections++;
}

void RemoveSelection(Object* object) {
  if (!object) return;
  int left = object->selections.fetch_sub(1) - 1;
  if (left < 0) {  // an unbalanced removal: keep the count at zero
    object->selections.fetch_add(1);
    left = 0;
  }
  if (left == 0 && object->deletePending) Destroy(object);
}

static cairo_surface_t* NewSurface(cairo_format_t format, int width, int height) {
  cairo_surface_t* s = CreateImageSurface(format, std::max(width, 1), std::max(height, 1), true);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;  // zero-filled
}

Bitmap* NewBitmap(int width, int height, bool argb, int bitsPixel) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  cairo_surface_t* s = NewSurface(argb ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  if (!s) return nullptr;
  cairo_surface_mark_dirty(s);  // never "known clear": callers may write the memory directly
  auto* b = Create<Bitmap>();
  b->surface = s;
  b->width = width;
  b->height = height;
  b->bitsPixel = bitsPixel;
  return b;
}

Bitmap* StockBitmap() {
  static Bitmap* stock = [] {
    auto* b = NewBitmap(1, 1, false, 1);
    b->stock = true;
    return b;
  }();
  return stock;
}

DWORD SysColor(int index);

Object* StockObject(int which) {
  static Object* objects[20] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    auto brush = [](UINT style, COLORREF color) {
      auto* b = Create<Brush>();
      b->style = style;
      b->color = color;
      b->stock = true;
      return b;
    };
    auto pen = [](int style, COLORREF color) {
      auto* p = Create<Pen>();
      p->style = style;
      p->fullStyle = DWORD(style);
      p->color = color;
      p->stock = true;
      return p;
    };
    auto font = [](const char* face, LONG height, BYTE pitch) {
      auto* f = Create<Font>();
      f->log.lfHeight = height;
      f->log.lfWeight = FW_NORMAL;
      f->log.lfCharSet = CHINESEBIG5_CHARSET;
      f->log.lfPitchAndFamily = pitch;
      std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
      f->stock = true;
      return f;
    };
    objects[WHITE_BRUSH] = brush(BS_SOLID, 0xFFFFFF);
    objects[LTGRAY_BRUSH] = brush(BS_SOLID, 0xC0C0C0);
    objects[GRAY_BRUSH] = brush(BS_SOLID, 0x808080);
    objects[DKGRAY_BRUSH] = brush(BS_SOLID, 0x404040);
    objects[BLACK_BRUSH] = brush(BS_SOLID, 0x000000);
    objects[NULL_BRUSH] = brush(BS_NULL, 0);
    objects[WHITE_PEN] = pen(PS_SOLID, 0xFFFFFF);
    objects[BLACK_PEN] = pen(PS_SOLID, 0);
    objects[NULL_PEN] = pen(PS_NULL, 0);
    objects[OEM_FIXED_FONT] = font("Terminal", 12, FIXED_PITCH | FF_MODERN);
    objects[ANSI_FIXED_FONT] = font("Courier New", 13, FIXED_PITCH | FF_MODERN);
    objects[ANSI_VAR_FONT] = font("MS Sans Serif", 13, VARIABLE_PITCH | FF_SWISS);
    objects[SYSTEM_FONT] = font("System", 16, VARIABLE_PITCH | FF_SWISS);
    objects[DEVICE_DEFAULT_FONT] = font("System", 16, VARIABLE_PITCH | FF_SWISS);
    objects[SYSTEM_FIXED_FONT] = font("FixedSys", 16, FIXED_PITCH | FF_MODERN);
    objects[DEFAULT_GUI_FONT] = font("新細明體", -12, VARIABLE_PITCH | FF_SWISS);
    auto* dcBrush = brush(BS_SOLID, 0xFFFFFF);
    dcBrush->dcBrush = true;
    objects[DC_BRUSH] = dcBrush;
    auto* dcPen = pen(PS_SOLID, 0);
    dcPen->dcPen = true;
    objects[DC_PEN] = dcPen;
  });
  if (which < 0 || which >= 20) return nullptr;
  return objects[which];
}

Brush* SysColorBrush(int index) {
  static Brush* brushes[31] = {};
  static std::mutex m;
  if (index < 0 || index > 30) return nullptr;
  std::lock_guard lock(m);
  if (!brushes[index]) {
    auto* b = Create<Brush>();
    b->color = SysColor(index);
    b->sysColor = index;
    b->stock = true;
    brushes[index] = b;
  }
  return brushes[index];
}

// Regions ------------------------------------------------------------------------------------

static cairo_region_t* RowSpansRegion(int top, int bottom, const std::function<bool(int, double&, double&)>& span) {
  cairo_region_t* r = cairo_region_create();
  for (int y = top; y < bottom; ++y) {
    double x0, x1;
    if (!span(y, x0, x1)) continue;
    int l = int(std::ceil(x0 - 0.5)), rr = int(std::floor(x1 - 0.5)) + 1;
    if (rr > l) {
      cairo_rectangle_int_t rect{l, y, rr - l, 1};
      cairo_region_union_rectangle(r, &rect);
    }
  }
  return r;
}

cairo_region_t* EllipseRegion(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  if (rx <= 0 || ry <= 0) return cairo_region_create();
  return RowSpansRegion(top, bottom, [&](int y, double& x0, double& x1) {
    const double dy = (y + 0.5 - cy) / ry;
    if (dy * dy > 1) return false;
    const double dx = rx * std::sqrt(1 - dy * dy);
    x0 = cx - dx, x1 = cx + dx;
    return true;
  });
}

cairo_region_t* RoundRectRegion(int left, int top, int right, int bottom, int ew, int eh) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const double rx = std::min(std::abs(ew), right - left) / 2.0, ry = std::min(std::abs(eh), bottom - top) / 2.0;
  return RowSpansRegion(top, bottom, [&](int y, double& x0, double& x1) {
    const double py = y + 0.5;
    double inset = 0;
    if (ry > 0 && rx > 0) {
      double d = 0;
      if (py < top + ry) d = (top + ry - py) / ry;
      else if (py > bottom - ry) d = (py - (bottom - ry)) / ry;
      if (d > 1) return false;
      inset = rx - rx * std::sqrt(1 - d * d);
    }
    x0 = left + inset, x1 = right - inset;
    return true;
  });
}

cairo_region_t* PolygonRegion(const POINT* points, int count, bool winding) {
  if (count < 3) return cairo_region_create();
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) top = std::min<int>(top, points[i].y), bottom = std::max<int>(bottom, points[i].y);
  cairo_region_t* r = cairo_region_create();
  std::vector<std::pair<double, int>> xs;
  for (int y = top; y < bottom; ++y) {
    const double py = y + 0.5;
    xs.clear();
    for (int i = 0; i < count; ++i) {
      const POINT a = points[i], b = points[(i + 1) % count];
      if ((a.y <= py) == (b.y <= py)) continue;
      const double x = a.x + (py - a.y) * double(b.x - a.x) / double(b.y - a.y);
      xs.push_back({x, b.y > a.y ? 1 : -1});
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      wind += winding ? xs[i].second : 1;
      const bool inside = winding ? wind != 0 : (wind % 2) == 1;
      if (!inside) continue;
      const int l = int(std::ceil(xs[i].first - 0.5)), rr = int(std::ceil(xs[i + 1].first - 0.5));
      if (rr > l) {
        cairo_rectangle_int_t rect{l, y, rr - l, 1};
        cairo_region_union_rectangle(r, &rect);
      }
    }
  }
  return r;
}

static HRGN NewRegion(cairo_region_t* region) {
  auto* r = Create<Region>();
  r->region = region;
  return reinterpret_cast<HRGN>(static_cast<Object*>(r));
}

int RegionKind(const cairo_region_t* r) {
  const int n = cairo_region_num_rectangles(r);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace Platform::Gdi

using namespace Platform::Gdi;

template <class H>
static H HandleOf(Object* object) {
  return reinterpret_cast<H>(object);
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  long long q = product / denominator, r = product % denominator;
  // round half away from zero
  if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(denominator)))
    q += ((product < 0) != (denominator < 0)) ? -1 : 1;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}

HGDIOBJ GetStockObject(int which) { return StockObject(which); }

HBRUSH GetSysColorBrush(int index) { return HandleOf<HBRUSH>(SysColorBrush(index)); }

HPEN CreatePen(int style, int width, COLORREF color) {
  auto* p = Create<Pen>();
  p->fullStyle = DWORD(style);
  p->style = style & PS_STYLE_MASK;
  p->width = std::max(width, 0);
  p->color = color & 0xFFFFFF;
  return HandleOf<HPEN>(p);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  return CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*) {
  return CreatePen(int(style), int(width), brush ? brush->lbColor : 0);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = Create<Brush>();
  b->color = color & 0xFFFFFF;
  return HandleOf<HBRUSH>(b);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  auto* b = Create<Brush>();
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color & 0xFFFFFF;
  return HandleOf<HBRUSH>(b);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto* source = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!source) return SetLastError(ERROR_INVALID_HANDLE), nullptr;
  auto* b = Create<Brush>();
  b->style = BS_PATTERN;
  cairo_surface_flush(source->surface);
  b->pattern = cairo_image_surface_create(CAIRO_FORMAT_RGB24, source->width, source->height);
  cairo_t* cr = cairo_create(b->pattern);
  cairo_set_source_surface(cr, source->surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The recorded colour of a pattern fill: its top-left pixel.
  const unsigned char* px = cairo_image_surface_get_data(b->pattern);
  b->color = RGB(px[2], px[1], px[0]);
  return HandleOf<HBRUSH>(b);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  switch (brush->lbStyle) {
    case BS_NULL: {
      auto* b = Create<Brush>();
      b->style = BS_NULL;
      return HandleOf<HBRUSH>(b);
    }
    case BS_HATCHED:
      return CreateHatchBrush(int(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
      return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
      return CreateSolidBrush(brush->lbColor);
  }
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return SetLastError(ERROR_INVALID_PARAMETER), nullptr;
  auto* f = Create<Font>();
  f->log = *font;
  f->log.lfFaceName[LF_FACESIZE - 1] = 0;
  return HandleOf<HFONT>(f);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = BYTE(italic);
  lf.lfUnderline = BYTE(underline);
  lf.lfStrikeOut = BYTE(strikeOut);
  lf.lfCharSet = BYTE(charSet);
  lf.lfOutPrecision = BYTE(outPrecision);
  lf.lfClipPrecision = BYTE(clipPrecision);
  lf.lfQuality = BYTE(quality);
  lf.lfPitchAndFamily = BYTE(pitchAndFamily);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

namespace Platform::Gdi {
Bitmap* NewBitmap(int width, int height, bool argb, int bitsPixel);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!GetDc(dc)) return SetLastError(ERROR_INVALID_HANDLE), nullptr;
  if (width == 0 || height == 0) return HandleOf<HBITMAP>(NewBitmap(1, 1, false, 1));
  auto* b = NewBitmap(width, height, false, 32);
  if (!b) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return HandleOf<HBITMAP>(b);
}

// Pixels of other depths become 32-bit on the way in; 1 bpp rows are word-aligned as in Windows.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  auto* b = NewBitmap(width, height, bitsPerPixel == 32, int(bitsPerPixel));
  if (!b) return SetLastError(ERROR_INVALID_PARAMETER), nullptr;
  if (bits) SetBitmapBits(HandleOf<HBITMAP>(b), 0xFFFFFFFFu, bits);
  return HandleOf<HBITMAP>(b);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
  auto* b = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!b || !bits) return 0;
  cairo_surface_flush(b->surface);
  const int stride = cairo_image_surface_get_stride(b->surface);
  const unsigned char* data = cairo_image_surface_get_data(b->surface);
  const LONG rowBytes = b->width * 4;
  LONG copied = 0;
  for (int y = 0; y < b->height && copied + rowBytes <= size; ++y) {
    std::memcpy(static_cast<BYTE*>(bits) + copied, data + y * stride, size_t(rowBytes));
    copied += rowBytes;
  }
  return copied;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
  auto* b = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!b || !bits) return 0;
  cairo_surface_flush(b->surface);
  const int stride = cairo_image_surface_get_stride(b->surface);
  unsigned char* data = cairo_image_surface_get_data(b->surface);
  const BYTE* src = static_cast<const BYTE*>(bits);
  LONG used = 0;
  if (b->bitsPixel == 1) {
    const int rowBytes = ((b->width + 15) / 16) * 2;
    for (int y = 0; y < b->height && DWORD(used + rowBytes) <= size; ++y, used += rowBytes)
      for (int x = 0; x < b->width; ++x) {
        const bool on = (src[used + x / 8] >> (7 - x % 8)) & 1;
        reinterpret_cast<uint32_t*>(data + y * stride)[x] = on ? 0xFFFFFFFFu : 0xFF000000u;
      }
  } else if (b->bitsPixel == 24) {
    const int rowBytes = ((b->width * 3 + 1) / 2) * 2;
    for (int y = 0; y < b->height && DWORD(used + rowBytes) <= size; ++y, used += rowBytes)
      for (int x = 0; x < b->width; ++x) {
        const BYTE* p = src + used + x * 3;
        reinterpret_cast<uint32_t*>(data + y * stride)[x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
      }
  } else {
    const int rowBytes = b->width * 4;
    for (int y = 0; y < b->height && DWORD(used + rowBytes) <= size; ++y, used += rowBytes)
      std::memcpy(data + y * stride, src + used, size_t(rowBytes));
  }
  cairo_surface_mark_dirty(b->surface);
  return used;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  cairo_rectangle_int_t r{left, top, right - left, bottom - top};
  return NewRegion(cairo_region_create_rectangle(&r));
}
HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
  return NewRegion(RoundRectRegion(left, top, right, bottom, w, h));
}
HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return NewRegion(EllipseRegion(left, top, right, bottom));
}
HRGN CreateEllipticRgnIndirect(const RECT* r) {
  return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 0) return nullptr;
  return NewRegion(PolygonRegion(points, count, fillMode == WINDING));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  auto* d = As<Region>(dest, Kind::Region);
  auto* a = As<Region>(src1, Kind::Region);
  auto* b = As<Region>(src2, Kind::Region);
  if (!d || !a || (mode != RGN_COPY && !b)) return RGN_ERROR;
  cairo_region_t* result = cairo_region_copy(a->region);
  switch (mode) {
    case RGN_AND: cairo_region_intersect(result, b->region); break;
    case RGN_OR: cairo_region_union(result, b->region); break;
    case RGN_XOR: cairo_region_xor(result, b->region); break;
    case RGN_DIFF: cairo_region_subtract(result, b->region); break;
    case RGN_COPY: break;
    default: cairo_region_destroy(result); return RGN_ERROR;
  }
  cairo_region_destroy(d->region);
  d->region = result;
  return RegionKind(result);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  auto* d = As<Region>(region, Kind::Region);
  if (!d) return FALSE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  cairo_rectangle_int_t r{left, top, right - left, bottom - top};
  cairo_region_destroy(d->region);
  d->region = cairo_region_create_rectangle(&r);
  return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  auto* d = As<Region>(region, Kind::Region);
  if (!d) return RGN_ERROR;
  cairo_region_translate(d->region, dx, dy);
  return RegionKind(d->region);
}

int GetRgnBox(HRGN region, LPRECT box) {
  auto* d = As<Region>(region, Kind::Region);
  if (!d || !box) return RGN_ERROR;
  cairo_rectangle_int_t r;
  cairo_region_get_extents(d->region, &r);
  *box = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
  return RegionKind(d->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  auto* d = As<Region>(region, Kind::Region);
  return d && cairo_region_contains_point(d->region, x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  auto* d = As<Region>(region, Kind::Region);
  if (!d || !rect) return FALSE;
  CRect r(rect);
  r.NormalizeRect();
  cairo_rectangle_int_t cr{r.left, r.top, r.Width(), r.Height()};
  return cairo_region_contains_rectangle(d->region, &cr) != CAIRO_REGION_OVERLAP_OUT;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto* ra = As<Region>(a, Kind::Region);
  auto* rb = As<Region>(b, Kind::Region);
  return ra && rb && cairo_region_equal(ra->region, rb->region);
}

BOOL DeleteObject(HGDIOBJ handle) {
  Object* object = LookupAny(handle);
  if (!object || (object->deletePending)) return SetLastError(ERROR_INVALID_HANDLE), FALSE;
  if (object->stock) return TRUE;
  if (object->selections > 0) {
    // Windows lets a selected pen, brush or font be deleted; it goes when deselected.
    object->deletePending = true;
    return TRUE;
  }
  Destroy(object);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  Object* object = LookupAny(handle);
  if (!object) {
    if (GetDc(static_cast<HDC>(handle))) return GetDc(static_cast<HDC>(handle))->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    return 0;
  }
  switch (object->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Icon: return OBJ_BITMAP;
  }
  return 0;
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID out) {
  Object* object = LookupAny(handle);
  if (!object || object->deletePending) return SetLastError(ERROR_INVALID_HANDLE), 0;
  auto give = [&](const void* data, int length) {
    if (!out) return length;
    if (size < length) return 0;
    std::memcpy(out, data, size_t(length));
    return length;
  };
  switch (object->kind) {
    case Kind::Pen: {
      auto* p = static_cast<Pen*>(object);
      LOGPEN lp{UINT(p->fullStyle), POINT{p->width, 0}, p->color};
      return give(&lp, sizeof lp);
    }
    case Kind::Brush: {
      auto* b = static_cast<Brush*>(object);
      LOGBRUSH lb{b->style, b->color, ULONG_PTR(b->hatch)};
      return give(&lb, sizeof lb);
    }
    case Kind::Font: {
      auto* f = static_cast<Font*>(object);
      return give(&f->log, sizeof f->log);
    }
    case Kind::Bitmap: {
      auto* b = static_cast<Bitmap*>(object);
      BITMAP bm{0, b->width, b->height, b->width * 4, 1, WORD(b->bitsPixel == 1 ? 1 : 32), nullptr};
      if (b->dibSection) {
        cairo_surface_flush(b->surface);
        bm.bmBits = cairo_image_surface_get_data(b->surface);
      }
      if (b->bitsPixel == 1) bm.bmWidthBytes = ((b->width + 15) / 16) * 2;
      if (size >= int(sizeof(DIBSECTION)) && b->dibSection) return give(&bm, sizeof bm);
      return give(&bm, sizeof bm);
    }
    case Kind::Icon: {
      auto* i = static_cast<Icon*>(object);
      BITMAP bm{0, i->width, i->height, i->width * 4, 1, 32, nullptr};
      return give(&bm, sizeof bm);
    }
    default:
      return 0;
  }
}
