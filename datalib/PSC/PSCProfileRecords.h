// The records of the commodity and group databases, the table of market codes that names each
// market's table, the schema texts and the signatures made from them, and the tokens that tie
// the steps of one transaction or read-out together. Plain data and constants; any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

// One commodity row. Texts are UTF-8 (the system's ANSI code page in this port).
struct SCommodityProfile {
  int32_t OrderNo = 0;
  int32_t UniqueId = 0;
  uint16_t MarketId = 0;
  uint16_t SysId = 0;
  CString Symbol;
  CString Name;
  CString EasyId;
  int32_t Dot = 0;
  int32_t TradeUnit = 1;
  int32_t IsAlteredTradingMethod = 0;
  int32_t WarningStatus = 0;
  CString CommId;
  int32_t RefPrice = 0;
  int32_t CeilingPrice = 0;
  int32_t FloorPrice = 0;
  int32_t PrevVolume = 0;
  int32_t ContractSeriesValue = 0;  // the number in ContractSerise; not stored on its own
  CString ContractSerise;
  int32_t SettlementPrice = 0;
  int32_t StrikePriceDot = 0;
  int32_t TradingStatus = 0;
  int32_t DayRemain = -1;
  int32_t WarningStatusEx = 0;
  CString SecondName;
  uint16_t StockType = 0;
  CString TargetSymbol;
  int32_t WarrantDateLine = 0;
  int32_t WarrantStrikePrice = 0;
  int32_t ExchangeRatio = 0;
  int32_t WarrantLimitPrice = 0;
  int32_t Capital = 0;
  int32_t WarrantBeginDate = 0;
  int32_t StockTradingInfo = 0;
  CString Currency;
  int32_t OfferPrice = 0;
};

// One member row of a commodity group.
struct SCommodityGroupRow {
  int32_t Type = 0;
  CString CountryCode;
  uint16_t MarketId = 0;
  CString Symbol;
  CString Name;
  CString CommoditySymbol;
};

// The 24 markets that carry commodity profiles, in the one order every visit uses.
constexpr size_t kProfileMarketCount = 24;
extern const uint16_t kProfileMarketList[kProfileMarketCount];

// The code that names a market's table and rows; null for a market without one.
const char* GetProfileMarketCode(uint16_t marketId);
// "CommodityProfile_<code>"; empty for a market without a code.
CString GetProfileTableName(uint16_t marketId);

extern const char* const kSqlCreateDbSignature;
extern const char* const kSqlCreateServerId;
extern const char* const kSqlCreateMarketProfile;
extern const char* const kSqlCreateCommodityProfileFormat;  // "%s": the table name
extern const char* const kSqlCreateGroupProfile;
extern const char* const kSqlCreateCommodityGroup;

// The signatures a file built by this schema carries (32 upper-case hexadecimal digits).
CString CalcCommodityDbSignature();
CString CalcGroupDbSignature();

// A transaction or read-out token: nonzero and different from the one the object holds.
DWORD NewProfileToken(DWORD held);

}  // namespace PSC
