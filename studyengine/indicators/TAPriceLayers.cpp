#include "TAPriceLayers.h"

#include "TALaneVectors.h"
#if VESK_TA_WIDE
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TABollingerLanes.h"
#include "TALaneVectors.h"
#include "TALineLanes.h"
#include "TAWindowMeans.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskTickSizeLib.h"
#include "platform/GdiPlus.h"

namespace TAPriceLayers {

namespace {

bool SlotBefore(const std::pair<int, int>& point, int slot) { return point.first < slot; }

}  // namespace

size_t CSlotKinds::count(int slot) const {
  const auto it = std::lower_bound(m_vecPoints.begin(), m_vecPoints.end(), slot, SlotBefore);
  return it != m_vecPoints.end() && it->first == slot ? 1 : 0;
}

int CSlotKinds::at(int slot) const {
  const auto it = std::lower_bound(m_vecPoints.begin(), m_vecPoints.end(), slot, SlotBefore);
  if (it == m_vecPoints.end() || it->first != slot) throw std::out_of_range("no turning point on the slot");
  return it->second;
}

void CSlotKinds::AppendKinds(int firstSlot, const int8_t* kinds, size_t count) {
  // Grown by what is appended, not by the whole page first (which would zero every slot's pair).
  m_vecPoints.reserve(m_vecPoints.size() + count);
  size_t i = 0;
#if VESK_TA_WIDE
  for (; i + 16 <= count; i += 16) {
    // The turning points of sixteen slots as bits: a branch per point, not per slot (the kinds
    // of a random walk mispredict every one).
    const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kinds + i));
    for (unsigned held = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(group, _mm_setzero_si128()))) & 0xFFFFu;
         held != 0; held &= held - 1) {
      const size_t k = i + static_cast<size_t>(__builtin_ctz(held));
      m_vecPoints.emplace_back(firstSlot + static_cast<int>(k), kinds[k]);
    }
  }
#endif
  for (; i < count; ++i)
    if (kinds[i] != 0) m_vecPoints.emplace_back(firstSlot + static_cast<int>(i), kinds[i]);
}

void CSlotKinds::Set(int slot, int kind) {
  const auto it = std::lower_bound(m_vecPoints.begin(), m_vecPoints.end(), slot, SlotBefore);
  const bool held = it != m_vecPoints.end() && it->first == slot;
  if (kind == 0) {
    if (held) m_vecPoints.erase(it);
  } else if (held) {
    it->second = kind;
  } else {
    m_vecPoints.insert(it, {slot, kind});
  }
}

namespace {

CVeskPalette* LayerPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

CString PriceText(const CTAPriceIndicatorBase& pane, long value) {
  CString text;
  VeskUtility::NumberFormatA(text, static_cast<LONG>(value), pane.GetValueDot(),
                             VeskUtility::DotToDivisor(pane.GetValueDot()), 1);
  return text;
}

// A label text: trailing decimal zeros dropped from texts of 7 characters or more.
CString LabelText(const CTAPriceIndicatorBase& pane, long value) {
  CString text = PriceText(pane, value);
  if (text.GetLength() > 6) VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

}  // namespace

long SlotCentreX(const CTAPriceIndicatorBase& pane, long slot) {
  const double w = pane.GetTickIntervalPixels();
  return static_cast<long>(w * slot + w / 2 + w) + pane.GetIndicatorFrameRect().left + pane.GetLeftOffsetWidth();
}

int LabelWindowBars(const CTAPriceIndicatorBase& pane, const CString& text) {
  const double w = pane.GetTickIntervalPixels();
  if (w <= 0) return 0;
  return (static_cast<int>(text.GetLength() * 20 / w) + 1) / 3;
}

namespace {

// The label windows of one pass: a price text's length follows from the sign and the number of
// digits of the value alone (the pane's decimals fixed), so each kind is formatted once.
class CLabelWindows {
 public:
  explicit CLabelWindows(const CTAPriceIndicatorBase& pane) : m_pane(pane) {}
  int Of(long value) {
    // Neighbouring bars' prices mostly share their digit count: the last kind's value range first.
    if (value >= m_nKindLow && value <= m_nKindHigh) return m_nKindWindow;
    const int digits = DigitsOf(value);
    int& window = value == 0 ? m_zero : m_windows[value < 0 ? 1 : 0][digits];
    if (window < 0) window = LabelWindowBars(m_pane, PriceText(m_pane, value));
    if (digits < 19) {
      const long least = value == 0 ? 0 : kPowers[digits > 0 ? digits - 1 : 0];
      const long most = value == 0 ? 0 : kPowers[digits] - 1;
      m_nKindLow = value < 0 ? -most : least;
      m_nKindHigh = value < 0 ? -least : most;
      m_nKindWindow = window;
    }
    return window;
  }
  // The window every positive value from `lowest` to `highest` takes, or -1 when they differ.
  int UniformOf(long lowest, long highest) {
    if (lowest < 1 || highest < lowest) return -1;
    const int window = Of(lowest);
    for (int digits = DigitsOf(lowest) + 1; digits <= DigitsOf(highest); ++digits)
      if (Of(kPowers[digits - 1]) != window) return -1;
    return window;
  }
  // The windows of the positive values from `lowest` to `highest` by their digit count: a value
  // takes widths[k] for the last k whose bounds[k] it reaches (bounds[0] = lowest). Returns how
  // many classes (0 when a value is not positive).
  int ClassesOf(long lowest, long highest, long (&bounds)[20], int (&widths)[20]) {
    if (lowest < 1 || highest < lowest) return 0;
    int n = 0;
    bounds[n] = lowest;
    widths[n++] = Of(lowest);
    for (int digits = DigitsOf(lowest) + 1; digits <= DigitsOf(highest) && n < 20; ++digits) {
      bounds[n] = kPowers[digits - 1];
      widths[n] = Of(bounds[n]);
      ++n;
    }
    return n;
  }

 private:
  static constexpr long kPowers[19] = {1L, 10L, 100L, 1000L, 10000L, 100000L, 1000000L, 10000000L, 100000000L,
                                       1000000000L, 10000000000L, 100000000000L, 1000000000000L,
                                       10000000000000L, 100000000000000L, 1000000000000000L,
                                       10000000000000000L, 100000000000000000L, 1000000000000000000L};
  static int DigitsOf(long value) {
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    int digits = 0;
    for (; magnitude != 0; magnitude /= 10) ++digits;
    return digits;
  }
  const CTAPriceIndicatorBase& m_pane;
  long m_nKindLow = 1;
  long m_nKindHigh = 0;
  int m_nKindWindow = 0;
  int m_zero = -1;
  int m_windows[2][21] = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
                          {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
};

// ClassifyTurningPoint, also giving the last slot the classification looked at.
int ClassifySlot(const CTAPriceIndicatorBase& pane, long slot, int& reach, CLabelWindows& windows) {
  reach = -1;
  if (slot < 0) return 0;
  const long start = pane.GetPosStart(), end = pane.GetPosEnd(), count = pane.GetDataCount();
  const long r = start + slot;
  const _StTa* bar = pane.GetPriceRecord(r);
  if (!bar) return 0;
  const int wh = windows.Of(bar->high);
  reach = static_cast<int>(slot + std::max(wh, 0));
  bool high = true;
  for (long k = r - 1; high && k >= r - wh && k >= start; --k)
    if (const _StTa* b = pane.GetPriceRecord(k); b && b->high >= bar->high) high = false;
  for (long k = r + 1; high && k <= r + wh && k < count && k <= end; ++k)
    if (const _StTa* b = pane.GetPriceRecord(k); b && b->high > bar->high) high = false;
  if (high) return 1;
  const int wl = windows.Of(bar->low);
  reach = std::max(reach, static_cast<int>(slot + std::max(wl, 0)));
  for (long k = r - 1; k >= r - wl && k >= start; --k)
    if (const _StTa* b = pane.GetPriceRecord(k); b && b->low <= bar->low) return 0;
  for (long k = r + 1; k <= r + wl && k < count && k <= end; ++k)
    if (const _StTa* b = pane.GetPriceRecord(k); b && b->low < bar->low) return 0;
  return -1;
}

// The window tests of a page's records (numbered from the first the page reads): whether a
// record's high (low) beats the records within `window` before it, and is not beaten by those
// within `window` after it up to the last record `last`, as ClassifySlot's scan finds. Narrow
// windows are read directly without a branch per record (the prices of a random walk mispredict
// every branch); wide ones from the nearest record on each side that the record does not beat,
// found for all records in one pass with a stack per side.
class CPageWindowTests {
 public:
  enum ESide { SIDE_HIGH, SIDE_LOW };

  // `highs` and `flippedLows` (~low, which orders the lows as the highs) laid out flat: a wide
  // page's tests then read 4 bytes a record, not a whole record each.
  CPageWindowTests(const int32_t* highs, const int32_t* flippedLows, long count, long last)
      : m_pPrices{highs, flippedLows}, m_nCount(count), m_nLast(last) {}

  bool BeatsWindow(long j, int window, ESide side) {
    const int32_t* const p = m_pPrices[side];
    if (window > kScannedWindow) {
      Nearest();
      const SNearest& n = m_vecNearest[static_cast<size_t>(j)];
      return n.before[side] < j - window && n.after[side] > std::min(j + window, m_nLast);
    }
    // Below every price, so that an empty side is beaten.
    int64_t before = INT64_MIN, after = INT64_MIN;
    for (long k = std::max(j - window, 0L); k < j; ++k) before = std::max<int64_t>(before, p[k]);
    for (long k = j + 1, e = std::min(j + window, m_nLast); k <= e; ++k) after = std::max<int64_t>(after, p[k]);
    return before < p[j] && after <= p[j];
  }

 private:
  static constexpr int kScannedWindow = 16;
  struct SNearest {
    int32_t before[2];
    int32_t after[2];
  };

  void Nearest() {
    if (!m_vecNearest.empty() || m_nCount <= 0) return;
    m_vecNearest.resize(static_cast<size_t>(m_nCount));
    // Below any window's first record, and past any window's last.
    constexpr int32_t kNone = INT32_MIN;
    const int32_t beyond = static_cast<int32_t>(m_nCount);
    std::vector<int32_t> stack(static_cast<size_t>(m_nCount));
    for (int side : {SIDE_HIGH, SIDE_LOW}) {
      const int32_t* const p = m_pPrices[side];
      size_t top = 0;
      for (int32_t j = 0; j < beyond; ++j) {
        const int32_t price = p[j];
        while (top != 0 && p[stack[top - 1]] < price) m_vecNearest[static_cast<size_t>(stack[--top])].after[side] = j;
        m_vecNearest[static_cast<size_t>(j)].before[side] = top == 0 ? kNone : stack[top - 1];
        stack[top++] = j;
      }
      for (size_t k = 0; k < top; ++k) m_vecNearest[static_cast<size_t>(stack[k])].after[side] = beyond;
    }
  }

