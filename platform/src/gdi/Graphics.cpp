// Gdiplus::Graphics: draws on a DC (its pixels, clip, origin and recording) or on an image,
// with GDI+'s pixel model (pixel centres on whole coordinates unless a half-pixel offset is
// asked for) and antialiasing when the smoothing mode asks for it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/GdiInternal.h"
#include "gdi/GdiPlusInternal.h"
#include "gdi/ImageFiles.h"
#include "platform/GdiPlus.h"
#include "platform/Utf.h"

namespace Gdiplus {

class GraphicsTarget {
 public:
  HDC dc = nullptr;
  std::shared_ptr<ImageData> image;  // keeps the pixels alive while drawing on them
  mutable cairo_t* cr = nullptr;
  // Set before Begin by a stroke on a DC: the device pixels it can touch. When they lie inside
  // the DC's bounds and the DC has no clip region, the stroke goes through the DC's kept context
  // without a clip (a curve is hundreds of separate lines).
  mutable bool hasDrawn = false;
  mutable RECT drawn{};
  mutable Platform::Gdi::DeviceContext* kept = nullptr;  // the DC whose kept context `cr` is
};

using detail::ToU16;

namespace {

using Platform::Gdi::DeviceContext;

DeviceContext* DcOf(const GraphicsTarget& t) { return t.dc ? Platform::Gdi::GetDc(t.dc) : nullptr; }

void SetBrushSource(cairo_t* cr, const Brush* brush) {
  if (brush->GetType() == BrushTypeLinearGradient) {
    const auto* g = static_cast<const LinearGradientBrush*>(brush);
    cairo_pattern_t* p = cairo_pattern_create_linear(g->Start().X, g->Start().Y, g->End().X, g->End().Y);
    for (int i = 0; i < 2; ++i) {
      const Color c = i == 0 ? g->Color1() : g->Color2();
      cairo_pattern_add_color_stop_rgba(p, i, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
    }
    switch (g->GetWrapMode()) {
      case WrapModeClamp: cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD); break;
      case WrapModeTile: cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT); break;
      default: cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT); break;
    }
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    return;
  }
  Color c;
  if (brush->GetType() == BrushTypeSolidColor) static_cast<const SolidBrush*>(brush)->GetColor(&c);
  cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

bool SolidColorOf(const Brush* brush, Color* out) {
  if (!brush || brush->GetType() != BrushTypeSolidColor) return false;
  static_cast<const SolidBrush*>(brush)->GetColor(out);
  return true;
}

void AddFigures(cairo_t* cr, const std::vector<GraphicsPath::Figure>& figures) {
  for (const auto& f : figures) {
    if (f.points.empty()) continue;
    cairo_move_to(cr, f.points[0].X, f.points[0].Y);
    for (size_t i = 1; i < f.points.size(); ++i) cairo_line_to(cr, f.points[i].X, f.points[i].Y);
    if (f.closed) cairo_close_path(cr);
  }
}

std::vector<GraphicsPath::Figure> OneFigure(std::vector<PointF> points, bool closed) {
  std::vector<GraphicsPath::Figure> figures(1);
  figures[0].points = std::move(points);
  figures[0].closed = closed;
  return figures;
}

std::vector<PointF> EllipsePoints(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  GraphicsPath p;
  p.AddArc(RectF(x, y, w, h), start, sweep);
  return p.Figures().empty() ? std::vector<PointF>{} : p.Figures()[0].points;
}

// The device pixels a stroke on a DC can touch, into `target.drawn`; false when not known.
bool StrokeBox(const GraphicsTarget& target, const Matrix& transform, PixelOffsetMode pixelOffset,
               CompositingMode compositing, const Pen* pen, const std::vector<GraphicsPath::Figure>& figures) {
  DeviceContext* d = DcOf(target);
  if (!d || compositing == CompositingModeSourceCopy) return false;
  const POINT origin = Platform::Gdi::ToDevice(*d, 0, 0);
  const double offset = pixelOffset != PixelOffsetModeHalf && pixelOffset != PixelOffsetModeHighQuality ? 0.5 : 0;
  const REAL* m = transform.m;
  if (m[1] != 0 || m[2] != 0 || m[0] != m[3] || !(m[0] > 0)) return false;  // a uniform scale at most
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  bool joins = false;
  for (const auto& f : figures) {
    joins = joins || f.closed || f.points.size() > 2;
    for (const PointF& p : f.points) {
      const double x = m[0] * p.X + m[2] * p.Y + m[4] + origin.x + offset;
      const double y = m[1] * p.X + m[3] * p.Y + m[5] + origin.y + offset;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  // The stroke's outline lies within half the pen as drawn (at least a pixel wide) times what a
  // miter join (limit 10) or a square cap's corner adds; antialiasing touches only the pixels the
  // outline crosses. A quarter pixel more for rounding.
  const double half = std::max(1.0, double(pen->GetWidth()) * m[0]) / 2;
  const double reach = half * (joins ? 10.0 : 1.5) + 0.25;
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom) ||
      !std::isfinite(reach) || right - left > 1e6 || bottom - top > 1e6)
    return false;
  target.drawn = RECT{LONG(std::floor(left - reach)), LONG(std::floor(top - reach)), LONG(std::ceil(right + reach)),
                      LONG(std::ceil(bottom + reach))};
  return true;
}

}  // namespace

