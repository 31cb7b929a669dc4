// The means of a page's windows from running sums, and the quotients the panes take of them,
// many divides to an instruction: each value is the double quotient truncated (or rounded)
// exactly as the panes' scalar code takes it, so a pane changes only its cost. Plain functions;
// UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TAWindowMeans {

// Running sums within this in size keep every window's difference and its double exact.
constexpr int64_t kExactSums = int64_t{1} << 49;

// Whether every running sum of sums[from, to) lies within [-kExactSums, kExactSums).
bool SumsInExactRange(const int64_t* sums, size_t from, size_t to);
// The same for the `records` + 1 running sums of 32-bit values: always below 2^17 records.
inline bool SumsOf32BitsInExactRange(const int64_t* sums, size_t records) {
  return records < (size_t{1} << 17) || SumsInExactRange(sums, 0, records + 1);
}

// out[p] = the mean of the `n` values whose running sums are sums[end - n] and sums[end], end =
// firstEnd + p, for p < count: the double quotient truncated toward zero (the integer division's
// quotient, as TAValue::TruncatedQuotient gives it), or with `rounded` the mean of 32-bit values
// rounded half away from zero as truncating the double ± 0.5 does. `inRange`: every sum read
// lies within [-kExactSums, kExactSums] (else each mean is found alone, the same way).
void WindowMeans(const int64_t* sums, long n, size_t firstEnd, size_t count, bool rounded, bool inRange,
                 int32_t* out);
void WindowMeans(const int64_t* sums, long n, size_t firstEnd, size_t count, bool rounded, bool inRange,
                 int64_t* out);

// WindowMeans truncated into 64 bits, with `high` and `low` widened by every mean written where
// the lanes carry the extremes along at little cost (true); false, high and low untouched, where
// a scan of the values is the faster way (the wider lane sets) or the sums are not in range.
// Whether WindowMeansWithExtremes carries the extremes in the lane set taken.
bool MeansCarryExtremes();
bool WindowMeansWithExtremes(const int64_t* sums, long n, size_t firstEnd, size_t count, bool inRange, int64_t* out,
                             int64_t& high, int64_t& low);

// out[p] = trunc((values[p] - bases[p]) * scale / bases[p]) in doubles, cut to 32 bits as the
// 64-bit quotient is; `none` where values[p] or bases[p] is 0. |scale| below 2^17 keeps the
// numerator exact.
void ScaledDifferenceRatios(const int32_t* values, const int32_t* bases, size_t count, int32_t scale, int32_t none,
                            int32_t* out);

// TAValue::WidenByValues, many values to an instruction: high and low widen by the values of
// v[0, count) that are neither INT32_MIN nor INT32_MAX.
void WidenByValues(const int32_t* v, size_t count, int32_t& high, int32_t& low);
// The same for 64-bit values, passing over INT64_MIN and INT64_MAX.
void WidenByValues64(const int64_t* v, size_t count, int64_t& high, int64_t& low);

// The turning points' window tests of records j in [from, to] whose windows of `w` bars lie whole
// on records (j >= w, j + w at most the last record read), both sides at once: kinds[j - from]
// = 1 where ph[j] beats the w prices before it and none of the w after it is higher, else -1
// where pl[j] does so, else 0; hh/hl are the running maxima from the start of each block of w
// records and th/tl those from its end. Returns the first j left to the caller (from, where the
// wide registers are missing).
long TurningKinds(const int32_t* ph, const int32_t* pl, const int32_t* hh, const int32_t* hl, const int32_t* th,
                  const int32_t* tl, long w, long from, long to, int8_t* kinds);

// upper[p] = m + m * top / 100 and lower[p] = m - m * bottom / 100 of m = means[p], in doubles,
// cut to 32 bits as a cast cuts them.
void PercentBands(const int32_t* means, size_t count, int top, int bottom, int32_t* upper, int32_t* lower);

// The Bollinger bands of windows p < count whose closes add to sumHi[p] - sumLo[p] and whose
// squared closes add to squareHi[p] - squareLo[p] (every sum of closes below 2^49, every sum of
// squares and the period times the largest squared close below 2^50), every close within
// ±`largest`: the middle the mean's double rounded half away from zero, the bands the mean
// offset by `upper` and `lower` times the population deviation around the middle, rounded.
// Only where the deviation in doubles leaves each band far clear of a rounding edge (by a margin
// the bound on the closes sets); elsewhere (and where a band does not fit in 32 bits)
// undecided[p] is set to 1 and the caller finds the window's bands the defined way. Returns
// whether any window is undecided.
bool BollingerWindows(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo, const int64_t* squareHi,
                      size_t count, int period, double upper, double lower, int64_t largest, int32_t* middles,
                      int32_t* uppers, int32_t* lowers, uint8_t* undecided);
// BollingerWindows one window at a time in plain scalars: the rule itself, which every lane set
// gives bit for bit.
bool BollingerWindowsPlain(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo,
                           const int64_t* squareHi, size_t count, int period, double upper, double lower,
                           int64_t largest, int32_t* middles, int32_t* uppers, int32_t* lowers, uint8_t* undecided);

}  // namespace TAWindowMeans
