#include "CTAIndicator_AR.h"

#include <algorithm>
#include <cstdlib>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TAWindowMeans.h"
#include "TAWindowSums.h"

namespace {

CVeskPalette* ARColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// Running totals of the bars, from which a window's sums are two subtractions. The window
// functions below are marked inline: the compiler left them as a call per page value.
using SARTotals = STAARSums;

// Brings the kept sums to the bars, from the first record a tick changed.
const SARTotals& ExtendARSums(SARTotals& sums, const std::vector<_StTa>& bars, long stale) {
  const size_t kept = KeepRecordsBefore(sums.up, stale, 1);
  for (std::vector<int64_t>* part : {&sums.down, &sums.brUp, &sums.brDown})
    KeepRecordsBefore(*part, static_cast<long>(kept), 1);
  for (std::vector<int64_t>* part : {&sums.up, &sums.down, &sums.brUp, &sums.brDown}) part->resize(bars.size() + 1);
  int64_t* const up = sums.up.data();
  int64_t* const down = sums.down.data();
  int64_t* const brUp = sums.brUp.data();
  int64_t* const brDown = sums.brDown.data();
  int64_t u = up[kept], d = down[kept], bu = brUp[kept], bd = brDown[kept];
  for (size_t i = kept; i < bars.size(); ++i) {
    const _StTa& b = bars[i];
    u += static_cast<int64_t>(b.high) - b.open;
    d += static_cast<int64_t>(b.open) - b.low;
    const int64_t pc = i > 0 ? bars[i - 1].close : 0;
    bu += i > 0 ? b.high - pc : 0;
    bd += i > 0 ? pc - b.low : 0;
    up[i + 1] = u;
    down[i + 1] = d;
    brUp[i + 1] = bu;
    brDown[i + 1] = bd;
  }
  return sums;
}

// The window's sum as 32-bit arithmetic would leave it.
inline int32_t ARWindow(const std::vector<int64_t>& totals, long start, long end) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(totals[static_cast<size_t>(end) + 1] - totals[static_cast<size_t>(start)]));
}

enum class EARSign { kAbsolute, kAsComputed };

// The ratio of a window's sums: missing when up is the no-value pattern or down is 0. The product
// is formed in 64 bits so that a large up sum does not wrap.
inline int32_t ARRatio(int32_t up, int32_t down, EARSign sign) {
  if (up == TAValue::kNoValue || down == 0) return TAValue::kNoValue;
  const int64_t v = TAValue::TruncatedQuotient(static_cast<int64_t>(up) * 10000, down);
  return static_cast<int32_t>(sign == EARSign::kAbsolute ? std::llabs(v) : v);
}

// The AR of the p bars ending at bar b (bars past the last record left out); `idle` the counts of
// bars without a close, which leave the window without a value when `idleMisses`.
inline int32_t ARValue(const SARTotals& t, const int64_t* idle, long count, long b, long p, bool idleMisses,
                       EARSign sign) {
  const long start = b - p + 1;
  if (start < 0 || p < 1) return TAValue::kNoValue;
  const long end = std::min(b, count - 1);
  if (end < start) return TAValue::kNoValue;
  if (idleMisses && idle[end + 1] != idle[start]) return TAValue::kNoValue;
  return ARRatio(ARWindow(t.up, start, end), ARWindow(t.down, start, end), sign);
}

// The BR of the p bars ending at bar b: against each bar's previous close.
inline int32_t BRValue(const SARTotals& t, const int64_t* idle, long count, long b, long p) {
  const long start = b - p + 1;
  if (start < 1 || p < 1) return TAValue::kNoValue;
  const long end = std::min(b, count - 1);
  if (end < start) return TAValue::kNoValue;
  // The closes of the window and of the bar before it.
  if (idle[end + 1] != idle[start - 1]) return TAValue::kNoValue;
  return ARRatio(ARWindow(t.brUp, start, end), ARWindow(t.brDown, start, end), EARSign::kAbsolute);
}

// Which of the lines above a page takes.
struct SARRule {
  bool br = false;
  bool idleMisses = true;
  EARSign sign = EARSign::kAbsolute;
};

inline int32_t RuleValue(const SARTotals& t, const int64_t* idle, long count, long b, long p, SARRule rule) {
  return rule.br ? BRValue(t, idle, count, b, p) : ARValue(t, idle, count, b, p, rule.idleMisses, rule.sign);
}

