#include "TARelativeStrength.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "HistoryRecords.h"

namespace TARelativeStrength {

namespace {

// Lines three at a time (two or one in the last group), each group's count a constant to the
// kernel so that its chains stay in registers.
template <typename F>
void ForGroupsOfThree(size_t lines, F&& each) {
  for (size_t k = 0; k < lines; k += 3) {
    const size_t group = std::min<size_t>(3, lines - k);
    if (group == 3)
      each(std::integral_constant<int, 3>{}, k);
    else if (group == 2)
      each(std::integral_constant<int, 2>{}, k);
    else
      each(std::integral_constant<int, 1>{}, k);
  }
}

inline double CloseMoveAt(const _StTa* bars, size_t i) {
  return i == 0 ? bars[0].change / 100.0 : (bars[i].close - bars[i - 1].close) / 100.0;
}

// One record's smoothing of a line of period n past its seeding record.
inline SGainLoss Step(const SGainLoss& before, double gain, double loss, long n) {
  // x + 0 is x for the non-negative sums, so a gain leaves the loss's term as it was.
  const double nd = static_cast<double>(n), kept = static_cast<double>(n - 1);
  return SGainLoss{(kept * before.up + gain) / nd, (kept * before.down + loss) / nd};
}

// Records [from, count) of L lines whose seeding record lies before `from` (from >= 1).
template <int L>
void StepLines(const _StTa* bars, size_t from, size_t count, SGainLoss* const* smoothed, const int* periods) {
  SGainLoss s[L];
  for (int k = 0; k < L; ++k) s[k] = smoothed[k][from - 1];
  for (size_t i = from; i < count; ++i) {
    const double c = (bars[i].close - bars[i - 1].close) / 100.0;
    const double gain = c >= 0 ? c : 0, loss = c >= 0 ? 0 : -c;
    for (int k = 0; k < L; ++k) smoothed[k][i] = s[k] = Step(s[k], gain, loss, periods[k]);
  }
}

// A record's smoothed gain and loss as one pair of lanes: both steps of a line in one multiply,
// add and divide. A generic vector that every processor family's compiler lowers, so taken on
// every path: one divide a line and record where the plain form takes two, which bound it.
typedef double GainLossLanes __attribute__((vector_size(16)));
static_assert(sizeof(SGainLoss) == sizeof(GainLossLanes));

// Records [from, count) of L lines whose seeding record lies before `from` (from >= 1): every
// line's chain in one pass, so that their divisions overlap and the bars are read once.
template <int L>
void SmoothLanes(const _StTa* bars, size_t from, size_t count, SGainLoss* const* smoothed, const int* periods) {
  GainLossLanes kept[L], whole[L], s[L];
  for (int k = 0; k < L; ++k) {
    const double n = static_cast<double>(periods[k]), before = static_cast<double>(periods[k] - 1);
    kept[k] = GainLossLanes{before, before};
    whole[k] = GainLossLanes{n, n};
    std::memcpy(&s[k], smoothed[k] + (from - 1), sizeof s[k]);
  }
  int32_t closeBefore = bars[from - 1].close;
  for (size_t i = from; i < count; ++i) {
    const int32_t close = bars[i].close;
    const double c = (close - closeBefore) / 100.0;
    closeBefore = close;
    // The gain and the loss by one compare of both lanes: a branch on the close's direction
    // would be mispredicted on every other record. An unchanged close counts as a gain of +0.
    const GainLossLanes both = {c, -c}, zero = {0, 0};
    const GainLossLanes change = both > zero ? both : zero;
#pragma GCC unroll 3
    for (int k = 0; k < L; ++k) {
      s[k] = (kept[k] * s[k] + change) / whole[k];
      std::memcpy(static_cast<void*>(smoothed[k] + i), &s[k], sizeof s[k]);
    }
  }
}

}  // namespace

void SmoothPlain(const _StTa* bars, size_t from, size_t count, const int* periods, size_t lines,
                 SGainLoss* const* smoothed) {
  size_t seeded = from;
  for (size_t k = 0; k < lines; ++k) seeded = std::max(seeded, static_cast<size_t>(periods[k]));
  seeded = std::min(seeded, count);
  for (size_t i = from; i < seeded; ++i) {
    const double c = CloseMoveAt(bars, i);
    const double gain = c >= 0 ? c : 0, loss = c >= 0 ? 0 : -c;
    for (size_t k = 0; k < lines; ++k) {
      const long n = periods[k];
      SGainLoss& now = smoothed[k][i];
      if (static_cast<long>(i) + 1 > n) {
        now = Step(smoothed[k][i - 1], gain, loss, n);
      } else if (static_cast<long>(i) + 1 == n && !(n == 1 && i == 0)) {
        double u = 0, d = 0;
        for (size_t j = i + 1 - static_cast<size_t>(n); j <= i; ++j) {
          const double cj = CloseMoveAt(bars, j);
          if (cj >= 0)
            u += cj;
          else
            d -= cj;
        }
        now.up = u / static_cast<double>(n);
        now.down = d / static_cast<double>(n);
      } else {
        now.up = now.down = 50;
      }
    }
  }
  // Past every line's seeding record each line only steps: three lines at a time, their chains
  // in locals rather than through the stores, record by record so that they overlap.
  if (seeded < count)
    ForGroupsOfThree(lines, [&](auto group, size_t k) {
      StepLines<decltype(group)::value>(bars, seeded, count, smoothed + k, periods + k);
    });
}

void Smooth(const _StTa* bars, size_t from, size_t count, const int* periods, size_t lines, SGainLoss* const* smoothed) {
  // The records up to the last line's seeding one by the plain form; after it every line steps
  // alike.
  size_t seeded = from;
  for (size_t k = 0; k < lines; ++k) seeded = std::max(seeded, static_cast<size_t>(periods[k]));
  seeded = std::min(seeded, count);
  SmoothPlain(bars, from, seeded, periods, lines, smoothed);
  // Three lines at a time: each pass's chains in registers.
  if (seeded < count)
    ForGroupsOfThree(lines, [&](auto group, size_t k) {
      SmoothLanes<decltype(group)::value>(bars, seeded, count, smoothed + k, periods + k);
    });
}

}  // namespace TARelativeStrength
