// The input method's context of a window, as far as the programs use it: whether the input
// method is open (composing text from keys) or closed (keys arrive as plain letters). Every
// window starts open. Headless the status is a per-window flag; on a display a closed window's
// keys bypass the input method. UI thread of the window.
#pragma once

#include "platform/WinTypes.h"

typedef struct HIMC__* HIMC;

// Null for a window that does not exist.
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
BOOL ImmGetOpenStatus(HIMC context);
BOOL ImmSetOpenStatus(HIMC context, BOOL open);

namespace Platform {
// Whether keys typed into the window go through the input method (for the display backend).
bool InputMethodOpenFor(HWND hwnd);
}  // namespace Platform
