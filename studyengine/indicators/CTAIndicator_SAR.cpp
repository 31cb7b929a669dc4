#include "CTAIndicator_SAR.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>

#include "TALaneVectors.h"
#if VESK_TA_WIDE
#include <immintrin.h>
#endif

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TALaneVectors.h"
#include "TALineLanes.h"
#include "TAPriceLayers.h"
#include "VeskDataInterface.h"

namespace {

constexpr int kSARDefaultPeriod = 4;

}  // namespace

CTAIndicator_SAR::CTAIndicator_SAR() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

CTAIndicator_SAR::~CTAIndicator_SAR() = default;

int CTAIndicator_SAR::Initialize() { return InitializePane("停損點(SAR)"); }

void CTAIndicator_SAR::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_dqKColor = {palette->GetLayoutColor(166), palette->GetLayoutColor(164), palette->GetLayoutColor(165)};
  m_crMark = palette->GetLayoutColor(167);
  m_nAF = 0;
  m_nBF = setting.QueryInteger("SAR", "BF", 2);
  m_nIF = setting.QueryInteger("SAR", "IF", 2);
  m_nMF = setting.QueryInteger("SAR", "MF", 20);
  m_nPeriod = setting.QueryInteger("SAR", "Period", kSARDefaultPeriod);
  // A look-back below 1 from an edited file would scan an empty window: the key's default.
  if (m_nPeriod < 1) m_nPeriod = kSARDefaultPeriod;
}

void CTAIndicator_SAR::ClearDataContainer() {
  m_dqSAR.clear();
  m_dqFactor.clear();
  m_bFactorsKept = true;
  CTAPriceIndicatorBase::ClearDataContainer();
}

void CTAIndicator_SAR::LookBackWindow(long i, long& first, long& last) const {
  if (i < m_nPeriod) {
    first = 0;
    last = std::max(i - 1, 0L);
  } else {
    first = i - m_nPeriod + 1;
    last = i - 1;
  }
}

