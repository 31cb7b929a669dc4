// The message numbers between the F7 stock-news list, its content view and their owner.
// Constants only.
#pragma once

// List to owner: wParam the number of items, lParam the selected row.
#define WM_KORVIX_F7NEWS_COUNT 1265
// Content view to owner: the user asks to close the news (wParam 0).
#define WM_KORVIX_F7NEWS_CLOSE 1266
// Content view to owner: wParam a user-key code (9 back to the list, 11 previous, 13 next).
#define WM_KORVIX_F7NEWS_USER_KEY 1267
// List to owner: the selection changed; wParam 1 when the user clicked, lParam the row.
#define WM_KORVIX_F7NEWS_SELECTED 1268
