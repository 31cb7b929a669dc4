#include "KorvixPagePicture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "ConfigPaths.h"
#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/GdiPlus.h"
#include "platform/Utf.h"
#include "platform/WindowApi.h"
#include "CKorvixControlScrollWnd.h"
#include "CKorvixInfoBarEx.h"

namespace KorvixTest {

std::vector<uint32_t> WindowBandPixels(HWND window, const RECT& band) {
  std::vector<uint32_t> pixels;
  HDC dc = ::GetDC(window);
  if (!dc) return pixels;
  pixels.reserve(static_cast<size_t>(std::max<LONG>(0, band.right - band.left)) *
                 static_cast<size_t>(std::max<LONG>(0, band.bottom - band.top)));
  for (LONG y = band.top; y < band.bottom; ++y)
    for (LONG x = band.left; x < band.right; ++x) {
      const COLORREF c = ::GetPixel(dc, x, y);
      pixels.push_back((static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
                       GetBValue(c));
    }
  ::ReleaseDC(window, dc);
  return pixels;
}

std::vector<uint32_t> PictureBand(const std::vector<uint32_t>& picture, int width, const RECT& band) {
  std::vector<uint32_t> pixels;
  if (width <= 0) return pixels;
  const LONG height = static_cast<LONG>(picture.size() / static_cast<size_t>(width));
  for (LONG y = std::max<LONG>(0, band.top); y < std::min(band.bottom, height); ++y)
    for (LONG x = std::max<LONG>(0, band.left); x < std::min<LONG>(band.right, width); ++x)
      pixels.push_back(picture[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
  return pixels;
}

std::vector<uint32_t> PngPixels(const std::string& path, int& width, int& height) {
  std::vector<uint32_t> pixels;
  width = height = 0;
  const std::u16string wide = Platform::Utf8ToUtf16(path);
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(reinterpret_cast<const WCHAR*>(wide.c_str())));
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return pixels;
  width = static_cast<int>(bitmap->GetWidth());
  height = static_cast<int>(bitmap->GetHeight());
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Gdiplus::Color c;
      bitmap->GetPixel(x, y, &c);
      pixels.push_back((static_cast<uint32_t>(c.GetR()) << 16) | (static_cast<uint32_t>(c.GetG()) << 8) | c.GetB());
    }
  return pixels;
}

double Ink(const std::vector<uint32_t>& pixels) {
  if (pixels.empty()) return 0;
  std::unordered_map<uint32_t, size_t> counts;
  size_t most = 0;
  for (uint32_t p : pixels) most = std::max(most, ++counts[p]);
  return 1.0 - static_cast<double>(most) / static_cast<double>(pixels.size());
}

double ShareOf(const std::vector<uint32_t>& pixels, uint32_t colour) {
  if (pixels.empty()) return 0;
  return static_cast<double>(std::count(pixels.begin(), pixels.end(), colour)) / static_cast<double>(pixels.size());
}

uint32_t MostCommonColour(const std::vector<uint32_t>& pixels) {
  std::unordered_map<uint32_t, size_t> counts;
  uint32_t colour = 0;
  size_t most = 0;
  for (uint32_t p : pixels)
    if (++counts[p] > most) most = counts[p], colour = p;
  return colour;
}

uint32_t InstalledPictureFill(const char* name) {
  int width = 0, height = 0;
  const std::string folder = Platform::ResolvePath(VeskConfig::GetPublicImageDir());
  return MostCommonColour(PngPixels(folder + "/" + name, width, height));
}

double InfoBarObjectShareOf(CKorvixInfoBarEx& bar, int id, uint32_t colour) {
  return ShareOf(WindowBandPixels(bar.GetSafeHwnd(), bar.GetObjectRect(id)), colour);
}

bool InkMatches(double opened, double repainted) {
  return std::fabs(opened - repainted) <= std::max(0.25 * repainted, 0.005);
}

int InkedRows(const std::vector<uint32_t>& picture, int width, const RECT& band) {
  std::unordered_map<uint32_t, int> counts;
  for (int y = band.top; y < band.bottom; ++y)
    for (int x = band.left; x < band.right; ++x) ++counts[picture[static_cast<size_t>(y * width + x)]];
  uint32_t background = 0;
  int most = -1;
  for (const auto& [colour, count] : counts)
    if (count > most) most = count, background = colour;
  int inked = 0;
  for (int y = band.top; y < band.bottom; ++y) {
    int others = 0;
    for (int x = band.left; x < band.right; ++x) others += picture[static_cast<size_t>(y * width + x)] != background ? 1 : 0;
    inked += others > 8 ? 1 : 0;
  }
  return inked;
}

bool ScrolledFramesLaidOut(HWND parent) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    auto* frame = dynamic_cast<CKorvixControlScrollWnd*>(CWnd::FromHandlePermanent(child));
    if (frame && frame->IsLayoutPending()) return false;
    if (!ScrolledFramesLaidOut(child)) return false;
  }
  return true;
}

}  // namespace KorvixTest
