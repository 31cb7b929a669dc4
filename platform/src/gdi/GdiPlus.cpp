// GDI+ on cairo: geometry helpers, brushes, pens, fonts, paths, regions, images and the
// Graphics that draws them on a DC (into its pixels and recording) or on an image.
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <set>

#include "gdi/GdiInternal.h"
#include "gdi/GdiPlusInternal.h"
#include "gdi/ImageFiles.h"
#include "platform/FontMap.h"
#include "platform/GdiPlus.h"
#include "platform/Image.h"
#include "platform/RegularFile.h"
#include "platform/Utf.h"

namespace Gdiplus {

const GUID ImageFormatBMP = {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatJPEG = {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatPNG = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatGIF = {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatIcon = {0xb96b3cb5, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

namespace detail {
namespace {
// The characters of a 16-bit text: `length`, or up to its terminating 0 when negative.
size_t WideLength(const WCHAR* text, INT length) {
  if (length >= 0) return size_t(length);
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}
}  // namespace

std::string FromWide(const WCHAR* text, INT length) {
  if (!text) return {};
  return Platform::Utf16ToUtf8(std::u16string_view(text, WideLength(text, length)));
}

std::string FromWide(const wchar_t* text, INT length) {
  if (!text) return {};
  const size_t n = length < 0 ? std::wcslen(text) : size_t(length);
  std::u16string u;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = uint32_t(text[i]);
    if (c >= 0x10000) {
      u += char16_t(0xD800 + ((c - 0x10000) >> 10));
      u += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      u += char16_t(c);
    }
  }
  return Platform::Utf16ToUtf8(u);
}

std::u16string ToU16(const wchar_t* text, INT length) {
  std::string utf8 = FromWide(text, length);
  return Platform::Utf8ToUtf16(utf8);
}

std::u16string ToU16(const WCHAR* text, INT length) {
  if (!text) return {};
  return std::u16string(text, WideLength(text, length));
}

}  // namespace detail
using detail::FromWide;
using detail::ToU16;

namespace {

std::atomic<int> g_startups{0};

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const std::set<std::string>& InstalledFamilies() {
  static const std::set<std::string> families = [] {
    std::set<std::string> out;
    PangoFontFamily** list = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &list, &count);
    for (int i = 0; i < count; ++i) out.insert(pango_font_family_get_name(list[i]));
    g_free(list);
    return out;
  }();
  return families;
}

void Flatten(std::vector<PointF>& out, const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3) {
  const int steps = 16;
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / steps, u = 1 - t;
    out.push_back(PointF(u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X,
                         u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y));
  }
}

std::vector<PointF> ArcPoints(const RectF& r, REAL start, REAL sweep) {
  std::vector<PointF> pts;
  const double cx = r.X + r.Width / 2.0, cy = r.Y + r.Height / 2.0, rx = r.Width / 2.0, ry = r.Height / 2.0;
  const int steps = std::max(8, int(std::ceil(std::abs(sweep) / 5.0)));
  for (int i = 0; i <= steps; ++i) {
    const double a = (start + sweep * double(i) / steps) * M_PI / 180.0;
    pts.push_back(PointF(REAL(cx + rx * std::cos(a)), REAL(cy + ry * std::sin(a))));
  }
  return pts;
}

bool InsideFigures(const std::vector<GraphicsPath::Figure>& figures, FillMode mode, REAL x, REAL y) {
  int winding = 0, crossings = 0;
  for (const auto& f : figures) {
    const size_t n = f.points.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      const PointF a = f.points[i], b = f.points[(i + 1) % n];
      if ((a.Y <= y) != (b.Y <= y)) {
        const REAL cx = a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
        if (cx > x) {
          ++crossings;
          winding += b.Y > a.Y ? 1 : -1;
        }
      }
    }
  }
  return mode == FillModeWinding ? winding != 0 : (crossings % 2) == 1;
}

double SegmentDistance(PointF p, PointF a, PointF b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = a.X + t * dx - p.X, qy = a.Y + t * dy - p.Y;
  return std::sqrt(qx * qx + qy * qy);
}

GraphicsPath RectPath(const RectF& r) {
  GraphicsPath p;
  p.AddRectangle(r);
  return p;
}

}  // namespace

// Start-up ----------------------------------------------------------------------------------

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (!token) return InvalidParameter;
  if (input && input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  *token = ULONG_PTR(++g_startups);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  if (token != 0 && g_startups > 0) --g_startups;
}

// Matrix --------------------------------------------------------------------------------------

static void Multiply(REAL out[6], const REAL a[6], const REAL b[6]) {
  // out = a then b (row vectors: p' = p * a * b)
  REAL r[6];
  r[0] = a[0] * b[0] + a[1] * b[2];
  r[1] = a[0] * b[1] + a[1] * b[3];
  r[2] = a[2] * b[0] + a[3] * b[2];
  r[3] = a[2] * b[1] + a[3] * b[3];
  r[4] = a[4] * b[0] + a[5] * b[2] + b[4];
  r[5] = a[4] * b[1] + a[5] * b[3] + b[5];
  std::memcpy(out, r, sizeof r);
}

Status Matrix::Multiply(const Matrix* other, MatrixOrder order) {
  if (!other) return InvalidParameter;
  if (order == MatrixOrderPrepend) Gdiplus::Multiply(m, other->m, m);
  else Gdiplus::Multiply(m, m, other->m);
  return Ok;
}
Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order) {
  Matrix t(1, 0, 0, 1, dx, dy);
  return Multiply(&t, order);
}
Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order) {
  Matrix t(sx, 0, 0, sy, 0, 0);
  return Multiply(&t, order);
}
Status Matrix::Rotate(REAL degrees, MatrixOrder order) {
  const REAL a = REAL(degrees * M_PI / 180.0), c = std::cos(a), s = std::sin(a);
  Matrix t(c, s, -s, c, 0, 0);
  return Multiply(&t, order);
}
Status Matrix::Reset() {
  *this = Matrix();
  return Ok;
}
Status Matrix::Invert() {
  const REAL det = m[0] * m[3] - m[1] * m[2];
  if (det == 0) return InvalidParameter;
  const REAL a = m[3] / det, b = -m[1] / det, c = -m[2] / det, d = m[0] / det;
  const REAL e = -(m[4] * a + m[5] * c), f = -(m[4] * b + m[5] * d);
  *this = Matrix(a, b, c, d, e, f);
  return Ok;
}
Status Matrix::TransformPoints(PointF* points, INT count) const {
  for (INT i = 0; i < count; ++i) {
    const REAL x = points[i].X, y = points[i].Y;
    points[i] = PointF(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]);
  }
  return Ok;
}
Status Matrix::GetElements(REAL* out) const {
  std::memcpy(out, m, sizeof m);
  return Ok;
}
bool Matrix::IsIdentity() const { return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0; }

