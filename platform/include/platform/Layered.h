// Layered windows with a constant alpha: the window's whole image shown at one opacity, as a
// fading message does. Headless the alpha is kept on the window for tests to read; on a display
// the top-level window's opacity follows it. Per-pixel alpha (a source picture's own alpha
// channel) is not offered: nothing asks for it. UI thread of the window.
#pragma once

#include "platform/Gdi.h"
#include "platform/WinTypes.h"

#define ULW_COLORKEY 0x00000001
#define ULW_ALPHA 0x00000002
#define ULW_OPAQUE 0x00000004
#define LWA_COLORKEY 0x00000001
#define LWA_ALPHA 0x00000002

// With a source DC, its pixels from *sourcePoint (0, 0 when null) over *size (the window's size
// when null) become the window's image; with ULW_ALPHA the blend's SourceConstantAlpha becomes
// the window's opacity. Fails (FALSE) for a window without WS_EX_LAYERED. The destination point,
// when given, moves the window there.
BOOL UpdateLayeredWindow(HWND hwnd, HDC destination, POINT* destinationPoint, SIZE* size, HDC source,
                         POINT* sourcePoint, COLORREF colorKey, BLENDFUNCTION* blend, DWORD flags);
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF colorKey, BYTE alpha, DWORD flags);
// The window's current constant alpha (255 until one was set) with LWA_ALPHA in *flags.
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* colorKey, BYTE* alpha, DWORD* flags);
