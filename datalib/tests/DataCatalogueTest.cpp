#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataCatalogue.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"

using namespace VeskDataGroup;

TEST(DataCatalogue, KeyToIndexFindsClassKeys) {
  struct SCase {
    const char* key;
    int group;
    int index;
  } cases[] = {
      {"CommonPriceVolumeData.TradePrice", 0, 2},
      {"MarketEntrustFullData.Element", 19, 2},
      {"OptionAnalyticValuationData.AskPriceIV", 15, 19},
      {"CommonPriceVolumeData.Others", 0, 29},
      {"MarketPriceStatusCount.FloorCount", 13, 5},
      {"SectorForeIndicatorHistoryData.Size", 12, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.key);
    EDataGroupType group = eDataGroupCount;
    int32_t index = -1;
    ASSERT_TRUE(KeyToIndex(c.key, &group, &index));
    EXPECT_EQ(group, c.group);
    EXPECT_EQ(index, c.index);
  }
}

TEST(DataCatalogue, KeysOutsideTheLookupAreNotFound) {
  for (const char* key : {"AskBidPriceVolumeDataEx.BestBidPrice1", "CommonAskBidPriceVolumeData.Element.Time",
                          "commonpricevolumedata.tradeprice", "MarketEntrustCommonData.Element.Time",
                          "CommonPriceVolumeData.", ""}) {
    SCOPED_TRACE(key);
    EDataGroupType group = eMarketBidAskCommonData;
    int32_t index = 77;
    EXPECT_FALSE(KeyToIndex(key, &group, &index));
    EXPECT_EQ(group, eMarketBidAskCommonData);
    EXPECT_EQ(index, 77);
  }
  EDataGroupType group;
  int32_t index;
  EXPECT_FALSE(KeyToIndex(nullptr, &group, &index));
  EXPECT_FALSE(KeyToIndex("CommonPriceVolumeData.TradePrice", nullptr, &index));
  EXPECT_FALSE(KeyToIndex("CommonPriceVolumeData.TradePrice", &group, nullptr));
}

TEST(DataCatalogue, IndexToKeyAndBack) {
  EXPECT_EQ(IndexToKey(eAskBidPriceVolumeDataEx, 0), nullptr);
  EXPECT_EQ(IndexToKey(eMarketEntrustCommonData, 0), nullptr);
  EXPECT_EQ(IndexToKey(eCommonPriceVolumeData, 30), nullptr);
  EXPECT_STREQ(CAskBidPriceVolumeDataEx::GetKeyName(0), "AskBidPriceVolumeDataEx.BestBidPrice1");
  EXPECT_EQ(CCommonPriceVolumeData::GetColumnWidth(30), 0);
  // Every key of groups 0, 1 and 3 to 19 comes back from its pair: 187 keys in all.
  int count = 0;
  for (int group = 0; group < 20; ++group) {
    if (group == 2) continue;
    for (int32_t i = 0;; ++i) {
      const char* key = IndexToKey(static_cast<EDataGroupType>(group), i);
      if (!key) break;
      EDataGroupType g;
      int32_t index;
      ASSERT_TRUE(KeyToIndex(key, &g, &index)) << key;
      EXPECT_EQ(g, group);
      EXPECT_EQ(index, i);
      ++count;
    }
  }
  EXPECT_EQ(count, 187);
}

TEST(DataCatalogue, CaptionsWidthsAndElementColumns) {
  EXPECT_STREQ(CCommonPriceVolumeData::GetColumnName(2), "成交價");
  EXPECT_EQ(CCommonPriceVolumeData::GetColumnNameLength(2), 6u);  // three Big5 characters
  EXPECT_EQ(CCommonPriceVolumeData::GetColumnWidth(2), 9);
  EXPECT_EQ(CCommonPriceVolumeData::GetKeyNameLength(2), std::string("CommonPriceVolumeData.TradePrice").size());
  EXPECT_STREQ(COptionAnalyticValuationData::GetColumnName(14), "合成%s");
  EXPECT_STREQ(COptionAnalyticValuationData::GetColumnName(3), "Delta");
  EXPECT_EQ(COptionAnalyticValuationData::GetColumnNameLength(3), 5u);
  EXPECT_STREQ(CCommonAskBidPriceVolumeData::GetColumnName(6), "");
  EXPECT_EQ(CCommonAskBidPriceVolumeData::GetColumnWidth(6), 0);
  EXPECT_STREQ(CSectorForeIndicatorHistoryData::GetColumnName(0), "數量");

  using Tick = CCommonAskBidPriceVolumeData::SElement;
  EXPECT_STREQ(Tick::GetKeyName(0), "CommonAskBidPriceVolumeData.Element.Time");
  EXPECT_STREQ(Tick::GetColumnName(6), "累計成交量");
  EXPECT_EQ(Tick().GetDataCount(), 13u);
  EXPECT_EQ(Tick::GetKeyName(12), nullptr);
  EXPECT_EQ(Tick::GetColumnName(12), nullptr);
  EXPECT_EQ(Tick::GetColumnNameLength(12), 0u);
  EXPECT_EQ(Tick::GetKeyNameLength(12), 0u);
  EXPECT_STREQ(CMarketEntrustCommonData::GetKeyName(0), "MarketEntrustCommonData.Element.Time");
  EXPECT_EQ(CMarketEntrustCommonData::GetKeyName(10), nullptr);
  EXPECT_STREQ(CMarketBidAskCommonData::GetKeyName(6), "MarketBidAskCommonData.Element.PredictValue");
  EXPECT_STREQ(CMarketEntrustFullData::SElement::GetColumnName(9), "累計成交張數數");
}

