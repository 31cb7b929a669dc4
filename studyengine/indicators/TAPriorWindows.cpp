#include "TAPriorWindows.h"

#include <algorithm>

#include "TALineLanes.h"

namespace TAPriorWindows {

namespace {

using TALineLanes::Lanes;

inline Lanes Higher(Lanes a, Lanes b) { return TALineLanes::Select(a > b, a, b); }
inline Lanes Lower(Lanes a, Lanes b) { return TALineLanes::Select(a < b, a, b); }

// v[j] = the extreme of v[j] and v[j + w] for j in [0, count); forward in place, as each step
// reads only values further on that no earlier step has written.
template <bool kHigh>
void Widen(int32_t* v, long count, long w) {
  long j = 0;
  for (; j + TALineLanes::kWidth <= count; j += TALineLanes::kWidth) {
    const Lanes a = TALineLanes::Load(v + j), b = TALineLanes::Load(v + j + w);
    TALineLanes::Store(v + j, kHigh ? Higher(a, b) : Lower(a, b));
  }
  for (; j < count; ++j) v[j] = kHigh ? std::max(v[j], v[j + w]) : std::min(v[j], v[j + w]);
}

// out[i] = the extreme of v[i] and v[i + shift] for i in [0, count).
template <bool kHigh>
void Combine(const int32_t* v, long count, long shift, int32_t* out) {
  long i = 0;
  for (; i + TALineLanes::kWidth <= count; i += TALineLanes::kWidth) {
    const Lanes a = TALineLanes::Load(v + i), b = TALineLanes::Load(v + i + shift);
    TALineLanes::Store(out + i, kHigh ? Higher(a, b) : Lower(a, b));
  }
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
    Widen<true>(h, length - 2 * w + 1, w);
    Widen<false>(l, length - 2 * w + 1, w);
  }
  // A window of n is two of w (at most n) overlapping.
  Combine<true>(h, windows, n - w, highs);
  Combine<false>(l, windows, n - w, lows);
}

}  // namespace TAPriorWindows
