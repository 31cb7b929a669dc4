// What the window layer calls of the scroll bar code: drawing a window's own bars in its frame,
// starting a press on them, and routing the mouse to a bar held down. UI thread of the window.
#pragma once

#include "platform/WindowApi.h"

namespace Platform::Ctl {

void PaintWindowScrollBars(HWND hwnd);
void BeginWindowScrollTracking(HWND hwnd, int hitTest, POINT screen);
// True when the message belonged to a window scroll bar being tracked (it is then handled).
bool FilterScrollTracking(const MSG& msg);

}  // namespace Platform::Ctl
