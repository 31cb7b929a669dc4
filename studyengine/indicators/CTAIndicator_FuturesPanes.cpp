#include "CTAIndicator_FuturesPanes.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TAPaneKit.h"
#include "VeskDataInterface.h"
#include "platform/GdiPlus.h"

CTAFuturesFieldPane::CTAFuturesFieldPane(bool spread) : m_bSpread(spread) {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = spread ? 2 : 0;
}

int CTAFuturesFieldPane::Initialize() { return InitializePane(m_bSpread ? "期貨價差" : "未平倉口數"); }

void CTAFuturesFieldPane::LoadParameter() {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_clrLine = palette->GetLayoutColor(185);
  m_vecColor = {palette->GetLayoutColor(186), palette->GetLayoutColor(187)};
}

void CTAFuturesFieldPane::Calculate() {
  m_deqData.clear();
  if (m_nPosEnd < m_nPosStart + m_nPerPageNum - 1) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId);
  if (!commodity) return;
  const EMarketType market = commodity->GetType();
  if (market != eMarketFUT && market != eMarketTFO && market != eMarketFUT2 && market != eMarketTFO2) return;
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const _StTa* bar = GetPriceRecord(m_nPosStart + k);
    int32_t v = 0;
    if (bar) v = m_bSpread ? bar->basis / 10 : bar->openInterest;
    m_deqData.push_back(v == 0 ? TAValue::kNoValue : v);
  }
}

void CTAFuturesFieldPane::CalcRangerLimit() {
  long maximum = 0, minimum = 0;
  const bool found = TAPaneKit::ScanExtremes({&m_deqData}, maximum, minimum);
  if (found && m_bSpread) {
    const long a = std::labs(minimum), b = std::labs(maximum);
    if (a != b) {
      maximum = std::max(a, b);
      minimum = -maximum;
    }
  }
  if (!TAPaneKit::SetRange(*this, found, maximum, minimum)) m_deqData.clear();
}

COLORREF CTAFuturesFieldPane::ValueColour(int32_t v) const { return v < 0 ? m_vecColor[1] : m_vecColor[0]; }

void CTAFuturesFieldPane::DrawSpreadBars(CDC* dc) {
  const double w = m_dTickPixels;
  const double eighth = w * 0.125;
  const double g = eighth == 0 ? 3 : 3 * eighth;
  const long x0 = m_rcPane.left + m_nLeftInfoWidth;
  const long y0 = GetInRectY(0, 1, 0);
  for (long i = 0; i < static_cast<long>(m_deqData.size()); ++i) {
    const int32_t v = m_deqData[static_cast<size_t>(i)];
    if (v == TAValue::kNoValue) continue;
    const COLORREF colour = ValueColour(v);
    CPen* oldPen = dc->SelectObject(ScratchPen(PS_SOLID, 1, colour));
    CBrush* oldBrush = dc->SelectObject(ScratchBrush(colour));
    const double c = w * i + w / 2;
    const long left = x0 + static_cast<long>(w + c - g);
    long right = x0 + static_cast<long>(c + g + w);
    dc->MoveTo(left, y0);
    dc->LineTo(right, y0);
    if (right == left) right = left + 1;
    dc->Rectangle(left, y0, right, GetInRectY(v, 1, 0));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
  }
}

void CTAFuturesFieldPane::DrawIndicator(CDC* dc) {
  if (!TAPaneKit::BeginPane(*this, dc, m_deqData.empty())) return;
  if (m_bSpread)
    DrawSpreadBars(dc);
  else
    DrawValueLine(dc, m_deqData, 0, m_clrLine);
  std::vector<STAPaneText> items;
  const long q = m_nQueryLinePos;
  if (m_nPosStart + q >= 0 && q >= 0 && q < static_cast<long>(m_deqData.size())) {
    STAPaneText item;
    item.label = m_bSpread ? "價差" : "口數";
    const bool has = TAValue::Has(m_deqData, q);
    const int32_t v = has ? m_deqData[static_cast<size_t>(q)] : TAValue::kNoValue;
    item.labelColor = item.valueColor = m_bSpread ? ValueColour(v) : m_clrLine;
    item.hasValue = has;
    if (has) {
      if (m_bSpread)
        VeskUtility::NumberFormatA(item.value, static_cast<LONG>(v), 2, 100, 1);
      else
        item.value.Format("%d", v);
      if (q > 0 && TAValue::Has(m_deqData, q - 1))
        item.sign = TAPaneKit::RuleA(v, m_deqData[static_cast<size_t>(q - 1)]);
    }
    items.push_back(item);
  }
  TAPaneKit::DrawItems(*this, dc, items, m_nPosStart + q >= 0);
  DrawPriceData(dc);
}
