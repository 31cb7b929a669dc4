#include "TAMoneyFlows.h"

#include "TALaneVectors.h"
#if VESK_TA_WIDE
#include <immintrin.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "HistoryRecords.h"

namespace TAMoneyFlows {

namespace {

// TypicalPrice where the compiler may inline it (the exported one may be interposed).
inline double TypicalOf(const _StTa& bar) { return (static_cast<double>(bar.low) + bar.high + bar.close) / 3; }

// One bar at a time from `k`; returns the typical price of the last bar taken.
double SplitFrom(const _StTa* bars, size_t k, size_t to, double before, double* ups, double* downs) {
  for (; k < to; ++k) {
    const double t = TypicalOf(bars[k]);
    const double flow = t * static_cast<double>(static_cast<uint64_t>(bars[k].volume));
    // Without a branch on the prices, which mispredict: the flow's bits or those of +0; flow -
    // flow is +0, flow - 0 is the flow.
    uint64_t bits = 0;
    std::memcpy(&bits, &flow, sizeof bits);
    bits &= 0 - static_cast<uint64_t>(t > before);
    double up = 0;
    std::memcpy(&up, &bits, sizeof up);
    ups[k] = up;
    downs[k] = flow - up;
    before = t;
  }
  return before;
}

// The baseline's generic vectors (any processor family; SSE2 registers on x86-64).
typedef int32_t QuadWords __attribute__((vector_size(16)));
typedef double PairDoubles __attribute__((vector_size(16)));
typedef double QuadDoubles __attribute__((vector_size(32)));
typedef uint64_t PairCounts __attribute__((vector_size(16)));

// Four bars' high, low and close as lanes (each bar's three lie side by side: one load a bar and
// a transposition), and their volumes' bits two to a vector.
struct SQuadBars {
  QuadWords high, low, close;
  PairCounts v01, v23;
};

[[gnu::always_inline]] inline SQuadBars QuadBars(const _StTa* bars) {
  auto row = [bars](int r) {
    QuadWords v;
    std::memcpy(&v, reinterpret_cast<const char*>(bars + r) + offsetof(_StTa, high), sizeof v);
    return v;
  };
  auto count = [bars](int r) {
    uint64_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(bars + r) + offsetof(_StTa, volume), sizeof v);
    return v;
  };
  const QuadWords r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const QuadWords t0 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5), t1 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
  const QuadWords t2 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7), t3 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
  SQuadBars q;
  q.high = __builtin_shufflevector(t0, t1, 0, 1, 4, 5);
  q.low = __builtin_shufflevector(t0, t1, 2, 3, 6, 7);
  q.close = __builtin_shufflevector(t2, t3, 0, 1, 4, 5);
  q.v01 = PairCounts{count(0), count(1)};
  q.v23 = PairCounts{count(2), count(3)};
  return q;
}

// The doubles of volumes below 2^52, through the exponent, any number of lanes. (By reference:
// the four-lane vectors are wider than the baseline's registers.)
template <class Doubles, class Counts>
[[gnu::always_inline]] inline void VolumeDoubles(const Counts& v, Doubles& out) {
  out = reinterpret_cast<Doubles>(v | (Counts{} + 0x4330000000000000u)) - 0x1p52;
}

// The same for two lanes, as a value.
[[gnu::always_inline]] inline PairDoubles PairVolumes(PairCounts v) {
  PairDoubles out;
  VolumeDoubles(v, out);
  return out;
}

