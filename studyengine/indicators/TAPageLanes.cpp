#include "TAPageLanes.h"

#include <cstddef>
#include <cstring>

#include "TALaneVectors.h"
#if VESK_TA_WIDE
#include <immintrin.h>
#endif

#include "HistoryRecords.h"
#include "TALaneVectors.h"
#include "TAValueSeries.h"
#include "TAWindowMeans.h"

namespace TAPageLanes {

namespace {

typedef int32_t PageLanes __attribute__((vector_size(16)));
typedef uint32_t PageUnsignedLanes __attribute__((vector_size(16)));

// WindowAverages `L` windows to a step in generic vectors: the quotient of a 32-bit sum by the
// double divide truncated, which never rounds across an integer, so it is the integer division's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <int L>
[[gnu::always_inline]] inline size_t AverageLanes(const int64_t* sums, const int64_t* missing, size_t lo, size_t hi,
                                                  size_t count, int32_t m, int32_t none, int32_t* out) {
  using Doubles = typename TALaneVectors<L>::D;
  using Counts = typename TALaneVectors<L>::I;
  using Words = typename TALaneVectors<L>::W;
  const Doubles length = Doubles{} + static_cast<double>(m);
  const Words empty = Words{} + none, least = Words{} + INT32_MIN;
  size_t p = 0;
  for (; p + L <= count; p += L) {
    Counts sumHi, sumLo, missingHi, missingLo;
    std::memcpy(&sumHi, sums + hi + p, sizeof sumHi);
    std::memcpy(&sumLo, sums + lo + p, sizeof sumLo);
    std::memcpy(&missingHi, missing + hi + p, sizeof missingHi);
    std::memcpy(&missingLo, missing + lo + p, sizeof missingLo);
    // Cut to 32 bits as 32-bit arithmetic would leave it; the counts compared as 32-bit
    // differences (two counts of records never differ by a multiple of 2^32).
    const Words cut = __builtin_convertvector(sumHi - sumLo, Words);
    const Words q = __builtin_convertvector(__builtin_convertvector(cut, Doubles) / length, Words);
    const Words whole = __builtin_convertvector(missingHi - missingLo, Words) == Words{};
    const Words v = whole & (cut != least) ? q : empty;
    std::memcpy(out + p, &v, sizeof v);
  }
  return p;
}
#pragma GCC diagnostic pop

[[gnu::always_inline]] inline bool AnyPageLane(PageLanes mask) {
  uint64_t words[2];
  std::memcpy(words, &mask, sizeof words);
  return (words[0] | words[1]) != 0;
}

// WilliamsValues four windows to a step in generic vectors (the registers of the caller's target,
// else the baseline's on any processor family): the window's extremes by maxima and minima of the
// records' lanes in `Chains` chains a side (two where a step, which waits for the one before, takes
// the baseline's compare and three logical steps), the quotient in doubles (exact, as
// TruncatedQuotient's), and one past 32 bits (which the conversion marks with INT32_MIN, or
// saturates where a processor family does) cut from its 64-bit truncation lane by lane.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <int Chains>
[[gnu::always_inline]] inline size_t WilliamsLanes(const int32_t* highs, const int32_t* lows, const int32_t* closes,
                                                   const int64_t* idle, size_t firstEnd, size_t count, long n,
                                                   int32_t none, int32_t* out) {
  typedef double Doubles __attribute__((vector_size(32)));
  typedef int64_t Counts __attribute__((vector_size(32)));
  const Doubles scale = Doubles{} + 10000.0;
  const PageLanes empty = PageLanes{} + none, least = PageLanes{} + INT32_MIN, most = PageLanes{} + INT32_MAX;
  const size_t back = static_cast<size_t>(n - 1);
  auto load = [](const int32_t* at) {
    PageLanes v;
    std::memcpy(&v, at, sizeof v);
    return v;
  };
  size_t p = 0;
  for (; p + 4 <= count; p += 4) {
    const size_t e = firstEnd + p;
    PageLanes h = load(highs + e), l = load(lows + e), h2 = h, l2 = l;
    size_t d = 1;
    for (; Chains == 2 && d + 1 <= back; d += 2) {
      const PageLanes xh = load(highs + e - d), xl = load(lows + e - d);
      const PageLanes yh = load(highs + e - d - 1), yl = load(lows + e - d - 1);
      h = xh > h ? xh : h;
      l = xl < l ? xl : l;
      h2 = yh > h2 ? yh : h2;
      l2 = yl < l2 ? yl : l2;
    }
    for (; d <= back; ++d) {
      const PageLanes xh = load(highs + e - d), xl = load(lows + e - d);
      h = xh > h ? xh : h;
      l = xl < l ? xl : l;
    }
    if constexpr (Chains == 2) {
      h = h2 > h ? h2 : h;
      l = l2 < l ? l2 : l;
    }
    const PageLanes c = load(closes + e);
    const Doubles hd = __builtin_convertvector(h, Doubles), ld = __builtin_convertvector(l, Doubles);
    const Doubles quotient = (hd - __builtin_convertvector(c, Doubles)) * scale / (hd - ld);
    const PageLanes q = __builtin_convertvector(quotient, PageLanes);
    Counts now, then;
    std::memcpy(&now, idle + e + 1, sizeof now);
    std::memcpy(&then, idle + e - back, sizeof then);
    const PageLanes busy = __builtin_convertvector(now == then, PageLanes);
    const PageLanes kept = busy & (h != l);
    const PageLanes v = kept ? -q : empty;
    std::memcpy(out + p, &v, sizeof v);
    if (AnyPageLane(kept & ((q == least) | (q == most)))) [[unlikely]]
      for (int k = 0; k < 4; ++k)
        if (kept[k] && (q[k] == INT32_MIN || q[k] == INT32_MAX))
          out[p + static_cast<size_t>(k)] =
              static_cast<int32_t>(static_cast<uint32_t>(0 - static_cast<uint64_t>(static_cast<int64_t>(quotient[k]))));
  }
  return p;
}
#pragma GCC diagnostic pop

// Four bars at a time: each bar's high, low and close lie side by side, so one load a bar and a
// transposition give the three as lanes. Where the high is not below the low the largest of the
// three differences is the span from the lower of the low and the close before to the higher of
// the high and that close.
[[gnu::always_inline]] inline long TrueRangeLanes(const _StTa* bars, long from, long to, int32_t none, int32_t* out) {
  const PageLanes zero = {}, empty = zero + none;
  PageLanes before = zero + bars[from - 1].close;
  long j = from;
  for (; j + 4 <= to; j += 4) {
    PageLanes rows[4];
    for (int k = 0; k < 4; ++k) std::memcpy(&rows[k], reinterpret_cast<const char*>(bars + j + k) + offsetof(_StTa, high), sizeof rows[k]);
    const PageLanes pairs01 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 1, 5);
    const PageLanes pairs23 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 1, 5);
    const PageLanes rest01 = __builtin_shufflevector(rows[0], rows[1], 2, 6, 3, 7);
    const PageLanes rest23 = __builtin_shufflevector(rows[2], rows[3], 2, 6, 3, 7);
    const PageLanes h = __builtin_shufflevector(pairs01, pairs23, 0, 1, 4, 5);
    const PageLanes l = __builtin_shufflevector(pairs01, pairs23, 2, 3, 6, 7);
    const PageLanes c = __builtin_shufflevector(rest01, rest23, 0, 1, 4, 5);
    const PageLanes p = __builtin_shufflevector(before, c, 3, 4, 5, 6);
    if (AnyPageLane(h < l)) break;
    const PageLanes top = h > p ? h : p, bottom = l < p ? l : p;
    const PageLanes range = reinterpret_cast<PageLanes>(reinterpret_cast<PageUnsignedLanes>(top) - reinterpret_cast<PageUnsignedLanes>(bottom));
    const PageLanes v = ((h == zero) | (l == zero)) ? empty : range;
    std::memcpy(out + j, &v, sizeof v);
    before = c;
  }
  return j;
}

