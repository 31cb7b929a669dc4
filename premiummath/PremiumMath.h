// Pricing mathematics for the data library's option and futures valuations: Black-Scholes-
// Merton prices and sensitivities of European options, implied volatility, the cost-of-carry
// futures price and the exchange's option margin. Pure functions; any thread.
//
// Units: prices in points; `rate` a continuously compounded annual fraction (0.015 = 1.5%);
// `days` calendar days to expiry (year = 365 days); volatility an annual fraction (0.2 = 20%).
// Sensitivities: delta and gamma per point of the underlying, theta per calendar day, vega and
// rho per percentage point of volatility and rate.
#pragma once

extern "C" {

// F = S * e^(r*T).
void Futures_TheoreticalPrice(double spot, double rate, double days, double* theoreticalPrice);

// Margin of a short option without its premium: the larger of A less the out-of-the-money
// amount times the multiplier, and B.
double Option_Margin(bool isCall, double marginA, double marginB, double underlying, double strike,
                     double multiplier);

// The volatility at which the model price equals `optionPrice`, found by a bracketed
// Newton/bisection search of at most `maxIterations` steps. 0 when the price lies outside what
// any volatility can give (below the discounted intrinsic value or above the upper bound) or an
// input is not usable.
double Option_ImpliedVolatility(bool isCall, double underlying, double strike, double optionPrice, double rate,
                                double days, int maxIterations);

// Model price and sensitivities. At or after expiry (days <= 0) or with zero volatility the
// price is the (discounted) intrinsic value and delta a step; gamma, vega are 0.
void Option_Sensitivitys(bool isCall, double underlying, double strike, double rate, double volatility, double days,
                         double* price, double* delta, double* gamma, double* theta, double* vega, double* rho);
}
