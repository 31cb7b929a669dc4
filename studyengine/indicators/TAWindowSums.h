// Window sums of a page and the ratios the panes take of them, many windows to an instruction:
// each value is the one the panes' one-at-a-time rule gives, so a pane changes only its cost.
// Plain functions; UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TAWindowSums {

// The windows of WindowSumRatios: running sums (entry k covers records 0..k-1) of the numerator
// and denominator parts and, optionally, of the records that leave a window without a value.
struct SRatioSums {
  const int64_t* ups = nullptr;
  const int64_t* downs = nullptr;
  // Null: no record leaves a window empty. Else a window ending at `end` misses when idle[end]
  // differs from idle[end - n - idleLead] (idleLead 1 takes in the record before the window).
  const int64_t* idle = nullptr;
  size_t idleLead = 0;
};

// out[p] for the window of `n` records whose sums are entries end - n and end, end = firstEnd + p
// (end - n - idleLead at least 0), p < count: the up and down sums cut to 32 bits as 32-bit
// arithmetic leaves them; `none` where the up sum is `none`, the down sum 0 or the window idle;
// else up * scale / down truncated toward zero as the 64-bit integer division gives it, its
// magnitude with `absolute`, cut to 32 bits.
void WindowSumRatios(const SRatioSums& sums, long n, size_t firstEnd, size_t count, int32_t scale, bool absolute,
                     int32_t none, int32_t* out);

// out[p] for the window of `n` values ups[first + p .. first + p + n - 1] and the same of downs,
// each summed in order from +0 as one window alone sums them: 0 where either sum is 0, else
// up * 100 / (up + down) * 100 in doubles, cut to 32 bits as a cast cuts it (n at least 1).
void WindowShares(const double* ups, const double* downs, long n, size_t first, size_t count, int32_t* out);

// high and low widen by the record parts sums[k + 1] - sums[k], k < count, that are not 0 (the
// volumes of records with trades, from their running sums).
void WidenByParts(const int64_t* sums, size_t count, int64_t& high, int64_t& low);

}  // namespace TAWindowSums
