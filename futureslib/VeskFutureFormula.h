// The futures formulas: the kind of a two-leg futures spread and the margin of a futures position
// as display text. Stateless; commodity facts come from the market data library, so call them on
// the data library's thread.
#pragma once

#include "VeskFuturesType.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace VeskFutureFormula {

VeskFuturesType::EFutureSpreadType QueryFutureSpreadType(const VeskFuturesType::SFutureSpread& first,
                                                         const VeskFuturesType::SFutureSpread& second);

// The margin of `quantity` contracts with thousands separators; "-" for an unknown commodity.
// Interest type 'T' halves the margin of a futures contract that is no stock future, rounded up
// to a multiple of 1000.
CString ExcelFutureMargin(OrderType::EInterestType interestType, uint32_t commodityId, LONG quantity, LONG price,
                          LONG priceDot);

}  // namespace VeskFutureFormula
