#include "CTAIndicator_BIAS.h"

#include <algorithm>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TAWindowMeans.h"

int CTAIndicator_BIAS::Initialize() { return InitializePane("乖離率(BIAS)"); }

void CTAIndicator_BIAS::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_vecPeriod.clear();
  m_vecColor.clear();
  const char* const keys[] = {"a1", "a2", "a3"};
  for (unsigned n = 0; n < 3; ++n) {
    const int a = setting.QueryInteger("BIAS", keys[n], 5);
    if (a == 0) continue;
    // The colour follows the key, so a line left out keeps the others' colours.
    m_vecPeriod.push_back(a);
    m_vecColor.push_back(palette->GetLayoutColor(52 + n));
  }
}

void CTAIndicator_BIAS::Calculate() {
  if (UpdateNewestSlotOnTick(TakeFirstStaleRecord())) return;
  // The lines' storage is reused: only the lines past the periods go.
  m_mapData.erase(m_mapData.lower_bound(static_cast<unsigned>(m_vecPeriod.size())), m_mapData.end());
  const long count = static_cast<long>(m_vecPriceData.size());
  const int64_t* const sums = CloseSums().data();
  const int64_t* const idle = IdleCounts().data();
  // The closes of the page's records, for every line.
  const long first = std::max(m_nPosStart, 0L);
  const long shown = std::clamp(count - first, 0L, static_cast<long>(std::max(m_nPerPageNum, 0)));
  LayCloses(first, first + shown, m_vecCloses);
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    const long n = m_vecPeriod[k];
    TAValueSeries& line = m_mapData[static_cast<unsigned>(k)];
    if (n >= 1) {
      // The slots before the first whole window, then those of records (none past the last).
      const long page = std::max(m_nPerPageNum, 0);
      const long blank = std::clamp(n - 1 - m_nPosStart, 0L, page);
      const long end = std::clamp(std::max(n - 1, count) - m_nPosStart, 0L, page);
      // Every slot is written: the blank ones here, the others by BiasOfWindows.
      line.resize(static_cast<size_t>(end));
      std::fill(line.begin(), line.begin() + blank, TAValue::kNoValue);
      if (blank < end) BiasOfWindows(n, blank, end, sums, idle, line.data());
      continue;
    }
    line.clear();
    for (long p = 0; p < m_nPerPageNum; ++p) {
      const long r = m_nPosStart + p, first = r - n + 1;
      if (first < 0) {
        line.push_back(TAValue::kNoValue);
        continue;
      }
      if (r >= count) continue;
      line.push_back(CTAIndicator_BIAS::LineValueAt(k, r));
    }
  }
}

// The slots [from, to) of a line of period `n` whose windows start at the first record or later,
// each the integer the truncating divisions give.
void CTAIndicator_BIAS::BiasOfWindows(long n, long from, long to, const int64_t* sums, const int64_t* idle,
                                      int32_t* line) {
  const size_t first = static_cast<size_t>(m_nPosStart + from), count = static_cast<size_t>(to - from);
  const size_t lo = first + 1 - static_cast<size_t>(n), hi = first + count;
  int32_t* const out = line + from;
  if (idle[hi] != idle[lo]) {
    // A window holds a record without a close: slot by slot.
    for (size_t p = 0; p < count; ++p) out[p] = LineValueAt(0, static_cast<long>(first + p), n);
    return;
  }
  std::vector<int32_t>& keptMeans = m_vecMeans;
  keptMeans.resize(count);
  const bool inRange = m_vecPriceData.size() < (size_t{1} << 17) || TAWindowMeans::SumsInExactRange(sums, lo, hi + 1);
  TAWindowMeans::WindowMeans(sums, n, first + 1, count, false, inRange, keptMeans.data());
  // The page's closes start at its first record (at or after slot 0).
  const int32_t* const closes = m_vecCloses.data() + (first - static_cast<size_t>(std::max(m_nPosStart, 0L)));
  TAWindowMeans::ScaledDifferenceRatios(closes, keptMeans.data(), count, 10000, TAValue::kNoValue, out);
}

int32_t CTAIndicator_BIAS::LineValueAt(size_t line, long r) const { return LineValueAt(line, r, m_vecPeriod[line]); }

int32_t CTAIndicator_BIAS::LineValueAt(size_t, long r, long n) const {
  const long first = r - n + 1;
  // A negative period's window holds no record (its average is 0): nothing to read past r.
  if (first < 0 || n < 1) return TAValue::kNoValue;
  // The kept sums of the closes and counts of records without one, over the window.
  const std::vector<int64_t>& sums = CloseSums();
  const std::vector<int64_t>& idle = IdleCounts();
  const int64_t sum = sums[static_cast<size_t>(r) + 1] - sums[static_cast<size_t>(first)];
  const bool zero = idle[static_cast<size_t>(r) + 1] != idle[static_cast<size_t>(first)];
  const int64_t a = n != 0 ? TAValue::TruncatedQuotient(sum, n) : 0;
  const int64_t c = m_vecPriceData[static_cast<size_t>(r)].close;
  if (zero || c == 0 || a == 0) return TAValue::kNoValue;
  return static_cast<int32_t>(TAValue::TruncatedQuotient((c - a) * 10000, a));
}

void CTAIndicator_BIAS::DrawIndicator(CDC* dc) {
  // In the left column line k keeps row k.
  DrawLinesWithItems(
      dc, m_mapData, m_vecColor,
      [&](unsigned k, const TAValueSeries& line, long q, STACaptionItem& item) {
        if (!TAValue::Has(line, q)) return false;
        const int32_t v = line[static_cast<size_t>(q)];
        item.row = static_cast<int>(k);
        item.color = m_vecColor[k];
        item.label.Format("BIAS%3d", m_vecPeriod[k]);
        item.value.Format("%.2f", static_cast<double>(static_cast<float>(v) / 100.0f));
        if (q >= 1 && TAValue::Has(line, q - 1)) item.sign = v < line[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
        return true;
      },
      static_cast<int>(m_vecPeriod.size()));
}