struct Graphics::State {};

Graphics::Graphics(HDC dc) : m_target(new GraphicsTarget()) {
  m_target->dc = dc;
  if (!Platform::Gdi::GetDc(dc)) m_status = InvalidParameter;
}

Graphics::Graphics(Image* image) : m_target(new GraphicsTarget()) {
  if (!image || !image->Data()) {
    m_status = InvalidParameter;
    return;
  }
  m_target->image = image->SharedData();  // shares the pixels: drawing lands in the image
}

Graphics::~Graphics() = default;

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (mode == SmoothingModeInvalid) return InvalidParameter;
  m_smoothing = mode;
  return Ok;
}

Status Graphics::SetPageUnit(Unit unit) {
  m_pageUnit = unit;
  return Ok;
}

HDC Graphics::GetHDC() { return m_target->dc; }
void Graphics::ReleaseHDC(HDC) {}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) { return m_transform.Translate(dx, dy, order); }
Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) { return m_transform.Scale(sx, sy, order); }
Status Graphics::RotateTransform(REAL degrees, MatrixOrder order) { return m_transform.Rotate(degrees, order); }
Status Graphics::SetTransform(const Matrix* matrix) {
  if (!matrix) return InvalidParameter;
  m_transform = *matrix;
  return Ok;
}
Status Graphics::GetTransform(Matrix* matrix) const {
  if (!matrix) return InvalidParameter;
  *matrix = m_transform;
  return Ok;
}
Status Graphics::ResetTransform() { return m_transform.Reset(); }

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
  if (!path) return InvalidParameter;
  GraphicsPath page = *path;
  page.Transform(&m_transform);
  if (!m_clip || mode == CombineModeReplace) {
    m_clip.reset(new Region(&page));
    return Ok;
  }
  switch (mode) {
    case CombineModeIntersect: return m_clip->Intersect(&page);
    case CombineModeUnion: return m_clip->Union(&page);
    case CombineModeExclude: return m_clip->Exclude(&page);
    default: return NotImplemented;
  }
}
Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
  GraphicsPath p;
  p.AddRectangle(rect);
  return SetClip(&p, mode);
}
Status Graphics::SetClip(const Rect& rect, CombineMode mode) { return SetClip(RectF(rect), mode); }
Status Graphics::SetClip(const Region* region, CombineMode mode) {
  if (!region) return InvalidParameter;
  if (region->IsInfinite(this)) {
    if (mode == CombineModeReplace) m_clip.reset();
    return Ok;
  }
  for (size_t i = 0; i < region->Steps().size(); ++i) {
    const auto& step = region->Steps()[i];
    const CombineMode m = i == 0 ? mode : step.mode;
    const Status s = SetClip(&step.path, m);
    if (s != Ok) return s;
  }
  return Ok;
}
Status Graphics::ResetClip() {
  m_clip.reset();
  return Ok;
}
Status Graphics::GetClipBounds(RectF* rect) const {
  if (!rect) return InvalidParameter;
  RectF bounds;
  if (m_clip) {
    m_clip->GetBounds(&bounds, this);
  } else if (DeviceContext* d = DcOf(*m_target)) {
    RECT box;
    GetClipBox(m_target->dc, &box);
    bounds = RectF(REAL(box.left), REAL(box.top), REAL(box.right - box.left), REAL(box.bottom - box.top));
    (void)d;
  } else if (m_target->image) {
    bounds = RectF(0, 0, REAL(cairo_image_surface_get_width(m_target->image->surface)),
                   REAL(cairo_image_surface_get_height(m_target->image->surface)));
  }
  // back to world units
  Matrix inverse = m_transform;
  if (inverse.Invert() == Ok && !m_transform.IsIdentity()) {
    PointF corners[2] = {{bounds.X, bounds.Y}, {bounds.GetRight(), bounds.GetBottom()}};
    inverse.TransformPoints(corners, 2);
    bounds = RectF(std::min(corners[0].X, corners[1].X), std::min(corners[0].Y, corners[1].Y),
                   std::abs(corners[1].X - corners[0].X), std::abs(corners[1].Y - corners[0].Y));
  }
  *rect = bounds;
  return Ok;
}
Status Graphics::GetClipBounds(Rect* rect) const {
  if (!rect) return InvalidParameter;
  RectF r;
  GetClipBounds(&r);
  *rect = Rect(INT(std::floor(r.X)), INT(std::floor(r.Y)), INT(std::ceil(r.Width)), INT(std::ceil(r.Height)));
  return Ok;
}
BOOL Graphics::IsVisible(INT x, INT y) const {
  PointF p{REAL(x), REAL(y)};
  m_transform.TransformPoints(&p, 1);
  return !m_clip || m_clip->IsVisible(p.X, p.Y);
}

