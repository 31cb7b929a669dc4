// The running sums of the bars' true ranges, eight bars to an instruction where the processor has
// the registers; each sum is the one the one-bar-at-a-time rule gives. Plain function; UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HistoryRecords.h"

namespace TABarRanges {

// sums[j + 1] = sums[j] + the range of bar j, for from <= j < count: the largest of high - low
// and the distances of high and low from the close of the bar before, in 64 bits; 0 for bar 0
// and for a bar whose high or low is 0. sums[from] is given.
void RangeSums(const _StTa* bars, size_t from, size_t count, int64_t* sums);

}  // namespace TABarRanges
