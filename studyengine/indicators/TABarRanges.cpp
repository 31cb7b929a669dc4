#include "TABarRanges.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "TALaneVectors.h"
#if VESK_TA_WIDE
#include <immintrin.h>
#endif

namespace TABarRanges {

namespace {

#if VESK_TA_WIDE
// Bars j .. count - 1 (j at least 1) eight at a time, their prices gathered across the packed
// records; returns the first bar left. (The zero-masked forms: the plain ones start from an
// undefined register, which this compiler's headers warn of.)
[[gnu::target("avx512f")]] size_t WideRangeSums(const _StTa* bars, size_t j, size_t count, int64_t* sums) {
  constexpr int kStride = static_cast<int>(sizeof(_StTa));
  constexpr __mmask8 kAll = 0xFF;
  const __m256i at = _mm256_setr_epi32(0, kStride, 2 * kStride, 3 * kStride, 4 * kStride, 5 * kStride, 6 * kStride,
                                       7 * kStride);
  int64_t total = sums[j];
  alignas(64) int64_t ranges[8];
  for (; j + 8 <= count; j += 8) {
    const char* base = reinterpret_cast<const char*>(bars + j);
    const __m512i h = _mm512_maskz_cvtepi32_epi64(
        kAll, _mm256_i32gather_epi32(reinterpret_cast<const int*>(base + offsetof(_StTa, high)), at, 1));
    const __m512i l = _mm512_maskz_cvtepi32_epi64(
        kAll, _mm256_i32gather_epi32(reinterpret_cast<const int*>(base + offsetof(_StTa, low)), at, 1));
    const __m512i cp = _mm512_maskz_cvtepi32_epi64(
        kAll, _mm256_i32gather_epi32(reinterpret_cast<const int*>(base - kStride + offsetof(_StTa, close)), at, 1));
    const __m512i up = _mm512_maskz_abs_epi64(kAll, _mm512_sub_epi64(h, cp));
    const __m512i down = _mm512_maskz_abs_epi64(kAll, _mm512_sub_epi64(l, cp));
    const __m512i range =
        _mm512_maskz_max_epi64(kAll, _mm512_sub_epi64(h, l), _mm512_maskz_max_epi64(kAll, up, down));
    const __mmask8 priced = _mm512_test_epi64_mask(h, h) & _mm512_test_epi64_mask(l, l);
    _mm512_store_si512(ranges, _mm512_maskz_mov_epi64(priced, range));
    for (size_t k = 0; k < 8; ++k) {
      total += ranges[k];
      sums[j + k + 1] = total;
    }
  }
  return j;
}

// The same four bars to a step where the processor has AVX2 but not AVX-512, written as vectors
// the compiler gives its registers: each bar's high, low and close lie side by side, so one load
// a bar and a transposition give the three as lanes.
[[gnu::target("avx2")]] size_t Avx2RangeSums(const _StTa* bars, size_t j, size_t count, int64_t* sums) {
  typedef int32_t Words __attribute__((vector_size(16)));
  typedef int64_t Wide __attribute__((vector_size(32)));
  auto row = [bars](size_t r) {
    Words v;
    std::memcpy(&v, reinterpret_cast<const char*>(bars + r) + offsetof(_StTa, high), sizeof v);
    return v;
  };
  const Wide zero = {};
  Words before = Words{} + bars[j - 1].close;
  int64_t total = sums[j];
  for (; j + 4 <= count; j += 4) {
    const Words r0 = row(j), r1 = row(j + 1), r2 = row(j + 2), r3 = row(j + 3);
    const Words pairs01 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
    const Words pairs23 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
    const Words rest01 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
    const Words rest23 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
    const Words h32 = __builtin_shufflevector(pairs01, pairs23, 0, 1, 4, 5);
    const Words l32 = __builtin_shufflevector(pairs01, pairs23, 2, 3, 6, 7);
    const Words c32 = __builtin_shufflevector(rest01, rest23, 0, 1, 4, 5);
    const Words p32 = __builtin_shufflevector(before, c32, 3, 4, 5, 6);
    before = c32;
    const Wide h = __builtin_convertvector(h32, Wide), l = __builtin_convertvector(l32, Wide);
    const Wide cp = __builtin_convertvector(p32, Wide);
    Wide up = h - cp, down = l - cp;
    up = up < zero ? -up : up;
    down = down < zero ? -down : down;
    Wide range = h - l;
    range = up > range ? up : range;
    range = down > range ? down : range;
    range &= (h != zero) & (l != zero);
    for (int k = 0; k < 4; ++k) {
      total += range[k];
      sums[j + static_cast<size_t>(k) + 1] = total;
    }
  }
  return j;
}
#endif

}  // namespace

void RangeSums(const _StTa* bars, size_t from, size_t count, int64_t* sums) {
  size_t j = from;
  if (j == 0 && count > 0) {
    sums[1] = sums[0];
    j = 1;
  }
#if VESK_TA_WIDE
  if (TAWideLanes() && j < count) j = WideRangeSums(bars, j, count, sums);
  else if (TAAvx2Lanes() && j < count) j = Avx2RangeSums(bars, j, count, sums);
#endif
  // Bars after the first: the sum carried in a register, a bar without prices adding 0 by a
  // select.
  int64_t total = j < count ? sums[j] : 0;
  for (; j < count; ++j) {
    const _StTa& b = bars[j];
    const int64_t range = TrueRange(b.high, b.low, bars[j - 1].close);
    total += b.high != 0 && b.low != 0 ? range : 0;
    sums[j + 1] = total;
  }
}

}  // namespace TABarRanges
