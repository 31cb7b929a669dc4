#include "CTAIndicator_CCI.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"

namespace {

CVeskPalette* CCIColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

// ---- CCI ----

int CTAIndicator_CCI::Initialize() { return InitializePane("順勢指標(CCI)"); }

void CTAIndicator_CCI::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  // A period below 1 from an edited file would divide by zero: the default instead.
  m_nPeriod = QueryLength(setting, "CCI", "CCI", 20);
  m_mapColor.clear();
  m_mapColor["CCI"] = CCIColours()->GetLayoutColor(170);
}

double CTAIndicator_CCI::TypicalAverage(long r) const {
  const long i0 = r - m_nPeriod + 1;
  if (i0 < 0 || r + 1 >= static_cast<long>(m_vecTypicalSums.size())) return 0;
  return (m_vecTypicalSums[static_cast<size_t>(r) + 1] - m_vecTypicalSums[static_cast<size_t>(i0)]) / m_nPeriod;
}

namespace {

// Two doubles worked lane by lane: each lane rounds as the same operation on one double would.
using DoubleLanes = double __attribute__((vector_size(16)));

DoubleLanes LoadLanes(const double* at) {
  DoubleLanes v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// The sums of the deviations of the N records ending at each record of first..last (each window
// at or after record 2N - 2, so that all its records have a deviation), each added in record
// order from 0 as one window at a time would: eight windows go along together, two per lane.
void DeviationWindowSums(const double* deviation, long first, long last, long n, double* out) {
  long r = first;
  for (; r + 7 <= last; r += 8) {
    DoubleLanes lanes[4] = {};
    const double* d = deviation + (r - n + 1);
    for (long t = 0; t < n; ++t) {
      lanes[0] += LoadLanes(d + t);
      lanes[1] += LoadLanes(d + t + 2);
      lanes[2] += LoadLanes(d + t + 4);
      lanes[3] += LoadLanes(d + t + 6);
    }
    std::memcpy(out + (r - first), lanes, sizeof lanes);
  }
  for (; r <= last; ++r) {
    double sum = 0;
    for (long k = r - n + 1; k <= r; ++k) sum += deviation[static_cast<size_t>(k)];
    out[r - first] = sum;
  }
}

// The published CCI of a record's typical price t, its average u and mean deviation d, whose
// ratio (t - u) / (0.015 d) is v.
int32_t CCIValue(double t, double u, double d, double v) {
  if (t == 0 || u == 0 || d == 0) return 0;
  return v == 0 ? 0 : static_cast<int32_t>(v * 100);
}

}  // namespace

int32_t CTAIndicator_CCI::ValueAt(long r) const {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long n = m_nPeriod;
  if (r < 1 || r >= count) return TAValue::kNoValue;
  const std::vector<double>& sums = m_vecTypicalSums;
  const double t = sums[static_cast<size_t>(r) + 1] - sums[static_cast<size_t>(r)];
  const long i0 = r - n + 1;
  double d = 0;
  if (i0 >= 0) {
    // The per-window sum of doubles, in record order, keeps the last bits of the result.
    double sum = 0;
    long terms = 0;
    for (long k = std::max(i0, n - 1); k <= r; ++k, ++terms) sum += m_vecDeviation[static_cast<size_t>(k)];
    if (terms > 0) d = sum / terms;
  }
  const double u = TypicalAverage(r);
  return CCIValue(t, u, d, (t - u) / (0.015 * d));
}

void CTAIndicator_CCI::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long n = m_nPeriod;
  // The running sums of the typical price and each record's deviation are kept across live
  // ticks and redone from the first record a tick changed (a deviation of record k reads the
  // sums up to k only).
  long stale = TakeFirstStaleRecord();
  if (m_nKeptPeriod != n) stale = 0;
  m_nKeptPeriod = n;
  std::vector<double>& sums = m_vecTypicalSums;
  std::vector<double>& deviation = m_vecDeviation;
  const size_t from = KeepRecordsBefore(sums, static_cast<long>(KeepRecordsBefore(deviation, stale)), 1);
  KeepRecordsBefore(deviation, static_cast<long>(from));
  double running = sums.back();
  for (size_t i = from; i < m_vecPriceData.size(); ++i) {
    const _StTa& b = m_vecPriceData[i];
    const int32_t total = static_cast<int32_t>(static_cast<uint32_t>(b.high) + static_cast<uint32_t>(b.low) +
                                               static_cast<uint32_t>(b.close));
    running += total / 3.0;
    sums.push_back(running);
  }
  auto T = [&sums](long i) { return sums[static_cast<size_t>(i + 1)]; };
  // Each record's distance from its own average, once per record with a full window.
  for (long k = static_cast<long>(from); k < count; ++k)
    deviation.push_back(k < n - 1 ? 0 : std::fabs((T(k) - T(k - n)) / n - (T(k) - T(k - 1))));
  long slot = -1;
  if (NewestSlotOnTick(stale, {m_nPeriod}, 1, slot)) {
    if (slot >= 0) m_mapData["CCI"][static_cast<size_t>(slot)] = ValueAt(m_nPosStart + slot);
    return;
  }
  m_mapData.clear();
  std::vector<int32_t> line(static_cast<size_t>(std::max(m_nPerPageNum, 0)));
  // The records whose windows all have a deviation go two at a time, the others one by one.
  const long full = std::max({m_nPosStart, 2 * n - 2, 1L});
  const long last = std::min<long>(m_nPosStart + m_nPerPageNum, count) - 1;
  for (long p = 0; p < m_nPerPageNum; ++p)
    if (const long r = m_nPosStart + p; r < full || r > last) line[static_cast<size_t>(p)] = ValueAt(r);
  if (last >= full) {
    std::vector<double> windows(static_cast<size_t>(last - full + 2));
    DeviationWindowSums(deviation.data(), full, last, n, windows.data());
    const DoubleLanes nn{static_cast<double>(n), static_cast<double>(n)};
    for (long r = full; r <= last; r += 2) {
      // A last record alone fills the second lane with its own values.
      const long q = std::min(r + 1, last) - r;
      const DoubleLanes s1{sums[static_cast<size_t>(r) + 1], sums[static_cast<size_t>(r + q) + 1]};
      const DoubleLanes s0{sums[static_cast<size_t>(r)], sums[static_cast<size_t>(r + q)]};
      const DoubleLanes sw{sums[static_cast<size_t>(r - n + 1)], sums[static_cast<size_t>(r + q - n + 1)]};
      const DoubleLanes w{windows[static_cast<size_t>(r - full)], windows[static_cast<size_t>(r + q - full)]};
      const DoubleLanes t = s1 - s0, u = (s1 - sw) / nn, d = w / nn, v = (t - u) / (0.015 * d);
      for (long j = 0; j <= q; ++j) line[static_cast<size_t>(r + j - m_nPosStart)] = CCIValue(t[j], u[j], d[j], v[j]);
    }
  }
  m_mapData["CCI"].assign(line.begin(), line.end());
}

