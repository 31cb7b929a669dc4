// The fixed numbers of the tab strip's, tab window's, link-group list's and technical-analysis
// tool bar's notices to their owners.
#pragma once

#define WM_KORVIX_TAB_BTN_DISABLE 1287  // 0x0507: wParam 1 first tab in view, lParam 1 last tab in view
#define WM_KORVIX_TAB_SWAP 1311         // 0x051F: wParam first index, lParam second index
#define WM_KORVIX_TAB_CHANGE 1314       // 0x0522: wParam the picked index, lParam 0
#define WM_KORVIX_TA_PERIOD_PICK WM_KORVIX_TAB_CHANGE  // upper display to its chart: lParam the period index
#define WM_KORVIX_LINKGROUP_CLICK 1271  // 0x04F7: wParam the row, lParam the list's control id
#define WM_KORVIX_TA_LINE_WIDTH 1424    // 0x0590: wParam the line width in pixels, lParam the chosen row
