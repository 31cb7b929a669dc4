#include "CTAIndicator_InstitutionalPanes.h"

#include <array>

#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "TAPaneKit.h"
#include "TAStatPageKit.h"
#include "VeskDataInterface.h"
#include "platform/GdiPlus.h"

namespace {

CVeskPalette* InstitutionPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

int32_t InstitutionFigure(int32_t v) { return v == 0 ? TAValue::kNoValue : v; }
int32_t InstitutionShown(int32_t v) { return v == TAValue::kNoValue ? 0 : v; }

// The commodity's index mode (a Taiwan index market), or -1 when the data library does not know it.
int InstitutionIndexMode(uint32_t commodityId, int* marketType = nullptr) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return -1;
  const int market = commodity->GetType();
  if (marketType) *marketType = market;
  return market >= eMarketTSEI && market <= eMarketOTCNTWI ? 1 : 0;
}

void InstitutionTexts(CTAIndicatorBaseClass& pane, CDC* dc, const std::vector<STAPaneText>& items, int valueInset = 0) {
  const bool listed = pane.GetPosStart() + pane.GetQueryLinePos() >= 0;
  if (pane.GetIsDrawLeftInfo()) {
    if (listed) TAPaneKit::DrawLeftRows(pane, dc, items, valueInset);
  } else {
    TAPaneKit::DrawCaption(pane, dc, listed ? items : std::vector<STAPaneText>{});
  }
}

// The buys, sells and net figure at the query line: the first two in colours [0] and [1], the net
// in [2] from zero up and in [3] below; `text` writes a figure, a missing one as 0.
template <class Text>
std::vector<STAPaneText> BuySellNetTexts(long q, const std::array<const TAValueSeries*, 3>& series,
                                         const std::array<const char*, 3>& labels,
                                         const std::array<COLORREF, 4>& colours, Text text) {
  std::vector<STAPaneText> items;
  for (size_t n = 0; n < 3; ++n) {
    const int32_t v = TAStatPage::At(*series[n], q), before = TAStatPage::At(*series[n], q - 1);
    const int32_t shown = InstitutionShown(v);
    STAPaneText item;
    item.label = labels[n];
    item.labelColor = item.valueColor = n < 2 ? colours[n] : colours[shown < 0 ? 3 : 2];
    item.value = text(shown);
    if (v != TAValue::kNoValue && before != TAValue::kNoValue) item.sign = TAPaneKit::RuleA(v, before);
    items.push_back(item);
  }
  return items;
}

bool InstitutionEmpty(CTAIndicatorBaseClass& pane, CDC* dc, bool empty) {
  dc->SetBkMode(TRANSPARENT);
  if (empty && !pane.GetIsDrawLeftInfo()) TAPaneKit::DrawCaption(pane, dc, {});
  return empty;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What the panes share

CTAInstitutionPane::CTAInstitutionPane(const char* caption) : m_szCaption(caption) {
  SetIndicatorDataType(IDT_STATISTIC);
  m_nValueDot = 0;
}

int CTAInstitutionPane::Initialize() { return InitializePane(m_szCaption); }

int CTAInstitutionPane::IsCalcResultEmpty() { return m_vecSeries.empty() || m_vecSeries.front()->empty() ? 1 : 0; }

void CTAInstitutionPane::ClearSeries() {
  for (TAValueSeries* series : m_vecSeries) series->clear();
}

void CTAInstitutionPane::ClearDataContainer() {
  ClearSeries();
  CTAStatIndicatorBase::ClearDataContainer();
}

void CTAInstitutionPane::DrawPriceData(CDC* dc) {
  if (m_bHundredMillions)
    DrawPriceDataConvertT(dc, VeskUtility::NC_HUNDRED_MEGA, VeskUtility::NCF_NUMBER, 1000000);
  else
    CTAStatIndicatorBase::DrawPriceData(dc);
}

void CTAInstitutionPane::DrawQueryHLine(CDC* dc) {
  if (m_bHundredMillions)
    DrawQueryHLineConvertT(dc, VeskUtility::NC_HUNDRED_MEGA, VeskUtility::NCF_NUMBER, 1000000);
  else
    CTAStatIndicatorBase::DrawQueryHLine(dc);
}

// ---------------------------------------------------------------------------------------------
// Foreign total holdings

CTAIndicator_ForeignHolding::CTAIndicator_ForeignHolding() : CTAInstitutionPane("外總體庫存") {
  KeepSeries({&m_deqHolding, &m_deqNet});
}

void CTAIndicator_ForeignHolding::LoadParameter() { m_clrLine = InstitutionPalette()->GetLayoutColor(180); }

void CTAIndicator_ForeignHolding::Calculate() {
  ClearSeries();
  if (!TAStatPage::FullPage(*this)) return;
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const _MarSt* r = GetStatRecord(m_nPosStart + k);
    m_deqHolding.push_back(r ? InstitutionFigure(r->foreignHolding) : TAValue::kNoValue);
    m_deqNet.push_back(r ? InstitutionFigure(r->foreignNet) : TAValue::kNoValue);
  }
}