// Attributes, brushes, pens -------------------------------------------------------------------

Status ImageAttributes::SetColorMatrix(const ColorMatrix* cm, ColorMatrixFlags, ColorAdjustType) {
  if (!cm) return InvalidParameter;
  matrix = *cm;
  hasMatrix = true;
  return Ok;
}
Status ImageAttributes::ClearColorMatrix(ColorAdjustType) {
  hasMatrix = false;
  return Ok;
}
Status ImageAttributes::SetColorKey(const Color& low, const Color& high, ColorAdjustType) {
  keyLow = low.GetValue(), keyHigh = high.GetValue(), hasColorKey = true;
  return Ok;
}
Status ImageAttributes::ClearColorKey(ColorAdjustType) {
  hasColorKey = false;
  return Ok;
}

Status SolidBrush::GetColor(Color* color) const {
  if (!color) return InvalidParameter;
  *color = m_color;
  return Ok;
}

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
    : Brush(BrushTypeLinearGradient), m_p1(p1), m_p2(p2), m_c1(c1), m_c2(c2) {
  m_rect = RectF(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y), std::abs(p2.X - p1.X), std::abs(p2.Y - p1.Y));
}
LinearGradientBrush::LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2)
    : LinearGradientBrush(PointF(p1), PointF(p2), c1, c2) {}
LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient), m_rect(rect), m_c1(c1), m_c2(c2) {
  switch (mode) {
    case LinearGradientModeHorizontal: FromRectAngle(rect, 0, false); break;
    case LinearGradientModeVertical: FromRectAngle(rect, 90, false); break;
    case LinearGradientModeForwardDiagonal: FromRectAngle(rect, 45, true); break;
    case LinearGradientModeBackwardDiagonal: FromRectAngle(rect, 135, true); break;
  }
}
LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, LinearGradientMode mode)
    : LinearGradientBrush(RectF(rect), c1, c2, mode) {}
LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, REAL angle,
                                         BOOL scalable)
    : Brush(BrushTypeLinearGradient), m_rect(rect), m_c1(c1), m_c2(c2) {
  FromRectAngle(rect, angle, scalable);
}
LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, REAL angle,
                                         BOOL scalable)
    : LinearGradientBrush(RectF(rect), c1, c2, angle, scalable) {}

// The gradient runs along `angle` (degrees, clockwise from the x axis) across the rectangle,
// so that the rectangle's corners lie on the first and last colour lines.
void LinearGradientBrush::FromRectAngle(const RectF& r, REAL angle, bool scalable) {
  double a = angle * M_PI / 180.0;
  if (scalable && r.Width > 0 && r.Height > 0) a = std::atan2(std::sin(a) * r.Height, std::cos(a) * r.Width);
  const double dx = std::cos(a), dy = std::sin(a);
  const double cx = r.X + r.Width / 2.0, cy = r.Y + r.Height / 2.0;
  const double half = (std::abs(dx) * r.Width + std::abs(dy) * r.Height) / 2.0;
  m_p1 = PointF(REAL(cx - dx * half), REAL(cy - dy * half));
  m_p2 = PointF(REAL(cx + dx * half), REAL(cy + dy * half));
}
Status LinearGradientBrush::GetLinearColors(Color* colors) const {
  if (!colors) return InvalidParameter;
  colors[0] = m_c1, colors[1] = m_c2;
  return Ok;
}
Status LinearGradientBrush::GetRectangle(RectF* rect) const {
  if (!rect) return InvalidParameter;
  *rect = m_rect;
  return Ok;
}

Pen::Pen(const Color& color, REAL width) : m_brush(new SolidBrush(color)), m_width(width) {}
Pen::Pen(const Brush* brush, REAL width) : m_brush(brush ? brush->Clone() : new SolidBrush(Color())), m_width(width) {}
Pen::Pen(const Pen& o)
    : m_brush(o.m_brush->Clone()), m_width(o.m_width), m_dash(o.m_dash), m_pattern(o.m_pattern),
      m_startCap(o.m_startCap), m_endCap(o.m_endCap), m_join(o.m_join) {}
