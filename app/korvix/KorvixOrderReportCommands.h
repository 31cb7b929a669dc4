// Commands of the main frame for the order/trade-report login.
#pragma once

// The login dialog in manual mode (the menu item and Ctrl+L).
#define ID_KORVIX_OTR_LOGIN 33090
// The login dialog in automatic mode (end of start-up with automatic login on).
#define ID_KORVIX_OTR_AUTO_LOGIN 33091
// Logs the order/trade-report link out without a dialog (the automatic-logout watch).
#define ID_KORVIX_OTR_LOGOUT 33092
