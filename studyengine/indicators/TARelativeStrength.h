// The relative strength index's calculation, written once: each record's smoothed gain and loss
// (Wilder's smoothing, seeded by the mean of the first period's moves) and their share. The plain
// forms are the rule and what the vector form the pane takes is checked against. Plain
// functions; UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

struct _StTa;

namespace TARelativeStrength {

struct SGainLoss {
  double up = 0, down = 0;
};

// The index of a smoothed pair, in hundredths: 0 where nothing moved.
inline int32_t Strength(const SGainLoss& s) {
  return s.up + s.down == 0 ? 0 : static_cast<int32_t>(100 * (100 * s.up / (s.up + s.down)));
}

// Records [from, count) of `lines` lines of periods[k] >= 1 into smoothed[k][i], the records
// before `from` given, in the plain form: record i < period - 1 (and record 0 of a period of 1)
// holds 50 and 50, record period - 1 the mean gain and loss of the moves up to it (record 0's
// move its change, an unchanged close a gain), each later record (N - 1) / N of the record
// before plus 1 / N of its own move.
void SmoothPlain(const _StTa* bars, size_t from, size_t count, const int* periods, size_t lines,
                 SGainLoss* const* smoothed);

// The same records, past the last seeding record three lines to a step in 2-lane generic vectors
// (on every processor); each value the plain form's.
void Smooth(const _StTa* bars, size_t from, size_t count, const int* periods, size_t lines, SGainLoss* const* smoothed);

}  // namespace TARelativeStrength
