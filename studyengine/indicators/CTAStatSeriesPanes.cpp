#include "CTAStatSeriesPanes.h"

#include <cmath>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "TAPaneKit.h"
#include "TAStatPageKit.h"
#include "VeskDataInterface.h"

namespace {

using Row = STAStatSeriesRow;
constexpr int32_t kStatNone = TAValue::kNoValue;

int32_t StatNoneIfZero(int64_t v) { return v == 0 ? kStatNone : static_cast<int32_t>(v); }

// A ratio to the bar's volume in hundredths of a percent; none without the bar, on a bar without
// volume or on a day without margin purchases.
int32_t StatVolumeShare(const STAStatSlot& s, uint64_t part) {
  if (!s.bar || s.bar->volume == 0 || s.stat->marginBuy == 0) return kStatNone;
  return static_cast<int32_t>(part * 10000u / static_cast<uint64_t>(s.bar->volume));
}

// The ratio of 212 and 214: the numerator formed in 32 bits, taken as unsigned, over the volume.
int32_t StatMarginShare(const STAStatSlot& s, int32_t base) {
  if (!s.bar || s.bar->volume == 0 || s.stat->marginBuy == 0) return kStatNone;
  const uint32_t scaled = static_cast<uint32_t>(base) * 10000u;
  return static_cast<int32_t>(static_cast<int64_t>(scaled) / s.bar->volume);
}

int32_t StatBalanceRatio(int32_t numerator, int32_t denominator) {
  if (denominator == 0) return kStatNone;
  return static_cast<int32_t>(static_cast<double>(static_cast<uint32_t>(numerator)) / denominator * 10000);
}

// clang-format off
const STAStatSeriesRow kStatSeriesRows[] = {
    {IT_MARGIN_INCREASE, "融資增量", false, 0,
     [](const STAStatSlot& s) {
       if (s.index < 1 || !s.before || s.stat->marginBalance <= 0) return kStatNone;
       return s.stat->marginBalance - s.before->marginBalance;
     },
     false, false, Row::ZERO_BARS_NO_ZERO, {143, 142, 0}, Row::SYMMETRIC, "張數", Row::LABEL_TEXT, Row::VALUE_BY_SIGN,
     Row::TEXT_INT, Row::AXIS_LAST},
    {IT_SHORT_INCREASE, "融券增量", false, 0,
     [](const STAStatSlot& s) {
       if (s.index < 1 || !s.before || s.stat->shortBalance <= 0) return kStatNone;
       return s.stat->shortBalance - s.before->shortBalance;
     },
     false, false, Row::ZERO_BARS, {131, 130, 0}, Row::SYMMETRIC, "張數", Row::LABEL_TEXT, Row::VALUE_BY_SIGN,
     Row::TEXT_INT, Row::AXIS_LAST},
    {IT_MARGIN_SHORT_BALANCE, "融資券餘額", false, 0,
     [](const STAStatSlot& s) { return StatNoneIfZero(static_cast<int64_t>(s.stat->shortBalance) + s.stat->marginBalance); },
     false, false, Row::LINE, {114, 0, 0}, Row::MIN_MAX, "餘額", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_INT,
     Row::AXIS_LAST},
    {IT_MARGIN_SHORT_RATIO, "資券比(%)", false, 2,
     [](const STAStatSlot& s) { return StatBalanceRatio(s.stat->marginBalance, s.stat->shortBalance); }, false, false,
     Row::LINE, {113, 0, 0}, Row::MIN_MAX, "資券比", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_COMMA, Row::AXIS_LAST},
    {IT_SHORT_MARGIN_RATIO, "券資比(%)", false, 2,
     [](const STAStatSlot& s) { return StatBalanceRatio(s.stat->shortBalance, s.stat->marginBalance); }, false, false,
     Row::LINE, {78, 0, 0}, Row::MIN_MAX, "券資比", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_COMMA, Row::AXIS_LAST},
    {IT_MARGIN_NET, "融資淨額", false, 0,
     [](const STAStatSlot& s) { return s.stat->marginBuy - s.stat->marginCashRepay - s.stat->marginSell; }, false, false,
     Row::ZERO_BARS, {84, 83, 0}, Row::SYMMETRIC, "淨額", Row::LABEL_TEXT, Row::VALUE_BY_SIGN, Row::TEXT_INT,
     Row::AXIS_BEFORE_TEXTS},
    {IT_SHORT_NET, "融券淨額", false, 0,
     [](const STAStatSlot& s) { return s.stat->shortSell - s.stat->shortStockRepay - s.stat->shortBuy; }, false, false,
     Row::ZERO_BARS, {71, 70, 0}, Row::SYMMETRIC, "淨額", Row::LABEL_TEXT, Row::VALUE_BY_SIGN, Row::TEXT_INT,
     Row::AXIS_LAST},
    {IT_MARGIN_VOLUME_RATIO, "融資成交量比", true, 2,
     [](const STAStatSlot& s) { return StatMarginShare(s, s.stat->marginBuy); }, false, false, Row::LINE, {115, 0, 0},
     Row::MIN_MAX, "成交比", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_COMMA, Row::AXIS_LAST},
    {IT_SHORT_VOLUME_RATIO, "融券成交量比", true, 2,
     [](const STAStatSlot& s) { return StatVolumeShare(s, static_cast<uint32_t>(s.stat->shortSell)); }, false, false,
     Row::LINE, {110, 0, 0}, Row::MIN_MAX, "成交比", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_COMMA, Row::AXIS_LAST},
    {IT_BULL_RATE, "看多率", true, 2,
     [](const STAStatSlot& s) {
       return StatMarginShare(s, s.stat->marginBuy + s.stat->shortBuy + s.stat->shortStockRepay);
     },
     false, false, Row::LINE, {133, 0, 0}, Row::MIN_MAX, "看多率", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_COMMA,
     Row::AXIS_LAST},
    {IT_BEAR_RATE, "看空率", true, 2,
     [](const STAStatSlot& s) {
       return StatVolumeShare(
           s, static_cast<uint64_t>(static_cast<int64_t>(s.stat->marginSell) + s.stat->shortSell + s.stat->shortStockRepay));
     },
     false, false, Row::LINE, {132, 0, 0}, Row::MIN_MAX, "看空率", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_COMMA,
     Row::AXIS_LAST},
    {IT_DAYTRADE_VOLUME, "當日沖銷量", true, 0, [](const STAStatSlot& s) { return StatNoneIfZero(s.stat->dayTradeVolume); },
     false, false, Row::CHANGE_BARS, {77, 75, 76}, Row::MIN_MAX, "沖銷量", Row::LABEL_TEXT, Row::VALUE_BY_CHANGE,
     Row::TEXT_COMMA, Row::AXIS_LAST},
    {IT_DAYTRADE_RATE, "當日沖銷率", true, 2,
     [](const STAStatSlot& s) { return StatVolumeShare(s, static_cast<uint32_t>(s.stat->dayTradeVolume)); }, false, false,
     Row::LINE, {69, 0, 0}, Row::MIN_MAX, "沖銷率", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_COMMA, Row::AXIS_LAST},
    {IT_MARKET_MARGIN_AMOUNT, "大盤融資金額", false, 2,
     [](const STAStatSlot& s) { return StatNoneIfZero(static_cast<uint32_t>(s.stat->marketMargin17) / 1000u); }, true,
     false, Row::LINE, {181, 0, 0}, Row::MIN_MAX, "金額", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_HUNDREDTHS,
     Row::AXIS_LAST},
    {IT_MARGIN_USAGE, "融資使用率", false, 2,
     [](const STAStatSlot& s) { return StatNoneIfZero(static_cast<int16_t>(s.stat->marginUsage)); }, true, false,
     Row::LINE, {183, 0, 0}, Row::MIN_MAX, "使用率", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_HUNDREDTHS,
     Row::AXIS_LAST},
    {IT_SHORT_USAGE, "融券使用率", false, 2,
     [](const STAStatSlot& s) { return StatNoneIfZero(static_cast<int16_t>(s.stat->shortUsage)); }, true, false,
     Row::LINE, {184, 0, 0}, Row::MIN_MAX, "使用率", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_HUNDREDTHS,
     Row::AXIS_LAST},
    {IT_MARKET_MARGIN_MAINTENANCE, "大盤融資維持率", false, 2,
     [](const STAStatSlot& s) { return StatNoneIfZero(static_cast<int16_t>(s.stat->marginMaintenance)); }, true, false,
     Row::LINE, {182, 0, 0}, Row::MIN_MAX, "維持率", Row::LABEL_LINE, Row::VALUE_LINE, Row::TEXT_HUNDREDTHS,
     Row::AXIS_LAST},
    {IT_TRUST_NETBUY, "投信買賣超", false, 0,
     [](const STAStatSlot& s) { return StatNoneIfZero(s.indexMode ? s.stat->legalTrustNet : s.stat->trustNet); }, false,
     true, Row::ZERO_BARS, {155, 154, 0}, Row::SYMMETRIC, "買賣超", Row::LABEL_BY_SIGN, Row::VALUE_BY_SIGN,
     Row::TEXT_INDEX_OR_LOTS, Row::AXIS_LAST},
    {IT_DEALER_NETBUY, "自營商買賣超", false, 0,
     [](const STAStatSlot& s) { return StatNoneIfZero(s.indexMode ? s.stat->legalDealerNet : s.stat->dealerNet); }, false,
     true, Row::ZERO_BARS, {157, 156, 0}, Row::SYMMETRIC, "買賣超", Row::LABEL_BY_SIGN, Row::VALUE_BY_SIGN,
     Row::TEXT_INDEX_OR_LOTS, Row::AXIS_LAST},
    {IT_MAIN_FORCE, "主力進出", false, 0, [](const STAStatSlot& s) { return StatNoneIfZero(s.stat->stockStat85); }, false,
     false, Row::ZERO_BARS, {161, 160, 0}, Row::SYMMETRIC, "買賣超", Row::LABEL_BY_SIGN, Row::VALUE_BY_SIGN,
     Row::TEXT_INT, Row::AXIS_LAST},
};
// clang-format on

CVeskPalette* StatSeriesPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

namespace TAStatSeriesRows {

const STAStatSeriesRow* Find(EIndicatorType type) {
  for (const STAStatSeriesRow& row : kStatSeriesRows)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace TAStatSeriesRows

CTAStatSeriesBody::CTAStatSeriesBody(EIndicatorType type) : m_pRow(TAStatSeriesRows::Find(type)) {}

void CTAStatSeriesBody::LoadColours() {
  m_vecColor.clear();
  const int count = m_pRow->chart == Row::LINE ? 1 : (m_pRow->chart == Row::CHANGE_BARS ? 3 : 2);
  for (int i = 0; i < count; ++i) m_vecColor.push_back(StatSeriesPalette()->GetLayoutColor(m_pRow->colours[i]));
}

void CTAStatSeriesBody::Calculate(CTAIndicatorBaseClass& pane, const std::vector<_MarSt>& stats,
                                  const std::vector<_StTa>* bars) {
  if (m_pRow->switchesOnIndex) {
    // An unknown commodity leaves the page as it was.
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(pane.GetCommodityId());
    if (!commodity) return;
    const int market = commodity->GetType();
    m_bIndexMode = market >= eMarketTSEI && market <= eMarketOTCNTWI ? 1 : 0;
  }
  m_deqData.clear();
  if (m_pRow->fullPageOnly && !TAStatPage::FullPage(pane)) return;
  const long count = static_cast<long>(stats.size());
  for (long k = 0; k < pane.GetPerPageNum(); ++k) {
    const long i = pane.GetPosStart() + k;
    if (i < 0 || i >= count) {
      m_deqData.push_back(kStatNone);
      continue;
    }
    STAStatSlot slot{i, &stats[static_cast<size_t>(i)], i >= 1 ? &stats[static_cast<size_t>(i - 1)] : nullptr, nullptr,
                     m_bIndexMode};
    if (bars && i < static_cast<long>(bars->size())) slot.bar = &(*bars)[static_cast<size_t>(i)];
    m_deqData.push_back(m_pRow->value(slot));
  }
}

void CTAStatSeriesBody::CalcRange(CTAIndicatorBaseClass& pane) {
  if (m_pRow->range == Row::SYMMETRIC)
    TAStatPage::SymmetricRange(pane, {&m_deqData});
  else
    TAStatPage::MinMaxRange(pane, {&m_deqData});
}

namespace {

// The colour of a price bar by its change: rising, falling, unchanged.
COLORREF StatChangeColour(const std::vector<COLORREF>& colours, const _StTa& bar) {
  return bar.change > 0 ? colours[0] : (bar.change < 0 ? colours[1] : colours[2]);
}

}  // namespace

void CTAStatSeriesBody::Draw(CTAIndicatorBaseClass& pane, CDC* dc) {
  if (!TAPaneKit::BeginPane(pane, dc, m_deqData.empty())) return;
  auto* priceStat = dynamic_cast<CTAPriceStatIndicatorBase*>(&pane);
  switch (m_pRow->chart) {
    case Row::LINE:
      TAStatPage::DrawLine(pane, dc, m_deqData, m_vecColor[0]);
      break;
    case Row::ZERO_BARS:
    case Row::ZERO_BARS_NO_ZERO:
      TAStatPage::DrawZeroBars(pane, dc, m_deqData, m_vecColor[0], m_vecColor[1],
                               m_pRow->chart == Row::ZERO_BARS_NO_ZERO);
      break;
    case Row::CHANGE_BARS:
      for (long k = 0; k < static_cast<long>(m_deqData.size()); ++k) {
        const int32_t v = m_deqData[static_cast<size_t>(k)];
        const _StTa* bar = priceStat ? priceStat->GetPriceRecord(pane.GetPosStart() + k) : nullptr;
        if (v == kStatNone || !bar) continue;
        long l = 0, r = 0;
        TAStatPage::BarSpan(pane, k, l, r);
        TAStatPage::DrawBar(dc, l, pane.GetInRectY(v, 1, 0), r, TAStatPage::FloorY(pane),
                            StatChangeColour(m_vecColor, *bar));
      }
      break;
  }
  if (m_pRow->order == Row::AXIS_BEFORE_TEXTS) pane.DrawPriceData(dc);

  std::vector<STAPaneText> items;
  const long q = pane.GetQueryLinePos();
  const bool listed = pane.GetPosStart() + q >= 0;
  if (listed) {
    const int32_t v = TAStatPage::At(m_deqData, q);
    const bool has = v != kStatNone;
    const int32_t shown = has ? v : 0;
    const COLORREF signColour = shown < 0 ? m_vecColor[1] : m_vecColor[0];
    STAPaneText item;
    item.label = m_pRow->label;
    item.labelColor = m_pRow->labelColour == Row::LABEL_LINE
                          ? m_vecColor[0]
                          : (m_pRow->labelColour == Row::LABEL_TEXT ? StatSeriesPalette()->GetColor(298) : signColour);
    item.valueColor = m_pRow->valueColour == Row::VALUE_LINE ? m_vecColor[0] : signColour;
    if (m_pRow->valueColour == Row::VALUE_BY_CHANGE) {
      item.valueColor = item.labelColor;
      if (const _StTa* bar = priceStat ? priceStat->GetPriceRecord(pane.GetPosStart() + q) : nullptr)
        item.valueColor = StatChangeColour(m_vecColor, *bar);
    }
    switch (m_pRow->text) {
      case Row::TEXT_INT:
        item.value.Format("%d", shown);
        break;
      case Row::TEXT_COMMA:
        if (has)
          VeskUtility::CommaFormatWithDotA(item.value, static_cast<LONG>(v), static_cast<LONG>(pane.GetValueDot()),
                                           VeskUtility::DotToDivisor(static_cast<LONG>(pane.GetValueDot())), 1);
        else
          item.value = "0";
        break;
      case Row::TEXT_HUNDREDTHS:
        item.hasValue = has;
        if (has) VeskUtility::NumberFormatA(item.value, static_cast<LONG>(v), 2, 100, 1);
        break;
      case Row::TEXT_INDEX_OR_LOTS:
        item.value = TAStatPage::IndexOrLotsText(shown, m_bIndexMode, pane.GetValueDot());
        break;
    }
    if (m_pRow->text != Row::TEXT_HUNDREDTHS || has) item.sign = TAStatPage::SignA(m_deqData, q);
    items.push_back(item);
  }
  TAPaneKit::DrawItems(pane, dc, items, listed);
  if (m_pRow->order == Row::AXIS_LAST) pane.DrawPriceData(dc);
}

// ---------------------------------------------------------------------------------------------

int CTAStatSeriesPane::Initialize() {
  m_nValueDot = m_body.Row().decimals;
  return TAStatSeriesPaneOn::Initialize();
}

void CTAStatSeriesPane::DrawPriceData(CDC* dc) {
  if (m_body.m_bIndexMode)
    DrawPriceDataConvertT(dc, VeskUtility::NC_HUNDRED_MEGA, VeskUtility::NCF_NUMBER, 1000000);
  else
    CTAStatIndicatorBase::DrawPriceData(dc);
}

void CTAStatSeriesPane::DrawQueryHLine(CDC* dc) {
  if (m_body.m_bIndexMode)
    DrawQueryHLineConvertT(dc, VeskUtility::NC_HUNDRED_MEGA, VeskUtility::NCF_NUMBER, 1000000);
  else
    CTAStatIndicatorBase::DrawQueryHLine(dc);
}
