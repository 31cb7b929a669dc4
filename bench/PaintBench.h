// The paint loop the drawing benchmarks time, over an off-screen window surface: each iteration
// the surface's recording cleared, a memory DC over the area, the paint into it and the one
// transfer back when the memory DC ends.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "CVeskMemDC.h"
#include "platform/Gdi.h"
#include "platform/WindowSurface.h"

namespace PaintBench {

// A window's surface of `width` by `height` and a DC over the whole of it.
struct SSurface {
  SSurface(int width, int height, uintptr_t ownerId)
      : surface(Platform::CreateWindowSurface(width, height)),
        owner(reinterpret_cast<HWND>(ownerId)),
        dc(Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, width, height})) {}
  ~SSurface() { Platform::DeleteSurfaceDC(dc); }
  SSurface(const SSurface&) = delete;
  SSurface& operator=(const SSurface&) = delete;

  std::shared_ptr<Platform::WindowSurface> surface;
  HWND owner;
  HDC dc;
};

template <class Paint>
void TimeMemDCPaint(benchmark::State& state, HDC dc, HWND owner, const RECT& area, Paint paint) {
  CDC target;
  target.Attach(dc);
  for (auto _ : state) {
    Platform::ResetRecording(owner);
    CVeskMemDC memory(target, &area);
    paint(memory);
  }
  target.Detach();
}

}  // namespace PaintBench