#if VESK_TA_WIDE
[[gnu::target("sse4.1")]] long TrueRangesSse41(const _StTa* bars, long from, long to, int32_t none, int32_t* out) {
  return TrueRangeLanes(bars, from, to, none, out);
}

[[gnu::target("avx512f,avx512dq")]] size_t WideWindowAverages(const int64_t* sums, const int64_t* missing, size_t lo,
                                                            size_t hi, size_t count, int32_t m, int32_t none,
                                                            int32_t* out) {
  // A 32-bit sum and the length are exact doubles, and their double quotient lies within 1 / m
  // of the true one: truncated, it is the integer quotient.
  const __m512d length = _mm512_set1_pd(static_cast<double>(m));
  const __m256i least = _mm256_set1_epi32(INT32_MIN), empty = _mm256_set1_epi32(none);
  size_t p = 0;
  for (; p + 8 <= count; p += 8) {
    const __m512i sum = _mm512_sub_epi64(_mm512_loadu_si512(sums + hi + p), _mm512_loadu_si512(sums + lo + p));
    const __mmask8 whole = _mm512_cmpeq_epi64_mask(_mm512_loadu_si512(missing + hi + p), _mm512_loadu_si512(missing + lo + p));
    // Cut to 32 bits as 32-bit arithmetic would leave it.
    const __m256i cut = _mm512_maskz_cvtepi64_epi32(0xFF, sum);
    const __m256i q = _mm512_maskz_cvttpd_epi32(0xFF, _mm512_div_pd(_mm512_maskz_cvtepi32_pd(0xFF, cut), length));
    const __m256i v = _mm256_blendv_epi8(q, empty, _mm256_cmpeq_epi32(cut, least));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + p), _mm512_maskz_cvtepi64_epi32(0xFF, _mm512_mask_mov_epi64(
        _mm512_set1_epi64(none), whole, _mm512_maskz_cvtepi32_epi64(0xFF, v))));
  }
  return p;
}

