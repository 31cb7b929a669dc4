// The seventeen snapshot records: the latest values of a commodity or a market as a fixed set of
// public fields, overwritten in place by the quote-server worker thread under the record lock and
// read by the user-interface thread under pin and lock. Owned by the commodity's data store.
#pragma once

#include <cstdint>

#include "RecordMacros.h"

namespace VeskDataGroup {

class CCommonPriceVolumeData : public CBaseData {
  VESK_RECORD_DECLARE(CCommonPriceVolumeData, CommonPriceVolumeData)
  static void ByteToChangeSign(char code0, char code1, char code2, char code3, char code4, char code5,
                               int32_t& value);
  static void ChangeSignToByte(int32_t value, char& code0, char& code1, char& code2, char& code3, char& code4,
                               char& code5);

  int32_t PriceStatus = 0;
  int32_t VolumeStatus = 0;
  int32_t TradePrice = kNoPrice;
  int64_t TradeVolume = 0;
  int32_t DiffPrice = 0;
  int64_t TickVolume = 0;
  int32_t HighPrice = kNoPrice;
  int32_t LowPrice = kNoPrice;
  int32_t ChangeSign = 0;
  int32_t AvgVolume = 0;
  int32_t OscillatePercent = 0;
  int32_t VolPercent = 0;
  int32_t InnerVolume = 0;
  int32_t OuterVolume = 0;
  int32_t NonConfirmVolume = 0;
  int32_t InnerOuterPercent = 0;
  int32_t AvgPrice = kNoPrice;
  int32_t DiffPercent = 0;
  int64_t TradeValue = 0;
  int32_t Deals = 0;
  int32_t BidPrice = kNoPrice;
  int32_t AskPrice = kNoPrice;
  int32_t BidVolume = 0;
  int32_t AskVolume = 0;
  int32_t TurnOver = 0;
  int32_t BSType = 0;
  int32_t TradeTime = 0;
  int32_t Pre_TradePrice = kNoPrice;
  int64_t Pre_TickVolume = 0;
  // Field 29 ("Others") has a number and a key but no storage.
};

class CBest5AskBidPriceVolumeData : public CBaseData {
  VESK_RECORD_DECLARE(CBest5AskBidPriceVolumeData, Best5AskBidPriceVolumeData)
  int32_t BestBidPrice1 = kNoPrice, BestBidPrice2 = kNoPrice, BestBidPrice3 = kNoPrice, BestBidPrice4 = kNoPrice,
          BestBidPrice5 = kNoPrice;
  int32_t BestBidVolume1 = 0, BestBidVolume2 = 0, BestBidVolume3 = 0, BestBidVolume4 = 0, BestBidVolume5 = 0;
  int32_t BestAskPrice1 = kNoPrice, BestAskPrice2 = kNoPrice, BestAskPrice3 = kNoPrice, BestAskPrice4 = kNoPrice,
          BestAskPrice5 = kNoPrice;
  int32_t BestAskVolume1 = 0, BestAskVolume2 = 0, BestAskVolume3 = 0, BestAskVolume4 = 0, BestAskVolume5 = 0;
};

// The record's columns in field order, five levels each: bid prices, bid volumes, ask prices, ask
// volumes (column 5 * block + level).
inline constexpr int32_t CBest5AskBidPriceVolumeData::*kBest5Columns[20] = {
    &CBest5AskBidPriceVolumeData::BestBidPrice1,  &CBest5AskBidPriceVolumeData::BestBidPrice2,
    &CBest5AskBidPriceVolumeData::BestBidPrice3,  &CBest5AskBidPriceVolumeData::BestBidPrice4,
    &CBest5AskBidPriceVolumeData::BestBidPrice5,  &CBest5AskBidPriceVolumeData::BestBidVolume1,
    &CBest5AskBidPriceVolumeData::BestBidVolume2, &CBest5AskBidPriceVolumeData::BestBidVolume3,
    &CBest5AskBidPriceVolumeData::BestBidVolume4, &CBest5AskBidPriceVolumeData::BestBidVolume5,
    &CBest5AskBidPriceVolumeData::BestAskPrice1,  &CBest5AskBidPriceVolumeData::BestAskPrice2,
    &CBest5AskBidPriceVolumeData::BestAskPrice3,  &CBest5AskBidPriceVolumeData::BestAskPrice4,
    &CBest5AskBidPriceVolumeData::BestAskPrice5,  &CBest5AskBidPriceVolumeData::BestAskVolume1,
    &CBest5AskBidPriceVolumeData::BestAskVolume2, &CBest5AskBidPriceVolumeData::BestAskVolume3,
    &CBest5AskBidPriceVolumeData::BestAskVolume4, &CBest5AskBidPriceVolumeData::BestAskVolume5,
};

class CAskBidPriceVolumeDataEx : public CBaseData {
  VESK_RECORD_DECLARE(CAskBidPriceVolumeDataEx, AskBidPriceVolumeDataEx)
  int32_t BestBidPrice1 = kNoPrice;
  int32_t BestBidVolume1 = 0;
  int32_t BestAskPrice1 = kNoPrice;
  int32_t BestAskVolume1 = 0;
};

class CCommonPassivatePriceVolumeData : public CBaseData {
  VESK_RECORD_DECLARE(CCommonPassivatePriceVolumeData, CommonPassivatePriceVolumeData)
  int32_t RefPrice = kNoPrice;
  int32_t PrevVolume = 0;
  int32_t PostMarketSessionVolume = 0;
  int32_t CeilingPrice = kNoPrice;
  int32_t FloorPrice = kNoPrice;
  int32_t OpenPrice = kNoPrice;
  int32_t StockFlag = -1;
  int32_t OpenTime = -1;
  int32_t CloseTime = -1;
};

class CCommodityWarningData : public CBaseData {
  VESK_RECORD_DECLARE(CCommodityWarningData, CommodityWarningData)
  int32_t StockWarning = 0;
  int32_t SelfWarning = 0;
  int32_t IsStopMatching = 0;
  int32_t InstantPriceTrend = 0;
  int32_t StopMatchingTime = 0;
  int32_t TradingState = -1;
  int32_t TradingStateTime = 0;
  int32_t ContractStatus = 0;
  int32_t PriceControlStatus = 0;
  int32_t DpbExpandType = 0;
  int32_t DpbUDExpandType = 0;
  int32_t DpbRange = 0;
  int32_t DpbUpRange = 0;
  int32_t DpbDownRange = 0;
  int32_t DpbStatusTime = -1;
  int32_t DpbExpandTime = -1;
};

class CFuturesPassivateData : public CBaseData {
  VESK_RECORD_DECLARE(CFuturesPassivateData, FuturesPassivateData)
  int32_t Basis = kNoPrice;
  int32_t SettlementPrice = kNoPrice;
  int32_t SettlementPriceDot = 0;
  int32_t OpenInterest = 0;
};

class CFuturesPriceVolumeData : public CBaseData {
  VESK_RECORD_DECLARE(CFuturesPriceVolumeData, FuturesPriceVolumeData)
  int32_t TermHighPrice = kNoPrice;
  int32_t TermLowPrice = kNoPrice;
  int32_t AccBidOrders = 0, AccBidVolume = 0, AccAskOrders = 0, AccAskVolume = 0, AccBidDealOrders = 0,
          AccAskDealOrders = 0;
};

class CMarketEntrustData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketEntrustData, MarketEntrustData)
  int32_t DealOrders = 0, DealVolumes = 0, BidOrders = 0, AskOrders = 0, BidVolume = 0, AskVolume = 0;
  int32_t CeilingBidOrders = 0, CeilingAskOrders = 0, CeilingBidVolume = 0, CeilingAskVolume = 0;
  int32_t FloorBidOrders = 0, FloorAskOrders = 0, FloorBidVolume = 0, FloorAskVolume = 0;
};