GraphicsState Graphics::Save() {
  m_saved.emplace_back(m_transform, m_clip ? std::make_unique<Region>(*m_clip) : nullptr);
  return GraphicsState(m_saved.size());
}
Status Graphics::Restore(GraphicsState state) {
  if (state == 0 || state > m_saved.size()) return InvalidParameter;
  m_transform = m_saved[state - 1].first;
  m_clip = std::move(m_saved[state - 1].second);
  m_saved.resize(state - 1);
  return Ok;
}

bool Graphics::Begin(void** out) const {
  cairo_t* cr = nullptr;
  const bool hasDrawn = m_target->hasDrawn;
  m_target->hasDrawn = false;
  if (DeviceContext* d = DcOf(*m_target)) {
    if (hasDrawn && !d->state.clip) {
      // In a saved state set back to a fresh context's defaults, so nothing before or after sees
      // what this draw sets; clipped as BeginDraw clips unless all of it lies inside.
      cr = Platform::Gdi::BeginKeptDraw(*d, nullptr, nullptr, &m_target->drawn);
      if (!cr) return false;
      m_target->kept = d;
      cairo_save(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_set_tolerance(cr, 0.1);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_set_line_width(cr, 2.0);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      cairo_set_miter_limit(cr, 10.0);
      cairo_set_dash(cr, nullptr, 0, 0);
    } else {
      cr = Platform::Gdi::BeginDraw(*d);
    }
    if (!cr) return false;
    // logical to device: GDI+ follows the DC's origins
    const POINT origin = Platform::Gdi::ToDevice(*d, 0, 0);
    cairo_translate(cr, origin.x, origin.y);
  } else if (m_target->image) {
    cr = cairo_create(m_target->image->surface);
  } else {
    m_status = InvalidParameter;
    return false;
  }
  if (m_clip) {
    for (const auto& step : m_clip->Steps()) {
      if (step.infinite) continue;
      if (step.mode == CombineModeExclude) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, -1e6, -1e6, 2e6, 2e6);
        AddFigures(cr, step.path.Figures());
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      } else {
        AddFigures(cr, step.path.Figures());
        cairo_clip(cr);
      }
    }
  }
  if (m_pixelOffset != PixelOffsetModeHalf && m_pixelOffset != PixelOffsetModeHighQuality) cairo_translate(cr, 0.5, 0.5);
  cairo_matrix_t m;
  cairo_matrix_init(&m, m_transform.m[0], m_transform.m[1], m_transform.m[2], m_transform.m[3], m_transform.m[4],
                    m_transform.m[5]);
  cairo_transform(cr, &m);
  const bool smooth = m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality ||
                      m_smoothing == SmoothingModeAntiAlias8x8;
  cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  if (m_compositing == CompositingModeSourceCopy) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  m_target->cr = cr;
  *out = cr;
  return true;
}