// out[j] = the line's value at bar first + j, j < slots: the windows lying whole on records many
// at a time, the others (starting before the first record, or cut at the last) one by one.
void ARLine(const SARTotals& t, const int64_t* idle, long count, long first, long slots, long p, SARRule rule,
            int32_t* out) {
  if (slots <= 0) return;
  long from = slots, to = slots;
  if (p >= 1) {
    // The first bar whose window starts on a record (BR: on the second).
    const long firstBar = rule.br ? p : p - 1;
    from = std::clamp(firstBar - first, 0L, slots);
    to = std::clamp(count - first, from, slots);
  }
  for (long j = 0; j < from; ++j) out[j] = RuleValue(t, idle, count, first + j, p, rule);
  if (from < to) {
    TAWindowSums::SRatioSums sums;
    sums.ups = (rule.br ? t.brUp : t.up).data();
    sums.downs = (rule.br ? t.brDown : t.down).data();
    sums.idle = rule.br || rule.idleMisses ? idle : nullptr;
    sums.idleLead = rule.br ? 1 : 0;
    TAWindowSums::WindowSumRatios(sums, p, static_cast<size_t>(first + from) + 1, static_cast<size_t>(to - from), 10000,
                                  rule.sign == EARSign::kAbsolute, TAValue::kNoValue, out + from);
  }
  for (long j = to; j < slots; ++j) out[j] = RuleValue(t, idle, count, first + j, p, rule);
}

// The caption or left-column item of one value; null value text when it is missing.
bool ARItem(const TAValueSeries& s, long q, const CString& label, COLORREF colour, const CString& value,
            STACaptionItem& item) {
  if (!TAValue::Has(s, q)) return false;
  const int32_t v = s[static_cast<size_t>(q)];
  item.label = label;
  item.color = colour;
  item.value = value;
  if (q > 0 && TAValue::Has(s, q - 1)) item.sign = v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
  return true;
}

}  // namespace

// ---- AR ----

CTAIndicator_AR::CTAIndicator_AR() { SetIndicatorDataType(IDT_PRICE); }

int CTAIndicator_AR::Initialize() { return InitializePane("AR"); }

void CTAIndicator_AR::LoadParameter() { LoadPeriodLines("AR", 55); }

void CTAIndicator_AR::Calculate() {
  const long stale = TakeFirstStaleRecord();
  ExtendARSums(m_sARSums, m_vecPriceData, stale);
  if (UpdateNewestSlotOnTick(stale)) return;
  m_mapData.clear();
  const long count = static_cast<long>(m_vecPriceData.size()), page = std::max(m_nPerPageNum, 0);
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    TAValueSeries& series = m_mapData[static_cast<unsigned>(k)];
    series.resize(static_cast<size_t>(page));
    ARLine(m_sARSums, IdleCounts().data(), count, m_nPosStart, page, m_vecPeriod[k], SARRule{}, series.data());
  }
}

int32_t CTAIndicator_AR::LineValueAt(size_t line, long record) const {
  return ARValue(m_sARSums, IdleCounts().data(), static_cast<long>(m_vecPriceData.size()), record, m_vecPeriod[line],
                 true, EARSign::kAbsolute);
}

void CTAIndicator_AR::DrawIndicator(CDC* dc) {
  DrawLinesWithItems(dc, m_mapData, m_vecColor, [&](unsigned k, const TAValueSeries& series, long q, STACaptionItem& item) {
    CString label;
    label.Format("AR%3d", m_vecPeriod[k]);
    return ARItem(series, q, label, m_vecColor[k], TAValue::Has(series, q) ? ValueText(series[static_cast<size_t>(q)]) : "",
                  item);
  });
}

// ---- AR/BR ----

CTAIndicator_ARBR::CTAIndicator_ARBR() { SetIndicatorDataType(IDT_PRICE); }

int CTAIndicator_ARBR::Initialize() { return InitializePane("AR/BR"); }

void CTAIndicator_ARBR::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_mapParam.clear();
  // A period of 0 gives a line without values; a negative one is taken as 0.
  m_mapParam["AR"] = std::max(setting.QueryInteger("ARBR", "a1", 10), 0);
  m_mapParam["BR"] = std::max(setting.QueryInteger("ARBR", "a2", 10), 0);
  m_mapColor.clear();
  m_mapColor["AR"] = ARColours()->GetLayoutColor(135);
  m_mapColor["BR"] = ARColours()->GetLayoutColor(136);
}

