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

}  // namespace TAPageLanes