Pen& Pen::operator=(const Pen& o) {
  if (this != &o) {
    m_brush.reset(o.m_brush->Clone());
    m_width = o.m_width, m_dash = o.m_dash, m_pattern = o.m_pattern;
    m_startCap = o.m_startCap, m_endCap = o.m_endCap, m_join = o.m_join;
  }
  return *this;
}
Pen::~Pen() = default;
Status Pen::SetColor(const Color& color) {
  m_brush.reset(new SolidBrush(color));
  return Ok;
}
Status Pen::GetColor(Color* color) const {
  if (!color) return InvalidParameter;
  if (m_brush->GetType() != BrushTypeSolidColor) return WrongState;
  return static_cast<const SolidBrush*>(m_brush.get())->GetColor(color);
}
Status Pen::SetDashPattern(const REAL* pattern, INT count) {
  if (!pattern || count <= 0) return InvalidParameter;
  m_pattern.assign(pattern, pattern + count);
  m_dash = DashStyleCustom;
  return Ok;
}

// Fonts ---------------------------------------------------------------------------------------

FontFamily::FontFamily(const WCHAR* name, const void*) : m_name(FromWide(name)) { Resolve(); }
FontFamily::FontFamily(const wchar_t* name, const void*) : m_name(FromWide(name)) { Resolve(); }
FontFamily::FontFamily(const char* utf8Name) : m_name(utf8Name ? utf8Name : "") { Resolve(); }

void FontFamily::Resolve() {
  std::lock_guard lock(Platform::Gdi::TextMutex());
  m_available = !m_name.empty() && (Platform::IsKnownFontFace(m_name) || InstalledFamilies().count(m_name));
}

const FontFamily* FontFamily::GenericSansSerif() {
  static const FontFamily family("Noto Sans CJK TC");
  return &family;
}
const FontFamily* FontFamily::GenericSerif() {
  static const FontFamily family("Noto Serif CJK TC");
  return &family;
}
const FontFamily* FontFamily::GenericMonospace() {
  static const FontFamily family("Noto Sans Mono CJK TC");
  return &family;
}

Status FontFamily::GetFamilyName(WCHAR* name, WORD) const {
  if (!name) return InvalidParameter;
  const std::u16string u = Platform::Utf8ToUtf16(m_name);
  const size_t n = std::min<size_t>(u.size(), LF_FACESIZE - 1);
  std::memcpy(name, u.data(), n * sizeof(WCHAR));
  name[n] = 0;
  return Ok;
}

static std::shared_ptr<Platform::Gdi::ResolvedFont> ResolveFamily(const std::string& family, REAL pixels, INT style) {
  LOGFONTA lf{};
  lf.lfHeight = -std::max(1, int(std::lround(pixels)));
  lf.lfWeight = (style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & FontStyleItalic) ? 1 : 0;
  lf.lfUnderline = (style & FontStyleUnderline) ? 1 : 0;
  lf.lfStrikeOut = (style & FontStyleStrikeout) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
  return Platform::Gdi::ResolveLogFont(lf);
}

UINT16 FontFamily::GetCellAscent(INT style) const {
  std::lock_guard lock(Platform::Gdi::TextMutex());
  auto f = ResolveFamily(m_name, 2048, style);
  return UINT16(f->ascent);
}
UINT16 FontFamily::GetCellDescent(INT style) const {
  std::lock_guard lock(Platform::Gdi::TextMutex());
  auto f = ResolveFamily(m_name, 2048, style);
  return UINT16(f->descent);
}
UINT16 FontFamily::GetLineSpacing(INT style) const { return UINT16(GetCellAscent(style) + GetCellDescent(style)); }

namespace {

// A font asked for by family name: an unknown family is reported, and the font still draws with
// the generic sans-serif family.
void SettleNamedFamily(std::string& family, REAL emSize, Status& status) {
  if (!FontFamily(family.c_str()).IsAvailable()) {
    family = FontFamily::GenericSansSerif()->Name();
    status = FontFamilyNotFound;
  }
  if (emSize <= 0) status = InvalidParameter;
}

}  // namespace

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : m_family(family ? family->Name() : ""), m_size(emSize), m_style(style), m_unit(unit) {
  if (!family || !family->IsAvailable()) m_status = FontFamilyNotFound;
  if (emSize <= 0) m_status = InvalidParameter;
}
Font::Font(const WCHAR* name, REAL emSize, INT style, Unit unit, const void*)
    : m_family(FromWide(name)), m_size(emSize), m_style(style), m_unit(unit) {
  SettleNamedFamily(m_family, emSize, m_status);
}
Font::Font(const wchar_t* name, REAL emSize, INT style, Unit unit, const void*)
    : m_family(FromWide(name)), m_size(emSize), m_style(style), m_unit(unit) {
  SettleNamedFamily(m_family, emSize, m_status);
}
Font::Font(HDC dc) {
  HGDIOBJ current = GetCurrentObject(dc, OBJ_FONT);
  LOGFONTA lf{};
  if (!current || !GetObjectA(current, sizeof lf, &lf)) {
    m_status = InvalidParameter;
    return;
  }
  FromLogFont(dc, lf);
}
Font::Font(HDC dc, HFONT font) {
  LOGFONTA lf{};
  if (!font || !GetObjectA(font, sizeof lf, &lf)) {
    m_status = InvalidParameter;
    return;
  }
  FromLogFont(dc, lf);
}
Font::Font(HDC dc, const LOGFONTA* font) {
  if (!font) {
    m_status = InvalidParameter;
    return;
  }
  FromLogFont(dc, *font);
}

