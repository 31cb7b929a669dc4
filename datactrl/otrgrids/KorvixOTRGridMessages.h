// The notices the account report grids send to their host panel, and the one they send themselves.
// One constant per number and sender family; the panels include this header to handle them.
#pragma once

#include "platform/WinTypes.h"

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
