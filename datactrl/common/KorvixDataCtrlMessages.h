// The window messages of the display controls: what each control sends the window that owns it,
// and what the data library's services send the displays. One header for the library, a section
// per family of controls. The same number often stands for another family's message (each is a
// different window's notice to its own panel): cmake/window_message_shared_numbers.txt lists them.
#pragma once

#include "VeskReportMessages.h"  // the daily and international clears of the charts
#include "platform/WinTypes.h"

// The common display controls (bars and lists) to the panels that own them.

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

// The quote displays to their parents, and the data library's services to the displays.

// CDP display to its parent: new values are shown; wParam the commodity. The parent then asks
// for them with GetCDPValues.
#define WM_KORVIX_CDP_SHOWN 1735
// CDP service to the CDP display: lParam the CDP basis record, valid during the message.
#define WM_KORVIX_QUERY_CDP_IN 3525
// Warrant menu to its parent: its title button asks for the warrant quotes; wParam -999, lParam
// the first listed warrant (-1 when none).
#define WM_KORVIX_GOTO_WARRANTS 1738

// Spot-commodity information strip to its panel (sent). Open the quote page of an item: wParam
// -4 the link of the sector/warrant cell, -2 related stock option, -3 related stock future, -5
// underlying or warrant target, -6 far leg, -7 near leg, -10 related futures/options sector,
// 100 + i related group i (then read with GetCommodityLinkGroupData); lParam 0.
#define WM_KORVIX_GOTO_QUOTE_PAGE 1310
// wParam 0 show the related-group bar, 1 hide it; the panel stores it and resizes the strip.
#define WM_KORVIX_SHOW_GROUP_INFO 1270
// wParam the chosen screen split, 0 to 2.
#define WM_KORVIX_SCREEN_MODE 1240
// lParam the commodity picked in the product dialog.
#define WM_KORVIX_COMMODITY_PICKED 1309
// Where that commodity was picked: wParam 1 with lParam the favourites list's name (const char*),
// else 0 and null.
#define WM_KORVIX_PICK_SOURCE 1286

// The F7 stock-news list and its content view to their owner.

// List to owner: wParam the number of items, lParam the selected row.
#define WM_KORVIX_F7NEWS_COUNT 1265
// Content view to owner: the user asks to close the news (wParam 0).
#define WM_KORVIX_F7NEWS_CLOSE 1266
// Content view to owner: wParam a user-key code (9 back to the list, 11 previous, 13 next).
#define WM_KORVIX_F7NEWS_USER_KEY 1267
// List to owner: the selection changed; wParam 1 when the user clicked, lParam the row.
#define WM_KORVIX_F7NEWS_SELECTED 1268

// The intraday charts to the windows that hold them.

// To the parent: the query line's minute (wParam) and where it stands (lParam 36 at the open's
// minute, 35 at or after the close, -1 otherwise).
#define WM_KORVIX_CROSS_LINE 1736
// To the parent: a status that colours the commodity's title changed.
#define WM_KORVIX_UPDATE_STOCK_COLOR 1737
// To the parent: show the commodity in lParam instead.
#define WM_KORVIX_CHANGE_PRODUCT 1237
// To the parent: a small chart's title was clicked; wParam the commodity, lParam 0.
#define WM_KORVIX_CHART_TITLE_CLICK 2258
// To the parent: a page of charts was laid out, or a two-market chart's query line moved.
#define WM_KORVIX_CHART_NOTIFY 6025
// To the parent: a two-market chart's last data minute stands at x (lParam); wParam its identifier.
#define WM_KORVIX_CHART_LAST_NOTIFY 6026

// The market-statistics controls to their hosts.

// A sector bar was clicked: wParam the control's identifier, lParam the sector's zero-terminated
// symbol, valid for the call only. A number of its own: the host binds its go-to-quote handler to
// it, so no ordinary mouse message can reach that handler as a symbol.
#define WM_KORVIX_SECTOR_BAR_CLICKED 1839
// A chart's query cursor moved (wParam the sender's control identifier, lParam the cursor, -1 to
// leave query mode) and a page move of the 15-second view (wParam -1 or 1), relayed by the panel.
#define WM_KORVIX_QUERY_LINE 1836
#define WM_KORVIX_MOVE_PAGE 1837
#define WM_VESK_QUERY_LINE 1535
#define WM_VESK_GOTO_QUOTE_PAGE 1536