void Font::FromLogFont(HDC, const LOGFONTA& lf) {
  m_family.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  std::lock_guard lock(Platform::Gdi::TextMutex());
  auto resolved = Platform::Gdi::ResolveLogFont(lf);
  m_size = REAL(resolved->emPixels);
  m_unit = UnitPixel;
  m_style = (lf.lfWeight >= FW_BOLD ? FontStyleBold : 0) | (lf.lfItalic ? FontStyleItalic : 0) |
            (lf.lfUnderline ? FontStyleUnderline : 0) | (lf.lfStrikeOut ? FontStyleStrikeout : 0);
}

REAL Font::PixelSize(REAL dpi) const {
  switch (m_unit) {
    case UnitPoint: return m_size * dpi / 72.0f;
    case UnitInch: return m_size * dpi;
    case UnitDocument: return m_size * dpi / 300.0f;
    case UnitMillimeter: return m_size * dpi / 25.4f;
    default: return m_size;
  }
}

Status Font::GetFamily(FontFamily* family) const {
  if (!family) return InvalidParameter;
  *family = FontFamily(m_family.c_str());
  return Ok;
}

REAL Font::GetHeight(REAL dpi) const {
  std::lock_guard lock(Platform::Gdi::TextMutex());
  auto f = ResolveFamily(m_family, 1000, m_style);
  return PixelSize(dpi) * REAL(f->ascent + f->descent) / 1000.0f;
}
REAL Font::GetHeight(const Graphics* graphics) const { return GetHeight(graphics ? graphics->GetDpiY() : 96.0f); }

