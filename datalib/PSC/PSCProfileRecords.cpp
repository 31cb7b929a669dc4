#include "PSCProfileRecords.h"

#include <string>

#include "VeskChecksum.h"
#include "platform/Clock.h"

namespace PSC {

const uint16_t kProfileMarketList[kProfileMarketCount] = {16, 17, 28, 29, 30, 31, 32,  33, 39, 48, 40, 44,
                                                          46, 51, 55, 56, 57, 256, 50, 23, 60, 22, 61, 63};

namespace {

struct SProfileMarketCode {
  uint16_t marketId;
  const char* code;
};

constexpr SProfileMarketCode kProfileMarketCodes[] = {
    {16, "TSE_ODD"},  {17, "OTC_ODD"},      {22, "INDEX_SZ"},  {23, "INDEX_SH"},  {28, "INDEX_OTCNTW"},
    {29, "INDEX_NTW"}, {30, "INDEX_OTC"},   {31, "INDEX_TSE"}, {32, "TSE"},       {33, "OTC"},
    {39, "ABULA"},    {40, "TAIMEX"},       {44, "REG"},       {46, "TFO"},       {48, "INT"},
    {50, "HKS"},      {51, "TFS"},          {55, "TAIMEX2"},   {56, "TFO2"},      {57, "TFS2"},
    {60, "SHS"},      {61, "SZS"},          {63, "GFT"},       {256, "INDEX_HK"},
};

CString Md5OfText(const std::string& text) {
  return VeskUtility::CalcMD5(reinterpret_cast<const BYTE*>(text.data()), static_cast<uint32_t>(text.size()));
}

}  // namespace

const char* const kSqlCreateDbSignature =
    "CREATE TABLE DbSignature ( Signature NVARCHAR NOT NULL, PRIMARY KEY ( Signature ) )";
const char* const kSqlCreateServerId =
    "CREATE TABLE ServerId ( DummyKey INTEGER NOT NULL, UniqueServerID INTEGER NOT NULL, PRIMARY KEY ( DummyKey ) )";
const char* const kSqlCreateMarketProfile =
    "CREATE TABLE MarketProfile ( Market NVARCHAR NOT NULL, Date INTEGER NOT NULL, OpenTime INTEGER NOT NULL "
    "DEFAULT 0, CloseTime INTEGER NOT NULL DEFAULT 0, ExtTime INTEGER NOT NULL DEFAULT 0, Signature NVARCHAR NOT "
    "NULL, PRIMARY KEY ( Market ) )";
const char* const kSqlCreateCommodityProfileFormat =
    "CREATE TABLE %s ( OrderNo INTEGER NOT NULL DEFAULT 0, UniqueId INTEGER NOT NULL, MarketId INTEGER NOT NULL, "
    "SysId INTEGER NOT NULL, Symbol NVARCHAR(128) NOT NULL, Name NVARCHAR(128) NOT NULL, EasyId NVARCHAR(128) NOT "
    "NULL, Dot INTEGER NOT NULL, TradeUnit INTEGER NOT NULL, IsAlteredTradingMethod INTEGER NOT NULL, WarningStatus "
    "INTEGER NOT NULL, CommId NVARCHAR(128) NOT NULL, RefPrice INTEGER NOT NULL, CeilingPrice INTEGER NOT NULL, "
    "FloorPrice INTEGER NOT NULL, PrevVolume INTEGER NOT NULL, ContractSerise NVARCHAR(128) NOT NULL, "
    "SettlementPrice INTEGER NOT NULL, StrikePriceDot INTEGER NOT NULL, TradingStatus INTEGER NOT NULL, DayRemain "
    "INTEGER NOT NULL, WarningStatusEx INTEGER NOT NULL, SecondName NVARCHAR(128) NOT NULL, StockType INTEGER NOT "
    "NULL, TargetSymbol NVARCHAR(128) NOT NULL, WarrantDateLine INTEGER NOT NULL, WarrantStrikePrice INTEGER NOT "
    "NULL, ExchangeRatio INTEGER NOT NULL, WarrantLimitPrice INTEGER NOT NULL, Capital INTEGER NOT NULL, "
    "WarrantBeginDate INTEGER NOT NULL, StockTradingInfo INTEGER NOT NULL, Currency NVARCHAR(128) NOT NULL, "
    "OfferPrice INTEGER NOT NULL, PRIMARY KEY ( UniqueId ) )";
const char* const kSqlCreateGroupProfile =
    "CREATE TABLE GroupProfile ( Date INTEGER NOT NULL, ContextMD5 NVARCHAR, PRIMARY KEY ( Date ) )";
const char* const kSqlCreateCommodityGroup =
    "CREATE TABLE CommodityGroup ( OrderNo INTEGER NOT NULL, Type INTEGER NOT NULL, CountryCode NVARCHAR(4) NOT "
    "NULL, MarketId INTEGER NOT NULL, Symbol NVARCHAR NOT NULL, Name NVARCHAR NOT NULL, CommoditySymbol NVARCHAR "
    "NOT NULL, PRIMARY KEY ( OrderNo, Type, CountryCode, Symbol ) )";

const char* GetProfileMarketCode(uint16_t marketId) {
  for (const SProfileMarketCode& entry : kProfileMarketCodes) {
    if (entry.marketId == marketId) return entry.code;
  }
  return nullptr;
}

CString GetProfileTableName(uint16_t marketId) {
  const char* code = GetProfileMarketCode(marketId);
  CString name;
  if (code) name.Format("CommodityProfile_%s", code);
  return name;
}

CString CalcCommodityDbSignature() {
  std::string text = std::string(kSqlCreateDbSignature) + kSqlCreateServerId + kSqlCreateMarketProfile +
                     kSqlCreateCommodityProfileFormat;
  // The stored files carry the variable's name once per market, not the formatted statements.
  for (size_t i = 0; i < kProfileMarketCount; ++i) text += "sm_strCreateCommodityProfileTableFormat";
  return Md5OfText(text);
}

CString CalcGroupDbSignature() {
  return Md5OfText(std::string(kSqlCreateDbSignature) + kSqlCreateGroupProfile + kSqlCreateCommodityGroup);
}

DWORD NewProfileToken(DWORD held) {
  DWORD token = GetTickCount();
  // Within one tick (or under a stopped test clock) the next number still differs.
  if (token == 0 || token == held) token = held + 1;
  if (token == 0) token = 1;
  return token;
}

}  // namespace PSC
