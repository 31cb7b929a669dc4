#include "TAWindowSums.h"

#include "TALaneVectors.h"

#include <cstring>

namespace TAWindowSums {

namespace {

// One pass of L lanes; the wide one only where the processor has the registers. Nothing here
// multiplies into an add, so no width may fuse one: the wide pass gives every bit the narrow one
// gives.
template <int L>
using SumVectors = TALaneVectors<L>;

int32_t WindowShareOf(double up, double down) { return up == 0 || down == 0 ? 0 : static_cast<int32_t>(up * 100 / (up + down) * 100); }

// Windows' shares two to a vector in the compiler's generic vectors (any processor family;
// SSE2 registers on x86-64): six vectors of neighbouring windows at once, one side at a time, so
// that six chains of additions overlap and all stay in the sixteen registers SSE2 has (both sides
// at once spill them). Each lane its own window, added in record order from +0. The first side's
// sums wait in registers while the second's are taken: handed on through a stack array, they cost
// a tenth more, and more where the stack fell on the flows' offsets in a 4 KiB page.
typedef double ShareDoubles __attribute__((vector_size(16)));
typedef int32_t ShareWords __attribute__((vector_size(8)));
constexpr size_t kShareVectors = 6;

struct SShareSums {
  ShareDoubles s0, s1, s2, s3, s4, s5;
};

[[gnu::always_inline]] inline ShareDoubles LoadShares(const double* at) {
  ShareDoubles v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

[[gnu::always_inline]] inline SShareSums ShareSums(const double* v, long n) {
  ShareDoubles s0 = {}, s1 = {}, s2 = {}, s3 = {}, s4 = {}, s5 = {};
  auto at = [v](long i) { return LoadShares(v + i); };
  for (long i = 0; i < n; ++i) {
    s0 += at(i);
    s1 += at(i + 2);
    s2 += at(i + 4);
    s3 += at(i + 6);
    s4 += at(i + 8);
    s5 += at(i + 10);
  }
  return {s0, s1, s2, s3, s4, s5};
}

[[gnu::always_inline]] inline void StorePairedShares(ShareDoubles u, ShareDoubles d, int32_t* out) {
  // By masks: which windows hold a zero side follows the prices and would mispredict.
  const ShareWords zero = __builtin_convertvector((u == ShareDoubles{}) | (d == ShareDoubles{}), ShareWords);
  const ShareWords share = ~zero & __builtin_convertvector(u * 100 / (u + d) * 100, ShareWords);
  std::memcpy(out, &share, sizeof share);
}

size_t PairedShares(const double* ups, const double* downs, long n, size_t first, size_t count, int32_t* out) {
  constexpr size_t kGroup = 2 * kShareVectors;
  size_t p = 0;
  for (; p + kGroup <= count; p += kGroup) {
    const SShareSums up = ShareSums(ups + first + p, n);
    const SShareSums down = ShareSums(downs + first + p, n);
    StorePairedShares(up.s0, down.s0, out + p);
    StorePairedShares(up.s1, down.s1, out + p + 2);
    StorePairedShares(up.s2, down.s2, out + p + 4);
    StorePairedShares(up.s3, down.s3, out + p + 6);
    StorePairedShares(up.s4, down.s4, out + p + 8);
    StorePairedShares(up.s5, down.s5, out + p + 10);
  }
  return p;
}

// The windows whole: the paired vectors above, then four and one window at a time.
void FreshShares(const double* ups, const double* downs, long n, size_t first, size_t count, int32_t* out) {
  size_t p = PairedShares(ups, downs, n, first, count, out);
  // Four windows at once, each added in record order in its own chain (in registers): one
  // window's chain of additions waits an add's latency a record.
  for (; p + 4 <= count; p += 4) {
    double u0 = 0, u1 = 0, u2 = 0, u3 = 0, d0 = 0, d1 = 0, d2 = 0, d3 = 0;
    const double* u = ups + first + p;
    const double* d = downs + first + p;
    for (long i = 0; i < n; ++i) {
      u0 += u[i];
      u1 += u[i + 1];
      u2 += u[i + 2];
      u3 += u[i + 3];
      d0 += d[i];
      d1 += d[i + 1];
      d2 += d[i + 2];
      d3 += d[i + 3];
    }
    out[p] = WindowShareOf(u0, d0);
    out[p + 1] = WindowShareOf(u1, d1);
    out[p + 2] = WindowShareOf(u2, d2);
    out[p + 3] = WindowShareOf(u3, d3);
  }
  for (; p < count; ++p) {
    double up = 0, down = 0;
    for (long i = 0; i < n; ++i) {
      up += ups[first + p + static_cast<size_t>(i)];
      down += downs[first + p + static_cast<size_t>(i)];
    }
    out[p] = WindowShareOf(up, down);
  }
}

// Windows' shares from running sums, for the two-lane sets, where the fresh sums' additions (two
// a window and record) bound the pass. A block of windows: the first two summed afresh (the
// rule's own sums), then each lane steps two windows on, adding the two records that enter less
// the two that leave. Each share is then bracketed by the sums' error: its value stands where
// both ends of the bracket truncate alike and the falling side lies well above 0. Else, or where
// a record is below 0, NaN or past 2^900, the block is summed afresh.
//
// The bound, for records not below 0 and X the block's largest (u = 2^-53, J steps a lane): a
// fresh sum of n records lies within 1.01 (n - 1) u n X of its exact value. A step's difference
// of pairs is within 6.1 u X of its own and the addition rounds within u times the sum (below
// 2 n X), so a lane's sums lie within D = (J (8 + 2 n) + 3 n^2) u X of the rule's. With the
// falling side above 8 D, the sum S = up + down is above 7 D, and 10^4 up / S moves by at most
// 10^4 D / (S - 2 D) < 1.4 10^4 D / S between the two; the rule's share rounds within 4.01 10^4 u
// of its exact value, this one and its bracket's ends within 4.1 10^4 u, and S < 2.1 n X. So a
// bracket of (2 D + 12 u 2.1 n X) 10^4 / S each way holds the rule's share. A bracket from below
// 0 to below 1 truncates to 0 at both ends, as the rule does where its rising side is 0.
constexpr size_t kRunningBlock = 128;

size_t RunningShares(const double* ups, const double* downs, long n, size_t first, size_t count, int32_t* out) {
  constexpr size_t kSteps = kRunningBlock / 2;
  // Below 8 records a window the fresh sums cost about as much.
  if (n < 8) return 0;
  const double width = static_cast<double>(n), unit = 0x1p-53;
  const double error = (static_cast<double>(kSteps) * (8 + 2 * width) + 3 * width * width) * unit;
  const double reach = 2 * error + 12 * unit * 2.1 * width;
  const ShareDoubles scale = ShareDoubles{} + 1e4;
  ShareDoubles rising[kSteps], falling[kSteps];
  size_t p = 0;
  for (; p + kRunningBlock <= count; p += kRunningBlock) {
    const double* const u = ups + first + p;
    const double* const d = downs + first + p;
    // The block's extremes, in forms that keep a NaN of either side: the records of the first
    // two windows here, the others as they enter (the second pair loaded below).
    ShareDoubles su = {}, sd = {}, most = LoadShares(u), least = most;
    auto widen = [&most, &least](ShareDoubles a, ShareDoubles b) {
      const ShareDoubles higher = a > b ? a : b, lower = b < a ? b : a;
      most = most > higher ? most : higher;
      least = least < lower ? least : lower;
    };
    for (long i = 0; i < n; ++i) {
      const ShareDoubles a = LoadShares(u + i), b = LoadShares(d + i);
      widen(a, b);
      su += a;
      sd += b;
    }
    StorePairedShares(su, sd, out + p);
    for (size_t j = 1; j < kSteps; ++j) {
      const size_t in = 2 * j - 2 + static_cast<size_t>(n);
      const ShareDoubles inU = LoadShares(u + in), inU1 = LoadShares(u + in + 1);
      const ShareDoubles inD = LoadShares(d + in), inD1 = LoadShares(d + in + 1);
      su += (inU + inU1) - (LoadShares(u + 2 * j - 2) + LoadShares(u + 2 * j - 1));
      sd += (inD + inD1) - (LoadShares(d + 2 * j - 2) + LoadShares(d + 2 * j - 1));
      widen(inU1, inD1);
      rising[j] = su;
      falling[j] = sd;
    }
    const double top = most[0] > most[1] ? most[0] : most[1];
    const double floor = least[0] < least[1] ? least[0] : least[1];
    const ShareDoubles spread = ShareDoubles{} + reach * top;
    ShareWords alike = ShareWords{} - 1;
    ShareDoubles lowest = falling[1];
    for (size_t j = 1; j < kSteps; ++j) {
      const ShareDoubles up = rising[j], down = falling[j];
      const ShareDoubles ratio = scale / (up + down);
      const ShareDoubles share = up * ratio, margin = spread * ratio;
      // Outside 32 bits only in a block that fails the tests below.
      const ShareWords low = __builtin_convertvector(share - margin, ShareWords);
      alike &= low == __builtin_convertvector(share + margin, ShareWords);
      lowest = lowest < down ? lowest : down;
      std::memcpy(out + p + 2 * j, &low, sizeof low);
    }
    // NaN sums fail the last test.
    const double bound = 8 * error * top;
    if (!(floor >= 0 && top < 0x1p900 && (alike[0] & alike[1]) != 0 && lowest[0] > bound && lowest[1] > bound))
        [[unlikely]]
      FreshShares(ups, downs, n, first + p, kRunningBlock, out + p);
  }
  return p;
}

#if VESK_TA_WIDE
// The wide vectors are passed and returned only inside always-inline functions of the wide target.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <int L>
struct SumLanes {
  using D = typename SumVectors<L>::D;
  using I = typename SumVectors<L>::I;
  using W = typename SumVectors<L>::W;

  template <class V>
  [[gnu::always_inline]] static V Load(const void* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }

  // All ones in the lanes holding ±0, told by the bits (the wide registers take comparisons of
  // doubles lane by lane here): the magnitude's bits less one are negative only for zero.
  [[gnu::always_inline]] static void ZeroLanes(const D& v, I& zero) {
    I magnitude;
    for (int k = 0; k < L; ++k) magnitude[k] = INT64_MAX;
    zero = ((reinterpret_cast<I>(v) & magnitude) - 1) >> 63;
  }

  [[gnu::always_inline]] static void StoreShares(const D& up, const D& down, int32_t* out) {
    D hundred;
    for (int k = 0; k < L; ++k) hundred[k] = 100.0;
    const W v = __builtin_convertvector(up * hundred / (up + down) * hundred, W);
    I upZero, downZero;
    ZeroLanes(up, upZero);
    ZeroLanes(down, downZero);
    const W either = __builtin_convertvector(upZero | downZero, W);
    const W share = ~either & v;
    std::memcpy(out, &share, sizeof share);
  }

  [[gnu::always_inline]] static size_t Shares(const double* ups, const double* downs, long n, size_t first,
                                              size_t count, int32_t* out) {
    const D dzero = {};
    size_t p = 0;
    // Four groups of neighbouring windows at once, so that the chains of additions overlap (each
    // group held in its own registers); each lane its own window, added in record order.
    for (; p + 4 * L <= count; p += 4 * L) {
      D u0 = dzero, u1 = dzero, u2 = dzero, u3 = dzero, d0 = dzero, d1 = dzero, d2 = dzero, d3 = dzero;
      const double* u = ups + first + p;
      const double* d = downs + first + p;
      for (long i = 0; i < n; ++i) {
        u0 += Load<D>(u + i);
        u1 += Load<D>(u + i + L);
        u2 += Load<D>(u + i + 2 * L);
        u3 += Load<D>(u + i + 3 * L);
        d0 += Load<D>(d + i);
        d1 += Load<D>(d + i + L);
        d2 += Load<D>(d + i + 2 * L);
        d3 += Load<D>(d + i + 3 * L);
      }
      StoreShares(u0, d0, out + p);
      StoreShares(u1, d1, out + p + L);
      StoreShares(u2, d2, out + p + 2 * L);
      StoreShares(u3, d3, out + p + 3 * L);
    }
    for (; p + L <= count; p += L) {
      D up = dzero, down = dzero;
      const double* u = ups + first + p;
      const double* d = downs + first + p;
      for (long i = 0; i < n; ++i) {
        up += Load<D>(u + i);
        down += Load<D>(d + i);
      }
      StoreShares(up, down, out + p);
    }
    return p;
  }

  [[gnu::always_inline]] static size_t Parts(const int64_t* sums, size_t count, int64_t& high, int64_t& low) {
    I h, l, least, most, zero = {};
    TAStartExtremes<L>(h, l, least, most, high, low, INT64_MIN, INT64_MAX);
    size_t p = 0;
    for (; p + L <= count; p += L) {
      const I x = Load<I>(sums + p + 1) - Load<I>(sums + p);
      const I forHigh = x == zero ? least : x, forLow = x == zero ? most : x;
      h = forHigh > h ? forHigh : h;
      l = forLow < l ? forLow : l;
    }
    TAFoldExtremes<L>(h, l, high, low);
    return p;
  }
};
#pragma GCC diagnostic pop

[[gnu::target("avx512f")]] size_t WideWindowShares(const double* ups, const double* downs, long n, size_t first, size_t count,
                                             int32_t* out) {
  return SumLanes<8>::Shares(ups, downs, n, first, count, out);
}

[[gnu::target("avx512f")]] size_t WideParts(const int64_t* sums, size_t count, int64_t& high, int64_t& low) {
  return SumLanes<8>::Parts(sums, count, high, low);
}

[[gnu::target("avx2")]] size_t Avx2WindowShares(const double* ups, const double* downs, long n, size_t first,
                                                size_t count, int32_t* out) {
  return SumLanes<4>::Shares(ups, downs, n, first, count, out);
}

[[gnu::target("avx2")]] size_t Avx2Parts(const int64_t* sums, size_t count, int64_t& high, int64_t& low) {
  return SumLanes<4>::Parts(sums, count, high, low);
}
#endif

}  // namespace

void WindowShares(const double* ups, const double* downs, long n, size_t first, size_t count, int32_t* out) {
  size_t p = 0;
  bool wide = false;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: p = WideWindowShares(ups, downs, n, first, count, out); wide = true; break;
    case kTAAvx2Lanes: p = Avx2WindowShares(ups, downs, n, first, count, out); wide = true; break;
    case kTASse2Lanes:
    case kTAPlainLanes: break;
  }
#endif
  if (!wide) p = RunningShares(ups, downs, n, first, count, out);
  FreshShares(ups, downs, n, first + p, count - p, out + p);
}

void WidenByParts(const int64_t* sums, size_t count, int64_t& high, int64_t& low) {
  size_t p = 0;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: p = WideParts(sums, count, high, low); break;
    case kTAAvx2Lanes: p = Avx2Parts(sums, count, high, low); break;
    // SSE2 has no 64-bit comparison: the compiler's stand-in takes longer than the chains below.
    case kTASse2Lanes:
    case kTAPlainLanes: break;
  }
#endif
  // A part of 0 turned into the other side's extreme, so that each step is a compare and a
  // select; four chains a side, so that their latencies overlap.
  auto step = [](int64_t v, int64_t& h, int64_t& l) {
    const int64_t forHigh = v == 0 ? INT64_MIN : v;
    const int64_t forLow = static_cast<int64_t>(static_cast<uint64_t>(forHigh) - (v == 0));
    h = forHigh > h ? forHigh : h;
    l = forLow < l ? forLow : l;
  };
  int64_t h0 = high, h1 = high, h2 = high, h3 = high, l0 = low, l1 = low, l2 = low, l3 = low;
  for (; p + 4 <= count; p += 4) {
    step(sums[p + 1] - sums[p], h0, l0);
    step(sums[p + 2] - sums[p + 1], h1, l1);
    step(sums[p + 3] - sums[p + 2], h2, l2);
    step(sums[p + 4] - sums[p + 3], h3, l3);
  }
  h0 = h1 > h0 ? h1 : h0;
  h2 = h3 > h2 ? h3 : h2;
  high = h2 > h0 ? h2 : h0;
  l0 = l1 < l0 ? l1 : l0;
  l2 = l3 < l2 ? l3 : l2;
  low = l2 < l0 ? l2 : l0;
  for (; p < count; ++p) {
    const int64_t v = sums[p + 1] - sums[p];
    high = v != 0 && v > high ? v : high;
    low = v != 0 && v < low ? v : low;
  }
}

}  // namespace TAWindowSums
