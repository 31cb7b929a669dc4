// The seam between windows and drawing. Every top-level window owns a surface (an ARGB32
// image the size of the window, plus the recording of what was drawn into it); child windows
// draw into their top-level's surface at their own offset. The window module creates surfaces
// and DCs on them for painting; the drawing module implements them. UI thread only.
#pragma once

#include <memory>

#include "platform/WinTypes.h"

namespace Platform {

class WindowSurface;

std::shared_ptr<WindowSurface> CreateWindowSurface(int width, int height);
// Keeps the pixels that still fit; new area is white.
void ResizeWindowSurface(WindowSurface& surface, int width, int height);
// A DC drawing into `surface` with its logical origin at `origin` (surface coordinates of the
// window's client or window origin) and clipped to `clip` (surface coordinates). What it draws
// is recorded for `owner`. `wholeWindow`: its origin is the window's, not its client area's.
// Free it with DeleteSurfaceDC.
HDC CreateSurfaceDC(const std::shared_ptr<WindowSurface>& surface, HWND owner, POINT origin, RECT clip,
                    bool wholeWindow = false);
void DeleteSurfaceDC(HDC dc);
// Forgets what was recorded for `owner` (called when a paint of that window begins).
void ResetRecording(HWND owner);
// Writes `area` (surface coordinates; null: all) of the surface to a PNG file.
bool SaveSurfacePng(const WindowSurface& surface, const char* path, const RECT* area);

}  // namespace Platform
