#include "CTAIndicator_BuySellLines.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "TAPaneKit.h"
#include "TAStatPageKit.h"

namespace {

const char* const kBuySellKeys[] = {"B", "S", "B-S"};

}  // namespace

CTABuySellLinesPane::CTABuySellLinesPane(bool shortSale) : m_bShort(shortSale) {
  SetIndicatorDataType(IDT_STATISTIC);
  m_nValueDot = 0;
}

int CTABuySellLinesPane::Initialize() { return InitializePane(m_bShort ? "融券買賣超" : "融資買賣超"); }

void CTABuySellLinesPane::LoadParameter() {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const unsigned first = m_bShort ? 144 : 72;
  m_vecColor = {palette->GetLayoutColor(first), palette->GetLayoutColor(first + 1), palette->GetLayoutColor(first + 2)};
}

void CTABuySellLinesPane::Calculate() {
  m_mapData.clear();
  TAValueSeries buys, sells, net;
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const _MarSt* r = GetStatRecord(m_nPosStart + k);
    if (!r) {
      buys.push_back(TAValue::kNoValue);
      sells.push_back(TAValue::kNoValue);
      net.push_back(TAValue::kNoValue);
      continue;
    }
    const int32_t b = m_bShort ? r->shortBuy : r->marginBuy, s = m_bShort ? r->shortSell : r->marginSell;
    buys.push_back(b == 0 ? TAValue::kNoValue : b);
    sells.push_back(s == 0 ? TAValue::kNoValue : s);
    net.push_back(b - s == 0 ? TAValue::kNoValue : b - s);
  }
  m_mapData["B"] = std::move(buys);
  m_mapData["S"] = std::move(sells);
  m_mapData["B-S"] = std::move(net);
}

void CTABuySellLinesPane::CalcRangerLimit() {
  std::vector<TAValueSeries*> all;
  for (auto& [key, series] : m_mapData) all.push_back(&series);
  if (!TAStatPage::MinMaxRange(*this, all)) m_mapData.clear();
}

void CTABuySellLinesPane::DrawIndicator(CDC* dc) {
  if (!TAPaneKit::BeginPane(*this, dc, m_mapData.empty())) return;
  DrawPriceData(dc);
  for (int n = 0; n < 3; ++n) {
    const TAValueSeries& s = m_mapData[kBuySellKeys[n]];
    if (!m_bShort) {
      TAStatPage::DrawLine(*this, dc, s, m_vecColor[static_cast<size_t>(n)]);
      continue;
    }
    DrawPenLine(dc, s, m_vecColor[static_cast<size_t>(n)]);
  }
  const long q = m_nQueryLinePos;
  std::vector<STAPaneText> items;
  if (m_nPosStart + q >= 0) {
    const char* labels[] = {m_bShort ? "券買" : "資買", m_bShort ? "券賣" : "資賣", "買-賣"};
    for (int n = 0; n < 3; ++n) {
      const TAValueSeries& s = m_mapData[kBuySellKeys[n]];
      STAPaneText item;
      item.label = labels[n];
      item.labelColor = item.valueColor = m_vecColor[static_cast<size_t>(n)];
      const int32_t v = TAStatPage::At(s, q);
      if (v == TAValue::kNoValue)
        item.value = "0";
      else
        VeskUtility::CommaFormatWithDotA(item.value, static_cast<LONG>(v), 0, 1, 1);
      item.sign = TAStatPage::SignA(s, q);
      items.push_back(item);
    }
  }
  TAPaneKit::DrawItems(*this, dc, items, m_nPosStart + q >= 0);
}
