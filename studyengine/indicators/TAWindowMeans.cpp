#include "TAWindowMeans.h"

#include "TALaneVectors.h"
#include "TAValueSeries.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#if VESK_TA_WIDE
#include <immintrin.h>
#endif

namespace TAWindowMeans {

namespace {

constexpr double kMeanMagic = 0x1.8p52;
constexpr int64_t kMeanMagicBits = 0x4338000000000000;

// The bands of BollingerWindows, one rule for any number of lanes: 2 in the baseline's generic
// vectors (what every processor runs, any family building them), 4 and 8 the AVX2 and AVX-512
// registers chosen at run time, and one lane for the last window of an odd count.
template <int L>
struct BollingerLaneTypes {
  typedef double D __attribute__((vector_size(8 * L)));
  typedef int64_t I __attribute__((vector_size(8 * L)));
  typedef int32_t W __attribute__((vector_size(4 * L)));
};
// One lane is plain scalars (GCC has no vector of one).
template <>
struct BollingerLaneTypes<1> {
  using D = double;
  using I = int64_t;
  using W = int32_t;
};

// The least double at or above 1 / n. A window's mean taken as its sum s times it, q' in place
// of the quotient q = s / n, lies within |q| 2^-51.4 of q (two roundings). Where q is a half, a
// double, q' lies on it or beyond it away from zero, and rounds as q does. Every other q lies at
// least 1 / 2n from a half, and with |s| below 2^49 q' strays under 0.19 / n of it, nor does
// adding the half then round across an integer (its half unit lies under 0.07 / n). So q' gives
// q's middle in every window, and moves the bands by far less than their margin: a multiply in
// place of the divide, which shares its unit with the roots.
double UpperInverse(double n) {
  const double inverse = 1.0 / n;
  return std::fma(inverse, n, -1.0) < 0 ? std::nextafter(inverse, std::numeric_limits<double>::infinity()) : inverse;
}

template <int L>
struct BollingerRule {
  using D = typename BollingerLaneTypes<L>::D;
  using I = typename BollingerLaneTypes<L>::I;
  using W = typename BollingerLaneTypes<L>::W;

  // The square root of each lane, in place, correctly rounded as std::sqrt's. (The vector is
  // passed by reference: the wide one is wider than the baseline's registers.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
  [[gnu::always_inline]] static void Root(D& v) {
#if VESK_TA_WIDE && !defined(__clang__)
    if constexpr (L == 8) {
      v = __builtin_ia32_sqrtpd512_mask(v, v, static_cast<unsigned char>(0xFF), _MM_FROUND_CUR_DIRECTION);
      return;
    } else if constexpr (L == 4) {
      v = __builtin_ia32_sqrtpd256(v);
      return;
    } else if constexpr (L == 2) {
      v = __builtin_ia32_sqrtpd(v);
      return;
    }
#endif
    // One lane, or clang (which takes the wide builtin only in a function of the wide target):
    // lane by lane, the same correctly rounded roots.
    if constexpr (L == 1)
      v = __builtin_sqrt(v);
    else
      for (int k = 0; k < L; ++k) v[k] = __builtin_sqrt(v[k]);
  }

  // The doubles of 32-bit integers, one instruction in 4 lanes where the generic conversion takes
  // four; and whether any lane is set, by one test.
  [[gnu::always_inline]] static void Widened(const W& v, D& out) {
#if VESK_TA_WIDE && !defined(__clang__)
    if constexpr (L == 4) {
      out = __builtin_ia32_cvtdq2pd256(v);
      return;
    }
#endif
    if constexpr (L == 1)
      out = v;
    else
      out = __builtin_convertvector(v, D);
  }
  // The lanes truncated to 32 bits, INT32_MIN where one does not fit (as the wide conversions
  // give it).
  [[gnu::always_inline]] static void Truncated(const D& v, W& out) {
    if constexpr (L == 1)
      out = v > -0x1p31 && v < 0x1p31 ? static_cast<int32_t>(v) : INT32_MIN;
    else
      out = __builtin_convertvector(v, W);
  }
  // The nearest integers of the lanes in 32 bits (ties to even, the rounding mode's),
  // INT32_MIN where one does not fit: one conversion where the registers have it, else the
  // shift through 2^52 (exact below 2^51, and past it no value fits) and the truncation, which
  // give the same.
  [[gnu::always_inline]] static void Nearest(const D& v, W& out) {
#if VESK_TA_WIDE && !defined(__clang__)
    if constexpr (L == 8) {
      out = __builtin_ia32_cvtpd2dq512_mask(v, W{}, static_cast<unsigned char>(0xFF), _MM_FROUND_CUR_DIRECTION);
      return;
    } else if constexpr (L == 4) {
      out = __builtin_ia32_cvtpd2dq256(v);
      return;
    } else if constexpr (L == 2) {
      typedef int32_t Quad __attribute__((vector_size(16)));
      const Quad q = __builtin_ia32_cvtpd2dq(v);
      out = __builtin_shufflevector(q, q, 0, 1);
      return;
    }
#endif
    const D magic = D{} + kMeanMagic;
    Truncated((v + magic) - magic, out);
  }
  // The larger of each pair of lanes, one instruction in every width (a comparison's mask would
  // go through the wide registers' mask registers).
  [[gnu::always_inline]] static void Larger(const D& a, const D& b, D& out) {
#if VESK_TA_WIDE && !defined(__clang__)
    if constexpr (L == 8) {
      out = __builtin_ia32_maxpd512_mask(a, b, a, static_cast<unsigned char>(0xFF), _MM_FROUND_CUR_DIRECTION);
      return;
    } else if constexpr (L == 4) {
      out = __builtin_ia32_maxpd256(a, b);
      return;
    } else if constexpr (L == 2) {
      out = __builtin_ia32_maxpd(a, b);
      return;
    }
#endif
    out = a > b ? a : b;
  }
  // Whether any lane's sign bit is set, by one test.
  [[gnu::always_inline]] static bool AnyNegative(const D& v) {
#if VESK_TA_WIDE && !defined(__clang__)
    if constexpr (L == 4) return __builtin_ia32_movmskpd256(v) != 0;
    if constexpr (L == 2) return __builtin_ia32_movmskpd(v) != 0;
#endif
    if constexpr (L == 1)
      return __builtin_signbit(v);
    else
      return TAAnyLane(__builtin_bit_cast(I, v) & (I{} + INT64_MIN));
  }

