// A window surface with a DC on it for the drawing tests, without any window.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

// The header of a top-down 32-bit picture of that size, as DIB sections and GetDIBits take it.
inline BITMAPINFO TopDown32BitInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

class SurfaceDcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = Platform::CreateWindowSurface(300, 200);
    owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5150));
    Platform::ResetRecording(owner);
    dc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 300, 200});
    ASSERT_NE(dc, nullptr);
  }
  void TearDown() override { Platform::DeleteSurfaceDC(dc); }
  Platform::Recording Recorded() const { return Platform::GetRecording(owner); }

 public:
  // A font of the given face and LOGFONT height (also for drawing tests without the fixture).
  static HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = CHINESEBIG5_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
  }

 protected:
  std::shared_ptr<Platform::WindowSurface> surface;
  HWND owner{};
  HDC dc{};
};
