// The money flow of each bar split by the way its typical price moved, eight bars to an
// instruction where the processor has the wide registers (chosen at run time), and the
// accumulation/distribution line's parts four bars to a step: each value is the one the one-bar
// rule gives, so the money flow and A/D panes change only their cost. Plain functions; UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

struct _StTa;

namespace TAMoneyFlows {

// For k in [from, to): t = (low + high + close) / 3 in doubles, flow = t * volume (the volume
// unsigned); ups[k] = flow where t lies above the typical price of bar k - 1 (`before`, that of
// bar from - 1, for k = from), else +0; downs[k] = flow - ups[k].
void SplitFlows(const _StTa* bars, size_t from, size_t to, double before, double* ups, double* downs);

// The accumulation/distribution line for k in [from, to), from `sum` (the line's value at bar
// from - 1, or 0): each bar with a spread (high - low) adds (2 close - high - low) / spread *
// volume in doubles (the prices' sums in 32 bits, the volume unsigned), a bar without one adds +0;
// sums[k] = the sum after bar k, line[k] = that sum cut to 64 bits. Returns the last sum. The
// additions stay one after the other in bar order, so every sum is the one-bar loop's.
double AccumulateLocations(const _StTa* bars, size_t from, size_t to, double sum, double* sums, int64_t* line);

// Widens high and low by line[k] = sums[k] cut to 64 bits, k < count, as
// TAWindowMeans::WidenByValues64 over that line would, where every sum lies inside the 64-bit
// range (the cut then keeps their order, so the extremes are those of the sums): two or four sums
// to an instruction. Returns false, changing nothing, where one does not.
bool WidenBySums(const double* sums, size_t count, int64_t& high, int64_t& low);

// The typical price of one bar, as SplitFlows takes it.
double TypicalPrice(const _StTa& bar);

}  // namespace TAMoneyFlows
