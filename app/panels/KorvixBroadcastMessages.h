// The messages that the application and its main frames pass on to every window of a frame
// (settings changes, the daily clear and its restart, the market re-fetch and the order-report
// notices) and the application commands of the settings change notices. Constants only.
#pragma once

#include "PanelViewMessages.h"
#include "VeskReportMessages.h"
#include "VeskViewMessages.h"

// Settings changes, relayed by each frame to all its descendants.
#ifndef WM_KORVIX_TOOLBAR_CHANGED
#define WM_KORVIX_TOOLBAR_CHANGED 24603
#endif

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
#ifndef WM_KORVIX_ACCOUNT_SWITCH
#define WM_KORVIX_ACCOUNT_SWITCH 32786
#endif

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
