// The vector types of one pass of L lanes of doubles, as the window kernels take them: 2 lanes
// (SSE2, every x86-64 processor) or 8 (AVX-512, chosen at run time where the processor has it).
#pragma once

#include <cstdint>
#include <cstring>

// Whether the processor has AVX-512, which the 8-lane passes need (asked once).
inline bool TAWideLanes() {
  static const bool wide = __builtin_cpu_supports("avx512f");
  return wide;
}

// The same with AVX-512's quadword conversions, which the passes that divide need.
inline bool TAWideRatioLanes() {
  static const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
  return wide;
}

// Whether the processor has SSE4.1's lane maxima and minima.
inline bool TASse41() {
  static const bool has = __builtin_cpu_supports("sse4.1");
  return has;
}

template <int L>
struct TALaneVectors {
  static_assert(L == 2 || L == 8, "the kernels are built for 2 or 8 lanes");
  typedef double D __attribute__((vector_size(8 * L)));
  typedef int64_t I __attribute__((vector_size(8 * L)));
  typedef int32_t W __attribute__((vector_size(4 * L)));
  typedef uint64_t U __attribute__((vector_size(8 * L)));
  // Twice the lanes of W, so a pass reads 32-bit values a whole register wide.
  typedef int32_t W4 __attribute__((vector_size(8 * L)));
};

// The lane extremes of a scan for the high and low of values with marks: each lane starts at the
// scalar `high` and `low`, with `least` and `most` the marks' vectors.
template <int Lanes, class V, class T>
[[gnu::always_inline]] inline void TAStartExtremes(V& h, V& l, V& least, V& most, T high, T low, T leastMark,
                                                   T mostMark) {
  for (int k = 0; k < Lanes; ++k) {
    h[k] = high;
    l[k] = low;
    least[k] = leastMark;
    most[k] = mostMark;
  }
}

// The scalar `high` and `low` widened by every lane of the lane extremes.
template <int Lanes, class V, class T>
[[gnu::always_inline]] inline void TAFoldExtremes(const V& h, const V& l, T& high, T& low) {
  for (int k = 0; k < Lanes; ++k) {
    high = h[k] > high ? h[k] : high;
    low = l[k] < low ? l[k] : low;
  }
}

// Whether any lane of a comparison holds.
template <class Mask>
[[gnu::always_inline]] inline bool TAAnyLane(const Mask& mask) {
  uint64_t words[sizeof(Mask) / 8];
  std::memcpy(words, &mask, sizeof words);
  uint64_t any = 0;
  for (uint64_t w : words) any |= w;
  return any != 0;
}
