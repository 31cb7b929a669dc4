#include "CTAIndicator_RSI.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskSetting.h"

CTAIndicator_RSI::CTAIndicator_RSI() {
  m_nValueDot = 2;
  m_bDrawKeepSpace = 0;
  SetIndicatorDataType(IDT_PRICE);
}

CTAIndicator_RSI::~CTAIndicator_RSI() = default;

int CTAIndicator_RSI::Initialize() {
  SetFont();
  SetLayoutColor();
  SetIndicatorName("強弱指標(RSI)");
  LoadParameter();
  return 1;
}

void CTAIndicator_RSI::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  LoadPeriodSet(setting, "RSI", 5, 49, m_vecPeriod, m_vecColor);
}

void CTAIndicator_RSI::ClearDataContainer() {
  m_mapData.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_RSI::Calculate() {
  m_mapData.clear();
  const long count = static_cast<long>(m_vecPriceData.size());
  const long last = std::min(m_nPosEnd, count - 1);
  // The changes and each period's smoothed gains and losses are kept for every record across
  // live ticks and redone from the first record a tick changed; a record's values read only
  // the records before it, so those of the page are those of a calculation up to its end.
  long stale = TakeFirstStaleRecord();
  if (m_vecKeptPeriod != m_vecPeriod) {
    stale = 0;
    m_vecKeptPeriod = m_vecPeriod;
    m_vecSmoothed.assign(m_vecPeriod.size(), {});
  }
  size_t from = KeepRecordsBefore(m_vecChange, stale);
  for (std::vector<SGainLoss>& smoothed : m_vecSmoothed) from = KeepRecordsBefore(smoothed, static_cast<long>(from));
  KeepRecordsBefore(m_vecChange, static_cast<long>(from));
  std::vector<double>& change = m_vecChange;
  for (size_t i = from; i < m_vecPriceData.size(); ++i) {
    const _StTa& bar = m_vecPriceData[i];
    change.push_back(i == 0 ? bar.change / 100.0 : (bar.close - m_vecPriceData[i - 1].close) / 100.0);
  }
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    const long n = m_vecPeriod[k];
    std::vector<SGainLoss>& smoothed = m_vecSmoothed[k];
    for (long i = static_cast<long>(from); i < count; ++i) {
      SGainLoss now;
      double& u = now.up;
      double& d = now.down;
      const double c = change[static_cast<size_t>(i)];
      if (i + 1 < n || (n == 1 && i == 0)) {
        u = d = 50;
      } else if (i + 1 == n) {
        u = d = 0;
        for (long j = i - n + 1; j <= i; ++j) {
          const double cj = change[static_cast<size_t>(j)];
          if (cj >= 0)
            u += cj;
          else
            d -= cj;
        }
        u /= n;
        d /= n;
      } else {
        const double pu = smoothed[static_cast<size_t>(i - 1)].up, pd = smoothed[static_cast<size_t>(i - 1)].down;
        // An unchanged close counts as a gain.
        if (c >= 0) {
          u = ((n - 1) * pu + c) / n;
          d = (n - 1) * pd / n;
        } else {
          u = (n - 1) * pu / n;
          d = ((n - 1) * pd - c) / n;
        }
      }
      smoothed.push_back(now);
    }
    TAValueSeries& series = m_mapData[static_cast<unsigned>(k)];
    for (long i = m_nPosStart; i <= m_nPosEnd; ++i) {
      if (i < n || i > last) {
        series.push_back(TAValue::kNoValue);
        continue;
      }
      const double u = smoothed[static_cast<size_t>(i)].up, d = smoothed[static_cast<size_t>(i)].down;
      series.push_back(u + d == 0 ? 0 : static_cast<int32_t>(100 * (100 * u / (u + d))));
    }
  }
}

void CTAIndicator_RSI::CalcRangerLimit() {
  // At least 0 to 100, widened by any value outside it.
  long high = 10000, low = 0;
  for (const auto& [k, series] : m_mapData)
    for (int32_t v : series) {
      if (v == TAValue::kNoValue || v == TAValue::kRangeSkip) continue;
      high = std::max<long>(high, v);
      low = std::min<long>(low, v);
    }
  if (high == low) {
    high += 10;
    low -= 10;
  }
  m_nRangeMax = high;
  m_nRangeMin = low;
}

void CTAIndicator_RSI::DrawGrid(CDC* dc) {
  DrawVGridLine(dc);
  if (m_nRangeMax == static_cast<long>(INT32_MIN)) return;
  if (m_nRangeMax == m_nRangeMin) {
    const long v = m_nRangeMax;
    m_nRangeMax = v + std::labs(v);
    m_nRangeMin = v - std::labs(v);
    std::vector<long> even;
    const long step = (m_nRangeMax - m_nRangeMin) / (m_nLevelCount + 1);
    for (int i = 0; i <= m_nLevelCount + 1; ++i) even.push_back(m_nRangeMin + i * step);
    DrawLevelLines(dc, even);
  } else if (m_nLevelCount == 1) {
    DrawLevelLines(dc, {m_vecLevels[1]});
  } else {
    DrawLevelLines(dc, m_vecLevels);
  }
}

void CTAIndicator_RSI::DrawPriceData(CDC* dc) { DrawLevelLabels(dc, m_vecLevels); }

std::vector<STACaptionItem> CTAIndicator_RSI::QueryItems() {
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  for (const auto& [k, series] : m_mapData) {
    if (!TAValue::Has(series, q)) continue;
    const int32_t v = series[static_cast<size_t>(q)];
    STACaptionItem item;
    item.color = m_vecColor[k];
    item.label.Format("RSI%3d", m_vecPeriod[k]);
    item.value = ValueText(v);
    if (q > 0 && TAValue::Has(series, q - 1)) item.sign = v < series[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  return items;
}

void CTAIndicator_RSI::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!m_mapData.empty()) {
    m_nLevelCount = 2;
    DrawPriceData(dc);
    for (const auto& [k, series] : m_mapData) DrawValueLine(dc, series, 0, m_vecColor[k]);
  }
  if (ShowsLeftRows()) {
    if (!m_mapData.empty() && GetIsQueryLineValiad()) DrawLeftInfoItems(dc, QueryItems(), LeftRowsTop());
    return;
  }
  if (m_nPosStart + m_nQueryLinePos < 0 || m_mapData.empty()) {
    DrawCaptionItems(dc, {}, CaptionBox());
    return;
  }
  DrawCaptionItems(dc, QueryItems(), CaptionBox());
}
