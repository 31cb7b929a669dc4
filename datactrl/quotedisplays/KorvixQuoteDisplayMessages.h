// The fixed message numbers the quote displays exchange with their parents and the data library's
// services. Constants only.
#pragma once

// CDP display to its parent: new values are shown; wParam the commodity. The parent then asks
// for them with GetCDPValues.
#define WM_KORVIX_CDP_SHOWN 1735
// CDP service to the CDP display: lParam the CDP basis record, valid during the message.
#define WM_KORVIX_QUERY_CDP_IN 3525
// Warrant menu to its parent: its title button asks for the warrant quotes; wParam -999, lParam
// the first listed warrant (-1 when none).
#define WM_KORVIX_GOTO_WARRANTS 1738
