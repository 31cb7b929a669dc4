// GDI drawing: lines, shapes, fills, pixels, blits and gradients, pixel-exact without
// antialiasing, with the DC's raster operations; each operation also updates the recording.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "gdi/GdiInternal.h"
#include "platform/LastError.h"

namespace Platform::Gdi {
cairo_region_t* EllipseRegion(int left, int top, int right, int bottom);
cairo_region_t* RoundRectRegion(int left, int top, int right, int bottom, int ew, int eh);
cairo_region_t* PolygonRegion(const POINT* points, int count, bool winding);
Brush* SysColorBrush(int index);
}  // namespace Platform::Gdi

using namespace Platform::Gdi;
using Platform::Gdi::Bitmap;
using Platform::Gdi::Brush;
using Platform::Gdi::Pen;
using Platform::Gdi::Region;
using Platform::Recording;
using Platform::RecordedText;
using Platform::RecordedRect;
using Platform::RecordedLine;

namespace {

inline uint32_t ToPixel(COLORREF c) {
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF FromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// Calls fn(row pointer at x, x, y, pixel count) for every run of target pixels of `area` inside
// the DC's clip.
template <class RowFn>
void ForEachRow(DeviceContext& dc, cairo_region_t* area, RowFn&& fn) {
  cairo_region_t* clip = dc.EffectiveClip();
  cairo_region_intersect(clip, area);
  cairo_surface_t* target = dc.Target();
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const int ox = dc.kind == DcKind::Surface ? dc.origin.x : 0, oy = dc.kind == DcKind::Surface ? dc.origin.y : 0;
  const int n = cairo_region_num_rectangles(clip);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(clip, i, &r);
    for (int y = r.y; y < r.y + r.height; ++y)
      fn(reinterpret_cast<uint32_t*>(data + (y + oy) * stride) + r.x + ox, r.x, y, r.width);
  }
  cairo_surface_mark_dirty(target);
  cairo_region_destroy(clip);
}

// Calls fn on every target pixel of `area` (device units) inside the DC's clip.
// A template, so the per-pixel step is inlined: full-window raster operations run it millions of times.
template <class PixelFn>
void ForEachPixel(DeviceContext& dc, cairo_region_t* area, PixelFn&& fn) {
  ForEachRow(dc, area, [&fn](uint32_t* row, int x, int y, int count) {
    for (int k = 0; k < count; ++k) fn(row[k], x + k, y);
  });
}

// The rectangles of `area` added to the path.
void AddRegionPath(cairo_t* cr, cairo_region_t* area) {
  const int n = cairo_region_num_rectangles(area);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(area, i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
}

uint32_t Rop2(int rop2, uint32_t pen, uint32_t dest) {
  const int index = rop2 - 1;
  uint32_t result = 0;
  for (int i = 0; i < 4; ++i)
    if (index & (1 << i)) result |= ((i & 2) ? pen : ~pen) & ((i & 1) ? dest : ~dest);
  return (result & 0xFFFFFF) | 0xFF000000u;
}

uint32_t Rop3(DWORD rop, uint32_t pattern, uint32_t source, uint32_t dest) {
  // The layer compositions' operations, without the general table walk.
  switch (rop) {
    case SRCPAINT: return ((source | dest) & 0xFFFFFF) | 0xFF000000u;
    case SRCAND: return ((source & dest) & 0xFFFFFF) | 0xFF000000u;
    case SRCINVERT: return ((source ^ dest) & 0xFFFFFF) | 0xFF000000u;
    default: break;
  }
  const int index = int((rop >> 16) & 0xFF);
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i)
    if (index & (1 << i))
      result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) & ((i & 1) ? dest : ~dest);
  return (result & 0xFFFFFF) | 0xFF000000u;
}

cairo_region_t* RectRegion(const RECT& r) {
  cairo_rectangle_int_t cr{r.left, r.top, std::max<int>(0, r.right - r.left), std::max<int>(0, r.bottom - r.top)};
  return cairo_region_create_rectangle(&cr);
}

cairo_pattern_t* HatchPattern(const Brush* brush, COLORREF color) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = false;
      switch (brush->hatch) {
        case HS_HORIZONTAL: on = y == 7; break;
        case HS_VERTICAL: on = x == 7; break;
        case HS_FDIAGONAL: on = x == y; break;
        case HS_BDIAGONAL: on = x == 7 - y; break;
        case HS_CROSS: on = x == 7 || y == 7; break;
        case HS_DIAGCROSS: on = x == y || x == 7 - y; break;
        default: break;
      }
      data[y * stride + x] = on ? ToPixel(color) : 0;
    }
  cairo_surface_mark_dirty(s);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
  cairo_surface_destroy(s);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  return p;
}

// One rectangle of plain colour through the DC's kept context (grid lines and cell fills come
// by the thousand).
void FillPlainRect(DeviceContext& dc, const RECT& r, COLORREF color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  cairo_t* cr = BeginKeptDraw(dc, nullptr, nullptr, &r);
  if (!cr) return;
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  SetSourceColor(cr, color);
  cairo_fill(cr);
  EndKeptDraw(dc, cr);
}

bool IsPlainBrush(const Brush* brush) {
  return brush->style != BS_NULL && brush->style != BS_HATCHED && !(brush->style == BS_PATTERN && brush->pattern);
}

// Fills `area` (device units) with the brush, honouring ROP2 for solid brushes.
void FillArea(DeviceContext& dc, cairo_region_t* area, const Brush* brush, bool useRop2) {
  if (!brush || brush->style == BS_NULL) return;
  const COLORREF color = BrushColor(dc, brush);
  const int rop2 = useRop2 ? dc.state.rop2 : R2_COPYPEN;
  if (rop2 != R2_COPYPEN && brush->style == BS_SOLID) {
    if (rop2 == R2_NOP) return;
    const uint32_t pen = ToPixel(color);
    ForEachPixel(dc, area, [&](uint32_t& px, int, int) { px = Rop2(rop2, pen, px); });
    return;
  }
  if (IsPlainBrush(brush)) {
    cairo_rectangle_int_t e;
    cairo_region_get_extents(area, &e);
    const RECT drawn{e.x, e.y, e.x + e.width, e.y + e.height};
    cairo_t* cr = BeginKeptDraw(dc, nullptr, nullptr, &drawn);
    if (!cr) return;
    AddRegionPath(cr, area);
    SetSourceColor(cr, color);
    cairo_fill(cr);
    EndKeptDraw(dc, cr);
    return;
  }
  cairo_t* cr = BeginDraw(dc);
  if (!cr) return;
  AddRegionPath(cr, area);
  if (brush->style == BS_HATCHED) {
    if (dc.state.bkMode == OPAQUE) {
      SetSourceColor(cr, dc.state.bkColor);
      cairo_fill_preserve(cr);
    }
    cairo_pattern_t* p = HatchPattern(brush, color);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -dc.state.brushOrg.x, -dc.state.brushOrg.y);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  } else if (brush->style == BS_PATTERN && brush->pattern) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(brush->pattern);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -dc.state.brushOrg.x, -dc.state.brushOrg.y);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  } else {
    SetSourceColor(cr, color);
  }
  cairo_fill(cr);
  EndDraw(cr);
}

