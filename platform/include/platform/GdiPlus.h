// GDI+: the object drawing interface the charts and owner-drawn controls use (graphics on a DC or
// a bitmap, pens, brushes, gradients, paths, fonts and strings, images), drawn with cairo.
// Unlike GDI it antialiases when the graphics' smoothing mode asks for it. Drawing on a DC's
// graphics lands in that DC's pixels and recording. Objects are plain values or owners of a
// native object behind a pointer; use them on one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

struct LOGFONTA;
typedef uint16_t UINT16;
typedef uint32_t UINT32;

namespace Gdiplus {

typedef float REAL;
typedef DWORD ARGB;
typedef int INT;
typedef unsigned int UINT;

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20
};

enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
  SmoothingModeAntiAlias8x4 = 4,
  SmoothingModeAntiAlias8x8 = 5
};
enum TextRenderingHint {
  TextRenderingHintSystemDefault = 0,
  TextRenderingHintSingleBitPerPixelGridFit = 1,
  TextRenderingHintSingleBitPerPixel = 2,
  TextRenderingHintAntiAliasGridFit = 3,
  TextRenderingHintAntiAlias = 4,
  TextRenderingHintClearTypeGridFit = 5
};
enum InterpolationMode {
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7
};
enum PixelOffsetMode {
  PixelOffsetModeDefault = 0,
  PixelOffsetModeHighSpeed = 1,
  PixelOffsetModeHighQuality = 2,
  PixelOffsetModeNone = 3,
  PixelOffsetModeHalf = 4
};
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum CompositingQuality { CompositingQualityDefault = 0, CompositingQualityHighSpeed = 1, CompositingQualityHighQuality = 2 };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleDashDotDot = 4, DashStyleCustom = 5 };
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3, FontStyleUnderline = 4, FontStyleStrikeout = 8 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringFormatFlags {
  StringFormatFlagsDirectionRightToLeft = 0x0001,
  StringFormatFlagsDirectionVertical = 0x0002,
  StringFormatFlagsNoFitBlackBox = 0x0004,
  StringFormatFlagsDisplayFormatControl = 0x0020,
  StringFormatFlagsNoFontFallback = 0x0400,
  StringFormatFlagsMeasureTrailingSpaces = 0x0800,
  StringFormatFlagsNoWrap = 0x1000,
  StringFormatFlagsLineLimit = 0x2000,
  StringFormatFlagsNoClip = 0x4000
};
enum StringTrimming {
  StringTrimmingNone = 0,
  StringTrimmingCharacter = 1,
  StringTrimmingWord = 2,
  StringTrimmingEllipsisCharacter = 3,
  StringTrimmingEllipsisWord = 4,
  StringTrimmingEllipsisPath = 5
};
enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };
enum LinearGradientMode {
  LinearGradientModeHorizontal = 0,
  LinearGradientModeVertical = 1,
  LinearGradientModeForwardDiagonal = 2,
  LinearGradientModeBackwardDiagonal = 3
};
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum CombineMode { CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeUnion = 2, CombineModeXor = 3, CombineModeExclude = 4, CombineModeComplement = 5 };
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum BrushType { BrushTypeSolidColor = 0, BrushTypeHatchFill = 1, BrushTypeTextureFill = 2, BrushTypePathGradient = 3, BrushTypeLinearGradient = 4 };
enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0, ColorMatrixFlagsSkipGrays = 1, ColorMatrixFlagsAltGray = 2 };
enum ColorAdjustType { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1, ColorAdjustTypeBrush = 2, ColorAdjustTypePen = 3, ColorAdjustTypeText = 4 };
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

typedef INT PixelFormat;
#define PixelFormat24bppRGB 0x00021808
#define PixelFormat32bppRGB 0x00022009
#define PixelFormat32bppARGB 0x0026200A
#define PixelFormat32bppPARGB 0x000E200B