namespace {

// The step (extreme - stop) * factor / 100 as one multiply: with M = ceil(factor * 2^32 / 100)
// and 100 M - factor 2^32 = r < 100, d M / 2^32 exceeds d factor / 100 by d r / (100 2^32),
// below 1/100 for 0 <= d < 2^32 / 100, so the whole part is the same; the quotient's fraction
// is a whole number of hundredths. The divide's multiply-high, shifts and sign fix-up left the
// stop's chain of dependent instructions twice as long.
constexpr int kQuickFactors = 128;
constexpr uint64_t kQuickStepLimit = (uint64_t{1} << 32) / 100;
struct SStepMultipliers {
  uint64_t m[kQuickFactors];
  constexpr SStepMultipliers() : m() {
    for (int f = 0; f < kQuickFactors; ++f) m[f] = ((static_cast<uint64_t>(f) << 32) + 99) / 100;
  }
};
constexpr SStepMultipliers kStepMultipliers;

// The distance of a step, 0 <= d, in whole hundredths of `factor`; the divide outside the range
// the multiply covers (never for prices and factors as the pane is set).
inline int64_t StepOf(int64_t d, int factor) {
  if (static_cast<uint64_t>(d) < kQuickStepLimit && static_cast<unsigned>(factor) < kQuickFactors)
    return static_cast<int64_t>((static_cast<uint64_t>(d) * kStepMultipliers.m[factor]) >> 32);
  return d * factor / 100;
}

// The highest high and the lowest low of records [first, last], four apart at a time: a
// reversal waits on them. By value, so that the extremes stay in registers.
// Highest: the highs' largest, else the lows' smallest.
template <bool Highest>
inline int32_t PriceExtreme(const _StTa* bars, long first, long last) {
  const auto pick = [](int32_t a, int32_t b) { return Highest ? (a > b ? a : b) : (a < b ? a : b); };
  const auto price = [bars](long k) { return Highest ? bars[k].high : bars[k].low; };
  constexpr int32_t kNone = Highest ? INT32_MIN : INT32_MAX;
  int32_t e0 = kNone, e1 = kNone, e2 = kNone, e3 = kNone;
  long k = first;
  for (; k + 3 <= last; k += 4) {
    e0 = pick(e0, price(k));
    e1 = pick(e1, price(k + 1));
    e2 = pick(e2, price(k + 2));
    e3 = pick(e3, price(k + 3));
  }
  for (; k <= last; ++k) e0 = pick(e0, price(k));
  return pick(pick(e0, e1), pick(e2, e3));
}

// The same for a window of between R and 2R records: two runs of R records from either end,
// overlapping, loaded without a loop and folded as a tree. A reversal then waits on one load and
// a few compares, where the loop's setup and four running extremes left it twice as long.
template <bool Highest, int R>
[[gnu::always_inline]] inline int32_t OverlappedExtreme(const _StTa* bars, long first, long last) {
  const auto pick = [](int32_t a, int32_t b) { return Highest ? (a > b ? a : b) : (a < b ? a : b); };
  int32_t v[2 * R];
#pragma GCC unroll 8
  for (int k = 0; k < R; ++k) {
    v[k] = Highest ? bars[first + k].high : bars[first + k].low;
    v[R + k] = Highest ? bars[last - k].high : bars[last - k].low;
  }
#pragma GCC unroll 8
  for (int n = 2 * R; n > 1; n = (n + 1) / 2)
#pragma GCC unroll 8
    for (int k = 0; k < n / 2; ++k) v[k] = pick(v[k], v[n - 1 - k]);
  return v[0];
}

// The extreme of the look-back window of record i (i >= 1). Runs: half the whole window's
// length, rounded up (0: any length, in a loop); the first records' shorter windows loop.
template <bool Highest, int Runs>
[[gnu::always_inline]] inline int32_t WindowExtreme(const _StTa* bars, long i, long period) {
  if constexpr (Runs > 0)
    if (__builtin_expect(i >= period, 1)) return OverlappedExtreme<Highest, Runs>(bars, i - period + 1, i - 1);
  return PriceExtreme<Highest>(bars, std::max(i - period + 1, 0L), i - 1);
}
// Whole windows of up to this many records take the overlapping runs.
constexpr int kMostRuns = 8;

// For factors 0..100 the step and the add are one multiply on the stop's chain:
// sar + floor((e - sar) M / 2^32) = (sar (2^32 - M) + e M) >> 32, and a falling stop's
// sar - floor((sar - e) M / 2^32) rounds (sar (2^32 - M) + e M) up. The stop stays within the
// prices' 32 bits, so the sum fits 64 bits and the shift is exact.
struct SFusedSteps {
  int64_t keep[101];
  int64_t take[101];
  constexpr SFusedSteps() : keep(), take() {
    for (int f = 0; f <= 100; ++f) {
      take[f] = static_cast<int64_t>(kStepMultipliers.m[f]);
      keep[f] = (int64_t{1} << 32) - take[f];
    }
  }
};
constexpr SFusedSteps kFusedSteps;

// The stop's state between records, and the rule's constants.
struct SChain {
  int64_t sar;
  bool rising;
  int af;
};
struct SChainRule {
  int bf, step, most;
  long period;
};

// The stop after one step towards `extreme` (the bar before's high rising, its low falling).
// Quick: the factor is known to lie in 0..100.
// keep, take: kFusedSteps' rows, or a copy of them.
template <bool Quick>
[[gnu::always_inline]] inline int64_t RisingStep(int64_t sar, int64_t extreme, int64_t af, const int64_t* keep,
                                                 const int64_t* take) {
  const int64_t d = extreme - sar;
  if (Quick && __builtin_expect(static_cast<uint64_t>(d) < kQuickStepLimit, 1))
    return static_cast<int64_t>(static_cast<uint64_t>(sar) * static_cast<uint64_t>(keep[af]) +
                                static_cast<uint64_t>(extreme * take[af])) >>
           32;
  // The stop lies at or below the low before, so the distance is not negative.
  return d >= 0 ? sar + StepOf(d, af) : sar + d * af / 100;
}
template <bool Quick>
[[gnu::always_inline]] inline int64_t FallingStep(int64_t sar, int64_t extreme, int64_t af, const int64_t* keep,
                                                  const int64_t* take) {
  const int64_t d = sar - extreme;
  if (Quick && __builtin_expect(static_cast<uint64_t>(d) < kQuickStepLimit, 1)) {
    uint64_t rounded = static_cast<uint64_t>(extreme * take[af]) + ((uint64_t{1} << 32) - 1);
    // Summed off the chain: the compiler would otherwise add the rounding after the product.
    asm("" : "+r"(rounded));
    return static_cast<int64_t>(static_cast<uint64_t>(sar) * static_cast<uint64_t>(keep[af]) + rounded) >> 32;
  }
  return d >= 0 ? sar - StepOf(d, af) : sar - (-d) * af / 100;
}

// A rising stop at most the bar's low, else at most the low before; a falling one at least the
// bar's high, else at least the high before. Either is rare, so one branch on the stop that
// predicts, in place of selects that would lengthen the stop's chain on every record.
[[gnu::always_inline]] inline int64_t RisingClamp(int64_t sar, int64_t low, int64_t lowBefore) {
  if (__builtin_expect(sar > std::min(low, lowBefore), 0)) sar = sar > low ? low : lowBefore;
  return sar;
}
[[gnu::always_inline]] inline int64_t FallingClamp(int64_t sar, int64_t high, int64_t highBefore) {
  if (__builtin_expect(sar < std::max(high, highBefore), 0)) sar = sar < high ? high : highBefore;
  return sar;
}

// The highest high and the lowest low of the records a chain passes, taken beside it: in two
// lanes of vector registers ({high, low} of a bar loaded together) where the processor has
// SSE4.1's lane maximum and minimum, written out so that the compiler keeps the chain itself
// in general registers; else in two general registers more.
template <bool Lanes>
struct SPassedExtremes {
#if VESK_TA_WIDE
  __m128i most, least;
#endif
  // In 64 bits as the chain reads the bar's prices, so that no narrower copy of them is kept.
  int64_t high, low;
  SPassedExtremes(int32_t h, int32_t l) : high(h), low(l) {
#if VESK_TA_WIDE
    most = _mm_setr_epi32(h, INT32_MIN, 0, 0);
    least = _mm_setr_epi32(INT32_MAX, l, 0, 0);
#endif
  }
  [[gnu::always_inline]] void Take(const _StTa& bar, int64_t h, int64_t l) {
#if VESK_TA_WIDE
    if constexpr (Lanes) {
      const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bar.high));  // high, then low
      asm("pmaxsd %1, %0" : "+x"(most) : "x"(x));
      asm("pminsd %1, %0" : "+x"(least) : "x"(x));
      return;
    }
#endif
    high = std::max(high, h);
    low = std::min(low, l);
  }