  // The bands of BollingerWindows. The products below may fuse into adds: every integer stays
  // exact either way, and the bands are kept only far clear of a rounding edge.
  [[gnu::always_inline]] static size_t Bollinger(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo,
                                                 const int64_t* squareHi, size_t count, double n, double up,
                                                 double down, double room, int32_t* middles, int32_t* uppers,
                                                 int32_t* lowers, uint8_t* undecided, bool& anyUndecided) {
    const D vn = D{} + n, vup = D{} + up, vdown = D{} + down, vinverse = D{} + UpperInverse(n);
    const D rootInverse = D{} + 1.0 / __builtin_sqrt(n);
    const D half = D{} + 0.5, two = D{} + 2.0, vroom = D{} + room;
    const I sign = I{} + INT64_MIN, absMask = I{} + INT64_MAX;
    // One lane takes the magnitudes and signs in its own registers (the bits would go through the
    // general ones).
    auto magnitude = [&](const D& v, D& out) {
      if constexpr (L == 1)
        out = __builtin_fabs(v);
      else
        out = __builtin_bit_cast(D, __builtin_bit_cast(I, v) & absMask);
    };
    // ± 0.5 by the sign bit (a mean is never -0.0: the sums' doubles of 0 are +0.0).
#define VESK_SIGNED_HALF(v) __builtin_bit_cast(D, __builtin_bit_cast(I, half) | (__builtin_bit_cast(I, v) & sign))
    // A block of windows in two passes: the means and the roots, then the bands. In one pass a
    // window's chain (a root and thirty steps before and after) fills the processor's window long
    // before the next window's root could start; apart, the roots of many windows are under way
    // at once.
    constexpr size_t kBlock = 32 * L;
    D means[kBlock / L], deviations[kBlock / L];
    // (Vectors are handed back through references: the wide ones are wider than the baseline's
    // registers.)
    auto differences = [&](const int64_t* lo, const int64_t* hi, size_t at, D& out) {
      I a, b;
      std::memcpy(&a, lo + at, sizeof a);
      std::memcpy(&b, hi + at, sizeof b);
      out = __builtin_bit_cast(D, b - a + kMeanMagicBits) - kMeanMagic;
    };
    size_t p = 0;
    while (p + L <= count) {
      const size_t groups = count - p >= kBlock ? kBlock / L : (count - p) / L;
      for (size_t g = 0; g < groups; ++g) {
        D sd;
        differences(sumLo, sumHi, p + g * L, sd);
        const D mean = sd * vinverse;
        means[g] = mean;
        D qd;
        differences(squareLo, squareHi, p + g * L, qd);
        // RoundWhole of the mean (|mean| < 2^31: adding the half is exact).
        W middle;
        Truncated(mean + VESK_SIGNED_HALF(mean), middle);
        D m;
        Widened(middle, m);
        // The squared deviations around the middle, exactly: every product and difference is
        // an integer below 2^53.
        D deviation = qd - m * (two * sd - vn * m);
        // The root of the squared deviations times the period's inverse root: within a few
        // units in the last place of the root of their mean, far inside the margin, and a
        // divide less.
        Root(deviation);
        deviations[g] = deviation * rootInverse;
        std::memcpy(middles + p + g * L, &middle, sizeof middle);
      }
      for (size_t g = 0; g < groups; ++g) {
        const D mean = means[g], deviation = deviations[g];
        const size_t at = p + g * L;
        const D high = mean + deviation * vup, low = mean - deviation * vdown;
        // A band is kept where it lies within the room of the 32-bit integer it rounds to
        // (away from a half, which is never kept, what rounding half away from zero gives): a
        // band that does not fit is INT32_MIN's, and far from it unless it rounds to it. Told
        // by the sign of the room left, a band exactly at it counting as clear.
        W rh, rl;
        Nearest(high, rh);
        Nearest(low, rl);
        D nh, nl;
        Widened(rh, nh);
        Widened(rl, nl);
        D offHigh, offLow;
        magnitude(high - nh, offHigh);
        magnitude(low - nl, offLow);
        D off;
        Larger(offHigh, offLow, off);
        const D slack = vroom - off;
        std::memcpy(uppers + at, &rh, sizeof rh);
        std::memcpy(lowers + at, &rl, sizeof rl);
        std::memset(undecided + at, 0, L);
        if (AnyNegative(slack)) [[unlikely]] {
          anyUndecided = true;
          if constexpr (L == 1)
            undecided[at] = 1;
          else
            for (int k = 0; k < L; ++k) undecided[at + static_cast<size_t>(k)] = __builtin_signbit(slack[k]) != 0;
        }
      }
      p += groups * L;
    }
#undef VESK_SIGNED_HALF
    return p;
  }
#pragma GCC diagnostic pop

};

// PercentBands without a divide. The double formula m + m * t / 100, truncated, is the
// truncated quotient of m (100 + t) by 100 wherever |t| is at most kPercentExact: a quotient
// that is not whole lies at least 0.01 from an integer, and the formula's roundings stray far
// less; a whole one it gives exactly. That quotient is m times the double of (100 + t) / 100,
// moved 0.005 away from zero and truncated: for |m (100 + t)| below 2^47 the product and the add
// stray under 2^-11, short of the 0.005 that keeps the moved value between the same integers.
// A band past 32 bits is cut as the cast cuts it (its truncation lies past 32 bits either way).
constexpr int kPercentExact = 1 << 16;

template <int L>
[[gnu::always_inline]] inline size_t PercentLanes(const int32_t* means, size_t count, double up, double down,
                                                  int32_t* upper, int32_t* lower) {
  using D = typename TALaneVectors<L>::D;
  using I = typename TALaneVectors<L>::I;
  using W = typename TALaneVectors<L>::W;
  const D vup = D{} + up, vdown = D{} + down;
  const I half = __builtin_bit_cast(I, D{} + 0.005), sign = I{} + INT64_MIN;
  size_t p = 0;
  for (; p + L <= count; p += L) {
    W m;
    std::memcpy(&m, means + p, sizeof m);
    const D md = __builtin_convertvector(m, D), hu = md * vup, hd = md * vdown;
    // ± 0.005 by the sign of each product.
    const D mu = hu + __builtin_bit_cast(D, half | (__builtin_bit_cast(I, hu) & sign));
    const D ml = hd + __builtin_bit_cast(D, half | (__builtin_bit_cast(I, hd) & sign));
    const W u = __builtin_convertvector(mu, W), l = __builtin_convertvector(ml, W);
    std::memcpy(upper + p, &u, sizeof u);
    std::memcpy(lower + p, &l, sizeof l);
  }
  return p;
}

#if VESK_TA_WIDE
// The SSE2 passes of the means and the bias ratios, four values to a step: the generic 2-lane
// conversions between 32-bit integers and doubles go through the general registers one lane at
// a time, where SSE2 has an instruction for two; the values as MeanLanes gives them.
struct Sse2Quads {
  // The quotients of four doubles' lanes truncated to 32 bits (INT32_MIN where one does not fit).
  static __m128i Truncated(__m128d a, __m128d b) { return _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b)); }
  static bool Any(__m128i mask) { return _mm_movemask_epi8(mask) != 0; }

