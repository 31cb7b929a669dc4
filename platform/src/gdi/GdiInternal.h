// Internal model of the GDI emulation: the object table behind the handles, the device context
// state, and the helpers the drawing files share. Not part of the layer's interface.
#pragma once

#include <cairo.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

union pixman_image;

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace Platform {

class WindowSurface {
 public:
  WindowSurface(int width, int height);
  ~WindowSurface();
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;
  cairo_surface_t* surface = nullptr;  // RGB24: windows are opaque
  int width = 0;
  int height = 0;
};

namespace Gdi {

// An image surface; large ones get pixel memory that is quick to fault in and reused after
// they are freed. `zeroed`: the pixels must start at zero (else they are left as they come).
cairo_surface_t* CreateImageSurface(cairo_format_t format, int width, int height, bool zeroed);
// Makes ready the pixel memory of a screen-sized window and its double buffer (a few
// milliseconds of page faults), for a program's first window.
void PrepareScreenSurfaces();

enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette, Icon };

struct ResolvedFont;

// One GDI object. Handles are pointers to these, checked against the live table before use.
struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
  // Stock objects are selected into DCs of any thread at once, so the count is atomic.
  std::atomic<int> selections{0};          // DCs (and saved DC states) holding it selected
  std::atomic<bool> deletePending{false};  // DeleteObject while selected: freed when the last selection ends
};

struct Pen : Object {
  Pen() : Object(Kind::Pen) {}
  int style = PS_SOLID;  // PS_STYLE_MASK part
  DWORD fullStyle = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  bool dcPen = false;  // DC_PEN: colour comes from the DC
};

struct Bitmap;
struct Brush : Object {
  Brush() : Object(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  cairo_surface_t* pattern = nullptr;  // pattern brushes: a copy of the bitmap
  bool dcBrush = false;
  int sysColor = -1;  // GetSysColorBrush index
  ~Brush() override;
};

struct Font : Object {
  Font() : Object(Kind::Font) {}
  LOGFONTA log{};
  std::shared_ptr<ResolvedFont> resolved;  // made on first use
};

struct Bitmap : Object {
  Bitmap() : Object(Kind::Bitmap) {}
  ~Bitmap() override;
  cairo_surface_t* surface = nullptr;  // ARGB32 for DIB sections/32 bpp; RGB24 for device bitmaps
  int width = 0;
  int height = 0;
  int bitsPixel = 32;   // what the creator asked for (reported by GetObject)
  bool dibSection = false;
  void* selectedInto = nullptr;  // the DeviceContext holding it (a bitmap is in one DC at most)
  Recording recording;
};

struct Region : Object {
  Region() : Object(Kind::Region) {}
  ~Region() override;
  cairo_region_t* region = nullptr;
};

struct Icon : Object {
  Icon() : Object(Kind::Icon) {}
  ~Icon() override;
  cairo_surface_t* surface = nullptr;  // ARGB32 premultiplied
  int width = 0;
  int height = 0;
};

// The live-object table. Create registers, Destroy unregisters and frees.
void Register(Object* object);
template <class T>
T* Create() {
  auto* object = new T();
  Register(object);
  return object;
}
bool IsLive(const void* handle);
Object* Lookup(const void* handle, Kind kind);  // null when not live or of another kind
Object* LookupUsable(const void* handle);       // Lookup of whatever kind the object is
template <class T>
T* As(const void* handle, Kind kind) {
  return static_cast<T*>(Lookup(handle, kind));
}
void Destroy(Object* object);
void AddSelection(Object* object);
void RemoveSelection(Object* object);  // frees a pending-delete object at zero

// Device context state; SaveDC pushes a copy.
struct DcState {
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Font* font = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF dcBrushColor = 0xFFFFFF;
  COLORREF dcPenColor = 0;
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  SIZE windowExt{1, 1};
  POINT viewportOrg{0, 0};
  SIZE viewportExt{1, 1};
  POINT brushOrg{0, 0};
  POINT position{0, 0};
  int charExtra = 0;
  cairo_region_t* clip = nullptr;  // device units of this DC; null: no clip region
};

enum class DcKind { Surface, Memory };

struct DeviceContext {
  DcKind kind = DcKind::Memory;
  std::shared_ptr<WindowSurface> surface;  // Surface DCs
  HWND owner = nullptr;
  bool wholeWindow = false;  // surface DCs: of the owner's whole area (GetWindowDC), frame and all
  HWND paintedWindow = nullptr;  // memory DCs: the window of the DC they were made compatible with
  // memory DCs: made for a DC of the whole window (its frame, a strip above its status bar), so
  // their logical units are the window's own, not its client area's
  bool paintedWindowFrame = false;
  POINT origin{0, 0};  // surface position of device (0, 0)
  RECT limit{0, 0, 0, 0};  // surface DCs: the clip given at creation, in device units
  Bitmap* bitmap = nullptr;   // Memory DCs: the selected bitmap (a stock 1x1 when none)
  DcState state;
  std::vector<DcState> saved;
  // Texts and plain fills are drawn through one context kept for the DC's target (made on
  // first use, dropped when the target changes or the DC ends): a page draws thousands.
  cairo_t* keptContext = nullptr;
  bool keptClipped = false;  // the kept context has a clip EndKeptDraw takes away
  // The kept context's target pixels as the compositor takes them (texts drawn from their
  // coverage); made on first use, null when the target is no RGB image.
  pixman_image* keptPixels = nullptr;
  bool keptPixelsChecked = false;

