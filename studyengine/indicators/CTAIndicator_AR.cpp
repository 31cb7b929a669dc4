#include "CTAIndicator_AR.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "TAWindowMeans.h"
#include "TALaneVectors.h"

namespace {

CVeskPalette* ARColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

// Running totals of the bars, from which a window's sums are two subtractions. The window
// functions below are marked inline: the compiler left them as a call per page value.
using SARTotals = STAARSums;

// Brings the kept sums to the bars, from the first record a tick changed: the BR parts only with
// `br`, the idle counts only with `idle` (the others stay empty).
template <bool br, bool idle>
const SARTotals& ExtendARSums(SARTotals& sums, const std::vector<_StTa>& bars, long stale) {
  // Every entry after the kept ones is written again: none is cut first (nor zeroed on growing).
  const size_t kept = FirstRewrittenRecord(stale, sums.up.size() - 1);
  std::vector<uint32_t>* const parts[] = {&sums.up, &sums.down, br ? &sums.brUp : nullptr, br ? &sums.brDown : nullptr,
                                          idle ? &sums.idle : nullptr};
  for (std::vector<uint32_t>* part : parts)
    if (part) part->resize(bars.size() + 1);
  uint32_t* const up = sums.up.data();
  uint32_t* const down = sums.down.data();
  uint32_t* const brUp = sums.brUp.data();
  uint32_t* const brDown = sums.brDown.data();
  uint32_t* const idles = sums.idle.data();
  uint32_t u = up[kept], d = down[kept], bu = br ? brUp[kept] : 0, bd = br ? brDown[kept] : 0,
           none = idle ? idles[kept] : 0;
  // Wrapping 32-bit arithmetic throughout: only the low 32 bits of a window's sum are taken.
  const _StTa* const b = bars.data();
  auto step = [&](size_t i, bool first) {
    const uint32_t high = static_cast<uint32_t>(b[i].high), low = static_cast<uint32_t>(b[i].low),
                   open = static_cast<uint32_t>(b[i].open);
    u += high - open;
    d += open - low;
    up[i + 1] = u;
    down[i + 1] = d;
    if constexpr (br) {
      // The first bar has no close before it: it adds nothing to the BR sums.
      if (!first) {
        const uint32_t pc = static_cast<uint32_t>(b[i - 1].close);
        bu += high - pc;
        bd += pc - low;
      }
      brUp[i + 1] = bu;
      brDown[i + 1] = bd;
    }
    if constexpr (idle) {
      none += b[i].close == 0 ? 1u : 0u;
      idles[i + 1] = none;
    }
  };
  size_t i = kept;
  if (i == 0 && i < bars.size()) step(i++, true);
  for (; i < bars.size(); ++i) step(i, false);
  return sums;
}

// The window's sum as 32-bit arithmetic would leave it.
inline int32_t ARWindow(const std::vector<uint32_t>& totals, long start, long end) {
  return static_cast<int32_t>(totals[static_cast<size_t>(end) + 1] - totals[static_cast<size_t>(start)]);
}

enum class EARSign { kAbsolute, kAsComputed };

// The ratio of a window's sums: missing when up is the no-value pattern or down is 0. The product
// is formed in 64 bits so that a large up sum does not wrap.
inline int32_t ARRatio(int32_t up, int32_t down, EARSign sign) {
  if (up == TAValue::kNoValue || down == 0) return TAValue::kNoValue;
  // Below 2^53 in magnitude, as 32-bit sums times 10000 always are, the double quotient is the
  // integer division's (TruncatedQuotient's).
  const int64_t v = static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(up) * 10000) / down);
  return static_cast<int32_t>(sign == EARSign::kAbsolute ? std::llabs(v) : v);
}

// The AR of the p bars ending at bar b (bars past the last record left out); the bars without a
// close leave the window without a value when `idleMisses`.
inline int32_t ARValue(const SARTotals& t, long count, long b, long p, bool idleMisses, EARSign sign) {
  const long start = b - p + 1;
  if (start < 0 || p < 1) return TAValue::kNoValue;
  const long end = std::min(b, count - 1);
  if (end < start) return TAValue::kNoValue;
  if (idleMisses && ARWindow(t.idle, start, end) != 0) return TAValue::kNoValue;
  return ARRatio(ARWindow(t.up, start, end), ARWindow(t.down, start, end), sign);
}

