// Messages the technical-analysis window sends its parent. The history feed's messages are in
// HistoryMessages.h, the companions' in the product controls' message headers.
#pragma once

#include "platform/WinTypes.h"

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
