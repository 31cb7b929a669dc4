#include "TAIndicatorTypes.h"

#include "CTAIndicator_ADLine.h"
#include "CTAIndicator_AR.h"
#include "CTAIndicator_BBand.h"
#include "CTAIndicator_BIAS.h"
#include "CTAIndicator_BalancePanes.h"
#include "CTAIndicator_BullBear.h"
#include "CTAIndicator_BuySellLines.h"
#include "CTAIndicator_CCI.h"
#include "CTAIndicator_CloseLine.h"
#include "CTAIndicator_DMI.h"
#include "CTAIndicator_DualLineDivergence.h"
#include "CTAIndicator_FuturesPanes.h"
#include "CTAIndicator_InstitutionalPanes.h"
#include "CTAIndicator_KD.h"
#include "CTAIndicator_KLine.h"
#include "CTAIndicator_MACD.h"
#include "CTAIndicator_Momentum.h"
#include "CTAIndicator_NetVolume.h"
#include "CTAIndicator_PMAO.h"
#include "CTAIndicator_PSY.h"
#include "CTAIndicator_RSI.h"
#include "CTAIndicator_SAR.h"
#include "CTAIndicator_TLINE.h"
#include "CTAIndicator_TOWER.h"
#include "CTAIndicator_TR.h"
#include "CTAIndicator_TimeAxis.h"
#include "CTAIndicator_VR.h"
#include "CTAIndicator_Volume.h"
#include "CTAIndicator_VolumeFlow.h"
#include "CTAStatSeriesPanes.h"

