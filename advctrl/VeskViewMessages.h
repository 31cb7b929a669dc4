// Messages between the main frame, the container views of the kit and their module views, and
// those the displays (datactrl) and the program's panels (app/panels) both use: this is the
// lowest library the two link.
#pragma once

#include "VeskLibMessages.h"

#define WM_VESK_SEND_MODULE_EVENT 24584  // 0x6008
#define WM_VESK_SAVE_SETTING 24590  // 0x600E
#define WM_VESK_LOAD_SETTING 24591  // 0x600F
#define WM_VESK_PROCESS_COMMAND_DIALOG 24597  // 0x6015
#define WM_VESK_SET_SYS_FONT 24611  // 0x6023
#define WM_VESK_NOTIFY_DATA_UPDATE_HINT_CHANGED 24616  // 0x6028
#define WM_VESK_QUERY_DATA_UPDATE_HINT_STATE 24617  // 0x6029
#define WM_VESK_IS_CHILD_MODULE 24629  // 0x6035
#define WM_VESK_REPAINT_STATUS_BAR 24630  // 0x6036
// Sent or taken by displays and panels alike.
#define WM_KORVIX_CUSTOMER_FONT_CHANGED 24608
#define WM_KORVIX_ORDER_MODE_CHANGED 24606
#define WM_KORVIX_OPEN_PV_CHART 32777
#define WM_VESK_WEB_CHANGE_COMBO 1260  // 0x04EC
#define WM_VESK_STATUSBAR_ENTER 24594  // 0x6012
#define WM_KORVIX_COLOR_CHANGED 24600  // 0x6018
#define WM_KORVIX_CTI_DATA 32790
#define WM_KORVIX_ORDER_FROM_REPORT 32776
#define WM_KORVIX_ALARM_HINT 32794

// The controls of this library to their parents.
// A web page's calls, through the page callback object, to the window that owns the page.
#define WM_VESK_WEB_ADD_STOCK 1257     // 0x04E9
#define WM_VESK_WEB_STOCK_CHART 1258   // 0x04EA
#define WM_VESK_WEB_SAVE_STOCK 1259    // 0x04EB
#define WM_VESK_WEB_INIT_COMBO 1261    // 0x04ED
// The resizable form views.
#define WM_VESK_SET_UNIT 24610  // 0x6022
// The splitter to its parent after a move.
#define WM_SPLITTER_MOVE 12024
// The HTML views: go to a page.
#define WM_VESK_GO_NAV 7224  // 0x1C38
// The menu bar: close it.
#define WM_VESK_MENU_BAR_CLOSE 1025  // 0x401
// The rich edit to its parent when a link is clicked: wParam 0, lParam the link's text (const char*).
#define WM_VESK_RICHEDIT_LINK 1285
// The risk-control error dialog: open the risk settings.
#define WM_VESK_OPEN_RISK_SETTING 24607  // 0x601F
// The edit controls to their parent: wParam the control id, lParam 13 for Enter or 111 for a slash key.
#define WM_VESK_EDIT_KEYDOWN 1297
// Sent to the edit's parent when the left button is released over it: wParam the control id.
#define WM_VESK_EDIT_LBUTTON 1300
