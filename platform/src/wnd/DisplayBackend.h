// The seam between the window layer and a display. The layer keeps windows, queues and timers
// itself; a backend only gives top-level windows a surface, shows what was painted, and feeds
// OS input in while the UI thread waits. Headless (tests, --headless) is the default; a GTK
// backend implements the same interface for a real display. UI thread, except Wake.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/WinTypes.h"

namespace Platform {

class WindowSurface;

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // A top-level window appeared / changed size / went away.
  virtual std::shared_ptr<WindowSurface> CreateTopLevelSurface(HWND hwnd, int width, int height) = 0;
  virtual void ResizeTopLevelSurface(HWND hwnd, WindowSurface& surface, int width, int height) = 0;
  virtual void DestroyTopLevel(HWND hwnd) = 0;
  virtual void ShowTopLevel(HWND hwnd, bool show, const RECT& screenRect) = 0;
  // `dirty` (surface coordinates) of the window's surface has new pixels.
  virtual void Present(HWND hwnd, const RECT& dirty) = 0;
  // True when the UI thread must wait in WaitForEvents (an OS event loop) instead of on its queue.
  virtual bool HasEventLoop() const = 0;
  // Waits up to timeoutMs (-1: no limit) for OS events or Wake, translating OS input into
  // window messages. Only called when HasEventLoop().
  virtual void WaitForEvents(int64_t timeoutMs) = 0;
  // Ends a WaitForEvents early; any thread.
  virtual void Wake() = 0;
};

DisplayBackend& CurrentDisplayBackend();
// Replaces the backend (before the first window); the layer keeps it for the process.
void SetDisplayBackend(std::unique_ptr<DisplayBackend> backend);

}  // namespace Platform
