// Window messages of the report client (fixed numbers shared with the shell and the displays).
#pragma once

#define WM_KORVIX_OTR_DATA 25131     // 0x622B: wParam tdUPDATE_FLAG*, lParam OTRPanelType of the last request
#define WM_KORVIX_STATUS_TEXT 32783  // 0x800F: wParam 0 plain, 1 buy, 2 sell; lParam const char* text
#define WM_KORVIX_OTR_STATE 32784    // 0x8010: wParam 1 connected, 0 not