void Graphics::End() const {
  if (m_target->cr && m_target->kept) {
    cairo_new_path(m_target->cr);
    cairo_restore(m_target->cr);
    // A context in error (a singular transform) draws nothing more: the DC makes a new one.
    if (cairo_status(m_target->cr) != CAIRO_STATUS_SUCCESS)
      Platform::Gdi::DropKeptContext(*m_target->kept);
    else
      Platform::Gdi::EndKeptDraw(*m_target->kept, m_target->cr);
  } else if (m_target->cr) {
    cairo_destroy(m_target->cr);
  }
  m_target->cr = nullptr;
  m_target->kept = nullptr;
}

static POINT DevicePoint(const Matrix& transform, DeviceContext& d, REAL x, REAL y) {
  PointF p(x, y);
  transform.TransformPoints(&p, 1);
  const POINT origin = Platform::Gdi::ToDevice(d, 0, 0);
  return POINT{LONG(std::lround(p.X)) + origin.x, LONG(std::lround(p.Y)) + origin.y};
}

Status Graphics::StrokeFigures(const Pen* pen, const std::vector<GraphicsPath::Figure>& figures, bool recordLine) {
  if (!pen) return InvalidParameter;
  void* handle;
  m_target->hasDrawn = StrokeBox(*m_target, m_transform, m_pixelOffset, m_compositing, pen, figures);
  if (!Begin(&handle)) return m_status == Ok ? Ok : m_status;
  cairo_t* cr = static_cast<cairo_t*>(handle);
  AddFigures(cr, figures);
  SetBrushSource(cr, pen->GetBrushForDrawing());
  // GDI+ draws a pen thinner than a pixel one pixel wide
  double width = pen->GetWidth();
  double ux = width, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  if (std::hypot(ux, uy) < 1.0) {
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, pen->StartCap() == LineCapRound    ? CAIRO_LINE_CAP_ROUND
                         : pen->StartCap() == LineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                            : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, pen->Join() == LineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                          : pen->Join() == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                         : CAIRO_LINE_JOIN_MITER);
  std::vector<double> dashes;
  switch (pen->GetDashStyle()) {
    case DashStyleDash: dashes = {3, 1}; break;
    case DashStyleDot: dashes = {1, 1}; break;
    case DashStyleDashDot: dashes = {3, 1, 1, 1}; break;
    case DashStyleDashDotDot: dashes = {3, 1, 1, 1, 1, 1}; break;
    case DashStyleCustom: dashes.assign(pen->DashPattern().begin(), pen->DashPattern().end()); break;
    default: break;
  }
  for (auto& d : dashes) d *= std::max(1.0, double(pen->GetWidth()));
  if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
  cairo_stroke(cr);
  End();
  if (recordLine) {
    if (DeviceContext* d = DcOf(*m_target)) {
      Color c;
      pen->GetColor(&c);
      for (const auto& f : figures)
        for (size_t i = 1; i < f.points.size() + (f.closed ? 1 : 0); ++i) {
          const PointF a = f.points[i - 1], b = f.points[i % f.points.size()];
          Platform::Gdi::RecordLine(*d, DevicePoint(m_transform, *d, a.X, a.Y), DevicePoint(m_transform, *d, b.X, b.Y),
                                    c.ToCOLORREF(), std::max(1, int(std::lround(pen->GetWidth()))),
                                    int(pen->GetDashStyle()));
        }
    }
  }
  return Ok;
}