void CTAIndicator_ForeignHolding::CalcRangerLimit() {
  if (!TAStatPage::MinMaxRange(*this, {&m_deqHolding})) m_deqNet.clear();
}

void CTAIndicator_ForeignHolding::DrawIndicator(CDC* dc) {
  if (InstitutionEmpty(*this, dc, m_deqHolding.empty())) return;
  TAStatPage::DrawLine(*this, dc, m_deqHolding, m_clrLine);
  const long q = m_nQueryLinePos;
  std::vector<STAPaneText> items;
  if (q >= 0 && q < static_cast<long>(m_deqHolding.size())) {
    const TAValueSeries* series[] = {&m_deqHolding, &m_deqNet};
    const char* labels[] = {"庫    存", "買賣超"};
    for (int n = 0; n < 2; ++n) {
      if (n == 1 && q < 1) break;
      STAPaneText item;
      item.label = labels[n];
      item.labelColor = item.valueColor = m_clrLine;
      const int32_t v = TAStatPage::At(*series[n], q), before = TAStatPage::At(*series[n], q - 1);
      item.hasValue = v != TAValue::kNoValue;
      if (item.hasValue) {
        item.value.Format("%d", v);
        if (before != TAValue::kNoValue) item.sign = TAPaneKit::RuleB(v, before);
      }
      items.push_back(item);
    }
  }
  InstitutionTexts(*this, dc, items);
  DrawPriceData(dc);
}

// ---------------------------------------------------------------------------------------------
// Foreign net buy

CTAIndicator_ForeignNetBuy::CTAIndicator_ForeignNetBuy() : CTAInstitutionPane("外資買賣超") {
  KeepSeries({&m_deqNet, &m_deqBuy, &m_deqSell});
}

void CTAIndicator_ForeignNetBuy::LoadParameter() {
  m_vecColor = {InstitutionPalette()->GetLayoutColor(153), InstitutionPalette()->GetLayoutColor(152)};
}

void CTAIndicator_ForeignNetBuy::Calculate() {
  const int mode = InstitutionIndexMode(m_nCommodityId);
  if (mode < 0) return;  // an unknown commodity keeps the page as it was
  m_bHundredMillions = mode;
  FillSlots([this](const _MarSt& r) {
    m_deqNet.push_back(InstitutionFigure(m_bHundredMillions ? r.legalForeignNet : r.foreignNet));
    m_deqBuy.push_back(InstitutionFigure(m_bHundredMillions ? r.legalForeignBuy : r.foreignBuy));
    m_deqSell.push_back(InstitutionFigure(m_bHundredMillions ? r.legalForeignSell : r.foreignSell));
  });
}

void CTAIndicator_ForeignNetBuy::CalcRangerLimit() {
  if (!TAStatPage::SymmetricRange(*this, {&m_deqNet})) {
    m_deqBuy.clear();
    m_deqSell.clear();
  }
}

void CTAIndicator_ForeignNetBuy::DrawIndicator(CDC* dc) {
  if (InstitutionEmpty(*this, dc, m_deqNet.empty())) return;
  TAStatPage::DrawZeroBars(*this, dc, m_deqNet, m_vecColor[0], m_vecColor[1]);
  const std::vector<STAPaneText> items =
      BuySellNetTexts(m_nQueryLinePos, {&m_deqBuy, &m_deqSell, &m_deqNet}, {"買進", "賣出", "買賣超"},
                      {m_vecColor[0], m_vecColor[1], m_vecColor[0], m_vecColor[1]}, [this](int32_t shown) {
                        return TAStatPage::IndexOrLotsText(shown, m_bHundredMillions, m_nValueDot);
                      });
  InstitutionTexts(*this, dc, items);
  DrawPriceData(dc);
}

// ---------------------------------------------------------------------------------------------
// The three institutions

CTAIndicator_InstitutionalNetBuy::CTAIndicator_InstitutionalNetBuy() : CTAInstitutionPane("三大法人買賣超") {
  KeepSeries({&m_deqTotal, &m_deqForeign, &m_deqTrust, &m_deqDealer});
}

void CTAIndicator_InstitutionalNetBuy::LoadParameter() {
  m_vecColor = {InstitutionPalette()->GetLayoutColor(159), InstitutionPalette()->GetLayoutColor(158)};
}

