#include "TAPriorWindows.h"

#include <algorithm>
#include <cstring>

#include "TALaneVectors.h"

namespace TAPriorWindows {

namespace {

// out[i] = the extreme of v[i] and v[i + shift] for i from 0, a vector V at a time. Forward, so
// `out` may be `v` (a step in place reads only values further on that no earlier step wrote).
template <bool kHigh, class V>
[[gnu::always_inline]] inline long CombineLanes(const int32_t* v, long count, long shift, int32_t* out) {
  constexpr long kN = static_cast<long>(sizeof(V) / sizeof(int32_t));
  long i = 0;
  for (; i + kN <= count; i += kN) {
    V a, b;
    std::memcpy(&a, v + i, sizeof a);
    std::memcpy(&b, v + i + shift, sizeof b);
    const V m = kHigh ? (a > b ? a : b) : (a < b ? a : b);
    std::memcpy(out + i, &m, sizeof m);
  }
  return i;
}

// Sixteen values to an instruction where the processor has AVX-512: without SSE4.1 the narrow
// vectors' extreme takes a compare and three logic steps.
#if VESK_TA_WIDE
template <bool kHigh>
[[gnu::target("avx512f")]] long WideCombine(const int32_t* v, long count, long shift, int32_t* out) {
  return CombineLanes<kHigh, TALaneVectors<8>::W4>(v, count, shift, out);
}

template <bool kHigh>
[[gnu::target("avx2")]] long Avx2Combine(const int32_t* v, long count, long shift, int32_t* out) {
  return CombineLanes<kHigh, TALaneVectors<4>::W4>(v, count, shift, out);
}
#endif

template <bool kHigh>
void Combine(const int32_t* v, long count, long shift, int32_t* out) {
  long i = 0;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: i = WideCombine<kHigh>(v, count, shift, out); break;
    case kTAAvx2Lanes: i = Avx2Combine<kHigh>(v, count, shift, out); break;
    case kTASse2Lanes: i = CombineLanes<kHigh, TALaneVectors<2>::W4>(v, count, shift, out); break;
    case kTAPlainLanes: break;
  }
#endif
  for (; i < count; ++i) out[i] = kHigh ? std::max(v[i], v[i + shift]) : std::min(v[i], v[i + shift]);
}

}  // namespace

void HighsAndLowsBefore(const _StTa* bars, long from, long to, long n, int32_t* highs, int32_t* lows,
                        int32_t* closes, std::vector<int32_t>& scratch) {
  const long windows = to - from;
  if (windows <= 0 || n < 1) return;
  // Records from - n .. to - 2 hold every window.
  const long length = windows + n - 1;
  scratch.resize(2 * static_cast<size_t>(length));
  int32_t* const h = scratch.data();
  int32_t* const l = h + length;
  const _StTa* const first = bars + (from - n);
  for (long j = 0; j < n; ++j) {
    h[j] = first[j].high;
    l[j] = first[j].low;
  }
  for (long j = n; j < length; ++j) {
    h[j] = first[j].high;
    l[j] = first[j].low;
    closes[j - n] = first[j].close;
  }
  closes[windows - 1] = bars[to - 1].close;
  // After the step of width w, v[j] holds the extreme of the 2w values from j on.
  long w = 1;
  for (; 2 * w <= n; w *= 2) {
    Combine<true>(h, length - 2 * w + 1, w, h);
    Combine<false>(l, length - 2 * w + 1, w, l);
  }
  // A window of n is two of w (at most n) overlapping.
  Combine<true>(h, windows, n - w, highs);
  Combine<false>(l, windows, n - w, lows);
}

}  // namespace TAPriorWindows