#if VESK_TA_WIDE
  int32_t High() const { return Lanes ? _mm_cvtsi128_si32(most) : static_cast<int32_t>(high); }
  int32_t Low() const { return Lanes ? _mm_cvtsi128_si32(_mm_srli_si128(least, 4)) : static_cast<int32_t>(low); }
#else
  int32_t High() const { return static_cast<int32_t>(high); }
  int32_t Low() const { return static_cast<int32_t>(low); }
#endif
};

// Records [i, end) (i >= 1) on from `c`: each one's stop and factor, and the highs and lows
// taken into `high` and `low`. A loop per direction, so that the only branch on the stop that
// turns is the reversal's; the bar before's high and low are carried in registers. Runs: as
// WindowExtreme takes it. Factors: whether each record's factor is stored too.
// The quick steps' rows and the factor after each one, min(factor + step, most), read in place
// of the add and the bound, which kept two registers more in the loop.
struct SFactorTable {
  int64_t keep[101], take[101], next[101];
};

// table: where given (quick factors), the steps and next factors are read from it.
template <bool Quick, bool Lanes, int Runs, bool Factors>
[[gnu::always_inline]] inline void ChainRecords(const _StTa* bars, long i, const long end, SChain& c, int32_t* values,
                                                int* factors, int32_t& high, int32_t& low, const SChainRule rule,
                                                const SFactorTable* table) {
  int64_t sar = c.sar;
  // In 64 bits, so that nothing in the loop widens them.
  int64_t af = c.af;
  int64_t highBefore = bars[i - 1].high, lowBefore = bars[i - 1].low;
  const int64_t step = rule.step, most = rule.most;
  const int64_t* const keep = table ? table->keep : kFusedSteps.keep;
  const int64_t* const take = table ? table->take : kFusedSteps.take;
  SPassedExtremes<Lanes> passed(high, low);
  if (!c.rising) goto falling;
rising:
  for (; i < end; ++i) {
    const _StTa& bar = bars[i];
    const int64_t h = bar.high, l = bar.low;
    if (__builtin_expect(l < sar, 0)) {
      sar = FallingClamp(WindowExtreme<true, Runs>(bars, i, rule.period), h, highBefore);
      af = rule.bf;
      values[i] = static_cast<int32_t>(sar);
      if constexpr (Factors) factors[i] = static_cast<int>(af);
      passed.Take(bar, h, l);
      highBefore = h;
      lowBefore = l;
      ++i;
      goto falling;
    }
    const int64_t next = table ? table->next[af] : std::min(af + step, most);
    af = h > highBefore ? next : af;
    sar = RisingClamp(RisingStep<Quick>(sar, highBefore, af, keep, take), l, lowBefore);
    values[i] = static_cast<int32_t>(sar);
    if constexpr (Factors) factors[i] = static_cast<int>(af);
    passed.Take(bar, h, l);
    highBefore = h;
    lowBefore = l;
  }
  c = {sar, true, static_cast<int>(af)};
  goto done;
falling:
  for (; i < end; ++i) {
    const _StTa& bar = bars[i];
    const int64_t h = bar.high, l = bar.low;
    if (__builtin_expect(h > sar, 0)) {
      sar = RisingClamp(WindowExtreme<false, Runs>(bars, i, rule.period), l, lowBefore);
      af = rule.bf;
      values[i] = static_cast<int32_t>(sar);
      if constexpr (Factors) factors[i] = static_cast<int>(af);
      passed.Take(bar, h, l);
      highBefore = h;
      lowBefore = l;
      ++i;
      goto rising;
    }
    const int64_t next = table ? table->next[af] : std::min(af + step, most);
    af = l < lowBefore ? next : af;
    sar = FallingClamp(FallingStep<Quick>(sar, lowBefore, af, keep, take), h, highBefore);
    values[i] = static_cast<int32_t>(sar);
    if constexpr (Factors) factors[i] = static_cast<int>(af);
    passed.Take(bar, h, l);
    highBefore = h;
    lowBefore = l;
  }
  c = {sar, false, static_cast<int>(af)};
done:
  high = passed.High();
  low = passed.Low();
}

