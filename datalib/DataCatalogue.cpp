#include "DataCatalogue.h"

#include <cstdint>
#include <iterator>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "ElementArrayColumns.h"
#include "SnapshotColumns.h"
#include "platform/CodePage.h"

namespace VeskDataGroup {

namespace {

// Every list is made from its record's or its element type's column list.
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
// An element-array record's list: its head words and the key of its elements; and its element's,
// the keyed columns first.
#define VESK_CATALOGUE_WORD(prefix, member, initial, caption, width) {prefix #member, caption, width},
#define VESK_CATALOGUE_ELEMENTS(prefix) {prefix "Element", "", 0},
#define VESK_CATALOGUE_ARRAY_LISTS(Tag, LIST, ELEMENT_LIST)                                                          \
  constexpr SFieldInfo k##Tag##Fields[] = {                                                                          \
      LIST(VESK_CATALOGUE_WORD, VESK_CATALOGUE_WORD, VESK_CATALOGUE_ELEMENTS, #Tag ".")};                            \
  constexpr SFieldInfo k##Tag##ElementFields[] = {                                                                   \
      ELEMENT_LIST(VESK_CATALOGUE_ROW, VESK_COLUMN_NONE, #Tag ".Element.")                                           \
          ELEMENT_LIST(VESK_COLUMN_NONE, VESK_CATALOGUE_UNKEYED, ~)};
#define VESK_CATALOGUE_ENTRY_OF(name, fields)                                                                        \
  {name, fields, KeyedRows(fields, uint32_t(std::size(fields))), uint32_t(std::size(fields))}
#define VESK_CATALOGUE_ENTRY(Tag) VESK_CATALOGUE_ENTRY_OF(#Tag, k##Tag##Fields)
#define VESK_CATALOGUE_ELEMENT_ENTRY(Tag) VESK_CATALOGUE_ENTRY_OF(#Tag, k##Tag##ElementFields)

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
VESK_CATALOGUE_ARRAY_LISTS(CommonAskBidPriceVolumeData, VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_COLUMNS,
                           VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_ELEMENT_COLUMNS)
VESK_CATALOGUE_ARRAY_LISTS(MarketPriceVolumeHistoryData, VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_COLUMNS,
                           VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_CATALOGUE_ARRAY_LISTS(SectorForeIndicatorHistoryData, VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_COLUMNS,
                           VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_CATALOGUE_LIST(MarketPriceStatusCount, VESK_MARKET_PRICE_STATUS_COUNT_COLUMNS)
VESK_CATALOGUE_LIST(FuturesAnalyticValuationData, VESK_FUTURES_ANALYTIC_VALUATION_DATA_COLUMNS)
VESK_CATALOGUE_LIST(OptionAnalyticValuationData, VESK_OPTION_ANALYTIC_VALUATION_DATA_COLUMNS)
VESK_CATALOGUE_LIST(SectorForeIndicatorData, VESK_SECTOR_FORE_INDICATOR_DATA_COLUMNS)
VESK_CATALOGUE_LIST(OddLotSpecialLotData, VESK_ODD_LOT_SPECIAL_LOT_DATA_COLUMNS)
VESK_CATALOGUE_ARRAY_LISTS(MarketPriceStatusCountHistoryData, VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_COLUMNS,
                           VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_CATALOGUE_ARRAY_LISTS(MarketEntrustFullData, VESK_MARKET_ENTRUST_FULL_DATA_COLUMNS,
                           VESK_MARKET_ENTRUST_FULL_DATA_ELEMENT_COLUMNS)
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
    VESK_CATALOGUE_ENTRY(CommonAskBidPriceVolumeData),
    VESK_CATALOGUE_ENTRY(MarketPriceVolumeHistoryData),
    VESK_CATALOGUE_ENTRY(SectorForeIndicatorHistoryData),
    VESK_CATALOGUE_ENTRY(MarketPriceStatusCount),
    VESK_CATALOGUE_ENTRY(FuturesAnalyticValuationData),
    VESK_CATALOGUE_ENTRY(OptionAnalyticValuationData),
    VESK_CATALOGUE_ENTRY(SectorForeIndicatorData),
    VESK_CATALOGUE_ENTRY(OddLotSpecialLotData),
    VESK_CATALOGUE_ENTRY(MarketPriceStatusCountHistoryData),
    VESK_CATALOGUE_ENTRY(MarketEntrustFullData),
    VESK_CATALOGUE_ENTRY(MarketEntrustCommonData),
    VESK_CATALOGUE_ENTRY(MarketBidAskCommonData),
};

const SCatalogue kElementLists[] = {
    VESK_CATALOGUE_ELEMENT_ENTRY(CommonAskBidPriceVolumeData),
    VESK_CATALOGUE_ELEMENT_ENTRY(MarketPriceVolumeHistoryData),
    VESK_CATALOGUE_ELEMENT_ENTRY(SectorForeIndicatorHistoryData),
    VESK_CATALOGUE_ELEMENT_ENTRY(MarketPriceStatusCountHistoryData),
    VESK_CATALOGUE_ELEMENT_ENTRY(MarketEntrustFullData),
};

#undef VESK_CATALOGUE_ELEMENT_ENTRY
#undef VESK_CATALOGUE_ENTRY
#undef VESK_CATALOGUE_ENTRY_OF
#undef VESK_CATALOGUE_ARRAY_LISTS
#undef VESK_CATALOGUE_ELEMENTS
#undef VESK_CATALOGUE_WORD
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
