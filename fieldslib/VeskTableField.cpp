#include "VeskTableField.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskDataSetting.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "DataCatalogue.h"
#include "DateTimeTextFormat.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMgr.h"
#include "VeskFieldIds.h"
#include "VeskFieldPriceText.h"
#include "VeskFieldRows.h"
#include "VeskFieldsConstants.h"

namespace {

using VeskDataGroup::CBaseData;
using VeskDataGroup::EDataGroupType;
using PriceVolumeColumn = VeskDataGroup::CCommonPriceVolumeData::Column;
using PassiveColumn = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
using namespace VeskFieldId;

constexpr uint16_t kFmtLeft = 0x824, kFmtCentre = 0x825, kFmtRight = 0x826;
constexpr int32_t kFieldNoValue = int32_t(0x80000001u);
constexpr int32_t kFieldMarketPrice = int32_t(0x80000002u);

bool FieldIsSpecial(int64_t v) { return v == kFieldNoValue || v == kFieldMarketPrice; }

CVeskPalette& FieldPalette() { return *CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF FieldColor(uint32_t index) { return FieldPalette().GetColor(index); }

void FieldStatusPair(int32_t status, _FIELDINDIRECT* cell) {
  cell->clrText = FieldColor(CVeskPalette::GetPriceStatusFgIndex(uint32_t(status)));
  cell->clrBk = FieldColor(CVeskPalette::GetPriceStatusBkIndex(uint32_t(status)));
}
void FieldPair(uint16_t fg, uint16_t bk, _FIELDINDIRECT* cell) {
  cell->clrText = FieldColor(fg);
  cell->clrBk = FieldColor(bk);
}
void FieldLayoutPair(_FIELDINDIRECT* cell) {
  cell->clrText = FieldPalette().GetLayoutColor(5);
  cell->clrBk = FieldPalette().GetLayoutColor(4);
}
int32_t FieldKindOfStatus(int32_t s) { return (s == 3 || s == 6) ? 7 : (s == 1 || s == 5) ? 6 : 5; }

// Same-size flag, marker, draw kind and flags: what nearly every rule sets.
void FieldCommon(_FIELDINDIRECT* cell, uint16_t format) {
  cell->bTailSameSize = 1;
  cell->strMark.Empty();
  cell->nDrawKind = 1;
  cell->uTextFormat = format;
}

uint32_t FieldColorRule(EVeskColorRule rule) {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  switch (rule) {
    case eCRBuy: return s.GetPriceColorRuleBUY();
    case eCRSell: return s.GetPriceColorRuleSELL();
    case eCRTrade: return s.GetPriceColorRuleTRADE();
    case eCROpen: return uint32_t(s.GetPriceColorRuleOPEN());
    case eCRHigh: return uint32_t(s.GetPriceColorRuleHIGH());
    case eCRLow: return uint32_t(s.GetPriceColorRuleLOW());
    case eCRDiff: return uint32_t(s.GetPriceColorRuleDIFF());
    case eCRPercent: return uint32_t(s.GetPriceColorRulePERCENT());
    default: return 0;
  }
}

bool FieldIsOddLotMarket(const CVeskCommodity* c) {
  const int32_t t = c ? int32_t(c->GetType()) : 0;
  return t >= 7 && t <= 9;
}
void FieldOddLot(const CVeskCommodity* c, _FIELDINDIRECT* cell) {
  if (FieldIsOddLotMarket(c)) {
    cell->nTailLength = 3;
    cell->bTailSameSize = 0;
  } else {
    cell->nTailLength = 0;
  }
}
void FieldShortVolume(const CVeskCommodity* c, int64_t value, _FIELDINDIRECT* cell) {
  if (c && CommodityHelper::IsNeedShortVolumeFormat(c) && value != 0) {
    unsigned count = 0;
    VeskUtility::ShortenVolume(value, cell->strText, cell->strUnit, count);
    cell->nTailLength = int32_t(count);
  } else {
    cell->strUnit.Empty();
  }
}

// One record pinned through its commodity's store and locked for the scope of a cell.
class CFieldRecordPin {
 public:
  CFieldRecordPin(const CVeskCommodity* c, EDataGroupType group) {
    if (!c || !c->ExistData(group)) return;
    m_store = c->AcquireDataMgr();
    if (m_store) m_pinned.emplace(m_store, group);
  }
  ~CFieldRecordPin() {
    m_pinned.reset();
    if (m_store) m_store->Release();
  }
  CFieldRecordPin(const CFieldRecordPin&) = delete;
  CFieldRecordPin& operator=(const CFieldRecordPin&) = delete;
  const CBaseData* Get() const { return m_pinned ? m_pinned->Get() : nullptr; }

 private:
  VeskDataGroup::CVeskDataMgr* m_store = nullptr;
  std::optional<VeskDataGroup::CPinnedData> m_pinned;
};

// The value of a record column as the fields read it (64-bit wide for every column), for the
// records that have field classes.
#define VF_COLUMN_CASE(Record, type, member, ...) \
  case Record::Column::member: return static_cast<const Record*>(r)->member;
#define VF_RECORD_CASE(group, Record, LIST)                                                         \
  case VeskDataGroup::group:                                                                        \
    switch (index) {                                                                                \
      LIST(VF_COLUMN_CASE, VF_COLUMN_CASE, VESK_COLUMN_NONE, VF_COLUMN_CASE, VeskDataGroup::Record) \
      default: return 0;                                                                            \
    }

int64_t FieldColumn(const CBaseData* r, EDataGroupType group, int index) {
  switch (group) {
    VF_RECORD_CASE(eCommonPriceVolumeData, CCommonPriceVolumeData, VESK_COMMON_PRICE_VOLUME_DATA_COLUMNS)
    VF_RECORD_CASE(eBest5AskBidPriceVolumeData, CBest5AskBidPriceVolumeData,
                   VESK_BEST5_ASK_BID_PRICE_VOLUME_DATA_COLUMNS)
    VF_RECORD_CASE(eCommonPassivatePriceVolumeData, CCommonPassivatePriceVolumeData,
                   VESK_COMMON_PASSIVATE_PRICE_VOLUME_DATA_COLUMNS)
    VF_RECORD_CASE(eFuturesPassivateData, CFuturesPassivateData, VESK_FUTURES_PASSIVATE_DATA_COLUMNS)
    VF_RECORD_CASE(eFuturesPriceVolumeData, CFuturesPriceVolumeData, VESK_FUTURES_PRICE_VOLUME_DATA_COLUMNS)
    VF_RECORD_CASE(eFuturesAnalyticValuationData, CFuturesAnalyticValuationData,
                   VESK_FUTURES_ANALYTIC_VALUATION_DATA_COLUMNS)
    VF_RECORD_CASE(eOptionAnalyticValuationData, COptionAnalyticValuationData,
                   VESK_OPTION_ANALYTIC_VALUATION_DATA_COLUMNS)
    VF_RECORD_CASE(eSectorForeIndicatorData, CSectorForeIndicatorData, VESK_SECTOR_FORE_INDICATOR_DATA_COLUMNS)
    VF_RECORD_CASE(eOddLotSpecialLotData, COddLotSpecialLotData, VESK_ODD_LOT_SPECIAL_LOT_DATA_COLUMNS)
    default:
      return 0;
  }
}

#undef VF_RECORD_CASE
#undef VF_COLUMN_CASE

// A grouped row: the record's field identifier of the member, and the class named after the member.
#define VF_ROW(record, member, ns, rule, fg, bk, kind, cr, fmt, opts)                                            \
  {record::member, record::member, "CVesk" #member "Field", ns, rule, int16_t(record::member >> 16), fg, bk, kind, \
   cr, fmt, opts, nullptr, -1, -1}
#define VF_UNG(name, cls, rule, fg, bk, kind, fmt, opts, caption, width, initial)                                   \
  {Ungrouped::name, Ungrouped::name, cls, "NS_UngroupedFieldType", rule, 0, fg, bk, kind, eCRNone, fmt, opts, caption, \
   width, initial}

constexpr const char* kNsCPV = "NS_CommonPriceVolumeDataFieldType";
constexpr const char* kNsB5 = "NS_Best5AskBidPriceVolumeDataFieldType";
constexpr const char* kNsCPP = "NS_CommonPassivatePriceVolumeDataFieldType";
constexpr const char* kNsWarn = "NS_CommodityWarningDataFieldType";
constexpr const char* kNsFP = "NS_FuturesPassivateDataFieldType";
constexpr const char* kNsFP2 = "NS_FuturesPassivateDataType";
constexpr const char* kNsFPV = "NS_FuturesPriceVolumeDataFieldType";
constexpr const char* kNsFAV = "NS_FuturesAnalyticValuationDataFieldType";
constexpr const char* kNsOAV = "NS_OptionAnalyticValuationDataFieldType";
constexpr const char* kNsSFI = "NS_SectorForeIndicatorDataFieldType";
constexpr const char* kNsOLS = "NS_OddLotSpecialLotDataFieldType";

constexpr uint32_t kPx = kFieldNeedCommodity | kFieldShortPrice | kFieldTrim;  // a commodity price cell
constexpr uint32_t kVol = kFieldOddLot | kFieldShortVolume;

constexpr SVeskFieldRow kFieldRows[] = {
    // common price-volume
    VF_ROW(PriceVolume, TradePrice, kNsCPV, eRulePrice, 164, 165, 5, eCRTrade, kFmtRight, kPx),
    VF_ROW(PriceVolume, TradeVolume, kNsCPV, eRuleVolume, 194, 195, 2, eCRNone, kFmtRight, kVol),
    VF_ROW(PriceVolume, DiffPrice, kNsCPV, eRuleDiffPrice, 172, 173, 5, eCRDiff, kFmtRight, kPx),
    VF_ROW(PriceVolume, TickVolume, kNsCPV, eRuleTickVolume, 0, 0, 3, eCRNone, kFmtRight, kVol),
    VF_ROW(PriceVolume, HighPrice, kNsCPV, eRulePrice, 168, 169, 5, eCRHigh, kFmtRight, kPx),
    VF_ROW(PriceVolume, LowPrice, kNsCPV, eRulePrice, 170, 171, 5, eCRLow, kFmtRight, kPx),
    VF_ROW(PriceVolume, ChangeSign, kNsCPV, eRuleChangeSign, 216, 217, 0, eCRNone, kFmtRight, 0),
    VF_ROW(PriceVolume, AvgVolume, kNsCPV, eRuleCommaDot, 196, 197, 2, eCRNone, kFmtRight, kFieldShortVolume),
    VF_ROW(PriceVolume, OscillatePercent, kNsCPV, eRulePercent, 188, 189, 0, eCRNone, kFmtRight, 0),
    VF_ROW(PriceVolume, VolPercent, kNsCPV, eRuleNumber2, 190, 191, 0, eCRNone, kFmtRight, 0),
    VF_ROW(PriceVolume, InnerVolume, kNsCPV, eRuleVolume, 16, 17, 2, eCRNone, kFmtRight, kVol),
    VF_ROW(PriceVolume, OuterVolume, kNsCPV, eRuleVolume, 18, 19, 2, eCRNone, kFmtRight, kVol),
    VF_ROW(PriceVolume, InnerOuterPercent, kNsCPV, eRuleInnerOuter, 326, 320, 8, eCRNone, kFmtRight, 0),
    VF_ROW(PriceVolume, AvgPrice, kNsCPV, eRuleAvgPrice, 0, 0, 5, eCRNone, kFmtRight, kPx),
    VF_ROW(PriceVolume, DiffPercent, kNsCPV, eRuleDiffPercent, 174, 175, 5, eCRPercent, kFmtRight, 0),
    VF_ROW(PriceVolume, TradeValue, kNsCPV, eRuleCommaDot, 192, 193, 2, eCRNone, kFmtRight, kFieldShortVolume),
    VF_ROW(PriceVolume, Deals, kNsCPV, eRuleDeals, 202, 203, 2, eCRNone, kFmtRight, 0),
    VF_ROW(PriceVolume, BidPrice, kNsCPV, eRulePrice, 160, 161, 5, eCRBuy, kFmtRight,
           kPx | kFieldLevel1 | kFieldBidSide),
    VF_ROW(PriceVolume, AskPrice, kNsCPV, eRulePrice, 162, 163, 5, eCRSell, kFmtRight, kPx | kFieldLevel1),
    VF_ROW(PriceVolume, BidVolume, kNsCPV, eRuleVolume, 212, 213, 10, eCRNone, kFmtRight, kVol),
    VF_ROW(PriceVolume, AskVolume, kNsCPV, eRuleVolume, 214, 215, 9, eCRNone, kFmtRight, kVol),
    VF_ROW(PriceVolume, TurnOver, kNsCPV, eRulePercent, 200, 201, 0, eCRNone, kFmtRight, 0),
    VF_ROW(PriceVolume, BSType, kNsCPV, eRuleBSType, 0, 0, 0, eCRNone, kFmtCentre, 0),
    VF_ROW(PriceVolume, TradeTime, kNsCPV, eRuleTradeTime, 0, 0, 0, eCRNone, kFmtRight, 0),
    VF_ROW(PriceVolume, Pre_TradePrice, kNsCPV, eRulePrice, 164, 165, 5, eCRTrade, kFmtRight, kPx | kFieldOwnDiff),
    VF_ROW(PriceVolume, Pre_TickVolume, kNsCPV, eRuleTickVolume, 0, 0, 3, eCRNone, kFmtRight, kVol),
    // common passivate price-volume
    VF_ROW(PassivatePriceVolume, RefPrice, kNsCPP, eRuleRefPrice, 206, 207, 7, eCRNone, kFmtRight, kPx),
    VF_ROW(PassivatePriceVolume, PrevVolume, kNsCPP, eRulePrevVolume, 204, 205, 2, eCRNone, kFmtRight, kVol),
    // reads and reports the odd-lot record's post-market volume
    {PassivatePriceVolume::PostMarketSessionVolume, OddLot::OLSPostMarketVolume, "CVeskPostMarketSessionVolumeField",
     kNsCPP, eRuleCount, VeskDataGroup::COddLotSpecialLotData::Column::OLSPostMarketVolume, 198, 199, 2, eCRNone,
     kFmtRight, kVol | kFieldOddLotRecord, nullptr, -1, -1},
    VF_ROW(PassivatePriceVolume, CeilingPrice, kNsCPP, eRuleLimitPrice, 208, 209, 6, eCRNone, kFmtRight, kPx),
    VF_ROW(PassivatePriceVolume, FloorPrice, kNsCPP, eRuleLimitPrice, 210, 211, 6, eCRNone, kFmtRight, kPx),
    VF_ROW(PassivatePriceVolume, OpenPrice, kNsCPP, eRuleOpenPrice, 166, 167, 5, eCROpen, kFmtRight, kPx),
    // best five
    VF_ROW(BestFive, BestBidPrice1, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim | kFieldLevel1 | kFieldBidSide),
    VF_ROW(BestFive, BestBidPrice2, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(BestFive, BestBidPrice3, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(BestFive, BestBidPrice4, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(BestFive, BestBidPrice5, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(BestFive, BestBidVolume1, kNsB5, eRuleBestVolume, 26, 27, 10, eCRNone, kFmtRight, kFieldBidSide),
    VF_ROW(BestFive, BestBidVolume2, kNsB5, eRuleBestVolume, 26, 27, 10, eCRNone, kFmtRight, kFieldBidSide),
    VF_ROW(BestFive, BestBidVolume3, kNsB5, eRuleBestVolume, 26, 27, 10, eCRNone, kFmtRight, kFieldBidSide),
    VF_ROW(BestFive, BestBidVolume4, kNsB5, eRuleBestVolume, 26, 27, 10, eCRNone, kFmtRight, kFieldBidSide),
    VF_ROW(BestFive, BestBidVolume5, kNsB5, eRuleBestVolume, 26, 27, 10, eCRNone, kFmtRight, kFieldBidSide),
    VF_ROW(BestFive, BestAskPrice1, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim | kFieldLevel1),
    VF_ROW(BestFive, BestAskPrice2, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(BestFive, BestAskPrice3, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(BestFive, BestAskPrice4, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(BestFive, BestAskPrice5, kNsB5, eRuleBestPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(BestFive, BestAskVolume1, kNsB5, eRuleBestVolume, 28, 29, 9, eCRNone, kFmtRight, 0),
    VF_ROW(BestFive, BestAskVolume2, kNsB5, eRuleBestVolume, 28, 29, 9, eCRNone, kFmtRight, 0),
    VF_ROW(BestFive, BestAskVolume3, kNsB5, eRuleBestVolume, 28, 29, 9, eCRNone, kFmtRight, 0),
    VF_ROW(BestFive, BestAskVolume4, kNsB5, eRuleBestVolume, 28, 29, 9, eCRNone, kFmtRight, 0),
    VF_ROW(BestFive, BestAskVolume5, kNsB5, eRuleBestVolume, 28, 29, 9, eCRNone, kFmtRight, 0),
    // warning
    VF_ROW(Warning, ContractStatus, kNsWarn, eRuleContractStatus, 180, 181, 0, eCRNone, kFmtCentre, 0),
    VF_ROW(Warning, PriceControlStatus, kNsWarn, eRulePriceControl, 180, 181, 0, eCRNone, kFmtCentre, 0),
    VF_ROW(Warning, DpbExpandType, kNsWarn, eRuleDpbExpand, 180, 181, 0, eCRNone, kFmtLeft, 0),
    // futures passivate
    VF_ROW(FuturesPassivate, Basis, kNsFP, eRuleBasis, 180, 181, 0, eCRNone, kFmtRight, kFieldNeedCommodity),
    VF_ROW(FuturesPassivate, SettlementPrice, kNsFP, eRuleSettlement, 0, 177, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(FuturesPassivate, OpenInterest, kNsFP, eRuleOpenInterest, 180, 181, 0, eCRNone, kFmtRight, kFieldOddLot),
    // futures price-volume
    VF_ROW(FuturesPriceVolume, TermHighPrice, kNsFPV, eRuleTermPrice, 0, 177, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(FuturesPriceVolume, TermLowPrice, kNsFPV, eRuleTermPrice, 0, 177, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(FuturesPriceVolume, AccBidOrders, kNsFPV, eRuleCount, 194, 195, 2, eCRNone, kFmtRight, 0),
    VF_ROW(FuturesPriceVolume, AccBidVolume, kNsFPV, eRuleCount, 194, 195, 2, eCRNone, kFmtRight, kFieldTail0),
    VF_ROW(FuturesPriceVolume, AccAskOrders, kNsFPV, eRuleCount, 194, 195, 2, eCRNone, kFmtRight, 0),
    VF_ROW(FuturesPriceVolume, AccAskVolume, kNsFPV, eRuleCount, 194, 195, 2, eCRNone, kFmtRight, kFieldTail0),
    VF_ROW(FuturesPriceVolume, AccBidDealOrders, kNsFPV, eRuleCount, 194, 195, 2, eCRNone, kFmtRight, 0),
    VF_ROW(FuturesPriceVolume, AccAskDealOrders, kNsFPV, eRuleCount, 194, 195, 2, eCRNone, kFmtRight, 0),
    // futures and option valuation
    VF_ROW(FuturesValuation, TheoreticalPrice, kNsFAV, eRuleTheoretical, 6, 7, 7, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldFutures),
    VF_ROW(OptionValuation, ImpliedVolatility, kNsOAV, eRuleTwoDecimal, 180, 181, 0, eCRNone, kFmtRight, 0),
    VF_ROW(OptionValuation, TheoreticalPrice, kNsOAV, eRuleTheoretical, 6, 7, 7, eCRNone, kFmtRight,
           kFieldNeedCommodity),
    VF_ROW(OptionValuation, DeviationPrice, kNsOAV, eRuleSignedPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity),
    VF_ROW(OptionValuation, Delta, kNsOAV, eRuleGreek, 0, 177, 5, eCRNone, kFmtRight, 0),
    VF_ROW(OptionValuation, Gamma, kNsOAV, eRuleGreek, 0, 177, 5, eCRNone, kFmtRight, kFieldSetsMark),
    VF_ROW(OptionValuation, Theta, kNsOAV, eRuleGreek, 0, 177, 5, eCRNone, kFmtRight, kFieldSetsMark),
    VF_ROW(OptionValuation, Vega, kNsOAV, eRuleGreek, 0, 177, 5, eCRNone, kFmtRight, kFieldSetsMark),
    VF_ROW(OptionValuation, Rho, kNsOAV, eRuleGreek, 0, 177, 5, eCRNone, kFmtRight, kFieldSetsMark),
    VF_ROW(OptionValuation, TargetVolatility, kNsOAV, eRuleTwoDecimal, 180, 181, 0, eCRNone, kFmtRight, 0),
    VF_ROW(OptionValuation, Margin, kNsOAV, eRuleBlank, 180, 181, 0, eCRNone, kFmtRight, 0),
    VF_ROW(OptionValuation, Premium, kNsOAV, eRuleBlank, 180, 181, 0, eCRNone, kFmtRight, 0),
    VF_ROW(OptionValuation, EmbeddedValue, kNsOAV, eRuleMagnitudePrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity),
    VF_ROW(OptionValuation, TimeValue, kNsOAV, eRuleMagnitudePrice, 0, 0, 5, eCRNone, kFmtRight, kFieldNeedCommodity),
    VF_ROW(OptionValuation, Compose, kNsOAV, eRuleMagnitudePrice, 0, 0, 5, eCRNone, kFmtRight, kFieldNeedCommodity),
    VF_ROW(OptionValuation, ArbitrageSpread, kNsOAV, eRuleMagnitudePrice, 0, 0, 5, eCRNone, kFmtCentre,
           kFieldNeedCommodity),
    VF_ROW(OptionValuation, OptionEvaluate, kNsOAV, eRuleEvaluate, 0, 0, 0, eCRNone, kFmtCentre, 0),
    VF_ROW(OptionValuation, RealLeverage, kNsOAV, eRuleTwoDecimal, 180, 181, 0, eCRNone, kFmtRight, 0),
    VF_ROW(OptionValuation, BidPriceIV, kNsOAV, eRuleTwoDecimal, 180, 181, 0, eCRNone, kFmtRight, 0),
    VF_ROW(OptionValuation, AskPriceIV, kNsOAV, eRuleTwoDecimal, 180, 181, 0, eCRNone, kFmtRight, 0),
    // sector leading indicator
    VF_ROW(SectorIndicator, ForeIndicator, kNsSFI, eRuleForeIndicator, 0, 0, -1, eCRNone, kFmtRight,
           kFieldNeedCommodity),
    VF_ROW(SectorIndicator, DiffForeIndicator, kNsSFI, eRuleForeIndicator, 2, 0, -1, eCRNone, kFmtRight,
           kFieldNeedCommodity),
    VF_ROW(SectorIndicator, ForeIndicatorValue, kNsSFI, eRuleIndicatorVolume, 192, 193, 2, eCRNone, kFmtRight,
           kFieldTail0),
    VF_ROW(SectorIndicator, ForeIndicatorIndex, kNsSFI, eRuleForeIndicator, 0, 0, -1, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTail0 | kFieldOtherValue),
    // odd lot and special lot
    VF_ROW(OddLot, OLSTime, kNsOLS, eRuleMatchTime, 0, 0, 0, eCRNone, kFmtRight, 0),
    VF_ROW(OddLot, OLSLastPrice, kNsOLS, eRuleOddLotLast, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(OddLot, OLSTradeVolume, kNsOLS, eRuleCount, 194, 195, 2, eCRNone, kFmtRight, 0),
    VF_ROW(OddLot, OLSBidPrice, kNsOLS, eRuleOddLotPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(OddLot, OLSAskPrice, kNsOLS, eRuleOddLotPrice, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim),
    VF_ROW(OddLot, OLSPostMarketVolume, kNsOLS, eRuleCount, 198, 199, 2, eCRNone, kFmtRight, kFieldOddLot),
    VF_ROW(OddLot, OLSPostBidVolume, kNsOLS, eRuleCount, 198, 199, 2, eCRNone, kFmtRight, kFieldOddLot),
    VF_ROW(OddLot, OLSPostAskVolume, kNsOLS, eRuleCount, 198, 199, 2, eCRNone, kFmtRight, kFieldOddLot),
    // ungrouped
    VF_UNG(StockName, "CVeskStockNameField", eRuleName, 0, 0, 8, kFmtLeft, kFieldNeedCommodity, "名稱", 10, 8),
    VF_UNG(SecondName, "CVeskSecondNameField", eRuleSecondName, 0, 0, 8, kFmtLeft, 0, "名稱", 12, 12),
    VF_UNG(StockSymbol, "CVeskStockSymbolField", eRuleSymbol, 0, 0, 8, kFmtLeft, 0, "代號", 8, 8),
    VF_UNG(EasyID, "CVeskEasyIDField", eRuleEasyID, 0, 0, 0, kFmtLeft, kFieldNeedCommodity, "簡易碼", 8, 8),
    VF_UNG(ISINCode, "CVeskISINCodeField", eRuleISIN, 0, 0, 0, kFmtLeft, kFieldNeedCommodity, "國際碼", 13, 13),
    VF_UNG(OptStikePrice, "CVeskStrikePriceField", eRulePlaceholder, 220, 221, 0, kFmtCentre, 0, "履約價", 8, 8),
    VF_UNG(OptYearMonth, "CVeskOptYearMonthField", eRulePlaceholder, 222, 223, 0, kFmtCentre, 0, "履約月份", 8, 8),
    VF_UNG(OpBuyCheck, "CVeskOpBuyCheckField", eRulePlaceholder, 180, 181, 0, kFmtCentre, 0, "買", 8, 8),
    VF_UNG(OpSellCheck, "CVeskOpSellCheckField", eRulePlaceholder, 180, 181, 0, kFmtCentre, 0, "賣", 8, 8),
    VF_UNG(DayRemain, "CVeskDayRemainField", eRuleDayRemain, 180, 177, 0, kFmtRight, 0, "剩餘天", 8, 8),
    VF_UNG(WTTargetName, "CVeskWTTargetNameField", eRuleTargetName, 326, 177, 0, kFmtLeft, 0, "標的股", 8, 8),
    VF_UNG(WTTargetPrice, "CVeskWTTargetPriceField", eRuleTargetPrice, 0, 0, 5, kFmtRight, 0, "標的價", 9, 9),
    VF_UNG(WTPriceInOut, "CVeskWTPriceInOutField", eRulePriceInOut, 180, 177, 0, kFmtRight, 0, "價內外", 8, 8),
    VF_UNG(WTOverPrice, "CVeskWTOverPriceField", eRuleOverPrice, 180, 177, 0, kFmtRight, 0, "溢價", 8, 8),
    VF_UNG(WTDelta, "CVeskWTDeltaField", eRuleWTDelta, 180, 177, 0, kFmtRight, 0, "Delta", 8, 8),
    VF_UNG(WTType, "CVeskWTTypeField", eRuleWTType, 180, 177, 0, kFmtCentre, 0, "類型", 8, 8),
    VF_UNG(WarrantDateLine, "CVeskWarrantDateLineField", eRuleDateLine, 310, 177, 0, kFmtRight, 0, "到期日", 8, 8),
    VF_UNG(ExchangeRatio, "CVeskExchangeRatioField", eRuleRatio, 306, 177, 0, kFmtRight, 0, "比例", 8, 8),
    VF_UNG(WTStrikePrice, "CVeskWTStrikePriceField", eRuleWTNumber, 180, 177, 0, kFmtRight, 0, "履約價", 8, 8),
    VF_UNG(WTLimitPrice, "CVeskWTLimitPriceField", eRuleWTNumber, 180, 177, 0, kFmtRight, kFieldOtherValue, "限制價",
           8, 8),
    VF_UNG(SectorName, "CVeskSectorNameField", eRuleSector, 326, 177, 0, kFmtLeft, 0, "類股", 8, 8),
    VF_UNG(TSectorName, "CVeskTSectorNameField", eRuleSector, 326, 177, 0, kFmtLeft, kFieldOfTarget, "標的股之類股", 8, 8),
    VF_UNG(StockName_Line, "CVeskStockName_LineField", eRuleNameLine, 0, 0, 8, kFmtLeft, kFieldNeedCommodity, "名稱",
           10, 8),
    VF_UNG(Currency, "CVeskCurrencyField", eRuleCurrency, 180, 177, 0, kFmtCentre, 0, "幣別", 8, 8),
    VF_UNG(OfferPrice, "CVeskOfferPriceField", eRuleOfferPrice, 206, 207, 0, kFmtRight, 0, "承銷價", 8, 8),
    VF_UNG(ContractSerise, "CVeskContractSeriseField", eRuleContractMonth, 180, 181, 0, kFmtRight, 0, "交割年月", 9, 9),
    VF_UNG(Capital, "CVeskCapitalField", eRuleCapital, 180, 181, 0, kFmtRight, 0, "股本", 9, 9),
    VF_UNG(Dummy, "CVeskDummyField", eRuleDummy, 0, 0, 0, kFmtCentre, 0, "", 8, 8),
};

// Every field that the lists name: the columns that their records' lists mark as having a field
// class, and the ungrouped fields. Each has exactly one row above, and no row is made for another.
#define VF_MARKED(Record, type, member, ...) VeskDataGroup::Record::Field::member,
#define VF_MARKED_IN(LIST, Record) LIST(VF_MARKED, VESK_COLUMN_NONE, VESK_COLUMN_NONE, VESK_COLUMN_NONE, Record)
#define VF_UNGROUPED(name) Ungrouped::name,
constexpr uint32_t kListedFields[] = {
    VF_MARKED_IN(VESK_COMMON_PRICE_VOLUME_DATA_COLUMNS, CCommonPriceVolumeData)
    VF_MARKED_IN(VESK_BEST5_ASK_BID_PRICE_VOLUME_DATA_COLUMNS, CBest5AskBidPriceVolumeData)
    VF_MARKED_IN(VESK_ASK_BID_PRICE_VOLUME_DATA_EX_COLUMNS, CAskBidPriceVolumeDataEx)
    VF_MARKED_IN(VESK_COMMON_PASSIVATE_PRICE_VOLUME_DATA_COLUMNS, CCommonPassivatePriceVolumeData)
    VF_MARKED_IN(VESK_COMMODITY_WARNING_DATA_COLUMNS, CCommodityWarningData)
    VF_MARKED_IN(VESK_FUTURES_PASSIVATE_DATA_COLUMNS, CFuturesPassivateData)
    VF_MARKED_IN(VESK_FUTURES_PRICE_VOLUME_DATA_COLUMNS, CFuturesPriceVolumeData)
    VF_MARKED_IN(VESK_MARKET_ENTRUST_DATA_COLUMNS, CMarketEntrustData)
    VF_MARKED_IN(VESK_MARKET_FUND_ENTRUST_DATA_COLUMNS, CMarketFundEntrustData)
    VF_MARKED_IN(VESK_MARKET_POST_TRADE_DATA_COLUMNS, CMarketPostTradeData)
    VF_MARKED_IN(VESK_MARKET_PRICE_STATUS_COUNT_COLUMNS, CMarketPriceStatusCount)
    VF_MARKED_IN(VESK_FUTURES_ANALYTIC_VALUATION_DATA_COLUMNS, CFuturesAnalyticValuationData)
    VF_MARKED_IN(VESK_OPTION_ANALYTIC_VALUATION_DATA_COLUMNS, COptionAnalyticValuationData)
    VF_MARKED_IN(VESK_SECTOR_FORE_INDICATOR_DATA_COLUMNS, CSectorForeIndicatorData)
    VF_MARKED_IN(VESK_ODD_LOT_SPECIAL_LOT_DATA_COLUMNS, COddLotSpecialLotData)
    VESK_UNGROUPED_FIELDS(VF_UNGROUPED)
};
#undef VF_UNGROUPED
#undef VF_MARKED_IN
#undef VF_MARKED

constexpr bool EveryListedFieldHasOneRow() {
  for (uint32_t id : kListedFields) {
    int rows = 0;
    for (const SVeskFieldRow& row : kFieldRows) rows += row.type == id ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}
constexpr bool EveryRowIsListed() {
  for (const SVeskFieldRow& row : kFieldRows) {
    bool listed = false;
    for (uint32_t id : kListedFields) listed = listed || id == row.type;
    if (!listed) return false;
  }
  return true;
}
static_assert(EveryListedFieldHasOneRow(), "a listed field (a FIELD column or an ungrouped name) has no row, or two");
static_assert(EveryRowIsListed(), "a field row is made for a column that its record's list does not mark FIELD");

// The second passive set: exported for outside callers, never made by the factory's table.
const SVeskFieldRow kSecondPassiveRows[] = {
    VF_ROW(FuturesPassivate, Basis, kNsFP2, eRuleBasis, 180, 181, 0, eCRNone, kFmtRight, kFieldNeedCommodity),
    VF_ROW(FuturesPassivate, SettlementPrice, kNsFP2, eRuleSettlement, 0, 0, 5, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldTrim | kFieldSecondSet),
    VF_ROW(FuturesPassivate, OpenInterest, kNsFP2, eRuleOpenInterest, 180, 181, 2, eCRNone, kFmtRight,
           kFieldNeedCommodity | kFieldSecondSet),
};

#undef VF_ROW
#undef VF_UNG

}  // namespace

namespace {

EDataGroupType FieldGroupOf(const SVeskFieldRow& row) {
  if (row.options & kFieldOddLotRecord) return VeskDataGroup::eOddLotSpecialLotData;
  return EDataGroupType(row.type & 0xFFFFu);
}

// The no-value price form: status-0 colours and the formatter's no-value text.
void FieldNoValuePrice(const CVeskCommodity* c, _FIELDINDIRECT* cell) {
  FieldStatusPair(0, cell);
  VeskUtility::PriceFormatA(cell->strText, kFieldNoValue, 0, c->GetDot(), c->GetDivisor(), 1);
  cell->nColorKind = 7;
  cell->nTailLength = 0;
}

// The price rule's end: unit, common members, then the tail trimming.
void FieldPriceEnd(const SVeskFieldRow& row, const CVeskCommodity* c, _FIELDINDIRECT* cell) {
  cell->strUnit.Empty();
  FieldCommon(cell, row.textFormat);
  if (row.options & kFieldTrim) TrimTrailingZeroDecimals(c, cell);
}

void FieldPriceRule(const SVeskFieldRow& row, const CVeskCommodity* c, int32_t value, int32_t trade,
                    _FIELDINDIRECT* cell) {
  if ((row.options & kFieldLevel1) && value == kFieldMarketPrice) {
    CommodityHelper::GetMarketPriceColorAndString((row.options & kFieldBidSide) ? 1 : 0, cell->clrText, cell->clrBk,
                                                  cell->strText, EPriceColorRule(FieldColorRule(row.colorRule)));
    cell->nColorKind = 5;
    cell->nTailLength = 0;
  } else if (value == kFieldNoValue) {
    FieldNoValuePrice(c, cell);
  } else {
    const int32_t s =
        CVeskFieldsClass::GetPriceStatusBySettings(c, value, trade, FieldColorRule(row.colorRule));
    if (s == 7)
      FieldPair(row.fg, row.bk, cell);
    else
      FieldStatusPair(s, cell);
    VeskUtility::PriceFormatA(cell->strText, value, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
    cell->nColorKind = FieldKindOfStatus(s);
    ApplyShortPriceFormat(c, cell);
  }
  FieldPriceEnd(row, c, cell);
}

void FieldVolumeText(const SVeskFieldRow& row, const CVeskCommodity* c, int64_t value, _FIELDINDIRECT* cell) {
  VeskUtility::VolumeFormatA(cell->strText, value, 1);
  FieldCommon(cell, row.textFormat);
  if (row.options & kFieldOddLot) FieldOddLot(c, cell);
  if (row.options & kFieldTail0) cell->nTailLength = 0;
  if (row.options & kFieldShortVolume) FieldShortVolume(c, value, cell);
}

void FieldSignStatusPair(int64_t v, _FIELDINDIRECT* cell) { FieldStatusPair(v > 0 ? 2 : v == 0 ? 3 : 4, cell); }

// The option and futures price rules (signed, magnitude, theoretical).
void FieldValuationPrice(const SVeskFieldRow& row, const CVeskCommodity* c, int32_t v, _FIELDINDIRECT* cell) {
  if (row.rule == eRuleTheoretical && (row.options & kFieldFutures)) FieldPair(180, 181, cell);
  if (FieldIsSpecial(v)) {
    cell->strText = VeskUtility::DiffPriceFormat_GetFlatSign();
    if (row.rule == eRuleTheoretical) cell->nColorKind = 7;
  } else if (row.rule == eRuleTheoretical) {
    VeskUtility::PriceFormatA(cell->strText, v, 3, c->GetDot(), c->GetDivisor(), 1);
    FieldPair(6, 7, cell);
    cell->nColorKind = 7;
  } else {
    FieldSignStatusPair(v, cell);
    const int32_t s = v > 0 ? 2 : v == 0 ? 3 : 4;
    const int32_t shown = (row.rule == eRuleMagnitudePrice && v < 0) ? -v : v;
    CString t;
    VeskUtility::PriceFormatA(t, shown, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
    cell->strText = (row.rule == eRuleSignedPrice && v > 0) ? CString(STR_PLUS_SIGN) + t : t;
    cell->nColorKind = 5;
  }
  FieldCommon(cell, row.textFormat);
  VeskUtility::TrimDecimalRightZero(cell->strText, 0);
}

// The warrant's target commodity, null when none.
const CVeskCommodity* FieldTargetOf(const CVeskCommodity* warrant, uint32_t* targetId = nullptr) {
  const CString symbol = CommodityHelper::GetTargetSymbol(warrant);
  const uint32_t id = VeskDataLib::QueryCommodityIDByAny(symbol);
  if (targetId) *targetId = id;
  return id == 0xFFFFFFFFu ? nullptr : VeskDataLib::QueryCommodity(id);
}

int64_t FieldTradePrice(const CBaseData* r) {
  return static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(r)->TradePrice;
}

void FieldWarrantCommon(_FIELDINDIRECT* cell) {
  cell->clrText = FieldColor(180);
  cell->clrBk = FieldColor(177);
  FieldCommon(cell, kFmtRight);
  cell->nColorKind = 0;
  cell->nTailLength = 0;
}

void FieldFillUngrouped(const SVeskFieldRow& row, uint32_t id, _FIELDINDIRECT* cell) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if ((row.options & kFieldNeedCommodity) && !c) return;
  switch (row.rule) {
    case eRuleName:
    case eRuleNameLine: {
      cell->strText = c->GetName();
      VeskUtility::CommodityNameFormatA(cell->strText);
      CommodityHelper::GetCommodityColor(c, cell->clrText, cell->clrBk, 0);
      cell->nColorKind = 8;
      cell->nDrawKind = 1;
      cell->uTextFormat = row.textFormat;
      cell->strUnit.Empty();
      cell->bTailSameSize = 1;
      if (row.rule == eRuleName) {
        CommodityHelper::GetCommodityColor(c, cell->clrMarkText, cell->clrMarkBk, 1);
        cell->strMark = CommodityHelper::GetTradeStatusString(c, 1);
        cell->nTailLength = 0;
      } else {
        cell->strMark.Empty();
        cell->nTailLength = cell->strText.GetLength();
      }
      if (c->GetType() == eMarketINT && CommodityHelper::IsStopBusiness(c)) cell->strText += "(休)";
      return;
    }
    case eRuleSecondName:
      if (c) {
        cell->strText = CommodityHelper::GetSecondName(c);
        VeskUtility::CommodityNameFormatA(cell->strText);
        CommodityHelper::GetCommodityColor(c, cell->clrText, cell->clrBk, 0);
      } else {
        cell->strText.Empty();
      }
      FieldCommon(cell, row.textFormat);
      cell->strUnit.Empty();
      cell->nColorKind = 8;
      return;
    case eRuleSymbol:
      if (c) {
        cell->strText = CommodityHelper::GetDisplaySymbol(c);
        CommodityHelper::GetCommodityColor(c, cell->clrText, cell->clrBk, 0);
      } else {
        cell->strText.Empty();
      }
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 8;
      return;
    case eRuleEasyID:
    case eRuleISIN: {
      cell->strText = row.rule == eRuleEasyID ? c->GetEasyID() : c->GetISINCode();
      const uint32_t market = uint32_t(c->GetType());
      cell->clrText = FieldColor(CVeskPalette::GetMarketTypeFgIndex(market));
      cell->clrBk = FieldColor(CVeskPalette::GetMarketTypeBkIndex(market));
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      cell->nTailLength = 0;
      return;
    }
    case eRulePlaceholder:
      cell->strText.Empty();
      FieldPair(row.fg, row.bk, cell);
      break;
    case eRuleDayRemain: {
      const LONG days = c ? CommodityHelper::GetDayRemain(c) : -1;
      if (days != -1)
        cell->strText.Format("%d", int(days));
      else
        cell->strText.Empty();
      FieldPair(row.fg, row.bk, cell);
      break;
    }
    case eRuleTargetName: {
      uint32_t targetId = 0xFFFFFFFFu;
      const CVeskCommodity* target = c ? FieldTargetOf(c, &targetId) : nullptr;
      if (!c || targetId == 0xFFFFFFFFu)
        cell->strText.Empty();
      else if (target)
        cell->strText.Format("%s", target->GetName());
      FieldPair(row.fg, row.bk, cell);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      cell->nTailLength = cell->strText.GetLength();
      return;
    }
    case eRuleTargetPrice: {
      const CVeskCommodity* target = c ? FieldTargetOf(c) : nullptr;
      CFieldRecordPin pin(target, VeskDataGroup::eCommonPriceVolumeData);
      if (!target || !pin.Get()) {
        cell->strText.Empty();
        FieldStatusPair(0, cell);
        cell->nColorKind = 7;
        cell->nTailLength = 0;
        return;
      }
      const auto* r = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(pin.Get());
      if (r->TradePrice == kFieldNoValue) {
        FieldNoValuePrice(target, cell);
      } else {
        FieldStatusPair(r->PriceStatus, cell);
        VeskUtility::PriceFormatA(cell->strText, r->TradePrice, DWORD(r->PriceStatus), target->GetDot(),
                                  target->GetDivisor(), 1);
        cell->nColorKind = FieldKindOfStatus(r->PriceStatus);
        ApplyShortPriceFormat(target, cell);
      }
      cell->strUnit.Empty();
      FieldCommon(cell, kFmtRight);
      TrimTrailingZeroDecimals(target, cell);
      return;
    }
    case eRulePriceInOut: {
      const int64_t strike = c ? CommodityHelper::GetWarrantStrikePrice(c) : 0;
      const CVeskCommodity* target = c ? FieldTargetOf(c) : nullptr;
      CFieldRecordPin pin(target, VeskDataGroup::eCommonPriceVolumeData);
      if (!target || !pin.Get()) {
        cell->strText.Empty();
        cell->clrText = FieldColor(0);
      } else if (!FieldIsSpecial(FieldTradePrice(pin.Get()))) {
        const int64_t p = FieldTradePrice(pin.Get());
        int64_t e = 0;
        if (strike != 0) {
          if (CommodityHelper::IsCallWarrants(c))
            e = (p - strike) * 10000 / strike;
          else if (CommodityHelper::IsPutWarrants(c))
            e = (strike - p) * 10000 / strike;
        }
        const char* word = "內";
        uint32_t colour = 180;
        if (e == 0) {
          word = "平";
          colour = 298;
        } else if (e < 0) {
          word = "外";
          colour = 320;
          e = -e;
        }
        CString percent;
        VeskUtility::PercentFormatA(percent, LONG(e), 2, 100, 1);
        cell->strText.Format("%s %s", percent.GetString(), word);
        cell->clrText = FieldColor(colour);
      }
      cell->clrBk = FieldColor(177);
      FieldCommon(cell, kFmtRight);
      cell->nColorKind = 0;
      cell->nTailLength = 0;
      return;
    }
    case eRuleOverPrice: {
      CFieldRecordPin warrantPin(c, VeskDataGroup::eCommonPriceVolumeData);
      const CVeskCommodity* target = c ? FieldTargetOf(c) : nullptr;
      if (!target) {
        cell->strText.Empty();
        FieldWarrantCommon(cell);
        return;
      }
      CFieldRecordPin targetPin(target, VeskDataGroup::eCommonPriceVolumeData);
      if (!warrantPin.Get() || !targetPin.Get()) return;
      const double k = CommodityHelper::GetWarrantStrikePrice(c);
      const double ratio = CommodityHelper::GetExchangeRatio(c);
      int64_t w = FieldTradePrice(warrantPin.Get()), t = FieldTradePrice(targetPin.Get());
      if (FieldIsSpecial(w)) w = CommodityHelper::GetRefPrice(c);
      if (FieldIsSpecial(t)) t = CommodityHelper::GetRefPrice(target);
      // A missing or zero ratio would divide by zero: the cell then shows no premium.
      if (!FieldIsSpecial(w) && !FieldIsSpecial(t) && ratio > 0) {
        double x = 0.0;
        if (w != 0 && t != 0) {
          if (CommodityHelper::IsCallWarrants(c))
            x = ((double(w) / ratio * 1000 + k) / double(t) - 1) * 100;
          else if (CommodityHelper::IsPutWarrants(c))
            x = (1 - (k - double(w) / ratio * 1000) / double(t)) * 100;
        }
        cell->strText.Format("%.2f", x);
      } else if (ratio <= 0) {
        cell->strText.Empty();
      }
      FieldWarrantCommon(cell);
      return;
    }
    case eRuleWTDelta: {
      CFieldRecordPin warrantPin(c, VeskDataGroup::eCommonPriceVolumeData);
      uint32_t targetId = 0xFFFFFFFFu;
      const CVeskCommodity* target = c ? FieldTargetOf(c, &targetId) : nullptr;
      if (targetId == 0xFFFFFFFFu) {
        cell->strText.Empty();
      } else {
        CFieldRecordPin targetPin(target, VeskDataGroup::eCommonPriceVolumeData);
        if (!warrantPin.Get() || !targetPin.Get()) return;
        const double cw = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(warrantPin.Get())->DiffPrice;
        const double bt = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(targetPin.Get())->DiffPrice;
        const double x = (cw > 0 && bt > 0) ? cw * 1000 / bt * 1000 : 0.0;
        cell->strText.Format("%.2f", x);
      }
      FieldWarrantCommon(cell);
      return;
    }
    case eRuleWTType: {
      const char* word = "";
      if (c) {
        if (CommodityHelper::IsCattleWarrant(c)) word = "牛證";
        else if (CommodityHelper::IsBearWarrant(c)) word = "熊證";
        else if (CommodityHelper::IsCattleWarrantEx(c)) word = "可展延牛證";
        else if (CommodityHelper::IsBearWarrantEx(c)) word = "可展延熊證";
        else if (CommodityHelper::IsCallWarrants(c)) word = "認購";
        else if (CommodityHelper::IsPutWarrants(c)) word = "認售";
      }
      cell->strText = word;
      FieldPair(row.fg, row.bk, cell);
      break;
    }
    case eRuleDateLine: {
      const LONG date = c ? CommodityHelper::GetWarrantDateLine(c) : -1;
      if (date > 0) {
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%ld", long(date));
        const CString d(digits);
        cell->strText = d.Left(4) + "/" + d.Mid(4, 2) + "/" + d.Mid(6, 2);
      } else {
        cell->strText.Empty();
      }
      FieldPair(row.fg, row.bk, cell);
      break;
    }
    case eRuleRatio: {
      const LONG ratio = c ? CommodityHelper::GetExchangeRatio(c) : -1;
      if (ratio != -1)
        VeskUtility::NumberFormatA(cell->strText, ratio, 3, 0, 1);
      else
        cell->strText.Empty();
      FieldPair(row.fg, row.bk, cell);
      break;
    }
    case eRuleWTNumber: {
      const LONG v = !c ? -1
                        : (row.options & kFieldOtherValue) ? CommodityHelper::GetWarrantLimitPrice(c)
                                                        : CommodityHelper::GetWarrantStrikePrice(c);
      if (v != -1)
        VeskUtility::NumberFormatA(cell->strText, v, 2, 0, 1);
      else
        cell->strText.Empty();
      FieldPair(row.fg, row.bk, cell);
      break;
    }
    case eRuleSector: {
      const CVeskCommodity* of = (row.options & kFieldOfTarget) ? (c ? FieldTargetOf(c) : nullptr) : c;
      if (of) {
        const int market = int(of->GetType());
        const uint32_t sector = CommodityHelper::GetSector(of);
        const char* symbol = VeskDataLib::GetSectorGroupSymbol(market, sector);
        const char* name = VeskDataLib::GetSectorGroupName(market, sector);
        cell->strText.Format("%s %s", symbol ? symbol : "", name ? name : "");
      } else {
        cell->strText.Empty();
      }
      FieldPair(row.fg, row.bk, cell);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      cell->nTailLength = cell->strText.GetLength();
      return;
    }
    case eRuleCurrency:
      cell->strText = c ? CommodityHelper::GetCurrencyName(c) : CString();
      FieldPair(row.fg, row.bk, cell);
      break;
    case eRuleOfferPrice: {
      const LONG price = c ? CommodityHelper::GetOfferPrice(c) : 0;
      if (price != kFieldNoValue && price != 0)
        VeskUtility::NumberFormatA(cell->strText, price, 2, 100, 1);
      else
        cell->strText.Empty();
      FieldPair(row.fg, row.bk, cell);
      break;
    }
    case eRuleContractMonth: {
      if (c) {
        const CString date = CommodityHelper::GetContractDate(c);
        if (date.GetLength() < 6)
          cell->strText.Empty();
        else if (date.GetLength() == 6)
          cell->strText.Format("%s/%s", date.Left(4).GetString(), date.Mid(4, 2).GetString());
        else
          cell->strText.Format("%s/%s %s", date.Left(4).GetString(), date.Mid(4, 2).GetString(),
                               date.Mid(6).GetString());
      }
      FieldPair(row.fg, row.bk, cell);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      return;
    }
    case eRuleCapital:
      if (c)
        VeskUtility::VolumeFormatA(cell->strText, LONG(CommodityHelper::GetCapital(c)), 1);
      else
        cell->strText.Empty();
      FieldPair(row.fg, row.bk, cell);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      return;
    case eRuleDummy:
      cell->strText.Empty();
      cell->strUnit.Empty();
      FieldLayoutPair(cell);
      break;
    default:
      return;
  }
  // The plain ungrouped form.
  FieldCommon(cell, row.textFormat);
  cell->nColorKind = 0;
  cell->nTailLength = 0;
}

}  // namespace

namespace {

void FieldFillWarning(const SVeskFieldRow& row, uint32_t id, _FIELDINDIRECT* cell) {
  if (id == 0xFFFFFFFFu) return;
  FieldPair(180, 181, cell);
  FieldCommon(cell, row.textFormat);
  cell->nColorKind = 0;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if (!c) return;
  if (row.rule == eRuleContractStatus) {
    cell->strText = CommodityHelper::GetFutureContractStatusString(c);
    if (CommodityHelper::IsFutureTestTradeStock(c)) cell->clrText = FieldColor(324);
    else if (CommodityHelper::IsFuturePauseTradeStock(c)) cell->clrText = FieldColor(320);
    else if (CommodityHelper::IsFutureStopCTradeStock(c)) cell->clrText = FieldColor(318);
    else if (CommodityHelper::IsFutureContinueTradeStock(c)) cell->clrText = FieldColor(324);
    else if (CommodityHelper::IsFutureTradeClosedStock(c)) cell->clrText = FieldColor(318);
  } else if (row.rule == eRulePriceControl) {
    cell->strText = CommodityHelper::GetPriceControlStatusString(c);
    if (CommodityHelper::IsPriceControl_Pause(c)) cell->clrText = FieldColor(320);
    else if (CommodityHelper::IsPriceControl_Continue(c)) cell->clrText = FieldColor(324);
  } else {
    cell->strText = CommodityHelper::GetDpbExpandTypeString(c, 1);
    CommodityHelper::GetDpbExpandTypeColor(c, cell->clrText);
  }
}

// Rules that read no record.
bool FieldFillWithoutRecord(const SVeskFieldRow& row, const CVeskCommodity* c, _FIELDINDIRECT* cell) {
  switch (row.rule) {
    case eRuleRefPrice: {
      const LONG ref = CommodityHelper::GetRefPrice(c);
      if (ref == kFieldNoValue) {
        FieldNoValuePrice(c, cell);
      } else {
        VeskUtility::NumberFormatA(cell->strText, ref, c->GetDot(), c->GetDivisor(), 1);
        FieldPair(row.fg, row.bk, cell);
        ApplyShortPriceFormat(c, cell);
      }
      cell->nColorKind = 7;
      FieldPriceEnd(row, c, cell);
      return true;
    }
    case eRuleLimitPrice: {
      const bool ceiling = row.type == PassivatePriceVolume::CeilingPrice;
      const LONG v = ceiling ? CommodityHelper::GetCeilingPrice(c) : CommodityHelper::GetFloorPrice(c);
      if (v == kFieldNoValue) {
        FieldNoValuePrice(c, cell);
      } else {
        VeskUtility::PriceFormatA(cell->strText, v, ceiling ? 1 : 5, c->GetDot(), c->GetDivisor(), 1);
        FieldPair(row.fg, row.bk, cell);
        cell->nColorKind = 6;
        ApplyShortPriceFormat(c, cell);
      }
      FieldPriceEnd(row, c, cell);
      return true;
    }
    case eRulePrevVolume:
      FieldPair(row.fg, row.bk, cell);
      cell->nColorKind = 2;
      FieldVolumeText(row, c, CommodityHelper::GetPrevVolume(c), cell);
      return true;
    default:
      return false;
  }
}

void FieldFillGrouped(const SVeskFieldRow& row, uint32_t id, _FIELDINDIRECT* cell) {
  const EDataGroupType group = FieldGroupOf(row);
  if (group == VeskDataGroup::eCommodityWarningData) return FieldFillWarning(row, id, cell);
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if ((row.options & kFieldNeedCommodity) && !c) return;
  if (FieldFillWithoutRecord(row, c, cell)) return;

  if (row.rule == eRuleOpenPrice) {
    CFieldRecordPin passive(c, group);
    if (!passive.Get()) return;
    CFieldRecordPin common(c, VeskDataGroup::eCommonPriceVolumeData);
    if (!common.Get()) return;
    const int32_t open = int32_t(FieldColumn(passive.Get(), group, PassiveColumn::OpenPrice));
    const int32_t trade = int32_t(FieldTradePrice(common.Get()));
    const int32_t s = CVeskFieldsClass::GetPriceStatusBySettings(c, open, trade, FieldColorRule(row.colorRule));
    if (s == 7)
      FieldPair(row.fg, row.bk, cell);
    else
      FieldStatusPair(s, cell);
    if (open == kFieldNoValue) {
      VeskUtility::PriceFormatA(cell->strText, kFieldNoValue, 0, c->GetDot(), c->GetDivisor(), 1);
      cell->nTailLength = 0;
    } else {
      VeskUtility::PriceFormatA(cell->strText, open, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
      ApplyShortPriceFormat(c, cell);
    }
    cell->nColorKind = FieldKindOfStatus(s);
    FieldPriceEnd(row, c, cell);
    return;
  }

  const bool optional = row.rule == eRuleBasis || row.rule == eRuleOpenInterest || row.rule == eRuleBlank;
  CFieldRecordPin pin(c, group);
  const CBaseData* r = pin.Get();
  if (!r && !optional) return;
  const int index = row.column;
  const int64_t v = r ? FieldColumn(r, group, index) : 0;
  const int32_t v32 = int32_t(v);

  switch (row.rule) {
    case eRulePrice: {
      const int32_t trade = int32_t(FieldColumn(r, group, PriceVolumeColumn::TradePrice));
      FieldPriceRule(row, c, v32, (row.options & kFieldOwnDiff) ? v32 : trade, cell);
      return;
    }
    case eRuleDiffPrice:
    case eRuleDiffPercent: {
      const int32_t trade = int32_t(FieldColumn(r, group, PriceVolumeColumn::TradePrice));
      const int32_t s = CVeskFieldsClass::GetPriceStatusBySettings(c, trade, trade, FieldColorRule(row.colorRule));
      if (row.rule == eRuleDiffPrice && FieldIsSpecial(v)) {
        cell->strText = VeskUtility::DiffPriceFormat_GetFlatSign();
        cell->nTailLength = 0;
        cell->nColorKind = FieldKindOfStatus(int32_t(FieldColumn(r, group, PriceVolumeColumn::PriceStatus)));
        cell->strUnit.Empty();
        FieldCommon(cell, row.textFormat);
        return;
      }
      if (s == 7)
        FieldPair(row.fg, row.bk, cell);
      else
        FieldStatusPair(s, cell);
      if (row.rule == eRuleDiffPrice) {
        VeskUtility::DiffPriceFormatA(cell->strText, v32, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
        cell->nColorKind = FieldKindOfStatus(s);
        ApplyShortPriceFormat(c, cell);
        FieldPriceEnd(row, c, cell);
      } else {
        VeskUtility::PercentFormatWithSignA(cell->strText, v32, DWORD(s), 2, 100, 1);
        cell->nColorKind = FieldKindOfStatus(s);
        cell->nTailLength = 0;
        FieldCommon(cell, row.textFormat);
      }
      return;
    }
    case eRuleVolume:
      FieldPair(row.fg, row.bk, cell);
      cell->nColorKind = row.colorKind;
      FieldVolumeText(row, c, v, cell);
      return;
    case eRuleTickVolume: {
      int32_t status = int32_t(FieldColumn(r, group, PriceVolumeColumn::VolumeStatus));
      int64_t tested = v;
      if (FieldIsOddLotMarket(c)) {
        const LONG unit = CommodityHelper::GetTradeUnit_PushServer(c);
        tested = v / (unit == 0 ? 1 : unit);
      }
      const int32_t market = c ? int32_t(c->GetType()) : 0;
      if (VeskUtility::IsVolumeOver(tested) && market != eMarketSHI && market != eMarketSZI) {
        if (status == 0) status = 3;
        else if (status == 1) status = 5;
        else if (status == 2) status = 6;
        cell->clrText = FieldColor(CVeskPalette::GetVolumeStatusFgIndex(uint32_t(status)));
        cell->clrBk = FieldColor(CVeskPalette::GetVolumeStatusBkIndex(uint32_t(status)));
        cell->nColorKind = 4;
      } else {
        cell->clrText = (FieldPalette().GetLayoutGroupIndex() != 0 && status == 0)
                            ? FieldPalette().GetLayoutColor(5)
                            : FieldColor(CVeskPalette::GetVolumeStatusFgIndex(uint32_t(status)));
        cell->clrBk = FieldColor(CVeskPalette::GetVolumeStatusBkIndex(uint32_t(status)));
        cell->nColorKind = 3;
      }
      FieldVolumeText(row, c, v, cell);
      return;
    }
    case eRuleChangeSign:
      VeskUtility::ChangeSignFormatA(cell->strText, LONG(v32));
      FieldPair(row.fg, row.bk, cell);
      FieldCommon(cell, row.textFormat);
      cell->nDrawKind = 6;
      cell->nColorKind = 0;
      cell->nTailLength = 0;
      return;
    case eRuleCommaDot:
      if (index == 18)
        VeskUtility::CommaFormatWithDotA(cell->strText, v, 2, int64_t(100), 1);
      else
        VeskUtility::CommaFormatWithDotA(cell->strText, LONG(v32), 2, 100, 1);
      FieldPair(row.fg, row.bk, cell);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 2;
      cell->nTailLength = 0;
      FieldShortVolume(c, v, cell);
      return;
    case eRulePercent:
    case eRuleNumber2:
    case eRuleDeals:
      if (row.rule == eRulePercent)
        VeskUtility::PercentFormatA(cell->strText, v32, 2, 100, 1);
      else if (row.rule == eRuleNumber2)
        VeskUtility::NumberFormatA(cell->strText, LONG(v32), 2, 100, 1);
      else
        VeskUtility::CommaFormatA(cell->strText, LONG(v32), 1);
      FieldPair(row.fg, row.bk, cell);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = row.colorKind;
      cell->nTailLength = 0;
      return;
    case eRuleInnerOuter:
      VeskUtility::NumberFormatA(cell->strText, LONG(v32), 3, 1000, 1);
      if (v32 != 0) {
        FieldPair(326, 320, cell);
        cell->nColorKind = 8;
      } else {
        FieldPair(180, 181, cell);
        cell->nColorKind = 0;
      }
      cell->nDrawKind = 2;
      cell->uTextFormat = row.textFormat;
      cell->nTailLength = 0;
      return;
    case eRuleAvgPrice: {
      const int32_t s = DeterminePriceStatus(v32, CommodityHelper::GetRefPrice(c), CommodityHelper::GetCeilingPrice(c),
                                             CommodityHelper::GetFloorPrice(c));
      FieldStatusPair(s, cell);
      VeskUtility::PriceFormatA(cell->strText, v32, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
      cell->nColorKind = FieldKindOfStatus(s);
      ApplyShortPriceFormat(c, cell);
      FieldPriceEnd(row, c, cell);
      return;
    }
    case eRuleBSType:
      if (v32 == 'B') {
        cell->strText = "買進";
        FieldPair(26, 27, cell);
      } else if (v32 == 'S') {
        cell->strText = "賣出";
        FieldPair(28, 29, cell);
      } else {
        cell->strText = "-";
        FieldLayoutPair(cell);
      }
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      return;
    case eRuleTradeTime:
    case eRuleMatchTime:
      if (v32 != 0)
        VeskUtility::TimeFormatA(cell->strText, LONG(v32), VeskUtility::ETimeFormatType(0));
      else
        cell->strText = "-";
      FieldLayoutPair(cell);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      return;
    case eRuleBestPrice: {
      if ((row.options & kFieldLevel1) && v32 == kFieldMarketPrice) {
        cell->strText = "市價";
        FieldPair(180, 181, cell);
        FieldCommon(cell, row.textFormat);
        cell->nColorKind = 7;
        cell->nTailLength = 0;
        return;
      }
      const int32_t s = DeterminePriceStatus(v32, CommodityHelper::GetRefPrice(c), CommodityHelper::GetCeilingPrice(c),
                                             CommodityHelper::GetFloorPrice(c));
      FieldStatusPair(s, cell);
      VeskUtility::PriceFormatA(cell->strText, v32, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
      FieldCommon(cell, row.textFormat);
      cell->nTailLength = 0;
      cell->nColorKind = FieldKindOfStatus(s);
      TrimTrailingZeroDecimals(c, cell);
      return;
    }
    case eRuleBestVolume:
      FieldPair(row.fg, row.bk, cell);
      VeskUtility::VolumeFormatA(cell->strText, LONG(v32), 1);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = row.colorKind;
      if (row.options & kFieldBidSide) cell->nTailLength = 0;
      FieldShortVolume(c, v, cell);
      return;
    case eRuleBasis:
      FieldPair(180, 181, cell);
      if (r) VeskUtility::NumberFormatA(cell->strText, LONG(v32), c->GetDot(), c->GetDivisor(), 1);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      return;
    case eRuleSettlement: {
      const int32_t s = DeterminePriceStatus(v32, CommodityHelper::GetRefPrice(c), CommodityHelper::GetCeilingPrice(c),
                                             CommodityHelper::GetFloorPrice(c));
      cell->clrText = FieldColor(CVeskPalette::GetPriceStatusFgIndex(uint32_t(s)));
      cell->clrBk = FieldColor((row.options & kFieldSecondSet) ? CVeskPalette::GetPriceStatusBkIndex(uint32_t(s)) : 177);
      VeskUtility::PriceFormatA(cell->strText, v32, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = (s == 3 || s == 6) ? 7 : 5;
      if (!(row.options & kFieldSecondSet)) {
        cell->nTailLength = 0;
        cell->strUnit.Empty();
      }
      TrimTrailingZeroDecimals(c, cell);
      return;
    }
    case eRuleOpenInterest:
      FieldPair(180, 181, cell);
      FieldCommon(cell, row.textFormat);
      if (row.options & kFieldSecondSet) {
        if (r) VeskUtility::NumberFormatA(cell->strText, LONG(v32), c->GetDot(), c->GetDivisor(), 1);
        cell->nColorKind = 2;
        return;
      }
      if (r) VeskUtility::CommaFormatA(cell->strText, LONG(v32), 1);
      cell->nColorKind = 0;
      FieldOddLot(c, cell);
      return;
    case eRuleTheoretical:
    case eRuleSignedPrice:
    case eRuleMagnitudePrice:
      if (!c) return;
      FieldValuationPrice(row, c, v32, cell);
      return;
    case eRuleGreek: {
      CString t;
      VeskUtility::CommaFormatWithDotA(t, LONG(v32), 4, 10000, 1);
      cell->strText = v32 > 0 ? CString(STR_PLUS_SIGN) + t : t;
      cell->clrText = FieldColor(CVeskPalette::GetPriceStatusFgIndex(v32 > 0 ? 2 : v32 == 0 ? 3 : 4));
      cell->clrBk = FieldColor(177);
      cell->nDrawKind = 1;
      cell->uTextFormat = row.textFormat;
      cell->nColorKind = 5;
      if (row.options & kFieldSetsMark) {
        cell->bTailSameSize = 1;
        cell->strMark.Empty();
      }
      return;
    }
    case eRuleTwoDecimal:
      FieldPair(180, 181, cell);
      VeskUtility::NumberFormatA(cell->strText, LONG(v32), 2, 100, 1);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      return;
    case eRuleEvaluate: {
      const int32_t s = v32 == 1 ? 2 : v32 == 2 ? 4 : 3;
      cell->strText = v32 == 1 ? "高" : v32 == 2 ? "低" : "-";
      FieldStatusPair(s, cell);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      return;
    }
    case eRuleBlank:
      FieldPair(180, 181, cell);
      cell->strText.Empty();
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 0;
      return;
    case eRuleTermPrice:
    case eRuleOddLotPrice:
    case eRuleOddLotLast: {
      const bool lastPrice = row.rule == eRuleOddLotLast;
      const int32_t s = (v32 == kFieldNoValue && !lastPrice)
                            ? 0
                            : DeterminePriceStatus(v32, CommodityHelper::GetRefPrice(c),
                                                   CommodityHelper::GetCeilingPrice(c), CommodityHelper::GetFloorPrice(c));
      if (row.rule == eRuleTermPrice) {
        cell->clrText = FieldColor(CVeskPalette::GetPriceStatusFgIndex(uint32_t(s)));
        cell->clrBk = FieldColor(177);
      } else {
        FieldStatusPair(s, cell);
      }
      VeskUtility::PriceFormatA(cell->strText, v32, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
      if (v32 == kFieldNoValue && !lastPrice)
        cell->nColorKind = 7;
      else if (row.rule == eRuleTermPrice)
        cell->nColorKind = (s == 3 || s == 6) ? 7 : 5;
      else
        cell->nColorKind = FieldKindOfStatus(s);
      FieldCommon(cell, row.textFormat);
      TrimTrailingZeroDecimals(c, cell);
      return;
    }
    case eRuleCount:
      FieldPair(row.fg, row.bk, cell);
      cell->nColorKind = 2;
      FieldVolumeText(row, c, v32, cell);
      return;
    case eRuleForeIndicator: {
      // The status column sits just before the value (0 before 1, 2 before 3); the index level
      // takes the first status.
      const int statusColumn = (row.options & kFieldOtherValue) ? 0 : index - 1;
      const int32_t s = int32_t(FieldColumn(r, group, statusColumn));
      FieldStatusPair(s, cell);
      if (row.options & kFieldOtherValue)
        VeskUtility::PriceFormatA(cell->strText, v32, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
      else
        VeskUtility::DiffPriceFormatA(cell->strText, v32, DWORD(s), c->GetDot(), c->GetDivisor(), 1);
      FieldCommon(cell, row.textFormat);
      if (row.options & kFieldTail0) cell->nTailLength = 0;
      return;
    }
    case eRuleIndicatorVolume:
      FieldPair(row.fg, row.bk, cell);
      VeskUtility::CommaFormatWithDotA(cell->strText, LONG(v32), 0, 1, 1);
      FieldCommon(cell, row.textFormat);
      cell->nColorKind = 2;
      cell->nTailLength = 0;
      return;
    default:
      return;
  }
}

}  // namespace

CVeskTableField::CVeskTableField(const SVeskFieldRow& row) : CVeskFieldsClass(8), m_row(row) {
  SetFieldWidth(row.initialWidth >= 0 ? row.initialWidth : GetDefaultWidth());
}

CVeskFieldsClass::enumFieldType CVeskTableField::GetFieldType() const { return m_row.reportedType; }

int CVeskTableField::GetDefaultWidth() const {
  if (m_row.defaultWidth >= 0) return m_row.defaultWidth;
  const VeskDataGroup::SCatalogue* list = VeskDataGroup::RecordCatalogue(int32_t(m_row.type & 0xFFFFu));
  return list ? VeskDataGroup::CatalogueColumnWidth(*list, m_row.type >> 16) : 0;
}

const char* CVeskTableField::RowCaption(const SVeskFieldRow& row) {
  if (row.caption) return row.caption;
  const VeskDataGroup::SCatalogue* list = VeskDataGroup::RecordCatalogue(int32_t(row.type & 0xFFFFu));
  return list ? VeskDataGroup::CatalogueColumnName(*list, row.type >> 16) : nullptr;
}

const char* CVeskTableField::GetColumnName() const { return RowCaption(m_row); }
const char* CVeskTableField::GetClassName() const { return m_row.className; }
const char* CVeskTableField::GetClassNamespace() const { return m_row.nameSpace; }

void CVeskTableField::GetFieldIndirect(uint32_t commodityId, _FIELDINDIRECT* cell) const {
  if (!cell) return;
  if ((m_row.type & 0xFFFFu) == kUngroupedGroup)
    FieldFillUngrouped(m_row, commodityId, cell);
  else
    FieldFillGrouped(m_row, commodityId, cell);
}

void CVeskTableField::TransformUpdateColor(_FIELDINDIRECT* cell) const {
  if (!cell) return;
  if (m_row.rule == eRuleInnerOuter) cell->clrText |= FieldColor(238);
  CVeskFieldsClass::TransformUpdateColor(cell);
}

const SVeskFieldRow* CVeskTableField::FindRow(enumFieldType type) {
  for (const SVeskFieldRow& row : kFieldRows)
    if (row.type == type) return &row;
  return nullptr;
}

const SVeskFieldRow* CVeskTableField::FindSecondPassiveRow(enumFieldType type) {
  for (const SVeskFieldRow& row : kSecondPassiveRows)
    if (row.type == type) return &row;
  return nullptr;
}
