// The backend without a display: surfaces are plain images in memory and there is no OS event
// loop, so the UI thread waits on its message queue alone.
#include <mutex>

#include "platform/WindowSurface.h"
#include "wnd/DisplayBackend.h"

namespace Platform {
namespace {

class HeadlessBackend final : public DisplayBackend {
 public:
  std::shared_ptr<WindowSurface> CreateTopLevelSurface(HWND, int width, int height) override {
    return CreateWindowSurface(width > 0 ? width : 1, height > 0 ? height : 1);
  }
  void ResizeTopLevelSurface(HWND, WindowSurface& surface, int width, int height) override {
    ResizeWindowSurface(surface, width > 0 ? width : 1, height > 0 ? height : 1);
  }
  void DestroyTopLevel(HWND) override {}
  void ShowTopLevel(HWND, bool, const RECT&) override {}
  void Present(HWND, const RECT&) override {}
  bool HasEventLoop() const override { return false; }
  void WaitForEvents(int64_t) override {}
  void Wake() override {}
};

std::unique_ptr<DisplayBackend>& Slot() {
  // Never destroyed: message boxes and posts may still come from exit handlers.
  static auto* backend = new std::unique_ptr<DisplayBackend>(std::make_unique<HeadlessBackend>());
  return *backend;
}

}  // namespace

DisplayBackend& CurrentDisplayBackend() { return *Slot(); }

void SetDisplayBackend(std::unique_ptr<DisplayBackend> backend) {
  if (backend) Slot() = std::move(backend);
}

}  // namespace Platform
