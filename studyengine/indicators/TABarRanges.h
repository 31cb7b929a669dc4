// A bar's true range, the one form of the rule the panes take (the true range pane, the average
// true range, the directional movement) and the wide passes are checked against; and the running
// sums of the bars' true ranges, four or eight bars to an instruction where the processor has the
// registers, each sum the one the rule gives. Plain functions; UI thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "HistoryRecords.h"

namespace TABarRanges {

// The largest of high - low and the distances of the high and the low from the close before, in
// 64 bits (a high below its low leaves high - low negative).
inline int64_t TrueRange(int32_t high, int32_t low, int32_t closeBefore) {
  const int64_t h = high, l = low, p = closeBefore, up = h - p, down = l - p;
  return std::max({h - l, up < 0 ? -up : up, down < 0 ? -down : down});
}

// sums[j + 1] = sums[j] + the range of bar j, for from <= j < count: the largest of high - low
// and the distances of high and low from the close of the bar before, in 64 bits; 0 for bar 0
// and for a bar whose high or low is 0. sums[from] is given.
void RangeSums(const _StTa* bars, size_t from, size_t count, int64_t* sums);

}  // namespace TABarRanges
