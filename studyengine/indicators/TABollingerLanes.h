// TABollingerLanes: the Bollinger bands of many windows at once with one divide, for the price
// panes' band pass. Free functions; no state.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TABollingerLanes {

// TAWindowMeans::BollingerWindows's result for windows p < the returned count (a multiple of the
// lanes, 0 where the machine has no wide registers): the deviation as the root of the squared
// deviations times the period's inverse root, within a few units in the last place of the
// defined one; a window is kept only where both bands lie far clear of a rounding edge, else
// undecided[p] is 1. The caller takes the windows from the returned count on.
size_t BollingerWindows(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo, const int64_t* squareHi,
                        size_t count, int period, double upper, double lower, int32_t* middles, int32_t* uppers,
                        int32_t* lowers, uint8_t* undecided);

// The running sums of the squared closes, closes[k] = sums[k + 1] - sums[k]: out[k + 1] =
// `running` plus the squares of closes[0..k] (wrapping), for k below the returned count (a
// multiple of the lanes, 0 where the machine has neither AVX-512 nor AVX2); `running` becomes the last
// sum written and `largest` at least every |closes[k]| taken.
size_t RunningSquares(const int64_t* sums, size_t count, int64_t* out, uint64_t& running, int64_t& largest);

}  // namespace TABollingerLanes