  template <class Out, class Alone>
  static size_t Means(const int64_t* hi, const int64_t* lo, double n, bool rounded, size_t count, Out* out,
                      Alone alone) {
    const __m128d vn = _mm_set1_pd(n), half = _mm_set1_pd(rounded ? 0.5 : 0.0), signBit = _mm_set1_pd(-0.0);
    const __m128d magic = _mm_set1_pd(kMeanMagic);
    const __m128i magicBits = _mm_set1_epi64x(kMeanMagicBits), overflow = _mm_set1_epi32(INT32_MIN);
    auto mean = [&](size_t at) {
      const __m128i d = _mm_sub_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hi + at)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo + at)));
      const __m128d m = _mm_div_pd(_mm_sub_pd(_mm_castsi128_pd(_mm_add_epi64(d, magicBits)), magic), vn);
      // ± 0.5 by the mean's sign (a zero sum gives +0.0); 0 unrounded.
      return _mm_add_pd(m, _mm_or_pd(half, _mm_and_pd(m, signBit)));
    };
    size_t p = 0;
    for (; p + 4 <= count; p += 4) {
      const __m128i q = Truncated(mean(p), mean(p + 2));
      if constexpr (sizeof(Out) == sizeof(int32_t)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p), q);
      } else {
        const __m128i sign = _mm_srai_epi32(q, 31);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p), _mm_unpacklo_epi32(q, sign));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p + 2), _mm_unpackhi_epi32(q, sign));
      }
      if (Any(_mm_cmpeq_epi32(q, overflow))) [[unlikely]]
        for (size_t k = p; k < p + 4; ++k)
          if (static_cast<int32_t>(out[k]) == INT32_MIN) alone(k);
    }
    return p;
  }

  template <class Alone>
  static size_t Ratios(const int32_t* values, const int32_t* bases, int32_t scale, int32_t none, size_t count,
                       int32_t* out, Alone alone) {
    const __m128d s = _mm_set1_pd(scale);
    const __m128i zero = _mm_setzero_si128(), overflow = _mm_set1_epi32(INT32_MIN);
    size_t p = 0;
    for (; p + 4 <= count; p += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + p));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bases + p));
      const __m128d v0 = _mm_cvtepi32_pd(v), v1 = _mm_cvtepi32_pd(_mm_shuffle_epi32(v, 0x4E));
      const __m128d b0 = _mm_cvtepi32_pd(b), b1 = _mm_cvtepi32_pd(_mm_shuffle_epi32(b, 0x4E));
      const __m128i q = Truncated(_mm_div_pd(_mm_mul_pd(_mm_sub_pd(v0, b0), s), b0),
                                  _mm_div_pd(_mm_mul_pd(_mm_sub_pd(v1, b1), s), b1));
      const __m128i open = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, zero), _mm_cmpeq_epi32(b, zero)),
                                        _mm_cmpeq_epi32(q, overflow));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p), q);
      if (Any(open)) [[unlikely]]
        for (size_t k = p; k < p + 4; ++k) {
          if (values[k] == 0 || bases[k] == 0)
            out[k] = none;
          else if (out[k] == INT32_MIN)
            alone(k);
        }
    }
    return p;
  }
};

// One pass of L lanes. Nothing here multiplies into an add, so no width may fuse one: the wide
// pass gives every bit the narrow one gives.
template <int L>
using MeanVectors = TALaneVectors<L>;

