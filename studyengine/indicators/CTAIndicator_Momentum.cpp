#include "CTAIndicator_Momentum.h"

#include <algorithm>
#include <cstring>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TALaneVectors.h"
#include "TAPageLanes.h"
#include "VeskDataInterface.h"

namespace {

CVeskPalette* MomentumColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// A missing value reads as 0 ("-").
CString MomentumText(long value, long dot) {
  CString text;
  TAValue::FormatNumber(text, value == TAValue::kNoValue ? 0 : value, dot, VeskUtility::DotToDivisor(dot), 1);
  return text;
}

// The item of one line at `at`, its sign against `at - 1` when that lies inside the series.
STACaptionItem MomentumItem(const TAValueSeries& s, long at, const CString& label, COLORREF colour, long dot) {
  STACaptionItem item;
  item.label = label;
  item.color = colour;
  const int32_t v = TAValue::Has(s, at) ? s[static_cast<size_t>(at)] : TAValue::kNoValue;
  item.value = MomentumText(v, dot);
  if (at > 0 && TAValue::Has(s, at - 1)) item.sign = v < s[static_cast<size_t>(at - 1)] ? SC_FALL : SC_RISE;
  return item;
}

// The momenta of records [from, to) with their running sums and counts of the missing ones
// (entries from + 1 on; those of entry `from` given), by the rule: record i has a momentum where
// i >= n and neither its close nor that of record i - n is 0, their difference cut to 32 bits.
// In blocks: a block whose records read no close of 0 takes each momentum as the difference of
// the closes' running sums' steps n apart, and the sum of the momenta up to a record telescopes
// into four of those running sums, with no chain from record to record (two records to a generic
// vector, any processor family); the others go one record at a time. Where a momentum wraps, the
// telescoped sums differ from the rule's by multiples of 2^32, which the averages' 32-bit cut of
// their differences takes away.
void MomentumRecords(const _StTa* bars, const int64_t* closeSums, const int64_t* idle, long n, size_t from, size_t to,
                     int32_t* momenta, int64_t* sums, int64_t* missing) {
  using I = TALaneVectors<2>::I;
  using W = TALaneVectors<2>::W;
  const size_t back = static_cast<size_t>(std::max(n, 0L));
  auto rule = [&](size_t i, size_t end) {
    int64_t total = sums[i], missed = missing[i];
    for (; i < end; ++i) {
      int32_t v = TAValue::kNoValue;
      if (i >= back) {
        const int32_t now = bars[i].close, then = bars[i - back].close;
        if (now != 0 && then != 0) v = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
      }
      momenta[i] = v;
      total += v == TAValue::kNoValue ? 0 : v;
      missed += v == TAValue::kNoValue ? 1 : 0;
      sums[i + 1] = total;
      missing[i + 1] = missed;
    }
  };
  constexpr size_t kBlock = 256;
  size_t i = from;
  // Records before the first momentum, and a tick's one or two records, by the rule.
  if (i < back || to - i < 4) {
    const size_t end = std::min(to, std::max(back, i + 4));
    rule(i, end);
    i = end;
  }
  while (i < to) {
    const size_t end = std::min(to, i + kBlock);
    if (end - i < 2 || idle[end] != idle[i - back]) {
      rule(i, end);
      i = end;
      continue;
    }
    // sums[k + 1] = sums[i] + (C[k + 1] - C[i]) - (C[k + 1 - n] - C[i - n]).
    const I base = I{} + (sums[i] - closeSums[i] + closeSums[i - back]), kept = I{} + missing[i];
    size_t k = i;
    for (; k + 2 <= end; k += 2) {
      I now, nowBefore, then, thenBefore;
      std::memcpy(&now, closeSums + k + 1, sizeof now);
      std::memcpy(&nowBefore, closeSums + k, sizeof nowBefore);
      std::memcpy(&then, closeSums + k + 1 - back, sizeof then);
      std::memcpy(&thenBefore, closeSums + k - back, sizeof thenBefore);
      const I momentum = (now - nowBefore) - (then - thenBefore);
      const W narrow = __builtin_convertvector(momentum, W);
      std::memcpy(momenta + k, &narrow, sizeof narrow);
      const I sum = now - then + base;
      std::memcpy(sums + k + 1, &sum, sizeof sum);
      std::memcpy(missing + k + 1, &kept, sizeof kept);
    }
    rule(k, end);
    i = end;
  }
}

}  // namespace

// ---- momentum lines ----

CTAIndicator_Momentum::CTAIndicator_Momentum() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

int CTAIndicator_Momentum::Initialize() { return InitializePane("動量(MOMENTUM)"); }

void CTAIndicator_Momentum::LoadParameter() { LoadPeriodLines("MTM", 58); }

int32_t CTAIndicator_Momentum::LineValueAt(size_t line, long record) const {
  const long n = m_vecPeriod[line];
  if (record - n < 0 || record >= static_cast<long>(m_vecPriceData.size())) return TAValue::kNoValue;
  const int32_t now = m_vecPriceData[static_cast<size_t>(record)].close;
  const int32_t then = m_vecPriceData[static_cast<size_t>(record - n)].close;
  return now == 0 || then == 0 ? TAValue::kNoValue : now - then;
}