// The notices the chip reports send their hosting panel, one constant per number. The margin
// balance report numbers its notices one higher than the other reports, so both sets stand here
// side by side. 2135 is also the quote displays' WM_VESK_CHANGE_COMMODITY_ID; no chip panel
// hosts a quote display, so the two never meet.

#define WM_KORVIX_CHIP_DATES_READY 2135     // 0x0857: the date list changed; GetDateList reads it
#define WM_KORVIX_CHIP_VIEW_CHANGED 2136    // 0x0858: wParam 5566 after a complete answer, else 0
#define WM_KORVIX_CHIP_ROW_SELECTED 2137    // 0x0859: wParam the row's symbol text or 0, lParam the control id
#define WM_KORVIX_CHIP_ROW_ACTIVATED 2138   // 0x085A: wParam the row index
#define WM_KORVIX_CHIP_SIDE_SWITCHED 2139   // 0x085B: a search switched the side

#define WM_KORVIX_MARGIN_TOTAL_READY 2136     // 0x0858: the totals were replaced; GetTotalInfo reads them
#define WM_KORVIX_MARGIN_VIEW_CHANGED 2137    // 0x0859: as WM_KORVIX_CHIP_VIEW_CHANGED
#define WM_KORVIX_MARGIN_ROW_SELECTED 2138    // 0x085A: as WM_KORVIX_CHIP_ROW_SELECTED
#define WM_KORVIX_MARGIN_ROW_ACTIVATED 2139   // 0x085B: as WM_KORVIX_CHIP_ROW_ACTIVATED

// wParam of the view notice after a complete answer.
constexpr int kChipAnswerComplete = 5566;

// The news controls to the news panels that host them; the panels relay what the list reports
// to its content view and back.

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

// The technical-analysis window to its parent (the history feed's messages are in
// HistoryMessages.h, the companions' in the product controls' messages header).

// lParam: the title text, valid during the call.
constexpr UINT WM_KORVIX_TA_TITLE = 1241;
// After the first bar block of a registration.
constexpr UINT WM_KORVIX_TA_HISTORY_LOADED = 1277;
// lParam: 1 the previous, 0 the next commodity.
constexpr UINT WM_KORVIX_TA_STEP_COMMODITY = 1308;

// Multi-chart cells to their panel; wParam the cell's control identifier, lParam 0.
// After the period list of a periods cell chose a period.
constexpr UINT WM_KORVIX_TA_PERIODS_COMBO = 1278;
// A left-button press anywhere in a periods cell / a stocks cell.
constexpr UINT WM_KORVIX_TA_PERIODS_CLICK = 1280;
constexpr UINT WM_KORVIX_TA_STOCKS_CLICK = 1281;

// The account report grids to their host panel, and the one they send themselves. One constant per
// number and sender family.

// Text for the host panel's extra order line (lParam: text, valid during the call).
constexpr UINT WM_KORVIX_OTR_EXTRA_TEXT = 1239;
// A single click on a symbol link: open the commodity's chart (lParam: commodity identifier).
constexpr UINT WM_KORVIX_OTR_SHOW_CHART = 1323;
// A double click on a symbol link: carry the commodity into order entry (lParam: identifier).
constexpr UINT WM_KORVIX_OTR_ORDER_COMMODITY = 1326;
// A double click on a quantity-like or order-type link (lParam: the clicked column).
constexpr UINT WM_KORVIX_OTR_ORDER_COLUMN = 1327;
// A click outside the link column of the extended paged grid, when the panel asked for it.
constexpr UINT WM_KORVIX_OTR_ROW_CLICK = 13024;
// Sent by a grid to itself after its header was rebuilt.
constexpr UINT WM_KORVIX_OTR_COLUMNS_CHANGED = 5024;
// A report's general notice to its panel; wParam and lParam as each report fixes them (the quote
// record's focus slots: wParam 1, a focus commodity's price changed).
constexpr UINT WM_KORVIX_REPORT_NOTICE = 2137;

