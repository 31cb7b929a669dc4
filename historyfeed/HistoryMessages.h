// Window messages of the history feed: to registered windows, and the query answers to the
// feed's own notification windows.
#pragma once

#define WM_HISTORY_DATA_IN 0x07E8        // wParam EStdHistory, lParam the CBaseDataMemory store
#define WM_HISTORY_DATA_CLEARED 0x07E9   // wParam 1, lParam commodity identifier
#define WM_HISTORY_REALTIME_INFO 0x07EA  // wParam commodity identifier, lParam the store
#define WM_HISTORY_QUERY_DATA_IN 6025    // wParam EStdHistory, lParam CPSCAsyncTAQueryData
#define WM_HISTORY_VOLATILITY_DATA_IN 6026
