// The option formulas: break-even prices, payoff at expiry per unit, the margin of a sold option
// and of two-leg combinations, and the kind of a leg or a leg pair. Stateless; everything about
// a commodity (strike, multiplier, margin parameters, decimals, underlying) is read from the
// market data library by the leg's option identifier, so call them on the data library's thread.
#pragma once

#include "VeskFuturesType.h"
#include "platform/WinTypes.h"

namespace VeskOptionFormula {

using VeskFuturesType::SOptionInfo;

// Break-even in points: strike plus (call) or minus (put) the premium; 0 for an unknown option.
LONG PLB_Call(const SOptionInfo& leg);
LONG PLB_Put(const SOptionInfo& leg);

// Payoff per unit at expiry, in points, for the underlying at `price` points; 0 for an unknown
// option.
void Premium_BuyCall(const SOptionInfo& leg, LONG price, double& result);
void Premium_SellCall(const SOptionInfo& leg, LONG price, double& result);
void Premium_BuyPut(const SOptionInfo& leg, LONG price, double& result);
void Premium_SellPut(const SOptionInfo& leg, LONG price, double& result);

// Risk margin of one sold call or put, without its premium; 0 when the underlying is unknown.
LONG GetCallMargin(const SOptionInfo& leg);
LONG GetPutMargin(const SOptionInfo& leg);
// Margin of one sold leg with its premium value; 0 for any other action.
LONG GetMargin_Single(const SOptionInfo& leg);

// Vertical spread: multiplier times the strike width.
LONG GetSpreadeMargin(const SOptionInfo& first, const SOptionInfo& second);
// Time spread: the larger of a tenth of the underlying's maintenance margin and twice the
// premium difference's value.
LONG GetTimeSpreadeMargin(const SOptionInfo& first, const SOptionInfo& second);
// Sold straddle or strangle: the larger single margin plus the other leg's premium value; 0 when
// the first leg is not sold.
LONG GetBoxSpreadeMargin(const SOptionInfo& first, const SOptionInfo& second);
// Margin of a pair by its kind alone; the legs are not examined to confirm it.
LONG GetMargin_Compose(VeskFuturesType::EOptionContract kind, const SOptionInfo& first, const SOptionInfo& second);

VeskFuturesType::EOptionContract QueryOptionType_Single(const SOptionInfo& leg);
VeskFuturesType::ETacticAction QueryTacticAction_Single(OrderType::ESide side, OrderType::ECallPut callPut);
// Symmetric in its two arguments.
VeskFuturesType::EOptionContract QueryTacticAction_Compose(const VeskFuturesType::STacticFieldInfo& first,
                                                           const VeskFuturesType::STacticFieldInfo& second);

}  // namespace VeskOptionFormula