Status Graphics::FillFigures(const Brush* brush, const std::vector<GraphicsPath::Figure>& figures, FillMode mode,
                             bool recordRect) {
  if (!brush) return InvalidParameter;
  void* handle;
  if (!Begin(&handle)) return m_status == Ok ? Ok : m_status;
  cairo_t* cr = static_cast<cairo_t*>(handle);
  cairo_set_fill_rule(cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  // fills sit on pixel edges: undo the stroke offset so a filled (0,0,10,10) covers pixels 0-9
  if (m_pixelOffset != PixelOffsetModeHalf && m_pixelOffset != PixelOffsetModeHighQuality) {
    cairo_matrix_t current;
    cairo_get_matrix(cr, &current);
    double dx = -0.5, dy = -0.5;
    cairo_device_to_user_distance(cr, &dx, &dy);
    cairo_translate(cr, dx, dy);
  }
  AddFigures(cr, figures);
  SetBrushSource(cr, brush);
  cairo_fill(cr);
  End();
  Color c;
  DeviceContext* d = DcOf(*m_target);
  if (d && Platform::Gdi::TextFitLogOn() && !(SolidColorOf(brush, &c) && c.GetA() < 255))
    if (Platform::Recording* rec = d->RecordingTarget(); rec && !rec->texts.empty()) {
      // what the fill hides of the texts below it, its figures taken to device pixels
      cairo_region_t* filled = cairo_region_create();
      for (const auto& f : figures) {
        if (f.points.size() < 3) continue;
        std::vector<POINT> points;
        for (const PointF& p : f.points) points.push_back(DevicePoint(m_transform, *d, p.X, p.Y));
        cairo_region_t* one = Platform::Gdi::PolygonRegion(points.data(), int(points.size()), mode == FillModeWinding);
        cairo_region_union(filled, one);
        cairo_region_destroy(one);
      }
      Platform::Gdi::NoteFillOverTexts(*d, *rec, filled);
      cairo_region_destroy(filled);
    }
  if (recordRect && d && SolidColorOf(brush, &c) && figures.size() == 1 && figures[0].points.size() == 4 &&
      m_transform.m[1] == 0 && m_transform.m[2] == 0) {
    const auto& p = figures[0].points;
    const POINT a = DevicePoint(m_transform, *d, p[0].X, p[0].Y), b = DevicePoint(m_transform, *d, p[2].X, p[2].Y);
    const RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (c.GetA() == 255) Platform::Gdi::RecordFill(*d, r, c.ToCOLORREF(), true);
    else if (auto* rec = d->RecordingTarget()) rec->rects.push_back(Platform::RecordedRect{r, c.ToCOLORREF()});
  }
  return Ok;
}

Status Graphics::Clear(const Color& color) {
  void* handle;
  if (!Begin(&handle)) return Ok;
  cairo_t* cr = static_cast<cairo_t*>(handle);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0, color.GetA() / 255.0);
  cairo_paint(cr);
  End();
  if (DeviceContext* d = DcOf(*m_target)) {
    RECT box;
    GetClipBox(m_target->dc, &box);
    const POINT a = Platform::Gdi::ToDevice(*d, box.left, box.top), b = Platform::Gdi::ToDevice(*d, box.right, box.bottom);
    Platform::Gdi::RecordFill(*d, RECT{a.x, a.y, b.x, b.y}, color.ToCOLORREF(), true);
  }
  return Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  return StrokeFigures(pen, OneFigure({PointF(x1, y1), PointF(x2, y2)}, false), true);
}
Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return StrokeFigures(pen, OneFigure(std::vector<PointF>(points, points + count), false), true);
}
Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return StrokeFigures(pen, OneFigure(std::vector<PointF>(points, points + count), false), true);
}
Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return StrokeFigures(pen, OneFigure(std::vector<PointF>(points, points + count), true), true);
}
Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return StrokeFigures(pen, OneFigure(std::vector<PointF>(points, points + count), true), true);
}
Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  return StrokeFigures(pen, OneFigure({PointF(x, y), PointF(x + w, y), PointF(x + w, y + h), PointF(x, y + h)}, true),
                       true);
}
Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h) {
  return StrokeFigures(pen, OneFigure(EllipsePoints(x, y, w, h, 0, 360), true), false);
}
Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  return StrokeFigures(pen, OneFigure(EllipsePoints(x, y, w, h, start, sweep), false), false);
}
Status Graphics::DrawPie(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  GraphicsPath p;
  p.AddPie(RectF(x, y, w, h), start, sweep);
  return StrokeFigures(pen, p.Figures(), false);
}
Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
  GraphicsPath p;
  p.AddBezier(p1, p2, p3, p4);
  return StrokeFigures(pen, p.Figures(), false);
}
Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count) { return DrawLines(pen, points, count); }
Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count) { return DrawLines(pen, points, count); }
Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (!path) return InvalidParameter;
  return StrokeFigures(pen, path->Figures(), false);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h) {
  return FillFigures(brush, OneFigure({PointF(x, y), PointF(x + w, y), PointF(x + w, y + h), PointF(x, y + h)}, true),
                     FillModeAlternate, true);
}
Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, INT count) {
  if (!rects) return InvalidParameter;
  for (INT i = 0; i < count; ++i) FillRectangle(brush, rects[i]);
  return Ok;
}
Status Graphics::FillRectangles(const Brush* brush, const Rect* rects, INT count) {
  if (!rects) return InvalidParameter;
  for (INT i = 0; i < count; ++i) FillRectangle(brush, rects[i]);
  return Ok;
}
Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL w, REAL h) {
  return FillFigures(brush, OneFigure(EllipsePoints(x, y, w, h, 0, 360), true), FillModeAlternate, false);
}
Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  GraphicsPath p;
  p.AddPie(RectF(x, y, w, h), start, sweep);
  return FillFigures(brush, p.Figures(), FillModeAlternate, false);
}
Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode) {
  if (!points || count < 3) return InvalidParameter;
  return FillFigures(brush, OneFigure(std::vector<PointF>(points, points + count), true), mode, false);
}
Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode) {
  if (!points || count < 3) return InvalidParameter;
  return FillFigures(brush, OneFigure(std::vector<PointF>(points, points + count), true), mode, false);
}
Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (!path) return InvalidParameter;
  return FillFigures(brush, path->Figures(), path->GetFillMode(), false);
}
Status Graphics::FillRegion(const Brush* brush, const Region* region) {
  if (!region || !brush) return InvalidParameter;
  if (region->IsInfinite(this)) return Clear(Color());
  // fill under the region as a clip
  GraphicsState state = Save();
  SetClip(region, CombineModeIntersect);
  RectF bounds;
  region->GetBounds(&bounds, this);
  const Matrix saved = m_transform;
  m_transform.Reset();
  const Status s = FillFigures(brush, OneFigure({PointF(bounds.X, bounds.Y), PointF(bounds.GetRight(), bounds.Y),
                                                 PointF(bounds.GetRight(), bounds.GetBottom()),
                                                 PointF(bounds.X, bounds.GetBottom())},
                                                true),
                               FillModeAlternate, false);
  m_transform = saved;
  Restore(state);
  return s;
}

