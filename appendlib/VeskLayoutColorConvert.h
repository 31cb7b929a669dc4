// The colours of chart and report elements for the current colour layout, read from the palette
// of the UI object pool at each call, so that a layout switch shows at the next repaint. Free
// functions without state; UI thread.
#pragma once

#include <cstdint>

#include "EMarketType.h"
#include "platform/GdiPlus.h"
#include "platform/WinTypes.h"

namespace VeskLayoutColorConvert {

COLORREF GetMarketTextColor(uint32_t commodityId);
COLORREF GetMarketTextColor(EMarketType market);
COLORREF GetBkColorEx();
COLORREF GetTextColorEx();
COLORREF GetTitleTextColor();
COLORREF GetDefaultChartTextColor();
COLORREF GetInterestTypeTextColor(char type);
// An ARGB value, not a COLORREF.
uint32_t GetCheckBoxColor();
COLORREF GetDefaultTextColor();
COLORREF GetXTextColor();
COLORREF GetXLineColor();
Gdiplus::Color GetDefaultCurveColor();
Gdiplus::Color GetBidCurveColor();
Gdiplus::Color GetAskCurveColor();
Gdiplus::Color GetTradeCurveColor();
Gdiplus::Color GetAppendCurveColor();
COLORREF GetAppendCurveInfoColor();
Gdiplus::Color GetChartVolumeColor();
Gdiplus::Color GetChartValueColor();
COLORREF GetYLineColor();
COLORREF GetMidYLineColor();
COLORREF GetYTextColor();
COLORREF GetYMaxTextColor();
COLORREF GetYMidTextColor();
COLORREF GetYMinTextColor();

}  // namespace VeskLayoutColorConvert
