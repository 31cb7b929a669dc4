#include "CommodityTradingHelper.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "CommodityHelperContext.h"
#include "CommodityReferenceHelper.h"
#include "DateTimeTextFormat.h"
#include "platform/CString.h"
#include "platform/Time.h"

namespace CommodityHelper {

namespace {

constexpr LONG kNoTradingValue = static_cast<LONG>(0xFFFFFFFFu);
constexpr uint32_t kNoId = 0xFFFFFFFFu;

BOOL ProductTime(const CVeskCommodity* c, int32_t kind, ECommodityProperty override, LONG& time) {
  time = kNoTradingValue;
  if (!c) return FALSE;
  LONG value = 0;
  if (QueryMarketProfile(c->GetType(), kind, value)) time = value;
  if (c->GetProperty(override, &value)) time = value;
  return time != kNoTradingValue ? TRUE : FALSE;
}

// YYYYMMDD of a market's packed trading date; FALSE without a profile value.
BOOL MarketDateNumber(int32_t marketType, LONG& date) {
  LONG packed = 0;
  if (!QueryMarketProfile(marketType, 0, packed)) return FALSE;
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(packed, year, month, day);
  CString text;
  text.Format("%.4d%.2d%.2d", year, month, day);
  date = std::strtol(text, nullptr, 10);
  return TRUE;
}

LONG YmdNumber(WORD year, BYTE month, BYTE day) {
  CString text;
  text.Format("%d%02d%02d", year, month, day);
  return std::strtol(text, nullptr, 10);
}

// Local midnight of a calendar date in whole seconds; FALSE when the date does not exist.
bool LocalMidnight(WORD year, BYTE month, BYTE day, int64_t& seconds) {
  if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_isdst = -1;
  seconds = Platform::FromLocalTm(&fields);
  // mktime rolls 31 February over into March: a date that moved did not exist.
  return fields.tm_year == year - 1900 && fields.tm_mon == month - 1 && fields.tm_mday == day;
}

const CVeskCommodity* TwinOf(const CVeskCommodity* c) { return FindCommodity(GetT1COMMODITYID(c)); }

}  // namespace

BOOL GetProductOpenTime(const CVeskCommodity* c, LONG& time) { return ProductTime(c, 1, eCPOpenTime, time); }
BOOL GetProductCloseTime(const CVeskCommodity* c, LONG& time) { return ProductTime(c, 2, eCPCloseTime, time); }

BOOL GetProductDate(const CVeskCommodity* c, LONG& date) {
  date = kNoTradingValue;
  if (!c) return FALSE;
  LONG value = 0;
  if (c->GetProperty(eCPTradeDate, &value) && value != 0) date = value;
  else if (!MarketDateNumber(c->GetType(), date)) date = kNoTradingValue;
  return date != kNoTradingValue ? TRUE : FALSE;
}

BOOL CountMarketDateYMD(const CVeskCommodity* c, WORD& year, BYTE& month, BYTE& day) {
  year = 0;
  month = 0;
  day = 0;
  if (!c) return FALSE;
  if (c->GetType() == eMarketINT) {
    ICommodityDataSource* source = GetDataSource();
    if (source) source->QueryINTTradeDay(c, year, month, day);
    return TRUE;
  }
  LONG date = 0;
  if (GetProductDate(c, date)) {
    CString text;
    text.Format("%d", static_cast<int>(date));
    if (text.GetLength() == 8) VeskUtility::DateStringToByteA(text, year, month, day, FALSE);
  }
  return TRUE;
}

LONG CountDateValueByMarketDate(const CVeskCommodity* c) {
  WORD year = 0;
  BYTE month = 0, day = 0;
  if (!CountMarketDateYMD(c, year, month, day) || year < 1000) return 0;
  CString text;
  text.Format("%d%02d%02d", year - 1911, month, day);
  return std::strtol(text, nullptr, 10);
}

BOOL GetIsProductTradingTime(const CVeskCommodity* c) {
  LONG open = 0, close = 0;
  // Without known hours nothing can be said to trade.
  if (!GetProductOpenTime(c, open) || !GetProductCloseTime(c, close)) return FALSE;
  LONG now = GetCurrentMarketTime();
  if (c->GetType() == eMarketFUT2 || c->GetType() == eMarketTFO2) {
    return (now >= open && now < kEndOfDay) || now < close ? TRUE : FALSE;
  }
  return open <= now && now <= close ? TRUE : FALSE;
}

BOOL IsNewStock(const CVeskCommodity* c) {
  if (!c) return FALSE;
  if (c->GetType() == eMarketREG || IsWarrantStock(c)) {
    LONG today = 0;
    if (!MarketDateNumber(eMarketTSE, today)) return FALSE;
    LONG listed = 0;
    return c->GetProperty(eCPWarrantBeginDate, &listed) && listed == today ? TRUE : FALSE;
  }
  return ReadBoolProperty(c, eCPNewStock);
}

uint32_t GetT1COMMODITYID(const CVeskCommodity* c) {
  if (!c || (c->GetType() != eMarketFUT2 && c->GetType() != eMarketTFO2)) return kNoId;
  CString symbol = c->GetSymbol();
  symbol.Replace(".T2", "");
  return FindCommodityIDBySymbol(symbol);
}

uint32_t GetT2COMMODITYID(const CVeskCommodity* c) {
  if (!c) return kNoId;
  CString symbol = c->GetSymbol();
  symbol += ".T2";
  return FindCommodityIDBySymbol(symbol);
}

BOOL GetIsT2NotTradingDay(uint32_t commodityId) {
  const CVeskCommodity* c = FindCommodity(commodityId);
  const CVeskCommodity* twin = TwinOf(c);
  if (!c || !twin) return FALSE;
  WORD y1 = 0, y2 = 0;
  BYTE m1 = 0, m2 = 0, d1 = 0, d2 = 0;
  CountMarketDateYMD(c, y1, m1, d1);
  CountMarketDateYMD(twin, y2, m2, d2);
  return YmdNumber(y1, m1, d1) < YmdNumber(y2, m2, d2) ? TRUE : FALSE;
}

int GetT2T1DeltaDay(const CVeskCommodity* c) {
  const CVeskCommodity* twin = TwinOf(c);
  if (!twin) return 0;
  WORD y1 = 0, y2 = 0;
  BYTE m1 = 0, m2 = 0, d1 = 0, d2 = 0;
  CountMarketDateYMD(c, y1, m1, d1);
  CountMarketDateYMD(twin, y2, m2, d2);
  int64_t own = 0, other = 0;
  if (!LocalMidnight(y1, m1, d1, own) || !LocalMidnight(y2, m2, d2, other)) return 0;
  // Rounded: a daylight-saving change makes a day 23 or 25 hours long.
  return static_cast<int>(std::llround(static_cast<double>(own - other) / 86400.0));
}

BOOL GetIsODDingCommodity(const CVeskCommodity* c) {
  return c && (c->GetType() == eMarketTSE_ODD || c->GetType() == eMarketOTC_ODD) ? TRUE : FALSE;
}

uint32_t GetConvertCommodity_ToOddID(uint32_t commodityId) {
  if (commodityId == kNoId) return kNoId;
  const CVeskCommodity* c = FindCommodity(commodityId);
  if (!c) return kNoId;
  CString symbol("U");
  symbol += c->GetSymbol();
  return FindCommodityIDBySymbol(symbol);
}

uint32_t GetConvertCommodity_ToStockID(uint32_t commodityId) {
  if (commodityId == kNoId) return kNoId;
  const CVeskCommodity* c = FindCommodity(commodityId);
  if (!c) return kNoId;
  CString symbol = c->GetSymbol();
  int u = symbol.Find('U');
  if (u < 0) return kNoId;
  return FindCommodityIDBySymbol(symbol.Mid(u + 1));
}

}  // namespace CommodityHelper
