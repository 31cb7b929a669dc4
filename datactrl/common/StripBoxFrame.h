// What the boxes of the main frame's extra-information strip share: one window class (arrow
// cursor, no background brush), palette colours, and the one-pixel non-client frame.
#pragma once

#include <cstdint>

#include "platform/Gdi.h"
#include "platform/Wnd.h"

namespace StripBoxFrame {

const CString& ClassName();
// A palette colour; black before the palette is loaded.
COLORREF Color(uint32_t index);
// The client area one pixel inside the window on each side.
void CalcSize(NCCALCSIZE_PARAMS* params);
// The one-pixel frame around the window in `color`.
void Paint(CWnd& box, COLORREF color);

}  // namespace StripBoxFrame
