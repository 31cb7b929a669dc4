#include "VeskChartCalculate.h"

#include <cstddef>

namespace {

struct TickBand {
  double upper;  // 9995: no upper bound
  double tick;
};
struct TickTable {
  const TickBand* bands;
  size_t count;
  bool upperIncluded;  // stock classes include the upper bound, option classes exclude it
};

constexpr double kNoUpper = 9995;
constexpr TickBand kStockBands[] = {{10, 0.01}, {50, 0.05}, {100, 0.1}, {500, 0.5}, {1000, 1}, {kNoUpper, 5}};
constexpr TickBand kWarrantBands[] = {{5, 0.01}, {10, 0.05}, {50, 0.1}, {100, 0.5}, {500, 1}, {kNoUpper, 5}};
constexpr TickBand kBwAWBands[] = {{150, 0.05}, {1000, 1}, {kNoUpper, 5}};
constexpr TickBand kETFBands[] = {{50, 0.01}, {kNoUpper, 0.05}};
constexpr TickBand kFlat1[] = {{kNoUpper, 1}};
constexpr TickBand kFlat005[] = {{kNoUpper, 0.05}};
constexpr TickBand kFlat02[] = {{kNoUpper, 0.2}};
constexpr TickBand kFlat01[] = {{kNoUpper, 0.1}};
constexpr TickBand kOptionA[] = {{10, 0.1}, {50, 0.5}, {500, 1}, {1000, 5}, {kNoUpper, 10}};
constexpr TickBand kOptionB[] = {{0.5, 0.005}, {2.5, 0.025}, {25, 0.05}, {50, 0.25}, {kNoUpper, 0.5}};
constexpr TickBand kOptionC[] = {{2, 0.02}, {10, 0.1}, {100, 0.2}, {200, 1}, {kNoUpper, 2}};
constexpr TickBand kOptionD[] = {{5, 0.01}, {15, 0.05}, {50, 0.1}, {150, 0.5}, {1000, 1}, {kNoUpper, 5}};

#define CHART_TICK_TABLE(bands, inc) TickTable{bands, sizeof(bands) / sizeof(bands[0]), inc}
const TickTable kTickTables[17] = {
    CHART_TICK_TABLE(kStockBands, true), CHART_TICK_TABLE(kWarrantBands, true), CHART_TICK_TABLE(kBwAWBands, true),
    CHART_TICK_TABLE(kETFBands, true),   CHART_TICK_TABLE(kFlat1, true),        CHART_TICK_TABLE(kFlat1, true),
    CHART_TICK_TABLE(kFlat005, true),    CHART_TICK_TABLE(kFlat02, true),       CHART_TICK_TABLE(kFlat005, true),
    CHART_TICK_TABLE(kFlat005, true),    CHART_TICK_TABLE(kFlat1, true),        CHART_TICK_TABLE(kFlat01, true),
    CHART_TICK_TABLE(kFlat01, true),     CHART_TICK_TABLE(kOptionA, false),     CHART_TICK_TABLE(kOptionB, false),
    CHART_TICK_TABLE(kOptionC, false),   CHART_TICK_TABLE(kOptionD, false)};
#undef CHART_TICK_TABLE

// The band of p: the first whose upper bound holds it; the last band holds everything above.
const TickBand* ChartBandOf(const TickTable& table, double p) {
  for (size_t i = 0; i + 1 < table.count; ++i) {
    const double upper = table.bands[i].upper;
    if (table.upperIncluded ? p <= upper : p < upper) return &table.bands[i];
  }
  return &table.bands[table.count - 1];
}

// The tick in scaled units, truncated; the tiny bias keeps 0.1 x 100 from landing on 9.999...
LONG ChartTickStep(double tick, LONG divisor) { return static_cast<LONG>(tick * divisor + 1e-9); }

}  // namespace

