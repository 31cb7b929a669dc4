#include "ExchangeBidAsk.h"

#include "BaseData.h"
#include "SnapshotData.h"

namespace ExchangeBidAsk {
void Take(const VeskDataGroup::CCommonPriceVolumeData& data, DWORD mask, long& buy, long& sell) {
  uint8_t orders[32] = {};
  const uint8_t n = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  for (uint8_t i = 0; i < n; ++i) {
    if (orders[i] == 20) buy = data.BidPrice;
    if (orders[i] == 21) sell = data.AskPrice;
  }
}
}  // namespace ExchangeBidAsk
