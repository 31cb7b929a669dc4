// The 20-day historical volatility of a commodity from its day bars: the sample standard
// deviation of the last 20 day-to-day simple returns of the close, annualised with 252 trading
// days, in percent, times the commodity's price divisor, truncated. 0 means none could be
// computed. Pure functions; any thread (the commodity form reads the data library).
#pragma once

#include <cstdint>
#include <deque>

#include "HistoryRecords.h"

namespace HistoryVolatility {

constexpr int kReturns = 20;
constexpr int kBarsNeeded = kReturns + 1;

// Bars oldest first; divisor as DotToDivisor gives it. Closes of 0 or of the no-value mark are
// left out (no return is taken to or from them), so only usable closes make up the window.
int32_t CalculateFromBars(const std::deque<_StTa>& bars, int32_t divisor);

}  // namespace HistoryVolatility

// The volatility of a commodity from its day bars (null: none); 0 when the data library does
// not know the commodity.
int32_t CalculateHistoryVolatility(uint32_t commodityId, const std::deque<_StTa>* bars);
