// The message numbers between the news controls and the news panels that host them. The panels
// relay what the list reports to its content view and back.
#pragma once

// News list to its panel.
#define WM_KORVIX_NEWS_GROUP_SETTINGS 1123       // the settings button: open the group dialogs
#define WM_KORVIX_NEWS_ROW_PICKED 1995           // list to its control: wParam 1 double-click, lParam row
#define WM_KORVIX_NEWS_SHOW_ITEM 1996            // wParam 1 the user opens the item, lParam serial number
#define WM_KORVIX_NEWS_COUNT 1998                // wParam rows, lParam 1-based position (-1 unchanged, 0 none)
#define WM_KORVIX_NEWS_DETAIL_SWITCH 1999        // wParam the show-content flag
#define WM_KORVIX_NEWS_CHOOSE_GROUP 2000         // wParam screen x, lParam screen y of the chooser button
// Content views to their panel.
#define WM_KORVIX_OPEN_STOCK 1269                // lParam the symbol text (valid during the message)
#define WM_KORVIX_NEWS_BACK_TO_TITLES 1288
#define WM_KORVIX_NEWS_GOTO_ROW 1997             // lParam the row the list must select
// Stock news list and view to their panel.
#define WM_KORVIX_STOCK_NEWS_PICKED 2006
#define WM_KORVIX_STOCK_NEWS_GOTO_ROW 2007
#define WM_KORVIX_STOCK_NEWS_COUNT 2008
#define WM_KORVIX_STOCK_NEWS_DETAIL_SWITCH 2009