template <int L>
struct MeanLanes {
  using D = typename MeanVectors<L>::D;
  using I = typename MeanVectors<L>::I;
  using W = typename MeanVectors<L>::W;
  // What the conversion gives where a quotient does not fit in 32 bits.
  static constexpr int32_t kLaneOverflow = INT32_MIN;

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
      if (TAAnyLane(q == kLaneOverflow)) [[unlikely]]
        for (int k = 0; k < L; ++k)
          if (q[k] == INT32_MIN) alone(p + static_cast<size_t>(k));
    }
    return p;
  }

  template <class Alone>
  [[gnu::always_inline]] static size_t Ratios(const int32_t* values, const int32_t* bases, int32_t scale,
                                              int32_t none, size_t count, int32_t* out, Alone alone) {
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
      if (!TAAnyLane((v == zero) | (b == zero) | (q == kLaneOverflow))) [[likely]] {
        std::memcpy(out + p, &q, sizeof q);
        continue;
      }
      for (int k = 0; k < L; ++k) {
        if (v[k] == 0 || b[k] == 0)
          out[p + static_cast<size_t>(k)] = none;
        else if (q[k] == INT32_MIN)
          alone(p + static_cast<size_t>(k));
        else
          out[p + static_cast<size_t>(k)] = q[k];
      }
    }
    return p;
  }

  // Widens high and low by the values of v that are neither mark, from the first on in whole
  // vectors; returns how many it read. Each side's mark turned into the other's extreme by one
  // step of one: a high taken of v + 1 (wrapping, so the largest mark becomes the least value
  // and is never taken) less 1, a low of v - 1 plus 1; two vectors a side to a step, so that
  // the chains of comparisons overlap. A high already at the largest mark or a low at the least
  // is left to the caller.
  template <class T, class V>
  [[gnu::always_inline]] static size_t Widen(const T* v, size_t count, T& high, T& low) {
    constexpr int kLanes = static_cast<int>(sizeof(V) / sizeof(T));
    constexpr T kLeast = std::numeric_limits<T>::min(), kMost = std::numeric_limits<T>::max();
    using UT = std::make_unsigned_t<T>;
    typedef UT UV __attribute__((vector_size(sizeof(V))));
    if (high == kMost || low == kLeast || count < 2 * kLanes) return 0;
    const UV one = UV{} + 1;
    V h0 = V{} + static_cast<T>(static_cast<UT>(high) + 1), h1 = h0;
    V l0 = V{} + static_cast<T>(static_cast<UT>(low) - 1), l1 = l0;
    size_t p = 0;
    for (; p + 2 * kLanes <= count; p += 2 * kLanes) {
      UV a, b;
      std::memcpy(&a, v + p, sizeof a);
      std::memcpy(&b, v + p + kLanes, sizeof b);
      const V ah = reinterpret_cast<V>(a + one), bh = reinterpret_cast<V>(b + one);
      const V al = reinterpret_cast<V>(a - one), bl = reinterpret_cast<V>(b - one);
      h0 = ah > h0 ? ah : h0;
      h1 = bh > h1 ? bh : h1;
      l0 = al < l0 ? al : l0;
      l1 = bl < l1 ? bl : l1;
    }
    h0 = h1 > h0 ? h1 : h0;
    l0 = l1 < l0 ? l1 : l0;
    T most = kLeast, least = kMost;
    for (int k = 0; k < kLanes; ++k) {
      most = h0[k] > most ? h0[k] : most;
      least = l0[k] < least ? l0[k] : least;
    }
    high = static_cast<T>(static_cast<UT>(most) - 1);
    low = static_cast<T>(static_cast<UT>(least) + 1);
    return p;
  }

  // Whether every value lies within [-limit, limit) (limit a power of two).
  [[gnu::always_inline]] static bool Within(const int64_t* v, size_t count, int64_t limit) {
    I bias, any = {};
    for (int k = 0; k < L; ++k) bias[k] = limit;
    size_t p = 0;
    const int shift = __builtin_ctzll(static_cast<uint64_t>(limit)) + 1;
    for (; p + L <= count; p += L) {
      I x;
      std::memcpy(&x, v + p, sizeof x);
      // Inside, x + limit lies in [0, 2 limit); outside (or wrapped) it has a higher bit.
      any |= reinterpret_cast<I>(reinterpret_cast<typename MeanVectors<L>::U>(x + bias) >> shift);
    }
    uint64_t found = 0;
    for (int k = 0; k < L; ++k) found |= static_cast<uint64_t>(any[k]);
    for (; p < count; ++p) found |= (static_cast<uint64_t>(v[p] + limit) >> shift);
    return found == 0;
  }
};

template <class Out, class Alone>
[[gnu::target("avx512f")]] size_t WideMeans(const int64_t* hi, const int64_t* lo, double n, bool rounded, size_t count,
                                            Out* out, Alone alone) {
  return MeanLanes<8>::Means(hi, lo, n, rounded, count, out, alone);
}

template <class Alone>
[[gnu::target("avx512f")]] size_t WideRatios(const int32_t* values, const int32_t* bases, int32_t scale, int32_t none,
                                             size_t count, int32_t* out, Alone alone) {
  return MeanLanes<8>::Ratios(values, bases, scale, none, count, out, alone);
}

[[gnu::target("avx512f")]] size_t WideWiden32(const int32_t* v, size_t count, int32_t& high, int32_t& low) {
  return MeanLanes<8>::Widen<int32_t, MeanVectors<8>::W4>(v, count, high, low);
}

[[gnu::target("avx512f")]] size_t WideWiden64(const int64_t* v, size_t count, int64_t& high, int64_t& low) {
  return MeanLanes<8>::Widen<int64_t, MeanVectors<8>::I>(v, count, high, low);
}

[[gnu::target("avx512f")]] bool WideWithin(const int64_t* v, size_t count, int64_t limit) {
  return MeanLanes<8>::Within(v, count, limit);
}

[[gnu::target("avx512f")]] size_t WideBollinger(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo,
                                                const int64_t* squareHi, size_t count, double n, double up,
                                                double down, double room, int32_t* middles, int32_t* uppers,
                                                int32_t* lowers, uint8_t* undecided, bool& anyUndecided) {
  return BollingerRule<8>::Bollinger(sumLo, sumHi, squareLo, squareHi, count, n, up, down, room, middles, uppers,
                                     lowers, undecided, anyUndecided);
}

// The vectors are whole registers of the target that inlines this.
template <class V>
[[gnu::always_inline]] inline long TurningLanes(const int32_t* ph, const int32_t* pl, const int32_t* hh,
                                                const int32_t* hl, const int32_t* th, const int32_t* tl, long w,
                                                long from, long to, int8_t* kinds) {
  constexpr long kLanes = static_cast<long>(sizeof(V) / sizeof(int32_t));
  const V one = V{} + 1;
  long j = from;
  for (; j + kLanes - 1 <= to; j += kLanes) {
    V th0, hh0, th1, hh1, tl0, hl0, tl1, hl1, h, l;
    std::memcpy(&th0, th + j - w, sizeof th0);
    std::memcpy(&hh0, hh + j - 1, sizeof hh0);
    std::memcpy(&th1, th + j + 1, sizeof th1);
    std::memcpy(&hh1, hh + j + w, sizeof hh1);
    std::memcpy(&tl0, tl + j - w, sizeof tl0);
    std::memcpy(&hl0, hl + j - 1, sizeof hl0);
    std::memcpy(&tl1, tl + j + 1, sizeof tl1);
    std::memcpy(&hl1, hl + j + w, sizeof hl1);
    std::memcpy(&h, ph + j, sizeof h);
    std::memcpy(&l, pl + j, sizeof l);
    const V beforeH = th0 > hh0 ? th0 : hh0, afterH = th1 > hh1 ? th1 : hh1;
    const V beforeL = tl0 > hl0 ? tl0 : hl0, afterL = tl1 > hl1 ? tl1 : hl1;
    // Beats those before, and none after is higher.
    const V high = (beforeH < h) & ~(h < afterH), low = (beforeL < l) & ~(l < afterL);
    const V kind = (high & one) | (low & ~high);
    for (long k = 0; k < kLanes; ++k) kinds[j - from + k] = static_cast<int8_t>(kind[k]);
  }
  return j;
}

