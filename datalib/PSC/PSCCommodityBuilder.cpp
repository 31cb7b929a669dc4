#include "PSCCommodityBuilder.h"

#include <cstring>
#include <memory>

#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "PSCCommodityCfg.h"
#include "PSCCommodityProfilePrefetch.h"
#include "PSCCommodityProfileReader.h"
#include "PSCFetchCommodityProfile.h"
#include "PSCTrace.h"
#include "ValueParsing.h"
#include "VeskTextHelpers.h"
#include "platform/FileSystem.h"
#include "VeskDataInterface.h"

namespace PSC {

namespace {

constexpr LONG kBuilderNoValue = static_cast<LONG>(0x80000001);

bool BuilderStartsWith(const CString& text, const char* prefix) {
  return std::strncmp(text.GetString(), prefix, std::strlen(prefix)) == 0;
}

bool BuilderEndsWith(const CString& text, const char* suffix) {
  const int length = static_cast<int>(std::strlen(suffix));
  return text.GetLength() >= length && text.Right(length) == suffix;
}

// An easy identifier survives only when it begins with ".".
CString BuilderDotRule(const CString& easyId) { return BuilderStartsWith(easyId, ".") ? easyId : CString(); }

void BuilderSetPriceGroup(CVeskCommodity* c, const SCommodityProfile& r) {
  c->SetProperty(eCPRefPrice, static_cast<LONG>(r.RefPrice));
  c->SetProperty(eCPCeilingPrice, static_cast<LONG>(r.CeilingPrice));
  c->SetProperty(eCPFloorPrice, static_cast<LONG>(r.FloorPrice));
  c->SetProperty(eCPPrevVolume, static_cast<LONG>(r.PrevVolume));
}

void BuilderSetWarrantGroup(CVeskCommodity* c, const SCommodityProfile& r) {
  c->SetProperty(eCPStockType, static_cast<LONG>(r.StockType));
  c->SetProperty(eCPTargetSymbol, r.TargetSymbol.GetString());
  c->SetProperty(eCPWarrantBeginDate, static_cast<LONG>(r.WarrantBeginDate));
  c->SetProperty(eCPWarrantDateLine, static_cast<LONG>(r.WarrantDateLine));
  c->SetProperty(eCPWarrantStrikePrice, static_cast<LONG>(r.WarrantStrikePrice));
  c->SetProperty(eCPExchangeRatio, static_cast<LONG>(r.ExchangeRatio));
  c->SetProperty(eCPWarrantLimitPrice, static_cast<LONG>(r.WarrantLimitPrice));
  c->SetProperty(eCPCapital, static_cast<LONG>(r.Capital));
}

void BuilderSetClearedFlags(CVeskCommodity* c) {
  for (ECommodityProperty id :
       {eCPStockDayTrading, eCPStopMarginTrade, eCPStopShortTrade, eCPStockDayTradingX, eCPNewStock, eCPNoDiffStock}) {
    c->SetProperty(id, false);
  }
}

void BuilderSetClosingGroup(CVeskCommodity* c, const SCommodityProfile& r) {
  c->SetProperty(eCPCurrency, r.Currency.GetString());
  c->SetProperty(eCPOfferPrice, static_cast<LONG>(r.OfferPrice));
}

// The open and close times of the market's session, where its profile holds them.
void BuilderSetSessionHours(const CPSCCommodityBuilder& builder, CVeskCommodity* c, int32_t market) {
  LONG time = 0;
  if (builder.QueryMarketProfile(market, 1, time)) c->SetProperty(eCPOpenTime, time);
  if (builder.QueryMarketProfile(market, 2, time)) c->SetProperty(eCPCloseTime, time);
}

// The groups most kinds set alike, in this order: warrant terms, cleared trading flags, currency and offer.
void BuilderSetCommonGroups(CVeskCommodity* c, const SCommodityProfile& r) {
  BuilderSetWarrantGroup(c, r);
  BuilderSetClearedFlags(c);
  BuilderSetClosingGroup(c, r);
}

// The near and far legs of a spread symbol; false for a length without legs.
bool BuilderSpreadLegs(const CString& symbol, CString& nearLeg, CString& farLeg) {
  if (symbol.GetLength() == 5) {
    nearLeg = symbol.Left(4);
    farLeg = symbol.Left(3) + symbol.Right(1);
    return true;
  }
  if (symbol.GetLength() == 6) {
    auto shorten = [](const CString& part) {
      const int value = std::atoi(part.GetString());
      return value != 0 && value % 11 == 0 ? part.Left(1) : part;
    };
    const CString prefix = symbol.Left(2);
    nearLeg = prefix + shorten(symbol.Mid(2, 2));
    farLeg = prefix + shorten(symbol.Mid(4, 2));
    return true;
  }
  return false;
}

// The underlying of a day future: the symbol without its last character, or the whole symbol for
// a continuous contract (easy identifier of at least 4 characters ending in "00").
CString DayFuturesUnderlying(const CString& symbol, const CString& easyId) {
  if (easyId.GetLength() >= 4 && BuilderEndsWith(easyId, "00")) return symbol;
  return symbol.GetLength() > 0 ? symbol.Left(symbol.GetLength() - 1) : symbol;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t BuilderDaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool BuilderSplitDate(LONG date, int& year, int& month, int& day) {
  year = date / 10000;
  month = date / 100 % 100;
  day = date % 100;
  return year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

CPSCCommodityBuilder::CPSCCommodityBuilder(CVeskCommodityRepository& commodities,
                                           CVeskCommodityGroupRepository& groups)
    : m_commodities(commodities), m_groups(groups) {}

CPSCCommodityBuilder::~CPSCCommodityBuilder() { FreeData(); }

void CPSCCommodityBuilder::SetMarketProfile(int32_t marketType, LONG date, LONG openTime, LONG closeTime) {
  if (!IsValidMarketType(marketType)) return;
  m_marketDates[marketType] = {date, openTime, closeTime};
}

BOOL CPSCCommodityBuilder::QueryMarketProfile(int32_t marketType, int32_t column, LONG& value) const {
  if (!IsValidMarketType(marketType)) return FALSE;
  const SMarketDates& dates = m_marketDates[marketType];
  switch (column) {
    case 0:
      value = dates.date;
      return TRUE;
    case 1:
      value = dates.openTime;
      return TRUE;
    case 2:
      value = dates.closeTime;
      return TRUE;
    default:
      return FALSE;
  }
}

void CPSCCommodityBuilder::ClearStartupMaps() {
  m_mapOptionsByProduct.clear();
  m_mapUnderlyingIds.clear();
  m_lstStockFuturesGroups.clear();
  m_mapStockRelatedGroupIndex.clear();
  m_lstCBWarrants.clear();
}

void CPSCCommodityBuilder::FreeData() {
  ClearStartupMaps();
  std::unique_lock lock(m_keyLock);
  m_mapServerKeyById.clear();
  m_mapIdByServerKey.clear();
}

void CPSCCommodityBuilder::MapCommodityServerKey(uint32_t commodityId, uint32_t serverKey) {
  std::unique_lock lock(m_keyLock);
  m_mapServerKeyById[commodityId] = serverKey;
  m_mapIdByServerKey[serverKey] = commodityId;
}

uint32_t CPSCCommodityBuilder::QueryCommodityIDByServerKey(uint32_t serverKey) const {
  std::shared_lock lock(m_keyLock);
  auto it = m_mapIdByServerKey.find(serverKey);
  return it == m_mapIdByServerKey.end() ? kNoCommodityID : it->second;
}

uint32_t CPSCCommodityBuilder::QueryServerKeyByCommodityID(uint32_t commodityId) const {
  std::shared_lock lock(m_keyLock);
  auto it = m_mapServerKeyById.find(commodityId);
  return it == m_mapServerKeyById.end() ? kNoCommodityID : it->second;
}

LONG CPSCCommodityBuilder::DaysFromMarketDate(int32_t marketType, LONG date) const {
  LONG marketDate = 0;
  if (!QueryMarketProfile(marketType, 0, marketDate) || marketDate <= 0) return 0;
  int y1, m1, d1, y2, m2, d2;
  if (!BuilderSplitDate(marketDate, y1, m1, d1) || !BuilderSplitDate(date, y2, m2, d2)) return 0;
  return static_cast<LONG>(BuilderDaysFromCivil(y2, m2, d2) - BuilderDaysFromCivil(y1, m1, d1));
}

CString CPSCCommodityBuilder::FormatCommodityLabel(const char* name, const char* secondName,
                                                   const std::deque<CString>& symbols) const {
  if (symbols.empty()) return CString();
  const CVeskCommodity* first = m_commodities.FindCommodity(m_commodities.QueryCommodityIDBySymbol(symbols.front()));
  CString formatted(name ? name : "");
  if (!first) return formatted;
  const CString code = CString(first->GetID()).Left(3);
  VeskUtility::CommodityNameFormatA(formatted);
  // Lengths count characters as the system's display does: a Chinese character is one.
  auto characters = [](const CString& text) {
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i) count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return count;
  };
  CString label;
  CString second(secondName ? secondName : "");
  if (!second.IsEmpty()) {
    const int secondLength = characters(second);
    if (secondLength == 5) second += " ";
    else if (secondLength != 6) second += "　";
    const int nameLength = characters(formatted);
    if (nameLength == 7) formatted += " ";
    else if (nameLength != 8) formatted += "　";
    label.Format("%s %s(%s)", second.GetString(), formatted.GetString(), code.GetString());
  } else {
    formatted += characters(formatted) == 3 ? "　　 " : "　";
    label.Format("%s(%s)", formatted.GetString(), code.GetString());
  }
  return label;
}

// ---- commodities -------------------------------------------------------------------------------

CVeskCommodity* CPSCCommodityBuilder::AddCommodity(EMarketType type, const SCommodityProfile& r, const char* symbol,
                                                   const char* name, const char* idText, const char* easyId,
                                                   size_t properties) {
  const uint32_t commodityId = static_cast<uint32_t>(r.SysId) << 16 | static_cast<uint32_t>(type);
  CVeskCommodity* commodity = nullptr;
  if (!m_commodities.AddCommodity(type, commodityId, symbol, name, idText, easyId, r.Dot, &commodity)) return nullptr;
  commodity->ReserveProperties(properties);
  return commodity;
}

uint32_t CPSCCommodityBuilder::Finish(CVeskCommodity* commodity, const SCommodityProfile& r) {
  MapCommodityServerKey(commodity->GetCommodityID(), static_cast<uint32_t>(r.UniqueId));
  return commodity->GetCommodityID();
}

uint32_t CPSCCommodityBuilder::InsertCommodityFromProfile(const SCommodityProfile* record) {
  if (!m_pCfg || !record) return kNoCommodityID;
  const SCommodityProfile& r = *record;
  const EMarketType type = MarketIdToMarketType(r.MarketId);
  switch (type) {
    case eMarketTSEI:
    case eMarketOTCI:
    case eMarketNTWI:
    case eMarketOTCNTWI:
      return InsertTWIndexCommodity(r, type);
    case eMarketTSE:
    case eMarketOTC:
    case eMarketREG:
    case eMarketTSE_ODD:
    case eMarketOTC_ODD:
      return InsertTWStockCommodity(r, type);
    case eMarketFUT:
      return InsertTWFuturesCommodity(r);
    case eMarketTFO:
    case eMarketTFO2:
      return InsertTWOptionCommodity(r, type);
    case eMarketTFS:
    case eMarketTFS2:
      return InsertTWSpreadCommodity(r, type);
    case eMarketFUT2:
      return InsertTWFutures2Commodity(r);
    case eMarketHKI:
    case eMarketSHI:
    case eMarketSZI:
      return InsertForeignIndexCommodity(r, type);
    case eMarketHKS:
    case eMarketSHS:
    case eMarketSZS:
      return InsertHKStockCommodity(r, type);
    case eMarketABULA:
      return InsertCanonicalCommodity(r, type, 39);
    case eMarketINT:
      // Two exchanges of this market are never shown.
      if (r.StrikePriceDot == 48 || r.StrikePriceDot == 49) return kNoCommodityID;
      return InsertCanonicalCommodity(r, type, 48);
    case eMarketGFT:
      return InsertGFTCommodity(r);
    default:
      return kNoCommodityID;
  }
}

uint32_t CPSCCommodityBuilder::InsertTWIndexCommodity(const SCommodityProfile& r, EMarketType type) {
  CString easy = r.EasyId;
  if (!easy.IsEmpty() && !BuilderStartsWith(easy, ".")) easy = type == eMarketNTWI || type == eMarketOTCNTWI ? r.Symbol : "";
  const CString& name = r.SecondName.IsEmpty() ? r.Name : r.SecondName;
  CVeskCommodity* c = AddCommodity(type, r, r.Symbol, name, r.Symbol, easy, 13);
  if (!c) return kNoCommodityID;
  c->SetProperty(eCPSecondName, r.Name.GetString());
  c->SetProperty(eCPTradeUnit, static_cast<LONG>(r.TradeUnit));
  BuilderSetPriceGroup(c, r);
  c->SetProperty(eCPStockType, static_cast<LONG>(r.StockType));
  c->SetProperty(eCPNewStock, false);
  c->SetProperty(eCPNoDiffStock, false);
  BuilderSetClosingGroup(c, r);
  const SIndexCfgLine* entries = m_pCfg->GetIndexEntries(r.MarketId);
  const uint32_t count = m_pCfg->GetIndexEntryCount(r.MarketId);
  for (uint32_t i = 0; entries && i < count; ++i) {
    if (entries[i].Symbol == r.Symbol) {
      c->SetProperty(eCPIndexShortName, entries[i].ShortName.GetString());
      c->SetProperty(eCPIndexMark, entries[i].Mark.GetString());
      break;
    }
  }
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::InsertTWStockCommodity(const SCommodityProfile& r, EMarketType type) {
  CString name = r.SecondName.IsEmpty() ? r.Name : r.SecondName;
  if (BuilderStartsWith(r.Symbol, "U")) name += "(零)";
  CVeskCommodity* c = AddCommodity(type, r, r.Symbol, name, r.Symbol, BuilderDotRule(r.EasyId), 27);
  if (!c) return kNoCommodityID;
  c->SetProperty(eCPSecondName, r.Name.GetString());
  c->SetProperty(eCPRefPrice, static_cast<LONG>(r.RefPrice));
  c->SetProperty(eCPPrevVolume, static_cast<LONG>(r.PrevVolume));
  // A ceiling of 9995 in the commodity's dot with a floor of 1 means the stock has no limits.
  if (static_cast<int64_t>(r.CeilingPrice) == static_cast<int64_t>(c->GetDivisor()) * 9995 && r.FloorPrice == 1) {
    c->SetProperty(eCPCeilingPrice, kBuilderNoValue);
    c->SetProperty(eCPFloorPrice, kBuilderNoValue);
  } else {
    c->SetProperty(eCPCeilingPrice, static_cast<LONG>(r.CeilingPrice));
    c->SetProperty(eCPFloorPrice, static_cast<LONG>(r.FloorPrice));
  }
  c->SetProperty(eCPTradeUnit, static_cast<LONG>(r.TradeUnit));
  c->SetProperty(eCPAlteredTradingMethod, r.IsAlteredTradingMethod != 0);
  c->SetProperty(eCPShortSaleFlags, static_cast<LONG>(r.TradingStatus));
  c->SetProperty(eCPTWWarningStatus, static_cast<LONG>(r.WarningStatus));
  c->SetProperty(eCPWarningStatusEx, static_cast<LONG>(r.WarningStatusEx));
  BuilderSetWarrantGroup(c, r);
  c->SetProperty(eCPStockDayTrading, VeskUtility::CheckTenToTwoBitCode(r.StockTradingInfo, 0) != 0);
  c->SetProperty(eCPStopMarginTrade, VeskUtility::CheckTenToTwoBitCode(r.StockTradingInfo, 1) != 0);
  c->SetProperty(eCPStopShortTrade, VeskUtility::CheckTenToTwoBitCode(r.StockTradingInfo, 2) != 0);
  c->SetProperty(eCPStockDayTradingX, VeskUtility::CheckTenToTwoBitCode(r.StockTradingInfo, 3) != 0);
  if (r.WarrantDateLine != 0) c->SetProperty(eCPDayRemain, DaysFromMarketDate(type, r.WarrantDateLine));
  c->SetProperty(eCPNewStock, false);
  c->SetProperty(eCPNoDiffStock, false);
  BuilderSetClosingGroup(c, r);
  return Finish(c, r);
}

void CPSCCommodityBuilder::SetDayCount(CVeskCommodity* c, const SCommodityProfile& r, EMarketType type,
                                       int dayRemainOffset) {
  if (r.WarrantDateLine != 0) {
    c->SetProperty(eCPDayRemain, DaysFromMarketDate(type, r.WarrantDateLine));
  } else if (dayRemainOffset > 0) {
    c->SetProperty(eCPDayRemain, static_cast<LONG>(static_cast<int64_t>(r.DayRemain) + dayRemainOffset));
  } else {
    c->SetProperty(eCPDayRemain, static_cast<LONG>(r.DayRemain < 0 ? r.DayRemain + 1 : r.DayRemain));
  }
}

void CPSCCommodityBuilder::SetMarginProperties(CVeskCommodity* c, const SCommodityProfile& r, bool option) {
  const SMarginCfgLine* entries = m_pCfg->GetMarginEntries(r.MarketId);
  const uint32_t count = m_pCfg->GetMarginEntryCount(r.MarketId);
  for (uint32_t i = 0; entries && i < count; ++i) {
    if (!VeskUtility::WildcardMatchA(entries[i].Symbol, r.Symbol)) continue;
    const SMarginCfgLine& m = entries[i];
    if (option) {
      c->SetProperty(eCPTradeMarginA, static_cast<LONG>(m.MarginA));
      c->SetProperty(eCPTradeMarginB, static_cast<LONG>(m.MarginB));
      c->SetProperty(eCPTradeMarginRatioA, static_cast<LONG>(m.MarginRatioA));
      c->SetProperty(eCPTradeMarginRatioB, static_cast<LONG>(m.MarginRatioB));
    } else {
      c->SetProperty(eCPTradeMargin, static_cast<LONG>(m.TradeMargin));
      c->SetProperty(eCPBlanceMargin, static_cast<LONG>(m.BalanceMargin));
    }
    c->SetProperty(eCPTradeContractMultiplier, static_cast<LONG>(m.ContractMultiplier));
    return;
  }
}

uint32_t CPSCCommodityBuilder::InsertTWFuturesCommodity(const SCommodityProfile& r) {
  const CString easy = BuilderDotRule(r.EasyId);
  const CString& name = r.SecondName.IsEmpty() ? r.Name : r.SecondName;
  CVeskCommodity* c = AddCommodity(eMarketFUT, r, r.Symbol, name, r.CommId, easy, 31);
  if (!c) return kNoCommodityID;
  c->SetProperty(eCPTradeUnit, static_cast<LONG>(r.TradeUnit));
  c->SetProperty(eCPSecondName, r.Name.GetString());
  BuilderSetPriceGroup(c, r);
  c->SetProperty(eCPCommId, r.CommId.GetString());
  const CString underlying = DayFuturesUnderlying(r.Symbol, easy);
  c->SetProperty(eCPUnderlyingSymbol, underlying.GetString());
  AddUnderlyingSymbol(underlying);
  c->SetProperty(eCPContractSerise, static_cast<LONG>(r.ContractSeriesValue));
  c->SetProperty(eCPContractDate, r.ContractSerise.GetString());
  c->SetProperty(eCPSettlementPrice, static_cast<LONG>(r.SettlementPrice));
  SetDayCount(c, r, eMarketFUT, 0);
  SetMarginProperties(c, r, false);
  BuilderSetWarrantGroup(c, r);
  BuilderSetClearedFlags(c);
  c->SetProperty(eCPCurrency, BuilderStartsWith(c->GetID(), "TWN") ? "USD" : r.Currency.GetString());
  c->SetProperty(eCPOfferPrice, static_cast<LONG>(r.OfferPrice));
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::InsertTWFutures2Commodity(const SCommodityProfile& r) {
  CString easy;
  if (BuilderStartsWith(r.EasyId, ".")) {
    easy = r.EasyId;
  } else if (r.EasyId.Find('.') > 0) {
    easy = r.EasyId;
    easy.Remove('.');
    easy = CString(".") + easy;
  }
  CString name = (r.SecondName.IsEmpty() ? r.Name : r.SecondName) + "夜";
  const CString idText = r.CommId + ".T2";
  CVeskCommodity* c = AddCommodity(eMarketFUT2, r, r.Symbol, name, idText, easy, 33);
  if (!c) return kNoCommodityID;
  c->SetProperty(eCPTradeUnit, static_cast<LONG>(r.TradeUnit));
  c->SetProperty(eCPSecondName, r.Name.GetString());
  BuilderSetPriceGroup(c, r);
  c->SetProperty(eCPCommId, r.CommId.GetString());
  // The day contract's underlying, with the night suffix again.
  const int cut = easy.GetLength() >= 7 && BuilderEndsWith(easy, "00") ? 3 : 4;
  CString underlying = r.Symbol.GetLength() >= cut ? r.Symbol.Left(r.Symbol.GetLength() - cut) : CString();
  underlying += ".T2";
  c->SetProperty(eCPUnderlyingSymbol, underlying.GetString());
  AddUnderlyingSymbol(underlying);
  LONG dayCount = 0;
  if (r.WarrantDateLine != 0) {
    dayCount = DaysFromMarketDate(eMarketFUT2, r.WarrantDateLine);
    c->SetProperty(eCPDayRemain, dayCount);
  } else {
    c->SetProperty(eCPDayRemain, static_cast<LONG>(r.DayRemain < 0 ? r.DayRemain + 1 : r.DayRemain));
  }
  c->SetProperty(eCPWarrantDateLine, static_cast<LONG>(r.WarrantDateLine));
  if (r.ContractSeriesValue != 0 || dayCount <= 0) {
    c->SetProperty(eCPContractSerise, static_cast<LONG>(r.ContractSeriesValue));
    c->SetProperty(eCPContractDate, r.ContractSerise.GetString());
  } else {
    CString daySymbol = r.Symbol;
    daySymbol.Replace(".T2", "");
    const CVeskCommodity* day = m_commodities.FindCommodity(m_commodities.QueryCommodityIDBySymbol(daySymbol));
    LONG series = 0;
    CString date;
    if (day) {
      series = CommodityHelper::GetContractSerise(day);
      date = CommodityHelper::GetContractDate(day);
      if (series != r.ContractSeriesValue) {
        VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::InsertTWFutures2Commodity", __FILE__, __LINE__,
                                     " 商品 %s, 改參考日盤契約. ( 日: %d 夜: %d ) ", r.Symbol.GetString(),
                                     static_cast<int>(series), r.ContractSeriesValue);
      }
    }
    c->SetProperty(eCPContractSerise, series);
    c->SetProperty(eCPContractDate, date.GetString());
  }
  c->SetProperty(eCPSettlementPrice, static_cast<LONG>(r.SettlementPrice));
  SetMarginProperties(c, r, false);
  BuilderSetCommonGroups(c, r);
  BuilderSetSessionHours(*this, c, eMarketFUT2);
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::InsertTWOptionCommodity(const SCommodityProfile& r, EMarketType type) {
  const bool night = type == eMarketTFO2;
  CString name = r.SecondName.IsEmpty() ? r.Name : r.SecondName;
  if (night) name += "夜";
  CVeskCommodity* c = AddCommodity(type, r, r.Symbol, name, r.Symbol, BuilderDotRule(r.EasyId), 38);
  if (!c) return kNoCommodityID;
  const CString product = night ? r.CommId + ".T2" : r.CommId;
  c->SetProperty(eCPSecondName, r.Name.GetString());
  c->SetProperty(eCPTradeUnit, static_cast<LONG>(r.TradeUnit));
  BuilderSetPriceGroup(c, r);
  c->SetProperty(eCPUnderlyingSymbol, product.GetString());
  const CString symbol = c->GetSymbol();
  if (symbol.GetLength() > 2 && symbol[2] == 'O') AddOptionOfProduct(product, c->GetCommodityID());
  LONG strike = 0;
  for (int i = 3; i < 8 && i < symbol.GetLength() && symbol[i] >= '0' && symbol[i] <= '9'; ++i) {
    strike = strike * 10 + (symbol[i] - '0');
  }
  c->SetProperty(eCPStrikePrice, strike);
  c->SetProperty(eCPContractSerise, static_cast<LONG>(r.ContractSeriesValue));
  c->SetProperty(eCPContractDate, r.ContractSerise.GetString());
  // Counted from the end, where the name's ASCII tail stands.
  const int back = r.ContractSerise.GetLength() == 8 ? 5 : 3;
  const int at = r.Name.GetLength() - back;
  c->SetProperty(eCPCallPut, static_cast<LONG>(at >= 0 ? static_cast<unsigned char>(r.Name[at]) : 0));
  c->SetProperty(eCPCommId, symbol.Left(3).GetString());
  c->SetProperty(eCPStrikePriceDot, static_cast<LONG>(r.StrikePriceDot));
  c->SetProperty(eCPSettlementPrice, static_cast<LONG>(r.SettlementPrice));
  SetDayCount(c, r, type, 1);
  SetMarginProperties(c, r, true);
  BuilderSetCommonGroups(c, r);
  if (night) BuilderSetSessionHours(*this, c, eMarketTFO2);
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::InsertTWSpreadCommodity(const SCommodityProfile& r, EMarketType type) {
  const bool night = type == eMarketTFS2;
  CString name = r.SecondName.IsEmpty() ? r.Name : r.SecondName;
  if (night) name += "夜";
  CVeskCommodity* c = AddCommodity(type, r, r.Symbol, name, r.Symbol, night ? r.EasyId : BuilderDotRule(r.EasyId), 24);
  if (!c) return kNoCommodityID;
  c->SetProperty(eCPTradeUnit, static_cast<LONG>(r.TradeUnit));
  BuilderSetPriceGroup(c, r);
  CString symbol = r.Symbol;
  if (night) symbol.Replace(".T2", "");
  CString nearLeg, farLeg;
  if (BuilderSpreadLegs(symbol, nearLeg, farLeg)) {
    if (night) {
      nearLeg += ".T2";
      farLeg += ".T2";
    }
    c->SetProperty(eCPNearUnderlyingSymbol, nearLeg.GetString());
    c->SetProperty(eCPFarUnderlyingSymbol, farLeg.GetString());
  }
  c->SetProperty(eCPSecondName, r.Name.GetString());
  BuilderSetCommonGroups(c, r);
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::InsertForeignIndexCommodity(const SCommodityProfile& r, EMarketType type) {
  CVeskCommodity* c = AddCommodity(type, r, r.Symbol, r.Name, r.Symbol, BuilderDotRule(r.EasyId), 18);
  if (!c) return kNoCommodityID;
  c->SetProperty(eCPRefPrice, static_cast<LONG>(r.RefPrice));
  c->SetProperty(eCPPrevVolume, static_cast<LONG>(r.PrevVolume));
  BuilderSetCommonGroups(c, r);
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::InsertHKStockCommodity(const SCommodityProfile& r, EMarketType type) {
  CVeskCommodity* c = AddCommodity(type, r, r.Symbol, r.Name, r.Symbol, BuilderDotRule(r.EasyId), 21);
  if (!c) return kNoCommodityID;
  c->SetProperty(eCPRefPrice, static_cast<LONG>(r.RefPrice));
  c->SetProperty(eCPPrevVolume, static_cast<LONG>(r.PrevVolume));
  c->SetProperty(eCPShortSaleFlags, static_cast<LONG>(r.TradingStatus));
  c->SetProperty(eCPTradeUnit, static_cast<LONG>(r.TradeUnit));
  BuilderSetCommonGroups(c, r);
  if (type == eMarketSHS || type == eMarketSZS) c->SetProperty(eCPAHStockSH, false);
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::InsertCanonicalCommodity(const SCommodityProfile& r, EMarketType type,
                                                        uint16_t cfgMarketId) {
  CString symbol = r.Symbol;
  CString name = r.Name;
  CString easy = r.EasyId;
  if (const SCanonicalNameCfgLine* entry = m_pCfg->FindCanonicalName(cfgMarketId, r.Symbol)) {
    if (entry->Symbol.IsEmpty()) return kNoCommodityID;
    symbol = entry->Symbol;
    name = entry->Name;
    easy = entry->EasyId;
  }
  CVeskCommodity* c = AddCommodity(type, r, symbol, name, symbol, BuilderDotRule(easy), 21);
  if (!c) return kNoCommodityID;
  BuilderSetPriceGroup(c, r);
  if (type == eMarketINT) c->SetProperty(eCPStrikePriceDot, static_cast<LONG>(r.StrikePriceDot));
  BuilderSetCommonGroups(c, r);
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::InsertGFTCommodity(const SCommodityProfile& r) {
  const CString& name = r.SecondName.IsEmpty() ? r.Name : r.SecondName;
  CVeskCommodity* c = AddCommodity(eMarketGFT, r, r.Symbol, name, r.CommId, r.EasyId, 32);
  if (!c) return kNoCommodityID;
  BuilderSetPriceGroup(c, r);
  c->SetProperty(eCPStrikePriceDot, static_cast<LONG>(r.StrikePriceDot));
  BuilderSetWarrantGroup(c, r);
  c->SetProperty(eCPTradeUnit, static_cast<LONG>(r.TradeUnit >= 1 ? r.TradeUnit : 1));
  c->SetProperty(eCPSecondName, r.Name.GetString());
  c->SetProperty(eCPCommId, r.CommId.GetString());
  c->SetProperty(eCPUnderlyingSymbol, DayFuturesUnderlying(r.Symbol, r.EasyId).GetString());
  c->SetProperty(eCPContractSerise, static_cast<LONG>(r.ContractSeriesValue));
  c->SetProperty(eCPContractDate, r.ContractSerise.GetString());
  c->SetProperty(eCPSettlementPrice, static_cast<LONG>(r.SettlementPrice));
  SetDayCount(c, r, eMarketGFT, 0);
  SetMarginProperties(c, r, false);
  BuilderSetClearedFlags(c);
  BuilderSetClosingGroup(c, r);
  return Finish(c, r);
}

uint32_t CPSCCommodityBuilder::LoadMarketCommodities(CPSCCommodityProfileReader& reader, uint16_t marketId) {
  const EMarketType type = MarketIdToMarketType(marketId);
  const DWORD token = reader.PrepareGetCommodityProfile(marketId);
  if (!token || !IsValidMarketType(type)) return 0;
  return BuildMarketCommodities(reader, token, marketId);
}

uint32_t CPSCCommodityBuilder::BuildMarketCommodities(CPSCCommodityProfileReader& reader, DWORD token,
                                                      uint16_t marketId) {
  const EMarketType type = MarketIdToMarketType(marketId);
  std::vector<uint32_t> ids;
  ids.reserve(reader.GetCommodityProfileCount());
  for (size_t i = 0; i < reader.GetCommodityProfileCount(); ++i) {
    const uint32_t id = InsertCommodityFromProfile(&reader.GetCommodityProfileAt(i));
    if (id != kNoCommodityID) ids.push_back(id);
  }
  reader.ReleaseCommodityProfile(token);
  if (ids.empty()) return 0;
  CVeskCommodityGroup* group = m_groups.GetMarketGroup(type);
  if (group) {
    group->ClearCommodityID();
  } else {
    group = m_groups.AddMarketGroup(type, GetMarketTypeInfo(type)->szName, GetProfileMarketDisplayName(marketId));
  }
  if (group) group->AddCommodityIDs(static_cast<uint32_t>(ids.size()), ids.data());
  return static_cast<uint32_t>(ids.size());
}

BOOL CPSCCommodityBuilder::LoadAllMarkets(const char* commodityDbPath, const SSessionMarketData& session) {
  PSC_TRACE_NAMED(CPSCDataHandler, InitializeAllCommodity);
  const auto log = [](int line, const char* format, auto... args) {
    VeskDataLib::WriteMDLibLogEx("PSC::CPSCDataHandler::InitializeAllCommodity", __FILE__, line, format, args...);
  };
  CPSCCommodityProfileConnector connector;
  if (!commodityDbPath || !connector.Open(commodityDbPath)) {
    log(__LINE__, " can't open - leave");
    return FALSE;
  }
  CPSCCommodityProfileReader reader;
  if (!reader.Attach(&connector)) {
    log(__LINE__, " can't open - leave");
    return FALSE;
  }
  bool noToken = false;
  uint16_t failedMarket = 0;
  bool cancelled = false;
  {
    // The rows are read ahead on workers while the commodities are built here, market by
    // market in the fixed order; a market the workers could not read is read here as before.
    CPSCCommodityProfilePrefetch prefetch(commodityDbPath, kProfileMarketList, kProfileMarketCount,
                                          CPSCCommodityProfilePrefetch::DefaultThreadCount());
    for (size_t i = 0; i < kProfileMarketCount && !noToken && !cancelled; ++i) {
      const uint16_t marketId = kProfileMarketList[i];
      const EMarketType type = MarketIdToMarketType(marketId);
      if (type >= 1 && type <= 24 && VeskDataLib::IsMarketTypeDeny(type)) continue;
      // The futures-option markets' commodities come over the session: without them there, the
      // market is not built from the file.
      if (session.socketData && (marketId == kMarketTFO || marketId == kMarketTFO2)) {
        const LONG ready = session.socketData(marketId);
        LONG* flag = marketId == kMarketTFO ? session.tfoFlag : session.tfo2Flag;
        if (flag) *flag = ready;
        if (!ready) {
          log(__LINE__, marketId == kMarketTFO ? " IsDataReadyFromSocket( PSC_MARKET_TFO ) = FALSE . "
                                                : " IsDataReadyFromSocket( PSC_MARKET_TFO2 ) = FALSE . ");
          continue;
        }
      }
      CString progress;
      progress.Format("載入%s商品基本資料", GetProfileMarketDisplayName(marketId));
      if (!VeskDataLib::ReportExecutingProgress(progress)) {
        cancelled = true;
        break;
      }
      DWORD token = 0;
      std::unique_ptr<CPSCCommodityProfileReader> rows = prefetch.Take(i, token);
      CPSCCommodityProfileReader* from = rows.get();
      if (!from || !token) {
        from = &reader;
        token = reader.PrepareGetCommodityProfile(marketId);
      }
      if (!token) {
        noToken = true;
        failedMarket = marketId;
        break;
      }
      if (IsValidMarketType(type))
        BuildMarketCommodities(*from, token, marketId);
      else
        from->ReleaseCommodityProfile(token);
    }
  }
  reader.Close();
  connector.Close();
  if (cancelled) {
    VeskDataLib::SetMDLibLastError(static_cast<LONG>(0x80004005), "主動取消");
    return FALSE;
  }
  if (noToken) {
    // A market that cannot be read means a damaged file: the next start downloads it anew.
    ::DeleteFile(commodityDbPath);
    log(__LINE__, " PrepareGetCommodityProfile Market[%d] . 取得Token失敗. ", static_cast<int>(failedMarket));
    return FALSE;
  }
  ResolveUnderlyingSymbols();
  return TRUE;
}

BOOL CPSCCommodityBuilder::LoadAllMarkets(const char* commodityDbPath) {
  return LoadAllMarkets(commodityDbPath, SSessionMarketData());
}

void CPSCCommodityBuilder::ResolveUnderlyingSymbols() {
  for (auto& [symbol, id] : m_mapUnderlyingIds) {
    if (id == kNoCommodityID) id = m_commodities.QueryCommodityIDBySymbol(symbol);
  }
}

}  // namespace PSC
