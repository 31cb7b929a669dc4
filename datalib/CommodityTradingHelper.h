// CommodityHelper, trading dates and hours, second-period twins and odd lots: a commodity's
// trading date and open/close times (its own overrides, else its market's profile), whether it
// trades at the current market time, the regular-hours twin of a ".T2" contract, and the stock
// behind a "U" odd-lot commodity and back. Free functions over const commodities; they read the
// helper context's repositories and data source. Reentrant; any thread.
#pragma once

#include <cstdint>

#include "CVeskCommodity.h"
#include "platform/WinTypes.h"

namespace CommodityHelper {

constexpr LONG kEndOfDay = 0x180000;  // 24:00:00 packed

BOOL GetProductOpenTime(const CVeskCommodity* c, LONG& time);
BOOL GetProductCloseTime(const CVeskCommodity* c, LONG& time);
// YYYYMMDD as a number.
BOOL GetProductDate(const CVeskCommodity* c, LONG& date);
BOOL CountMarketDateYMD(const CVeskCommodity* c, WORD& year, BYTE& month, BYTE& day);
// The trading date in the Republic-of-China calendar as a number (2015-03-15: 1040315).
LONG CountDateValueByMarketDate(const CVeskCommodity* c);
BOOL GetIsProductTradingTime(const CVeskCommodity* c);
BOOL IsNewStock(const CVeskCommodity* c);

uint32_t GetT1COMMODITYID(const CVeskCommodity* c);
uint32_t GetT2COMMODITYID(const CVeskCommodity* c);
BOOL GetIsT2NotTradingDay(uint32_t commodityId);
int GetT2T1DeltaDay(const CVeskCommodity* c);

BOOL GetIsODDingCommodity(const CVeskCommodity* c);
uint32_t GetConvertCommodity_ToOddID(uint32_t commodityId);
uint32_t GetConvertCommodity_ToStockID(uint32_t commodityId);

}  // namespace CommodityHelper