// One function a kind, each with the registers to itself. The quick kinds' table of next
// factors lies in their own frame, so that the loop reads it without a register for its address;
// a run of a few records (a live tick) would spend more on the table than it saves.
constexpr long kLeastTabledRun = 64;
template <bool Quick, bool Lanes, int Runs, bool Factors>
[[gnu::noinline]] void ChainRecordsOfKind(const _StTa* bars, long i, long end, SChain& c, int32_t* values, int* factors,
                                          int32_t& high, int32_t& low, const SChainRule& rule) {
  if constexpr (Quick) {
    if (end - i >= kLeastTabledRun) {
      SFactorTable table;
      std::copy(std::begin(kFusedSteps.keep), std::end(kFusedSteps.keep), table.keep);
      std::copy(std::begin(kFusedSteps.take), std::end(kFusedSteps.take), table.take);
      for (int f = 0; f <= 100; ++f) table.next[f] = std::min(f + rule.step, rule.most);
      ChainRecords<Quick, Lanes, Runs, Factors>(bars, i, end, c, values, factors, high, low, rule, &table);
      return;
    }
  }
  ChainRecords<Quick, Lanes, Runs, Factors>(bars, i, end, c, values, factors, high, low, rule, nullptr);
}

using ChainKind = void (*)(const _StTa*, long, long, SChain&, int32_t*, int*, int32_t&, int32_t&, const SChainRule&);
template <bool Lanes, int... Runs>
constexpr std::array<ChainKind, sizeof...(Runs)> QuickKinds(std::integer_sequence<int, Runs...>) {
  return {&ChainRecordsOfKind<true, Lanes, Runs, false>...};
}
// Indexed by the runs of a whole window (0: a window of any length).
constexpr auto kQuickLaneKinds = QuickKinds<true>(std::make_integer_sequence<int, kMostRuns + 1>());
constexpr auto kQuickPlainKinds = QuickKinds<false>(std::make_integer_sequence<int, kMostRuns + 1>());

