// The money flow of each bar split by the way its typical price moved, eight bars to an
// instruction where the processor has the wide registers (chosen at run time): each value is the
// one the one-bar rule gives, so the money flow pane changes only its cost. Plain functions; UI
// thread.
#pragma once

#include <cstddef>

struct _StTa;

namespace TAMoneyFlows {

// For k in [from, to): t = (low + high + close) / 3 in doubles, flow = t * volume (the volume
// unsigned); ups[k] = flow where t lies above the typical price of bar k - 1 (`before`, that of
// bar from - 1, for k = from), else +0; downs[k] = flow - ups[k].
void SplitFlows(const _StTa* bars, size_t from, size_t to, double before, double* ups, double* downs);

// The typical price of one bar, as SplitFlows takes it.
double TypicalPrice(const _StTa& bar);

}  // namespace TAMoneyFlows
