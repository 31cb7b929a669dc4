#include "CTAIndicator_KD.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TALineLanes.h"

namespace {

enum EKDSeries { kK = 0, kD = 1, kKSubD = 2, kJ = 3, k3D2K = 4, kRSV = 5 };

CVeskPalette* KDColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// The smoothing's divide: a multiply and a shift while the sum fits in 32 bits (always, but for
// edited lengths or broken bars), else the divide as defined.
inline int64_t SmoothingQuotient(int64_t sum, int64_t length, const TALineLanes::CFixedDivisor& divisor) {
  if (sum > INT32_MIN && sum <= INT32_MAX) [[likely]]
    return divisor.Quotient(static_cast<int32_t>(sum));
  return TAValue::TruncatedQuotient(sum, length);
}

}  // namespace

const char* const CTAIndicator_KD::kSeriesNames[6] = {"K", "D", "差(K-D)", "3K-2D(J)", "3D-2K", "RSV"};

CTAIndicator_KD::CTAIndicator_KD() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
  m_bDrawKeepSpace = 0;
}

int CTAIndicator_KD::Initialize() { return InitializePane("KD"); }

void CTAIndicator_KD::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  // No bound here: a period or smoothing below 1 leaves the series empty.
  m_nPeriod = setting.QueryInteger("KD", "KD", 9);
  m_nK = setting.QueryInteger("KD", "K", 3);
  m_nD = setting.QueryInteger("KD", "D", 3);
  m_bShowJ = setting.QueryInteger("KD", "ShowJ", 0);
  m_bShow3D2K = setting.QueryInteger("KD", "Show3D2K", 0);
  m_bShowRSV = setting.QueryInteger("KD", "ShowRSV", 0);
  static const unsigned kLayout[6] = {94, 95, 97, 96, 100, 99};
  for (int i = 0; i < 6; ++i) m_crSeries[i] = KDColours()->GetLayoutColor(kLayout[i]);
}