// The factors are stored only where `factors` is given, and then by the plain step alone (the
// quick one gives the same): a calculation keeps none but the last two records'.
void RunChain(bool quick, const _StTa* bars, long i, long end, SChain& c, int32_t* values, int* factors,
              int32_t& high, int32_t& low, const SChainRule& rule) {
#if VESK_TA_WIDE
  const bool lanes = TASse41();
#else
  constexpr bool lanes = false;
#endif
  if (i >= end) return;
  // A whole window holds period - 1 records: runs of half that, rounded up, cover it.
  const long runs = rule.period >= 2 && rule.period <= 2 * kMostRuns + 1 ? rule.period / 2 : 0;
  if (factors)
    ChainRecordsOfKind<false, false, 0, true>(bars, i, end, c, values, factors, high, low, rule);
  else if (quick && lanes)
    kQuickLaneKinds[static_cast<size_t>(runs)](bars, i, end, c, values, nullptr, high, low, rule);
  else if (quick)
    kQuickPlainKinds[static_cast<size_t>(runs)](bars, i, end, c, values, nullptr, high, low, rule);
  else
    ChainRecordsOfKind<false, false, 0, false>(bars, i, end, c, values, nullptr, high, low, rule);
}

}  // namespace

void CTAIndicator_SAR::Calculate() {
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId)) m_nValueDot = commodity->GetDot();
  // Each record's stop is kept across live ticks and redone from the first record a tick changed
  // (from the start when the factors or the look-back changed).
  long stale = TakeFirstStaleRecord();
  const std::vector<int> parameters{m_nBF, m_nIF, m_nMF, m_nPeriod};
  if (parameters != m_vecKeptParameters) {
    stale = 0;
    m_vecKeptParameters = parameters;
  }
  const long count = static_cast<long>(m_vecPriceData.size());
  // Whether the page's range kept from the last whole scan still holds but for the newest slot.
  PageHoldsForTick(stale, parameters, static_cast<long>(m_dqSAR.size()) == count && m_bRangeKept);
  size_t from = std::min(static_cast<size_t>(std::max(stale, 0L)), m_dqSAR.size());
  // The chain goes on from the stop kept for one of the last two records (a live tick, a bar
  // that opens), else from the first record.
  const long kept = static_cast<long>(from) - 1 - m_nTailFirst;
  if (from > 0 && (m_nTailFirst < 0 || kept < 0 || kept > 1)) from = 0;
  // Written in place through a plain pointer, the factor in a local: nothing the loop stores can
  // then be taken for the factor or the bars. The records from `from` on are all rewritten.
  m_dqSAR.resize(static_cast<size_t>(count));
  m_bFactorsKept = false;
  int32_t* const values = m_dqSAR.data();
  const _StTa* const bars = m_vecPriceData.data();
  bool rising = from == 0 || m_aTail[kept].rising;
  int64_t sar = from == 0 ? 0 : m_aTail[kept].sar;
  int af = from > 0 ? m_aTail[kept].af : m_nAF;
  const int bf = m_nBF, step = m_nIF, most = m_nMF;
  if (from == 0 && count > 0) {
    sar = bars[0].low;
    rising = true;
    af = bf;
    values[0] = static_cast<int32_t>(sar);
    from = 1;
  }
  const long period = m_nPeriod;
  // A page of every record takes the highs and lows of all but the newest on the way, beside the
  // chain; its range then need not read the bars again unless one of them has no trades.
  const bool allShown = from <= 1 && m_nPosStart <= 0 && m_nPosEnd + 1 >= count - 1 && count > 1;
  int32_t high = allShown ? bars[0].high : INT32_MIN, low = allShown ? bars[0].low : INT32_MAX;
  const long newest = count - 1;
  if (static_cast<long>(from) >= count) {
    // Nothing changed: the kept stops still hold.
    m_sGathered = {};
    return;
  }
  // The chain stops once before the newest record to keep the stop there. Factors that stay
  // within 0..100 take the quick step.
  const SChainRule rule{bf, step, most, period};
  const auto within = [](int f) { return f >= 0 && f <= 100; };
  const bool quick = within(bf) && within(step) && within(most) && within(af);
  SChain chain{sar, rising, af};
  RunChain(quick, bars, static_cast<long>(from), newest, chain, values, nullptr, high, low, rule);
  const SStop beforeNewest{chain.sar, chain.rising, chain.af};
  int32_t newestHigh = INT32_MIN, newestLow = INT32_MAX;
  RunChain(quick, bars, std::max(static_cast<long>(from), newest), count, chain, values, nullptr, newestHigh,
           newestLow, rule);
  sar = chain.sar;
  rising = chain.rising;
  af = chain.af;
  m_aTail[0] = beforeNewest;
  m_aTail[1] = {sar, rising, af};
  m_nTailFirst = count - 2;
  m_sGathered = {allShown, m_nPosStart, m_nPosEnd, count, high, low};
  m_nAF = af;
}

