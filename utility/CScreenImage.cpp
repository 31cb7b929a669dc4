#include "CScreenImage.h"

#include <cmath>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "platform/WindowApi.h"

namespace {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> data;  // 0x00RRGGBB, top-down
};

bool ReadPixels(HBITMAP bitmap, Pixels& out) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
  out.width = info.bmWidth;
  out.height = info.bmHeight;
  out.data.assign(static_cast<size_t>(out.width) * out.height, 0);
  const LONG bytes = static_cast<LONG>(out.data.size() * 4);
  return GetBitmapBits(bitmap, bytes, out.data.data()) == bytes;
}

HBITMAP MakeBitmap(const Pixels& pixels) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bitmap = screen ? CreateCompatibleBitmap(screen, pixels.width, pixels.height) : nullptr;
  if (screen) DeleteDC(screen);
  if (!bitmap) return nullptr;
  SetBitmapBits(bitmap, static_cast<DWORD>(pixels.data.size() * 4), pixels.data.data());
  return bitmap;
}

// The raster operation's own part (the capture flag only matters to the system's compositor).
DWORD CaptureRop(int method, int isTAPanel) {
  if (method == 1) return NOTSRCCOPY;
  if (method == 2 && !isTAPanel) return SRCINVERT;
  return SRCCOPY;
}

struct TopLevelWindows {
  std::vector<HWND> windows;
};

BOOL CollectTopLevel(HWND hwnd, LPARAM data) {
  if (IsWindowVisible(hwnd)) reinterpret_cast<TopLevelWindows*>(data)->windows.push_back(hwnd);
  return TRUE;
}

}  // namespace

CScreenImage::CScreenImage(CString fileName, int printMethod)
    : m_strFileName(std::move(fileName)), m_nPrintMethod(printMethod) {}

CScreenImage::~CScreenImage() { Destroy(); }

int CScreenImage::CaptureScreen(int print, int width, int height) {
  if (width == 0 || height == 0) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
  }
  return CaptureRect(RECT{0, 0, width, height}, print);
}

int CScreenImage::CaptureWindow(HWND window, int print) {
  if (!IsWindow(window)) return 0;
  RECT r{};
  GetWindowRect(window, &r);
  return CaptureRect(r, print);
}

int CScreenImage::CaptureRect(const RECT& rect, int print) {
  if (!IsNull()) Destroy();
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;

  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC composed = CreateCompatibleDC(screen);
  HDC captured = CreateCompatibleDC(screen);
  HBITMAP composedBitmap = CreateCompatibleBitmap(screen, width, height);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  BOOL result = FALSE;
  if (composed && captured && composedBitmap && bitmap) {
    // The screen as this program shows it: its visible top-level windows, bottom first.
    HGDIOBJ oldComposed = SelectObject(composed, composedBitmap);
    PatBlt(composed, 0, 0, width, height, BLACKNESS);
    TopLevelWindows all;
    EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&all));
    for (auto it = all.windows.rbegin(); it != all.windows.rend(); ++it) {
      RECT w{};
      GetWindowRect(*it, &w);
      HDC windowDC = GetWindowDC(*it);
      if (!windowDC) continue;
      ::BitBlt(composed, w.left - rect.left, w.top - rect.top, w.right - w.left, w.bottom - w.top, windowDC, 0, 0, SRCCOPY);
      ::ReleaseDC(*it, windowDC);
    }
    HGDIOBJ oldCaptured = SelectObject(captured, bitmap);
    PatBlt(captured, 0, 0, width, height, BLACKNESS);
    result = ::BitBlt(captured, 0, 0, width, height, composed, 0, 0, CaptureRop(m_nPrintMethod, m_nIsTAPanel));
    SelectObject(captured, oldCaptured);
    SelectObject(composed, oldComposed);
  }
  if (composedBitmap) DeleteObject(composedBitmap);
  if (composed) DeleteDC(composed);
  if (captured) DeleteDC(captured);
  if (screen) DeleteDC(screen);
  if (!bitmap) return 0;

  if (m_nPrintMethod == 1) {
    HBITMAP grey = ToBlackWhiteColor(bitmap);
    DeleteObject(bitmap);
    bitmap = grey;
  } else if (m_nPrintMethod == 2 && m_nIsTAPanel) {
    HBITMAP recoloured = ToCompareRedGreenColor(bitmap);
    DeleteObject(bitmap);
    bitmap = recoloured;
  }
  if (bitmap) Attach(bitmap);

  if (print && !m_strFileName.IsEmpty()) {
    const Platform::PrinterChoice printer = Platform::ShowPrintDialog();
    if (!printer.confirmed) return result;
    if (printer.portrait && !IsNull()) {
      HBITMAP rotated = GetRotatedBitmapNT(static_cast<HBITMAP>(*this), 1.570795f, RGB(0, 0, 0));
      Destroy();
      if (rotated) Attach(rotated);
    }
    if (!IsNull()) Save(m_strFileName);
    PrintBitmap(m_strFileName, printer);
    return result;
  }
  if (!m_strFileName.IsEmpty() && !IsNull()) Save(m_strFileName);
  return result;
}

