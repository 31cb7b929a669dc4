#include "TAWindowMeans.h"

#include <cstring>


namespace TAWindowMeans {

namespace {

constexpr double kMeanMagic = 0x1.8p52;
constexpr int64_t kMeanMagicBits = 0x4338000000000000;

// One pass of L lanes. Nothing here multiplies into an add, so no width may fuse one: the wide
// pass gives every bit the narrow one gives.
template <int L>
struct MeanVectors;
template <>
struct MeanVectors<2> {
  typedef double D __attribute__((vector_size(16)));
  typedef int64_t I __attribute__((vector_size(16)));
  typedef int32_t W __attribute__((vector_size(8)));
};
template <>
struct MeanVectors<8> {
  typedef double D __attribute__((vector_size(64)));
  typedef int64_t I __attribute__((vector_size(64)));
  typedef int32_t W __attribute__((vector_size(32)));
};

template <int L>
struct MeanLanes {
  using D = typename MeanVectors<L>::D;
  using I = typename MeanVectors<L>::I;
  using W = typename MeanVectors<L>::W;
  // What the conversion gives where a quotient does not fit in 32 bits.
  static constexpr int32_t kLaneOverflow = INT32_MIN;

  // Whether any lane of a comparison holds.
  template <class Mask>
  [[gnu::always_inline]] static bool Any(const Mask& mask) {
    uint64_t words[sizeof(Mask) / 8];
    std::memcpy(words, &mask, sizeof words);
    uint64_t any = 0;
    for (uint64_t w : words) any |= w;
    return any != 0;
  }

  template <class Out, class Alone>
  [[gnu::always_inline]] static size_t Means(const int64_t* hi, const int64_t* lo, double n, bool rounded,
                                             size_t count, Out* out, Alone alone) {
    D vn, half;
    for (int k = 0; k < L; ++k) {
      vn[k] = n;
      half[k] = rounded ? 0.5 : 0.0;
    }
    const D zero = {};
    I sign;
    for (int k = 0; k < L; ++k) sign[k] = INT64_MIN;
    size_t p = 0;
    for (; p + L <= count; p += L) {
      I high, low;
      std::memcpy(&high, hi + p, sizeof high);
      std::memcpy(&low, lo + p, sizeof low);
      // The doubles of the differences (below 2^51) exactly, through the magic number.
      const D mean = (reinterpret_cast<D>(high - low + kMeanMagicBits) - kMeanMagic) / vn;
      // ± 0.5 by the mean's sign (a zero sum gives +0.0); 0 unrounded.
      const D offset = reinterpret_cast<D>(reinterpret_cast<I>(half) | ((mean < zero) & sign));
      // Truncated toward zero; INT32_MIN where it does not fit in 32 bits.
      const W q = __builtin_convertvector(mean + offset, W);
      if constexpr (sizeof(Out) == sizeof(int32_t)) {
        std::memcpy(out + p, &q, sizeof q);
      } else {
        const I wide = __builtin_convertvector(q, I);
        std::memcpy(out + p, &wide, sizeof wide);
      }
      if (Any(q == kLaneOverflow)) [[unlikely]]
        for (int k = 0; k < L; ++k)
          if (q[k] == INT32_MIN) alone(p + static_cast<size_t>(k));
    }
    return p;
  }

  template <class Alone>
  [[gnu::always_inline]] static size_t Ratios(const int32_t* values, const int32_t* bases, int32_t scale,
                                              size_t count, int32_t* out, Alone alone) {
    D s;
    for (int k = 0; k < L; ++k) s[k] = scale;
    size_t p = 0;
    for (; p + L <= count; p += L) {
      W v, b;
      std::memcpy(&v, values + p, sizeof v);
      std::memcpy(&b, bases + p, sizeof b);
      const D vd = __builtin_convertvector(v, D), bd = __builtin_convertvector(b, D);
      const W q = __builtin_convertvector((vd - bd) * s / bd, W);
      const W zero = {};
      if (!Any((v == zero) | (b == zero) | (q == kLaneOverflow))) [[likely]] {
        std::memcpy(out + p, &q, sizeof q);
        continue;
      }
      for (int k = 0; k < L; ++k) {
        if (v[k] == 0 || b[k] == 0) continue;
        if (q[k] == INT32_MIN)
          alone(p + static_cast<size_t>(k));
        else
          out[p + static_cast<size_t>(k)] = q[k];
      }
    }
    return p;
  }