// The BR of the p bars ending at bar b: against each bar's previous close.
inline int32_t BRValue(const SARTotals& t, long count, long b, long p) {
  const long start = b - p + 1;
  if (start < 1 || p < 1) return TAValue::kNoValue;
  const long end = std::min(b, count - 1);
  if (end < start) return TAValue::kNoValue;
  // The closes of the window and of the bar before it.
  if (ARWindow(t.idle, start - 1, end) != 0) return TAValue::kNoValue;
  return ARRatio(ARWindow(t.brUp, start, end), ARWindow(t.brDown, start, end), EARSign::kAbsolute);
}

// Which of the lines above a page takes.
struct SARRule {
  bool br = false;
  bool idleMisses = true;
  EARSign sign = EARSign::kAbsolute;
};

inline int32_t RuleValue(const SARTotals& t, long count, long b, long p, SARRule rule) {
  return rule.br ? BRValue(t, count, b, p) : ARValue(t, count, b, p, rule.idleMisses, rule.sign);
}

// The windows of a line lying whole on records, by their sums' entries: window p < count ends
// on entry end + p and starts on entry end + p - n, its idle test reaching `lead` entries
// further back (null idle: none).
struct SARWindows {
  const uint32_t* ups;
  const uint32_t* downs;
  const uint32_t* idle;
  size_t lead;
  long n;
  size_t end;
  bool absolute;
};

// One window the way the rule above takes it.
inline int32_t ARWindowValue(const SARWindows& w, size_t p) {
  const size_t e = w.end + p, s = e - static_cast<size_t>(w.n);
  if (w.idle && w.idle[e] != w.idle[s - w.lead]) return TAValue::kNoValue;
  return ARRatio(static_cast<int32_t>(w.ups[e] - w.ups[s]), static_cast<int32_t>(w.downs[e] - w.downs[s]),
                 w.absolute ? EARSign::kAbsolute : EARSign::kAsComputed);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
// L windows to an instruction; returns where it stopped. Every product and quotient is exact
// or rounded once as the one-window rule rounds it; a quotient outside 32 bits (the conversion
// gives INT32_MIN) is taken again one window alone.
template <int L>
struct SARUnsignedLanes {
  typedef uint32_t U __attribute__((vector_size(8 * L)));
};

// The low or high half of 2L lanes of 32 bits as doubles (the wider lane sets), and two halves
// joined again (through references: a vector return would change the ABI).
template <int L, size_t First, size_t... K>
[[gnu::always_inline]] inline void ARHalfAsDoubles(const typename TALaneVectors<L>::W4& v, typename TALaneVectors<L>::D& d,
                                                   std::index_sequence<K...>) {
  using D = typename TALaneVectors<L>::D;
  d = __builtin_convertvector(__builtin_shufflevector(v, v, (First + K)...), D);
}

template <int L, size_t... K>
[[gnu::always_inline]] inline void ARJoinHalves(const typename TALaneVectors<L>::W& low,
                                                const typename TALaneVectors<L>::W& high,
                                                typename TALaneVectors<L>::W4& joined, std::index_sequence<K...>) {
  joined = __builtin_shufflevector(low, high, K...);
}

// 2L windows to an instruction, a register of 32-bit lanes taken as two of doubles; returns
// where it stopped. Every product and quotient is exact or rounded once as the one-window rule
// rounds it; a quotient outside 32 bits (the conversion gives INT32_MIN) is taken again one
// window alone.
template <int L>
[[gnu::always_inline]] inline size_t ARWindowLanes(const SARWindows& w, size_t count, int32_t* out) {
  using D = typename TALaneVectors<L>::D;
  using W = typename TALaneVectors<L>::W;
  using W4 = typename TALaneVectors<L>::W4;
  using U = typename SARUnsignedLanes<L>::U;
  constexpr size_t kLanes = 2 * L;
  auto load = [](const uint32_t* at) {
    U v;
    std::memcpy(&v, at, sizeof v);
    return v;
  };
  const W4 none = W4{} + TAValue::kNoValue, zero = {};
  const D scale = D{} + 10000.0;
  const size_t back = static_cast<size_t>(w.n);
  constexpr auto half = std::make_index_sequence<L>();
  constexpr auto all = std::make_index_sequence<kLanes>();
  size_t p = 0;
  for (; p + kLanes <= count; p += kLanes) {
    const size_t e = w.end + p, s = e - back;
    const W4 up = reinterpret_cast<W4>(load(w.ups + e) - load(w.ups + s));
    const W4 down = reinterpret_cast<W4>(load(w.downs + e) - load(w.downs + s));
    W4 missing = (up == none) | (down == zero);
    if (w.idle) missing |= reinterpret_cast<W4>(load(w.idle + e) != load(w.idle + s - w.lead));
    W4 v;
    if constexpr (L == 2) {
      // The whole register's lanes as one vector of four doubles: the baseline converts those
      // two at a time each way, and cuts the quotients back in two steps.
      typedef double Quad __attribute__((vector_size(32)));
      v = __builtin_convertvector(__builtin_convertvector(up, Quad) * 10000.0 / __builtin_convertvector(down, Quad), W4);
    } else {
      D upLow, upHigh, downLow, downHigh;
      ARHalfAsDoubles<L, 0>(up, upLow, half);
      ARHalfAsDoubles<L, L>(up, upHigh, half);
      ARHalfAsDoubles<L, 0>(down, downLow, half);
      ARHalfAsDoubles<L, L>(down, downHigh, half);
      const W qLow = __builtin_convertvector(upLow * scale / downLow, W);
      const W qHigh = __builtin_convertvector(upHigh * scale / downHigh, W);
      ARJoinHalves<L>(qLow, qHigh, v, all);
    }
    const W4 alone = (v == none) & ~missing;
    if (w.absolute) v = v < zero ? -v : v;
    v = (missing & none) | (~missing & v);
    std::memcpy(out + p, &v, sizeof v);
    if (TAAnyLane(alone)) [[unlikely]]
      for (size_t k = 0; k < kLanes; ++k)
        if (alone[k]) out[p + k] = ARWindowValue(w, p + k);
  }
  return p;
}
#pragma GCC diagnostic pop

#if VESK_TA_WIDE
[[gnu::target("avx512f")]] size_t WideARWindows(const SARWindows& w, size_t count, int32_t* out) {
  return ARWindowLanes<8>(w, count, out);
}

[[gnu::target("avx2")]] size_t Avx2ARWindows(const SARWindows& w, size_t count, int32_t* out) {
  return ARWindowLanes<4>(w, count, out);
}
#endif

// out[p] = ARWindowValue(w, p), p < count: the wider lanes where the processor has them, else two
// windows to a step in generic vectors (any processor family), whose paired divides the one-window
// loop, a divide a window, cannot match.
void ARWindows(const SARWindows& w, size_t count, int32_t* out) {
  size_t p = 0;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: p = WideARWindows(w, count, out); break;
    case kTAAvx2Lanes: p = Avx2ARWindows(w, count, out); break;
    case kTASse2Lanes:
    case kTAPlainLanes: p = ARWindowLanes<2>(w, count, out); break;
  }
#else
  p = ARWindowLanes<2>(w, count, out);
#endif
  for (; p < count; ++p) out[p] = ARWindowValue(w, p);
}