Status Font::GetLogFontA(const Graphics*, LOGFONTA* lf) const {
  if (!lf) return InvalidParameter;
  *lf = LOGFONTA{};
  lf->lfHeight = -LONG(std::lround(PixelSize()));
  lf->lfWeight = (m_style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
  lf->lfItalic = (m_style & FontStyleItalic) ? 1 : 0;
  lf->lfUnderline = (m_style & FontStyleUnderline) ? 1 : 0;
  lf->lfStrikeOut = (m_style & FontStyleStrikeout) ? 1 : 0;
  lf->lfCharSet = DEFAULT_CHARSET;
  std::strncpy(lf->lfFaceName, m_family.c_str(), LF_FACESIZE - 1);
  return Ok;
}

const StringFormat* StringFormat::GenericDefault() {
  static const StringFormat format;
  return &format;
}
const StringFormat* StringFormat::GenericTypographic() {
  static const StringFormat format(StringFormatFlagsNoClip | StringFormatFlagsLineLimit);
  return &format;
}

// Paths and regions ---------------------------------------------------------------------------

GraphicsPath::Figure& GraphicsPath::Current() {
  if (m_startNew || m_figures.empty()) {
    m_figures.emplace_back();
    m_startNew = false;
  }
  return m_figures.back();
}
Status GraphicsPath::Reset() {
  m_figures.clear();
  m_startNew = true;
  return Ok;
}
Status GraphicsPath::StartFigure() {
  m_startNew = true;
  return Ok;
}
Status GraphicsPath::CloseFigure() {
  if (!m_figures.empty()) m_figures.back().closed = true;
  m_startNew = true;
  return Ok;
}
Status GraphicsPath::CloseAllFigures() {
  for (auto& f : m_figures) f.closed = true;
  m_startNew = true;
  return Ok;
}
Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  Figure& f = Current();
  if (f.points.empty() || f.points.back().X != x1 || f.points.back().Y != y1) f.points.push_back(PointF(x1, y1));
  f.points.push_back(PointF(x2, y2));
  return Ok;
}
Status GraphicsPath::AddLines(const PointF* points, INT count) {
  if (!points || count < 1) return InvalidParameter;
  Figure& f = Current();
  for (INT i = 0; i < count; ++i) f.points.push_back(points[i]);
  return Ok;
}
Status GraphicsPath::AddLines(const Point* points, INT count) {
  if (!points || count < 1) return InvalidParameter;
  Figure& f = Current();
  for (INT i = 0; i < count; ++i) f.points.push_back(PointF(points[i]));
  return Ok;
}
Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  m_startNew = true;
  Figure& f = Current();
  f.points.assign(points, points + count);
  f.closed = true;
  m_startNew = true;
  return Ok;
}
Status GraphicsPath::AddPolygon(const Point* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  std::vector<PointF> pts(points, points + count);
  return AddPolygon(pts.data(), count);
}
Status GraphicsPath::AddRectangle(const RectF& r) {
  const PointF pts[4] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
  return AddPolygon(pts, 4);
}
Status GraphicsPath::AddRectangles(const RectF* rects, INT count) {
  if (!rects) return InvalidParameter;
  for (INT i = 0; i < count; ++i) AddRectangle(rects[i]);
  return Ok;
}
Status GraphicsPath::AddEllipse(const RectF& r) {
  std::vector<PointF> pts = ArcPoints(r, 0, 360);
  pts.pop_back();
  return AddPolygon(pts.data(), INT(pts.size()));
}
Status GraphicsPath::AddArc(const RectF& r, REAL start, REAL sweep) {
  Figure& f = Current();
  for (const auto& p : ArcPoints(r, start, sweep)) f.points.push_back(p);
  return Ok;
}
Status GraphicsPath::AddPie(const RectF& r, REAL start, REAL sweep) {
  m_startNew = true;
  Figure& f = Current();
  f.points.push_back(PointF(r.X + r.Width / 2, r.Y + r.Height / 2));
  for (const auto& p : ArcPoints(r, start, sweep)) f.points.push_back(p);
  f.closed = true;
  m_startNew = true;
  return Ok;
}
Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
  Figure& f = Current();
  if (f.points.empty() || f.points.back().X != p1.X || f.points.back().Y != p1.Y) f.points.push_back(p1);
  Flatten(f.points, p1, p2, p3, p4);
  return Ok;
}
Status GraphicsPath::AddPath(const GraphicsPath* path, BOOL connect) {
  if (!path) return InvalidParameter;
  for (size_t i = 0; i < path->m_figures.size(); ++i) {
    if (i == 0 && connect && !m_figures.empty() && !m_figures.back().closed) {
      auto& f = m_figures.back();
      f.points.insert(f.points.end(), path->m_figures[0].points.begin(), path->m_figures[0].points.end());
    } else {
      m_figures.push_back(path->m_figures[i]);
    }
  }
  m_startNew = true;
  return Ok;
}
Status GraphicsPath::Transform(const Matrix* matrix) {
  if (!matrix) return Ok;
  for (auto& f : m_figures) matrix->TransformPoints(f.points.data(), INT(f.points.size()));
  return Ok;
}
Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const {
  if (!bounds) return InvalidParameter;
  bool any = false;
  REAL x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const auto& f : m_figures)
    for (PointF p : f.points) {
      if (matrix) matrix->TransformPoints(&p, 1);
      if (!any) x0 = x1 = p.X, y0 = y1 = p.Y, any = true;
      x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
    }
  const REAL grow = pen ? pen->GetWidth() / 2 : 0;
  *bounds = RectF(x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow);
  return Ok;
}
Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const {
  if (!bounds) return InvalidParameter;
  RectF r;
  GetBounds(&r, matrix, pen);
  const INT x = INT(std::floor(r.X)), y = INT(std::floor(r.Y));
  *bounds = Rect(x, y, INT(std::ceil(r.X + r.Width)) - x, INT(std::ceil(r.Y + r.Height)) - y);
  return Ok;
}
INT GraphicsPath::GetPointCount() const {
  INT n = 0;
  for (const auto& f : m_figures) n += INT(f.points.size());
  return n;
}
BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics*) const { return InsideFigures(m_figures, m_fillMode, x, y); }
BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics*) const {
  const double tolerance = std::max(0.5, (pen ? pen->GetWidth() : 1.0) / 2.0);
  const PointF p(x, y);
  for (const auto& f : m_figures) {
    const size_t n = f.points.size();
    if (n == 1 && SegmentDistance(p, f.points[0], f.points[0]) <= tolerance) return TRUE;
    for (size_t i = 0; i + 1 < n + (f.closed ? 1 : 0); ++i)
      if (SegmentDistance(p, f.points[i], f.points[(i + 1) % n]) <= tolerance) return TRUE;
  }
  return FALSE;
}