const std::vector<int>& CTAIndicator_SAR::GetFactors() const {
  if (m_bFactorsKept) return m_dqFactor;
  m_bFactorsKept = true;
  m_dqFactor.clear();
  const long count = static_cast<long>(m_vecPriceData.size());
  if (count == 0 || m_vecKeptParameters.size() != 4) return m_dqFactor;
  // The chain again from the first record, storing what the calculation does not.
  const SChainRule rule{m_vecKeptParameters[0], m_vecKeptParameters[1], m_vecKeptParameters[2],
                        m_vecKeptParameters[3]};
  const _StTa* const bars = m_vecPriceData.data();
  std::vector<int32_t> stops(static_cast<size_t>(count));
  m_dqFactor.resize(static_cast<size_t>(count));
  stops[0] = bars[0].low;
  m_dqFactor[0] = rule.bf;
  SChain chain{bars[0].low, true, rule.bf};
  int32_t high = INT32_MIN, low = INT32_MAX;
  RunChain(false, bars, 1, count, chain, stops.data(), m_dqFactor.data(), high, low, rule);
  return m_dqFactor;
}

namespace {

// The extremes of the traded bars' highs and lows and of the stops (neither 0 nor the no-value
// mark) of some records; `found` once one of them counts.
struct SStopExtremes {
  int32_t most = INT32_MIN;
  int32_t least = INT32_MAX;
  bool found = false;
};

// Widens `e` by records [from, to), which all have a stop; left-out values take the extremes'
// starting points, so the scan runs without branches, four records to an instruction.
void WidenByRecords(const _StTa* bars, const int32_t* stops, long from, long to, SStopExtremes& e) {
  using TALineLanes::Lanes;
  using TALineLanes::Select;
  const Lanes zero = TALineLanes::Splat(0), none = TALineLanes::Splat(TAValue::kNoValue),
              top = TALineLanes::Splat(INT32_MAX);
  Lanes high = TALineLanes::Splat(e.most), low = TALineLanes::Splat(e.least), any = zero;
  long r = from;
  for (; r + 4 <= to; r += 4) {
    const _StTa* b = bars + r;
    const Lanes close = {b[0].close, b[1].close, b[2].close, b[3].close};
    const Lanes highs = {b[0].high, b[1].high, b[2].high, b[3].high};
    const Lanes lows = {b[0].low, b[1].low, b[2].low, b[3].low};
    const Lanes s = TALineLanes::Load(stops + r);
    const Lanes traded = close != zero, value = (s != zero) & (s != none);
    any |= traded | value;
    const Lanes forHigh = Select(value, s, none), forLow = Select(value, s, top);
    const Lanes barHigh = Select(traded, highs, none), barLow = Select(traded, lows, top);
    high = Select(forHigh > high, forHigh, high);
    high = Select(barHigh > high, barHigh, high);
    low = Select(forLow < low, forLow, low);
    low = Select(barLow < low, barLow, low);
  }
  for (int k = 0; k < 4; ++k) {
    e.found = e.found || any[k] != 0;
    e.most = std::max(e.most, high[k]);
    e.least = std::min(e.least, low[k]);
  }
  for (; r < to; ++r) {
    const _StTa& bar = bars[r];
    const bool traded = bar.close != 0;
    const int32_t s = stops[r];
    const bool value = s != 0 && s != TAValue::kNoValue;
    e.found = e.found || traded || value;
    e.most = std::max(e.most, std::max(traded ? bar.high : INT32_MIN, value ? s : INT32_MIN));
    e.least = std::min(e.least, std::min(traded ? bar.low : INT32_MAX, value ? s : INT32_MAX));
  }
}

// Widens `e` by the stops of records [from, to) alone, N to an instruction; returns where it
// stopped (the whole vectors read). The no-value mark is already the least value, so the
// highest need only pass over 0, and a stop counts where the highest rose above the mark.
template <class V>
[[gnu::always_inline]] inline long WidenByStopLanes(const int32_t* stops, long from, long to, SStopExtremes& e) {
  constexpr int N = static_cast<int>(sizeof(V) / sizeof(int32_t));
  const V zero = {}, none = zero + TAValue::kNoValue, top = zero + INT32_MAX;
  V high = none, low = top;
  long r = from;
  for (; r + N <= to; r += N) {
    V s;
    std::memcpy(&s, stops + r, sizeof s);
    const V forHigh = s == zero ? none : s;
    V forLow = s == zero ? top : s;
    forLow = s == none ? top : forLow;
    high = forHigh > high ? forHigh : high;
    low = forLow < low ? forLow : low;
  }
  int32_t most = TAValue::kNoValue, least = INT32_MAX;
  for (int k = 0; k < N; ++k) {
    most = std::max(most, high[k]);
    least = std::min(least, low[k]);
  }
  e.found = e.found || most != TAValue::kNoValue;
  e.most = std::max(e.most, most);
  e.least = std::min(e.least, least);
  return r;
}

#if VESK_TA_WIDE
// The same eight to an instruction where the processor has AVX2.
[[gnu::target("avx2")]] long WidenByStopsAvx2(const int32_t* stops, long from, long to, SStopExtremes& e) {
  return WidenByStopLanes<TALaneVectors<4>::W4>(stops, from, to, e);
}

// The same sixteen to an instruction, where the processor has AVX-512.
[[gnu::target("avx512f")]] long WidenByStopsWide(const int32_t* stops, long from, long to, SStopExtremes& e) {
  const __m512i zero = _mm512_setzero_si512(), none = _mm512_set1_epi32(TAValue::kNoValue);
  __m512i high = none, low = _mm512_set1_epi32(INT32_MAX);
  long r = from;
  for (; r + 16 <= to; r += 16) {
    const __m512i s = _mm512_loadu_si512(stops + r);
    const __mmask16 value = _mm512_mask_cmpneq_epi32_mask(_mm512_cmpneq_epi32_mask(s, zero), s, none);
    high = _mm512_mask_max_epi32(high, value, high, s);
    low = _mm512_mask_min_epi32(low, value, low, s);
  }
  int32_t highs[16], lows[16];
  _mm512_storeu_si512(highs, high);
  _mm512_storeu_si512(lows, low);
  int32_t most = TAValue::kNoValue, least = INT32_MAX;
  for (int k = 0; k < 16; ++k) {
    most = std::max(most, highs[k]);
    least = std::min(least, lows[k]);
  }
  e.found = e.found || most != TAValue::kNoValue;
  e.most = std::max(e.most, most);
  e.least = std::min(e.least, least);
  return r;
}
#endif

void WidenByStops(const int32_t* stops, long from, long to, SStopExtremes& e) {
  long r = from;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: r = WidenByStopsWide(stops, from, to, e); break;
    case kTAAvx2Lanes: r = WidenByStopsAvx2(stops, from, to, e); break;
    case kTASse2Lanes: r = WidenByStopLanes<TALaneVectors<2>::W4>(stops, from, to, e); break;
    case kTAPlainLanes: break;
  }
#endif
  // Blocks of a fixed length, each value mapped in one loop and the block's extremes taken in
  // another: the compiler then takes both as vector instructions with no loop for the rest.
  constexpr int kPlainBlock = 64;
  int32_t most = INT32_MIN, least = INT32_MAX;
  for (; r + kPlainBlock <= to; r += kPlainBlock) {
    int32_t forMost[kPlainBlock], forLeast[kPlainBlock];
    for (int k = 0; k < kPlainBlock; ++k) {
      const int32_t s = stops[r + k];
      const bool value = (s != 0) & (s != TAValue::kNoValue);
      forMost[k] = value ? s : INT32_MIN;
      forLeast[k] = value ? s : INT32_MAX;
    }
    for (int k = 0; k < kPlainBlock; ++k) {
      most = std::max(most, forMost[k]);
      least = std::min(least, forLeast[k]);
    }
  }
  // A stop that counts lies above the no-value mark, the least value.
  e.found = e.found || most != INT32_MIN;
  e.most = std::max(e.most, most);
  e.least = std::min(e.least, least);
  for (; r < to; ++r) {
    const int32_t s = stops[r];
    const bool value = s != 0 && s != TAValue::kNoValue;
    e.found = e.found || value;
    e.most = std::max(e.most, value ? s : INT32_MIN);
    e.least = std::min(e.least, value ? s : INT32_MAX);
  }
}

}  // namespace

