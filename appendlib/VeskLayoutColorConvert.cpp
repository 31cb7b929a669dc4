#include "VeskLayoutColorConvert.h"

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"

namespace VeskLayoutColorConvert {
namespace {

// Layout items and palette entries the getters name.
enum : uint32_t {
  kLcHeaderBk = 2, kLcReportBk = 4, kLcText = 5, kLcCurve = 9, kLcBidCurve = 10, kLcAskCurve = 11,
  kLcTradeCurve = 12, kLcChartVolume = 17, kLcChartValue = 18, kLcXLine = 19, kLcYLine = 21,
  kLcYGridText = 22, kLcYMaxText = 23, kLcYMidText = 24, kLcYMinText = 25,
};
enum : uint32_t {
  kLcDefaultText = 180, kLcVolumeChart = 264, kLcValueChart = 266, kLcBidCurveColor = 268,
  kLcAskCurveColor = 270, kLcTradeCurveColor = 272, kLcFixedWhite = 298, kLcFixedBlack = 304,
  kLcFixedYellow = 306, kLcFixedGreen = 310, kLcFixedRed = 318, kLcFixedLightRed = 320,
};

CVeskPalette& LcPalette() { return *CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
bool LcDefaultLayout() { return LcPalette().GetLayoutGroupIndex() == 0; }
COLORREF LcLayout(uint32_t item) { return LcPalette().GetLayoutColor(item); }
COLORREF LcColor(uint32_t entry) { return LcPalette().GetColor(entry); }
Gdiplus::Color LcArgbOfLayout(uint32_t item) {
  Gdiplus::Color c;
  c.SetFromCOLORREF(LcLayout(item));
  return c;
}
// Default layout: a fixed palette colour from the ARGB table; other layouts: a layout colour.
Gdiplus::Color LcCurve(uint32_t item, uint32_t entry) {
  return LcDefaultLayout() ? Gdiplus::Color(LcPalette().GetARGB(entry)) : LcArgbOfLayout(item);
}
COLORREF LcPick(uint32_t item, uint32_t entry) { return LcDefaultLayout() ? LcColor(entry) : LcLayout(item); }

}  // namespace

COLORREF GetMarketTextColor(uint32_t commodityId) {
  if (!LcDefaultLayout()) return LcLayout(kLcText);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodity) {
    const uint32_t market = uint32_t(commodity->GetType());
    if (market >= 1 && market <= 24) return LcPalette().GetMarketTypeFgColor(market);
  }
  return LcColor(kLcDefaultText);
}

COLORREF GetMarketTextColor(EMarketType market) {
  if (LcDefaultLayout() && uint32_t(market) >= 1 && uint32_t(market) <= 24)
    return LcPalette().GetMarketTypeFgColor(uint32_t(market));
  return LcLayout(kLcText);
}

COLORREF GetBkColorEx() {
  const COLORREF bk = LcLayout(kLcReportBk);
  auto shift = [](uint32_t c) { return c <= 225 ? c + 30 : c - 30; };
  return RGB(shift(GetRValue(bk)), shift(GetGValue(bk)), shift(GetBValue(bk)));
}

COLORREF GetTextColorEx() { return LcPick(kLcText, kLcFixedWhite); }
COLORREF GetTitleTextColor() { return LcPick(kLcText, kLcFixedYellow); }
COLORREF GetDefaultChartTextColor() { return GetTitleTextColor(); }

COLORREF GetInterestTypeTextColor(char type) {
  if (type == 'O') return LcColor(kLcFixedRed);
  if (!LcDefaultLayout()) return LcLayout(kLcText);
  return LcColor(type == 'C' ? kLcFixedWhite : kLcDefaultText);
}

uint32_t GetCheckBoxColor() { return LcPalette().GetARGB(LcDefaultLayout() ? kLcFixedWhite : kLcFixedBlack); }

COLORREF GetDefaultTextColor() { return LcLayout(kLcText); }
COLORREF GetXTextColor() { return GetDefaultTextColor(); }
COLORREF GetXLineColor() { return LcLayout(kLcXLine); }
Gdiplus::Color GetDefaultCurveColor() { return LcCurve(kLcCurve, kLcFixedYellow); }
Gdiplus::Color GetBidCurveColor() { return LcCurve(kLcBidCurve, kLcBidCurveColor); }
Gdiplus::Color GetAskCurveColor() { return LcCurve(kLcAskCurve, kLcAskCurveColor); }
Gdiplus::Color GetTradeCurveColor() { return LcCurve(kLcTradeCurve, kLcTradeCurveColor); }
Gdiplus::Color GetAppendCurveColor() { return LcCurve(kLcHeaderBk, kLcFixedWhite); }
COLORREF GetAppendCurveInfoColor() { return LcPick(kLcHeaderBk, kLcFixedWhite); }
Gdiplus::Color GetChartVolumeColor() { return LcCurve(kLcChartVolume, kLcVolumeChart); }
Gdiplus::Color GetChartValueColor() { return LcCurve(kLcChartValue, kLcValueChart); }
COLORREF GetYLineColor() { return LcLayout(kLcYLine); }
COLORREF GetMidYLineColor() { return LcPick(kLcYLine, kLcFixedGreen); }
COLORREF GetYTextColor() { return LcLayout(kLcYGridText); }
COLORREF GetYMaxTextColor() { return LcPick(kLcYMaxText, kLcFixedLightRed); }
COLORREF GetYMidTextColor() { return LcPick(kLcYMidText, kLcFixedWhite); }
COLORREF GetYMinTextColor() { return LcPick(kLcYMinText, kLcFixedGreen); }

}  // namespace VeskLayoutColorConvert