// The split four bars a step in the baseline's vectors: the prices' sums in 32 bits (exact while
// every price lies within 2^29 of 0) take one conversion where the doubles' sums take three and
// two additions, and the divides go two to an instruction. Returns where it stopped (from, where a
// price or a volume lies past those ranges: the one-bar loop then takes every bar); `before`
// becomes the typical price of the last bar taken.
size_t QuadSplit(const _StTa* bars, size_t from, size_t to, double& before, double* ups, double* downs) {
  typedef uint32_t QuadBits __attribute__((vector_size(16)));
  PairDoubles previous = {before, before};
  PairCounts volumes = {};
  QuadBits ranges = {};
  const QuadBits bias = QuadBits{} + (1u << 29);
  auto flows = [](PairDoubles t, PairDoubles earlier, PairCounts v, double* up, double* down) {
    const PairDoubles flow = t * PairVolumes(v);
    const PairDoubles u =
        reinterpret_cast<PairDoubles>(reinterpret_cast<PairCounts>(flow) & reinterpret_cast<PairCounts>(t > earlier));
    const PairDoubles d = flow - u;
    std::memcpy(up, &u, sizeof u);
    std::memcpy(down, &d, sizeof d);
  };
  size_t k = from;
  for (; k + 4 <= to; k += 4) {
    const SQuadBars q = QuadBars(bars + k);
    // In unsigned lanes, which wrap where a price lies outside: a price within 2^29 of 0 leaves
    // bits 30 and 31 of itself plus 2^29 clear, and then the sum is the prices' own.
    const QuadBits high = reinterpret_cast<QuadBits>(q.high), low = reinterpret_cast<QuadBits>(q.low);
    const QuadBits close = reinterpret_cast<QuadBits>(q.close);
    ranges |= (high + bias) | (low + bias) | (close + bias);
    volumes |= q.v01 | q.v23;
    const QuadDoubles sums = __builtin_convertvector(reinterpret_cast<QuadWords>(low + high + close), QuadDoubles);
    const PairDoubles ta = __builtin_shufflevector(sums, sums, 0, 1) / 3;
    const PairDoubles tb = __builtin_shufflevector(sums, sums, 2, 3) / 3;
    // Each lane's bar before: the lane before it, lane 0's the last lane of the step before.
    flows(ta, __builtin_shufflevector(previous, ta, 1, 2), q.v01, ups + k, downs + k);
    flows(tb, __builtin_shufflevector(ta, tb, 1, 2), q.v23, ups + k + 2, downs + k + 2);
    previous = tb;
  }
  if (((volumes[0] | volumes[1]) >> 52) != 0 || TAAnyLane(ranges >> 30)) return from;
  if (k > from) before = previous[1];
  return k;
}

#if VESK_TA_WIDE
bool WideFlowLanes() {
  static const bool vl = __builtin_cpu_supports("avx512vl");
  return vl && TAWideLanes();
}

// Blocks of bars: their price sums and volumes four bars at a time into doubles (a gather across
// the packed records costs more than plain loads and shuffles), then the divides and the rest
// eight to an instruction, the typical price of the bar before each from the lanes themselves.
// Returns where it stopped; `before` becomes the typical price of the last bar taken.
[[gnu::target("avx512f,avx512dq,avx512vl")]] size_t WideSplit(const _StTa* bars, size_t from, size_t to, double& before,
                                                      double* ups, double* downs) {
  constexpr size_t kBlock = 64;
  constexpr int kStride = static_cast<int>(sizeof(_StTa));
  alignas(64) double sums[kBlock];
  alignas(64) double volumes[kBlock];
  const __m512d three = _mm512_set1_pd(3.0);
  __m512d previous = _mm512_set1_pd(before);
  size_t k = from;
  while (k + 8 <= to) {
    const size_t block = (to - k) / 8 * 8 < kBlock ? (to - k) / 8 * 8 : kBlock;
    for (size_t j = 0; j < block; j += 4) {
      // Four records' high, low and close (and what follows) in one load each, turned into a
      // lane a field.
      const char* const at = reinterpret_cast<const char*>(bars + k + j);
      auto prices = [at](int r) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + r * kStride + offsetof(_StTa, high)));
      };
      const __m128i a0 = prices(0), a1 = prices(1), a2 = prices(2), a3 = prices(3);
      const __m128i t0 = _mm_unpacklo_epi32(a0, a1), t1 = _mm_unpacklo_epi32(a2, a3);
      const __m128i t2 = _mm_unpackhi_epi32(a0, a1), t3 = _mm_unpackhi_epi32(a2, a3);
      const __m256d high = _mm256_cvtepi32_pd(_mm_unpacklo_epi64(t0, t1));
      const __m256d low = _mm256_cvtepi32_pd(_mm_unpackhi_epi64(t0, t1));
      const __m256d close = _mm256_cvtepi32_pd(_mm_unpacklo_epi64(t2, t3));
      _mm256_store_pd(sums + j, _mm256_add_pd(_mm256_add_pd(low, high), close));
      auto volume = [at](int r) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + r * kStride + offsetof(_StTa, volume)));
      };
      const __m128i v01 = _mm_unpacklo_epi64(volume(0), volume(1)), v23 = _mm_unpacklo_epi64(volume(2), volume(3));
      _mm256_store_pd(volumes + j, _mm256_cvtepu64_pd(_mm256_set_m128i(v23, v01)));
    }
    for (size_t j = 0; j < block; j += 8) {
      const __m512d t = _mm512_div_pd(_mm512_load_pd(sums + j), three);
      const __m512d flow = _mm512_mul_pd(t, _mm512_load_pd(volumes + j));
      // Lane i's bar before: lane i - 1, lane 0's the last lane of the step before. (The
      // zero-masked form: GCC 12 takes the plain one's undefined source for an uninitialised value.)
      const __m512d shifted = _mm512_castsi512_pd(
          _mm512_maskz_alignr_epi64(0xFF, _mm512_castpd_si512(t), _mm512_castpd_si512(previous), 7));
      const __m512d up = _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(t, shifted, _CMP_GT_OQ), flow);
      _mm512_storeu_pd(ups + k + j, up);
      _mm512_storeu_pd(downs + k + j, _mm512_sub_pd(flow, up));
      previous = t;
    }
    k += block;
  }
  if (k > from) {
    double lanes[8];
    _mm512_storeu_pd(lanes, previous);
    before = lanes[7];
  }
  return k;
}
#endif