typedef int32_t TurningWide __attribute__((vector_size(64)));
typedef int32_t TurningAvx2 __attribute__((vector_size(32)));

[[gnu::target("avx512f")]] long WideTurning(const int32_t* ph, const int32_t* pl, const int32_t* hh, const int32_t* hl,
                                            const int32_t* th, const int32_t* tl, long w, long from, long to,
                                            int8_t* kinds) {
  return TurningLanes<TurningWide>(ph, pl, hh, hl, th, tl, w, from, to, kinds);
}

[[gnu::target("avx2")]] long Avx2Turning(const int32_t* ph, const int32_t* pl, const int32_t* hh, const int32_t* hl,
                                         const int32_t* th, const int32_t* tl, long w, long from, long to,
                                         int8_t* kinds) {
  return TurningLanes<TurningAvx2>(ph, pl, hh, hl, th, tl, w, from, to, kinds);
}

[[gnu::target("avx512f")]] size_t WideBands(const int32_t* means, size_t count, double up, double down,
                                            int32_t* upper, int32_t* lower) {
  return PercentLanes<8>(means, count, up, down, upper, lower);
}

// The same passes 4 lanes wide, for the processors with AVX2 but not AVX-512.
template <class Out, class Alone>
[[gnu::target("avx2")]] size_t Avx2Means(const int64_t* hi, const int64_t* lo, double n, bool rounded, size_t count,
                                         Out* out, Alone alone) {
  return MeanLanes<4>::Means(hi, lo, n, rounded, count, out, alone);
}

template <class Alone>
[[gnu::target("avx2")]] size_t Avx2Ratios(const int32_t* values, const int32_t* bases, int32_t scale, int32_t none,
                                          size_t count, int32_t* out, Alone alone) {
  return MeanLanes<4>::Ratios(values, bases, scale, none, count, out, alone);
}

[[gnu::target("avx2")]] size_t Avx2Widen32(const int32_t* v, size_t count, int32_t& high, int32_t& low) {
  return MeanLanes<4>::Widen<int32_t, MeanVectors<4>::W4>(v, count, high, low);
}

[[gnu::target("avx2")]] size_t Avx2Widen64(const int64_t* v, size_t count, int64_t& high, int64_t& low) {
  return MeanLanes<4>::Widen<int64_t, MeanVectors<4>::I>(v, count, high, low);
}

[[gnu::target("avx2")]] bool Avx2Within(const int64_t* v, size_t count, int64_t limit) {
  return MeanLanes<4>::Within(v, count, limit);
}

[[gnu::target("avx2")]] size_t Avx2Bollinger(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo,
                                             const int64_t* squareHi, size_t count, double n, double up, double down,
                                             double room, int32_t* middles, int32_t* uppers, int32_t* lowers,
                                             uint8_t* undecided, bool& anyUndecided) {
  return BollingerRule<4>::Bollinger(sumLo, sumHi, squareLo, squareHi, count, n, up, down, room, middles, uppers,
                                     lowers, undecided, anyUndecided);
}

[[gnu::target("avx2")]] size_t Avx2Bands(const int32_t* means, size_t count, double up, double down,
                                         int32_t* upper, int32_t* lower) {
  return PercentLanes<4>(means, count, up, down, upper, lower);
}
#endif

// The truncated means of MeansOf without a divide, in the baseline's generic vectors (any
// processor family builds them), where the divides were the pass's whole time on the narrow sets: d / n = k + j / n (0 <= j < n, for d >= 0) is taken as the product with 1/n moved
// (n - 1) / 2n toward zero, whose nearest integer (through 1.5 * 2^52, whose doubles are the
// integers) is k. For |d| < 2^50 the product and the add lie within 3/8n of their exact values,
// short of the 1/2n that keeps the moved quotient inside (k - 1/2, k + 1/2), so every value is
// the integer division's (as TruncatedQuotient takes it); the low word of the shifted double is
// the quotient cut to 32 bits. Returns how many it took.
template <int L, class Out>
[[gnu::always_inline]] inline size_t LaneQuotients(const int64_t* hi, const int64_t* lo, long n, size_t count,
                                                   Out* out) {
  using D = typename TALaneVectors<L>::D;
  using I = typename TALaneVectors<L>::I;
  using W = typename TALaneVectors<L>::W;
  const double dn = static_cast<double>(n);
  const D reciprocal = D{} + 1.0 / dn, magic = D{} + kMeanMagic;
  // -(n - 1) / 2n, its sign turned where d is below zero.
  const I toward = __builtin_bit_cast(I, D{} - (0.5 - 0.5 / dn)), sign = I{} + INT64_MIN;
  size_t p = 0;
  for (; p + L <= count; p += L) {
    I a, b;
    std::memcpy(&a, hi + p, sizeof a);
    std::memcpy(&b, lo + p, sizeof b);
    const D d = __builtin_bit_cast(D, a - b + kMeanMagicBits) - kMeanMagic;
    const D moved = d * reciprocal + __builtin_bit_cast(D, toward ^ (__builtin_bit_cast(I, d) & sign));
    const I shifted = __builtin_bit_cast(I, moved + magic);
    if constexpr (sizeof(Out) == sizeof(int32_t)) {
      // The offset's low word is 0.
      const W narrow = __builtin_convertvector(shifted, W);
      std::memcpy(out + p, &narrow, sizeof narrow);
    } else {
      const I v = shifted - kMeanMagicBits;
      std::memcpy(out + p, &v, sizeof v);
    }
  }
  return p;
}

template <class Out>
size_t PairQuotients(const int64_t* hi, const int64_t* lo, long n, size_t count, Out* out) {
  return LaneQuotients<2>(hi, lo, n, count, out);
}

