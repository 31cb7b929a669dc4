// Messages between the market-statistics controls and their hosts.
#pragma once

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