double AccumulateFrom(const _StTa* bars, size_t k, size_t to, double sum, double* sums, int64_t* line) {
  for (; k < to; ++k) {
    const _StTa& bar = bars[k];
    const int32_t spread = bar.high - bar.low;
    const int32_t location = 2 * bar.close - bar.high - bar.low;
    // A bar without a spread adds +0, which leaves the sum as it is (it never is -0): no branch
    // on the prices, and the divide waits on nothing.
    const double part = static_cast<double>(location) / (spread != 0 ? spread : 1) *
                        static_cast<double>(static_cast<uint64_t>(bar.volume));
    sum += spread != 0 ? part : 0.0;
    sums[k] = sum;
    line[k] = static_cast<int64_t>(sum);
  }
  return sum;
}

// Four bars' parts a step in the baseline's generic vectors (any processor family; SSE2 registers
// on x86-64): the prices as lanes by QuadBars; the divides two to an instruction, the volumes turned
// into doubles through the exponent (exact below 2^52). The parts of the step ahead are found
// while the chain of additions, which is the line's time, takes this step's.
struct SQuadParts {
  PairDoubles first, second;
};

// The parts of bars[0..3]; `volumes` gathers the volumes' bits (one past 2^52 makes them inexact).
[[gnu::always_inline]] inline SQuadParts QuadParts(const _StTa* bars, PairCounts& volumes) {
  const SQuadBars q = QuadBars(bars);
  const QuadWords spread = q.high - q.low;
  // A bar without a spread adds +0, as in the one-bar loop: its location is taken as 0, and 0 /
  // 1 times a volume (finite, not negative) is +0.
  const QuadWords none = spread == QuadWords{};
  const QuadWords location = ((q.close - q.high) + (q.close - q.low)) & ~none;
  const QuadWords divisor = spread - none;
  volumes |= q.v01 | q.v23;
  // The conversions four lanes wide (two instructions in the baseline, where two lanes take one
  // each through the general registers), split into halves at once.
  const QuadDoubles locations = __builtin_convertvector(location, QuadDoubles);
  const QuadDoubles divisors = __builtin_convertvector(divisor, QuadDoubles);
  SQuadParts parts;
  parts.first = __builtin_shufflevector(locations, locations, 0, 1) / __builtin_shufflevector(divisors, divisors, 0, 1) *
                PairVolumes(q.v01);
  parts.second = __builtin_shufflevector(locations, locations, 2, 3) /
                 __builtin_shufflevector(divisors, divisors, 2, 3) * PairVolumes(q.v23);
  return parts;
}

// Returns where it stopped (from, where a volume lies past the exact range: the one-bar loop then
// takes every bar).
size_t QuadAccumulate(const _StTa* bars, size_t from, size_t to, double& sum, double* sums, int64_t* line) {
  size_t k = from;
  double total = sum;
  PairCounts volumes = {};
  if (k + 8 <= to) {
    SQuadParts next = QuadParts(bars + k, volumes);
    for (;;) {
      const SQuadParts part = next;
      const bool more = k + 8 <= to;
      if (more) next = QuadParts(bars + k + 4, volumes);
      auto add = [&](size_t j, double v) {
        total += v;
        sums[k + j] = total;
        line[k + j] = static_cast<int64_t>(total);
      };
      add(0, part.first[0]);
      add(1, part.first[1]);
      add(2, part.second[0]);
      add(3, part.second[1]);
      k += 4;
      if (!more) break;
    }
  }
  if (((volumes[0] | volumes[1]) >> 52) != 0) return from;
  sum = total;
  return k;
}