// LaneQuotients with `high` and `low` widened by the moved quotients: the nearest integer keeps
// their order, so those of the extremes are the extreme quotients (QuotientOf gives them).
template <int L>
[[gnu::always_inline]] inline size_t LaneQuotientsWithExtremes(const int64_t* hi, const int64_t* lo, long n,
                                                               size_t count, int64_t* out, double& high,
                                                               double& low) {
  using D = typename TALaneVectors<L>::D;
  using I = typename TALaneVectors<L>::I;
  const double dn = static_cast<double>(n);
  const D reciprocal = D{} + 1.0 / dn, magic = D{} + kMeanMagic;
  const I toward = __builtin_bit_cast(I, D{} - (0.5 - 0.5 / dn)), sign = I{} + INT64_MIN;
  D most = D{} + high, least = D{} + low;
  size_t p = 0;
  for (; p + L <= count; p += L) {
    I a, b;
    std::memcpy(&a, hi + p, sizeof a);
    std::memcpy(&b, lo + p, sizeof b);
    const D d = __builtin_bit_cast(D, a - b + kMeanMagicBits) - kMeanMagic;
    const D moved = d * reciprocal + __builtin_bit_cast(D, toward ^ (__builtin_bit_cast(I, d) & sign));
    most = moved > most ? moved : most;
    least = moved < least ? moved : least;
    const I v = __builtin_bit_cast(I, moved + magic) - kMeanMagicBits;
    std::memcpy(out + p, &v, sizeof v);
  }
  for (int k = 0; k < L; ++k) {
    high = most[k] > high ? most[k] : high;
    low = least[k] < low ? least[k] : low;
  }
  return p;
}

// The integer a moved quotient of LaneQuotients stands for.
inline int64_t QuotientOf(double moved) {
  return __builtin_bit_cast(int64_t, moved + kMeanMagic) - kMeanMagicBits;
}

// The rounded means of 32-bit values without a divide: the double d / n rounded half away from
// zero is the quotient of 2d + n (n taking d's sign) by 2n truncated, found as LaneQuotients
// finds one. A quotient not on a half lies at least 1/2n from it, and for |d / n| up to 2^31 with
// n below kRoundedLanesMost neither the divide's rounding nor that of the half added reaches that
// far, so every value is the double rule's; where a quotient lies past 32 bits the pass goes to
// `alone` for each value from the first (2d + n then stays below 2^50 either way). Returns how
// many it took.
constexpr long kRoundedLanesMost = long{1} << 17;
template <int L, class Out, class Alone>
[[gnu::always_inline]] inline size_t LaneRoundedQuotients(const int64_t* hi, const int64_t* lo, long n, size_t count,
                                                          Out* out, Alone alone) {
  using D = typename TALaneVectors<L>::D;
  using I = typename TALaneVectors<L>::I;
  using U = typename TALaneVectors<L>::U;
  using W = typename TALaneVectors<L>::W;
  if (n < 1 || n >= kRoundedLanesMost) return 0;
  const double twice = 2 * static_cast<double>(n);
  const D reciprocal = D{} + 1.0 / twice, magic = D{} + kMeanMagic;
  const I length = __builtin_bit_cast(I, D{} + static_cast<double>(n)), sign = I{} + INT64_MIN;
  const I toward = __builtin_bit_cast(I, D{} - (0.5 - 0.5 / twice));
  // A quotient q within [-2^31, 2^31) leaves q + 2^31 without a bit past the low word.
  const I bias = I{} + (int64_t{1} << 31) - kMeanMagicBits;
  U past = {};
  size_t p = 0;
  for (; p + L <= count; p += L) {
    I a, b;
    std::memcpy(&a, hi + p, sizeof a);
    std::memcpy(&b, lo + p, sizeof b);
    const D d = __builtin_bit_cast(D, a - b + kMeanMagicBits) - kMeanMagic;
    const I negative = __builtin_bit_cast(I, d) & sign;
    const D moved = (d + d + __builtin_bit_cast(D, length | negative)) * reciprocal + __builtin_bit_cast(D, toward ^ negative);
    const I shifted = __builtin_bit_cast(I, moved + magic);
    past |= __builtin_bit_cast(U, shifted + bias) >> 32;
    if constexpr (sizeof(Out) == sizeof(int32_t)) {
      const W narrow = __builtin_convertvector(shifted, W);
      std::memcpy(out + p, &narrow, sizeof narrow);
    } else {
      const I v = shifted - kMeanMagicBits;
      std::memcpy(out + p, &v, sizeof v);
    }
  }
  if (TAAnyLane(past)) [[unlikely]]
    for (size_t k = 0; k < p; ++k) alone(k);
  return p;
}

// The bias ratios of ScaledDifferenceRatios four lanes to a step in generic vectors (any
// processor family builds them; the baseline's registers convert 32-bit values four at a time,
// two at a time only lane by lane), the same double steps; a lane without a value, or whose
// quotient does not fit in 32 bits, is left to `alone`. Returns how many it took.
template <class Alone>
size_t QuadRatios(const int32_t* values, const int32_t* bases, int32_t scale, size_t count, int32_t* out,
                  Alone alone) {
  using D = TALaneVectors<4>::D;
  using U = TALaneVectors<4>::U;
  using W = TALaneVectors<4>::W;
  const D s = D{} + static_cast<double>(scale);
  const W zero = {};
  size_t p = 0;
  for (; p + 4 <= count; p += 4) {
    W v, b;
    std::memcpy(&v, values + p, sizeof v);
    std::memcpy(&b, bases + p, sizeof b);
    const D vd = __builtin_convertvector(v, D), bd = __builtin_convertvector(b, D);
    const D q = (vd - bd) * s / bd;
    // Told on the doubles (what a conversion gives past 32 bits differs between families): a
    // quotient of 2^31 or more in size, whose high word (sign cleared) lies above 0x41DFFFFF, that
    // of the largest double below 2^31, is left to `alone` (a few of them fit, and `alone` gives
    // them too).
    const W high = __builtin_convertvector(__builtin_bit_cast(U, q) >> 32, W) & INT32_MAX;
    const W open = (v == zero) | (b == zero) | (high > 0x41DFFFFF);
    const W r = __builtin_convertvector(q, W);
    std::memcpy(out + p, &r, sizeof r);
    if (TAAnyLane(open)) [[unlikely]]
      for (size_t k = p; k < p + 4; ++k)
        if (open[k - p]) alone(k);
  }
  return p;
}

