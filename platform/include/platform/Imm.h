// The input method's context of a window, as far as the programs use it: whether the input
// method is open (composing text from keys) or closed (keys arrive as plain letters). Every
// window starts open. Headless the status is a per-window flag; on a display a closed window's
// keys bypass the input method. UI thread of the window.
#pragma once

#include <string>

#include "platform/WinTypes.h"

typedef struct HIMC__* HIMC;

// What WM_IME_COMPOSITION's lParam says changed, and what ImmGetCompositionString reads.
#define GCS_COMPSTR 0x0008
#define GCS_RESULTSTR 0x0800
#define IMM_ERROR_NODATA (-1)

// Null for a window that does not exist.
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
BOOL ImmGetOpenStatus(HIMC context);
BOOL ImmSetOpenStatus(HIMC context, BOOL open);
// The real key behind the VK_PROCESSKEY the window was last given while the input method composed;
// VK_PROCESSKEY when there is none.
UINT ImmGetVirtualKey(HWND hwnd);
// The string of the composition the calling thread is handling: GCS_RESULTSTR, the text the input
// method committed (UTF-8, as the layer's narrow texts); GCS_COMPSTR, the text still being composed
// (none is kept: 0). The byte count; with a buffer of `bufferLength` bytes, the bytes copied.
LONG ImmGetCompositionString(HIMC context, DWORD index, LPVOID buffer, DWORD bufferLength);

namespace Platform {
// Whether keys typed into the window go through the input method (for the display backend).
bool InputMethodOpenFor(HWND hwnd);
// The display (or a test) says which key a VK_PROCESSKEY it gives the window stands for.
void NoteProcessedKey(HWND hwnd, UINT virtualKey);
// Text the input method committed, for the window with the focus when it is taken from the
// calling thread's queue: WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION (GCS_RESULTSTR, the last
// character) and WM_IME_ENDCOMPOSITION, as Windows gives them; the default handling of the
// composition gives its characters as WM_IME_CHAR.
void CommitInputMethodText(const std::string& utf8);
}  // namespace Platform