// 0xAARRGGBB
class Color {
 public:
  Color() : m_argb(0xFF000000u) {}
  Color(ARGB argb) : m_argb(argb) {}
  Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}
  BYTE GetA() const { return BYTE(m_argb >> 24); }
  BYTE GetAlpha() const { return GetA(); }
  BYTE GetR() const { return BYTE(m_argb >> 16); }
  BYTE GetRed() const { return GetR(); }
  BYTE GetG() const { return BYTE(m_argb >> 8); }
  BYTE GetGreen() const { return GetG(); }
  BYTE GetB() const { return BYTE(m_argb); }
  BYTE GetBlue() const { return GetB(); }
  ARGB GetValue() const { return m_argb; }
  void SetValue(ARGB argb) { m_argb = argb; }
  void SetFromCOLORREF(COLORREF c) { m_argb = MakeARGB(255, BYTE(c), BYTE(c >> 8), BYTE(c >> 16)); }
  COLORREF ToCOLORREF() const { return DWORD(GetR()) | (DWORD(GetG()) << 8) | (DWORD(GetB()) << 16); }
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
  }
  enum : ARGB { Black = 0xFF000000u, White = 0xFFFFFFFFu, Red = 0xFFFF0000u, Green = 0xFF008000u,
                Lime = 0xFF00FF00u, Blue = 0xFF0000FFu, Yellow = 0xFFFFFF00u, Cyan = 0xFF00FFFFu,
                Magenta = 0xFFFF00FFu, Gray = 0xFF808080u, Transparent = 0x00FFFFFFu };

 private:
  ARGB m_argb;
};

struct Point {
  INT X = 0, Y = 0;
  Point() = default;
  Point(INT x, INT y) : X(x), Y(y) {}
  Point operator+(const Point& p) const { return Point(X + p.X, Y + p.Y); }
  Point operator-(const Point& p) const { return Point(X - p.X, Y - p.Y); }
  bool Equals(const Point& p) const { return X == p.X && Y == p.Y; }
};
struct PointF {
  REAL X = 0, Y = 0;
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  PointF(const Point& p) : X(REAL(p.X)), Y(REAL(p.Y)) {}
  PointF operator+(const PointF& p) const { return PointF(X + p.X, Y + p.Y); }
  PointF operator-(const PointF& p) const { return PointF(X - p.X, Y - p.Y); }
  bool Equals(const PointF& p) const { return X == p.X && Y == p.Y; }
};
struct Size {
  INT Width = 0, Height = 0;
  Size() = default;
  Size(INT w, INT h) : Width(w), Height(h) {}
};
struct SizeF {
  REAL Width = 0, Height = 0;
  SizeF() = default;
  SizeF(REAL w, REAL h) : Width(w), Height(h) {}
};
struct Rect {
  INT X = 0, Y = 0, Width = 0, Height = 0;
  Rect() = default;
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
  Rect(const Point& p, const Size& s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}
  INT GetLeft() const { return X; }
  INT GetTop() const { return Y; }
  INT GetRight() const { return X + Width; }
  INT GetBottom() const { return Y + Height; }
  bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  bool Contains(INT x, INT y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
  bool Contains(const Point& p) const { return Contains(p.X, p.Y); }
  void Inflate(INT dx, INT dy) { X -= dx, Y -= dy, Width += 2 * dx, Height += 2 * dy; }
  void Offset(INT dx, INT dy) { X += dx, Y += dy; }
  bool Equals(const Rect& r) const { return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height; }
};
struct RectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
  RectF() = default;
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
  RectF(const PointF& p, const SizeF& s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}
  RectF(const Rect& r) : X(REAL(r.X)), Y(REAL(r.Y)), Width(REAL(r.Width)), Height(REAL(r.Height)) {}
  REAL GetLeft() const { return X; }
  REAL GetTop() const { return Y; }
  REAL GetRight() const { return X + Width; }
  REAL GetBottom() const { return Y + Height; }
  bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  bool Contains(REAL x, REAL y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
  void Inflate(REAL dx, REAL dy) { X -= dx, Y -= dy, Width += 2 * dx, Height += 2 * dy; }
  void Offset(REAL dx, REAL dy) { X += dx, Y += dy; }
};

// ---- start-up ---------------------------------------------------------------------------------

typedef void (*DebugEventProc)(int level, CHAR* message);
struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
  GdiplusStartupInput() = default;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};
// Nothing needs starting here; the token is counted so a shutdown without a start-up is caught.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

// ---- transforms, colours -------------------------------------------------------------------