#if VESK_TA_WIDE
// Four bars' parts to an instruction, then their additions one by one: the line's time is the
// chain of additions, and the divides, which bound the one-bar loop, run beside it.
[[gnu::target("avx512f,avx512dq,avx512vl")]] size_t WideAccumulate(const _StTa* bars, size_t from, size_t to,
                                                           double& sum, double* sums, int64_t* line) {
  constexpr int kStride = static_cast<int>(sizeof(_StTa));
  const __m256d one = _mm256_set1_pd(1.0);
  double total = sum;
  size_t k = from;
  for (; k + 4 <= to; k += 4) {
    const char* const at = reinterpret_cast<const char*>(bars + k);
    auto prices = [at](int r) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + r * kStride + offsetof(_StTa, high)));
    };
    const __m128i a0 = prices(0), a1 = prices(1), a2 = prices(2), a3 = prices(3);
    const __m128i t0 = _mm_unpacklo_epi32(a0, a1), t1 = _mm_unpacklo_epi32(a2, a3);
    const __m128i t2 = _mm_unpackhi_epi32(a0, a1), t3 = _mm_unpackhi_epi32(a2, a3);
    const __m128i high = _mm_unpacklo_epi64(t0, t1), low = _mm_unpackhi_epi64(t0, t1);
    const __m128i close = _mm_unpacklo_epi64(t2, t3);
    const __m128i spread = _mm_sub_epi32(high, low);
    const __m128i location = _mm_sub_epi32(_mm_sub_epi32(_mm_add_epi32(close, close), high), low);
    const __mmask8 spreads = _mm_cmpneq_epi32_mask(spread, _mm_setzero_si128());
    const __m256d divisor = _mm256_mask_mov_pd(one, spreads, _mm256_cvtepi32_pd(spread));
    auto volume = [at](int r) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + r * kStride + offsetof(_StTa, volume)));
    };
    const __m128i v01 = _mm_unpacklo_epi64(volume(0), volume(1)), v23 = _mm_unpacklo_epi64(volume(2), volume(3));
    const __m256d part = _mm256_maskz_mov_pd(
        spreads, _mm256_mul_pd(_mm256_div_pd(_mm256_cvtepi32_pd(location), divisor),
                               _mm256_cvtepu64_pd(_mm256_set_m128i(v23, v01))));
    alignas(32) double parts[4];
    _mm256_store_pd(parts, part);
    for (int j = 0; j < 4; ++j) {
      total += parts[j];
      sums[k + j] = total;
    }
  }
  // The cut to 64 bits after the chain, eight to an instruction (the same truncation, and the
  // same marker for a sum past the range).
  size_t j = from;
  for (; j + 8 <= k; j += 8) _mm512_storeu_si512(line + j, _mm512_cvttpd_epi64(_mm512_loadu_pd(sums + j)));
  for (; j < k; ++j) line[j] = static_cast<int64_t>(sums[j]);
  sum = total;
  return k;
}

// The same four bars to a step where the processor has AVX2 but not AVX-512, written as vectors
// the compiler gives its registers: the volumes turned into doubles through the exponent
// (exact below 2^52; a larger one stops the step, and the one-bar loops take the rest).
typedef int32_t FlowWords __attribute__((vector_size(16)));
typedef double FlowDoubles __attribute__((vector_size(32)));
typedef uint64_t FlowCounts __attribute__((vector_size(32)));
typedef int64_t FlowMasks __attribute__((vector_size(32)));
constexpr uint64_t kExactVolume = uint64_t{1} << 52;

// The doubles of four 32-bit integers and whether any bit of `bits` is set in `v`, one
// instruction each where the generic forms take four or more.
[[gnu::target("avx2"), gnu::always_inline]] inline FlowDoubles FlowDoublesOf(FlowWords v) {
#if defined(__clang__)
  return __builtin_convertvector(v, FlowDoubles);
#else
  return __builtin_ia32_cvtdq2pd256(v);
#endif
}
[[gnu::target("avx2"), gnu::always_inline]] inline bool AnyBitOf(FlowCounts v, FlowCounts bits) {
#if defined(__clang__)
  return TAAnyLane(v & bits);
#else
  typedef long long FlowQuads __attribute__((vector_size(32)));
  return !__builtin_ia32_ptestz256(reinterpret_cast<FlowQuads>(v), reinterpret_cast<FlowQuads>(bits));
#endif
}