void CTAIndicator_CCI::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, m_mapData.empty())) return;
  const TAValueSeries& line = m_mapData["CCI"];
  DrawValueLine(dc, line, 0, m_mapColor["CCI"]);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad() && TAValue::Has(line, q)) {
    const int32_t v = line[static_cast<size_t>(q)];
    STACaptionItem item;
    item.label = "CCI";
    item.color = m_mapColor["CCI"];
    item.value = ValueText(v);
    // The earlier slot without a value compares as the lowest number: the rising sign.
    if (q >= 1) item.sign = v < line[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  DrawItems(dc, items);
}

// ---- CDP ----

const char* const CTAIndicator_CDP::kLineOrder[5] = {"CDP", "AH", "NH", "NL", "AL"};

CTAIndicator_CDP::CTAIndicator_CDP() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = m_nPriceDot;
}

int CTAIndicator_CDP::Initialize() { return InitializePane("CDP系統"); }

void CTAIndicator_CDP::LoadParameter() {
  CVeskPalette* palette = CCIColours();
  m_mapColor.clear();
  m_mapColor["CDP"] = palette->GetLayoutColor(137);
  m_mapColor["AH"] = palette->GetLayoutColor(140);
  m_mapColor["NH"] = palette->GetLayoutColor(138);
  m_mapColor["NL"] = palette->GetLayoutColor(139);
  m_mapColor["AL"] = palette->GetLayoutColor(141);
}