class Matrix {
 public:
  Matrix() = default;
  Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m{m11, m12, m21, m22, dx, dy} {}
  Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status Rotate(REAL degrees, MatrixOrder order = MatrixOrderPrepend);
  Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
  Status Reset();
  Status Invert();
  Status TransformPoints(PointF* points, INT count = 1) const;
  Status GetElements(REAL* out) const;
  bool IsIdentity() const;
  REAL m[6] = {1, 0, 0, 1, 0, 0};  // m11 m12 m21 m22 dx dy: x' = m11 x + m21 y + dx
};

struct ColorMatrix {
  REAL m[5][5];
};

// Colour adjustments applied by DrawImage: a colour matrix and a colour key (transparent range).
class ImageAttributes {
 public:
  Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                        ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
  Status SetColorKey(const Color& low, const Color& high, ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
  Status SetWrapMode(WrapMode wrap, const Color& color = Color(), BOOL clamp = FALSE) { return Ok; }
  ImageAttributes* Clone() const { return new ImageAttributes(*this); }

  bool hasMatrix = false;
  ColorMatrix matrix{};
  bool hasColorKey = false;
  ARGB keyLow = 0, keyHigh = 0;
};

// ---- brushes and pens ---------------------------------------------------------------------

class Brush {
 public:
  virtual ~Brush() = default;
  virtual Brush* Clone() const = 0;
  BrushType GetType() const { return m_type; }
  Status GetLastStatus() const { return m_status; }

 protected:
  explicit Brush(BrushType type) : m_type(type) {}
  BrushType m_type;
  mutable Status m_status = Ok;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {}
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color) { m_color = color; return Ok; }
  Brush* Clone() const override { return new SolidBrush(m_color); }

 private:
  Color m_color;
};

class LinearGradientBrush : public Brush {
 public:
  LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);
  LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2);
  LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
  LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
  LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, REAL angle, BOOL isAngleScalable = FALSE);
  LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, REAL angle, BOOL isAngleScalable = FALSE);
  Status SetWrapMode(WrapMode wrap) { m_wrap = wrap; return Ok; }
  WrapMode GetWrapMode() const { return m_wrap; }
  Status SetLinearColors(const Color& c1, const Color& c2) { m_c1 = c1, m_c2 = c2; return Ok; }
  Status GetLinearColors(Color* colors) const;
  Status GetRectangle(RectF* rect) const;
  Status SetGammaCorrection(BOOL) { return Ok; }
  Brush* Clone() const override { return new LinearGradientBrush(*this); }

  // The gradient line in world coordinates (colour 1 at the start, colour 2 at the end).
  PointF Start() const { return m_p1; }
  PointF End() const { return m_p2; }
  Color Color1() const { return m_c1; }
  Color Color2() const { return m_c2; }

 private:
  void FromRectAngle(const RectF& rect, REAL angle, bool scalable);
  PointF m_p1, m_p2;
  RectF m_rect;
  Color m_c1, m_c2;
  WrapMode m_wrap = WrapModeTile;
};

class Pen {
 public:
  Pen(const Color& color, REAL width = 1.0f);
  Pen(const Brush* brush, REAL width = 1.0f);
  Pen(const Pen& other);
  Pen& operator=(const Pen& other);
  ~Pen();
  Pen* Clone() const { return new Pen(*this); }
  Status SetColor(const Color& color);
  Status GetColor(Color* color) const;  // InvalidParameter... when the pen is not solid-coloured
  Status SetWidth(REAL width) { m_width = width; return Ok; }
  REAL GetWidth() const { return m_width; }
  Status SetDashStyle(DashStyle style) { m_dash = style; return Ok; }
  DashStyle GetDashStyle() const { return m_dash; }
  Status SetDashPattern(const REAL* pattern, INT count);
  Status SetLineCap(LineCap start, LineCap end, DashCap dash) { m_startCap = start, m_endCap = end; return Ok; }
  Status SetStartCap(LineCap cap) { m_startCap = cap; return Ok; }
  Status SetEndCap(LineCap cap) { m_endCap = cap; return Ok; }
  Status SetLineJoin(LineJoin join) { m_join = join; return Ok; }
  Status SetAlignment(PenAlignment alignment) { return Ok; }
  Status GetLastStatus() const { return Ok; }

  const Brush* GetBrushForDrawing() const { return m_brush.get(); }
  const std::vector<REAL>& DashPattern() const { return m_pattern; }
  LineCap StartCap() const { return m_startCap; }
  LineCap EndCap() const { return m_endCap; }
  LineJoin Join() const { return m_join; }

