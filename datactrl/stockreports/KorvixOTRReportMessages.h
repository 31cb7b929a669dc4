// The stock account reports' notices to their host panel (SendMessage, lParam 0 unless noted). The
// same number means different things to different panels; 2135 is WM_KORVIX_OTR_ACCOUNT_INFO of the
// grid messages.
#pragma once

#include "KorvixOTRGridMessages.h"
#include "platform/WinTypes.h"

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
