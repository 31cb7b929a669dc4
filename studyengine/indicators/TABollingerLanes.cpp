#include "TABollingerLanes.h"

#include "TALaneVectors.h"
#if VESK_TA_WIDE
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TABollingerLanes {

namespace {

#if VESK_TA_WIDE
#define VESK_BAND_LANES gnu::target("avx512f,avx512dq")

// Half away from zero: the half with the value's sign.
[[VESK_BAND_LANES, gnu::always_inline]] inline __m512d SignedHalf(__m512d v) {
  return _mm512_or_pd(_mm512_set1_pd(0.5), _mm512_and_pd(v, _mm512_set1_pd(-0.0)));
}
[[VESK_BAND_LANES, gnu::always_inline]] inline __m512d Magnitude(__m512d v) {
  return _mm512_andnot_pd(_mm512_set1_pd(-0.0), v);
}
// Where `t`, truncated to `rounded`, lies clear of its rounding edges and of the 32-bit limit:
// the part the truncation cut off lies in [0, 1), its edges at 0 and 1; clear where it is more
// than the margin (half less `room`) from both.
[[VESK_BAND_LANES, gnu::always_inline]] inline __mmask8 Clear(__m512d t, __m256i rounded, __m512d room) {
  const __m512d cut =
      Magnitude(_mm512_sub_pd(Magnitude(_mm512_sub_pd(t, _mm512_maskz_cvtepi32_pd(0xFF, rounded))), _mm512_set1_pd(0.5)));
  return static_cast<__mmask8>(_mm512_cmp_pd_mask(cut, room, _CMP_LT_OQ) &
                               _mm512_cmp_pd_mask(Magnitude(t), _mm512_set1_pd(0x1p31 - 2), _CMP_LT_OQ));
}

// Eight windows to an instruction. The deviation's divide of the defined route costs several
// times the multiply here.
[[VESK_BAND_LANES]] size_t DividelessBands(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo,
                                           const int64_t* squareHi, size_t count, int period, double upper,
                                           double lower, int32_t* middles, int32_t* uppers, int32_t* lowers,
                                           uint8_t* undecided) {
  const __m512d n = _mm512_set1_pd(period);
  const __m512d rootInverse = _mm512_set1_pd(1.0 / std::sqrt(static_cast<double>(period)));
  const __m512d up = _mm512_set1_pd(upper), down = _mm512_set1_pd(lower);
  const __m512d reach = _mm512_set1_pd(std::fabs(upper) + std::fabs(lower));
  const __m512d half = _mm512_set1_pd(0.5), one = _mm512_set1_pd(1.0), two = _mm512_set1_pd(2.0);
  const __m512d tiny = _mm512_set1_pd(0x1p-40);
  size_t p = 0;
  for (; p + 8 <= count; p += 8) {
    // The sums' differences as integers first: each below 2^53, so exact in doubles.
    const __m512d s = _mm512_cvtepi64_pd(_mm512_sub_epi64(_mm512_loadu_si512(static_cast<const void*>(sumHi + p)),
                                                          _mm512_loadu_si512(static_cast<const void*>(sumLo + p))));
    const __m512d q = _mm512_cvtepi64_pd(_mm512_sub_epi64(_mm512_loadu_si512(static_cast<const void*>(squareHi + p)),
                                                          _mm512_loadu_si512(static_cast<const void*>(squareLo + p))));
    // The mean divided, as defined: a window's mean lies on a rounding edge often (a sum of
    // closes that is an odd multiple of half the period), which a product would not tell.
    const __m512d mean = _mm512_div_pd(s, n);
    const __m512d tm = _mm512_add_pd(mean, SignedHalf(mean));
    const __m256i middle = _mm512_maskz_cvttpd_epi32(0xFF, tm);
    const __m512d m = _mm512_maskz_cvtepi32_pd(0xFF, middle);
    // The squared deviations around the middle: every term an integer below 2^53, exact.
    const __m512d deviations = _mm512_add_pd(_mm512_sub_pd(q, _mm512_mul_pd(_mm512_mul_pd(two, m), s)),
                                             _mm512_mul_pd(_mm512_mul_pd(n, m), m));
    const __m512d sd = _mm512_mul_pd(_mm512_maskz_sqrt_pd(0xFF, deviations), rootInverse);
    const __m512d margin =
        _mm512_mul_pd(_mm512_add_pd(_mm512_add_pd(Magnitude(mean), _mm512_mul_pd(sd, reach)), one), tiny);
    const __m512d high = _mm512_add_pd(mean, _mm512_mul_pd(sd, up));
    const __m512d low = _mm512_sub_pd(mean, _mm512_mul_pd(sd, down));
    const __m512d th = _mm512_add_pd(high, SignedHalf(high)), tl = _mm512_add_pd(low, SignedHalf(low));
    const __m256i rh = _mm512_maskz_cvttpd_epi32(0xFF, th), rl = _mm512_maskz_cvttpd_epi32(0xFF, tl);
    const __m512d room = _mm512_sub_pd(half, margin);
    // The middle is the defined mean rounded: only its 32-bit limit is asked.
    const __mmask8 kept = _mm512_cmp_pd_mask(Magnitude(tm), _mm512_set1_pd(0x1p31 - 2), _CMP_LT_OQ) &
                          Clear(th, rh, room) & Clear(tl, rl, room);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(middles + p), middle);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(uppers + p), rh);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lowers + p), rl);
    std::memset(undecided + p, 0, 8);
    if (kept != 0xFF) [[unlikely]]
      for (int k = 0; k < 8; ++k) undecided[p + static_cast<size_t>(k)] = (kept >> k & 1) == 0;
  }
  return p;
}

