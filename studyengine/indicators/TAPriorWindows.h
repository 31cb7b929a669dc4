// TAPriorWindows: the highest high and the lowest low of the n records before each record, for
// the panes that compare a bar with the bars before it. The records' highs and lows are taken
// out once and the windows widened by doubling, many windows to an instruction, in place of a
// scan of n records per record. UI thread; the scratch is the caller's.
#pragma once

#include <cstdint>
#include <vector>

#include "HistoryRecords.h"

namespace TAPriorWindows {

// For each record i of [from, to) (n >= 1, from >= n): highs[i - from] = the highest high and
// lows[i - from] = the lowest low of records i - n .. i - 1, and closes[i - from] its close (the
// records are read once for both). `scratch` is reused between calls.
void HighsAndLowsBefore(const _StTa* bars, long from, long to, long n, int32_t* highs, int32_t* lows,
                        int32_t* closes, std::vector<int32_t>& scratch);

}  // namespace TAPriorWindows
