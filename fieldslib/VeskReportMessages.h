// Window messages that the reports and bars of the field library send or handle, with their
// fixed numbers, and the registered message by which a report asks the main window for its
// current commodity. Constant; UI thread.
#pragma once

#include "platform/WinTypes.h"
#include "VeskViewMessages.h"

#define WM_VESK_SET_FONT 24609
#define WM_KORVIX_FORMAT_CHANGED 24602
#define WM_VESK_LAYOUT_COLOR_CHANGED 24599
#define WM_VESK_CELL_CLICKED 0x6007
// The daily clear and the international clear as the frame relays them to its displays.
#define WM_KORVIX_SAVE_BEFORE_CLEAR 24635
#define WM_KORVIX_REGISTER_AFTER_CLEAR 24636
// wParam: the international exchange whose data was cleared.
#define WM_KORVIX_CLEAR_INT_DATA 25124
#define WM_VESK_F7_FIELD_CHANGED 24626
#define WM_VESK_F7W_FIELD_CHANGED 0x6033
#define WM_VESK_SKINSCROLLBAR_REDRAW 1320
#define WM_VESK_OPTION_DBCLICK_ITEM 1303
#define WM_VESK_OPTION_NEAR_PRICE 1304
#define WM_VESK_OPTION_CALLPUT_ID 1305
#define WM_VESK_CHANGE_COMMODITY_ID 2135
#define WM_VESK_REPORT_BEGIN_DRAG 27045
#define WM_VESK_REPORT_MODULE_EVENT 27046
#define WM_VESK_REPORT_COLUMN_MOVED 23095

// The commodity search edit to its parent.
#define WM_VESK_COMMODITY_SELECT 12024
#define WM_VESK_COMMODITY_CHANGE 12025

// The main window writes its current commodity (0 when none) to *(UINT*)lParam. Registered by
// the name "WM_VESK_QUERY_CURRENT_COMMODITY", so the main program and the reports agree on it.
UINT VeskQueryCurrentCommodityMessage();
