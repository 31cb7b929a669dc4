// The lane sets the window kernels come in: plain loops (every processor; the rule itself, and
// what the others are checked against), 2 lanes of doubles (SSE2, every x86-64 processor), 4
// (AVX2) and 8 (AVX-512), the widest the processor has chosen at run time. Built with
// VESK_TA_PLAIN, or for another processor family, only the plain loops exist.
#pragma once

#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(VESK_TA_PLAIN)
#define VESK_TA_WIDE 1
#else
#define VESK_TA_WIDE 0
#endif

enum TALaneSet : int { kTAPlainLanes = 1, kTASse2Lanes = 2, kTAAvx2Lanes = 4, kTAAvx512Lanes = 8 };

// The lane set the kernels take: the widest the processor has (AVX-512 with its quadword
// conversions, AVX2, SSE2), within the limit below.
TALaneSet TALanes();
// Limits the lane set from now on to `most` (kTAAvx512Lanes lifts the limit): a benchmark or a
// test measures or checks each narrower set on the processor it has.
void TALimitLanes(TALaneSet most);

// Whether the 8-lane passes are taken.
inline bool TAWideLanes() { return TALanes() == kTAAvx512Lanes; }
// The same for the passes that divide, which need AVX-512's quadword conversions (the 8-lane set
// is chosen only with them).
inline bool TAWideRatioLanes() { return TALanes() == kTAAvx512Lanes; }
// Whether the 4-lane passes are taken.
inline bool TAAvx2Lanes() { return TALanes() == kTAAvx2Lanes; }
// Whether any vector pass is taken (else the plain loops do all).
inline bool TAAnyLanes() { return TALanes() != kTAPlainLanes; }
// Whether the processor has SSE4.1's lane maxima and minima, with vector passes taken.
bool TASse41();

template <int L>
struct TALaneVectors {
  static_assert(L == 2 || L == 4 || L == 8, "the kernels are built for 2, 4 or 8 lanes");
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
