// The program's window messages and commands: between the panels, their frame and the
// notification windows, and what a frame passes on to every window it holds. One header for the
// program; the libraries' messages are in their own headers, included here.
#pragma once

#include "KorvixCtrlMessages.h"
#include "KorvixOTRMessages.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "VeskViewMessages.h"

// Asked of the active panel before a typed character opens the frame's command box; lParam
// points to an int the panel sets to 2 when its typed keys are its own.
#define WM_KORVIX_QUERY_TYPED_INPUT 24597
#define WM_KORVIX_SAVE_HISTORY_STATE 32773
#define WM_KORVIX_LOAD_PANEL_STATE 32774
#define WM_KORVIX_LOWER_AREA 32775
// The same number, sent down by the frame to the panel of its first pane once it has switched the strip.
#define WM_KORVIX_EXTRA_STRIP_TOGGLED 32775
#define WM_KORVIX_STOCK_SEARCH 32778
#define WM_KORVIX_INPUT_MODE 32779
#define WM_KORVIX_ALARM_BLINK 32780
#define WM_KORVIX_ACTIVATE_PANE 32781
#define WM_KORVIX_SHOW_COMMODITY_PANEL 32782
#define WM_KORVIX_NEWS_DETAIL_RESELECT 32787
#define WM_KORVIX_PV_CHART_RESELECT 32788
#define WM_KORVIX_ADD_SELF_SELECT 32789
#define WM_KORVIX_ORDER_REPORT_PAGE 32791

// Function-key commands and panel commands of a panel view.
#define ID_KORVIX_MENU_PANEL_FIRST 32845
#define ID_KORVIX_MENU_PANEL_LAST 32928
#define ID_KORVIX_PANEL_COMMAND_FIRST 33001
#define ID_KORVIX_PANEL_COMMAND_LAST 33020
#define ID_KORVIX_PRINT_SCREEN 33032

// Between the command box and its frame.
#define WM_KORVIX_COMMAND_TEXT 32771
#define WM_KORVIX_SWITCH_INPUT_TYPE 32778

// The technical-analysis panel: '[' through a message, the chart steps its period back (panel key
// 23); open the technical-analysis panel 7_4_1 in this pane.
constexpr UINT WM_KORVIX_TA_PREV_PERIOD_KEY = 1264;
constexpr UINT WM_KORVIX_TA_OPEN_TA_PANEL = 1272;

// What the application and its main frames pass on to every window of a frame (settings
// changes, the daily clear and its restart, the market re-fetch and the order-report notices),
// and the application commands of the settings change notices.


// Settings changes, relayed by each frame to all its descendants.
#define WM_KORVIX_TOOLBAR_CHANGED 24603

// The daily clear: the restart of the market data library, announced to every frame.
// WM_KORVIX_CLEAR_PROGRESS: lParam the step text (const char*), read only during the call.
#define WM_KORVIX_CLEAR_BEGIN 24632
#define WM_KORVIX_CLEAR_PROGRESS 24633
#define WM_KORVIX_CLEAR_DONE 24634
// WM_KORVIX_SAVE_BEFORE_CLEAR and WM_KORVIX_REGISTER_AFTER_CLEAR: VeskReportMessages.h.

// Market data notices relayed to every window of a frame.
// WM_KORVIX_REGET_MARKET: wParam the quote server's market number, lParam the extra value.
// WM_KORVIX_CLEAR_INT_DATA: wParam the international exchange.
#define WM_KORVIX_REGET_MARKET 25123
// WM_KORVIX_CLEAR_INT_DATA: VeskReportMessages.h (the displays take it too).

// Order-report notices for the views: wParam 0 stock or 1 futures account, lParam the account text.
#define WM_KORVIX_ACCOUNT_SWITCH 32786

// Application commands (WM_COMMAND, notification code 0) of the settings pages and the menus.
#define ID_KORVIX_MANUAL_CLEAR 57343
#define ID_KORVIX_CUSTOMER_FONT_CHANGED 57349
#define ID_KORVIX_COLOR_CHANGED 57355
#define ID_KORVIX_FORMAT_CHANGED 57357
#define ID_KORVIX_TOOLBAR_CHANGED 57358
#define ID_KORVIX_FUTURE_ORDER_MODE_CHANGED 57361
#define ID_KORVIX_F7_FIELD_CHANGED 57364
#define ID_KORVIX_F7W_FIELD_CHANGED 57365
#define ID_KORVIX_OTR_SETTING_CHANGED 57366
