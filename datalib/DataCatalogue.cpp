#include "DataCatalogue.h"

#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/CodePage.h"

namespace VeskDataGroup {

namespace {

const SFieldInfo kCommonPriceVolumeDataFields[] = {
    {"CommonPriceVolumeData.PriceStatus", "價格狀態", 0},
    {"CommonPriceVolumeData.VolumeStatus", "內外盤狀態", 0},
    {"CommonPriceVolumeData.TradePrice", "成交價", 9},
    {"CommonPriceVolumeData.TradeVolume", "成交量", 9},
    {"CommonPriceVolumeData.DiffPrice", "漲跌價", 10},
    {"CommonPriceVolumeData.TickVolume", "瞬量", 8},
    {"CommonPriceVolumeData.HighPrice", "最高價", 9},
    {"CommonPriceVolumeData.LowPrice", "最低價", 9},
    {"CommonPriceVolumeData.ChangeSign", "漲跌勢", 9},
    {"CommonPriceVolumeData.AvgVolume", "均量", 10},
    {"CommonPriceVolumeData.OscillatePercent", "振幅", 8},
    {"CommonPriceVolumeData.VolPercent", "量比率", 7},
    {"CommonPriceVolumeData.InnerVolume", "內盤量", 8},
    {"CommonPriceVolumeData.OuterVolume", "外盤量", 8},
    {"CommonPriceVolumeData.NonConfirmVolume", "非內外盤量", 8},
    {"CommonPriceVolumeData.InnerOuterPercent", "內外比", 9},
    {"CommonPriceVolumeData.AvgPrice", "均價", 9},
    {"CommonPriceVolumeData.DiffPercent", "漲跌幅", 9},
    {"CommonPriceVolumeData.TradeValue", "成交值", 10},
    {"CommonPriceVolumeData.Deals", "成交筆", 7},
    {"CommonPriceVolumeData.BidPrice", "買進價", 9},
    {"CommonPriceVolumeData.AskPrice", "賣出價", 9},
    {"CommonPriceVolumeData.BidVolume", "委買量", 8},
    {"CommonPriceVolumeData.AskVolume", "委賣量", 8},
    {"CommonPriceVolumeData.TurnOver", "週轉率", 7},
    {"CommonPriceVolumeData.BSType", "成交買賣別", 11},
    {"CommonPriceVolumeData.TradeTime", "成交時間", 9},
    {"CommonPriceVolumeData.Pre_TradePrice", "試撮價", 10},
    {"CommonPriceVolumeData.Pre_TickVolume", "試撮量", 9},
    {"CommonPriceVolumeData.Others", "其他", 0},
};
const SFieldInfo kBest5AskBidPriceVolumeDataFields[] = {
    {"Best5AskBidPriceVolumeData.BestBidPrice1", "最佳買進價1", 9},
    {"Best5AskBidPriceVolumeData.BestBidPrice2", "最佳買進價2", 9},
    {"Best5AskBidPriceVolumeData.BestBidPrice3", "最佳買進價3", 9},
    {"Best5AskBidPriceVolumeData.BestBidPrice4", "最佳買進價4", 9},
    {"Best5AskBidPriceVolumeData.BestBidPrice5", "最佳買進價5", 9},
    {"Best5AskBidPriceVolumeData.BestBidVolume1", "最佳買進量1", 8},
    {"Best5AskBidPriceVolumeData.BestBidVolume2", "最佳買進量2", 8},
    {"Best5AskBidPriceVolumeData.BestBidVolume3", "最佳買進量3", 8},
    {"Best5AskBidPriceVolumeData.BestBidVolume4", "最佳買進量4", 8},
    {"Best5AskBidPriceVolumeData.BestBidVolume5", "最佳買進量5", 8},
    {"Best5AskBidPriceVolumeData.BestAskPrice1", "最佳賣出價1", 9},
    {"Best5AskBidPriceVolumeData.BestAskPrice2", "最佳賣出價2", 9},
    {"Best5AskBidPriceVolumeData.BestAskPrice3", "最佳賣出價3", 9},
    {"Best5AskBidPriceVolumeData.BestAskPrice4", "最佳賣出價4", 9},
    {"Best5AskBidPriceVolumeData.BestAskPrice5", "最佳賣出價5", 9},
    {"Best5AskBidPriceVolumeData.BestAskVolume1", "最佳賣出量1", 8},
    {"Best5AskBidPriceVolumeData.BestAskVolume2", "最佳賣出量2", 8},
    {"Best5AskBidPriceVolumeData.BestAskVolume3", "最佳賣出量3", 8},
    {"Best5AskBidPriceVolumeData.BestAskVolume4", "最佳賣出量4", 8},
    {"Best5AskBidPriceVolumeData.BestAskVolume5", "最佳賣出量5", 8},
};
const SFieldInfo kAskBidPriceVolumeDataExFields[] = {
    {"AskBidPriceVolumeDataEx.BestBidPrice1", "最佳虛擬買進價1", 9},
    {"AskBidPriceVolumeDataEx.BestBidVolume1", "最佳虛擬買進量1", 8},
    {"AskBidPriceVolumeDataEx.BestAskPrice1", "最佳虛擬賣出價1", 9},
    {"AskBidPriceVolumeDataEx.BestAskVolume1", "最佳虛擬賣出量1", 8},
};
const SFieldInfo kCommonPassivatePriceVolumeDataFields[] = {
    {"CommonPassivatePriceVolumeData.RefPrice", "昨收價", 9},
    {"CommonPassivatePriceVolumeData.PrevVolume", "昨收量", 8},
    {"CommonPassivatePriceVolumeData.PostMarketSessionVolume", "盤後量", 8},
    {"CommonPassivatePriceVolumeData.CeilingPrice", "漲停價", 9},
    {"CommonPassivatePriceVolumeData.FloorPrice", "跌停價", 9},
    {"CommonPassivatePriceVolumeData.OpenPrice", "開盤價", 9},
    {"CommonPassivatePriceVolumeData.StockFlag", "休市狀態", 9},
    {"CommonPassivatePriceVolumeData.OpenTime", "開盤時間", 9},
    {"CommonPassivatePriceVolumeData.CloseTime", "收盤時間", 9},
};
const SFieldInfo kCommodityWarningDataFields[] = {
    {"CommodityWarningData.StockWarning", "交易所警示狀態", 0},
    {"CommodityWarningData.SelfWarning", "自定警示狀態", 0},
    {"CommodityWarningData.IsStopMatching", "停止撮合", 0},
    {"CommodityWarningData.InstantPriceTrend", "瞬間趨勢", 0},
    {"CommodityWarningData.StopMatchingTime", "停止暫停交易計時揭示", 8},
    {"CommodityWarningData.TradingState", "盤中暫停/恢復交易", 0},
    {"CommodityWarningData.TradingStateTime", "狀態時間", 8},
    {"CommodityWarningData.ContractStatus", "狀態", 8},
    {"CommodityWarningData.PriceControlStatus", "價穩", 8},
    {"CommodityWarningData.DpbExpandType", "適用倍數", 10},
    {"CommodityWarningData.DpbUDExpandType", "放寬上下限型態", 10},
    {"CommodityWarningData.DpbRange", "放寬倍數", 0},
    {"CommodityWarningData.DpbUpRange", "放寬上限倍數", 0},
    {"CommodityWarningData.DpbDownRange", "放寬上限倍數", 0},
    {"CommodityWarningData.DpbStatusTime", "價穩生效時間", 0},
    {"CommodityWarningData.DpbExpandTime", "放寬生效時間", 0},
};
const SFieldInfo kFuturesPassivateDataFields[] = {
    {"FuturesPassivateData.Basis", "價差", 9},
    {"FuturesPassivateData.SettlementPrice", "結算價", 9},
    {"FuturesPassivateData.SettlementPriceDot", "結算價小數位數", 0},
    {"FuturesPassivateData.OpenInterest", "未平倉量", 9},
};
const SFieldInfo kFuturesPriceVolumeDataFields[] = {
    {"FuturesPriceVolumeData.TermHighPrice", "該期最高價", 9},
    {"FuturesPriceVolumeData.TermLowPrice", "該期最低價", 9},
    {"FuturesPriceVolumeData.AccBidOrders", "買進累計委託筆數", 8},
    {"FuturesPriceVolumeData.AccBidVolume", "總委買口數", 11},
    {"FuturesPriceVolumeData.AccAskOrders", "賣出累計委託筆數", 8},
    {"FuturesPriceVolumeData.AccAskVolume", "總委賣口數", 11},
    {"FuturesPriceVolumeData.AccBidDealOrders", "買進累計成交筆數", 8},
    {"FuturesPriceVolumeData.AccAskDealOrders", "賣出累計成交筆數", 8},
};
const SFieldInfo kMarketEntrustDataFields[] = {
    {"MarketEntrustData.DealOrders", "總成交筆數", 8},
    {"MarketEntrustData.DealVolumes", "總成交張數", 8},
    {"MarketEntrustData.BidOrders", "委託買進筆數", 8},
    {"MarketEntrustData.AskOrders", "委託賣出筆數", 8},
    {"MarketEntrustData.BidVolume", "委託買進張數", 8},
    {"MarketEntrustData.AskVolume", "委託賣出張數", 8},
    {"MarketEntrustData.CeilingBidOrders", "總漲停委託買進筆數", 8},
    {"MarketEntrustData.CeilingAskOrders", "總漲停委託賣出筆數", 8},
    {"MarketEntrustData.CeilingBidVolume", "總漲停委託買進張數", 8},
    {"MarketEntrustData.CeilingAskVolume", "總漲停委託賣出張數", 8},
    {"MarketEntrustData.FloorBidOrders", "總跌停委託買進筆數", 8},
    {"MarketEntrustData.FloorAskOrders", "總跌停委託賣出筆數", 8},
    {"MarketEntrustData.FloorBidVolume", "總跌停委託買進張數", 8},
    {"MarketEntrustData.FloorAskVolume", "總跌停委託賣出張數", 8},
};
const SFieldInfo kMarketFundEntrustDataFields[] = {
    {"MarketFundEntrustData.DealOrders", "總成交筆數", 8},
    {"MarketFundEntrustData.DealVolumes", "總成交張數", 8},
    {"MarketFundEntrustData.FundBidOrders", "委託買進筆數", 8},
    {"MarketFundEntrustData.FundAskOrders", "委託賣出筆數", 8},
    {"MarketFundEntrustData.FundBidVolume", "委託買進張數", 8},
    {"MarketFundEntrustData.FundAskVolume", "委託賣出張數", 8},
    {"MarketFundEntrustData.FundCeilingBidOrders", "漲停委託買進筆數", 8},
    {"MarketFundEntrustData.FundCeilingAskOrders", "漲停委託賣出筆數", 8},
    {"MarketFundEntrustData.FundCeilingBidVolume", "漲停委託買進張數", 8},
    {"MarketFundEntrustData.FundCeilingAskVolume", "漲停委託賣出張數", 8},
    {"MarketFundEntrustData.FundFloorBidOrders", "跌停委託買進筆數", 8},
    {"MarketFundEntrustData.FundFloorAskOrders", "跌停委託賣出筆數", 8},
    {"MarketFundEntrustData.FundFloorBidVolume", "跌停委託買進張數", 8},
    {"MarketFundEntrustData.FundFloorAskVolume", "跌停委託賣出張數", 8},
    {"MarketFundEntrustData.NetBidOrders", "委託淨買進筆數", 8},
    {"MarketFundEntrustData.NetAskOrders", "委託淨賣出筆數", 8},
    {"MarketFundEntrustData.NetBidVolume", "委託淨買進張數", 8},
    {"MarketFundEntrustData.NetAskVolume", "委託淨賣出張數", 8},
};
const SFieldInfo kMarketPostTradeDataFields[] = {
    {"MarketPostTradeData.PostTradeValue", "盤後定價總成交值", 10},
    {"MarketPostTradeData.PostTradeVolume", "盤後定價成交張數", 8},
    {"MarketPostTradeData.PostTradeOrders", "盤後定價成交筆數", 8},
};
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
const SFieldInfo kMarketPriceStatusCountFields[] = {
    {"MarketPriceStatusCount.NonDealCount", "未成交家數", 6},
    {"MarketPriceStatusCount.CeilingCount", "漲停家數", 6},
    {"MarketPriceStatusCount.RisesCount", "上漲家數", 6},
    {"MarketPriceStatusCount.UnChgCount", "平盤家數", 6},
    {"MarketPriceStatusCount.FallsCount", "下跌家數", 6},
    {"MarketPriceStatusCount.FloorCount", "跌停家數", 6},
};
const SFieldInfo kFuturesAnalyticValuationDataFields[] = {
    {"FuturesAnalyticValuationData.TheoreticalPrice", "理論價(期)", 11},
};
const SFieldInfo kOptionAnalyticValuationDataFields[] = {
    {"OptionAnalyticValuationData.ImpliedVolatility", "隱波率", 10},
    {"OptionAnalyticValuationData.TheoreticalPrice", "理論價", 16},
    {"OptionAnalyticValuationData.DeviationPrice", "理論價差", 10},
    {"OptionAnalyticValuationData.Delta", "Delta", 12},
    {"OptionAnalyticValuationData.Gamma", "Gamma", 16},
    {"OptionAnalyticValuationData.Theta", "Theta", 16},
    {"OptionAnalyticValuationData.Vega", "Vega", 16},
    {"OptionAnalyticValuationData.Rho", "Rho", 16},
    {"OptionAnalyticValuationData.TargetVolatility", "標的波動率", 16},
    {"OptionAnalyticValuationData.TargetAvgReturn", "標的平均報酬率", 16},
    {"OptionAnalyticValuationData.Margin", "保證金", 16},
    {"OptionAnalyticValuationData.Premium", "權利金", 16},
    {"OptionAnalyticValuationData.EmbeddedValue", "隱含價值", 16},
    {"OptionAnalyticValuationData.TimeValue", "時間價值", 16},
    {"OptionAnalyticValuationData.Compose", "合成%s", 16},
    {"OptionAnalyticValuationData.ArbitrageSpread", "%s套利價差", 20},
    {"OptionAnalyticValuationData.OptionEvaluate", "評價", 6},
    {"OptionAnalyticValuationData.RealLeverage", "實質槓桿", 10},
    {"OptionAnalyticValuationData.BidPriceIV", "買價波動率", 10},
    {"OptionAnalyticValuationData.AskPriceIV", "賣價波動率", 10},
};
const SFieldInfo kSectorForeIndicatorDataFields[] = {
    {"SectorForeIndicatorData.ForeIndicatorStatus", "領先指標狀態", 0},
    {"SectorForeIndicatorData.ForeIndicator", "領先指標", 8},
    {"SectorForeIndicatorData.DiffForeIndicatorStatus", "領先指標差狀態", 0},
    {"SectorForeIndicatorData.DiffForeIndicator", "領先指標差", 8},
    {"SectorForeIndicatorData.ForeIndicatorValue", "領先指標成交量", 8},
    {"SectorForeIndicatorData.ForeIndicatorIndex", "領先指標指數", 8},
};
const SFieldInfo kOddLotSpecialLotDataFields[] = {
    {"OddLotSpecialLotData.OLSTime", "零股撮合時間", 12},
    {"OddLotSpecialLotData.OLSLastPrice", "零股成交價格", 12},
    {"OddLotSpecialLotData.OLSTradeVolume", "零股成交股數", 12},
    {"OddLotSpecialLotData.OLSBidPrice", "零股買進價", 10},
    {"OddLotSpecialLotData.OLSAskPrice", "零股賣出價", 10},
    {"OddLotSpecialLotData.OLSPostMarketVolume", "盤後量", 8},
    {"OddLotSpecialLotData.OLSPostBidVolume", "盤後委買量", 10},
    {"OddLotSpecialLotData.OLSPostAskVolume", "盤後委賣量", 10},
};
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
const SFieldInfo kMarketEntrustCommonDataFields[] = {
    {"MarketEntrustCommonData.Element.Time", "時間", 9},
    {"MarketEntrustCommonData.Element.BidVolume", "委託買進張數", 6},
    {"MarketEntrustCommonData.Element.BidOrders", "委託買進筆數", 6},
    {"MarketEntrustCommonData.Element.AskVolume", "委託賣出張數", 6},
    {"MarketEntrustCommonData.Element.AskOrders", "委託賣出筆數", 6},
    {"MarketEntrustCommonData.Element.TickVolume", "成交張數", 6},
    {"MarketEntrustCommonData.Element.TradeOrders", "成交筆數", 6},
    {"MarketEntrustCommonData.Element.Index", "加權指數", 6},
    {"MarketEntrustCommonData.Element.TradeValue", "總值", 6},
    {"MarketEntrustCommonData.Element.TradeVolume", "累計成交張數數", 6},
    {nullptr, nullptr, 20},  // the series' column beyond the keys
};
const SFieldInfo kMarketBidAskCommonDataFields[] = {
    {"MarketBidAskCommonData.Element.BidVolume", "委託買進張數", 6},
    {"MarketBidAskCommonData.Element.BidOrders", "委託買進筆數", 6},
    {"MarketBidAskCommonData.Element.AskVolume", "委託賣出張數", 6},
    {"MarketBidAskCommonData.Element.AskOrders", "委託賣出筆數", 6},
    {"MarketBidAskCommonData.Element.TickVolume", "成交張數", 6},
    {"MarketBidAskCommonData.Element.TradeOrders", "成交筆數", 6},
    {"MarketBidAskCommonData.Element.PredictValue", "預估值", 6},
};

const SCatalogue kRecordLists[eDataGroupCount] = {
    {"CommonPriceVolumeData", kCommonPriceVolumeDataFields, 30, 30},
    {"Best5AskBidPriceVolumeData", kBest5AskBidPriceVolumeDataFields, 20, 20},
    {"AskBidPriceVolumeDataEx", kAskBidPriceVolumeDataExFields, 4, 4},
    {"CommonPassivatePriceVolumeData", kCommonPassivatePriceVolumeDataFields, 9, 9},
    {"CommodityWarningData", kCommodityWarningDataFields, 16, 16},
    {"FuturesPassivateData", kFuturesPassivateDataFields, 4, 4},
    {"FuturesPriceVolumeData", kFuturesPriceVolumeDataFields, 8, 8},
    {"MarketEntrustData", kMarketEntrustDataFields, 14, 14},
    {"MarketFundEntrustData", kMarketFundEntrustDataFields, 18, 18},
    {"MarketPostTradeData", kMarketPostTradeDataFields, 3, 3},
    {"CommonAskBidPriceVolumeData", kCommonAskBidPriceVolumeDataFields, 7, 7},
    {"MarketPriceVolumeHistoryData", kMarketPriceVolumeHistoryDataFields, 6, 6},
    {"SectorForeIndicatorHistoryData", kSectorForeIndicatorHistoryDataFields, 5, 5},
    {"MarketPriceStatusCount", kMarketPriceStatusCountFields, 6, 6},
    {"FuturesAnalyticValuationData", kFuturesAnalyticValuationDataFields, 1, 1},
    {"OptionAnalyticValuationData", kOptionAnalyticValuationDataFields, 20, 20},
    {"SectorForeIndicatorData", kSectorForeIndicatorDataFields, 6, 6},
    {"OddLotSpecialLotData", kOddLotSpecialLotDataFields, 8, 8},
    {"MarketPriceStatusCountHistoryData", kMarketPriceStatusCountHistoryDataFields, 3, 3},
    {"MarketEntrustFullData", kMarketEntrustFullDataFields, 3, 3},
    {"MarketEntrustCommonData", kMarketEntrustCommonDataFields, 10, 11},
    {"MarketBidAskCommonData", kMarketBidAskCommonDataFields, 7, 7},
};

const SCatalogue kElementLists[] = {
    {"CommonAskBidPriceVolumeData", kCommonAskBidPriceVolumeDataElementFields, 12, 13},
    {"MarketPriceVolumeHistoryData", kMarketPriceVolumeHistoryDataElementFields, 15, 15},
    {"SectorForeIndicatorHistoryData", kSectorForeIndicatorHistoryDataElementFields, 3, 3},
    {"MarketPriceStatusCountHistoryData", kMarketPriceStatusCountHistoryDataElementFields, 7, 7},
    {"MarketEntrustFullData", kMarketEntrustFullDataElementFields, 10, 11},
};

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