  [[gnu::always_inline]] static size_t Bands(const int32_t* means, size_t count, double top, double bottom,
                                             int32_t* upper, int32_t* lower) {
    D t, b, hundred;
    for (int k = 0; k < L; ++k) {
      t[k] = top;
      b[k] = bottom;
      hundred[k] = 100.0;
    }
    size_t p = 0;
    for (; p + L <= count; p += L) {
      W m;
      std::memcpy(&m, means + p, sizeof m);
      const D md = __builtin_convertvector(m, D);
      const W u = __builtin_convertvector(md + md * t / hundred, W), l = __builtin_convertvector(md - md * b / hundred, W);
      std::memcpy(upper + p, &u, sizeof u);
      std::memcpy(lower + p, &l, sizeof l);
    }
    return p;
  }
};

bool WideMeanLanes() {
  static const bool wide = __builtin_cpu_supports("avx512f");
  return wide;
}

template <class Out, class Alone>
[[gnu::target("avx512f")]] size_t WideMeans(const int64_t* hi, const int64_t* lo, double n, bool rounded, size_t count,
                                            Out* out, Alone alone) {
  return MeanLanes<8>::Means(hi, lo, n, rounded, count, out, alone);
}

template <class Alone>
[[gnu::target("avx512f")]] size_t WideRatios(const int32_t* values, const int32_t* bases, int32_t scale, size_t count,
                                             int32_t* out, Alone alone) {
  return MeanLanes<8>::Ratios(values, bases, scale, count, out, alone);
}

[[gnu::target("avx512f")]] size_t WideBands(const int32_t* means, size_t count, double top, double bottom,
                                            int32_t* upper, int32_t* lower) {
  return MeanLanes<8>::Bands(means, count, top, bottom, upper, lower);
}

template <class Out>
void MeansOf(const int64_t* sums, long n, size_t firstEnd, size_t count, bool rounded, bool inRange, Out* out) {
  if (n < 1) return;
  const double dn = static_cast<double>(n);
  auto alone = [=](size_t p) {
    const int64_t d = sums[firstEnd + p] - sums[firstEnd + p - static_cast<size_t>(n)];
    if (!rounded) {
      out[p] = static_cast<Out>(d / n);
      return;
    }
    const double mean = static_cast<double>(d) / dn;
    out[p] = static_cast<Out>(static_cast<long>(mean >= 0 ? mean + 0.5 : mean - 0.5));
  };
  size_t p = 0;
  if (inRange) {
    const int64_t* hi = sums + firstEnd;
    const int64_t* lo = hi - n;
    p = WideMeanLanes() ? WideMeans(hi, lo, dn, rounded, count, out, alone) : MeanLanes<2>::Means(hi, lo, dn, rounded, count, out, alone);
  }
  for (; p < count; ++p) alone(p);
}

}  // namespace

bool SumsInExactRange(const int64_t* sums, size_t from, size_t to) {
  int64_t most = 0, least = 0;
  for (size_t k = from; k < to; ++k) {
    most = sums[k] > most ? sums[k] : most;
    least = sums[k] < least ? sums[k] : least;
  }
  return most < kExactSums && least > -kExactSums;
}

void WindowMeans(const int64_t* sums, long n, size_t firstEnd, size_t count, bool rounded, bool inRange,
                 int32_t* out) {
  MeansOf(sums, n, firstEnd, count, rounded, inRange, out);
}

void WindowMeans(const int64_t* sums, long n, size_t firstEnd, size_t count, bool rounded, bool inRange,
                 int64_t* out) {
  MeansOf(sums, n, firstEnd, count, rounded, inRange, out);
}

void ScaledDifferenceRatios(const int32_t* values, const int32_t* bases, size_t count, int32_t scale, int32_t* out) {
  auto alone = [=](size_t p) {
    const int64_t v = values[p], b = bases[p];
    if (v == 0 || b == 0) return;
    const int64_t x = (v - b) * scale;
    out[p] = static_cast<int32_t>(static_cast<int64_t>(static_cast<double>(x) / static_cast<double>(b)));
  };
  const size_t p = WideMeanLanes() ? WideRatios(values, bases, scale, count, out, alone)
                          : MeanLanes<2>::Ratios(values, bases, scale, count, out, alone);
  for (size_t k = p; k < count; ++k) alone(k);
}

void PercentBands(const int32_t* means, size_t count, int top, int bottom, int32_t* upper, int32_t* lower) {
  const double t = top, b = bottom;
  size_t p = WideMeanLanes() ? WideBands(means, count, t, b, upper, lower)
                             : MeanLanes<2>::Bands(means, count, t, b, upper, lower);
  for (; p < count; ++p) {
    const int32_t m = means[p];
    upper[p] = static_cast<int32_t>(m + static_cast<double>(m) * top / 100);
    lower[p] = static_cast<int32_t>(m - static_cast<double>(m) * bottom / 100);
  }
}

}  // namespace TAWindowMeans
