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
// 64 bits (a high below its low leaves high - low negative). Every distance of two 32-bit prices
// fits 32 unsigned bits, so the differences are taken there; a high at or above its low (the
// usual bar, one predicted branch) spans from the lower of the low and the close to the higher
// of the high and the close.
inline int64_t TrueRange(int32_t high, int32_t low, int32_t closeBefore) {
  const uint32_t h = static_cast<uint32_t>(high), l = static_cast<uint32_t>(low), p = static_cast<uint32_t>(closeBefore);
  if (__builtin_expect(high >= low, 1)) return (high > closeBefore ? h : p) - (low < closeBefore ? l : p);
  const uint32_t up = high > closeBefore ? h - p : p - h, down = low > closeBefore ? l - p : p - l;
  return up > down ? up : down;
}

// sums[j + 1] = sums[j] + the range of bar j, for from <= j < count: the largest of high - low
// and the distances of high and low from the close of the bar before, in 64 bits; 0 for bar 0
// and for a bar whose high or low is 0. sums[from] is given.
void RangeSums(const _StTa* bars, size_t from, size_t count, int64_t* sums);

}  // namespace TABarRanges