// Eight records to an instruction: the squares summed up the register in three shifted adds,
// then the running total of the groups before added to all eight.
[[VESK_BAND_LANES]] size_t SquareLanes(const int64_t* sums, size_t count, int64_t* out, uint64_t& running,
                                       int64_t& largest) {
  const __m512i zero = _mm512_setzero_si512(), last = _mm512_set1_epi64(7);
  __m512i total = _mm512_set1_epi64(static_cast<int64_t>(running)), most = zero;
  size_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m512i close = _mm512_sub_epi64(_mm512_loadu_si512(static_cast<const void*>(sums + k + 1)),
                                           _mm512_loadu_si512(static_cast<const void*>(sums + k)));
    most = _mm512_maskz_max_epi64(0xFF, most, _mm512_maskz_abs_epi64(0xFF, close));
    __m512i x = _mm512_maskz_mullo_epi64(0xFF, close, close);
    x = _mm512_add_epi64(x, _mm512_maskz_alignr_epi64(0xFE, x, zero, 7));
    x = _mm512_add_epi64(x, _mm512_maskz_alignr_epi64(0xFC, x, zero, 6));
    x = _mm512_add_epi64(x, _mm512_maskz_alignr_epi64(0xF0, x, zero, 4));
    x = _mm512_add_epi64(x, total);
    _mm512_storeu_si512(static_cast<void*>(out + k + 1), x);
    total = _mm512_maskz_permutexvar_epi64(0xFF, last, x);
  }
  if (k == 0) return 0;
  running = static_cast<uint64_t>(out[k]);
  int64_t lanes[8];
  _mm512_storeu_si512(static_cast<void*>(lanes), most);
  largest = std::max(largest, *std::max_element(lanes, lanes + 8));
  return k;
}

#undef VESK_BAND_LANES

// SquareLanes in 4 lanes, for the processors with AVX2 but not AVX-512: the closes fit in 32
// bits, so their magnitudes and squares come from the low halves of the lanes.
typedef int32_t SquareWords __attribute__((vector_size(32)));
typedef uint32_t SquareUWords __attribute__((vector_size(32)));
typedef uint64_t SquareQuads __attribute__((vector_size(32)));

[[gnu::target("avx2")]] size_t Avx2SquareLanes(const int64_t* sums, size_t count, int64_t* out, uint64_t& running,
                                               int64_t& largest) {
  const SquareQuads zero = {};
  SquareQuads total = zero + running;
  SquareUWords most = {};
  size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    SquareQuads hi, lo;
    std::memcpy(&hi, sums + k + 1, sizeof hi);
    std::memcpy(&lo, sums + k, sizeof lo);
    const SquareUWords words = reinterpret_cast<SquareUWords>(hi - lo);
    const SquareUWords sign = reinterpret_cast<SquareUWords>(reinterpret_cast<SquareWords>(words) >> 31);
    const SquareUWords magnitude = (words ^ sign) - sign;
    most = magnitude > most ? magnitude : most;
#if defined(__clang__)
    const SquareQuads closes = __builtin_convertvector(
        __builtin_shufflevector(reinterpret_cast<SquareWords>(words), reinterpret_cast<SquareWords>(words), 0, 2, 4, 6),
        SquareQuads);
    SquareQuads x = closes * closes;
#else
    SquareQuads x = reinterpret_cast<SquareQuads>(
        __builtin_ia32_pmuldq256(reinterpret_cast<SquareWords>(words), reinterpret_cast<SquareWords>(words)));
#endif
    // Summed up the register in two shifted adds, then the total of the groups before.
    x += __builtin_shufflevector(zero, x, 3, 4, 5, 6);
    x += __builtin_shufflevector(zero, x, 2, 3, 4, 5);
    x += total;
    std::memcpy(out + k + 1, &x, sizeof x);
    total = __builtin_shufflevector(x, x, 3, 3, 3, 3);
  }
  if (k == 0) return 0;
  running = static_cast<uint64_t>(out[k]);
  for (int lane = 0; lane < 8; lane += 2) largest = std::max(largest, static_cast<int64_t>(most[lane]));
  return k;
}
#endif

}  // namespace

size_t RunningSquares(const int64_t* sums, size_t count, int64_t* out, uint64_t& running, int64_t& largest) {
#if VESK_TA_WIDE
  if (TAWideRatioLanes()) return SquareLanes(sums, count, out, running, largest);
  if (TAAvx2Lanes()) return Avx2SquareLanes(sums, count, out, running, largest);
#endif
  return 0;
}

size_t BollingerWindows(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo, const int64_t* squareHi,
                        size_t count, int period, double upper, double lower, int32_t* middles, int32_t* uppers,
                        int32_t* lowers, uint8_t* undecided) {
#if VESK_TA_WIDE
  if (period >= 1 && TAWideRatioLanes())
    return DividelessBands(sumLo, sumHi, squareLo, squareHi, count, period, upper, lower, middles, uppers, lowers,
                           undecided);
#endif
  return 0;
}

}  // namespace TABollingerLanes
