#include "CTAIndicator_KD.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"

namespace {

enum EKDSeries { kK = 0, kD = 1, kKSubD = 2, kJ = 3, k3D2K = 4, kRSV = 5 };

CVeskPalette* KDColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// Running highest and lowest value of a sliding window (monotonic queues of record indexes, each
// a vector with a moving front: nothing is freed while a calculation runs).
class WindowExtremes {
 public:
  explicit WindowExtremes(long width) : m_width(width) {}
  void Push(long index, int32_t high, int32_t low) {
    while (m_high.size() > m_highFront && m_high.back().second <= high) m_high.pop_back();
    m_high.emplace_back(index, high);
    while (m_low.size() > m_lowFront && m_low.back().second >= low) m_low.pop_back();
    m_low.emplace_back(index, low);
    while (m_high[m_highFront].first <= index - m_width) ++m_highFront;
    while (m_low[m_lowFront].first <= index - m_width) ++m_lowFront;
  }
  int32_t High() const { return m_high[m_highFront].second; }
  int32_t Low() const { return m_low[m_lowFront].second; }
  // The extremes of the n - 1 records before `index` (before it is pushed); false when none.
  bool Before(long index, int32_t& high, int32_t& low) {
    while (m_high.size() > m_highFront && m_high[m_highFront].first <= index - m_width) ++m_highFront;
    while (m_low.size() > m_lowFront && m_low[m_lowFront].first <= index - m_width) ++m_lowFront;
    if (m_high.size() == m_highFront) return false;
    high = High();
    low = Low();
    return true;
  }

 private:
  long m_width;
  std::vector<std::pair<long, int32_t>> m_high, m_low;
  size_t m_highFront = 0, m_lowFront = 0;
};

}  // namespace

const char* const CTAIndicator_KD::kSeriesNames[6] = {"K", "D", "差(K-D)", "3K-2D(J)", "3D-2K", "RSV"};

CTAIndicator_KD::CTAIndicator_KD() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
  m_bDrawKeepSpace = 0;
}

CTAIndicator_KD::~CTAIndicator_KD() = default;

int CTAIndicator_KD::Initialize() {
  SetFont();
  SetLayoutColor();
  SetIndicatorName("KD");
  LoadParameter();
  return 1;
}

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
  // The series cover every record and are kept across live ticks: a tick cuts them back to
  // the first record it changed and goes on from there with the window of the bars before.
  TAValueSeries* series[6];
  size_t from = static_cast<size_t>(stale);
  for (int i = 0; i < 6; ++i) {
    series[i] = &m_mapData[kSeriesNames[i]];
    from = std::min(from, series[i]->size());
  }
  const long count = static_cast<long>(m_vecPriceData.size());
  for (TAValueSeries* s : series) s->resize(from);
  for (TAValueSeries* s : series) s->reserve(static_cast<size_t>(count));
  bool first = m_nFirstKDRecord < 0 || m_nFirstKDRecord >= static_cast<long>(from);
  if (first) m_nFirstKDRecord = -1;
  // A live tick of the newest record: its window is the extremes kept of the records before it
  // and its own high and low.
  const bool tick = count > 0 && static_cast<long>(from) == count - 1 && m_nPriorRecord == count - 1;
  std::optional<WindowExtremes> window;
  if (!tick) {
    window.emplace(n);
    for (long t = std::max<long>(static_cast<long>(from) - n + 1, 0); t < static_cast<long>(from); ++t)
      window->Push(t, m_vecPriceData[static_cast<size_t>(t)].high, m_vecPriceData[static_cast<size_t>(t)].low);
    m_nPriorRecord = -1;
  }
  for (long t = static_cast<long>(from); t < count; ++t) {
    const _StTa& bar = m_vecPriceData[static_cast<size_t>(t)];
    int64_t hh = 0, ll = 0;
    if (tick) {
      hh = m_bPriorAny ? std::max(m_nPriorHigh, bar.high) : bar.high;
      ll = m_bPriorAny ? std::min(m_nPriorLow, bar.low) : bar.low;
    } else {
      if (t == count - 1) {
        m_nPriorRecord = t;
        m_bPriorAny = window->Before(t, m_nPriorHigh, m_nPriorLow);
      }
      window->Push(t, bar.high, bar.low);
      hh = window->High();
      ll = window->Low();
    }
    if (t < n - 1 || bar.close == 0) {
      for (TAValueSeries* s : series) s->push_back(TAValue::kNoValue);
      continue;
    }
    const int64_t c = bar.close;
    if (c < ll) ll = c;
    const int64_t rsv =
        hh == ll ? 0 : static_cast<int64_t>(static_cast<double>(std::llabs(c - ll)) * 10000.0 / static_cast<double>(hh - ll));
    // The smoothings run one after another along the records, so their divides go through
    // doubles where that is exact (a 64-bit integer divide would hold up every step).
    int64_t kv = 0, dv = 0;
    if (first) {
      kv = TAValue::TruncatedQuotient(k * 5000 + rsv - 5000, k);
      dv = TAValue::TruncatedQuotient(d * 5000 + kv - 5000, d);
      first = false;
      m_nFirstKDRecord = t;
    } else if (series[kK]->back() != TAValue::kNoValue) {
      kv = TAValue::TruncatedQuotient((k - 1) * static_cast<int64_t>(series[kK]->back()) + rsv, k);
      dv = TAValue::TruncatedQuotient((d - 1) * static_cast<int64_t>(series[kD]->back()) + kv, d);
    }
    series[kK]->push_back(static_cast<int32_t>(kv));
    series[kD]->push_back(static_cast<int32_t>(dv));
    series[kKSubD]->push_back(static_cast<int32_t>(kv - dv));
    series[kJ]->push_back(static_cast<int32_t>(3 * kv - 2 * dv));
    series[k3D2K]->push_back(static_cast<int32_t>(3 * dv - 2 * kv));
    series[kRSV]->push_back(static_cast<int32_t>(rsv));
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
    if (i == kKSubD) item.color = KDColours()->GetColor(v > 0 ? 318 : 310);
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
    DrawLeftInfoItems(dc, QueryItems(), LeftRowsTop());
  else
    DrawCaptionItems(dc, QueryItems(), CaptionBox());
}
