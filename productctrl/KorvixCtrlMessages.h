// The fixed message numbers that the product controls send to their owners and the notices they
// answer. Included by the controls and by every window that owns one.
#pragma once

// The report notices shared with the field library (the skinned-bar repaint, fonts, colours).
#include "VeskReportMessages.h"
#include "VeskViewMessages.h"

#define WM_KORVIX_BTN_DBLCLK 1283            // 0x0503: wParam control id, lParam group index
#define WM_KORVIX_BTN_REDRAW 1315            // 0x0523: lParam the button's rectangle (owner coordinates)
#define WM_KORVIX_BTN_CLICK 1321             // 0x0529: wParam control id, lParam group index
#define WM_KORVIX_DESTMOVE 1124              // 0x0464: a skinned window recomputed its frame
#define WM_KORVIX_TO_ACTIVE_VIEW 25133       // 0x622D: wParam MSG* of a key for the active view
#define WM_KORVIX_TA_LOCK_TICKNUM 1279       // 0x04FF: lParam 1 lock wanted, 0 unlock wanted
#define WM_KORVIX_TA_TICKNUM_CHANGE 1316     // 0x0524: wParam bars per page or -1; lParam 0 add, 1 subtract, 2 set
#define WM_KORVIX_TA_SCROLLBAR_CHANGE 1317   // 0x0525: lParam the last visible bar
#define WM_KORVIX_TA_CLOSE_INDICATOR_MENU 1025     // 0x0401: the indicator menu's close button
#define WM_KORVIX_TA_CHANGE_INDICATOR 1030         // 0x0406: lParam the indicator type for the active pane
#define WM_KORVIX_TA_SELECT_TREE_NODE 1035         // 0x040B: lParam the tree whose indicator was double-clicked
#define WM_KORVIX_TA_INSERT_TO_SELF_SELECT 1036    // 0x040C
#define WM_KORVIX_TA_DELETE_FROM_SELF_SELECT 1037  // 0x040D
