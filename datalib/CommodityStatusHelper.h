// CommodityHelper, trading states, warning marks, status texts and colours: turns a commodity's
// state properties into predicates, into the words shown in grids and status lines, and into the
// palette colours in which its name or symbol is drawn. Free functions over const commodities (a
// null one gives 0, "" or the named fallback). Texts are reentrant; the colour functions read the
// UI object pool's palette and belong to the UI thread.
#pragma once

#include <cstdint>

#include "CVeskCommodity.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// How a displayed price is coloured (kept per price by the global settings).
enum EPriceColorRule : int32_t {
  ePriceColorByStatus = 0,
  ePriceColorByTrade = 1,
  ePriceColorByLimit = 2,
  ePriceColorByField = 3,
};

namespace CommodityHelper {

// Warning marks ("0" = 48 none, "1" to "7" = 49 to 55 the marks).
LONG GetTWWarningStatus(const CVeskCommodity* c);
const char* GetTWWarningStatusString(LONG code);       // null for no mark
const char* GetTWShortWarningStatusString(LONG code);  // null for no mark
BOOL IsWarningStock(LONG code);
LONG GetWarningStatusEx(const CVeskCommodity* c);
const char* GetWarningStatusExString(LONG code);  // null unless 1
BOOL IsWarningStockEx(LONG code);
void GetHintWarningString(const CVeskCommodity* c, CString& out);

// Trading states.
BOOL IsPauseTradeStock(const CVeskCommodity* c);
BOOL IsExtendTradeStock(const CVeskCommodity* c);
BOOL IsExtendOpenStock(const CVeskCommodity* c);
BOOL IsFutureTestTradeStock(const CVeskCommodity* c);
BOOL IsFutureStopCTradeStock(const CVeskCommodity* c);
BOOL IsFuturePauseTradeStock(const CVeskCommodity* c);
BOOL IsFutureContinueTradeStock(const CVeskCommodity* c);
BOOL IsFutureTradeClosedStock(const CVeskCommodity* c);
BOOL IsPriceControl_Pause(const CVeskCommodity* c);
BOOL IsPriceControl_Continue(const CVeskCommodity* c);
BOOL IsPriceControl_NoticePause(const CVeskCommodity* c);
BOOL IsPriceControl_NoticeContinue(const CVeskCommodity* c);

// Price-band expansion.
LONG GetDpbExpandTypeValue(const CVeskCommodity* c);
BOOL IsDpbExpandType_Open(const CVeskCommodity* c);
LONG GetDpbUpRange(const CVeskCommodity* c);
LONG GetDpbDNRange(const CVeskCommodity* c);
LONG GetDpbStatusTime(const CVeskCommodity* c);
LONG GetDpbExpandTime(const CVeskCommodity* c);
BOOL GetIsRangeExtend(const CVeskCommodity* c);

// Status texts (shortForm non-zero: the short word).
CString GetTradeStatusString(const CVeskCommodity* c, int shortForm);
CString GetTradePauseString(const CVeskCommodity* c, LONG pauseEnd, int shortForm, int withTime);
CString GetFutureContractStatusString(const CVeskCommodity* c);
CString GetPriceControlStatusString(const CVeskCommodity* c);
CString GetPriceControlStatusStringWithTime(const CVeskCommodity* c);
CString GetDpbRangeString(LONG multiple);
CString GetDpbExpandTypeString(const CVeskCommodity* c, int shortForm);
CString GetDpbExpandTypeStringWithTime(const CVeskCommodity* c);
void GetMarketPriceString(CString& text);

// Colours from the palette (UI thread).
void GetCommodityColor(const CVeskCommodity* c, COLORREF& text, COLORREF& background, int noStates);
void GetCommodityColorBySymbolNoWarning(CString symbol, COLORREF& text, COLORREF& background);
void GetDpbExpandTypeColor(const CVeskCommodity* c, COLORREF& color);
void GetMarketPriceColor(int bid, COLORREF& text, COLORREF& background, int bidAskColours);
void GetMarketPriceColorAndString(int bid, COLORREF& text, COLORREF& background, CString& marketText,
                                  EPriceColorRule rule);

}  // namespace CommodityHelper
