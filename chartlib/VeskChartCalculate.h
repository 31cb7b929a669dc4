// Price-axis scaling on the tick-size bands of the Taiwan commodity classes: prices rounded to a
// valid tick, the tick and band boundary of a price, and the eleven levels of a price axis from
// the lower limit through the reference to the upper limit. Prices are integers scaled by a
// divisor (a power of ten). Stateless and reentrant.
#pragma once

#include <vector>

#include "platform/WinTypes.h"

namespace VeskChartCalculate {

inline unsigned GetNormalStockIndex() { return 0; }
inline unsigned GetWarrantStockIndex() { return 1; }
inline unsigned GetBwAWStockIndex() { return 2; }
inline unsigned GetETFStockIndex() { return 3; }
inline unsigned GetFITXStockIndex() { return 4; }
inline unsigned GetFIMTStockIndex() { return 5; }
inline unsigned GetFITEStockIndex() { return 6; }
inline unsigned GetFITFStockIndex() { return 7; }
inline unsigned GetFICPStockIndex() { return 8; }
inline unsigned GetFIGBStockIndex() { return 9; }
inline unsigned GetFIT5StockIndex() { return 10; }
inline unsigned GetFIGDStockIndex() { return 11; }
inline unsigned GetFIMSStockIndex() { return 12; }
inline unsigned GetOptionFITXIndex() { return 13; }
inline unsigned GetOptionFITEIndex() { return 14; }
inline unsigned GetOptionFIGDIndex() { return 15; }
inline unsigned GetOptionOtherIndex() { return 16; }

// lPrice rounded down (Max) or up (Min) to the tick of its band; unchanged when the tick is
// below one unit of the divisor or the class is unknown.
LONG GetReasonableMaxPrice(LONG lPrice, LONG nDivisor, unsigned nClass);
LONG GetReasonableMinPrice(LONG lPrice, LONG nDivisor, unsigned nClass);
// The tick of the band holding dPrice and, in dBoundary, that band's upper boundary (9995 for
// none); 0.0 with dBoundary untouched for an unknown class.
double FindOneSideJumpPrice(double dPrice, unsigned nClass, double& dBoundary);
// The axis levels lMin ... lRef ... lMax (at most eleven); returns the tick used.
double GetReasonablePrice(LONG lMax, LONG lRef, LONG lMin, LONG nDivisor, unsigned nClass, std::vector<LONG>& vecOut);
// Eleven levels, each snapped to the tick of its own band; returns the last tick used.
double GetOverlapReasonablePrice(LONG lMax, LONG lRef, LONG lMin, LONG nDivisor, unsigned nClass,
                                 std::vector<LONG>& vecOut);

}  // namespace VeskChartCalculate
