// The seam between the window layer and a display. The layer keeps windows, queues and timers
// itself; a backend only gives top-level windows a surface, shows what was painted, and feeds
// OS input in while the UI thread waits. Headless (tests, --headless) is the default; a GTK
// backend implements the same interface for a real display. UI thread, except Wake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

struct MSG;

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
  // A shown top-level window moved or was minimised or restored (screen rectangle of the window).
  virtual void PlaceTopLevel(HWND, const RECT& /*screenRect*/, bool /*minimized*/) {}
  // A top-level window's text changed (the display's title follows it).
  virtual void SetTopLevelTitle(HWND /*hwnd*/, const std::string& /*title*/) {}
  // A top-level layered window's constant alpha changed (255: opaque).
  virtual void SetTopLevelOpacity(HWND /*hwnd*/, BYTE /*alpha*/) {}
  // `dirty` (surface coordinates) of the window's surface has new pixels.
  virtual void Present(HWND hwnd, const RECT& dirty) = 0;
  // True when the UI thread must wait in WaitForEvents (an OS event loop) instead of on its queue.
  virtual bool HasEventLoop() const = 0;
  // Waits up to timeoutMs (-1: no limit) for OS events or Wake, translating OS input into
  // window messages. Only called when HasEventLoop().
  virtual void WaitForEvents(int64_t timeoutMs) = 0;
  // Ends a WaitForEvents early; any thread.
  virtual void Wake() = 0;
  // Shows a message box as a modal window of the display and returns the button chosen (IDOK
  // ...); 0 when the backend shows none (headless: the default button answers).
  virtual int ShowMessageBox(HWND /*owner*/, const std::string& /*text*/, const std::string& /*caption*/,
                             UINT /*type*/) {
    return 0;
  }
  // The UTF-8 text the key press behind `keyDown` typed, by the display's keyboard layout (empty:
  // none). False when the backend has no say, and the layer's own key table applies.
  virtual bool TakeKeyText(const MSG& /*keyDown*/, std::string* /*text*/) { return false; }
};

DisplayBackend& CurrentDisplayBackend();
// Replaces the backend (before the first window); the layer keeps it for the process.
void SetDisplayBackend(std::unique_ptr<DisplayBackend> backend);

}  // namespace Platform
