#include "CommodityFuturesHelper.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelperContext.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "NumberDisplayFormat.h"
#include "VeskTextHelpers.h"
#include "platform/CodePage.h"

namespace CommodityHelper {

namespace {

constexpr uint32_t kNoFuturesId = 0xFFFFFFFFu;
constexpr uint32_t kRelatedKeyTW = 22356;  // "TW", first character in the low byte

bool IsOptionMarket(const CVeskCommodity* c) {
  return c && (c->GetType() == eMarketTFO || c->GetType() == eMarketTFO2);
}

bool IsFuturesMarket(const CVeskCommodity* c) {
  if (!c) return false;
  int type = c->GetType();
  return type == eMarketFUT || type == eMarketTFS || type == eMarketFUT2 || type == eMarketTFS2;
}

CString SectorNameOf(const CVeskCommodity* c) {
  const CVeskCommodityGroupRepository* groups = GetGroupRepository();
  if (!c || !groups) return CString();
  const CVeskCommodityGroup* group = groups->GetSectorGroup(c->GetType(), GetSector(c));
  return group ? CString(group->GetName()) : CString();
}

bool HasRelatedOption(const CVeskCommodity* c) {
  LONG option = 0;
  return c && c->GetProperty(eCPRelativeOption, &option) && static_cast<uint32_t>(option) != kNoFuturesId;
}

int TwoDigits(const CString& text, int first) {
  if (text.GetLength() < first + 2) return -1;
  char a = text[first], b = text[first + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

// The stock future's underlying: its product mapped through the futures-to-underlying index.
bool MappedUnderlying(const CVeskCommodity* c, CString& symbol) {
  const CVeskCommodityGroupRepository* groups = GetGroupRepository();
  CString raw = ReadTextProperty(c, eCPUnderlyingSymbol, "");
  return groups && groups->GetFutureRelatedUnderlyingSymbol(raw, symbol);
}

}  // namespace

char FutureMonthLetter(int month) {
  static constexpr char kLetters[] = "FGHJKMNQUVXZ";
  return month >= 1 && month <= 12 ? kLetters[month - 1] : 0;
}

char OrderMonthLetter(int month) { return month >= 1 && month <= 12 ? static_cast<char>('A' + month - 1) : 0; }

CString GetUnderlyingSymbol(const CVeskCommodity* c) {
  if (!c) return CString();
  CString symbol = ReadTextProperty(c, eCPUnderlyingSymbol, "");
  if (FindCommodityIDBySymbol(symbol) != kNoFuturesId) return symbol;
  // Not a commodity: the continuous contract of the product.
  int t2 = symbol.Find(".T2");
  CString result;
  if (t2 > 0) result.Format("%s1.T2", symbol.Left(t2).GetString());
  else result.Format("%s1", symbol.GetString());
  return result;
}

BOOL GetUnderlyingIsTWIndex(const CVeskCommodity* c, int& isIndex) {
  if (!c) return FALSE;
  int type = c->GetType();
  if (type != eMarketFUT && type != eMarketTFO && type != eMarketFUT2 && type != eMarketTFO2) return FALSE;
  const CVeskCommodity* underlying = FindCommodityBySymbol(GetUnderlyingSymbol(c));
  if (!underlying) return FALSE;
  isIndex = underlying->GetType() != eMarketTSE && underlying->GetType() != eMarketOTC ? 1 : 0;
  return TRUE;
}

uint32_t GetIsHaveRelativeOption(const CVeskCommodity* c) {
  return static_cast<uint32_t>(ReadLongProperty(c, eCPRelativeOption, static_cast<LONG>(kNoFuturesId)));
}

uint32_t GetIsHaveRelativeFuture(const CVeskCommodity* c) {
  return static_cast<uint32_t>(ReadLongProperty(c, eCPRelativeFuture, static_cast<LONG>(kNoFuturesId)));
}

BOOL GetTFOInfo(const CVeskCommodity* c, LONG& month, LONG& strike, unsigned char& callPut) {
  if (!IsOptionMarket(c)) return FALSE;
  CString series;
  series.Format("%d", static_cast<int>(GetContractSerise(c)));
  if (series.GetLength() > 2) month = std::strtol(series.Right(2), nullptr, 10);
  strike = GetStrikePrice(c);
  callPut = GetCallPut(c);
  return TRUE;
}

CString GetTFOCommodityName(const CVeskCommodity* c) {
  if (!c) return CString();
  if (!IsOptionMarket(c)) return c->GetName();
  LONG month = 0, strike = 0;
  unsigned char callPut = 0;
  GetTFOInfo(c, month, strike, callPut);
  LONG dot = GetStrikePriceDot(c);
  CString strikeText;
  VeskUtility::NumberFormatA(strikeText, strike, dot, VeskUtility::DotToDivisor(dot), 0);
  CString name;
  name.Format("%s %d月 %s %c", SectorNameOf(c).GetString(), static_cast<int>(month), strikeText.GetString(),
              callPut);
  return name;
}

BOOL GetTFOStockName(const CVeskCommodity* c, CString& out) {
  if (!IsOptionMarket(c)) {
    out.Empty();
    return FALSE;
  }
  out.Format("%s %s %s%d", SectorNameOf(c).GetString(), GetContractDate(c).GetString(),
             GetCallPut(c) == 'C' ? "買權" : "賣權", static_cast<int>(GetStrikePrice(c)));
  return TRUE;
}

BOOL MakeTFOCallPutExchangeSymbol(const CVeskCommodity* c, CString& out) {
  out.Empty();
  LONG month = 0, strike = 0;
  unsigned char callPut = 0;
  if (!GetTFOInfo(c, month, strike, callPut)) return FALSE;
  out = c->GetSymbol();
  char letter;
  if (callPut == 'C') letter = 'M';
  else if (callPut == 'P') letter = 'A';
  else return FALSE;
  if (month < 1 || month > 12) return FALSE;
  letter = static_cast<char>(letter + month - 1);
  if (out.GetLength() <= 1) return FALSE;
  out.SetAt(out.GetLength() - 2, letter);
  return TRUE;
}

BOOL MakeFutureCalvenorSymbol(const char* productCode, CString contractDate, CString& out) {
  if (contractDate.GetLength() < 6) {
    out.Empty();
    return FALSE;
  }
  int month = TwoDigits(contractDate, 4);
  char letter = FutureMonthLetter(month);
  if (!letter) {
    out.Empty();
    return FALSE;
  }
  char quarter = month == 3 ? '3' : month == 6 ? '6' : month == 9 ? '9' : month == 12 ? 'W' : 0;
  const char* product = productCode ? productCode : "";
  CString symbol;
  symbol.Format("%s%c", product, letter);
  symbol.Replace(".T2", "");
  if (!quarter) {
    out = symbol;
    return TRUE;
  }
  const CVeskCommodity* contract = FindCommodityBySymbol(symbol);
  if (!contract) return FALSE;
  if (GetContractDate(contract) != contractDate) {
    symbol.Format("%s%c", product, quarter);
    if (symbol.Find(".T2") >= 0) {
      symbol.Replace(".T2", "");
      symbol += ".T2";
    }
  }
  out = symbol;
  return TRUE;
}

CString GetFutureIDByTargetMonth(CString productSymbol, CString month) {
  if (month.GetLength() != 2) return CString();
  int number = TwoDigits(month, 0);
  if (number < 1 || number > 12) return CString();
  const CVeskCommodityGroupRepository* groups = GetGroupRepository();
  const CVeskCommodityGroup* group = groups ? groups->FindRelatedGroupBySymbol(7, kRelatedKeyTW, productSymbol) : nullptr;
  const CVeskCommodity* first = group ? FindCommodity(group->GetAt(0)) : nullptr;
  if (!first) return CString();
  CString symbol = first->GetSymbol();
  CString result;
  result.Format("%sF%c", symbol.Left(symbol.GetLength() - 1).GetString(), FutureMonthLetter(number));
  return result;
}

BOOL GetTradeFutureSymbol(const CVeskCommodity* c, CString& out) {
  if (!c || c->GetEasyIDLength() < 5) return FALSE;
  CString easy = c->GetEasyID();
  CString tail = easy.Right(2);
  if (tail == "00") return FALSE;
  int n = static_cast<int>(std::strtol(tail, nullptr, 10));
  CString date = GetContractDate(c);
  if (date.GetLength() <= 5) return FALSE;
  CString product = GetCommId(c);
  if (n == 13 || n == 14 || date.GetLength() > 6) {
    char letter = OrderMonthLetter(TwoDigits(date, 4));
    if (!letter) return FALSE;
    out.Format("%s%c%c", product.Left(3).GetString(), letter, date[3]);
  } else {
    out.Format("%s%c", product.GetString(), date[3]);
  }
  return TRUE;
}

uint32_t GetCommodityIDByTradeSymbol(const CString& tradeSymbol) {
  if (tradeSymbol.GetLength() < 5) return kNoFuturesId;
  const CVeskCommodityRepository* repository = GetRepository();
  if (!repository) return kNoFuturesId;
  uint32_t id = repository->QueryCommodityIDByID(tradeSymbol.Left(4));
  if (id != kNoFuturesId) return id;
  char third = tradeSymbol[2];
  if (third >= '1' && third <= '5') return repository->QueryCommodityIDByID(tradeSymbol.Left(3));
  return kNoFuturesId;
}

CString GetFutureSymbolForAccounting(const CString& symbol) {
  CString result = symbol;
  if (result.Left(4) == "FIRH") result.Replace("FIRH", "FIRHF");
  else if (result.Left(4) == "FIRT") result.Replace("FIRT", "FIRTF");
  CString trimmed = symbol;
  trimmed.Trim();
  if (trimmed.GetLength() < 4 && !result.IsEmpty()) result.Truncate(result.GetLength() - 1);
  return result;
}

BOOL ChekIsHaveRelativeOption(const CVeskCommodity* c) {
  if (!IsFuturesMarket(c)) return FALSE;
  if (IsStockFuture(c)) {
    CString stock;
    if (!MappedUnderlying(c, stock)) return FALSE;
    return HasRelatedOption(FindCommodityBySymbol(stock)) ? TRUE : FALSE;
  }
  CString symbol = GetUnderlyingSymbol(c);
  const CVeskCommodity* underlying = FindCommodityBySymbol(symbol);
  if (!underlying) return FALSE;
  if (symbol.Left(4) == "FITG" || symbol.Left(5) == "FIRHF" || symbol.Left(5) == "FIRTF") return TRUE;
  return HasRelatedOption(underlying) ? TRUE : FALSE;
}

CString GetRelativeOptionSectorName(const CVeskCommodity* c) {
  if (!IsFuturesMarket(c)) return CString();
  bool stockFuture = GetStockType(c) == 40;
  CString symbol;
  if (stockFuture) {
    if (!MappedUnderlying(c, symbol)) return CString();
  } else {
    symbol = GetUnderlyingSymbol(c);
  }
  const CVeskCommodity* underlying = FindCommodityBySymbol(symbol);
  if (!HasRelatedOption(underlying)) return CString();
  const CVeskCommodity* option = FindCommodity(GetIsHaveRelativeOption(underlying));
  const CVeskCommodityGroupRepository* groups = GetGroupRepository();
  const CVeskCommodityGroup* sector = option && groups ? groups->GetSectorGroup(eMarketTFO, GetSector(option)) : nullptr;
  if (!sector) return CString();
  CString sectorSymbol = sector->GetSymbol();
  if (!stockFuture && sectorSymbol.GetLength() == 3) sectorSymbol.SetAt(2, 'O');
  return sectorSymbol + "選";
}

CString GetRelativeFutureSectorName(const CVeskCommodity* c) {
  if (!c || c->GetType() != eMarketTFO) return CString();
  int isIndex = 0;
  if (!GetUnderlyingIsTWIndex(c, isIndex)) return CString();
  const CVeskCommodity* target = FindCommodityBySymbol(GetUnderlyingSymbol(c));
  if (target && !isIndex) target = FindCommodity(GetIsHaveRelativeFuture(target));
  if (!target) return CString();
  return CString(target->GetID()).Left(3) + "期";
}

CString SetCommditySectorSymbol(const CVeskCommodity* c, CString& sectorName, CString& sectorSymbol) {
  if (!c) return CString();
  const char* suffix = "";
  const CVeskCommodity* stock = c;
  if (GetIsODDingCommodity(c)) {
    stock = FindCommodity(GetConvertCommodity_ToStockID(c->GetCommodityID()));
    if (!stock) return CString();
    suffix = "(零)";
  }
  const CVeskCommodityGroupRepository* groups = GetGroupRepository();
  const CVeskCommodityGroup* sector = groups ? groups->GetSectorGroup(stock->GetType(), GetSector(stock)) : nullptr;
  sectorName = sector ? sector->GetName() : "";
  sectorSymbol = sector ? sector->GetSymbol() : "";
  CString result;
  result.Format("%s %s%s", sectorSymbol.GetString(), sectorName.GetString(), suffix);
  return result;
}

BOOL GetTFOSectorNameBindUSymbol(uint32_t sectorIndex, CString& out, int& isIndex, EMarketType market) {
  out.Empty();
  const CVeskCommodityGroupRepository* groups = GetGroupRepository();
  const CVeskCommodityGroup* sector = groups ? groups->GetSectorGroup(market, sectorIndex) : nullptr;
  const CVeskCommodity* first = sector ? FindCommodity(sector->GetAt(0)) : nullptr;
  int flag = 0;
  if (!first || !GetUnderlyingIsTWIndex(first, flag)) return FALSE;
  isIndex = flag;
  if (flag) {
    out.Format("%s  %s", sector->GetSymbol(), sector->GetName());
    return TRUE;
  }
  CString name = sector->GetName();
  VeskUtility::CommodityNameFormatA(name);
  // Five columns as the name is shown, a Chinese character counting two.
  if (Platform::Big5Width(std::string_view(name.GetString(), static_cast<size_t>(name.GetLength()))) == 5) name += " ";
  VeskUtility::GetOptionSectorNameAddUndlySymbol(GetUnderlyingSymbol(first), name);
  out = name;
  return TRUE;
}

}  // namespace CommodityHelper
