// TALineLanes: four page slots at a time for the line panes that write their values in one
// pass, and the common range those passes gather on the way instead of scanning the page again.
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
    m_high = Splat(INT32_MIN);
    m_low = Splat(INT32_MAX);
    m_nHigh = INT32_MIN;
    m_nLow = INT32_MAX;
    m_bValid = true;
  }
  // The values of slots slot .. slot + 3.
  void Add(long slot, Lanes v) {
    const Lanes slots = Splat(static_cast<int32_t>(slot)) + Lanes{0, 1, 2, 3};
    const Lanes out = slots == Splat(static_cast<int32_t>(m_nApart));
    const Lanes none = Splat(TAValue::kNoValue), skip = Splat(TAValue::kRangeSkip);
    const Lanes forHigh = Select((v == skip) | out, none, v), forLow = Select((v == none) | out, skip, v);
    m_high = Select(forHigh > m_high, forHigh, m_high);
    m_low = Select(forLow < m_low, forLow, m_low);
  }
  void Add(long slot, int32_t v) {
    // Selects, not branches: the marks come and go with the prices.
    const bool in = slot != m_nApart;
    const int32_t forHigh = in & (v != TAValue::kRangeSkip) ? v : INT32_MIN;
    const int32_t forLow = in & (v != TAValue::kNoValue) ? v : INT32_MAX;
    m_nHigh = forHigh > m_nHigh ? forHigh : m_nHigh;
    m_nLow = forLow < m_nLow ? forLow : m_nLow;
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
  // The same with the values on the kept-out slot given.
  bool RangeWith(const std::vector<int32_t>& apart, long& maximum, long& minimum) const {
    int32_t high = m_nHigh, low = m_nLow;
    for (int k = 0; k < kWidth; ++k) {
      high = m_high[k] > high ? m_high[k] : high;
      low = m_low[k] < low ? m_low[k] : low;
    }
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
  Lanes m_high = Splat(INT32_MIN);
  Lanes m_low = Splat(INT32_MAX);
  // Values added one at a time.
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