void CScreenImage::PrintBitmap(const CString& fileName, const Platform::PrinterChoice& printer) {
  Platform::PdfPrintJob job;
  if (!job.Start(printer.pdfPath, printer.portrait, fileName.GetString())) {
    MessageBox(nullptr, "載入印表機失敗!", nullptr, MB_OK);
    return;
  }
  job.StartPage();
  CImage picture;
  if (FAILED(picture.Load(fileName)) || picture.IsNull()) {
    MessageBox(nullptr, "Error loading bitmap!", nullptr, MB_OK);
    job.Abort();
    return;
  }
  const bool invert = m_nPrintMethod == 2 && !m_nIsTAPanel;
  const RECT page{0, 0, job.Width(), job.Height()};
  job.DrawPicture(static_cast<const uint32_t*>(picture.GetBits()), picture.GetWidth(), picture.GetHeight(),
                  picture.GetPitch(), page, invert);
  if (job.EndPage())
    job.End();
  else
    job.Abort();
}

HBITMAP CScreenImage::ToBlackWhiteColor(HBITMAP bitmap) {
  Pixels p;
  if (!ReadPixels(bitmap, p)) return nullptr;
  for (uint32_t& pixel : p.data) {
    const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    unsigned level = static_cast<unsigned>((0.60581 * g + 0.28965 * b) + 0.10454 * r);
    if (level >= 201 && level <= 254) level -= 30;
    pixel = (level << 16) | (level << 8) | level;
  }
  return MakeBitmap(p);
}

HBITMAP CScreenImage::ToCompareRedGreenColor(HBITMAP& bitmap) {
  Pixels p;
  if (!ReadPixels(bitmap, p)) return nullptr;
  for (uint32_t& pixel : p.data) {
    pixel &= 0x00FFFFFFu;
    switch (pixel) {
      case 0x1D9000: case 0x5CFF00: case 0x80FF00: pixel = 0x51A200; continue;
      case 0x66FFFF: pixel = 0x000000; continue;
      case 0xEA1A02: case 0xFF0000: pixel = 0xC80000; continue;
      case 0xFFFF00: case 0xFF2058: case 0xFFFF3C: pixel = 0xD2D200; continue;
      case 0xFF5050: pixel = 0xFF0606; continue;
      default: break;
    }
    const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (b == g && b != r)
      pixel = b < 50 ? 0xC80000 : 0x000000;
    else if (r == g && b == 0 && r > 50)
      pixel = 0xD2D200;
    else if (b == 0 && r != g)
      pixel = 0x51A200;
    else
      pixel = ((255 - b) << 16) | ((255 - g) << 8) | (255 - r);
  }
  return MakeBitmap(p);
}

HBITMAP CScreenImage::GetRotatedBitmapNT(HBITMAP bitmap, float angle, COLORREF background) {
  Pixels source;
  if (!ReadPixels(bitmap, source)) return nullptr;
  const float c = std::cos(angle), s = std::sin(angle);
  const int W = source.width, H = source.height;
  const int x1 = static_cast<int>(H * s), y1 = static_cast<int>(H * c);
  const int x2 = static_cast<int>(W * c + H * s), y2 = static_cast<int>(H * c - W * s);
  const int x3 = static_cast<int>(W * c), y3 = static_cast<int>(-W * s);
  const int minx = std::min({0, x1, x2, x3}), maxx = std::max({0, x1, x2, x3});
  const int miny = std::min({0, y1, y2, y3}), maxy = std::max({0, y1, y2, y3});
  Pixels rotated;
  rotated.width = maxx - minx;
  rotated.height = maxy - miny;
  if (rotated.width <= 0 || rotated.height <= 0) return nullptr;
  const uint32_t fill = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
  rotated.data.assign(static_cast<size_t>(rotated.width) * rotated.height, fill);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const float cx = x + 0.5f, cy = y + 0.5f;
      const int tx = static_cast<int>(std::floor(c * cx + s * cy - minx));
      const int ty = static_cast<int>(std::floor(-s * cx + c * cy - miny));
      if (tx < 0 || ty < 0 || tx >= rotated.width || ty >= rotated.height) continue;
      rotated.data[static_cast<size_t>(ty) * rotated.width + tx] = source.data[static_cast<size_t>(y) * W + x];
    }
  }
  return MakeBitmap(rotated);
}

HBITMAP CScreenImage::SwapColor(HBITMAP bitmap, COLORREF a, COLORREF b, HDC) {
  Pixels p;
  if (!ReadPixels(bitmap, p)) return nullptr;
  const uint32_t pa = (GetRValue(a) << 16) | (GetGValue(a) << 8) | GetBValue(a);
  const uint32_t pb = (GetRValue(b) << 16) | (GetGValue(b) << 8) | GetBValue(b);
  for (uint32_t& pixel : p.data) {
    const uint32_t colour = pixel & 0x00FFFFFFu;
    if (colour == pa)
      pixel = pb;
    else if (colour == pb)
      pixel = pa;
  }
  return MakeBitmap(p);
}
