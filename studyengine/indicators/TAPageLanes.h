// TAPageLanes: the page work of the line panes many values to an instruction, wide registers
// chosen at run time: a page's extremes into a CPageExtremes, and the window quotients of the
// volume ratio, the psychological line, the volume per price and the momentum's average. Each
// value is the one the pane's one-at-a-time rule gives, so a pane changes only its cost. Plain
// functions; UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TALineLanes.h"

struct _StTa;

namespace TAPageLanes {

// extremes.AddSlots(v, count), many values to an instruction.
void AddSlots(TALineLanes::CPageExtremes& extremes, const int32_t* v, long count);

// The true ranges of bars[j] for j from `from` on (bars[from - 1] a record): out[j] = the
// largest of high - low, |high - close before| and |low - close before| cut to 32 bits, or
// `none` where the high or the low is 0. Stops before `to` at a group of bars holding one whose
// high lies below its low, or fewer than a group before `to`, and returns where it stopped: the
// caller takes that bar.
long TrueRanges(const _StTa* bars, long from, long to, int32_t none, int32_t* out);

// The averages of windows p < count of `m` values (m >= 1) from their running sums and running
// counts of missing values (entry k covering the first k values): out[p] = `none` where the
// window misses a value (missing[hi + p] != missing[lo + p]) or its sum cut to 32 bits is
// INT32_MIN, else that sum's quotient by m truncated toward zero. Returns how many windows
// from the first it took (two at a time where the wide registers are missing).
size_t WindowAverages(const int64_t* sums, const int64_t* missing, size_t lo, size_t hi, size_t count, int32_t m,
                      int32_t none, int32_t* out);

// The psychological line's shares of windows p < count of `n` bars (n >= 1) from running counts
// of rising bars and of idle bars: out[p] = `none` where idle[hi + p] != idle[lo + p], else
// TruncatedQuotient(up * 10000, n) of up = rising[hi + p] - rising[lo + p]. Returns how many
// windows from the first it took (0 where the wide registers are missing).
size_t RisingShares(const int64_t* rising, const int64_t* idle, size_t lo, size_t hi, size_t count, long n, int32_t none,
                    int32_t* out);

// The relative strengths of count smoothed gain and loss pairs laid side by side (up, down):
// out[p] = 0 where up + down is 0, else 100 * (100 * up / (up + down)) truncated, as the RSI
// pane takes them one by one. Returns how many pairs from the first it took (a multiple of
// eight, 0 where the wide registers are missing).
size_t RelativeStrengths(const double* gainsAndLosses, size_t count, int32_t* out);

// The Williams %R of windows p < count of `n` records ending at record e = firstEnd + p, from
// the records' highs, lows and closes laid flat (records e - n + 1 to e read) and running
// counts of idle bars: with h the highest high and l the lowest low of the window, out[p] =
// -TruncatedQuotient((h - close) * 10000, h - l) cut to 32 bits, `none` where h == l or
// idle[e + 1] != idle[e - n + 1]. Returns how many windows from the first it took (a multiple of
// four; 0 where n is not within 1..kWilliamsLanesMost, whose windows read one record at a time).
constexpr long kWilliamsLanesMost = 40;
size_t WilliamsValues(const int32_t* highs, const int32_t* lows, const int32_t* closes, const int64_t* idle,
                      size_t firstEnd, size_t count, long n, int32_t none, int32_t* out);

}  // namespace TAPageLanes