#if VESK_TA_WIDE
// The same four to a step, where they also beat the 4-lane divides.
template <class Out>
[[gnu::target("avx2")]] size_t Avx2Quotients(const int64_t* hi, const int64_t* lo, long n, size_t count, Out* out) {
  return LaneQuotients<4>(hi, lo, n, count, out);
}
#endif

template <class Out>
void MeansOf(const int64_t* sums, long n, size_t firstEnd, size_t count, bool rounded, bool inRange, Out* out) {
  if (n < 1) return;
  const double dn = static_cast<double>(n);
  auto alone = [=](size_t p) {
    const int64_t d = sums[firstEnd + p] - sums[firstEnd + p - static_cast<size_t>(n)];
    if (!rounded) {
      // The integer division's quotient by the double divide, which pipelines where the
      // integer divide does not.
      out[p] = static_cast<Out>(TAValue::TruncatedQuotient(d, n));
      return;
    }
    const double mean = static_cast<double>(d) / dn;
    out[p] = static_cast<Out>(static_cast<long>(mean >= 0 ? mean + 0.5 : mean - 0.5));
  };
  size_t p = 0;
  if (inRange) {
    const int64_t* hi = sums + firstEnd;
    const int64_t* lo = hi - n;
#if VESK_TA_WIDE
    switch (TALanes()) {
      case kTAAvx512Lanes: p = WideMeans(hi, lo, dn, rounded, count, out, alone); break;
      case kTAAvx2Lanes:
        p = rounded ? Avx2Means(hi, lo, dn, rounded, count, out, alone) : Avx2Quotients(hi, lo, n, count, out);
        break;
      case kTASse2Lanes:
        p = rounded ? Sse2Quads::Means(hi, lo, dn, rounded, count, out, alone) : PairQuotients(hi, lo, n, count, out);
        break;
      case kTAPlainLanes:
        p = rounded ? LaneRoundedQuotients<2>(hi, lo, n, count, out, alone) : PairQuotients(hi, lo, n, count, out);
        break;
    }
#else
    p = rounded ? LaneRoundedQuotients<2>(hi, lo, n, count, out, alone) : PairQuotients(hi, lo, n, count, out);
#endif
  }
  for (; p < count; ++p) alone(p);
}

}  // namespace

bool SumsInExactRange(const int64_t* sums, size_t from, size_t to) {
  if (to <= from) return true;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: return WideWithin(sums + from, to - from, kExactSums);
    case kTAAvx2Lanes: return Avx2Within(sums + from, to - from, kExactSums);
    case kTASse2Lanes: return MeanLanes<2>::Within(sums + from, to - from, kExactSums);
    case kTAPlainLanes: break;
  }
#endif
  for (size_t p = from; p < to; ++p)
    if (sums[p] < -kExactSums || sums[p] >= kExactSums) return false;
  return true;
}

void WidenByValues(const int32_t* v, size_t count, int32_t& high, int32_t& low) {
  size_t p = 0;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: p = WideWiden32(v, count, high, low); break;
    case kTAAvx2Lanes: p = Avx2Widen32(v, count, high, low); break;
    case kTASse2Lanes: p = MeanLanes<2>::Widen<int32_t, MeanVectors<2>::W4>(v, count, high, low); break;
    case kTAPlainLanes: break;
  }
#endif
  // The rest by the range scans' own form.
  TAValue::WidenByValues(v + p, count - p, high, low);
}

void WidenByValues64(const int64_t* v, size_t count, int64_t& high, int64_t& low) {
  size_t p = 0;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: p = WideWiden64(v, count, high, low); break;
    case kTAAvx2Lanes: p = Avx2Widen64(v, count, high, low); break;
    // SSE2 has no 64-bit comparison: the compiler's stand-in takes longer than the plain loop.
    case kTASse2Lanes:
    case kTAPlainLanes: break;
  }
#endif
  // Each mark turned into the other side's extreme by a step of one (as the lanes' Widen), so
  // that every step is a compare and a select with no test of the mark, in four chains a side.
  if (high != INT64_MAX && low != INT64_MIN) {
    auto step = [](int64_t x, int64_t& h, int64_t& l) {
      const int64_t up = static_cast<int64_t>(static_cast<uint64_t>(x) + 1);
      const int64_t down = static_cast<int64_t>(static_cast<uint64_t>(x) - 1);
      h = up > h ? up : h;
      l = down < l ? down : l;
    };
    int64_t h0 = static_cast<int64_t>(static_cast<uint64_t>(high) + 1), h1 = h0, h2 = h0, h3 = h0;
    int64_t l0 = static_cast<int64_t>(static_cast<uint64_t>(low) - 1), l1 = l0, l2 = l0, l3 = l0;
    for (; p + 4 <= count; p += 4) {
      step(v[p], h0, l0);
      step(v[p + 1], h1, l1);
      step(v[p + 2], h2, l2);
      step(v[p + 3], h3, l3);
    }
    h0 = h1 > h0 ? h1 : h0;
    h2 = h3 > h2 ? h3 : h2;
    l0 = l1 < l0 ? l1 : l0;
    l2 = l3 < l2 ? l3 : l2;
    high = static_cast<int64_t>(static_cast<uint64_t>(h2 > h0 ? h2 : h0) - 1);
    low = static_cast<int64_t>(static_cast<uint64_t>(l2 < l0 ? l2 : l0) + 1);
  }
  for (; p < count; ++p) {
    high = v[p] != INT64_MAX && v[p] > high ? v[p] : high;
    low = v[p] != INT64_MIN && v[p] < low ? v[p] : low;
  }
}

void WindowMeans(const int64_t* sums, long n, size_t firstEnd, size_t count, bool rounded, bool inRange,
                 int32_t* out) {
  MeansOf(sums, n, firstEnd, count, rounded, inRange, out);
}

void WindowMeans(const int64_t* sums, long n, size_t firstEnd, size_t count, bool rounded, bool inRange,
                 int64_t* out) {
  MeansOf(sums, n, firstEnd, count, rounded, inRange, out);
}

// The wider lane sets scan the values faster than they carry the extremes along.
bool MeansCarryExtremes() { return TALanes() <= kTASse2Lanes; }

