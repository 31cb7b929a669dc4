// CommodityHelper, futures and options naming: the underlying of a contract, option series
// names, order and exchange symbols with month letters, symbols built from a product code and a
// contract date, the related futures and options of an underlying, and sector texts of options
// and odd lots. Free functions over const commodities (a null one gives 0, "" or 0xFFFFFFFF);
// they read the repositories installed in the helper context. Reentrant; any thread.
#pragma once

#include <cstdint>

#include "CVeskCommodity.h"
#include "platform/CString.h"

namespace CommodityHelper {

// Month letters: futures (F G H J K M N Q U V X Z), order (A to L).
char FutureMonthLetter(int month);  // 0 outside 1 to 12
char OrderMonthLetter(int month);   // 0 outside 1 to 12

CString GetUnderlyingSymbol(const CVeskCommodity* c);
BOOL GetUnderlyingIsTWIndex(const CVeskCommodity* c, int& isIndex);
uint32_t GetIsHaveRelativeOption(const CVeskCommodity* c);
uint32_t GetIsHaveRelativeFuture(const CVeskCommodity* c);

BOOL GetTFOInfo(const CVeskCommodity* c, LONG& month, LONG& strike, unsigned char& callPut);
CString GetTFOCommodityName(const CVeskCommodity* c);
BOOL GetTFOStockName(const CVeskCommodity* c, CString& out);
BOOL MakeTFOCallPutExchangeSymbol(const CVeskCommodity* c, CString& out);

BOOL MakeFutureCalvenorSymbol(const char* productCode, CString contractDate, CString& out);
CString GetFutureIDByTargetMonth(CString productSymbol, CString month);
BOOL GetTradeFutureSymbol(const CVeskCommodity* c, CString& out);
uint32_t GetCommodityIDByTradeSymbol(const CString& tradeSymbol);
CString GetFutureSymbolForAccounting(const CString& symbol);

BOOL ChekIsHaveRelativeOption(const CVeskCommodity* c);
CString GetRelativeOptionSectorName(const CVeskCommodity* c);
CString GetRelativeFutureSectorName(const CVeskCommodity* c);

CString SetCommditySectorSymbol(const CVeskCommodity* c, CString& sectorName, CString& sectorSymbol);
BOOL GetTFOSectorNameBindUSymbol(uint32_t sectorIndex, CString& out, int& isIndex, EMarketType market);

}  // namespace CommodityHelper
