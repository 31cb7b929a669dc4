// The class library's wrappers over GDI handles: CGdiObject and its kin, and CDC.
#include <cstring>
#include <memory>
#include <unordered_map>

#include "gdi/GdiInternal.h"
#include "platform/Image.h"

namespace {

// Temporary wrappers made by FromHandle, freed when idle (or when their handle goes).
struct TemporaryMaps {
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
  std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
  std::unordered_map<HGDIOBJ, CGdiObject*> permanentObjects;
  std::unordered_map<HDC, CDC*> permanentDcs;
  ~TemporaryMaps() {
    // temporaries wrap handles they do not own
    for (auto& [handle, object] : objects) object->m_hObject = nullptr;
    for (auto& [handle, dc] : dcs) dc->m_hDC = dc->m_hAttribDC = nullptr;
  }
};

// The class library's forms of the ...Ex calls: the previous or current point or size as the result.
template <class Out, class Call>
Out Previous(Call call, HDC dc, int x, int y) {
  Out old{};
  call(dc, x, y, &old);
  return old;
}
template <class Out, class Call>
Out Current(Call call, HDC dc) {
  Out value{};
  call(dc, &value);
  return value;
}
// A size converts as the distance between its two corner points, so it stays positive.
template <class Call>
void ConvertSize(Call call, HDC dc, LPSIZE size) {
  POINT p[2] = {{0, 0}, {size->cx, size->cy}};
  call(dc, p, 2);
  size->cx = std::abs(p[1].x - p[0].x), size->cy = std::abs(p[1].y - p[0].y);
}

TemporaryMaps& Maps() {
  thread_local TemporaryMaps maps;
  return maps;
}

template <class T>
T* TemporaryObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  auto& maps = Maps();
  if (auto it = maps.permanentObjects.find(handle); it != maps.permanentObjects.end())
    return static_cast<T*>(it->second);
  auto& slot = maps.objects[handle];
  if (!slot || !dynamic_cast<T*>(slot.get())) {
    if (slot) slot->m_hObject = nullptr;
    auto object = std::make_unique<T>();
    object->m_hObject = handle;
    slot = std::move(object);
  }
  return static_cast<T*>(slot.get());
}

const void* Launder(const void* p) {
  asm("" : "+r"(p));
  return p;
}

}  // namespace

void Platform::DeleteTemporaryGdiWrappers() {
  auto& maps = Maps();
  for (auto& [handle, object] : maps.objects) object->m_hObject = nullptr;  // not ours to delete
  maps.objects.clear();
  for (auto& [handle, dc] : maps.dcs) dc->m_hDC = dc->m_hAttribDC = nullptr;
  maps.dcs.clear();
}

// CGdiObject --------------------------------------------------------------------------------

CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::GetSafeHandle() const { return Launder(this) ? m_hObject : nullptr; }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object) return FALSE;
  m_hObject = object;
  Maps().permanentObjects[object] = this;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) Maps().permanentObjects.erase(h);
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  HGDIOBJ h = Detach();
  return ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int which) {
  HGDIOBJ h = ::GetStockObject(which);
  return h ? Attach(h) : FALSE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return TemporaryObject<CGdiObject>(object); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
BOOL CPen::CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
CPen* CPen::FromHandle(HPEN pen) { return TemporaryObject<CPen>(pen); }

CBrush::CBrush(CBitmap* pattern) { CreatePatternBrush(pattern); }
BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
BOOL CBrush::CreatePatternBrush(CBitmap* pattern) {
  return pattern ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(pattern->m_hObject))) : FALSE;
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return TemporaryObject<CBrush>(brush); }

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) { return Attach(::CreateFontIndirectA(font)); }
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCSTR face) {
  return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                              outPrecision, clipPrecision, quality, pitchAndFamily, face));
}
BOOL CFont::CreatePointFont(int pointSize, LPCSTR face, CDC* dc) {
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = pointSize;
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, dc);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONTA* font, CDC* dc) {
  if (!font) return FALSE;
  LOGFONTA lf = *font;
  // lfHeight holds tenths of a point: convert to a character height in pixels
  const int dpi = ::GetDeviceCaps(dc ? dc->m_hAttribDC : nullptr, LOGPIXELSY);
  lf.lfHeight = -std::abs(MulDiv(lf.lfHeight, dpi, 720));
  return CreateFontIndirect(&lf);
}
CFont* CFont::FromHandle(HFONT font) { return TemporaryObject<CFont>(font); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bm) {
  return bm ? CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits) : FALSE;
}
CSize CBitmap::GetBitmapDimension() const {
  BITMAP bm{};
  return GetBitmap(&bm) ? CSize(bm.bmWidth, bm.bmHeight) : CSize();
}
DWORD CBitmap::GetBitmapBits(DWORD size, LPVOID bits) const {
  return DWORD(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), LONG(size), bits));
}
DWORD CBitmap::SetBitmapBits(DWORD size, const void* bits) {
  return DWORD(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), size, bits));
}
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return TemporaryObject<CBitmap>(bitmap); }

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
BOOL CRgn::CreateRectRgnIndirect(const RECT* r) { return Attach(::CreateRectRgnIndirect(r)); }
BOOL CRgn::CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
}
BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
BOOL CRgn::CreateEllipticRgnIndirect(const RECT* r) { return Attach(::CreateEllipticRgnIndirect(r)); }
BOOL CRgn::CreatePolygonRgn(const POINT* p, int n, int mode) { return Attach(::CreatePolygonRgn(p, n, mode)); }
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  return ::CombineRgn(*this, a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                      b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}
int CRgn::CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
void CRgn::SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
int CRgn::OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
int CRgn::GetRgnBox(LPRECT box) const { return ::GetRgnBox(*this, box); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
BOOL CRgn::RectInRegion(const RECT* r) const { return ::RectInRegion(*this, r); }
BOOL CRgn::EqualRgn(const CRgn* other) const { return other && ::EqualRgn(*this, *other); }
CRgn* CRgn::FromHandle(HRGN region) { return TemporaryObject<CRgn>(region); }

// CDC ----------------------------------------------------------------------------------------

CDC::~CDC() {
  if (m_owned) DeleteDC();
  else Detach();
}

HDC CDC::GetSafeHdc() const { return Launder(this) ? m_hDC : nullptr; }

BOOL CDC::Attach(HDC dc) {
  if (!dc) return FALSE;
  m_hDC = m_hAttribDC = dc;
  Maps().permanentDcs[dc] = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) {
    auto& permanent = Maps().permanentDcs;
    if (auto it = permanent.find(h); it != permanent.end() && it->second == this) permanent.erase(it);
  }
  m_hDC = m_hAttribDC = nullptr;
  m_owned = false;
  return h;
}

CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  auto& maps = Maps();
  if (auto it = maps.permanentDcs.find(dc); it != maps.permanentDcs.end()) return it->second;
  auto& slot = maps.dcs[dc];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_hDC = slot->m_hAttribDC = dc;
  }
  return slot.get();
}

