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
// The real key behind the VK_PROCESSKEY the window was last given while the input method composed;
// VK_PROCESSKEY when there is none.
UINT ImmGetVirtualKey(HWND hwnd);

namespace Platform {
// Whether keys typed into the window go through the input method (for the display backend).
bool InputMethodOpenFor(HWND hwnd);
// The display (or a test) says which key a VK_PROCESSKEY it gives the window stands for.
void NoteProcessedKey(HWND hwnd, UINT virtualKey);
}  // namespace Platform
