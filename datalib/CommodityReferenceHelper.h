// CommodityHelper, reference data and classification: a commodity's reference properties read
// with their fallbacks, the market rules that classify warrants, funds, depositary receipts,
// convertible bonds and stock futures, display switches, currency words and ISIN check digits.
// Free functions over const commodities; a null commodity is one of which nothing is known.
// Reentrant; any thread.
#pragma once

#include <cstdint>

#include "CVeskCommodity.h"
#include "platform/CString.h"

namespace CommodityHelper {

// Property readers (fallback when the property is absent or the commodity null).
LONG GetRefPrice(const CVeskCommodity* c);         // 0x80000001
LONG GetCeilingPrice(const CVeskCommodity* c);     // 0x80000001
LONG GetFloorPrice(const CVeskCommodity* c);       // 0x80000001
// The three above read together (one lock of the property bag).
void GetLimitPrices(const CVeskCommodity* c, LONG* reference, LONG* ceiling, LONG* floor);
LONG GetPrevVolume(const CVeskCommodity* c);       // 0
uint32_t GetSector(const CVeskCommodity* c);       // 0xFFFFFFFF
CString GetIndexShortName(const CVeskCommodity* c);
CString GetIndexMark(const CVeskCommodity* c);
LONG GetTradeUnit_PushServer(const CVeskCommodity* c);  // 0xFFFFFFFF
BOOL GetIsAlteredTradingMethod(const CVeskCommodity* c);
LONG GetContractSerise(const CVeskCommodity* c);   // 0xFFFFFFFF
CString GetContractDate(const CVeskCommodity* c);
LONG GetSettlementPrice(const CVeskCommodity* c);  // 0xFFFFFFFF
LONG GetTradeMargin(const CVeskCommodity* c);      // 0xFFFFFFFF
LONG GetBlanceMargin(const CVeskCommodity* c);     // 0xFFFFFFFF
LONG GetTradeContractMultiplier(const CVeskCommodity* c);  // 0xFFFFFFFF
LONG GetStrikePrice(const CVeskCommodity* c);      // 0
LONG GetStrikePriceDot(const CVeskCommodity* c);   // 0xFFFFFFFF
LONG GetINTExchID(const CVeskCommodity* c);        // market type 23 only; 0xFFFFFFFF
unsigned char GetCallPut(const CVeskCommodity* c); // 0
CString GetCommId(const CVeskCommodity* c);
LONG GetTradeMarginA(const CVeskCommodity* c);
LONG GetTradeMarginB(const CVeskCommodity* c);
LONG GetTradeMarginRatioA(const CVeskCommodity* c);
LONG GetTradeMarginRatioB(const CVeskCommodity* c);
CString GetNearUnderlyingSymbol(const CVeskCommodity* c);
CString GetFarUnderlyingSymbol(const CVeskCommodity* c);
int IsAllowFlatShortTrade(const CVeskCommodity* c);  // 8 or 0
LONG GetHistoryVolatility(const CVeskCommodity* c);
LONG GetDayRemain(const CVeskCommodity* c);
CString GetSecondName(const CVeskCommodity* c);
LONG GetStockType(const CVeskCommodity* c);        // 0
CString GetTargetSymbol(const CVeskCommodity* c);
LONG GetWarrantBeginDate(const CVeskCommodity* c); // 0xFFFFFFFF
LONG GetWarrantDateLine(const CVeskCommodity* c);  // 0xFFFFFFFF
LONG GetWarrantStrikePrice(const CVeskCommodity* c);
LONG GetExchangeRatio(const CVeskCommodity* c);
LONG GetWarrantLimitPrice(const CVeskCommodity* c);
LONG GetCapital(const CVeskCommodity* c);
BOOL IsStopMarginTrade(const CVeskCommodity* c);
BOOL IsStopShortTrade(const CVeskCommodity* c);
BOOL IsStockDayTrading(const CVeskCommodity* c);
BOOL IsStockDayTradingX(const CVeskCommodity* c);
BOOL IsStopBusiness(const CVeskCommodity* c);
BOOL IsNoDiffStock(const CVeskCommodity* c);
LONG GetOfferPrice(const CVeskCommodity* c);       // 0x80000001
CString GetCurrency(const CVeskCommodity* c);      // "-" when absent, "" for null

// Trade units.
LONG GetTradeUnit(const CVeskCommodity* c);
CString GetTradeUnitString(const CVeskCommodity* c, int shortForm);

// Classification.
BOOL IsWarrantStock(const CVeskCommodity* c);
BOOL IsCattleWarrant(const CVeskCommodity* c);
BOOL IsBearWarrant(const CVeskCommodity* c);
BOOL IsCattleWarrantEx(const CVeskCommodity* c);
BOOL IsBearWarrantEx(const CVeskCommodity* c);
BOOL IsCallWarrants(const CVeskCommodity* c);
BOOL IsPutWarrants(const CVeskCommodity* c);
BOOL IsBeneficiaryStock(const CVeskCommodity* c);
BOOL IsIndexFundStock(const CVeskCommodity* c);
BOOL IsDRStock(const CVeskCommodity* c);
BOOL IsCBStock(const CVeskCommodity* c);
BOOL IsStockFuture(const CVeskCommodity* c);
BOOL IsStockOption(const CVeskCommodity* c);
BOOL IsHKWarrantStock(const CVeskCommodity* c);
BOOL IsAHStock_SH(const CVeskCommodity* c);
BOOL IsWarrantUnderlyStock(const CVeskCommodity* c);
BOOL GetIsTWNCommodity(const CVeskCommodity* c);

// Display.
CString GetDisplaySymbol(const CVeskCommodity* c);
BOOL IsNeedShortVolumeFormat(const CVeskCommodity* c);
BOOL IsNeedShortPriceFormat(const CVeskCommodity* c);
BOOL CanShowShortName(const CVeskCommodity* c);

// Currency.
BOOL GetCurrencyIsTWD(const CVeskCommodity* c);
CString GetCurrencyName(const CVeskCommodity* c);
CString GetShortCurrencyName(const CVeskCommodity* c);

// ISIN codes (ISO 6166).
BOOL IsValidISINCode(const char* code);
// '0' to '9', or the character 0 for anything but 11 upper-case letters and digits.
char CalcISINCodeCheckDigit(const char* code);

// Shared readers of the helper family: the property when present with its declared type.
LONG ReadLongProperty(const CVeskCommodity* c, ECommodityProperty id, LONG fallback);
CString ReadTextProperty(const CVeskCommodity* c, ECommodityProperty id, const char* fallback);
BOOL ReadBoolProperty(const CVeskCommodity* c, ECommodityProperty id);
// 1 when the property is present and equals value.
BOOL PropertyEquals(const CVeskCommodity* c, ECommodityProperty id, LONG value);

}  // namespace CommodityHelper
