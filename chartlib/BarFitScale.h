// The piecewise fit scale of the bar element's volume drawings, shared by the bar and tick-line drawers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

// Height of a value on the fit scale `scale`, each interval up to the `breaks`-th break value taking
// one `segment`; false when the value lies at or beyond the last break value (no defined height).
inline bool FitScaleHeight(int64_t v, const std::vector<LONG>& scale, size_t breaks, double segment, int& y) {
  size_t j = 0;
  while (j < breaks && !(v < scale[j])) ++j;
  if (j >= scale.size()) return false;
  if (j == 0) {
    y = static_cast<int>(v * segment / scale[0]);
  } else {
    y = static_cast<int>((v - scale[j - 1]) * segment / (scale[j] - scale[j - 1]) + j * segment);
  }
  return true;
}
