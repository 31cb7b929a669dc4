// The buy and sell rates of a currency from an exchange quote.
#pragma once

#include "platform/WinTypes.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
}

namespace ExchangeBidAsk {
// The bid becomes the buy rate and the ask the sell rate, each only where the mask names it.
void Take(const VeskDataGroup::CCommonPriceVolumeData& data, DWORD mask, long& buy, long& sell);
// The same from the commodity's quote as the data library holds it, under the quote's lock.
void TakeLatest(UINT commodity, DWORD mask, long& buy, long& sell);
// The same into the commodity's record in `currencies` (commodity to a record with buy and sell
// rates); nothing for a commodity that is not in it.
template <class Currencies>
void TakeLatestInto(Currencies& currencies, UINT commodity, DWORD mask) {
  const auto entry = currencies.find(commodity);
  if (entry != currencies.end()) TakeLatest(commodity, mask, entry->second.buy, entry->second.sell);
}
}  // namespace ExchangeBidAsk
