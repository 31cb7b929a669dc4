// The seventeen snapshot records: the latest values of a commodity or a market as a fixed set of
// public fields, overwritten in place by the quote-server worker thread under the record lock and
// read by the user-interface thread under pin and lock. Owned by the commodity's data store.
#pragma once

#include <cstdint>

#include "RecordMacros.h"
#include "SnapshotColumns.h"

namespace VeskDataGroup {

class CCommonPriceVolumeData : public CBaseData {
  VESK_RECORD_DECLARE(CCommonPriceVolumeData, CommonPriceVolumeData)
  static void ByteToChangeSign(char code0, char code1, char code2, char code3, char code4, char code5,
                               int32_t& value);
  static void ChangeSignToByte(int32_t value, char& code0, char& code1, char& code2, char& code3, char& code4,
                               char& code5);
  VESK_RECORD_COLUMNS(VESK_COMMON_PRICE_VOLUME_DATA_COLUMNS, eCommonPriceVolumeData)
};

class CBest5AskBidPriceVolumeData : public CBaseData {
  VESK_RECORD_DECLARE(CBest5AskBidPriceVolumeData, Best5AskBidPriceVolumeData)
  VESK_RECORD_COLUMNS(VESK_BEST5_ASK_BID_PRICE_VOLUME_DATA_COLUMNS, eBest5AskBidPriceVolumeData)
};

// The record's columns in field order, five levels each: bid prices, bid volumes, ask prices, ask
// volumes (column 5 * block + level).
#define VESK_COLUMN_POINTER(record, type, member, ...) &record::member,
inline constexpr int32_t CBest5AskBidPriceVolumeData::*kBest5Columns[] = {VESK_BEST5_ASK_BID_PRICE_VOLUME_DATA_COLUMNS(
    VESK_COLUMN_POINTER, VESK_COLUMN_POINTER, VESK_COLUMN_NONE, VESK_COLUMN_NONE, CBest5AskBidPriceVolumeData)};
#undef VESK_COLUMN_POINTER

class CAskBidPriceVolumeDataEx : public CBaseData {
  VESK_RECORD_DECLARE(CAskBidPriceVolumeDataEx, AskBidPriceVolumeDataEx)
  VESK_RECORD_COLUMNS(VESK_ASK_BID_PRICE_VOLUME_DATA_EX_COLUMNS, eAskBidPriceVolumeDataEx)
};

class CCommonPassivatePriceVolumeData : public CBaseData {
  VESK_RECORD_DECLARE(CCommonPassivatePriceVolumeData, CommonPassivatePriceVolumeData)
  VESK_RECORD_COLUMNS(VESK_COMMON_PASSIVATE_PRICE_VOLUME_DATA_COLUMNS, eCommonPassivatePriceVolumeData)
};

class CCommodityWarningData : public CBaseData {
  VESK_RECORD_DECLARE(CCommodityWarningData, CommodityWarningData)
  VESK_RECORD_COLUMNS(VESK_COMMODITY_WARNING_DATA_COLUMNS, eCommodityWarningData)
};

class CFuturesPassivateData : public CBaseData {
  VESK_RECORD_DECLARE(CFuturesPassivateData, FuturesPassivateData)
  VESK_RECORD_COLUMNS(VESK_FUTURES_PASSIVATE_DATA_COLUMNS, eFuturesPassivateData)
};

class CFuturesPriceVolumeData : public CBaseData {
  VESK_RECORD_DECLARE(CFuturesPriceVolumeData, FuturesPriceVolumeData)
  VESK_RECORD_COLUMNS(VESK_FUTURES_PRICE_VOLUME_DATA_COLUMNS, eFuturesPriceVolumeData)
};

class CMarketEntrustData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketEntrustData, MarketEntrustData)
  VESK_RECORD_COLUMNS(VESK_MARKET_ENTRUST_DATA_COLUMNS, eMarketEntrustData)
};

class CMarketFundEntrustData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketFundEntrustData, MarketFundEntrustData)
  VESK_RECORD_COLUMNS(VESK_MARKET_FUND_ENTRUST_DATA_COLUMNS, eMarketFundEntrustData)
};

class CMarketPostTradeData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketPostTradeData, MarketPostTradeData)
  VESK_RECORD_COLUMNS(VESK_MARKET_POST_TRADE_DATA_COLUMNS, eMarketPostTradeData)
};

class CMarketPriceStatusCount : public CBaseData {
  VESK_RECORD_DECLARE(CMarketPriceStatusCount, MarketPriceStatusCount)
  VESK_RECORD_COLUMNS(VESK_MARKET_PRICE_STATUS_COUNT_COLUMNS, eMarketPriceStatusCount)
};

class CFuturesAnalyticValuationData : public CBaseData {
  VESK_RECORD_DECLARE(CFuturesAnalyticValuationData, FuturesAnalyticValuationData)
  VESK_RECORD_COLUMNS(VESK_FUTURES_ANALYTIC_VALUATION_DATA_COLUMNS, eFuturesAnalyticValuationData)
};

class COptionAnalyticValuationData : public CBaseData {
  VESK_RECORD_DECLARE(COptionAnalyticValuationData, OptionAnalyticValuationData)
  VESK_RECORD_COLUMNS(VESK_OPTION_ANALYTIC_VALUATION_DATA_COLUMNS, eOptionAnalyticValuationData)
};

class CSectorForeIndicatorData : public CBaseData {
  VESK_RECORD_DECLARE(CSectorForeIndicatorData, SectorForeIndicatorData)
  VESK_RECORD_COLUMNS(VESK_SECTOR_FORE_INDICATOR_DATA_COLUMNS, eSectorForeIndicatorData)
};

class COddLotSpecialLotData : public CBaseData {
  VESK_RECORD_DECLARE(COddLotSpecialLotData, OddLotSpecialLotData)
  VESK_RECORD_COLUMNS(VESK_ODD_LOT_SPECIAL_LOT_DATA_COLUMNS, eOddLotSpecialLotData)
};

// The market's latest order-book totals as one entry.
class CMarketEntrustCommonData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketEntrustCommonData, MarketEntrustCommonData)
  VESK_RECORD_COLUMNS(VESK_MARKET_ENTRUST_COMMON_DATA_COLUMNS, eMarketEntrustCommonData)
  VESK_RECORD_STORED_ORDER(VESK_MARKET_ENTRUST_COMMON_DATA_COLUMNS, VESK_MARKET_ENTRUST_COMMON_DATA_STORED)
};

class CMarketBidAskCommonData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketBidAskCommonData, MarketBidAskCommonData)
  VESK_RECORD_COLUMNS(VESK_MARKET_BID_ASK_COMMON_DATA_COLUMNS, eMarketBidAskCommonData)
  VESK_RECORD_STORED_ORDER(VESK_MARKET_BID_ASK_COMMON_DATA_COLUMNS, VESK_MARKET_BID_ASK_COMMON_DATA_STORED)
};

}  // namespace VeskDataGroup
