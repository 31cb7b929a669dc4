// The two-leg product strip of the option-combination and combined position pages: one row per
// leg ("商品一", "商品二") with the product name, the order type in the leg's side colours, the
// quantity, the strike and the live last price; and the red (real time) or blue (yesterday)
// dressing of a position page's bar. UI thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CFont;
class CVeskDisplay;
class CKorvixTitleBarEx;

namespace PositionPanelStrip {

// One leg as the strip shows it, whichever report it comes from.
struct Leg {
  CString name;
  CString type;
  char openClose = ' ';
  char side = ' ';
  int quantity = 0;
  double strike = 0;
  CString lastPrice;
  COLORREF lastPriceColour = 0;
};

// 2 rows × 6 cells, widths 4, 14, 4, 5, 7, 7, the captions in `captionPalette`.
void Setup(CVeskDisplay& strip, CFont* font, uint32_t captionPalette);
// A strip notice: 1 the last prices (column 5), 2 the quantities (column 3), else every cell.
void Fill(CVeskDisplay& strip, WPARAM what, const Leg legs[2]);

// The bar colours of a display mode: real time reds, yesterday blues.
struct Look {
  COLORREF upper, lower, edge;
};
Look ModeLook(bool realTime);
void DressTitleBar(CKorvixTitleBarEx& bar, bool realTime);

}  // namespace PositionPanelStrip