// The series with one column more than their keys still give that column its default width.
TEST(DataCatalogue, TheColumnBeyondTheKeysHasItsWidth) {
  struct {
    const char* list;
    unsigned (*keyCount)();
    uint32_t dataCount;
    int32_t (*width)(unsigned);
    int32_t lastWidth;
  } cases[] = {
      {"ticks", [] { return 12u; }, CCommonAskBidPriceVolumeData::SElement().GetDataCount(),
       &CCommonAskBidPriceVolumeData::SElement::GetColumnWidth, 10},
      {"entrust full", [] { return 10u; }, CMarketEntrustFullData::SElement().GetDataCount(),
       &CMarketEntrustFullData::SElement::GetColumnWidth, 19},
      {"entrust common", [] { return static_cast<unsigned>(CMarketEntrustCommonData::GetKeyCount()); },
       CMarketEntrustCommonData().GetDataCount(), &CMarketEntrustCommonData::GetColumnWidth, 20},
  };
  for (const auto& c : cases) {
    const unsigned keys = c.keyCount();
    ASSERT_EQ(c.dataCount, keys + 1) << c.list;
    EXPECT_EQ(c.width(keys), c.lastWidth) << c.list;
    EXPECT_EQ(c.width(keys + 1), 0) << c.list;  // beyond the widths
  }
}

// Each element-array record's two column lists against its catalogues: the head words and the key of
// the elements under the record's column numbers, the element's keyed columns under theirs, and its
// unkeyed columns after them with a width and no key.
namespace {

struct SListedColumn {
  const char* key;  // null for a column without one
  const char* caption;
  int32_t width;
  int32_t number;
};

struct SListedArray {
  EDataGroupType group;
  std::vector<SListedColumn> head, element;
};

#define LISTED_WORD(R, member, initial, caption, width) {#member, caption, width, R::Column::member},
#define LISTED_ELEMENTS(R) {"Element", "", 0, R::Column::Element},
#define LISTED_COLUMN(R, type, member, initial, caption, width) \
  {"Element." #member, caption, width, R::SElement::Column::member},
#define LISTED_UNKEYED(R, type, member, initial, width) {nullptr, nullptr, width, R::SElement::Column::member},
#define LISTED_ARRAY(group, R, LIST, ELEMENT_LIST)                                                 \
  SListedArray {                                                                                   \
    group, {LIST(LISTED_WORD, LISTED_WORD, LISTED_ELEMENTS, R)}, {                                 \
      ELEMENT_LIST(LISTED_COLUMN, LISTED_UNKEYED, R)                                               \
    }                                                                                              \
  }

}  // namespace

TEST(DataCatalogue, ElementArrayListsMakeTheirCatalogues) {
  const SListedArray arrays[] = {
      LISTED_ARRAY(eCommonAskBidPriceVolumeData, CCommonAskBidPriceVolumeData,
                   VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_COLUMNS, VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_ELEMENT_COLUMNS),
      LISTED_ARRAY(eMarketPriceVolumeHistoryData, CMarketPriceVolumeHistoryData,
                   VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_COLUMNS, VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_ELEMENT_COLUMNS),
      LISTED_ARRAY(eSectorForeIndicatorHistoryData, CSectorForeIndicatorHistoryData,
                   VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_COLUMNS,
                   VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_ELEMENT_COLUMNS),
      LISTED_ARRAY(eMarketPriceStatusCountHistoryData, CMarketPriceStatusCountHistoryData,
                   VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_COLUMNS,
                   VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_ELEMENT_COLUMNS),
      LISTED_ARRAY(eMarketEntrustFullData, CMarketEntrustFullData, VESK_MARKET_ENTRUST_FULL_DATA_COLUMNS,
                   VESK_MARKET_ENTRUST_FULL_DATA_ELEMENT_COLUMNS),
  };
  for (const SListedArray& array : arrays) {
    for (bool element : {false, true}) {
      const SCatalogue* list = element ? ElementCatalogue(array.group) : RecordCatalogue(array.group);
      ASSERT_NE(list, nullptr) << array.group;
      const std::vector<SListedColumn>& columns = element ? array.element : array.head;
      ASSERT_EQ(list->dataCount, columns.size()) << list->name;
      std::vector<bool> numbered(columns.size(), false);
      unsigned keyed = 0;
      for (const SListedColumn& column : columns) {
        ASSERT_GE(column.number, 0) << list->name;
        ASSERT_LT(unsigned(column.number), columns.size()) << list->name;
        EXPECT_FALSE(numbered[column.number]) << list->name << " " << column.number;
        numbered[column.number] = true;
        const unsigned n = unsigned(column.number);
        EXPECT_EQ(CatalogueColumnWidth(*list, n), column.width) << list->name << " " << n;
        if (!column.key) {
          EXPECT_EQ(CatalogueKeyName(*list, n), nullptr) << list->name << " " << n;
          continue;
        }
        ++keyed;
        EXPECT_EQ(CatalogueKeyName(*list, n), std::string(list->name) + "." + column.key);
        EXPECT_STREQ(CatalogueColumnName(*list, n), column.caption) << list->name << " " << n;
      }
      EXPECT_EQ(list->keyCount, keyed) << list->name;
    }
  }
}

#undef LISTED_ARRAY
#undef LISTED_UNKEYED
#undef LISTED_COLUMN
#undef LISTED_ELEMENTS
#undef LISTED_WORD