bool WindowMeansWithExtremes(const int64_t* sums, long n, size_t firstEnd, size_t count, bool inRange, int64_t* out,
                             int64_t& high, int64_t& low) {
  if (n < 1 || !inRange || !MeansCarryExtremes()) {
    WindowMeans(sums, n, firstEnd, count, false, inRange, out);
    return false;
  }
  const int64_t* hi = sums + firstEnd;
  const int64_t* lo = hi - n;
  double most = -0x1p60, least = 0x1p60;
  size_t p = LaneQuotientsWithExtremes<2>(hi, lo, n, count, out, most, least);
  int64_t h = high, l = low;
  if (p > 0) {
    h = std::max(h, QuotientOf(most));
    l = std::min(l, QuotientOf(least));
  }
  for (; p < count; ++p) {
    out[p] = TAValue::TruncatedQuotient(hi[p] - lo[p], n);
    h = std::max(h, out[p]);
    l = std::min(l, out[p]);
  }
  high = h;
  low = l;
  return true;
}

void ScaledDifferenceRatios(const int32_t* values, const int32_t* bases, size_t count, int32_t scale, int32_t none,
                            int32_t* out) {
  auto alone = [=](size_t p) {
    const int64_t v = values[p], b = bases[p];
    if (v == 0 || b == 0) {
      out[p] = none;
      return;
    }
    const int64_t x = (v - b) * scale;
    out[p] = static_cast<int32_t>(static_cast<int64_t>(static_cast<double>(x) / static_cast<double>(b)));
  };
  size_t p = 0;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes: p = WideRatios(values, bases, scale, none, count, out, alone); break;
    case kTAAvx2Lanes: p = Avx2Ratios(values, bases, scale, none, count, out, alone); break;
    case kTASse2Lanes: p = Sse2Quads::Ratios(values, bases, scale, none, count, out, alone); break;
    case kTAPlainLanes: p = QuadRatios(values, bases, scale, count, out, alone); break;
  }
#else
  p = QuadRatios(values, bases, scale, count, out, alone);
#endif
  for (size_t k = p; k < count; ++k) alone(k);
}

void PercentBands(const int32_t* means, size_t count, int top, int bottom, int32_t* upper, int32_t* lower) {
  size_t p = 0;
  if (top >= -kPercentExact && top <= kPercentExact && bottom >= -kPercentExact && bottom <= kPercentExact) {
    const double up = (100.0 + top) / 100, down = (100.0 - bottom) / 100;
#if VESK_TA_WIDE
    switch (TALanes()) {
      case kTAAvx512Lanes: p = WideBands(means, count, up, down, upper, lower); break;
      case kTAAvx2Lanes: p = Avx2Bands(means, count, up, down, upper, lower); break;
      case kTASse2Lanes:
      case kTAPlainLanes: p = PercentLanes<4>(means, count, up, down, upper, lower); break;
    }
#else
    p = PercentLanes<4>(means, count, up, down, upper, lower);
#endif
  }
  for (; p < count; ++p) {
    const int32_t m = means[p];
    upper[p] = static_cast<int32_t>(m + static_cast<double>(m) * top / 100);
    lower[p] = static_cast<int32_t>(m - static_cast<double>(m) * bottom / 100);
  }
}

namespace {

// The room a band's distance from its nearest integer must stay under: half less the margin
// (|mean| + deviation * reach + 1) * 2^-40 of any window, cut by a hair. A mean lies within the
// closes' bound and a deviation around the rounded mean within twice it (the reach taken once
// more for the root's last places).
double BandRoom(int64_t largest, double up, double down) {
  const double reach = (up < 0 ? -up : up) + (down < 0 ? -down : down);
  const double most = static_cast<double>(largest < 0 ? -largest : largest);
  return (0.5 - (most * (1 + 2 * reach) + reach + 1) * 0x1p-40) * (1 - 0x1p-20);
}

}  // namespace

bool BollingerWindows(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo, const int64_t* squareHi,
                      size_t count, int period, double upper, double lower, int64_t largest, int32_t* middles,
                      int32_t* uppers, int32_t* lowers, uint8_t* undecided) {
  const double n = period, room = BandRoom(largest, upper, lower);
  size_t p = 0;
  bool any = false;
#if VESK_TA_WIDE
  switch (TALanes()) {
    case kTAAvx512Lanes:
      p = WideBollinger(sumLo, sumHi, squareLo, squareHi, count, n, upper, lower, room, middles, uppers, lowers,
                        undecided, any);
      break;
    case kTAAvx2Lanes:
      p = Avx2Bollinger(sumLo, sumHi, squareLo, squareHi, count, n, upper, lower, room, middles, uppers, lowers,
                        undecided, any);
      break;
    case kTASse2Lanes:
    case kTAPlainLanes:
      p = BollingerRule<2>::Bollinger(sumLo, sumHi, squareLo, squareHi, count, n, upper, lower, room, middles, uppers,
                                      lowers, undecided, any);
      break;
  }
#else
  p = BollingerRule<2>::Bollinger(sumLo, sumHi, squareLo, squareHi, count, n, upper, lower, room, middles, uppers,
                                  lowers, undecided, any);
#endif
  if (p < count)
    BollingerRule<1>::Bollinger(sumLo + p, sumHi + p, squareLo + p, squareHi + p, count - p, n, upper, lower, room,
                                middles + p, uppers + p, lowers + p, undecided + p, any);
  return any;
}

bool BollingerWindowsPlain(const int64_t* sumLo, const int64_t* sumHi, const int64_t* squareLo,
                           const int64_t* squareHi, size_t count, int period, double upper, double lower,
                           int64_t largest, int32_t* middles, int32_t* uppers, int32_t* lowers, uint8_t* undecided) {
  bool any = false;
  BollingerRule<1>::Bollinger(sumLo, sumHi, squareLo, squareHi, count, period, upper, lower,
                              BandRoom(largest, upper, lower), middles, uppers, lowers, undecided, any);
  return any;
}

long TurningKinds(const int32_t* ph, const int32_t* pl, const int32_t* hh, const int32_t* hl, const int32_t* th,
                  const int32_t* tl, long w, long from, long to, int8_t* kinds) {
#if VESK_TA_WIDE
  if (TAWideLanes()) return WideTurning(ph, pl, hh, hl, th, tl, w, from, to, kinds);
  if (TAAvx2Lanes()) return Avx2Turning(ph, pl, hh, hl, th, tl, w, from, to, kinds);
#endif
  return from;
}

}  // namespace TAWindowMeans
