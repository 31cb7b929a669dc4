// A recorded drawing surface with a class-library DC on it, for tests that read back what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

class RecordedSurfaceTest : public ::testing::Test {
 protected:
  // Each suite records under an owner of its own, so a stray recording never mixes into another's.
  RecordedSurfaceTest(int width, int height, uintptr_t ownerId) : width_(width), height_(height), ownerId_(ownerId) {}

  void SetUp() override {
    surface = Platform::CreateWindowSurface(width_, height_);
    owner = reinterpret_cast<HWND>(ownerId_);
    Platform::ResetRecording(owner);
    hdc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, width_, height_});
    ASSERT_NE(hdc, nullptr);
    dc.Attach(hdc);
  }
  void TearDown() override {
    dc.Detach();
    Platform::DeleteSurfaceDC(hdc);
  }
  void Reset() { Platform::ResetRecording(owner); }
  Platform::Recording Recorded() const { return Platform::GetRecording(owner); }

  std::shared_ptr<Platform::WindowSurface> surface;
  HWND owner{};
  HDC hdc{};
  CDC dc;

 private:
  int width_;
  int height_;
  uintptr_t ownerId_;
};
