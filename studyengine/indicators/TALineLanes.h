// TALineLanes: what the line panes that fill their pages in one pass share - four values at a
// time, the page extremes they keep for their range, and a divide by one length as a multiply.
// The extremes pass over the no-value and skip marks as the range scans do, and keep the newest
// record's slot apart, so that a live tick that rewrites only that slot reads only it. UI thread;
// held by its pane.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "TAValueSeries.h"

namespace TALineLanes {

using Lanes = int32_t __attribute__((vector_size(16)));
constexpr long kWidth = 4;

inline Lanes Splat(int32_t v) { return Lanes{v, v, v, v}; }
inline Lanes Load(const int32_t* p) {
  Lanes x;
  std::memcpy(&x, p, sizeof x);
  return x;
}
inline void Store(int32_t* p, Lanes x) { std::memcpy(p, &x, sizeof x); }
// Lane by lane: `mask` (all ones or zero) ? a : b.
inline Lanes Select(Lanes mask, Lanes a, Lanes b) { return (mask & a) | (~mask & b); }

// The extremes of a page's values but those on one slot.
class CPageExtremes {
 public:
  // Starts a page whose values on `apart` (the newest record's slot, -1 none) are kept out.
  void Begin(long apart) {
    m_nApart = apart;
    m_nHigh = INT32_MIN;
    m_nLow = INT32_MAX;
    m_bValid = true;
  }
  // The values of slots 0 .. count - 1, scanned four lanes at a time once they are written (a
  // select per value inside the loop that writes them costs more).
  void AddSlots(const int32_t* v, long count) {
    const long cut = m_nApart >= 0 && m_nApart < count ? m_nApart : count;
    if (cut > 0) TAValue::WidenByValues(v, static_cast<size_t>(cut), m_nHigh, m_nLow);
    if (cut + 1 < count) TAValue::WidenByValues(v + cut + 1, static_cast<size_t>(count - cut - 1), m_nHigh, m_nLow);
  }
  // Takes in the values another gathered (its kept-out slot stays out).
  void Merge(const CPageExtremes& other) {
    m_nHigh = other.m_nHigh > m_nHigh ? other.m_nHigh : m_nHigh;
    m_nLow = other.m_nLow < m_nLow ? other.m_nLow : m_nLow;
  }
  // Whether Begin was called since the page was last let go.
  bool Valid() const { return m_bValid; }
  void Invalidate() { m_bValid = false; }
  long Apart() const { return m_nApart; }
  // The common range of the gathered values and those on the kept-out slot of `lines`, as the
  // line panes' range rule takes it; false (the range 100 to 0) when there is no value.
  template <class Lines>
  bool Range(const Lines& lines, long& maximum, long& minimum) const {
    std::vector<int32_t> apart;
    for (const auto& [key, series] : lines)
      if (m_nApart >= 0 && static_cast<size_t>(m_nApart) < series.size())
        apart.push_back(series[static_cast<size_t>(m_nApart)]);
    return RangeWith(apart, maximum, minimum);
  }
  // Range's bounds into a pane's, the lines let go when there is no value.
  template <class Lines>
  void TakeRange(Lines& lines, long& rangeMax, long& rangeMin) const {
    long maximum = 0, minimum = 0;
    if (!Range(lines, maximum, minimum)) lines.clear();
    rangeMax = maximum;
    rangeMin = minimum;
  }
  // The same with the values on the kept-out slot given.
  bool RangeWith(const std::vector<int32_t>& apart, long& maximum, long& minimum) const {
    int32_t high = m_nHigh, low = m_nLow;
    for (const int32_t v : apart) {
      if (v == TAValue::kNoValue || v == TAValue::kRangeSkip) continue;
      high = v > high ? v : high;
      low = v < low ? v : low;
    }
    maximum = high;
    minimum = low;
    return TAValue::RangeRule(high != INT32_MIN, maximum, minimum);
  }

 private:
  long m_nApart = -1;
  int32_t m_nHigh = INT32_MIN;
  int32_t m_nLow = INT32_MAX;
  bool m_bValid = false;
};

// Truncated quotients by one positive divisor with a multiply and a shift in place of a divide:
// for 0 <= a < 2^31 and l = ceil(log2 d), m = ceil(2^(31 + l) / d) lies below 2^32 and
// floor(a / d) = (a * m) >> (31 + l) exactly (Granlund and Montgomery), so the quotient is
// TruncatedQuotient's. The smallest 32-bit value takes the divide.
class CFixedDivisor {
 public:
  explicit CFixedDivisor(int32_t divisor) : m_nDivisor(divisor < 1 ? 1 : divisor) {
    int l = 0;
    while ((int64_t{1} << l) < m_nDivisor) ++l;
    m_nShift = 31 + l;
    m_nMultiplier = ((uint64_t{1} << m_nShift) + static_cast<uint64_t>(m_nDivisor) - 1) / static_cast<uint64_t>(m_nDivisor);
  }
  int32_t Quotient(int32_t v) const {
    if (v == INT32_MIN) return static_cast<int32_t>(TAValue::TruncatedQuotient(v, m_nDivisor));
    // The sign by masks: it follows the prices and would mispredict as a branch.
    const uint32_t sign = v < 0 ? ~0u : 0u, a = (static_cast<uint32_t>(v) ^ sign) - sign;
    const uint32_t q = static_cast<uint32_t>((static_cast<uint64_t>(a) * m_nMultiplier) >> m_nShift);
    return static_cast<int32_t>((q ^ sign) - sign);
  }

 private:
  int32_t m_nDivisor;
  int m_nShift = 31;
  uint64_t m_nMultiplier = 1;
};

}  // namespace TALineLanes
