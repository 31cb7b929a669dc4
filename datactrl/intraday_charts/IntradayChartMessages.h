// Messages between the intraday charts and the windows that hold them.
#pragma once

#include "VeskReportMessages.h"  // the daily and international clears

// To the parent: the query line's minute (wParam) and where it stands (lParam 36 at the open's
// minute, 35 at or after the close, -1 otherwise).
#define WM_KORVIX_CROSS_LINE 1736
// To the parent: a status that colours the commodity's title changed.
#define WM_KORVIX_UPDATE_STOCK_COLOR 1737
// To the parent: show the commodity in lParam instead.
#define WM_KORVIX_CHANGE_PRODUCT 1237
// To the parent: a small chart's title was clicked; wParam the commodity, lParam 0.
#define WM_KORVIX_CHART_TITLE_CLICK 2258
// To the parent: a page of charts was laid out, or a two-market chart's query line moved.
#define WM_KORVIX_CHART_NOTIFY 6025
// To the parent: a two-market chart's last data minute stands at x (lParam); wParam its identifier.
#define WM_KORVIX_CHART_LAST_NOTIFY 6026