[[gnu::target("avx512f,avx512dq")]] size_t WideRisingShares(const int64_t* rising, const int64_t* idle, size_t lo,
                                                          size_t hi, size_t count, long n, int32_t none, int32_t* out) {
  // The counts lie below 2^31: up * 10000 and n are exact doubles.
  const __m512d length = _mm512_set1_pd(static_cast<double>(n)), scale = _mm512_set1_pd(10000.0);
  const __m512i empty = _mm512_set1_epi64(none);
  size_t p = 0;
  for (; p + 8 <= count; p += 8) {
    const __m512i up = _mm512_sub_epi64(_mm512_loadu_si512(rising + hi + p), _mm512_loadu_si512(rising + lo + p));
    const __mmask8 busy = _mm512_cmpeq_epi64_mask(_mm512_loadu_si512(idle + hi + p), _mm512_loadu_si512(idle + lo + p));
    const __m512i share = _mm512_cvttpd_epi64(_mm512_div_pd(_mm512_mul_pd(_mm512_cvtepi64_pd(up), scale), length));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + p),
                        _mm512_maskz_cvtepi64_epi32(0xFF, _mm512_mask_mov_epi64(empty, busy, share)));
  }
  return p;
}

[[gnu::target("avx512f,avx512dq")]] size_t WideWilliamsValues(const int32_t* highs, const int32_t* lows,
                                                            const int32_t* closes, const int64_t* idle,
                                                            size_t firstEnd, size_t count, long n, int32_t none,
                                                            int32_t* out) {
  // The differences lie within 2^33 and their product by 10000 within 2^47: exact doubles, and
  // the double quotient truncated is TruncatedQuotient's.
  const __m512d scale = _mm512_set1_pd(10000.0);
  const __m512i empty = _mm512_set1_epi64(none), zero = _mm512_setzero_si512();
  const size_t back = static_cast<size_t>(n - 1);
  size_t p = 0;
  for (; p + 8 <= count; p += 8) {
    const size_t e = firstEnd + p;
    __m256i h = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(highs + e));
    __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lows + e));
    for (size_t d = 1; d <= back; ++d) {
      h = _mm256_max_epi32(h, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(highs + e - d)));
      l = _mm256_min_epi32(l, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lows + e - d)));
    }
    const __m512d hd = _mm512_maskz_cvtepi32_pd(0xFF, h), ld = _mm512_maskz_cvtepi32_pd(0xFF, l);
    const __m512d cd = _mm512_maskz_cvtepi32_pd(0xFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(closes + e)));
    const __m512d quotient = _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(hd, cd), scale), _mm512_sub_pd(hd, ld));
    const __m512i value = _mm512_sub_epi64(zero, _mm512_cvttpd_epi64(quotient));
    const __mmask8 busy = _mm512_cmpeq_epi64_mask(_mm512_loadu_si512(idle + e + 1), _mm512_loadu_si512(idle + e - back));
    const __mmask8 spread = _mm512_cmp_pd_mask(hd, ld, _CMP_NEQ_OQ);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + p),
                        _mm512_maskz_cvtepi64_epi32(0xFF, _mm512_mask_mov_epi64(empty, busy & spread, value)));
  }
  return p;
}

