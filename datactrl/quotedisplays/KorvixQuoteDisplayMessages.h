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

// Spot-commodity information strip to its panel (sent). Open the quote page of an item: wParam
// -4 the link of the sector/warrant cell, -2 related stock option, -3 related stock future, -5
// underlying or warrant target, -6 far leg, -7 near leg, -10 related futures/options sector,
// 100 + i related group i (then read with GetCommodityLinkGroupData); lParam 0.
#define WM_KORVIX_GOTO_QUOTE_PAGE 1310
// wParam 0 show the related-group bar, 1 hide it; the panel stores it and resizes the strip.
#define WM_KORVIX_SHOW_GROUP_INFO 1270
// wParam the chosen screen split, 0 to 2.
#define WM_KORVIX_SCREEN_MODE 1240
// lParam the commodity picked in the product dialog.
#define WM_KORVIX_COMMODITY_PICKED 1309
// Where that commodity was picked: wParam 1 with lParam the favourites list's name (const char*),
// else 0 and null.
#define WM_KORVIX_PICK_SOURCE 1286
