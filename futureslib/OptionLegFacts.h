// What the formulas and the strategies read about one option commodity, gathered in one place so
// every figure reduces strikes and premiums the same way. Internal to the library.
#pragma once

#include <cstdint>

#include "VeskFuturesType.h"
#include "platform/WinTypes.h"

class CVeskCommodity;

namespace VeskFuturesDetail {

struct SOptionFacts {
  const CVeskCommodity* option = nullptr;  // null: the identifier names no commodity
  LONG strike = 0;                         // as stored, scaled by the strike dot
  LONG strikeDivisor = 1;
  LONG strikePoints = 0;  // strike reduced to points
  LONG dot = 0;           // the option's price decimals
  LONG priceDivisor = 1;
  LONG multiplier = -1;  // money per point, -1 when unset
  LONG series = -1;
  unsigned char callPut = 0;  // 'C', 'P' or 0
};

SOptionFacts ReadOptionFacts(uint32_t optionId);

// A trade price reduced to points with the option's own decimals.
LONG PremiumPoints(const SOptionFacts& facts, LONG tradePrice);

// The underlying commodity of an option (its underlying symbol looked up), or null.
const CVeskCommodity* FindUnderlying(const CVeskCommodity* option);

// Payoff per unit at expiry of one leg, all in points: flat at -c (bought) or c (sold) on the
// out-of-the-money side of the strike, the strike itself included.
inline int64_t LegPayoffPoints(int64_t k, int64_t c, VeskFuturesType::ETacticAction action, int64_t s) {
  using namespace VeskFuturesType;
  switch (action) {
    case eTacticBuyCall:
      return s < k ? -c : s - k - c;
    case eTacticSellCall:
      return s < k ? c : c + k - s;
    case eTacticBuyPut:
      return s < k ? k - c - s : -c;
    case eTacticSellPut:
      return s < k ? c + s - k : c;
    default:
      return 0;
  }
}

// Clamps a wide intermediate to the 32-bit figure range.
LONG ToFigure(int64_t value);

}  // namespace VeskFuturesDetail
