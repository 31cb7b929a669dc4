// What the stock account reports and their account entries look up: a host field without its
// padding, the palette's colours (black while there is no palette), the commodity of a symbol and
// the client's main account record; and the notice to the report's panel.
#pragma once

#include <cstdint>

#include "KorvixOTRProtocol.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskPalette;

CString OTRTrimmed(CString text);
CVeskPalette* OTRPalette();
COLORREF OTRColor(uint32_t index);
COLORREF OTRLayoutColor(uint32_t index);
uint32_t OTRCommodityId(const CString& symbol);
// The refusal of a typed account longer than the host takes (7 characters with the check
// character, 6 without); empty when it fits.
CString OTRAccountLengthRefusal(const CString& text);
// The stock order record the client has just pushed (its kind 2), when it belongs to `account`
// (both trimmed); false without a client or for another account.
bool OTRPushedStockRecord(const CString& account, KorvixOTRProtocol::TStockOT& record);
// The sub-brokerage order record the client has just pushed (its kind 42), when it belongs to
// `account` (both trimmed); false without a client or an account, or for another account.
bool OTRPushedSubBrokerageRecord(const CString& account, KorvixOTRProtocol::TSubBrokerageOT& record);
// The client's main account record (empty without a client).
KorvixOTRProtocol::TMAcntInfo OTRMasterRecord();
// The name of the channel an order came in by (empty for a code the host does not give).
CString OTRChannelText(char channel);
// One more ShowCursor(TRUE), as a report does on taking its columns.
void OTRShowCursor();
// Sends `message` to the parent of `window` (its panel), when there is one.
void OTRNotifyParent(HWND window, UINT message, WPARAM wParam);