namespace {

template <typename Pane>
CTAIndicatorBaseClass* Make() {
  return new Pane();
}

const std::vector<STAIndicatorTypeRow> kRows = {
    {IT_KLINE, "IT_KLINE", "CTAIndicator_KLine", "K線", IDT_PRICE, Make<CTAIndicator_KLine>},
    {IT_VOLUME, "IT_VOLUME", "CTAIndicator_Volume", "成交量(VOLUME)", IDT_PRICE, Make<CTAIndicator_Volume>},
    {IT_KD, "IT_KD", "CTAIndicator_KD", "KD", IDT_PRICE, Make<CTAIndicator_KD>},
    {IT_RSI, "IT_RSI", "CTAIndicator_RSI", "強弱指標(RSI)", IDT_PRICE, Make<CTAIndicator_RSI>},
    {IT_MACD, "IT_MACD", "CTAIndicator_MACD", "MACD", IDT_PRICE, Make<CTAIndicator_MACD>},
    {IT_BIAS, "IT_BIAS", "CTAIndicator_BIAS", "乖離率(BIAS)", IDT_PRICE, Make<CTAIndicator_BIAS>},
    {IT_AR, "IT_AR", "CTAIndicator_AR", "AR", IDT_PRICE, Make<CTAIndicator_AR>},
    {IT_ARMAR, "IT_ARMAR", "CTAIndicator_ARMAR", "AR/MAR", IDT_PRICE, Make<CTAIndicator_ARMAR>},
    {IT_VR, "IT_VR", "CTAIndicator_VR", "VR", IDT_PRICE, Make<CTAIndicator_VR>},
    {IT_ARBR, "IT_ARBR", "CTAIndicator_ARBR", "AR/BR", IDT_PRICE, Make<CTAIndicator_ARBR>},
    {IT_MOMENTUM, "IT_MOMENTUM", "CTAIndicator_Momentum", "動量(MOMENTUM)", IDT_PRICE, Make<CTAIndicator_Momentum>},
    {IT_MTM1, "IT_MTM1", "CTAIndicator_MTM1", "動量1(MTM1)", IDT_PRICE, Make<CTAIndicator_MTM1>},
    {IT_CDP, "IT_CDP", "CTAIndicator_CDP", "CDP系統", IDT_PRICE, Make<CTAIndicator_CDP>},
    {IT_PSY, "IT_PSY", "CTAIndicator_PSY", "心理線(PSY)", IDT_PRICE, Make<CTAIndicator_PSY>},
    {IT_OBV, "IT_OBV", "CTAIndicator_OBV", "能量潮(OBV)", IDT_PRICE, Make<CTAIndicator_OBV>},
    {IT_TAPI, "IT_TAPI", "CTAIndicator_TAPI", "TAPI", IDT_PRICE, Make<CTAIndicator_TAPI>},
    {IT_DMI, "IT_DMI", "CTAIndicator_DMI", "趨勢指標(DMI)", IDT_PRICE, Make<CTAIndicator_DMI>},
    {IT_WMSR, "IT_WMSR", "CTAIndicator_WMSR", "威廉指標(WMSR)", IDT_PRICE, Make<CTAIndicator_WMSR>},
    {IT_TOWER, "IT_TOWER", "CTAIndicator_TOWER", "寶塔線(TOWER)", IDT_PRICE, Make<CTAIndicator_TOWER>},
    {IT_BULLBEAR, "IT_BULLBEAR", "CTAIndicator_BullBear", "多空指標", IDT_PRICE, Make<CTAIndicator_BullBear>},
    {IT_DUALLINE_DIVERGENCE, "IT_DUALLINE_DIVERGENCE", "CTAIndicator_DualLineDivergence", "雙線背離", IDT_PRICE, Make<CTAIndicator_DualLineDivergence>},
    {IT_SAR, "IT_SAR", "CTAIndicator_SAR", "停損點(SAR)", IDT_PRICE, Make<CTAIndicator_SAR>},
    {IT_ADLINE, "IT_ADLINE", "CTAIndicator_ADLine", "A/D Line", IDT_PRICE, Make<CTAIndicator_ADLine>},
    {IT_ADX, "IT_ADX", "CTAIndicator_ADX", "平均趨勢指標(ADX)", IDT_PRICE, Make<CTAIndicator_ADX>},
    {IT_CCI, "IT_CCI", "CTAIndicator_CCI", "順勢指標(CCI)", IDT_PRICE, Make<CTAIndicator_CCI>},
    {IT_TR, "IT_TR", "CTAIndicator_TR", "波幅指標(TR)", IDT_PRICE, Make<CTAIndicator_TR>},
    {IT_AVGTR, "IT_AVGTR", "CTAIndicator_AvgTR", "平均波幅指標(TR)", IDT_PRICE, Make<CTAIndicator_AvgTR>},
    {IT_PVI, "IT_PVI", "CTAIndicator_PVI", "正量指標(PVI)", IDT_PRICE, Make<CTAIndicator_PVI>},
    {IT_NVI, "IT_NVI", "CTAIndicator_NVI", "負量指標(NVI)", IDT_PRICE, Make<CTAIndicator_NVI>},
    {IT_OBP, "IT_OBP", "CTAIndicator_OBP", "OBP", IDT_PRICE, Make<CTAIndicator_OBP>},
    {IT_MFI, "IT_MFI", "CTAIndicator_MFI", "現金流量指標(MFI)", IDT_PRICE, Make<CTAIndicator_MFI>},
    {IT_PMAO, "IT_PMAO", "CTAIndicator_PMAO", "價格振盪指標(PMAO)", IDT_PRICE, Make<CTAIndicator_PMAO>},
    {IT_TRACKLINE, "IT_TRACKLINE", "CTAIndicator_TLINE", "軌道線", IDT_PRICE, Make<CTAIndicator_TLINE>},
    {IT_BBAND, "IT_BBAND", "CTAIndicator_BBand", "布林通道(BBand)", IDT_PRICE, Make<CTAIndicator_BBand>},
    {IT_CLOSELINE, "IT_CLOSELINE", "CTAIndicator_CloseLine", "收價線", IDT_PRICE, Make<CTAIndicator_CloseLine>},
    {IT_MARGIN_BALANCE, "IT_MARGIN_BALANCE", "CTAIndicator_MarginBalance", "融資餘額", IDT_STATISTIC, Make<CTAIndicator_MarginBalance>},
    {IT_SHORT_BALANCE, "IT_SHORT_BALANCE", "CTAIndicator_ShortBalance", "融券餘額", IDT_STATISTIC, Make<CTAIndicator_ShortBalance>},
    {IT_MARGIN_INCREASE, "IT_MARGIN_INCREASE", "CTAIndicator_MarginIncrease", "融資增量", IDT_STATISTIC, Make<CTAIndicator_MarginIncrease>},
    {IT_SHORT_INCREASE, "IT_SHORT_INCREASE", "CTAIndicator_ShortIncrease", "融券增量", IDT_STATISTIC, Make<CTAIndicator_ShortIncrease>},
    {IT_MARGIN_SHORT_BALANCE, "IT_MARGIN_SHORT_BALANCE", "CTAIndicator_MarginShortBalance", "融資券餘額", IDT_STATISTIC, Make<CTAIndicator_MarginShortBalance>},
    {IT_MARGIN_SHORT_RATIO, "IT_MARGIN_SHORT_RATIO", "CTAIndicator_MarginShortRatio", "資券比(%)", IDT_STATISTIC, Make<CTAIndicator_MarginShortRatio>},
    {IT_SHORT_MARGIN_RATIO, "IT_SHORT_MARGIN_RATIO", "CTAIndicator_ShortMarginRatio", "券資比(%)", IDT_STATISTIC, Make<CTAIndicator_ShortMarginRatio>},
    {IT_MARGIN_NET, "IT_MARGIN_NET", "CTAIndicator_MarginNet", "融資淨額", IDT_STATISTIC, Make<CTAIndicator_MarginNet>},
    {IT_SHORT_NET, "IT_SHORT_NET", "CTAIndicator_ShortNet", "融券淨額", IDT_STATISTIC, Make<CTAIndicator_ShortNet>},
    {IT_MARGIN_NETBUY, "IT_MARGIN_NETBUY", "CTAIndicator_MarginNetBuy", "融資買賣超", IDT_STATISTIC, Make<CTAIndicator_MarginNetBuy>},
    {IT_SHORT_NETBUY, "IT_SHORT_NETBUY", "CTAIndicator_ShortNetBuy", "融券買賣超", IDT_STATISTIC, Make<CTAIndicator_ShortNetBuy>},
    {IT_MARGIN_VOLUME_RATIO, "IT_MARGIN_VOLUME_RATIO", "CTAIndicator_MarginVolumeRatio", "融資成交量比", IDT_PRICE_STATISTIC, Make<CTAIndicator_MarginVolumeRatio>},
    {IT_SHORT_VOLUME_RATIO, "IT_SHORT_VOLUME_RATIO", "CTAIndicator_ShortVolumeRatio", "融券成交量比", IDT_PRICE_STATISTIC, Make<CTAIndicator_ShortVolumeRatio>},
    {IT_BULL_RATE, "IT_BULL_RATE", "CTAIndicator_BullRate", "看多率", IDT_PRICE_STATISTIC, Make<CTAIndicator_BullRate>},
    {IT_BEAR_RATE, "IT_BEAR_RATE", "CTAIndicator_BearRate", "看空率", IDT_PRICE_STATISTIC, Make<CTAIndicator_BearRate>},
    {IT_DAYTRADE_VOLUME, "IT_DAYTRADE_VOLUME", "CTAIndicator_DayTradeVolume", "當日沖銷量", IDT_PRICE_STATISTIC, Make<CTAIndicator_DayTradeVolume>},
    {IT_DAYTRADE_RATE, "IT_DAYTRADE_RATE", "CTAIndicator_DayTradeRate", "當日沖銷率", IDT_PRICE_STATISTIC, Make<CTAIndicator_DayTradeRate>},
    {IT_NET_VOLUME, "IT_NET_VOLUME", "CTAIndicator_NetVolume", "淨成交量", IDT_PRICE_STATISTIC, Make<CTAIndicator_NetVolume>},
    {IT_MARKET_MARGIN_AMOUNT, "IT_MARKET_MARGIN_AMOUNT", "CTAIndicator_MarketMarginAmount", "大盤融資金額", IDT_STATISTIC, Make<CTAIndicator_MarketMarginAmount>},
    {IT_MARGIN_USAGE, "IT_MARGIN_USAGE", "CTAIndicator_MarginUsage", "融資使用率", IDT_STATISTIC, Make<CTAIndicator_MarginUsage>},
    {IT_SHORT_USAGE, "IT_SHORT_USAGE", "CTAIndicator_ShortUsage", "融券使用率", IDT_STATISTIC, Make<CTAIndicator_ShortUsage>},
    {IT_MARKET_MARGIN_MAINTENANCE, "IT_MARKET_MARGIN_MAINTENANCE", "CTAIndicator_MarketMarginMaintenance", "大盤融資維持率", IDT_STATISTIC, Make<CTAIndicator_MarketMarginMaintenance>},
    {IT_FOREIGN_HOLDING, "IT_FOREIGN_HOLDING", "CTAIndicator_ForeignHolding", "外總體庫存", IDT_STATISTIC, Make<CTAIndicator_ForeignHolding>},
    {IT_FOREIGN_NETBUY, "IT_FOREIGN_NETBUY", "CTAIndicator_ForeignNetBuy", "外資買賣超", IDT_STATISTIC, Make<CTAIndicator_ForeignNetBuy>},
    {IT_TRUST_NETBUY, "IT_TRUST_NETBUY", "CTAIndicator_TrustNetBuy", "投信買賣超", IDT_STATISTIC, Make<CTAIndicator_TrustNetBuy>},
    {IT_DEALER_NETBUY, "IT_DEALER_NETBUY", "CTAIndicator_DealerNetBuy", "自營商買賣超", IDT_STATISTIC, Make<CTAIndicator_DealerNetBuy>},
    {IT_INSTITUTIONAL_NETBUY, "IT_INSTITUTIONAL_NETBUY", "CTAIndicator_InstitutionalNetBuy", "三大法人買賣超", IDT_STATISTIC, Make<CTAIndicator_InstitutionalNetBuy>},
    {IT_MAIN_FORCE, "IT_MAIN_FORCE", "CTAIndicator_MainForce", "主力進出", IDT_STATISTIC, Make<CTAIndicator_MainForce>},
    {IT_TRUST_HOLDING, "IT_TRUST_HOLDING", "CTAIndicator_TrustHolding", "投信庫存", IDT_STATISTIC, Make<CTAIndicator_TrustHolding>},
    {IT_DEALER_HOLDING, "IT_DEALER_HOLDING", "CTAIndicator_DealerHolding", "自營商庫存", IDT_STATISTIC, Make<CTAIndicator_DealerHolding>},
    {IT_BROKER_COUNT, "IT_BROKER_COUNT", "CTAIndicator_BrokerCount", "券商買賣家數", IDT_STATISTIC, Make<CTAIndicator_BrokerCount>},
    {IT_OPEN_INTEREST, "IT_OPEN_INTEREST", "CTAIndicator_OpenInterest", "未平倉口數", IDT_PRICE, Make<CTAIndicator_OpenInterest>},
    {IT_FUTURES_SPREAD, "IT_FUTURES_SPREAD", "CTAIndicator_FuturesSpread", "期貨價差", IDT_PRICE, Make<CTAIndicator_FuturesSpread>},
    {IT_TIME_AXIS, "IT_TIME_AXIS", "CTAIndicator_TimeAxis", "", IDT_PRICE, Make<CTAIndicator_TimeAxis>},
};

}  // namespace

namespace TAIndicatorTypes {

const std::vector<STAIndicatorTypeRow>& Rows() { return kRows; }

const STAIndicatorTypeRow* Find(int type) {
  for (const STAIndicatorTypeRow& row : kRows)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace TAIndicatorTypes
