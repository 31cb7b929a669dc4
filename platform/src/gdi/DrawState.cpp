// DrawState for text: the plain and the disabled (embossed) look of a control's caption.
#include <cstring>

#include "platform/Gdi.h"

BOOL DrawStateA(HDC dc, HBRUSH, void*, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy, UINT flags) {
  const UINT kind = flags & 0x000F;
  if (!dc || (kind != DST_TEXT && kind != DST_PREFIXTEXT)) return FALSE;
  const char* text = reinterpret_cast<const char*>(lData);
  if (!text) return FALSE;
  const int length = wData ? static_cast<int>(wData) : static_cast<int>(std::strlen(text));
  if (cx <= 0 || cy <= 0) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text, length, &size);
    if (cx <= 0) cx = size.cx;
    if (cy <= 0) cy = size.cy;
  }
  const UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | (kind == DST_TEXT ? DT_NOPREFIX : 0);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  if (flags & DSS_DISABLED) {
    const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    RECT below{x + 1, y + 1, x + 1 + cx, y + 1 + cy};
    DrawTextA(dc, text, length, &below, format);
    SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    RECT above{x, y, x + cx, y + cy};
    DrawTextA(dc, text, length, &above, format);
    SetTextColor(dc, old);
  } else {
    RECT at{x, y, x + cx, y + cy};
    DrawTextA(dc, text, length, &at, format);
  }
  SetBkMode(dc, oldMode);
  return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR text, UINT flags, BOOL prefixText, int textLength, HBRUSH brush) {
  const UINT kind = prefixText ? DST_PREFIXTEXT : DST_TEXT;
  return ::DrawStateA(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(text), static_cast<WPARAM>(textLength), pt.x,
                      pt.y, size.cx, size.cy, (flags & ~0x000Fu) | kind);
}