void CTAIndicator_SAR::CalcRangerLimit() {
  // In 32 bits, as every price and stop is. The page's records but the newest are scanned only
  // for a whole page; after a live tick their extremes are kept and only the newest is read.
  const long from = std::max(m_nPosStart, 0L);
  const long bars = std::min(m_nPosEnd + 1, static_cast<long>(m_vecPriceData.size()));
  const long stops = std::min(bars, static_cast<long>(m_dqSAR.size()));
  const _StTa* const records = m_vecPriceData.data();
  const int32_t* const values = m_dqSAR.data();
  SStopExtremes e;
  if (stops < bars) {
    // Bars without stops (none were calculated): each part on its own.
    for (long r = from; r < bars; ++r) {
      const _StTa& bar = records[r];
      const bool traded = bar.close != 0;
      e.found = e.found || traded;
      e.most = std::max(e.most, traded ? bar.high : INT32_MIN);
      e.least = std::min(e.least, traded ? bar.low : INT32_MAX);
    }
    for (long r = from; r < stops; ++r) {
      const int32_t s = values[r];
      const bool value = s != 0 && s != TAValue::kNoValue;
      e.found = e.found || value;
      e.most = std::max(e.most, value ? s : INT32_MIN);
      e.least = std::min(e.least, value ? s : INT32_MAX);
    }
    m_nStopRangeSerial = 0;
  } else {
    const long newest = static_cast<long>(m_vecPriceData.size()) - 1;
    const bool apart = newest >= from && newest < bars;
    const SGathered& g = m_sGathered;
    const std::vector<int64_t>& idle = IdleCounts();
    if (TakeTickPass() && m_nStopRangeSerial == WholePageSerial()) {
      e = {m_nStopOthersHigh, m_nStopOthersLow, m_bStopOthersFound};
    } else if (g.allShown && g.start == m_nPosStart && g.end == m_nPosEnd && g.count == newest + 1 &&
               idle.size() > static_cast<size_t>(newest) && idle[static_cast<size_t>(newest)] == idle[0]) {
      // Every record but the newest traded: the calculation gathered their highs and lows.
      e = {g.high, g.low, true};
      WidenByStops(values, 0, newest, e);
      m_nStopRangeSerial = WholePageSerial();
      m_nStopOthersHigh = e.most;
      m_nStopOthersLow = e.least;
      m_bStopOthersFound = e.found;
    } else {
      WidenByRecords(records, values, from, apart ? newest : bars, e);
      m_nStopRangeSerial = WholePageSerial();
      m_nStopOthersHigh = e.most;
      m_nStopOthersLow = e.least;
      m_bStopOthersFound = e.found;
    }
    if (apart) WidenByRecords(records, values, newest, newest + 1, e);
  }
  m_bRangeKept = e.found;
  long maximum = e.most, minimum = e.least;
  if (e.found && maximum == minimum) {
    maximum += 10;
    minimum -= 10;
  }
  if (!e.found) {
    m_dqSAR.clear();
    maximum = 100;
    minimum = 0;
  }
  m_nRangeMax = maximum;
  m_nRangeMin = minimum;
}

