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
  // In 32 bits the no-value mark is already the least value and the skip mark the largest, so
  // each side need only turn the other mark; selects by masks, as plain code does not vectorise.
  using Lanes = int32_t __attribute__((vector_size(16)));
  const Lanes none = {kNoValue, kNoValue, kNoValue, kNoValue}, skip = {kRangeSkip, kRangeSkip, kRangeSkip, kRangeSkip};
  Lanes h = {high, high, high, high}, l = {low, low, low, low};
  size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    Lanes x;
    std::memcpy(&x, v + k, sizeof x);
    const Lanes isSkip = x == skip, isNone = x == none;
    const Lanes forHigh = (isSkip & none) | (~isSkip & x), forLow = (isNone & skip) | (~isNone & x);
    const Lanes higher = forHigh > h, lower = forLow < l;
    h = (higher & forHigh) | (~higher & h);
    l = (lower & forLow) | (~lower & l);
  }
  int32_t most = high, least = low;
  for (int i = 0; i < 4; ++i) {
    most = std::max(most, h[i]);
    least = std::min(least, l[i]);
  }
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
