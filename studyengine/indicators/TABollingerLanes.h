// TABollingerLanes: the running sums of the squared closes the price panes' band pass reads,
// many records to an instruction. Free functions; no state.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TABollingerLanes {

// The running sums of the squared closes, closes[k] = sums[k + 1] - sums[k]: out[k + 1] =
// `running` plus the squares of closes[0..k] (wrapping), for k below the returned count (a
// multiple of the lanes, 0 where the machine has neither AVX-512 nor AVX2); `running` becomes the last
// sum written and `largest` at least every |closes[k]| taken.
size_t RunningSquares(const int64_t* sums, size_t count, int64_t* out, uint64_t& running, int64_t& largest);

}  // namespace TABollingerLanes