 private:
  std::unique_ptr<Brush> m_brush;  // a SolidBrush for colour pens
  REAL m_width;
  DashStyle m_dash = DashStyleSolid;
  std::vector<REAL> m_pattern;
  LineCap m_startCap = LineCapFlat, m_endCap = LineCapFlat;
  LineJoin m_join = LineJoinMiter;
};

// ---- fonts and text -----------------------------------------------------------------------

class FontFamily {
 public:
  FontFamily() = default;
  FontFamily(const WCHAR* name, const void* collection = nullptr);
  FontFamily(const wchar_t* name, const void* collection = nullptr);
  explicit FontFamily(const char* utf8Name);
  static const FontFamily* GenericSansSerif();
  static const FontFamily* GenericSerif();
  static const FontFamily* GenericMonospace();
  BOOL IsAvailable() const { return m_available; }
  Status GetFamilyName(WCHAR* name, WORD language = 0) const;  // LF_FACESIZE characters
  UINT16 GetEmHeight(INT style) const { return 2048; }
  UINT16 GetCellAscent(INT style) const;
  UINT16 GetCellDescent(INT style) const;
  UINT16 GetLineSpacing(INT style) const;
  FontFamily* Clone() const { return new FontFamily(*this); }
  Status GetLastStatus() const { return m_available ? Ok : FontFamilyNotFound; }

  const std::string& Name() const { return m_name; }  // UTF-8, as asked for

 private:
  void Resolve();
  std::string m_name;
  bool m_available = false;
};

class Graphics;

class Font {
 public:
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
       const void* collection = nullptr);
  Font(const wchar_t* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
       const void* collection = nullptr);
  Font(HDC dc);
  Font(HDC dc, HFONT font);
  Font(HDC dc, const LOGFONTA* font);
  Font(const Font&) = default;
  Font* Clone() const { return new Font(*this); }
  BOOL IsAvailable() const { return m_status == Ok; }
  Status GetLastStatus() const { return m_status; }
  REAL GetSize() const { return m_size; }
  INT GetStyle() const { return m_style; }
  Unit GetUnit() const { return m_unit; }
  Status GetFamily(FontFamily* family) const;
  REAL GetHeight(const Graphics* graphics) const;  // line spacing in the graphics' units (pixels)
  REAL GetHeight(REAL dpi) const;
  Status GetLogFontA(const Graphics* graphics, LOGFONTA* font) const;

  const std::string& FamilyName() const { return m_family; }  // UTF-8, as asked for
  REAL PixelSize(REAL dpi = 96.0f) const;                     // em size in pixels

 private:
  void FromLogFont(HDC dc, const LOGFONTA& font);
  std::string m_family;
  REAL m_size = 0;
  INT m_style = FontStyleRegular;
  Unit m_unit = UnitPoint;
  Status m_status = Ok;
};

class StringFormat {
 public:
  StringFormat(INT flags = 0, WORD language = 0) : m_flags(flags) {}
  StringFormat(const StringFormat* other) { if (other) *this = *other; }
  static const StringFormat* GenericDefault();
  static const StringFormat* GenericTypographic();
  StringFormat* Clone() const { return new StringFormat(*this); }
  Status SetAlignment(StringAlignment a) { m_align = a; return Ok; }
  StringAlignment GetAlignment() const { return m_align; }
  Status SetLineAlignment(StringAlignment a) { m_lineAlign = a; return Ok; }
  StringAlignment GetLineAlignment() const { return m_lineAlign; }
  Status SetFormatFlags(INT flags) { m_flags = flags; return Ok; }
  INT GetFormatFlags() const { return m_flags; }
  Status SetTrimming(StringTrimming trimming) { m_trimming = trimming; return Ok; }
  StringTrimming GetTrimming() const { return m_trimming; }
  Status SetHotkeyPrefix(INT) { return Ok; }

 private:
  StringAlignment m_align = StringAlignmentNear;
  StringAlignment m_lineAlign = StringAlignmentNear;
  INT m_flags = 0;
  StringTrimming m_trimming = StringTrimmingCharacter;
};

// ---- paths and regions --------------------------------------------------------------------