class CMarketFundEntrustData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketFundEntrustData, MarketFundEntrustData)
  int32_t DealOrders = 0, DealVolumes = 0;
  int32_t FundBidOrders[3] = {}, FundAskOrders[3] = {}, FundBidVolume[3] = {}, FundAskVolume[3] = {};
  int32_t FundCeilingBidOrders[3] = {}, FundCeilingAskOrders[3] = {}, FundCeilingBidVolume[3] = {},
          FundCeilingAskVolume[3] = {};
  int32_t FundFloorBidOrders[3] = {}, FundFloorAskOrders[3] = {}, FundFloorBidVolume[3] = {},
          FundFloorAskVolume[3] = {};
  int32_t NetBidOrders[3] = {}, NetAskOrders[3] = {}, NetBidVolume[3] = {}, NetAskVolume[3] = {};
};

class CMarketPostTradeData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketPostTradeData, MarketPostTradeData)
  int64_t PostTradeValue = 0;
  int32_t PostTradeVolume = 0;
  int32_t PostTradeOrders = 0;
};

class CMarketPriceStatusCount : public CBaseData {
  VESK_RECORD_DECLARE(CMarketPriceStatusCount, MarketPriceStatusCount)
  int32_t NonDealCount = 0, CeilingCount = 0, RisesCount = 0, UnChgCount = 0, FallsCount = 0, FloorCount = 0;
};

