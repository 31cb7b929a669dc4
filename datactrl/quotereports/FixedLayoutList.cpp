#include "FixedLayoutList.h"

#include <numeric>

namespace FixedLayoutList {
std::vector<int> SplitWidths(int width, const std::vector<int>& weights) {
  const int sum = std::accumulate(weights.begin(), weights.end(), 0);
  if (width <= 0 || weights.empty() || sum <= 0) return {};
  const int unit = width / sum;
  const int extra = (width % sum) / static_cast<int>(weights.size());
  std::vector<int> widths(weights.size());
  int used = 0;
  for (size_t i = 0; i + 1 < weights.size(); ++i) {
    widths[i] = unit * weights[i] + extra;
    used += widths[i];
  }
  widths.back() = width - used;
  return widths;
}
}  // namespace FixedLayoutList