void CTAIndicator_InstitutionalNetBuy::Calculate() {
  m_nLastCommodity = m_nCommodityId;
  int market = 0;
  const int mode = InstitutionIndexMode(m_nCommodityId, &market);
  if (mode < 0) return;  // an unknown commodity keeps the page as it was
  m_nMarketType = market;
  m_bHundredMillions = mode;
  FillSlots([this](const _MarSt& r) {
    if (m_bHundredMillions) {
      const int64_t sum = static_cast<int64_t>(r.legalForeignNet) + r.legalTrustNet + r.legalDealerNet;
      m_deqTotal.push_back(sum == 0 ? TAValue::kNoValue : static_cast<int32_t>(sum));
      m_deqForeign.push_back(InstitutionFigure(r.legalForeignNet));
      m_deqTrust.push_back(InstitutionFigure(r.legalTrustNet));
      m_deqDealer.push_back(InstitutionFigure(r.legalDealerNet));
    } else {
      m_deqTotal.push_back(InstitutionFigure(r.institutionalNet));
      m_deqForeign.push_back(InstitutionFigure(r.foreignNet));
      m_deqTrust.push_back(InstitutionFigure(r.trustNet));
      m_deqDealer.push_back(InstitutionFigure(r.dealerNet));
    }
  });
}

void CTAIndicator_InstitutionalNetBuy::CalcRangerLimit() { TAStatPage::SymmetricRange(*this, {&m_deqTotal}); }

void CTAIndicator_InstitutionalNetBuy::DrawIndicator(CDC* dc) {
  if (InstitutionEmpty(*this, dc, m_deqTotal.empty())) return;
  TAStatPage::DrawZeroBars(*this, dc, m_deqTotal, m_vecColor[0], m_vecColor[1]);
  const long q = m_nQueryLinePos;
  std::vector<STAPaneText> items;
  const TAValueSeries* series[] = {&m_deqTotal, &m_deqForeign, &m_deqTrust, &m_deqDealer};
  const char* labels[] = {"總計", "外資", "投信", "自營"};
  for (int n = 0; n < 4; ++n) {
    const int32_t v = InstitutionShown(TAStatPage::At(*series[n], q));
    STAPaneText item;
    item.label = labels[n];
    item.value = TAStatPage::IndexOrLotsText(v, m_bHundredMillions, m_nValueDot);
    const bool falling = n == 0 ? v < 0 : item.value.Left(1) == "-";
    item.labelColor = item.valueColor = falling ? m_vecColor[1] : m_vecColor[0];
    // Signs only where both figures are non-zero; an earlier figure at or above the current one
    // falls.
    const int32_t before = InstitutionShown(TAStatPage::At(*series[n], q - 1));
    if (q > 0 && v != 0 && before != 0) item.sign = before >= v ? SC_FALL : SC_RISE;
    item.gapAfter = n == 0 ? 10 : 0;
    items.push_back(item);
  }
  InstitutionTexts(*this, dc, items);
  DrawPriceData(dc);
}

// ---------------------------------------------------------------------------------------------
// Trust and dealer holdings

CTAHoldingPane::CTAHoldingPane(bool trust) : CTAInstitutionPane(trust ? "投信庫存" : "自營商庫存"), m_bTrust(trust) {
  KeepSeries({&m_deqHolding});
}

void CTAHoldingPane::LoadParameter() { m_clrLine = InstitutionPalette()->GetLayoutColor(m_bTrust ? 178 : 179); }

void CTAHoldingPane::Calculate() {
  ClearSeries();
  m_vecCorrected.clear();
  if (!TAStatPage::FullPage(*this)) return;
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const _MarSt* r = GetStatRecord(m_nPosStart + k);
    m_deqHolding.push_back(r ? InstitutionFigure(m_bTrust ? r->trustHolding : r->dealerHolding) : TAValue::kNoValue);
    if (m_bTrust) m_vecCorrected.push_back(r && r->rowFlag == 1 ? 1 : 0);
  }
}

void CTAHoldingPane::CalcRangerLimit() { TAStatPage::MinMaxRange(*this, {&m_deqHolding}); }