// Four bars' high, low and close as lanes (QuadBars), and their volumes as doubles four wide;
// false where a volume lies past the exact range.
[[gnu::target("avx2"), gnu::always_inline]] inline bool FlowLanes(const _StTa* bars, FlowWords& high, FlowWords& low,
                                                                  FlowWords& close, FlowDoubles& volume) {
  typedef int64_t FlowPair __attribute__((vector_size(16)));
  // Whole vectors, not arrays of them, so that they stay in registers.
  auto count = [bars](int r) {
    FlowPair v;
    std::memcpy(&v, reinterpret_cast<const char*>(bars + r) + offsetof(_StTa, volume), sizeof v);
    return v;
  };
  const SQuadBars prices = QuadBars(bars);
  high = prices.high;
  low = prices.low;
  close = prices.close;
  const FlowPair c01 = __builtin_shufflevector(count(0), count(1), 0, 2);
  const FlowPair c23 = __builtin_shufflevector(count(2), count(3), 0, 2);
  const FlowCounts v = reinterpret_cast<FlowCounts>(__builtin_shufflevector(c01, c23, 0, 1, 2, 3));
  if (AnyBitOf(v, FlowCounts{} + ~(kExactVolume - 1))) return false;
  VolumeDoubles(v, volume);
  return true;
}

// The parts of four bars, false where a volume lies past the exact range.
[[gnu::target("avx2"), gnu::always_inline]] inline bool Avx2FlowParts(const _StTa* bars, FlowDoubles& part) {
  FlowWords high, low, close;
  FlowDoubles volume;
  if (!FlowLanes(bars, high, low, close, volume)) return false;
  const FlowWords spread = high - low;
  const FlowWords spreads = spread != FlowWords{};
  // A bar without a spread adds +0, as in the one-bar loop: its location is taken as 0, and 0 /
  // 1 times a volume (finite, not negative) is +0.
  const FlowWords location = (close + close - high - low) & spreads;
  const FlowDoubles divisor = FlowDoublesOf(spreads ? spread : FlowWords{} + 1);
  part = FlowDoublesOf(location) / divisor * volume;
  return true;
}

// Each step's parts found two steps ahead of their additions: the divides of the steps ahead
// are then under way while the chain adds this step's parts, where in one step they waited
// behind the chain for room in the processor's window. The last steps found and not added are
// left to the one-bar loop with the rest.
[[gnu::target("avx2")]] size_t Avx2Accumulate(const _StTa* bars, size_t from, size_t to, double& sum, double* sums,
                                              int64_t* line) {
  double total = sum;
  size_t k = from;
  FlowDoubles next, after;
  if (k + 8 <= to && Avx2FlowParts(bars + k, next) && Avx2FlowParts(bars + k + 4, after)) {
    for (;;) {
      const FlowDoubles part = next;
      next = after;
      const bool more = k + 12 <= to && Avx2FlowParts(bars + k + 8, after);
      // Lane by lane in record order, the lanes taken from the register (written out: a loop
      // over them goes through memory, and the chain then waits on each load).
      auto add = [&](size_t j, double v) {
        total += v;
        sums[k + j] = total;
        line[k + j] = static_cast<int64_t>(total);
      };
      add(0, part[0]);
      add(1, part[1]);
      add(2, part[2]);
      add(3, part[3]);
      k += 4;
      if (!more) break;
    }
  }
  sum = total;
  return k;
}

[[gnu::target("avx2")]] size_t Avx2Split(const _StTa* bars, size_t from, size_t to, double& before, double* ups,
                                         double* downs) {
  FlowDoubles previous = FlowDoubles{} + before;
  size_t k = from;
  for (; k + 4 <= to; k += 4) {
    FlowWords high, low, close;
    FlowDoubles volume;
    if (!FlowLanes(bars + k, high, low, close, volume)) break;
    const FlowDoubles t = (FlowDoublesOf(low) + FlowDoublesOf(high) + FlowDoublesOf(close)) / 3;
    const FlowDoubles flow = t * volume;
    // Lane i's bar before: lane i - 1, lane 0's the last lane of the step before.
    const FlowDoubles shifted = __builtin_shufflevector(previous, t, 3, 4, 5, 6);
    const FlowDoubles up =
        reinterpret_cast<FlowDoubles>(reinterpret_cast<FlowMasks>(flow) & reinterpret_cast<FlowMasks>(t > shifted));
    std::memcpy(ups + k, &up, sizeof up);
    const FlowDoubles down = flow - up;
    std::memcpy(downs + k, &down, sizeof down);
    previous = t;
  }
  if (k > from) before = previous[3];
  return k;
}
#endif

}  // namespace