// A list of figures; each figure is a polyline (curves are flattened when added), closed or open.
class GraphicsPath {
 public:
  explicit GraphicsPath(FillMode mode = FillModeAlternate) : m_fillMode(mode) {}
  GraphicsPath* Clone() const { return new GraphicsPath(*this); }
  Status Reset();
  Status SetFillMode(FillMode mode) { m_fillMode = mode; return Ok; }
  FillMode GetFillMode() const { return m_fillMode; }
  Status StartFigure();
  Status CloseFigure();
  Status CloseAllFigures();
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status AddLine(INT x1, INT y1, INT x2, INT y2) { return AddLine(REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
  Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
  Status AddLine(const Point& a, const Point& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
  Status AddLines(const PointF* points, INT count);
  Status AddLines(const Point* points, INT count);
  Status AddPolygon(const PointF* points, INT count);
  Status AddPolygon(const Point* points, INT count);
  Status AddRectangle(const RectF& rect);
  Status AddRectangle(const Rect& rect) { return AddRectangle(RectF(rect)); }
  Status AddRectangles(const RectF* rects, INT count);
  Status AddEllipse(const RectF& rect);
  Status AddEllipse(const Rect& rect) { return AddEllipse(RectF(rect)); }
  Status AddEllipse(REAL x, REAL y, REAL w, REAL h) { return AddEllipse(RectF(x, y, w, h)); }
  Status AddEllipse(INT x, INT y, INT w, INT h) { return AddEllipse(Rect(x, y, w, h)); }
  Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
  Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle) { return AddArc(RectF(rect), startAngle, sweepAngle); }
  Status AddArc(REAL x, REAL y, REAL w, REAL h, REAL startAngle, REAL sweepAngle) {
    return AddArc(RectF(x, y, w, h), startAngle, sweepAngle);
  }
  Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);
  Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
  Status AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
    return AddBezier(PointF(p1), PointF(p2), PointF(p3), PointF(p4));
  }
  Status AddPath(const GraphicsPath* path, BOOL connect);
  Status Transform(const Matrix* matrix);
  Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
  Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
  INT GetPointCount() const;
  Status GetLastStatus() const { return Ok; }
  // Inside the filled area (fill mode honoured).
  BOOL IsVisible(REAL x, REAL y, const Graphics* graphics = nullptr) const;
  BOOL IsVisible(INT x, INT y, const Graphics* graphics = nullptr) const { return IsVisible(REAL(x), REAL(y), graphics); }
  BOOL IsVisible(const Point& p, const Graphics* graphics = nullptr) const { return IsVisible(p.X, p.Y, graphics); }
  BOOL IsVisible(const PointF& p, const Graphics* graphics = nullptr) const { return IsVisible(p.X, p.Y, graphics); }
  // On the outline as `pen` would stroke it (within half its width of a segment).
  BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* graphics = nullptr) const;
  BOOL IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* graphics = nullptr) const {
    return IsOutlineVisible(REAL(x), REAL(y), pen, graphics);
  }
  BOOL IsOutlineVisible(const Point& p, const Pen* pen, const Graphics* graphics = nullptr) const {
    return IsOutlineVisible(p.X, p.Y, pen, graphics);
  }
  BOOL IsOutlineVisible(const PointF& p, const Pen* pen, const Graphics* graphics = nullptr) const {
    return IsOutlineVisible(p.X, p.Y, pen, graphics);
  }

  struct Figure {
    std::vector<PointF> points;
    bool closed = false;
  };
  const std::vector<Figure>& Figures() const { return m_figures; }

 private:
  Figure& Current();
  std::vector<Figure> m_figures;
  FillMode m_fillMode;
  bool m_startNew = true;
};

