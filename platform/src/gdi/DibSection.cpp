// Device-independent bitmaps: DIB sections whose pixels the caller reads and writes directly,
// and the conversions between DIB rows (any of 1, 4, 8, 24, 32 bits, bottom-up or top-down)
// and the layer's 32-bit bitmaps.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/GdiInternal.h"
#include "platform/LastError.h"

namespace Platform::Gdi {
Bitmap* NewBitmap(int width, int height, bool argb, int bitsPixel);
}
using namespace Platform::Gdi;
using Platform::Gdi::Bitmap;

namespace {

int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Reads pixel x of a DIB row as 0xAARRGGBB (alpha kept for 32 bits, else opaque).
uint32_t ReadDibPixel(const BYTE* row, int x, int bits, const RGBQUAD* colors) {
  switch (bits) {
    case 32: { uint32_t v; std::memcpy(&v, row + x * 4, 4); return v; }
    case 24: return 0xFF000000u | (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
    case 16: {
      const uint16_t v = uint16_t(row[x * 2] | (row[x * 2 + 1] << 8));
      const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      return 0xFF000000u | ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
    }
    case 8: case 4: case 1: {
      int index;
      if (bits == 8) index = row[x];
      else if (bits == 4) index = (row[x / 2] >> ((1 - x % 2) * 4)) & 15;
      else index = (row[x / 8] >> (7 - x % 8)) & 1;
      const RGBQUAD q = colors[index];
      return 0xFF000000u | (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue;
    }
    default: return 0xFF000000u;
  }
}

}  // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  if (bits) *bits = nullptr;
  if (!info) return SetLastError(ERROR_INVALID_PARAMETER), nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int width = h.biWidth, height = std::abs(h.biHeight);
  // Every DIB section is 32-bit here: callers that ask for 32 bits get direct access to rows in
  // the Windows byte order (B, G, R, A); other depths get a converted copy through Get/SetDIBits.
  Bitmap* b = NewBitmap(width, height, true, h.biBitCount);
  if (!b) return SetLastError(ERROR_NOT_ENOUGH_MEMORY), nullptr;
  b->dibSection = true;
  if (bits) {
    cairo_surface_flush(b->surface);
    *bits = cairo_image_surface_get_data(b->surface);
  }
  return reinterpret_cast<HBITMAP>(static_cast<Object*>(b));
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
  auto* b = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!b || !bits || !info) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const bool bottomUp = h.biHeight > 0;
  const int height = std::abs(h.biHeight);
  const int rowBytes = RowBytes(h.biWidth, h.biBitCount);
  const RGBQUAD* colors = info->bmiColors;
  cairo_surface_flush(b->surface);
  unsigned char* data = cairo_image_surface_get_data(b->surface);
  const int stride = cairo_image_surface_get_stride(b->surface);
  const bool keepAlpha = cairo_image_surface_get_format(b->surface) == CAIRO_FORMAT_ARGB32 && h.biBitCount == 32;
  int done = 0;
  for (UINT i = 0; i < lines; ++i) {
    const int scan = int(start + i);  // scan line index counted from the DIB's first row
    if (scan >= height) break;
    const int y = bottomUp ? height - 1 - scan : scan;
    if (y < 0 || y >= b->height) continue;
    const BYTE* row = static_cast<const BYTE*>(bits) + size_t(i) * size_t(rowBytes);
    auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < std::min<int>(h.biWidth, b->width); ++x) {
      const uint32_t px = ReadDibPixel(row, x, h.biBitCount, colors);
      out[x] = keepAlpha ? px : (px | 0xFF000000u);
    }
    ++done;
  }
  cairo_surface_mark_dirty(b->surface);
  return done;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT) {
  auto* b = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!b || !info) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (!bits) {
    // fill in the header only
    if (h.biBitCount == 0) {
      h.biWidth = b->width;
      h.biHeight = b->height;
      h.biPlanes = 1;
      h.biBitCount = 32;
      h.biCompression = BI_RGB;
    }
    h.biSizeImage = DWORD(RowBytes(h.biWidth, h.biBitCount) * std::abs(h.biHeight));
    return 1;
  }
  const bool bottomUp = h.biHeight > 0;
  const int height = std::abs(h.biHeight);
  const int bitsPixel = h.biBitCount;
  if (bitsPixel != 32 && bitsPixel != 24) return 0;
  const int rowBytes = RowBytes(h.biWidth, bitsPixel);
  cairo_surface_flush(b->surface);
  const unsigned char* data = cairo_image_surface_get_data(b->surface);
  const int stride = cairo_image_surface_get_stride(b->surface);
  const bool hasAlpha = cairo_image_surface_get_format(b->surface) == CAIRO_FORMAT_ARGB32;
  int done = 0;
  for (UINT i = 0; i < lines; ++i) {
    const int scan = int(start + i);
    if (scan >= height) break;
    const int y = bottomUp ? height - 1 - scan : scan;
    BYTE* row = static_cast<BYTE*>(bits) + size_t(i) * size_t(rowBytes);
    std::memset(row, 0, size_t(rowBytes));
    if (y < 0 || y >= b->height) continue;
    const auto* in = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < std::min<int>(h.biWidth, b->width); ++x) {
      const uint32_t px = hasAlpha ? in[x] : (in[x] & 0xFFFFFF);  // device bitmaps have no alpha
      if (bitsPixel == 32) std::memcpy(row + x * 4, &px, 4);
      else row[x * 3] = BYTE(px), row[x * 3 + 1] = BYTE(px >> 8), row[x * 3 + 2] = BYTE(px >> 16);
    }
    ++done;
  }
  return done;
}

static HBITMAP BitmapFromDib(const void* bits, const BITMAPINFO* info) {
  const BITMAPINFOHEADER& h = info->bmiHeader;
  Bitmap* b = NewBitmap(h.biWidth, std::abs(h.biHeight), true, 32);
  if (!b) return nullptr;
  HBITMAP handle = reinterpret_cast<HBITMAP>(static_cast<Object*>(b));
  SetDIBits(nullptr, handle, 0, UINT(std::abs(h.biHeight)), bits, info, DIB_RGB_COLORS);
  return handle;
}

int StretchDIBits(HDC dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, const void* bits,
                  const BITMAPINFO* info, UINT, DWORD rop) {
  if (!bits || !info) return 0;
  HBITMAP source = BitmapFromDib(bits, info);
  if (!source) return 0;
  // Source coordinates count from the DIB's lower-left corner for bottom-up DIBs.
  const int height = std::abs(info->bmiHeader.biHeight);
  if (info->bmiHeader.biHeight > 0) ys = height - ys - hs;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, source);
  const BOOL ok = StretchBlt(dc, xd, yd, wd, hd, memory, xs, ys, ws, hs, rop);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(source);
  return ok ? hs : 0;
}

int SetDIBitsToDevice(HDC dc, int xd, int yd, DWORD w, DWORD h, int xs, int ys, UINT, UINT lines, const void* bits,
                      const BITMAPINFO* info, UINT usage) {
  return StretchDIBits(dc, xd, yd, int(w), int(h), xs, ys, int(w), int(h), bits, info, usage, SRCCOPY) ? int(lines) : 0;
}