void CTAIndicator_SAR::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  m_nValueDot = GetPriceDot();
  if (m_dqSAR.empty()) {
    if (!ShowsLeftRows()) DrawCaptionItems(dc, {}, CaptionBox());
    return;
  }
  const COLORREF colours[3] = {m_dqKColor[0], m_dqKColor[1], m_dqKColor[2]};
  TAPriceLayers::DrawCandles(*this, dc, colours, 1, m_bHalfLog);
  DrawPriceData(dc);
  dc->SetTextColor(m_crMark);
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const long b = m_nPosStart + k;
    if (b < 0 || b >= static_cast<long>(m_dqSAR.size()) || m_dqSAR[static_cast<size_t>(b)] == TAValue::kNoValue)
      continue;
    const long x = TAPriceLayers::SlotCentreX(*this, k);
    const long y = GetInRectY(m_dqSAR[static_cast<size_t>(b)], 1, m_bHalfLog);
    CRect box(x - 3, y - 2, x + 3, y + 2);
    dc->DrawText("+", &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  std::vector<STACaptionItem> items;
  const long r = m_nPosStart + m_nQueryLinePos;
  if (GetIsQueryLineValiad() && r < static_cast<long>(m_dqSAR.size())) {
    const int32_t v = m_dqSAR[static_cast<size_t>(r)];
    STACaptionItem item;
    item.color = m_crMark;
    item.label.Format("SAR%d", m_nPeriod);
    VeskUtility::NumberFormatA(item.value, static_cast<LONG>(v), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                               1);
    if (r >= 1) item.sign = v < m_dqSAR[static_cast<size_t>(r - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  DrawItems(dc, items);
}
