#include "CTAIndicator_DualLineDivergence.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TACloseWindowMean.h"
#include "TAWindowMeans.h"

int CTAIndicator_DualLineDivergence::Initialize() { return InitializePane("雙線背離", false); }

void CTAIndicator_DualLineDivergence::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  static const struct {
    const char* key;
    int fallback;
  } kKeys[4] = {{"a11", 3}, {"a12", 6}, {"a21", 6}, {"a22", 12}};
  m_vecPeriod.clear();
  for (const auto& k : kKeys) {
    const int period = setting.QueryInteger("DBLINE", k.key, k.fallback);
    // An edited period below 1 would divide by zero or average nothing: the key's default.
    m_vecPeriod.push_back(period < 1 ? k.fallback : period);
  }
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_vecColor = {palette->GetLayoutColor(162), palette->GetLayoutColor(163)};
}

void CTAIndicator_DualLineDivergence::Calculate() {
  // Both lines are rewritten whole, their storage reused; after a live tick only the newest
  // record's slot.
  const long count = static_cast<long>(m_vecPriceData.size());
  const long pageCount = std::max(m_nPerPageNum, 0);
  // The kept sums of the closes and counts of bars without a close.
  const std::vector<int64_t>& sums = CloseSums();
  const std::vector<int64_t>& idle = IdleCounts();
  constexpr int64_t kNone = INT64_MIN;
  std::vector<std::vector<int64_t>>& averages = m_vecAverages;
  auto one = [&](long period, long k) { return CloseWindowMean(sums, idle, count, m_nPosStart + k, period); };
  auto lineValue = [&](unsigned c, size_t i) {
    const int64_t f = averages[2 * c][i], s = averages[2 * c + 1][i];
    return f == kNone || s == kNone ? TAValue::kNoValue : static_cast<int32_t>(f - s);
  };
  bool whole = m_mapData.size() == 2 && averages.size() == m_vecPeriod.size();
  for (const auto& [c, line] : m_mapData) whole = whole && line.size() == static_cast<size_t>(pageCount);
  for (const std::vector<int64_t>& avg : averages) whole = whole && avg.size() == static_cast<size_t>(pageCount);
  if (PageHoldsForTick(TakeFirstStaleRecord(), m_vecPeriod, whole)) {
    const long slot = NewestRecordSlot();
    if (slot < 0) return;
    const size_t i = static_cast<size_t>(slot);
    for (size_t j = 0; j < m_vecPeriod.size(); ++j) averages[j][i] = one(m_vecPeriod[j], slot);
    for (unsigned c = 0; c < 2; ++c) m_mapData[c][i] = lineValue(c, i);
    return;
  }
  averages.resize(m_vecPeriod.size());
  // Per average the slots the windows of records without an idle one filled, which all hold a
  // value.
  std::vector<std::pair<long, long>> filled(m_vecPeriod.size(), {0, 0});
  const bool inRange = TAWindowMeans::SumsOf32BitsInExactRange(sums.data(), static_cast<size_t>(count));
  for (size_t j = 0; j < m_vecPeriod.size(); ++j) {
    const long period = m_vecPeriod[j];
    std::vector<int64_t>& avg = averages[j];
    avg.resize(static_cast<size_t>(pageCount));
    // A period both lines take (the defaults' 6) is averaged once.
    const auto same = std::find(m_vecPeriod.begin(), m_vecPeriod.begin() + static_cast<long>(j), period);
    if (same != m_vecPeriod.begin() + static_cast<long>(j)) {
      const std::vector<int64_t>& done = averages[static_cast<size_t>(same - m_vecPeriod.begin())];
      std::copy(done.begin(), done.end(), avg.begin());
      filled[j] = filled[static_cast<size_t>(same - m_vecPeriod.begin())];
      continue;
    }
    // The slots whose whole window lies on records without an idle one: together.
    const long from = std::clamp(period - 1 - m_nPosStart, 0L, pageCount);
    const long to = std::clamp(count - m_nPosStart, from, pageCount);
    const bool together = from < to && idle[static_cast<size_t>(m_nPosStart + to)] ==
                                           idle[static_cast<size_t>(m_nPosStart + from + 1 - period)];
    for (long k = 0; k < (together ? from : pageCount); ++k) avg[static_cast<size_t>(k)] = one(period, k);
    if (!together) continue;
    TAWindowMeans::WindowMeans(sums.data(), period, static_cast<size_t>(m_nPosStart + from) + 1,
                               static_cast<size_t>(to - from), false, inRange, avg.data() + from);
    filled[j] = {from, to};
    for (long k = to; k < pageCount; ++k) avg[static_cast<size_t>(k)] = one(period, k);
  }
  for (unsigned c = 0; c < 2; ++c) {
    const int64_t* const f = averages[2 * c].data();
    const int64_t* const s = averages[2 * c + 1].data();
    TAValueSeries& line = m_mapData[c];
    line.resize(static_cast<size_t>(pageCount));
    int32_t* const out = line.data();
    auto checked = [&](long from, long to) {
      for (long k = from; k < to; ++k)
        out[k] = f[k] == kNone || s[k] == kNone ? TAValue::kNoValue : static_cast<int32_t>(f[k] - s[k]);
    };
    // Where both averages were filled, the differences without a test, in blocks of a fixed
    // length that the compiler takes as vector instructions.
    constexpr int kBlock = 16;
    const long lo = std::max(filled[2 * c].first, filled[2 * c + 1].first);
    const long hi = std::max(lo, std::min(filled[2 * c].second, filled[2 * c + 1].second));
    checked(0, lo);
    long k = lo;
    for (; k + kBlock <= hi; k += kBlock)
      for (int m = 0; m < kBlock; ++m) out[k + m] = static_cast<int32_t>(f[k + m] - s[k + m]);
    checked(k, pageCount);
  }
}

void CTAIndicator_DualLineDivergence::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, m_mapData.empty())) return;
  for (unsigned c = 0; c < 2; ++c) {
    auto it = m_mapData.find(c);
    if (it != m_mapData.end()) DrawValueLine(dc, it->second, 0, m_vecColor[c]);
  }
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (unsigned c = 0; c < 2; ++c) {
      const TAValueSeries& s = m_mapData[c];
      STACaptionItem item;
      item.color = m_vecColor[c];
      item.label.Format("%d-%d", m_vecPeriod[2 * c], m_vecPeriod[2 * c + 1]);
      item.value = TAValue::Has(s, q) ? ValueText(s[static_cast<size_t>(q)]) : CString("0");
      items.push_back(item);
    }
  }
  DrawItems(dc, items);
}
