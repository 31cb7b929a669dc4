#include "SnapshotData.h"

#include "DateTimeTextFormat.h"
#include "RecordPayload.h"

namespace VeskDataGroup {

namespace {

// The raw payload of each class: its stored fields in block order, the order of its column list.
#define VESK_VISIT_COLUMN(c, type, member, ...) v(r.member);
#define VESK_SNAPSHOT_VISIT(Class, LIST)                                              \
  template <class V, class R>                                                         \
  void Visit(R& r, V& v, const Class*) {                                              \
    LIST(VESK_VISIT_COLUMN, VESK_VISIT_COLUMN, VESK_COLUMN_NONE, VESK_COLUMN_NONE, ~) \
  }
// The records whose stored order is not their column order store by their stored list.
#define VESK_VISIT_STORED(c, member) v(r.member);
#define VESK_SNAPSHOT_VISIT_STORED(Class, STORED) \
  template <class V, class R>                     \
  void Visit(R& r, V& v, const Class*) {          \
    STORED(VESK_VISIT_STORED, ~)                  \
  }

VESK_SNAPSHOT_VISIT(CCommonPriceVolumeData, VESK_COMMON_PRICE_VOLUME_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CBest5AskBidPriceVolumeData, VESK_BEST5_ASK_BID_PRICE_VOLUME_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CAskBidPriceVolumeDataEx, VESK_ASK_BID_PRICE_VOLUME_DATA_EX_COLUMNS)
VESK_SNAPSHOT_VISIT(CCommonPassivatePriceVolumeData, VESK_COMMON_PASSIVATE_PRICE_VOLUME_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CCommodityWarningData, VESK_COMMODITY_WARNING_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CFuturesPassivateData, VESK_FUTURES_PASSIVATE_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CFuturesPriceVolumeData, VESK_FUTURES_PRICE_VOLUME_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CMarketEntrustData, VESK_MARKET_ENTRUST_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CMarketFundEntrustData, VESK_MARKET_FUND_ENTRUST_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CMarketPostTradeData, VESK_MARKET_POST_TRADE_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CMarketPriceStatusCount, VESK_MARKET_PRICE_STATUS_COUNT_COLUMNS)
VESK_SNAPSHOT_VISIT(CFuturesAnalyticValuationData, VESK_FUTURES_ANALYTIC_VALUATION_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(COptionAnalyticValuationData, VESK_OPTION_ANALYTIC_VALUATION_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(CSectorForeIndicatorData, VESK_SECTOR_FORE_INDICATOR_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT(COddLotSpecialLotData, VESK_ODD_LOT_SPECIAL_LOT_DATA_COLUMNS)
VESK_SNAPSHOT_VISIT_STORED(CMarketEntrustCommonData, VESK_MARKET_ENTRUST_COMMON_DATA_STORED)
VESK_SNAPSHOT_VISIT_STORED(CMarketBidAskCommonData, VESK_MARKET_BID_ASK_COMMON_DATA_STORED)

#undef VESK_SNAPSHOT_VISIT_STORED
#undef VESK_VISIT_STORED
#undef VESK_SNAPSHOT_VISIT
#undef VESK_VISIT_COLUMN

}  // namespace

#define VESK_SNAPSHOT_IMPL(Class, Name, group)                  \
  VESK_RECORD_COMMON_IMPL(Class, Name, group)                   \
  Class::Class() = default;                                     \
  Class::~Class() = default;                                    \
  CBaseData::ESaveResult Class::Save(CFile* file) const {       \
    if (!file) return eSaveNoFile;                              \
    std::vector<uint8_t> raw;                                   \
    CPayloadWriter writer(raw);                                 \
    Visit(*this, writer, this);                                 \
    return SaveBlock(file, raw);                                \
  }                                                             \
  CBaseData::ELoadResult Class::Load(CFile* file) {             \
    std::vector<uint8_t> raw;                                   \
    __timeb64 stamp{};                                          \
    ULONGLONG start = 0;                                        \
    ELoadResult result = LoadBlock(file, &raw, &stamp, &start); \
    if (result != eLoadOK) return result;                       \
    CPayloadReader reader(raw.data(), raw.size());              \
    Visit(*this, reader, this);                                 \
    StampFromLoad(stamp);                                       \
    return eLoadOK;                                             \
  }

VESK_SNAPSHOT_IMPL(CCommonPriceVolumeData, CommonPriceVolumeData, static_cast<EDataGroupType>(0))
VESK_SNAPSHOT_IMPL(CBest5AskBidPriceVolumeData, Best5AskBidPriceVolumeData, static_cast<EDataGroupType>(1))
VESK_SNAPSHOT_IMPL(CAskBidPriceVolumeDataEx, AskBidPriceVolumeDataEx, static_cast<EDataGroupType>(2))
VESK_SNAPSHOT_IMPL(CCommonPassivatePriceVolumeData, CommonPassivatePriceVolumeData, static_cast<EDataGroupType>(3))
VESK_SNAPSHOT_IMPL(CCommodityWarningData, CommodityWarningData, static_cast<EDataGroupType>(4))
VESK_SNAPSHOT_IMPL(CFuturesPassivateData, FuturesPassivateData, static_cast<EDataGroupType>(5))
VESK_SNAPSHOT_IMPL(CFuturesPriceVolumeData, FuturesPriceVolumeData, static_cast<EDataGroupType>(6))
VESK_SNAPSHOT_IMPL(CMarketEntrustData, MarketEntrustData, static_cast<EDataGroupType>(7))
VESK_SNAPSHOT_IMPL(CMarketFundEntrustData, MarketFundEntrustData, static_cast<EDataGroupType>(8))
VESK_SNAPSHOT_IMPL(CMarketPostTradeData, MarketPostTradeData, static_cast<EDataGroupType>(9))
VESK_SNAPSHOT_IMPL(CMarketPriceStatusCount, MarketPriceStatusCount, static_cast<EDataGroupType>(13))
VESK_SNAPSHOT_IMPL(CFuturesAnalyticValuationData, FuturesAnalyticValuationData, static_cast<EDataGroupType>(14))
VESK_SNAPSHOT_IMPL(COptionAnalyticValuationData, OptionAnalyticValuationData, static_cast<EDataGroupType>(15))
VESK_SNAPSHOT_IMPL(CSectorForeIndicatorData, SectorForeIndicatorData, static_cast<EDataGroupType>(16))
VESK_SNAPSHOT_IMPL(COddLotSpecialLotData, OddLotSpecialLotData, static_cast<EDataGroupType>(17))
VESK_SNAPSHOT_IMPL(CMarketEntrustCommonData, MarketEntrustCommonData, static_cast<EDataGroupType>(20))
VESK_SNAPSHOT_IMPL(CMarketBidAskCommonData, MarketBidAskCommonData, static_cast<EDataGroupType>(21))

void CCommonPriceVolumeData::ByteToChangeSign(char code0, char code1, char code2, char code3, char code4, char code5,
                                              int32_t& value) {
  VeskUtility::ByteToChangeSign(code0, code1, code2, code3, code4, code5, value);
}

void CCommonPriceVolumeData::ChangeSignToByte(int32_t value, char& code0, char& code1, char& code2, char& code3,
                                              char& code4, char& code5) {
  VeskUtility::ChangeSignToByte(value, code0, code1, code2, code3, code4, code5);
}

}  // namespace VeskDataGroup

#undef VESK_SNAPSHOT_IMPL
