#include "GdiplusStartupCount.h"

#include "platform/GdiPlus.h"

namespace {
DWORD g_count = 0;
ULONG_PTR g_token = 0;
}  // namespace

int GdiplusInitialize() {
  if (g_count == 0) {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&g_token, &input, nullptr) != Gdiplus::Ok) {
      g_token = 0;
      return 0;
    }
  }
  ++g_count;
  return 1;
}

int GdiplusFinalize() {
  if (g_count == 0) return 0;
  if (--g_count == 0) {
    Gdiplus::GdiplusShutdown(g_token);
    g_token = 0;
  }
  return 1;
}

DWORD GdiplusInitedCount() { return g_count; }