void CTAIndicator_ARBR::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long stale = TakeFirstStaleRecord();
  const SARTotals& totals = ExtendARSums(m_sARSums, m_vecPriceData, stale);
  const int64_t* const idle = IdleCounts().data();
  const int arPeriod = m_mapParam["AR"], brPeriod = m_mapParam["BR"];
  const SARRule arRule{false, true, EARSign::kAsComputed}, brRule{true, true, EARSign::kAbsolute};
  long slot = -1;
  if (NewestSlotOnTick(stale, {arPeriod, brPeriod}, 2, slot)) {
    if (slot < 0) return;
    const long b = m_nPosStart + slot;
    m_mapData["AR"][static_cast<size_t>(slot)] = RuleValue(totals, idle, count, b, arPeriod, arRule);
    m_mapData["BR"][static_cast<size_t>(slot)] = RuleValue(totals, idle, count, b, brPeriod, brRule);
    return;
  }
  m_mapData.clear();
  const long page = std::max(m_nPerPageNum, 0);
  TAValueSeries& ar = m_mapData["AR"];
  TAValueSeries& br = m_mapData["BR"];
  ar.resize(static_cast<size_t>(page));
  br.resize(static_cast<size_t>(page));
  ARLine(totals, idle, count, m_nPosStart, page, arPeriod, arRule, ar.data());
  ARLine(totals, idle, count, m_nPosStart, page, brPeriod, brRule, br.data());
}

void CTAIndicator_ARBR::DrawIndicator(CDC* dc) {
  DrawLinesWithItems(dc, m_mapData, m_mapColor,
                     [&](const CString& name, const TAValueSeries& series, long q, STACaptionItem& item) {
                       item.label.Format("%s%3d", static_cast<const char*>(name), m_mapParam[name]);
                       item.color = m_mapColor[name];
                       // The label is listed even without a value.
                       if (!ARItem(series, q, item.label, item.color,
                                   TAValue::Has(series, q) ? ValueText(series[static_cast<size_t>(q)]) : "", item))
                         item.value = "";
                       return true;
                     });
}

// ---- AR and its averages ----

CTAIndicator_ARMAR::CTAIndicator_ARMAR() { SetIndicatorDataType(IDT_PRICE); }

int CTAIndicator_ARMAR::Initialize() { return InitializePane("AR/MAR"); }

void CTAIndicator_ARMAR::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_nARPeriod = QueryLength(setting, "ARMAR", "ar", 26);
  std::vector<int> periods;
  std::vector<COLORREF> colours;
  LoadPeriodSet(setting, "ARMAR", 5, 123, periods, colours);
  m_deqMARPeriod.assign(periods.begin(), periods.end());
  m_deqMARColor.assign(colours.begin(), colours.end());
  m_clrAR = ARColours()->GetLayoutColor(121);
}

