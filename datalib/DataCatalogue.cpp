#include "DataCatalogue.h"

#include <cstdint>
#include <iterator>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "SnapshotColumns.h"
#include "platform/CodePage.h"

namespace VeskDataGroup {

namespace {

// The snapshot records' lists are made from their column lists; the element types' are written here.
// A list's keys are its leading rows: the columns after them have a width and no key.
constexpr uint32_t KeyedRows(const SFieldInfo* fields, uint32_t count) {
  uint32_t keyed = 0;
  while (keyed < count && fields[keyed].key) ++keyed;
  for (uint32_t i = keyed; i < count; ++i)
    if (fields[i].key) return UINT32_MAX;  // a key after an unkeyed column: refused below
  return keyed;
}

#define VESK_CATALOGUE_ROW(prefix, type, member, initial, caption, width) {prefix #member, caption, width},
#define VESK_CATALOGUE_KEY(prefix, member, caption, width) {prefix #member, caption, width},
#define VESK_CATALOGUE_UNKEYED(prefix, type, member, initial, width) {nullptr, nullptr, width},
#define VESK_CATALOGUE_LIST_AS(Tag, LIST, prefix)                                                                    \
  constexpr SFieldInfo k##Tag##Fields[] = {                                                                          \
      LIST(VESK_CATALOGUE_ROW, VESK_CATALOGUE_ROW, VESK_CATALOGUE_KEY, VESK_CATALOGUE_UNKEYED, prefix)};             \
  static_assert(KeyedRows(k##Tag##Fields, uint32_t(std::size(k##Tag##Fields))) != UINT32_MAX,                        \
                "unkeyed columns come after the keyed ones");
#define VESK_CATALOGUE_LIST(Tag, LIST) VESK_CATALOGUE_LIST_AS(Tag, LIST, #Tag ".")
#define VESK_CATALOGUE_ENTRY(Tag)                                                                                    \
  {#Tag, k##Tag##Fields, KeyedRows(k##Tag##Fields, uint32_t(std::size(k##Tag##Fields))),                             \
   uint32_t(std::size(k##Tag##Fields))}

VESK_CATALOGUE_LIST(CommonPriceVolumeData, VESK_COMMON_PRICE_VOLUME_DATA_COLUMNS)
VESK_CATALOGUE_LIST(Best5AskBidPriceVolumeData, VESK_BEST5_ASK_BID_PRICE_VOLUME_DATA_COLUMNS)
VESK_CATALOGUE_LIST(AskBidPriceVolumeDataEx, VESK_ASK_BID_PRICE_VOLUME_DATA_EX_COLUMNS)
VESK_CATALOGUE_LIST(CommonPassivatePriceVolumeData, VESK_COMMON_PASSIVATE_PRICE_VOLUME_DATA_COLUMNS)
VESK_CATALOGUE_LIST(CommodityWarningData, VESK_COMMODITY_WARNING_DATA_COLUMNS)
VESK_CATALOGUE_LIST(FuturesPassivateData, VESK_FUTURES_PASSIVATE_DATA_COLUMNS)
VESK_CATALOGUE_LIST(FuturesPriceVolumeData, VESK_FUTURES_PRICE_VOLUME_DATA_COLUMNS)
VESK_CATALOGUE_LIST(MarketEntrustData, VESK_MARKET_ENTRUST_DATA_COLUMNS)
VESK_CATALOGUE_LIST(MarketFundEntrustData, VESK_MARKET_FUND_ENTRUST_DATA_COLUMNS)
VESK_CATALOGUE_LIST(MarketPostTradeData, VESK_MARKET_POST_TRADE_DATA_COLUMNS)
const SFieldInfo kCommonAskBidPriceVolumeDataFields[] = {
    {"CommonAskBidPriceVolumeData.DummyDataFlag", "資料旗標", 0},
    {"CommonAskBidPriceVolumeData.Size", "存放資料筆數", 0},
    {"CommonAskBidPriceVolumeData.HighPrice", "最高價", 9},
    {"CommonAskBidPriceVolumeData.LowPrice", "最低價", 9},
    {"CommonAskBidPriceVolumeData.CeilingPrice", "漲停價", 9},
    {"CommonAskBidPriceVolumeData.FloorPrice", "跌停價", 9},
    {"CommonAskBidPriceVolumeData.Element", "", 0},
};
const SFieldInfo kCommonAskBidPriceVolumeDataElementFields[] = {
    {"CommonAskBidPriceVolumeData.Element.Time", "時間", 9},
    {"CommonAskBidPriceVolumeData.Element.BidPrice", "買進價", 9},
    {"CommonAskBidPriceVolumeData.Element.AskPrice", "賣出價", 9},
    {"CommonAskBidPriceVolumeData.Element.TradePrice", "成交價", 9},
    {"CommonAskBidPriceVolumeData.Element.DiffPrice", "漲跌價", 9},
    {"CommonAskBidPriceVolumeData.Element.TickVolume", "瞬量", 8},
    {"CommonAskBidPriceVolumeData.Element.TradeVolume", "累計成交量", 8},
    {"CommonAskBidPriceVolumeData.Element.InnerVolume", "累計內盤量", 8},
    {"CommonAskBidPriceVolumeData.Element.OuterVolume", "累計外盤量", 8},
    {"CommonAskBidPriceVolumeData.Element.NonConfirmVolume", "累計非內外盤量", 8},
    {"CommonAskBidPriceVolumeData.Element.VolumeStatus", "內外盤狀態", 0},
    {"CommonAskBidPriceVolumeData.Element.PriceStatus", "價格狀態", 0},
    {nullptr, nullptr, 10},  // the series' column beyond the keys
};
const SFieldInfo kMarketPriceVolumeHistoryDataFields[] = {
    {"MarketPriceVolumeHistoryData.DummyDataFlag", "資料旗標", 0},
    {"MarketPriceVolumeHistoryData.Size", "存放資料筆數", 0},
    {"MarketPriceVolumeHistoryData.HighPrice", "最高價", 9},
    {"MarketPriceVolumeHistoryData.LowPrice", "最低價", 9},
    {"MarketPriceVolumeHistoryData.PredictValue", "預估量", 9},
    {"MarketPriceVolumeHistoryData.Element", "", 0},
};
const SFieldInfo kMarketPriceVolumeHistoryDataElementFields[] = {
    {"MarketPriceVolumeHistoryData.Element.Time", "時間", 9},
    {"MarketPriceVolumeHistoryData.Element.Index", "指數", 9},
    {"MarketPriceVolumeHistoryData.Element.Deals", "成交筆數", 8},
    {"MarketPriceVolumeHistoryData.Element.TradeValue", "成交值", 10},
    {"MarketPriceVolumeHistoryData.Element.TradeVolume", "累計成交量", 8},
    {"MarketPriceVolumeHistoryData.Element.PriceStatus", "價格狀態", 0},
    {"MarketPriceVolumeHistoryData.Element.InnerVolume", "內盤量", 8},
    {"MarketPriceVolumeHistoryData.Element.OuterVolume", "外盤量", 8},
    {"MarketPriceVolumeHistoryData.Element.NonConfirmVolume", "非內外盤量", 8},
    {"MarketPriceVolumeHistoryData.Element.InnerCount", "內盤家數", 7},
    {"MarketPriceVolumeHistoryData.Element.OuterCount", "外盤家數", 7},
    {"MarketPriceVolumeHistoryData.Element.BidVolume", "買進張數", 8},
    {"MarketPriceVolumeHistoryData.Element.AskVolume", "賣出張數", 8},
    {"MarketPriceVolumeHistoryData.Element.BidOrders", "買進筆數", 8},
    {"MarketPriceVolumeHistoryData.Element.AskOrders", "賣出筆數", 8},
};
const SFieldInfo kSectorForeIndicatorHistoryDataFields[] = {
    {"SectorForeIndicatorHistoryData.Size", "數量", 0},
    {"SectorForeIndicatorHistoryData.HighDiffForeIndicator", "最大領先指標差", 9},
    {"SectorForeIndicatorHistoryData.LowDiffForeIndicator", "最小領先指標差", 9},
    {"SectorForeIndicatorHistoryData.HighForeIndicatorValue", "最大領先指標成交值", 9},
    {"SectorForeIndicatorHistoryData.Element", "", 0},
};
const SFieldInfo kSectorForeIndicatorHistoryDataElementFields[] = {
    {"SectorForeIndicatorHistoryData.Element.Time", "時間", 9},
    {"SectorForeIndicatorHistoryData.Element.DiffForeIndicator", "領先指標差", 9},
    {"SectorForeIndicatorHistoryData.Element.ForeIndicatorValue", "領先指標成交值", 9},
};
VESK_CATALOGUE_LIST(MarketPriceStatusCount, VESK_MARKET_PRICE_STATUS_COUNT_COLUMNS)
VESK_CATALOGUE_LIST(FuturesAnalyticValuationData, VESK_FUTURES_ANALYTIC_VALUATION_DATA_COLUMNS)
VESK_CATALOGUE_LIST(OptionAnalyticValuationData, VESK_OPTION_ANALYTIC_VALUATION_DATA_COLUMNS)
VESK_CATALOGUE_LIST(SectorForeIndicatorData, VESK_SECTOR_FORE_INDICATOR_DATA_COLUMNS)
VESK_CATALOGUE_LIST(OddLotSpecialLotData, VESK_ODD_LOT_SPECIAL_LOT_DATA_COLUMNS)
const SFieldInfo kMarketPriceStatusCountHistoryDataFields[] = {
    {"MarketPriceStatusCountHistoryData.DummyDataFlag", "資料旗標", 0},
    {"MarketPriceStatusCountHistoryData.Size", "存放資料筆數", 0},
    {"MarketPriceStatusCountHistoryData.Element", "", 0},
};
const SFieldInfo kMarketPriceStatusCountHistoryDataElementFields[] = {
    {"MarketPriceStatusCountHistoryData.Element.Time", "時間", 9},
    {"MarketPriceStatusCountHistoryData.Element.NonDealCount", "未成交家數", 6},
    {"MarketPriceStatusCountHistoryData.Element.CeilingCount", "漲停家數", 6},
    {"MarketPriceStatusCountHistoryData.Element.RisesCount", "上漲家數", 6},
    {"MarketPriceStatusCountHistoryData.Element.UnChgCount", "平盤家數", 6},
    {"MarketPriceStatusCountHistoryData.Element.FallsCount", "下跌家數", 6},
    {"MarketPriceStatusCountHistoryData.Element.FloorCount", "跌停家數", 6},
};
const SFieldInfo kMarketEntrustFullDataFields[] = {
    {"MarketEntrustFullData.DummyDataFlag", "資料旗標", 0},
    {"MarketEntrustFullData.Size", "存放資料筆數", 0},
    {"MarketEntrustFullData.Element", "", 0},
};
const SFieldInfo kMarketEntrustFullDataElementFields[] = {
    {"MarketEntrustFullData.Element.Time", "時間", 9},
    {"MarketEntrustFullData.Element.BidVolume", "委託買進張數", 6},
    {"MarketEntrustFullData.Element.BidOrders", "委託買進筆數", 6},
    {"MarketEntrustFullData.Element.AskVolume", "委託賣出張數", 6},
    {"MarketEntrustFullData.Element.AskOrders", "委託賣出筆數", 6},
    {"MarketEntrustFullData.Element.TickVolume", "成交張數", 6},
    {"MarketEntrustFullData.Element.TradeOrders", "成交筆數", 6},
    {"MarketEntrustFullData.Element.Index", "加權指數", 6},
    {"MarketEntrustFullData.Element.TradeValue", "總值", 6},
    {"MarketEntrustFullData.Element.TradeVolume", "累計成交張數數", 6},
    {nullptr, nullptr, 19},  // the series' column beyond the keys
};
VESK_CATALOGUE_LIST_AS(MarketEntrustCommonData, VESK_MARKET_ENTRUST_COMMON_DATA_COLUMNS,
                       "MarketEntrustCommonData.Element.")
VESK_CATALOGUE_LIST_AS(MarketBidAskCommonData, VESK_MARKET_BID_ASK_COMMON_DATA_COLUMNS,
                       "MarketBidAskCommonData.Element.")

const SCatalogue kRecordLists[eDataGroupCount] = {
    VESK_CATALOGUE_ENTRY(CommonPriceVolumeData),
    VESK_CATALOGUE_ENTRY(Best5AskBidPriceVolumeData),
    VESK_CATALOGUE_ENTRY(AskBidPriceVolumeDataEx),
    VESK_CATALOGUE_ENTRY(CommonPassivatePriceVolumeData),
    VESK_CATALOGUE_ENTRY(CommodityWarningData),
    VESK_CATALOGUE_ENTRY(FuturesPassivateData),
    VESK_CATALOGUE_ENTRY(FuturesPriceVolumeData),
    VESK_CATALOGUE_ENTRY(MarketEntrustData),
    VESK_CATALOGUE_ENTRY(MarketFundEntrustData),
    VESK_CATALOGUE_ENTRY(MarketPostTradeData),
    {"CommonAskBidPriceVolumeData", kCommonAskBidPriceVolumeDataFields, 7, 7},
    {"MarketPriceVolumeHistoryData", kMarketPriceVolumeHistoryDataFields, 6, 6},
    {"SectorForeIndicatorHistoryData", kSectorForeIndicatorHistoryDataFields, 5, 5},
    VESK_CATALOGUE_ENTRY(MarketPriceStatusCount),
    VESK_CATALOGUE_ENTRY(FuturesAnalyticValuationData),
    VESK_CATALOGUE_ENTRY(OptionAnalyticValuationData),
    VESK_CATALOGUE_ENTRY(SectorForeIndicatorData),
    VESK_CATALOGUE_ENTRY(OddLotSpecialLotData),
    {"MarketPriceStatusCountHistoryData", kMarketPriceStatusCountHistoryDataFields, 3, 3},
    {"MarketEntrustFullData", kMarketEntrustFullDataFields, 3, 3},
    VESK_CATALOGUE_ENTRY(MarketEntrustCommonData),
    VESK_CATALOGUE_ENTRY(MarketBidAskCommonData),
};

const SCatalogue kElementLists[] = {
    {"CommonAskBidPriceVolumeData", kCommonAskBidPriceVolumeDataElementFields, 12, 13},
    {"MarketPriceVolumeHistoryData", kMarketPriceVolumeHistoryDataElementFields, 15, 15},
    {"SectorForeIndicatorHistoryData", kSectorForeIndicatorHistoryDataElementFields, 3, 3},
    {"MarketPriceStatusCountHistoryData", kMarketPriceStatusCountHistoryDataElementFields, 7, 7},
    {"MarketEntrustFullData", kMarketEntrustFullDataElementFields, 10, 11},
};

#undef VESK_CATALOGUE_ENTRY
#undef VESK_CATALOGUE_LIST
#undef VESK_CATALOGUE_LIST_AS
#undef VESK_CATALOGUE_UNKEYED
#undef VESK_CATALOGUE_KEY
#undef VESK_CATALOGUE_ROW

using KeyTable = std::unordered_map<std::string_view, std::pair<EDataGroupType, int32_t>>;

const KeyTable& GlobalKeys() {
  static const KeyTable table = [] {
    KeyTable keys;
    for (int32_t group = 0; group < eMarketEntrustCommonData; ++group) {
      if (group == eAskBidPriceVolumeDataEx) continue;
      const SCatalogue& list = kRecordLists[group];
      for (uint32_t i = 0; i < list.keyCount; ++i)
        keys.emplace(list.fields[i].key, std::make_pair(static_cast<EDataGroupType>(group), static_cast<int32_t>(i)));
    }
    return keys;
  }();
  return table;
}

}  // namespace

const SCatalogue* RecordCatalogue(int32_t group) {
  return group >= 0 && group < eDataGroupCount ? &kRecordLists[group] : nullptr;
}

const SCatalogue* ElementCatalogue(int32_t group) {
  switch (group) {
    case eCommonAskBidPriceVolumeData: return &kElementLists[0];
    case eMarketPriceVolumeHistoryData: return &kElementLists[1];
    case eSectorForeIndicatorHistoryData: return &kElementLists[2];
    case eMarketPriceStatusCountHistoryData: return &kElementLists[3];
    case eMarketEntrustFullData: return &kElementLists[4];
    default: return nullptr;
  }
}

const char* CatalogueKeyName(const SCatalogue& list, unsigned index) {
  return index < list.keyCount ? list.fields[index].key : nullptr;
}

unsigned CatalogueKeyNameLength(const SCatalogue& list, unsigned index) {
  return index < list.keyCount ? static_cast<unsigned>(std::string_view(list.fields[index].key).size()) : 0;
}

const char* CatalogueColumnName(const SCatalogue& list, unsigned index) {
  return index < list.keyCount ? list.fields[index].caption : nullptr;
}

unsigned CatalogueColumnNameLength(const SCatalogue& list, unsigned index) {
  return index < list.keyCount ? static_cast<unsigned>(Platform::Big5Width(list.fields[index].caption)) : 0;
}

int32_t CatalogueColumnWidth(const SCatalogue& list, unsigned index) {
  return index < list.dataCount ? list.fields[index].width : 0;
}

BOOL KeyToIndex(const char* key, EDataGroupType* group, int32_t* index) {
  if (!key || !group || !index) return FALSE;
  const KeyTable& keys = GlobalKeys();
  auto it = keys.find(key);
  if (it == keys.end()) return FALSE;
  *group = it->second.first;
  *index = it->second.second;
  return TRUE;
}

const char* IndexToKey(EDataGroupType group, int32_t index) {
  if (group < 0 || group >= eMarketEntrustCommonData || group == eAskBidPriceVolumeDataEx || index < 0) return nullptr;
  return CatalogueKeyName(kRecordLists[group], static_cast<unsigned>(index));
}

}  // namespace VeskDataGroup
