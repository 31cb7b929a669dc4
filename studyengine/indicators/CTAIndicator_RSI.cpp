#include "CTAIndicator_RSI.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskSetting.h"
#include "TAPageLanes.h"

CTAIndicator_RSI::CTAIndicator_RSI() { m_bDrawKeepSpace = 0; }

int CTAIndicator_RSI::Initialize() { return InitializePane("強弱指標(RSI)"); }

void CTAIndicator_RSI::LoadParameter() { LoadPeriodLines("RSI", 49); }

void CTAIndicator_RSI::Calculate() {
  // Each period's smoothed gains and losses are kept for every record across live ticks and
  // redone from the first record a tick changed; a record's values read only the records before
  // it, so those of the page are those of a calculation up to its end.
  long stale = TakeFirstStaleRecord();
  if (m_vecKeptPeriod != m_vecPeriod) {
    stale = 0;
    m_vecKeptPeriod = m_vecPeriod;
    m_vecSmoothed.assign(m_vecPeriod.size(), {});
  }
  size_t held = SIZE_MAX;
  for (const std::vector<SGainLoss>& smoothed : m_vecSmoothed) held = std::min(held, smoothed.size());
  const size_t from = FirstRewrittenRecord(stale, held);
  ExtendAverages(from);
  if (UpdateNewestSlotOnTick(stale)) return;
  m_mapData.clear();
  const long last = std::min<long>(m_nPosEnd, static_cast<long>(m_vecPriceData.size()) - 1);
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    TAValueSeries& series = m_mapData[static_cast<unsigned>(k)];
    const long n = m_vecPeriod[k];
    const SGainLoss* smoothed = m_vecSmoothed[k].data();
    if (m_nPosEnd < m_nPosStart) continue;
    series.resize(static_cast<size_t>(m_nPosEnd - m_nPosStart + 1));
    int32_t* const values = series.data();
    // The records with a value eight to an instruction where the machine can, the rest one by one;
    // the pairs read as one run of doubles, each up before its down.
    static_assert(sizeof(SGainLoss) == 2 * sizeof(double));
    const long first = std::max<long>(m_nPosStart, n), end = std::min(last, m_nPosEnd) + 1;
    const long taken = first < end ? static_cast<long>(TAPageLanes::RelativeStrengths(
                                         &smoothed[static_cast<size_t>(first)].up, static_cast<size_t>(end - first),
                                         values + (first - m_nPosStart)))
                                   : 0;
    for (long i = m_nPosStart; i <= m_nPosEnd; ++i) {
      if (i == first && taken > 0) i += taken;
      if (i > m_nPosEnd) break;
      values[i - m_nPosStart] = i < n || i > last ? TAValue::kNoValue : TARelativeStrength::Strength(smoothed[static_cast<size_t>(i)]);
    }
  }
}

void CTAIndicator_RSI::ExtendAverages(size_t from) {
  const size_t count = m_vecPriceData.size(), lines = m_vecPeriod.size();
  // The lines' pointers on the stack where they fit: a live tick would otherwise pay an allocation.
  SGainLoss* few[8];
  std::vector<SGainLoss*> many(lines > 8 ? lines : 0);
  SGainLoss** const smoothed = lines > 8 ? many.data() : few;
  for (size_t k = 0; k < lines; ++k) {
    m_vecSmoothed[k].resize(count);
    smoothed[k] = m_vecSmoothed[k].data();
  }
  if (from < count) TARelativeStrength::Smooth(m_vecPriceData.data(), from, count, m_vecPeriod.data(), lines, smoothed);
}

int32_t CTAIndicator_RSI::LineValueAt(size_t line, long i) const {
  const long count = static_cast<long>(m_vecPriceData.size());
  if (i < m_vecPeriod[line] || i >= count || i > m_nPosEnd) return TAValue::kNoValue;
  return TARelativeStrength::Strength(m_vecSmoothed[line][static_cast<size_t>(i)]);
}

void CTAIndicator_RSI::CalcRangerLimit() {
  // At least 0 to 100, widened by any value outside it.
  std::vector<const TAValueSeries*> all;
  for (const auto& [k, series] : m_mapData) all.push_back(&series);
  long high = 0, low = 0;
  const bool found = PageExtremes(all, high, low);
  m_nRangeMax = found ? std::max<long>(high, 10000) : 10000;
  m_nRangeMin = found ? std::min<long>(low, 0) : 0;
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