void CTAIndicator_Momentum::Calculate() {
  using namespace TALineLanes;
  UpdateDotByProduct();
  if (UpdateNewestSlotOnTick(TakeFirstStaleRecord())) return;
  // The lines' buffers are kept and overwritten.
  while (m_mapData.size() > m_vecPeriod.size()) m_mapData.erase(std::prev(m_mapData.end()));
  const long count = static_cast<long>(m_vecPriceData.size());
  const long page = std::max(m_nPerPageNum, 0);
  CPageExtremes extremes;
  extremes.Begin(NewestRecordSlot());
  // The closes the lines read, laid side by side once, so that each line is four subtractions
  // at a time.
  long lead = 0;
  for (const int n : m_vecPeriod) lead = std::max<long>(lead, n);
  const long lo = std::clamp(m_nPosStart - lead, 0L, count), hi = std::clamp(m_nPosStart + page, lo, count);
  LayCloses(lo, hi, m_vecCloses);
  const int32_t* const closes = m_vecCloses.data();
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    const long n = m_vecPeriod[k];
    TAValueSeries& series = m_mapData[static_cast<unsigned>(k)];
    // The slots whose record `n` back lies before the first, then those up to the first whose
    // records run out (the page ends there).
    const long blank = std::clamp(n - m_nPosStart, 0L, page);
    const long end = std::max(blank, std::min({page, count - m_nPosStart, count - 1 + n - m_nPosStart}));
    series.resize(static_cast<size_t>(end));
    int32_t* const out = series.data();
    std::fill(out, out + blank, TAValue::kNoValue);
    // Slot j reads the closes of records start + j and start + j - n.
    const long now = m_nPosStart - lo, then = m_nPosStart - n - lo;
    long j = blank;
    const Lanes zero = Splat(0), none = Splat(TAValue::kNoValue);
    for (; j + kWidth <= end; j += kWidth) {
      const Lanes a = Load(closes + now + j), b = Load(closes + then + j);
      const Lanes v = Select((a == zero) | (b == zero), none, a - b);
      Store(out + j, v);
    }
    for (; j < end; ++j) {
      const int32_t a = closes[now + j], b = closes[then + j];
      out[j] = a == 0 || b == 0 ? TAValue::kNoValue : a - b;
    }
    TAPageLanes::AddSlots(extremes, out, end);
  }
  m_sExtremes = extremes;
}

void CTAIndicator_Momentum::DrawIndicator(CDC* dc) {
  DrawLinesWithItems(dc, m_mapData, m_vecColor, [&](unsigned k, const TAValueSeries& series, long q, STACaptionItem& item) {
    CString label;
    label.Format("MTM%3d", m_vecPeriod[k]);
    item = MomentumItem(series, q, label, m_vecColor[k], m_nValueDot);
    return true;
  });
}

// ---- momentum and its average ----

CTAIndicator_MTM1::CTAIndicator_MTM1() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

int CTAIndicator_MTM1::Initialize() { return InitializePane("動量1(MTM1)"); }

void CTAIndicator_MTM1::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  // A length of 0 compares a close with itself and stays allowed; a negative length would read
  // later bars and an average below 1 would divide by zero: both take the default.
  m_nParam = setting.QueryInteger("MTM1", "Param", 10);
  if (m_nParam < 0) m_nParam = 10;
  m_nAvg = QueryLength(setting, "MTM1", "Avg", 10);
  m_clrParam = MomentumColours()->GetLayoutColor(61);
  m_clrAvg = MomentumColours()->GetLayoutColor(62);
}