// The same four windows to an instruction where the processor has AVX2 but not AVX-512.
[[gnu::target("avx2")]] size_t Avx2WilliamsValues(const int32_t* highs, const int32_t* lows, const int32_t* closes,
                                                  const int64_t* idle, size_t firstEnd, size_t count, long n,
                                                  int32_t none, int32_t* out) {
  return WilliamsLanes<1>(highs, lows, closes, idle, firstEnd, count, n, none, out);
}

// The same with SSE4.1's lane maxima and minima.
[[gnu::target("sse4.1")]] size_t Sse41WilliamsValues(const int32_t* highs, const int32_t* lows, const int32_t* closes,
                                                     const int64_t* idle, size_t firstEnd, size_t count, long n,
                                                     int32_t none, int32_t* out) {
  return WilliamsLanes<1>(highs, lows, closes, idle, firstEnd, count, n, none, out);
}

// WindowAverages four windows to an instruction where the processor has AVX2 but not AVX-512.
[[gnu::target("avx2")]] size_t Avx2WindowAverages(const int64_t* sums, const int64_t* missing, size_t lo, size_t hi,
                                                  size_t count, int32_t m, int32_t none, int32_t* out) {
  return AverageLanes<4>(sums, missing, lo, hi, count, m, none, out);
}

[[gnu::target("avx512f,avx512dq")]] size_t WideRelativeStrengths(const double* gainsAndLosses, size_t count,
                                                               int32_t* out) {
  const __m512i evens = _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14), odds = _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15);
  const __m512d hundred = _mm512_set1_pd(100.0), zero = _mm512_setzero_pd();
  size_t p = 0;
  for (; p + 8 <= count; p += 8) {
    const __m512d a = _mm512_loadu_pd(gainsAndLosses + 2 * p), b = _mm512_loadu_pd(gainsAndLosses + 2 * p + 8);
    const __m512d up = _mm512_permutex2var_pd(a, evens, b), down = _mm512_permutex2var_pd(a, odds, b);
    const __m512d both = _mm512_add_pd(up, down);
    const __m512d share = _mm512_mul_pd(hundred, _mm512_div_pd(_mm512_mul_pd(hundred, up), both));
    const __mmask8 moved = _mm512_cmp_pd_mask(both, zero, _CMP_NEQ_UQ);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + p), _mm512_maskz_cvttpd_epi32(moved, share));
  }
  return p;
}
#endif

// WindowAverages four windows to a step in generic vectors (any processor family; SSE2 registers
// on x86-64) without a divide, which bounds the pass on two lanes: the quotient of a sum within 32
// bits (then its own cut) as the window means find the truncated quotient, from the product with
// 1/m moved (m - 1) / 2m toward zero, whose nearest integer through 1.5 * 2^52 it is (the sums'
// doubles lie far inside that form's 2^50). Where a sum lies past 32 bits the windows from the
// first go one by one.
size_t QuadWindowAverages(const int64_t* sums, const int64_t* missing, size_t lo, size_t hi, size_t count, int32_t m,
                          int32_t none, int32_t* out) {
  using D = TALaneVectors<2>::D;
  using I = TALaneVectors<2>::I;
  using U = TALaneVectors<2>::U;
  using W = TALaneVectors<2>::W4;
  constexpr double kMagic = 0x1.8p52;
  constexpr int64_t kMagicBits = 0x4338000000000000;
  const double dm = static_cast<double>(m);
  const D reciprocal = D{} + 1.0 / dm, magic = D{} + kMagic;
  const I toward = __builtin_bit_cast(I, D{} - (0.5 - 0.5 / dm)), sign = I{} + INT64_MIN;
  const I bias = I{} + (int64_t{1} << 31);
  const W empty = W{} + none, least = W{} + INT32_MIN;
  auto load = [](const int64_t* at) {
    I v;
    std::memcpy(&v, at, sizeof v);
    return v;
  };
  auto quotient = [&](I d) {
    const D x = __builtin_bit_cast(D, d + kMagicBits) - kMagic;
    return __builtin_bit_cast(I, x * reciprocal + __builtin_bit_cast(D, toward ^ (__builtin_bit_cast(I, x) & sign)) + magic);
  };
  // The low words of two pairs.
  auto words = [](I a, I b) { return __builtin_shufflevector(__builtin_bit_cast(W, a), __builtin_bit_cast(W, b), 0, 2, 4, 6); };
  // Every sum within 32 bits leaves d + 2^31 below 2^32, and so their union.
  I spread = {};
  size_t p = 0;
  for (; p + 4 <= count; p += 4) {
    const I d0 = load(sums + hi + p) - load(sums + lo + p), d1 = load(sums + hi + p + 2) - load(sums + lo + p + 2);
    const I gone0 = load(missing + hi + p) - load(missing + lo + p);
    const I gone1 = load(missing + hi + p + 2) - load(missing + lo + p + 2);
    spread |= (d0 + bias) | (d1 + bias);
    const W cut = words(d0, d1);
    const W v = (words(gone0, gone1) == W{}) & (cut != least) ? words(quotient(d0), quotient(d1)) : empty;
    std::memcpy(out + p, &v, sizeof v);
  }
  if (TAAnyLane(__builtin_bit_cast(U, spread) >> 32)) [[unlikely]]
    for (size_t k = 0; k < p; ++k) {
      const int32_t c = static_cast<int32_t>(static_cast<uint32_t>(sums[hi + k] - sums[lo + k]));
      out[k] = missing[hi + k] != missing[lo + k] || c == INT32_MIN ? none
                                                                    : static_cast<int32_t>(TAValue::TruncatedQuotient(c, m));
    }
  return p;
}

}  // namespace