BOOL CDC::CreateCompatibleDC(CDC* reference) {
  HDC dc = ::CreateCompatibleDC(reference ? reference->m_hDC : nullptr);
  if (!dc) return FALSE;
  Attach(dc);
  m_owned = true;
  return TRUE;
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  HDC dc = ::CreateDCA(driver, device, output, init);
  if (!dc) return FALSE;
  Attach(dc);
  m_owned = true;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  HDC h = Detach();
  Maps().dcs.erase(h);
  return ::DeleteDC(h);
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}
int CDC::SelectObject(CRgn* region) {
  return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  HGDIOBJ old = ::SelectObject(m_hDC, object ? object->m_hObject : nullptr);
  switch (::GetObjectType(old)) {
    case OBJ_PEN: return CPen::FromHandle(static_cast<HPEN>(old));
    case OBJ_BRUSH: return CBrush::FromHandle(static_cast<HBRUSH>(old));
    case OBJ_FONT: return CFont::FromHandle(static_cast<HFONT>(old));
    case OBJ_BITMAP: return CBitmap::FromHandle(static_cast<HBITMAP>(old));
    default: return CGdiObject::FromHandle(old);
  }
}
HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
CGdiObject* CDC::SelectStockObject(int which) {
  HGDIOBJ stock = ::GetStockObject(which);
  HGDIOBJ old = ::SelectObject(m_hDC, stock);
  switch (::GetObjectType(old)) {
    case OBJ_PEN: return CPen::FromHandle(static_cast<HPEN>(old));
    case OBJ_BRUSH: return CBrush::FromHandle(static_cast<HBRUSH>(old));
    case OBJ_FONT: return CFont::FromHandle(static_cast<HFONT>(old));
    default: return CGdiObject::FromHandle(old);
  }
}
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

COLORREF CDC::SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
UINT CDC::SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }
int CDC::SetROP2(int rop2) { return ::SetROP2(m_hDC, rop2); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
int CDC::SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
int CDC::SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
CPoint CDC::SetBrushOrg(int x, int y) { return Previous<POINT>(::SetBrushOrgEx, m_hDC, x, y); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

int CDC::SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
CPoint CDC::SetWindowOrg(int x, int y) { return Previous<POINT>(::SetWindowOrgEx, m_hDC, x, y); }
CPoint CDC::GetWindowOrg() const { return Current<POINT>(::GetWindowOrgEx, m_hDC); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) { return Previous<POINT>(::OffsetWindowOrgEx, m_hDC, dx, dy); }
CPoint CDC::SetViewportOrg(int x, int y) { return Previous<POINT>(::SetViewportOrgEx, m_hDC, x, y); }
CPoint CDC::GetViewportOrg() const { return Current<POINT>(::GetViewportOrgEx, m_hDC); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) { return Previous<POINT>(::OffsetViewportOrgEx, m_hDC, dx, dy); }
CSize CDC::SetWindowExt(int x, int y) { return Previous<SIZE>(::SetWindowExtEx, m_hDC, x, y); }
CSize CDC::GetWindowExt() const { return Current<SIZE>(::GetWindowExtEx, m_hDC); }
CSize CDC::SetViewportExt(int x, int y) { return Previous<SIZE>(::SetViewportExtEx, m_hDC, x, y); }
CSize CDC::GetViewportExt() const { return Current<SIZE>(::GetViewportExtEx, m_hDC); }
void CDC::LPtoDP(LPPOINT points, int count) const { ::LPtoDP(m_hAttribDC, points, count); }
void CDC::LPtoDP(LPRECT rect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2); }
void CDC::LPtoDP(LPSIZE size) const { ConvertSize(::LPtoDP, m_hAttribDC, size); }
void CDC::DPtoLP(LPPOINT points, int count) const { ::DPtoLP(m_hAttribDC, points, count); }
void CDC::DPtoLP(LPRECT rect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2); }
void CDC::DPtoLP(LPSIZE size) const { ConvertSize(::DPtoLP, m_hAttribDC, size); }

int CDC::GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }
int CDC::SelectClipRgn(CRgn* region) {
  return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}
int CDC::SelectClipRgn(CRgn* region, int mode) {
  return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr, mode);
}
int CDC::IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
int CDC::ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
int CDC::OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

