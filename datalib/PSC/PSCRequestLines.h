// The text lines the library sends to the quote server: the verb pieces and fixed lines, the
// two data-group tables (channel, line-subscribed), the builders of the commodity subscription
// lines and of the CDP and ranking queries, and the login blocks. Constant data built once;
// the builders are pure apart from the commodity look-up of the market-63 form, so any thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

// Verb pieces and the line end.
extern const char* const kAddSubscribe;      // "addSUBSCRIBE:"
extern const char* const kCancelSubscribe;   // "cancelSUBSCRIBE:"
extern const char* const kAddSubscribeX;     // "addSUBSCRIBEX:"
extern const char* const kCancelSubscribeX;  // "cancelSUBSCRIBEX:"
extern const char* const kSendQuery;         // "sendQUERY:"
extern const char* const kLineEnd;           // "\n"

// The channel of a data group's subscription; 0 for a group without one.
BYTE GetDataGroupChannel(int dataGroup);
// 1 for the data groups 0 to 21 (served by line subscription), else 0.
int IsLineSubscribedDataGroup(int dataGroup);
// The 24 quote-server market ids that carry commodity profiles.
BOOL IsKnownMarketId(uint16_t marketId);
// The market code of the market-wide channels 24 and 34; 0 for an unknown id.
uint16_t MarketCodeOfMarketId(uint16_t marketId);

// One subscription or cancel line of one commodity on one channel. Leaves `line` untouched
// where the key is refused (see the callers: an empty line is a failed send). Always TRUE.
BOOL MakeSubscribeLine(CString& line, const char* verb, BYTE channel, uint32_t serverKey);
// Channels 50 and 53: the key is the market with the caller's sub-key.
BOOL MakeEntrustSubscribeLine(CString& line, const char* verb, BYTE channel, uint32_t serverKey, int32_t subKey);
// "sendQUERY:29*<a>*<b>*<text>\n"; FALSE without numbers.
BOOL MakeCDPQueryLine(CString& line, const uint32_t* numbers, const char* text);
// "sendQUERY:27*<a>*<b>\n"; FALSE without numbers.
BOOL MakeRankingQueryLine(CString& line, const uint32_t* numbers);

// The login blocks. The password lives only in the block; neither is ever logged. FALSE (and
// nothing built) for a null identifier or password; "REALTIMESEND:true\n" only when allSpeed.
BOOL FormatLoginCommand(CString& block, const char* user, const char* password, const char* broker,
                        const char* remark, BOOL allSpeed);
BOOL FormatShortLoginCommand(CString& block, const char* user, const char* password, BOOL allSpeed);

// The news-content category of a message kind (3 -> 34, 4 -> 96, 5 -> 54); 0 for any other.
int NewsContentCategory(int kind);

}  // namespace PSC