void CTAIndicator_KD::ClearDataContainer() {
  m_mapData.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_KD::Calculate() {
  long stale = TakeFirstStaleRecord();
  if (m_nPeriod < 1 || m_nK < 1 || m_nD < 1) {
    m_mapData.clear();
    return;
  }
  const long n = m_nPeriod, k = m_nK, d = m_nD;
  if (m_vecKeptParameters != std::vector<long>{n, k, d} || m_mapData.size() != 6) {
    stale = 0;
    m_vecKeptParameters = {n, k, d};
    m_mapData.clear();
  }
  // The series cover every record and are kept across live ticks: a tick redoes them from the
  // first record it changed with the window of the bars before.
  const long count = static_cast<long>(m_vecPriceData.size());
  long from = stale;
  int32_t* out[6];
  for (int i = 0; i < 6; ++i) {
    TAValueSeries& s = m_mapData[kSeriesNames[i]];
    from = std::min(from, static_cast<long>(s.size()));
    s.resize(static_cast<size_t>(count));
    out[i] = s.data();
  }
  bool first = m_nFirstKDRecord < 0 || m_nFirstKDRecord >= from;
  if (first) m_nFirstKDRecord = -1;
  const _StTa* const bars = m_vecPriceData.data();
  // A live tick of the newest record: its window is the extremes kept of the records before it
  // and its own high and low.
  const bool tick = count > 0 && from == count - 1 && m_nPriorRecord == count - 1;
  // Otherwise each window is the end of one block of n records from `lo` and the start of the
  // next: the extremes from each record to its block's end (here) and from its block's start to
  // it (along the records below) give every window's in two passes.
  const long lo = std::max(from - n + 1, 0L);
  int32_t* blockHigh = nullptr;
  int32_t* blockLow = nullptr;
  int32_t runHigh = 0, runLow = 0;
  long at = 0;
  if (!tick) {
    m_nPriorRecord = -1;
    const long span = std::max(count - lo, 0L);
    m_vecBlockHighs.resize(static_cast<size_t>(span));
    m_vecBlockLows.resize(static_cast<size_t>(span));
    blockHigh = m_vecBlockHighs.data();
    blockLow = m_vecBlockLows.data();
    for (long t = count - 1, to = span > 0 ? (span - 1) % n : 0; t >= lo; --t, to = to == 0 ? n - 1 : to - 1) {
      const bool end = t == count - 1 || to == n - 1;
      const long j = t - lo;
      blockHigh[j] = end ? bars[t].high : std::max(blockHigh[j + 1], bars[t].high);
      blockLow[j] = end ? bars[t].low : std::min(blockLow[j + 1], bars[t].low);
    }
    for (long t = lo; t < from; ++t, at = at + 1 == n ? 0 : at + 1) {
      runHigh = at == 0 ? bars[t].high : std::max(runHigh, bars[t].high);
      runLow = at == 0 ? bars[t].low : std::min(runLow, bars[t].low);
    }
    if (from < count) {
      // The n - 1 records before the newest, for its ticks.
      m_nPriorRecord = count - 1;
      m_bPriorAny = false;
      for (long t = std::max(count - n, 0L); t < count - 1; ++t) {
        m_nPriorHigh = m_bPriorAny ? std::max(m_nPriorHigh, bars[t].high) : bars[t].high;
        m_nPriorLow = m_bPriorAny ? std::min(m_nPriorLow, bars[t].low) : bars[t].low;
        m_bPriorAny = true;
      }
    }
  }
  const TALineLanes::CFixedDivisor kDivisor(static_cast<int32_t>(std::min<long>(k, INT32_MAX)));
  const TALineLanes::CFixedDivisor dDivisor(static_cast<int32_t>(std::min<long>(d, INT32_MAX)));
  // The smoothings read the values as the series hold them (32 bits).
  int32_t kept = from > 0 ? out[kK][from - 1] : TAValue::kNoValue;
  int32_t keptD = from > 0 ? out[kD][from - 1] : TAValue::kNoValue;
  for (long t = from; t < count; ++t, at = at + 1 == n ? 0 : at + 1) {
    const _StTa& bar = bars[t];
    int64_t hh = 0, ll = 0;
    if (tick) {
      hh = m_bPriorAny ? std::max(m_nPriorHigh, bar.high) : bar.high;
      ll = m_bPriorAny ? std::min(m_nPriorLow, bar.low) : bar.low;
    } else {
      runHigh = at == 0 ? bar.high : std::max(runHigh, bar.high);
      runLow = at == 0 ? bar.low : std::min(runLow, bar.low);
      const bool whole = t - lo >= n - 1;
      hh = whole ? std::max(blockHigh[t - n + 1 - lo], runHigh) : runHigh;
      ll = whole ? std::min(blockLow[t - n + 1 - lo], runLow) : runLow;
    }
    if (t < n - 1 || bar.close == 0) {
      for (int32_t* s : out) s[t] = TAValue::kNoValue;
      kept = keptD = TAValue::kNoValue;
      continue;
    }
    const int64_t c = bar.close;
    if (c < ll) ll = c;
    const int64_t rsv =
        hh == ll ? 0 : static_cast<int64_t>(static_cast<double>(std::llabs(c - ll)) * 10000.0 / static_cast<double>(hh - ll));
    int64_t kv = 0, dv = 0;
    if (first) {
      kv = TAValue::TruncatedQuotient(k * 5000 + rsv - 5000, k);
      dv = TAValue::TruncatedQuotient(d * 5000 + kv - 5000, d);
      first = false;
      m_nFirstKDRecord = t;
    } else if (kept != TAValue::kNoValue) {
      kv = SmoothingQuotient((k - 1) * static_cast<int64_t>(kept) + rsv, k, kDivisor);
      dv = SmoothingQuotient((d - 1) * static_cast<int64_t>(keptD) + kv, d, dDivisor);
    }
    kept = static_cast<int32_t>(kv);
    keptD = static_cast<int32_t>(dv);
    out[kK][t] = kept;
    out[kD][t] = keptD;
    out[kKSubD][t] = static_cast<int32_t>(kv - dv);
    out[kJ][t] = static_cast<int32_t>(3 * kv - 2 * dv);
    out[k3D2K][t] = static_cast<int32_t>(3 * dv - 2 * kv);
    out[kRSV][t] = static_cast<int32_t>(rsv);
  }
}

void CTAIndicator_KD::CalcRangerLimit() {
  auto usable = [](int32_t v) { return v != TAValue::kNoValue && v != TAValue::kRangeSkip; };
  // The first record with K and D on holds values in every series (read first: a live tick then
  // does not scan); without one there, every value is looked at.
  bool any = false;
  for (const auto& [name, series] : m_mapData)
    if (m_nFirstKDRecord >= 0 && m_nFirstKDRecord < static_cast<long>(series.size()))
      any = any || usable(series[static_cast<size_t>(m_nFirstKDRecord)]);
  for (const auto& [name, series] : m_mapData)
    for (size_t i = 0; !any && i < series.size(); ++i) any = usable(series[i]);
  if (!any) {
    m_mapData.clear();
    m_nRangeMax = 100;
    m_nRangeMin = 0;
    return;
  }
  m_nRangeMax = 10000;
  m_nRangeMin = 0;
}

void CTAIndicator_KD::DrawGrid(CDC* dc) {
  DrawVGridLine(dc);
  if (m_nValueDivisions == 1)
    DrawLevelLines(dc, {m_vecLevels[1]});
  else
    DrawLevelLines(dc, m_vecLevels);
}

void CTAIndicator_KD::DrawPriceData(CDC* dc) { DrawLevelLabels(dc, m_vecLevels); }

bool CTAIndicator_KD::Shown(int index) const {
  if (index == kJ) return m_bShowJ != 0;
  if (index == k3D2K) return m_bShow3D2K != 0;
  if (index == kRSV) return m_bShowRSV != 0;
  return true;
}

std::vector<STACaptionItem> CTAIndicator_KD::QueryItems() {
  std::vector<STACaptionItem> items;
  if (!GetIsQueryLineValiad()) return items;
  const long r = m_nPosStart + m_nQueryLinePos;
  for (int i = 0; i < 6; ++i) {
    if (!Shown(i)) continue;
    const TAValueSeries& series = m_mapData[kSeriesNames[i]];
    if (!TAValue::Has(series, r)) continue;
    const int32_t v = series[static_cast<size_t>(r)];
    STACaptionItem item;
    item.color = m_crSeries[i];
    if (i == kKSubD) {
      item.color = KDColours()->GetColor(v > 0 ? 318 : 310);
      item.rowFill = RGB(45, 45, 45);
    }
    item.row = i;
    if (i == kK)
      item.label.Format("%s %2d (%2d)", "K", m_nPeriod, m_nK);
    else if (i == kD)
      item.label.Format("%s %2d (%2d)", "D", m_nPeriod, m_nD);
    else
      item.label = kSeriesNames[i];
    item.value = ValueText(v);
    if (r >= 1) item.sign = v < series[static_cast<size_t>(r - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  return items;
}

void CTAIndicator_KD::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (m_mapData.empty()) {
    if (!ShowsLeftRows()) DrawCaptionItems(dc, {}, CaptionBox());
    return;
  }
  m_nValueDivisions = 2;
  DrawPriceData(dc);
  for (int i : {kK, kD, kJ, k3D2K, kRSV})
    if (Shown(i)) DrawValueLine(dc, m_mapData[kSeriesNames[i]], m_nPosStart, m_crSeries[i]);
  if (ShowsLeftRows())
    DrawLeftInfoItems(dc, QueryItems(), LeftRowsTop(), 6);
  else
    DrawCaptionItems(dc, QueryItems(), CaptionBox());
}