class Region {
 public:
  Region();  // infinite
  explicit Region(const RectF& rect);
  explicit Region(const Rect& rect);
  explicit Region(const GraphicsPath* path);
  Region(const Region& other);
  Region& operator=(const Region& other);
  ~Region();
  Region* Clone() const { return new Region(*this); }
  Status MakeInfinite();
  Status MakeEmpty();
  Status Intersect(const Rect& rect);
  Status Intersect(const RectF& rect);
  Status Intersect(const GraphicsPath* path);
  Status Intersect(const Region* region);
  Status Union(const Rect& rect);
  Status Union(const RectF& rect);
  Status Union(const GraphicsPath* path);
  Status Union(const Region* region);
  Status Exclude(const Rect& rect);
  Status Exclude(const RectF& rect);
  Status Exclude(const GraphicsPath* path);
  Status Exclude(const Region* region);
  Status Translate(REAL dx, REAL dy);
  Status Translate(INT dx, INT dy) { return Translate(REAL(dx), REAL(dy)); }
  BOOL IsVisible(REAL x, REAL y, const Graphics* graphics = nullptr) const;
  BOOL IsVisible(INT x, INT y, const Graphics* graphics = nullptr) const { return IsVisible(REAL(x), REAL(y), graphics); }
  BOOL IsVisible(const Point& p, const Graphics* graphics = nullptr) const { return IsVisible(p.X, p.Y, graphics); }
  BOOL IsEmpty(const Graphics* graphics) const;
  BOOL IsInfinite(const Graphics* graphics) const;
  Status GetBounds(Rect* bounds, const Graphics* graphics) const;
  Status GetBounds(RectF* bounds, const Graphics* graphics) const;
  Status GetLastStatus() const { return Ok; }

  // A region is a boolean combination of paths, kept as a list of steps.
  struct Step {
    CombineMode mode;
    GraphicsPath path;
    bool infinite;
  };
  const std::vector<Step>& Steps() const { return m_steps; }

 private:
  Status Combine(CombineMode mode, const GraphicsPath& path, bool infinite);
  Status Combine(CombineMode mode, const Region& other);
  std::vector<Step> m_steps;
};

// ---- images -------------------------------------------------------------------------------

struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;
  INT PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

class ImageData;  // the pixels: a 32-bit ARGB image (internal)

extern const GUID ImageFormatBMP;
extern const GUID ImageFormatPNG;
extern const GUID ImageFormatJPEG;
extern const GUID ImageFormatGIF;
extern const GUID ImageFormatIcon;

struct EncoderParameters;

// A picture in memory (32-bit ARGB). Loaded from BMP, PNG, JPEG, GIF or ICO files; saved as
// PNG, BMP or JPEG (the encoder CLSIDs are the format GUIDs here).
class Image {
 public:
  Image(const WCHAR* file, BOOL useEmbeddedColorManagement = FALSE);
  Image(const wchar_t* file, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  static Image* FromFile(const WCHAR* file, BOOL useEmbeddedColorManagement = FALSE);
  static Image* FromFile(const wchar_t* file, BOOL useEmbeddedColorManagement = FALSE);
  virtual Image* Clone() const;
  UINT GetWidth() const;
  UINT GetHeight() const;
  PixelFormat GetPixelFormat() const { return PixelFormat32bppARGB; }
  Status GetRawFormat(GUID* format) const;
  Status GetLastStatus() const { return m_status; }
  Status Save(const WCHAR* file, const CLSID* encoder, const EncoderParameters* params = nullptr);
  Status Save(const wchar_t* file, const CLSID* encoder, const EncoderParameters* params = nullptr);

  ImageData* Data() const { return m_data.get(); }
  std::shared_ptr<ImageData> SharedData() const { return m_data; }

 protected:
  Image();
  void Load(const std::string& utf8Path);
  // Fills a new `copy` with pixels of its own and this image's format and status; returns it.
  Image* CloneInto(Image* copy) const;
  std::shared_ptr<ImageData> m_data;
  GUID m_rawFormat{};
  mutable Status m_status = Ok;
};

class Bitmap : public Image {
 public:
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
  Bitmap(const WCHAR* file, BOOL useEmbeddedColorManagement = FALSE);
  Bitmap(const wchar_t* file, BOOL useEmbeddedColorManagement = FALSE);
  Bitmap(HBITMAP bitmap, HPALETTE palette);
  Bitmap(HICON icon);
  static Bitmap* FromFile(const WCHAR* file, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromFile(const wchar_t* file, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);
  Image* Clone() const override;
  Status GetPixel(INT x, INT y, Color* color) const;
  Status SetPixel(INT x, INT y, const Color& color);
  // A new GDI bitmap (DIB section) of the picture composed over `background`.
  Status GetHBITMAP(const Color& background, HBITMAP* out) const;
  Status GetHICON(HICON* out) const;
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
  Status UnlockBits(BitmapData* data);

 private:
  Bitmap() = default;
  std::vector<BYTE> m_lockBuffer;
  Rect m_lockRect;
  UINT m_lockFlags = 0;
};

// ---- graphics -----------------------------------------------------------------------------

class GraphicsTarget;  // where a Graphics draws (internal)

typedef UINT GraphicsState;

class Graphics {
 public:
  Graphics(HDC dc);
  Graphics(Image* image);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
  static Graphics* FromImage(Image* image) { return new Graphics(image); }

  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return m_smoothing; }
  Status SetTextRenderingHint(TextRenderingHint hint) { m_textHint = hint; return Ok; }
  TextRenderingHint GetTextRenderingHint() const { return m_textHint; }
  Status SetInterpolationMode(InterpolationMode mode) { m_interpolation = mode; return Ok; }
  InterpolationMode GetInterpolationMode() const { return m_interpolation; }
  Status SetPixelOffsetMode(PixelOffsetMode mode) { m_pixelOffset = mode; return Ok; }
  PixelOffsetMode GetPixelOffsetMode() const { return m_pixelOffset; }
  Status SetCompositingMode(CompositingMode mode) { m_compositing = mode; return Ok; }
  CompositingMode GetCompositingMode() const { return m_compositing; }
  Status SetCompositingQuality(CompositingQuality) { return Ok; }
  Status SetPageUnit(Unit unit);
  Status SetPageScale(REAL scale) { m_pageScale = scale; return Ok; }
  REAL GetDpiX() const { return 96.0f; }
  REAL GetDpiY() const { return 96.0f; }
  Status GetLastStatus() const { Status s = m_status; m_status = Ok; return s; }
  void Flush(int intention = 0) {}
  HDC GetHDC();
  void ReleaseHDC(HDC dc);

