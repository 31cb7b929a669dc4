#include "CTAIndicator_PSY.h"

#include <algorithm>

CTAIndicator_PSY::CTAIndicator_PSY() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

CTAIndicator_PSY::~CTAIndicator_PSY() = default;

int CTAIndicator_PSY::Initialize() { return InitializePane("心理線(PSY)"); }

void CTAIndicator_PSY::LoadParameter() { LoadPeriodLines("PSY", 148); }

void CTAIndicator_PSY::Calculate() {
  m_mapData.clear();
  const long count = static_cast<long>(m_vecPriceData.size());
  // Kept running counts of rising bars (from the first record a tick changed) and of bars
  // without trades.
  std::vector<long>& rising = m_vecRisingCounts;
  const size_t kept = KeepRecordsBefore(rising, TakeFirstStaleRecord(), 1);
  rising.resize(m_vecPriceData.size() + 1);
  for (size_t i = kept; i < m_vecPriceData.size(); ++i) rising[i + 1] = rising[i] + (m_vecPriceData[i].change > 0 ? 1 : 0);
  const std::vector<int64_t>& idle = IdleCounts();
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    const long n = m_vecPeriod[k];
    TAValueSeries& series = m_mapData[static_cast<unsigned>(k)];
    series.reserve(static_cast<size_t>(std::max(m_nPerPageNum, 0)));
    for (long s = 0; s < m_nPerPageNum; ++s) {
      const long b = m_nPosStart + s, w = b - n + 1;
      if (w < 0) {
        series.push_back(TAValue::kNoValue);
        continue;
      }
      // Bars past the last record neither rise nor shorten the divisor.
      const long last = std::min(b, count - 1);
      long up = 0;
      if (w <= last) {
        if (idle[static_cast<size_t>(last) + 1] != idle[static_cast<size_t>(w)]) {
          series.push_back(TAValue::kNoValue);
          continue;
        }
        up = rising[static_cast<size_t>(last) + 1] - rising[static_cast<size_t>(w)];
      }
      series.push_back(static_cast<int32_t>(TAValue::TruncatedQuotient(static_cast<int64_t>(up) * 10000, n)));
    }
  }
}

void CTAIndicator_PSY::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, m_mapData.empty())) return;
  DrawValueLines(dc, m_mapData, m_vecColor);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (const auto& [k, series] : m_mapData) {
      STACaptionItem item;
      item.color = m_vecColor[k];
      item.label.Format("PSY%3d", m_vecPeriod[k]);
      const int32_t v = TAValue::Has(series, q) ? series[static_cast<size_t>(q)] : 0;
      item.value = ValueText(v);
      if (q > 0 && TAValue::Has(series, q - 1)) item.sign = v < series[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
      items.push_back(item);
    }
  }
  DrawItems(dc, items);
}
