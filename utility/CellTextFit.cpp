#include "CellTextFit.h"

#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "platform/Gdi.h"

namespace VeskUtility {

namespace {

// Places the rectangle of the trailing digits: fractionWidth wide, just before a unit of
// unitWidth, by the text's alignment in the cell.
void PlaceFraction(const CRect& cell, int textWidth, int fractionWidth, int unitWidth, unsigned align,
                   CRect& fractionRect) {
  fractionRect = cell;
  switch (align) {
    case 2:
      fractionRect.right -= unitWidth;
      fractionRect.left = fractionRect.right - fractionWidth;
      break;
    case 1: {
      fractionRect.right -= unitWidth;
      fractionRect.left = fractionRect.right - fractionWidth;
      int shift = (cell.Width() - textWidth) / 2;
      fractionRect.left -= shift;
      fractionRect.right -= shift;
      break;
    }
    case 0:
      fractionRect.right = cell.left + textWidth - unitWidth;
      fractionRect.left = fractionRect.right - fractionWidth;
      break;
    default: break;
  }
}

}  // namespace

BOOL GetShortVolumeFormateString(CDC* dc, CRect cell, int64_t volume, CString& text, CRect& fractionRect,
                                 unsigned align) {
  if (volume == 0 || !dc) return FALSE;
  CString unit;
  unsigned dot = 0;
  ShortenVolume(volume, text, unit, dot);
  if (dot == 0 || unit.IsEmpty()) return FALSE;
  int digits = static_cast<int>(dot) < text.GetLength() ? static_cast<int>(dot) : text.GetLength();
  int fractionWidth = dc->GetTextExtent(text.Right(digits)).cx;
  int unitWidth = dc->GetTextExtent(unit).cx;
  text += unit;
  PlaceFraction(cell, dc->GetTextExtent(text).cx, fractionWidth, unitWidth, align, fractionRect);
  return TRUE;
}

BOOL GetShortPriceFormateString(CDC* dc, CRect cell, LONG price, unsigned status, LONG dot, LONG divisor,
                                CString& text, CRect& fractionRect, unsigned align) {
  if (price == 0 || !dc) return FALSE;
  CString formatted;
  PriceFormatA(formatted, price, status, dot, divisor, 0);
  unsigned decimals = 0;
  ShortenPrice(formatted, text, decimals);
  if (decimals == 0) return FALSE;
  int digits = static_cast<int>(decimals) < text.GetLength() ? static_cast<int>(decimals) : text.GetLength();
  int fractionWidth = dc->GetTextExtent(text.Right(digits)).cx;
  PlaceFraction(cell, dc->GetTextExtent(text).cx, fractionWidth, 0, align, fractionRect);
  return TRUE;
}

void CalculateStringRect(CDC* dc, const CString& text, CRect& rect) {
  if (!dc) return;
  CSize extent = dc->GetTextExtent(text);
  int dx = (rect.Width() - extent.cx) / 2;
  int dy = (rect.Height() - extent.cy) / 2;
  rect.DeflateRect(dx, dy);
}

}  // namespace VeskUtility