class CFuturesAnalyticValuationData : public CBaseData {
  VESK_RECORD_DECLARE(CFuturesAnalyticValuationData, FuturesAnalyticValuationData)
  int32_t TheoreticalPrice = kNoPrice;
};

class COptionAnalyticValuationData : public CBaseData {
  VESK_RECORD_DECLARE(COptionAnalyticValuationData, OptionAnalyticValuationData)
  int32_t ImpliedVolatility = 0;
  int32_t TheoreticalPrice = kNoPrice;
  int32_t DeviationPrice = kNoPrice;
  int32_t Delta = 0, Gamma = 0, Theta = 0, Vega = 0, Rho = 0;
  int32_t TargetVolatility = 0, TargetAvgReturn = 0, Margin = 0, Premium = 0;
  int32_t EmbeddedValue = kNoPrice;
  int32_t TimeValue = kNoPrice;
  int32_t Compose = 0, ArbitrageSpread = 0, OptionEvaluate = 0, RealLeverage = 0, BidPriceIV = 0, AskPriceIV = 0;
};

class CSectorForeIndicatorData : public CBaseData {
  VESK_RECORD_DECLARE(CSectorForeIndicatorData, SectorForeIndicatorData)
  int32_t ForeIndicatorStatus = 3;
  int32_t ForeIndicator = 0;
  int32_t DiffForeIndicatorStatus = 3;
  int32_t DiffForeIndicator = 0;
  int32_t ForeIndicatorValue = 0;
  int32_t ForeIndicatorIndex = kNoPrice;
};

class COddLotSpecialLotData : public CBaseData {
  VESK_RECORD_DECLARE(COddLotSpecialLotData, OddLotSpecialLotData)
  int32_t OLSTime = 0;
  int32_t OLSLastPrice = kNoPrice;
  int32_t OLSTradeVolume = 0;
  int32_t OLSBidPrice = kNoPrice;
  int32_t OLSAskPrice = kNoPrice;
  int32_t OLSPostMarketVolume = 0, OLSPostBidVolume = 0, OLSPostAskVolume = 0;
};

// The market's latest order-book totals as one entry; its keys have the element form.
class CMarketEntrustCommonData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketEntrustCommonData, MarketEntrustCommonData)
  int32_t Time = 0, BidVolume = 0, BidOrders = 0, AskVolume = 0, AskOrders = 0, TickVolume = 0, TradeOrders = 0;
  int32_t Index = 0, TradeValue = 0, TradeVolume = 0;
  int32_t MessageFlag = 0;
};

class CMarketBidAskCommonData : public CBaseData {
  VESK_RECORD_DECLARE(CMarketBidAskCommonData, MarketBidAskCommonData)
  int32_t BidVolume = 0, BidOrders = 0, AskVolume = 0, AskOrders = 0, TickVolume = 0, TradeOrders = 0,
          PredictValue = 0;
};

}  // namespace VeskDataGroup