double AccumulateLocations(const _StTa* bars, size_t from, size_t to, double sum, double* sums, int64_t* line) {
  size_t k = from;
#if VESK_TA_WIDE
  if (WideFlowLanes() && from < to) k = WideAccumulate(bars, from, to, sum, sums, line);
  else if (TAAvx2Lanes()) k = Avx2Accumulate(bars, from, to, sum, sums, line);
  else
#endif
    k = QuadAccumulate(bars, from, to, sum, sums, line);
  return AccumulateFrom(bars, k, to, sum, sums, line);
}

double TypicalPrice(const _StTa& bar) { return TypicalOf(bar); }

namespace {

// The extremes of sums[0, count), count > 0, L doubles to a vector. The sums are finite (each part
// lies below 2^98), so no lane drops a NaN, and none is -0 (a sum starts at +0 and adds parts):
// which of two equal values a side keeps changes nothing. So each side keeps its own lane where it
// is not passed, the form of the registers' maxima and minima, which then need no copies; four
// vectors a side, whose chains overlap.
template <int L>
[[gnu::always_inline]] inline void SumExtremes(const double* sums, size_t count, double& most, double& least) {
  using Lanes = typename TALaneVectors<L>::D;
  Lanes h0 = Lanes{} + sums[0], h1 = h0, h2 = h0, h3 = h0, l0 = h0, l1 = h0, l2 = h0, l3 = h0;
  auto widen = [](Lanes& high, Lanes& low, const double* at) {
    Lanes a;
    std::memcpy(&a, at, sizeof a);
    high = high > a ? high : a;
    low = low < a ? low : a;
  };
  size_t k = 0;
  for (; k + 4 * L <= count; k += 4 * L) {
    widen(h0, l0, sums + k);
    widen(h1, l1, sums + k + L);
    widen(h2, l2, sums + k + 2 * L);
    widen(h3, l3, sums + k + 3 * L);
  }
  h0 = h0 > h1 ? h0 : h1;
  h2 = h2 > h3 ? h2 : h3;
  h0 = h0 > h2 ? h0 : h2;
  l0 = l0 < l1 ? l0 : l1;
  l2 = l2 < l3 ? l2 : l3;
  l0 = l0 < l2 ? l0 : l2;
  most = h0[0];
  least = l0[0];
  for (int j = 1; j < L; ++j) {
    most = h0[j] > most ? h0[j] : most;
    least = l0[j] < least ? l0[j] : least;
  }
  for (; k < count; ++k) {
    most = sums[k] > most ? sums[k] : most;
    least = sums[k] < least ? sums[k] : least;
  }
}

#if VESK_TA_WIDE
[[gnu::target("avx2")]] void Avx2SumExtremes(const double* sums, size_t count, double& most, double& least) {
  SumExtremes<4>(sums, count, most, least);
}
#endif

}  // namespace

bool WidenBySums(const double* sums, size_t count, int64_t& high, int64_t& low) {
  if (count == 0) return true;
  double most = 0, least = 0;
#if VESK_TA_WIDE
  if (TALanes() >= kTAAvx2Lanes)
    Avx2SumExtremes(sums, count, most, least);
  else
#endif
    SumExtremes<2>(sums, count, most, least);
  // Strictly inside: -2^63 itself cuts to the no-value mark.
  if (!(most < 0x1p63 && least > -0x1p63)) return false;
  const int64_t top = static_cast<int64_t>(most), bottom = static_cast<int64_t>(least);
  high = top > high ? top : high;
  low = bottom < low ? bottom : low;
  return true;
}

void SplitFlows(const _StTa* bars, size_t from, size_t to, double before, double* ups, double* downs) {
  size_t k = from;
#if VESK_TA_WIDE
  if (WideFlowLanes() && from < to) k = WideSplit(bars, from, to, before, ups, downs);
  else if (TAAvx2Lanes()) k = Avx2Split(bars, from, to, before, ups, downs);
  else
#endif
    k = QuadSplit(bars, from, to, before, ups, downs);
  SplitFrom(bars, k, to, before, ups, downs);
}

}  // namespace TAMoneyFlows