  DeviceContext() = default;
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;
  ~DeviceContext();

  cairo_surface_t* Target() const;  // where pixels go
  int TargetWidth() const;
  int TargetHeight() const;
  Recording* RecordingTarget();  // the window's or the bitmap's recording
  // Effective clip in device units (limit, bitmap bounds and clip region); caller destroys.
  cairo_region_t* EffectiveClip() const;
};

DeviceContext* GetDc(HDC dc);  // null when not a live DC
Bitmap* StockBitmap();         // the 1x1 bitmap of a fresh memory DC
Object* StockObject(int which);

// Coordinates
POINT ToDevice(const DeviceContext& dc, int x, int y);
RECT ToDevice(const DeviceContext& dc, const RECT& r);  // normalised
POINT ToLogical(const DeviceContext& dc, int x, int y);
int ScaleWidth(const DeviceContext& dc, int width);  // logical width to device pixels

// A cairo context on the DC's target translated to device units and clipped; null when the
// effective clip is empty. Antialiasing is off.
cairo_t* BeginDraw(DeviceContext& dc);
// The same, clipped also to `within` (device units) when given; null only when the DC's own
// clip is empty. `extents` receives the bounds of the resulting clip (empty when `within` lies
// outside it). `drawn`, when given, bounds everything that will be drawn: when it lies inside
// a rectangular clip, the context is left unclipped.
cairo_t* BeginDrawWithin(DeviceContext& dc, const RECT* within, RECT* extents, const RECT* drawn = nullptr);
void EndDraw(cairo_t* cr);
// BeginDrawWithin for texts and fills: the DC's kept context when the DC has no clip region. Its
// user leaves it as found (no path, no changed matrix, operator or antialiasing) and ends with
// EndKeptDraw, which takes away the clip.
cairo_t* BeginKeptDraw(DeviceContext& dc, const RECT* within, RECT* extents, const RECT* drawn);
void EndKeptDraw(DeviceContext& dc, cairo_t* cr);
// Drops the kept context (the target is about to change).
void DropKeptContext(DeviceContext& dc);

void SetSourceColor(cairo_t* cr, COLORREF color);
COLORREF BrushColor(const DeviceContext& dc, const Brush* brush);
COLORREF PenColor(const DeviceContext& dc, const Pen* pen);
// Fills the device rectangle with the brush (solid, hatch, pattern) honouring the clip.
void FillDeviceRect(DeviceContext& dc, const RECT& deviceRect, const Brush* brush);
// Records an opaque fill: drops items it hides, adds the rectangle.
void RecordFill(DeviceContext& dc, const RECT& deviceRect, COLORREF color, bool addRect = true);
void RecordLine(DeviceContext& dc, POINT from, POINT to, COLORREF color, int width, int style = PS_SOLID);
// Which ends of recorded lines lie in a device rectangle: bit 0 the start, bit 1 the end. The
// four coordinates in one pass of unsigned comparisons: a layer's record holds every segment of
// its curves and is gone through on each copy of a part of it and each fill over it.
class LineEndsIn {
 public:
  explicit LineEndsIn(const RECT& r);
  unsigned operator()(const RecordedLine& line) const {
#if defined(__SSE2__)
    const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&line.from));
    const __m128i offset = _mm_xor_si128(_mm_sub_epi32(ends, m_origin), m_sign);
    const unsigned in = unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(offset, m_limit))));
    return unsigned((in & 3u) == 3u) | unsigned((in & 12u) == 12u) << 1;