void CTAIndicator_MTM1::ClearDataContainer() {
  m_sExtremes.Invalidate();
  m_deqMTM.clear();
  m_deqAvg.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_MTM1::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long n = m_nParam, m = m_nAvg;
  // The momentum of every record with running sums and counts of its missing values, kept
  // across live ticks and redone from the first record a tick changed.
  long stale = TakeFirstStaleRecord();
  if (m_nKeptParam != n) stale = 0;
  m_nKeptParam = n;
  // Only the records from `from` on are rewritten (the vectors are not cut back first).
  const size_t from = std::min({static_cast<size_t>(std::max(stale, 0L)), m_deqMTM.size(), m_vecMomentumSums.size() - 1,
                                m_vecMissingCounts.size() - 1});
  const size_t records = static_cast<size_t>(std::max(count, 0L));
  m_deqMTM.resize(records);
  m_vecMomentumSums.resize(records + 1);
  m_vecMissingCounts.resize(records + 1);
  int32_t* const momenta = m_deqMTM.data();
  int64_t* const sums = m_vecMomentumSums.data();
  int64_t* const missing = m_vecMissingCounts.data();
  MomentumRecords(m_vecPriceData.data(), CloseSums().data(), IdleCounts().data(), n, from, records, momenta, sums,
                  missing);
  // The average of the `m` momenta ending at record b: none when one of them is missing.
  const TALineLanes::CFixedDivisor divisor(m);
  auto average = [sums, missing, count, m, &divisor](long b) {
    const long w = b - m + 1;
    if (w < 0 || b >= count || missing[b + 1] != missing[w]) return TAValue::kNoValue;
    // The window's sum as 32-bit arithmetic would leave it.
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(sums[b + 1] - sums[w]));
    return sum == TAValue::kNoValue ? TAValue::kNoValue : divisor.Quotient(sum);
  };
  const long page = std::max(m_nPerPageNum, 0);
  if (PageHoldsForTick(stale, {static_cast<int>(n), static_cast<int>(m)},
                       m_sExtremes.Valid() && m_deqAvg.size() == static_cast<size_t>(page))) {
    // A live tick: the newest record's momentum is redone above, and its slot's average.
    const long slot = NewestRecordSlot();
    if (slot >= 0) m_deqAvg[static_cast<size_t>(slot)] = average(m_nPosStart + slot);
    return;
  }
  TALineLanes::CPageExtremes extremes;
  extremes.Begin(NewestRecordSlot());
  m_deqAvg.resize(static_cast<size_t>(page));
  int32_t* const out = m_deqAvg.data();
  // The slots whose window lies whole on records many to an instruction, where the wide
  // registers are there; the others one by one.
  const long whole = std::clamp(m - 1 - m_nPosStart, 0L, page), past = std::clamp(count - m_nPosStart, whole, page);
  for (long s = 0; s < whole; ++s) out[s] = average(m_nPosStart + s);
  const size_t hi = static_cast<size_t>(m_nPosStart + whole + 1);
  const long done = static_cast<long>(TAPageLanes::WindowAverages(sums, missing, hi - static_cast<size_t>(m), hi,
                                                                  static_cast<size_t>(past - whole), static_cast<int32_t>(m),
                                                                  TAValue::kNoValue, out + whole));
  for (long s = whole + done; s < page; ++s) out[s] = average(m_nPosStart + s);
  TAPageLanes::AddSlots(extremes, out, page);
  // The momenta the page shows, by slot (a page that starts before the first record shows
  // none on its first slots).
  const long first = std::max(m_nPosStart, 0L), end = std::min(m_nPosStart + page, count);
  if (first < end) {
    TALineLanes::CPageExtremes shown;
    shown.Begin(NewestRecordSlot() - (first - m_nPosStart));
    TAPageLanes::AddSlots(shown, m_deqMTM.data() + first, end - first);
    extremes.Merge(shown);
  }
  m_sExtremes = extremes;
}

void CTAIndicator_MTM1::CalcRangerLimit() {
  if (m_sExtremes.Valid()) {
    // The gathered range and the newest record's slot, which a live tick rewrote.
    TakeTickPass();
    std::vector<int32_t> apart;
    const long slot = m_sExtremes.Apart();
    if (slot >= 0 && slot < static_cast<long>(m_deqAvg.size())) apart.push_back(m_deqAvg[static_cast<size_t>(slot)]);
    const long r = m_nPosStart + slot;
    if (slot >= 0 && r >= 0 && r < static_cast<long>(m_deqMTM.size())) apart.push_back(m_deqMTM[static_cast<size_t>(r)]);
    long maximum = 0, minimum = 0;
    const bool found = m_sExtremes.RangeWith(apart, maximum, minimum);
    m_nRangeMax = maximum;
    m_nRangeMin = minimum;
    if (!found) {
      m_deqMTM.clear();
      m_deqAvg.clear();
    }
    return;
  }
  TAValueSeries page;
  for (long b = std::max<long>(m_nPosStart, 0); b < m_nPosStart + m_nPerPageNum && b < static_cast<long>(m_deqMTM.size());
       ++b)
    page.push_back(m_deqMTM[static_cast<size_t>(b)]);
  if (!CommonRange({&page, &m_deqAvg})) {
    m_deqMTM.clear();
    m_deqAvg.clear();
  }
}

void CTAIndicator_MTM1::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, IsCalcResultEmpty())) return;
  DrawValueLine(dc, m_deqMTM, m_nPosStart, m_clrParam);
  DrawValueLine(dc, m_deqAvg, 0, m_clrAvg);
  std::vector<STACaptionItem> items;
  if (GetIsQueryLineValiad()) {
    const long r = m_nPosStart + m_nQueryLinePos;
    CString label;
    if (r < static_cast<long>(m_deqMTM.size())) {
      label.Format("MTM%3d", m_nParam);
      items.push_back(MomentumItem(m_deqMTM, r, label, m_clrParam, m_nValueDot));
    }
    if (m_nQueryLinePos < static_cast<long>(m_deqAvg.size())) {
      label.Format("MTM%3d", m_nAvg);
      items.push_back(MomentumItem(m_deqAvg, m_nQueryLinePos, label, m_clrAvg, m_nValueDot));
    }
  }
  DrawItems(dc, items);
}