void CTAIndicator_ARMAR::ClearDataContainer() {
  m_mapMAR.clear();
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_ARMAR::Calculate() {
  const long count = static_cast<long>(m_vecPriceData.size());
  const long stale = TakeFirstStaleRecord();
  const SARTotals& totals = ExtendARSums(m_sARSums, m_vecPriceData, stale);
  const int64_t* const idle = IdleCounts().data();
  const SARRule rule{false, false, EARSign::kAbsolute};
  std::vector<int> parameters{m_nARPeriod};
  parameters.insert(parameters.end(), m_deqMARPeriod.begin(), m_deqMARPeriod.end());
  bool whole = m_deqAR.size() == static_cast<size_t>(m_nPerPageNum) && m_mapMAR.size() == m_deqMARPeriod.size();
  for (const auto& [k, series] : m_mapMAR) whole = whole && series.size() == static_cast<size_t>(m_nPerPageNum);
  if (PageHoldsForTick(stale, parameters, whole)) {
    // A live tick of the newest bar: its AR and the averages of the ARs ending there.
    const long slot = NewestRecordSlot();
    if (slot < 0) return;
    const long r = m_nPosStart + slot;
    m_deqAR[static_cast<size_t>(slot)] = RuleValue(totals, idle, count, r, m_nARPeriod, rule);
    for (auto& [k, series] : m_mapMAR) {
      const long m = m_deqMARPeriod[k];
      uint32_t sum = 0;
      bool missing = false;
      for (long b = r - m + 1; b <= r && !missing; ++b) {
        const int32_t v = RuleValue(totals, idle, count, b, m_nARPeriod, rule);
        if (v == TAValue::kNoValue)
          missing = true;
        else
          sum += static_cast<uint32_t>(v);
      }
      series[static_cast<size_t>(slot)] = missing ? TAValue::kNoValue : static_cast<int32_t>(static_cast<int32_t>(sum) / m);
    }
    return;
  }
  m_mapMAR.clear();
  // The AR values the page and the averages need, from `lead` - 1 bars before the page; each
  // follows the AR line's own rule, and the page's line is the last of them.
  long lead = 1;
  for (int m : m_deqMARPeriod) lead = std::max<long>(lead, m);
  const long page = std::max(m_nPerPageNum, 0);
  const long first = m_nPosStart - lead + 1;
  std::vector<int32_t> ar(static_cast<size_t>(page + lead - 1));
  ARLine(totals, idle, count, first, static_cast<long>(ar.size()), m_nARPeriod, rule, ar.data());
  m_deqAR.assign(ar.begin() + (lead - 1), ar.end());
  // Running sums of the ARs (a missing one adds 0) and counts of the missing ones: where no
  // window's sum can pass 32 bits, each average is its window's mean many at a time, and a window
  // holding a missing AR has none.
  std::vector<int64_t> sums(ar.size() + 1), missing(ar.size() + 1);
  int64_t largest = 0;
  for (size_t i = 0; i < ar.size(); ++i) {
    const int32_t v = ar[i];
    const bool none = v == TAValue::kNoValue;
    sums[i + 1] = sums[i] + (none ? 0 : v);
    missing[i + 1] = missing[i] + (none ? 1 : 0);
    const int64_t magnitude = none ? 0 : std::llabs(static_cast<int64_t>(v));
    largest = magnitude > largest ? magnitude : largest;
  }
  for (size_t k = 0; k < m_deqMARPeriod.size(); ++k) {
    const long m = m_deqMARPeriod[k];
    TAValueSeries& series = m_mapMAR[static_cast<unsigned>(k)];
    series.resize(static_cast<size_t>(page));
    if (page > 0 && largest * m <= INT32_MAX) {
      // The window of slot j ends on AR j + lead - 1.
      const bool exact = largest * static_cast<int64_t>(ar.size()) < TAWindowMeans::kExactSums;
      TAWindowMeans::WindowMeans(sums.data(), m, static_cast<size_t>(lead), static_cast<size_t>(page), false, exact,
                                 series.data());
      for (long j = 0; j < page; ++j) {
        const size_t hi = static_cast<size_t>(j + lead);
        if (missing[hi] != missing[hi - static_cast<size_t>(m)]) series[static_cast<size_t>(j)] = TAValue::kNoValue;
      }
      continue;
    }
    // Else each average slides its window: the 32-bit sum wraps the same whichever order it adds
    // in.
    uint32_t sum = 0;
    long absent = 0;
    auto add = [&](long i, int sign) {
      const int32_t v = ar[static_cast<size_t>(i)];
      absent += v == TAValue::kNoValue ? sign : 0;
      const uint32_t part = v == TAValue::kNoValue ? 0u : static_cast<uint32_t>(v);
      sum = sign > 0 ? sum + part : sum - part;
    };
    for (long i = lead - m; i < lead - 1; ++i) add(i, 1);
    for (long j = 0; j < page; ++j) {
      const long last = j + lead - 1;
      add(last, 1);
      if (last - m >= 0 && j > 0) add(last - m, -1);
      series[static_cast<size_t>(j)] =
          absent ? TAValue::kNoValue
                 : static_cast<int32_t>(TAValue::TruncatedQuotient(static_cast<int32_t>(sum), m));
    }
  }
}

void CTAIndicator_ARMAR::CalcRangerLimit() {
  std::vector<const TAValueSeries*> all{&m_deqAR};
  for (const auto& [k, series] : m_mapMAR) all.push_back(&series);
  if (!CommonRange(all)) m_mapMAR.clear();
}

void CTAIndicator_ARMAR::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  const bool left = ShowsLeftRows();
  if (!BeginLines(dc, m_mapMAR.empty())) return;
  DrawValueLine(dc, m_deqAR, 0, m_clrAR);
  for (const auto& [k, series] : m_mapMAR) DrawValueLine(dc, series, 0, m_deqMARColor[k]);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    CString label;
    label.Format("AR%3d", m_nARPeriod);
    STACaptionItem item;
    const bool haveAR =
        ARItem(m_deqAR, q, label, m_clrAR, TAValue::Has(m_deqAR, q) ? ValueText(m_deqAR[static_cast<size_t>(q)]) : "", item);
    if (haveAR) items.push_back(item);
    // The left column ends with a missing AR; the caption line goes on with the averages.
    if (haveAR || !left) {
      for (const auto& [k, series] : m_mapMAR) {
        label.Format("MAR%3d", m_deqMARPeriod[k]);
        STACaptionItem average;
        if (ARItem(series, q, label, m_deqMARColor[k],
                   TAValue::Has(series, q) ? ValueText(series[static_cast<size_t>(q)]) : "", average))
          items.push_back(average);
      }
    }
  }
  DrawItems(dc, items);
}