void CTAHoldingPane::DrawIndicator(CDC* dc) {
  if (InstitutionEmpty(*this, dc, m_deqHolding.empty())) return;
  TAStatPage::DrawLine(*this, dc, m_deqHolding, m_clrLine);
  CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  Gdiplus::Font* font = fonts ? fonts->GetChartGPFont() : nullptr;
  if (m_bTrust && font) {
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    const std::wstring mark = L" \u25C6 ";
    // The last slot of the page is never marked.
    for (long k = 0; k + 1 < m_nPerPageNum && k < static_cast<long>(m_deqHolding.size()); ++k) {
      const int32_t h = m_deqHolding[static_cast<size_t>(k)];
      if (!m_vecCorrected[static_cast<size_t>(k)] || h == TAValue::kNoValue) continue;
      const Gdiplus::PointF at(static_cast<Gdiplus::REAL>(GetSlotCenterX(k)),
                               static_cast<Gdiplus::REAL>(GetInRectY(h, 1, 0) - 20));
      graphics.DrawString(mark.c_str(), -1, font, at, &format, InstitutionPalette()->GetGPBrushByIndex(318));
    }
  }
  const long q = m_nQueryLinePos;
  std::vector<STAPaneText> items;
  const int32_t h = TAStatPage::At(m_deqHolding, q), h1 = TAStatPage::At(m_deqHolding, q - 1),
                h2 = TAStatPage::At(m_deqHolding, q - 2);
  STAPaneText holding;
  holding.label = "庫    存";
  holding.labelColor = holding.valueColor = m_clrLine;
  holding.hasValue = h != TAValue::kNoValue;
  if (holding.hasValue) {
    holding.value.Format("%d", h);
    // A missing day before is the smallest integer: the rising sign.
    if (q >= 1) holding.sign = TAPaneKit::RuleB(h, h1);
  }
  holding.gapAfter = m_bTrust ? 0 : 10;
  items.push_back(holding);
  if (q >= 1) {
    STAPaneText change;
    change.label = "買賣超";
    change.labelColor = change.valueColor = m_clrLine;
    change.hasValue = h != TAValue::kNoValue && h1 != TAValue::kNoValue;
    if (change.hasValue) {
      const int64_t d = static_cast<int64_t>(h) - h1;
      change.value.Format("%lld", static_cast<long long>(d));
      if (q >= 2 && h2 != TAValue::kNoValue) change.sign = TAPaneKit::RuleB(d, static_cast<int64_t>(h1) - h2);
    }
    items.push_back(change);
  }
  InstitutionTexts(*this, dc, items, GetTextHeight());
  if (m_bTrust && GetIsDrawLeftInfo() && m_nPosStart + q >= 0 && q >= 0 &&
      q < static_cast<long>(m_vecCorrected.size()) && m_vecCorrected[static_cast<size_t>(q)]) {
    // The note sits below the two rows.
    const int rowsBottom =
        GetTopOFFSET() + GetTextHeight() + 2 + (GetIndicatorDOHLShowType() == LKS_NARROW ? 2 * GetTextHeight() : 0);
    CRect note = GetLeftDataDrawRect(3, 2, rowsBottom + 20, -20, 1);
    dc->SetTextColor(InstitutionPalette()->GetColor(318));
    dc->DrawText("※本日庫存數已校正", &note, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  DrawPriceData(dc);
}

// ---------------------------------------------------------------------------------------------
// Broker counts

CTAIndicator_BrokerCount::CTAIndicator_BrokerCount() : CTAInstitutionPane("券商買賣家數") {
  KeepSeries({&m_deqDiff, &m_deqBuyers, &m_deqSellers});
}

void CTAIndicator_BrokerCount::LoadParameter() {
  m_vecColor.clear();
  for (unsigned c = 188; c <= 191; ++c) m_vecColor.push_back(InstitutionPalette()->GetLayoutColor(c));
}

void CTAIndicator_BrokerCount::Calculate() {
  FillSlots([this](const _MarSt& r) {
    const int32_t b = static_cast<int16_t>(r.brokerBuyCount), s = static_cast<int16_t>(r.brokerSellCount);
    m_deqDiff.push_back(InstitutionFigure(b - s));
    m_deqBuyers.push_back(InstitutionFigure(b));
    m_deqSellers.push_back(InstitutionFigure(s));
  });
}

void CTAIndicator_BrokerCount::CalcRangerLimit() {
  TAStatPage::SymmetricRange(*this, {&m_deqDiff, &m_deqBuyers, &m_deqSellers});
}

void CTAIndicator_BrokerCount::DrawIndicator(CDC* dc) {
  if (InstitutionEmpty(*this, dc, m_deqDiff.empty())) return;
  TAStatPage::DrawZeroBars(*this, dc, m_deqDiff, m_vecColor[0], m_vecColor[1]);
  const TAValueSeries* lines[] = {&m_deqBuyers, &m_deqSellers};
  for (int n = 0; n < 2; ++n) DrawPenLine(dc, *lines[n], m_vecColor[static_cast<size_t>(2 + n)]);
  const std::vector<STAPaneText> items =
      BuySellNetTexts(m_nQueryLinePos, {&m_deqBuyers, &m_deqSellers, &m_deqDiff}, {"買家(B)", "賣家(S)", "差值(B-S)"},
                      {m_vecColor[2], m_vecColor[3], m_vecColor[0], m_vecColor[1]}, [](int32_t shown) {
                        CString text;
                        text.Format("%d", shown);
                        return text;
                      });
  InstitutionTexts(*this, dc, items);
}
