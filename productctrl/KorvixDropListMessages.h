// The fixed numbers of the drop-down and combo drop lists' notices to their owners.
#pragma once

#include "VeskViewMessages.h"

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
