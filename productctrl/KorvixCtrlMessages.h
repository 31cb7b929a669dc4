// The window messages of the product controls: what they send their owners and the notices they
// answer, one header for the library. Included by the controls and by every window that owns one.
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

// The drop-down and combo drop lists' notices to their owners.


#define WM_KORVIX_DROPDOWN_CHOICE 2001     // 0x07D1: wParam the list's group id (0 from the inner list), lParam the item
#define WM_KORVIX_DROPDOWN_CLOSE 1318      // 0x0526: wParam group id, lParam 1
#define WM_KORVIX_DROPDOWN_KEY 1988        // 0x07C4: wParam key (13, 27), lParam the item for 13
#define WM_KORVIX_DROPDOWN_HOVER 1260      // 0x04EC: lParam the row under the mouse
#define WM_KORVIX_SUBMENU_CHOICE 1262      // 0x04EE: wParam first-level item, lParam second-level item
#define WM_KORVIX_SET_SELECT 1989          // 0x07C5: lParam the choice to highlight (main-select mode)
#define WM_KORVIX_SELECT_CHANGED 1990      // 0x07C6: lParam the highlighted choice (main-select mode)
#define WM_KORVIX_FUNCTION_KEY_PRESS 1991  // 0x07C7: wParam id, lParam a key the list does not handle
#define WM_KORVIX_CLOSE_DROPLIST 1992      // 0x07C8: wParam id, lParam 1
#define WM_KORVIX_SELECT_ITEM_CLICK 1993   // 0x07C9: lParam the clicked choice (list to dialog)
#define WM_KORVIX_SELECT_CLICK 1994        // 0x07CA: wParam id, lParam the chosen choice

// The owner-drawn combo box's notices to its parent; wParam the control id.
#define WM_KORVIX_COMBO_SEL_SET 1276     // 0x04FC: lParam the new index
#define WM_KORVIX_COMBO_CLOSE 1290       // 0x050A: the list closed without a choice
#define WM_KORVIX_COMBO_SEL_CHANGE 1295  // 0x050F: lParam the current index
#define WM_KORVIX_COMBO_CLICK 1302       // 0x0516: the box was clicked
#define WM_KORVIX_COMBO_ITEM_CLICK 1313  // 0x0521: lParam the clicked index

// The tab strip's, tab window's, link-group list's and technical-analysis tool bar's notices to
// their owners.

#define WM_KORVIX_TAB_BTN_DISABLE 1287  // 0x0507: wParam 1 first tab in view, lParam 1 last tab in view
#define WM_KORVIX_TAB_SWAP 1311         // 0x051F: wParam first index, lParam second index
#define WM_KORVIX_TAB_CHANGE 1314       // 0x0522: wParam the picked index, lParam 0
#define WM_KORVIX_TA_PERIOD_PICK WM_KORVIX_TAB_CHANGE  // upper display to its chart: lParam the period index
#define WM_KORVIX_LINKGROUP_CLICK 1271  // 0x04F7: wParam the row, lParam the list's control id
#define WM_KORVIX_TA_LINE_WIDTH 1424    // 0x0590: wParam the line width in pixels, lParam the chosen row
