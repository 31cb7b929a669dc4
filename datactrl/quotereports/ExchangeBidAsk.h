// The buy and sell rates of a currency from an exchange quote.
#pragma once

#include "platform/WinTypes.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
}

namespace ExchangeBidAsk {
// The bid becomes the buy rate and the ask the sell rate, each only where the mask names it.
void Take(const VeskDataGroup::CCommonPriceVolumeData& data, DWORD mask, long& buy, long& sell);
}  // namespace ExchangeBidAsk
