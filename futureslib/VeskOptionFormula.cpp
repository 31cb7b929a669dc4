#include "VeskOptionFormula.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "NumberDisplayFormat.h"
#include "OptionLegFacts.h"
#include "ValueParsing.h"

namespace VeskOptionFormula {

using namespace VeskFuturesType;
using VeskFuturesDetail::PremiumPoints;
using VeskFuturesDetail::ReadOptionFacts;
using VeskFuturesDetail::SOptionFacts;
using VeskFuturesDetail::ToFigure;

namespace {

LONG RoundToLong(double value) { return static_cast<LONG>(VeskUtility::Round(value, 0)); }

// Trade price times multiplier over the option's price divisor: one division of the product.
int64_t PremiumValue(const SOptionFacts& facts, LONG tradePrice) {
  return static_cast<int64_t>(tradePrice) * facts.multiplier / facts.priceDivisor;
}

enum class ESoldKind { Call, Put };

// The risk margin of one sold option: the larger of A less the out-of-the-money amount, and B.
LONG SoldOptionMargin(const SOptionInfo& leg, ESoldKind kind) {
  const SOptionFacts facts = ReadOptionFacts(leg.nCommodityID);
  const CVeskCommodity* underlying = VeskFuturesDetail::FindUnderlying(facts.option);
  if (!underlying) return 0;
  const int64_t m = facts.multiplier;
  const int64_t underlyingDivisor = VeskUtility::DotToDivisor(underlying->GetDot());
  const int64_t s = leg.nUnderlyingPrice;
  int64_t a = 0, b = 0;
  const int type = underlying->GetType();
  if (type == eMarketFUT || type == eMarketFUT2 || CommodityHelper::IsIndexFundStock(underlying)) {
    a = CommodityHelper::GetTradeMarginA(facts.option);
    b = CommodityHelper::GetTradeMarginB(facts.option);
  } else {
    // Stock options: the amounts follow from ratios in hundredths of a percent.
    const double ratioA = CommodityHelper::GetTradeMarginRatioA(facts.option);
    const double ratioB = CommodityHelper::GetTradeMarginRatioB(facts.option);
    a = RoundToLong(ratioA / 10000.0 * static_cast<double>(m) * static_cast<double>(s) /
                    static_cast<double>(underlyingDivisor));
    if (kind == ESoldKind::Call)
      b = RoundToLong(ratioB / 10000.0 * static_cast<double>(m) * static_cast<double>(s) /
                      static_cast<double>(underlyingDivisor));
    else
      b = RoundToLong(static_cast<double>(facts.strike) / static_cast<double>(facts.strikeDivisor) *
                      static_cast<double>(m) * ratioB / 10000.0);
  }
  const int64_t strikeScaled = static_cast<int64_t>(facts.strikePoints) * underlyingDivisor;
  const int64_t distance = kind == ESoldKind::Call ? strikeScaled - s : s - strikeScaled;
  const int64_t outOfTheMoney = std::max<int64_t>(0, distance * m / underlyingDivisor);
  return ToFigure(std::max(a - outOfTheMoney, b));
}

// The payoff per unit at expiry of one leg in points; 0 for an unknown option.
void LegPayoff(const SOptionInfo& leg, LONG price, ETacticAction action, double& result) {
  const SOptionFacts facts = ReadOptionFacts(leg.nCommodityID);
  // Strike, price and premium all in points.
  result = facts.option ? static_cast<double>(VeskFuturesDetail::LegPayoffPoints(
                              facts.strikePoints, PremiumPoints(facts, leg.nTradePrice), action, price))
                        : 0.0;
}

bool IsBuy(ETacticAction a) { return a == eTacticBuyCall || a == eTacticBuyPut; }
bool IsCall(ETacticAction a) { return a == eTacticBuyCall || a == eTacticSellCall; }
bool IsPut(ETacticAction a) { return a == eTacticBuyPut || a == eTacticSellPut; }

}  // namespace

LONG PLB_Call(const SOptionInfo& leg) {
  const SOptionFacts facts = ReadOptionFacts(leg.nCommodityID);
  if (!facts.option) return 0;
  return ToFigure(static_cast<int64_t>(facts.strikePoints) + PremiumPoints(facts, leg.nTradePrice));
}

LONG PLB_Put(const SOptionInfo& leg) {
  const SOptionFacts facts = ReadOptionFacts(leg.nCommodityID);
  if (!facts.option) return 0;
  return ToFigure(static_cast<int64_t>(facts.strikePoints) - PremiumPoints(facts, leg.nTradePrice));
}

void Premium_BuyCall(const SOptionInfo& leg, LONG price, double& result) {
  LegPayoff(leg, price, eTacticBuyCall, result);
}
void Premium_SellCall(const SOptionInfo& leg, LONG price, double& result) {
  LegPayoff(leg, price, eTacticSellCall, result);
}
void Premium_BuyPut(const SOptionInfo& leg, LONG price, double& result) {
  LegPayoff(leg, price, eTacticBuyPut, result);
}
void Premium_SellPut(const SOptionInfo& leg, LONG price, double& result) {
  LegPayoff(leg, price, eTacticSellPut, result);
}

LONG GetCallMargin(const SOptionInfo& leg) { return SoldOptionMargin(leg, ESoldKind::Call); }
LONG GetPutMargin(const SOptionInfo& leg) { return SoldOptionMargin(leg, ESoldKind::Put); }

LONG GetMargin_Single(const SOptionInfo& leg) {
  if (leg.eAction != eTacticSellCall && leg.eAction != eTacticSellPut) return 0;
  const LONG risk = leg.eAction == eTacticSellCall ? GetCallMargin(leg) : GetPutMargin(leg);
  return ToFigure(risk + PremiumValue(ReadOptionFacts(leg.nCommodityID), leg.nTradePrice));
}

LONG GetSpreadeMargin(const SOptionInfo& first, const SOptionInfo& second) {
  const SOptionFacts one = ReadOptionFacts(first.nCommodityID);
  const SOptionFacts two = ReadOptionFacts(second.nCommodityID);
  if (!one.option || !two.option) return 0;
  // Both strikes by the first leg's strike divisor, each quotient truncated on its own.
  const int64_t width =
      std::llabs(static_cast<int64_t>(one.strike / one.strikeDivisor) - two.strike / one.strikeDivisor);
  return ToFigure(width * one.multiplier);
}

LONG GetTimeSpreadeMargin(const SOptionInfo& first, const SOptionInfo& second) {
  const SOptionFacts one = ReadOptionFacts(first.nCommodityID);
  const CVeskCommodity* underlying = VeskFuturesDetail::FindUnderlying(one.option);
  if (!underlying) return 0;
  const int64_t floor = CommodityHelper::GetBlanceMargin(underlying) / 10;
  // Equal trade prices count the first one whole, not a difference of 0.
  const int64_t difference = first.nTradePrice == second.nTradePrice
                                 ? first.nTradePrice
                                 : static_cast<int64_t>(first.nTradePrice) - second.nTradePrice;
  const int64_t value = std::llabs(difference) * one.multiplier * 2 / VeskUtility::DotToDivisor(underlying->GetDot());
  return ToFigure(std::max(floor, value));
}

LONG GetBoxSpreadeMargin(const SOptionInfo& first, const SOptionInfo& second) {
  const SOptionFacts facts = ReadOptionFacts(first.nCommodityID);
  if (!facts.option) return 0;
  if (first.eAction == eTacticSellCall) {
    const int64_t callMargin = GetMargin_Single(first), putMargin = GetMargin_Single(second);
    return ToFigure(callMargin > putMargin ? callMargin + PremiumValue(facts, second.nTradePrice)
                                           : putMargin + PremiumValue(facts, first.nTradePrice));
  }
  if (first.eAction == eTacticSellPut) {
    const int64_t callMargin = GetMargin_Single(second), putMargin = GetMargin_Single(first);
    return ToFigure(callMargin > putMargin ? callMargin + PremiumValue(facts, first.nTradePrice)
                                           : putMargin + PremiumValue(facts, second.nTradePrice));
  }
  return 0;
}

LONG GetMargin_Compose(EOptionContract kind, const SOptionInfo& first, const SOptionInfo& second) {
  switch (kind) {
    case eOptionBullCallSpread:
    case eOptionBearPutSpread:
      return 0;
    case eOptionBullPutSpread:
    case eOptionBearCallSpread:
      return GetSpreadeMargin(first, second);
    case eOptionCallTimeSpread:
    case eOptionPutTimeSpread:
      return GetTimeSpreadeMargin(first, second);
    case eOptionSellStraddle:
    case eOptionSellStrangle:
      return GetBoxSpreadeMargin(first, second);
    default:
      return ToFigure(static_cast<int64_t>(GetMargin_Single(first)) + GetMargin_Single(second));
  }
}

EOptionContract QueryOptionType_Single(const SOptionInfo& leg) {
  if (leg.eAction == eTacticSellCall) return eOptionSellCall;
  if (leg.eAction == eTacticSellPut) return eOptionSellPut;
  return eOptionOther;
}

ETacticAction QueryTacticAction_Single(OrderType::ESide side, OrderType::ECallPut callPut) {
  if (callPut == OrderType::eCall) {
    if (side == OrderType::eSideBuy) return eTacticBuyCall;
    if (side == OrderType::eSideSell) return eTacticSellCall;
  } else if (callPut == OrderType::ePut) {
    if (side == OrderType::eSideBuy) return eTacticBuyPut;
    if (side == OrderType::eSideSell) return eTacticSellPut;
  }
  return eTacticNone;
}

EOptionContract QueryTacticAction_Compose(const STacticFieldInfo& first, const STacticFieldInfo& second) {
  const ETacticAction a1 = first.eAction, a2 = second.eAction;
  const bool validActions =
      a1 >= eTacticBuyCall && a1 <= eTacticSellPut && a2 >= eTacticBuyCall && a2 <= eTacticSellPut;
  if (!validActions || a1 == a2) return eOptionOther;
  const bool equalStrikes = first.nStrikePrice == second.nStrikePrice;
  if (std::strcmp(first.strContract.GetString(), second.strContract.GetString()) != 0) {
    // Different expiries: only calendar spreads of one kind at one strike.
    if (!equalStrikes) return eOptionOther;
    const bool oneBuyOneSell = IsBuy(a1) != IsBuy(a2);
    if (oneBuyOneSell && IsCall(a1) && IsCall(a2)) return eOptionCallTimeSpread;
    if (oneBuyOneSell && IsPut(a1) && IsPut(a2)) return eOptionPutTimeSpread;
    return eOptionOther;
  }
  auto has = [&](ETacticAction a) { return a1 == a || a2 == a; };
  auto strikeOf = [&](ETacticAction a) { return a1 == a ? first.nStrikePrice : second.nStrikePrice; };
  if (has(eTacticBuyCall) && has(eTacticSellCall)) {
    const LONG kb = strikeOf(eTacticBuyCall), ks = strikeOf(eTacticSellCall);
    return kb < ks ? eOptionBullCallSpread : kb > ks ? eOptionBearCallSpread : eOptionOther;
  }
  if (has(eTacticBuyPut) && has(eTacticSellPut)) {
    const LONG kb = strikeOf(eTacticBuyPut), ks = strikeOf(eTacticSellPut);
    return kb > ks ? eOptionBearPutSpread : kb < ks ? eOptionBullPutSpread : eOptionOther;
  }
  if (has(eTacticBuyCall) && has(eTacticBuyPut)) return equalStrikes ? eOptionBuyStraddle : eOptionBuyStrangle;
  if (has(eTacticSellCall) && has(eTacticSellPut)) return equalStrikes ? eOptionSellStraddle : eOptionSellStrangle;
  if (has(eTacticBuyPut) && has(eTacticSellCall)) return equalStrikes ? eOptionBuyPutSellCall : eOptionOther;
  if (has(eTacticBuyCall) && has(eTacticSellPut)) return equalStrikes ? eOptionBuyCallSellPut : eOptionOther;
  return eOptionOther;
}

}  // namespace VeskOptionFormula