Region::Region() { MakeInfinite(); }
Region::Region(const RectF& rect) { m_steps.push_back(Step{CombineModeReplace, RectPath(rect), false}); }
Region::Region(const Rect& rect) : Region(RectF(rect)) {}
Region::Region(const GraphicsPath* path) {
  m_steps.push_back(Step{CombineModeReplace, path ? *path : GraphicsPath(), false});
}
Region::Region(const Region& other) = default;
Region& Region::operator=(const Region& other) = default;
Region::~Region() = default;
Status Region::MakeInfinite() {
  m_steps.clear();
  m_steps.push_back(Step{CombineModeReplace, GraphicsPath(), true});
  return Ok;
}
Status Region::MakeEmpty() {
  m_steps.clear();
  m_steps.push_back(Step{CombineModeReplace, GraphicsPath(), false});
  return Ok;
}
Status Region::Combine(CombineMode mode, const GraphicsPath& path, bool infinite) {
  if (mode == CombineModeReplace) m_steps.clear();
  m_steps.push_back(Step{mode, path, infinite});
  return Ok;
}
Status Region::Combine(CombineMode mode, const Region& other) {
  // flatten: only simple combinations are needed; a region of one step combines directly
  if (other.m_steps.size() == 1) return Combine(mode, other.m_steps[0].path, other.m_steps[0].infinite);
  if (mode == CombineModeReplace) {
    *this = other;
    return Ok;
  }
  return NotImplemented;
}
Status Region::Intersect(const Rect& r) { return Combine(CombineModeIntersect, RectPath(RectF(r)), false); }
Status Region::Intersect(const RectF& r) { return Combine(CombineModeIntersect, RectPath(r), false); }
Status Region::Intersect(const GraphicsPath* p) { return p ? Combine(CombineModeIntersect, *p, false) : InvalidParameter; }
Status Region::Intersect(const Region* r) { return r ? Combine(CombineModeIntersect, *r) : InvalidParameter; }
Status Region::Union(const Rect& r) { return Combine(CombineModeUnion, RectPath(RectF(r)), false); }
Status Region::Union(const RectF& r) { return Combine(CombineModeUnion, RectPath(r), false); }
Status Region::Union(const GraphicsPath* p) { return p ? Combine(CombineModeUnion, *p, false) : InvalidParameter; }
Status Region::Union(const Region* r) { return r ? Combine(CombineModeUnion, *r) : InvalidParameter; }
Status Region::Exclude(const Rect& r) { return Combine(CombineModeExclude, RectPath(RectF(r)), false); }
Status Region::Exclude(const RectF& r) { return Combine(CombineModeExclude, RectPath(r), false); }
Status Region::Exclude(const GraphicsPath* p) { return p ? Combine(CombineModeExclude, *p, false) : InvalidParameter; }
Status Region::Exclude(const Region* r) { return r ? Combine(CombineModeExclude, *r) : InvalidParameter; }
Status Region::Translate(REAL dx, REAL dy) {
  Matrix t(1, 0, 0, 1, dx, dy);
  for (auto& s : m_steps) s.path.Transform(&t);
  return Ok;
}
BOOL Region::IsVisible(REAL x, REAL y, const Graphics*) const {
  bool in = false;
  for (const auto& s : m_steps) {
    const bool p = s.infinite || s.path.IsVisible(x, y);
    switch (s.mode) {
      case CombineModeReplace: in = p; break;
      case CombineModeIntersect: in = in && p; break;
      case CombineModeUnion: in = in || p; break;
      case CombineModeXor: in = in != p; break;
      case CombineModeExclude: in = in && !p; break;
      case CombineModeComplement: in = p && !in; break;
    }
  }
  return in;
}
BOOL Region::IsInfinite(const Graphics*) const { return m_steps.size() == 1 && m_steps[0].infinite; }
BOOL Region::IsEmpty(const Graphics*) const {
  return m_steps.size() == 1 && !m_steps[0].infinite && m_steps[0].path.GetPointCount() == 0;
}
Status Region::GetBounds(RectF* bounds, const Graphics*) const {
  if (!bounds) return InvalidParameter;
  if (IsInfinite(nullptr)) {
    *bounds = RectF(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);
    return Ok;
  }
  RectF total;
  bool any = false;
  for (const auto& s : m_steps) {
    if (s.mode == CombineModeExclude || s.infinite) continue;
    RectF r;
    s.path.GetBounds(&r);
    if (!any) total = r, any = true;
    else if (s.mode == CombineModeIntersect) {
      const REAL x0 = std::max(total.X, r.X), y0 = std::max(total.Y, r.Y);
      const REAL x1 = std::min(total.GetRight(), r.GetRight()), y1 = std::min(total.GetBottom(), r.GetBottom());
      total = RectF(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    } else {
      const REAL x0 = std::min(total.X, r.X), y0 = std::min(total.Y, r.Y);
      total = RectF(x0, y0, std::max(total.GetRight(), r.GetRight()) - x0, std::max(total.GetBottom(), r.GetBottom()) - y0);
    }
  }
  *bounds = total;
  return Ok;
}
Status Region::GetBounds(Rect* bounds, const Graphics* g) const {
  if (!bounds) return InvalidParameter;
  RectF r;
  GetBounds(&r, g);
  *bounds = Rect(INT(std::floor(r.X)), INT(std::floor(r.Y)), INT(std::ceil(r.Width)), INT(std::ceil(r.Height)));
  return Ok;
}

// Images ---------------------------------------------------------------------------------------

Image::Image() = default;
Image::~Image() = default;
Image::Image(const WCHAR* file, BOOL) { Load(FromWide(file)); }
Image::Image(const wchar_t* file, BOOL) { Load(FromWide(file)); }

void Image::Load(const std::string& path) {
  Platform::Gdi::Picture picture;
  std::string format;
  if (!Platform::Gdi::DecodeFile(path.c_str(), picture, &format)) {
    Platform::FileRead status = Platform::FileRead::kRead;
    const int fd = Platform::OpenRegularFileForReading(path, status);
    m_status = fd >= 0 ? UnknownImageFormat : FileNotFound;
    if (fd >= 0) ::close(fd);
    return;
  }
  m_data = std::make_shared<ImageData>(Platform::Gdi::SurfaceFromPicture(picture));
  if (format == "png") m_rawFormat = ImageFormatPNG;
  else if (format == "jpeg") m_rawFormat = ImageFormatJPEG;
  else if (format == "bmp") m_rawFormat = ImageFormatBMP;
  else if (format == "gif") m_rawFormat = ImageFormatGIF;
  else if (format == "ico") m_rawFormat = ImageFormatIcon;
}

Image* Image::FromFile(const WCHAR* file, BOOL cm) { return new Image(file, cm); }
Image* Image::FromFile(const wchar_t* file, BOOL cm) { return new Image(file, cm); }

Image* Image::Clone() const { return CloneInto(new Image()); }

Image* Image::CloneInto(Image* copy) const {
  if (m_data) {
    Platform::Gdi::Picture p = Platform::Gdi::PictureFromSurface(m_data->surface, true);
    copy->m_data = std::make_shared<ImageData>(Platform::Gdi::SurfaceFromPicture(p));
  }
  copy->m_rawFormat = m_rawFormat;
  copy->m_status = m_status;
  return copy;
}

UINT Image::GetWidth() const { return m_data ? UINT(cairo_image_surface_get_width(m_data->surface)) : 0; }
UINT Image::GetHeight() const { return m_data ? UINT(cairo_image_surface_get_height(m_data->surface)) : 0; }
Status Image::GetRawFormat(GUID* format) const {
  if (!format) return InvalidParameter;
  *format = m_rawFormat;
  return Ok;
}

Status Image::Save(const WCHAR* file, const CLSID* encoder, const EncoderParameters*) {
  const std::string path = FromWide(file);
  if (!m_data) return InvalidParameter;
  Platform::ImageFileFormat format = Platform::FormatFromExtension(path.c_str());
  if (encoder) {
    if (SameGuid(*encoder, ImageFormatPNG)) format = Platform::ImageFileFormat::Png;
    else if (SameGuid(*encoder, ImageFormatBMP)) format = Platform::ImageFileFormat::Bmp;
    else if (SameGuid(*encoder, ImageFormatJPEG)) format = Platform::ImageFileFormat::Jpeg;
    else return UnknownImageFormat;
  }
  Platform::Gdi::Picture p = Platform::Gdi::PictureFromSurface(m_data->surface, true);
  return Platform::Gdi::EncodeFile(p, path.c_str(), format, 90) ? Ok : Win32Error;
}
Status Image::Save(const wchar_t* file, const CLSID* encoder, const EncoderParameters* params) {
  const std::u16string u = Platform::Utf8ToUtf16(FromWide(file));
  return Save(u.c_str(), encoder, params);
}

Bitmap::Bitmap(INT width, INT height, PixelFormat) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
  m_data = std::make_shared<ImageData>(s);
  m_rawFormat = ImageFormatPNG;
  if (width <= 0 || height <= 0) m_status = InvalidParameter;
}
Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) : Bitmap(width, height, format) {
  if (!scan0 || m_status != Ok) return;
  unsigned char* data = cairo_image_surface_get_data(m_data->surface);
  const int dstride = cairo_image_surface_get_stride(m_data->surface);
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(data + y * dstride);
    const BYTE* in = scan0 + ptrdiff_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t px;
      if (format == PixelFormat24bppRGB) px = 0xFF000000u | (in[x * 3 + 2] << 16) | (in[x * 3 + 1] << 8) | in[x * 3];
      else std::memcpy(&px, in + x * 4, 4);
      if (format == PixelFormat32bppRGB) px |= 0xFF000000u;
      out[x] = format == PixelFormat32bppPARGB ? px : Platform::Gdi::Premultiply(px);
    }
  }
  cairo_surface_mark_dirty(m_data->surface);
}
Bitmap::Bitmap(const WCHAR* file, BOOL) { Load(FromWide(file)); }
Bitmap::Bitmap(const wchar_t* file, BOOL) { Load(FromWide(file)); }
Bitmap::Bitmap(HBITMAP bitmap, HPALETTE) {
  auto* b = Platform::Gdi::As<Platform::Gdi::Bitmap>(bitmap, Platform::Gdi::Kind::Bitmap);
  if (!b) {
    m_status = InvalidParameter;
    return;
  }
  // GDI bitmaps are taken as opaque, as GDI+ does for them
  Platform::Gdi::Picture p = Platform::Gdi::PictureFromSurface(b->surface, false);
  for (auto& px : p.pixels) px |= 0xFF000000u;
  m_data = std::make_shared<ImageData>(Platform::Gdi::SurfaceFromPicture(p));
  m_rawFormat = ImageFormatBMP;
}
Bitmap::Bitmap(HICON icon) {
  auto* i = Platform::Gdi::As<Platform::Gdi::Icon>(icon, Platform::Gdi::Kind::Icon);
  if (!i) {
    m_status = InvalidParameter;
    return;
  }
  Platform::Gdi::Picture p = Platform::Gdi::PictureFromSurface(i->surface, true);
  m_data = std::make_shared<ImageData>(Platform::Gdi::SurfaceFromPicture(p));
  m_rawFormat = ImageFormatIcon;
}
Bitmap* Bitmap::FromFile(const WCHAR* file, BOOL cm) { return new Bitmap(file, cm); }
Bitmap* Bitmap::FromFile(const wchar_t* file, BOOL cm) { return new Bitmap(file, cm); }
Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) { return new Bitmap(bitmap, palette); }