#else
    auto inside = [&](POINT p) { return (uint32_t(p.x) - m_left < m_width) & (uint32_t(p.y) - m_top < m_height); };
    return unsigned(inside(line.from)) | unsigned(inside(line.to)) << 1;
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i m_sign, m_origin, m_limit;  // unsigned order through signed comparisons: the sign bit flipped
#else
  uint32_t m_left, m_top, m_width, m_height;
#endif
};

// Per-pixel raster operations on the target inside a device-unit region (clip applied).
// `mask` (A8, device-sized at `maskOrigin`) limits the pixels when given.
void ApplyRop2(DeviceContext& dc, const cairo_region_t* area, int rop2, COLORREF pen);

// Fonts and text (GdiText.cpp)
struct ResolvedFont {
  uint64_t generation = 0;  // unique for the process: shaped texts are keyed by it
  std::string family;  // installed family
  double emPixels = 16;
  double xScale = 1.0;  // lfWidth honoured by a horizontal scale
  int ascent = 0, descent = 0, internalLeading = 0;
  int aveCharWidth = 0, maxCharWidth = 0;
  // The original face's advances of digits and of wide characters (pango units); 0: the
  // installed face's own.
  int digitAdvance = 0, wideAdvance = 0;
  int weight = FW_NORMAL;
  bool italic = false, underline = false, strikeOut = false, monospace = false;
  bool antialias = true;
  void* description = nullptr;  // PangoFontDescription*
  void* attributes = nullptr;   // PangoAttrList* holding the description, for itemizing
  // Printable ASCII texts are one item in the font's primary face: the items of such a text
  // without letters and with them (PangoItem*), made on first use; `asciiChecked` once tried.
  void* asciiCommon = nullptr;
  void* asciiLatin = nullptr;
  bool asciiChecked = false;
  // For each of those items: the glyphs of the characters that shape alike in every text
  // (AsciiGlyphTable*, made on first use).
  void* asciiGlyphs[2] = {nullptr, nullptr};
  ~ResolvedFont();
};
std::shared_ptr<ResolvedFont> Resolve(Font* font);
// The text-fit log's check of a text drawn over `drawn` (device pixels, after alignment): a line
// when it does not lie inside `box` (the call's rectangle, when it has one), the DC's clip region
// or the window's client area as it shows inside its parents; none for a text drawn nowhere.
void NoteTextFit(const DeviceContext& dc, std::string_view text, const RECT* box, const RECT& drawn);
// Whether the text-fit log is kept in this run: drawing asks before it works out a box for it.
bool TextFitLogOn();
// The text-fit log's check of the texts of `rec` from `first` on, just drawn, against the ones
// before them: a line for each whose ink comes within a pixel of an earlier text's ink.
void NoteTextsMeeting(const DeviceContext& dc, const Recording& rec, size_t first);
// The same for an image (`what`) drawn over `drawn` (device units) after the texts, and for a
// line whose pixels cross a text's ink.
void NoteDrawnOverTexts(const DeviceContext& dc, const Recording& rec, const RECT& drawn, const char* what);
void NoteLineOverTexts(const DeviceContext& dc, const Recording& rec, POINT from, POINT to, int width);
// And for a filled shape over `filled` (device units; within the DC's clip): a line for each text
// whose ink it covers in part. One over all of a text's ink paints it out, as a background does.
void NoteFillOverTexts(const DeviceContext& dc, const Recording& rec, const cairo_region_t* filled);
// The pixels of a polygon as GDI fills it (device units).
cairo_region_t* PolygonRegion(const POINT* points, int count, bool winding);
// The same check of what a child window hides of its parents' texts where it painted opaquely
// (the fills of its last paint): called when a paint of it or of its parent ends.
void NoteWindowOverTexts(HWND window);
// While one lives on the thread, the texts drawn are checked when it ends, against the texts
// drawn before it: the lines of one DrawText, the characters of one ExtTextOut meet each other.
class OneTextCall {
 public:
  explicit OneTextCall(DeviceContext& dc);
  ~OneTextCall();
  OneTextCall(const OneTextCall&) = delete;
  OneTextCall& operator=(const OneTextCall&) = delete;

