#include "VeskFieldSortRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskUngroupedFields.h"
#include "platform/Collation.h"

namespace {

using VeskDataGroup::CBaseData;

enum ESortCompareKind : uint8_t {
  eSortOrderOnly,  // no key: option rows only move the rows without an option to the end
  eSortInteger,    // integer and 64-bit values compare alike
  eSortPrice,
  eSortPriceStatus,
  eSortLocaleText,
  eSortUserText,
  eSortByteText,
  eSortReal,
};

enum ESortWhere : uint8_t { eSortBoth, eSortIdsOnly, eSortRowsOnly };

// One row's key, read once. A missing key orders before every other (first ascending, last
// descending) and equal to another missing one.
struct SFieldSortKey {
  bool missing = false;
  int64_t value = 0;
  int32_t dot = 0;
  int32_t status = 0;
  double real = 0;
  CString text;
};

// Reads the key of one commodity; record is the locked record of the rule's group, or null when
// the rule reads none.
typedef void (*SortKeyReader)(const CVeskCommodity* commodity, const CBaseData* record, SFieldSortKey& key);

struct SFieldSortRule {
  uint32_t group;
  uint32_t index;
  ESortCompareKind kind;
  ESortWhere where;
  int32_t recordGroup;  // -1: the key comes from the commodity alone
  SortKeyReader read;
};

template <class Record>
const Record* SortRecordAs(const CBaseData* record) {
  return static_cast<const Record*>(record);
}

void SortSetPrice(const CVeskCommodity* c, int64_t value, SFieldSortKey& key) {
  key.value = value;
  key.dot = static_cast<int32_t>(c->GetDot());
  key.missing = value == VeskDataGroup::kNoPrice;
}

// The warrant's target commodity, or null.
const CVeskCommodity* SortTargetOf(const CVeskCommodity* warrant) {
  const CString symbol = CommodityHelper::GetTargetSymbol(warrant);
  if (symbol.IsEmpty()) return nullptr;
  const uint32_t id = VeskDataLib::QueryCommodityIDByAny(symbol.GetString());
  return id == kNoCommodityID ? nullptr : VeskDataLib::QueryCommodity(id);
}

// A copy of the price/volume record's two prices read under its pin and lock.
bool SortReadTargetTrade(const CVeskCommodity* target, int32_t* tradePrice, int32_t* diffPrice) {
  const CBaseData* record = VeskDataLib::GetCommodityGroupData_(target->GetCommodityID(), VeskDataGroup::eCommonPriceVolumeData);
  if (!record) return false;
  VeskDataGroup::CBaseDataLock pin(record);
  const auto* pv = SortRecordAs<VeskDataGroup::CCommonPriceVolumeData>(record);
  if (tradePrice) *tradePrice = pv->TradePrice;
  if (diffPrice) *diffPrice = pv->DiffPrice;
  return true;
}

bool SortIsSpecialPrice(int64_t value) {
  return value == VeskDataGroup::kNoPrice || value == VeskDataGroup::kSpecialPrice;
}

// A premium without an exercise ratio is infinite and orders as the largest; a ratio of changes
// over a target change of 0 means nothing and is missing.
void SortSetReal(double value, SFieldSortKey& key, bool infinityOrders) {
  key.real = value;
  key.missing = infinityOrders ? std::isnan(value) : !std::isfinite(value);
}

CString SortSectorText(const CVeskCommodity* c) {
  const int market = static_cast<int>(c->GetType());
  const uint32_t sector = CommodityHelper::GetSector(c);
  const char* symbol = VeskDataLib::GetSectorGroupSymbol(market, sector);
  const char* name = VeskDataLib::GetSectorGroupName(market, sector);
  CString text;
  text.Format("%s %s", symbol ? symbol : "", name ? name : "");
  return text;
}

// Readers of record members, one per row of the table.
#define VESK_SORT_MEMBER(Group, Record, Member, Kind, Where)                \
  SFieldSortRule {                                                          \
    Group, VeskDataGroup::Record::Column::Member, Kind, Where, Group,       \
    [](const CVeskCommodity* c, const CBaseData* r, SFieldSortKey& k) {     \
      const int64_t v = SortRecordAs<VeskDataGroup::Record>(r)->Member;     \
      if (Kind == eSortPrice) SortSetPrice(c, v, k);                        \
      else k.value = v;                                                     \
    }                                                                       \
  }
#define VESK_SORT_STATUS(Group, Record, Member, StatusMember, OwnDot)                 \
  SFieldSortRule {                                                                    \
    Group, VeskDataGroup::Record::Column::Member, eSortPriceStatus, eSortBoth, Group, \
        [](const CVeskCommodity* c, const CBaseData* r, SFieldSortKey& k) {           \
          const auto* rec = SortRecordAs<VeskDataGroup::Record>(r);                   \
          k.value = rec->Member;                                                      \
          k.status = rec->StatusMember;                                               \
          k.dot = OwnDot ? static_cast<int32_t>(c->GetDot()) : 0;                     \
        }                                                                             \
  }
#define VESK_SORT_COMMODITY(Name, Kind, Expression)                       \
  SFieldSortRule {                                                        \
    0xFFFF, UngroupedField::Name##Index, Kind, eSortBoth, -1,             \
    [](const CVeskCommodity* c, const CBaseData*, SFieldSortKey& k) {     \
      Expression;                                                         \
    }                                                                     \
  }

using PassivePriceColumn = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
using WarningDataColumn = VeskDataGroup::CCommodityWarningData::Column;

const SFieldSortRule kFieldSortRules[] = {
    // group 0: the common price/volume record
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, TradePrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, TradeVolume, eSortInteger, eSortBoth),
    VESK_SORT_STATUS(0, CCommonPriceVolumeData, DiffPrice, PriceStatus, true),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, TickVolume, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, HighPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, LowPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, ChangeSign, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, AvgVolume, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, OscillatePercent, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, VolPercent, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, InnerVolume, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, OuterVolume, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, InnerOuterPercent, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, AvgPrice, eSortPrice, eSortBoth),
    VESK_SORT_STATUS(0, CCommonPriceVolumeData, DiffPercent, PriceStatus, false),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, TradeValue, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, Deals, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, BidPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, AskPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, BidVolume, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, AskVolume, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, TurnOver, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, BSType, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, TradeTime, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, Pre_TradePrice, eSortPrice, eSortIdsOnly),
    VESK_SORT_MEMBER(0, CCommonPriceVolumeData, Pre_TickVolume, eSortInteger, eSortIdsOnly),
    // group 1: best five
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidPrice1, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidPrice2, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidPrice3, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidPrice4, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidPrice5, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidVolume1, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidVolume2, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidVolume3, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidVolume4, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestBidVolume5, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskPrice1, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskPrice2, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskPrice3, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskPrice4, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskPrice5, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskVolume1, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskVolume2, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskVolume3, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskVolume4, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(1, CBest5AskBidPriceVolumeData, BestAskVolume5, eSortInteger, eSortBoth),
    // group 3: passive prices; the reference and limit prices come from the commodity
    SFieldSortRule{3, PassivePriceColumn::RefPrice, eSortPrice, eSortBoth, -1,
                   [](const CVeskCommodity* c, const CBaseData*, SFieldSortKey& k) {
                     SortSetPrice(c, CommodityHelper::GetRefPrice(c), k);
                   }},
    SFieldSortRule{3, PassivePriceColumn::PrevVolume, eSortInteger, eSortBoth, -1,
                   [](const CVeskCommodity* c, const CBaseData*, SFieldSortKey& k) {
                     k.value = CommodityHelper::GetPrevVolume(c);
                   }},
    VESK_SORT_MEMBER(3, CCommonPassivatePriceVolumeData, PostMarketSessionVolume, eSortInteger, eSortBoth),
    SFieldSortRule{3, PassivePriceColumn::CeilingPrice, eSortPrice, eSortBoth, -1,
                   [](const CVeskCommodity* c, const CBaseData*, SFieldSortKey& k) {
                     SortSetPrice(c, CommodityHelper::GetCeilingPrice(c), k);
                   }},
    SFieldSortRule{3, PassivePriceColumn::FloorPrice, eSortPrice, eSortBoth, -1,
                   [](const CVeskCommodity* c, const CBaseData*, SFieldSortKey& k) {
                     SortSetPrice(c, CommodityHelper::GetFloorPrice(c), k);
                   }},
    VESK_SORT_MEMBER(3, CCommonPassivatePriceVolumeData, OpenPrice, eSortPrice, eSortBoth),
    // group 4: warnings
    VESK_SORT_MEMBER(4, CCommodityWarningData, ContractStatus, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(4, CCommodityWarningData, PriceControlStatus, eSortInteger, eSortBoth),
    SFieldSortRule{4, WarningDataColumn::DpbExpandType, eSortLocaleText, eSortBoth, -1,
                   [](const CVeskCommodity* c, const CBaseData*, SFieldSortKey& k) {
                     k.text = CommodityHelper::GetDpbExpandTypeString(c, 1);
                   }},
    // group 5: futures passive values, the settlement price without decimal adjustment
    VESK_SORT_MEMBER(5, CFuturesPassivateData, Basis, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(5, CFuturesPassivateData, SettlementPrice, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(5, CFuturesPassivateData, OpenInterest, eSortInteger, eSortBoth),
    // group 6: all eight carry the commodity's decimals
    VESK_SORT_MEMBER(6, CFuturesPriceVolumeData, TermHighPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(6, CFuturesPriceVolumeData, TermLowPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(6, CFuturesPriceVolumeData, AccBidOrders, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(6, CFuturesPriceVolumeData, AccBidVolume, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(6, CFuturesPriceVolumeData, AccAskOrders, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(6, CFuturesPriceVolumeData, AccAskVolume, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(6, CFuturesPriceVolumeData, AccBidDealOrders, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(6, CFuturesPriceVolumeData, AccAskDealOrders, eSortPrice, eSortBoth),
    // group 14, 15: valuations
    VESK_SORT_MEMBER(14, CFuturesAnalyticValuationData, TheoreticalPrice, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, ImpliedVolatility, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, TheoreticalPrice, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, DeviationPrice, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, Delta, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, Gamma, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, Theta, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, Vega, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, Rho, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, TargetVolatility, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, Margin, eSortInteger, eSortRowsOnly),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, Premium, eSortInteger, eSortRowsOnly),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, EmbeddedValue, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, TimeValue, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, Compose, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, ArbitrageSpread, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, OptionEvaluate, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, RealLeverage, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, BidPriceIV, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(15, COptionAnalyticValuationData, AskPriceIV, eSortInteger, eSortBoth),
    // group 16: leading indicators
    VESK_SORT_STATUS(16, CSectorForeIndicatorData, ForeIndicator, ForeIndicatorStatus, true),
    VESK_SORT_STATUS(16, CSectorForeIndicatorData, DiffForeIndicator, DiffForeIndicatorStatus, true),
    VESK_SORT_MEMBER(16, CSectorForeIndicatorData, ForeIndicatorValue, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(16, CSectorForeIndicatorData, ForeIndicatorIndex, eSortPrice, eSortBoth),
    // group 17: odd lots
    VESK_SORT_MEMBER(17, COddLotSpecialLotData, OLSTime, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(17, COddLotSpecialLotData, OLSLastPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(17, COddLotSpecialLotData, OLSTradeVolume, eSortInteger, eSortBoth),
    VESK_SORT_MEMBER(17, COddLotSpecialLotData, OLSBidPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(17, COddLotSpecialLotData, OLSAskPrice, eSortPrice, eSortBoth),
    VESK_SORT_MEMBER(17, COddLotSpecialLotData, OLSPostMarketVolume, eSortInteger, eSortIdsOnly),
    // ungrouped: keys of the commodity itself
    VESK_SORT_COMMODITY(StockName, eSortLocaleText, k.text = c->GetName()),
    VESK_SORT_COMMODITY(SecondName, eSortLocaleText, k.text = CommodityHelper::GetSecondName(c)),
    VESK_SORT_COMMODITY(StockSymbol, eSortUserText, k.text = c->GetSymbol()),
    VESK_SORT_COMMODITY(EasyID, eSortLocaleText, k.text = c->GetEasyID()),
    VESK_SORT_COMMODITY(ISINCode, eSortUserText, k.text = c->GetISINCode()),
    VESK_SORT_COMMODITY(OptStikePrice, eSortOrderOnly, (void)c; (void)k),
    VESK_SORT_COMMODITY(OptYearMonth, eSortOrderOnly, (void)c; (void)k),
    VESK_SORT_COMMODITY(OpBuyCheck, eSortOrderOnly, (void)c; (void)k),
    VESK_SORT_COMMODITY(OpSellCheck, eSortOrderOnly, (void)c; (void)k),
    VESK_SORT_COMMODITY(DayRemain, eSortInteger, k.value = CommodityHelper::GetDayRemain(c)),
    VESK_SORT_COMMODITY(WTTargetName, eSortByteText, k.text = CommodityHelper::GetTargetSymbol(c)),
    VESK_SORT_COMMODITY(WTTargetPrice, eSortPrice, {
      const CVeskCommodity* target = SortTargetOf(c);
      int32_t price = VeskDataGroup::kNoPrice;
      if (!target || !SortReadTargetTrade(target, &price, nullptr)) {
        k.missing = true;
        return;
      }
      SortSetPrice(target, price, k);
    }),
    VESK_SORT_COMMODITY(WTPriceInOut, eSortPrice, {
      const CVeskCommodity* target = SortTargetOf(c);
      int32_t price = VeskDataGroup::kNoPrice;
      if (!target || !SortReadTargetTrade(target, &price, nullptr) || SortIsSpecialPrice(price)) {
        k.missing = true;
        return;
      }
      const int64_t strike = CommodityHelper::GetWarrantStrikePrice(c);
      int64_t inOut = 0;
      if (strike != 0) {
        if (CommodityHelper::IsCallWarrants(c)) inOut = (price - strike) * 10000 / strike;
        else if (CommodityHelper::IsPutWarrants(c)) inOut = (strike - price) * 10000 / strike;
      }
      k.value = inOut;
      k.dot = static_cast<int32_t>(target->GetDot());
    }),
    SFieldSortRule{0xFFFF, UngroupedField::WTOverPriceIndex, eSortReal, eSortBoth,
                   VeskDataGroup::eCommonPriceVolumeData,
                   [](const CVeskCommodity* c, const CBaseData* r, SFieldSortKey& k) {
                     const CVeskCommodity* target = SortTargetOf(c);
                     int32_t targetPrice = VeskDataGroup::kNoPrice;
                     if (!target || !r || !SortReadTargetTrade(target, &targetPrice, nullptr)) {
                       k.missing = true;
                       return;
                     }
                     double w = SortRecordAs<VeskDataGroup::CCommonPriceVolumeData>(r)->TradePrice;
                     double p = targetPrice;
                     if (SortIsSpecialPrice(static_cast<int64_t>(w))) w = CommodityHelper::GetRefPrice(c);
                     if (SortIsSpecialPrice(static_cast<int64_t>(p))) p = CommodityHelper::GetRefPrice(target);
                     double premium = 0;
                     if (!SortIsSpecialPrice(static_cast<int64_t>(w)) && !SortIsSpecialPrice(static_cast<int64_t>(p)) &&
                         w != 0 && p != 0)
                       premium = WarrantPremiumPercent(c, w, p);
                     SortSetReal(premium, k, true);
                   }},
    SFieldSortRule{0xFFFF, UngroupedField::WTDeltaIndex, eSortReal, eSortBoth, VeskDataGroup::eCommonPriceVolumeData,
                   [](const CVeskCommodity* c, const CBaseData* r, SFieldSortKey& k) {
                     const CVeskCommodity* target = SortTargetOf(c);
                     int32_t targetDiff = 0;
                     if (!target || !r || !SortReadTargetTrade(target, nullptr, &targetDiff)) {
                       k.missing = true;
                       return;
                     }
                     const double diff = SortRecordAs<VeskDataGroup::CCommonPriceVolumeData>(r)->DiffPrice;
                     SortSetReal(diff / static_cast<double>(targetDiff), k, false);
                   }},
    VESK_SORT_COMMODITY(WTType, eSortUserText, {
      if (CommodityHelper::IsCattleWarrant(c)) k.text = "牛證";
      else if (CommodityHelper::IsBearWarrant(c)) k.text = "熊證";
      else if (CommodityHelper::IsCattleWarrantEx(c)) k.text = "可展延牛證";
      else if (CommodityHelper::IsBearWarrantEx(c)) k.text = "可展延熊證";
      else if (CommodityHelper::IsCallWarrants(c)) k.text = "認購";
      else if (CommodityHelper::IsPutWarrants(c)) k.text = "認售";
    }),
    VESK_SORT_COMMODITY(WarrantDateLine, eSortInteger, k.value = CommodityHelper::GetWarrantDateLine(c)),
    VESK_SORT_COMMODITY(ExchangeRatio, eSortInteger, k.value = CommodityHelper::GetExchangeRatio(c)),
    VESK_SORT_COMMODITY(WTStrikePrice, eSortInteger, k.value = CommodityHelper::GetWarrantStrikePrice(c)),
    VESK_SORT_COMMODITY(WTLimitPrice, eSortInteger, k.value = CommodityHelper::GetWarrantLimitPrice(c)),
    VESK_SORT_COMMODITY(SectorName, eSortLocaleText, k.text = SortSectorText(c)),
    VESK_SORT_COMMODITY(TSectorName, eSortLocaleText, {
      const CVeskCommodity* target = SortTargetOf(c);
      if (target) k.text = SortSectorText(target);
    }),
    VESK_SORT_COMMODITY(StockName_Line, eSortLocaleText, k.text = c->GetName()),
    VESK_SORT_COMMODITY(Currency, eSortLocaleText, k.text = CommodityHelper::GetCurrencyName(c)),
    VESK_SORT_COMMODITY(OfferPrice, eSortInteger, k.value = CommodityHelper::GetOfferPrice(c)),
    VESK_SORT_COMMODITY(ContractSerise, eSortByteText, k.text = CommodityHelper::GetContractDate(c)),
    VESK_SORT_COMMODITY(Capital, eSortInteger, k.value = CommodityHelper::GetCapital(c)),
    VESK_SORT_COMMODITY(Dummy, eSortOrderOnly, (void)c; (void)k),
};

#undef VESK_SORT_MEMBER
#undef VESK_SORT_STATUS
#undef VESK_SORT_COMMODITY

const SFieldSortRule* FindFieldSortRule(uint32_t field, bool optionRows) {
  const uint32_t group = field & 0xFFFFu, index = field >> 16;
  for (const SFieldSortRule& rule : kFieldSortRules) {
    if (rule.group != group || rule.index != index) continue;
    if (rule.where == eSortIdsOnly && optionRows) return nullptr;
    if (rule.where == eSortRowsOnly && !optionRows) return nullptr;
    return &rule;
  }
  return nullptr;
}

SFieldSortKey ReadFieldSortKey(const SFieldSortRule& rule, unsigned id) {
  SFieldSortKey key;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) {
    key.missing = true;
    return key;
  }
  if (rule.recordGroup < 0) {
    rule.read(commodity, nullptr, key);
    return key;
  }
  const CBaseData* record =
      VeskDataLib::GetCommodityGroupData_(id, static_cast<VeskDataGroup::EDataGroupType>(rule.recordGroup));
  if (!record) {
    key.missing = true;
    return key;
  }
  VeskDataGroup::CBaseDataLock pin(record);
  rule.read(commodity, record, key);
  return key;
}

int CompareSortPrices(int64_t a, int64_t b, int32_t dotA, int32_t dotB) {
  // 128 bits: a 64-bit derived value scaled by up to nine decimals stays exact.
  __int128 x = a, y = b;
  for (int32_t d = dotA; d < dotB; ++d) x *= 10;
  for (int32_t d = dotB; d < dotA; ++d) y *= 10;
  return x < y ? -1 : x > y ? 1 : 0;
}

int SortStatusRank(int32_t status) {
  switch (status) {
    case 0: return -2;
    case 1:
    case 2: return 1;
    case 4:
    case 5: return -1;
    default: return 0;
  }
}

// -1, 0 or 1; the keys were read for the same rule.
int CompareFieldSortKeys(ESortCompareKind kind, const SFieldSortKey& a, const SFieldSortKey& b) {
  if (a.missing || b.missing) return a.missing == b.missing ? 0 : a.missing ? -1 : 1;
  switch (kind) {
    case eSortOrderOnly: return 0;
    case eSortInteger: return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
    case eSortPrice: return CompareSortPrices(a.value, b.value, a.dot, b.dot);
    case eSortPriceStatus: {
      if (a.status > 5) return b.status > 5 ? 0 : -1;
      if (b.status > 5) return 1;
      const int ra = SortStatusRank(a.status), rb = SortStatusRank(b.status);
      if (ra != rb) return ra < rb ? -1 : 1;
      if (ra == 0) return 0;
      return CompareSortPrices(a.value * ra, b.value * rb, a.dot, b.dot);
    }
    case eSortLocaleText: {
      const int r = CompareStringA(1028, 0, a.text.GetString(), a.text.GetLength(), b.text.GetString(), b.text.GetLength());
      return r == CSTR_LESS_THAN ? -1 : r == CSTR_GREATER_THAN ? 1 : 0;
    }
    case eSortUserText: {
      const int r = lstrcmpA(a.text.GetString(), b.text.GetString());
      return r < 0 ? -1 : r > 0 ? 1 : 0;
    }
    case eSortByteText: {
      const int r = a.text.Compare(b.text.GetString());
      return r < 0 ? -1 : r > 0 ? 1 : 0;
    }
    case eSortReal: return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
  }
  return 0;
}

// The stable order of the snapshot; present[i] false puts row i after every present row.
std::vector<size_t> SortedFieldOrder(const SFieldSortRule& rule, const std::vector<SFieldSortKey>& keys,
                                     const std::vector<bool>& present, bool ascending) {
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    if (present[x] != present[y]) return static_cast<bool>(present[x]);
    if (!present[x]) return false;
    const int c = CompareFieldSortKeys(rule.kind, keys[x], keys[y]);
    return ascending ? c < 0 : c > 0;
  });
  return order;
}

}  // namespace

void SortOptionRowsByField(std::vector<TOPTITEMINFO>& rows, uint32_t field, BOOL ascending, char side) {
  const SFieldSortRule* rule = FindFieldSortRule(field, true);
  if (!rule) return;
  std::vector<SFieldSortKey> keys(rows.size());
  std::vector<bool> present(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const unsigned id = side == 'C' ? rows[i].callID : rows[i].putID;
    present[i] = id != 0xFFFFFFFFu;
    if (present[i] && rule->kind != eSortOrderOnly) keys[i] = ReadFieldSortKey(*rule, id);
  }
  const std::vector<size_t> order = SortedFieldOrder(*rule, keys, present, ascending != FALSE);
  std::vector<TOPTITEMINFO> sorted;
  sorted.reserve(rows.size());
  for (size_t i : order) sorted.push_back(std::move(rows[i]));
  rows.swap(sorted);
}

void SortCommodityListByField(unsigned* first, unsigned* last, uint32_t field, BOOL ascending) {
  const SFieldSortRule* rule = FindFieldSortRule(field, false);
  if (!rule || rule->kind == eSortOrderOnly || !first || last <= first) return;
  const size_t count = static_cast<size_t>(last - first);
  std::vector<SFieldSortKey> keys(count);
  for (size_t i = 0; i < count; ++i) keys[i] = ReadFieldSortKey(*rule, first[i]);
  const std::vector<size_t> order = SortedFieldOrder(*rule, keys, std::vector<bool>(count, true), ascending != FALSE);
  std::vector<unsigned> sorted;
  sorted.reserve(count);
  for (size_t i : order) sorted.push_back(first[i]);
  std::copy(sorted.begin(), sorted.end(), first);
}

void SortCommodityIDsByField(std::vector<unsigned>& ids, uint32_t field, BOOL ascending) {
  SortCommodityListByField(ids.data(), ids.data() + ids.size(), field, ascending);
}

double WarrantPremiumPercent(const CVeskCommodity* warrant, double warrantPrice, double targetPrice) {
  const double ratio = CommodityHelper::GetExchangeRatio(warrant);
  const double strike = CommodityHelper::GetWarrantStrikePrice(warrant);
  if (CommodityHelper::IsCallWarrants(warrant)) return ((warrantPrice / ratio * 1000 + strike) / targetPrice - 1) * 100;
  if (CommodityHelper::IsPutWarrants(warrant)) return (1 - (strike - warrantPrice / ratio * 1000) / targetPrice) * 100;
  return 0;
}