Image* Bitmap::Clone() const { return CloneInto(new Bitmap()); }

Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
  if (!m_data || !color || x < 0 || y < 0 || UINT(x) >= GetWidth() || UINT(y) >= GetHeight()) return InvalidParameter;
  cairo_surface_flush(m_data->surface);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_data->surface) +
                                                      y * cairo_image_surface_get_stride(m_data->surface));
  *color = Color(Platform::Gdi::Unpremultiply(row[x]));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (!m_data || x < 0 || y < 0 || UINT(x) >= GetWidth() || UINT(y) >= GetHeight()) return InvalidParameter;
  cairo_surface_flush(m_data->surface);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_data->surface) +
                                          y * cairo_image_surface_get_stride(m_data->surface));
  row[x] = Platform::Gdi::Premultiply(color.GetValue());
  cairo_surface_mark_dirty(m_data->surface);
  return Ok;
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* out) const {
  if (!out || !m_data) return InvalidParameter;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = INT(GetWidth());
  info.bmiHeader.biHeight = -INT(GetHeight());
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!b) return OutOfMemory;
  auto* target = Platform::Gdi::As<Platform::Gdi::Bitmap>(b, Platform::Gdi::Kind::Bitmap);
  cairo_t* cr = cairo_create(target->surface);
  const Color bg = background;
  cairo_set_source_rgba(cr, bg.GetR() / 255.0, bg.GetG() / 255.0, bg.GetB() / 255.0, bg.GetA() / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, m_data->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // a DIB section holds straight alpha
  cairo_surface_flush(target->surface);
  auto* data = cairo_image_surface_get_data(target->surface);
  const int stride = cairo_image_surface_get_stride(target->surface);
  for (int y = 0; y < target->height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < target->width; ++x) row[x] = Platform::Gdi::Unpremultiply(row[x]);
  }
  cairo_surface_mark_dirty(target->surface);
  *out = b;
  return Ok;
}