 private:
  DeviceContext& m_dc;
  size_t m_first = 0;
};
Font* CurrentFont(const DeviceContext& dc);
// Measures a UTF-8 text in pixels (width, height = ascent + descent).
SIZE MeasureText(const std::shared_ptr<ResolvedFont>& font, std::string_view text);
// Draws a text with its top-left at device (x, y); returns the extent.
SIZE DrawTextAt(DeviceContext& dc, cairo_t* cr, const std::shared_ptr<ResolvedFont>& font, std::string_view text,
                double x, double y, COLORREF color);
// Draws with the cairo context's current source (no colour set), top-left at (x, y).
void ShowText(cairo_t* cr, const std::shared_ptr<ResolvedFont>& font, std::string_view text, double x, double y);
// The font of a LOGFONT, shared by every object with the same description (under TextMutex).
std::shared_ptr<ResolvedFont> ResolveLogFont(const LOGFONTA& font);
// Word wrap as DrawText does it (spaces and between wide characters).
std::vector<std::string> WrapText(const std::shared_ptr<ResolvedFont>& font, std::string_view line, int width);
// The lock of the font system and the kept shaped texts, any thread; one for the process, made
// on first use by TextMutex and never freed. A thread other than the drawing warm-up taking it
// tells the warm-up to stop after the font it is loading: the program has begun to draw text and
// must not wait for fonts it may never use.
class TextLock {
 public:
  void lock();
  void unlock() { m_mutex.unlock(); }

 private:
  std::mutex m_mutex;
};
TextLock& TextMutex();
// Prepares, on background threads and once per process, what a program's first paint would
// otherwise wait for: screen-sized pixel memory, the font system and the mapped faces. Called
// where a program starts.
void WarmUpDrawing();
// Tells the warm-up to stop and waits for its threads to leave the font libraries; called where a
// program ends.
void FinishWarmUp();
void* SharedPangoContext();  // PangoContext*, under TextMutex

// The text as shown: the mnemonic marks dropped ("&&" stays one '&'). `mnemonic`, when given,
// gets the byte offset in the result of the character the first single '&' marks, or npos.
std::string StripPrefixes(std::string_view text, size_t* mnemonic = nullptr);
// A caption's mnemonic (the character after its first single '&'), lower-cased; 0 when none.
// The key that reaches the item is the letter drawn underlined.
int MnemonicOf(std::string_view text);

}  // namespace Gdi
}  // namespace Platform

// In a GDI call: the DC behind `dcHandle` as `d`, or the call fails with `failure` and
// ERROR_INVALID_HANDLE when the handle is not a live DC.
#define DC_OR(dcHandle, failure)        \
  DeviceContext* d = GetDc(dcHandle);   \
  if (!d) {                             \
    SetLastError(ERROR_INVALID_HANDLE); \
    return failure;                     \
  }
