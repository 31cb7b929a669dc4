// Window sums of a page and the shares the panes take of them, many windows to an instruction:
// each value is the one the panes' one-at-a-time rule gives, so a pane changes only its cost.
// Plain functions; UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TAWindowSums {

// out[p] for the window of `n` values ups[first + p .. first + p + n - 1] and the same of downs,
// each summed in order from +0 as one window alone sums them: 0 where either sum is 0, else
// up * 100 / (up + down) * 100 in doubles, cut to 32 bits as a cast cuts it (n at least 1).
void WindowShares(const double* ups, const double* downs, long n, size_t first, size_t count, int32_t* out);

// high and low widen by the record parts sums[k + 1] - sums[k], k < count, that are not 0 (the
// volumes of records with trades, from their running sums).
void WidenByParts(const int64_t* sums, size_t count, int64_t& high, int64_t& low);

}  // namespace TAWindowSums
