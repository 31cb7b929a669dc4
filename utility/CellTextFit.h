// Numbers fitted to narrow grid cells: a volume shortened to hundredths of its unit or a price
// without its point, with the rectangle of the two (or dot) trailing digits that the caller
// marks so the reader still sees where the decimals start; and a text rectangle centred in a
// cell. UI thread (they measure on the device context's attribute context).
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CDC;

namespace VeskUtility {

// align: 0 left, 1 centre, 2 right. FALSE (fractionRect untouched) for 0, for a volume that
// needs no unit (text then holds the whole volume) and for a null device context.
BOOL GetShortVolumeFormateString(CDC* dc, CRect cell, int64_t volume, CString& text, CRect& fractionRect,
                                 unsigned align);
// FALSE for price 0, for a price text without decimals and for a null device context.
BOOL GetShortPriceFormateString(CDC* dc, CRect cell, LONG price, unsigned status, LONG dot, LONG divisor,
                                CString& text, CRect& fractionRect, unsigned align);
// The rectangle becomes the text's extent centred in it (it grows when the text is larger).
void CalculateStringRect(CDC* dc, const CString& text, CRect& rect);

}  // namespace VeskUtility
