#include "PositionPanelStrip.h"

#include "AccountPanelTables.h"
#include "CKorvixTitleBarEx.h"
#include "CVeskDisplay.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRUtiTools.h"

namespace PositionPanelStrip {

using AccountPanelTables::Palette;

void Setup(CVeskDisplay& strip, CFont* font, uint32_t captionPalette) {
  strip.SetFiledSize(2, 6, 1);
  const char* const captions[2] = {"商品一", "商品二"};
  for (unsigned long row = 0; row < 2; ++row) {
    strip.SetString(row, 0, captions[row]);
    strip.SetFieldTextColor(row, 0, Palette(captionPalette));
    strip.SetFieldDrawTextStyle(row, 0, 0x25);
    strip.SetFieldTextColor(row, 1, Palette(298));
    strip.SetFieldDrawTextStyle(row, 1, 0x24);
    for (unsigned long column = 2; column < 6; ++column) {
      strip.SetFieldTextColor(row, column, Palette(318));
      strip.SetFieldDrawTextStyle(row, column, column == 3 ? 0x26 : 0x25);
    }
  }
  strip.SetFont(font);
  static const unsigned long kWidths[6] = {4, 14, 4, 5, 7, 7};
  strip.SetPercentage(kWidths, 6);
}

namespace {

void FillPrice(CVeskDisplay& strip, unsigned long row, const Leg& leg) {
  strip.SetFieldTextColor(row, 5, leg.lastPriceColour);
  strip.SetString(row, 5, leg.lastPrice);
}

void FillQuantity(CVeskDisplay& strip, unsigned long row, const Leg& leg) {
  strip.SetFieldTextColor(row, 3, Palette(leg.side == 'B' ? 30 : 32));
  CString text;
  VeskUtility::CommaFormatA(text, static_cast<LONG>(leg.quantity), 1);
  strip.SetString(row, 3, text);
}

}  // namespace

void Fill(CVeskDisplay& strip, WPARAM what, const Leg legs[2]) {
  for (unsigned long row = 0; row < 2; ++row) {
    const Leg& leg = legs[row];
    if (what == 1) {
      FillPrice(strip, row, leg);
      continue;
    }
    if (what == 2) {
      FillQuantity(strip, row, leg);
      continue;
    }
    strip.SetFieldTextColor(row, 1, Palette(84));
    strip.SetString(row, 1, leg.name);
    COLORREF text = 0, back = 0;
    KorvixOTRUtiTools::GetFutureBSColor('T', leg.openClose, leg.side, text, back);
    strip.SetFieldTextColor(row, 2, text);
    strip.SetFieldBkColor(row, 2, back);
    strip.SetString(row, 2, leg.type);
    FillQuantity(strip, row, leg);
    CString strike;
    if (leg.strike > 0) strike.Format("%.0f", leg.strike);
    strip.SetString(row, 4, strike);
    FillPrice(strip, row, leg);
  }
}

Look ModeLook(bool realTime) {
  return realTime ? Look{RGB(130, 15, 0), RGB(160, 0, 0), RGB(130, 0, 0)}
                  : Look{RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202)};
}

void DressTitleBar(CKorvixTitleBarEx& bar, bool realTime) {
  const Look look = ModeLook(realTime);
  bar.SetBodyColor(look.upper, look.lower);
  bar.SetEdgeColor(look.edge);
  if (bar.GetSafeHwnd()) bar.Invalidate();
}

}  // namespace PositionPanelStrip
