// Messages between the intraday charts and the windows that hold them.
#pragma once

// To the parent: the query line's minute (wParam) and where it stands (lParam 36 at the open's
// minute, 35 at or after the close, -1 otherwise).
#define WM_KORVIX_CROSS_LINE 1736
// To the parent: a status that colours the commodity's title changed.
#define WM_KORVIX_UPDATE_STOCK_COLOR 1737
// To the parent: show the commodity in lParam instead.
#define WM_KORVIX_CHANGE_PRODUCT 1237

// The daily clear, relayed by the frame; the same numbers as the application's broadcasts.
#ifndef WM_KORVIX_SAVE_BEFORE_CLEAR
#define WM_KORVIX_SAVE_BEFORE_CLEAR 24635
#endif
#ifndef WM_KORVIX_REGISTER_AFTER_CLEAR
#define WM_KORVIX_REGISTER_AFTER_CLEAR 24636
#endif
// wParam: the international exchange whose data was cleared.
#ifndef WM_KORVIX_CLEAR_INT_DATA
#define WM_KORVIX_CLEAR_INT_DATA 25124
#endif
