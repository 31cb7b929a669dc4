// The computed lines of an indicator pane: fixed-point 32-bit values (scaled by the pane's value
// decimals), one per page slot or per record, with a marker for "no value", and the two range
// rules most panes share. Plain data and free functions; UI thread.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

class CString;

// Contiguous: the panes fill whole pages by appending and scan them for their range.
using TAValueSeries = std::vector<int32_t>;

namespace TAValue {

// A slot without a value: breaks a line and is left out of captions.
constexpr int32_t kNoValue = INT32_MIN;
// Held by a few series as a marker; range scans pass over it as over kNoValue.
constexpr int32_t kRangeSkip = INT32_MAX;

// VeskUtility::Round(value, 0) to the bit, inline: it runs per bar and line.
inline double RoundWhole(double value) { return value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5); }

inline bool Has(const TAValueSeries& series, long index) {
  return index >= 0 && index < static_cast<long>(series.size()) && series[static_cast<size_t>(index)] != kNoValue;
}

// The range rule over extremes already found: a flat range is widened by 10 each side; without
// a value (`found` false) the range is 100 to 0. Returns `found`.
bool RangeRule(bool found, long& maximum, long& minimum);
// The largest and smallest value of all the series; a flat range is widened by 10 each side.
// When no series holds a value, every series is emptied and the range is 100 to 0. Returns
// whether a value was found.
bool CalcCommonRange(std::initializer_list<TAValueSeries*> series, long& maximum, long& minimum);
// The same range without emptying anything.
bool CommonRangeOf(const std::vector<const TAValueSeries*>& series, long& maximum, long& minimum);
// The same scan, made symmetric about zero: M = max(|max|, |min|) gives M and -M; a flat range
// gives M + 10 and -M - 10; no value empties the series and gives 100 to 0.
bool CalcSymmetricRange(std::initializer_list<TAValueSeries*> series, long& maximum, long& minimum);

// Widens high and low by the values of v[0, count) that are neither mark (eight at a time).
void WidenByValues(const int32_t* v, size_t count, int32_t& high, int32_t& low);

// sum / n truncated toward zero, exactly as the integer division gives it (n not 0). With both
// below 2^53 the double quotient lies within 1/|n| of the true one and so never rounds across an
// integer; the double divide pipelines where a 64-bit integer divide does not.
inline int64_t TruncatedQuotient(int64_t sum, int64_t n) {
  constexpr int64_t kExact = int64_t{1} << 53;
  if (sum > -kExact && sum < kExact && n > -kExact && n < kExact)
    return static_cast<int64_t>(static_cast<double>(sum) / static_cast<double>(n));
  return sum / n;
}

// The number text of a value with `dot` decimals and their divisor; a 0 with the zero flag set
// reads as the zero text ("-").
void FormatNumber(CString& out, long value, long dot, long divisor, int zeroFlag);

}  // namespace TAValue