bool ClipIntersects(DeviceContext& dc, const RECT& r) {
  cairo_region_t* clip = dc.EffectiveClip();
  cairo_rectangle_int_t cr{r.left, r.top, r.right - r.left, r.bottom - r.top};
  const bool any = cairo_region_contains_rectangle(clip, &cr) != CAIRO_REGION_OVERLAP_OUT;
  cairo_region_destroy(clip);
  return any;
}

// One kind of pen's dash patterns (on, off, on, off ...) by pen style; none for a solid pen.
struct SDashPatterns {
  std::vector<int> dash, dot, dashDot, dashDotDot;
  const std::vector<int>& Of(int style) const {
    static const std::vector<int> solid;
    switch (style) {
      case PS_DASH: return dash;
      case PS_DOT: return dot;
      case PS_DASHDOT: return dashDot;
      case PS_DASHDOTDOT: return dashDotDot;
      default: return solid;
    }
  }
};

// Dash patterns of cosmetic pens, in pixels.
const std::vector<int>& DashOf(int style) {
  static const SDashPatterns cosmetic{{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
  return cosmetic.Of(style);
}

// Dash patterns of wide geometric pens, in pen widths.
const std::vector<int>& GeometricDashOf(int style) {
  static const SDashPatterns geometric{{3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
  return geometric.Of(style);
}

// A pen line from a to b (device units), the end point excluded.
void DrawDeviceLine(DeviceContext& dc, POINT a, POINT b, const Pen* pen) {
  if (!pen || pen->style == PS_NULL || (a.x == b.x && a.y == b.y)) return;
  const COLORREF color = PenColor(dc, pen);
  const int width = ScaleWidth(dc, pen->width);
  if (width > 1) {
    cairo_t* cr = BeginDraw(dc);
    if (!cr) return;
    SetSourceColor(cr, color);
    cairo_set_line_width(cr, width);
    const DWORD cap = pen->fullStyle & 0xF00;
    cairo_set_line_cap(cr, cap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                           : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                     : CAIRO_LINE_CAP_ROUND);
    // A wide cosmetic pen is always solid; a wide geometric pen keeps its style, its pattern
    // growing with its width (end caps would close the gaps).
    if (pen->fullStyle & PS_GEOMETRIC) {
      const std::vector<int>& pattern = GeometricDashOf(pen->style);
      if (!pattern.empty()) {
        std::vector<double> lengths;
        for (int n : pattern) lengths.push_back(double(n) * width);
        cairo_set_dash(cr, lengths.data(), int(lengths.size()), 0.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      }
    }
    cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
    cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
    cairo_stroke(cr);
    EndDraw(cr);
    return;
  }
  // Bresenham, end point excluded, with the cosmetic dash pattern.
  const std::vector<int>& dash = DashOf(pen->style);
  if (dash.empty() && dc.state.rop2 == R2_COPYPEN && (a.x == b.x || a.y == b.y)) {
    // a solid level or upright line is one rectangle
    RECT r;
    if (a.y == b.y) r = a.x < b.x ? RECT{a.x, a.y, b.x, a.y + 1} : RECT{b.x + 1, a.y, a.x + 1, a.y + 1};
    else r = a.y < b.y ? RECT{a.x, a.y, a.x + 1, b.y} : RECT{a.x, b.y + 1, a.x + 1, a.y + 1};
    FillPlainRect(dc, r, color);
    return;
  }
  int dashIndex = 0, dashLeft = dash.empty() ? 0 : dash[0];
  cairo_region_t* on = cairo_region_create();
  cairo_region_t* off = dash.empty() ? nullptr : cairo_region_create();
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy, x = a.x, y = a.y;
  if (dy == 0 || dx == 0) {
    if (dash.empty()) {
      RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      // exclude the end point: the run covers a..b-1 in the direction of travel
      if (dy == 0) r = sx > 0 ? RECT{a.x, a.y, b.x, a.y + 1} : RECT{b.x + 1, a.y, a.x + 1, a.y + 1};
      else r = sy > 0 ? RECT{a.x, a.y, a.x + 1, b.y} : RECT{a.x, b.y + 1, a.x + 1, a.y + 1};
      cairo_rectangle_int_t cr{r.left, r.top, r.right - r.left, r.bottom - r.top};
      cairo_region_union_rectangle(on, &cr);
      x = b.x, y = b.y;
    }
  }
  while (x != b.x || y != b.y) {
    cairo_rectangle_int_t px{x, y, 1, 1};
    const bool drawOn = dash.empty() || dashIndex % 2 == 0;
    cairo_region_union_rectangle(drawOn ? on : off, &px);
    if (!dash.empty() && --dashLeft == 0) {
      dashIndex = (dashIndex + 1) % int(dash.size());
      dashLeft = dash[size_t(dashIndex)];
    }
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
  Brush penBrush;
  penBrush.color = color;
  FillArea(dc, on, &penBrush, true);
  if (off && dc.state.bkMode == OPAQUE) {
    Brush gapBrush;
    gapBrush.color = dc.state.bkColor;
    FillArea(dc, off, &gapBrush, true);
  }
  cairo_region_destroy(on);
  if (off) cairo_region_destroy(off);
}

void LineLogical(DeviceContext& dc, POINT a, POINT b) {
  const POINT da = ToDevice(dc, a.x, a.y), db = ToDevice(dc, b.x, b.y);
  const Pen* pen = dc.state.pen;
  if (!pen || pen->style == PS_NULL) return;
  DrawDeviceLine(dc, da, db, pen);
  const int width = std::max(1, ScaleWidth(dc, pen->width));
  const bool styled = width == 1 || (pen->fullStyle & PS_GEOMETRIC);
  RecordLine(dc, da, db, PenColor(dc, pen), width, styled ? pen->style : PS_SOLID);
}

// The outline of a shape whose filled area is `inner`: the area minus itself shrunk by the pen.
void OutlineArea(DeviceContext& dc, cairo_region_t* area, cairo_region_t* shrunk) {
  const Pen* pen = dc.state.pen;
  if (!pen || pen->style == PS_NULL) return;
  cairo_region_t* ring = cairo_region_copy(area);
  cairo_region_subtract(ring, shrunk);
  Brush penBrush;
  penBrush.color = PenColor(dc, pen);
  FillArea(dc, ring, &penBrush, true);
  cairo_region_destroy(ring);
}

}  // namespace

namespace Platform::Gdi {

void FillDeviceRect(DeviceContext& dc, const RECT& r, const Brush* brush) {
  if (brush && IsPlainBrush(brush)) return FillPlainRect(dc, r, BrushColor(dc, brush));
  cairo_region_t* area = RectRegion(r);
  FillArea(dc, area, brush, false);
  cairo_region_destroy(area);
}

}  // namespace Platform::Gdi

// Lines ------------------------------------------------------------------------------------------

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  DC_OR(dc, FALSE);
  if (previous) *previous = d->state.position;
  d->state.position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DC_OR(dc, FALSE);
  LineLogical(*d, d->state.position, POINT{x, y});
  d->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
  DC_OR(dc, FALSE);
  if (position) *position = d->state.position;
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DC_OR(dc, FALSE);
  if (!points || count < 2) return FALSE;
  for (int i = 1; i < count; ++i) LineLogical(*d, points[i - 1], points[i]);
  return TRUE;
}

BOOL PolylineTo(HDC dc, const POINT* points, DWORD count) {
  DC_OR(dc, FALSE);
  if (!points) return FALSE;
  for (DWORD i = 0; i < count; ++i) {
    LineLogical(*d, d->state.position, points[i]);
    d->state.position = points[i];
  }
  return TRUE;
}

BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines) {
  if (!points || !counts) return FALSE;
  for (DWORD i = 0; i < polylines; ++i) {
    if (!Polyline(dc, points, int(counts[i]))) return FALSE;
    points += counts[i];
  }
  return TRUE;
}

// Shapes -------------------------------------------------------------------------------------

static std::vector<POINT> DevicePoints(DeviceContext& d, const POINT* points, int count) {
  std::vector<POINT> out(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) out[size_t(i)] = ToDevice(d, points[i].x, points[i].y);
  return out;
}

// A shape's fill hides what lies below it unless it mixes with it.
static void NoteShapeFill(DeviceContext& d, const cairo_region_t* area) {
  const Brush* brush = d.state.brush;
  if (!TextFitLogOn() || !brush || brush->style == BS_NULL) return;
  const int rop2 = d.state.rop2;
  if (rop2 != R2_COPYPEN && rop2 != R2_NOTCOPYPEN && rop2 != R2_BLACK && rop2 != R2_WHITE) return;
  if (Recording* rec = d.RecordingTarget()) NoteFillOverTexts(d, *rec, area);
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DC_OR(dc, FALSE);
  if (!points || count < 2) return FALSE;
  std::vector<POINT> dp = DevicePoints(*d, points, count);
  cairo_region_t* area = PolygonRegion(dp.data(), count, d->state.polyFillMode == WINDING);
  FillArea(*d, area, d->state.brush, true);
  NoteShapeFill(*d, area);
  cairo_region_destroy(area);
  for (int i = 0; i < count; ++i) {
    const POINT a = dp[size_t(i)], b = dp[size_t((i + 1) % count)];
    DrawDeviceLine(*d, a, b, d->state.pen);
  }
  return TRUE;
}

BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
  if (!points || !counts) return FALSE;
  for (int i = 0; i < polygons; ++i) {
    if (!Polygon(dc, points, counts[i])) return FALSE;
    points += counts[i];
  }
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DC_OR(dc, FALSE);
  RECT r = ToDevice(*d, RECT{left, top, right, bottom});
  const Pen* pen = d->state.pen;
  const bool noPen = !pen || pen->style == PS_NULL;
  // Without a pen the filled area is one pixel smaller on the right and bottom, as in GDI.
  if (noPen) r.right--, r.bottom--;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  const Brush* brush = d->state.brush;
  if (brush && brush->style != BS_NULL) {
    cairo_region_t* area = RectRegion(r);
    FillArea(*d, area, brush, true);
    NoteShapeFill(*d, area);
    cairo_region_destroy(area);
    if (ClipIntersects(*d, r)) RecordFill(*d, r, BrushColor(*d, brush), true);
  }
  if (!noPen) {
    const int w = std::max(1, ScaleWidth(*d, pen->width));
    cairo_region_t* outer = RectRegion(r);
    cairo_region_t* inner = RectRegion(RECT{r.left + w, r.top + w, r.right - w, r.bottom - w});
    OutlineArea(*d, outer, inner);
    cairo_region_destroy(outer);
    cairo_region_destroy(inner);
    const COLORREF c = PenColor(*d, pen);
    RecordLine(*d, POINT{r.left, r.top}, POINT{r.right - 1, r.top}, c, w);
    RecordLine(*d, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1}, c, w);
    RecordLine(*d, POINT{r.right - 1, r.bottom - 1}, POINT{r.left, r.bottom - 1}, c, w);
    RecordLine(*d, POINT{r.left, r.bottom - 1}, POINT{r.left, r.top}, c, w);
  }
  return TRUE;
}

static BOOL RegionShape(HDC dc, const RECT& logical, const std::function<cairo_region_t*(const RECT&)>& make) {
  DC_OR(dc, FALSE);
  RECT r = ToDevice(*d, logical);
  const Pen* pen = d->state.pen;
  const bool noPen = !pen || pen->style == PS_NULL;
  if (noPen) r.right--, r.bottom--;
  cairo_region_t* area = make(r);
  FillArea(*d, area, d->state.brush, true);
  NoteShapeFill(*d, area);
  if (!noPen) {
    const int w = std::max(1, ScaleWidth(*d, pen->width));
    cairo_region_t* inner = make(RECT{r.left + w, r.top + w, r.right - w, r.bottom - w});
    OutlineArea(*d, area, inner);
    cairo_region_destroy(inner);
  }
  cairo_region_destroy(area);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return RegionShape(dc, RECT{left, top, right, bottom},
                     [](const RECT& r) { return EllipseRegion(r.left, r.top, r.right, r.bottom); });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  DeviceContext* d = GetDc(dc);
  const int w = d ? ScaleWidth(*d, width) : width, h = d ? std::abs(ScaleWidth(*d, height)) : height;
  return RegionShape(dc, RECT{left, top, right, bottom}, [&](const RECT& r) {
    return RoundRectRegion(r.left, r.top, r.right, r.bottom, w, h);
  });
}

enum class ArcKind { Arc, Pie, Chord };

static BOOL ArcShape(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye, ArcKind kind) {
  DC_OR(dc, FALSE);
  const RECT r = ToDevice(*d, RECT{left, top, right, bottom});
  const POINT s = ToDevice(*d, xs, ys), e = ToDevice(*d, xe, ye);
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
  if (rx <= 0 || ry <= 0) return FALSE;
  // GDI arcs run counter-clockwise on screen from the start radial to the end radial.
  double a0 = std::atan2((s.y - cy) / ry, (s.x - cx) / rx);
  double a1 = std::atan2((e.y - cy) / ry, (e.x - cx) / rx);
  while (a0 <= a1) a0 += 2 * M_PI;
  cairo_t* cr = BeginDraw(*d);
  if (!cr) return TRUE;
  auto path = [&] {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
  };
  if (kind != ArcKind::Arc && d->state.brush && d->state.brush->style != BS_NULL) {
    if (kind == ArcKind::Pie) cairo_move_to(cr, cx, cy);
    path();
    cairo_close_path(cr);
    SetSourceColor(cr, BrushColor(*d, d->state.brush));
    cairo_fill(cr);
  }
  const Pen* pen = d->state.pen;
  if (pen && pen->style != PS_NULL) {
    if (kind == ArcKind::Pie) cairo_move_to(cr, cx, cy);
    path();
    if (kind != ArcKind::Arc) cairo_close_path(cr);
    SetSourceColor(cr, PenColor(*d, pen));
    cairo_set_line_width(cr, std::max(1, ScaleWidth(*d, pen->width)));
    cairo_stroke(cr);
  }
  EndDraw(cr);
  return TRUE;
}

BOOL Arc(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(dc, l, t, r, b, xs, ys, xe, ye, ArcKind::Arc);
}
BOOL Pie(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(dc, l, t, r, b, xs, ys, xe, ye, ArcKind::Pie);
}
BOOL Chord(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcShape(dc, l, t, r, b, xs, ys, xe, ye, ArcKind::Chord);
}

// Pixels -------------------------------------------------------------------------------------

COLORREF GetPixel(HDC dc, int x, int y) {
  DC_OR(dc, CLR_INVALID);
  const POINT p = ToDevice(*d, x, y);
  cairo_region_t* clip = d->EffectiveClip();
  const bool in = cairo_region_contains_point(clip, p.x, p.y);
  cairo_region_destroy(clip);
  if (!in) return CLR_INVALID;
  cairo_surface_t* target = d->Target();
  cairo_surface_flush(target);
  const int ox = d->kind == DcKind::Surface ? d->origin.x : 0, oy = d->kind == DcKind::Surface ? d->origin.y : 0;
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target) +
                                                      (p.y + oy) * cairo_image_surface_get_stride(target));
  return FromPixel(row[p.x + ox]);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  if (!SetPixelV(dc, x, y, color)) return CLR_INVALID;
  return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
  DC_OR(dc, FALSE);
  const POINT p = ToDevice(*d, x, y);
  cairo_region_t* area = RectRegion(RECT{p.x, p.y, p.x + 1, p.y + 1});
  bool hit = false;
  ForEachPixel(*d, area, [&](uint32_t& px, int, int) { px = ToPixel(color), hit = true; });
  cairo_region_destroy(area);
  return hit;
}

