#include "CommodityReferenceHelper.h"

#include <cstdlib>
#include <cstring>

#include "CGlobalSetting.h"
#include "CommodityFuturesHelper.h"

namespace CommodityHelper {

namespace {

constexpr LONG kNoValue = static_cast<LONG>(0x80000001u);
constexpr LONG kNoReference = static_cast<LONG>(0xFFFFFFFFu);

bool IsTaiwanStockMarket(const CVeskCommodity* c) {
  return c && (c->GetType() == eMarketTSE || c->GetType() == eMarketOTC || c->GetType() == eMarketREG);
}

bool StockTypeIs(const CVeskCommodity* c, LONG a, LONG b) {
  LONG type = GetStockType(c);
  return type == a || type == b;
}

bool SymbolEndsWith(const CVeskCommodity* c, char last) {
  int length = c->GetSymbolLength();
  return length > 0 && c->GetSymbol()[length - 1] == last;
}

// Pads a fund symbol to six characters ("0050" -> "005001", "00632" -> "006321").
CString PaddedFundSymbol(const CVeskCommodity* c) {
  CString symbol = c->GetSymbol();
  if (symbol.GetLength() == 4) symbol += "01";
  else if (symbol.GetLength() == 5) symbol += "1";
  return symbol;
}

bool FundSymbolBetween(const CVeskCommodity* c, const char* low, const char* high) {
  if (!IsTaiwanStockMarket(c) || !StockTypeIs(c, 8, 28)) return false;
  CString padded = PaddedFundSymbol(c);
  return padded.Compare(low) >= 0 && padded.Compare(high) <= 0;
}

struct SCurrencyWord {
  const char* code;
  const char* name;
  const char* shortName;
};
constexpr SCurrencyWord kCurrencies[] = {
    {"", "台幣", "台"},       {"CNY", "人民幣", "人"},   {"JPY", "日圓", "日"},
    {"KRW", "韓圜", "韓"},    {"USD", "美元", "美"},     {"CAD", "加拿大幣", "加"},
    {"GBP", "英鎊", "英"},    {"EUR", "歐元", "歐"},     {"SEK", "瑞典克朗", "瑞"},
    {"AUD", "澳幣", "澳"},    {"HKD", "港幣", "港"},     {"SGD", "新加坡幣", "坡"},
};

CString CurrencyWord(const CVeskCommodity* c, bool shortForm) {
  if (!c) return CString();
  CString code = GetCurrency(c);
  for (const SCurrencyWord& row : kCurrencies) {
    if (code.CompareNoCase(row.code) == 0) return shortForm ? row.shortName : row.name;
  }
  return code;
}

// Appends the ISO 6166 digits of a code (letters as 10 to 35); false for any other character.
bool IsinDigits(const char* code, size_t length, char* digits, size_t& count) {
  count = 0;
  for (size_t i = 0; i < length; ++i) {
    char ch = code[i];
    if (ch >= '0' && ch <= '9') {
      digits[count++] = ch;
    } else if (ch >= 'A' && ch <= 'Z') {
      int value = ch - 'A' + 10;
      digits[count++] = static_cast<char>('0' + value / 10);
      digits[count++] = static_cast<char>('0' + value % 10);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

LONG ReadLongProperty(const CVeskCommodity* c, ECommodityProperty id, LONG fallback) {
  LONG value = 0;
  return c && c->GetProperty(id, &value) ? value : fallback;
}

CString ReadTextProperty(const CVeskCommodity* c, ECommodityProperty id, const char* fallback) {
  if (!c) return CString();
  CString value;
  return c->GetProperty(id, &value) ? value : CString(fallback);
}

BOOL ReadBoolProperty(const CVeskCommodity* c, ECommodityProperty id) {
  bool value = false;
  return c && c->GetProperty(id, &value) && value ? TRUE : FALSE;
}

BOOL PropertyEquals(const CVeskCommodity* c, ECommodityProperty id, LONG expected) {
  LONG value = 0;
  return c && c->GetProperty(id, &value) && value == expected ? TRUE : FALSE;
}

LONG GetRefPrice(const CVeskCommodity* c) { return ReadLongProperty(c, eCPRefPrice, kNoValue); }
LONG GetCeilingPrice(const CVeskCommodity* c) { return ReadLongProperty(c, eCPCeilingPrice, kNoValue); }
LONG GetFloorPrice(const CVeskCommodity* c) { return ReadLongProperty(c, eCPFloorPrice, kNoValue); }
void GetLimitPrices(const CVeskCommodity* c, LONG* reference, LONG* ceiling, LONG* floor) {
  static const ECommodityProperty kLimitIds[3] = {eCPRefPrice, eCPCeilingPrice, eCPFloorPrice};
  static const LONG kLimitFallbacks[3] = {kNoValue, kNoValue, kNoValue};
  LONG values[3] = {kNoValue, kNoValue, kNoValue};
  if (c) c->GetLongProperties(3, kLimitIds, kLimitFallbacks, values);
  *reference = values[0];
  *ceiling = values[1];
  *floor = values[2];
}
LONG GetPrevVolume(const CVeskCommodity* c) { return ReadLongProperty(c, eCPPrevVolume, 0); }
uint32_t GetSector(const CVeskCommodity* c) { return static_cast<uint32_t>(ReadLongProperty(c, eCPSector, kNoReference)); }
CString GetIndexShortName(const CVeskCommodity* c) { return ReadTextProperty(c, eCPIndexShortName, ""); }
CString GetIndexMark(const CVeskCommodity* c) { return ReadTextProperty(c, eCPIndexMark, ""); }
LONG GetTradeUnit_PushServer(const CVeskCommodity* c) { return ReadLongProperty(c, eCPTradeUnit, kNoReference); }
BOOL GetIsAlteredTradingMethod(const CVeskCommodity* c) { return ReadBoolProperty(c, eCPAlteredTradingMethod); }
LONG GetContractSerise(const CVeskCommodity* c) { return ReadLongProperty(c, eCPContractSerise, kNoReference); }
CString GetContractDate(const CVeskCommodity* c) { return ReadTextProperty(c, eCPContractDate, ""); }
LONG GetSettlementPrice(const CVeskCommodity* c) { return ReadLongProperty(c, eCPSettlementPrice, kNoReference); }
LONG GetTradeMargin(const CVeskCommodity* c) { return ReadLongProperty(c, eCPTradeMargin, kNoReference); }
LONG GetBlanceMargin(const CVeskCommodity* c) { return ReadLongProperty(c, eCPBlanceMargin, kNoReference); }
LONG GetTradeContractMultiplier(const CVeskCommodity* c) {
  return ReadLongProperty(c, eCPTradeContractMultiplier, kNoReference);
}
LONG GetStrikePrice(const CVeskCommodity* c) { return ReadLongProperty(c, eCPStrikePrice, 0); }
LONG GetStrikePriceDot(const CVeskCommodity* c) { return ReadLongProperty(c, eCPStrikePriceDot, kNoReference); }
LONG GetINTExchID(const CVeskCommodity* c) {
  return c && c->GetType() == eMarketINT ? ReadLongProperty(c, eCPStrikePriceDot, kNoReference) : kNoReference;
}
unsigned char GetCallPut(const CVeskCommodity* c) {
  return static_cast<unsigned char>(ReadLongProperty(c, eCPCallPut, 0) & 0xFF);
}
CString GetCommId(const CVeskCommodity* c) { return ReadTextProperty(c, eCPCommId, ""); }
LONG GetTradeMarginA(const CVeskCommodity* c) { return ReadLongProperty(c, eCPTradeMarginA, kNoReference); }
LONG GetTradeMarginB(const CVeskCommodity* c) { return ReadLongProperty(c, eCPTradeMarginB, kNoReference); }
LONG GetTradeMarginRatioA(const CVeskCommodity* c) { return ReadLongProperty(c, eCPTradeMarginRatioA, kNoReference); }
LONG GetTradeMarginRatioB(const CVeskCommodity* c) { return ReadLongProperty(c, eCPTradeMarginRatioB, kNoReference); }
CString GetNearUnderlyingSymbol(const CVeskCommodity* c) { return ReadTextProperty(c, eCPNearUnderlyingSymbol, ""); }
CString GetFarUnderlyingSymbol(const CVeskCommodity* c) { return ReadTextProperty(c, eCPFarUnderlyingSymbol, ""); }
int IsAllowFlatShortTrade(const CVeskCommodity* c) { return ReadLongProperty(c, eCPShortSaleFlags, 0) & 8; }
LONG GetHistoryVolatility(const CVeskCommodity* c) { return ReadLongProperty(c, eCPHistoryVolatility, kNoReference); }
LONG GetDayRemain(const CVeskCommodity* c) { return ReadLongProperty(c, eCPDayRemain, kNoReference); }
CString GetSecondName(const CVeskCommodity* c) { return ReadTextProperty(c, eCPSecondName, ""); }
LONG GetStockType(const CVeskCommodity* c) { return ReadLongProperty(c, eCPStockType, 0); }
CString GetTargetSymbol(const CVeskCommodity* c) { return ReadTextProperty(c, eCPTargetSymbol, ""); }
LONG GetWarrantBeginDate(const CVeskCommodity* c) { return ReadLongProperty(c, eCPWarrantBeginDate, kNoReference); }
LONG GetWarrantDateLine(const CVeskCommodity* c) { return ReadLongProperty(c, eCPWarrantDateLine, kNoReference); }
LONG GetWarrantStrikePrice(const CVeskCommodity* c) { return ReadLongProperty(c, eCPWarrantStrikePrice, 0); }
LONG GetExchangeRatio(const CVeskCommodity* c) { return ReadLongProperty(c, eCPExchangeRatio, 0); }
LONG GetWarrantLimitPrice(const CVeskCommodity* c) { return ReadLongProperty(c, eCPWarrantLimitPrice, 0); }
LONG GetCapital(const CVeskCommodity* c) { return ReadLongProperty(c, eCPCapital, 0); }
BOOL IsStopMarginTrade(const CVeskCommodity* c) { return ReadBoolProperty(c, eCPStopMarginTrade); }
BOOL IsStopShortTrade(const CVeskCommodity* c) { return ReadBoolProperty(c, eCPStopShortTrade); }
BOOL IsStockDayTrading(const CVeskCommodity* c) { return ReadBoolProperty(c, eCPStockDayTrading); }
BOOL IsStockDayTradingX(const CVeskCommodity* c) { return ReadBoolProperty(c, eCPStockDayTradingX); }
BOOL IsStopBusiness(const CVeskCommodity* c) { return PropertyEquals(c, eCPStopBusiness, 1); }
BOOL IsNoDiffStock(const CVeskCommodity* c) { return ReadBoolProperty(c, eCPNoDiffStock); }
LONG GetOfferPrice(const CVeskCommodity* c) { return ReadLongProperty(c, eCPOfferPrice, kNoValue); }
CString GetCurrency(const CVeskCommodity* c) { return ReadTextProperty(c, eCPCurrency, "-"); }

LONG GetTradeUnit(const CVeskCommodity* c) {
  if (c && c->GetType() == eMarketREG && GetStockType(c) == 11) return 10;
  return GetTradeUnit_PushServer(c);
}

CString GetTradeUnitString(const CVeskCommodity* c, int shortForm) {
  if (!c) return CString();
  int type = c->GetType();
  if (type == eMarketREG && GetStockType(c) == 11) return shortForm ? "錢" : "兩";
  if (type >= 1 && type <= 7) return shortForm ? "股" : "張";
  if (type == 8 || type == 9 || (type >= 16 && type <= 21)) return "股";
  if ((type >= 10 && type <= 15) || type == 24) return "口";
  return CString();
}

BOOL IsWarrantStock(const CVeskCommodity* c) { return IsTaiwanStockMarket(c) && StockTypeIs(c, 9, 29); }
BOOL IsCattleWarrant(const CVeskCommodity* c) { return IsWarrantStock(c) && SymbolEndsWith(c, 'C'); }
BOOL IsBearWarrant(const CVeskCommodity* c) { return IsWarrantStock(c) && SymbolEndsWith(c, 'B'); }
BOOL IsCattleWarrantEx(const CVeskCommodity* c) { return IsWarrantStock(c) && SymbolEndsWith(c, 'X'); }
BOOL IsBearWarrantEx(const CVeskCommodity* c) { return IsWarrantStock(c) && SymbolEndsWith(c, 'Y'); }

BOOL IsCallWarrants(const CVeskCommodity* c) {
  if (!IsTaiwanStockMarket(c)) return FALSE;
  if (IsCattleWarrant(c) || IsCattleWarrantEx(c)) return TRUE;
  if (!IsWarrantStock(c) || c->GetSymbolLength() != 6) return FALSE;
  char last = c->GetSymbol()[5];
  return last == 'F' || (last >= '0' && last <= '9');
}

BOOL IsPutWarrants(const CVeskCommodity* c) {
  if (!IsTaiwanStockMarket(c)) return FALSE;
  if (IsBearWarrant(c) || IsBearWarrantEx(c)) return TRUE;
  if (!IsWarrantStock(c) || c->GetSymbolLength() != 6) return FALSE;
  char last = c->GetSymbol()[5];
  return last == 'P' || last == 'Q';
}

BOOL IsBeneficiaryStock(const CVeskCommodity* c) { return FundSymbolBetween(c, "000101", "004999"); }
BOOL IsIndexFundStock(const CVeskCommodity* c) { return FundSymbolBetween(c, "005001", "009999"); }
BOOL IsDRStock(const CVeskCommodity* c) { return IsTaiwanStockMarket(c) && StockTypeIs(c, 10, 30); }
BOOL IsCBStock(const CVeskCommodity* c) { return IsTaiwanStockMarket(c) && GetStockType(c) == 37; }

BOOL IsStockFuture(const CVeskCommodity* c) {
  if (!c) return FALSE;
  int type = c->GetType();
  bool futures = type == eMarketFUT || type == eMarketTFS || type == eMarketFUT2 || type == eMarketTFS2;
  return futures && GetStockType(c) == 40;
}

BOOL IsStockOption(const CVeskCommodity* c) {
  if (!c) return FALSE;
  int isIndex = 0;
  return GetUnderlyingIsTWIndex(c, isIndex) && isIndex ? FALSE : TRUE;
}

BOOL IsHKWarrantStock(const CVeskCommodity* c) {
  if (!c || c->GetType() != eMarketHKS) return FALSE;
  CString symbol = c->GetSymbol();
  symbol.Replace(".HK", "");
  long number = std::strtol(symbol, nullptr, 10);
  return (number >= 10000 && number <= 29999) || (number >= 57000 && number <= 69999) ||
         (number >= 89000 && number <= 89999);
}

BOOL IsAHStock_SH(const CVeskCommodity* c) {
  return c && c->GetType() == eMarketSHS && ReadBoolProperty(c, eCPAHStockSH);
}

BOOL IsWarrantUnderlyStock(const CVeskCommodity* c) {
  return IsTaiwanStockMarket(c) && ReadLongProperty(c, eCPWarrantUnderlying, kNoReference) != kNoReference;
}

BOOL GetIsTWNCommodity(const CVeskCommodity* c) { return c && std::strncmp(c->GetID(), "TWN", 3) == 0; }

CString GetDisplaySymbol(const CVeskCommodity* c) {
  if (!c) return CString();
  CString symbol = c->GetSymbol();
  if (c->GetType() == eMarketHKS && symbol.GetLength() < 8 && symbol.GetLength() >= 3) {
    CString shown;
    shown.Format("%05d.HK", static_cast<int>(std::strtol(symbol.Left(symbol.GetLength() - 3), nullptr, 10)));
    return shown;
  }
  return symbol;
}

BOOL IsNeedShortVolumeFormat(const CVeskCommodity* c) {
  if (!c) return FALSE;
  int type = c->GetType();
  return (type >= 16 && type <= 21) || type == 23;
}

BOOL IsNeedShortPriceFormat(const CVeskCommodity* c) {
  if (!c) return FALSE;
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  switch (c->GetType()) {
    case eMarketHKI:
    case eMarketHKS: return settings.IsEnableHKShortenPrice() ? TRUE : FALSE;
    case eMarketSHI:
    case eMarketSHS: return settings.IsEnableSHShortenPrice() ? TRUE : FALSE;
    case eMarketSZI:
    case eMarketSZS: return settings.IsEnableSZShortenPrice() ? TRUE : FALSE;
    case eMarketINT: return settings.IsEnableINTShortenPrice() ? TRUE : FALSE;
    default: return settings.IsEnableTWShortenPrice() ? TRUE : FALSE;
  }
}

BOOL CanShowShortName(const CVeskCommodity* c) {
  if (!c) return FALSE;
  int type = c->GetType();
  return (type >= 1 && type <= 4) || type == 10 || type == 12 || type == 13 || type == 15;
}

BOOL GetCurrencyIsTWD(const CVeskCommodity* c) {
  if (!c) return FALSE;
  CString code = GetCurrency(c);
  return code.IsEmpty() || code.CompareNoCase("-") == 0;
}

CString GetCurrencyName(const CVeskCommodity* c) { return CurrencyWord(c, false); }
CString GetShortCurrencyName(const CVeskCommodity* c) { return CurrencyWord(c, true); }

char CalcISINCodeCheckDigit(const char* code) {
  if (!code || std::strlen(code) != 11) return 0;
  char digits[22];
  size_t count = 0;
  if (!IsinDigits(code, 11, digits, count)) return 0;
  int sum = 0;
  for (size_t i = 0; i < count; ++i) {
    int digit = digits[count - 1 - i] - '0';
    if (i % 2 == 0) {
      digit *= 2;
      digit = digit / 10 + digit % 10;
    }
    sum += digit;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

BOOL IsValidISINCode(const char* code) {
  if (!code || std::strlen(code) != 12) return FALSE;
  for (int i = 0; i < 2; ++i) {
    if (code[i] < 'A' || code[i] > 'Z') return FALSE;
  }
  for (int i = 2; i < 11; ++i) {
    bool ok = (code[i] >= 'A' && code[i] <= 'Z') || (code[i] >= '0' && code[i] <= '9');
    if (!ok) return FALSE;
  }
  if (code[11] < '0' || code[11] > '9') return FALSE;
  char first[12];
  std::memcpy(first, code, 11);
  first[11] = 0;
  return CalcISINCodeCheckDigit(first) == code[11] ? TRUE : FALSE;
}

}  // namespace CommodityHelper
