#include "SnapshotData.h"

#include "DateTimeTextFormat.h"
#include "RecordPayload.h"

namespace VeskDataGroup {

namespace {

// The raw payload of each class: its stored fields in block order.
template <class V, class R>
void Visit(R& r, V& v, const CCommonPriceVolumeData*) {
  v(r.PriceStatus);
  v(r.VolumeStatus);
  v(r.TradePrice);
  v(r.TradeVolume);
  v(r.DiffPrice);
  v(r.TickVolume);
  v(r.HighPrice);
  v(r.LowPrice);
  v(r.ChangeSign);
  v(r.AvgVolume);
  v(r.OscillatePercent);
  v(r.VolPercent);
  v(r.InnerVolume);
  v(r.OuterVolume);
  v(r.NonConfirmVolume);
  v(r.InnerOuterPercent);
  v(r.AvgPrice);
  v(r.DiffPercent);
  v(r.TradeValue);
  v(r.Deals);
  v(r.BidPrice);
  v(r.AskPrice);
  v(r.BidVolume);
  v(r.AskVolume);
  v(r.TurnOver);
  v(r.BSType);
  v(r.TradeTime);
  v(r.Pre_TradePrice);
  v(r.Pre_TickVolume);
}
template <class V, class R>
void Visit(R& r, V& v, const CBest5AskBidPriceVolumeData*) {
  v(r.BestBidPrice1);
  v(r.BestBidPrice2);
  v(r.BestBidPrice3);
  v(r.BestBidPrice4);
  v(r.BestBidPrice5);
  v(r.BestBidVolume1);
  v(r.BestBidVolume2);
  v(r.BestBidVolume3);
  v(r.BestBidVolume4);
  v(r.BestBidVolume5);
  v(r.BestAskPrice1);
  v(r.BestAskPrice2);
  v(r.BestAskPrice3);
  v(r.BestAskPrice4);
  v(r.BestAskPrice5);
  v(r.BestAskVolume1);
  v(r.BestAskVolume2);
  v(r.BestAskVolume3);
  v(r.BestAskVolume4);
  v(r.BestAskVolume5);
}
template <class V, class R>
void Visit(R& r, V& v, const CAskBidPriceVolumeDataEx*) {
  v(r.BestBidPrice1);
  v(r.BestBidVolume1);
  v(r.BestAskPrice1);
  v(r.BestAskVolume1);
}
template <class V, class R>
void Visit(R& r, V& v, const CCommonPassivatePriceVolumeData*) {
  v(r.RefPrice);
  v(r.PrevVolume);
  v(r.PostMarketSessionVolume);
  v(r.CeilingPrice);
  v(r.FloorPrice);
  v(r.OpenPrice);
  v(r.StockFlag);
  v(r.OpenTime);
  v(r.CloseTime);
}
template <class V, class R>
void Visit(R& r, V& v, const CCommodityWarningData*) {
  v(r.StockWarning);
  v(r.SelfWarning);
  v(r.IsStopMatching);
  v(r.InstantPriceTrend);
  v(r.StopMatchingTime);
  v(r.TradingState);
  v(r.TradingStateTime);
  v(r.ContractStatus);
  v(r.PriceControlStatus);
  v(r.DpbExpandType);
  v(r.DpbUDExpandType);
  v(r.DpbRange);
  v(r.DpbUpRange);
  v(r.DpbDownRange);
  v(r.DpbStatusTime);
  v(r.DpbExpandTime);
}
template <class V, class R>
void Visit(R& r, V& v, const CFuturesPassivateData*) {
  v(r.Basis);
  v(r.SettlementPrice);
  v(r.SettlementPriceDot);
  v(r.OpenInterest);
}
template <class V, class R>
void Visit(R& r, V& v, const CFuturesPriceVolumeData*) {
  v(r.TermHighPrice);
  v(r.TermLowPrice);
  v(r.AccBidOrders);
  v(r.AccBidVolume);
  v(r.AccAskOrders);
  v(r.AccAskVolume);
  v(r.AccBidDealOrders);
  v(r.AccAskDealOrders);
}
template <class V, class R>
void Visit(R& r, V& v, const CMarketEntrustData*) {
  v(r.DealOrders);
  v(r.DealVolumes);
  v(r.BidOrders);
  v(r.AskOrders);
  v(r.BidVolume);
  v(r.AskVolume);
  v(r.CeilingBidOrders);
  v(r.CeilingAskOrders);
  v(r.CeilingBidVolume);
  v(r.CeilingAskVolume);
  v(r.FloorBidOrders);
  v(r.FloorAskOrders);
  v(r.FloorBidVolume);
  v(r.FloorAskVolume);
}
template <class V, class R>
void Visit(R& r, V& v, const CMarketFundEntrustData*) {
  v(r.DealOrders);
  v(r.DealVolumes);
  v(r.FundBidOrders);
  v(r.FundAskOrders);
  v(r.FundBidVolume);
  v(r.FundAskVolume);
  v(r.FundCeilingBidOrders);
  v(r.FundCeilingAskOrders);
  v(r.FundCeilingBidVolume);
  v(r.FundCeilingAskVolume);
  v(r.FundFloorBidOrders);
  v(r.FundFloorAskOrders);
  v(r.FundFloorBidVolume);
  v(r.FundFloorAskVolume);
  v(r.NetBidOrders);
  v(r.NetAskOrders);
  v(r.NetBidVolume);
  v(r.NetAskVolume);
}
template <class V, class R>
void Visit(R& r, V& v, const CMarketPostTradeData*) {
  v(r.PostTradeValue);
  v(r.PostTradeVolume);
  v(r.PostTradeOrders);
}
template <class V, class R>
void Visit(R& r, V& v, const CMarketPriceStatusCount*) {
  v(r.NonDealCount);
  v(r.CeilingCount);
  v(r.RisesCount);
  v(r.UnChgCount);
  v(r.FallsCount);
  v(r.FloorCount);
}
template <class V, class R>
void Visit(R& r, V& v, const CFuturesAnalyticValuationData*) {
  v(r.TheoreticalPrice);
}
template <class V, class R>
void Visit(R& r, V& v, const COptionAnalyticValuationData*) {
  v(r.ImpliedVolatility);
  v(r.TheoreticalPrice);
  v(r.DeviationPrice);
  v(r.Delta);
  v(r.Gamma);
  v(r.Theta);
  v(r.Vega);
  v(r.Rho);
  v(r.TargetVolatility);
  v(r.TargetAvgReturn);
  v(r.Margin);
  v(r.Premium);
  v(r.EmbeddedValue);
  v(r.TimeValue);
  v(r.Compose);
  v(r.ArbitrageSpread);
  v(r.OptionEvaluate);
  v(r.RealLeverage);
  v(r.BidPriceIV);
  v(r.AskPriceIV);
}
template <class V, class R>
void Visit(R& r, V& v, const CSectorForeIndicatorData*) {
  v(r.ForeIndicatorStatus);
  v(r.ForeIndicator);
  v(r.DiffForeIndicatorStatus);
  v(r.DiffForeIndicator);
  v(r.ForeIndicatorValue);
  v(r.ForeIndicatorIndex);
}
template <class V, class R>
void Visit(R& r, V& v, const COddLotSpecialLotData*) {
  v(r.OLSTime);
  v(r.OLSLastPrice);
  v(r.OLSTradeVolume);
  v(r.OLSBidPrice);
  v(r.OLSAskPrice);
  v(r.OLSPostMarketVolume);
  v(r.OLSPostBidVolume);
  v(r.OLSPostAskVolume);
}
template <class V, class R>
void Visit(R& r, V& v, const CMarketEntrustCommonData*) {
  v(r.Time);
  v(r.BidOrders);
  v(r.AskOrders);
  v(r.BidVolume);
  v(r.AskVolume);
  v(r.TickVolume);
  v(r.TradeOrders);
  v(r.Index);
  v(r.TradeValue);
  v(r.TradeVolume);
}
template <class V, class R>
void Visit(R& r, V& v, const CMarketBidAskCommonData*) {
  v(r.BidOrders);
  v(r.AskOrders);
  v(r.BidVolume);
  v(r.AskVolume);
  v(r.TickVolume);
  v(r.TradeOrders);
  v(r.PredictValue);
}

}  // namespace

#define VESK_SNAPSHOT_IMPL(Class, Name, group)                                     \
  VESK_RECORD_COMMON_IMPL(Class, Name, group)                                      \
  Class::Class() = default;                                                        \
  Class::~Class() = default;                                                       \
  CBaseData::ESaveResult Class::Save(CFile* file) const {                          \
    if (!file) return eSaveNoFile;                                                 \
    std::vector<uint8_t> raw;                                                      \
    CPayloadWriter writer(raw);                                                    \
    Visit(*this, writer, this);                                                    \
    return SaveBlock(file, raw);                                                   \
  }                                                                                \
  CBaseData::ELoadResult Class::Load(CFile* file) {                                \
    std::vector<uint8_t> raw;                                                      \
    __timeb64 stamp{};                                                             \
    ULONGLONG start = 0;                                                           \
    ELoadResult result = LoadBlock(file, &raw, &stamp, &start);                    \
    if (result != eLoadOK) return result;                                          \
    CPayloadReader reader(raw.data(), raw.size());                                 \
    Visit(*this, reader, this);                                                    \
    StampFromLoad(stamp);                                                          \
    return eLoadOK;                                                                \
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
