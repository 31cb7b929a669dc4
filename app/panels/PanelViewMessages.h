// Window messages and commands between the panels, their frame and the notification windows.
#pragma once

#include "VeskDataMessages.h"
#include "VeskViewMessages.h"
#include "KorvixOTRMessages.h"
#include "KorvixCtrlMessages.h"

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
