#include "CTAIndicator_PSY.h"

#include <algorithm>

#include "TAPageLanes.h"

int CTAIndicator_PSY::Initialize() { return InitializePane("心理線(PSY)"); }

void CTAIndicator_PSY::LoadParameter() { LoadPeriodLines("PSY", 148); }

namespace {

// The rising bars of the n-bar window ending at bar b, or -1 when the line has no value there.
// Bars past the last record neither rise nor shorten the divisor.
inline long RisingInWindow(const int64_t* rising, const int64_t* idle, long count, long n, long b) {
  const long w = b - n + 1;
  if (w < 0) return -1;
  const long last = std::min(b, count - 1);
  if (w > last) return 0;
  return idle[last + 1] != idle[w] ? -1 : rising[last + 1] - rising[w];
}

int32_t ShareOf(long up, long n) {
  return static_cast<int32_t>(TAValue::TruncatedQuotient(static_cast<int64_t>(up) * 10000, n));
}

}  // namespace

int32_t CTAIndicator_PSY::LineValueAt(size_t line, long record) const {
  const long n = m_vecPeriod[line];
  const long up = RisingInWindow(m_vecRisingCounts.data(), IdleCounts().data(),
                                 static_cast<long>(m_vecPriceData.size()), n, record);
  return up < 0 ? TAValue::kNoValue : ShareOf(up, n);
}

void CTAIndicator_PSY::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  // Kept running counts of rising bars (from the first record a tick changed) and of bars
  // without trades.
  const long stale = TakeFirstStaleRecord();
  std::vector<int64_t>& rising = m_vecRisingCounts;
  // Only the records from `kept` on are rewritten (the counts are not cut back first).
  const size_t kept = std::min(static_cast<size_t>(std::max(stale, 0L)), rising.size() - 1);
  rising.resize(m_vecPriceData.size() + 1);
  for (size_t i = kept; i < m_vecPriceData.size(); ++i) rising[i + 1] = rising[i] + (m_vecPriceData[i].change > 0 ? 1 : 0);
  if (UpdateNewestSlotOnTick(stale)) return;
  while (m_mapData.size() > m_vecPeriod.size()) m_mapData.erase(std::prev(m_mapData.end()));
  const int64_t* const idle = IdleCounts().data();
  const long page = std::max(m_nPerPageNum, 0);
  TALineLanes::CPageExtremes extremes;
  extremes.Begin(NewestRecordSlot());
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    const long n = m_vecPeriod[k];
    // A window holds at most n bars and the history's count: each count's share once, in
    // place of a divide per slot.
    const long most = std::max(std::min(n, count), 0L);
    m_vecShares.resize(static_cast<size_t>(most) + 1);
    for (long up = 0; up <= most; ++up) m_vecShares[static_cast<size_t>(up)] = ShareOf(up, n);
    const int32_t* const shares = m_vecShares.data();
    TAValueSeries& series = m_mapData[static_cast<unsigned>(k)];
    series.resize(static_cast<size_t>(page));
    int32_t* const out = series.data();
    auto share = [&](long s) {
      const long up = RisingInWindow(rising.data(), idle, count, n, m_nPosStart + s);
      return up < 0 ? TAValue::kNoValue : shares[up];
    };
    // The slots whose window lies whole on records many to an instruction, where the wide
    // registers are there; the others one by one.
    const long whole = std::clamp(n - 1 - m_nPosStart, 0L, page), past = std::clamp(count - m_nPosStart, whole, page);
    for (long s = 0; s < whole; ++s) out[s] = share(s);
    const size_t hi = static_cast<size_t>(m_nPosStart + whole + 1);
    const long done = static_cast<long>(TAPageLanes::RisingShares(rising.data(), idle, hi - static_cast<size_t>(n), hi,
                                                                  static_cast<size_t>(past - whole), n, TAValue::kNoValue,
                                                                  out + whole));
    for (long s = whole + done; s < page; ++s) out[s] = share(s);
    TAPageLanes::AddSlots(extremes, out, page);
  }
  m_sExtremes = extremes;
}

void CTAIndicator_PSY::DrawIndicator(CDC* dc) {
  DrawLinesWithItems(dc, m_mapData, m_vecColor, [&](unsigned k, const TAValueSeries& series, long q, STACaptionItem& item) {
    item.color = m_vecColor[k];
    item.label.Format("PSY%3d", m_vecPeriod[k]);
    const int32_t v = TAValue::Has(series, q) ? series[static_cast<size_t>(q)] : 0;
    item.value = ValueText(v);
    if (q > 0 && TAValue::Has(series, q - 1)) item.sign = v < series[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    return true;
  });
}