Status Bitmap::GetHICON(HICON* out) const {
  if (!out || !m_data) return InvalidParameter;
  HBITMAP color = nullptr;
  if (GetHBITMAP(Color(0, 0, 0, 0), &color) != Ok) return OutOfMemory;
  ICONINFO info{TRUE, 0, 0, nullptr, color};
  *out = CreateIconIndirect(&info);
  DeleteObject(color);
  return *out ? Ok : OutOfMemory;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (!data || !m_data) return InvalidParameter;
  const Rect r = rect ? *rect : Rect(0, 0, INT(GetWidth()), INT(GetHeight()));
  if (r.X < 0 || r.Y < 0 || r.GetRight() > INT(GetWidth()) || r.GetBottom() > INT(GetHeight())) return InvalidParameter;
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB && format != PixelFormat32bppRGB) {
    return NotImplemented;
  }
  m_lockRect = r;
  m_lockFlags = flags;
  m_lockBuffer.assign(size_t(r.Width) * size_t(r.Height) * 4, 0);
  cairo_surface_flush(m_data->surface);
  const auto* src = cairo_image_surface_get_data(m_data->surface);
  const int stride = cairo_image_surface_get_stride(m_data->surface);
  for (int y = 0; y < r.Height; ++y)
    for (int x = 0; x < r.Width; ++x) {
      uint32_t px = reinterpret_cast<const uint32_t*>(src + (r.Y + y) * stride)[r.X + x];
      if (format != PixelFormat32bppPARGB) px = Platform::Gdi::Unpremultiply(px);
      std::memcpy(&m_lockBuffer[(size_t(y) * size_t(r.Width) + size_t(x)) * 4], &px, 4);
    }
  data->Width = UINT(r.Width);
  data->Height = UINT(r.Height);
  data->Stride = r.Width * 4;
  data->PixelFormat = format;
  data->Scan0 = m_lockBuffer.data();
  data->Reserved = 0;
  return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data) {
  if (!data || !m_data) return InvalidParameter;
  if (m_lockFlags & ImageLockModeWrite) {
    auto* dst = cairo_image_surface_get_data(m_data->surface);
    const int stride = cairo_image_surface_get_stride(m_data->surface);
    for (int y = 0; y < m_lockRect.Height; ++y)
      for (int x = 0; x < m_lockRect.Width; ++x) {
        uint32_t px;
        std::memcpy(&px, &m_lockBuffer[(size_t(y) * size_t(m_lockRect.Width) + size_t(x)) * 4], 4);
        if (data->PixelFormat == PixelFormat32bppRGB) px |= 0xFF000000u;
        if (data->PixelFormat != PixelFormat32bppPARGB) px = Platform::Gdi::Premultiply(px);
        reinterpret_cast<uint32_t*>(dst + (m_lockRect.Y + y) * stride)[m_lockRect.X + x] = px;
      }
    cairo_surface_mark_dirty(m_data->surface);
  }
  m_lockBuffer.clear();
  return Ok;
}

Status GetImageEncodersSize(UINT* count, UINT* size) {
  if (!count || !size) return InvalidParameter;
  *count = 3;
  *size = UINT(3 * sizeof(ImageCodecInfo));
  return Ok;
}

Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders) {
  if (!encoders || count < 3 || size < 3 * sizeof(ImageCodecInfo)) return InvalidParameter;
  static const WCHAR bmp[] = u"image/bmp", jpeg[] = u"image/jpeg", png[] = u"image/png";
  static const WCHAR bmpExt[] = u"*.BMP;*.DIB", jpegExt[] = u"*.JPG;*.JPEG;*.JPE;*.JFIF", pngExt[] = u"*.PNG";
  const struct {
    GUID id;
    const WCHAR* mime;
    const WCHAR* ext;
  } rows[3] = {{ImageFormatBMP, bmp, bmpExt}, {ImageFormatJPEG, jpeg, jpegExt}, {ImageFormatPNG, png, pngExt}};
  for (int i = 0; i < 3; ++i) {
    encoders[i] = ImageCodecInfo{};
    encoders[i].Clsid = rows[i].id;
    encoders[i].FormatID = rows[i].id;
    encoders[i].MimeType = rows[i].mime;
    encoders[i].FilenameExtension = rows[i].ext;
    encoders[i].CodecName = rows[i].mime;
  }
  return Ok;
}

}  // namespace Gdiplus