// Text -----------------------------------------------------------------------------------------

namespace {

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int lineHeight = 0;
  int width = 0;
  int height = 0;
};

TextLayout LayOut(const std::shared_ptr<Platform::Gdi::ResolvedFont>& font, const std::u16string& text, REAL wrapWidth,
                  bool wrap) {
  TextLayout out;
  const std::string utf8 = Platform::Utf16ToUtf8(text);
  size_t start = 0;
  while (true) {
    const size_t end = utf8.find('\n', start);
    std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    if (wrap && wrapWidth > 0) {
      for (auto& piece : Platform::Gdi::WrapText(font, line, int(wrapWidth))) out.lines.push_back(std::move(piece));
    } else {
      out.lines.push_back(std::move(line));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  out.lineHeight = font->ascent + font->descent;
  for (const auto& line : out.lines) {
    const int w = Platform::Gdi::MeasureText(font, line).cx;
    out.widths.push_back(w);
    out.width = std::max(out.width, w);
  }
  out.height = out.lineHeight * int(out.lines.size());
  return out;
}

REAL Offset(StringAlignment a, REAL room, REAL used, bool hasRoom) {
  if (a == StringAlignmentCenter) return hasRoom ? (room - used) / 2 : -used / 2;
  if (a == StringAlignmentFar) return hasRoom ? room - used : -used;
  return 0;
}

}  // namespace

Status Graphics::DrawText(const std::u16string& text, const Font* font, const RectF& layout, bool hasSize,
                          const StringFormat* format, const Brush* brush) {
  if (!font || !brush) return InvalidParameter;
  const StringFormat defaults;
  if (!format) format = &defaults;
  std::lock_guard lock(Platform::Gdi::TextMutex());
  LOGFONTA lf{};
  font->GetLogFontA(this, &lf);
  auto resolved = Platform::Gdi::ResolveLogFont(lf);
  const bool wrap = hasSize && !(format->GetFormatFlags() & StringFormatFlagsNoWrap);
  TextLayout laid = LayOut(resolved, text, layout.Width, wrap);
  const REAL top = layout.Y + Offset(format->GetLineAlignment(), layout.Height, REAL(laid.height), hasSize && layout.Height > 0);
  void* handle;
  if (!Begin(&handle)) return Ok;
  cairo_t* cr = static_cast<cairo_t*>(handle);
  cairo_translate(cr, -0.5, -0.5);  // text boxes sit on pixel edges
  if (hasSize && layout.Width > 0 && layout.Height > 0 && !(format->GetFormatFlags() & StringFormatFlagsNoClip)) {
    cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
    cairo_clip(cr);
  }
  SetBrushSource(cr, brush);
  std::vector<std::pair<std::string, PointF>> placed;
  for (size_t i = 0; i < laid.lines.size(); ++i) {
    const REAL x = layout.X + Offset(format->GetAlignment(), layout.Width, REAL(laid.widths[i]), hasSize && layout.Width > 0);
    const REAL y = top + REAL(laid.lineHeight) * REAL(i);
    Platform::Gdi::ShowText(cr, resolved, laid.lines[i], x, y);
    placed.emplace_back(laid.lines[i], PointF(x, y));
  }
  End();
  if (DeviceContext* d = DcOf(*m_target)) {
    if (auto* rec = d->RecordingTarget()) {
      Color c;
      if (!SolidColorOf(brush, &c) && brush->GetType() == BrushTypeLinearGradient)
        c = static_cast<const LinearGradientBrush*>(brush)->Color1();
      for (size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].first.empty()) continue;
        const POINT p = DevicePoint(m_transform, *d, placed[i].second.X, placed[i].second.Y);
        rec->texts.push_back(Platform::RecordedText{
            placed[i].first, p, RECT{p.x, p.y, p.x + laid.widths[i], p.y + laid.lineHeight}, c.ToCOLORREF(),
            d->state.bkColor, false, font->FamilyName(), lf.lfHeight, lf.lfWeight, lf.lfItalic != 0,
            lf.lfUnderline != 0});
      }
    }
  }
  return Ok;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush) {
  return DrawText(ToU16(text, length), font, RectF(origin.X, origin.Y, 0, 0), false, nullptr, brush);
}
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  return DrawText(ToU16(text, length), font, RectF(origin.X, origin.Y, 0, 0), false, format, brush);
}
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
  return DrawText(ToU16(text, length), font, layout, true, format, brush);
}
Status Graphics::DrawString(const wchar_t* text, INT length, const Font* font, const PointF& origin,
                            const Brush* brush) {
  return DrawText(ToU16(text, length), font, RectF(origin.X, origin.Y, 0, 0), false, nullptr, brush);
}
Status Graphics::DrawString(const wchar_t* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  return DrawText(ToU16(text, length), font, RectF(origin.X, origin.Y, 0, 0), false, format, brush);
}
Status Graphics::DrawString(const wchar_t* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
  return DrawText(ToU16(text, length), font, layout, true, format, brush);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds, INT* fitted, INT* lines) const {
  if (!font || !bounds) return InvalidParameter;
  const std::u16string u = ToU16(text, length);
  std::lock_guard lock(Platform::Gdi::TextMutex());
  LOGFONTA lf{};
  font->GetLogFontA(this, &lf);
  auto resolved = Platform::Gdi::ResolveLogFont(lf);
  const bool hasWidth = layout.Width > 0;
  const bool wrap = hasWidth && !(format && (format->GetFormatFlags() & StringFormatFlagsNoWrap));
  TextLayout laid = LayOut(resolved, u, layout.Width, wrap);
  REAL w = REAL(laid.width), h = REAL(laid.height);
  if (hasWidth) w = std::min(w, layout.Width);
  if (layout.Height > 0) h = std::min(h, layout.Height);
  *bounds = RectF(layout.X, layout.Y, w, h);
  if (fitted) *fitted = INT(u.size());
  if (lines) *lines = INT(laid.lines.size());
  return Ok;
}
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const {
  return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               RectF* bounds) const {
  return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
}
Status Graphics::MeasureString(const wchar_t* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds) const {
  const std::u16string u = ToU16(text, length);
  return MeasureString(u.c_str(), INT(u.size()), font, layout, format, bounds);
}
Status Graphics::MeasureString(const wchar_t* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const {
  const std::u16string u = ToU16(text, length);
  return MeasureString(u.c_str(), INT(u.size()), font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}

// Images ---------------------------------------------------------------------------------------

Status Graphics::DrawImage(Image* image, const RectF& dest, REAL sx, REAL sy, REAL sw, REAL sh, Unit,
                           const ImageAttributes* attributes, void*, void*) {
  if (!image || !image->Data()) return InvalidParameter;
  if (sw <= 0 || sh <= 0 || dest.Width == 0 || dest.Height == 0) return Ok;
  cairo_surface_t* source = image->Data()->surface;
  cairo_surface_t* adjusted = nullptr;
  if (attributes && (attributes->hasMatrix || attributes->hasColorKey)) {
    Platform::Gdi::Picture p = Platform::Gdi::PictureFromSurface(source, true);
    for (auto& px : p.pixels) {
      if (attributes->hasColorKey) {
        const Color c(px), lo(attributes->keyLow), hi(attributes->keyHigh);
        if (c.GetR() >= lo.GetR() && c.GetR() <= hi.GetR() && c.GetG() >= lo.GetG() && c.GetG() <= hi.GetG() &&
            c.GetB() >= lo.GetB() && c.GetB() <= hi.GetB()) {
          px = 0;
          continue;
        }
      }
      if (attributes->hasMatrix) {
        const float in[5] = {((px >> 16) & 0xFF) / 255.0f, ((px >> 8) & 0xFF) / 255.0f, (px & 0xFF) / 255.0f,
                             (px >> 24) / 255.0f, 1.0f};
        float out[4];
        for (int j = 0; j < 4; ++j) {
          out[j] = 0;
          for (int i = 0; i < 5; ++i) out[j] += in[i] * attributes->matrix.m[i][j];
        }
        auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        px = (byte(out[3]) << 24) | (byte(out[0]) << 16) | (byte(out[1]) << 8) | byte(out[2]);
      }
    }
    p.hasAlpha = true;
    adjusted = Platform::Gdi::SurfaceFromPicture(p);
    source = adjusted;
  }
  void* handle;
  if (Begin(&handle)) {
    cairo_t* cr = static_cast<cairo_t*>(handle);
    cairo_translate(cr, -0.5, -0.5);  // images sit on pixel edges
    cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
    cairo_clip(cr);
    cairo_translate(cr, dest.X, dest.Y);
    cairo_scale(cr, dest.Width / sw, dest.Height / sh);
    cairo_set_source_surface(cr, source, -sx, -sy);
    const bool exact = dest.Width == sw && dest.Height == sh;
    cairo_pattern_set_filter(cairo_get_source(cr), exact || m_interpolation == InterpolationModeNearestNeighbor
                                                       ? CAIRO_FILTER_NEAREST
                                                       : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    End();
  }
  if (adjusted) cairo_surface_destroy(adjusted);
  return Ok;
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT sx, INT sy, INT sw, INT sh, Unit unit,
                           const ImageAttributes* attributes, void* callback, void* data) {
  return DrawImage(image, RectF(dest), REAL(sx), REAL(sy), REAL(sw), REAL(sh), unit, attributes, callback, data);
}
Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h) {
  if (!image) return InvalidParameter;
  return DrawImage(image, RectF(x, y, w, h), 0, 0, REAL(image->GetWidth()), REAL(image->GetHeight()), UnitPixel);
}
Status Graphics::DrawImage(Image* image, INT x, INT y, INT w, INT h) {
  return DrawImage(image, REAL(x), REAL(y), REAL(w), REAL(h));
}
Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
  if (!image) return InvalidParameter;
  return DrawImage(image, x, y, REAL(image->GetWidth()), REAL(image->GetHeight()));
}
Status Graphics::DrawImage(Image* image, INT x, INT y) { return DrawImage(image, REAL(x), REAL(y)); }
Status Graphics::DrawImage(Image* image, const Rect& dest) {
  return DrawImage(image, REAL(dest.X), REAL(dest.Y), REAL(dest.Width), REAL(dest.Height));
}
Status Graphics::DrawImage(Image* image, const RectF& dest) { return DrawImage(image, dest.X, dest.Y, dest.Width, dest.Height); }
Status Graphics::DrawImage(Image* image, INT x, INT y, INT sx, INT sy, INT sw, INT sh, Unit unit) {
  return DrawImage(image, RectF(REAL(x), REAL(y), REAL(sw), REAL(sh)), REAL(sx), REAL(sy), REAL(sw), REAL(sh), unit);
}

}  // namespace Gdiplus