// out[j] = the line's value at bar first + j, j < slots: the windows lying whole on records many
// at a time, the others (starting before the first record, or cut at the last) one by one.
void ARLine(const SARTotals& t, long count, long first, long slots, long p, SARRule rule, int32_t* out) {
  if (slots <= 0) return;
  long from = slots, to = slots;
  if (p >= 1) {
    // The first bar whose window starts on a record (BR: on the second).
    const long firstBar = rule.br ? p : p - 1;
    from = std::clamp(firstBar - first, 0L, slots);
    to = std::clamp(count - first, from, slots);
  }
  for (long j = 0; j < from; ++j) out[j] = RuleValue(t, count, first + j, p, rule);
  if (from < to) {
    const SARWindows w{(rule.br ? t.brUp : t.up).data(), (rule.br ? t.brDown : t.down).data(),
                       rule.br || rule.idleMisses ? t.idle.data() : nullptr, rule.br ? 1u : 0u, p,
                       static_cast<size_t>(first + from) + 1, rule.sign == EARSign::kAbsolute};
    ARWindows(w, static_cast<size_t>(to - from), out + from);
  }
  for (long j = to; j < slots; ++j) out[j] = RuleValue(t, count, first + j, p, rule);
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
  ExtendARSums<false, true>(m_sARSums, m_vecPriceData, stale);
  if (UpdateNewestSlotOnTick(stale)) return;
  m_mapData.clear();
  const long count = static_cast<long>(m_vecPriceData.size()), page = std::max(m_nPerPageNum, 0);
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    TAValueSeries& series = m_mapData[static_cast<unsigned>(k)];
    series.resize(static_cast<size_t>(page));
    ARLine(m_sARSums, count, m_nPosStart, page, m_vecPeriod[k], SARRule{}, series.data());
  }
}

int32_t CTAIndicator_AR::LineValueAt(size_t line, long record) const {
  return ARValue(m_sARSums, static_cast<long>(m_vecPriceData.size()), record, m_vecPeriod[line],
                 true, EARSign::kAbsolute);
}