// The change-order and finance reports' notices to their panel (SendMessage; texts live during the
// call). 2135 shares its number with the warrant report's WM_VESK_CHANGE_COMMODITY_ID, another family.
// The account, customer name, query state or row count changed (wParam 1: no "查無資料").
constexpr UINT WM_KORVIX_OTR_ACCOUNT_INFO = 2135;
// The change-order reports: wParam 1 masks the panel's input (a password is typed), 0 plain. The
// finance report: wParam a status text, lParam 1 for an account error.
constexpr UINT WM_KORVIX_LIST_NOTIFY = 2136;
// The stock change-order report's requests (wParam the row): delete (lParam 1), reduce the
// quantity, change the price; and the selection changed (0, 0).
constexpr UINT WM_KORVIX_ORDER_DELETE_REQUEST = 2138;
constexpr UINT WM_KORVIX_ORDER_CHANGE_QTY_REQUEST = 2139;
constexpr UINT WM_KORVIX_ORDER_CHANGE_PRICE_REQUEST = 2140;
constexpr UINT WM_KORVIX_ORDER_SELECTION_CHANGED = 2141;

// The futures order report's notices: the rows or the currency changed (the panel repaints its fee
// strip); wParam 1 the panel's input takes a password (stars), 0 an account.
constexpr UINT WM_KORVIX_OTR_ORDER_TOTAL_INFO = 2136;
constexpr UINT WM_KORVIX_OTR_ORDER_INPUT_MODE = 2137;
// The futures spread, position and combined reports' notices: input mode as above; the product
// information of the selected row changed (wParam 0 the legs filled or cleared, 1 a leg's price).
constexpr UINT WM_KORVIX_OTR_ENTRY_INPUT_MODE = 2136;
constexpr UINT WM_KORVIX_OTR_PRODUCT_INFO = 2137;

// The broker edition's futures and options order report: the margin record was read again (wParam
// 1 blank the margin fields, 0 show them); the panel's input takes a password (1, stars) or an
// account (0).
constexpr UINT WM_KORVIX_OTR_MARGIN_INFO = 11025;
constexpr UINT WM_KORVIX_OTR_QV_INPUT_MODE = 11026;

// The stock account reports' notices to their host panel (SendMessage, lParam 0 unless noted). The
// same number means different things to different panels; 2135 is WM_KORVIX_OTR_ACCOUNT_INFO above.

// Stock and broker-edition reports: totals changed (read GetCalTotalData).
constexpr UINT WM_KORVIX_OTR_TOTAL_INFO = 11024;
// Stock and broker-edition reports: wParam 1 the panel's input takes a password (stars), 0 an account.
constexpr UINT WM_KORVIX_OTR_INPUT_MODE = 11025;
// Customer form: input mode as above.
constexpr UINT WM_KORVIX_OTR_PWD_MODE = 2124;
// Sub-account report: totals; input mode; extra order note (lParam the text, valid during the call).
constexpr UINT WM_KORVIX_OTR_SUBACC_TOTAL_INFO = 3246;
constexpr UINT WM_KORVIX_OTR_SUBACC_INPUT_MODE = 3247;
constexpr UINT WM_KORVIX_OTR_SUBACC_EXTRA_NOTE = 3248;
// Order list: after a full load, wParam the row whose trades the panel shows (-1 none).
constexpr UINT WM_KORVIX_OTR_DETAIL_ROW = 2136;
// Order list: one live record of the order whose trades are shown (read GetWarnStockTrade).
constexpr UINT WM_KORVIX_OTR_DETAIL_RECORD = 2137;
// Warning-account notice list: wParam the rows shown, lParam the list's control identifier.
constexpr UINT WM_KORVIX_OTR_NOTICE_COUNT = 1131;
// Margin/short balance query and broker-edition positions: the caption or rows changed (wParams
// differ per report); wParam 1 the panel's input takes a password (stars), 0 an account.
constexpr UINT WM_KORVIX_OTR_BALANCE_INFO = 2145;
constexpr UINT WM_KORVIX_OTR_BALANCE_INPUT_MODE = 2146;

// The alert pop-up's list tells its pop-up that an alert was listed (1243 is also the auto-paging
// list's WM_KORVIX_AUTOLIST_UNREGISTER_ID, to another window).
constexpr UINT WM_KORVIX_NEW_ALARM_IN = 1243;
// The international index report to its parent after its font changed (wParam and lParam as
// WM_SETFONT); the index panel to its parent: an item was double-clicked, the current item changed.
#define WM_KORVIX_INT_REPORT_FONT 1135
#define WM_KORVIX_INT_ITEM_DBLCLICK 1136
#define WM_KORVIX_INT_ITEM_CHANGED 1137
// The spot exchange list to its parent when the 09:00:00 summary opens a new trading day.
#define WM_KORVIX_FX_DAY_OPEN 1259