  const int32_t* m_pPrices[2];
  long m_nCount;
  long m_nLast;
  std::vector<SNearest> m_vecNearest;
};

// The window tests of CPageWindowTests for records [from, to] that all take one window of
// `width` ≥ 1 bars, for both sides at once, into `kinds` (+1 high, -1 low, 0 none; index j -
// from): each side's window maxima from running maxima in blocks of the window's width (a
// window of that width is a block's tail and the next block's head, so two reads and no branch
// on prices), the windows cut short by the first or the last record from the running maxima of
// the first block and of the last records. The low side is complemented (~low orders the lows
// as the highs), so both sides are 32-bit; the running maxima of four blocks and both sides run
// side by side, as each is a chain of dependent steps.
void ClassifyUniformWindows(const int32_t* ph, const int32_t* pl, long count, long last, int width, long from, long to,
                            std::vector<int8_t>& kinds) {
  // Kept between calls: a page of thousands of bars would map and fault fresh pages each time.
  thread_local std::vector<int32_t> kept[7];
  const long w = width;
  const long end = std::min(last, count - 1), endFrom = std::max(0L, end - w + 1);
  const size_t n = static_cast<size_t>(count);
  for (int k = 2; k < 6; ++k) kept[k].resize(n);
  kept[6].resize(2 * static_cast<size_t>(std::max(0L, end - endFrom + 1)));
  int32_t* const hh = kept[2].data();
  int32_t* const hl = kept[3].data();
  int32_t* const th = kept[4].data();
  int32_t* const tl = kept[5].data();
  int32_t* const ending = kept[6].data();
  // Running maxima from each block's start (h) and from its end (t).
  const long blocks = count / w;
  long b = 0;
  for (; b + 4 <= blocks; b += 4) {
    const size_t s0 = static_cast<size_t>(b * w), s1 = s0 + static_cast<size_t>(w), s2 = s1 + static_cast<size_t>(w),
                 s3 = s2 + static_cast<size_t>(w);
    int32_t a0 = INT32_MIN, a1 = INT32_MIN, a2 = INT32_MIN, a3 = INT32_MIN;
    int32_t c0 = INT32_MIN, c1 = INT32_MIN, c2 = INT32_MIN, c3 = INT32_MIN;
    for (size_t i = 0; i < static_cast<size_t>(w); ++i) {
      hh[s0 + i] = a0 = std::max(a0, ph[s0 + i]);
      hh[s1 + i] = a1 = std::max(a1, ph[s1 + i]);
      hh[s2 + i] = a2 = std::max(a2, ph[s2 + i]);
      hh[s3 + i] = a3 = std::max(a3, ph[s3 + i]);
      hl[s0 + i] = c0 = std::max(c0, pl[s0 + i]);
      hl[s1 + i] = c1 = std::max(c1, pl[s1 + i]);
      hl[s2 + i] = c2 = std::max(c2, pl[s2 + i]);
      hl[s3 + i] = c3 = std::max(c3, pl[s3 + i]);
    }
    a0 = a1 = a2 = a3 = c0 = c1 = c2 = c3 = INT32_MIN;
    for (size_t i = static_cast<size_t>(w); i-- > 0;) {
      th[s0 + i] = a0 = std::max(a0, ph[s0 + i]);
      th[s1 + i] = a1 = std::max(a1, ph[s1 + i]);
      th[s2 + i] = a2 = std::max(a2, ph[s2 + i]);
      th[s3 + i] = a3 = std::max(a3, ph[s3 + i]);
      tl[s0 + i] = c0 = std::max(c0, pl[s0 + i]);
      tl[s1 + i] = c1 = std::max(c1, pl[s1 + i]);
      tl[s2 + i] = c2 = std::max(c2, pl[s2 + i]);
      tl[s3 + i] = c3 = std::max(c3, pl[s3 + i]);
    }
  }
  for (; b * w < count; ++b) {
    const size_t start = static_cast<size_t>(b * w), stop = std::min(n, start + static_cast<size_t>(w));
    int32_t a = INT32_MIN, c = INT32_MIN;
    for (size_t i = start; i < stop; ++i) {
      hh[i] = a = std::max(a, ph[i]);
      hl[i] = c = std::max(c, pl[i]);
    }
    a = c = INT32_MIN;
    for (size_t i = stop; i-- > start;) {
      th[i] = a = std::max(a, ph[i]);
      tl[i] = c = std::max(c, pl[i]);
    }
  }
  {
    int32_t a = INT32_MIN, c = INT32_MIN;
    for (long i = end; i >= endFrom; --i) {
      const size_t e = 2 * static_cast<size_t>(i - endFrom);
      ending[e] = a = std::max(a, ph[i]);
      ending[e + 1] = c = std::max(c, pl[i]);
    }
  }
  kinds.assign(static_cast<size_t>(std::max(0L, to - from + 1)), 0);
  int8_t* const k = kinds.data();
  // A turning high is not asked about its low. Bitwise, as the prices mispredict branches.
  auto classify = [&](long j, bool hasBefore, int32_t beforeH, int32_t beforeL, bool hasAfter, int32_t afterH,
                      int32_t afterL) {
    const bool high = (!hasBefore | (beforeH < ph[j])) & (!hasAfter | (afterH <= ph[j]));
    const bool low = (!hasBefore | (beforeL < pl[j])) & (!hasAfter | (afterL <= pl[j]));
    k[j - from] = static_cast<int8_t>(high ? 1 : (low ? -1 : 0));
  };
  auto general = [&](long j) {
    int32_t beforeH = INT32_MIN, beforeL = INT32_MIN, afterH = INT32_MIN, afterL = INT32_MIN;
    if (j > 0) {
      beforeH = j >= w ? std::max(th[j - w], hh[j - 1]) : hh[j - 1];
      beforeL = j >= w ? std::max(tl[j - w], hl[j - 1]) : hl[j - 1];
    }
    bool hasAfter = true;
    if (j + w <= end) {
      afterH = std::max(th[j + 1], hh[j + w]);
      afterL = std::max(tl[j + 1], hl[j + w]);
    } else if (j + 1 <= end) {
      afterH = ending[2 * static_cast<size_t>(j + 1 - endFrom)];
      afterL = ending[2 * static_cast<size_t>(j + 1 - endFrom) + 1];
    } else {
      hasAfter = false;
    }
    classify(j, j > 0, beforeH, beforeL, hasAfter, afterH, afterL);
  };
  // Where both windows are whole: no case to tell apart.
  const long mainFrom = std::max(from, w), mainTo = std::min(to, end - w);
  for (long j = from; j <= to && j < mainFrom; ++j) general(j);
  // Many slots to an instruction where the machine has the registers, the rest one by one.
  long j = mainFrom <= mainTo ? TAWindowMeans::TurningKinds(ph, pl, hh, hl, th, tl, w, mainFrom, mainTo, k + (mainFrom - from))
                              : mainFrom;
  for (; j <= mainTo; ++j) {
    const int32_t beforeH = std::max(th[j - w], hh[j - 1]), beforeL = std::max(tl[j - w], hl[j - 1]);
    const int32_t afterH = std::max(th[j + 1], hh[j + w]), afterL = std::max(tl[j + 1], hl[j + w]);
    const bool high = (beforeH < ph[j]) & (afterH <= ph[j]);
    const bool low = (beforeL < pl[j]) & (afterL <= pl[j]);
    k[j - from] = static_cast<int8_t>(high - (!high & low));
  }
  for (long j = std::max(mainFrom, mainTo + 1); j <= to; ++j) general(j);
}

// ClassifyUniformWindows for windows of at most kNarrowWindow bars, read directly: the windows
// of four records side by side, a load per window record and side.
constexpr int kNarrowWindow = 8;

#if VESK_TA_WIDE
// ClassifyNarrowWindows's window maxima a vector V of records to an instruction, from record m
// until fewer than a vector are left before lastM; returns where it stopped.
template <class V>
[[gnu::always_inline]] inline long NarrowBeforeMaxima(const int32_t* ph, const int32_t* pl, long w, long firstM, long m,
                                                      long lastM, int32_t* beforeH, int32_t* beforeL) {
  constexpr long kLanes = static_cast<long>(sizeof(V) / sizeof(int32_t));
  for (; m + kLanes - 1 <= lastM; m += kLanes) {
    V bh, bl;
    std::memcpy(&bh, ph + m - 1, sizeof bh);
    std::memcpy(&bl, pl + m - 1, sizeof bl);
    for (long d = 2; d <= w; ++d) {
      V xh, xl;
      std::memcpy(&xh, ph + m - d, sizeof xh);
      std::memcpy(&xl, pl + m - d, sizeof xl);
      bh = xh > bh ? xh : bh;
      bl = xl > bl ? xl : bl;
    }
    std::memcpy(beforeH + (m - firstM), &bh, sizeof bh);
    std::memcpy(beforeL + (m - firstM), &bl, sizeof bl);
  }
  return m;
}

// ClassifyNarrowWindows's kinds (indexed from record `from`) a vector V of records to an
// instruction, from record j until fewer than a vector are left before mainTo; K holds a byte a
// lane. Returns where it stopped.
template <class V, class K>
[[gnu::always_inline]] inline long NarrowKinds(const int32_t* ph, const int32_t* pl, const int32_t* beforeH,
                                               const int32_t* beforeL, long w, long firstM, long j, long mainTo,
                                               long from, int8_t* kinds) {
  constexpr long kLanes = static_cast<long>(sizeof(V) / sizeof(int32_t));
  const V one = V{} + 1;
  for (; j + kLanes - 1 <= mainTo; j += kLanes) {
    V h, l, bh, bl, ah, al;
    std::memcpy(&h, ph + j, sizeof h);
    std::memcpy(&l, pl + j, sizeof l);
    std::memcpy(&bh, beforeH + (j - firstM), sizeof bh);
    std::memcpy(&bl, beforeL + (j - firstM), sizeof bl);
    std::memcpy(&ah, beforeH + (j + w + 1 - firstM), sizeof ah);
    std::memcpy(&al, beforeL + (j + w + 1 - firstM), sizeof al);
    const V high = (bh < h) & ~(ah > h), low = (bl < l) & ~(al > l);
    const K packed = __builtin_convertvector((high & one) | (low & ~high), K);
    std::memcpy(kinds + (j - from), &packed, sizeof packed);
  }
  return j;
}

// Sixteen records to an instruction where the processor has AVX-512, eight with AVX2.
typedef int32_t NarrowLanes __attribute__((vector_size(64)));
typedef int8_t NarrowKindBytes __attribute__((vector_size(16)));
typedef int32_t NarrowAvx2Lanes __attribute__((vector_size(32)));
typedef int8_t NarrowAvx2KindBytes __attribute__((vector_size(8)));

[[gnu::target("avx512f")]] long NarrowBeforeMaxima16(const int32_t* ph, const int32_t* pl, long w, long firstM, long m,
                                                     long lastM, int32_t* beforeH, int32_t* beforeL) {
  return NarrowBeforeMaxima<NarrowLanes>(ph, pl, w, firstM, m, lastM, beforeH, beforeL);
}
[[gnu::target("avx2")]] long NarrowBeforeMaxima8(const int32_t* ph, const int32_t* pl, long w, long firstM, long m,
                                                 long lastM, int32_t* beforeH, int32_t* beforeL) {
  return NarrowBeforeMaxima<NarrowAvx2Lanes>(ph, pl, w, firstM, m, lastM, beforeH, beforeL);
}

[[gnu::target("avx512f")]] long NarrowKinds16(const int32_t* ph, const int32_t* pl, const int32_t* beforeH,
                                              const int32_t* beforeL, long w, long firstM, long j, long mainTo,
                                              long from, int8_t* kinds) {
  return NarrowKinds<NarrowLanes, NarrowKindBytes>(ph, pl, beforeH, beforeL, w, firstM, j, mainTo, from, kinds);
}
[[gnu::target("avx2")]] long NarrowKinds8(const int32_t* ph, const int32_t* pl, const int32_t* beforeH,
                                          const int32_t* beforeL, long w, long firstM, long j, long mainTo, long from,
                                          int8_t* kinds) {
  return NarrowKinds<NarrowAvx2Lanes, NarrowAvx2KindBytes>(ph, pl, beforeH, beforeL, w, firstM, j, mainTo, from,
                                                           kinds);
}
#endif

// ClassifyNarrowWindows's kinds (indexed from record `from`) where the processor has no wider
// registers than the baseline's: each record's windows of W bars read directly, four records to
// a vector in generic vectors, a high beating each of the W before it with none of the W after
// it higher (the low side the same on the complemented lows). Fewer steps than the window maxima
// with their stores and loads, the comparisons of a record unrolled by W. From record j until
// fewer than a vector are left before mainTo; returns where it stopped.
template <int W>
long NarrowKindsDirect(const int32_t* ph, const int32_t* pl, long j, long mainTo, long from, int8_t* kinds) {
  using TALineLanes::Lanes;
  using TALineLanes::Load;
  const Lanes one = TALineLanes::Splat(1);
  // Each lane 1, -1 or 0.
  auto kindsAt = [&](long at) {
    const Lanes h = Load(ph + at), l = Load(pl + at);
    Lanes beatsH = Load(ph + at - 1) < h, beatsL = Load(pl + at - 1) < l;
    Lanes passedH = Load(ph + at + 1) > h, passedL = Load(pl + at + 1) > l;
#pragma GCC unroll 8
    for (int d = 2; d <= W; ++d) {
      beatsH &= Load(ph + at - d) < h;
      beatsL &= Load(pl + at - d) < l;
      passedH |= Load(ph + at + d) > h;
      passedL |= Load(pl + at + d) > l;
    }
    const Lanes high = beatsH & ~passedH, low = beatsL & ~passedL;
    return (high & one) | (low & ~high);
  };
#if VESK_TA_WIDE
  // Eight to a step, narrowed to bytes by two saturating packs (the generic narrowing goes lane
  // by lane through the general registers).
  for (; j + 7 <= mainTo; j += 8) {
    const __m128i words =
        _mm_packs_epi32(reinterpret_cast<__m128i>(kindsAt(j)), reinterpret_cast<__m128i>(kindsAt(j + 4)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(kinds + (j - from)), _mm_packs_epi16(words, words));
  }
#endif
  for (; j + 3 <= mainTo; j += 4) {
    using Kinds = int8_t __attribute__((vector_size(4)));
    const Kinds packed = __builtin_convertvector(kindsAt(j), Kinds);
    std::memcpy(kinds + (j - from), &packed, sizeof packed);
  }
  return j;
}

long NarrowKindsDirect(const int32_t* ph, const int32_t* pl, long w, long j, long mainTo, long from, int8_t* kinds) {
  switch (w) {
    case 1: return NarrowKindsDirect<1>(ph, pl, j, mainTo, from, kinds);
    case 2: return NarrowKindsDirect<2>(ph, pl, j, mainTo, from, kinds);
    case 3: return NarrowKindsDirect<3>(ph, pl, j, mainTo, from, kinds);
    case 4: return NarrowKindsDirect<4>(ph, pl, j, mainTo, from, kinds);
    case 5: return NarrowKindsDirect<5>(ph, pl, j, mainTo, from, kinds);
    case 6: return NarrowKindsDirect<6>(ph, pl, j, mainTo, from, kinds);
    case 7: return NarrowKindsDirect<7>(ph, pl, j, mainTo, from, kinds);
    case 8: return NarrowKindsDirect<8>(ph, pl, j, mainTo, from, kinds);
    default: return j;
  }
}
static_assert(kNarrowWindow == 8, "NarrowKindsDirect takes every narrow width");

void ClassifyNarrowWindows(const int32_t* ph, const int32_t* pl, long count, long last, int width, long from, long to,
                           std::vector<int8_t>& kinds) {
  const long w = width, end = std::min(last, count - 1);
  kinds.assign(static_cast<size_t>(std::max(0L, to - from + 1)), 0);
  int8_t* const k = kinds.data();
  // A window cut by the first or the last record read, as ClassifyUniformWindows's edges.
  auto alone = [&](long j) {
    int32_t beforeH = INT32_MIN, beforeL = INT32_MIN, afterH = INT32_MIN, afterL = INT32_MIN;
    for (long i = std::max(0L, j - w); i < j; ++i) {
      beforeH = std::max(beforeH, ph[i]);
      beforeL = std::max(beforeL, pl[i]);
    }
    for (long i = j + 1, e = std::min(j + w, end); i <= e; ++i) {
      afterH = std::max(afterH, ph[i]);
      afterL = std::max(afterL, pl[i]);
    }
    const bool hasBefore = j > 0, hasAfter = j + 1 <= end;
    const bool high = (!hasBefore || beforeH < ph[j]) && (!hasAfter || afterH <= ph[j]);
    const bool low = (!hasBefore || beforeL < pl[j]) && (!hasAfter || afterL <= pl[j]);
    k[j - from] = static_cast<int8_t>(high ? 1 : (low ? -1 : 0));
  };
  const long mainFrom = std::max(from, w), mainTo = std::min(to, end - w);
  long j = from;
  for (; j <= to && j < mainFrom; ++j) alone(j);
#if VESK_TA_WIDE
  if (j + 3 <= mainTo && (TAWideLanes() || TAAvx2Lanes())) {
    // The maximum of the w records before record m, for m from mainFrom to mainTo + w + 1: the
    // window after record j is the window before record j + w + 1.
    const long firstM = mainFrom, lastM = mainTo + w + 1;
    const size_t span = static_cast<size_t>(lastM - firstM + 1);
    thread_local std::vector<int32_t> keptBefore[2];
    keptBefore[0].resize(span + 4);
    keptBefore[1].resize(span + 4);
    // Indexed from record firstM.
    int32_t* const beforeH = keptBefore[0].data();
    int32_t* const beforeL = keptBefore[1].data();
    const bool wide = TAWideLanes();
    long m = wide ? NarrowBeforeMaxima16(ph, pl, w, firstM, firstM, lastM, beforeH, beforeL)
                  : NarrowBeforeMaxima8(ph, pl, w, firstM, firstM, lastM, beforeH, beforeL);
    for (; m <= lastM; ++m) {
      int32_t bh = INT32_MIN, bl = INT32_MIN;
      for (long d = 1; d <= w; ++d) {
        bh = std::max(bh, ph[m - d]);
        bl = std::max(bl, pl[m - d]);
      }
      beforeH[m - firstM] = bh;
      beforeL[m - firstM] = bl;
    }
    j = wide ? NarrowKinds16(ph, pl, beforeH, beforeL, w, firstM, j, mainTo, from, k)
             : NarrowKinds8(ph, pl, beforeH, beforeL, w, firstM, j, mainTo, from, k);
  }
#endif
  j = NarrowKindsDirect(ph, pl, w, j, mainTo, from, k);
  for (; j <= to; ++j) alone(j);
}

// ClassifyUniformWindows for windows at least twice kFilterBlock bars wide, with far fewer
// steps: every record lies inside both windows of each record of its block of kFilterBlock
// (the blocks ending at or before the last record read), so only a record equal to its block's
// maximum can beat its windows. Those few are tested against their windows, nearest records
// first, a whole block of the window by its maximum.
constexpr long kFilterBlock = 16;

// The maxima of the whole blocks of p[0, count) from block `from` on, and the offset in each of
// its first record at the maximum (from the bits of the records equal to it); returns the first
// block left (the last, partial one, or `count`'s end).
[[gnu::always_inline]] inline long WholeBlockMaxima(const int32_t* p, long count, long from, int32_t* maxima,
                                                    int8_t* firsts) {
  using TALineLanes::Lanes;
  static_assert(kFilterBlock == 4 * TALineLanes::kWidth, "four lanes of four");
  long b = from;
  for (; (b + 1) * kFilterBlock <= count; ++b) {
    const int32_t* const q = p + b * kFilterBlock;
    const Lanes v0 = TALineLanes::Load(q), v1 = TALineLanes::Load(q + 4), v2 = TALineLanes::Load(q + 8),
                v3 = TALineLanes::Load(q + 12);
    const Lanes m01 = v1 > v0 ? v1 : v0, m23 = v3 > v2 ? v3 : v2;
    Lanes m = m23 > m01 ? m23 : m01;
    Lanes turned = __builtin_shufflevector(m, m, 2, 3, 0, 1);
    m = turned > m ? turned : m;
    turned = __builtin_shufflevector(m, m, 1, 0, 3, 2);
    m = turned > m ? turned : m;
    const Lanes bit = Lanes{1, 2, 4, 8};
    Lanes at = ((v0 == m) & bit) | ((v1 == m) & (bit << 4)) | ((v2 == m) & (bit << 8)) | ((v3 == m) & (bit << 12));
    at |= __builtin_shufflevector(at, at, 2, 3, 0, 1);
    at |= __builtin_shufflevector(at, at, 1, 0, 3, 2);
    maxima[b] = m[0];
    firsts[b] = static_cast<int8_t>(__builtin_ctz(static_cast<unsigned>(at[0])));
  }
  return b;
}

#if VESK_TA_WIDE
// The same with SSE4.1's lane maxima, where the processor has them.
[[gnu::target("sse4.1")]] long WholeBlockMaximaSse41(const int32_t* p, long count, int32_t* maxima, int8_t* firsts) {
  return WholeBlockMaxima(p, count, 0, maxima, firsts);
}
#endif

class CWideWindowTests {
 public:
  CWideWindowTests(const int32_t* ph, const int32_t* pl, long count, long end) : m_nEnd(end) {
    m_pPrices[0] = ph;
    m_pPrices[1] = pl;
    const long blocks = (count + kFilterBlock - 1) / kFilterBlock;
    // Kept between calls, as the other kept arrays. The maxima have kNearBlocks of room on either
    // side, so that the nearest blocks' test reads them without a branch (and counts none).
    thread_local std::vector<int32_t> kept[2];
    thread_local std::vector<int8_t> keptFirst[2];
    for (int side = 0; side < 2; ++side) {
      kept[side].resize(static_cast<size_t>(blocks + 2 * kNearBlocks));
      keptFirst[side].resize(static_cast<size_t>(blocks));
      int32_t* const maxima = kept[side].data() + kNearBlocks;
      int8_t* const firsts = keptFirst[side].data();
      const int32_t* const p = m_pPrices[side];
      long b = 0;
#if VESK_TA_WIDE
      if (TASse41()) b = WholeBlockMaximaSse41(p, count, maxima, firsts);
#endif
      b = WholeBlockMaxima(p, count, b, maxima, firsts);
      for (; b < blocks; ++b) {
        int32_t m = INT32_MIN;
        for (long i = b * kFilterBlock; i < count; ++i) m = std::max(m, p[i]);
        maxima[b] = m;
        long i = b * kFilterBlock;
        while (p[i] != m) ++i;
        firsts[b] = static_cast<int8_t>(i - b * kFilterBlock);
      }
      m_pMaxima[side] = maxima;
      m_pFirsts[side] = firsts;
    }
  }

  // +1 when record j's high beats its windows of `w` bars, else -1 when its low does, else 0.
  int Kind(long j, long w) const {
    for (int side = 0; side < 2; ++side)
      if (MayBeat(side, j) && Beats(side, j, w)) return side == 0 ? 1 : -1;
    return 0;
  }
  // Whether record j's price of `side` can beat windows of at least 2 * kFilterBlock bars: only
  // its block's maximum can, in a block that ends at or before the last record read.
  bool MayBeat(int side, long j) const {
    const long block = j / kFilterBlock;
    return !Inside(block) || m_pPrices[side][j] == m_pMaxima[side][block];
  }
  // A block that ends at or before the last record read.
  bool Inside(long block) const { return block * kFilterBlock + kFilterBlock - 1 <= m_nEnd; }
  // The first record of an inside block equal to its maximum: a later equal one meets it in its
  // window before, so only the first can beat its windows.
  long FirstAtMaximum(int side, long block) const { return block * kFilterBlock + m_pFirsts[side][block]; }
  // The blocks that end at or before the last record read: those before the returned one.
  long InsideBlocks() const { return (m_nEnd + 1) / kFilterBlock; }
  // Beats for the first record at an inside block's maximum: the rest of its block neither
  // reaches it before nor passes it after, so the windows are read from the blocks beside it.
  // Mostly a block beside it already reaches or passes it: the kNearBlocks whole blocks nearest
  // on each side inside its windows are read first, at once and without a branch.
  bool BeatsAsFirstMaximum(int side, long j, long w) const {
    const int32_t v = m_pPrices[side][j];
    const long block = j / kFilterBlock, first = block * kFilterBlock, last = first + kFilterBlock - 1;
    const long a = std::max(0L, j - w), z = std::min(j + w, m_nEnd);
    if (NearBlockBeats(side, block, (first - a) / kFilterBlock, (z - last) / kFilterBlock, v)) return false;
    return !Reaches(side, a, first - 1, v, false) && !Reaches(side, last + 1, z, v, true);
  }
  bool Beats(int side, long j, long w) const {
    const int32_t v = m_pPrices[side][j];
    return !Reaches(side, std::max(0L, j - w), j - 1, v, false) && !Reaches(side, j + 1, std::min(j + w, m_nEnd), v, true);
  }

 private:
  // Whether a price of records [a, z] reaches `v` (with `beyond`, passes it), from the end
  // nearer the tested record: z first when `beyond` is false (a window before), else a.
  bool Reaches(int side, long a, long z, int32_t v, bool beyond) const {
    const int32_t* const p = m_pPrices[side];
    const int32_t* const maxima = m_pMaxima[side];
    auto hit = [&](int32_t x) { return beyond ? x > v : x >= v; };
    if (a > z) return false;
    if (beyond) {
      long i = a;
      for (; i <= z && i % kFilterBlock != 0; ++i)
        if (hit(p[i])) return true;
      for (; i + kFilterBlock - 1 <= z; i += kFilterBlock)
        if (hit(maxima[i / kFilterBlock])) return true;
      for (; i <= z; ++i)
        if (hit(p[i])) return true;
      return false;
    }
    long i = z;
    for (; i >= a && (i + 1) % kFilterBlock != 0; --i)
      if (hit(p[i])) return true;
    for (; i - kFilterBlock + 1 >= a; i -= kFilterBlock)
      if (hit(maxima[i / kFilterBlock])) return true;
    for (; i >= a; --i)
      if (hit(p[i])) return true;
    return false;
  }

  // Whether one of the `before` whole blocks before `block` (at most kNearBlocks) reaches v, or
  // one of the `after` whole blocks after it passes v.
  bool NearBlockBeats(int side, long block, long before, long after, int32_t v) const {
    using namespace TALineLanes;
    static_assert(kNearBlocks == kWidth, "a lane a block");
    const int32_t* const maxima = m_pMaxima[side] + block;
    // Lane k holds the block k + 1 away.
    const Lanes away = Lanes{1, 2, 3, 4}, value = Splat(v);
    const Lanes ahead = Load(maxima + 1), behind = __builtin_shufflevector(Load(maxima - 4), Load(maxima - 4), 3, 2, 1, 0);
    const Lanes hit = ((away <= Splat(static_cast<int32_t>(std::min(before, kNearBlocks)))) & ~(behind < value)) |
                      ((away <= Splat(static_cast<int32_t>(std::min(after, kNearBlocks)))) & (ahead > value));
    return TAAnyLane(hit);
  }

  static constexpr long kNearBlocks = 4;
  const int32_t* m_pPrices[2];
  const int32_t* m_pMaxima[2];
  const int8_t* m_pFirsts[2];
  long m_nEnd;
};

void ClassifyWideWindows(const int32_t* ph, const int32_t* pl, long count, long last, int width, long from, long to,
                         std::vector<int8_t>& kinds) {
  const long end = std::min(last, count - 1);
  const CWideWindowTests tests(ph, pl, count, end);
  kinds.assign(static_cast<size_t>(std::max(0L, to - from + 1)), 0);
  for (long j = from; j <= to; ++j) kinds[static_cast<size_t>(j - from)] = static_cast<int8_t>(tests.Kind(j, width));
}

// Records [from, to) into the flat highs and complemented lows, four records to an instruction:
// a record's high, low and close lie side by side, so one load takes the three of a record and
// unpacks turn four loads into a lane a field. With `Traded`, the highest high and the highest
// complemented low of the records with a close too (INT32_MIN each when none has one), and
// `any` whether one has. Returns where it stopped: fewer than four records before `to`.
template <bool Traded>
size_t LayPriceLanes(const _StTa* bars, size_t from, size_t to, int32_t* ph, int32_t* pl, int32_t& most,
                     int32_t& mostFlipped, bool& any) {
  using TALineLanes::Lanes;
  const Lanes ones = TALineLanes::Splat(-1), none = TALineLanes::Splat(INT32_MIN), zero = TALineLanes::Splat(0);
  Lanes mh = none, ml = none, untraded = ones;
  size_t k = from;
  for (; k + 4 <= to; k += 4) {
    const char* const at = reinterpret_cast<const char*>(bars + k) + offsetof(_StTa, high);
    constexpr size_t kStride = sizeof(_StTa);
    const Lanes a0 = TALineLanes::Load(reinterpret_cast<const int32_t*>(at));
    const Lanes a1 = TALineLanes::Load(reinterpret_cast<const int32_t*>(at + kStride));
    const Lanes a2 = TALineLanes::Load(reinterpret_cast<const int32_t*>(at + 2 * kStride));
    const Lanes a3 = TALineLanes::Load(reinterpret_cast<const int32_t*>(at + 3 * kStride));
    const Lanes t0 = __builtin_shufflevector(a0, a1, 0, 4, 1, 5), t1 = __builtin_shufflevector(a2, a3, 0, 4, 1, 5);
    const Lanes high = __builtin_shufflevector(t0, t1, 0, 1, 4, 5);
    const Lanes low = __builtin_shufflevector(t0, t1, 2, 3, 6, 7) ^ ones;
    TALineLanes::Store(ph + k, high);
    TALineLanes::Store(pl + k, low);
    if constexpr (Traded) {
      const Lanes t2 = __builtin_shufflevector(a0, a1, 2, 6, 3, 7), t3 = __builtin_shufflevector(a2, a3, 2, 6, 3, 7);
      const Lanes close = __builtin_shufflevector(t2, t3, 0, 1, 4, 5);
      // A record without a close never takes the lead: its prices are passed over by the
      // selects' own mask.
      const Lanes idle = close == zero;
      untraded &= idle;
      mh = TALineLanes::Select((high > mh) & ~idle, high, mh);
      ml = TALineLanes::Select((low > ml) & ~idle, low, ml);
    }
  }
  if constexpr (Traded) {
    most = std::max(std::max(mh[0], mh[1]), std::max(mh[2], mh[3]));
    mostFlipped = std::max(std::max(ml[0], ml[1]), std::max(ml[2], ml[3]));
    any = (untraded[0] & untraded[1] & untraded[2] & untraded[3]) == 0;
  }
  return k;
}

#if VESK_TA_WIDE
typedef int32_t PageMaximaLanes __attribute__((vector_size(64)));

// The highest of ph[0, returned) into `highest` and of pl[0, returned) into `lowestFlipped`, two
// vectors a side to a step in two chains a side; returns a multiple of two vectors' lanes. The
// rest are the caller's. The vectors are whole registers of the target that inlines this.
template <class V>
[[gnu::always_inline]] inline size_t PageMaximaOf(const int32_t* ph, const int32_t* pl, size_t count,
                                                  int32_t& highest, int32_t& lowestFlipped) {
  constexpr size_t kLanes = sizeof(V) / sizeof(int32_t);
  V h0 = V{} + INT32_MIN, h1 = h0, l0 = h0, l1 = h0;
  size_t k = 0;
  for (; k + 2 * kLanes <= count; k += 2 * kLanes) {
    V a0, a1, b0, b1;
    std::memcpy(&a0, ph + k, sizeof a0);
    std::memcpy(&a1, ph + k + kLanes, sizeof a1);
    std::memcpy(&b0, pl + k, sizeof b0);
    std::memcpy(&b1, pl + k + kLanes, sizeof b1);
    h0 = a0 > h0 ? a0 : h0;
    h1 = a1 > h1 ? a1 : h1;
    l0 = b0 > l0 ? b0 : l0;
    l1 = b1 > l1 ? b1 : l1;
  }
  h0 = h1 > h0 ? h1 : h0;
  l0 = l1 > l0 ? l1 : l0;
  for (size_t i = 0; i < kLanes; ++i) {
    highest = std::max(highest, h0[i]);
    lowestFlipped = std::max(lowestFlipped, l0[i]);
  }
  return k;
}

// 32 records to a step (0 where the machine has no wide registers).
[[gnu::target("avx512f")]] size_t PageMaximaWide(const int32_t* ph, const int32_t* pl, size_t count,
                                                 int32_t& highest, int32_t& lowestFlipped) {
  return PageMaximaOf<PageMaximaLanes>(ph, pl, count, highest, lowestFlipped);
}

// Eight records to a step in SSE4.1's lane maxima, where the processor has them but not the
// wide registers.
[[gnu::target("sse4.1")]] size_t PageMaximaSse41(const int32_t* ph, const int32_t* pl, size_t count,
                                                 int32_t& highest, int32_t& lowestFlipped) {
  return PageMaximaOf<TALineLanes::Lanes>(ph, pl, count, highest, lowestFlipped);
}
#endif

// The slots of the highest turning high and the lowest turning low, in page order.
void FindExtremeSlots(const CTAPriceIndicatorBase& pane, STurningPoints& tp, bool keepEarlierSlots) {
  long maximum = 0, minimum = 0x7FFFFFFF;
  bool anyHigh = false, anyLow = false;
  // The records are held in one block: the page's slots index it directly when the count
  // is the block's.
  const long start = pane.GetPosStart(), count = pane.GetDataCount();
  const _StTa* const records =
      count > 0 && pane.GetPriceRecord(count - 1) && !pane.GetPriceRecord(count) ? pane.GetPriceRecord(0) : nullptr;
  for (const auto& [slot, c] : tp.points) {
    const long r = start + slot;
    const _StTa* bar = records ? (r >= 0 && r < count ? records + r : nullptr) : pane.GetPriceRecord(r);
    if (!bar) continue;
    if (c > 0 && bar->high > maximum) {
      maximum = bar->high;
      tp.highSlot = slot;
      anyHigh = true;
    } else if (c < 0 && bar->low < minimum) {
      minimum = bar->low;
      tp.lowSlot = slot;
      anyLow = true;
    }
  }
  if (!keepEarlierSlots) {
    if (!anyHigh) tp.highSlot = -1;
    if (!anyLow) tp.lowSlot = -1;
  }
}

}  // namespace

int ClassifyTurningPoint(const CTAPriceIndicatorBase& pane, long slot) {
  int reach = 0;
  CLabelWindows windows(pane);
  return ClassifySlot(pane, slot, reach, windows);
}

void FindTurningPoints(const CTAPriceIndicatorBase& pane, STurningPoints& tp, bool keepEarlierSlots,
                       STradedExtremes* traded) {
  if (traded) traded->given = false;
  tp.points.clear();
  const long perPage = std::max(pane.GetPerPageNum(), 0);
  // Written once: the uniform pass below fills the page's records' slots itself.
  tp.reach.resize(static_cast<size_t>(perPage));
  tp.widest = 0;
  const long start = pane.GetPosStart(), count = pane.GetDataCount();
  // The records the page's windows read: from the page's first record to its last slot's or its
  // end's, whichever is later; a window reaches forward no further than the end.
  const long lo = std::max(start, 0L);
  const long forward = std::min(pane.GetPosEnd(), count - 1);
  const long hi = std::min(count - 1, std::max(start + perPage - 1, pane.GetPosEnd()));
  if (hi < lo) {
    std::fill(tp.reach.begin(), tp.reach.end(), -1);
    FindExtremeSlots(pane, tp, keepEarlierSlots);
    return;
  }
  const _StTa* bars = pane.GetPriceRecord(lo);
  CLabelWindows windows(pane);
  // The page's highs and flipped lows once laid out below, for the per-record tests too.
  const int32_t* flatHighs = nullptr;
  const int32_t* flatLows = nullptr;
  const long iFrom = std::max(0L, lo - start), iTo = std::min(perPage - 1, hi - start);
  if (iFrom <= iTo) {
    // Mostly every price of a page takes one label window: then all records are classified in
    // one pass.
    // The highs and the complemented lows (~low orders the lows as the highs) laid out flat
    // once: the page's extremes and the window tests read them. Kept between calls.
    thread_local std::vector<int32_t> keptHighs, keptLows;
    const size_t records = static_cast<size_t>(hi - lo + 1);
    keptHighs.resize(records);
    keptLows.resize(records);
    int32_t* const ph = keptHighs.data();
    int32_t* const pl = keptLows.data();
    flatHighs = ph;
    flatLows = pl;
    // The asked records' extremes of the bars with a close in the same pass.
    const bool asked = traded && traded->from >= lo && traded->from <= traded->to && traded->to <= hi;
    const size_t askedFrom = asked ? static_cast<size_t>(traded->from - lo) : records;
    const size_t askedTo = asked ? static_cast<size_t>(traded->to - lo) + 1 : records;
    // Each record's prices read into locals before the stores (which could alias the records).
    auto lay = [&](size_t from, size_t to) {
      int32_t unused = 0;
      bool unusedAny = false;
      for (size_t k = LayPriceLanes<false>(bars, from, to, ph, pl, unused, unused, unusedAny); k < to; ++k) {
        const int32_t high = bars[k].high, low = bars[k].low;
        ph[k] = high;
        pl[k] = ~low;
      }
    };
    lay(0, askedFrom);
    if (asked) {
      // Four records at a time, the last few one by one.
      int32_t most = INT32_MIN, mostFlipped = INT32_MIN;
      bool any = false;
      size_t k = LayPriceLanes<true>(bars, askedFrom, askedTo, ph, pl, most, mostFlipped, any);
      int32_t least = ~mostFlipped;
      for (; k < askedTo; ++k) {
        const int32_t high = bars[k].high, low = bars[k].low, close = bars[k].close;
        ph[k] = high;
        pl[k] = ~low;
        const bool has = close != 0;
        any |= has;
        most = std::max(most, has ? high : INT32_MIN);
        least = std::min(least, has ? low : INT32_MAX);
      }
      traded->given = true;
      traded->found = any;
      traded->high = most;
      traded->low = least;
    }
    lay(askedTo, records);
    const long pageFrom = start + iFrom - lo, pageTo = start + iTo - lo;
    using TALineLanes::Lanes;
    // Two chains a side: each select waits for the one before.
    int32_t wideHighest = INT32_MIN, wideLowestFlipped = INT32_MIN;
    long k = pageFrom;
#if VESK_TA_WIDE
    if (TAWideLanes() && pageTo >= pageFrom)
      k += static_cast<long>(PageMaximaWide(ph + pageFrom, pl + pageFrom, static_cast<size_t>(pageTo - pageFrom + 1),
                                            wideHighest, wideLowestFlipped));
    else if (TASse41() && pageTo >= pageFrom)
      k += static_cast<long>(PageMaximaSse41(ph + pageFrom, pl + pageFrom, static_cast<size_t>(pageTo - pageFrom + 1),
                                             wideHighest, wideLowestFlipped));
#endif
    Lanes mh = TALineLanes::Splat(wideHighest), ml = TALineLanes::Splat(wideLowestFlipped), mh2 = mh, ml2 = ml;
    for (; k + 8 <= pageTo + 1; k += 8) {
      const Lanes h = TALineLanes::Load(ph + k), l = TALineLanes::Load(pl + k);
      const Lanes h2 = TALineLanes::Load(ph + k + 4), l2 = TALineLanes::Load(pl + k + 4);
      mh = TALineLanes::Select(h > mh, h, mh);
      ml = TALineLanes::Select(l > ml, l, ml);
      mh2 = TALineLanes::Select(h2 > mh2, h2, mh2);
      ml2 = TALineLanes::Select(l2 > ml2, l2, ml2);
    }
    mh = TALineLanes::Select(mh2 > mh, mh2, mh);
    ml = TALineLanes::Select(ml2 > ml, ml2, ml);
    int32_t highest = std::max(std::max(mh[0], mh[1]), std::max(mh[2], mh[3]));
    int32_t lowestFlipped = std::max(std::max(ml[0], ml[1]), std::max(ml[2], ml[3]));
    for (; k <= pageTo; ++k) {
      highest = std::max(highest, ph[k]);
      lowestFlipped = std::max(lowestFlipped, pl[k]);
    }
    const int32_t lowest = ~lowestFlipped;
    const int width = windows.UniformOf(lowest, highest);
    if (width >= 1) {
      thread_local std::vector<int8_t> kinds;
      if (width <= kNarrowWindow)
        ClassifyNarrowWindows(ph, pl, hi - lo + 1, forward - lo, width, pageFrom, pageTo, kinds);
      else if (width >= 2 * kFilterBlock)
        ClassifyWideWindows(ph, pl, hi - lo + 1, forward - lo, width, pageFrom, pageTo, kinds);
      else
        ClassifyUniformWindows(ph, pl, hi - lo + 1, forward - lo, width, pageFrom, pageTo, kinds);
      int* const reach = tp.reach.data();
      std::fill(reach, reach + iFrom, -1);
      long i = iFrom;
      // Four slots to a store.
      for (TALineLanes::Lanes r = TALineLanes::Lanes{0, 1, 2, 3} + static_cast<int>(i) + width; i + 3 <= iTo;
           i += 4, r += 4)
        TALineLanes::Store(reach + i, r);
      for (; i <= iTo; ++i) reach[i] = static_cast<int>(i) + width;
      std::fill(reach + iTo + 1, reach + perPage, -1);
      tp.points.AppendKinds(static_cast<int>(iFrom), kinds.data(), kinds.size());
      tp.widest = width;
      FindExtremeSlots(pane, tp, keepEarlierSlots);
      return;
    }
    long bounds[20];
    int widths[20];
    const int classes = windows.ClassesOf(lowest, highest, bounds, widths);
    if (classes > 0 && *std::min_element(widths, widths + classes) >= 2 * kFilterBlock) {
      // Prices of several label widths, every window wide: each record's own windows, and only
      // the few records the block filter leaves are tested.
      // Without a branch: prices near a power of ten mispredict every one.
      int32_t bounds32[20];  // each at most the highest price
      for (int c = 0; c < classes; ++c) bounds32[c] = static_cast<int32_t>(bounds[c]);
      auto widthOf = [&](int32_t v) {
        int w = widths[0];
        for (int c = 1; c < classes; ++c) w += static_cast<int>(v >= bounds32[c]) * (widths[c] - widths[c - 1]);
        return w;
      };
      const CWideWindowTests tests(ph, pl, hi - lo + 1, std::min(forward - lo, hi - lo));
      const long n = iTo - iFrom + 1, jFrom = start + iFrom - lo;
      thread_local std::vector<int8_t> kinds;
      thread_local std::vector<int32_t> highWindows;
      kinds.assign(static_cast<size_t>(n), 0);
      highWindows.resize(static_cast<size_t>(n));
      // Read through plain pointers: each use of a thread_local of this library asks the loader.
      int8_t* const kind = kinds.data();
      int32_t* const highWindow = highWindows.data();
      int* const reach = tp.reach.data();
      std::fill(reach, reach + iFrom, -1);
      std::fill(reach + iTo + 1, reach + perPage, -1);
      // The widest window of the page's records, found with their windows (a turning high's
      // lowered below, which the high loop tells).
      int widest = 0;
      long k = 0;
      // Four records to an instruction: the class steps of each side added under a mask, the
      // steps held in registers, and two classes (a page across one power of ten) unrolled.
      auto widthPass = [&](auto fixedClasses) {
        constexpr int kFixed = decltype(fixedClasses)::value;
        const int count = kFixed ? kFixed : classes;
        using namespace TALineLanes;
        Lanes bound[20], step[20];
        for (int c = 1; c < count; ++c) {
          bound[c] = Splat(bounds32[c]);
          step[c] = Splat(widths[c] - widths[c - 1]);
        }
        const Lanes narrowest = Splat(widths[0]);
        Lanes slot = Lanes{0, 1, 2, 3} + static_cast<int32_t>(iFrom), most = Splat(0);
        for (; k + kWidth <= n; k += kWidth, slot += static_cast<int32_t>(kWidth)) {
          const Lanes h = Load(ph + jFrom + k), l = ~Load(pl + jFrom + k);
          Lanes wh = narrowest, wl = narrowest;
          for (int c = 1; c < count; ++c) {
            wh += (h >= bound[c]) & step[c];
            wl += (l >= bound[c]) & step[c];
          }
          const Lanes w = Select(wl > wh, wl, wh);
          most = Select(w > most, w, most);
          Store(highWindow + k, wh);
          Store(reach + iFrom + k, slot + w);
        }
        widest = std::max(std::max(most[0], most[1]), std::max(most[2], most[3]));
      };
      if (classes == 2)
        widthPass(std::integral_constant<int, 2>{});
      else
        widthPass(std::integral_constant<int, 0>{});
      for (; k < n; ++k) {
        const int wh = widthOf(ph[jFrom + k]), w = std::max(wh, widthOf(~pl[jFrom + k]));
        highWindow[k] = wh;
        reach[iFrom + k] = static_cast<int>(iFrom + k) + w;
        widest = std::max(widest, w);
      }
      // The records the filter leaves: one per inside block, every record of the others.
      thread_local std::vector<int32_t> left;
      left.resize(static_cast<size_t>(n));
      int32_t* const candidates = left.data();
      const long jTo = jFrom + n - 1;
      // Inside blocks come first, as the blocks past the last record read are the last ones.
      size_t inside = 0;
      auto gather = [&](int side) {
        const long bFrom = jFrom / kFilterBlock, bTo = jTo / kFilterBlock;
        const long insideTo = std::min(bTo, tests.InsideBlocks() - 1);
        size_t m = 0;
        for (long b = bFrom; b <= insideTo; ++b) {
          const long j = tests.FirstAtMaximum(side, b);
          candidates[m] = static_cast<int32_t>(j - jFrom);
          m += j >= jFrom && j <= jTo;
        }
        inside = m;
        for (long b = std::max(bFrom, insideTo + 1); b <= bTo; ++b)
          for (long j = std::max(jFrom, b * kFilterBlock); j <= std::min(jTo, b * kFilterBlock + kFilterBlock - 1); ++j)
            candidates[m++] = static_cast<int32_t>(j - jFrom);
        return m;
      };
      auto beats = [&](size_t c, int side, long j, long w) {
        return c < inside ? tests.BeatsAsFirstMaximum(side, j, w) : tests.Beats(side, j, w);
      };
      bool lowered = false;
      for (size_t c = 0, m = gather(CPageWindowTests::SIDE_HIGH); c < m; ++c) {
        const long k = candidates[c];
        const int wh = highWindow[k];
        if (!beats(c, CPageWindowTests::SIDE_HIGH, jFrom + k, wh)) continue;
        kind[k] = 1;
        // A turning high's low window is not read.
        lowered |= reach[iFrom + k] != static_cast<int>(iFrom + k) + wh;
        reach[iFrom + k] = static_cast<int>(iFrom + k) + wh;
      }
      for (size_t c = 0, m = gather(CPageWindowTests::SIDE_LOW); c < m; ++c) {
        const long k = candidates[c], j = jFrom + k;
        if (kind[k] == 0 && beats(c, CPageWindowTests::SIDE_LOW, j, widthOf(~pl[j]))) kind[k] = -1;
      }
      long k2 = lowered ? 0 : n;
      if (lowered) {
        widest = 0;
        using namespace TALineLanes;
        Lanes most = Splat(0), slot = Lanes{0, 1, 2, 3} + static_cast<int32_t>(iFrom);
        for (; k2 + kWidth <= n; k2 += kWidth, slot += static_cast<int32_t>(kWidth)) {
          const Lanes w = Load(reach + iFrom + k2) - slot;
          most = Select(w > most, w, most);
        }
        widest = std::max(std::max(most[0], most[1]), std::max(most[2], most[3]));
      }
      for (; k2 < n; ++k2) widest = std::max(widest, reach[iFrom + k2] - static_cast<int>(iFrom + k2));
      tp.widest = widest;
      tp.points.AppendKinds(static_cast<int>(iFrom), kinds.data(), kinds.size());
      FindExtremeSlots(pane, tp, keepEarlierSlots);
      return;
    }
  }
  std::fill(tp.reach.begin(), tp.reach.end(), -1);
  // The loop below reads only records the block above laid out (it runs only where that did).
  CPageWindowTests tests(flatHighs, flatLows, hi - lo + 1, forward - lo);
  for (long i = std::max(0L, lo - start); flatHighs && i < perPage && start + i <= hi; ++i) {
    const long j = start + i - lo;
    const _StTa& bar = bars[j];
    const int wh = windows.Of(bar.high);
    int reach = static_cast<int>(i + std::max(wh, 0));
    int c = 0;
    if (tests.BeatsWindow(j, wh, CPageWindowTests::SIDE_HIGH)) {
      c = 1;
    } else {
      const int wl = windows.Of(bar.low);
      reach = std::max(reach, static_cast<int>(i + std::max(wl, 0)));
      if (tests.BeatsWindow(j, wl, CPageWindowTests::SIDE_LOW)) c = -1;
    }
    tp.reach[static_cast<size_t>(i)] = reach;
    tp.widest = std::max(tp.widest, reach - static_cast<int>(i));
    if (c != 0) tp.points.Append(static_cast<int>(i), c);
  }
  FindExtremeSlots(pane, tp, keepEarlierSlots);
}

void UpdateTurningPointsForNewest(const CTAPriceIndicatorBase& pane, STurningPoints& tp, long newestSlot,
                                  bool keepEarlierSlots) {
  if (tp.reach.size() != static_cast<size_t>(std::max(pane.GetPerPageNum(), 0))) {
    FindTurningPoints(pane, tp, keepEarlierSlots);
    return;
  }
  if (newestSlot < 0 || newestSlot >= pane.GetPerPageNum()) return;
  CLabelWindows windows(pane);
  for (long i = std::max(0L, newestSlot - tp.widest); i <= newestSlot; ++i) {
    int& reach = tp.reach[static_cast<size_t>(i)];
    if (i != newestSlot && reach < newestSlot) continue;
    const int c = ClassifySlot(pane, i, reach, windows);
    tp.widest = std::max(tp.widest, reach - static_cast<int>(i));
    tp.points.Set(static_cast<int>(i), c);
  }
  FindExtremeSlots(pane, tp, keepEarlierSlots);
}

CRect GetLabelBox(CTAPriceIndicatorBase& pane, CDC* dc, long slot, long value) {
  const long y = pane.GetInRectY(value, pane.GetIsDrawKeepSpace(), pane.GetHalfLog());
  const CString text = LabelText(pane, value);
  const CSize extent = dc->GetTextExtent(text);
  const long h = (extent.cx + 1) / 2;
  const long xc = SlotCentreX(pane, slot);
  const CRect data = pane.GetDataRect();
  CRect box(xc - h, y - 20, xc + h, y + 1);
  if (xc - h < data.left) {
    box.left = data.left;
    box.right = data.left + 2 * h;
  } else if (xc + h > data.right) {
    box.left = data.right - 2 * h;
    box.right = data.right;
  }
  return box;
}

void DrawHighLowLabels(CDC* dc, CTAPriceIndicatorBase& pane, const STurningPoints& tp, COLORREF highColour,
                       COLORREF lowColour, const std::vector<CRect>& drawnBefore) {
  const ERegionHLPriceMode mode = pane.GetRegionHLPriceMode();
  if (mode == RHL_NONE) return;
  const bool full = pane.GetTAMode() == OrderType::ETA_MODE_MAIN;
  // The caption row lies under the data area, from the range's minimum down: a low label dropped
  // into it would write its figure over the captions, so it ends where the row begins.
  LONG captionTop = std::numeric_limits<LONG>::max();
  if (!pane.GetIsDrawLeftInfo() && !pane.GetIsSimpleKLineTA()) {
    long maximum = 0, minimum = 0;
    pane.GetPriceRange(maximum, minimum);
    captionTop = static_cast<LONG>(pane.GetInRectY(minimum, pane.GetIsDrawKeepSpace(), pane.GetHalfLog()));
  }
  dc->SetBkMode(TRANSPARENT);
  // Turning points a window apart can stand closer than their figures are wide (a narrow bar
  // pitch): a label that would meet one drawn before it is left out. The page's high and low are
  // drawn first; one that would meet a mark already on the pane (a low dropped into the deduction
  // marks' row) moves sideways along its row, the least way that clears, and is left out only
  // where the data area has no such room.
  std::vector<CRect> drawn(drawnBefore);
  const auto meets = [](const CRect& r, const CRect& d) {
    return r.left - 1 < d.right && d.left < r.right + 1 && r.top < d.bottom && d.top < r.bottom;
  };
  const auto clearOfDrawn = [&](const CRect& r) {
    return std::none_of(drawn.begin(), drawn.end(), [&](const CRect& d) { return meets(r, d); });
  };
  const CRect data = pane.GetDataRect();
  // The least sideways shift that clears `r` of every drawn box inside the data area, if any.
  const auto clearingShift = [&](const CRect& r, long& shift) {
    if (clearOfDrawn(r)) return shift = 0, true;
    bool found = false;
    for (const CRect& d : drawn) {
      if (!meets(r, d)) continue;
      for (const long dx : {d.right + 1 - r.left, d.left - 1 - r.right}) {
        CRect moved(r);
        moved.OffsetRect(dx, 0);
        if (moved.left < data.left || moved.right > data.right || !clearOfDrawn(moved)) continue;
        if (!found || std::abs(dx) < std::abs(shift)) shift = dx;
        found = true;
      }
    }
    return found;
  };
  for (const bool extremes : {true, false}) {
    for (const auto& [slot, kind] : tp.points) {
      const _StTa* bar = pane.GetPriceRecord(pane.GetPosStart() + slot);
      if (!bar) continue;
      const bool extreme = slot == (kind > 0 ? tp.highSlot : tp.lowSlot);
      if (extreme != extremes || (mode == RHL_PAGE_ONLY && !extreme) || (!full && !extreme)) continue;
      const long value = kind > 0 ? bar->high : bar->low;
      const CString text = LabelText(pane, value);
      CRect box = GetLabelBox(pane, dc, slot, value);
      if (kind <= 0) box.bottom = std::min(box.bottom + ((!full && extreme) ? 12 : 20), captionTop);
      const CSize extent = dc->GetTextExtent(text);
      const long top = kind > 0 ? box.top + (box.Height() - extent.cy) / 2 : box.bottom - extent.cy;
      CRect shown(box.left, top, box.left + extent.cx, top + extent.cy);
      long shift = 0;
      if (!extreme ? !clearOfDrawn(shown) : !clearingShift(shown, shift)) continue;
      shown.OffsetRect(shift, 0);
      box.OffsetRect(shift, 0);
      drawn.push_back(shown);
      if (kind > 0) {
        dc->SetTextColor(extreme ? LayerPalette()->GetColor(318) : highColour);
        dc->DrawText(text, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      } else {
        dc->SetTextColor(extreme ? LayerPalette()->GetLayoutColor(32) : lowColour);
        dc->DrawText(text, &box, DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
      }
    }
  }
}

void DrawBody(CDC* dc, long left, long right, long y0, long y1) {
  if (y0 == y1) {
    dc->MoveTo(left, y0);
    dc->LineTo(right, y0);
  } else {
    dc->Rectangle(left, std::min(y0, y1), right, std::max(y0, y1));
  }
}

void DrawCandles(CTAPriceIndicatorBase& pane, CDC* dc, const COLORREF colours[3], int keepSpace, int halfLog) {
  const double w = pane.GetTickIntervalPixels();
  double h = w / 2;
  if (static_cast<long>(h) == 0) h = 1;
  const long offset = pane.GetIndicatorFrameRect().left + pane.GetLeftOffsetWidth();
  for (long i = 0; i < pane.GetPerPageNum(); ++i) {
    const _StTa* bar = pane.GetPriceRecord(pane.GetPosStart() + i);
    if (!bar || bar->open == 0 || bar->close == 0) continue;
    COLORREF line = colours[2], fill = colours[2];
    if (bar->open < bar->close) {
      line = colours[0];
      fill = pane.GetKBarBursh() ? colours[0] : LayerPalette()->GetLayoutColor(4);
    } else if (bar->close < bar->open) {
      line = fill = colours[1];
    }
    CPen pen(PS_SOLID, 1, line);
    CBrush brush(fill);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const double c = w * i + w / 2 + w;
    const long x = static_cast<long>(c) + offset;
    auto y = [&](long v) { return pane.GetInRectY(v, keepSpace, halfLog); };
    dc->MoveTo(x, y(bar->high));
    dc->LineTo(x, y(bar->low));
    const long left = static_cast<long>(c - h + 0.5) + offset, right = static_cast<long>(c + h - 0.5) + offset;
    DrawBody(dc, left, right, y(bar->open), y(bar->close));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
  }
}

int GetClosePoint(CTAPriceIndicatorBase& pane, long index, CPoint& point) {
  const _StTa* bar = index >= 0 && index < pane.GetDataCount() ? pane.GetPriceRecord(index) : nullptr;
  if (!bar) return 0;
  point.x = SlotCentreX(pane, index - pane.GetPosStart());
  point.y = pane.GetInRectY(bar->close, pane.GetIsDrawKeepSpace(), 0);
  return 1;
}

long AdjustGridStep(const CTAPriceIndicatorBase& pane, long value, int& flag) {
  flag = 0;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(pane.GetCommodityId());
  if (!commodity) return value;
  int32_t snapped = 0;
  if (VeskTickSizeLib::GetNearestPrice(pane.GetCommodityId(), static_cast<int32_t>(value + 1),
                                       static_cast<int32_t>(commodity->GetDot()), VeskTickSizeLib::NearestUp, &snapped))
    value = snapped;
  switch (static_cast<int>(commodity->GetType())) {
    case 5:
    case 6:
    case 7:
    case 11:
    case 12:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return value;
    default:
      break;
  }
  const long d = VeskUtility::DotToDivisor(commodity->GetDot());
  if (d > 0 && value > d) {
    flag = 1;
    return d * (value / d);
  }
  return value;
}

void DrawExDividendMarks(CTAPriceIndicatorBase& pane, CDC* dc, bool topMark) {
  const double w = pane.GetTickIntervalPixels();
  const long offset = pane.GetIndicatorFrameRect().left + pane.GetLeftOffsetWidth();
  long maximum = 0, minimum = 0;
  pane.GetPriceRange(maximum, minimum);
  CPen arrowPen(PS_SOLID, 1, LayerPalette()->GetColor(306));
  CBrush arrowBrush(LayerPalette()->GetColor(306));
  CPen topPen(PS_SOLID, 1, LayerPalette()->GetColor(326));
  CBrush topBrush(LayerPalette()->GetColor(326));
  CPen* oldPen = dc->SelectObject(&arrowPen);
  CBrush* oldBrush = dc->SelectObject(&arrowBrush);
  for (long d : pane.GetExDividendBars()) {
    const long j = d - pane.GetPosStart();
    if (j < 0 || j >= pane.GetPerPageNum()) continue;
    const _StTa* bar = pane.GetPriceRecord(d);
    if (!bar) continue;
    const double xc = w * j + w / 2 + w;
    const long x = static_cast<long>(xc) + offset;
    if (topMark) {
      const long yt = pane.GetInRectY(maximum, pane.GetHalfLog(), 0);
      dc->SelectObject(&topPen);
      dc->SelectObject(&topBrush);
      const POINT top[3] = {{LONG(x - 3), LONG(yt + 5)}, {LONG(x), LONG(yt + 10)}, {LONG(x + 3), LONG(yt + 5)}};
      dc->Polygon(top, 3);
      dc->MoveTo(x, yt + 10);
      dc->LineTo(x, yt + 2);
      dc->SelectObject(&arrowPen);
      dc->SelectObject(&arrowBrush);
    }
    const long xl = static_cast<long>(xc - 3) + offset, xr = static_cast<long>(xc + 3) + offset;
    const long yl = pane.GetInRectY(bar->low, pane.GetIsDrawKeepSpace(), topMark ? pane.GetHalfLog() : 0) + 10;
    const POINT arrow[3] = {{LONG(xl), LONG(yl + 5)}, {LONG(x), LONG(yl)}, {LONG(xr), LONG(yl + 5)}};
    dc->Polygon(arrow, 3);
    dc->MoveTo(x, yl + 5);
    dc->LineTo(x, yl + 20);
  }
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

namespace {

// RoundWhole(v) when every value within `margin` of v rounds to it; false near a rounding edge.
// RoundWhole is monotone, so checking both ends of the interval is enough. Truncating v ± 0.5
// is the floor above zero and the ceiling below it, as RoundWhole takes them.
[[gnu::always_inline]] inline bool RoundsClearOfEdges(double v, double margin, long& rounded) {
  const double size = std::fabs(v);
  if (!(size >= margin && size < 0x1p52)) return false;
  const double t = v >= 0 ? v + 0.5 : v - 0.5;
  rounded = static_cast<long>(t);
  return std::fabs(std::fabs(t - static_cast<double>(rounded)) - 0.5) <= 0.5 - margin;
}

inline void BandsOfWindow(double mean, long rounded, __int128 deviations, int period, double upper, double lower,
                          int32_t values[3]) {
  values[0] = static_cast<int32_t>(rounded);
  // The deviation is taken in long doubles, whose divide and root cost several times a double's.
  // Below 2^53 the sum is exact in a double too, and the double root lies within three units in
  // the last place of the long-double one rounded to a double: a band whose value is clear of a
  // rounding edge by far more than that rounds the same either way. Near an edge the long
  // doubles decide.
  if (deviations >= 0 && deviations <= (static_cast<__int128>(1) << 53)) {
    const double sd = std::sqrt(static_cast<double>(static_cast<int64_t>(deviations)) / period);
    const double margin = (std::fabs(mean) + sd * (std::fabs(upper) + std::fabs(lower)) + 1) * 0x1p-40;
    long high = 0, low = 0;
    if (RoundsClearOfEdges(mean + sd * upper, margin, high) && RoundsClearOfEdges(mean - sd * lower, margin, low))
        [[likely]] {
      values[1] = static_cast<int32_t>(high);
      values[2] = static_cast<int32_t>(low);
      return;
    }
  }
  // Through 64 bits when the sum fits (the same exact value, without a library call).
  const bool narrow = deviations >= INT64_MIN && deviations <= INT64_MAX;
  const long double squared = narrow ? static_cast<long double>(static_cast<int64_t>(deviations))
                                     : static_cast<long double>(deviations);
  const double sd = static_cast<double>(std::sqrt(squared / period));
  values[1] = static_cast<int32_t>(static_cast<long>(TAValue::RoundWhole(mean + sd * upper)));
  values[2] = static_cast<int32_t>(static_cast<long>(TAValue::RoundWhole(mean - sd * lower)));
}

// The bands of one window whose closes add to `closes` and whose squared closes add to
// `squares`, without a divide: the mean through the period's inverse and the deviation as the
// root of the sum times the period's inverse root, each within a few units in the last place of
// the defined values. Like BandsOfWindow's double route it answers only where every value lies
// far clear of a rounding edge (the middle band's included); false leaves the window to the
// defined route.
[[gnu::always_inline]] inline bool FastWindowBands(int64_t closes, __int128 squares, int period, double inverse,
                                                   double rootInverse, double upper, double lower, double reach,
                                                   int32_t values[3]) {
  const double mean = static_cast<double>(closes) * inverse;
  long m = 0;
  if (!RoundsClearOfEdges(mean, (std::fabs(mean) + 1) * 0x1p-40, m)) return false;
  const __int128 deviations =
      squares - 2 * static_cast<__int128>(m) * closes + static_cast<__int128>(period) * m * m;
  if (deviations < 0 || deviations > (static_cast<__int128>(1) << 53)) return false;
  const double sd = std::sqrt(static_cast<double>(static_cast<int64_t>(deviations))) * rootInverse;
  const double margin = (std::fabs(mean) + sd * reach + 1) * 0x1p-40;
  long high = 0, low = 0;
  if (!RoundsClearOfEdges(mean + sd * upper, margin, high) || !RoundsClearOfEdges(mean - sd * lower, margin, low))
    return false;
  values[0] = static_cast<int32_t>(m);
  values[1] = static_cast<int32_t>(high);
  values[2] = static_cast<int32_t>(low);
  return true;
}

}  // namespace

void BollingerBandsOf(double mean, long rounded, __int128 deviations, int period, double upper, double lower,
                      int32_t values[3]) {
  BandsOfWindow(mean, rounded, deviations, period, upper, lower, values);
}

void CalcBollingerBandMap(const CTAPriceIndicatorBase& pane, const std::vector<int64_t>& closeSums, int period,
                          double upper, double lower, std::map<int, TAValueSeries>& bands, long& bandMax, long& bandMin,
                          SBandsApart& others) {
  bandMax = 0;
  bandMin = 0x7FFFFFFF;
  // The bands' storage is reused: each is written whole.
  TAValueSeries written[3];
  for (auto& [b, band] : bands)
    if (b >= 0 && b < 3) written[b] = std::move(band);
  bands.clear();
  CalcBollingerBands(pane, closeSums, period, upper, lower, written, bandMax, bandMin, others);
  for (int b = 0; b < 3; ++b)
    if (!written[b].empty()) bands[b] = std::move(written[b]);
}

void AppendBandItems(const std::map<int, TAValueSeries>& bands, const uint32_t argb[3], const CString labels[3], long q,
                     long valueDot, std::vector<STACaptionItem>& items) {
  for (int b : {1, 0, 2}) {
    const auto it = bands.find(b);
    if (it == bands.end() || !TAValue::Has(it->second, q)) continue;
    const int32_t v = it->second[static_cast<size_t>(q)];
    STACaptionItem item;
    item.color = Gdiplus::Color(argb[b]).ToCOLORREF();
    item.label = labels[b];
    VeskUtility::NumberFormatA(item.value, static_cast<LONG>(v), valueDot, VeskUtility::DotToDivisor(valueDot), 1);
    if (q >= 1 && TAValue::Has(it->second, q - 1))
      item.sign = v < it->second[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
}

void LoadBandParameters(CVeskSetting& setting, const char* section, const char* periodKey, int fallback, int& period,
                        float& upper, float& lower) {
  period = setting.QueryInteger(section, periodKey, fallback);
  // A period below 1 from an edited file would divide by zero: the key's default instead.
  if (period < 1) period = fallback;
  upper = static_cast<float>(setting.QueryInteger(section, "BBand_UpPercent", 20) / 10.0);
  lower = static_cast<float>(setting.QueryInteger(section, "BBand_DownPercent", 20) / 10.0);
}

void CalcBollingerBands(const CTAPriceIndicatorBase& pane, const std::vector<int64_t>& closeSums, int period,
                        double upper, double lower, TAValueSeries bands[3], long& bandMax, long& bandMin) {
  SBandsApart none;
  CalcBollingerBands(pane, closeSums, period, upper, lower, bands, bandMax, bandMin, none);
}

void CalcBollingerBands(const CTAPriceIndicatorBase& pane, const std::vector<int64_t>& sums, int period,
                        double upper, double lower, TAValueSeries bands[3], long& bandMax, long& bandMin,
                        SBandsApart& others) {
  const long count = static_cast<long>(sums.size()) - 1;
  if (period < 1) {
    for (int b = 0; b < 3; ++b) bands[b].clear();
    return;
  }
  // Prefix sums of the squared closes over the bars the page's windows reach (the closes' own
  // are kept by the pane): each window's sum of squared deviations then costs O(1) and is the
  // same integer the bar-by-bar sum gives. Every record inside the store exists, so a window
  // that starts at or after the first record holds `period` of them.
  const long from = std::max(0L, pane.GetPosStart() - period + 1);
  const long to = std::min(count, pane.GetPosStart() + pane.GetPerPageNum());
  const size_t span = to > from ? static_cast<size_t>(to - from) : 0;
  const _StTa* bars = span ? pane.GetPriceRecord(from) : nullptr;
  // Small closes keep the squares' sums in 64 bits and exact in doubles: then the windows go
  // many to an instruction, and only those near a rounding edge the defined way.
  // Kept between calls: a page of thousands of bars would map and fault fresh pages each time.
  thread_local std::vector<__int128> keptSquares;
  thread_local std::vector<int64_t> keptNarrowSquares;
  thread_local std::vector<uint8_t> keptUndecided;
  TAValueSeries* const out = bands;
  __int128* squares = nullptr;
  // The 64-bit sums and the largest close in one pass; the sums wrap (unsigned) where they would
  // not fit, and are then not used.
  keptNarrowSquares.resize(span + 1);
  int64_t* narrowSquares = keptNarrowSquares.data();
  narrowSquares[0] = 0;
  uint64_t running = 0;
  int64_t largestEven = 0;
  // The closes as the differences of their sums, eight to an instruction where the machine can.
  size_t at = TABollingerLanes::RunningSquares(sums.data() + from, span, narrowSquares, running, largestEven);
  // In locals whose address no call took: else every store to the sums, which may alias them,
  // sends the chain through memory. The largest close of the rest by its largest square, which
  // the sums take anyway: a close lies below 2^20 exactly where its square lies below 2^40, and
  // such a square's root is exact (the absolute values cost three instructions more a close).
  uint64_t total = running;
  int64_t evens = 0, odds = 0;
  for (; at + 2 <= span; at += 2) {
    const int64_t c0 = bars[at].close, c1 = bars[at + 1].close;
    const int64_t s0 = c0 * c0, s1 = c1 * c1;
    evens = std::max(evens, s0);
    odds = std::max(odds, s1);
    total += static_cast<uint64_t>(s0);
    narrowSquares[at + 1] = static_cast<int64_t>(total);
    total += static_cast<uint64_t>(s1);
    narrowSquares[at + 2] = static_cast<int64_t>(total);
  }
  for (; at < span; ++at) {
    const int64_t c = bars[at].close, s = c * c;
    evens = std::max(evens, s);
    total += static_cast<uint64_t>(s);
    narrowSquares[at + 1] = static_cast<int64_t>(total);
  }
  const int64_t square = std::max(evens, odds);
  // Past 2^40 any value from 2^20 on says the same: too wide.
  const int64_t rest = square < (int64_t{1} << 40) ? static_cast<int64_t>(std::sqrt(static_cast<double>(square)))
                                                    : int64_t{1} << 20;
  const int64_t largest = std::max(largestEven, rest);
  const bool narrow = largest < (int64_t{1} << 20) && static_cast<double>(span) * largest * largest < 0x1p49;
  if (!narrow) {
    keptSquares.resize(span + 1);
    squares = keptSquares.data();
    squares[0] = 0;
    for (size_t i = 0; i < span; ++i) {
      const int64_t c = bars[i].close;
      squares[i + 1] = squares[i] + c * c;
    }
  }
  const long first0 = pane.GetPosStart() - period + 1;
  const long slots = std::max(0L, std::min<long>(pane.GetPerPageNum(), count - pane.GetPosStart()));
  // Every slot is written below: storage a caller hands in is reused as it stands.
  for (int b = 0; b < 3; ++b) out[b].resize(static_cast<size_t>(slots));
  int32_t* const middles = out[0].data();
  int32_t* const uppers = out[1].data();
  int32_t* const lowers = out[2].data();
  const double inverse = 1.0 / period, rootInverse = 1.0 / std::sqrt(static_cast<double>(period));
  const double reach = std::fabs(upper) + std::fabs(lower);
  // The slots whose windows start before the first record have none.
  const long banded = std::clamp(-first0, 0L, slots);
  for (long p = 0; p < banded; ++p) middles[p] = uppers[p] = lowers[p] = TAValue::kNoValue;
  auto window = [&](long p, __int128 squared) {
    const long r = pane.GetPosStart() + p, first = first0 + p;
    const int64_t closes = sums[static_cast<size_t>(r) + 1] - sums[static_cast<size_t>(first)];
    int32_t values[3];
    if (!FastWindowBands(closes, squared, period, inverse, rootInverse, upper, lower, reach, values)) [[unlikely]] {
      const double mean = static_cast<double>(closes) / period;
      const long m = static_cast<long>(TAValue::RoundWhole(mean));
      const __int128 deviations =
          squared - 2 * static_cast<__int128>(m) * closes + static_cast<__int128>(period) * m * m;
      BandsOfWindow(mean, m, deviations, period, upper, lower, values);
    }
    middles[p] = values[0];
    uppers[p] = values[1];
    lowers[p] = values[2];
  };
  if (narrow && banded < slots) {
    const size_t windows = static_cast<size_t>(slots - banded);
    keptUndecided.resize(windows);
    uint8_t* const undecided = keptUndecided.data();
    const size_t firstStart = static_cast<size_t>(first0 + banded), firstEnd = static_cast<size_t>(pane.GetPosStart() + banded) + 1;
    const int64_t* const sumLo = sums.data() + firstStart;
    const int64_t* const sumHi = sums.data() + firstEnd;
    const int64_t* const squareLo = narrowSquares + (firstStart - static_cast<size_t>(from));
    const int64_t* const squareHi = narrowSquares + (firstEnd - static_cast<size_t>(from));
    const bool anyUndecided =
        TAWindowMeans::BollingerWindows(sumLo, sumHi, squareLo, squareHi, windows, period, upper, lower, largest,
                                        middles + banded, uppers + banded, lowers + banded, undecided);
    for (size_t k = 0; anyUndecided && k < windows; ++k) {
      // Mostly none is undecided: eight flags at a time.
      if (k % 8 == 0 && k + 8 <= windows) {
        uint64_t eight = 0;
        std::memcpy(&eight, undecided + k, sizeof eight);
        if (eight == 0) {
          k += 7;
          continue;
        }
      }
      if (!undecided[k]) continue;
      const size_t a = firstStart + k - static_cast<size_t>(from), z = firstEnd + k - static_cast<size_t>(from);
      window(banded + static_cast<long>(k), narrowSquares[z] - narrowSquares[a]);
    }
  } else {
    for (long p = banded; p < slots; ++p) {
      const size_t a = static_cast<size_t>(first0 + p - from), z = static_cast<size_t>(pane.GetPosStart() + p - from) + 1;
      window(p, squares[z] - squares[a]);
    }
  }
  if (banded >= slots) return;
  // The slots but `apart` first; with `apart` they give every slot's extremes, unless a slot
  // the others pass over had to be counted.
  const long cut = others.apart >= banded && others.apart < slots ? others.apart : slots;
  const int32_t* const middle = others.noMiddlePassed ? middles : nullptr;
  long high = INT32_MIN, low = INT32_MAX;
  bool passed = WidenByBands(middle ? middle + banded : nullptr, uppers + banded, lowers + banded,
                             static_cast<size_t>(cut - banded), high, low);
  if (cut + 1 < slots)
    passed |= WidenByBands(middle ? middle + cut + 1 : nullptr, uppers + cut + 1, lowers + cut + 1,
                           static_cast<size_t>(slots - cut - 1), high, low);
  others.othersMax = std::max(others.othersMax, high);
  others.othersMin = std::min(others.othersMin, low);
  if (passed) {
    WidenByBands(nullptr, uppers + banded, lowers + banded, static_cast<size_t>(slots - banded), bandMax, bandMin);
    return;
  }
  if (cut < slots) {
    high = std::max<long>(high, uppers[cut]);
    low = std::min<long>(low, lowers[cut]);
  }
  bandMax = std::max(bandMax, high);
  bandMin = std::min(bandMin, low);
}

bool CalcBollingerSlot(const CTAPriceIndicatorBase& pane, const std::vector<int64_t>& sums, int period, double upper,
                       double lower, long record, int32_t values[3]) {
  const long first = record - period + 1;
  if (period < 1 || first < 0 || record >= static_cast<long>(sums.size()) - 1) return false;
  const double mean =
      static_cast<double>(sums[static_cast<size_t>(record) + 1] - sums[static_cast<size_t>(first)]) / period;
  const long m = static_cast<long>(TAValue::RoundWhole(mean));
  // The same integer as the page pass's prefix sums give.
  __int128 deviations = 0;
  for (long k = first; k <= record; ++k) {
    if (const _StTa* bar = pane.GetPriceRecord(k)) {
      const __int128 d = static_cast<__int128>(bar->close) - m;
      deviations += d * d;
    }
  }
  BandsOfWindow(mean, m, deviations, period, upper, lower, values);
  return true;
}

namespace {

// Four chains a side in registers: each step of a running maximum waits for the one before.
struct SFourChains {
  int32_t h0 = INT32_MIN, h1 = INT32_MIN, h2 = INT32_MIN, h3 = INT32_MIN;
  int32_t l0 = INT32_MAX, l1 = INT32_MAX, l2 = INT32_MAX, l3 = INT32_MAX;
  int32_t Most() const { return std::max(std::max(h0, h1), std::max(h2, h3)); }
  int32_t Least() const { return std::min(std::min(l0, l1), std::min(l2, l3)); }
};

// The values of slot i for the extremes, `take` giving a side's no-value mark where the slot
// has none.
template <class Take>
SFourChains FourChains(size_t count, Take take) {
  SFourChains c;
  int32_t h = 0, l = 0;
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    take(i, h, l);
    c.h0 = std::max(c.h0, h);
    c.l0 = std::min(c.l0, l);
    take(i + 1, h, l);
    c.h1 = std::max(c.h1, h);
    c.l1 = std::min(c.l1, l);
    take(i + 2, h, l);
    c.h2 = std::max(c.h2, h);
    c.l2 = std::min(c.l2, l);
    take(i + 3, h, l);
    c.h3 = std::max(c.h3, h);
    c.l3 = std::min(c.l3, l);
  }
  for (; i < count; ++i) {
    take(i, h, l);
    c.h0 = std::max(c.h0, h);
    c.l0 = std::min(c.l0, l);
  }
  return c;
}

}  // namespace

bool WidenByTradedBars(const _StTa* bars, size_t count, long& high, long& low) {
  bool traded = false;
  // A bar without a close is passed over without a branch.
  const SFourChains c = FourChains(count, [&](size_t i, int32_t& h, int32_t& l) {
    const bool has = bars[i].close != 0;
    traded |= has;
    h = has ? bars[i].high : INT32_MIN;
    l = has ? bars[i].low : INT32_MAX;
  });
  if (!traded) return false;
  high = std::max<long>(high, c.Most());
  low = std::min<long>(low, c.Least());
  return true;
}

namespace {

// WidenByBands's extremes two vectors to a step in two chains a side, for slots [0, returned) (a
// multiple of two vectors' lanes); whether a slot was passed over. The vectors are whole
// registers of the target that inlines this.
template <class V>
[[gnu::always_inline]] inline size_t WidenByBandLanes(const int32_t* middle, const int32_t* upper, const int32_t* lower,
                                                      size_t count, int32_t& most, int32_t& least, bool& any) {
  constexpr size_t kLanes = sizeof(V) / sizeof(int32_t);
  const V none = V{} + TAValue::kNoValue, top = V{} + INT32_MAX;
  V h0 = V{} + INT32_MIN, h1 = h0, l0 = top, l1 = top, passed = V{};
  size_t i = 0;
  for (; i + 2 * kLanes <= count; i += 2 * kLanes) {
    V u0, u1, d0, d1;
    std::memcpy(&u0, upper + i, sizeof u0);
    std::memcpy(&u1, upper + i + kLanes, sizeof u1);
    std::memcpy(&d0, lower + i, sizeof d0);
    std::memcpy(&d1, lower + i + kLanes, sizeof d1);
    if (middle) {
      V m0, m1;
      std::memcpy(&m0, middle + i, sizeof m0);
      std::memcpy(&m1, middle + i + kLanes, sizeof m1);
      const V has0 = m0 != none, has1 = m1 != none;
      passed |= ~has0 | ~has1;
      u0 = has0 ? u0 : none;
      u1 = has1 ? u1 : none;
      d0 = has0 ? d0 : top;
      d1 = has1 ? d1 : top;
    }
    h0 = u0 > h0 ? u0 : h0;
    h1 = u1 > h1 ? u1 : h1;
    l0 = d0 < l0 ? d0 : l0;
    l1 = d1 < l1 ? d1 : l1;
  }
  h0 = h1 > h0 ? h1 : h0;
  l0 = l1 < l0 ? l1 : l0;
  for (size_t k = 0; k < kLanes; ++k) {
    most = std::max(most, h0[k]);
    least = std::min(least, l0[k]);
    any = any || passed[k] != 0;
  }
  return i;
}

#if VESK_TA_WIDE
typedef int32_t BandLanes __attribute__((vector_size(64)));
typedef int32_t BandLanesAvx2 __attribute__((vector_size(32)));

[[gnu::target("avx512f")]] size_t WidenByBandsWide(const int32_t* middle, const int32_t* upper,
                                                   const int32_t* lower, size_t count, int32_t& most,
                                                   int32_t& least, bool& any) {
  return WidenByBandLanes<BandLanes>(middle, upper, lower, count, most, least, any);
}

// The same 16 slots to a step where the processor has AVX2 but not AVX-512.
[[gnu::target("avx2")]] size_t WidenByBandsAvx2(const int32_t* middle, const int32_t* upper, const int32_t* lower,
                                                size_t count, int32_t& most, int32_t& least, bool& any) {
  return WidenByBandLanes<BandLanesAvx2>(middle, upper, lower, count, most, least, any);
}
#endif

}  // namespace

bool WidenByBands(const int32_t* middle, const int32_t* upper, const int32_t* lower, size_t count, long& high,
                  long& low) {
  if (count == 0) return false;
  using TALineLanes::Lanes;
  int32_t wideMost = INT32_MIN, wideLeast = INT32_MAX;
  bool wideAny = false;
  size_t taken = 0;
#if VESK_TA_WIDE
  if (TAWideLanes()) taken = WidenByBandsWide(middle, upper, lower, count, wideMost, wideLeast, wideAny);
  else if (TAAvx2Lanes()) taken = WidenByBandsAvx2(middle, upper, lower, count, wideMost, wideLeast, wideAny);
  else
#endif
  {
    // The baseline's registers in the same two chains a side.
    taken = WidenByBandLanes<Lanes>(middle, upper, lower, count, wideMost, wideLeast, wideAny);
  }
  middle = middle ? middle + taken : nullptr;
  upper += taken;
  lower += taken;
  count -= taken;
  // Four slots to an instruction, the slots without a middle given the marks by masks.
  Lanes h = TALineLanes::Splat(wideMost), l = TALineLanes::Splat(wideLeast);
  const Lanes none = TALineLanes::Splat(TAValue::kNoValue), top = TALineLanes::Splat(INT32_MAX);
  Lanes passed = TALineLanes::Splat(wideAny ? -1 : 0);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Lanes u = TALineLanes::Load(upper + i), d = TALineLanes::Load(lower + i);
    if (middle) {
      const Lanes has = TALineLanes::Load(middle + i) != none;
      passed |= ~has;
      u = TALineLanes::Select(has, u, none);
      d = TALineLanes::Select(has, d, top);
    }
    h = TALineLanes::Select(u > h, u, h);
    l = TALineLanes::Select(d < l, d, l);
  }
  int32_t most = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
  int32_t least = std::min(std::min(l[0], l[1]), std::min(l[2], l[3]));
  bool any = (passed[0] | passed[1] | passed[2] | passed[3]) != 0;
  for (; i < count; ++i) {
    if (middle && middle[i] == TAValue::kNoValue) {
      any = true;
      continue;
    }
    most = std::max(most, upper[i]);
    least = std::min(least, lower[i]);
  }
  high = std::max<long>(high, most);
  low = std::min<long>(low, least);
  return any;
}

}  // namespace TAPriceLayers