CPoint CDC::MoveTo(int x, int y) { return Previous<POINT>(::MoveToEx, m_hDC, x, y); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
CPoint CDC::GetCurrentPosition() const { return Current<POINT>(::GetCurrentPositionEx, m_hDC); }
BOOL CDC::Polyline(const POINT* p, int n) { return ::Polyline(m_hDC, p, n); }
BOOL CDC::PolyPolyline(const POINT* p, const DWORD* counts, int n) { return ::PolyPolyline(m_hDC, p, counts, DWORD(n)); }
BOOL CDC::Polygon(const POINT* p, int n) { return ::Polygon(m_hDC, p, n); }
BOOL CDC::PolyPolygon(const POINT* p, const INT* counts, int n) { return ::PolyPolygon(m_hDC, p, counts, n); }
BOOL CDC::Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
BOOL CDC::RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
BOOL CDC::Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
BOOL CDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
}
BOOL CDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
}
BOOL CDC::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ::Chord(m_hDC, l, t, r, b, x1, y1, x2, y2);
}
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
BOOL CDC::SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // The class library fills through an opaque ExtTextOut, which leaves the colour as background.
  ::SetBkColor(m_hDC, color);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}
void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF color) {
  RECT r{x, y, x + w, y + h};
  FillSolidRect(&r, color);
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}
void CDC::InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}
void CDC::Draw3dRect(int x, int y, int w, int h, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, w - 1, 1, topLeft);
  FillSolidRect(x, y, 1, h - 1, topLeft);
  FillSolidRect(x + w, y, -1, h, bottomRight);
  FillSolidRect(x, y + h, w, -1, bottomRight);
}
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
  return region && brush && ::FillRgn(m_hDC, *region, *brush);
}
BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int w, int h) {
  return region && brush && ::FrameRgn(m_hDC, *region, *brush, w, h);
}
BOOL CDC::PaintRgn(CRgn* region) { return region && ::PaintRgn(m_hDC, *region); }
BOOL CDC::InvertRgn(CRgn* region) { return region && ::InvertRgn(m_hDC, *region); }
BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
}
BOOL CDC::TransparentBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, UINT transparent) {
  return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, transparent);
}
BOOL CDC::AlphaBlend(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, BLENDFUNCTION blend) {
  return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, blend);
}
BOOL CDC::GradientFill(TRIVERTEX* v, ULONG n, void* mesh, ULONG meshCount, DWORD mode) {
  return ::GradientFill(m_hDC, v, n, mesh, meshCount, mode);
}
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

BOOL CDC::TextOut(int x, int y, LPCSTR text, int length) { return ::TextOutA(m_hDC, x, y, text, length); }
BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT length, LPINT dx) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, length, dx);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx) {
  return ExtTextOut(x, y, options, rect, text.GetString(), UINT(text.GetLength()), dx);
}
int CDC::DrawText(LPCSTR text, int length, LPRECT rect, UINT format) {
  return ::DrawTextA(m_hDC, text, length, rect, format);
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return DrawText(text.GetString(), text.GetLength(), rect, format);
}
CSize CDC::GetTextExtent(LPCSTR text, int length) const {
  SIZE s{};
  ::GetTextExtentPoint32A(m_hAttribDC, text, length, &s);
  return s;
}
CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
CSize CDC::GetOutputTextExtent(LPCSTR text, int length) const {
  SIZE s{};
  ::GetTextExtentPoint32A(m_hDC, text, length, &s);
  return s;
}
CSize CDC::GetOutputTextExtent(const CString& text) const {
  return GetOutputTextExtent(text.GetString(), text.GetLength());
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetricsA(m_hAttribDC, tm); }
int CDC::GetTextFace(int size, LPSTR face) const { return ::GetTextFaceA(m_hAttribDC, size, face); }
int CDC::GetTextFace(CString& face) const {
  char buffer[LF_FACESIZE] = {};
  const int n = ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, buffer);
  face = buffer;
  return n;
}
BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const {
  return ::GetCharWidth32A(m_hAttribDC, first, last, widths);
}
int CDC::SetTextCharacterExtra(int extra) { return ::SetTextCharacterExtra(m_hDC, extra); }
