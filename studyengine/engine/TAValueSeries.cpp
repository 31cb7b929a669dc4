#include "TAValueSeries.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "NumberDisplayFormat.h"
#include "platform/CString.h"

namespace TAValue {

namespace {

// `series`: a range of series pointers, null ones passed over.
template <class SeriesList>
bool ScanSeriesExtremes(const SeriesList& series, long& high, long& low) {
  int32_t most = INT32_MIN, least = INT32_MAX;
  for (const TAValueSeries* s : series)
    if (s) WidenByValues(s->data(), s->size(), most, least);
  if (most == INT32_MIN) return false;  // only marks
  high = most;
  low = least;
  return true;
}

void EmptyAll(std::initializer_list<TAValueSeries*> series) {
  for (TAValueSeries* s : series)
    if (s) s->clear();
}

template <class SeriesList>
bool CommonRangeFrom(const SeriesList& series, long& maximum, long& minimum) {
  return RangeRule(ScanSeriesExtremes(series, maximum, minimum), maximum, minimum);
}

}  // namespace

void WidenByValues(const int32_t* v, size_t count, int32_t& high, int32_t& low) {
  // Each mark turned into the other side's extreme by a step of one: a high taken of v + 1
  // (wrapping, so the skip mark becomes the least value and is never taken) less 1, a low of
  // v - 1 plus 1; four values to a vector and two vectors a side, so that the chains of compares
  // and selects overlap (SSE2 has no 32-bit max). A high at the skip mark or a low at the no-value
  // mark would wrap: those go by the tests.
  using Lanes = int32_t __attribute__((vector_size(16)));
  using Steps = uint32_t __attribute__((vector_size(16)));
  size_t k = 0;
  if (high != kRangeSkip && low != kNoValue && count >= 8) {
    const Steps one = Steps{} + 1;
    Lanes h0 = Lanes{} + static_cast<int32_t>(static_cast<uint32_t>(high) + 1), h1 = h0;
    Lanes l0 = Lanes{} + static_cast<int32_t>(static_cast<uint32_t>(low) - 1), l1 = l0;
    for (; k + 8 <= count; k += 8) {
      Steps a, b;
      std::memcpy(&a, v + k, sizeof a);
      std::memcpy(&b, v + k + 4, sizeof b);
      const Lanes ah = reinterpret_cast<Lanes>(a + one), bh = reinterpret_cast<Lanes>(b + one);
      const Lanes al = reinterpret_cast<Lanes>(a - one), bl = reinterpret_cast<Lanes>(b - one);
      h0 = ah > h0 ? ah : h0;
      h1 = bh > h1 ? bh : h1;
      l0 = al < l0 ? al : l0;
      l1 = bl < l1 ? bl : l1;
    }
    h0 = h1 > h0 ? h1 : h0;
    l0 = l1 < l0 ? l1 : l0;
    int32_t most = h0[0], least = l0[0];
    for (int i = 1; i < 4; ++i) {
      most = h0[i] > most ? h0[i] : most;
      least = l0[i] < least ? l0[i] : least;
    }
    high = static_cast<int32_t>(static_cast<uint32_t>(most) - 1);
    low = static_cast<int32_t>(static_cast<uint32_t>(least) + 1);
  }
  int32_t most = high, least = low;
  for (; k < count; ++k) {
    most = std::max(most, v[k] == kRangeSkip ? kNoValue : v[k]);
    least = std::min(least, v[k] == kNoValue ? kRangeSkip : v[k]);
  }
  high = most;
  low = least;
}

bool RangeRule(bool found, long& maximum, long& minimum) {
  if (!found) {
    maximum = 100;
    minimum = 0;
  } else if (maximum == minimum) {
    maximum += 10;
    minimum -= 10;
  }
  return found;
}

bool CalcCommonRange(std::initializer_list<TAValueSeries*> series, long& maximum, long& minimum) {
  if (CommonRangeFrom(series, maximum, minimum)) return true;
  EmptyAll(series);
  return false;
}

bool CommonRangeOf(const std::vector<const TAValueSeries*>& series, long& maximum, long& minimum) {
  return CommonRangeFrom(series, maximum, minimum);
}

bool CalcSymmetricRange(std::initializer_list<TAValueSeries*> series, long& maximum, long& minimum) {
  long high = 0, low = 0;
  if (!ScanSeriesExtremes(series, high, low)) {
    EmptyAll(series);
    maximum = 100;
    minimum = 0;
    return false;
  }
  const long m = std::max(std::labs(high), std::labs(low));
  maximum = high == low ? m + 10 : m;
  minimum = -maximum;
  return true;
}

void FormatNumber(CString& out, long value, long dot, long divisor, int zeroFlag) {
  VeskUtility::NumberFormatA(out, static_cast<LONG>(value), static_cast<LONG>(dot), static_cast<LONG>(divisor), zeroFlag);
}

}  // namespace TAValue