namespace {

// The five levels of one bar; a free function, so that the page loop takes it inline (a member of
// a shared library is called through its entry).
inline void CDPLevels(const _StTa& b, int32_t values[5]) {
  if (b.close == 0) {
    for (int i = 0; i < 5; ++i) values[i] = TAValue::kNoValue;
    return;
  }
  const int32_t h = b.high, l = b.low, m = (h + l + 2 * b.close) / 4;
  values[0] = m;
  values[1] = m + h - l;
  values[2] = 2 * m - l;
  values[3] = 2 * m - h;
  values[4] = m - h + l;
}

}  // namespace

void CTAIndicator_CDP::LevelsOf(long record, int32_t values[5]) const {
  CDPLevels(m_vecPriceData[static_cast<size_t>(record)], values);
}

void CTAIndicator_CDP::Calculate() {
  UpdateDotByProduct();
  const long stale = TakeFirstStaleRecord();
  bool whole = m_mapData.size() == 5;
  for (const auto& [name, line] : m_mapData) whole = whole && line.size() == static_cast<size_t>(m_nPerPageNum);
  if (PageHoldsForTick(stale, {}, whole)) {
    // A live tick changed only the newest record; its slot shows the levels of the one before.
    const long slot = NewestRecordSlot();
    int32_t values[5];
    if (slot >= 0 && m_nPosStart + slot >= 1) {
      LevelsOf(m_nPosStart + slot - 1, values);
      for (int i = 0; i < 5; ++i) m_mapData[kLineOrder[i]][static_cast<size_t>(slot)] = values[i];
    }
    return;
  }
  m_mapData.clear();
  // Slot p shows record start + p - 1; the lines end with the slot of the last record.
  const long count = static_cast<long>(m_vecPriceData.size());
  const long length = std::clamp(count - m_nPosStart + 1, 0L, static_cast<long>(std::max(m_nPerPageNum, 0)));
  int32_t* lines[5];
  for (int i = 0; i < 5; ++i) {
    TAValueSeries& line = m_mapData[kLineOrder[i]];
    line.resize(static_cast<size_t>(length));
    lines[i] = line.data();
  }
  const _StTa* const bars = m_vecPriceData.data();
  for (long p = 0; p < length; ++p) {
    const long r = m_nPosStart + p - 1;
    int32_t values[5];
    if (r < 0)
      for (int32_t& v : values) v = TAValue::kNoValue;
    else
      CDPLevels(bars[r], values);
    for (int i = 0; i < 5; ++i) lines[i][p] = values[i];
  }
}

CString CTAIndicator_CDP::LevelText(const char* name, int32_t value) const {
  if (value == TAValue::kNoValue) return "0";
  if (CString(name) != "CDP" && value < 0) {
    CString text;
    text.Format("-%s", static_cast<const char*>(ValueText(-static_cast<long>(value))));
    return text;
  }
  return ValueText(value);
}

void CTAIndicator_CDP::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  m_nValueDot = m_nPriceDot;
  if (!BeginLines(dc, m_mapData.empty())) return;
  for (const char* name : kLineOrder) DrawValueLine(dc, m_mapData[name], 0, m_mapColor[name]);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (const char* name : kLineOrder) {
      const TAValueSeries& s = m_mapData[name];
      const int32_t v = TAValue::Has(s, q) ? s[static_cast<size_t>(q)] : TAValue::kNoValue;
      STACaptionItem item;
      item.label = name;
      item.color = m_mapColor[name];
      item.value = LevelText(name, v);
      if (q >= 1 && TAValue::Has(s, q - 1)) item.sign = v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
      items.push_back(item);
    }
  }
  DrawItems(dc, items);
}
