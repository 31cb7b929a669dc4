// Each snapshot record's column list against what the catalogue and the field factory make of it:
// the key, caption and width under the column's number, the field of a column that the list marks
// as having one (its class, identifier, caption and width), and no field for the other columns.
// A field row for an unmarked column, or a marked column without a row, does not build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CVeskFieldFactory.h"
#include "DataCatalogue.h"
#include "SnapshotData.h"
#include "VeskFieldsClass.h"

namespace {

namespace VG = VeskDataGroup;

struct SListedColumn {
  const char* member;
  const char* caption;  // null for a column without a key
  int32_t width;
  bool hasField;
  int32_t number;  // the record's Column:: number of the member
};

struct SListedRecord {
  VG::EDataGroupType group;
  const char* name;
  const char* keyForm;                 // what comes between the record's name and the member in a key
  std::vector<SListedColumn> columns;  // in list order
};

#define LISTED_FIELD(Record, type, member, initial, caption, width) \
  {#member, caption, width, true, Record::Column::member},
#define LISTED_OTHER(Record, type, member, initial, caption, width) \
  {#member, caption, width, false, Record::Column::member},
#define LISTED_KEY(Record, member, caption, width) {#member, caption, width, false, Record::Column::member},
#define LISTED_UNKEYED(Record, type, member, initial, width) {#member, nullptr, width, false, Record::Column::member},
#define LISTED_AS(group, Record, LIST, keyForm)             \
  SListedRecord{VG::group, VG::Record::GetName(), keyForm, \
                {LIST(LISTED_FIELD, LISTED_OTHER, LISTED_KEY, LISTED_UNKEYED, VG::Record)}}
#define LISTED(group, Record, LIST) LISTED_AS(group, Record, LIST, ".")

const std::vector<SListedRecord>& ListedRecords() {
  static const std::vector<SListedRecord> records = {
      LISTED(eCommonPriceVolumeData, CCommonPriceVolumeData, VESK_COMMON_PRICE_VOLUME_DATA_COLUMNS),
      LISTED(eBest5AskBidPriceVolumeData, CBest5AskBidPriceVolumeData, VESK_BEST5_ASK_BID_PRICE_VOLUME_DATA_COLUMNS),
      LISTED(eAskBidPriceVolumeDataEx, CAskBidPriceVolumeDataEx, VESK_ASK_BID_PRICE_VOLUME_DATA_EX_COLUMNS),
      LISTED(eCommonPassivatePriceVolumeData, CCommonPassivatePriceVolumeData,
             VESK_COMMON_PASSIVATE_PRICE_VOLUME_DATA_COLUMNS),
      LISTED(eCommodityWarningData, CCommodityWarningData, VESK_COMMODITY_WARNING_DATA_COLUMNS),
      LISTED(eFuturesPassivateData, CFuturesPassivateData, VESK_FUTURES_PASSIVATE_DATA_COLUMNS),
      LISTED(eFuturesPriceVolumeData, CFuturesPriceVolumeData, VESK_FUTURES_PRICE_VOLUME_DATA_COLUMNS),
      LISTED(eMarketEntrustData, CMarketEntrustData, VESK_MARKET_ENTRUST_DATA_COLUMNS),
      LISTED(eMarketFundEntrustData, CMarketFundEntrustData, VESK_MARKET_FUND_ENTRUST_DATA_COLUMNS),
      LISTED(eMarketPostTradeData, CMarketPostTradeData, VESK_MARKET_POST_TRADE_DATA_COLUMNS),
      LISTED(eMarketPriceStatusCount, CMarketPriceStatusCount, VESK_MARKET_PRICE_STATUS_COUNT_COLUMNS),
      LISTED(eFuturesAnalyticValuationData, CFuturesAnalyticValuationData,
             VESK_FUTURES_ANALYTIC_VALUATION_DATA_COLUMNS),
      LISTED(eOptionAnalyticValuationData, COptionAnalyticValuationData, VESK_OPTION_ANALYTIC_VALUATION_DATA_COLUMNS),
      LISTED(eSectorForeIndicatorData, CSectorForeIndicatorData, VESK_SECTOR_FORE_INDICATOR_DATA_COLUMNS),
      LISTED(eOddLotSpecialLotData, COddLotSpecialLotData, VESK_ODD_LOT_SPECIAL_LOT_DATA_COLUMNS),
      LISTED_AS(eMarketEntrustCommonData, CMarketEntrustCommonData, VESK_MARKET_ENTRUST_COMMON_DATA_COLUMNS,
                ".Element."),
      LISTED_AS(eMarketBidAskCommonData, CMarketBidAskCommonData, VESK_MARKET_BID_ASK_COMMON_DATA_COLUMNS,
                ".Element."),
  };
  return records;
}

#undef LISTED
#undef LISTED_AS
#undef LISTED_UNKEYED
#undef LISTED_KEY
#undef LISTED_OTHER
#undef LISTED_FIELD

std::string KeyOf(const SListedRecord& record, const SListedColumn& column) {
  return std::string(record.name) + record.keyForm + column.member;
}

TEST(RecordColumns, TheCatalogueHoldsEachListInItsOrder) {
  for (const SListedRecord& record : ListedRecords()) {
    const VG::SCatalogue* list = VG::RecordCatalogue(record.group);
    ASSERT_NE(list, nullptr) << record.name;
    EXPECT_STREQ(list->name, record.name);
    ASSERT_EQ(list->dataCount, record.columns.size()) << record.name;
    unsigned keyed = 0;
    while (keyed < record.columns.size() && record.columns[keyed].caption) ++keyed;
    EXPECT_EQ(list->keyCount, keyed) << record.name;
    for (unsigned n = 0; n < record.columns.size(); ++n) {
      const SListedColumn& column = record.columns[n];
      const std::string key = KeyOf(record, column);
      EXPECT_EQ(column.number, int32_t(n)) << key;
      EXPECT_EQ(VG::CatalogueColumnWidth(*list, n), column.width) << key;
      if (!column.caption) {
        EXPECT_EQ(VG::CatalogueKeyName(*list, n), nullptr) << key;
        continue;
      }
      EXPECT_EQ(VG::CatalogueKeyName(*list, n), key);
      EXPECT_STREQ(VG::CatalogueColumnName(*list, n), column.caption) << key;
      // Group 2's keys and the market entries' are not in the key lookup.
      if (record.group == VG::eAskBidPriceVolumeDataEx || record.group >= VG::eMarketEntrustCommonData) continue;
      VG::EDataGroupType group{};
      int32_t index = -1;
      ASSERT_TRUE(VG::KeyToIndex(key.c_str(), &group, &index)) << key;
      EXPECT_EQ(group, record.group) << key;
      EXPECT_EQ(index, int32_t(n)) << key;
    }
  }
}

TEST(RecordColumns, MarkedColumnsMakeTheirFieldAndNoOtherColumnDoes) {
  // The one field that reports another column's identifier: the record field its value comes from.
  const uint32_t postMarket = VG::CCommonPassivatePriceVolumeData::Field::PostMarketSessionVolume;
  const uint32_t oddLotPostMarket = VG::COddLotSpecialLotData::Field::OLSPostMarketVolume;
  for (const SListedRecord& record : ListedRecords()) {
    for (unsigned n = 0; n < record.columns.size(); ++n) {
      const SListedColumn& column = record.columns[n];
      const uint32_t id = CVeskFieldsClass::MakeFieldType(record.group, n);
      const std::string key = KeyOf(record, column);
      CVeskFieldsClass* field = CVeskFieldFactory::CreateFieldClass(id);
      if (!column.hasField) {
        EXPECT_EQ(field, nullptr) << key;
        CVeskFieldFactory::DestroyFieldClass(field);
        continue;
      }
      ASSERT_NE(field, nullptr) << key;
      EXPECT_STREQ(CVeskFieldFactory::GetFieldClassName(id), ("CVesk" + std::string(column.member) + "Field").c_str());
      EXPECT_EQ(field->GetFieldType(), id == postMarket ? oddLotPostMarket : id) << key;
      EXPECT_STREQ(field->GetColumnName(), column.caption) << key;
      EXPECT_EQ(field->GetDefaultWidth(), column.width) << key;
      CString saved;
      CVeskFieldsClass::IndexToKey(id, saved);
      EXPECT_EQ(std::string(saved.GetString()), key);
      CVeskFieldFactory::DestroyFieldClass(field);
    }
  }
}

// The named identifiers are the packed (column, group) numbers that settings files store.
TEST(RecordColumns, NamedIdentifiersAreColumnAndGroup) {
  struct Case {
    uint32_t named, packed;
  } cases[] = {
      {VG::CCommonPriceVolumeData::Field::TradePrice, 0x20000},
      {VG::CCommonPriceVolumeData::Field::InnerOuterPercent, 0xF0000},
      {VG::CCommonPriceVolumeData::Field::BidPrice, 0x140000},
      {VG::CCommonPriceVolumeData::Field::Pre_TickVolume, 0x1C0000},
      {VG::CBest5AskBidPriceVolumeData::Field::BestAskVolume5, 0x130001},
      {VG::CCommonPassivatePriceVolumeData::Field::RefPrice, 0x3},
      {VG::CCommodityWarningData::Field::DpbExpandType, 0x90004},
      {VG::CFuturesPassivateData::Field::OpenInterest, 0x30005},
      {VG::CFuturesAnalyticValuationData::Field::TheoreticalPrice, 0xE},
      {VG::COptionAnalyticValuationData::Field::TheoreticalPrice, 0x1000F},
      {VG::COptionAnalyticValuationData::Field::Margin, 0xA000F},
      {VG::CSectorForeIndicatorData::Field::ForeIndicatorIndex, 0x50010},
      {VG::COddLotSpecialLotData::Field::OLSPostMarketVolume, 0x50011},
  };
  for (const Case& c : cases) EXPECT_EQ(c.named, c.packed) << std::hex << c.packed;
  EXPECT_EQ(int(VG::CCommonPriceVolumeData::Column::NonConfirmVolume), 14);
  EXPECT_EQ(int(VG::CCommonPriceVolumeData::Column::Others), 29);
}

}  // namespace
