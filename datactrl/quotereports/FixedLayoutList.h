// The column split of the fixed-layout lists (the exchange-rate report and the spot exchange
// lists): columns by integer weights filling the width, the last column taking the rest.
#pragma once

#include <vector>

namespace FixedLayoutList {
// Widths for `width` pixels; empty when the width is 0, there are no columns or the weights sum to 0.
std::vector<int> SplitWidths(int width, const std::vector<int>& weights);
}  // namespace FixedLayoutList
