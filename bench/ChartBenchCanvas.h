// A memory DC with a bitmap the size of an off-screen window surface, as a chart paints into
// before its one transfer to the window; the chart benchmarks paint there.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Gdi.h"
#include "platform/WindowSurface.h"

struct ChartBenchCanvas {
  ChartBenchCanvas(int width, int height, uintptr_t ownerId)
      : surface(Platform::CreateWindowSurface(width, height)),
        owner(reinterpret_cast<HWND>(ownerId)),
        window(Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, width, height})) {
    windowDC.Attach(window);
    memDC.CreateCompatibleDC(&windowDC);
    bitmap.CreateCompatibleBitmap(&windowDC, width, height);
    memDC.SelectObject(&bitmap);
  }
  ~ChartBenchCanvas() {
    memDC.DeleteDC();
    windowDC.Detach();
    Platform::DeleteSurfaceDC(window);
  }
  ChartBenchCanvas(const ChartBenchCanvas&) = delete;
  ChartBenchCanvas& operator=(const ChartBenchCanvas&) = delete;

  std::shared_ptr<Platform::WindowSurface> surface;
  HWND owner;
  HDC window;
  CDC windowDC, memDC;
  CBitmap bitmap;
};
