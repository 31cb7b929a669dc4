// Large surfaces reuse the pixel memory of freed ones; what a new one shows must not depend on
// what the memory held before. Plain copies between surfaces read the source directly.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GdiTestSupport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Every 37th pixel of the DC's bitmap, row by row.
std::vector<COLORREF> Sampled(HDC dc) {
  std::vector<COLORREF> out;
  for (int i = 0; i < kWidth * kHeight; i += 37) out.push_back(GetPixel(dc, i % kWidth, i / kWidth));
  return out;
}

}  // namespace

TEST(GdiSurfaceMemory, PageSizedBitmapsStartBlackWhateverTheFreedOnesHeld) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (int round = 0; round < 3; ++round) {
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (COLORREF c : Sampled(dc)) ASSERT_EQ(c, RGB(0, 0, 0)) << round;
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    SelectObject(dc, old);
    DeleteObject(bitmap);
  }
  // DIB sections hand out their memory: every byte starts at zero
  for (int round = 0; round < 3; ++round) {
    BITMAPINFO info = TopDown32BitInfo(kWidth, kHeight);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(bits);
    size_t nonZero = 0;
    for (size_t i = 0; i < size_t(kWidth) * kHeight * 4; ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u) << round;
    std::memset(bits, 0x5A, size_t(kWidth) * kHeight * 4);
    DeleteObject(dib);
  }
  DeleteDC(dc);
}

TEST(GdiSurfaceMemory, NewWindowSurfacesStartWhite) {
  const HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5160));
  for (int round = 0; round < 3; ++round) {
    auto surface = Platform::CreateWindowSurface(kWidth, kHeight);
    HDC dc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
    for (COLORREF c : Sampled(dc)) ASSERT_EQ(c, RGB(255, 255, 255)) << round;
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    // a resize keeps what fits and adds white
    Platform::ResizeWindowSurface(*surface, kWidth, kHeight + 100);
    Platform::DeleteSurfaceDC(dc);
    dc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, kWidth, kHeight + 100});
    EXPECT_EQ(GetPixel(dc, 5, kHeight - 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, kHeight + 50), RGB(255, 255, 255));
    Platform::DeleteSurfaceDC(dc);
  }
  Platform::ResetRecording(owner);
}

// A copy from a window surface (a child's DC at an offset) into a memory bitmap and back into
// the same window surface, shifted: each pixel lands where it should.
TEST_F(SurfaceDcTest, PlainCopiesBetweenAndWithinSurfacesMoveEveryPixel) {
  HWND child = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5161));
  HDC window = Platform::CreateSurfaceDC(surface, child, POINT{30, 20}, RECT{30, 20, 230, 170});
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) SetPixel(window, x, y, RGB(x * 4, y * 6, (x + y) % 256));
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, 100, 80);
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_TRUE(BitBlt(memory, 5, 7, 60, 40, window, 0, 0, SRCCOPY));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(GetPixel(memory, x + 5, y + 7), RGB(x * 4, y * 6, (x + y) % 256));
  EXPECT_EQ(GetPixel(memory, 4, 7), RGB(0, 0, 0));
  // within one surface, overlapping: the source is read as it was before the copy
  ASSERT_TRUE(BitBlt(window, 10, 5, 60, 40, window, 0, 0, SRCCOPY));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(GetPixel(window, x + 10, y + 5), RGB(x * 4, y * 6, (x + y) % 256));
  // back from the bitmap, clipped by the child's area
  ASSERT_TRUE(BitBlt(window, 150, 100, 100, 80, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(window, 156, 108), RGB(4, 6, 2));
  EXPECT_EQ(GetPixel(window, 199, 149), GetPixel(memory, 49, 49));
  EXPECT_EQ(GetPixel(dc, 30 + 201, 20 + 100), RGB(255, 255, 255));  // outside the child
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  Platform::DeleteSurfaceDC(window);
}
