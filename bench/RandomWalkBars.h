// Day bars for the benchmarks that measure indicators over long histories.
#pragma once

#include <cstdint>

#include "HistoryRecords.h"

// Bar k of a random walk: the close moves by at most 20 points a day (a linear congruential step
// on `seed`), twenty days to a month from January of `firstYear` (years after 1900). The caller
// fills what else its benchmark needs (change, volume).
inline _StTa NextRandomWalkBar(uint32_t& seed, int32_t& close, int k, int firstYear) {
  seed = seed * 1103515245u + 12345u;
  close += static_cast<int32_t>((seed >> 16) % 41) - 20;
  _StTa bar{};
  bar.year = static_cast<uint8_t>(firstYear + k / 240);
  bar.month = static_cast<uint8_t>(1 + (k / 20) % 12);
  bar.day = static_cast<uint8_t>(1 + k % 20);
  bar.open = close - 5;
  bar.high = close + 15;
  bar.low = close - 15;
  bar.close = close;
  return bar;
}
