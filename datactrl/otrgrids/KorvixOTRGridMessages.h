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
