#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ql/pricingengines/blackcalculator.hpp>
#include <ql/pricingengines/blackformula.hpp>

#include "PremiumMath.h"

namespace {

struct Case {
  bool isCall;
  double s, k, r, sigma, days;
};

// A spread of moneyness, maturity, rate and volatility, calls and puts.
const Case kCases[] = {
    {true, 17500, 17500, 0.015, 0.20, 30},  {false, 17500, 17500, 0.015, 0.20, 30},
    {true, 17500, 18000, 0.015, 0.18, 7},   {false, 17500, 17000, 0.015, 0.25, 7},
    {true, 600, 550, 0.01, 0.35, 120},      {false, 600, 650, 0.03, 0.35, 120},
    {true, 100, 140, 0.0, 0.60, 365},       {false, 100, 60, 0.05, 0.10, 2},
};

QuantLib::BlackCalculator Reference(const Case& c) {
  const double t = c.days / 365.0;
  const double df = std::exp(-c.r * t);
  return QuantLib::BlackCalculator(c.isCall ? QuantLib::Option::Call : QuantLib::Option::Put, c.k, c.s / df,
                                   c.sigma * std::sqrt(t), df);
}

}  // namespace

TEST(PremiumMath, PriceAndSensitivitiesMatchQuantLib) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.isCall ? "call" : "put") << " S=" << c.s << " K=" << c.k);
    double price, delta, gamma, theta, vega, rho;
    Option_Sensitivitys(c.isCall, c.s, c.k, c.r, c.sigma, c.days, &price, &delta, &gamma, &theta, &vega, &rho);
    const auto ref = Reference(c);
    const double t = c.days / 365.0;
    EXPECT_NEAR(price, ref.value(), 1e-8 * c.s);
    EXPECT_NEAR(delta, ref.delta(c.s), 1e-9);
    EXPECT_NEAR(gamma, ref.gamma(c.s), 1e-9);
    EXPECT_NEAR(theta, ref.theta(c.s, t) / 365.0, 1e-8 * c.s);  // ours is per day
    EXPECT_NEAR(vega, ref.vega(t) / 100.0, 1e-8 * c.s);         // ours per volatility point
    EXPECT_NEAR(rho, ref.rho(t) / 100.0, 1e-8 * c.s);           // ours per rate point
  }
}

TEST(PremiumMath, ImpliedVolatilityRecoversTheVolatilityAndMatchesQuantLib) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.isCall ? "call" : "put") << " S=" << c.s << " K=" << c.k);
    const auto ref = Reference(c);
    const double price = ref.value();
    if (price < 1e-6 * c.s) continue;  // no information left in a price that small
    const double iv = Option_ImpliedVolatility(c.isCall, c.s, c.k, price, c.r, c.days, 256);
    const double t = c.days / 365.0;
    const double df = std::exp(-c.r * t);
    const double qlStdDev = QuantLib::blackFormulaImpliedStdDev(
        c.isCall ? QuantLib::Option::Call : QuantLib::Option::Put, c.k, c.s / df, price, df, 0.0, QuantLib::Null<QuantLib::Real>(),
        1e-12, 1000);
    EXPECT_NEAR(iv, c.sigma, 1e-6);
    EXPECT_NEAR(iv, qlStdDev / std::sqrt(t), 1e-6);
  }
}

TEST(PremiumMath, ImpliedVolatilityOfImpossiblePricesIsZeroAndEnds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Below intrinsic, above the underlying, zero days, nonsense inputs; an iteration limit of 1.
  EXPECT_EQ(Option_ImpliedVolatility(true, 17500, 17000, 400, 0.015, 30, 256), 0.0);
  EXPECT_EQ(Option_ImpliedVolatility(true, 17500, 17000, 17600, 0.015, 30, 256), 0.0);
  EXPECT_EQ(Option_ImpliedVolatility(false, 17500, 17000, 100, 0.015, 0, 256), 0.0);
  EXPECT_EQ(Option_ImpliedVolatility(false, nan, 17000, 100, 0.015, 10, 256), 0.0);
  EXPECT_EQ(Option_ImpliedVolatility(true, 17500, 17500, -5, 0.015, 10, 256), 0.0);
  const double rough = Option_ImpliedVolatility(true, 17500, 17500, 300, 0.015, 30, 1);
  EXPECT_GT(rough, 0.0);
  EXPECT_LT(rough, 64.0);
}

TEST(PremiumMath, ExpiredOrNonFiniteInputsGiveIntrinsicValueNotNaN) {
  double price, delta, gamma, theta, vega, rho;
  Option_Sensitivitys(true, 105, 100, 0.015, 0.2, 0, &price, &delta, &gamma, &theta, &vega, &rho);
  EXPECT_DOUBLE_EQ(price, 5.0);
  EXPECT_DOUBLE_EQ(delta, 1.0);
  EXPECT_EQ(gamma, 0.0);
  Option_Sensitivitys(false, 105, 100, 0.015, 0.2, 0, &price, &delta, &gamma, &theta, &vega, &rho);
  EXPECT_EQ(price, 0.0);
  EXPECT_EQ(delta, 0.0);
  Option_Sensitivitys(true, std::nan(""), 100, 0.015, 0.2, 30, &price, &delta, &gamma, &theta, &vega, &rho);
  EXPECT_TRUE(std::isfinite(price) && std::isfinite(delta) && std::isfinite(vega));
}

TEST(PremiumMath, FuturesCostOfCarry) {
  double f = 0;
  Futures_TheoreticalPrice(17500, 0.015, 73, &f);
  EXPECT_NEAR(f, 17500 * std::exp(0.015 * 0.2), 1e-9);  // 73 days = 0.2 year
  Futures_TheoreticalPrice(17500, 0.015, -3, &f);
  EXPECT_DOUBLE_EQ(f, 17500);
}

TEST(PremiumMath, MarginIsLargerOfAMinusOutOfTheMoneyAndB) {
  struct {
    bool isCall;
    double a, b, s, k, m, expected;
  } cases[] = {
      {true, 40000, 20000, 17500, 17800, 50, 40000 - 300 * 50},  // call 300 out of the money: 25000
      {true, 40000, 20000, 17500, 18200, 50, 20000},             // 700 out: 5000 < B
      {true, 40000, 20000, 17500, 17000, 50, 40000},             // in the money: A
      {false, 40000, 20000, 17500, 17300, 50, 40000 - 200 * 50}, // put 200 out: 30000
      {false, 40000, 20000, 17500, 17900, 50, 40000},            // in the money put
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Option_Margin(c.isCall, c.a, c.b, c.s, c.k, c.m), c.expected);
}
