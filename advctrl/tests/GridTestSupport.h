// A recorded drawing surface with a class-library DC on it for the cell grid and control tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

class GridSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = Platform::CreateWindowSurface(1000, 400);
    owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x6a1d));
    Platform::ResetRecording(owner);
    hdc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 1000, 400});
    ASSERT_NE(hdc, nullptr);
    dc.Attach(hdc);
  }
  void TearDown() override {
    dc.Detach();
    Platform::DeleteSurfaceDC(hdc);
  }
  void Reset() { Platform::ResetRecording(owner); }
  Platform::Recording Recorded() const { return Platform::GetRecording(owner); }
  std::vector<RECT> RectsOfColor(COLORREF color) const {
    std::vector<RECT> out;
    for (const auto& r : Recorded().rects)
      if (r.color == color) out.push_back(r.rect);
    return out;
  }

  std::shared_ptr<Platform::WindowSurface> surface;
  HWND owner{};
  HDC hdc{};
  CDC dc;
};

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
