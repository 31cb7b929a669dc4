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

}  // namespace TABollingerLanes