// Fills --------------------------------------------------------------------------------------

static Brush* BrushOf(HBRUSH handle) {
  // (HBRUSH)(COLOR_xxx + 1) names a system colour brush, as window classes use it.
  const auto value = reinterpret_cast<uintptr_t>(handle);
  if (value > 0 && value <= 31) return SysColorBrush(int(value) - 1);
  return As<Brush>(handle, Kind::Brush);
}

// The brush and the device rectangle a fill or a frame paints: its result where it paints nothing
// (0 without a rectangle or brush, 1 for an empty rectangle), -1 where it goes on to paint.
static int PaintTarget(DeviceContext& d, const RECT* rect, HBRUSH handle, Brush*& brush, RECT& r) {
  brush = BrushOf(handle);
  if (!rect || !brush) return 0;
  r = ToDevice(d, *rect);
  return r.right <= r.left || r.bottom <= r.top ? 1 : -1;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH handle) {
  DC_OR(dc, 0);
  Brush* brush = nullptr;
  RECT r;
  if (const int done = PaintTarget(*d, rect, handle, brush, r); done >= 0) return done;
  FillDeviceRect(*d, r, brush);
  if (brush->style != BS_NULL && ClipIntersects(*d, r)) RecordFill(*d, r, BrushColor(*d, brush), true);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH handle) {
  DC_OR(dc, 0);
  Brush* brush = nullptr;
  RECT r;
  if (const int done = PaintTarget(*d, rect, handle, brush, r); done >= 0) return done;
  cairo_region_t* outer = RectRegion(r);
  cairo_region_t* inner = RectRegion(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
  cairo_region_subtract(outer, inner);
  FillArea(*d, outer, brush, false);
  cairo_region_destroy(outer);
  cairo_region_destroy(inner);
  const COLORREF c = BrushColor(*d, brush);
  RecordLine(*d, POINT{r.left, r.top}, POINT{r.right - 1, r.top}, c, 1);
  RecordLine(*d, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1}, c, 1);
  RecordLine(*d, POINT{r.right - 1, r.bottom - 1}, POINT{r.left, r.bottom - 1}, c, 1);
  RecordLine(*d, POINT{r.left, r.bottom - 1}, POINT{r.left, r.top}, c, 1);
  return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  DC_OR(dc, FALSE);
  if (!rect) return FALSE;
  cairo_region_t* area = RectRegion(ToDevice(*d, *rect));
  ForEachPixel(*d, area, [](uint32_t& px, int, int) { px = (~px & 0xFFFFFF) | 0xFF000000u; });
  cairo_region_destroy(area);
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  DC_OR(dc, FALSE);
  if (!rect) return FALSE;
  const RECT r = ToDevice(*d, *rect);
  // a dotted frame drawn with XOR: every other pixel, so drawing it twice removes it
  cairo_region_t* dots = cairo_region_create();
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) {
      cairo_rectangle_int_t px{x, y, 1, 1};
      cairo_region_union_rectangle(dots, &px);
    }
  };
  for (int x = r.left; x < r.right; ++x) dot(x, r.top), dot(x, r.bottom - 1);
  for (int y = r.top + 1; y < r.bottom - 1; ++y) dot(r.left, y), dot(r.right - 1, y);
  ForEachPixel(*d, dots, [](uint32_t& px, int, int) { px = (~px & 0xFFFFFF) | 0xFF000000u; });
  cairo_region_destroy(dots);
  return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
  if (!dc || !rect || type != DFC_BUTTON || !(state & DFCS_BUTTONPUSH)) return FALSE;
  RECT face = *rect;
  FillRect(dc, &face, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  return DrawEdge(dc, &face, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  DC_OR(dc, FALSE);
  if (!rect) return FALSE;
  // Classic 3-D edge colours: outer and inner lines of the raised/sunken borders.
  const COLORREF light = GetSysColor(COLOR_3DLIGHT), highlight = GetSysColor(COLOR_3DHILIGHT),
                 shadow = GetSysColor(COLOR_3DSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW),
                 face = GetSysColor(COLOR_3DFACE);
  RECT r = *rect;
  auto line = [&](int x1, int y1, int x2, int y2, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    RECT lr{x1, y1, x2, y2};
    FillRect(dc, &lr, b);
    DeleteObject(b);
  };
  auto border = [&](UINT raised, UINT sunken, COLORREF raisedTL, COLORREF raisedBR, COLORREF sunkenTL,
                    COLORREF sunkenBR) {
    if (!(edge & (raised | sunken))) return;
    COLORREF tl = (edge & raised) ? raisedTL : sunkenTL;
    COLORREF br = (edge & raised) ? raisedBR : sunkenBR;
    if (flags & BF_MONO) tl = br = GetSysColor(COLOR_WINDOWFRAME);
    if (flags & BF_FLAT) tl = br = shadow;
    if (flags & BF_LEFT) line(r.left, r.top, r.left + 1, r.bottom, tl);
    if (flags & BF_TOP) line(r.left, r.top, r.right, r.top + 1, tl);
    if (flags & BF_RIGHT) line(r.right - 1, r.top, r.right, r.bottom, br);
    if (flags & BF_BOTTOM) line(r.left, r.bottom - 1, r.right, r.bottom, br);
    if (flags & BF_LEFT) r.left++;
    if (flags & BF_TOP) r.top++;
    if (flags & BF_RIGHT) r.right--;
    if (flags & BF_BOTTOM) r.bottom--;
  };
  border(BDR_RAISEDOUTER, BDR_SUNKENOUTER, light, dark, shadow, highlight);
  border(BDR_RAISEDINNER, BDR_SUNKENINNER, highlight, shadow, dark, light);
  if (flags & BF_MIDDLE) line(r.left, r.top, r.right, r.bottom, (flags & BF_MONO) ? GetSysColor(COLOR_WINDOW) : face);
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

// A region painted on a DC is in logical units, as the points that made it: a copy moved to device
// units (the origins' offset; the text mapping mode is the only one the program paints regions in).
static cairo_region_t* DeviceRegion(const DeviceContext& dc, const cairo_region_t* region) {
  cairo_region_t* copy = cairo_region_copy(region);
  const POINT origin = ToDevice(dc, 0, 0);
  if (origin.x || origin.y) cairo_region_translate(copy, origin.x, origin.y);
  return copy;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH handle) {
  DC_OR(dc, FALSE);
  auto* r = As<Region>(region, Kind::Region);
  Brush* brush = BrushOf(handle);
  if (!r || !brush) return FALSE;
  cairo_region_t* area = DeviceRegion(*d, r->region);
  FillArea(*d, area, brush, false);
  cairo_rectangle_int_t e;
  cairo_region_get_extents(area, &e);
  if (cairo_region_num_rectangles(area) == 1)
    RecordFill(*d, RECT{e.x, e.y, e.x + e.width, e.y + e.height}, BrushColor(*d, brush), true);
  cairo_region_destroy(area);
  return TRUE;
}

BOOL PaintRgn(HDC dc, HRGN region) {
  DC_OR(dc, FALSE);
  return FillRgn(dc, region, reinterpret_cast<HBRUSH>(d->state.brush));
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH handle, int width, int height) {
  DC_OR(dc, FALSE);
  auto* r = As<Region>(region, Kind::Region);
  Brush* brush = BrushOf(handle);
  if (!r || !brush) return FALSE;
  // the frame: region minus the region eroded by (width, height)
  cairo_region_t* area = DeviceRegion(*d, r->region);
  cairo_region_t* eroded = cairo_region_copy(area);
  for (int dx = -width; dx <= width; dx += std::max(1, width)) {
    for (int dy = -height; dy <= height; dy += std::max(1, height)) {
      cairo_region_t* shifted = cairo_region_copy(area);
      cairo_region_translate(shifted, dx, dy);
      cairo_region_intersect(eroded, shifted);
      cairo_region_destroy(shifted);
    }
  }
  cairo_region_t* frame = cairo_region_copy(area);
  cairo_region_subtract(frame, eroded);
  FillArea(*d, frame, brush, false);
  cairo_region_destroy(frame);
  cairo_region_destroy(eroded);
  cairo_region_destroy(area);
  return TRUE;
}

BOOL InvertRgn(HDC dc, HRGN region) {
  DC_OR(dc, FALSE);
  auto* r = As<Region>(region, Kind::Region);
  if (!r) return FALSE;
  cairo_region_t* area = DeviceRegion(*d, r->region);
  ForEachPixel(*d, area, [](uint32_t& px, int, int) { px = (~px & 0xFFFFFF) | 0xFF000000u; });
  cairo_region_destroy(area);
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DC_OR(dc, FALSE);
  const RECT r = ToDevice(*d, RECT{x, y, x + width, y + height});
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  cairo_region_t* area = RectRegion(r);
  const Brush* brush = d->state.brush;
  const DWORD op = rop & 0x00FFFFFFu;
  if (op == PATCOPY && brush) {
    FillArea(*d, area, brush, false);
    if (brush->style != BS_NULL && ClipIntersects(*d, r)) RecordFill(*d, r, BrushColor(*d, brush), true);
  } else if (op == BLACKNESS || op == WHITENESS) {
    Brush solid;
    solid.color = op == BLACKNESS ? 0 : 0xFFFFFF;
    FillArea(*d, area, &solid, false);
    if (ClipIntersects(*d, r)) RecordFill(*d, r, solid.color, true);
  } else {
    const uint32_t pattern = brush && brush->style != BS_NULL ? ToPixel(BrushColor(*d, brush)) : 0xFF000000u;
    ForEachPixel(*d, area, [&](uint32_t& px, int, int) { px = Rop3(op, pattern, 0, px); });
  }
  cairo_region_destroy(area);
  return TRUE;
}

// Blits ----------------------------------------------------------------------------------------

namespace {

// Carries the source's recorded items that lie in `srcRect` (source device units) to the
// destination, mapped onto `dstRect`.
void CarryRecording(DeviceContext& src, const RECT& srcRect, DeviceContext& dst, const RECT& dstRect) {
  Recording* from = src.RecordingTarget();
  Recording* to = dst.RecordingTarget();
  if (!from || !to || from == to) return;
  const int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
  const int dw = dstRect.right - dstRect.left, dh = dstRect.bottom - dstRect.top;
  if (sw == 0 || sh == 0) return;
  // Most blits are unscaled: a plain shift, without the divisions.
  const bool shift = sw == dw && sh == dh;
  auto mapX = [&](LONG x) {
    return shift ? LONG(dstRect.left + (x - srcRect.left)) : LONG(dstRect.left + int64_t(x - srcRect.left) * dw / sw);
  };
  auto mapY = [&](LONG y) {
    return shift ? LONG(dstRect.top + (y - srcRect.top)) : LONG(dstRect.top + int64_t(y - srcRect.top) * dh / sh);
  };
  const uint32_t left = uint32_t(srcRect.left), top = uint32_t(srcRect.top);
  auto inside = [&](LONG x, LONG y) {
    return (uint32_t(x) - left < uint32_t(sw)) & (uint32_t(y) - top < uint32_t(sh));
  };
  cairo_region_t* clip = dst.EffectiveClip();
  auto visible = [&](const RECT& r) {
    cairo_rectangle_int_t cr{r.left, r.top, std::max<int>(1, r.right - r.left), std::max<int>(1, r.bottom - r.top)};
    return cairo_region_contains_rectangle(clip, &cr) != CAIRO_REGION_OVERLAP_OUT;
  };
  // What the copy shows of a text's ink: the part inside the copied area and the clip (a strip
  // copied inside its frame leaves its texts' top row under the frame's line).
  auto shownInk = [&](const RECT& ink) {
    const cairo_rectangle_int_t copied{std::min(dstRect.left, dstRect.right), std::min(dstRect.top, dstRect.bottom),
                                       std::abs(dw), std::abs(dh)};
    const cairo_rectangle_int_t inked{ink.left, ink.top, ink.right - ink.left, ink.bottom - ink.top};
    cairo_region_t* shown = cairo_region_create_rectangle(&inked);
    cairo_region_intersect_rectangle(shown, &copied);
    cairo_region_intersect(shown, clip);
    cairo_rectangle_int_t e;
    cairo_region_get_extents(shown, &e);
    cairo_region_destroy(shown);
    return e.width > 0 && e.height > 0 ? RECT{e.x, e.y, e.x + e.width, e.y + e.height} : RECT{0, 0, 0, 0};
  };
  // Straight into `to`: it is another recording than `from`, so appending leaves `from` as it is.
  for (const auto& t : from->texts) {
    if (!inside(t.position.x, t.position.y)) continue;
    const RECT bounds{mapX(t.bounds.left), mapY(t.bounds.top), mapX(t.bounds.right), mapY(t.bounds.bottom)};
    if (!visible(bounds)) continue;
    RecordedText& m = to->texts.emplace_back(t);
    m.position = POINT{mapX(t.position.x), mapY(t.position.y)};
    m.bounds = bounds;
    if (t.ink.right > t.ink.left) m.ink = shownInk(RECT{mapX(t.ink.left), mapY(t.ink.top), mapX(t.ink.right), mapY(t.ink.bottom)});
  }
  for (const auto& r : from->rects) {
    RECT cut{std::max(r.rect.left, srcRect.left), std::max(r.rect.top, srcRect.top),
             std::min(r.rect.right, srcRect.right), std::min(r.rect.bottom, srcRect.bottom)};
    if (cut.right <= cut.left || cut.bottom <= cut.top) continue;
    RECT m{mapX(cut.left), mapY(cut.top), mapX(cut.right), mapY(cut.bottom)};
    if (visible(m)) to->rects.push_back(RecordedRect{m, r.color});
  }
  const LineEndsIn ends(srcRect);
  for (const auto& l : from->lines) {
    if (!ends(l)) continue;
    RecordedLine& m = to->lines.emplace_back(l);
    m.from = POINT{mapX(l.from.x), mapY(l.from.y)};
    m.to = POINT{mapX(l.to.x), mapY(l.to.y)};
  }
  cairo_region_destroy(clip);
}

// A copy of the source area as its own surface (device units of the source), so a blit within
// one surface reads the pixels as they were before it.
cairo_surface_t* SourceCopy(DeviceContext& src, const RECT& r, cairo_format_t format) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  cairo_surface_t* copy = cairo_image_surface_create(format, std::max(w, 1), std::max(h, 1));
  cairo_t* cr = cairo_create(copy);
  const int ox = src.kind == DcKind::Surface ? src.origin.x : 0, oy = src.kind == DcKind::Surface ? src.origin.y : 0;
  cairo_set_source_surface(cr, src.Target(), -(r.left + ox), -(r.top + oy));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

enum class BlitMode { Copy, Transparent, Alpha };

BOOL Blit(HDC dest, int x, int y, int width, int height, HDC source, int xs, int ys, int sw, int sh, DWORD rop,
          BlitMode mode, UINT transparent, BLENDFUNCTION blend) {
  DeviceContext* d = GetDc(dest);
  if (!d) return SetLastError(ERROR_INVALID_HANDLE), FALSE;
  const DWORD op = rop & 0x00FFFFFFu;
  const DWORD index = (op >> 16) & 0xFF;
  const bool needsSource = mode != BlitMode::Copy || ((index >> 2) & 0x33u) != (index & 0x33u);
  if (mode == BlitMode::Copy && !needsSource) return PatBlt(dest, x, y, width, height, rop);
  DeviceContext* s = GetDc(source);
  if (!s) return SetLastError(ERROR_INVALID_HANDLE), FALSE;
  // device rectangles (a negative extent mirrors)
  const POINT d0 = ToDevice(*d, x, y), d1 = ToDevice(*d, x + width, y + height);
  const POINT s0 = ToDevice(*s, xs, ys), s1 = ToDevice(*s, xs + sw, ys + sh);
  const RECT dr{std::min(d0.x, d1.x), std::min(d0.y, d1.y), std::max(d0.x, d1.x), std::max(d0.y, d1.y)};
  const RECT sr{std::min(s0.x, s1.x), std::min(s0.y, s1.y), std::max(s0.x, s1.x), std::max(s0.y, s1.y)};
  if (dr.right <= dr.left || dr.bottom <= dr.top || sr.right <= sr.left || sr.bottom <= sr.top) return TRUE;
  const bool mirrorX = (d1.x < d0.x) != (s1.x < s0.x), mirrorY = (d1.y < d0.y) != (s1.y < s0.y);
  const int srcW = sr.right - sr.left, srcH = sr.bottom - sr.top;
  const int dstW = dr.right - dr.left, dstH = dr.bottom - dr.top;

  cairo_format_t format = mode == BlitMode::Copy ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  if (mode == BlitMode::Copy && cairo_image_surface_get_format(s->Target()) == CAIRO_FORMAT_ARGB32 &&
      cairo_image_surface_get_format(d->Target()) == CAIRO_FORMAT_ARGB32)
    format = CAIRO_FORMAT_ARGB32;  // DIB to DIB keeps the alpha bytes, as a 32-bit copy does
  // A plain copy from another surface, unscaled and inside the source, reads the source as it
  // is; anything else works on a copy of the source area.
  const int sox = s->kind == DcKind::Surface ? s->origin.x : 0, soy = s->kind == DcKind::Surface ? s->origin.y : 0;
  const bool inPlace = s->Target() != d->Target() && srcW == dstW && srcH == dstH && !mirrorX && !mirrorY &&
                       sr.left + sox >= 0 && sr.top + soy >= 0 && sr.right + sox <= s->TargetWidth() &&
                       sr.bottom + soy <= s->TargetHeight();
  const bool direct = mode == BlitMode::Copy && op == SRCCOPY && inPlace;
  // An unscaled raster operation from another 32-bit surface reads the source in place as well,
  // and so does an unscaled colour-keyed copy (each pixel that is not the key replaces the
  // destination's).
  const cairo_format_t sourceFormat = cairo_image_surface_get_format(s->Target());
  const bool thirtyTwoBit = sourceFormat == CAIRO_FORMAT_RGB24 || sourceFormat == CAIRO_FORMAT_ARGB32;
  const bool directRop = mode == BlitMode::Copy && op != SRCCOPY && inPlace && thirtyTwoBit;
  const bool directKey = mode == BlitMode::Transparent && inPlace && thirtyTwoBit;
  cairo_surface_t* copy = direct || directRop || directKey ? nullptr : SourceCopy(*s, sr, format);
  if (copy && (mode == BlitMode::Transparent || (mode == BlitMode::Alpha && !(blend.AlphaFormat & AC_SRC_ALPHA)))) {
    cairo_surface_flush(copy);
    auto* data = cairo_image_surface_get_data(copy);
    const int stride = cairo_image_surface_get_stride(copy);
    const uint32_t key = ToPixel(transparent) & 0xFFFFFF;
    for (int row = 0; row < srcH; ++row) {
      auto* px = reinterpret_cast<uint32_t*>(data + row * stride);
      for (int col = 0; col < srcW; ++col) {
        if (mode == BlitMode::Transparent) px[col] = (px[col] & 0xFFFFFF) == key ? 0 : (px[col] | 0xFF000000u);
        else px[col] |= 0xFF000000u;  // constant alpha only: the source counts as opaque
      }
    }
    cairo_surface_mark_dirty(copy);
  }

  if (mode == BlitMode::Copy && op != SRCCOPY) {
    // general raster operation, pixel by pixel (no stretching of the pattern)
    cairo_surface_t* from = copy ? copy : s->Target();
    cairo_surface_flush(from);
    const int sstride = cairo_image_surface_get_stride(from);
    const unsigned char* sdata = cairo_image_surface_get_data(from);
    if (!copy) sdata += (sr.top + soy) * sstride + (sr.left + sox) * 4;
    const uint32_t pattern = d->state.brush && d->state.brush->style != BS_NULL
                                 ? ToPixel(BrushColor(*d, d->state.brush))
                                 : 0xFF000000u;
    cairo_region_t* area = RectRegion(dr);
    const bool unscaled = srcW == dstW && srcH == dstH;
    if (unscaled && !mirrorX && !mirrorY) {
      // Row by row, so the loop over a row's pixels stays a plain one the compiler can widen.
      ForEachRow(*d, area, [&](uint32_t* row, int dx, int dy, int count) {
        const auto* src = reinterpret_cast<const uint32_t*>(sdata + (dy - dr.top) * sstride) + (dx - dr.left);
        switch (op) {
          case SRCPAINT:
            for (int i = 0; i < count; ++i) row[i] = ((src[i] | row[i]) & 0xFFFFFF) | 0xFF000000u;
            break;
          case SRCAND:
            for (int i = 0; i < count; ++i) row[i] = ((src[i] & row[i]) & 0xFFFFFF) | 0xFF000000u;
            break;
          default:
            for (int i = 0; i < count; ++i) row[i] = Rop3(op, pattern, src[i], row[i]);
            break;
        }
      });
      cairo_region_destroy(area);
    } else {
    ForEachPixel(*d, area, [&](uint32_t& px, int dx, int dy) {
      int sx = unscaled ? dx - dr.left : int(int64_t(dx - dr.left) * srcW / dstW);
      int sy = unscaled ? dy - dr.top : int(int64_t(dy - dr.top) * srcH / dstH);
      if (mirrorX) sx = srcW - 1 - sx;
      if (mirrorY) sy = srcH - 1 - sy;
      const uint32_t spx = reinterpret_cast<const uint32_t*>(sdata + sy * sstride)[sx];
      px = Rop3(op, pattern, spx, px);
    });
    cairo_region_destroy(area);
    }
  } else if (directKey) {
    cairo_surface_t* from = s->Target();
    cairo_surface_flush(from);
    const int sstride = cairo_image_surface_get_stride(from);
    const unsigned char* sdata =
        cairo_image_surface_get_data(from) + (sr.top + soy) * sstride + (sr.left + sox) * 4;
    const uint32_t key = ToPixel(transparent) & 0xFFFFFF;
    cairo_region_t* area = RectRegion(dr);
    ForEachRow(*d, area, [&](uint32_t* row, int dx, int dy, int count) {
      const auto* src = reinterpret_cast<const uint32_t*>(sdata + (dy - dr.top) * sstride) + (dx - dr.left);
      for (int i = 0; i < count; ++i)
        if ((src[i] & 0xFFFFFF) != key) row[i] = src[i] | 0xFF000000u;
    });
    cairo_region_destroy(area);
  } else if (direct && sourceFormat == cairo_image_surface_get_format(d->Target()) &&
             (sourceFormat == CAIRO_FORMAT_RGB24 || sourceFormat == CAIRO_FORMAT_ARGB32)) {
    // A plain copy between two surfaces of one 32-bit format: the rows as they are, which is
    // what the compositor's copy gives, without making a context (layers are copied per tick).
    cairo_surface_t* from = s->Target();
    cairo_surface_flush(from);
    const int sstride = cairo_image_surface_get_stride(from);
    const unsigned char* sdata =
        cairo_image_surface_get_data(from) + (sr.top + soy) * sstride + (sr.left + sox) * 4;
    cairo_region_t* area = RectRegion(dr);
    ForEachRow(*d, area, [&](uint32_t* row, int dx, int dy, int count) {
      const auto* src = reinterpret_cast<const uint32_t*>(sdata + (dy - dr.top) * sstride) + (dx - dr.left);
      std::memcpy(row, src, size_t(count) * 4);
    });
    cairo_region_destroy(area);
  } else {
    cairo_t* cr = BeginDraw(*d);
    if (cr) {
      cairo_rectangle(cr, dr.left, dr.top, dstW, dstH);
      cairo_clip(cr);
      cairo_translate(cr, dr.left, dr.top);
      cairo_scale(cr, double(dstW) / srcW * (mirrorX ? -1 : 1), double(dstH) / srcH * (mirrorY ? -1 : 1));
      if (direct) cairo_set_source_surface(cr, s->Target(), -(sr.left + sox), -(sr.top + soy));
      else cairo_set_source_surface(cr, copy, mirrorX ? -srcW : 0, mirrorY ? -srcH : 0);
      const bool smooth = mode == BlitMode::Copy ? d->state.stretchMode == HALFTONE : false;
      cairo_pattern_set_filter(cairo_get_source(cr),
                               (srcW == dstW && srcH == dstH) || !smooth ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      if (mode == BlitMode::Copy) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
      } else if (mode == BlitMode::Transparent) {
        cairo_paint(cr);
      } else {
        cairo_paint_with_alpha(cr, blend.SourceConstantAlpha / 255.0);
      }
      EndDraw(cr);
    }
  }
  if (copy) cairo_surface_destroy(copy);

  if (mode == BlitMode::Copy && (op == SRCCOPY || op == NOTSRCCOPY)) {
    // an opaque copy hides what the destination recorded there, then brings the source's items
    if (Recording* to = d->RecordingTarget()) {
      Recording* from = s->RecordingTarget();
      if (from != to) RecordFill(*d, dr, 0, false);
    }
  }
  // A picture drawn over texts; a drawn layer or buffer brings its own items instead, and where
  // it shows nothing its box says nothing.
  if (TextFitLogOn())
    if (Recording* to = d->RecordingTarget()) {
      Recording* from = s->RecordingTarget();
      if (from != to && (!from || from->Empty())) NoteDrawnOverTexts(*d, *to, dr, "image");
    }
  if (mode != BlitMode::Alpha || blend.SourceConstantAlpha > 0) CarryRecording(*s, sr, *d, dr);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xs, int ys, DWORD rop) {
  return Blit(dest, x, y, width, height, src, xs, ys, width, height, rop, BlitMode::Copy, 0, {});
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xs, int ys, int sw, int sh, DWORD rop) {
  return Blit(dest, x, y, width, height, src, xs, ys, sw, sh, rop, BlitMode::Copy, 0, {});
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int xs, int ys, int sw, int sh,
                    UINT transparent) {
  if (width < 0 || height < 0 || sw < 0 || sh < 0) return FALSE;
  return Blit(dest, x, y, width, height, src, xs, ys, sw, sh, SRCCOPY, BlitMode::Transparent, transparent, {});
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int xs, int ys, int sw, int sh,
                BLENDFUNCTION blend) {
  if (width < 0 || height < 0 || sw < 0 || sh < 0) return FALSE;
  return Blit(dest, x, y, width, height, src, xs, ys, sw, sh, SRCCOPY, BlitMode::Alpha, 0, blend);
}

// Gradients ----------------------------------------------------------------------------------

BOOL GradientFill(HDC dc, const TRIVERTEX* v, ULONG count, void* mesh, ULONG meshCount, ULONG mode) {
  DC_OR(dc, FALSE);
  if (!v || !mesh) return FALSE;
  auto channel = [](COLOR16 c) { return (c >> 8) & 0xFF; };
  auto colorOf = [&](const TRIVERTEX& t) { return RGB(channel(t.Red), channel(t.Green), channel(t.Blue)); };
  if (mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V) {
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG i = 0; i < meshCount; ++i) {
      if (rects[i].UpperLeft >= count || rects[i].LowerRight >= count) return FALSE;
      TRIVERTEX a = v[rects[i].UpperLeft], b = v[rects[i].LowerRight];
      POINT pa = ToDevice(*d, a.x, a.y), pb = ToDevice(*d, b.x, b.y);
      // the colours follow the vertices: the one further left (or up) starts the ramp
      const bool horizontal = mode == GRADIENT_FILL_RECT_H;
      if ((horizontal && pb.x < pa.x) || (!horizontal && pb.y < pa.y)) std::swap(a, b), std::swap(pa, pb);
      const RECT r{std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::max(pa.x, pb.x), std::max(pa.y, pb.y)};
      const int span = horizontal ? r.right - r.left : r.bottom - r.top;
      if (span <= 0 || r.right <= r.left || r.bottom <= r.top) continue;
      // Each line's colour written straight into the target: a cairo fill per line cost far more
      // than the line's pixels.
      std::vector<uint32_t> lines(static_cast<size_t>(span));
      for (int k = 0; k < span; ++k) {
        auto lerp = [&](COLOR16 c0, COLOR16 c1) {
          return static_cast<BYTE>(((int(c0) + (int(c1) - int(c0)) * k / span) >> 8) & 0xFF);
        };
        lines[static_cast<size_t>(k)] = ToPixel(RGB(lerp(a.Red, b.Red), lerp(a.Green, b.Green), lerp(a.Blue, b.Blue)));
      }
      const cairo_rectangle_int_t box{r.left, r.top, r.right - r.left, r.bottom - r.top};
      cairo_region_t* area = cairo_region_create_rectangle(&box);
      ForEachRow(*d, area, [&](uint32_t* row, int x, int y, int count) {
        if (horizontal) std::copy_n(lines.begin() + (x - r.left), count, row);
        else std::fill_n(row, count, lines[static_cast<size_t>(y - r.top)]);
      });
      cairo_region_destroy(area);
      if (ClipIntersects(*d, r)) RecordFill(*d, r, colorOf(a), true);
    }
    return TRUE;
  }
  if (mode == GRADIENT_FILL_TRIANGLE) {
    const auto* tris = static_cast<const GRADIENT_TRIANGLE*>(mesh);
    cairo_t* cr = BeginDraw(*d);
    if (!cr) return TRUE;
    for (ULONG i = 0; i < meshCount; ++i) {
      const ULONG idx[3] = {tris[i].Vertex1, tris[i].Vertex2, tris[i].Vertex3};
      if (idx[0] >= count || idx[1] >= count || idx[2] >= count) break;
      cairo_pattern_t* p = cairo_pattern_create_mesh();
      cairo_mesh_pattern_begin_patch(p);
      for (int k = 0; k < 3; ++k) {
        const POINT pt = ToDevice(*d, v[idx[k]].x, v[idx[k]].y);
        if (k == 0) cairo_mesh_pattern_move_to(p, pt.x, pt.y);
        else cairo_mesh_pattern_line_to(p, pt.x, pt.y);
      }
      for (int k = 0; k < 3; ++k) {
        const COLORREF c = colorOf(v[idx[k]]);
        cairo_mesh_pattern_set_corner_color_rgb(p, unsigned(k), GetRValue(c) / 255.0, GetGValue(c) / 255.0,
                                                GetBValue(c) / 255.0);
      }
      cairo_mesh_pattern_end_patch(p);
      cairo_set_source(cr, p);
      for (int k = 0; k < 3; ++k) {
        const POINT pt = ToDevice(*d, v[idx[k]].x, v[idx[k]].y);
        if (k == 0) cairo_move_to(cr, pt.x, pt.y);
        else cairo_line_to(cr, pt.x, pt.y);
      }
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    EndDraw(cr);
    return TRUE;
  }
  return FALSE;
}