  // Transform
  Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  Status RotateTransform(REAL degrees, MatrixOrder order = MatrixOrderPrepend);
  Status SetTransform(const Matrix* matrix);
  Status GetTransform(Matrix* matrix) const;
  Status ResetTransform();

  // Clip (in world coordinates at the time it is set)
  Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
  Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
  Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
  Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
  Status IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
  Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
  Status ExcludeClip(const Rect& rect) { return SetClip(rect, CombineModeExclude); }
  Status ResetClip();
  Status GetClipBounds(RectF* rect) const;
  Status GetClipBounds(Rect* rect) const;
  Status GetVisibleClipBounds(RectF* rect) const { return GetClipBounds(rect); }
  BOOL IsVisible(INT x, INT y) const;
  GraphicsState Save();
  Status Restore(GraphicsState state);

  Status Clear(const Color& color);

  // Lines
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
    return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
  }
  Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  Status DrawLine(const Pen* pen, const Point& a, const Point& b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
  Status DrawLines(const Pen* pen, const PointF* points, INT count);
  Status DrawLines(const Pen* pen, const Point* points, INT count);
  Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
  Status DrawPolygon(const Pen* pen, const Point* points, INT count);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL w, REAL h);
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT w, INT h) {
    return DrawRectangle(pen, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawRectangle(const Pen* pen, const Rect& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL w, REAL h);
  Status DrawEllipse(const Pen* pen, INT x, INT y, INT w, INT h) {
    return DrawEllipse(pen, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawEllipse(const Pen* pen, const Rect& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
  Status DrawArc(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL startAngle, REAL sweepAngle);
  Status DrawArc(const Pen* pen, const RectF& r, REAL startAngle, REAL sweepAngle) {
    return DrawArc(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
  }
  Status DrawArc(const Pen* pen, const Rect& r, REAL startAngle, REAL sweepAngle) {
    return DrawArc(pen, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height), startAngle, sweepAngle);
  }
  Status DrawPie(const Pen* pen, REAL x, REAL y, REAL w, REAL h, REAL startAngle, REAL sweepAngle);
  Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
  Status DrawCurve(const Pen* pen, const PointF* points, INT count);  // drawn as a polyline
  Status DrawCurve(const Pen* pen, const Point* points, INT count);
  Status DrawPath(const Pen* pen, const GraphicsPath* path);

  // Fills
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL w, REAL h);
  Status FillRectangle(const Brush* brush, INT x, INT y, INT w, INT h) {
    return FillRectangle(brush, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status FillRectangle(const Brush* brush, const RectF& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
  Status FillRectangle(const Brush* brush, const Rect& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
  Status FillRectangles(const Brush* brush, const RectF* rects, INT count);
  Status FillRectangles(const Brush* brush, const Rect* rects, INT count);
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL w, REAL h);
  Status FillEllipse(const Brush* brush, INT x, INT y, INT w, INT h) {
    return FillEllipse(brush, REAL(x), REAL(y), REAL(w), REAL(h));
  }
  Status FillEllipse(const Brush* brush, const RectF& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
  Status FillEllipse(const Brush* brush, const Rect& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
  Status FillPie(const Brush* brush, REAL x, REAL y, REAL w, REAL h, REAL startAngle, REAL sweepAngle);
  Status FillPie(const Brush* brush, const Rect& r, REAL startAngle, REAL sweepAngle) {
    return FillPie(brush, REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height), startAngle, sweepAngle);
  }
  Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode = FillModeAlternate);
  Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate);
  Status FillPath(const Brush* brush, const GraphicsPath* path);
  Status FillRegion(const Brush* brush, const Region* region);

  // Text (UTF-16; length -1: up to the terminator)
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* brush);
  Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                    const StringFormat* format, const Brush* brush);
  Status DrawString(const wchar_t* text, INT length, const Font* font, const PointF& origin, const Brush* brush);
  Status DrawString(const wchar_t* text, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* brush);
  Status DrawString(const wchar_t* text, INT length, const Font* font, const RectF& layout,
                    const StringFormat* format, const Brush* brush);
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                       const StringFormat* format, RectF* bounds, INT* codepointsFitted = nullptr,
                       INT* linesFilled = nullptr) const;
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                       const StringFormat* format, RectF* bounds) const;
  Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin, RectF* bounds) const;
  Status MeasureString(const wchar_t* text, INT length, const Font* font, const RectF& layout,
                       const StringFormat* format, RectF* bounds) const;
  Status MeasureString(const wchar_t* text, INT length, const Font* font, const PointF& origin,
                       const StringFormat* format, RectF* bounds) const;

  // Images
  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, REAL x, REAL y);
  Status DrawImage(Image* image, INT x, INT y, INT w, INT h);
  Status DrawImage(Image* image, REAL x, REAL y, REAL w, REAL h);
  Status DrawImage(Image* image, const Rect& dest);
  Status DrawImage(Image* image, const RectF& dest);
  Status DrawImage(Image* image, const Point& p) { return DrawImage(image, p.X, p.Y); }
  Status DrawImage(Image* image, const PointF& p) { return DrawImage(image, p.X, p.Y); }
  Status DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcW, INT srcH, Unit unit,
                   const ImageAttributes* attributes = nullptr, void* callback = nullptr, void* data = nullptr);
  Status DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcW, REAL srcH, Unit unit,
                   const ImageAttributes* attributes = nullptr, void* callback = nullptr, void* data = nullptr);
  Status DrawImage(Image* image, INT x, INT y, INT srcX, INT srcY, INT srcW, INT srcH, Unit unit);

 private:
  struct State;
  bool Begin(void** cairo) const;  // prepares the native context; false when nothing can be drawn
  void End() const;
  Status StrokeFigures(const Pen* pen, const std::vector<GraphicsPath::Figure>& figures, bool recordLine);
  Status FillFigures(const Brush* brush, const std::vector<GraphicsPath::Figure>& figures, FillMode mode,
                     bool recordRect);
  Status DrawText(const std::u16string& text, const Font* font, const RectF& layout, bool hasLayoutSize,
                  const StringFormat* format, const Brush* brush);

  std::unique_ptr<GraphicsTarget> m_target;
  Matrix m_transform;
  std::unique_ptr<Region> m_clip;  // device-space clip in world units of when it was set; null: none
  std::vector<std::pair<Matrix, std::unique_ptr<Region>>> m_saved;
  SmoothingMode m_smoothing = SmoothingModeNone;
  TextRenderingHint m_textHint = TextRenderingHintSystemDefault;
  InterpolationMode m_interpolation = InterpolationModeDefault;
  PixelOffsetMode m_pixelOffset = PixelOffsetModeDefault;
  CompositingMode m_compositing = CompositingModeSourceOver;
  Unit m_pageUnit = UnitDisplay;
  REAL m_pageScale = 1.0f;
  mutable Status m_status = Ok;
};

// The encoders: BMP, JPEG and PNG (Clsid equals FormatID here).
struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};
Status GetImageEncodersSize(UINT* count, UINT* size);
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);

}  // namespace Gdiplus