namespace VeskChartCalculate {

double FindOneSideJumpPrice(double dPrice, unsigned nClass, double& dBoundary) {
  if (nClass > 16) return 0.0;
  const TickBand* band = ChartBandOf(kTickTables[nClass], dPrice);
  dBoundary = band->upper;
  return band->tick;
}

LONG GetReasonableMaxPrice(LONG lPrice, LONG nDivisor, unsigned nClass) {
  if (nClass > 16 || nDivisor == 0) return lPrice;
  const double p = static_cast<double>(lPrice) / nDivisor;
  const LONG step = ChartTickStep(ChartBandOf(kTickTables[nClass], p)->tick, nDivisor);
  if (step == 0) return lPrice;  // a tick finer than the divisor: no rounding possible
  return (lPrice / step) * step;
}

LONG GetReasonableMinPrice(LONG lPrice, LONG nDivisor, unsigned nClass) {
  if (nClass > 16 || nDivisor == 0) return lPrice;
  const double p = static_cast<double>(lPrice) / nDivisor;
  const LONG step = ChartTickStep(ChartBandOf(kTickTables[nClass], p)->tick, nDivisor);
  if (step == 0) return lPrice;
  LONG q = lPrice / step;
  if (lPrice % step != 0) ++q;
  return q * step;
}

double GetOverlapReasonablePrice(LONG lMax, LONG lRef, LONG lMin, LONG nDivisor, unsigned nClass,
                                 std::vector<LONG>& vecOut) {
  vecOut.clear();
  const double down = (lRef - lMin) / 5.0;
  vecOut.push_back(lMin);
  for (int k = 4; k >= 1; --k) vecOut.push_back(lRef - static_cast<LONG>(k * down));
  vecOut.push_back(lRef);
  const double up = (lMax - lRef) / 5.0;
  for (int k = 1; k <= 4; ++k) vecOut.push_back(lRef + static_cast<LONG>(k * up));
  vecOut.push_back(lMax);
  if (nDivisor == 0) return 0.0;
  double boundary = 0.0, tick = 0.0;
  for (int pos : {1, 2, 3, 4, 6, 7, 8, 9}) {
    const double p = static_cast<double>(vecOut[pos]) / nDivisor;
    if (boundary <= p) tick = FindOneSideJumpPrice(p, nClass, boundary);
    const double step = nDivisor * tick;
    if (step <= 0) continue;  // unknown class: the level stays as divided
    vecOut[pos] = static_cast<LONG>(static_cast<LONG>(vecOut[pos] / step) * step);
  }
  return tick;
}

double GetReasonablePrice(LONG lMax, LONG lRef, LONG lMin, LONG nDivisor, unsigned nClass, std::vector<LONG>& vecOut) {
  vecOut.clear();
  double tick = 0.0;
  if (nClass <= 16 && nDivisor != 0) {
    const double lo = static_cast<double>(lMin) / nDivisor;
    const double hi = static_cast<double>(lMax) / nDivisor;
    const TickTable& table = kTickTables[nClass];
    bool found = false;
    double lower = 0.01;
    for (size_t i = 0; i < table.count && !found; ++i) {
      const TickBand& band = table.bands[i];
      const bool top = i + 1 == table.count;
      const bool fits = top ? lo >= lower
                            : lower <= lo && (table.upperIncluded ? hi <= band.upper : hi < band.upper);
      if (table.count == 1 || fits) {
        tick = band.tick;
        found = true;
      }
      lower = band.upper;
    }
    if (!found) return GetOverlapReasonablePrice(lMax, lRef, lMin, nDivisor, nClass, vecOut);
  }
  const double step = nDivisor * tick;
  vecOut.push_back(lMin);
  if (step > 0) {
    const int n = static_cast<int>((lRef - lMin) / step);
    const int q = n / 5, r = n % 5, parts = q > 0 ? 5 : r;
    LONG v = lMin;
    for (int k = 1; k <= parts - 1; ++k) {
      v += static_cast<LONG>((k - 1 < r ? q + 1 : q) * step);
      vecOut.push_back(v);
    }
  }
  vecOut.push_back(lRef);
  if (step > 0) {
    const int n = static_cast<int>((lMax - lRef) / step);
    const int q = n / 5, r = n % 5, parts = q > 0 ? 5 : r;
    LONG v = lRef;
    for (int j = parts - 1; j >= 1; --j) {
      v += static_cast<LONG>((j < r ? q + 1 : q) * step);
      vecOut.push_back(v);
    }
  }
  vecOut.push_back(lMax);
  return tick;
}

}  // namespace VeskChartCalculate
