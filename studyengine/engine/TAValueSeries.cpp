#include "TAValueSeries.h"

#include <algorithm>
#include <cstdlib>

#include "NumberDisplayFormat.h"
#include "platform/CString.h"

namespace TAValue {

namespace {

// `series`: a range of series pointers, null ones passed over.
template <class SeriesList>
bool ScanSeriesExtremes(const SeriesList& series, long& high, long& low) {
  bool found = false;
  for (const TAValueSeries* s : series) {
    if (!s) continue;
    for (int32_t v : *s) {
      if (v == kNoValue || v == kRangeSkip) continue;
      if (!found) {
        high = low = v;
        found = true;
      } else {
        high = std::max<long>(high, v);
        low = std::min<long>(low, v);
      }
    }
  }
  return found;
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