void CTAIndicator_AR::DrawIndicator(CDC* dc) {
  // In the left column line k keeps row k.
  DrawLinesWithItems(
      dc, m_mapData, m_vecColor,
      [&](unsigned k, const TAValueSeries& series, long q, STACaptionItem& item) {
        CString label;
        label.Format("AR%3d", m_vecPeriod[k]);
        item.row = static_cast<int>(k);
        return ARItem(series, q, label, m_vecColor[k],
                      TAValue::Has(series, q) ? ValueText(series[static_cast<size_t>(q)]) : "", item);
      },
      static_cast<int>(m_vecPeriod.size()));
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
  const SARTotals& totals = ExtendARSums<true, true>(m_sARSums, m_vecPriceData, stale);
  const int arPeriod = m_mapParam["AR"], brPeriod = m_mapParam["BR"];
  const SARRule arRule{false, true, EARSign::kAsComputed}, brRule{true, true, EARSign::kAbsolute};
  long slot = -1;
  if (NewestSlotOnTick(stale, {arPeriod, brPeriod}, 2, slot)) {
    if (slot < 0) return;
    const long b = m_nPosStart + slot;
    m_mapData["AR"][static_cast<size_t>(slot)] = RuleValue(totals, count, b, arPeriod, arRule);
    m_mapData["BR"][static_cast<size_t>(slot)] = RuleValue(totals, count, b, brPeriod, brRule);
    return;
  }
  m_mapData.clear();
  const long page = std::max(m_nPerPageNum, 0);
  TAValueSeries& ar = m_mapData["AR"];
  TAValueSeries& br = m_mapData["BR"];
  ar.resize(static_cast<size_t>(page));
  br.resize(static_cast<size_t>(page));
  ARLine(totals, count, m_nPosStart, page, arPeriod, arRule, ar.data());
  ARLine(totals, count, m_nPosStart, page, brPeriod, brRule, br.data());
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
                     },
                     kRowsAsGiven);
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
  const SARTotals& totals = ExtendARSums<false, false>(m_sARSums, m_vecPriceData, stale);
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
    m_deqAR[static_cast<size_t>(slot)] = RuleValue(totals, count, r, m_nARPeriod, rule);
    for (auto& [k, series] : m_mapMAR) {
      const long m = m_deqMARPeriod[k];
      uint32_t sum = 0;
      bool missing = false;
      for (long b = r - m + 1; b <= r && !missing; ++b) {
        const int32_t v = RuleValue(totals, count, b, m_nARPeriod, rule);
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
  ARLine(totals, count, first, static_cast<long>(ar.size()), m_nARPeriod, rule, ar.data());
  m_deqAR.assign(ar.begin() + (lead - 1), ar.end());
  // Running sums of the ARs (a missing one adds 0) and counts of the missing ones: where no
  // window's sum can pass 32 bits, each average is its window's mean many at a time, and a window
  // holding a missing AR has none.
  std::vector<int64_t> sums(ar.size() + 1), missing(ar.size() + 1);
  int64_t largest = 0, total = 0, absentSoFar = 0;
  // The last AR missing (-1 none): no window starting after it misses one.
  long lastMissing = -1;
  // The running sums carried in registers, not read back from the entry just written.
  for (size_t i = 0; i < ar.size(); ++i) {
    const int32_t v = ar[i];
    const bool none = v == TAValue::kNoValue;
    total += none ? 0 : v;
    absentSoFar += none ? 1 : 0;
    lastMissing = none ? static_cast<long>(i) : lastMissing;
    sums[i + 1] = total;
    missing[i + 1] = absentSoFar;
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
      const long checked = std::min(page, lastMissing + m - lead + 1);
      for (long j = 0; j < checked; ++j) {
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
    // The left column ends with a missing AR; the caption line goes on with the averages. In the
    // column average k keeps row k + 1, as many averages as fit.
    const size_t averages = left ? static_cast<size_t>(std::max(GetCanShowTextNum(static_cast<int>(m_mapMAR.size())), 0))
                                 : m_mapMAR.size();
    if (haveAR || !left) {
      for (const auto& [k, series] : m_mapMAR) {
        if (k >= averages) break;
        label.Format("MAR%3d", m_deqMARPeriod[k]);
        STACaptionItem average;
        average.row = static_cast<int>(k) + 1;
        if (ARItem(series, q, label, m_deqMARColor[k],
                   TAValue::Has(series, q) ? ValueText(series[static_cast<size_t>(q)]) : "", average))
          items.push_back(average);
      }
    }
  }
  DrawItems(dc, items, kRowsAsGiven);
}