void AddSlots(TALineLanes::CPageExtremes& extremes, const int32_t* v, long count) {
  const long apart = extremes.Apart();
  const long cut = apart >= 0 && apart < count ? apart : count;
  int32_t found[2] = {INT32_MIN, INT32_MAX};
  if (cut > 0) TAWindowMeans::WidenByValues(v, static_cast<size_t>(cut), found[0], found[1]);
  if (cut + 1 < count) TAWindowMeans::WidenByValues(v + cut + 1, static_cast<size_t>(count - cut - 1), found[0], found[1]);
  // The highest and lowest value found (or the two marks, which every scan passes over) taken in
  // as two slots of a page of their own.
  TALineLanes::CPageExtremes gathered;
  gathered.Begin(-1);
  gathered.AddSlots(found, 2);
  extremes.Merge(gathered);
}

long TrueRanges(const _StTa* bars, long from, long to, int32_t none, int32_t* out) {
#if VESK_TA_WIDE
  if (TASse41()) return TrueRangesSse41(bars, from, to, none, out);
  if (TAAnyLanes()) return TrueRangeLanes(bars, from, to, none, out);
#endif
  return from;
}

size_t WindowAverages(const int64_t* sums, const int64_t* missing, size_t lo, size_t hi, size_t count, int32_t m,
                      int32_t none, int32_t* out) {
  if (m < 1) return 0;
#if VESK_TA_WIDE
  if (TAWideRatioLanes()) return WideWindowAverages(sums, missing, lo, hi, count, m, none, out);
  if (TAAvx2Lanes()) return Avx2WindowAverages(sums, missing, lo, hi, count, m, none, out);
#endif
  return QuadWindowAverages(sums, missing, lo, hi, count, m, none, out);
}

size_t RelativeStrengths(const double* gainsAndLosses, size_t count, int32_t* out) {
#if VESK_TA_WIDE
  if (TAWideRatioLanes()) return WideRelativeStrengths(gainsAndLosses, count, out);
#endif
  return 0;
}

size_t WilliamsValues(const int32_t* highs, const int32_t* lows, const int32_t* closes, const int64_t* idle,
                      size_t firstEnd, size_t count, long n, int32_t none, int32_t* out) {
  if (n < 1 || n > kWilliamsLanesMost) return 0;
#if VESK_TA_WIDE
  if (TAWideRatioLanes()) return WideWilliamsValues(highs, lows, closes, idle, firstEnd, count, n, none, out);
  if (TAAvx2Lanes()) return Avx2WilliamsValues(highs, lows, closes, idle, firstEnd, count, n, none, out);
  if (TASse41()) return Sse41WilliamsValues(highs, lows, closes, idle, firstEnd, count, n, none, out);
#endif
  return WilliamsLanes<2>(highs, lows, closes, idle, firstEnd, count, n, none, out);
}

size_t RisingShares(const int64_t* rising, const int64_t* idle, size_t lo, size_t hi, size_t count, long n, int32_t none,
                    int32_t* out) {
#if VESK_TA_WIDE
  if (TAWideRatioLanes() && n >= 1) return WideRisingShares(rising, idle, lo, hi, count, n, none, out);
#endif
  return 0;
}

}  // namespace TAPageLanes
