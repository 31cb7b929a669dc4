// The fixed message numbers the common display controls send to the panels that own them.
// Included by the bars and lists and by every window that owns one.
#pragma once

// Information bar to its parent.
#define WM_KORVIX_INFOBAR_EDIT_KEY 1297       // 0x0511: wParam the edit's object id, lParam the key
#define WM_KORVIX_INFOBAR_EDIT_CLICK 1301     // 0x0515: wParam the clicked edit's or combo box's object id
#define WM_KORVIX_INFOBAR_COMBO 1293          // 0x050D: wParam combo box id, lParam the index now selected
#define WM_KORVIX_INFOBAR_BUTTON 1306         // 0x051A: wParam button id, lParam its group
#define WM_KORVIX_BAR_BUTTON_CLICK WM_KORVIX_INFOBAR_BUTTON
#define WM_KORVIX_INFOBAR_COMBO_SELECT 1307   // 0x051B: wParam combo box id, lParam the index the user picked

// Title bar to its parent.
#define WM_KORVIX_TITLEBAR_CHOICE 3290        // 0x0CDA: wParam button id, lParam 0 or the drop-down item index
#define WM_KORVIX_TITLEBAR_BUTTON WM_KORVIX_TITLEBAR_CHOICE
#define WM_KORVIX_TITLEBAR_CLICK WM_KORVIX_TITLEBAR_CHOICE
#define WM_KORVIX_TITLEBAR_GROUP_CHOSEN 1312  // 0x0520: wParam 999, lParam the chosen group entry

// Auto-paging list to its parent.
#define WM_KORVIX_AUTOLIST_REGISTER_ID 1242    // 0x04DA: wParam the commodity a slot now shows
#define WM_KORVIX_AUTOLIST_UNREGISTER_ID 1243  // 0x04DB: wParam a commodity no slot shows any more
#define WM_KORVIX_GOTO_PVCHART 1274            // 0x04FA: wParam the commodity whose name was clicked, lParam 0
