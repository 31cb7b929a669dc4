// Price rules shared by the data library and its users: a price's status against its reference
// and limit prices, comparison of values with different numbers of decimal places, the text of
// a price-alert condition, and the quote server's price sentinels turned into the library's
// special prices. Stateless; any thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

enum EPriceStatus : int32_t {
  ePriceStatusNone = 0,       // the price is 0x80000001
  ePriceStatusLimitUp = 1,
  ePriceStatusUp = 2,
  ePriceStatusFlat = 3,
  ePriceStatusDown = 4,
  ePriceStatusLimitDown = 5,
  ePriceStatusNoReference = 6,
};

extern "C" {
EPriceStatus DeterminePriceStatus(LONG price, LONG reference, LONG ceiling, LONG floor);
// -1, 0 or 1 after bringing both values to the larger number of decimal places.
int NumberCompareWithDot(LONG a, LONG b, LONG dotA, LONG dotB);
// Compares magnitudes whose direction is their price status.
int NumberCompareWithDotAndStatus(LONG a, LONG b, LONG dotA, LONG dotB, LONG statusA, LONG statusB);
}

// The name of an alert condition type ("" for an unknown type).
const char* GetAlarmTypeName(int type);
// The text of an alert condition: its type, threshold and the threshold's decimal places.
void GetAlarmString(int type, LONG threshold, LONG dot, CString& out);

// The server's "no price" sentinel of a market id: -999999999 for 51 and 57, else 0.
LONG GetServerNoPriceValue(uint16_t marketId);
// The no-price sentinel becomes 0x80000001; the market-price sentinels become 0x80000002.
// Only four wire values can be a sentinel, so every other price is passed over without looking
// up its market (every price of every quote comes through here).
void ConvertSentinelPrice(uint16_t marketId, LONG& price);
inline void ConvertSpecialPrice(uint16_t marketId, LONG& price) {
  if (price == 0 || price == -999999999 || price == 999999999 || price == 1999999999) ConvertSentinelPrice(marketId, price);
}
