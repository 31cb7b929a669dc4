// The truncated mean of the `period` closes ending on record `last`, from the running sums of the
// closes and the counts of bars without a close the price base keeps (entry k covers records
// 0..k-1 of `count`): INT64_MIN when the window starts before the first record or holds a bar
// without a close. Records past the last are left out of the sum, which is still divided by the
// whole period.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "TAValueSeries.h"

inline int64_t CloseWindowMean(const std::vector<int64_t>& sums, const std::vector<int64_t>& idle, long count, long last,
                               long period) {
  const long start = last - period + 1;
  if (start < 0) return INT64_MIN;
  const size_t hi = static_cast<size_t>(std::min(last, count - 1) + 1), lo = static_cast<size_t>(std::min(start, count));
  if (hi > lo && idle[hi] != idle[lo]) return INT64_MIN;
  return TAValue::TruncatedQuotient(hi > lo ? sums[hi] - sums[lo] : 0, period);
}
