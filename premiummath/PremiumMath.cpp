#include "PremiumMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDaysPerYear = 365.0;

double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double NormalPdf(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI); }

bool Usable(double v) { return std::isfinite(v); }

struct Greeks {
  double price = 0, delta = 0, gamma = 0, theta = 0, vega = 0, rho = 0;
};

Greeks Evaluate(bool isCall, double s, double k, double r, double sigma, double days) {
  Greeks g;
  const double t = days / kDaysPerYear;
  if (t <= 0 || sigma <= 0 || s <= 0 || k <= 0) {
    // No time value: the discounted intrinsic value, a step delta.
    const double df = t > 0 ? std::exp(-r * t) : 1.0;
    const double forwardIntrinsic = isCall ? s - k * df : k * df - s;
    g.price = std::max(0.0, forwardIntrinsic);
    if (forwardIntrinsic > 0) g.delta = isCall ? 1.0 : -1.0;
    return g;
  }
  const double sqrtT = std::sqrt(t);
  const double d1 = (std::log(s / k) + (r + 0.5 * sigma * sigma) * t) / (sigma * sqrtT);
  const double d2 = d1 - sigma * sqrtT;
  const double df = std::exp(-r * t);
  const double pdf = NormalPdf(d1);
  if (isCall) {
    g.price = s * NormalCdf(d1) - k * df * NormalCdf(d2);
    g.delta = NormalCdf(d1);
    g.theta = -s * pdf * sigma / (2 * sqrtT) - r * k * df * NormalCdf(d2);
    g.rho = k * t * df * NormalCdf(d2);
  } else {
    g.price = k * df * NormalCdf(-d2) - s * NormalCdf(-d1);
    g.delta = NormalCdf(d1) - 1.0;
    g.theta = -s * pdf * sigma / (2 * sqrtT) + r * k * df * NormalCdf(-d2);
    g.rho = -k * t * df * NormalCdf(-d2);
  }
  g.gamma = pdf / (s * sigma * sqrtT);
  g.vega = s * pdf * sqrtT;
  // Per calendar day and per percentage point, as traders quote them.
  g.theta /= kDaysPerYear;
  g.vega /= 100.0;
  g.rho /= 100.0;
  return g;
}

}  // namespace

extern "C" {

void Futures_TheoreticalPrice(double spot, double rate, double days, double* theoreticalPrice) {
  if (!theoreticalPrice) return;
  *theoreticalPrice = spot * std::exp(rate * std::max(0.0, days) / kDaysPerYear);
}

double Option_Margin(bool isCall, double marginA, double marginB, double underlying, double strike,
                     double multiplier) {
  const double outOfTheMoney = std::max(0.0, isCall ? strike - underlying : underlying - strike);
  return std::max(marginA - outOfTheMoney * multiplier, marginB);
}

double Option_ImpliedVolatility(bool isCall, double underlying, double strike, double optionPrice, double rate,
                                double days, int maxIterations) {
  const double s = underlying, k = strike, p = optionPrice;
  if (!Usable(s) || !Usable(k) || !Usable(p) || !Usable(rate) || !Usable(days)) return 0;
  if (s <= 0 || k <= 0 || p <= 0 || days <= 0) return 0;
  const double t = days / kDaysPerYear;
  const double df = std::exp(-rate * t);
  const double lower = std::max(0.0, isCall ? s - k * df : k * df - s);
  const double upper = isCall ? s : k * df;
  if (p <= lower || p >= upper) return 0;

  // The price rises monotonically with volatility: keep a bracket and take Newton steps that
  // stay inside it, bisecting otherwise, so the search always ends.
  double lo = 1e-6, hi = 1.0;
  while (Evaluate(isCall, s, k, rate, hi, days).price < p && hi < 64) hi *= 2;
  if (Evaluate(isCall, s, k, rate, hi, days).price < p) return 0;
  double sigma = 0.5 * (lo + hi);
  const int steps = std::clamp(maxIterations, 1, 10000);
  for (int i = 0; i < steps; ++i) {
    const Greeks g = Evaluate(isCall, s, k, rate, sigma, days);
    const double diff = g.price - p;
    if (std::fabs(diff) < 1e-10 * std::max(1.0, p)) break;
    if (diff > 0) hi = sigma;
    else lo = sigma;
    const double vegaPerUnit = g.vega * 100.0;
    double next = vegaPerUnit > 1e-12 ? sigma - diff / vegaPerUnit : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - sigma) < 1e-14) {
      sigma = next;
      break;
    }
    sigma = next;
  }
  return sigma;
}

void Option_Sensitivitys(bool isCall, double underlying, double strike, double rate, double volatility, double days,
                         double* price, double* delta, double* gamma, double* theta, double* vega, double* rho) {
  Greeks g;
  if (Usable(underlying) && Usable(strike) && Usable(rate) && Usable(volatility) && Usable(days))
    g = Evaluate(isCall, underlying, strike, rate, volatility, days);
  if (price) *price = g.price;
  if (delta) *delta = g.delta;
  if (gamma) *gamma = g.gamma;
  if (theta) *theta = g.theta;
  if (vega) *vega = g.vega;
  if (rho) *rho = g.rho;
}
}
